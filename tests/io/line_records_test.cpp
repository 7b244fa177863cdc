// Damaged lines in the line-structured model files, reader by reader: a line
// short of a value or with one too many, a decimal comma, a byte-order mark,
// a record given twice, a record that acts nowhere, a point missing from a
// profile, a missing or empty file that an option needs. Each row checks the
// value the reader took, or the refusal and its line in the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "io/gridfiles.h"
#include "io/modelfiles.h"
#include "io/sidefiles.h"
#include "output/output.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/three_cell_state.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// Eleven cyclic levels "n 0.5 0.01 0.001", line `bad` replaced by `with`.
std::string cyclicWith(int bad = 0, const std::string& with = "") {
  std::string t;
  for (int n = 1; n <= 11; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, "%d 0.5 0.01 0.001\n", n);
    t += n == bad ? with + "\n" : line;
  }
  return t;
}

struct Row {
  const char* name;
  const char* file;   // nullptr: none written
  std::string text;
  int status;         // -1: the reader returns; else the exit status of the run
  std::string line;   // the log holds it ("" for none)
  std::function<void()> check = {};  // what the reader took, when it returns
  std::string absent = {};           // the log does not hold it
};

// The readers work in a directory of their own, with their options set.
struct Reader {
  const char* name;
  std::function<void(const Row&)> run;
};

// Failures recorded so far in the running test.
int failuresSoFar() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

void expectRow(const CaseDir& d, const Row& r, const std::function<void()>& read) {
  if (r.status >= 0) {
    EXPECT_EXIT(read(), ::testing::ExitedWithCode(r.status), "");
  } else {
    // A reader that refuses ends the process: it reads in a child first, so
    // that a refusal fails this row and not the test run, and here only when
    // it returned there.
    const int failures = failuresSoFar();
    EXPECT_EXIT(
        {
          read();
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << d.boogie();
    if (failuresSoFar() != failures) return;
    read();
    if (r.check) r.check();
  }
  if (!r.line.empty()) {
    EXPECT_NE(d.boogie().find(r.line), std::string::npos) << r.line << "\n" << d.boogie();
  }
  if (!r.absent.empty()) {
    EXPECT_EQ(d.boogie().find(r.absent), std::string::npos) << r.absent << "\n" << d.boogie();
  }
}

// The profiles live in arrays of their own, which no reset clears: each row
// starts from empty ones and leaves them so.
void clearProfiles() {
  for (int n = 0; n < MaxCyclicLevels; ++n) cyclicU[n] = cyclicK[n] = cyclicE[n] = 0.0;
  for (int j = 0; j < 500; ++j)
    for (int k = 0; k < 51; ++k) inflowu[j][k] = inflowv[j][k] = infloww[j][k] = inflowki[j][k] = inflowe[j][k] = 0.0;
  inflowj = inflowk = 0;
}

void runCyclic(const Row& r) {
  InProjectDir d;
  clearProfiles();
  FlagCyclic = 1;
  znumber = 11;
  if (r.file) d.dir().write(r.file, r.text);
  expectRow(d.dir(), r, [] { readCyclic(); });
  clearProfiles();
}

void runInflow(const Row& r) {
  InProjectDir d;
  clearProfiles();
  if (r.file) d.dir().write(r.file, r.text);
  expectRow(d.dir(), r, [] { readInflow(); });
  clearProfiles();
}

void runBedrough(const Row& r) {
  InProjectDir d;
  xnumber = 6, ynumber = 4, znumber = 2;
  ASSERT_EQ(sialloc(), 0);
  XksWall = 0.05;
  if (r.file) d.dir().write(r.file, r.text);
  expectRow(d.dir(), r, [] { readBedrough(); });
}

// The three-cell grid: columns (2,2), (3,2), (4,2) hold the bed cells 1..3.
void runBedangle(const Row& r) {
  ThreeCellState s(1, 2, withBedAngles);
  if (r.file)
    s.dir().write(r.file, r.text);
  else
    std::remove("bedangle");
  expectRow(s.dir(), r, [] { readBedangle(); });
}

void runFracres(const Row& r) {
  ThreeCellState s(2, 2, [] { FlagTSC = 1; });
  if (r.file) s.dir().write(r.file, r.text);
  expectRow(s.dir(), r, [] { readConRes(); });
}

void runWeir(const Row& r) {
  InProjectDir d;
  if (r.file) d.dir().write(r.file, r.text);
  expectRow(d.dir(), r, [] { makeWeirSTL(); });
}

void runRows(const Reader& reader, const std::vector<Row>& rows) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(reader.name) + ": " + r.name);
    reader.run(r);
  }
}

// Two fracres records of the two-layer form for two sizes: thickness and
// fractions of layer 1, then of layer 0.
const std::string kLayers = " 0.2 0.25 0.75 1.0 0.5 0.5";

}  // namespace

TEST(LineRecordsDeathTest, Cyclic) {
  runRows({"cyclic", runCyclic},
          {
              {"levels in order", "cyclic", cyclicWith(), -1, "Have read 11 points from cyclic file",
               [] { EXPECT_DOUBLE_EQ(cyclicU[11], 0.5); }},
              // A fifth value would shift every level after it by one.
              {"long line", "cyclic", cyclicWith(3, "3 0.5 0.01 0.001 9"), 2,
               "Error in reading cyclic file: line 3 cannot be read, four numbers are expected: level, u, k, epsilon\n"
               "\"9\" follows the last of the 4 values; a record may run over several lines, but it ends at a line end\n"},
              {"short line", "cyclic", cyclicWith(5, "5 0.5 0.01"), 2,
               "Error in reading cyclic file: line 5 cannot be read, four numbers are expected: level, u, k, epsilon\n"
               "The line holds 3 of the 4 values, and the record does not end with line"},
              {"decimal comma", "cyclic", cyclicWith(2, "2 0,5 0.01 0.001"), 2,
               "Error in reading cyclic file: line 2 cannot be read, four numbers are expected: level, u, k, epsilon\n"
               "\"0,5\" is no number: the decimal mark is a point\n"},
              {"decimal comma in the last value", "cyclic", cyclicWith(2, "2 0.5 0.01 0,001"), 2,
               "\"0,001\" is no number: the decimal mark is a point\n"},
              {"byte-order mark", "cyclic", kBom + cyclicWith(), -1, "Have read 11 points from cyclic file",
               [] { EXPECT_DOUBLE_EQ(cyclicE[1], 0.001); }},
              {"missing with F 174", nullptr, "", -1,
               "Warning: F 174 is 1, and the cyclic file is missing or cannot be read; no inflow profile is taken "
               "from it",
               [] { EXPECT_EQ(FlagHaveReadCyclic, 0); }},
              {"empty with F 174", "cyclic", "\n", -1,
               "Warning: F 174 is 1, and the cyclic file holds no line; no inflow profile is taken from it"},
          });
}

namespace {
// Inflow records "D j k ..." for the points j 1..nj by k 1..nk, with u = j + k.
std::string inflowGrid(int nj, int nk, int skipJ = 0, int skipK = 0) {
  std::string t;
  for (int j = 1; j <= nj; ++j)
    for (int k = 1; k <= nk; ++k) {
      if (j == skipJ && k == skipK) continue;
      char line[80];
      std::snprintf(line, sizeof line, "D %d %d %d 0 0 0.01 0.001\n", j, k, j + k);
      t += line;
    }
  return t;
}

std::string inflowTwice(int times) {
  std::string t = "D 1 1 1 0 0 0.01 0.001\n";
  for (int n = 0; n < times; ++n) t += "D 1 1 " + std::to_string(n + 2) + " 0 0 0.01 0.001\n";
  return t;
}
}  // namespace

TEST(LineRecordsDeathTest, Inflow) {
  runRows({"inflow", runInflow},
          {
              {"whole profile", "inflow", inflowGrid(3, 4), -1, "Have read 12 points in a 3 x 4 array",
               [] { EXPECT_DOUBLE_EQ(inflowu[3][4], 7.0); }},
              {"byte-order mark", "inflow", kBom + inflowGrid(3, 4), -1, "Have read 12 points in a 3 x 4 array",
               [] { EXPECT_DOUBLE_EQ(inflowu[1][1], 2.0); }},
              // The point is inside the profile the file spans: it would enter
              // the inflow with all values 0.
              {"point missing inside", "inflow", inflowGrid(3, 4, 2, 3), -1,
               "Warning: the inflow file gives no point 2 3, inside its profile of the points 1..3 by 1..4; u, v, w, "
               "k and epsilon there are 0",
               [] { EXPECT_DOUBLE_EQ(inflowu[2][3], 0.0); }},
              {"long line", "inflow", "D 1 1 1 2 3 4 5 6\nD 2 1 1 2 3 4 5\n", 2,
               "Error in reading inflow file: line 1 cannot be read"},
              {"short line", "inflow", "D 1 1 1 2 3 4\nD 2 1 1 2 3 4 5\n", 253,
               "Error in reading inflow file for line: 1 1"},
              {"decimal comma", "inflow", "D 1 1 1,5 2 3 4 5\n", 253, "Error in reading inflow file for line: 1 1"},
          });
}

// A point given twice is named for the first 20, then counted: with exactly
// 20 every one is named and no count follows.
TEST(LineRecords, InflowNamesTwentyPointsGivenTwiceThenCounts) {
  for (const int times : {20, 21}) {
    SCOPED_TRACE(times);
    InProjectDir d;
    clearProfiles();
    d.dir().write("inflow", inflowTwice(times));
    readInflow();
    EXPECT_DOUBLE_EQ(inflowu[1][1], times + 1.0);  // the later record is taken
    const std::string log = d.dir().boogie();
    EXPECT_TRUE(d.dir().boogieHas("Warning: line 21 of the inflow file gives point 1 1 again (first at line 1); the "
                                  "later record is taken"))
        << log;
    EXPECT_EQ(d.dir().boogieHas("Warning: line 22 of the inflow file gives point 1 1 again"), false) << log;
    EXPECT_EQ(d.dir().boogieHas("Warning: 21 records of the inflow file give a value again; the first 20 are named "
                                "above"),
              times == 21)
        << log;
    EXPECT_EQ(log.find("records of the inflow file give a value again") != std::string::npos, times == 21) << log;
    clearProfiles();
  }
}

TEST(LineRecordsDeathTest, Bedrough) {
  runRows({"bedrough", runBedrough},
          {
              // The later record of a column is the roughness used.
              {"column given twice", "bedrough", "B 1 1 0.3\nB 2 2 0.2\nB 1 1 0.4\n", -1,
               "Warning: line 3 of the bedrough file gives column (1,1) again (first at line 1); the later record is "
               "taken",
               [] {
                 EXPECT_DOUBLE_EQ(roughness[1][1], 0.4);
                 EXPECT_DOUBLE_EQ(roughness[2][2], 0.2);
               }},
              {"byte-order mark", "bedrough", kBom + "B 1 1 0.3\n", -1, "Have read 1 roughness points",
               [] { EXPECT_DOUBLE_EQ(roughness[1][1], 0.3); }},
              {"decimal comma", "bedrough", "B 1 1 0,3\nB 2 2 0.2\n", 2,
               "Error in reading bedrough file: line 1 cannot be read, a record is the letter B, the indexes i and j "
               "and the roughness\n\"0,3\" is no number: the decimal mark is a point\n"},
              {"short line", "bedrough", "B 1 1\nB 2 2 0.2\n", 2,
               "Error in reading bedrough file: line 1 cannot be read, a record is the letter B, the indexes i and j "
               "and the roughness\nThe line holds 2 of the 3 values; a record may run over several lines, but it ends at a line end\n"},
              {"long line", "bedrough", "B 1 1 0.3 0.4\n", 2,
               "\"0.4\" follows the last of the 3 values; a record may run over several lines, but it ends at a line end\n"},
              // A stream layout is no layout of this file: refused at its
              // line, not read as two records or one.
              {"two records on one line", "bedrough", "B 1 1 0.3 B 2 2 0.2\nB 3 2 0.2\n", 2,
               "Error in reading bedrough file: line 1 cannot be read"},
              {"all records on one line", "bedrough", "B 1 1 0.3 B 2 2 0.2 B 3 2 0.2\n", 2,
               "\"B\" follows the last of the 3 values; a record may run over several lines, but it ends at a line "
               "end\n"},
          });
}

TEST(LineRecordsDeathTest, Bedangle) {
  runRows({"bedangle", runBedangle},
          {
              {"byte-order mark", "bedangle", kBom + "3 2 45 45 0.2 45\n", -1,
               "Have read 1 bed angle data sets bedangle file", [] { EXPECT_DOUBLE_EQ(BrooksLimit[2], 0.2); }},
              {"column given twice", "bedangle", "3 2 45 45 0.2 45\n3 2 45 45 0.3 45\n", -1,
               "Warning: line 2 of the bedangle file gives column (3,2) again (first at line 1); the later record is "
               "taken",
               [] { EXPECT_DOUBLE_EQ(BrooksLimit[2], 0.3); }},
              {"short line", "bedangle", "3 2 45 45 0.2\n4 2 45 45 0.2 45\n", 2,
               "Error in reading bedangle file: line 1 cannot be read, six numbers are expected: i, j and four angle "
               "values\nThe line holds 5 of the 6 values, and the record does not end with line"},
              {"two records on one line", "bedangle", "3 2 45 45 0.2 45 4 2 45 45 0.2 45\n", 2,
               "Error in reading bedangle file: line 1 cannot be read"},
              // One value per line is a record wrapped at every value: read.
              {"one value per line", "bedangle", "3\n2\n45\n45\n0.3\n45\n4 2 45 45 0.2 45\n", -1,
               "Have read 2 bed angle data sets bedangle file", [] { EXPECT_DOUBLE_EQ(BrooksLimit[2], 0.3); }},
              {"decimal comma", "bedangle", "3 2 45 45 0,2 45\n", 2,
               "\"0,2\" is no number: the decimal mark is a point\n"},
              // F 274 takes its angles from the file: without one it would
              // change nothing.
              {"missing with F 274", nullptr, "", 2,
               "Error: F 274 needs the bedangle file, which is missing or cannot be read: the angles of repose per "
               "column"},
              {"empty with F 274", "bedangle", "", 2,
               "Error: F 274 needs the bedangle file, which holds no record: the angles of repose per column"},
          });
}

TEST(LineRecordsDeathTest, Fracres) {
  runRows({"fracres", runFracres},
          {
              {"byte-order mark", "fracres", kBom + "3 2" + kLayers + "\n", -1, "",
               [] {
                 EXPECT_EQ(FlagReadFracres, 1);
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.2);
               }},
              {"column given twice", "fracres", "3 2" + kLayers + "\n2 2" + kLayers + "\n3 2 0.3 0.5 0.5 1.0 0.5 0.5\n",
               -1,
               "Warning: line 3 of the fracres file gives column (3,2) again (first at line 1); the later record is "
               "taken",
               [] { EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.3); }},
              // The writer gives the columns on the edge of two blocks in
              // both: the same values twice are no conflict.
              {"the same record twice", "fracres", "3 2" + kLayers + "\n3 2" + kLayers + "\n", -1, "",
               [] { EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.2); }, "again"},
              // The writer gives columns without a bed cell with zeros.
              {"zeros for a column without a cell", "fracres",
               "1 2 0 0 0 0 0 0\n3 2" + kLayers + "\n", -1, "",
               [] { EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.2); }, "acts nowhere"},
              // (1,2) holds no bed cell: a file numbered from 1 puts its first
              // column there.
              {"column without a cell", "fracres", "1 2" + kLayers + "\n2 2" + kLayers + "\n", -1,
               "Warning: line 1 of the fracres file gives values for column (1,2), which holds no cell of the grid; "
               "the record acts nowhere (is the file numbered as the grid columns are?)"},
              {"short line", "fracres", "3 2 0.2 0.25 0.75 1.0 0.5\n4 2" + kLayers + "\n", 2,
               "Error in reading fracres file: line 1 cannot be read, the line ends before the fraction of size 2 of "
               "layer 0"},
              {"long line", "fracres", "3 2" + kLayers + " 7\n", 2,
               "Error in reading fracres file: line 1 cannot be read, a record holds i, j and, for each of its 2 bed "
               "layers, the thickness and the fractions of the 2 sizes, on one line\n\"7\" follows the last value; "
               "a record may run over several lines, but it ends at a line end\n"},
              // An editor's wrap: the record's count decides whether the next
              // line goes on with it, also where that line opens with two
              // numbers written without a point.
              {"wrapped before two integers", "fracres", "3 2 0.2 0.25 0.75\n1 0 1\n4 2" + kLayers + "\n", -1, "",
               [] {
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][0][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][2][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][2][2], 0.75);
               }},
              // Wrapped 4 + 4, the second line opening with two integers
              // and holding as many numbers as the first: it holds just what
              // the record still needs, and the first line is no record of
              // fractions alone (0.2 + 0 sums to no 1), so it is the rest.
              {"wrapped in two equal lines", "fracres", "3 2 0.2 0\n1 1 0 1\n4 2" + kLayers + "\n", -1, "",
               [] {
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.2);
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][2][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][0][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][2][2], 1.0);
               }},
              // Both lines read as records of fractions alone (0 + 1 and
              // 1 + 0), and together as one record of two whole layers: the
              // values decide, not the missing points, and it is the rest.
              {"wrapped after a top layer of integers", "fracres", "3 2 0 1\n0 2 1 0\n4 2" + kLayers + "\n", -1, "",
               [] {
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 0.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][1][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][0][2], 2.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[0][1][2], 1.0);
                 EXPECT_DOUBLE_EQ(BSedDistrib[1][0][3], 0.2);
               }},
              // Records of fractions alone, one a line, are no wrap: each
              // line is a whole record, and without F 443 1 it is refused.
              {"records of fractions alone", "fracres", "3 2 0.5 0.5\n4 2 0.5 0.5\n", 2,
               "the record holds i, j and 2 values, the fractions alone, which F 443 1 reads"},
              {"wrapped, and a line too long for the rest", "fracres",
               "3 2 0.2 0.25 0.75\n4 2" + kLayers + "\n", 2,
               "Error in reading fracres file: line 1 cannot be read, the line ends before the thickness of layer 0"},
              {"decimal comma", "fracres", "3 2 0,2 0.25 0.75 1.0 0.5 0.5\n", 2,
               "Error in reading fracres file: line 1 cannot be read, a record holds i, j and, for each of its 2 bed "
               "layers, the thickness and the fractions of the 2 sizes, on one line\n\"0,2\" is no number: the "
               "decimal mark is a point\nAt line 1 of the fracres file: 3 2 0,2 0.25"},
          });
}

TEST(LineRecordsDeathTest, WeirStations) {
  runRows({"weir.txt", runWeir},
          {
              {"byte-order mark", "weir.txt", kBom + "0 0 0 0 0 1\n10 0 0 10 0 1\n", -1, ""},
              {"short line", "weir.txt", "0 0 0 0 0\n10 0 0 10 0 1\n", 2,
               "Error in reading weir.txt file: line 1 cannot be read, a station is the lower point x, y, z and the "
               "upper point x, y, z\nThe line holds 5 of the 6 values, and the record does not end with line"},
              {"decimal comma", "weir.txt", "0 0 0 0 0 1,5\n", 2,
               "\"1,5\" is no number: the decimal mark is a point\n"},
          });
}

// A grid file that an editor saved with a byte-order mark reads as without.
// (Read in a fresh child process, as a refusal ends the process.)
TEST(LineRecords, UnstrucWithAByteOrderMark) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InProjectDir d;
  d.dir().write("unstruc", kBom + ThreeCellGrid{}.text());
  EXPECT_EXIT(
      {
        useThreeCellSizes();
        lnumber = 1;
        if (sialloc() != 0) std::_Exit(4);
        const int read = ReadUnstructure();
        std::_Exit(read == 0 && NoCells == 3 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "")
      << d.dir().boogie();
}

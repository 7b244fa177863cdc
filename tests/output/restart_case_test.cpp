// Result and bed restart files on the real engine: a grid generated from
// koosurf, written by M, read back by R and written again by M.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

// Block 1 of 4 x 3 columns with a gently sloping bed under a 1 m water level.
std::string koosurf(int ni = 5, int nj = 4) {
  std::string t;
  char line[128];
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j) {
      std::snprintf(line, sizeof line, "%d %d %.1f %.1f %.2f 1.0\n", i, j, i - 1.0, j - 1.0, -0.01 * i);
      t += line;
    }
  return t;
}
const char* kSizes = "G 1 7 6 5 1\n";

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The tokens of lines from..end; numbers compared as doubles, within tol.
void expectSameNumbers(const std::string& a, const std::string& b, std::size_t from, double tol = 0.0) {
  auto la = splitLines(a), lb = splitLines(b);
  ASSERT_EQ(la.size(), lb.size());
  for (std::size_t n = from; n < la.size(); ++n) {
    std::istringstream ia(la[n]), ib(lb[n]);
    std::string ta, tb;
    while (ia >> ta) {
      ASSERT_TRUE(static_cast<bool>(ib >> tb)) << "line " << n;
      char* ea;
      char* eb;
      double da = std::strtod(ta.c_str(), &ea), db = std::strtod(tb.c_str(), &eb);
      if (*ea == 0 && *eb == 0)
        // The result file keeps nine significant digits ("%14.8e"), the bed
        // file six decimals.
        EXPECT_NEAR(da, db, std::max(tol, 6e-9 * std::fabs(da))) << "line " << n << ": " << la[n] << " / " << lb[n];
      else
        EXPECT_EQ(ta, tb) << "line " << n;
    }
    EXPECT_FALSE(static_cast<bool>(ib >> tb)) << "line " << n;
  }
}

// A flow field a restart must keep: tiny k and epsilon, small velocities.
std::string withFlowField(const std::string& written) {
  std::string out;
  char buf[256];
  for (const std::string& l : splitLines(written)) {
    int n = 0;
    if (l.rfind("C ", 0) == 0 && std::sscanf(l.c_str(), "C %d", &n) == 1) {
      std::snprintf(buf, sizeof buf, "C %d %.16e %.16e %.16e %.16e %.16e %.16e", n, 0.1 * n + 1e-9, -2.5e-12 * n, 3e-5,
                    3.3e-8 * n, 1e-7, 9810.123456789 + n);
      out += buf;
    } else if (l.rfind("F ", 0) == 0 && std::sscanf(l.c_str(), "F %d", &n) == 1) {
      std::snprintf(buf, sizeof buf, "F %d %.16e", n, 0.001 * n - 0.05);
      out += buf;
    } else {
      out += l;
    }
    out += "\n";
  }
  return out;
}

// Bed-cell values with more digits than the six decimals of the file:
// roughness, bed-form height, thickness and fractions of both layers.
std::string withBedValues(const std::string& written) {
  std::string out;
  int line = 0;
  for (const std::string& l : splitLines(written)) {
    std::istringstream in(l);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    if (line++ >= 2 && w.size() == 9) {
      w[2] = "0.0123456789012";
      w[4] = "1.5e-9";
      w[5] = "0.2500000001";
      w[6] = "1e-07";
      w[8] = "0.9999999";
      std::string r;
      for (const auto& t : w) r += t + " ";
      out += r;
    } else {
      out += l;
    }
    out += "\n";
  }
  return out;
}

TEST(RestartCase, MWritesResultAndBedFilesThatRReadsBackToTheSameValues) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.write("control", std::string(kSizes) + "F 2 YHUM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  ASSERT_TRUE(d.exists("result.end"));
  ASSERT_TRUE(d.exists("bedres.t"));
  auto bed = splitLines(d.read("bedres.t"));
  ASSERT_GE(bed.size(), 2u);
  EXPECT_EQ(bed[0], "Results from TOVAK 2.0, iter = 0");
  EXPECT_EQ(bed[1].rfind("K 7 6 5 1 12 ", 0), 0u) << bed[1];

  const std::string result = withFlowField(d.read("result.end"));
  const std::string bedres = withBedValues(d.read("bedres.t"));
  d.write("result", result);
  d.write("bedres", bedres);
  d.write("control", std::string(kSizes) + "F 2 YRM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Have read 36 cell values from result file")) << d.boogie();
  EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
  // From the U line on, the field written again is the field read; the bed
  // values to the six decimals of their fields.
  expectSameNumbers(result, d.read("result.end"), 4);
  expectSameNumbers(bedres, d.read("bedres.t"), 1, 5.0000001e-7);
}

// The text of a result file with line n (from 1) replaced.
std::string withLine(const std::string& text, std::size_t n, const std::string& line) {
  std::string out;
  std::size_t k = 0;
  for (const std::string& l : splitLines(text)) out += (++k == n ? line : l) + "\n";
  return out;
}

// A result record that the other readers would refuse ends the restart with
// status 2 and its line; the results of the run before stay as they were.
// Line 9 holds cell 3, the last line the flux of the last surface.
TEST(RestartCase, RRefusesHalfNumbersTrailingTextAndNegativeTurbulence) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.write("control", std::string(kSizes) + "F 2 YHUM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  const std::string written = withFlowField(d.read("result.end"));
  d.write("result.end", written);
  const std::size_t last = splitLines(written).size();
  const std::string cell = "a C record holds a cell number and six numbers: u, v, w, k, epsilon, p";
  struct Row {
    const char* name;
    std::size_t line;
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {"a half number at the end", 9, "C 3 0.1 0 0 0.001 0.0001 1.92460242e", "line 9 cannot be read, " + cell},
      {"a half exponent", 9, "C 3 0.1 0 0 0.001 0.0001 9.81e+", "line 9 cannot be read, " + cell},
      {"text glued after the pressure", 9, "C 3 0.1 0 0 0.001 0.0001 9810.0Pa", "line 9 cannot be read, " + cell},
      {"a seventh value", 9, "C 3 0.1 0 0 0.001 0.0001 9810.0 5", "line 9 cannot be read, " + cell},
      {"text glued after a flux", last, "F " + std::to_string(last - 6 - 36) + " 0.5kg",
       "line " + std::to_string(last) + " cannot be read, an F record holds a surface number and its flux"},
      {"text after the grid counts", 5, splitLines(written)[4] + " x",
       "line 5 cannot be read, the U record holds six grid counts"},
      {"a negative k", 9, "C 3 0.1 0 0 -0.001 0.0001 9810.0",
       "line 9 gives cell 3 a negative k (-0.001); k and epsilon cannot be negative"},
      {"a negative epsilon", 9, "C 3 0.1 0 0 0.001 -1e-06 9810.0",
       "line 9 gives cell 3 a negative epsilon (-1e-06); k and epsilon cannot be negative"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    d.write("result", withLine(written, r.line, r.text));
    d.write("control", std::string(kSizes) + "F 2 YRM\n");
    EXPECT_EQ(d.run(), 2) << d.boogie();
    EXPECT_TRUE(d.boogieHas("Error in reading result file: " + r.message)) << d.boogie();
    EXPECT_TRUE(d.boogieHas("At line " + std::to_string(r.line) + " of the result file: " + r.text)) << d.boogie();
    EXPECT_EQ(d.read("result.end"), written);
  }
  // The same file with sound records is taken: zero k and epsilon included.
  d.write("result", withLine(written, 9, "C 3 0.1 0 0 0 0 9810.0   "));
  d.write("control", std::string(kSizes) + "F 2 YRM\n");
  EXPECT_EQ(d.run(), 1) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Have read 36 cell values from result file")) << d.boogie();
}

TEST(RestartCase, BinaryResultReadsBackBitForBitAndRefusesAnotherGrid) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.write("control", std::string(kSizes) + "F 48 15\nF 2 YHUM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  const std::string first = d.read("resultb");
  ASSERT_FALSE(first.empty());
  d.write("control", std::string(kSizes) + "F 48 15\nF 2 YRM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Have read 36 cell values from resultb file")) << d.boogie();
  EXPECT_EQ(d.read("resultb"), first);

  // One row of columns less: other counts, the file is refused.
  d.write("koosurf", koosurf(5, 3));
  d.write("control", std::string(kSizes) + "F 48 15\nF 2 YR\n");
  EXPECT_EQ(d.run(), 252);
  // The file is raw doubles: its length does not fit the other grid.
  EXPECT_NE(d.boogie().find("bytes do not fit a grid of"), std::string::npos) << d.boogie();
}

TEST(RestartCase, RepeatedMWithP10WritesTheSeriesWithoutOverwriting) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.write("result.0001", "an earlier result\n");
  d.write("control", std::string(kSizes) + "P 10 1\nF 2 YHUMMM\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  for (const char* n : {"result.0000", "result.0002", "result.0003", "bedres.0000", "bedres.0001", "bedres.0002"})
    EXPECT_TRUE(d.exists(n)) << n;
  EXPECT_FALSE(d.exists("result.0004"));
  EXPECT_FALSE(d.exists("result.end"));
  EXPECT_EQ(d.read("result.0001"), "an earlier result\n");
}

TEST(RestartCase, RWithoutAResultFileEndsTheRun) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.write("control", std::string(kSizes) + "F 2 YRM\n");
  EXPECT_EQ(d.run(), 253);
  EXPECT_TRUE(d.boogieHas("Have not used 'bedres' file")) << d.boogie();
  EXPECT_NE(d.boogie().find("Error: have not been able to open the file 'result' for reading"), std::string::npos);
  EXPECT_FALSE(d.exists("result.end"));
}

TEST(RestartCase, AResultFileThatCannotBeWrittenEndsTheRun) {
  CaseDir d;
  d.write("koosurf", koosurf());
  d.mkdir("result.end");
  d.write("control", std::string(kSizes) + "F 2 YM\n");
  EXPECT_EQ(d.run(), 253);
  EXPECT_TRUE(d.boogieHas("Error: can not open file 'result.end' for writing")) << d.boogie();
}

}  // namespace

// A run that writes the binary result and reads it back (letter W, then R)
// in a folder that holds an older resultb of another length: the run writes
// its own file aside (resultb.run) and reads that one, so the length it
// checks is that of the file it opened, not of the stale one under the
// plain name. It converges, reads back its 900 cells, and at its end its
// result takes the name.
TEST(RestartCase, BinaryResultWrittenAndReadInOneRunIgnoresAStaleFile) {
  const std::string channel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";
  CaseDir d;
  d.write("koosurf", readTextFile(channel + "koosurf"));
  d.write("control", replacedOnce(readTextFile(channel + "control"), "F 2 YW\n", "F 2 YWR\nF 48 15\n"));
  d.write("resultb", std::string(100, '\x01'));
  ASSERT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Have read 900 cell values from resultb file")) << d.boogie();
  // 900 cells and 3025 surfaces, entry 0 included: six cell fields and the fluxes.
  EXPECT_EQ(d.read("resultb").size(), 8u * (6u * 901u + 3026u));
  EXPECT_FALSE(d.exists("resultb.run"));
}

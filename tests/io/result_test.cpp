// The flow result file: names, text and binary round trips through readres,
// the grid-count checks and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "grid/geometry.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

// Values a restart must keep: tiny epsilon and k, small and negative
// velocities, numbers with no short decimal form.
void fillFlowField() {
  // Numbering starts at 1, so element 0 of the cell and surface arrays is not written here. The
  // spread matters: u differs from cell to cell by 1e-9 in about a third, close to the last digit
  // the text file keeps, and v runs from -2.5e-12 downwards.
  for (int c = 1; c <= NoCells; ++c) {
    Cxvel[c] = 1.0 / 3.0 + c * 1e-9;
    Cyvel[c] = -2.5e-12 * c;
    Czvel[c] = std::sqrt(2.0) * 1e-5;
    Ckinen[c] = 3.3e-8 * c;
    Cepsilon[c] = 1e-7;
    Cpres[c] = 9810.123456789012 + c;
  }
  // Both signs of flux occur: surface 1 gets 0.368 - 0.1 = 0.268, surface 2 gets 0.035, and from
  // surface 3 on the values are negative, starting at -0.050.
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = std::exp(-f) - 0.1;
}

// A copy of the global flow arrays, held by value so that it survives clearField and a reader that
// overwrites the globals. Element 0 is copied as well, which keeps the index equal to the cell or
// surface number.
struct Field {
  std::vector<double> u, v, w, k, e, p, flux;
};
Field takeField() {
  Field f;
  for (int c = 0; c <= NoCells; ++c) {
    f.u.push_back(Cxvel[c]);
    f.v.push_back(Cyvel[c]);
    f.w.push_back(Czvel[c]);
    f.k.push_back(Ckinen[c]);
    f.e.push_back(Cepsilon[c]);
    f.p.push_back(Cpres[c]);
  }
  for (int n = 0; n <= NoSurfaces; ++n) f.flux.push_back(Fflux[n]);
  return f;
}
// Called between the writer and the reader: without it a reader that did nothing would pass,
// because the written values would still stand in the globals. Element 0 is cleared too, so the
// binary test can tell that it came from the file.
void clearField() {
  for (int c = 0; c <= NoCells; ++c) Cxvel[c] = Cyvel[c] = Czvel[c] = Ckinen[c] = Cepsilon[c] = Cpres[c] = 0;
  for (int n = 0; n <= NoSurfaces; ++n) Fflux[n] = 0;
}
// Equal values, or (digits > 0) equal to that many significant digits: half
// a unit of the last digit kept, relative.
void expectSameField(const Field& a, const Field& b, int digits = 0) {
  // Stops this helper before b is indexed with the size of a. In googletest an ASSERT leaves just
  // the function it stands in, so the calling test goes on.
  ASSERT_EQ(a.u.size(), b.u.size());
  // With digits = 9 this is 0.5 * 10^-8 = 5e-9. The leading digit of a nonzero number in exponent
  // form is at least 1, so rounding after eight decimals cannot exceed that share of the value.
  // With digits = 0 it becomes 0, which selects the exact comparison below.
  const double rel = digits > 0 ? 0.5 * std::pow(10.0, 1 - digits) : 0.0;
  // The tolerance is scaled by the first argument, the written value. A written 0 therefore has to
  // come back as exactly 0, and a NaN on either side fails in both modes.
  auto same = [rel](double x, double y) { return rel == 0.0 ? x == y : std::fabs(x - y) <= rel * std::fabs(x); };
  // Element 0 is left out because it belongs to no cell; the binary test checks it on its own.
  for (std::size_t c = 1; c < a.u.size(); ++c) {
    EXPECT_TRUE(same(a.u[c], b.u[c])) << "u of cell " << c << ": " << a.u[c] << " " << b.u[c];
    EXPECT_TRUE(same(a.v[c], b.v[c])) << "v of cell " << c << ": " << a.v[c] << " " << b.v[c];
    EXPECT_TRUE(same(a.w[c], b.w[c])) << "w of cell " << c << ": " << a.w[c] << " " << b.w[c];
    EXPECT_TRUE(same(a.k[c], b.k[c])) << "k of cell " << c << ": " << a.k[c] << " " << b.k[c];
    EXPECT_TRUE(same(a.e[c], b.e[c])) << "epsilon of cell " << c << ": " << a.e[c] << " " << b.e[c];
    EXPECT_TRUE(same(a.p[c], b.p[c])) << "p of cell " << c << ": " << a.p[c] << " " << b.p[c];
  }
  for (std::size_t n = 1; n < a.flux.size(); ++n)
    EXPECT_TRUE(same(a.flux[n], b.flux[n])) << "flux of surface " << n << ": " << a.flux[n] << " " << b.flux[n];
}

// Looks the name up from the working directory, and is true for a directory as well as for a file.
bool exists(const char* name) {
  struct stat st;
  return stat(name, &st) == 0;
}

// The file name print_result chooses for each option set.
struct NameRow {
  // The values go into FlagCrashGrid, PrintRes, PrintResAlways, FlagInterpolVal and FlagMPI in
  // this order; 0 leaves an option off. The name and the binary flag below are what print_result
  // must make of them.
  int crash, printRes, printAlways, interpol, mpi;
  const char* name;
  bool binary;
};
class ResultName : public ::testing::TestWithParam<NameRow> {};

TEST_P(ResultName, FollowsTheOptionsInTheirOrder) {
  const NameRow& r = GetParam();
  InProjectDir d;
  SmallGrid{}.build();
  FlagCrashGrid = r.crash;
  PrintRes = r.printRes;
  PrintResAlways = r.printAlways;
  FlagInterpolVal = r.interpol;
  FlagMPI = r.mpi;
  print_result();
  ASSERT_TRUE(exists(r.name)) << r.name;
  std::string text = d.dir().read(r.name);
  // The binary file is the seven arrays and nothing else.
  const std::size_t rawBytes = 8 * (6 * (NoCells + 1) + (NoSurfaces + 1));
  // The default grid of 2 x 2 x 2 cells has 8 cells and 36 surfaces, so the binary length is 8 *
  // (6 * 9 + 37) = 728 bytes. The length alone could be hit by a text file, hence the second test
  // for the header words.
  EXPECT_EQ(text.size() == rawBytes && text.find("Results, iter") == std::string::npos, r.binary) << r.name;
}

// The rows fix which option wins when several are set. A crash grid beats both numbering and
// binary form and gives text in result.csh. The value 15 gives resultb without the MPI number, but
// with PrintRes set the numbered name stays and just the content turns binary. With MPI and
// numbering together, the MPI part comes before the number.
INSTANTIATE_TEST_SUITE_P(Options, ResultName,
                         ::testing::Values(NameRow{0, 0, 0, 0, 0, "result.end", false},
                                           NameRow{0, 0, 0, 0, 3, "result.mpi3", false},
                                           NameRow{0, 0, 0, 15, 3, "resultb", true},
                                           NameRow{0, 5, 0, 0, 0, "result.0000", false},
                                           NameRow{0, 0, 7, 0, 0, "result.0000", false},
                                           NameRow{0, 5, 0, 15, 0, "result.0000", true},
                                           NameRow{0, 5, 0, 0, 2, "result.mpi2.0000", false},
                                           NameRow{2, 5, 0, 15, 0, "result.csh", false}));

// Number 0001 is occupied beforehand, so the three writes land on 0000, 0002 and 0003. A number
// already in use is passed over and its file is left untouched.
TEST(PrintResult, SuccessiveNumberedWritesTakeTheNextNumbers) {
  InProjectDir d;
  SmallGrid{}.build();
  PrintRes = 1;
  d.dir().write("result.0001", "kept");
  for (int n = 0; n < 3; ++n) print_result();
  EXPECT_TRUE(exists("result.0000"));
  EXPECT_EQ(d.dir().read("result.0001"), "kept");
  EXPECT_TRUE(exists("result.0002"));
  EXPECT_TRUE(exists("result.0003"));
  EXPECT_FALSE(exists("result.0004"));
}

// One column of two cells keeps the expected text short: 2 x 2 x 3 = 12 points, 2 cells, and 4 + 4
// + 3 = 11 surfaces, the first three numbers of the U line.
TEST(PrintResult, TextLayout) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 1;
  g.ny = 1;
  g.build();
  // The title text starts at element 1 of the array, and the header line is printed from there.
  std::strcpy(Title + 1, "Flume case");
  stimet = 12.5;
  Iter = 40;
  XksWall = 0.05;
  fillFlowField();
  print_result();
  std::string t = d.dir().read("result.end");
  // Cutting at the first "C 1" isolates the header, so the title used here must not contain those
  // characters.
  EXPECT_EQ(t.substr(0, t.find("C 1")),
            "Flume case 12.500000 seconds\nResults, iter = 40\n"
            "Residuals: 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\nRoughness : 0.050000\n"
            "U 12 2 11 1 0 0\n i     u     v     w     k    e     p\n");
  EXPECT_NE(t.find("\nC 2 "), std::string::npos);
  EXPECT_NE(t.find("\nF 11 "), std::string::npos);
  EXPECT_EQ(t.find("\nF 12 "), std::string::npos);
  // The records as the library prints them, character for character.
  char line[256];
  // The expected text is built from the live arrays, so they must not change after print_result.
  // The trailing "F 1 " also pins the order: the surface records follow directly after the last
  // cell.
  std::snprintf(line, sizeof line, "\nC 2 %14.8e %14.8e %14.8e %14.8e %14.8e %14.8e\nF 1 ", Cxvel[2], Cyvel[2],
                Czvel[2], Ckinen[2], Cepsilon[2], Cpres[2]);
  EXPECT_NE(t.find(line), std::string::npos) << t;
  std::snprintf(line, sizeof line, "\nF 11 %14.8e\n", Fflux[11]);
  // Comparing the tail of the file, not searching for the record, shows that nothing follows the
  // last surface and that the file ends with a line end.
  EXPECT_EQ(t.substr(t.size() - std::strlen(line)), line);
}

TEST(Readres, TextRoundTripRestoresEveryValueToNineDigits) {
  InProjectDir d;
  SmallGrid g;
  g.nz = 3;
  g.build();
  fillFlowField();
  const Field written = takeField();
  print_result();
  // The writer's name for the final result differs from the name readres opens, so the rename
  // plays the part of the user who prepares a restart.
  ASSERT_EQ(std::rename("result.end", "result"), 0);
  clearField();
  readres();
  // "%14.8e": one digit before the point and eight after it.
  expectSameField(written, takeField(), 9);
  // Eddy viscosity from k and epsilon, with the limits of F 72 and F 88.
  const double k = Ckinen[2], e = Cepsilon[2];
  // Cell 2 has k = 6.6e-8 and epsilon = 1e-7, so the middle term is about 3.9e-6 before the two
  // additions. The 1e-20 keeps the division defined where epsilon is 0. The file holds no eddy
  // viscosity, so readres has to derive it from the values just read.
  EXPECT_DOUBLE_EQ(Cgamma[2], std::min(MaxGamma, 90 * k * k / (e + 1e-20) + MinGamma + ArtEddyVisc));
  EXPECT_EQ(CgammaV[2], Cgamma[2]);
  EXPECT_EQ(FlagInitialized, 1);
  EXPECT_EQ(FlagReadRes, 1);
  // A missing bedres file is merely logged; the flow field is still accepted.
  EXPECT_TRUE(d.dir().boogieHas("Have not used 'bedres' file"));
  EXPECT_NE(d.dir().boogie().find("Have read " + std::to_string(NoCells) + " cell values from result file\n"),
            std::string::npos);
}

// A transient run reads the field onto the grid just built (letter Y, then
// R): the field belongs to that grid, and the next BedMake (the start-up of
// letter S) keeps it instead of carrying over the columns of no earlier grid.
TEST(Readres, AFieldReadOntoAFreshGridIsKeptByTheNextBedMake) {
  InProjectDir d;
  // Must be set before the grid is built, since the build decides then whether the previous-step
  // arrays are allocated. The assertion on Cxvel_old guards this premise.
  TimeStep = 1.0;  // transient: the previous-step fields exist
  SmallGrid g;
  g.nz = 3;
  g.build();
  ASSERT_NE(Cxvel_old, nullptr);
  fillFlowField();
  const Field written = takeField();
  print_result();
  ASSERT_EQ(std::rename("result.end", "result"), 0);
  clearField();
  FlagNeedsToBeInterpolated = 1;  // as a grid build leaves it
  readres();
  EXPECT_EQ(FlagNeedsToBeInterpolated, 0);
  // The field is compared after this call and not straight after readres, because the loss this
  // test guards against would happen in here.
  BedMake();
  expectSameField(written, takeField(), 9);
}

TEST(Readres, WriterAndReaderCountTheGridWithoutItsAppendedBlocks) {
  // A grid whose builder appended an auxiliary block behind the first 6 cells
  // and 30 surfaces: the file holds those, and the same grid reads it back.
  InProjectDir d;
  SmallGrid{}.build();
  // The counts are split by hand: NoCells stays 8 and NoSurfaces 36, so cells 7 and 8 and surfaces
  // 31 to 36 play the appended block. They hold values in memory but must not reach the file.
  NoCells0 = 6;
  NoSurfaces0 = 30;
  NoBlocks0 = 1;
  fillFlowField();
  print_result();
  const std::string t = d.dir().read("result.end");
  EXPECT_NE(t.find("\nU 27 6 30 1 0 0\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("\nC 7 "), std::string::npos);
  ASSERT_EQ(std::rename("result.end", "result"), 0);
  const double u6 = Cxvel[6];
  clearField();
  readres();
  EXPECT_NEAR(Cxvel[6], u6, 5e-9 * std::fabs(u6));  // "%14.8e"
  EXPECT_TRUE(d.dir().boogieHas("Have read 6 cell values from result file")) << d.dir().boogie();
}

// The reader scans the file byte by byte: a record letter starts a record
// wherever it stands, and a record runs over line ends. A file with blanks
// before its letters, two records on a line, records wrapped over two lines
// or every record on one line is read to the same field.
TEST(Readres, RecordsAnywhereOnTheirLinesAndWrappedAreReadToTheSameField) {
  InProjectDir d;
  SmallGrid g;
  g.nz = 3;
  g.build();
  fillFlowField();
  const Field written = takeField();
  print_result();
  const std::string text = d.dir().read("result.end");
  // If no cell record is found, npos + 1 wraps to 0, and the assertion below catches that.
  const std::size_t first = text.find("\nC ") + 1;
  ASSERT_GT(first, 0u);
  const std::string head = text.substr(0, first), records = text.substr(first);
  // Rebuilds the file with the header unchanged and each record line passed through edit. The line
  // arrives without its line end and with an index counted from 0, so edit has to supply the
  // separator itself.
  auto eachLine = [&](const std::function<std::string(const std::string&, int)>& edit) {
    std::string out = head;
    int n = 0;
    // Relies on the records ending with a line end: with npos in b, b + 1 would wrap to 0 and the
    // loop would start again.
    for (std::size_t a = 0, b; a < records.size(); a = b + 1) {
      b = records.find('\n', a);
      out += edit(records.substr(a, b - a), n++);
    }
    return out;
  };
  struct Layout {
    const char* what;
    std::string text;
  };
  const Layout layouts[] = {
      {"blanks before the letters", eachLine([](const std::string& l, int n) { return std::string(1 + n % 3, ' ') + l + "\n"; })},
      {"two records on a line", eachLine([](const std::string& l, int n) { return l + (n % 2 ? "\n" : "  "); }) + "\n"},
      {"records wrapped after their third value", eachLine([](const std::string& l, int) {
         // Finds the third blank and turns it into a line end: "C 5 u v w k e p" becomes "C 5 u"
         // and "v w k e p". A surface record has two blanks, so p ends as npos and the line stays
         // whole. The test of p in the loop keeps npos + 1 from restarting the search at the
         // front.
         std::size_t p = 0;
         for (int k = 0; k < 3 && p != std::string::npos; ++k) p = l.find(' ', p + 1);
         return p == std::string::npos ? l + "\n" : l.substr(0, p) + "\n" + l.substr(p + 1) + "\n";
       })},
      {"every record on one line", eachLine([](const std::string& l, int) { return l + " "; }) + "\n"},
  };
  for (const Layout& l : layouts) {
    // Adds the layout's name to failures reported from inside expectSameField, which would
    // otherwise look alike for the different layouts.
    SCOPED_TRACE(l.what);
    d.dir().write("result", l.text);
    clearField();
    readres();
    expectSameField(written, takeField(), 9);
    EXPECT_NE(d.dir().boogie().find("Have read " + std::to_string(NoCells) + " cell values from result file\n"),
              std::string::npos)
        << d.dir().boogie();
  }
}

TEST(Readres, ATitleWithRecordLettersIsNotRead) {
  InProjectDir d;
  SmallGrid{}.build();
  fillFlowField();
  // Scanned as a record, this title would give cell 1 the velocity 9 in place of about 0.333, or
  // clash with the real record of cell 1.
  std::strcpy(Title + 1, "C 1 9 9 9 9 9 9");
  print_result();
  ASSERT_EQ(std::rename("result.end", "result"), 0);
  const double u1 = Cxvel[1];
  clearField();
  readres();
  EXPECT_NEAR(Cxvel[1], u1, 5e-9 * std::fabs(u1));  // "%14.8e"
}

TEST(Readres, ResultOfAnotherGridIsReportedAndEndsTheRun) {
  InProjectDir d;
  SmallGrid small;
  small.gridLinesX = 8;
  small.build();
  fillFlowField();
  print_result();
  ASSERT_EQ(std::rename("result.end", "result"), 0);
  // Copying keeps the other settings equal, so the grids differ in nx alone: 3 x 2 x 2 = 12 cells
  // and 4 x 3 x 3 = 36 points against 8 and 27 in the file.
  SmallGrid wider = small;
  wider.nx = 3;
  wider.build();
  clearField();
  FlagInitialized = 0;
  // readres ends the process, so googletest runs it in a child. The status 252 is -4 cut to one
  // byte. The log is read from disk afterwards, since the child's memory is gone.
  EXPECT_EXIT(readres(), ::testing::ExitedWithCode(252), "");
  const std::string log = d.dir().boogie();
  EXPECT_NE(log.find("Error reading result file, array size is not the same as in the grid\n"
                     "Number of cells in grid is 12, and number of cells in result file is 8\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("No. points in grid: 36, no. points in result file: 27\n"), std::string::npos);
  EXPECT_NE(log.find("an H at the end of the F 2 data set. Then read this file before reading the result file\n"),
            std::string::npos);
  EXPECT_EQ(log.find("Have read"), std::string::npos);
}

TEST(Readres, BinaryRoundTripIsBitForBit) {
  InProjectDir d;
  SmallGrid{}.build();
  // The value 15 steers both writer and reader to resultb, so this round trip needs no rename.
  FlagInterpolVal = 15;
  fillFlowField();
  Cxvel[0] = 7.0;  // element 0 travels too
  const Field written = takeField();
  print_result();
  clearField();
  readres();
  // Called without digits, which demands exact equality: raw doubles lose nothing on the way.
  expectSameField(written, takeField());
  EXPECT_EQ(Cxvel[0], 7.0);
  EXPECT_EQ(FlagInitialized, 1);
  EXPECT_TRUE(d.dir().boogieHas("Have read 8 cell values from resultb file"));
}

TEST(Readres, HeaderlessBinaryOfTheRightLengthIsRead) {
  InProjectDir d;
  SmallGrid{}.build();
  FlagInterpolVal = 15;
  std::vector<double> raw;
  // Each value names its place: array a, element c gives 100a + c, and with 8 cells no two arrays
  // overlap. The order is u, v, w, k, epsilon, p, so Cpres[3] must read 503; the fluxes follow as
  // negative numbers. A swapped or shifted array shows at once.
  for (int a = 0; a < 6; ++a)
    for (int c = 0; c <= NoCells; ++c) raw.push_back(a * 100 + c);
  for (int n = 0; n <= NoSurfaces; ++n) raw.push_back(-n);
  d.dir().write("resultb", std::string(reinterpret_cast<const char*>(raw.data()), raw.size() * sizeof(double)));
  readres();
  EXPECT_EQ(Cxvel[3], 3.0);
  EXPECT_EQ(Cpres[3], 503.0);
  EXPECT_EQ(Fflux[NoSurfaces], -NoSurfaces);
}

// The earlier binary form, a mark and the two counts before the arrays, is
// still read when its counts are the grid's.
TEST(Readres, MarkedBinaryOfTheEarlierFormIsRead) {
  InProjectDir d;
  SmallGrid{}.build();
  FlagInterpolVal = 15;
  // The fixed 32-bit type matters, because the bytes are copied into the file as they stand: 8
  // bytes of mark and 2 * 4 bytes of counts come before the 728 bytes of arrays.
  const std::int32_t counts[2] = {NoCells, NoSurfaces};
  std::vector<double> raw;
  for (int a = 0; a < 6; ++a)
    for (int c = 0; c <= NoCells; ++c) raw.push_back(a * 100 + c);
  for (int n = 0; n <= NoSurfaces; ++n) raw.push_back(-n);
  d.dir().write("resultb", std::string("TVKRESB1") + std::string(reinterpret_cast<const char*>(counts), sizeof counts) +
                               std::string(reinterpret_cast<const char*>(raw.data()), raw.size() * sizeof(double)));
  readres();
  EXPECT_EQ(Cyvel[2], 102.0);
  EXPECT_EQ(Fflux[NoSurfaces], -NoSurfaces);
}

// Refusals: each ends the process with its status and log line.
struct Refusal {
  const char* what;
  // Brings the project directory and the globals into the state to be refused: it may write a
  // file, set an option or build another grid. As a plain function pointer it accepts just lambdas
  // without captures.
  void (*prepare)(const CaseDir&);
  // The exit status as the shell sees it, one unsigned byte: -3 appears as 253 and -4 as 252.
  int status;
  const char* message;
};
// Found by googletest through the argument's namespace; it shows the case by its description
// instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class ReadresRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReadresRefusal, EndsWithItsStatusAndMessage) {
  const Refusal& r = GetParam();
  InProjectDir d;
  SmallGrid g;
  g.gridLinesX = 8;
  g.build();
  // Runs in the test process before the child of EXPECT_EXIT calls readres, so options and grids
  // changed here are what readres sees. It comes after the build so that a case may replace the
  // grid.
  r.prepare(d.dir());
  EXPECT_EXIT(readres(), ::testing::ExitedWithCode(r.status), "");
  EXPECT_TRUE(d.dir().boogieHas(r.message)) << d.dir().boogie();
}

// The statuses fall into three groups: 253 when the file cannot be opened, 252 when sizes or
// numbers disagree with the grid or a record is repeated, and 2 when a record is missing or its
// text cannot be taken as written.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadresRefusal,
    ::testing::Values(
        Refusal{"missing result", [](const CaseDir&) {}, 253,
                "Error: have not been able to open the file 'result' for reading"},
        Refusal{"missing resultb", [](const CaseDir&) { FlagInterpolVal = 15; }, 253,
                " cannot open file 'resultb' for reading "},
        Refusal{"resultb of another grid",
                [](const CaseDir&) {
                  FlagInterpolVal = 15;
                  // Has to come before the new build: the file gets the 728 bytes of the 8-cell
                  // grid, while the grid of 12 cells and 52 surfaces needs 8 * (6 * 13 + 53) =
                  // 1048.
                  print_result();
                  SmallGrid g;
                  g.gridLinesX = 8;
                  g.nx = 3;
                  g.build();
                },
                252, "Error reading 'resultb' file: 728 bytes do not fit a grid of 12 cells and 52 surfaces"},
        Refusal{"resultb of the earlier marked form from another grid",
                [](const CaseDir& d) {
                  FlagInterpolVal = 15;
                  const std::int32_t counts[2] = {8, 36};
                  // The file stops after the counts, without arrays, so the refusal has to rest on
                  // the counts themselves.
                  d.write("resultb", std::string("TVKRESB1") +
                                         std::string(reinterpret_cast<const char*>(counts), sizeof counts));
                  SmallGrid g;
                  g.gridLinesX = 8;
                  g.nx = 3;
                  g.build();
                },
                252, "Error reading 'resultb' file: it holds 8 cells and 36 surfaces, the grid has 12 cells and 52 surfaces"},
        Refusal{"a cell without a record",
                [](const CaseDir& d) {
                  std::string t = "title\n";
                  // Cell 3 is left out while the 36 surfaces below are complete, so it is the
                  // single gap in the file.
                  for (int c : {1, 2, 4, 5, 6, 7, 8}) t += "C " + std::to_string(c) + " 1 1 1 1 1 1\n";
                  for (int n = 1; n <= 36; ++n) t += "F " + std::to_string(n) + " 0.5\n";
                  d.write("result", t);
                },
                2, "Cell 3 has no record"},
        Refusal{"headerless resultb of another length",
                [](const CaseDir& d) {
                  FlagInterpolVal = 15;
                  // Twenty whole doubles, so the length is refused for not matching the 728 bytes
                  // of this grid and not for a broken number at the end.
                  d.write("resultb", std::string(8 * 20, '\0'));
                },
                252, "Error reading 'resultb' file: 160 bytes do not fit a grid of 8 cells and 36 surfaces"},
        Refusal{"cell number outside the grid",
                [](const CaseDir& d) { d.write("result", "title\nU 27 8 36 1 0 0\nC 9 1 1 1 1 1 1\n"); }, 252,
                "Error reading result file: the grid has no cell 9"},
        Refusal{"cell given twice",
                [](const CaseDir& d) { d.write("result", "title\nC 1 1 1 1 1 1 1\nC 2 1 1 1 1 1 1\nC 1 2 2 2 2 2 2\n"); },
                252, "Error reading result file: a second record of cell 1"},
        Refusal{"cell given twice: the place",
                [](const CaseDir& d) { d.write("result", "title\nC 1 1 1 1 1 1 1\nC 2 1 1 1 1 1 1\nC 1 2 2 2 2 2 2\n"); },
                252, "At line 4 of the result file: C 1 2 2 2 2 2 2"},
        Refusal{"surface given twice",
                [](const CaseDir& d) { d.write("result", "title\nF 3 1.0\nF 3 1.0\n"); }, 252,
                "Error reading result file: a second record of surface 3"},
        // A number lost or added is caught where it stands, also where a
        // record runs over lines or shares its line with another.
        Refusal{"a number between two records on a line",
                [](const CaseDir& d) { d.write("result", "title\nC 1 1 1 1 1 1 1 7 C 2 1 1 1 1 1 1\n"); }, 2,
                "\"7\" follows the last value; a record may run over several lines, but it ends at a line end"},
        Refusal{"a wrapped record short of a number",
                [](const CaseDir& d) { d.write("result", "title\nC 1 1 1 1\n1 1\nC 2 1 1 1 1 1 1\n"); }, 2,
                "At line 2 of the result file: C 1 1 1 1"},
        Refusal{"a decimal comma before the next record",
                [](const CaseDir& d) { d.write("result", "title\nC 1 1 1 1 1 1 1,5 C 2 1 1 1 1 1 1\n"); }, 2,
                "\"1,5\" is no number: the decimal mark is a point"},
        // A value that is not taken as written is refused with its cause.
        Refusal{"a decimal comma before an exponent",
                [](const CaseDir& d) { d.write("result", "title\nC 1 3,42045709e-01 1 1 1 1 1\n"); }, 2,
                "\"3,42045709e-01\" is no number: the decimal mark is a point"},
        Refusal{"a comma in the cell number",
                [](const CaseDir& d) { d.write("result", "title\nC 1,5 1 1 1 1 1 1\n"); }, 2,
                "\"1,5\" is no number: values are separated by blanks"},
        Refusal{"semicolons",
                [](const CaseDir& d) { d.write("result", "title\nC;1;1;1;1;1;1;1\n"); }, 2,
                "\";1;1;1;1;1;1;1\" is no number: values are separated by blanks"},
        Refusal{"a NUL byte",
                [](const CaseDir& d) { d.write("result", std::string("title\nC 1 1 1 1 1 1 1\0\n", 23)); }, 2,
                "\"1?\" is no number: it holds a NUL byte"},
        Refusal{"a lower-case record letter",
                [](const CaseDir& d) {
                  std::string t = "title\n";
                  for (int c = 1; c <= 8; ++c) t += (c == 3 ? "c " : "C ") + std::to_string(c) + " 1 1 1 1 1 1\n";
                  for (int n = 1; n <= 36; ++n) t += "F " + std::to_string(n) + " 0.5\n";
                  d.write("result", t);
                },
                2, "Warning: line 4 of the result file starts with \"c 3 1 1 1 1 1 1\": the letter c starts no record (the "
                   "records are the capital letters C, F and U); the line is passed over"},
        Refusal{"surface number outside the grid",
                [](const CaseDir& d) { d.write("result", "title\nF 0 1.0\n"); }, 252,
                "Error reading result file: the grid has no surface 0"}));

TEST(PrintResult, AFileThatCannotBeCreatedEndsWithStatusMinus3) {
  InProjectDir d;
  SmallGrid{}.build();
  // A directory under the output name makes opening it for writing fail whatever rights the user
  // has, which removing write permission would not do for root.
  d.dir().mkdir("result.end");
  EXPECT_EXIT(print_result(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(d.dir().boogieHas("Error: can not open file 'result.end' for writing"));
}

}  // namespace

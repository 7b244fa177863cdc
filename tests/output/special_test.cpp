// The special result files of the dispatcher, each on a small grid whose
// expected content can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "output/output.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

// Checks single output writers by running them on hand-computable grids and comparing the files
// they leave behind. Each test enters a project directory, builds a SmallGrid, which fills the
// global model arrays, overwrites the fields its writer needs, calls that writer and reads the
// result back as text. The order matters: loops over NoCells and face lookups such as Cflatee
// refer to the grid built last, so fields are set after build(). Bed fluxes are also tested as a
// pair, since compareBedFluxes() reads what writeBedFluxes() stored. The failure table at the end
// covers calls that end the process, and checks exit status and log text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}
// Reading stops at the first word that is not a number, so callers check the size of the result
// before they index it.
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

TEST(MeasurementPoints, OneLineOfElevenValuesPerCell) {
  InProjectDir d;
  SmallGrid g;
  g.build();
  for (int c = 1; c <= NoCells; ++c) {
    Cxvel[c] = 0.1 * c;
    Cyvel[c] = -0.2;
    Czvel[c] = 0.003;
    Cpres[c] = 100 + c;
    Ckinen[c] = 0.25;
    Cepsilon[c] = 0.5;
    Cgamma[c] = 2;
    Cconc[0][c] = 1.5e-9;
  }
  writeMeasurementPoints();
  auto l = lines(d.dir().read("TreskPkt.dat"));
  ASSERT_EQ(static_cast<int>(l.size()), NoCells);
  // Cells are numbered up each column, then along j, then along i. With two layers, columns (2,2)
  // and (2,3) hold cells 1 to 4, so cell 6 is the upper cell of column (3,2): centre 1.5, 0.5,
  // 0.75, x velocity 0.1 * 6 = 0.6 and pressure 100 + 6 = 106.
  const int c = 6;
  EXPECT_EQ(l[c - 1], "1.500000 0.500000 0.750000 0.600000 -0.200000 0.003000 106.000000 0.250000 0.500000 "
                      "2.000000 1.500000e-09");
  // From here on the writer numbers its files, so two calls must leave two files, not one written
  // twice.
  PrintResAlways = 3;
  writeMeasurementPoints();
  writeMeasurementPoints();
  EXPECT_TRUE(d.dir().exists("tresk_00000.dat"));
  EXPECT_TRUE(d.dir().exists("tresk_00001.dat"));
}

TEST(BedData, BottomCellsWithTheLevelOfTheirBottomFace) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 2;
  g.ny = 1;
  g.nz = 3;
  // Interior columns start at index 2, so i == 2 is the west column. The two different levels show
  // that each line carries the bed of its own column.
  g.bed = [](int i, int) { return i == 2 ? -1.0 : -2.0; };
  g.build();
  writeBedData();
  auto l = lines(d.dir().read("beddata.sim"));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "0.500000 0.500000 -1.000000");
  EXPECT_EQ(l[1], "1.500000 0.500000 -2.000000");
}

// Each line is the midpoint of a side with no neighbouring cell. In the row of two cells the
// shared side, with midpoint 1.0 0.5, must be missing, which leaves three points per cell. The
// second call replaces the first file instead of adding to it.
TEST(Outline, FreeSidesOfBottomCellsSouthEastNorthWest) {
  InProjectDir d;
  SmallGrid one;
  one.nx = 1;
  one.ny = 1;
  one.build();
  writeOutline();
  EXPECT_EQ(d.dir().read("brolek"), "0.500000 0.000000\n1.000000 0.500000\n0.500000 1.000000\n0.000000 0.500000\n");
  SmallGrid row;
  row.nx = 2;
  row.ny = 1;
  row.build();
  writeOutline();
  // West cell: south, north, west; east cell: south, east, north.
  EXPECT_EQ(d.dir().read("brolek"),
            "0.500000 0.000000\n0.500000 1.000000\n0.000000 0.500000\n"
            "1.500000 0.000000\n2.000000 0.500000\n1.500000 1.000000\n");
}

TEST(Habitat, AreasByDepthAndSpeedClass) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 4;
  g.ny = 1;
  g.nz = 2;
  // Depths 1, 2, 3, 4 m; speeds 0.05, 0.5, 1, 1 m/s (5 % of the largest
  // falls into class 0, the largest into class 19).
  g.water = [](int i, int) { return static_cast<double>(i - 1); };
  g.build();
  const double speed[] = {0.05, 0.5, 1.0, 1.0};
  for (int i = 2; i <= 5; ++i)
    for (int k = 1; k <= 2; ++k) {
      // The factors 0.6 and 0.8 give a velocity vector of length speed, because 0.36 + 0.64 = 1. A
      // writer that used one component alone would sort the areas into other classes.
      Cxvel[g.cell(i, 2, k)] = 0.6 * speed[i - 2];
      Cyvel[g.cell(i, 2, k)] = 0.8 * speed[i - 2];
    }
  ASSERT_TRUE(writeHabitat());
  auto l = lines(d.dir().read("habitat"));
  ASSERT_EQ(l.size(), 21u);
  EXPECT_EQ(l[0], "Depth (m), area (m2), velocity (m/s), area(m2)");
  std::vector<double> areaD(20), areaV(20);
  for (int n = 0; n < 20; ++n) {
    auto v = numbers(l[n + 1]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0], (n + 1) * 4.0 / 20, 1e-6);
    EXPECT_NEAR(v[2], (n + 1) * 1.0 / 20, 1e-6);
    areaD[n] = v[1];
    areaV[n] = v[3];
  }
  // Depth classes: 20*D/4 - 0.01 -> 4.99, 9.99, 14.99, 19.99.
  EXPECT_EQ(areaD[4], 1.0);
  // Each column has a plan area of 1 m2. The 0.01 taken off keeps a value on a class limit in the
  // lower class; without it the largest depth would give 20 * 4 / 4 = 20, one past the last class.
  EXPECT_EQ(areaD[9], 1.0);
  EXPECT_EQ(areaD[14], 1.0);
  EXPECT_EQ(areaD[19], 1.0);
  EXPECT_EQ(areaV[0], 1.0);
  EXPECT_EQ(areaV[9], 1.0);
  // Two columns share the largest speed, so their areas add up here.
  EXPECT_EQ(areaV[19], 2.0);
}

TEST(Habitat, ADryModelGivesTwentyEmptyClasses) {
  InProjectDir d;
  SmallGrid{}.build();
  // Cleared after build(), so the arrays exist but there is no cell to take a largest depth or
  // speed from. The class limits are then 0 as well as the areas.
  NoCells = 0;
  WCEnd = 0;
  ASSERT_TRUE(writeHabitat());
  auto l = lines(d.dir().read("habitat"));
  ASSERT_EQ(l.size(), 21u);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(l[n], "0.000000 0.000000 0.000000 0.000000");
}

TEST(SpecialSummary, SlopingAreaFraction) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 2;
  g.ny = 1;
  g.build();
  // The west column's bed dips 0.5 rad towards +x and the flow follows it:
  // 0.5 * cos 0 > 0.2967. The east column's flow runs across its slope.
  const int fw = Cflateb[g.cell(2, 2, 1)], fe = Cflateb[g.cell(3, 2, 1)];
  Fvx[fw] = std::sin(0.5);
  Fvz[fw] = std::cos(0.5);
  Fvx[fe] = std::sin(0.5);
  Fvz[fe] = std::cos(0.5);
  // Weights the west bed face 3 to 1 against the east one, so the fraction is 3 / (3 + 1) = 0.75.
  // Counting columns instead of areas would give 0.5.
  Farea[fw] = 3.0;
  // The flow is set in the k = 2 cells, while the slopes belong to the bed faces of the k = 1
  // cells, which get no velocity here.
  Cxvel[g.cell(2, 2, 2)] = 1.0;
  Cyvel[g.cell(3, 2, 2)] = 1.0;
  ASSERT_TRUE(writeSlopingFraction());
  EXPECT_EQ(d.dir().read("boogie.spe"), "Fraction of sloping area: 0.750000\n");
  // With no cells left the total area is 0 too, and the fraction must come out as 0, not as the
  // result of 0 / 0.
  NoCells = 0;
  WCEnd = 0;
  ASSERT_TRUE(writeSlopingFraction());
  EXPECT_EQ(d.dir().read("boogie.spe"), "Fraction of sloping area: 0.000000\n");
}

TEST(SpecialSummary, DischargeThroughTheMiddleLine) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 6;
  g.ny = 3;
  g.nz = 2;
  g.build();
  // Block 1 is i 2..7, j 2..4: the line runs through column i = 7/2 - 1 = 2
  // (kept at i1), over all three rows.
  for (int c = 1; c <= NoCells; ++c) {
    Cxvel[c] = 0.5;
    // The added 1.0 makes the flux differ from velocity times area, so the two printed sums can't
    // be mixed up: 6 * (250 + 1) = 1506 against 6 * 250 = 1500.
    Fflux[Cflatee[c]] = 1000 * 0.5 * Farea[Cflatee[c]] + 1.0;
  }
  ASSERT_TRUE(writeDischargeLine());
  // Six cells, each east face 1 x 0.5 m2.
  EXPECT_EQ(d.dir().read("boogie.spe"), "Discharge (l/s): flux: 1506.000000, velocity*area: 1500.000000\n");
  // Only the first column of the line is made dry, yet both sums must be 0, although the other two
  // rows still hold water.
  zval[2][2][0] = 0;  // dry start column
  ASSERT_TRUE(writeDischargeLine());
  EXPECT_EQ(d.dir().read("boogie.spe"), "Discharge (l/s): flux: 0.000000, velocity*area: 0.000000\n");
}

TEST(GridLineLevels, AlwaysNumberedInTheKoosurfLineForm) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 1;
  g.ny = 1;
  g.bed = [](int, int) { return 2.0; };
  g.water = [](int, int) { return 3.5; };
  g.build();
  ASSERT_TRUE(writeKoosurfLevels());
  // The second call must take the next number even though this test sets no option for numbered
  // files.
  ASSERT_TRUE(writeKoosurfLevels());
  EXPECT_EQ(d.dir().read("koosurf.0000"),
            "1 1 0.000000 0.000000 2.000000 3.500000\n1 2 0.000000 1.000000 2.000000 3.500000\n"
            "2 1 1.000000 0.000000 2.000000 3.500000\n2 2 1.000000 1.000000 2.000000 3.500000\n");
  EXPECT_TRUE(d.dir().exists("koosurf.0001"));
}

TEST(SlideProfiles, NewFileAndAppendedBlocks) {
  InProjectDir d;
  SmallGrid g;
  g.nx = 2;
  g.ny = 3;
  g.build();
  block[1].subBed = 1;
  // The title text starts at index 1 of Title, not at 0.
  std::strcpy(Title + 1, "Slide");
  stimet = 60;
  FlagFirstP = 0;
  // Without the slide and groundwater arrays their columns are 0.
  ASSERT_TRUE(writeSlideProfiles(false));
  EXPECT_EQ(d.dir().read("boogie.spe"),
            "Slide time: 60.000000 seconds\nX, Zsurf, Zthixo, Zgroundwater\n\n"
            "0.500000 1.000000 0.000000 0.000000\n1.500000 1.000000 0.000000 0.000000\n");
  // With FlagFirstP at 0 the first appending call starts the file afresh with the title, dropping
  // the file written above, and sets the flag to 1. The next call then adds only its time block.
  ASSERT_TRUE(writeSlideProfiles(true));
  stimet = 120;
  ASSERT_TRUE(writeSlideProfiles(true));
  EXPECT_EQ(d.dir().read("boogie.spe"),
            "Slide\nX, Zsurf, Zthixo, Zgroundwater\n\n"
            "\nTime: 60.000000 seconds\n0.500000 1.000000 0.000000 0.000000\n1.500000 1.000000 0.000000 0.000000\n"
            "\nTime: 120.000000 seconds\n0.500000 1.000000 0.000000 0.000000\n1.500000 1.000000 0.000000 0.000000\n");
  EXPECT_EQ(FlagFirstP, 1);
  PrintRes = 1;
  ASSERT_TRUE(writeSlideProfiles(false));
  EXPECT_TRUE(d.dir().exists("boogie.spe0000"));
  // The flag is global and would make a later appending call skip the heading, so it goes back to
  // 0.
  FlagFirstP = 0;
}

// North flux density 1000 * v through every column's lowest cell.
void setNorthFlux(double v) {
  for (int c = 1; c <= NoCells; ++c) Fflux[Cflaten[c]] = 1000 * v * Farea[Cflaten[c]];
  // The east flux density stays at 250 whatever v is, so two flows set by this helper differ only
  // in their north part. Scaling by the face area makes the densities independent of the grid's
  // resolution.
  for (int c = 1; c <= NoCells; ++c) Fflux[Cflatee[c]] = 1000 * 0.25 * Farea[Cflatee[c]];
}

TEST(BedFluxes, LayoutAndTheComparisonWithACoarserGrid) {
  InProjectDir d;
  SmallGrid coarse;
  coarse.nx = 2;
  coarse.ny = 2;
  coarse.gridLinesX = 9;
  coarse.gridLinesY = 9;
  coarse.build();
  setNorthFlux(1.0);
  stimet = 5;
  zval[3][3][0] = 0;  // a dry column writes the empty line
  writeBedFluxes();
  auto l = lines(d.dir().read("bedfluxes"));
  ASSERT_EQ(l.size(), 5u);
  // The header counts grid lines, one more than the cells in each direction, and not the 9 set
  // above.
  EXPECT_EQ(l[0], "Grid 3 3 3, Time: 5.000000 seconds");
  EXPECT_EQ(l[1], "2 2 250.000000 1000.000000");
  EXPECT_EQ(l[4], "0 0 0.0 0.0");

  // The same flow on a grid of twice the resolution compares to 0; twice
  // the north flux gives |2000 - 1000| / sqrt(250^2 + 1000^2 + 2000^2) for
  // each of the three stored wet columns.
  SmallGrid fine = coarse;
  fine.nx = 4;
  fine.ny = 4;
  fine.build();
  // Needed again because build() made a new grid with more cells; bedfluxes still holds the coarse
  // one.
  setNorthFlux(1.0);
  compareBedFluxes();
  EXPECT_EQ(d.dir().read("fluxres"), "Ratio: 0.000000\n\n");
  setNorthFlux(2.0);
  compareBedFluxes();
  char expected[64];
  // The root is 2250, so the ratio is 1000 / 2250 = 0.444444. It equals that of a single column
  // because the three wet columns agree and the result is their mean.
  std::snprintf(expected, sizeof expected, "Ratio: %lf\n\n", 1000 / std::sqrt(250.0 * 250 + 1000 * 1000 + 2000 * 2000 + 1e-10));
  EXPECT_EQ(d.dir().read("fluxres"), expected);
}

// Stored lines that name no grid line ("0 0 0.0 0.0") are skipped and not
// counted: one stored column of four gives the ratio of that column alone,
// |1000 - 500| / sqrt(250^2 + 500^2 + 1000^2); none at all, or only columns
// this grid has dry, compare no value, which the file and the log say (never
// a ratio of 0, the mark of the same flow).
TEST(BedFluxes, AComparisonOfNoValueSaysSo) {
  const std::string head = "Grid 3 3 3, Time: 1.0 seconds\n";
  const std::string empty = "0 0 0.0 0.0\n";
  char one[64];
  // Here the root is about 1145.64, which gives 0.436436. Dividing by all four stored lines would
  // give a quarter of that.
  std::snprintf(one, sizeof one, "Ratio: %lf\n\n", 500 / std::sqrt(250.0 * 250 + 500 * 500 + 1000 * 1000 + 1e-10));
  struct Case {
    const char* what;
    std::string stored;
    bool dry;  // the current grid's columns are dry
    std::string fluxres;
  };
  const std::string none = "Ratio: none, no value was compared\n\n";
  const Case cases[] = {
      {"one stored column", head + "2 2 250.0 500.0\n" + empty + empty + empty, false, one},
      {"no stored column", head + empty + empty + empty + empty, false, none},
      {"stored columns over dry ones", head + "2 2 250.0 500.0\n2 3 250.0 500.0\n3 2 250.0 500.0\n3 3 250.0 500.0\n",
       true, none},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    InProjectDir d;
    SmallGrid{}.build();
    setNorthFlux(1.0);
    if (k.dry)
      for (int i = 0; i <= xnumber + 1; ++i)
        for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][0] = 0;
    d.dir().write("bedfluxes", k.stored);
    compareBedFluxes();
    EXPECT_EQ(d.dir().read("fluxres"), k.fluxres);
    const bool named = d.dir().boogie().find("Warning: fluxres holds no ratio: no value was compared") != std::string::npos;
    // The warning must appear exactly when no value was compared, so a normal ratio is also
    // checked to log nothing of the kind.
    EXPECT_EQ(named, k.fluxres == none) << d.dir().boogie();
    // An empty comparison is only a warning and must not mark the run as failed.
    EXPECT_EQ(RunErrorReported, 0);
  }
}

struct FluxFailure {
  const char* what;
  // Plain function pointers are enough, since the lambdas in the table capture nothing and get the
  // directory as an argument.
  void (*prepare)(const CaseDir&);
  void (*call)();
  int status;
  const char* message;
};
// GoogleTest finds this by argument lookup and shows the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FluxFailure& f, std::ostream* os) { *os << f.what; }
class BedFluxFailure : public ::testing::TestWithParam<FluxFailure> {};

TEST_P(BedFluxFailure, EndsWithItsStatusAndMessage) {
  const FluxFailure& f = GetParam();
  InProjectDir d;
  SmallGrid{}.build();
  f.prepare(d.dir());
  // The call exits in a child process, so the test itself goes on. What the child logged stays on
  // disk and is read below.
  EXPECT_EXIT(f.call(), ::testing::ExitedWithCode(f.status), "");
  EXPECT_NE(d.dir().boogie().find(f.message), std::string::npos) << d.dir().boogie();
}

// A directory with the file's name makes opening it for writing fail. The fluxres row has no
// bedfluxes either but expects 249, so fluxres must be opened first. In the row with too few
// lines, a 3 by 3 grid needs columns 2 2, 2 3, 3 2 and 3 3; only the first is stored, so 2 3 is
// the one reported.
INSTANTIATE_TEST_SUITE_P(
    Files, BedFluxFailure,
    ::testing::Values(
        FluxFailure{"bedfluxes not writable", [](const CaseDir& d) { d.mkdir("bedfluxes"); }, writeBedFluxes, 249,
                    "Error opening bedfluxes file\n\n"},
        FluxFailure{"fluxres not writable", [](const CaseDir& d) { d.mkdir("fluxres"); }, compareBedFluxes, 249,
                    "Error opening fluxres file\n\n"},
        FluxFailure{"no bedfluxes", [](const CaseDir&) {}, compareBedFluxes, 242, "Error, can not open bedfluxes file\n\n"},
        FluxFailure{"other vertical cell number",
                    [](const CaseDir& d) { d.write("bedfluxes", "Grid 3 3 5, Time: 1.0 seconds\n"); }, compareBedFluxes,
                    242, "Error in bedfluxes file, vertical cell numbers: 5 3\n\n"},
        FluxFailure{"a stored grid of one line",
                    [](const CaseDir& d) { d.write("bedfluxes", "Grid 1 3 3, Time: 1.0 seconds\n2 2 1 1\n"); },
                    compareBedFluxes, 242, "Error in bedfluxes file: its grid 1 3 can not be compared with the grid 3 3"},
        FluxFailure{"a stored grid finer than this one",
                    [](const CaseDir& d) { d.write("bedfluxes", "Grid 5 3 3, Time: 1.0 seconds\n"); }, compareBedFluxes,
                    242, "Error in bedfluxes file: its grid 5 3 can not be compared with the grid 3 3"},
        FluxFailure{"too few lines",
                    [](const CaseDir& d) { d.write("bedfluxes", "Grid 3 3 3, Time: 1.0 seconds\n2 2 1 1\n"); },
                    compareBedFluxes, 242, "Error in bedfluxes file: no line for grid line 2 3"},
        FluxFailure{"measurement file not writable", [](const CaseDir& d) { d.mkdir("TreskPkt.dat"); },
                    writeMeasurementPoints, 253, "Error: can not open file 'TreskPkt.dat' for writing"}));

}  // namespace

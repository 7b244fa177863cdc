// What the control-file reader does after its first pass: the combination
// checks, the level default from terrain points, the B data sets, the
// outblocked columns and the default block grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "io/kread.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "support/case_runner.h"
#include "support/in_dir.h"

namespace {

struct Combination {
  const char* name;
  std::string control;
  int status;
  std::string message;
  bool afterAllocation;  // tested once the block-grid arrays exist
};

void PrintTo(const Combination& c, std::ostream* os) { *os << c.name; }

class CombinationRow : public ::testing::TestWithParam<Combination> {};

TEST_P(CombinationRow, GivesItsMessageAndStatus) {
  const Combination& c = GetParam();
  CaseResult r = runControl("G 1 20 10 11 1\n" + c.control);
  EXPECT_EQ(r.status, c.status) << r.boogie;
  EXPECT_TRUE(r.has(c.message)) << r.boogie;
  // Rows of `afterAllocation` false come before the block grid is allocated.
  EXPECT_EQ(r.has("Mbytes structured arrays\n"), c.afterAllocation) << r.boogie;
  // A warning lets the run go on to the unstructured arrays.
  EXPECT_EQ(r.has("Mbytes unstructured arrays"), c.status == 1) << r.boogie;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CombinationRow,
    ::testing::Values(
        Combination{"TriangleAlgoWithoutUMethod2", "F 493 5\n", 2,
                    "Error in control file: F 493 5 is only used with F 488 > 0\n\n", false},
        Combination{"UMethod2WithoutTriangleAlgo", "F 488 1\n", 1,
                    "Warning!! F 448 has only been tested with F 493 5.\n\n", true},
        Combination{"SedimentWithoutNDataSets", "G 1 20 10 11 2\nF 37 1\n", 2,
                    "For sediment computations (F 37) it is necessary to specify N data sets\nin the control file, "
                    "or use a 'fracres' file with an 'O' in the F 2 data set\n",
                    false},
        Combination{"SurfaceNineWithoutF323", "F 36 9\n", 1,
                    "Using F 36 9 in the control file should only be done in combination with F 323 1\n\n", true},
        Combination{"Acc2DWithSurfaceThirteen", "F 168 1\nF 36 13\n", 2,
                    "The combination of values on the F 168 and F 36 data sets in the control file \nwill not work. "
                    "It is recommended to set the F 168 data set to zero when using \nyour choise of F 36 data "
                    "set.\n\n",
                    false},
        Combination{"TimeSimpleWithThreads", "F 296 1\nF 206 1\n", 2,
                    "Error in control file: F 296 data set only works for F 206 0\n\n", false},
        Combination{"PresSurfDampWithNewSolver", "F 419 1\nF 328 1\n", 2,
                    "Error in control file: F 319 data set only works with F 206 = 0 and F 328 = 0\n\n", false},
        Combination{"PresSurfDampWithHydrostaticDriver", "F 419 2\nF 68 1\n", 1,
                    "Warning: F 419 2 is not taken by the flow driver of F 68 1: its pressure correction has no "
                    "surface damping\n\n",
                    true},
        Combination{"PresSurfDampWithDepthAveragedDriver", "F 419 1\nF 68 3\n", 1,
                    "Warning: F 419 1 is not taken by the flow driver of F 68 3: its pressure correction has no "
                    "surface damping\n\n",
                    true},
        Combination{"RefinementWithDepthAveragedDriver", "F 2 W\nF 130 10 10 4 4\nF 68 3\n", 2,
                    "Error in control file: F 130 does not work with F 68 3 in run letter W: the depth-averaged block "
                    "of that flow driver has no joins between the refined block and the coarse columns around it, "
                    "and its water would not pass the refined window\n\n",
                    false},
        // No driver takes F 68 10: refused for itself, refined or not.
        Combination{"RefinementWithLastSedimentDriver", "F 2 W\nF 130 10 10 4 4\nF 68 10\n", 2,
                    "Error for F 68 in control\nF 68 10 selects no flow driver, and run letter W would compute no "
                    "flow",
                    false},
        Combination{"RefinementWithShallowWater", "F 2 L\nF 130 10 10 4 4\nF 311 1\nF 33 0.1 1\n", 2,
                    "Error in control file: F 130 does not work with F 311 1 in run letter L: the depth-averaged "
                    "block",
                    false},
        Combination{"EndCorrectWithThreads", "F 104 1\nF 206 1\n", 2,
                    "Error in control file: F 104 data set only works with F 206 = 0\n\n", false},
        Combination{"MPIBoundaryWithThreads", "F 316 1\nF 206 1\n", 2,
                    "Error in control file: F 316 only works with F 206 = 0\n\n", false},
        Combination{"PresCorrStabWithoutThreads", "F 373 1\n", 2,
                    "Error in control file: F 373 data set will only work with F 206 > 0 and F 328 = 0\n\n", false},
        Combination{"LogInflowWithCyclic", "F 202 1 0.1\nF 174 1\n", 2,
                    "Error in control file: F 202 and (F 174 1st integer != 0) must not be used together\n\n",
                    false},
        Combination{"SedimentWithoutGridMethod", "F 37 1\nF 64 0\n", 255,
                    "Error in control file: When the F 37 data set is used, the F 64 data set must also be given\n"
                    "Often F 64 11 is used in combination with F 37\n",
                    true},
        // Its twin 30 moves the bed onto the same table at every grid.
        Combination{"SedimentWithFixedLevelTwin", "F 37 1\nF 64 30\n", 2,
                    "Error for F 64 in control\nF 64 30 builds the fixed levels of F 64 0: every grid build moves "
                    "the bed of each grid line down onto the level table (G 3, G 30), or up onto its lowest level, "
                    "and the water level onto its top level, so that the bed changes of the sediment computation "
                    "(F 37 1) would be undone at the next grid while its balance keeps them. Use F 64 31 or 1, "
                    "whose lowest levels follow the bed, or F 64 11\n",
                    true},
        Combination{"FixedLevelsWithoutSediment", "F 64 30\n", 1, "Mbytes unstructured arrays", true},
        Combination{"SedimentWithBedFollowingTable", "F 37 1\nF 64 31\n", 1, "Mbytes unstructured arrays", true},
        Combination{"BedchangeWithSmoothing", "F 255 1\nF 144 1 0.5\n", 1,
                    "Warning: possible problem in control file: combination of the F 255 data with one of the F "
                    "144, F 205 or F 266 data sets\n\n",
                    true},
        Combination{"ArmourWithoutBedchange", "F 37 3\n", 255, "Error: Use F 255 5 data set with F 37 3\n", true},
        Combination{"LogInflowWithShapedInflow", "F 202 1 0.1\nF 524 1 6.0\n", 255,
                    "Error: Both F 524 and F 202 are used in the control file. Only one can be used\n\n", true},
        Combination{"ArtificialViscosity", "F 14 0.5\n", 1, "Warning: using artificial viscosity of 5.000000e-01\n",
                    true},
        Combination{"AcceleratedDeposition", "F 23 0.5 0\n", 1, "Using accellertated deposition routine\n", true},
        Combination{"NoGrainSizes", "G 1 20 10 11 0\n", 252,
                    "Error, N - data sets : Sum of fractions = 0.000000e+00\nNumber of N data sets read: 0\n\n", true},
        Combination{"FractionsShort", "G 1 20 10 11 2\nN 0 1 0.5\nN 0 2 0.4\n", 252,
                    "Error, N - data sets : Sum of fractions = 9.000000e-01\nNumber of N data sets read: 2\n\n",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AfterFirstPass, AFractionFileStandsForTheNDataSets) {
  CaseDir d;
  d.write("control", "G 1 20 10 11 2\nF 37 1\n");
  d.write("fracres", "");
  EXPECT_EQ(d.run(), 1) << d.boogie();
  EXPECT_FALSE(d.boogieHas("For sediment computations (F 37) it is necessary to specify N data sets"));
}

// A dune window beyond the cross-sections cannot be meant: it is refused at
// its line once the file is read, before the letters run (H writes no grid
// file).
TEST(AfterFirstPass, F370BeyondTheGridIsRefusedBeforeTheLetters) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YH\nG 1 23 8 11 1\nF 370 1 2 25 3 1\n");
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_NE(d.boogie().find("Error in control file: index on F 370 data set larger than number of cross-sections on "
                            "W 1 data set\nThe profile ends at cross-section 25 (third value), and G 1 gives 23\n"
                            "At line 3 of the control file: F 370 1 2 25 3 1\n"),
            std::string::npos)
      << d.boogie();
  EXPECT_FALSE(d.exists("unstruc")) << d.boogie();
  EXPECT_FALSE(d.exists("unstruc.run")) << d.boogie();
}

// Letter W computes the water flow alone and refuses F 37: the file tells
// it, so the run ends at reading, before letter Y makes the grid.
TEST(AfterFirstPass, WaterFlowWithF37IsRefusedBeforeTheGridIsMade) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YW\nG 1 23 8 11 1\nF 37 1\n");
  EXPECT_EQ(d.run(), 256 - 5) << d.boogie();
  EXPECT_NE(d.boogie().find("Error in control file. The F 37 data set should not be used\nwhen computing only water "
                            "flow (F 2 W)\n\nAt line 3 of the control file: F 37 1\nAt line 1 of the control file: "
                            "F 2 YW\n"),
            std::string::npos)
      << d.boogie();
  EXPECT_FALSE(d.exists("unstruc")) << d.boogie();
  EXPECT_FALSE(d.exists("unstruc.run")) << d.boogie();
}

// Under a fixed water surface (F 36 0) the water must leave through the
// discharge groups: the top-face fluxes of F 226 1 and the depth tests of
// the outlet (F 234 3 and 4) take it other ways, and a run letter that
// computes the flow is refused at the data set's line before anything is
// made, under every driver and also with F 85 (which would only hide the
// loss). Without a flow letter, and with the other values, nothing is refused.
TEST(AfterFirstPass, SurfaceFluxesWithAFixedSurfaceAreRefusedBeforeTheWork) {
  struct Row {
    const char* name;
    std::string letters, extra;
    const char* refusal;  // nullptr: not refused
  };
  const char* topFaces = "Error in control file: F 226 1 lets the water through the water surface";
  const char* depthTest = "Error in control file: F 234 3 lets each outlet face take its local flux or its share of the "
                          "discharge by a critical-depth test";
  const char* levelTest = "Error in control file: F 234 4 lets each outlet face take its local flux or its share of the "
                          "discharge by a downstream-level test";
  const Row rows[] = {
      {"top faces", "YW", "F 226 1\n", topFaces},
      {"top faces, hydrostatic driver", "YW", "F 226 1\nF 68 1\n", topFaces},
      {"top faces, depth-averaged driver", "YW", "F 226 1\nF 68 3\n", topFaces},
      {"top faces, modular driver", "YW", "F 226 1\nF 328 1\n", topFaces},
      {"top faces, continuity test off", "YW", "F 226 1\nF 85 1\n", topFaces},
      {"top faces, sediment loop", "YS", "F 226 1\n", topFaces},
      {"critical-depth outlet", "YW", "F 234 3\n", depthTest},
      {"critical-depth outlet, fast driver", "YW", "F 234 3\nF 170 1\n", depthTest},
      {"downstream-level outlet, grid sequencing", "YW", "F 234 4\nF 152 2\n", levelTest},
      {"top faces, grid only", "Y", "F 226 1\n", nullptr},
      {"no top faces", "YW", "F 226 0\n", nullptr},
      {"outlet pressure", "YW", "F 234 2\n", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir d;
    d.write("koosurf", straightChannelKoosurf());
    const std::string control =
        "F 2 " + r.letters + "\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nK 1 2\n" + r.extra;
    d.write("control", control);
    const int status = d.run({"OMP_NUM_THREADS=1"});
    const std::string log = d.boogie();
    if (r.refusal) {
      EXPECT_EQ(status, 2) << log;
      EXPECT_NE(log.find(r.refusal), std::string::npos) << log;
      EXPECT_NE(log.find("with F 36 0 the surface is fixed"), std::string::npos) << log;
      // At the line of the data set, before the grid is made.
      const std::string dataSet = r.extra.substr(0, r.extra.find('\n'));
      EXPECT_NE(log.find("At line 8 of the control file: " + dataSet + "\n"), std::string::npos) << log;
      EXPECT_EQ(log.find("Mbytes unstructured arrays"), std::string::npos) << log;
    } else {
      EXPECT_EQ(status, 1) << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      EXPECT_EQ(log.find("Iter: ") != std::string::npos, r.letters != "Y") << log;
    }
  }
}

// In-process: the values the reader leaves.
void readControl(const InProjectDir& dir, const std::string& control) {
  dir.dir().write("control", control);
  kread();
}

TEST(LevelDefault, TerrainPointsSetTheLevelWhenNoW1IsGiven) {
  struct Row {
    const char* control;
    const char* geodata;
    double level;      // expected water level
    double zdistrib2;  // expected zdistrib[2] (NaN: unchanged)
  };
  const Row rows[] = {
      {"G 1 10 8 11 1\n", "E 0 0 2.0\nE 1 1 7.0\nE 2 2 4.5\n", 8.0, 2.5},
      {"G 1 10 8 11 1\nW 1 50 1 3.0\n", "E 0 0 2.0\nE 1 1 7.0\n", 3.0, -1},
      // No terrain point in the file: the defaults stay.
      {"G 1 10 8 11 1\n", "X 0 0 2.0\n", 1.0, -1},
  };
  for (const Row& r : rows) {
    InProjectDir dir;
    dir.dir().write("geodata", r.geodata);
    double zd2 = 0;
    {
      readControl(dir, r.control);
      EXPECT_DOUBLE_EQ(level, r.level) << r.control << r.geodata;
      zd2 = zdistrib[2];
    }
    if (r.zdistrib2 >= 0) {
      EXPECT_DOUBLE_EQ(zd2, r.zdistrib2);
      EXPECT_DOUBLE_EQ(zdistrib[1], 2.0);
      EXPECT_DOUBLE_EQ(zdistrib[11], 7.0);
    }
    // The default block grid reaches from the bed at 0 to the level.
    EXPECT_DOUBLE_EQ(zval[3][4][1], 0.0);
    EXPECT_DOUBLE_EQ(zval[3][4][znumber], r.level);
    EXPECT_DOUBLE_EQ(zval[3][4][znumber + 1], r.level);
    EXPECT_DOUBLE_EQ(zval[3][4][2], r.level / (znumber - 1));
    EXPECT_DOUBLE_EQ(xval[11][9], 11.0);
    EXPECT_DOUBLE_EQ(yval[11][9], 9.0);
    EXPECT_DOUBLE_EQ(Surfaces[3][3][4], -10.0);
  }
}

TEST(BDataSets, AreStoredWithTheirWindows) {
  InProjectDir dir;
  // The B inside the run letters and the title starts nothing; the B data
  // sets between data sets are stored in file order.
  readControl(dir,
              "T Bridge Bend at B 3 4 5 6 7\nG 1 20 10 11 1\nF 2 TTTTTTTTTTB 9 9 9 9 9\n"
              "B 0 7 7 7 7\nB 19 3 5 2 10\nB\n");
  ASSERT_EQ(NoBdatasets, 1);
  const int expected[2][5] = {{0, 2, 20, 2, 10}, {19, 3, 5, 2, 10}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Bdatasets[r][k], expected[r][k]) << r << " " << k;
  // The defaults empty the record table again.
  setControlDefaults();
  EXPECT_EQ(NoBdatasets, -1);
  EXPECT_EQ(Bdatasets[1][0], 0);
}

TEST(BDataSets, RefusedOnes) {
  std::string twentyOne = "G 1 20 10 11 1\n";
  for (int i = 0; i < 21; ++i) twentyOne += "B 1 2 3 4 5\n";
  const std::pair<std::string, bool> rows[] = {
      {"G 1 20 10 11 1\nB 19 2 20 2 10\n", true},
      {"G 1 20 10 11 1\nB 20 2 20 2 10\n", false},
      {"G 1 20 10 11 1\nB -1 2 20 2 10\n", false},
      {"G 1 20 10 11 1\nB 1 21 21 2 10\n", false},  // i1 beyond the grid
      {"G 1 20 10 11 1\nB 1 5 4 2 10\n", false},    // i1 above i2
      {"G 1 20 10 11 1\nB 1 2 20 3 2\n", false},    // j1 above j2
      {"G 1 20 10 11 1\nB 1 2 20 2 1\n", false},    // j2 below 2
      {"G 1 20 10 11 1\nB 1 2 20\n", false},        // short
      {twentyOne, false},                           // the table holds 20
  };
  for (const auto& [control, accepted] : rows) {
    CaseResult r = runControl(control);
    EXPECT_EQ(r.status, accepted ? 1 : 2) << control << r.boogie;
    EXPECT_EQ(r.has("Input error for B in control"), !accepted) << control << r.boogie;
  }
}

TEST(OutBlocks, G13WindowsAreMarked) {
  InProjectDir dir;
  readControl(dir, "G 1 20 10 11 1\nG 13 0 3 5 2 4 2 12\n");
  int marked = 0;
  for (int i = 0; i <= 21; ++i)
    for (int j = 0; j <= 11; ++j) marked += bedOutBlock[i][j];
  EXPECT_EQ(marked, 3 * 3);
  EXPECT_EQ(bedOutBlock[3][2], 1);
  EXPECT_EQ(bedOutBlock[5][4], 1);
  EXPECT_EQ(bedOutBlock[6][4], 0);
}

TEST(AfterFirstPass, HCBRaisesTheComponentsToTheSizes) {
  InProjectDir dir;
  readControl(dir, "G 1 20 10 11 3\nN 0 1 0.2\nN 0 2 0.3\nN 0 3 0.5\nF 400 1\n");
  EXPECT_EQ(NoComponents, 4);
}

// The component scheme of F 63 reaches the sediment equation only from an
// F 63 that stands after F 37: the whole reader keeps what the data set set.
TEST(AfterFirstPass, ComponentSchemeReachesSedimentOnlyAfterF37) {
  struct Row {
    const char* control;
    int sou7, sou8;
  };
  const Row rows[] = {
      {"G 1 20 10 11 1\nF 64 11\nF 63 1\nF 37 1\n", 0, 1},
      {"G 1 20 10 11 1\nF 64 11\nF 37 1\nF 63 1\n", 1, 1},
      {"G 1 20 10 11 1\nF 64 11\nF 37 2\nF 63 5\n", 5, 0},
  };
  for (const Row& r : rows) {
    InProjectDir dir;
    readControl(dir, r.control);
    EXPECT_EQ(sou[7], r.sou7) << r.control;
    EXPECT_EQ(sou[8], r.sou8) << r.control;
    EXPECT_EQ(sou[9], r.sou8) << r.control;
  }
}

}  // namespace

namespace {

// A whole reading of a small straight channel on the real engine: the
// turbulence model, the threads, the block-grid allocation and the title.
TEST(StraightChannel, ReadsToTheEndAndLogsItsSettings) {
  CaseDir d;
  d.write("control",
          "T straight channel\nF 2 T\nF 206 4\nF 314 1 1\nF 237 1 10.0\nF 237 2 10.0\nG 1 23 8 11 1\n"
          "W 1 50.0 10.0 1.0\nK 1 200 50000\nK 2 0 0\n");
  ASSERT_EQ(d.run(), 1) << d.boogie();
  const auto lines = d.boogieLines();
  auto at = [&](const std::string& prefix) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  };
  EXPECT_GE(at("TurbulenceModel = 0 (F 24)"), 0);
  // F 206 asks for 4 threads, at most what the machine offers.
  int maxThreads = 0, asked = 0;
  ASSERT_EQ(std::sscanf(lines[at("Max. number of threads:")].c_str(), "Max. number of threads: %d, value F 206: %d",
                        &maxThreads, &asked),
            2);
  EXPECT_TRUE(d.boogieHas("Number of threads: " + std::to_string(std::min(4, maxThreads)) + " (F 206)"));
  // Block grid of 25 x 10 grid lines and 13 levels: x, y, armap, roughness
  // (double), pointbed, bedOutBlock, pointcell_old (int), zval and the five
  // Surfaces, each with its row tables.
  const double bytes = 4 * (25 * 10 * 8 + 25 * 8) + 3 * (25 * 10 * 4 + 25 * 8) +
                       (25 * 10 * 13 * 8 + 25 * 10 * 8 + 25 * 8) + (5 * 25 * 10 * 8 + 5 * 25 * 8 + 5 * 8);
  char expected[80];
  std::snprintf(expected, sizeof expected, "Have allocated %12.2lf Mbytes structured arrays", bytes * 1e-6);
  const int alloc = at(expected);
  ASSERT_GE(alloc, 0) << d.boogie();
  // The title follows the allocation, then the side files and the unstructured arrays.
  EXPECT_EQ(lines[alloc + 1], " straight channel ");
  EXPECT_GT(at("Have not used inflow file"), alloc);
  EXPECT_GT(at("Have allocated "), -1);
  EXPECT_TRUE(d.boogie().find("Mbytes unstructured arrays\n\n") != std::string::npos);
}

}  // namespace

namespace {

// How many place lines ("At line <n> of the control file: ...") the log holds.
int placeLines(const std::string& log) {
  int n = 0;
  for (std::size_t p = 0; (p = log.find("At line ", p)) != std::string::npos; ++p) ++n;
  return n;
}

// A refusal of a combination names, after its message (and the rule line the
// engine adds), the line of every data set it names, in the order named:
// the later line of a data set given twice, the k-th line of a list's k-th
// record, one place line for two data sets on one line, and a data set the
// file does not give as one whose default holds.
struct NamedLines {
  const char* name;
  std::string control;
  int status;
  std::string refusal;  // the message and the lines after it, as the log holds them
  int places;           // place lines in the whole log
};

void PrintTo(const NamedLines& c, std::ostream* os) { *os << c.name; }

class CombinationLines : public ::testing::TestWithParam<NamedLines> {};

TEST_P(CombinationLines, NameEveryDataSetByItsLine) {
  const NamedLines& c = GetParam();
  CaseResult r = runControl(c.control);
  EXPECT_EQ(r.status, c.status) << r.boogie;
  EXPECT_TRUE(r.has(c.refusal)) << r.boogie;
  EXPECT_EQ(placeLines(r.boogie), c.places) << r.boogie;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CombinationLines,
    ::testing::Values(
        NamedLines{"DataSetGivenTwiceNamesItsLaterLine", "G 1 20 10 11 1\nF 206 2\nF 296 1\nF 206 1\n", 2,
                   "Error in control file: F 296 data set only works for F 206 0\n\n"
                   "At line 3 of the control file: F 296 1\nAt line 4 of the control file: F 206 1\n",
                   2},
        NamedLines{"DefaultsTakingPartAreNamed", "G 1 20 10 11 1\nF 373 1\n", 2,
                   "Error in control file: F 373 data set will only work with F 206 > 0 and F 328 = 0\n\n"
                   "At line 2 of the control file: F 373 1\n"
                   "F 206 is not given in the control file: its default holds\n"
                   "F 328 is not given in the control file: its default holds\n",
                   1},
        NamedLines{"LinesFollowTheRuleLine", "G 1 20 10 11 1\nF 328 1\nF 419 1\n", 2,
                   "Error in control file: F 319 data set only works with F 206 = 0 and F 328 = 0\n\n"
                   "The line above means the F 419 1 given here, with F 206 0 and F 328 1\n"
                   "At line 3 of the control file: F 419 1\n"
                   "F 206 is not given in the control file: its default holds\n"
                   "At line 2 of the control file: F 328 1\n",
                   2},
        NamedLines{"TwoDataSetsOnOneLineGetOnePlaceLine", "G 1 20 10 11 1\nF 104 1 F 206 1\n", 2,
                   "Error in control file: F 104 data set only works with F 206 = 0\n\n"
                   "At line 2 of the control file: F 104 1 F 206 1\n",
                   1},
        NamedLines{"RunLettersAreNamedByTheirLine", "F 2 W\nG 1 20 10 11 1\nF 68 3\nF 130 10 10 4 4\nF 68 3\n", 2,
                   "its water would not pass the refined window\n\n"
                   "At line 4 of the control file: F 130 10 10 4 4\nAt line 5 of the control file: F 68 3\n"
                   "At line 1 of the control file: F 2 W\n",
                   3},
        NamedLines{"DriverOfTheSedimentLoopUnderW", "F 2 W\nG 1 20 10 11 1\nF 68 2\n", 2,
                   "(hydrostatic) and 3 (depth-averaged)\n"
                   "At line 3 of the control file: F 68 2\nAt line 1 of the control file: F 2 W\n",
                   2},
        NamedLines{"ChecksAfterTheAllocation", "G 1 20 10 11 1\nF 524 1 6.0\nF 202 1 0.1\n", 255,
                   "Error: Both F 524 and F 202 are used in the control file. Only one can be used\n\n"
                   "At line 2 of the control file: F 524 1 6.0\nAt line 3 of the control file: F 202 1 0.1\n",
                   2},
        NamedLines{"EveryLineOfADistribution", "G 1 20 10 11 2\nN 0 1 0.5\nN 0 2 0.4\n", 252,
                   "The fractions of distribution 0 over the 2 grain sizes of G 1 sum to 0.9; they must sum to 1\n"
                   "At line 1 of the control file: G 1 20 10 11 2\nAt line 2 of the control file: N 0 1 0.5\n"
                   "At line 3 of the control file: N 0 2 0.4\n",
                   3},
        NamedLines{"TheRecordOfAListByItsLine", "W 6 3 3\nW 6 50 4\nG 1 20 8 11 1\n", 2,
                   "(i up to 20, j up to 8)\n"
                   "At line 2 of the control file: W 6 50 4\nAt line 3 of the control file: G 1 20 8 11 1\n",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

// F 33's second value is the number of inner iterations each outer
// iteration (time step) makes, and every flow driver computes the flow in
// them alone: 0 computes no flow under any driver of letter W, no components
// with letter C, no groundwater with G under F 262 1. Such a run is refused
// at reading, naming F 33, the driver's data set and F 2 by their lines. The
// sediment loop of letter S moves the sediment on the flow its steps start
// from (a restart of letter R or B, the start velocities of G 18): named
// with a warning under every driver but F 68 2, which computes no flow
// anyway; without such a flow (the letters before S read none) it would move
// the sediment on water at rest, and the run is refused; so is grid sequencing under letter W with F 489,
// which solves its first pass with the inner iterations of F 489.
TEST(InnerIterations, NoneAreRefusedAtReadingWhereNothingWouldBeComputed) {
  struct Row {
    const char* letters;
    std::string extra;
    const char* driver;  // the driver the refusal or the warning names; nullptr: neither
    std::string places;  // place lines after the F 33 line (the driver's, F 489's, F 2's)
    bool refused;
  };
  const std::string sediment = "F 37 1\nF 64 11\n";
  const Row rows[] = {
      {"W", "", "the main flow driver of run letter W", "At line 1 of the control file: F 2 W\n", true},
      {"W", "F 328 1\n", "the modular flow driver (F 328 1) of run letter W",
       "At line 4 of the control file: F 328 1\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 170 1\n", "the fast flow driver (F 170 1) of run letter W",
       "At line 4 of the control file: F 170 1\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 68 1\n", "the hydrostatic driver (F 68 1), which makes 20 inner iterations for each of F 33, of run",
       "At line 4 of the control file: F 68 1\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 68 3\n", "the depth-averaged driver (F 68 3), which makes 20 inner iterations for each of F 33,",
       "At line 4 of the control file: F 68 3\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 152 1\n", "grid sequencing (F 152 1), which solves every level with the main driver, of run letter W",
       "At line 4 of the control file: F 152 1\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 489 5\n", "the flow of letter W does not read F 489",
       "At line 4 of the control file: F 489 5\nAt line 1 of the control file: F 2 W\n", true},
      {"W", "F 152 1\nF 489 5\n", "no flow after the first pass, which makes the 5 inner iterations of F 489", "",
       false},
      {"RS", sediment, "the main flow driver of run letter S computes the flow in its inner iterations only: it "
       "computes no flow; the sediment moves on the flow the steps start from", "", false},
      {"S", sediment + "F 489 5\n", "no flow after the first time step, which makes the 5 inner iterations of F 489",
       "", false},
      {"RS", sediment + "F 68 1\n", "the hydrostatic driver (F 68 1)", "", false},
      {"BS", sediment + "F 68 3\n", "the depth-averaged driver (F 68 3)", "", false},
      {"S", sediment + "F 68 1\nF 489 5\n",
       "no flow after the first time step, which makes the 5 inner iterations of F 489", "", false},
      {"S", sediment + "F 68 3\nF 489 5\n",
       "no flow after the first time step, which makes the 5 inner iterations of F 489", "", false},
      {"RS", sediment + "F 68 4\n", "the depth-averaged driver and then the main one (F 68 4) of run letter S", "",
       false},
      {"RS", sediment + "F 68 2\n", nullptr, "", false},
      {"RS", sediment + "F 328 1\n", "the modular flow driver (F 328 1) of run letter S", "", false},
      {"S", sediment + "F 328 1\nF 489 5\n",
       "no flow after the first time step, which makes the 5 inner iterations of F 489", "", false},
      {"S", sediment + "F 170 1\nF 489 5\n",
       "no flow after the first time step, which makes the 5 inner iterations of F 489", "", false},
      {"RS", sediment + "F 170 1\n", "the fast flow driver (F 170 1) of run letter S", "", false},
      {"S", sediment + "F 328 1\nG 18 0.2 0 0 0 4.07e-4 1.86e-6\n", "the modular flow driver (F 328 1) of run letter S",
       "", false},
      // Without a flow to start from (no R or B before S, no start velocity
      // of G 18) the sediment would move on water at rest: refused.
      {"S", sediment, "the main flow driver of run letter S computes the flow in its inner iterations only: it "
       "computes no flow, and no letter before S gives one to start from", "At line 1 of the control file: F 2 S\n",
       true},
      {"S", sediment + "F 328 1\n", "the modular flow driver (F 328 1) of run letter S",
       "At line 6 of the control file: F 328 1\nAt line 1 of the control file: F 2 S\n", true},
      {"S", sediment + "F 68 1\n", "the hydrostatic driver (F 68 1)",
       "At line 6 of the control file: F 68 1\nAt line 1 of the control file: F 2 S\n", true},
      {"SR", sediment + "F 170 1\n", "the fast flow driver (F 170 1) of run letter S",
       "At line 6 of the control file: F 170 1\nAt line 1 of the control file: F 2 SR\n", true},
      {"C", "", "run letter C solves the water-quality components in as many passes",
       "At line 1 of the control file: F 2 C\n", true},
      {"G", "F 262 1 5e-6\n", "the groundwater levels of run letter G (F 262 1)",
       "At line 4 of the control file: F 262 1 5e-6\nAt line 1 of the control file: F 2 G\n", true},
      {"G", "", nullptr, "", false},
      {"Y", "", nullptr, "", false},
  };
  for (const Row& row : rows) {
    const std::string control = std::string("F 2 ") + row.letters + "\nG 1 20 10 11 1\nF 33 10 0\n" + row.extra;
    SCOPED_TRACE(control);
    CaseResult r = runControl(control);
    if (row.refused) {
      EXPECT_EQ(r.status, 2) << r.boogie;
      EXPECT_TRUE(r.has("Error for F 33 in control: F 33 gives 0 inner iterations (its second value), and ")) << r.boogie;
      EXPECT_TRUE(r.has("Give F 33 at least 1 inner iteration as its second value\nAt line 3 of the control file: "
                        "F 33 10 0\n" + row.places))
          << r.boogie;
      // Before the block grid is made.
      EXPECT_FALSE(r.has("Mbytes structured arrays")) << r.boogie;
    } else {
      EXPECT_FALSE(r.has("Error for F 33")) << r.boogie;
      EXPECT_TRUE(r.has("Mbytes structured arrays")) << r.boogie;
    }
    EXPECT_EQ(r.has("Warning for F 33 in control: F 33 gives 0 inner iterations (its second value)"),
              row.driver && !row.refused)
        << r.boogie;
    if (row.driver) {
      EXPECT_TRUE(r.has(row.driver)) << r.boogie;
    }
  }
  // One inner iteration computes: the same letters pass the reading.
  for (const char* letters : {"W", "C", "S"}) {
    CaseResult r = runControl(std::string("F 2 ") + letters + "\nG 1 20 10 11 1\nF 33 10 1\nF 37 1\nF 64 11\n");
    EXPECT_FALSE(r.has("Error for F 33")) << r.boogie;
    EXPECT_FALSE(r.has("Warning for F 33 in control: F 33 gives 0")) << r.boogie;
  }
}

}  // namespace

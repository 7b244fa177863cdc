// Transient flows on the real engine: the Crank-Nicolson weights of F 61 on
// the channel example approach the field of the implicit scheme step by
// step, without flipping; the water-quality components of a transient run
// travel with the flow under every driver and keep their mass; every driver
// writes the steps P 10 asks for; steps left unsolved are named, and a reach
// whose sections have settled far from its inflow fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

// The channel example with its iteration count replaced and lines added.
std::string channelControl(int iterations, const std::string& extra) {
  std::string control = readTextFile(kExampleRoot + "channel/control");
  control = replacedOnce(control, "K 1 6000\n", "K 1 " + std::to_string(iterations) + "\n");
  return control + extra;
}

void writeChannel(const CaseDir& dir, int iterations, const std::string& extra) {
  dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  dir.write("control", channelControl(iterations, extra));
}

// u of every cell of a result file.
std::map<int, double> cellSpeeds(const std::string& text) {
  std::map<int, double> u;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream w(line);
    std::string tag;
    int n = 0;
    double x = 0.0;
    if (w >> tag >> n >> x && tag == "C") u[n] = x;
  }
  return u;
}

std::string numbered(const std::string& stem, int n, int width) {
  std::string s = std::to_string(n);
  return stem + std::string(width - std::min<int>(width, s.size()), '0') + s;
}

// The mean of u over the cells and the largest change of a cell from the
// step before, per written step after the first.
struct Steps {
  std::vector<double> meanChange, largestChange;
};

Steps stepChanges(const std::vector<std::map<int, double>>& fields) {
  Steps s;
  for (std::size_t k = 1; k < fields.size(); ++k) {
    double mean = 0.0, largest = 0.0;
    for (const auto& [c, u] : fields[k]) {
      const double d = u - fields[k - 1].at(c);
      mean += d;
      largest = std::max(largest, std::fabs(d));
    }
    s.meanChange.push_back(mean / fields[k].size());
    s.largestChange.push_back(largest);
  }
  return s;
}

}  // namespace

// K 1 8 steps of 10 s from the start field, a result file per step: the
// change of the field between two steps shrinks and the change of its mean
// keeps its sign. A face flux from the mean of the new and the old velocity
// made the channel swing by 0.7 m/s every step under 0.5 and 0.1.
TEST(CrankNicolsonCase, TransientChannelApproachesWithoutFlipping) {
  for (const char* weight : {"0", "0.1", "0.25", "0.5"}) {
    SCOPED_TRACE(std::string("F 61 ") + weight);
    CaseDir dir;
    writeChannel(dir, 8, std::string("F 33 10 20\nF 61 ") + weight + "\nP 10 1\n");
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Warning for F 61"), std::string::npos) << dir.boogie();
    std::vector<std::map<int, double>> fields;
    for (int n = 0; dir.exists(numbered("result.", n, 4)); ++n) fields.push_back(cellSpeeds(dir.read(numbered("result.", n, 4))));
    ASSERT_EQ(fields.size(), 8u);
    for (const auto& f : fields) ASSERT_EQ(f.size(), 900u);
    const Steps s = stepChanges(fields);
    for (std::size_t k = 1; k < s.largestChange.size(); ++k) {
      EXPECT_LE(s.largestChange[k], 1.02 * s.largestChange[k - 1]) << "step " << k + 1;
      EXPECT_GE(s.meanChange[k] * s.meanChange[k - 1], 0.0) << "step " << k + 1;
    }
    EXPECT_LT(s.largestChange.back(), 0.02);
  }
}

// After 60 steps of 10 s every accepted weight ends on the field of the
// implicit scheme: the time term brings back the old-level share of exactly
// the coefficients that were weighted, k and epsilon included (without it the
// top cells ended 4e-3 m/s slower under 0.5).
TEST(CrankNicolsonCase, EndsOnTheFieldOfTheImplicitScheme) {
  std::map<std::string, std::map<int, double>> ends;
  for (const char* weight : {"0", "0.25", "0.5"}) {
    CaseDir dir;
    writeChannel(dir, 60, std::string("F 33 10 20\nF 61 ") + weight + "\nP 10 60\n");
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    ASSERT_TRUE(dir.exists("result.0000")) << weight;
    ends[weight] = cellSpeeds(dir.read("result.0000"));
    ASSERT_EQ(ends[weight].size(), 900u);
  }
  for (const char* weight : {"0.25", "0.5"}) {
    double worst = 0.0;
    for (const auto& [c, u] : ends["0"]) worst = std::max(worst, std::fabs(ends[weight].at(c) - u));
    EXPECT_LT(worst, 1e-3) << "F 61 " << weight;
  }
}

// The modular and the hydrostatic drivers take the weight as the main driver
// does: after 30 steps of 10 s the field under 0.5 is that of 0.
TEST(CrankNicolsonCase, OtherDriversEndOnTheFieldOfTheImplicitScheme) {
  for (const char* driver : {"F 328 1\n", "F 68 1\n"}) {
    SCOPED_TRACE(driver);
    std::map<std::string, std::map<int, double>> ends;
    for (const char* weight : {"0", "0.5"}) {
      CaseDir dir;
      writeChannel(dir, 30, std::string("F 33 10 20\nF 61 ") + weight + "\nP 10 30\n" + driver);
      ASSERT_EQ(dir.run(), 1) << dir.boogie();
      ends[weight] = cellSpeeds(dir.read("result.0000"));
      ASSERT_GE(ends[weight].size(), 900u);
    }
    double worst = 0.0;
    for (const auto& [c, u] : ends["0"]) worst = std::max(worst, std::fabs(ends["0.5"].at(c) - u));
    EXPECT_LT(worst, 2e-3);
  }
}

// Weights the scheme cannot take are refused at reading with the reason; in
// a steady run the weight is named as unused.
TEST(CrankNicolsonCase, WeightsTheSchemeCannotTakeAreRefused) {
  struct Row {
    std::string extra, line;
    int status;
  };
  const std::vector<Row> rows = {
      {"F 33 10 20\nF 61 0.7\n", "more than half of the neighbour terms on the old time level", 2},
      // Just past the bound of one half (0.5 itself runs in the rows below).
      {"F 33 10 20\nF 61 0.501\n", "The Crank-Nicolson weight 0.501 puts more than half of the neighbour terms", 2},
      {"F 33 10 20\nF 61 1\n", "at 1 no equation keeps an implicit neighbour term", 2},
      {"F 33 10 20\nF 61 0.5\nF 137 1\n", "the quasi-neighbour lists of F 137", 2},
      {"F 33 10 20\nF 61 0.5\nK 6 0 1 0 0 0 0\n", "K 6 gives equation 2 the second-order scheme", 2},
      {"F 33 10 20\nF 61 0.5\nF 170 1\n", "is not carried by the fast flow driver of F 170 1", 2},
      {"F 61 0.5\n", "Warning for F 61 in control: the Crank-Nicolson weight 0.5 is not used: the run is steady", 1},
      // Steps of 100 s carry the water over about nine cells of 5 m: the
      // fastest cells flip about their steady value, and boogie gives the
      // step (11.4 s) and the weight that keep their changes of one sign.
      {"F 33 100 20\nF 61 0.5\n",
       "Warning for F 61 in control: at the time step of 100 s the flow crosses up to 8.7", 1},
      // Steps of 20 s carry it over 1.71 cells, just past the limit of 1/(2
      // x 0.5) = 1 cell.
      {"F 33 20 20\nF 61 0.5\n",
       "Warning for F 61 in control: at the time step of 20 s the flow crosses up to 1.71 cells per step", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.extra);
    CaseDir dir;
    writeChannel(dir, r.status == 1 ? 2 : 60, r.extra);
    EXPECT_EQ(dir.run(), r.status) << dir.boogie();
    EXPECT_NE(dir.boogie().find(r.line), std::string::npos) << dir.boogie();
    if (r.status != 1) EXPECT_FALSE(dir.exists("result.0000"));
  }
}

// The Courant warning of F 61 gives the flow's own steps: on the channel in
// steps of 1 000 s the largest change of a velocity from step to step fell
// to its least at step 6 and then grew (to twice that by step 20), where the
// warning once promised a shrink of 0.978 a step; most cells turn the sign
// of their change from step to step. Its crossing is the largest over all
// steps, so the time step it advises keeps the whole flow below the limit:
// a flow at that step is not warned again (the limit of the first step,
// 11.4 s, was warned again at 228 s, as the flow sped up).
TEST(CrankNicolsonCase, TheCourantWarningGivesTheStepsItMeasured) {
  CaseDir dir;
  writeChannel(dir, 20, "F 33 1000 20\nF 61 0.5\n");
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const std::size_t at = log.find("Warning for F 61 in control: at the time step of 1000 s the flow crosses up to ");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string line = log.substr(at, log.find('\n', at) - at);
  auto after = [&](const std::string& key) {
    const std::size_t k = line.find(key);
    EXPECT_NE(k, std::string::npos) << key << "\n" << line;
    return k == std::string::npos ? 0.0 : std::atof(line.c_str() + k + key.size());
  };
  const double least = after("m/s in step 1, "), end = after(") and ");
  EXPECT_GT(end, 1.5 * least) << "the changes grew from their least\n" << line;
  EXPECT_GT(after("in the last step, and "), 450.0) << "most of the 900 cells flip\n" << line;
  const double advised = after("A time step up to ");
  ASSERT_GT(advised, 1.0) << line;
  ASSERT_LT(advised, 12.0) << line;
  CaseDir again;
  char steps[64];
  std::snprintf(steps, sizeof steps, "F 33 %.3g 20\nF 61 0.5\n", advised);
  writeChannel(again, 100, steps);
  ASSERT_EQ(again.run(), 1) << again.boogie();
  EXPECT_EQ(again.boogie().find("Warning for F 61"), std::string::npos) << steps << again.boogie();
}

namespace {

// The small channel: 20 x 5 columns of 1 m, 1 m deep, 1 m3/s, three cells
// of 1/3 m3 per column; component 0 enters with 10 from the start.
std::string componentControl(const std::string& driver) {
  return "F 2 YW\nG 1 23 8 5 2\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nK 1 20\n"
         "F 33 2 30\nF 54 1e-6\nF 50 1\nM 1 0 10.0\nP 9 1\n" +
         driver;
}

// The stored mass (concentration times m3) of the three-dimensional cells of
// a component result file.
double storedMass(const std::string& text, int cells) {
  std::istringstream in(text);
  double sum = 0.0, v = 0.0;
  for (int n = 0; n < cells && in >> v; ++n) sum += v;
  return sum / 3.0;
}

}  // namespace

// A transient run under the default F 62 0: the component front advances
// step by step and what is stored equals what came in (1 m3/s times 10 over
// the run time; none has reached the outlet yet) under the main, the
// hydrostatic, the depth-averaged, the fast and the modular drivers. The
// drivers once kept the previous step of the components only with F 62 1, so
// every step drew them back to the start field (the stored mass stayed that
// of the first step), and the depth-averaged and the modular drivers did not
// carry them at all. Grid sequencing (F 152) solves each step as one step
// on every level: each outer iteration of a level's solve was a step of its
// own, and the channel held 4 to 9 times what came in.
TEST(TransientComponentsCase, FrontAdvancesAndMassClosesUnderEveryDriver) {
  for (const char* driver :
       {"F 68 0\n", "F 68 1\n", "F 68 3\n", "F 170 1\n", "F 328 1\n", "F 68 1\nF 62 1\n", "F 152 2\n", "F 152 1\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", componentControl(driver));
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    std::vector<double> stored;
    for (int n = 0; dir.exists(numbered("compres.", n, 3)); ++n) stored.push_back(storedMass(dir.read(numbered("compres.", n, 3)), 300));
    ASSERT_EQ(stored.size(), 20u);
    for (std::size_t k = 0; k < stored.size(); ++k) {
      const double in = 10.0 * 2.0 * (k + 1);
      EXPECT_NEAR(stored[k], in, 0.04 * in) << "step " << k + 1;
      if (k > 0) EXPECT_GT(stored[k], stored[k - 1] + 15.0) << "step " << k + 1;
    }
  }
}

// The component files of every step and what they store, under every
// driver that carries components, with the steps settling within their
// inner iterations (the default F 54): each of the 20 steps writes its file
// (P 9 1), and the cells hold what came in (1 m3/s times 10 over the run
// time, less the little that has reached the outlet) within 0.1 % at every
// step. The component files were written only in a step that ran out of its
// inner iterations (16 of 20 under the main and the modular drivers, none
// under the fast driver), and the first step of a start from rest kept
// 19.36 of 20: two solver calls per inner iteration left the component's
// equation unsolved.
TEST(TransientComponentsCase, EveryStepWritesItsFileAndKeepsWhatCameIn) {
  for (const char* driver : {"", "F 68 1\n", "F 68 3\n", "F 170 1\n", "F 328 1\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", replacedOnce(componentControl(driver), "F 54 1e-6\n", ""));
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    std::vector<double> stored;
    for (int n = 0; dir.exists(numbered("compres.", n, 3)); ++n)
      stored.push_back(storedMass(dir.read(numbered("compres.", n, 3)), 300));
    ASSERT_EQ(stored.size(), 20u);
    for (std::size_t k = 0; k < stored.size(); ++k) {
      const double in = 10.0 * 2.0 * (k + 1);
      EXPECT_NEAR(stored[k], in, 0.001 * in) << "step " << k + 1;
    }
  }
}

// The intervals of P 9 and P 10 under every driver: forty steps with both
// at 10 write four component files and four result files, however many
// inner iterations each step takes (the steps from the seventeenth on settle
// before their last, where the component files went missing under the main,
// the fast and the modular drivers); with P 15 30 besides, every step after
// the thirtieth writes its result file as well (the depth-averaged drivers
// did not read P 15). A grid with the sub-bed block of the thixotropic layer
// (F 236 2, its rows beside the channel's) writes them alike: letter W
// computes its flow as the flow of that layer, and no driver wrote a file of
// it (40 steps, no result and no component file).
TEST(TransientComponentsCase, EveryIntervalWritesItsFilesUnderEveryDriver) {
  struct Row {
    const char* extra;
    int results;
    bool subBed;
  };
  // The cells of the first grid the log gives.
  auto cells = [](const std::string& log) {
    const std::size_t at = log.find("End Unstructure ");
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 16);
  };
  for (const char* driver : {"", "F 68 1\n", "F 68 3\n", "F 170 1\n", "F 328 1\n", "F 152 2\n"}) {
    int plainCells = 0;
    for (const Row r : {Row{"", 4, false}, Row{"P 15 30\n", 13, false}, Row{"F 236 2 1 0 0.3\nF 254 1\n", 4, true}}) {
      SCOPED_TRACE(std::string(driver) + r.extra);
      CaseDir dir;
      dir.write("koosurf", straightChannelKoosurf());
      std::string control = replacedOnce(componentControl(driver), "F 54 1e-6\n", "");
      control = replacedOnce(control, "K 1 20\n", "K 1 40\n");
      if (r.subBed) control = replacedOnce(control, "G 1 23 8 5 2\n", "G 1 23 16 5 2\n");
      control = replacedOnce(control, "P 9 1\n", "P 9 10\nP 10 10\n") + r.extra;
      dir.write("control", control);
      ASSERT_EQ(dir.run(), 1) << dir.boogie();
      int components = 0, results = 0;
      while (dir.exists(numbered("compres.", components, 3))) ++components;
      while (dir.exists(numbered("result.", results, 4))) ++results;
      EXPECT_EQ(components, 4);
      EXPECT_EQ(results, r.results);
      const std::string log = dir.boogie();
      // The sub-bed block: a cell below each of the 100 columns (and, under
      // F 68 1 and 3, a depth-averaged cell above each of its columns).
      if (r.subBed)
        EXPECT_GE(cells(log), plainCells + 100) << log;
      else
        plainCells = cells(log);
      EXPECT_EQ(log.find("wrote no result file"), std::string::npos) << log;
    }
  }
}

namespace {

// The mean of the last variable of a three-dimensional Tecplot file (the
// component, the last of G 24) over its points at the largest x, and the
// number of its points that no brick has as a corner.
struct OutletPoints {
  double mean = 0.0;
  int points = 0, unused = 0;
};
OutletPoints outletOfTecplot(const std::string& text) {
  OutletPoints o;
  const std::size_t zone = text.find("ZONE");
  const std::size_t n = text.find(" N=", zone), e = text.find(",E=", zone);
  if (zone == std::string::npos || n == std::string::npos || e == std::string::npos) return o;
  const int points = std::atoi(text.c_str() + n + 3), bricks = std::atoi(text.c_str() + e + 3);
  std::istringstream in(text.substr(text.find('\n', zone) + 1));
  std::vector<std::vector<double>> rows(points);
  for (auto& row : rows) {
    std::string line;
    std::getline(in, line);
    std::istringstream l(line);
    for (double v; l >> v;) row.push_back(v);
  }
  std::vector<char> used(points + 1, 0);
  for (int b = 0; b < bricks * 8; ++b) {
    int p = 0;
    if (in >> p && p >= 1 && p <= points) used[p] = 1;
  }
  double outlet = -1e30;
  for (const auto& row : rows)
    if (!row.empty()) outlet = std::max(outlet, row[0]);
  double sum = 0.0;
  for (int p = 1; p <= points; ++p) {
    o.unused += !used[p];
    const auto& row = rows[p - 1];
    if (row.empty() || std::fabs(row[0] - outlet) > 1e-3) continue;
    sum += row.back();
    ++o.points;
  }
  o.mean = o.points > 0 ? sum / o.points : 0.0;
  return o;
}

}  // namespace

// The channel example from rest in 60 steps of 10 s with a component that
// comes in at 10: at 600 s, when its water has passed the 100 m more than
// twice, the outlet's points in the Tecplot file carry 10 within 1 % under
// the main, the hydrostatic and the depth-averaged driver (9.989, 9.993 and
// 9.995), and every point of the file is a corner of one of its bricks. The
// file held the points of the depth-averaged block of F 68 1 and 3 beside
// the grid's, corners of no brick, at 0: the outlet's twelve such points
// among its 72 made its mean 8.33.
TEST(TransientComponentsCase, TheOutletCarriesTheInflowsConcentrationUnderEveryDriver) {
  for (const char* driver : {"", "F 68 1\n", "F 68 3\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    dir.write("control", replacedOnce(channelControl(60, std::string("F 33 10 20\nF 489 200\nF 50 1\nM 1 0 10.0\n"
                                                                     "P 9 60\nP 10 60\n") +
                                                             driver),
                                      "G 24 2 z 1 0 i 1 0\n", "G 24 3 z 1 0 i 1 0 q 1 0\n"));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const OutletPoints o = outletOfTecplot(dir.read("tec3_00000.dat"));
    EXPECT_EQ(o.points, 60);
    EXPECT_EQ(o.unused, 0);
    EXPECT_NEAR(o.mean, 10.0, 0.1);
  }
}

// A given F 62 0 is not taken as written in a transient run with components:
// boogie says so; the default and F 62 1 say nothing.
TEST(TransientComponentsCase, AGivenF62ZeroIsNamed) {
  const std::string line = "Warning for F 62 in control: the water-quality components of a transient run keep";
  for (const char* extra : {"F 62 0\n", "F 62 1\n", ""}) {
    SCOPED_TRACE(extra);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", replacedOnce(componentControl(extra), "K 1 20\n", "K 1 2\n"));
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find(line) != std::string::npos, std::string(extra) == "F 62 0\n") << dir.boogie();
  }
}

namespace {

// The small channel (20 x 5 columns of 1 m, 1 m deep, 1 m3/s) in a
// transient run, with the pressure correction's line correction (K 5) as
// the channel example has it, or without.
std::string smallChannel(const std::string& lines, bool lineCorrection = true) {
  return "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 237 1 1.0\nF 237 2 1.0\nF 206 1\n" +
         std::string(lineCorrection ? "K 5 0 0 0 1 0 0\n" : "") + lines;
}

int resultFiles(const CaseDir& dir) {
  int n = 0;
  while (dir.exists(numbered("result.", n, 4))) ++n;
  return n;
}

const std::string kUnsolvedSteps = "time steps after the first of the transient flow ran out of their ";
const std::string kSettledWrong =
    "Error: at the end of the transient flow computation the cross-sections of the grid do not carry the inflow";
const std::string kStillOnItsWay = "Warning: at the end of the flow computation the cross-sections of the grid do not";

}  // namespace

// Nine steps of 1 s with results every third step (P 10 3): every driver
// writes three result files. Its steps settle within their inner iterations,
// and the fast driver wrote its results only in a step's last inner
// iteration: a step that settled before wrote nothing (the channel example
// wrote one file for the twenty of 60 steps).
TEST(TransientSeriesCase, EveryDriverWritesTheStepsP10AsksFor) {
  for (const char* driver : {"", "F 328 1\n", "F 170 1\n", "F 68 1\n", "F 68 3\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", smallChannel(std::string("K 1 9\nF 33 1 20\nP 10 3\n") + driver));
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1"}), 1) << dir.boogie();
    EXPECT_EQ(resultFiles(dir), 3) << dir.boogie();
  }
}

// The steps of a transient flow that run out of their inner iterations far
// from solved are named once at the end, with their count: one inner
// iteration per step of 10 s leaves every step after the first with a
// velocity residual far above 0.01 (the channel example with F 33 1 1: up
// to 101; its near-bed cells then overshoot their steady speed and come
// back, where with 20 inner iterations they approach it from one side, and
// the largest change between written steps grows from 0.00182 to 0.00187
// m/s at step pair 16). Twenty inner iterations solve the steps: nothing
// is said, nor of the first step, which starts from the start field.
TEST(TransientStepsCase, StepsLeftUnsolvedAreNamed) {
  const struct {
    const char* steps;
    bool named;
  } rows[] = {{"F 33 1 1\n", true}, {"F 33 1 20\n", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.steps);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", smallChannel(std::string("K 1 6\n") + r.steps));
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Warning: 5 of the 5 " + kUnsolvedSteps + "1 inner iterations") != std::string::npos, r.named)
        << log;
    if (!r.named) EXPECT_EQ(log.find(kUnsolvedSteps), std::string::npos) << log;
  }
}

// A flow of a single time step whose step is not solved is named, as the
// steps after the first of a longer flow are: the channel example, one step
// of 10 s (F 335 5 ends the flow after it) with 5 inner iterations, ends its
// step with a velocity residual of 13; with 200 it is solved (5e-6), and
// nothing is said.
TEST(TransientStepsCase, AnOnlyStepLeftUnsolvedIsNamed) {
  const struct {
    const char* steps;
    bool named;
  } rows[] = {{"F 33 10 5\n", true}, {"F 33 10 200\n", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.steps);
    CaseDir dir;
    writeChannel(dir, 20, std::string(r.steps) + "F 335 5\nP 10 1\n");
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Iter: 2,"), std::string::npos) << "one step\n" << log;
    EXPECT_TRUE(dir.exists("result.0000")) << log;
    EXPECT_EQ(log.find("Warning: the only time step of the transient flow ended its inner iterations (F 33 second "
                       "value, now 5) with a velocity or continuity residual of 13") != std::string::npos,
              r.named)
        << log;
    if (!r.named) EXPECT_EQ(log.find("not solved"), std::string::npos) << log;
  }
}

// A flow from rest carries what its first step left unsolved on into the
// steps after it, and says so; F 489 gives that step the inner iterations
// it needs in a flow of its own as in the sediment loop. The channel
// example in steps of 10 s with 20 inner iterations: the first step ends at
// a residual of 0.9 and the velocities at 20 s stand 9 % off those of steps
// solved with 200 (though the second step is solved within its 20); with
// F 489 200 the first step is solved, and the run is within 0.2 % of them.
TEST(TransientStepsCase, AFirstStepLeftUnsolvedIsNamedAndF489SolvesIt) {
  const std::string warning = "Warning: the first time step of the transient flow ended its ";
  // u at 10 s and at 20 s.
  auto run = [&](const std::string& lines, bool named) {
    CaseDir dir;
    writeChannel(dir, 2, lines + "P 10 1\n");
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find(warning) != std::string::npos, named) << lines << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Warning for F 489 in control: F 489 20 is not above the 20 inner iterations of F 33 "
                                "(second value): the first time step makes those of F 33, as every step does\n") !=
                  std::string::npos,
              lines.find("F 489 20\n") != std::string::npos)
        << lines << dir.boogie();
    return std::vector<std::map<int, double>>{cellSpeeds(dir.read("result.0000")), cellSpeeds(dir.read("result.0001"))};
  };
  const auto solved = run("F 33 10 200\n", false);
  ASSERT_FALSE(solved[1].empty());
  double top = 0.0;
  for (const auto& [c, u] : solved[1]) top = std::max(top, std::fabs(u));
  const struct {
    const char* lines;
    bool named;
    double least, most;  // the largest difference from the solved steps, as a share of the top speed
  } rows[] = {{"F 33 10 20\n", true, 0.05, 1.0},
              // F 489 no more than the count of F 33 changes nothing, and says so.
              {"F 33 10 20\nF 489 20\n", true, 0.05, 1.0},
              {"F 33 10 20\nF 489 200\n", false, 0.0, 0.002},
              // The fast driver writes the first step's files at its end, not
              // at the twentieth of its 200 iterations (its own field lies
              // within 1 % of the main driver's).
              {"F 33 10 20\nF 489 200\nF 170 1\n", false, 0.0, 0.01}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lines);
    const auto u = run(r.lines, r.named);
    double off = 0.0;
    for (std::size_t s = 0; s < 2; ++s) {
      ASSERT_EQ(u[s].size(), solved[s].size());
      for (const auto& [c, v] : u[s]) off = std::max(off, std::fabs(v - solved[s].at(c)));
    }
    EXPECT_GE(off / top, r.least);
    EXPECT_LE(off / top, r.most);
  }
  // The hydrostatic and the depth-averaged driver (F 68 1, 3) give the first
  // step the inner iterations of F 489 as well, twenty for each on their
  // depth-averaged block: with F 33 10 5 the first step's 100 leave its
  // cross-sections 3.7 % off the inflow at 10 s (x = 50 m); F 489 200 lets
  // it settle (after 260) within 0.01 %. They made the first step with the
  // count of F 33 whatever F 489 said. The 400 of F 33 10 20 settle it as
  // well, on the two threads of the example (F 206 2): the depth-averaged
  // block is relaxed on one, where its halves, each relaxed on the other's
  // old values, left the step unsolved at 400, 3.1 % off. (Each
  // cross-section: the face fluxes of the result file on the
  // three-dimensional grid, the same without F 68.)
  const struct {
    const char* lines;
    bool named;
    double least, most;  // the largest share off the inflow of the first step's sections
  } depthAveraged[] = {{"F 33 10 5\nF 68 1\n", true, 0.02, 1.0},
                       {"F 33 10 5\nF 489 200\nF 68 1\n", false, 0.0, 0.005},
                       {"F 33 10 20\nF 68 1\n", false, 0.0, 0.005},
                       {"F 33 10 5\nF 68 3\n", true, 0.02, 1.0},
                       {"F 33 10 5\nF 489 200\nF 68 3\n", false, 0.0, 0.005},
                       {"F 33 10 20\nF 68 3\n", false, 0.0, 0.005}};
  for (const auto& r : depthAveraged) {
    SCOPED_TRACE(r.lines);
    CaseDir dir;
    writeChannel(dir, 2, std::string(r.lines) + "P 10 1\n");
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    // The warning names the step's own inner iterations, twenty for each.
    EXPECT_EQ(dir.boogie().find(warning) != std::string::npos, r.named) << dir.boogie();
    if (r.named) EXPECT_NE(dir.boogie().find(warning + "100 inner iterations"), std::string::npos) << dir.boogie();
    const std::map<long, double> q = gridPlaneDischarges(readTextFile(kExampleRoot + "channel/koosurf"),
                                                         channelControl(2, ""),
                                                         readResultFile(dir.read("result.0000")).flux);
    ASSERT_EQ(q.size(), 19u);
    double off = 0.0;
    for (const auto& [x, d] : q) off = std::max(off, std::isnan(d) ? 1.0 : std::fabs(d - 5000.0) / 5000.0);
    EXPECT_GE(off, r.least);
    EXPECT_LE(off, r.most);
  }
}

// The iteration lines of F 171 4, which has no pressure correction, give the
// continuity residual of the velocities each iteration solved, with the
// water the discharge groups bring: on the small channel in steps of 1 s
// about 1e-3 (0.00e+00 was printed on every line, as nothing computed it;
// without the groups' water at the ends it would be 2, the inflow missing
// at the inlet and the outlet).
TEST(TransientStepsCase, TheContinuityOfF171FourIsTheOneItComputes) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control", smallChannel("K 1 5\nF 33 1 20\nF 171 4\n"));
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1"}), 1) << dir.boogie();
  int lines = 0;
  for (const std::string& line : dir.boogieLines()) {
    if (line.rfind("Iter: ", 0) != 0) continue;
    std::istringstream w(line.substr(line.find("Resid:") + 6));
    double r[6] = {};
    for (double& x : r) w >> x;
    EXPECT_GT(r[3], 1e-6) << line;
    EXPECT_LT(r[3], 0.1) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 5) << dir.boogie();
}

// Each step's residuals are judged on that step's own scales. The channel
// example whose timei discharge jumps a hundredfold (0.05 to 5 m3/s a
// group) in its last step of 10 s ends that step with a continuity residual
// of 1.4 on the scale of the start's inflow, which is 0.015 on the scale of
// its own (its sections carry the 10 000 kg/s that come in): the flow has
// not grown away from its steps, and the run keeps its status. Judged on the
// start's scale it failed as "grown away".
TEST(TransientStepsCase, AnInflowThatJumpsIsJudgedOnItsOwnScale) {
  CaseDir dir;
  writeChannel(dir, 30, "F 33 10 20\n");
  dir.write("timei", "D 0 0.05 0.05 0 0 0 0 0 0 0\nD 290 0.05 0.05 0 0 0 0 0 0 0\nD 300 5 5 0 0 0 0 0 0 0\n"
                     "D 1000000 5 5 0 0 0 0 0 0 0\n");
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_EQ(log.find("grown away"), std::string::npos) << log;
}

// A transient reach that is still filling or draining and one that has
// settled far from its inflow, told apart at the end of the flow:
// - the small channel under a moving surface (F 36 21) with a critical-depth
//   outlet (F 234 3): after 12 steps of 1 s its sections pass 1.03 to 1.38
//   m3/s for 1 while its levels still move (the move of step 10 stored 45 %
//   of the inflow); it carries the inflow within 5 % by step 40. The
//   warning, status 1;
// - the dredged trench with a moving surface (F 36 21) whose top faces let
//   the water through (F 226 1), its flow alone (letter W): over 16 steps of
//   30 s its levels never move while its sections pass 0.60 to 35.7 m3/s for
//   10 (257 % off), farther off than at the best of its last 11 steps
//   (46 %): it has settled wrong, and fails. In the sediment loop the same
//   flow fails at its first step, before the sections are judged: that
//   step's flow has not settled within the 200 inner iterations of F 489
//   and the sediment balance misses 124 % of the step's inflow;
// - a reach under a fixed surface stores nothing, so from its second step
//   on its sections must carry the inflow: ten steps of 0.01 s with one inner
//   iteration each leave the small channel's sections at 0.83..0.99 m3/s for
//   1 (status 2), and so do two (status 2), where its only step keeps the
//   warning (status 1); in the sediment loop as well (16.7 % off; the steps'
//   sediment balances miss at most 0.21 % of their inflow, so the loop
//   reaches its end), and the trench's two steps of 1 s with one inner
//   iteration under the depth-averaged driver of F 68 3 (83 % off, where the
//   main driver carries the inflow within 0.1 %). (All without
//   the line correction of K 5, which carries the inflow through the small
//   channel within the first step.) The quasi-neighbour lists of
//   F 137 leave the pressure correction without that line correction: the
//   channel example in 20 steps of 10 s with 20 inner iterations each ends
//   with its sections far off the inflow (25 % after 60 steps), and fails.
TEST(TransientSectionsCase, AReachStillFillingWarnsAndOneSettledWrongFails) {
  struct Row {
    const char* name;
    std::string example, control;
    int status;
    bool unsettledStep = false;  // fails by its first step's flow, not by its sections
  };
  const std::string trench =
      replacedOnce(replacedOnce(replacedOnce(replacedOnce(readTextFile(kExampleRoot + "dredged-trench/control"),
                                                          "K 2 0 0\n", "K 2 0 1\n"),
                                             "K 1 360\n", "K 1 16\n"),
                                "F 33 60.0 20\n", "F 33 30.0 20\n"),
                   "F 206 2\n", "F 206 1\n") +
      "G 6 1 0 2 0.1 1.0\nF 91 51 4\nF 36 21\nF 226 1\n";
  const std::vector<Row> rows = {
      {"still filling", "",
       replacedOnce(smallChannel("K 1 12\nF 33 1 20\nG 6 1 0 2 0.1 1.0\nF 91 21 4\nF 36 21\nF 234 3\n", false),
                    "K 2 0 0\n", "K 2 0 1\n"),
       1},
      {"settled wrong", "dredged-trench",
       replacedOnce(replacedOnce(replacedOnce(replacedOnce(replacedOnce(trench, "F 2 YS\n", "F 2 YW\n"), "F 37 2\n", ""),
                                              "S 1 0.0003 0.04\n", ""),
                                 "N 0 1 1.0\n", ""),
                    "M 1 1 0.00018\n", ""),
       2},
      {"settled wrong, in the sediment loop", "dredged-trench", trench, 2, true},
      {"fixed surface, past its start", "", smallChannel("K 1 10\nF 33 0.01 1\n", false), 2},
      {"fixed surface, past its start, in the sediment loop", "",
       replacedOnce(smallChannel("K 1 10\nF 33 0.01 1\nF 37 2\nS 1 0.0003 0.04\nN 0 1 1.0\nM 1 1 0.00018\n", false),
                    "F 2 YW\n", "F 2 YS\n"),
       2},
      {"fixed surface, its only step", "", smallChannel("K 1 1\nF 33 0.01 1\n", false), 1},
      {"fixed surface, its second step", "", smallChannel("K 1 2\nF 33 0.01 1\n", false), 2},
      {"fixed surface, two steps of the depth-averaged driver in the sediment loop", "dredged-trench",
       replacedOnce(replacedOnce(readTextFile(kExampleRoot + "dredged-trench/control"), "K 1 360\n", "K 1 2\n"),
                    "F 33 60.0 20\n", "F 33 1 1\n") +
           "F 68 3\n",
       2},
      {"quasi-neighbour lists", "channel", channelControl(20, "F 33 10 20\nF 137 1\n"), 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir dir;
    if (r.example.empty()) {
      dir.write("koosurf", straightChannelKoosurf());
    } else {
      dir.write("koosurf", readTextFile(kExampleRoot + r.example + "/koosurf"));
      if (r.example == "dredged-trench") dir.write("timei", readTextFile(kExampleRoot + r.example + "/timei"));
    }
    dir.write("control", r.control);
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1"}), r.status) << dir.boogie();
    const std::string log = dir.boogie();
    if (r.unsettledStep) {
      const std::size_t at = log.find("Error: the flow of time step 1 has not settled within its 200 inner iterations "
                                      "under the flow driver WaterSolve (the main driver), and the water it leaves "
                                      "unbalanced from cell to cell ");
      ASSERT_NE(at, std::string::npos) << log;
      const std::string kg = " kg of sediment, ";
      const std::size_t share = log.find(kg, at);
      ASSERT_NE(share, std::string::npos) << log;
      // 202.3 % of the step's inflow (its balance misses 123.9 %): the
      // levels that move within the step change the cells' water too.
      EXPECT_GT(std::strtod(log.c_str() + share + kg.size(), nullptr), 100.0) << log;
      EXPECT_NE(log.find("(the sediment balance of the step misses ", share), std::string::npos) << log;
      EXPECT_NE(log.find("More inner iterations (F 489, now 200, for the first step)", at), std::string::npos) << log;
      EXPECT_EQ(log.find(kSettledWrong), std::string::npos) << log;
      EXPECT_EQ(log.find(kStillOnItsWay), std::string::npos) << log;
    } else if (r.status == 2) {
      const std::size_t at = log.find(kSettledWrong);
      ASSERT_NE(at, std::string::npos) << log;
      EXPECT_NE(log.find("has settled far from it", at), std::string::npos) << log;
      if (r.example == "dredged-trench")
        EXPECT_NE(log.find(r.control.find("K 2 0 0\n") == std::string::npos
                               ? "its water levels stored no water"
                               : "in its last time step its fixed water surface (K 2) stored no water",
                           at),
                  std::string::npos)
            << log;
      EXPECT_EQ(log.find(kStillOnItsWay), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find(kSettledWrong), std::string::npos) << log;
      EXPECT_NE(log.find(kStillOnItsWay), std::string::npos) << log;
    }
  }
}

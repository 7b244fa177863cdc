// Grid sequencing (F 152) on the real engine, over the values the grid can
// take and those it cannot, on one thread and on two: the channel example's
// steady flow converges with every cross-section passing its inflow; the
// dredged trench's sediment loop runs its steps with the clock one step on
// per step; the flume's moving surface is made anew under the levels; a
// value the grid cannot hold is refused before any iteration, with the
// levels the grid allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

const std::vector<std::string> kPassive = {"OMP_WAIT_POLICY=passive"};

struct SequencingRow {
  int levels;     // F 152
  int threads;    // F 206
  int allowed;    // the levels the grid allows; above them the run is refused
};

std::string threadsLine(int threads) { return "F 206 " + std::to_string(threads); }

// Discharge through each cross-section of the channel example's grid, made
// in-process, for the face fluxes of a result file.
std::map<long, double> channelPlanes(const std::map<int, double>& flux) {
  InProjectDir p;
  p.dir().write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  p.dir().write("control", readTextFile(kExampleRoot + "channel/control"));
  kread();
  EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  return xPlaneDischarges(flux);
}

void expectRefused(const CaseDir& d, int status, const SequencingRow& row) {
  EXPECT_EQ(status, 2) << d.boogie();
  const std::string reason = "Error for F 152 in control: the grid allows at most " + std::to_string(row.allowed) +
                             " grid levels, not " + std::to_string(row.levels);
  EXPECT_NE(d.boogie().find(reason), std::string::npos) << reason << "\n" << d.boogie();
  EXPECT_EQ(d.boogie().find("Iter:"), std::string::npos) << "refused before the work\n" << d.boogie();
}

}  // namespace

// The channel example (20 x 5 columns): level 2 holds the 100 columns, level
// 3 the 2 x 2 groups of the first four rows, level 4 the 4 x 4 groups; a
// fifth level has no full group. Each allowed value converges, and every
// cross-section carries the inflow of 5000 kg/s.
TEST(MGSsolverCase, ChannelConvergesAtEveryValueItHolds) {
  const SequencingRow rows[] = {{1, 1, 4}, {2, 1, 4}, {3, 1, 4}, {4, 1, 4}, {1, 2, 4}, {2, 2, 4},
                                {3, 2, 4}, {4, 2, 4}, {5, 1, 4}, {10, 2, 4}};
  for (const SequencingRow& row : rows) {
    SCOPED_TRACE("F 152 " + std::to_string(row.levels) + ", " + threadsLine(row.threads));
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    d.write("control", reducedControl("channel", {{"F 206", threadsLine(row.threads)}}) + "F 152 " +
                           std::to_string(row.levels) + "\n");
    const int status = d.run(kPassive);
    if (row.levels > row.allowed) {
      expectRefused(d, status, row);
      continue;
    }
    ASSERT_EQ(status, 1) << d.boogie();
    EXPECT_TRUE(d.boogieHas("Solution converged")) << d.boogie();
    EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
    const std::map<long, double> planes = channelPlanes(readResultFile(d.read("result.end")).flux);
    ASSERT_EQ(planes.size(), 19u);
    for (const auto& [x10, q] : planes) EXPECT_NEAR(q, 5000.0, 5.0) << "x = " << x10 / 10.0;
  }
}

// The dredged trench (50 x 5 columns): level 4 would drop the last two
// columns, where the water leaves. A sediment step of 60 s (20 passes over
// the levels, each level solve a run of flow steps) ends at 60 s, whatever
// the levels, with no error of the flow.
TEST(MGSsolverCase, TrenchSedimentStepKeepsTheClock) {
  const SequencingRow rows[] = {{2, 1, 3}, {3, 2, 3}, {4, 1, 3}, {10, 2, 3}};
  for (const SequencingRow& row : rows) {
    SCOPED_TRACE("F 152 " + std::to_string(row.levels) + ", " + threadsLine(row.threads));
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    d.write("control", reducedControl("dredged-trench", {{"F 206", threadsLine(row.threads)}, {"K 1", "K 1 1"}}) +
                           "F 152 " + std::to_string(row.levels) + "\n");
    const int status = d.run(kPassive);
    if (row.levels > row.allowed) {
      expectRefused(d, status, row);
      continue;
    }
    ASSERT_EQ(status, 1) << d.boogie();
    EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
    EXPECT_NE(d.boogie().find("Time: 60.000000. Continuity:"), std::string::npos) << d.boogie();
  }
}

// The flume moves its free surface in every pass (K 1 second value 1) on
// the real grid's solve, which makes the grid anew and drops the coarse
// levels: the next pass appends them again, and the flow converges with no
// error and writes its results.
TEST(MGSsolverCase, FlumeWithAMovingSurfaceConverges) {
  CaseDir d;
  d.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  d.write("control", reducedControl("flume", {{"K 1", "K 1 6 1"}}) + "F 152 3\n");
  ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
  EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Solution converged")) << d.boogie();
  const std::string log = d.boogie();
  const std::size_t first = log.find("End Unstructure");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("End Unstructure", first + 1), std::string::npos) << "the surface moved and the grid was made anew";
  EXPECT_NE(log.find("Iter: 2,"), std::string::npos) << "a pass after the new grid";
  EXPECT_TRUE(d.exists("result.end"));
}

// A steady flow whose real grid has not converged when its passes end says
// so, and that it wrote no result, instead of ending as if it had converged
// (here one pass of the flume, whose real grid's solve ends by its count of
// outer iterations).
TEST(MGSsolverCase, PassesEndingUnconvergedSaySo) {
  CaseDir d;
  d.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  d.write("control", reducedControl("flume", {{"K 1", "K 1 1 3"}}) + "F 152 3\n");
  ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
  EXPECT_NE(d.boogie().find("Warning: the iteration limit (K 1 = 1) was reached without convergence"),
            std::string::npos)
      << d.boogie();
  EXPECT_NE(d.boogie().find("Warning: no result file is written for this flow"), std::string::npos) << d.boogie();
  EXPECT_FALSE(d.boogieHas("Solution converged")) << d.boogie();
}

namespace {

// The dredged trench on every fifth grid line along the channel (10 x 5
// columns, which hold three grid levels: a fourth would drop the outflow
// column), one or two sediment steps of 60 s, no result series.
std::string trenchControl(int steps, const std::string& extra) {
  return reducedControl("dredged-trench", {{"G 1 ", "G 1 13 8 10 1"},
                                           {"K 1 ", "K 1 " + std::to_string(steps)},
                                           {"P 10", ""},
                                           {"G 24", ""}}) +
         extra;
}

void writeTrench(const CaseDir& d, int steps, const std::string& extra) {
  d.write("koosurf", reducedKoosurf("dredged-trench", 5, 1));
  d.write("control", trenchControl(steps, extra));
}

// The bed change (kg) of the last "Continuity: Bedchange ... kg" line.
double lastBedChange(const std::string& log) {
  const std::string key = "Continuity: Bedchange ";
  const std::size_t at = log.rfind(key);
  if (at == std::string::npos) return 0.0;
  return std::stod(log.substr(at + key.size()));
}

int resultFiles(const CaseDir& d) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    if (e.path().filename().string().rfind("result.", 0) == 0) ++n;
  return n;
}

double largestDifference(const ResultField& a, const ResultField& b, int field) {
  double d = 0.0;
  for (const auto& [c, v] : a.cells) {
    const auto it = b.cells.find(c);
    if (it == b.cells.end()) return 1e300;
    d = std::max(d, std::fabs(v[field] - it->second[field]));
  }
  return d;
}

}  // namespace

// Grid sequencing changes how a sediment step's flow is computed, not the
// flow: the coarse levels shift the real grid before its solve, and the time
// term of that solve still starts from the step's start. A step of the
// trench gives the velocities of the main driver within 1e-4 m/s and its bed
// change, with two and with three levels (before the mend the time term took
// the shifted field: on the whole trench |du| 0.03 and 0.2 m/s). The main
// driver solves its step to the end here (F 54 1e-10), as the levels do.
TEST(MGSsolverCase, TrenchSedimentStepGivesTheMainDriversFlow) {
  CaseDir plain;
  writeTrench(plain, 1, "F 54 1e-10\n");
  ASSERT_EQ(plain.run(kPassive), 1) << plain.boogie();
  const ResultField base = readResultFile(plain.read("result.end"));
  ASSERT_FALSE(base.cells.empty());
  const double bedChange = lastBedChange(plain.boogie());
  ASSERT_LT(bedChange, -1.0) << plain.boogie();
  for (int levels : {2, 3}) {
    SCOPED_TRACE("F 152 " + std::to_string(levels));
    CaseDir d;
    writeTrench(d, 1, "F 152 " + std::to_string(levels) + "\n");
    ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
    // The step ends once its levels find it solved: 11 outer iterations in
    // all with two levels, 14 with three, where each level's solve repeated
    // the solved step 300 times, and the 20 passes, which repeat the pass
    // once the coarsest level finds the step solved at once, made 68 and 124.
    int outer = 0;
    for (const std::string& line : d.boogieLines()) outer += line.rfind("Average max residual:", 0) == 0;
    EXPECT_LT(outer, 12 * levels) << "outer iterations of the step's level solves";
    const ResultField field = readResultFile(d.read("result.end"));
    ASSERT_EQ(field.cells.size(), base.cells.size());
    for (int f = 0; f < 3; ++f) EXPECT_LT(largestDifference(field, base, f), 1e-4) << "velocity component " << f;
    EXPECT_NEAR(lastBedChange(d.boogie()), bedChange, 1e-3 * std::fabs(bedChange)) << d.boogie();
    EXPECT_TRUE(d.boogieHas("Warning for F 152 in control: grid sequencing solves each step of the sediment loop by "
                            "up to 20 passes over its " +
                            std::to_string(levels) +
                            " levels, each level solve making up to 300 outer iterations of up to 20 inner "
                            "iterations (F 33): a level's solve ends once an outer iteration finds the step solved "
                            "at its first inner iteration, and the passes once the coarsest level finds it so; a step "
                            "makes several outer iterations on every level where the main driver makes one, for the "
                            "same flow"))
        << d.boogie();
  }
}

// A timed flow of its own (F 33) is a series of time steps under grid
// sequencing too: each pass is one step, which every level solve iterates
// from the step's start. Started from rest, the channel example's water is a
// plug one second later (the wall layers have grown a few centimetres; in
// every water column of 9 cells the speeds lie within 5 % of its fastest,
// where the steady field runs from 0.25 m/s at the bed to 0.46 m/s at the
// top), and the field is the main driver's within 2 % of the top speed.
// Each outer iteration of a level's solve was a step of its own: the field
// at 1 s was the steady one, within 2e-3 m/s. A level's solve ends once an
// outer iteration finds the step solved at its first inner iteration (the
// 300 outer iterations of each level repeated the solved step: 600 lines a
// step with two levels, 14 s for the 60 steps of 10 s of the channel, now
// 2 s and about 100 lines).
TEST(MGSsolverCase, ATimedFlowFromRestStepsAsTheMainDriverDoes) {
  int lines = 0;
  auto firstStep = [&lines](const std::string& extra) {
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    d.write("control", reducedControl("channel", {{"K 1", "K 1 1"}}) + "F 33 1 20\nP 10 1\n" + extra);
    EXPECT_EQ(d.run(kPassive), 1) << d.boogie();
    lines = 0;
    for (const std::string& line : d.boogieLines()) lines += line.rfind("Iter: 1,", 0) == 0;
    return readResultFile(d.read("result.0000"));
  };
  const ResultField main = firstStep("");
  ASSERT_EQ(main.cells.size(), 900u);
  double top = 0.0;
  for (const auto& [c, v] : main.cells) top = std::max(top, std::fabs(v[0]));
  for (int levels : {1, 2, 3}) {
    SCOPED_TRACE("F 152 " + std::to_string(levels));
    const ResultField field = firstStep("F 152 " + std::to_string(levels) + "\n");
    ASSERT_EQ(field.cells.size(), main.cells.size());
    EXPECT_LT(lines, 150 * levels) << "iteration lines of the step, 300 a level when each repeated the step";
    for (int f = 0; f < 3; ++f) EXPECT_LT(largestDifference(field, main, f), 0.02 * top) << "velocity component " << f;
    double widest = 0.0;
    for (int column = 0; column < 100; ++column) {
      double lo = 1e300, hi = 0.0;
      for (int c = 9 * column + 1; c <= 9 * column + 9; ++c) {
        lo = std::min(lo, field.cells.at(c)[0]);
        hi = std::max(hi, field.cells.at(c)[0]);
      }
      widest = std::max(widest, (hi - lo) / hi);
    }
    EXPECT_LT(widest, 0.05) << "the widest spread of u in a column, over its fastest cell";
  }
}

// The three-dimensional Tecplot file of grid sequencing holds the real
// grid's cells alone: the 100 cells of the coarse level lay over the
// channel's 900, and whatever summed the file's bricks (the water, a
// component's mass) counted them twice.
TEST(MGSsolverCase, TheTecplotFileHoldsTheRealGridAlone) {
  for (const char* levels : {"", "F 152 2\n"}) {
    SCOPED_TRACE(levels);
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    d.write("control", reducedControl("channel", {{"K 1", "K 1 1"}}) + "F 33 1 20\nP 10 1\n" + levels);
    ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
    const std::string tec = d.read("tec3_00000.dat");
    EXPECT_NE(tec.find(",E=900,"), std::string::npos) << tec.substr(0, 400);
  }
}

// P 10 1 writes one result file a step, as the main driver does: in the
// sediment loop one per step (and the loop's own at its end), in a flow of
// its own one per pass (each pass is an iteration) and the converged one;
// never one per outer iteration of a level's solve, which all hold the same
// iteration number.
TEST(MGSsolverCase, ResultFilesOnePerStep) {
  CaseDir plain;
  writeTrench(plain, 1, "P 10 1\n");
  ASSERT_EQ(plain.run(kPassive), 1) << plain.boogie();
  const int perStep = resultFiles(plain);
  EXPECT_EQ(perStep, 2) << "one a step; the end of the loop writes one more";
  CaseDir sequenced;
  writeTrench(sequenced, 1, "P 10 1\nF 152 2\n");
  ASSERT_EQ(sequenced.run(kPassive), 1) << sequenced.boogie();
  EXPECT_EQ(resultFiles(sequenced), perStep) << sequenced.boogie();

  // The channel's steady flow: one file for each pass that did not
  // converge, and the converged one (the real grid's solve converges in its
  // first pass, after hundreds of outer iterations).
  CaseDir flow;
  flow.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  flow.write("control", reducedControl("channel", {{"K 1", "K 1 2"}, {"F 329", ""}, {"G 24", ""}}) +
                            "P 10 1\nF 152 2\n");
  ASSERT_EQ(flow.run(kPassive), 1) << flow.boogie();
  const std::string log = flow.boogie();
  ASSERT_TRUE(flow.boogieHas("Solution converged")) << log;
  const int passes = log.find("Iter: 2,") == std::string::npos ? 1 : 2;
  std::size_t lines = 0;
  for (std::size_t at = log.find("Iter: 1,"); at != std::string::npos; at = log.find("Iter: 1,", at + 1)) ++lines;
  EXPECT_GT(lines, 100u) << "hundreds of outer iterations in the first pass";
  EXPECT_EQ(resultFiles(flow), passes) << log;
}

// F 152 asks the grid for levels whenever grid sequencing takes the flow:
// more levels than the grid holds are refused before any iteration under the
// main and the hydrostatic drivers (F 152 comes before F 68 in the choice of
// the driver), for a flow (W) and for the sediment loop (S).
TEST(MGSsolverCase, LevelsTheGridCannotHoldAreRefusedUnderEveryDriver) {
  struct DriverRow {
    const char* name;
    const char* lines;
  };
  const DriverRow drivers[] = {{"main", ""}, {"hydrostatic", "F 68 1\n"}};
  for (const DriverRow& drv : drivers) {
    SCOPED_TRACE(drv.name);
    CaseDir flow;
    flow.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    flow.write("control", reducedControl("channel", {{"K 1", "K 1 5"}}) + drv.lines + "F 152 5\n");
    expectRefused(flow, flow.run(kPassive), {5, 2, 4});
    CaseDir sediment;
    writeTrench(sediment, 1, std::string(drv.lines) + "F 152 4\n");
    expectRefused(sediment, sediment.run(kPassive), {4, 2, 3});
  }
}

// The modular driver (F 328 1) and the fast driver (F 170) come before grid
// sequencing in the choice of the driver and compute on the real grid alone.
// Beside them F 152 is not used, and boogie says so at reading; the run is
// the run without it: a flow of letter W counts its iterations 1..K 1
// (before, every iteration was "Iter: 0" and K 1 was replaced by 300), a
// step of the sediment loop gives the same field, and a value the grid
// cannot hold is no longer a reason to refuse the run. One thread, so that
// the runs with and without F 152 can be compared digit for digit.
TEST(MGSsolverCase, NotUsedBesideTheModularAndTheFastDriver) {
  struct DriverRow {
    const char* lines;
    const char* taker;
  };
  for (const DriverRow& drv : {DriverRow{"F 328 1\n", "the modular driver of F 328 1"},
                               DriverRow{"F 170 1\n", "the fast driver of F 170 1"}}) {
    SCOPED_TRACE(drv.lines);
    CaseDir plainFlow;
    plainFlow.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    plainFlow.write("control", reducedControl("channel", {{"K 1", "K 1 12"}, {"F 206", "F 206 0"}}) + drv.lines);
    ASSERT_EQ(plainFlow.run(kPassive), 1) << plainFlow.boogie();
    const std::string plainLog = plainFlow.boogie();
    const std::size_t last = plainLog.find("Iter: 12,");
    ASSERT_NE(last, std::string::npos) << plainLog;
    const std::string lastLine = plainLog.substr(last, plainLog.find('\n', last) - last);
    for (int levels : {2, 5}) {
      SCOPED_TRACE("F 152 " + std::to_string(levels));
      CaseDir flow;
      flow.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
      flow.write("control", reducedControl("channel", {{"K 1", "K 1 12"}, {"F 206", "F 206 0"}}) + drv.lines +
                                "F 152 " + std::to_string(levels) + "\n");
      ASSERT_EQ(flow.run(kPassive), 1) << flow.boogie();
      const std::string log = flow.boogie();
      EXPECT_NE(log.find("Warning for F 152 in control: F 152 " + std::to_string(levels) +
                         " is not used in run letter W: " + drv.taker +
                         " computes the flow there on the real grid alone, with the iterations of K 1, whatever "
                         "F 152 says"),
                std::string::npos)
          << log;
      EXPECT_EQ(log.find("Iter: 0,"), std::string::npos) << log;
      EXPECT_EQ(log.find("Iter: 13,"), std::string::npos) << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      EXPECT_NE(log.find(lastLine), std::string::npos) << "the run without F 152 ends with\n" << lastLine << "\n" << log;
    }
    // The trench of the tests on one thread.
    const auto writeStep = [](const CaseDir& d, const std::string& extra) {
      d.write("koosurf", reducedKoosurf("dredged-trench", 5, 1));
      d.write("control", reducedControl("dredged-trench", {{"G 1 ", "G 1 13 8 10 1"},
                                                           {"K 1 ", "K 1 1"},
                                                           {"F 206", "F 206 0"},
                                                           {"P 10", ""},
                                                           {"G 24", ""}}) +
                             extra);
    };
    CaseDir plainStep;
    writeStep(plainStep, drv.lines);
    ASSERT_EQ(plainStep.run(kPassive), 1) << plainStep.boogie();
    const ResultField base = readResultFile(plainStep.read("result.end"));
    ASSERT_FALSE(base.cells.empty());
    CaseDir step;
    writeStep(step, std::string(drv.lines) + "F 152 2\n");
    ASSERT_EQ(step.run(kPassive), 1) << step.boogie();
    EXPECT_NE(step.boogie().find(std::string("Warning for F 152 in control: F 152 2 is not used in run letter S: ") +
                                 drv.taker),
              std::string::npos)
        << step.boogie();
    EXPECT_FALSE(step.boogieHas("grid sequencing solves each step of the sediment loop")) << step.boogie();
    const ResultField field = readResultFile(step.read("result.end"));
    ASSERT_EQ(field.cells.size(), base.cells.size());
    for (int f = 0; f < 3; ++f) EXPECT_EQ(largestDifference(field, base, f), 0.0) << "velocity component " << f;
  }
}

// The flume moves its free surface every 100 outer iterations (K 1 second
// value) while its residual is below G 6's limit, 46 times before the main
// driver converges. Grid sequencing gives the same flow: its passes hold the
// iteration number, and the interval counts the real grid's outer
// iterations instead (counted by the pass, the surface never moved and the
// sequenced flow converged on its start levels, 18 % of the largest speed
// off the main driver's field).
TEST(MGSsolverCase, FlumeWithItsSurfaceIntervalGivesTheMainDriversFlow) {
  CaseDir plain;
  plain.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  plain.write("control", readTextFile(kExampleRoot + "flume/control"));
  ASSERT_EQ(plain.run(kPassive), 1) << plain.boogie();
  ASSERT_TRUE(plain.boogieHas("Solution converged")) << plain.boogie();
  const ResultField base = readResultFile(plain.read("result.end"));
  ASSERT_FALSE(base.cells.empty());
  double largest = 0.0;
  for (const auto& [c, v] : base.cells) largest = std::max(largest, std::hypot(v[0], v[1], v[2]));
  ASSERT_GT(largest, 1.0);
  // The regression update of F 143 moves the surface by the pressures of the
  // outer iterations since its last move: where the coarse levels, made anew
  // after each new grid, started from the real grid's means, the real grid
  // took a jolt at the start of every pass, the pressures of its first
  // iterations moved the surface by millimetres each pass, and the passes
  // never settled. Each converges in 17 passes: 40 bound the run.
  for (const char* update : {"", "F 143 1\n", "F 143 2\n"}) {
    SCOPED_TRACE(update);
    CaseDir sequenced;
    sequenced.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    sequenced.write("control", reducedControl("flume", {{"K 1", "K 1 40 100"}}) + update + "F 152 2\n");
    ASSERT_EQ(sequenced.run(kPassive), 1) << sequenced.boogie();
    ASSERT_TRUE(sequenced.boogieHas("Solution converged")) << sequenced.boogie();
    const ResultField field = readResultFile(sequenced.read("result.end"));
    ASSERT_EQ(field.cells.size(), base.cells.size());
    for (int f = 0; f < 3; ++f)
      EXPECT_LT(largestDifference(field, base, f), 0.002 * largest) << "velocity component " << f;
  }
}

// A step of the sediment loop whose passes end early, because its real grid
// converges (F 221 1) or because the coarsest level finds the held step
// solved at once, takes its results from that solve; its component file
// (P 9 1) comes after them, as in a step that ran its passes out: one per
// step. Steps that ended early wrote none.
TEST(MGSsolverCase, ConvergedSedimentStepsWriteTheirComponentFiles) {
  CaseDir d;
  writeTrench(d, 3, "F 152 2\nF 221 1\nF 50 1\nM 1 0 10.0\nP 9 1\n");
  ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
  const std::string log = d.boogie();
  int steps = 0;
  for (std::size_t at = log.find(". Continuity: Bedchange"); at != std::string::npos;
       at = log.find(". Continuity: Bedchange", at + 1))
    ++steps;
  EXPECT_EQ(steps, 3) << log;
  for (const char* name : {"compres.000", "compres.001", "compres.002"}) EXPECT_TRUE(d.exists(name)) << name;
  EXPECT_FALSE(d.exists("compres.003"));
}

// The end of a flow of run letter W on the real engine: a flow whose
// cross-sections end far from its inflow says so in a warning (the run keeps
// its status), under every driver the check reaches; a converged flow says
// nothing; a transient surface whose sections miss what its moves stored
// fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kWarning =
    "Warning: at the end of the flow computation the cross-sections of the grid do not carry the inflow: they pass ";

// The straight channel of 20 x 5 columns of 1 m, 1 m3/s from west to east.
const std::string kChannel = "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 237 1 1.0\nF 237 2 1.0\nF 206 1\n";

// The worst departure the warning gives, in %; -1 without a warning.
double warnedShare(const std::string& log) {
  const std::size_t at = log.find(kWarning);
  if (at == std::string::npos) return -1.0;
  EXPECT_EQ(log.find(kWarning, at + 1), std::string::npos) << "said once\n" << log;
  const std::size_t p = log.find("m3/s that come in, ", at);
  EXPECT_NE(p, std::string::npos) << log;
  return p == std::string::npos ? -1.0 : std::strtod(log.c_str() + p + 19, nullptr);
}

}  // namespace

// Three iterations leave every driver's channel far from its inflow (the
// water has not reached the outlet yet): the warning names it, whatever the
// driver, and the run ends as it would without it, steady (a flow stopped
// within its first iterations is still on its way from the start field) or
// transient (a flow still filling its reach). The hydrostatic driver solves
// its depth-averaged block twenty times per iteration and carries the
// inflow after three steady iterations; three transient steps of 1 ms with
// one inner iteration each leave it 10 % off. (Without inner iterations,
// F 33 second value 0, no driver would move the water: refused at reading.)
// A steady flow that converged or iterated 1 000 times has settled: beyond
// 10 % off its inflow it is no result, and the run fails with the error that
// names the bound. The channel example with a moving surface under the
// depth-averaged driver (F 36 21, F 234 3, F 68 3), whose levels stay as
// they start, ends 17 % off after 2 000 iterations: a failure; 999
// iterations are still a start (the flume with a moving surface is 25 % off
// after 300 iterations on its way to its uniform depth).
TEST(SectionEndCase, AFlowFarFromItsInflowIsNamedUnderEveryDriver) {
  for (const char* driver : {"", "F 68 1\nF 33 0.001 1\n", "F 170 1\n", "F 328 1\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", kChannel + "K 1 3\n" + driver);
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    EXPECT_GT(warnedShare(dir.boogie()), 5.0) << dir.boogie();
  }
  const std::string kError = "Error: at the end of the steady flow computation the cross-sections of the grid do not "
                             "carry the inflow: they pass ";
  const struct {
    const char* limit;
    int status;
  } rows[] = {{"K 1 2000 100", 2}, {"K 1 999 100", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.limit);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    dir.write("control", reducedControl("channel", {{"K 2 ", "K 2 0 1"}, {"K 1 ", row.limit}, {"F 206 ", "F 206 1"}}) +
                             "G 6 1 0 0 0.1 1.0\nF 91 21 4\nF 36 21\nF 234 3\nF 68 3\n");
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), row.status) << dir.boogie();
    const std::string log = dir.boogie();
    const std::size_t at = log.find(kError);
    if (row.status == 1) {
      EXPECT_EQ(at, std::string::npos) << log;
      EXPECT_GT(warnedShare(log), 10.0) << log;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("beyond the 10 % a steady flow may leave once it has converged or made 1000 iterations", at), std::string::npos) << log;
    EXPECT_EQ(warnedShare(log), -1.0) << "the error, not the warning\n" << log;
  }
}

// Where the timei series gives the discharges (2 m3/s here), the flow takes
// them and F 237 is not used: the sections are held to the discharge of the
// series (held to F 237's 1 m3/s they were "100 % off"), the inflow speed
// of an F 237 of 1e6 m3/s is not named, and the hydrostatic driver's
// residual scales come from the discharge it computes with (from F 237's
// 1e6 m3/s they ended its iterations at once: its sections passed 7 to 27
// times the series' discharge).
TEST(SectionEndCase, TheSectionsAreHeldToTheDischargeOfTheTimeSeries) {
  const std::string timei = "D 0 2 2 0 0 0 0 0 0 0\nD 100000 2 2 0 0 0 0 0 0 0\n";
  for (const char* lines : {"", "F 237 1 1e6\nF 237 2 1e6\n", "F 68 1\nF 237 1 1e6\nF 237 2 1e6\n"}) {
    SCOPED_TRACE(lines);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("timei", timei);
    dir.write("control", kChannel + "K 1 30\nF 33 1.0 20\n" + lines);
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(warnedShare(log), -1.0) << log;
    EXPECT_EQ(log.find("a mean speed of"), std::string::npos) << log;
  }
}

// The converged channel carries its inflow in every section (to 1e-9):
// nothing is said.
TEST(SectionEndCase, AConvergedFlowSaysNothing) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control", kChannel + "K 1 4000\n");
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  EXPECT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
  EXPECT_EQ(warnedShare(dir.boogie()), -1.0) << dir.boogie();
}

// The transient kinematic surface (F 36 16, equal corner weights) in a
// flume one column wide (20 columns of 4 m by 2 m, bed slope 0.001), whose
// inflow group brings 1 m3/s and whose outflow group takes none (F 237 2
// not given): over 300 steps of 1 s the levels of the whole flume store 189
// of the 300 m3 that came in, and the sections pass water out at the east
// end where no group takes it. The run fails with the ledger over every
// strip (before the end strips were counted, the last move's sections gave
// the error instead: 0.08 to 0.90 m3/s, 7.4 % of the largest discharge).
TEST(SectionEndCase, ATransientSurfaceThatLetsTheWaterThroughFails) {
  std::ostringstream k;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 2; ++j) {
      char line[96];
      const double x = 4.0 * (i - 1);
      std::snprintf(line, sizeof line, "%d %d %.2f %.2f %.4f 0.5\n", i, j, x, 2.0 * (j - 1), 0.08 - 0.001 * x);
      k << line;
    }
  CaseDir dir;
  dir.write("koosurf", k.str());
  dir.write("control", "F 2 YW\nG 1 24 5 12 1\nF 314 1 1\nF 237 1 1.0\nF 16 0.01\nK 1 300 100\nF 33 1.0 10\nF 36 16\n"
                       "F 179 0 0\n");
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"}), 2) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_NE(log.find("Iter: 300,"), std::string::npos) << log;
  const std::string head = "Error: the water surface of F 36 16 does not keep the water. Over its 300 moves the water "
                           "levels between grid lines 1 and 21 stored ";
  const std::size_t at = log.find(head);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NE(log.find("where the flow brought 300 m3 there", at), std::string::npos) << log;
  EXPECT_NE(log.find("went missing", at), std::string::npos) << log;
  EXPECT_EQ(warnedShare(log), -1.0) << "the error, not the warning\n" << log;
}

// The sediment loop of letter S names the sections of the flow of its last
// step, as letter W names its own: one step of 0.1 s from rest with one
// inner iteration leaves the channel far off its inflow, a start: the
// warning; three such steps leave it 94 % off, and under the channel's lid
// nothing stores water, so the steps were not solved: the run fails, though
// each step's sediment balance misses less than 0.9 % of its inflow (steps of 1 s left
// the second step's flow 6.3 % short of it, and the run failed: sediment
// moved on water that had not settled); thirty steps of twenty carry it. The settling basin after 120 steps: its bed change has
// rebuilt the grid with more cells where the sand settled, and the fluxes
// interpolated there miss the inflow by 7.7 % in the result file, but the
// flow of the last step carried it: no warning. F 68 2 solves no flow in its
// steps: the loop says so once and measures no sections (the warning named
// the sections of the flow read by letter R as if a step had computed them;
// on water at rest, 100 %). The flow it reads carries its inflow: one that
// does not ends the run before its first step.
TEST(SectionEndCase, TheSedimentLoopNamesTheSectionsOfTheFlowOfItsLastStep) {
  const std::string sediment = "F 37 2\nS 1 0.0003 0.04\nN 0 1 1.0\nM 1 1 0.00018\n";
  const std::string noFlow = "F 68 2: the sediment loop of letter S solves no flow: each step moves the sediment and "
                             "the bed on the flow the loop starts from, and the cross-sections of the steps are not "
                             "measured against the inflow\n";
  const struct {
    const char* name;
    std::string control;
    bool warned;
    bool solvesNoFlow = false;
    std::string flowFirst = "";  // a flow whose result letter R reads
    int status = 1;
  } rows[] = {
      {"one step of one inner iteration", "F 2 YS\n" + kChannel.substr(7) + "K 1 1\nF 33 0.1 1\n" + sediment, true},
      {"three steps of one inner iteration", "F 2 YS\n" + kChannel.substr(7) + "K 1 3\nF 33 0.1 1\n" + sediment, false,
       false, "", 2},
      {"thirty steps of twenty", "F 2 YS\n" + kChannel.substr(7) + "K 1 30\nF 33 1.0 20\n" + sediment, false},
      {"settling basin", "", false},
      {"F 68 2 on a flow read by letter R", "F 2 YRS\n" + kChannel.substr(7) + "K 1 3\nF 33 1.0 1\nF 68 2\n" + sediment,
       false, true, "F 2 YWM\n" + kChannel.substr(7) + "K 1 400\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CaseDir dir;
    if (row.control.empty()) {
      dir.write("koosurf", readTextFile(kExampleRoot + "settling-basin/koosurf"));
      dir.write("control", reducedControl("settling-basin", {{"K 1 ", "K 1 120"}}));
    } else {
      dir.write("koosurf", straightChannelKoosurf());
      if (!row.flowFirst.empty()) {
        dir.write("control", row.flowFirst);
        ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
        dir.write("result", dir.read("result.end"));
      }
      dir.write("control", row.control);
    }
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), row.status) << dir.boogie();
    ASSERT_NE(dir.boogie().find("Continuity: Bedchange"), std::string::npos) << dir.boogie();
    EXPECT_EQ(dir.boogie().find(noFlow) != std::string::npos, row.solvesNoFlow) << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error: at the end of the transient flow computation the cross-sections of the grid "
                                "do not carry the inflow") != std::string::npos,
              row.status == 2)
        << dir.boogie();
    if (row.warned)
      EXPECT_GT(warnedShare(dir.boogie()), 50.0) << dir.boogie();
    else
      EXPECT_EQ(warnedShare(dir.boogie()), -1.0) << dir.boogie();
  }
}

// The sediment loop gives the sections of its last flow, measured on the grid
// that flow was solved on, beside what its velocities pass on the grid of the
// step's bed change, which the result files hold. The trench over a sub-bed
// block of mud (F 236 2, moved by the flux part alone, F 254 1: with the
// velocity part the mud loses its volume and the run fails): the block under
// the bed carries none of the river's water, so the sections are measured
// there as on any grid; one step carries the 10 m3/s through every section
// of its own grid.
TEST(SectionEndCase, TheSedimentLoopGivesTheSectionsOfItsLastFlowOnItsOwnGrid) {
  const std::string line = "Cross-sections of the flow of the last time step: ";
  const char* rows[] = {"", "G 1 53 14 10 1\nF 236 2 1 0 0.3\nF 254 1\n"};
  for (const char* lines : rows) {
    SCOPED_TRACE(lines);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}, {"G 1 ", ""}}) +
                             (*lines ? lines : "G 1 53 8 10 1\n"));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    double low = 0, high = 0, in = 0, off = -1, fileLow = 0, fileHigh = 0;
    int gridLine = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + at + line.size(),
                          "%lf to %lf m3/s on its own grid for the %lf m3/s that come in (%lf %% off at grid line %d); "
                          "on the grid of its bed change, which the result files hold, its velocities pass %lf to %lf",
                          &low, &high, &in, &off, &gridLine, &fileLow, &fileHigh),
              7)
        << log;
    EXPECT_DOUBLE_EQ(in, 10.0) << log;
    EXPECT_LT(off, 1.0) << log;
    EXPECT_NEAR(low, 10.0, 0.1) << log;
    EXPECT_NEAR(high, 10.0, 0.1) << log;
    EXPECT_GT(fileLow, 0.0) << log;
    EXPECT_GE(fileHigh, fileLow) << log;
  }
}

// The last surface move of a transient method in the sediment loop is judged
// as at the end of letter W. On the dredged trench (10 m3/s, steps of 60 s
// with a free surface) F 36 1 and 16 let the water through the surface
// while their moves store almost nothing. Over its bed of sand the first
// step's flow does not settle (an average largest residual of 6.3 after
// 200 inner iterations of F 489, and as much after 2 500) and its sediment
// balance misses 35 % of the step's inflow: the run fails at that step,
// before the loop ends, and says so. Over gravel of 5 cm, which the flow
// cannot move, and in clear water the steps move no sediment, so nothing is
// missing and the loop ends: its last move is judged, and the run fails
// with the error of the surface. F 36 1 after three steps: -6.2 to 9.9 m3/s
// through the sections, 162 % of the largest discharge through the surface;
// F 36 16 after its one step: -5.1 to 9.4 m3/s, 64 % (its second step's
// flow diverges, residuals of 7e6, and scours the gravel: that step fails
// as the steps over sand do). F 36 1 on the channel of 1 m cells, settled
// over 400 steps of 0.5 s with the sediment of the trench, keeps its water:
// a good run.
TEST(SectionEndCase, TheSedimentLoopJudgesItsLastSurfaceMove) {
  const std::string sediment = "F 37 2\nS 1 0.0003 0.04\nN 0 1 1.0\nM 1 1 0.00018\n";
  enum Bed { kSand, kGravel, kChannel };
  const struct {
    int method;
    Bed bed;
    const char* steps;  // K 1 on the trench
    int status;
    bool surfaceError;  // the error of the surface, or that of the unsettled first step
  } rows[] = {{1, kSand, "K 1 3", 2, false},
              {16, kSand, "K 1 3", 2, false},
              {1, kGravel, "K 1 3", 2, true},
              {16, kGravel, "K 1 1", 2, true},
              {1, kChannel, "", 1, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE("F 36 " + std::to_string(row.method) +
                 (row.bed == kSand ? " on the trench of sand" : row.bed == kGravel ? " on the trench of gravel" : " on the channel"));
    CaseDir dir;
    if (row.bed != kChannel) {
      dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
      std::vector<std::pair<std::string, std::string>> replace = {{"K 1 ", row.steps}, {"K 2 ", "K 2 0 1"}};
      if (row.bed == kGravel) replace.insert(replace.end(), {{"S 1 ", "S 1 0.05 1.0"}, {"M 1 ", ""}});
      dir.write("control", reducedControl("dredged-trench", replace) + "F 36 " + std::to_string(row.method) + "\n" +
                               (row.method == 1 ? "" : "F 179 0 0\n"));
    } else {
      dir.write("koosurf", straightChannelKoosurf());
      dir.write("control", "F 2 YS\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 1\nF 36 1\nF 175 0.5\n"
                           "G 18 0.2 0 0 0 4.07e-4 1.86e-6\nF 33 0.5 5\nK 1 400\n" + sediment);
    }
    ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), row.status) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_NE(log.find("Continuity: Bedchange"), std::string::npos) << log;
    const std::string error = "Error: the water surface of F 36 " + std::to_string(row.method) + " does not keep the water";
    EXPECT_EQ(log.find(error) != std::string::npos, row.surfaceError) << log;
    const std::string unsettled = "Error: the flow of time step 1 has not settled within its 200 inner iterations under "
                                  "the flow driver WaterSolve (the main driver), and the water it leaves unbalanced "
                                  "from cell to cell took out of the books ";
    const std::size_t at = log.find(unsettled);
    EXPECT_EQ(at != std::string::npos, row.bed == kSand) << log;
    if (at != std::string::npos) {
      // The share of the step's inflow the sand lost: 34.7 %.
      const std::string kg = " kg of sediment, ";
      const std::size_t share = log.find(kg, at);
      ASSERT_NE(share, std::string::npos) << log;
      EXPECT_GT(std::strtod(log.c_str() + share + kg.size(), nullptr), 30.0) << log;
      EXPECT_NE(log.find("More inner iterations (F 489, now 200, for the first step)", at), std::string::npos) << log;
    }
    EXPECT_EQ(warnedShare(log), -1.0) << log;
  }
}

// Over a whole run the levels of every strip are held to the water the flow
// brought there, the end strips to what the discharge groups pass in and out,
// under both drivers that move a transient surface and in the sediment loop.
// The channel of 1 m cells with equal corner weights (F 179 0 0): F 36 16
// moves the surface by the water its top cells gain, F 36 17 half by the
// velocity through the top face. Both keep their water over 300 s of 0.1 s
// steps (the sections 1 000.4 to 1 008.1 kg/s for 1 000 under 17) and over
// the 400 steps of 0.5 s of the sediment loop: no error. (While the top cells
// at the groups did not count the group water, 17 stored about 23 m3 more
// than the flow brought between the end strips and failed.)
TEST(SectionEndCase, LevelsOverTheRunKeepTheWaterOfEveryStrip) {
  const std::string sediment = "F 37 2\nS 1 0.0003 0.04\nN 0 1 1.0\nM 1 1 0.00018\n";
  const struct {
    int method;
    const char* letters;
    const char* driver;
  } rows[] = {{16, "YW", ""}, {17, "YW", ""}, {16, "YW", "F 328 1\n"}, {17, "YW", "F 328 1\n"}, {17, "YS", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE("F 36 " + std::to_string(row.method) + ", F 2 " + row.letters + " " + row.driver);
    const bool loop = std::string(row.letters) == "YS";
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", std::string("F 2 ") + row.letters + "\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\n" +
                             "K 2 0 1\nF 36 " + std::to_string(row.method) +
                             "\nF 175 1.0\nF 24 6\nG 18 0.2 0 0 0 4.07e-4 1.86e-6\nF 206 1\nF 179 0 0\n" +
                             (loop ? "F 33 0.5 5\nK 1 400\n" + sediment : "F 33 0.1 5\nK 1 3000\n") + row.driver);
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_EQ(warnedShare(log), -1.0) << log;
  }
}

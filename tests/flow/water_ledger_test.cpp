// The ledger of a transient surface over a whole flow: what its moves stored
// in the strips away from the ends against what the flow brought there. A
// channel of 6 strips of 10 m by 10 m (columns i = 2..7, two columns of 5 m
// and two cells each), group 1 entering at the west faces of strip 2 and
// group 2 leaving at the east faces of strip 7. Each move takes 1 s; the
// moves change the corner levels as a method would, and the flow through
// every cross-section is set before each move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/control.h"
#include "state/arrays.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

SmallGrid channel() {
  SmallGrid g;
  g.nx = 6, g.ny = 2, g.nz = 2;
  g.dx = 10.0, g.dy = 5.0;
  g.build();
  auto group = [&g](int n, int inflow, int i, bool east) {
    DischargeGroup& G = DischargeStruct[n];
    G.inflow = inflow;
    G.discharge = 1000.0;
    G.surfno = 0;
    for (int j = g.j1(); j <= g.j2(); ++j)
      for (int k = 1; k <= g.nz; ++k) {
        const int c = g.cell(i, j, k);
        G.face[G.surfno++] = east ? Cflatee[c] : Cflatew[c];
      }
  };
  group(1, 1, g.i1(), false);
  group(2, 0, g.i2(), true);
  TimeStep = 1.0;
  FlagTFS = 16;
  return g;
}

// Every cross-section i passes q(i) kg/s eastward, spread over its cells.
template <class Q>
void setSections(const SmallGrid& g, Q q) {
  for (int i = g.i1(); i <= g.i2(); ++i)
    for (int j = g.j1(); j <= g.j2(); ++j)
      for (int k = 1; k <= g.nz; ++k) {
        Fflux[Cflatee[g.cell(i, j, k)]] = q(i) / (g.ny * g.nz);
        if (i == g.i1()) Fflux[Cflatew[g.cell(i, j, k)]] = q(i - 1) / (g.ny * g.nz);
      }
}

// One move of 1 s that raises the water level of grid lines from..to by dz.
void move(const SmallGrid& g, int from, int to, double dz) {
  rememberSectionsBeforeSurfaceMove(1.0);
  for (int i = from; i <= to; ++i)
    for (int j = g.j1() - 1; j <= g.j2(); ++j) zval[i][j][znumber] += dz;
  rememberSectionsAfterSurfaceMove();
}

const std::string kLedger = "Error: the water surface of F 36 16 does not keep the water. Over its ";

struct Row {
  const char* name;
  double through;   // kg/s through the channel
  double brought;   // kg/s more entering (group 1 and line 2) than leaving (group 2)
  int from, to;     // the grid lines each move raises
  double dz;        // m per move
  int options;      // 1: F 154 1 (smoother), 2: F 353 2 (outlet relaxation), 3: an unmeasured move first
  const char* said; // the ledger's error names this, or nullptr: no error
};

}  // namespace

// 100 moves: levels that rise by what the flow brings keep the ledger; a rise
// that no flow brings is named once it exceeds 5 % of the water that passed
// and 1 mm of level over the strips; a fall likewise. Every strip counts, the
// end strips with what the groups pass in and out there; under a smoother
// only the strips away from the ends and the strips next to them. A boundary
// that relaxes rows inward, or a move that was not measured, leaves no
// ledger to judge.
TEST(WaterLedger, TheMovesOfAFlowStoreWhatItBroughtBetweenTheEnds) {
  const Row rows[] = {
      // all six strips: lines 1..7 raised by 0.2 mm a move store 0.12 m3 a move
      {"brought by the flow", 1000.0, 120.0, 1, 7, 0.0002, 0, nullptr},
      {"from nowhere", 1000.0, 0.0, 1, 7, 0.0002, 0,
       "100 moves the water levels between grid lines 1 and 7 stored 12 m3, where the flow brought 0 m3 there: 12 m3 "
       "came from nowhere, 12.0 % of the 100 m3 that passed, or 0.02 m of level over their 600 m2"},
      {"went missing", 1000.0, 0.0, 1, 7, -0.0002, 0, "12 m3 went missing"},
      {"within 5 % of what passed", 1000.0, 0.0, 1, 7, 0.00005, 0, nullptr},
      // 1 kg/s passes: 0.1 m3 over the run; 0.05 mm a move is 0.5 mm of level in all
      {"within 1 mm of level", 1.0, 0.0, 1, 7, 0.000005, 0, nullptr},
      {"past 1 mm of level", 1.0, 0.0, 1, 7, 0.00002, 0, "or 0.002 m of level over their 600 m2"},
      // the inlet line alone raises half of strip 2, the end strip
      {"at the end strip", 1000.0, 0.0, 1, 1, 0.0024, 0, "between grid lines 1 and 7 stored 12 m3"},
      {"at the end strip under a smoother", 1000.0, 0.0, 1, 1, 0.0024, 1, nullptr},
      {"next to the end under a smoother", 1000.0, 0.0, 2, 2, 0.0012, 1, nullptr},
      {"a smoother keeps the inner strips", 1000.0, 0.0, 3, 5, 0.0004, 1, "between grid lines 3 and 5 stored 8 m3"},
      {"outlet relaxation", 1000.0, 0.0, 1, 7, 0.0002, 2, nullptr},
      {"an unmeasured move", 1000.0, 0.0, 1, 7, 0.0002, 3, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir in;
    const SmallGrid g = channel();
    DischargeStruct[1].discharge = DischargeStruct[2].discharge = r.through;
    DischargeArray[1] = r.through + r.brought;
    DischargeArray[2] = r.through;
    if (r.options == 1) SurfSmoothFlag = 1, SurfSmoothVal = 0.1;
    if (r.options == 2) surfaceDownstreamDamp = 2;
    forgetRunError();
    forgetSurfaceMoves();
    // Lines 2..6 bound the inner strips; the section of line 1 is the inflow.
    setSections(g, [&r](int i) { return i <= 2 ? r.through + r.brought : r.through; });
    if (r.options == 3) {
      rememberSectionsBeforeSurfaceMove(0.0);  // a move the records could not measure
      rememberSectionsAfterSurfaceMove();
    }
    for (int n = 0; n < 100; ++n) move(g, r.from, r.to, r.dz);
    warnSectionsOffInflow();
    const std::string log = readTextFile("boogie");
    if (r.said) {
      EXPECT_NE(log.find(kLedger), std::string::npos) << log;
      EXPECT_NE(log.find(r.said), std::string::npos) << log;
      EXPECT_TRUE(RunErrorReported) << log;
    } else {
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      EXPECT_FALSE(RunErrorReported) << log;
    }
  }
}

// A new flow starts a new ledger: the moves of an earlier flow that was not
// judged do not count, and a judged flow leaves nothing behind.
TEST(WaterLedger, EachFlowKeepsItsOwnLedger) {
  InProjectDir in;
  const SmallGrid g = channel();
  forgetRunError();
  setSections(g, [](int) { return 1000.0; });
  for (int n = 0; n < 100; ++n) move(g, 2, 6, 0.0002);
  forgetSurfaceMoves();
  for (int n = 0; n < 20; ++n) move(g, 2, 6, 0.0);
  warnSectionsOffInflow();
  EXPECT_EQ(readTextFile("boogie").find("Error"), std::string::npos) << readTextFile("boogie");
  for (int n = 0; n < 100; ++n) move(g, 2, 6, 0.0);
  warnSectionsOffInflow();
  EXPECT_EQ(readTextFile("boogie").find("Error"), std::string::npos) << readTextFile("boogie");
  EXPECT_FALSE(RunErrorReported);
}

// The levels of the channel's grid points (1 m deep) along grid line j = 2,
// i = 1..7: a slope and a step leave the surface alone; levels that go up
// and down from point to point by 4 mm (0.4 % of the depth) fail the run
// with the grid line, the point and the height; by 0.8 mm (below 1 mm and
// 0.15 % of the depth) they do not.
TEST(SurfaceZigzag, LevelsThatAlternateAlongAGridLineFailTheRun) {
  const struct {
    const char* name;
    double (*level)(int i);
    const char* said;
  } rows[] = {
      {"flat", [](int) { return 1.0; }, nullptr},
      {"a slope", [](int i) { return 1.0 - 0.01 * i; }, nullptr},
      {"a step", [](int i) { return i >= 4 ? 1.05 : 1.0; }, nullptr},
      {"an alternation", [](int i) { return 1.0 + (i % 2 ? 0.004 : -0.004); },
       "Error: the water surface of F 36 16 zig-zags: along grid line j = 2 its levels alternate from grid point to "
       "grid point by 0.004 m at grid point (4, 2), 0.40 % of the depth of 0.996 m there"},
      {"a small alternation", [](int i) { return 1.0 + (i % 2 ? 0.0008 : -0.0008); }, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir in;
    const SmallGrid g = channel();
    forgetRunError();
    for (int i = g.i1() - 1; i <= g.i2(); ++i) zval[i][2][znumber] = r.level(i);
    EXPECT_EQ(surfaceZigzagFailed(), r.said != nullptr);
    const std::string log = readTextFile("boogie");
    if (r.said) {
      EXPECT_NE(log.find(r.said), std::string::npos) << log;
      EXPECT_TRUE(RunErrorReported) << log;
    } else {
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    }
  }
}

// A transient flow whose steps end with their residuals (of continuity,
// equation 4, or of a velocity) as given, at the end of the flow: steps left
// above the bound of 0.01 are named in a warning, and a last step whose
// continuity is a hundred times above it or more, and above an earlier
// step's, has not solved it even roughly where the flow once did, and fails
// the run. The residuals of the velocities, relative to
// the velocities, are far larger in still water that is well solved. The
// first step is not counted among them: left unsolved, it is named on its
// own, as the flow carries it on into the steps after it.
TEST(UnsolvedSteps, ALastStepFarFromSolvedFailsTheFlowAndUnsolvedStepsWarn) {
  const struct {
    const char* name;
    std::vector<double> residuals;
    const char* said;  // nullptr: nothing
    bool failed;
    int equation = 4;  // whose residual the steps end with
  } rows[] = {
      {"solved", {0.005, 0.005, 0.004, 0.003}, nullptr, false},
      {"first step unsolved", {5.0, 0.005, 0.004, 0.003},
       "Warning: the first time step of the transient flow ended its 10 inner iterations (F 33 second value, or "
       "F 489 for the first step) with a velocity or continuity residual of 5 (equation 4)", false},
      {"unsolved", {5.0, 0.05, 0.04, 0.03}, "Warning: 3 of the 3 time steps after the first of the transient flow ran "
                                             "out of their 10 inner iterations", false},
      {"just below a hundred times", {5.0, 0.05, 0.2, 0.99}, "Warning: 3 of the 3 time steps", false},
      {"grown away", {5.0, 0.012, 0.2, 1.5},
       "Error: the last time step of the transient flow ran out of its 10 inner iterations (F 33 second value) with "
       "a continuity residual of 1.5, 150 times the 0.01 of a solved step, where step 2 ended with 0.012; 3 of the 3 "
       "time steps after the first were not solved (the largest residual 1.5, equation 4, in step 4). The flow has "
       "grown away from its time steps",
       true},
      {"far off from the start", {5.0, 0.05, 2.0, 1.5}, "Warning: 3 of the 3 time steps", false},
      // Measured against the least of the earlier steps, not the first of
      // them: below its second step's 2, the last step is 300 times the 0.005
      // of steps 3 and 4.
      {"grown away after solved steps", {5.0, 2.0, 0.005, 0.005, 1.5},
       "Error: the last time step of the transient flow ran out of its 10 inner iterations (F 33 second value) with "
       "a continuity residual of 1.5, 150 times the 0.01 of a solved step, where step 3 ended with 0.005; 2 of the 4 "
       "time steps after the first were not solved (the largest residual 2, equation 4, in step 2)",
       true},
      {"velocities far off in still water", {5.0, 50.0, 120.0, 181.0}, "Warning: 3 of the 3 time steps", false, 3},
      {"grown and then solved", {0.005, 2.0, 0.005, 0.005, 0.005, 0.005}, nullptr, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir in;
    const SmallGrid g = channel();
    TransInnerIter = 10;
    forgetRunError();
    forgetSurfaceMoves();
    setSections(g, [](int) { return 1000.0; });
    for (double residual : r.residuals) {
      beginTransientStep();
      for (int e = 1; e <= 4; ++e) MaxResidual[e] = e == r.equation ? residual : 0.0;
    }
    warnSectionsOffInflow();
    const std::string log = readTextFile("boogie");
    if (r.said)
      EXPECT_NE(log.find(r.said), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("time step"), std::string::npos) << log;
    EXPECT_EQ(RunErrorReported, r.failed) << log;
  }
}

// The sediment loop solves one step of its flow in each of its time steps,
// and its steps are judged by the same rule as those of letter W: a first
// step left above the bound is named with its residuals and F 489, the steps
// after it as letter W names them. Its steps' residuals were never taken,
// so that a first step left at a continuity residual of 0.2 said nothing
// (the settling basin: its bed change a third short of the solved step's).
TEST(UnsolvedSteps, TheStepsOfTheSedimentLoopAreJudgedAsThoseOfLetterW) {
  const struct {
    const char* name;
    std::vector<double> residuals;
    const char* said;  // nullptr: nothing
  } rows[] = {
      {"solved", {0.005, 0.005, 0.004}, nullptr},
      {"first step unsolved",
       {0.2, 0.005, 0.004},
       "Warning: the first time step of the flow of the sediment loop ended its 10 inner iterations (F 33 second "
       "value, or F 489 for the first step) with a velocity or continuity residual of 0.2 (equation 4), above the "
       "0.01 of a solved step (its residuals 0.00e+00 0.00e+00 0.00e+00 2.00e-01 0.00e+00 0.00e+00)"},
      {"only step unsolved", {0.2}, "Warning: the only time step of the flow of the sediment loop ended its inner"},
      {"unsolved", {0.2, 0.05, 0.04}, "Warning: 2 of the 2 time steps after the first of the flow of the sediment "
                                      "loop ran out of their 10 inner iterations"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir in;
    const SmallGrid g = channel();
    TransInnerIter = 10;
    FlagTSC = 2;
    forgetRunError();
    forgetSurfaceMoves();
    setSections(g, [](int) { return 1000.0; });
    for (double residual : r.residuals) {
      for (int e = 1; e <= 6; ++e) MaxResidual[e] = e == 4 ? residual : 0.0;
      rememberSectionsOfTheStep();
    }
    warnSectionsOfTheLastStep();
    FlagTSC = 0;
    const std::string log = readTextFile("boogie");
    if (r.said)
      EXPECT_NE(log.find(r.said), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    EXPECT_FALSE(RunErrorReported) << log;
  }
}

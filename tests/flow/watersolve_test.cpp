// The frame of the main flow driver, run on a small box grid with every stage
// and service replaced by a recorder: the order of the stages, the outer and
// inner counts, the previous-step copies, the relaxation factors, the result
// intervals, the stop rules and the options the frame itself selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/cellequations.h"
#include "flow/flow.h"
#include "flow/stages.h"
#include "state/arrays.h"
#include "state/alloc.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/flow_grid.h"
#include "support/in_dir.h"

namespace {

// Shared log that the recorders append to while WaterSolve() runs. A test reads the driver's
// behaviour from the texts and their order, so a change in the wording of a recorder changes what
// the tests compare against.
std::vector<std::string> events;
// Residual that every stage leaves in MaxResidual[1..6], by (Iter, inner i).
std::function<double(int, int)> residual;
// Result of printEndWaterSolve and of the pressure stage, by (Iter, inner i).
std::function<int(int, int)> endResult, pressureResult;
// Work done inside the momentum stage, by inner i.
std::function<void(int)> inMomentum;

void note(const std::string& what) { events.push_back(what); }
// Iter is read at the moment of the call, so the text holds the driver's own count: the momentum
// recorder called with i = 1 during outer iteration 2 writes "M2.1".
void noteAt(const std::string& what, int i) { note(what + std::to_string(Iter) + "." + std::to_string(i)); }

void recMetric() { note("metric"); }
void recBedMake() { note("BedMake"); }
void recStartup() { note("startup"); }
void recWCStart() { note("WCStart"); }
void recSetiPres() { note("SetiPresjPres"); }
// 0 lets the driver go on. ArraysThatCannotBeAllocatedEndTheRun puts in a function that returns -1
// to get the other road.
int recSialloc() {
  note("sialloc");
  return 0;
}
void recGridTest() { note("gridTest"); }
void recModifyGrid() { note("ModifyGrid"); }
void recAlgMG() { note("AlgMGMake"); }
void recSprintflow() { note("results" + std::to_string(Iter)); }
void recSurface() { note("surface" + std::to_string(Iter)); }
// The two numbers follow each other without a separator: copy 0 with b = 1 gives "tfs01", the text
// the test of the kinematic surface counts.
void recSurfaceTfs(int copy, int b) { note("tfs" + std::to_string(copy) + std::to_string(b)); }
void recSurfaceLS() { note("LS" + std::to_string(Iter)); }
void recGroundwater() { note("groundwater"); }
void recSlide() { note("slide"); }
void recTimestep() { note("timestep"); }
void recLimitMPI() { note("limitMPI"); }
// The driver passes only b, so the slot number has to be part of the function itself: one
// instantiation for each entry of thixoDamp. recThixo<1>(2) writes "thixo1b2".
template <int V>
void recThixo(int b) {
  note("thixo" + std::to_string(V) + "b" + std::to_string(b));
}
// The question mark makes a call over part of the range differ from the "waterflow" that the exact
// comparisons expect. A count by prefix takes both texts.
void recWaterflow(int first, int last) { note(first == WFStart && last == WFEnd ? "waterflow" : "waterflow?"); }
void recBoundary() { note("boundary"); }
// All six equations get the same value, so it does not matter which of them a stop rule looks at.
// Without a `residual` function it is 1.0, and the tests choose their limits on either side of
// that, as 0.5 and 2.0 for MaxModifyGrid.
void setResidual(int i) {
  const double r = residual ? residual(Iter, i) : 1.0;
  for (int e = 1; e <= 6; ++e) MaxResidual[e] = r;
}
// The predictor leaves a residual too, as with F 171 5 it is the one solving stage that runs.
void recPredictor(int i) {
  noteAt("X", i);
  setResidual(i);
}
// The continuity call has no argument for the inner iteration. recMomentum stores its own here
// first, so "Q1.1" is right only for a continuity call that comes after the momentum stage of the
// same iteration.
int innerIteration = 0;
void recContinuity() { noteAt("Q", innerIteration); }
// The order matters: the event and the residual are set before the test's own work, so that
// `inMomentum` sees the state of this iteration and may still overwrite MaxResidual.
void recMomentum(int i) {
  innerIteration = i;
  noteAt("M", i);
  setResidual(i);
  if (inMomentum) inMomentum(i);
}
// A result other than 0 ends the whole computation, so without a `pressureResult` function the
// stage returns 0. The second argument is not recorded.
int recPressure(int i, double) {
  noteAt("P", i);
  return pressureResult ? pressureResult(Iter, i) : 0;
}
void recTurbulence(int i) { noteAt("T", i); }
void recComponents(int i) { noteAt("C", i); }
// Called as the last stage of an inner iteration; like the pressure stage it ends the computation
// with a result other than 0.
int recEnd(int i) {
  noteAt("E", i);
  return endResult ? endResult(Iter, i) : 0;
}
void recTimePrint() { note("timeo" + std::to_string(Iter)); }
// Unlike the stage events this one carries a cell number before the point, not Iter: "trekant3.2"
// is cell 3 in inner iteration 2.
void recDebugTrekant(int c, int i) { note("trekant" + std::to_string(c) + "." + std::to_string(i)); }

// start() puts this table in place of the whole of flowDriverCalls, so a call that is added to
// FlowDriverCalls needs its recorder here as well.
FlowDriverCalls recorders() {
  FlowDriverCalls t{};
  t.metric = recMetric;
  t.bedMake = recBedMake;
  t.startup = recStartup;
  t.computeWCStart = recWCStart;
  t.setiPresjPres = recSetiPres;
  t.sialloc = recSialloc;
  t.gridTest = recGridTest;
  t.modifyGrid = recModifyGrid;
  t.algMGMake = recAlgMG;
  t.sprintflow = recSprintflow;
  t.surface = recSurface;
  t.surfaceTfs = recSurfaceTfs;
  t.surfaceLSUpdate = recSurfaceLS;
  t.groundwater = recGroundwater;
  t.computeSlideLocation = recSlide;
  t.computeChangeTimestep = recTimestep;
  t.limitPressureMPI = recLimitMPI;
  t.thixoDamp[0] = recThixo<0>;
  t.thixoDamp[1] = recThixo<1>;
  t.thixoDamp[2] = recThixo<2>;
  t.thixoDamp[3] = recThixo<3>;
  t.waterflow = recWaterflow;
  t.boundary = recBoundary;
  t.explicitPredictor = recPredictor;
  t.momentumStage = recMomentum;
  t.continuityAfterMomentum = recContinuity;
  t.pressureStage = recPressure;
  t.turbulenceStage = recTurbulence;
  t.componentStage = recComponents;
  t.printEndWaterSolve = recEnd;
  t.timePrintFunction = recTimePrint;
  t.printDebugTrekant = recDebugTrekant;
  return t;
}

// rfind with position 0 can match only at the start of the text, which makes this a prefix test.
// The prefix "M" takes "M1.1" and also "ModifyGrid", so the number of momentum stages can be
// counted this way only while F 395 is off.
int count(const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}
// Compares the whole text, unlike count() and starting(): "T1.1" does not match "T1.10".
bool has(const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); }
// Keeps the order in which the events came, so a comparison with a list checks the sequence as
// well as the number.
std::vector<std::string> starting(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

// A fresh project with a box grid of 4 x 2 columns and the recorders in place.
// Options that size arrays are set in `before`, ahead of the grid build.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = flowDriverCalls; }
  // The hooks are globals and hold lambdas that refer to local variables of the test body. They
  // have to go before another test runs the recorders, as those variables no longer exist by then.
  // The real calls come back for tests outside this fixture.
  void TearDown() override {
    flowDriverCalls = saved_;
    residual = nullptr;
    endResult = pressureResult = nullptr;
    inMomentum = nullptr;
  }
  // Builds the grid in a new project; the recorders replace every call.
  void start(const std::function<void()>& before = nullptr) {
    // The old project is destroyed before the new one is made. The assignment below alone would do
    // it the other way round, and for a moment two projects would exist. Tests that loop over rows
    // call start() once per row and depend on this.
    dir_.reset();
    dir_ = std::make_unique<InProjectDir>();
    if (before) before();
    // ASSERT_TRUE returns from the function it stands in without a value, so start() has to stay
    // void.
    ASSERT_TRUE(FlowGrid::box(4, 2).build());
    flowDriverCalls = recorders();
    // Drops the events of an earlier start() in the same test. The hooks are not cleared here: a
    // `residual` or `inMomentum` set for one row is still in place for the next until the test
    // sets it again or TearDown() runs.
    events.clear();
    // One outer iteration of one inner iteration is the smallest run, whose stage events all end
    // in "1.1". Tests that want other counts have to set them after start(), or they are lost
    // here.
    iterGlobalMax = 1;
    TransInnerIter = 1;
  }
  std::unique_ptr<InProjectDir> dir_;
  FlowDriverCalls saved_{};
};

}  // namespace

// ---- The road of one computation ----

TEST_F(Frame, StagesRunInTheirFixedOrderAfterTheSetUp) {
  start();
  iterGlobalMax = 2;
  TransInnerIter = 2;
  WaterSolve();
  // Four set-up events, then 2 x 2 inner iterations of four stages, 20 events in all. No "C"
  // appears, as this grid has no components.
  const std::vector<std::string> expected = {"metric", "startup", "WCStart", "waterflow",  // set-up
                                             "M1.1",   "P1.1",    "T1.1",    "E1.1",     "M1.2", "P1.2", "T1.2",
                                             "E1.2",   "M2.1",    "P2.1",    "T2.1",     "E2.1", "M2.2", "P2.2",
                                             "T2.2",   "E2.2"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(FlagInitialized, 1);
  EXPECT_EQ(Iter, 2);
}

TEST_F(Frame, TheFirstFluxesAreComputedOnlyInTheFirstComputationOfTheRun) {
  start();
  // The value a first computation leaves behind, as the test above checks. Setting it by hand
  // stands for a run whose fluxes exist already.
  FlagInitialized = 1;
  WaterSolve();
  EXPECT_EQ(count("waterflow"), 0);
}

TEST_F(Frame, OuterAndInnerCountsFollowK1AndF33) {
  struct Row {
    int outer, inner, iterOnEntry, firstIterNo;
    // globInner is the value the loop counter is left with, one past the last inner iteration: 4
    // after three of them and 1 after none. For the transient row of F 489 the stages are 20 in
    // the first step plus 5 in the second, 25, and the counter ends at 5 + 1 = 6.
    int stages, lastIter, globInner;
    // 0.0 makes the row a steady run; rows that leave it out get that value.
    double timeStep = 0.0;
  } rows[] = {
      {0, 3, 0, 0, 0, 0, 0},          // K 1 0: no outer iteration, Iter untouched
      {3, 1, 0, 0, 3, 3, 2},          // three outer iterations of one inner iteration
      {2, 3, 0, 0, 6, 2, 4},          // a steady run always runs all inner iterations
      {1, 0, 0, 0, 0, 1, 1},          // F 33 0: no inner iteration, the counter stays at 1
      {1, 5, 1, 20, 5, 1, 6},         // a steady flow has no first time step for F 489
      {2, 5, 0, 20, 25, 2, 6, 0.5},   // the first step of a transient flow takes those of F 489
      {1, 5, 1, 3, 5, 1, 6, 0.5},     // F 489 below F 33 changes nothing
  };
  for (const Row& r : rows) {
    // The time step is set ahead of the grid build, while the counts below come after start(),
    // which resets two of them to 1.
    start([&] { TimeStep = r.timeStep; });
    iterGlobalMax = r.outer;
    TransInnerIter = r.inner;
    Iter = r.iterOnEntry;
    FirstIterNo = r.firstIterNo;
    // A value the inner loop cannot leave behind, so the row with K 1 0 shows that the counter was
    // not touched at all.
    GlobInnerIter = 0;
    WaterSolve();
    const std::string row = "K 1 " + std::to_string(r.outer) + ", F 33 inner " + std::to_string(r.inner);
    EXPECT_EQ(count("M"), r.stages) << row;
    EXPECT_EQ(Iter, r.lastIter) << row;
    EXPECT_EQ(GlobInnerIter, r.globInner) << row;
  }
}

// The P 10 results come one iteration before each multiple: an interval of 10 writes after
// iterations 9, 19 and 29, an interval of 5 after 4 and 9. P 15 is a threshold instead: with 25,
// iterations 26, 27 and 28 are each written and 25 itself is not.
TEST_F(Frame, ResultsAreWrittenAtTheP10AndP15Intervals) {
  struct Row {
    int printRes, printResAlways, outer;
    std::vector<std::string> written;
  } rows[] = {
      {10, 0, 30, {"results9", "results19", "results29"}},
      {5, 0, 12, {"results4", "results9"}},
      {0, 25, 28, {"results26", "results27", "results28"}},
      {0, 0, 20, {}},
  };
  for (const Row& r : rows) {
    start();
    PrintRes = r.printRes;
    PrintResAlways = r.printResAlways;
    iterGlobalMax = r.outer;
    WaterSolve();
    EXPECT_EQ(starting("results"), r.written) << "P 10 " << r.printRes << ", P 15 " << r.printResAlways;
  }
}

// ---- Relaxation ----

TEST_F(Frame, RelaxationIsResetEveryOuterIterationAndRestoredAtTheEnd) {
  start();
  // The expectations below tie the entries to their factors: 1 is the velocity, 4 the pressure, 5
  // k and 6 epsilon.
  relax[1] = 0.8;
  relax[4] = 0.3;
  relax[5] = 0.6;
  relax[6] = 0.7;
  OrigFlagRhieChow = 0;
  iterGlobalMax = 2;
  TransInnerIter = 2;
  std::vector<double> seen;
  // A flush halves the factors and toggles F 113 for the rest of its outer
  // iteration.
  inMomentum = [&](int) {
    // Taken before the halving, so each entry is what the driver handed to the stage: 0.8 at the
    // start of an outer iteration, 0.4 in its second inner iteration, and 0.8 again when the next
    // outer iteration has reset it.
    seen.push_back(relaxVelocity);
    relaxVelocity *= 0.5;
    invRelaxVelocity *= 2.0;
    relaxPressure *= 0.5;
    relaxK *= 0.5;
    relaxEpsilon *= 0.5;
    FlagRhieChow = 1;
  };
  WaterSolve();
  EXPECT_EQ(seen, (std::vector<double>{0.8, 0.4, 0.8, 0.4}));
  EXPECT_DOUBLE_EQ(relaxVelocity, 0.8);
  // The inverse is a variable of its own and has to be restored along with the factor: 1 / 0.8 =
  // 1.25.
  EXPECT_DOUBLE_EQ(invRelaxVelocity, 1.25);
  EXPECT_DOUBLE_EQ(relaxPressure, 0.3);
  EXPECT_DOUBLE_EQ(relaxK, 0.6);
  EXPECT_DOUBLE_EQ(relaxEpsilon, 0.7);
  EXPECT_EQ(FlagRhieChow, 0);
}

TEST_F(Frame, NoOuterIterationStillRestoresTheRelaxation) {
  start();
  iterGlobalMax = 0;
  relax[1] = 0.5;
  // The working values differ from the ones they are restored from, 0.25 against 0.5 and 1 against
  // 2, so a restore that is left out shows.
  relaxVelocity = 0.25;
  FlagRhieChow = 1;
  OrigFlagRhieChow = 2;
  WaterSolve();
  EXPECT_DOUBLE_EQ(relaxVelocity, 0.5);
  EXPECT_DOUBLE_EQ(invRelaxVelocity, 2.0);
  EXPECT_EQ(FlagRhieChow, 2);
}

TEST_F(Frame, AZeroRelaxationFactorIsNotTakenAsItIs) {
  start();
  relax[1] = 0.0;
  relax[4] = 0.0;
  relax[5] = 0.0;
  relax[6] = 0.0;
  std::vector<double> seen;
  inMomentum = [&](int) { seen = {relaxVelocity, invRelaxVelocity, relaxPressure, relaxK, relaxEpsilon}; };
  WaterSolve();
  // The lower bounds are 0.001 for velocity and pressure and 0.01 for k and epsilon. The bound has
  // to be applied before the inverse is taken: 1 / 0.001 = 1000, where 1 / 0 would not be finite.
  EXPECT_EQ(seen, (std::vector<double>{0.001, 1000.0, 0.001, 0.01, 0.01}));
}

// ---- Stop rules ----

TEST_F(Frame, TheEndOfIterationControlEndsTheComputationAtOnce) {
  start();
  relax[1] = 0.8;
  iterGlobalMax = 5;
  TransInnerIter = 3;
  PrintRes = 1;  // results after every outer iteration that ends normally
  endResult = [](int it, int i) { return it == 2 && i == 2 ? 1 : 0; };
  inMomentum = [](int) { relaxVelocity = 0.4; };
  WaterSolve();
  EXPECT_EQ(events.back(), "E2.2");
  // Three stages in outer iteration 1 and two in iteration 2, up to the one that ended the run.
  EXPECT_EQ(count("M"), 5);
  // Iteration 2 was cut short, so its results are not written although P 10 1 asks for them after
  // each one.
  EXPECT_EQ(starting("results"), std::vector<std::string>{"results1"});
  // The early end keeps the factors of the moment.
  EXPECT_DOUBLE_EQ(relaxVelocity, 0.4);
}

TEST_F(Frame, APressureStageThatEndsTheComputationSkipsTheRestOfTheIteration) {
  start();
  iterGlobalMax = 3;
  pressureResult = [](int it, int) { return it == 2 ? 1 : 0; };
  WaterSolve();
  // Neither the turbulence stage nor the end control of that iteration runs, and outer iteration 3
  // does not begin.
  EXPECT_EQ(events.back(), "P2.1");
  EXPECT_FALSE(has("T2.1"));
  EXPECT_FALSE(has("M3.1"));
}

// The stage that ends the computation (the surface step of F 36 6) may leave
// the current fields on the pressure correction's own arrays: the driver
// still hands them back as it found them, to the letters after the flow.
TEST_F(Frame, APressureStageThatEndsTheComputationLeavesTheFieldPointersAsFound) {
  start();
  double* const cf = Cf;
  double* const cfOld = Cf_old;
  double* const u = Cxvel;
  // Exchanges the pointers and then asks for the end in the same call, so the driver has to
  // restore them on its early way out and not only at the normal end of an inner iteration.
  pressureResult = [](int, int) {
    Cf = Ckinen;
    Cf_old = Cepsilon;
    Cxvel = Cyvel;
    return 1;
  };
  WaterSolve();
  EXPECT_EQ(Cf, cf);
  EXPECT_EQ(Cf_old, cfOld);
  EXPECT_EQ(Cxvel, u);
}

TEST_F(Frame, ATransientTimeStepEndsItsInnerLoopBelowTheBreakLimit) {
  struct Row {
    double timeStep;
    int mpi;
    double residualAtSecond;
    // globInner tells the two ways out apart: leaving the loop early keeps the number of the
    // iteration that was done, 2, while a full loop of three leaves 4.
    int stages, globInner;
  } rows[] = {
      {0.5, 0, 0.001, 2, 2},    // R below F 54 after inner iteration 2 of 3
      {0.5, 0, 0.003, 3, 4},    // above it: all three run
      {0.5, 1, 0.001, 3, 4},    // a divided run never ends the loop early
      {1e-20, 0, 0.001, 3, 4},  // a steady run always runs all three
  };
  for (const Row& r : rows) {
    start([&] { TimeStep = r.timeStep; });
    TransInnerIter = 3;
    FlagMPI = r.mpi;
    // The first inner iteration stays far above the limit in each row, so the loop can end at the
    // second at the earliest. The two values of the rows, 0.001 and 0.003, lie on either side of F
    // 54.
    residual = [&](int, int i) { return i >= 2 ? r.residualAtSecond : 1.0; };
    WaterSolve();
    EXPECT_EQ(count("M"), r.stages) << r.timeStep << " " << r.mpi << " " << r.residualAtSecond;
    EXPECT_EQ(GlobInnerIter, r.globInner);
  }
}

TEST_F(Frame, ATransientComputationStopsAfterTheEndTime) {
  struct Row {
    double timeEnd;
    // The run goes on while the clock has not passed the end time. With steps of 0.5 s an end at
    // 1.0 still takes a third step, as 1.0 is not beyond it; 1.2 is passed at 1.5, and 0.1 by the
    // first step. With 100 the K 1 count of 10 ends the run.
    int steps;
  } rows[] = {{1.2, 3}, {0.1, 1}, {1.0, 3}, {100.0, 10}};
  for (const Row& r : rows) {
    start([] { TimeStep = 0.5; });
    iterGlobalMax = 10;
    TimeEnd = r.timeEnd;
    stimet = 7.0;  // a new transient computation starts its clock at 0
    WaterSolve();
    EXPECT_EQ(count("M"), r.steps) << "F 335 " << r.timeEnd;
    EXPECT_DOUBLE_EQ(stimet, 0.5 * r.steps);
  }
}

// ---- Transient copies ----

TEST_F(Frame, EachTimeStepStartsFromTheFieldsOfTheStepBefore) {
  start([] {
    TimeStep = 0.5;
    FlagTimeOrder = 1;
    FlagTComp = 1;
    NoComponents = 2;
  });
  // The second-order and component copies exist only with the options above. The test stops here
  // if they were not allocated, before the hook reads through null pointers.
  ASSERT_TRUE(Cxvel_old && Cxvel_old2 && Ccomp_old);
  iterGlobalMax = 3;
  TransInnerIter = 2;
  const int c = NoCells / 2;
  struct Seen {
    double u1, u2, v1, w1, k1, e1, comp1;
  };
  std::vector<Seen> seen;
  inMomentum = [&](int i) {
    // Read before the hook writes this step's values, and only in the first inner iteration, when
    // the driver has just made the copies.
    if (i == 1) seen.push_back({Cxvel_old[c], Cxvel_old2[c], Cyvel_old[c], Czvel_old[c], Ckinen_old[c],
                                Cepsilon_old[c], Ccomp_old[1][c]});
    const double v = 10.0 * Iter + i;  // the field at the end of step Iter is 10 Iter + 2
    Cxvel[c] = v;
    Cyvel[c] = v + 0.1;
    Czvel[c] = v + 0.2;
    Ckinen[c] = v + 0.3;
    Cepsilon[c] = v + 0.4;
    Ccomp[1][c] = v + 0.5;
  };
  // Known zeros as the state before step 1. They turn up as the field two steps back when step 2
  // begins.
  for (int n = 0; n <= NoCells; ++n) Cxvel[n] = Cyvel[n] = Czvel[n] = Ckinen[n] = Cepsilon[n] = Ccomp[1][n] = 0.0;
  WaterSolve();
  ASSERT_EQ(seen.size(), 3u);
  // Step 1 ended at 10 x 1 + 2 = 12. When step 3 begins, the copies have moved on by one: 22 from
  // step 2 and 12 from step 1. Had the driver overwritten the newer copy before passing it on to
  // the older one, both would be 22.
  EXPECT_DOUBLE_EQ(seen[1].u1, 12.0);
  EXPECT_DOUBLE_EQ(seen[1].u2, 0.0);
  EXPECT_DOUBLE_EQ(seen[2].u1, 22.0);
  EXPECT_DOUBLE_EQ(seen[2].u2, 12.0);
  EXPECT_DOUBLE_EQ(seen[2].v1, 22.1);
  EXPECT_DOUBLE_EQ(seen[2].w1, 22.2);
  EXPECT_DOUBLE_EQ(seen[2].k1, 22.3);
  EXPECT_DOUBLE_EQ(seen[2].e1, 22.4);
  EXPECT_DOUBLE_EQ(seen[2].comp1, 22.5);
}

TEST_F(Frame, ASteadyComputationMakesNoCopiesAndKeepsItsClock) {
  start();
  iterGlobalMax = 2;
  // A value other than 0, so that both a restart of the clock and an advance would be seen.
  stimet = 3.0;
  WaterSolve();
  EXPECT_DOUBLE_EQ(stimet, 3.0);
}

// ---- Pointers and per-iteration state ----

TEST_F(Frame, TheCurrentFieldPointersAreBackAfterEveryInnerIteration) {
  start();
  TransInnerIter = 3;
  double* const cf = Cf;
  double* const cfOld = Cf_old;
  double* const u = Cxvel;
  std::vector<bool> atEntry;
  inMomentum = [&](int) {
    // Checked before the hook exchanges the pointers again, so entries 2 and 3 show that the
    // driver undid the exchange of the iteration before.
    atEntry.push_back(Cf == cf && Cf_old == cfOld && Cxvel == u);
    Cf = Ckinen;
    Cf_old = Cepsilon;
    Cxvel = Cyvel;
  };
  WaterSolve();
  EXPECT_EQ(atEntry, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Cf, cf);
  EXPECT_EQ(Cf_old, cfOld);
  EXPECT_EQ(Cxvel, u);
}

// The chunks of the parallel stages are cut once per outer iteration: a work
// range changed inside one counts from the next.
TEST_F(Frame, ChunkSizesAreTakenAtTheStartOfEachOuterIteration) {
  start();
  NoProcessesSolver = 4;
  iterGlobalMax = 2;
  TransInnerIter = 2;
  WCStart = 1;
  // The range set below ends at cell 40, so the grid must have that many.
  ASSERT_GE(NoCells, 40);
  std::vector<int> seen;
  flowDriverCalls.computeWCStart = [] { WCEnd = 40; };
  inMomentum = [&](int i) {
    // The range divided by the four processes: cells 1 to 40 give 10 each. The range is cut to 20
    // during iteration 1.1, yet 1.2 still works with 10; outer iteration 2 takes 20 / 4 = 5.
    seen.push_back(deltac);
    if (Iter == 1 && i == 1) WCEnd = 20;
  };
  WaterSolve();
  EXPECT_EQ(seen, (std::vector<int>{10, 10, 5, 5}));
}

TEST_F(Frame, TheIterationLineIsWantedByTheIterationCount) {
  struct Row {
    char debugging;
    int iter;
    // 0 stands where the line is wanted, as in the last iteration, and 1 where it is held back.
    // With 'N' the lines thin out as the count grows: 9, 90 and 200 have one, while 11, 95 and 110
    // do not.
    int flagPrint;
  } rows[] = {
      {'N', 9, 0},   {'N', 11, 1},  {'N', 90, 0},  {'N', 95, 1},  {'N', 110, 1}, {'N', 200, 0},
      {'N', 249, 1}, {'N', 250, 0},  // K 1, the last one
      {'D', 249, 0}, {'E', 11, 0},  {'J', 200, 0}, {'J', 199, 1},
  };
  std::vector<int> printOf(251, -1);
  for (const Row& r : rows) {
    start();
    iterGlobalMax = 250;
    // 200 is no multiple of 1000, so the line that 'J' wants at iteration 200 cannot come from
    // this interval.
    PrintIterBoogie = r.debugging == 'J' ? 1000 : 100;
    debugging = r.debugging;
    // -1 is neither of the two expected values, so an iteration that did not run cannot pass for
    // one that did.
    std::fill(printOf.begin(), printOf.end(), -1);
    inMomentum = [&](int) { printOf[Iter] = FlagPrint; };
    WaterSolve();
    EXPECT_EQ(printOf[r.iter], r.flagPrint) << r.debugging << " Iter " << r.iter;
  }
}

TEST_F(Frame, AverageLineOfDebuggingD) {
  start();
  debugging = 'D';
  iterGlobalMax = 2;
  TransInnerIter = 2;
  // The 9.0 of the first inner iteration must not enter the average. The last ones are 0.5 and
  // 0.25, so the line reads 0.5 after the first outer iteration and (0.5 + 0.25) / 2 = 0.375 after
  // the second. The inner count reads 3 for two iterations, as the counter ends one past the last.
  residual = [](int it, int i) { return i == 2 ? 0.5 / it : 9.0; };
  WaterSolve();
  EXPECT_TRUE(dir_->dir().boogieHas("Average max residual: 0.500000, Average number of inner iterations: 3.000000"))
      << dir_->dir().boogie();
  EXPECT_TRUE(dir_->dir().boogieHas("Average max residual: 0.375000, Average number of inner iterations: 3.000000"))
      << dir_->dir().boogie();
}

TEST_F(Frame, ResidualsBelowTheFloorCountAsZero) {
  start();
  TransInnerIter = 2;
  // The tiny value comes first and an ordinary one second, to show that only the former is
  // replaced by 0.
  residual = [](int, int i) { return i == 1 ? 1e-95 : 0.5; };
  std::vector<double> seen;
  endResult = [&](int, int) {
    seen.push_back(MaxResidual[3]);
    return 0;
  };
  WaterSolve();
  EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5}));
}

// ---- Options of the inner iteration ----

// F 171 4 has no pressure correction after its momentum stage: the
// continuity residual of the iteration is measured on the velocities that
// stage solved (Q), not left at 0 on every iteration line.
TEST_F(Frame, F171SelectsPredictorMomentumAndPressureStages) {
  struct Row {
    int simple;
    std::vector<std::string> stages;
  } rows[] = {
      {0, {"M1.1", "P1.1"}},         {1, {"M1.1", "P1.1"}}, {2, {"X1.1", "M1.1", "P1.1"}},
      {3, {"M1.1", "P1.1"}},         {4, {"X1.1", "M1.1", "Q1.1"}}, {5, {"X1.1"}},
  };
  for (const Row& r : rows) {
    start([&] { FlagSIMPLE = r.simple; });
    WaterSolve();
    std::vector<std::string> got;
    for (const auto& e : events)
      if (e[0] == 'X' || e[0] == 'M' || e[0] == 'P' || e[0] == 'Q') got.push_back(e);
    EXPECT_EQ(got, r.stages) << "F 171 " << r.simple;
  }
}

TEST_F(Frame, TurbulenceAndComponentStagesByModelAndComponents) {
  struct Row {
    int model, thixo, components;
    bool turbulence, comp;
  } rows[] = {
      {0, 0, 0, true, false},  {3, 0, 0, true, false},  {4, 0, 0, false, false}, {7, 0, 0, false, false},
      {8, 0, 0, true, false},  {0, 1, 0, false, false}, {0, 0, 1, true, true},   {6, 1, 2, false, true},
  };
  for (const Row& r : rows) {
    // The number of components sizes arrays, so it is set ahead of the grid build; the two options
    // below are set after it.
    start([&] { NoComponents = r.components; });
    TurbulenceModel = r.model;
    FlagThixoIsComputing = r.thixo;
    WaterSolve();
    EXPECT_EQ(has("T1.1"), r.turbulence) << "F 24 " << r.model << " slide " << r.thixo;
    EXPECT_EQ(has("C1.1"), r.comp) << "components " << r.components;
  }
}

TEST_F(Frame, AGridChangedBySurfaceMoveIsMeasuredAgainInTheNextInnerIteration) {
  start();
  TransInnerIter = 2;
  inMomentum = [](int i) {
    if (i == 1) FlagGridChange = 1;
    Equation = 3;
  };
  // The change is picked up at the start of inner iteration 2.
  WaterSolve();
  // The search starts at the end of the first inner iteration because the set-up has written
  // "metric" and "startup" of its own. The five events after it show that the grid is measured and
  // the fluxes are computed anew before the momentum stage uses them.
  const auto at = std::find(events.begin(), events.end(), "E1.1");
  ASSERT_NE(at, events.end());
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 6),
            (std::vector<std::string>{"metric", "startup", "boundary", "waterflow", "M1.2"}));
  EXPECT_EQ(FlagGridChange, 0);
}

TEST_F(Frame, InnerIterationServicesByTheirOptions) {
  struct Row {
    const char* name;
    std::function<void()> set;
    std::string expected;
    int times;
  } rows[] = {
      {"F 1 A", [] { debugging = 'A'; }, "gridTest", 1},
      {"no A", [] {}, "gridTest", 0},
      {"arrays to allocate", [] { FlagFlowParamChange = 1; }, "sialloc", 0},  // cleared by the set-up
      {"F 395 at inner 11 and up", [] { FlagModifyGrid = 1; MaxModifyGrid = 0.5; TransInnerIter = 12; }, "ModifyGrid", 2},
      {"F 395 below its residual", [] { FlagModifyGrid = 1; MaxModifyGrid = 2.0; TransInnerIter = 12; }, "ModifyGrid", 0},
  };
  for (const Row& r : rows) {
    start();
    // Has to come after start(), which sets TransInnerIter back to 1: the F 395 rows need their 12
    // inner iterations, of which numbers 11 and 12 call ModifyGrid. The residual is the default
    // 1.0, above the limit 0.5 and below 2.0.
    r.set();
    WaterSolve();
    EXPECT_EQ(count(r.expected), r.times) << r.name;
  }
}

TEST_F(Frame, ArraysAskedForDuringTheComputationAreAllocatedInTheNextInnerIteration) {
  start();
  TransInnerIter = 2;
  inMomentum = [](int i) {
    // The set-up clears a request made before the run, so it has to come from inside the first
    // inner iteration to reach the second.
    if (i == 1) FlagFlowParamChange = 1;
  };
  WaterSolve();
  const auto at = std::find(events.begin(), events.end(), "E1.1");
  ASSERT_NE(at, events.end());
  EXPECT_EQ(*(at + 1), "sialloc");
  EXPECT_EQ(FlagFlowParamChange, 0);
}

// Arrays asked for during the computation that cannot be allocated end the
// run (-3) instead of letting the next stage work without them.
TEST_F(Frame, ArraysThatCannotBeAllocatedEndTheRun) {
  start();
  TransInnerIter = 2;
  flowDriverCalls.sialloc = [] { return -1; };
  inMomentum = [](int i) {
    if (i == 1) FlagFlowParamChange = 1;
  };
  // The statement runs in a child process whose events do not come back to this one, so the reason
  // is read from the log file. A status of -3 arrives as 253, as only its low eight bits are kept.
  EXPECT_EXIT(WaterSolve(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(dir_->dir().boogieHas("Could not allocate enough memory")) << dir_->dir().boogie();
}

TEST_F(Frame, StratificationDampingOfTheVelocitiesBeforeTheMomentumStage) {
  start();
  TurbDensFlag = 1;
  TurbDensAlphaU = -0.7;
  TurbDensBetaU = 3.5;
  std::vector<double> seen;
  inMomentum = [&](int) { seen = {TDalpha, TDbeta}; };
  WaterSolve();
  EXPECT_EQ(seen, (std::vector<double>{-0.7, 3.5}));
}

TEST_F(Frame, ThixotropicStabilityVariantOfASlideComputation) {
  struct Row {
    // Iter 1 stands for the first step, which calls the variant in its first inner iteration too.
    // At Iter 4 that iteration is left out: two inner iterations give one call, one gives none.
    // Variant 4 has no slot in the table and calls nothing.
    int variant, subBed2, iterOnEntry, inner;
    std::vector<std::string> calls;
  } rows[] = {
      {0, 0, 1, 1, {"thixo0b1"}},
      {3, 0, 1, 1, {"thixo3b1"}},
      {1, 1, 1, 1, {"thixo1b2"}},  // block 2 is the sub-bed block
      {2, 0, 4, 2, {"thixo2b1"}},  // a later step: not in its first inner iteration
      {0, 0, 4, 1, {}},
      {4, 0, 1, 1, {}},
  };
  for (const Row& r : rows) {
    start();
    // Set by hand after the grid build, so that the choice between block 1 and the sub-bed block
    // can be tested.
    NoBlocks = 2;
    block[2].subBed = r.subBed2;
    FlagThixo = 2;
    FlagThixoDamp = r.variant;
    FlagThixoIsComputing = 1;
    FlagTSC = 1;  // Iter is the caller's
    Iter = r.iterOnEntry;
    TransInnerIter = r.inner;
    WaterSolve();
    EXPECT_EQ(starting("thixo"), r.calls) << "F 289 " << r.variant;
  }
}

TEST_F(Frame, TriangleCellsWithTheLargestDefectAreCountedInTheLastInnerIteration) {
  start();
  TransInnerIter = 2;
  FlagCorrTrekant = 1;
  debugging = 'D';
  const int c = 3;
  // The defect is counted under this value, so the counter looked at is NoErrorsTrekant[5], while
  // the event names the cell, 3.
  Ctrekant[c] = 5;
  Cpres_res[c] = 0.004;
  residual = [](int, int) { return 0.01; };
  inMomentum = [&](int) { Glob_dmI = c; };
  NoErrorsTrekant[5] = 0;
  WaterSolve();
  // Two inner iterations had the same cell with the largest defect, but only the last one counts
  // it.
  EXPECT_EQ(NoErrorsTrekant[5], 1);
  EXPECT_EQ(starting("trekant"), std::vector<std::string>{"trekant3.2"});
}

// ---- Options of the outer iteration and the surface ----

TEST_F(Frame, SurfaceMovesByTheSurfaceMethod) {
  struct Row {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> calls;
  } rows[] = {
      {"steady update at K 1 interval", [] { IterSurface = 2; iSurf = 1; ConvSurface = 0.5; },
       {"surface2", "surface4"}},
      {"steady update above its residual", [] { IterSurface = 2; iSurf = 1; ConvSurface = 0.1; }, {}},
      {"steady update with a fixed lid", [] { IterSurface = 2; iSurf = 1; ConvSurface = 0.5; FlagRoof = 0; }, {}},
      {"classic F 36 2 at F 105 interval", [] { FlagTFS = 2; IterWaterUpdate = 2; SurfResCrit = 0.5; },
       {"surface2", "surface4"}},
      {"classic above F 224", [] { FlagTFS = 2; IterWaterUpdate = 2; SurfResCrit = 0.1; }, {}},
      {"classic F 36 3 whatever the residual", [] { FlagTFS = 3; IterWaterUpdate = 2; SurfResCrit = 0.1; },
       {"surface2", "surface4"}},
      {"classic F 224 below 0 with a small continuity residual",
       [] { FlagTFS = 5; IterWaterUpdate = 4; SurfResCrit = -1.0; residual = [](int, int) { return 0.0005; }; },
       {"surface4"}},
      {"classic F 36 6 is no classic method", [] { FlagTFS = 6; IterWaterUpdate = 1; SurfResCrit = 0.5; }, {}},
      {"classic called elsewhere (F 432)", [] { FlagTFS = 2; IterWaterUpdate = 2; SurfResCrit = 0.5; FlagCallSurface = 1; }, {}},
  };
  for (const Row& r : rows) {
    start();
    iterGlobalMax = 4;
    // Set again for each row, as a function left by an earlier row would outlive start(), and
    // ahead of r.set(), so that the row with a small residual can replace it. The limits of the
    // rows, 0.5 and 0.1, lie on either side of 0.2.
    residual = [](int, int) { return 0.2; };
    r.set();
    WaterSolve();
    EXPECT_EQ(starting("surface"), r.calls) << r.name;
  }
}

TEST_F(Frame, ClassicUpdatesHeldBackByTheResidualAreCounted) {
  start();
  iterGlobalMax = 4;
  FlagTFS = 2;
  IterWaterUpdate = 2;
  SurfResCrit = 0.1;
  NoNumNoSurfUpdate = 0;
  WaterSolve();
  // Over four iterations the interval of 2 makes an update due at 2 and 4, and the default
  // residual of 1.0 holds back both. Iterations 1 and 3 are not due and so do not count.
  EXPECT_EQ(NoNumNoSurfUpdate, 2);
}

TEST_F(Frame, KinematicAndLevelSetSurfaceSteps) {
  struct Row {
    int tfs, thixo;
    int roof;
    int tfsCalls, lsCalls;
  } rows[] = {{1, 0, 1, 3, 0}, {11, 0, 1, 3, 0}, {19, 0, 1, 3, 0}, {20, 0, 1, 0, 0},
              {1, 2, 1, 0, 0}, {1, 0, 0, 0, 0},  {50, 0, 1, 0, 1}};
  for (const Row& r : rows) {
    start();
    iterGlobalMax = 3;
    // Only the level-set method follows this interval: in three iterations it moves once, at 2,
    // while the kinematic methods move in each of the three.
    IterWaterUpdate = 2;
    FlagTFS = r.tfs;
    FlagThixo = r.thixo;
    FlagRoof = r.roof;
    WaterSolve();
    EXPECT_EQ(count("tfs01"), r.tfsCalls) << "F 36 " << r.tfs;
    EXPECT_EQ(count("LS"), r.lsCalls) << "F 36 " << r.tfs;
  }
}

TEST_F(Frame, PressuresAreShiftedToTheReferenceColumnBeforeAClassicUpdate) {
  start();
  FlagTFS = 2;
  IterWaterUpdate = 1;
  // Above the default residual of 1.0, so that the update and the shift before it take place.
  SurfResCrit = 10.0;
  FlagScalePressure = 1;
  iPres = 3;
  jPres = 2;
  // Entry 0 of a grid line holds the number of a cell of that column, stored as a floating-point
  // value. 0 would mean a column without cells, which the next line rules out.
  const int ref = static_cast<int>(zval[3][2][0]);
  ASSERT_GT(ref, 0);
  for (int c = 1; c <= NoCells; ++c) Cpres[c] = 100.0 + c;
  WaterSolve();
  // The whole field moves by one constant, the pressure of the reference cell: (100 + c) - (100 +
  // ref) = c - ref. The differences between cells stay as they were.
  for (int c : {1, ref, NoCells}) EXPECT_DOUBLE_EQ(Cpres[c], c - ref) << c;
}

TEST_F(Frame, WithoutAReferenceColumnTheLastCellOfBlockOneIsTheReference) {
  start();
  FlagTFS = 2;
  IterWaterUpdate = 1;
  SurfResCrit = 10.0;
  FlagScalePressure = 1;
  for (int c = 1; c <= NoCells; ++c) Cpres[c] = 2.0 * c;
  WaterSolve();
  const int last = block[1].lastCell;
  // The pressure of that last cell, 2 x last, is taken from every cell, so the cell itself ends at
  // 0.
  EXPECT_DOUBLE_EQ(Cpres[1], 2.0 - 2.0 * last);
  EXPECT_DOUBLE_EQ(Cpres[last], 0.0);
}

TEST_F(Frame, TimeSeriesLogAndSlideLoopAtTheStartOfAnOuterIteration) {
  start([] { TimeStep = 1.0; });
  iterGlobalMax = 4;
  TimePrintNo = 1;
  TimePrint[0].time = 1.5;  // reached at the second step
  PrintIterTime = 3;
  WaterSolve();
  // The clock stands at 2 s in step 2, the first beyond 1.5 s, so the print record is met there.
  // Step 3 is written by the interval of 3. Step 4 has neither reason.
  EXPECT_EQ(starting("timeo"), (std::vector<std::string>{"timeo2", "timeo3"}));

  start();
  FlagThixoDamp = 5;
  FlagGroundwater = 2;
  FlagThixoTimestep = 1;
  WaterSolve();
  // The three lists together hold three events; with the order checked below, that is one call of
  // each.
  EXPECT_EQ(starting("groundwater").size() + starting("slide").size() + starting("timestep").size(), 3u);
  const auto g = std::find(events.begin(), events.end(), "groundwater");
  ASSERT_NE(g, events.end());
  EXPECT_EQ(*(g + 1), "slide");
  EXPECT_EQ(*(g + 2), "timestep");
}

TEST_F(Frame, PressureRegressionSumsOfTheTopCells) {
  start([] { PresRegres = 1; });
  ASSERT_TRUE(PresRegresN);
  iterGlobalMax = 2;
  RegIter = 0;
  const int i = 3, j = 2;
  // The walk goes up through Ccellt from the cell stored for the column. A neighbour of 0 means
  // that no cell lies above.
  int top = static_cast<int>(zval[i][j][0]);
  while (Ccellt[top] != 0) top = Ccellt[top];
  // Every other cell differs from the 500 of the top cell, so sums built from a wrong cell would
  // not match.
  for (int c = 1; c <= NoCells; ++c) Cpres[c] = 1.0;
  Cpres[top] = 500.0;
  WaterSolve();
  EXPECT_EQ(RegIter, 2);
  EXPECT_EQ(PresRegresN[i][j], 2);
  // The counter is x and takes 1 and 2: the sum is 3, the sum of squares 1 + 4 = 5, and the
  // products with the pressure are 1 x 500 + 2 x 500 = 1500.
  EXPECT_EQ(PresRegresSumX[i][j], 3);
  EXPECT_EQ(PresRegresSumXX[i][j], 5);
  EXPECT_DOUBLE_EQ(PresRegresSumPres[i][j], 1000.0);
  EXPECT_DOUBLE_EQ(PresRegresSumXPres[i][j], 1500.0);
}

// Far into a long run between two surface moves the square of the counter
// no longer fits an int: at counters 50001 and 50002 the sums are exact.
TEST_F(Frame, PressureRegressionSumsHoldLargeCounters) {
  start([] { PresRegres = 1; });
  ASSERT_TRUE(PresRegresN);
  const int i = 3, j = 2;
  // The counter goes up before it is used, so the first of the two calls adds 50001.
  RegIter = 50000;
  addPressureRegression();
  addPressureRegression();
  EXPECT_EQ(RegIter, 50002);
  EXPECT_EQ(PresRegresN[i][j], 2);
  EXPECT_EQ(PresRegresSumX[i][j], 100003.0);
  // 2500100001 + 2500200004. Whole numbers of this size are exact in a double, so the comparison
  // needs no tolerance.
  EXPECT_EQ(PresRegresSumXX[i][j], 5000300005.0);
}

// ---- Options of the set-up ----

TEST_F(Frame, SetUpServicesByTheirOptions) {
  struct Row {
    const char* name;
    std::function<void()> set;
    std::string call;
    int times;
  } rows[] = {
      {"bed cells for F 90", [] { NoBCells = 0; FlagRoughness = 1; }, "BedMake", 1},
      {"bed cells for F 36 1", [] { NoBCells = 0; FlagTFS = 1; }, "BedMake", 1},
      {"bed cells for F 36 11", [] { NoBCells = 0; FlagTFS = 11; }, "BedMake", 1},
      {"bed cells for F 115", [] { NoBCells = 0; FlagDragDLL = 1; }, "BedMake", 1},
      {"bed cells for F 36 5", [] { NoBCells = 0; FlagTFS = 5; }, "BedMake", 1},
      {"bed cells for F 271 1", [] { NoBCells = 0; FlagTFS2 = 1; }, "BedMake", 1},
      {"bed cells for F 271 2", [] { NoBCells = 0; FlagTFS2 = 2; }, "BedMake", 1},
      {"F 271 3 stores nothing", [] { NoBCells = 0; FlagTFS2 = 3; }, "BedMake", 0},
      {"column depths for F 281 1", [] { NoBCells = 0; FlagDuneEddy = 1; }, "BedMake", 1},
      {"column depths for F 281 6", [] { NoBCells = 0; FlagDuneEddy = 6; }, "BedMake", 1},
      {"F 281 7 adds no viscosity", [] { NoBCells = 0; FlagDuneEddy = 7; }, "BedMake", 0},
      {"bed cells exist", [] { FlagRoughness = 1; }, "BedMake", 0},
      {"no option needs bed cells", [] { NoBCells = 0; }, "BedMake", 0},
      {"sediment step after the first", [] { NoBCells = 0; FlagRoughness = 1; FlagTSC = 1; Iter = 3; }, "BedMake", 0},
      {"reference column by group", [] { FlagTFS = 2; kSurf = 1; }, "SetiPresjPres", 1},
      {"reference column known", [] { FlagTFS = 2; kSurf = 1; jPres = 2; }, "SetiPresjPres", 0},
      {"multigrid levels", [] { Flag2DAccSolver = 1; }, "AlgMGMake", 1},
      {"multigrid levels built", [] { Flag2DAccSolver = 1; block[NoBlocks].kind = 2; }, "AlgMGMake", 0},
      {"work ranges of the driver", [] {}, "WCStart", 1},
      {"work ranges of a sediment step", [] { FlagTSC = 1; }, "WCStart", 0},
      {"work ranges of a grid level", [] { MGSNo = 2; iterGlobalMax = 0; }, "WCStart", 0},
  };
  for (const Row& r : rows) {
    start();
    // Follows the grid build because NoBCells = 0 has to take back the bed cells that the build
    // made; the row "bed cells exist" leaves them and expects no call.
    r.set();
    WaterSolve();
    EXPECT_EQ(count(r.call), r.times) << r.name;
  }
}

TEST_F(Frame, CallerSettingsOfASedimentStepAndAGridLevel) {
  // A sediment step: one outer iteration, the caller's Iter and print choice.
  start([] { TimeStep = 0.5; });
  FlagTSC = 1;
  Iter = 7;
  FlagPrint = 1;
  stimet = 3.0;
  // Ignored with FlagTSC set: one momentum stage runs, not five.
  iterGlobalMax = 5;
  TimePrintNo = 1;
  // The log belongs to the whole sediment run. Emptying it in each step, as a run of its own does
  // when print records exist, would lose the lines of the steps before.
  dir_->dir().write("timeo", "kept\n");
  int printSeen = -1;
  inMomentum = [&](int) { printSeen = FlagPrint; };
  WaterSolve();
  EXPECT_EQ(count("M"), 1);
  EXPECT_EQ(Iter, 7);
  EXPECT_EQ(printSeen, 1);
  // The clock goes on from the caller's 3.0 by one step; it does not start again at 0 as in a
  // transient computation of its own.
  EXPECT_DOUBLE_EQ(stimet, 3.5);
  EXPECT_EQ(dir_->dir().read("timeo"), "kept\n");

  // A grid level: up to 300 outer iterations, Iter untouched.
  start();
  MGSNo = 2;
  Iter = 4;
  // The end control does not stop the iterations here, so the count below is the driver's own
  // limit of 300 and not the single iteration that start() set.
  endResult = [](int, int) { return 0; };
  WaterSolve();
  EXPECT_EQ(count("M"), 300);
  EXPECT_EQ(Iter, 4);
}

TEST_F(Frame, TheTimeSeriesLogIsEmptiedWhenPrintRecordsExist) {
  start();
  iterGlobalMax = 0;
  dir_->dir().write("timeo", "from an earlier run\n");
  TimePrintNo = 1;
  // Far beyond the run, so that nothing is written to the log and its emptying can be seen.
  TimePrint[0].time = 1e9;
  WaterSolve();
  EXPECT_EQ(dir_->dir().read("timeo"), "");
}

// A time-series log that cannot be written ends the run with status -3, and
// the log says why.
TEST_F(Frame, ATimeSeriesLogThatCannotBeWrittenEndsTheRunWithItsReason) {
  start();
  // A directory with the name of the log makes opening the file for writing fail.
  dir_->dir().mkdir("timeo");
  TimePrintNo = 1;
  EXPECT_EXIT(WaterSolve(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(dir_->dir().boogieHas("Error: can not open file 'timeo' for writing")) << dir_->dir().boogie();
}

TEST_F(Frame, HydrostaticStartPressureWithF545) {
  start();
  FlagGravity = 1;
  FlagGravityInitialize = 1;
  // No iteration runs, so the pressures checked are those of the set-up alone.
  iterGlobalMax = 0;
  for (int c = 1; c <= NoCells; ++c) Cpres[c] = -1.0;
  WaterSolve();
  // Water at 1 m over a flat box: 9810 Pa per metre below the surface.
  for (int c = 1; c <= NoCells; ++c) EXPECT_NEAR(Cpres[c], 9810.0 * (1.0 - Czcenter[c]), 1e-9) << c;
}

TEST_F(Frame, TotalConcentrationAndThixotropicMarksAtTheStart) {
  start();
  TurbDensFlag = 1;
  iterGlobalMax = 0;
  for (int c = 1; c <= NoCells; ++c) {
    // A stale total. With a single fraction the right total equals that fraction; adding onto the
    // old value would leave 99 in it.
    Cconc[0][c] = 99.0;
    Cconc[1][c] = 0.001 * c;
  }
  WaterSolve();
  for (int c : {1, NoCells}) EXPECT_DOUBLE_EQ(Cconc[0][c], 0.001 * c);
}

TEST_F(Frame, ThixotropicMarksAreClearedAtTheStartOfTheClock) {
  for (double t : {0.0, 5.0}) {
    start();
    // Cells are numbered from 1 to NoCells, so the arrays need one element more.
    ASSERT_TRUE(allocate1(Cthixolev, NoCells + 1) && allocate1(Cthixorat, NoCells + 1));
    iterGlobalMax = 0;
    stimet = t;
    Cthixolev[2] = 4;
    Cthixorat[2] = 1.2;
    WaterSolve();
    EXPECT_EQ(Cthixolev[2], t == 0.0 ? 0 : 4) << t;
    EXPECT_DOUBLE_EQ(Cthixorat[2], t == 0.0 ? 0.0 : 1.2) << t;
  }
}

TEST_F(Frame, StartPressureFromTheWaterLevelsWithF540) {
  struct Row {
    int flag, iterOnEntry;
    // F 540 1 acts only when Iter is not 0 on entry, F 540 2 also at 0. Flat water gives a
    // pressure of 0, which the -5 put in beforehand tells apart from cells left alone.
    bool applied;
  } rows[] = {{1, 1, true}, {1, 0, false}, {2, 0, true}, {0, 1, false}};
  for (const Row& r : rows) {
    start();
    FlagInitiatePres = r.flag;
    Iter = r.iterOnEntry;
    iterGlobalMax = 0;
    for (int c = 1; c <= NoCells; ++c) Cpres[c] = -5.0;
    WaterSolve();
    // Flat water: every column at the reference level.
    EXPECT_DOUBLE_EQ(Cpres[1], r.applied ? 0.0 : -5.0) << "F 540 " << r.flag << " Iter " << r.iterOnEntry;
  }
}

TEST_F(Frame, ADividedRunGoesOnWithItsWarningAndEndsWithTheResultFiles) {
  start();
  FlagMPI = 2;
  iterGlobalMax = 2;
  relax[1] = 0.8;
  inMomentum = [](int) { relaxVelocity = 0.4; };
  WaterSolve();
  EXPECT_TRUE(dir_->dir().boogieHas("Error for F 308 data set in the control file. The data set should not be "))
      << dir_->dir().boogie();
  EXPECT_TRUE(dir_->dir().boogieHas("used when computing the water flow in a TOVAK version that is not MPI enabled"));
  EXPECT_EQ(count("M"), 2);
  // After the two outer iterations the results are written once more although no interval asks for
  // them, and the relaxation factors keep the value of the last iteration instead of being
  // restored.
  EXPECT_EQ(events.back(), "results2");
  EXPECT_FALSE(has("limitMPI"));  // only with F 316 8
  EXPECT_DOUBLE_EQ(relaxVelocity, 0.4);
  EXPECT_EQ(RunErrorReported, 1);

  start();
  FlagMPI = 1;
  FlagPresMPIboundary = 8;
  WaterSolve();
  // The pressures have to be limited before the result files are written, so the last two events
  // are compared in order.
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"limitMPI", "results1"}));
}

// ---- The two small routines ----

TEST(InitiatePressure, EachColumnTakesThePressureOfItsLevelAboveTheReference) {
  InProjectDir p;
  ASSERT_TRUE(FlowGrid::box(4, 3).build());
  // Block 1 holds columns i 2..5, j 2..4; the reference column is (5, 2).
  ASSERT_EQ(block[1].i2, 5);
  ASSERT_EQ(block[1].j2, 4);
  for (int i = 2; i <= 5; ++i)
    for (int j = 2; j <= 4; ++j) zval[i][j][znumber] = 1.0;
  // Taking 0.5 as the reference gives each column 9810 Pa per metre above it: 1.5 m gives 9810,
  // 0.5 m gives 0, and the untouched columns at 1.0 m give 4905.
  zval[5][2][znumber] = 0.5;  // the reference level
  zval[2][3][znumber] = 1.5;  // one metre above it
  zval[3][4][znumber] = 0.5;  // level with it
  initiatePressure();
  auto columnPressures = [](int i, int j) {
    std::vector<double> v;
    // Follows the column upward from its stored cell. The range check ends the walk at the 0 above
    // the top cell and keeps a wrong neighbour from indexing outside the field.
    for (int c = static_cast<int>(zval[i][j][0]); c >= 1 && c <= NoCells; c = Ccellt[c]) v.push_back(Cpres[c]);
    return v;
  };
  const auto high = columnPressures(2, 3), level = columnPressures(3, 4), other = columnPressures(4, 2);
  // With at least two cells the loop below shows that the whole column gets one value and not one
  // that falls with height.
  ASSERT_GE(high.size(), 2u);
  for (double v : high) EXPECT_DOUBLE_EQ(v, 9810.0);
  for (double v : level) EXPECT_DOUBLE_EQ(v, 0.0);
  for (double v : other) EXPECT_DOUBLE_EQ(v, 4905.0);
}

TEST(InitiatePressure, DryColumnsAreLeftAlone) {
  InProjectDir p;
  ASSERT_TRUE(FlowGrid::box(4, 3).build());
  // The cell number has to be kept before the next line writes 0 over it, the mark of a dry
  // column.
  const int c = static_cast<int>(zval[2][2][0]);
  zval[2][2][0] = 0.0;
  // A level well away from the others, so that treating the column as wet would change the
  // pressure of its cell.
  zval[2][2][znumber] = 3.0;
  Cpres[c] = -7.0;
  initiatePressure();
  EXPECT_DOUBLE_EQ(Cpres[c], -7.0);
}

TEST(ComputeChangeTimestep, KeepsTheFirstTimeStepAndTakesATenthBeyondBlockOne) {
  InProjectDir p;
  NoBlocks = 2;
  block[1].lastCell = 100;
  TimeStep = 2.0;
  // One past the last cell of block 1, so the work lies beyond that block and the step is a tenth
  // of 2.0. Back at cell 1 the full step returns; it is worked out from the kept first step and
  // not from the current 0.2.
  WCStart = 101;
  computeChangeTimestep();
  EXPECT_DOUBLE_EQ(TimeStep, 0.2);
  WCStart = 1;
  computeChangeTimestep();
  EXPECT_DOUBLE_EQ(TimeStep, 2.0);
  TimeStep = 5.0;  // a later step changes nothing: the first one is kept
  computeChangeTimestep();
  EXPECT_DOUBLE_EQ(TimeStep, 2.0);
}

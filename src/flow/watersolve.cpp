// The main flow driver: set-up of the grid and the start state, the outer
// iterations (steady iterations or time steps), the inner iterations that run
// the stages in their fixed order, the free-surface moves, the result files at
// the set intervals and the end of the computation. The stages and services
// are called through flowDriverCalls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/surfacemethods.h"
#include "state/transient.h"
#include "bed/bed.h"
#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/control.h"
#include "flow/flow.h"
#include "flow/innersteps.h"
#include "state/drivers.h"
#include "flow/mgssolver.h"
#include "flow/stages.h"
#include "grid/fieldmap.h"
#include "grid/geometry.h"
#include "state/log.h"
#include "state/logcount.h"
#include "state/stoptexts.h"
#include "output/output.h"
#include "physics/physics.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/outputstate.h"
#include "state/runstate.h"
#include "state/startup.h"
#include "state/runerror.h"
#include "grid/inflowprofile.h"
#include "io/modelfiles.h"
#include "surface/surface.h"

FlowDriverCalls defaultFlowDriverCalls() {
  FlowDriverCalls t{};
  t.metric = metric;
  t.bedMake = BedMake;
  // Each flow computation starts with the inflow areas; a speed through
  // them that no river carries is named then.
  // A start field also takes the wind's k and epsilon at the surface.
  t.startup = [] {
    const bool start = FlagInitialized == 0;
    startup();
    if (start) windStartTurbulence();
    warnInflowSpeeds();
  };
  t.computeWCStart = computeWCStart;
  t.setiPresjPres = SetiPresjPres;
  t.sialloc = sialloc;
  t.gridTest = gridTest;
  t.modifyGrid = ModifyGrid;
  t.algMGMake = AlgMGMake;
  t.sprintflow = sprintflow;
  t.writeComponentFiles = [] { writeConqRes(); };
  t.surface = surface;
  t.surfaceTfs = surface_tfs;
  t.surfaceLSUpdate = surface_LS_update;
  t.groundwater = groundwater;
  t.computeSlideLocation = computeSlideLocation;
  t.computeChangeTimestep = computeChangeTimestep;
  t.limitPressureMPI = limitPressureMPI;
  t.thixoDamp[0] = ThixoDamp;
  t.thixoDamp[1] = ThixoDamp1;
  t.thixoDamp[2] = ThixoDamp2;
  t.thixoDamp[3] = ThixoDamp3;
  t.waterflow = waterflow;
  t.boundary = boundary;
  t.explicitPredictor = explicitPredictor;
  t.continuityAfterMomentum = continuityOfTheSolvedVelocities;
  t.momentumStage = momentumStage;
  t.pressureStage = pressureStage;
  t.turbulenceStage = turbulenceStage;
  t.componentStage = componentStage;
  t.printEndWaterSolve = printEndWaterSolve;
  t.timePrintFunction = TimePrintFunction;
  t.printDebugTrekant = printDebugTrekant;
  return t;
}

FlowDriverCalls flowDriverCalls = defaultFlowDriverCalls();

namespace {

// Sums over the outer iterations of the run: the iteration residual, the
// inner-loop counters and their number. Zeroed when the first flow
// computation of the run starts.
double AverageMaxResidual = 0.0;
int AverageInnerIter = 0;
int NoAverages = 0;

bool isCell(int c) { return c >= 1 && c <= NoCells; }

bool columnInGrid(int i, int j) { return zval && i >= 0 && i <= xnumber + 1 && j >= 0 && j <= ynumber + 1; }

// Walks down every column from its top cell: the pressure of the water above
// each cell centre, 9810 Pa per metre.
void hydrostaticStart() {
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellt[c] != 0) continue;
    double d = 0.0;
    for (int cell = c, steps = 0; isCell(cell) && steps < NoCells; cell = Ccellb[cell], ++steps) {
      d += Ckdist[cell];
      if (Cpres[cell] != 9810.0 * d) ++StartPressureHydrostatic;
      Cpres[cell] = 9810.0 * d;
      d += Ckdist[cell];
    }
  }
}

bool printThisIteration() {
  const double it = Iter;
  return debugging == 'D' || debugging == 'E' || Iter <= 9 || Iter == iterGlobalMax ||
         (Iter <= 99 && multipleOf(it, 10)) || multipleOf(it, PrintIterBoogie) ||
         (debugging == 'J' && multipleOf(it, 100));
}

// The iteration the surface interval of K 1 (second value) is counted in:
// the outer iteration, or under grid sequencing in a flow of its own, whose
// passes hold the iteration number, the outer iterations of the real grid.
// Counted by the pass the surface moved once in 100 passes, and a flow that
// converged in its second pass kept its start levels.
double surfaceIteration() {
  if (FlagTSC == 0 && MGSNo > 0 && MGSGrid == 1) return MGSRealGridIter;
  return Iter;
}

}  // namespace

namespace {

// While the sediment loop's flow of one time step runs: whether the clock
// has advanced in this step, and the cells whose previous-step fields the
// step has copied.
bool sedimentStepHeld = false;
bool sedimentStepAdvanced = false;
std::vector<char> copiedInStep;

// The previous (and second previous) fields of the cells first..last; while
// the step is held, only the cells not copied yet in this step.
void copyPreviousFields(int first, int last) {
  first = first < 0 ? 0 : first;
  last = last > NoCells ? NoCells : last;
  if (first > last) return;
  const bool held = sedimentStepHeld;
  if (held && static_cast<int>(copiedInStep.size()) < last + 1) copiedInStep.resize(last + 1, 0);
  const bool second = FlagTimeOrder > 0 && Cxvel_old2 && Cyvel_old2 && Czvel_old2 && Cxvel_old && Cyvel_old && Czvel_old;
  const bool first1 = Cxvel_old && Cyvel_old && Czvel_old && Ckinen_old && Cepsilon_old;
  // The components of a transient run move on from step to step whatever
  // F 62 says: without the copy their time term would draw every step back
  // to the start field, and the component would never advance.
  const bool comps = Ccomp && Ccomp_old;
  for (int c = first; c <= last; ++c) {
    if (held) {
      if (copiedInStep[c]) continue;
      copiedInStep[c] = 1;
    }
    if (second) {
      Cxvel_old2[c] = Cxvel_old[c];
      Cyvel_old2[c] = Cyvel_old[c];
      Czvel_old2[c] = Czvel_old[c];
    }
    if (first1) {
      Cxvel_old[c] = Cxvel[c];
      Cyvel_old[c] = Cyvel[c];
      Czvel_old[c] = Czvel[c];
      Ckinen_old[c] = Ckinen[c];
      Cepsilon_old[c] = Cepsilon[c];
    }
    if (comps)
      for (int m = 0; m < NoComponents; ++m) Ccomp_old[m][c] = Ccomp[m][c];
  }
}

// The largest number of cells the flow crosses in one time step: per cell
// the water through its six faces (half of the sum of their magnitudes, what
// enters and what leaves) over its content. Sets the cell.
double largestCourantNumber(int& cell) {
  cell = 0;
  if (!Fflux || !Cvol) return 0.0;
  double largest = 0.0;
  auto flux = [](int f) { return f >= 1 && f <= NoSurfaces ? std::fabs(Fflux[f]) : 0.0; };
  for (int c = 1; c <= NoCells; ++c) {
    if (!(Cvol[c] > 0.0)) continue;
    const double through = 0.5 * (flux(Cflatee[c]) + flux(Cflatew[c]) + flux(Cflaten[c]) + flux(Cflates[c]) +
                                  flux(Cflatet[c]) + flux(Cflateb[c]));
    const double C = through * TimeStep / (1000.0 * Cvol[c]);
    if (C > largest) {
      largest = C;
      cell = c;
    }
  }
  return largest;
}

// Crank-Nicolson (F 61) at a step the flow crosses more than 1/(2 CN) cells
// in: the old-level share then outweighs the new level in the fastest
// cells, whose changes can alternate in sign from step to step. Whether they
// then shrink or grow the flow decides, not the weight alone (the channel
// example at steps of 1 000 s: the changes of its fastest cell shrank by
// about 0.91 a step, those of another grew, the largest change of all grew
// from 0.042 to 0.085 m/s, where the damping of a single cell,
// (2 CN C - 1)/(1 + 2 (1 - CN) C), promised 0.978). So the flow's own steps
// are measured: the largest number of cells the flow crosses in a step over
// all its steps (its speeds grow as it develops: a step set at the limit of
// its first step was past it later), the largest change of a velocity from
// one step to the next, and the cells whose change turned its sign. Said
// once per log, at the end of a flow of its own.
constexpr double kCourantMargin = 0.9;  // the advised step below the limit, as the speeds change

struct CourantSteps {
  unsigned log = 0;
  bool begun = false, said = false;
  double largest = 0.0, at = 0.0;  // cells crossed in a step, and the time it was met
  int cell = 0;
  int steps = 0;  // the steps whose change is measured
  double firstChange = 0.0, lastChange = 0.0, leastChange = 0.0;  // the least after the first step
  int lastStep = 0, leastStep = 0;
  int flipped = 0, judged = 0;  // cells whose last change turned its sign, of those that changed twice
  std::vector<signed char> sign;  // the sign of each cell's last change of u
};
CourantSteps courant;

// The change of the step just solved: fields against the step's start.
void measureStepChange() {
  if (!Cxvel_old || !Cyvel_old || !Czvel_old) return;
  const std::size_t cells = static_cast<std::size_t>(NoCells) + 1;
  if (courant.sign.size() != cells) courant.sign.assign(cells, 0);  // a new grid starts the signs afresh
  double largest = 0.0;
  int flipped = 0, judged = 0;
  for (int c = 1; c <= NoCells; ++c) {
    const double du = Cxvel[c] - Cxvel_old[c];
    const double d = std::max({std::fabs(du), std::fabs(Cyvel[c] - Cyvel_old[c]), std::fabs(Czvel[c] - Czvel_old[c])});
    if (d > largest) largest = d;
    const signed char now = du > 1e-9 ? 1 : du < -1e-9 ? -1 : 0;
    signed char& before = courant.sign[static_cast<std::size_t>(c)];
    if (now != 0 && before != 0) {
      ++judged;
      if (now != before) ++flipped;
    }
    if (now != 0) before = now;
  }
  ++courant.steps;
  if (courant.steps == 1) courant.firstChange = largest;
  if (courant.steps >= 2 && (courant.leastStep == 0 || largest < courant.leastChange))
    courant.leastChange = largest, courant.leastStep = courant.steps;
  courant.lastChange = largest;
  courant.lastStep = courant.steps;
  courant.flipped = flipped;
  courant.judged = judged;
}

void sayCrankNicolsonCourant() {
  if (courant.said || !(2.0 * CrankNicols * courant.largest > 1.0)) return;
  courant.said = true;
  const double limit = 1.0 / (2.0 * CrankNicols);
  char changes[500] = "";
  if (courant.steps >= 2) {
    const int n = std::snprintf(changes, sizeof changes,
                                ": over its steps 1 to %d the largest change of a velocity from one step to the next "
                                "was %.3g m/s in step 1, %.3g m/s at its least (step %d) and %.3g m/s in the last step",
                                courant.lastStep, courant.firstChange, courant.leastChange, courant.leastStep,
                                courant.lastChange);
    if (courant.judged > 0 && n > 0 && n < static_cast<int>(sizeof changes))
      std::snprintf(changes + n, sizeof changes - n,
                    ", and %d of the %d cells that changed in both of the last two steps turned the sign of their "
                    "change",
                    courant.flipped, courant.judged);
  }
  logf("Warning for F 61 in control: at the time step of %g s the flow crosses up to %.3g cells per step (cell %d, "
       "at %g s); where it crosses more than %.3g, the Crank-Nicolson weight %g puts more on the old time level than "
       "on the new, and the changes of such cells can alternate in sign from step to step, shrinking or growing as "
       "the flow has it%s. A time step up to %.3g s, or a weight up to %.3g (a tenth below the limit of the fastest "
       "step measured, as the speeds change), keeps the changes of one sign\n",
       TimeStep, courant.largest, courant.cell, courant.at, limit, CrankNicols, changes,
       kCourantMargin * TimeStep / (2.0 * CrankNicols * courant.largest), kCourantMargin / (2.0 * courant.largest));
}

// At the start of a step (its first call when held): the change of the step
// before, then the crossing of this one.
void measureCrankNicolsonStep() {
  if (!crankNicolsonRun()) return;
  if (courant.log != logGeneration()) {
    courant = CourantSteps{};
    courant.log = logGeneration();
  }
  if (courant.said) return;
  if (courant.begun && FlagTSC == 0) measureStepChange();
  courant.begun = true;
}

void measureCrankNicolsonCrossing() {
  if (!crankNicolsonRun() || courant.said || courant.log != logGeneration()) return;
  int cell = 0;
  const double C = largestCourantNumber(cell);
  if (C > courant.largest) courant.largest = C, courant.cell = cell, courant.at = stimet;
  // The sediment loop makes its grid anew between its steps, which starts
  // each step's fields afresh: its changes are not measured, and the
  // crossing is said at the first step past the limit.
  if (FlagTSC > 0) sayCrankNicolsonCourant();
}

}  // namespace

SedimentStepHold::SedimentStepHold() {
  sedimentStepHeld = true;
  sedimentStepAdvanced = false;
  copiedInStep.assign(static_cast<std::size_t>(NoCells > 0 ? NoCells : 0) + 1, 0);
}
SedimentStepHold::~SedimentStepHold() { sedimentStepHeld = false; }

// Start of a time step: the fields of the previous steps.
void copyPreviousTimeStep() {
  // A held step begins once, at its first call: the calls after it iterate
  // the same step.
  const bool begins = !sedimentStepHeld || !sedimentStepAdvanced;
  if (begins) {
    beginTransientStep();
    measureCrankNicolsonStep();
  }
  copyPreviousFields(WCStart, WCEnd);
  if (begins) measureCrankNicolsonCrossing();
  if (sedimentStepHeld) {
    if (sedimentStepAdvanced) return;
    sedimentStepAdvanced = true;
  }
  stimet += TimeStep;
}

bool sedimentStepIsHeld() { return sedimentStepHeld; }

void reportCrankNicolsonSteps() {
  if (!crankNicolsonRun() || courant.said || courant.log != logGeneration() || !courant.begun) return;
  measureStepChange();  // the last step's
  courant.begun = false;
  sayCrankNicolsonCourant();
}

bool heldStepAdvanced() { return sedimentStepHeld && sedimentStepAdvanced; }

void keepStepStart(int first, int last) {
  if (sedimentStepHeld && transientRun()) copyPreviousFields(first, last);
}

bool resultsDueAt(int n) {
  return (PrintRes != 0 && multipleOf(n, PrintRes)) || (PrintResAlways != 0 && Iter > PrintResAlways);
}

bool resultsDueAfterStep() { return resultsDueAt(Iter + 1); }

// The flow of the slide movement writes nothing: its fields belong to a step
// of the sediment or slide loop. Letter W of a run with the thixotropic
// layer computes its flow as a slide flow too, and that flow is the run's:
// its intervals write their files.
bool writeStepFiles(int resultCount) {
  warnUnsolvedComponents();
  if (SlideMovementFlow != 0) return false;
  const bool results = resultsDueAt(resultCount);
  if (results) {
    // Under grid sequencing the passes write (the level solves do not).
    if (MGSNo <= 0) ++ResultIntervalsReached;
    flowDriverCalls.sprintflow();
  }
  if (componentFilesDue()) flowDriverCalls.writeComponentFiles();
  return results;
}

double timeBeforeStep() { return sedimentStepHeld && sedimentStepAdvanced ? stimet - TimeStep : stimet; }

namespace {

void thixoStability() {
  const int b = NoBlocks >= 2 && block[2].subBed > 0 ? 2 : 1;
  if (FlagThixoDamp >= 0 && FlagThixoDamp <= 3) flowDriverCalls.thixoDamp[FlagThixoDamp](b);
}

}  // namespace

// Sums of the regression of each column's top pressure on the iteration
// counter (F 143), read by the surface update.
void addPressureRegression() {
  ++RegIter;
  if (!PresRegresN || !PresRegresSumX || !PresRegresSumXX || !PresRegresSumPres || !PresRegresSumXPres) return;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    if (B.gridLevel != 0) continue;
    for (int i = B.i1; i <= B.i2; ++i)
      for (int j = B.j1; j <= B.j2; ++j) {
        if (!columnInGrid(i, j)) continue;
        int t = static_cast<int>(zval[i][j][0]);
        if (!isCell(t)) continue;
        for (int steps = 0; isCell(Ccellt[t]) && steps < NoCells; ++steps) t = Ccellt[t];
        PresRegresN[i][j] += 1;
        PresRegresSumX[i][j] += RegIter;
        PresRegresSumXX[i][j] += static_cast<double>(RegIter) * RegIter;
        PresRegresSumPres[i][j] += Cpres[t];
        PresRegresSumXPres[i][j] += RegIter * Cpres[t];
      }
  }
}

namespace {

// The pressures of block 1 relative to the reference column (F 481).
void scalePressureToReference() {
  if (NoBlocks < 1) return;
  const int first = block[1].firstCell < 1 ? 1 : block[1].firstCell;
  const int last = block[1].lastCell > NoCells ? NoCells : block[1].lastCell;
  int c0 = iPres > 0 && jPres > 0 && columnInGrid(iPres, jPres) ? static_cast<int>(zval[iPres][jPres][0]) : 0;
  if (!isCell(c0)) c0 = last;
  if (!isCell(c0)) return;
  const double ref = Cpres[c0];
  for (int c = first; c <= last; ++c) Cpres[c] -= ref;
}

void surfaceAfterOuterIteration(double R) {
  if (FlagCallSurface == 0 && classicSurfaceMethod() && FlagRoof == 1 && Iter != 0 && FlagThixoIsComputing == 0 &&
      (multipleOf(Iter, IterWaterUpdate) || SurfaceMoveDue)) {
    if (R < SurfResCrit || (SurfResCrit < 0 && MaxResidual[4] < 0.001) || FlagMPI > 0 || FlagTFS == 3) {
      if (FlagScalePressure > 0) scalePressureToReference();
      flowDriverCalls.surface();
    } else {
      ++NoNumNoSurfUpdate;
    }
  }
  if (kinematicSurfaceMethod() && FlagRoof == 1 && Iter != 0 && FlagThixo < 2)
    recordedSurfaceMove(TimeStep, [] { flowDriverCalls.surfaceTfs(0, 1); });
  if (FlagTFS == 50 && multipleOf(Iter, IterWaterUpdate))
    recordedSurfaceMove(TimeStep * std::max(IterWaterUpdate, 1), [] { flowDriverCalls.surfaceLSUpdate(); });
}

void endOfComputation() {
  if (FlagMPI > 0 && FlagPresMPIboundary == 8) flowDriverCalls.limitPressureMPI();
  if (FlagMPI > 0 && FlagTSC == 0) {
    flowDriverCalls.sprintflow();
    return;
  }
  gFlagFlow = 0;
  setRelaxationFactors();
  FlagRhieChow = OrigFlagRhieChow;
  stamp(32);
}

}  // namespace

// The inner iterations of the time step Iter: F 489 raises those of the
// first step, the first call of the sediment loop or the first outer
// iteration of a transient flow of its own (a steady flow has no first
// time step).
int innerIterationsOfStep() {
  int n = TransInnerIter;
  if (Iter == 1 && FirstIterNo > n && FlagThixoIsComputing == 0 && (FlagTSC > 0 || transientRun())) n = FirstIterNo;
  return n;
}

int innerIterationsOfDriverStep() {
  const int n = innerIterationsOfStep();
  return depthAveragedDriverTakesTheFlow() ? depthAveragedInnerIterations(n) : n;
}

// The inner loop leaves i one above the count when it runs out, at or below
// it when the residual limit ends it.
bool lastStepSettled() { return GlobInnerIter <= innerIterationsOfStep(); }

void WaterSolve() {
  const FlowDriverCalls& call = flowDriverCalls;

  // Set-up.
  FlowDriverName = "WaterSolve";
  Glob_dmI = 0;
  GlobContinuity = 0.0;
  FlagFlushIter = 0;
  double* const entryCf = Cf;
  double* const entryCfOld = Cf_old;
  double* const entryU = Cxvel;
  double* const entryV = Cyvel;
  double* const entryW = Czvel;

  if (debugging == 'Q')
    fatal(-5, "%s", kF1QOnlyForGrid);
  if (FlagMPI > 0) {
    logError(
        "Error for F 308 data set in the control file. The data set should not be \n"
        "used when computing the water flow in a TOVAK version that is not MPI enabled\n\n");
    // The computation goes on as a divided run would, but the run must not
    // end as if nothing had been wrong.
    failRun();
  }

  call.metric();
  if (NoBCells == 0 && (FlagRoughness > 0 || FlagTFS > 10 || FlagTFS == 1 || FlagDragDLL > 0 || flowReadsBedCells()) &&
      (FlagTSC == 0 || Iter == 0))
    call.bedMake();
  call.startup();
  if (FlagTSC == 0 && MGSNo == 0) call.computeWCStart();
  if (FlagInitialized == 0) {
    call.waterflow(WFStart, WFEnd);
    AverageMaxResidual = 0.0;
    AverageInnerIter = 0;
    NoAverages = 0;
  }
  FlagInitialized = 1;
  FlagFlowParamChange = 0;
  // Grid sequencing in a step of the sediment loop: the time term of every
  // level refers to the step's start, taken here on the first level's
  // solve (after the start fields of the run's first flow), for the real
  // grid as well, whose fields the coarse levels shift before its solve.
  if (MGSNo > 0) keepStepStart(1, NoCells);
  if (FlagTSC == 0 && FlagTFS >= 2 && FlagTFS <= 10 && NoBCells == 0) call.bedMake();
  if (FlagTFS > 0 && jPres == 0 && kSurf > 0) call.setiPresjPres();
  if (Cthixolev && Cthixorat && timeBeforeStep() < 1e-9)
    for (int c = WCStart < 0 ? 0 : WCStart; c <= WCEnd; ++c) {
      Cthixolev[c] = 0;
      Cthixorat[c] = 0.0;
    }
  if (TurbDensFlag > 0 && Cconc)
    for (int c = WCStart < 0 ? 0 : WCStart; c <= WCEnd; ++c) {
      double sum = 0.0;
      for (int l = 1; l <= lnumber; ++l) sum += Cconc[l][c];
      Cconc[0][c] = sum;
    }
  if (TimePrintNo > 0 && FlagTSC == 0 && MGSNo == 0) truncateTimeo();  // grid sequencing empties it once
  if (FlagGravityInitialize == 1 && FlagGravity > 0) hydrostaticStart();
  if (FlagInitiatePres > 1 || (FlagInitiatePres == 1 && Iter == 1)) initiatePressure();

  const int N = MGSNo > 0 ? 300 : FlagTSC > 0 ? 1 : iterGlobalMax;
  // A timed flow of its own starts at 0; grid sequencing starts its clock
  // once for all its passes and levels.
  if (FlagTSC == 0 && MGSNo == 0 && transientRun()) stimet = 0.0;
  if (Flag2DAccSolver > 0 && NoBlocks >= 1 && NoBlocks < 100 && block[NoBlocks].kind == 0) call.algMGMake();
  if (FlagTSC == 0) stamp(0);

  double R = 10000.0;
  HeldStepSolvedAtOnce = false;
  for (int o = 1; o <= N; ++o) {
    if (FlagTSC == 0 && MGSNo == 0) Iter = o;
    if (FlagTSC == 0 && MGSNo > 0 && MGSGrid == 1) ++MGSRealGridIter;
    setRelaxationFactors();
    if (NoProcessesSolver > 0) computeChunkSizes();
    if (FlagTSC == 0) FlagPrint = printThisIteration() ? 0 : 1;
    if (transientRun()) copyPreviousTimeStep();
    if (FlagTSC == 0) {
      if (TimePrintNo > 0 && stimet >= TimePrint[0].time && (multipleOf(Iter, PrintIterTime) || Iter == 2))
        call.timePrintFunction();
      if (FlagThixoDamp == 5) {
        if (FlagGroundwater == 2) call.groundwater();
        call.computeSlideLocation();
        if (FlagThixoTimestep == 1) call.computeChangeTimestep();
      }
    }

    // Inner iterations: the first time step of a flow of its own takes
    // those of F 489 once Iter says it is the first.
    const int n = innerIterationsOfStep();
    int i = 1;
    for (; i <= n; ++i) {
      char text[200];
      std::snprintf(text, sizeof text, " VA-Dave %d %d           ", FlagThixoIsComputing, i);
      setProgram(text);
      stamp(1);
      if (FlagGridChange == 1) {
        Equation = 1;
        FlagGridChange = 0;
        call.metric();
        call.startup();
        call.boundary();
        call.waterflow(WFStart, WFEnd);
      }
      if (FlagFlowParamChange == 1) {
        FlagFlowParamChange = 0;
        if (call.sialloc() != 0) fatal(-3, "Could not allocate enough memory");
      }
      if (FlagThixoIsComputing == 1 && FlagThixo > 1 && (i > 1 || Iter == 1)) thixoStability();
      if (TurbDensFlag > 0) {
        TDalpha = TurbDensAlphaU;
        TDbeta = TurbDensBetaU;
      }
      if (FlagSIMPLE == 2 || FlagSIMPLE == 4 || FlagSIMPLE == 5) call.explicitPredictor(i);
      if (debugging == 'A') call.gridTest();
      if (FlagSIMPLE != 5) call.momentumStage(i);
      // No pressure correction follows the momentum stage of F 171 4: the
      // continuity of the iteration is that of the velocities it solved.
      if (FlagSIMPLE == 4 && call.continuityAfterMomentum) call.continuityAfterMomentum();
      // The pressure correction works in the driver's own array p'.
      Cf = entryCf;
      Cf_old = entryCfOld;
      if (FlagSIMPLE != 4 && FlagSIMPLE != 5 && call.pressureStage(i, R) == 1) {
        // The stage left Cf_old on the pressure correction's own array: the
        // letters after this flow find the driver's fields where they were.
        Cf = entryCf;
        Cf_old = entryCfOld;
        Cxvel = entryU;
        Cyvel = entryV;
        Czvel = entryW;
        return;
      }
      if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7) && FlagThixoIsComputing == 0) call.turbulenceStage(i);
      if (NoComponents > 0) call.componentStage(i);

      // Convergence control.
      R = 0.0;
      for (int e = 1; e <= 6; ++e) {
        if (MaxResidual[e] < 1e-90) MaxResidual[e] = 0.0;
        if (MaxResidual[e] > R) R = MaxResidual[e];
      }
      Cf = entryCf;
      Cf_old = entryCfOld;
      Cxvel = entryU;
      Cyvel = entryV;
      Czvel = entryW;
      if (Ctrekant && i == n && Glob_dmI >= 0 && Glob_dmI <= NoCells) {
        const int code = Ctrekant[Glob_dmI];
        if (code > 0 && code < 27) ++NoErrorsTrekant[code];
        if (FlagCorrTrekant > 0 && debugging == 'D' && MaxResidual[4] < 0.03 && code > 0 && Cpres_res &&
            std::fabs(Cpres_res[Glob_dmI]) > 0.003)
          call.printDebugTrekant(Glob_dmI, i);
      }
      if (FlagModifyGrid > 0 && R > MaxModifyGrid && i > 10) call.modifyGrid();
      if (call.printEndWaterSolve(i) == 1) return;
      if ((multipleOf(surfaceIteration(), IterSurface) || SurfaceMoveDue) && iSurf > 0 && R < ConvSurface &&
          FlagTFS == 0 && FlagRoof == 1)
        call.surface();
      if (transientRun() && R < TimeBreakLimit && FlagMPI == 0) break;
    }

    // After the inner loop.
    const bool resultsWritten = writeStepFiles(Iter + 1);
    if (FlagThixoIsComputing == 0) stamp(26);
    AverageMaxResidual += R;
    AverageInnerIter += i;
    ++NoAverages;
    GlobInnerIter = i;
    if (FlagPrint == 0 && debugging == 'D')
      logf("Average max residual: %lf, Average number of inner iterations: %lf\n",
           AverageMaxResidual / (NoAverages + 1e-20), AverageInnerIter / (NoAverages + 1e-20));
    if (PresRegres > 0) addPressureRegression();
    if (FlagThixoIsComputing == 0) {
      stamp(27);
      otime[28] = otime[29] = otime[30] = otime[27];
    }
    // F 221 1 ends a timed flow of its own at a settled step, its files
    // written; the surface is not moved after it. The grid sequencing asks
    // after the pass over its levels, whose solves iterate the same step.
    if (MGSNo == 0 && transientFlowStops(R, resultsWritten)) break;
    surfaceAfterOuterIteration(R);
    stamp(31);

    if (stimet > TimeEnd) break;
    // A level of grid sequencing that iterates a held step (a pass of a
    // flow of its own, a step of the sediment loop) and finds it solved at
    // its first inner iteration has solved the step: its further outer
    // iterations would repeat it. (In the sediment loop they did, 300 times a
    // level in each of 20 passes: the dredged trench took 40 s a step, and
    // its 20 steps outlasted any time limit.)
    if (MGSNo > 0 && heldStepAdvanced() && i == 1 && R < TimeBreakLimit && FlagMPI == 0) {
      HeldStepSolvedAtOnce = o == 1;
      break;
    }
  }
  endOfComputation();
  logSteadyFlowLimit();
}

void computeChangeTimestep() {
  static double oldTimeStep = -1.0;
  if (oldTimeStep < 0) oldTimeStep = TimeStep;
  TimeStep = oldTimeStep;
  if (NoBlocks >= 1 && block[1].lastCell < WCStart) TimeStep = 0.1 * oldTimeStep;
}

void initiatePressure() {
  if (NoBlocks < 1 || !zval) return;
  const BlockRecord& B = block[1];
  const int jr = B.j2 / 2;
  if (!columnInGrid(B.i2, jr)) return;
  const double zref = zval[B.i2][jr][znumber];
  for (int i = B.i1; i <= B.i2; ++i)
    for (int j = B.j1; j <= B.j2; ++j) {
      if (!columnInGrid(i, j)) continue;
      const double p = 9810.0 * (zval[i][j][znumber] - zref);
      int c = static_cast<int>(zval[i][j][0]);
      for (int steps = 0; isCell(c) && steps < NoCells; ++steps, c = Ccellt[c]) {
        if (Cpres[c] != p) ++StartPressureByLevels;
        Cpres[c] = p;
      }
    }
}

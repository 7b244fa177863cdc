// Grid sequencing: each pass solves the coarsest level first and hands every
// level's solution to the next finer one as its start.
#include "flow/mgssolver.h"

#include <algorithm>
#include <optional>

#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/control.h"
#include "flow/endcontrol.h"
#include "flow/flow.h"
#include "grid/coarselevels.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/log.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/records.h"
#include "flow/stages.h"
#include "state/outputstate.h"
#include "state/runstate.h"
#include "state/transient.h"

namespace {

double* const* fields() {
  static double* f[6];
  f[0] = Cxvel, f[1] = Cyvel, f[2] = Czvel, f[3] = Cpres, f[4] = Ckinen, f[5] = Cepsilon;
  return f;
}

int levelBlock(int level) { return NoBlocks - MGSNo + level; }

bool levelRange(int level, int& first, int& last) {
  const int r = levelBlock(level);
  if (r < 1 || r >= 100) return false;
  first = block[r].firstCell;
  last = block[r].lastCell;
  return first >= 1 && last >= first && last <= NoCells;
}

// The real-grid column under a level-2 cell: its lowest cell and its top.
bool columnUnder(int c, int& bottom, int& top) {
  bottom = MGSCpoint[c][1];
  if (bottom < 1 || bottom > NoCells) return false;
  top = bottom;
  while (top < NoCells && Ccellt[top] == top + 1) ++top;
  return true;
}

// The four cells of c one level down, all present (a coarse cell of
// level 3 and up is made only for a full group).
bool childrenOf(int c, int ch[4]) {
  if (MGSCpointCols < 5) return false;
  for (int k = 0; k < 4; ++k) {
    ch[k] = MGSCpoint[c][k + 1];
    if (ch[k] < 1 || ch[k] > NoCells) return false;
  }
  return true;
}

inline double floorOf(int field) { return field == 4 ? ArtMinKinen : field == 5 ? 1e-15 : -1e300; }

}  // namespace

void MGSSetLevel(int level) {
  MGSGrid = level;
  BlockID = levelBlock(level);
  if (BlockID < 1 || BlockID >= 100) return;
  const BlockRecord& B = block[BlockID];
  WCStart = B.firstCell;
  WCEnd = B.lastCell;
  WFStart = B.firstSurface;
  WFEnd = B.lastSurface;
  if (level == 1) WCStart = WFStart = 1;
}

void MGSRestrict(int level) {
  int first, last;
  if (!MGSCpoint || level < 2 || !levelRange(level, first, last)) return;
  double* const* F = fields();
  for (int n = 0; n < 6; ++n) {
    double* f = F[n];
    if (!f) continue;
    for (int c = first; c <= last; ++c) {
      if (level == 2) {
        int bottom, top;
        if (!columnUnder(c, bottom, top)) continue;
        double s = 0.0;
        for (int k = bottom; k <= top; ++k) s += f[k];
        f[c] = s / (top - bottom + 1);
      } else {
        int ch[4];
        if (childrenOf(c, ch)) f[c] = 0.25 * (f[ch[0]] + f[ch[1]] + f[ch[2]] + f[ch[3]]);
      }
    }
  }
}

void MGSKeepStart(int level, MGSLevelStart& start) {
  int first, last;
  start.first = 0, start.last = -1;
  if (level < 2 || !levelRange(level, first, last)) return;
  const int count = last - first + 1;
  start.first = first, start.last = last;
  start.values.resize(6 * static_cast<size_t>(count));
  double* const* F = fields();
  for (int n = 0; n < 6; ++n)
    for (int c = first; c <= last; ++c) start.values[n * static_cast<size_t>(count) + (c - first)] = F[n] ? F[n][c] : 0.0;
}

void MGSProlong(int level, bool turbulence, const MGSLevelStart* start) {
  int first, last;
  if (!MGSCpoint || level < 2 || !levelRange(level, first, last)) return;
  // A level that went on from its own field of an earlier pass holds the
  // solution of its own equations (one cell per column, or per four
  // columns), which differ from the real grid's: the difference between
  // its value and the mean of the cells under it is no error of the finer
  // level, and shifting by it every pass put back the coarse level's means
  // each time, which the finer level's solve then undid (the widening
  // reach under F 152 2: 300 outer iterations on the real grid in each pass,
  // the residuals 2.5 % lower a pass, no end in 20 minutes, where the main
  // driver converges in 600 iterations). What its solve changed in this
  // pass is the correction it hands down; in the first pass, started from
  // the means of the finer level, the two are the same.
  if (start && (start->first != first || start->last != last)) start = nullptr;
  const size_t count = static_cast<size_t>(last - first + 1);
  double* const* F = fields();
  for (int n = 0; n < 6; ++n) {
    double* f = F[n];
    if (!f) continue;
    // k and epsilon of a column level that went on from its own field of an
    // earlier pass are that level's own (its wall values in one cell per
    // column), no mean of the real grid's developed field: their difference
    // from the column's mean is no correction, and added to each cell it
    // threw the turbulence to its floors (518 of the 900 cells of the channel
    // with vegetation, which then diverged in the real grid's first
    // iteration). The real grid keeps its own then.
    if (level == 2 && n >= 4 && !turbulence) continue;
    const double lowest = floorOf(n);
    for (int c = first; c <= last; ++c) {
      const double* before = start ? &start->values[n * count + (c - first)] : nullptr;
      if (level == 2) {
        int bottom, top;
        if (!columnUnder(c, bottom, top)) continue;
        double s = 0.0;
        for (int k = bottom; k <= top; ++k) s += f[k];
        const double d = f[c] - (before ? *before : s / (top - bottom + 1));
        for (int k = bottom; k <= top; ++k) f[k] = std::max(f[k] + d, lowest);
      } else {
        int ch[4];
        if (!childrenOf(c, ch)) continue;
        const double d = f[c] - (before ? *before : 0.25 * (f[ch[0]] + f[ch[1]] + f[ch[2]] + f[ch[3]]));
        for (int k : ch) f[k] = std::max(f[k] + d, lowest);
      }
    }
  }
}

bool MGSRestoreLevel(int level, const MGSLevelStart& kept) {
  int first, last;
  if (level < 2 || !levelRange(level, first, last) || kept.first != first || kept.last != last) return false;
  const size_t count = static_cast<size_t>(last - first + 1);
  if (kept.values.size() != 6 * count) return false;
  double* const* F = fields();
  for (int n = 0; n < 6; ++n)
    if (F[n])
      for (int c = first; c <= last; ++c) F[n][c] = kept.values[n * count + (c - first)];
  return true;
}

bool MGSDriverSelected() { return MGSNo > 0 && FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0; }

void MGSCheckBeforeWork(bool sediment) {
  // The levels are a property of the grid, whichever driver takes the flow:
  // the bed change of the sediment loop appends them under every driver.
  if (MGSNo >= 2) MGSCheckLevels();
  if (!sediment || SequencingCostNamed || !MGSDriverSelected()) return;
  SequencingCostNamed = true;
  logf("Warning for F 152 in control: grid sequencing solves each step of the sediment loop by up to 20 passes over "
       "its %d level%s, each level solve making up to 300 outer iterations of up to %d inner iterations (F 33): a "
       "level's solve ends once an outer iteration finds the step solved at its first inner iteration, and the "
       "passes once the coarsest level finds it so; a step makes several outer iterations on every level where the "
       "main driver makes one, for the same flow\n",
       MGSNo, MGSNo == 1 ? "" : "s", TransInnerIter);
}

namespace {

// The coarse levels are appended when they are missing: on the first call,
// and after the real grid was made anew (a surface move, a bed change),
// which drops them.
bool ensureLevels() {
  if (MGSNo < 2 || NoBlocks < 1 || NoBlocks >= 100 || block[NoBlocks].gridLevel != 0) return false;
  MGSCoarserGridMake2D();
  return true;
}

// A field that exists carried up to the coarse levels, finest first.
void restrictAll() {
  if (FlagInitialized != 1) return;
  for (int L = 2; L <= MGSNo; ++L) {
    MGSSetLevel(L);
    MGSRestrict(L);
  }
}

// The levels made anew after a new grid of the real grid (a surface move)
// take back the fields their own solves ended with in the pass before, where
// every level has the cells it had: restricted from the real grid instead,
// each level's solve went back to its own solution from the real grid's
// means and handed the real grid that whole difference in every pass, a
// jolt that the pressures the surface moves by carried into its next move
// (the flume under the regression update of F 143 moved its surface by
// 2.4, 1.3 and 1.1 mm in every pass, the same in pass 40 and pass 180, and
// never settled). A level that does not match takes the real grid's means,
// and so do all.
bool ownFieldsBack(const MGSLevelStart* own) {
  for (int L = 2; L <= MGSNo && L < 100; ++L) {
    int first, last;
    if (!levelRange(L, first, last) || own[L].first != first || own[L].last != last) return false;
  }
  for (int L = 2; L <= MGSNo && L < 100; ++L)
    if (!MGSRestoreLevel(L, own[L])) return false;
  return MGSNo >= 2;
}

// A coarse level's solve moves no free surface, modifies no grid and
// writes no result: they belong to the real grid, whose cells a coarse
// solve leaves as they are (a new grid would also drop the levels being
// solved).
class CoarseLevelCalls {
 public:
  CoarseLevelCalls() : saved_(flowDriverCalls) {
    flowDriverCalls.surface = [] {};
    flowDriverCalls.surfaceTfs = [](int, int) {};
    flowDriverCalls.surfaceLSUpdate = [] {};
    flowDriverCalls.modifyGrid = [] {};
    // The components are carried on the real grid, once a step: a coarse
    // level that carried them too brought each step's inflow in once more
    // (the channel held 1 980 where 1 000 came in under two levels).
    flowDriverCalls.componentStage = [](int) {};
  }
  ~CoarseLevelCalls() { flowDriverCalls = saved_; }
  CoarseLevelCalls(const CoarseLevelCalls&) = delete;
  CoarseLevelCalls& operator=(const CoarseLevelCalls&) = delete;

 private:
  FlowDriverCalls saved_;
};

// The result files at the intervals of P 10 and P 15, the component files
// of P 9 and the time-series lines of timeo are written once a pass (a flow
// of its own, where the pass is the iteration) or once a call (a step of the
// sediment loop), as the main driver writes them once an outer iteration:
// not by the level solves, whose hundreds of outer iterations each hold the
// same iteration number (a channel of 20 steps wrote 149 component files,
// and every level solve emptied timeo). A solve that converges writes its
// results itself.
class ResultsOncePerStep {
 public:
  ResultsOncePerStep()
      : write_(flowDriverCalls.sprintflow),
        series_(flowDriverCalls.timePrintFunction),
        componentFiles_(flowDriverCalls.writeComponentFiles),
        components_(PrintComp) {
    flowDriverCalls.sprintflow = [] {};
    flowDriverCalls.writeComponentFiles = [] {};
    if (FlagTSC == 0) {
      flowDriverCalls.timePrintFunction = [] {};
      PrintComp = 0;
      if (TimePrintNo > 0) truncateTimeo();
    }
  }
  ~ResultsOncePerStep() {
    flowDriverCalls.sprintflow = write_;
    flowDriverCalls.timePrintFunction = series_;
    flowDriverCalls.writeComponentFiles = componentFiles_;
    PrintComp = components_;
  }
  ResultsOncePerStep(const ResultsOncePerStep&) = delete;
  ResultsOncePerStep& operator=(const ResultsOncePerStep&) = delete;
  // True when it wrote the result files.
  bool afterStep() const {
    if (SlideMovementFlow != 0) return false;
    const bool results = write_ && resultsDueAfterStep();
    if (results) {
      ++ResultIntervalsReached;
      write_();
    }
    if (componentFiles_ && componentFilesDue()) componentFiles_();
    return results;
  }
  void afterConvergedStep() const {
    if (SlideMovementFlow == 0 && componentFiles_ && componentFilesDue()) componentFiles_();
  }
  // The time-series line the main driver writes at the start of its outer
  // iteration Iter, its clock at the end of the step (a flow of its own).
  void beforePass() const {
    if (FlagTSC != 0 || !series_ || TimePrintNo < 1) return;
    const double start = stimet;
    if (transientRun()) stimet += TimeStep;
    if (stimet >= TimePrint[0].time && (multipleOf(Iter, PrintIterTime) || Iter == 2)) series_();
    stimet = start;
  }
  // The component file the main driver writes after its outer iteration
  // Iter (a flow of its own), whether the pass converged or not.
  void afterPass() const {
    if (FlagTSC != 0 || !componentFiles_) return;
    PrintComp = components_;  // the numbered file of the interval
    if (componentFilesDue()) componentFiles_();
    PrintComp = 0;
  }

 private:
  void (*write_)();
  void (*series_)();
  void (*componentFiles_)();
  int components_;
};

// The clock of a timed flow: every pass of a flow of its own is one time
// step, held around the pass (see passIsAHeldStep), and every call in the
// sediment loop one step, held by the loop. Each level solve then iterates the same
// step from its start: the old fields are the step's start, and the clock
// stands at the step's end once the first solve has begun it. A solve that
// moves the clock further (a driver of its own count) is set back after it,
// and the step ends one step on.
// In the sediment loop the step's hold has advanced the clock once already
// and keeps it there for every level, so the levels leave it alone.
struct StepClock {
  double start = stimet;
  bool moved = false;
  bool sedimentHeld() const { return FlagTSC > 0 && sedimentStepIsHeld(); }
  void hold() {
    if (sedimentHeld()) return;
    if (stimet != start) moved = true;
    stimet = heldStepAdvanced() ? start + TimeStep : start;
  }
  void endStep() {
    if (moved && !sedimentHeld()) stimet = start + TimeStep;
    start = stimet;
    moved = false;
  }
};

// A pass of a timed flow of its own is one time step: its level solves, of
// up to 300 outer iterations each, iterate that step, each cell's time term
// referring to the field the pass started from (the real grid's as well,
// which the coarse levels shift before its own solve), as the sediment loop
// holds its step. Without the hold each outer iteration of each level was a
// time step of its own: a channel started from rest held its steady field
// after 1 s, and a component filled the reach in two steps.
bool passIsAHeldStep() { return FlagTSC == 0 && transientRun(); }

}  // namespace

void MGSsolver() {
  void (*solve)() = MGSLevelSolve ? MGSLevelSolve : WaterSolve;
  MGSRealGridIter = 0;
  ensureLevels();
  restrictAll();
  const int N = FlagTSC > 0 ? 20 : iterGlobalMax;
  if (N < 1) {
    logSteadyFlowLimit();  // K 1 below 1: the log says that nothing was computed
    return;
  }
  if (FlagTSC == 0 && transientRun()) stimet = 0.0;  // a timed flow of its own starts at 0
  StepClock clock;
  const ResultsOncePerStep results;
  MGSLevelStart starts[100];  // per coarse level, its fields at the start of its solve
  MGSLevelStart own[100];     // per coarse level, its fields at the end of its last solve
  bool ended = false;
  for (int o = 1; o <= N; ++o) {
    if (FlagTSC == 0) Iter = o;
    std::optional<SedimentStepHold> hold;
    if (passIsAHeldStep()) hold.emplace();
    results.beforePass();
    // The coarse levels start from the real grid's field in the first pass
    // and after a new grid; otherwise from their own of the pass before.
    bool fromRealGrid = o == 1;
    if (o > 1 && ensureLevels()) {
      restrictAll();
      keepStepStart(1, NoCells);
      fromRealGrid = !ownFieldsBack(own);
    }
    bool converged = false;
    // Whether the coarsest level (the real grid when it is the only level)
    // found the held step solved at once: it then hands the level below the
    // same shift in every later pass, which solves back to the same field and
    // hands on the same shift, down to the real grid (the dredged trench: 20,
    // 20, 15 and 1 inner iterations on the real grid in each of the 20
    // passes of a step).
    bool solvedAtOnce = false;
    for (int L = MGSNo; L >= 1; --L) {
      MGSSetLevel(L);
      // A solve that converges says so (and, on the real grid, writes its
      // results); that ends the passes. A solve that ends by its count of
      // outer iterations clears gFlagFlow too, and the passes go on.
      const int flowFlag = gFlagFlow;
      gFlagFlow = 1;
      FlowSolveConverged = false;
      HeldStepSolvedAtOnce = false;
      if (L > 1) {
        if (!fromRealGrid && L < 100) MGSKeepStart(L, starts[L]);
        CoarseLevelCalls coarse;
        solve();
        if (L < 100) MGSKeepStart(L, own[L]);
      } else {
        solve();
      }
      clock.hold();
      converged = L == 1 && FlowSolveConverged;
      if (L == MGSNo) solvedAtOnce = HeldStepSolvedAtOnce;
      gFlagFlow = flowFlag;
      if (FlagErrorBreak == 1) {
        clock.endStep();
        return;
      }
      MGSProlong(L, fromRealGrid, !fromRealGrid && L > 1 && L < 100 ? &starts[L] : nullptr);
    }
    if (FlagTSC == 0) clock.endStep();
    results.afterPass();
    const bool resultsWritten = FlagTSC == 0 && !converged && results.afterStep();
    if (converged) {
      ended = true;
      break;
    }
    // F 221 1 ends a timed flow of its own at a pass whose real grid's solve
    // ended settled (its last inner iteration's residuals), the pass's files
    // written.
    if (FlagTSC == 0 && transientFlowStops(endControlMax(), resultsWritten)) {
      ended = true;
      break;
    }
    if (FlagTSC == 0 && stimet > TimeEnd) break;
    // A step of the sediment loop whose coarsest level found it solved at
    // its first inner iteration is solved once the levels below have solved
    // it after it: the passes after it would repeat the pass (20 passes of
    // the dredged trench made about 100 outer iterations a step, 40 s, and
    // its 20 steps outlasted any time limit).
    if (FlagTSC > 0 && solvedAtOnce) break;
  }
  // A steady flow whose real grid did not converge in the passes says so.
  if (!ended) logSteadyFlowLimit(true);
  if (FlagTSC > 0) {
    clock.endStep();
    // A step whose real grid converged has its results from that solve;
    // its component file comes here.
    if (!ended)
      results.afterStep();
    else
      results.afterConvergedStep();
  }
  ensureLevels();
  MGSSetLevel(1);
}

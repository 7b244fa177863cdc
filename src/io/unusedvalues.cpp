#include "io/unusedvalues.h"

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "state/arrays.h"
#include "state/drivers.h"
#include "state/flowstate.h"
#include "state/arrays_optional.h"
#include "state/correctionsmet.h"
#include "state/log.h"
#include "state/options.h"
#include "state/transient.h"
#include "state/records.h"
#include "state/gridcarry.h"
#include "state/gridrulecounts.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"

bool runHasLetter(char letter) {
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == letter) return true;
  return false;
}

namespace {

// F 98 1 solves the lines of the block correction across the blocks as one
// sequence: the j-lines of every block in turn, and the i-lines from
// column 2 through every block. On a grid of one block of the correction,
// active and whose window starts at column 2 along i and j, those are the
// lines of F 98 0, with the same neighbours in line.
void warnBlockLinesOfOneBlock() {
  static bool said = false;
  // Where no flow calls the correction the reading has named F 98 already.
  if (said || givenLineCount('F', 98) < 1 || BlockMethodFlag != 1 || !controlchecks::blockCorrectionCalled()) return;
  int blocks = 0;
  const BlockRecord* only = nullptr;
  for (int n = 1; n <= NoBlocks && n < 100; ++n)
    if (block[n].kind == 0) {
      ++blocks;
      only = &block[n];
    }
  if (blocks != 1 || only->active != 1 || only->subBed > 0 || only->i1 != 2 || only->j1 != 2) return;
  said = true;
  logf("Warning for F 98 in control: F 98 1 solves the lines of the block correction across the blocks as one "
       "sequence, and the grid has one block, whose lines start at column 2 along i and j: it corrects as F 98 0 "
       "does, block by block, and changes nothing\n");
}

// F 348 joins the edge between blocks 1 and 2 where their lines along j do
// not meet, and scales the fluxes through it: on a grid of one block there is
// no such edge.
// F 191 is the tolerance of the joins of the free sides of cells to those of
// other blocks, which the grid makes only where it has block connections.
void warnJoinToleranceWithoutJoins() {
  static bool said = false;
  if (said || givenLineCount('F', 191) < 1 || NoConnect > 0) return;
  said = true;
  logf("Warning for F 191 in control: F 191 %g is the distance within which the corners of the free sides of cells "
       "of two blocks count as one where the grid joins its blocks, and this grid joins no blocks: it changes "
       "nothing\n",
       ConnectLimit);
}

// The depth-averaged block that the drivers of F 68 1 and 3 (and the
// shallow-water model of F 311) append to a grid of one block is its second
// record, and no block of the grid (the channel under F 68 1 and 3 with
// F 348 1 and 10: its field to the last digit).
void warnUnevenJoinOfOneBlock() {
  static bool said = false;
  if (said || givenLineCount('F', 348) < 1 || UnevenConnect <= 0 || unevenEdgeBlocks()) return;
  said = true;
  const bool depthAveraged = NoBlocks >= 2 && NoBlocks < 100 && block[2].kind == 1;
  logf("Warning for F 348 in control: F 348 %d joins blocks 1 and 2 along their edge where their grid lines do not "
       "meet, and the grid has one block%s: it changes nothing\n",
       UnevenConnect,
       depthAveraged ? " (the block after it is the depth-averaged block of one cell per water column, which has no "
                       "such edge)"
                     : "");
}

// The rows from the first value of F 449 to the second: row 0 is the middle
// row of block 1; row 1, a negative row and a row beyond the block's last
// have no section, and the writer passes them without a word (a row below
// the block's first is named as it is passed).
void warnBedLayerRowsWithoutSection() {
  if (tracerJ2 == 0 || tracerJ2 == -10 || tracerJ2 == -8 || tracerJ2 == -9) return;
  if (tracerJ2 == 1 && tracerJ1 <= 0) return;  // named at reading: the middle row alone
  const int last = block[1].j2;
  long written = 0, none = 0;
  if (tracerJ2 >= tracerJ1) {
    const long span = static_cast<long>(tracerJ2) - tracerJ1 + 1;
    const long negative = tracerJ1 < 0 ? std::min<long>(-static_cast<long>(tracerJ1), span) : 0;
    const long beyond = tracerJ2 > last ? static_cast<long>(tracerJ2) - std::max(last, tracerJ1 - 1) : 0;
    const long rowOne = tracerJ1 <= 1 && tracerJ2 >= 1 ? 1 : 0;
    none = negative + beyond + rowOne;
    written = span - none;
  }
  if (tracerJ2 < tracerJ1) {
    logf("Warning for F 449 in control: F 449 %d %d names no row (its second value lies below its first): it writes "
         "no bed-layer section\n",
         tracerJ1, tracerJ2);
    return;
  }
  if (none == 0) return;
  logf("Warning for F 449 in control: F 449 %d %d writes the bed-layer sections of the rows %d to %d of block 1, "
       "whose rows end at %d; row 1, a negative row and a row beyond the last have no section: it passes %ld of "
       "them, and writes %ld section%s\n",
       tracerJ1, tracerJ2, tracerJ1, tracerJ2, last, none, written, written == 1 ? "" : "s");
}

// F 449 -9 writes the bed-layer sections along and across block 1 only where
// the block's columns along j reach beyond 20; on a smaller block it
// writes the rows from its first value to -9, and a negative row has no
// section. Said once the grid is known, where the reading left the sections
// written: the 3-D ParaView file with more than two bed layers.
void warnBedLayerRowsOfSmallBlock() {
  static bool said = false;
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  if (said || !file3d || NoBedLayers <= 2 || NoBlocks < 1) return;
  if (tracerJ2 != -9) {
    said = true;
    warnBedLayerRowsWithoutSection();
    return;
  }
  if (block[1].j2 > 20) return;
  said = true;
  logf("Warning for F 449 in control: F 449 %d -9 writes the bed-layer sections along and across block 1 only where "
       "block 1 reaches beyond column 20 along j, and its columns end at %d: it writes the rows %d to -9 instead, "
       "and a negative row has no section, so it writes no bed-layer section (a second value of 0 writes the middle "
       "row)\n",
       tracerJ1, block[1].j2, tracerJ1);
}

}  // namespace

void warnUnusedAfterGrid(bool fromKoosurf) {
  static bool w1Named = false;
  if (W1Given && !w1Named) {
    w1Named = true;
    // The backwater curve of letter Q reads both; the level is also the
    // default grid's surface, the thixotropic pressure force's level and the
    // level of the start temperature pattern of F 69 seventh value 2, which
    // only a temperature (F 67 1 with components) takes.
    const bool backwater = runHasLetter('Q');
    const bool temperaturePattern = Seiche7 == 2 && TemperatureFlag == 1 && NoComponents >= 1;
    if (fromKoosurf && !backwater && FlagThixo == 0 && !temperaturePattern)
      logf("Warning for W 1 in control: the water level %g (third value) is not used: the grid of letter Y takes its "
           "water levels from the koosurf file, and only the backwater curve of letter Q, F 236 and F 69 2 read "
           "it\n",
           level);
    if (!backwater)
      logf("Warning for W 1 in control: the discharge %g m3/s (second value) is not used: only the backwater curve "
           "of letter Q reads it; the flow takes its discharges from F 237, the grid file or timei\n",
           discharge);
  }
  warnBlockLinesOfOneBlock();
  warnUnevenJoinOfOneBlock();
  warnJoinToleranceWithoutJoins();
  warnBedLayerRowsOfSmallBlock();
  // A box of G 13 whose columns lie in no block takes no water column out.
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    bool inside = false;
    for (int i = o.i1; i <= o.i2 && !inside; ++i)
      for (int j = o.j1; j <= o.j2 && !inside; ++j) inside = columnInABlock(i, j);
    if (inside) continue;
    const BlockRecord& B = block[1];
    logf("Warning for G 13 in control: the box of columns %d..%d by %d..%d (record %d) lies in no block of the grid "
         "(block 1 holds the columns %d..%d by %d..%d); it takes no water column out and is not used\n",
         o.i1, o.i2, o.j1, o.j2, r, B.i1, B.i2, B.j1, B.j2);
  }
}

bool resultsLetterFollows() {
  // Before the letters (the reading), any letter M or J of the run counts.
  if (RunLetterIndex < 0 || RunLetterPass < IterF2) return runHasLetter('M') || runHasLetter('J');
  for (int p = RunLetterIndex + 1; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == 'M' || run[p] == 'J') return true;
  return false;
}

bool flowResultsWrittenAnyway() { return PrintRes != 0 || PrintResAlways != 0 || resultsLetterFollows(); }

namespace {

// A flow that writes no result file is named once in a run, before its
// iterations (transient), at its limit (steady, not converged) or after it.
bool noResultsNamed = false;

}  // namespace

long firstResultStep() {
  if (FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && MGSNo > 0) return -1;
  const bool depthAveraged = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && (Hydrostatic == 1 || Hydrostatic == 3);
  const long every = PrintRes < 0 ? -static_cast<long>(PrintRes) : PrintRes;
  long first = 0;
  if (every > 0) first = depthAveraged ? every : std::max(every - 1, 1L);
  if (PrintResAlways != 0 && !depthAveraged) {
    const long after = std::max(static_cast<long>(PrintResAlways), 0L) + 1;
    first = first > 0 ? std::min(first, after) : after;
  }
  return first;
}

void warnTransientWithoutResults() {
  if (noResultsNamed || !transientRun() || resultsLetterFollows()) return;
  if (PrintRes == 0 && PrintResAlways == 0) {
    noResultsNamed = true;
    logf("Warning: the transient flow of letter W (F 33: time step %g s) writes no result file: a transient flow "
         "writes its results every P 10 time steps or every step after P 15, and neither is given, nor a letter M "
         "or J after the flow; the run will end without results unless it converges\n",
         TimeStep);
    return;
  }
  // Intervals that first come due after the last time step: nothing is
  // written, unless the flow ends by convergence (F 221 1).
  const long first = firstResultStep();
  if (first <= iterGlobalMax || FlagStopTime == 1) return;
  noResultsNamed = true;
  logf("Warning: the transient flow of letter W (F 33: time step %g s) writes no result file: its driver writes the "
       "first results after time step %ld (P 10 %d, P 15 %d), and K 1 gives %d time step%s, nor does a letter M or "
       "J follow the flow; what it computes will not be kept. Give K 1 at least %ld, a shorter P 10, or a letter M "
       "after the flow\n",
       TimeStep, first, PrintRes, PrintResAlways, iterGlobalMax, iterGlobalMax == 1 ? "" : "s", first);
}

void warnFirstIterationsUnused(bool sediment) {
  static bool named = false;
  if (named || FirstIterNo <= 0) return;
  // Every flow driver gives its first step the inner iterations of F 489
  // where they are more than those of F 33; F 68 2 solves no flow in the
  // sediment loop.
  if (transientRun() && FirstIterNo <= TransInnerIter && !(sediment && noFlowOfF68())) {
    named = true;
    logf("Warning for F 489 in control: F 489 %d is not above the %d inner iterations of F 33 (second value): the "
         "first time step makes those of F 33, as every step does\n",
         FirstIterNo, TransInnerIter);
    return;
  }
  if (!sediment || !noFlowOfF68()) return;
  named = true;
  logf("Warning for F 489 in control: the %d inner iterations of the first time step are not used: the sediment loop "
       "computes no flow under F 68 2\n",
       FirstIterNo);
}

void warnSteadyLimitWithoutResults() {
  if (noResultsNamed || flowResultsWrittenAnyway()) return;
  noResultsNamed = true;
  logf("Warning: no result file is written for this flow: it ended without converging, and neither P 10 nor P 15 is "
       "given, nor a letter M or J after the flow\n");
}

void warnFlowWroteNothing(char letter, const char* why, bool intervals) {
  warnLetterWroteNothing(letter, "flow", why, intervals);
}

void sayFlowWroteNothing(const char* why, long intervalsReached) {
  if (intervalsReached < 1) {
    warnFlowWroteNothing('W', why, true);
    return;
  }
  logError("Error: the flow of letter W came to %ld result intervals (P 10 %d, P 15 %d, K 1 %d) and wrote no result "
           "file: what it computed is not kept\n",
           intervalsReached, PrintRes, PrintResAlways, iterGlobalMax);
}

void warnLetterWroteNothing(char letter, const char* what, const char* why, bool intervals) {
  if (noResultsNamed || resultsLetterFollows()) return;
  noResultsNamed = true;
  char reached[160] = "";
  if (intervals)
    std::snprintf(reached, sizeof reached,
                  ", and no P 10 or P 15 interval was reached in its iterations (P 10 %d, P 15 %d, K 1 %d)", PrintRes,
                  PrintResAlways, iterGlobalMax);
  logf("Warning: the %s of letter %c wrote no result file: %s%s; what it computed is not kept. Give %sa letter M "
       "after the %s\n",
       what, letter, why, reached, intervals ? "P 10 (results every P 10 iterations) or " : "", what);
}

namespace {

// The values of F 235 (and the first of F 245) that act in treated
// shoreline columns alone: 13 changes the face fluxes everywhere and 24 the
// eddy viscosity, the others read the triangle codes of the cells or move
// the corners of the treated columns.
bool shorelineOnlyValue(int v) { return v >= 1 && v <= 23 && v != 13; }

}  // namespace

void warnTurbidityUnmet() {
  static bool said = false;
  if (said || !TurbidityAdded || TurbidityWeighed || !(SourDens > 0.001)) return;
  said = true;
  logf("Warning for F 18 in control: F 18 %g weighs the suspended sediment of each cell (its concentration, which the "
       "sediment loop of letter S computes), and no cell of this run held any: it changed nothing\n",
       SourDens);
}

// The start rules of the pressure: F 540 sets it from the water levels of the
// grid (9810 times each column's level above that of the reference column,
// at the last grid line i of block 1 and its middle j), F 545 1 hydrostatic
// at the start of a flow of the main driver and 2 at the start of the
// sediment loop, both only with gravity in the momentum equations (F 181).
void warnStartPressureUnmet() {
  static bool said540 = false, said545 = false;
  if (!said540 && FlagInitiatePres > 0 && StartPressureByLevels == 0) {
    said540 = true;
    logf("Warning for F 540 in control: F 540 %d sets the start pressure of a flow of the main driver from the water "
         "levels of its grid (9810 times each column's level above that of the reference column at the last grid "
         "line i of block 1; 1 only at the first time step of the sediment loop of letter S, 2 and above at the "
         "start of every flow), and it changed the pressure of no cell in this run: it changed nothing\n",
         FlagInitiatePres);
  }
  if (!said545 && FlagGravityInitialize != 0 && StartPressureHydrostatic == 0) {
    said545 = true;
    const int v = FlagGravityInitialize;
    char why[200];
    if (v != 1 && v != 2)
      std::snprintf(why, sizeof why, "only 1 and 2 set a hydrostatic start pressure");
    else if (FlagGravity <= 0)
      std::snprintf(why, sizeof why, "it acts only with gravity in the momentum equations (F 181 above 0, here %d)",
                    FlagGravity);
    else
      std::snprintf(why, sizeof why, "%s, and it changed the pressure of no cell in this run",
                    v == 1 ? "1 acts at the start of a flow of the main driver"
                           : "2 acts at the start of the sediment loop of letter S");
    logf("Warning for F 545 in control: F 545 %d sets a hydrostatic start pressure; %s: it changed nothing\n", v, why);
  }
}

// F 154 5 smooths a grid point along i by a weight of 1 where the pressure
// below its column's top cell lies at or below -3 x 9810 Pa per metre of the
// cell's height (the weight of a second value below 1 is 0 elsewhere), and
// adds its second value to the surface-height equations: with a second value
// of 0, or under the kinematic surface, which solves none, a run whose
// smoothings met no such point changed nothing by it.
void warnSmoothingAlongIUnmet() {
  if (SurfSmoothFlag != 5 || SmoothAlongICalls == 0 || SmoothAlongIPoints > 0) return;
  if (SurfSmoothVal != 0.0 && !kinematicSurfaceMethod()) return;
  logf("Warning for F 154 in control: F 154 5 %g smooths the levels along i only at the grid points it weighs above "
       "0: where the pressure below a column's top cell lies at or below -3 x 9810 Pa per metre of the cell's height "
       "(or by a second value of 1 or more), and no grid point met it in the %ld smoothing%s of this run: it changed "
       "nothing\n",
       SurfSmoothVal, SmoothAlongICalls, SmoothAlongICalls == 1 ? "" : "s");
  SmoothAlongICalls = 0;  // said once for the moves so far
}

// F 154 1 to 4 with a weight above 0 whose smoothings changed no level (a
// level surface is its neighbours' mean) changed nothing. After a move of the
// mud surface of a slide the smoothing takes the water levels of the blocks
// whose surface moves, not the mud surface of the sub-bed block (G 26 leaves
// that block out), and under a lid only F 347 1 moves those levels with the
// mud.
void warnSmoothingChangedNoLevel() {
  const int f = SurfSmoothFlag;
  if (f < 1 || f > 4 || SurfSmoothVal == 0.0 || SmoothingCalls == 0 || SmoothingLevelChanges > 0) return;
  const bool mud = FlagThixo >= 2;
  logf("Warning for F 154 in control: F 154 %d %g smoothed the water levels of the blocks whose surface moves (G "
       "26) %ld time%s in this run and changed none of them (a level surface is its neighbours' mean): it changed "
       "nothing%s%s\n",
       f, SurfSmoothVal, SmoothingCalls, SmoothingCalls == 1 ? "" : "s",
       mud ? "; after a move of the mud surface of a slide (F 236 2 and above) it smooths the water levels, never "
             "the mud surface of the sub-bed block"
           : "",
       mud && FlagRoof != 1 && FlagFixSurfSlide != 1
           ? ", and under a lid (K 2 second value 0) only F 347 1 moves the water levels, with the mud below them"
           : "");
  SmoothingCalls = 0;  // said once for the moves so far
}

// The edge rules of F 187 set levels in the tail of each move of the
// free-surface driver; a rule that found every level it sets as it stood
// (both slots) changed nothing in this run.
void warnSurfaceEdgeChangedNoLevel() {
  const int r = FlagSurfEdge;
  if (r == 0 || r < -1 || r > 101 || SurfaceEdgeCalls == 0 || SurfaceEdgeLevelChanges > 0) return;
  const char* what = r == -1 ? "keeps the corners of the inflow of group 1 at least 1.0001 times the least vertical "
                               "distance (F 94) above the bed"
                     : r == 1  ? "copies the levels across the wet-dry borders of the blocks whose surface moves"
                     : r <= 99 ? "pins the open sides of the outflow group of the surface to the reference level and "
                                 "raises the grid lines behind them to at least it"
                               : "pins the east side of the outflow group of the surface to the reference level and "
                                 "blends the lines behind it towards it";
  logf("Warning for F 187 in control: F 187 %d %s, and in the %ld move%s of the surface of this run it found no level "
       "to change: it changed nothing\n",
       r, what, SurfaceEdgeCalls, SurfaceEdgeCalls == 1 ? "" : "s");
  SurfaceEdgeCalls = 0;  // said once for the moves so far
}

void warnGridCarryOverUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 147) < 1) return;
  // The defaults: 20 sweeps, redistribution 2, extrapolation 2, factors 0.2, 1, 1.
  const bool spread = ExtrapAlgo1 != 2;
  const bool fill = ExtrapIter != 20 || ExtrapAlgo2 != 2 || ExtrapRelVel != 0.2 || ExtrapRelK != 1.0 ||
                    ExtrapRelE != 1.0;
  // The plastic deposits of F 417 take the half heights of the old grid that
  // the second value 2 keeps, in the columns that fall dry.
  const bool spreadActed = CarriedColumnsResized > 0 || FlagPlastics > 0;
  if ((!spread && !fill) || (spread && spreadActed) || (fill && CarriedColumnsWetted > 0)) return;
  said = true;
  const char* what = spread && fill ? "its second value spreads the fields over a water column whose count of cells "
                                      "a grid change alters, and the others fill the columns that a grid change "
                                      "wets (no cells before it)"
                     : spread       ? "its second value spreads the fields over a water column whose count of cells "
                                      "a grid change alters (both counts 2 or more)"
                                    : "the values other than the second fill the columns that a grid change wets (no "
                                      "cells before it)";
  logf("Warning for F 147 in control: F 147 %d %d %d %g %g %g changed nothing: %s, and no grid change of this run %s\n",
       ExtrapIter, ExtrapAlgo1, ExtrapAlgo2, ExtrapRelVel, ExtrapRelK, ExtrapRelE, what,
       spread && fill ? "altered or wetted a column" : spread ? "altered a column's count" : "wetted a column");
}

// F 518 1 scales the velocities carried to a column that a grid change
// deepened (cell by cell: the same count, or one cell on either side) by the
// ratio of the old depth to the new. A grid made once, or changes that
// deepened no such column, leave the run as it was.
void warnGridCarryScaleUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 518) < 1 || FlagScaleInterpol != 1 || CarriedColumnsDeepened > 0) return;
  said = true;
  logf("Warning for F 518 in control: F 518 1 scales the velocities carried to a water column that a grid change "
       "deepened by the ratio of its depths, and no grid change of this run deepened a column: it changed nothing\n");
}

// F 554 relaxes the pressures of neighbouring cells after a grid change has
// carried the fields over from the grid before it; a run that made its grid
// once (the first grid carries nothing: every field starts at 0) gives it
// nothing to relax.
void warnPressureSmoothingUnmet() {
  static bool said = false;
  const int passes = FlagConnectStability;
  if (said || givenLineCount('F', 554) < 1 || passes < 1 || passes > 99 || CarriedColumnsFromOldGrid > 0) return;
  said = true;
  logf("Warning for F 554 in control: F 554 %d relaxes the pressures of neighbouring cells after a grid change "
       "carries the fields over, and this run made its grid once (no grid change carried a column): it changed "
       "nothing\n",
       passes);
}

namespace {

// Beside the velocity cap of the slide layer, the readers of the levels of
// that layer: the velocity damping of the fourth value of F 289, the
// velocity variant 9 of F 157, the pressure scheme 7 of F 114, groundwater
// (F 262), the slide block of F 236 3, the slope stability of F 248 2 and the
// expansion of the mud layer by F 332 (other than 1), which measures the
// layer from its level.
bool slideLevelsReadBeyondTheCap() {
  return FlagThixoDampVel > 0 || FlagSimpleCorrections == 9 || FlagPresGrad == 7 || FlagGroundwater > 0 ||
         FlagThixo == 3 || FlagSoilStress == 2 || ThixoExpansion != 1.0;
}

// The velocity cap ran and no velocity of the slide flows met even the least
// cap any level gives: no level could change a result through it.
bool slideCapUnreached() { return SlideCapCalls >= 1 && SlideCapReached == 0; }

}  // namespace

// F 289 1 to 3 pick how the slide flow finds the levels of its slide layer
// (0, the default, another way). Where the cap alone read them and was never
// reached, no level could change a result.
void warnSlideLevelsUnread() {
  static bool said = false;
  if (said || FlagThixoDamp < 1 || FlagThixoDamp > 3) return;
  if (!slideCapUnreached() || slideLevelsReadBeyondTheCap()) return;
  said = true;
  logf("Warning for F 289 in control: the first value of F 289 (%d) changed nothing: it picks how the slide flow "
       "finds the levels of its slide layer, which only the velocity cap of the layer reads here, and no velocity of "
       "the slide flows reached the least cap any level gives (a cell length or the top cell's half height per time "
       "step) in its %ld calls over %ld sliding columns\n",
       FlagThixoDamp, SlideCapCalls, SlideCapColumns);
}

// F 289 4 locates the slides after each slide step, and the slide flow then
// finds no levels of its slide layer (0 to 3 do). A slide location that
// listed no slide in any of its calls marked no column as sliding and left
// the failure level at the top of every column: where, as for 1 to 3, only
// the velocity cap read the levels and no velocity reached its least value,
// the value changed nothing.
void warnSlideLocationFoundNothing() {
  static bool said = false;
  if (said || FlagThixoDamp != 4 || slideRunCounts.calls < 1 || slideRunCounts.searches > 0) return;
  if (!slideCapUnreached() || slideLevelsReadBeyondTheCap()) return;
  said = true;
  logf("Warning for F 289 in control: the first value of F 289 (4) changed nothing: it locates the slides after "
       "each slide step in place of the levels of the slide layer that 0 to 3 find in the slide flow, and the slide "
       "location ran %ld times and found no slide; only the velocity cap of the layer reads those levels here, and "
       "no velocity of the slide flows reached the least cap any level gives (a cell length or the top cell's half "
       "height per time step) in its %ld calls over %ld sliding columns\n",
       slideRunCounts.calls, SlideCapCalls, SlideCapColumns);
}

void warnInnerTermUnmet() {
  static bool said = false;
  if (said || (FlagInnerTimestep != 2 && FlagInnerTimestep != 3)) return;
  // The time term of the surface-height equations of F 322 2 and 3 reads
  // the second value as well.
  if (FlagTimeSurf == 2 || FlagTimeSurf == 3 || InnerTermCells > 0) return;
  said = true;
  logf("Warning for F 292 in control: F 292 %d %g changed nothing: it adds the pseudo-time term to the velocities "
       "%s only, and the %ld time terms of the velocities in the transient flows of this run (F 33 with a time step "
       "above 1e-08 s) gave it to no cell\n",
       FlagInnerTimestep, InnerTimestep,
       FlagInnerTimestep == 2 ? "of the cells collapsed to triangles" : "after the second time step",
       InnerTermCalls.load());
}

void warnSlideRuleUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 325) < 1 || FlagSlide <= 0 || slideRunCounts.calls > 0) return;
  // The copy of the levels it takes before a move of the kinematic routine
  // is read by the smoothers and by the level fall of the bed change under
  // F 105 above 10000.
  if (FlagSurfSmooth > 0 || FlagSurfSlope > 0 || SurfSmoothFlag > 0 || IterWaterUpdate > 10000) return;
  if (FlagSlide > 1 && slideRunCounts.oneCellColumns > 0) return;
  said = true;
  logf("Warning for F 325 in control: F 325 %d changed nothing: it sets the rule of the failure level of the slide "
       "search, which runs with the slide steps of F 236 3, the slides of F 289 4 and 5 and letter N with F 248 2, "
       "and no slide search ran in this run%s\n",
       FlagSlide,
       FlagSlide > 1 ? "; a value above 1 also keeps the kinematic surface routine off the columns of one cell, and "
                       "no move of this run met one"
                     : "");
}

void warnSubBedSpreadUnmet() {
  static bool said = false;
  if (said || ThixoGridDistCoeff == 0.6 || SubBedStackBuilds == 0 || SubBedLinesSpread > 0) return;
  said = true;
  logf("Warning for F 504 in control: F 504 %g changed nothing: it counts the upper cells of the sub-bed block by "
       "the thickness of the sliding layer, and no grid line of the %ld builds of the sub-bed grid in this run had a "
       "sliding layer of %g m or more (the second depth of F 94, as the run has it): no slide had reached below the "
       "bed\n",
       ThixoGridDistCoeff, SubBedStackBuilds, MinVertDist1);
}

void warnLayerSplitUnmet() {
  static bool said = false;
  if (said || FlagSplitLayers <= 0 || NoBedLayers < 3 || LayerSplitsMade > 0 || !runHasLetter('S')) return;
  said = true;
  logf("Warning for F 434 in control: F 434 %d changed nothing: it splits a layer thicker than three active layers "
       "in a stack with room for one more layer (fewer than %d of the %d layers of F 134 in use), and %s: no layer "
       "was split\n",
       FlagSplitLayers, NoBedLayers - 1, NoBedLayers,
       LayerSplitCalls > 0 ? "no such stack of this run held a layer that thick"
                           : "every stack of this run kept its layers in use after each bed change");
}

// The bank cohesion of F 411 raises the critical shear (and the denominator of
// the Engelund-Hansen formulas) of the bank cells alone: bed cells beside a
// dry water column of their block.
void warnBankCohesionUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 411) < 1 || !(BankCohesion > 1e-20) || BedCellsMet < 1 || BankCellsMet > 0) return;
  said = true;
  logf("Warning for F 411 in control: F 411 %g changed nothing: it adds cohesion at the bank cells (bed cells beside a "
       "dry water column of their block), and the bed concentrations of this run met none in the %ld bed cells they computed over the run\n",
       BankCohesion, BedCellsMet);
}

void warnCornerRebuildUnmet() {
  static bool said = false;
  if (said || FlagGridConnect != 1 || CornerRebuilds == 0 || CornerLevelsRebuilt > 0) return;
  said = true;
  logf("Warning for F 471 in control: F 471 1 changed nothing: it rebuilds the corner bed levels from the first "
       "grid, the summed bed change and the change of the slides before each bed change, and at the %ld bed changes "
       "of this run every corner stood at that level already (within 1e-09 m, the rounding of the sum)\n",
       CornerRebuilds);
}

// F 78 3 with F 37 1 or 2, and F 78 1 with several grain sizes, act by the
// lateral source of the suspended-load solvers alone (1 with one size also
// turns the bed load, and the strength turns it under F 84 10): where that
// source moved no sediment in the run, the line changed nothing.
void warnSlopeSourceUnmet() {
  const int v = BedLoadVectorFlag;
  const bool sourceAlone = (v == 3 && (FlagTSC == 1 || FlagTSC == 2)) || (v == 1 && lnumber > 1);
  // What the run carried: the sediment that came in, left or changed the bed.
  const double carried = std::max({SumInflow, SumOutflow, std::fabs(SumBedChange)});
  const bool littleMoved = SlopeSourceMoves > 0 && carried > 0.0 && SlopeSourceMass < 1e-4 * carried;
  if (SlopeSourceWarned || !sourceAlone || (SlopeSourceMoves > 0 && !littleMoved)) return;
  if (BedLoadFlag == 10 && BedLoadVectorParam != 0.6) return;
  SlopeSourceWarned = true;
  char why[400];
  if (littleMoved) {
    logf("Warning for F 78 in control: F 78 %d %g changed next to nothing: its lateral source moves each grain "
         "size aside, down the slope across the flow, and it moved %.3g kg in the run against the %.6g kg that "
         "the run's sediment carried (in, out or into the bed): the bed slopes little across the flow\n",
         v, BedLoadVectorParam, SlopeSourceMass, carried);
    return;
  }
  if (SlopeSourceCalls == 0)
    std::snprintf(why, sizeof why, "no suspended-load solver of this run added it (here F 37 %d, %d grain size%s)",
                  FlagTSC, lnumber, lnumber == 1 ? "" : "s");
  else if (SlopeSourceCells == 0)
    std::snprintf(why, sizeof why,
                  "in its %ld calls no top layer under a bottom cell with a bed shear held that much (the most was "
                  "%.3g grain diameter%s%s)",
                  SlopeSourceCalls, SlopeSourceMostHeld, SlopeSourceMostHeld == 1.0 ? "" : "s",
                  FlagTSC == 1 || FlagTSC == 2
                      ? "; the top layer of the bed of F 37 1 and 2 is at most its active layer, F 106 thick, or "
                        "the largest grain size where F 106 is not above 0"
                      : "");
  else
    std::snprintf(why, sizeof why,
                  "the %ld bottom cells whose top layer held that much carried no sediment across the slope in its "
                  "%ld calls",
                  SlopeSourceCells, SlopeSourceCalls);
  logf("Warning for F 78 in control: F 78 %d %g changed nothing: its lateral source moves each grain size down the "
       "slope out of the bottom cells whose top bed layer holds more than one grain diameter of it, and %s\n",
       v, BedLoadVectorParam, why);
}

// The outflow columns of the bed rules of F 222 are those whose bed cell
// the suspended load of F 37 1 booked an outflow at: under another method
// no column is one.
namespace {
const char* outflowBooked() {
  return FlagTSC == 1 ? "" : " (only the suspended-load solver of F 37 1 books the outflow at the bed cells)";
}
}  // namespace

// F 242, F 222 and F 266 1 act on the bed change only where it needs them:
// a column whose change its corners cannot hold at once, an outflow edge
// whose bed rose (F 222 0), an edge corner that moved from the level read
// (the resets of F 222 2 and 3), a bank column steeper than its friction
// holds. Where the run met none, the line changed nothing.
void warnBedChangeRulesUnmet() {
  const int N = NumMoveBedchange;
  if (!PlacementPassesWarned && givenLineCount('F', 242) >= 1 && N != 100 && BedPlacements > 0 &&
      (N < 100 ? BedPlacementsUnplaced == 0 : BedPlacementMostPasses <= 100)) {
    PlacementPassesWarned = true;
    logf("Warning for F 242 in control: F 242 %d changed nothing: the bed change of each column is placed on its "
         "corners in passes, and in the %ld placements of this run every one was placed within %d pass%s, as "
         "with the default 100\n",
         N, BedPlacements, BedPlacementMostPasses, BedPlacementMostPasses == 1 ? "" : "es");
  }
  const int e = FlagBedDownstream;
  if (!BedEdgeWarned && givenLineCount('F', 222) >= 1 && (e < 1 || e > 3) && BedEdgeChecks > 0 &&
      BedEdgeLowerings == 0) {
    BedEdgeWarned = true;
    logf("Warning for F 222 in control: F 222 %d changed nothing: it turns off the lowering of the bed at the "
         "outflow edges (F 222 1), and in the %ld bed changes of this run that lowering would have met no corner "
         "of an outflow column above its level%s\n",
         e, BedEdgeChecks, outflowBooked());
  }
  if (!BedEdgeWarned && givenLineCount('F', 222) >= 1 && (e == 2 || e == 3) && BedEdgeChecks > 0 &&
      BedEdgeResetsMoved == 0) {
    BedEdgeWarned = true;
    char met[160];
    if (BedEdgeResets > 0)
      std::snprintf(met, sizeof met, "each of the %ld corners it put back stood at that level already",
                    BedEdgeResets);
    else
      std::snprintf(met, sizeof met, "it met no such column%s", outflowBooked());
    logf("Warning for F 222 in control: F 222 %d changed nothing: it puts the bed corners %s back to the levels "
         "the grid was read with, and in the %ld bed changes of this run %s\n",
         e,
         e == 2 ? "of the inflow and outflow columns on the edges of their block (the corners on the edge)"
                : "of every outflow column (all four corners)",
         BedEdgeChecks, met);
  }
  if (!NearBedInflowWarned && givenLineCount('F', 497) >= 1 && FlagInflowConcVar > 0 && NearBedInflowCalls > 0 &&
      NearBedInflowShift < 1e-9) {
    NearBedInflowWarned = true;
    logf("Warning for F 497 in control: F 497 %d changed nothing: it lets the sediment of an inflow group enter "
         "through the columns at the lowest bed of its section, each cell of such a column taking the share of its "
         "bottom face, and every inflow section of this run had its columns at the lowest bed with faces as large "
         "as their bottom face's: each cell took what the uniform inflow gives it\n",
         FlagInflowConcVar);
  }
  if (!GleaWarned && givenLineCount('F', 266) >= 1 && FlagGLEA == 1 && GleaColumnsFailed == 0) {
    GleaWarned = true;
    if (GleaColumnsChecked == 0)
      logf("Warning for F 266 in control: F 266 1 %g %g changed nothing: it lets the bed of a bank column slide "
           "where its slope drives more than friction and cohesion hold, and this run judged no bank column\n",
           SlopeGLEA, CohesionGLEA);
    else
      logf("Warning for F 266 in control: F 266 1 %g %g changed nothing: it lets the bed of a bank column slide "
           "where its slope drives more than friction and cohesion hold, and in the %ld judgements of bank "
           "columns over the run none failed: the steepest drove %.3g of its slab's weight down the slope, "
           "against the friction of %g\n",
           SlopeGLEA, CohesionGLEA, GleaColumnsChecked, GleaSteepestDrive, SlopeGLEA);
  }
  // F 255 1 and 3 depart from the default bed change only where a corner's
  // columns differ in plan area or wetness, or a corner meets a limit (and
  // F 255 1 where its Froude floor moves a water level).
  const int v = FlagBedchangeOption;
  if (!AreaMeanWarned && givenLineCount('F', 255) >= 1 && (v == 1 || v == 3) && AreaMeanChecks > 0 &&
      ColumnFroudeLifts == 0 && AreaMeanDeparture <= kAreaMeanShare * AreaMeanLargestMove + 1e-15) {
    AreaMeanWarned = true;
    logf("Warning for F 255 in control: F 255 %d changed nothing: %s, and in the %ld bed changes of this run every "
         "corner moved by the mean of its columns' changes weighted by their plan areas (largest departure %.3g m, "
         "largest corner move %.3g m), as the default bed change (F 255 0) moves it: %s\n",
         v,
         v == 1 ? "it places the columns' changes on their corners one column at a time"
                : "it moves each corner by the plain mean of the changes of its wet columns",
         AreaMeanChecks, AreaMeanDeparture, AreaMeanLargestMove,
         v == 1 ? "no corner reached the non-erodible level or the water surface, and the Froude floor of F 132 "
                  "moved no water level"
                : "the columns around each corner had equal plan areas, none of them dry, and no corner reached the "
                  "non-erodible level");
  }
}

// F 20 above 1 runs the letters again from the state the first pass left.
// The flow and the grid points at the end of the first pass, and the word
// at the end where the passes after it ended with the same.
namespace {
std::vector<double> firstPassState;
int firstPassCells = 0, firstPassPoints = 0;

void passState(std::vector<double>& v) {
  v.clear();
  for (const double* a : {Cxvel, Cyvel, Czvel})
    if (a) v.insert(v.end(), a + 1, a + NoCells + 1);
  if (Pz) v.insert(v.end(), Pz + 1, Pz + NoPoints + 1);
}
}  // namespace

void noteFirstPassEnd() {
  firstPassState.clear();
  firstPassCells = NoCells;
  firstPassPoints = NoPoints;
  if (IterF2 > 1 && NoCells > 0) passState(firstPassState);
}

void warnRepeatedPassesUnchanged() {
  if (IterF2 < 2 || firstPassState.empty() || RunErrorReported || NoCells != firstPassCells ||
      NoPoints != firstPassPoints)
    return;
  std::vector<double> now;
  passState(now);
  if (now.size() != firstPassState.size()) return;
  const size_t velocities = now.size() - (Pz ? static_cast<size_t>(NoPoints) : 0);
  double top = 0.0, change = 0.0, level = 0.0;
  for (size_t i = 0; i < velocities; ++i) {
    top = std::max(top, std::fabs(firstPassState[i]));
    change = std::max(change, std::fabs(now[i] - firstPassState[i]));
  }
  for (size_t i = velocities; i < now.size(); ++i) level = std::max(level, std::fabs(now[i] - firstPassState[i]));
  if (!(top > 0.0) || change > 1e-8 * top || level > 1e-9) return;
  logf("Warning for F 20 in control: F 20 %d changed nothing: the passes after the first ran the run letters again "
       "from the state the first left, and ended with its flow within %.1e of its largest speed (%.3g m/s) and its "
       "grid points where they were\n",
       IterF2, change / top, top);
}

void warnSurfaceSlopeUnmet() {
  static bool said = false;
  if (said || FlagGravityTerm < 1 || SurfaceSlopeTilted) return;
  said = true;
  char why[200];
  if (SurfaceSlopeHeld)
    std::snprintf(why, sizeof why,
                  "its sloping top faces were those of a slide flow whose columns are one cell each, which that "
                  "flow holds at rest after each momentum solve");
  else if (SurfaceSlopeAdded)
    std::snprintf(why, sizeof why, "the top faces of this run stayed level");
  else
    std::snprintf(why, sizeof why,
                  "no flow of this run added it (F 236 %d: beside a mud layer only the flow of its slides takes "
                  "gravity)",
                  FlagThixo);
  logf("Warning for F 135 in control: F 135 %d adds the slope of the water surface (the horizontal part of the "
       "normal of each column's top face) to the u and v equations, and %s: it changed nothing\n",
       FlagGravityTerm, why);
}

void warnGravityShareUnmet() {
  static bool said = false;
  if (said || !GravityShareAdded || GravityShareDiffered) return;
  said = true;
  logf("Warning for F 181 in control: F 181 %d shares the weight of the water of a column's cells otherwise than "
       "F 181 1 only where a cell's neighbours above and below differ from it in volume, and every column of this "
       "run had cells of equal volumes (within 1e-9): it changed nothing against F 181 1\n",
       FlagGravity);
}

void warnShallowDampUnmet() {
  static bool said = false;
  if (said || FlagShallowDamp < 1 || ShallowFacesDamped > 0) return;
  said = true;
  char seen[120] = "no flow of this run met such a face";
  if (ShallowFacesVisited > 0)
    std::snprintf(seen, sizeof seen, "no face of this run was that shallow (the shallowest ratio was %.3g)",
                  ShallowFaceLeastRatio);
  logf("Warning for F 341 in control: F 341 %d damps the flow at the faces between the lowest cells of neighbouring "
       "water columns of block 1 whose depth is below half the mean height of those two cells, and %s: it changed "
       "nothing\n",
       FlagShallowDamp, seen);
}

void warnSubBedFactorsUnmet() {
  static bool said = false;
  if (said || SubBedUpperCellsMet > 0) return;
  bool subBed = false;
  for (int b = 1; b <= NoBlocks && b < 100; ++b)
    if (block[b].subBed == 1) subBed = true;
  if (!subBed) return;  // the reading said so
  // The defaults change nothing anywhere.
  const bool factors = ThixoSlideModifier != 1.0 || ThixoCohesiveModifier != 0.2;
  const bool least = ThixoMinGamma != 1000.0;
  if (!factors && !least) return;
  said = true;
  const char* met = "take in columns of more than one cell only, and every column of it that they met in this run "
                    "was one cell: it changed nothing";
  if (factors)
    logf("Warning for F 334 in control: F 334 %g %g scales the safety of the slides and the cohesion of their upper "
         "layers in the sub-bed block, which the slide location and the slide layer's viscosity %s\n",
         ThixoSlideModifier, ThixoCohesiveModifier, met);
  if (least)
    logf("Warning for F 338 in control: F 338 %g sets the least viscosity of the slide layer and its wall term in "
         "the sub-bed block, which the slide layer's viscosity and that wall term %s\n",
         ThixoMinGamma, met);
}

// A flow of a later letter (W or S) of the run may still read a value that
// the letters so far did not.
namespace {
bool laterFlowLetter() {
  if (RunLetterIndex < 0) return false;
  for (int p = RunLetterIndex + 1; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == 'W' || run[p] == 'S') return true;
  return false;
}
}  // namespace

// F 353 acts where the kinematic surface routine moves a block of water and
// meets the faces of a discharge group at the top of their columns (the
// default 1 damps the levels there, other values damp them otherwise or
// leave them undamped), and with 10 and 11 where the tail of a move shapes
// the grid lines behind the outflow group. A run in which the value met
// neither changed nothing by it; where no computation of the run reads it
// the reading has said so.
void warnOutletDampingUnmet() {
  const int v = surfaceDownstreamDamp;
  if (OutletDampingWarned || v == 1 || OutletDampingFaces > 0 || OutletBlendLines > 0 ||
      !outletDampingReadByTheRun() || laterFlowLetter())
    return;
  OutletDampingWarned = true;
  if (OutletDampingMoves == 0 && FlagThixo >= 2 && v != 10 && v != 11) {
    logf("Warning for F 353 in control: F 353 %d changed nothing: the levels at the outflow are damped (1 to 6) or "
         "left undamped (other values) in the moves of the kinematic surface routine on a block of water only, and "
         "this run moved none (the mud surface of the slides of F 236 %d, which that routine moves, takes no damping "
         "at the outflow)\n",
         v, FlagThixo);
    return;
  }
  logf("Warning for F 353 in control: F 353 %d changed nothing: the levels at the outflow are damped (1 to 6, the "
       "default 1) or left undamped (other values) at the faces of the discharge groups at the top of their columns "
       "in the moves of the kinematic surface routine on a block of water, and 10 and 11 shape the levels behind the "
       "outflow group in the tail of a move; the %ld moves of the kinematic routine on a block of water in this run "
       "met no such face%s\n",
       v, OutletDampingMoves, v == 10 || v == 11 ? ", and no tail shaped a level" : "");
}

// F 535 in the dune files of F 552 alone (letters V and H read it wherever
// they run, and write after the flows that call this): it holds back a
// dune's height where the bed under it is no thicker than 0.9 times the
// value, and no dune of the run had a bed that thin.
void warnKeptBedLevelUnmet() {
  static bool said = false;
  if (said || FlagMakeKoomin < 1 || givenLineCount('F', 535) < 1 || KeptBedLevelReads > 0 || runHasLetter('V') ||
      runHasLetter('H') || FlagWriteDune2D <= 0 || laterFlowLetter())
    return;
  said = true;
  logf("Warning for F 535 in control: F 535 %d changed nothing: without letters V and H it reads only in the dune "
       "files of F 552, where it holds back the height of a dune whose bed is no thicker than %g m (0.9 times its "
       "value), and no dune of this run had a bed that thin\n",
       FlagMakeKoomin, 0.9 * FlagMakeKoomin);
}

void warnOneCellSourceUnmet() {
  static bool said = false;
  if (said || OneCellSource != 1 || DeadEndCellsMarked > 0) return;
  said = true;
  logf("Warning for F 96 in control: F 96 1 adds 1000 x volume to the diagonal of the dead-end cells (cells that "
       "water enters from one side at most), and no grid of this run had one: it changed nothing\n");
}

// The wedge collapse of F 299 joins the upper corner of a vertical cell edge
// whose top stands less than 1e-8 m above its bottom (or below it) to the
// point of its lower corner. Where every corner it joined stood within 1e-8 m
// of the point it took (the channel's within 1.5e-11 m), it moved no corner
// by what the grid file writes (1e-6 m), and the flow differs by round-off; a
// corner moved 1e-8 m or farther (an edge turned down) changes the cell, and
// nothing is said.
void warnWedgeCornersUnmet() {
  static bool said = false;
  const int v = FlagUnstrucWedge;
  if (said || v < 1 || !(WedgeJoinFarthest < 1e-8)) return;
  said = true;
  char what[320];
  if (WedgeCornersJoined < 1)
    std::snprintf(what, sizeof what, "no grid this run built had such an edge: it changed nothing");
  else
    std::snprintf(what, sizeof what,
                  "in the grids this run built it joined %ld corners, the farthest %.3g m from the point it took: it "
                  "moved no corner by as much as 1e-8 m (the grid file writes the coordinates to 1e-6 m), and "
                  "changed only which points the cells share",
                  WedgeCornersJoined, WedgeJoinFarthest);
  logf("Warning for F 299 in control: F 299 %d joins the upper corner of a vertical cell edge whose top stands less "
       "than 1e-8 m above its bottom to the point of its lower corner (wedge cells), and %s; beside that it writes "
       "two lines to boogie after each grid it builds\n",
       v, what);
}

// The flux corrections of the cross-sections of block 1 (F 360 1 to 5) act
// where a section or a cell passes the limit of the second value (4: where a
// column holds twelve cells or more, slower than it): a run in which none
// did changed nothing.
void warnFluxCorrUnmet() {
  static bool said = false;
  const int v = FlagFluxCorr;
  if (said || givenLineCount('F', 360) < 1 || v < 1 || v > 5 || FluxCorrChanges > 0) return;
  said = true;
  static const char* const kDoes[] = {
      "",
      ("scales the fluxes along i of a cross-section of block 1 whose discharge differs from that of group 1 by more "
       "than the factor %g"),
      "caps the vertical fluxes of a cell of block 1 at %g times its horizontal ones",
      "evens the fluxes into and out of a cross-section of block 1 where the two differ by more than the factor %g",
      "raises the fluxes along i and u of the cells of block 1 from the twelfth of a column up to %g m/s",
      "widens the fluxes along i of a cell of block 1 whose vertical fluxes pass %g times its horizontal ones",
  };
  char does[200];
  std::snprintf(does, sizeof does, kDoes[v], FluxCorrVal);
  logf("Warning for F 360 in control: F 360 %d %g changed nothing: it %s, and in no flow of this run did it change a "
       "flux or a velocity\n",
       v, FluxCorrVal, does);
}

// The column means of F 93 replace the pressures (and their corrections) of a
// supercritical column only, after each pressure correction: a run none of
// whose corrections met such a column changed nothing by them. The flume
// example meets some in its second iteration, as its flow starts.
void warnFroudeColumnsUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 93) < 1 || FlagFroudeHystat != 1 || FroudeColumnsAveraged > 0) return;
  said = true;
  logf("Warning for F 93 in control: F 93 changed nothing: it sets the pressures of a supercritical column (its "
       "mean horizontal speed squared above 9.81 times its depth) and their corrections to their column means after "
       "each pressure correction, and no pressure correction of this run met such a column (the largest Froude "
       "number of a column was %.2f)\n",
       std::sqrt(FroudeLargestSquare));
}

// F 128 2 raises the pressures of a column upstream of a face that
// supercritical flow leaves by after each move of the surface: moves that
// raised none changed nothing by it (where no move takes it the reading has
// said so).
void warnCriticalHeadsUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 128) < 1 || FlagPresSetZero != 2 || CriticalHeadResets < 1 ||
      CriticalHeadsRaised > 0)
    return;
  said = true;
  logf("Warning for F 128 in control: F 128 2 changed nothing: it raises the pressures of the column upstream of a "
       "face that supercritical flow leaves by to the critical head over that face after each move of the surface, "
       "and the %ld moves of this run raised none (the largest Froude number of a face was %.2f)\n",
       CriticalHeadResets, CriticalHeadLargestFroude);
}

// The pressure filter of F 426 1 to 3 lowers the pressures of a column of
// block 1 where they stand above its bound: a filter that the flows of the
// run called and that lowered none changed nothing (under the drivers that
// never call it the reading has said so).
void warnPressureFilterUnmet() {
  static bool said = false;
  const int v = FlagPresFilter;
  if (said || givenLineCount('F', 426) < 1 || v < 1 || v > 3 || PressureFilterCalls < 1 || PressureFilterChanges > 0)
    return;
  said = true;
  static const char* const kDoes[] = {
      "",
      ("scales the pressures of a slow column of block 1 down towards the hydrostatic ones where its bottom pressure "
       "stands above the hydrostatic one"),
      "caps each pressure of block 1 at twice the hydrostatic one",
      "caps the growth of the pressures of block 1 downwards at twice the hydrostatic increase over a cell",
  };
  logf("Warning for F 426 in control: F 426 %d changed nothing: it %s, and no pressure of this run reached that "
       "bound\n",
       v, kDoes[v]);
}

void warnFlowDirectionsUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 550) < 1 || FlagFlowDirCor != 1 || FlowDirectionsTurned > 0) return;
  said = true;
  logf("Warning for F 550 in control: F 550 1 turns the flux of one face of a cell back where water leaves the cell "
       "through every face, and no cell of this run had such a flow: it changed nothing\n");
}

// The edge rules of F 492 1 and 2 raise the dry grid lines between wet
// columns in every grid build; the shoreline step of the grid generator (F
// 102 above 0) also finds a column's neighbours by another rule under any
// value other than 0. Where no build of the run had such a line, and no
// shoreline step ran, the value changed nothing.
void warnEdgeRulesUnmet() {
  static bool said = false;
  const int v = FlagGridStabFix1;
  if (said || givenLineCount('F', 492) < 1 || (v != 1 && v != 2) || EdgeLinesRaised > 0 || FlagMinLevUnstruc > 0)
    return;
  said = true;
  logf("Warning for F 492 in control: F 492 %d changed nothing: it raises the dry grid lines between wet columns "
       "when the grid is built, and no grid of this run had one\n",
       v);
}

void warnPondSearchUnmet() {
  static bool said = false;
  // F 394 2 also runs the second stability pass of the second generator
  // where F 506 has not run it already.
  const bool secondPass = FlagRemovePonds == 2 && UMethod2 > 0 && FlagOrderRemovePonds > 0;
  if (said || FlagRemovePonds <= 0 || PondColumnsTakenOut > 0 || secondPass) return;
  said = true;
  const char* seen = PondSearches > 0 ? "no grid of this run had one"
                                      : "it searches only the grids built after the first (on which the discharge "
                                        "groups list the water columns at their faces), and this run built no other";
  logf("Warning for F 394 in control: F 394 %d takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and %s: it changed nothing\n",
       FlagRemovePonds, seen);
}

// The stability rules of the grid at dry and shallow columns and corners
// each given one that changed no count or level of any grid of the run.
void warnGridRulesUnmet() {
  static bool said[5] = {};
  const struct {
    int number, value;
    long changes;
    const char* does;
  } rules[] = {
      {383, FlagGridStab6, GridStab6Changes,
       "limits the level counts of the grid lines at dry diagonal corners (1) or by the smallest counts around them "
       "(2)"},
      {380, FlagGridStab7, GridStab7Changes,
       "takes dry and shallow columns out of the grid, or levels or raises the corners of shallow ones (1 to 8)"},
      {391, FlagGridStab8, GridStab8Changes,
       "cuts a lone deep corner at an outer corner of the wet area to 2 levels (2 also lifts the lone deep corner "
       "of a shoreline column of F 102 to the least cell height below the point above it)"},
      {508, FlagGridStab9, GridStab9Changes,
       "limits the level counts of the grid lines next to dry lines to those of their wet neighbours (1 to 3), or "
       "raises them to 2 (4)"},
      // Only where a grid was made after a wet one: else the reading says it.
      {430, LimitExpansionGrids > 0 ? FlagLimitExpansion : 0, LimitExpansionChanges,
       "keeps a column of a grid made anew dry unless a side neighbour was wet in the grid before"},
  };
  static_assert(std::size(rules) == std::size(said));
  for (std::size_t k = 0; k < std::size(rules); ++k) {
    const auto& r = rules[k];
    if (said[k] || givenLineCount('F', r.number) < 1 || r.value == 0 || r.changes > 0) continue;
    // Where the level counts divide no column that a computation reads, the
    // reading has named F 383 whatever it changed.
    if (r.number == 383 && controlchecks::columnDivisionUnread()) continue;
    said[k] = true;
    logf("Warning for F %d in control: F %d %d %s, and it changed no count or level of any grid of this run: it "
         "changed nothing\n",
         r.number, r.number, r.value, r.does);
  }
}

// The values of F 159 other than its defaults whose stability rules of the
// grid met nothing in the grids of the run: the first and fourth values 0
// leave out a rule of the defaults that would have emptied no column, the
// second and fifth values 1 and above pick rules that changed nothing. The
// flush of F 219 may switch the second and fifth values, and a slide
// computation reads the first value as well: beside them nothing is said.
// (The sub-bed block of F 236 2 only keeps a flag of the first value in its
// block record, which no computation reads.)
void warnGridStabilityValuesUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 159) < 1) return;
  said = true;
  if (FlagGridStab1 != 1 && GridStab1Met == 0 && !SlideGridRuleRead)
    logf("Warning for F 159 in control: the first value of F 159 (%d) leaves out the rule of 1 (the default), which "
         "empties the water columns with fewer than two connected side neighbours, and no grid of this run had such "
         "a column: it changed nothing\n",
         FlagGridStab1);
  if (FlagGridStab2ori != 0 && FlagFlush <= 0 && GridStab2Changes == 0)
    logf("Warning for F 159 in control: the second value of F 159 (%d) picks the rules of the grid at shallow and "
         "dry grid lines (1 to 14: dry pairs opened or closed, shallow edges deepened, side links cut), and it "
         "changed no count, level or link of any grid of this run: it changed nothing\n",
         FlagGridStab2ori);
  if (FlagGridStab4 == 0 && GridStab4Met == 0)
    logf("Warning for F 159 in control: the fourth value of F 159 (0) leaves out the rule of 1 (the default), which "
         "empties the water columns without a connected side neighbour, and no grid of this run had such a column: "
         "it changed nothing\n");
  if (FlagGridStab5ori == 1 && FlagFlush <= 0 && GridStab5Changes == 0)
    logf("Warning for F 159 in control: the fifth value of F 159 (1) lowers the bed of the wet corners of the wet "
         "columns to the larger least depth of the level rules (%g m here: F 86, F 94, or under a first value of F 94 "
         "below 0 a tenth of the root of the largest column area) below their water level, and no such corner of any "
         "grid of this run lay higher: it changed nothing\n",
         MinVertDist1);
}

// The limiters of the wall laws (F 397) that gave no wall cell of the run
// another value than its law: the first value for the velocities, the second
// for k. Where neither value selects a limiter the reading has said so.
void warnWallLimitersUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 397) < 1) return;
  const int u = FlagWallLimiterU, k = FlagWallLimiterK;
  const bool uSelects = u == 1 || u == 3 || u == 4 || u == 5 || u == 6;
  const bool kSelects = k == 1 || k == 2 || k == 3 || k == 5 || k == 6;
  if (!uSelects && !kSelects) return;
  said = true;
  if (u != 0 && !WallLimiterActedU)
    logf("Warning for F 397 in control: the first value of F 397 (%d), the limiter of the wall law of the "
         "velocities, gave no wall cell of this run another friction than the law without it (1 acts in a column of "
         "one cell thinner than the third value times its roughness, 3 below y+ 11.63, 4 below the third value "
         "times the roughness, 5 at the lid where the eddy viscosity is below 0.0011, 6 below half the roughness; "
         "other values select none): it changed nothing\n",
         u);
  if (k != 0 && !WallLimiterActedK)
    logf("Warning for F 397 in control: the second value of F 397 (%d), the limiter of the wall law of k, gave no "
         "wall cell of this run another value than the law without it (1 in a top cell and 2 in any cell at the bed "
         "or the lid thinner than the fourth value times its roughness, where the Manning floor lies above the log "
         "law; 3 below y+ 11.63, 5 below it at the bed and the lid; 6 below half the roughness; other values select "
         "none): it changed nothing\n",
         k);
}

void warnPressureJumpsUnmet() {
  static bool said = false;
  if (said || !(PresGradMax > 1e-20) || PressureJumpsHeld > 0) return;
  said = true;
  char seen[160] = "no pressure step of this run met such a cell";
  if (PressureJumpCellsMet > 0)
    std::snprintf(seen, sizeof seen, "no pressure of such a cell stood beyond that bound (it weighed %ld over the run)",
                  PressureJumpCellsMet);
  logf("Warning for F 136 in control: F 136 %g keeps the pressure of a single cell (a column of one cell) with one or "
       "two side neighbours within 9810 Pa x F 136 per metre of distance from that of its closest neighbour, and %s: "
       "it changed nothing\n",
       PresGradMax, seen);
}

void warnVerticalVelocityLimitUnmet() {
  static bool said = false;
  if (said || FlagVertVelStab < 1 || FlagVertVelStab > 4 || VerticalVelocitiesLimited) return;
  said = true;
  logf("Warning for F 203 in control: F 203 %d limits the vertical velocities and the fluxes of the faces between "
       "stacked cells by the horizontal speed of their cells (1 to 3; 4 the fluxes alone, of cells flatter than a "
       "hundredth of their width), and no such velocity or flux of this run stood beyond its limit: it changed "
       "nothing\n",
       FlagVertVelStab);
}

void warnShallowSidesUnmet() {
  static bool said = false;
  if (said || !ShallowSidesComputed || ShallowSidesMet) return;
  said = true;
  logf("Warning for F 113 in control: F 113 2 takes the flux of the side faces lower than the least vertical "
       "distance (%g m) to 0, and no side face of this run was so low: it changed nothing\n",
       MinVertDist);
}

void warnBedSlopeShearUnmet() {
  static bool said = false;
  if (said || !BedSlopeShearComputed || BedSlopeShearCorrected) return;
  said = true;
  const int v = FlagBedslopeCorrection;
  logf("Warning for F 182 in control: F 182 %d corrects the critical shear of the bed cells by the bed slope%s, only "
       "where the two top bed layers are thicker than the first grain size, and no critical shear of this run met "
       "such a cell: it changed nothing\n",
       v, v % 2 == 0 ? " at the bank cells alone (bed cells beside a dry water column)" : "");
}

void warnPressureVariantUnmet() {
  static bool said = false;
  if (said || FlagPCalg < 1 || FlagPCalg > 4 || FlagPCalg == 3 || !PressureVariantBuilt || PressureVariantActed)
    return;
  said = true;
  if (FlagPCalg == 1)
    logf("Warning for F 184 in control: F 184 1 gives each face of the pressure-correction equation at least the "
         "area of a fifth of the mean area of the side faces, and no face of this run was smaller: it changed "
         "nothing\n");
  else if (FlagPCalg == 2)
    logf("Warning for F 184 in control: F 184 2 couples the side faces of single-cell columns (no cell above or "
         "below) in the pressure-correction equation at least by the speed of a shallow-water wave, and no such face "
         "of this run had a smaller coefficient: it changed nothing\n");
  else
    logf("Warning for F 184 in control: F 184 4 raises the diagonal of the pressure correction of the corner cells "
         "of single-cell columns (no side neighbour east or west, nor north or south) to a tenth of that of their "
         "neighbours, and no such diagonal of this run lay below: it changed nothing\n");
}

void warnBedformShearUnmet() {
  static bool said = false;
  if (said || FlagShearBedform != 3 || !BedformShearComputed || BedformShearScaled) return;
  said = true;
  logf("Warning for F 172 in control: F 172 3 scales the shear of van Rijn's bed concentrations by the ratio of the "
       "depth to the depth less half the bed-form height, less 0.25, between 1 and the second value (%g), raised to "
       "the third (%g), and no bed cell of this run had bed forms high enough for a factor other than 1 (above 0.4 "
       "of the depth): it changed nothing\n",
       ShearBedformLim, ShearBedformCoeff);
}

void warnDuneLimitsUnmet() {
  static bool said = false;
  if (said || FlagDuneFormula != 1 || !DuneLimitsComputed || DuneLimitsPassed) return;
  said = true;
  logf("Warning for F 476 in control: F 476 1 computes the bed-form heights of the transport stage without the "
       "limits of F 476 0 (half the movable layer and three depths), and no bed cell of this run had a height above "
       "them: it changed nothing\n");
}

void warnDuneRelaxUnmet() {
  static bool said = false;
  if (said || Flag2BedRoughness != 2 || !DuneRelaxComputed || DuneRelaxActed) return;
  if (FlagRoughness >= 2 && FlagRoughness <= 6 && SedimentFormula != 'R') return;
  said = true;
  logf("Warning for F 103 in control: F 103 2 relaxes the bed-form heights of van Rijn's formula towards their new "
       "value by the share of sediment a step carries (and picks the roughness of F 103 0 there), and at every bed "
       "cell of this run that share reached 1 or the height kept its value: it changed nothing\n");
}

// F 183 1 to 99 write the cells whose pressure correction looks wrong (1
// stops the flow at the first); beside them the corrections are not pinned
// to a level, and 2 keeps isolated wet grid lines in the grid. The test of
// the corrections meets the correction as solved, before any level is set:
// where it stands far from 0 (the flume's 1.3e6 in its first iterations)
// every cell is written, and 2 may still have kept no line.
// A value outside 1 to 99 writes no cell: it only leaves the corrections
// unshifted, where they are shifted (no gravity term of F 181).
void warnPressureDebugUnmet() {
  static bool said = false;
  const int v = FlagPresDebug;
  if (!said && v != 0 && (v < 1 || v > 99)) {
    said = true;
    logf("Warning for F 183 in control: F 183 %d is no debugging of the pressure step (1 to 99 write the cells whose "
         "pressure correction looks wrong to boogie): it wrote nothing, and %s\n",
         v,
         FlagGravity == 0 ? "only left the pressure corrections unshifted, where without it they are shifted to end "
                            "at -0.001 in the last cell"
                          : "changed nothing (the gravity term of F 181 leaves the pressure corrections unshifted "
                            "anyway)");
    return;
  }
  if (said || v < 1 || v > 98 || IsolatedLinesKept > 0) return;
  if (SuspiciousPressureCellsWritten > 0) {
    if (v != 2) return;
    said = true;
    logf("Warning for F 183 in control: F 183 2 keeps the isolated wet grid lines (no wet grid line beside them) "
         "that the rules of the grid make dry, and no grid of this run had one: that part of it changed nothing; "
         "it wrote %ld cells whose pressure correction looked wrong to boogie%s\n",
         SuspiciousPressureCellsWritten,
         FlagGravity == 0 ? ", and the pressure corrections were not shifted to end at -0.001 in the last cell" : "");
    return;
  }
  said = true;
  logf("Warning for F 183 in control: F 183 %d writes the cells whose pressure correction looks wrong (a correction "
       "beyond 1e5 or a diagonal below 0.001) to boogie%s, and no cell of this run looked wrong: it wrote "
       "nothing%s%s\n",
       v, v == 1 ? " and stops the flow at the first" : "",
       v == 2 ? ", and no grid of this run had an isolated wet grid line, which it keeps" : "",
       FlagGravity == 0 ? "; beside it the pressure corrections are not shifted to end at -0.001 in the last cell"
                        : "");
}

// F 193 is the area below which a boundary face counts as tiny. A value
// acts only on the faces whose area lies between it and the default, and
// only where the other judgement gives such a face another flag (or, under
// F 159 fifth value 5 and 6, cuts a face between two cells): grids whose
// smallest faces lie far below both, or far above, are as without it.
// A run whose every flow is the depth-averaged driver's (F 68 3), without
// components or a sediment loop, reads the flow flags of its own block's
// faces alone: the wall laws and the turbulence of its cells; the faces of
// the three-dimensional grid take the copied velocities (the channel with F
// 193 0: its closed faces of 0 m2 took the flags of walls, its field to the
// last digit).
void warnTinyFaceAreaUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 193) < 1) return;
  const bool blockFlagsOnly =
      controlchecks::noVerticalExchange() && NoComponents <= 0 && !runHasLetter('S') && !runHasLetter('I');
  if (blockFlagsOnly && TinyFaceTestsChanged > 0 && TinyFaceTestsChanged == TinyFaceFlagsChangedOffBlock) {
    said = true;
    logf("Warning for F 193 in control: F 193 %g is the area (m2) below which a boundary face counts as tiny and "
         "takes the flow flag of the shoreline triangles, and it gave %ld faces another flag than the default %g "
         "would, all of them faces of the three-dimensional grid; every flow of this run is the depth-averaged "
         "driver's (F 68 3), which reads the flags of its own block's faces alone: it changed nothing\n",
         SmallNumberUnstruc, TinyFaceFlagsChangedOffBlock, kTinyFaceAreaDefault);
    return;
  }
  if (TinyFaceTestsChanged > 0) return;
  said = true;
  logf("Warning for F 193 in control: F 193 %g is the area (m2) below which a boundary face counts as tiny and takes "
       "the flow flag of the shoreline triangles (a tiny face between two cells is cut under F 159 fifth value 5 "
       "and 6), and no face of the grids of this run lay between it and the default %g where that gave another "
       "flag or cut: it changed nothing\n",
       SmallNumberUnstruc, kTinyFaceAreaDefault);
}

void warnContinuityTestUnmet() {
  static bool said = false;
  if (said || ContinuityFlag == 0 || FlagTFS != 0 || ContinuityDefectsLetGo > 0 || UnbalancedGroupsLetGo) return;
  said = true;
  logf("Warning for F 85 in control: F 85 %d switches off the continuity test of the flow drivers and the balance "
       "check of the discharge groups, and in this run the groups balanced and no iteration's continuity defect "
       "passed the bound of the test (1e-6 of the norm of the continuity residual): it changed nothing\n",
       ContinuityFlag);
}

void warnComponentsEmpty() {
  static bool said = false;
  // Component 0 as a temperature (F 67 1) holds degrees, and 0 is one; the
  // components F 400 adds after those of F 50 are the sediment sizes, which
  // warnSizeComponentsEmpty judges.
  const int own = FlagHCB > 0 ? std::min(std::max(ComponentsBeforeSizes, 0), NoComponents) : NoComponents;
  if (said || givenLineCount('F', 50) < 1 || own < 1 || TemperatureFlag == 1 || !Ccomp) return;
  for (int m = 0; m < own; ++m)
    for (int c = 1; Ccomp[m] && c <= NoCells; ++c)
      if (Ccomp[m][c] != 0.0) return;
  said = true;
  const bool one = own == 1;
  logf("Warning for F 50 in control: F 50 %d gives %d water-quality component%s, and no cell held any concentration "
       "of %s at the end of the flow: nothing of the run gave %s one (an inflow of M or of the grid file's "
       "discharge groups, a start profile of G 41, a reaction term of Q, a surface release, a compres file), so %s "
       "nothing and changed nothing\n",
       own, own, one ? "" : "s", one ? "it" : "them", one ? "it" : "them", one ? "it carried" : "they carried");
}

void warnSizeComponentsEmpty() {
  static bool said = false;
  // Only the components F 400 added count: those of F 50 and F 67 hold what
  // their own sources give them, with or without it. Where it added none the
  // reading has said so.
  const int first = std::max(ComponentsBeforeSizes, 0);
  if (said || FlagHCB <= 0 || first >= NoComponents || !Ccomp) return;
  for (int m = first; m < NoComponents; ++m)
    for (int c = 1; Ccomp[m] && c <= NoCells; ++c)
      if (Ccomp[m][c] != 0.0) return;
  said = true;
  const int added = NoComponents - first;
  logf("Warning for F 400 in control: F 400 %d gives a water-quality component for each sediment size (%d "
       "component%s beside the %d of F 50 and F 67, %d in all), and no cell held any concentration of %s at the end "
       "of the flow: nothing of the run gave %s one (an inflow of M or of the grid file's discharge groups, a start "
       "profile of G 41, a reaction term of Q, a surface release, a compres file), so %s nothing and changed "
       "nothing\n",
       FlagHCB, added, added == 1 ? "" : "s", first, NoComponents, added == 1 ? "it" : "them",
       added == 1 ? "it" : "them", added == 1 ? "it carried" : "they carried");
}

void warnSideWallDistanceUnmet() {
  static bool said = false;
  if (said || FlagMinDistEps != 1 || SideWallDistanceRaised) return;
  said = true;
  logf("Warning for F 409 in control: F 409 1 %g holds the distance of a cell to a side wall (a face along j) at "
       "least at %g m in the wall values of epsilon, and no such distance of this run lay below it (or the run "
       "computed no such wall value): it changed nothing\n",
       MinDistEps, MinDistEps);
}

// F 273 2 lowers the kappa of the wall value of epsilon at a side wall by
// the pressure rise along the flow there (between the two neighbours along
// the wall); where the pressure falls along the flow at every such wall
// cell, as in a uniform channel, the value is that of the law without it. A
// lowering of 1e-10 of kappa or less is round-off.
void warnAdversePressureWallUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 273) < 1 || FlagGENMIX != 2 || AdversePressureWallValuesLowered > 0) return;
  said = true;
  char seen[256] =
      "this run computed no wall value of epsilon at a side wall with both neighbours along the wall (only the wall "
      "laws of F 15 0 and 11 weigh one, for the epsilon of the turbulence models other than F 24 3, 4 to 7 and 14 to "
      "16)";
  if (AdversePressureWallValues > 0)
    std::snprintf(seen, sizeof seen,
                  "in none of the %ld such values of this run did the pressure rise along the flow beyond round-off "
                  "(a lowering of more than 1e-10 of kappa), or F 273's second value is 0",
                  AdversePressureWallValues.load());
  logf("Warning for F 273 in control: F 273 2 %g lowers the kappa of the wall value of epsilon at a side wall where "
       "the pressure rises along the flow between the cell's two neighbours along the wall, and %s: it changed "
       "nothing\n",
       coeffEps, seen);
}

void warnCornerCorrectionsUnmet() {
  static bool fluxSaid = false, pressureSaid = false;
  if (!fluxSaid && FlagCorrTrekant4 > 0 && !FluxCornersMet) {
    fluxSaid = true;
    logf("Warning for F 436 in control: F 436 %d corrects the fluxes of the corner columns of block 1 (two closed "
         "sides that meet, away from the block's border), and no grid of this run had one: it changed nothing\n",
         FlagCorrTrekant4);
  }
  // Under F 258 above 0 the reading has said that F 437 is left out.
  if (!pressureSaid && FlagCorrTrekant5 > 0 && FlagStressTerm <= 0 && !PressureCornersMet) {
    pressureSaid = true;
    logf("Warning for F 437 in control: F 437 %d sets the pressure of the corner columns of block 1 (two closed "
         "sides that meet, away from the block's border, with both other sides open) from their two open "
         "neighbours, and no grid of this run had one: it changed nothing\n",
         FlagCorrTrekant5);
  }
}

void warnStratificationViscosityUnmet() {
  static bool said = false;
  // Every value above 0 gives the total concentration, the density-current
  // heights and the plain production of k that these read.
  const bool anyValueRead = TurbulenceModel == 19 || FlagKatoLaunder != 0 || SourDens > 0.001 || FlagConcProf == 1 ||
                            PorosWallFlag == 1;
  if (said || TurbDensFlag != 2 || anyValueRead || StratificationViscosityChanged) return;
  said = true;
  logf("Warning for F 71 in control: F 71 2 damps the eddy viscosity by the density difference between a cell and "
       "the one above it and holds it at its floor, and in this run no cell had such a difference and no viscosity "
       "fell below the floor: it changed nothing\n");
}

void warnAdaptiveVariantUnmet() {
  static bool said = false;
  // F 137 and F 488 build the grid by generators of their own.
  if (said || AdaptiveVariantActions > 0 || QNFlag > 0 || UMethod2 > 0) return;
  char rule[400];
  switch (UMethod) {
    case 8:
      std::snprintf(rule, sizeof rule,
                    "it leaves out the shoreline step of F 64 11 (corners pulled in, triangle cells), which runs only "
                    "with F 102 above 0 (here %d)",
                    FlagMinLevUnstruc);
      break;
    case 13:
      std::snprintf(rule, sizeof rule,
                    "a water column that had no cells in the grid before stays dry while the mean depth of its four "
                    "corners is below F 162 (here %g m); no column met it",
                    MinVertDist2);
      break;
    case 111:
    case 113:
      std::snprintf(rule, sizeof rule,
                    "a water column whose four corner depths sum below 0 (a corner whose bed lies above the water) "
                    "stays dry; no column met it");
      break;
    case 112:
      std::snprintf(rule, sizeof rule,
                    "a water column whose mean corner depth is below F 162 (here %g m) stays dry; no column met it",
                    MinVertDist2);
      break;
    case 114:
      std::snprintf(rule, sizeof rule,
                    "the corners of a water column with cells whose four corner depths sum below 0 keep at most two "
                    "levels; no column met it");
      break;
    default:
      return;
  }
  said = true;
  logf("Warning for F 64 in control: F 64 %d builds the grid of F 64 11 but for one rule: %s, so no grid of this run "
       "differed from that of F 64 11\n",
       UMethod, rule);
}

// F 157 4 to 9, 50 and 51 correct as F 157 0 does but for a rule of their
// own, which meets a few cells (6 also faces): a run whose corrections met
// none is told so, where F 157 0 would have corrected alike.
void warnCellRuleVariantUnmet() {
  // F 157 0 takes the factor of F 388 and, beside a third value of F 69
  // other than 0, another variant; F 36 11 makes 30 the variant of a run
  // without F 157: the variants differ from those anyway.
  const int v = FlagSimpleCorrections;
  if (CellRuleVariantWarned || CellRuleVariantCalls < 1 || CellRuleVariantApart > 0) return;
  if (relaxSimpleCorr != 1.0 || Seiche3 != 0 || FlagTFS == 11) return;
  constexpr const char* kSame =
      "as F 157 0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but for";
  const long calls = CellRuleVariantCalls.load();
  char rule[600];
  switch (v) {
    case 4:
    case 5:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s the single cells (no cell above or below) without both side neighbours along "
                    "i or along j, %s and whose w it leaves, and no cell of its %ld corrections in this run was one",
                    kSame,
                    v == 4 ? "whose u and v it corrects by the product of their two cross-sections"
                           : "whose correction of u it limits to a fifth of u",
                    calls);
      break;
    case 6:
      std::snprintf(rule, sizeof rule,
                    "the face fluxes and the velocities %s the water columns shallower than the least vertical "
                    "distance (%g m here), whose corrections it scales by the square of their depth's share of it, "
                    "and no face or cell of its %ld corrections in this run lay in one",
                    kSame, MinVertDist, calls);
      break;
    case 7:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s the single cells (no cell above or below) no higher than the least vertical "
                    "distance of the grid (%g m here) with a closed side face (below 1e-10 m2), which it leaves "
                    "uncorrected, and no cell of its %ld corrections in this run was one",
                    kSame, MinVertDist0, calls);
      break;
    case 8:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s one rule, a one-sided difference toward a closed side (a face below 1e-10 "
                    "m2) halved, and no cell of its %ld corrections in this run met it",
                    kSame, calls);
      break;
    case 9:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s two rules, a one-sided difference toward a closed side (a face below 1e-10 "
                    "m2) halved and a cell that the thixotropic layer slows (F 236) corrected by the cube of its "
                    "ratio, and no cell of its %ld corrections in this run met either",
                    kSame, calls);
      break;
    case 50:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s the single cells (no cell above or below) with a side neighbour missing, whose "
                    "correction it halves, and no cell of its %ld corrections in this run was one",
                    kSame, calls);
      break;
    case 51:
      std::snprintf(rule, sizeof rule,
                    "the velocities %s the cells smaller than a third of the plan area of the first grid cell times "
                    "the least vertical distance of the grid, whose correction it caps as if they were that large, "
                    "and no cell of its %ld corrections in this run was one",
                    kSame, calls);
      break;
    default:
      return;
  }
  CellRuleVariantWarned = true;
  logf("Warning for F 157 in control: F 157 %d changed nothing: it corrects %s\n", v, rule);
}

// F 157 1, 2 and 3 correct as F 157 0 does (under the same conditions as
// F 157 9 above) but at a few faces and cells.
void warnEdgeVariantUnmet() {
  static bool said = false;
  const int v = FlagSimpleCorrections;
  if (said || v < 1 || v > 3 || EdgeVariantCalls < 1 || EdgeVariantApart > 0) return;
  if (relaxSimpleCorr != 1.0 || Seiche3 != 0 || FlagTFS == 11) return;
  said = true;
  const char* const rule[] = {
      "the thin edge cells (single cells of a column with fewer than four side neighbours and a half height of at "
      "most half the least vertical distance), whose velocities and face fluxes it leaves uncorrected",
      "the thin edge cells (single cells of a column with fewer than four side neighbours and a half height of at "
      "most half the least vertical distance) and the columns whose bottom cell has fewer than two side "
      "neighbours, whose velocities and face fluxes it leaves uncorrected",
      "the columns whose depth below their top cell is at most a tenth of the width of their bottom face, whose "
      "horizontal velocity corrections it limits and whose vertical velocity it leaves uncorrected"};
  logf("Warning for F 157 in control: F 157 %d changed nothing: it corrects the face fluxes and the velocities as "
       "F 157 0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but for %s, and no "
       "face or cell of its %ld corrections in this run was one\n",
       v, rule[v - 1], EdgeVariantCalls.load());
}

namespace {
// Whether every flow of the run is the hydrostatic or the depth-averaged
// driver's and every one of them, of letter W alone, ended at its steady
// field to round-off; then `field` says how.
constexpr const char* kDiffers = "(a transient flow, or a steady one that K 1 stops before its steady field, differs)";
bool everyColumnFlowAtSteadyField(char* field, std::size_t size) {
  if (runHasLetter('S') || runHasLetter('D') || !controlchecks::everyFlowDepthAveraged()) return false;
  long flows = 0;
  for (int p = 0; p < 10 && run[p] != '\0'; ++p) flows += run[p] == 'W';
  if (flows < 1 || ColumnFlowsSteady != flows || ColumnFlowsAtRoundOff != flows) return false;
  std::snprintf(field, size,
                "its steady flow ran %d outer iterations to that field (every residual it judges ended below 1e-10, "
                "the largest %.1e)",
                ColumnFlowsIterations, ColumnFlowsLargestResidual);
  return true;
}
}  // namespace

// The options of the pressure correction under the hydrostatic and
// depth-averaged drivers (F 68 1, 3): F 157 picks the corrections after each
// pressure correction, F 388 scales the velocity correction of its variant
// 0. They act on the depth-averaged block and
// only lead its iterations; a steady flow that the driver runs to its steady
// field at round-off (it never stops before K 1) ends where it ends without
// them, the pressure correction being zero there. Said at the end of the
// run's last flow of letter W (the counts reach the run's W letters there,
// so it is said once), when each of them ended so and no other driver
// computed one.
void warnCorrectionOptionsAtSteadyField() {
  const int own = FlagTFS == 11 ? 30 : 0;  // the run's variant without F 157
  const bool variant = givenLineCount('F', 157) > 0 && FlagSimpleCorrections != own;
  // F 388 scales the corrections of variant 0 alone.
  const bool factor = givenLineCount('F', 388) > 0 && relaxSimpleCorr != 1.0 && FlagSimpleCorrections == 0;
  if (!variant && !factor) return;
  char field[400];
  if (!everyColumnFlowAtSteadyField(field, sizeof field)) return;
  const char* driver = Hydrostatic == 1 ? "hydrostatic" : "depth-averaged";
  if (variant)
    logf("Warning for F 157 in control: F 157 %d changed nothing: the %s driver of F 68 %d corrects its "
         "depth-averaged block after each pressure correction by the variant of F 157, which only leads the "
         "iterations to the steady field, where the pressure correction is zero and no variant corrects anything; "
         "%s, where F 157 %d ends as well %s\n",
         FlagSimpleCorrections, driver, Hydrostatic, field, own, kDiffers);
  if (factor)
    logf("Warning for F 388 in control: F 388 %g changed nothing: the %s driver of F 68 %d scales the velocity "
         "correction after each pressure correction of its depth-averaged block by F 388, which only leads the "
         "iterations to the steady field, where the pressure correction is zero and any factor of it is zero; %s, "
         "where F 388 1 ends as well %s\n",
         relaxSimpleCorr, driver, Hydrostatic, field, kDiffers);
}

// F 200 under the depth-averaged driver (F 68 3): its k and epsilon go to
// the inflow of the discharge groups, whose faces are those of the
// three-dimensional grid, which the equations of the driver's block never
// read (its cells hand their k and epsilon down the columns), and to the
// start field, which a steady flow run to its steady field forgets; the
// scales of the residuals end no iteration of that driver. Its first value
// 2 scales the residuals by which the steady field is judged: then nothing
// is said.
void warnStartTurbulenceAtSteadyField() {
  if (givenLineCount('F', 200) < 1 || FlagNormSet == 2 || !controlchecks::noVerticalExchange()) return;
  char field[400];
  if (!everyColumnFlowAtSteadyField(field, sizeof field)) return;
  logf("Warning for F 200 in control: F 200 %d %g %g changed nothing: its k and epsilon are the inflow values of the "
       "discharge groups, on faces of the three-dimensional grid, which the equations of the depth-averaged driver "
       "of F 68 3 never read (its block of one cell per water column hands its k and epsilon down the columns), and "
       "the start values of every cell, which a steady flow forgets at its steady field; the residual scales of k "
       "and epsilon end no iteration of that driver; %s %s\n",
       FlagNormSet, NormK, NormEps, field, kDiffers);
}

// F 273 2 under the hydrostatic or depth-averaged driver, whose lowerings
// of kappa all fell before the last outer iteration of a steady flow that
// ended at its steady field to round-off: there the pressure falls along the
// flow at every side wall, the field is that of the law without it, and the
// lowerings only led the iterations.
void warnAdversePressureWallBeforeSteadyField() {
  if (givenLineCount('F', 273) < 1 || FlagGENMIX != 2 || AdversePressureWallValuesLowered == 0) return;
  char field[400];
  if (!everyColumnFlowAtSteadyField(field, sizeof field)) return;
  if (AdversePressureLastIter >= ColumnFlowsIterations) return;
  logf("Warning for F 273 in control: F 273 2 %g changed nothing: it lowers the kappa of the wall value of epsilon "
       "at a side wall where the pressure rises along the flow, which it did in %ld wall values of the iterations "
       "before the steady field (by up to a factor 1 + %.3g, the last in outer iteration %d), and at the steady "
       "field of the %s driver of F 68 %d the pressure falls along the flow at every side wall, so that the field is "
       "that of the law without it; %s %s\n",
       coeffEps, AdversePressureWallValuesLowered.load(), AdversePressureLargest.load(), AdversePressureLastIter.load(),
       Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic, field, kDiffers);
}

void warnCrackGridUnderDepthAveragedDriver() {
  static bool said = false;
  if (said || UMethod != 9 || CrackLinesTraced > 0 || Hydrostatic != 3 || QNFlag > 0 || NoComponents > 0) return;
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0) return;
  said = true;
  logf("Warning for F 64 in control: F 64 9 divides the water columns of the three-dimensional grid into cells, and "
       "the depth-averaged driver of F 68 3 computes the flow of run letter W on its own block of one cell per water "
       "column, from the bed corners of its lowest cell to the water level, and hands its velocities down each "
       "column unchanged. Only along the cracks of F 64 9 (a bed step between columns of unequal cell counts) do "
       "cells reach below the bed and so into that block, and no grid of this run had one: the division changed "
       "nothing in the flow\n");
}

void warnShorelineOptionsUnmet() {
  static bool said = false;
  if (said || ShorelineColumnsTreated > 0 || FlagTriangleAlgo != 0) return;
  const bool f235 = givenLineCount('F', 235) > 0 && shorelineOnlyValue(FlagCorrTrekant);
  const bool f245 = givenLineCount('F', 245) > 0 && (FlagCorrTrekant == 0 || shorelineOnlyValue(FlagCorrTrekant)) &&
                    (FlagCorrTrekant != 0 || FlagCorrTrekant2 != 0 || FlagCorrTrekant3 != 0);
  if (!f235 && !f245) return;
  said = true;
  constexpr const char* kWhere =
      "acts only in the water columns of a shoreline that the grid generator treats with F 102 above 0 (here %d): a "
      "column beside dry ones, its corner pulled in or its cell collapsed to a triangle, or a dry diagonal; no grid "
      "of this run had one: it changed nothing\n";
  char where[400];
  std::snprintf(where, sizeof where, kWhere, FlagMinLevUnstruc);
  if (f235) logf("Warning for F 235 in control: F 235 %d %s", FlagCorrTrekant, where);
  if (f245)
    logf("Warning for F 245 in control: F 245 %d %d %d %s", FlagCorrTrekant, FlagCorrTrekant2, FlagCorrTrekant3, where);
}

// The shoreline step of F 102 above 0 in the first grid generator (F 64 2..4,
// 11..13, 30..40 and 100 and above) treats the water columns of a shoreline:
// it pulls in a corner of a column beside dry ones, collapses a cell to a
// triangle, moves the corners of shallow edges (F 533) and with 2 raises the
// levels of shallow points over the bed. Where the run's grids had none of
// these, and no other rule of the step runs (another triangle algorithm of F
// 493, the triangle codes of F 235 1..30, F 391 2, F 390 1), it changed
// nothing (the flume, no column of which is dry, equals its run without it).
void warnShorelineStepUnmet() {
  static bool said = false;
  if (said || FlagMinLevUnstruc <= 0 || givenLineCount('F', 102) < 1) return;
  const int m = UMethod;
  const bool step = m == 2 || m == 3 || m == 4 || m == 11 || m == 12 || m == 13 || (m >= 30 && m <= 40) || m >= 100;
  if (!step || QNFlag > 0 || UMethod2 > 0) return;
  if (ShorelineColumnsTreated > 0 || ShorelineCornersMoved > 0) return;
  if (FlagTriangleAlgo != 0 || (FlagCorrTrekant >= 1 && FlagCorrTrekant <= 30) || FlagGridStab8 == 2 ||
      FlagFixGrid == 1)
    return;
  said = true;
  logf("Warning for F 102 in control: F 102 %d treats the water columns of a shoreline in the grid generator (F 64 "
       "%d): a column beside dry ones, its corner pulled in or its cell collapsed to a triangle, or a shallow edge "
       "or point; no grid of this run had one: it changed nothing\n",
       FlagMinLevUnstruc, UMethod);
}

void warnOptionsThatMetNothing() {
  warnShorelineStepUnmet();
  warnShorelineOptionsUnmet();
  warnTurbidityUnmet();
  warnStartPressureUnmet();
  warnSmoothingAlongIUnmet();
  warnSmoothingChangedNoLevel();
  warnSurfaceEdgeChangedNoLevel();
  warnGridCarryOverUnmet();
  warnGridCarryScaleUnmet();
  warnPressureSmoothingUnmet();
  warnSlideLevelsUnread();
  warnSlideLocationFoundNothing();
  warnInnerTermUnmet();
  warnSlideRuleUnmet();
  warnSurfaceSlopeUnmet();
  warnGravityShareUnmet();
  warnShallowDampUnmet();
  warnOneCellSourceUnmet();
  warnWedgeCornersUnmet();
  warnSubBedFactorsUnmet();
  warnOutletDampingUnmet();
  warnKeptBedLevelUnmet();
  warnPondSearchUnmet();
  warnFluxCorrUnmet();
  warnFroudeColumnsUnmet();
  warnCriticalHeadsUnmet();
  warnPressureFilterUnmet();
  warnFlowDirectionsUnmet();
  warnEdgeRulesUnmet();
  warnGridRulesUnmet();
  warnGridStabilityValuesUnmet();
  warnWallLimitersUnmet();
  warnPressureJumpsUnmet();
  warnVerticalVelocityLimitUnmet();
  warnShallowSidesUnmet();
  warnBedSlopeShearUnmet();
  warnPressureVariantUnmet();
  warnBedformShearUnmet();
  warnDuneLimitsUnmet();
  warnDuneRelaxUnmet();
  warnPressureDebugUnmet();
  warnTinyFaceAreaUnmet();
  warnStratificationViscosityUnmet();
  warnAdaptiveVariantUnmet();
  warnCellRuleVariantUnmet();
  warnEdgeVariantUnmet();
  warnComponentsEmpty();
  warnSideWallDistanceUnmet();
  warnAdversePressureWallUnmet();
  warnCornerCorrectionsUnmet();
  warnSizeComponentsEmpty();
  warnContinuityTestUnmet();
}

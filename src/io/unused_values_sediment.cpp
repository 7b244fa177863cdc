// The values that changed nothing in the run, of the sediment and the bed: the turbidity source, the
// slides and the sub-bed block, the layer stacks, the bed-change rules and the bed forms, said at the end
// of a flow or of the time steps of letter S where they met nothing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "io/unused_values_subjects.h"
#include "io/unusedvalues.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/correctionsmet.h"
#include "state/drivers.h"
#include "state/flowstate.h"
#include "state/gridcarry.h"
#include "state/gridrulecounts.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"
#include "state/transient.h"

void warnTurbidityUnmet() {
  static bool said = false;
  if (said || !TurbidityAdded || TurbidityWeighed || !(SourDens > 0.001)) return;
  said = true;
  logf("Warning for F 18 in control: F 18 %g weighs the suspended sediment of each cell (its concentration, which the "
       "sediment loop of letter S computes), and no cell of this run held any: it changed nothing\n",
       SourDens);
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
    // Beside the layer stacks of F 37 3, which refuse the default bed change,
    // there is no run without it for the value to have left unchanged.
    logf("Warning for F 255 in control: F 255 %d %s: %s, and in the %ld bed changes of this run every "
         "corner moved by the mean of its columns' changes weighted by their plan areas (largest departure %.3g m, "
         "largest corner move %.3g m), as the default bed change (F 255 0) moves it: %s\n",
         v,
         FlagTSC == 3 ? "moved the corners as the default bed change would, which the layer stacks of F 37 3 do not "
                        "take"
                      : "changed nothing",
         v == 1 ? "it places the columns' changes on their corners one column at a time"
                : "it moves each corner by the plain mean of the changes of its wet columns",
         AreaMeanChecks, AreaMeanDeparture, AreaMeanLargestMove,
         v == 1 ? "no corner reached the non-erodible level or the water surface, and the Froude floor of F 132 "
                  "moved no water level"
                : "the columns around each corner had equal plan areas, none of them dry, and no corner reached the "
                  "non-erodible level");
  }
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

// F 56 whose slides ran in every step and moved no bed level: no slope of the
// bed passed the tangent of the angle of repose.
void warnSandSlidesUnmet() {
  static bool said = false;
  if (said || SandSlideCalls < 1 || SandSlideMoves > 0 || laterFlowLetter()) return;
  said = true;
  const char* set = givenLineCount('F', 56) >= 1 ? "F 56" : "F 270";
  logf("Warning for %s in control: %s %d %g changed nothing: its slides ran %ld times and no slope of the bed passed "
       "the tangent %g of the angle of repose, so no bed level slid\n",
       set, set, IterAvalanche, AngleAvalanche, SandSlideCalls, AngleAvalanche);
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
       "profile of G 41, a reaction term of Q, a surface release, a compres file), so %s nothing: the component "
       "files hold %s as zeros, and nothing else of the run moved\n",
       FlagHCB, added, added == 1 ? "" : "s", first, NoComponents, added == 1 ? "it" : "them",
       added == 1 ? "it" : "them", added == 1 ? "it carried" : "they carried", added == 1 ? "it" : "them");
}

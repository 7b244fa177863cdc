// The values that changed nothing in the run, of the flow drivers: the start pressures, the passes of F 20,
// the pressure correction and its variants, the velocity corrections and the components, said at the end
// of a flow where their rules met nothing.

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
       "nothing: the component files hold %s as zeros, and nothing else of the run moved\n",
       own, own, one ? "" : "s", one ? "it" : "them", one ? "it" : "them", one ? "it carried" : "they carried",
       one ? "it" : "them");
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

// The options that act only inside one family of surface methods, or only
// with gravity in the flow, a grid file, a grid generator or a transient
// run, as one table: for each data set, what calls the code that reads its
// values (a predicate over the options already read) and the words that name
// it, and, where some of its values select no change, which. A data set
// given with values other than its defaults that no computation of this run
// takes, or whose values select no change, gets a warning naming what it
// needs.
#include "io/kread_unused_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/scanner.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace {

// The value a data set takes when it is not given (below).
double defaultOf(char letter, int number, std::size_t value);

// The kinematic surface routine: the level change of each column spread
// over its corners, with its limits, weights and smoothing. The flow drivers
// call it for F 36 1 and 11..19; the slides of F 236 2 and above call it for
// the surface of the mud layer.
bool kinematicRoutine() { return kinematicSurfaceMethod() || FlagThixo >= 2; }

// The coefficients of the surface-height equations (links, limits, time
// terms), built by F 36 4 and 21, 7 and 9, 8 and 10, and by the surface
// drivers of F 323 1 and 2.
bool heightEquations() {
  switch (FlagTFS) {
    case 4: case 7: case 8: case 9: case 10: case 21: return true;
    default: return FlagSurface2 == 1 || FlagSurface2 == 2;
  }
}

// The method of F 36 whose coefficients a move builds itself: the driver's
// own method (F 323 other than 1 and 2), or that of the second driver (F 323
// 1, and the moves of the groundwater of F 262 1, which call it too). The
// third driver (F 323 2) moves the levels by the top pressures alone, and
// F 36 21 weighs its neighbours and bounds its head slopes only.
bool ownHeightMethod(int m) { return FlagTFS == m && FlagSurface2 != 1 && FlagSurface2 != 2; }
bool secondHeightMethod(int m) { return FlagTFS == m && (FlagSurface2 == 1 || FlagGroundwater == 1); }

// The limiters of the level differences and the depths (F 246's first three
// values): the driver's F 36 4, 7 and 9, the second driver's 4 and 7.
bool levelLimitersTaken() {
  return ownHeightMethod(4) || ownHeightMethod(7) || ownHeightMethod(9) || secondHeightMethod(4) ||
         secondHeightMethod(7);
}
// The masks of the level differences of F 427: the driver's F 36 4 only.
bool levelMasksTaken() { return ownHeightMethod(4); }
// The diagonal terms of F 322's first value: F 36 4, 7 and 9 of both
// drivers (9 of the second is the semi-implicit surface, whose storage it
// sets); its second value adds the momentum sources of that surface only.
bool diagonalTermsTaken() {
  return ownHeightMethod(4) || ownHeightMethod(7) || ownHeightMethod(9) || secondHeightMethod(4) ||
         secondHeightMethod(7) || secondHeightMethod(9);
}
// The supercritical terms of F 283 and the time term of F 405: the nine-point
// equations of the driver's F 36 7 and 9 and of the second driver's 7.
bool ninePointTermsTaken() { return ownHeightMethod(7) || ownHeightMethod(9) || secondHeightMethod(7); }
// The Froude numbers and the supercritical masks of F 352: the second
// driver's F 36 7 only.
bool secondNinePointTaken() { return secondHeightMethod(7); }
// A row of one value inside the equations: without them the row of the whole
// data set names it.
bool levelLimitersJudged() { return !heightEquations() || levelLimitersTaken(); }
bool momentSourcesJudged() { return !diagonalTermsTaken() || secondHeightMethod(9); }

// The sweeps that solve those equations; letter K solves the roughness
// interpolation with them as well.
bool surfaceSolverSweeps() { return heightEquations() || runHasLetter('K'); }
// The classic corner update moves the surface under F 36 0 (started by the
// reference cell of G 6, or by its outflow group) and F 36 2 where no lid
// holds it and F 323 hands the move to no driver of its own; the second
// driver (F 323 1, and the groundwater moves of F 262 1) has a classic
// update of its own for F 36 0 and 2. The Froude floor of F 132 bounds the
// levels of the bed change of F 255 1 in the sediment loop as well.
bool classicLevelsMoved() {
  const bool started = iSurf > 0 || (iPres == 0 && jPres == 0 && kSurf > 0);
  const bool own = FlagRoof == 1 && (FlagTFS == 2 || (FlagTFS == 0 && started)) && FlagSurface2 != 1 &&
                   FlagSurface2 != 2;
  return own || ((FlagSurface2 == 1 || FlagGroundwater == 1) && (FlagTFS == 0 || FlagTFS == 2));
}
bool froudeFloorTaken() { return classicLevelsMoved() || (runHasLetter('S') && FlagBedchangeOption == 1); }
std::string classicContext() {
  char b[128];
  std::snprintf(b, sizeof b, "F 36 %d, G 6 first value %d, K 2 second value %d, F 323 %d, F 262 %d, F 255 %d", FlagTFS,
                iSurf, FlagRoof, FlagSurface2, FlagGroundwater, FlagBedchangeOption);
  return b;
}

// The sweeps of the first value of F 239 solve the nine-point equations (F
// 36 7, 8 and 9 of the driver, 7 and 8 of the second driver); those of the
// second the four-neighbour ones (F 36 4 and 21 of the driver, 4 and the
// semi-implicit 9 of the second driver, the roughness of letter K). F 36 10
// and the third driver take neither. A row of one value inside the sweeps:
// without them the row of the whole data set names it.
bool columnSweepsJudged() {
  return !surfaceSolverSweeps() || ownHeightMethod(7) || ownHeightMethod(8) || ownHeightMethod(9) ||
         secondHeightMethod(7) || secondHeightMethod(8);
}
bool cellSweepsJudged() {
  return !surfaceSolverSweeps() || ownHeightMethod(4) || ownHeightMethod(21) || secondHeightMethod(4) ||
         secondHeightMethod(9) || runHasLetter('K');
}

// The level-change formulas of the kinematic routine that F 175 scales.
bool relaxedKinematicFormula() { return FlagTFS == 1 || FlagTFS == 11 || FlagTFS == 13; }

// Formula 17 of the kinematic routine: F 36 17, and every slide without a
// formula of its own.
bool formula17() { return FlagTFS == 17 || FlagThixo >= 2; }

// F 36 9 solves its equation by the multigrid step of F 168 with the block
// solver of F 343 3 or above: F 486 picks the solver of that step.
bool casulliMultigridStep() { return FlagTFS == 9 && Flag2DAccSolver > 0 && BlockCasulli > 2; }
// The semi-implicit surface of F 36 9: the second driver of F 323 1 (and the
// surface moves of the groundwater of F 262 1) build its equation, whose
// couplings take the lower bounds of their face velocities by F 470 and the
// cap of F 473, and whose column levels F 466 relaxes; the driver's own
// nine-point method of F 36 9 (F 323 0) solves none of it.
bool semiImplicitSurface() { return FlagTFS == 9 && (FlagSurface2 == 1 || FlagGroundwater == 1); }
// Its multigrid step (F 168 above 0 with F 343 3 or above, by the solver of
// F 486 0, without the Froude limit of F 351) drops the links along j on the
// levels above the one of F 468.
bool semiImplicitMultigridStep() {
  return semiImplicitSurface() && casulliMultigridStep() && FlagMGSurf == 0 && solverFroude == 0;
}

// F 343 reads: the semi-implicit surface of F 36 9 under F 323 1 (every
// value: how its levels are carried along block 1 before the sweeps); the
// backwater coupling of F 36 4 (30, and 4 in the driver's own equation); and
// with 3 and above the multigrid step of F 168 in the sweeps of the
// four-neighbour equations (F 36 4 and 21 of the driver, F 36 4 and 9 of
// the second driver).
bool casulliBlockTaken() {
  const bool second = FlagSurface2 == 1;
  if (FlagTFS == 9 && second) return true;
  if (FlagTFS == 4 && (BlockCasulli == 30 || (BlockCasulli == 4 && FlagSurface2 == 0))) return true;
  const bool fourNeighbour = second ? FlagTFS == 4 : (FlagSurface2 == 0 && (FlagTFS == 4 || FlagTFS == 21));
  return BlockCasulli > 2 && Flag2DAccSolver > 0 && fourNeighbour;
}

bool slides() { return FlagThixo >= 2; }
// The slide step: letter D, and each step of the sediment loop (letter S)
// beside the slides of F 236 2 and above (3 moves its block by a rule of its
// own, 100 has no slide step).
bool slideStepRuns() {
  return runHasLetter('D') || (runHasLetter('S') && FlagThixo >= 2 && FlagThixo != 3 && FlagThixo != 100);
}
// The outflow rules of F 180 replace the outflow profile where a kinematic
// method (F 36 1, 15..19) moves the surface.
bool kinematicOutletMethod() { return FlagTFS == 1 || (FlagTFS >= 15 && FlagTFS <= 19); }
bool levelSetSurface() { return FlagTFS == 50; }
bool never() { return false; }
bool always() { return true; }

// The outflow damping of F 353 1..6 acts in the boundary levels of the
// kinematic routine; 10 and 11 shape the levels behind the outflow group in
// the tail of a move of the free-surface driver or of the second driver of
// F 323, and only where G 6 names that group (third value): the tail finds
// the group of the reference cell among the groups of that number alone.
bool driverTail();
// The kinematic routine damps its outflow levels under the default 1: every
// other value acts there, if only by leaving them undamped; 10 and 11 also
// shape the levels behind the outflow group in the tail of a move.
bool outletDampingTaken() {
  if (kinematicRoutine()) return true;
  if (surfaceDownstreamDamp == 10 || surfaceDownstreamDamp == 11)
    return (driverTail() || FlagSurface2 == 1 || FlagSurface2 == 2) && kSurf > 0;
  return false;
}
bool timeDependentSediment() { return FlagTSC != 0; }

// A sediment computation: the time loop of letter S (which F 37 above 0
// asks for, and letter W refuses), or the bed concentrations of letter I.
// The data sets of sediment and bed read only there change nothing in a
// run of water alone.
bool sedimentComputed() { return runHasLetter('S') || runHasLetter('I'); }
// The plastic deposits of F 417 gather in a sediment computation; beside it
// only the output variable Z 106 of G 24 reads the switch (for its name).
bool plasticsTaken() {
  if (sedimentComputed()) return true;
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n)
    if (TecStruc[n].letter == 'Z' && TecStruc[n].code == 106) return true;
  return false;
}
// The grain roughness of F 398 (times d90) enters the roughness that F 90 2
// to 6 take from the bed forms in a sediment computation, and the bed-form
// share of the bed shear of F 499 1.
bool grainRoughnessTaken() {
  return (sedimentComputed() && FlagRoughness >= 2 && FlagRoughness <= 6) || FlagDuneShearPartCross == 1;
}
// The grain density of F 11 also weighs the suspended sediment in the
// turbidity current of F 18 (above 0.001), in a flow of letter W as well.
bool grainDensityTaken() { return sedimentComputed() || SourDens > 0.001; }
// The dune drag of F 498 takes the bed-form height of each column's bed
// cell, which the bed concentration of a sediment computation computes, a
// bedres file that letter R reads gives, and the dune search of F 552 sets
// where it writes results; without any of them every height is 0 and the
// drag adds nothing.
bool bedFormHeightsGiven() { return sedimentComputed() || runHasLetter('R') || FlagWriteDune2D > 0; }
// The bed concentrations of van Rijn's formula family: those of letter I,
// and those of the sediment loop (letter S) under F 10 R; the loop takes the
// other formulas of F 10 from the total-load formulas instead.
bool vanRijnConcentrations() { return runHasLetter('I') || (runHasLetter('S') && SedimentFormula == 'R'); }
// F 60 sets the reference level of van Rijn's suspended-load concentration
// (F 84 0 and 2): 1 the largest of 3 d90, half the bed-form height and 0.01
// of the depth, with the value carried to the cell centre by a Rouse
// profile, 2 the mean half height of the bottom cells of block 1; any other
// value leaves the half height of the column's own bottom cell, as 0 does.
// The sand-mud formula of F 84 7 takes 1 alone. No computation reads the
// second value.
bool referenceLevelActs() {
  if (!vanRijnConcentrations()) return false;
  const bool suspended = BedLoadFlag == 0 || BedLoadFlag == 2;
  return (TSCbedrouse == 1 && (suspended || BedLoadFlag == 7)) || (TSCbedrouse == 2 && suspended);
}
// The total-load formulas of the sediment loop (F 10 other than R), whose
// bed-form heights follow the transport stage alone.
bool totalLoadFormulas() {
  return runHasLetter('S') && SedimentFormula != '\0' && std::strchr("AEIMSY", SedimentFormula) != nullptr;
}
// The bed-form heights of van Rijn's bed concentration (their formula F 476,
// their relaxation F 103 2) reach the answer only through what reads them:
// the roughness of the bed forms of F 90 3 to 6 (F 90 2 takes d90 alone, and
// F 103 4 and above set no roughness), the reference level of F 60 1, the
// bed smoothing of F 144 1 and 3, the shear of F 172 1 to 3, the diffusion
// of F 176 3 and 4, the viscosities of F 189 12 and 13, F 281 1 to 4 and
// F 290, the river wall law of F 305 2 (the cells that share the bed
// friction; not where the fast driver's own wall law takes every flow), the
// friction of F 475 2 and above in a backwater curve, the dune drag of
// F 498 1, the bed-shear part of F 499 1, and the outputs that write them:
// the plot variable b (G 24, or P 4 without it) and the bedres file (second
// value of F 329), which letter R of a later run reads.
bool backwaterCurve();
bool fastKernelsOnly();
bool bedFormHeightsRead() {
  if (FlagRoughness >= 3 && FlagRoughness <= 6 && Flag2BedRoughness <= 3) return true;
  if (TSCbedrouse == 1 && referenceLevelActs()) return true;
  if (FlagBedSmooth == 1 || FlagBedSmooth == 3) return true;
  if (FlagShearBedform >= 1 && FlagShearBedform <= 3) return true;
  if (FlagRBedformsmooth >= 3 && FlagRBedformsmooth <= 4 && RBedformsmooth != 0.0) return true;
  if (FlagDrevan == 12 || FlagDrevan == 13) return true;
  if ((FlagDuneEddy >= 1 && FlagDuneEddy <= 4) || GammaVertCoeff1 > 1e-10) return true;
  if (FlagFriction >= 2 && backwaterCurve()) return true;
  if ((FlagNewWall == 2 && !fastKernelsOnly()) || FlagDragDune == 1 || FlagDuneShearPartCross == 1) return true;
  if (PrintArrayFlags[1] > 0 || graph == 'b') return true;
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n)
    if (TecStruc[n].letter == 'b') return true;
  return false;
}
bool vanRijnHeightsRead() { return vanRijnConcentrations() && bedFormHeightsRead(); }
// F 103 picks the roughness of a bed too thin for forms among the
// roughnesses that F 90 2 to 6 take from the bed forms (1, 3; 4 and above,
// and in the total-load formulas 2 and above, set none); 2 picks those of 0
// in van Rijn's formula and relaxes its bed-form heights, which act only
// where something reads them.
bool bedFormRoughnessChoiceIdle() {
  const bool formRoughness = FlagRoughness >= 2 && FlagRoughness <= 6;
  if (Flag2BedRoughness == 2) return !(formRoughness && totalLoadFormulas()) && !vanRijnHeightsRead();
  return !formRoughness;
}
// F 83 shapes van Rijn's bed-load concentration, which F 84 1 and 2 take;
// F 84 4 takes its first value alone, as the factor of the transport stage.
bool bedLoadFormulaIdle() {
  if (!vanRijnConcentrations()) return true;
  if (BedLoadFlag == 1 || BedLoadFlag == 2) return false;
  return BedLoadFlag != 4 || ConcFormBCoeff == defaultOf('F', 83, 0);
}

using controlchecks::fastDriverTakesTheFlow;
using controlchecks::mainDriverComputes;
using controlchecks::surfaceKeptByDriver;
// The reference pressure of F 481 is taken before a surface method of the
// outer iteration (F 36 2..5, 7..10, 21, 30, unless F 432 calls them
// elsewhere) moves the free surface, in the main driver only.
bool pressureScaledBeforeMove() {
  return classicSurfaceMethod() && FlagCallSurface == 0 && FlagRoof == 1 && mainDriverComputes();
}
// The main driver lowers the grid (F 395) after the tenth inner iteration
// of an outer iteration: F 33 (or F 489 for the first time step of a
// transient or sediment run) must give more than ten.
constexpr int kModifyGridAfter = 10;
bool gridLoweredAtResiduals() {
  const bool firstStepLonger = FirstIterNo > TransInnerIter && (FlagTSC > 0 || transientRun());
  const int inner = firstStepLonger ? FirstIterNo : TransInnerIter;
  return mainDriverComputes() && inner > kModifyGridAfter;
}
// F 304 bounds the concentration that the suspended-load solvers of F 37 2
// and 3 pick up from the bed: from below by the cell's (1 and above) and from
// above by the bed's own (2 and above). With one size both solvers pick up
// the bed's concentration itself (under F 37 3 its one share of the supply
// is the whole), which the upper bound leaves as it is; the fractions of
// F 303 2 and above take none of it under F 37 2.
bool bedVersionIdle() {
  if (FlagTSC != 2 && FlagTSC != 3) return true;
  if (lnumber == 1) return FlagBedVer != 1;
  if (FlagTSC == 3) return false;
  return FlagFracVer0 != 0 && FlagFracVer0 != 1;
}
// The sediment loop (letter S): its start sets up the bed, its bed changes
// regenerate the grid by the interval of F 99.
bool sedimentLoop() { return runHasLetter('S'); }
// F 109 gives the bed-slope correction of the critical shear (F 182 1 to
// 10, or F 7 B) its slope tangents and its smallest factor, in the bed
// concentrations of van Rijn's formula family; the skewed bed change of
// F 205 9 takes the first value in the bed changes of letter S.
bool bedSlopeTangentsTaken() {
  const bool correction = FlagBedslopeCorrection >= 1 && FlagBedslopeCorrection <= 10 && vanRijnConcentrations();
  return correction || (sedimentLoop() && FlagSkewedBedchange == 9);
}
// The second value of F 270 is the critical slope up the flow, which the
// slide method 201 alone blends with the third by the flow direction, in the
// bed changes of the sediment loop (letter S). Where nothing slides (no
// sediment loop, or a first value of 0) the row of the whole data set names
// the line instead.
bool upSlopeAngleTakenOrNamed() { return !sedimentLoop() || IterAvalanche <= 0 || IterAvalanche == 201; }
std::string slideMethodContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 270 first value %d", IterAvalanche);
  return b;
}
// The triangle cells of the shoreline: F 235 10 (or F 245's first value)
// blends their velocities with those of the time step before by the first
// value of F 244, and F 235 8 to 23 relaxes their face fluxes by the second,
// in the main and the modular flow drivers.
bool triangleBlend() { return FlagCorrTrekant == 10; }
bool triangleFluxCorrection() { return FlagCorrTrekant >= 8 && FlagCorrTrekant <= 23; }
std::string triangleContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 235/F 245 %d", FlagCorrTrekant);
  return b;
}
// The slope check of the bank columns (F 266 1) runs in the tail of the bed
// change of F 255 0 alone (the in-place corner update of F 68 2 has none);
// any first value above 0 also computes the groundwater of F 262 there.
// Without a sediment computation the row of the sediment data sets names the
// line instead.
bool slopeCheckTakenOrNamed() {
  return !sedimentComputed() || (sedimentLoop() && FlagBedchangeOption == 0 && !noFlowOfF68());
}
bool slopeCheckSelectsNothing() {
  return sedimentComputed() && (FlagGLEA <= 0 || (FlagGLEA != 1 && FlagGroundwater <= 0));
}
// The terrain points of the file geodata are read by the bed interpolation
// of letter V and the roughness interpolation of letter K.
bool terrainPointsRead() { return runHasLetter('V') || runHasLetter('K'); }
// The corner levels of the nine-point surface-height equations of F 36 7
// and 9 (in the free-surface driver, and under F 36 7 in the second driver
// of F 323).
bool ninePointCornerLevels() { return FlagTFS == 7 || FlagTFS == 9; }
// The crack walls of the bed-layer distribution of F 64 9.
bool crackWalls() { return UMethod == 9; }
// The bed-aligned distributions of the cells (F 64 3, 33 and 4), whose cell
// counts F 231 1 smooths before the grid is built.
bool bedAlignedCells() { return UMethod == 3 || UMethod == 4 || UMethod == 33; }
// F 413 corrects the continuity of the cross-sections of block 1: 1 scales
// the fluxes of each one to the discharge of group 1 before the sediment
// loop (letter S) makes its coefficients, 2 and 3 correct u in the first
// ones within the main flow driver (2 in the u equation, 3 after each
// pressure correction). Other values select no correction.
bool continuityCorrectionTaken() {
  switch (FlagCorrectContinuity) {
    case 1: return sedimentLoop();
    case 2: case 3: return mainDriverComputes() && (runHasLetter('W') || runHasLetter('S'));
    default: return true;
  }
}
// F 414 hands the bed change of a column that stands too high to its lowest
// neighbour between the suspended load and the fractions of each step of
// the sediment loop. Only the solver of the multi-layer bed (F 37 3) has
// formed the bed change by then, and its fractions take the moved one; the
// fractions of F 37 1 and 2 form the bed change of the step themselves,
// after the move, which leaves them nothing to take.
bool bedChangeSmoothTaken() { return sedimentLoop() && FlagTSC == 3; }
// The bed change from the layer stacks (F 255 5) moves sediment between the
// stacks before it takes the levels from them; the bed-form smoothing of
// F 553 is one of those moves, and it needs three bed layers or more (F 134,
// which F 37 3 allows). F 68 2 moves the bed in place instead.
bool bedformSmoothTaken() { return sedimentLoop() && FlagBedchangeOption == 5 && NoBedLayers >= 3 && !noFlowOfF68(); }
// F 396 gives the four corners of a column the same share of its bed change
// in the bed change of F 255 0 of the sediment loop (letter S); F 68 2 moves
// the bed in place, and the other bed changes of F 255 share it their own way.
bool cornerSharesTaken() { return sedimentLoop() && FlagBedchangeOption == 0 && !noFlowOfF68(); }
// The multigrid of the water columns (F 168) relaxes the pressure correction
// on its second level F 374 times: where K 5 gives the pressure correction 10,
// 11 or 12, or group 1 carries more than F 541.
bool pressureMultigridTaken() {
  const int b = blockcorr[4];
  return Flag2DAccSolver > 0 && ((b >= 10 && b <= 12) || givenLineCount('F', 541) > 0);
}
// The wall laws take the limiters of F 397: the first value 1, 3, 4, 5 and 6
// for the velocities, the second 1, 2, 3, 5 and 6 for k; the limit of the
// first value acts with 1 and 4 only, that of the second with 1 and 2. Other
// values select none, and the limits then act nowhere.
bool wallLimiterSelected(int v, bool k) { return v == 1 || v == 3 || v == 5 || v == 6 || v == (k ? 2 : 4); }
bool wallLimitersSelectNone() {
  return !wallLimiterSelected(FlagWallLimiterU, false) && !wallLimiterSelected(FlagWallLimiterK, true);
}

// The tail of a move of the free-surface driver (its wet-dry edges, its
// ponds, the grid made anew): only where K 2 lets the surface move and F 36
// names a method of that driver (F 36 0 with a reference cell on G 6), in a
// run whose flow is not the hydrostatic or depth-averaged driver's alone.
bool driverTail() { return surfaceNeedsReferenceColumn() && !surfaceKeptByDriver(); }
// The water levels of block 1 that F 381 clamps: those that a move of the
// free-surface driver (its own methods, and the second and third drivers of
// F 323 that it hands the move to) has set, and those of the surface moves of
// the groundwater of F 262 1 (at run letter G, and in the bed stability of
// F 266 in the sediment loop), which call the second driver.
bool flushLevelsClamped() {
  const bool groundwaterMoves =
      FlagGroundwater == 1 && (runHasLetter('G') || (runHasLetter('S') && FlagGLEA > 0));
  return driverTail() || groundwaterMoves;
}
// The grid-split prevention of F 371: the lowest levels that the moves of
// the free-surface driver keep, and, with a third value above 0, those that
// the bed changes of the sediment loop (letter S) keep before the grid is
// made anew.
bool gridSplitKept() { return driverTail() || (FlagGridsplitBedmove > 0 && runHasLetter('S')); }
// Of the rules of F 371, 12 to 23 keep the fastest row of each cross-section
// and 48 and above trace a deep path through block 1 (which the critical-flow
// levels of F 407 follow).
bool fastestRowKept() { return gridSplitKept() && FlagNoGridSplit >= 12 && FlagNoGridSplit <= 23; }
bool deepPathKept() { return gridSplitKept() && FlagNoGridSplit >= 48; }
// The moves of a surface after which the levels are smoothed and the grid is
// made anew: those of the free-surface driver and of the kinematic routine
// where K 2 lets the surface move, of the level-set surface of F 36 50 (the
// kinematic and level-set surfaces under a lid are refused at reading), and
// of the mud surface of a slide of F 236 2 and above, under a lid too.
bool levelsMoved() {
  return (FlagRoof == 1 && (surfaceDriverMethod() || kinematicSurfaceMethod())) || FlagTFS == 50 || FlagThixo >= 2;
}
// The smoothing of F 154 after such a move; the level-set surface smooths
// by the variant 1 only.
bool levelsSmoothed() {
  return (FlagRoof == 1 && (surfaceDriverMethod() || kinematicSurfaceMethod())) ||
         (FlagTFS == 50 && SurfSmoothFlag == 1) || FlagThixo >= 2;
}
// The grid kept after a move in a time-dependent sediment computation.
bool movedGridKept() { return timeDependentSediment() && levelsMoved(); }
// The suspended load of several grain sizes under F 37 2 in the sediment
// loop: F 303 picks its solver.
bool severalSizesOfF37Two() { return runHasLetter('S') && FlagTSC == 2 && lnumber > 1; }
// The erodible mass of several grain sizes in the suspended-load solvers of
// F 37 1 and of F 37 2 (F 303 0 and 1), which F 160 takes otherwise; one
// size takes the whole sediment above the non-erodible level.
bool erodibleMassOfSizes() {
  return runHasLetter('S') && lnumber > 1 && (FlagTSC == 1 || (FlagTSC == 2 && FlagFracVer0 <= 1));
}
// The suspended load of the sediment loop in an equation per grain size:
// several sizes, or F 37 3; one size under F 37 1 and 2 solves one equation,
// whose inflow spreads over the whole inflow face.
bool sizeEquations() { return sedimentLoop() && !(lnumber == 1 && (FlagTSC == 1 || FlagTSC == 2)); }
// The hiding and exposure among several grain sizes.
bool severalSizes() { return lnumber > 1; }

// Gravity in the momentum equations (F 181 above 0, which the kinematic
// surface of F 36 1 and 11..19 sets): only then does the pressure correction
// hold the top cells to the surface (F 357) and the outlets take the
// conditions of F 234 1 and 2. The modular driver holds the top cells under
// F 36 13..19 whatever F 181 says.
bool gravity() { return FlagGravity > 0 || (FlagTFS >= 13 && FlagTFS <= 19); }
bool outletConditionTaken() {
  return (FlagSurfPresDownstream != 1 && FlagSurfPresDownstream != 2) || FlagGravity > 0;
}

// F 233 1..5 define the head differences of the nine-point equations of
// F 36 7 and 9. 6 and 7 put the columns' mean pressures in place of the top
// cells' where a move of the surface reads more than the top cells: the
// classic update (F 36 0 and 2, also that of the second driver), the
// nine-point equations (F 36 7 and 9), the rows of F 36 4, 7, 8 and 9 that
// couple no column (tied to the reference column by their pressure head),
// every move of the third driver (F 323 2), the critical heads of F 128 2
// after a move, and under F 36 3 the reference column, whose mean over no
// cell stops the run where that column runs dry. The moves of F 36 5, 6, 10,
// 21 and 30 read the top cells' pressures alone: the widening reach under
// F 36 21, 10 and 30 ended on the fields of the run without F 233 6, byte for
// byte. The driver moves nothing under a lid (K 2 second value 0), nor under
// F 36 0 without the reference cell of G 6 (the channel example has both);
// the groundwater moves of F 262 1 run the second driver's methods without
// asking either. The transient methods of F 36 1, 11..19 and 50 move the
// surface without the driver.
bool columnMeanPressuresRead() {
  const bool method = FlagTFS == 0 || FlagTFS == 2 || FlagTFS == 3 || FlagTFS == 4 || (FlagTFS >= 7 && FlagTFS <= 9);
  const bool afterMove = FlagPresSetZero == 2;
  if (FlagRoof == 1 && surfaceDriverMethod() && (method || afterMove || FlagSurface2 == 2)) return true;
  return FlagGroundwater == 1 && (method || afterMove);
}
// 1 to 5 act in the nine-point equations of F 36 7 and 9, which the surface
// driver solves where K 2 lets the surface move and neither the second nor
// the third driver (F 323) moves it by its own routine.
bool headDifferenceTaken() {
  if (FlagNonHydrostaticSurf == 6 || FlagNonHydrostaticSurf == 7) return columnMeanPressuresRead();
  return (FlagTFS == 7 || FlagTFS == 9) && FlagRoof == 1 && FlagSurface2 != 1 && FlagSurface2 != 2;
}
std::string meanPressureContext() {
  char b[160];
  std::snprintf(b, sizeof b, "F 36 %d, K 2 second value %d, G 6 first value %d, F 323 %d, F 128 %d, F 262 %d",
                FlagTFS, FlagRoof, iSurf, FlagSurface2, FlagPresSetZero, FlagGroundwater);
  return b;
}

// A grid read from a file (letter U, or the restart file of letter B).
bool gridFileRead() { return runHasLetter('U') || runHasLetter('B'); }
// The reader of the grid file unstruc (letter U) alone sets the levels of
// the grid lines before it generates the grid again.
bool unstrucRead() { return runHasLetter('U'); }
// The bed concentration of the sediment computation (the time loop of letter
// S, or letter I on its own) computes the bed forms, and with F 90 2..6 the
// roughness of the bed cells from them, which the next flow takes.
bool bedFormRoughnessTaken() { return FlagRoughness < 2 || FlagRoughness > 6 || sedimentComputed(); }
// Every flow of the run is the depth-averaged driver's (F 68 3), whose block
// has cells of its own, one per water column, that keep the roughness of
// F 16 in its wall laws: the roughness of F 90 1 to 3 reaches the bottom
// cells of the three-dimensional grid, and beside the wall laws of the other
// drivers only the dune drag of F 498 1, the log-law bed shear of F 499 2 and
// 4 to 6, the reference level of F 60 1 in the bed concentration and the
// shoreline step of the grid generator (F 102 above 0) read it there (4 to 6
// also act in the bed concentration). The dredged trench under F 68 3 with
// F 90 2: its bed change to the last digit, its flow within 1e-12.
bool bottomRoughnessUnread() {
  if (FlagRoughness < 1 || FlagRoughness > 3 || !controlchecks::noVerticalExchange()) return false;
  const int shear = FlagDuneShearPartCross;
  return FlagDragDune != 1 && shear != 2 && (shear < 4 || shear > 6) && TSCbedrouse != 1 && FlagMinLevUnstruc <= 0;
}
// F 90 above 6 selects no roughness source. Only the smoothing of F 460 1 and
// 2 still works on the roughness of the bed cells then (which letter K or a
// restart file may have filled): that run is left unnamed.
bool noRoughnessSource() { return FlagRoughness > 6 && FlagSmoothKs != 1 && FlagSmoothKs != 2; }
bool depthAveragedRoughnessIdle() {
  return bedFormRoughnessTaken() && !noRoughnessSource() && bottomRoughnessUnread();
}

// Nested blocks come only from a grid file or the refined block of F 130.
bool nestedBlocks() { return gridFileRead() || givenLineCount('F', 130) > 0; }
// F 351 acts in the surface-height equations, in the backwater curve (letter
// Q, F 36 30, the scaling of F 477, the coupling of F 36 4 with F 343 30) and
// in the grid-split rules of F 371. The grid-split levels that every bed
// change of letter S computes take its value 2 only along the deep path that
// F 371 48 and above trace.
bool backwaterCurve() {
  return runHasLetter('Q') || FlagTFS == 30 || FlagScaleFreeSource > 0 || (FlagTFS == 4 && BlockCasulli == 30);
}
bool froudeLimitTaken() { return heightEquations() || backwaterCurve() || FlagNoGridSplit > 0; }
// The pressure bounds of F 372 2 act while the mud layer of F 236 computes.
bool slideLayerFlow() { return FlagFilterPressure != 2 || FlagThixo > 0; }

// The second reference pair of the inflow group kSurf2 is read by the
// update with two reference columns (G 6 second value, or the column of the
// group itself where a grid file is read), by the fixed rows of the
// surface-height equations of F 36 4, 7 and 9 and of the surface drivers of
// F 323 1 and 2 (F 36 8, 10 and 21 fix the outflow group alone), and by the
// level shift of F 539 in a transient run.
bool secondReferenceTaken() {
  const bool equations = ownHeightMethod(4) || ownHeightMethod(7) || ownHeightMethod(9) || FlagSurface2 == 1 ||
                         FlagSurface2 == 2 || FlagGroundwater == 1;
  return equations || jSurf != 0 || gridFileRead() || (FlagWaterlevelModify > 0 && transientRun());
}

// The reference of the free surface of G 62 (the same values as G 6, with a
// second outflow group): the classic update of F 36 0 and the methods of the
// free-surface driver read it on their moves, which only a surface that K 2
// lets move has; the kinematic routine (F 36 1, 11..19) and the level set
// (F 36 50) move the surface without it. A reference cell under a lid with
// F 36 0 is named by the warning of G 6 and G 62 under a lid, so the table
// leaves it.
// Where a grid file is read, the column of the outflow group (and under F 36
// 2 and above that of the reference cell) becomes the reference column, and
// the reference cell must lie at a face of the group, else the run ends: the
// values act there whatever moves the surface.
// A reference cell or an outflow group also has the timei file of a
// transient run carry a water level on its D and N records (whose capital
// opens a record wherever it stands in that file), which the boundary levels
// of the kinematic surface and the mass defect of the discharge groups read;
// a timei of other records (the print points of O, the series of H, I and J,
// which carry their levels anyway) reads alike with or without it: the
// dredged trench's timei of one O record under a lid ended with the field of
// the run without G 62 0 0 1, byte for byte.
bool timeiHoldsLevelRecords() {
  Scanner timei;
  if (!timei.openIfThere("timei")) return false;
  for (int c; (c = timei.get()) >= 0;)
    if (c == 'D' || c == 'N') return true;
  return false;
}
bool surfaceReferenceTaken() {
  if (FlagRoof == 1 && !transientSurfaceMethod()) return true;
  if (FlagRoof != 1 && iSurf > 0 && FlagTFS == 0) return true;
  if (gridFileRead() && (kSurf > 0 || (iSurf > 0 && FlagTFS >= 2))) return true;
  if (!transientRun() || (iSurf <= 0 && kSurf <= 0)) return false;
  return timeiHoldsLevelRecords();
}

// The multigrid of the water columns (F 168) accelerates the equations whose
// K 5 value is 10, 11 or 12, the pressure correction also where group 1
// carries more than F 541, and the sweeps of the surface-height equations and
// of the roughness interpolation of letter K; values above 1 also choose how
// a flushed flow (F 219) starts again.
bool columnMultigridTaken() {
  for (int e = 1; e <= 6; ++e)
    if (blockcorr[e] >= 10 && blockcorr[e] <= 12) return true;
  return surfaceSolverSweeps() || givenLineCount('F', 541) > 0 || FlagFlush >= 1;
}

// The multigrid step of the equations themselves (F 168 above 0 with K 5
// 10, 11 or 12, or in the pressure correction where group 1 carries more
// than F 541), which ends with the column solver of F 344; the sweeps of the
// surface-height equations take a step of their own without it.
bool equationMultigridTaken() {
  if (Flag2DAccSolver <= 0) return false;
  for (int e = 1; e <= 6; ++e)
    if (blockcorr[e] >= 10 && blockcorr[e] <= 12) return true;
  return givenLineCount('F', 541) > 0;
}

// The corner levels after the surface-height equations: the driver's own
// F 36 7 and 9, and F 36 7 of the second driver (F 323 1, and the surface
// moves of the groundwater of F 262), take the downwind update of F 282 where
// it is given; the mean update, which the Froude damping of F 346 scales,
// follows F 36 8, and 7 and 9 without F 282, of the driver, and F 36 4, 8 and
// 9, and 7 without F 282, of the second driver.
bool secondDriverLevels() { return FlagSurface2 == 1 || FlagGroundwater > 0; }
bool downwindCornerUpdate() {
  return (FlagSurface2 == 0 && (FlagTFS == 7 || FlagTFS == 9)) || (secondDriverLevels() && FlagTFS == 7);
}
bool meanCornerUpdate() {
  const bool own = FlagSurface2 == 0 && (FlagTFS == 8 || ((FlagTFS == 7 || FlagTFS == 9) && FlagUpdateDownwind == 0));
  const bool second = secondDriverLevels() && (FlagTFS == 4 || FlagTFS == 8 || FlagTFS == 9 ||
                                               (FlagTFS == 7 && FlagUpdateDownwind == 0));
  return own || second;
}

// The point sweeps of the surface-height equations, which stop at the
// residual of F 345: the driver's F 36 4 and 21, the second driver's (and
// the groundwater's) F 36 4 and 9, and the roughness interpolation of
// letter K.
bool surfacePointSweeps() {
  if (runHasLetter('K')) return true;
  if (FlagSurface2 == 0 && (FlagTFS == 4 || FlagTFS == 21)) return true;
  return secondDriverLevels() && (FlagTFS == 4 || FlagTFS == 9);
}

// The soil moduli of F 247: the soil stress of letter N (F 248 1) and the
// slide location, which letter N calls under F 248 2, each iteration of the
// flow of W or S under F 289 5, the slide step under F 289 4 and the slide
// block of F 236 3 in the sediment loop.
bool soilModuliTaken() {
  if (runHasLetter('N') && (FlagSoilStress == 1 || FlagSoilStress == 2)) return true;
  if ((runHasLetter('W') || runHasLetter('S')) && FlagThixoDamp == 5) return true;
  if (slideStepRuns() && FlagThixoDamp == 4) return true;
  return runHasLetter('S') && FlagThixo == 3;
}

// F 410 gives the same moduli as F 247, and a third value of its own: 1
// takes the shear modulus for the i-faces of the strain equation of the
// slide location (other values take Young's modulus, as 0 does). Poisson's
// ratio reaches the soil stress of letter N (F 248 1), and the slide
// location only through that shear modulus. Where the run computes either,
// moduli equal to the defaults (no F 247 before) leave it as it was.
bool slideLocationRuns() {
  if (runHasLetter('N') && FlagSoilStress == 2) return true;
  if ((runHasLetter('W') || runHasLetter('S')) && FlagThixoDamp == 5) return true;
  if (slideStepRuns() && FlagThixoDamp == 4) return true;
  return runHasLetter('S') && FlagThixo == 3;
}
bool soilValuesSelectNoChange() {
  const bool shear = FlagModulus == 1 && slideLocationRuns();
  const bool ratioRead = (runHasLetter('N') && FlagSoilStress == 1) || shear;
  const bool other = givenLineCount('F', 247) > 0;
  const bool young = other || EModulus != defaultOf('F', 410, 0);
  const bool ratio = ratioRead && (other || PoissonRatio != defaultOf('F', 410, 1));
  return !young && !ratio && !shear;
}

// The second value of F 292 also sets the time term of the surface-height
// equations under F 322 2 and 3.
bool surfaceTimeTermReadsInnerStep() { return FlagTimeSurf == 2 || FlagTimeSurf == 3; }
// F 292 4 and 6 add the pseudo-time term only while the flow of a mud layer
// (F 236 above 0, in letter W) or of the slide step is computed.
bool innerTermTaken() {
  const bool slideOnly = FlagInnerTimestep == 4 || FlagInnerTimestep == 6;
  return !slideOnly || FlagThixo > 0 || slideStepRuns() || surfaceTimeTermReadsInnerStep();
}

// The column terms of F 284 go onto the diagonal of the pressure correction
// with the mass defect; each flow driver then forms that diagonal afresh from
// the neighbour coefficients, except the main driver's second pass of F 171 3,
// which solves with the diagonal of its first pass.
bool massDefectColumnTermKept() { return transientRun() && FlagSIMPLE == 3 && mainDriverComputes(); }

std::string letters() {
  std::string l;
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] >= 'A' && run[p] <= 'Z') l += run[p];
  return l;
}

std::string surfaceContext() {
  char b[128];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 323 %d, F 37 %d", FlagTFS, FlagThixo, FlagSurface2, FlagTSC);
  return b;
}

// The line solver of F 186 1 solves the epsilon equation in the turbulence
// stage of the main driver (also on the levels of F 152, and after the
// depth-averaged flow of F 68 4 in the sediment loop), which the models of
// F 24 4 to 7 and the slide steps skip. The modular driver (F 328 1), the
// fast one (F 170) and the hydrostatic and depth-averaged ones (F 68 1, 3)
// solve epsilon by their own solvers (the channel under each: its field to
// the last digit).
std::string driverContext();
bool epsilonLineSolverTaken() {
  if (TurbulenceModel >= 4 && TurbulenceModel <= 7) return false;
  return (runHasLetter('W') || runHasLetter('S')) && controlchecks::mainDriverComputes();
}
std::string epsilonSolverContext() {
  return driverContext() + ", F 24 " + std::to_string(TurbulenceModel) + ", run letters " + letters();
}

// The water-surface value of epsilon (F 185) is fixed among the wall values
// of the epsilon equation of the wall laws of F 15 (not those of F 305):
// 1 under the standard law (0, 11) and, under the k-omega model 16, also
// under the smooth and mixed laws (5, 19); 3 under the standard law with the
// k-epsilon models only. Models 3 to 7 and 18 to 20 solve no epsilon
// equation with wall values (3 sets the whole field from the wall law), and
// 14 and 15 give it none. The fast driver (F 170) applies wall values of its
// own kernels and takes none of these (the channel under F 170 1 with F 185 1
// and 3: its field to the last digit).
bool surfaceEpsilonTaken() {
  if (fastDriverTakesTheFlow()) return false;
  const int m = TurbulenceModel, f = FlagWallAll;
  if (wallLawsHandedOver() || (m >= 3 && m <= 7) || (m >= 18 && m <= 20) || m == 14 || m == 15) return false;
  const bool standard = f == 0 || f == 11;
  if (FlagSurfEps == 3) return standard && m != 16;
  if (FlagSurfEps == 1) return standard || (m == 16 && (f == 5 || f == 19));
  return true;
}
std::string surfaceEpsilonContext() {
  char b[160];
  if (fastDriverTakesTheFlow())
    std::snprintf(b, sizeof b, "the fast driver of F 170 %d applies the wall values of its own kernels",
                  FlagFastWatersolve);
  else
    std::snprintf(b, sizeof b, "F 24 %d, F 15 %d, F 305 %d", TurbulenceModel, FlagWallAll, FlagNewWall);
  return b;
}
std::string gravityContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 181 %d, F 36 %d", FlagGravity, FlagTFS);
  return b;
}
std::string lettersContext() { return "run letters " + letters(); }
std::string blockCorrectionContext() {
  char b[128];
  std::snprintf(b, sizeof b, "K 5 %d %d %d %d %d %d, F 137 %d, F 68 %d, ", blockcorr[1], blockcorr[2], blockcorr[3],
                blockcorr[4], blockcorr[5], blockcorr[6], QNFlag, Hydrostatic);
  return b + lettersContext();
}
std::string bedSlopeContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 182 %d, F 205 %d, F 10 %c, ", FlagBedslopeCorrection, FlagSkewedBedchange,
                SedimentFormula);
  return b + lettersContext();
}
std::string formulaContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 10 %c, F 84 %d, ", SedimentFormula, BedLoadFlag);
  return b + lettersContext();
}
std::string sedimentFormulaContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 10 %c, ", SedimentFormula);
  return b + lettersContext();
}
// F 162 bounds the mean corner depth of a column in the levels of F 64 13
// (a column that had no cells before) and in the shallow-column rule of
// F 64 112, and of a newly wet column under F 529 1.
bool levelDepthRuleTaken() { return UMethod == 13 || UMethod == 112 || FlagGridStab11 == 1; }
std::string levelDepthRuleContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 64 %d, F 529 %d", UMethod, FlagGridStab11);
  return b;
}
std::string turbidityContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 18 %g", SourDens);
  return lettersContext() + b;
}
std::string surfaceMoveContext() {
  char b[200];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 37 %d, K 2 second value %d, G 6 first value %d", FlagTFS, FlagThixo,
                FlagTSC, FlagRoof, iSurf);
  std::string text = b;
  if (surfaceKeptByDriver()) text += ", F 68 " + std::to_string(Hydrostatic) + ", which moves no surface";
  return text;
}
// The shallow-water solver of run letter L (F 311) moves the top corners of
// its block every time step and asks for the geometry after each; every other
// grid is measured once per build, and the grid lowering of F 395 measures
// its moved corners itself.
bool shallowWaterCornersMoved() { return runHasLetter('L') && FlagShallowWater != 0; }
std::string shallowWaterContext() {
  char b[24];
  std::snprintf(b, sizeof b, "F 311 %d, run letters ", FlagShallowWater);
  return b + letters();
}
std::string flushLevelsContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 36 %d, K 2 second value %d, G 6 first value %d, F 262 %d, F 266 %d, run letters ",
                FlagTFS, FlagRoof, iSurf, FlagGroundwater, FlagGLEA);
  return b + letters();
}
std::string surfaceReferenceContext() {
  char b[80];
  std::snprintf(b, sizeof b, "K 2 second value %d, F 36 %d", FlagRoof, FlagTFS);
  return b;
}
std::string gridSplitContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 371 third value %d, run letters ", FlagGridsplitBedmove);
  return surfaceMoveContext() + b + letters();
}
std::string gridSplitRuleContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 371 first value %d, ", FlagNoGridSplit);
  return b + gridSplitContext();
}
std::string plasticsContext() { return lettersContext() + ", no Z 106 in G 24"; }
std::string grainRoughnessContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 90 %d, F 499 %d, ", FlagRoughness, FlagDuneShearPartCross);
  return b + lettersContext();
}
std::string bedVolumeContext() {
  char b[112];
  std::snprintf(b, sizeof b, "F 37 %d, F 303 %d, %d grain size%s, run letters ", FlagTSC, FlagFracVer0, lnumber,
                lnumber == 1 ? "" : "s");
  return b + letters();
}
std::string sizesContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 37 %d, %d grain size%s, run letters ", FlagTSC, lnumber, lnumber == 1 ? "" : "s");
  return b + letters();
}
std::string debugContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 1 %c", debugging);
  return b;
}
std::string bedFormContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 552 %d", FlagWriteDune2D);
  return lettersContext() + b;
}
std::string sedimentModelContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 37 %d", FlagTSC);
  return lettersContext() + b;
}
std::string layerStackContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 255 %d, F 134 %d, F 68 %d", FlagBedchangeOption, NoBedLayers, Hydrostatic);
  return lettersContext() + b;
}
std::string slopeCheckContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 255 %d, F 68 %d, F 262 %d", FlagBedchangeOption, Hydrostatic, FlagGroundwater);
  return lettersContext() + b;
}
std::string bedWallContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 64 %d", UMethod);
  return b;
}
std::string soilStressContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 248 %d", FlagSoilStress);
  return lettersContext() + b;
}
std::string nestContext() { return "run letters " + letters() + ", F 130 not given"; }
std::string secondReferenceContext() {
  char b[128];
  std::snprintf(b, sizeof b, "F 36 %d, F 323 %d, G 6 second value %d, F 539 %d, F 33 %g s, run letters ", FlagTFS,
                FlagSurface2, jSurf, FlagWaterlevelModify, TimeStep);
  return b + letters();
}
std::string froudeLimitContext() {
  char b[128];
  std::snprintf(b, sizeof b, "F 36 %d, F 323 %d, F 343 %d, F 371 %d, F 477 %d, run letters ", FlagTFS, FlagSurface2,
                BlockCasulli, FlagNoGridSplit, FlagScaleFreeSource);
  return b + letters();
}
std::string pressureMultigridContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 168 %d, K 5 fourth value %d, F 541 %s", Flag2DAccSolver, blockcorr[4],
                givenLineCount('F', 541) > 0 ? "given" : "not given");
  return b;
}
std::string outletDampingContext() {
  char b[160];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 323 %d, K 2 second value %d, G 6 third value %d", FlagTFS, FlagThixo,
                FlagSurface2, FlagRoof, kSurf);
  return b;
}
std::string roughnessContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 90 %d", FlagRoughness);
  return b;
}
std::string pondsContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 394 %d", FlagRemovePonds);
  return b;
}
std::string cyclicContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 174 second value %d", FlagCyclicS);
  return sizesContext() + b;
}
std::string depositCountContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 439 %d", FlagDepthDeposit);
  return lettersContext() + b;
}
std::string semiImplicitContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 36 %d, F 323 %d, F 262 %d", FlagTFS, FlagSurface2, FlagGroundwater);
  return b;
}
std::string semiImplicitStepContext() {
  char b[96];
  std::snprintf(b, sizeof b, ", F 168 %d, F 343 %d, F 486 %d, F 351 %d", Flag2DAccSolver, BlockCasulli, FlagMGSurf,
                solverFroude);
  return semiImplicitContext() + b;
}
std::string backwaterMoveContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 477 %d", FlagScaleFreeSource);
  return surfaceMoveContext() + b;
}
std::string mudLayerContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 236 %d", FlagThixo);
  return b;
}
// The depth-averaged block that F 68 1 and above 2 append to every build.
bool depthAveragedBlockOfF68() {
  return (Hydrostatic == 1 || Hydrostatic > 2) && !(FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0);
}
std::string shallowWaterBlockContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 68 %d, F 328 %d, F 170 %d, F 152 %d, ", Hydrostatic, FlagWaterSolveNew,
                FlagFastWatersolve, MGSNo);
  return b + lettersContext();
}
// F 192 scales the depth of the level counts of the adaptive distributions
// (F 64 8, 11, 13, 38 and from 100 up), of the second generator (F 488) and
// of the sub-bed block (F 236 2 and above, F 262); the other distributions
// and the generator of the quasi-neighbour grid (F 137) count without it.
bool levelScaleRead() {
  const bool adaptive = UMethod == 8 || UMethod == 11 || UMethod == 13 || UMethod == 38 || UMethod >= 100;
  return (adaptive && QNFlag <= 0) || UMethod2 > 0 || FlagThixo >= 2 || FlagGroundwater > 0;
}
std::string levelScaleContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 64 %d, F 137 %d, F 488 %d, F 236 %d, F 262 %d", UMethod, QNFlag, UMethod2, FlagThixo,
                FlagGroundwater);
  return b;
}
std::string generatorContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 488 %d", UMethod2);
  return b;
}
std::string driverContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 328 %d, F 170 %d, F 152 %d, F 68 %d", FlagWaterSolveNew, FlagFastWatersolve, MGSNo,
                Hydrostatic);
  return b;
}
std::string scaledPressureContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 36 %d, F 432 %d, K 2 second value %d, ", FlagTFS, FlagCallSurface, FlagRoof);
  return b + driverContext();
}
std::string innerIterationsContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 33 %d inner iterations, F 489 %d, ", TransInnerIter, FirstIterNo);
  return b + driverContext();
}
std::string multigridContext() {
  char b[160];
  std::snprintf(b, sizeof b, "K 5 %d %d %d %d %d %d, F 36 %d, F 323 %d, F 541 %s, F 219 %d, run letters ", blockcorr[1],
                blockcorr[2], blockcorr[3], blockcorr[4], blockcorr[5], blockcorr[6], FlagTFS, FlagSurface2,
                givenLineCount('F', 541) > 0 ? "given" : "not given", FlagFlush);
  return b + letters();
}
std::string equationMultigridContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 168 %d, K 5 %d %d %d %d %d %d, F 541 %s", Flag2DAccSolver, blockcorr[1], blockcorr[2],
                blockcorr[3], blockcorr[4], blockcorr[5], blockcorr[6],
                givenLineCount('F', 541) > 0 ? "given" : "not given");
  return b;
}
std::string cornerUpdateContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 36 %d, F 323 %d, F 262 %d", FlagTFS, FlagSurface2, FlagGroundwater);
  return b;
}
std::string meanCornerUpdateContext() {
  return cornerUpdateContext() + ", F 282 " + std::to_string(FlagUpdateDownwind);
}
std::string sweepsContext() { return cornerUpdateContext() + ", " + lettersContext(); }
std::string slideStepContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 236 %d", FlagThixo);
  return "run letters " + letters() + b;
}
std::string componentTemperatureContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 67 %d, %d components", TemperatureFlag, NoComponents);
  return b;
}
std::string soilContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 248 %d, F 289 %d, F 236 %d", FlagSoilStress, FlagThixoDamp, FlagThixo);
  return "run letters " + letters() + b;
}
std::string vegetationContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 115 %d", FlagDragDLL);
  return b;
}
std::string massDefectContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 33 %g s, F 171 %d, ", TimeStep, FlagSIMPLE);
  return b + driverContext();
}
std::string turbulenceModelContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 24 %d", TurbulenceModel);
  return b;
}
std::string residualContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 153 %d", FlagResidual);
  return b;
}
std::string presZeroContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 323 %d, run letters ", FlagSurface2);
  return surfaceMoveContext() + b + letters();
}
std::string timeStepContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 33 %g s", TimeStep);
  return b;
}

// ---- F 69, value by value ----

// A flow of letter W or of the sediment loop of S reaches one of the
// three-dimensional drivers: the main one (also on the levels of F 152 and
// after the depth-averaged one under F 68 4), the modular one (F 328 1) or
// the fast one (F 170).
bool threeDimensionalDriver() {
  for (const char l : {'W', 'S'})
    if (runHasLetter(l) && (fastDriverTakesTheFlow() || controlchecks::mainOrModularDriver(l))) return true;
  return false;
}
bool fastDriver() { return (runHasLetter('W') || runHasLetter('S')) && fastDriverTakesTheFlow(); }
// Every flow of the run is the fast driver's, whose kernels hold a turbulence
// and a wall law of their own: the plain production of k from the strain
// rate, and the rough logarithmic law at every wall. The slide step (letter
// D, and the slides of F 236 2 and above in the sediment loop, but 3 and
// 100) runs the main driver, which takes the others' options.
bool fastKernelsOnly() { return fastDriver() && !slideStepRuns(); }
// The raise of the diagonal of F 382 is a step of the momentum equations of
// the main driver (not of its explicit predictor) and of the modular one;
// the hydrostatic and the depth-averaged drivers (F 68 1 and 3) and the fast
// driver form their momentum rows without it (the channel under F 68 1, F 68
// 3 and F 170 1 with F 382 1: its field to the last digit, where the main
// driver moves it by half the largest speed). The slide steps (letter D,
// and those of F 236 2 and above in the sediment loop) run the main driver.
bool velocityDiagonalRaised() {
  if (slideStepRuns()) return true;
  for (const char l : {'W', 'S'})
    if (runHasLetter(l) && controlchecks::mainOrModularDriver(l)) return true;
  return false;
}
// The doubling of F 555 is a step of the central coefficients of the main
// driver's pressure stage, which F 171 4 and 5 leave out; the modular, the
// hydrostatic and the depth-averaged drivers correct the pressure without it,
// and so does the fast driver (the channel under F 170 1 and under F 328 1
// with F 555 1: its field to the last digit). The slide steps run the main
// driver.
bool wallDoublingTaken() {
  if (FlagSIMPLE == 4 || FlagSIMPLE == 5) return false;
  if (slideStepRuns()) return true;
  return (runHasLetter('W') || runHasLetter('S')) && controlchecks::mainDriverComputes();
}
std::string flowDriverContext();
std::string wallDoublingContext() { return flowDriverContext() + ", F 171 " + std::to_string(FlagSIMPLE); }
// The substitute side neighbours that F 114 20 builds with each grid are
// taken by the velocity corrections of F 157 20 (not by the damped ones of
// F 291's third value above 0), under every driver.
bool substituteNeighboursTaken() { return FlagPresGrad == 20 && FlagSimpleCorrections == 20 && FlagDamp3 <= 0; }
// The pressure-force forms of F 114 8, 9 and 10 (and what shapes them: F 355,
// F 487, F 496) are the main, modular, sequencing and depth-averaged
// drivers'; the fast driver takes its own, and the slide steps run the main
// driver.
bool pressureForceForms() { return !fastKernelsOnly(); }
std::string pressureFormContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 114 %d, F 170 %d", FlagPresGrad, FlagFastWatersolve);
  return b;
}
bool hydrostaticDriver() {
  for (const char l : {'W', 'S'})
    if (runHasLetter(l) && controlchecks::depthAveragedDriver(l) && Hydrostatic == 1) return true;
  return false;
}

// The density force of a temperature field (component 0): the momentum
// sources of the three-dimensional drivers add it with F 67 1 and no
// thermocline of F 75, and it adds nothing with F 40 at 0 or below. The
// hydrostatic and depth-averaged drivers weigh their columns by a force of
// their own, which no value of F 69 selects.
bool densityForce() {
  return TemperatureFlag == 1 && FlagThermocline == 0 && relaxDensityTurb > 0.0 && NoComponents >= 1 &&
         threeDimensionalDriver();
}

// Where the density force is computed, the first value differs from 0 by
// the horizontal form (2 and 3 the column-mean one unless the second value
// 3 takes the surface-following one; 4 and above none, where 0 takes the
// level-wise one of F 64 0) or by the damping of vertical motion (above 0,
// with the start profile of G 40).
bool firstValueSelectsNoChange() {
  const int s = Seiche1;
  const bool horizontal = Seiche2 != 3 && (s == 2 || s == 3 || (s >= 4 && UMethod == 0));
  const bool vertical = s > 0 && NoVerttemp > 0;
  return !horizontal && !vertical;
}

// F 113 as the face-flux rule takes it: the value read, and where F 219
// allows a fourth flush the value that flush sets (7 for 0, else 0).
template <class Pred>
bool someFluxVariant(Pred p) {
  if (p(FlagRhieChow)) return true;
  return FlagFlush >= 4 && p(FlagRhieChow == 0 ? 7 : 0);
}

// The face-flux rule drops the pressure term of bottom and top faces for a
// second value of 10 and above, except under F 113 8 and F 235/F 245 13,
// and where the rule gives no new fluxes at all (F 113 above 8 with a sixth
// value of 0 or below, F 113 0 with one below 0), or where F 21 0 leaves
// every face without one. The hydrostatic form of F 36 11 keeps the rule.
bool fluxRuleDropsVerticalPressureTerm() {
  if (RelaxRhieChow == 0.0) return false;  // F 21 0: no face has a pressure term
  if (FlagTFS == 11) return true;
  if (FlagCorrTrekant == 13) return false;
  return someFluxVariant([](int r) {
    if (r >= 1 && r <= 7) return true;
    if (r == 8) return false;
    return Seiche6 > 0 || (r == 0 && Seiche6 == 0);
  });
}

// The second value acts as 3 (the surface-following form of the density
// force) and as 10 and above (in the face fluxes); other values nowhere.
// (The depth-averaged drivers, F 68 1 and 3, set the fluxes of bottom and top
// faces from their columns after the face-flux rule.)
bool secondValueTaken() {
  if (Seiche2 == 3) return densityForce();
  if (Seiche2 >= 10) return fluxRuleDropsVerticalPressureTerm() && !depthAveragedDriverTakesTheFlow();
  return true;
}
bool secondValueSelectsNoChange() { return Seiche2 != 3 && Seiche2 < 10; }

// The third value in the corrections after each pressure correction, which
// every driver makes: by F 157 (F 36 11 sets 30) and F 291's third value.
// In the velocity corrections a value other than 0 changes the variant of
// F 157 0, and leaves w uncorrected in those of F 157 1, 2, 4, 5, 10 and 20
// (30 under F 36 11); F 157 50 and 51 and the damped variant of F 291 take
// none. In the flux corrections 1 leaves out the faces between stacked cells
// under every rule but the plain ones (F 157 0, 4, 5, 7, 8, 9, 11, 50, 51):
// F 157 1, 2, 3 and 6, and any other value under F 36 11.
bool thirdValueSelectsNoChange() {
  const int v = FlagSimpleCorrections;
  const bool damped = FlagDamp3 > 0;
  const bool wVariant = v == 1 || v == 2 || v == 4 || v == 5 || v == 10 || v == 20 || (v == 30 && FlagTFS == 11);
  const bool velocity = v == 0 || (!damped && wVariant);
  const bool plain = v == 0 || v == 4 || v == 5 || v == 7 || v == 8 || v == 9 || v == 11 || v == 50 || v == 51;
  const bool stacked = Seiche3 == 1 && !plain && (FlagTFS == 11 || v == 1 || v == 2 || v == 3 || v == 6);
  return !velocity && !stacked;
}

// A fourth value below 0 leaves the vertical fluxes of the hydrostatic
// driver's columns as the face fluxes give them; the three-dimensional
// drivers take values above 0 only.
// The depth-averaged driver of F 68 3 gives every cell of a column the
// column's flow and closes the cells by their sides: it takes none.
bool fourthValueSelectsNoChange() {
  if (Hydrostatic == 3 && depthAveragedDriverTakesTheFlow()) return Seiche4 != 0;
  return Seiche4 < 0 && !hydrostaticDriver();
}

// The sixth value selects the density-gradient form of the face fluxes
// (above 0) or no new fluxes (below 0) where the face-flux rule falls
// through F 113 1..8 (and not under F 36 11 or F 235/F 245 13). Beside
// F 113 above 8 the rule gives no new fluxes with 0 too; beside F 113 0 the
// density-gradient form differs from the standard one by its pressure term
// alone, which F 21 0 takes away.
bool sixthValueTaken() {
  if (FlagTFS == 11 || FlagCorrTrekant == 13) return false;
  return someFluxVariant([](int r) { return r < 1 || r > 8; });
}
bool sixthValueSelectsNoChange() {
  return !someFluxVariant([](int r) {
    if (r >= 1 && r <= 8) return false;
    if (r == 0) return Seiche6 < 0 || RelaxRhieChow != 0.0;
    return Seiche6 > 0;
  });
}

// The seventh value sets the start temperature of component 0 (F 67 1): 1
// and 2 test patterns; any other value only leaves out the start profile of
// G 40, which a G 41 profile of component 0 replaces anyway.
bool temperatureGiven() { return TemperatureFlag == 1 && NoComponents >= 1; }
bool seventhValueSelectsNoChange() {
  if (Seiche7 == 1 || Seiche7 == 2) return false;
  if (NoVerttemp < 1) return true;
  for (int q = 0; q < NoQI && q < 10; ++q)
    if (NoVariable[q] == 0) return true;
  return false;
}

std::string densityContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 67 %d, water-quality components %d, F 40 %g, F 75 %s, ", TemperatureFlag, NoComponents,
                relaxDensityTurb, FlagThermocline == 1 ? "given" : "not given");
  return b + driverContext();
}
std::string fluxContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 113 %d, F 219 %d, F 21 %g, F 36 %d, F 235/F 245 %d", FlagRhieChow, FlagFlush,
                RelaxRhieChow, FlagTFS, FlagCorrTrekant);
  return b;
}
std::string firstValueContext() {
  char b[96];
  std::snprintf(b, sizeof b, ", F 69 second value %d, F 64 %d, G 40 %d points", Seiche2, UMethod, NoVerttemp);
  return densityContext() + b;
}
std::string secondValueContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 69 sixth value %d", Seiche6);
  return densityContext() + ", " + fluxContext() + b;
}
std::string correctionsContext() {
  char b[80];
  std::snprintf(b, sizeof b, "F 157 %d, F 291 third value %d, F 36 %d", FlagSimpleCorrections, FlagDamp3, FlagTFS);
  return b;
}
std::string flowDriverContext() { return driverContext() + ", run letters " + letters(); }
std::string temperatureContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 67 %d, water-quality components %d, G 40 %d points, G 41 %d profiles", TemperatureFlag,
                NoComponents, NoVerttemp, NoQI);
  return b;
}
// The stratification damping of F 71 1 (the vertical exchange of the
// coefficient makers) and 2 (the eddy viscosity) weighs the density
// difference between a cell and the one above it, which only the suspended
// sediment of F 37 above 0 or a component of F 50 gives: the factors of F 82
// scale it there alone.
bool stratificationWeighed() {
  return (TurbDensFlag == 1 || TurbDensFlag == 2) && (FlagTSC >= 1 || NoComponents > 0);
}
std::string stratificationContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 71 %d, F 37 %d, F 50 %d", TurbDensFlag, FlagTSC, NoComponents);
  return b;
}
// The number of grain sizes (F 79's second value, as G 1's fourth): a
// sediment computation (letters S and I, whose bed concentrations include
// those of Engelund and Hansen) takes it, and so does the restart file of
// letter B, which holds a row per size. Without them the rows of the sizes
// hold no concentration, so the water-density sum of F 71 adds zeros
// whatever their number; it still decides how many values the lines of a
// value per size take and which sizes they may name (S, I, N, the size
// entries of M, G 4, G 5, G 12, P 3), the components of F 400, the coarsest
// diameter of the backwater friction of F 475 (in the backwater curve of
// letter Q, F 36 30, F 477, F 36 4 with F 343 30) and of the grid rules of
// F 380 2 and 3 (which an S data set gives), and the sediment block of the
// C records of the timei file of a transient run.
bool timeiBeside() {
  std::FILE* f = std::fopen("timei", "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}
// The inflow polynomials of the inspace file, which the reading takes where
// the file stands beside the control file: the multipliers of G 31 scale
// their concentrations alone.
bool inspaceBeside() {
  std::FILE* f = std::fopen("inspace", "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}
bool sizeLinesGiven() {
  for (int n = 0; n <= 50; ++n)
    if (givenLineCount('S', n) > 0 || givenLineCount('I', n) > 0 || givenLineCount('N', n) > 0) return true;
  for (const int g : {4, 5, 12})
    if (givenLineCount('G', g) > 0) return true;
  if (givenLineCount('P', 3) > 0) return true;
  for (int g = 0; g < 10; ++g)
    for (int k = std::max(NoComponents, 1); k < 20; ++k)
      if (CompInflow[g].order[k] >= 0) return true;
  return false;
}
bool grainSizeCountTaken() {
  if (sedimentComputed() || runHasLetter('B') || FlagHCB > 0 || sizeLinesGiven()) return true;
  if (FlagFriction >= 1 && backwaterCurve()) return true;
  return transientRun() && timeiBeside();
}
std::string grainSizeCountContext() {
  char b[160];
  std::snprintf(b, sizeof b, ", no line of a value per size, F 400 %d, F 475 %d, F 36 %d, F 477 %d, F 33 %g s, %s",
                FlagHCB, FlagFriction, FlagTFS, FlagScaleFreeSource, TimeStep,
                timeiBeside() ? "a timei file" : "no timei file");
  return lettersContext() + b;
}

// F 63 sets the convection scheme of the water-quality components with 1
// (where F 50 or F 67 give some) and, where an F 37 line stands before it,
// that of the suspended sediment of the sediment loop (letter S: 1 the
// second-order scheme, above 1 a deferred correction); as read it left the
// sediment's scheme where F 37 comes after it.
bool componentSchemeTaken() {
  const bool components = SouComp == 1 && NoComponents > 0;
  const bool sediment = runHasLetter('S') && sou[7] == SouComp;
  return components || sediment;
}
std::string componentSchemeContext() {
  char b[96];
  std::snprintf(b, sizeof b, "water-quality components %d, F 37 %d%s, ", NoComponents, FlagTSC,
                FlagTSC > 0 && sou[7] != SouComp ? " after F 63" : "");
  return b + lettersContext();
}
// The shoreline step of either grid generator: F 102 above 0 beside an F 64
// of that step. Its edge moves (F 533) and its triangle algorithm (F 493)
// act there alone. F 89 bounds how far a dry corner of a shoreline column
// slides along an edge: in the cells of F 64 10, and in that step by its
// edge moves (F 533 above 0) and by the triangle algorithm of F 493 1.
bool shorelineStep() {
  const int m = UMethod;
  const bool step = m == 2 || m == 3 || m == 4 || m == 11 || m == 12 || m == 13 || (m >= 30 && m <= 40) || m >= 100;
  return FlagMinLevUnstruc > 0 && step;
}
bool shoreCornersMoved() { return UMethod == 10 || (shorelineStep() && (FlagHorMove > 0 || FlagTriangleAlgo == 1)); }
std::string shoreCornersContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 64 %d, F 102 %d, F 533 %d, F 493 %d", UMethod, FlagMinLevUnstruc, FlagHorMove,
                FlagTriangleAlgo);
  return b;
}
// The level table of the second grid generator: F 488 1 computes it from the
// bed and water levels unless G 3 gives one.
bool generatedLevelTable() { return UMethod2 == 1 && FlagReadG3 == 0; }
std::string levelTableContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 488 %d, G 3 %s", UMethod2, FlagReadG3 != 0 ? "given" : "not given");
  return b;
}
// The buoyancy of the density difference between a cell and the one above
// it in the production of k (F 71 4 to 6) and of epsilon (6): only the
// suspended sediment of F 37 above 0 or a component of F 50 gives one.
bool densityVaries() { return FlagTSC >= 1 || NoComponents > 0; }
bool buoyancyInK() { return TurbDensFlag >= 4 && TurbDensFlag <= 6 && densityVaries(); }
bool buoyancyWeighedByC3e() { return (TurbDensFlag == 5 || TurbDensFlag == 6) && densityVaries(); }
// The column multigrid of F 168 (above 0) in the solution of an equation:
// F 520 sets the sweeps of its coarse levels, F 541 the discharge of group 1
// above which it accelerates the pressure correction.
bool equationMultigrid() { return Flag2DAccSolver > 0; }
std::string multigridSolverContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 168 %d", Flag2DAccSolver);
  return b;
}
// The pond removal of F 394 (above 0) empties the columns of closed ponds;
// F 542 1 clears their pressures.
std::string pondContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 394 %d", FlagRemovePonds);
  return b;
}
// The value of F 535 is read by the bed interpolation of letter V, the
// writer of koomin.bed beside the grid file (letter H) and the dune heights
// of the dune files of F 552.
bool keptBedLevelRead() { return runHasLetter('V') || runHasLetter('H') || FlagWriteDune2D > 0; }
std::string keptBedLevelContext() {
  char b[24];
  std::snprintf(b, sizeof b, ", F 552 %d", FlagWriteDune2D);
  return lettersContext() + b;
}
// A flush (F 219 above 0) restarts a diverging flow from a reset field;
// F 549 1 makes the pressures hydrostatic after it.
std::string flushContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 219 %d", FlagFlush);
  return b;
}
// The equations of each grain size of the sediment loop: several sizes, or
// F 37 3; one size under F 37 1 and 2 is solved by a single equation whose
// inflow is uniform over the faces of its group.
bool perSizeEquations() { return sedimentLoop() && (lnumber > 1 || FlagTSC == 3); }
std::string perSizeContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 37 %d, %d grain size%s, ", FlagTSC, lnumber, lnumber == 1 ? "" : "s");
  return b + lettersContext();
}
// The pressure force of F 114 8, whose lateral form F 496 picks.
bool correctedPressureForce() { return FlagPresGrad == 8; }
// The drag law of F 73 is read by the wind forces alone, which a wind speed
// of F 52 switches on.
bool windGiven() { return Wind[0] > 1e-10; }
std::string windContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 52 speed %g m/s", Wind[0]);
  return b;
}
// F 81 bounds the records of the timei file that the series arrays hold.
std::string timeiContext() { return timeiBeside() ? "a timei file" : "no timei file"; }

// F 67 1 makes component 0 the water temperature. The temperature weighs
// only in the density forces of F 40 above 0 (every driver), in the
// temperature factors and viscosity of the reaction terms (Q), in its start
// profile (G 40) and test patterns (F 69 seventh value 1 and 2), and in the
// limits of its inflow values (a negative one on M, or in the timei file of
// a transient run). The fast driver (F 170) weighs it in no term of its own:
// F 67 1 makes it assemble the momentum sources, whose density force adds
// nothing without F 40 above 0 (the channel under F 170 1 with F 67 1: its
// field to the last digit). Where F 50 gives no component, F 67 makes one,
// which F 71 and F 75 weigh and whose inflow M entry 0 then gives.
// (Taken as made wherever F 50 gives none, before or after it.)
bool temperatureMadeComponent() {
  int given = 0;
  return !givenFirstInt('F', 50, given) || given < 1;
}
bool temperatureTaken() {
  if (relaxDensityTurb > 0.0 || NoTerms > 0 || NoVerttemp >= 1 || Seiche7 == 1 || Seiche7 == 2) return true;
  if (transientRun() && timeiBeside()) return true;
  const bool made = temperatureMadeComponent();
  if (made && (TurbDensFlag > 0 || FlagThermocline == 1)) return true;
  for (int g = 0; g < 10; ++g)
    if (CompInflow[g].order[0] >= 0 && (made || CompInflow[g].value[0] < 0.0)) return true;
  return false;
}
std::string temperatureReadersContext() {
  char b[160];
  std::snprintf(b, sizeof b, "F 40 %g, %d reaction terms, G 40 %d points, F 69 seventh value %d, F 71 %d, %s",
                relaxDensityTurb, NoTerms, NoVerttemp, Seiche7, TurbDensFlag,
                temperatureMadeComponent() ? "F 50 gives no component" : "F 50 gives the components");
  return b;
}

// The groundwater table follows a moved mud surface (F 333) only where both
// the groundwater of F 262 and the mud layer of F 236 are in the run.
bool groundwaterUnderMud() { return FlagGroundwater > 0 && FlagThixo > 0; }
std::string groundwaterContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 262 %d, F 236 %d", FlagGroundwater, FlagThixo);
  return b;
}
// The constant-slope gravity of F 181 4 in the u equation: not beside the
// mud layer of F 236, whose flow weighs its cells by rules of its own.
bool constantSlopeGravity() { return FlagGravity == 4 && FlagThixo == 0; }
std::string gravityMudContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 181 %d, F 236 %d", FlagGravity, FlagThixo);
  return b;
}
// The sub-bed block that the slides of F 236 2 and above (or the groundwater
// of F 262) ask for is built with upper stacks over the sliding layer whose
// level counts the exponent of F 504 sets, except under F 236 3 (two levels
// at most) and where F 289's second value builds it by the other rule.
// The sub-bed block: built for the slides of F 236 2 and above and for the
// groundwater of F 262; a grid file (letter U or B) may bring one. The slide
// location, the slide layer's viscosity and wall term and the slide step
// work on it alone.
bool subBedBlockBuilt() { return FlagThixo >= 2 || FlagGroundwater > 0 || gridFileRead(); }
std::string subBedBlockContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 236 %d, F 262 %d, ", FlagThixo, FlagGroundwater);
  return b + lettersContext();
}
bool subBedStacksSpread() { return (FlagThixo >= 2 || FlagGroundwater > 0) && FlagThixo != 3 && FlagThixoGrid == 0; }
std::string subBedContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 236 %d, F 262 %d, F 289 second value %d", FlagThixo, FlagGroundwater, FlagThixoGrid);
  return b;
}
std::string mudLettersContext() { return mudLayerContext() + ", " + lettersContext(); }
std::string backwaterContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 36 %d, F 343 %d, F 477 %d, run letters ", FlagTFS, BlockCasulli, FlagScaleFreeSource);
  return b + letters();
}
std::string stressTermContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 258 %d", FlagStressTerm);
  return b;
}
// The deposition depths of F 439 raise the boundary levels of the timei
// series where a surface method moves the surface (K 2 second value 1; under
// a lid none does), and stand in the dune file of F 370 of letter S.
bool depositDepthsTaken() { return FlagRoof == 1 || (WriteDuneIter > 0 && sedimentLoop()); }
std::string depositContext() {
  char b[64];
  std::snprintf(b, sizeof b, "K 2 second value %d, F 370 %d, ", FlagRoof, WriteDuneIter);
  return b + lettersContext();
}
// The bed-layer sections of F 449 follow the 3-D ParaView file (the sixth
// value of F 329 1, or F 48 10 and 90), and only with more than two bed
// layers (F 134).
bool bedLayerSectionsWritten() {
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  return file3d && NoBedLayers > 2;
}
std::string bedLayerSectionsContext() {
  char b[80];
  std::snprintf(b, sizeof b, "F 329 sixth value %d, F 48 %d, F 134 %d", PrintArrayFlags[5], FlagInterpolVal,
                NoBedLayers);
  return b;
}
// F 513 adds its momentum at the inflow faces of discharge group 1 without
// vegetation (F 115 0), or shares it out over the cells under F 115 101.
bool inflowMomentumTaken() { return FlagDragDLL == 0 || FlagDragDLL == 101; }
// The first integer of a G 7 record counts its group as an outflow (not 0)
// in the volume balance that F 287 2 to 7 set the outflow discharges by.
bool outflowBalance() { return FlagGlobFlux >= 2 && FlagGlobFlux <= 7; }
bool everyGroupAnInflow() {
  for (int r = 1; r <= IONo && r < 20; ++r)
    if (IO[r].n[0] != 0) return false;
  return true;
}
std::string outflowBalanceContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 287 %d", FlagGlobFlux);
  return b;
}

// The main driver changes the time step of a flow of its own (F 37 0) by
// the slides of F 289 5 (F 336 1).
bool slideTimeStep() { return FlagThixoDamp == 5 && FlagTSC == 0; }
std::string slideTimeStepContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 289 %d, F 37 %d", FlagThixoDamp, FlagTSC);
  return b;
}

// F 128 resets the pressures after a move of the surface with -1, 2 and 3,
// in the tail of the free-surface driver and of the second driver of F 323,
// and with 1 after the flow of each step of the sediment loop (letter S).
bool presResetTaken() {
  if (FlagPresSetZero == 1) return sedimentLoop();
  return driverTail() || FlagSurface2 != 0;
}
// The bed interpolation of letter V takes the first value of F 47 with the
// debug letter D of F 1 only, and a radius (second value) up to 10000 m.
bool bedInterpolationSame() {
  const bool first = debugging != 'D' || InterLimit == defaultOf('F', 47, 0);
  return first && InterALimit > 10000.0;
}

// The drivers call the methods of F 36 2..5, 7..10, 21 and 30 after an
// outer iteration, by the residual limit of F 224 and where F 432 says; the
// classic update of F 36 0 is called by the interval of K 1 and the limit of
// G 6 instead.
constexpr const char* kOuterCall =
    "acts only in the call of the surface methods F 36 2..5, 7..10, 21 and 30 after an outer iteration (the classic "
    "update of F 36 0 is called by the interval of K 1 and the convergence limit of G 6 instead)";

constexpr const char* kKinematic =
    "acts only in the kinematic surface routine, which moves the surface under F 36 1 and 11..19 and the mud "
    "surface of a slide (F 236 2 and above)";
constexpr const char* kDriverTail =
    "acts only in the tail of a move of the free-surface driver, which moves the surface under F 36 0 with a "
    "reference cell on G 6, 2..10, 21 and 30 where K 2 lets the surface move (second value 1)";
constexpr const char* kEquations =
    "acts only in the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and the surface drivers of F 323 1 "
    "and 2";

// The first three values of F 246 shape the limiters of F 36 4, 7 and 9;
// F 36 21 weighs its neighbours and bounds its head slopes by the fourth
// value alone.
constexpr const char* kLimiter1 =
    "limits the level difference towards a neighbour or the change of a column in the surface-height equations of F "
    "36 4, 7 and 9 (of 4 and 7 under F 323 1 and in the groundwater moves of F 262 1) only; F 36 21 takes the fourth "
    "value of F 246 alone";
constexpr const char* kLimiter2 =
    "treats a small diagonal in the surface-height equations of F 36 4, 7 and 9 (of 4 and 7 under F 323 1 and in the "
    "groundwater moves of F 262 1) only; F 36 21 takes the fourth value of F 246 alone";
constexpr const char* kLimiter3 =
    "selects the limiting depth of a column in the surface-height equations of F 36 4, 7 and 9 (of 4 and 7 under F "
    "323 1 and in the groundwater moves of F 262 1) only; F 36 21 takes the fourth value of F 246 alone";

constexpr const char* kSemiImplicit =
    "acts only in the semi-implicit surface of F 36 9 under F 323 1 (or in the surface moves of the groundwater of F "
    "262 1); the driver's own nine-point method of F 36 9 solves no semi-implicit equation";

constexpr const char* kF58Unread =
    "is read by no computation; of F 58 only the fourth value (the corner rule of the level-set surface of F 36 50) "
    "and the sixth (the weight of the wall corners in the kinematic surface routine) act";

// F 214 to 216 shape the side erosion of the bank cells (a bed cell beside a
// dry column) in van Rijn's bed concentrations: F 214 and F 215 scale the
// shear (and F 214 the concentration), F 216 adds a concentration from the
// bed slope. A first value of F 214 or F 215 above 0 also takes the excess
// shear without the grain share of F 90 6 in every bed cell.
constexpr const char* kBankErosion =
    "acts only in the side erosion of the bank cells (bed cells beside a dry column) of van Rijn's bed "
    "concentrations, which letter I and the sediment loop (letter S) under F 10 R compute";
bool grainShareDropped() { return FlagRoughness == 6; }

constexpr const char* kSlideLocation =
    "acts only in the slide location, which letter N computes under F 248 2, the flow of W or S under F 289 5, the "
    "slide step under F 289 4 and the slide block of F 236 3";

constexpr const char* kDeepPath =
    "acts only in the deep path of the grid-split prevention of F 371 48 and above, which keeps the levels in the "
    "moves of the free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30, where K 2 lets the "
    "surface move) and, with a third value above 0, in the bed changes of the sediment loop (letter S)";

constexpr const char* kSediment =
    "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I)";

// The value a data set takes when it is not given.
double defaultOf(char letter, int number, std::size_t value) {
  const DataSet* d = findDataSet(letter, number);
  return d != nullptr && value < d->values.size() ? d->values[value].def : 0.0;
}

struct UnusedOption {
  char letter;
  int number;
  bool (*taken)();           // a computation of the run reads the values
  const char* needs;         // what reads them
  bool (*noChange)();        // the values given select no change (nullptr: none do)
  const char* noChangeWhy;   // why
  std::string (*context)() = surfaceContext;  // the options that decide `taken`, as this run has them
  int value = 0;  // 1 and above: the row judges that value of the data set alone, against the flows of the run
};


// The grid generator reads F 159 in every run that builds a grid.
std::string gridRuleContext() { return "the stability rules of the grid generator"; }

const UnusedOption kTable[] = {
    // F 69 value by value (the third and fourth values are refused where
    // they cannot work: see the checks of the drivers).
    {'F', 69, densityForce, "selects the forms of the density force of a temperature field, which the main, the "
     "modular and the fast driver compute only with F 67 1 and components, F 40 above 0 and without F 75",
     firstValueSelectsNoChange,
     "in the density force only 2 and 3 select a horizontal form of their own (the column-mean one, unless the "
     "second value 3 takes the surface-following one), 4 and above leave out the level-wise form of F 64 0, and "
     "values above 0 add the damping of vertical motion in stratified water where G 40 gives a start profile",
     firstValueContext, 1},
    {'F', 69, secondValueTaken,
     "acts as 3 in the density force of a temperature field (its surface-following form; the main, the modular and "
     "the fast driver compute that force only with F 67 1 and components, F 40 above 0 and without F 75), and as 10 "
     "and above in the face fluxes, whose pressure term it drops on bottom and top faces (not under F 113 8 or "
     "F 235/F 245 13, nor where the rule gives no new fluxes: F 113 above 8 with a sixth value of 0 or below, F 113 "
     "0 with one below 0; F 21 0 leaves every face without a pressure term; the depth-averaged drivers of F 68 1 "
     "and 3 set the fluxes of bottom and top faces from their columns)",
     secondValueSelectsNoChange,
     "only 3 (the surface-following form of the density force of a temperature field) and 10 and above (no pressure "
     "term in the fluxes of bottom and top faces) act",
     secondValueContext, 2},
    {'F', 69, always, "", thirdValueSelectsNoChange,
     "the corrections after the pressure correction take it in the velocities under F 157 0, and under F 157 1, 2, "
     "4, 5, 10 and 20 (30 under F 36 11) without F 291's third value above 0, where it leaves w uncorrected; and 1 "
     "leaves out the flux corrections of the faces between stacked cells under F 157 1, 2, 3 and 6 (under F 36 11 "
     "every value but 0, 4, 5, 7, 8, 9, 11, 50 and 51)",
     correctionsContext, 3},
    {'F', 69, always, "", fourthValueSelectsNoChange,
     "a value below 0 acts only in the hydrostatic driver (F 68 1), where it leaves the vertical fluxes of the "
     "columns as the face fluxes give them; the three-dimensional drivers take values above 0 only, and the "
     "depth-averaged driver of F 68 3, which gives every cell of a column the column's flow, none",
     flowDriverContext, 4},
    // F 70 3 makes the faces walls that 0 does (the flags of the faces take
    // 0, 3 and 4 alike at the sides, and 3 leaves the top open as 0 does);
    // any value but 0 writes the side entries of the k and epsilon files of
    // the export of letter O as zero gradients.
    {'F', 70, always, "", [] { return WallFlag == 3 && !runHasLetter('O'); },
     "it makes the faces walls that F 70 0 does (the bed and the side walls, the top open), and beside that it "
     "only writes the side entries of the k and epsilon files of the export of letter O, which this run does not "
     "make"},
    {'F', 113, [] { return FlagTFS != 11 && FlagCorrTrekant != 13; },
     "selects the interpolation of the face fluxes, which F 36 11 and F 235/F 245 13 replace by rules of their own",
     [] { return FlagRhieChow == 1 && Seiche6 == 0 && FlagFlush < 4; },
     "1 gives the face fluxes their standard form, as 0 does beside F 69's sixth value 0 (F 219 4 and above would "
     "let a fourth flush switch 0 to 7 and 1 to 0)",
     fluxContext},
    {'F', 69, fastDriver,
     "takes the second-order end differences of the pressure force in the momentum of the fast driver (F 170) only",
     nullptr, nullptr, flowDriverContext, 5},
    {'F', 69, sixthValueTaken,
     "selects the density-gradient form of the face fluxes (above 0) or no new face fluxes (below 0), which the "
     "face-flux rule takes only under F 113 0 or above 8 (F 219 4 and above let a fourth flush switch F 113 to 0, "
     "or 0 to 7), and not under F 36 11 or F 235/F 245 13",
     sixthValueSelectsNoChange,
     "a value below 0 acts only beside F 113 0 (no new face fluxes, where 0 gives them), one above 0 beside F 113 "
     "above 8 (new face fluxes, where 0 gives none) and beside F 113 0 where the fluxes have a pressure term (F 21 "
     "not 0)",
     fluxContext, 6},
    {'F', 69, temperatureGiven,
     "sets the start temperature of component 0, which only F 67 1 with components makes a temperature (1 and 2 "
     "test patterns; any other value leaves out the start profile of G 40)",
     seventhValueSelectsNoChange,
     "only 1 and 2 set test patterns of the start temperature; any other value only leaves out the start profile "
     "of G 40, and this run has none, or a G 41 profile of component 0 replaces it",
     temperatureContext, 7},
    {'F', 30, sedimentLoop,
     "acts only where the sediment loop (letter S) sets up its bed, whose bed layer 1 a first value of 2 empties",
     [] { return BedFlags[0] != 2; },
     "only a first value of 2 acts (it starts the bed of the sediment loop with bed layer 1 empty); the other values "
     "are read and written back only",
     lettersContext},
    {'F', 38, [] { return FlagResidual != 1; },
     "sets the limit of the report of large residuals, which only a run with F 153 other than 1 writes (F 153 1 "
     "keeps the residual fields instead)",
     nullptr, nullptr, residualContext},
    {'F', 41, unstrucRead,
     "gives the non-erodible level as a depth below the bed only where letter U reads a grid file beside which "
     "no koomin file gives that level (a grid that letter Y generates keeps it at -10 m)",
     nullptr, nullptr, lettersContext},
    {'F', 42, unstrucRead,
     "gives the non-erodible level only where letter U reads a grid file beside which no koomin file gives that "
     "level (a grid that letter Y generates keeps it at -10 m)",
     nullptr, nullptr, lettersContext},
    {'F', 47, [] { return runHasLetter('V'); },
     "sets the search of the terrain points in the bed interpolation of letter V only", bedInterpolationSame,
     "the first value acts only with the debug letter D of F 1, and a radius (second value) above 10000 m searches "
     "the terrain points without one, as the default 1e10 does",
     lettersContext},
    // F 58: only the fourth value (the corner rule of the level-set surface,
    // which F 227 sets too) and the sixth (the weight of the wall corners in
    // the kinematic routine, which F 469 sets too) are read; where the other
    // data set is given the value the run holds may be its, and the row
    // leaves F 58 unnamed. 0 and 1 of the corner rule both take the plain mean.
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 1},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 2},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 3},
    {'F', 58, [] { return levelSetSurface() || givenLineCount('F', 227) > 0; },
     "selects the corner rule of the level-set surface of F 36 50 only",
     [] { return TFSfroudeforward <= 1 && givenLineCount('F', 227) < 1; },
     "0 and 1 alike take the plain mean of the column changes at each corner of the level-set surface (only F 227 2 "
     "takes the Froude-weighted mean)",
     surfaceContext, 4},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 5},
    {'F', 58, [] { return kinematicRoutine() || givenLineCount('F', 469) > 0; },
     "weighs the corners at a wall in the kinematic surface routine only, which moves the surface under F 36 1 and "
     "11..19 and the mud surface of a slide (F 236 2 and above)",
     nullptr, nullptr, surfaceContext, 6},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 7},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 8},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 9},
    {'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 10},
    {'F', 67, temperatureTaken,
     "makes component 0 the water temperature, which only the density forces of F 40 above 0, the reaction terms "
     "(Q), its start profile (G 40) and test patterns (F 69 seventh value 1 and 2) and the limits of its inflow "
     "values (a negative one on M, the timei file of a transient run) read, under every driver (the fast one of "
     "F 170 too); a component it makes where F 50 gives none is read by F 71, F 75 and its inflow on M only, and "
     "written",
     nullptr, nullptr, temperatureReadersContext},
    {'F', 77, [] { return TurbulenceModel == 6; },
     "gives the constant diffusivities of turbulence model 6 (F 24 6) only", nullptr, nullptr,
     turbulenceModelContext},
    {'F', 79, grainSizeCountTaken,
     "gives the number of grain sizes, which only a sediment computation (run letter S, or the bed concentrations "
     "of letter I) and the restart file of letter B take, besides the lines of a value per size (S, I, N, the size "
     "entries of M, G 4, G 5, G 12, P 3), the components of F 400, the backwater friction of F 475 (letter Q, F 36 "
     "30, F 477, F 36 4 with F 343 30) and the sediment block of the timei records of a transient run (without them "
     "the sizes hold no concentration: the water-density sum of F 71 adds zeros)",
     nullptr, nullptr, grainSizeCountContext, 2},
    {'F', 82, stratificationWeighed,
     "scales the damping of the turbulent exchange by the density stratification of F 71 1 and 2 only, where the "
     "water's density varies (the suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    // F 94 sets the least vertical distance of F 86 to its second value as
    // well, so a line with the default values still changes it (0.001 by
    // default to 0.01); only an F 86 after it sets all three again.
    {'F', 94, always, "", [] {
       const std::size_t own = namedDataSetAt({'F', 94}), later = namedDataSetAt({'F', 86});
       return own != std::string::npos && later != std::string::npos && later > own;
     },
     "F 86, given after it, sets the least vertical distance and both depths of the level rules again (the values "
     "named are those F 86 gives them)"},
    {'F', 116, never,
     "acts only in the stand-alone surface step with the downstream levels fixed, which no driver calls", nullptr,
     nullptr},
    {'F', 112, gridFileRead,
     "generates the grid of a grid file again, with 1 where letter U reads the file unstruc and with 2 where letter "
     "B reads the file alldata",
     [] { return !(FlagNewGrid == 1 && unstrucRead()) && !(FlagNewGrid == 2 && runHasLetter('B')); },
     "only 1 generates the grid of the file unstruc (letter U) again and 2 that of the file alldata (letter B); "
     "other values only leave out the note on the water level of the file koordina",
     lettersContext},
    {'F', 126, nestedBlocks,
     "leaves out the coupling of nested blocks to the coarse grid (their donor cells and the terms from them), which "
     "only a grid file (letter U or B) or the refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {'F', 128, presResetTaken,
     "resets the pressures after a move of the surface with -1, 2 and 3 (in the tail of the free-surface driver, "
     "which moves the surface under F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets it move, "
     "and of the second driver of F 323) and with 1 after the flow of each step of the sediment loop (letter S) only",
     [] { return FlagPresSetZero != -1 && FlagPresSetZero != 1 && FlagPresSetZero != 2 && FlagPresSetZero != 3; },
     "selects no reset (-1 clears the pressures, 2 raises them to the critical heads, 3 makes them hydrostatic, 1 "
     "clears them in the sediment loop)",
     presZeroContext},
    {'F', 129, [] { return runHasLetter('V'); },
     "selects the variant of the bed interpolation from the terrain points of letter V only",
     [] { return FlagBedInterpol < 1 || FlagBedInterpol > 2; },
     "only 1 (the nearest points of the four quadrants weighed along the two diagonals) and 2 (grid lines far from "
     "every point left to a fill-in over block 1) select a variant of their own; other values interpolate as 0 does",
     lettersContext},
    {'F', 132, froudeFloorTaken,
     "bounds the depth of a point that the classic update of the surface moves (F 36 0 with a reference cell on G 6, "
     "or F 36 2, where K 2 lets the surface move; under F 323 1 and in the groundwater moves of F 262 1 F 36 0 and 2) "
     "and the levels of the bed change of F 255 1 in the sediment loop only",
     [] { return !(FroudeMaxSurface > 0.5); }, "only a Froude number above 0.5 bounds the depth of a moved point",
     classicContext},
    {'F', 148, classicLevelsMoved,
     "bounds the level change of a point that the classic update of the surface moves (F 36 0 with a reference cell "
     "on G 6, or F 36 2, where K 2 lets the surface move; under F 323 1 and in the groundwater moves of F 262 1 F 36 "
     "0 and 2) only",
     [] { return !(MaxSurfSlope > 0.0); }, "only a slope above 0 bounds a level change", classicContext},
    {'F', 154, levelsSmoothed,
     "smooths the levels only after a move of the surface: a move of the free-surface driver (F 36 0 with a "
     "reference cell on G 6, 2..10, 21 and 30) or of the kinematic surface routine (F 36 1 and 11..19) where K 2 "
     "lets the surface move (second value 1), of the mud surface of a slide (F 236 2 and above), or, by the first "
     "value 1 alone, of the level-set surface of F 36 50",
     [] {
       const int f = SurfSmoothFlag;
       return f <= 0 || f >= 6 || (f <= 4 && SurfSmoothVal == 0.0);
     },
     "1 to 5 smooth the levels, 1 to 4 by the weight of the neighbours (second value), and "
     "a weight of 0 keeps every level",
     surfaceMoveContext},
    {'F', 156, never, "is read by no computation (a value kept for debugging)", nullptr, nullptr},
    // The third value of F 159 is kept and read by no rule of the grid.
    {'F', 159, never, "is read by no computation; the other four values pick the stability rules of the grid", nullptr,
     nullptr, surfaceContext, 3},
    // The fourth value empties the columns without a connected side
    // neighbour as 1 does from 5 on (5 also the mostly dry edge columns); the
    // fifth picks corner rules 1 to 8 and above them none, as 0 does (also
    // where the flush of F 219 switches it to 2 and back).
    {'F', 159, always, "", [] { return FlagGridStab4 >= 6; },
     "above 5 it empties the water columns without a connected side neighbour, as the default 1 does (0 leaves them, "
     "2 gives the grid lines of the block's edges the inner count instead, 5 also empties the mostly dry edge "
     "columns)",
     gridRuleContext, 4},
    {'F', 159, always, "", [] { return FlagGridStab5 >= 9; },
     "only 1 to 8 pick a rule for the levels of the corners of the grid (above 8 the corners are levelled as the "
     "default 0 levels them)",
     gridRuleContext, 5},
    {'F', 160, erodibleMassOfSizes,
     "changes how the erodible mass of several grain sizes is taken in the suspended-load solvers of F 37 1 and of "
     "F 37 2 (with F 303 0 or 1) in the sediment loop (letter S) only; one grain size takes all the sediment above "
     "the non-erodible level",
     [] { return FlagTSC == 2 && FlagBedVol > 2; },
     "under F 37 2 only 1 and 2 change the erodible mass (above 2 it is that of bed layer 1, as without F 160)",
     bedVolumeContext},
    {'F', 162, levelDepthRuleTaken,
     "gives the least mean corner depth of a water column only to the grid rules of F 64 13 (a column that had no "
     "cells before) and F 64 112 and to the rule of F 529 1 (a newly wet column)",
     nullptr, nullptr, levelDepthRuleContext},
    {'F', 166, movedGridKept,
     "acts only where a time-dependent sediment computation (F 37 above 0) would keep the grid after a surface "
     "move, which F 166 1 regenerates (with F 37 0 every move regenerates it); the surface moves by the "
     "free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30) or the kinematic surface routine "
     "(F 36 1 and 11..19) where K 2 lets it move (second value 1), by the level-set surface of F 36 50, or as the "
     "mud surface of a slide (F 236 2 and above)",
     [] { return FlagSurfRegen != 1; }, "only 1 regenerates the grid", surfaceMoveContext},
    {'F', 168, columnMultigridTaken,
     "accelerates only the equations whose K 5 value is 10, 11 or 12 (the pressure correction also where group 1 "
     "carries more than F 541), the sweeps of the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and F 323 1 "
     "and 2 and of the roughness interpolation of letter K, and with values above 1 the restart of a flushed flow "
     "(F 219)",
     nullptr, nullptr, multigridContext},
    {'F', 169, severalSizes,
     "corrects the critical shear of each grain size for its hiding and exposure among several sizes (G 1 fourth "
     "value above 1) only",
     [] { return (FlagHideEx != 2 && FlagHideEx != 4) || HideExParam == 0.0; },
     "only 2 and 4 correct the critical shear, and only by an exponent (second value) other than 0", sizesContext},
    {'F', 175, relaxedKinematicFormula, "scales the level change of the kinematic surface of F 36 1, 11 and 13 only",
     nullptr, nullptr},
    // F 176 1 and 2 add a diffusion by the speed alone; 3 and 4 weigh it by
    // the bed-form heights of the bed cells.
    {'F', 176, always, "",
     [] {
       const int m = FlagRBedformsmooth;
       return m < 1 || m > 4 || RBedformsmooth == 0.0 || (m >= 3 && !bedFormHeightsGiven());
     },
     "only 1 to 4 add the diffusion of the bed forms, and only by a factor (second value) other than 0; 3 and 4 "
     "weigh it by the bed-form heights, which only a sediment computation (letter S or I), the bedres file of letter "
     "R and the dune search of F 552 give"},
    {'F', 178, kinematicRoutine, kKinematic, [] { return FlagSurfSmooth < 1 || FlagSurfSmooth > 7; },
     "selects no smoothing (1 to 7 do)"},
    {'F', 179, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 180, kinematicOutletMethod,
     "sets the outflow of the kinematic surface of F 36 1 and 15..19 only", [] {
       return FlagSurfDownstream != 1 && FlagSurfDownstream != 3;
     },
     "only 1 (a weir) and 3 (the local normal flux) set the outflow"},
    {'F', 184, always, "", [] { return FlagPCalg < 1 || FlagPCalg > 5; },
     "it selects no variant of the coefficients of the pressure-correction equation (1 to 5 do; other values keep "
     "the plain one, as 0 does)"},
    {'F', 185, surfaceEpsilonTaken,
     "fixes epsilon in the top cells among the wall values of the epsilon equation of the wall laws of F 15: 1 under "
     "the standard law (F 15 0, 11) with the k-epsilon models and model 16, and under 5 and 19 with model 16; 3 "
     "under the standard law with the k-epsilon models only",
     [] { return FlagSurfEps != 1 && FlagSurfEps != 3; }, "selects no surface value (1 and 3 do)",
     surfaceEpsilonContext},
    {'F', 186, epsilonLineSolverTaken,
     "solves the epsilon equation by the line solver in the turbulence stage of the main driver only (also on the "
     "levels of F 152, and after the depth-averaged flow of F 68 4 in the sediment loop), which the turbulence "
     "models of F 24 4 to 7 skip; the modular driver (F 328 1), the fast one (F 170) and the hydrostatic and "
     "depth-averaged ones (F 68 1 and 3) solve epsilon by their own solvers",
     [] { return FlagTDMA != 1; }, "only 1 selects the line solver of the epsilon equation", epsilonSolverContext},
    {'F', 187, driverTail, kDriverTail, [] { return FlagSurfEdge < -1 || FlagSurfEdge > 101; },
     "selects no rule for the levels at the edges (-1 to 101 do)", surfaceMoveContext},
    // 2 to 101 take the outflow group of the surface that G 6 (or G 62)
    // names by its third value.
    {'F', 187, always, "",
     [] { return driverTail() && FlagSurfEdge >= 2 && FlagSurfEdge <= 101 && kSurf <= 0; },
     "2 to 101 set the levels of the outflow group of the surface, which the third value of G 6 (or G 62) names, "
     "and this run names none (0)"},
    {'F', 198, never,
     "calls the sand-slide step of the bed change also where F 56 and F 270 give no slide method (a first value "
     "below 1), and with none the step moves nothing; a method of 1 or above is called whatever F 198 says",
     nullptr, nullptr},
    {'F', 189, always, "", [] { return FlagDrevan <= 0; },
     "a first value of 0 or below selects no roughness layer, and the second value acts only in one"},
    {'F', 201, [] { return FlagDragDLL > 0; },
     "gives the counts of the vegetation file vegdata (variables, levels and time levels), which only the vegetation "
     "of F 115 above 0 reads",
     nullptr, nullptr, vegetationContext},
    {'F', 203, always, "", [] { return FlagVertVelStab < 1 || FlagVertVelStab > 4; },
     "only 1 to 4 limit the vertical velocities or the fluxes of the faces between stacked cells (other values limit "
     "none, as 0 does)"},
    {'F', 208, transientRun,
     "takes the time term of a transient run (F 33 with a time step above 1e-08 s) to second order only",
     [] { return FlagTimeOrder <= 0; }, "only a value above 0 takes the time term to second order",
     timeStepContext},
    {'F', 209, always, "", [] { return !(MaxDepth209 > 0.0) && FlagMPI <= 0; },
     "only a depth above 0 sets the largest depth the grid is built to; 0 and below leave the depth the grid finds, "
     "as the default -1 does (a value below 0 differs only beside the divided grid of F 308)"},
    {'F', 214, vanRijnConcentrations, kBankErosion,
     [] {
       const bool scaled = CoeffLEA2_k2 != 0.0 || CoeffLEA2_k3 != 0.0 || CoeffLEA2_k4 != 0.0;
       return FlagLEA2 <= 0 || (!scaled && (!grainShareDropped() || FlagLEA3 > 0));
     },
     "only a first value above 0 scales the shear and the concentration of the bank cells, and only by a coefficient "
     "(third to fifth value) other than 0 (beside F 90 6 without F 215 it also leaves out the grain share of the "
     "shear)",
     sedimentFormulaContext},
    {'F', 215, vanRijnConcentrations, kBankErosion,
     [] { return FlagLEA3 != 1 && FlagLEA3 != 2 && (FlagLEA3 <= 0 || !grainShareDropped() || FlagLEA2 > 0); },
     "only 1 and 2 scale the shear of the bank cells by the angle of the flow (other values above 0 act only beside "
     "F 90 6 without F 214, where they leave out the grain share of the shear)",
     sedimentFormulaContext},
    {'F', 216, vanRijnConcentrations, kBankErosion, [] { return FlagLEA4 <= 0; },
     "only a first value above 0 adds the concentration of the bank slope", sedimentFormulaContext},
    {'F', 224, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {'F', 225, terrainPointsRead,
     "scales the coordinates of the terrain points of the file geodata, which only the bed interpolation of letter "
     "V and the roughness interpolation of letter K read",
     nullptr, nullptr, lettersContext},
    {'F', 226, always, "", [] { return FlagSurfFlux != 1; },
     "only 1 lets the top faces take the flux of their cells' velocity"},
    {'F', 227, levelSetSurface, "spreads the column changes over the corners of the level-set surface of F 36 50 only",
     nullptr, nullptr},
    {'F', 229, ninePointCornerLevels,
     "raises the corner levels after the nine-point surface-height equations of F 36 7 and 9 only",
     [] { return FlagPreventDiv != 1 && FlagPreventDiv != 2; },
     "only 1 (the levels where the flow leaves a column towards a dry one) and 2 (those of shallow columns) raise "
     "the corner levels"},
    {'F', 231, bedAlignedCells,
     "smooths the cell counts of the bed-aligned distributions of F 64 3, 33 and 4 only",
     [] { return FlagGridIter != 1; }, "only 1 smooths the cell counts", bedWallContext},
    {'F', 232, crackWalls, "finds the cracks of the bed-layer distribution of F 64 9 only", nullptr, nullptr,
     bedWallContext},
    {'F', 233, headDifferenceTaken,
     "defines with 1 to 5 the head differences of the nine-point surface-height equations of F 36 7 and 9 only; 6 "
     "and 7 give the columns' mean pressures to the moves of the surface driver that read more than the top cells' "
     "pressures (F 36 0 with the reference cell of G 6, 2, 3, 4 and 7..9, and every method under F 323 2 or F 128 "
     "2, where K 2 lets the surface move) and to the groundwater moves of F 262 1",
     [] { return FlagNonHydrostaticSurf < 1 || FlagNonHydrostaticSurf > 7; },
     "selects no head difference (1 to 7 do)", meanPressureContext},
    {'F', 234, outletConditionTaken,
     "sets the outlet cells of the outflow groups with 1 and 2 (no mass source there, with 1 also their hydrostatic "
     "pressure) only in a flow with gravity (F 181 above 0, or the kinematic surface of F 36 1 and 11..19, which "
     "sets it)",
     [] { return FlagSurfPresDownstream < 1 || FlagSurfPresDownstream > 4; }, "selects no outlet condition (1 to 4 do)",
     gravityContext},
    {'F', 236, [] { return FlagThixo > 0 || runHasLetter('D') || slideLocationRuns(); },
     "computes a mud layer with a first value above 0, and its viscosity, critical shear and slope (values 2 to 4) "
     "are read only by the flow of that layer, the slide step of letter D and the slide location (letter N with F "
     "248 2, the flow under F 289 5, the slide step under F 289 4)",
     nullptr, nullptr, soilContext},
    {'F', 238, nestedBlocks,
     "acts only at the top of nested blocks, which only a grid file (letter U or B) or the refined block of F 130 "
     "gives",
     [] { return FlagNestTop < 1 || FlagNestTop > 5; },
     "selects nothing (1 and 2 set the top or the bottom level of the nested blocks to the second value, 3 to 5 "
     "take their surface or their pressure from the coarse grid)",
     nestContext},
    {'F', 239, surfaceSolverSweeps,
     "counts the sweeps of the surface-height equations of F 36 4, 7, 8, 9, 10 and 21, the surface drivers of F 323 "
     "1 and 2 and the roughness interpolation of letter K only",
     nullptr, nullptr},
    {'F', 239, columnSweepsJudged,
     "counts the sweeps of the nine-point surface-height equations of F 36 7, 8 and 9 (of 7 and 8 under F 323 1 and in "
     "the groundwater moves of F 262 1) only; the four-neighbour equations of F 36 4 and 21 take the second value",
     nullptr, nullptr, semiImplicitContext, 1},
    {'F', 239, cellSweepsJudged,
     "counts the sweeps of the four-neighbour surface-height equations of F 36 4 and 21 (of 4 and 9 under F 323 1 "
     "and in the groundwater moves of F 262 1) and of the roughness interpolation of letter K only; the nine-point "
     "equations of F 36 7, 8 and 9 take the first value",
     nullptr, nullptr, semiImplicitContext, 2},
    {'F', 241, nestedBlocks,
     "joins the water surface to the faces of nested blocks only, which only a grid file (letter U or B) or the "
     "refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {'F', 244, triangleBlend,
     "blends the velocities of the triangle cells of the shoreline with those of the time step before under F 235 "
     "10 only",
     [] { return relaxTrekant1 == 0.0; }, "a weight of 0 keeps the new velocities", triangleContext, 1},
    {'F', 244, triangleFluxCorrection,
     "relaxes the face fluxes of the triangle cells of the shoreline under F 235 8 to 23 only",
     [] { return relaxTrekant2 == 0.0; }, "a relaxation of 0 leaves every flux as it is", triangleContext, 2},
    {'F', 246, heightEquations, kEquations, nullptr, nullptr},
    {'F', 246, levelLimitersJudged, kLimiter1, nullptr, nullptr, semiImplicitContext, 1},
    {'F', 246, levelLimitersJudged, kLimiter2, nullptr, nullptr, semiImplicitContext, 2},
    {'F', 246, levelLimitersJudged, kLimiter3, nullptr, nullptr, semiImplicitContext, 3},
    {'F', 247, soilModuliTaken,
     "gives the soil moduli only to the soil stress of letter N (F 248 1) and the slide location (letter N with F 248 "
     "2, the flow under F 289 5, the slide step under F 289 4, the slide block of F 236 3)",
     nullptr, nullptr, soilContext},
    {'F', 248, [] { return runHasLetter('N'); },
     "selects the computation of letter N (1 the soil stress, 2 the slide location) only",
     [] { return FlagSoilStress != 1 && FlagSoilStress != 2; },
     "selects nothing for letter N to compute (1 the soil stress, 2 the slide location)", lettersContext},
    {'F', 249, unstrucRead,
     "keeps the non-erodible levels of the koomin files above the bed of the grid file that letter U reads only",
     nullptr, nullptr, lettersContext},
    {'F', 250, secondReferenceTaken,
     "takes the second reference of the free surface from an inflow group only for the update with two reference "
     "columns (G 6 second value, or a grid file of letter U or B), the surface-height equations of F 36 4, 7 and 9 "
     "(F 36 8, 10 and 21 fix the outflow group alone), the surface drivers of F 323 1 and 2 and the groundwater moves "
     "of F 262 1, and the level shift of F 539 in a transient run",
     [] { return kSurf2 > 9; }, "names no discharge group (the groups are 1 to 9)", secondReferenceContext},
    {'F', 253, always, "", [] { return FlagImplicitSedim != 1; },
     "only 1 adds the bed exchange of bed layer 1 to the solve of each grain size"},
    {'F', 254, formula17,
     "weighs the two level changes of formula 17 of the kinematic surface (F 36 17, or the mud surface of a slide "
     "of F 236 2 and above) only",
     [] { return FlagThixo == 3; }, "the slide of F 236 3 sets the weight of formula 17 to 1"},
    {'F', 259, [] { return runHasLetter('N') && FlagSoilStress == 1; },
     "picks the equations of the soil stress of letter N with F 248 1 only", nullptr, nullptr, soilStressContext},
    {'F', 261, nestedBlocks,
     "draws the coarse cells under nested blocks towards their fine cells only, which only a grid file (letter U or "
     "B) or the refined block of F 130 gives",
     [] { return FlagCoupledNesting == 0 || FlagCoupledNesting == 10 || FlagCoupledNesting > 19; },
     "selects no coupling (1 to 9 and 11 to 19 do)", nestContext},
    {'F', 263, gridFileRead,
     "replaces the update mode of a discharge group only where a grid file (letter U or B) gives the groups; the "
     "groups of a generated grid keep mode 0",
     nullptr, nullptr, lettersContext},
    {'F', 271, always, "", [] { return FlagTFS2 != 1 && FlagTFS2 != 2 && FlagTFS != 50; },
     "only 1 and 2 make the pressure correction change the columns' levels (the level-set surface of F 36 50 "
     "changes them under any value above 0)"},
    {'F', 276, unstrucRead,
     "sets the levels of the discharge groups of the grid file that letter U reads only", nullptr, nullptr,
     lettersContext},
    {'F', 277, sedimentLoop,
     "keeps the bed defect of each step of the sediment loop (letter S) for the plot variable Q only",
     [] { return FlagBedDefect != 1 && FlagBedDefect != 2; }, "only 1 and 2 keep a bed defect", lettersContext},
    {'F', 278, heightEquations, kEquations, nullptr, nullptr},
    {'F', 280, nestedBlocks,
     "interpolates the fluxes at the faces of nested blocks only, which only a grid file (letter U or B) or the "
     "refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {'F', 282, downwindCornerUpdate,
     "sets the corner levels downwind after the surface-height equations of F 36 7 and 9 (of the second driver of F "
     "323 1, and of the groundwater of F 262, after F 36 7) only",
     nullptr, nullptr, cornerUpdateContext},
    {'F', 283, ninePointTermsTaken,
     "adds the supercritical terms to the nine-point surface-height equations of F 36 7 and 9 (of 7 under F 323 1 and "
     "in the groundwater moves of F 262 1) only",
     [] { return FlagSurfLimit4 != 1 && !(FlagSurfLimit4 == 2 && secondHeightMethod(7)); },
     "only 1 (and 2 in F 36 7 under F 323 1 or in the groundwater moves of F 262 1) adds a term",
     semiImplicitContext},
    {'F', 284, massDefectColumnTermKept,
     "takes water out of the columns in the mass defect of a transient run (F 33 with a time step above 1e-08 s) "
     "only, and only the second pass of the pressure correction of F 171 3 under the main flow driver keeps its "
     "terms (every driver forms the diagonal of the pressure correction afresh after the mass defect otherwise)",
     [] { return FlagTFS4 < 1 || FlagTFS4 > 3; }, "only 1 to 3 take water out of the columns", massDefectContext},
    {'F', 290, [] { return GammaVertCoeff1 <= 1e-10 || bedFormHeightsGiven(); },
     "enlarges the vertical viscosity by the bed-form height of each column, and only the bed concentration of a "
     "sediment computation (run letter S or I), a bedres file that letter R reads and the dune search of F 552 give "
     "the bed cells a bed-form height",
     [] { return GammaVertCoeff1 <= 1e-10; },
     "only a first value above 1e-10 enlarges the vertical viscosity by the bed forms", bedFormContext},
    {'F', 290, never, "is read by no computation; only the first value, the enlargement of the vertical viscosity by "
     "the bed forms, acts", nullptr, nullptr, lettersContext, 2},
    {'F', 292, always, "",
     [] {
       return (FlagInnerTimestep < 1 || FlagInnerTimestep > 6) && !surfaceTimeTermReadsInnerStep();
     },
     "selects no pseudo-time term (1 to 6 do), and no time term of the surface-height equations (F 322 2 and 3) "
     "reads its second value"},
    {'F', 292,
     [] {
       const bool everyCell = FlagInnerTimestep == 1 || FlagInnerTimestep == 5;
       return !everyCell || transientRun() || runHasLetter('S') || runHasLetter('D') ||
              surfaceTimeTermReadsInnerStep();
     },
     "adds with 1 and 5 the pseudo-time term only to the cell equations of a transient flow (F 33 with a time "
     "step), of the sediment loop (letter S) or of the slide step (letter D), beside their time term",
     nullptr, nullptr, [] { return timeStepContext() + ", " + lettersContext(); }},
    {'F', 292, innerTermTaken,
     "adds with 4 and 6 the pseudo-time term only to the flow of a mud layer (F 236 above 0) or of the slide step "
     "(letter D)",
     nullptr, nullptr, slideStepContext},
    {'F', 293, always, "", [] { return FlagTrivik != 1; },
     "only 1 appends the residuals of each printed iteration to the file trivik (any value creates it with its "
     "header line)"},
    {'F', 295, [] { return runHasLetter('K'); }, "scales the roughness that letter K computes from the terrain points "
     "only", nullptr, nullptr, lettersContext},
    {'F', 305, always, "", [] { return !wallLawsHandedOver(); },
     "only 1 and 2 select a wall law of their own (the modular and the river wall law); other values keep the wall "
     "laws of F 15"},
    // 1 and 2 hand the wall terms of the other drivers to the modular and
    // the river law; the fast driver's kernels call neither (the channel
    // under F 170 1 with F 305 1 and 2: its field to the last digit).
    {'F', 305, always, "", [] { return wallLawsHandedOver() && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law, and hands them to "
     "neither the modular nor the river wall law"},
    // F 311 1 appends the depth-averaged block to every grid build, which
    // the hydrostatic and the depth-averaged drivers append themselves (the
    // channel under F 68 1 and 3 with F 311 1: its field to the last digit).
    {'F', 192, levelScaleRead,
     "scales the depth by which the adaptive distributions of the grid generator (F 64 8, 11, 13, 38 and from 100 "
     "up), the second generator (F 488) and the sub-bed block count the cells of a water column",
     nullptr, nullptr, levelScaleContext},
    {'F', 311, [] { return runHasLetter('L') || (FlagShallowWater == 1 && !depthAveragedBlockOfF68()); },
     "computes the shallow-water equations only in run letter L (1 also appends their depth-averaged block to every "
     "grid build, which F 68 1 and above 2 append themselves where no driver before F 68 takes the flow)",
     nullptr, nullptr, shallowWaterBlockContext},
    // Under the fast driver the row below speaks.
    {'F', 312, [] { return fastKernelsOnly() || (FlagWallAll == 19 && !wallLawsHandedOver()); },
     "enlarges the wall distance of the epsilon of a side wall where the neighbour flows back only in the wall law "
     "of F 15 19",
     nullptr, nullptr,
     [] { return "F 15 " + std::to_string(FlagWallAll) + ", F 305 " + std::to_string(FlagNewWall); }},
    // The fast driver's wall law has no such distance (the channel under
    // F 170 1 with F 312 1 and 10, with F 15 19 too: its field to the last
    // digit).
    {'F', 312, always, "", fastKernelsOnly,
     "the fast driver of F 170 gives the epsilon of the cells at the walls the value of its own rough wall law at "
     "their half width, whatever F 15 and F 312 say"},
    {'F', 322, diagonalTermsTaken,
     "adds a term to the diagonal of the surface-height equations of F 36 4, 7 and 9 only (not under F 323 2), and "
     "with its second value the momentum sources of the semi-implicit surface of F 36 9 under F 323 1",
     nullptr, nullptr, semiImplicitContext},
    {'F', 322, momentSourcesJudged,
     "adds the momentum sources of the semi-implicit surface of F 36 9 under F 323 1 (or in the groundwater moves of F "
     "262 1) only",
     [] { return FlagMomentSurf != 1; }, "only 1 adds the momentum sources", semiImplicitContext, 2},
    {'F', 323, always, "", [] { return FlagSurface2 != 1 && FlagSurface2 != 2; },
     "only 1 and 2 hand the surface move to a driver of their own"},
    {'F', 303, severalSizesOfF37Two,
     "picks the suspended-load solver of several grain sizes under F 37 2 in the sediment loop (letter S) only",
     nullptr, nullptr, sizesContext},
    {'F', 332, slides,
     "expands the rising mud surface of a slide (F 236 2 and above) only", nullptr, nullptr, mudLayerContext},
    {'F', 333, groundwaterUnderMud,
     "moves the groundwater table of F 262 with a moved surface of the mud layer of F 236 only", nullptr, nullptr,
     groundwaterContext},
    {'F', 334, subBedBlockBuilt,
     "scales the safety of the slides and the cohesion of their upper layers in the slide location, and the slide "
     "layer's viscosity, which work on the sub-bed block only; the slides of F 236 2 and above and the groundwater "
     "of F 262 build it, and a grid file of letter U or B may give it",
     nullptr, nullptr, subBedBlockContext},
    {'F', 338, subBedBlockBuilt,
     "sets the least viscosity of the slide layer and its wall term, which the sub-bed block has only; the slides "
     "of F 236 2 and above and the groundwater of F 262 build it, and a grid file of letter U or B may give it",
     nullptr, nullptr, subBedBlockContext},
    {'F', 339, subBedBlockBuilt,
     "changes how the sub-bed block numbers its cells, in its build, its slide step and its interpolation only; "
     "the slides of F 236 2 and above and the groundwater of F 262 build it, and a grid file of letter U or B may "
     "give it",
     nullptr, nullptr, subBedBlockContext},
    {'F', 336, slideTimeStep,
     "changes the time step of the main driver's flow by the slides of F 289 5 only, in a flow of its own (F 37 0)",
     [] { return FlagThixoTimestep != 1; }, "only 1 changes the time step", slideTimeStepContext},
    {'F', 326, slideStepRuns,
     "gives the slide step of letter D, or of each step of the sediment loop beside the slides of F 236 2 and above "
     "(not 3 or 100), a time step and inner iterations of its own only",
     [] { return IterThixo <= 0; },
     "only a second value above 0 gives the slide step a time step and inner iterations of its own (0 takes those of "
     "the run)",
     slideStepContext},
    {'F', 340, unstrucRead,
     "makes its discharge group an inflow only where letter U reads the grid file (unstruc) with its discharge groups",
     nullptr, nullptr, lettersContext},
    {'F', 344, equationMultigridTaken,
     "ends with a column solver only the multigrid step of the equations (F 168 above 0 with K 5 10, 11 or 12, or "
     "the pressure correction where group 1 carries more than F 541)",
     [] { return FlagSolverVertTDMA != 1 && FlagSolverVertTDMA != 2; },
     "only 1 and 2 end the multigrid step of the equations with a column solver", equationMultigridContext},
    {'F', 343, casulliBlockTaken,
     "acts only in the semi-implicit surface of F 36 9 under F 323 1, the backwater coupling of F 36 4 (30 and 4) "
     "and, with 3 and above beside F 168, the multigrid step of the four-neighbour surface-height equations (F 36 4 "
     "and 21, under F 323 1 F 36 4 and 9)",
     nullptr, nullptr},
    {'F', 345, surfacePointSweeps,
     "stops the point sweeps of the surface-height equations of F 36 4 and 21 (of the second driver of F 323 1, "
     "and of the groundwater of F 262, F 36 4 and 9) and of the roughness interpolation of letter K only",
     nullptr, nullptr, sweepsContext},
    {'F', 346, meanCornerUpdate,
     "damps the falling corner levels by the Froude number only in their mean update after the surface-height "
     "equations (F 36 8, and 7 and 9 without F 282; of the second driver of F 323 1, and of the groundwater of F "
     "262, F 36 4, 8 and 9, and 7 without F 282)",
     [] { return FlagFroudeDamp != 1 && FlagFroudeDamp != 2; }, "only 1 and 2 damp the falling corner levels",
     meanCornerUpdateContext},
    {'F', 347, slides,
     "moves the water surface with the mud surface of a slide (F 236 2 and above) only",
     [] { return FlagFixSurfSlide != 1; }, "only 1 moves the water surface with the mud surface"},
    {'F', 349, unstrucRead, "takes the water surface from the alpha1 field only where letter U reads the grid file",
     [] { return FlagOpenFOAMsurface != 1; }, "only 1 takes the water surface from the alpha1 field", lettersContext},
    {'F', 350, sedimentLoop,
     "sets the time step of each step of the sediment loop (letter S) by the discharge of group 1 only (a transient "
     "flow of letter W keeps the time step of F 33)",
     nullptr, nullptr, lettersContext},
    {'F', 352, secondNinePointTaken,
     "sets the Froude numbers and the masks of the supercritical links of the nine-point surface-height equation of F "
     "36 7 under F 323 1 (or in the groundwater moves of F 262 1) only; the driver's own F 36 7 takes neither",
     [] { return FlagTFS5 == 0 && (FlagTFS6 < 1 || FlagTFS6 > 3); },
     "only a first value other than 0 and a second of 1 to 3 act", semiImplicitContext},
    {'F', 353, outletDampingTaken,
     "damps the outflow levels of the kinematic surface routine (F 36 1 and 11..19, or a slide of F 236 2 and above) "
     "with 1 to 6 (the default 1 damps them there, and every other value leaves them undamped), and shapes the "
     "levels behind the outflow group in the tail of a move of the free-surface driver or of the second driver of F "
     "323 with 10 and 11 only, where G 6 names that group (third value)",
     nullptr, nullptr, outletDampingContext},
    {'F', 355, [] { return FlagPresGrad >= 8 && FlagPresGrad <= 10 && pressureForceForms(); },
     "shapes the pressure force of F 114 8, 9 and 10 only, which the fast driver of F 170 does not take",
     [] {
       const int v = FlagPresSource;
       if (FlagPresGrad == 9) return (v < 10 || v > 12) && CoeffPresSource == defaultOf('F', 355, 1);
       return FlagPresGrad == 10 && (v < 20 || v > 22);
     },
     "beside F 114 9 only 10, 11 and 12 (first value) select a form of their own, and C (second value) weighs the "
     "bed slope; beside F 114 10 only 20, 21 and 22 select one, and C acts with 20 alone",
     pressureFormContext},
    {'F', 357, gravity,
     "sets the condition of the pressure correction at the top cells only in a flow with gravity (F 181 above 0, or "
     "the kinematic surface of F 36 1 and 11..19, which sets it)",
     nullptr, nullptr, gravityContext},
    {'F', 359, kinematicRoutine, kKinematic, [] { return !(SurfULimit > 0.001); },
     "a velocity limit (first value) of 0.001 or below selects no limit"},
    {'F', 361, kinematicRoutine, kKinematic, [] { return FlagSurfSlope != 1; }, "only 1 caps the slope"},
    {'F', 360, always, "", [] { return FlagFluxCorr < 1 || FlagFluxCorr > 5; },
     "only 1 to 5 (first value) correct the fluxes of the cross-sections of block 1, and the second value acts only "
     "beside them"},
    {'F', 362, [] { return sou[1] == 1; },
     "turns the second-order scheme of the velocities (K 6 first value 1) back to first order at some faces only",
     [] { return FlagSetPow != 1 && FlagSetPow != 3; },
     "only 1 (faces along i) and 3 (vertical faces) turn the second-order scheme back to first order",
     [] { return "K 6 first value " + std::to_string(sou[1]); }},
    {'F', 363, unstrucRead,
     "scales the x and y of the grid lines only where letter U reads a grid file that is generated again (a file of "
     "version 4, or F 112 1)",
     nullptr, nullptr, lettersContext},
    {'F', 367, always, "", [] { return !(SourceKennedy > 0.0); },
     "only a value above 0 adds a source to the w equation of the lowest cells of the columns i = 2..29 along the "
     "second grid line of j"},
    {'F', 371, gridSplitKept,
     "keeps the grid from splitting only in the moves of the free-surface driver (F 36 0 with a reference cell on G "
     "6, 2..10, 21 and 30, where K 2 lets the surface move) and, with a third value above 0, where the bed changes "
     "of the sediment loop (letter S) make the grid anew",
     [] { return FlagNoGridSplit <= 0; }, "only a first value above 0 keeps the grid from splitting",
     gridSplitContext},
    {'F', 374, pressureMultigridTaken,
     "counts the relaxations of the second level of the multigrid of the water columns (F 168) in the pressure "
     "correction, which that multigrid solves only where K 5 gives it 10, 11 or 12 (fourth value) or group 1 carries "
     "more than F 541",
     nullptr, nullptr, pressureMultigridContext},
    {'F', 375, unstrucRead,
     "gives the non-erodible level as a depth below the bed that grows from the sides of block 1 only where letter U "
     "reads a grid file beside which no koomin file gives that level (a grid that letter Y generates keeps it at -10 "
     "m)",
     nullptr, nullptr, lettersContext},
    {'F', 377, sedimentLoop,
     "repeats the inflow series of the sediment from the given step of the sediment loop (letter S) on, and opens "
     "the file outconc there, only",
     [] { return FlagCyclicSstart <= 0; }, "only a step of 1 or above starts the repeat", lettersContext},
    {'F', 379, driverTail, kDriverTail, [] { return FlagReducePonds != 1; },
     "only a first value of 1 lowers the levels over shallow stagnant water", surfaceMoveContext},
    {'F', 381, flushLevelsClamped,
     "clamps the water levels of block 1 after each move of the free-surface driver, which moves the surface under "
     "F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the surface move (second value 1), and "
     "after the surface moves of the groundwater of F 262 1 (at run letter G, and in the bed stability of F 266 in "
     "the sediment loop), only",
     nullptr, nullptr, flushLevelsContext},
    {'F', 382, velocityDiagonalRaised,
     "raises the diagonal of the velocity equations of the cells with two lateral neighbours or fewer to that of "
     "their neighbours, which the main and the modular driver do; the hydrostatic and the depth-averaged drivers "
     "(F 68 1 and 3) and the fast driver of F 170 form their momentum equations without it",
     [] { return FlagAddApTrekant <= 0; }, "only a value above 0 raises the diagonal", flowDriverContext},
    {'F', 399, unstrucRead,
     "leaves out the check of the coordinates of the lines of a koomin file only where letter U reads a grid file "
     "beside which a koomin file gives the non-erodible levels",
     nullptr, nullptr, lettersContext},
    {'F', 398, grainRoughnessTaken,
     "sets the grain roughness (times d90) only of the roughness that F 90 2 to 6 take from the bed forms in a "
     "sediment computation (run letter S or I) and of the bed-form share of the bed shear of F 499 1",
     nullptr, nullptr, grainRoughnessContext},
    {'F', 400, always, "", [] { return ComponentsBeforeSizes >= NoComponents; },
     "it raises the count of water-quality components to the number of sediment sizes and one, and F 50 (or F 67) "
     "gives as many already"},
    {'F', 401, slideLocationRuns, kSlideLocation, [] { return FlagThixoGrid2 <= 2 || FlagGridStab1 <= 0; },
     "only a value above 2 acts, and only where a first value of F 159 above 0 widens the slide areas: it leaves "
     "that widening out (0 to 2 widen them, as 0 does)",
     soilContext},
    {'F', 403, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 404, always, "", [] { return FlagMorphStatistics == 0; },
     "only a first value above 0 keeps the statistics of the bed changes; no computation reads the relaxation of "
     "the second value without them"},
    {'F', 407, deepPathKept, kDeepPath, [] { return FlagCriticalCross != 1; },
     "only 1 sets the critical-flow levels along the deep path", gridSplitRuleContext},
    {'F', 408, slideLocationRuns, kSlideLocation, [] { return FlagBoundaryThixo != 1; },
     "only 1 holds the strain of the edge columns of a slide at 0", soilContext},
    {'F', 409, always, "", [] { return FlagMinDistEps != 1; },
     "only a first value of 1 holds the distance to a side wall at least at the second value, in the wall values of "
     "epsilon"},
    {'F', 410, soilModuliTaken,
     "gives the soil moduli (as F 247 does) only to the soil stress of letter N (F 248 1) and the slide location "
     "(letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4, the slide block of F 236 3), and "
     "its third value only to the slide location",
     soilValuesSelectNoChange,
     "the moduli are those of the run without it, or Poisson's ratio is read by no computation of this run (the "
     "soil stress of letter N with F 248 1 reads it, the slide location only with a third value of 1), and only a "
     "third value of 1 takes the shear modulus, in the slide location alone (other values take Young's modulus, as "
     "0 does)",
     soilContext},
    {'F', 405, ninePointTermsTaken,
     "adds its time term to the nine-point surface-height equations of F 36 7 and 9 (of 7 under F 323 1 and in the "
     "groundwater moves of F 262 1) only",
     nullptr, nullptr, semiImplicitContext},
    {'F', 406, heightEquations, kEquations, nullptr, nullptr},
    {'F', 418, slideLocationRuns, kSlideLocation, [] { return FlagSlide != 2; },
     "only the slide depth of F 325 2 takes the factor", soilContext},
    {'F', 420, deepPathKept, kDeepPath, nullptr, nullptr, gridSplitRuleContext},
    {'F', 423, deepPathKept, kDeepPath, nullptr, nullptr, gridSplitRuleContext},
    {'F', 422, [] { return FlagTFS == 4 || FlagTFS == 7 || FlagTFS == 9; },
     "acts only in the surface-height equations of F 36 4, 7 and 9", [] { return FlagTestNB != 1; },
     "only 1 weighs each neighbour by the mean distance over its own"},
    {'F', 426, mainDriverComputes,
     "filters the pressures of the water columns of block 1 after the pressure correction of the main flow driver "
     "only",
     [] { return FlagPresFilter > 3; }, "selects no filter (1 to 3 do)", flowDriverContext},
    {'F', 427, levelMasksTaken,
     "masks or scales the level differences of the surface-height equation of F 36 4 only (not under F 323 1 or 2)",
     [] { return FlagSurfLimit5 < 1 || FlagSurfLimit5 > 6; }, "selects no mask (1 to 6 do)", semiImplicitContext},
    {'F', 425, driverTail, kDriverTail, [] { return FlagSmoothNewCorners != 1 && FlagSmoothNewCorners != 2; },
     "only 1 and 2 smooth the corners of the columns that a move makes wet or dry", surfaceMoveContext},
    // The growth limit of the wet area compares a grid with the one before
    // it: a run whose grid is made once (no surface move, no bed change)
    // has nothing to limit.
    {'F', 430, [] { return driverTail() || transientSurfaceMethod() || runHasLetter('S'); },
     "keeps a column of a grid made anew (after a move of the free surface or a bed change of letter S) dry unless a "
     "side neighbour was wet in the grid before; the first grid of a run has no grid before it",
     nullptr, nullptr, [] { return surfaceMoveContext() + ", run letters " + letters(); }},
    {'F', 431, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagAddAnbShallow != 1; }, "only a first value of 1 adds the term of the shallow columns"},
    {'F', 432, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {'F', 437, [] { return FlagStressTerm <= 0; },
     "sets the pressure of the corner columns of block 1 in the corrections after the pressure correction, which F "
     "258 above 0 leaves out",
     nullptr, nullptr, stressTermContext},
    {'F', 438, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagWeightComp != 1 && FlagWeightComp != 2; },
     "only 1 and 2 select weights of their own (other values weigh by the velocity of the top cell, as 0 does)"},
    {'F', 439, depositDepthsTaken,
     "raises the boundary levels of the timei series by the deposition depths where a surface method moves the "
     "surface, and writes those depths into the dune file of F 370 of letter S, only",
     nullptr, nullptr, depositContext},
    {'F', 440, always, "", [] { return !(VertDiffTrekant > 1e-20) || VertDiffTrekant == 1.0; },
     "a factor of 1 (or of 1e-20 and below) leaves the eddy viscosity of the corner cells as it is"},
    {'F', 443, [] { return runHasLetter('O'); }, "selects the layout of the file fracres, which only letter O reads",
     [] { return FlagFracresVersion != 1; }, "only 1 selects the records of fractions alone (0 reads whole records)",
     lettersContext},
    {'F', 449, bedLayerSectionsWritten,
     "picks the bed-layer sections written after the 3-D ParaView file (F 329 sixth value 1, or F 48 10 and 90) "
     "only with more than two bed layers (F 134 above 2)",
     // Row 1 has no section of its own: the rows up to 1 from 0 or below
     // write the middle row (row 0) alone.
     [] { return tracerJ2 == 0 || (tracerJ2 == 1 && tracerJ1 <= 0); },
     "a second value of 0 writes the middle row, as 0 0 does, and so do the rows from 0 or below up to 1 (row 1 has "
     "no section)",
     bedLayerSectionsContext},
    {'F', 444, fastestRowKept,
     "sets the base level of the fastest row of each cross-section only in the grid-split prevention of F 371 12 to "
     "23, which keeps the levels in the moves of the free-surface driver (F 36 0 with a reference cell on G 6, "
     "2..10, 21 and 30, where K 2 lets the surface move) and, with a third value above 0, in the bed changes of the "
     "sediment loop (letter S)",
     [] { return FlagGrid13 != 1 && FlagGrid13 != 2; },
     "only 1 and 2 take the corner bed levels into the base level (other values take the bottom of the cell, as 0 "
     "does)",
     gridSplitRuleContext},
    {'F', 450, [] { return unstrucRead() && sedimentComputed(); },
     "sets the non-erodible level of a sediment computation (letter S or I) by the water depth less its second value "
     "under the grid of the file unstruc (letter U), where no koomin or koomink file gives that level, only",
     [] { return FlagGroyneArmour != 1; }, "only a first value of 1 sets the non-erodible level by the depth",
     lettersContext},
    {'F', 452, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 456, [] { return shorelineStep() && FlagTriangleAlgo == 1; },
     "moves the dry corner of a shoreline column between two shallow ones towards their middle only in the triangle "
     "algorithm of F 493 1 of the shoreline step of the grid generator (F 102 above 0)",
     nullptr, nullptr, shoreCornersContext},
    {'F', 465, slideLocationRuns,
     "counts the sweeps of the strain equations of the slide location only (letter N with F 248 2, the flow under F "
     "289 5, the slide step under F 289 4, the slide block of F 236 3)",
     nullptr, nullptr, soilContext},
    {'F', 466, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {'G', 28, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {'F', 468, semiImplicitMultigridStep,
     "drops the links along j above its level of the multigrid step of the semi-implicit surface of F 36 9 under F "
     "323 1 (or the surface moves of the groundwater of F 262 1) only, which F 168 above 0 with F 343 3 or above "
     "solves by F 486 0 without the Froude limit of F 351",
     // The step has at most F 168 levels (below 2 it does nothing), and the
     // links go on the levels above F 468 + 2.
     [] { return NoCasulliMG + 2 >= Flag2DAccSolver; },
     "the multigrid step has at most as many levels as F 168 gives, and only the levels above F 468 + 2 lose their "
     "links along j: F 168 must give more than F 468 + 2",
     semiImplicitStepContext},
    {'F', 469, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 470, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {'F', 471, [] { return sedimentLoop() && FlagThixo > 0; },
     "rebuilds the corner bed levels from the first grid, the summed bed change and the change of the slides before "
     "each bed change of the sediment loop (letter S), beside the mud layer of F 236 only",
     [] { return FlagGridConnect != 1; }, "only 1 rebuilds the corner bed levels", mudLettersContext},
    {'F', 472, kinematicRoutine, kKinematic, [] { return FlagSurfUpwind != 1 && FlagSurfUpwind != 2; },
     "it sets the upwind corner weights of F 179 1 and 2 back to equal ones, and F 179 gives no upwind weights"},
    {'F', 473, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {'F', 474, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagGradSurf != 1; }, "only 1 acts"},
    {'F', 475, backwaterCurve,
     "sets the friction of the backwater curve, which only letter Q, F 36 30, F 477 above 0 and F 36 4 with F 343 30 "
     "compute",
     nullptr, nullptr, backwaterContext},
    {'F', 477, driverTail,
     "computes the backwater curve before each move of the free-surface driver and scales the move by its rise, "
     "which moves the surface only under F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the "
     "surface move (second value 1)",
     nullptr, nullptr, surfaceMoveContext},
    {'F', 478, unstrucRead,
     "puts the W 1 level on the grid lines only where letter U reads a grid file that is generated again (a file of "
     "version 4, or F 112 1)",
     [] { return FlagNewSurface != 1; }, "only 1 puts the W 1 level on the grid lines", lettersContext},
    {'F', 479, [] { return driverTail() && FlagScaleFreeSource == 1; },
     "skips a move of the free-surface driver whose backwater scaling of F 477 1 falls below it, which only F 477 1 "
     "computes where the free-surface driver moves the surface (F 36 0 with a reference cell on G 6, 2..10, 21 and "
     "30, K 2 second value 1)",
     nullptr, nullptr, backwaterMoveContext},
    {'F', 482, transientRun,
     "leaves out the time term (1) or the pseudo-time term of F 292 1 and 5 (2) of a transient run (F 33 with a time "
     "step above 1e-08 s) only",
     [] {
       const bool pseudo = FlagInnerTimestep == 1 || FlagInnerTimestep == 5;
       return FlagPresStability != 1 && !(FlagPresStability == 2 && pseudo);
     },
     "only 1 leaves out the time term (outside a mud layer), and 2 only the pseudo-time term of F 292 1 and 5",
     timeStepContext},
    {'F', 486, casulliMultigridStep,
     "picks the solver of the multigrid step of F 36 9 (with F 168 above 0 and F 343 3 or above) only", nullptr,
     nullptr},
    {'F', 487, [] { return FlagPresGrad == 8 && pressureForceForms(); },
     "sets the vertical pressure term of the corrected pressure-gradient scheme of F 114 8 only, which the fast "
     "driver of F 170 does not take",
     nullptr, nullptr, pressureFormContext},
    {'F', 493, shorelineStep,
     "selects the triangle algorithm of the shoreline step of the grid generator only, which runs with F 102 above 0 "
     "beside an F 64 of that step (2..4, 11..13, 30..40, 100 and above)",
     nullptr, nullptr, shoreCornersContext},
    {'F', 494, always, "", [] { return FlagConcProf != 1; },
     "only 1 scales the wall laws by the sediment concentration of the bed cells"},
    // The depth-averaged driver (F 68 3) runs its wall laws on the cells of
    // its own block, one per water column, while the sediment moves in the
    // three-dimensional cells: the block's cells keep a concentration of 0,
    // and the factor 2.5 c + 1 of F 494 1 is 1 there (the dredged trench
    // under F 68 3 with F 494 1: its field and bed change to the last digit).
    {'F', 494, always, "", [] { return FlagConcProf == 1 && controlchecks::noVerticalExchange(); },
     "every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws act on its own block of one "
     "cell per water column, and the sediment moves in the cells of the three-dimensional grid: the block's cells "
     "carry no concentration, and the factor 2.5 c + 1 by which F 494 1 scales the wall laws is 1 in each of them"},
    {'F', 496, [] { return correctedPressureForce() && pressureForceForms(); },
     "picks the lateral form of the pressure force of F 114 8 only, which the fast driver of F 170 does not take",
     nullptr, nullptr, pressureFormContext},
    {'F', 490, [] { return debugging == 'D'; },
     "reports the newly wet columns of a new grid whose pressure was not filled or is steep, in boogie and with the "
     "debug letter D of F 1 only (it changes no field)",
     nullptr, nullptr, debugContext},
    {'F', 491, [] { return FlagRemovePonds > 0; },
     "sets the share of the deepest inflow depth from which the pond removal of F 394 seeds its inflow cells only",
     nullptr, nullptr, pondsContext},
    {'F', 492, always, "", [] { return FlagGridStabFix1 != 1 && FlagGridStabFix1 != 2 && !shorelineStep(); },
     "only 1 and 2 raise the dry grid lines between wet columns (another value changes only how the shoreline step "
     "of the grid generator, F 102 above 0, finds the neighbours of a column)"},
    {'F', 503, [] { return UMethod2 > 0; },
     "collapses the cells beside dry columns to triangles in the second grid generator of F 488 only", nullptr,
     nullptr, generatorContext},
    {'F', 504, subBedStacksSpread,
     "spreads the upper cells of the sub-bed block over the sliding layer, which only the sub-bed block of the slides "
     "of F 236 2 and above (not 3) or of F 262 has where F 289's second value is 0",
     nullptr, nullptr, subBedContext},
    // The default slope 0.015 adds a force: 0 takes it away.
    {'F', 505, constantSlopeGravity,
     "sets the slope of the constant-slope gravity that F 181 4 adds to the u equation, and not beside the mud layer "
     "of F 236",
     nullptr, nullptr, gravityMudContext},
    {'F', 506, [] { return UMethod2 > 0; },
     "orders the pond and stability steps of the columns in the second grid generator of F 488 only", nullptr,
     nullptr, generatorContext},
    {'F', 509, [] { return UMethod2 == 1; },
     "sets the thickness of the bed layer of the second grid generator under F 488 1 only", nullptr, nullptr,
     generatorContext},
    {'F', 510, generatedLevelTable,
     "sets the exponent of the level table that the second grid generator computes under F 488 1 where no G 3 "
     "gives one, only",
     nullptr, nullptr, levelTableContext},
    {'F', 511, [] { return UMethod2 > 0; },
     "sets the exponent of the levels of the bed layer in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {'F', 513, inflowMomentumTaken,
     "adds momentum at the inflow faces of discharge group 1 without vegetation (F 115 0), or shares it out over the "
     "cells under F 115 101, only",
     [] { return !(std::fabs(momentumAddInflow) > (FlagDragDLL == 0 ? 1e-10 : 1e-20)); },
     "a momentum of 1e-10 or below (1e-20 under F 115 101) adds none", vegetationContext},
    {'F', 514, [] { return FlagDragDLL > 0; },
     "shifts the time levels of the vegetation of F 115 by the scour depth (first value 1, or above 30, with its "
     "second value added) and multiplies the C and N records of its file vegdata (third value) only; a first value "
     "above 0 also writes the file scour in the sediment loop",
     [] {
       const bool scour = (FlagSinkScour == 1 || FlagSinkScour > 30) && VegTimes >= 2;
       return !scour && porosMultiplier == 1.0;
     },
     "only 1 and values above 30 shift the time levels of the vegetation by the scour depth, and only where F 201 "
     "gives more than one time level (its third value); a first value above 0 only writes the file scour",
     vegetationContext},
    {'F', 519, [] { return UMethod2 > 0; },
     "keeps the points of the bed layer at or below the water level (which lowers only those of a dry grid line "
     "beside a wet column) in the second grid generator of F 488 only",
     [] { return FlagFollowSurface != 1; }, "only 1 keeps the points of the bed layer at or below the water level",
     generatorContext},
    {'F', 518, always, "", [] { return FlagScaleInterpol != 1; },
     "only 1 scales the velocities carried to a water column that a grid change deepens"},
    {'F', 520, equationMultigrid,
     "sets the sweeps of the coarse levels of the column multigrid of F 168 (above 0) only", nullptr, nullptr,
     multigridSolverContext},
    {'F', 522, always, "", [] { return FlagBarcelona <= 0; },
     "only a first value above 0 writes the cross-section of its second value (the files barcelona), and no "
     "computation takes the cross-section without it"},
    {'F', 523, shallowWaterCornersMoved,
     "measures the geometry of the grid again at every call, which gives other figures than the geometry measured "
     "once per grid only after the shallow-water solver of run letter L (with F 311) has moved the top corners of "
     "its block (every grid build, and the lowering of the grid by F 395, measure it anew anyway)",
     nullptr, nullptr, shallowWaterContext},
    // The fast driver's kernels hold the rough wall law of their own (the
    // channel under F 170 1 with F 15 10 or 20: its field to the last digit).
    {'F', 15, always, "", [] { return FlagWallAll != 0 && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law whatever F 15 says"},
    // The fast driver takes the pressure force of its momentum rows from the
    // grid-line differences of its own kernel, whatever F 114 says (the
    // channel under F 170 1 with F 114 50 and 100: its field to the last
    // digit). 20 also gives the cells above the bottom of a column the side
    // neighbours of its lowest cell, which the velocity corrections of
    // F 157 20 take under every driver.
    {'F', 114, always, "", [] { return fastKernelsOnly() && !substituteNeighboursTaken(); },
     "the fast driver of F 170 computes the pressure force of its momentum equations in a form of its own (the "
     "differences along the grid lines, second-order at the ends with the fifth value of F 69) whatever F 114 says, "
     "and 20 acts there only by the substitute neighbours that the velocity corrections of F 157 20 take (without "
     "F 291's third value above 0)"},
    // The fast driver forms the production of k in its own kernel, from the
    // strain rate alone (the channel under F 170 1 with F 272 1 and 10: its
    // field to the last digit); values above 1, which the reading refuses
    // under the other drivers, act there no more.
    {'F', 272, always, "", fastKernelsOnly,
     "the fast driver of F 170 forms the production of k in its own kernel, from the strain rate, whatever F 272 "
     "says"},
    // The corrections of the wall law by the pressure gradient along a side
    // wall (1, 2, 4, 5) are the other drivers' wall laws'; the fast driver's
    // has none (the channel under F 170 1 with F 273 1, 2 1, 4 and 5: its
    // field to the last digit).
    {'F', 273, always, "", fastKernelsOnly,
     "the fast driver of F 170 gives the cells at the side walls its own rough wall law, with no correction for the "
     "pressure gradient along the wall, whatever F 273 says"},
    // The corner rule of F 546 is a step of the epsilon fixing of the other
    // drivers' wall laws; the fast driver's has none (the channel under
    // F 170 1 with F 546 1: its field to the last digit).
    {'F', 546, always, "", [] { return FlagWallCorner != 0 && fastKernelsOnly(); },
     "the fast driver of F 170 fixes the epsilon of every cell at a wall by its own rough wall law, with no rule for "
     "the corners of a side wall and the bed, whatever F 546 says"},
    // The fast driver's rough wall law takes no concentration (the
    // dredged trench under F 170 1 with F 494 1: its field to the last
    // digit).
    {'F', 494, always, "", [] { return FlagConcProf == 1 && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law, which the sediment "
     "concentration does not scale, whatever F 494 says"},
    // The fast driver gives the inflow its momentum in an inflow pass of its
    // own, which adds no extra momentum (the channel under F 170 1 with F 513
    // 1: its field to the last digit); the share over the cells under F 115
    // 101 is a momentum source, which it takes.
    {'F', 513, always, "",
     [] { return FlagDragDLL == 0 && std::fabs(momentumAddInflow) > 1e-10 && fastKernelsOnly(); },
     "the fast driver of F 170 gives every inflow face the momentum of its own discharge in an inflow pass of its "
     "own, which adds no extra momentum (it shares it out over the cells under F 115 101)"},
    {'F', 555, always, "", [] { return FlagCorrApSimple != 1; },
     "only 1 doubles the coefficients of the pressure correction across a cell from a wall face"},
    {'F', 555, wallDoublingTaken,
     "doubles the coefficients of the pressure correction across a cell from a wall face in the pressure stage of "
     "the main driver only (also under grid sequencing, after the depth-averaged flow of F 68 4 and in the slide "
     "steps, but not under F 171 4 and 5, which have no pressure stage); the modular, the fast, the hydrostatic and "
     "the depth-averaged drivers correct the pressure without it",
     nullptr, nullptr, wallDoublingContext},
    {'F', 524, always, "", [] { return FlagShapeInflow != 1 && FlagShapeInflow != 2; },
     "only 1 and 2 shape the inflow profile (2 by the parabola whose factor the second value gives)"},
    // 2 shapes the inflow's momentum in the inflow terms of boundary(), which
    // the fast driver replaces by an inflow pass of its own (the channel
    // under F 170 1: its field to the last digit); 1 shapes the water.
    {'F', 524, always, "",
     [] { return FlagShapeInflow == 2 && fastDriverTakesTheFlow(); },
     "2 shapes the momentum of the inflow in the inflow terms of the other drivers, and the fast driver of F 170 "
     "gives every inflow its momentum in an inflow pass of its own (1, which shapes the inflow's water, acts "
     "there)"},
    {'F', 525, buoyancyInK,
     "bounds the buoyancy in the production of k of F 71 4 to 6 only, where the water's density varies (the "
     "suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {'F', 526, stratificationWeighed,
     "takes the velocity gradient of the near-bed density current in the damping of the turbulent exchange by the "
     "density stratification of F 71 1 and 2 only, where the water's density varies (the suspended sediment of F 37 "
     "above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {'F', 527, [] { return TurbulenceModel >= 18 && TurbulenceModel <= 20; },
     "scales epsilon as the turbulence models of F 24 18, 19 and 20 compute it from k only", nullptr, nullptr,
     turbulenceModelContext},
    {'F', 528, [] { return UMethod2 > 0; },
     "corrects the level counts of the bed layer in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {'F', 530, kinematicRoutine, kKinematic, [] { return FlagLimitSurf < 1 || FlagLimitSurf > 5; },
     "selects no limit (1 to 5 do)"},
    {'F', 531, [] { return UMethod2 > 0; },
     "gives the bed layer of rough columns two levels in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {'F', 532, sedimentLoop, "varies the time step of the sediment loop (letter S) only",
     [] { return varTimeInterval <= 0; }, "an interval (first value) of 0 keeps the time step of F 33",
     lettersContext},
    {'F', 533, shorelineStep,
     "moves the corners of the shoreline columns along their edges in the shoreline step of the grid generator only, "
     "which runs with F 102 above 0 beside an F 64 of that step (2..4, 11..13, 30..40, 100 and above)",
     nullptr, nullptr, shoreCornersContext},
    {'F', 534, buoyancyWeighedByC3e,
     "weighs the buoyancy in the production of k of F 71 5 and of epsilon of F 71 6 only, where the water's density "
     "varies (the suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {'F', 535, keptBedLevelRead,
     "keeps the bed levels, less its value in metres, as the non-erodible level in the bed interpolation of letter "
     "V, writes that level into the file koomin.bed of letter H in place of the bed levels, and holds back the "
     "height of a dune of the dune files of F 552 where the bed under it is not thicker than 0.9 times its value, "
     "only",
     [] { return FlagMakeKoomin < 1; }, "only a value above 0 keeps a non-erodible level", keptBedLevelContext},
    {'F', 539, transientRun,
     "shifts the water levels with the boundary levels of the timei series, which only a transient run (F 33) reads",
     [] { return FlagWaterlevelModify <= 0; }, "only a value above 0 shifts the levels", timeStepContext},
    {'F', 541, equationMultigrid,
     "sets the discharge of group 1 above which the column multigrid of F 168 (above 0) accelerates the pressure "
     "correction only",
     nullptr, nullptr, multigridSolverContext},
    {'F', 542, [] { return FlagRemovePonds > 0; },
     "clears the pressure of the columns that the pond removal of F 394 (above 0) empties only",
     [] { return FlagPondsPres != 1; }, "only 1 clears the pressure of the emptied columns", pondContext},
    {'F', 543, [] { return FlagDragDLL > 0; },
     "clears the vegetation of the bed cells under a steep pressure gradient in the vegetation of F 115 only",
     [] { return !(presGradPorosBed > 0.0001); }, "only a gradient above 0.0001 Pa/m clears any bed cell",
     vegetationContext},
    {'F', 547, timeiBeside, "repeats the records of the timei file after themselves only",
     [] { return NoRepeatTimei <= 0; }, "only a value above 0 repeats the records", timeiContext},
    {'F', 548, [] { return UMethod2 > 0; },
     "marks the columns at the edges of triangles of the grid for their eddy viscosity in the second grid generator "
     "of F 488 only",
     [] { return FlagTriEdges < 1 || FlagTriEdges > 3; },
     "selects no factor (1 to 3 multiply the eddy viscosity of the velocities at the edges of triangles by 100, 20 "
     "or 5)",
     generatorContext},
    {'F', 549, [] { return FlagFlush >= 1; },
     "makes the pressures hydrostatic below the water surface after each flush of a diverging flow, which only F 219 "
     "above 0 makes",
     [] { return FlagPresCrash != 1; }, "only 1 makes the pressures hydrostatic after a flush", flushContext},
    {'F', 550, always, "", [] { return FlagFlowDirCor != 1; },
     "only 1 turns the flow back where water leaves a cell through every face"},
    {'F', 551, [] { return runHasLetter('P'); },
     "sets the height of the porosity steps of the vegetation that letter P converts from the STL surface only",
     nullptr, nullptr, lettersContext},
    {'F', 554, always, "", [] { return FlagConnectStability < 1 || FlagConnectStability > 99; },
     "only 1 to 99 passes relax the pressures of neighbouring cells after a grid change"},
    {'G', 62, surfaceReferenceTaken,
     "gives the reference cells, the outflow groups, the relaxation and the convergence limit of the surface moves "
     "of the classic update (F 36 0) and the free-surface driver (F 36 2..10, 21, 30) only, which move the surface "
     "where K 2 has a second value of 1; the kinematic surface (F 36 1, 11..19) and the level set (F 36 50) take "
     "none of them",
     nullptr, nullptr, surfaceReferenceContext},
    {'G', 7, outflowBalance, "counts discharge groups as outflows in the volume balance of F 287 2 to 7 only",
     everyGroupAnInflow,
     "only a first value other than 0 counts a group as an outflow (0 counts it as an inflow, as without G 7)",
     outflowBalanceContext},
    {'F', 40, [] { return TemperatureFlag == 1; },
     "scales the forces of the density gradients of the water temperature only, which component 0 holds where F 67 "
     "1 makes it the temperature",
     nullptr, nullptr, componentTemperatureContext},
    {'F', 54, transientRun,
     "ends the inner iterations of a time step of a transient run (F 33 with a time step above 1e-08 s) only: a "
     "steady flow makes all its inner iterations",
     nullptr, nullptr, timeStepContext},
    {'F', 96, always, "", [] { return OneCellSource != 1; }, "only 1 adds the term of the dead-end cells"},
    {'F', 66, nestedBlocks,
     "relaxes the cells of nested blocks towards their parent cells of the coarse grid only, which only a grid file "
     "(letter U or B) or the refined block of F 130 gives",
     [] { return !(NestInterpolRelax > 1e-8); }, "a relaxation of 1e-08 or below relaxes nothing", nestContext},
    {'F', 63, componentSchemeTaken,
     "sets the convection scheme of the water-quality components (1, where F 50 or F 67 give some) and, where an "
     "F 37 line stands before it, of the suspended sediment of the sediment loop (letter S) only",
     nullptr, nullptr, componentSchemeContext},
    {'F', 73, windGiven, "sets the drag law of the wind of F 52 only, which a wind speed above 1e-10 m/s switches on",
     nullptr, nullptr, windContext},
    {'F', 74, transientRun,
     "sets where the time term of a transient run (F 33 with a time step above 1e-08 s) enters the velocity "
     "equations only",
     nullptr, nullptr, timeStepContext},
    {'F', 415, transientRun,
     "damps the columns along the sides of block 1 through the time term of a transient run (F 33 with a time step "
     "above 1e-08 s) only",
     [] { return FlagSideDamp != 1 && FlagSideDamp != 2; }, "selects no damping (1 and 2 do)", timeStepContext},
    // The main, modular and hydrostatic drivers add the damping with their
    // time terms; the fast driver's equations have none of it.
    {'F', 415, [] { return !transientRun() || (FlagSideDamp != 1 && FlagSideDamp != 2) || !fastDriverTakesTheFlow(); },
     "damps the columns along the sides of block 1 in the equations of the main, the modular and the hydrostatic "
     "drivers only; the fast driver of F 170 adds no side damping",
     nullptr, nullptr, driverContext},
    // 2 damps the k equation, which F 24 4 to 7 do not solve.
    {'F', 415,
     [] {
       return !transientRun() || FlagSideDamp != 2 || fastDriverTakesTheFlow() ||
              !(TurbulenceModel >= 4 && TurbulenceModel <= 7);
     },
     "damps with 2 the columns along the sides of block 1 in the k equation only, which the turbulence models of "
     "F 24 4 to 7 do not solve",
     nullptr, nullptr, turbulenceModelContext},
    {'F', 435, timeiBeside,
     "sets the discharges of the groups from the time series of the timei file before each flow only", [] {
       return FlagUpdateDischarge != 1;
     },
     "only 1 sets the discharges of the groups from the series", timeiContext},
    {'F', 81, timeiBeside, "bounds the records of the timei file that the series arrays hold only", nullptr, nullptr,
     timeiContext},
    // The hydrostatic and the depth-averaged drivers add the Coriolis force
    // without the stabiliser (the channel and the flume under F 68 1 and 3
    // with F 80 0 1: their fields to the last digit).
    {'F', 80, [] { return !controlchecks::everyFlowDepthAveraged() || runHasLetter('D'); },
     "weighs the stabiliser of the Coriolis force on the diagonal of u and v, which the main, the modular and the "
     "fast driver add; the hydrostatic and the depth-averaged drivers (F 68 1 and 3) add the force alone",
     nullptr, nullptr, flowDriverContext, 2},
    {'F', 85, [] { return FlagTFS == 0; },
     "switches off the continuity test of the flow drivers and the balance check of the discharge groups, which "
     "run under the classic update of F 36 0 only",
     nullptr, nullptr},
    {'F', 90, bedFormRoughnessTaken,
     "takes the roughness of the bed cells from the bed forms with 2 to 6 only in the bed concentration of the "
     "sediment computation (run letter S or I)",
     noRoughnessSource, "selects no roughness source (1 takes the bedrough file, 2 to 6 the bed forms)",
     lettersContext},
    {'F', 90, always, "", depthAveragedRoughnessIdle,
     "every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws take the roughness of F 16 "
     "on its own block of one cell per water column, and F 90 gives its roughness to the bottom cells of the "
     "three-dimensional grid, which no computation of this run reads (the dune drag of F 498 1, the log-law bed "
     "shear of F 499 2 and 4 to 6, F 60 1 and the shoreline step of F 102 would, and F 90 4 to 6 in the bed "
     "concentration); only the log-law shear of the time series and the written roughness show it"},
    {'F', 89, shoreCornersMoved,
     "bounds how far a dry corner of a shoreline column slides along an edge, in the cells of F 64 10 and in the "
     "shoreline step of the grid generator (F 102 above 0) by its edge moves (F 533 above 0) and the triangle "
     "algorithm of F 493 1 only",
     nullptr, nullptr, shoreCornersContext},
    {'F', 92, always, "", [] { return PorosWallFlag != 1; },
     "only 1 acts (it clears the cells thinner than F 86 in the wall laws and gives the columns thinner than F 86 "
     "a wall pass of their own); 2 and 3 select a friction of the cells within the roughness height that no "
     "computation makes"},
    {'F', 98, controlchecks::blockCorrectionCalled,
     "selects how the correction along the grid lines of the blocks of the three-dimensional grid solves them, "
     "which the flow drivers call for the equations whose K 5 value is 1, 2 or 3 only, not on the grid of the "
     "quasi-neighbours of F 137, and the hydrostatic and the depth-averaged drivers (F 68 1 and 3) in the pressure "
     "correction of their depth-averaged block alone, which it does not walk",
     nullptr, nullptr, blockCorrectionContext},
    {'F', 99, sedimentLoop, "sets how often the bed changes of the sediment loop (letter S) regenerate the grid",
     nullptr, nullptr, lettersContext},
    {'F', 181, always, "", [] { return kinematicSurfaceMethod() && FlagGravity == 1; },
     "the kinematic surface of F 36 1 and 11..19 sets F 181 1 itself"},
    {'F', 287, always, "",
     [] { return FlagGlobFlux < 2 || FlagGlobFlux > 7; },
     "only 2 to 7 set the discharge of the outflow groups by the volume balance (1 measures the volume a surface "
     "move stores, which only they read)"},
    {'F', 327, always, "", [] { return FlagInvApSmooth != 1; },
     "only 1 gives the cells of a column over a thin bottom cell the mean of their 1/ap"},
    {'F', 328, always, "", [] { return FlagWaterSolveNew != 1; }, "only 1 selects the modular flow driver"},
    {'F', 351, froudeLimitTaken,
     "limits the Froude number only in the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and F 323 1 and "
     "2, the backwater curve (letter Q, F 36 30, F 477, F 36 4 with F 343 30) and the grid-split rules of F 371",
     nullptr, nullptr, froudeLimitContext},
    {'F', 372, slideLayerFlow,
     "bounds the pressure of the slide layer with 2 only while the mud layer of F 236 (above 0) computes", [] {
       return FlagFilterPressure < 1 || FlagFilterPressure > 2;
     },
     "selects no filter (1 filters the pressure correction, 2 bounds the pressure of the slide layer)",
     mudLayerContext},
    {'F', 395, gridLoweredAtResiduals,
     "lowers the grid after the tenth inner iteration of an outer iteration of the main flow driver only (F 33, or "
     "F 489 for the first step of a transient or sediment run, must give more than ten inner iterations)",
     [] { return FlagModifyGrid <= 0 || !(DzModifyGrid > 0.0); },
     "only a first value above 0 lowers the grid, and only to a depth (third value) above 0 below the water level "
     "(the bed lies below the level itself)",
     innerIterationsContext},
    {'F', 386, always, "", [] { return FlagBagger <= 0 || FlagBagger > 4; },
     "a first value of 0 or below, or above 4, dredges and feeds nothing (1 to 4 do, by the file bagger, in the "
     "sediment loop of letter S), and the second value, the number of dredging events, acts only beside them"},
    {'F', 387, [] { return FlagGridStab5 == 2 || FlagGridStab5 == 8 || FlagFlush > 0; },
     "sets the least depth of the cells of the grid only where the corner-level rule of the fifth value of F 159 is "
     "2 or 8 (a flushed flow of F 219 may switch to 2)",
     nullptr, nullptr,
     [] { return "F 159 fifth value " + std::to_string(FlagGridStab5) + ", F 219 " + std::to_string(FlagFlush); }},
    {'F', 390, shorelineStep,
     "puts the corners of the lowest cells of the inflow columns back on the grid lines in the shoreline step of the "
     "grid generator (F 102 above 0 beside an F 64 of that step) only",
     [] { return FlagFixGrid != 1; }, "only 1 puts the corners of the inflow cells back on the grid lines",
     shoreCornersContext},
    {'F', 392, [] { return runHasLetter('B'); },
     "sets the summed bed change of every grid line to 0 as letter B reads the restart file alldata, only",
     [] { return FlagSetZeroBedmove != 1; }, "only 1 sets the summed bed change to 0", lettersContext},
    {'F', 393, [] { return runHasLetter('B'); },
     "sets the non-erodible level of every grid line to its first bed level as letter B reads the restart file "
     "alldata, only",
     [] { return FlagSetLimBedOri != 1; }, "only 1 sets the non-erodible level to the first bed level",
     lettersContext},
    {'F', 396, cornerSharesTaken,
     "gives the four corners of a column equal shares of its bed change in the bed change of F 255 0 of the "
     "sediment loop (letter S) only (F 68 2 moves the bed in place)",
     nullptr, nullptr, layerStackContext},
    {'F', 397, always, "", wallLimitersSelectNone,
     "only 1, 3, 4, 5 and 6 (first value) select a limiter of the wall law of the velocities, and 1, 2, 3, 5 and 6 "
     "(second value) one of k; the limits (third and fourth values) act only with the first value 1 or 4 and the "
     "second 1 or 2"},
    {'F', 481, pressureScaledBeforeMove,
     "subtracts the reference pressure before the surface methods F 36 2..5, 7..10, 21 and 30 move the free surface "
     "after an outer iteration of the main flow driver only (F 432 0, K 2 second value 1)",
     nullptr, nullptr, scaledPressureContext},
    // Sediment and bed: read by the sediment loop and the bed-concentration
    // formulas alone.
    {'F', 4, sedimentComputed, kSediment, [] { return iter_morph == defaultOf('F', 4, 1); },
     "only the second value, the inner iterations of the suspended load in each time step of letter S, acts; the "
     "first and third are used by no computation",
     lettersContext},
    {'F', 6, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 10, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 11, grainDensityTaken,
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and in the turbidity current of F 18 above 0.001",
     nullptr, nullptr, turbidityContext},
    {'F', 12, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 26, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 56, sedimentLoop, "lets the bed slide only in the bed changes of the sediment loop (letter S)",
     [] { return IterAvalanche <= 0; },
     "only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the "
     "slide methods); with 0 nothing slides, and no computation takes the angle of the second value",
     lettersContext},
    {'F', 60, sedimentComputed, kSediment, [] { return !referenceLevelActs(); },
     "only a first value of 1 or 2 sets a reference level of its own for van Rijn's suspended-load concentration, "
     "which the bed concentrations of letter I, and of the sediment loop under F 10 R, take with F 84 0 and 2 (1 "
     "also with F 84 7); any other value keeps the half height of the bottom cell, as 0 does, and no computation "
     "reads the second value",
     lettersContext},
    {'F', 60, always, "", referenceLevelActs,
     "no computation reads it; only the first value, the reference level of van Rijn's suspended-load "
     "concentration, acts",
     formulaContext, 2},
    {'F', 78, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 83, sedimentComputed, kSediment, bedLoadFormulaIdle,
     "it shapes van Rijn's bed-load concentration, which only F 84 1 and 2 take (F 84 4 its first value alone), in "
     "the bed concentrations of letter I and of the sediment loop under F 10 R",
     lettersContext},
    {'F', 84, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 103, sedimentComputed, kSediment, bedFormRoughnessChoiceIdle,
     "it picks the roughness of a bed too thin for forms only among the roughnesses that F 90 2 to 6 take from the "
     "bed forms (2 that of 0 in van Rijn's formula), and with 2 relaxes the bed-form heights of van Rijn's formula "
     "(F 10 R in the sediment loop, or letter I), which only F 90 3 to 6, F 60 1, F 144 1 and 3, F 172 1 to 3, "
     "F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under the fast driver of F 170), F 475 2 "
     "and above in a backwater curve, F 498 1, F 499 1, the plot variable b (G 24, or P 4) and the bedres file "
     "(F 329 second value) read; this run takes neither",
     lettersContext},
    {'F', 106, [] { return sedimentComputed() || runHasLetter('O'); },
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and where letter O reads the file fracres",
     nullptr, nullptr, lettersContext},
    {'F', 109, bedSlopeTangentsTaken,
     "acts only in the bed-slope correction of the critical shear of F 182 1 to 10 (or F 7 B), in the bed "
     "concentrations of letter I and of the sediment loop under F 10 R, and with its first value in the skewed bed "
     "change of F 205 9 (letter S)",
     nullptr, nullptr, bedSlopeContext},
    {'F', 131, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 163, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 172, sedimentComputed, kSediment,
     [] { return !vanRijnConcentrations() || FlagShearBedform < 1 || FlagShearBedform > 3; },
     "only 1 to 3 scale the shear by the bed forms, and only in van Rijn's bed concentrations (letter I, or the "
     "sediment loop under F 10 R)",
     lettersContext},
    {'F', 204, sedimentComputed, kSediment,
     [] {
       const bool slopeWindow = FlagBedslopeCorrection == 1 || FlagBedslopeCorrection == 2;
       return !(slopeWindow && vanRijnConcentrations()) || sizeBedCritCorr < 1e-7;
     },
     "it sizes the window of the mean bed slope only in the bed-slope correction of F 182 1 and 2, in van Rijn's bed "
     "concentrations (letter I, or the sediment loop under F 10 R), and only at 1e-07 m or above",
     lettersContext},
    {'F', 205, sedimentComputed, kSediment,
     [] {
       const int v = FlagSkewedBedchange;
       return v <= 0 || v == 7 || v == 8 || v == 10 || v > 21;
     },
     "only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and below, 7, 8, 10 and above 21 skew "
     "none), and no computation takes the second value then",
     lettersContext},
    {'F', 217, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 222, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 242, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 251, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 251, always, "",
     [] { return sedimentComputed() && (FlagShields < 1 || FlagShields > 3 || shieldscoeff > 0.0); },
     "only 1 to 3 pick a Shields curve of their own (other values take the curve of 0), and only where F 11 gives "
     "no critical Shields number above 0"},
    {'F', 252, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 253, [] { return sedimentComputed() || FlagImplicitSedim != 1; }, kSediment, nullptr, nullptr,
     lettersContext},
    {'F', 255, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 256, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 266, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 266, slopeCheckTakenOrNamed,
     "checks the slopes of the bank columns in the bed change of F 255 0 of the sediment loop (letter S) only",
     slopeCheckSelectsNothing,
     "only 1 checks the slopes of the bank columns (other values above 0 only compute the groundwater of F 262 "
     "there, and without it nothing)",
     slopeCheckContext},
    {'F', 270, sedimentLoop, "lets the bed slide only in the bed changes of the sediment loop (letter S)",
     [] { return IterAvalanche <= 0; },
     "only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the "
     "slide methods); with 0 nothing slides, and no computation takes the angles of the second and third values",
     lettersContext},
    {'F', 270, upSlopeAngleTakenOrNamed,
     "gives the critical slope up the flow, which only the slide method 201 blends with the third value by the "
     "flow direction",
     nullptr, nullptr, slideMethodContext, 2},
    {'F', 279, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 304, sedimentComputed, kSediment, bedVersionIdle,
     "only the suspended-load solvers of F 37 2 (not beside F 303 2 and above) and F 37 3 bound the concentration "
     "they pick up from the bed by it, and with one grain size only 1 changes that concentration (the bound of 2 "
     "and above is the concentration itself)",
     lettersContext},
    {'F', 310, sedimentComputed, kSediment,
     [] { return !(runHasLetter('O') || runHasLetter('B') || FlagUseBedres > 0); },
     "it settles the start of a bed whose layers do not fill the sediment between the grid's bed and the level of "
     "the koordina file, which only a bed file can give (the fracres of letter O, the restart file of letter B or "
     "the bedres of F 306), and this run reads none",
     lettersContext},
    {'F', 317, [] { return FlagPresMPIboundary == 8; },
     "gives the reference grid line of the pressure limit of F 316 8 only", [] { return jPresUp[1] == 0; },
     "only its first entry (F 317 1) gives the grid line of the pressure limit; no computation reads the others",
     [] { return "F 316 " + std::to_string(FlagPresMPIboundary); }},
    {'F', 320, vanRijnConcentrations,
     "gives the cells at the inflow faces (above 19 also those at the outflow faces) the turbulent energy of their "
     "inner neighbours only in van Rijn's bed concentrations, those of letter I and of the sediment loop under F 10 R",
     nullptr, nullptr, sedimentFormulaContext},
    {'F', 330, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 385, sedimentComputed, kSediment,
     [] { return FlagCohesion <= 0 || (FlagCohesion != 2 && InitValueCohesion == 0.0 && NoCohesiveDepth < 1); },
     "only a first value above 0 gives the bed a cohesion, and only 2 (the file cohesion) or a start value (second "
     "value) other than 0 a cohesion other than 0, unless F 330 gives the cohesion by depth",
     lettersContext},
    {'F', 411, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 412, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 413, continuityCorrectionTaken,
     "scales with 1 the fluxes of each cross-section to the discharge of group 1 in the sediment loop (letter S), and "
     "corrects with 2 and 3 the u of the first cross-sections in the main flow driver only",
     [] { return FlagCorrectContinuity < 1 || FlagCorrectContinuity > 3; }, "selects no correction (1 to 3 do)",
     flowDriverContext},
    {'F', 414, bedChangeSmoothTaken,
     "hands the bed change of a column that stands too high to its lowest neighbour in the sediment loop (letter S) "
     "only where the solver of the multi-layer bed (F 37 3) has formed that change before the fractions take it "
     "(under F 37 1 and 2 the fractions form it themselves after the move)",
     nullptr, nullptr, sedimentModelContext},
    {'F', 417, plasticsTaken,
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and in the output variable Z 106 of G 24",
     nullptr, nullptr, plasticsContext},
    {'F', 421, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 434, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 441, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 442, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 445, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 447, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 448, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 451, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 454, sedimentLoop, "computes the flow of the sediment loop (letter S) only every that many steps",
     nullptr, nullptr, lettersContext},
    {'F', 455, sizeEquations,
     "puts the sediment inflow into the lowest cells of the inflow faces only in the equations of the grain sizes of "
     "the sediment loop (letter S), which several sizes or F 37 3 solve (one size under F 37 1 and 2 takes the whole "
     "inflow face)",
     nullptr, nullptr, sizesContext},
    {'F', 457, [] { return sizeEquations() && FlagCyclicS > 0; },
     "multiplies the concentrations that the cyclic sediment inflow of F 174 feeds back from the outflow to the "
     "inflow only in the equations of the grain sizes of the sediment loop (letter S), which several sizes or F 37 3 "
     "solve",
     nullptr, nullptr, cyclicContext},
    {'F', 458, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 459, sedimentComputed, kSediment, [] { return FlagShearSmooth > 5; },
     "selects no smoothing of the bed shear (1 to 5 do)", lettersContext},
    {'F', 460, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    // In a sediment computation: only the roughness that F 90 2 to 6 take
    // from the bed forms is smoothed.
    {'F', 460, [] { return !sedimentComputed() || FlagRoughness > 1; },
     "smooths the roughness of the bed cells that F 90 2 and above take from the bed forms only", [] {
       return sedimentComputed() && FlagSmoothKs != 1 && FlagSmoothKs != 2;
     },
     "only 1 and 2 smooth the roughness of the bed cells", roughnessContext},
    {'F', 463, [] { return sedimentLoop() && FlagDepthDeposit > 0; },
     "counts the grid lines at the downstream end of block 1 whose deposition depth F 439 takes, in the sediment "
     "loop (letter S) only",
     nullptr, nullptr, depositCountContext},
    {'F', 464, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 467, sedimentLoop,
     "scales the concentrations to the new cell volumes after each bed change of the sediment loop (letter S) only "
     "(0 leaves them)",
     nullptr, nullptr, lettersContext},
    {'F', 476, sedimentComputed, kSediment, [] { return !vanRijnHeightsRead(); },
     "it picks the formula of the bed-form heights of van Rijn's bed concentration only (F 10 R in the sediment "
     "loop, or letter I; the total-load formulas take the transport stage), which only F 90 3 to 6, F 60 1, "
     "F 144 1 and 3, F 172 1 to 3, F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under the "
     "fast driver of F 170), F 475 2 and above in a backwater curve, F 498 1, F 499 1, the plot variable b (G 24, or "
     "P 4) and the bedres file (F 329 second value) read; this run has none of them",
     lettersContext},
    {'F', 484, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 281, [] { return FlagDuneEddy < 1 || FlagDuneEddy > 4 || bedFormHeightsGiven(); },
     "adds with 1 to 4 a viscosity in proportion to the bed-form height of each column, and only the bed "
     "concentration of a sediment computation (run letter S or I), a bedres file that letter R reads and the dune "
     "search of F 552 give the bed cells a bed-form height",
     [] { return FlagDuneEddy < 1 || FlagDuneEddy > 6; },
     "only 1 to 6 add a dune-induced viscosity (the second value is its factor)", bedFormContext},
    {'F', 497, perSizeEquations,
     "puts the sediment inflow near the bed in the equations of each grain size of the sediment loop (letter S) only, "
     "which several sizes (G 1 fourth value) or F 37 3 ask for",
     nullptr, nullptr, perSizeContext},
    // In a sediment computation: only the solver of several grain sizes
    // under F 37 2 sums the fractions.
    {'F', 484, [] { return !sedimentComputed() || severalSizesOfF37Two(); },
     "sets how the pick-up of each grain size takes the fractions only in the suspended-load solver of several grain "
     "sizes under F 37 2 in the sediment loop (letter S)",
     [] { return sedimentComputed() && (FlagSumFractions < 1 || FlagSumFractions > 3); },
     "only 1 to 3 change how the pick-up takes the fractions", sizesContext},
    {'F', 498, bedFormHeightsGiven,
     "adds the form drag of the bed forms to the momentum equations, and only the bed concentration of a sediment "
     "computation (run letter S or I), a bedres file that letter R reads and the dune search of F 552 give the bed "
     "cells a bed-form height",
     [] { return FlagDragDune != 1; }, "only 1 adds the dune drag", bedFormContext},
    {'F', 500, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 501, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 502, sedimentComputed, kSediment, [] { return FlagBedMove != 1; },
     "only 1 places the bed change of a column on its corners at once (other values move it by the passes of F 242)",
     lettersContext},
    {'F', 512, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 536, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 537, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'F', 553, bedformSmoothTaken,
     "damps the steps between neighbouring columns along j only in the bed change from the layer stacks of F 255 5 "
     "in the sediment loop (letter S), with three bed layers or more (F 134 after F 37 3)",
     [] { return FlagBedformSmooth != 1 || !(paramBedformSmooth > 0.0); },
     "only a first value of 1 damps the steps, and only by a factor (second value) above 0",
     layerStackContext},
    {'G', 31, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {'G', 31, always, "", [] { return sedimentComputed() && !inspaceBeside(); },
     "it multiplies only the inflow concentrations of the polynomials of the inspace file, and no inspace file "
     "stands beside the control file"},
    {'W', 6, never,
     "keeps grid lines in place only in the editing routines of the block grid (redistributed borders, transfinite "
     "and elliptic interiors), which no run letter calls",
     nullptr, nullptr},
    {'W', 7, never,
     "draws grid lines to points only in the elliptic editing of the block grid, which no run letter calls", nullptr,
     nullptr},
};

// The values as the control file gave them, and whether any differs from its default.
bool givenValues(const DataSet& d, std::string& text) {
  bool differs = false;
  char buf[64];
  for (const Value& v : d.values) {
    const double x = valueAsGiven(v);
    differs = differs || x != v.def;
    if (v.type == VType::Char)
      std::snprintf(buf, sizeof buf, " %c", static_cast<char>(x));
    else if (v.type == VType::Int)
      std::snprintf(buf, sizeof buf, " %d", *static_cast<const int*>(v.target));
    else
      std::snprintf(buf, sizeof buf, " %g", x);
    text += buf;
  }
  return differs;
}

// The first value of K 2 (`FlagWall`) is read and kept, and no computation
// reads it; the second (the lid) acts. A given first value other than 0 is
// named, whatever the run computes.
void warnWallValueUnused() {
  if (givenLineCount('K', 2) < 1 || FlagWall == 0) return;
  logf("Warning for K 2 in control: the first value of K 2 (%d) changes nothing: no computation reads it; only the "
       "second value acts (%d: %s)\n",
       FlagWall, FlagRoof, FlagRoof == 1 ? "the water surface is free to move" : "a fixed lid over the water");
}

// The line of F 93 switches the column means of supercritical columns on; its
// value is kept and no computation reads it. A value other than the default
// is named, whatever the run computes.
void warnFroudeValueUnused() {
  if (givenLineCount('F', 93) < 1 || FroudeHystat == 1.0) return;
  logf("Warning for F 93 in control: the value of F 93 (%g) changes nothing: no computation reads it; the line alone "
       "switches the column means of the supercritical columns on, as F 93 1 does\n",
       FroudeHystat);
}

// The porosity rule of F 264 acts in the layer stacks of F 37 3 after each
// bed change. Where its rule cannot change the bed it says so: -2 puts back
// the solid fraction of F 26 that every layer holds unless the mud layer of
// F 236 changes it, and a value above 0 moves sediment between the top
// layer and the one under it, which with one grain size hold the same
// sediment: the levels and the transport stay, only the split of the stack
// moves.
void warnPorosityRuleIdle() {
  if (givenLineCount('F', 264) < 1 || FlagDensityAlgo == 0) return;
  char why[400];
  if (FlagTSC != 3)
    std::snprintf(why, sizeof why, "it acts only in the layer stacks of the multi-layer bed of F 37 3 (here F 37 %d)",
                  FlagTSC);
  else if (FlagDensityAlgo < -2)
    std::snprintf(why, sizeof why, "it selects no rule (-2, -1 and values above 0 do)");
  else if (FlagDensityAlgo == -2 && FlagThixo == 0)
    std::snprintf(why, sizeof why,
                  "it sets the solid fraction of every layer to that of F 26 (%g), which every layer holds already: "
                  "only the mud layer of F 236 changes it",
                  SolidFrac);
  else if (FlagDensityAlgo > 0 && lnumber == 1)
    std::snprintf(why, sizeof why,
                  "it keeps the top layer at the active thickness by moving sediment between it and the layer under "
                  "it, and with one grain size both hold the same sediment: the bed levels and the transport stay as "
                  "they are, only the split of the stack into layers moves");
  else
    return;
  logf("Warning for F 264 in control: F 264 %d changes nothing: %s\n", FlagDensityAlgo, why);
}

// F 434 splits the thick layers of a stack of three layers or more (F 37 3
// with F 134; two layers leave no room for one more), and F 458
// gives every layer of a stack of three layers or more (F 134) the fractions
// of the N data sets. In a sediment computation without those stacks they
// say so (without a sediment computation the table names them); the start of
// the computation gives every layer those fractions already, unless a bed
// file sets them: the fracres of letter O, the restart file of letter B or
// the bedres of F 306.
void warnLayerOptionsIdle() {
  if (!sedimentComputed()) return;
  if (givenLineCount('F', 434) > 0 && FlagSplitLayers > 0 && NoBedLayers < 3)
    logf("Warning for F 434 in control: F 434 %d changes nothing: it splits a thick layer only in a layer stack "
         "with room for one more layer, which only the multi-layer bed of F 37 3 with three layers or more (F 134) "
         "has (here F 37 %d, F 134 %d)\n",
         FlagSplitLayers, FlagTSC, NoBedLayers);
  if (givenLineCount('F', 458) < 1 || FlagInitiateBedlayers <= 0) return;
  const bool bedFile = runHasLetter('O') || runHasLetter('B') || FlagUseBedres > 0;
  if (bedFile && NoBedLayers >= 3) return;
  logf("Warning for F 458 in control: F 458 %d changes nothing: it gives every bed layer the fractions of the N "
       "data sets, which the start of the sediment computation gives every layer already unless a bed file sets "
       "them (letter O, letter B or F 306), and only in a stack of three layers or more (F 134) (run letters %s, "
       "F 306 %d, F 134 %d)\n",
       FlagInitiateBedlayers, letters().c_str(), FlagUseBedres, NoBedLayers);
}

// A grain size of the sediment loop whose diameter no S data set gives keeps
// the diameter 0 and the fall velocity 0. Where the bed holds none of it (no
// N fraction), no inflow brings it (no M entry at its place) and no file or
// line of a value per size can give it some (the restart files of letters B
// and O, fracres, con2res, bedres, inspace, bagger, alldata, the C records of
// timei, G 4, G 5, G 12, I, the components of F 400, the mud of F 236, the
// dumping of F 386, the plastics of F 417, the reaction terms of Q), its
// bed concentration is taken by a fraction of 0 and its suspended
// concentration stays 0: it carries nothing, and only the rows of the
// concentration restart file hold it. Letter I is left out: its bed
// concentrations divide by the diameter of every size.
bool fileBeside(const char* name) {
  std::FILE* f = std::fopen(name, "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}
bool timeiHoldsCRecords() {
  std::FILE* f = std::fopen("timei", "r");
  if (f == nullptr) return false;
  bool found = false, lineStart = true;
  for (int c; !found && (c = std::fgetc(f)) != EOF;) {
    if (lineStart && (c == 'C' || c == 'c')) found = true;
    if (c != ' ' && c != '\t') lineStart = c == '\n';
  }
  std::fclose(f);
  return found;
}
bool sizesMayGetSediment() {
  if (runHasLetter('B') || runHasLetter('O') || runHasLetter('I') || FlagUseBedres > 0 || FlagHCB > 0) return true;
  if (FlagBagger > 0 || FlagPlastics > 0 || NoTerms > 0) return true;
  for (const char* name : {"fracres", "con2res", "bedres", "inspace", "bagger", "alldata"})
    if (fileBeside(name)) return true;
  if (timeiHoldsCRecords()) return true;
  for (const int g : {4, 5, 12})
    if (givenLineCount('G', g) > 0) return true;
  for (int n = 0; n <= 50; ++n)
    if (givenLineCount('I', n) > 0) return true;
  return givenLineCount('F', 236) > 0;
}
// Size k has no diameter, no bed fraction and no inflow entry.
bool sizeWithoutSediment(int k) {
  if (gsize[k] > 0.0 || SedimentSample[0][k] > 0.0) return false;
  for (const CompInflowRow& r : CompInflow)
    if (k < static_cast<int>(std::size(r.order)) && r.order[k] >= 0) return false;
  return true;
}
// A size that the bed (N) or an inflow (M) gives sediment, while no S data
// set gives it a diameter and a fall velocity, takes 0 for both: it never
// settles and has no critical shear, and the whole of it moves (the trench
// with half its bed in such a size changed its bed by -4.08 m3 where its one
// size gave -2.88, with status 1 and no word). Refused before the work.
void refuseSizesWithoutDiameter() {
  if (!runHasLetter('S') && !runHasLetter('I')) return;
  const int top = std::min(lnumber, 50);
  for (int k = 1; k <= top; ++k) {
    if (givenLineCount('S', k) > 0) continue;
    bool inflow = false;
    for (const CompInflowRow& r : CompInflow)
      inflow = inflow || (k < static_cast<int>(std::size(r.order)) && r.order[k] >= 0);
    // The bed's own default (all of it size 1, where no N line is given)
    // is not a fraction the control file gives.
    const bool bed = FlagReadNdata > 0 && SedimentSample[0][k] > 0.0;
    if (!bed && !inflow) continue;
    refuseDataSets({{'F', 79}}, 2,
                   "Error for F 79 in control\ngrain size %d of the %d that F 79 counts has %s, and no S data set "
                   "gives it a diameter and a fall velocity: it would take 0 for both, never settle and have no "
                   "critical shear. Give size %d an S data set (S %d with its diameter and fall velocity)\n",
                   k, lnumber,
                   bed && inflow ? "a fraction in the bed (N) and an inflow (M)"
                   : bed         ? "a fraction in the bed (N)"
                                 : "an inflow (M)",
                   k, k);
  }
}

void warnSizesWithoutDiameter() {
  if (!runHasLetter('S') || lnumber < 2 || givenLineCount('F', 79) < 1 || sizesMayGetSediment()) return;
  const int top = std::min(lnumber, 50);
  std::string sizes;  // ranges of neighbouring sizes: "2..10", "3, 5..6"
  int count = 0;
  for (int k = 1; k <= top; ++k) {
    if (!sizeWithoutSediment(k)) continue;
    int last = k;
    while (last < top && sizeWithoutSediment(last + 1)) ++last;
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(k) + (last > k ? ".." + std::to_string(last) : "");
    count += last - k + 1;
    k = last;
  }
  if (count == 0) return;
  logf("Warning for F 79 in control: grain size%s %s of the %d that F 79 counts %s no S data set giving %s diameter "
       "(diameter and fall velocity 0), no fraction in the bed (N) and no inflow (M), and no file or line of a value "
       "per size gives %s sediment: %s nothing, and only the rows of the concentration restart file (con2res.new) "
       "hold %s\n",
       count == 1 ? "" : "s", sizes.c_str(), lnumber, count == 1 ? "has" : "have", count == 1 ? "its" : "their",
       count == 1 ? "it" : "them", count == 1 ? "it carries" : "they carry", count == 1 ? "it" : "them");
}

// One value of a data set of many switches, given other than its default:
// named by its place, with what the run has where a computation of the run
// could take it. The values of flow options are judged against the flows of
// the run (letters W and S); without one nothing reads them.
void warnValueNoComputationTakes(const UnusedOption& row, const DataSet& d) {
  static const char* const kPlace[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh",
                                       "eighth", "ninth", "tenth"};
  const std::size_t k = static_cast<std::size_t>(row.value) - 1;
  if (k >= d.values.size() || k >= std::size(kPlace)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  const Value& v = d.values[k];
  const double x = valueAsGiven(v);
  if (x == v.def) return;
  char head[128];
  std::snprintf(head, sizeof head, "Warning for %c %d in control: the %s value of %c %d (%g) changes nothing: ",
                row.letter, row.number, kPlace[k], row.letter, row.number, x);
  if (row.taken == never)
    logf("%sit %s\n", head, row.needs);
  else if (!row.taken())
    logf("%sit %s, and no computation of this run calls it (%s)\n", head, row.needs, row.context().c_str());
  else if (row.noChange != nullptr && row.noChange())
    logf("%s%s (%s)\n", head, row.noChangeWhy, row.context().c_str());
}

// F 289 holds four modes. The first picks the damping of the slide layer
// (0 to 3) that the main and the modular flow drivers compute in the flow of
// a slide computation (letter W with the slides of F 236 2 and above, the
// slide step), or the slide location after the slide step (4) or in each
// outer iteration of the flow of letter W (5; also the flow of the slide
// step of letter D without F 37). The third is read by no computation. The
// fourth damps the velocities of the sub-bed block by rules 1 to 7 where the
// flow has the slide layer of F 236 or computes the slide step of letter D.
void warnThixoModesIdle() {
  if (givenLineCount('F', 289) < 1) return;
  if (FlagThixoDampAp != 0)
    logf("Warning for F 289 in control: the third value of F 289 (%d) changes nothing: no computation reads it\n",
         FlagThixoDampAp);
  char why[400] = "";
  const int mode = FlagThixoDamp;
  const std::string context = "here F 236 " + std::to_string(FlagThixo) + ", " + lettersContext();
  // The slide location and the second value work on the sub-bed block, which
  // the slides of F 236 2 and above and the groundwater of F 262 have built,
  // and a grid file may bring.
  const bool subBedBlock = subBedBlockBuilt();
  const std::string subBedHere = "here " + subBedBlockContext();
  if (FlagThixoGrid != 0 && !subBedBlock)
    logf("Warning for F 289 in control: the second value of F 289 (%d) changes nothing: it picks the grid of the "
         "sub-bed block and how the slide location widens its slides, and this run has no sub-bed block (the slides "
         "of F 236 2 and above and the groundwater of F 262 build it, a grid file of letter U or B may give it; %s)\n",
         FlagThixoGrid, subBedHere.c_str());
  if (mode > 5)
    std::snprintf(why, sizeof why,
                  "it selects no mode (0 to 3 pick the damping of the slide layer, 4 and 5 locate the slides)");
  else if (mode >= 1 && mode <= 3 && !(FlagThixo >= 2 && (runHasLetter('W') || slideStepRuns())))
    std::snprintf(why, sizeof why,
                  "it picks the damping of the slide layer, which only the flow of a slide computation computes "
                  "(letter W or D, or the sediment loop of letter S, with the slides of F 236 2 and above; %s)",
                  context.c_str());
  else if (mode == 4 && !slideStepRuns())
    std::snprintf(why, sizeof why,
                  "it locates the slides after each slide step, which only letter D and the sediment loop of letter S "
                  "with the slides of F 236 2 take (%s)",
                  context.c_str());
  else if (mode == 5 && !(runHasLetter('W') || (runHasLetter('D') && FlagTSC == 0)))
    std::snprintf(why, sizeof why,
                  "it locates the slides in each outer iteration of the flow of letter W (or of the slide step of "
                  "letter D without F 37) only (%s)",
                  context.c_str());
  else if (mode == 5 && !subBedBlock && FlagThixoTimestep != 1)
    std::snprintf(why, sizeof why,
                  "it locates the slides of the sub-bed block in each outer iteration of the flow, and this run has "
                  "no sub-bed block (the slides of F 236 2 and above and the groundwater of F 262 build it, a grid "
                  "file of letter U or B may give it; %s)",
                  subBedHere.c_str());
  if (why[0] != '\0')
    logf("Warning for F 289 in control: the first value of F 289 (%d) changes nothing: %s\n", mode, why);
  const int rule = FlagThixoDampVel;
  why[0] = '\0';
  const bool subBed = FlagThixo >= 2 || FlagGroundwater > 0;
  if (rule > 7)
    std::snprintf(why, sizeof why, "it selects no velocity damping (1 to 7 do)");
  else if (rule >= 1 && !((FlagThixo > 0 || runHasLetter('D')) && subBed))
    std::snprintf(why, sizeof why,
                  "it damps the velocities of the sub-bed block (F 236 2 and above, or F 262) only in a flow with the "
                  "slide layer of F 236 or in the slide step of letter D (%s, F 262 %d)",
                  context.c_str(), FlagGroundwater);
  if (why[0] != '\0')
    logf("Warning for F 289 in control: the fourth value of F 289 (%d) changes nothing: %s\n", rule, why);
}

// The third value of F 76 is read by no computation: the multipliers of
// the diffusion are its first two.
void warnDiffusionThirdValue() {
  if (givenLineCount('F', 76) < 1 || TDCdistrib == 0.0) return;
  logf("Warning for F 76 in control: the third value of F 76 (%g) changes nothing: no computation reads it (the "
       "first two multiply the horizontal and the vertical diffusion)\n",
       TDCdistrib);
}

// F 30 acts by its first value alone: beside a first value of 2 that acts,
// the other five are named.
void warnBedFlagsAfterTheFirst() {
  if (givenLineCount('F', 30) < 1 || BedFlags[0] != 2 || !sedimentLoop()) return;
  bool given = false;
  for (int k = 1; k < 6; ++k) given = given || BedFlags[k] != 0;
  if (!given) return;
  logf("Warning for F 30 in control: the values 2 to 6 of F 30 (%d %d %d %d %d) change nothing: only the first value "
       "acts; they are read and written back only\n",
       BedFlags[1], BedFlags[2], BedFlags[3], BedFlags[4], BedFlags[5]);
}

// The stratification rules of F 71: 1 damps the vertical exchange of the
// coefficient makers, 2 the eddy viscosity, 4 to 6 the k and epsilon
// sources by the buoyancy of the density difference between a cell and the
// one above it; 3 keeps the molecular viscosity on vertical faces. That
// density comes from the suspended sediment of a time-dependent sediment
// computation (F 37 above 0) or, without one, from the first component: with
// neither the water has one density and the damping of 1, 4, 5 and 6 is 1
// in every cell (2 also holds the viscosity of the epsilon equation at its
// floor, which acts without a density). A value above 6 selects no rule; it
// only sums the concentrations into row 0 before each flow and measures the
// density currents, which the turbidity source of F 18, the concentration
// profile of F 494 1, the thin columns of F 92 1 and model 19 of F 24 read,
// and it takes the production of k in its plain form where F 272 asks for
// another: where one of those is in the run, every value acts.
void warnStratificationIdle() {
  if (givenLineCount('F', 71) < 1 || TurbDensFlag <= 0) return;
  const int v = TurbDensFlag;
  // What any value above 0 gives has a reader in the run.
  const bool anyValueRead = TurbulenceModel == 19 || FlagKatoLaunder != 0 || SourDens > 0.001 || FlagConcProf == 1 ||
                            PorosWallFlag == 1;
  if (anyValueRead) return;
  if ((v == 1 || v == 4 || v == 5 || v == 6) && FlagTSC < 1 && NoComponents == 0)
    logf("Warning for F 71 in control: F 71 %d changes nothing: it damps the turbulence by the stratification of "
         "the water's density, which only the suspended sediment of a time-dependent sediment computation (F 37 "
         "above 0) or a component (F 50) gives, and the water of this run has one density (F 37 %d, F 50 %d)\n",
         v, FlagTSC, NoComponents);
  else if (v > 6)
    logf("Warning for F 71 in control: F 71 %d changes nothing: it selects no stratification rule (1 to 6 do); a "
         "value above 0 only gives the total concentration and the density-current heights that the turbidity "
         "source of F 18, the concentration profile of F 494 1, the thin columns of F 92 1 and model 19 of F 24 "
         "read, and the plain production of k where F 272 asks for another, none of which this run has (F 18 %g, "
         "F 494 %d, F 92 %d, F 24 %d, F 272 %d)\n",
         v, SourDens, FlagConcProf, PorosWallFlag, TurbulenceModel, FlagKatoLaunder);
}

// The quasi-neighbour sides of F 137 under the depth-averaged driver of
// F 68 3: every cell of a column takes the velocities of the column's
// depth-averaged cell, a single layer in which no column faces a taller one,
// so the lists reach no velocity (the channel example's field kept all its
// digits but the last). The three-dimensional face fluxes that they shape
// carry only sediment (letter S, which the reading refuses beside W) and
// components.
void warnQuasiNeighboursUnderColumnFlow() {
  if (givenLineCount('F', 137) < 1 || QNFlag <= 0 || Hydrostatic != 3 || !depthAveragedDriverTakesTheFlow() ||
      !runHasLetter('W') || NoComponents > 0)
    return;
  logf("Warning for F 137 in control: F 137 %d changes no velocity: the depth-averaged driver of F 68 3 gives every "
       "cell of a column the flow of the column's depth-averaged cell, where no column faces a taller one, and the "
       "face fluxes that the quasi-neighbour lists shape carry only sediment (letter S) and components (F 50), which "
       "this run does not have (run letters %s, F 50 %d); it only divides the columns into cells from their own "
       "depths\n",
       QNFlag, letters().c_str(), NoComponents);
}

// The free-surface storage of F 271 1 gives every face of the
// pressure-correction equation its own coefficient, in place of the plain one
// that F 184's variants 1, 2, 3 and 5 change; 4 acts on the diagonals of the
// corner cells after the faces and keeps acting beside it.
void warnPressureVariantUnderStorage() {
  if (givenLineCount('F', 184) < 1 || FlagTFS2 != 1) return;
  if (FlagPCalg != 1 && FlagPCalg != 2 && FlagPCalg != 3 && FlagPCalg != 5) return;
  logf("Warning for F 184 in control: F 184 %d changes nothing: the free-surface storage of F 271 1 gives every face "
       "of the pressure-correction equation its own coefficient in place of the plain one that F 184 %d changes "
       "(only 4, on the diagonals of corner cells, acts beside it)\n",
       FlagPCalg, FlagPCalg);
}

// F 366 1 gives the inflow of the uniform pass and of the first shaped pass
// of F 524 no momentum: the water enters at rest in the momentum equations,
// and the pressure accelerates it in the first cells behind the inflow faces,
// where the cell velocities swing about the section's mean (the channel
// example: 0.35 and 0.48 m/s in its first two columns for a mean of 0.42;
// they carry 8 % more than the inflow through its section at 10 m, 16 %
// under F 68 3, within 0.2 % from 25 m on, as without it), while the face
// fluxes carry the inflow exactly. The fast driver gives every inflow its
// momentum in an inflow pass of its own, and the logarithmic profile of
// F 202 takes the place of the uniform pass.
void warnInflowWithoutMomentum() {
  if (givenLineCount('F', 366) < 1 || FlagNoImpulse == 0) return;
  if (FlagNoImpulse != 1) {
    logf("Warning for F 366 in control: F 366 %d changes nothing: only 1 leaves the momentum of the inflow out\n",
         FlagNoImpulse);
    return;
  }
  const bool fast = fastDriverTakesTheFlow();
  if (fast || (FlagLogInflow != 0 && FlagShapeInflow != 1)) {
    logf("Warning for F 366 in control: F 366 1 changes nothing: it leaves the momentum out of the uniform inflow and "
         "of the first shaped inflow of F 524, and %s\n",
         fast ? "the fast driver of F 170 gives every inflow its momentum in an inflow pass of its own"
              : "the logarithmic inflow profile of F 202 takes the place of the uniform inflow");
    return;
  }
  logf("Warning for F 366 in control: F 366 1 gives the inflow no momentum: the water enters at rest in the momentum "
       "equations and the pressure accelerates it in the first cells behind the inflow faces, whose velocities swing "
       "about the section's mean there (the channel example: 0.35 and 0.48 m/s in its first two columns for 0.42, "
       "8 %% more than the inflow carried through its section at 10 m, 16 %% under F 68 3, within 0.2 %% from 25 m "
       "on), while the face fluxes carry the inflow exactly\n");
}

// F 185 3 fixes epsilon in each top cell at the difference of the k fluxes
// of the two cells below it, and at 0 where that difference is negative, as
// it is in a reach whose k falls towards the surface: the eddy viscosity
// there is then bounded only by F 88 (the channel example ended 6 000
// iterations at a residual of 1.3).
void warnSurfaceEpsilonGradient() {
  if (FlagSurfEps != 3 || !surfaceEpsilonTaken()) return;
  logf("Warning for F 185 in control: F 185 3 fixes epsilon in the top cells at the difference of the k fluxes of "
       "the two cells below each, and at 0 where it is negative, so that the eddy viscosity under the surface is "
       "bounded by F 88 alone: on the channel example a river's flow does not converge with it\n");
  controlchecks::foretellNoConvergence('F', 185);
}

// The statistics of the bed changes of F 404 (a first value above 0) live in
// levels 5 and 6 of the grid lines, which the sediment loop (letter S) sets
// each step. No computation reads them: only the slides of F 236 and the
// sub-bed block of the groundwater of F 262 keep levels of their own in the
// same rows, which the statistics overwrite. What writes them: the output
// variables X (level 5), M and Z 100 (level 6) of G 24, or the letter of P 4
// where no G 24 list is given; the slide records of the file interres (F 329
// eleventh value 17, at the points of an interpol file); the restart file
// alldata of version 4 (first value 1) wherever it is written; the file
// bedtest (first value 5) after each bed-layer section along a row. F 404
// also lets G 24 take M, Z 100 and Z 101 (which reads level 7, the slides'
// own) and letter B read a restart file of version 4, which are refused
// without it: those runs are left alone too. A run that stops on a failure
// writes the restart file as well, which the reading cannot know.
bool gridLineStatisticsListed() {
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n) {
    const TecVariable& v = TecStruc[n];
    if (v.letter == 'X' || v.letter == 'M' || (v.letter == 'Z' && (v.code == 100 || v.code == 101))) return true;
  }
  return TecStrucNo <= 0 && (graph == 'X' || graph == 'M');
}
bool slideRecordsWritten() { return PrintArrayFlags[10] == 17 && fileBeside("interpol"); }
// The timei file holds restart times (A records, whose capital opens a
// record wherever it stands in that file).
bool timeiHoldsRestartTimes() {
  Scanner timei;
  if (!timei.openIfThere("timei")) return false;
  for (int c; (c = timei.get()) >= 0;)
    if (c == 'A') return true;
  return false;
}
// The restart file is written by letter J, by the sediment loop every F 389
// steps (from its second step on, so K 1 must reach 2 and the interval), by
// the free-surface driver once its moves have settled where F 389 is below
// 0, by a diverging flow under F 257 and at the restart times of timei.
bool restartFileWritten() {
  if (runHasLetter('J') || FlagCrashGrid > 0 || iterWriteAllData < 0) return true;
  if (runHasLetter('S') && iterWriteAllData > 0 && iterGlobalMax >= std::max(2, iterWriteAllData)) return true;
  return timeiHoldsRestartTimes();
}
// The bed-layer sections along a row (writeParaBed3) after which F 404 5
// appends to bedtest: F 329 seventeenth value 1, and those of F 449 beside
// the 3-D file (F 329 sixth value 1, F 48 10 or 90) in a stack of more than
// two layers, unless F 449 asks for the whole block (second value -10).
bool bedSectionsAlongRows() {
  if (PrintArrayFlags[16] == 1) return true;
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  return file3d && NoBedLayers > 2 && tracerJ2 != -10;
}
bool morphStatisticsRead() {
  if (FlagThixo != 0 || FlagGroundwater > 0 || runHasLetter('B')) return true;
  if (gridLineStatisticsListed() || slideRecordsWritten()) return true;
  if (FlagMorphStatistics == 1 && restartFileWritten()) return true;
  return FlagMorphStatistics == 5 && bedSectionsAlongRows();
}
void warnMorphStatisticsUnread() {
  if (givenLineCount('F', 404) < 1 || FlagMorphStatistics <= 0 || morphStatisticsRead()) return;
  auto num = [](int v) { return std::to_string(v); };
  std::string here = "run letters " + letters() + ", F 236 " + num(FlagThixo) + ", F 262 " + num(FlagGroundwater);
  if (TecStrucNo > 0) {
    here += ", G 24";
    for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n) {
      here += std::string(" ") + TecStruc[n].letter;
      if (TecStruc[n].letter == 'Z') here += " " + num(TecStruc[n].code);
    }
  } else {
    here += std::string(", no G 24 list, P 4 ") + graph;
  }
  here += ", F 329 eleventh value " + num(PrintArrayFlags[10]);
  if (PrintArrayFlags[10] == 17) here += " without an interpol file";
  if (FlagMorphStatistics == 1)
    here += ", F 389 " + num(iterWriteAllData) + ", K 1 " + num(iterGlobalMax) + ", F 257 " + num(FlagCrashGrid) +
            ", no A record in timei";
  if (FlagMorphStatistics == 5)
    here += ", F 329 sixth and seventeenth values " + num(PrintArrayFlags[5]) + " " + num(PrintArrayFlags[16]) +
            ", F 48 " + num(FlagInterpolVal) + ", F 134 " + num(NoBedLayers) + ", F 449 " + num(tracerJ1) + " " +
            num(tracerJ2);
  logf("Warning for F 404 in control: F 404 %d %g changes nothing: no computation reads the statistics of the bed "
       "changes that it keeps in the sediment loop (letter S), but for the slides of F 236 and the groundwater of F "
       "262, whose levels they share, and only the output variables X, M and Z 100 of G 24 (or the letter X or M of "
       "P 4 without G 24), the slide records of the file interres (F 329 eleventh value 17 with an interpol file), "
       "the restart file alldata (first value 1, where letter J, F 389, F 257 or the A records of timei write it; "
       "letter B reads it) and the file bedtest (first value 5, after the bed-layer sections along a row of F 329 "
       "seventeenth value 1, or of F 449 beside the 3-D file with more than two bed layers) write them; this run has "
       "none of them (%s)\n",
       FlagMorphStatistics, RelaxMorphStatistics, here.c_str());
}

// F 120 takes the wall law away (F 15 1000) whatever its value, 0 too, so
// that the table of values, which passes over a default, cannot name it.
// The fast driver's kernels take that law no more than any other (the
// channel under F 170 1 with F 120 1: its field to the last digit); the
// slide step runs the main driver, which takes it.
void warnWallLawRemovalUnderFastDriver() {
  if (givenLineCount('F', 120) < 1 || !fastKernelsOnly()) return;
  logf("Warning for F 120 in control: F 120 %d changes nothing: it takes the wall law away from the cells at the bed "
       "and the walls (F 15 1000), and the fast driver of F 170 gives those cells its own rough wall law whatever "
       "F 15 and F 120 say\n",
       FlagWallDLL);
}

}  // namespace

void warnOptionsNoComputationTakes() {
  warnWallValueUnused();
  warnWallLawRemovalUnderFastDriver();
  warnBedFlagsAfterTheFirst();
  warnDiffusionThirdValue();
  warnFroudeValueUnused();
  warnPorosityRuleIdle();
  warnLayerOptionsIdle();
  refuseSizesWithoutDiameter();
  warnSizesWithoutDiameter();
  warnMorphStatisticsUnread();
  if (!runHasLetter('W') && !runHasLetter('S') && !runHasLetter('K')) return;
  warnThixoModesIdle();
  if (runHasLetter('W') || runHasLetter('S')) {
    warnStratificationIdle();
    warnSurfaceEpsilonGradient();
    warnQuasiNeighboursUnderColumnFlow();
    warnPressureVariantUnderStorage();
    warnInflowWithoutMomentum();
  }
  for (const UnusedOption& row : kTable) {
    if (givenLineCount(row.letter, row.number) < 1) continue;
    const DataSet* d = findDataSet(row.letter, row.number);
    if (d == nullptr) continue;
    if (row.value > 0) {
      warnValueNoComputationTakes(row, *d);
      continue;
    }
    std::string values;
    // A data set of records (no plain values) is given by its lines.
    if (!givenValues(*d, values) && !d->values.empty()) continue;
    if (row.taken == never)
      logf("Warning for %c %d in control: %c %d%s changes nothing: it %s\n", row.letter, row.number, row.letter,
           row.number, values.c_str(), row.needs);
    else if (!row.taken())
      logf("Warning for %c %d in control: %c %d%s changes nothing: it %s, and no computation of this run calls it "
           "(%s)\n",
           row.letter, row.number, row.letter, row.number, values.c_str(), row.needs, row.context().c_str());
    else if (row.noChange != nullptr && row.noChange())
      logf("Warning for %c %d in control: %c %d%s changes nothing: %s\n", row.letter, row.number, row.letter,
           row.number, values.c_str(), row.noChangeWhy);
  }
}

bool outletDampingReadByTheRun() { return outletDampingTaken(); }

// The options that change nothing in the run in hand, of the free surface: the options that act only
// inside one family of surface methods (the classic update, the kinematic routine, the surface-height
// equations, the level-set surface), in the tail of a move of the free-surface driver, or in their
// solvers, limiters, smoothers and corner updates.

#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/scanner.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

// The kinematic surface routine: the level change of each column spread
// over its corners, with its limits, weights and smoothing. The flow drivers
// call it for F 36 1 and 11..19; the slides of F 236 2 and above call it for
// the surface of the mud layer.
bool kinematicRoutine() { return kinematicSurfaceMethod() || FlagThixo >= 2; }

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

// The outflow rules of F 180 replace the outflow profile where a kinematic
// method (F 36 1, 15..19) moves the surface.
bool kinematicOutletMethod() { return FlagTFS == 1 || (FlagTFS >= 15 && FlagTFS <= 19); }

bool levelSetSurface() { return FlagTFS == 50; }

// The outflow damping of F 353 1..6 acts in the boundary levels of the
// kinematic routine; 10 and 11 shape the levels behind the outflow group in
// the tail of a move of the free-surface driver or of the second driver of
// F 323, and only where G 6 names that group (third value): the tail finds
// the group of the reference cell among the groups of that number alone.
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

// The reference pressure of F 481 is taken before a surface method of the
// outer iteration (F 36 2..5, 7..10, 21, 30, unless F 432 calls them
// elsewhere) moves the free surface, in the main driver only.
bool pressureScaledBeforeMove() {
  return classicSurfaceMethod() && FlagCallSurface == 0 && FlagRoof == 1 && mainDriverComputes();
}

// The corner levels of the nine-point surface-height equations of F 36 7
// and 9 (in the free-surface driver, and under F 36 7 in the second driver
// of F 323).
bool ninePointCornerLevels() { return FlagTFS == 7 || FlagTFS == 9; }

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

// F 351 acts in the surface-height equations, in the backwater curve (letter
// Q, F 36 30, the scaling of F 477, the coupling of F 36 4 with F 343 30) and
// in the grid-split rules of F 371. The grid-split levels that every bed
// change of letter S computes take its value 2 only along the deep path that
// F 371 48 and above trace.
bool froudeLimitTaken() { return heightEquations() || backwaterCurve() || FlagNoGridSplit > 0; }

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

// The column terms of F 284 go onto the diagonal of the pressure correction
// with the mass defect; each flow driver then forms that diagonal afresh from
// the neighbour coefficients, except the main driver's second pass of F 171 3,
// which solves with the diagonal of its first pass.
bool massDefectColumnTermKept() { return transientRun() && FlagSIMPLE == 3 && mainDriverComputes(); }

std::string gravityContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 181 %d, F 36 %d", FlagGravity, FlagTFS);
  return b;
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

std::string outletDampingContext() {
  char b[160];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 323 %d, K 2 second value %d, G 6 third value %d", FlagTFS, FlagThixo,
                FlagSurface2, FlagRoof, kSurf);
  return b;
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

std::string scaledPressureContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 36 %d, F 432 %d, K 2 second value %d, ", FlagTFS, FlagCallSurface, FlagRoof);
  return b + driverContext();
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

std::string massDefectContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 33 %g s, F 171 %d, ", TimeStep, FlagSIMPLE);
  return b + driverContext();
}

std::string presZeroContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 323 %d, run letters ", FlagSurface2);
  return surfaceMoveContext() + b + letters();
}

std::string backwaterContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 36 %d, F 343 %d, F 477 %d, run letters ", FlagTFS, BlockCasulli, FlagScaleFreeSource);
  return b + letters();
}

// F 128 resets the pressures after a move of the surface with -1, 2 and 3,
// in the tail of the free-surface driver and of the second driver of F 323,
// and with 1 after the flow of each step of the sediment loop (letter S).
bool presResetTaken() {
  if (FlagPresSetZero == 1) return sedimentLoop();
  return driverTail() || FlagSurface2 != 0;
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

const UnusedOption kRows[] = {
    // F 58: only the fourth value (the corner rule of the level-set surface,
    // which F 227 sets too) and the sixth (the weight of the wall corners in
    // the kinematic routine, which F 469 sets too) are read; where the other
    // data set is given the value the run holds may be its, and the row
    // leaves F 58 unnamed. 0 and 1 of the corner rule both take the plain mean.
    {150, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 1},
    {160, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 2},
    {170, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 3},
    {180, 'F', 58, [] { return levelSetSurface() || givenLineCount('F', 227) > 0; },
     "selects the corner rule of the level-set surface of F 36 50 only",
     [] { return TFSfroudeforward <= 1 && givenLineCount('F', 227) < 1; },
     "0 and 1 alike take the plain mean of the column changes at each corner of the level-set surface (only F 227 2 "
     "takes the Froude-weighted mean)",
     surfaceContext, 4},
    {190, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 5},
    {200, 'F', 58, [] { return kinematicRoutine() || givenLineCount('F', 469) > 0; },
     "weighs the corners at a wall in the kinematic surface routine only, which moves the surface under F 36 1 and "
     "11..19 and the mud surface of a slide (F 236 2 and above)",
     nullptr, nullptr, surfaceContext, 6},
    {210, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 7},
    {220, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 8},
    {230, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 9},
    {240, 'F', 58, never, kF58Unread, nullptr, nullptr, surfaceContext, 10},
    {300, 'F', 116, never,
     "acts only in the stand-alone surface step with the downstream levels fixed, which no driver calls", nullptr,
     nullptr},
    {330, 'F', 128, presResetTaken,
     "resets the pressures after a move of the surface with -1, 2 and 3 (in the tail of the free-surface driver, "
     "which moves the surface under F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets it move, "
     "and of the second driver of F 323) and with 1 after the flow of each step of the sediment loop (letter S) only",
     [] { return FlagPresSetZero != -1 && FlagPresSetZero != 1 && FlagPresSetZero != 2 && FlagPresSetZero != 3; },
     "selects no reset (-1 clears the pressures, 2 raises them to the critical heads, 3 makes them hydrostatic, 1 "
     "clears them in the sediment loop)",
     presZeroContext},
    {350, 'F', 132, froudeFloorTaken,
     "bounds the depth of a point that the classic update of the surface moves (F 36 0 with a reference cell on G 6, "
     "or F 36 2, where K 2 lets the surface move; under F 323 1 and in the groundwater moves of F 262 1 F 36 0 and 2) "
     "and the levels of the bed change of F 255 1 in the sediment loop only",
     [] { return !(FroudeMaxSurface > 0.5); }, "only a Froude number above 0.5 bounds the depth of a moved point",
     classicContext},
    {360, 'F', 148, classicLevelsMoved,
     "bounds the level change of a point that the classic update of the surface moves (F 36 0 with a reference cell "
     "on G 6, or F 36 2, where K 2 lets the surface move; under F 323 1 and in the groundwater moves of F 262 1 F 36 "
     "0 and 2) only",
     [] { return !(MaxSurfSlope > 0.0); }, "only a slope above 0 bounds a level change", classicContext},
    {370, 'F', 154, levelsSmoothed,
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
    {440, 'F', 166, movedGridKept,
     "acts only where a time-dependent sediment computation (F 37 above 0) would keep the grid after a surface "
     "move, which F 166 1 regenerates (with F 37 0 every move regenerates it); the surface moves by the "
     "free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30) or the kinematic surface routine "
     "(F 36 1 and 11..19) where K 2 lets it move (second value 1), by the level-set surface of F 36 50, or as the "
     "mud surface of a slide (F 236 2 and above)",
     [] { return FlagSurfRegen != 1; }, "only 1 regenerates the grid", surfaceMoveContext},
    {470, 'F', 175, relaxedKinematicFormula,
     "scales the level change of the kinematic surface of F 36 1, 11 and 13 only",
     nullptr, nullptr},
    {490, 'F', 178, kinematicRoutine, kKinematic, [] { return FlagSurfSmooth < 1 || FlagSurfSmooth > 7; },
     "selects no smoothing (1 to 7 do)"},
    {500, 'F', 179, kinematicRoutine, kKinematic, nullptr, nullptr},
    {510, 'F', 180, kinematicOutletMethod,
     "sets the outflow of the kinematic surface of F 36 1 and 15..19 only", [] {
       return FlagSurfDownstream != 1 && FlagSurfDownstream != 3;
     },
     "only 1 (a weir) and 3 (the local normal flux) set the outflow"},
    {550, 'F', 187, driverTail, kDriverTail, [] { return FlagSurfEdge < -1 || FlagSurfEdge > 101; },
     "selects no rule for the levels at the edges (-1 to 101 do)", surfaceMoveContext},
    // 2 to 101 take the outflow group of the surface that G 6 (or G 62)
    // names by its third value.
    {560, 'F', 187, always, "",
     [] { return driverTail() && FlagSurfEdge >= 2 && FlagSurfEdge <= 101 && kSurf <= 0; },
     "2 to 101 set the levels of the outflow group of the surface, which the third value of G 6 (or G 62) names, "
     "and this run names none (0)"},
    {660, 'F', 224, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {680, 'F', 226, always, "", [] { return FlagSurfFlux != 1; },
     "only 1 lets the top faces take the flux of their cells' velocity"},
    {690, 'F', 227, levelSetSurface,
     "spreads the column changes over the corners of the level-set surface of F 36 50 only",
     nullptr, nullptr},
    {700, 'F', 229, ninePointCornerLevels,
     "raises the corner levels after the nine-point surface-height equations of F 36 7 and 9 only",
     [] { return FlagPreventDiv != 1 && FlagPreventDiv != 2; },
     "only 1 (the levels where the flow leaves a column towards a dry one) and 2 (those of shallow columns) raise "
     "the corner levels"},
    {730, 'F', 233, headDifferenceTaken,
     "defines with 1 to 5 the head differences of the nine-point surface-height equations of F 36 7 and 9 only; 6 "
     "and 7 give the columns' mean pressures to the moves of the surface driver that read more than the top cells' "
     "pressures (F 36 0 with the reference cell of G 6, 2, 3, 4 and 7..9, and every method under F 323 2 or F 128 "
     "2, where K 2 lets the surface move) and to the groundwater moves of F 262 1",
     [] { return FlagNonHydrostaticSurf < 1 || FlagNonHydrostaticSurf > 7; },
     "selects no head difference (1 to 7 do)", meanPressureContext},
    {740, 'F', 234, outletConditionTaken,
     "sets the outlet cells of the outflow groups with 1 and 2 (no mass source there, with 1 also their hydrostatic "
     "pressure) only in a flow with gravity (F 181 above 0, or the kinematic surface of F 36 1 and 11..19, which "
     "sets it)",
     [] { return FlagSurfPresDownstream < 1 || FlagSurfPresDownstream > 4; }, "selects no outlet condition (1 to 4 do)",
     gravityContext},
    {770, 'F', 239, surfaceSolverSweeps,
     "counts the sweeps of the surface-height equations of F 36 4, 7, 8, 9, 10 and 21, the surface drivers of F 323 "
     "1 and 2 and the roughness interpolation of letter K only",
     nullptr, nullptr},
    {780, 'F', 239, columnSweepsJudged,
     "counts the sweeps of the nine-point surface-height equations of F 36 7, 8 and 9 (of 7 and 8 under F 323 1 and in "
     "the groundwater moves of F 262 1) only; the four-neighbour equations of F 36 4 and 21 take the second value",
     nullptr, nullptr, semiImplicitContext, 1},
    {790, 'F', 239, cellSweepsJudged,
     "counts the sweeps of the four-neighbour surface-height equations of F 36 4 and 21 (of 4 and 9 under F 323 1 "
     "and in the groundwater moves of F 262 1) and of the roughness interpolation of letter K only; the nine-point "
     "equations of F 36 7, 8 and 9 take the first value",
     nullptr, nullptr, semiImplicitContext, 2},
    {800, 'F', 241, nestedBlocks,
     "joins the water surface to the faces of nested blocks only, which only a grid file (letter U or B) or the "
     "refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {830, 'F', 246, heightEquations, kEquations, nullptr, nullptr},
    {840, 'F', 246, levelLimitersJudged, kLimiter1, nullptr, nullptr, semiImplicitContext, 1},
    {850, 'F', 246, levelLimitersJudged, kLimiter2, nullptr, nullptr, semiImplicitContext, 2},
    {860, 'F', 246, levelLimitersJudged, kLimiter3, nullptr, nullptr, semiImplicitContext, 3},
    {900, 'F', 250, secondReferenceTaken,
     "takes the second reference of the free surface from an inflow group only for the update with two reference "
     "columns (G 6 second value, or a grid file of letter U or B), the surface-height equations of F 36 4, 7 and 9 "
     "(F 36 8, 10 and 21 fix the outflow group alone), the surface drivers of F 323 1 and 2 and the groundwater moves "
     "of F 262 1, and the level shift of F 539 in a transient run",
     [] { return kSurf2 > 9; }, "names no discharge group (the groups are 1 to 9)", secondReferenceContext},
    {920, 'F', 254, formula17,
     "weighs the two level changes of formula 17 of the kinematic surface (F 36 17, or the mud surface of a slide "
     "of F 236 2 and above) only",
     [] { return FlagThixo == 3; }, "the slide of F 236 3 sets the weight of formula 17 to 1"},
    {960, 'F', 271, always, "", [] { return FlagTFS2 != 1 && FlagTFS2 != 2 && FlagTFS != 50; },
     "only 1 and 2 make the pressure correction change the columns' levels (the level-set surface of F 36 50 "
     "changes them under any value above 0)"},
    {990, 'F', 278, heightEquations, kEquations, nullptr, nullptr},
    {1010, 'F', 282, downwindCornerUpdate,
     "sets the corner levels downwind after the surface-height equations of F 36 7 and 9 (of the second driver of F "
     "323 1, and of the groundwater of F 262, after F 36 7) only",
     nullptr, nullptr, cornerUpdateContext},
    {1020, 'F', 283, ninePointTermsTaken,
     "adds the supercritical terms to the nine-point surface-height equations of F 36 7 and 9 (of 7 under F 323 1 and "
     "in the groundwater moves of F 262 1) only",
     [] { return FlagSurfLimit4 != 1 && !(FlagSurfLimit4 == 2 && secondHeightMethod(7)); },
     "only 1 (and 2 in F 36 7 under F 323 1 or in the groundwater moves of F 262 1) adds a term",
     semiImplicitContext},
    {1030, 'F', 284, massDefectColumnTermKept,
     "takes water out of the columns in the mass defect of a transient run (F 33 with a time step above 1e-08 s) "
     "only, and only the second pass of the pressure correction of F 171 3 under the main flow driver keeps its "
     "terms (every driver forms the diagonal of the pressure correction afresh after the mass defect otherwise)",
     [] { return FlagTFS4 < 1 || FlagTFS4 > 3; }, "only 1 to 3 take water out of the columns", massDefectContext},
    {1170, 'F', 322, diagonalTermsTaken,
     "adds a term to the diagonal of the surface-height equations of F 36 4, 7 and 9 only (not under F 323 2), and "
     "with its second value the momentum sources of the semi-implicit surface of F 36 9 under F 323 1",
     nullptr, nullptr, semiImplicitContext},
    {1180, 'F', 322, momentSourcesJudged,
     "adds the momentum sources of the semi-implicit surface of F 36 9 under F 323 1 (or in the groundwater moves of F "
     "262 1) only",
     [] { return FlagMomentSurf != 1; }, "only 1 adds the momentum sources", semiImplicitContext, 2},
    {1190, 'F', 323, always, "", [] { return FlagSurface2 != 1 && FlagSurface2 != 2; },
     "only 1 and 2 hand the surface move to a driver of their own"},
    {1300, 'F', 343, casulliBlockTaken,
     "acts only in the semi-implicit surface of F 36 9 under F 323 1, the backwater coupling of F 36 4 (30 and 4) "
     "and, with 3 and above beside F 168, the multigrid step of the four-neighbour surface-height equations (F 36 4 "
     "and 21, under F 323 1 F 36 4 and 9)",
     nullptr, nullptr},
    {1310, 'F', 345, surfacePointSweeps,
     "stops the point sweeps of the surface-height equations of F 36 4 and 21 (of the second driver of F 323 1, "
     "and of the groundwater of F 262, F 36 4 and 9) and of the roughness interpolation of letter K only",
     nullptr, nullptr, sweepsContext},
    {1320, 'F', 346, meanCornerUpdate,
     "damps the falling corner levels by the Froude number only in their mean update after the surface-height "
     "equations (F 36 8, and 7 and 9 without F 282; of the second driver of F 323 1, and of the groundwater of F "
     "262, F 36 4, 8 and 9, and 7 without F 282)",
     [] { return FlagFroudeDamp != 1 && FlagFroudeDamp != 2; }, "only 1 and 2 damp the falling corner levels",
     meanCornerUpdateContext},
    {1330, 'F', 347, slides,
     "moves the water surface with the mud surface of a slide (F 236 2 and above) only",
     [] { return FlagFixSurfSlide != 1; }, "only 1 moves the water surface with the mud surface"},
    {1340, 'F', 349, unstrucRead,
     "takes the water surface from the alpha1 field only where letter U reads the grid file",
     [] { return FlagOpenFOAMsurface != 1; }, "only 1 takes the water surface from the alpha1 field", lettersContext},
    {1360, 'F', 352, secondNinePointTaken,
     "sets the Froude numbers and the masks of the supercritical links of the nine-point surface-height equation of F "
     "36 7 under F 323 1 (or in the groundwater moves of F 262 1) only; the driver's own F 36 7 takes neither",
     [] { return FlagTFS5 == 0 && (FlagTFS6 < 1 || FlagTFS6 > 3); },
     "only a first value other than 0 and a second of 1 to 3 act", semiImplicitContext},
    {1370, 'F', 353, outletDampingTaken,
     "damps the outflow levels of the kinematic surface routine (F 36 1 and 11..19, or a slide of F 236 2 and above) "
     "with 1 to 6 (the default 1 damps them there, and every other value leaves them undamped), and shapes the "
     "levels behind the outflow group in the tail of a move of the free-surface driver or of the second driver of F "
     "323 with 10 and 11 only, where G 6 names that group (third value)",
     nullptr, nullptr, outletDampingContext},
    {1390, 'F', 357, gravity,
     "sets the condition of the pressure correction at the top cells only in a flow with gravity (F 181 above 0, or "
     "the kinematic surface of F 36 1 and 11..19, which sets it)",
     nullptr, nullptr, gravityContext},
    {1400, 'F', 359, kinematicRoutine, kKinematic, [] { return !(SurfULimit > 0.001); },
     "a velocity limit (first value) of 0.001 or below selects no limit"},
    {1410, 'F', 361, kinematicRoutine, kKinematic, [] { return FlagSurfSlope != 1; }, "only 1 caps the slope"},
    {1500, 'F', 379, driverTail, kDriverTail, [] { return FlagReducePonds != 1; },
     "only a first value of 1 lowers the levels over shallow stagnant water", surfaceMoveContext},
    {1510, 'F', 381, flushLevelsClamped,
     "clamps the water levels of block 1 after each move of the free-surface driver, which moves the surface under "
     "F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the surface move (second value 1), and "
     "after the surface moves of the groundwater of F 262 1 (at run letter G, and in the bed stability of F 266 in "
     "the sediment loop), only",
     nullptr, nullptr, flushLevelsContext},
    {1570, 'F', 403, kinematicRoutine, kKinematic, nullptr, nullptr},
    {1630, 'F', 405, ninePointTermsTaken,
     "adds its time term to the nine-point surface-height equations of F 36 7 and 9 (of 7 under F 323 1 and in the "
     "groundwater moves of F 262 1) only",
     nullptr, nullptr, semiImplicitContext},
    {1640, 'F', 406, heightEquations, kEquations, nullptr, nullptr},
    {1680, 'F', 422, [] { return FlagTFS == 4 || FlagTFS == 7 || FlagTFS == 9; },
     "acts only in the surface-height equations of F 36 4, 7 and 9", [] { return FlagTestNB != 1; },
     "only 1 weighs each neighbour by the mean distance over its own"},
    {1700, 'F', 427, levelMasksTaken,
     "masks or scales the level differences of the surface-height equation of F 36 4 only (not under F 323 1 or 2)",
     [] { return FlagSurfLimit5 < 1 || FlagSurfLimit5 > 6; }, "selects no mask (1 to 6 do)", semiImplicitContext},
    {1710, 'F', 425, driverTail, kDriverTail, [] { return FlagSmoothNewCorners != 1 && FlagSmoothNewCorners != 2; },
     "only 1 and 2 smooth the corners of the columns that a move makes wet or dry", surfaceMoveContext},
    {1730, 'F', 431, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagAddAnbShallow != 1; }, "only a first value of 1 adds the term of the shallow columns"},
    {1740, 'F', 432, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {1760, 'F', 438, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagWeightComp != 1 && FlagWeightComp != 2; },
     "only 1 and 2 select weights of their own (other values weigh by the velocity of the top cell, as 0 does)"},
    {1830, 'F', 452, kinematicRoutine, kKinematic, nullptr, nullptr},
    {1860, 'F', 466, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {1870, 'G', 28, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {1880, 'F', 468, semiImplicitMultigridStep,
     "drops the links along j above its level of the multigrid step of the semi-implicit surface of F 36 9 under F "
     "323 1 (or the surface moves of the groundwater of F 262 1) only, which F 168 above 0 with F 343 3 or above "
     "solves by F 486 0 without the Froude limit of F 351",
     // The step has at most F 168 levels (below 2 it does nothing), and the
     // links go on the levels above F 468 + 2.
     [] { return NoCasulliMG + 2 >= Flag2DAccSolver; },
     "the multigrid step has at most as many levels as F 168 gives, and only the levels above F 468 + 2 lose their "
     "links along j: F 168 must give more than F 468 + 2",
     semiImplicitStepContext},
    {1890, 'F', 469, kinematicRoutine, kKinematic, nullptr, nullptr},
    {1900, 'F', 470, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {1920, 'F', 472, kinematicRoutine, kKinematic, [] { return FlagSurfUpwind != 1 && FlagSurfUpwind != 2; },
     "it sets the upwind corner weights of F 179 1 and 2 back to equal ones, and F 179 gives no upwind weights"},
    {1930, 'F', 473, semiImplicitSurface, kSemiImplicit, nullptr, nullptr, semiImplicitContext},
    {1940, 'F', 474, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagGradSurf != 1; }, "only 1 acts"},
    {1950, 'F', 475, backwaterCurve,
     "sets the friction of the backwater curve, which only letter Q, F 36 30, F 477 above 0 and F 36 4 with F 343 30 "
     "compute",
     nullptr, nullptr, backwaterContext},
    {1960, 'F', 477, driverTail,
     "computes the backwater curve before each move of the free-surface driver and scales the move by its rise, "
     "which moves the surface only under F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the "
     "surface move (second value 1)",
     nullptr, nullptr, surfaceMoveContext},
    {1970, 'F', 478, unstrucRead,
     "puts the W 1 level on the grid lines only where letter U reads a grid file that is generated again (a file of "
     "version 4, or F 112 1)",
     [] { return FlagNewSurface != 1; }, "only 1 puts the W 1 level on the grid lines", lettersContext},
    {1980, 'F', 479, [] { return driverTail() && FlagScaleFreeSource == 1; },
     "skips a move of the free-surface driver whose backwater scaling of F 477 1 falls below it, which only F 477 1 "
     "computes where the free-surface driver moves the surface (F 36 0 with a reference cell on G 6, 2..10, 21 and "
     "30, K 2 second value 1)",
     nullptr, nullptr, backwaterMoveContext},
    {2000, 'F', 486, casulliMultigridStep,
     "picks the solver of the multigrid step of F 36 9 (with F 168 above 0 and F 343 3 or above) only", nullptr,
     nullptr},
    {2220, 'F', 523, shallowWaterCornersMoved,
     "measures the geometry of the grid again at every call, which gives other figures than the geometry measured "
     "once per grid only after the shallow-water solver of run letter L (with F 311) has moved the top corners of "
     "its block (every grid build, and the lowering of the grid by F 395, measure it anew anyway)",
     nullptr, nullptr, shallowWaterContext},
    {2380, 'F', 530, kinematicRoutine, kKinematic, [] { return FlagLimitSurf < 1 || FlagLimitSurf > 5; },
     "selects no limit (1 to 5 do)"},
    {2540, 'G', 62, surfaceReferenceTaken,
     "gives the reference cells, the outflow groups, the relaxation and the convergence limit of the surface moves "
     "of the classic update (F 36 0) and the free-surface driver (F 36 2..10, 21, 30) only, which move the surface "
     "where K 2 has a second value of 1; the kinematic surface (F 36 1, 11..19) and the level set (F 36 50) take "
     "none of them",
     nullptr, nullptr, surfaceReferenceContext},
    {2800, 'F', 351, froudeLimitTaken,
     "limits the Froude number only in the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and F 323 1 and "
     "2, the backwater curve (letter Q, F 36 30, F 477, F 36 4 with F 343 30) and the grid-split rules of F 371",
     nullptr, nullptr, froudeLimitContext},
    {2900, 'F', 481, pressureScaledBeforeMove,
     "subtracts the reference pressure before the surface methods F 36 2..5, 7..10, 21 and 30 move the free surface "
     "after an outer iteration of the main flow driver only (F 432 0, K 2 second value 1)",
     nullptr, nullptr, scaledPressureContext},
    {3690, 'W', 6, never,
     "keeps grid lines in place only in the editing routines of the block grid (redistributed borders, transfinite "
     "and elliptic interiors), which no run letter calls",
     nullptr, nullptr},
    {3700, 'W', 7, never,
     "draws grid lines to points only in the elliptic editing of the block grid, which no run letter calls", nullptr,
     nullptr},
};

}  // namespace

std::span<const UnusedOption> surfaceRows() { return kRows; }

}  // namespace unusedoptions

bool outletDampingReadByTheRun() { return unusedoptions::outletDampingTaken(); }

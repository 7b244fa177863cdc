// The options that act only inside one family of surface methods, or only
// with gravity in the flow, a grid file, a grid generator or a transient
// run, as one table: for each data set, what calls the code that reads its
// values (a predicate over the options already read) and the words that name
// it, and, where some of its values select no change, which. A data set
// given with values other than its defaults that no computation of this run
// takes, or whose values select no change, gets a warning naming what it
// needs.
#include "io/kread_unused_options.h"

#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/unusedvalues.h"
#include "state/log.h"
#include "state/options.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace {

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

// The sweeps that solve those equations; letter K solves the roughness
// interpolation with them as well.
bool surfaceSolverSweeps() { return heightEquations() || runHasLetter('K'); }

// The level-change formulas of the kinematic routine that F 175 scales.
bool relaxedKinematicFormula() { return FlagTFS == 1 || FlagTFS == 11 || FlagTFS == 13; }

// Formula 17 of the kinematic routine: F 36 17, and every slide without a
// formula of its own.
bool formula17() { return FlagTFS == 17 || FlagThixo >= 2; }

// F 36 9 solves its equation by the multigrid step of F 168 with the block
// solver of F 343 3 or above: F 486 picks the solver of that step.
bool casulliMultigridStep() { return FlagTFS == 9 && Flag2DAccSolver > 0 && BlockCasulli > 2; }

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
// The outflow rules of F 180 replace the outflow profile where a kinematic
// method (F 36 1, 15..19) moves the surface.
bool kinematicOutletMethod() { return FlagTFS == 1 || (FlagTFS >= 15 && FlagTFS <= 19); }
bool levelSetSurface() { return FlagTFS == 50; }
bool never() { return false; }
bool always() { return true; }

// The outflow damping of F 353 1..6 acts in the boundary levels of the
// kinematic routine; 10 and 11 shape the levels behind the outflow group in
// the tail of the other surface methods.
bool outletDampingTaken() {
  return kinematicRoutine() || surfaceDownstreamDamp == 10 || surfaceDownstreamDamp == 11;
}
bool timeDependentSediment() { return FlagTSC != 0; }

// The main flow driver computes the flow of letters W and S when no driver
// before it in the choice takes it (F 328 1, F 170), under grid sequencing
// whatever F 68 says, else by F 68 0 (and after the depth-averaged flow of
// F 68 4 in the sediment loop).
bool mainDriverComputes() {
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0) return false;
  return MGSNo > 0 || Hydrostatic == 0 || (Hydrostatic == 4 && runHasLetter('S'));
}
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
// The bed changes of the sediment loop (letter S) regenerate the grid by
// the interval of F 99.
bool bedChangesRegrid() { return runHasLetter('S'); }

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
// F 36 7 and 9; 6 and 7 give every move of the surface driver (F 36 0, 2..10,
// 21 and 30) the columns' mean pressures. The transient methods of F 36 1,
// 11..19 and 50 move the surface without that driver.
bool headDifferenceTaken() {
  const bool meanPressures = FlagNonHydrostaticSurf == 6 || FlagNonHydrostaticSurf == 7;
  return (meanPressures && (FlagTFS == 0 || surfaceDriverMethod())) || FlagTFS == 7 || FlagTFS == 9;
}

// A grid read from a file (letter U, or the restart file of letter B).
bool gridFileRead() { return runHasLetter('U') || runHasLetter('B'); }
// The reader of the grid file unstruc (letter U) alone sets the levels of
// the grid lines before it generates the grid again.
bool unstrucRead() { return runHasLetter('U'); }
// The bed concentration of the sediment computation (the time loop of letter
// S, or letter I on its own) computes the bed forms, and with F 90 2..6 the
// roughness of the bed cells from them, which the next flow takes.
bool bedConcentration() { return runHasLetter('S') || runHasLetter('I'); }
bool bedFormRoughnessTaken() { return FlagRoughness < 2 || FlagRoughness > 6 || bedConcentration(); }
// F 90 above 6 selects no roughness source. Only the smoothing of F 460 1 and
// 2 still works on the roughness of the bed cells then (which letter K or a
// restart file may have filled): that run is left unnamed.
bool noRoughnessSource() { return FlagRoughness > 6 && FlagSmoothKs != 1 && FlagSmoothKs != 2; }

// Nested blocks come only from a grid file or the refined block of F 130.
bool nestedBlocks() { return gridFileRead() || givenLineCount('F', 130) > 0; }
// F 351 acts in the surface-height equations, in the backwater curve (letter
// Q, F 36 30, the scaling of F 477, the coupling of F 36 4 with F 343 30) and
// in the grid-split rules of F 371. The grid-split levels that every bed
// change of letter S computes take its value 2 only along the deep path that
// F 371 48 and above trace.
bool froudeLimitTaken() {
  const bool backwaterCurve =
      runHasLetter('Q') || FlagTFS == 30 || FlagScaleFreeSource > 0 || (FlagTFS == 4 && BlockCasulli == 30);
  return heightEquations() || backwaterCurve || FlagNoGridSplit > 0;
}
// The pressure bounds of F 372 2 act while the mud layer of F 236 computes.
bool slideLayerFlow() { return FlagFilterPressure != 2 || FlagThixo > 0; }

// The second reference pair of the inflow group kSurf2 is read by the
// update with two reference columns (G 6 second value, or the column of the
// group itself where a grid file is read), by the surface-height equations
// and by the level shift of F 539 in a transient run.
bool secondReferenceTaken() {
  return heightEquations() || jSurf != 0 || gridFileRead() || (FlagWaterlevelModify > 0 && transientRun());
}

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
std::string gravityContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 181 %d, F 36 %d", FlagGravity, FlagTFS);
  return b;
}
std::string lettersContext() { return "run letters " + letters(); }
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
std::string mudLayerContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 236 %d", FlagThixo);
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
std::string timeStepContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 33 %g s", TimeStep);
  return b;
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
constexpr const char* kEquations =
    "acts only in the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and the surface drivers of F 323 1 "
    "and 2";

struct UnusedOption {
  char letter;
  int number;
  bool (*taken)();           // a computation of the run reads the values
  const char* needs;         // what reads them
  bool (*noChange)();        // the values given select no change (nullptr: none do)
  const char* noChangeWhy;   // why
  std::string (*context)() = surfaceContext;  // the options that decide `taken`, as this run has them
};

const UnusedOption kTable[] = {
    {'F', 116, never,
     "acts only in the stand-alone surface step with the downstream levels fixed, which no driver calls", nullptr,
     nullptr},
    {'F', 132, always, "", [] { return !(FroudeMaxSurface > 0.5); },
     "only a Froude number above 0.5 bounds the depth of a moved point"},
    {'F', 148, always, "", [] { return !(MaxSurfSlope > 0.0); }, "only a slope above 0 bounds a level change"},
    {'F', 154, always, "",
     [] {
       const int f = SurfSmoothFlag;
       return f <= 0 || f >= 6 || (f <= 4 && SurfSmoothVal == 0.0);
     },
     "1 to 5 smooth the levels, 1 to 4 by the weight of the neighbours (second value), and "
     "a weight of 0 keeps every level"},
    {'F', 166, timeDependentSediment,
     "acts only where a time-dependent sediment computation (F 37 above 0) would keep the grid after a surface "
     "move, which F 166 1 regenerates (with F 37 0 every move regenerates it)",
     [] { return FlagSurfRegen != 1; }, "only 1 regenerates the grid"},
    {'F', 175, relaxedKinematicFormula, "scales the level change of the kinematic surface of F 36 1, 11 and 13 only",
     nullptr, nullptr},
    {'F', 178, kinematicRoutine, kKinematic, [] { return FlagSurfSmooth < 1 || FlagSurfSmooth > 7; },
     "selects no smoothing (1 to 7 do)"},
    {'F', 179, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 180, kinematicOutletMethod,
     "sets the outflow of the kinematic surface of F 36 1 and 15..19 only", [] {
       return FlagSurfDownstream != 1 && FlagSurfDownstream != 3;
     },
     "only 1 (a weir) and 3 (the local normal flux) set the outflow"},
    {'F', 224, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {'F', 226, always, "", [] { return FlagSurfFlux != 1; },
     "only 1 lets the top faces take the flux of their cells' velocity"},
    {'F', 227, levelSetSurface, "spreads the column changes over the corners of the level-set surface of F 36 50 only",
     nullptr, nullptr},
    {'F', 233, headDifferenceTaken,
     "defines with 1 to 5 the head differences of the nine-point surface-height equations of F 36 7 and 9 only (6 "
     "and 7, the columns' mean pressures, act beyond them in every move of the surface driver: F 36 0, 2..10, 21 "
     "and 30)",
     [] { return FlagNonHydrostaticSurf < 1 || FlagNonHydrostaticSurf > 7; },
     "selects no head difference (1 to 7 do)"},
    {'F', 234, outletConditionTaken,
     "sets the outlet cells of the outflow groups with 1 and 2 (no mass source there, with 1 also their hydrostatic "
     "pressure) only in a flow with gravity (F 181 above 0, or the kinematic surface of F 36 1 and 11..19, which "
     "sets it)",
     [] { return FlagSurfPresDownstream < 1 || FlagSurfPresDownstream > 4; }, "selects no outlet condition (1 to 4 do)",
     gravityContext},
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
    {'F', 241, nestedBlocks,
     "joins the water surface to the faces of nested blocks only, which only a grid file (letter U or B) or the "
     "refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {'F', 246, heightEquations, kEquations, nullptr, nullptr},
    {'F', 250, secondReferenceTaken,
     "takes the second reference of the free surface from an inflow group only for the update with two reference "
     "columns (G 6 second value, or a grid file of letter U or B), the surface-height equations of F 36 4, 7, 8, 9, "
     "10 and 21 and F 323 1 and 2, and the level shift of F 539 in a transient run",
     [] { return kSurf2 > 9; }, "names no discharge group (the groups are 1 to 9)", secondReferenceContext},
    {'F', 254, formula17,
     "weighs the two level changes of formula 17 of the kinematic surface (F 36 17, or the mud surface of a slide "
     "of F 236 2 and above) only",
     [] { return FlagThixo == 3; }, "the slide of F 236 3 sets the weight of formula 17 to 1"},
    {'F', 271, always, "", [] { return FlagTFS2 != 1 && FlagTFS2 != 2 && FlagTFS != 50; },
     "only 1 and 2 make the pressure correction change the columns' levels (the level-set surface of F 36 50 "
     "changes them under any value above 0)"},
    {'F', 278, heightEquations, kEquations, nullptr, nullptr},
    {'F', 283, heightEquations, kEquations, nullptr, nullptr},
    {'F', 284, transientRun,
     "takes water out of the columns in the mass defect of a transient run (F 33 with a time step above 1e-08 s) "
     "only",
     [] { return FlagTFS4 < 1 || FlagTFS4 > 3; }, "only 1 to 3 take water out of the columns"},
    {'F', 322, heightEquations, kEquations, nullptr, nullptr},
    {'F', 323, always, "", [] { return FlagSurface2 != 1 && FlagSurface2 != 2; },
     "only 1 and 2 hand the surface move to a driver of their own"},
    {'F', 343, casulliBlockTaken,
     "acts only in the semi-implicit surface of F 36 9 under F 323 1, the backwater coupling of F 36 4 (30 and 4) "
     "and, with 3 and above beside F 168, the multigrid step of the four-neighbour surface-height equations (F 36 4 "
     "and 21, under F 323 1 F 36 4 and 9)",
     nullptr, nullptr},
    {'F', 347, slides,
     "moves the water surface with the mud surface of a slide (F 236 2 and above) only",
     [] { return FlagFixSurfSlide != 1; }, "only 1 moves the water surface with the mud surface"},
    {'F', 349, unstrucRead, "takes the water surface from the alpha1 field only where letter U reads the grid file",
     [] { return FlagOpenFOAMsurface != 1; }, "only 1 takes the water surface from the alpha1 field", lettersContext},
    {'F', 352, heightEquations, kEquations, nullptr, nullptr},
    {'F', 353, outletDampingTaken,
     "damps the outflow levels of the kinematic surface routine (F 36 1 and 11..19, or a slide of F 236 2 and above) "
     "with 1 to 6, and shapes the levels behind the outflow group in the tail of the other surface methods with 10 "
     "and 11 only",
     [] {
       const int v = surfaceDownstreamDamp;
       return v < 0 || (v > 6 && v < 10) || v > 11;
     },
     "selects no damping (0 to 6, 10 and 11 do)"},
    {'F', 357, gravity,
     "sets the condition of the pressure correction at the top cells only in a flow with gravity (F 181 above 0, or "
     "the kinematic surface of F 36 1 and 11..19, which sets it)",
     nullptr, nullptr, gravityContext},
    {'F', 359, kinematicRoutine, kKinematic, [] { return !(SurfULimit > 0.001); },
     "a velocity limit (first value) of 0.001 or below selects no limit"},
    {'F', 361, kinematicRoutine, kKinematic, [] { return FlagSurfSlope != 1; }, "only 1 caps the slope"},
    {'F', 403, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 405, heightEquations, kEquations, nullptr, nullptr},
    {'F', 406, heightEquations, kEquations, nullptr, nullptr},
    {'F', 427, heightEquations, kEquations, nullptr, nullptr},
    {'F', 432, classicSurfaceMethod, kOuterCall, nullptr, nullptr},
    {'F', 452, kinematicRoutine, kKinematic, nullptr, nullptr},
    {'F', 472, kinematicRoutine, kKinematic, [] { return FlagSurfUpwind != 1 && FlagSurfUpwind != 2; },
     "it sets the upwind corner weights of F 179 1 and 2 back to equal ones, and F 179 gives no upwind weights"},
    {'F', 474, [] { return FlagTFS == 4; }, "acts only in the surface-height equation of F 36 4",
     [] { return FlagGradSurf != 1; }, "only 1 acts"},
    {'F', 478, unstrucRead,
     "puts the W 1 level on the grid lines only where letter U reads a grid file that is generated again (a file of "
     "version 4, or F 112 1)",
     [] { return FlagNewSurface != 1; }, "only 1 puts the W 1 level on the grid lines", lettersContext},
    {'F', 486, casulliMultigridStep,
     "picks the solver of the multigrid step of F 36 9 (with F 168 above 0 and F 343 3 or above) only", nullptr,
     nullptr},
    {'F', 519, [] { return UMethod2 > 0; },
     "keeps the points of the bed layer at or below the water level (which lowers only those of a dry grid line "
     "beside a wet column) in the second grid generator of F 488 only",
     [] { return FlagFollowSurface != 1; }, "only 1 keeps the points of the bed layer at or below the water level",
     generatorContext},
    {'F', 530, kinematicRoutine, kKinematic, [] { return FlagLimitSurf < 1 || FlagLimitSurf > 5; },
     "selects no limit (1 to 5 do)"},
    {'F', 539, transientRun,
     "shifts the water levels with the boundary levels of the timei series, which only a transient run (F 33) reads",
     [] { return FlagWaterlevelModify <= 0; }, "only a value above 0 shifts the levels", timeStepContext},
    {'F', 54, transientRun,
     "ends the inner iterations of a time step of a transient run (F 33 with a time step above 1e-08 s) only: a "
     "steady flow makes all its inner iterations",
     nullptr, nullptr, timeStepContext},
    {'F', 66, nestedBlocks,
     "relaxes the cells of nested blocks towards their parent cells of the coarse grid only, which only a grid file "
     "(letter U or B) or the refined block of F 130 gives",
     [] { return !(NestInterpolRelax > 1e-8); }, "a relaxation of 1e-08 or below relaxes nothing", nestContext},
    {'F', 85, [] { return FlagTFS == 0; },
     "switches off the continuity test of the flow drivers and the balance check of the discharge groups, which "
     "run under the classic update of F 36 0 only",
     nullptr, nullptr},
    {'F', 90, bedFormRoughnessTaken,
     "takes the roughness of the bed cells from the bed forms with 2 to 6 only in the bed concentration of the "
     "sediment computation (run letter S or I)",
     noRoughnessSource, "selects no roughness source (1 takes the bedrough file, 2 to 6 the bed forms)",
     lettersContext},
    {'F', 99, bedChangesRegrid, "sets how often the bed changes of the sediment loop (letter S) regenerate the grid",
     nullptr, nullptr, lettersContext},
    {'F', 181, always, "", [] { return kinematicSurfaceMethod() && FlagGravity == 1; },
     "the kinematic surface of F 36 1 and 11..19 sets F 181 1 itself"},
    {'F', 287, always, "",
     [] { return FlagGlobFlux < 2 || FlagGlobFlux > 7; },
     "only 2 to 7 set the discharge of the outflow groups by the volume balance (1 measures the volume a surface "
     "move stores, which only they read)"},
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
    {'F', 481, pressureScaledBeforeMove,
     "subtracts the reference pressure before the surface methods F 36 2..5, 7..10, 21 and 30 move the free surface "
     "after an outer iteration of the main flow driver only (F 432 0, K 2 second value 1)",
     nullptr, nullptr, scaledPressureContext},
    {'W', 6, never,
     "keeps grid lines in place only in the editing routines of the block grid (redistributed borders, transfinite "
     "and elliptic interiors), which no run letter calls",
     nullptr, nullptr},
    {'W', 7, never,
     "draws grid lines to points only in the elliptic editing of the block grid, which no run letter calls", nullptr,
     nullptr},
};

double valueOf(const Value& v) {
  switch (v.type) {
    case VType::Int: return *static_cast<const int*>(v.target);
    case VType::Double: return *static_cast<const double*>(v.target);
    case VType::Char: return static_cast<unsigned char>(*static_cast<const char*>(v.target));
  }
  return 0.0;
}

// The values as the run holds them, and whether any differs from its default.
bool givenValues(const DataSet& d, std::string& text) {
  bool differs = false;
  char buf[64];
  for (const Value& v : d.values) {
    const double x = valueOf(v);
    differs = differs || x != v.def;
    if (v.type == VType::Char)
      std::snprintf(buf, sizeof buf, " %c", static_cast<char>(x));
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

}  // namespace

void warnOptionsNoComputationTakes() {
  warnWallValueUnused();
  warnFroudeValueUnused();
  warnPorosityRuleIdle();
  if (!runHasLetter('W') && !runHasLetter('S') && !runHasLetter('K')) return;
  for (const UnusedOption& row : kTable) {
    if (givenLineCount(row.letter, row.number) < 1) continue;
    const DataSet* d = findDataSet(row.letter, row.number);
    if (d == nullptr) continue;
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

// The options that change nothing in the run in hand, of the flow drivers: the density force and the
// face fluxes of F 69, the fast driver's own kernels, the pressure correction and its solvers, the
// momentum sources, the inflow's momentum and the vegetation of F 115.

#include <cmath>
#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

// The multigrid of the water columns (F 168) relaxes the pressure correction
// on its second level F 374 times: where K 5 gives the pressure correction 10,
// 11 or 12, or group 1 carries more than F 541.
bool pressureMultigridTaken() {
  const int b = blockcorr[4];
  return Flag2DAccSolver > 0 && ((b >= 10 && b <= 12) || givenLineCount('F', 541) > 0);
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

std::string blockCorrectionContext() {
  char b[128];
  std::snprintf(b, sizeof b, "K 5 %d %d %d %d %d %d, F 137 %d, F 68 %d, ", blockcorr[1], blockcorr[2], blockcorr[3],
                blockcorr[4], blockcorr[5], blockcorr[6], QNFlag, Hydrostatic);
  return b + lettersContext();
}

std::string pressureMultigridContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 168 %d, K 5 fourth value %d, F 541 %s", Flag2DAccSolver, blockcorr[4],
                givenLineCount('F', 541) > 0 ? "given" : "not given");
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

// F 514 above 0 writes the file scour in the sediment loop (letter S).
bool scourFileWritten() { return FlagSinkScour > 0 && runHasLetter('S'); }
// Its values shift no time level of the vegetation and scale none of its
// records: only 1 and above 30 shift, where F 201 gives two levels or more.
bool scourChangesNoVegetation() {
  const bool scour = (FlagSinkScour == 1 || FlagSinkScour > 30) && VegTimes >= 2;
  return !scour && porosMultiplier == 1.0;
}

std::string vegetationContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 115 %d", FlagDragDLL);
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

std::string temperatureContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 67 %d, water-quality components %d, G 40 %d points, G 41 %d profiles", TemperatureFlag,
                NoComponents, NoVerttemp, NoQI);
  return b;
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

// The column multigrid of F 168 (above 0) in the solution of an equation:
// F 520 sets the sweeps of its coarse levels, F 541 the discharge of group 1
// above which it accelerates the pressure correction.
bool equationMultigrid() { return Flag2DAccSolver > 0; }

std::string multigridSolverContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 168 %d", Flag2DAccSolver);
  return b;
}

// A flush (F 219 above 0) restarts a diverging flow from a reset field;
// F 549 1 makes the pressures hydrostatic after it.
std::string flushContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 219 %d", FlagFlush);
  return b;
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

std::string stressTermContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 258 %d", FlagStressTerm);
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

const UnusedOption kRows[] = {
    // F 69 value by value (the third and fourth values are refused where
    // they cannot work: see the checks of the drivers).
    {10, 'F', 69, densityForce, "selects the forms of the density force of a temperature field, which the main, the "
     "modular and the fast driver compute only with F 67 1 and components, F 40 above 0 and without F 75",
     firstValueSelectsNoChange,
     "in the density force only 2 and 3 select a horizontal form of their own (the column-mean one, unless the "
     "second value 3 takes the surface-following one), 4 and above leave out the level-wise form of F 64 0, and "
     "values above 0 add the damping of vertical motion in stratified water where G 40 gives a start profile",
     firstValueContext, 1},
    {20, 'F', 69, secondValueTaken,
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
    {30, 'F', 69, always, "", thirdValueSelectsNoChange,
     "the corrections after the pressure correction take it in the velocities under F 157 0, and under F 157 1, 2, "
     "4, 5, 10 and 20 (30 under F 36 11) without F 291's third value above 0, where it leaves w uncorrected; and 1 "
     "leaves out the flux corrections of the faces between stacked cells under F 157 1, 2, 3 and 6 (under F 36 11 "
     "every value but 0, 4, 5, 7, 8, 9, 11, 50 and 51)",
     correctionsContext, 3},
    {40, 'F', 69, always, "", fourthValueSelectsNoChange,
     "a value below 0 acts only in the hydrostatic driver (F 68 1), where it leaves the vertical fluxes of the "
     "columns as the face fluxes give them; the three-dimensional drivers take values above 0 only, and the "
     "depth-averaged driver of F 68 3, which gives every cell of a column the column's flow, none",
     flowDriverContext, 4},
    {60, 'F', 113, [] { return FlagTFS != 11 && FlagCorrTrekant != 13; },
     "selects the interpolation of the face fluxes, which F 36 11 and F 235/F 245 13 replace by rules of their own",
     [] { return FlagRhieChow == 1 && Seiche6 == 0 && FlagFlush < 4; },
     "1 gives the face fluxes their standard form, as 0 does beside F 69's sixth value 0 (F 219 4 and above would "
     "let a fourth flush switch 0 to 7 and 1 to 0)",
     fluxContext},
    {70, 'F', 69, fastDriver,
     "takes the second-order end differences of the pressure force in the momentum of the fast driver (F 170) only",
     nullptr, nullptr, flowDriverContext, 5},
    {80, 'F', 69, sixthValueTaken,
     "selects the density-gradient form of the face fluxes (above 0) or no new face fluxes (below 0), which the "
     "face-flux rule takes only under F 113 0 or above 8 (F 219 4 and above let a fourth flush switch F 113 to 0, "
     "or 0 to 7), and not under F 36 11 or F 235/F 245 13",
     sixthValueSelectsNoChange,
     "a value below 0 acts only beside F 113 0 (no new face fluxes, where 0 gives them), one above 0 beside F 113 "
     "above 8 (new face fluxes, where 0 gives none) and beside F 113 0 where the fluxes have a pressure term (F 21 "
     "not 0)",
     fluxContext, 6},
    {90, 'F', 69, temperatureGiven,
     "sets the start temperature of component 0, which only F 67 1 with components makes a temperature (1 and 2 "
     "test patterns; any other value leaves out the start profile of G 40)",
     seventhValueSelectsNoChange,
     "only 1 and 2 set test patterns of the start temperature; any other value only leaves out the start profile "
     "of G 40, and this run has none, or a G 41 profile of component 0 replaces it",
     temperatureContext, 7},
    {250, 'F', 67, temperatureTaken,
     "makes component 0 the water temperature, which only the density forces of F 40 above 0, the reaction terms "
     "(Q), its start profile (G 40) and test patterns (F 69 seventh value 1 and 2) and the limits of its inflow "
     "values (a negative one on M, the timei file of a transient run) read, under every driver (the fast one of "
     "F 170 too); a component it makes where F 50 gives none is read by F 71, F 75 and its inflow on M only, and "
     "written",
     nullptr, nullptr, temperatureReadersContext},
    {450, 'F', 168, columnMultigridTaken,
     "accelerates only the equations whose K 5 value is 10, 11 or 12 (the pressure correction also where group 1 "
     "carries more than F 541), the sweeps of the surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and F 323 1 "
     "and 2 and of the roughness interpolation of letter K, and with values above 1 the restart of a flushed flow "
     "(F 219)",
     nullptr, nullptr, multigridContext},
    {520, 'F', 184, always, "", [] { return FlagPCalg < 1 || FlagPCalg > 5; },
     "it selects no variant of the coefficients of the pressure-correction equation (1 to 5 do; other values keep "
     "the plain one, as 0 does)"},
    {590, 'F', 201, [] { return FlagDragDLL > 0; },
     "gives the counts of the vegetation file vegdata (variables, levels and time levels), which only the vegetation "
     "of F 115 above 0 reads",
     nullptr, nullptr, vegetationContext},
    {600, 'F', 203, always, "", [] { return FlagVertVelStab < 1 || FlagVertVelStab > 4; },
     "only 1 to 4 limit the vertical velocities or the fluxes of the faces between stacked cells (other values limit "
     "none, as 0 does)"},
    {1140, 'F', 311, [] { return runHasLetter('L') || (FlagShallowWater == 1 && !depthAveragedBlockOfF68()); },
     "computes the shallow-water equations only in run letter L (1 also appends their depth-averaged block to every "
     "grid build, which F 68 1 and above 2 append themselves where no driver before F 68 takes the flow)",
     nullptr, nullptr, shallowWaterBlockContext},
    {1290, 'F', 344, equationMultigridTaken,
     "ends with a column solver only the multigrid step of the equations (F 168 above 0 with K 5 10, 11 or 12, or "
     "the pressure correction where group 1 carries more than F 541)",
     [] { return FlagSolverVertTDMA != 1 && FlagSolverVertTDMA != 2; },
     "only 1 and 2 end the multigrid step of the equations with a column solver", equationMultigridContext},
    {1380, 'F', 355, [] { return FlagPresGrad >= 8 && FlagPresGrad <= 10 && pressureForceForms(); },
     "shapes the pressure force of F 114 8, 9 and 10 only, which the fast driver of F 170 does not take",
     [] {
       const int v = FlagPresSource;
       if (FlagPresGrad == 9) return (v < 10 || v > 12) && CoeffPresSource == defaultOf('F', 355, 1);
       return FlagPresGrad == 10 && (v < 20 || v > 22);
     },
     "beside F 114 9 only 10, 11 and 12 (first value) select a form of their own, and C (second value) weighs the "
     "bed slope; beside F 114 10 only 20, 21 and 22 select one, and C acts with 20 alone",
     pressureFormContext},
    {1420, 'F', 360, always, "", [] { return FlagFluxCorr < 1 || FlagFluxCorr > 5; },
     "only 1 to 5 (first value) correct the fluxes of the cross-sections of block 1, and the second value acts only "
     "beside them"},
    {1430, 'F', 362, [] { return sou[1] == 1; },
     "turns the second-order scheme of the velocities (K 6 first value 1) back to first order at some faces only",
     [] { return FlagSetPow != 1 && FlagSetPow != 3; },
     "only 1 (faces along i) and 3 (vertical faces) turn the second-order scheme back to first order",
     [] { return "K 6 first value " + std::to_string(sou[1]); }},
    {1450, 'F', 367, always, "", [] { return !(SourceKennedy > 0.0); },
     "only a value above 0 adds a source to the w equation of the lowest cells of the columns i = 2..29 along the "
     "second grid line of j"},
    {1470, 'F', 374, pressureMultigridTaken,
     "counts the relaxations of the second level of the multigrid of the water columns (F 168) in the pressure "
     "correction, which that multigrid solves only where K 5 gives it 10, 11 or 12 (fourth value) or group 1 carries "
     "more than F 541",
     nullptr, nullptr, pressureMultigridContext},
    {1520, 'F', 382, velocityDiagonalRaised,
     "raises the diagonal of the velocity equations of the cells with two lateral neighbours or fewer to that of "
     "their neighbours, which the main and the modular driver do; the hydrostatic and the depth-averaged drivers "
     "(F 68 1 and 3) and the fast driver of F 170 form their momentum equations without it",
     [] { return FlagAddApTrekant <= 0; }, "only a value above 0 raises the diagonal", flowDriverContext},
    {1690, 'F', 426, mainDriverComputes,
     "filters the pressures of the water columns of block 1 after the pressure correction of the main flow driver "
     "only",
     [] { return FlagPresFilter > 3; }, "selects no filter (1 to 3 do)", flowDriverContext},
    {1750, 'F', 437, [] { return FlagStressTerm <= 0; },
     "sets the pressure of the corner columns of block 1 in the corrections after the pressure correction, which F "
     "258 above 0 leaves out",
     nullptr, nullptr, stressTermContext},
    {2010, 'F', 487, [] { return FlagPresGrad == 8 && pressureForceForms(); },
     "sets the vertical pressure term of the corrected pressure-gradient scheme of F 114 8 only, which the fast "
     "driver of F 170 does not take",
     nullptr, nullptr, pressureFormContext},
    {2050, 'F', 496, [] { return correctedPressureForce() && pressureForceForms(); },
     "picks the lateral form of the pressure force of F 114 8 only, which the fast driver of F 170 does not take",
     nullptr, nullptr, pressureFormContext},
    {2160, 'F', 513, inflowMomentumTaken,
     "adds momentum at the inflow faces of discharge group 1 without vegetation (F 115 0), or shares it out over the "
     "cells under F 115 101, only",
     [] { return !(std::fabs(momentumAddInflow) > (FlagDragDLL == 0 ? 1e-10 : 1e-20)); },
     "a momentum of 1e-10 or below (1e-20 under F 115 101) adds none", vegetationContext},
    // Where it writes the file scour it says so itself (warnScourFileOnly).
    {2170, 'F', 514, [] { return FlagDragDLL > 0 || scourFileWritten(); },
     "shifts the time levels of the vegetation of F 115 by the scour depth (first value 1, or above 30, with its "
     "second value added) and multiplies the C and N records of its file vegdata (third value) only; a first value "
     "above 0 also writes the file scour in the sediment loop",
     [] { return scourChangesNoVegetation() && !scourFileWritten(); },
     "only 1 and values above 30 shift the time levels of the vegetation by the scour depth, and only where F 201 "
     "gives more than one time level (its third value); a first value above 0 only writes the file scour",
     vegetationContext},
    {2200, 'F', 520, equationMultigrid,
     "sets the sweeps of the coarse levels of the column multigrid of F 168 (above 0) only", nullptr, nullptr,
     multigridSolverContext},
    // The fast driver's kernels hold the rough wall law of their own (the
    // channel under F 170 1 with F 15 10 or 20: its field to the last digit).
    {2230, 'F', 15, always, "", [] { return FlagWallAll != 0 && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law whatever F 15 says"},
    // The fast driver takes the pressure force of its momentum rows from the
    // grid-line differences of its own kernel, whatever F 114 says (the
    // channel under F 170 1 with F 114 50 and 100: its field to the last
    // digit). 20 also gives the cells above the bottom of a column the side
    // neighbours of its lowest cell, which the velocity corrections of
    // F 157 20 take under every driver.
    {2240, 'F', 114, always, "", [] { return fastKernelsOnly() && !substituteNeighboursTaken(); },
     "the fast driver of F 170 computes the pressure force of its momentum equations in a form of its own (the "
     "differences along the grid lines, second-order at the ends with the fifth value of F 69) whatever F 114 says, "
     "and 20 acts there only by the substitute neighbours that the velocity corrections of F 157 20 take (without "
     "F 291's third value above 0)"},
    // The fast driver forms the production of k in its own kernel, from the
    // strain rate alone (the channel under F 170 1 with F 272 1 and 10: its
    // field to the last digit); values above 1, which the reading refuses
    // under the other drivers, act there no more.
    {2250, 'F', 272, always, "", fastKernelsOnly,
     "the fast driver of F 170 forms the production of k in its own kernel, from the strain rate, whatever F 272 "
     "says"},
    // The corrections of the wall law by the pressure gradient along a side
    // wall (1, 2, 4, 5) are the other drivers' wall laws'; the fast driver's
    // has none (the channel under F 170 1 with F 273 1, 2 1, 4 and 5: its
    // field to the last digit).
    {2260, 'F', 273, always, "", fastKernelsOnly,
     "the fast driver of F 170 gives the cells at the side walls its own rough wall law, with no correction for the "
     "pressure gradient along the wall, whatever F 273 says"},
    // The corner rule of F 546 is a step of the epsilon fixing of the other
    // drivers' wall laws; the fast driver's has none (the channel under
    // F 170 1 with F 546 1: its field to the last digit).
    {2270, 'F', 546, always, "", [] { return FlagWallCorner != 0 && fastKernelsOnly(); },
     "the fast driver of F 170 fixes the epsilon of every cell at a wall by its own rough wall law, with no rule for "
     "the corners of a side wall and the bed, whatever F 546 says"},
    // The fast driver's rough wall law takes no concentration (the
    // dredged trench under F 170 1 with F 494 1: its field to the last
    // digit).
    {2280, 'F', 494, always, "", [] { return FlagConcProf == 1 && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law, which the sediment "
     "concentration does not scale, whatever F 494 says"},
    // The fast driver gives the inflow its momentum in an inflow pass of its
    // own, which adds no extra momentum (the channel under F 170 1 with F 513
    // 1: its field to the last digit); the share over the cells under F 115
    // 101 is a momentum source, which it takes.
    {2290, 'F', 513, always, "",
     [] { return FlagDragDLL == 0 && std::fabs(momentumAddInflow) > 1e-10 && fastKernelsOnly(); },
     "the fast driver of F 170 gives every inflow face the momentum of its own discharge in an inflow pass of its "
     "own, which adds no extra momentum (it shares it out over the cells under F 115 101)"},
    {2300, 'F', 555, always, "", [] { return FlagCorrApSimple != 1; },
     "only 1 doubles the coefficients of the pressure correction across a cell from a wall face"},
    {2310, 'F', 555, wallDoublingTaken,
     "doubles the coefficients of the pressure correction across a cell from a wall face in the pressure stage of "
     "the main driver only (also under grid sequencing, after the depth-averaged flow of F 68 4 and in the slide "
     "steps, but not under F 171 4 and 5, which have no pressure stage); the modular, the fast, the hydrostatic and "
     "the depth-averaged drivers correct the pressure without it",
     nullptr, nullptr, wallDoublingContext},
    {2320, 'F', 524, always, "", [] { return FlagShapeInflow != 1 && FlagShapeInflow != 2; },
     "only 1 and 2 shape the inflow profile (2 by the parabola whose factor the second value gives)"},
    // 2 shapes the inflow's momentum in the inflow terms of boundary(), which
    // the fast driver replaces by an inflow pass of its own (the channel
    // under F 170 1: its field to the last digit); 1 shapes the water.
    {2330, 'F', 524, always, "",
     [] { return FlagShapeInflow == 2 && fastDriverTakesTheFlow(); },
     "2 shapes the momentum of the inflow in the inflow terms of the other drivers, and the fast driver of F 170 "
     "gives every inflow its momentum in an inflow pass of its own (1, which shapes the inflow's water, acts "
     "there)"},
    {2450, 'F', 541, equationMultigrid,
     "sets the discharge of group 1 above which the column multigrid of F 168 (above 0) accelerates the pressure "
     "correction only",
     nullptr, nullptr, multigridSolverContext},
    {2470, 'F', 543, [] { return FlagDragDLL > 0; },
     "clears the vegetation of the bed cells under a steep pressure gradient in the vegetation of F 115 only",
     [] { return !(presGradPorosBed > 0.0001); }, "only a gradient above 0.0001 Pa/m clears any bed cell",
     vegetationContext},
    {2500, 'F', 549, [] { return FlagFlush >= 1; },
     "makes the pressures hydrostatic below the water surface after each flush of a diverging flow, which only F 219 "
     "above 0 makes",
     [] { return FlagPresCrash != 1; }, "only 1 makes the pressures hydrostatic after a flush", flushContext},
    {2510, 'F', 550, always, "", [] { return FlagFlowDirCor != 1; },
     "only 1 turns the flow back where water leaves a cell through every face"},
    {2550, 'G', 7, outflowBalance, "counts discharge groups as outflows in the volume balance of F 287 2 to 7 only",
     everyGroupAnInflow,
     "only a first value other than 0 counts a group as an outflow (0 counts it as an inflow, as without G 7)",
     outflowBalanceContext},
    {2600, 'F', 63, componentSchemeTaken,
     "sets the convection scheme of the water-quality components (1, where F 50 or F 67 give some) and, where an "
     "F 37 line stands before it, of the suspended sediment of the sediment loop (letter S) only",
     nullptr, nullptr, componentSchemeContext},
    {2610, 'F', 73, windGiven,
     "sets the drag law of the wind of F 52 only, which a wind speed above 1e-10 m/s switches on",
     nullptr, nullptr, windContext},
    // The main, modular and hydrostatic drivers add the damping with their
    // time terms; the fast driver's equations have none of it.
    {2640, 'F', 415,
     [] { return !transientRun() || (FlagSideDamp != 1 && FlagSideDamp != 2) || !fastDriverTakesTheFlow(); },
     "damps the columns along the sides of block 1 in the equations of the main, the modular and the hydrostatic "
     "drivers only; the fast driver of F 170 adds no side damping",
     nullptr, nullptr, driverContext},
    // The hydrostatic and the depth-averaged drivers add the Coriolis force
    // without the stabiliser (the channel and the flume under F 68 1 and 3
    // with F 80 0 1: their fields to the last digit).
    {2680, 'F', 80, [] { return !controlchecks::everyFlowDepthAveraged() || runHasLetter('D'); },
     "weighs the stabiliser of the Coriolis force on the diagonal of u and v, which the main, the modular and the "
     "fast driver add; the hydrostatic and the depth-averaged drivers (F 68 1 and 3) add the force alone",
     nullptr, nullptr, flowDriverContext, 2},
    {2690, 'F', 85, [] { return FlagTFS == 0; },
     "switches off the continuity test of the flow drivers and the balance check of the discharge groups, which "
     "run under the classic update of F 36 0 only",
     nullptr, nullptr},
    {2740, 'F', 98, controlchecks::blockCorrectionCalled,
     "selects how the correction along the grid lines of the blocks of the three-dimensional grid solves them, "
     "which the flow drivers call for the equations whose K 5 value is 1, 2 or 3 only, not on the grid of the "
     "quasi-neighbours of F 137, and the hydrostatic and the depth-averaged drivers (F 68 1 and 3) in the pressure "
     "correction of their depth-averaged block alone, which it does not walk",
     nullptr, nullptr, blockCorrectionContext},
    {2760, 'F', 181, always, "", [] { return kinematicSurfaceMethod() && FlagGravity == 1; },
     "the kinematic surface of F 36 1 and 11..19 sets F 181 1 itself"},
    {2770, 'F', 287, always, "",
     [] { return FlagGlobFlux < 2 || FlagGlobFlux > 7; },
     "only 2 to 7 set the discharge of the outflow groups by the volume balance (1 measures the volume a surface "
     "move stores, which only they read)"},
    {2780, 'F', 327, always, "", [] { return FlagInvApSmooth != 1; },
     "only 1 gives the cells of a column over a thin bottom cell the mean of their 1/ap"},
    {2790, 'F', 328, always, "", [] { return FlagWaterSolveNew != 1; }, "only 1 selects the modular flow driver"},
    {3270, 'F', 317, [] { return FlagPresMPIboundary == 8; },
     "gives the reference grid line of the pressure limit of F 316 8 only", [] { return jPresUp[1] == 0; },
     "only its first entry (F 317 1) gives the grid line of the pressure limit; no computation reads the others",
     [] { return "F 316 " + std::to_string(FlagPresMPIboundary); }},
};

}  // namespace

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
// F 514 that writes the file scour of the sediment loop and acts on no
// vegetation (none is given, or its values shift and scale nothing) changes
// no result of the run beside that file.
void warnScourFileOnly() {
  if (givenLineCount('F', 514) < 1 || !scourFileWritten()) return;
  if (FlagDragDLL > 0 && !scourChangesNoVegetation()) return;
  logf("Warning for F 514 in control: F 514 %d writes the file scour with the deepest scour beside a solid cell at "
       "every step of the sediment loop, and changes no result of the run: %s\n",
       FlagSinkScour,
       FlagDragDLL > 0 ? "only 1 and values above 30 shift the time levels of the vegetation by the scour depth, "
                         "where F 201 gives more than one time level, and a third value of 1 scales no record of "
                         "vegdata"
                       : "the vegetation of F 115, whose time levels it shifts and whose vegdata records it scales, "
                         "is not given");
}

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

std::span<const UnusedOption> driverRows() { return kRows; }

}  // namespace unusedoptions

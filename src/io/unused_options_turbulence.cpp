// The options that change nothing in the run in hand, of the turbulence: the models, the wall laws and
// their roughness, the stratification and the epsilon of the water surface.

#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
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

// The wall laws take the limiters of F 397: the first value 1, 3, 4, 5 and 6
// for the velocities, the second 1, 2, 3, 5 and 6 for k; the limit of the
// first value acts with 1 and 4 only, that of the second with 1 and 2. Other
// values select none, and the limits then act nowhere.
bool wallLimiterSelected(int v, bool k) { return v == 1 || v == 3 || v == 5 || v == 6 || v == (k ? 2 : 4); }

bool wallLimitersSelectNone() {
  return !wallLimiterSelected(FlagWallLimiterU, false) && !wallLimiterSelected(FlagWallLimiterK, true);
}

// The line solver of F 186 1 solves the epsilon equation in the turbulence
// stage of the main driver (also on the levels of F 152, and after the
// depth-averaged flow of F 68 4 in the sediment loop), which the models of
// F 24 4 to 7 and the slide steps skip. The modular driver (F 328 1), the
// fast one (F 170) and the hydrostatic and depth-averaged ones (F 68 1, 3)
// solve epsilon by their own solvers (the channel under each: its field to
// the last digit).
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

std::string componentTemperatureContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 67 %d, %d components", TemperatureFlag, NoComponents);
  return b;
}

std::string turbulenceModelContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 24 %d", TurbulenceModel);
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

// The buoyancy of the density difference between a cell and the one above
// it in the production of k (F 71 4 to 6) and of epsilon (6): only the
// suspended sediment of F 37 above 0 or a component of F 50 gives one.
bool densityVaries() { return FlagTSC >= 1 || NoComponents > 0; }

bool buoyancyInK() { return TurbDensFlag >= 4 && TurbDensFlag <= 6 && densityVaries(); }

bool buoyancyWeighedByC3e() { return (TurbDensFlag == 5 || TurbDensFlag == 6) && densityVaries(); }

const UnusedOption kRows[] = {
    // F 70 3 makes the faces walls that 0 does (the flags of the faces take
    // 0, 3 and 4 alike at the sides, and 3 leaves the top open as 0 does);
    // any value but 0 writes the side entries of the k and epsilon files of
    // the export of letter O as zero gradients.
    {50, 'F', 70, always, "", [] { return WallFlag == 3 && !runHasLetter('O'); },
     "it makes the faces walls that F 70 0 does (the bed and the side walls, the top open), and beside that it "
     "only writes the side entries of the k and epsilon files of the export of letter O, which this run does not "
     "make"},
    {260, 'F', 77, [] { return TurbulenceModel == 6; },
     "gives the constant diffusivities of turbulence model 6 (F 24 6) only", nullptr, nullptr,
     turbulenceModelContext},
    {280, 'F', 82, stratificationWeighed,
     "scales the damping of the turbulent exchange by the density stratification of F 71 1 and 2 only, where the "
     "water's density varies (the suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    // F 176 1 and 2 add a diffusion by the speed alone; 3 and 4 weigh it by
    // the bed-form heights of the bed cells.
    {480, 'F', 176, always, "",
     [] {
       const int m = FlagRBedformsmooth;
       return m < 1 || m > 4 || RBedformsmooth == 0.0 || (m >= 3 && !bedFormHeightsGiven());
     },
     "only 1 to 4 add the diffusion of the bed forms, and only by a factor (second value) other than 0; 3 and 4 "
     "weigh it by the bed-form heights, which only a sediment computation (letter S or I), the bedres file of letter "
     "R and the dune search of F 552 give"},
    {530, 'F', 185, surfaceEpsilonTaken,
     "fixes epsilon in the top cells among the wall values of the epsilon equation of the wall laws of F 15: 1 under "
     "the standard law (F 15 0, 11) with the k-epsilon models and model 16, and under 5 and 19 with model 16; 3 "
     "under the standard law with the k-epsilon models only",
     [] { return FlagSurfEps != 1 && FlagSurfEps != 3; }, "selects no surface value (1 and 3 do)",
     surfaceEpsilonContext},
    {540, 'F', 186, epsilonLineSolverTaken,
     "solves the epsilon equation by the line solver in the turbulence stage of the main driver only (also on the "
     "levels of F 152, and after the depth-averaged flow of F 68 4 in the sediment loop), which the turbulence "
     "models of F 24 4 to 7 skip; the modular driver (F 328 1), the fast one (F 170) and the hydrostatic and "
     "depth-averaged ones (F 68 1 and 3) solve epsilon by their own solvers",
     [] { return FlagTDMA != 1; }, "only 1 selects the line solver of the epsilon equation", epsilonSolverContext},
    {580, 'F', 189, always, "", [] { return FlagDrevan <= 0; },
     "a first value of 0 or below selects no roughness layer, and the second value acts only in one"},
    {1040, 'F', 290, [] { return GammaVertCoeff1 <= 1e-10 || bedFormHeightsGiven(); },
     "enlarges the vertical viscosity by the bed-form height of each column, and only the bed concentration of a "
     "sediment computation (run letter S or I), a bedres file that letter R reads and the dune search of F 552 give "
     "the bed cells a bed-form height",
     [] { return GammaVertCoeff1 <= 1e-10; },
     "only a first value above 1e-10 enlarges the vertical viscosity by the bed forms", bedFormContext},
    {1050, 'F', 290, never,
     "is read by no computation; only the first value, the enlargement of the vertical viscosity by "
     "the bed forms, acts", nullptr, nullptr, lettersContext, 2},
    {1110, 'F', 305, always, "", [] { return !wallLawsHandedOver(); },
     "only 1 and 2 select a wall law of their own (the modular and the river wall law); other values keep the wall "
     "laws of F 15"},
    // 1 and 2 hand the wall terms of the other drivers to the modular and
    // the river law; the fast driver's kernels call neither (the channel
    // under F 170 1 with F 305 1 and 2: its field to the last digit).
    {1120, 'F', 305, always, "", [] { return wallLawsHandedOver() && fastKernelsOnly(); },
     "the fast driver of F 170 gives the cells at the bed and the walls its own rough wall law, and hands them to "
     "neither the modular nor the river wall law"},
    // Under the fast driver the row below speaks.
    {1150, 'F', 312, [] { return fastKernelsOnly() || (FlagWallAll == 19 && !wallLawsHandedOver()); },
     "enlarges the wall distance of the epsilon of a side wall where the neighbour flows back only in the wall law "
     "of F 15 19",
     nullptr, nullptr,
     [] { return "F 15 " + std::to_string(FlagWallAll) + ", F 305 " + std::to_string(FlagNewWall); }},
    // The fast driver's wall law has no such distance (the channel under
    // F 170 1 with F 312 1 and 10, with F 15 19 too: its field to the last
    // digit).
    {1160, 'F', 312, always, "", fastKernelsOnly,
     "the fast driver of F 170 gives the epsilon of the cells at the walls the value of its own rough wall law at "
     "their half width, whatever F 15 and F 312 say"},
    {1610, 'F', 409, always, "", [] { return FlagMinDistEps != 1; },
     "only a first value of 1 holds the distance to a side wall at least at the second value, in the wall values of "
     "epsilon"},
    {1780, 'F', 440, always, "", [] { return !(VertDiffTrekant > 1e-20) || VertDiffTrekant == 1.0; },
     "a factor of 1 (or of 1e-20 and below) leaves the eddy viscosity of the corner cells as it is"},
    {2340, 'F', 525, buoyancyInK,
     "bounds the buoyancy in the production of k of F 71 4 to 6 only, where the water's density varies (the "
     "suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {2350, 'F', 526, stratificationWeighed,
     "takes the velocity gradient of the near-bed density current in the damping of the turbulent exchange by the "
     "density stratification of F 71 1 and 2 only, where the water's density varies (the suspended sediment of F 37 "
     "above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {2360, 'F', 527, [] { return TurbulenceModel >= 18 && TurbulenceModel <= 20; },
     "scales epsilon as the turbulence models of F 24 18, 19 and 20 compute it from k only", nullptr, nullptr,
     turbulenceModelContext},
    {2420, 'F', 534, buoyancyWeighedByC3e,
     "weighs the buoyancy in the production of k of F 71 5 and of epsilon of F 71 6 only, where the water's density "
     "varies (the suspended sediment of F 37 above 0, or a component of F 50)",
     nullptr, nullptr, stratificationContext},
    {2560, 'F', 40, [] { return TemperatureFlag == 1; },
     "scales the forces of the density gradients of the water temperature only, which component 0 holds where F 67 "
     "1 makes it the temperature",
     nullptr, nullptr, componentTemperatureContext},
    // 2 damps the k equation, which F 24 4 to 7 do not solve.
    {2650, 'F', 415,
     [] {
       return !transientRun() || FlagSideDamp != 2 || fastDriverTakesTheFlow() ||
              !(TurbulenceModel >= 4 && TurbulenceModel <= 7);
     },
     "damps with 2 the columns along the sides of block 1 in the k equation only, which the turbulence models of "
     "F 24 4 to 7 do not solve",
     nullptr, nullptr, turbulenceModelContext},
    {2730, 'F', 92, always, "", [] { return PorosWallFlag != 1; },
     "only 1 acts (it clears the cells thinner than F 86 in the wall laws and gives the columns thinner than F 86 "
     "a wall pass of their own); 2 and 3 select a friction of the cells within the roughness height that no "
     "computation makes"},
    {2890, 'F', 397, always, "", wallLimitersSelectNone,
     "only 1, 3, 4, 5 and 6 (first value) select a limiter of the wall law of the velocities, and 1, 2, 3, 5 and 6 "
     "(second value) one of k; the limits (third and fourth values) act only with the first value 1 or 4 and the "
     "second 1 or 2"},
};

}  // namespace

// The third value of F 76 is read by no computation: the multipliers of
// the diffusion are its first two.
void warnDiffusionThirdValue() {
  if (givenLineCount('F', 76) < 1 || TDCdistrib == 0.0) return;
  logf("Warning for F 76 in control: the third value of F 76 (%g) changes nothing: no computation reads it (the "
       "first two multiply the horizontal and the vertical diffusion)\n",
       TDCdistrib);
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

std::span<const UnusedOption> turbulenceRows() { return kRows; }

}  // namespace unusedoptions

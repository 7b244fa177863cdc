// After the first pass over the control file: defaults that depend on other
// inputs, the thread count, the combination checks, the block-grid arrays,
// the B data sets (second pass), the outblocked columns, the default block
// grid and the side files.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "state/transient.h"
#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread.h"
#include "io/kread_unused_options.h"
#include "io/nearzero_checks.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/scanner.h"
#include "io/sidefiles.h"
#include "io/terrain.h"
#include "io/unusedvalues.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"
#include "state/stoptexts.h"
#include "state/surfacemethods.h"

namespace {

// Level default from the terrain points of `geodata` when no W 1 data set
// was given: the water 1 m above the highest point, the level table from the
// lowest to the highest point. A file without a single point changes nothing;
// a point record that cannot be read ends the run.
void levelFromTerrain() {
  if (W1Given) return;
  Scanner s;
  if (!s.openIfThere("geodata")) return;
  double zmax = -1e20, zmin = 1e20;
  long points = 0;
  double v[3];
  for (; points < 10000000 && nextTerrainPoint(s, "geodata", v); ++points) {
    zmax = std::max(zmax, v[2]);
    zmin = std::min(zmin, v[2]);
  }
  if (points == 0) return;
  level = zmax + 1.0;
  for (int k = 0; k <= 10; ++k) zdistrib[1 + k] = zmin + k * (zmax - zmin) / 10.0;
}

void setThreadCount() {
  // F 206 has set the count when it was given; 0 means one thread.
  if (NoProcessesSolver == 0) {
    omp_set_num_threads(1);
    omp_set_dynamic(0);
  }
  logf("Number of threads: %d (F 206)\n", NoProcessesSolver);
}

// Without N data sets a grain-size fraction file stands for them.
void fractionFileInsteadOfN() {
  if (FlagReadNdata != 0) return;
  char name[64];
  if (FlagMPI != 0)
    std::snprintf(name, sizeof name, "fracres.mpi%d", FlagMPI);
  else
    std::snprintf(name, sizeof name, "fracres");
  if (FILE* f = regularFile(name) ? std::fopen(name, "r") : nullptr) {
    FlagReadNdata = -1;
    std::fclose(f);
  }
}

// The coefficient C of F 355 where a pressure-force scheme reads it as a
// scale (F 114 10 reads it only with F 355 20, as a shift of the weight that
// is then held to 0..1; the other schemes do not read it):
// - F 114 8 corrects the grid-line difference by C times the height ratio r,
//   by r to the power C, within -C..C, and across the flow (F 496 0 and 1)
//   the same: a negative C turns the correction against the slope, reverses
//   the force, and its power is infinite on a level grid line (r = 0).
// - F 114 9 weighs the constant-height difference by (C - s)/C, s the bed
//   slope: a negative C gives weights beyond 1 and the grid-line difference a
//   negative one. C = 0 leaves no weight at all: the scheme takes the
//   grid-line difference alone at every slope, and the log says so.
void checkPresSourceCoefficient() {
  const double C = CoeffPresSource;
  if (FlagPresGrad == 8 && C < 0.0)
    refuseDataSets({{'F', 355}, {'F', 114}, {'F', 496, 0, true}}, 0,
          "Error for F 355 in control: C = %g is negative. F 114 8 corrects the pressure differences along the grid "
          "lines by C times the height ratio of the grid line (F 355 %d, F 496 %d): a negative C turns the "
          "correction against the slope, and its power form is infinite on a level grid line. Give C of 0 or "
          "more\n\n",
          C, FlagPresSource, FlagPresLatSource);
  if (FlagPresGrad == 9 && C < 0.0)
    refuseDataSets({{'F', 355}, {'F', 114}}, 0,
          "Error for F 355 in control: C = %g is negative. F 114 9 weighs the constant-height pressure difference "
          "by (C - s)/C, s the slope of the bed across the cell: a negative C gives a weight above 1 (1 + s/%g) "
          "and the grid-line difference a negative one. Give C above 0\n\n",
          C, -C);
  if (FlagPresGrad == 9 && C == 0.0)
    logf("Warning for F 355 in control: C = 0 with F 114 9: the weight (C - s)/C of the constant-height pressure "
         "difference has no value; it is taken as 0 at every slope, so the pressure force uses the grid-line "
         "differences alone\n\n");
}

// Combinations refused or warned about before the block grid is allocated.
void checkCombinationsFirst() {
  if (FlagTriangleAlgo == 5 && UMethod2 == 0)
    refuseDataSets({{'F', 493}, {'F', 488}}, 0, "Error in control file: F 493 5 is only used with F 488 > 0\n\n");
  if (FlagTriangleAlgo == 0 && UMethod2 > 0) {
    logf("Warning!! F 448 has only been tested with F 493 5.\n\n");
    logf("Warning for F 488 in control: the line above means the F 488 %d given here (without F 493 5)\n", UMethod2);
  }
  if (FlagReadNdata == 0 && FlagTSC > 0 && lnumber > 1)
    refuseDataSets({{'F', 37}, grainSizesDataSet()}, 0,
          "For sediment computations (F 37) it is necessary to specify N data sets\n"
          "in the control file, or use a 'fracres' file with an 'O' in the F 2 data set\n");
  if (FlagTFS == 9 && FlagSurface2 != 1)
    logf("Using F 36 9 in the control file should only be done in combination with F 323 1\n\n");
  // Under the kinematic surface (F 36 1, 11..19) the pressure correction
  // holds the top cell of each column to the surface (F 357 other than -1),
  // and the column sums of the two-dimensional multigrid move whole columns:
  // with F 36 1 the channel example's sections passed 0.9 to 122 m3/s for 5
  // after 100 steps, on the way to divergence.
  if (Flag2DAccSolver > 0 && (FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19)) && FlagPresSurf != -1)
    refuseDataSets({{'F', 168}, {'F', 36}, {'F', 357}}, 0,
          "The combination of values on the F 168 and F 36 data sets in the control file \n"
          "will not work. It is recommended to set the F 168 data set to zero when using \n"
          "your choise of F 36 data set.\n\n"
          "F 36 %d holds the top cell of each water column to the surface in the pressure correction (F 357 %d), "
          "and the two-dimensional multigrid of F 168 %d moves whole columns: the flow does not carry its inflow "
          "and diverges\n",
          FlagTFS, FlagPresSurf, Flag2DAccSolver);
  if (FlagTimeSIMPLE > 0 && NoProcessesSolver != 0)
    refuseDataSets({{'F', 296}, {'F', 206}}, 0, "Error in control file: F 296 data set only works for F 206 0\n\n");
  if (FlagPresSurfDamp > 0 && (NoProcessesSolver > 0 || FlagWaterSolveNew > 0))
    refuseDataSets({{'F', 419}, {'F', 206}, {'F', 328}}, 0,
                   "Error in control file: F 319 data set only works with F 206 = 0 and F 328 = 0\n\n"
                   "The line above means the F 419 %d given here, with F 206 %d and F 328 %d\n",
                   FlagPresSurfDamp, NoProcessesSolver, FlagWaterSolveNew);
  // The hydrostatic and depth-averaged drivers correct the pressure without
  // the surface damping.
  if (FlagPresSurfDamp > 0 && (Hydrostatic == 1 || Hydrostatic == 3) && FlagFastWatersolve == 0 && MGSNo == 0)
    logf("Warning: F 419 %d is not taken by the flow driver of F 68 %d: its pressure correction has no surface "
         "damping\n\n",
         FlagPresSurfDamp, Hydrostatic);
  if (FlagEndCorrect > 0 && NoProcessesSolver > 0)
    refuseDataSets({{'F', 104}, {'F', 206}}, 0, "Error in control file: F 104 data set only works with F 206 = 0\n\n");
  if (FlagPresMPIboundary > 0 && NoProcessesSolver > 0)
    refuseDataSets({{'F', 316}, {'F', 206}}, 0, "Error in control file: F 316 only works with F 206 = 0\n\n");
  if (FlagPresCorrStab > 0 && (NoProcessesSolver == 0 || FlagWaterSolveNew > 0))
    refuseDataSets({{'F', 373}, {'F', 206}, {'F', 328}}, 0,
                   "Error in control file: F 373 data set will only work with F 206 > 0 and F 328 = 0\n\n");
  // Neither form of F 373 keeps the water as the pressure correction without
  // it does. Measured on the examples (cross-sections against the inflow at
  // convergence): without F 373 below 1e-7 %; F 373 1: channel 0.012 %,
  // rough channel 0.009 %, the flume diverges in iteration 607; F 373 2:
  // channel 0.00013 %, rough channel 0.00004 %, flume 0.000004 %. The clamp
  // costs most where the flow is small against it: a straight channel of
  // 1 m3/s ends 0.16 % short with F 373 2, 0.08 % with 5, 0.00006 % with 1.
  if (FlagPresCorrStab >= 2)
    logf("Warning for F 373 in control: F 373 %d limits the mass defect each cell gives the pressure correction to "
         "%g kg/s, so that the correction takes off at most that much per cell and iteration; the flow can end with "
         "larger defects left in the cells where the water enters and leaves, and its cross-sections need not pass "
         "the whole inflow (measured at convergence: 0.16 %% short on a straight channel of 1 m3/s, 0.0001 %% on "
         "the channel example of 5 m3/s). F 373 1 keeps the water no better (0.012 %% on the channel example). "
         "Without F 373 the cross-sections pass the inflow to within 1e-7 %%: leave it out where the flow "
         "converges without it\n\n",
         FlagPresCorrStab, 0.01 * FlagPresCorrStab);
  else if (FlagPresCorrStab == 1)
    logf("Warning for F 373 in control: F 373 1 raises the side coefficients of the pressure correction to at least "
         "0.05 of its diagonal, so that the correction takes off less of the mass defect per iteration, and the flow "
         "can end converged with its cross-sections off the inflow (measured: 4999.55 to 5000.58 kg/s for 5000 "
         "kg/s, 0.012 %%, on the channel example, where F 373 2 to 5 end within 0.0005 %%; the flume example "
         "diverges with it). Without F 373 the cross-sections pass the inflow to within 1e-7 %%: leave it out where "
         "the flow converges without it\n\n");
  if (FlagLogInflow > 0 && FlagCyclic != 0)
    refuseDataSets({{'F', 202}, {'F', 174}}, 0,
                   "Error in control file: F 202 and (F 174 1st integer != 0) must not be used together\n\n");
  // The thermocline buoyancy weighs the temperature of component 0: without
  // components there is none.
  if (FlagThermocline == 1 && NoComponents < 1)
    logf("Warning: F 75 without water-quality components (F 50, F 67 1): no thermocline buoyancy\n\n");
  // The constant-height pressure force has no lateral form beyond F 496 1:
  // refused here rather than computed without it (a hydrostatic pressure on
  // grid lines that slope across the flow then drives a current) and reported
  // for every cell at every iteration.
  if (FlagPresGrad == 8 && FlagPresLatSource >= 2)
    refuseDataSets({{'F', 496}, {'F', 114}}, 0,
          "Error for gradients in j-direction: not coded yet\n\nF 496 %d with F 114 8: the pressure force of F 114 8 "
          "has lateral forms for F 496 0 and 1 only\n",
          FlagPresLatSource);
  checkPresSourceCoefficient();
}

// The suspended-sediment equation: the scheme of F 63 reaches it only when
// F 37 stands earlier in the file (the data set itself sets sou[7]).
// Refused: the slope fluxes of F 78 5..9 without the per-size rows they are
// built into (one size with F 37 1 or 2 has none); the second-order scheme in
// the per-size equations, which have no rows for the second neighbours (the
// upwind cell would carry twice the flux); and F 455 with F 497, which
// together leave the inflow sources unbooked: not even the water entering
// reaches the diagonal of the inflow cells, so that these cells pass on the
// sediment they hold without losing it, and the inlet makes sediment.
void checkSedimentCombinations() {
  const bool perSizeRows = lnumber > 1 || FlagTSC == 3;
  if (FlagTSC >= 1 && BedLoadVectorFlag >= 5 && BedLoadVectorFlag <= 9 && !perSizeRows)
    refuseDataSets({{'F', 78}, grainSizesDataSet(), {'F', 37}}, 0,
                   "Error in control file: F 78 5..9 needs several grain sizes (G 1) or F 37 3\n\n");
  if (LevelInflowSed > 0 && FlagInflowConcVar > 0)
    refuseDataSets({{'F', 455}, {'F', 497}}, 0, "Error in control file: F 455 and F 497 must not be used together\n\n");
  // The implicit bed exchange of F 253 1 adds a pick-up inside the per-size
  // solve on top of the one the bed-exchange solvers of F 37 2 and 3 give,
  // and overwrites what they book for the bed: the water gains sediment the
  // bed never lost (the layered trench: 37 000 kg in two steps).
  if (FlagImplicitSedim == 1 && (FlagTSC == 2 || FlagTSC == 3) && perSizeRows)
    refuseDataSets({{'F', 253}, {'F', 37}, grainSizesDataSet()}, 0,
                   "Error in control file: F 253 1 must not be used with F 37 %d and %s: the bed-exchange solver "
                   "picks the sediment up itself, and the implicit exchange would add a second pick-up that the bed "
                   "does not lose\n\n",
                   FlagTSC, FlagTSC == 3 ? "its bed layers" : "several grain sizes");
  // The multi-size solver's variants of F 303 lose the step balance with
  // several sizes: 1 puts the deposition on the diagonal of the bottom cells,
  // where the settling from the cell above has it already, so the water
  // loses it twice and the bed gets it once (the settling basin: 52 % of the
  // first step's inflow gone, 84 % of the coarsest size); 2 solves the bottom
  // cells alone, without their vertical coefficients, moves nothing in the
  // water above them (no outflow) and books none of its exchange in the bed,
  // while the bed takes the deposition the water never gave (the basin: the
  // bed gained 80 % of the inflow more than came in).
  if (FlagTSC == 2 && lnumber > 1 && (FlagFracVer0 == 1 || FlagFracVer0 == 2))
    refuseDataSets({{'F', 303}, {'F', 37}, grainSizesDataSet()}, 0,
                   "Error in control file: F 303 %d must not be used with F 37 2 and several grain sizes: %s\n\n",
                   FlagFracVer0,
                   FlagFracVer0 == 1
                       ? "the deposition is on the diagonal of the bottom cells already, and F 303 1 would take it "
                         "from the water a second time, which the bed never receives"
                       : "the bottom cells would be solved without their vertical exchange, the water above them not "
                         "at all, and the bed would take a deposition the water never gives");
  // The down-slope outflow of F 78 2, 4 and 31..39 is built for the bed
  // layers of F 37 3 alone: with F 37 1 or 2 nothing moves down the slope.
  const int v = BedLoadVectorFlag;
  if ((FlagTSC == 1 || FlagTSC == 2) && (v == 2 || v == 4 || (v >= 31 && v <= 39)))
    logf("Warning for F 78 in control: F 78 %d moves sediment down the slope only on the bed layers of F 37 3; with "
         "F 37 %d it changes nothing\n",
         v, FlagTSC);
  // F 30 2 starts the bed with layer 1 empty. Under F 37 3 that layer is
  // one of the stack, whose thicknesses give the bed levels: the bed would
  // sink by the layer with no sediment moved (the trench on four layers:
  // 3 300 m3 or 4.4e6 kg in the first step, against 1 900 kg of exchange).
  if (FlagTSC == 3 && BedFlags[0] == 2)
    refuseDataSets({{'F', 30}, {'F', 37}}, 0,
                   "Error in control file: F 30 2 must not be used with F 37 3: it empties bed layer 1, a layer of "
                   "the stack whose thicknesses give the bed levels, and the bed would sink by its thickness with no "
                   "sediment moved\n\n");
  // The cross-section lines of F 522 read the levels of one grid line.
  if (FlagBarcelona > 0 && (CrossBarcelona < 1 || CrossBarcelona > xnumber))
    refuseDataSets({{'F', 522}, {'G', 1}}, 1, "Error for F 522 in control\nThe grid line %d is not in 1..%d (G 1)\n",
                   CrossBarcelona, xnumber);
}

// The modular and river wall laws know u+ only for the wall-law families 0,
// 5 and 8.
void checkWallAndLayerCombinations() {
  if ((FlagNewWall == 1 || FlagNewWall == 2) && FlagWallAll != 0 && FlagWallAll != 5 && FlagWallAll != 8)
    refuseDataSets({{'F', 305}, {'F', 15}, {'F', 120, 0, true}}, 0,
          "Error in control file: F 305 %d works only with F 15 0, 5 or 8: the modular and river wall laws have no "
          "u+ for the wall laws of F 15 %d\n\n",
          FlagNewWall, FlagWallAll);
  // A value that names no wall-law family leaves the cells at the bed and
  // the walls without wall terms: the flow feels no friction there, and on
  // the straight channel it does not converge (residual 15 after 6 000
  // iterations with F 15 20).
  const int f = FlagWallAll;
  const bool family = f == 0 || f == 5 || f == 8 || f == 9 || f == 11 || f == 19;
  // The fast driver (F 170) applies its own rough law whatever F 15 says.
  const bool fast = FlagWaterSolveNew != 1 && FlagFastWatersolve > 0;
  if (family || fast || FlagNewWall != 0 || !(runHasLetter('W') || runHasLetter('S') || runHasLetter('D'))) return;
  if (f == 1000)
    logf("Warning for F 120 in control: F 120 sets the wall law to none (F 15 1000): the cells at the bed and the "
         "walls get no wall terms, so the flow feels no friction there\n");
  else
    logf("Warning for F 15 in control: F 15 %d is no wall-law family (F 15 0 and 11 the standard law, 5, 8, 9 "
         "and 19 the others): the cells at the bed and the walls get no wall terms, so the flow feels no friction "
         "there\n",
         f);
}

// The SIMPLEC-type coupling of F 171 1 takes the velocity relaxation over
// the diagonal before its neighbour sums, which in a steady flow holds no
// time term: in the cells away from the walls it is 0, the correction has no
// bound, and the channel diverges at iteration 1. A transient flow has the
// time term there (the channel with F 33 1.0 10 runs as without F 171).
// The predictor of F 171 2 solves the pressure itself from the predicted
// velocities, and the pressure correction after the momentum step leaves the
// pressure alone: in a steady flow the iteration stops on a field whose
// residuals no longer change and that does not keep its continuity (the
// channel 0.056, the rough channel 0.051, the flume 0.052 under a lid and
// 0.045 with its moving surface, unchanged in three digits from iteration
// 2 000 to the end of 6 000 to 40 000 iterations, where F 171 0 and 3
// converge on the flume).
bool mainOrModularDriver(char letter);

// The predictors of F 171 4 and 5 make no face flux keep continuity. With
// 4 the momentum step solves the velocities under the pressure of the
// predicted ones, and nothing corrects them, nor the fluxes the next
// iteration convects with (the predictor's): only the time term of a
// transient step holds each step near the last (the channel example with
// 1 s steps ends every step with a continuity residual of 1.1 to 1.5 %,
// which boogie names; with 10 s steps it diverged in its first step), and
// in a steady flow nothing does: the channel diverged at iteration 6. With
// 5 no momentum equation is solved: the velocities are one explicit
// prediction and the force of the pressure solved for it, and they diverged
// on every case tried, steady (the channel at iteration 33) and transient
// (the channel with steps of 10, 1 and 0.1 s, a straight channel of 1 m
// cells with steps of 1 and 0.1 s, all within 2 to 4 steps). Only the main
// driver runs the predictors.
void predictorCouplings() {
  if (FlagSIMPLE != 4 && FlagSIMPLE != 5) return;
  for (char l : {'W', 'S'}) {
    if (!runHasLetter(l) || FlagWaterSolveNew == 1 || !mainOrModularDriver(l)) continue;
    if (FlagSIMPLE == 5)
      refuseDataSets({{'F', 171}, {'F', 2}}, 2,
                     "Error for F 171 in control\nF 171 5 solves no momentum equation: the velocities are one "
                     "explicit prediction and the force of the pressure solved for it, and no step keeps their "
                     "continuity; the flow diverged on every case tried, steady and transient (the channel example "
                     "at iteration 33, and with time steps of 10, 1 and 0.1 s within 2 to 4 steps). Leave out "
                     "F 171 5 (F 171 0 and 3 solve the momentum equations and correct the pressure)\n");
    if (!transientRun())
      refuseDataSets({{'F', 171}, {'F', 33}, {'F', 2}}, 2,
                     "Error for F 171 in control\nF 171 4 solves the momentum equations under the pressure of the "
                     "predicted velocities and corrects neither them nor the face fluxes toward continuity, and run "
                     "letter %c computes a steady flow (F 33 gives no time step), which has no time term to hold "
                     "each iteration near the last: the channel example diverged at iteration 6. Give F 33 a time "
                     "step (at 1 s steps on the channel its continuity residual stays at 1.1 to 1.5 %%), or leave "
                     "out F 171 4\n",
                     l);
  }
}

// The free-surface storage of F 271 1 and 2 adds to each face between two
// columns a share over 9.81 times the time step, and the column level
// change it books divides by the step: a steady flow has none, the shares
// swamp the pressure correction, and the flume lost its continuity (F 271 1:
// "Error in continuity", 8.4 l/s) or diverged (F 271 2, at outer iteration
// 302). The channel in steps of 1 s runs with either.
void checkSteadyStorage() {
  if ((FlagTFS2 != 1 && FlagTFS2 != 2) || transientRun() || !runHasLetter('W')) return;
  refuseDataSets({{'F', 271}, {'F', 33}, {'F', 2}}, 2,
                 "Error for F 271 in control\nF 271 %d adds the free-surface storage of each column to the pressure "
                 "correction over the time step, and run letter W computes a steady flow (F 33 gives no time step): "
                 "the storage has no bound, and the flume example lost its continuity (F 271 1) or diverged "
                 "(F 271 2). Give F 33 a time step, or leave out F 271\n",
                 FlagTFS2);
}

void checkSteadyCoupling() {
  checkSteadyStorage();
  if (FlagSIMPLE == 2 && runHasLetter('W') && !transientRun())
    refuseDataSets({{'F', 171}, {'F', 33}, {'F', 2}}, 2,
                   "Error for F 171 in control\nF 171 2 solves the pressure from the predicted velocities and leaves "
                   "it alone in the correction after the momentum step, and run letter W computes a steady flow: "
                   "the iteration stops on a field that does not keep its continuity (the channel, the rough channel "
                   "and the flume stay at a continuity residual of 0.045 to 0.056, unchanged from iteration 2 000 "
                   "to the end of 6 000 to 40 000 iterations) and the flow never converges. Leave out F 171 2 (F 171 0 "
                   "and 3 converge on the flume)\n");
  predictorCouplings();
  if (FlagSIMPLE != 1 || !runHasLetter('W') || transientRun()) return;
  refuseDataSets({{'F', 171}, {'F', 33}, {'F', 2}}, 2,
                 "Error for F 171 in control\nF 171 1 takes the velocity relaxation over the diagonal of each cell "
                 "before its neighbour sums, and run letter W computes a steady flow (F 33 gives no time step), in "
                 "which that diagonal has no time term and is 0 away from the walls: the correction has no bound and "
                 "the flow diverges at its first iteration. Give F 33 a time step, or leave out F 171 1\n");
}

// Crank-Nicolson (F 61) puts the share CN of the neighbour terms of the
// momentum equations on the old time level. Above one half the old
// level outweighs the new one and a step is stable only below the explicit
// limit of its cells (the channel with F 33 10 diverges at 0.7 and 0.9); at 1
// no equation keeps an implicit neighbour term, and the field becomes a plug
// flow. The old-level share is built from the six neighbour coefficients of
// the power-law scheme: the second-order scheme (K 6 value 1) and the
// quasi-neighbour lists (F 137) couple cells through coefficients of their
// own, which would keep the whole weight on the new level while the time
// term adds the old share as well.
void checkCrankNicolson() {
  if (!(CrankNicols > kCrankNicolsonWeight)) return;
  if (!transientRun()) {
    logf("Warning for F 61 in control: the Crank-Nicolson weight %g is not used: the run is steady (F 33 gives no "
         "time step), and a steady flow has no old time level\n",
         CrankNicols);
    return;
  }
  if (CrankNicols > 0.5)
    refuseDataSets({{'F', 61}}, 2,
                   "Error for F 61 in control\nThe Crank-Nicolson weight %g puts more than half of the neighbour "
                   "terms on the old time level: such a step is stable only below the explicit limit of its "
                   "cells, and at 1 no equation keeps an implicit neighbour term. Give a weight from 0 to 0.5 "
                   "(0.5 is the Crank-Nicolson scheme, 0 the implicit one)\n",
                   CrankNicols);
  // The fast driver builds the rows of u, v, w, k and epsilon from one set of
  // coefficients, which the momentum maker weights, and its time term keeps
  // no old-level share: a share of every transport would be lost. (The
  // modular, hydrostatic, depth-averaged and grid-sequencing drivers take the
  // weight as the main driver does: the channel with F 33 10 and F 61 0.5
  // ends on the field of 0 under each.)
  if (FlagWaterSolveNew != 1 && FlagFastWatersolve > 0 && (runHasLetter('W') || runHasLetter('S')))
    refuseDataSets({{'F', 61}, {'F', 170}}, 2,
                   "Error for F 61 in control\nThe Crank-Nicolson weight %g is not carried by the fast flow "
                   "driver of F 170 %d: it builds u, v, w, k and epsilon from one set of weighted coefficients, "
                   "and its time term keeps no old-level share, so a share of every transport would be lost. "
                   "Leave out F 61, or F 170\n",
                   CrankNicols, FlagFastWatersolve);
  for (int eq : {1, 2, 3})
    if (sou[eq] == 1)
      refuseDataSets({{'F', 61}, {'K', 6}}, 2,
                     "Error for F 61 in control\nThe Crank-Nicolson weight %g weights the neighbour coefficients "
                     "of the power-law scheme, and K 6 gives equation %d the second-order scheme, whose "
                     "coefficients keep no old-level share: leave out F 61 or give equation %d the power-law "
                     "scheme (K 6 value 0)\n",
                     CrankNicols, eq, eq);
  if (QNFlag > 0)
    refuseDataSets({{'F', 61}, {'F', 137}}, 2,
                   "Error for F 61 in control\nThe Crank-Nicolson weight %g weights the six neighbour "
                   "coefficients of each cell, and the quasi-neighbour lists of F 137 couple cells through "
                   "coefficients of their own that keep no old-level share: leave out F 61 or F 137\n",
                   CrankNicols);
}

// F 62 0 once left the previous step of the components as it stood at the
// start, so that every step of a transient run drew them back to their start
// field. The drivers now keep each step (as letter C does): a given 0 is not
// taken as written.
void warnComponentStepKept() {
  if (FlagTComp != 0 || NoComponents < 1 || !transientRun() || givenLineCount('F', 62) < 1) return;
  logf("Warning for F 62 in control: the water-quality components of a transient run keep their previous time "
       "step at every step whatever F 62 says, so that they travel with the flow; F 62 0 changes nothing\n");
}

// A run letter that computes the water flow: W, the sediment loop of S and
// the slide steps of D call the flow drivers; L computes the depth-averaged
// flow of F 311. The letter, or 0.
char flowLetter() {
  for (char c : {'W', 'S', 'D'})
    if (runHasLetter(c)) return c;
  if (FlagShallowWater != 0 && runHasLetter('L')) return 'L';
  return 0;
}

// F 308 divides the grid files into parts (letter A, the .mpi names). This
// engine is not built for divided computations: a flow driver would compute
// the whole grid as a part, never end by convergence and fail the run after
// its work, so the pair is refused before it.
// The parts that letter Y generates meet only when each is built to the one
// reference depth of F 209: without it the grid of a part does not fit the
// others, so that is refused here as well.
void checkDividedRun() {
  if (FlagMPI > 0 && MaxDepth209 < 0 && runHasLetter('Y'))
    refuseDataSets({{'F', 308}, {'F', 209}, {'F', 2}}, 1,
                       "Error: the F 209 data set has to be used when generating mpi grids\n"
                       "F 308 %d asks for part %d of a divided grid, and letter Y would build it to its own depth: "
                       "give F 209 with the reference depth that every part is built to\n",
                       FlagMPI, FlagMPI);
  const char letter = flowLetter();
  if (FlagMPI <= 0 || letter == 0) return;
  refuseDataSets({{'F', 308}, {'F', 2}}, 1,
                     "Error for F 308 data set in the control file. The data set should not be \n"
                     "used when computing the water flow in a TOVAK version that is not MPI enabled\n\n"
                     "F 308 %d asks for part %d of a divided grid, and run letter %c would compute the flow of the "
                     "whole grid: this engine is not MPI enabled. Leave out F 308 to compute the whole grid, or keep "
                     "it only for the letters that divide and write the grid files (A, Y, H)\n",
                     FlagMPI, FlagMPI, letter);
}

// Under a fixed water surface (F 36 0) the water that enters through the
// discharge groups must leave through them: the surface stores none and
// passes none. Two options take water through other ways and cannot work
// there: F 226 1 gives the top faces of the top cells the flux of the cells'
// velocity (the surface flux that a moving surface takes up), and F 234 3 and
// 4 let every outlet face take the larger or the smaller of its local flux and
// its share of the discharge (a critical-depth or a downstream-level test),
// so that the outflow is not the group's discharge. A flow would fail its
// continuity test in the first iteration (or, under F 85, lose the water
// without a word): refused here, before anything is computed.
void checkFixedSurfaceFluxes() {
  const char letter = flowLetter();
  if (FlagTFS != 0 || letter == 0) return;
  if (FlagSurfFlux == 1)
    refuseDataSets({{'F', 226}, {'F', 36}, {'F', 2}}, 2,
                       "Error in control file: F 226 1 lets the water through the water surface (each top face "
                       "takes the flux of its cell's velocity), and with F 36 0 the surface is fixed: run letter %c "
                       "would lose that water and fail its continuity test. Use F 226 1 with a moving surface (F 36 "
                       "above 0), or leave it out\n",
                       letter);
  if (FlagSurfPresDownstream == 3 || FlagSurfPresDownstream == 4)
    refuseDataSets({{'F', 234}, {'F', 36}, {'F', 2}}, 2,
                       "Error in control file: F 234 %d lets each outlet face take its local flux or its share of "
                       "the discharge by a %s test, so that the outflow is not the discharge of the outflow group, "
                       "and with F 36 0 the surface is fixed: the water that enters must leave, and run letter %c "
                       "would fail its continuity test. Use F 234 %d with a moving surface (F 36 above 0), or leave "
                       "it out\n",
                       FlagSurfPresDownstream, FlagSurfPresDownstream == 3 ? "critical-depth" : "downstream-level",
                       letter, FlagSurfPresDownstream);
}

// F 68 names the flow driver of letter W (0, 1, 3) and of the sediment loop
// (0 to 4). No driver takes 5 to 10 (they only append the depth-averaged
// block to the grid): a flow of W or a step of S would compute nothing, its
// clock would stand still and the inflow would stay where it came in; nor
// does letter W take 2 or 4, the sediment loop's own (its flow would end
// with status 1 and no result). Refused unless a driver that comes first in
// the choice takes the flow (F 328 1, F 170, F 152 above 0).
void checkFlowDriverValue() {
  if (Hydrostatic == 0 || FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0) return;
  if ((Hydrostatic == 2 || Hydrostatic == 4) && runHasLetter('W'))
    refuseDataSets({{'F', 68}, {'F', 2}}, 1,
                       "Error for F 68 in control\nF 68 %d is a driver of the sediment loop of letter S only (%s), "
                       "and run letter W would compute no flow: the drivers of letter W are 0 (the main one), 1 "
                       "(hydrostatic) and 3 (depth-averaged)\n",
                       Hydrostatic,
                       Hydrostatic == 2 ? "no flow, the bed moves in place" : "depth-averaged, then the main one");
  if (Hydrostatic < 5) return;
  for (char letter : {'S', 'W'})
    if (runHasLetter(letter))
      refuseDataSets({{'F', 68}, {'F', 2}}, 1,
                         "Error for F 68 in control\nF 68 %d selects no flow driver, and run letter %c would compute "
                         "no flow: the drivers are 0 (the main one), 1 (hydrostatic) and 3 (depth-averaged), in the "
                         "sediment loop also 2 (no flow, the bed moves in place) and 4 (depth-averaged, then the main "
                         "one)\n",
                         Hydrostatic, letter);
}

// The flow driver of letter W and of the sediment loop of S is chosen in this
// order: F 328 1, F 170 above 0, F 152 above 0 (grid sequencing runs the main
// driver on its levels, whatever F 68 says), and only then F 68. An F 68
// beside a driver chosen before it computes nothing: said once, here.
void warnUnusedDepthAveragedDriver() {
  if (Hydrostatic == 0) return;
  char taker[160];
  if (FlagWaterSolveNew == 1)
    std::snprintf(taker, sizeof taker, "the modular driver of F 328 1");
  else if (FlagFastWatersolve > 0)
    std::snprintf(taker, sizeof taker, "the fast driver of F 170 %d", FlagFastWatersolve);
  else if (MGSNo > 0)
    std::snprintf(taker, sizeof taker, "grid sequencing (F 152 %d), which runs the main driver on its levels,", MGSNo);
  else
    return;
  for (char letter : {'W', 'S'})
    if (runHasLetter(letter))
      logf("Warning for F 68 in control: F 68 %d is not used in run letter %c: %s computes the flow there, whatever "
           "F 68 says; leave out the other driver's data set to compute with F 68 %d\n",
           Hydrostatic, letter, taker, Hydrostatic);
}

// F 255 picks the routine that moves the bed levels by the bed change of a
// sediment step. A value that picks none would leave the levels the grid is
// made from where they were (only the corner sums took the change) while
// the balance books the change: refused with the sediment loop.
void checkBedChangeValue() {
  const int v = FlagBedchangeOption;
  if (v == 0 || v == 1 || v == 3 || v == 4 || v == 5 || !runHasLetter('S')) return;
  refuseDataSets({{'F', 255}, {'F', 2}}, 1,
                 "Error for F 255 in control\nF 255 %d names no bed change, and run letter S would book the bed change "
                 "of every step while the bed levels stay where they are: the bed changes are 0 (the default), 1 "
                 "(column by column), 3 (corner means), 4 and 5 (the levels from the layer stacks of F 37 3)\n",
                 v);
}

// The slide step of F 236 3 in the sediment loop moves each slide by the part
// of its driving force (weight and seepage down its base) that exceeds its
// resistance, and those forces are set only by the stability test of the
// slide search, which runs with F 325 1 and above; each step clears them
// before the search. Under F 325 0 every slide keeps a force of 0 and the
// step moves nothing in any step (the mud slope of the bed-booking case:
// 7.7 m3 of mud moved in three steps with F 325 6, nothing with F 325 0).
void checkSlideBlockForces() {
  if (FlagThixo != 3 || FlagSlide >= 1 || !runHasLetter('S')) return;
  refuseDataSets({{'F', 236}, {'F', 325}, {'F', 2}}, 1,
                 "Error for F 236 in control\nF 236 3 moves each slide in the steps of run letter S by the driving "
                 "force that the stability test of the slide search gives it, and F 325 %d runs no stability test: "
                 "every slide would keep a driving force of 0 and the slide step would move nothing. Give F 325 1 or "
                 "above (the rule of the failure level, with the stability test; where the whole block fails, only F 325 "
                 "6 finds its level), or F 236 2 with F 254 1 (the slide block as a viscous flow whose mud surface "
                 "keeps its volume)\n",
                 FlagSlide);
}

// The modular driver of F 328 1 comes before the fast one of F 170 in the
// choice of the driver: an F 170 beside it is not used, said once here (the
// run computes as without it).
void warnUnusedFastDriver() {
  if (FlagFastWatersolve <= 0 || FlagWaterSolveNew != 1) return;
  for (char letter : {'W', 'S'})
    if (runHasLetter(letter))
      logf("Warning for F 170 in control: F 170 %d is not used in run letter %c: the modular driver of F 328 1 "
           "computes the flow there; leave out F 328 1 to compute with the fast driver\n",
           FlagFastWatersolve, letter);
}

// The fast driver relaxes u, v, w, k and epsilon over the six neighbours of
// each cell (and the second neighbours of K 6 value 1); the quasi-neighbour
// lists of F 137, which couple the top cell of a shorter column to the cells
// of a taller neighbour, enter only its pressure correction. Its momentum
// then leaves those cells uncoupled on the listed sides: the dredged trench
// (steady, F 137 1) ended with u up to 0.23 m/s (20 % of the fastest) and k
// up to 79 % off the main driver's, against 0.006 % without F 137.
void checkFastDriverLists() {
  if (FlagFastWatersolve <= 0 || FlagWaterSolveNew == 1 || QNFlag <= 0) return;
  for (char letter : {'W', 'S'})
    if (runHasLetter(letter))
      refuseDataSets({{'F', 170}, {'F', 137}, {'F', 2}}, 2,
                     "Error for F 170 in control\nThe fast flow driver (F 170 %d) relaxes u, v, w, k and epsilon "
                     "over the six neighbours of each cell, and the quasi-neighbour lists of F 137 %d couple the top "
                     "cell of a shorter column to the cells of a taller neighbour: its momentum would leave those "
                     "cells uncoupled on the listed sides (run letter %c). Leave out F 170, or F 137\n",
                     FlagFastWatersolve, QNFlag, letter);
}

// Grid sequencing runs the main driver on its levels. The modular driver of
// F 328 1 and the fast driver of F 170 come before it in the choice of the
// driver and compute on the real grid alone: beside them F 152 only held
// their iteration number at 0 and replaced K 1 by 300 outer iterations (and
// appended coarse levels that nothing solves after each bed change). Such an
// F 152 is not used: said once here, and the run computes as without it.
void dropUnusedGridSequencing() {
  if (MGSNo <= 0 || (FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  char taker[96];
  if (FlagWaterSolveNew == 1)
    std::snprintf(taker, sizeof taker, "the modular driver of F 328 1");
  else
    std::snprintf(taker, sizeof taker, "the fast driver of F 170 %d", FlagFastWatersolve);
  for (char letter : {'W', 'S'})
    if (runHasLetter(letter))
      logf("Warning for F 152 in control: F 152 %d is not used in run letter %c: %s computes the flow there on the "
           "real grid alone, with the iterations of K 1, whatever F 152 says; leave out the other driver's data set "
           "to compute with grid sequencing\n",
           MGSNo, letter, taker);
  MGSNo = 0;
}

// F 311 1 appends the depth-averaged block of the shallow-water equations
// (letter L) at every grid build unless F 68 1 or above 2 appends its own,
// and that block takes over slot 0 of the column map, the lowest cell of
// every water column, by which the three-dimensional flow, its solvers and
// the sediment loop walk their columns: the channel's flow of letter W
// stood still in every cell (0 l/s through every section for 5 000) and
// ended "Solution converged". Refused with the letters that compute it.
void checkShallowWaterWithFlow() {
  if (FlagShallowWater != 1 || Hydrostatic == 1 || Hydrostatic > 2) return;
  for (char letter : {'W', 'S', 'D'})
    if (runHasLetter(letter))
      refuseDataSets({{'F', 311}, {'F', 68, 0, true}, {'F', 2}}, 2,
                         "Error for F 311 in control\nF 311 1 appends the depth-averaged block of the shallow-water "
                         "equations (run letter L) to the grid, and its cells take the place of the lowest cell of "
                         "every water column in the column map that the three-dimensional flow computes by: run "
                         "letter %c would compute no flow. Compute the shallow-water equations (F 311 1, letter L) "
                         "in a run of their own, and leave out F 311 for letter %c\n",
                         letter, letter);
}

// The turbulence models that a flow driver of letter W or the sediment loop
// of S cannot compute as they are named, refused before the grid:
// - the fast driver's kernels (F 170) hold the k-epsilon sources and wall
//   values only, so the second quantity of the k-omega models 14..16 and the
//   realizable viscosity of 17 would get k-epsilon terms (a plug flow);
// - models 14 and 15 give the second quantity no wall value: the flow is
//   not bounded by the walls (14 never converges on a channel, 15 converges
//   to a flat profile); 0 and 16 are the same models with the wall values;
// - the one-equation models 18..20 take epsilon from k in the modular driver
//   (F 328 1) alone; 19 takes it from the height of the near-bed density
//   current, which F 71 above 0 computes in the sediment loop (letter S);
//   18 takes epsilon = F 527 k^2 / viscosity, and the viscosity 90 k^2 /
//   epsilon then changes by 90 / F 527 in every iteration: a plug flow, and
//   with F 527 90 no convergence on a uniform channel.
void checkTurbulenceModel() {
  const int m = TurbulenceModel;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  const bool modular = FlagWaterSolveNew == 1, fast = !modular && FlagFastWatersolve > 0;
  // The constant viscosity of 4 (and of 5 and 7 without wind) is F 72 plus
  // F 34: without F 34 the flow is laminar, which a flume of slow flow may
  // mean, but a river's flow under it does not converge.
  // A limit or a vertical multiplier of 0 takes the eddy viscosity away in
  // the same way: on the channel the flow ends 6 000 iterations at a
  // residual of 1.6 (F 88 0), 1.9 (F 149 0 1) and 1.6 (F 544 0 1).
  // F 121 hands the sink terms of k and epsilon and the vertical viscosity
  // to a user module, which this engine does not load: k grows without its
  // sink and the vertical viscosity is never set (on the channel the
  // residual reaches 1.3e3 in 6 000 iterations).
  if (FlagTurbDLL > 0)
    refuseGivenDataSet('F', 121, 1,
                       "Error for F 121 in control\nF 121 %d leaves the k and epsilon equations without their sink "
                       "terms and the vertical eddy viscosity unset, for a user module to supply, and this engine "
                       "loads none: the turbulence grows without a bound; leave out F 121\n",
                       FlagTurbDLL);
  // F 258 values other than 100 and 101 leave out every correction of the
  // pressure step, for a stress-term module that this engine does not load:
  // the flow then never keeps its continuity (the channel: residual 0.81
  // after 6 000 iterations with the velocities at rest from the start).
  if (FlagStressTerm > 0 && FlagStressTerm != 100 && FlagStressTerm != 101)
    refuseGivenDataSet('F', 258, 1,
                       "Error for F 258 in control\nF 258 %d leaves out every correction of the pressure step, for "
                       "a stress-term module to supply, and this engine loads none: the flow cannot keep its "
                       "continuity; leave out F 258 (100 and 101 set the pressure from the mass defect)\n",
                       FlagStressTerm);
  // The pressure filter of F 372 1 beside the block correction of the
  // pressure (K 5, fourth value): the channel ends 6 000 iterations at a
  // continuity residual of 0.79; without the block correction it converges
  // in 2 700.
  if (FlagFilterPressure == 1 && blockcorr[4] != 0)
    logf("Warning for F 372 in control: the pressure filter of F 372 1 beside the block correction of the pressure "
         "correction (K 5, fourth value %d) keeps the continuity residual from falling (the straight channel: 0.79 "
         "after 6 000 iterations, converged in 2 700 without the block correction); leave out one of the two\n",
         blockcorr[4]);
  // F 181 (the weight of water of 1..3, the slope source of 4) holds each
  // column's top cell to the surface pressure. Only the transient surface
  // methods of F 36 1 and 11..19, which set F 181 1 themselves, move the
  // surface by the water those cells gain; a fixed lid gives no such
  // pressure (with 4 the channel diverges at iteration 2), and the classic
  // update and the other methods of F 36 move the surface by the pressure
  // that F 181 holds: a flow through the reach loses its water. Measured on
  // the straight channel of 5 m3/s: under its lid 2.35..4.14 m3/s through
  // the sections; with a moving surface (K 2 0 1, G 6, F 91) 2.32..4.26 m3/s
  // after 2 000 iterations and a residual of 2.9e3 (the same with F 36 2 and
  // 21, 99.9 % off after 300 steps of 1 s); the widening reach with F 36 21
  // 97.4 % off. Still water, with no discharge, is what the weight is
  // balanced on.
  bool throughFlow = false;
  for (int g = 1; g <= 9; ++g) throughFlow = throughFlow || discharges[g] > 0.0;
  const bool transientSurface = FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19);
  if (FlagGravity >= 1 && !transientSurface && throughFlow) {
    char surface[200];
    if (FlagRoof != 1)
      std::snprintf(surface, sizeof surface, "K 2 (second value 0) keeps the surface under a fixed lid, which gives "
                                             "no such pressure");
    else
      std::snprintf(surface, sizeof surface, "%s moves the surface by that pressure, not by the water the top cells "
                                             "gain",
                    FlagTFS == 0 ? "the classic update of G 6" : ("F 36 " + std::to_string(FlagTFS)).c_str());
    refuseGivenDataSet('F', 181, 1,
                       "Error for F 181 in control\nF 181 %d %s and holds each column's top cell to the surface "
                       "pressure, and %s: a flow through the reach (F 237) loses water and does not converge. Leave "
                       "out F 181 (the transient surface methods of F 36 1 and 11..19, with a time step, set it "
                       "themselves)\n",
                       FlagGravity,
                       FlagGravity == 4   ? "adds the constant-slope source of F 505 to u"
                       : FlagGravity <= 3 ? "adds the weight of the water to the vertical velocity"
                                          : "adds no gravity term (1..4 do)",
                       surface);
  }
  auto laminar = [](const char* data, const char* what, double value, const char* where) {
    logf("Warning for %s in control: %s %g (%s) takes the eddy viscosity away: the flow is laminar %s (viscosity "
         "%g, F 72 plus F 34), and a river's flow does not converge with it\n",
         data, data, value, what, where, MinGamma);
  };
  if (!(MaxGamma > 0.0)) laminar("F 88", "the limit of the eddy viscosity", MaxGamma, "everywhere");
  if (!(TurbMultVert > 0.0))
    laminar("F 149", "the multiplier of the vertical eddy viscosity", TurbMultVert, "in the vertical");
  if (!(TurbMultVertU > 0.0))
    laminar("F 544", "the multiplier of the vertical eddy viscosity of the velocities", TurbMultVertU,
            "in the vertical");
  if ((m == 4 || ((m == 5 || m == 7) && !(Wind[0] > 1e-10))) && !(ArtEddyVisc > 0.0))
    logf("Warning for F 24 in control: F 24 %d takes the constant eddy viscosity F 72 plus F 34, and F 34 is not "
         "given: the flow is laminar (viscosity %g). A river's flow does not converge with it; give F 34 the eddy "
         "viscosity of the reach\n",
         m, MinGamma);
  if (m == 14 || m == 15)
    refuseDataSets({{'F', 24}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 %d gives the %s no wall value, so the flow is not bounded "
                       "by the bed and the walls (it converges to no profile or to a flat one): use %s\n",
                       m, m == 14 ? "epsilon equation" : "omega equation of the k-omega model",
                       m == 14 ? "F 24 0, the k-epsilon model with the wall values" : "F 24 16, the k-omega model "
                       "with the wall values");
  // The fast kernels hold the standard k-epsilon terms: their RNG variant
  // only scales the k production by 0.719 (on the straight channel the
  // profile departs 23.5 % from the log law, against 5.6 % of the RNG model
  // under the main driver), and they have no whole-field law, so F 24 3
  // would compute F 24 2.
  if (fast && (m == 1 || m == 3 || (m >= 14 && m <= 17)))
    refuseDataSets({{'F', 170}, {'F', 24}, {'F', 2}}, 1,
                       "Error for F 170 in control\nThe fast flow driver (F 170 %d) has the k-epsilon sources and "
                       "wall values only, and F 24 %d needs %s: leave out F 170, or choose F 24 0, 2 or 4..13\n",
                       FlagFastWatersolve, m,
                       m == 1    ? "the RNG coefficient of the epsilon sink (the fast kernels only scale the k "
                                   "production by 0.719, and the profile departs 23.5 % from the log law on a straight "
                                   "channel, against 5.6 % under the main driver)"
                       : m == 3  ? "the wall law in every cell (the fast kernels have none, and the run would compute "
                                   "F 24 2)"
                       : m == 17 ? "the realizable viscosity"
                       : m == 14 ? "its own wall values"
                                 : "the k-omega terms");
  if (m >= 18 && m <= 20 && !modular)
    refuseDataSets({{'F', 24}, {'F', 328}, {'F', 2}}, 1,
                       "Error for F 24 in control\nThe one-equation turbulence model F 24 %d is computed by the "
                       "modular flow driver (F 328 1) only: give F 328 1, or choose another F 24 value\n",
                       m);
  if (m == 19 && TurbDensFlag <= 0)
    refuseDataSets({{'F', 24}, {'F', 71}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 19 takes epsilon from the height of the near-bed density "
                       "current, which needs F 71 above 0 (F 71 is %d)\n",
                       TurbDensFlag);
  if (m == 19 && !runHasLetter('S'))
    refuseDataSets({{'F', 24}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 19 takes epsilon from the height of the near-bed density "
                       "current, which only the sediment loop of run letter S computes: a flow of run letter W has "
                       "no such height\n");
  if (m == 18 && modular)
    refuseDataSets({{'F', 24}, {'F', 328}, {'F', 527}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 18 takes epsilon = F 527 k^2 / viscosity from the viscosity "
                       "90 k^2 / epsilon, which leaves epsilon to itself: the viscosity changes by the factor "
                       "90 / F 527 in every iteration (F 527 is %g) up to the limit of F 88, a plug flow, and with "
                       "F 527 90 the flow does not converge: choose F 24 0, 16 or 20\n",
                       coeffEpsilon);
  // The whole-field law of F 24 3 gives each cell the wall distance of half
  // its side in plan, so its viscosity hardly changes over the depth: on the
  // straight channel, the rough channel and the flume the bed cell runs at
  // 91, 89 and 95 % of the fastest cell (0.363 -> 0.399 m/s on the channel)
  // and the profile departs 15.1, 17.7 and 17.9 % from the log law.
  if (m == 3)
    logf("Warning for F 24 in control: F 24 3 takes k and epsilon from the wall law in every cell, with half the "
         "side of a cell in plan as its wall distance: the eddy viscosity is nearly even over the depth and the "
         "velocity profile nearly flat (on the straight channel, the rough channel and the flume of the examples "
         "the bed cell runs at 91, 89 and 95 %% of the fastest, and the profile departs 15 to 18 %% from the log "
         "law); F 24 0 gives the profile that the bed bounds\n");
}

// The concentrations above 1.5 times F 256 are reset to it: an inflow
// concentration above that limit loses what lies above it at the inflow
// cells, and the balance cannot find it (the trench with F 256 1e-6 against
// its M 1 1 0.00018: 99.7 % of a step's inflow).
void checkNearBedLimit() {
  if (!runHasLetter('S')) return;
  const double limit = 1.5 * MaxBedConc;
  for (int g = 1; g <= 9; ++g)
    for (int k = 1; k < 20 && k <= lnumber; ++k)
      if (CompInflow[g].order[k] >= 0 && CompInflow[g].value[k] > limit) {
        logf("Warning for F 256 in control: concentrations above 1.5 times F 256 (%g) are reset to it, and M %d %d "
             "brings %g: the sediment the inflow brings above the limit vanishes, and the sediment balance does not "
             "close\n",
             limit, g, k, CompInflow[g].value[k]);
        return;
      }
}

// G 1 and F 79 accept 50 grain sizes, but the sediment loop of letter S
// keeps its per-size sums for 49 at most: refused here rather than when the
// loop starts, after the grid and the first flow.
void checkSedimentSizes() {
  if (lnumber <= 49 || !runHasLetter('S')) return;
  const NamedDataSet sizes = grainSizesDataSet();
  const bool byF79 = sizes.letter == 'F';
  refuseDataSets({sizes, {'F', 2}}, 1,
                     "%s%s gives %d grain sizes, and the sediment loop of "
                     "letter S takes at most 49\n",
                     kTooManyGrainSizes, byF79 ? "F 79" : "G 1", lnumber);
}

// Whether run letter W or the sediment loop of S reaches the main driver or
// the modular one (F 328 1), as the drivers are chosen in the run control and
// the sediment loop: F 152 above 0 runs the main driver on its levels, F 68 4
// runs it after the depth-averaged one, F 170 runs neither.
bool mainOrModularDriver(char letter) {
  if (FlagWaterSolveNew == 1) return true;
  if (letter == 'W') return FlagFastWatersolve <= 0 && ((Hydrostatic != 0 && MGSNo > 0) || (Hydrostatic == 0 && MGSNo >= 0));
  return FlagFastWatersolve < 1 && ((Hydrostatic == 0 && MGSNo >= 0) || MGSNo >= 1 || Hydrostatic == 4);
}

// Whether letter W or the sediment loop of S computes on the depth-averaged
// block (F 68 1 and 3, in the sediment loop also 4).
bool depthAveragedDriver(char letter) {
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0) return false;
  if (letter == 'W') return MGSNo <= 0 && (Hydrostatic == 1 || Hydrostatic == 3);
  return MGSNo < 1 && (Hydrostatic == 1 || Hydrostatic == 3 || Hydrostatic == 4);
}

// F 69's fourth value chooses how the hydrostatic driver (F 68 1) sets the
// vertical fluxes of its columns. The three-dimensional drivers take it too:
// they leave out the vertical momentum equation and set every column's
// fluxes from its cells' mass defects after each pressure correction. With
// 3, 4 and 5 that never works: the channel example diverges (3, 5) or ends
// with an error in continuity (4) under the main, the modular and the fast
// driver and under grid sequencing, and so do the channel made transient and
// the dredged trench on bed layers; on a flume under the transient surface
// 3 grows from the first step and dries the inflow, 5 diverges. Refused
// there; 1 and 2 are kept (1 converges on the channel, 2 under F 170 and on
// the transient channel).
void checkVerticalFluxesOfTheColumns() {
  if (Seiche4 < 3 || Seiche4 > 5) return;
  for (const char letter : {'W', 'S'}) {
    if (!runHasLetter(letter)) continue;
    const bool fast = FlagWaterSolveNew != 1 && FlagFastWatersolve > 0;
    if (!fast && !mainOrModularDriver(letter)) continue;
    refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                   "Error for F 69 in control\nThe fourth value %d sets the vertical fluxes of the columns from "
                   "their cells' mass defects and leaves out the vertical momentum equation, and run letter %c "
                   "computes the flow with a three-dimensional driver: on the channel example the flow diverges or "
                   "ends with an error in continuity under every such driver. It is meant for the hydrostatic "
                   "driver (F 68 1); with this driver give a fourth value of 0, 1 or 2\n",
                   Seiche4, letter);
  }
}

// F 69's third value 2 (with F 157 0 and no F 291 third value) corrects the
// face fluxes after each pressure correction and leaves the velocities
// uncorrected. The main driver's steady flow then diverged (the channel
// example at iteration 34, the flume at 14; the modular driver converged on
// the channel), and the sediment loop's first step diverged on the dredged
// trench under the main and the modular driver (43 and 38 inner
// iterations, on two bed layers and on four); a transient flow of letter W
// runs (the channel in steps of 10 s).
void checkUncorrectedVelocities() {
  if (Seiche3 != 2 || FlagSimpleCorrections != 0 || FlagDamp3 > 0) return;
  const bool plainMain = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && Hydrostatic == 0 && MGSNo == 0;
  const bool steady = runHasLetter('W') && !transientRun() && plainMain;
  const bool sediment = runHasLetter('S') && FlagFastWatersolve < 1 && mainOrModularDriver('S');
  if (!steady && !sediment) return;
  refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe third value 2 corrects the face fluxes after each pressure "
                 "correction and leaves the velocities uncorrected, and run letter %c computes %s: the channel "
                 "example and the flume diverged in their steady flow under the main driver (iterations 34 and 14), "
                 "and the dredged trench in the first step of its sediment loop (under the main and the modular "
                 "driver). Give the third value 0 or 1, or use it in a transient flow of letter W\n",
                 sediment ? 'S' : 'W',
                 sediment ? "the flow of a sediment loop" : "a steady flow with the main driver");
}

// F 69's fourth value 1 or 2 under the main or the modular driver sets the
// vertical fluxes of the columns from their cells' mass defects. In the
// sediment loop the dredged trench's first step of 60 s never settled: its
// water stayed unbalanced from cell to cell and took 44 % (1) and 30 % (2)
// of the step's sediment inflow out of the books with the 200 inner
// iterations of F 489, 54 % (1) with 2 000, and 44 % (1) and 30 % (2)
// under the modular driver, where the step settles without it.
void checkColumnFluxesInTheSedimentLoop() {
  if (Seiche4 != 1 && Seiche4 != 2) return;
  if (!runHasLetter('S') || FlagFastWatersolve >= 1 || !mainOrModularDriver('S')) return;
  refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe fourth value %d sets the vertical fluxes of the columns from their "
                 "cells' mass defects and leaves out the vertical momentum equation, and run letter S moves the "
                 "sediment on the flow of the main or the modular driver: the dredged trench's first step never "
                 "settled, with 200 inner iterations or 2 000, and its water took 30 to 54 %% of the step's sediment "
                 "inflow out of the books. Give a fourth value of 0, or use the hydrostatic driver (F 68 1)\n",
                 Seiche4);
}

// F 69's fourth value 2 under the main driver sets each cell's vertical
// velocity from its own mass defect. The channel example's steady flow
// diverged (iteration 1 565), and made transient (steps of 10 s, from rest)
// its mirror-symmetric flow lost its mirror by 5 to 6 % of the largest speed
// where every other value keeps it within 0.03 %. The fast driver (F 170)
// and the hydrostatic driver take it.
void checkOwnDefectVelocities() {
  if (Seiche4 != 2 || !runHasLetter('W')) return;
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || Hydrostatic != 0 || MGSNo != 0) return;
  refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe fourth value 2 sets each cell's vertical velocity from its own mass "
                 "defect and leaves out the vertical momentum equation, and run letter W computes the flow with the "
                 "main driver: the channel example diverged in its steady flow (iteration 1 565), and in steps of "
                 "10 s its mirror-symmetric flow lost its mirror by 6 %% of the largest speed. Give a fourth value "
                 "of 0 or 1, or use the fast driver (F 170) or the hydrostatic driver (F 68 1)\n");
}

// The momentum sources against the flow drivers. The main driver (also on
// the levels of F 152 and after the depth-averaged one under F 68 4), the
// modular one (F 328 1) and the fast one (F 170) take every source; the
// hydrostatic and depth-averaged drivers (F 68 1, 3) solve no vertical
// velocity, so the sources that act on w alone cannot act there, and the
// fast driver has no condition that holds the top cells to the surface
// pressure, which the weight of F 181 needs. Those pairs are refused; the
// diagonal doublings, which only relax, are named where a driver leaves them
// out (its converged field is the same).
void checkMomentumSourcesAgainstDriver() {
  bool named = false;
  for (const char letter : {'W', 'S'}) {
    if (!runHasLetter(letter)) continue;
    const bool fast = FlagWaterSolveNew != 1 && FlagFastWatersolve > 0;
    const bool columns = depthAveragedDriver(letter) && (Hydrostatic == 1 || Hydrostatic == 3);
    if (columns && (FlagThermocline == 1 || SourDens > 0.001)) {
      const bool thermo = FlagThermocline == 1;
      refuseDataSets({{'F', thermo ? 75 : 18}, {'F', 68}, {'F', 2}}, 2,
                     "Error for F %d in control\nThe %s of F %d acts on the vertical velocity alone, and the %s "
                     "driver of F 68 %d solves no vertical velocity (run letter %c): the run would leave it out. Use "
                     "the main driver (F 68 0) or the modular one (F 328 1), or leave out F %d\n",
                     thermo ? 75 : 18, thermo ? "thermocline buoyancy" : "turbidity-current buoyancy",
                     thermo ? 75 : 18, Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic, letter,
                     thermo ? 75 : 18);
    }
    if (fast && FlagGravity > 0)
      refuseDataSets({{'F', 181, 0, true}, {'F', 36, 0, true}, {'F', 170}, {'F', 2}}, 2,
                     "Error for F 170 in control\nThe weight of the water of F 181 %d needs each column's top cell "
                     "held to the surface pressure, and the fast flow driver (F 170 %d) has no such condition in its "
                     "pressure step (run letter %c): leave out F 170, or F 181\n",
                     FlagGravity, FlagFastWatersolve, letter);
    const bool doubling = FlagCorrTrekant == 11 || (FlagDamp2 >= 1 && FlagDamp2 <= 3);
    if (doubling && (fast || columns) && !named) {
      named = true;
      char driver[64];
      if (fast)
        std::snprintf(driver, sizeof driver, "the fast flow driver (F 170 %d)", FlagFastWatersolve);
      else
        std::snprintf(driver, sizeof driver, "the %s driver (F 68 %d)", Hydrostatic == 1 ? "hydrostatic" : "depth-averaged",
                      Hydrostatic);
      logf("Warning for F %d in control: the doubling of the diagonal of %s is not made by %s in run letter %c; it "
           "only relaxes those cells, so the converged field is the same without it\n",
           FlagCorrTrekant == 11 ? (givenLineCount('F', 245) > 0 ? 245 : 235) : 291,
           FlagCorrTrekant == 11 ? "the triangle cells (F 235, F 245 11)" : "the cells under steep bottom faces (F 291)",
           driver, letter);
    }
  }
}

// The hydrostatic and the depth-averaged drivers (F 68 1, 3) never call the
// free-surface driver: a flow of letter W under them keeps the water levels
// it starts from, whatever G 6 and F 36 ask (the widening reach: over 1 000
// iterations the main driver moved its levels by up to 2 cm, F 68 1 and 3
// left them as read).
void warnSurfaceKeptByDepthAveragedDriver() {
  if (!runHasLetter('W') || !depthAveragedDriver('W') || !surfaceMoves()) return;
  const std::string method = FlagTFS == 0 ? "the classic update of G 6" : "F 36 " + std::to_string(FlagTFS);
  logf("Warning for F 68 in control: the water surface of this flow is free to move (K 2 second value 1, %s), and "
       "the %s driver of F 68 %d does not move it: run letter W computes the flow under the water levels it starts "
       "from, and its results keep them. Leave out F 68 to let the surface move\n",
       method.c_str(), Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
}

// Causes the main and the modular driver, the sediment loop and the grid
// builder would find after the grid, though the control file alone tells
// them: refused here with the message the later check gives, so that the run
// names the one cause before it builds or computes anything.
void checkDriverAndLoopInputs() {
  // F 1 Q asks the grid builder for its test grid; the drivers refuse it.
  for (char letter : {'W', 'S'})
    if (debugging == 'Q' && runHasLetter(letter) && mainOrModularDriver(letter))
      refuseDataSets({{'F', 1}, {'F', 2}}, -5,
                         "%sRun letter %c computes the flow: keep F 1 Q only for the letters that generate the grid "
                         "(Y)\n",
                         kF1QOnlyForGrid, letter);
  // The second grid generator makes no depth-averaged block, and the drivers
  // of F 68 1 and 3 (and 4 in the sediment loop) compute on it, as do the
  // shallow-water equations of F 311 (letter L).
  for (char letter : {'W', 'S'})
    if (UMethod2 > 0 && runHasLetter('Y') && runHasLetter(letter) && depthAveragedDriver(letter))
      refuseDataSets({{'F', 488}, {'F', 68}, {'F', 2}}, 1,
                         "Error for F 488 in control\nThe second grid generator (F 488 %d) makes no depth-averaged "
                         "block, and the flow driver of F 68 %d in run letter %c computes on that block: leave out "
                         "F 488 to generate the grid with the first generator, or choose another flow driver\n",
                         UMethod2, Hydrostatic, letter);
  if (UMethod2 > 0 && runHasLetter('Y') && FlagShallowWater == 1 && runHasLetter('L'))
    refuseDataSets({{'F', 488}, {'F', 311}, {'F', 2}}, 1,
                       "Error for F 488 in control\nThe second grid generator (F 488 %d) makes no depth-averaged "
                       "block, and the shallow-water equations of F 311 in run letter L compute on that block: leave "
                       "out F 488 to generate the grid with the first generator\n",
                       UMethod2);
  // Letter W computes the water flow alone and ends the run at its start
  // when F 37 is given: known here, before the letters before it work.
  if (FlagTSC > 0 && runHasLetter('W'))
    refuseDataSets({{'F', 37}, {'F', 2}}, -5, "%s", kWaterFlowWithoutF37);
  if (!runHasLetter('S')) return;
  if (FlagTSC == 0)
    refuseDataSets({{'F', 37}, {'F', 2}}, -9, "%s", kSedimentNeedsF37);
  if (!transientRun()) {
    // A time step given, but too small to make the run transient: the sediment
    // loop would start a steady run without its previous-step fields.
    if (TimeStep > 1e-20)
      refuseDataSets({{'F', 33}, {'F', 2}}, -7,
                         "%sThe time step is %g s: a run is transient only with a time step above %g s, and letter S "
                         "computes a transient run\n",
                         kSedimentNeedsTimeStep, TimeStep, kTransientTimeStep);
    refuseDataSets({{'F', 33}, {'F', 2}}, -7, "%s", kSedimentNeedsTimeStep);
  }
  if (FlagBedDefect == 2 && FlagProfiles == 0)
    refuseDataSets({{'F', 277}, {'F', 453}, {'F', 2}}, -5, "%s", kBedDefectNeedsProfiles);
}

// F 33's second value is the count of inner iterations that a flow driver
// makes in each outer iteration (each time step); every driver computes the
// flow in them alone: with 0 the main, modular and fast drivers run none and
// only copy the fields, the hydrostatic and depth-averaged ones (F 68 1, 3,
// 4) make 20 times 0, and grid sequencing solves every level with the main
// driver. Only F 489 gives the main driver inner iterations of its own, in
// the first time step of the sediment loop and the first pass of grid
// sequencing (a flow of letter W starts the main driver at iteration 0,
// where F 489 is not read). A flow of letter W would so compute nothing,
// whatever its driver (measured on the channel example: 0 m3/s through every
// section for the 5 m3/s that come in, and status 1, under the main driver,
// F 68 1 and 3, F 170 and F 328 1), nor would the components of letter C or
// the groundwater of letter G under F 262 1 (solved in as many passes):
// refused before anything is made. The sediment loop of letter S still moves
// the sediment on the flow its steps start from (a restart file, an earlier
// letter W), a run that is meant: it is named, not refused.
namespace {

// Whether the run has a flow when its sediment loop (letter S) starts: a
// letter before the first S reads one (R a result file, B a restart file)
// or computes one (W), or G 18 gives the start field a velocity.
bool flowBeforeSedimentLoop() {
  for (int p = 0; p < 10 && run[p] != '\0' && run[p] != 'S'; ++p)
    if (run[p] == 'R' || run[p] == 'B' || run[p] == 'W') return true;
  for (int r = 1; r <= UInitNo && r < 20; ++r)
    if (UInit[r][1] != 0.0 || UInit[r][2] != 0.0 || UInit[r][3] != 0.0) return true;
  return false;
}

}  // namespace

void checkInnerIterations() {
  if (TransInnerIter != 0) return;
  const char* rule = "Error for F 33 in control: F 33 gives 0 inner iterations (its second value), and ";
  const char* remedy = "Give F 33 at least 1 inner iteration as its second value\n";
  for (char letter : {'W', 'S'}) {
    if (!runHasLetter(letter)) continue;
    char driver[120];
    NamedDataSet driverSet{'F', 68, 0, true};
    bool readsFirstStep = false;  // the driver makes the iterations of F 489 in the first step or pass
    if (FlagWaterSolveNew == 1) {
      std::snprintf(driver, sizeof driver, "the modular flow driver (F 328 1)");
      driverSet = {'F', 328};
      readsFirstStep = letter == 'S';
    } else if (FlagFastWatersolve > 0) {
      std::snprintf(driver, sizeof driver, "the fast flow driver (F 170 %d)", FlagFastWatersolve);
      driverSet = {'F', 170};
      readsFirstStep = letter == 'S';
    } else if (MGSNo > 0) {
      std::snprintf(driver, sizeof driver, "grid sequencing (F 152 %d), which solves every level with the main driver,",
                    MGSNo);
      driverSet = {'F', 152};
      readsFirstStep = true;
    } else if (Hydrostatic == 0) {
      std::snprintf(driver, sizeof driver, "the main flow driver");
      readsFirstStep = letter == 'S';
    } else if (Hydrostatic == 1 || Hydrostatic == 3) {
      std::snprintf(driver, sizeof driver, "the %s driver (F 68 %d), which makes 20 inner iterations for each of F 33,",
                    Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
      driverSet = {'F', 68};
      readsFirstStep = letter == 'S';
    } else if (Hydrostatic == 4 && letter == 'S') {
      std::snprintf(driver, sizeof driver, "the depth-averaged driver and then the main one (F 68 4)");
      driverSet = {'F', 68};
      readsFirstStep = true;
    } else {
      continue;  // F 68 2 computes no flow; the other values are refused for themselves
    }
    const bool firstOnly = readsFirstStep && FirstIterNo > 0;
    // The sediment loop moves the sediment on the flow its steps start
    // from: without one (no letter before S reads or computes a flow, no
    // start velocities of G 18) it would move it on water at rest (the trench
    // under F 328 1: 0 m3/s through every section, the bed eroded by
    // 242.8 kg in four steps, status 1).
    if (letter == 'S' && !firstOnly && !flowBeforeSedimentLoop())
      refuseDataSets({{'F', 33}, driverSet, {'F', 2}}, 2,
                     "%s%s of run letter S computes the flow in its inner iterations only: it computes no flow, "
                     "and no letter before S gives one to start from (R reads a result file, B a restart file, W "
                     "computes the flow; G 18 gives start velocities): the sediment would move on water at rest. %s",
                     rule, driver, remedy);
    if (letter == 'S' || firstOnly) {
      char first[120] = "";
      if (firstOnly)
        std::snprintf(first, sizeof first, " after the %s, which makes the %d inner iterations of F 489",
                      letter == 'S' ? "first time step" : "first pass", FirstIterNo);
      logf("Warning for F 33 in control: F 33 gives 0 inner iterations (its second value), and %s of run letter %c "
           "computes the flow in its inner iterations only: it computes no flow%s; %s\n",
           driver, letter, first,
           letter == 'S' ? "the sediment moves on the flow the steps start from (a restart file of letter R, or the "
                           "flow of an earlier letter)"
                         : "the flow stays as that pass left it");
      continue;
    }
    refuseDataSets({{'F', 33}, driverSet, {'F', 489, 0, true}, {'F', 2}}, 2,
                   "%s%s of run letter %c computes the flow in its inner iterations only: run letter %c would "
                   "compute no flow%s. %s",
                   rule, driver, letter, letter,
                   FirstIterNo > 0 ? " (the flow of letter W does not read F 489, which gives the first time step "
                                     "of the sediment loop its inner iterations)"
                                   : "",
                   remedy);
  }
  if (runHasLetter('C'))
    refuseDataSets({{'F', 33}, {'F', 2}}, 2,
                   "%srun letter C solves the water-quality components in as many passes: it would compute no "
                   "concentration. %s",
                   rule, remedy);
  if (runHasLetter('G') && FlagGroundwater == 1)
    refuseDataSets({{'F', 33}, {'F', 262}, {'F', 2}}, 2,
                   "%sthe groundwater levels of run letter G (F 262 1) are solved in as many sweeps: it would only "
                   "keep the levels it starts from. %s",
                   rule, remedy);
}

// F 68 2 solves no flow: the sediment loop moves the sediment on the flow
// its steps start from. Without one (no letter before S reads a flow, no
// start velocities of G 18) that is water at rest, and the sediment the
// inflow brings has nothing to carry it (the trench: 52 % of the first step's
// inflow lost, 92 % on its layered bed). A start flow that is read but does
// not carry the inflow ends the run before its first step.
namespace {
void checkStartFlowOfF68Two() {
  if (!noFlowOfF68() || !runHasLetter('S') || flowBeforeSedimentLoop()) return;
  refuseDataSets({{'F', 68}, {'F', 2}}, 2,
                 "Error for F 68 in control\nF 68 2 solves no flow: the sediment loop of run letter S moves the "
                 "sediment on the flow its steps start from, and no letter before S gives one (R reads a result "
                 "file, B a restart file; G 18 gives start velocities): the sediment the inflow brings would have "
                 "nothing to carry it. Read a computed flow first, or let a flow driver compute it (F 68 0, 1, 3 or "
                 "4)\n");
}
}  // namespace

// The refined block of F 130 with the options and run letters that cannot
// compute on it. Each test asks for the letter that runs the driver or the
// loop concerned, and each refusal names the data sets and the letter.
void checkRefinementPairs() {
  if (TetI1 <= 0) return;
  // The depth-averaged block of the hydrostatic drivers and of F 311 has one
  // cell per water column and knows the neighbours of the block grid only:
  // the joins of the refined block's connector and corner columns to the
  // coarse columns around it are not in it, so its water does not pass the
  // refined window.
  for (char letter : {'W', 'S', 'D'})
    if (runHasLetter(letter) && depthAveragedDriver(letter))
      refuseDataSets({{'F', 130}, {'F', 68}, {'F', 2}}, 2,
                         "Error in control file: F 130 does not work with F 68 %d in run letter %c: the "
                         "depth-averaged block of that flow driver has no joins between the refined block and the "
                         "coarse columns around it, and its water would not pass the refined window\n\n",
                         Hydrostatic, letter);
  if (FlagShallowWater == 1 && runHasLetter('L'))
    refuseDataSets({{'F', 130}, {'F', 311}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 311 1 in run letter L: the depth-averaged "
                       "block of the shallow-water equations has no joins between the refined block and the coarse "
                       "columns around it, and its water would not pass the refined window\n\n");
  // The fast driver gives the refined window one field on any thread count:
  // its stages give the same bytes on one, two and four threads with the
  // ordered relaxation of F 164 31, and the in-place relaxation of F 164 0
  // differs in the last digits only, as under every other driver.
  const char flow = flowLetter();
  // The sediment loop does not know the refined block's bed: its bed cells
  // get no bed area (the trench of the examples: "Barea: 0.000000"), and the
  // bed change and the grid made anew from it fail on the fine grid lines
  // (a volume bed change of 1.3e6 m3 and an average bed change of 4e15 m in
  // the first step).
  if (runHasLetter('S'))
    refuseDataSets({{'F', 130}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with run letter S: the sediment loop gives the "
                       "bed cells of the refined block no bed area and moves its bed on the coarse grid lines only, "
                       "so its bed change and the grid made anew from it would be wrong. Leave out F 130 for a "
                       "sediment run\n\n");
  // The second generator does the whole build and makes no refined block.
  if (UMethod2 > 0 && (runHasLetter('Y') || flow != 0))
    refuseDataSets({{'F', 130}, {'F', 488}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 488 %d: the second grid generator does the "
                       "whole build and makes no refined block, so the grid would have none. Leave out F 488 to "
                       "refine with the first generator, or leave out F 130\n\n",
                       UMethod2);
  if (flow == 0 || flow == 'L') return;
  // Grid sequencing from level 3 computes coarse levels on which the refined
  // block's joins do not hold: the channel diverged after the work at a
  // coarse-level cell (2 740 m/s); levels 1 and 2 converge.
  if (MGSNo >= 3)
    refuseDataSets({{'F', 130}, {'F', 152}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 152 %d in run letter %c: the coarse levels "
                       "from 3 on do not hold the refined block's joins, and the flow diverges on them; use F 152 1 "
                       "or 2, or leave out F 130\n\n",
                       MGSNo, flow);
  // F 234 3 and 4 let each outlet face take its local flux or its share of
  // the discharge; with the refined window and a moving surface the
  // residuals rose at every iteration and the sections carried 67 times the
  // inflow.
  if (FlagSurfPresDownstream == 3 || FlagSurfPresDownstream == 4)
    refuseDataSets({{'F', 130}, {'F', 234}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 234 %d in run letter %c: with the outlet "
                       "faces taking their own flux the flow through the refined window does not settle, and the "
                       "sections carried many times the inflow; leave out F 234 %d or F 130\n\n",
                       FlagSurfPresDownstream, flow, FlagSurfPresDownstream);
  // The letters run again (F 20 above 1) regenerate the grid with a moving
  // surface from the state the run before left: two of three identical runs
  // diverged, on one thread too.
  if (IterF2 > 1 && surfaceMoves())
    refuseDataSets({{'F', 130}, {'F', 20}, {'K', 2, 0, true}, {'G', 6, 0, true}, {'F', 36, 0, true}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 20 %d and a moving surface (K 2, G 6, "
                       "F 36) in run letter %c: the runs of the letters after the first make the refined grid anew "
                       "from the state the first left, and identical runs diverged or not; give F 20 1, a fixed "
                       "surface, or leave out F 130\n\n",
                       IterF2, flow);
}

// The transient surface methods: the kinematic surface of F 36 1 and 11..19
// and the explicit LS surface of F 36 50 move the surface of a transient
// flow, by the water that passes the top of each column over one time step
// (F 33). Only the main driver runs them (and the modular one, F 328 1, the
// kinematic surface; it has no inner step of the LS surface, so that only
// its top faces would pass water); the fast driver (F 170) and the
// depth-averaged ones (F 68 1, 3) run none. A steady flow has no time step:
// the methods of 11..19 and 50 have no step to move the surface by, and the
// pressure-driven F 36 1 never lets the flow converge. Under a lid (K 2
// second value 0) the surface never moves, and F 36 50 passes water through
// the lid. In the sediment loop the bed change builds the grid anew in every
// step, which clears the column changes F 36 50 gathers, so its surface does
// not take up the water its top faces pass (the dredged trench: -37 792 l/s
// through a section for an inflow of 10 000). All refused before anything is
// computed.
void checkTransientSurfaceMethods() {
  const char letter = flowLetter();
  if (!transientSurfaceMethod() || letter == 0 || letter == 'L') return;
  const char* method = FlagTFS == 50 ? "the explicit LS surface" : "the transient kinematic surface";
  // F 36 1 moves by the top-cell pressure, not by a step's water: in a
  // steady flow it moves at every iteration, while the pressure correction
  // leaves the top cells' continuity to the surface, and the flow does not
  // converge (the straight channel kept a continuity residual of 0.07
  // through 2 000 iterations; the channel example diverged).
  if (runHasLetter('W') && TimeStep <= 1e-8)
    refuseDataSets({{'F', 36}, {'F', 33}, {'F', 2}}, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s, %s, and run letter W "
                       "computes a steady flow (F 33 gives no time step): %s. Give F 33 a time step "
                       "for a transient flow, or move the surface of a steady flow by the classic update (G 6) or "
                       "F 36 4 or 21\n",
                       FlagTFS, method,
                       FlagTFS == 1 ? "by the pressure of each column's top cell at every iteration"
                                    : "the water that passes the top of each column over a time step",
                       FlagTFS == 1 ? "the pressure correction leaves the top cells' continuity to the moving surface, "
                                      "and the flow does not converge"
                                    : "the method has no time step to move the surface by");
  if (FlagRoof != 1)
    refuseDataSets({{'F', 36}, {'K', 2}}, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s, and K 2 (second value 0) "
                       "keeps the surface under a fixed lid: the method would never move it%s. Give K 2 with a "
                       "second value of 1, or leave out F 36\n",
                       FlagTFS, method, FlagTFS == 50 ? ", while its top faces pass water through the lid" : "");
  for (char l : {'W', 'S'}) {
    if (!runHasLetter(l)) continue;
    const bool modular = FlagWaterSolveNew == 1;
    if (!mainOrModularDriver(l) || (FlagTFS == 50 && modular)) {
      char driver[32];
      std::snprintf(driver, sizeof driver, "%s %d", modular ? "F 328" : FlagFastWatersolve > 0 ? "F 170" : "F 68",
                    modular ? 1 : FlagFastWatersolve > 0 ? FlagFastWatersolve : Hydrostatic);
      const NamedDataSet driverSet{'F', modular ? 328 : FlagFastWatersolve > 0 ? 170 : 68};
      refuseDataSets({{'F', 36}, driverSet, {'F', 2}}, 2,
                         "Error for F 36 in control: F 36 %d moves the water surface by %s, and the flow driver of "
                         "run letter %c (%s) does not run it: only the main driver%s does. Leave out %s, or F 36\n",
                         FlagTFS, method, l, driver, FlagTFS == 50 ? "" : " and the modular one (F 328 1)", driver);
    }
  }
  // Grid sequencing solves each step by passes of hundreds of outer
  // iterations on the real grid, and the method moves the surface at every
  // one of them, not once a step; its coarse levels hold no free surface.
  // The wave flume diverged at its first step with F 36 50 (F 152 1) and
  // F 36 1 (F 152 2), after 8 passes with F 36 16 (F 152 1), and F 36 1
  // with F 152 1 raised the level 6 times as far as the main driver alone.
  if (MGSNo >= 1 && FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && (runHasLetter('W') || runHasLetter('S')))
    refuseGivenDataSet('F', 36, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s once a time step, and grid "
                       "sequencing (F 152 %d) solves each step by passes of up to 300 outer iterations, moving the "
                       "surface at every one of them, on levels that hold no free surface: the flow diverges or "
                       "moves the surface too far. Leave out F 152, or F 36\n",
                       FlagTFS, method, MGSNo);
  if (FlagTFS == 50 && runHasLetter('S'))
    refuseDataSets({{'F', 36}, {'F', 2}}, 2,
                       "Error for F 36 in control: F 36 50 moves the water surface by the column changes it gathers "
                       "over the time steps, and in the sediment loop of run letter S the bed change builds the grid "
                       "anew in every step, which clears them: the surface would not take up the water that its top "
                       "faces pass, and the sections would not carry the inflow. Leave out F 36 50 in a sediment "
                       "run\n");
  // The upwind corner weights of F 179 without a diffusive part give a
  // column's level change to its upstream corners alone (downstream ones in
  // fast flow). The column's own level then takes half of its change and
  // half of its downstream neighbour's: a shift by half a cell between the
  // water and the level, under which the long waves of the surface grow.
  // For waves over cells of length dx in water of depth h the fastest grows
  // by e in about 1.1 dx / sqrt(g h), about the time a long wave takes to
  // cross a cell, whatever the time step. Measured under F 36 11..19: each
  // diverged, or dried its inflow column, within 2 to 70 s of a through-flow
  // (the channel example; a channel of 1 m cells at steps of 0.02 to 0.5 s),
  // and 16 within 100 to 200 s of nearly still water. F 36 1 moves by the
  // top-cell pressure, which holds the levels, and is left to its checks.
  // A diffusive part adds the same weight to each corner; the upwind weights
  // are the column's velocity times the lengths of its diagonals (about
  // 1 m2/s at 0.5 m/s over cells of 2 m), so the shift stays, smaller, and
  // the waves grow more slowly. The diffusive values 2 (1) and 4 (1/Fr^0.5)
  // are no larger than the upwind weights in such flows, and the waves grow
  // within the run: the flume of 2 m cells at 0.5 m/s (F 36 16, steps of
  // 0.2 s) diverged with 1 2 and 2 2 within 100 and 40 s, with 2 4 within
  // 50 s, and with 1 4 its changes between steps grew from the start until
  // the levels zig-zagged by 8 % of the depth at 300 s; a channel of 1 m
  // cells at 0.2 m/s zig-zagged with 1 2 and grew with 1 4 and 2 4. The
  // values 1 (1/Fr) and 3 (1/Fr^2), tens of times the upwind weights in
  // slow flow, kept that channel as equal weights do, and are left to the
  // checks at the end of the flow (1 1 zig-zagged in the flume at 0.5 m/s).
  if (FlagTFS >= 11 && FlagTFS <= 19 && FlagThixo <= 1 && (FlagSurfUpwind == 1 || FlagSurfUpwind == 2) &&
      FlagSurfDiffusive != 1 && FlagSurfDiffusive != 3)
    refuseDataSets({{'F', 36}, {'F', 179}}, 2,
                       "Error for F 36 in control: F 36 %d spreads each column's level change over its corners with "
                       "the upwind weights of F 179 %d %d, which give %s to the corners on one side of the "
                       "column: the column's own level then takes part of its neighbour's change, and the long "
                       "waves of the surface grow, %s, whatever the time step, until the flow diverges. Give F 179 "
                       "0 0 (equal weights) or a diffusive part that outweighs the upwind weights (F 179 %d 1 or 3)\n",
                       FlagTFS, FlagSurfUpwind, FlagSurfDiffusive,
                       FlagSurfDiffusive == 2 || FlagSurfDiffusive == 4
                           ? "the larger part of it (the diffusive part, 1 or 1/Fr^0.5, is no larger than the upwind "
                             "weights, the velocity times the cell's diagonals, in flows of some dm/s over cells of "
                             "metres)"
                           : "all of it",
                       FlagSurfDiffusive == 2 || FlagSurfDiffusive == 4
                           ? "by e within tens to hundreds of seconds in such flows"
                           : "by e in about the time a long wave takes to cross a cell",
                       FlagSurfUpwind);
  // F 154 5 with a value of 1 or more gives every grid point the mean of its
  // two neighbours along i, all at once from the levels before: a level that
  // alternates from point to point along i comes out with its sign turned
  // instead of fading. The transient kinematic surface cannot take such an
  // alternation out (a column sees only the mean of its corners), and the
  // flow follows it: the flume of 2 m cells at 0.5 m/s (F 36 16, equal
  // weights) swung by 0.1 to 0.44 m/s between results 20 s apart over 300 s,
  // where F 154 1 to 4 settle to within 0.001 m/s. Below 1 the weight is 0
  // but under a strongly negative pressure, and the filter is left to the
  // checks at the end of the flow.
  if (kinematicSurfaceMethod() && SurfSmoothFlag == 5 && SurfSmoothVal >= 1.0)
    refuseDataSets({{'F', 36}, {'F', 154}}, 2,
                   "Error for F 154 in control: F 154 5 %g replaces each water level by the mean of its two "
                   "neighbours along i, all at once, which turns a level that alternates from grid point to grid "
                   "point into its mirror image instead of damping it; the transient surface of F 36 %d does not see "
                   "such an alternation, and the flow swings with it. Give F 154 1 to 4 (which smooth in turn), or "
                   "F 154 5 with a value below 1\n",
                   SurfSmoothVal, FlagTFS);
}

// F 36 6 moves the surface by the column water balance in the last inner
// iteration of an outer iteration, and the driver's call ends there. In the
// sediment loop that is one move every F 105 time steps. A flow of letter W
// is one call: the main and the fast drivers stop it after its first
// iteration with no flow computed (the flume: residuals of 1e+4 and no
// result, steady or transient), and grid sequencing ends the solve of each
// level at its first iteration with a move from a flow that has not begun
// (the flume dried its inflow column and ended before the next level). The
// modular driver has no such step: it computes the flow under the start
// levels, a fixed surface where the run asks for a moving one. Refused
// before the work.
void checkColumnBalanceSurfaceStep() {
  // F 36 5 moves each column by the water its sides leave in it: a balance
  // of volume, which holds no level at the reference column. A transient
  // flow keeps its volume by it; in a steady flow (no storage term) every
  // converged flow balances its columns at whatever level it has, and the
  // moves follow the defects of the iterations alone (the flume drifted from
  // 0.446 m to 0.428 m mean depth, 12 % below its normal depth, and never
  // settled in 6 000 iterations, residual 5). Refused before the work.
  if (FlagTFS == 5 && FlagRoof == 1 && runHasLetter('W') && TimeStep <= 1e-8 &&
      (FlagFastWatersolve > 0 || mainOrModularDriver('W')))
    refuseDataSets({{'F', 36}, {'F', 33}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 5 moves the water surface by the column water balance, the water "
                   "the sides of each column leave in it, and holds no level at the reference column; run letter W "
                   "computes a steady flow (F 33 gives no time step), in which every converged flow balances its "
                   "columns at whatever level it has: the surface would drift with the defects of the iterations "
                   "and not settle. Give F 33 a time step for a transient flow, or move the surface of a steady flow "
                   "by the classic update (G 6) or F 36 4 or 21\n");
  if (FlagTFS != 6 || FlagRoof != 1) return;
  if (FlagWaterSolveNew == 1 && (runHasLetter('W') || runHasLetter('S')))
    refuseDataSets({{'F', 36}, {'F', 328}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 6 moves the water surface by the column water balance in the "
                   "surface step of the main and the fast flow drivers, and the modular driver (F 328 1) has no such "
                   "step: its flow would keep the surface at its start levels. Leave out F 328 1, or give another "
                   "method of F 36\n");
  // The modular driver is refused above: the main driver (also on the
  // levels of grid sequencing) and the fast one run the step.
  if (runHasLetter('W') && (FlagFastWatersolve > 0 || mainOrModularDriver('W')))
    refuseDataSets({{'F', 36}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 6 moves the water surface at the end of an outer iteration and "
                   "ends the flow computation there: it is the surface step of the sediment loop of run letter S "
                   "(a move every F 105 time steps), and the flow of run letter W would stop after its first "
                   "iteration, before any flow is computed%s. Move the surface of a flow of letter W by the classic "
                   "update (G 6) or F 36 4 or 21\n",
                   MGSNo > 0 && FlagFastWatersolve <= 0
                       ? " (under grid sequencing, F 152, the solve of each level, which dries the inflow columns)"
                       : "");
}

// F 36 3 shifts the whole surface by the difference at the reference grid
// point: the surface keeps the shape of its start levels. A steady flow of
// letter W then ends under that shape, not under the slope its flow needs
// (the sloping flume kept its level start surface, 0.446 m mean depth
// against a normal depth of 0.486 m): named before the work. A flow whose
// top-cell pressures ask for levels further off that shape than
// kShiftedShapeShare of the depth fails at its end (shiftedSurfaceFailed).
void warnShiftKeepsStartShape() {
  if (FlagTFS != 3 || FlagRoof != 1 || !runHasLetter('W') || TimeStep > 1e-8) return;
  logf("Warning for F 36 in control: F 36 3 moves the water surface by shifting it as a whole to the reference "
       "level: the surface keeps the shape of its start levels, and the steady flow of run letter W ends under that "
       "shape, not under the slope of its flow; where the pressures of its top cells ask for a level more than "
       "%g %% of the mean depth off that shape, the run fails at its end. Give start levels of the flow's shape (a "
       "backwater curve, F 36 30), or move the surface by the classic update (G 6) or F 36 4 or 21 where its shape "
       "is not known\n",
       100.0 * kShiftedShapeShare);
}

// F 36 takes 0..200, but only 0..19, 21, 30 and 50 name a surface method.
// With any other value the free-surface driver would move the surface by the
// classic update, yet no flow driver calls it (the bed change of run letter
// S does): a flow of letter W whose surface is free to move (K 2 second
// value 1) would keep its start levels and end "converged" there. Refused
// before the work.
void checkSurfaceMethodNamed() {
  const int f = FlagTFS;
  if ((f >= 0 && f <= 19) || f == 21 || f == 30 || f == 50 || FlagRoof != 1 || !runHasLetter('W')) return;
  refuseDataSets({{'F', 36}, {'K', 2}, {'F', 2}}, 2,
                 "Error for F 36 in control: F 36 %d names no surface method (they are 0 and G 6, 1..19, 21, 30 and "
                 "50): no flow driver would move the water surface, which K 2 lets move, and the flow of run letter "
                 "W would keep its start levels. Give one of these methods, or K 2 with a second value of 0 for a "
                 "fixed surface\n",
                 f);
}

// The free-surface driver measures every move from the water level of the
// reference column: F 91 gives it; without F 91 the column of the outflow
// group of G 6 (third value) is taken with F 36 above 0, and with F 36 2 and
// above the column of the reference cell of G 6 (first value) where a grid
// file names the cells (not a grid that letter Y generates). Without any of
// them every method of the driver would stop at its first move ("reference
// cell 0 0 is dry", and under F 36 3 "reference cell is zero"), after the
// iterations before it: refused here, whatever the flow driver. The
// transient methods (F 36 1, 11..19, 50) move the surface from the fluxes of
// each column and need none.
void checkSurfaceReference() {
  const char letter = flowLetter();
  if (letter == 0 || letter == 'L' || !surfaceNeedsReferenceColumn() || iPres != 0 || jPres != 0) return;
  if (FlagTFS > 0 && kSurf > 0) return;
  if (FlagTFS >= 2 && iSurf > 0 && !runHasLetter('Y')) return;
  refuseDataSets(
      {{'F', 36, 0, FlagTFS == 0}, {'G', 6, 0, true}, {'F', 91}, {'F', 2}}, 2,
      "Error in control file: the free surface moves (F 36 %d%s), and no reference column is given: F 91 gives "
      "none%s%s. "
      "Every move measures the new levels from the water level of that column. Give F 91 with the grid column "
      "(i, j) of the reference, for example one near the outlet%s\n",
      FlagTFS, FlagTFS == 0 ? ", the classic update that G 6 switches on" : "",
      kSurf > 0 ? ", and the outflow group of G 6 (third value) names a column only with F 36 above 0" : "",
      FlagTFS >= 2 && iSurf > 0 ? ", and the reference cell of G 6 names a column only in a grid file that is read (U)"
                                : "",
      FlagTFS > 0 ? ", or the outflow group on G 6 (third value)" : "");
}

// The bed statistics of F 358 are taken at the grid points of their window:
// a window that reaches beyond the grid lines is cut to them, and said so.
// A group's M row holds the inflow concentrations of the entries 0..19: with
// more grain sizes the sizes above 19 get none from the M data sets.
void warnMRowBeyondSizes() {
  if (CompInflowNo <= 0 || lnumber <= 19) return;
  logf("Warning for M in control: G 1 gives %d grain sizes, and the M data sets hold the inflow concentrations of the "
       "sizes up to 19 only; sizes 20 to %d get no inflow concentration from them\n",
       lnumber, lnumber);
}

void warnBedStatWindow() {
  if (BedStatI1 <= 0 || (BedStatI2 <= xnumber + 1 && BedStatJ2 <= ynumber + 1)) return;
  logf("Warning for F 358 in control: the window %d..%d x %d..%d reaches beyond the grid lines 0..%d x 0..%d of G 1; "
       "the bed statistics cover the part inside the grid\n",
       BedStatI1, BedStatI2, BedStatJ1, BedStatJ2, xnumber + 1, ynumber + 1);
}

// The dune profile of F 370 runs along grid line J from cross-section I1 to
// I2, each point compared with D cross-sections on either side. The reader
// tests the window against G 1 as it stands at the F 370 line; here against
// the final sizes, before anything is computed: a profile beyond the
// cross-sections cannot be meant, and the sediment loop of letter S would
// otherwise stop at its first profile, after its first time step.
void checkDuneProfile() {
  if (WriteDuneDI < 1) return;  // no F 370
  if (WriteDuneI2 > xnumber)
    refuseDataSets({{'F', 370}, {'G', 1}}, 1,
                       "Error in control file: index on F 370 data set larger than number of cross-sections on W 1 "
                       "data set\nThe profile ends at cross-section %d (third value), and G 1 gives %d\n",
                       WriteDuneI2, xnumber);
  if (WriteDuneJ1 >= ynumber - 1)
    refuseDataSets({{'F', 370}, {'G', 1}}, 1,
                       "Error for F 370 in control\nThe grid line %d (fourth value) must lie below %d, the second "
                       "value of G 1 less one\n",
                       WriteDuneJ1, ynumber - 1);
  if (WriteDuneI1 > 0 && runHasLetter('S') &&
      (WriteDuneI1 - WriteDuneDI < 0 || WriteDuneI2 + WriteDuneDI > xnumber + 1))
    refuseDataSets({{'F', 370}, {'G', 1}, {'F', 2}}, 1,
                       "Error in F 370 data set: the dune profile %d..%d with %d neighbours on grid line %d reaches "
                       "beyond the grid lines 0..%d\n",
                       WriteDuneI1, WriteDuneI2, WriteDuneDI, WriteDuneJ1, xnumber + 1);
}

// Combinations tested once the block grid exists, then the N sums.
void checkCombinationsSecond() {
  if (FlagTSC > 0 && UMethod == 0)
    refuseDataSets({{'F', 37}, {'F', 64}}, -1,
          "Error in control file: When the F 37 data set is used, the F 64 data set must also be given\n"
          "Often F 64 11 is used in combination with F 37\n");
  if (FlagBedchangeOption > 0 && (FlagSkewedBedchange > 0 || FlagGLEA > 0 || FlagBedSmooth > 0))
    logf(
        "Warning: possible problem in control file: combination of the F 255 data with one of the F 144, F 205 or "
        "F 266 data sets\n\n");
  if (FlagBedchangeOption == 0 && FlagTSC == 3)
    refuseDataSets({{'F', 255}, {'F', 37}}, -1, "Error: Use F 255 5 data set with F 37 3\n");
  if (FlagLogInflow > 0 && FlagShapeInflow > 0)
    refuseDataSets({{'F', 524}, {'F', 202}}, -1,
                   "Error: Both F 524 and F 202 are used in the control file. Only one can be used\n\n");
  if (std::fabs(ArtDiff) > 1e-20) logf("Warning: using artificial viscosity of %e\n", ArtDiff);
  if (FillPart > 1e-10) logf("Using accellertated deposition routine\n");

  // Every distribution given on N data sets (distribution 0 always) must sum
  // to 1 over the sizes of G 1.
  const int sizes = std::min(lnumber, 50);
  for (int d = 0; d < 20; ++d) {
    bool given = d == 0;
    for (int s = 0; s <= 50 && !given; ++s) given = SedimentSample[d][s] != 0.0;
    if (!given) continue;
    double sum = 0.0;
    for (int s = 1; s <= sizes; ++s) sum += SedimentSample[d][s];
    if (std::fabs(sum - 1.0) > 1e-4) {
      // The lines of the sizes, then those of the distribution's fractions.
      std::vector<NamedDataSet> lines{grainSizesDataSet()};
      for (int k = 1; k <= givenLineCount('N', d); ++k) lines.push_back({'N', d, k});
      if (sizes < 1)
        refuseDataSetList(lines, -4,
                          "Error, N - data sets : Sum of fractions = %e\nNumber of N data sets read: %d\n\n"
                          "G 1 gives no grain size (its fourth value is %d), so distribution %d holds no fraction; a "
                          "run without sediment still needs one size: give at least 1 as the fourth value of G 1\n",
                          sum, FlagReadNdata, lnumber, d);
      refuseDataSetList(lines, -4,
                        "Error, N - data sets : Sum of fractions = %e\nNumber of N data sets read: %d\n\n"
                        "The fractions of distribution %d over the %d grain sizes of G 1 sum to %g; they must sum "
                        "to 1\n",
                        sum, FlagReadNdata, d, sizes, sum);
    }
  }
}

// A refused B data set: the message, the rule it broke, and its line.
[[noreturn]] void refuseB(const Scanner& s, std::size_t at, const std::string& rule) {
  refuseControl(s, at, 1, "Input error for B in control\n%s\n", rule.c_str());
}

// The B data sets: a column window with a value, stored in Bdatasets. They
// are read at the B letters that the first pass met between data sets.
void readBDataSets() {
  Scanner s;
  if (!s.open("control")) {
    setMessage("cannot open file 'control' ");
    endProcess(-3);
  }
  s.watchRange([](const Scanner& sc, std::size_t at, void*) {
    refuseB(sc, at, "B: " + integerRangeCause(sc, at));
  });
  for (auto& r : Bdatasets)
    for (int& v : r) v = 0;
  NoBdatasets = -1;
  for (std::size_t pos : bLetterPositions) {
    s.seek(pos);
    const std::size_t at = pos > 0 ? pos - 1 : 0;
    int v[5];
    int n = s.readInts(v, 5);
    if (n == 0) continue;  // a B without a number starts nothing
    if (n < 5)
      refuseB(s, at,
              "B: a B data set needs 5 integers (its number, then i1, i2, j1 and j2 of its window); " + std::to_string(n) +
                  (n == 1 ? " is" : " are") + " given");
    if (v[0] < 0 || v[0] > 19)
      refuseB(s, at, "B: the number of a B data set lies in 0..19; it is " + std::to_string(v[0]));
    if (v[0] == 0) {
      v[1] = 2;
      v[2] = xnumber;
      v[3] = 2;
      v[4] = ynumber;
    }
    if (v[1] > xnumber || v[2] < 2 || v[3] > ynumber || v[4] < 2 || v[3] > v[4] || v[1] > v[2])
      refuseB(s, at,
              "B: the window i " + std::to_string(v[1]) + ".." + std::to_string(v[2]) + ", j " + std::to_string(v[3]) +
                  ".." + std::to_string(v[4]) + " must overlap the block grid (i 2.." + std::to_string(xnumber) +
                  ", j 2.." + std::to_string(ynumber) + " by G 1), with i1 <= i2 and j1 <= j2");
    if (NoBdatasets + 1 >= 20)
      refuseB(s, at, "B: at most 20 B data sets are read; this is the 21st");  // the record table holds 20
    ++NoBdatasets;
    for (int k = 0; k < 5; ++k) Bdatasets[NoBdatasets][k] = v[k];
  }
}

// Columns of the G 13 boxes are blocked out.
void markOutBlocks() {
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    for (int i = std::max(o.i1, 0); i <= o.i2 && i <= xnumber + 1; ++i)
      for (int j = std::max(o.j1, 0); j <= o.j2 && j <= ynumber + 1; ++j) bedOutBlock[i][j] = 1;
  }
}

// Fills the block grid with its default geometry: grid lines 1 m apart, the
// bed at 0 and the water surface at `level`, levels evenly between, the
// non-erodible bottom 10 m below the bed.
void setDefaultBlockGrid() {
  for (int i = 1; i <= xnumber + 1; ++i)
    for (int j = 1; j <= ynumber + 1; ++j) {
      xval[i][j] = i;
      yval[i][j] = j;
      for (int k = 0; k < znumber; ++k) zval[i][j][k + 1] = znumber > 1 ? k * level / (znumber - 1) : 0.0;
      zval[i][j][znumber + 1] = zval[i][j][znumber];
      Surfaces[3][i][j] = zval[i][j][1] - 10.0;
    }
}

// Grid windows of data sets that may stand before G 1 in the file are tested
// once more against the final block-grid sizes, so that no window reaches
// past the block-grid arrays.
void recheckGridWindows() {
  // The data set's own message, then the rule it broke on a line of its
  // own, at the line of the file that gave it (the record-th line for the
  // lists of W 4, W 6 and W 7) and at the line of G 1.
  auto refuseAs = [](char letter, int number, int status, const char* rule, const char* own = nullptr,
                     int record = 0) {
    const DataSet* row = findDataSet(letter, number);
    char head[256];
    if (own)
      std::snprintf(head, sizeof head, "%s", own);
    else if (row && row->message)
      std::snprintf(head, sizeof head, "%s", row->message);
    else
      std::snprintf(head, sizeof head, "Error for %c %d in control", letter, number);
    const std::size_t n = std::strlen(head);
    refuseDataSets({{letter, number, record}, {'G', 1}}, status, "%s%s%c %d: %s\n", head,
                   n > 0 && head[n - 1] == '\n' ? "" : "\n", letter, number, rule);
  };
  char rule[400];
  const char* sizes = "the block grid of G 1 as the whole file gives it";
  if (TetI2 > xnumber || TetJ2 > ynumber) {
    std::snprintf(rule, sizeof rule, "the refined window ends at i %d, j %d; %s ends at i %d, j %d", TetI2, TetJ2,
                  sizes, xnumber, ynumber);
    refuseAs('F', 130, 1, rule);
  }
  for (int k = 1; k <= initnumber; ++k)
    if (initarray[k] > xnumber) {
      std::snprintf(rule, sizeof rule, "cross-section no. %d is %d; %s has cross-sections up to %d", k, initarray[k],
                    sizes, xnumber);
      refuseAs('W', 2, 1, rule);
    }
  for (int n = 1; n <= MWallNo; ++n) {
    const WallPatch& w = MWall[n];
    int g[3];
    wallPatchLimits(w.dir, g);
    if (w.node > g[0] || w.last1 > g[1] || w.last2 > g[2]) {
      std::snprintf(rule, sizeof rule,
                    "wall patch %d (grid line %d, ending at %d and %d) must lie within %s: grid line at most %d, "
                    "ends at most %d and %d",
                    n, w.node, w.last1, w.last2, sizes, g[0], g[1], g[2]);
      char own[80];
      std::snprintf(own, sizeof own, "Input error for W 4 in control\nB-MWall(%d)\n", n);
      refuseAs('W', 4, 1, rule, own, n);
    }
  }
  for (int n = 1; n <= FastNo; ++n)
    if (iFast[n] > xnumber || jFast[n] > ynumber) {
      std::snprintf(rule, sizeof rule, "fixed point %d at i %d, j %d lies outside %s (i up to %d, j up to %d)", n,
                    iFast[n], jFast[n], sizes, xnumber, ynumber);
      char own[80];
      std::snprintf(own, sizeof own, "Input error for W 6 in control: fixed point %d outside the grid\n", n);
      refuseAs('W', 6, 1, rule, own, n);
    }
  for (int n = 1; n <= AttractNo; ++n)
    if (Attract[n].i > xnumber || Attract[n].j > ynumber) {
      std::snprintf(rule, sizeof rule, "point %d at i %d, j %d lies outside %s (i up to %d, j up to %d)", n,
                    Attract[n].i, Attract[n].j, sizes, xnumber, ynumber);
      char own[80];
      std::snprintf(own, sizeof own, "Integer error, for data set W 7, %d\n", n);
      refuseAs('W', 7, 1, rule, own, n);
    }
  if (ynode > ynumber + 1 || znode > znumber + 1 || lnode > lnumber) {
    std::snprintf(rule, sizeof rule,
                  "the plane j %d, k %d, size %d must have j at most %d, k at most %d and the size at most %d (%s)",
                  ynode, znode, lnode, ynumber + 1, znumber + 1, lnumber, sizes);
    refuseAs('P', 3, 1, rule);
  }
  if (PrintIEnd > xnumber + 1 || PrintJEnd > ynumber + 1) {
    std::snprintf(rule, sizeof rule, "the window ends at i %d, j %d; it must end at most at i %d, j %d (%s, plus one)",
                  PrintIEnd, PrintJEnd, xnumber + 1, ynumber + 1, sizes);
    refuseAs('P', 16, 1, rule);
  }
  for (int k = 1; k <= NoCrossPrint; ++k)
    if (CrossPrint[k] >= xnumber - 2) {
      std::snprintf(rule, sizeof rule, "cross-section no. %d is %d; it must lie below %d, the first value of %s less 2",
                    k, CrossPrint[k], xnumber - 2, sizes);
      char own[80];
      std::snprintf(own, sizeof own, "Error for number %d on P 18 data set in control file\n\n", k);
      refuseAs('P', 18, -99, rule, own);
    }
}

// A moving surface (G 6 or G 7, K 2 lid off, the classic update of F 36 0) is
// updated when the iteration is a multiple of the interval of K 1: an
// interval at or above the iterations leaves it where it starts.
void warnSurfaceInterval() {
  if (iSurf <= 0 || FlagRoof != 1 || FlagTFS != 0 || IterSurface == 0 || iterGlobalMax < 1) return;
  const long long interval = IterSurface < 0 ? -static_cast<long long>(IterSurface) : IterSurface;
  if (interval < iterGlobalMax) return;
  logf("Warning for K 1 in control: the surface interval %lld is not below the %d iterations; the free surface "
       "(G 6, G 7) %s\n",
       interval, iterGlobalMax,
       interval == iterGlobalMax ? "is updated only at the last iteration" : "is never updated");
}

// The data set of the classic update's values: G 6, or G 62 where it comes
// later in the file; 0 where neither is given.
int classicUpdateDataSet() {
  const std::size_t g6 = dataSetGivenAt('G', 6), g62 = dataSetGivenAt('G', 62);
  if (g6 == std::string::npos && g62 == std::string::npos) return 0;
  return g62 != std::string::npos && (g6 == std::string::npos || g62 > g6) ? 62 : 6;
}

// G 6 switches the classic update of the surface (F 36 0) on by its
// reference cell (first value): with 0 there and a reference column of F 91
// nothing moves the surface, whatever its relaxation and convergence limit
// ask (the flume with G 6 0 0 0 0.1 0.01 converged at its start levels in
// 400 iterations, where G 6 1 moves it 49 times to the normal depth). Without
// F 91 the column of the outflow group (third value) starts the update.
// G 62 sets the same values (and a second outflow group): the later of the
// two gives them, and is named.
void warnG6WithoutReferenceCell() {
  const int n = classicUpdateDataSet();
  if (n == 0 || iSurf != 0 || FlagTFS != 0 || FlagRoof != 1) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  if (iPres == 0 && jPres == 0 && kSurf > 0) return;
  logf("Warning for G %d in control: the reference cell (first value) is 0, which leaves the classic update of the "
       "surface (F 36 0) off: the water surface stays at its start levels, and the relaxation %g and the convergence "
       "limit %g of G %d are not used; give G %d a reference cell above 0 to move it\n",
       n, RelaxSurface, ConvSurface, n, n);
}

// Under a lid (K 2 with a second value of 0) the classic update moves
// nothing: a G 6 or G 62 that would move the surface (the flume's own
// G 6 1 0 0 0.1 1.0 under K 2 0 0 converged at its start levels) is named.
void warnG6UnderALid() {
  const int n = classicUpdateDataSet();
  if (n == 0 || iSurf <= 0 || FlagTFS != 0 || FlagRoof == 1) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  logf("Warning for G %d in control: the water surface is held under a lid (K 2 with a second value of %d), so the "
       "classic update of the surface moves nothing: the water surface stays at its start levels, and the relaxation "
       "%g and the convergence limit %g of G %d are not used; give K 2 with a second value of 1 to move it\n",
       n, FlagRoof, RelaxSurface, ConvSurface, n);
}

// The storage terms of F 296 and the surface damping of F 419 are added to
// the pressure correction of a surface that a method of F 36 above 0 moves;
// the classic update of F 36 0 moves the surface between the iterations and
// takes neither (the flume with F 419 1 or F 296 2 gave the result of the
// run without them, byte for byte). F 296 2 and 3 have no term under F 36 1,
// the fast driver's pressure step (F 170) takes neither, and values beyond
// those the terms are made for select none.
void warnSurfaceStorageUnused() {
  const bool fast = FlagWaterSolveNew != 1 && FlagFastWatersolve > 0;
  const bool flow = runHasLetter('W') || runHasLetter('S');
  auto cause = [&](int value, int largest, bool notUnderKinematic) -> std::string {
    if (value > largest) return "selects no term (1 to " + std::to_string(largest) + " do)";
    if (FlagTFS == 0)
      return "adds its term to the pressure correction only where a method of F 36 above 0 moves the surface, and "
             "F 36 0 (the classic update of G 6) takes none";
    if (notUnderKinematic && FlagTFS == 1) return "has no term under the kinematic surface of F 36 1";
    if (fast && flow) return "is not taken by the pressure step of the fast flow driver (F 170)";
    return "";
  };
  if (FlagTimeSIMPLE > 0) {
    const std::string why = cause(FlagTimeSIMPLE, 4, FlagTimeSIMPLE == 2 || FlagTimeSIMPLE == 3);
    if (!why.empty())
      logf("Warning for F 296 in control: F 296 %d %s: it changes nothing\n", FlagTimeSIMPLE, why.c_str());
  }
  if (FlagPresSurfDamp > 0) {
    const std::string why = cause(FlagPresSurfDamp, 3, false);
    if (!why.empty())
      logf("Warning for F 419 in control: F 419 %d %s: it changes nothing\n", FlagPresSurfDamp, why.c_str());
  }
}

// The logarithmic inflow profile of F 202 weighs each inflow face by
// ln(30 z / ks): without a roughness height (second value 0) it has no
// scale, and the inflow comes in uniform over the depth, as without F 202.
// A later F 16 sets the same height.
void warnLogInflowWithoutRoughness() {
  if (FlagLogInflow <= 0 || XksInflow > 0.0) return;
  logf("Warning for F 202 in control: the logarithmic inflow profile of F 202 %d needs a roughness height ks above 0 "
       "(its second value, or F 16 where F 16 stands later); with %g the profile has no scale and the inflow comes in "
       "uniform over the depth, as without F 202\n",
       FlagLogInflow, XksInflow);
}

// F 189 gives the bed concentrations a bed shear from the largest k below
// the roughness height, which they take in place of 300 k only with a bed
// shear method of F 499 above 0; in the flow its value 1 is a drag in the
// roughness layer and 12 to 14 an eddy viscosity there, each scaled or
// raised by the second value. What is left of it changes nothing.
void warnRoughnessLayerUnused() {
  if (FlagDrevan <= 0) return;
  const bool sediment = runHasLetter('S');
  if (sediment && FlagDuneShearPartCross > 0) return;
  const bool drag = FlagDrevan == 1 && ParamDrevan != 0.0;
  const bool viscosity = FlagDrevan == 12 || ((FlagDrevan == 13 || FlagDrevan == 14) && ParamDrevan != 0.0);
  if (!sediment && (drag || viscosity)) return;
  const char* flow = drag        ? "its drag in the roughness layer acts in the flow"
                     : viscosity ? "its eddy viscosity in the roughness layer acts in the flow"
                     : FlagDrevan == 1 || FlagDrevan == 13 || FlagDrevan == 14
                         ? "its part in the flow is scaled by the second value 0: it changes nothing"
                         : "in the flow only 1 and 12 to 14 act: it changes nothing";
  logf("Warning for F 189 in control: the bed shear that F 189 %d gives the bed concentrations is taken only by the "
       "sediment loop of run letter S with a bed shear method of F 499 above 0 (F 499 %d%s); %s\n",
       FlagDrevan, FlagDuneShearPartCross, sediment ? "" : ", and no letter S", flow);
}

// The bed filters of F 144 act where the bed change of F 255 calls them:
// 5 on the column changes before the corner update of F 255 0, 1, 3 and 4
// (F 255 5 takes its levels from the layer stacks without it), 1 and 3 after
// every update, 6 and 9 to 14 after all but that of F 255 3; the in-place
// corner update of F 68 2 calls none. 2, 4, 7 and 8 are read by the eddy
// viscosity; a value above 14 selects nothing.
void warnBedFilterUnused() {
  const int v = FlagBedSmooth;
  if (v <= 0 || v == 2 || v == 4 || v == 7 || v == 8) return;
  std::string why;
  if (v > 14)
    why = "selects no bed filter (1, 3, 5, 6 and 9 to 14 do) and no other computation reads it";
  else if (!runHasLetter('S'))
    return;
  else if (noFlowOfF68())
    why = "is not called by the in-place corner update of F 68 2, which moves the bed of the sediment loop";
  else if (v == 5 && FlagBedchangeOption == 5)
    why = "filters the column changes before a corner update, and the bed change of F 255 5 takes its levels from "
          "the layer stacks without them";
  else if ((v == 6 || v >= 9) && FlagBedchangeOption == 3)
    why = "is not called by the bed change of F 255 3, which takes only the filters 1, 3 and 5";
  if (why.empty()) return;
  logf("Warning for F 144 in control: F 144 %d %s: it changes nothing\n", v, why.c_str());
}

// F 512 raises k of the shallow bottom cells at the outflow before the bed
// concentrations of van Rijn's formula (F 10 R) are taken; the other
// formulas do not call it, and a depth limit of 0 finds no column below it.
// Under F 37 1 and 2 with several sizes the pick-up of a size in a step is
// at most what settles plus its share of the active layer, whose thickness
// without F 106 is the largest grain size: where the flow already picks up
// that much, the raised concentration changes nothing. One size takes from
// both layers and is not bound so: on the dredged trench (0.3 mm sand)
// F 512 100 5 raises the first step's outflow from 1 176 to 9 305 kg.
void warnOutflowShearUnused() {
  if (!(outflowFixShear > 1e-20) || !runHasLetter('S')) return;
  if (SedimentFormula != 'R')
    logf("Warning for F 512 in control: F 512 raises the bed shear at the outflow for the bed concentrations of van "
         "Rijn's formula (F 10 R) only, and F 10 gives %c: it changes nothing\n",
         SedimentFormula);
  else if (!(outflowFixDepth > 0.0))
    logf("Warning for F 512 in control: F 512 raises the bed shear of outflow columns shallower than its depth limit "
         "(second value), and with %g no column is: it changes nothing\n",
         outflowFixDepth);
  else if ((FlagTSC == 1 || FlagTSC == 2) && lnumber > 1 && !(TopThickness > 0.0)) {
    double largest = 0.0;
    for (int l = 1; l <= lnumber && l <= 50; ++l) largest = std::max(largest, gsize[l]);
    logf("Warning for F 512 in control: under F 37 %d with several grain sizes the pick-up of a size in a time step "
         "is at most what settles plus its share of the active layer, which without F 106 is as thick as the "
         "largest grain size (%g m); where the flow at the outflow already picks that up, the higher bed "
         "concentration of F 512 changes nothing. Give F 106 with the thickness of the active layer\n",
         FlagTSC, largest);
  }
}

// Why no classic update of the surface moves the surface of this run, in
// `reason` (empty where one does): it moves it under F 36 0 (started by the
// reference cell of G 6, or by its outflow group without F 91) and F 36 2,
// where the surface is not held under a lid and F 323 hands the move to no
// driver of its own.
void classicUpdateAbsent(char* reason, std::size_t size) {
  reason[0] = '\0';
  const bool started = iSurf > 0 || (iPres == 0 && jPres == 0 && kSurf > 0);
  if (FlagRoof != 1)
    std::snprintf(reason, size, "the water surface is held under a lid (K 2 with a second value of %d)", FlagRoof);
  else if (!(FlagTFS == 2 || (FlagTFS == 0 && started)))
    std::snprintf(reason, size, "no classic update moves the surface (F 36 %d%s)", FlagTFS,
                  FlagTFS == 0 ? " without a reference cell on G 6" : "");
  else if (FlagSurface2 == 1 || FlagSurface2 == 2)
    std::snprintf(reason, size, "F 323 %d hands the move to a driver of its own", FlagSurface2);
}

// The variants of the classic update act where it moves the surface, and
// are tried in an order: the regression of F 143 1 or 2 first, then the
// unrelaxed update of F 480, then the relaxed one, with one reference column
// or two. The Froude damping of F 517 1 acts in the relaxed update with one
// reference column alone. An option that no update of the run takes (and a
// value of F 143 or F 517 that picks nothing) is named with the reason in a
// run that computes a flow.
void warnClassicVariantsUnused() {
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  char absent[200];
  classicUpdateAbsent(absent, sizeof absent);
  const bool regression = PresRegres == 1 || PresRegres == 2;
  if (PresRegres != 0) {
    if (!regression)
      logf("Warning for F 143 in control: F 143 %d changes nothing: only 1 and 2 move the surface by the regression "
           "of its pressures\n",
           PresRegres);
    else if (absent[0] != '\0')
      logf("Warning for F 143 in control: F 143 %d changes nothing: the regression acts only in the classic update "
           "of the surface, and %s\n",
           PresRegres, absent);
  }
  if (FlagDeltaSurface > 0 && absent[0] != '\0')
    logf("Warning for F 480 in control: F 480 %d changes nothing: the unrelaxed update acts only in the classic "
         "update of the surface, and %s\n",
         FlagDeltaSurface, absent);
  else if (FlagDeltaSurface > 0 && regression)
    logf("Warning for F 480 in control: F 480 %d changes nothing: the regression update of F 143 %d moves the "
         "surface instead of the unrelaxed one\n",
         FlagDeltaSurface, PresRegres);
  if (FlagScaleSurfFroude == 0) return;
  if (FlagScaleSurfFroude != 1) {
    logf("Warning for F 517 in control: F 517 %d changes nothing: only 1 damps the level change of the classic "
         "update of the surface\n",
         FlagScaleSurfFroude);
    return;
  }
  char reason[200];
  if (absent[0] != '\0')
    std::snprintf(reason, sizeof reason, "%s", absent);
  else if (regression)
    std::snprintf(reason, sizeof reason, "the regression update of F 143 %d moves it", PresRegres);
  else if (FlagDeltaSurface > 0)
    std::snprintf(reason, sizeof reason, "the unrelaxed update of F 480 moves it");
  else if (jSurf != 0)
    std::snprintf(reason, sizeof reason, "the update with a second reference column (G 6 second value %d) moves it",
                  jSurf);
  else
    return;
  logf("Warning for F 517 in control: F 517 1 changes nothing: the Froude damping acts only in the relaxed classic "
       "update of the surface with one reference column, and %s\n",
       reason);
}

// F 416 takes the reference pair of the free-surface driver's moves from
// the outflow group that G 6 or G 62 names (third value): without that group,
// or where the driver does not move the surface, it changes nothing (the
// flume's own G 6 1 0 0 with F 416 2 ended within 1e-8 of the run without
// it), and is named.
void warnOutletReferenceUnused() {
  if (FlagPresDownstream <= 0 || (!runHasLetter('W') && !runHasLetter('S'))) return;
  const bool moves = surfaceNeedsReferenceColumn();
  if (kSurf > 0 && moves) return;
  const int n = classicUpdateDataSet();
  char why[240];
  if (kSurf <= 0)
    std::snprintf(why, sizeof why, "%s names no outflow group (its third value is 0)",
                  n == 0 ? "no G 6 is given, so G 6" : n == 62 ? "G 62" : "G 6");
  else
    std::snprintf(why, sizeof why,
                  "the free-surface driver does not move the water surface of this run (F 36 %d, K 2 second value "
                  "%d, G 6 first value %d), and only its moves take a reference",
                  FlagTFS, FlagRoof, iSurf);
  logf("Warning for F 416 in control: F 416 %d takes the reference level and pressure of the surface moves from the "
       "outflow discharge group that G 6 names as its third value, and %s: F 416 changes nothing. It needs G 6 with "
       "that group, and a surface the classic update or F 36 2..10, 21, 30 moves\n",
       FlagPresDownstream, why);
}

// The wall and bed roughness as the run takes it: a negative F 16 gives it
// from the Manning coefficient of W 1, and it is at least 1e-5 m.
void warnWallRoughness() {
  if (!F16Given) return;
  if (XksWall < 0.0) {
    const double ks = std::fmax(std::pow(26.0 / ManningInit, 6.0), 1e-5);
    logf("Warning for F 16 in control: the roughness %g is negative, so ks comes from the Manning coefficient %g "
         "of W 1: the run uses ks = %g m\n",
         XksWall, ManningInit, ks);
  } else if (XksWall < 1e-5) {
    logf("Warning for F 16 in control: the roughness %g m is below 1e-05 m; the run uses ks = 1e-05 m\n", XksWall);
  }
}

// The component results (`compres`) exist only with water-quality
// components (F 50, F 67 or F 400): without them the interval of P 9
// writes no file, and letter E has nothing to write. Both are named; P 9
// still numbers the con2res files of the sediment.
void warnComponentOutput() {
  if (NoComponents != 0) return;
  if (PrintComp != 0)
    logf("Warning for P 9 in control: the interval %d of the component result files is not used: the run computes "
         "no water-quality component (F 50 0), so no compres file is written; P 9 only numbers the con2res files\n",
         PrintComp);
  if (runHasLetter('E'))
    logf("Warning for F 2 in control: letter E writes the water-quality components to compres, and the run "
         "computes none (F 50 0): it writes nothing\n");
}

}  // namespace

// F 17 and F 33 both set the time step, and the later line's holds: the
// time step of the other is not used. A step of F 17 below 1e-8 s after the
// 10 s of F 33 made the transient channel a steady flow, which converged
// after 8 iterations and wrote 9 of its 60 results without a word.
void warnTimeStepGivenTwice() {
  const std::size_t f17 = dataSetGivenAt('F', 17), f33 = dataSetGivenAt('F', 33);
  if (f17 == std::string::npos || f33 == std::string::npos) return;
  const bool f17Holds = f17 > f33;
  logf("Warning for F %d in control: F 17 and F 33 both set the time step, and the later line's holds: %g s (F %d); "
       "the time step of F %d is not used%s\n",
       f17Holds ? 17 : 33, TimeStep, f17Holds ? 17 : 33, f17Holds ? 33 : 17,
       transientRun() ? "" : ", and a time step of at most 1e-8 s makes the flow steady (no time term, no time steps)");
}

void kreadAfterFirstPass() {
  if (FlagHCB > 0) NoComponents = std::max(NoComponents, lnumber + 1);
  levelFromTerrain();
  logf("TurbulenceModel = %d (F 24)\n", TurbulenceModel);
  setThreadCount();
  fractionFileInsteadOfN();
  dropUnusedGridSequencing();
  checkCombinationsFirst();
  checkSedimentCombinations();
  checkWallAndLayerCombinations();
  checkSteadyCoupling();
  checkCrankNicolson();
  warnComponentStepKept();
  checkDividedRun();
  checkFixedSurfaceFluxes();
  checkFlowDriverValue();
  warnUnusedDepthAveragedDriver();
  warnUnusedFastDriver();
  checkFastDriverLists();
  checkBedChangeValue();
  checkSlideBlockForces();
  checkShallowWaterWithFlow();
  checkTurbulenceModel();
  checkSedimentSizes();
  checkNearBedLimit();
  warnBedStatWindow();
  warnMRowBeyondSizes();
  checkDuneProfile();
  checkDriverAndLoopInputs();
  checkInnerIterations();
  warnTimeStepGivenTwice();
  checkStartFlowOfF68Two();
  checkRefinementPairs();
  checkTransientSurfaceMethods();
  checkSurfaceReference();
  checkColumnBalanceSurfaceStep();
  warnShiftKeepsStartShape();
  checkSurfaceMethodNamed();
  // After the surface checks: a transient surface method sets F 181 itself,
  // and the fast driver's refusal of it would hide the cause those name.
  checkMomentumSourcesAgainstDriver();
  checkVerticalFluxesOfTheColumns();
  checkUncorrectedVelocities();
  checkColumnFluxesInTheSedimentLoop();
  checkOwnDefectVelocities();
  warnSurfaceKeptByDepthAveragedDriver();
  checkNearZeroSettings();
  warnSurfaceInterval();
  warnG6WithoutReferenceCell();
  warnG6UnderALid();
  warnSurfaceStorageUnused();
  warnLogInflowWithoutRoughness();
  warnRoughnessLayerUnused();
  warnBedFilterUnused();
  warnOutflowShearUnused();
  warnClassicVariantsUnused();
  warnOutletReferenceUnused();
  warnOptionsNoComputationTakes();
  warnWallRoughness();
  warnComponentOutput();

  if (sialloc() != 0) fatal(-3, "Could not allocate enough memory");
  logf("%s\n\n", Title + 1);
  checkCombinationsSecond();
  recheckGridWindows();

  readBDataSets();
  markOutBlocks();
  setDefaultBlockGrid();
  if (FlagThixo > 0 && surfaceCount() > 6)
    for (int i = 1; i <= xnumber + 1; ++i)
      for (int j = 1; j <= ynumber + 1; ++j) Surfaces[6][i][j] = 0.0;
  readSideFiles();
  setMessage(" Have read data file     ");
}

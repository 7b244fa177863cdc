// The control file's cross-checks of the flow drivers: the driver values, the pressure-velocity couplings,
// the pressure correction and its solvers, the momentum sources and the inputs each driver and loop needs.

#include <array>
#include <cmath>
#include <cstdio>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/terrain.h"
#include "io/unusedvalues.h"
#include "state/arrays.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/stoptexts.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace controlchecks {

namespace {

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

// F 114 1 and 2 take the differences of p + 9810 z, the piezometric
// pressure, along the grid lines, and leave out the vertical term of the
// force. That holds the water at rest where the pressures hold the weight of
// the water (F 181 1 to 3, which the transient surfaces of F 36 1 and 11 to
// 19 set). Without that weight the pressures are piezometric already, and
// the added 9810 z drives the water along every grid line that slopes, each
// layer by its own slope: the straight channel example (its bed falling 0.2 %
// under a level lid) turned over with vertical velocities of 0.13 m/s in its
// centre, 24 % off the log law, and the sloping flume settled 5.7 % below its
// normal depth. Where no grid line slopes (a flat bed under a level lid) the
// added term is 0 and the forces are those of F 114 0's horizontal form: the
// flat channel's field within 6e-8 m/s of F 114 0's. The fast driver takes a
// force of its own, the slide flows take the constant-height form, and on
// the depth-averaged block (one cell a column) the grid-line differences are
// the horizontal ones, where the added term is a gradient the pressure
// takes up whole.
bool piezometricForceActs() {
  if (FlagPresGrad != 1 && FlagPresGrad != 2) return false;
  if (FlagGravity >= 1 && FlagGravity <= 3) return false;
  return !fastDriverTakesTheFlow() && !(everyFlowDepthAveraged() && Hydrostatic == 3);
}

[[noreturn]] void refusePiezometricForce(const char* why) {
  refuseDataSets({{'F', 114}, {'F', 181, 0, true}, {'F', 2}}, 2,
                 "Error for F 114 in control\nF 114 %d takes the pressure differences of p + 9810 z (the "
                 "piezometric pressure) along the grid lines, which holds the water at rest only where the pressures "
                 "hold the weight of the water (F 181 1 to 3, which the transient surfaces of F 36 1 and 11 to 19 "
                 "set). The pressures of this flow hold none (F 181 %d): they are piezometric already, and the "
                 "added 9810 z would drive the water down every sloping grid line (the straight channel example "
                 "turned over with vertical velocities of 0.13 m/s, 24 %% off the log law; the sloping flume "
                 "settled 5.7 %% below its normal depth), and %s. Use F 114 0, or 5 (the horizontal form of 1 on "
                 "the pressure itself)\n",
                 FlagPresGrad, FlagGravity, why);
}

// Where the run itself tilts the grid lines (the bed changes of the
// sediment loop, a surface that moves), refused at reading; a grid that
// stays as it is built is judged before the flow, when its levels are known.
void checkPiezometricPressureForce() {
  if (!piezometricForceActs()) return;
  if (runHasLetter('S'))
    refusePiezometricForce("the bed changes of the sediment loop (run letter S) tilt the grid lines that follow the bed");
  if (runHasLetter('W') && surfaceMoves())
    refusePiezometricForce("the moving water surface (K 2 second value 1) tilts the grid lines that follow it");
}

}  // namespace

// Before a flow of letter W: the grid's levels are known (its corner points;
// the cell geometry is the driver's to compute). Two cells side by side
// along a grid line whose centres differ in height by more than 1e-9 of the
// distance between them make a sloping line; the steepest is named.
void refusePiezometricForceOnSlopingGrid() {
  if (!piezometricForceActs() || NoCells < 1 || !Pz || !Cpoint1) return;
  auto centre = [](int c) {
    const int* corners[] = {Cpoint1, Cpoint2, Cpoint3, Cpoint4, Cpoint5, Cpoint6, Cpoint7, Cpoint8};
    double x = 0.0, y = 0.0, z = 0.0;
    for (const int* p : corners) {
      x += 0.125 * Px[p[c]];
      y += 0.125 * Py[p[c]];
      z += 0.125 * Pz[p[c]];
    }
    return std::array<double, 3>{x, y, z};
  };
  double steepest = 0.0;
  std::array<double, 3> at{};
  for (int c = 1; c <= NoCells; ++c)
    for (int n : {Ccelle[c], Ccelln[c]}) {
      if (n < 1 || n > NoCells) continue;
      const std::array<double, 3> a = centre(c), b = centre(n);
      const double dz = std::fabs(b[2] - a[2]), h = std::hypot(b[0] - a[0], b[1] - a[1]);
      const double slope = h > 0.0 ? dz / h : (dz > 0.0 ? 1.0 : 0.0);
      if (slope > steepest) {
        steepest = slope;
        at = a;
      }
    }
  if (!(steepest > 1e-9)) return;
  char why[240];
  std::snprintf(why, sizeof why,
                "the grid of this flow has sloping lines (the steepest, from the cell at x %g m, y %g m, z %g m, "
                "slopes by %.3g)",
                at[0], at[1], at[2], steepest);
  refusePiezometricForce(why);
}

namespace {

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

// Under a fixed surface (F 36 0) no surface method moves the levels by the
// change F 271 1 and 2 book for each column, which they take out of the
// column's continuity: the water they book leaves the flow (the channel made
// transient, 60 steps of 10 s, 5.4 l/s of 5 000 with 1 and 6.0 with 2; the
// dredged trench on bed layers in its first step of 60 s). The storage acts
// beside a surface method that moves the levels.
void checkFixedSurfaceStorage() {
  if ((FlagTFS2 != 1 && FlagTFS2 != 2) || FlagTFS != 0 || !transientRun()) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  refuseDataSets({{'F', 271}, {'F', 36}}, 2,
                 "Error for F 271 in control\nF 271 %d takes the level change it books for each column out of the "
                 "continuity of the column's cells, and the water surface is fixed (F 36 0): no surface method moves "
                 "the levels by that change, so the water it books leaves the flow (the channel made transient lost "
                 "5.4 l/s of its 5 000). Leave out F 271 under a fixed surface\n",
                 FlagTFS2);
}

}  // namespace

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
void checkSteadyCoupling() {
  checkSteadyStorage();
  checkFixedSurfaceStorage();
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

// F 69's fourth value chooses how the hydrostatic driver (F 68 1) sets the
// vertical fluxes of its columns. The three-dimensional drivers take it too:
// they leave out the vertical momentum equation and set every column's
// fluxes from its cells' mass defects after each pressure correction. With
// 3, 4 and 5 that never works: the channel example diverges (3, 5) or ends
// with an error in continuity (4) under the main, the modular and the fast
// driver and under grid sequencing, and so do the channel made transient and
// the dredged trench on bed layers; on a flume under the transient surface
// 3 grows from the first step and dries the inflow, 5 diverges. Refused
// there; 1 and 2 are kept (2 works under F 170 and on the transient
// channel). 1 does not diverge, but the steady channel under the main driver
// ends its 6 000 iterations at a continuity residual of 2.2e-2 (7e-3 after
// 30 000): the reading says so.
void checkVerticalFluxesOfTheColumns() {
  if (Seiche4 == 1 && runHasLetter('W') && !transientRun() && mainOrModularDriver('W')) {
    logf("Warning for F 69 in control: the fourth value 1 sets the vertical fluxes of the columns from their cells' "
         "mass defects and leaves out the vertical momentum equation: on the channel example the steady flow of "
         "letter W keeps a continuity residual of 2e-2 after 6 000 iterations (7e-3 after 30 000), and a river's "
         "flow does not converge with it\n");
    foretellNoConvergence('F', 69);
  }
  if (Seiche4 < 3 || Seiche4 > 5) return;
  for (const char letter : {'W', 'S'}) {
    if (!runHasLetter(letter)) continue;
    const bool fast = fastDriverTakesTheFlow();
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

// F 257 1 writes the grid, the grid data and the flow result of a flow that
// diverges under the names of a failure (unstruc.dbg, result.csh); a value
// above 1 is the state that the divergence itself sets, and given in the
// control file it names the files of every write so, in a run that converges
// too (2 also the result and the grid data, which a later run then does not
// find under their own names).
void warnCrashNamesInEveryRun() {
  if (FlagCrashGrid < 2) return;
  logf("Warning for F 257 in control: F 257 %d writes every grid file of the run to unstruc.dbg%s, the names of the "
       "files of a flow that diverged, also where the flow converges; F 257 1 writes them so only after a flow "
       "diverged\n",
       FlagCrashGrid, FlagCrashGrid == 2 ? " and every flow result to result.csh" : "");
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
    const bool fast = fastDriverTakesTheFlow();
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

// F 68 2 solves no flow: the sediment loop moves the sediment on the flow
// its steps start from. Without one (no letter before S reads a flow, no
// start velocities of G 18) that is water at rest, and the sediment the
// inflow brings has nothing to carry it (the trench: 52 % of the first step's
// inflow lost, 92 % on its layered bed). A start flow that is read but does
// not carry the inflow ends the run before its first step.
void checkStartFlowOfF68Two() {
  if (!noFlowOfF68() || !runHasLetter('S') || flowBeforeSedimentLoop()) return;
  refuseDataSets({{'F', 68}, {'F', 2}}, 2,
                 "Error for F 68 in control\nF 68 2 solves no flow: the sediment loop of run letter S moves the "
                 "sediment on the flow its steps start from, and no letter before S gives one (R reads a result "
                 "file, B a restart file; G 18 gives start velocities): the sediment the inflow brings would have "
                 "nothing to carry it. Read a computed flow first, or let a flow driver compute it (F 68 0, 1, 3 or "
                 "4)\n");
}

// The options of the pressure correction against its solvers and drivers.
// The column filters of F 426 hold the pressures against the hydrostatic
// pressure of each column. The pressures hold the weight of the water only
// under F 181 1 to 3 (which the transient surface methods of F 36 set);
// without it they are the pressure correction's own, their level pinned at
// the last cell, and the filter cuts them where nothing exceeds the
// hydrostatic pressure: the sloping flume with F 426 2, whose surface the
// classic update moves by its top cells' pressures, ended 6 000 iterations
// at a continuity residual of 1.7e2 (converged in 5 000 without it).
void warnPressureFilterWithoutWeight() {
  if (FlagPresFilter < 1 || FlagPresFilter > 3 || (FlagGravity >= 1 && FlagGravity <= 3)) return;
  if (!mainDriverComputes() || (!runHasLetter('W') && !runHasLetter('S'))) return;
  static const char* const kFilter[] = {"", "scales a slow column towards the hydrostatic bed pressure",
                                        "caps each pressure at twice the hydrostatic one",
                                        "caps the growth of the pressure downwards at twice the hydrostatic growth"};
  logf("Warning for F 426 in control: F 426 %d %s, and the pressures of this flow hold no weight of the water "
       "(F 181 %d): their level is that of the pressure correction, so the filter holds them against a hydrostatic "
       "pressure they do not contain, and a flow whose surface moves by them may not converge with it (the sloping "
       "flume with F 426 2 ended 6 000 iterations at a continuity residual of 1.7e2). The filter is made for the "
       "pressures of the transient surface methods of F 36 (1 and 11 to 19), which add the weight\n",
       FlagPresFilter, kFilter[FlagPresFilter], FlagGravity);
  foretellNoConvergence('F', 426);
}

void checkPressureCorrectionCombinations() {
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
}

// Inflow profiles, the thermocline buoyancy and the pressure force along
// sloping grid lines.
void checkFlowInputCombinations() {
  if (FlagLogInflow > 0 && FlagCyclic != 0)
    refuseDataSets({{'F', 202}, {'F', 174}}, 0,
                   "Error in control file: F 202 and (F 174 1st integer != 0) must not be used together\n\n");
  // The thermocline buoyancy weighs the temperature of component 0: without
  // components there is none.
  if (FlagThermocline == 1 && NoComponents < 1)
    logf("Warning: F 75 without water-quality components (F 50, F 67 1): no thermocline buoyancy\n\n");
  // Water at the thermocline temperature would differ from every cell by the
  // same weight, which only the pressure takes: the buoyancy is weighed
  // against the water's mean density, and the temperature is not used.
  else if (FlagThermocline == 1)
    logf("Warning for F 75 in control: the thermocline buoyancy weighs each cell's water against the mean density "
         "of the water (component 0 read as its temperature in deg C). Against water at the thermocline "
         "temperature of %g deg C every cell would weigh more or less by the same amount, a hydrostatic pressure "
         "that moves nothing, so the temperature is not used: every value of F 75 gives the same flow\n\n",
         Thermocline);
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
  checkPiezometricPressureForce();
}

// The inflow shapes of F 524 and F 202, one at a time; an artificial
// viscosity is named.
void checkInflowShapeAndViscosity() {
  if (FlagLogInflow > 0 && FlagShapeInflow > 0)
    refuseDataSets({{'F', 524}, {'F', 202}}, -1,
                   "Error: Both F 524 and F 202 are used in the control file. Only one can be used\n\n");
  if (std::fabs(ArtDiff) > 1e-20) logf("Warning: using artificial viscosity of %e\n", ArtDiff);
}

// The hydrostatic and depth-averaged drivers (F 68 1, 3) solve the momentum
// of u and v only (w comes from continuity, or is 0): K 6's scheme for w
// changes nothing where every flow of the run is theirs.
void warnVerticalSchemeUnused() {
  if (sou[3] == 0 || givenLineCount('K', 6) < 1 || !everyFlowDepthAveraged()) return;
  logf("Warning for K 6 in control: the third value %d (the convection scheme of w) is not used: the %s driver of "
       "F 68 %d solves no momentum equation for w (%s). It needs the main, the modular or the fast driver\n",
       sou[3], Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic,
       Hydrostatic == 1 ? "its w comes from continuity" : "its w is 0");
}

// Second-order convection of k and epsilon (K 6 fifth and sixth values 1)
// needs lower relaxation factors than first order. The straight channel with
// K 3 0.8 0.8 0.8 0.2 0.7 0.7 and K 6 1 1 1 0 1 1 ends 6 000 iterations at an
// epsilon residual of 6; with 0.6 or 0.5 for k and epsilon it converges in
// 200 and 300. Said where a flow solves the equation of k or epsilon (not
// F 24 3 to 7).
void warnSecondOrderTurbulenceRelaxation() {
  if (givenLineCount('K', 6) < 1 || (TurbulenceModel >= 3 && TurbulenceModel <= 7)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  constexpr double kLimit = 0.6;
  for (const int e : {5, 6}) {
    if (sou[e] != 1 || !(relax[e] > kLimit)) continue;
    logf("Warning for K 6 in control: second-order convection of %s (value %d of K 6) with its relaxation factor "
         "%g (value %d of K 3), above %g: the flow may not converge under these factors (the straight channel with "
         "K 6 1 1 1 0 1 1 and 0.7 for k and epsilon ends 6 000 iterations at an epsilon residual of 6; with 0.6 it "
         "converges in 200). Lower the factors of k and epsilon in K 3 to %g or below\n",
         e == 5 ? "k" : "epsilon", e, relax[e], e, kLimit, kLimit);
    foretellNoConvergence('K', 6);
    return;
  }
}

// F 69's third value 2 (with F 157 0 and no F 291 third value) corrects the
// face fluxes after each pressure correction and leaves the velocities
// uncorrected. The steady flow of the main driver then diverged (the
// channel example at iteration 34, the flume at 14), and so did the fast
// driver's (the channel at 660 to 980) and, in one of four runs on two
// threads, the modular driver's (iteration 77; the other three converged:
// the flow stands on an edge that the order of the threads' sums decides);
// grid sequencing converged on the channel. The sediment loop's first step
// diverged on the dredged trench under the main and the modular driver (43
// and 38 inner iterations, on two bed layers and on four); a transient flow
// of letter W runs (the channel in steps of 10 s).
void checkUncorrectedVelocities() {
  if (Seiche3 != 2 || FlagSimpleCorrections != 0 || FlagDamp3 > 0) return;
  const bool plainMain = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && Hydrostatic == 0 && MGSNo == 0;
  const bool fast = fastDriverTakesTheFlow();
  const bool modular = FlagWaterSolveNew == 1;
  const bool steady = runHasLetter('W') && !transientRun() && (plainMain || fast || modular);
  const bool sediment = runHasLetter('S') && FlagFastWatersolve < 1 && mainOrModularDriver('S');
  if (!steady && !sediment) return;
  refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe third value 2 corrects the face fluxes after each pressure "
                 "correction and leaves the velocities uncorrected, and run letter %c computes %s: the channel "
                 "example and the flume diverged in their steady flow under the main driver (iterations 34 and 14), "
                 "the channel under the fast driver (F 170, iteration 660) and in one of four runs under the modular "
                 "driver (F 328 1, iteration 77), and the dredged trench in the first step of its sediment loop "
                 "(under the main and the modular driver). Give the third value 0 or 1, or use it in a transient "
                 "flow of letter W\n",
                 sediment ? 'S' : 'W',
                 sediment  ? "the flow of a sediment loop"
                 : fast    ? "a steady flow with the fast driver (F 170)"
                 : modular ? "a steady flow with the modular driver (F 328 1)"
                           : "a steady flow with the main driver");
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

// Under the hydrostatic driver (F 68 1) the fourth value 1 leaves the water
// that a column's three-dimensional cells take in beyond its depth-averaged
// cell at the top cell, 2 and 3 in the cells: the cells' water does not
// balance, and the sediment moved on it leaves the books. The dredged
// trench's first step of 60 s missed 1 559 kg (1), 268 kg (2) and made
// 6 167 kg (3) for 286 kg of inflow; 0 and 4 close it within 0.2 kg.
void checkHydrostaticColumnFluxesInTheSedimentLoop() {
  if (Seiche4 < 1 || Seiche4 > 3) return;
  if (!runHasLetter('S') || !depthAveragedDriver('S') || Hydrostatic != 1) return;
  refuseDataSets({{'F', 69}, {'F', 68}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe fourth value %d leaves the water that a column's three-dimensional "
                 "cells take in beyond its depth-averaged cell %s, and run letter S moves the sediment on the flow of "
                 "the hydrostatic driver (F 68 1): the cells' water does not balance, and the dredged trench's first "
                 "step %s of sediment for an inflow of 286 kg. Give a fourth value of 0 or 4\n",
                 Seiche4, Seiche4 == 1 ? "at the top cell" : "in the cells",
                 Seiche4 == 1 ? "missed 1 559 kg" : Seiche4 == 2 ? "missed 268 kg" : "made 6 167 kg");
}

// F 69's fourth value 1 walks each column from its top cell down and hands
// every cell's mass defect to the face under it, so that the column's whole
// defect ends at the bed. The transient kinematic surface leaves the top
// cell's continuity to the surface and moves each column by what its top
// cell gains through its sides and the face under it (formulas 11, 15..18),
// by its velocities (13, 14), by both (19) or by its pressure (1): the walk
// takes the water the column stores away from the top cell, and it passes
// through the surface without moving it. On the flat flume of 1 m3/s (steps
// of 0.2 s) the sections of the last move missed the inflow, less what the
// strips above them stored, by 2.95 % of the discharge under formula 16 (0.31 % without
// F 69), by 1.3 to 2.3 % under 14, 15, 17 and 19 (0.2 to 0.5 % without),
// and the same under the modular driver. F 36 1, which moves by the top
// cell's pressure, ends with the error of the last move on its own (10.1 %);
// with the walk it ended with status 1 while 7.9 % of the discharge passed
// through its surface. Formula 12 moves a column by what all its cells gain
// through their sides, whatever the vertical fluxes inside it: 0.03 % with
// the walk, 0.02 % without.
void checkColumnFluxesUnderATransientSurface() {
  if (Seiche4 != 1 || !kinematicSurfaceMethod() || FlagTFS == 12) return;
  if (!runHasLetter('W') || FlagFastWatersolve > 0 || !mainOrModularDriver('W')) return;
  refuseDataSets({{'F', 69}, {'F', 36}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe fourth value 1 sets the vertical fluxes of the columns from their "
                 "cells' mass defects from the top cell down, which hands the defect of each cell to the face under "
                 "it and the column's whole defect to the bed, and F 36 %d moves the water surface of run letter W "
                 "by the top cell of each column (%s): the water a column stores leaves its top cell for the bed, "
                 "and passes through the surface without moving it. On a flat flume under F 36 16 the sections of the "
                 "last move missed the inflow, less what the strips above them stored, by 2.95 %% of the discharge, "
                 "where the surface alone kept them within 0.31 %%. Give a fourth value of 0, or F 36 12, which moves "
                 "each column by what all its cells gain through their sides\n",
                 FlagTFS,
                 FlagTFS == 1                     ? "its pressure"
                 : FlagTFS == 13 || FlagTFS == 14 ? "its velocities"
                 : FlagTFS == 19 ? "what it gains through its sides and the face under it, and its velocities"
                                 : "what it gains through its sides and the face under it");
}

// F 69's fourth value 2 under the main driver sets each cell's vertical
// velocity from its own mass defect. The channel example's steady flow
// diverged (iteration 1 565), and made transient (steps of 10 s, from rest)
// its mirror-symmetric flow lost its mirror by 5 to 6 % of the largest speed
// where every other value keeps it within 0.03 %. Under the modular driver
// and grid sequencing, which solve the same equations, the steady channel
// diverged too (iterations 1 510 and 6). The fast driver (F 170) and the
// hydrostatic driver take it.
void checkOwnDefectVelocities() {
  if (Seiche4 != 2 || !runHasLetter('W') || !mainOrModularDriver('W')) return;
  refuseDataSets({{'F', 69}, {'F', 2}}, 2,
                 "Error for F 69 in control\nThe fourth value 2 sets each cell's vertical velocity from its own mass "
                 "defect and leaves out the vertical momentum equation, and run letter W computes the flow with %s: "
                 "the channel example diverged in its steady flow (iteration 1 565 under the main driver, 1 510 "
                 "under the modular driver, 6 under grid sequencing), and in steps of 10 s its mirror-symmetric "
                 "flow lost its mirror by 6 %% of the largest speed. Give a fourth value of 0 or 1, or use the fast "
                 "driver (F 170) or the hydrostatic driver (F 68 1)\n",
                 FlagWaterSolveNew == 1 ? "the modular driver (F 328 1)"
                 : MGSNo > 0            ? "grid sequencing (F 152)"
                                        : "the main driver");
}

// Whether the run computes a flow: letter W, or the sediment loop of S with
// a flow of its own (not F 68 2).
static bool flowComputed() { return runHasLetter('W') || (runHasLetter('S') && !noFlowOfF68()); }

// The face-flux rule of the flow drivers knows F 113 0 to 8, and above 8 the
// density-gradient form where F 69's sixth value is above 0; with a sixth
// value of 0 a value above 8, and with one below 0 any value outside 1 to 8,
// selects no rule: every face keeps the flux it starts with, which carries
// the inflow, while the velocities go their own way. The channel example
// converged so under every driver (F 113 100: 4.47 m/s under the main
// driver where its flow runs at 0.46, 6.5 under grid sequencing), its
// sections carrying the inflow by those start fluxes.
void checkFaceFluxRule() {
  if (FlagTFS == 11 || FlagCorrTrekant == 13) return;
  const int r = FlagRhieChow;
  const bool none = (Seiche6 == 0 && (r < 0 || r > 8)) || (Seiche6 < 0 && (r < 1 || r > 8));
  if (!none || !flowComputed()) return;
  refuseDataSets({{'F', 113, 0, true}, {'F', 69, 0, true}}, 2,
                 "Error for F 113 in control\nF 113 %d with the sixth value %d of F 69 selects no rule for the face "
                 "fluxes of the flow (F 113 0 to 8 do, and above 8 the density-gradient form of a sixth value above "
                 "0; a sixth value below 0 takes 1 to 8 only): every face would keep the flux it starts with while "
                 "the velocities go their own way, and the channel example converged so with velocities of 4.47 m/s "
                 "where its flow runs at 0.46. Give F 113 0 to 8\n",
                 r, Seiche6);
}

// F 157 selects the corrections of the face fluxes and of the velocities
// after each pressure correction: 12 to 19, 21 to 49 (30 but beside F 36
// 11) and above 51 select neither, unless F 291's third value damps the
// velocities. Nothing then holds the flow to its continuity: the channel
// example diverged within 8 iterations (36, 69, 236, 388) or 29 (30). The
// values it names converged on the channel (0 to 10, 20, 50, 51); 11 is
// refused in the flows it diverges in (below).
void checkCorrectionRule() {
  const int v = FlagSimpleCorrections;
  if (FlagTFS == 11 || FlagDamp3 > 0 || !flowComputed()) return;
  if (!((v >= 12 && v <= 49 && v != 20) || v >= 52)) return;
  refuseDataSets({{'F', 157}}, 2,
                 "Error for F 157 in control\nF 157 %d corrects neither the face fluxes nor the velocities after "
                 "the pressure correction (0 to 11, 20, 50 and 51 do, 30 beside F 36 11, and any value beside F 291's "
                 "third value above 0): nothing would hold the flow to its continuity, and the channel example "
                 "diverged within 8 to 29 iterations. Give F 157 0 to 10, 20, 50 or 51 (each converged on the channel "
                 "example)\n",
                 v);
}

// F 157 11 corrects the face fluxes and, of the velocities, only w, by the
// vertical difference: nothing holds u and v to the corrected fluxes. The
// steady flow of the main driver diverged on the channel, the flume and the
// widening reach (outer iterations 13, 14 and 19), and the fast driver's on
// the channel (iteration 1 380); the modular driver and grid sequencing
// converged on the channel, and a transient flow and the sediment loop of
// the dredged trench ran.
void checkVerticalOnlyCorrections() {
  if (FlagSimpleCorrections != 11 || FlagTFS == 11 || FlagDamp3 > 0) return;
  const bool plainMain = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && Hydrostatic == 0 && MGSNo == 0;
  const bool fast = fastDriverTakesTheFlow();
  if (!runHasLetter('W') || transientRun() || (!plainMain && !fast)) return;
  refuseDataSets({{'F', 157}, {'F', 2}}, 2,
                 "Error for F 157 in control\nF 157 11 corrects the face fluxes after each pressure correction and, "
                 "of the velocities, only the vertical one, and run letter W computes a steady flow with the %s: "
                 "nothing holds the horizontal velocities to the corrected fluxes, and the steady flow diverged on "
                 "the channel example, the flume and the widening reach under the main driver (outer iterations 13, "
                 "14 and 19) and on the channel under the fast driver (F 170, iteration 1 380). Give F 157 0 to 10, "
                 "20, 50 or 51 (each converged on the channel example), or use 11 in a transient flow\n",
                 fast ? "fast driver (F 170)" : "main driver");
}

}  // namespace controlchecks

// The control file's cross-checks of transient runs: the time step, the inner iterations, the
// Crank-Nicolson weight and the components that move with the flow.

#include <cstddef>
#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unusedvalues.h"
#include "state/log.h"
#include "state/options.h"
#include "state/transient.h"

namespace controlchecks {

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
  if (fastDriverTakesTheFlow() && (runHasLetter('W') || runHasLetter('S')))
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

// F 482 1 leaves the time term out of every equation of a transient run
// (outside the computations of a mud layer): each step then solves the
// steady flow of its boundary values, and the run holds no history from its
// start (the channel made transient, from rest in steps of 10 s, held its
// steady field at its first written step, 20 s, within 1e-6 m/s).
void warnTimeTermLeftOut() {
  if (FlagPresStability != 1 || !transientRun()) return;
  if (!runHasLetter('W') && !runHasLetter('S') && !runHasLetter('C')) return;
  logf("Warning for F 482 in control: F 482 1 leaves out the time term: each time step of this transient run "
       "solves the steady flow of its boundary values%s, so its results are no history from the start (the channel "
       "made transient hands back its steady field at its first written step)\n",
       FlagThixo > 0 ? " (outside the computations of the mud layer)" : "");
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

// The groundwater of run letter G (F 262 1) is solved time step by time
// step, each with the storage of its columns over the time step of F 33: a
// steady run has none (F 33 holds 1e-20 there), the storage outweighs the
// Darcy flow some 1e20 times, and every level keeps its start (a dry dam
// between pools at 10 m and 8 m kept 9 m under its whole crest and ended
// with status 1, where steps of 1e5 s gave the linear drop from 9.5 m to
// 8.5 m). Refused before anything is made.
//
// The groundwater of the slides (F 262 2) is solved in 20 such steps where
// the slide time loop of F 289 5 calls it in a flow of letter W, and where
// the slide step of letter D (which calls it with F 289 4 and 5) does
// without steps of its own (F 326 gives no inner iterations): in a steady
// run the levels stay at their start (the
// file wlinit or the water surface), held only under wet columns and capped
// at the ground. The slides take those levels: named, not refused.
void checkGroundwaterTimeStep() {
  if (transientRun()) return;
  const bool slideLoop = runHasLetter('W') && FlagThixoDamp == 5;
  const bool slideStep = runHasLetter('D') && IterThixo <= 0 && (FlagThixoDamp == 4 || FlagThixoDamp == 5);
  if (FlagGroundwater == 2 && (slideLoop || slideStep))
    logf("Warning for F 262 in control: F 262 2 solves the groundwater levels of the slides in steps over the time "
         "step of F 33, %s, and the run is steady (F 33 gives no time step): the levels keep their start (the file "
         "wlinit or the water surface), held at the water level under wet columns and capped at the ground\n",
         slideLoop ? "which the slide time loop of F 289 5 calls in each outer iteration of letter W"
                   : "which the slide step of letter D takes where F 326 gives it no steps of its own");
  if (!runHasLetter('G') || FlagGroundwater != 1) return;
  refuseDataSets({{'F', 262}, {'F', 33}, {'F', 2}}, 2,
                 "Error for F 262 in control: run letter G (F 262 1) solves the groundwater levels time step by time "
                 "step, with the storage of each column over the time step of F 33, and the run is steady (F 33 "
                 "gives no time step): the storage would hold every level where it starts. Give F 33 a time step "
                 "above %g s\n",
                 kTransientTimeStep);
}

// The shallow-water equations of run letter L (F 311) are integrated
// explicitly, K 1 steps of the time step of F 33: a steady run has none (F 33
// holds 1e-20 there), and every step moves the depths and discharges by
// 1e-20 s of their change: the flume made its 200 steps without a change
// and ended with status 1. Refused before anything is made.
void checkShallowWaterTimeStep() {
  if (FlagShallowWater == 0 || !runHasLetter('L') || transientRun()) return;
  refuseDataSets({{'F', 311}, {'F', 33}, {'F', 2}}, 2,
                 "Error for F 311 in control: run letter L integrates the shallow-water equations of F 311 in K 1 "
                 "explicit steps of the time step of F 33, and the run is steady (F 33 gives no time step): every "
                 "step would leave the depths and discharges as they are. Give F 33 a time step above %g s\n",
                 kTransientTimeStep);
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

// F 221 1 ends a transient flow of letter W at the first time step whose
// residuals have all fallen below 0.001 at its end, under every flow driver,
// and the flow of a step of the sediment loop at convergence under the main
// and the modular drivers and grid sequencing (the fast and the
// depth-averaged drivers end a step's iterations at F 54 only). Where it
// acts on nothing, it says so.
void warnStopAtConvergenceUnused() {
  if (FlagStopTime == 0) return;
  if (FlagStopTime != 1) {
    logf("Warning for F 221 in control: F 221 %d changes nothing: only 1 ends a transient flow at the first time "
         "step that has settled\n",
         FlagStopTime);
    return;
  }
  if (!transientRun()) {
    logf("Warning for F 221 in control: F 221 1 ends a transient flow (F 33 with a time step above 1e-8 s) at the "
         "first time step that has settled, and this flow is steady: it stops at convergence without it (or runs "
         "its K 1 iterations under F 68 1 and 3). F 221 1 changes nothing\n");
    return;
  }
  if (runHasLetter('W') || !runHasLetter('S')) return;
  const bool fast = fastDriverTakesTheFlow();
  if (!fast && mainOrModularDriver('S')) return;
  logf("Warning for F 221 in control: F 221 1 ends a transient flow of letter W at its first settled time step, and "
       "the flow of a step of the sediment loop at convergence only under the main and the modular drivers and grid "
       "sequencing; this run has no letter W, and its sediment loop %s (F 170 %d, F 68 %d), whose steps end their "
       "iterations at F 54: F 221 1 changes nothing\n",
       fast ? "solves its flow with the fast driver"
            : Hydrostatic == 2 ? "solves no flow" : "solves its flow with the depth-averaged driver",
       FlagFastWatersolve, Hydrostatic);
}

}  // namespace controlchecks

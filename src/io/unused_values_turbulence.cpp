// The values that changed nothing in the run, of the turbulence: the wall limiters, the side-wall
// distance, the adverse pressure along a wall and the stratification's viscosity floor, said at the end
// of a flow where they met nothing.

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

// The limiters of the wall laws (F 397) that gave no wall cell of the run
// another value than its law: the first value for the velocities, the second
// for k. Where neither value selects a limiter the reading has said so.
void warnWallLimitersUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 397) < 1) return;
  const int u = FlagWallLimiterU, k = FlagWallLimiterK;
  const bool uSelects = u == 1 || u == 3 || u == 4 || u == 5 || u == 6;
  const bool kSelects = k == 1 || k == 2 || k == 3 || k == 5 || k == 6;
  if (!uSelects && !kSelects) return;
  said = true;
  if (u != 0 && !WallLimiterActedU)
    logf("Warning for F 397 in control: the first value of F 397 (%d), the limiter of the wall law of the "
         "velocities, gave no wall cell of this run another friction than the law without it (1 acts in a column of "
         "one cell thinner than the third value times its roughness, 3 below y+ 11.63, 4 below the third value "
         "times the roughness, 5 at the lid where the eddy viscosity is below 0.0011, 6 below half the roughness; "
         "other values select none): it changed nothing\n",
         u);
  if (k != 0 && !WallLimiterActedK)
    logf("Warning for F 397 in control: the second value of F 397 (%d), the limiter of the wall law of k, gave no "
         "wall cell of this run another value than the law without it (1 in a top cell and 2 in any cell at the bed "
         "or the lid thinner than the fourth value times its roughness, where the Manning floor lies above the log "
         "law; 3 below y+ 11.63, 5 below it at the bed and the lid; 6 below half the roughness; other values select "
         "none): it changed nothing\n",
         k);
}

void warnSideWallDistanceUnmet() {
  static bool said = false;
  if (said || FlagMinDistEps != 1 || SideWallDistanceRaised) return;
  said = true;
  logf("Warning for F 409 in control: F 409 1 %g holds the distance of a cell to a side wall (a face along j) at "
       "least at %g m in the wall values of epsilon, and no such distance of this run lay below it (or the run "
       "computed no such wall value): it changed nothing\n",
       MinDistEps, MinDistEps);
}

// F 273 2 lowers the kappa of the wall value of epsilon at a side wall by
// the pressure rise along the flow there (between the two neighbours along
// the wall); where the pressure falls along the flow at every such wall
// cell, as in a uniform channel, the value is that of the law without it. A
// lowering of 1e-10 of kappa or less is round-off.
void warnAdversePressureWallUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 273) < 1 || FlagGENMIX != 2 || AdversePressureWallValuesLowered > 0) return;
  said = true;
  char seen[256] =
      "this run computed no wall value of epsilon at a side wall with both neighbours along the wall (only the wall "
      "laws of F 15 0 and 11 weigh one, for the epsilon of the turbulence models other than F 24 3, 4 to 7 and 14 to "
      "16)";
  if (AdversePressureWallValues > 0)
    std::snprintf(seen, sizeof seen,
                  "in none of the %ld such values of this run did the pressure rise along the flow beyond round-off "
                  "(a lowering of more than 1e-10 of kappa), or F 273's second value is 0",
                  AdversePressureWallValues.load());
  logf("Warning for F 273 in control: F 273 2 %g lowers the kappa of the wall value of epsilon at a side wall where "
       "the pressure rises along the flow between the cell's two neighbours along the wall, and %s: it changed "
       "nothing\n",
       coeffEps, seen);
}

void warnStratificationViscosityUnmet() {
  static bool said = false;
  // Every value above 0 gives the total concentration, the density-current
  // heights and the plain production of k that these read.
  const bool anyValueRead = TurbulenceModel == 19 || FlagKatoLaunder != 0 || SourDens > 0.001 || FlagConcProf == 1 ||
                            PorosWallFlag == 1;
  if (said || TurbDensFlag != 2 || anyValueRead || StratificationViscosityChanged) return;
  said = true;
  logf("Warning for F 71 in control: F 71 2 damps the eddy viscosity by the density difference between a cell and "
       "the one above it and holds it at its floor, and in this run no cell had such a difference and no viscosity "
       "fell below the floor: it changed nothing\n");
}

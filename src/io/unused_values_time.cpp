// The values that changed nothing in the run, of the time steps: the inner iterations of the first time
// step and the pseudo-time term.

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

void warnFirstIterationsUnused(bool sediment) {
  static bool named = false;
  if (named || FirstIterNo <= 0) return;
  // Every flow driver gives its first step the inner iterations of F 489
  // where they are more than those of F 33; F 68 2 solves no flow in the
  // sediment loop.
  if (transientRun() && FirstIterNo <= TransInnerIter && !(sediment && noFlowOfF68())) {
    named = true;
    logf("Warning for F 489 in control: F 489 %d is not above the %d inner iterations of F 33 (second value): the "
         "first time step makes those of F 33, as every step does\n",
         FirstIterNo, TransInnerIter);
    return;
  }
  if (!sediment || !noFlowOfF68()) return;
  named = true;
  logf("Warning for F 489 in control: the %d inner iterations of the first time step are not used: the sediment loop "
       "computes no flow under F 68 2\n",
       FirstIterNo);
}

void warnInnerTermUnmet() {
  static bool said = false;
  if (said || (FlagInnerTimestep != 2 && FlagInnerTimestep != 3)) return;
  // The time term of the surface-height equations of F 322 2 and 3 reads
  // the second value as well.
  if (FlagTimeSurf == 2 || FlagTimeSurf == 3 || InnerTermCells > 0) return;
  said = true;
  logf("Warning for F 292 in control: F 292 %d %g changed nothing: it adds the pseudo-time term to the velocities "
       "%s only, and the %ld time terms of the velocities in the transient flows of this run (F 33 with a time step "
       "above 1e-08 s) gave it to no cell\n",
       FlagInnerTimestep, InnerTimestep,
       FlagInnerTimestep == 2 ? "of the cells collapsed to triangles" : "after the second time step",
       InnerTermCalls.load());
}

// The values that changed nothing in the run, of the free surface: the smoothings and edge rules of the
// levels, the surface-slope term, the outflow damping and the critical heads, said at the end of a flow
// where they met nothing.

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

// F 154 5 smooths a grid point along i by a weight of 1 where the pressure
// below its column's top cell lies at or below -3 x 9810 Pa per metre of the
// cell's height (the weight of a second value below 1 is 0 elsewhere), and
// adds its second value to the surface-height equations: with a second value
// of 0, or under the kinematic surface, which solves none, a run whose
// smoothings met no such point changed nothing by it.
void warnSmoothingAlongIUnmet() {
  if (SurfSmoothFlag != 5 || SmoothAlongICalls == 0 || SmoothAlongIPoints > 0) return;
  if (SurfSmoothVal != 0.0 && !kinematicSurfaceMethod()) return;
  logf("Warning for F 154 in control: F 154 5 %g smooths the levels along i only at the grid points it weighs above "
       "0: where the pressure below a column's top cell lies at or below -3 x 9810 Pa per metre of the cell's height "
       "(or by a second value of 1 or more), and no grid point met it in the %ld smoothing%s of this run: it changed "
       "nothing\n",
       SurfSmoothVal, SmoothAlongICalls, SmoothAlongICalls == 1 ? "" : "s");
  SmoothAlongICalls = 0;  // said once for the moves so far
}

// F 154 1 to 4 with a weight above 0 whose smoothings changed no level (a
// level surface is its neighbours' mean) changed nothing. After a move of the
// mud surface of a slide the smoothing takes the water levels of the blocks
// whose surface moves, not the mud surface of the sub-bed block (G 26 leaves
// that block out), and under a lid only F 347 1 moves those levels with the
// mud.
void warnSmoothingChangedNoLevel() {
  const int f = SurfSmoothFlag;
  if (f < 1 || f > 4 || SurfSmoothVal == 0.0 || SmoothingCalls == 0 || SmoothingLevelChanges > 0) return;
  const bool mud = FlagThixo >= 2;
  logf("Warning for F 154 in control: F 154 %d %g smoothed the water levels of the blocks whose surface moves (G "
       "26) %ld time%s in this run and changed none of them (a level surface is its neighbours' mean): it changed "
       "nothing%s%s\n",
       f, SurfSmoothVal, SmoothingCalls, SmoothingCalls == 1 ? "" : "s",
       mud ? "; after a move of the mud surface of a slide (F 236 2 and above) it smooths the water levels, never "
             "the mud surface of the sub-bed block"
           : "",
       mud && FlagRoof != 1 && FlagFixSurfSlide != 1
           ? ", and under a lid (K 2 second value 0) only F 347 1 moves the water levels, with the mud below them"
           : "");
  SmoothingCalls = 0;  // said once for the moves so far
}

// The edge rules of F 187 set levels in the tail of each move of the
// free-surface driver; a rule that found every level it sets as it stood
// (both slots) changed nothing in this run.
void warnSurfaceEdgeChangedNoLevel() {
  const int r = FlagSurfEdge;
  if (r == 0 || r < -1 || r > 101 || SurfaceEdgeCalls == 0 || SurfaceEdgeLevelChanges > 0) return;
  const char* what = r == -1 ? "keeps the corners of the inflow of group 1 at least 1.0001 times the least vertical "
                               "distance (F 94) above the bed"
                     : r == 1  ? "copies the levels across the wet-dry borders of the blocks whose surface moves"
                     : r <= 99 ? "pins the open sides of the outflow group of the surface to the reference level and "
                                 "raises the grid lines behind them to at least it"
                               : "pins the east side of the outflow group of the surface to the reference level and "
                                 "blends the lines behind it towards it";
  logf("Warning for F 187 in control: F 187 %d %s, and in the %ld move%s of the surface of this run it found no level "
       "to change: it changed nothing\n",
       r, what, SurfaceEdgeCalls, SurfaceEdgeCalls == 1 ? "" : "s");
  SurfaceEdgeCalls = 0;  // said once for the moves so far
}

void warnSurfaceSlopeUnmet() {
  static bool said = false;
  if (said || FlagGravityTerm < 1 || SurfaceSlopeTilted) return;
  said = true;
  char why[200];
  if (SurfaceSlopeHeld)
    std::snprintf(why, sizeof why,
                  "its sloping top faces were those of a slide flow whose columns are one cell each, which that "
                  "flow holds at rest after each momentum solve");
  else if (SurfaceSlopeAdded)
    std::snprintf(why, sizeof why, "the top faces of this run stayed level");
  else
    std::snprintf(why, sizeof why,
                  "no flow of this run added it (F 236 %d: beside a mud layer only the flow of its slides takes "
                  "gravity)",
                  FlagThixo);
  logf("Warning for F 135 in control: F 135 %d adds the slope of the water surface (the horizontal part of the "
       "normal of each column's top face) to the u and v equations, and %s: it changed nothing\n",
       FlagGravityTerm, why);
}

// F 353 acts where the kinematic surface routine moves a block of water and
// meets the faces of a discharge group at the top of their columns (the
// default 1 damps the levels there, other values damp them otherwise or
// leave them undamped), and with 10 and 11 where the tail of a move shapes
// the grid lines behind the outflow group. A run in which the value met
// neither changed nothing by it; where no computation of the run reads it
// the reading has said so.
void warnOutletDampingUnmet() {
  const int v = surfaceDownstreamDamp;
  if (OutletDampingWarned || v == 1 || OutletDampingFaces > 0 || OutletBlendLines > 0 ||
      !outletDampingReadByTheRun() || laterFlowLetter())
    return;
  OutletDampingWarned = true;
  if (OutletDampingMoves == 0 && FlagThixo >= 2 && v != 10 && v != 11) {
    logf("Warning for F 353 in control: F 353 %d changed nothing: the levels at the outflow are damped (1 to 6) or "
         "left undamped (other values) in the moves of the kinematic surface routine on a block of water only, and "
         "this run moved none (the mud surface of the slides of F 236 %d, which that routine moves, takes no damping "
         "at the outflow)\n",
         v, FlagThixo);
    return;
  }
  logf("Warning for F 353 in control: F 353 %d changed nothing: the levels at the outflow are damped (1 to 6, the "
       "default 1) or left undamped (other values) at the faces of the discharge groups at the top of their columns "
       "in the moves of the kinematic surface routine on a block of water, and 10 and 11 shape the levels behind the "
       "outflow group in the tail of a move; the %ld moves of the kinematic routine on a block of water in this run "
       "met no such face%s\n",
       v, OutletDampingMoves, v == 10 || v == 11 ? ", and no tail shaped a level" : "");
}

// F 128 2 raises the pressures of a column upstream of a face that
// supercritical flow leaves by after each move of the surface: moves that
// raised none changed nothing by it (where no move takes it the reading has
// said so).
void warnCriticalHeadsUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 128) < 1 || FlagPresSetZero != 2 || CriticalHeadResets < 1 ||
      CriticalHeadsRaised > 0)
    return;
  said = true;
  logf("Warning for F 128 in control: F 128 2 changed nothing: it raises the pressures of the column upstream of a "
       "face that supercritical flow leaves by to the critical head over that face after each move of the surface, "
       "and the %ld moves of this run raised none (the largest Froude number of a face was %.2f)\n",
       CriticalHeadResets, CriticalHeadLargestFroude);
}

// The driver's nine-point surface-height equation from the pressure
// differences between the top cells (F 36 8): the rows of the columns, the
// fixed rows (fixDriverRows), the solve, and the corner update.
#include "solvers/columns.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "surface/gridpoints.h"
#include "surface/heightequation.h"
#include "surface/surfacesolver.h"

void surfaceEquation8(int ref) {
  if (!zval || !Cf) return;
  clearSurfaceEquation(true);
  Ckdist[0] = 0.0;
  if (surfacegrid::onGrid(iPres, jPres)) zval[iPres][jPres][znumber + 1] = GlobZRef;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    if (!surfacegrid::updatedBlock(b)) continue;
    const surfacegrid::Window w = surfacegrid::pointWindow(block[b]);
    for (int i = w.iLo; i <= w.iHi; ++i)
      for (int j = w.jLo; j <= w.jHi; ++j)
        if (const int c = lowestCellOf(i, j)) coeffTFS8Column(c);
  }
  fixDriverRows(ref);
  const int lo = WCStart < 0 ? 0 : WCStart, hi = WCEnd > NoCells ? NoCells : WCEnd;
  for (int c = lo; c <= hi; ++c) Cf[c] = 0.0;
  surfaceSolver(8);
  if (debugging == 'E') surfaceBugtrap(3);
  Cf[0] = 0.0;
  surfaceUpdate();
}

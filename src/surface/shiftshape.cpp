// The end of a steady flow whose surface F 36 3 moved. The method only shifts
// the surface as a whole to the reference level: the surface keeps the shape
// of its start levels, whatever the flow asks. Where that shape is the
// flow's (start levels of its backwater curve), the pressures of the top
// cells agree with it; where it is not, the converged flow runs under a lid
// of the wrong shape, and its top-cell pressures give how far the surface is
// off: the flume example started flat settled "converged" 8 % below its
// normal depth (0.446 m for 0.486 m over the middle of the reach), the head
// of its inflow column 0.082 m (18 % of the depth) above the lid there.
// Started at the normal depth it stays within 4 mm (1 %); the flume of the
// tests, whose flow wants a slightly steeper surface, within 0.020 m (4 %)
// at its inflow column, its middle reach at the normal depth.
#include <algorithm>
#include <cmath>

#include "solvers/columns.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/surfacemethods.h"
#include "state/transient.h"
#include "surface/surface.h"

namespace {

constexpr double kHeadPerPa = 0.000101937;  // m of water per Pa

double topLevel(int t) { return Czcenter[t] + Ckdist[t]; }

struct ShapeMiss {
  double largest = 0.0;  // m, signed: the level the pressure asks for less the level the column has
  double depth = 0.0;    // mean depth of the wet columns, m
  int i = 0, j = 0;
};

// Every wet column of the ordinary blocks against the reference column: the
// height above the reference column's level that its top cell's pressure
// head over the reference column's asks for, less the height it has (the
// relation the classic update moves every grid point by).
ShapeMiss shapeMiss(int ref) {
  ShapeMiss m;
  const double pRef = referencePressure(ref), zRef = topLevel(ref);
  double depth = 0.0;
  int wet = 0;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    if (B.gridLevel != 0 || B.kind != 0 || B.subBed != 0) continue;
    for (int i = std::max(B.i1, 0); i <= std::min(B.i2, xnumber + 1); ++i)
      for (int j = std::max(B.j1, 0); j <= std::min(B.j2, ynumber + 1); ++j) {
        const int c = lowestCellOf(i, j);
        if (!c) continue;
        const int t = columnTopCell(c);
        const double miss = (referencePressure(t) - pRef) * kHeadPerPa - (topLevel(t) - zRef);
        if (!std::isfinite(miss)) continue;
        double h = 0.0;
        forColumnUp(c, [&h](int x) { h += 2.0 * Ckdist[x]; });
        depth += h;
        ++wet;
        if (std::fabs(miss) > std::fabs(m.largest)) m = {miss, 0.0, i, j};
      }
  }
  m.depth = wet > 0 ? depth / wet : 0.0;
  return m;
}

}  // namespace

bool shiftedSurfaceFailed() {
  if (FlagTFS != 3 || FlagRoof != 1 || transientRun() || FlagTSC != 0 || !zval || !Cpres) return false;
  const int ref = lowestCellOf(iPres, jPres);
  if (!ref) return false;
  const ShapeMiss m = shapeMiss(columnTopCell(ref));
  if (!(m.depth > 0.0) || !(std::fabs(m.largest) > kShiftedShapeShare * m.depth)) return false;
  logError("Error: the water surface of F 36 3 keeps the shape of its start levels, and the flow under it asks for "
           "another: the pressure of the top cell of column (%d, %d) puts its water level %.3g m %s the level the "
           "surface has there, measured from the reference column (%d, %d), %.1f %% of the mean depth of %.3g m. "
           "F 36 3 only shifts the whole surface to the reference level, and the flow ran under a lid of the wrong "
           "shape: it is not a result. Give start levels of the flow's shape (a backwater curve, F 36 30), or move "
           "the surface by the classic update (G 6) or F 36 4, 7, 8 or 10\n",
           m.i, m.j, std::fabs(m.largest), m.largest > 0.0 ? "above" : "below", iPres, jPres,
           100.0 * std::fabs(m.largest) / m.depth, m.depth);
  failRun();
  return true;
}

// The zig-zag of a transient surface: with equal corner weights each column
// moves by the mean of its four corner levels only, so a level pattern that
// alternates from grid point to grid point along a grid line changes no
// column's mean and no move can take it out, while the pressure of the top
// cells follows it and drives the cross flow it makes.
#include <algorithm>
#include <cmath>

#include "flow/control.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "surface/gridpoints.h"

using namespace surfacegrid;

namespace {

struct Zigzag {
  double height = 0.0, depth = 0.0;  // m
  int i = 0, j = 0;
  bool alongI = false;
};

double depthAt(int i, int j) { return zs(i, j) - zval[i][j][1]; }

// Three second differences in a row along a grid line, at the points a,
// a + d and a + 2d (d = (di, dj)): where their signs alternate, the levels
// go up and down from point to point, and the smallest over 4 is the height
// of that alternation (+h, -h, +h ... gives second differences of 4h). A
// step or a bend of the surface changes the sign of its second differences
// once, not twice.
void lookAt(int ia, int ja, int di, int dj, const Window& w, Zigzag& worst) {
  auto d2 = [&](int i, int j, double& v) {
    if (!w.holds(i - di, j - dj) || !w.holds(i + di, j + dj)) return false;
    for (int k = -1; k <= 1; ++k)
      if (!(depthAt(i + k * di, j + k * dj) > 0.0)) return false;
    v = zs(i - di, j - dj) - 2.0 * zs(i, j) + zs(i + di, j + dj);
    return true;
  };
  double v[3];
  for (int k = 0; k < 3; ++k)
    if (!d2(ia + k * di, ja + k * dj, v[k])) return;
  if (!(v[0] * v[1] < 0.0) || !(v[1] * v[2] < 0.0)) return;
  const double h = 0.25 * std::min({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  const int im = ia + di, jm = ja + dj;
  const double depth = depthAt(im, jm);
  if (h / depth > worst.height / (worst.depth + 1e-30)) worst = {h, depth, im, jm, di != 0};
}

}  // namespace

bool surfaceZigzagFailed() {
  if (!zval || NoBlocks < 1 || NoBlocks >= 100) return false;
  const Window w = pointWindow(block[1]);
  Zigzag worst;
  for (int i = w.iLo; i <= w.iHi; ++i)
    for (int j = w.jLo; j <= w.jHi; ++j) {
      lookAt(i, j, 1, 0, w, worst);
      lookAt(i, j, 0, 1, w, worst);
    }
  if (!(worst.height > kZigzagShare * worst.depth) || !(worst.height > kZigzagLevel)) return false;
  logError("Error: the water surface of F 36 %d zig-zags: along grid line %s = %d its levels alternate from grid "
           "point to grid point by %.3g m at grid point (%d, %d), %.2f %% of the depth of %.3g m there. A column "
           "sees only the mean of its four corner levels, which an alternation along a grid line does not change, so "
           "no move takes it out (the corner weights of F 179 %d %d spread each move over the four corners), and "
           "the cross flow it drives is no part of the flow. The flow is not a result\n",
           FlagTFS, worst.alongI ? "j" : "i", worst.alongI ? worst.j : worst.i, worst.height, worst.i, worst.j,
           100.0 * worst.height / worst.depth, worst.depth, FlagSurfUpwind, FlagSurfDiffusive);
  return true;
}

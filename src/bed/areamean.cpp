// The bed changes of F 255 1 and 3 measured against the share rule of the
// default bed change (F 255 0): there each corner takes of every column
// around it the column's change times the column's plan area over the plan
// area of the corner's columns, so that a corner moves by the area-weighted
// mean of its columns' changes wherever no corner reaches a limit. Columns
// of equal areas, none dry, and no limit reached, the three rules move every
// corner alike. The measure keeps the largest departure of a corner's move
// from that mean over the run; a step that F 255 0 would have treated by a
// path of its own (skew, slope check, equal shares, thixotropy rebuild,
// several bed blocks, nesting, the surface or grid-split levels of its tail)
// counts as departing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bed/areamean.h"
#include "bed/columns.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"

namespace {

using namespace bedcols;

std::vector<double> heldLevels;
bool held = false;

size_t slot(int i, int j) { return static_cast<size_t>(i) * static_cast<size_t>(ynumber + 2) + j; }

// Whether F 255 0 would place this step by a path that neither F 255 1 nor
// 3 takes (its F 144 filters after the corner update count for F 255 3).
bool defaultTakesAnOwnPath() {
  if (FlagSkewedBedchange > 0 || FlagGLEA > 0 || FlagNoSides != 0) return true;
  if (FlagGridConnect == 1 && FlagThixo > 0) return true;
  if (NoNestflater > 1 || !bedBlock(block[1]) || block[1].subBed != 0) return true;
  for (int n = 2; n <= NoBlocks && n < 100; ++n)
    if (bedBlock(block[n])) return true;
  if (FlagCallSurface == 1 || (FlagNoGridSplit > 0 && FlagGridsplitBedmove > 0)) return true;
  return FlagBedchangeOption == 3 && (FlagBedSmooth == 6 || FlagBedSmooth > 8);
}

// The window of corners of block 1 that a bed change moves.
struct CornerWindow {
  int i0, i1, j0, j1;
};
CornerWindow cornerWindow() {
  const BlockRecord& B = block[1];
  return {std::max(B.i1 - 1, 0), std::min(B.i2, xnumber + 1), std::max(B.j1 - 1, 0), std::min(B.j2, ynumber + 1)};
}

// The change F 255 0 gives corner (I, J): the columns (I..I+1, J..J+1)
// inside the block weigh their plan area, and those whose change it places
// (a bed cell, a change above 1e-12 m) bring their change times their area.
// Where a column across the block's edge has a bed cell, F 255 0 moves the
// twin corners there as well: no mean of its own.
double areaMean(int I, int J) {
  const BlockRecord& B = block[1];
  double weight = 0.0, volume = 0.0;
  for (int ci = I; ci <= I + 1; ++ci)
    for (int cj = J; cj <= J + 1; ++cj) {
      const bool inside = ci >= B.i1 && ci <= B.i2 && cj >= B.j1 && cj <= B.j2;
      if (!inside) {
        // A bed cell across the edge: F 255 0 moves its twin corners too.
        const int across = bedOf(neighbourCell(ci, cj));
        if (across != 0) return HUGE_VAL;
        continue;
      }
      if (!gridLine(ci, cj)) continue;
      weight += armap[ci][cj];
      if (ci < 1 || cj < 1) continue;
      const int c = columnCell(ci, cj), b = c != 0 ? bedOf(c) : 0;
      if (b == 0 || Bcellt[b] < 1 || !(std::fabs(Bedmove[b]) > 1e-12)) continue;
      volume += Bedmove[b] * armap[ci][cj];
    }
  return weight > 0.0 ? volume / weight : 0.0;
}

}  // namespace

void holdCornerLevels() {
  held = false;
  if (NoBlocks < 1 || !Bedmove) return;
  heldLevels.resize(static_cast<size_t>(xnumber + 2) * static_cast<size_t>(ynumber + 2));
  const CornerWindow w = cornerWindow();
  for (int i = w.i0; i <= w.i1; ++i)
    for (int j = w.j0; j <= w.j1; ++j) heldLevels[slot(i, j)] = zval[i][j][1];
  held = true;
}

void measureAreaMean() {
  if (!held) return;
  held = false;
  ++AreaMeanChecks;
  const bool own = defaultTakesAnOwnPath();
  if (own) AreaMeanDeparture = HUGE_VAL;
  const CornerWindow w = cornerWindow();
  for (int i = w.i0; i <= w.i1; ++i)
    for (int j = w.j0; j <= w.j1; ++j) {
      const double moved = zval[i][j][1] - heldLevels[slot(i, j)];
      AreaMeanLargestMove = std::max(AreaMeanLargestMove, std::fabs(moved));
      if (!own) AreaMeanDeparture = std::max(AreaMeanDeparture, std::fabs(moved - areaMean(i, j)));
    }
}

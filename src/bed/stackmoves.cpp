// Moves between layer stacks, and the column levels the moving routines
// compare. Main thread.
#include "bed/stackmoves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sediment/layers.h"
#include "sediment/steproutines.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"

namespace {

// Moves sediment between the layer stacks of bed cells by grain volume, and gives the levels and
// distances of grid columns. A take measures what each size lost when ChangeLayers lowered the
// giver, and a deposit turns those volumes back into depths for the receiver. applyStackMoves does
// this for a whole list of moves, while AcrossLine only plays moves through on copied levels and
// records them for such a list. Bbedchange is shared scratch input that has to be filled before
// each ChangeLayers call.
inline int sizes() { return std::clamp(lnumber, 0, 50); }
inline bool stackCell(int b) { return b >= 1 && b < bedCellCapacity() && BSedDistrib && BlayerTop; }
inline bool column(int i, int j) { return i >= 1 && j >= 1 && i <= xnumber + 1 && j <= ynumber + 1; }

}  // namespace

double stackThickness(int b) {
  if (!stackCell(b) || BlayerTop[b] < 0) return 0.0;
  double s = 0.0;
  // Entry 0 of BSedDistrib is the layer thickness, entries 1 and up the shares of the sizes. The
  // top index is capped so the sum stays within the layers.
  for (int k = std::min(BlayerTop[b], NoBedLayers); k >= 0; --k) s += BSedDistrib[k][0][b];
  return s;
}

double stackSquares() {
  double s = 0.0;
  for (int b = 1; b < bedCellCapacity(); ++b) {
    // Squares are summed because a plain sum can hide a move: stacks 2 and 2 becoming 1 and 3 keep
    // the sum 4, but the squares go from 8 to 10.
    const double t = stackThickness(b);
    s += t * t;
  }
  return s;
}

double stackGrains(int b, int n) {
  if (!stackCell(b) || !Bsolidfraction || BlayerTop[b] < 0 || n < 1 || n > sizes()) return 0.0;
  double s = 0.0;
  for (int k = std::min(BlayerTop[b], NoBedLayers); k >= 0; --k)
    s += BSedDistrib[k][0][b] * Bsolidfraction[k][b] * BSedDistrib[k][n][b];
  // A single layer of 0.5 m with solid fraction 0.6, size share 0.25 and area 10 m2 holds 0.75 m3
  // of that size.
  return s * Barea[b];
}

bool takeFromStack(int p, double m, StackTake& t) {
  t = StackTake{};
  if (!stackCell(p) || !Bbedchange || !Bsolidfraction || !Bvolleft || BlayerTop[p] < 0) return false;
  m = std::min(m, stackThickness(p));
  // Written as a negated test so that a NaN depth is refused as well.
  if (!(m > 0.0)) return false;
  const int N = sizes();
  double avail[51] = {};
  computeAvailableFractionMeters(p, avail, -m);
  double kept[51];
  for (int n = 1; n <= N; ++n) {
    // The volume before the change; subtracting the volume afterwards leaves what the stack really
    // lost, whatever ChangeLayers did with its layers.
    t.grains[n] = stackGrains(p, n);
    kept[n] = Bvolleft[n][p];
    Bbedchange[n][p] = -avail[n];
  }
  ChangeLayers(p, -m);
  // The deficit of a move is no erosion loss: the receiver gets what left.
  for (int n = 1; n <= N; ++n) {
    t.grains[n] -= stackGrains(p, n);
    Bvolleft[n][p] = kept[n];
  }
  t.depth = m;
  return true;
}

void giveToStack(int q, const StackTake& t, double share) {
  if (!stackCell(q) || !Bbedchange || !Bsolidfraction || !(share > 0.0) || !(Barea[q] > 0.0)) return;
  const int N = sizes();
  double change = 0.0;
  // The deposit is given as bed levels at the receiver's top solid fraction,
  // the fraction the layer stack turns them back into grains with.
  const double sf = Bsolidfraction[std::clamp(BlayerTop[q], 0, NoBedLayers)][q];
  if (!(sf > 0.0)) return;
  for (int n = 1; n <= N; ++n) {
    // 3 m3 on 10 m2 at solid fraction 0.6 becomes 0.5 m. A slightly negative volume from rounding
    // is cut to 0, so a deposit never erodes.
    Bbedchange[n][q] = std::max(0.0, share * t.grains[n] / (Barea[q] * sf));
    change += Bbedchange[n][q];
  }
  if (change > 0.0) ChangeLayers(q, change);
}

double moveStackDepth(int p, int q, double m) {
  if (p == q) return 0.0;
  // Tested before the take: giveToStack returns without a deposit for such a cell, and the grains
  // would already have left p.
  if (!stackCell(q) || !(Barea[q] > 0.0)) return 0.0;
  StackTake t;
  if (!takeFromStack(p, m, t)) return 0.0;
  giveToStack(q, t, 1.0);
  return t.depth;
}

void applyStackMoves(const std::vector<StackMove>& moves) {
  const int cells = bedCellCapacity();
  auto valid = [](const StackMove& p) { return stackCell(p.g) && stackCell(p.r) && p.g != p.r && p.m > 0.0; };
  std::vector<double> total(cells + 1, 0.0);
  for (const StackMove& p : moves)
    if (valid(p)) total[p.g] += p.m;
  // A giver whose stack is thinner than its total gives the whole stack,
  // shared between its moves as they asked.
  std::vector<StackTake> takes(cells + 1), gifts(cells + 1);
  std::vector<char> took(cells + 1, 0), gets(cells + 1, 0);
  // All takes are finished before the first deposit, so a cell that both gives and receives gives
  // from its old stack only.
  for (int g = 1; g <= cells; ++g)
    if (total[g] > 0.0) took[g] = takeFromStack(g, std::min(total[g], stackThickness(g)), takes[g]);
  for (const StackMove& p : moves) {
    if (!valid(p) || !took[p.g] || !(Barea[p.r] > 0.0)) continue;
    // Moves of 3 and 1 from a stack of 2 have total 4, so they get shares 0.75 and 0.25 of the
    // take, that is depths 1.5 and 0.5.
    const double share = p.m / total[p.g];
    for (int n = 1; n <= sizes(); ++n) gifts[p.r].grains[n] += share * takes[p.g].grains[n];
    gets[p.r] = 1;
  }
  for (int r = 1; r <= cells; ++r)
    if (gets[r]) giveToStack(r, gifts[r], 1.0);
}

AcrossLine::AcrossLine(int i, int j1, int j2, bool mirrored) : i_(i) {
  for (int k = 0; k <= j2 - j1; ++k) {
    const int j = mirrored ? j2 - k : j1 + k, b = columnBedCell(i, j);
    j_.push_back(j);
    // A column without a usable bed cell keeps its place with 0, so index k stays aligned in all
    // the vectors and its level can still be compared.
    cell_.push_back(b && stackCell(b) && Barea[b] > 0.0 ? b : 0);
    level_.push_back(columnStackLevel(i, j));
    stack_.push_back(b ? stackThickness(b) : 0.0);
    const double sf = b && Bsolidfraction ? Bsolidfraction[std::clamp(BlayerTop[b], 0, NoBedLayers)][b] : 0.0;
    // Solid volume per metre of depth, fixed for the whole pass at the top solid fraction found
    // here.
    carry_.push_back(b ? Barea[b] * sf : 0.0);
  }
}

void AcrossLine::move(int p, int q, double m) {
  if (p == q || !cell_[p] || !cell_[q] || !(carry_[q] > 0.0)) return;
  m = std::min(m, stack_[p]);
  if (!(m > 0.0)) return;
  // The grains of the depth at the giver's top solid fraction.
  const double d = m * carry_[p] / carry_[q];
  stack_[p] -= m;
  level_[p] -= m;
  stack_[q] += d;
  level_[q] += d;
  // Only the copies of this line change; the move is kept in the giver's depth, for
  // applyStackMoves to carry out.
  made_.push_back({cell_[p], cell_[q], m});
}

void AcrossLine::addMoves(std::vector<StackMove>& moves, double share) const {
  for (const StackMove& p : made_) moves.push_back({p.g, p.r, share * p.m});
}

int columnBedCell(int i, int j) {
  if (!column(i, j) || !pointbed) return 0;
  const int b = pointbed[i][j];
  return b >= 1 && b < bedCellCapacity() ? b : 0;
}

double columnFixedLevel(int i, int j) {
  if (!column(i, j)) return 0.0;
  // The corners of column (i, j) are the grid points i-1 and i by j-1 and j, which is why indices
  // start at 1.
  return 0.25 * (Surfaces[3][i][j] + Surfaces[3][i - 1][j] + Surfaces[3][i][j - 1] + Surfaces[3][i - 1][j - 1]);
}

double columnGridLevel(int i, int j) {
  if (!column(i, j)) return 0.0;
  return 0.25 * (zval[i][j][1] + zval[i - 1][j][1] + zval[i][j - 1][1] + zval[i - 1][j - 1][1]);
}

// A column without a bed cell gets thickness 0 and so its fixed level.
double columnStackLevel(int i, int j) { return columnFixedLevel(i, j) + stackThickness(columnBedCell(i, j)); }

double columnCentreDistance(int i1, int j1, int i2, int j2) {
  // A column outside the grid also gives 0, so a caller has to rule that out before dividing by
  // the distance.
  if (!column(i1, j1) || !column(i2, j2)) return 0.0;
  auto centre = [](double** v, int i, int j) { return 0.25 * (v[i][j] + v[i - 1][j] + v[i][j - 1] + v[i - 1][j - 1]); };
  const double dx = centre(xval, i2, j2) - centre(xval, i1, j1);
  const double dy = centre(yval, i2, j2) - centre(yval, i1, j1);
  return std::sqrt(dx * dx + dy * dy);
}

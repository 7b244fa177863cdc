// Work ranges, deposit depths, available bed sediment and the suspended
// volume across a grid move: the small routines of the sediment time loop.
#include "sediment/steproutines.h"

#include <algorithm>
#include <cmath>

#include "state/log.h"
#include "output/output.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/runerror.h"

namespace {

bool gridPoint(int i, int j) { return i >= 0 && i <= xnumber + 1 && j >= 0 && j <= ynumber + 1; }
bool bedCellOk(int b) { return b >= 1 && b < bedCellCapacity(); }
int blockCount() { return std::clamp(NoBlocks, 0, 99); }

// Solid fraction of layer k of bed cell b: the layer's own where the stack
// keeps one (F 37 3 and the bed-change options that need it), else F 26.
double solidFraction(int k, int b) { return Bsolidfraction ? Bsolidfraction[k][b] : SolidFrac; }

// The walk from the top layer down, shared by the two available-sediment
// routines: per layer its share weight(k) x thickness, the last layer only
// down to the depth.
template <class Weight>
void availableWalk(int b, double a[], double depth, Weight weight) {
  // Cleared before the checks, so a caller gets zeros, not old values, when the walk is refused.
  for (int l = 1; l <= lnumber; ++l) a[l] = 0.0;
  if (depth > 0.0 || !bedCellOk(b) || !BSedDistrib || !BlayerTop) return;
  const int top = std::clamp(BlayerTop[b], 0, NoBedLayers);
  double T = 0.0;
  for (int k = top; k >= 0; --k) {
    // Size index 0 of a layer holds its thickness; the fractions start at index 1.
    const double thick = BSedDistrib[k][0][b];
    T += thick;
    const double w = weight(k);
    for (int l = 1; l <= lnumber; ++l) a[l] += BSedDistrib[k][l][b] * thick * w;
    // The layer was added whole and the part below the depth is now taken off again. With layers
    // of 0.1 and 0.3 and depth -0.25, T reaches 0.4, so 0.15 is removed and 0.15 of the second
    // layer stays.
    if (T > -depth) {
      for (int l = 1; l <= lnumber; ++l) a[l] -= BSedDistrib[k][l][b] * (T + depth) * w;
      break;
    }
  }
  // Acts on the result of both routines that share this walk.
  if (relaxAvailable < 0.999999)
    for (int l = 1; l <= lnumber; ++l) a[l] *= relaxAvailable;
}

}  // namespace

bool computeWorkBlocks(int n) {
  const int L = blockCount();
  // Blocks up to last with a gridLevel other than 0 are switched off here, not left as they were;
  // blocks beyond last are not touched.
  auto activate = [](int last) {
    for (int k = 1; k <= last; ++k) block[k].active = block[k].gridLevel == 0 ? 1 : 0;
  };
  auto empty = [L] {
    // No block is worked on: an empty range, so that nothing of an earlier
    // range is taken for this one.
    for (int k = 1; k <= L; ++k) block[k].active = 0;
    WCStart = WFStart = WBStart = 0;
    WCEnd = WFEnd = WBEnd = -1;
    return false;
  };
  if (WorkBlockNo == 0) {
    // The last block decides: a negative subBed means no work, 0 the whole grid, a positive value
    // everything but that block. Without blocks the whole grid is taken.
    const int sub = L >= 1 ? block[L].subBed : 0;
    if (sub < 0) return empty();
    if (sub == 0) {
      WCStart = WFStart = WBStart = 1;
      WCEnd = NoCells;
      WFEnd = NoSurfaces;
      WBEnd = NoBCells;
      activate(L);
      return true;
    }
    WCStart = WFStart = WBStart = 1;
    // Ending the range at block L - 1 relies on the last block having the highest cell, face and
    // bed-cell numbers. With a single block the end is 0, below the start of 1, so loops over the
    // range do nothing.
    WCEnd = L >= 2 ? block[L - 1].lastCell : 0;
    WFEnd = L >= 2 ? block[L - 1].lastSurface : 0;
    WBEnd = L >= 2 ? block[L - 1].lastBedCell : 0;
    activate(L - 1);
    if (L >= 1) block[L].active = 0;
    return true;
  }
  bool any = false;
  for (int k = 1; k <= L; ++k) block[k].active = 0;
  for (int k = 1; k <= std::min(WorkBlockNo, L); ++k) {
    if (WorkBlock[k] != n) continue;
    block[k].active = 1;
    // The starts come from the first block of the pass and the ends from the last one. If blocks 1
    // and 3 match, numbers of block 2 that lie between are inside the range, and only its active
    // flag of 0 tells it apart.
    if (!any) {
      WCStart = block[k].firstCell;
      WFStart = block[k].firstSurface;
      WBStart = block[k].firstBedCell;
      any = true;
    }
    WCEnd = block[k].lastCell;
    WFEnd = block[k].lastSurface;
    WBEnd = block[k].lastBedCell;
  }
  return any ? true : empty();
}

void computeDepthDeposit() {
  if (NoBlocks < 1 || !zval || !Surfaces) return;
  const BlockRecord& B = block[1];
  // A point outside the grid gives 0 but still counts in the mean.
  auto d = [](int i, int j) { return gridPoint(i, j) ? zval[i][j][1] - Surfaces[0][i][j] : 0.0; };
  auto mean = [&](int ia, int ib) {
    double sum = 0.0;
    int count = 0;
    for (int i = ia; i <= ib; ++i)
      for (int j = B.j1 - 1; j <= B.j2 - 1; ++j) {
        sum += d(i, j);
        ++count;
      }
    return count > 0 ? sum / count : 0.0;
  };
  // Set on the first call and kept for later ones: with B.i2 = 60 it becomes 10, and the
  // downstream mean covers i = 50 to 59. Below B.i2 = 6 it stays 0 and so does the downstream
  // depth.
  if (NoDownstreamDeposit == 0) NoDownstreamDeposit = B.i2 / 6;
  const int N = NoDownstreamDeposit;
  depthDepositOut = N > 0 ? mean(B.i2 - N, B.i2 - 1) : 0.0;
  // At least two rows are averaged upstream; with B.i1 = 2 and B.i2 = 60, iu is 12 and the rows
  // are 2 to 11.
  const int iu = std::max(B.i2 / 5, B.i1 + 2);
  depthDepositIn = B.i1 < iu ? mean(B.i1, iu - 1) : 0.0;
  // Limited after averaging, so eroded points still lower the mean of their end.
  depthDepositOut = std::max(0.0, depthDepositOut);
  depthDepositIn = std::max(0.0, depthDepositIn);
}

void computeAvailableFraction(int b, double a[], double depth) {
  availableWalk(b, a, depth, [b](int k) { return solidFraction(k, b); });
}

void computeAvailableFractionMeters(int b, double a[], double depth) {
  availableWalk(b, a, depth, [](int) { return 1.0; });
}

// Here depth is positive downwards, unlike in the two routines above, which take it negative.
void computeFractionBed(double f[], int b, double depth) {
  for (int l = 1; l <= lnumber; ++l) f[l] = 0.0;
  if (!bedCellOk(b) || !BSedDistrib || !BlayerTop) return;
  double T = 0.0;
  for (int k = std::clamp(BlayerTop[b], 0, NoBedLayers); k >= 0; --k) {
    const double thick = BSedDistrib[k][0][b];
    // The layer that crosses the depth counts only down to it: with layers of 0.1 and 0.3 and
    // depth 0.25 the parts are 0.1 and 0.15.
    const double part = T + thick > depth ? std::max(0.0, depth - T) : thick;
    for (int l = 1; l <= lnumber; ++l) f[l] += BSedDistrib[k][l][b] * part;
    T += thick;
    if (T > depth) break;
  }
  // The small term keeps a depth of 0 from dividing by zero; the fractions are then 0.
  for (int l = 1; l <= lnumber; ++l) f[l] /= depth + 1e-50;
}

void computeThickTurb() {
  if (NoBlocks < 1 || !pointcell || !ant || !thickturb || !antlinT || !thickturbIJ || !Cconc) return;
  const BlockRecord& B = block[1];
  for (int i = B.i1; i <= B.i2; ++i)
    for (int j = B.j1; j <= B.j2; ++j) {
      if (!gridPoint(i, j)) continue;
      int n = 0;
      double h = 0.0;
      for (int c = pointcell[i][j]; c >= 1 && c <= NoCells; c = Ccellt[c]) {
        double sum = 0.0;
        for (int l = 1; l <= lnumber; ++l) sum += Cconc[l][c];
        // The count ends at the first cell below the limit, so laden water above a clearer cell is
        // left out.
        if (sum < 0.0001) break;
        ++n;
        h += 2.0 * Ckdist[c];
      }
      ant[i][j] = n;
      thickturb[i][j] = h;
    }
  // The columns around a grid point count only inside the window: beyond it
  // ant holds the grid's cell counts (of a neighbouring block), not laden
  // cells.
  auto walked = [&](int i, int j) {
    return i >= B.i1 && i <= B.i2 && j >= B.j1 && j <= B.j2 && gridPoint(i, j);
  };
  // Starts one below the window because the columns around grid point (i, j) are i to i + 1 and j
  // to j + 1. This needs the loop above to have finished, as it reads ant and thickturb of columns
  // ahead.
  for (int i = B.i1 - 1; i <= B.i2; ++i)
    for (int j = B.j1 - 1; j <= B.j2; ++j) {
      if (!gridPoint(i, j)) continue;
      int n = 0;
      double h = 0.0;
      for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj)
          if (walked(i + di, j + dj)) {
            n = std::max(n, ant[i + di][j + dj]);
            h = std::max(h, thickturb[i + di][j + dj]);
          }
      // A grid point without a walked column around it gets 0 in both arrays.
      antlinT[i][j] = n;
      thickturbIJ[i][j] = std::trunc(h);
    }
}

// Must run before the grid move changes Cvol; totalsusp carries the result to scaleConcGridMove2.
void scaleConcGridMove1() {
  for (int l = 1; l <= std::min(lnumber, 50); ++l) {
    // The same tiny start value is used in scaleConcGridMove2, so a size without sediment gives a
    // ratio of 1 instead of 0 / 0.
    double sum = 1e-30;
    if (Cconc)
      for (int c = 1; c <= NoCells; ++c) sum += Cconc[l][c] * Cvol[c];
    totalsusp[l] = sum;
  }
}

void scaleConcGridMove2() {
  if (!Cconc) return;
  for (int l = 1; l <= std::min(lnumber, 50); ++l) {
    double M = 1e-30;
    for (int c = 1; c <= NoCells; ++c) {
      M += Cconc[l][c] * Cvol[c];
      // Tested after each addition, so the message names the first cell that spoils the sum.
      if (std::isnan(M)) {
        logError("Error in scaleConcGridMove2, l=%d, i=%d, Cconc = %le, Cvol = %le\n\n", l, c, Cconc[l][c], Cvol[c]);
        sprintflowAfterFailure();
        fatal(-99, nullptr);
      }
    }
    // With 12 m3 before the move and 10 m3 after it, f is 1.2. A defect ratio of 0.05 makes it
    // 1.26, and one of 0.3 is limited to 1.1 and gives 1.32.
    double f = totalsusp[l] / M;
    if (FlagDefectRatio > 0) f *= std::clamp(1.0 + kDefectRatio[l], 0.9, 1.1);
    for (int c = 1; c <= NoCells; ++c) {
      Cconc[l][c] *= f;
      // The old concentrations take the same factor, so their proportion to the new ones does not
      // change.
      if (Cconc_old) Cconc_old[l][c] *= f;
    }
  }
}

// Nested grids: the maps between a nested block and the coarser block it lies
// in, the water surface and pressure level of the nested blocks taken from the
// coarse grid, and the coupling terms of the nested-block faces.
#include <omp.h>

#include <cmath>

#include "grid/fieldmap.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

inline bool isCell(int c) { return c >= 1 && c <= NoCells; }
inline bool isFace(int f) { return f >= 1 && f <= NoSurfaces; }
inline bool isBedCell(int b) { return b >= 1 && b <= NoBCells; }

inline bool inGrid(int i, int j) { return i >= 0 && j >= 0 && i <= xnumber + 1 && j <= ynumber + 1; }

// Slot 0 of a column in zval holds the number of its lowest cell, stored as a double beside the
// levels. The result 0 stands for a dry column as well as one outside the grid, so callers test
// for values below 1.
int bottomCellOf(int i, int j) {
  if (!inGrid(i, j)) return 0;
  const int c = static_cast<int>(zval[i][j][0]);
  return isCell(c) ? c : 0;
}

double planDistance(int i, int j, int i2, int j2) {
  const double dx = xval[i][j] - xval[i2][j2], dy = yval[i][j] - yval[i2][j2];
  return std::sqrt(dx * dx + dy * dy);
}

// How far a parent column may lie: the larger of the half sizes of the
// block's middle column and the side of one of its columns.
double searchRadius(const BlockRecord& Q) {
  // The radius is 0 when the middle column is dry and armap is absent or not positive there; since
  // the searches ask for d < r, nothing is then found. With half sizes 5 and 2 and an area of 40,
  // the sum 7 beats the side 6.32 and is returned.
  const int mi = (Q.i1 + Q.i2) / 2, mj = (Q.j1 + Q.j2) / 2;
  double r = 0.0;
  const int c = bottomCellOf(mi, mj);
  if (c >= 1) r = Cidist[c] + Cjdist[c];
  if (inGrid(mi, mj) && armap) r = std::fmax(r, std::sqrt(std::fmax(armap[mi][mj], 0.0)));
  return r;
}

// Windows start at 1 and end at xnumber and ynumber, so the loops below may step to i1 - 1 and the
// smoothing may read one line further without leaving the arrays.
bool validWindow(const BlockRecord& B) {
  return B.i1 >= 1 && B.j1 >= 1 && B.i2 <= xnumber && B.j2 <= ynumber && B.i1 <= B.i2 && B.j1 <= B.j2;
}

// Parent search before the bed cells exist: the nearest cell centre of the
// coarser blocks within a limit that allows ten times the vertical distance
// in square. Each cell is searched on its own, so the result does not depend
// on how the cells are shared among threads.
void parentOfCell(int c, int level) {
  // The limit is a squared distance: half sizes 5, 5 and 0.5 give 100 + 100 + 10 = 210, a reach of
  // about 14.5. It shrinks with each closer cell found. If nothing lies within it,
  // Cinterpolnest[c] keeps its earlier value.
  double limit = 4.0 * Cidist[c] * Cidist[c] + 4.0 * Cjdist[c] * Cjdist[c] + 10.0 * 4.0 * Ckdist[c] * Ckdist[c];
  for (int q = 1; q <= NoBlocks - 1 && q < 100; ++q) {
    const BlockRecord& Q = block[q];
    if (Q.nestLevel != level - 1) continue;
    const int first = Q.firstCell < 1 ? 1 : Q.firstCell, last = Q.lastCell > NoCells ? NoCells : Q.lastCell;
    for (int k = first; k <= last; ++k) {
      const double dx = Cxcenter[k] - Cxcenter[c], dy = Cycenter[k] - Cycenter[c], dz = Czcenter[k] - Czcenter[c];
      const double d = dx * dx + dy * dy + dz * dz;
      if (d < limit) {
        Cinterpolnest[c] = k;
        limit = d;
      }
    }
  }
}

void parentsByCells() {
  // Both branches do the same work. The parallel one needs no lock, because parentOfCell writes
  // nothing but the entry of its own cell c.
  const bool serial = NoProcessesSolver == 0 || FlagOpenMP[11] == 1;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    if (B.nestLevel <= 0) continue;
    const int first = B.firstCell < 1 ? 1 : B.firstCell, last = B.lastCell > NoCells ? NoCells : B.lastCell;
    const int level = B.nestLevel;
    if (serial) {
      for (int c = first; c <= last; ++c) parentOfCell(c, level);
    } else {
#pragma omp parallel for schedule(static)
      for (int c = first; c <= last; ++c) parentOfCell(c, level);
    }
  }
}

// Uses the bed cell map, so Bnestcoarse has to be filled before this runs. The plan position
// settles one coarse column per nested column; the parents are then picked by height alone.
void parentsByColumns() {
  // The bounds start crossed, so without a nested block the loop over bed cells does not run.
  int lo = NoBCells, hi = 0;
  for (int b = 1; b <= NoBlocks && b < 100; ++b)
    if (block[b].nestLevel > 0) {
      if (block[b].firstBedCell < lo) lo = block[b].firstBedCell;
      if (block[b].lastBedCell > hi) hi = block[b].lastBedCell;
    }
  if (lo < 1) lo = 1;
  if (hi > NoBCells) hi = NoBCells;
  for (int b = lo; b <= hi; ++b) {
    const int bc = Bnestcoarse[b];
    if (!isBedCell(bc)) continue;
    const int cc = bottomCellOf(Bkooi[bc], Bkooj[bc]);
    const int fc = bottomCellOf(Bkooi[b], Bkooj[b]);
    if (cc < 1 || fc < 1) continue;
    const int north = Ccelln[cc], east = Ccelle[cc];
    // The diagonal neighbour is reached through the north cell, or through the east cell when that
    // way gives 0.
    int northEast = isCell(north) ? Ccelle[north] : 0;
    if (northEast == 0 && isCell(east)) northEast = Ccelln[east];
    const int candidates[4] = {cc, north, east, northEast};
    double best = 1e30;
    int chosen = cc;
    for (int k : candidates) {
      double d = 1e30;
      if (isCell(k)) {
        const double dx = Cxcenter[k] - Cxcenter[fc], dy = Cycenter[k] - Cycenter[fc];
        d = dx * dx + dy * dy;
      }
      // The strict comparison keeps the earlier candidate on equal distance, so the mapped column
      // wins ties with its neighbours.
      if (d < best) {
        best = d;
        chosen = k;
      }
    }
    // Climbs the nested column and, for each of its cells, scans the coarse column upwards from
    // the chosen cell. With coarse centres at 1, 3 and 5, a nested centre at 3.8 takes the one at
    // 3. The step counters end the walks even if the Ccellt links should form a ring.
    int f = fc;
    for (int steps = 0; isCell(f) && steps < NoCells; ++steps) {
      double nearest = 1e30;
      int parent = 0;
      int k = chosen;
      for (int s = 0; isCell(k) && s < NoCells; ++s) {
        const double d = std::fabs(Czcenter[k] - Czcenter[f]);
        if (d < nearest) {
          nearest = d;
          parent = k;
        }
        k = Ccellt[k];
      }
      Cinterpolnest[f] = parent;
      f = Ccellt[f];
    }
  }
}

// Face flux u . Fa, positive into the nested block.
double inflowFlux(int c, int f) {
  // The sign turns where Fcell2 is 0: a velocity of 2 along a face area of 3 gives 6, or -6 on
  // such a face. A missing cell or face counts as no flux.
  if (!isCell(c) || !isFace(f)) return 0.0;
  const double q = Cxvel[c] * Fax[f] + Cyvel[c] * Fay[f] + Czvel[c] * Faz[f];
  return Fcell2[f] == 0 ? -q : q;
}

// Each donor is weighted by the size of its velocity component along its Nvect direction, and the
// face flux follows from the weighted mean velocity. Components 3, 1, 0 and 0 give shares 0.75 and
// 0.25; with an inflow of 0.2 the stored weights are 150 and 50. Nflux keeps its sign for
// continuityTerms.
void donorWeights() {
  for (int n = 1; n <= NoNestflater && n < MaxNester; ++n) {
    const int f = Npflate[n];
    double w[4], s = 0.0;
    for (int k = 0; k < 4; ++k) {
      const int c = Ncell[n][k];
      w[k] = isCell(c) ? std::fabs(Cxvel[c] * Nvect[n][k][0] + Cyvel[c] * Nvect[n][k][1] + Czvel[c] * Nvect[n][k][2])
                       : 0.0;
      s += w[k];
    }
    // With all donors at rest the small term avoids a division by zero, and the shares and the
    // flux come out as 0.
    const double inv = 1.0 / (s + 1e-20);
    double ux = 0, uy = 0, uz = 0;
    for (int k = 0; k < 4; ++k) {
      w[k] *= inv;
      const int c = Ncell[n][k];
      if (!isCell(c)) continue;
      ux += w[k] * Cxvel[c], uy += w[k] * Cyvel[c], uz += w[k] * Czvel[c];
    }
    double q = 0.0;
    if (isFace(f)) {
      q = ux * Fax[f] + uy * Fay[f] + uz * Faz[f];
      if (Fcell2[f] == 0) q = -q;
    }
    Nflux[n] = q;
    // Outflow faces get zero weights, so addDonorTerms brings donor values in through inflow faces
    // only.
    for (int k = 0; k < 4; ++k) Nweight[n][k] = q >= 0.0 ? w[k] * 1000.0 * q : 0.0;
  }
}

void addDonorTerms(const double* phi, double* ap, double* source) {
  if (!phi || !ap || !source) return;
  for (int n = 1; n <= NoNestflater && n < MaxNester; ++n) {
    const int c = Npcelle[n];
    if (!isCell(c)) continue;
    for (int k = 0; k < 4; ++k) {
      // Adding the weight to ap and weight times donor value to the source pulls the cell towards
      // its donors. An absent donor already has weight 0 from donorWeights, so ap gains nothing
      // for it.
      ap[c] += Nweight[n][k];
      const int d = Ncell[n][k];
      if (isCell(d)) source[c] += phi[d] * Nweight[n][k];
    }
  }
}

// Blends the donor flux left in Nflux by donorWeights with the flux from the block's own velocity,
// then scales the outflow and books the result as a source. It overwrites Nflux, so donorWeights
// must run before each call.
void continuityTerms() {
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const int level = block[b].nestLevel;
    if (level <= 0) continue;
    const int mode = level == 1 ? 0 : FlagNestFluxInterpol;
    double P = 0.0, N = 0.0;
    bool scaled = true;
    for (int n = 1; n <= NoNestflater && n < MaxNester; ++n) {
      if (Npblock[n] != b) continue;
      const double qo = inflowFlux(Npcelle[n], Npflate[n]);
      double& q = Nflux[n];
      switch (mode) {
        // Plain mean of both estimates: own flux 4 and donor flux 2 give 3. Level 1 blocks use
        // this whatever FlagNestFluxInterpol says.
        case 0: q = 0.5 * qo + 0.5 * q; break;
        case 1:
          // A donor inflow is kept as it is; otherwise an own outflow takes over, and the mean is
          // used when neither applies. Mode 2 asks the own flux first, so its outflow overrides a
          // donor inflow.
          if (!(q > 0.0)) q = qo < 0.0 ? qo : 0.5 * qo + 0.5 * q;
          break;
        case 2:
          if (qo < 0.0)
            q = qo;
          else if (!(q > 0.0))
            q = 0.5 * qo + 0.5 * q;
          break;
        case 3:
          if (qo > 0.0) {
            q = 0.5 * qo + 0.5 * q;
            if (q > 0.0) P += q;
          }
          break;
        default: scaled = false; break;
      }
      if (mode >= 0 && mode <= 2) {
        if (q > 0.0)
          P += q;
        else
          N += std::fabs(q);
      }
    }
    if (mode == 3) N = 0.001 * DischargeArray[1];
    // In modes 0 to 2 this makes outflow match inflow: P = 6 and N = 4 give R = 1.5, turning
    // outflows totalling -4 into -6. Without outflow R becomes huge but has no negative flux to
    // act on. An unlisted mode gives R = 0, which removes the outflow.
    const double R = scaled ? P / (N + 1e-30) : 0.0;
    for (int n = 1; n <= NoNestflater && n < MaxNester; ++n) {
      if (Npblock[n] != b) continue;
      if (Nflux[n] < 0.0) Nflux[n] *= R;
      if (isCell(Npcelle[n])) Csource[Npcelle[n]] += 1000.0 * Nflux[n];
    }
  }
}

}  // namespace

// Fills two maps: the nearest coarser bed cell for each nested bed cell, and the nearest finer
// grid point for the points of the coarser blocks. Entries are cleared first, so 0 means that no
// partner lies within the search radius.
void computeBnestcoarse() {
  if (!Bnestcoarse) return;
  for (int b = 1; b <= NoBCells; ++b) Bnestcoarse[b] = 0;
  Bnestcoarse[0] = 0;
  for (int bb = 1; bb <= NoBlocks && bb < 100; ++bb) {
    const BlockRecord& B = block[bb];
    if (B.nestLevel <= 0 || !validWindow(B)) continue;
    for (int i = B.i1; i <= B.i2; ++i)
      for (int j = B.j1; j <= B.j2; ++j) {
        // A dry column reads Cbed[0] here, so that slot must hold a value below 1 for the skip to
        // work.
        const int fineBed = Cbed[bottomCellOf(i, j)];
        if (fineBed < 1) continue;  // a dry column has no bed cell to map
        for (int q = 1; q <= NoBlocks && q < 100; ++q) {
          const BlockRecord& Q = block[q];
          if (Q.nestLevel != B.nestLevel - 1 || !validWindow(Q)) continue;
          const double r = searchRadius(Q);
          double best = 1e20;
          int bi = 0, bj = 0;
          for (int i2 = Q.i1; i2 <= Q.i2; ++i2)
            for (int j2 = Q.j1; j2 <= Q.j2; ++j2) {
              if (bottomCellOf(i2, j2) < 1) continue;
              const double d = planDistance(i2, j2, i, j);
              if (d < best && d < r) {
                best = d;
                bi = i2;
                bj = j2;
              }
            }
          if (bi != 0) Bnestcoarse[fineBed] = Cbed[bottomCellOf(bi, bj)];
        }
      }
  }
  if (!pointnest) return;
  for (int bb = 1; bb <= NoBlocks && bb < 100; ++bb) {
    const BlockRecord& B = block[bb];
    if (!validWindow(B)) continue;
    // Points bound the columns, so there is one more line of them than of columns in each
    // direction, hence the start at i1 - 1.
    for (int i = B.i1 - 1; i <= B.i2; ++i)
      for (int j = B.j1 - 1; j <= B.j2; ++j) pointnest[i][j][0] = pointnest[i][j][1] = 0;
  }
  for (int cb = 1; cb <= NoBlocks && cb < 100; ++cb) {
    const BlockRecord& C = block[cb];
    if ((C.nestLevel != 0 && C.nestLevel != 1) || !validWindow(C)) continue;
    const double r = searchRadius(C);
    const bool wetMiddle = bottomCellOf((C.i1 + C.i2) / 2, (C.j1 + C.j2) / 2) >= 1;
    if (!wetMiddle) continue;
    for (int i = C.i1 - 1; i <= C.i2; ++i)
      for (int j = C.j1 - 1; j <= C.j2; ++j) {
        // The best distance is carried across the finer blocks, so where they overlap the nearest
        // point of them all is kept.
        double best = 1e20;
        for (int fb = 1; fb <= NoBlocks && fb < 100; ++fb) {
          const BlockRecord& F = block[fb];
          if (F.nestLevel != C.nestLevel + 1 || !validWindow(F)) continue;
          for (int i2 = F.i1 - 1; i2 <= F.i2; ++i2)
            for (int j2 = F.j1 - 1; j2 <= F.j2; ++j2) {
              const double d = planDistance(i2, j2, i, j);
              if (d < best && d < r) {
                best = d;
                pointnest[i][j][0] = i2;
                pointnest[i][j][1] = j2;
              }
            }
        }
      }
  }
}

// Without bed cells or their map the parents come from the search in space; otherwise
// computeBnestcoarse must have run first, as its map leads to the columns.
void computeCinterpolnest() {
  if (!Cinterpolnest) return;
  if (NoBCells == 0 || !Bnestcoarse)
    parentsByCells();
  else
    parentsByColumns();
}

// Sets the top level of the nested grid lines from the coarse columns, then smooths the steps this
// leaves between lines with different parents.
void interpolateSurfaceNested() {
  if (!Bnestcoarse) return;
  Bnestcoarse[0] = 0;
  if (FlagNestTop == 5) computeBnestcoarse();
  const int top = znumber;
  // Starts at 2, so block 1 is never given a surface from another block.
  for (int bb = 2; bb <= NoBlocks && bb < 100; ++bb) {
    const BlockRecord& B = block[bb];
    if (B.nestLevel <= 0 || !validWindow(B)) continue;
    // The coarse bed cell under the column (i, j), wherever the column lies:
    // a neighbour in a nested block beside B lends its parent, while the
    // columns of ordinary blocks, dry columns and points beyond the grid
    // have none.
    auto coarseOf = [&](int i, int j) {
      const int c = bottomCellOf(i, j);
      const int bed = c > 0 ? Cbed[c] : 0;
      return isBedCell(bed) ? Bnestcoarse[bed] : 0;
    };
    for (int j = B.j1 - 1; j <= B.j2; ++j)
      for (int i = B.i1 - 1; i <= B.i2; ++i) {
        // Lines on the low edges have no column of their own in the block and borrow the first
        // one.
        const int ii = i > B.i1 ? i : B.i1, jj = j > B.j1 ? j : B.j1;
        int bc = coarseOf(ii, jj);
        const int tries[4][2] = {{ii + 1, jj}, {ii - 1, jj}, {ii, jj + 1}, {ii, jj - 1}};
        for (int t = 0; t < 4 && bc == 0; ++t) bc = coarseOf(tries[t][0], tries[t][1]);
        // Without a coarse column the line keeps the level it had.
        if (!isBedCell(bc) || !isCell(Bcellt[bc])) continue;
        int c = Bcellt[bc];
        for (int steps = 0; steps < NoCells && isCell(Ccellt[c]); ++steps) c = Ccellt[c];
        // Centre plus half height is the top of the highest coarse cell: 9.5 and 0.5 give 10.
        zval[i][j][top] = Czcenter[c] + Ckdist[c];
      }
    // The weights add up to 1, so a flat surface stays flat, while a lone peak of 1 among zeros
    // drops to 0.5. It works in place and sees neighbours already changed in the same sweep.
    auto smooth = [&](int i, int j) {
      zval[i][j][top] = 0.5 * zval[i][j][top] +
                        0.125 * (zval[i - 1][j][top] + zval[i + 1][j][top] + zval[i][j - 1][top] + zval[i][j + 1][top]);
    };
    // The outer lines i1 - 1, i2, j1 - 1 and j2 are left out and keep the coarse level.
    for (int j = B.j1; j <= B.j2 - 1; ++j)
      for (int i = B.i1; i <= B.i2 - 1; ++i) smooth(i, j);
    // The return sweep runs in the opposite order, as updating in place carries changes along the
    // direction of the sweep.
    for (int j = B.j2 - 1; j >= B.j1; --j)
      for (int i = B.i2 - 1; i >= B.i1; --i) smooth(i, j);
  }
}

void scalePressureNested() {
  if (!Cinterpolnest) return;
  for (int bb = 1; bb <= NoBlocks && bb < 100; ++bb) {
    const BlockRecord& B = block[bb];
    if (B.nestLevel <= 0) continue;
    const int first = B.firstCell < 1 ? 1 : B.firstCell, last = B.lastCell > NoCells ? NoCells : B.lastCell;
    double own = 0.0, parent = 0.0;
    int m = 0;
    for (int c = first; c <= last; ++c)
      if (isCell(Cinterpolnest[c])) {
        own += Cpres[c];
        parent += Cpres[Cinterpolnest[c]];
        ++m;
      }
    if (m == 0) continue;
    // Mean difference between parent and own pressure: sums of 16 and 10 over 3 cells give 2. One
    // shift for the whole block, including cells without a parent, leaves its pressure differences
    // intact.
    const double shift = (parent - own) / m;
    for (int c = first; c <= last; ++c) Cpres[c] += shift;
  }
}

void nestsource() {
  if (FlagNestDLL > 0 || !Npflate || !Ncell || !Nweight || !Nvect || !Nflux) return;
  // The other equations reuse the weights from the last of these calls, so 2 and 3 depend on 1
  // having gone before, and 6 on 5.
  if ((Equation == 1 || Equation == 4 || Equation == 5 || Equation == 8) && NoNestflater >= 1) donorWeights();
  switch (Equation) {
    case 1: addDonorTerms(Cxvel, Cap, Csource); break;
    case 2: addDonorTerms(Cyvel, Cap, Csource); break;
    case 3: addDonorTerms(Czvel, Cap, Csource); break;
    case 5: addDonorTerms(Ckinen, Cap, Csource); break;
    case 6: addDonorTerms(Cepsilon, Cap, Csource); break;
    case 4: continuityTerms(); break;
    default:
      if (Equation > 6 && FlagTSC >= 1) {
        if (lnumber == 1) {
          addDonorTerms(Cconc[1], Cap, Csource);
        } else {
          // Equation numbers above 6 count the Cconc rows, so equation 8 takes row 2, each with
          // its own Capm and Csourcem row; with a single row the shared Cap and Csource serve
          // instead.
          const int s = Equation - 6;
          if (s >= 1 && s <= lnumber && s < CsourcemRows && Capm && Csourcem) addDonorTerms(Cconc[s], Capm[s], Csourcem[s]);
        }
      }
      break;
  }
}

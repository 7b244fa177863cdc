// Fixed rows of the two-dimensional surface-height equation (one row per water
// column, at its lowest cell).
//
// setSurfaceBoundary ties the reference columns and the columns along the
// outlet groups to the reference levels (the level change towards it, or
// with F 36 9 the level itself), and for F 36 9 adds the discharge of the
// groups to the column sources and raises the start values to the reference
// level. computeWeirs fixes the columns of each G 28 weir at the level the
// weir formula gives for the discharge across its line; it runs after
// setSurfaceBoundary, so that a weir column on an outlet keeps the weir level.
#include <algorithm>
#include <cmath>

#include "solvers/columns.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/groups.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "surface/gridpoints.h"
#include "surface/heightequation.h"
#include "surface/surface.h"

namespace {

constexpr double kFixed = 1e20;  // diagonal of a fixed row
constexpr double kWeir = 1e30;   // diagonal of a weir row

int lowestOf(int c) {
  int low = 0;
  forColumnDown(c, [&low](int x) { low = x; });
  return low;
}

// The fixed value of a column whose top cell is t against the reference
// level z: the level itself for F 36 9, else the change towards it.
double fixedValue(int t, double z) { return FlagTFS == 9 ? z : z - (Czcenter[t] + Ckdist[t]); }

// Fixes the row of the lowest cell of the column of c.
void fixColumnOf(int c, double z) {
  if (!cellInGrid(c)) return;
  const int b = lowestOf(c);
  Cap[b] = kFixed;
  Csource[b] = kFixed * fixedValue(columnTopCell(c), z);
}

// The faces of an outlet group fix the columns of those of their cells that
// are the lowest cells of their columns.
void fixOutletGroup(int g, double z) {
  if (g < 1 || g > 9) return;
  const DischargeGroup& G = DischargeStruct[g];
  const int n = groupFaceCount(G);
  for (int k = 0; k < n; ++k) {
    const int x = groupFaceCell(G.face[k]);
    if (x == 0 || Ccellb[x] != 0) continue;
    Cap[x] = kFixed;
    Csource[x] = kFixed * fixedValue(columnTopCell(x), z);
  }
}

// F 36 9: the discharge of the groups of one direction (1 inflow, 0 outflow)
// into the sources of the columns of their faces, per face its share of the
// group's discharge over the plan area of the column.
void groupSources(int inflow, double sign) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    const int n = groupFaceCount(G);
    if (n <= 0 || G.inflow != inflow) continue;
    const double q = DischargeArray[g] * 0.001 / (G.area + 1e-30);
    for (int k = 0; k < n; ++k) {
      const int f = G.face[k];
      const int x = groupFaceCell(f);
      if (x == 0) continue;
      const int b = lowestOf(x);
      const int bottom = Cflateb[b];
      const double plan = faceInGrid(bottom) ? std::fabs(Faz[bottom]) : 0.0;
      if (!(plan > 0.0)) continue;
      Csource[b] += sign * Farea[f] * q / plan;
    }
  }
}

// Discharge (m3/s) through water column (i, j) along i (across its east and
// west faces) or along j (across its south and north faces): per cell the
// mean area vector of its two faces of that direction times the velocity.
double columnFlux(int i, int j, bool alongI) {
  double Q = 0.0;
  auto face = [](int f, const double* a) { return faceInGrid(f) ? a[f] : 0.0; };
  forColumnUp(lowestCellOf(i, j), [&](int x) {
    const int a = alongI ? Cflatee[x] : Cflaten[x];
    const int b = alongI ? Cflatew[x] : Cflates[x];
    Q += 0.5 * (face(a, Fax) + face(b, Fax)) * Cxvel[x] + 0.5 * (face(a, Fay) + face(b, Fay)) * Cyvel[x];
  });
  return Q;
}

// The discharge over a weir is the water that crosses its line of columns,
// each column's share once. A line along j (i1 = i2) is crossed along i,
// through the east and west faces of its columns; a line along i (j1 = j2)
// along j, through their south and north faces. A weir of one column has no
// line of its own: the water crosses it in the direction it flows through
// the column, the one of the larger discharge. `along` gets the discharge
// that passes along the line, through a column of it (their mean).
double weirDischarge(const Weir& w, double& along) {
  if (w.i1 == w.i2 && w.j1 == w.j2) {
    const double qi = columnFlux(w.i1, w.j1, true), qj = columnFlux(w.i1, w.j1, false);
    along = std::fabs(qi) >= std::fabs(qj) ? qj : qi;
    return std::fabs(qi) >= std::fabs(qj) ? qi : qj;
  }
  const bool lineAlongJ = w.i1 == w.i2;
  double Q = 0.0;
  along = 0.0;
  const int from = lineAlongJ ? w.j1 : w.i1, to = lineAlongJ ? w.j2 : w.i2;
  for (int m = from; m <= to; ++m) {
    const int i = lineAlongJ ? w.i1 : m, j = lineAlongJ ? m : w.j1;
    Q += columnFlux(i, j, lineAlongJ);
    along += columnFlux(i, j, !lineAlongJ);
  }
  along /= to - from + 1;
  return Q;
}

double weirLevel(const Weir& w, double Q) {
  // Q = C (h - crest)^n, the discharge over the whole weir. The water
  // crosses a weir either way by the same law: a flow running back over it
  // takes the head of its own discharge. None holds the level at the crest.
  const double ratio = std::fabs(Q) / w.coefficient;
  if (!(ratio > 0.0) || !(w.exponent > 0.0) || !std::isfinite(ratio)) return w.crest;
  return std::pow(ratio, 1.0 / w.exponent) + w.crest;
}

// A weir whose line runs along the flow holds its columns at the level of
// the little water that crosses the line: said once a run for each weir.
bool weirAlongFlowNamed[MaxWeirs] = {};

void nameWeirAlongTheFlow(int k, const Weir& w, double Q, double along, double h) {
  if (weirAlongFlowNamed[k] || !(std::fabs(along) > std::fabs(Q)) || !(std::fabs(along) > 1e-6)) return;
  weirAlongFlowNamed[k] = true;
  logf("Warning for G 28 in control: the weir of record %d (columns %d..%d by %d..%d) lies along the flow: %g m3/s "
       "passes along its line and %g m3/s crosses it, and its columns are held at %g m, the level that discharge "
       "gives over its crest of %g m. A weir lies across the flow: give its line of columns across it (i1 = i2 "
       "where the water flows along i, j1 = j2 where it flows along j)\n",
       k + 1, w.i1, w.i2, w.j1, w.j2, std::fabs(along), std::fabs(Q), h, w.crest);
}

}  // namespace

void setSurfaceBoundary() {
  if (!zval) return;
  // The rows that couple nothing first (the outlet columns, whose links
  // look downstream only), as the driver's own equations fix them: left at
  // no change, each line of columns along the flume held the level of its
  // outlet column, and under F 36 4 and 8 the flume's levels alternated
  // across it by some 2 cm and did not converge in 40 000 iterations.
  tieEmptyRows(FlagTFS == 9);
  const int c1 = lowestCellOf(iPres, jPres);
  if (c1 != 0) fixColumnOf(c1, GlobZRef);
  if (jSurf > 0) {
    const int c2 = lowestCellOf(iPres2, jPres2);
    if (c2 != 0) fixColumnOf(c2, GlobZRef2);
  }
  if (kSurf > 0) fixOutletGroup(kSurf, GlobZRef);
  if (kSurf2 > 0) fixOutletGroup(kSurf2, GlobZRef2);
  if (FlagTFS != 9) return;

  groupSources(1, 1.0);
  groupSources(0, -1.0);
  if (jSurf != 0 || c1 == 0 || !Cf) return;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    if (!surfacegrid::updatedBlock(b)) continue;
    const BlockRecord& B = block[b];
    for (int i = B.i1; i <= B.i2; ++i)
      for (int j = B.j1; j <= B.j2; ++j) {
        const int c = lowestCellOf(i, j);
        if (c != 0) Cf[c] = std::max(Cf[c], GlobZRef);
      }
  }
}

void computeWeirs() {
  if (!zval) return;
  const int count = std::clamp(NoWeirs, 0, MaxWeirs);
  for (int k = 0; k < count; ++k) {
    const Weir& w = Weirs[k];
    // A window of several columns both ways is no line (the reading
    // refuses it).
    if (w.i1 != w.i2 && w.j1 != w.j2) continue;
    double along = 0.0;
    const double Q = weirDischarge(w, along);
    const double h = weirLevel(w, Q);
    nameWeirAlongTheFlow(k, w, Q, along, h);
    for (int i = w.i1; i <= w.i2; ++i)
      for (int j = w.j1; j <= w.j2; ++j) {
        const int c = lowestCellOf(i, j);
        if (c == 0) continue;
        Cap[c] += kWeir;
        Csource[c] = kWeir * h;
      }
  }
}

void forgetWeirWarnings() { std::fill(std::begin(weirAlongFlowNamed), std::end(weirAlongFlowNamed), false); }

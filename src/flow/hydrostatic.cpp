// The hydrostatic (F 68 1) and depth-averaged (F 68 3) flow drivers and their
// momentum equations. Both solve the flow on the depth-averaged block, the
// last block of the grid (one cell per water column), for a fixed number of
// outer iterations: the depth-averaged driver copies that solution into every
// cell of the columns; the hydrostatic driver hands its pressure down the
// columns, solves the horizontal momentum of the three-dimensional cells under
// it and closes each cell's mass balance through the vertical fluxes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/transient.h"
#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/control.h"
#include "flow/equationdrivers.h"
#include "flow/flow.h"
#include "flow/hydrostatic.h"
#include "flow/innersteps.h"
#include "flow/stages.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "physics/physics.h"
#include "solvers/groupwater.h"
#include "solvers/pressource.h"
#include "solvers/solver.h"
#include "state/arrays.h"
#include "state/discharges.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

bool ordinaryBlock(int b) { return block[b].nestLevel == 0 && block[b].kind == 0; }

// The lowest three-dimensional cell of the column of each depth-averaged
// cell (index: the cell minus the first cell of the block), from the column
// map the generator leaves in num[i][j][1]; 0 for none. Rebuilt at set-up
// and after every regenerated grid.
std::vector<int> columnBottom;
// The pressure (Pa) that the hydrostatic driver adds to the depth-averaged
// pressure it hands down each column (index as columnBottom); see
// adjustColumnOffsets. Zeroed with the column map.
std::vector<double> columnOffset;

bool cellOk(int c) { return c >= 1 && c <= NoCells; }

int twoDFirst() { return NoBlocks >= 1 && NoBlocks < 100 ? block[NoBlocks].firstCell : 1; }
int twoDLast() { return NoBlocks >= 1 && NoBlocks < 100 ? block[NoBlocks].lastCell : 0; }

// keepOffsets: the offsets of the columns stay as they are where the block
// has as many cells as before (the columns of a regenerated grid, of the
// next step of the sediment loop); else they start at 0.
void mapColumns(bool keepOffsets = false) {
  const int first = twoDFirst(), last = twoDLast();
  columnBottom.assign(last >= first ? static_cast<std::size_t>(last - first + 1) : 0, 0);
  if (!keepOffsets || columnOffset.size() != columnBottom.size()) columnOffset.assign(columnBottom.size(), 0.0);
  if (!num) return;
  for (int b = 1; b < NoBlocks && b < 100; ++b) {
    if (!ordinaryBlock(b)) continue;
    const BlockRecord& k = block[b];
    for (int j = k.j1; j <= k.j2; ++j)
      for (int i = k.i1; i <= k.i2; ++i) {
        if (i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1) continue;
        const int c2 = num[i][j][1], low = static_cast<int>(zval[i][j][0]);
        if (c2 >= first && c2 <= last && cellOk(low) && low < first) columnBottom[c2 - first] = low;
      }
  }
}

int bottomOf(int c2) {
  const int k = c2 - twoDFirst();
  return k >= 0 && k < static_cast<int>(columnBottom.size()) ? columnBottom[k] : 0;
}

// Calls f(cell) for each cell of the column from its bottom cell upwards.
template <class F>
void forColumn(int bottom, F f) {
  for (int c = bottom, n = 0; cellOk(c) && n <= NoCells; c = Ccellt[c], ++n) f(c);
}

// The mean relative density of the water of the three-dimensional cells,
// set before each column walk.
double referenceDensity = 1.0;

// The relative density weight of cell c: its half height times the
// relative water density at its temperature against the mean density of the
// water; 0 for no cell. The pressure handed down each column already holds
// the weight of water of one density: whole densities, summed over the
// heights of the cells of one index in neighbouring columns, which on a
// grid that follows the bed lie at different heights, drove a flow of their
// own (on the channel example with one temperature throughout, the bank
// columns moved at 1.0 m/s near the bed and -0.76 m/s at the top, 2.25 times
// the top speed, and every level of them at 0.68 m/s under the depth-averaged
// driver). Against the mean, water of one density weighs nothing here.
double weight(int c) {
  if (c <= 0) return 0.0;
  const double T = TemperatureFlag == 1 && Ccomp ? Ccomp[0][c] : 4.029325;
  return (waterDensity(T) - referenceDensity) * Ckdist[c];
}

// The weight of the column beside cell own, whose cell nb lies beside it,
// at the level and over the height of own: in stratified water on a grid
// that follows a sloping bed the neighbour of one index lies higher or
// lower (a lake at rest stratified by temperature alone on the channel
// example with its banks moved at 3.6 mm/s after one step of 10 s, and
// stayed at rest with a flat bed). A neighbour at own's level is taken as
// it is.
double sideWeight(int own, int nb) {
  if (nb <= 0) return 0.0;
  if (own <= 0 || std::fabs(Czcenter[own] - Czcenter[nb]) < 1e-7) return weight(nb);
  const double T = TemperatureFlag == 1 && Ccomp ? columnTemperatureAt(nb, Czcenter[own]) : 4.029325;
  return (waterDensity(T) - referenceDensity) * Ckdist[own];
}

// The temperature-driven pressure force on each cell of the column that
// starts at top cell t; add(cell, F) receives them.
template <class Add>
void columnDensityForces(int t, bool forU, Add add) {
  double DX = 0.0, DY = 0.0;
  int prev = 0;
  const double* A = forU ? Fax : Fay;
  for (int m = t, n = 0; cellOk(m) && n <= NoCells; m = Ccellb[m], ++n) {
    const int e = Ccelle[m], w = Ccellw[m], nn = Ccelln[m], s = Ccells[m];
    const int pe = prev ? Ccelle[prev] : 0, pw = prev ? Ccellw[prev] : 0, pn = prev ? Ccelln[prev] : 0,
              ps = prev ? Ccells[prev] : 0;
    const double Se = sideWeight(m, e) + sideWeight(prev, pe), Sw = sideWeight(m, w) + sideWeight(prev, pw),
                 Sn = sideWeight(m, nn) + sideWeight(prev, pn), Ss = sideWeight(m, s) + sideWeight(prev, ps),
                 Sm = weight(m) + weight(prev);
    if (e && w)
      DX += 0.5 * (Se - Sw);
    else if (e)
      DX += Se - Sm;
    else if (w)
      DX += Sm - Sw;
    if (nn && s)
      DY += 0.5 * (Sn - Ss);
    else if (nn)
      DY += Sn - Sm;
    else if (s)
      DY += Sm - Ss;
    const double F = -9810.0 * 0.5 *
                     ((A[Cflatee[m]] + A[Cflatew[m]]) * DX + (A[Cflaten[m]] + A[Cflates[m]]) * DY);
    add(m, F);
    prev = m;
  }
}

int topOf(int c) {
  for (int n = 0; cellOk(c) && Ccellt[c] != 0 && n <= NoCells; ++n) c = Ccellt[c];
  return c;
}

void sourcesOfSimpleWater(int n, bool forU) {
  if (FlagCoriolis == 1)
    for (int c = WCStart; c <= WCEnd; ++c)
      Csource[c] += (forU ? Cyvel[c] : -Cxvel[c]) * Coriolis * 1000.0 * Cvol[c];
  if (Wind[0] > 1e-10) {
    double W = 0.0, dx = 0.0, dy = 0.0;
    windValues(W, dx, dy);
    const double D = windDrag(W), d = forU ? dx : dy;
    for (int c = WCStart; c <= WCEnd; ++c)
      if (Ccellt[c] == 0) Csource[c] += d * kWindStressFactor * D * Farea[Cflatet[c]];
  }
  if (TemperatureFlag == 1 && relaxDensityTurb > 0.0) {
    const int last = NoBlocks >= 2 ? block[NoBlocks - 1].lastCell : NoCells;
    referenceDensity = meanWaterDensity(1, std::min(last, NoCells));
    if (n == 3) {
      for (int c = WCStart; c <= WCEnd; ++c)
        if (Ccellt[c] == 0) columnDensityForces(c, forU, [](int m, double F) { Csource[m] += F; });
    } else {
      for (int c2 = WCStart; c2 <= WCEnd; ++c2) {
        const int b = bottomOf(c2);
        if (!b) continue;
        double sum = 0.0;
        columnDensityForces(topOf(b), forU, [&sum](int, double F) { sum += F; });
        Csource[c2] += sum;
      }
    }
  }
}

// Set when the last SimpleWater stopped at a zero diagonal.
bool simpleWaterFailed = false;

void reportZeroDiagonal(int c) {
  logError("Error 4, Cap(%d) = %e\n", c, Cap[c]);
  logf("Velocities: %e %e %e\n", Cxvel[c], Cyvel[c], Czvel[c]);
  logf("Volume = %e\n", Cvol[c]);
  logf("Neighbour indexes: %d %d %d %d %d %d\n", Ccellt[c], Ccellb[c], Ccelle[c], Ccelln[c], Ccellw[c], Ccells[c]);
  int b = c;
  for (int n = 0; cellOk(b) && Ccellb[b] != 0 && n <= NoCells; ++n) b = Ccellb[b];
  logf("Bed level: %e", Czcenter[b] - Ckdist[b]);
  if (Cbed && Cbed[b] > 0 && Bkooi && Bkooj) logf("b = %d, i = %d, j = %d\n", Cbed[b], Bkooi[Cbed[b]], Bkooj[Cbed[b]]);
  const int t = topOf(c);
  logf("Water level: %e", Czcenter[t] + Ckdist[t]);
  char text[120];
  std::snprintf(text, sizeof text, "Error, Cap(%d) = %e\n", c, Cap[c]);
  setMessage(text);
  // A computation that stops on an error fails the run.
  markFailed();
  simpleWaterFailed = true;
}

bool printThisIteration(bool hydrostatic) {
  const double it = Iter;
  return debugging == 'D' || debugging == 'E' || Iter <= 9 || Iter == iterGlobalMax ||
         (Iter < 100 && multipleOf(it, 10)) || multipleOf(it, PrintIterBoogie) ||
         (hydrostatic && debugging == 'J' && multipleOf(it, 100));
}

void setRange(int c1, int c2, int f1, int f2) {
  WCStart = c1;
  WCEnd = c2;
  WFStart = f1;
  WFEnd = f2;
}

// The depth-averaged block has no vertical velocity: no equation of it
// solves w, yet the pressure correction corrects all three components of
// its cells, so that w took up the correction of every inner iteration and
// kept what it had when the flow settled. That w entered the wall laws and
// the turbulence of the block: on the straight channel a start with a cross
// velocity (G 18 0.1 0.5) left w at -0.05 and +0.27 m/s in the two wall
// columns and the converged flow 4 % out of its mirror image. Its cells keep
// w = 0, from the start and after every pressure stage.
void twoDCellsWithoutVerticalVelocity() {
  for (int c = twoDFirst(); c <= twoDLast(); ++c) Czvel[c] = 0.0;
}

void twoDRange() {
  const BlockRecord& b = block[NoBlocks];
  setRange(b.firstCell, b.lastCell, b.firstSurface, b.lastSurface);
}

void threeDRange() {
  const int b = NoBlocks - 1;
  setRange(1, b >= 1 ? block[b].lastCell : 0, 1, b >= 1 ? block[b].lastSurface : 0);
}

// The terms of the momentum source sequence that act on u and v cell by
// cell, column by column or at the faces of block 1: vegetation, dune drag,
// the surface-slope and constant-slope gravity (F 135, F 181 4; the weight of
// F 181 1..3 acts on w, which these drivers do not solve), the one-cell
// term, the shallow-face damping and the bridge drag. They are evaluated on
// the three-dimensional cells, which carry the vegetation, the columns and
// the faces they are given on; the depth-averaged equations (n = 2) take the
// sums of their columns, as they take the boundary terms. The thermocline
// and the turbidity-current buoyancy act on w alone and are refused at
// reading beside these drivers.
void sequenceSourcesOnColumns() {
  const int c1 = WCStart, c2 = WCEnd, f1 = WFStart, f2 = WFEnd;
  threeDRange();
  if (FlagDragDLL > 0) extra_source();
  if (FlagDragDune == 1) computeDragDune();
  if (FlagGravity > 0 || FlagGravityTerm > 0) GravityFunction(Equation, WCStart, WCEnd);
  if (OneCellSource == 1) oneCellSource();
  if (FlagShallowDamp > 0) sourceShallowDamp();
  if (BridgeNo > 0) sourceBridge();
  setRange(c1, c2, f1, f2);
}

// The water the discharge groups give each cell of the range (kg/s), as the
// last horizontalDefects took it; index: the cell.
std::vector<double> groupWater;

// Each cell of the range: what its side faces and the discharge groups
// take in (kg/s), in Csource. The groups bring their water as sources of
// the cells beside their faces, as in the pressure step, not through face
// fluxes: left out, the vertical fluxes of an inflow column carried its
// whole discharge up from the bed and those of an outflow column down into
// it: the cells above the lowest one were closed by their faces alone, the
// lowest took the whole column's difference, and every cell of the column
// then held water its faces did not balance, so that whatever the faces
// carry (sediment, components) was made or lost there.
void horizontalDefects() {
  const int first = std::max(WCStart, 1), last = std::min(WCEnd, NoCells);
  auto sides = [](int c) {
    return -(Fflux[Cflatee[c]] - Fflux[Cflatew[c]] + Fflux[Cflaten[c]] - Fflux[Cflates[c]]);
  };
  for (int c = first; c <= last; ++c) Csource[c] = sides(c);
  // As in the pressure step: an outflow cell that the outlet conditions
  // leave free ends with no defect, passing what its sides bring.
  addDischargeGroupWater();
  groupWater.assign(static_cast<std::size_t>(std::max(NoCells, 0)) + 1, 0.0);
  for (int c = first; c <= last; ++c) groupWater[static_cast<std::size_t>(c)] = Csource[c] - sides(c);
}

// The vertical fluxes of the columns of the three-dimensional range from the
// horizontal defects in Csource, and their vertical velocities (F 69 4th
// value); columns of one cell keep theirs.
// setW false: the fluxes only (the depth-averaged driver keeps w = 0 in its
// cells).
void verticalFluxes(int mode, bool setW) {
  if (mode < 0 || mode > 4) return;
  for (int c = WCStart; c <= WCEnd; ++c) {
    if (Ccellb[c] != 0 || Ccellt[c] == 0) continue;  // bottom cells of columns of two cells or more
    const int bottom = c, top = topOf(c);
    if (mode == 4) {
      double D = 0.0, H = 0.0;
      forColumn(bottom, [&](int m) {
        D += Csource[m];
        H += Ckdist[m];
      });
      forColumn(bottom, [&](int m) { Csource[m] -= Ckdist[m] * D / (H + 1e-20); });
    }
    if (mode == 0 || mode == 4) {
      double S = 0.0;
      for (int m = top, n = 0; cellOk(m) && n <= NoCells; m = Ccellb[m], ++n) {
        S += Csource[m];
        if (Ccellb[m] != 0) Fflux[Cflateb[m]] = -S;
      }
    } else if (mode == 1) {
      double S = 0.0;
      forColumn(bottom, [&](int m) {
        S += Csource[m];
        if (Ccellt[m] != 0) Fflux[Cflatet[m]] = -S;
      });
    } else {
      const bool relaxed = mode == 3;
      forColumn(bottom, [&](int m) {
        const double A = Farea[Cflatet[m]];
        Czvel[m] = relaxed ? 0.8 * Czvel[m] - 0.0002 * Csource[m] / A : -0.001 * Csource[m] / A;
      });
      forColumn(bottom, [&](int m) {
        const int up = Ccellt[m];
        if (!up) return;
        const double A = Farea[Cflatet[m]];
        Fflux[Cflatet[m]] = relaxed ? 0.8 * Fflux[Cflatet[m]] + 100.0 * (Czvel[m] + Czvel[up]) * A
                                    : 500.0 * (Czvel[m] + Czvel[up]) * A;
      });
      continue;
    }
    if (!setW) continue;
    forColumn(bottom, [&](int m) {
      Czvel[m] = 0.0005 * (Fflux[Cflateb[m]] + Fflux[Cflatet[m]]) / Farea[Cflatet[m]];
    });
  }
}

// The faces of side `own` of column c2 (bottom cell b) that lie between two
// three-dimensional cells; f(m, face, sign) with sign +1 where m is the
// face's first cell (its flux leaves m), -1 else.
template <class F>
void forSideFaces(int b, int* const* ownSide, int firstFace2d, F f) {
  int* const own = *ownSide;
  forColumn(b, [&](int m) {
    const int face = own[m];
    if (face < 1 || face > NoSurfaces || face >= firstFace2d || Fcell1[face] <= 0 || Fcell2[face] <= 0) return;
    f(m, face, Fcell1[face] == m ? 1.0 : -1.0);
  });
}

// The hydrostatic driver solves the three-dimensional momentum under the
// depth-averaged pressure; where its wall laws and eddy viscosity give the
// water more or less resistance than the depth-averaged cell's, the columns
// pass another discharge under the same surface slope. A pressure offset per
// column, kept over the outer iterations, takes that difference away: the
// water that the sides of the columns pass short of (or beyond) their
// depth-averaged faces raises (lowers) the offset of the columns it should
// leave, by a pressure-correction equation over the columns whose side
// coefficients are the Rhie-Chow ones of their faces, solved by sweeps. The
// offsets settle when the three-dimensional momentum itself carries what the
// columns pass; the side correction (matchColumnSides) then moves only how
// the water shares out over the sides of a column, which one pressure per
// column cannot set (in a straight channel, towards its walls). Each sweep
// takes the neighbours' corrections of the sweep before (Jacobi), so the
// order of the columns does not steer the answer: swept in place, column
// after column, a bank and its mirror came 5e-5 m apart in two steps of a
// bed change. The sweeps are damped (0.8 of each step), so that an odd-even
// pattern of the corrections dies out instead of flipping sign at every
// sweep: undamped, a steady channel kept 1e-7 of its top speed of such a
// pattern, and more sweeps left its first transient step unsolved.
constexpr int kOffsetSweeps = 60;
constexpr double kOffsetWeight = 0.8;
// The offsets take a tenth of each solved correction: the coefficients see
// only the cells' own diagonal, while a whole column answers a pressure
// difference through its wall friction alone, far more strongly.
constexpr double kOffsetRelax = 0.1;

struct OffsetSide {
  int other = 0;   // the neighbouring depth-averaged cell
  double a = 0.0;  // kg/s per Pa
};
std::vector<OffsetSide> offsetSides;  // 4 per depth-averaged cell
std::vector<double> offsetCorrection, offsetPrevious, offsetDiagonal, offsetRest;

void adjustColumnOffsets() {
  const int first = twoDFirst(), last = twoDLast();
  const int n = last - first + 1;
  if (n <= 0 || static_cast<int>(columnOffset.size()) != n) return;
  const int firstFace2d = block[NoBlocks].firstSurface;
  const std::size_t size = static_cast<std::size_t>(n);
  offsetSides.assign(4 * size, OffsetSide{});
  offsetCorrection.assign(size, 0.0);
  offsetDiagonal.assign(size, 0.0);
  offsetRest.assign(size, 0.0);
  int* const sides[4] = {Cflatee, Cflatew, Cflaten, Cflates};
  // The side coefficients and what the sides of each column pass short of
  // their depth-averaged faces (kg/s, outwards).
  for (int c2 = first; c2 <= last; ++c2) {
    const int b = bottomOf(c2);
    if (!b) continue;
    const std::size_t k = static_cast<std::size_t>(c2 - first);
    for (int s = 0; s < 4; ++s) {
      const int f2 = sides[s][c2];
      if (f2 < 1 || f2 > NoSurfaces || Fcell1[f2] <= 0 || Fcell2[f2] <= 0) continue;
      const int other = Fcell1[f2] == c2 ? Fcell2[f2] : Fcell1[f2];
      if (other < first || other > last || !bottomOf(other)) continue;
      double out3 = 0.0, a = 0.0;
      forSideFaces(b, &sides[s], firstFace2d, [&](int, int face, double sign) {
        out3 += sign * Fflux[face];
        a += 1000.0 * Farea[face] * Farea[face] * invRelaxVelocity * 0.5 *
             (CinvAp[Fcell1[face]] + CinvAp[Fcell2[face]]);
      });
      if (!(a > 0.0) || !std::isfinite(a)) continue;
      offsetSides[4 * k + s] = OffsetSide{other, a};
      offsetDiagonal[k] += a;
      offsetRest[k] += (Fcell1[f2] == c2 ? 1.0 : -1.0) * Fflux[f2] - out3;
    }
  }
  offsetPrevious.assign(size, 0.0);
  for (int sweep = 0; sweep < kOffsetSweeps; ++sweep) {
    offsetPrevious.swap(offsetCorrection);
    for (std::size_t k = 0; k < size; ++k) {
      if (!(offsetDiagonal[k] > 0.0)) continue;
      double sum = offsetRest[k];
      for (int s = 0; s < 4; ++s) {
        const OffsetSide& side = offsetSides[4 * k + s];
        if (side.other) sum += side.a * offsetPrevious[static_cast<std::size_t>(side.other - first)];
      }
      offsetCorrection[k] = offsetPrevious[k] + kOffsetWeight * (sum / offsetDiagonal[k] - offsetPrevious[k]);
    }
  }
  // Only differences move water: the corrections keep a mean of 0.
  double mean = 0.0;
  int counted = 0;
  for (std::size_t k = 0; k < size; ++k)
    if (offsetDiagonal[k] > 0.0) {
      mean += offsetCorrection[k];
      ++counted;
    }
  if (counted > 0) mean /= counted;
  for (std::size_t k = 0; k < size; ++k)
    if (offsetDiagonal[k] > 0.0 && std::isfinite(offsetCorrection[k]))
      columnOffset[k] += kOffsetRelax * (offsetCorrection[k] - mean);
}

// The hydrostatic driver's pressure of the three-dimensional cells: that of
// the depth-averaged cell of their column and the column's offset.
void handPressureDown() {
  for (int c2 = twoDFirst(); c2 <= twoDLast(); ++c2) {
    const int b = bottomOf(c2);
    if (!b) continue;
    const double p = Cpres[c2] + columnOffset[static_cast<std::size_t>(c2 - twoDFirst())];
    forColumn(b, [p](int m) { Cpres[m] = p; });
  }
}

// The depth-averaged block carries the discharge: its pressure correction
// closes the mass balance of every one of its cells. The three-dimensional
// cells of a column are not tied to it by anything in their own equations
// (the hydrostatic driver solves their horizontal momentum under the handed
// down pressure with their own wall laws and eddy viscosity, the depth-
// averaged driver only copies the velocities), so the faces of a column side
// pass what their velocities give, not what the depth-averaged face between
// the same two columns passes: a straight channel lost an eighth of its
// inflow under F 68 1. Each side of each column is therefore made to pass
// the flux of its depth-averaged face: the difference is spread over the
// inner faces of the side by their areas, a correction uniform over the
// depth. moveVelocities: the cells' velocities take the same correction
// (the mean of their corrected faces in each direction), so that the field
// written with the fluxes agrees with them.
struct ColumnSideCorrection {
  std::vector<double> ux, uy, vx, vy;  // per cell: corrections from the x-like and y-like sides
  std::vector<int> nu, nv;
};
ColumnSideCorrection sideCorrection;

double matchColumnSides(bool moveVelocities) {
  const int first = twoDFirst(), last = twoDLast();
  const int firstFace2d = NoBlocks >= 1 && NoBlocks < 100 ? block[NoBlocks].firstSurface : NoSurfaces + 1;
  ColumnSideCorrection& k = sideCorrection;
  if (moveVelocities) {
    const std::size_t n = static_cast<std::size_t>(NoCells) + 1;
    k.ux.assign(n, 0.0);
    k.uy.assign(n, 0.0);
    k.vx.assign(n, 0.0);
    k.vy.assign(n, 0.0);
    k.nu.assign(n, 0);
    k.nv.assign(n, 0);
  }
  auto faceOk = [](int f) { return f >= 1 && f <= NoSurfaces; };
  double moved = 0.0;  // kg/s, summed in magnitude over the sides
  for (int c2 = first; c2 <= last; ++c2) {
    const int b = bottomOf(c2);
    if (!b) continue;
    for (int side = 0; side < 4; ++side) {
      int* own = side == 0 ? Cflatee : side == 1 ? Cflatew : side == 2 ? Cflaten : Cflates;
      const int f2 = own[c2];
      // Each depth-averaged face once, from the cell that is its first cell.
      if (!faceOk(f2) || Fcell1[f2] != c2 || Fcell2[f2] <= 0) continue;
      double F3 = 0.0, A = 0.0;
      forSideFaces(b, &own, firstFace2d, [&](int, int f, double sign) {
        F3 += sign * Fflux[f];
        A += Farea[f];
      });
      if (!(A > 0.0)) continue;
      const double dF = Fflux[f2] - F3;  // out of the column through this side
      moved += std::fabs(dF);
      forSideFaces(b, &own, firstFace2d, [&](int, int f, double sign) {
        const double df = sign * dF * Farea[f] / A;  // along the face's own direction
        Fflux[f] += df;
        if (!moveVelocities) return;
        // The velocity change normal to the face: (Fax, Fay) / area per m/s.
        const double dv = df / (1000.0 * Farea[f] * Farea[f]);
        const bool xSide = side < 2;
        for (const int c : {Fcell1[f], Fcell2[f]}) {
          if (!cellOk(c) || c >= first) continue;
          (xSide ? k.ux : k.vx)[c] += dv * Fax[f];
          (xSide ? k.uy : k.vy)[c] += dv * Fay[f];
          ++(xSide ? k.nu : k.nv)[c];
        }
      });
    }
  }
  if (moveVelocities)
    for (int c = 1; c < first && c <= NoCells; ++c) {
      if (k.nu[c] > 0) {
        Cxvel[c] += k.ux[c] / k.nu[c];
        Cyvel[c] += k.uy[c] / k.nu[c];
      }
      if (k.nv[c] > 0) {
        Cxvel[c] += k.vx[c] / k.nv[c];
        Cyvel[c] += k.vy[c] / k.nv[c];
      }
    }
  return moved;
}

// What the vertical fluxes leave unbalanced (F 69 4th value 0 to 3; 0 for
// the others): for each column of two cells or more, the water its
// three-dimensional cells take in (the sum of their defects in Csource, as
// horizontalDefects left them) less what its depth-averaged
// cell takes in, summed in magnitude over the columns (kg/s). No flux inside
// a column can carry that difference: it enters or leaves at the lowest cell
// (value 0, through the bed), at the top cell (1, through the surface) or in
// the cells (2, 3). Value 4 spreads it over the column's cells by height
// before the fluxes are set. Both sums hold the water the discharge groups
// give the column's cells, as the pressure step gives it to both.
double columnDefectLeft() {
  if (Seiche4 < 0 || Seiche4 > 3) return 0.0;
  double left = 0.0;
  for (int c2 = twoDFirst(); c2 <= twoDLast(); ++c2) {
    const int b = bottomOf(c2);
    if (!b || Ccellt[b] == 0) continue;
    double D = 0.0, groups = 0.0;
    forColumn(b, [&](int m) {
      D += Csource[m];
      if (static_cast<std::size_t>(m) < groupWater.size()) groups += groupWater[static_cast<std::size_t>(m)];
    });
    const double D2 =
        groups - (Fflux[Cflatee[c2]] - Fflux[Cflatew[c2]] + Fflux[Cflaten[c2]] - Fflux[Cflates[c2]]);
    left += std::fabs(D - D2);
  }
  return left;
}

// The discharge against which the columns' defect is weighed: the inflow of
// the discharge groups (kg/s), or, without one, the scale of the mass
// residual.
double columnDefectScale() {
  double Q = 0.0;
  for (int g = 0; g <= 9; ++g)
    if (DischargeStruct[g].inflow == 1 && std::fabs(seriesDischarge(g)) > 1e-20) Q += std::fabs(seriesDischarge(g));
  return Q > 0.0 ? Q : NormResidual[4];
}

bool warnedColumnDefect = false;

// Once per run: the vertical fluxes of the last outer iteration left the
// columns out of balance by more than kColumnDefectShare of the discharge.
void warnColumnDefect(double left, int iter) {
  if (warnedColumnDefect) return;
  const double Q = columnDefectScale();
  if (!columnDefectReported(left, Q)) return;
  warnedColumnDefect = true;
  const char* where = Seiche4 == 0   ? "through the bed at the lowest cell of each column"
                      : Seiche4 == 1 ? "through the water surface at the top cell of each column"
                                     : "inside the cells of each column";
  logf("Warning: the vertical fluxes of the hydrostatic driver (F 68 1, F 69 fourth value %d) leave the water "
       "columns out of balance by %g kg/s in sum at iteration %d, %.2f %% of the discharge of %g kg/s: the "
       "horizontal fluxes of the three-dimensional cells do not pass what the depth-averaged solution passes, "
       "and the difference enters or leaves %s, carrying sediment with it. F 69 fourth value 4 spreads each "
       "column's defect over its cells by height instead\n\n",
       Seiche4, left, iter, 100.0 * left / Q, Q, where);
}

// The end of a hydrostatic run: how much water the side correction of the
// last outer iteration moved.
void logSideCorrection(double moved, int iter) {
  if (FlagTSC != 0) return;
  const double Q = columnDefectScale();
  logf("The hydrostatic driver (F 68 1) set the discharge of each column side of the three-dimensional cells to "
       "that of its depth-averaged face: at iteration %d it moved %g kg/s in sum over the sides (%.2f %% of the "
       "discharge of %g kg/s), spread over each side's faces by their areas\n",
       iter, moved, Q > 0.0 ? 100.0 * moved / Q : 0.0, Q);
}

// The largest residual of the outer iteration just made, by which its flow
// has settled: the hydrostatic driver's three-dimensional u and v are set,
// side by side of each column, to pass what the depth-averaged faces pass,
// and their momentum residual keeps what that takes (the difference between
// the two models' wall resistance), however long the run; its flow has
// settled when the depth-averaged block has (twoDResidual), the
// three-dimensional k and epsilon have, and the side correction no longer
// changes (moved against previousMoved, else infinity). Not a number where a
// residual is not.
// The residuals 1..6 that test judges (judged[1..6]): the hydrostatic
// driver's u and v are those of the depth-averaged block; its
// three-dimensional stage solves no w and no pressure, so those residuals
// stand as the block left them, and its k and epsilon are its own.
void judgedResiduals(bool hydrostatic, const double* twoDResidual, double* judged) {
  for (int e = 1; e <= 6; ++e) judged[e] = MaxResidual[e];
  if (!hydrostatic) return;
  judged[1] = twoDResidual[1];
  judged[2] = twoDResidual[2];
}

bool sideCorrectionSettled(double moved, double previousMoved) {
  return std::fabs(moved - previousMoved) <= kConvergedResidual * columnDefectScale();
}

// A steady flow of either driver that ends with every residual it judges at
// round-off (and, under F 68 1, a side correction that no longer changes to
// round-off) ends at its steady field: there the pressure correction is zero
// and the corrections after it (F 157) correct nothing, whatever their
// variant. Counted for the run's end.
constexpr double kRoundOffResidual = 1e-10;
void recordSteadyEnd(bool hydrostatic, const double* twoDResidual, double moved, double previousMoved, int iterations) {
  if (FlagTSC != 0 || transientRun() || iterations < 1) return;
  ++ColumnFlowsSteady;
  double judged[7] = {};
  judgedResiduals(hydrostatic, twoDResidual, judged);
  double largest = 0.0;
  for (int e = 1; e <= 6; ++e) {
    if (!(judged[e] < kRoundOffResidual)) return;
    largest = std::max(largest, judged[e]);
  }
  if (hydrostatic && !(std::fabs(moved - previousMoved) <= kRoundOffResidual * columnDefectScale())) return;
  ++ColumnFlowsAtRoundOff;
  ColumnFlowsLargestResidual = std::max(ColumnFlowsLargestResidual, largest);
  ColumnFlowsIterations = iterations;
}

double settledResidual(bool hydrostatic, const double* twoDResidual, double moved, double previousMoved) {
  double judged[7];
  judgedResiduals(hydrostatic, twoDResidual, judged);
  double largest = 0.0;
  for (int e = 1; e <= 6; ++e) {
    if (std::isnan(judged[e])) return judged[e];
    largest = std::max(largest, judged[e]);
  }
  if (hydrostatic && !sideCorrectionSettled(moved, previousMoved)) return INFINITY;
  return largest;
}

// The shared frame of both drivers. hydrostatic: F 68 1, else F 68 3.
void depthAveragedDriver(bool hydrostatic) {
  const FlowDriverCalls& call = flowDriverCalls;
  const ModularDriverCalls& eqs = modularDriverCalls;
  double* const entryCf = Cf;
  double* const entryCfOld = Cf_old;

  call.metric();
  if (flowReadsBedCells() && NoBCells == 0) call.bedMake();
  call.startup();
  if (FlagInitialized == 0) {
    call.boundary();
    call.waterflow(WFStart, WFEnd);
  }
  FlagInitialized = 1;
  if (TimePrintNo > 0 && FlagTSC == 0) truncateTimeo();
  if (NoBlocks < 2 || NoBlocks >= 100 || block[NoBlocks].kind != 1) {
    // The second grid generator (F 488) makes no such block whatever the
    // letters (a grid it generates in this run is refused at reading).
    if (UMethod2 > 0)
      fatal(2, "Error: the depth-averaged block of F 68 %d is missing: the second grid generator (F 488 %d) makes "
               "none; generate the grid (run letter Y) with F 68 and without F 488\n",
            Hydrostatic, UMethod2);
    fatal(2, "Error: the depth-averaged block of F 68 %d is missing: generate the grid (run letter Y) with F 68 in "
             "the control file\n",
          Hydrostatic);
  }
  for (int c = 0; c <= NoCells; ++c) CflagDim[c] = 0;
  for (int c = twoDFirst(); c <= twoDLast(); ++c) CflagDim[c] = 1;
  // The offsets are part of the flow's state: the steps of the sediment loop
  // after its first carry them on from the step before, as they carry the
  // velocities (each call of the loop is one step of the same flow).
  mapColumns(FlagTSC > 0 && Iter > 1);
  twoDCellsWithoutVerticalVelocity();
  // One flow solution per sediment step, in the loop's own Iter and time.
  const int firstIter = FlagTSC > 0 ? Iter : 1;
  const int lastIter = FlagTSC > 0 ? Iter : iterGlobalMax;
  int endIter = lastIter;  // the last outer iteration made
  double columnDefect = 0.0;  // of the last outer iteration's vertical fluxes
  // The water the side correction moved (kg/s, summed in magnitude) in the
  // last two outer iterations, and the residuals the depth-averaged block
  // ended the last one with.
  double moved = 0.0, previousMoved = -1.0;
  double twoDResidual[7] = {};
  if (FlagTSC == 0) {
    Iter = 1;
    if (transientRun()) stimet = 0.0;
  }
  for (int it = firstIter; it <= lastIter; ++it) {
    Iter = it;
    if (FlagTSC == 0) FlagPrint = printThisIteration(hydrostatic) ? 0 : 1;
    setRange(1, NoCells, 1, NoSurfaces);
    if (transientRun()) copyPreviousTimeStep();
    setProgram(" VA-Dave 2D ");
    double lastLargest = 0.0;
    int lastInner = 0;
    columnDefect = 0.0;
    // The step's own inner iterations, as every driver counts them (F 489
    // raises those of the first step): twenty times as many on the
    // depth-averaged block, as many in the three-dimensional stage.
    const int n = innerIterationsOfStep();
    for (int i = 1; i <= depthAveragedInnerIterations(n); ++i) {
      if (FlagGridChange == 1) {
        FlagGridChange = 0;
        call.metric();
        call.startup();
        call.boundary();
        call.waterflow(WFStart, WFEnd);
        mapColumns(true);
        twoDCellsWithoutVerticalVelocity();
      }
      if (!(i == 1 && Iter == 1)) call.boundary();
      Equation = 1;
      twoDRange();
      GammaCalc(WCStart, WCEnd);
      coeff_make(WFStart, WFEnd);
      SimpleWater(2);
      Cf = entryCf;
      Cf_old = entryCfOld;
      // A zero diagonal stops the computation: nothing was solved.
      if (simpleWaterFailed) {
        gFlagFlow = 0;
        return;
      }
      eqs.simplePressure(i);
      twoDCellsWithoutVerticalVelocity();
      if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7)) {
        eqs.simpleTurbulence(5);
        eqs.simpleTurbulence(6);
      }
      Cf = entryCf;
      Cf_old = entryCfOld;
      double largest = 0.0;
      int eq = 0;
      bool nan = false;
      for (int e = 1; e <= 6; ++e) {
        if (MaxResidual[e] < 1e-90) MaxResidual[e] = 0.0;
        if (std::isnan(MaxResidual[e])) {
          nan = true;
          if (eq == 0) eq = e;
        } else if (MaxResidual[e] > largest) {
          largest = MaxResidual[e];
          eq = e;
        }
      }
      // The step's line is written at F 33's own count of inner iterations,
      // in the first step too, whose count F 489 raises, or where a
      // transient step settles before that count: else the steps that
      // settle early (most of a transient run's) wrote no line.
      const bool settles = transientRun() && largest < TimeBreakLimit;
      if ((i == TransInnerIter || (settles && i < TransInnerIter)) && FlagPrint == 0)
        logf("Iter: %d, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n", Iter, MaxResidual[1], MaxResidual[2],
             MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
      char text[120];
      std::snprintf(text, sizeof text, "%d ResMax: %8.2e for eq: %d", Iter, nan ? NAN : largest, eq);
      setMessage(text);
      // The depth-averaged block is tested as every driver tests its field.
      lastLargest = nan ? NAN : largest;
      lastInner = i;
      if (const FlowDivergence d = flowDiverged(lastLargest); d.diverged) {
        failDivergedFlow(d, i, lastLargest);
        return;
      }
      // Water that does not balance through the discharge groups has no
      // flow field: the computation stops as every driver's does.
      if (continuityFailed(hydrostatic ? "WaterSolveHydrostatic" : "WaterSolve2D")) return;
      if (transientRun() && largest < TimeBreakLimit) break;
    }

    for (int e = 1; e <= 6; ++e) twoDResidual[e] = MaxResidual[e];

    // Transfer down the columns.
    if (hydrostatic) handPressureDown();
    for (int c2 = twoDFirst(); c2 <= twoDLast() && !hydrostatic; ++c2) {
      const int b = bottomOf(c2);
      if (!b) continue;
      forColumn(b, [c2](int m) {
        Cpres[m] = Cpres[c2];
        Cxvel[m] = Cxvel[c2];
        Cyvel[m] = Cyvel[c2];
        Ckinen[m] = Ckinen[c2];
        Cepsilon[m] = Cepsilon[c2];
        Cgamma[m] = Cgamma[c2];
        Czvel[m] = 0.0;
      });
    }

    if (hydrostatic) {
      setProgram(" VA-Dave 3D-Hystat    ");
      threeDRange();
      for (int k = 1; k <= n; ++k) {
        Equation = 1;
        GammaCalc(WCStart, WCEnd);
        coeff_make(WFStart, WFEnd);
        SimpleWater(3);
        Cf = entryCf;
        Cf_old = entryCfOld;
        if (simpleWaterFailed) {
          gFlagFlow = 0;
          return;
        }
        if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7)) {
          eqs.simpleTurbulence(5);
          eqs.simpleTurbulence(6);
        }
        Cf = entryCf;
        Cf_old = entryCfOld;
        // A time step has its own three-dimensional inner iterations alone
        // to settle the offsets of its columns in (a steady flow has its
        // outer iterations): the offsets follow each of the first half of
        // them, and the second half solves the momentum under the pressure
        // they reached, so that the step's residuals say how far its
        // momentum settled. Adjusted once a step, as once an outer
        // iteration, the offsets stayed where the first iterations of a
        // steady flow stand: the trench's first 60 s step moved 16 times
        // the discharge in its side correction, its near-bed k was doubled
        // and its bed change twice the main driver's.
        if (transientRun() && 2 * k <= n) {
          call.waterflow(WFStart, WFEnd);
          adjustColumnOffsets();
          handPressureDown();
        }
      }
      call.waterflow(WFStart, WFEnd);
      adjustColumnOffsets();
      previousMoved = moved;
      moved = matchColumnSides(true);
      horizontalDefects();
      verticalFluxes(Seiche4, true);
      columnDefect = columnDefectLeft();
      // The three-dimensional blocks solve under the pressure handed down:
      // their field may run away where the depth-averaged one did not.
      if (const FlowDivergence d = flowDiverged(lastLargest); d.diverged) {
        failDivergedFlow(d, lastInner, lastLargest);
        return;
      }
      if (NoComponents > 0) {
        SimpleComponents();
        Cf = entryCf;
        Cf_old = entryCfOld;
      }
    } else {
      // The face fluxes of the three-dimensional grid follow the velocities
      // it has taken over, so that its results carry the discharge.
      // The sides of each column pass what its depth-averaged faces pass,
      // and the vertical faces close every cell, so that what the
      // three-dimensional faces carry (sediment, components) keeps its mass;
      // the cells keep w = 0.
      threeDRange();
      call.waterflow(WFStart, WFEnd);
      matchColumnSides(false);
      horizontalDefects();
      verticalFluxes(0, false);
      // The components travel with those fluxes, as under F 68 1: without
      // this pass they would keep their start field through the whole run.
      if (NoComponents > 0) {
        SimpleComponents();
        Cf = entryCf;
        Cf_old = entryCfOld;
      }
    }
    const bool resultsWritten = writeStepFiles(Iter);
    if (TimePrintNo > 0 && FlagTSC == 0 && stimet >= TimePrint[0].time && (!hydrostatic || stimet > 1e-10) &&
        (multipleOf(Iter, PrintIterTime) || Iter == 2))
      call.timePrintFunction();
    // F 221 1 ends a timed flow at a settled step, its files written.
    if (transientFlowStops(settledResidual(hydrostatic, twoDResidual, moved, previousMoved), resultsWritten)) {
      endIter = it;
      break;
    }
  }
  if (hydrostatic) warnColumnDefect(columnDefect, endIter);
  recordSteadyEnd(hydrostatic, twoDResidual, moved, previousMoved, endIter - firstIter + 1);
  if (FlagTSC == 0) Iter = endIter + 1;
  gFlagFlow = 0;
  // Neither driver tests convergence: a steady flow always ends at its K 1
  // limit. Its log says so when a residual of the last iteration is still at
  // or above the bound under which the other drivers call a flow converged
  // (or is not a number), and that nothing was computed with K 1 below 1.
  const bool settled = settledResidual(hydrostatic, twoDResidual, moved, previousMoved) < kConvergedResidual;
  if (hydrostatic && iterGlobalMax >= 1) logSideCorrection(moved, endIter);
  // The hydrostatic driver's three-dimensional u, v, w and p residuals keep
  // the side correction however long the run (settledResidual): the limit's
  // line gives the residuals its test judged, not those.
  double judged[7] = {};
  judgedResiduals(hydrostatic, twoDResidual, judged);
  // Where the side correction still changed, the line before the limit's
  // says so: the residuals alone may all be below the bound.
  // (A call of one outer iteration, as each step of the sediment loop is,
  // has no iteration before its last to compare with.)
  if (hydrostatic && endIter > firstIter && !settled && !sideCorrectionSettled(moved, previousMoved))
    logf("The side correction of the hydrostatic driver had not settled: it moved %g kg/s in its last iteration "
         "and %g kg/s in the one before, more than %g %% of the discharge apart\n",
         moved, previousMoved, 100.0 * kConvergedResidual);
  if (iterGlobalMax < 1 || !settled) logSteadyFlowLimit(false, judged);
}

bool secondArrays() { return Caee && Caww && Cann && Cass && Catt && Cabb; }

// v's own coefficients over the range, from the viscosity the caller's
// GammaCalc gave the velocities.
void velocityOwnCoefficients(int eq) {
  Equation = eq;
  for (int c = WCStart; c <= WCEnd; ++c) Cae[c] = Caw[c] = Can[c] = Cas[c] = Cat[c] = Cab[c] = 0.0;
  if (sou[eq] == 1 && secondArrays())
    for (int c = WCStart; c <= WCEnd; ++c) Caee[c] = Caww[c] = Cann[c] = Cass[c] = Catt[c] = Cabb[c] = 0.0;
  coeff_make(WFStart, WFEnd);
}

}  // namespace

// The convection scheme of each velocity is its own K 6 entry, as in the
// main driver's momentum stage: the caller makes u's coefficients, and v
// takes them where K 6 gives it u's scheme, else a set of its own. With u's
// set for v, K 6 1 0 solved v by the second-order scheme and K 6 0 1 by the
// power-law one; the limiter values 10..19 (a deferred correction) were
// left out for both.
bool velocityOwnSet(int eq) { return eq > 1 && eq <= kEquationTableSize - 1 && sou[eq] != sou[eq - 1]; }

void SimpleWater(int n) {
  const bool twoD = n == 2;
  simpleWaterFailed = false;
  for (int eq = 1; eq <= 2; ++eq) {
    const bool forU = eq == 1;
    if (velocityOwnSet(eq)) velocityOwnCoefficients(eq);
    Equation = eq;
    Cf = forU ? Cxvel : Cyvel;
    Cf_old = forU ? Cxvel_old : Cyvel_old;
    if (FlagTimeOrder > 0) Cf_old2 = forU ? Cxvel_old2 : Cyvel_old2;
    for (int c = WCStart; c <= WCEnd; ++c) Cap[c] = Csource[c] = 0.0;
    wall_laws(WCStart, WCEnd);
    pressure_source(WCStart, WCEnd);
    if (twoD) {
      if (static_cast<int>(columnBottom.size()) != twoDLast() - twoDFirst() + 1) mapColumns();
      for (int b = 1; b < NoBlocks && b < 100; ++b)
        if (ordinaryBlock(b))
          for (int c = block[b].firstCell; c <= block[b].lastCell && c <= NoCells; ++c) Cap[c] = Csource[c] = 0.0;
      boundary();
      sequenceSourcesOnColumns();
      for (int c2 = WCStart; c2 <= WCEnd; ++c2) {
        const int b = bottomOf(c2);
        if (!b) continue;
        forColumn(b, [c2](int m) {
          Cap[c2] += Cap[m];
          Csource[c2] += Csource[m];
        });
      }
    } else {
      boundary();
      sequenceSourcesOnColumns();
    }
    sourcesOfSimpleWater(n, forU);
    // The limiter schemes of K 6 (10..19) as a deferred correction.
    if (sou[eq] > 9) coeff_make_source(WFStart, WFEnd);
    const bool trans = transientRun();
    if (TimeRelaxFlag == 1 && trans) addTimestep(WCStart, WCEnd);
    const bool second = sou[eq] == 1 && secondArrays();
    for (int c = WCStart; c <= WCEnd; ++c) {
      Cap[c] += Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
      if (second) Cap[c] += Caee[c] + Caww[c] + Cann[c] + Cass[c] + Catt[c] + Cabb[c];
      if (QNFlag > 0) Cap[c] += quasiNeighbourSum(c, sou[Equation] == 1);
      Cap[c] *= invRelaxVelocity;
      Csource[c] += (1.0 - relaxVelocity) * Cf[c] * Cap[c];
    }
    if (TimeRelaxFlag != 1 && trans) addTimestep(WCStart, WCEnd);
    if (forU)
      for (int c = WCStart; c <= WCEnd; ++c) {
        if (Cap[c] < 1e-30) {
          reportZeroDiagonal(c);
          return;
        }
        CinvAp[c] = 1.0 / Cap[c];
      }
    MaxResidual[Equation] = 0.0;
    residual(WCStart, WCEnd);
    solver();
    if (NoNestflater > 0 && NestInterpolRelax > 1e-8 && Cinterpolnest)
      for (int c = 1; c <= NoCells; ++c) {
        const int d = Cinterpolnest[c];
        if (d >= 1 && d <= NoCells) Cf[c] = NestInterpolRelax * Cf[d] + (1.0 - NestInterpolRelax) * Cf[c];
      }
  }
}

void WaterSolveHydrostatic() { depthAveragedDriver(true); }
void WaterSolve2D() { depthAveragedDriver(false); }

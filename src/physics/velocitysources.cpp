// The momentum sources of a velocity equation in their fixed order, and the
// terms that only this sequence adds: turbidity-current and thermocline
// buoyancy, the one-cell term, the diagonal doublings, the damping at shallow
// faces and the drag of bridge boxes. Everything here runs on the calling
// thread between the parallel stages; several terms write cells outside the
// work range.
#include <cmath>
#include <initializer_list>

#include "flow/cellequations.h"
#include "flow/stages.h"
#include "grid/fieldmap.h"
#include "physics/physics.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

inline bool isCell(int c) { return c >= 1 && c <= NoCells; }

// The lowest cell of grid column (i, j), 0 for a dry column or an index
// outside the block grid.
int lowestCell(int i, int j) {
  if (!zval || i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1) return 0;
  const int c = static_cast<int>(zval[i][j][0]);
  return isCell(c) ? c : 0;
}

inline double gridLevel(int i, int j, int k) { return zval[i][j][k]; }

}  // namespace

double waterDensity(double T) {
  return 0.9999726 * (1.0 - 9.297173e-6 * std::pow(std::fabs(T - 4.029325), 1.894816));
}

double meanWaterDensityExcess(int first, int last, double& base) {
  base = waterDensity(4.029325);
  if (!Ccomp || NoComponents < 1 || first < 1 || last > NoCells || first > last) return 0.0;
  const double* T = Ccomp[0];
  base = waterDensity(T[first]);
  double volume = 0.0, weighted = 0.0;
  for (int c = first; c <= last; ++c) {
    if (!(Cvol[c] > 0.0)) continue;
    volume += Cvol[c];
    weighted += Cvol[c] * (waterDensity(T[c]) - base);
  }
  return volume > 0.0 ? weighted / volume : 0.0;
}

double meanWaterDensity(int first, int last) {
  double base;
  const double excess = meanWaterDensityExcess(first, last, base);
  return base + excess;
}

double steepnessRatio(int c) {
  if (!isCell(c) || !Barea || !Cbed || !Cflateb) return 0.0;
  const int b = Cbed[c], f = Cflateb[c];
  if (b < 1 || b >= bedCellCapacity() || f < 1 || f > NoSurfaces || !(Faz[f] > 0.0)) return 0.0;
  return Barea[b] / Faz[f];
}

void doubleDiagonal(int c, const double* phi) {
  Cap[c] *= 2.0;
  Csource[c] += 0.5 * Cap[c] * phi[c];
}

void doubleSteepCells(const double* phi) {
  if (FlagDamp2 < 1 || FlagDamp2 > 3 || !phi) return;
  for (int c = WCStart; c <= WCEnd; ++c) {
    if (FlagDamp2 == 1 && (Ccellb[c] != 0 || Ccellt[c] != 0)) continue;
    if (!(steepnessRatio(c) > 1.1)) continue;
    doubleDiagonal(c, phi);
    if (FlagDamp2 != 3) continue;
    // The lateral neighbours follow at once, also those outside the range.
    for (int n : {Ccellw[c], Ccells[c], Ccelle[c], Ccelln[c]})
      if (isCell(n)) doubleDiagonal(n, phi);
  }
}

void turbiditycurrentSource() {
  if (!Cconc || WCStart > WCEnd) return;
  const double g = 1000.0 * 9.81 * (density - 1.0) * SourDens;
  // Laden water sinks against the water around it: only the differences of
  // the concentration between the cells drive a flow. Water laden alike
  // throughout weighs the same on every cubic metre, a hydrostatic pressure,
  // which the pressure force of w and the face fluxes do not take up exactly
  // on cells of unequal heights (as with the thermocline's weight): the
  // channel example with 0.001 of sediment in every cell moved by 4.5 % of
  // its top speed under F 18 1. So each cell weighs its concentration less
  // the volume mean of the water it acts on, taken against the first cell's
  // so that a uniform field gets exactly 0.
  const double* C = Cconc[0];
  const double first = C[WCStart];
  double volume = 0.0, weighted = 0.0;
  for (int c = WCStart; c <= WCEnd; ++c) {
    if (!(Cvol[c] > 0.0)) continue;
    volume += Cvol[c];
    weighted += Cvol[c] * (C[c] - first);
  }
  const double mean = volume > 0.0 ? weighted / volume : 0.0;
  bool weighed = false;
  for (int c = WCStart; c <= WCEnd; ++c) {
    weighed |= C[c] != 0.0;
    Csource[c] -= Cvol[c] * g * ((C[c] - first) - mean);
  }
  TurbidityAdded = true;
  if (weighed) TurbidityWeighed = true;
}

void thermoclineBuoyancy() {
  if (!Ccomp || WCStart > WCEnd) return;
  // The weight of each cell's density difference (N), as the other buoyancy
  // terms of w weigh theirs: the mass difference 1000 Cvol drho (kg) alone
  // would be a force 9.81 times too small.
  //
  // Only differences between the cells drive a flow: water of one density
  // throughout, at whatever temperature against the thermocline's, weighs
  // the same on every cubic metre, a hydrostatic pressure. The pressure
  // force of w and the face fluxes do not take up such a weight exactly (a
  // difference across two half cells of unequal heights, one-sided at the
  // bed and the top), so that a uniform weight drove a flow of its own (the
  // channel example with one component at 0 deg C everywhere moved by 0.16,
  // 4.5 and 21 % of its top speed under a thermocline at 1, 19.75 and 40 deg
  // C). The weight is therefore taken against the volume mean density of the
  // water it acts on, not against water at the thermocline temperature: the
  // two differ by the same weight in every cell, and the mean leaves none.
  // The densities are taken against the first cell's, so that a uniform
  // field gets exactly 0.
  const double* T = Ccomp[0];
  double r1;
  const double mean = meanWaterDensityExcess(WCStart, WCEnd, r1);
  for (int c = WCStart; c <= WCEnd; ++c)
    Csource[c] += 1000.0 * 9.81 * Cvol[c] * (mean - (waterDensity(T[c]) - r1));
}

void oneCellSource() {
  if (!Conecell) return;
  for (int c = WCStart; c <= WCEnd; ++c)
    if (Conecell[c] == 1) Cap[c] += 1000.0 * Cvol[c];
}

void sourceShallowDamp() {
  if (NoBlocks < 1 || !zval) return;
  const BlockRecord& b = block[1];
  const int zs = znumber;
  // east: the faces at grid line i between columns i and i+1; north: at j.
  for (int side = 0; side < 2; ++side) {
    const int iEnd = side == 0 ? b.i2 - 1 : b.i2, jEnd = side == 0 ? b.j2 : b.j2 - 1;
    for (int i = b.i1; i <= iEnd; ++i)
      for (int j = b.j1; j <= jEnd; ++j) {
        const int c = lowestCell(i, j);
        if (c == 0 || i < 1 || j < 1) continue;
        const int e = side == 0 ? Ccelle[c] : Ccelln[c], f = side == 0 ? Cflatee[c] : Cflaten[c];
        if (!isCell(e) || f < 1 || f > NoSurfaces || Fflagflow[f] != 1) continue;
        const int i0 = side == 0 ? i : i - 1, j0 = side == 0 ? j - 1 : j;
        const double d = gridLevel(i, j, zs) + gridLevel(i0, j0, zs) - gridLevel(i, j, 1) - gridLevel(i0, j0, 1);
        const double h = d > 0.0 ? 0.5 * d : 0.0;
        const double r = h / (Ckdist[c] + Ckdist[e]);
        if (ShallowFacesVisited++ == 0 || r < ShallowFaceLeastRatio) ShallowFaceLeastRatio = r;
        if (!(r < 0.5)) continue;
        ++ShallowFacesDamped;
        const double F = 1000.0 * (1.0 - r * r);
        int x = c, y = e;
        for (int guard = 0; isCell(x) && isCell(y) && guard <= NoCells; ++guard) {
          Cap[x] += F * std::fabs(Cxvel[x] * Fvx[f] + Cyvel[x] * Fvy[f]);
          Cap[y] += F * std::fabs(Cxvel[y] * Fvx[f] + Cyvel[y] * Fvy[f]);
          x = Ccellt[x];
          y = Ccellt[y];
        }
      }
  }
}

void sourceBridge() {
  if (!Barea || !Cbed) return;
  for (int n = 1; n <= BridgeNo && n < 20; ++n) {
    const BridgeBox& box = Bridge[n];
    for (int i = box.i1; i <= box.i2; ++i)
      for (int j = box.j1; j <= box.j2; ++j) {
        const int c0 = lowestCell(i, j);
        if (c0 == 0) continue;
        const int bc = Cbed[c0];
        if (bc < 1 || bc >= bedCellCapacity()) continue;
        const double L = std::sqrt(std::fabs(Barea[bc]));
        for (int c = c0, guard = 0; isCell(c) && guard <= NoCells; c = Ccellt[c], ++guard) {
          const double top = Czcenter[c] + Ckdist[c], bottom = Czcenter[c] - Ckdist[c];
          double o = std::fmax(0.0, std::fmin(top, box.zhigh) - std::fmax(bottom, box.zlow));
          if (box.coefficient < 0.7) o *= std::sqrt(Cxvel[c] * Cxvel[c] + Cyvel[c] * Cyvel[c]);
          Cap[c] += o * box.coefficient * L * 1000.0;
        }
      }
  }
}

void VelocitySources() {
  const int eq = Equation;
  boundary();
  if (FlagDragDLL > 0) extra_source();
  if (FlagDragDune == 1 && eq <= 3) computeDragDune();
  if (FlagThixoIsComputing == 0) stamp(5);
  if (FlagGravity > 0 || FlagGravityTerm > 0) GravityFunction(eq, WCStart, WCEnd);
  if (NoNestflater > 0) nestsource();
  if (Wind[0] > 1e-10 && eq != 3) WindFunction(eq);
  if (TemperatureFlag == 1 && FlagThermocline == 0) DensityGradients(3);
  if (FlagThermocline == 1 && eq == 3) thermoclineBuoyancy();
  if (FlagCoriolis == 1) CoriolisFunction();
  if (SourDens > 0.001 && eq == 3) turbiditycurrentSource();
  if (eq >= 0 && eq < kEquationTableSize && sou[eq] > 9) coeff_make_source(WFStart, WFEnd);
  if (OneCellSource == 1) oneCellSource();
  if (FlagCorrTrekant == 11 && Ctrekant && Cf)
    for (int c = WCStart; c <= WCEnd; ++c)
      if (Ctrekant[c] > 0) doubleDiagonal(c, Cf);
  doubleSteepCells(Cf);
  if (FlagShallowDamp > 0) sourceShallowDamp();
  if (BridgeNo > 0) sourceBridge();
}

void momentumSourceTerms() {
  const int eq = Equation;
  if (eq < 1 || eq > 3) return;
  if (FlagDragDLL > 0) extra_source();
  if (FlagDragDune == 1) computeDragDune();
  if (FlagGravity > 0 || FlagGravityTerm > 0) GravityFunction(eq, WCStart, WCEnd);
  if (Wind[0] > 1e-10 && eq != 3) WindFunction(eq);
  if (TemperatureFlag == 1 && FlagThermocline == 0) DensityGradients(3);
  if (FlagThermocline == 1 && eq == 3) thermoclineBuoyancy();
  if (FlagCoriolis == 1) CoriolisFunction();
  if (SourDens > 0.001 && eq == 3) turbiditycurrentSource();
  if (OneCellSource == 1) oneCellSource();
  if (FlagShallowDamp > 0) sourceShallowDamp();
  if (BridgeNo > 0) sourceBridge();
}

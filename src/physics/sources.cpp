// Weight of the water, surface slope, wind and Coriolis forces.
#include <algorithm>
#include <cmath>

#include "physics/physics.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

// Weight of cell c for the w equation with the column shares of F 181.
double columnWeight(int c, int mode) {
  const double V = Cvol[c];
  const int up = Ccellt[c], down = Ccellb[c];
  if (mode == 2 || (up == 0 && down == 0)) return 9810.0 * V;
  if (up > 0 && down == 0) return 4905.0 * (V + Cvol[up]);
  if (up == 0) return 4905.0 * (V + Cvol[down]);
  return mode == 1 ? 9810.0 * V : 2452.5 * (2.0 * V + Cvol[up] + Cvol[down]);
}

// Weight inside the thixotropic layer of the block record bl (first cell F).
void thixoWeight(int bl, bool subBedBlock) {
  const int F = block[bl].firstCell;
  for (int c = block[bl].firstCell; c <= block[bl].lastCell; ++c) {
    if (c < 1 || c > NoCells) continue;
    if (subBedBlock && c <= Bcellt[Cbed[c]]) continue;
    const double V = Cvol[c];
    const int up = Ccellt[c], down = Ccellb[c];
    double w = 0.0;
    if (up == F) {
      if (!subBedBlock || down > 0) w = 9810.0 * V;
    } else if (up > F) {
      w = down > 0 ? 9810.0 * V : 4905.0 * (V + Cvol[up]);
    } else if (down > 0) {
      w = 4905.0 * (V + Cvol[down]);
    } else if (!subBedBlock) {
      w = 9810.0 * V;
    }
    Csource[c] -= w;
  }
}

}  // namespace

void GravityFunction(int eq, int first, int last) {
  if (FlagThixo > 0 && FlagThixoIsComputing == 0) return;
  if (FlagGravityTerm >= 1 && (eq == 1 || eq == 2)) {
    // Each top cell of the range serves its whole column with the slope of
    // its surface, also cells of the column below the range; a column whose
    // top cell lies outside the range gets nothing from this call.
    SurfaceSlopeAdded = true;
    // A slide flow holds the lowest cell of each column at rest after each
    // momentum solve: over a range of such cells alone (a slide layer of one
    // cell per column) no velocity keeps the slope.
    bool kept = !SlideBottomsHeld;
    for (int c = first; c <= last && !kept; ++c) {
      const int b = Cbed[c];
      kept = !(b >= 1 && b < bedCellCapacity() && Bcellt[b] == c);
    }
    for (int c = first; c <= last; ++c) {
      if (Ccellt[c] != 0) continue;
      const int f = Cflatet[c];
      const double S = 9810.0 * (eq == 1 ? Fvx[f] : Fvy[f]);
      if (S != 0.0) (kept ? SurfaceSlopeTilted : SurfaceSlopeHeld) = true;
      for (int k = c, guard = 0; k > 0 && guard <= NoCells; k = Ccellb[k], ++guard) Csource[k] += S * Cvol[k];
    }
  }
  if (eq == 3 && FlagThixo == 0 && FlagGravity >= 1 && FlagGravity <= 3) {
    // The shares of 2 and 3 differ from those of 1 only where a cell's
    // neighbours in its column differ from it in volume (beyond the 1e-10
    // by which the grid's equal layers differ).
    const bool share = FlagGravity != 1 && first <= last;
    if (share) GravityShareAdded = true;
    for (int c = first; c <= last; ++c) {
      const double w = columnWeight(c, FlagGravity);
      if (share && !GravityShareDiffered && std::fabs(w - columnWeight(c, 1)) > 1e-9 * std::fabs(w))
        GravityShareDiffered = true;
      Csource[c] -= w;
    }
  }
  if (eq == 3 && FlagThixo >= 1) {
    if (FlagThixo == 1)
      thixoWeight(1, false);
    else if (NoBlocks >= 2 && block[2].subBed > 0)
      thixoWeight(2, true);
  }
  if (FlagGravity == 4 && eq == 1 && FlagThixo == 0)
    for (int c = first; c <= last; ++c) Csource[c] += 9810.0 * GravitySlope * Cvol[c];
}

double windSurfaceK(double W) { return 1.9999799999999998e-06 * W; }

double windSurfaceEpsilon(double kw, int c) { return kw * (std::sqrt(kw) * 0.164317 * 2.5) / (Ckdist[c] + 1e-20); }

void WindFunction(int eq) {
  if (eq == 3) return;
  if (eq != 1 && eq != 2 && eq != 5 && eq != 6) return;
  double U, cx, cy;
  windValues(U, cx, cy);
  const double W = windDrag(U);
  const double kw = windSurfaceK(W);
  // A cell of the depth-averaged block (F 68 1, 3) stands for its whole
  // column: the k and epsilon of the wind at the surface are not its own.
  const bool turbulence = eq == 5 || eq == 6;
  for (int c = WCStart; c <= WCEnd; ++c) {
    if (Ccellt[c] != 0) continue;
    if (turbulence && CflagDim && CflagDim[c] == 1) continue;
    const double A = Farea[Cflatet[c]];
    if (eq == 1) {
      Csource[c] += cx * kWindStressFactor * W * A;
    } else if (eq == 2) {
      Csource[c] += cy * kWindStressFactor * W * A;
    } else if (eq == 5) {
      Cap[c] += 1e30;
      Csource[c] += kw * 1e30;
    } else {
      Cap[c] += 1e30;
      Csource[c] += windSurfaceEpsilon(kw, c) * 1e30;
    }
  }
}

// The start field is at rest and its eddy viscosity is next to nothing: the
// first momentum solve would meet the whole wind stress on the top cells with
// the molecular viscosity alone (on a 10 m/s wind over a lidded channel the
// top cells took 24 m/s in the first iteration, and the main driver diverged
// from that jump). The top cells start with the k and epsilon the wind fixes
// there in every turbulence solve, so the stress is carried down from the
// first iteration on.
void windStartTurbulence() {
  if (!(Wind[0] > 1e-10) || (TurbulenceModel >= 4 && TurbulenceModel <= 7)) return;
  if (!Ckinen || !Cepsilon || !Ccellt || !Ckdist) return;
  double U, cx, cy;
  windValues(U, cx, cy);
  const double kw = windSurfaceK(windDrag(U));
  if (!(kw > 0.0)) return;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellt[c] != 0) continue;
    if (CflagDim && CflagDim[c] == 1) continue;
    Ckinen[c] = kw;
    Cepsilon[c] = windSurfaceEpsilon(kw, c);
  }
}

// The stabiliser of F 80 (second value) is an implicit weight R on the
// diagonal; its explicit twin R times the component's current value goes to
// the source, so that the pair damps the change of an iteration only and
// vanishes in a converged field, which is then that of the Coriolis force
// alone (F 51 with the same f). Without the twin the weight was a drag that
// does not depend on f: the straight channel converged to a plug flow.
void CoriolisFunction() {
  if (Equation != 1 && Equation != 2) return;
  const double f = Coriolis;
  for (int c = WCStart; c <= WCEnd; ++c) {
    const double u = Cxvel[c], v = Cyvel[c];
    const double L = std::sqrt(2.0 * Cvol[c] * Ckdist[c]);
    double R;
    if (Equation == 1) {
      Csource[c] += 1000.0 * f * v * Cvol[c];
      R = relaxCoriolis * std::fabs(1000.0 * f * v - 1000.0 * u) * L;
    } else {
      Csource[c] -= 1000.0 * f * u * Cvol[c];
      // Both stabilisers weigh against u, the x velocity.
      R = relaxCoriolis * std::fabs(1000.0 * f * u - 1000.0 * u) * L;
    }
    Cap[c] += R;
    Csource[c] += R * (Equation == 1 ? u : v);
  }
}

// Friction of thin single-cell columns at the edge of the wet area (F 7 P),
// or of the cells within the roughness height near the bed (F 92 2, 3): an
// added diagonal that brakes the velocity there; with F 7 P the k equation
// of a thin single cell is drawn to the value its roughness allows.
void TSCstabilityFunction(int eq) {
  for (int b = WBStart; b <= WBEnd; ++b) {
    const int c = Bcellt[b];
    if (c <= 0) continue;
    const bool thinSingle = Ccellt[c] == 0 && Ckdist[c] < 0.5 * MinVertDist &&
                            (Ccelle[c] == 0 || Ccellw[c] == 0 || Ccelln[c] == 0 || Ccells[c] == 0);
    const double side = std::sqrt(Barea[b]);
    if (eq <= 3 && FlagBedPoros == 1) {
      if (!thinSingle) continue;
      const double vel = Equation == 1 ? Cxvel[c] : Equation == 2 ? Cyvel[c] : Czvel[c];
      Cap[c] += std::fabs(vel) * 1000.0 * 0.3 * Ckdist[c] * side;
    } else if (eq <= 3 && (PorosWallFlag == 2 || PorosWallFlag == 3)) {
      // The roughness height is the bed's: that of the column's lowest cell.
      const double limit = Croughness[c] * BPWparam1;
      double below = 0.0;  // height of the bottom face of the cell above the bed
      for (int k = c; k > 0; k = Ccellt[k]) {
        const double z = below + Ckdist[k];
        if (z < limit) {
          const double vel = PorosWallFlag == 3 ? std::sqrt(Cxvel[k] * Cxvel[k] + Cyvel[k] * Cyvel[k])
                             : Equation == 1    ? Cxvel[k]
                             : Equation == 2    ? Cyvel[k]
                                                : Czvel[k];
          Cap[k] += 2.0 * Ckdist[k] * 1000.0 * std::fabs(vel) * BPWparam2 * side;
        }
        below += 2.0 * Ckdist[k];
      }
    } else if (eq == 5 && FlagBedPoros == 1 && thinSingle) {
      const double h = 2.0 * Ckdist[c];
      const double kc = 0.47453 * h * std::pow(Croughness[c] / h, 0.333333);
      Cap[c] += std::max(0.0, Ckinen[c] - kc) * Cap[c] / kc;
    }
  }
}

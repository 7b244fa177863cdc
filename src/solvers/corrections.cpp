// The SIMPLE corrections: the solved pressure correction p' (in Cf) corrects
// the face mass fluxes, the cell velocities and the cell pressure.
#include <omp.h>

#include <algorithm>
#include <cmath>

#include "flow/cellequations.h"
#include "solvers/corrections.h"
#include "solvers/differences.h"
#include "solvers/share.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/correctionsmet.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

// ---- Words of the variants ----

inline bool single(int c) { return Ccellb[c] == 0 && Ccellt[c] == 0; }
// Counts the lateral neighbours that exist, 0 to 4; an index of 0 means none. The thin-edge rules
// ask for fewer than 4, so a thin cell enclosed on all sides is corrected like any other.
inline int lateralCount(int c) { return (Ccellw[c] > 0) + (Ccelle[c] > 0) + (Ccells[c] > 0) + (Ccelln[c] > 0); }
// Thin single cells: strictly below half the minimum height for the fluxes,
// at most half of it for the velocities.
inline bool thinEdgeForFlux(int c) { return single(c) && Ckdist[c] < 0.5 * MinVertDist && lateralCount(c) < 4; }
// With MinVertDist 0.1, a single cell of Ckdist 0.05 is thin here but not for the fluxes, whose
// comparison is strict.
inline bool thinEdgeForVelocity(int c) {
  return single(c) && Ckdist[c] <= 0.5 * MinVertDist && lateralCount(c) < 4;
}
// Follows the downward links to the cell with nothing below it. The guard ends the walk if the
// links form a loop.
inline int bottomOf(int c) {
  for (int guard = 0; Ccellb[c] > 0 && guard <= NoCells; ++guard) c = Ccellb[c];
  return c;
}
// Ckdist is half a cell height, hence the factor 2. The sum starts at the bottom cell, so every
// cell of a column gets the same full depth.
inline double columnDepth(int c) {
  double h = 0.0;
  for (int k = bottomOf(c), guard = 0; k > 0 && guard <= NoCells; k = Ccellt[k], ++guard) h += 2.0 * Ckdist[k];
  return h;
}
// Falls with the square below 1 and joins 1 without a jump: a ratio of 0.5 gives 0.25.
inline double depthFactor(double r) { return r < 1.0 ? r * r : 1.0; }

// ---- Flux rule ----

enum class FluxRule { Every, NotThinEdge, NotThinEdgeBottom2, DepthScaled, TopLayer, None };

// The plain variants are settled first, so FlagTFS 11 cannot change their rule. It does replace
// the rule of all others, variant 3 included. Without it, variants such as 10, 20 and 30 end at
// None and leave the fluxes as they are.
FluxRule fluxRule() {
  const int v = FlagSimpleCorrections;
  const bool plain = v == 0 || v == 4 || v == 5 || v == 7 || v == 8 || v == 9 || v == 11 || v == 50 || v == 51;
  if (plain) return FluxRule::Every;
  if (FlagTFS == 11) return FluxRule::TopLayer;
  switch (v) {
    case 1: return FluxRule::NotThinEdge;
    case 2: return FluxRule::NotThinEdgeBottom2;
    case 3: return FluxRule::Every;
    case 6: return FluxRule::DepthScaled;
    default: return FluxRule::None;
  }
}

// Interpolates CinvAp to the face, each cell weighted by the other side's distance, so the nearer
// cell counts more. Distances 1 and 3 with values 2 and 6 give (1 * 6 + 3 * 2) / 4 = 3.
inline double correctionCoefficient(int f, int c1, int c2) {
  const double d1 = Fdist1[f], d2 = Fdist2[f];
  return 1000.0 * Farea[f] * Farea[f] * (d1 * CinvAp[c2] + d2 * CinvAp[c1]) / (d1 + d2);
}

void correctFluxes(int ff, int fl, const double* p) {
  const FluxRule rule = fluxRule();
  if (rule == FluxRule::None) return;
  // Outside the plain variants the third value of F 69 at 1 leaves out the
  // faces between stacked cells.
  const bool plainVariant = rule == FluxRule::Every && FlagSimpleCorrections != 3;
  const bool skipStacked = !plainVariant && Seiche3 == 1;
  // The faces that 1 and 2 leave out (F 157 0 corrects them), and those
  // that 6 corrects by less.
  long leftOut = 0, scaled = 0;
  for (int f = ff; f <= fl; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    // A face without a cell on both sides has no p' difference to use and keeps its flux.
    if (c1 <= 0 || c2 <= 0) continue;
    if (skipStacked && (Ftype1[f] == 5 || Ftype2[f] == 5)) continue;
    double s = 1.0;
    switch (rule) {
      case FluxRule::NotThinEdge:
        if (thinEdgeForFlux(c1) || thinEdgeForFlux(c2)) {
          ++leftOut;
          continue;
        }
        break;
      case FluxRule::NotThinEdgeBottom2:
        // Besides thin edges, this leaves out faces beside a column whose bottom cell has fewer
        // than two lateral neighbours, even if the face lies higher up.
        if (thinEdgeForFlux(c1) || thinEdgeForFlux(c2) || lateralCount(bottomOf(c1)) < 2 ||
            lateralCount(bottomOf(c2)) < 2) {
          ++leftOut;
          continue;
        }
        break;
      case FluxRule::DepthScaled:
        // The ratio is the mean depth of the two columns over MinVertDist. Depths 0.04 and 0.08
        // with MinVertDist 0.1 give 0.6, so the flux gets 0.36 of its correction.
        s = depthFactor((columnDepth(c1) + columnDepth(c2)) / (2.0 * MinVertDist));
        if (s < 1.0) ++scaled;
        break;
      case FluxRule::TopLayer:
        // Faces between two top cells keep their flux; under the same flag topCellPressure sets
        // the pressure of those cells from the cell below.
        if (Ccellt[c1] == 0 && Ccellt[c2] == 0) continue;
        break;
      default: break;
    }
    // A higher p' in the first cell adds flux from the first cell to the second.
    Fflux[f] += s * correctionCoefficient(f, c1, c2) * (p[c1] - p[c2]);
  }
  if (leftOut > 0) EdgeVariantApart += leftOut;
  if (scaled > 0) CellRuleVariantApart += scaled;
}

// ---- Velocity rule ----

inline Diffs ruleDiffs(const double* p, int c) {
  return {difference(p, c, Ccellw[c], Ccelle[c]), difference(p, c, Ccells[c], Ccelln[c]),
          difference(p, c, Ccellb[c], Ccellt[c])};
}

// The lateral change of u and v and the change of w for differences d and
// factor f; the velocities are lowered by them.
struct Change {
  double u, v, w;
};

inline Change change(int c, const Diffs& d, double f) {
  // Each direction's difference is weighted by CinvAp and its area squared, then turned to x, y
  // and z by the grid derivatives. The vertical difference enters w alone. The caller divides by
  // the cell volume through f.
  const double Ai = CinvAp[c] * Careax[c] * Careax[c], Aj = CinvAp[c] * Careay[c] * Careay[c],
               Ak = CinvAp[c] * Careaz[c] * Careaz[c];
  return {f * (Cdxdi[c] * Ai * d.i + Cdxdj[c] * Aj * d.j), f * (Cdydi[c] * Ai * d.i + Cdydj[c] * Aj * d.j),
          f * (Cdzdi[c] * Ai * d.i + Cdzdj[c] * Aj * d.j + Cdzdk[c] * Ak * d.k)};
}

inline void apply(int c, const Change& ch, bool withW) {
  Cxvel[c] -= ch.u;
  Cyvel[c] -= ch.v;
  if (withW) Czvel[c] -= ch.w;
}

enum class VelocityVariant { V0, V0prime, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V20, V30, V50, V51, Damped, None };

// The order of the tests decides. Variant 0 with Seiche3 0, 50 and 51 come before the damping, so
// a positive FlagDamp3 leaves them alone but replaces all others. Without damping, variant 0 with
// Seiche3 2 reaches the default and corrects no velocity.
VelocityVariant velocityVariant() {
  const int v = FlagSimpleCorrections;
  if (v == 0 && Seiche3 == 0) return VelocityVariant::V0;
  if (v == 50) return VelocityVariant::V50;
  if (v == 51) return VelocityVariant::V51;
  if (FlagDamp3 > 0) return VelocityVariant::Damped;
  if (v == 0 && Seiche3 != 2) return VelocityVariant::V0prime;
  switch (v) {
    case 1: return VelocityVariant::V1;
    case 2: return VelocityVariant::V2;
    case 3: return VelocityVariant::V3;
    case 4: return VelocityVariant::V4;
    case 5: return VelocityVariant::V5;
    case 6: return VelocityVariant::V6;
    case 7: return VelocityVariant::V7;
    case 8: return VelocityVariant::V8;
    case 9: return VelocityVariant::V9;
    case 10: return VelocityVariant::V10;
    case 11: return VelocityVariant::V11;
    case 20: return VelocityVariant::V20;
    case 30: return FlagTFS == 11 ? VelocityVariant::V30 : VelocityVariant::None;
    default: return VelocityVariant::None;
  }
}

// One-sided differences halved where the face toward the missing neighbour
// has (almost) no area; `halved` tells whether either was.
inline Diffs halvedAtClosedFaces(const double* p, int c, bool& halved) {
  Diffs d = ruleDiffs(p, c);
  const bool w = Ccellw[c] > 0, e = Ccelle[c] > 0, s = Ccells[c] > 0, n = Ccelln[c] > 0;
  // True when exactly one of the two neighbours exists and the face on the other side is closed;
  // with a western neighbour only, the eastern face is tested.
  const bool closedI = w != e && Farea[w ? Cflatee[c] : Cflatew[c]] < 1e-10;
  const bool closedJ = s != n && Farea[s ? Cflaten[c] : Cflates[c]] < 1e-10;
  if (closedI) d.i *= 0.5;
  if (closedJ) d.j *= 0.5;
  halved = closedI || closedJ;
  return d;
}

// A call of the variants that correct as variant 0 does (with F 388 1)
// but for a rule of their own, with the cells that rule met.
inline void countCellRule(long apart) {
  // The call is counted even when no cell met the rule, so a variant that ran without effect can
  // be told from one that never ran.
  ++CellRuleVariantCalls;
  if (apart > 0) CellRuleVariantApart += apart;
}

// The cap of variant 51 from the size of the first grid cell. Its lengths
// are taken as distances, so that grid lines running toward -x or -y do not
// turn every correction round; a zero size gives no cap.
double cap51() {
  // A cap of 3 / v treats cells smaller than a third of the reference volume as if they had that
  // volume. Lengths 2 and 5 with MinVertDist0 0.3 give v = 3 and a cap of 1, so a cell of 0.5 gets
  // factor 1 instead of 2.
  const double v = std::fabs((xval[2][2] - xval[1][2]) * (yval[2][2] - yval[2][1]) * MinVertDist0);
  return v > 0.0 ? 3.0 / v : HUGE_VAL;
}

void correctVelocities(int cf, int cl, const double* p) {
  const VelocityVariant variant = velocityVariant();
  // With the third value of F 69 other than 0, the variants that pass this flag leave the vertical
  // velocity alone.
  const bool w69 = Seiche3 == 0;
  switch (variant) {
    case VelocityVariant::None: return;
    case VelocityVariant::V0:
      // The one variant whose velocity correction is scaled by relaxSimpleCorr.
      for (int c = cf; c <= cl; ++c) apply(c, change(c, ruleDiffs(p, c), relaxSimpleCorr / Cvol[c]), true);
      return;
    case VelocityVariant::V0prime:
      for (int c = cf; c <= cl; ++c) apply(c, change(c, ruleDiffs(p, c), 1.0 / Cvol[c]), false);
      return;
    case VelocityVariant::V1: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        // A thin edge cell keeps all its velocity components, not a reduced correction.
        if (!thinEdgeForVelocity(c))
          apply(c, change(c, ruleDiffs(p, c), 1.0 / Cvol[c]), w69);
        else
          ++apart;
      }
      ++EdgeVariantCalls;
      if (apart > 0) EdgeVariantApart += apart;
      return;
    }
    case VelocityVariant::V2: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        // The second test looks at the bottom cell, so a whole column with fewer than two lateral
        // neighbours there is left uncorrected.
        if (!thinEdgeForVelocity(c) && lateralCount(bottomOf(c)) >= 2)
          apply(c, change(c, ruleDiffs(p, c), 1.0 / Cvol[c]), w69);
        else
          ++apart;
      }
      ++EdgeVariantCalls;
      if (apart > 0) EdgeVariantApart += apart;
      return;
    }
    case VelocityVariant::V3: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        const Change ch = change(c, ruleDiffs(p, c), 1.0 / Cvol[c]);
        // The column is judged at its bottom cell: its depth without the top cell.
        const int b = bottomOf(c);
        // Cells with nothing above them are not added, so a column of one cell has h = 0.
        double h = 0.0;
        for (int k = b, guard = 0; k > 0 && Ccellt[k] > 0 && guard <= NoCells; k = Ccellt[k], ++guard)
          h += 2.0 * Ckdist[k];
        // Compares the depth with the width of the bottom face. A depth of 0.4 over a face of 25
        // gives 0.08, which takes the limited branch.
        if (h / std::sqrt(Farea[Cflateb[b]]) <= 0.1) {
          // The change of u and v is held within this speed, built from the depth, roughness and
          // turbulent energy at the bottom cell. For a single cell h = 0 makes U zero, so its
          // horizontal velocity does not change. The vertical velocity is not touched in this
          // branch.
          const double U = 4.54 * std::pow(h / (Croughness[b] + 1e-20), 0.166667) * std::sqrt(Ckinen[b]);
          Cxvel[c] -= std::clamp(ch.u, -U, U);
          Cyvel[c] -= std::clamp(ch.v, -U, U);
          ++apart;
        } else {
          apply(c, ch, true);
        }
      }
      ++EdgeVariantCalls;
      if (apart > 0) EdgeVariantApart += apart;
      return;
    }
    case VelocityVariant::V4:
    case VelocityVariant::V5: {
      long apartCells = 0;
      for (int c = cf; c <= cl; ++c) {
        Diffs d = ruleDiffs(p, c);
        // Holds for a single cell that lacks a neighbour in both directions. One with both west
        // and east neighbours is treated normally even if south and north are missing.
        const bool apart = single(c) && !(Ccellw[c] > 0 && Ccelle[c] > 0) && !(Ccells[c] > 0 && Ccelln[c] > 0);
        if (single(c)) d.k = 0.0;
        if (!apart) {
          apply(c, change(c, d, 1.0 / Cvol[c]), w69);
          continue;
        }
        ++apartCells;
        if (variant == VelocityVariant::V4) {
          // Uses the product of the two areas in place of each one's square: areas 2 and 3 give 6
          // for both directions instead of 4 and 9.
          const double A = CinvAp[c] * Careax[c] * Careay[c];
          Cxvel[c] -= A * (Cdxdi[c] * d.i + Cdxdj[c] * d.j) / Cvol[c];
          Cyvel[c] -= A * (Cdydi[c] * d.i + Cdydj[c] * d.j) / Cvol[c];
        } else {
          const double Ai = CinvAp[c] * Careax[c] * Careax[c];
          // The change of the x velocity is at most a fifth of its present size, 0.1 at a velocity
          // of 0.5. It must be taken before Cxvel is changed.
          const double limit = 0.2 * std::fabs(Cxvel[c]);
          Cxvel[c] -= std::clamp(Ai * (Cdxdi[c] * d.i + Cdxdj[c] * d.j) / Cvol[c], -limit, limit);
          Cyvel[c] -= Ai * (Cdydi[c] * d.i + Cdydj[c] * d.j) / Cvol[c];
        }
      }
      countCellRule(apartCells);
      return;
    }
    case VelocityVariant::V6: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        // The same factor as in the flux rule, but from the cell's own column: at half of
        // MinVertDist the correction is a quarter.
        const double g = depthFactor(columnDepth(c) / MinVertDist);
        apply(c, change(c, ruleDiffs(p, c), g / Cvol[c]), true);
        if (g < 1.0) ++apart;
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::V7: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        const bool open = Farea[Cflatee[c]] > 1e-10 && Farea[Cflaten[c]] > 1e-10 && Farea[Cflates[c]] > 1e-10 &&
                          Farea[Cflatew[c]] > 1e-10;
        // A cell is passed over if it is single, at most half of MinVertDist0 in Ckdist and has at
        // least one closed lateral face; failing any of these, it is corrected in full.
        if (!single(c) || Ckdist[c] > 0.5 * MinVertDist0 || open)
          apply(c, change(c, ruleDiffs(p, c), 1.0 / Cvol[c]), true);
        else
          ++apart;
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::V8: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        bool halved;
        apply(c, change(c, halvedAtClosedFaces(p, c, halved), 1.0 / Cvol[c]), true);
        if (halved) ++apart;
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::V9: {
      // The cells corrected otherwise than by variant 0 (with F 388 1).
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        // Without a thixotropic layer every cell moves freely.
        const double r = Cthixorat ? std::min(Cthixorat[c], 1.0) : 1.0;
        bool halved;
        // The cube damps strongly: a ratio of 0.5 leaves an eighth of the correction, on top of
        // any halving at closed faces.
        apply(c, change(c, halvedAtClosedFaces(p, c, halved), r * r * r / Cvol[c]), true);
        if (halved || r < 1.0) ++apart;
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::V10:
      for (int c = cf; c <= cl; ++c)
        apply(c, change(c, thinFaceDiffs(p, c, Ccellw[c], Ccelle[c], Ccells[c], Ccelln[c]), 1.0 / Cvol[c]), w69);
      return;
    case VelocityVariant::V20:
      for (int c = cf; c <= cl; ++c) {
        // A missing neighbour is replaced by the alternative one of that side; where the
        // alternative array is not allocated, it stays missing.
        auto sub = [c](int nb, const int* alt) { return nb > 0 || !alt ? nb : alt[c]; };
        const Diffs d = thinFaceDiffs(p, c, sub(Ccellw[c], CcellAw), sub(Ccelle[c], CcellAe), sub(Ccells[c], CcellAs),
                                      sub(Ccelln[c], CcellAn));
        apply(c, change(c, d, 1.0 / Cvol[c]), w69);
      }
      return;
    case VelocityVariant::V11:
      for (int c = cf; c <= cl; ++c) {
        // This variant changes the vertical velocity alone, from the vertical difference alone.
        const double Ak = CinvAp[c] * Careaz[c] * Careaz[c];
        Czvel[c] -= Cdzdk[c] * Ak * difference(p, c, Ccellb[c], Ccellt[c]) / Cvol[c];
      }
      return;
    case VelocityVariant::V30:
      for (int c = cf; c <= cl; ++c) {
        const int t = Ccellt[c], b = Ccellb[c];
        // Top cells keep their velocity, and past this test the cell above exists, which the
        // difference below relies on.
        if (t <= 0) continue;
        Diffs d = ruleDiffs(p, c);
        d.k = b > 0 ? 0.5 * (p[t] - p[b]) : p[t] - p[c];
        apply(c, change(c, d, 1.0 / Cvol[c]), w69);
      }
      return;
    case VelocityVariant::V50: {
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        Diffs d = ruleDiffs(p, c);
        double f = 1.0 / Cvol[c];
        // Every single cell loses its vertical difference, but only one with a missing lateral
        // neighbour also has its correction halved.
        if (single(c)) {
          d.k = 0.0;
          if (lateralCount(c) < 4) {
            f *= 0.5;
            ++apart;
          }
        }
        apply(c, change(c, d, f), true);
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::V51: {
      const double cap = cap51();
      long apart = 0;
      for (int c = cf; c <= cl; ++c) {
        if (1.0 / Cvol[c] > cap) ++apart;
        apply(c, change(c, ruleDiffs(p, c), std::min(1.0 / Cvol[c], cap)), true);
      }
      countCellRule(apart);
      return;
    }
    case VelocityVariant::Damped:
      for (int c = cf; c <= cl; ++c) {
        double f = 1.0 / Cvol[c];
        // The bed cell's plan area over that of the bottom face: a vertical
        // bottom face (no plan area) gives an infinite ratio and is damped.
        const double az = Faz[Cflateb[c]], bedArea = Barea[Cbed[c]];
        // A bed area of 12 over a bottom face of 10 gives 1.2 and is damped; with FlagDamp3 at 2
        // the factor becomes a quarter. This variant is chosen only for a positive FlagDamp3, so
        // the division has a nonzero divisor.
        if (az == 0.0 ? bedArea > 0.0 : bedArea / az > 1.1) f *= 0.5 / FlagDamp3;
        apply(c, change(c, ruleDiffs(p, c), f), true);
      }
      return;
  }
}

// The water-level change of each column from the difference between the
// mean p' of the column and those of its lateral neighbour columns.
void levelChange(int cf, int cl, const double* p) {
  if ((FlagTFS2 != 1 && FlagTFS2 != 2) || !Bdeltah) return;
  auto meanAbove = [p](int c) {
    double s = 0.0;
    for (int k = c, guard = 0; k > 0 && guard <= NoCells; k = Ccellt[k], ++guard) s += p[k];
    const int n = Bnocells[Cbed[c]];
    return n > 0 ? s / n : 0.0;
  };
  for (int c = cf; c <= cl; ++c) {
    // Acting at bottom cells lets each column add its change once.
    if (Ccellb[c] != 0) continue;
    const double P = meanAbove(c);
    double S = 0.0;
    int n = 0;
    for (int m : {Ccellw[c], Ccelle[c], Ccells[c], Ccelln[c]})
      if (m > 0) {
        // Sums the excess over each neighbour, averaged below by n. A mean of 300 beside 100 and
        // 200 gives 200 + 100 = 300, or 150 per neighbour.
        S += P - meanAbove(m);
        ++n;
      }
    // A column without lateral neighbours has its change set back to zero, while the others
    // accumulate over the calls.
    if (n == 0)
      Bdeltah[Cbed[c]] = 0.0;
    else
      Bdeltah[Cbed[c]] += relax[4] * 0.0001019 * S / n;
  }
}

// Holds the pressure between zero and the hydrostatic pressure at the depth of the cell centre.
// The walk starts at top cells, and columns of one cell get the lower bound alone.
void slideLayerBounds(int cf, int cl) {
  for (int c = cf; c <= cl; ++c) Cpres[c] = std::max(Cpres[c], 0.0);
  for (int c = cf; c <= cl; ++c) {
    if (Ccellt[c] != 0 || Bcellt[Cbed[c]] == c) continue;
    double d = Ckdist[c];
    for (int x = c, guard = 0; x > 0 && guard <= NoCells; ++guard) {
      Cpres[x] = std::min(Cpres[x], 9810.0 * d);
      const int below = Ccellb[x];
      if (below <= 0) break;
      // The step from centre to centre is the sum of the two half heights. Half heights 0.1 and
      // 0.2 give depths 0.1 and 0.4, so limits of 981 and 3924.
      d += Ckdist[x] + Ckdist[below];
      x = below;
    }
  }
}

void topCellPressure(int cf, int cl) {
  for (int c = cf; c <= cl; ++c) {
    const int b = Ccellb[c];
    if (Ccellt[c] != 0 || b <= 0) continue;
    // Linear from zero at the top of the column through the centre of the cell below. Half heights
    // 0.1 on top and 0.2 below give 0.1 / 0.4, a quarter of the lower pressure.
    Cpres[c] = Cpres[b] * Ckdist[c] / (2.0 * Ckdist[c] + Ckdist[b]);
  }
}

}  // namespace

// Limits p' in place, so a cell handled later sees neighbours already limited and the result
// depends on the order of the walk.
void FilterPressure() {
  double* p = Cf;
  const BlockRecord& B = block[1];
  if (!p || !zval) return;
  for (int i = std::max(B.i1, 0); i <= B.i2 && i < xnumber; ++i)
    for (int j = std::max(B.j1, 0); j <= B.j2 && j < ynumber; ++j)
      for (int c = static_cast<int>(zval[i][j][0]), guard = 0; c > 0 && c <= NoCells && guard <= NoCells;
           c = Ccellt[c], ++guard) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        int m = 0;
        for (int nb : {Ccellw[c], Ccelle[c], Ccells[c], Ccelln[c]})
          if (nb > 0) {
            lo = std::min(lo, p[nb]);
            hi = std::max(hi, p[nb]);
            ++m;
          }
        // Cells with all four neighbours are left as solved, and one without any has no range to
        // be held to.
        if (m < 1 || m > 3) continue;
        // The margin grows with the width of the bed cell: an area of 25 gives 4905, so neighbours
        // between 100 and 300 allow -4805 to 5205.
        const double delta = 981.0 * std::sqrt(Barea[Cbed[c]]);
        p[c] = std::clamp(p[c], lo - delta, hi + delta);
      }
}

// Must end before the first chunk starts, since the chunks read p' of neighbours that may lie in
// another chunk.
void SimpleCorrectionsBefore() {
  if (FlagFilterPressure == 1) FilterPressure();
}

// Corrects one range of faces and cells. With a positive FlagStressTerm no correction is made;
// values 100 and 101 set or raise the pressure from Csource instead, and false tells the caller to
// leave out the steps after.
bool SimpleCorrectionsChunk(int ff, int fl, int cf, int cl) {
  const double* p = Cf;
  if (FlagStressTerm > 0) {
    if (FlagStressTerm == 100)
      for (int c = cf; c <= cl; ++c) Cpres[c] = 0.2 * Csource[c];
    else if (FlagStressTerm == 101)
      for (int c = cf; c <= cl; ++c) Cpres[c] += 0.2 * Csource[c];
    return false;
  }
  correctFluxes(ff, fl, p);
  correctVelocities(cf, cl, p);
  levelChange(cf, cl, p);
  // With FlagSIMPLE above 1 the fluxes and velocities are corrected but the pressure is not.
  if (FlagSIMPLE <= 1)
    for (int c = cf; c <= cl; ++c) Cpres[c] += relaxPressure * p[c];
  return true;
}

// These steps need the results of all chunks, as they sum listed faces and walk whole columns. The
// stress test is repeated here because the parallel stage does not look at what the chunks return.
void SimpleCorrectionsAfter(int cf, int cl) {
  if (FlagStressTerm > 0) return;
  // The own face of a cell with a quasi-neighbour list carries the sum of
  // the corrected listed faces, not a correction of its own.
  if (QNFlag > 0) sumQuasiNeighbourFluxes();
  if (FlagCorrTrekant5 > 0) TrekantPresCorr(cf, cl);
  if (FlagFilterPressure == 2 && FlagThixoIsComputing == 1) slideLayerBounds(cf, cl);
  if (FlagTFS == 11) topCellPressure(cf, cl);
}

void SimpleCorrections(int ff, int fl, int cf, int cl) {
  SimpleCorrectionsBefore();
  if (SimpleCorrectionsChunk(ff, fl, cf, cl)) SimpleCorrectionsAfter(cf, cl);
}

void SimpleCorrectionsStage() {
  const int P = NoProcessesSolver;
  // Without a chunk count, or with this switch at 1, the whole work range is corrected in one
  // serial call.
  if (P == 0 || FlagOpenMP[4] == 1) {
    SimpleCorrections(WFStart, WFEnd, WCStart, WCEnd);
    return;
  }
  SimpleCorrectionsBefore();
#pragma omp parallel
  {
    int begin, end;
    // The number of chunks is fixed by P, not by the threads, so with fewer threads one thread
    // works through several chunks in turn.
    staticShare(P, omp_get_num_threads(), omp_get_thread_num(), begin, end);
    for (int chunk = begin; chunk < end; ++chunk) {
      int f0, f1, c0, c1;
      faceChunk(chunk, f0, f1);
      cellChunk(chunk, c0, c1);
      SimpleCorrectionsChunk(f0, f1, c0, c1);
    }
  }
  // Runs after the parallel region has ended, when every chunk is complete.
  SimpleCorrectionsAfter(WCStart, WCEnd);
}

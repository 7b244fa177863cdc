// The source of the pressure-correction equation: each cell's mass defect,
// the storage of a moving surface, and the water the discharge groups bring
// in or take out.
#include <algorithm>
#include <cmath>
#include <vector>

#include "state/transient.h"
#include "grid/inflowprofile.h"
#include "io/sidefiles.h"
#include "solvers/groupwater.h"
#include "solvers/solver.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/discharges.h"
#include "state/flowstate.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

constexpr int kGroups = 9;

// Subtracts d from Csource of every cell of the column that starts at its
// bottom cell c.
void subtractFromColumn(int c, double d) {
  for (int k = c, guard = 0; k > 0 && guard <= NoCells; k = Ccellt[k], ++guard) Csource[k] -= d;
}

int columnCells(int c) {
  int n = 0;
  for (int k = c; k > 0 && n <= NoCells; k = Ccellt[k]) ++n;
  return n;
}

// Each cell writes only its own defect: with F 206 threads the cells are
// shared out among them, with the same result.
void massDefect() {
  const int first = WCStart, last = WCEnd;
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0)
  for (int c = first; c <= last; ++c)
    Csource[c] = -(Fflux[Cflatee[c]] - Fflux[Cflatew[c]] + Fflux[Cflaten[c]] - Fflux[Cflates[c]] +
                   Fflux[Cflatet[c]] - Fflux[Cflateb[c]]);
}

void columnLevelChange() {
  if (FlagTFS2 <= 0 || !Bdeltah) return;
  const double dt = std::max(TimeStep, stimeWL2 - stimeWL1);
  if (!(dt > 0.0)) return;
  for (int b = 1; b <= NoBCells; ++b) {
    const int c = Bcellt[b];
    if (c <= 0 || Bnocells[b] <= 0) continue;
    subtractFromColumn(c, Bdeltah[b] * 1000.0 * Barea[b] / (Bnocells[b] * dt));
  }
}

void surfaceTerms() {
  if (FlagTFS <= 0) return;
  // The storage of F 287 7 is the water a surface move puts into a column
  // over the time between moves: a steady flow has no time step (F 33 holds
  // 1e-20 there), and the term would be 1e20 times the move.
  if (FlagGlobFlux == 7 && transientRun() && Surfaces && zval && IterWaterUpdate > 0) {
    double** S = Surfaces[4];
    for (int b = 1; b <= NoBlocks && b < 100; ++b) {
      const BlockRecord& B = block[b];
      if (B.gridLevel != 0 || SurfUpdate[b] != 1) continue;
      // The block's own columns i1..i2, j1..j2: a column of the block beside
      // it must not get the storage twice.
      for (int i = std::max(B.i1, 1); i <= B.i2 && i < xnumber; ++i)
        for (int j = std::max(B.j1, 1); j <= B.j2 && j < ynumber; ++j) {
          const int c = static_cast<int>(zval[i][j][0]);
          if (c <= 0 || c > NoCells) continue;
          const int n = columnCells(c);
          const double d = 250.0 * (S[i][j] + S[i - 1][j] + S[i][j - 1] + S[i - 1][j - 1]) * Barea[Cbed[c]] /
                           (IterWaterUpdate * TimeStep) / n;
          subtractFromColumn(c, d);
        }
    }
  }
  if (transientRun() && NoBCells > 0 && FlagTFS4 >= 1 && FlagTFS4 <= 3) {
    for (int b = 1; b <= NoBCells; ++b) {
      const int bottom = Bcellt[b];
      if (bottom <= 0) continue;
      const double A = Barea[b];
      if (FlagTFS4 == 1) {
        if (Bnocells[b] <= 0) continue;
        const double add = A * relaxPressure * TransInnerIter / (Bnocells[b] * 9.81 * TimeStep);
        for (int k = bottom; k > 0; k = Ccellt[k]) Cap[k] += add;
      } else if (FlagTFS4 == 2) {
        int top = bottom;
        while (Ccellt[top] > 0) top = Ccellt[top];
        Cap[top] += 1000.0 * A * A * CinvAp[top];
      } else {
        for (int k = bottom; k > 0; k = Ccellt[k]) Cap[k] += 1000.0 * A * A * CinvAp[k];
      }
    }
  }
}

}  // namespace

double currentDischarges() {
  int lo = 0, hi = 0;
  double w = 0.0;
  const bool series = seriesInterval(lo, hi, w);
  for (int j = 1; j <= kGroups; ++j)
    if (!series || DischargeStruct[j].surfno > 0 || j <= 2) DischargeArray[j] = seriesDischarge(j);
  if (!series) return 0.0;
  return TimeInHout ? w * TimeInHout[lo] + (1.0 - w) * TimeInHout[hi] : 0.0;
}

namespace {

void globalBalance() {
  GlobFluxDefect = 0.0;
  if (FlagMPI != 0) return;
  for (int j = 1; j <= kGroups; ++j) {
    const DischargeGroup& G = DischargeStruct[j];
    if (G.surfno < 1 || !(DischargeArray[j] > 1e-8)) continue;
    GlobFluxDefect += G.inflow != 0 ? DischargeArray[j] : -DischargeArray[j];
  }
}

bool twoDimensionalRange() { return WCStart >= 1 && WCStart <= NoCells && CflagDim[WCStart] == 1; }

template <typename Fn>
void forTwoDimensionalSourceBlocks(Fn fn) {
  for (int b = 1; b <= NoBlocks - 1 && b < 100; ++b)
    if (block[b].nestLevel == 0 && block[b].kind == 0) fn(block[b]);
}

// ---- Distributions of a group's discharge over the cells at its faces ----

inline double cellTop(int c) { return Czcenter[c] + Ckdist[c]; }
inline double cellBottom(int c) { return Czcenter[c] - Ckdist[c]; }
inline int levelOf(const DischargeGroup& G, int e) { return std::clamp(G.faceLevel[e], 0, MaxCyclicLevels - 1); }

void localNormalFlux(const DischargeGroup& G) {
  for (int e = 0; e < groupFaceCount(G); ++e) {
    const int f = G.face[e], c = groupFaceCell(f);
    const double m = 1000.0 * Farea[f] * (-Fin[f]) * (Cxvel[c] * Fvx[f] + Cyvel[c] * Fvy[f]);
    if (m >= 0.0) Csource[c] -= m;
  }
}

double weirFactor(double r) {
  if (r > 3.0) return 1.316;
  if (r >= 0.3) return std::pow(r, 0.25);
  return 0.74;
}

void weir(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  if (n < 1 || !(Q > 0.0)) return;  // a group that takes no water has no weir flow
  double Ag = 1e-20;
  for (int e = 0; e < n; ++e) Ag += Farea[G.face[e]];
  const int ca = groupFaceCell(G.face[0]), cb = groupFaceCell(G.face[n - 1]);
  const double dx = Cxcenter[ca] - Cxcenter[cb], dy = Cycenter[ca] - Cycenter[cb];
  const double W = std::sqrt(dx * dx + dy * dy) + 1e-20 + Cjdist[ca] + Cjdist[cb];
  const double r = 1000.0 * std::sqrt(9.81 * Ag / W) / Q;
  const double factor = weirFactor(r);
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e];
    Csource[groupFaceCell(f)] -= Farea[f] * Q * factor / Ag;
  }
}

void shapedProfile(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  double top = -100000.0, bottom = 100000.0;
  for (int e = 0; e < n; ++e) {
    const int c = groupFaceCell(G.face[e]);
    top = std::max(top, cellTop(c));
    bottom = std::min(bottom, cellBottom(c));
  }
  auto weight = [&](int c) { return std::min(1.0, 2.0 * (top - Czcenter[c]) / (top - bottom)); };
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += Farea[G.face[e]] * weight(groupFaceCell(G.face[e]));
  const double q = Q / (sum + 1e-30);
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e], c = groupFaceCell(f);
    Csource[c] += weight(c) * Farea[f] * q;
  }
}

void logarithmicProfile(const DischargeGroup& G, double Q) {
  static thread_local std::vector<double> flux;
  logInflowFluxes(G, Q, flux);
  for (int e = 0; e < groupFaceCount(G); ++e)
    if (const int c = groupFaceCell(G.face[e])) Csource[c] += flux[static_cast<std::size_t>(e)];
}

void cyclicProfile(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += Farea[G.face[e]] * cyclicU[levelOf(G, e)];
  const double q = Q / (sum + 1e-30);
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e];
    Csource[groupFaceCell(f)] += Farea[f] * cyclicU[levelOf(G, e)] * q;
  }
}

void cyclicStart() {
  const DischargeGroup &G1 = DischargeStruct[1], &G2 = DischargeStruct[2];
  const int n = std::min(groupFaceCount(G1), groupFaceCount(G2));
  auto weight = [&](int e) {
    return std::max(1e-4, 0.5 * (Cxvel[groupFaceCell(G1.face[e])] + Cxvel[groupFaceCell(G2.face[e])]));
  };
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += Farea[G1.face[e]] * weight(e);
  const double q = DischargeArray[1] / (sum + 1e-30);
  for (int e = 0; e < n; ++e) Csource[groupFaceCell(G1.face[e])] += weight(e) * Farea[G1.face[e]] * q;
}

void inflowFileProfile(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  auto walk = [&](double q, bool add) {
    double sum = 0.0;
    int J = 1;
    for (int e = 0; e < n; ++e) {
      const int f = G.face[e], c = groupFaceCell(f);
      if (Ccellt[c] == 0) ++J;
      if (J > inflowj || J >= 500) break;
      const int K = G.faceLevel[e] + 1;
      if (K > inflowk || K < 0 || K > 50) continue;
      const double w = Fax[f] * inflowu[J][K] + Fay[f] * inflowv[J][K];
      if (add)
        Csource[c] += w * q;
      else
        sum += w;
    }
    return sum;
  };
  const double q = Q / (walk(0.0, false) + 1e-30);
  walk(q, true);
}

void depthTest(const DischargeGroup& G, double Q, bool critical, double hout) {
  const int n = groupFaceCount(G);
  const double vbar = G.area > 0.0 ? 0.001 * Q / G.area : 0.0;
  double tops = 0.0, bottoms = 0.0;
  int nbottom = 0, ntop = 0;
  for (int e = 0; e < n; ++e) {
    const int c = groupFaceCell(G.face[e]);
    if (Ccellt[c] == 0) {
      tops += cellTop(c);
      ++ntop;
    }
    if (Ccellb[c] == 0) {
      bottoms += cellBottom(c);
      ++nbottom;
    }
  }
  // A section without a bottom or top cell has no depth or level to judge:
  // the smaller of the two fluxes is taken.
  bool larger;
  if (critical)
    larger = nbottom > 0 && (tops - bottoms) / nbottom > vbar * vbar / 9.81;
  else
    larger = ntop > 0 && tops / ntop > hout;
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e], c = groupFaceCell(f);
    const double qf = -Fin[f] * (Cxvel[c] * Fax[f] + Cyvel[c] * Fay[f] + 1e-20);
    const double pf = Farea[f] * vbar;
    Csource[c] -= 1000.0 * (larger ? std::max(pf, qf) : std::min(pf, qf));
  }
}

void cyclicOutflow(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  auto weight = [&](int e) {
    const int f = G.face[e];
    return std::max(0.0, -Fin[f] * (Fax[f] * cyclicU[levelOf(G, e)] + 1e-20));
  };
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += weight(e);
  const double q = Q / (sum + 1e-40);
  for (int e = 0; e < n; ++e) Csource[groupFaceCell(G.face[e])] -= weight(e) * q;
}

void velocityWeightedOutflow(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  auto weight = [&](int e) {
    const int f = G.face[e], c = groupFaceCell(f);
    return std::max(0.0, -Fin[f] * ((Cxvel[c] + 1e-10) * Fax[f] + Cyvel[c] * Fay[f]));
  };
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += weight(e);
  const double q = Q / (sum + 1e-40);
  for (int e = 0; e < n; ++e) Csource[groupFaceCell(G.face[e])] -= weight(e) * q;
}

// Uniform over the group's area.
void uniform(const DischargeGroup& G, double Q) {
  const int n = groupFaceCount(G);
  double sum = 0.0;
  for (int e = 0; e < n; ++e) sum += Farea[G.face[e]];
  const double q = Q / (sum + 1e-30);
  const double sign = G.inflow == 1 ? 1.0 : -1.0;
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e];
    Csource[groupFaceCell(f)] += sign * Farea[f] * q;
  }
}

bool surfaceOutletMethod() { return FlagTFS == 1 || (FlagTFS >= 15 && FlagTFS <= 19); }

void distributeGroup(int j, double hout) {
  const DischargeGroup& G = DischargeStruct[j];
  const double Q = DischargeArray[j];
  const bool in = G.inflow == 1, out = G.inflow == 0;
  const bool cyclicFlags = FlagHaveReadCyclic == 1 || FlagHaveInitiatedCyclic == 1;
  if (out && surfaceOutletMethod() && FlagSurfDownstream == 3) return localNormalFlux(G);
  if (out && surfaceOutletMethod() && FlagSurfDownstream == 1) return weir(G, Q);
  if (in && FlagShapeInflow == 1 && Q > 0.0) return shapedProfile(G, Q);
  if (in && FlagLogInflow > 0 && Q > 0.0) return logarithmicProfile(G, Q);
  if (in && FlagCyclic != 0 && cyclicFlags) return cyclicProfile(G, Q);
  if (j == 1 && in && FlagCyclic > 0 && DischargeStruct[2].inflow == 0 && Iter > FlagCyclic &&
      FlagHaveReadCyclic == 0 && FlagHaveInitiatedCyclic == 0)
    return cyclicStart();
  if (j == 1 && in && inflowj >= 1) return inflowFileProfile(G, Q);
  if (out && FlagSurfPresDownstream == 3) return depthTest(G, Q, true, hout);
  if (out && FlagSurfPresDownstream == 4) return depthTest(G, Q, false, hout);
  if (out && FlagCyclic < 0 && FlagHaveInitiatedCyclic > 0) return cyclicOutflow(G, Q);
  if (out && G.update == 1) return velocityWeightedOutflow(G, Q);
  if (G.update == 0 || in) return uniform(G, Q);
}

// On a coarse level of the grid sequencing the groups reach the coarse cells
// that hold their cells (MGSGrid - 1 links up). A level above 2 holds only
// the full 2 x 2 groups of the level below, so some group faces may have no
// cell there: they are left out, and the outflow of the level is scaled so
// that in and out stand in the same ratio as on the real grid. A level
// that drops more of the outflow section than of the inflow section would
// otherwise lose or gain water in every iteration.
int coarseGroupCell(int f, int hops) {
  int c = groupFaceCell(f);
  for (int h = 0; h < hops && c > 0; ++h) c = c < MaxCeller ? MGSCpoint[c][0] : 0;
  return c >= 1 && c <= NoCells ? c : 0;
}

// How group j reaches its coarse cells: uniform by area, or weighted by the
// coarse outflow velocity (F 237 second value 1), or not at all.
enum class CoarseMode { none, uniform, velocity };

CoarseMode coarseMode(const DischargeGroup& G) {
  if (G.update == 0 || G.inflow == 1) return CoarseMode::uniform;
  if (G.inflow == 0 && G.update == 1) return CoarseMode::velocity;
  return CoarseMode::none;
}

double coarseVelocityWeight(int f, int c) {
  return std::max(0.0, -Fin[f] * ((Cxvel[c] + 1e-10) * Fax[f] + Cyvel[c] * Fay[f]));
}

// The signed water group j gives on the real grid and on the level, and the
// factor per unit weight of a covered face on the level.
struct CoarseShare {
  double real = 0.0, level = 0.0, perWeight = 0.0;
  bool byVelocity = false;
};

CoarseShare coarseShare(int j, int hops) {
  const DischargeGroup& G = DischargeStruct[j];
  const double Q = DischargeArray[j];
  const int n = groupFaceCount(G);
  CoarseShare s;
  const CoarseMode mode = coarseMode(G);
  if (mode == CoarseMode::none) return s;
  if (mode == CoarseMode::uniform) {
    double area = 0.0, covered = 0.0;
    for (int e = 0; e < n; ++e) {
      const int f = G.face[e];
      area += Farea[f];
      if (coarseGroupCell(f, hops)) covered += Farea[f];
    }
    const double sign = G.inflow == 1 ? 1.0 : -1.0;
    s.perWeight = sign * Q / (area + 1e-30);
    s.real = area > 0.0 ? sign * Q : 0.0;
    s.level = s.perWeight * covered;
    return s;
  }
  // By the velocity of the coarse cells over the covered faces; a level at
  // rest takes the outflow by area.
  double weights = 0.0, area = 0.0;
  for (int e = 0; e < n; ++e) {
    const int f = G.face[e];
    if (const int c = coarseGroupCell(f, hops)) {
      weights += coarseVelocityWeight(f, c);
      area += Farea[f];
    }
  }
  s.real = -Q;
  s.byVelocity = weights > 1e-30;
  const double total = s.byVelocity ? weights : area;
  s.perWeight = total > 0.0 ? -Q / total : 0.0;
  s.level = total > 0.0 ? -Q : 0.0;
  return s;
}

void distributeCoarseLevel() {
  if (!MGSCpoint) return;
  const int hops = MGSGrid - 1;
  CoarseShare share[kGroups + 1];
  double in0 = 0.0, out0 = 0.0, inL = 0.0, outL = 0.0;
  for (int j = 1; j <= kGroups; ++j) {
    if (DischargeStruct[j].surfno < 1) continue;
    share[j] = coarseShare(j, hops);
    (share[j].real >= 0.0 ? in0 : out0) += share[j].real;
    (share[j].real >= 0.0 ? inL : outL) += share[j].level;
  }
  // The level's outflow in the real grid's ratio to its inflow; a level that
  // reaches none of the outflow takes no inflow either.
  const double outScale = in0 > 0.0 && outL < 0.0 ? (inL / in0) * (out0 / outL) : 1.0;
  const double inScale = in0 > 0.0 && out0 < 0.0 && !(outL < 0.0) ? 0.0 : 1.0;
  for (int j = 1; j <= kGroups; ++j) {
    const DischargeGroup& G = DischargeStruct[j];
    if (G.surfno < 1 || share[j].perWeight == 0.0) continue;
    const double scale = share[j].real < 0.0 ? outScale : inScale;
    for (int e = 0; e < groupFaceCount(G); ++e) {
      const int f = G.face[e];
      const int c = coarseGroupCell(f, hops);
      if (!c) continue;
      const double w = share[j].byVelocity ? coarseVelocityWeight(f, c) : Farea[f];
      Csource[c] += scale * share[j].perWeight * w;
    }
  }
}

void outletConditions(bool setPressure) {
  if (FlagGravity <= 0 || (FlagSurfPresDownstream != 1 && FlagSurfPresDownstream != 2)) return;
  for (int j = 1; j <= kGroups; ++j) {
    const DischargeGroup& G = DischargeStruct[j];
    if (G.inflow != 0) continue;
    for (int e = 0; e < groupFaceCount(G); ++e) {
      const int c = groupFaceCell(G.face[e]);
      Csource[c] = 0.0;
      if (!setPressure || FlagSurfPresDownstream != 1) continue;
      double h = Ckdist[c];
      for (int k = Ccellt[c], guard = 0; k > 0 && guard <= NoCells; k = Ccellt[k], ++guard) h += 2.0 * Ckdist[k];
      Cpres[c] = 9810.0 * h;
    }
  }
}

void distributeGroups(double hout) {
  if (MGSGrid <= 1) {
    for (int j = 1; j <= kGroups; ++j)
      if (DischargeStruct[j].surfno >= 1) distributeGroup(j, hout);
  } else {
    distributeCoarseLevel();
  }
}

}  // namespace

void addDischargeGroupWater() {
  distributeGroups(currentDischarges());
  outletConditions(false);
}

void dischargeGroupWaterOfCells(std::vector<double>& w) {
  w.assign(static_cast<std::size_t>(std::max(NoCells, 0)) + 1, 0.0);
  if (!Csource || NoCells < 1) return;
  double* const kept = Csource;
  Csource = w.data();
  addDischargeGroupWater();
  Csource = kept;
  w[0] = 0.0;
}

void pressure_fluxes() {
  massDefect();
  columnLevelChange();
  surfaceTerms();
  const double hout = currentDischarges();
  globalBalance();
  const bool twoD = twoDimensionalRange();
  if (twoD)
    forTwoDimensionalSourceBlocks([](const BlockRecord& B) {
      for (int c = std::max(B.firstCell, 1); c <= B.lastCell && c <= NoCells; ++c) Csource[c] = 0.0;
    });
  distributeGroups(hout);
  if (twoD) {
    int k = WCStart;
    forTwoDimensionalSourceBlocks([&k](const BlockRecord& B) {
      for (int c = std::max(B.firstCell, 1); c <= B.lastCell && c <= NoCells; ++c) {
        if (Ccellt[c] != 0) continue;
        double sum = 0.0;
        for (int m = c, guard = 0; m > 0 && guard <= NoCells; m = Ccellb[m], ++guard) sum += Csource[m];
        Csource[k++] += sum;
      }
    });
  }
  outletConditions(true);
  GlobClampedDefect = 0.0;
  if (FlagPresCorrStab >= 2) {
    const double lim = 0.01 * FlagPresCorrStab;
    for (int c = WCStart; c <= WCEnd; ++c) {
      const double clamped = std::clamp(Csource[c], -lim, lim);
      GlobClampedDefect += Csource[c] - clamped;
      Csource[c] = clamped;
    }
  }
}

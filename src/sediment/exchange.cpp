// Suspended load with exchange with the bed (F 37 2 and 3). In every inner
// iteration the bottom cell of each water column receives the pick-up from
// the bed, S = min(limit, P): P the pick-up at the effective bed
// concentration, the limit what the bed can supply within the step plus
// what settles (so the net erosion S - D never exceeds the supply). Then
// every size is solved and cleaned. The bed treatment is serial; the linear
// solvers run their own parallel regions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "flow/stages.h"
#include "state/log.h"
#include "sediment/fractions.h"
#include "sediment/morphology.h"
#include "sediment/multilayer.h"
#include "sediment/steproutines.h"
#include "sediment/suspended.h"
#include "solvers/sizesolvers.h"
#include "solvers/solver.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"

namespace {

inline int bedFirst() { return std::max(WBStart, 1); }
inline int bedLast() { return std::min(WBEnd, bedCellCapacity() - 1); }
inline int bottomCell(int b) {
  const int c = Bcellt[b];
  return c >= 1 && c <= NoCells ? c : 0;
}

// Settling through the bed face of c (kg/s of water, x volume fraction):
// w A 1000 per unit concentration.
inline double settling(int l, int c) { return fallvelo[l] * Faz[Cflateb[c]] * 1000.0; }

// A cohesive size below its critical shear is not picked up.
inline bool heldByCohesion(int l, int c) { return cohesive[l] > 1e-10 && cohesive[l] > 300.0 * Ckinen[c]; }

// F 304: the effective bed concentration at least the cell's, and above 1 at
// most the equilibrium one.
inline double bedVersion(double x, int l, int b, int c) {
  if (FlagBedVer > 0) x = std::max(x, Cconc[l][c]);
  if (FlagBedVer > 0 && FlagBedVer != 1) x = std::min(x, Bconc[l][b]);
  return x;
}

void statusText(const char* fmt, int n) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, n);
  setMessage(text);
}

// F 261 2: after the inner iterations the coarse cells under nested blocks
// take the fine concentrations of sizes 1..sizes (relaxed by F 261 2nd).
void nestingTransfer(int sizes) {
  if (FlagCoupledNesting != 2 || !Cconc) return;
  for (int l = 1; l <= sizes; ++l) {
    if (!Cconc[l]) continue;
    Cf = Cconc[l];
    CoupledSolverNesting();
  }
}

// F 261 12, one size: before each inner solve the coarse cells under nested
// blocks take the coupling terms that draw them towards their fine cells, as
// the flow's F 261 11..19 do before a solve. The flow builds its equation
// afresh for every solve; here it is built once per step, so the terms are
// taken off after the solve and every inner iteration couples the step's
// own equation instead of piling the terms up.
struct CoupledSolve {
  bool on = false;
  std::vector<double> ap, source;
  CoupledSolve() : on(FlagCoupledNesting == 12 && NoCells >= 1) {
    if (!on) return;
    ap.resize(static_cast<size_t>(NoCells) + 1);
    source.resize(ap.size());
  }
  void solve() {
    if (on) {
      std::copy_n(Cap, ap.size(), ap.begin());
      std::copy_n(Csource, source.size(), source.begin());
      CoupledSolver2Nesting();
    }
    solver();
    if (on) {
      std::copy(ap.begin(), ap.end(), Cap);
      std::copy(source.begin(), source.end(), Csource);
    }
  }
};

void solveSize(int l, int n, bool source1, bool source3) {
  indexl = l;
  if ((source1 && BedLoadVectorFlag == 1 && n == 1) || (source3 && BedLoadVectorFlag == 3 && n == iter_morph / 2))
    BedVectorSourceCalc(l);
  Cf = Cconc[l];
  if (sizeOwnSides())
    solver2m(l);
  else
    solver2(l);
  clip(l);
}

int activeLayer(int b) { return NoBedLayers == 2 ? 1 : std::clamp(BlayerTop[b], 0, NoBedLayers); }

// The last solve of a step settles (settleLastSolve) with the rows its
// sizes are relaxed with.
SizeRows sizeRows() {
  return sizeOwnSides() ? SizeRows::OwnSides : SizeRows::Size;
}

// The bed exchange of a step (kg of grains): what settles through the bed
// faces at the current concentrations less what the bed gives up, and the
// two added (the turnover), over the bed cells of the work range and sizes
// 1..sizes; pick(l, b) the pick-up (kg/s of water units) given to the
// bottom cell of b.
struct BedExchange {
  double net = 0.0, turnover = 0.0;
};
template <class Pick>
BedExchange bedExchange(int sizes, Pick pick) {
  BedExchange e;
  for (int b = bedFirst(); b <= bedLast(); ++b) {
    const int c = bottomCell(b);
    if (c == 0) continue;
    for (int l = 1; l <= sizes; ++l) {
      const double D = Cconc[l][c] * settling(l, c), S = pick(l, b);
      e.net += D - S;
      e.turnover += std::fabs(D) + std::fabs(S);
    }
  }
  const double kg = TimeStep * density;
  e.net *= kg;
  e.turnover *= kg;
  return e;
}

// The pick-up of a step is formed from the concentrations of the inner
// iteration before it, and the settled last solve then moves the bottom
// cells to the equation that pick-up makes. Where the inner iterations had
// not brought the field there (relaxations that spread slower, as F 164 27
// and 31 on the dredged trench: 1 and 0.3 % of the step's turnover, 6 and
// 2 % of ten steps' bed change), what the bed gives up no longer matches
// what settles and the step's bed change is the count of iterations' more
// than the flow's. So the step goes on, an inner iteration and a settled
// solve at a time (round), while the last one moved the bed exchange by
// more than kExchangeShare of its turnover, at most exchangeRoundsMax
// times; a step that ends unsettled says so. before: the net exchange
// before the settled last solve.
constexpr double kExchangeShare = 1e-5;
template <class Measure, class Round>
void settleExchange(double before, Measure measure, Round round) {
  BedExchange e = measure();
  double moved = std::fabs(e.net - before);
  int rounds = 0;
  while (moved > kExchangeShare * e.turnover && rounds < exchangeRoundsMax) {
    before = e.net;
    round();
    e = measure();
    moved = std::fabs(e.net - before);
    ++rounds;
  }
  if (moved > kExchangeShare * e.turnover)
    logf(
        "Warning: the sediment iterations of the step at %lf s ended unconverged: %d more inner iterations "
        "past F 4's %d still moved its bed exchange by %lg kg, %lg %% of the %lg kg that bed and water "
        "exchanged (bound %lg %%)\n",
        stimet, rounds, iter_morph, moved, 100.0 * moved / e.turnover, e.turnover, 100.0 * kExchangeShare);
}

}  // namespace

double findSuspFraction(int b) {
  if (lnumber < 1) return 1.0;
  const int c = bottomCell(b);
  double s = 0.0;
  for (int l = 1; l <= lnumber; ++l)
    if (Bconc[l][b] > 1e-8) s += Cconc[l][c] / Bconc[l][b];
  return s > 0.02 && s < 1.0 ? 1.0 / s : 1.0;
}

void morphology_tsc_solver_tsc2_single() {
  // The lateral slope source of F 78 1 and 3 belongs to this solve alone.
  forgetSlopeSource();
  if (iter_morph < 1) return nestingTransfer(1);
  CoupledSolve coupled;
  // The sources the coefficient step left, and the pick-up of the last
  // inner iteration, which Bsource keeps after the call.
  std::vector<double> base(static_cast<size_t>(std::max(bedLast(), 0)) + 1), pick(base.size());
  for (int b = bedFirst(); b <= bedLast(); ++b) base[b] = Bsource[1][b];
  const auto treat = [&] {
    for (int b = bedFirst(); b <= bedLast(); ++b) {
      const int c = bottomCell(b);
      if (c == 0) continue;
      const double D = Cconc[1][c] * settling(1, c);
      const double A = TimeStep > 0.0 ? erodibleMass(1, b, c, false, 0) * SolidFrac / TimeStep : 0.0;
      const double limit = heldByCohesion(1, c) ? 0.0 : D + A;
      const double x = bedVersion(Bconc[1][b], 1, b, c);
      const double S = std::min(limit, settling(1, c) * x);
      Csource[c] = base[b] + S + keptSlopeSource(1, c);
      pick[b] = S;
    }
  };
  // The slope source of F 78 3 belongs to its one inner iteration, not to
  // the rounds that settle the exchange after them.
  const auto solveOne = [&](int n, bool slopeSource) {
    statusText("Iter, %d   ", n);
    indexl = 1;
    if (slopeSource && BedLoadVectorFlag == 3 && n == iter_morph / 2) BedVectorSourceCalc(1);
    Cf = Cconc[1];
    coupled.solve();
    clip(1);
  };
  for (int n = 0; n < iter_morph; ++n) {
    treat();
    solveOne(n, true);
  }
  // The coupling terms of nested blocks are not the step's equation: the
  // settled solve would add them up.
  if (!coupled.on) {
    const auto settle = [] {
      settleLastSolve(1, 1, SizeRows::Shared, [](int) {
        indexl = 1;
        Cf = Cconc[1];
        solver();
        clip(1);
      });
    };
    const auto measure = [&] { return bedExchange(1, [&](int, int b) { return pick[b]; }); };
    const double before = measure().net;
    settle();
    settleExchange(before, measure, [&] {
      treat();
      solveOne(iter_morph - 1, false);
      settle();
    });
  }
  for (int b = bedFirst(); b <= bedLast(); ++b)
    if (bottomCell(b) != 0) Bsource[1][b] = pick[b];
  nestingTransfer(1);
}

void morphology_tsc_solver_tsc2_multiple() {
  // The lateral slope source of F 78 1 and 3 belongs to this solve alone.
  forgetSlopeSource();
  if (iter_morph < 1) return nestingTransfer(lnumber);
  if (FlagFracVer0 == 1)
    for (int l = 1; l <= lnumber; ++l)
      for (int b = bedFirst(); b <= bedLast(); ++b) {
        const int c = bottomCell(b);
        if (c != 0) Capm[l][c] += settling(l, c) - Fflux[Cflateb[c]];
      }
  // The sources the coefficient step left, and the pick-up of the last
  // inner iteration, which Bsource keeps after the call; per size l and
  // bed cell b at l x cells + b.
  const size_t cells = static_cast<size_t>(std::max(bedLast(), 0)) + 1;
  std::vector<double> base(cells * static_cast<size_t>(lnumber + 1)), pick(base.size());
  const auto at = [cells](int l, int b) { return static_cast<size_t>(l) * cells + static_cast<size_t>(b); };
  for (int l = 1; l <= lnumber; ++l)
    for (int b = bedFirst(); b <= bedLast(); ++b) base[at(l, b)] = Bsource[l][b];
  const auto treat = [&](int n) {
    statusText(" Sediment iter %d         ", n);
    for (int l = 1; l <= lnumber; ++l)
      for (int b = bedFirst(); b <= bedLast(); ++b) {
        const int c = bottomCell(b);
        if (c == 0) continue;
        const int top = activeLayer(b);
        if (FlagSumFractions == 2) {
          double sum = 1e-30;
          for (int m = 1; m <= lnumber; ++m) sum += Cconc[m][c];
          Cconc[0][c] = sum;
        }
        const double D = Cconc[l][c] * settling(l, c);
        const double A = TimeStep > 0.0 ? erodibleMass(l, b, c, true, FlagBedVol) * SolidFrac / TimeStep : 0.0;
        const double limit = heldByCohesion(l, c) ? 0.0 : A + D;
        double x = BSedDistrib[top][l][b] * Bconc[l][b];
        if (FlagSumFractions == 1) x *= findSuspFraction(b);
        if (FlagSumFractions == 2) x = std::max(x, Cconc[l][c] / Cconc[0][c] * Bconc[l][b]);
        if (FlagSumFractions == 3) x = Bconc[l][b];
        x = bedVersion(x, l, b, c);
        double S = std::min(limit, settling(l, c) * x);
        if (!(S >= 1e-30)) S = 0.0;
        Csourcem[l][c] = base[at(l, b)] + S + keptSlopeSource(l, c);
        pick[at(l, b)] = S;
      }
  };
  for (int n = 0; n < iter_morph; ++n) {
    treat(n);
    for (int l = 1; l <= lnumber; ++l) solveSize(l, n, true, true);
  }
  const auto settle = [] {
    settleLastSolve(1, lnumber, sizeRows(), [](int l) { solveSize(l, iter_morph - 1, false, false); });
  };
  const auto measure = [&] { return bedExchange(lnumber, [&](int l, int b) { return pick[at(l, b)]; }); };
  const double before = measure().net;
  settle();
  settleExchange(before, measure, [&] {
    treat(iter_morph - 1);
    for (int l = 1; l <= lnumber; ++l) solveSize(l, iter_morph - 1, false, false);
    settle();
  });
  for (int l = 1; l <= lnumber; ++l)
    for (int b = bedFirst(); b <= bedLast(); ++b)
      if (bottomCell(b) != 0) Bsource[l][b] = pick[at(l, b)];
  nestingTransfer(lnumber);
}

// The bottom cells as a layer of their own: their vertical coefficients are
// left out, the exchange with the bed is driven by the horizontal ones. The
// storage term of the step is already in Bsource (and its coefficient in
// Capm), so no second storage term is added.
void morphology_tsc_solver_tsc2_multiple_v2() {
  // The lateral slope source of F 78 1 and 3 belongs to this solve alone.
  forgetSlopeSource();
  if (iter_morph < 1) return nestingTransfer(lnumber);
  const double T = TimeStep > 0.0 ? 1000.0 / TimeStep : 0.0;
  for (int l = 1; l <= lnumber; ++l)
    for (int b = bedFirst(); b <= bedLast(); ++b) {
      const int c = bottomCell(b);
      if (c != 0) Capm[l][c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + T * Cvol[c] + Bap[l][b];
    }
  const auto solveBottom = [](int l) {
    indexl = l;
    Cf = Cconc[l];
    solver2bed(l);
    clip(l);
  };
  for (int n = 0; n < iter_morph; ++n) {
    const bool last = n == iter_morph - 1;
    statusText(" Sediment iter %d         ", n);
    for (int l = 1; l <= lnumber; ++l)
      for (int b = bedFirst(); b <= bedLast(); ++b) {
        const int c = bottomCell(b);
        if (c == 0) continue;
        const int top = activeLayer(b);
        const double G = Capm[l][c] - T * Cvol[c];
        const double S = std::min(G * BSedDistrib[1][l][b] * BSedDistrib[1][0][b] * SolidFrac,
                                  G * (BSedDistrib[top][l][b] * Bconc[l][b] - Cconc[l][c]));
        Csourcem[l][c] = S + Bsource[l][b] + keptSlopeSource(l, c);
        if (last) Bsource[l][b] = 0.0;
      }
    statusText("Iter: %d ", n);
    for (int l = 1; l <= lnumber; ++l) {
      indexl = l;
      if ((BedLoadVectorFlag == 1 && n == 1) || (BedLoadVectorFlag == 3 && n == iter_morph / 2))
        BedVectorSourceCalc(l);
      solveBottom(l);
    }
  }
  settleLastSolve(1, lnumber, SizeRows::BedOnly, solveBottom);
  nestingTransfer(lnumber);
}

// The supply of a multi-layer column reaches the active thickness T below
// the bed as the step has changed it so far. Two things keep that from
// depending on how the inner iterations reach it:
// - A column whose every size that the flow would take is held by its
//   supply would only deepen its supply by T an inner iteration (its change
//   so far plus T), so that the number of inner iterations, not the flow,
//   set its erosion: on the dredged trench, with one size of 0.3 mm, 50 of
//   them gave a first step of -1 918 kg, 500 -2 330 kg. Such a column takes
//   its supply down to T below the bed that its unheld pick-up would leave.
//   Where some size is not held by its supply, the change so far decides,
//   and the iterations close on the supply from above.
// - Sediment that this step laid down above the old bed lies in the supply
//   too, with the shares of what settles: a column whose deposit outgrew T
//   had no supply below it, so none of its sizes had a share and nothing
//   was picked up there whatever the flow.
// The set depths of F 447 (other than 0 and 1) are not tied to the bed's
// change and stay as they are.
namespace {

struct ColumnSupply {
  double a[51];
  double share[51];
};

// The shares of the sizes in the supply of bed cell b between depth and the
// bed changed by move: the stack's grain volumes a (from
// computeAvailableFraction) and, above the old bed, the deposit of the step
// by the shares of settling D.
void supplyShares(int b, double move, double depth, const double D[], ColumnSupply& s) {
  computeAvailableFraction(b, s.a, depth);
  double deposit[51] = {};
  double total = 0.0;
  if (move > 0.0) {
    const double thick = move - std::max(depth, 0.0);
    double sumD = 0.0;
    for (int l = 1; l <= lnumber; ++l) sumD += D[l];
    if (thick > 0.0 && sumD > 0.0)
      for (int l = 1; l <= lnumber; ++l) deposit[l] = thick * SolidFrac * D[l] / sumD;
  }
  for (int l = 1; l <= lnumber; ++l) total += s.a[l] + deposit[l];
  for (int l = 1; l <= lnumber; ++l) s.share[l] = (s.a[l] + deposit[l]) / (total + 1e-30);
}

bool depthFollowsBed() { return FlagArmourDepth == 0 || FlagArmourDepth == 1; }

}  // namespace

void morphology_tsc_solver_tsc3_standard() {
  // The lateral slope source of F 78 1 and 3 belongs to this solve alone.
  forgetSlopeSource();
  if (!Bupflux || !Bbedchange || !Bsolidfraction) return;
  const double T = activeThickness();
  for (int b = bedFirst(); b <= bedLast(); ++b) {
    Bedmove[b] = 0.0;
    for (int l = 1; l <= lnumber; ++l) Bupflux[l][b] = 0.0;
  }
  ColumnSupply supply;
  double D[51], P[51], S[51];
  const auto treat = [&](int n) {
    statusText("Iter, %d   ", n);
    for (int b = bedFirst(); b <= bedLast(); ++b) {
      const int c = bottomCell(b);
      if (c == 0) continue;
      const int top = std::clamp(BlayerTop[b], -1, NoBedLayers);
      double Z = 0.0;
      for (int k = top; k >= 0; --k) Z -= BSedDistrib[k][0][b];
      const double move = Bedmove[b];
      const bool eroding = move < 0.0;
      const double tau = 300.0 * Ckinen[c];
      for (int l = 1; l <= lnumber; ++l) D[l] = Cconc[l][c] * settling(l, c);
      // The pick-up of every size with the supply down to depth; whether
      // every size that would erode is held by its supply, and the bed
      // (m, down) that the unheld pick-up would take.
      const auto pickUp = [&](double depth, double& demand) {
        supplyShares(b, move, depth, D, supply);
        bool anyWants = false, allHeld = true;
        demand = 0.0;
        for (int l = 1; l <= lnumber; ++l) {
          const double A = TimeStep > 0.0 ? supply.a[l] * Barea[b] * 1000.0 / TimeStep : 0.0;
          double limit = FlagMaxFlux == 1 ? A + D[l] : std::max(A, D[l]);
          bool held = false;
          if (eroding && heldByCohesion(l, c)) held = true;
          if (eroding && FlagCohesion == 2 && Bcohesion && top >= 0 && Bcohesion[top][b] > tau) held = true;
          if (held) limit = 0.0;
          const double x = bedVersion(supply.share[l] * Bconc[l][b], l, b, c);
          P[l] = settling(l, c) * x;
          S[l] = std::min(limit, P[l]);
          if (!(S[l] >= 1e-30)) S[l] = 0.0;
          if (!held && P[l] > D[l]) {
            anyWants = true;
            demand += P[l] - D[l];
            if (limit >= P[l]) allHeld = false;
          }
        }
        return anyWants && allHeld;
      };
      const double depth = std::max(FlagArmourDepth == 0 ? move - T : computeArmourDepth(b, T), Z);
      double demand = 0.0;
      if (pickUp(depth, demand) && depthFollowsBed() && TimeStep > 0.0) {
        const double solid = Bsolidfraction[std::max(top, 0)][b];
        const double lowered = solid > 0.0 && Barea[b] > 0.0 ? demand * TimeStep / (1000.0 * Barea[b] * solid) : 0.0;
        const double deeper = std::max(depth + std::min(0.0, -lowered - move), Z);
        if (deeper < depth) pickUp(deeper, demand);
      }
      for (int l = 1; l <= lnumber; ++l) {
        Csourcem[l][c] = Bsource[l][b] + S[l] + keptSlopeSource(l, c);
        Bupflux[l][b] = S[l];
      }
    }
  };
  const auto settle = [] {
    settleLastSolve(1, lnumber, sizeRows(), [](int l) { solveSize(l, iter_morph - 1, false, false); });
  };
  const auto bedChange = [] {
    SumBedChangeLoc = 0.0;
    for (int b = bedFirst(); b <= bedLast(); ++b) computeBedmove(b);
  };
  const auto measure = [] { return bedExchange(lnumber, [](int l, int b) { return Bupflux[l][b]; }); };
  double before = 0.0;
  for (int n = 0; n < iter_morph; ++n) {
    treat(n);
    for (int l = 1; l <= lnumber; ++l) solveSize(l, n, true, false);
    if (n == iter_morph - 1) {
      before = measure().net;
      settle();
    }
    bedChange();
  }
  if (iter_morph < 1) return;
  settleExchange(before, measure, [&] {
    treat(iter_morph - 1);
    for (int l = 1; l <= lnumber; ++l) solveSize(l, iter_morph - 1, false, false);
    settle();
    bedChange();
  });
  SumBedChange += SumBedChangeLoc;
}

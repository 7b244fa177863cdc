// Lateral bed-slope transport (F 78 101..199): once per time step, after the
// bed change of the step is known, sediment moves between every pair of
// neighbouring water columns along j from the higher to the lower one, in
// proportion to the bed slope between them and damped by the mobility of the
// giving bed. With two bed layers methods 101..104 work on the active and
// inactive layer in place; with more layers method 101 moves sediment
// through the layer stacks. The moved volume is the same on both sides: the
// receiver's depth is scaled by the ratio of the column areas. Main thread.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bed/bed.h"
#include "bed/columns.h"
#include "bed/stackmoves.h"
#include "sediment/morphology.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

inline int sizes() { return std::clamp(lnumber, 0, 50); }
inline bool cellOk(int c) { return c >= 1 && c <= NoCells; }

// The slope from column A = (i, j-1) up to B = (i, j); 0 where it has no
// length.
double pairSlope(int i, int j) {
  const double L = columnCentreDistance(i, j - 1, i, j);
  if (!(L > 1e-12)) return 0.0;
  return (columnGridLevel(i, j) - columnGridLevel(i, j - 1)) / L;
}

// The mobility divisor sqrt(0.4 theta^2 + 0.06) of a giving bed cell, theta
// the bed shear of its bottom cell over 9810 d50; no d50 gives theta 0.
double mobility(int g) {
  const int c = Bcellt[g];
  double theta = 0.0;
  if (cellOk(c) && Bd50 && Bd50[g] > 0.0) theta = 300.0 * Ckinen[c] / (Bd50[g] * 9810.0);
  return std::sqrt(0.4 * theta * theta + 0.06);
}

inline double speed(int c) { return std::sqrt(Cxvel[c] * Cxvel[c] + Cyvel[c] * Cyvel[c]); }

double activeT103() { return TopThickness >= 0.0 ? TopThickness : gsize[1]; }

// What a giving active layer may lose over a round: a pair treatment gives
// at most this share of it, and a column that gives to both sides shares
// the same cap between them.
double capShare(int v) {
  switch (v) {
    case 102: return 0.999;
    case 103: return 0.2;
    default: return 0.5;
  }
}

// The moves of one round. Every pair takes its amount from the bed as the
// round found it, and the round applies them together, so that the order in
// which the pairs are visited changes nothing: a bed that is the mirror of
// itself across the channel stays so. (Treated in place, a column that gave
// early in the sweep gave less to the neighbour treated after it: on the
// dredged trench 1.7 mm between a column and its mirror, as large as the
// lateral effect itself.)
struct RoundScratch {
  std::vector<StackMove> moves;
  std::vector<double> out, in, fed;  // per bed cell; fed per bed cell and size
  void reset(int cells, int N) {
    moves.clear();
    out.assign(cells + 1, 0.0);
    in.assign(cells + 1, 0.0);
    fed.assign((cells + 1) * (N + 1), 0.0);
  }
};

// Scales the moves of every giver whose round total exceeds `cap(g)`, so
// that it gives that cap, shared between its pairs as they asked.
template <class Cap>
void capGivers(RoundScratch& R, Cap cap) {
  for (const StackMove& p : R.moves) R.out[p.g] += p.m;
  for (StackMove& p : R.moves) {
    const double c = cap(p.g);
    if (R.out[p.g] > c) p.m *= c / R.out[p.g];
  }
  std::fill(R.out.begin(), R.out.end(), 0.0);
  for (const StackMove& p : R.moves) R.out[p.g] += p.m;
}

// Applies a two-layer round: every giver loses its total from its active
// layer (refilled from below) with the composition it had at the start of
// the round; every receiver takes the sum of its gifts, as volumes over its
// own area, with their mixed composition; the receiver's active layer is
// filled to t and the rest passed to its inactive layer. Every size keeps
// its volume.
void applyTwoLayerRound(RoundScratch& R, double t) {
  double*** S = BSedDistrib;
  const int N = sizes();
  for (const StackMove& p : R.moves) {
    const double vol = p.m * Barea[p.g];
    const double mr = Barea[p.r] > 0.0 ? vol / Barea[p.r] : 0.0;
    R.in[p.r] += mr;
    for (int n = 1; n <= N; ++n) R.fed[p.r * (N + 1) + n] += mr * S[1][n][p.g];
  }
  for (int g = 1; g < static_cast<int>(R.out.size()); ++g) {
    const double m = R.out[g];
    if (!(m > 0.0)) continue;
    const double t1g = S[1][0][g], t0g = S[0][0][g];
    const double m0 = std::min(m, t0g);
    for (int n = 1; n <= N; ++n) S[1][n][g] = (S[0][n][g] * m0 + S[1][n][g] * (t1g - m)) / (m0 + (t1g - m) + 1e-20);
    S[0][0][g] = t0g - m0;
    S[1][0][g] = t1g - (m - m0);
    Bedmove[g] -= m;
  }
  for (int r = 1; r < static_cast<int>(R.in.size()); ++r) {
    const double mr = R.in[r];
    if (!(mr > 0.0)) continue;
    const double t1r = S[1][0][r], t0r = S[0][0][r];
    const double mt = std::clamp(t - t1r, 0.0, mr), ml = mr - mt;
    // The excess goes down with the active layer's own composition first,
    // the fed sediment only beyond the whole active layer.
    const double down = std::min(ml, t1r), fedDown = ml - down;
    for (int n = 1; n <= N; ++n) {
      const double f1r = S[1][n][r], ff = R.fed[r * (N + 1) + n] / mr;
      S[0][n][r] = (f1r * down + ff * fedDown + S[0][n][r] * t0r) / (t0r + ml + 1e-20);
      S[1][n][r] = (f1r * (t1r - down) + ff * (mr - fedDown)) / (t1r + mt + 1e-20);
    }
    S[0][0][r] = t0r + ml;
    S[1][0][r] = t1r + mt;
    Bedmove[r] += mr;
  }
}

// The lowest cell of column (i, j); 0 when it is dry.
int lowestCell(int i, int j) {
  const double v0 = zval[i][j][0];
  return v0 >= 1.0 && v0 < NoCells + 1.0 ? static_cast<int>(v0) : 0;
}

// The amount of one pair by the two-layer method v, before the round's cap
// of the giver; 0 when nothing moves. ig, jg: the giving column.
double twoLayerAmount(int v, int g, int r, double S, int ig, int jg) {
  const double P = BedLoadVectorParam, a = std::fabs(S), t1 = BSedDistrib[1][0][g];
  double m = 0.0;
  switch (v) {
    case 101:
      if (!(Bedmove[g] > 0.0)) return 0.0;
      m = Bedmove[g] * a * P / mobility(g);
      break;
    case 102: {
      const double d = Bedmove[g] - Bedmove[r];
      if (!(d > 0.0)) return 0.0;
      m = d * a * P / mobility(g);
      break;
    }
    case 103: {
      if (!(t1 > 0.0)) return 0.0;
      const int c = Bcellt[g];
      const double area = Farea[Cflateb[c]];
      if (!(area > 0.0) || !(SolidFrac > 0.0)) return 0.0;
      double C = 0.0;
      for (int n = 1; n <= sizes(); ++n) C += Cconc[n][c];
      m = (2.0 * Ckdist[c] / std::sqrt(area)) * C * speed(c) * (TimeStep / SolidFrac) * a * P / mobility(g);
      break;
    }
    case 104: {
      // The transport of the giving column carries the sediment, whichever
      // side of the pair it stands on.
      const int c = lowestCell(ig, jg);
      if (!c) return 0.0;
      m = Cconc[0][c] * Ckdist[c] * speed(c) * TimeStep * a * P / mobility(g);
      break;
    }
    default: return 0.0;
  }
  m = std::min(m, capShare(v) * t1);
  return m > 0.0 ? m : 0.0;
}

// Collects the move of one pair of the two-layer bed: A = (i, j-1), B = (i, j).
void twoLayerPair(RoundScratch& R, int v, int i, int j) {
  const int a = columnBedCell(i, j - 1), b = columnBedCell(i, j);
  if (!a || !b || !cellOk(Bcellt[a]) || !cellOk(Bcellt[b])) return;
  const double S = pairSlope(i, j);
  if (S == 0.0) return;
  const int g = S > 0.0 ? b : a, r = S > 0.0 ? a : b;
  const double m = twoLayerAmount(v, g, r, S, i, S > 0.0 ? j : j - 1);
  if (m > 0.0) R.moves.push_back({g, r, m});
}

// Collects the move of one pair of the multi-layer bed by method 101.
void stackPair(RoundScratch& R, int i, int j) {
  const int a = columnBedCell(i, j - 1), b = columnBedCell(i, j);
  if (!a || !b || !cellOk(Bcellt[a]) || !cellOk(Bcellt[b])) return;
  const double S = pairSlope(i, j), P = BedLoadVectorParam;
  if (S > 0.0 && Bedmove[b] > 0.0)
    R.moves.push_back({b, a, std::min(S * Bedmove[b] * P / mobility(b), stackThickness(b))});
  else if (S < 0.0 && Bedmove[a] > 0.0)
    R.moves.push_back({a, b, std::min(-S * Bedmove[a] * P / mobility(a), stackThickness(a))});
}

bool arraysReady() {
  return zval && pointbed && xval && yval && BSedDistrib && BlayerTop && Barea && Bedmove && Bcellt;
}

}  // namespace

void functionLateralSediment(int i, int j) {
  if (!arraysReady() || NoBedLayers != 2) return;
  static RoundScratch R;
  R.reset(bedCellCapacity(), sizes());
  for (int b : {columnBedCell(i, j - 1), columnBedCell(i, j)})
    if (b && BSedDistrib[0][0][b] < 0.0) BSedDistrib[0][0][b] = 0.0;
  twoLayerPair(R, 103, i, j);
  capGivers(R, [](int g) { return capShare(103) * BSedDistrib[1][0][g]; });
  applyTwoLayerRound(R, activeT103());
}

void computeExplicitF78() {
  const int v = BedLoadVectorFlag;
  if (v < 101 || v > 199 || !arraysReady()) return;
  if (NoBedLayers > 2 && v != 101) return;
  if (NoBedLayers < 2) return;
  Barea[0] = 0.0;
  Bedmove[0] = 0.0;
  if (NoBedLayers == 2 && v >= 105) return;  // accepted, moves nothing
  if (v == 104 && Cconc)
    for (int c = 1; c <= NoCells; ++c) {
      double sum = 0.0;
      for (int n = 1; n <= sizes(); ++n) sum += Cconc[n][c];
      Cconc[0][c] = sum;
    }
  // One round over the pairs of every treated block; 103 makes two, as
  // its forward and backward passes.
  static RoundScratch R;
  const int rounds = (NoBedLayers == 2 && v == 103) ? 2 : 1;
  for (int round = 0; round < rounds; ++round) {
    R.reset(bedCellCapacity(), sizes());
    bedcols::forEachPairAlongJ([&](int i, int j) {
      if (NoBedLayers == 2)
        for (int b : {columnBedCell(i, j - 1), columnBedCell(i, j)})
          if (b && BSedDistrib[0][0][b] < 0.0) BSedDistrib[0][0][b] = 0.0;
    });
    if (NoBedLayers > 2) {
      if (!Bbedchange || !Bsolidfraction) return;
      bedcols::forEachPairAlongJ([&](int i, int j) { stackPair(R, i, j); });
      applyStackMoves(R.moves);
      continue;
    }
    if (v >= 105) return;  // accepted, moves nothing
    bedcols::forEachPairAlongJ([&](int i, int j) { twoLayerPair(R, v, i, j); });
    capGivers(R, [v](int g) { return capShare(v) * BSedDistrib[1][0][g]; });
    applyTwoLayerRound(R, v == 103 ? activeT103() : activeThickness());
  }
}

// The parallel strategies of F 164 above 20: Jacobi pairs through the copy
// Cfn, in-place relaxation over thread shares, and the hybrid that is
// Gauss-Seidel along the water columns and Jacobi across them, on thread
// shares or on blocks that never split a column. Values without a strategy
// of their own relax serially. Every form reads the quasi-neighbour lists
// (F 137) where they exist: the diagonal holds the list coefficients, and the
// listed sides' own coefficients are 0, so a form that read only the
// ordinary neighbours would relax another equation than the one assembled.
#include <omp.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "solvers/relaxed.h"
#include "solvers/share.h"
#include "solvers/solver.h"
#include "solvers/stencils.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"

namespace {

bool twelvePoint() {
  const int e = Equation >= 0 && Equation < kEquationTableSize ? Equation : 0;
  return sou[e] == 1 && Caee && Caww && Cann && Cass && Catt && Cabb;
}

// The neighbour sum of cell c plus its source, all read from h. Six-point:
// E, W, N, S, T, B; twelve-point adds EE, WW, NN, SS, TT, BB. With the lists:
// top and bottom (and their second neighbours) and the source, then the
// sides e, w, s, n each through its list or its ordinary neighbour.
template <bool kTwelve, bool kLists>
inline double sumAll(const double* h, int c) {
  if constexpr (kLists) {
    const int t = Ccellt[c], b = Ccellb[c];
    double s = Cat[c] * h[t] + Cab[c] * h[b] + Csource[c];
    if constexpr (kTwelve) s += Catt[c] * h[Ccellt[t]] + Cabb[c] * h[Ccellb[b]];
    return qnSides<false>(h, c, kTwelve, s);
  }
  const int e = Ccelle[c], w = Ccellw[c], n = Ccelln[c], s = Ccells[c], t = Ccellt[c], b = Ccellb[c];
  double sum = Cae[c] * h[e] + Caw[c] * h[w] + Can[c] * h[n] + Cas[c] * h[s] + Cat[c] * h[t] + Cab[c] * h[b];
  if constexpr (kTwelve)
    sum += Caee[c] * h[Ccelle[e]] + Caww[c] * h[Ccellw[w]] + Cann[c] * h[Ccelln[n]] + Cass[c] * h[Ccells[s]] +
           Catt[c] * h[Ccellt[t]] + Cabb[c] * h[Ccellb[b]];
  return sum + Csource[c];
}

// Hybrid sums: the vertical neighbours on one side from v, everything else
// from h. kDown: the bottom (and bottom-bottom) from v, the forward step;
// otherwise the top (and top-top) from v, the backward step. kShared: v is
// the array the step writes, read at a cell another thread may be writing.
template <bool kTwelve, bool kDown, bool kShared, bool kLists>
inline double sumHybrid(const double* h, const double* v, int c) {
  if constexpr (kLists) {
    // The lists are lateral: their cells are read from h like the other
    // lateral neighbours.
    const int t = Ccellt[c], b = Ccellb[c];
    double s = Cat[c] * (kDown ? h[t] : ld<kShared>(v, t)) + Cab[c] * (kDown ? ld<kShared>(v, b) : h[b]) + Csource[c];
    if constexpr (kTwelve) {
      const int tt = Ccellt[t], bb = Ccellb[b];
      s += Catt[c] * (kDown ? h[tt] : ld<kShared>(v, tt)) + Cabb[c] * (kDown ? ld<kShared>(v, bb) : h[bb]);
    }
    return qnSides<false>(h, c, kTwelve, s);
  }
  const int e = Ccelle[c], w = Ccellw[c], n = Ccelln[c], s = Ccells[c], t = Ccellt[c], b = Ccellb[c];
  const double ft = kDown ? h[t] : ld<kShared>(v, t);
  const double fb = kDown ? ld<kShared>(v, b) : h[b];
  double sum = Cae[c] * h[e] + Caw[c] * h[w] + Can[c] * h[n] + Cas[c] * h[s] + Cat[c] * ft + Cab[c] * fb;
  if constexpr (kTwelve) {
    const int tt = Ccellt[t], bb = Ccellb[b];
    const double ftt = kDown ? h[tt] : ld<kShared>(v, tt);
    const double fbb = kDown ? ld<kShared>(v, bb) : h[bb];
    sum += Caee[c] * h[Ccelle[e]] + Caww[c] * h[Ccellw[w]] + Cann[c] * h[Ccelln[n]] + Cass[c] * h[Ccells[s]] +
           Catt[c] * ftt + Cabb[c] * fbb;
  }
  return sum + Csource[c];
}

// The weight of the damped Jacobi steps of the pressure correction. Its
// diagonal is the plain sum of its couplings, so an undamped Jacobi step
// turns an odd-even (checkerboard) error into its negative, and a pair of
// steps gives it back unchanged: the continuity defect of that pattern would
// never go. The damped step keeps that pattern at -0.6 per step.
constexpr double kPressureJacobiWeight = 0.8;

template <bool kTwelve, bool kLists, bool kDamped>
inline void jacobiStep(const double* from, double* to, int lo, int hi) {
  for (int c = lo; c <= hi; ++c) {
    const double v = sumAll<kTwelve, kLists>(from, c) / Cap[c];
    if constexpr (kDamped)
      to[c] = from[c] + kPressureJacobiWeight * (v - from[c]);
    else
      to[c] = v;
  }
}

template <bool kTwelve, bool kLists>
inline void jacobi(const double* from, double* to, int lo, int hi) {
  if (Equation == 4)
    jacobiStep<kTwelve, kLists, true>(from, to, lo, hi);
  else
    jacobiStep<kTwelve, kLists, false>(from, to, lo, hi);
}

// Hybrid forward step into g over lo..hi upward; backward step into f
// downward.
template <bool kTwelve, bool kLists, bool kShared>
inline void hybridForward(const double* f, double* g, int lo, int hi) {
  for (int c = lo; c <= hi; ++c) st<kShared>(g, c, sumHybrid<kTwelve, true, kShared, kLists>(f, g, c) / Cap[c]);
}
template <bool kTwelve, bool kLists, bool kShared>
inline void hybridBackward(double* f, const double* g, int lo, int hi) {
  for (int c = hi; c >= lo; --c) st<kShared>(f, c, sumHybrid<kTwelve, false, kShared, kLists>(g, f, c) / Cap[c]);
}

// A cell outside first..last keeps its value through the call; the Jacobi
// steps that read the copy there read what the field holds, not what an
// earlier solve of another equation left in Cfn.
void copyOutsideNeighbours(const double* f, double* g, int first, int last, bool twelve, bool lists) {
  if (first <= 1 && last >= NoCells) return;
  auto take = [&](int q) {
    if (q > 0 && (q < first || q > last)) g[q] = f[q];
  };
  for (int c = first; c <= last; ++c) {
    const int nb[6] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c], Ccellt[c], Ccellb[c]};
    for (int q : nb) take(q);
    if (twelve) {
      take(Ccelle[nb[0]]), take(Ccellw[nb[1]]), take(Ccelln[nb[2]]);
      take(Ccells[nb[3]]), take(Ccellt[nb[4]]), take(Ccellb[nb[5]]);
    }
    if (lists) {
      const int counts[4] = {Cncelle[c], Cncellw[c], Cncells[c], Cncelln[c]};
      int* const* heads[4] = {Cqncelle, Cqncellw, Cqncells, Cqncelln};
      const int* links[4] = {Ccelle, Ccellw, Ccells, Ccelln};
      for (int k = 0; k < 4; ++k)
        for (int j = 0; j < counts[k]; ++j) {
          const int q = heads[k][c][0] + j;
          take(q);
          if (twelve) take(links[k][q]);
        }
    }
  }
}

// 27: one region, Jacobi pairs, barriers between the steps.
template <bool kTwelve, bool kLists>
void jacobiBarriers(double* f, double* g, int first, int last, int n) {
  const int len = last - first + 1;
#pragma omp parallel
  {
    int b, e;
    staticShare(len, omp_get_num_threads(), omp_get_thread_num(), b, e);
    for (int sweep = 0; sweep < n; ++sweep) {
      jacobi<kTwelve, kLists>(f, g, first + b, first + e - 1);
#pragma omp barrier
#pragma omp barrier
      jacobi<kTwelve, kLists>(g, f, first + b, first + e - 1);
#pragma omp barrier
    }
  }
}

// 29: one region per Jacobi step.
template <bool kTwelve, bool kLists>
void jacobiRegions(double* f, double* g, int first, int last, int n) {
  const int len = last - first + 1;
  for (int sweep = 0; sweep < n; ++sweep) {
#pragma omp parallel
    {
      int b, e;
      staticShare(len, omp_get_num_threads(), omp_get_thread_num(), b, e);
      jacobi<kTwelve, kLists>(f, g, first + b, first + e - 1);
    }
#pragma omp parallel
    {
      int b, e;
      staticShare(len, omp_get_num_threads(), omp_get_thread_num(), b, e);
      jacobi<kTwelve, kLists>(g, f, first + b, first + e - 1);
    }
  }
}

// One in-place update of cell c by strategy 28 (six-point), reading cells
// that other threads may be writing.
template <bool kLists>
inline void inPlaceUpdate(double* f, int c) {
  if constexpr (kLists) {
    const double v = Cat[c] * ld<true>(f, Ccellt[c]) + Cab[c] * ld<true>(f, Ccellb[c]) + Csource[c];
    st<true>(f, c, qnSides<true>(f, c, false, v) / Cap[c]);
  } else {
    const double s = Cae[c] * ld<true>(f, Ccelle[c]) + Caw[c] * ld<true>(f, Ccellw[c]) +
                     Can[c] * ld<true>(f, Ccelln[c]) + Cas[c] * ld<true>(f, Ccells[c]) +
                     Cat[c] * ld<true>(f, Ccellt[c]) + Cab[c] * ld<true>(f, Ccellb[c]) + Csource[c];
    st<true>(f, c, s / Cap[c]);
  }
}

// 28 (six-point): in place over the thread shares, the backward pass over the
// mirrored shares. Each share reads the other shares' cells from the copy
// its threads made before the pass (between two barriers), so that a run
// gives the same answer on every run; read while their threads wrote them,
// each run of a control had its own.
template <bool kLists>
void inPlaceShares(double* f, int first, int last, int n) {
  const int len = last - first + 1;
  double* halo = haloCopy(f, first, last);
#pragma omp parallel
  {
    int b, e;
    staticShare(len, omp_get_num_threads(), omp_get_thread_num(), b, e);
    for (int pass = 0; pass < 2 * n; ++pass) {
      const bool forward = pass % 2 == 0;
      const int lo = forward ? first + b : last - e + 1, hi = forward ? first + e - 1 : last - b;
      if (lo <= hi) std::copy(f + lo, f + hi + 1, halo + lo);
#pragma omp barrier
      haloShare = {halo, lo, hi};
      if (forward)
        for (int c = lo; c <= hi; ++c) inPlaceUpdate<kLists>(f, c);
      else
        for (int c = hi; c >= lo; --c) inPlaceUpdate<kLists>(f, c);
      haloShare = {};
#pragma omp barrier
    }
  }
}

// 30: the hybrid over thread shares; the cell below a share's first cell (or
// above its last) may be another thread's: it is read from the copy of the
// array the step writes, made by its share before the step.
template <bool kTwelve, bool kLists>
void hybridShares(double* f, double* g, int first, int last, int n) {
  const int len = last - first + 1;
  double* halo = haloCopy(g, first, last);
#pragma omp parallel
  {
    int b, e;
    staticShare(len, omp_get_num_threads(), omp_get_thread_num(), b, e);
    for (int c = first + b; c < first + e; ++c) g[c] = f[c];
    for (int pass = 0; pass < 2 * n; ++pass) {
      const bool forward = pass % 2 == 0;
      const int lo = forward ? first + b : last - e + 1, hi = forward ? first + e - 1 : last - b;
      const double* written = forward ? g : f;
      if (lo <= hi) std::copy(written + lo, written + hi + 1, halo + lo);
#pragma omp barrier
      haloShare = {halo, lo, hi};
      if (forward)
        hybridForward<kTwelve, kLists, true>(f, g, lo, hi);
      else
        hybridBackward<kTwelve, kLists, true>(f, g, lo, hi);
      haloShare = {};
#pragma omp barrier
    }
  }
}

// The bounds of the column-aligned blocks; entry k is the last cell of block
// k. Sized before the regions, so no sweep allocates.
std::vector<int>& blockBounds() {
  static std::vector<int> t(33);
  return t;
}

// 31, 32, 33: the hybrid on column-aligned blocks, each block in one thread.
template <bool kTwelve, bool kLists>
void hybridBlocks(double* f, double* g, int P, const int* B, int n) {
#pragma omp parallel
  {
    int b, e;
    staticShare(P, omp_get_num_threads(), omp_get_thread_num(), b, e);
    for (int p = b; p < e; ++p)
      for (int c = B[p] + 1; c <= B[p + 1]; ++c) g[c] = f[c];
  }
  for (int sweep = 0; sweep < n; ++sweep) {
#pragma omp parallel
    {
      int b, e;
      staticShare(P, omp_get_num_threads(), omp_get_thread_num(), b, e);
      for (int p = b; p < e; ++p) hybridForward<kTwelve, kLists, false>(f, g, B[p] + 1, B[p + 1]);
    }
#pragma omp parallel
    {
      int b, e;
      staticShare(P, omp_get_num_threads(), omp_get_thread_num(), b, e);
      for (int p = b; p < e; ++p) hybridBackward<kTwelve, kLists, false>(f, g, B[p] + 1, B[p + 1]);
    }
  }
}

// Serial forms: in place with the reciprocal diagonal (six-point), Jacobi
// pairs with copies (twelve-point), one Jacobi pair through the
// quasi-neighbour lists.
void serialForms(double* f, double* g, int first, int last, int n, bool twelve) {
  if (qnListsExist()) {
    for (int pass = 0; pass < 2; ++pass) {
      for (int c = first; c <= last; ++c) {
        double s = Cat[c] * f[Ccellt[c]] + Cab[c] * f[Ccellb[c]] + Csource[c];
        if (twelve) s += Catt[c] * f[Ccellt[Ccellt[c]]] + Cabb[c] * f[Ccellb[Ccellb[c]]];
        g[c] = qnSides<false>(f, c, twelve, s) * CnInvAp[c];
      }
      for (int c = first; c <= last; ++c) f[c] = g[c];
    }
    return;
  }
  if (twelve) {
    for (int sweep = 0; sweep < n; ++sweep)
      for (int pass = 0; pass < 2; ++pass) {
        for (int c = first; c <= last; ++c) g[c] = sumAll<true, false>(f, c) * CnInvAp[c];
        for (int c = first; c <= last; ++c) f[c] = g[c];
      }
    return;
  }
  for (int sweep = 0; sweep < n; ++sweep) {
    for (int c = first; c <= last; ++c) f[c] = sumAll<false, false>(f, c) * CnInvAp[c];
    for (int c = last; c >= first; --c) f[c] = sumAll<false, false>(f, c) * CnInvAp[c];
  }
}

// Calls body with the stencil's two switches as compile-time constants.
template <class Body>
void withStencil(bool twelve, bool lists, Body&& body) {
  if (twelve) {
    if (lists)
      body(std::true_type{}, std::true_type{});
    else
      body(std::true_type{}, std::false_type{});
  } else if (lists) {
    body(std::false_type{}, std::true_type{});
  } else {
    body(std::false_type{}, std::false_type{});
  }
}

int columnBlockCount() {
  if (FlagOpenMP[8] == 1) return 1;
  return NoProcessesSolver > 0 ? NoProcessesSolver : 1;
}

}  // namespace

void GaussN(int first, int last, int n) {
  double* f = Cf;
  double* g = Cfn;
  if (!f || !g || !Cap || first > last) return;
  if (first < 1) first = 1;
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0)
  for (int c = first; c <= last; ++c) CnInvAp[c] = 1.0 / Cap[c];
  f[0] = 0.0;
  g[0] = 0.0;
  const bool twelve = twelvePoint();
  const bool lists = qnListsExist();
  const int s = FlagRapSolver;
  if (s == 27 || (s >= 29 && s <= 33)) copyOutsideNeighbours(f, g, first, last, twelve, lists);
  if (s == 27) {
    withStencil(twelve, lists, [&](auto T, auto L) {
      jacobiBarriers<decltype(T)::value, decltype(L)::value>(f, g, first, last, n);
    });
  } else if (s == 28 && !twelve) {
    lists ? inPlaceShares<true>(f, first, last, n) : inPlaceShares<false>(f, first, last, n);
  } else if (s == 29) {
    withStencil(twelve, lists, [&](auto T, auto L) {
      jacobiRegions<decltype(T)::value, decltype(L)::value>(f, g, first, last, n);
    });
  } else if (s == 30) {
    withStencil(twelve, lists, [&](auto T, auto L) {
      hybridShares<decltype(T)::value, decltype(L)::value>(f, g, first, last, n);
    });
  } else if (s >= 31 && s <= 33) {
    const int P = s == 32 ? 16 : columnBlockCount();
    const int len = last - first + 1;
    const double step = s == 32 ? len * 0.0625 : static_cast<double>(len / P);
    std::vector<int>& bound = blockBounds();
    columnAlignedBounds(bound, P, first, last, step);
    withStencil(twelve, lists, [&](auto T, auto L) {
      hybridBlocks<decltype(T)::value, decltype(L)::value>(f, g, P, bound.data(), n);
    });
  } else {
    serialForms(f, g, first, last, n, twelve);
  }
}

// Point Gauss-Seidel relaxation of the cell equations and its dispatch.
#include "solvers/solver.h"

#include <omp.h>

#include <algorithm>
#include <vector>

#include "solvers/relaxed.h"
#include "solvers/share.h"
#include "solvers/stencils.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

int equationIndex() { return Equation >= 0 && Equation < kEquationTableSize ? Equation : 0; }

bool secondOrder() {
  return sou[equationIndex()] == 1 && Caee && Caww && Cann && Cass && Catt && Cabb;
}

template <bool kShared>
inline void update6(double* f, int c) {
  const double s = Cae[c] * ld<kShared>(f, Ccelle[c]) + Caw[c] * ld<kShared>(f, Ccellw[c]) +
                   Can[c] * ld<kShared>(f, Ccelln[c]) + Cas[c] * ld<kShared>(f, Ccells[c]) +
                   Cat[c] * ld<kShared>(f, Ccellt[c]) + Cab[c] * ld<kShared>(f, Ccellb[c]) + Csource[c];
  st<kShared>(f, c, s / Cap[c]);
}

// The arrays of the six-point relaxation, taken from the globals once per
// sweep. Read through these locals, the array addresses stay in registers:
// the relaxed atomic store of the shared form keeps the compiler from
// assuming that a global pointer is unchanged after it, so that reading the
// globals cell by cell reloaded fourteen addresses per cell and made the
// parallel sweep half again as long as the serial one.
struct SixPoint {
  const int *e, *w, *n, *s, *t, *b;
  const double *ae, *aw, *an, *as, *at, *ab, *src, *ap;
};

inline SixPoint sixPoint() {
  return {Ccelle, Ccellw, Ccelln, Ccells, Ccellt, Ccellb, Cae, Caw, Can, Cas, Cat, Cab, Csource, Cap};
}

// update6 with the value of the bottom neighbour (forward pass) or of the
// top neighbour (backward pass) given by the caller. A column's cells are
// numbered upward one after another, so within a column that neighbour is
// the cell the pass relaxed just before: its new value passes on in a
// register instead of being read back from the store just made. The cells
// of a column form a chain, each waiting for the one before; only the last
// product, one addition and one multiplication wait for it: the other
// terms are summed first, and the division by the central coefficient is
// made beside the chain as a reciprocal. A division in the chain, after the
// carried term had been added among the others, made the sweep twice as
// long.
template <bool kShared>
[[gnu::always_inline]] inline double update6Bottom(const SixPoint& a, double* f, int c, double fb) {
  const double rest = a.ae[c] * ld<kShared>(f, a.e[c]) + a.aw[c] * ld<kShared>(f, a.w[c]) +
                      a.an[c] * ld<kShared>(f, a.n[c]) + a.as[c] * ld<kShared>(f, a.s[c]) +
                      a.at[c] * ld<kShared>(f, a.t[c]) + a.src[c];
  const double v = (rest + a.ab[c] * fb) * (1.0 / a.ap[c]);
  st<kShared>(f, c, v);
  return v;
}

template <bool kShared>
[[gnu::always_inline]] inline double update6Top(const SixPoint& a, double* f, int c, double ft) {
  const double rest = a.ae[c] * ld<kShared>(f, a.e[c]) + a.aw[c] * ld<kShared>(f, a.w[c]) +
                      a.an[c] * ld<kShared>(f, a.n[c]) + a.as[c] * ld<kShared>(f, a.s[c]) +
                      a.ab[c] * ld<kShared>(f, a.b[c]) + a.src[c];
  const double v = (rest + a.at[c] * ft) * (1.0 / a.ap[c]);
  st<kShared>(f, c, v);
  return v;
}

// One forward and one backward pass of update6 over first..last. The value
// is carried only between cells of the range, which the calling thread alone
// writes; the first cell of each run reads its neighbour from the field.
template <bool kShared>
void symmetricPass6(double* f, int first, int last) {
  const SixPoint a = sixPoint();
  for (int c = first; c <= last;) {
    double v = update6Bottom<kShared>(a, f, c, ld<kShared>(f, a.b[c]));
    for (++c; c <= last && a.b[c] == c - 1; ++c) v = update6Bottom<kShared>(a, f, c, v);
  }
  for (int c = last; c >= first;) {
    double v = update6Top<kShared>(a, f, c, ld<kShared>(f, a.t[c]));
    for (--c; c >= first && a.t[c] == c + 1; --c) v = update6Top<kShared>(a, f, c, v);
  }
}

template <bool kShared>
inline void update12(double* f, int c) {
  const int e = Ccelle[c], w = Ccellw[c], n = Ccelln[c], s = Ccells[c], t = Ccellt[c], b = Ccellb[c];
  double sum = Cae[c] * ld<kShared>(f, e) + Caw[c] * ld<kShared>(f, w) + Can[c] * ld<kShared>(f, n) +
               Cas[c] * ld<kShared>(f, s) + Cat[c] * ld<kShared>(f, t) + Cab[c] * ld<kShared>(f, b);
  sum += Caee[c] * ld<kShared>(f, Ccelle[e]) + Caww[c] * ld<kShared>(f, Ccellw[w]) +
         Cann[c] * ld<kShared>(f, Ccelln[n]) + Cass[c] * ld<kShared>(f, Ccells[s]) +
         Catt[c] * ld<kShared>(f, Ccellt[t]) + Cabb[c] * ld<kShared>(f, Ccellb[b]);
  st<kShared>(f, c, (sum + Csource[c]) / Cap[c]);
}

// The vertical second neighbours of the second-order scheme: the diagonal
// holds their coefficients, so the sweep reads them too (else a uniform
// field would not solve the equation of a column with them).
template <bool kShared>
inline double verticalSecond(const double* f, int c) {
  return Catt[c] * ld<kShared>(f, Ccellt[Ccellt[c]]) + Cabb[c] * ld<kShared>(f, Ccellb[Ccellb[c]]);
}

template <bool kShared>
inline void updateQN(double* f, int c, bool second) {
  double v = Cat[c] * ld<kShared>(f, Ccellt[c]) + Cab[c] * ld<kShared>(f, Ccellb[c]) + Csource[c];
  if (second) v += verticalSecond<kShared>(f, c);
  st<kShared>(f, c, qnSides<kShared>(f, c, second, v) / Cap[c]);
}

template <bool kShared>
void gaussKernel(int first, int last, int n) {
  double* f = Cf;
  if (!f || first > last) return;
  if (qnListsExist()) {
    // The sweeps of the equation (K 4), as in the other forms, and at least
    // one symmetric pass: a single pass left p' far from solved, so that a
    // grid with lists needed thirty times the iterations of the same grid
    // without F 137, and the second-order scheme diverged on it.
    const bool second = sou[equationIndex()] == 1 && Catt && Cabb;
    for (int sweep = 0; sweep < std::max(n, 1); ++sweep) {
      for (int c = first; c <= last; ++c) updateQN<kShared>(f, c, second);
      for (int c = last; c >= first; --c) updateQN<kShared>(f, c, second);
    }
    return;
  }
  if (secondOrder()) {
    for (int sweep = 0; sweep < n; ++sweep) {
      for (int c = first; c <= last; ++c) update12<kShared>(f, c);
      for (int c = last; c >= first; --c) update12<kShared>(f, c);
    }
    return;
  }
  for (int sweep = 0; sweep < n; ++sweep) symmetricPass6<kShared>(f, first, last);
}

inline void updateFast(int c, bool twelve) {
  const int e = Ccelle[c], w = Ccellw[c], n = Ccelln[c], s = Ccells[c], t = Ccellt[c], b = Ccellb[c];
  const double ae = Cae[c], aw = Caw[c], an = Can[c], as = Cas[c], at = Cat[c], ab = Cab[c];
  if (twelve) {
    const int ee = Ccelle[e], ww = Ccellw[w], nn = Ccelln[n], ss = Ccells[s], tt = Ccellt[t], bb = Ccellb[b];
    const double aee = Caee[c], aww = Caww[c], ann = Cann[c], ass = Cass[c], att = Catt[c], abb = Cabb[c];
    for (int r = 0; r < 5; ++r) {
      const double* f = Cff[r];
      const double sum = ae * f[e] + aw * f[w] + an * f[n] + as * f[s] + at * f[t] + ab * f[b] + aee * f[ee] +
                         aww * f[ww] + ann * f[nn] + ass * f[ss] + att * f[tt] + abb * f[bb];
      Cff[r][c] = (sum + Csourcem[r][c]) * CinvApf[r][c];
    }
  } else {
    for (int r = 0; r < 5; ++r) {
      const double* f = Cff[r];
      const double sum = ae * f[e] + aw * f[w] + an * f[n] + as * f[s] + at * f[t] + ab * f[b];
      Cff[r][c] = (sum + Csourcem[r][c]) * CinvApf[r][c];
    }
  }
}

bool fastCombinedStep() {
  // The fast driver solves its five fields together as equation 1; its
  // pressure correction and components come as other equation numbers. The
  // modular driver of F 328 1 comes before it in the choice of the driver:
  // beside it equation 1 is u, solved in Cf.
  return FlagFastWatersolve == 1 && FlagWaterSolveNew != 1 && Equation == 1 && Cff && CinvApf && Csourcem &&
         CsourcemRows >= 5;
}

// Whether first..last lies in the depth-averaged block that the hydrostatic
// and depth-averaged drivers (F 68 1, 3) solve on: the last block, of kind 1.
// Its cells are numbered row by row along the flow (j outer, i inner), so
// that contiguous shares of them cut it between rows, across the lateral
// coupling, its strongest where the columns are longer than wide, as along
// a river (the channel's faces along the flow are 5 m long, those across it
// 2 m wide). Shares relaxed each on the other's old
// values there leave the pressure correction all but unsolved: the channel
// example's first step of 10 s under F 68 1 or 3 on two threads ended its
// 400 inner iterations at a continuity residual of 0.34 (and so did the next
// four), its sections 3.1 % off the inflow at 30 s, where one thread settles
// it in 260 and carries the inflow within 0.01 %. The block has one cell per
// column: one thread relaxes it.
bool depthAveragedRange(int first, int last) {
  if (NoBlocks < 1 || NoBlocks >= 100) return false;
  const BlockRecord& b = block[NoBlocks];
  return b.kind == 1 && first >= b.firstCell && last <= b.lastCell;
}

}  // namespace

int solverSweeps() {
  const int n = sweeps[equationIndex()];
  return Equation == 4 ? 3 * n : n;
}

void Gauss(int first, int last, int n) { gaussKernel<false>(first, last, n); }

namespace {

// One cell of the five rows, each row with its own neighbour coefficients.
inline void updateFastRows(int c, const RowCoefficients* rows) {
  const int nb[6] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c], Ccellt[c], Ccellb[c]};
  for (int r = 0; r < 5; ++r) {
    const RowCoefficients& k = rows[r];
    const double* f = Cff[r];
    double sum = 0.0;
    for (int s = 0; s < 6; ++s) sum += k.side[s][c] * f[nb[s]];
    if (k.second[0]) {
      const int nn[6] = {Ccelle[nb[0]], Ccellw[nb[1]], Ccelln[nb[2]], Ccells[nb[3]], Ccellt[nb[4]], Ccellb[nb[5]]};
      for (int s = 0; s < 6; ++s) sum += k.second[s][c] * f[nn[s]];
    }
    Cff[r][c] = (sum + Csourcem[r][c]) * CinvApf[r][c];
  }
}

}  // namespace

void GaussFast(int first, int last, int n, const RowCoefficients* rows) {
  if (!Cff || !CinvApf || !Csourcem || CsourcemRows < 5 || first > last) return;
  if (rows) {
    for (int sweep = 0; sweep < n; ++sweep) {
      for (int c = first; c <= last; ++c) updateFastRows(c, rows);
      for (int c = last; c >= first; --c) updateFastRows(c, rows);
    }
    return;
  }
  const bool twelve = (sou[equationIndex()] == 1 || QNFlag != 0) && Caee && Caww && Cann && Cass && Catt && Cabb;
  for (int sweep = 0; sweep < n; ++sweep) {
    for (int c = first; c <= last; ++c) updateFast(c, twelve);
    for (int c = last; c >= first; --c) updateFast(c, twelve);
  }
}

void GaussThixo(int first, int last, int n) {
  double* f = Cf;
  if (!f || first > last) return;
  if (sou[equationIndex()] == 1) {
    if (!Cthixolev || !secondOrder()) return;
    for (int sweep = 0; sweep < n; ++sweep)
      for (int c = first; c <= last; ++c)
        if (Cthixolev[c] > 1) update12<false>(f, c);
    return;
  }
  if (!Cthixorat) return;
  for (int sweep = 0; sweep < n; ++sweep)
    for (int c = first; c <= last; ++c) {
      if (Cthixorat[c] > 1.0)
        update6<false>(f, c);
      else
        f[c] = 0.0;
    }
}

void solver() {
  const int n = solverSweeps();
  const int first = WCStart, last = WCEnd;
  // The fast driver's five fields live in Cff, which only GaussFast relaxes:
  // whatever the thread options, that step is never handed to a kernel that
  // would relax Cf alone and leave the five fields unsolved.
  if (fastCombinedStep()) {
    GaussFast(first, last, n);
    return;
  }
  if (FlagThixo > 0 && FlagThixoIsComputing == 1 && Cthixolev) {
    Gauss(first, last, n);
    return;
  }
  if (FlagRapSolver > 20) {
    GaussN(first, last, n);
    return;
  }
  if (NoProcessesSolver == 0 || FlagOpenMP[8] == 1 || depthAveragedRange(first, last)) {
    Gauss(first, last, n);
    return;
  }
  // The chunks relax their own cells in place, in order, and read the cells
  // of the other chunks from a copy taken before each pass, after every
  // chunk has ended the pass before: what a pass reads does not depend on
  // how far another thread has come, so that the answer is the same on
  // every run and every thread count for the chunks of F 206. Read while
  // another thread wrote them, those cells gave each run its own answer:
  // the modular driver under F 327 1 on two threads diverged in 2 of 5
  // runs of one control, and grid sequencing stopped a transient flow at
  // another step in each run.
  double* f = Cf;
  if (!f || first > last) return;
  double* halo = haloCopy(f, first, last);
  const int parts = NoProcessesSolver;
  // A pass at a time: the lists' form makes at least one (gaussKernel).
  const int passes = qnListsExist() ? std::max(n, 1) : n;
#pragma omp parallel
  {
    int begin, end;
    staticShare(parts, omp_get_num_threads(), omp_get_thread_num(), begin, end);
    for (int pass = 0; pass < passes; ++pass)
      haloPass(f, halo, first, last, parts, begin, end, [](int lo, int hi) { gaussKernel<true>(lo, hi, 1); });
  }
}

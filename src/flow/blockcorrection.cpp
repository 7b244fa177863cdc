// Block correction of a cell equation (K 5 values 1..3): the equations of all
// cells of a grid line (the water columns with the same j, or the same i) are
// summed into one equation per line, the lines form a tri-diagonal system,
// and each line's correction is added to every cell of its columns. First the
// j-lines, then the i-lines, each from the residuals of the current field.
// Long-wave errors, which the point solvers remove slowly, go at once.
#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/stages.h"
#include "state/log.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

inline bool cellOk(int c) { return c >= 1 && c <= NoCells; }
inline double at(const double* phi, int c) { return cellOk(c) ? phi[c] : 0.0; }

// A cell whose value its equation fixes (a diagonal of 1e15 or more: the
// top cells of the pressure correction under a free surface, wall values):
// it keeps its value whatever the correction of its line: it stays out of
// the sums and is not shifted, and the coupling of a neighbour to it stays
// in the neighbour's diagonal. Summed as
// if it moved with the line, a line of cells under fixed top cells has no
// diagonal left beyond its couplings: the line system is singular and its
// correction arbitrary (the channel with gravity diverged at its first step).
inline bool fixedCell(int c) { return cellOk(c) && !(Cap[c] < 1e15); }

// The lowest cell of column (i, j), 0 for a dry column or one outside the grid.
int lowestCell(int i, int j) {
  if (!zval || i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1) return 0;
  const double z = zval[i][j][0];
  if (!(z >= 1.0) || z > NoCells) return 0;
  return static_cast<int>(z);
}

// Which lateral coefficients of a column's cells couple within its line.
struct InLine {
  bool e, w, n, s;
};

struct LineSums {
  double B = 0, AF = 0, AB = 0, R = 0;
};

// The line of every cell in the sequence being solved: L (1..lines), 0 for a
// cell in no line of it (another block, a joined block of other columns), -1
// for a cell in two lines (blocks that share columns). Filled before the sums
// of a sequence and grown outside the sweeps.
std::vector<int> lineOfCell;

inline int lineOf(int c) { return cellOk(c) ? lineOfCell[static_cast<std::size_t>(c)] : 0; }

// Adds the cells of a column to the sums of its line L. A cell's equation
// summed under a correction that is constant along each line: a lateral
// coefficient whose neighbour lies in the same line leaves the diagonal, one
// whose neighbour lies in the next or the previous line couples to it, and
// one whose neighbour lies in no adjacent line (a wall, the cells of another
// block joined to this one, the fine cells of a refined block beside the
// coarse ones) stays in the diagonal: that neighbour is not corrected with
// the line. The neighbours of a regular block lie where the window says, and
// the sums are those of the window rule; a cell in two lines (blocks that
// share columns) takes the window rule: j-lines couple through Can and Cas
// and keep Cae and Caw in line inside the window, i-lines the other way.
void addColumn(const double* phi, int i, int j, InLine in, bool jLine, int L, LineSums& s) {
  int c = lowestCell(i, j);
  for (int guard = 0; cellOk(c) && guard < NoCells; c = Ccellt[c], ++guard) {
    if (fixedCell(c)) continue;
    double b = Cap[c] - (fixedCell(Ccellt[c]) ? 0.0 : Cat[c]) - (fixedCell(Ccellb[c]) ? 0.0 : Cab[c]);
    const bool mapped = lineOf(c) == L;
    const double a[4] = {Cae[c], Caw[c], Can[c], Cas[c]};
    const int nb[4] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c]};
    const bool inWindow[4] = {in.e, in.w, in.n, in.s};
    for (int k = 0; k < 4; ++k) {
      if (fixedCell(nb[k])) continue;
      const int m = mapped ? lineOf(nb[k]) : -1;
      if (m < 0) {
        // The window rule.
        const bool forward = jLine ? k == 2 : k == 0, backward = jLine ? k == 3 : k == 1;
        if (inWindow[k]) b -= a[k];
        if (forward) s.AF += a[k];
        if (backward) s.AB += a[k];
      } else if (m == L) {
        b -= a[k];
      } else if (m == L + 1) {
        s.AF += a[k];
      } else if (m == L - 1 && m >= 1) {
        s.AB += a[k];
      }
    }
    s.B += b;
    s.R += Csource[c] - Cap[c] * phi[c] + Caw[c] * at(phi, Ccellw[c]) + Cae[c] * at(phi, Ccelle[c]) +
           Cas[c] * at(phi, Ccells[c]) + Can[c] * at(phi, Ccelln[c]) + Cat[c] * at(phi, Ccellt[c]) +
           Cab[c] * at(phi, Ccellb[c]);
  }
}

void markColumn(int i, int j, int L) {
  int c = lowestCell(i, j);
  for (int guard = 0; cellOk(c) && guard < NoCells; c = Ccellt[c], ++guard) {
    int& m = lineOfCell[static_cast<std::size_t>(c)];
    m = m == 0 || m == L ? L : -1;
  }
}

void shiftColumn(double* phi, int i, int j, double delta) {
  int c = lowestCell(i, j);
  for (int guard = 0; cellOk(c) && guard < NoCells; c = Ccellt[c], ++guard)
    if (!fixedCell(c)) phi[c] += delta;
}

// The work vectors hold one entry per line of a sequence, entry 0 the start.
// They grow (outside the sweeps) when a sequence has more lines than the
// largest grid dimension they were allocated for.
double* measuredFor = nullptr;
std::size_t lineCapacity = 0;

void ensureLines(int lines) {
  if (Spt != measuredFor || !Sqt) {
    measuredFor = Spt;
    lineCapacity = Spt && Sqt ? alloc::extent(std::max({xnumber, ynumber, znumber}), 2) : 0;
  }
  const std::size_t need = static_cast<std::size_t>(lines) + 2;
  if (need <= lineCapacity) return;
  if (Spt) alloc::release(reinterpret_cast<void**>(&Spt));
  if (Sqt) alloc::release(reinterpret_cast<void**>(&Sqt));
  if (!allocate1(Spt, need) || !allocate1(Sqt, need))
    fatal(-2, "Error: no memory for the %d line sums of the block correction\n", lines);
  measuredFor = Spt;
  lineCapacity = need;
}

// The sums of every line of a sequence and, after the back substitution, the
// correction of each line; entry L for line L. Grown outside the sweeps.
struct LineWork {
  LineSums sums;
  double delta = 0.0;
};
std::vector<LineWork> lineWork;

// One tri-diagonal sequence of `lines` lines; columns(L, fn) calls
// fn(i, j, inLine) for every column of line L (1..lines). P and Q start at 0.
// The sums of a line read the field only and are formed column by column in
// the same order on any thread count; the lines are then corrected apart, on
// all threads when `disjoint` (no column lies in two lines of the sequence).
template <class Columns>
void solveSequence(double* phi, int lines, bool jLine, bool disjoint, Columns columns) {
  if (lines <= 0) return;
  ensureLines(lines);
  if (lineWork.size() < static_cast<std::size_t>(lines) + 1) lineWork.resize(static_cast<std::size_t>(lines) + 1);
  LineWork* const work = lineWork.data();
  if (lineOfCell.size() < static_cast<std::size_t>(NoCells) + 1) lineOfCell.resize(static_cast<std::size_t>(NoCells) + 1);
  // The map is made on all threads where no column lies in two lines (a
  // cell is then marked by one line only); it is as large as the sums.
  int* const lineOfCellData = lineOfCell.data();
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0)
  for (int c = 0; c <= NoCells; ++c) lineOfCellData[c] = 0;
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0 && disjoint && lines > 1)
  for (int L = 1; L <= lines; ++L) columns(L, [&](int i, int j, InLine) { markColumn(i, j, L); });
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0 && lines > 1)
  for (int L = 1; L <= lines; ++L) {
    LineSums s;
    columns(L, [&](int i, int j, InLine in) { addColumn(phi, i, j, in, jLine, L, s); });
    work[L].sums = s;
  }
  Spt[0] = Sqt[0] = 0.0;
  for (int L = 1; L <= lines; ++L) {
    const LineSums& s = work[L].sums;
    double den = s.B - s.AB * Spt[L - 1];
    if (std::fabs(den / (s.B + 1e-20)) < 1e-10) den = 1e30;
    Spt[L] = s.AF / den;
    Sqt[L] = (s.R + s.AB * Sqt[L - 1]) / den;
  }
  double delta = 0.0;
  for (int L = lines; L >= 1; --L) work[L].delta = delta = Spt[L] * delta + Sqt[L];
#pragma omp parallel for schedule(static) if (NoProcessesSolver > 0 && disjoint && lines > 1)
  for (int L = lines; L >= 1; --L) {
    const double d = work[L].delta;
    columns(L, [&](int i, int j, InLine) { shiftColumn(phi, i, j, d); });
  }
}

// A sub-bed block beyond the work range (the ground under a groundwater
// grid, the layer under a sediment run) has no equation of this solve: its
// coefficients belong to no field being solved.
bool takesPart(const BlockRecord& b, bool needActive) {
  return b.kind == 0 && (!needActive || b.active == 1) && !(b.subBed > 0 && b.firstCell > WCEnd);
}
int lastBlock() { return std::clamp(NoBlocks, 0, 99); }

// j-lines j1..j2 of block b: the columns i1..i2; Cae in-line except in
// column i2, Caw except in column i1.
template <class Fn>
void jLineColumns(const BlockRecord& b, int j, Fn fn) {
  for (int i = b.i1; i <= b.i2; ++i) fn(i, j, InLine{i != b.i2, i != b.i1, false, false});
}
template <class Fn>
void iLineColumns(const BlockRecord& b, int i, Fn fn) {
  for (int j = b.j1; j <= b.j2; ++j) fn(i, j, InLine{false, false, j != b.j2, j != b.j1});
}

void perBlock(double* phi) {
  for (int n = 1; n <= lastBlock(); ++n) {
    const BlockRecord& b = block[n];
    if (!takesPart(b, true)) continue;
    solveSequence(phi, b.j2 - b.j1 + 1, true, true, [&b](int L, auto fn) { jLineColumns(b, b.j1 + L - 1, fn); });
  }
  for (int n = 1; n <= lastBlock(); ++n) {
    const BlockRecord& b = block[n];
    if (!takesPart(b, true)) continue;
    solveSequence(phi, b.i2 - b.i1 + 1, false, true, [&b](int L, auto fn) { iLineColumns(b, b.i1 + L - 1, fn); });
  }
}

// Whether two blocks that take part share a column: their j-lines then
// correct that column twice, in the order of the lines.
bool windowsOverlap() {
  for (int n = 1; n <= lastBlock(); ++n)
    for (int m = 1; m < n; ++m) {
      const BlockRecord &a = block[n], &b = block[m];
      if (takesPart(a, true) && takesPart(b, true) && a.i1 <= b.i2 && b.i1 <= a.i2 && a.j1 <= b.j2 && b.j1 <= a.j2)
        return true;
    }
  return false;
}

void acrossBlocks(double* phi) {
  // The j-lines of all blocks, block by block, as one sequence.
  int lines = 0;
  for (int n = 1; n <= lastBlock(); ++n)
    if (takesPart(block[n], true)) lines += std::max(block[n].j2 - block[n].j1 + 1, 0);
  solveSequence(phi, lines, true, !windowsOverlap(), [](int L, auto fn) {
    for (int n = 1; n <= lastBlock(); ++n) {
      const BlockRecord& b = block[n];
      if (!takesPart(b, true)) continue;
      const int count = std::max(b.j2 - b.j1 + 1, 0);
      if (L <= count) {
        jLineColumns(b, b.j1 + L - 1, fn);
        return;
      }
      L -= count;
    }
  });
  // The i-lines 2..imax through every block: column (i, j) for each j of a
  // block's window, whatever its i window; a j shared by several blocks
  // enters once.
  int imax = 2;
  for (int n = 1; n <= lastBlock(); ++n)
    if (takesPart(block[n], true)) imax = std::max(imax, block[n].i2);
  const int jTop = block[lastBlock()].j2;
  solveSequence(phi, imax - 1, false, true, [jTop](int L, auto fn) {
    const int i = L + 1;
    for (int n = 1; n <= lastBlock(); ++n) {
      const BlockRecord& b = block[n];
      if (!takesPart(b, false)) continue;
      for (int j = b.j1; j <= b.j2; ++j) {
        bool seen = false;
        for (int m = 1; m < n && !seen; ++m)
          seen = takesPart(block[m], false) && j >= block[m].j1 && j <= block[m].j2;
        if (!seen) fn(i, j, InLine{false, false, j != jTop, j != 2});
      }
    }
  });
}

}  // namespace

void BlockCorrection() {
  const int eq = std::clamp(Equation, 0, kEquationTableSize - 1);
  if (sou[eq] == 1 && Caee) return;
  if (QNFlag > 0 || (BlockMethodFlag != 0 && BlockMethodFlag != 1)) return;
  double* phi = Cf;
  if (!phi || !zval) return;
  if (BlockMethodFlag == 0)
    perBlock(phi);
  else
    acrossBlocks(phi);
}

// The parallel strategies of F 164 above 20: which of them repeat bit for bit
// whatever the thread and block counts, the column-aligned block bounds, the
// serial forms against the point solver, the stale work copy at the edges of
// a sub-range, and convergence of every strategy to the solution of the
// equation.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <vector>

#include "solvers/multigrid.h"
#include "solvers/solver.h"
#include "solvers/stencils.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/neighbour_couplings.h"
#include "support/small_grid.h"

namespace {

// A diffusion equation on the box with uneven couplings, a source that varies
// from cell to cell and a diagonal a little above the neighbour sum, so that
// the solution is unique and every strategy converges to it.
void assemble(const SmallGrid& g) {
  for (int c = 0; c <= NoCells; ++c) Cap[c] = Cae[c] = Caw[c] = Can[c] = Cas[c] = Cat[c] = Cab[c] = Csource[c] = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    const double w = 1.0 + 0.1 * (c % 7);
    if (Ccelle[c]) Cae[c] = w;
    if (Ccellw[c]) Caw[c] = 1.0 + 0.1 * (Ccellw[c] % 7);
    if (Ccelln[c]) Can[c] = 0.5 * w;
    if (Ccells[c]) Cas[c] = 0.5 * (1.0 + 0.1 * (Ccells[c] % 7));
    if (Ccellt[c]) Cat[c] = 3.0;
    if (Ccellb[c]) Cab[c] = 3.0;
    Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c] + 1.0;
    Csource[c] = std::sin(0.37 * c) + 0.5;
  }
  (void)g;
}

std::vector<double> field() { return std::vector<double>(Cf, Cf + NoCells + 1); }

void startField(double v = 0.0) {
  for (int c = 1; c <= NoCells; ++c) Cf[c] = v + 0.01 * (c % 5);
  Cf[0] = 0.0;
}

// Runs strategy s with t threads and p blocks (F 206) from the start field.
std::vector<double> runStrategy(int s, int threads, int p, int n) {
  FlagRapSolver = s;
  NoProcessesSolver = p;
  omp_set_num_threads(threads);
  startField();
  GaussN(WCStart, WCEnd, n);
  return field();
}

double largestResidual() {
  double r = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    const double s = Cae[c] * Cf[Ccelle[c]] + Caw[c] * Cf[Ccellw[c]] + Can[c] * Cf[Ccelln[c]] +
                     Cas[c] * Cf[Ccells[c]] + Cat[c] * Cf[Ccellt[c]] + Cab[c] * Cf[Ccellb[c]] + Csource[c];
    r = std::max(r, std::fabs(s - Cap[c] * Cf[c]) / Cap[c]);
  }
  return r;
}

class GaussNTest : public ::testing::Test {
 protected:
  InProjectDir dir;
  SmallGrid g;
  int threadsBefore = omp_get_max_threads();
  void SetUp() override {
    g.nx = 9, g.ny = 7, g.nz = 5;  // 315 cells in 63 columns of 5
    g.build();
    Cf = Cxvel;
    Equation = 1;
    assemble(g);
  }
  void TearDown() override { omp_set_num_threads(threadsBefore); }
};

}  // namespace

// 27 and 29 read only the array the step does not write; 31, 32 and 33 never
// split a column: the fields repeat bit for bit with 1, 2 and 4 threads, and
// the column-aligned ones also for any block count (40 blocks: more than the
// 32 that a fixed table of bounds could hold).
TEST_F(GaussNTest, DeterministicStrategiesRepeatBitForBitForAnyThreadCount) {
  for (int s : {27, 29}) {
    const std::vector<double> one = runStrategy(s, 1, 1, 3);
    for (int t : {2, 4}) EXPECT_EQ(runStrategy(s, t, t, 3), one) << "F 164 " << s << ", " << t << " threads";
  }
  const std::vector<double> hybrid = runStrategy(31, 1, 1, 3);
  for (int s : {31, 32, 33})
    for (int t : {1, 2, 4})
      for (int p : {1, 3, 4, 40}) EXPECT_EQ(runStrategy(s, t, p, 3), hybrid) << "F 164 " << s << " t " << t << " P " << p;
  // The hybrid on thread shares computes the same field on one thread.
  EXPECT_EQ(runStrategy(30, 1, 1, 3), hybrid);
  // The strategies differ from one another: the test compares real work.
  EXPECT_NE(runStrategy(27, 1, 1, 3), hybrid);
  EXPECT_NE(runStrategy(27, 1, 1, 3), runStrategy(21, 1, 1, 3));
}

// 28 and 30 on two threads read the other share's cells as the pass before
// left them. A chain of four cells (diagonal 4, couplings 1, sources 4 at the
// ends), one sweep from 0: the forward pass gives 1, 0.25 | 0, 1 (cell 3
// reads cell 2 as 0), the backward pass over the mirrored shares 1.0625,
// 0.25 | 0.3125, 1. For 28 the chain lies along x, for 30 (the hybrid, whose
// only in-place reads are along the column) up a column. The same on every
// run: read while the other thread wrote it, the cell at the share's edge
// was old or new by the threads' timing.
TEST(GaussN, TheSharesOfTwentyEightAndThirtyReadEachOtherAsThePassBeforeLeftThem) {
  const int threadsBefore = omp_get_max_threads();
  const double expected[] = {0.0, 1.0625, 0.25, 0.3125, 1.0};
  for (int s : {28, 30})
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(s);
      InProjectDir dir;
      SmallGrid g;
      g.nx = s == 28 ? 4 : 1, g.ny = 1, g.nz = s == 28 ? 1 : 4;
      g.build();
      ASSERT_EQ(NoCells, 4);
      for (int c = 0; c <= NoCells; ++c) Cap[c] = Cae[c] = Caw[c] = Can[c] = Cas[c] = Cat[c] = Cab[c] = Csource[c] = 0.0;
      for (int c = 1; c <= 4; ++c) {
        Cap[c] = 4.0;
        (s == 28 ? Cae : Cat)[c] = (s == 28 ? Ccelle : Ccellt)[c] ? 1.0 : 0.0;
        (s == 28 ? Caw : Cab)[c] = (s == 28 ? Ccellw : Ccellb)[c] ? 1.0 : 0.0;
        Csource[c] = c == 1 || c == 4 ? 4.0 : 0.0;
      }
      ASSERT_EQ((s == 28 ? Ccelle : Ccellt)[1], 2);
      Cf = Cxvel;
      for (int c = 0; c <= 4; ++c) Cf[c] = 0.0;
      Equation = 1;
      FlagRapSolver = s;
      NoProcessesSolver = 2;
      omp_set_num_threads(2);
      GaussN(1, 4, 1);
      omp_set_num_threads(threadsBefore);
      NoProcessesSolver = 0;
      for (int c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(Cf[c], expected[c]) << c;
    }
}

// The bounds of the worked example: 100 cells from cell 1 in columns of ten,
// three blocks: nominal ends 33, 66, 99 move up to 40, 70 and 100.
TEST(GaussN, ColumnAlignedBoundsEndAtTheTopOfAColumn) {
  InProjectDir dir;
  SmallGrid box;
  box.nx = 10, box.ny = 1, box.nz = 10;
  box.build();
  std::vector<int> bound;
  columnAlignedBounds(bound, 3, 1, 100, static_cast<double>(100 / 3));
  EXPECT_EQ(bound, (std::vector<int>{0, 40, 70, 100}));
  // Fewer cells than blocks: every block but the last is empty.
  columnAlignedBounds(bound, 5, 1, 3, static_cast<double>(3 / 5));
  EXPECT_EQ(bound, (std::vector<int>{0, 0, 0, 0, 0, 3}));
}

// Strategy 21 (serial, six-point) is the point solver multiplying by the
// reciprocal diagonal: the same field but for the last digits.
TEST_F(GaussNTest, TheSerialFormIsThePointSolver) {
  const std::vector<double> serial = runStrategy(21, 1, 0, 2);
  startField();
  Gauss(1, NoCells, 2);
  for (int c = 1; c <= NoCells; ++c) EXPECT_NEAR(serial[c], Cf[c], 1e-13 * std::fabs(Cf[c]) + 1e-15) << c;
  // Values without a strategy of their own relax serially as well.
  EXPECT_EQ(runStrategy(34, 4, 4, 2), serial);
}

// Every strategy, threaded or serial, converges to the solution of the
// equation.
TEST_F(GaussNTest, EveryStrategyConvergesToTheSolution) {
  for (int s : {21, 27, 28, 29, 30, 31, 32, 33}) {
    runStrategy(s, 4, 4, 400);
    EXPECT_LT(largestResidual(), 1e-10) << "F 164 " << s;
  }
}

// A sub-range: its Jacobi steps read the copy at cells outside it. Whatever an
// earlier solve left in the copy there, the result is that of a copy holding
// the field.
TEST_F(GaussNTest, AJacobiStepOnASubRangeDoesNotReadAStaleCopy) {
  WCStart = 101;
  WCEnd = 200;
  for (int s : {27, 29, 31}) {
    for (int c = 1; c <= NoCells; ++c) Cfn[c] = 1e6;  // left by another equation
    const std::vector<double> stale = runStrategy(s, 2, 2, 2);
    startField();
    for (int c = 1; c <= NoCells; ++c) Cfn[c] = Cf[c];
    FlagRapSolver = s;
    GaussN(WCStart, WCEnd, 2);
    EXPECT_EQ(stale, field()) << "F 164 " << s;
    for (int c = 1; c <= NoCells; ++c) {
      if (c < 101 || c > 200) {
        EXPECT_EQ(Cf[c], 0.01 * (c % 5)) << "a cell outside the range was written";
      }
    }
  }
}

// With F 206 0 the dispatcher hands over to the strategies (F 164 21 even
// then); F 164 20 keeps the point solver.
TEST_F(GaussNTest, TheDispatcherHandsOverAboveTwenty) {
  Equation = 1;
  sweeps[1] = 2;
  NoProcessesSolver = 0;
  FlagRapSolver = 29;
  startField();
  solver();
  const std::vector<double> jacobi = field();
  EXPECT_EQ(jacobi, runStrategy(29, 1, 0, 2));
  FlagRapSolver = 20;
  startField();
  solver();
  EXPECT_NE(field(), jacobi);
}

// The pressure correction has the plain sum of its couplings on the
// diagonal. Two cells coupled by 1, no source, the odd-even start 1, -1: an
// undamped Jacobi pair gives it back unchanged, so its defect would never
// go; the damped steps of the pressure correction take it to -0.6, 0.6 and
// then 0.36, -0.36, in the strategies and on the coarse levels alike.
TEST(GaussN, ThePressureCorrectionDampsTheOddEvenPattern) {
  InProjectDir dir;
  SmallGrid g;
  g.nx = 2, g.ny = 1, g.nz = 1;
  g.build();
  Cf = Cpres;
  for (int c = 1; c <= 2; ++c) {
    Cae[c] = Ccelle[c] ? 1.0 : 0.0;
    Caw[c] = Ccellw[c] ? 1.0 : 0.0;
    Cap[c] = 1.0;
    Csource[c] = 0.0;
  }
  struct Case {
    int equation;
    double expected;
  };
  for (const Case k : {Case{1, 1.0}, Case{4, 0.36}}) {
    Equation = k.equation;
    for (int s : {27, 29}) {
      FlagRapSolver = s;
      Cf[1] = 1.0, Cf[2] = -1.0;
      GaussN(1, 2, 1);
      EXPECT_NEAR(Cf[1], k.expected, 1e-15) << "equation " << k.equation << ", F 164 " << s;
      EXPECT_NEAR(Cf[2], -k.expected, 1e-15);
      if (s != 27) continue;  // 29 takes the Jacobi pairs on the levels from 302 cells on
      Cf[1] = 1.0, Cf[2] = -1.0;
      Gauss2D(1, 2, 1);
      EXPECT_NEAR(Cf[1], k.expected, 1e-15) << "levels, equation " << k.equation;
    }
  }
}

// The plain Jacobi pair does not converge on a pressure correction at all: a
// closed basin (a row of six columns of two cells, no fixed cell) has the
// plain neighbour sum on every diagonal, and the odd-even share of the
// solution comes back after every pair, so the defect stays where it started
// however many sweeps are made. The plain step is what every other equation
// takes; the damped step of the pressure correction solves the same system.
TEST(GaussN, ThePlainJacobiPairNeverSolvesAClosedBasin) {
  InProjectDir dir;
  SmallGrid g;
  g.nx = 6, g.ny = 1, g.nz = 2;
  g.build();
  Cf = Cpres;
  neighbourCouplings(1.0, 1.0);  // one row of columns: no north or south
  // A mass defect of zero sum that alternates from cell to cell.
  for (int i = g.i1(); i <= g.i2(); ++i)
    for (int k = 1; k <= 2; ++k) Csource[g.cell(i, g.j1(), k)] = ((i + k) % 2 == 0 ? 1.0 : -1.0);
  auto defect = [] {
    double s = 0.0;
    for (int c = 1; c <= NoCells; ++c) {
      const double r = Cae[c] * Cf[Ccelle[c]] + Caw[c] * Cf[Ccellw[c]] + Cat[c] * Cf[Ccellt[c]] +
                       Cab[c] * Cf[Ccellb[c]] + Csource[c] - Cap[c] * Cf[c];
      s += r * r;
    }
    return std::sqrt(s);
  };
  for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
  const double start = defect();
  ASSERT_GT(start, 1.0);
  for (int s : {29, 27}) {
    FlagRapSolver = s;
    for (int eq : {1, 4}) {
      Equation = eq;
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
      GaussN(1, NoCells, 400);
      if (eq == 1)
        EXPECT_GT(defect(), 0.5 * start) << "plain pairs, F 164 " << s;
      else
        EXPECT_LT(defect(), 1e-9 * start) << "damped steps, F 164 " << s;
    }
    if (s != 27) continue;
    // The coarse levels: one layer of the same row.
    for (int eq : {1, 4}) {
      Equation = eq;
      for (int c = 1; c <= NoCells; ++c) Cat[c] = Cab[c] = 0.0, Cap[c] = Cae[c] + Caw[c];
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
      const double start2 = defect();
      Gauss2D(1, NoCells, 400);
      if (eq == 1)
        EXPECT_GT(defect(), 0.5 * start2) << "plain pairs on a level";
      else
        EXPECT_LT(defect(), 1e-9 * start2) << "damped steps on a level";
    }
  }
}

namespace {

// The box of GaussNTest with quasi-neighbour lists (F 137): the top cell of
// every third column lists the three top cells of its east neighbour column
// on its east side, the top cell of every fifth column those of its north
// neighbour on its north side. A listed side's own coefficient is 0 and the
// diagonal holds the list coefficients, as the coefficient makers leave them;
// with the second-order scheme the list cells have second-neighbour
// coefficients as well.
int addLists(bool second) {
  int listed = 0;
  for (int c = 1; c <= NoCells; ++c) Cncelle[c] = Cncellw[c] = Cncelln[c] = Cncells[c] = 0;
  auto list = [&](int c, int nb, int* count, int** cells, double** a, double** a2, double* own, double* own2) {
    if (nb == 0 || Ccellb[nb] != nb - 1 || Ccellb[nb - 1] != nb - 2) return;
    Cap[c] -= own[c] + (second ? own2[c] : 0.0);
    own[c] = 0.0;
    if (second) own2[c] = 0.0;
    count[c] = 3;
    cells[c][0] = nb - 2;
    for (int j = 0; j < 3; ++j) {
      a[c][j] = 0.4 + 0.3 * j;
      Cap[c] += a[c][j];
      if (second) {
        a2[c][j] = 0.05 * (j + 1);
        Cap[c] += a2[c][j];
      }
    }
    listed += 3;
  };
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellt[c] != 0) continue;
    const int column = (c - 1) / 5;
    if (column % 3 == 0) list(c, Ccelle[c], Cncelle, Cqncelle, Cqnae, Cqnaee, Cae, Caee);
    if (column % 5 == 1) list(c, Ccelln[c], Cncelln, Cqncelln, Cqnan, Cqnann, Can, Cann);
  }
  return listed;
}

// The largest residual of the equation as it is assembled with the lists,
// relative to the diagonal.
double largestListResidual(bool second) {
  double r = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    double s = Cat[c] * Cf[Ccellt[c]] + Cab[c] * Cf[Ccellb[c]] + Csource[c];
    if (second) s += Catt[c] * Cf[Ccellt[Ccellt[c]]] + Cabb[c] * Cf[Ccellb[Ccellb[c]]];
    s = qnSides<false>(Cf, c, second, s);
    r = std::max(r, std::fabs(s - Cap[c] * Cf[c]) / Cap[c]);
  }
  return r;
}

}  // namespace

// With lists every strategy relaxes the equation that was assembled: the
// threaded ones reach the field the serial form reaches (they read the list
// cells as the serial form does), and the deterministic ones still repeat
// bit for bit with 1, 2 and 4 threads. Reading only the ordinary neighbours
// (0 on a listed side) they stop at another field, residual about 0.1.
TEST(GaussN, SerialAndThreadedFormsReachTheSameFieldThroughTheLists) {
  const int threadsBefore = omp_get_max_threads();
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "twelve-point" : "six-point");
    InProjectDir dir;
    QNFlag = 1;
    sou[1] = second ? 1 : 0;
    SmallGrid g;
    g.nx = 9, g.ny = 7, g.nz = 5;
    g.build();
    ASSERT_NE(Cncelle, nullptr);
    if (second) {
      ASSERT_NE(Caee, nullptr);
    }
    Cf = Cxvel;
    Equation = 1;
    assemble(g);
    if (second)
      for (int c = 1; c <= NoCells; ++c) {
        Caee[c] = Ccelle[Ccelle[c]] ? 0.1 : 0.0, Caww[c] = Ccellw[Ccellw[c]] ? 0.1 : 0.0;
        Cann[c] = Ccelln[Ccelln[c]] ? 0.05 : 0.0, Cass[c] = Ccells[Ccells[c]] ? 0.05 : 0.0;
        Catt[c] = Ccellt[Ccellt[c]] ? 0.2 : 0.0, Cabb[c] = Ccellb[Ccellb[c]] ? 0.2 : 0.0;
        Cap[c] += Caee[c] + Caww[c] + Cann[c] + Cass[c] + Catt[c] + Cabb[c];
      }
    ASSERT_GE(addLists(second), 30);
    ASSERT_TRUE(qnListsExist());

    // The serial form makes one Jacobi pair per call: called until solved.
    FlagRapSolver = 21;
    NoProcessesSolver = 0;
    startField();
    for (int k = 0; k < 600; ++k) GaussN(1, NoCells, 1);
    ASSERT_LT(largestListResidual(second), 1e-11);
    const std::vector<double> serial = field();

    std::vector<int> strategies = {27, 29, 30, 31, 32, 33};
    if (!second) strategies.push_back(28);  // 28 relaxes twelve points serially
    for (int s : strategies) {
      const std::vector<double> f = runStrategy(s, 4, 4, 600);
      EXPECT_LT(largestListResidual(second), 1e-11) << "F 164 " << s;
      double worst = 0.0;
      for (int c = 1; c <= NoCells; ++c) worst = std::max(worst, std::fabs(f[c] - serial[c]));
      EXPECT_LT(worst, 1e-10) << "F 164 " << s;
    }
    for (int s : {27, 29, 31}) {
      const std::vector<double> one = runStrategy(s, 1, 1, 3);
      for (int t : {2, 4}) EXPECT_EQ(runStrategy(s, t, t, 3), one) << "F 164 " << s << ", " << t << " threads";
    }
    omp_set_num_threads(threadsBefore);
    QNFlag = 0;
    sou[1] = 0;
  }
}

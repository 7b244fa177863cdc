// What an equation leaves unbalanced in a field, on the rows solver()
// relaxes: three cells in a row, ap 4, east and west neighbours 1, sources
// 4, 0, 4 (the chain of the solver's own test).
#include <gtest/gtest.h>

#include <vector>

#include "solvers/sizesolvers.h"
#include "solvers/solver.h"
#include "state/arrays.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"


// By hand for f = 1, 1, 1: cell 1 4 - 1 - 4 = -1, cell 2 4 - 2 = 2, cell 3
// -1: imbalance 4 of a turnover 12. The chain's answer (8/7, 4/7, 8/7
// solves 4 x1 = x2 + 4, 4 x2 = x1 + x3) leaves none, and a cell held at a
// value (ap 1e30) is in neither sum.
TEST(SizeImbalance, TheSharedRowsOfAChainByHand) {
  InProjectDir p;
  SmallGrid g;
  g.nx = 3, g.ny = 1, g.nz = 1;
  g.build();
  WCStart = 1, WCEnd = NoCells;
  Equation = 7;
  assembleThreeCellChain();
  std::vector<double> f(NoCells + 1, 1.0);
  SizeImbalance m = sizeImbalance(0, SizeRows::Shared, f.data());
  EXPECT_DOUBLE_EQ(m.imbalance, 4.0);
  EXPECT_DOUBLE_EQ(m.scale, 12.0);

  f[1] = f[3] = 8.0 / 7.0, f[2] = 4.0 / 7.0;
  m = sizeImbalance(0, SizeRows::Shared, f.data());
  EXPECT_NEAR(m.imbalance, 0.0, 1e-14);
  EXPECT_NEAR(m.scale, 80.0 / 7.0, 1e-14);

  // Cell 3 held at 5: cells 1 and 2 alone count (cell 2 sees 5 east).
  f[1] = f[2] = 1.0, f[3] = 5.0;
  Cap[3] = 1e30, Csource[3] = 5e30;
  m = sizeImbalance(0, SizeRows::Shared, f.data());
  EXPECT_DOUBLE_EQ(m.imbalance, 1.0 + 2.0);  // |4 - 1 - 4| + |4 - 1 - 5|
  EXPECT_DOUBLE_EQ(m.scale, 8.0);

  // A solve brings the rest down: what the settled solve relies on.
  assembleThreeCellChain();
  std::fill(f.begin(), f.end(), 0.0);
  Cf = f.data();
  const double before = sizeImbalance(0, SizeRows::Shared, f.data()).imbalance;
  solver();
  EXPECT_LT(sizeImbalance(0, SizeRows::Shared, f.data()).imbalance, 0.1 * before);
}

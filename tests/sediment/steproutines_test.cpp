// The height of the sediment-laden water above the bed per column and per
// grid point (F 488 maps), on grids made by the second generator: every
// column 9 cells of 0.5 m under 4.5 m of water.
#include <gtest/gtest.h>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/grid_builder.h"
#include "sediment/steproutines.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"

namespace {

// Columns 2..nx+1 by 2..3, two grain sizes, cells with the geometry of
// metric; every concentration 0.
void buildChannel(int nx) {
  UMethod2 = 2;
  BlockGrid g;
  g.nx = nx;
  g.ny = 2;
  g.sizes = 2;
  g.water = [](int, int) { return 4.5; };
  g.prepare();
  ASSERT_EQ(UnstructureBuild(), 0);
  metric();
  for (int l = 0; l <= lnumber; ++l)
    for (int c = 0; c <= NoCells; ++c) Cconc[l][c] = 0.0;
}

// Cell q (1 = the lowest) of column (i, j).
int cellAt(int i, int j, int q) {
  int c = pointcell[i][j];
  for (int n = 1; n < q && c > 0; ++n) c = Ccellt[c];
  return c;
}

}  // namespace

// The walk up a column counts the cells whose summed concentration is at
// least 0.0001 and stops at the first one below it; a grid point takes the
// largest count and height of the columns around it, the height truncated to
// whole metres.
TEST(ThickTurb, LadenCellsFromTheBedUpAndTheirLargestAroundEachPoint) {
  InProjectDir dir;
  buildChannel(3);
  for (int i = 2; i <= 4; ++i)
    for (int j = 2; j <= 3; ++j) ASSERT_NEAR(2 * Ckdist[cellAt(i, j, 1)], 0.5, 1e-12) << i << " " << j;
  // (2, 2): three cells of 0.0001 made of both sizes, then one just below
  // that, then a laden cell the walk no longer reaches.
  for (int q = 1; q <= 3; ++q) Cconc[1][cellAt(2, 2, q)] = Cconc[2][cellAt(2, 2, q)] = 0.00005;
  Cconc[1][cellAt(2, 2, 4)] = 0.00005;
  Cconc[2][cellAt(2, 2, 4)] = 0.0000499;
  Cconc[1][cellAt(2, 2, 5)] = 0.01;
  // (3, 2): five cells of size 1; (4, 2): a clear lowest cell under laden
  // ones; (2, 3): every cell, size 2; (3, 3): the lowest cell only.
  for (int q = 1; q <= 5; ++q) Cconc[1][cellAt(3, 2, q)] = 0.001;
  Cconc[2][cellAt(4, 2, 1)] = 0.00009;
  for (int q = 2; q <= 9; ++q) Cconc[1][cellAt(4, 2, q)] = 0.01;
  for (int q = 1; q <= 9; ++q) Cconc[2][cellAt(2, 3, q)] = 0.01;
  Cconc[1][cellAt(3, 3, 1)] = 0.0002;
  computeThickTurb();
  const int count[2][3] = {{3, 5, 0}, {9, 1, 0}};  // [j - 2][i - 2]
  for (int i = 2; i <= 4; ++i)
    for (int j = 2; j <= 3; ++j) {
      EXPECT_EQ(ant[i][j], count[j - 2][i - 2]) << i << " " << j;
      EXPECT_NEAR(thickturb[i][j], 0.5 * count[j - 2][i - 2], 1e-12) << i << " " << j;
    }
  // Grid points i = 1..4, j = 1..3 of the block.
  const int pointCount[3][4] = {{3, 5, 5, 0}, {9, 9, 5, 0}, {9, 9, 1, 0}};
  const double pointHeight[3][4] = {{1, 2, 2, 0}, {4, 4, 2, 0}, {4, 4, 0, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(antlinT[i][j], pointCount[j - 1][i - 1]) << i << " " << j;
      EXPECT_EQ(thickturbIJ[i][j], pointHeight[j - 1][i - 1]) << i << " " << j;
    }
}

// Only the first block's columns are walked, and only they count at its
// grid points: the grid line it shares with a second block takes nothing
// from that block's columns, whose cell counts of the grid stay as they are.
TEST(ThickTurb, FirstBlockAloneAtALineSharedWithASecondBlock) {
  InProjectDir dir;
  UMethod2 = 2;
  BlockGrid g;
  g.nx = 4;
  g.ny = 2;
  g.sizes = 2;
  g.water = [](int, int) { return 4.5; };
  g.prepare();
  // Block 1: columns 2..3; block 2: columns 4..5, from grid line 3 on.
  NoBlocks = 2;
  block[2] = block[1];
  block[1].i2 = 3;
  block[2].i1 = 4;
  ASSERT_EQ(UnstructureBuild(), 0);
  metric();
  for (int l = 0; l <= lnumber; ++l)
    for (int c = 0; c <= NoCells; ++c) Cconc[l][c] = 0.01;
  for (int j = 2; j <= 3; ++j) {
    ASSERT_EQ(ant[4][j], 9) << j;
    for (int q = 1; q <= 2; ++q) Cconc[1][cellAt(3, j, q)] = Cconc[2][cellAt(3, j, q)] = 0.0;
  }
  computeThickTurb();
  for (int j = 2; j <= 3; ++j) {
    EXPECT_EQ(ant[2][j], 9) << j;
    EXPECT_EQ(ant[3][j], 0) << j;
    EXPECT_EQ(ant[4][j], 9) << j;  // block 2: the grid's count
    EXPECT_EQ(thickturb[4][j], 0.0) << j;
  }
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(antlinT[3][j], 0) << j;
    EXPECT_EQ(thickturbIJ[3][j], 0.0) << j;
    EXPECT_EQ(antlinT[2][j], 9) << j;
    EXPECT_EQ(thickturbIJ[2][j], 4.0) << j;
  }
}

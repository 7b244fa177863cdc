// Water levels of a nested block from the coarse grid beneath it: each grid
// point takes the top-face level of the coarse column under its column (or
// under a neighbouring column), then the inner points are smoothed twice.
#include <gtest/gtest.h>

#include <vector>

#include "grid/fieldmap.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {
// Columns i = 2..6, j = 2..3 of two cells, water at 1 m, levels taken from
// the coarse columns (FlagNestTop 3). The top cells of the coarse columns
// (2, 2) and (2, 3) have their top faces at 1.2 and 1.6 m; no column has a
// coarse parent yet.
SmallGrid coarseColumnsGrid() {
  FlagNestTop = 3;
  SmallGrid g;
  g.nx = 5, g.ny = 2, g.nz = 2;
  g.build();
  Czcenter[g.cell(2, 2, 2)] = 1.1, Ckdist[g.cell(2, 2, 2)] = 0.1;
  Czcenter[g.cell(2, 3, 2)] = 1.5, Ckdist[g.cell(2, 3, 2)] = 0.1;
  if (Bnestcoarse)
    for (int b = 0; b <= NoBCells; ++b) Bnestcoarse[b] = 0;
  return g;
}
}  // namespace

// Columns i = 2..6, j = 2..3 of two cells, water at 1 m. The coarse columns
// (2, 2) and (2, 3) have their top faces at A = 1.2 and B = 1.6 m; block 2
// (nested, columns i = 4..6, j = 2..3, grid points i = 3..6, j = 1..3) lies
// over them: its row j = 2 over (2, 2), its row j = 3 over (2, 3) except the
// column (6, 3), which has no coarse column and takes that of its west
// neighbour (east, (7, 3), is no column; west comes before south, which
// would give A). The column (4, 2) has none either and takes that of its
// east neighbour; the points (3, 1) and (4, 1) below the block's first row
// look at it as their column (4, 2), not at a column of row 1.
//   Transfer: points j = 1, 2 take A, points j = 3 take B.
//   Smoothing of the inner points (4, 2) and (5, 2), in place, level :=
//   0.5 level + 0.125 x (sum of the four neighbours):
//     rising:  (4,2) 0.6 + 0.125 (3 A + B) = 1.25;
//              (5,2) 0.6 + 0.125 (1.25 + A + A + B) = 1.25625;
//     falling: (5,2) 0.628125 + 0.125 (1.25 + A + A + B) = 1.284375;
//              (4,2) 0.625 + 0.125 (A + 1.284375 + A + B) = 1.285546875.
TEST(NestedSurface, LevelsOfTheNestedBlockFromTheCoarseColumns) {
  struct Row {
    const char* what;
    int nestLevel;
    bool coarse;
  };
  const std::vector<Row> rows = {
      {"nested block over coarse columns", 1, true},
      {"no coarse column anywhere: the levels stay", 1, false},
      {"an ordinary second block", 0, true},
  };
  for (const Row& r : rows) {
    InProjectDir d;
    SmallGrid g = coarseColumnsGrid();
    ASSERT_NE(Bnestcoarse, nullptr);
    NoBlocks = 2;
    block[2] = BlockRecord{};
    block[2].i1 = 4, block[2].i2 = 6, block[2].j1 = 2, block[2].j2 = 3, block[2].nestLevel = r.nestLevel;
    const double A = 1.2, B = 1.6;
    // The bottom cells of the coarse columns lie lower than their top cells.
    Czcenter[g.cell(2, 2, 1)] = 0.25, Ckdist[g.cell(2, 2, 1)] = 0.25;
    Czcenter[g.cell(2, 3, 1)] = 0.25, Ckdist[g.cell(2, 3, 1)] = 0.25;
    if (r.coarse) {
      for (int i : {5, 6}) Bnestcoarse[g.bedCell(i, 2)] = g.bedCell(2, 2);
      for (int i : {4, 5}) Bnestcoarse[g.bedCell(i, 3)] = g.bedCell(2, 3);
    }
    interpolateSurfaceNested();
    const bool moves = r.coarse && r.nestLevel > 0;
    for (int i = 3; i <= 6; ++i) {
      double want[4] = {0.0, A, A, B};
      if (i == 4) want[2] = 1.285546875;
      if (i == 5) want[2] = 1.284375;
      for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(zval[i][j][znumber], moves ? want[j] : 1.0, 1e-12) << r.what << " at " << i << "," << j;
    }
    // The coarse block's own points are not touched.
    EXPECT_NEAR(zval[2][2][znumber], 1.0, 1e-12) << r.what;
  }
}

// Two nested blocks side by side over the coarse columns (2, 2) and (2, 3)
// (top faces at A = 1.2 and B = 1.6 m): block 2 (columns i = 4..5, j = 2..3)
// found its parents, block 3 (column i = 6, j = 2..3) found none. The grid
// points of block 3 look at the column (6, jj), which has no coarse bed
// cell; its east neighbour (7, jj) lies beyond the columns, so the west
// neighbour (5, jj) in block 2 lends its parent: points j = 1, 2 take A,
// j = 3 takes B. Block 3 has a single column line and so no inner points
// to smooth. When block 2 is an ordinary block (its columns have no parent
// of their own) the points of block 3 keep their level of 1 m.
TEST(NestedSurface, ANestedBlockBesideAnotherTakesItsNeighboursParent) {
  for (int nestLevel2 : {1, 0}) {
    SCOPED_TRACE(nestLevel2 ? "nested neighbour block" : "ordinary neighbour block");
    InProjectDir d;
    SmallGrid g = coarseColumnsGrid();
    ASSERT_NE(Bnestcoarse, nullptr);
    NoBlocks = 3;
    block[2] = BlockRecord{};
    block[2].i1 = 4, block[2].i2 = 5, block[2].j1 = 2, block[2].j2 = 3, block[2].nestLevel = nestLevel2;
    block[3] = BlockRecord{};
    block[3].i1 = 6, block[3].i2 = 6, block[3].j1 = 2, block[3].j2 = 3, block[3].nestLevel = 1;
    const double A = 1.2, B = 1.6;
    if (nestLevel2 > 0)
      for (int i : {4, 5}) {
        Bnestcoarse[g.bedCell(i, 2)] = g.bedCell(2, 2);
        Bnestcoarse[g.bedCell(i, 3)] = g.bedCell(2, 3);
      }
    interpolateSurfaceNested();
    const double want[4] = {0.0, A, A, B};
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(zval[6][j][znumber], nestLevel2 ? want[j] : 1.0, 1e-12) << "at 6," << j;
      EXPECT_NEAR(zval[5][j][znumber], nestLevel2 ? want[j] : 1.0, 1e-12) << "at 5," << j;
    }
    // Block 2's own inner point (4, 2), smoothed twice among A, A, A, B.
    EXPECT_NEAR(zval[4][2][znumber], nestLevel2 ? 1.275 : 1.0, 1e-12);
  }
}

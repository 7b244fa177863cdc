// Cells per water column from the level counts of its four corner grid
// lines, the empty start of a shallow column that was dry (F 64 13) and the
// columns blocked out by G 13.
#include <gtest/gtest.h>

#include <string>

#include "grid/generate.h"
#include "grid/grid_builder.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"

namespace {

// Block of 4 x 4 columns (2..5, 2..5), every grid line 1 m deep with 9
// levels, except the four corner lines of column (3, 3): (2, 2), (3, 2),
// (3, 3), (2, 3), whose depths and level counts are given.
void cornerColumn(const double (&depth)[4], const int (&levels)[4]) {
  BlockGrid g;
  g.nx = 4;
  g.ny = 4;
  g.cells = 100;
  g.faces = 100;
  g.points = 100;
  g.prepare();
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) antlin[i][j] = 9;
  const int ci[4] = {2, 3, 3, 2}, cj[4] = {2, 2, 3, 3};
  for (int k = 0; k < 4; ++k) {
    zval[ci[k]][cj[k]][znumber] = zval[ci[k]][cj[k]][1] + depth[k];
    antlin[ci[k]][cj[k]] = levels[k];
  }
}

}  // namespace

// One less than the richest of the four corner lines; lines beyond the
// corners do not count.
TEST(MakeAnt, CellsFromTheRichestCornerLine) {
  struct Case {
    int levels[4];
    int cells;
  };
  const Case cases[] = {
      {{1, 1, 2, 1}, 1},  // one shallow corner gives one cell
      {{1, 1, 1, 1}, 0},  // all corners dry: no cell
      {{3, 5, 4, 2}, 4},
      {{2, 3, 4, 6}, 5},
  };
  for (const Case& cs : cases) {
    InProjectDir dir;
    cornerColumn({1.0, 1.0, 1.0, 1.0}, cs.levels);
    antlin[4][3] = antlin[3][4] = antlin[4][4] = 11;  // lines of the next columns only
    MakeAnt(3, 3, 3, 3);
    EXPECT_EQ(ant[3][3], cs.cells) << cs.levels[0] << cs.levels[1] << cs.levels[2] << cs.levels[3];
  }
}

// F 64 13: a column that had no cells in the previous grid stays empty while
// the mean depth of its four corner lines is below F 162 (here 0.25 m). The
// corners 0.1, 0.1, 0.1 and 0.5 m deep have a mean of 0.2 m, although their
// sum and their deepest corner reach the limit. A column that had cells, or
// another distribution, keeps its count; a mean at the limit is not below
// it. G 13 blocks a column out in any case.
TEST(MakeAnt, ShallowColumnThatWasDryStaysEmptyWithF64Is13) {
  struct Case {
    int method;
    double limit;
    double depth[4];
    int previous;  // lowest cell of the column in the previous grid
    int blockedOut;
    int cells;
    // Columns the rule emptied that F 64 11 gives cells (the count by which
    // an F 64 13 whose rule found nothing says so).
    int acted;
  };
  const Case cases[] = {
      {13, 0.25, {0.1, 0.1, 0.1, 0.5}, 0, 0, 0, 1},
      {13, 0.25, {0.1, 0.5, 0.1, 0.1}, 0, 0, 0, 1},
      {13, 0.25, {0.25, 0.25, 0.25, 0.25}, 0, 0, 8, 0},
      {13, 0.25, {0.1, 0.3, 0.3, 0.4}, 0, 0, 8, 0},
      {13, 0.25, {0.1, 0.1, 0.1, 0.5}, 7, 0, 8, 0},
      {11, 0.25, {0.1, 0.1, 0.1, 0.5}, 0, 0, 8, 0},
      {12, 0.25, {0.1, 0.1, 0.1, 0.5}, 0, 0, 8, 0},
      {13, 0.0, {0.1, 0.1, 0.1, 0.5}, 0, 0, 8, 0},
      {11, 0.25, {1.0, 1.0, 1.0, 1.0}, 7, 1, 0, 0},
      {13, 0.25, {0.1, 0.1, 0.1, 0.5}, 0, 1, 0, 0},  // G 13 empties it under F 64 11 too
  };
  for (const Case& cs : cases) {
    InProjectDir dir;
    cornerColumn(cs.depth, {9, 7, 6, 5});
    pointcell_old[3][3] = cs.previous;
    bedOutBlock[3][3] = cs.blockedOut;
    UMethod = cs.method;
    MinVertDist2 = cs.limit;
    AdaptiveVariantActions = 0;
    MakeAnt(2, 5, 2, 5);
    const std::string row = "F 64 " + std::to_string(cs.method) + " F 162 " + std::to_string(cs.limit) +
                            " depths " + std::to_string(cs.depth[0]) + " " + std::to_string(cs.depth[1]) + " " +
                            std::to_string(cs.depth[2]) + " " + std::to_string(cs.depth[3]) + " previous " +
                            std::to_string(cs.previous) + " G 13 " + std::to_string(cs.blockedOut);
    EXPECT_EQ(ant[3][3], cs.cells) << row;
    EXPECT_EQ(AdaptiveVariantActions, cs.acted) << row;
    // The deep columns around it keep their cells: the rule judges each
    // column by its own corners.
    EXPECT_EQ(ant[4][4], 8) << row;
    EXPECT_EQ(ant[2][2], 8) << row;
  }
}

// The filters on the new corner levels before a regeneration: the surface
// smoothing of F 154 and the levels of the wet/dry border of F 425, on
// generated boxes of 1 m columns (block 1: columns i = 2..nx+1, j = 2..ny+1,
// grid points i = 1..nx+1, j = 1..ny+1) whose levels are then set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/alloc.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "grid/fieldmap.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/grid_builder.h"
#include "io/unusedvalues.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "surface/surface.h"

namespace {

double& slot(int i, int j) { return zval[i][j][znumber]; }
double& copySlot(int i, int j) { return zval[i][j][znumber + 1]; }

// Every grid point of block 1 at z in both slots.
void flat(double z) {
  for (int i = block[1].i1 - 1; i <= block[1].i2; ++i)
    for (int j = block[1].j1 - 1; j <= block[1].j2; ++j) slot(i, j) = copySlot(i, j) = z;
}

// Both slots of a point.
void setPoint(int i, int j, double z) { slot(i, j) = copySlot(i, j) = z; }

std::vector<double> levels() {
  std::vector<double> v;
  for (int i = block[1].i1 - 1; i <= block[1].i2; ++i)
    for (int j = block[1].j1 - 1; j <= block[1].j2; ++j) v.push_back(slot(i, j));
  return v;
}

// The cells of column (i, j) from the lowest up.
std::vector<int> columnCells(int i, int j) {
  std::vector<int> v;
  for (int c = static_cast<int>(zval[i][j][0]); c > 0 && v.size() < 100; c = Ccellt[c]) v.push_back(c);
  return v;
}

struct Box {
  InProjectDir dir;
  explicit Box(int nx = 4, int ny = 4, double depth = 1.0) {
    setRunStateInitial();
    BlockGrid g;
    g.nx = nx;
    g.ny = ny;
    g.water = [depth](int, int) { return depth; };
    g.prepare();
    EXPECT_EQ(UnstructureBuild(), 1);
    metric();
    BedMake();
    EXPECT_GT(NoCells, 0);
    flat(1.0);
  }
};

// The flags of F 425, which the block-grid allocation makes only when F 425
// is set as the control file is read.
bool allocateCornerFlags() {
  return allocate2(wetdryCornerFlag, alloc::extent(xnumber, 2), alloc::extent(ynumber, 2));
}

void smooth(int flag, double s) {
  SurfSmoothFlag = flag;
  SurfSmoothVal = s;
  surface_smoother();
}

}  // namespace

// ---- F 154 1 to 4 ----

// A spike of 2 m at the interior point (3, 3) of a flat 1 m surface, s = 1.
// The sweep runs i = 2..4, j = 2..4 in place: (2, 3) takes (1 + 1 + 2 + 1)/4
// = 1.25 and (3, 2) the same, so (3, 3) becomes the mean of its neighbours as
// the sweep left them, (1.25 + 1.25 + 1 + 1) / 4 = 1.125, in both slots.
TEST(SurfaceSmoother, WeightOneReplacesASpikeByItsNeighboursMean) {
  for (int flag : {1, 2, 3, 4}) {
    SCOPED_TRACE(flag);
    Box box;
    setPoint(3, 3, 2.0);
    smooth(flag, 1.0);
    EXPECT_DOUBLE_EQ(slot(2, 3), 1.25);
    EXPECT_DOUBLE_EQ(slot(3, 2), 1.25);
    EXPECT_DOUBLE_EQ(slot(3, 3), 1.125);
    EXPECT_DOUBLE_EQ(copySlot(3, 3), 1.125);
  }
}

TEST(SurfaceSmoother, WeightZeroChangesNothing) {
  for (int flag : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(flag);
    Box box;
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) setPoint(i, j, 1.0 + 0.1 * i * i - 0.07 * j + (i == 3 && j == 3 ? 0.5 : 0.0));
    const std::vector<double> before = levels();
    smooth(flag, 0.0);
    EXPECT_EQ(levels(), before);
  }
}

// Which points of the block a variant treats: a spike of 2 m on a south edge
// point, a west edge point, and a corner, each alone, s = 0.5.
TEST(SurfaceSmoother, EachVariantTreatsItsEdgesAndNeverTheCorners) {
  struct Row {
    int flag;
    bool south, west;
  };
  const Row rows[] = {{1, true, false}, {2, true, true}, {3, false, false}, {4, true, true}};
  struct Spot {
    const char* name;
    int i, j;
    bool Row::*treated;
  };
  const Spot spots[] = {{"south edge", 3, 1, &Row::south}, {"west edge", 1, 3, &Row::west}};
  for (const Row& r : rows) {
    for (const Spot& s : spots) {
      SCOPED_TRACE(std::to_string(r.flag) + " " + s.name);
      Box box;
      setPoint(s.i, s.j, 2.0);
      smooth(r.flag, 0.5);
      // The point before it along the edge took 0.5 x 0.5 x (1 + 2) + 0.5 x 1
      // = 1.25 in the same sweep: 0.5 x 0.5 x (1.25 + 1) + 0.5 x 2 = 1.5625.
      EXPECT_DOUBLE_EQ(slot(s.i, s.j), r.*s.treated ? 1.5625 : 2.0);
    }
    for (auto [ci, cj] : {std::pair{1, 1}, {5, 1}, {1, 5}, {5, 5}}) {
      Box box;
      setPoint(ci, cj, 2.0);
      smooth(r.flag, 0.5);
      EXPECT_EQ(slot(ci, cj), 2.0) << r.flag << " corner " << ci << " " << cj;
      EXPECT_EQ(copySlot(ci, cj), 2.0);
    }
  }
}

// F 154 1 and 2 smooth dry points too; 3 and 4 only points whose four
// columns are wet. Column (3, 3) has no cell: the points (2, 2), (3, 2),
// (2, 3), (3, 3) are its corners.
TEST(SurfaceSmoother, ThreeAndFourSkipPointsNextToADryColumn) {
  for (int flag : {1, 3}) {
    Box box;
    zval[3][3][0] = 0.0;
    setPoint(3, 3, 2.0);
    setPoint(4, 4, 2.0);  // its columns (4..5, 4..5) are wet
    smooth(flag, 1.0);
    EXPECT_EQ(slot(3, 3) == 2.0, flag == 3) << flag;
    EXPECT_LT(slot(4, 4), 2.0) << flag;
  }
}

// A block one column wide (the block record of the box narrowed to column
// i = 3, grid points i = 2..3): no smoothing along i; F 154 2 still treats
// its west and east edges.
TEST(SurfaceSmoother, ABlockOneColumnWideIsSmoothedOnlyOnItsWestAndEastEdges) {
  for (int flag : {1, 2, 5}) {
    Box box;
    block[1].i1 = block[1].i2 = 3;
    setPoint(2, 3, 2.0);
    setPoint(3, 3, 2.0);
    smooth(flag, 1.0);
    // F 154 2, s = 1: (., 2) first takes (1 + 2) / 2 = 1.5, then (., 3)
    // takes (1.5 + 1) / 2.
    const double expected = flag == 2 ? 1.25 : 2.0;
    EXPECT_DOUBLE_EQ(slot(2, 3), expected) << flag;
    EXPECT_DOUBLE_EQ(slot(3, 3), expected) << flag;
  }
}

// F 154 3 and 4 start from a copy of the levels as they stand: a level the
// outlet pinning wrote into slot znumber alone stays with s = 0 and enters
// its neighbours' means with s = 1.
TEST(SurfaceSmoother, ThreeAndFourKeepALevelWrittenIntoTheFirstSlotAlone) {
  for (int flag : {3, 4}) {
    SCOPED_TRACE(flag);
    {
      Box box;
      slot(3, 3) = 0.5;  // the copy still holds 1.0
      smooth(flag, 0.0);
      EXPECT_EQ(slot(3, 3), 0.5);
      EXPECT_EQ(copySlot(3, 3), 0.5);
    }
    {
      Box box;
      slot(3, 3) = 0.5;
      smooth(flag, 1.0);
      EXPECT_DOUBLE_EQ(slot(2, 3), (1.0 + 1.0 + 0.5 + 1.0) / 4);
    }
  }
}

// ---- levels that hold the water ----

// The water the levels of block 1 hold: per column its plan area times the
// mean of its four corner levels.
double water() {
  double v = 0.0;
  for (int i = block[1].i1; i <= block[1].i2; ++i)
    for (int j = block[1].j1; j <= block[1].j2; ++j)
      if (zval[i][j][0] > 0)
        v += columnPlanArea(i, j) * 0.25 * (slot(i, j) + slot(i - 1, j) + slot(i, j - 1) + slot(i - 1, j - 1));
  return v;
}

// A flat surface of 1 m whose west line, the inflow line that F 154 1
// leaves alone, stands at 1.1 m. The points next to it draw 0.25 x s x 0.1 m
// over their 1 m2 from it; for a surface of shape alone that water is made.
// Where the levels hold the water, each point keeps the level the filter
// gives it, and every west-line point that a treated point drew from gives
// the water up over its own 0.5 m2 (two columns' quarters): at s = 0.5 it
// falls by 0.025 m to 1.075 m (its corner at the south, drawn from along the
// south edge, by 0.5 x 0.5 x 0.1 x 0.5 / 0.25 = 0.05 m, and so the north
// one). What the sweep in turn moves between the points it treats is left as
// the filter moves it: a point that drew from the line passes its new level
// on to the points after it, so that about a fifth of the water the raised
// line made here is still made (on the flume's smooth surface 0.04 % of the
// discharge, where the line made 0.8 %).
TEST(SurfaceSmoother, LevelsThatHoldTheWaterGiveBackWhatWasDrawnFromThePointsLeftAlone) {
  const double s = 0.5;
  Box box(6, 4);
  const int iw = block[1].i1 - 1, js = block[1].j1 - 1, jn = block[1].j2;
  auto shape = [&] {
    flat(1.0);
    for (int j = js; j <= jn; ++j) setPoint(iw, j, 1.1);
  };
  shape();
  const double before = water();
  SurfSmoothFlag = 1;
  SurfSmoothVal = s;
  surface_smoother();
  const std::vector<double> asShape = levels();
  const double madeAsShape = water() - before;
  shape();
  surface_smoother(SmoothedLevels::HoldWater);
  const std::vector<double> held = levels();
  const int rows = jn - js + 1;
  for (int i = iw + 1; i <= block[1].i2; ++i)
    for (int j = js; j <= jn; ++j) {
      const std::size_t k = static_cast<std::size_t>(i - iw) * rows + (j - js);
      EXPECT_DOUBLE_EQ(held[k], asShape[k]) << i << " " << j;
    }
  for (int j = js + 1; j <= jn - 1; ++j) EXPECT_NEAR(slot(iw, j), 1.075, 1e-12) << j;
  EXPECT_NEAR(slot(iw, js), 1.05, 1e-12);
  EXPECT_NEAR(slot(iw, jn), 1.05, 1e-12);
  EXPECT_GT(madeAsShape, 0.08);
  EXPECT_LT(std::fabs(water() - before), 0.25 * madeAsShape) << madeAsShape;

  // At s = 1 the south corner (a quarter of a column's area) would give up
  // 0.025 m3 for a fall of 0.1 m, past the 1.05 m of the edge point that drew
  // from it: it gives up no more than brings both to one level, and the edge
  // point gives back the rest. No point that gave ends below the one that drew.
  shape();
  SurfSmoothVal = 1.0;
  surface_smoother(SmoothedLevels::HoldWater);
  EXPECT_GE(slot(iw, js), slot(iw + 1, js) - 1e-12);
  EXPECT_GE(slot(iw, jn), slot(iw + 1, jn) - 1e-12);
  EXPECT_NEAR(slot(iw, js), slot(iw + 1, js), 1e-12);
  for (int j = js + 1; j <= jn - 1; ++j) EXPECT_GE(slot(iw, j), slot(iw + 1, j) - 1e-12) << j;
}

// The same raised west line, now set anew by the boundary at every move (as
// the outlet damping of F 353 sets the outlet line from the line inside it):
// it holds no water of the filter's. The points that drew from it give that
// water back, so the line keeps its 1.1 m and the water the points next to it
// drew is not taken from a line the boundary would then set again; without
// the mark the line gave up 0.025 m, water its setting would make again at
// the next move.
TEST(SurfaceSmoother, APointTheBoundarySetsHoldsNoWaterOfTheFilters) {
  Box box(6, 4);
  const int iw = block[1].i1 - 1, js = block[1].j1 - 1, jn = block[1].j2;
  flat(1.0);
  for (int j = js; j <= jn; ++j) setPoint(iw, j, 1.1);
  std::vector<char> set(static_cast<std::size_t>(xnumber + 2) * (ynumber + 2), 0);
  for (int j = js; j <= jn; ++j) set[static_cast<std::size_t>(iw) * (ynumber + 2) + j] = 1;
  auto inner = [&] {
    double v = 0.0;
    for (int i = iw + 1; i <= block[1].i2; ++i)
      for (int j = js; j <= jn; ++j) v += slot(i, j);
    return v;
  };
  const double before = inner();
  SurfSmoothFlag = 1;
  SurfSmoothVal = 0.5;
  surface_smoother(SmoothedLevels::HoldWater, &set);
  for (int j = js; j <= jn; ++j) EXPECT_DOUBLE_EQ(slot(iw, j), 1.1) << j;
  // Each point next to the line draws 0.0125 m from it and gives it back; only
  // what the sweep passes on from point to point stays.
  const double kept = inner() - before;
  flat(1.0);
  for (int j = js; j <= jn; ++j) setPoint(iw, j, 1.1);
  surface_smoother(SmoothedLevels::HoldWater);
  EXPECT_NEAR(slot(iw, js + 1), 1.075, 1e-12);
  EXPECT_LT(kept, 0.5 * (inner() - before)) << kept;
}

// ---- F 154 5 ----

// Points along a grid line j: (2, 3) 1.0, (3, 3) 1.6, (4, 3) 1.2. The
// pressure below the top cell of column (3, 3) is very negative (r far above
// 3): the point takes the mean of its neighbours along i, 1.1, and is not
// pushed past it; with the pressure at zero head it keeps its level.
TEST(SurfaceSmoother, FiveMovesAPointToItsNeighboursMeanAndNeverPastIt) {
  struct Row {
    const char* name;
    double pressure;
    double s;
    double expected;
  };
  const Row rows[] = {{"strong suction, s 0.5", -1e6, 0.5, 1.1},
                      {"strong suction, s 0.9", -1e7, 0.9, 1.1},
                      {"zero head", 0.0, 0.5, 1.6},
                      {"zero head, s 1", 0.0, 1.0, 1.1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Box box;
    setPoint(2, 3, 1.0);
    setPoint(3, 3, 1.6);
    setPoint(4, 3, 1.2);
    for (int c : columnCells(3, 3)) Cpres[c] = r.pressure;
    smooth(5, r.s);
    EXPECT_NEAR(slot(3, 3), r.expected, 1e-12);
    EXPECT_EQ(slot(3, 3), copySlot(3, 3));
  }
}

// F 154 5 whose smoothings weigh no grid point above 0 says at the end of
// the flow that it changed nothing: with a second value of 0, or under the
// kinematic surface (F 36 16), which solves no surface-height equation that
// the second value would enter. A point under strong suction, or a second
// value of 1, is weighed; beside those equations (F 36 0) 0.5 acts.
TEST(SurfaceSmoother, FiveThatWeighsNoPointSaysItChangedNothing) {
  const struct {
    const char* name;
    double pressure;
    double s;
    int method;        // F 36
    const char* said;  // the whole warning, or nullptr: none
  } rows[] = {
      {"zero head, s 0", 0.0, 0.0, 0,
       "Warning for F 154 in control: F 154 5 0 smooths the levels along i only at the grid points it weighs above "
       "0: where the pressure below a column's top cell lies at or below -3 x 9810 Pa per metre of the cell's height "
       "(or by a second value of 1 or more), and no grid point met it in the 1 smoothing of this run: it changed "
       "nothing\n"},
      {"zero head, s 0.5 under F 36 16", 0.0, 0.5, 16, "F 154 5 0.5 smooths the levels along i only"},
      {"zero head, s 0.5 beside the height equations", 0.0, 0.5, 0, nullptr},
      {"strong suction, s 0", -1e6, 0.0, 0, nullptr},
      {"zero head, s 1", 0.0, 1.0, 0, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Box box;
    FlagTFS = r.method;
    for (int c : columnCells(3, 3)) Cpres[c] = r.pressure;
    smooth(5, r.s);
    warnSmoothingAlongIUnmet();
    warnSmoothingAlongIUnmet();  // once only
    FlagTFS = 0;
    const std::string log = readTextFile("boogie");
    const std::string head = "Warning for F 154";
    int n = 0;
    for (std::size_t p = log.find(head); p != std::string::npos; p = log.find(head, p + 1)) ++n;
    EXPECT_EQ(n, r.said ? 1 : 0) << log;
    if (r.said) EXPECT_NE(log.find(r.said), std::string::npos) << log;
  }
}

// F 154 1 to 4 whose smoothings changed no level of either slot say at the
// end of the flow that they changed nothing: a level surface is its
// neighbours' mean. A spike the filter draws down, or a working copy it
// sets to the level (1, 2), is a change; a weight of 0 is named at reading
// and 5 by its own warning, so they say nothing here. Said once.
TEST(SurfaceSmoother, OneToFourThatChangedNoLevelSayItChangedNothing) {
  const struct {
    const char* name;
    int flag;
    double s;
    double spike;      // added at (3, 3) in both slots
    double copyOff;    // added to the working copy of (3, 3)
    bool changed;      // SmoothingLevelChanges above 0
    const char* said;  // the warning, or nullptr: none
  } rows[] = {
      {"level, 1", 1, 1.0, 0.0, 0.0, false,
       "Warning for F 154 in control: F 154 1 1 smoothed the water levels of the blocks whose surface moves (G 26) "
       "1 time in this run and changed none of them (a level surface is its neighbours' mean): it changed nothing\n"},
      {"level, 4", 4, 0.5, 0.0, 0.0, false, "F 154 4 0.5 smoothed the water levels"},
      {"spike, 2", 2, 0.5, 0.3, 0.0, true, nullptr},
      {"spike, 3", 3, 1.0, 0.3, 0.0, true, nullptr},
      {"an old working copy, 1", 1, 1.0, 0.0, 0.2, true, nullptr},
      {"level, weight 0", 2, 0.0, 0.0, 0.0, false, nullptr},
      {"level, 5", 5, 1.0, 0.0, 0.0, false, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Box box;
    setPoint(3, 3, 1.0 + r.spike);
    copySlot(3, 3) += r.copyOff;
    smooth(r.flag, r.s);
    EXPECT_EQ(SmoothingCalls, 1);
    EXPECT_EQ(SmoothingLevelChanges > 0, r.changed);
    warnSmoothingChangedNoLevel();
    warnSmoothingChangedNoLevel();  // once only
    const std::string log = readTextFile("boogie");
    const std::string head = "Warning for F 154";
    int n = 0;
    for (std::size_t p = log.find(head); p != std::string::npos; p = log.find(head, p + 1)) ++n;
    EXPECT_EQ(n, r.said ? 1 : 0) << log;
    if (r.said) EXPECT_NE(log.find(r.said), std::string::npos) << log;
  }
}

// A column of one cell takes the pressure of its own cell, not that of the
// cell numbered one below it, which belongs to another column.
TEST(SurfaceSmoother, FiveReadsThePressureOfTheColumnsOwnCells) {
  Box box(4, 4, 0.02);
  ASSERT_EQ(columnCells(3, 3).size(), 1u) << "the shallow box should hold one cell per column";
  const int t = columnCells(3, 3)[0];
  ASSERT_GT(t, 1);
  Cpres[t - 1] = -1e7;  // a cell of another column
  Cpres[t] = 0.0;
  setPoint(2, 3, 1.0);
  setPoint(3, 3, 1.6);
  setPoint(4, 3, 1.2);
  smooth(5, 0.5);
  EXPECT_EQ(slot(3, 3), 1.6);
}

// ---- F 425 ----

// F 425 1: column (3, 3) has no cell in the current grid but the generator
// counted cells for it; its four corners, raised to 1.4, are drawn towards
// their neighbours, but not towards the corners (4, 2) and (4, 3) of the
// column (4, 3) east of it, which stays dry (no cells counted), whose levels
// of 0 m do not count. Every other point keeps its level.
TEST(SmoothNewCorners, NewlyWettedCornersAreDrawnTowardsTheirWetNeighbours) {
  Box box;
  FlagSmoothNewCorners = 1;
  ASSERT_TRUE(allocateCornerFlags());
  Bcellt[pointbed[3][3]] = 0;
  ant[3][3] = 4;
  Bcellt[pointbed[4][3]] = 0;
  ant[4][3] = 0;
  for (auto [i, j] : {std::pair{2, 2}, {3, 2}, {3, 3}, {2, 3}}) setPoint(i, j, 1.4);
  setPoint(4, 2, 0.0);
  setPoint(4, 3, 0.0);
  smoothNewCorners();
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) {
      const bool corner = (i == 2 || i == 3) && (j == 2 || j == 3);
      const bool dry = i == 4 && (j == 2 || j == 3);
      if (corner) {
        EXPECT_GT(slot(i, j), 1.0) << i << " " << j;
        EXPECT_LT(slot(i, j), 1.4) << i << " " << j;
        EXPECT_EQ(copySlot(i, j), slot(i, j));
      } else {
        EXPECT_EQ(slot(i, j), dry ? 0.0 : 1.0) << i << " " << j;
      }
    }
}

// F 425 2 flags the ends of the faces between a column the generator counted
// cells for and one it did not, and only they move (every column has cells,
// so every point counts as a neighbour): ant 0 at column (3, 3) alone flags
// its four corners; at column (5, 3) on the east edge of the block only its
// west face, with the ends (4, 2) and (4, 3), lies inside the scan.
TEST(SmoothNewCorners, TwoDrawsTheEndsOfTheBorderFaces) {
  struct Row {
    int i, j;
    std::vector<std::pair<int, int>> ends;
  };
  const Row rows[] = {{3, 3, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}}, {5, 3, {{4, 2}, {4, 3}}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.i) + " " + std::to_string(r.j));
    Box box;
    FlagSmoothNewCorners = 2;
    ASSERT_TRUE(allocateCornerFlags());
    for (int i = 2; i <= 5; ++i)
      for (int j = 2; j <= 5; ++j) ant[i][j] = 2;
    ant[r.i][r.j] = 0;
    for (auto [i, j] : r.ends) setPoint(i, j, 1.4);
    smoothNewCorners();
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) {
        const bool end = std::find(r.ends.begin(), r.ends.end(), std::pair{i, j}) != r.ends.end();
        if (end) {
          EXPECT_LT(slot(i, j), 1.4) << i << " " << j;
          EXPECT_GT(slot(i, j), 1.0) << i << " " << j;
        } else {
          EXPECT_EQ(slot(i, j), 1.0) << i << " " << j;
        }
      }
  }
}

TEST(SmoothNewCorners, OtherValuesChangeNoLevel) {
  Box box;
  FlagSmoothNewCorners = 3;
  ASSERT_TRUE(allocateCornerFlags());
  Bcellt[pointbed[3][3]] = 0;
  ant[3][3] = 4;
  setPoint(3, 3, 1.4);
  const std::vector<double> before = levels();
  smoothNewCorners();
  EXPECT_EQ(levels(), before);
}

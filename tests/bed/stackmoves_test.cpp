// Moves between the layer stacks made as one round, and the passes across
// the channel that run both ways from the same levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bed/bed.h"
#include "bed/sandslide.h"
#include "bed/stackbox.h"

namespace {

double thick(int i, int j) { return stackThickness(StackBox::bed(i, j)); }

}  // namespace

// A round of moves: the order of the moves changes nothing, every size
// keeps its grain volume on unequal areas, and a giver asked for more than
// its stack gives the whole stack, shared as its moves asked.
TEST(StackMoves, ARoundIsTheSameInAnyOrderAndKeepsEverySize) {
  std::vector<double> forward, backward;
  for (bool reversed : {false, true}) {
    StackBox box(3, 1, 5);
    const int a = StackBox::bed(2, 2), b = StackBox::bed(3, 2), c = StackBox::bed(4, 2);
    const auto before = box.allGrains();
    std::vector<StackMove> moves = {{a, b, 0.3}, {b, c, 0.5}, {c, a, 0.1}, {b, a, 0.2}};
    if (reversed) std::reverse(moves.begin(), moves.end());
    applyStackMoves(moves);
    StackBox::expectSameGrains(before, box.allGrains(), "round");
    (reversed ? backward : forward) = {thick(2, 2), thick(3, 2), thick(4, 2)};
  }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(forward[k], backward[k], 1e-14) << k;

  // Column a holds 1.6 m and is asked for 1.2 + 2.0: it gives all of it, 3/8
  // to b and 5/8 to c (equal areas and solid fractions: as depths).
  StackBox box(3, 1, 5, 3, 3, false);
  const int a = StackBox::bed(2, 2), b = StackBox::bed(3, 2), c = StackBox::bed(4, 2);
  applyStackMoves({{a, b, 1.2}, {a, c, 2.0}});
  EXPECT_NEAR(stackThickness(a), 0.0, 1e-12);
  EXPECT_NEAR(stackThickness(b), 1.6 + 0.375 * 1.6, 1e-12);
  EXPECT_NEAR(stackThickness(c), 1.6 + 0.625 * 1.6, 1e-12);
}

// A line across the channel, run on its levels: a move lowers the giver by
// its depth and raises the receiver by the same grain volume over its own
// area; a mirrored line counts its columns from the other bank.
TEST(StackMoves, ALineAcrossMovesItsLevelsAsTheStacksWould) {
  StackBox box(2, 3, 5);
  AcrossLine up(2, 2, 4, false), down(2, 2, 4, true);
  EXPECT_EQ(up.j(0), 2);
  EXPECT_EQ(down.j(0), 4);
  EXPECT_EQ(down.level(2), up.level(0));
  const double before = up.level(1);
  up.move(0, 1, 0.25);
  const int g = StackBox::bed(2, 2), r = StackBox::bed(2, 3);
  EXPECT_NEAR(up.level(1) - before, 0.25 * Barea[g] / Barea[r], 1e-14);
  std::vector<StackMove> moves;
  up.addMoves(moves, 0.5);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].g, g);
  EXPECT_EQ(moves[0].r, r);
  EXPECT_EQ(moves[0].m, 0.125);
  applyStackMoves({{g, r, 0.25}});
  EXPECT_NEAR(columnStackLevel(2, 3), up.level(1), 1e-12);
}

// A bed that is its own mirror across the channel stays so under the rules
// that move sediment across it through the layer stacks: the smoothing of
// F 451 2 and the slides of F 56 202. Two rows of five columns (2..3, 2..6),
// the columns j and 8 - j mirrors, no two neighbours alike, both banks
// steeper than the angle of repose; each column's stack thickness and its
// layers' fractions against its mirror's, within 1e-12 of what moved.
TEST(StackMoves, AMirroredBedStaysMirroredAcrossTheChannel) {
  struct Row {
    const char* rule;
    void (*run)();
  } rows[] = {{"F 451 2",
               [] {
                 FlagBedSmooth4 = 2;
                 BedSmooth4 = 0.0;
                 bedSmooth4();
               }},
              {"F 56 202", [] {
                 AngleAvalanche = 0.3;
                 slideMethod(202);
               }}};
  for (const Row& r : rows) {
    StackBox box(2, 5, 5, 3, 3, false);
    for (int i = 2; i <= 3; ++i)
      for (int j = 2; j <= 6; ++j) {
        const int d = std::abs(j - 4);
        box.setStack(i, j, {1.0, 0.2 + 0.35 * d * d - 0.1 * d + 0.05 * i, 0.1 + 0.02 * d});
        const int b = StackBox::bed(i, j);
        for (int k = 0; k <= BlayerTop[b]; ++k) {
          double sum = 0.0;
          for (int n = 1; n <= box.sizes; ++n) sum += BSedDistrib[k][n][b] = 1.0 + ((d + 3 * k) * n) % 5;
          for (int n = 1; n <= box.sizes; ++n) BSedDistrib[k][n][b] /= sum;
        }
      }
    std::vector<double> before;
    for (int j = 2; j <= 6; ++j) before.push_back(thick(2, j));
    const auto grains = box.allGrains();
    r.run();
    StackBox::expectSameGrains(grains, box.allGrains(), r.rule);
    double moved = 0.0, off = 0.0;
    for (int i = 2; i <= 3; ++i)
      for (int j = 2; j <= 6; ++j) {
        const int b = StackBox::bed(i, j), m = StackBox::bed(i, 8 - j);
        if (i == 2) moved = std::max(moved, std::fabs(thick(i, j) - before[j - 2]));
        off = std::max(off, std::fabs(thick(i, j) - thick(i, 8 - j)));
        for (int k = 0; k <= NoBedLayers; ++k)
          for (int n = 1; n <= box.sizes; ++n)
            off = std::max(off, std::fabs(BSedDistrib[k][n][b] - BSedDistrib[k][n][m]) * BSedDistrib[k][0][b]);
      }
    EXPECT_GT(moved, 1e-2) << r.rule;
    EXPECT_LT(off, 1e-12 * moved) << r.rule;
  }
}

// Both ways from the same levels, each column moves by the mean of the two
// passes. Three columns along j with 0.9 / 0.2 / 0.5 m of stack over equal
// areas, F 56 202 with an angle of repose of 0: upwards, (2,3) moves 0.35
// and (3,4) 0.025, the way back nothing: 0.55 / 0.525 / 0.525. Downwards,
// (4,3) moves 0.15, (3,2) nothing, back (2,3) 0.275 and (3,4) 0.1375:
// 0.625 / 0.4875 / 0.4875. The mean: 0.5875 / 0.50625 / 0.50625.
TEST(StackMoves, TheSlidesAcrossTakeTheMeanOfBothPasses) {
  StackBox box(2, 3, 5, 3, 3, false);
  for (int i = 2; i <= 3; ++i) {  // two alike rows: nothing moves along i
    box.setStack(i, 2, {0.9});
    box.setStack(i, 3, {0.2});
    box.setStack(i, 4, {0.5});
  }
  AngleAvalanche = 0.0;
  slideMethod(202);
  EXPECT_NEAR(thick(2, 2), 0.5875, 1e-12);
  EXPECT_NEAR(thick(2, 3), 0.50625, 1e-12);
  EXPECT_NEAR(thick(2, 4), 0.50625, 1e-12);
}

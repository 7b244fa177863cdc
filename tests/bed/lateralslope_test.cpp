// Lateral bed-slope transport (F 78 101..199): sediment moves between
// neighbouring columns along j from the higher to the lower one, in
// proportion to the slope, with the same volume on both sides whatever the
// column areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bed/bed.h"
#include "bed/stackbox.h"
#include "sediment/morphology.h"

namespace {

// One row of columns along j (1 x ny) whose corner levels rise northwards by
// `rise` per column; Bedmove set per column.
void rampAlongJ(const StackBox& box, double rise) {
  for (int i = 1; i <= box.nx + 1; ++i)
    for (int j = 1; j <= box.ny + 1; ++j) zval[i][j][1] = rise * j;
}

// The bottom cells get the shear that makes theta = 1 (divisor sqrt(0.46)).
void thetaOne() {
  for (int b = 1; b <= NoBCells; ++b) {
    Bd50[b] = 0.002;
    Ckinen[Bcellt[b]] = 9810.0 * Bd50[b] / 300.0;
  }
}

}  // namespace

// Two layers: the giver's active layer loses Bedmove x |S| x P / sqrt(0.4
// theta^2 + 0.06), the receiver gains that volume over its own area, and
// every size keeps its volume, also when the receiver's active layer
// overflows into its inactive layer.
TEST(LateralSlope, TwoLayerMethod101MovesTheHandAmountAndKeepsEverySize) {
  StackBox box(2, 2, 2, 2);
  BedLoadVectorFlag = 101;
  TopThickness = 0.05;
  rampAlongJ(box, 0.1);  // S = 0.1 (centres 1 m apart)
  thetaOne();
  const int a = StackBox::bed(2, 2), b = StackBox::bed(2, 3);
  box.setStack(2, 2, {1.0, 0.049});
  box.setStack(2, 3, {1.0, 0.05});
  Bedmove[a] = 0.0;
  Bedmove[b] = 0.02;
  const auto before = box.allGrains();
  const double m = 0.02 * 0.1 * 0.6 / std::sqrt(0.46);
  computeExplicitF78();
  EXPECT_NEAR(Bedmove[b], 0.02 - m, 1e-15);
  EXPECT_NEAR(Bedmove[a] * Barea[a], m * Barea[b], 1e-15);
  // The receiver's active layer is full at 0.05 m; the rest went below.
  EXPECT_NEAR(BSedDistrib[1][0][a], 0.05, 1e-15);
  EXPECT_NEAR(BSedDistrib[0][0][a], 1.0 + m * Barea[b] / Barea[a] - 0.001, 1e-14);
  StackBox::expectSameGrains(before, box.allGrains(), "two layers, 101");
}

// The cap of each two-layer method on what the giving active layer gives in
// one pair treatment (103 treats the pair forwards and backwards).
TEST(LateralSlope, TwoLayerCapsOfTheActiveLayer) {
  struct Row {
    int method;
    double share;  // of the active thickness, over the call
  } rows[] = {{101, 0.5}, {102, 0.999}, {103, 0.4}, {104, 0.5}};
  for (const Row& r : rows) {
    StackBox box(2, 2, 2, 2);
    BedLoadVectorFlag = r.method;
    TopThickness = 0.05;
    rampAlongJ(box, 1.0);
    const int a = StackBox::bed(2, 2), b = StackBox::bed(2, 3);
    box.setStack(2, 2, {2.0, 0.04});
    box.setStack(2, 3, {2.0, 0.04});
    Bedmove[a] = 0.0;
    Bedmove[b] = 100.0;  // far beyond every cap
    for (int c = 1; c <= NoCells; ++c) {
      Cxvel[c] = 100.0;
      for (int n = 1; n <= box.sizes; ++n) Cconc[n][c] = 0.3;
    }
    const auto before = box.allGrains();
    computeExplicitF78();
    // The inactive layer refills the active one: its thickness stays.
    EXPECT_NEAR(100.0 - Bedmove[b], r.share * 0.04, 1e-12) << r.method;
    EXPECT_NEAR(BSedDistrib[1][0][b], 0.04, 1e-15) << r.method;
    StackBox::expectSameGrains(before, box.allGrains(), "two-layer cap");
  }
}

// Nothing moves on a flat pair, without deposition in the higher column
// (101), or with more than two layers for 102..199.
TEST(LateralSlope, NothingMovesWithoutSlopeDepositOrMethod) {
  struct Row {
    int layers, method;
    double rise, bedmove;
  } rows[] = {{2, 101, 0.0, 0.02}, {2, 101, 0.1, 0.0}, {2, 101, 0.1, -0.01}, {5, 101, 0.0, 0.02},
              {5, 101, 0.1, -0.02}, {5, 102, 0.1, 0.02}, {5, 150, 0.1, 0.02}, {2, 150, 0.1, 0.02}};
  for (const Row& r : rows) {
    StackBox box(2, 2, r.layers, r.layers == 2 ? 2 : 3);
    BedLoadVectorFlag = r.method;
    rampAlongJ(box, r.rise);
    const int b = StackBox::bed(2, 3);
    Bedmove[b] = r.bedmove;
    const double top = BSedDistrib[BlayerTop[b]][0][b];
    computeExplicitF78();
    EXPECT_EQ(Bedmove[b], r.bedmove) << r.layers << " " << r.method;
    EXPECT_EQ(BSedDistrib[BlayerTop[b]][0][b], top) << r.layers << " " << r.method;
  }
}

// Five layers: method 101 moves through the stacks; on unequal areas every
// size keeps its grain volume, the lower column gains, Bedmove stays.
TEST(LateralSlope, FiveLayersMoveThroughTheStacksKeepingEverySize) {
  StackBox box(2, 4, 5);
  BedLoadVectorFlag = 101;
  thetaOne();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j) zval[i][j][1] = 0.3 * j * j;
  for (int b = 1; b <= NoBCells; ++b) Bedmove[b] = 0.05;
  const double lowBefore = stackThickness(StackBox::bed(2, 2));
  const auto before = box.allGrains();
  computeExplicitF78();
  StackBox::expectSameGrains(before, box.allGrains(), "five layers, 101");
  EXPECT_GT(stackThickness(StackBox::bed(2, 2)), lowBefore + 1e-3);
  for (int b = 1; b <= NoBCells; ++b) EXPECT_EQ(Bedmove[b], 0.05);
}

namespace {

// Two rows of five columns (2..3, 2..6) across a ridge whose crest is the
// middle columns (., 4): corner levels, stacks, bed changes, speeds and
// concentrations are the mirror of themselves across it (column j and 8 - j),
// and no two neighbours agree, so that a sweep that lets an early pair feed
// the next one leaves its mark.
void mirrorRidge(const StackBox& box) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) zval[i][j][1] = 1.0 - 0.1 * (j - 3.5) * (j - 3.5);
  for (int i = 2; i <= 3; ++i)
    for (int j = 2; j <= 6; ++j) {
      const int d = std::abs(j - 4), b = StackBox::bed(i, j), c = Bcellt[b];
      std::vector<double> thick(NoBedLayers, 0.3);
      thick[0] = 1.0;
      if (NoBedLayers == 2) thick[1] = 0.04 + 0.002 * d;
      box.setStack(i, j, thick);
      for (int k = 0; k <= BlayerTop[b]; ++k) {
        double sum = 0.0;
        for (int n = 1; n <= box.sizes; ++n) sum += BSedDistrib[k][n][b] = 1.0 + ((d + 3 * k) * n) % 5;
        for (int n = 1; n <= box.sizes; ++n) BSedDistrib[k][n][b] /= sum;
      }
      Bedmove[b] = 0.02 - 0.004 * d;
      Bd50[b] = 0.002;
      Ckinen[c] = 9810.0 * Bd50[b] / 300.0 * (1.0 + 0.2 * d);
      Cxvel[c] = 1.0 + 0.5 * d;
      Cyvel[c] = 0.0;
      for (int n = 1; n <= box.sizes; ++n) Cconc[n][c] = 0.01 * (1 + d);
    }
}

}  // namespace

// A bed that is its own mirror across the channel stays so under every
// method: each column against its mirror column (bed change, thickness of
// every layer, active fractions), within 1e-12 of what the method moved.
TEST(LateralSlope, TheMirrorOfTheBedStaysItsMirror) {
  struct Row {
    int layers, method;
  } rows[] = {{2, 101}, {2, 102}, {2, 103}, {2, 104}, {5, 101}};
  for (const Row& r : rows) {
    StackBox box(2, 5, r.layers, r.layers == 2 ? 2 : 3, 3, false);
    BedLoadVectorFlag = r.method;
    BedLoadVectorParam = 0.6;
    TopThickness = 0.05;
    mirrorRidge(box);
    std::vector<double> before;
    for (int j = 2; j <= 6; ++j) before.push_back(stackThickness(StackBox::bed(2, j)) + Bedmove[StackBox::bed(2, j)]);
    computeExplicitF78();
    double moved = 0.0, off = 0.0;
    for (int j = 2; j <= 6; ++j) {
      const int b = StackBox::bed(2, j), m = StackBox::bed(2, 8 - j);
      moved = std::max(moved, std::fabs(stackThickness(b) + Bedmove[b] - before[j - 2]));
      off = std::max(off, std::fabs(Bedmove[b] - Bedmove[m]));
      for (int k = 0; k <= NoBedLayers; ++k) {
        off = std::max(off, std::fabs(BSedDistrib[k][0][b] - BSedDistrib[k][0][m]));
        for (int n = 1; n <= box.sizes; ++n)
          off = std::max(off, std::fabs(BSedDistrib[k][n][b] - BSedDistrib[k][n][m]) * BSedDistrib[k][0][b]);
      }
    }
    EXPECT_GT(moved, 1e-5) << r.layers << " layers, " << r.method;
    EXPECT_LT(off, 1e-12 * moved) << r.layers << " layers, " << r.method;
  }
}

// A ridge column gives to both sides in one call: together they take no more
// than the method's cap of its active layer (103: two passes), in equal
// halves, and every size keeps its volume.
TEST(LateralSlope, ARidgeSharesItsCapBetweenBothSides) {
  struct Row {
    int method;
    double share;
  } rows[] = {{101, 0.5}, {102, 0.999}, {103, 0.4}, {104, 0.5}};
  for (const Row& r : rows) {
    StackBox box(2, 3, 2, 2, 3, false);
    BedLoadVectorFlag = r.method;
    TopThickness = 0.05;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 4; ++j) zval[i][j][1] = (j == 2 || j == 3) ? 1.0 : 0.0;  // column (., 3) the ridge
    for (int i = 2; i <= 3; ++i)
      for (int j = 2; j <= 4; ++j) {
        box.setStack(i, j, {2.0, 0.04});
        Bedmove[StackBox::bed(i, j)] = j == 3 ? 100.0 : 0.0;
      }
    for (int c = 1; c <= NoCells; ++c) {
      Cxvel[c] = 100.0;
      for (int n = 1; n <= box.sizes; ++n) Cconc[n][c] = 0.3;
    }
    const auto before = box.allGrains();
    computeExplicitF78();
    const int b = StackBox::bed(2, 3), s = StackBox::bed(2, 2), n = StackBox::bed(2, 4);
    EXPECT_NEAR(100.0 - Bedmove[b], r.share * 0.04, 1e-12) << r.method;
    EXPECT_NEAR(Bedmove[s], Bedmove[n], 1e-15) << r.method;
    EXPECT_NEAR(Bedmove[s], 0.5 * r.share * 0.04, 1e-12) << r.method;
    StackBox::expectSameGrains(before, box.allGrains(), "ridge cap");
  }
}

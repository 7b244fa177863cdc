// Slope stability of the sub-bed block: the safety factor of a slide against
// infinite-slope theory, the strain and failure surface of stable and failing
// blocks, the slide search and the slide list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "bed/bed.h"
#include "bed/slides.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/grid_builder.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/slidestate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

// Host block of 6 x ny columns (1 m) on the given bed (per grid line), water
// 20 m high, with rows grid rows beyond it; the sub-bed block below it
// (block 2) reaches down to the fixed bed, `depth` below the bed when
// positive, else to level 0.
void hostWithSubBed(int ny, int rows, std::function<double(int, int)> bed, double depth) {
  setRunStateInitial();
  resetSlideState();
  FlagThixo = 2;
  BlockGrid g;
  g.nx = 6;
  g.ny = ny;
  g.rows = rows;
  g.bed = std::move(bed);
  g.water = [](int, int) { return 20.0; };
  g.prepare();
  if (depth > 0)
    for (int i = 0; i <= xnumber; ++i)
      for (int j = 0; j <= ynumber; ++j) Surfaces[3][i][j] = zval[i][j][1] - depth;
  ASSERT_EQ(UnstructureBuild(), 1);
  ASSERT_EQ(slideBlock(), 2);
  BedMake();
  metric();
}

// Host block of 6 x 4 columns (1 m), its bed rising along x with slope
// tanBeta; the sub-bed block below it reaches 5 m down (columns 2..7 x 8..11).
void slopeBlock(double tanBeta) {
  hostWithSubBed(4, 9, [tanBeta](int i, int) { return 10.0 + tanBeta * (i - 1); }, 5.0);
}

double topOf(int b) {
  int c = Bcellt[b];
  while (Ccellt[c] > 0) c = Ccellt[c];
  return Czcenter[c] + Ckdist[c];
}

// Every sub-bed column gets the failure level H below its top; the columns
// 3..6 x 9..10 form slide 0 with label `label`.
void uniformSlide(double H, int label) {
  for (int i = 2; i <= 7; ++i)
    for (int j = 8; j <= 11; ++j) {
      const int b = pointbed[i][j];
      Bthixolev[b] = BthixolevMin[b] = topOf(b) - H;
      Bcellth[b] = i >= 3 && i <= 6 && j >= 9 && j <= 10 ? label : 0;
    }
  BVal[0] = label;
}

}  // namespace

// Infinite-slope theory: a dry cohesionless layer of thickness H on a slope
// beta is safe by tan(phi) / tan(beta); the engine's weights give
// 13341.6 tan(phi) / (13600 tan(beta)). A cohesion c adds c / (13600 H tan(beta)).
TEST(SlideSafetyFactor, InfiniteSlopeTheory) {
  InProjectDir dir;
  const double tanBeta = 0.4, H = 1.5;
  slopeBlock(tanBeta);
  ThixoMySlope = 0.6;
  ThixoCritshear = 0.0;
  uniformSlide(H, 77);
  const double sf = computeSlideSF(0);
  const double theory = 13341.6 * 0.6 / (13600.0 * tanBeta);
  EXPECT_NEAR(sf, theory, 0.02 * theory);
  EXPECT_NEAR(sf / (0.6 / tanBeta), 1.0, 0.02);
  EXPECT_DOUBLE_EQ(kSF[0], sf);
  EXPECT_NEAR(kHeightN[0], H, 1e-9);
  EXPECT_NEAR(kHeightD[0], H, 1e-9);
  EXPECT_EQ(kHeightW[0], 0.0);
  EXPECT_NEAR(kGravityI[0], 13600.0 * tanBeta * H, 1e-6 * 13600.0);
  EXPECT_NEAR(kGravityJ[0], 0.0, 1e-9);

  ThixoCritshear = 5000.0;
  const double withCohesion = computeSlideSF(0);
  EXPECT_NEAR(withCohesion - sf, 5000.0 / (13600.0 * H * tanBeta), 1e-3);
  EXPECT_NEAR(kCohesion[0], 5000.0, 1e-9);
}

// With two blocks of sub-bed flag 1 (block 1 flagged as under F 236 1, the
// generated sub-bed block 2 holding the slide) the safety factor is measured
// on the slide's own columns in block 2: the infinite-slope value
// 13341.6 x 0.6 / (13600 x 0.4) = 1.4715. Block 1 carries no slide labels;
// measured there the slide would have no columns and a factor of 0.
TEST(SlideSafetyFactor, MeasuredInTheBlockThatHoldsTheSlide) {
  InProjectDir dir;
  slopeBlock(0.4);
  block[1].subBed = 1;
  ASSERT_EQ(slideBlock(), 2);
  ThixoMySlope = 0.6;
  ThixoCritshear = 0.0;
  uniformSlide(1.5, 77);
  const double theory = 13341.6 * 0.6 / (13600.0 * 0.4);
  EXPECT_NEAR(computeSlideSF(0), theory, 0.02 * theory);
  EXPECT_NEAR(kHeightN[0], 1.5, 1e-9);
}

// A block that resists in every column: no strain, no slide, the failure
// level at the tops.
TEST(SlideLocation, ResistingBlockKeepsItsTops) {
  InProjectDir dir;
  slopeBlock(0.1);
  ThixoMySlope = 0.8;
  IterSlideHoriz = 20;
  IterSlideVert = 5;
  computeSlideLocation();
  for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
    EXPECT_EQ(Bstrain[b], 0.0) << b;
    EXPECT_EQ(Bcellth[b], 0) << b;
    EXPECT_NEAR(Bthixolev[b], topOf(b), 1e-12) << b;
  }
  EXPECT_EQ(BVal[0], 0);
}

// A steep weak block fails: one slide whose failure level lies below the tops
// but not below the mean non-erodible level of each column's corners.
TEST(SlideLocation, SteepWeakBlockFormsASlide) {
  InProjectDir dir;
  slopeBlock(0.9);
  ThixoMySlope = 0.3;
  ThixoCritshear = 0.0;
  IterSlideHoriz = 50;
  IterSlideVert = 20;
  FlagSlide = 0;
  computeSlideLocation();
  ASSERT_GT(BVal[0], 0);
  EXPECT_EQ(BVal[1], 0);
  EXPECT_GT(kLength[0], 0.0);
  EXPECT_GT(BNo[0], 1);
  bool below = false;
  for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
    const int i = Bkooi[b], j = Bkooj[b];
    const double floor = 0.25 * (Surfaces[3][i - 1][j - 1] + Surfaces[3][i][j - 1] + Surfaces[3][i][j] +
                                 Surfaces[3][i - 1][j]);
    EXPECT_GE(Bthixolev[b], floor - 1e-9) << b;
    EXPECT_LE(Bthixolev[b], topOf(b) + 1e-9) << b;
    EXPECT_LE(Bstrain[b], 0.0);
    below = below || Bthixolev[b] < topOf(b) - 0.01;
  }
  EXPECT_TRUE(below);
}

// A stable slide is dissolved by the stability test (F 325 1): its columns are
// back at their tops and the slides after it keep their own values.
TEST(SlideList, RemovingASlideKeepsTheOthersValues) {
  resetSlideState();
  for (int k = 0; k < 3; ++k) {
    BVal[k] = 10 + k;
    BNo[k] = 100 + k;
    kLength[k] = 1.5 * (k + 1);
    kSF[k] = 0.5 + k;
    kHeightD[k] = 7.0 * k;
  }
  removeSlide(1);
  EXPECT_EQ(BVal[0], 10);
  EXPECT_EQ(BVal[1], 12);
  EXPECT_EQ(BVal[2], 0);
  EXPECT_EQ(BNo[1], 102);
  EXPECT_DOUBLE_EQ(kLength[1], 4.5);
  EXPECT_DOUBLE_EQ(kSF[1], 2.5);
  EXPECT_DOUBLE_EQ(kHeightD[1], 14.0);
  EXPECT_DOUBLE_EQ(kLength[0], 1.5);
}

// slideModify: a slide whose tops are all equal has no length, height, level
// or centre; with F 159 0 a lone failing column between resisting ones is
// dropped and a lone resisting one between failing ones added; the plane
// passes through the bottom and the top column.
TEST(SlideModify, GeometryAndTheSearchAlongJ) {
  InProjectDir dir;
  slopeBlock(0.0);
  const int first = block[2].firstBedCell, last = block[2].lastBedCell;
  // All columns free (not held fixed): one slide of equal tops.
  for (int b = first; b <= last; ++b) Cap[Bcellt[b]] = 1.0;
  slideModify();
  ASSERT_GT(BVal[0], 0);
  EXPECT_EQ(kLength[0], 0.0);
  EXPECT_EQ(kHeight[0], 0.0);
  EXPECT_EQ(kLevel[0], 0.0);
  EXPECT_EQ(BCen[0], 0);

  // F 159 0 along the column i = 4 (bed cells numbered with j fastest).
  FlagGridStab1 = 0;
  for (int b = first; b <= last; ++b) {
    Cap[Bcellt[b]] = 1e20;
    Bcellth[b] = 0;
  }
  const int lone = pointbed[4][9];
  Cap[Bcellt[lone]] = 1.0;                 // failing between resisting ones
  const int a = pointbed[6][8], c = pointbed[6][10];
  Cap[Bcellt[a]] = Cap[Bcellt[c]] = 1.0;   // failing around the resisting (6, 9)
  slideModify();
  EXPECT_EQ(Bcellth[lone], 0);
  EXPECT_GT(Bcellth[pointbed[6][9]], 0);
  EXPECT_EQ(Bcellth[pointbed[6][9]], Bcellth[a]);

  // The plane of a slide from (3, 9) at 1 m to (6, 10) at 3 m.
  const int bBot = pointbed[3][9], bTop = pointbed[6][10];
  computeThixoFlatSurface(0, bTop, bBot, 3.0, 1.0);
  auto plane = [](int b) {
    const int x = Bcellt[b];
    return (kA[0] * Cxcenter[x] + kB[0] * Cycenter[x] + kD[0]) * ikC[0];
  };
  EXPECT_NEAR(plane(bBot), 1.0, 1e-6);
  EXPECT_NEAR(plane(bTop), 3.0, 1e-6);
  FlagGridStab1 = 1;
}

// F 236 3: a slide whose resistance reaches its driving force stays still; a
// driven slide moves down the slope of its base, no faster than vmax; cells
// outside every slide are at rest.
TEST(SlideVelocities, ForceBalanceOfEachSlide) {
  InProjectDir dir;
  slopeBlock(0.5);
  ThixoEddyvisc = 1.0;
  TimeStep = 10.0;
  for (int c = 1; c <= NoCells; ++c) Cxvel[c] = Cyvel[c] = Czvel[c] = 3.0;
  // Slide 0 (columns 3..4 x 9..10) driven, slide 1 (6..7 x 9..10) resisting.
  const int l0 = pointbed[3][9], l1 = pointbed[6][9];
  for (int i = 2; i <= 7; ++i)
    for (int j = 8; j <= 11; ++j) {
      const int b = pointbed[i][j];
      Bcellth[b] = j >= 9 && j <= 10 ? (i <= 4 && i >= 3 ? l0 : i >= 6 ? l1 : 0) : 0;
    }
  BVal[0] = l0;
  BVal[1] = l1;
  kGravityI[0] = 6800.0;
  kFriction[0] = 2000.0;
  kHeightN[0] = 0.001;  // vmax = 0.001 / 10
  kGravityI[1] = 6800.0;
  kFriction[1] = 6000.0;
  kCohesion[1] = 800.0;
  kHeightN[1] = 1.0;
  setSlideVelocities();
  const double vmax = 0.0001;
  for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
    int c = Bcellt[b];
    if (Ccellt[c] > 0) c = Ccellt[c];
    if (Bcellth[b] == l0) {
      EXPECT_NEAR(Cxvel[c], -vmax, 1e-15) << b;  // down the rising base, held at vmax
      EXPECT_NEAR(Cyvel[c], 0.0, 1e-15);
    } else {
      EXPECT_EQ(Cxvel[c], 0.0) << b;
      EXPECT_EQ(Cyvel[c], 0.0) << b;
      EXPECT_EQ(Czvel[c], 0.0) << b;
    }
  }
  for (int c = block[2].firstCell; c <= block[2].lastCell; ++c) {
    EXPECT_LE(std::fabs(Cxvel[c]), vmax + 1e-15);
    EXPECT_LE(std::fabs(Cyvel[c]), vmax + 1e-15);
  }
  // Below vmax the speed is the excess force times the thickness over the
  // viscosity: (6800 - 2000) / 6800 of 6800 Pa/m, 0.5 mm thick.
  kHeightN[0] = 0.0005;
  TimeStep = 1e-6;
  setSlideVelocities();
  const int c0 = Bcellt[pointbed[3][9]];
  EXPECT_NEAR(Cxvel[c0], -(6800.0 - 2000.0) * 0.0005, 1e-9);
  EXPECT_EQ(Cxvel[block[1].lastCell], 3.0);  // the host block keeps its flow
}

// The older safety factor drives the layer by the inclination of the column
// tops: a dry cohesionless layer on a plane slope gives exactly
// tan(phi) / tan(beta) = 0.6 / 0.4 (weights 9810 x 1.36 on both sides); a
// cohesion c adds c / (13341.6 H tan(beta)).
TEST(SlideSafetyFactor, OlderFormFromTheInclinationOfTheTops) {
  InProjectDir dir;
  slopeBlock(0.4);
  ThixoMySlope = 0.6;
  ThixoCritshear = 0.0;
  uniformSlide(1.5, 77);
  EXPECT_NEAR(computeSlideSF_old(0), 1.5, 1e-9);
  EXPECT_NEAR(kSF[0], 1.5, 1e-9);
  EXPECT_NEAR(kFriction[0], 13341.6 * 0.6 * 1.5, 1e-6);
  ThixoCritshear = 1000.0;
  EXPECT_NEAR(computeSlideSF_old(0), 1.5 + 1000.0 / (13341.6 * 0.4 * 1.5), 1e-9);
  EXPECT_NEAR(kCohesion[0], 1000.0, 1e-9);
  BVal[0] = 78;  // no column carries the label
  EXPECT_EQ(computeSlideSF_old(0), 0.0);
}

// A slide at rest: over its columns from the block's second bed cell on, the
// energy 1000 sum (u^2 + v^2) V of the cells above the lowest ones and the
// driving weight kHeight / kLength h 13341.6 times the area of the faces
// above the lowest cells against the area times 13341.6 h tan(phi) +
// 0.8 c. Three columns of three cells 0.5 m high on 1 m2 (h = 1, area 2);
// the first column moves fast but is not counted.
TEST(SlideStop, EnergyAndWeightAgainstFrictionAndCohesion) {
  struct Case {
    double height, speed, cohesion;
    int atRest;
  };
  // 20 + 0.2 x 13341.6 x 2 - 2 x 0.8 x 13341.6 < 0; 20 + 0.8 x 13341.6 x 2 -
  // 2 x 0.8 x 13341.6 = 20 > 0; without motion and with a cohesion of 10 the
  // balance is -16, with the motion 20 - 16 = 4.
  const Case cases[] = {{2.0, 0.1, 0.0, 1}, {8.0, 0.1, 0.0, 0}, {8.0, 0.0, 10.0, 1}, {8.0, 0.1, 10.0, 0}};
  InProjectDir dir;
  for (const Case& k : cases) {
    setControlDefaults();
    resetSlideState();
    SmallGrid g;
    g.nx = 3;
    g.ny = 1;
    g.nz = 3;
    g.water = [](int, int) { return 1.5; };
    g.build();
    for (int f = 1; f <= NoSurfaces; ++f) Faz[f] = Farea[f] * Fvz[f];
    block[1].subBed = 1;
    for (int b = 1; b <= NoBCells; ++b) Bcellth[b] = 5;
    BVal[0] = 5;
    kLength[0] = 10.0;
    kHeight[0] = k.height;
    ThixoMySlope = 0.8;
    ThixoCritshear = k.cohesion;
    for (int c = 1; c <= NoCells; ++c) Cxvel[c] = Cbed[c] == 1 ? 100.0 : k.speed;
    EXPECT_EQ(slideStop(0), k.atRest) << k.height << " " << k.speed;
    BVal[0] = 6;
    EXPECT_EQ(slideStop(0), 0);
  }
  block[1].subBed = 0;
}

namespace {

// Host block of 6 x 6 columns (1 m), its bed 10 + 0.5 (i + j) on grid line
// (i, j), so that every column of the sub-bed block (2..7 x 10..15, one cell
// from level 0 to the bed) has the same slope 0.5 along i and j: driving
// 13600 x 0.5 in each direction, D = 6800 sqrt(2). The non-erodible level
// lies far below (-100), friction 13600 x 0.6 = 8160 and a cohesion of
// 17903.25, which the least thickness 8 c / 17903.25 = 8 m makes 2237.9 per
// metre: every column resists by 8160 + 2237.9 - 9616.65 = 781.3, except the
// chain (4, 11..14), whose lowest failure level 40 m below the top leaves
// 17903.25 / 40 = 447.6 of cohesion: 8160 + 447.6 - 9616.65 = -1009.1.
void diagonalSlopeWithAChain(bool alongI = false) {
  hostWithSubBed(6, 11, [](int i, int j) { return 10.0 + 0.5 * (i + j); }, 0.0);
  ASSERT_EQ(block[2].j1, 10);
  for (int i = 0; i <= xnumber; ++i)
    for (int j = 0; j <= ynumber; ++j) Surfaces[3][i][j] = -100.0;
  ThixoMySlope = 0.6;
  ThixoCritshear = 17903.25;
  for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
    const bool chain = alongI ? Bkooj[b] == 12 && Bkooi[b] >= 3 && Bkooi[b] <= 6
                              : Bkooi[b] == 4 && Bkooj[b] >= 11 && Bkooj[b] <= 14;
    Bthixolev[b] = topOf(b);
    BthixolevMin[b] = chain ? topOf(b) - 40.0 : topOf(b);
  }
}

}  // namespace

// The strain-driven bed move. Only the chain fails; its neighbours hold
// strain 0, so along the chain (all four coefficients equal, a) the strain x
// solves 4 x1 = x2 + s/a, 4 x2 = x1 + x3 + s/a (and symmetrically):
// x1 = x4 = 4 s / 11 a, x2 = x3 = 5 s / 11 a. The mean is 4.5 s / 11 a, the
// largest |strain| 5 |s| / 11 a, so (x - mean) / largest is +0.1 at the ends
// and -0.1 in the middle; times a tenth of the slide's height (tops 13 to
// 14.5 m: 1.5 m) each end rises 0.015 m and each middle column sinks as much.
// A corner takes a quarter of each column around it. Columns lower than
// 1.5 x F 403 get no source: with F 403 10 (15 m, above every chain column,
// 13 to 14.5 m) nothing fails and nothing moves.
TEST(SlideMovementByStrain, ChainMovesAgainstItsMeanStrain) {
  struct Case {
    double minDepth;
    bool moves;
  };
  for (const Case k : {Case{0.02, true}, Case{10.0, false}}) {
    InProjectDir dir;
    diagonalSlopeWithAChain();
    TFSminDepth = k.minDepth;
    double top[8][17], s6[8][17];
    for (int i = 0; i <= 7; ++i)
      for (int j = 0; j <= 16; ++j) top[i][j] = zval[i][j][znumber], s6[i][j] = Surfaces[6][i][j];
    computeSlidemovement2();
    auto corner = [](int j) {  // move of the corners on grid line j of the chain
      return j == 10 || j == 14 ? 0.015 / 4 : j == 12 ? -0.015 / 2 : 0.0;
    };
    for (int i = 0; i <= 7; ++i)
      for (int j = 0; j <= 16; ++j) {
        const double move = k.moves && (i == 3 || i == 4) && j >= 10 && j <= 14 ? corner(j) : 0.0;
        EXPECT_NEAR(zval[i][j][znumber] - top[i][j], move, 1e-9) << i << " " << j;
        EXPECT_NEAR(Surfaces[6][i][j] - s6[i][j], move, 1e-9) << i << " " << j;
      }
    if (!k.moves) {
      EXPECT_EQ(BVal[0], 0);
      continue;
    }
    ASSERT_GT(BVal[0], 0);
    EXPECT_EQ(BVal[1], 0);
    for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
      const int j = Bkooj[b];
      const bool chain = Bkooi[b] == 4 && j >= 11 && j <= 14;
      EXPECT_EQ(Bcellth[b], chain ? BVal[0] : 0) << b;
      if (!chain) continue;
      const bool end = j == 11 || j == 14;
      EXPECT_NEAR(Bedmove[b], end ? 0.015 : -0.015, 1e-9) << j;
      EXPECT_NEAR(Bstrain[b] / -kStrain[0], end ? 0.8 : 1.0, 1e-9) << j;
    }
    EXPECT_NEAR(kHeight[0], 1.5, 1e-9);
    EXPECT_NEAR(kSum[0] / kStrain[0], -0.9, 1e-9);
  }
}

namespace {

// Two cells per column, the top 4 m in the first column, rising by topRise
// per column; every top inclined.
// Four by three columns of nz cells (bed 0, top at water(i, j)), the block
// of sub-bed flag 1; the columns for which inclined(i, j) holds get a top
// face inclined by sin = 0.6 along i.
template <class Water, class Inclined>
SmallGrid inclinedColumns(int nz, Water water, Inclined inclined) {
  FlagThixo = 2;
  SmallGrid g;
  g.nx = 4;
  g.ny = 3;
  g.nz = nz;
  g.water = water;
  g.build();
  block[1].subBed = 1;
  FlagHaveDoneMetric = 1;
  for (int f = 1; f <= NoSurfaces; ++f) Faz[f] = Farea[f] * Fvz[f];
  for (int i = g.i1(); i <= g.i2(); ++i)
    for (int j = g.j1(); j <= g.j2(); ++j)
      if (inclined(i, j)) {
        const int f = Cflatet[g.cell(i, j, nz)];
        Fvx[f] = -0.6, Fvy[f] = 0.0, Fvz[f] = 0.8;
      }
  return g;
}

void inclinedTops(double topRise) {
  inclinedColumns(
      2, [topRise](int i, int) { return 4.0 + topRise * (i - 2); }, [](int, int) { return true; });
}

}  // namespace

// The older slope stability: a column fails when 13500 sin(inclination) of
// its top exceeds friction 13500 tan(phi) and the cohesion over the column
// height (4 to 6.25 m): sin 0.6 against tan(phi) 0.59 fails, 0.61 and 0.7
// hold (0.7 would fail against tan = 0.75); with tan(phi) 0.5 a cohesion of
// 0.11 x 13500 x 6.25 holds every column and 0.09 x 13500 x 4 fails every one. A failing slide stays
// while it is not at rest (tops rising 0.75 m per column: height 2.25 over
// length 1); with tops rising 0.01 m its weight along its length no longer
// beats friction, slideStop finds it at rest and it is dissolved.
TEST(SlideLocationOlderForm, FailsWhereTheInclinationBeatsFrictionAndCohesion) {
  struct Case {
    double tanPhi, cohesion, topRise;
    bool slide, stopped;
  };
  const Case cases[] = {{0.59, 0, 0.75, true, false},     {0.61, 0, 0.75, false, false},
                        {0.70, 0, 0.75, false, false},    {0.5, 9281.25, 0.75, false, false},
                        {0.5, 4860, 0.75, true, false},   {0.5, 0, 0.01, false, true}};
  for (const Case& k : cases) {
    InProjectDir dir;
    setRunStateInitial();
    resetSlideState();
    inclinedTops(k.topRise);
    ThixoMySlope = k.tanPhi;
    ThixoCritshear = k.cohesion;
    const std::size_t before = dir.dir().boogie().size();
    computeSlideLocation_original();
    const std::string log = dir.dir().boogie().substr(before);
    EXPECT_EQ(BVal[0] > 0, k.slide) << k.tanPhi << " " << k.cohesion;
    EXPECT_EQ(log, k.stopped ? "Stopped slide no. 0\n" : "") << k.tanPhi;
    int labelled = 0, lowered = 0;
    for (int b = 1; b <= NoBCells; ++b) {
      labelled += Bcellth[b] > 0;
      lowered += Bthixolev[b] < topOf(b) - 1e-12;
      EXPECT_LE(Bstrain[b], 0.0);
      EXPECT_EQ(Bstrain[b] < -1e-8, k.slide || k.stopped) << b;
    }
    EXPECT_EQ(labelled, k.slide ? NoBCells : 0);
    if (!k.slide) {
      EXPECT_EQ(lowered, 0);
    }
  }
}

// The failure level of the older form: tied to its neighbours by 1000 each,
// the slide's source -0.05 kLength / BNo^0.77 barely lowers it. Four by three
// single-cell columns, tops 4 + 0.1 (j - 2); only the pair (3, 3), (3, 4) has
// an inclined top (sin 0.6 against tan(phi) 0.5) and fails. Held around
// them: (2, 3), (4, 3) at 4.1, (3, 2) at 4.0, (2, 4), (4, 4) at 4.2 (the
// north edge has no neighbour). With s = -0.05 x 1 / 2^0.77 and
// sigma = s / 1000 the pair solves 4 La = 12.2 + Lb + sigma,
// 3 Lb = 8.4 + La + sigma: La = (45 + 4 sigma) / 11. The target level
// 0.5 (4.1 + 4.2) - 0.2 = 3.95 lies 0.14 below: r = 0.5 x -0.14 / kHeight
// (0.1) = -0.7, held at -0.2, so a second pass solves with 1.2 s. A mean
// correction of 0.2 is not accepted: the stored levels stay at the tops.
TEST(SlideLocationOlderForm, FailureLevelOfAPairBetweenHeldColumns) {
  const double s = -0.05 / std::pow(2.0, 0.77);
  for (int passes : {1, 2}) {
    InProjectDir dir;
    setRunStateInitial();
    resetSlideState();
    const SmallGrid g = inclinedColumns(
        1, [](int, int j) { return 4.0 + 0.1 * (j - 2); }, [](int i, int j) { return i == 3 && j >= 3; });
    ThixoMySlope = 0.5;
    ThixoCritshear = 0.0;
    IterSlideVert = passes;
    computeSlideLocation_original();
    const int a = g.bedCell(3, 3), b = g.bedCell(3, 4);
    ASSERT_GT(BVal[0], 0);
    EXPECT_EQ(BVal[1], 0);
    for (int x = 1; x <= NoBCells; ++x) {
      EXPECT_EQ(Bcellth[x] > 0, x == a || x == b) << x;
      EXPECT_NEAR(Bthixolev[x], topOf(x), 1e-12) << x;
    }
    const double sigma = (passes == 1 ? s : 1.2 * s) / 1000.0;
    const double La = (45.0 + 4.0 * sigma) / 11.0, Lb = (8.4 + La + sigma) / 3.0;
    EXPECT_NEAR(slideFailureLevelOfCell(Bcellt[a]), La, 1e-12) << passes;
    EXPECT_NEAR(slideFailureLevelOfCell(Bcellt[b]), Lb, 1e-12) << passes;
  }
}

// A slide also takes resisting columns: the search widens a chain along i by
// the rows beside it (2 x 4 columns that resist by 781.3 against the chain's
// 4 x -1009.1). The second strain solve lets them push back (strain above 0,
// up to 10000), and the moves of a slide, strain less its mean, sum to 0.
TEST(SlideMovementByStrain, ResistingMembersPushBackAndTheMovesSumToZero) {
  InProjectDir dir;
  diagonalSlopeWithAChain(true);
  TFSminDepth = 0.02;
  computeSlidemovement2();
  ASSERT_GT(BVal[0], 0);
  EXPECT_EQ(BVal[1], 0);
  int members = 0;
  double largest = -1.0, moves = 0.0;
  for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
    if (Bcellth[b] != BVal[0]) continue;
    ++members;
    largest = std::max(largest, Bstrain[b]);
    moves += Bedmove[b];
  }
  EXPECT_EQ(members, 12);
  EXPECT_GT(largest, 0.0);
  EXPECT_NEAR(moves, 0.0, 1e-12);
}

// The force balance and the strain equation of each column, by hand, on the
// resisting slope (bed rising 0.1 per 1 m column along i, friction 0.8):
// the weight drives 13600 x 0.1 = 1360 per unit thickness along i and
// nothing along j, friction resists 13600 x 0.8 = 10880, so every column
// holds a local safety factor of 0.8 / 0.1 = 8 (level 7 of Surfaces). A
// cohesion of 1e6 Pa spread over at least 8 x 1e6 / 17903.25 = 446.8 m (far
// more than the column) adds 17903.25 / 8 = 2237.9 to the resistance:
// (2237.9 + 10880) / 1360 = 9.6455. The strain equation ties a 1 m column to
// each neighbour it has by the modulus times the column's width (twice its
// half-size): across the i-faces the flat 1 m along j, across the j-faces
// the 1 m along i measured on the slope, sqrt(1 + 0.1^2) = 1.00499 m.
// Young's modulus across both, or with F 410 1 the shear modulus across the
// i-faces; a resisting column keeps them.
TEST(SlideLocation, ForceBalanceAndStrainCouplingOfAColumnByHand) {
  struct Row {
    const char* what;
    double cohesion;
    int modulusFlag;
    double factor;
  };
  const Row rows[] = {{"friction only", 0.0, 0, 8.0},
                      {"with cohesion", 1e6, 0, (17903.25 / 8.0 + 13600.0 * 0.8) / (13600.0 * 0.1)},
                      {"shear modulus across i", 0.0, 1, 8.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    InProjectDir dir;
    slopeBlock(0.1);
    ThixoMySlope = 0.8;
    ThixoCritshear = r.cohesion;
    EModulus = 6.5e7;
    GModulus = 2.0e7;
    FlagModulus = r.modulusFlag;
    IterSlideHoriz = 20;
    IterSlideVert = 5;
    computeSlideLocation();
    const double acrossI = r.modulusFlag == 1 ? 2.0e7 : 6.5e7, acrossJ = 6.5e7 * std::sqrt(1.01);
    int columns = 0;
    for (int b = block[2].firstBedCell; b <= block[2].lastBedCell; ++b) {
      const int c = Bcellt[b];
      ++columns;
      EXPECT_NEAR(Surfaces[7][Bkooi[b]][Bkooj[b]], r.factor, 1e-9 * r.factor) << b;
      EXPECT_EQ(Bstrain[b], 0.0) << b;
      EXPECT_NEAR(Cae[c], Ccelle[c] > 0 ? acrossI : 0.0, 1e-9 * acrossI) << b;
      EXPECT_NEAR(Caw[c], Ccellw[c] > 0 ? acrossI : 0.0, 1e-9 * acrossI) << b;
      EXPECT_NEAR(Can[c], Ccelln[c] > 0 ? acrossJ : 0.0, 1e-9 * acrossJ) << b;
      EXPECT_NEAR(Cas[c], Ccells[c] > 0 ? acrossJ : 0.0, 1e-9 * acrossJ) << b;
    }
    EXPECT_EQ(columns, 24);
  }
}

// The local refinement block of F 130 on block grids filled in-process.
#include <gtest/gtest.h>

#include "flow/cellequations.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/grid_builder.h"
#include "grid/refinement.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"

namespace {

// Block 1 of 20 x 19 columns (grid lines 1..21 x 1..20, so j2 = 20), coarse
// lines 3 m apart in x, with room in j for the refined block; bed rising in
// x so that the bed levels show the interpolation.
void coarseGrid(BlockGrid& g, int spare = 12) {
  g.nx = 20;
  g.ny = 19;
  g.rows = 3 + spare;
  g.bed = [](int i, int) { return 0.3 * (i - 1); };
  g.water = [](int, int) { return 10.0; };
  g.prepare();
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 20; ++j) xval[i][j] = 3.0 * (i - 1);
}

void window(int i1, int i2, int j1, int j2) {
  TetI1 = i1;
  TetI2 = i2;
  TetJ1 = j1;
  TetJ2 = j2;
}

}  // namespace

// A one-column window 10 x 5: fine block (2..10, 22..30), nine fine columns
// for each of the 3 x 3 coarse columns 9..11 x 4..6, those outblocked, one
// connector column per side, the inner corners outblocked, 12 coinciding
// points.
TEST(UnstrucTett, OneColumnWindowAfterABlockWithJ2Of20) {
  InProjectDir dir;
  BlockGrid g;
  coarseGrid(g);
  window(10, 10, 5, 5);
  UnstrucTett();
  ASSERT_EQ(NoBlocks, 2);
  const BlockRecord& r = block[2];
  EXPECT_EQ(r.i1, 2);
  EXPECT_EQ(r.i2, 10);
  EXPECT_EQ(r.j1, 22);
  EXPECT_EQ(r.j2, 30);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.nestLevel, 2);
  EXPECT_EQ(r.bedFlag, 1);
  EXPECT_EQ(r.levelCount, znumber);
  EXPECT_EQ(r.refSearch, 1);
  EXPECT_EQ(NoConnect, 12);

  for (int i = 8; i <= 12; ++i)
    for (int j = 3; j <= 7; ++j)
      EXPECT_EQ(bedOutBlock[i][j], i >= 9 && i <= 11 && j >= 4 && j <= 6 ? 1 : 0) << i << " " << j;
  // The ring: open only at the connectors.
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(bedOutBlock[i][22], i == 6 ? 0 : 1) << i;
    EXPECT_EQ(bedOutBlock[i][30], i == 6 ? 0 : 1) << i;
  }
  for (int j = 22; j <= 30; ++j) {
    EXPECT_EQ(bedOutBlock[2][j], j == 26 ? 0 : 1) << j;
    EXPECT_EQ(bedOutBlock[10][j], j == 26 ? 0 : 1) << j;
  }
  for (const auto& c : {std::pair{3, 23}, {3, 29}, {9, 23}, {9, 29}}) EXPECT_EQ(bedOutBlock[c.first][c.second], 1);
  EXPECT_EQ(bedOutBlock[5][25], 0);
  EXPECT_EQ(bedOutBlock[4][23], 0);

  // Coarse lines 0 and 3 m apart give 0, 0.99999, 2.00001, 3 (relative to
  // coarse line 8); the bed the same way.
  EXPECT_NEAR(xval[1][21], 21.0, 1e-12);
  EXPECT_NEAR(xval[2][21] - 21.0, 0.99999, 1e-9);
  EXPECT_NEAR(xval[3][21] - 21.0, 2.00001, 1e-9);
  EXPECT_NEAR(xval[4][21], 24.0, 1e-12);
  EXPECT_NEAR(zval[2][21][1], 0.66667 * 2.1 + 0.33333 * 2.4, 1e-12);
  // Fine line j 21 lies on coarse line 3 (y 2), j 24 on coarse line 4.
  EXPECT_NEAR(yval[3][21], 2.0, 1e-12);
  EXPECT_NEAR(yval[3][24], 3.0, 1e-12);
  EXPECT_NEAR(yval[1][22], 0.66667 * 2 + 0.33333 * 3, 1e-12);

  // South connector (6, 22): its outer face runs along the coarse face
  // (9, 3)..(10, 3); the outblocked neighbours collapse onto the same points.
  for (const auto& p : {std::pair{5, 21}, {4, 22}}) {
    EXPECT_DOUBLE_EQ(xval[p.first][p.second], xval[9][3]);
    EXPECT_DOUBLE_EQ(yval[p.first][p.second], yval[9][3]);
  }
  for (const auto& p : {std::pair{6, 21}, {7, 22}}) {
    EXPECT_DOUBLE_EQ(xval[p.first][p.second], xval[10][3]);
    EXPECT_DOUBLE_EQ(zval[p.first][p.second][1], zval[10][3][1]);
  }
  // East connector (10, 26): along (11, 4)..(11, 5).
  EXPECT_DOUBLE_EQ(yval[10][25], yval[11][4]);
  EXPECT_DOUBLE_EQ(xval[10][25], xval[11][4]);
  EXPECT_DOUBLE_EQ(yval[10][26], yval[11][5]);
  EXPECT_DOUBLE_EQ(xval[9][27], xval[11][5]);
  // Corners: two fine points on the coarse corner point.
  EXPECT_DOUBLE_EQ(xval[3][22], xval[8][3]);
  EXPECT_DOUBLE_EQ(yval[2][23], yval[8][3]);
  EXPECT_DOUBLE_EQ(xval[8][29], xval[11][6]);
  EXPECT_DOUBLE_EQ(yval[9][28], yval[11][6]);

  const int want[12][4] = {{3, 22, 2, 23}, {3, 22, 8, 3},   {2, 23, 8, 3},   {9, 28, 8, 29},
                           {9, 28, 11, 6}, {8, 29, 11, 6},  {8, 22, 9, 23},  {8, 22, 11, 3},
                           {9, 23, 11, 3}, {2, 28, 3, 29},  {2, 28, 8, 6},   {3, 29, 8, 6}};
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(conn[n].iA, want[n][0]) << n;
    EXPECT_EQ(conn[n].jA, want[n][1]) << n;
    EXPECT_EQ(conn[n].iB, want[n][2]) << n;
    EXPECT_EQ(conn[n].jB, want[n][3]) << n;
  }
}

// A wider window has one connector per coarse face on each side.
TEST(UnstrucTett, WiderWindowConnectors) {
  InProjectDir dir;
  BlockGrid g;
  g.nx = 20;
  g.ny = 19;
  g.rows = 23;
  g.prepare();
  window(5, 7, 4, 5);
  UnstrucTett();
  const BlockRecord& r = block[2];
  EXPECT_EQ(r.i2, 16);
  EXPECT_EQ(r.j2, 33);
  int south = 0, west = 0;
  for (int i = r.i1; i <= r.i2; ++i) south += bedOutBlock[i][r.j1] == 0;
  for (int j = r.j1; j <= r.j2; ++j) west += bedOutBlock[r.i1][j] == 0;
  EXPECT_EQ(south, 3);
  EXPECT_EQ(west, 2);
  EXPECT_EQ(bedOutBlock[6][r.j1], 0);
  EXPECT_EQ(bedOutBlock[9][r.j1], 0);
  EXPECT_EQ(bedOutBlock[12][r.j1], 0);
}

// Each connector column of the ring is joined to the coarse column whose
// face its outer side lies on: two of that column's corner points are the
// connector's two outer corners. No other column of the block grid has such
// a partner, so the column rules count a join only where Connect makes one.
TEST(UnstrucTett, ConnectorColumnsNameTheCoarseColumnTheyAreJoinedTo) {
  InProjectDir dir;
  BlockGrid g;
  g.nx = 20;
  g.ny = 19;
  g.rows = 23;
  g.prepare();
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 20; ++j) xval[i][j] = 3.0 * (i - 1), yval[i][j] = 2.0 * (j - 1);
  window(5, 7, 4, 5);
  UnstrucTett();
  const BlockRecord& r = block[2];
  auto same = [](int a, int b, int c, int d) {
    return std::fabs(xval[a][b] - xval[c][d]) < 1e-9 && std::fabs(yval[a][b] - yval[c][d]) < 1e-9;
  };
  int partners = 0;
  for (int i = 0; i <= xnumber; ++i)
    for (int j = 0; j <= ynumber; ++j) {
      int ci = 0, cj = 0;
      const bool ring = i >= r.i1 && i <= r.i2 && j >= r.j1 && j <= r.j2 &&
                        (i == r.i1 || i == r.i2 || j == r.j1 || j == r.j2);
      const bool connector = ring && bedOutBlock[i][j] == 0;
      ASSERT_EQ(refinedConnectorPartner(i, j, ci, cj), connector) << i << " " << j;
      if (!connector) continue;
      ++partners;
      // The coarse column lies in block 1 and outside the refined region.
      EXPECT_TRUE(ci >= 2 && ci <= 21 && cj >= 2 && cj <= 20) << ci << " " << cj;
      EXPECT_EQ(bedOutBlock[ci][cj], 0) << ci << " " << cj;
      // The connector's outer side: the corners on the ring's outer line.
      int a[2][2];
      if (j == r.j1) a[0][0] = i - 1, a[0][1] = j - 1, a[1][0] = i, a[1][1] = j - 1;
      else if (j == r.j2) a[0][0] = i - 1, a[0][1] = j, a[1][0] = i, a[1][1] = j;
      else if (i == r.i1) a[0][0] = i - 1, a[0][1] = j - 1, a[1][0] = i - 1, a[1][1] = j;
      else a[0][0] = i, a[0][1] = j - 1, a[1][0] = i, a[1][1] = j;
      const int corners[4][2] = {{ci - 1, cj - 1}, {ci, cj - 1}, {ci, cj}, {ci - 1, cj}};
      for (const auto& q : a) {
        bool found = false;
        for (const auto& k : corners) found = found || same(q[0], q[1], k[0], k[1]);
        EXPECT_TRUE(found) << "connector " << i << " " << j << " corner " << q[0] << " " << q[1] << ", column " << ci
                           << " " << cj;
      }
    }
  // Three window columns on the south and north sides, two on the west and east.
  EXPECT_EQ(partners, 10);
}

// A second build finds its refined block again: no block and no coinciding
// points are added, and the fine points follow the coarse bed of that build.
TEST(UnstrucTett, SecondBuildReusesTheBlock) {
  InProjectDir dir;
  BlockGrid g;
  coarseGrid(g);
  window(10, 10, 5, 5);
  UnstrucTett();
  zval[9][3][1] = 7.0;
  UnstrucTett();
  EXPECT_EQ(NoBlocks, 2);
  EXPECT_EQ(NoConnect, 12);
  EXPECT_DOUBLE_EQ(zval[5][21][1], 7.0);
}

// The fine grid lines take their water level from the coarse grid under
// them, interpolated like the bed; the points that coincide with coarse
// points take that point's level. At a later build the fine levels are the
// surface's own, but the coinciding points take the coarse level again, so
// that the coinciding faces of the two blocks keep one area after the
// surface has moved.
TEST(UnstrucTett, WaterLevelsComeFromTheCoarseGrid) {
  InProjectDir dir;
  BlockGrid g;
  g.nx = 20;
  g.ny = 19;
  g.rows = 15;
  g.water = [](int i, int j) { return 10.0 + 0.1 * i + 0.01 * j; };
  g.prepare();
  auto level = [](int i, int j) { return zval[i][j][znumber]; };
  window(10, 10, 5, 5);
  UnstrucTett();
  // Fine line 1 lies on coarse line 8, fine j 21 on coarse j 3.
  EXPECT_NEAR(level(1, 21), level(8, 3), 1e-12);
  EXPECT_NEAR(level(2, 21), 0.66667 * level(8, 3) + 0.33333 * level(9, 3), 1e-12);
  EXPECT_NEAR(level(4, 24), level(9, 4), 1e-12);
  EXPECT_NEAR(level(7, 27), level(10, 5), 1e-12);
  EXPECT_GT(level(5, 25), level(9, 4));
  EXPECT_LT(level(5, 25), level(10, 5));
  for (int i = 1; i <= 10; ++i)
    for (int j = 21; j <= 30; ++j) EXPECT_EQ(zval[i][j][znumber + 1], zval[i][j][znumber]) << i << " " << j;
  // The south connector's outer points and the south-west corner points.
  EXPECT_EQ(level(5, 21), level(9, 3));
  EXPECT_EQ(level(6, 21), level(10, 3));
  EXPECT_EQ(level(3, 22), level(8, 3));
  EXPECT_EQ(level(2, 23), level(8, 3));

  // The surface moves: the coarse point (9, 3) and the fine lines differ.
  zval[9][3][znumber] = zval[9][3][znumber + 1] = 12.5;
  for (int i = 1; i <= 10; ++i)
    for (int j = 21; j <= 30; ++j) zval[i][j][znumber] = zval[i][j][znumber + 1] = 11.0;
  UnstrucTett();
  EXPECT_EQ(level(5, 21), 12.5);
  EXPECT_EQ(level(4, 22), 12.5);
  EXPECT_EQ(zval[5][21][znumber + 1], 12.5);
  EXPECT_EQ(level(6, 21), level(10, 3));
  EXPECT_EQ(level(3, 22), level(8, 3));
  EXPECT_EQ(level(5, 25), 11.0);
  EXPECT_EQ(level(2, 21), 11.0);
}

// Windows that do not fit end the run before anything is written: outside
// block 1 with its ring, beyond the block grid, no room for 12 records.
TEST(UnstrucTett, UnfitWindowsAreRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* name;
    int i1, i2, j1, j2;
    int connect;
    int spare;
    const char* message;
  };
  const Row rows[] = {
      {"ring beyond the east end", 20, 21, 5, 5, 0, 12, "lies outside block 1"},
      {"ring below the south row", 10, 10, 2, 2, 0, 12, "lies outside block 1"},
      {"beyond G 1 in j", 10, 10, 5, 5, 0, 5, "increase 2nd integer on G 1 data set"},
      {"beyond G 1 in i", 3, 9, 5, 5, 0, 12, "increase 1st integer on G 1 data set"},
      {"connection records full", 10, 10, 5, 5, 190, 12, "12 connection records, 190 of 200 are in use"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EXIT(
        {
          InProjectDir dir;
          BlockGrid g;
          coarseGrid(g, r.spare);
          window(r.i1, r.i2, r.j1, r.j2);
          NoConnect = r.connect;
          std::atexit([] {
            std::ifstream in("boogie");
            std::cerr << in.rdbuf() << "blocks " << NoBlocks << " records " << NoConnect << " outblocked "
                      << bedOutBlock[10][5] << "\n";
          });
          UnstrucTett();
        },
        ::testing::ExitedWithCode(2),
        std::string(r.message) + "(.|\n)*blocks 1 records " + std::to_string(r.connect) + " outblocked 0");
  }
}

// Through the driver: the refined block's cells are made with the others and
// joined to the coarse cells; a second build keeps the block and record
// counts and gives the same grid.
TEST(UnstrucTett, DriverBuildsAndJoinsTheRefinedBlock) {
  InProjectDir dir;
  BlockGrid g;
  g.nx = 20;
  g.ny = 5;
  g.rows = 15;
  g.prepare();
  // Fine lines carry the coarse water level.
  for (int i = 0; i <= xnumber + 1; ++i)
    for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][znumber] = 1.0;
  window(10, 10, 4, 4);
  // A connector column has one neighbour in its own block; the rule that
  // empties such columns (F 159 1st 1) would take it away before Connect.
  FlagGridStab1 = 0;
  ASSERT_EQ(UnstructureBuild(), 1);
  EXPECT_EQ(NoBlocks, 2);
  EXPECT_EQ(NoConnect, 12);
  const int cells = NoCells;
  // Every top cell of the connector columns is joined on its outer side.
  const int south = static_cast<int>(zval[6][8][0]), north = static_cast<int>(zval[6][16][0]);
  const int west = static_cast<int>(zval[2][12][0]), east = static_cast<int>(zval[10][12][0]);
  ASSERT_GT(south, 0);
  ASSERT_GT(east, 0);
  EXPECT_GT(Ccells[south], 0);
  EXPECT_GT(Ccelln[north], 0);
  EXPECT_GT(Ccellw[west], 0);
  EXPECT_GT(Ccelle[east], 0);
  EXPECT_GT(NoConnFlate, 0);
  // The joined faces are no nested outer faces: the nesting coupling empties
  // the flux of every listed face at each iteration, which would close the
  // refined block to the water of the coarse columns it is joined to.
  for (int n = 1; n <= NoConnFlate; ++n)
    for (int side = 0; side < 2; ++side)
      for (int k = 1; k <= NoNestflater; ++k) EXPECT_NE(Npflate[k], connFlate[n][side]) << n << " " << k;
  const int joined = connFlate[1][0];
  Fflux[joined] = 250.0;
  waterflowWhole();
  EXPECT_EQ(Fflux[joined], 250.0);
  ASSERT_EQ(UnstructureBuild(), 1);
  EXPECT_EQ(NoBlocks, 2);
  EXPECT_EQ(NoConnect, 12);
  EXPECT_EQ(NoCells, cells);
}

// Each side face of a connector column runs from a coarse point on the
// window's boundary to the ring's inner line, along a face of the fine
// column diagonally inwards, whose corner there has been moved onto the same
// coarse point: the two columns named as the connector's side partners have
// the connector's two side corners among their own corners, on the side
// named.
TEST(UnstrucTett, ConnectorSidePartnersShareTheConnectorsSideFaces) {
  InProjectDir dir;
  BlockGrid g;
  coarseGrid(g);
  window(5, 7, 4, 5);
  UnstrucTett();
  const BlockRecord& r = block[2];
  auto same = [](int a, int b, int c, int d) {
    return std::fabs(xval[a][b] - xval[c][d]) < 1e-9 && std::fabs(yval[a][b] - yval[c][d]) < 1e-9;
  };
  // The two corners of side s of column (i, j), as grid-line points.
  auto sideCorners = [](int i, int j, int s, int q[2][2]) {
    const int corners[4][2] = {{i - 1, j - 1}, {i, j - 1}, {i, j}, {i - 1, j}};
    const int first[5] = {0, 0, 1, 2, 3}, second[5] = {0, 1, 2, 3, 0};
    q[0][0] = corners[first[s]][0], q[0][1] = corners[first[s]][1];
    q[1][0] = corners[second[s]][0], q[1][1] = corners[second[s]][1];
  };
  int connectors = 0;
  for (int i = r.i1; i <= r.i2; ++i)
    for (int j = r.j1; j <= r.j2; ++j) {
      int si[2], sj[2], side[2];
      const int n = refinedConnectorSides(i, j, si, sj, side);
      const bool ring = i == r.i1 || i == r.i2 || j == r.j1 || j == r.j2;
      ASSERT_EQ(n, ring && bedOutBlock[i][j] == 0 ? 2 : 0) << i << " " << j;
      if (n == 0) continue;
      ++connectors;
      EXPECT_NE(side[0], side[1]);
      for (int k = 0; k < 2; ++k) {
        // A partner is an open fine column inside the ring.
        EXPECT_GT(si[k], r.i1) << i << " " << j;
        EXPECT_LT(si[k], r.i2) << i << " " << j;
        EXPECT_GT(sj[k], r.j1) << i << " " << j;
        EXPECT_LT(sj[k], r.j2) << i << " " << j;
        EXPECT_EQ(bedOutBlock[si[k]][sj[k]], 0) << si[k] << " " << sj[k];
        int q[2][2];
        sideCorners(i, j, side[k], q);
        // The side is a real face, not a point.
        EXPECT_FALSE(same(q[0][0], q[0][1], q[1][0], q[1][1])) << i << " " << j << " side " << side[k];
        const int corners[4][2] = {{si[k] - 1, sj[k] - 1}, {si[k], sj[k] - 1}, {si[k], sj[k]}, {si[k] - 1, sj[k]}};
        for (const auto& p : q) {
          bool found = false;
          for (const auto& c : corners) found = found || same(p[0], p[1], c[0], c[1]);
          EXPECT_TRUE(found) << "connector " << i << " " << j << " side " << side[k] << " corner " << p[0] << " "
                             << p[1] << ", partner " << si[k] << " " << sj[k];
        }
      }
    }
  EXPECT_EQ(connectors, 2 * 3 + 2 * 2);
}

// A window whose ring reaches a side wall of block 1: the connector columns
// along the wall have no coarse column beyond their outer side, only their
// inner fine neighbour and the two fine columns Connect joins across their
// side faces. Under the default column rules (F 159 1st 1 empties columns
// with fewer than two connected neighbours) every connector column keeps its
// cells, so the strip along the wall stays in the flow; its outer faces on
// the wall are walls with the wall law, not faces of the nesting coupling
// (which would leave them open and without friction), and the connectors
// with a coarse column beyond are joined to it.
TEST(UnstrucTett, ConnectorsAlongASideWallKeepTheirCellsAndWallFaces) {
  struct Row {
    const char* name;
    int j1, j2;
    int wallRows;  // ring rows on the wall: south, north or both
  };
  for (const Row& row : {Row{"both walls", 3, 5, 2}, Row{"south wall", 3, 4, 1}, Row{"north wall", 4, 5, 1},
                         Row{"no wall", 4, 4, 0}}) {
    SCOPED_TRACE(row.name);
    InProjectDir dir;
    BlockGrid g;
    g.nx = 20;
    g.ny = 5;
    g.rows = 18;
    g.prepare();
    for (int i = 0; i <= xnumber + 1; ++i)
      for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][znumber] = 1.0;
    window(10, 11, row.j1, row.j2);
    ASSERT_EQ(FlagGridStab1, 1);
    ASSERT_EQ(UnstructureBuild(), 1);
    ASSERT_EQ(NoBlocks, 2);
    FlagHaveDoneMetric = 0;
    metric();
    const BlockRecord& r = block[2];
    int onWall = 0, joined = 0;
    for (int i = r.i1; i <= r.i2; ++i)
      for (int j = r.j1; j <= r.j2; ++j) {
        int ci, cj;
        if (!refinedConnectorPartner(i, j, ci, cj)) continue;
        const int bottom = static_cast<int>(zval[i][j][0]);
        ASSERT_GT(bottom, 0) << "connector " << i << " " << j << " has no cells";
        const bool wall = cj < block[1].j1 || cj > block[1].j2;
        for (int c = bottom; c > 0; c = Ccellt[c]) {
          const int face = j == r.j1 ? Cflates[c] : j == r.j2 ? Cflaten[c] : i == r.i1 ? Cflatew[c] : Cflatee[c];
          const int beyond = j == r.j1 ? Ccells[c] : j == r.j2 ? Ccelln[c] : i == r.i1 ? Ccellw[c] : Ccelle[c];
          if (wall) {
            EXPECT_EQ(beyond, 0) << "connector " << i << " " << j;
            EXPECT_EQ(Fflagflow[face], -1) << "connector " << i << " " << j << " cell " << c;
          } else {
            EXPECT_GT(beyond, 0) << "connector " << i << " " << j;
            EXPECT_EQ(Fflagflow[face], 1) << "connector " << i << " " << j << " cell " << c;
          }
          for (int k = 1; k <= NoNestflater; ++k) EXPECT_NE(Npflate[k], face) << "connector " << i << " " << j;
        }
        ++(wall ? onWall : joined);
      }
    // Two connectors per wall row (one per coarse column of the window), the
    // others joined: 2 + 2 on the ends and 2 on each ring row off the wall.
    EXPECT_EQ(onWall, 2 * row.wallRows);
    EXPECT_EQ(joined, 2 * (row.j2 - row.j1 + 1) + 2 * (2 - row.wallRows));
  }
}

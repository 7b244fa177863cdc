// Block-grid line files: koosurf read for letter Y and the writers of block 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "io/gridfiles.h"
#include "io/modelfiles.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

// Grid lines i = 1..ni, j = 1..nj of a channel: x = 5 (i-1), y = 2 (j-1),
// bed -0.005 (i-1), surface 1; written j outer so that the order is free.
std::string channel(int ni, int nj) {
  std::string t;
  char buf[128];
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      std::snprintf(buf, sizeof buf, "%d %d %lf %lf %lf %lf\n", i, j, 5.0 * (i - 1), 2.0 * (j - 1), 0.005 * (1 - i),
                    1.0);
      t += buf;
    }
  return t;
}

// The channel with the water level (or the bed level) of line n (1-based)
// written as `level`; with `crossSection`, of every line of the grid line i
// of line n.
std::string channelWithLevel(int ni, int nj, int n, const char* level, bool bed = false, bool crossSection = false) {
  std::istringstream in(channel(ni, nj));
  std::string out;
  int k = 0;
  for (std::string l; std::getline(in, l);) {
    ++k;
    if (k == n || (crossSection && (k - n) % ni == 0)) {
      std::istringstream f(l);
      std::string v[6];
      for (std::string& w : v) f >> w;
      (bed ? v[4] : v[5]) = level;
      l = v[0] + " " + v[1] + " " + v[2] + " " + v[3] + " " + v[4] + " " + v[5];
    }
    out += l + "\n";
  }
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

void blockGrid(int x, int y) {
  xnumber = x, ynumber = y, znumber = 2, lnumber = 1;
  ASSERT_EQ(sialloc(), 0);
}

}  // namespace

TEST(Koosurf, ReadBuildsBlockOne) {
  InProjectDir p;
  blockGrid(23, 8);
  p.dir().write("koosurf", channel(21, 6) + "\n\n");  // blank lines at the end are no records
  readKoosurf();
  EXPECT_TRUE(p.dir().boogieHas("Have read koosurf file: max i: 21, max j: 6"));
  EXPECT_EQ(NoBlocks, 1);
  EXPECT_EQ(BlockID, 1);
  const BlockRecord& b = block[1];
  EXPECT_EQ(std::vector<int>({b.i1, b.i2, b.j1, b.j2, b.bedFlag, b.levelCount, b.field14, b.refSearch}),
            std::vector<int>({2, 21, 2, 6, 1, 2, 1, 1}));
  EXPECT_DOUBLE_EQ(xval[21][6], 100.0);
  EXPECT_DOUBLE_EQ(yval[21][6], 10.0);
  EXPECT_DOUBLE_EQ(zval[21][6][1], -0.1);
  EXPECT_DOUBLE_EQ(zval[21][6][2], 1.0);
  EXPECT_DOUBLE_EQ(Surfaces[0][21][6], -0.1);  // the bed as read, where bed changes start
  EXPECT_DOUBLE_EQ(xval[1][1], 0.0);
  EXPECT_DOUBLE_EQ(yval[1][6], 10.0);
}

// A water level below its bed is taken as written and named with its line;
// one a little above every other is no far level.
TEST(Koosurf, AWaterLevelBelowTheBedIsNamed) {
  InProjectDir p;
  blockGrid(23, 8);
  p.dir().write("koosurf", channelWithLevel(21, 6, 1, "-1.500"));
  readKoosurf();
  EXPECT_TRUE(p.dir().boogieHas("Warning: line 1 of the koosurf file sets the water level of grid line (1,1) at -1.5, "
                                "1.5 m below its bed level 0: a depth below 0"))
      << p.dir().boogie();
  EXPECT_DOUBLE_EQ(zval[1][1][2], -1.5);
  EXPECT_FALSE(p.dir().boogieHas("Warning: line 2 of the koosurf"));
}

// Levels judged against the grid lines beside them and read as written: a
// pit over six grid lines 18 m deep and a gorge 40 m deep under a reservoir
// 5 m deep without a word; a smaller peak of the water surface, a pit one
// grid line wide and a column deeper than the grid is long (every level in
// mm) named; a level that follows a sill is no peak.
TEST(Koosurf, LevelsReadAsWritten) {
  auto pit = [](int i1, int i2, int j1, int j2, double bed) {
    std::string t;
    char buf[128];
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 21; ++i) {
        const bool in = i >= i1 && i <= i2 && j >= j1 && j <= j2;
        std::snprintf(buf, sizeof buf, "%d %d %g %g %g 1\n", i, j, 5.0 * (i - 1), 2.0 * (j - 1), in ? bed : 0.0);
        t += buf;
      }
    return t;
  };
  std::string gorge, mm, sill = channel(21, 6);
  {
    // Grid line (9,3) on a sill 2 m high, its water 0.5 m deep over it.
    const std::size_t at = sill.find("\n9 3 ") + 1;
    sill.replace(at, sill.find('\n', at) - at, "9 3 40 4 2.0 2.5");
  }
  {
    char buf[128];
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 21; ++i) {
        std::snprintf(buf, sizeof buf, "%d %d %g %g %g 1.5\n", i, j, 5.0 * (i - 1), 2.0 * (j - 1),
                      j == 3 || j == 4 ? -38.5 : -3.5);
        gorge += buf;
        std::snprintf(buf, sizeof buf, "%d %d %g %g %g 1000\n", i, j, 5.0 * (i - 1), 2.0 * (j - 1), 5.0 * (1 - i));
        mm += buf;
      }
  }
  struct Case {
    const char* name;
    std::string koosurf;
    int i, j;
    double bed, surface;
    const char* named;  // the warning, or nullptr: no word
  };
  const Case cases[] = {
      {"a pit of six grid lines", pit(10, 12, 3, 4, -18.0), 11, 3, -18.0, 1.0, nullptr},
      {"a gorge under a reservoir", gorge, 5, 3, -38.5, 1.5, nullptr},
      {"a level over a sill", sill, 9, 3, 2.0, 2.5, nullptr},
      {"a pit one grid line wide", pit(10, 10, 3, 3, -18.0), 10, 3, -18.0, 1.0,
       "Warning: line 52 of the koosurf file sets the bed level of grid line (10,3) at -18, under 19 m of water, where "
       "the grid lines beside it hold 1 m at most: a pit one grid line wide; it is read as written"},
      {"a peak of 3 for 1", channelWithLevel(21, 6, 51, "3"), 9, 3, -0.04, 3.0,
       "Warning: line 51 of the koosurf file sets the water level of grid line (9,3) at 3, 3.04 m above its bed, "
       "where the grid lines beside it along i, (8,3) and (10,3), hold 1.045 m of water at most: the level rises 2 m "
       "above theirs; it is read as written"},
      {"every level in mm", mm, 21, 6, -100.0, 1000.0,
       "Warning: line 21 of the koosurf file gives grid line (21,1) 1100 m of water (bed level -100, water level 1000), "
       "more than the 100 m the grid spans horizontally: the levels are read as written, in m (are they in mm or in "
       "another unit?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    blockGrid(23, 8);
    p.dir().write("koosurf", c.koosurf);
    readKoosurf();
    EXPECT_DOUBLE_EQ(zval[c.i][c.j][1], c.bed);
    EXPECT_DOUBLE_EQ(zval[c.i][c.j][2], c.surface);
    if (c.named)
      EXPECT_TRUE(p.dir().boogieHas(c.named)) << p.dir().boogie();
    else
      EXPECT_FALSE(p.dir().boogieHas("Warning")) << p.dir().boogie();
  }
}

TEST(Koosurf, RefusedFiles) {
  struct Case {
    const char* name;
    std::string g1, koosurf;
    std::string line;
  };
  const Case cases[] = {
      {"G 1 one short", "G 1 22 8 2 1\n", channel(21, 6),
       "The two first integers on G 1 data set should be at least 23 8"},
      // The message goes on with the lines that ask for the sizes.
      {"G 1 one short: the lines of the largest indexes", "G 1 22 8 2 1\n", channel(21, 6),
       "The sizes come from lines 21 (largest i, 21) and 106 (largest j, 6) of the koosurf file"},
      {"a stray line", "G 1 23 8 2 1\n", channel(21, 6) + "1000 1000 0 0 0 1.5\n",
       "The sizes come from line 127 of the koosurf file: 1000 1000 0 0 0 1.5"},
      {"index below the grid", "G 1 23 8 2 1\n", channel(21, 6) + "-3 2 0 0 0 1\n",
       "Error in koosurf file: the indexes (-3,2) of line 127 must be 1 or more"},
      {"index zero", "G 1 23 8 2 1\n", "0 2 0 0 0 1\n", "Error in koosurf file: the indexes (0,2) of line 1 must be 1 or more"},
      {"no file", "G 1 23 8 2 1\n", "", "Error, can not open koosurf file"},
      // A water level that rises to a peak where the water beside it stands
      // shallow makes a column far higher than the others: 1 written in mm,
      // 10 for 1, in m times 3600, a whole cross-section at 10, a grid line
      // at the edge (judged by the one beside it along i).
      {"a water level in mm", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 51, "1000"),
       "Error in koosurf file: line 51 sets the water level of grid line (9,3) at 1000, 1000.04 m above its bed level "
       "-0.04, where the grid lines beside it along i, (8,3) and (10,3), hold 1.045 m of water at most: the level "
       "rises 999 m above theirs"},
      {"10 for 1", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 51, "10.0"),
       "A water surface does not rise to a peak at one grid line: a level in mm or in another unit than m, or a slip "
       "of the decimal point (15 for 1.5), would make a column of 10.04 m and reshape the grid"},
      {"10 for 1: its line", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 51, "10.0"),
       "At line 51 of the koosurf file: 9 3 40.000000 4.000000 -0.040000 10.0"},
      {"a water level times 3600", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 51, "3600"),
       "A water surface does not rise to a peak at one grid line: a level in mm or in another unit than m, or a slip "
       "of the decimal point (15 for 1.5), would make a column of 3600.04 m and reshape the grid"},
      {"a cross-section at 10", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 9, "10", false, true),
       "Error in koosurf file: line 9 sets the water level of grid line (9,1) at 10, 10.04 m above its bed level "
       "-0.04, where the grid lines beside it along i, (8,1) and (10,1), hold 1.045 m of water at most: the level "
       "rises 9 m above theirs"},
      {"at the edge", "G 1 23 8 2 1\n", channelWithLevel(21, 6, 43, "10"),
       "Error in koosurf file: line 43 sets the water level of grid line (1,3) at 10, 10 m above its bed level 0, "
       "where the grid line beside it along i, (2,3), holds 1.005 m of water at most: the level rises 9 m above "
       "theirs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    d.write("control", "F 2 Y\n" + c.g1);
    if (!c.koosurf.empty()) d.write("koosurf", c.koosurf);
    EXPECT_EQ(d.run(), 252) << d.boogie();
    EXPECT_TRUE(d.boogieHas(c.line)) << d.boogie();
  }
}

// A report file that cannot be made (a directory holds koomin.fin): none is
// written, and the ones made before it leave no unfinished file.
TEST(Koosurf, AReportFileThatCannotBeMadeLeavesNoUnfinishedFile) {
  InProjectDir p;
  blockGrid(8, 6);
  p.dir().write("koosurf", channel(5, 3));
  readKoosurf();
  p.dir().mkdir("koomin.fin");
  writekoosurf();
  for (const char* name : {"koosurf.1", "koosurf.fin", "koosurf.1.tmp", "koosurf.fin.tmp", "koosurf.cor"})
    EXPECT_FALSE(p.dir().exists(name)) << name;
}

// Block 1 of 5 x 3 grid lines: coarsened to 3 x 2, refined to 9 x 5.
TEST(Koosurf, CoarseAndFineCopiesOfBlockOne) {
  InProjectDir p;
  blockGrid(8, 6);
  p.dir().write("koosurf", channel(5, 3));
  readKoosurf();
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j) Surfaces[3][i][j] = -1.0 - i;
  writekoosurf();

  const auto cor = lines(p.dir().read("koosurf.cor"));
  ASSERT_EQ(cor.size(), 6u);
  EXPECT_EQ(cor.front(), "1 1 0.000000 0.000000 0.000000 1.000000");
  EXPECT_EQ(cor.back(), "3 2 20.000000 4.000000 -0.020000 1.000000");

  const auto fin = lines(p.dir().read("koosurf.fin"));
  ASSERT_EQ(fin.size(), 45u);
  EXPECT_EQ(fin[0], "1 1 0.000000 0.000000 0.000000 1.000000");
  EXPECT_EQ(fin[1], "2 1 2.500000 0.000000 -0.002500 1.000000");  // midpoint towards i + 1
  EXPECT_EQ(fin[2], "1 2 0.000000 1.000000 0.000000 1.000000");   // midpoint towards j + 1
  EXPECT_EQ(fin[3], "2 2 2.500000 1.000000 -0.002500 1.000000");  // centre
  EXPECT_EQ(fin.back(), "9 5 20.000000 4.000000 -0.020000 1.000000");

  const auto minFin = lines(p.dir().read("koomin.fin"));
  ASSERT_EQ(minFin.size(), 45u);
  EXPECT_EQ(minFin[3], "2 2 2.500000 1.000000 -2.500000");

  const auto one = lines(p.dir().read("koosurf.1")), two = lines(p.dir().read("koosurf.2"));
  ASSERT_EQ(one.size(), 15u);
  ASSERT_EQ(two.size(), 15u);
  EXPECT_EQ(one[1], "1 2 0.000000 2.000000 0.000000 1.000000");
  EXPECT_EQ(two[1], "2 1 5.000000 0.000000 -0.005000 1.000000");
}

// Letter A: block 1 from i1 = 2 to i2 = 32 in three parts 2..11, 11..21, 21..32.
TEST(Koosurf, PartsOfADividedRun) {
  InProjectDir p;
  blockGrid(34, 5);
  p.dir().write("koosurf", channel(32, 3));
  readKoosurf();
  FlagMPI = 3;
  writeMPIkoosurf();
  const auto part2 = lines(p.dir().read("koosurf.mpi2"));
  ASSERT_EQ(part2.size(), 12u * 3u);
  EXPECT_EQ(part2.front(), "1 1 45.000000 0.000000 -0.045000 1.000000");  // grid line 10
  EXPECT_EQ(part2.back(), "12 3 100.000000 4.000000 -0.100000 1.000000");  // grid line 21
  EXPECT_EQ(lines(p.dir().read("koosurf.mpi1")).size(), 11u * 3u);
  EXPECT_EQ(lines(p.dir().read("koosurf.mpi3")).size(), 13u * 3u);  // grid lines 20..32
  FlagMPI = 0;
}

TEST(Koosurf, PartsWithoutDivisionAreRefused) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YA\nG 1 23 8 11 1\n");
  EXPECT_EQ(d.run(), 133) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error writing MPI koosurf files, 0 MPI blocks specified"));
}

// A part count the division table cannot hold is refused like 0, before any
// part file is written.
TEST(Koosurf, PartCountsBeyondTheDivisionTableAreRefused) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int parts : {-1, 999}) {
    InProjectDir p;
    blockGrid(34, 5);
    p.dir().write("koosurf", channel(32, 3));
    readKoosurf();
    FlagMPI = parts;
    EXPECT_EXIT(writeMPIkoosurf(), ::testing::ExitedWithCode(133), "") << parts;
    EXPECT_TRUE(p.dir().boogieHas("Error writing MPI koosurf files, " + std::to_string(parts) + " MPI blocks specified"))
        << parts;
    EXPECT_FALSE(p.dir().exists("koosurf.mpi1")) << parts;
    FlagMPI = 0;
  }
}

// A second koosurf block beside block 1 (j2 = 3): j1 = 3 + 2, its lines at
// j + 3; without the file nothing is added.
TEST(Koosurf, AddedBlockBesideTheLast) {
  InProjectDir p;
  blockGrid(8, 7);
  p.dir().write("koosurf", channel(5, 3));
  readKoosurf();
  p.dir().write("koosurf", channel(4, 2));
  EXPECT_EQ(addBlockKoosurf(), 0);
  ASSERT_EQ(NoBlocks, 2);
  const BlockRecord& b = block[2];
  EXPECT_EQ(std::vector<int>({b.i1, b.i2, b.j1, b.j2, b.nestLevel, b.field14, b.refSearch}),
            std::vector<int>({2, 4, 5, 5, 0, 1, 1}));
  EXPECT_DOUBLE_EQ(xval[4][5], 15.0);  // line (4, 2) of the file
  EXPECT_DOUBLE_EQ(yval[4][5], 2.0);
  EXPECT_DOUBLE_EQ(zval[4][5][1], -0.015);
  EXPECT_DOUBLE_EQ(xval[4][2], 15.0);  // block 1 keeps its own line
  EXPECT_DOUBLE_EQ(yval[4][2], 2.0);
  EXPECT_DOUBLE_EQ(yval[4][3], 4.0);

  std::remove("koosurf");
  EXPECT_EQ(addBlockKoosurf(), -1);
  EXPECT_EQ(NoBlocks, 2);
  EXPECT_TRUE(p.dir().boogieHas("Error opening koosurf file"));
}

// The offset counts in the room the G 1 sizes must leave: block 1 to j2 = 3
// and a block of 3 lines beside it need ynumber - 1 > 6.
TEST(Koosurf, AddedBlockNeedsRoomForItsOffset) {
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir p;
  blockGrid(8, 7);
  p.dir().write("koosurf", channel(5, 3));
  readKoosurf();
  p.dir().write("koosurf", channel(4, 3));
  EXPECT_EXIT(addBlockKoosurf(), ::testing::ExitedWithCode(256 - 4), "");
  EXPECT_TRUE(p.dir().boogieHas("The two first integers on G 1 data set should be at least 6 8"));
}

// koosurf.nes beside block 1 (o = 3). Mode 9: the reference intersection
// (1, 1) moves to (100, 50), the block is scaled by 2 and turned by 90
// degrees (clockwise, the angle counted from the y axis), the water level is
// the record's level; the outblocked box goes to control.nes and G 13.
TEST(Koosurf, NestedBlockPlacedScaledAndTurned) {
  InProjectDir p;
  blockGrid(8, 8);
  p.dir().write("koosurf", channel(5, 3));
  readKoosurf();
  OutBlockNo = 0;
  p.dir().write("koosurf.nes",
                "999999 2 3 2 2 1 1 100 50 2 90 7.5\n"
                "1 1 0 0 -1 3\n2 1 10 0 -1 3\n1 2 0 10 -1 3\n2 2 10 10 -1 3\n");
  EXPECT_EQ(addBlockKoosurfNested(), 0);
  ASSERT_EQ(NoBlocks, 2);
  const BlockRecord& b = block[2];
  EXPECT_EQ(std::vector<int>({b.i1, b.i2, b.j1, b.j2, b.nestLevel, b.field14, b.refSearch}),
            std::vector<int>({2, 2, 5, 5, 1, 0, 0}));
  EXPECT_EQ(BlockID, 0);
  // (dx, dy) = 2 (x - 0, y - 0) about (100, 50), turned a quarter clockwise:
  // (20, 0) -> (0, -20), (0, 20) -> (20, 0), (20, 20) -> (20, -20).
  struct Point {
    int i, j;
    double x, y;
  } points[] = {{1, 4, 100, 50}, {2, 4, 100, 30}, {1, 5, 120, 50}, {2, 5, 120, 30}};
  for (const Point& q : points) {
    EXPECT_NEAR(xval[q.i][q.j], q.x, 1e-9) << q.i << " " << q.j;
    EXPECT_NEAR(yval[q.i][q.j], q.y, 1e-9) << q.i << " " << q.j;
    EXPECT_EQ(zval[q.i][q.j][1], -1.0);
    EXPECT_EQ(zval[q.i][q.j][2], 7.5);
  }
  EXPECT_EQ(lines(p.dir().read("control.nes")),
            std::vector<std::string>({"Add new data set for outblocking to control file: G 13 1 2 3 5 5 2 2"}));
  ASSERT_EQ(OutBlockNo, 1);
  const OutBlockRecord& o = OutBlock[1];
  EXPECT_EQ(std::vector<int>({o.type, o.i1, o.i2, o.j1, o.j2, o.k1, o.k2}), std::vector<int>({1, 2, 3, 5, 5, 2, 2}));
  OutBlockNo = 0;
}

// Mode 0 stores the lines as they are; mode 7 reads a sixth real per line
// and stores nothing; a placement record out of order ends the run.
TEST(Koosurf, NestedBlockModesAndRefusal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir p;
  blockGrid(8, 8);
  p.dir().write("koosurf.nes", "1 1 0 0 -1 3\n2 2 10 10 -1 3\n");
  EXPECT_EQ(addBlockKoosurfNested(), 0);
  ASSERT_EQ(NoBlocks, 1);
  EXPECT_EQ(std::vector<int>({block[1].j1, block[1].j2, block[1].i2}), std::vector<int>({2, 2, 2}));
  EXPECT_EQ(xval[2][2], 10.0);
  EXPECT_EQ(zval[2][2][2], 3.0);

  p.dir().write("koosurf.nes", "999997 2 3 2 2 1 1 100 50 2 90 7.5\n1 1 5 5 -1 3 9\n3 2 5 5 -1 3 9\n");
  EXPECT_EQ(addBlockKoosurfNested(), 0);
  ASSERT_EQ(NoBlocks, 2);
  EXPECT_EQ(std::vector<int>({block[2].j1, block[2].j2, block[2].i2}), std::vector<int>({4, 4, 3}));
  EXPECT_EQ(xval[3][4], 0.0);

  p.dir().write("koosurf.nes", "999998 3 2 2 2 1 1 100 50 2 90 7.5\n1 1 0 0 -1 3\n");
  EXPECT_EXIT(addBlockKoosurfNested(), ::testing::ExitedWithCode(-9999999 & 0xff), "");
  EXPECT_TRUE(p.dir().boogieHas("Error in koosurf.nes file: the placement record of line 1 needs i2 >= i1, j2 >= j1 and a scale of 0 or more"));
  std::remove("koosurf.nes");
  EXPECT_EQ(addBlockKoosurfNested(), -1);
  EXPECT_TRUE(p.dir().boogieHas("Error opening koosurf.nes file"));
}

// fracres.cor: block 1 of 4 x 6 columns (2..5, 2..7) in groups of 2 x 2
// columns (i = 2, 4; j = 2, 4, 6), numbered from 2, each record the mean of
// the layer-0 fractions of its four columns. A group with a dry column (no
// bed cell) is left out, at whichever of its corners the dry column stands
// ((3, 3) in group (2, 2), (4, 4) in group (4, 4)), and the wet groups after
// it in the same row are written all the same.
TEST(Koosurf, FracresCorPassesOverGroupsWithADryColumn) {
  InProjectDir p;
  lnumber = 2;
  SmallGrid g;
  g.nx = 4;
  g.ny = 6;
  g.build();
  for (int b = 1; b <= NoBCells; ++b) BSedDistrib[0][1][b] = 0.25, BSedDistrib[0][2][b] = 0.75;
  pointbed[3][3] = 0;
  pointbed[4][4] = 0;
  FlagReadFracres = 1;
  writekoosurf();
  EXPECT_EQ(p.dir().read("fracres.cor"),
            "2 3 0.250000 0.750000\n"
            "2 4 0.250000 0.750000\n"
            "3 2 0.250000 0.750000\n"
            "3 4 0.250000 0.750000\n");
}

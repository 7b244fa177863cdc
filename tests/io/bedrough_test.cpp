// Bed roughness per column from `bedrough`.
#include <gtest/gtest.h>

#include <cmath>

#include "io/gridfiles.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/three_cell_grid.h"
#include "state/arrays_optional.h"
#include "support/three_cell_state.h"

// Each case sets the wall roughness and the Manning value before the read, then checks the default
// twice: in XksWall and in a column that no record names. The records may overwrite only their own
// columns.
TEST(Bedrough, DefaultsAndRecords) {
  struct Case {
    const char* name;
    double ks, manning;
    const char* file;  // nullptr: no file
    double expectDefault;
    // The number of records the log must report; -1 skips that check, for the cases without a
    // file.
    int accepted;
  };
  // The Manning rows agree with the Strickler relation (26/M)^6: 26 gives 1, while 2600 gives
  // 1e-12, which must come out as 1e-5.
  const Case cases[] = {
      {"records inside and outside the columns", 0.05, 50.0, "B 1 1 0.3\nB 6 2 0.4\nB 5 3 0.2\n", 0.05, 2},
      {"empty file", 0.05, 50.0, "", 0.05, 0},
      {"Manning 26", -2.0, 26.0, nullptr, 1.0, -1},
      {"tiny roughness is raised", -2.0, 2600.0, nullptr, 1e-5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    // The sizes come before sialloc, which allocates the arrays from them. Size 6 by 4 leaves the
    // columns 1..5 by 1..3, so the record at (6,2) misses by one.
    xnumber = 6, ynumber = 4, znumber = 2;
    ASSERT_EQ(sialloc(), 0);
    XksWall = c.ks;
    ManningInit = c.manning;
    // An empty string still writes a file, so the log must report 0 records; only nullptr leaves
    // the directory without one.
    if (c.file) p.dir().write("bedrough", c.file);
    readBedrough();
    // The tolerance is relative: a fixed 1e-12 would be loose for the expected 1e-5.
    EXPECT_NEAR(XksWall, c.expectDefault, 1e-12 * c.expectDefault);
    // Index (6,4) lies past the last column in both directions, so no accepted record can hide a
    // default that was not filled in there.
    EXPECT_NEAR(roughness[6][4], c.expectDefault, 1e-12 * c.expectDefault);
    if (c.accepted >= 0) {
      char line[80];
      std::snprintf(line, sizeof line, "Have read %d roughness points from bedrough file", c.accepted);
      EXPECT_TRUE(p.dir().boogieHas(line)) << p.dir().boogie();
    }
    if (c.accepted == 2) {
      EXPECT_DOUBLE_EQ(roughness[1][1], 0.3);
      EXPECT_DOUBLE_EQ(roughness[5][3], 0.2);
      EXPECT_DOUBLE_EQ(roughness[6][2], c.ks);  // column xnumber is passed over, with a word
      EXPECT_TRUE(p.dir().boogieHas("Warning: line 2 of the bedrough file gives column (6,2), outside the columns "
                                    "1..5 by 1..3 of the G 1 sizes; the record is passed over"))
          << p.dir().boogie();
      EXPECT_FALSE(p.dir().boogieHas("Warning: line 1 of the bedrough file gives column (1,1), outside the columns "
                                     "1..5 by 1..3 of the G 1 sizes; the record is passed over"));
    }
  }
}

// This goes through a complete run, since the exit status 251 is part of what is checked; no
// bedrough file is written.
TEST(Bedrough, RequiredWithF90) {
  CaseDir d;
  d.write("control", threeCellControl("U", "F 90 1\n"));
  d.write("unstruc", ThreeCellGrid{}.text());
  EXPECT_EQ(d.run(), 251) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error: bedrough file not found when using F 90 1"));
}

// A grid read from a file reads bedrough whatever F 90 says; without F 90 1
// the log says after the count that the roughness is not used.
TEST(Bedrough, RecordsReadWithoutF90OneAreNamedAsUnused) {
  for (int flag : {0, 1, 3}) {
    SCOPED_TRACE(flag);
    InProjectDir p;
    xnumber = 6, ynumber = 4, znumber = 2;
    ASSERT_EQ(sialloc(), 0);
    FlagRoughness = flag;
    p.dir().write("bedrough", "B 2 2 0.3\n");
    readBedrough();
    const std::string log = p.dir().boogie();
    const std::string count = "Have read 1 roughness points from bedrough file\n";
    const std::string unused = "Warning: the roughness of the bedrough file is not used: F 90 is " +
                               std::to_string(flag) + ", and only F 90 1 takes the roughness per column from it\n";
    // This has to stop the test: with the count missing, both searches below would return npos and
    // compare equal.
    ASSERT_NE(log.find(count), std::string::npos) << log;
    if (flag == 1) {
      EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    } else {
      // Finding the joined text at the position of the count shows that the warning follows it
      // directly, with nothing in between.
      EXPECT_EQ(log.find(count + unused), 0u + log.find(count)) << log;
    }
  }
}

// The bed-slope correction of F 182 1 and 2 takes the cotangents of the
// angles a1 and a2 of `bedangle`: one of 0 (cot = inf) or below is refused
// where it stands; under another F 182 the same record is read, and the log
// says that its angles are not used.
TEST(BedangleDeathTest, AnglesOfZeroOrBelowAreRefusedWhereF182TakesTheirCotangent) {
  // In the fast style the child process is forked at the EXPECT_EXIT statement and carries on with
  // the state already set up here.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* name;
    int f182;
    const char* file;
    int status;  // -1: read
    const char* line;
  };
  // The first row puts a valid record ahead of the refused one, so the reported line number must
  // be 2; the last row probes just above the limit of 0.
  const Case cases[] = {
      {"a1 of 0 under F 182 1", 1, "3 2 45 45 0.2 45\n4 2 0 45 0.2 45\n", 2,
       "Error in reading bedangle file: line 2 gives column (4,2) the angle a1 0; F 182 1 takes its cotangent, which "
       "an angle of 0 or below does not have as a finite positive number\nAt line 2 of the bedangle file: 4 2 0 45 "
       "0.2 45\n"},
      {"a2 below 0 under F 182 2", 2, "3 2 45 -5 0.2 45\n", 2,
       "Error in reading bedangle file: line 1 gives column (3,2) the angle a2 -5; F 182 2 takes its cotangent"},
      {"angles of 0 under F 182 3", 3, "3 2 0 0 0.2 45\n", -1,
       "Warning: the angles a1 and a2 and the damping value of the bedangle file are not used: F 182 is 3"},
      {"the smallest angle above 0 under F 182 1", 1, "3 2 1e-9 45 0.2 45\n", -1,
       "Have read 1 bed angle data sets bedangle file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThreeCellState s(1, 2, [&c] {
      withBedAngles();
      FlagBedslopeCorrection = c.f182;
    });
    s.dir().write("bedangle", c.file);
    if (c.status >= 0) {
      EXPECT_EXIT(readBedangle(), ::testing::ExitedWithCode(c.status), "");
    } else {
      readBedangle();
      EXPECT_GT(BrooksUp[2], 0.0);
    }
    // This serves both branches: a refused read ends in the child process, whose memory is lost,
    // but the log it wrote stays in the shared directory.
    EXPECT_NE(s.dir().boogie().find(c.line), std::string::npos) << s.dir().boogie();
  }
}

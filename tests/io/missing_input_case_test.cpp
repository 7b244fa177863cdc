// Inputs a run letter needs and grids it cannot run on, on the real engine:
// each ends with a message and a failure status, never as a normal end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/case_runner.h"
#include "support/channel_file_cases.h"

TEST(MissingInputCase, ALetterWithoutItsInputEndsWithAFailure) {
  runChannelFileCases({
      {"Z without weir.txt", "Z", kNoFile, "", 252,
       {"Error: run letter Z needs the file 'weir.txt', which cannot be opened"}},
      {"Z with a station short of a value", "Z", "weir.txt", "0 0 0 0 0 1\n1 0 0 1 0\n", 2,
       {"Error in reading weir.txt file: line 2 cannot be read, a station is the lower point x, y, z and the upper "
        "point x, y, z"}},
      {"Z with a stray seventh value", "Z", "weir.txt", "0 0 0 0 0 1 7\n1 0 0 1 0 1\n", 2,
       {"Error in reading weir.txt file: line 1 cannot be read, a station is the lower point x, y, z and the upper "
        "point x, y, z"}},
      {"Z with no station", "Z", "weir.txt", "# weir of the intake\n", 252,
       {"Error: the weir.txt file holds no station; no weir.stl is written"}},
      {"V with an empty terrain file", "YV", "geodata", "", 252,
       {"Error: run letter V needs terrain points, and the terrain-point file holds none"}},
      {"V without a terrain file", "YV", kNoFile, "", 252,
       {"Error: run letter V needs terrain points, and there is no terrain-point file (geodata, geodatk, geodatm, "
        "geodatn, vastrin)"}},
      {"K without a terrain file", "YK", kNoFile, "", 252,
       {"Error: run letter K needs terrain points, and no terrain-point file holds any (geodata, geodatk, geodatm, "
        "geodatn, vastrin)"}},
      // after a flow: refused at reading, before the flow computes
      {"Z after a flow, without weir.txt", "YWZ", kNoFile, "", 252,
       {"Error: run letter Z needs the file 'weir.txt', which cannot be opened",
        "The project directory holds no such file: the run is refused at reading, before any run letter computes",
        "At line 1 of the control file: F 2 YWZ"}},
  });
}

// The cohesion of F 385 2 is read by the sediment loop at its start: without
// the file the run is refused at reading, before any letter computes.
TEST(MissingInputCase, TheCohesionOfF385TwoWithoutItsFileIsRefusedAtReading) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YS\nK 1 1\nF 385 2 1.0\nF 33 10 2\nF 37 2\nS 1 0.0003 0.04\nN 0 1 1.0\n" + kChannelControl);
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error: F 385 2 data set is specified in 'control' file and 'cohesion' file can not be read"))
      << d.boogie();
  EXPECT_TRUE(d.boogieHas("The project directory holds no file 'cohesion', which the sediment loop of run letter S "
                          "reads at its start: the run is refused at reading, before any run letter computes"))
      << d.boogie();
  EXPECT_FALSE(d.boogieHas("Iter:")) << d.boogie();
  // with the file there the reading goes on (whatever the loop makes of it)
  d.write("cohesion", "");
  d.run();
  EXPECT_FALSE(d.boogieHas("holds no file 'cohesion'")) << d.boogie();
}

// A weir.txt that ends with a footer: the stations before it make the weir,
// the footer is named in a warning.
TEST(MissingInputCase, AWeirFileWithAFooterIsReadUpToIt) {
  CaseDir d;
  d.write("control", "F 2 Z\n" + kChannelControl);
  d.write("weir.txt", "0 0 0 0 0 1\n1 0 0 1 0 1\n1 1 0 1 1 1\nend of stations\n");
  EXPECT_EQ(d.run(), 1) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Warning: reading of the weir.txt file stopped at line 4, which is not a record; the rest "
                          "of the file is ignored"))
      << d.boogie();
  EXPECT_TRUE(d.exists("weir.stl"));
}

// A version-4 grid file holds no points or cells: the grid is generated from
// its grid lines and the koordina levels. Levels that leave no water make no
// cell, and the run ends instead of computing and writing nothing.
TEST(MissingInputCase, AVersion4GridFileWhoseGridHasNoCellsEndsTheRun) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YH\nF 297 4\n" + kChannelControl);
  ASSERT_EQ(d.run(), 1) << d.boogie();
  ASSERT_TRUE(d.exists("unstruc"));
  std::ostringstream dry;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) dry << i << " " << j << " " << i - 1 << " " << j - 1 << " 0.0 0.0\n";
  d.write("koordina", dry.str());
  d.write("control", "F 2 UM\n" + kChannelControl);
  EXPECT_EQ(d.run(), 252) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error: the grid generated from the grid lines of the unstruc file has no cells. Check its "
                          "levels and coordinates"))
      << d.boogie();
  EXPECT_FALSE(d.exists("result.end"));
}

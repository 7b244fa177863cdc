// The end-of-flow warnings of the start rules of the pressure (F 540, F 545):
// a rule that changed a cell's pressure says nothing; one that changed none
// says so once. So do the options of the sediment loop's grids and layers.
#include <gtest/gtest.h>

#include <string>

#include "io/unusedvalues.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/slidestate.h"
#include "support/in_dir.h"

TEST(StartPressureWarnings, OnlyARuleThatChangedNoCellIsNamed) {
  InProjectDir p;
  FlagInitiatePres = 2;
  FlagGravityInitialize = 1;
  FlagGravity = 1;
  StartPressureByLevels = 12;
  StartPressureHydrostatic = 7;
  warnStartPressureUnmet();
  EXPECT_EQ(p.dir().boogie().find("Warning for F 54"), std::string::npos) << p.dir().boogie();
  StartPressureByLevels = StartPressureHydrostatic = 0;
  warnStartPressureUnmet();
  const std::string log = p.dir().boogie();
  EXPECT_NE(log.find("Warning for F 540 in control: F 540 2 sets the start pressure"), std::string::npos) << log;
  EXPECT_NE(log.find("Warning for F 545 in control: F 545 1 sets a hydrostatic start pressure; 1 acts at the start "
                     "of a flow of the main driver, and it changed the pressure of no cell in this run: it changed "
                     "nothing\n"),
            std::string::npos)
      << log;
}

// The end-of-run warnings of options whose values act only where the run
// met what they work on: the exponent of F 504 (a grid line of the sub-bed
// block with a sliding layer), the layer split of F 434 (a split made) and
// the corner rebuild of F 471 1 (a corner level changed). Each row first
// gives the run what the option worked on (nothing is said), then takes it
// away (the warning, once).
TEST(EndOfRunWarnings, AnOptionThatMetNothingToWorkOnSaysItChangedNothing) {
  InProjectDir p;
  run[0] = ' ';
  run[1] = 'S';
  run[2] = '\0';
  ThixoGridDistCoeff = 1.2;
  MinVertDist1 = 0.01;
  SubBedStackBuilds = 3;
  FlagSplitLayers = 1;
  NoBedLayers = 4;
  LayerSplitCalls = 5;
  FlagGridConnect = 1;
  CornerRebuilds = 2;
  const struct {
    long* met;  // what the option worked on
    void (*warn)();
    const char* said;
  } rows[] = {
      {&SubBedLinesSpread, warnSubBedSpreadUnmet,
       "Warning for F 504 in control: F 504 1.2 changed nothing: it counts the upper cells of the sub-bed block by "
       "the thickness of the sliding layer, and no grid line of the 3 builds of the sub-bed grid in this run had a "
       "sliding layer of 0.01 m or more (the second depth of F 94, as the run has it): no slide had reached below "
       "the bed\n"},
      {&LayerSplitsMade, warnLayerSplitUnmet,
       "Warning for F 434 in control: F 434 1 changed nothing: it splits a layer thicker than three active layers in "
       "a stack with room for one more layer (fewer than 3 of the 4 layers of F 134 in use), and no such stack of "
       "this run held a layer that thick: no layer was split\n"},
      {&CornerLevelsRebuilt, warnCornerRebuildUnmet,
       "Warning for F 471 in control: F 471 1 changed nothing: it rebuilds the corner bed levels from the first "
       "grid, the summed bed change and the change of the slides before each bed change, and at the 2 bed changes "
       "of this run every corner stood at that level already (within 1e-09 m, the rounding of the sum)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.said);
    *row.met = 1;
    row.warn();
    EXPECT_EQ(p.dir().boogie().find(std::string(row.said).substr(0, 30)), std::string::npos) << p.dir().boogie();
    *row.met = 0;
    row.warn();
    row.warn();
    const std::string log = p.dir().boogie();
    const std::size_t at = log.find(row.said);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(row.said).substr(0, 30), at + 1), std::string::npos) << log;
  }
  SubBedStackBuilds = LayerSplitCalls = CornerRebuilds = 0;
  FlagSplitLayers = FlagGridConnect = 0;
  NoBedLayers = 2;
  ThixoGridDistCoeff = 0.6;
  run[1] = '\0';
}

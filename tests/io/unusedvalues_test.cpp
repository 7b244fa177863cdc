// The end-of-flow warnings of the start rules of the pressure (F 540, F 545):
// a rule that changed a cell's pressure says nothing; one that changed none
// says so once.
#include <gtest/gtest.h>

#include <string>

#include "io/unusedvalues.h"
#include "state/options.h"
#include "state/runstate.h"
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

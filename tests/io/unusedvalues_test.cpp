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

// The end-of-flow warning of the surface slope (F 135) says nothing once a
// sloping face kept the slope, and names the slide flow's held cells where
// they alone met one (the warning is given once a run: the row that gives it
// comes last; the level surface's text has its case in
// unused_values_case_test).
TEST(SurfaceSlopeWarnings, NamesTheHeldSlideCellsAndNothingOnceASlopeWasKept) {
  struct {
    const char* name;
    bool tilted, held;
    const char* text;  // nullptr: no warning
  } rows[] = {
      {"a slope kept", true, false, nullptr},
      {"a slope kept beside one held", true, true, nullptr},
      {"slopes held at rest", false, true,
       "Warning for F 135 in control: F 135 1 adds the slope of the water surface (the horizontal part of the normal "
       "of each column's top face) to the u and v equations, and its sloping top faces were those of a slide flow "
       "whose columns are one cell each, which that flow holds at rest after each momentum solve: it changed "
       "nothing\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    FlagGravityTerm = 1;
    SurfaceSlopeAdded = true;
    SurfaceSlopeTilted = r.tilted;
    SurfaceSlopeHeld = r.held;
    warnSurfaceSlopeUnmet();
    const std::string log = p.dir().boogie();
    if (r.text)
      EXPECT_NE(log.find(r.text), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Warning for F 135"), std::string::npos) << log;
    FlagGravityTerm = 0;
    SurfaceSlopeAdded = SurfaceSlopeTilted = SurfaceSlopeHeld = false;
  }
}

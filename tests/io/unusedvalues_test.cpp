// The end-of-flow warnings of the start rules of the pressure (F 540, F 545):
// a rule that changed a cell's pressure says nothing; one that changed none
// says so once.
#include <gtest/gtest.h>

#include <functional>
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

// F 289 1 to 3 say at the end of the flow that they changed nothing only
// where the velocity cap of the slide layer, which alone read the levels,
// met no velocity above its least value, and no other reader of the levels
// ran (the warning is given once a run: the row that gives it comes last).
TEST(SlideLevelWarnings, OnlyAnUnreachedCapWithNoOtherReaderIsNamed) {
  struct {
    const char* name;
    int mode;
    long calls, reached;
    std::function<void()> set;
    bool named;
  } rows[] = {
      {"the default mode", 0, 40, 0, [] {}, false},
      {"the slide location of 4", 4, 40, 0, [] {}, false},
      {"no cap ran", 1, 0, 0, [] {}, false},
      {"a velocity reached the least cap", 2, 40, 1, [] {}, false},
      {"the velocity damping reads the levels", 1, 40, 0, [] { FlagThixoDampVel = 1; }, false},
      {"the velocity variant 9 reads them", 1, 40, 0, [] { FlagSimpleCorrections = 9; }, false},
      {"the pressure scheme 7 reads them", 1, 40, 0, [] { FlagPresGrad = 7; }, false},
      {"groundwater reads them", 1, 40, 0, [] { FlagGroundwater = 2; }, false},
      {"the slide block reads them", 1, 40, 0, [] { FlagThixo = 3; }, false},
      {"the slope stability reads them", 1, 40, 0, [] { FlagSoilStress = 2; }, false},
      {"only the cap, never reached", 3, 40, 0, [] {}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    FlagThixo = 2;
    FlagThixoDamp = r.mode;
    SlideCapCalls = r.calls;
    SlideCapReached = r.reached;
    r.set();
    warnSlideLevelsUnread();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 289 in control: the first value of F 289 (" + std::to_string(r.mode) +
                       ") changed nothing: it picks how the slide flow finds the levels of its slide layer, which only "
                       "the velocity cap of the layer reads here, and no velocity of the slide flows reached the least "
                       "cap any level gives (a cell length or the top cell's half height per time step) in its 40 "
                       "calls over 0 sliding columns\n") != std::string::npos,
              r.named)
        << log;
    FlagThixoDampVel = FlagSimpleCorrections = FlagPresGrad = FlagGroundwater = FlagSoilStress = 0;
    FlagThixo = FlagThixoDamp = 0;
    SlideCapCalls = SlideCapReached = 0;
  }
}

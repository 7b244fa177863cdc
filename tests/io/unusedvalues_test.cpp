// The end-of-flow warnings of the start rules of the pressure (F 540, F 545):
// a rule that changed a cell's pressure says nothing; one that changed none
// says so once. So do the options of the sediment loop's grids and layers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "io/controllines.h"
#include "io/kread.h"
#include "io/unusedvalues.h"
#include "state/correctionsmet.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"
#include "support/flow_grid.h"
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

// The factors of F 334 and the least viscosity of F 338 act only in the
// columns of the sub-bed block with more than one cell: a run that met one
// says nothing, a run without a sub-bed block has the reading's warning,
// and a run whose block was one cell in every column is told once.
TEST(EndOfRunWarnings, SubBedFactorsSayTheyChangedNothingWhereEveryColumnWasOneCell) {
  InProjectDir p;
  const int blocks = NoBlocks;
  NoBlocks = 2;
  block[2].subBed = 1;
  ThixoSlideModifier = 2.0;
  ThixoMinGamma = 0.0;
  SubBedUpperCellsMet = 1;
  warnSubBedFactorsUnmet();
  EXPECT_EQ(p.dir().boogie().find("Warning for F 33"), std::string::npos) << p.dir().boogie();
  SubBedUpperCellsMet = 0;
  block[2].subBed = 0;
  warnSubBedFactorsUnmet();
  EXPECT_EQ(p.dir().boogie().find("Warning for F 33"), std::string::npos) << p.dir().boogie();
  block[2].subBed = 1;
  warnSubBedFactorsUnmet();
  warnSubBedFactorsUnmet();
  const std::string log = p.dir().boogie();
  const std::string f334 =
      "Warning for F 334 in control: F 334 2 0.2 scales the safety of the slides and the cohesion of their upper "
      "layers in the sub-bed block, which the slide location and the slide layer's viscosity take in columns of more "
      "than one cell only, and every column of it that they met in this run was one cell: it changed nothing\n";
  const std::string f338 =
      "Warning for F 338 in control: F 338 0 sets the least viscosity of the slide layer and its wall term in the "
      "sub-bed block, which the slide layer's viscosity and that wall term take in columns of more than one cell "
      "only, and every column of it that they met in this run was one cell: it changed nothing\n";
  for (const std::string& said : {f334, f338}) {
    const std::size_t at = log.find(said);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << log;
  }
  block[2].subBed = 0;
  NoBlocks = blocks;
  ThixoSlideModifier = 1.0;
  ThixoMinGamma = 1000.0;
}

// F 353 acts where the kinematic surface routine moves a block of water and
// meets a face of a discharge group at the top of its column (the default 1
// damps there, every other value damps otherwise or not at all), and with 10
// and 11 where the tail of a move shapes the levels behind the outflow
// group. A run whose routine moved only the mud surface of its slides is
// told once; one whose moves met such a face, or whose tail shaped a level,
// one without the kinematic routine or the tail (the reading's warning) and
// the default are not.
TEST(EndOfRunWarnings, OutletDampingSaysItChangedNothingWhereOnlyTheMudSurfaceMoved) {
  InProjectDir p;
  OutletDampingWarned = false;
  const struct {
    int value, thixo;
    long moves, faces, blends;
    bool named;
  } rows[] = {
      {5, 2, 3, 4, 0, false}, {0, 2, 1, 2, 0, false}, {5, 0, 0, 0, 0, false}, {10, 2, 0, 0, 6, false},
      {11, 3, 0, 0, 2, false}, {1, 2, 0, 0, 0, false}, {10, 2, 3, 5, 0, false},
      {5, 2, 0, 0, 0, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    surfaceDownstreamDamp = r.value;
    FlagThixo = r.thixo;
    OutletDampingMoves = r.moves;
    OutletDampingFaces = r.faces;
    OutletBlendLines = r.blends;
    warnOutletDampingUnmet();
    const bool named = p.dir().boogie().find("Warning for F 353") != std::string::npos;
    EXPECT_EQ(named, r.named) << p.dir().boogie();
  }
  warnOutletDampingUnmet();
  const std::string log = p.dir().boogie();
  const std::string said =
      "Warning for F 353 in control: F 353 5 changed nothing: the levels at the outflow are damped (1 to 6) or left "
      "undamped (other values) in the moves of the kinematic surface routine on a block of water only, and this run "
      "moved none (the mud surface of the slides of F 236 2, which that routine moves, takes no damping at the "
      "outflow)\n";
  const std::size_t at = log.find(said);
  EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("Warning for F 353", at + 1), std::string::npos) << log;
  surfaceDownstreamDamp = 1;
  FlagThixo = 0;
  OutletDampingMoves = OutletDampingFaces = OutletBlendLines = 0;
  OutletDampingWarned = false;
}

// Moves of the kinematic routine on a block of water that met no face of a
// discharge group at the top of its column: 10 neither damps there nor
// shaped a level in a tail, and says so with the moves it counted.
TEST(EndOfRunWarnings, OutletDampingOfTenSaysItChangedNothingWhereNoMoveMetAFace) {
  InProjectDir p;
  OutletDampingWarned = false;
  surfaceDownstreamDamp = 10;
  FlagThixo = 2;
  OutletDampingMoves = 7;
  warnOutletDampingUnmet();
  EXPECT_NE(p.dir().boogie().find("Warning for F 353 in control: F 353 10 changed nothing: the levels at the outflow "
                                  "are damped (1 to 6, the default 1) or left undamped (other values) at the faces "
                                  "of the discharge groups at the top of their columns in the moves of the kinematic "
                                  "surface routine on a block of water, and 10 and 11 shape the levels behind the "
                                  "outflow group in the tail of a move; the 7 moves of the kinematic routine on a "
                                  "block of water in this run met no such face, and no tail shaped a level\n"),
            std::string::npos)
      << p.dir().boogie();
  surfaceDownstreamDamp = 1;
  FlagThixo = 0;
  OutletDampingMoves = 0;
  OutletDampingWarned = false;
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
      {"the expansion of the mud layer reads them", 1, 40, 0, [] { ThixoExpansion = 1.5; }, false},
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
    ThixoExpansion = 1.0;
    SlideCapCalls = SlideCapReached = 0;
  }
}

// F 289 4 says at the end of the flow that it changed nothing only where
// the slide location ran, listed no slide in any call, and the levels of
// the slide layer were read by the velocity cap alone, which no velocity
// reached (the warning is given once a run: the row that gives it comes
// last).
TEST(SlideLevelWarnings, ASlideLocationThatFoundNoSlideIsNamedOnlyWhereNothingElseActed) {
  struct {
    const char* name;
    int mode;
    long located;  // calls of the slide location
    int found;     // of them, the calls that listed a slide
    long capCalls, reached;
    std::function<void()> set;
    bool named;
  } rows[] = {
      {"the default mode", 0, 2, 0, 40, 0, [] {}, false},
      {"a damping level of 3", 3, 2, 0, 40, 0, [] {}, false},
      {"the slide location of 5", 5, 2, 0, 40, 0, [] {}, false},
      {"the slide location never ran", 4, 0, 0, 40, 0, [] {}, false},
      {"the slide location found a slide", 4, 2, 1, 40, 0, [] {}, false},
      {"no cap ran", 4, 2, 0, 0, 0, [] {}, false},
      {"a velocity reached the least cap", 4, 2, 0, 40, 1, [] {}, false},
      {"the velocity damping reads the levels", 4, 2, 0, 40, 0, [] { FlagThixoDampVel = 2; }, false},
      {"groundwater reads them", 4, 2, 0, 40, 0, [] { FlagGroundwater = 1; }, false},
      {"the expansion of the mud layer reads them", 4, 2, 0, 40, 0, [] { ThixoExpansion = 0.9; }, false},
      {"no slide found, only the cap, never reached", 4, 2, 0, 40, 0, [] {}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    FlagThixo = 2;
    FlagThixoDamp = r.mode;
    slideRunCounts.calls = r.located;
    slideRunCounts.searches = r.found;
    SlideCapCalls = r.capCalls;
    SlideCapReached = r.reached;
    r.set();
    warnSlideLocationFoundNothing();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 289 in control: the first value of F 289 (4) changed nothing: it locates the "
                       "slides after each slide step in place of the levels of the slide layer that 0 to 3 find in "
                       "the slide flow, and the slide location ran 2 times and found no slide; only the velocity cap "
                       "of the layer reads those levels here, and no velocity of the slide flows reached the least "
                       "cap any level gives (a cell length or the top cell's half height per time step) in its 40 "
                       "calls over 0 sliding columns\n") != std::string::npos,
              r.named)
        << log;
    EXPECT_EQ(log.find("Warning for F 289") != std::string::npos, r.named) << log;
    FlagThixoDampVel = FlagGroundwater = 0;
    FlagThixo = FlagThixoDamp = 0;
    ThixoExpansion = 1.0;
    slideRunCounts = SlideRunCounts{};
    SlideCapCalls = SlideCapReached = 0;
  }
}

// F 78 3 with F 37 1 or 2, and F 78 1 with several grain sizes, say at the
// end of the sediment loop that they changed nothing only where their
// lateral slope source moved no sediment and nothing else of the line acted
// (the warning is given once a run: the row that gives it comes last).
TEST(SlopeSourceWarnings, OnlyASourceThatMovedNothingAndActedAloneIsNamed) {
  struct {
    const char* name;
    int value, method, sizes, bedLoad;
    double strength;
    long moves;
    bool named;
  } rows[] = {
      {"the source moved sediment", 3, 2, 1, 0, 0.6, 12, false},
      {"F 37 3 moves sediment down the slope otherwise", 3, 3, 1, 0, 0.6, 0, false},
      {"1 with one size turns the bed load", 1, 2, 1, 0, 0.6, 0, false},
      {"the strength turns the bed load of F 84 10", 3, 2, 1, 10, 0.9, 0, false},
      {"no slope term", 0, 2, 1, 0, 0.6, 0, false},
      {"1 with several sizes, the strength turning the bed load of F 84 10", 1, 3, 2, 10, 0.7, 0, false},
      {"1 with several sizes under F 37 3, no top layer held enough", 1, 3, 2, 0, 0.6, 0, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    BedLoadVectorFlag = r.value;
    FlagTSC = r.method;
    lnumber = r.sizes;
    BedLoadFlag = r.bedLoad;
    BedLoadVectorParam = r.strength;
    SlopeSourceCalls = 2;
    SlopeSourceCells = 0;
    SlopeSourceMoves = r.moves;
    SlopeSourceMostHeld = 0.5;
    warnSlopeSourceUnmet();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 78 in control: F 78 1 0.6 changed nothing: its lateral source moves each grain "
                       "size down the slope out of the bottom cells whose top bed layer holds more than one grain "
                       "diameter of it, and in its 2 calls no top layer under a bottom cell with a bed shear held "
                       "that much (the most was 0.5 grain diameters)\n") != std::string::npos,
              r.named)
        << log;
    EXPECT_EQ(log.find("Warning for F 78") != std::string::npos, r.named) << log;
    BedLoadVectorFlag = FlagTSC = BedLoadFlag = 0;
    lnumber = 1;
    BedLoadVectorParam = 0.6;
    SlopeSourceCalls = SlopeSourceCells = SlopeSourceMoves = 0;
    SlopeSourceMostHeld = 0.0;
  }
}

// Where the bed slopes little across the flow the lateral source moves next
// to nothing: below 1e-4 of the sediment the run carried it is named with
// its figure (the settling basin: 0.0056 kg in a run of 954 kg, its slopes
// all along the flow), above it not.
TEST(SlopeSourceWarnings, ALateralSourceThatMovedNextToNothingIsNamed) {
  for (double mass : {0.0056, 0.2}) {
    SCOPED_TRACE(mass);
    InProjectDir p;
    BedLoadVectorFlag = 1;
    FlagTSC = 2;
    lnumber = 3;
    SlopeSourceCalls = 6;
    SlopeSourceCells = 353;
    SlopeSourceMoves = 296;
    SlopeSourceMass = mass;
    SumInflow = 954.0;
    SumOutflow = 122.1;
    SumBedChange = 312.4;
    warnSlopeSourceUnmet();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 78 in control: F 78 1 0.6 changed next to nothing: its lateral source moves "
                       "each grain size aside, down the slope across the flow, and it moved 0.0056 kg in the run "
                       "against the 954 kg that the run's sediment carried (in, out or into the bed): the bed "
                       "slopes little across the flow\n") != std::string::npos,
              mass < 0.1)
        << log;
    EXPECT_EQ(log.find("Warning for F 78") != std::string::npos, mass < 0.1) << log;
    BedLoadVectorFlag = FlagTSC = 0;
    lnumber = 1;
    SlopeSourceCalls = SlopeSourceCells = SlopeSourceMoves = 0;
    SlopeSourceMass = SumInflow = SumOutflow = SumBedChange = 0.0;
  }
}

// F 242, F 222 and F 266 1 say at the end of the run that they changed
// nothing where the bed change never needed them: every column placed in
// fewer passes than F 242 allows (or the default would), no outflow corner
// that F 222 1 would lower (under 0 and the values that name no rule), no
// edge corner that the resets of F 222 2 and 3 found away from its level
// read, no bank column that failed its slope check. Outside F 37 1 no bed
// cell is booked an outflow, which the F 222 lines add.
TEST(BedChangeRuleWarnings, ARuleTheBedChangeNeverNeededIsNamed) {
  const std::string notBooked = " (only the suspended-load solver of F 37 1 books the outflow at the bed cells)\n";
  struct Row {
    const char* name;
    int line, value;
    long placements, unplaced;
    int most;
    long edgeChecks, lowered, resets, moved, judged, failed;
    std::string named;  // the text after the data set's name, or empty
    int method = 1;     // F 37
  } rows[] = {
      {"one pass placed everything", 242, 1, 400, 0, 1, 0, 0, 0, 0, 0, 0, "F 242 1 changed nothing"},
      {"one pass left change over", 242, 1, 400, 3, 1, 0, 0, 0, 0, 0, 0, ""},
      {"200 passes where one took 150", 242, 200, 400, 0, 150, 0, 0, 0, 0, 0, 0, ""},
      {"200 passes where each took at most 7", 242, 200, 400, 0, 7, 0, 0, 0, 0, 0, 0, "F 242 200 changed nothing"},
      {"no placements", 242, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {"F 222 0 where the lowering met nothing", 222, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0,
       "F 222 0 changed nothing: it turns off the lowering of the bed at the outflow edges (F 222 1), and in the 2 "
       "bed changes of this run that lowering would have met no corner of an outflow column above its level\n"},
      {"F 222 0 where it would have lowered", 222, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, ""},
      {"F 222 1", 222, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, ""},
      {"F 222 222 where the lowering met nothing", 222, 222, 0, 0, 0, 2, 0, 0, 0, 0, 0,
       "F 222 222 changed nothing: it turns off the lowering"},
      {"F 222 -1 where it would have lowered", 222, -1, 0, 0, 0, 2, 1, 0, 0, 0, 0, ""},
      {"F 222 3 where every corner stood as read", 222, 3, 0, 0, 0, 2, 0, 8, 0, 0, 0,
       "F 222 3 changed nothing: it puts the bed corners of every outflow column (all four corners) back to the "
       "levels the grid was read with, and in the 2 bed changes of this run each of the 8 corners it put back stood "
       "at that level already\n"},
      {"F 222 3 where a corner stood elsewhere", 222, 3, 0, 0, 0, 2, 0, 8, 1, 0, 0, ""},
      {"F 222 3 without a bed change", 222, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {"F 222 3 under F 37 2", 222, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0,
       "F 222 3 changed nothing: it puts the bed corners of every outflow column (all four corners) back to the "
       "levels the grid was read with, and in the 2 bed changes of this run it met no such column" + notBooked,
       2},
      {"F 222 2 at edge columns as read", 222, 2, 0, 0, 0, 2, 0, 6, 0, 0, 0,
       "F 222 2 changed nothing: it puts the bed corners of the inflow and outflow columns on the edges of their "
       "block (the corners on the edge) back to the levels the grid was read with, and in the 2 bed changes of this "
       "run each of the 6 corners it put back stood at that level already\n"},
      {"F 222 2 where an edge corner moved", 222, 2, 0, 0, 0, 2, 0, 6, 2, 0, 0, ""},
      {"F 222 0 under F 37 2", 222, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, "above its level" + notBooked, 2},
      {"F 266 1 where no column failed", 266, 1, 0, 0, 0, 0, 0, 0, 0, 172, 0, "F 266 1 0.65 0 changed nothing"},
      {"F 266 1 where one failed", 266, 1, 0, 0, 0, 0, 0, 0, 0, 172, 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    p.dir().write("control", "T rules\nF " + std::to_string(r.line) + " " + std::to_string(r.value) +
                                 (r.line == 266 ? " 0.65 0" : "") + "\n");
    kread();
    ASSERT_EQ(givenLineCount('F', r.line), 1);
    FlagTSC = r.method;
    BedPlacements = r.placements;
    BedPlacementsUnplaced = r.unplaced;
    BedPlacementMostPasses = r.most;
    BedEdgeChecks = r.edgeChecks;
    BedEdgeLowerings = r.lowered;
    BedEdgeResets = r.resets;
    BedEdgeResetsMoved = r.moved;
    GleaColumnsChecked = r.judged;
    GleaColumnsFailed = r.failed;
    GleaSteepestDrive = 0.25;
    warnBedChangeRulesUnmet();
    const std::string log = p.dir().boogie();
    const std::string line = "Warning for F " + std::to_string(r.line);
    if (!r.named.empty()) {
      EXPECT_NE(log.find(line + " in control: "), std::string::npos) << log;
      EXPECT_NE(log.find(r.named), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find(line + " in control"), std::string::npos) << log;
    }
  }
}

// F 255 1 and 3 say at the end of the sediment loop that they changed
// nothing where every corner moved by the area-weighted mean of its columns'
// changes, as F 255 0 moves it (within 1e-9 of the largest move), and the
// Froude floor of F 255 1 moved no water level. Beside the layer stacks of
// F 37 3, which refuse F 255 0, the line says how it moved, not that it
// changed nothing.
TEST(BedChangeRuleWarnings, ABedChangeMethodThatMovedAsTheDefaultIsNamed) {
  struct Row {
    const char* name;
    int value;
    const char* named;  // the text after the data set's name, or nullptr
    long meanChecks, lifts;
    double departure;
    const char* lines = "";
  } rows[] = {
      {"F 255 1 beside the layer stacks", 1,
       "F 255 1 moved the corners as the default bed change would, which the layer stacks of F 37 3 do not take: it "
       "places",
       2, 0, 1.1e-16, "F 37 3\n"},
      {"F 255 1 on the default shares", 1, "F 255 1 changed nothing", 2, 0, 1.1e-16},
      {"F 255 3 on the default shares", 3, "F 255 3 changed nothing", 2, 0, 5e-17},
      {"F 255 3 at the bound", 3, "F 255 3 changed nothing", 2, 0, 1.39e-11},
      {"F 255 3 beyond the bound", 3, nullptr, 2, 0, 1.5e-11},
      {"F 255 3 where the default has a path of its own", 3, nullptr, 2, 0, HUGE_VAL},
      {"F 255 1 whose Froude floor lifted the water", 1, nullptr, 2, 3, 1e-16},
      {"F 255 1 without a bed change", 1, nullptr, 0, 0, 0.0},
      {"F 255 0", 0, nullptr, 2, 0, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    p.dir().write("control", std::string("T rules\n") + r.lines + "F 255 " + std::to_string(r.value) + "\n");
    kread();
    ASSERT_EQ(givenLineCount('F', 255), 1);
    AreaMeanChecks = r.meanChecks;
    ColumnFroudeLifts = r.lifts;
    AreaMeanDeparture = r.departure;
    AreaMeanLargestMove = 0.0139;
    warnBedChangeRulesUnmet();
    const std::string log = p.dir().boogie();
    if (r.named) {
      EXPECT_NE(log.find(std::string("Warning for F 255 in control: ") + r.named), std::string::npos) << log;
      EXPECT_NE(log.find("in the 2 bed changes of this run every corner moved by the mean of its columns' changes "
                         "weighted by their plan areas"),
                std::string::npos)
          << log;
    } else {
      EXPECT_EQ(log.find("Warning for F 255 in control"), std::string::npos) << log;
    }
  }
}

// F 20 above 1: where the passes after the first end with the first pass's
// flow within 1e-8 of its largest speed and its grid points where they were
// (a steady flow of the depth-averaged driver, converged to 1e-15), the run
// says so at its end; a change beyond that bound, in the flow or in a grid
// point, or a single pass, says nothing.
TEST(RepeatedPassWarnings, PassesThatEndWithTheFirstPassesStateAreNamed) {
  struct Row {
    const char* name;
    int passes;
    double speedChange, levelChange;
    bool named;
  } rows[] = {
      {"the same flow", 2, 1e-10, 0.0, true},
      {"a flow changed by 1e-6 of its speed", 2, 1e-6, 0.0, false},
      {"a surface moved by a centimetre", 2, 0.0, 0.01, false},
      {"one pass", 1, 0.0, 0.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    ASSERT_TRUE(FlowGrid::box(4, 3).build());
    for (int c = 1; c <= NoCells; ++c) Cxvel[c] = 0.4, Cyvel[c] = 0.0, Czvel[c] = 0.0;
    IterF2 = r.passes;
    noteFirstPassEnd();
    Cxvel[NoCells / 2] += 0.4 * r.speedChange;
    Pz[1] += r.levelChange;
    warnRepeatedPassesUnchanged();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 20 in control: F 20 2 changed nothing: the passes after the first ran the run "
                       "letters again from the state the first left, and ended with its flow within") !=
                  std::string::npos,
              r.named)
        << log;
    IterF2 = 1;
  }
}

// F 292 2 and 3 say at the end of the flow that they changed nothing only
// where the time terms of the velocities gave the pseudo-time term to no
// cell and the surface-height equations of F 322 2 and 3 do not read the
// second value (the warning is given once a run: the row that gives it comes
// last).
TEST(PseudoTimeWarnings, OnlyATermGivenToNoCellIsNamed) {
  struct {
    const char* name;
    int mode, surface;
    long calls, cells;
    bool named;
  } rows[] = {
      {"no pseudo-time term", 0, 0, 40, 0, false},
      {"every cell, F 292 1", 1, 0, 40, 0, false},
      {"a triangle cell met", 2, 0, 40, 1, false},
      {"a cell after the second time step", 3, 0, 40, 6, false},
      {"the surface-height time term of F 322 2 reads it", 2, 2, 40, 0, false},
      {"the surface-height time term of F 322 3 reads it", 3, 3, 40, 0, false},
      {"no triangle cell met", 2, 0, 40, 0, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    FlagInnerTimestep = r.mode;
    InnerTimestep = 1e-20;
    FlagTimeSurf = r.surface;
    InnerTermCalls = r.calls;
    InnerTermCells = r.cells;
    warnInnerTermUnmet();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 292 in control: F 292 " + std::to_string(r.mode) +
                       " 1e-20 changed nothing: it adds the pseudo-time term to the velocities of the cells "
                       "collapsed to triangles only, and the 40 time terms of the velocities in the transient flows "
                       "of this run (F 33 with a time step above 1e-08 s) gave it to no cell\n") != std::string::npos,
              r.named)
        << log;
    FlagInnerTimestep = FlagTimeSurf = 0;
    InnerTimestep = 0.0;
    InnerTermCalls = 0;
    InnerTermCells = 0;
  }
}

// F 157 9 corrects the velocities as F 157 0 does but for its two rules: a
// run whose corrections met neither is told so, where F 157 0 would have
// corrected alike (F 388 1, the third value of F 69 0, F 36 other than 11);
// each row breaks one condition (the warning is given once a run: the row
// that gives it comes last).
TEST(VariantNineWarnings, OnlyCorrectionsThatMetNeitherRuleAreNamed) {
  struct {
    const char* name;
    int variant;
    long calls, apart;
    double relax;
    int third, surface;
    bool named;
  } rows[] = {
      {"another variant", 1, 30, 0, 1.0, 0, 16, false},
      {"no correction of variant 9", 9, 0, 0, 1.0, 0, 16, false},
      {"a cell corrected apart", 9, 30, 1, 1.0, 0, 16, false},
      {"F 388 other than 1", 9, 30, 0, 0.5, 0, 16, false},
      {"the third value of F 69 1", 9, 30, 0, 1.0, 1, 16, false},
      {"F 36 11, whose own variant is 30", 9, 30, 0, 1.0, 0, 11, false},
      {"no cell corrected apart", 9, 30, 0, 1.0, 0, 16, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir p;
    FlagSimpleCorrections = r.variant;
    relaxSimpleCorr = r.relax;
    Seiche3 = r.third;
    FlagTFS = r.surface;
    CellRuleVariantCalls = r.calls;
    CellRuleVariantApart = r.apart;
    warnCellRuleVariantUnmet();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 157 in control: F 157 9 changed nothing: it corrects the velocities as F 157 0 "
                       "does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but for two "
                       "rules, a one-sided difference toward a closed side (a face below 1e-10 m2) halved and a cell "
                       "that the thixotropic layer slows (F 236) corrected by the cube of its ratio, and no cell of "
                       "its 30 corrections in this run met either\n") != std::string::npos,
              r.named)
        << log;
    CellRuleVariantCalls = CellRuleVariantApart = 0;
  }
}

// F 157 4 to 8, 50 and 51 are named as 9 is, each with its own rule and
// the run's figures, where their corrections met no cell of it; a call
// that met one, or a run without a call of theirs, is not named.
TEST(CellRuleVariantWarnings, EachVariantThatMetNoCellOfItsRuleIsNamed) {
  const struct {
    int variant;
    long calls, apart;
    const char* named;  // the tail after "it corrects ", or nullptr
  } rows[] = {
      {4, 12, 0,
       "the velocities as F 157 0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but "
       "for the single cells (no cell above or below) without both side neighbours along i or along j, whose u and v "
       "it corrects by the product of their two cross-sections and whose w it leaves, and no cell of its 12 "
       "corrections in this run was one\n"},
      {5, 12, 0, "whose correction of u it limits to a fifth of u and whose w it leaves, and no cell of its 12 "},
      {6, 12, 0,
       "the face fluxes and the velocities as F 157 0 does (with F 388 1, the third value of F 69 0 and F 36 other "
       "than 11, as here) but for the water columns shallower than the least vertical distance (0.25 m here), whose "
       "corrections it scales by the square of their depth's share of it, and no face or cell of its 12 corrections "
       "in this run lay in one\n"},
      {7, 12, 0, "no higher than the least vertical distance of the grid (0.5 m here) with a closed side face"},
      {8, 12, 0,
       "the velocities as F 157 0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but "
       "for one rule, a one-sided difference toward a closed side (a face below 1e-10 m2) halved, and no cell of its "
       "12 corrections in this run met it\n"},
      {50, 12, 0, "with a side neighbour missing, whose correction it halves, and no cell of its 12 corrections"},
      {51, 12, 0, "the cells smaller than a third of the plan area of the first grid cell times the least vertical"},
      {8, 12, 1, nullptr},
      {50, 12, 3, nullptr},
      {6, 0, 0, nullptr},
      {0, 12, 0, nullptr},
      {30, 12, 0, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.variant) + " " + std::to_string(r.apart));
    InProjectDir p;
    FlagSimpleCorrections = r.variant;
    MinVertDist = 0.25;
    MinVertDist0 = 0.5;
    CellRuleVariantCalls = r.calls;
    CellRuleVariantApart = r.apart;
    warnCellRuleVariantUnmet();
    const std::string log = p.dir().boogie();
    const std::string head =
        "Warning for F 157 in control: F 157 " + std::to_string(r.variant) + " changed nothing: it corrects ";
    if (r.named) {
      EXPECT_NE(log.find(head), std::string::npos) << log;
      EXPECT_NE(log.find(r.named), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Warning for F 157"), std::string::npos) << log;
    }
    CellRuleVariantCalls = CellRuleVariantApart = 0;
  }
}

// The wedge collapse of F 299 is named where every corner it joined stood
// within 1e-8 m of the point it took: not without the option, nor where a
// corner stood 1e-8 m or farther from it (an edge turned down moves the
// corner by its length); once.
TEST(EndOfRunWarnings, TheWedgeCollapseIsNamedOnlyWhereItMovedNoCornerBy1e8) {
  InProjectDir p;
  const struct {
    int wedge;
    double farthest;
  } actedRows[] = {{0, 0.0}, {1, 1e-8}, {1, 0.3}};
  WedgeCornersJoined = 4;
  for (const auto& r : actedRows) {
    FlagUnstrucWedge = r.wedge;
    WedgeJoinFarthest = r.farthest;
    warnWedgeCornersUnmet();
    EXPECT_EQ(p.dir().boogie().find("Warning for F 299"), std::string::npos) << r.wedge << " " << r.farthest;
  }
  WedgeJoinFarthest = 9.9e-9;
  warnWedgeCornersUnmet();
  warnWedgeCornersUnmet();
  const std::string log = p.dir().boogie();
  const std::string said = "and in the grids this run built it joined 4 corners, the farthest 9.9e-09 m from the "
                           "point it took: it moved no corner by as much as 1e-8 m";
  const std::size_t at = log.find(said);
  EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("Warning for F 299", log.find("Warning for F 299") + 1), std::string::npos) << log;
  FlagUnstrucWedge = 0;
  WedgeCornersJoined = 0;
  WedgeJoinFarthest = 0.0;
}

// The bed-form heights of F 476 1 and F 103 2: said once where the run
// computed them and none differed from those of F 476 0 and F 103 0; F 103 2
// beside the roughness of F 90 2 to 6 under a total-load formula sets no
// roughness, which acts whatever the heights did. The rows that say nothing
// come first: each warning is said once a run.
TEST(EndOfRunWarnings, BedFormHeightsThatMatchedTheDefaultFormulaAreNamed) {
  InProjectDir p;
  const std::string limits =
      "Warning for F 476 in control: F 476 1 computes the bed-form heights of the transport stage without the limits "
      "of F 476 0 (half the movable layer and three depths), and no bed cell of this run had a height above them: it "
      "changed nothing\n";
  const std::string relax =
      "Warning for F 103 in control: F 103 2 relaxes the bed-form heights of van Rijn's formula towards their new "
      "value by the share of sediment a step carries (and picks the roughness of F 103 0 there), and at every bed "
      "cell of this run that share reached 1 or the height kept its value: it changed nothing\n";
  const struct {
    int formula, flag2, roughness;
    char sediment;
    bool computed, acted;
  } silent[] = {
      {1, 0, 0, 'R', true, true},  {1, 0, 0, 'R', false, false}, {0, 0, 0, 'R', true, false},
      {0, 2, 0, 'R', true, true},  {0, 2, 0, 'R', false, false}, {0, 1, 0, 'R', true, false},
      {0, 2, 3, 'E', true, false}, {0, 2, 2, 'E', true, false},  {0, 2, 6, 'E', true, false},
  };
  for (const auto& r : silent) {
    FlagDuneFormula = r.formula;
    Flag2BedRoughness = r.flag2;
    FlagRoughness = r.roughness;
    SedimentFormula = r.sediment;
    DuneLimitsComputed = DuneRelaxComputed = r.computed;
    DuneLimitsPassed = DuneRelaxActed = r.acted;
    warnDuneLimitsUnmet();
    warnDuneRelaxUnmet();
    const std::string log = p.dir().boogie();
    EXPECT_EQ(log.find("Warning for F 476"), std::string::npos) << r.formula << " " << r.flag2 << log;
    EXPECT_EQ(log.find("Warning for F 103"), std::string::npos) << r.flag2 << " " << r.roughness << log;
  }
  // F 476 1 within the limits, F 103 2 relaxing nothing beside F 90 3 of
  // van Rijn's formula, where 2 picks the roughness of 0.
  FlagDuneFormula = 1;
  Flag2BedRoughness = 2;
  FlagRoughness = 3;
  SedimentFormula = 'R';
  DuneLimitsComputed = DuneRelaxComputed = true;
  DuneLimitsPassed = DuneRelaxActed = false;
  for (int n = 0; n < 2; ++n) {
    warnDuneLimitsUnmet();
    warnDuneRelaxUnmet();
  }
  const std::string log = p.dir().boogie();
  for (const std::string& said : {limits, relax}) {
    const std::size_t at = log.find(said);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << log;
  }
  FlagDuneFormula = Flag2BedRoughness = FlagRoughness = 0;
  SedimentFormula = 'R';
  DuneLimitsComputed = DuneLimitsPassed = DuneRelaxComputed = DuneRelaxActed = false;
}

// A flow of letter W that came to result intervals of P 10 or P 15 and
// wrote no file has lost its results: an error of the run, not the warning
// that no interval was reached (the flow of a run with the thixotropic layer
// of F 236 came to 20 intervals of P 10 3 in 60 steps and wrote none, and its
// run ended 1 with that warning).
TEST(FlowWroteNothing, IntervalsThatCameAndWroteNothingAreAnError) {
  InProjectDir p;
  forgetRunError();
  PrintRes = 3;
  iterGlobalMax = 60;
  sayFlowWroteNothing("the flow writes its results every P 10 iterations", 20);
  const std::string log = p.dir().boogie();
  PrintRes = 0;
  iterGlobalMax = 0;
  EXPECT_NE(log.find("Error: the flow of letter W came to 20 result intervals (P 10 3, P 15 0, K 1 60) and wrote no "
                     "result file: what it computed is not kept\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("no P 10 or P 15 interval was reached"), std::string::npos) << log;
  EXPECT_NE(RunErrorReported, 0);
  forgetRunError();
}

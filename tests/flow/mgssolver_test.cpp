// Grid sequencing: the transfer of the six fields between the levels, the
// order of the level solves with their work ranges, and the counts of passes.
#include "flow/mgssolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/control.h"
#include "flow/flow.h"
#include "flow/stages.h"
#include "grid/coarselevels.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "support/small_grid.h"

namespace {

std::vector<std::string> solves;

void recordSolve() {
  solves.push_back(std::to_string(MGSGrid) + ":" + std::to_string(WCStart) + ".." + std::to_string(WCEnd) + "/" +
                   std::to_string(WFStart) + ".." + std::to_string(WFEnd) + " Iter " + std::to_string(Iter));
}

class MGSsolverTest : public ::testing::Test {
 protected:
  InProjectDir dir;
  SmallGrid g;
  void SetUp() override {
    solves.clear();
    MGSLevelSolve = recordSolve;
  }
  void TearDown() override { MGSLevelSolve = nullptr; }
};

}  // namespace

// A column of two cells with u 1 and 3 under a level-2 cell holding 4:
// d = 4 - 2 = 2, the cells become 3 and 5. k is held at F 138 and epsilon at
// 1e-15 after the shift. A column level that went on from its own field of
// an earlier pass hands down no k and epsilon (shifted so, the turbulence of
// the channel with vegetation fell to its floors in 518 of 900 cells in the
// second pass, and the real grid diverged).
TEST_F(MGSsolverTest, ProlongationShiftsTheColumnByTheCoarseDifference) {
  g.nx = 1, g.ny = 1, g.nz = 2;
  MGSNo = 2;
  g.build();
  MGSCoarserGridMake2D();
  const int n = block[2].firstCell;
  ASSERT_EQ(n, 3);
  ArtMinKinen = 1e-3;
  for (bool turbulence : {true, false}) {
    Cxvel[1] = 1.0, Cxvel[2] = 3.0, Cxvel[n] = 4.0;
    Ckinen[1] = 0.5, Ckinen[2] = 0.1, Ckinen[n] = 0.0;  // mean 0.3: shift -0.3
    Cepsilon[1] = Cepsilon[2] = 1.0, Cepsilon[n] = -4.0;
    MGSProlong(2, turbulence);
    EXPECT_DOUBLE_EQ(Cxvel[1], 3.0);
    EXPECT_DOUBLE_EQ(Cxvel[2], 5.0);
    EXPECT_DOUBLE_EQ(Ckinen[1], turbulence ? 0.2 : 0.5);
    EXPECT_DOUBLE_EQ(Ckinen[2], turbulence ? 1e-3 : 0.1);
    EXPECT_DOUBLE_EQ(Cepsilon[1], turbulence ? 1e-15 : 1.0);
  }
  // The restriction gives the level-2 cell the column mean.
  MGSRestrict(2);
  EXPECT_DOUBLE_EQ(Cxvel[n], 4.0);
}

// A level that went on from its own field of an earlier pass hands down
// what its solve changed: the level-2 cell started the pass at 4.0 and its
// solve made it 4.5, so the column of 1 and 3 becomes 1.5 and 3.5 (shifted
// by the difference from the column's mean it would become 3 and 5, the
// coarse level's own mean put back).
TEST_F(MGSsolverTest, ALevelGoingOnFromItsOwnFieldHandsDownWhatItsSolveChanged) {
  g.nx = 1, g.ny = 1, g.nz = 2;
  MGSNo = 2;
  g.build();
  MGSCoarserGridMake2D();
  const int n = block[2].firstCell;
  Cxvel[1] = 1.0, Cxvel[2] = 3.0, Cxvel[n] = 4.0;
  MGSLevelStart start;
  MGSKeepStart(2, start);
  ASSERT_EQ(start.first, n);
  Cxvel[n] = 4.5;
  MGSProlong(2, false, &start);
  EXPECT_DOUBLE_EQ(Cxvel[1], 1.5);
  EXPECT_DOUBLE_EQ(Cxvel[2], 3.5);
}

// In the passes after the first a converged coarse level leaves the real
// grid as its own solve left it: level 2 solves to its own answer (u 4.0)
// and the real grid to its own (u 1.0 and 3.0, a column mean of 2.0).
// Every pass's real-grid solve starts from what the one before ended with.
TEST_F(MGSsolverTest, AConvergedCoarseLevelLeavesTheRealGridItsOwnField) {
  g.nx = 1, g.ny = 1, g.nz = 2;
  MGSNo = 2;
  iterGlobalMax = 3;
  g.build();
  static std::vector<double> startsOfRealGrid;
  startsOfRealGrid.clear();
  MGSLevelSolve = [] {
    if (MGSGrid == 2) {
      Cxvel[WCStart] = 4.0;
    } else {
      startsOfRealGrid.push_back(Cxvel[1]);
      Cxvel[1] = 1.0, Cxvel[2] = 3.0;
    }
  };
  Cxvel[1] = Cxvel[2] = 2.0;
  FlagInitialized = 1;
  MGSsolver();
  ASSERT_EQ(startsOfRealGrid.size(), 3u);
  EXPECT_DOUBLE_EQ(startsOfRealGrid[0], 4.0);  // the first pass: the coarse answer as the start
  EXPECT_DOUBLE_EQ(startsOfRealGrid[1], 1.0);
  EXPECT_DOUBLE_EQ(startsOfRealGrid[2], 1.0);
}

// Higher levels: the mean of the four cells below, and the four shifted by
// the difference, k as well (both levels are column levels).
TEST_F(MGSsolverTest, HigherLevelsTakeTheMeanOfTheirFourCells) {
  g.nx = 2, g.ny = 2, g.nz = 1;
  MGSNo = 3;
  g.build();
  MGSCoarserGridMake2D();
  const int top = block[3].firstCell;
  ASSERT_EQ(block[3].lastCell, top);
  const int* ch = MGSCpoint[top] + 1;
  const double v[4] = {1, 2, 3, 6};
  for (int k = 0; k < 4; ++k) Cyvel[ch[k]] = v[k], Ckinen[ch[k]] = 0.1 * v[k];
  MGSRestrict(3);
  EXPECT_DOUBLE_EQ(Cyvel[top], 3.0);
  Cyvel[top] = 4.0;
  Ckinen[top] = 0.4;
  MGSProlong(3);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(Cyvel[ch[k]], v[k] + 1.0);
    EXPECT_NEAR(Ckinen[ch[k]], 0.1 * v[k] + 0.1, 1e-12);
  }
}

// Each pass solves the coarsest level first, on its own cells and faces, the
// real grid last over all its cells; a flow-only run counts the passes in
// Iter.
TEST_F(MGSsolverTest, EachPassSolvesFromTheCoarsestLevelDown) {
  g.nx = 2, g.ny = 2, g.nz = 2;
  MGSNo = 3;
  iterGlobalMax = 2;
  g.build();
  const int faces = NoSurfaces;
  MGSsolver();
  ASSERT_EQ(NoBlocks, 3);
  const BlockRecord &two = block[2], &three = block[3];
  auto line = [](int level, int c1, int c2, int f1, int f2, int it) {
    return std::to_string(level) + ":" + std::to_string(c1) + ".." + std::to_string(c2) + "/" + std::to_string(f1) +
           ".." + std::to_string(f2) + " Iter " + std::to_string(it);
  };
  std::vector<std::string> expected;
  for (int it : {1, 2}) {
    expected.push_back(line(3, three.firstCell, three.lastCell, three.firstSurface, three.lastSurface, it));
    expected.push_back(line(2, two.firstCell, two.lastCell, two.firstSurface, two.lastSurface, it));
    expected.push_back(line(1, 1, 8, 1, faces, it));
  }
  EXPECT_EQ(solves, expected);
  EXPECT_EQ(MGSGrid, 1);
  EXPECT_EQ(WCEnd, 8);
}

// One level: the real grid alone, nothing appended; no outer iteration: no
// solve; a sediment run makes 20 passes and leaves Iter alone.
TEST_F(MGSsolverTest, PassCounts) {
  g.nx = 2, g.ny = 1, g.nz = 2;
  MGSNo = 1;
  iterGlobalMax = 3;
  g.build();
  MGSsolver();
  EXPECT_EQ(solves.size(), 3u);
  EXPECT_EQ(NoBlocks, 1);
  EXPECT_EQ(solves[0], "1:1..4/1.." + std::to_string(NoSurfaces) + " Iter 1");
  solves.clear();
  iterGlobalMax = 0;
  MGSsolver();
  EXPECT_TRUE(solves.empty());
  FlagTSC = 1;
  Iter = 7;
  MGSsolver();
  EXPECT_EQ(solves.size(), 20u);
  EXPECT_EQ(Iter, 7);
}

// The passes end once the real grid has converged (its solve says so);
// converged coarse levels do not end them, nor a solve that ends by its
// count of outer iterations (which clears gFlagFlow all the same).
TEST_F(MGSsolverTest, ThePassesEndWhenTheRealGridConverges) {
  g.nx = 2, g.ny = 2, g.nz = 1;
  MGSNo = 2;
  iterGlobalMax = 100;
  g.build();
  MGSLevelSolve = [] {
    recordSolve();
    gFlagFlow = 0;
    if (MGSGrid == 2 || Iter == 3) FlowSolveConverged = true;
  };
  gFlagFlow = 1;
  MGSsolver();
  EXPECT_EQ(solves.size(), 6u);
  EXPECT_EQ(Iter, 3);
  EXPECT_EQ(gFlagFlow, 1);
}

// Each level solve runs its outer iterations as steps of the time step, but
// they all make one step: one per pass in a flow of its own, one per call in
// the sediment loop. Every solve starts at the clock of its step.
TEST_F(MGSsolverTest, ATimedFlowAdvancesTheClockOneStepAtATime) {
  g.nx = 2, g.ny = 2, g.nz = 1;
  MGSNo = 3;
  g.build();
  TimeStep = 60.0;
  static std::vector<double> seen;
  seen.clear();
  MGSLevelSolve = [] {
    seen.push_back(stimet);
    stimet += 300 * TimeStep;  // a level solve of 300 outer iterations
  };
  FlagTSC = 1;
  stimet = 120.0;
  MGSsolver();
  EXPECT_DOUBLE_EQ(stimet, 180.0) << "a sediment step";
  ASSERT_EQ(seen.size(), 60u);
  for (double t : seen) EXPECT_DOUBLE_EQ(t, 120.0);
  // A flow of its own starts its clock at 0, as the main driver does.
  seen.clear();
  FlagTSC = 0;
  iterGlobalMax = 4;
  MGSsolver();
  EXPECT_DOUBLE_EQ(stimet, 4 * 60.0) << "four passes of a flow of its own";
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_DOUBLE_EQ(seen[2], 0.0);
  EXPECT_DOUBLE_EQ(seen[3], 60.0);
  // A solve that does not move the clock leaves it at the start.
  MGSLevelSolve = recordSolve;
  MGSsolver();
  EXPECT_DOUBLE_EQ(stimet, 0.0);
}

// The free surface and a modified grid belong to the real grid: a coarse
// level's solve reaches neither, the real grid's every one, and the calls are
// the driver's own again afterwards. No level's solve writes the interval
// results: the driver writes them once per pass (P 10 is not given here).
TEST_F(MGSsolverTest, OnlyTheRealGridMovesTheSurface) {
  g.nx = 2, g.ny = 2, g.nz = 1;
  MGSNo = 3;
  iterGlobalMax = 2;
  g.build();
  static std::vector<int> moved;
  moved.clear();
  const FlowDriverCalls kept = flowDriverCalls;
  flowDriverCalls.surface = [] { moved.push_back(MGSGrid); };
  flowDriverCalls.sprintflow = [] { moved.push_back(-MGSGrid); };
  MGSLevelSolve = [] {
    flowDriverCalls.surface();
    flowDriverCalls.sprintflow();
  };
  auto surfaceCall = flowDriverCalls.surface;
  MGSsolver();
  EXPECT_EQ(moved, (std::vector<int>{1, 1}));
  EXPECT_EQ(flowDriverCalls.surface, surfaceCall);
  flowDriverCalls = kept;
}

// A surface move on the real grid makes the grid anew and so drops the
// coarse levels: the next pass appends them again, carries the new field up
// to them and solves them on their own cells.
// A new grid of the real grid drops the coarse levels; the next pass makes
// them again. Where each has the cells it had, it starts from the field its
// own solve ended with in the pass before (0.2): from the real grid's means
// (0.5) instead, every pass handed the real grid the whole difference between
// the levels' solution and its own. A grid made anew with other columns gives
// levels of other cells, which take the real grid's means.
TEST_F(MGSsolverTest, LevelsDroppedByANewGridAreMadeAgain) {
  static SmallGrid* grid;
  static double secondStart;
  static int newColumns;
  const struct {
    int newColumns;
    double start;
  } rows[] = {{2, 0.2}, {4, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.newColumns);
    solves.clear();
    g.nx = 2, g.ny = 2, g.nz = 2;
    MGSNo = 3;
    iterGlobalMax = 2;
    g.build();
    grid = &g;
    secondStart = -1.0;
    newColumns = row.newColumns;
    MGSLevelSolve = [] {
      recordSolve();
      if (MGSGrid == 3 && Iter == 1)
        for (int c = WCStart; c <= WCEnd; ++c) Cxvel[c] = 0.2;  // the level's own solution
      if (MGSGrid == 3 && Iter == 2) secondStart = Cxvel[WCStart];
      if (MGSGrid == 1 && Iter == 1) {
        grid->nx = newColumns;
        grid->build();  // the regeneration: the real grid alone
        FlagInitialized = 1;
        for (int c = 1; c <= NoCells; ++c) Cxvel[c] = 0.5;
      }
    };
    FlagInitialized = 0;
    MGSsolver();
    ASSERT_EQ(NoBlocks, 3);
    ASSERT_EQ(solves.size(), 6u);
    if (row.newColumns == 2) {
      auto secondPass = [](std::string line) { return line.replace(line.find(" Iter 1"), 7, " Iter 2"); };
      EXPECT_EQ(solves[3], secondPass(solves[0]));
      EXPECT_EQ(solves[4], secondPass(solves[1]));
    }
    EXPECT_EQ(block[3].gridLevel, 3);
    EXPECT_DOUBLE_EQ(secondStart, row.start) << "the start of the new coarsest level";
  }
}

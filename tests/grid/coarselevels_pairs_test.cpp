// The coarse levels of the grid sequencing (F 152) join the free sides of
// their cells to the coinciding cells of other blocks through Connect, as the
// driver joins the grid: a full pair list (F 65 5th value) ends the run with
// the message of Connect and -47 instead of leaving a level half joined.
#include <gtest/gtest.h>

#include <string>

#include "grid/coarselevels.h"
#include "grid/generate.h"
#include "grid/joined_blocks.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"

namespace {

// Two blocks east-west whose joint lines coincide in plan, joined by the driver
// (10 pairs), then room for `room` more pairs before the coarse levels.
int pairsAfterLevels(int room) {
  MGSNo = 2;
  MaxConnFlate = 1000;
  JoinedBlocks g;
  g.sharedLine = false;  // no index neighbours across the joint: only Connect joins the blocks
  g.prepare();
  NoConnect = 1;
  if (UnstructureBuild() != 1) return -1;
  const int joined = NoConnFlate;
  MaxConnFlate = joined + 1 + room;
  MGSCoarserGridMake2D();
  return NoConnFlate - joined;
}

}  // namespace

TEST(CoarseLevelPairs, AFullPairListEndsTheRun) {
  {
    InProjectDir dir;
    EXPECT_GT(pairsAfterLevels(100), 0) << dir.dir().boogie();
  }
  InProjectDir dir;
  EXPECT_EXIT(pairsAfterLevels(0), ::testing::ExitedWithCode(209), "");
  EXPECT_NE(dir.dir().boogie().find("Error, increase 5th integer on F 65 data set, now at: "), std::string::npos)
      << dir.dir().boogie();
}

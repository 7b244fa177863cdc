// Values of F 64 that build the grid of F 64 11, or whose division of the
// water columns no computation of the run takes, say so in boogie: the
// adaptive values without a rule of their own at reading, those whose rule
// found nothing in any grid at the end of the flow, and the divisions under
// the depth-averaged driver of F 68 3 at reading. On the real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

const char* const kSameAsDefault = "selects the adaptive distribution of F 64 11 and has no rule of its own";
const char* const kRuleFoundNothing = "so no grid of this run differed from that of F 64 11\n";
const char* const kDepthAveraged =
    "divides the water columns of the three-dimensional grid into cells, and the depth-averaged driver of F 68 3 "
    "computes the flow of run letter W on its own block";

struct Row {
  const char* name;
  std::string extra;                 // lines appended to the channel's control file
  std::vector<std::string> present;  // each must stand in the log
  std::vector<std::string> absent;   // none of these may
};

// The channel example with five flow iterations and the rows' lines.
CaseResult runChannel(const std::string& extra) {
  CaseDir d;
  d.write("koosurf", readTextFile(kChannel + "koosurf"));
  d.write("control", replacedOnce(readTextFile(kChannel + "control"), "K 1 6000\n", "K 1 5\n") + extra);
  const int status = d.run();
  return {status, d.boogie()};
}

}  // namespace

TEST(GridDistributionWarnings, ValuesThatBuildTheDefaultGridOnTheChannel) {
  const std::vector<Row> rows = {
      {"the default names nothing", "", {}, {"Warning for F 64"}},
      {"F 64 250 has no rule of its own", "F 64 250\n",
       {"Warning for F 64 in control: F 64 250 selects the adaptive distribution of F 64 11 and has no rule of its "
        "own (of that family only 8, 13 and 111 to 114 have one): it builds the grid of F 64 11\n"},
       {kRuleFoundNothing}},
      {"F 64 38 neither", "F 64 38\n", {"Warning for F 64 in control: F 64 38 " + std::string(kSameAsDefault)}, {}},
      {"F 64 8 without F 102", "F 64 8\n",
       {"Warning for F 64 in control: F 64 8 builds the grid of F 64 11 but for one rule: it leaves out the "
        "shoreline step of F 64 11 (corners pulled in, triangle cells), which runs only with F 102 above 0 (here "
        "0), so no grid of this run differed from that of F 64 11\n"},
       {kSameAsDefault}},
      // With F 102 the step F 64 8 leaves out would run under F 64 11.
      {"F 64 8 with F 102", "F 64 8\nF 102 1\n", {}, {"Warning for F 64"}},
      {"F 64 13 finds no shallow column", "F 64 13\n",
       {"Warning for F 64 in control: F 64 13 builds the grid of F 64 11 but for one rule: a water column that had "
        "no cells in the grid before stays dry while the mean depth of its four corners is below F 162 (here 0 m); "
        "no column met it, so no grid of this run differed from that of F 64 11\n"},
       {}},
      {"F 64 111 finds no column below the water", "F 64 111\n",
       {"F 64 111 builds the grid of F 64 11 but for one rule: a water column whose four corner depths sum below 0"},
       {kSameAsDefault}},
      {"F 64 112", "F 64 112\n", {"F 64 112 builds the grid of F 64 11 but for one rule"}, {}},
      {"F 64 114", "F 64 114\n", {"F 64 114 builds the grid of F 64 11 but for one rule"}, {}},
      // Other distributions build grids of their own.
      {"F 64 2 under the main driver", "F 64 2\n", {}, {"Warning for F 64"}},
      {"F 64 2 under the depth-averaged driver", "F 68 3\nF 64 2\n",
       {"Warning for F 64 in control: F 64 2 " + std::string(kDepthAveraged)}, {}},
      {"F 64 15 under the depth-averaged driver", "F 68 3\nF 64 15\n",
       {"Warning for F 64 in control: F 64 15 " + std::string(kDepthAveraged)}, {}},
      // The hydrostatic driver computes on the cells; the cracks of F 64 9
      // reach below the bed, into the depth-averaged block: named after the
      // flow where no grid had one (the channel's bed is flat).
      {"F 64 2 under the hydrostatic driver", "F 68 1\nF 64 2\n", {}, {kDepthAveraged}},
      {"F 64 9 under the depth-averaged driver", "F 68 3\nF 64 9\n",
       {"Warning for F 64 in control: F 64 9 divides the water columns of the three-dimensional grid into cells, "
        "and the depth-averaged driver of F 68 3 computes the flow of run letter W on its own block of one cell per "
        "water column, from the bed corners of its lowest cell to the water level, and hands its velocities down "
        "each column unchanged. Only along the cracks of F 64 9 (a bed step between columns of unequal cell "
        "counts) do cells reach below the bed and so into that block, and no grid of this run had one: the "
        "division changed nothing in the flow\n"},
       {}},
      {"F 64 9 under the main driver", "F 64 9\n", {}, {"Warning for F 64"}},
      // F 87 sets the cell counts of the columns, whose division alone it
      // changes under F 68 3 where every column reaches from bed to surface.
      {"F 87 under the depth-averaged driver", "F 68 3\nF 87 10\n",
       {"Warning for F 87 in control: F 87 10 changes nothing: it sets how many cells the grid generator gives a "
        "water column by its depth (F 64 11), and the depth-averaged driver of F 68 3 computes the flow"},
       {}},
      {"F 87 beside F 64 12 under the depth-averaged driver", "F 68 3\nF 64 12\nF 87 0\n",
       {"Warning for F 87 in control: F 87 0 changes nothing"}, {}},
      {"F 87 under the hydrostatic driver", "F 68 1\nF 87 10\n", {}, {"Warning for F 87"}},
      {"F 87 at its default", "F 68 3\nF 87 0.6\n", {}, {"Warning for F 87"}},
      {"F 87 with components", "F 68 3\nF 87 10\nF 50 1\n", {}, {"Warning for F 87"}},
      {"F 87 beside the steep columns of F 64 2", "F 68 3\nF 64 2\nF 87 10\n", {}, {"Warning for F 87"}},
      {"F 87 beside F 64 13", "F 68 3\nF 64 13\nF 87 10\n", {}, {"Warning for F 87"}},
      // F 192 scales the depth of the same counts (the adaptive
      // distributions only).
      {"F 192 under the depth-averaged driver", "F 68 3\nF 192 0\n",
       {"Warning for F 192 in control: F 192 0 changes nothing: it scales the depth by which the grid generator "
        "counts the cells of a water column (F 64 11), and the depth-averaged driver of F 68 3 computes the flow of "
        "run letter W on its own block of one cell per water column, from the bed to the water level, and hands its "
        "velocities down each column unchanged; every column keeps its cells whatever the scale"},
       {}},
      {"F 192 2 under the depth-averaged driver", "F 68 3\nF 192 2\n",
       {"Warning for F 192 in control: F 192 2 changes nothing: it scales the depth"}, {}},
      {"F 192 under the hydrostatic driver", "F 68 1\nF 192 0\n", {}, {"Warning for F 192"}},
      {"F 192 at its default", "F 68 3\nF 192 1\n", {}, {"Warning for F 192"}},
      {"F 192 with components", "F 68 3\nF 192 0\nF 50 1\n", {}, {"Warning for F 192"}},
      {"F 192 beside F 64 13", "F 68 3\nF 64 13\nF 192 0\n", {}, {"Warning for F 192"}},
      {"F 192 beside F 64 112", "F 68 3\nF 64 112\nF 192 0\n", {}, {"Warning for F 192"}},
      {"F 64 1 under the depth-averaged driver", "F 68 3\nF 64 1\n", {}, {kDepthAveraged}},
      // The stability rule of F 383 lowers level counts, which divide the
      // columns and decide none's cells; the channel has no dry corner for
      // 1, whose end line the reading stands for.
      {"F 383 2 under the depth-averaged driver", "F 68 3\nF 383 2\n",
       {"Warning for F 383 in control: F 383 2 changes nothing: it lowers the level counts of the grid lines (1 at "
        "dry diagonal corners, 2 by the smallest counts of the columns around a line) and so divides the water "
        "columns into fewer cells, and the depth-averaged driver of F 68 3 computes the flow of run letter W on its "
        "own block of one cell per water column, from the bed to the water level (F 64 11), and hands its "
        "velocities down each column unchanged. The counts need a driver that computes on the cells (F 68 0 or 1), "
        "a sediment loop (letter S) or water-quality components\n"},
       {}},
      {"F 383 1 under the depth-averaged driver", "F 68 3\nF 383 1\n", {"F 383 1 changes nothing: it lowers"},
       {"F 383 1 limits the level counts"}},
      {"F 383 1 under the main driver", "F 383 1\n", {"F 383 1 limits the level counts"},
       {"F 383 1 changes nothing: it lowers"}},
      {"F 383 2 under the hydrostatic driver", "F 68 1\nF 383 2\n", {}, {"Warning for F 383"}},
      {"F 383 2 beside F 64 13", "F 68 3\nF 64 13\nF 383 2\n", {}, {"Warning for F 383"}},
      {"F 383 2 with components", "F 68 3\nF 50 1\nF 383 2\n", {}, {"Warning for F 383"}},
      // The fixed levels raise a bed below the table onto its lowest level.
      {"F 64 0 on a table above the bed", "F 64 0\nG 3 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2\n",
       {"Warning for F 64 in control: F 64 0 moves the bed of every grid line onto its level table (G 3, G 30), and "
        "the bed of "," grid lines lay below the table's lowest level, 0.2 m (the lowest at 0 m): they were raised "
        "onto it, and the grid fills what lay below. Give a table that reaches below the bed\n"},
       {}},
      {"F 64 0 on a table from the bed", "F 64 0\nG 3 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n", {},
       {"Warning for F 64"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CaseResult c = runChannel(r.extra);
    EXPECT_EQ(c.status, 1) << c.boogie;
    for (const std::string& w : r.present) EXPECT_TRUE(c.has(w)) << w << "\n" << c.boogie;
    for (const std::string& w : r.absent) EXPECT_FALSE(c.has(w)) << w << "\n" << c.boogie;
  }
}

// The water-quality components and the sediment loop compute on the
// three-dimensional cells under F 68 3 too: the division counts there. At
// reading, before any grid.
TEST(GridDistributionWarnings, DepthAveragedDriverWithComputationsOnTheCells) {
  struct Case {
    const char* name;
    std::string control;
    bool warned;
  };
  const Case cases[] = {
      {"the flow alone", "F 2 W\nF 68 3\nF 64 14\n", true},
      {"with components", "F 2 W\nF 68 3\nF 64 14\nF 50 1\n", false},
      {"with a sediment loop", "F 2 S\nF 37 1\nF 68 3\nF 64 14\n", false},
      {"beside F 152, which runs the main driver", "F 2 W\nF 68 3\nF 64 14\nF 152 1\n", false},
      {"without a flow", "F 2 Y\nF 68 3\nF 64 14\n", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const CaseResult c = runControl(k.control);
    EXPECT_EQ(c.has(kDepthAveraged), k.warned) << c.boogie;
  }
}

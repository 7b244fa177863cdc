// The volume the mud surface of the sub-bed block keeps when it moves, on the
// engine: the dredged trench with a sub-bed block of mud (F 236 2) and two
// sediment steps. The mud moves within its block, so what one column loses
// another gains; a move whose volume change is off by more than a twentieth
// of the volume it moved ends the run with status 2 and the figures, before
// the water block takes the moved mud as its bed, and the files of the earlier
// run stay as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/case_runner.h"

namespace {

const std::string kTrench = std::string(TOVAK_SOURCE_DIR) + "/examples/dredged-trench/";

// The trench's control for two sediment steps (of its 60 s), with the grid
// file, the sub-bed block's rows and the mud layer, and the lines of a case.
std::string mudControl(const std::string& extra) {
  std::string control = readTextFile(kTrench + "control");
  control = replacedOnce(control, "F 2 YS\n", "F 2 YSH\n");
  control = replacedOnce(control, "G 1 53 8 10 1\n", "G 1 53 14 10 1\n");
  control = replacedOnce(control, "K 1 360\n", "K 1 2\n");
  return control + "F 236 2 1 0 0.3\n" + extra;
}

double figureAfter(const std::string& log, const std::string& key) {
  const auto p = log.find(key);
  return p == std::string::npos ? NAN : std::stod(log.substr(p + key.size()));
}

const std::string kLine = "Error: the mud surface of the sub-bed block changed its volume by ";

}  // namespace

// With the flux part alone (F 254 1) the mud moves a little and keeps its
// volume: the closing report's slide volume change is nil against the volume
// moved. With the default weight 0.5 the velocity part takes the mud down
// in every column (measured: -81.9 of 81.9 m3 in the first step, the mud
// surface at -1.49 m in a trench whose floor is at -0.5 m): the run ends with
// status 2, the figures in the log, and the earlier results kept.
TEST(MudVolumeCase, TheMovedMudKeepsItsVolumeOrTheRunFails) {
  {
    CaseDir dir;
    dir.write("koosurf", readTextFile(kTrench + "koosurf"));
    dir.write("timei", readTextFile(kTrench + "timei"));
    dir.write("control", mudControl("F 254 1\n"));
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    const double net = figureAfter(log, "Total volume change due to slides: ");
    const double moved = figureAfter(log, " m3. Absolute change: ");
    ASSERT_FALSE(std::isnan(net) || std::isnan(moved)) << log;
    EXPECT_GT(moved, 1e-3) << log;
    EXPECT_LE(std::fabs(net), 0.01 * moved) << log;
  }
  {
    CaseDir dir;
    dir.write("koosurf", readTextFile(kTrench + "koosurf"));
    dir.write("timei", readTextFile(kTrench + "timei"));
    dir.write("control", mudControl(""));
    for (const char* f : {"koomin.bed", "unstruc", "timeo", "con2res.new"}) dir.write(f, std::string("earlier ") + f);
    EXPECT_EQ(dir.run(), 2) << dir.boogie();
    const std::string log = dir.boogie();
    const double net = figureAfter(log, kLine);
    const double moved = figureAfter(log, " m3 (its expansion 0 m3) while it moved ");
    ASSERT_FALSE(std::isnan(net) || std::isnan(moved)) << log;
    EXPECT_LT(net, -0.9 * moved) << log;
    EXPECT_GT(moved, 10.0) << log;
    EXPECT_EQ(log.find("Error"), log.find(kLine)) << log;
    EXPECT_EQ(log.find_first_not_of("\n", log.find('\n', log.find(kLine))), std::string::npos) << log;
    EXPECT_EQ(log.find("Total volume change due to slides"), std::string::npos) << log;
    for (const char* f : {"koomin.bed", "unstruc", "timeo", "con2res.new"})
      EXPECT_EQ(dir.read(f), std::string("earlier ") + f) << f;
  }
}

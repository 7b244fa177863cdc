// The sub-bed block (F 262, F 236 from 2) on the real engine, under both grid
// generators and both sub-bed generators (F 289 2nd value): a limit the
// block meets after the host block has fitted (the F 65 cells, surfaces or
// points, the rows of G 1) stops the run in the grid build, with that
// limit's own message last in the log and the status of the sub-bed
// failure, before the geometry of a half-built grid is computed, and leaves
// the files of an earlier run as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// examples/channel with three iterations, groundwater, the generator of F 488
// and the sub-bed generator of F 289 2nd value, the block grid rows of G 1
// (14 hold the sub-bed block, 8 do not) and the F 65 sizes.
std::string subBedControl(int generator, int variant, int rows, const std::string& sizes) {
  std::string control = readTextFile(kChannel + "control");
  control = replacedOnce(control, "G 1 23 8 11 1", "G 1 23 " + std::to_string(rows) + " 11 1");
  control = replacedOnce(control, "K 1 6000", "K 1 3");
  control = replacedOnce(control, "F 2 YW", "F 2 YWM");
  return control + "F 488 " + std::to_string(generator) + "\nF 262 1 5.3e-6\nF 289 0 " + std::to_string(variant) +
         " 0 0\nF 65 " + sizes + " 10000 1000\n";
}

std::string lastLine(const std::string& log) {
  std::size_t end = log.find_last_not_of("\n ");
  if (end == std::string::npos) return "";
  const std::size_t start = log.rfind('\n', end);
  return log.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

const std::string kOverflow = "Error: Unstructured arrays are too small. Increase with the F 65 data set.";
const std::string kRows = "Error in allocation of blocks: increase 2nd integer on G 1 data set";

}  // namespace

// Each row: F 65 sizes the host block fits but the sub-bed block does not
// (measured on this example: the first size each generator needs for its
// host block and for both blocks), or the 8 rows of the example's G 1,
// which the sub-bed rows 9..13 do not fit. Overflows end with -1 (the
// sub-bed failure) after the overflow report and its rescue files; too few
// rows end with -44 before anything is built. Nothing of the earlier run's
// results is written over, and no restart file or result of the run is
// written: the run never reached the flow.
TEST(SubBedCase, EveryLimitOfTheSubBedBlockEndsTheRunWithItsMessage) {
  struct Row {
    int generator, variant;
    const char* limit;
    int rows;
    std::string sizes;
    int status;
    std::string message, count;
  };
  const std::vector<Row> table = {
      {0, 0, "cells", 14, "950 80000 50000", 255, kOverflow, "MaxCeller=950"},
      {0, 0, "surfaces", 14, "50000 3200 50000", 255, kOverflow, "MaxFlater=3200"},
      {0, 0, "points", 14, "50000 80000 1400", 255, kOverflow, "MaxPoints=1400"},
      {0, 0, "rows", 8, "50000 80000 50000", 212, kRows, "needs the rows 9..13, the block grid has 7"},
      {0, 1, "cells", 14, "1200 80000 50000", 255, kOverflow, "MaxCeller=1200"},
      {0, 1, "surfaces", 14, "50000 4000 50000", 255, kOverflow, "MaxFlater=4000"},
      {0, 1, "points", 14, "50000 80000 2000", 255, kOverflow, "MaxPoints=2000"},
      {0, 1, "rows", 8, "50000 80000 50000", 212, kRows, "needs the rows 9..13, the block grid has 7"},
      {1, 0, "cells", 14, "1120 80000 50000", 255, kOverflow, "MaxCeller=1120"},
      {1, 0, "surfaces", 14, "50000 3700 50000", 255, kOverflow, "MaxFlater=3700"},
      {1, 0, "points", 14, "50000 80000 1500", 255, kOverflow, "MaxPoints=1500"},
      {1, 0, "rows", 8, "50000 80000 50000", 212, kRows, "needs the rows 9..13, the block grid has 7"},
      {1, 1, "cells", 14, "1200 80000 50000", 255, kOverflow, "MaxCeller=1200"},
      {1, 1, "surfaces", 14, "50000 4000 50000", 255, kOverflow, "MaxFlater=4000"},
      {1, 1, "points", 14, "50000 80000 2000", 255, kOverflow, "MaxPoints=2000"},
      {1, 1, "rows", 8, "50000 80000 50000", 212, kRows, "needs the rows 9..13, the block grid has 7"},
  };
  const std::string earlier = "results of an earlier run\n";
  const std::set<std::string> results = {"result.end", "ParaView3U.vtk", "tecplfe.dat"};
  for (const Row& r : table) {
    SCOPED_TRACE(std::string("F 488 ") + std::to_string(r.generator) + ", F 289 2nd " + std::to_string(r.variant) +
                 ", " + r.limit);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kChannel + "koosurf"));
    dir.write("control", subBedControl(r.generator, r.variant, r.rows, r.sizes));
    for (const std::string& name : results) dir.write(name, earlier);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), r.status) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(lastLine(log), r.message) << log;
    EXPECT_NE(log.find(r.count), std::string::npos) << log;
    // The host block fitted: the limit was met by the sub-bed block.
    if (r.message == kOverflow) EXPECT_TRUE(dir.boogieHas("Warning: F 262 data is set without setting slide data set F 236")) << log;
    EXPECT_EQ(log.find("In metric"), std::string::npos) << log;
    EXPECT_EQ(log.find("Iter: 1"), std::string::npos) << log;
    for (const std::string& name : results) EXPECT_EQ(dir.read(name), earlier) << name;
    const std::set<std::string> rescue = {"koosurf.1", "koosurf.2", "koosurf.fin", "koomin.fin", "koosurf.cor",
                                          "control.new"};
    for (const std::string& name : filesIn(dir.path())) {
      const bool own = name == "control" || name == "koosurf" || name == "boogie" || results.count(name) > 0;
      EXPECT_TRUE(own || (r.message == kOverflow && rescue.count(name) > 0)) << name << " written";
    }
  }
}

// The run letters repeated by F 20 over the real engine: a repeated letter Y
// builds the grid from koosurf anew, in place of the grid of the earlier pass.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

const std::string kChannel =
    "F 2 YW\nF 20 2\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nK 1 2\nF 206 0\n";

// The cell counts of the grids the run built, in order.
std::vector<std::string> builtGrids(const CaseDir& dir) {
  std::vector<std::string> grids;
  for (const std::string& line : dir.boogieLines())
    if (line.rfind("End Unstructure ", 0) == 0) grids.push_back(line);
  return grids;
}

struct Driver {
  const char* name;
  const char* option;
};

class RepeatedGridLetter : public ::testing::TestWithParam<Driver> {};

// Each pass builds the same one-block grid; the depth-averaged block and the
// coarse levels that the drivers append to the first grid are made anew for
// the second, not counted as blocks of the koosurf grid.
TEST_P(RepeatedGridLetter, EachPassBuildsTheSameGrid) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control", kChannel + GetParam().option);
  const int status = dir.run({"OMP_NUM_THREADS=1"});
  EXPECT_FALSE(dir.boogie().find("Error in allocation of blocks") != std::string::npos) << dir.boogie();
  EXPECT_TRUE(status == 0 || status == 1) << "status " << status << "\n" << dir.boogie();
  const std::vector<std::string> grids = builtGrids(dir);
  ASSERT_GE(grids.size(), 2u) << dir.boogie();
  EXPECT_EQ(grids.front(), grids.back());
}

// The second pass computes the flow the first left settled on the same grid,
// with the same inflow and outflow: its first iteration finds the residuals
// the first pass ended with, below 0.001 but for the last one's change. (With
// the outlet faces of the second grid left walls, its first iteration found a
// k residual of 1.63, and the channel's outlet column settled 15 % off the
// first pass's.)
TEST(RepeatedGridLetterFlow, TheSecondPassStartsSettled) {
  for (const char* driver : {"", "F 328 1\n"}) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    std::string control = kChannel + driver;
    control.replace(control.find("K 1 2\n"), 6, "K 1 3000\n");
    dir.write("control", control);
    const int status = dir.run({"OMP_NUM_THREADS=1"});
    EXPECT_EQ(status, 1) << dir.boogie();
    std::vector<std::string> second;
    int builds = 0;
    for (const std::string& line : dir.boogieLines()) {
      if (line.rfind("End Unstructure ", 0) == 0) ++builds;
      if (builds == 2 && (line.rfind("Iter: ", 0) == 0 || line == "Solution converged")) second.push_back(line);
    }
    ASSERT_EQ(builds, 2) << dir.boogie();
    ASSERT_GE(second.size(), 2u) << dir.boogie();
    EXPECT_EQ(second.back(), "Solution converged");
    ASSERT_EQ(second[0].rfind("Iter: 1, Resid: ", 0), 0u) << second[0];
    std::istringstream residuals(second[0].substr(16));
    double r = 0.0;
    int count = 0;
    while (residuals >> r) {
      ++count;
      EXPECT_LT(r, 0.002) << second[0];
    }
    EXPECT_EQ(count, 6) << second[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, RepeatedGridLetter,
                         ::testing::Values(Driver{"Default", ""}, Driver{"Hydrostatic", "F 68 1\n"},
                                           Driver{"TwoD", "F 68 3\n"}, Driver{"Sequencing", "F 152 2\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

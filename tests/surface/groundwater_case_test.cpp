// Run letter G on the engine (F 262 1): a grid with its sub-bed block gets its
// groundwater levels and the run ends normally; a grid read from a file,
// which has no sub-bed block, gets the two error lines and status -9.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "support/case_runner.h"
#include "support/reduced_examples.h"
#include "support/three_cell_grid.h"
#include "support/validation.h"

namespace {

// 30 x 3 columns: pools at 10 m and 8 m on either side of a dry dam of
// ground level 12 m; G 1 leaves rows for the sub-bed block.
std::string damKoosurf() {
  std::ostringstream k;
  for (int i = 1; i <= 31; ++i)
    for (int j = 1; j <= 4; ++j)
      k << i << " " << j << " " << i - 1 << " " << j - 1 << " " << (i >= 10 && i <= 21 ? 12.0 : 5.0) << " "
        << (i <= 9 ? 10.0 : i >= 22 ? 8.0 : 9.0) << "\n";
  return k.str();
}

}  // namespace

TEST(GroundwaterCase, LetterGRunsOnTheSubBedBlock) {
  CaseDir dir;
  dir.write("koosurf", damKoosurf());
  dir.write("control", "F 2 YG\nG 1 33 14 12 1\nF 262 1 1e-4\nF 33 100000 40\nK 1 99 100\n");
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_NE(log.find("Warning: F 262 data is set without setting slide data set F 236\n\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_EQ(log.find("not available"), std::string::npos) << log;
}

TEST(GroundwaterCase, WithoutTheSubBedBlockTheRunEnds) {
  CaseDir dir;
  dir.write("unstruc", ThreeCellGrid{}.text());
  dir.write("control", threeCellControl("UG", "F 262 1 1e-4\nF 33 100000 40\nK 1 99 100\n"));
  EXPECT_EQ(dir.run(), 256 - 9) << dir.boogie();
  EXPECT_NE(dir.boogie().find("Error in groundwater computation: groundwater grid not generated\n"
                              "Data sets F ??? are missing in your control file\n\n"),
            std::string::npos)
      << dir.boogie();
}

// The flow over a groundwater grid (F 262 1 without the slides of F 236):
// the sub-bed block under the channel is ground, in which no flow is
// computed. The water converges as it does without the block, cell for cell,
// and the ground stays at rest; the main driver (which iterated the closed
// box of the ground to its limit) and the fast one alike.
TEST(GroundwaterCase, TheFlowAboveTheGroundwaterGridLeavesTheGroundAtRest) {
  const std::string control = replacedOnce(
      replacedOnce(replacedOnce(readTextFile(kExampleRoot + "channel/control"), "F 2 YW\n", "F 2 YWM\n"),
                   "G 1 23 8 11 1\n", "G 1 23 14 11 1\n"),
      "K 1 6000\n", "K 1 600\nF 488 1\nF 206 1\n");
  const std::string ground = "F 262 1 5.3e-6\nF 289 0 1 0 0\n";
  for (const char* driver : {"", "F 170 1\n"}) {
    SCOPED_TRACE(std::string("driver: ") + driver);
    CaseDir water, withGround;
    for (CaseDir* d : {&water, &withGround})
      d->write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    water.write("control", control + driver);
    withGround.write("control", control + ground + driver);
    ASSERT_EQ(water.run(), 1) << water.boogie();
    ASSERT_EQ(withGround.run(), 1) << withGround.boogie();
    const std::string log = withGround.boogie();
    EXPECT_TRUE(withGround.boogieHas("Solution converged")) << log;
    EXPECT_EQ(log.find("iteration limit"), std::string::npos) << log;
    const ResultField a = readResultFile(water.read("result.end")), b = readResultFile(withGround.read("result.end"));
    ASSERT_FALSE(a.cells.empty());
    ASSERT_GT(b.cells.size(), a.cells.size());
    double largest = 0.0, difference = 0.0, ground = 0.0;
    for (const auto& [c, v] : b.cells) {
      if (a.cells.count(c)) {
        const std::vector<double>& w = a.cells.at(c);
        for (int k = 0; k < 3; ++k) {
          largest = std::max(largest, std::fabs(w[k]));
          difference = std::max(difference, std::fabs(v[k] - w[k]));
        }
      } else {
        for (int k = 0; k < 3; ++k) ground = std::max(ground, std::fabs(v[k]));
      }
    }
    EXPECT_GT(largest, 0.3);
    EXPECT_LT(difference, 1e-4 * largest);
    EXPECT_EQ(ground, 0.0);
  }
}

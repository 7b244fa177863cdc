// The refined block of F 130 beside the options and run letters that cannot
// compute on it: each pair is refused when the control file is read, before
// the block grid is allocated, with a line that names the data sets and the
// letter that would run the driver or loop concerned. The same options with
// letters that do not run that driver (a grid alone, Y and H) or on the one
// thread that gives one result pass the reading.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

struct Pair {
  const char* name;
  std::string control;  // after G 1 and F 130
  std::string refusal;  // empty: the reading passes
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

class RefinementPair : public ::testing::TestWithParam<Pair> {};

// A moving surface: K 2 lets it move and G 6 names its reference cell.
const std::string kMoving = "K 2 0 1\nG 6 1 0 0 0.1 100000\nF 91 21 4\n";
// What letter S needs before the loop starts.
const std::string kSediment = "F 37 1\nF 33 10 1\nF 64 11\n";

}  // namespace

TEST_P(RefinementPair, IsRefusedAtReadingWithWhatItTestsOrPassesIt) {
  const Pair& p = GetParam();
  CaseResult r = runControl("G 1 23 20 11 1\nF 130 10 10 4 4\n" + p.control);
  if (p.refusal.empty()) {
    EXPECT_FALSE(r.has("F 130 does not work")) << r.boogie;
    EXPECT_TRUE(r.has("Mbytes structured arrays\n")) << r.boogie;
    return;
  }
  EXPECT_EQ(r.status, 2) << r.boogie;
  EXPECT_TRUE(r.has(p.refusal)) << r.boogie;
  EXPECT_FALSE(r.has("Mbytes structured arrays\n")) << r.boogie;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefinementPair,
    ::testing::Values(
        Pair{"HydrostaticDriverInW", "F 2 YW\nF 68 1\n",
             "Error in control file: F 130 does not work with F 68 1 in run letter W: the depth-averaged block of "
             "that flow driver has no joins between the refined block and the coarse columns around it"},
        Pair{"DepthAveragedDriverInW", "F 2 W\nF 68 3\n",
             "Error in control file: F 130 does not work with F 68 3 in run letter W"},
        Pair{"DepthAveragedThenMainInSedimentLoop", "F 2 YS\nF 68 4\n" + kSediment,
             "Error in control file: F 130 does not work with F 68 4 in run letter S"},
        // F 68 4 belongs to the sediment loop, and F 311 1 to letter L: with
        // letter W each is refused by its own rule, not by the refinement's;
        // the modular driver takes the flow before F 68 1; Y and H compute
        // no flow.
        Pair{"DepthAveragedThenMainInWIsRefusedByItsOwnRule", "F 2 YW\nF 68 4\n", "Error for F 68 in control"},
        Pair{"HydrostaticUnderTheModularDriver", "F 2 YW\nF 68 1\nF 328 1\n", ""},
        Pair{"HydrostaticWithoutAFlowLetter", "F 2 YH\nF 68 1\n", ""},
        Pair{"ShallowWaterInL", "F 2 YL\nF 311 1\nF 33 0.1 1\n",
             "Error in control file: F 130 does not work with F 311 1 in run letter L: the depth-averaged block of "
             "the shallow-water equations"},
        Pair{"ShallowWaterWithoutLIsRefusedByItsOwnRule", "F 2 YW\nF 311 1\n", "Error for F 311 in control"},
        Pair{"FastDriverOnTwoThreads", "F 2 YW\nF 170 1\nF 206 2\n", ""},
        Pair{"FastDriverOnFourThreads", "F 2 YW\nF 170 1\nF 206 4\n", ""},
        Pair{"FastDriverOnOneThreadOfTheThreadedSolver", "F 2 YW\nF 170 1\nF 206 1\n", ""},
        Pair{"FastDriverWithoutAFlowLetter", "F 2 YH\nF 170 1\nF 206 2\n", ""},
        Pair{"SedimentLoop", "F 2 YS\n" + kSediment,
             "Error in control file: F 130 does not work with run letter S: the sediment loop gives the bed cells "
             "of the refined block no bed area"},
        Pair{"SecondGenerator", "F 2 YH\nF 488 2\n",
             "Error in control file: F 130 does not work with F 488 2: the second grid generator does the whole "
             "build and makes no refined block"},
        Pair{"GridSequencingFromLevel3", "F 2 YW\nF 152 3\n",
             "Error in control file: F 130 does not work with F 152 3 in run letter W: the coarse levels from 3 on"},
        Pair{"GridSequencingLevel2", "F 2 YW\nF 152 2\n", ""},
        Pair{"GridSequencingWithoutAFlowLetter", "F 2 YH\nF 152 3\n", ""},
        // Beside the fast and the modular driver F 152 is not used: no coarse
        // level is made, and the refined block computes as without it.
        Pair{"GridSequencingFromLevel3UnderTheFastDriver", "F 2 YW\nF 152 3\nF 170 1\n", ""},
        Pair{"GridSequencingFromLevel3UnderTheModularDriver", "F 2 YW\nF 152 3\nF 328 1\n", ""},
        Pair{"CriticalDepthOutlet", "F 2 YW\nF 36 21\nF 234 3\n" + kMoving,
             "Error in control file: F 130 does not work with F 234 3 in run letter W"},
        Pair{"DownstreamLevelOutlet", "F 2 YW\nF 36 21\nF 234 4\n" + kMoving,
             "Error in control file: F 130 does not work with F 234 4 in run letter W"},
        Pair{"LettersAgainWithAMovingSurface", "F 2 YW\nF 20 2\n" + kMoving,
             "Error in control file: F 130 does not work with F 20 2 and a moving surface (K 2, G 6, F 36) in run "
             "letter W"},
        Pair{"LettersAgainWithAFixedSurface", "F 2 YW\nF 20 2\nK 2 0 0\n", ""},
        Pair{"LettersAgainWithoutAFlowLetter", "F 2 YH\nF 20 2\n" + kMoving, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The deep path of the grid-split prevention on the real engine: a channel
// whose outlet level lies below a full-width sill, with free-surface moves
// every 20 iterations and the cross-section check of debug letter D at every
// regrid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/sill_channel.h"

namespace {
const std::string& kControl = kSillControl;
}  // namespace

// Without grid-split prevention the water over the sill runs off, a
// cross-section of the sill loses its last cell and the run ends with -77;
// with F 371 48 the deep path keeps the sill wet at every regrid.
TEST(DeepPathCase, PathKeepsTheSillWetWhereTheGridWouldSplit) {
  {
    CaseDir run;
    run.write("koosurf", sillKoosurf());
    run.write("control", kControl);
    // The restart of an earlier run stays: the split field goes to the crash names.
    run.write("result.end", "the last good result\n");
    EXPECT_EQ(run.run({"OMP_WAIT_POLICY=passive"}), 179) << run.boogie();
    EXPECT_NE(run.boogie().find("Error: Grid split for cross-section no "), std::string::npos);
    // A steady run: no time step to name.
    EXPECT_EQ(run.boogie().find("(F 33, or F 17)"), std::string::npos) << run.boogie();
    EXPECT_TRUE(run.read("result.end") == "the last good result\n") << "result.end was overwritten";
    EXPECT_TRUE(run.exists("result.csh"));
    EXPECT_NE(run.boogie().find("The field of the failed run is written to result.csh"), std::string::npos)
        << run.boogie();
  }
  CaseDir run;
  run.write("koosurf", sillKoosurf());
  run.write("control", kControl + "F 371 48 0 0\n");
  // The grid holds, and every regrid carries the whole field over: the
  // pressure test of debug letter D finds no cell the extrapolation could not
  // reach (the first regrid of this steady run used to start the flow again
  // from rest and reported every cell).
  EXPECT_EQ(run.run({"OMP_WAIT_POLICY=passive"}), 1) << run.boogie();
  const std::string log = run.boogie();
  EXPECT_EQ(log.find("Error in extrapolation, non-interpolated pressure\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("The run ends with status"), std::string::npos) << log;
  EXPECT_EQ(log.find("Grid split"), std::string::npos) << log;
  EXPECT_EQ(log.find("not available"), std::string::npos) << log;
  EXPECT_NE(log.find("Iter: 360,"), std::string::npos);
}

// A grid split on a sill 70 grid lines wide: the report of the emptied
// cross-section lists every grid line across it (more lines than any report
// of an error had before), and the log still ends with the error, repeated
// after them.
TEST(DeepPathCase, TheErrorOfAWideGridSplitIsRepeatedAfterItsLongReport) {
  CaseDir run;
  run.write("koosurf", sillKoosurf(70));
  run.write("control",
            "F 2 YWM\nG 1 23 72 5 1\nF 314 1 1\nF 237 1 14.0\nF 237 2 14.0\nK 1 400 20\nG 6 1 0 0 0.1 1e6\n"
            "F 91 21 4\nF 1 D\nF 206 1\n");
  EXPECT_EQ(run.run({"OMP_WAIT_POLICY=passive"}), 179) << run.boogie();
  const std::vector<std::string> lines = run.boogieLines();
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Error: Grid split for cross-section no ", 0) == 0;
  });
  ASSERT_NE(first, lines.end()) << run.boogie();
  // Every grid line of the cross-section is reported after the error.
  EXPECT_GT(lines.end() - first, 72);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "The run ends with status -77 after this error, reported above:") << run.boogie();
  EXPECT_EQ(lines.back(), *first);
}

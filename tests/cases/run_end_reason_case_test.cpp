// Runs that end early for a cause the user set end with that cause as the
// log's error, on the real engine: the F 183 debug stop, and a dredging
// schedule (F 386) whose file is missing, found before the first step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::vector<std::string> kEnv = {"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"};

// The error the run ends with, as closeFailedLog repeats it at the end.
std::string endingError(const std::string& log) {
  const std::string end = "The run ends with status 2 after this error, reported above:\n";
  const auto at = log.rfind(end);
  return at == std::string::npos ? "" : log.substr(at + end.size());
}

}  // namespace

TEST(RunEndReasonCase, TheDebugStopOfF183IsTheRunsError) {
  for (const char* value : {"99", "1"}) {
    SCOPED_TRACE(value);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    // A dry start leaves cells without a diagonal: F 183 1 stops there too.
    dir.write("control", std::string("F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nK 1 3\n"
                                     "F 206 0\nF 183 ") + value + "\n");
    EXPECT_EQ(dir.run(kEnv), 2) << dir.boogie();
    EXPECT_EQ(endingError(dir.boogie()).rfind("Error: the flow computation stopped for debug info in iteration ", 0),
              0u)
        << dir.boogie();
  }
}

TEST(RunEndReasonCase, AMissingDredgingScheduleEndsTheRunBeforeTheFirstStep) {
  CaseDir dir;
  dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
  dir.write("control", reducedControl("dredged-trench", {{"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}}) +
                           "F 386 1 0\n");
  EXPECT_EQ(dir.run(kEnv), 256 - 8) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_NE(log.find("Could not open 'baggger' file\nF 386 1 reads the dredging and feeding schedule from the file "
                     "'bagger' in the project directory\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Iter: "), std::string::npos) << log;
}

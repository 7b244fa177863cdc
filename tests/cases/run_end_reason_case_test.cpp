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

// F 183 99 stops after the first iteration, F 183 1 where a pressure
// correction is suspicious (the flume's first iteration has such cells, the
// small channel's none: it runs to its end).
TEST(RunEndReasonCase, TheDebugStopOfF183IsTheRunsError) {
  const std::string channel =
      "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nK 1 3\nF 206 0\n";
  const std::string flume =
      replacedOnce(readTextFile(kExampleRoot + "flume/control"), "K 1 40000 100\n", "K 1 3\n");
  struct Row {
    const char* name;
    std::string koosurf, control;
    bool stops;
  } rows[] = {
      {"F 183 99", straightChannelKoosurf(), channel + "F 183 99\n", true},
      {"F 183 1, no suspicious cell", straightChannelKoosurf(), channel + "F 183 1\n", false},
      {"F 183 1 on the flume", readTextFile(kExampleRoot + "flume/koosurf"), flume + "F 183 1\n", true},
  };
  ASSERT_NE(flume.find("K 1 3\n"), std::string::npos) << flume;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir dir;
    dir.write("koosurf", r.koosurf);
    dir.write("control", r.control);
    const int status = dir.run(kEnv);
    const std::string log = dir.boogie();
    if (!r.stops) {
      EXPECT_EQ(status, 1) << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      continue;
    }
    EXPECT_EQ(status, 2) << log;
    EXPECT_EQ(endingError(log).rfind("Error: the flow computation stopped for debug info in iteration 1, as F 183 "
                                     "asks",
                                     0),
              0u)
        << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  }
}

TEST(RunEndReasonCase, AMissingDredgingScheduleEndsTheRunBeforeTheFirstStep) {
  CaseDir dir;
  dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
  dir.write("control", reducedControl("dredged-trench", {{"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}}) +
                           "F 386 1 0\n");
  EXPECT_EQ(dir.run(kEnv), 256 - 8) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_NE(log.find("Could not open 'bagger' file\nF 386 1 reads the dredging and feeding schedule from the file "
                     "'bagger' in the project directory\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Iter: "), std::string::npos) << log;
}

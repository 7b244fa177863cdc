// The case runner's reading of an engine's end: a sanitizer report inside the
// engine fails the test even where the test expects that very status.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"

namespace {

struct EndRow {
  int waitStatus;
  int status;
  bool sanitizerReport;
};
class EngineEnd : public ::testing::TestWithParam<EndRow> {};

TEST_P(EngineEnd, StatusAndSanitizerFailure) {
  const EndRow r = GetParam();
  int status = 0;
  if (r.sanitizerReport) {
    EXPECT_NONFATAL_FAILURE(status = engineStatus(r.waitStatus), "exit code of a sanitizer report");
  } else {
    status = engineStatus(r.waitStatus);
  }
  EXPECT_EQ(status, r.status);
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineEnd,
                         ::testing::Values(EndRow{W_EXITCODE(0, 0), 0, false},     // letter X
                                           EndRow{W_EXITCODE(1, 0), 1, false},     // normal end
                                           EndRow{W_EXITCODE(2, 0), 2, false},     // a failure
                                           EndRow{W_EXITCODE(253, 0), 253, false}, // status -3
                                           EndRow{W_EXITCODE(76, 0), 76, false},
                                           EndRow{W_EXITCODE(77, 0), 77, true},    // AddressSanitizer
                                           EndRow{W_EXITCODE(78, 0), 78, true},    // UndefinedBehaviorSanitizer
                                           EndRow{W_EXITCODE(79, 0), 79, false},
                                           EndRow{W_EXITCODE(0, SIGSEGV), -1, false}));

}  // namespace

// The engine runs in the case directory with the test's environment, an entry
// the test names taking the place of the one of the same name. The engine logs
// the thread count of OMP_NUM_THREADS when it reads F 206.
TEST(CaseRunner, TheEngineRunsInItsDirectoryWithTheNamedEnvironment) {
  const char* before = std::getenv("OMP_NUM_THREADS");
  const std::string kept = before ? before : "";
  setenv("OMP_NUM_THREADS", "3", 1);
  for (const auto& [env, line] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "Max. number of threads: 3, value F 206: 1"},
           {{"OMP_NUM_THREADS=2"}, "Max. number of threads: 2, value F 206: 1"},
           {{"OMP_WAIT_POLICY=passive", "OMP_NUM_THREADS=1"}, "Max. number of threads: 1, value F 206: 1"}}) {
    CaseDir d;
    d.write("control", "T runner\nF 206 1\n");
    EXPECT_EQ(d.run(env), 1) << d.boogie();
    EXPECT_TRUE(d.boogieHas(line)) << d.boogie();
  }
  if (before)
    setenv("OMP_NUM_THREADS", kept.c_str(), 1);
  else
    unsetenv("OMP_NUM_THREADS");
}

// A directory that cannot be entered ends as a command that was not found,
// and the engine does not run in the test's own directory instead.
TEST(CaseRunner, ADirectoryThatCannotBeEnteredEndsWith127) {
  CaseDir d;
  std::filesystem::remove_all(d.path());
  const bool logHere = std::filesystem::exists("boogie");
  EXPECT_EQ(d.run(), 127);
  EXPECT_EQ(std::filesystem::exists("boogie"), logHere);
}

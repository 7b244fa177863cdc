// F 221 1 on the real engine (examples/channel made transient, with a
// component): a timed flow ends at the first step whose residuals have
// fallen below 0.001, under every flow driver, and that step writes the files
// its intervals are due, as every other step does: a result file (P 10 1)
// and a component file (P 9 1) for every step up to and including the one it
// stopped at. The component file of the stop step was missing under the main
// and the modular drivers, and the fast and the depth-averaged drivers ran
// all their steps without a word. Where a driver's flow never settles under
// the bound, the run says so and writes every step's files.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "support/case_runner.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// The step the log says F 221 1 stopped the flow at; 0 when it names none.
int stoppedAt(const std::string& log) {
  std::smatch m;
  static const std::regex line("The transient flow stopped at time step (\\d+) of 30 \\(");
  return std::regex_search(log, m, line) ? std::stoi(m[1]) : 0;
}

// How many files of the numbered family (name + number of `digits`) exist
// in an unbroken run from 0.
int numberedFiles(const CaseDir& d, const char* stem, int digits) {
  int n = 0;
  for (;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*d", stem, digits, n);
    if (!d.exists(name)) return n;
  }
}

}  // namespace

TEST(TransientStopCase, EveryDriverStopsASettledFlowAndWritesTheFilesOfEveryStepUpToIt) {
  const struct {
    const char* driver;
    bool stops;  // the flow settles below the bound within its 30 steps
  } cases[] = {
      {"", true},
      {"F 328 1\n", true},
      {"F 170 1\n", true},
      {"F 68 3\n", true},
      // Grid sequencing settles as the main driver does once its column
      // level hands down what its solve changed in a step (its own means
      // put back every pass kept the real grid at a residual of 0.0016).
      {"F 152 2\n", true},
      // The hydrostatic driver's three-dimensional k and epsilon keep a
      // residual of about 0.38 on this channel.
      {"F 68 1\n", false},
  };
  std::string control = readTextFile(kChannel + "control");
  ASSERT_NE(control.find("K 1 6000\n"), std::string::npos) << control;
  control = replacedOnce(control, "K 1 6000\n", "K 1 30\n") + "F 33 100 20\nP 9 1\nP 10 1\nF 50 1\nM 1 0 10.0\nF 221 1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver[0] ? c.driver : "main driver");
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", control + c.driver);
    EXPECT_EQ(d.run(), 1) << d.boogie();
    const std::string log = d.boogie();
    const int stop = stoppedAt(log);
    if (c.stops) {
      EXPECT_GT(stop, 1) << log;
      EXPECT_LT(stop, 30) << log;
      if (stop <= 1 || stop >= 30) continue;
      EXPECT_NE(log.find("Solution converged\nThe transient flow stopped at time step " + std::to_string(stop)),
                std::string::npos)
          << log;
    } else {
      EXPECT_EQ(stop, 0) << log;
      EXPECT_NE(log.find("Warning for F 221 in control: the transient flow ran all its time steps up to step 30: "),
                std::string::npos)
          << log;
    }
    const int steps = c.stops ? stop : 30;
    EXPECT_EQ(numberedFiles(d, "result.", 4), steps) << log;
    EXPECT_EQ(numberedFiles(d, "compres.", 3), steps) << log;
  }
}

// F 221 1 on the real engine (examples/channel made transient, with a
// component): a timed flow ends at the first step that is solved and has
// changed the flow by less than 0.001 of the residuals' scales, under every
// flow driver, and that step writes the files
// its intervals are due, as every other step does: a result file (P 10 1)
// and a component file (P 9 1) for every step up to and including the one it
// stopped at. The component file of the stop step was missing under the main
// and the modular drivers, and the fast and the depth-averaged drivers ran
// all their steps without a word. Where a driver's flow never settles under
// the bound, the run says so and writes every step's files. Where the stop
// step has no result due (P 10 3 to 5), it writes its results all the same,
// the last of the series, as its log line says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "support/case_runner.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// The step the log says F 221 1 stopped the flow at; 0 when it names none.
int stoppedAt(const std::string& log) {
  std::smatch m;
  static const std::regex line("The transient flow stopped at time step (\\d+) of \\d+ \\(");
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
    bool stops;     // the flow settles below the bound within its 30 steps
    int print = 1;  // P 10: the result interval in steps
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
      // Stop steps with no result due: the main and the modular driver stop
      // at step 14, the fast one at 31, grid sequencing at 10, the
      // depth-averaged driver at 9, the hydrostatic one with a constant
      // viscosity (no k and epsilon equations) at 8.
      {"", true, 4},
      {"F 328 1\n", true, 4},
      {"F 170 1\n", true, 3},
      {"F 152 2\n", true, 4},
      {"F 68 3\n", true, 5},
      {"F 68 1\nF 24 6\n", true, 5},
  };
  // 40 steps: the fast driver's epsilon settles last (its step 31 is the
  // first to change it by less than the bound; 30 steps ran out before).
  std::string control = readTextFile(kChannel + "control");
  ASSERT_NE(control.find("K 1 6000\n"), std::string::npos) << control;
  control = replacedOnce(control, "K 1 6000\n", "K 1 40\n") + "F 33 100 20\nP 9 1\nF 50 1\nM 1 0 10.0\nF 221 1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.driver[0] ? c.driver : "main driver") + " P 10 " + std::to_string(c.print));
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", control + "P 10 " + std::to_string(c.print) + "\n" + c.driver);
    EXPECT_EQ(d.run(), 1) << d.boogie();
    const std::string log = d.boogie();
    const int stop = stoppedAt(log);
    if (c.stops) {
      EXPECT_GT(stop, 1) << log;
      EXPECT_LT(stop, 40) << log;
      if (stop <= 1 || stop >= 40) continue;
      EXPECT_NE(log.find("Solution converged\nThe transient flow stopped at time step " + std::to_string(stop)),
                std::string::npos)
          << log;
    } else {
      EXPECT_EQ(stop, 0) << log;
      EXPECT_NE(log.find("Warning for F 221 in control: the transient flow ran all its time steps up to step 40: "),
                std::string::npos)
          << log;
    }
    const int steps = c.stops ? stop : 40;
    // The steps with results due (the depth-averaged drivers count P 10 on
    // the step, the others on the step after it), and the last step where
    // it has none.
    const bool depthAveraged = std::string(c.driver).find("F 68 ") != std::string::npos;
    const auto due = [&](int step) { return (depthAveraged ? step : step + 1) % c.print == 0; };
    int results = due(steps) ? 0 : 1;
    for (int step = 1; step <= steps; ++step) results += due(step) ? 1 : 0;
    if (c.print > 1) EXPECT_FALSE(due(steps)) << "the row's stop step has results due: " << log;
    const int written = numberedFiles(d, "result.", 4);
    EXPECT_EQ(written, results) << log;
    EXPECT_EQ(numberedFiles(d, "compres.", 3), steps) << log;
    // The last result file is the step's the log names: its iteration and
    // its time (100 s steps).
    char name[32], header[64];
    std::snprintf(name, sizeof name, "result.%04d", written - 1);
    std::snprintf(header, sizeof header, "%d.000000 seconds\nResults, iter = %d\n", 100 * steps, steps);
    if (written > 0)
      EXPECT_NE(d.read(name).find(header), std::string::npos) << name << ":\n" << d.read(name).substr(0, 300);
  }
}

// Grid sequencing from rest (10 s steps) stops where the field has settled,
// at the same step in every run of one control, and within a step on one and
// on two threads: judged on the residuals at the end of its steps, which its
// level solves leave just under F 54 whatever the flow does, the same
// control stopped at steps 1, 29, 40, 1, 28, 1, 2 and 34 on two threads (the
// first with the field 19 % of the top speed off its steady one), and the
// threads' solver, which read the cells of the other thread while it wrote
// them, gave each run its own field. The main driver stops this flow at step
// 50, grid sequencing at 50 on one thread and 51 on two.
TEST(TransientStopCase, GridSequencingStopsAtTheSameStepOnEveryRunAndThreadCount) {
  std::string control = readTextFile(kChannel + "control");
  control = replacedOnce(control, "K 1 6000\n", "K 1 60\n");
  control = replacedOnce(control, "F 206 2\n", "");
  control += "F 33 10 20\nF 489 200\nP 10 3\nF 50 1\nM 1 0 10.0\nP 9 1\nF 221 1\nF 152 2\n";
  int stops[3] = {};
  std::string results[3];
  const char* threads[3] = {"F 206 2\n", "F 206 2\n", "F 206 0\n"};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(threads[r]);
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", control + threads[r]);
    EXPECT_EQ(d.run(), 1) << d.boogie();
    stops[r] = stoppedAt(d.boogie());
    // The results of the step it stopped at, the last of the series.
    const int written = numberedFiles(d, "result.", 4);
    char name[32];
    std::snprintf(name, sizeof name, "result.%04d", written - 1);
    if (written > 0) results[r] = d.read(name);
    EXPECT_GE(stops[r], 40) << d.boogie();
    EXPECT_LT(stops[r], 60) << d.boogie();
  }
  EXPECT_EQ(stops[0], stops[1]);
  EXPECT_FALSE(results[0].empty());
  EXPECT_TRUE(results[0] == results[1]) << "two runs of one control on two threads wrote different results";
  EXPECT_LE(std::abs(stops[0] - stops[2]), 1) << stops[0] << " on two threads, " << stops[2] << " on one";
}

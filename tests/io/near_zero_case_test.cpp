// The smallest values of the divergence bound (F 301), the residual scales
// (F 200) and the solids fraction of the bed (F 26) on the channel example:
// a bound no flow of the run can pass is refused at reading with its reason,
// naming the data sets; values below what the engine was measured to run
// with are taken with a warning that gives the figures, and the run keeps the
// status its work gives. Each rule at its bound and on either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

// The channel example with `steps` steady iterations (or other letters).
std::string channel(const std::string& letters, const std::string& extra, int steps = 3) {
  return reducedControl("channel", {{"F 2 ", "F 2 " + letters}, {"K 1 ", "K 1 " + std::to_string(steps)}}) + extra;
}

// The channel as a transient flow of 1 s steps with 3 inner iterations.
std::string transientChannel(const std::string& extra) { return channel("YWM", "F 33 1.0 3\n" + extra); }

struct Row {
  const char* name;
  std::string control;
  int status;
  std::vector<std::string> texts;   // in the log
  std::vector<std::string> absent;  // not in the log
};

const char* const kSteadyRefusal =
    "Error for F 301 in control\nThe divergence bound is 0.001: a steady flow counts as converged below a residual "
    "of 0.001 and as diverged above the bound, so with a bound at or below 0.001 the flow of run letter W would end "
    "in its first iteration either way. Give a bound above 0.001 (the default is 1e10)";
const char* const kInnerRefusal =
    "Error for F 301 in control\nThe divergence bound is 0.002, and F 54 ends the inner iterations of a time step "
    "once the residual is below 0.002: every inner iteration would end its step or count as diverged, so none of "
    "the 3 inner iterations of F 33 after the first could run. Give F 301 above F 54 (the default is 1e10)";
const char* const kPeak = "Warning for F 301 in control: the divergence bound ";
const char* const kScale = "Warning for F 200 in control: the residual scale ";
const char* const kBed = "Warning for F 26 in control: the solids fraction of the bed is ";

std::vector<Row> rows() {
  return {
      // A steady flow: converged below 0.001, diverged above the bound.
      {"steady, F 301 at 0.001", channel("YWM", "F 301 0.001\n"), 2,
       {kSteadyRefusal, "At line 16 of the control file: F 301 0.001"}, {"Generating grid"}},
      {"steady, F 301 below 0.001", channel("YWM", "F 301 0.0009\n"), 2, {"The divergence bound is 0.0009"}, {}},
      // Above it the bound is taken, with the warning; the channel's first
      // residual (2, the mass the groups bring and take over their sum) is
      // above it.
      {"steady, F 301 above 0.001", channel("YWM", "F 301 0.0011\n"), 2,
       {std::string(kPeak) + "0.0011 lies below the residuals the example flows pass through", "Solution diverged"},
       {"Error for F 301"}},
      {"letters without a flow, F 301 at 0.001", channel("Y", "F 301 0.001\n"), 1, {"Generating grid"},
       {"Error for F 301", kPeak}},
      {"steady, F 301 at the flume's peak", channel("YWM", "F 301 1.06e6\n"), 1, {}, {"Error for F 301", kPeak}},
      {"steady, F 301 below the flume's peak", channel("YWM", "F 301 1.05e6\n"), 1,
       {std::string(kPeak) + "1.05e+06 lies below"}, {"Error for F 301"}},
      // A transient flow: a step ends its inner iterations below F 54.
      {"transient, F 301 at F 54", transientChannel("F 301 0.002\n"), 2,
       {kInnerRefusal, "At line 17 of the control file: F 301 0.002"}, {"Generating grid"}},
      {"transient, F 301 above F 54", transientChannel("F 301 0.0021\n"), 2, {std::string(kPeak) + "0.0021"},
       {"Error for F 301"}},
      {"transient, F 301 at a lower F 54", transientChannel("F 54 0.0005\nF 301 0.0005\n"), 2,
       {"The divergence bound is 0.0005, and F 54 ends the inner iterations of a time step once the residual is "
        "below 0.0005"},
       {}},
      // Without the early end of F 54, or with one inner iteration, the
      // inner iterations do not test the bound against F 54.
      {"transient, F 54 0", transientChannel("F 54 0\nF 301 0.001\n"), 2, {std::string(kPeak) + "0.001"},
       {"Error for F 301"}},
      {"transient, one inner iteration", channel("YWM", "F 33 1.0 1\nF 301 0.001\n"), 2,
       {std::string(kPeak) + "0.001"}, {"Error for F 301"}},
      {"sediment loop, F 301 at F 54",
       reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"P 10", ""}}) + "F 301 0.002\n", 2,
       {"Error for F 301 in control\nThe divergence bound is 0.002, and F 54 ends the inner iterations",
        "the 20 inner iterations of F 33"},
       {"Generating grid"}},
      // F 200 1: the scales of k and epsilon times the inflow sum; the
      // channel ran with 1e-8 and diverged in iteration 3 with 1e-9.
      {"F 200 1, k and epsilon at 1e-8", channel("YWM", "F 200 1 1e-8 1e-8\n", 5), 1, {}, {kScale, "diverged"}},
      {"F 200 1, k and epsilon below 1e-8", channel("YWM", "F 200 1 1e-9 1e-9\n", 5), 2,
       {std::string(kScale) +
            "of k (value 2) is 1e-09: the residuals are divided by it (times the inflow sum, at least 10), and a "
            "flow counts as diverged once a residual passes F 301 (1e+10); under that bound the example channels "
            "were measured to run with scales down to 1e-08 and diverged in their first iterations below it",
        std::string(kScale) + "of epsilon (value 3) is 1e-09", "Solution diverged after 1 inner and 3 outer"},
       {}},
      {"F 200 1, epsilon just below 1e-8", channel("Y", "F 200 1 1e-8 9.9e-9\n"), 1,
       {std::string(kScale) + "of epsilon (value 3) is 9.9e-09"}, {std::string(kScale) + "of k"}},
      // A lower bound of F 301 asks for larger scales.
      {"F 200 1 at 1e-8 under F 301 1e9", channel("Y", "F 200 1 1e-8 1e-7\nF 301 1e9\n"), 1,
       {std::string(kScale) + "of k (value 2) is 1e-08", "passes F 301 (1e+09)", "down to 1e-07"},
       {std::string(kScale) + "of epsilon"}},
      // F 200 2: the scales on their own.
      {"F 200 2 at the measured scales", channel("Y", "F 200 2 1e-7 1e-7 1e-5 1e-5\n"), 1, {}, {kScale}},
      {"F 200 2 below the measured scales", channel("Y", "F 200 2 9e-8 1e-7 1e-5 9e-6\n"), 1,
       {std::string(kScale) + "of k (value 2) is 9e-08", std::string(kScale) + "of the pressure (value 5) is 9e-06"},
       {std::string(kScale) + "of epsilon", std::string(kScale) + "of the velocities"}},
      {"F 200 2 pressure scale below, with its flow", channel("YWM", "F 200 2 1e-4 1e-4 1e-7 1e-7\n"), 2,
       {std::string(kScale) + "of the velocities (value 4) is 1e-07", "Solution diverged after 1 inner and 1 outer"},
       {}},
      // F 26: the loosest bed the engine was measured with.
      {"F 26 at 0.01", channel("Y", "F 26 0.01\n"), 1, {}, {kBed}},
      {"F 26 below 0.01", channel("Y", "F 26 0.0099\n"), 1,
       {std::string(kBed) +
        "0.0099, below 0.01, the loosest bed the engine was measured with: the bed change divides the deposited "
        "mass by the fraction, so the bed moves 50.5051 times as far as a bed of 0.5 for the same mass"},
       {}},
  };
}

}  // namespace

TEST(NearZeroCase, TheSmallestValuesAreRefusedOrTakenWithTheMeasuredFigures) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.name);
    CaseDir dir;
    dir.write("control", r.control);
    const bool trench = r.control.find("dredged trench") != std::string::npos;
    const std::string example = trench ? "dredged-trench" : "channel";
    dir.write("koosurf", readTextFile(kExampleRoot + example + "/koosurf"));
    if (trench) dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), r.status) << dir.boogie();
    const std::string log = dir.boogie();
    for (const std::string& t : r.texts) EXPECT_NE(log.find(t), std::string::npos) << t << "\n" << log;
    for (const std::string& t : r.absent) EXPECT_EQ(log.find(t), std::string::npos) << t << "\n" << log;
  }
}

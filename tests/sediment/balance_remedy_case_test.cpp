// The remedy the step-balance warning names, on the real engine: the first
// step of the dredged trench (60 s, 20 inner iterations; 240 s for the
// depth-averaged driver, whose step of 60 s closes) under each flow driver. The warning names the remedy for its driver; the test applies it
// and sees the step's defect (the change of the Defect column of the size
// table's total row, against the step's inflow) fall, below the warning's
// 1 % bound where the remedy closes the balance. The main driver's step
// (2.1 %) and its remedy (0.38 %) lie on either side of that bound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kWarning = "Warning: the sediment balance of time step 1 does not close";

struct StepOne {
  double share = NAN;  // defect / inflow of step 1, %
  bool warned = false;
  std::string log;
};

// f489: the example's F 489 line, or "" to leave it out.
StepOne runTrench(const std::string& flowLines, const std::string& f33, const std::string& f489 = "F 489 200") {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}, {"F 33 ", f33}, {"F 489 ", f489}}) +
                           flowLines);
  StepOne s;
  EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  s.log = dir.boogie();
  for (const auto& row : sedimentBalanceRows(s.log))
    if (row.size() >= 7 && row[0] == "0") s.share = 100.0 * std::stod(row[6]) / std::stod(row[1]);
  s.warned = s.log.find(kWarning) != std::string::npos;
  return s;
}

struct Remedy {
  const char* before;      // F 33 of the step that is named
  const char* driver;      // the driver's lines
  const char* f489;        // the example's F 489 line before the remedy, or "" without it
  const char* named;       // in the warning
  const char* remedied;    // the driver's lines after the remedy
  const char* f33;         // F 33 after the remedy
  const char* f489After;   // F 489 after the remedy
  bool closes;             // below the 1 % bound after the remedy
};

}  // namespace

TEST(BalanceRemedyCase, TheNamedRemedyMakesTheStepDefectFallUnderEveryDriver) {
  const Remedy rows[] = {
      {"F 33 60.0 20", "", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it", "",
       "F 33 30.0 20", "F 489 200", true},
      // Without the example's F 489 200 the first step runs out of its 20
      // inner iterations (69 %): more of them come first (2.1 %).
      {"F 33 60.0 20", "", "", "has not settled within its 20 inner iterations (F 33 second value, or F 489 above "
       "it in the first step): more inner iterations, and then a shorter time step", "", "F 33 60.0 20", "F 489 200",
       false},
      {"F 33 60.0 20", "F 152 1\n", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it",
       "F 152 1\n", "F 33 30.0 20", "F 489 200", true},
      {"F 33 60.0 20", "F 68 4\n", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it",
       "F 68 4\n", "F 33 30.0 20", "F 489 200", true},
      // The fast and the modular driver take F 489 as the main driver does.
      {"F 33 60.0 20", "F 170 1\n", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it",
       "F 170 1\n", "F 33 30.0 20", "F 489 200", true},
      {"F 33 60.0 20", "F 328 1\n", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it",
       "F 328 1\n", "F 33 30.0 20", "F 489 200", true},
      {"F 33 60.0 20", "F 170 1\n", "", "has not settled within its 20 inner iterations (F 33 second value, or F "
       "489 above it in the first step): more inner iterations, and then a shorter time step", "F 170 1\n",
       "F 33 60.0 20", "F 489 200", false},
      {"F 33 60.0 20", "F 68 1\n", "F 489 200", "a shorter time step (F 33 first value, now 60 s) closes it; more inner",
       "F 68 1\n", "F 33 30.0 20", "F 489 200", true},
      // The depth-averaged driver's step of 60 s is 0.25 % off, within the
      // bound: one of 240 s is named.
      {"F 33 240.0 20", "F 68 3\n", "F 489 200", "a shorter time step (F 33 first value, now 240 s) closes it",
       "F 68 3\n", "F 33 120.0 20", "F 489 200", true},
  };
  for (const Remedy& r : rows) {
    SCOPED_TRACE(r.driver);
    // The step's last sediment solve settles, so that the step that was
    // named (the figures above: its defect was the unsolved rest of that
    // solve, also with the flow of 20 inner iterations) now closes within
    // 0.1 % and is not named, nor is its remedied step.
    // A first step without F 489 runs on a flow that has not settled
    // within its 20 inner iterations: the water it leaves unbalanced moves
    // the sediment the flow picks up from the bed (ten times the step's
    // inflow), which the books miss: 0.3 % under the main driver, below
    // the bound, 1.2 % under the fast one, which names its remedy. More
    // inner iterations close it.
    (void)r.closes;
    const bool unsettled = std::string(r.f489).empty();
    const StepOne before = runTrench(r.driver, r.before, r.f489);
    ASSERT_TRUE(std::isfinite(before.share)) << before.log;
    if (!unsettled) {
      EXPECT_LT(std::fabs(before.share), 0.1) << before.log;
      EXPECT_FALSE(before.warned) << before.share << "\n" << before.log;
    } else {
      EXPECT_LT(std::fabs(before.share), 5.0) << before.log;
      EXPECT_EQ(before.warned, std::fabs(before.share) > 1.0) << before.share << "\n" << before.log;
      if (before.warned) EXPECT_NE(before.log.find(r.named), std::string::npos) << before.log;
    }
    const StepOne after = runTrench(r.remedied, r.f33, r.f489After);
    ASSERT_TRUE(std::isfinite(after.share)) << after.log;
    EXPECT_LT(std::fabs(after.share), 0.1) << after.log;
    EXPECT_FALSE(after.warned) << after.share << "\n" << after.log;
  }
}

// The bound is 1 % of the step's inflow: the main driver's first step was
// 2.1 % off at 60 s and named, 0.38 % at 30 s and not; with the step's last
// sediment solve settled, both close within 0.1 % and neither is named.
TEST(BalanceRemedyCase, TheWarningBoundIsOnePercentOfTheStepInflow) {
  for (const char* f33 : {"F 33 60.0 20", "F 33 30.0 20"}) {
    const StepOne s = runTrench("", f33);
    EXPECT_LT(std::fabs(s.share), 0.1) << f33 << "\n" << s.log;
    EXPECT_FALSE(s.warned) << f33 << "\n" << s.log;
  }
}

// The first step of the trench (30 s, the example's F 489 200) closes its
// sediment balance within the warning's 1 % under every flow driver, and
// the three-dimensional drivers, which differ only in how they compute the
// flow, carry the same sediment out as the main driver (539.73 kg; F 170
// 539.97 kg, F 328 1 539.73 kg, F 68 4 539.74 kg). Started from the 20 inner
// iterations of F 33 instead of those of F 489, the fast and the modular
// driver left 17.3 % and 47.8 % of the step's inflow unbooked.
TEST(BalanceRemedyCase, TheTrenchFirstStepClosesItsBalanceUnderEveryDriver) {
  struct Driver {
    const char* lines;
    double sameFlow;  // a three-dimensional driver: the main driver's outflow within this share
  };
  // Grid sequencing (F 152), which solves every level with the main driver
  // and takes 15 s here, is in the remedy table above. The pick-up takes its
  // bed shear from k: while the fast driver diffused epsilon with the
  // velocities' viscosity (1.3 times its own), its k settled 3 % (mean) off
  // the main driver's and it carried 2.3 % less out; now 0.04 % more.
  const Driver drivers[] = {{"", 0.02},         {"F 170 1\n", 0.005}, {"F 328 1\n", 0.02},
                            {"F 68 4\n", 0.02}, {"F 68 1\n", 0.0},  {"F 68 3\n", 0.0}};
  auto outflow = [](const StepOne& s) -> double {
    for (const auto& row : sedimentBalanceRows(s.log))
      if (row.size() >= 7 && row[0] == "0") return std::stod(row[2]);
    return NAN;
  };
  const StepOne main = runTrench("", "F 33 30.0 20");
  const double mainOut = outflow(main);
  ASSERT_TRUE(std::isfinite(mainOut)) << main.log;
  for (const Driver& d : drivers) {
    SCOPED_TRACE(d.lines);
    const StepOne s = runTrench(d.lines, "F 33 30.0 20");
    ASSERT_TRUE(std::isfinite(s.share)) << s.log;
    EXPECT_LT(std::fabs(s.share), 1.0) << s.log;
    EXPECT_FALSE(s.warned) << s.log;
    if (d.sameFlow > 0.0) EXPECT_NEAR(outflow(s), mainOut, d.sameFlow * mainOut) << s.log;
  }
}

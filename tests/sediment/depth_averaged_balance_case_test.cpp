// The sediment loop of the dredged trench under the hydrostatic (F 68 1)
// and the depth-averaged (F 68 3) flow drivers, on the real engine. The
// discharge groups bring and take their water as sources of the cells beside
// their faces; the vertical fluxes that these drivers set from the cells'
// side fluxes left that water out, so that the cells of the inflow and the
// outflow columns held water their faces did not balance, and the sediment
// equation made sediment there: the first step of 60 s kept 24 % (F 68 1)
// and 29 % (F 68 3) of its inflow neither in the suspension nor in the bed,
// and the share grew as the step shrank. A step balance closes under them as
// under the main driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kWarning = "Warning: the sediment balance of time step 1 does not close";

struct StepOne {
  int status = -1;
  // The step's defect against what passed through its books, %: its inflow,
  // or its bed change where the bed gives more (the trench's first step
  // takes 2 605 kg from the bed for 286 kg in; its defect, the difference of
  // those sums, varies by 0.3 kg from run to run with two threads).
  double share = NAN;
  bool warned = false;
  std::string log;
};

// One time step of the example with the driver's lines and the F 33 line.
StepOne trenchStep(const std::string& driver, const std::string& f33) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control",
            reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}, {"F 33 ", f33}}) + driver);
  StepOne s;
  s.status = dir.run({"OMP_WAIT_POLICY=passive"});
  s.log = dir.boogie();
  for (const auto& row : sedimentBalanceRows(s.log))
    if (row.size() >= 7 && row[0] == "0")
      s.share = 100.0 * std::stod(row[6]) / std::max(std::stod(row[1]), std::fabs(std::stod(row[5])));
  s.warned = s.log.find(kWarning) != std::string::npos;
  return s;
}

struct Row {
  const char* driver;
  const char* f33;
  double limit;  // |defect| / the larger of the step's inflow and bed change, %
  bool warned;   // the step-balance warning (bound 1 %)
};

}  // namespace

// The step's defect (the Defect column of the size table's total row, all
// of it from the one step) against its inflow or, where the bed gives more,
// its bed change: with the step's last
// sediment solve settled, under 0.1 % for every driver and step (before:
// 24 % and 29 % at 60 s, 37 % for both at 30 s; with the unsettled last
// solve the 60 s step of the main driver was 2.1 % off and of the
// hydrostatic driver 1.3 %, with the warning, which names none now).
TEST(DepthAveragedBalanceCase, TheTrenchStepBalanceClosesAsUnderTheMainDriver) {
  const Row rows[] = {
      {"", "F 33 60.0 20", 0.1, false},
      {"F 68 1\n", "F 33 60.0 20", 0.1, false},
      {"F 68 3\n", "F 33 60.0 20", 0.1, false},
      {"F 68 1\n", "F 33 30.0 20", 0.1, false},
      {"F 68 3\n", "F 33 30.0 20", 0.1, false},
      // The bed-load deflection of F 78 1 with one size adds its turn to the
      // driver's face fluxes (before: the face rule's fluxes of the turned
      // velocities took their place, and F 68 1 missed 1 212 kg, 423 % of
      // the inflow).
      {"F 78 1 0.6\n", "F 33 60.0 20", 0.1, false},
      {"F 68 1\nF 78 1 0.6\n", "F 33 60.0 20", 0.1, false},
      {"F 68 3\nF 78 1 0.6\n", "F 33 60.0 20", 0.1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.driver) + r.f33);
    const StepOne s = trenchStep(r.driver, r.f33);
    ASSERT_EQ(s.status, 1) << s.log;
    ASSERT_TRUE(std::isfinite(s.share)) << s.log;
    EXPECT_LT(std::fabs(s.share), r.limit) << s.log;
    EXPECT_EQ(s.warned, r.warned) << s.share << "\n" << s.log;
  }
}

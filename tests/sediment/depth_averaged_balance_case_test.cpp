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
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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

// Time steps of the example (one by default) with the driver's lines and
// the F 33 line.
StepOne trenchStep(const std::string& driver, const std::string& f33, int steps = 1) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 " + std::to_string(steps)}, {"P 10", ""},
                                                         {"F 33 ", f33}}) +
                           driver);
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

namespace {

// Each step's bed change: its mass (kg, from its continuity line) and the
// largest change of a single bed cell (m, from the line after its size
// table).
struct StepBed {
  double kg = NAN, largest = NAN;
};
std::vector<StepBed> stepBeds(const std::string& log) {
  std::vector<StepBed> out;
  std::istringstream in(log);
  double t, v, mean;
  for (std::string line; std::getline(in, line);) {
    if (std::sscanf(line.c_str(), "Time: %lf. Continuity: Bedchange %lf kg", &t, &v) == 2) out.push_back({v, NAN});
    if (!out.empty() && std::sscanf(line.c_str(), "Average bedchange: %lf, max: %lf", &mean, &v) == 2)
      out.back().largest = std::fabs(v);
  }
  return out;
}

struct AgainstMain {
  const char* driver;
  const char* f33;
  int steps;
  double share;    // each step's bed change within this share of the main driver's
  double largest;  // its largest single change at most this many times the main driver's
};

}  // namespace

// The hydrostatic driver's steps of the sediment loop against the main
// driver's on the same control: the flow of the first 60 s step is iterated
// from rest by F 489 200 under both, and each step's bed change, and the
// largest change of a single bed cell, follow the main driver's. The
// hydrostatic driver adjusted the pressure offsets of its columns once a
// step, from none in every step: its first step took 5 386 kg from the bed
// for the main driver's 2 653 kg, with 0.19 m at the foot of the trench's
// downstream slope for 0.014 m (near-bed k 0.085 there), and two steps of
// 300 inner iterations 10 523 kg for 3 836 kg. The carry-over to the grid
// of each bed change left the depth-averaged block empty, so that both
// drivers solved every step's depth-averaged flow from rest: with the
// offsets mended the steps of F 68 1 after the first still went 10 % under
// and 27 % over the main driver's. Now: 2 724, 1 158 and 1 031 kg against
// 2 653, 1 177 and 1 019 kg (300 inner iterations: 2 648 and 1 206 kg
// against 2 653 and 1 184 kg). The depth-averaged driver (F 68 3), whose columns carry one
// velocity and one k from bed to surface, takes 17 % less in the first step
// and 1 to 4 % more after it, its largest change half the main driver's.
TEST(DepthAveragedBalanceCase, TheTrenchStepsErodeAsUnderTheMainDriver) {
  const AgainstMain rows[] = {
      {"F 68 1\n", "F 33 60.0 20", 3, 0.06, 1.1},
      {"F 68 1\n", "F 33 60.0 300", 2, 0.06, 1.1},
      {"F 68 3\n", "F 33 60.0 20", 3, 0.25, 1.1},
  };
  std::vector<StepBed> main[2];
  for (const AgainstMain& r : rows) {
    SCOPED_TRACE(std::string(r.driver) + r.f33);
    std::vector<StepBed>& reference = main[std::string(r.f33) == "F 33 60.0 20" ? 0 : 1];
    if (reference.size() != static_cast<std::size_t>(r.steps)) {
      const StepOne m = trenchStep("", r.f33, r.steps);
      ASSERT_EQ(m.status, 1) << m.log;
      reference = stepBeds(m.log);
      ASSERT_EQ(reference.size(), static_cast<std::size_t>(r.steps)) << m.log;
    }
    const StepOne s = trenchStep(r.driver, r.f33, r.steps);
    ASSERT_EQ(s.status, 1) << s.log;
    // Each step is one outer iteration of the driver, which has none before
    // it to compare its side correction with (every step said it had not
    // settled, against 0 kg/s "in the one before").
    EXPECT_EQ(s.log.find("The side correction of the hydrostatic driver had not settled"), std::string::npos) << s.log;
    const std::vector<StepBed> beds = stepBeds(s.log);
    ASSERT_EQ(beds.size(), reference.size()) << s.log;
    for (std::size_t n = 0; n < beds.size(); ++n) {
      SCOPED_TRACE("step " + std::to_string(n + 1));
      // The books hold the sum of the steps so far.
      const double own = beds[n].kg - (n ? beds[n - 1].kg : 0.0);
      const double ref = reference[n].kg - (n ? reference[n - 1].kg : 0.0);
      ASSERT_LT(ref, -500.0);  // the bed gives
      EXPECT_LT(std::fabs(own - ref), r.share * std::fabs(ref)) << own << " kg against " << ref << " kg";
      ASSERT_GT(reference[n].largest, 0.0);
      EXPECT_LE(beds[n].largest, r.largest * reference[n].largest) << beds[n].largest << " m against "
                                                                    << reference[n].largest << " m";
    }
  }
}

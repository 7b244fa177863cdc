// The clock and the sediment balance of the sediment loop under every flow
// driver, on the real engine: a short sediment run (letter S, three steps of
// 60 s, a sand bed under the straight channel of 20 x 5 columns) with each
// driver the loop can call (the main driver, F 68 1, 3 and 4, F 170 1,
// F 328 1, F 152 1, whose 20 passes of up to 300 outer iterations each call
// the main driver):
//   - one step advances the clock once: after N steps the closing time line
//     reads N times the time step, and every flow of a step reads the timei
//     discharges at that step's time (the boundary lines of F 1 H), whatever
//     drivers, passes or grid levels the step calls;
//   - a step whose sediment balance (the total row of the size table, the
//     change of its Defect over the step) does not close within 1 % of what
//     came in during the step is named once, with the driver; a run whose
//     steps all close says nothing;
//   - F 489 is named as unused under the drivers that do not read it.
// A sediment step whose three-dimensional flow ran out of its inner
// iterations and whose balance misses more than 5 % of its inflow fails the
// run, so the rows that must run to their end give each step a flow that
// settles: 500 inner iterations in the first step (F 489), 200 in each later
// one (every step of every driver ends at its residual limit).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

constexpr int kSteps = 3;
constexpr double kStep = 60.0;

const std::string kSand = "F 2 YS\nG 1 23 8 7 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n"
                          "F 37 2\nK 1 3\nF 11 2.65 0.05\nS 1 0.0003 0.04\nN 0 1 1.0\nF 206 1\n";

// Time steps of 60 s whose flows settle in every step.
const std::string kSettled = "F 33 60 200\nF 489 500\n";

// The discharges of groups 1 and 2 and the inflow concentration as a
// series over the run, constant.
const std::string kSeries = "I 0 1 1 0 0 0.0002\nI 100000 1 1 0 0 0.0002\n";

struct Driver {
  const char* name;
  const char* lines;
  const char* logName;   // as the balance warning names it
  bool readsFirstIter;   // F 489
};
const Driver kDrivers[] = {
    {"main", "", "WaterSolve (the main driver)", true},
    {"hydrostatic", "F 68 1\n", "WaterSolveHydrostatic (F 68 1)", true},
    {"depth-averaged", "F 68 3\n", "WaterSolve2D (F 68 3)", true},
    {"depth-averaged then main", "F 68 4\n", "WaterSolve2D, then WaterSolve (F 68 4)", true},
    {"fast", "F 170 1\n", "WaterSolveFast (F 170)", true},
    {"modular", "F 328 1\n", "WaterSolveNew (F 328 1)", true},
    {"grid sequencing", "F 152 1\n", "MGSsolver (F 152)", true},
};

struct SandRun {
  CaseDir dir;
  int status = -1;
  SandRun(const Driver& d, const std::string& steps, const std::string& extra) {
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", kSand + steps + d.lines + extra);
    dir.write("timei", kSeries);
    status = dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"});
  }
};

// The times of the boundary lines of F 1 H ("Discharge for group 1 = ...,
// stimet = t").
std::vector<double> boundaryTimes(const std::string& log) {
  std::vector<double> t;
  const std::string key = "Discharge for group 1 = ";
  for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
    const std::size_t s = log.find("stimet = ", at);
    if (s == std::string::npos || s > log.find('\n', at)) continue;
    t.push_back(std::strtod(log.c_str() + s + 9, nullptr));
  }
  return t;
}

const std::string kBalanceWarning = "Warning: the sediment balance of time step ";

}  // namespace

TEST(SedimentDriverClockCase, OneStepAdvancesTheClockOnceUnderEveryDriver) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.name);
    const SandRun r(d, kSettled, "F 1 H\n");
    ASSERT_EQ(r.status, 1) << r.dir.boogie();
    char end[64];
    std::snprintf(end, sizeof end, "Time: %lf seconds", kSteps * kStep);
    EXPECT_TRUE(r.dir.boogieHas(end)) << end << "\n" << r.dir.boogie();
    // Every flow reads the series at its own step's time: k time steps,
    // k = 1..N, each step's time read, none beyond the last.
    const std::vector<double> times = boundaryTimes(r.dir.boogie());
    ASSERT_FALSE(times.empty()) << r.dir.boogie();
    std::set<long> steps;
    for (double t : times) {
      const double k = t / kStep;
      EXPECT_NEAR(k, std::round(k), 1e-9) << t;
      EXPECT_GE(k, 1.0 - 1e-9) << t;
      EXPECT_LE(k, kSteps + 1e-9) << t;
      steps.insert(std::lround(k));
    }
    EXPECT_EQ(steps.size(), static_cast<std::size_t>(kSteps));
  }
}

// 44 inner iterations a step: the first step of the main, the fast and the
// modular driver run out of them and miss 2.4 to 2.6 % of their inflow (main
// 2.6 % of step 1, F 170 2.4 %, F 328 1 2.4 %), above the 1 % of the warning
// and below the 5 % at which such a step fails the run. F 68 4 missed 2.6 %
// of step 2 while the bed change of step 1 left its depth-averaged block
// empty, so that the main driver started step 2 from a depth-averaged flow
// accelerated from rest in one step; carried over, it closes every step, as
// the depth-averaged driver does. The hydrostatic and the depth-averaged
// driver close every step within 1 % at any count of inner iterations and
// time step (their columns pass what their depth-averaged faces pass; none
// warned at 2 or 40 inner iterations, nor at steps of 600 or 3600 s), and so
// does grid sequencing, whose levels settle each step's flow: those rows hold
// the other half of the rule, a run whose steps all close says nothing.
TEST(SedimentDriverClockCase, AStepWhoseBalanceDoesNotCloseIsNamedOnceUnderEveryDriver) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.name);
    const SandRun r(d, "F 33 60 44\n", "F 1 J\n");
    ASSERT_EQ(r.status, 1) << r.dir.boogie();
    // The total rows of the size table, one per step (F 1 J logs every step
    // below 10): the step's defect is the change of the Defect column.
    const std::vector<std::vector<std::string>> rows = sedimentBalanceRows(r.dir.boogie());
    std::vector<std::vector<std::string>> totals;
    for (const auto& row : rows)
      if (row.size() >= 7 && row[0] == "0") totals.push_back(row);
    ASSERT_EQ(totals.size(), static_cast<std::size_t>(kSteps)) << r.dir.boogie();
    double in0 = 0.0, out0 = 0.0, defect0 = 0.0;
    int firstOver = 0;
    for (int k = 0; k < kSteps; ++k) {
      const double in = std::stod(totals[k][1]), out = std::stod(totals[k][2]), defect = std::stod(totals[k][6]);
      const double measure = in - in0 > 0.0 ? in - in0 : std::fabs(out - out0);
      if (firstOver == 0 && measure > 0.0 && std::fabs(defect - defect0) > 0.01 * measure) firstOver = k + 1;
      in0 = in, out0 = out, defect0 = defect;
    }
    // The drivers that run out of their inner iterations show the warning.
    const std::set<std::string> warn = {"main", "fast", "modular"};
    EXPECT_EQ(firstOver != 0, warn.count(d.name) == 1) << firstOver << "\n" << r.dir.boogie();
    const std::string log = r.dir.boogie();
    const std::size_t at = log.find(kBalanceWarning);
    if (firstOver == 0) {
      EXPECT_EQ(at, std::string::npos) << log;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << "step " << firstOver << "\n" << log;
    EXPECT_EQ(log.find(kBalanceWarning, at + 1), std::string::npos) << "named once\n" << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_EQ(line.rfind(kBalanceWarning + std::to_string(firstOver) + " does not close under the flow driver " +
                             d.logName + ":",
                         0),
              0u)
        << line;
  }
}

TEST(SedimentDriverClockCase, FirstStepIterationsAreNamedWhereTheDriverDoesNotReadThem) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.name);
    const SandRun r(d, kSettled, "");
    ASSERT_EQ(r.status, 1) << r.dir.boogie();
    EXPECT_EQ(r.dir.boogie().find("Warning for F 489 in control: the 500 inner iterations of the first time step "
                                  "are not used") != std::string::npos,
              !d.readsFirstIter)
        << r.dir.boogie();
  }
}

// A sediment step whose flow ran out of its inner iterations before its
// residual limit, and whose balance then misses more than 5 % of the step's
// inflow, fails the run; a settled flow, or a step within the bound, keeps
// the step-balance warning (where the step misses more than 1 %). Measured
// on the dredged trench (60 s steps): the quasi-neighbours of F 137 1 slow
// the flow down so far that the first step's 200 inner iterations of F 489
// leave a residual of 5.4 (1.7e-3 without them), and the step misses 22 % of
// its inflow (the unbalanced water moves the sediment the flow picks up
// from the bed, ten times the step's inflow); with F 489 2500 it settles
// and closes; the second step's 20 inner iterations then leave 70 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kError = "Error: the flow of time step 1 has not settled within its ";
const std::string kWarning = "Warning: the sediment balance of time step 1 does not close";

// The trench's first step with the flow lines added and F 33 and F 489 as
// given ("" leaves F 489 out).
std::string trenchControl(const std::string& lines, const std::string& f33, const std::string& f489,
                          const std::string& k1 = "K 1 1") {
  return reducedControl("dredged-trench", {{"K 1 ", k1}, {"P 10", ""}, {"F 33 ", f33}, {"F 489 ", f489}}) + lines;
}

// The defect of step 1 against its inflow, %, from the size table's total row.
double stepShare(const std::string& log) {
  for (const auto& row : sedimentBalanceRows(log))
    if (row.size() >= 7 && row[0] == "0") return 100.0 * std::stod(row[6]) / std::stod(row[1]);
  return NAN;
}

// The defect of the last step against its own inflow, %: the size table's
// totals are cumulative, so the step's share is the difference of the last
// two total rows.
double lastStepShare(const std::string& log) {
  const auto rows = sedimentBalanceRows(log);  // sizes 0 (all) and 1 of each step
  if (rows.size() < 4 || rows.size() % 2 != 0) return NAN;
  const StepBalanceFigures step = stepBalanceOfRow(rows, rows.size() - 2, 2);
  return 100.0 * step.defect / step.in;
}

struct Row {
  const char* what;
  const char* lines;  // the flow lines added to the trench
  const char* f33;
  const char* f489;
  int status;
  const char* named;     // in the error line, or nullptr where the run passes
  double least, most;    // the step's defect, % of its inflow (absolute)
};

}  // namespace

TEST(UnsettledStepCase, AStepOnAFlowThatHasNotSettledFailsPastFivePercentOfItsInflow) {
  const Row rows[] = {
      {"F 137 1, main driver", "F 137 1\n", "F 33 60.0 20", "F 489 200", 2,
       "200 inner iterations under the flow driver WaterSolve (the main driver), and the water it leaves unbalanced "
       "from cell to cell took out of the books",
       15.0, 30.0},
      {"F 137 1, the first step settled", "F 137 1\n", "F 33 60.0 20", "F 489 2500", 1, nullptr, 0.0, 0.5},
      {"the trench without F 137", "", "F 33 60.0 20", "F 489 200", 1, nullptr, 0.0, 0.5},
      // The fast driver takes no quasi-neighbour lists: its first step of
      // 240 s left unsettled after 3 inner iterations misses 8.3 %.
      {"fast driver, 3 inner iterations", "F 170 1\n", "F 33 240.0 3", "", 2,
       "3 inner iterations under the flow driver WaterSolveFast (F 170)", 5.0, 15.0},
      {"F 137 1, modular driver", "F 137 1\nF 328 1\n", "F 33 60.0 20", "F 489 200", 2,
       "under the flow driver WaterSolveNew (F 328 1)", 15.0, 30.0},
      // The main driver after the depth-averaged start, out of the 20 inner
      // iterations of F 33 in a step of 120 s, but within the bound (2.3 %):
      // the warning only.
      {"F 137 1, F 68 4", "F 137 1\nF 68 4\n", "F 33 120.0 20", "", 1, nullptr, 1.5, 4.0},
      {"F 68 4 without F 489", "F 68 4\n", "F 33 60.0 20", "", 1, nullptr, 0.0, 0.5},
      // Settled: the last sediment solve is solved on until its equation
      // holds, so even a long step closes.
      {"main driver, 240 s", "", "F 33 240.0 20", "F 489 200", 1, nullptr, 0.0, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CaseDir dir;
    writeTrenchProject(dir, trenchControl(r.lines, r.f33, r.f489));
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), r.status) << dir.boogie();
    const std::string log = dir.boogie();
    const double share = std::fabs(stepShare(log));
    EXPECT_GE(share, r.least) << log;
    EXPECT_LE(share, r.most) << log;
    EXPECT_EQ(log.find(kWarning) != std::string::npos, share > 1.0) << log;
    const std::size_t at = log.find(kError);
    if (!r.named) {
      EXPECT_EQ(at, std::string::npos) << log;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find(r.named), std::string::npos) << line;
    EXPECT_NE(line.find("more than the 5 % a step may leave on a flow that has not settled"), std::string::npos)
        << line;
    EXPECT_NE(line.find("More inner iterations ("), std::string::npos) << line;
  }
}

// The error names the step's own figure and the count that lets it settle:
// F 489 for the first step, F 33's second value where F 489 gives none.
TEST(UnsettledStepCase, TheErrorNamesTheDefectAndTheInnerIterationsToRaise) {
  CaseDir first;
  writeTrenchProject(first, trenchControl("F 137 1\n", "F 33 60.0 20", "F 489 200"));
  ASSERT_EQ(first.run({"OMP_WAIT_POLICY=passive"}), 2) << first.boogie();
  const std::string log = first.boogie();
  const std::size_t at = log.find(kError);
  ASSERT_NE(at, std::string::npos) << log;
  const std::string line = log.substr(at, log.find('\n', at) - at);
  char share[32];
  std::snprintf(share, sizeof share, "%.1f %% of the inflow of the step", std::fabs(stepShare(log)));
  EXPECT_NE(line.find(share), std::string::npos) << line;
  EXPECT_NE(line.find("More inner iterations (F 489, now 200, for the first step)"), std::string::npos) << line;
  // The sediment the cells' unbalanced water took out of the books is the
  // step's whole defect, which the size table counts on its own.
  const std::string took = "took out of the books ";
  const std::size_t kg = line.find(took);
  ASSERT_NE(kg, std::string::npos) << line;
  double defect = NAN;
  for (const auto& row : sedimentBalanceRows(log))
    if (row.size() >= 7 && row[0] == "0") defect = std::stod(row[6]);
  EXPECT_NEAR(std::strtod(line.c_str() + kg + took.size(), nullptr), defect, 1e-3 * std::fabs(defect)) << line;

  // The first step settled under F 489; the second runs the 20 of F 33.
  CaseDir later;
  writeTrenchProject(later, trenchControl("F 137 1\n", "F 33 60.0 20", "F 489 2500", "K 1 3"));
  ASSERT_EQ(later.run({"OMP_WAIT_POLICY=passive"}), 2) << later.boogie();
  const std::string log2 = later.boogie();
  const std::size_t at2 = log2.find("Error: the flow of time step 2 has not settled within its 20 inner iterations");
  ASSERT_NE(at2, std::string::npos) << log2;
  const std::string line2 = log2.substr(at2, log2.find('\n', at2) - at2);
  std::snprintf(share, sizeof share, "%.1f %% of the inflow of the step", std::fabs(lastStepShare(log2)));
  EXPECT_NE(line2.find(share), std::string::npos) << line2;
  EXPECT_NE(line2.find("More inner iterations (F 33 second value, now 20)"), std::string::npos) << line2;
}

// The failed step writes its field to the crash names only: the results a
// good run of the same project wrote before stay as they were.
TEST(UnsettledStepCase, TheFailedRunLeavesTheEarlierResults) {
  CaseDir dir;
  writeTrenchProject(dir, trenchControl("", "F 33 60.0 20", "F 489 200"));
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::vector<std::string> names = {"result.end", "ParaView3U.vtk", "timeo", "timei.out"};
  std::vector<std::string> before;
  for (const std::string& n : names) {
    ASSERT_TRUE(dir.exists(n)) << n;
    before.push_back(dir.read(n));
  }
  dir.write("control", trenchControl("F 137 1\n", "F 33 60.0 20", "F 489 200"));
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 2) << dir.boogie();
  EXPECT_NE(dir.boogie().find(kError), std::string::npos) << dir.boogie();
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(dir.read(names[k]), before[k]);
  }
}

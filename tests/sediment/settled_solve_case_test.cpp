// The last suspended-sediment solve of a step settles before the bed takes
// its deposition: run letter S on the dredged trench (one size) and the
// settling basin (three sizes) at their own 60 s step, on the real engine.
// The step's sediment balance (the size table's Defect, what came in and is
// neither in the outflow, the suspension nor the bed) closes: what the few
// sweeps of a fixed number of inner solves left unbalanced in the equation
// was sediment that neither the water nor the bed held, 2.1 % of the
// trench's step inflow under the main driver (6.06 of 286 kg), 2.6 % under
// F 68 1, 1.1 % with fixed bed values (F 37 1), 7.6 % with the
// column-aligned blocks (F 164 31). Settled, the worst step leaves
// 0.06 % (F 68 4).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

struct StepDefect {
  double in = 0.0, defect = 0.0;
};

// The step figures of the all-sizes rows (size 0) of every balance table:
// the tables hold sums since the start.
std::vector<StepDefect> stepDefects(const std::string& log) {
  std::vector<StepDefect> steps;
  double in = 0.0, defect = 0.0;
  for (const auto& r : sedimentBalanceRows(log)) {
    if (r.size() < 7 || r[0] != "0") continue;
    const double i = std::stod(r[1]), d = std::stod(r[6]);
    steps.push_back({i - in, d - defect});
    in = i, defect = d;
  }
  return steps;
}

// Runs `example` on its own grid for `steps` time steps with the lines of
// `replace` replaced and `extra` added, and checks every step's defect
// against `share` of the step's inflow.
void expectClosedSteps(const std::string& example, const std::string& extra,
                       std::vector<std::pair<std::string, std::string>> replace, std::size_t steps,
                       double share = 0.001) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + example + "/koosurf"));
  replace.push_back({"K 1 ", "K 1 " + std::to_string(steps)});
  replace.push_back({"P 10", ""});
  replace.push_back({"F 329", ""});
  replace.push_back({"G 24", ""});
  std::string control = reducedControl(example, replace);
  control += extra.empty() ? "" : extra + "\n";
  dir.write("control", control);
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const auto defects = stepDefects(log);
  ASSERT_EQ(defects.size(), steps) << log;
  for (std::size_t n = 0; n < defects.size(); ++n) {
    SCOPED_TRACE("step " + std::to_string(n + 1));
    ASSERT_GT(defects[n].in, 100.0);
    EXPECT_LT(std::fabs(defects[n].defect), share * defects[n].in)
        << defects[n].defect << " kg of " << defects[n].in << " kg came in\n"
        << log;
  }
}

// The trench at four times its inflow concentration (1 272 kg a step
// instead of 286 kg): its bed gives 1 900 kg in the first step, the inflow's
// order, as the bed gave 268 kg for 286 kg in while its pick-up was capped
// at a grain's thickness. At the example's inflow the bed gives ten times
// what comes in, and the rest that the flow's own settling leaves (0.5 kg
// in the second-order step, 1 kg in the second step under F 68 4) is no
// longer small beside the inflow, which the bound below is taken of.
const std::pair<std::string, std::string> kTrenchLoad = {"M 1 1", "M 1 1 0.0008"};

}  // namespace

// The trench's first step on each path of the solve that ends a step: the
// one-size solve with the pick-up (F 37 2, its column-aligned and
// second-order forms) and with fixed bed values (F 37 1), and two sizes
// through the per-size solves of both.
TEST(SettledSolveCase, EveryPathOfTheTrenchClosesItsFirstStep) {
  const std::pair<std::string, std::string> twoSizes[] = {
      {"G 1 ", "G 1 53 8 10 2"},
      {"M 1 1", "M 1 1 0.00018\nM 1 2 0.00018\nS 2 0.00015 0.015\nN 0 1 0.5\nN 0 2 0.5"},
      {"N 0 1", ""}};
  struct Path {
    const char* name;
    std::string extra;
    bool two;
  };
  const Path paths[] = {{"one size, pick-up", "", false},       {"column-aligned blocks", "F 164 31", false},
                        {"second order", "F 63 1", false},      {"fixed bed values", "F 37 1", false},
                        {"two sizes, pick-up", "", true},       {"two sizes, fixed bed values", "F 37 1", true}};
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    std::vector<std::pair<std::string, std::string>> replace;
    if (p.two) replace.assign(std::begin(twoSizes), std::end(twoSizes));
    if (p.extra == "F 37 1") replace.push_back({"F 37 ", "F 37 1"});
    replace.push_back(kTrenchLoad);  // the two sizes give their own loads first
    expectClosedSteps("dredged-trench", p.extra == "F 37 1" ? "" : p.extra, replace, 1);
  }
}

// The trench and the basin, two steps under every three-dimensional flow
// driver (the two-dimensional driver F 152 2 one step: it takes half a
// minute).
TEST(SettledSolveCase, TheTrenchAndTheBasinCloseEachStepUnderEveryDriver) {
  for (const std::string example : {"dredged-trench", "settling-basin"})
    for (const std::string driver : {"", "F 170 1", "F 328 1", "F 68 1", "F 68 3", "F 68 4", "F 152 2"}) {
      SCOPED_TRACE(example + (driver.empty() ? " under the main driver" : " under " + driver));
      const bool slow = driver == "F 152 2";
      std::vector<std::pair<std::string, std::string>> replace;
      if (example == "dredged-trench") replace.push_back(kTrenchLoad);
      expectClosedSteps(example, driver, replace, slow ? 1 : 2);
    }
}

namespace {

// The bed change (kg, all sizes) of the last balance table of `example` run
// for `steps` steps with `extra` added; the log in `log`.
double bedChangeOf(const std::string& example, const std::string& extra, std::size_t steps, std::string& log) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + example + "/koosurf"));
  std::vector<std::pair<std::string, std::string>> replace = {
      {"K 1 ", "K 1 " + std::to_string(steps)}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}};
  std::string control = reducedControl(example, replace) + extra + "\n";
  dir.write("control", control);
  EXPECT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  log = dir.boogie();
  const auto rows = sedimentBalanceRows(log);
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    if (r->size() >= 6 && (*r)[0] == "0") return std::stod((*r)[5]);
  ADD_FAILURE() << log;
  return 0.0;
}

}  // namespace

// A relaxation that only changes how a sediment solve spreads gives the
// trench's answer: ten steps' bed change (-703 kg on the two-layer bed,
// -11 480 kg on the layers of F 37 3) within 0.5 % of the default's, and
// no step ends unconverged. The pick-up of a step was formed from the
// concentrations before the last solve, which the slower relaxations had
// not brought to their equation in 50 inner iterations: -686.0 kg under
// F 164 31 and -657.1 kg under F 164 27 against -699.5 kg.
TEST(SettledSolveCase, TheTrenchsBedChangeIsTheSameUnderEveryRelaxationOfTheSediment) {
  for (const std::string layers : {"", "F 37 3\nF 134 4\nF 255 5"}) {
    SCOPED_TRACE(layers.empty() ? "two layers" : "F 37 3");
    std::string log;
    const double reference = bedChangeOf("dredged-trench", layers, 10, log);
    ASSERT_LT(reference, -500.0);
    for (const std::string relaxation : {"F 164 31", "F 164 27"}) {
      SCOPED_TRACE(relaxation);
      const double change = bedChangeOf("dredged-trench", layers + "\n" + relaxation, 10, log);
      EXPECT_NEAR(change, reference, 0.005 * std::fabs(reference)) << log;
      EXPECT_EQ(log.find("ended unconverged"), std::string::npos) << log;
    }
  }
}

// The settling basin's first step of 60 s, left at a continuity residual of
// 0.2 by its 20 inner iterations, deposits 80 kg where the step solved by
// F 489 200 deposits 120 kg: the warning of letter W names it, with its
// residuals and F 489 (it said nothing); F 489 200 solves it, and the step
// is not named.
TEST(SettledSolveCase, TheBasinsUnsolvedFirstStepIsNamed) {
  const std::string warning = "Warning: the first time step of the flow of the sediment loop ended its 20 inner "
                              "iterations (F 33 second value, or F 489 for the first step) with a velocity or "
                              "continuity residual of 0.2";
  for (const std::string extra : {"", "F 489 200"}) {
    SCOPED_TRACE(extra);
    std::string log;
    const double change = bedChangeOf("settling-basin", extra, 2, log);
    EXPECT_GT(change, 0.0);
    const auto at = log.find(warning);
    EXPECT_EQ(at != std::string::npos, extra.empty()) << log;
    if (at != std::string::npos) {
      const std::string line = log.substr(at, log.find('\n', at) - at);
      EXPECT_NE(line.find("(its residuals 8."), std::string::npos) << line;
      EXPECT_NE(line.find("More inner iterations for the first step (F 489"), std::string::npos) << line;
    }
  }
}

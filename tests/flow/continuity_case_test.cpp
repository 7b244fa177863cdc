// Water that does not balance through the discharge groups (an outflow
// fixed at another discharge than the inflow) is known before the flow
// computes: every flow driver refuses it then, on the real engine. Each
// project runs well once with the driver, then again with F 237 2 changed.
// The refused run ends with status 2 before its first iteration, its error
// "Error: the discharge groups do not balance: ..." is the one error of the
// log (repeated at its end), no field is called converged, and every file of
// the good run (the results of letter M, `timeo`, `trivik`, `con2res.new`
// and the sediment results) stays byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kEnv = {"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"};

struct Project {
  const char* name;
  std::string koosurf, timei, control;
  std::string balanced, unbalanced;  // the line of F 237 2
};

std::vector<Project> projects() {
  const std::string channel = replacedOnce(
      replacedOnce(readTextFile(kExampleRoot + "channel/control"), "F 2 YW\n", "F 2 YWM\n"), "K 1 6000\n", "K 1 6\n");
  return {
      {"steady channel", readTextFile(kExampleRoot + "channel/koosurf"), "", channel, "F 237 2 5.0\n",
       "F 237 2 6.0\n"},
      // With the levels of two points in timeo and the residuals in trivik.
      {"transient channel", readTextFile(kExampleRoot + "channel/koosurf"), "O 0 2 z 6 3 z 11 3\n",
       channel + "F 33 10.0 5\nF 293 1\n", "F 237 2 5.0\n", "F 237 2 6.0\n"},
      // Six sediment steps on the dredged trench's reduced grid.
      {"sediment run (S)", reducedKoosurf("dredged-trench", 2, 1), "O 0 2 z 5 3 z 14 3\n",
       reducedControl("dredged-trench", {{"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}}), "F 237 2 10.0\n",
       "F 237 2 6.0\n"},
  };
}

struct Driver {
  const char* line;  // the data set that selects it
  const char* name;  // as its continuity error names it
  bool steadyFlow = true;  // also in a flow computation (letter W)
};

const Driver kDrivers[] = {
    {"F 68 0\n", "WaterSolve"},
    {"F 68 1\n", "WaterSolveHydrostatic"},
    {"F 68 3\n", "WaterSolve2D"},
    // The sediment loop runs the depth-averaged driver and then the main
    // one: a depth-averaged flow that failed is not handed on.
    {"F 68 4\n", "WaterSolve2D", false},
    {"F 170 1\n", "WaterSolveFast"},
    {"F 328 1\n", "WaterSolveNew"},
    // Grid sequencing solves each level with the main driver.
    {"F 152 2\n", "WaterSolve"},
};

std::map<std::string, std::string> filesOf(const CaseDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(d.path()))
    if (e.is_regular_file()) out[e.path().filename().string()] = d.read(e.path().filename().string());
  return out;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(ContinuityCase, EveryFlowDriverRefusesWaterThatDoesNotBalanceBeforeItComputes) {
  for (const Project& p : projects()) {
    const bool sediment = p.control.find("F 2 YS\n") != std::string::npos;
    ASSERT_NE(p.control.find(p.balanced), std::string::npos) << p.name;
    for (const Driver& drv : kDrivers) {
      // Grid sequencing cannot solve the sediment steps of the reduced
      // trench at all (a zero diagonal in the good run).
      if ((!sediment && !drv.steadyFlow) || (sediment && std::string(drv.line) == "F 152 2\n")) continue;
      SCOPED_TRACE(std::string(p.name) + " | " + drv.line);
      CaseDir d;
      d.write("koosurf", p.koosurf);
      if (!p.timei.empty()) d.write("timei", p.timei);
      d.write("control", p.control + drv.line);
      ASSERT_EQ(d.run(kEnv), 1) << d.boogie();
      const std::string goodLog = d.boogie();
      EXPECT_EQ(goodLog.find("Error in continuity"), std::string::npos) << goodLog;
      const std::map<std::string, std::string> good = filesOf(d);
      if (!p.timei.empty()) {
        ASSERT_TRUE(good.count("timeo"));
        EXPECT_FALSE(good.at("timeo").empty());
      }

      d.write("control", replacedOnce(p.control, p.balanced, p.unbalanced) + drv.line);
      EXPECT_EQ(d.run(kEnv), 2) << d.boogie();
      const std::string log = d.boogie();
      const std::string error = "Error: the discharge groups do not balance: the inflow groups bring ";
      // The error, once, and again after the line that ends the run; the
      // groups are named, and no iteration ran.
      EXPECT_EQ(count(log, error), 2) << log;
      EXPECT_EQ(count(log, "Error"), 2) << log;
      EXPECT_NE(log.find("The discharges of the groups with faces: "), std::string::npos) << log;
      EXPECT_EQ(log.find("Iter: "), std::string::npos) << log;
      const std::string end = "\nThe run ends with status 2 after this error, reported above:\n" + error;
      const auto at = log.rfind(end);
      ASSERT_NE(at, std::string::npos) << log;
      EXPECT_EQ(log.find('\n', at + end.size()), log.size() - 1) << log;
      EXPECT_EQ(log.find("Solution converged"), std::string::npos) << log;
      for (const auto& [name, text] : good) {
        if (name == "boogie" || name == "control") continue;
        ASSERT_TRUE(d.exists(name)) << name << " is gone";
        EXPECT_TRUE(d.read(name) == text) << name << " was replaced";
      }
    }
  }
}

// A flow that diverges on the real engine (examples/channel): the run ends
// with status 2, the diverged field goes to the crash names (`result.csh` and
// a new numbered plan file), the log says so, and the result files of the last
// good run (the restart file `result.end`, the 3-D VTK file and the Tecplot
// file of the output options) are left byte for byte as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "support/case_runner.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

}  // namespace

TEST(CrashOutputCase, ADivergedFlowLeavesTheLastGoodResultsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(const CaseDir&, const std::string& control)> diverge;
  };
  const Case cases[] = {
      {"a discharge of 5e6 l/s",
       [](const CaseDir& d, const std::string& control) {
         d.write("control", replacedOnce(control, "F 237 1 5.0\nF 237 2 5.0\n", "F 237 1 5e6\nF 237 2 5e6\n"));
       }},
      {"a Rhie-Chow factor of 20 (F 21)",
       [](const CaseDir& d, const std::string& control) {
         d.write("control", replacedOnce(control, "F 16 0.05\n", "F 16 0.05\nF 21 20\n"));
       }},
  };
  const std::string control = readTextFile(kChannel + "control");
  ASSERT_NE(control.find("F 329 1 0 0 0 1 1 1 0 0\n"), std::string::npos) << control;
  const char* kept[] = {"result.end", "ParaView3U.vtk", "tecplfe.dat"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", control);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    std::string good[3];
    for (int n = 0; n < 3; ++n) {
      ASSERT_TRUE(d.exists(kept[n])) << kept[n];
      good[n] = d.read(kept[n]);
    }
    ASSERT_TRUE(d.exists("pav2_00000.vtk"));

    c.diverge(d, control);
    EXPECT_EQ(d.run(), 2) << d.boogie();
    const std::string log = d.boogie();
    ASSERT_NE(log.find("Solution diverged after "), std::string::npos) << log;
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(d.read(kept[n]) == good[n]) << kept[n] << " was overwritten";
    // The crash field: a result file of the grid's 900 cells whose field is
    // not the good one.
    ASSERT_TRUE(d.exists("result.csh")) << log;
    const std::string crash = d.read("result.csh");
    EXPECT_NE(crash.find("\nU 1260 900 3025 "), std::string::npos) << crash.substr(0, 300);
    EXPECT_NE(crash.find("\nC 900 "), std::string::npos);
    EXPECT_NE(crash, good[0]);
    EXPECT_TRUE(d.exists("pav2_00001.vtk"));
    EXPECT_NE(log.find("The diverged field is written to result.csh, pav2_00001.vtk; the result files of the "
                       "output options are left as they were\n"),
              std::string::npos)
        << log;
    EXPECT_FALSE(d.exists("result.end.tmp"));
  }
}

namespace {

// The last line of the log that is not blank.
std::string lastLogLine(const std::string& log) {
  std::string last;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    start = end + 1;
  }
  return last;
}

}  // namespace

// Every flow driver tests its field as the main driver does and fails the run
// on a divergence: the channel runs well once (letters Y, W, M), then again
// with relaxation factors of 1.9 (or a discharge the fast driver used to call
// converged at 3e5 m/s) through each driver, letter M and then X following.
// The run ends with status 2 (X does not make it 0), its error "Solution
// diverged after ..." ends the log, and the result files of the good run are
// left byte for byte as they were.
TEST(CrashOutputCase, EveryFlowDriverFailsTheRunOnADivergence) {
  struct Case {
    const char* name;
    std::string extra;
    std::string error = "Solution diverged after ";
    bool crashOutput = true;  // the field went to the crash names
  };
  const std::string relax = "K 3 1.9 1.9 1.9 1.9 1.9 1.9\n";
  const Case cases[] = {
      {"the main driver", relax},
      {"the fast driver (F 170 1)", relax + "F 170 1\n"},
      {"the fast driver at 5e6 l/s", "F 170 1\nF 237 1 5e6\nF 237 2 5e6\n"},
      {"the hydrostatic driver (F 68 1)", relax + "F 68 1\n"},
      {"the depth-averaged driver (F 68 3)", relax + "F 68 3\n"},
      {"the modular driver (F 328 1)", relax + "F 328 1\n"},
      {"grid sequencing (F 152 2)", relax + "F 152 2\n"},
      // Not a divergence: discharges that do not balance are refused before
      // the fast driver computes (no field to write under crash names).
      {"the fast driver with discharges that do not balance", "F 170 1\nF 237 2 6.0\n",
       "Error: the discharge groups do not balance", false},
  };
  const std::string control = replacedOnce(readTextFile(kChannel + "control"), "F 2 YW\n", "F 2 YWM\n");
  ASSERT_NE(control.find("F 2 YWM\n"), std::string::npos) << control;
  const char* kept[] = {"result.end", "ParaView3U.vtk", "tecplfe.dat"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", control);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    std::string good[3];
    for (int n = 0; n < 3; ++n) good[n] = d.read(kept[n]);

    d.write("control", replacedOnce(control, "F 2 YWM\n", "F 2 YWMX\n") + c.extra);
    EXPECT_EQ(d.run(), 2) << d.boogie();
    const std::string log = d.boogie();
    EXPECT_EQ(lastLogLine(log).rfind(c.error, 0), 0u) << log;
    EXPECT_EQ(log.find("Solution converged"), std::string::npos) << log;
    if (c.crashOutput) {
      for (int n = 0; n < 3; ++n) EXPECT_TRUE(d.read(kept[n]) == good[n]) << kept[n] << " was overwritten";
    }
  }
}

// A transient flow that diverges through any driver leaves the series of the
// good run as it was: the channel for 20 steps of 10 s with the levels of two
// points in `timeo`, run well, then again with relaxation factors of 1.9. The
// failed run ends with status 2, keeps its own series under `timeo.run` and
// says so, and `timeo` holds the good run's 20 lines byte for byte.
TEST(CrashOutputCase, ADivergedTransientFlowKeepsTheSeriesOfTheGoodRun) {
  const char* const drivers[] = {"", "F 170 1\n", "F 68 1\n", "F 68 3\n"};
  const std::string control =
      replacedOnce(readTextFile(kChannel + "control"), "K 1 6000\n", "K 1 20\n") + "F 33 10.0 20\n";
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("timei", "O 0 2 z 6 3 z 11 3\n");
    d.write("control", control + driver);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    const std::string good = d.read("timeo");
    ASSERT_EQ(std::count(good.begin(), good.end(), '\n'), 20) << good;

    d.write("control", control + driver + "K 3 1.9 1.9 1.9 1.9 1.9 1.9\n");
    EXPECT_EQ(d.run(), 2) << d.boogie();
    EXPECT_TRUE(d.read("timeo") == good) << "timeo: " << d.read("timeo");
    EXPECT_TRUE(d.exists("timeo.run"));
    const std::string log = d.boogie();
    const auto named = log.find("\nThe failed run wrote ");
    ASSERT_NE(named, std::string::npos) << log;
    const std::string line = log.substr(named + 1, log.find('\n', named + 1) - named - 1);
    EXPECT_NE(line.find("timeo.run"), std::string::npos) << line;
    EXPECT_NE(line.find("; the files of the earlier run are left as they were"), std::string::npos) << line;
  }
}

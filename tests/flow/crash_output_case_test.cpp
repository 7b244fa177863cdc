// A flow that diverges on the real engine (examples/channel): the run ends
// with status 2, the diverged field goes to the crash names (`result.csh` and
// a new numbered plan file), the log says so, and the result files of the last
// good run (the restart file `result.end`, the 3-D VTK file and the Tecplot
// file of the output options) are left byte for byte as they were.
#include <gtest/gtest.h>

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
         d.write("control", replacedOnce(control, "F 237 1 5.0\n", "F 237 1 5e6\n"));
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

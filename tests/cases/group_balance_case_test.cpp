// Discharge groups whose imposed discharges do not balance under a fixed
// water surface are refused before any flow driver computes, on the real
// engine: the inflow one group brings must leave through the others.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

const std::string kChannel =
    "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nK 1 2\nF 206 0\n";

struct Row {
  const char* name;
  std::string extra;
  bool refused;
  const char* sums = "";  // the sums the refusal names
};

class GroupBalance : public ::testing::TestWithParam<Row> {};

TEST_P(GroupBalance, IsDecidedBeforeTheFlowComputes) {
  const Row& r = GetParam();
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control", kChannel + r.extra);
  const int status = dir.run({"OMP_NUM_THREADS=1"});
  const std::string log = dir.boogie();
  const std::string error = "Error: the discharge groups do not balance: ";
  if (r.refused) {
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find(error + r.sums), std::string::npos) << log;
    EXPECT_NE(log.find("The discharges of the groups with faces: "), std::string::npos) << log;
    EXPECT_EQ(log.find("Iter: "), std::string::npos) << log;
    EXPECT_EQ(log.find("Error in continuity"), std::string::npos) << log;
  } else {
    EXPECT_EQ(log.find(error), std::string::npos) << log;
    EXPECT_NE(log.find("Iter: "), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupBalance,
    ::testing::Values(
        Row{"MoreInThanOut", "F 237 1 50.0\n", true,
            "the inflow groups bring 50000.000000 l/s and the outflow groups take 1000.000000 l/s"},
        Row{"LessInThanOut", "F 237 1 0.5\n", true,
            "the inflow groups bring 500.000000 l/s and the outflow groups take 1000.000000 l/s"},
        Row{"HydrostaticDriver", "F 237 1 50.0\nF 68 1\n", true, "the inflow groups bring 50000.000000 l/s"},
        Row{"DepthAveragedDriver", "F 237 1 50.0\nF 68 3\n", true, "the inflow groups bring 50000.000000 l/s"},
        Row{"FastDriver", "F 237 1 50.0\nF 170 1\n", true, "the inflow groups bring 50000.000000 l/s"},
        Row{"ModularDriver", "F 237 1 50.0\nF 328 1\n", true, "the inflow groups bring 50000.000000 l/s"},
        Row{"GridSequencing", "F 237 1 50.0\nF 152 2\n", true, "the inflow groups bring 50000.000000 l/s"},
        // Only the inflow group generated: the water leaves nowhere.
        Row{"NoOutflowGroup", "F 314 1 0\n", true,
            "the inflow groups bring 1000.000000 l/s and the outflow groups take 0.000000 l/s"},
        Row{"NoOutflowGroupDepthTest", "F 314 2 0\n", true,
            "the inflow groups bring 1000.000000 l/s and the outflow groups take 0.000000 l/s"},
        // The tolerance is 1e-6 of the larger sum: 5e-6 apart is refused
        // (the flow would fail its continuity test with 0.005 l/s), 5e-7
        // apart computes.
        Row{"JustOutsideTheTolerance", "F 237 1 1.000005\n", true,
            "the inflow groups bring 1000.005000 l/s and the outflow groups take 1000.000000 l/s"},
        Row{"JustInsideTheTolerance", "F 237 1 1.0000005\n", false},
        Row{"Balanced", "", false},
        // F 85 1 lets the water go unbalanced: the flow computes.
        Row{"ContinuityNotTested", "F 237 1 50.0\nF 85 1\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

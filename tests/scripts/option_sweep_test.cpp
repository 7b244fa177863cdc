// scripts/option_sweep.py and scripts/sweep_answer.py: the answer checks of
// the option sweep (the sections against the inflow, the log law, the field
// of an option that changes only how the answer is computed, the sediment
// balance, the runs that computed nothing, and the checks of the context
// bases: a transient flow, components, a multi-layer bed, the booked bed
// moves, vegetation and the momentum sources, a moving surface; the table of
// the bases; what the engine's log says of a run the checks have no answer
// for; the mirror of a symmetric channel, the normal depth, a start from rest
// against the main driver, a component's mass and front, the files of every
// interval, a data set that changes nothing and says nothing, dredging, one
// grain size under both bed models, the bed change of a method option, a
// threaded row against one thread and its repeats, each driver's baseline
// against the main driver's) on made-up runs. The cases are the
// classes of tests/scripts/option_sweep_checks.py, one test each.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

CommandOutput checks(const std::string& cls) {
  return runCommand("/usr/bin/python3 '" + std::string(TOVAK_SOURCE_DIR) + "/tests/scripts/option_sweep_checks.py' " +
                    cls + " 2>&1");
}

class OptionSweepChecks : public testing::TestWithParam<const char*> {};

TEST_P(OptionSweepChecks, HoldOnMadeUpRuns) {
  const CommandOutput o = checks(GetParam());
  EXPECT_EQ(o.status, 0) << o.text;
  EXPECT_NE(o.text.find("\nOK"), std::string::npos) << o.text;
}

INSTANTIATE_TEST_SUITE_P(OptionSweep, OptionSweepChecks,
                         testing::Values("Sections", "LogLaw", "Field", "SedimentBalance", "ComputedNothing", "Runs",
                                         "Transient", "Components", "Layers", "BookedMoves", "Sources",
                                         "MovingSurface", "SurfaceLimitRows", "Bases", "SubBed", "EngineSays", "Mirror",
                                         "NormalDepth", "AgainstMain", "ComponentMass", "IntervalFiles",
                                         "ChangesNothing", "Dredging", "OneSize", "MethodBedChange", "EveryDriver",
                                         "Threads", "DriverBaselines"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

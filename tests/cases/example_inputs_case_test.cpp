// The example projects with one input changed to a value that cannot be
// meant, or to one whose message must name where the trouble lies: each ends
// with its status and the log lines that say what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

const std::string kExamples = std::string(TOVAK_SOURCE_DIR) + "/examples/";

struct ExampleCase {
  const char* name;
  const char* example;
  std::string from, to;  // in the control file
  std::string koosurfTail;  // appended to koosurf
  int status;
  std::vector<std::string> lines;  // in the log
};

void runExampleCases(const std::vector<ExampleCase>& cases) {
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = kExamples + c.example + "/";
    const std::string control = readTextFile(dir + "control");
    ASSERT_NE(control.find(c.from), std::string::npos) << c.from;
    CaseDir d;
    d.write("koosurf", readTextFile(dir + "koosurf") + c.koosurfTail);
    d.write("control", replacedOnce(control, c.from, c.to));
    EXPECT_EQ(d.run({"OMP_WAIT_POLICY=passive"}), c.status) << d.boogie();
    for (const std::string& l : c.lines) EXPECT_TRUE(d.boogieHas(l)) << l << "\n" << d.boogie();
  }
}

const std::string kMIndex = "Second integer less than zero, or larger than what is given on F 50 data set";

}  // namespace

// The sand inflow of the dredged trench (M 1 1 0.00018) is a volume
// concentration: a negative one would take sand out through the inflow and
// 1e300 wrecks the bed, so both are refused before any computation. With
// G 1's fourth value 0 there is no size 1: the message names G 1.
TEST(ExampleInputsCase, TrenchInflowConcentrationsThatCannotBeMeant) {
  runExampleCases({
      {"negative", "dredged-trench", "M 1 1 0.00018\n", "M 1 1 -0.00018\n", "", 2,
       {"Error for M 1 1 data set", "The inflow concentration -0.00018 of grain size 1 must lie in 0..1"}},
      {"1e300", "dredged-trench", "M 1 1 0.00018\n", "M 1 1 1e300\n", "", 2,
       {"Error for M 1 1 data set", "The inflow concentration 1e+300 of grain size 1 must lie in 0..1"}},
      {"no grain size", "dredged-trench", "G 1 53 8 10 1\n", "G 1 53 8 10 0\n", "", 2,
       {"Error for M 1 1 data set", kMIndex,
        "The second integer of M 1 must lie in 0..0: the number of grain sizes (the fourth value of G 1, or F 79) "
        "is 0 and the number of water-quality components (F 50 or F 67) is 0"}},
  });
}

// A stray koosurf line asks for a grid far beyond G 1: the message of G 1
// is followed by the line that asks for it.
TEST(ExampleInputsCase, ChannelKoosurfLineBeyondG1IsNamed) {
  const std::string g1 = "Error, increase the G 1 values in control file and try again";
  runExampleCases({
      {"one stray line", "channel", "F 2 YW\n", "F 2 Y\n", "1000 1000 0 0 0 1.5\n", 252,
       {g1, "The two first integers on G 1 data set should be at least 1002 1002",
        "The sizes come from line 127 of the koosurf file: 1000 1000 0 0 0 1.5"}},
      {"two stray lines", "channel", "F 2 YW\n", "F 2 Y\n", "1000 1 0 0 0 1.5\n1 900 0 0 0 1.5\n", 252,
       {g1, "The two first integers on G 1 data set should be at least 1002 902",
        "The sizes come from lines 127 (largest i, 1000) and 128 (largest j, 900) of the koosurf file"}},
  });
}

// A time step of 1e308 s moves the trench's bed by 1e287 m in one step, the
// regridded cross-sections hold no cell, and the run ends -77: the log names
// the time step of F 33 after the cross-section report.
TEST(ExampleInputsCase, TrenchGridSplitByAHugeTimeStepNamesF33) {
  runExampleCases({
      {"F 33 1e308", "dredged-trench", "F 33 60.0 20\n", "F 33 1e308 20\n", "", 179,
       {"Error: Grid split for cross-section no 51",
        "The levels above come from time steps of 1e+308 s (F 33, or F 17): a time step too long for the flow or the "
        "bed change can empty a cross-section"}},
  });
}

// Refused and bad inputs go with a failure status: the inputs below are run
// by the real engine, which must not end with the normal status 1 (or 0, the
// status of letter X) once it has refused one. A value whose fault the
// control file already shows (it cannot be meant) is refused while the file
// is read, before anything is computed.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"

namespace {

struct StatusCase {
  const char* name;
  std::string control;
  std::vector<std::pair<std::string, std::string>> files;  // written into the project
  const char* directory;                                   // made in the project, or null
  int status;
  const char* message;  // for a failure the last text of the log; else a text it holds
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A control-file refusal names the line after its message.
bool refusalStands(const std::string& log, const std::string& message) {
  if (endsWith(log, message)) return true;
  const std::string place = (endsWith(message, "\n") ? "" : "\n") + std::string("At line ");
  return log.find(message + place) != std::string::npos;
}

struct RunResult {
  int status;
  std::string log;
};

RunResult runCase(const StatusCase& c) {
  CaseDir d;
  for (const auto& [name, text] : c.files) d.write(name, text);
  if (c.directory) d.mkdir(c.directory);
  d.write("control", c.control);
  const int status = d.run();
  return {status, d.boogie()};
}

class ErrorLineFails : public ::testing::TestWithParam<StatusCase> {};

// The status is the failure status of the message (0 and 1 become 2), and
// the message is the last thing logged: nothing runs after it.
TEST_P(ErrorLineFails, EndsWithTheMessageAndAFailureStatus) {
  const StatusCase& c = GetParam();
  const RunResult r = runCase(c);
  EXPECT_EQ(r.status, c.status) << r.log;
  EXPECT_TRUE(refusalStands(r.log, c.message)) << "log:\n" << r.log << "\nexpected:\n" << c.message;
}

const char kNDistribution[] =
    "Input error for N data set in control file: in TOVAK 2 there is only\n"
    "one grain size distribution for the N data sets, and it has number 0.\n"
    "If you want a spatially varying grain size distribution, use the fracres file\n\n";
const char kF209[] =
    "Error: the F 209 data set has to be used when generating mpi grids\nF 308 3 asks for part 3 of a divided grid, "
    "and letter Y would build it to its own depth: give F 209 with the reference depth that every part is built to\n";
const char kG50[] =
    "Error for G 50 data set in control file\nInteger no. 3 = 3\nEach integer of G 50 is 0, 1 or 2 (a stage computed "
    "in parallel or serially); integer no. 3 (counted from 0) is 3\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, ErrorLineFails,
    ::testing::Values(
        // (Flocculation without the sediment method 2 or 3 is a note: F 260
        // changes no computation, and the run goes on; F200Notes.)
        // Only distribution 0 exists; the fraction of distribution 1 is not kept.
        StatusCase{"NDistributionOne", "N 1 1 1.0\n", {}, nullptr, 2, kNDistribution},
        // Distribution 1 and a size outside the table: the size message ends it.
        StatusCase{"NDistributionOneSize50", "N 1 50 0.5\n", {}, nullptr, 2,
                   "Input error for N data set in control file, size 50, fraction 0.500000\nThe size of N must lie in 1..49: the sediment computation keeps at most 49 grain sizes\n"},
        // Letter U asks for a grid file that is not there; letter M after it never runs.
        StatusCase{"LetterUWithoutGridFile", "F 2 UM\n", {}, nullptr, 2, "Error: can not open 'unstruc' file\n"},
        // Letter H cannot create the grid file (a directory has its name).
        StatusCase{"LetterHCannotWrite", "F 2 YH\nG 1 23 8 11 1\n", {{"koosurf", straightChannelKoosurf()}},
                   "unstruc", 252, "Error: can not open 'unstruc' file\n"},
        // F 257 2 sends the grid to unstruc.dbg, reported in the log as well.
        StatusCase{"LetterHCannotWriteDebugGrid", "F 2 YH\nG 1 23 8 11 1\nF 257 2\n",
                   {{"koosurf", straightChannelKoosurf()}}, "unstruc.dbg", 252,
                   "Error: can not open 'unstruc.dbg' file\n"},
        // Letter H without a grid would write an empty grid file.
        StatusCase{"LetterHWithoutAGrid", "F 2 H\n", {}, nullptr, 2,
                   "Error: run letter H needs a grid, but no grid was read or generated (give letter U or Y first)\n"},
        // A negative or missing G 51 multiplier would feed negative or stale
        // sediment inflow.
        StatusCase{"G51Negative", "G 1 20 10 11 1\nG 51 -0.5\n", {}, nullptr, 2,
                   "Error for G 51 data set in control file\nInteger no. 1 = -0.500000\n"},
        StatusCase{"G51Missing", "G 1 20 10 11 2\nG 51 1.0\n", {}, nullptr, 2,
                   "Error for G 51 data set in control file\nInteger no. 2 = 1.000000\n"},
        // The pressure force of F 114 8 has no lateral form for F 496 2.
        StatusCase{"F496TwoWithF114Eight", "F 114 8\nF 496 2\n", {}, nullptr, 2,
                   "Error for gradients in j-direction: not coded yet\n\nF 496 2 with F 114 8: the pressure force of "
                   "F 114 8 has lateral forms for F 496 0 and 1 only\n"},
        // A negative F 355 C where a scheme reads it as a scale: the weight
        // (C - s)/C of F 114 9 leaves 0..1, the correction of F 114 8 turns
        // against the slope and its power is infinite at r = 0. Refused in
        // either order of the data sets, with the value.
        StatusCase{"F355NegativeWithF114Nine", "F 114 9\nF 355 0 -0.5\n", {}, nullptr, 2,
                   "Error for F 355 in control: C = -0.5 is negative. F 114 9 weighs the constant-height pressure "
                   "difference by (C - s)/C, s the slope of the bed across the cell: a negative C gives a weight "
                   "above 1 (1 + s/0.5) and the grid-line difference a negative one. Give C above 0\n\n"},
        // G 50 switches are 0, 1 or 2: a 3 would leave some stages parallel
        // and others serial.
        StatusCase{"G50ValueThree", "G 50 0 0 0 3 0 0 0 0 0 0\n", {}, nullptr, 2, kG50},
        StatusCase{"G50ValueThreeAtLetterX", "G 50 0 0 0 3 0 0 0 0 0 0\nF 2 X\n", {}, nullptr, 2, kG50},
        // F 370 third value 21 on a grid of 20 cross-sections.
        StatusCase{"F370BeyondTheGrid", "G 1 20 10 11 1\nF 370 1 2 21 3 1\n", {}, nullptr, 2,
                   "Error in control file: index on F 370 data set larger than number of cross-sections on W 1 data "
                   "set\nThe profile ends at cross-section 21 (third value), and G 1 gives 20\n"},
        // A divided run that would generate its part without the reference
        // depth of F 209, in either generator.
        StatusCase{"F308WithoutF209", "F 2 Y\nG 1 23 8 11 1\nF 308 3\n", {{"koosurf", straightChannelKoosurf()}},
                   nullptr, 2, kF209},
        StatusCase{"F308WithoutF209InTheSecondGenerator", "F 2 YH\nG 1 23 8 11 1\nF 308 3\nF 488 1\n",
                   {{"koosurf", straightChannelKoosurf()}}, nullptr, 2, kF209},
        StatusCase{"F355NegativeBeforeF114Eight", "F 355 1 -0.25\nF 114 8\n", {}, nullptr, 2,
                   "Error for F 355 in control: C = -0.25 is negative. F 114 8 corrects the pressure differences "
                   "along the grid lines by C times the height ratio of the grid line (F 355 1, F 496 0): a "
                   "negative C turns the correction against the slope, and its power form is infinite on a level "
                   "grid line. Give C of 0 or more\n\n"}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

class NormalEnd : public ::testing::TestWithParam<StatusCase> {};

// Status 1, and the log holds the text (a reported and kept value), or, for
// the rows with an empty text, no line that says Error at all.
TEST_P(NormalEnd, EndsWithStatusOne) {
  const StatusCase& c = GetParam();
  const RunResult r = runCase(c);
  EXPECT_EQ(r.status, c.status) << r.log;
  if (*c.message)
    EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
  else
    EXPECT_EQ(r.log.find("Error"), std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NormalEnd,
    ::testing::Values(
        // A zero multiplier is accepted.
        StatusCase{"G51ZeroAccepted", "G 1 20 10 11 1\nG 51 0\n", {}, nullptr, 1, ""},
        // The limits of the refusals above are accepted.
        StatusCase{"F260AfterF37Two", "F 37 2\nF 260 1\n", {}, nullptr, 1, ""},
        StatusCase{"NDistributionZero", "N 0 1 1.0\n", {}, nullptr, 1, ""},
        StatusCase{"F370OnTheLastCrossSection", "G 1 20 10 11 1\nF 370 1 2 20 3 1\n", {}, nullptr, 1, ""},
        StatusCase{"F308WithF209", "F 2 Y\nG 1 23 8 11 1\nF 308 3\nF 209 1.0\n", {{"koosurf", straightChannelKoosurf()}},
                   nullptr, 1, ""},
        StatusCase{"LetterHWrites", "F 2 YH\nG 1 23 8 11 1\n", {{"koosurf", straightChannelKoosurf()}}, nullptr, 1, ""},
        StatusCase{"F496OneWithF114Eight", "F 114 8\nF 496 1\n", {}, nullptr, 1, ""},
        StatusCase{"F496TwoWithF114Six", "F 114 6\nF 496 2\n", {}, nullptr, 1, ""},
        // A negative F 355 C where it shifts a weight held to 0..1 (F 114 10
        // with F 355 20), or where no scheme reads it; C = 0 with F 114 8.
        StatusCase{"F355NegativeWithF114Ten", "F 114 10\nF 355 20 -0.5\n", {}, nullptr, 1, ""},
        StatusCase{"F355NegativeWithF114Zero", "F 355 0 -0.5\n", {}, nullptr, 1, ""},
        StatusCase{"F355ZeroWithF114Eight", "F 114 8\nF 355 0 0\n", {}, nullptr, 1, ""},
        // C = 0 with F 114 9: no weight; taken as 0 and named.
        StatusCase{"F355ZeroWithF114Nine", "F 114 9\nF 355 0 0\n", {}, nullptr, 1,
                   "Warning for F 355 in control: C = 0 with F 114 9: the weight (C - s)/C of the constant-height "
                   "pressure difference has no value; it is taken as 0 at every slope"}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });


}  // namespace

// Run letters on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

// The names of the files in a project directory, sorted.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string noGridMessage(char letter) {
  return std::string("Error: run letter ") + letter +
         " needs a grid, but no grid was read or generated (give letter U or Y first)\n";
}

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// The result files of the example channel.
const char* const kResults[] = {"result.end", "ParaView3U.vtk", "tecplfe.dat"};

// The example channel run to its converged flow in the directory: the
// results a user would go back to.
void runTheChannel(const CaseDir& d) {
  d.write("control", readTextFile(kChannel + "control"));
  d.write("koosurf", readTextFile(kChannel + "koosurf"));
  ASSERT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << d.boogie();
  for (const char* name : kResults) ASSERT_TRUE(d.exists(name)) << name;
}

// The channel run well once, then its control file given the run letters
// `letters` (and `extra` data sets): what the second run must leave alone.
struct ChannelRunAgain {
  CaseDir d;
  std::vector<std::string> before;
  std::vector<std::string> files;
  ChannelRunAgain(const char* letters, const std::string& extra) {
    runTheChannel(d);
    for (const char* name : kResults) before.push_back(d.read(name));
    d.write("control",
            replacedOnce(readTextFile(kChannel + "control"), "F 2 YW\n", std::string("F 2 ") + letters + "\n") + extra);
  }
  // The results and the file list are as the good run left them.
  void expectUnchanged() const {
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(d.read(kResults[k]), before[k]) << kResults[k];
    EXPECT_EQ(filesIn(d.path()), files);
  }
};

}  // namespace

TEST(RunLetters, XEndsWithStatusZeroAndNothingAfterItRuns) {
  CaseResult r = runControl("F 2 XW\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.has("not available")) << r.boogie;
}

// The backwater of letter Q steps along the grid lines of block 1: without
// a grid there is nothing to step along, which is an error, not a success.
TEST(RunLetters, QWithoutAGridEndsWithAnError) {
  CaseResult r = runControl("F 2 Q\n");
  EXPECT_EQ(r.status, 2) << r.boogie;
  EXPECT_TRUE(endsWith(r.boogie, noGridMessage('Q'))) << r.boogie;
}

// A flow computation without a grid ends before it computes anything, with
// the message that names the missing grid and a failure status.
TEST(RunLetters, AFlowWithoutAGridEndsWithAnError) {
  CaseResult r = runControl("F 2 W\n");
  EXPECT_EQ(r.status, 2) << r.boogie;
  EXPECT_TRUE(endsWith(r.boogie, noGridMessage('W'))) << r.boogie;
  EXPECT_FALSE(r.has("residual not set")) << r.boogie;
}

// Every letter that computes on the grid or writes it refuses to start
// without one: the log ends with its message, the status is 2, and the
// directory holds nothing but the control file and the log. The letters
// that act only under an option are given it; C, G, S and W also in a
// transient run, where the time series is read first (G and S also with a
// time step just above 1e-8 s, the smallest that makes a run transient; at
// 1e-8 s the reading refuses letter S, and letters G and L, which step in
// time, as well).
TEST(RunLetters, LettersThatNeedAGridRefuseToRunWithoutOne) {
  const struct {
    char letter;
    const char* extra;
  } rows[] = {
      {'A', ""},        {'C', ""},         {'C', "F 33 60 2\n"}, {'D', ""},
      {'E', "F 50 1\n"}, {'F', ""},         {'G', "F 262 1 5e-6\nF 33 2e-8 2\n"},   {'G', "F 262 1 5e-6\nF 33 60 2\n"},
      {'H', ""},        {'I', ""},         {'J', ""},            {'K', ""},
      {'L', "F 311 1\nF 33 60 2\n"}, {'M', ""},        {'N', "F 248 1\n"},   {'N', "F 248 2\n"},
      {'O', ""},        {'P', ""},         {'Q', ""},            {'R', ""},
      {'S', "F 37 1\nF 33 2e-8 2\n"}, {'S', "F 37 1\nF 33 60 2\n"},           {'V', ""},
      {'W', ""},        {'W', "F 33 60 2\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(1, r.letter) + " " + r.extra);
    CaseDir d;
    d.write("control", std::string("F 2 ") + r.letter + "\n" + r.extra);
    EXPECT_EQ(d.run(), 2) << d.boogie();
    EXPECT_TRUE(endsWith(d.boogie(), noGridMessage(r.letter))) << d.boogie();
    EXPECT_EQ(filesIn(d.path()), (std::vector<std::string>{"boogie", "control"}));
  }
}

// The letters that act only under an option not given still run without a
// grid and end normally (Z, which converts a file, has its own cases).
TEST(RunLetters, LettersThatNeedNoGridRunWithoutOne) {
  for (const char* letters : {"L", "TNEG", "EGLN"}) {
    CaseResult r = runControl(std::string("F 2 ") + letters + "\n");
    EXPECT_EQ(r.status, 1) << letters << "\n" << r.boogie;
    EXPECT_FALSE(r.has("needs a grid")) << letters << "\n" << r.boogie;
  }
}

// The example channel with the results of a good run in its directory: a
// run string whose W or M comes before any U or Y ends with the message and
// status 2, computes nothing and leaves the results as they were.
TEST(RunLetters, LettersBeforeTheGridLeaveEarlierResultsAlone) {
  for (const char* letters : {"W", "WY", "M", "MY", "HY"}) {
    SCOPED_TRACE(letters);
    ChannelRunAgain a(letters, "");
    a.files = filesIn(a.d.path());
    const CaseDir& d = a.d;
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 2) << d.boogie();
    const std::string log = d.boogie();
    EXPECT_TRUE(endsWith(log, noGridMessage(letters[0]))) << log;
    EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
    EXPECT_EQ(log.find("Solution converged"), std::string::npos) << log;
    EXPECT_EQ(log.find("Generating grid"), std::string::npos) << log;  // Y never came
    a.expectUnchanged();
  }
}

TEST(RunLetters, TAndLettersWithoutWorkEndNormally) {
  // T does nothing; N does nothing unless F 248 asks; E writes only with
  // components; G computes only with F 262 1.
  CaseResult r = runControl("F 2 TNEG\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
}

// Letter W computes water flow only: F 37 ends the run with status -5 and
// its message before any flow is computed.
TEST(RunLetters, WaterFlowOnlyRefusesTheSedimentMethod) {
  CaseResult r = runControl("F 2 W\nF 37 1\n");
  EXPECT_EQ(r.status, 256 - 5) << r.boogie;
  EXPECT_TRUE(r.has("Error in control file. The F 37 data set should not be used\n"
                    "when computing only water flow (F 2 W)\n\n"))
      << r.boogie;
  EXPECT_FALSE(r.has("residual not set")) << r.boogie;
}

// A sediment run whose timei gives the discharges in time (D records) while
// an M data set gives inflow concentrations ends with status -6 before
// anything is computed or written, whichever letter comes first after the
// grid: the log has the message, then the line that names the cause, no
// flow iteration, and the results of the earlier run are left as they were.
TEST(RunLetters, SedimentInflowGivenTwiceEndsBeforeAnythingIsWritten) {
  // One short step: a run that went on would be over in a moment.
  const std::string sediment =
      "F 37 1\nF 33 60 1\nK 1 20\nF 4 0.5 50\nF 11 2.65 0.05\nS 1 0.0004 0.03\nN 0 1 1.0\nM 1 1 0.0001\n";
  const std::string message =
      "Error: Sediment inflow can not be specified in both the timei file and\n"
      "on the M data sets in the control file\n\n"
      "The timei file gives the discharges as a time series (D, N or Q records, or I records with a discharge), "
      "and the control file has 1 M data set(s) of inflow concentrations\n";
  // The letters read ahead are the ten characters the run string performs
  // (the blank and nine letters): S as the last of them, after letters that
  // write results.
  for (const char* letters : {"YS", "YMS", "YHJS", "YSM", "YGS", "YMTTTTTTS"}) {
    SCOPED_TRACE(letters);
    ChannelRunAgain a(letters, sediment);
    const CaseDir& d = a.d;
    d.write("timei", "D 0 5 5 0 0 0 0 0 0 0 1.0\nD 3600 5 5 0 0 0 0 0 0 0 1.0\n");
    a.files = filesIn(d.path());
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 256 - 6) << d.boogie();
    const std::string log = d.boogie();
    EXPECT_TRUE(endsWith(log, message)) << log;
    EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
    a.expectUnchanged();
  }
}

// The soil stress of letter N leaves the equation pointer Cf on a
// displacement field, away from its own block: the run's end frees every
// block all the same, and a letter X that ends the process at once leaves
// every block reachable, so that the leak check of a sanitized engine finds
// nothing (in a build without the sanitizers the runs end as they should).
TEST(RunLetters, TheSoilStressLeavesNoBlockUnfreed) {
  const struct {
    const char* letters;
    int status;
  } rows[] = {{"YWMN", 1}, {"YWMNX", 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.letters);
    CaseDir d;
    d.write("koosurf", readTextFile(kChannel + "koosurf"));
    d.write("control", replacedOnce(replacedOnce(readTextFile(kChannel + "control"), "F 2 YW\n",
                                                 std::string("F 2 ") + r.letters + "\nF 248 1\n"),
                                    "K 1 6000\n", "K 1 20\n"));
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive", "ASAN_OPTIONS=detect_leaks=1:exitcode=77"}),
              r.status)
        << d.boogie();
  }
}

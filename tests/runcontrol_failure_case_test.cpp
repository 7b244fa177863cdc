// A failed run in the directory of a good one, on the real engine: whatever
// fails (a flow that diverges in any driver, an error in continuity, a slide
// step or a sediment step that fails, a grid split, a file that cannot be
// written) and whatever letter follows, the run ends with a failure status,
// every file of the good run stays byte for byte, the log ends with the error
// (or repeats it after "The run ends with status"), and every file the failed
// run wrote is named in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/file_limit_run.h"
#include "support/reduced_examples.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kEnv = {"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"};

enum class Project {
  Channel,      // examples/channel, flow only (F 2 YW)
  Component,    // the channel with a component (F 50 1), whose letter E writes compres (F 2 YWE)
  Trench,       // examples/dredged-trench on its reduced grid, six sediment steps (F 2 YS)
  TrenchDunes,  // the same with the dune statistics of F 370 every step
};

using Lines = std::vector<std::pair<std::string, std::string>>;

// The project's control file with each line that starts with a key replaced
// by its value (dropped when the value is empty); a key that starts no line
// adds its value at the end.
std::string controlOf(Project p, const Lines& lines) {
  std::string base;
  if (p == Project::Channel) {
    base = readTextFile(kExampleRoot + "channel/control");
  } else if (p == Project::Component) {
    base = replacedOnce(readTextFile(kExampleRoot + "channel/control"), "F 2 YW\n", "F 2 YWE\nF 50 1\n");
  } else {
    base = reducedControl("dredged-trench",
                          {{"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}, {"F 329", ""}, {"G 24", ""}});
    if (p == Project::TrenchDunes) base += "F 370 1 2 20 3 2\n";
  }
  std::istringstream in(base);
  std::string out;
  std::vector<bool> used(lines.size(), false);
  for (std::string line; std::getline(in, line);) {
    bool replaced = false;
    for (std::size_t k = 0; k < lines.size() && !replaced; ++k)
      if (line.rfind(lines[k].first, 0) == 0) {
        if (!lines[k].second.empty()) out += lines[k].second + "\n";
        used[k] = replaced = true;
      }
    if (!replaced) out += line + "\n";
  }
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (!used[k] && !lines[k].second.empty()) out += lines[k].second + "\n";
  return out;
}

// The regular files of a directory and what they hold.
std::map<std::string, std::string> filesOf(const CaseDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(d.path()))
    if (e.is_regular_file()) out[e.path().filename().string()] = d.read(e.path().filename().string());
  return out;
}

// The good run of a project, once for all its rows.
struct GoodRun {
  CaseDir dir;
  std::map<std::string, std::string> files;
  int status = -1;
  explicit GoodRun(Project p) {
    if (p == Project::Channel || p == Project::Component)
      dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    else
      dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
    dir.write("control", controlOf(p, {}));
    status = dir.run(kEnv);
    files = filesOf(dir);
  }
};

GoodRun& goodRun(Project p) {
  static std::map<Project, std::unique_ptr<GoodRun>> runs;
  auto& run = runs[p];
  if (!run) run = std::make_unique<GoodRun>(p);
  return *run;
}

enum class Setup { None, ResultCannotBeWritten };

struct Row {
  const char* what;
  Project project;
  Lines lines;              // F 2 with the run letters, and the data sets of the failure
  std::string timei;        // written when not empty
  Setup setup = Setup::None;
  Lines files;              // further input files of the row (name, text)
};

const std::string kFast = "K 3 1.9 1.9 1.9 1.9 1.9 1.9";  // relaxation that makes every driver diverge

// A discharge of 1e8 m3/s from 210 s on: the flow of the fourth sediment step
// diverges after three good ones.
const std::string kFlood =
    "D 0 10 10 0 0 0 0 0 0 0\nD 200 10 10 0 0 0 0 0 0 0\nD 210 1e8 1e8 0 0 0 0 0 0 0\nD 1e6 1e8 1e8 0 0 0 0 0 0 0\n";

std::vector<Row> rows() {
  std::vector<Row> out;
  // Flow only, the default driver and the modular and grid-sequencing ones.
  for (const char* letters : {"YWM", "YWF", "YWH", "YWJ", "YWK", "YWV", "YWX"})
    out.push_back({"divergence", Project::Channel, {{"F 2 ", std::string("F 2 ") + letters}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}}});
  for (const char* letters : {"YWM", "YWJ", "YWX"})
    out.push_back({"error in continuity", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"F 237 2 ", "F 237 2 6.0"}}});
  out.push_back({"divergence", Project::Component, {{"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}}});
  out.push_back({"error in continuity", Project::Component, {{"F 237 2 ", "F 237 2 6.0"}}});
  for (const char* letters : {"YDM", "YDH", "YDJ", "YDX"})
    out.push_back({"failed slide step", Project::Channel, {{"F 2 ", std::string("F 2 ") + letters}}});
  out.push_back({"result file that cannot be written", Project::Channel, {{"F 2 ", "F 2 YWM"}}, "",
                 Setup::ResultCannotBeWritten});
  for (const char* letters : {"YWM", "YWX"}) {
    out.push_back({"divergence, F 328 1", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}, {"F 328 ", "F 328 1"}}});
    out.push_back({"divergence, F 152 2", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}, {"F 152 ", "F 152 2"}}});
    out.push_back({"divergence, F 170 1", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"K 3 ", kFast}, {"F 170 ", "F 170 1"}}});
  }
  for (const char* letters : {"YWM", "YWH"}) {
    out.push_back({"divergence, F 68 1", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"K 3 ", kFast}, {"F 68 ", "F 68 1"}}});
    out.push_back({"divergence, F 68 3", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"K 3 ", kFast}, {"F 68 ", "F 68 3"}}});
  }
  out.push_back({"divergence, F 152 2", Project::Channel,
                 {{"F 2 ", "F 2 YWH"}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}, {"F 152 ", "F 152 2"}}});
  // A value refused when the control file is read (a G 50 switch of 3)
  // fails the run before it writes anything.
  for (const char* letters : {"YWM", "YWX"})
    out.push_back({"refused at reading, G 50 value 3", Project::Channel,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"G 50 ", "G 50 0 0 0 3 0 0 0 0 0 0"}}});
  // Inside the sediment loop.
  for (const char* letters : {"YSM", "YSF", "YSH", "YSJ", "YSK", "YSV", "YSX"})
    out.push_back({"divergence in S", Project::Trench, {{"F 2 ", std::string("F 2 ") + letters}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}}});
  for (const char* letters : {"YSM", "YSX"})
    out.push_back({"divergence in S after three good steps", Project::Trench,
                   {{"F 2 ", std::string("F 2 ") + letters}, {"M 1 ", ""}}, kFlood});
  for (const char* letters : {"YSM", "YSH"})
    out.push_back({"grid split in S", Project::Trench, {{"F 2 ", std::string("F 2 ") + letters}, {"F 33 ", "F 33 1e308 20"}}});
  out.push_back({"failed sediment step without debugging letters", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 1 ", ""}, {"F 33 ", "F 33 1e308 20"}}});
  out.push_back({"dune statistics of a run that diverges in S", Project::TrenchDunes, {{"M 1 ", ""}}, kFlood});
  // Refused before S computes anything, after the reader has written the
  // echo of the series (timei.out.run): the message stays whole.
  out.push_back({"sediment inflow given in timei and on M", Project::Trench, {{"F 2 ", "F 2 YSM"}}, kFlood});
  // A dredging schedule whose feed fractions sum to 0.5 (one grain size):
  // refused at its F record before the series writes its echo.
  out.push_back({"refused at reading, bagger feed fractions summing to 0.5", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 386", "F 386 1 10"}}, "", Setup::None,
                 {{"bagger", "T 0 1000\nN 2 20 2 5\nZ 0.5\nF 0.5\n"}}});
  out.push_back({"refused at reading, bagger feed fractions all 0", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 386", "F 386 1 10"}, {"M 1 ", ""}}, "", Setup::None,
                 {{"bagger", "T 0 1000\nN 2 20 2 5\nZ 0.5\nF 0\n"}}});
  // A dune window beyond the grid: refused when the control file is read.
  out.push_back({"refused at reading, F 370 window beyond the grid", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 370", "F 370 1 2 40 3 2"}}});
  out.push_back({"divergence in S, F 328 1", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}, {"F 328 ", "F 328 1"}}});
  out.push_back({"divergence in S, F 152 2", Project::Trench,
                 {{"F 2 ", "F 2 YSM"}, {"F 237 1 ", "F 237 1 5e6"}, {"F 237 2 ", "F 237 2 5e6"}, {"F 152 ", "F 152 2"}}});
  for (const char* driver : {"F 170 1", "F 68 1", "F 68 3"})
    out.push_back({"divergence in S", Project::Trench,
                   {{"F 2 ", "F 2 YSM"}, {"K 3 ", kFast}, {std::string(driver).substr(0, 6), driver}}});
  return out;
}

std::vector<std::string> textLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) out.push_back(line);
  return out;
}

bool namesAnError(const std::string& line) {
  return line.find("Error") != std::string::npos || line.find("error") != std::string::npos ||
         line.find("ERROR") != std::string::npos;
}

std::string rowName(const Row& r) {
  std::string name = r.what;
  for (const auto& [key, value] : r.lines) name += " | " + (value.empty() ? "no " + key : value);
  return name;
}

}  // namespace

TEST(FailedRunCase, EveryFailureKeepsTheGoodRunAndSaysWhatItWrote) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(rowName(r));
    GoodRun& good = goodRun(r.project);
    ASSERT_EQ(good.status, 1) << good.dir.boogie();
    CaseDir d;
    for (const auto& [name, text] : good.files) d.write(name, text);
    d.write("control", controlOf(r.project, r.lines));
    if (!r.timei.empty()) d.write("timei", r.timei);
    for (const auto& [name, text] : r.files) d.write(name, text);
    // No file may grow beyond 64 KB: the result file (150 KB) is the first
    // that cannot be written to its end.
    const int status = r.setup == Setup::ResultCannotBeWritten ? runWithFileLimit(d, 64 * 1024, kEnv) : d.run(kEnv);
    const std::string log = d.boogie();
    const std::string tail = log.substr(log.size() > 1500 ? log.size() - 1500 : 0);

    // 1. A failure status.
    EXPECT_TRUE(status != 0 && status != 1 && status != -1) << "status " << status << "\n" << tail;

    // 2. Every file of the good run as it was (the inputs of the row aside).
    for (const auto& [name, text] : good.files) {
      if (name == "boogie" || name == "control" || (name == "timei" && !r.timei.empty())) continue;
      ASSERT_TRUE(d.exists(name)) << name << " is gone\n" << tail;
      EXPECT_TRUE(d.read(name) == text) << name << " changed\n" << tail;
    }

    // 3. The log ends with the error, or repeats it after naming the files.
    const std::vector<std::string> lines = textLines(log);
    ASSERT_FALSE(lines.empty());
    const auto repeated = log.rfind("\nThe run ends with status ");
    const auto named = log.rfind("\nThe failed run wrote ");
    if (repeated != std::string::npos) {
      EXPECT_TRUE(named == std::string::npos || named < repeated) << tail;
      // The error repeated (a message of several lines: its first line).
      const std::string after = log.substr(log.find('\n', repeated + 1) + 1);
      const std::string first = after.substr(0, after.find('\n'));
      EXPECT_TRUE(namesAnError(first) || first.find("diverged") != std::string::npos) << tail;
    } else {
      EXPECT_TRUE(namesAnError(lines.back())) << tail;
    }

    // 4. Every file the failed run wrote is named in the log.
    for (const auto& [name, text] : filesOf(d)) {
      if (name == "boogie" || name == "timei" || good.files.count(name)) continue;
      bool input = false;
      for (const auto& f : r.files) input = input || f.first == name;
      if (input) continue;
      EXPECT_NE(log.find(name), std::string::npos) << name << " is not named\n" << tail;
      // A run refused at reading has written nothing.
      EXPECT_NE(std::string(r.what).rfind("refused at reading", 0), 0u) << name << " is left\n" << tail;
    }
    if (r.setup == Setup::ResultCannotBeWritten) {
      EXPECT_EQ(status, 256 - 31) << tail;
      EXPECT_NE(log.find("Error: could not write file 'result.end"), std::string::npos) << tail;
    }
  }
}

// Two runs of a grid too large for the F 65 sizes, one after the other in one
// directory: both fail, and the files that exist to rescue the failure
// (control.new with the W 6 data sets the log points to, the block-grid lines
// koosurf.1, koosurf.2, koosurf.fin, koosurf.cor and koomin.fin) hold the
// second run's content under their own names, as the log names them.
TEST(FailedRunCase, TheReportsOfAnOverflowHoldTheRunThatWroteThem) {
  CaseDir d;
  d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  const std::string control =
      "F 2 YM\nG 1 23 8 11 1\nF 65 800 80000 50000 10000 1000\nF 27 2\nF 30 1 0 0 0 0 0\n"
      "W 7 2 10 5 1.5 2.5\nW 7 0 3 4 0.25 0.75\nP 2 1 1 1 0.123456789 0\n";
  const std::vector<std::string> reports = {"koosurf.1", "koosurf.fin", "koomin.fin", "koosurf.cor", "koosurf.2",
                                            "control.new"};
  d.write("control", control);
  ASSERT_EQ(d.run(kEnv), 256 - 4) << d.boogie();
  ASSERT_NE(d.read("control.new").find("W 7 2 10 5 "), std::string::npos) << d.read("control.new");
  d.write("control", replacedOnce(control, "W 7 2 10 5 1.5 2.5", "W 7 3 11 6 1.5 2.5"));
  // The block-grid lines are the same in both runs: marked, to tell them apart.
  for (const std::string& name : reports)
    if (name != "control.new") d.write(name, "the first run's " + name + "\n");
  ASSERT_EQ(d.run(kEnv), 256 - 4) << d.boogie();
  const std::string log = d.boogie();
  const std::string newControl = d.read("control.new");
  EXPECT_NE(newControl.find("W 7 3 11 6 "), std::string::npos) << newControl;
  EXPECT_EQ(newControl.find("W 7 2 10 5 "), std::string::npos) << newControl;
  EXPECT_NE(log.find("You may copy the W 6 data sets from control.new file"), std::string::npos) << log;
  for (const std::string& name : reports) {
    EXPECT_NE(d.read(name).rfind("the first run's", 0), 0u) << name << " holds the first run's";
    EXPECT_FALSE(d.read(name).empty()) << name;
    EXPECT_FALSE(d.exists(name + ".run")) << name;
  }
  EXPECT_NE(log.find("The failed run reports its failure in koosurf.1, koosurf.fin, koomin.fin, koosurf.cor, "
                     "koosurf.2, control.new, under their own names\n"),
            std::string::npos)
      << log;
}

// A grid too large for the F 65 sizes whose report cannot take its names:
// the overflow's error stands in the log whatever stands at control.new,
// koosurf.1 or koomin.fin, the log names the file that could not be written
// and never says that a file was written that was not, and no unfinished
// file of the report is left without a word.
TEST(FailedRunCase, AnOverflowWhoseReportCannotBeWrittenKeepsItsError) {
  namespace fs = std::filesystem;
  const std::string kLinesWritten = "The coordinates are written to the koosurf file.";
  struct Row {
    const char* name;
    std::function<bool(const std::string&)> place;  // false: the row cannot be set up here
    std::vector<std::string> lines;                 // in the log besides the error
    std::vector<std::string> absent = {};           // not in the log
  };
  const Row rows[] = {
      {"a directory at control.new", [](const std::string& p) { return fs::create_directory(p + "/control.new"); },
       {"The file 'control.new' is not written: 'control.new' is a directory",
        "Error: the file 'control.new' cannot be made ('control.new' is a directory)", kLinesWritten},
       {"cannot open file 'control' ", "control.new file on the W 6 data sets"}},
      {"a named pipe at control.new",
       [](const std::string& p) { return ::mkfifo((p + "/control.new").c_str(), 0644) == 0; },
       {"The file 'control.new' is not written: 'control.new' is a named pipe",
        "Error: the file 'control.new' cannot be made ('control.new' is a named pipe)"}},
      {"a directory at koomin.fin", [](const std::string& p) { return fs::create_directory(p + "/koomin.fin"); },
       {"The block-grid lines of block 1 are not written: the file 'koomin.fin' cannot be made ('koomin.fin' is a "
        "directory); koosurf.1, koosurf.fin, koomin.fin, koosurf.cor, koosurf.2 are missing\n",
        "The failed run reports its failure in control.new, under their own names"},
       {kLinesWritten, "reports its failure in koosurf.1"}},
      {"a directory at koosurf.2", [](const std::string& p) { return fs::create_directory(p + "/koosurf.2"); },
       {"The block-grid lines of block 1 are not written to the file 'koosurf.2', which cannot be made ('koosurf.2' "
        "is a directory)\n",
        "The failed run reports its failure in koosurf.1, koosurf.fin, koomin.fin, koosurf.cor, control.new, under "
        "their own names"},
       {kLinesWritten}},
      // An append-only koosurf.1 fails as it takes its name, while the
      // other block-grid lines are still being written.
      {"an append-only koosurf.1",
       [](const std::string& p) {
         std::ofstream(p + "/koosurf.1") << "earlier\n";
         return std::system(("chattr +a " + p + "/koosurf.1 2>/dev/null").c_str()) == 0;
       },
       {"The failed run had not finished writing koomin.fin.tmp, koosurf.cor.tmp, koosurf.fin.tmp; they are removed"},
       {"reports its failure in koosurf.1"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    d.write("control", "F 2 YM\nG 1 23 8 11 1\nF 65 800 80000 50000 10000 1000\n");
    if (!r.place(d.path())) {
      std::printf("skipped: %s cannot be set up here\n", r.name);
      continue;
    }
    const int status = d.run(kEnv);
    std::system(("chattr -a " + d.path() + "/koosurf.1 2>/dev/null").c_str());
    EXPECT_NE(status, 0);
    EXPECT_NE(status, 1);
    const std::string log = d.boogie();
    EXPECT_NE(log.find("Error: Unstructured arrays are too small. Increase with the F 65 data set.\n"),
              std::string::npos)
        << log;
    for (const std::string& line : r.lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    for (const std::string& line : r.absent) EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
    for (const auto& e : fs::directory_iterator(d.path()))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

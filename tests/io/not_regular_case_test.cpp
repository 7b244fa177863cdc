// A named pipe in place of the control file or a model file, on the real
// engine: it is refused as a file that cannot be read, with a word naming
// it, and the run neither waits on it nor replaces it. Each run has a time
// limit, so that an engine that waits shows as status 124 instead of holding
// the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/channel_file_cases.h"

namespace {

int runWithTimeLimit(const CaseDir& d) {
  return runCommand("cd '" + d.path() + "' && timeout 60 " + TOVAK_BIN + " >/dev/null").status;
}

void makePipe(const CaseDir& d, const std::string& name) {
  ASSERT_EQ(mkfifo((d.path() + "/" + name).c_str(), 0644), 0) << name;
}

bool isPipe(const CaseDir& d, const std::string& name) {
  struct stat st;
  return lstat((d.path() + "/" + name).c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A reader that loads the file through the scanner: an error with the
// reason, before the reader's own refusal or, for a file the run can go
// without, as the refusal.
std::string notRegular(const std::string& name) {
  return "Error: the " + name + " file is there, but it cannot be read: it is a named pipe, not a file";
}
// A reader that opens the file itself (the binary result file).
std::string notRegularWarning(const std::string& name) {
  return "Warning: '" + name + "' is not a regular file (a named pipe, a device or a directory); it cannot be read";
}

TEST(NotRegularCase, APipeAsTheControlFileIsRefusedAndLeftInPlace) {
  CaseDir d;
  makePipe(d, "control");
  EXPECT_EQ(runWithTimeLimit(d), 252) << d.boogie();
  EXPECT_TRUE(d.boogieHas(notRegular("control"))) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error, cannot open file 'control'")) << d.boogie();
  EXPECT_TRUE(isPipe(d, "control"));
}

TEST(NotRegularCase, APipeAsAModelFileIsRefusedAsAFileThatCannotBeRead) {
  struct Row {
    const char* name;
    std::string control;  // lines before the channel's
    std::vector<std::string> pipes;
    bool generate;  // a grid and result file made by a run before
    int status;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"koosurf for Y", "F 2 Y\n", {"koosurf"}, false, 252, {notRegular("koosurf"), "Error, can not open koosurf file"}},
      {"the result file for R", "F 2 YRM\n", {"result"}, false, 253,
       {notRegular("result"), "Error: have not been able to open the file 'result' for reading"}},
      {"the binary result file for R", "F 48 15\nF 2 YRM\n", {"resultb"}, false, 253,
       {notRegularWarning("resultb"), " cannot open file 'resultb' for reading "}},
      // The files beside the grid file, which the run can go without: one
      // that is there and cannot be read ends the run.
      {"the level file beside the grid file", "F 2 UM\n", {"koordina"}, true, 2, {notRegular("koordina")}},
      {"the fixed-bed file beside the grid file", "F 2 UM\n", {"koomin"}, true, 2, {notRegular("koomin")}},
      {"the roughness file beside the grid file", "F 2 UM\n", {"bedrough"}, true, 2, {notRegular("bedrough")}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir d;
    if (r.pipes[0] != "koosurf") d.write("koosurf", straightChannelKoosurf());
    if (r.generate) {
      d.write("control", "F 2 YH\n" + kChannelControl);
      ASSERT_EQ(d.run(), 1) << d.boogie();
    }
    for (const std::string& p : r.pipes) ASSERT_NO_FATAL_FAILURE(makePipe(d, p));
    d.write("control", r.control + kChannelControl);
    EXPECT_EQ(runWithTimeLimit(d), r.status) << d.boogie();
    for (const std::string& l : r.lines) EXPECT_NE(d.boogie().find(l), std::string::npos) << l << "\n" << d.boogie();
    for (const std::string& p : r.pipes) EXPECT_TRUE(isPipe(d, p)) << p;
  }
}

// A symbolic link whose file is gone names a file the user meant: a reader
// of a file the run can go without refuses it with its cause, as one that
// cannot be read, where it would take it for no file and compute without
// it. Over the readers of such files: the side files of the control file,
// the time series of a transient run, the concentrations of letter O; and
// the binary result file, which its reader probes itself.
TEST(NotRegularCase, ADanglingLinkIsRefusedWithItsCause) {
  struct Row {
    const char* file;
    std::string control;  // lines before the channel's
    int status;
    const char* line;
  };
  const std::string link = " file is there, but it cannot be read: it is a symbolic link to 'gone', which does not exist";
  const std::string transient = "F 2 YW\nF 237 1 1.0\nF 237 2 1.0\nF 33 10 3\nK 1 6\n";
  const Row rows[] = {
      {"inflow", "F 2 Y\n", 2, "Error: the inflow"},
      {"inspace", "F 2 Y\n", 2, "Error: the inspace"},
      {"cyclic", "F 174 1\nF 2 Y\n", 2, "Error: the cyclic"},
      {"timei", transient, 2, "Error: the timei"},
      {"con2res", "F 37 1\nF 2 YO\n", 2, "Error: the con2res"},
      {"resultb", "F 48 15\nF 2 YRM\n", 253, "Warning: the resultb"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    CaseDir d;
    d.write("koosurf", straightChannelKoosurf());
    d.write("control", r.control + kChannelControl);
    ASSERT_EQ(symlink("gone", (d.path() + "/" + r.file).c_str()), 0);
    EXPECT_EQ(runWithTimeLimit(d), r.status) << d.boogie();
    EXPECT_TRUE(d.boogieHas(r.line + link)) << d.boogie();
    // Nothing computed: the refusal comes before the flow.
    EXPECT_FALSE(d.boogieHas("Solution converged")) << d.boogie();
  }
}

}  // namespace

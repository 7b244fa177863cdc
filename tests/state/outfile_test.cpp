// Checked writes: a file that cannot be written to its end never replaces the
// earlier file of its name, and says so; a run that meets a full disk, an
// unwritable directory or a log it cannot write ends with a failure status.
#include "state/outfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/log.h"
#include "support/case_runner.h"
#include "support/file_limit_run.h"
#include "support/in_dir.h"
#include "support/tmpfs.h"
#include "support/stderr_run.h"

namespace fs = std::filesystem;

namespace {

// The exit status kWriteFailed becomes in the shell.
constexpr int kWriteFailedExit = kWriteFailed & 0xff;

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The straight channel: letter Y generates the grid, M writes result.end.
void writeChannel(const std::string& dir) {
  std::ofstream(dir + "/control") << "F 2 YM\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 293 1\n";
  std::ofstream(dir + "/koosurf") << straightChannelKoosurf();
}

// No file of this process may grow beyond `bytes` while it stands: a write
// past it fails as on a full disk.
class FileLimit {
 public:
  explicit FileLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, signal_);
  }

 private:
  struct rlimit before_ {};
  sighandler_t signal_;
};

// A directory made append-only while one lives (entries can be made in it,
// none removed or renamed); `made()` false where this process may not.
class AppendOnlyDirectory {
 public:
  explicit AppendOnlyDirectory(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &before_) != 0) return;
    int flags = before_ | FS_APPEND_FL;
    made_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~AppendOnlyDirectory() {
    if (made_) ioctl(fd_, FS_IOC_SETFLAGS, &before_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool made() const { return made_; }

 private:
  int fd_;
  int before_ = 0;
  bool made_ = false;
};

}  // namespace

// An unfinished file that cannot be removed after its write failed (an
// append-only directory refuses both its rename and its removal) is emptied
// and named in the log.
TEST(CheckedWrite, AnUnfinishedFileThatCannotBeRemovedIsNamed) {
  InProjectDir p;
  logTruncate();
  bool ok = true;
  {
    AppendOnlyDirectory fixed(".");
    if (!fixed.made()) GTEST_SKIP() << "no append-only directories here (chattr +a not permitted)";
    std::FILE* f = openWrite("result.end");
    ASSERT_NE(f, nullptr);
    std::fputs("new\n", f);
    ok = closeWrite(f);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fs::exists("result.end"));
  ASSERT_TRUE(fs::exists("result.end.tmp"));
  EXPECT_EQ(fs::file_size("result.end.tmp"), 0u);
  EXPECT_EQ(slurp("boogie"), "The unfinished file 'result.end.tmp' could not be removed (Operation not permitted)\n");
}

TEST(CheckedWrite, AFileTakesItsNameOnlyWhenComplete) {
  InProjectDir p;
  std::ofstream("result.end") << "earlier\n";
  std::FILE* f = openWrite("result.end");
  ASSERT_NE(f, nullptr);
  std::fputs("new\n", f);
  EXPECT_EQ(slurp("result.end"), "earlier\n");  // the earlier file stands while writing
  EXPECT_TRUE(closeWrite(f));
  EXPECT_EQ(slurp("result.end"), "new\n");
  EXPECT_FALSE(fs::exists("result.end.tmp"));
}

TEST(CheckedWrite, AFailedWriteKeepsTheEarlierFileAndRemovesTheUnfinishedOne) {
  InProjectDir p;
  std::ofstream("result.end") << "earlier\n";
  std::FILE* f = openWrite("result.end");
  ASSERT_NE(f, nullptr);
  {
    FileLimit limit(4);  // the write fails as on a full disk
    std::fputs("new and longer\n", f);
    EXPECT_FALSE(closeWrite(f));
  }
  EXPECT_EQ(slurp("result.end"), "earlier\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status("result.end.tmp")));
}

TEST(CheckedWrite, AnAppendThatFailsIsFound) {
  InProjectDir p;
  std::ofstream("timeo") << "0.5 1.0\n";
  std::FILE* f = openWrite("timeo", "a");
  ASSERT_NE(f, nullptr);
  {
    FileLimit limit(10);
    std::fputs("1.0 2.0\n", f);
    EXPECT_FALSE(closeWrite(f));
  }
}

TEST(CheckedWrite, TheInjectedFailureActsOnTheNthClose) {
  InProjectDir p;
  failNthClose(2);
  std::FILE* a = openWrite("a");
  std::FILE* b = openWrite("b");
  std::fputs("x", a);
  std::fputs("y", b);
  EXPECT_TRUE(closeWrite(a));
  EXPECT_FALSE(closeWrite(b));
  EXPECT_TRUE(fs::exists("a"));
  EXPECT_FALSE(fs::exists("b"));
  failNthClose(0);
}

// The result file cannot be written to its end (no file may grow beyond
// 16 KB): the run ends with the status of a failed write and names the file;
// the earlier result file is kept.
TEST(CheckedWriteCase, AResultFileThatCannotBeWrittenEndsTheRunAndKeepsTheEarlierFile) {
  CaseDir d;
  writeChannel(d.path());
  d.write("result.end", "earlier\n");
  const int status = runWithFileLimit(d, 16 * 1024);
  EXPECT_EQ(status, kWriteFailedExit) << d.boogie();
  // The run writes the new result beside the earlier one until it ends well.
  EXPECT_TRUE(d.boogieHas("Error: could not write file 'result.end.run' (File too large)")) << d.boogie();
  EXPECT_EQ(d.read("result.end"), "earlier\n");
  EXPECT_FALSE(d.exists("result.end.run.tmp"));
}

// A real full disk: a tmpfs filled up before the run. The log cannot take the
// message either: it goes to stderr; the run never ends as a success and the
// earlier result file survives.
TEST(CheckedWriteCase, AFullDiskLosesNoEarlierFileAndNeverEndsAsSuccess) {
  Tmpfs disk("size=256k");
  if (disk.path().empty()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << "): full-disk run skipped";
  writeChannel(disk.path());
  std::ofstream(disk.path() + "/result.end") << "earlier\n";
  fillUp(disk.path());
  CaseDir outside;
  const std::string err = outside.path() + "/stderr";
  const int status = runWithStderr(disk.path(), err);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, 1);
  EXPECT_EQ(slurp(disk.path() + "/result.end"), "earlier\n");
  const std::string said = slurp(disk.path() + "/boogie") + slurp(err);
  EXPECT_NE(said.find("boogie"), std::string::npos) << said;
}

// Room for the log but not for the results: the message stands in boogie.
TEST(CheckedWriteCase, ADiskThatFillsDuringTheResultsSaysSoInTheLog) {
  Tmpfs disk("size=60k");
  if (disk.path().empty()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << "): full-disk run skipped";
  writeChannel(disk.path());
  CaseDir outside;
  const int status = runWithStderr(disk.path(), outside.path() + "/stderr");
  EXPECT_EQ(status, kWriteFailedExit) << slurp(disk.path() + "/boogie");
  const std::string log = slurp(disk.path() + "/boogie");
  EXPECT_NE(log.find("Error: could not write file 'result.end' (No space left on device)"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(disk.path() + "/result.end"));
  EXPECT_FALSE(fs::exists(disk.path() + "/result.end.tmp"));
}

// A project directory that cannot be written: no log can be made; stderr says
// so and the status is a failure.
TEST(CheckedWriteCase, AnUnwritableDirectoryEndsWithAFailureOnStderr) {
  Tmpfs disk("size=256k");
  if (disk.path().empty()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << "): read-only run skipped";
  writeChannel(disk.path());
  disk.remountReadOnly();
  CaseDir outside;
  const std::string err = outside.path() + "/stderr";
  const int status = runWithStderr(disk.path(), err);
  EXPECT_EQ(status, 253);  // -3: the log cannot be made
  EXPECT_NE(slurp(err).find("tovak: cannot create the log file 'boogie' in this directory"), std::string::npos)
      << slurp(err);
}

// The same without a mount: `boogie` is a directory, so no log can be made.
TEST(CheckedWriteCase, ALogThatCannotBeMadeIsSaidOnStderr) {
  CaseDir d;
  writeChannel(d.path());
  d.mkdir("boogie");
  CaseDir outside;
  const std::string err = outside.path() + "/stderr";
  EXPECT_EQ(runWithStderr(d.path(), err), 253);
  EXPECT_NE(slurp(err).find("tovak: cannot create the log file 'boogie' in this directory"), std::string::npos)
      << slurp(err);
}

// The project directory of a good run made append-only: the next run fails
// with the status of a failed write, keeps the good run's files, and every
// unfinished file it could not remove is named in the log.
TEST(CheckedWriteCase, AnAppendOnlyDirectoryNamesWhatTheRunLeft) {
  CaseDir d;
  writeChannel(d.path());
  ASSERT_EQ(d.run(), 1) << d.boogie();
  const std::string result = d.read("result.end");
  int status = 0;
  std::string log;
  std::vector<std::string> left;
  {
    AppendOnlyDirectory fixed(d.path());
    if (!fixed.made()) GTEST_SKIP() << "no append-only directories here (chattr +a not permitted)";
    status = d.run();
    log = d.boogie();
  }
  EXPECT_EQ(status, kWriteFailedExit) << log;
  EXPECT_EQ(d.read("result.end"), result);
  for (const auto& e : fs::directory_iterator(d.path())) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) left.push_back(name);
  }
  EXPECT_FALSE(left.empty()) << "the run left nothing: the row shows nothing";
  for (const std::string& name : left)
    EXPECT_NE(log.find("The unfinished file '" + name + "' could not be removed"), std::string::npos)
        << name << " is not named:\n" << log;
}

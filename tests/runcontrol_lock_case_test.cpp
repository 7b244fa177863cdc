// One run per project directory: a second run started while the first one
// works says so on stderr and ends without touching the first one's files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runcontrol.h"
#include "support/case_runner.h"
#include "support/stderr_run.h"

namespace {

std::string runCapturingStderr(const CaseDir& d, int& status) {
  CaseDir outside;
  const std::string err = outside.path() + "/stderr";
  status = runWithStderr(d.path(), err);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(RunLockCase, ASecondRunInABusyDirectoryEndsWithoutTouchingIt) {
  CaseDir d;
  d.write("control", "F 2 X\n");
  d.write("boogie", "the log of the run at work\n");
  // The run at work: this process holds the directory's lock, exclusive or
  // shared; the lock a run takes is exclusive, so it is refused by either.
  int held = -1;
  for (int kind : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(kind == LOCK_EX ? "exclusive lock held" : "shared lock held");
    if (held >= 0) close(held);
    held = open(d.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, kind | LOCK_NB), 0);
    int status = 0;
    const std::string err = runCapturingStderr(d, status);
    EXPECT_EQ(status, kDirectoryBusy & 0xff);
    EXPECT_NE(err.find("tovak: another run is working in this project directory; this one ends without touching "
                       "its files"),
              std::string::npos)
        << err;
    EXPECT_EQ(d.boogie(), "the log of the run at work\n");
  }
  // Once the first run has ended (its lock given back), a run goes ahead.
  close(held);
  EXPECT_EQ(d.run(), 0) << d.boogie();
  // Every end gives the lock back: a run after a failed one goes ahead too.
  d.write("control", "F 2 Z\n");
  EXPECT_EQ(d.run(), 252);
  d.write("control", "F 2 X\n");
  EXPECT_EQ(d.run(), 0);
}

namespace {

constexpr uid_t kUser = 65534;  // a user other than root, for whom the modes hold

// The engine run in `project` as kUser, its stderr into `err`; the status.
int runAsUser(const std::string& project, const std::string& err) { return runWithStderr(project, err, kUser); }

// A project directory of kUser that kUser can write and enter but not list
// (mode 0300), with a control file, in a directory of its own.
struct UnlistedProject {
  CaseDir root;
  std::string project, err;
  UnlistedProject(const std::string& control) {
    chmod(root.path().c_str(), 0755);
    project = root.path() + "/project";
    err = root.path() + "/stderr";
    mkdir(project.c_str(), 0700);
    root.write("project/control", control);
    root.write("stderr", "");
    EXPECT_EQ(chown(project.c_str(), kUser, kUser), 0);
    EXPECT_EQ(chown((project + "/control").c_str(), kUser, kUser), 0);
    EXPECT_EQ(chown(err.c_str(), kUser, kUser), 0);
    chmod(project.c_str(), 0300);
  }
  ~UnlistedProject() { chmod(project.c_str(), 0755); }
  std::string stderrText() const { return root.read("stderr"); }
  std::string lock() const { return project + "/tovak.lock"; }
};

}  // namespace

// A directory the user can write and enter but not list cannot be opened to
// be locked: the lock is then the file 'tovak.lock', made there without
// following a link. A second run is kept out by it, also one that can list
// the directory (root here); and where no lock can be taken the run does not
// start.
TEST(RunLockCase, ADirectoryThatCannotBeListedIsLockedByItsLockFile) {
  {
    SCOPED_TRACE("the first run makes the lock file");
    UnlistedProject p("F 2 X\n");
    EXPECT_EQ(runAsUser(p.project, p.err), 0) << p.stderrText();
    struct stat st {};
    ASSERT_EQ(lstat(p.lock().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);
  }
  {
    SCOPED_TRACE("a run at work holds the lock file");
    UnlistedProject p("F 2 X\n");
    p.root.write("project/boogie", "the log of the run at work\n");
    p.root.write("project/tovak.lock", "");
    const int held = open(p.lock().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(runAsUser(p.project, p.err), kDirectoryBusy & 0xff);
    EXPECT_NE(p.stderrText().find("tovak: another run is working in this project directory; this one ends without "
                                  "touching its files"),
              std::string::npos)
        << p.stderrText();
    EXPECT_EQ(p.root.read("project/boogie"), "the log of the run at work\n");
    // A run that can list the directory honours the lock file as well.
    chmod(p.project.c_str(), 0755);
    int status = 0;
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(p.project.c_str()) != 0) _exit(127);
      execl(TOVAK_BIN, TOVAK_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    status = engineStatus(st);
    EXPECT_EQ(status, kDirectoryBusy & 0xff);
    EXPECT_EQ(p.root.read("project/boogie"), "the log of the run at work\n");
    close(held);
    chmod(p.project.c_str(), 0300);
    EXPECT_EQ(runAsUser(p.project, p.err), 0) << p.stderrText();
  }
  {
    SCOPED_TRACE("no lock can be taken: a link holds the lock file's name");
    UnlistedProject p("F 2 X\n");
    p.root.write("outside", "outside\n");
    ASSERT_EQ(symlink((p.root.path() + "/outside").c_str(), p.lock().c_str()), 0);
    EXPECT_EQ(runAsUser(p.project, p.err), kDirectoryBusy & 0xff);
    EXPECT_NE(p.stderrText().find("tovak: the project directory cannot be read (Permission denied), and the lock "
                                  "file 'tovak.lock' cannot be made in it (it is a symbolic link): without a lock "
                                  "another run could work here at the same time; this one ends without touching its "
                                  "files"),
              std::string::npos)
        << p.stderrText();
    EXPECT_EQ(p.root.read("outside"), "outside\n");
    struct stat st {};
    EXPECT_NE(lstat((p.project + "/boogie").c_str(), &st), 0);
  }
}

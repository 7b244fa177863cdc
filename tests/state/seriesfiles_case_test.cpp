// A run that writes the dune statistics (F 370) line by line, in the
// directory of a good run, killed or meeting a full disk: the files of the
// good run stay byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "support/case_runner.h"
#include "support/reduced_examples.h"
#include "support/tmpfs.h"

namespace fs = std::filesystem;

namespace {

// The reduced trench with the dune statistics every step, for `steps` steps.
std::string duneControl(int steps) {
  return reducedControl("dredged-trench", {{"G 1 ", "G 1 28 8 8 1"},
                                           {"K 1 ", "K 1 " + std::to_string(steps)},
                                           {"F 329", ""},
                                           {"G 24", ""}}) +
         "F 370 1 2 20 3 2\n";
}

std::map<std::string, std::string> filesIn(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[e.path().filename().string()] = s.str();
    }
  return out;
}

// The good run: its files (the log aside), with the dune series in them.
const std::map<std::string, std::string>& goodFiles() {
  static const std::map<std::string, std::string> files = [] {
    CaseDir d;
    d.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
    d.write("control", duneControl(6));
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=1"}), 1) << d.boogie();
    auto f = filesIn(d.path());
    f.erase("boogie");
    return f;
  }();
  return files;
}

void putGoodRun(const std::string& dir) {
  for (const auto& [name, text] : goodFiles()) std::ofstream(dir + "/" + name, std::ios::binary) << text;
}

// The good run's files as they were; the run's control file aside.
void expectGoodRunKept(const std::string& dir) {
  const auto now = filesIn(dir);
  for (const auto& [name, text] : goodFiles()) {
    if (name == "control") continue;
    const auto it = now.find(name);
    ASSERT_NE(it, now.end()) << name << " is gone";
    EXPECT_TRUE(it->second == text) << name << " changed";
  }
}

off_t sizeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Starts the engine in `dir` on one thread, with the default signal
// dispositions (a test binary started in the background of a script ignores
// SIGINT, and the engine keeps what it inherits) but for `ignored`, which it
// is started to ignore (0: none).
pid_t startEngine(const std::string& dir, int ignored = 0) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("OMP_NUM_THREADS", "1", 1);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGXCPU, SIGPIPE, SIGRTMIN})
      signal(s, s == ignored ? SIG_IGN : SIG_DFL);
    execl(TOVAK_BIN, TOVAK_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits until the run in `dir` has added lines to its dune series (wherever
// it writes them) beyond the good run's `grown` bytes; false when it never does.
bool waitForDuneLines(const std::string& dir, off_t grown) {
  for (int n = 0; n < 4000; ++n) {
    if (sizeOf(dir + "/dune.run") > grown || sizeOf(dir + "/dune") != grown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

// Killed while its dune series grows: whatever the signal, the good run's
// dune, dunediff and every other file stand as they were.
TEST(SeriesFilesCase, AKilledRunLeavesTheGoodRunsFiles) {
  ASSERT_TRUE(goodFiles().count("dune"));
  ASSERT_TRUE(goodFiles().count("dunediff"));
  const std::pair<int, std::string> signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"},   {SIGHUP, "SIGHUP"},
                                                 {SIGQUIT, "SIGQUIT"}, {SIGUSR1, "SIGUSR1"}, {SIGXCPU, "SIGXCPU"},
                                                 {SIGPIPE, "SIGPIPE"}, {SIGRTMIN, "SIGRTMIN+0"}, {SIGKILL, ""}};
  for (const auto& [sig, sigName] : signals) {
    SCOPED_TRACE(strsignal(sig));
    CaseDir d;
    putGoodRun(d.path());
    d.write("control", duneControl(100000));
    const off_t grown = static_cast<off_t>(goodFiles().at("dune").size());
    const pid_t pid = startEngine(d.path());
    ASSERT_GE(pid, 0);
    const bool writing = waitForDuneLines(d.path(), grown);
    kill(pid, sig);
    int wait = 0;
    waitpid(pid, &wait, 0);
    ASSERT_TRUE(writing) << "the run never wrote its dune series";
    EXPECT_TRUE(WIFSIGNALED(wait)) << d.boogie();
    EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == sig) << "ended by another signal";
    expectGoodRunKept(d.path());
    // A signal that can be caught: the log names what the run wrote, and the
    // stop is its last line; no unfinished ".tmp" file is left.
    const std::string log = d.boogie();
    if (sig != SIGKILL) {
      const std::string stop = "Error: the run was stopped by " + sigName + "\n";
      EXPECT_TRUE(log.size() >= stop.size() && log.compare(log.size() - stop.size(), stop.size(), stop) == 0) << log;
      const auto named = log.rfind("The failed run wrote ");
      ASSERT_NE(named, std::string::npos) << log;
      EXPECT_NE(log.find("dune.run", named), std::string::npos) << log;
      for (const auto& [name, text] : filesIn(d.path()))
        EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) << name << " is left";
    }
    // The next good run over the leftovers: every file under its own name,
    // its series as a good run's (not grown from the killed run's side
    // files), and no side file left.
    d.write("control", duneControl(6));
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=1"}), 1) << d.boogie();
    const auto after = filesIn(d.path());
    for (const char* name : {"dune", "dunediff"}) {
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_TRUE(after.at(name) == goodFiles().at(name)) << name << " differs from the good run's";
    }
    for (const auto& [name, text] : after)
      EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0) << name << " is left";
  }
}

// A disk that fills while the run goes on: with little room or more, the run
// that cannot write to its end fails and the good run's files stand.
TEST(SeriesFilesCase, AFullDiskLeavesTheGoodRunsFiles) {
  ASSERT_TRUE(goodFiles().count("dune"));
  int failedInTheSeries = 0;
  for (int room : {16, 48, 96, 160}) {
    SCOPED_TRACE(std::to_string(room) + " KB free");
    Tmpfs disk("size=2m");
    if (disk.path().empty()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << ")";
    putGoodRun(disk.path());
    std::ofstream(disk.path() + "/control") << duneControl(40);
    std::ofstream(disk.path() + "/reserve", std::ios::binary) << std::string(room * 1024, 'r');
    fillUp(disk.path());
    fs::remove(disk.path() + "/reserve");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(disk.path().c_str()) != 0) _exit(127);
      setenv("OMP_NUM_THREADS", "1", 1);
      freopen("/dev/null", "w", stderr);
      execl(TOVAK_BIN, TOVAK_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
    int wait = 0;
    waitpid(pid, &wait, 0);
    ASSERT_TRUE(WIFEXITED(wait));
    const int status = WEXITSTATUS(wait);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, 1);
    if (fs::exists(disk.path() + "/dune.run")) ++failedInTheSeries;
    fs::remove(disk.path() + "/filler");
    expectGoodRunKept(disk.path());
  }
  EXPECT_GT(failedInTheSeries, 0) << "no run reached its dune series before the disk was full";
}

// A run started to ignore a signal (nohup, a background job of a script)
// keeps ignoring it: SIGHUP after the log-out, SIGINT at the terminal, do not
// stop it while it writes its series.
TEST(SeriesFilesCase, ASignalTheRunWasStartedToIgnoreDoesNotStopIt) {
  for (int sig : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    CaseDir d;
    putGoodRun(d.path());
    d.write("control", duneControl(100000));
    const off_t grown = static_cast<off_t>(goodFiles().at("dune").size());
    const pid_t pid = startEngine(d.path(), sig);
    ASSERT_GE(pid, 0);
    const bool writing = waitForDuneLines(d.path(), grown);
    kill(pid, sig);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int wait = 0;
    const pid_t ended = waitpid(pid, &wait, WNOHANG);
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &wait, 0);
    }
    ASSERT_TRUE(writing) << "the run never wrote its dune series";
    EXPECT_EQ(ended, 0) << "the run ended on a signal it was started to ignore";
    EXPECT_EQ(d.boogie().find("Error: the run was stopped by"), std::string::npos) << d.boogie();
    expectGoodRunKept(d.path());
  }
}

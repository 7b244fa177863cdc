#include "state/seriesfiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "state/log.h"
#include "state/flowstate.h"
#include "state/outfile.h"
#include "state/scanner.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "state/runerror.h"

namespace {

namespace fs = std::filesystem;

const std::string kKept =
    "The failed run wrote timeo.run, trivik.run; the files of the earlier run are left as they were\n";

void put(const char* name, const char* mode, const char* text) {
  std::FILE* f = openSeries(name, mode);
  ASSERT_NE(f, nullptr) << name;
  std::fputs(text, f);
  ASSERT_TRUE(closeWrite(f)) << name;
}

// A project directory with the series of an earlier run and a log.
struct SeriesDir {
  InProjectDir p;
  SeriesDir() {
    logTruncate();
    p.dir().write("timeo", "1.0 earlier\n2.0 earlier\n");
    p.dir().write("trivik", "Iteration, Residuals\n1 0.5\n");
  }
  ~SeriesDir() { endSeriesRun(2); }
};

}  // namespace

// Outside a run a series file is written under its own name.
TEST(SeriesFiles, OutsideARunTheFileIsWrittenUnderItsName) {
  SeriesDir d;
  put("timeo", "w", "new\n");
  put("trivik", "a", "2 0.4\n");
  EXPECT_EQ(d.p.dir().read("timeo"), "new\n");
  EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
  EXPECT_FALSE(d.p.dir().exists("timeo.run"));
}

// A run that ends well (status 1, or 0 at letter X) leaves what writing in
// place would have left: "w" starts empty, "a" grows what was there; until
// the end the earlier files stand as they were.
TEST(SeriesFiles, AGoodRunGivesItsSeriesTheirNames) {
  for (int status : {1, 0}) {
    SCOPED_TRACE(status);
    SeriesDir d;
    beginSeriesRun();
    put("timeo", "w", "");
    put("timeo", "a", "60 run\n");
    put("trivik", "a", "2 0.4\n");
    put("trivik", "a", "3 0.3\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n");
    EXPECT_EQ(endSeriesRun(status), status);
    EXPECT_EQ(d.p.dir().read("timeo"), "60 run\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n3 0.3\n");
    EXPECT_FALSE(d.p.dir().exists("timeo.run"));
    EXPECT_FALSE(d.p.dir().exists("trivik.run"));
    EXPECT_EQ(d.p.dir().boogie(), "");
  }
}

// A failed run leaves the earlier series byte for byte and says where its
// own are; so does a status of its own (-77, say).
TEST(SeriesFiles, AFailedRunKeepsTheEarlierSeries) {
  for (int status : {2, -77}) {
    SCOPED_TRACE(status);
    SeriesDir d;
    beginSeriesRun();
    put("timeo", "w", "60 failed\n");
    put("trivik", "a", "2 1e30\n");
    bool kept = false;
    EXPECT_EQ(endSeriesRun(status, &kept), status);
    EXPECT_TRUE(kept);
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n");
    EXPECT_EQ(d.p.dir().read("timeo.run"), "60 failed\n");
    EXPECT_EQ(d.p.dir().read("trivik.run"), "Iteration, Residuals\n1 0.5\n2 1e30\n");
    EXPECT_EQ(d.p.dir().boogie(), kKept);
  }
}

// A run that wrote no series says nothing, and a second end finds no run.
TEST(SeriesFiles, ARunWithoutSeriesSaysNothing) {
  SeriesDir d;
  beginSeriesRun();
  EXPECT_EQ(endSeriesRun(2), 2);
  beginSeriesRun();
  put("timeo", "w", "x\n");
  EXPECT_EQ(endSeriesRun(2), 2);
  EXPECT_EQ(endSeriesRun(2), 2);
  EXPECT_EQ(d.p.dir().boogie(),
            "The failed run wrote timeo.run; the files of the earlier run are left as they were\n");
}

// The side file of a new run starts from the file of its own name, not from
// the side file an earlier failed run left.
TEST(SeriesFiles, ANewRunDoesNotGrowTheSideFileOfAnEarlierOne) {
  SeriesDir d;
  d.p.dir().write("trivik.run", "Iteration, Residuals\n1 0.5\n2 1e30\n");
  beginSeriesRun();
  put("trivik", "a", "2 0.4\n");
  EXPECT_EQ(endSeriesRun(1), 1);
  EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
}

// A directory that holds a series file's name: the file cannot be opened (it
// could not take that name at the end); one that appears during the run makes
// the end a failed write.
TEST(SeriesFiles, ANameHeldByADirectory) {
  {
    SeriesDir d;
    d.p.dir().mkdir("bootime");
    beginSeriesRun();
    EXPECT_EQ(openSeries("bootime", "w"), nullptr);
    EXPECT_EQ(openSeries("bootime", "a"), nullptr);
    EXPECT_FALSE(d.p.dir().exists("bootime.run"));
  }
  {
    SeriesDir d;
    beginSeriesRun();
    put("scour", "w", "Time iteration, time (sec), scour depth (m)\n");
    d.p.dir().mkdir("scour");
    EXPECT_EQ(endSeriesRun(1), kWriteFailed);
    EXPECT_NE(d.p.dir().boogie().find("Error: could not give the file 'scour.run' its name 'scour' ("),
              std::string::npos)
        << d.p.dir().boogie();
    EXPECT_TRUE(d.p.dir().exists("scour.run"));
  }
}

// A fatal error in a run: the line on the series stands above the error, so
// that the error stays the last text of the log; endProcess with a failure
// status says it too, and repeats the error after it.
TEST(SeriesFiles, AFatalEndKeepsTheEarlierSeries) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    SeriesDir d;
    EXPECT_EXIT(
        {
          beginSeriesRun();
          put("timeo", "w", "60 failed\n");
          put("trivik", "a", "2 1e30\n");
          fatal(-4, "Error: bed level is not a number\n");
        },
        testing::ExitedWithCode(256 - 4), "");
    EXPECT_EQ(d.p.dir().boogie(), kKept + "Error: bed level is not a number\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("timeo.run"), "60 failed\n");
  }
  {
    SeriesDir d;
    EXPECT_EXIT(
        {
          beginSeriesRun();
          logError("Error: out of memory\n");
          put("timeo", "w", "60 failed\n");
          put("trivik", "a", "2 1e30\n");
          endProcess(-1);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(d.p.dir().boogie(), "Error: out of memory\n" + kKept +
                                      "\nThe run ends with status -1 after this error, reported above:\n"
                                      "Error: out of memory\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
  }
}

// ---- Every file of a run (state/outfile.h) ----

namespace {

void write(const char* name, const char* mode, const char* text) {
  std::FILE* f = openWrite(name, mode);
  ASSERT_NE(f, nullptr) << name;
  std::fputs(text, f);
  ASSERT_TRUE(closeWrite(f)) << name;
}

}  // namespace

// In a run, a name that held a file before is written beside it; a free name
// is written under its own name. A good end gives the side files their names.
TEST(RunFiles, AnEarlierFileIsWrittenBesideUntilTheRunEndsWell) {
  SeriesDir d;
  d.p.dir().write("result.end", "earlier\n");
  beginRunFiles();
  write("result.end", "w", "new\n");
  write("pav2_00002.vtk", "w", "plan\n");
  write("result.end", "w", "newer\n");
  EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
  EXPECT_EQ(d.p.dir().read("result.end.run"), "newer\n");
  EXPECT_EQ(d.p.dir().read("pav2_00002.vtk"), "plan\n");
  EXPECT_FALSE(d.p.dir().exists("pav2_00002.vtk.run"));
  EXPECT_EQ(endRunFiles(1), 1);
  EXPECT_EQ(d.p.dir().read("result.end"), "newer\n");
  EXPECT_FALSE(d.p.dir().exists("result.end.run"));
  EXPECT_EQ(d.p.dir().boogie(), "");
}

// A failed end, and a run that failed and went on to its normal end: every
// file of the earlier run stands, and the log names every file the run wrote,
// the new ones too, whether written before or after the failure.
TEST(RunFiles, AFailedRunKeepsEveryEarlierFileAndNamesItsOwn) {
  for (bool wentOn : {false, true}) {
    SCOPED_TRACE(wentOn);
    SeriesDir d;
    d.p.dir().write("result.end", "earlier\n");
    d.p.dir().write("boogie.bed", "earlier bed log\n");
    RunErrorReported = 0;
    beginRunFiles();
    write("pav2_00002.vtk", "w", "plan\n");
    write("result.end", "w", "failed\n");
    write("boogie.bed", "a", "more\n");
    if (wentOn) failRun();
    bool named = false;
    EXPECT_EQ(endRunFiles(wentOn ? 1 : 2, &named), 2);
    RunErrorReported = 0;
    EXPECT_TRUE(named);
    EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
    EXPECT_EQ(d.p.dir().read("boogie.bed"), "earlier bed log\n");
    EXPECT_EQ(d.p.dir().read("boogie.bed.run"), "earlier bed log\nmore\n");
    EXPECT_EQ(d.p.dir().boogie(),
              "The failed run wrote pav2_00002.vtk, result.end.run, boogie.bed.run; the files of the earlier run are "
              "left as they were\n");
  }
}

// A reader in the run reads what the run wrote, not the earlier file.
TEST(RunFiles, AReaderReadsTheFileTheRunWrote) {
  SeriesDir d;
  d.p.dir().write("koosurf", "earlier\n");
  beginRunFiles();
  write("koosurf", "w", "written\n");
  Scanner s;
  ASSERT_TRUE(s.open("koosurf"));
  EXPECT_EQ(s.readLine(), "written");
  EXPECT_EQ(runFileName("koosurf"), "koosurf.run");
  EXPECT_EQ(runFileName("result.end"), "result.end");
  EXPECT_EQ(endRunFiles(1), 1);
}

// One side file that cannot take its name (a directory, a named pipe, an
// immutable or an append-only file holds it): none does, so that the files
// never hold two runs; the log names the one that stands in the way and the
// files of the run. The same when it is the only file to rename.
TEST(RunFiles, NoFileTakesItsNameWhenOneCannot) {
  enum class Held { Directory, Pipe, Immutable, AppendOnly };
  struct Row {
    const char* what;
    Held held;
    const char* reason;
  };
  const Row rows[] = {
      {"a directory", Held::Directory, "Is a directory"},
      {"a named pipe", Held::Pipe, "'scour' is a named pipe"},
      {"an immutable file", Held::Immutable, "Operation not permitted"},
      {"an append-only file", Held::AppendOnly, "Operation not permitted"},
  };
  for (const Row& r : rows)
    for (bool alone : {false, true}) {
      SCOPED_TRACE(std::string(r.what) + (alone ? ", the only file" : ", one of two"));
      SeriesDir d;
      const bool flagged = r.held == Held::Immutable || r.held == Held::AppendOnly;
      if (flagged) d.p.dir().write("scour", "earlier scour\n");
      beginRunFiles();
      if (!alone) put("timeo", "w", "new\n");
      put("scour", "w", "new scour\n");
      int fd = -1, attributes = 0;
      if (r.held == Held::Directory) {
        d.p.dir().mkdir("scour");
      } else if (r.held == Held::Pipe) {
        ASSERT_EQ(mkfifo("scour", 0644), 0);
      } else {
        fd = ::open("scour", O_RDONLY);
        attributes = r.held == Held::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
        if (fd < 0 || ioctl(fd, FS_IOC_SETFLAGS, &attributes) != 0) {
          if (fd >= 0) ::close(fd);
          endRunFiles(2);
          GTEST_SKIP() << "no immutable or append-only files here";
        }
      }
      const int status = endRunFiles(1);
      if (fd >= 0) {
        attributes = 0;
        ioctl(fd, FS_IOC_SETFLAGS, &attributes);
        ::close(fd);
      }
      EXPECT_EQ(status, kWriteFailed);
      if (!alone) {
        EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
        EXPECT_EQ(d.p.dir().read("timeo.run"), "new\n");
      }
      EXPECT_EQ(d.p.dir().read("scour.run"), "new scour\n");
      if (flagged) {
        EXPECT_EQ(d.p.dir().read("scour"), "earlier scour\n");
      }
      EXPECT_EQ(d.p.dir().boogie(), std::string("Error: could not give the file 'scour.run' its name 'scour' (") +
                                        r.reason + "); no file of the run is given its name\nThe failed run wrote " +
                                        (alone ? "" : "timeo.run, ") +
                                        "scour.run; the files of the earlier run are left as they were\n");
    }
}

// The directory refuses the renames to this process (run as another user
// than root): a sticky directory where the earlier files belong to another
// owner, and a directory that cannot be written. None is renamed.
TEST(RunFiles, NoFileTakesItsNameWhereTheDirectoryRefusesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make the files of another owner";
  GTEST_FLAG_SET(death_test_style, "fast");
  constexpr uid_t kOther = 65534;
  for (bool sticky : {true, false}) {
    SCOPED_TRACE(sticky ? "sticky directory, files of another owner" : "directory that cannot be written");
    SeriesDir d;
    // The earlier files and the directory belong to root; the run is another
    // user's. Without the sticky bit the directory is that user's, and made
    // read-only before the end.
    d.p.dir().write("scour", "earlier scour\n");
    ASSERT_EQ(chmod("boogie", 0666), 0);
    if (sticky) {
      ASSERT_EQ(chmod(".", 01777), 0);
    } else {
      ASSERT_EQ(chown(".", kOther, kOther), 0);
    }
    EXPECT_EXIT(
        {
          if (setgid(kOther) != 0 || setuid(kOther) != 0) std::_Exit(99);
          beginRunFiles();
          put("timeo", "w", "new\n");
          put("scour", "w", "new scour\n");
          if (!sticky && chmod(".", 0555) != 0) std::_Exit(98);
          std::_Exit(endRunFiles(1) & 0xff);
        },
        testing::ExitedWithCode(kWriteFailed & 0xff), "");
    chmod(".", 0755);
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("scour"), "earlier scour\n");
    EXPECT_EQ(d.p.dir().read("timeo.run"), "new\n");
    EXPECT_EQ(d.p.dir().read("scour.run"), "new scour\n");
    EXPECT_EQ(d.p.dir().boogie(), std::string("Error: could not give the file 'timeo.run' its name 'timeo' (") +
                                      (sticky ? "Operation not permitted" : "the directory: Permission denied") +
                                      "); no file of the run is given its name\nThe failed run wrote timeo.run, "
                                      "scour.run; the files of the earlier run are left as they were\n");
  }
}

// A sticky directory of another owner keeps only the files of other owners:
// the run's own files, earlier ones and new ones, take their names there, and
// the run ends as it would anywhere.
TEST(RunFiles, TheRunsOwnFilesTakeTheirNamesInAStickyDirectoryOfAnotherOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another owner than the directory's";
  GTEST_FLAG_SET(death_test_style, "fast");
  constexpr uid_t kOther = 65534;
  SeriesDir d;
  d.p.dir().write("result.end", "earlier\n");
  // The directory is root's and sticky; the earlier files are the run's.
  for (const char* name : {"timeo", "trivik", "result.end", "boogie"})
    ASSERT_EQ(chown(name, kOther, kOther), 0) << name;
  ASSERT_EQ(chmod(".", 01777), 0);
  EXPECT_EXIT(
      {
        if (setgid(kOther) != 0 || setuid(kOther) != 0) std::_Exit(99);
        beginRunFiles();
        put("timeo", "w", "new\n");
        put("trivik", "a", "2 0.4\n");
        write("result.end", "w", "new result\n");
        write("result.0007", "w", "numbered\n");
        std::_Exit(endRunFiles(1) & 0xff);
      },
      testing::ExitedWithCode(1), "");
  chmod(".", 0755);
  EXPECT_EQ(d.p.dir().read("timeo"), "new\n");
  EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
  EXPECT_EQ(d.p.dir().read("result.end"), "new result\n");
  EXPECT_EQ(d.p.dir().read("result.0007"), "numbered\n");
  for (const char* name : {"timeo.run", "trivik.run", "result.end.run"}) EXPECT_FALSE(d.p.dir().exists(name)) << name;
  EXPECT_EQ(d.p.dir().boogie(), "");
}

// A rename that fails all the same (the name taken by a directory after the
// check): the log says which files hold which run and names the new files of
// the run, which stand under their own names.
TEST(RunFiles, ARenameThatFailsMidwayNamesEveryFileOfTheRun) {
  SeriesDir d;
  beginRunFiles();
  put("timeo", "w", "new\n");
  put("trivik", "a", "2 0.4\n");
  write("result.0007", "w", "numbered\n");
  write("paru3_00007.vtk", "w", "plan\n");
  onEachRename([](const std::string& name) {
    if (name == "timeo" && ::unlink("trivik") == 0) ::mkdir("trivik", 0755);
  });
  const int status = endRunFiles(1);
  onEachRename(nullptr);
  EXPECT_EQ(status, kWriteFailed);
  EXPECT_EQ(d.p.dir().read("timeo"), "new\n");
  EXPECT_EQ(d.p.dir().read("trivik.run"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
  EXPECT_EQ(d.p.dir().boogie(),
            "Error: could not give the file 'trivik.run' its name 'trivik' (Is a directory); the files timeo hold "
            "this run, trivik hold the earlier run, and this run's are trivik.run; the new files of this run are "
            "result.0007, paru3_00007.vtk\n");
}

// The signals that stop a run as SIGTERM does, with the names the log gives
// them: every one that can be caught and ends the process by default, but
// those of a fault of the process.
struct StopSignalRow {
  int sig;
  std::string name;
};
std::vector<StopSignalRow> stopSignals() {
  return {{SIGTERM, "SIGTERM"},     {SIGINT, "SIGINT"},     {SIGHUP, "SIGHUP"},       {SIGQUIT, "SIGQUIT"},
          {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"},   {SIGALRM, "SIGALRM"},     {SIGVTALRM, "SIGVTALRM"},
          {SIGPROF, "SIGPROF"},     {SIGXCPU, "SIGXCPU"},   {SIGXFSZ, "SIGXFSZ"},     {SIGPIPE, "SIGPIPE"},
          {SIGIO, "SIGIO"},         {SIGPWR, "SIGPWR"},     {SIGSTKFLT, "SIGSTKFLT"}, {SIGRTMIN, "SIGRTMIN+0"},
          {SIGRTMIN + 5, "SIGRTMIN+5"}, {SIGRTMAX, "SIGRTMIN+" + std::to_string(SIGRTMAX - SIGRTMIN)}};
}

// Sends `sig` to this process from another one, as `kill` does, and returns
// once it has been delivered.
void sendFromOutside(int sig) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    kill(parent, sig);
    _exit(0);
  }
  int wait = 0;
  waitpid(child, &wait, 0);
}

// A stop signal while the files take their names waits for the last rename:
// every file holds the new run, the log says so, and the process ends by the
// signal. When the end fails all the same, the stop is an error after it.
TEST(RunFiles, AStopDuringTheRenamesWaitsForTheLast) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const StopSignalRow& row : stopSignals())
    for (bool fails : {false, true}) {
      const int sig = row.sig;
      SCOPED_TRACE(row.name + (fails ? ", a rename fails" : ""));
      SeriesDir d;
      d.p.dir().write("result.end", "earlier\n");
      static int stop;
      static bool failLater;
      stop = sig;
      failLater = fails;
      EXPECT_EXIT(
          {
            signal(sig, SIG_DFL);
            beginRunFiles();
            put("timeo", "w", "new\n");
            put("trivik", "a", "2 0.4\n");
            write("result.end", "w", "new result\n");
            onEachRename([](const std::string& name) {
              if (name != "timeo") return;
              sendFromOutside(stop);
              if (failLater && ::unlink("result.end") == 0) ::mkdir("result.end", 0755);
            });
            std::exit(endRunFiles(1) & 0xff);
          },
          testing::KilledBySignal(sig), "");
      const std::string& stopped = row.name;
      EXPECT_EQ(d.p.dir().read("timeo"), "new\n");
      EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
      if (!fails) {
        EXPECT_EQ(d.p.dir().read("result.end"), "new result\n");
        EXPECT_FALSE(d.p.dir().exists("timeo.run") || d.p.dir().exists("trivik.run") ||
                     d.p.dir().exists("result.end.run"));
        EXPECT_EQ(d.p.dir().boogie(), "The run was stopped by " + stopped + " after its files had taken their names\n");
      } else {
        EXPECT_EQ(d.p.dir().read("result.end.run"), "new result\n");
        EXPECT_EQ(d.p.dir().boogie(),
                  "Error: could not give the file 'result.end.run' its name 'result.end' (Is a directory); the files "
                  "timeo, trivik hold this run, result.end hold the earlier run, and this run's are result.end.run\n"
                  "Error: the run was stopped by " + stopped + "\n");
      }
    }
}

// A stop at any moment of a file's life leaves no temporary file: just after
// it is made, and just before it takes its name at its close, for a series
// copied to its side name and for a file written anew.
TEST(RunFiles, AStopAtAnyMomentOfAFileRemovesItsTemporary) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (bool series : {true, false})
    for (bool made : {true, false}) {
      SCOPED_TRACE(std::string(series ? "timeo (a)" : "result.end (w)") + (made ? ", just made" : ", at its close"));
      SeriesDir d;
      d.p.dir().write("result.end", "earlier\n");
      static bool stopWhenMade;
      stopWhenMade = made;
      EXPECT_EXIT(
          {
            signal(SIGTERM, SIG_DFL);
            beginRunFiles();
            onTempStep([](const std::string&, bool m) {
              if (m == stopWhenMade) raise(SIGTERM);
            });
            if (series)
              put("timeo", "a", "3.0 new\n");
            else
              write("result.end", "w", "new result\n");
            std::exit(0);
          },
          testing::KilledBySignal(SIGTERM), "");
      for (const auto& entry : fs::directory_iterator(d.p.dir().path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) << name << " is left";
      }
      EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
      EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
      EXPECT_NE(d.p.dir().boogie().find("Error: the run was stopped by SIGTERM"), std::string::npos) << d.p.dir().boogie();
    }
}

// A run stopped by a signal after writing more names than the stop line's
// room holds: the line lists what fits, whole names only, counts the rest,
// and ends as it always does, so that the stop stands on a line of its own.
TEST(RunFiles, AStoppedRunOfManyFilesCountsTheNamesBeyondItsLine) {
  GTEST_FLAG_SET(death_test_style, "fast");
  SeriesDir d;
  d.p.dir().write("result.end", "earlier\n");
  constexpr int kFiles = 3000;
  EXPECT_EXIT(
      {
        beginRunFiles();
        write("result.end", "w", "new\n");
        char name[32];
        for (int n = 1; n <= kFiles; ++n) {
          std::snprintf(name, sizeof name, "result.%05d", n);
          write(name, "w", "x\n");
        }
        raise(SIGTERM);
      },
      testing::KilledBySignal(SIGTERM), "");
  const std::string log = d.p.dir().boogie();
  const std::string head = "The failed run wrote result.end.run, result.00001, result.00002, ";
  ASSERT_EQ(log.compare(0, head.size(), head), 0) << log.substr(0, 200);
  const std::string tail = " more; the files of the earlier run are left as they were\n"
                           "Error: the run was stopped by SIGTERM\n";
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << log.substr(log.size() - 300);
  // The listed names and the count make up every file, and the last listed
  // name is whole.
  const std::size_t more = log.rfind(" and ");
  ASSERT_NE(more, std::string::npos);
  const int counted = std::atoi(log.c_str() + more + 5);
  const std::string list = log.substr(0, more);
  int listed = 0;
  for (std::size_t at = list.find("result."); at != std::string::npos; at = list.find("result.", at + 1)) ++listed;
  EXPECT_EQ(listed + counted, kFiles + 1);
  EXPECT_GT(counted, 0);
  char last[32];
  std::snprintf(last, sizeof last, ", result.%05d", listed - 1);
  EXPECT_EQ(list.substr(list.size() - std::strlen(last)), last);
  EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
}

// Mid-run, every stop signal ends the run as SIGTERM does: the unfinished
// file goes, the log names what the run wrote (its results under their side
// names, its reports of the failure under their own) and then the stop, and
// the process ends by the signal.
TEST(RunFiles, EveryStopSignalStopsARunAndIsNamed) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const StopSignalRow& row : stopSignals()) {
    SCOPED_TRACE(row.name);
    SeriesDir d;
    d.p.dir().write("result.end", "earlier\n");
    d.p.dir().write("control.new", "earlier control.new\n");
    static int stop;
    stop = row.sig;
    EXPECT_EXIT(
        {
          signal(stop, SIG_DFL);
          beginRunFiles();
          write("result.end", "w", "new\n");
          std::FILE* f = openWrite("control.new", "w", FileKind::FailureReport);
          std::fputs("new control.new\n", f);
          closeWrite(f);
          f = openWrite("result.end", "w");  // unfinished at the stop
          std::fputs("half", f);
          sendFromOutside(stop);
          std::exit(0);
        },
        testing::KilledBySignal(row.sig), "");
    EXPECT_EQ(d.p.dir().boogie(),
              "The failed run wrote result.end.run; the files of the earlier run are left as they were\n"
              "The failed run reports its failure in control.new, under their own names\n"
              "Error: the run was stopped by " + row.name + "\n");
    EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
    EXPECT_EQ(d.p.dir().read("control.new"), "new control.new\n");
    EXPECT_EQ(d.p.dir().read("result.end.run"), "new\n");
    EXPECT_FALSE(d.p.dir().exists("result.end.run.tmp"));
  }
}

// The file-size limit met by a write of the run is no stop: the write fails,
// as on a full disk, and the run goes on to report it.
TEST(RunFiles, TheFileSizeLimitFailsTheWriteAndDoesNotStopTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  SeriesDir d;
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_DFL);
        beginRunFiles();
        std::FILE* f = openWrite("result.end", "w");
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::fputs("more than eight bytes\n", f);
        std::exit(closeWrite(f) ? 1 : 3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_FALSE(d.p.dir().exists("result.end"));
}

// A handler another part of the process installed before the run (a
// profiler's timer) stays its own, and one the process ignores stays ignored.
TEST(RunFiles, AHandlerOfAnotherPartStaysItsOwn) {
  GTEST_FLAG_SET(death_test_style, "fast");
  SeriesDir d;
  EXPECT_EXIT(
      {
        static volatile sig_atomic_t ticks = 0;
        signal(SIGPROF, [](int) { ticks = ticks + 1; });
        signal(SIGUSR2, SIG_IGN);
        beginRunFiles();
        write("result.end", "w", "new\n");
        sendFromOutside(SIGPROF);
        sendFromOutside(SIGUSR2);
        std::exit(ticks == 1 && endRunFiles(1) == 1 ? 5 : 6);
      },
      testing::ExitedWithCode(5), "");
  EXPECT_EQ(d.p.dir().read("result.end"), "new\n");
  EXPECT_EQ(d.p.dir().boogie(), "");
}

// A report of the failure (control.new, the block-grid lines of an overflow,
// the crash field) is written under its own name: at a failed end it holds
// this run's report, the results of the earlier run stand, and the log names
// the reports apart; at a good end it is one more file of the run.
TEST(RunFiles, AReportOfTheFailureTakesItsOwnName) {
  for (bool failed : {true, false}) {
    SCOPED_TRACE(failed ? "failed end" : "good end");
    SeriesDir d;
    d.p.dir().write("result.end", "earlier\n");
    d.p.dir().write("control.new", "earlier control.new\n");
    beginRunFiles();
    write("result.end", "w", "new\n");
    for (const char* name : {"koosurf.1", "control.new", "koosurf.1"}) {
      std::FILE* f = openWrite(name, "w", FileKind::FailureReport);
      ASSERT_NE(f, nullptr);
      std::fprintf(f, "this run's %s\n", name);
      ASSERT_TRUE(closeWrite(f));
    }
    EXPECT_FALSE(d.p.dir().exists("control.new.run"));
    EXPECT_EQ(d.p.dir().read("control.new"), "this run's control.new\n");
    bool named = false;
    EXPECT_EQ(endRunFiles(failed ? -4 : 1, &named), failed ? -4 : 1);
    EXPECT_EQ(named, failed);
    EXPECT_EQ(d.p.dir().read("control.new"), "this run's control.new\n");
    EXPECT_EQ(d.p.dir().read("koosurf.1"), "this run's koosurf.1\n");
    EXPECT_EQ(d.p.dir().read("result.end"), failed ? "earlier\n" : "new\n");
    EXPECT_EQ(d.p.dir().boogie(),
              failed ? "The failed run wrote result.end.run; the files of the earlier run are left as they were\n"
                       "The failed run reports its failure in koosurf.1, control.new, under their own names\n"
                     : "");
  }
}

// A file of the run replaced during the run (a symbolic link to a file
// outside the project, a hard link to one, a copy put in its place), after
// the run last wrote it: a series under its side name (appended or written
// anew), a result beside an earlier file, a file new to the project under
// its own name. A good end gives no file its name: the earlier results stand,
// the outside file is untouched, and the log names the file and what stands
// there (status -31). A failed end names it apart from the files it wrote.
TEST(RunFiles, AFileReplacedDuringTheRunTakesNoName) {
  enum class Swap { SymLink, HardLink, Copy };
  struct Place {
    const char* name;  // what the writer opens
    const char* mode;
    bool series;
    const char* entry;  // where the run's file stands
  };
  const Place places[] = {{"trivik", "a", true, "trivik.run"},
                          {"timeo", "w", true, "timeo.run"},
                          {"result.end", "w", false, "result.end.run"},
                          {"pav2_00002.vtk", "w", false, "pav2_00002.vtk"}};
  for (const Place& at : places)
    for (Swap swap : {Swap::SymLink, Swap::HardLink, Swap::Copy})
      for (bool failed : {false, true}) {
        const std::string kind = swap == Swap::SymLink ? "'" + std::string(at.entry) + "' is a symbolic link"
                                                       : "'" + std::string(at.entry) + "' is not the file this run made";
        SCOPED_TRACE(std::string(at.entry) + ": " + kind + (failed ? ", failed end" : ", good end"));
        CaseDir elsewhere;
        elsewhere.write("victim", "victim\n");
        const std::string outside = elsewhere.path() + "/victim";
        SeriesDir d;
        d.p.dir().write("result.end", "earlier\n");
        d.p.dir().write("koosurf", "earlier koosurf\n");
        beginRunFiles();
        std::FILE* f = at.series ? openSeries(at.name, at.mode) : openWrite(at.name, at.mode);
        ASSERT_NE(f, nullptr);
        std::fputs("this run\n", f);
        ASSERT_TRUE(closeWrite(f));
        write("koosurf", "w", "this run's koosurf\n");  // a file of the run that stays as it is
        ASSERT_EQ(::unlink(at.entry), 0);
        if (swap == Swap::SymLink) ASSERT_EQ(::symlink(outside.c_str(), at.entry), 0);
        if (swap == Swap::HardLink) ASSERT_EQ(::link(outside.c_str(), at.entry), 0);
        if (swap == Swap::Copy) d.p.dir().write(at.entry, "someone else's\n");
        bool named = false;
        const int status = endRunFiles(failed ? 2 : 1, &named);
        RunErrorReported = 0;
        EXPECT_TRUE(named);
        const std::string log = d.p.dir().boogie();
        if (failed) {
          EXPECT_EQ(status, 2);
          EXPECT_NE(log.find("The file '" + std::string(at.entry) + "' of the failed run was replaced during the run: " +
                             kind + "; it is left as it stands"),
                    std::string::npos)
              << log;
          EXPECT_EQ(log.find("wrote " + std::string(at.entry)), std::string::npos) << log;
          EXPECT_EQ(log.find(", " + std::string(at.entry)), std::string::npos) << log;
        } else {
          EXPECT_EQ(status, kWriteFailed);
          EXPECT_NE(log.find("Error: the file '" + std::string(at.entry) + "' of this run was replaced during the run (" +
                             kind + "); what the run wrote there is lost, and no file of the run is given its name\n"),
                    std::string::npos)
              << log;
        }
        EXPECT_EQ(d.p.dir().read("result.end"), "earlier\n");
        EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
        EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n");
        EXPECT_EQ(d.p.dir().read("koosurf"), "earlier koosurf\n");
        EXPECT_EQ(d.p.dir().read("koosurf.run"), "this run's koosurf\n");
        EXPECT_EQ(elsewhere.read("victim"), "victim\n");
      }
}

// A report of the failure that could not take its name (its close failed:
// an append-only file at the name, a full disk) is no report of the run: the
// failed end does not name it, whatever stands at its name.
TEST(RunFiles, AReportThatCouldNotBeWrittenIsNotNamedAsOne) {
  SeriesDir d;
  d.p.dir().write("koosurf.1", "an earlier report\n");
  beginRunFiles();
  for (const char* name : {"koosurf.fin", "koosurf.1"}) {
    std::FILE* f = openWrite(name, "w", FileKind::FailureReport);
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "this run's %s\n", name);
    if (std::string(name) == "koosurf.1") failNthClose(1);
    EXPECT_EQ(closeWrite(f), std::string(name) != "koosurf.1");
  }
  failNthClose(0);
  EXPECT_EQ(endRunFiles(-4), -4);
  EXPECT_EQ(d.p.dir().read("koosurf.1"), "an earlier report\n");
  EXPECT_EQ(d.p.dir().boogie(), "The failed run reports its failure in koosurf.fin, under their own names\n");
}

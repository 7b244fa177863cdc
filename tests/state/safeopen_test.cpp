// A run appends only to the files it made: a file that grows in place (a
// series under its side name, a new file under its own name, the log) is
// written again only while its name holds the file the run made. One swapped
// in during the run (a hard link or a symbolic link to a file outside the
// project, a copy) is refused and never written, and so is a log swapped for
// one, by the messages and by the stop handler.
#include "state/safeopen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/log.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "support/case_runner.h"
#include "support/in_dir.h"

namespace {

enum class Swap { HardLink, SymLink, Copy };
const char* swapName(Swap s) {
  switch (s) {
    case Swap::HardLink: return "a hard link to a file outside";
    case Swap::SymLink: return "a symbolic link to a file outside";
    case Swap::Copy: return "a copy made by someone else";
  }
  return "";
}

// Replaces `name` (in the working directory) by the swap, the outside file
// being `victim`.
void swapIn(const std::string& name, Swap s, const std::string& victim) {
  ASSERT_EQ(::unlink(name.c_str()), 0) << name;
  switch (s) {
    case Swap::HardLink: ASSERT_EQ(::link(victim.c_str(), name.c_str()), 0); break;
    case Swap::SymLink: ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0); break;
    case Swap::Copy: {
      std::FILE* f = std::fopen(name.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs("copy\n", f);
      std::fclose(f);
      break;
    }
  }
}

void append(std::FILE* f, const char* text) {
  ASSERT_NE(f, nullptr);
  std::fputs(text, f);
  ASSERT_TRUE(closeWrite(f));
}

}  // namespace

// The in-place files of a run: a series (written under its side name from
// the first line on) and a file new to the project under its own name, each
// appended to, swapped, and appended to again.
TEST(MadeFiles, AFileSwappedDuringTheRunIsNeverAppendedTo) {
  struct Place {
    const char* name;     // what the writer opens
    bool series;          // openSeries, else openWrite
    const char* written;  // where the run's file stands
  };
  const Place places[] = {{"trivik", true, "trivik.run"}, {"bedtest.new", false, "bedtest.new"}};
  for (const Place& at : places)
    for (Swap s : {Swap::HardLink, Swap::SymLink, Swap::Copy}) {
      SCOPED_TRACE(std::string(swapName(s)) + " at '" + at.written + "'");
      CaseDir outside;
      outside.write("victim", "victim\n");
      const std::string victim = outside.path() + "/victim";
      InProjectDir p;
      logTruncate();
      beginRunFiles();
      auto open = [&] { return at.series ? openSeries(at.name, "a") : openWrite(at.name, "a"); };
      append(open(), "1 0.5\n");
      swapIn(at.written, s, victim);
      EXPECT_EQ(open(), nullptr);
      EXPECT_EQ(outside.read("victim"), "victim\n");
      EXPECT_EQ(p.dir().boogie(), std::string("The file '") + at.name + "' is not written: '" + at.written + "' is " +
                                      (s == Swap::SymLink ? "a symbolic link" : "not the file this run made") + "\n");
      endRunFiles(2);
    }
}

// A file the run made and someone removed is made anew, exclusively; a name
// another file took before the run's first write of it is not appended to.
TEST(MadeFiles, AFileGoneIsMadeAnewAndOneTakenBeforeTheFirstWriteIsRefused) {
  InProjectDir p;
  logTruncate();
  beginRunFiles();
  append(openWrite("bedtest.new", "a"), "one\n");
  ASSERT_EQ(::unlink("bedtest.new"), 0);
  append(openWrite("bedtest.new", "a"), "two\n");
  EXPECT_EQ(p.dir().read("bedtest.new"), "two\n");
  FileId made;
  p.dir().write("taken", "someone else's\n");
  std::string why;
  EXPECT_EQ(openMade("taken", &made, &why), -1);
  EXPECT_EQ(why, "'taken' is not the file this run made");
  EXPECT_EQ(p.dir().read("taken"), "someone else's\n");
  endRunFiles(2);
}

// The log swapped during the run: the next message is not written into what
// took its name, and the run ends with -3, saying why on stderr.
TEST(MadeFiles, ALogSwappedDuringTheRunIsNeverWritten) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (Swap s : {Swap::HardLink, Swap::SymLink, Swap::Copy}) {
    SCOPED_TRACE(swapName(s));
    CaseDir outside;
    outside.write("victim", "victim\n");
    static std::string victim;
    static Swap swap;
    victim = outside.path() + "/victim";
    swap = s;
    InProjectDir p;
    EXPECT_EXIT(
        {
          logTruncate();
          logf("Have read the control file\n");
          swapIn("boogie", swap, victim);
          logf("Iteration 1\n");
          std::_Exit(0);
        },
        testing::ExitedWithCode(253),
        s == Swap::SymLink ? "the log is not written: 'boogie' is a symbolic link"
                           : "the log is not written: 'boogie' is not the file this run made");
    EXPECT_EQ(outside.read("victim"), "victim\n");
  }
}

// The stop handler writes its lines only into the log the run made: a log
// swapped for a link to a file outside before the stop leaves that file as
// it was; the log the run made gets them.
TEST(MadeFiles, TheStopHandlerWritesOnlyIntoTheLogTheRunMade) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (bool swapped : {false, true})
    for (Swap s : {Swap::HardLink, Swap::SymLink}) {
      if (!swapped && s == Swap::SymLink) continue;
      SCOPED_TRACE(swapped ? swapName(s) : "the log the run made");
      CaseDir outside;
      outside.write("victim", "victim\n");
      static std::string victim;
      static Swap swap;
      static bool swapIt;
      victim = outside.path() + "/victim";
      swap = s;
      swapIt = swapped;
      InProjectDir p;
      EXPECT_EXIT(
          {
            signal(SIGTERM, SIG_DFL);
            logTruncate();
            beginRunFiles();
            logf("Iteration 1\n");
            if (swapIt) swapIn("boogie", swap, victim);
            raise(SIGTERM);
            std::_Exit(0);
          },
          testing::KilledBySignal(SIGTERM), "");
      EXPECT_EQ(outside.read("victim"), "victim\n");
      if (!swapped) {
        EXPECT_EQ(p.dir().boogie(), "Iteration 1\nError: the run was stopped by SIGTERM\n");
      }
    }
}

// The log of a new run is made anew: a hard link at its name to a file
// outside is replaced, and that file keeps what it held. Where the directory
// does not let the name be removed, a file of the project alone is emptied
// in place, and a hard link is refused.
TEST(MadeFiles, TheLogOfARunIsMadeAnew) {
  CaseDir outside;
  outside.write("victim", "victim\n");
  const std::string victim = outside.path() + "/victim";
  {
    InProjectDir p;
    ASSERT_EQ(::link(victim.c_str(), "boogie"), 0);
    logTruncate();
    logf("x\n");
    EXPECT_EQ(p.dir().boogie(), "x\n");
    EXPECT_EQ(outside.read("victim"), "victim\n");
  }
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a hard link in a directory that keeps its names" : "a file in a directory that keeps its names");
    InProjectDir p;
    if (linked)
      ASSERT_EQ(::link(victim.c_str(), "boogie"), 0);
    else
      p.dir().write("boogie", "the earlier log\n");
    std::string why;
    // A directory that does not let the name be removed: as seen by a user
    // other than the owner of a sticky directory (root removes anything).
    const int fd = [&] {
      if (::chmod(".", 0555) != 0) return -2;
      const int made = geteuid() == 0 ? -3 : createLog("boogie", &why);
      ::chmod(".", 0755);
      return made;
    }();
    if (fd == -3) {
      // As root the directory's mode does not hold: a child as another user.
      ASSERT_EQ(::chown(".", 65534, 65534), 0);
      ASSERT_EQ(::chown("boogie", 65534, 65534), 0);
      ::chmod(".", 0555);
      const pid_t pid = fork();
      if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(99);
        std::string w;
        const int f = createLog("boogie", &w);
        std::_Exit(f >= 0 ? 0 : w.find("is a hard link") != std::string::npos ? 1 : 2);
      }
      int st = 0;
      waitpid(pid, &st, 0);
      ::chmod(".", 0755);
      ASSERT_TRUE(WIFEXITED(st));
      EXPECT_EQ(WEXITSTATUS(st), linked ? 1 : 0);
    } else {
      EXPECT_EQ(fd >= 0, !linked) << why;
      if (fd >= 0) ::close(fd);
    }
    if (linked) {
      EXPECT_EQ(outside.read("victim"), "victim\n");
    } else {
      EXPECT_EQ(p.dir().boogie(), "");
    }
  }
}

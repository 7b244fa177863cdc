// A file of the run swapped for a link during the run: the run never writes
// through the link into the file it points to (outside the project, say),
// neither when it appends to a file that grows in place (a file new in this
// run, a side file, a file outside a run, the log) nor when a stop signal
// writes its line into the log. Each write runs in a child, as a refusal may
// end the process; what matters is the file outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "state/log.h"
#include "state/outfile.h"
#include "state/runerror.h"
#include "support/in_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kVictim = "victim\n";

// Appends `text` to `name` as a series of the run does; false when the file
// is not opened or not written.
bool append(const char* name, const char* text) {
  std::FILE* f = openWrite(name, "a");
  if (!f) return false;
  std::fputs(text, f);
  return closeWrite(f);
}

// A project directory and, beside it, a file of the user's outside it.
struct Project {
  CaseDir outside;
  InProjectDir p;
  Project() {
    outside.write("victim", kVictim);
    logTruncate();
  }
  std::string victim() const { return outside.path() + "/victim"; }
  // Swaps `name` for a link to the file outside.
  void swapForLink(const char* name) const {
    fs::remove(name);
    fs::create_symlink(victim(), name);
  }
};

// Any end of the child: a refusal may end it with a failure status.
bool anyEnd(int) { return true; }

}  // namespace

TEST(NoFollowDeathTest, AnAppendNeverGoesThroughALinkSwappedInDuringTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    const char* what;
    bool inRun;
    const char* earlier;  // a file of this name stands before the run (nullptr: none)
    const char* swapped;  // the name swapped for the link after the first append
  };
  const Row rows[] = {
      {"a file new in this run, grown in place", true, nullptr, "interres14"},
      {"the side file of an earlier file", true, "interres14", "interres14.run"},
      {"a file outside a run", false, nullptr, "interres14"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Project d;
    if (r.earlier) d.p.dir().write(r.earlier, "earlier\n");
    EXPECT_EXIT(
        {
          if (r.inRun) beginRunFiles();
          if (!append("interres14", "first\n")) std::_Exit(3);
          if (!fs::exists(r.swapped)) std::_Exit(4);
          d.swapForLink(r.swapped);
          append("interres14", "second\n");
          std::_Exit(r.inRun ? endRunFiles(1) & 0xff : 0);
        },
        anyEnd, "");
    EXPECT_EQ(d.outside.read("victim"), kVictim) << d.p.dir().boogie();
  }
}

TEST(NoFollowDeathTest, TheLogIsNeverWrittenThroughALinkSwappedInDuringTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Project d;
  EXPECT_EXIT(
      {
        beginRunFiles();
        logf("The run starts\n");
        d.swapForLink("boogie");
        logf("A line after the swap\n");
        logError("Error: a failure after the swap\n");
        std::_Exit(endRunFiles(1) & 0xff);
      },
      anyEnd, "");
  EXPECT_EQ(d.outside.read("victim"), kVictim);
}

// The stop handler writes its line with the calls a handler may make: the
// log swapped for a link is not written through either.
TEST(NoFollowDeathTest, AStopNeverWritesItsLineThroughALinkSwappedInDuringTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    Project d;
    EXPECT_EXIT(
        {
          signal(sig, SIG_DFL);
          beginRunFiles();
          if (!append("interres14", "first\n")) std::_Exit(3);
          d.swapForLink("boogie");
          raise(sig);
          std::_Exit(5);
        },
        testing::KilledBySignal(sig), "");
    EXPECT_EQ(d.outside.read("victim"), kVictim);
  }
}

#include "state/log.h"
#include "state/runerror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "state/flowstate.h"
#include "state/runstate.h"
#include "support/in_dir.h"

TEST(Log, FailuresNeverEndWithTheStatusOfANormalEndOrOfLetterX) {
  EXPECT_EQ(failureStatus(1), 2);
  EXPECT_EQ(failureStatus(0), 2);
  EXPECT_EQ(failureStatus(-1), -1);
  EXPECT_EQ(failureStatus(-5), -5);
}

// The run's error is the last message written as one (logError, the message
// of fatal), whatever its words; a logf line is none, whatever its words. A
// failure end repeats the error when anything but blank text followed it, and
// only then; the error fails the run, a logf line does not.
TEST(Log, AFailedRunEndsItsLogWithItsError) {
  const std::string lead = "\nThe run ends with status 2 after this error, reported above:\n";
  struct Case {
    const char* name;
    std::function<void()> log;
    std::string tail;  // what closeFailedLog(2) appends
    bool fails;        // RunErrorReported after the messages
  };
  const Case cases[] = {
      {"error last", [] { logf("Have read\n"); logError("Error: bad value\n\n"); }, "", true},
      {"lines after the error",
       [] {
         logError("Error: bad value\n");
         logf("Iter: 1\n");
       },
       lead + "Error: bad value\n", true},
      {"the message trimmed, all its lines",
       [] {
         logError("\nIn metric, Error for cell 3, zero volume: %lf\n ", 0.0);
         logf("x\n");
       },
       lead + "In metric, Error for cell 3, zero volume: 0.000000\n", true},
      {"two lines of one message",
       [] {
         logError("Error for F 308 data set.\nused when computing\n\n");
         logf("Iter: 1\n");
       },
       lead + "Error for F 308 data set.\nused when computing\n", true},
      {"the last error counts", [] { logError("Error: one\nx\n"); logError("ERROR two\n"); logf("x\n"); },
       lead + "ERROR two\n", true},
      {"a refusal without the word",
       [] {
         logError("Two numbers are required on F 33 data set\n");
         logf("At line 2 of the control file: F 33 0.1\n");
       },
       lead + "Two numbers are required on F 33 data set\n", true},
      // A computation's warning that says Error, and a debugging report.
      {"a logf line that says Error is none", [] { logf("Error in bagger algorithm: sum = 0.5\n"); logf("x\n"); }, "",
       false},
      {"a logf line that says Input error is none", [] { logf("Input error for G 3 in control\n"); logf("x\n"); },
       "", false},
      {"a warning after the error leaves it the run's error",
       [] {
         logError("Solution diverged after %d inner\n", 4);
         logf("Error after function morphology3_fractions sum of grain sizes active layer = 0.5\n");
       },
       lead + "Solution diverged after 4 inner\n", true},
      {"no error", [] { logf("Iter: 1\n"); }, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    logTruncate();
    RunErrorReported = 0;
    c.log();
    EXPECT_EQ(RunErrorReported != 0, c.fails);
    const std::string before = p.dir().boogie();
    closeFailedLog(2);
    EXPECT_EQ(p.dir().boogie(), before + c.tail);
    // Once repeated, the error is the last text: a second end adds nothing.
    const std::string after = p.dir().boogie();
    closeFailedLog(2);
    EXPECT_EQ(p.dir().boogie(), after);
  }
  RunErrorReported = 0;
}

// A new log forgets the error of the run before.
TEST(Log, ANewLogHasNoError) {
  InProjectDir p;
  logTruncate();
  logError("Error: old\nx\n");
  logTruncate();
  logf("x\n");
  closeFailedLog(2);
  EXPECT_EQ(p.dir().boogie(), "x\n");
}

// fatal without a message repeats the error however long the report after
// it: the report of a grid split lists every grid line of the cross-section,
// and no length of it may drop the repeat. A new model state forgets the
// error.
TEST(Log, AFatalEndRepeatsTheErrorWhateverTheLengthOfItsReport) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int lines : {1, 73, 5000}) {
    SCOPED_TRACE(lines);
    InProjectDir p;
    logTruncate();
    static int detail;
    detail = lines;
    EXPECT_EXIT(
        {
          logError("Error: Grid split for cross-section no 51\n");
          logf("Cross-section profile: zval[1],zval[i][znumber],zval[i-1][znumber],Bminwaterlevel\n");
          for (int j = 1; j <= detail; ++j) logf("%d 0 0 0.700000 1.000000 1.000000\n", j);
          fatal(-77, nullptr);
        },
        testing::ExitedWithCode(179), "");
    const std::string log = p.dir().boogie();
    const std::string tail =
        "\nThe run ends with status -77 after this error, reported above:\nError: Grid split for cross-section no 51\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << log.substr(log.size() - std::min<size_t>(log.size(), 300));
  }
  InProjectDir p;
  logTruncate();
  logError("Error: old\nx\n");
  logf("x\n");
  SetArraysZero();
  closeFailedLog(2);
  EXPECT_EQ(p.dir().boogie(), "Error: old\nx\nx\n");
}

// fatal without a message: the error was logged before, and the lines after
// it are followed by the error again.
TEST(Log, FatalWithoutAMessageEndsTheLogWithTheError) {
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir p;
  logTruncate();
  EXPECT_EXIT(
      {
        logError("Error for cell (2,3) at time 1\n");
        logf("Levels must be given in rising order\n");
        fatal(-8, nullptr);
      },
      testing::ExitedWithCode(248), "");
  EXPECT_EQ(p.dir().boogie(),
            "Error for cell (2,3) at time 1\nLevels must be given in rising order\n"
            "\nThe run ends with status -8 after this error, reported above:\nError for cell (2,3) at time 1\n");
}

// The message of fatal is the run's error whatever its words: an error
// written before it is not repeated after it.
TEST(Log, TheMessageOfFatalIsTheRunsError) {
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir p;
  logTruncate();
  EXPECT_EXIT(
      {
        logError("Error: tolerated\n");
        logf("Iter: 1\n");
        // What a failure end appends after the message, if anything.
        std::atexit([] { closeFailedLog(2); });
        fatal(1, "The fractions of distribution 0 sum to 0.5; they must sum to 1\n");
      },
      testing::ExitedWithCode(2), "");
  EXPECT_EQ(p.dir().boogie(),
            "Error: tolerated\nIter: 1\nThe fractions of distribution 0 sum to 0.5; they must sum to 1\n");
}

namespace {
void sayStatusText() { std::fprintf(stderr, "status text [%s]\n", mc_message); }
}  // namespace

// A fatal error whose message the log cannot take: the message goes to
// stderr, the status text is "cannot open file 'boogie' " and the status -3,
// as for every other message the log cannot take.
TEST(Log, AFatalErrorThatTheLogCannotTakeEndsWithMinus3) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int status : {1, 0, -8}) {
    SCOPED_TRACE(status);
    InProjectDir p;
    p.dir().mkdir("boogie");  // no file of that name can be opened
    EXPECT_EXIT(
        {
          std::atexit(sayStatusText);
          fatal(status, "Error: residual not set for equation %d\n", 4);
        },
        testing::ExitedWithCode(253),
        "the log file 'boogie' cannot be written in this directory\nError: residual not set for equation 4\n"
        "status text \\[cannot open file 'boogie' \\]");
  }
}

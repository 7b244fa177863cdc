#include "state/log.h"
#include "state/runerror.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "state/runstate.h"
#include "support/in_dir.h"

TEST(Log, FailuresNeverEndWithTheStatusOfANormalEndOrOfLetterX) {
  EXPECT_EQ(failureStatus(1), 2);
  EXPECT_EQ(failureStatus(0), 2);
  EXPECT_EQ(failureStatus(-1), -1);
  EXPECT_EQ(failureStatus(-5), -5);
}

// The run's error is the last message that names one; a failure end repeats
// it when anything but blank text followed it, and only then.
TEST(Log, AFailedRunEndsItsLogWithItsError) {
  const std::string lead = "\nThe run ends with status 2 after this error, reported above:\n";
  struct Case {
    const char* name;
    std::function<void()> log;
    std::string tail;  // what closeFailedLog(2) appends
  };
  const Case cases[] = {
      {"error last", [] { logf("Have read\n"); logf("Error: bad value\n\n"); }, ""},
      {"lines after the error",
       [] {
         logf("Error: bad value\n");
         logf("Iter: 1\n");
       },
       lead + "Error: bad value\n"},
      {"the message trimmed, all its lines",
       [] {
         logf("\nIn metric, Error for cell 3, zero volume: %lf\n ", 0.0);
         logf("x\n");
       },
       lead + "In metric, Error for cell 3, zero volume: 0.000000\n"},
      {"two lines of one message",
       [] {
         logf("Error for F 308 data set.\nused when computing\n\n");
         logf("Iter: 1\n");
       },
       lead + "Error for F 308 data set.\nused when computing\n"},
      {"the last error counts", [] { logf("Error: one\nx\n"); logf("ERROR two\n"); logf("x\n"); }, lead + "ERROR two\n"},
      {"input error", [] { logf("Input error for G 3 in control\n"); logf("x\n"); },
       lead + "Input error for G 3 in control\n"},
      {"a warning that mentions an error is none",
       [] {
         logf("Warning: Error lines may follow\n");
         logf("x\n");
       },
       ""},
      {"an error word on a later line is none", [] { logf("Have read\nError\n"); logf("x\n"); }, ""},
      {"no error", [] { logf("Iter: 1\n"); }, ""},
      {"marked by logError", [] { logError("Solution diverged after %d inner\n", 4); logf("Max\n"); },
       lead + "Solution diverged after 4 inner\n"},
      {"a name that holds the word is none",
       [] {
         logError("Solution diverged after %d inner\n", 4);
         logf("Written from morphology due to ErrorBreak %d in a WaterSolve function\n", 1);
         logf("NoErrorsTrekant[%d]=%d\n", 3, 2);
       },
       lead + "Solution diverged after 4 inner\n"},
      {"the word before a sign", [] { logf("Error- Increase nsm in utsc and recompile\n"); logf("x\n"); },
       lead + "Error- Increase nsm in utsc and recompile\n"},
      {"the word at the end of the line", [] { logf("Line 4: ERROR\n"); logf("x\n"); }, lead + "Line 4: ERROR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    logTruncate();
    c.log();
    const std::string before = p.dir().boogie();
    closeFailedLog(2);
    EXPECT_EQ(p.dir().boogie(), before + c.tail);
    // Once repeated, the error is the last text: a second end adds nothing.
    const std::string after = p.dir().boogie();
    closeFailedLog(2);
    EXPECT_EQ(p.dir().boogie(), after);
  }
}

// A new log forgets the error of the run before.
TEST(Log, ANewLogHasNoError) {
  InProjectDir p;
  logTruncate();
  logf("Error: old\nx\n");
  logTruncate();
  logf("x\n");
  closeFailedLog(2);
  EXPECT_EQ(p.dir().boogie(), "x\n");
}

// An end that asks for a recent error (fatal without a message) does not
// repeat one that many messages ago came before; a new model state forgets it.
TEST(Log, AnErrorFromLongBeforeIsNotTheOneOfAFatalEnd) {
  for (int others : {kFatalDetailMessages, kFatalDetailMessages + 1}) {
    SCOPED_TRACE(others);
    InProjectDir p;
    logTruncate();
    logf("Error: tolerated\n");
    for (int n = 0; n < others; ++n) logf("Iter: %d\n", n);
    const std::string before = p.dir().boogie();
    closeFailedLog(2, kFatalDetailMessages);
    EXPECT_EQ(p.dir().boogie() != before, others <= kFatalDetailMessages);
  }
  InProjectDir p;
  logTruncate();
  logf("Error: old\nx\n");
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
        logf("Error for cell (2,3) at time 1\n");
        logf("Levels must be given in rising order\n");
        fatal(-8, nullptr);
      },
      testing::ExitedWithCode(248), "");
  EXPECT_EQ(p.dir().boogie(),
            "Error for cell (2,3) at time 1\nLevels must be given in rising order\n"
            "\nThe run ends with status -8 after this error, reported above:\nError for cell (2,3) at time 1\n");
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

// The error of a failed run at the end of the log `boogie`.
//
// A failure is decided where it happens, never by the words of a message: a
// line that says "Error" and lets the run go on with a good result (a warning
// of a computation, a debugging report) is written with logf and leaves a good
// run; an error that ends the run or leaves a result that is plainly wrong is
// written with logError (or is the message of fatal), whatever its words. Such
// an error is remembered as the run's error, the last one counting, and fails
// the run (failRun): a run that logs an error and goes on ends with a failure
// status, and its files do not replace the earlier run's. closeFailedLog,
// called at a failure end (fatal without a message, the end of a run that
// reported an error and went on), appends
//   "The run ends with status <status> after this error, reported above:"
// and the error again, unless it is the last text of the log already (blank
// lines aside). Nothing is appended when the run logged no error. A new log
// (logTruncate) forgets the error.
//
// A fatal message that the log cannot take goes to stderr, and the process
// ends with status -3 and the status text "cannot open file 'boogie' ", as
// for any other message.
#pragma once

// logf, and the message is the run's error: the run fails (failRun), and a
// failure end repeats the message unless it is the last text of the log.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Repeats the run's error at the end of the log, however many lines followed
// it: only the error's own text is kept for this, never the lines after it.
void closeFailedLog(int status);

// The run has no error yet (a new log, a new model state).
void forgetRunError();

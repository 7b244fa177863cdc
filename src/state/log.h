// The log `boogie` and the ends of the process.
//
// Every message of the engine goes through logf: the log is opened for
// appending, written and closed at once, so that the file is complete whatever
// happens next. Only the control-file reader makes it anew (logTruncate).
#pragma once

#include <cstdarg>

// Appends a formatted text to `boogie`. When the log cannot be opened the
// status text becomes "cannot open file 'boogie' " and the process ends with
// status -3. A logf line never fails the run, whatever its words: an error
// that does is written with logError (state/runerror.h).
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* fmt, va_list ap);

// Makes `boogie` anew for a new run: what held the name (a file, a hard link
// to a file elsewhere, a symbolic link) is removed and the log created
// exclusively; where the directory keeps its names, a file with no other name
// is emptied. From then on the messages of the process in this directory
// append only to that file: one swapped in for it (a hard link, a link, a
// copy) is never written, and the process ends with -3 as for any log it
// cannot open. Ends with status -3 when the log cannot be made.
void logTruncate();

// For a signal handler: the log this process made, opened to append while
// the name still holds it; -1 otherwise (nothing is written then).
int openLogForSignal() noexcept;

// Maps a failure status to the process exit status: a failure must never look
// like the normal end (1) or letter X (0), so both become 2.
int failureStatus(int status);

// Appends the message (when fmt is not null) as the run's error and ends the
// process with the failure status (see failureStatus). Without a message the
// caller has just written its error with logError, and the end of the log
// repeats it when lines followed it.
[[noreturn]] void fatal(int status, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Ends the process with exactly this status (normal end, letter X).
[[noreturn]] void endProcess(int status);

#ifdef TOVAK_FUZZ
// In a fuzz build the process does not end: endProcess (and so fatal and a
// log that cannot be opened) throws this to the harness.
struct ProcessEnd {
  int status;
};
#endif

// Status texts for a front end. Nothing in the engine reads them.
void setMessage(const char* text);   // mc_message
void setProgram(const char* text);   // mc_program
void setV1(const char* text);        // mc_v1: why results were written

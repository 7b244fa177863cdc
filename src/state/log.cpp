#include "state/log.h"
#include "state/runerror.h"
#include "state/logcount.h"

#ifndef TOVAK_FUZZ
#include <omp.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "state/flowstate.h"
#include "state/runstate.h"
#include "state/safeopen.h"
#include "state/seriesfiles.h"

namespace {
const char* kLogName = "boogie";

[[noreturn]] void cannotOpenLog() {
  setMessage("cannot open file 'boogie' ");
  endProcess(-3);
}

// The log this process made (logTruncate) and the directory it stands in:
// later messages there append only to that file. Atomics, so that a signal
// handler may read them (openLogForSignal).
std::atomic<unsigned long long> logDev{0}, logIno{0}, logBornSec{0}, logBornNsec{0}, logDirDev{0}, logDirIno{0};

FileId madeLog() {
  return FileId{static_cast<dev_t>(logDev.load()), static_cast<ino_t>(logIno.load()),
                static_cast<long long>(logBornSec.load()), static_cast<unsigned>(logBornNsec.load())};
}

// Whether the working directory is the one where this process made its log
// (a process that moves to another project, a test, starts a log of its own
// there).
bool inLogDirectory() {
  struct stat st;
  return stat(".", &st) == 0 && st.st_dev == logDirDev.load() && st.st_ino == logDirIno.load();
}

void noteLog(int fd) {
  const FileId id = fileIdOf(fd);
  // The directory is held open (O_PATH needs no permission on it), so that
  // its inode cannot be reused by another directory while it is compared.
  static int heldDirectory = -1;
  if (heldDirectory >= 0) close(heldDirectory);
  heldDirectory = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  const bool dir = heldDirectory >= 0 && fstat(heldDirectory, &st) == 0;
  logDev = id.dev;
  logBornSec = static_cast<unsigned long long>(id.bornSec);
  logBornNsec = id.bornNsec;
  logIno = dir ? id.ino : 0;
  logDirDev = st.st_dev;
  logDirIno = st.st_ino;
}

// The log, opened to append without following a link and without waiting
// (state/safeopen.h); null when it cannot be. `truncate`: the log of a new
// run, made anew (never an emptied file of another name, a hard link to a
// file outside the project say). Else, where this process made the log, only
// that file is appended to: one swapped in for it is never written. What
// holds its name in its stead (a link, a named pipe, a directory) is said on
// stderr: the log is then never written.
FILE* openLog(bool truncate) {
  std::string why;
  int fd = -1;
  if (truncate) {
    fd = createLog(kLogName, &why);
    if (fd >= 0) noteLog(fd);
  } else if (madeLog().known() && inLogDirectory()) {
    FileId made = madeLog();
    fd = openMade(kLogName, &made, &why);
    if (fd >= 0 && made != madeLog()) noteLog(fd);  // removed during the run and made anew
  } else {
    fd = openRegular(kLogName, true, false, &why);
  }
  FILE* f = fd >= 0 ? fdopen(fd, "a") : nullptr;
  if (fd >= 0 && !f) close(fd);
  if (!f && !why.empty() && why[0] == '\'')
    std::fprintf(stderr, "tovak: the log is not written: %s%s\n", why.c_str(),
                 why.find(" is not the file this run made") != std::string::npos ||
                         why.find(" is a hard link") != std::string::npos
                     ? ""
                     : ", not a regular file of the project");
  return f;
}

// Appends to the log; false when it cannot be opened or a write or the close
// fails (an unwritable directory, a full disk).
bool appendLog(const char* fmt, va_list ap) {
  FILE* f = openLog(false);
  if (!f) return false;
  bool ok = std::vfprintf(f, fmt, ap) >= 0;
  ok = std::fflush(f) == 0 && ok && !std::ferror(f);
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

// What the log could not take goes to stderr, so that it is said somewhere.
void toStderr(const char* fmt, va_list ap) {
  std::fprintf(stderr, "tovak: the log file 'boogie' cannot be written in this directory\n");
  std::vfprintf(stderr, fmt, ap);
  std::fflush(stderr);
}

// The run's error and whether anything but blank text followed it. The text
// of the error is all that is kept: the report after it may be of any length.
std::mutex errorLock;
std::string runError;
bool errorIsLast = false;

bool isBlank(const char* t) {
  for (; *t; ++t)
    if (!std::isspace(static_cast<unsigned char>(*t))) return false;
  return true;
}

// The message without the blank lines and spaces around it.
std::string trimmed(const char* t) {
  std::string s(t);
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Whether a message is the run's error is decided where it is written: the
// error of logError and the message of fatal are, every logf line is not,
// whatever its words (a warning may say "Error", a refusal need not).
void noteWritten(const char* text, bool error) {
  if (isBlank(text)) return;
  // An error that lets the run go on fails it: the run ends with a failure
  // status and its files do not replace those of the earlier run.
  if (error) failRun();
  std::lock_guard<std::mutex> hold(errorLock);
  if (error) runError = trimmed(text);
  errorIsLast = error;
}

// Appends a formatted message and notes it for the run's error; a log that
// cannot take it ends the process (status -3).
void logMessage(bool markedError, const char* fmt, va_list ap) {
  char text[4096];
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(text, sizeof text, fmt, copy);
  va_end(copy);
  if (n < 0) text[0] = 0;
  va_copy(copy, ap);
  const bool ok = appendLog(fmt, copy);
  va_end(copy);
  if (!ok) {
    va_copy(copy, ap);
    toStderr(fmt, copy);
    va_end(copy);
    cannotOpenLog();
  }
  noteWritten(text, markedError);
}
}  // namespace

void logv(const char* fmt, va_list ap) { logMessage(false, fmt, ap); }

void logf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  logMessage(false, fmt, ap);
  va_end(ap);
}

void logError(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  logMessage(true, fmt, ap);
  va_end(ap);
}

void forgetRunError() {
  std::lock_guard<std::mutex> hold(errorLock);
  runError.clear();
  errorIsLast = false;
}

void closeFailedLog(int status) {
  std::string error;
  {
    std::lock_guard<std::mutex> hold(errorLock);
    if (runError.empty() || errorIsLast) return;
    error = runError;
  }
  logf("\nThe run ends with status %d after this error, reported above:\n", status);
  logError("%s\n", error.c_str());
}

int openLogForSignal() noexcept {
  // The directory is compared as the messages do (stat may be called in a
  // signal handler).
  struct stat st;
  if (stat(".", &st) != 0 || st.st_dev != logDirDev.load() || st.st_ino != logDirIno.load()) return -1;
  return openMadeForSignal(kLogName, madeLog());
}

namespace {
std::atomic<unsigned> logsMade{0};
}

unsigned logGeneration() { return logsMade.load(); }

void logTruncate() {
  forgetRunError();
  ++logsMade;
  FILE* f = openLog(true);
  if (!f || std::fclose(f) != 0) {
    std::fprintf(stderr, "tovak: cannot create the log file 'boogie' in this directory\n");
    cannotOpenLog();
  }
}

int failureStatus(int status) { return (status == 0 || status == 1) ? 2 : status; }

void fatal(int status, const char* fmt, ...) {
  const int code = failureStatus(status);
  // Where the series of this run are goes above the message, so that the
  // message stays the last text of the log.
  endSeriesRun(code);
  if (fmt) {
    va_list ap;
    va_start(ap, fmt);
    logMessage(true, fmt, ap);  // the run's error; a log that cannot take it ends with -3
    va_end(ap);
  } else {
    // The caller has logged its error and its details, as many lines as they
    // take: the error follows them again.
    closeFailedLog(code);
  }
  endProcess(code);
}

void endProcess(int status) {
  // A run still open ends here: its series take their names at a normal end;
  // after a failure the log says where they are, and the error follows again.
  bool kept = false;
  status = endSeriesRun(status, &kept);
  if (kept) closeFailedLog(status);
  std::fflush(nullptr);
#ifdef TOVAK_FUZZ
  throw ProcessEnd{status};
#else
  // Inside a parallel region the other threads are still using the model
  // state: the process ends at once, without the exit handlers that would
  // free it under them. The log is complete already (every line is written
  // and closed by its call).
  if (omp_in_parallel()) std::_Exit(status);
  std::exit(status);
#endif
}

static void copyText(char* dst, const char* src) {
  std::strncpy(dst, src, 199);
  dst[199] = 0;
}

void setMessage(const char* text) { copyText(mc_message, text); }
void setProgram(const char* text) { copyText(mc_program, text); }
void setV1(const char* text) { copyText(mc_v1, text); }

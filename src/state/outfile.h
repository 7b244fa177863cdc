// Files the engine writes, checked to the last byte.
//
// A file opened for writing ("w", "wb") is written under "<name>.tmp" and takes
// its own name only when every write and the close have succeeded, so that a
// full disk or a failing device leaves the earlier file of that name as it
// was. A file opened for appending ("a") grows in place; what it held before
// stays. A write that fails (the disk full, the device gone) is found at the
// latest by the close: `closeOutput` then removes the unfinished file, says
// so in `boogie` and ends the run with status kWriteFailed.
//
// The files of a run. From the start of a run (beginRunFiles) to its end
// (endRunFiles) no file that was there before the run is written: the first
// write of such a name in the run goes to its side name "<name>.run" (opened
// with "a", the side file starts as a copy of the file, so that it grows what
// the earlier run left), and so does every later write of it in the run. A
// name that was free is written under its own name and is the run's own from
// then on. At a normal end every side file takes its own name; at a failed
// end (any other status, or a run that failed and went on) the earlier files
// stay as they were and the log names every file the run wrote:
//   "The failed run wrote <names>; the files of the earlier run are left as
//    they were"
// A file that reports or rescues the failure itself (FileKind::FailureReport:
// `control.new` and the block-grid lines of a grid too large for the arrays,
// the field and grid of a crash) holds nothing of an earlier good run to
// keep: it is written under its own name in a run as outside one, so that
// the name the log gives it is the name it has, and a failed end names these
// files apart:
//   "The failed run reports its failure in <names>, under their own names"
// A name is written as one kind only.
// A run stopped by a signal that ends the process by default (SIGTERM,
// SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
// SIGXCPU, SIGXFSZ sent by another process, SIGPIPE, SIGIO, SIGPWR,
// SIGSTKFLT and the real-time signals) removes its unfinished ".tmp" files,
// logs that line and then "Error: the run was stopped by <signal>", and ends
// by the signal (one the process was started to ignore stays ignored, and a
// handler another part of the process installed, a profiler's, stays its
// own). The file-size limit met by a write of the run (SIGXFSZ from the
// process itself) fails that write, which the run reports as any write that
// fails. The signals of a fault of the process (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGTRAP, SIGSYS, SIGABRT) keep their default: a handler that
// returned would run the faulting instruction again, and abort() ends the
// process whatever a handler does. SIGKILL leaves the side files, which the
// next run writes anew.
// The end of a run holds these signals from its check of the names to its
// last rename and acts on one that came at the exit, after the last line of
// the log ("The run was stopped by <signal> after its files had taken their
// names" when they had), so that no signal splits the files between two runs.
// Outside a run (a writer called on its own) every file is written under its
// own name.
//
// No file is written through a symbolic link, and no open waits
// (state/safeopen.h): the ".tmp" and side names are made anew whatever stood
// there; a link at a file's own name is replaced by the file when it takes
// the name (what the link points to is neither read nor written); a
// directory, a named pipe, a socket or a device at a name the file needs is
// refused, with "The file '<name>' is not written: '<entry>' is a named
// pipe" (and the like) in the log; the writer then fails or goes on as for
// any file it cannot open.
//
// In a run a file that grows in place ("a") is always one the run made: a
// name new to the project is created exclusively, a name that held a file
// goes to its side name, made anew. Every later append opens the name only
// while it holds the file the run made (state/safeopen.h: openMade): a file
// swapped in for it during the run (a hard link or a link to a file outside
// the project, a copy) is never written, "The file '<name>' is not written:
// '<entry>' is not the file this run made". The stop handler writes only
// into the log the run made (state/log.h: openLogForSignal).
#pragma once

#include <cstdio>
#include <string>

// The exit status of a file that could not be written to its end.
constexpr int kWriteFailed = -31;

// What a file is for: a result of the run, or a report of its failure
// (written under its own name in a run, see above).
enum class FileKind { Result, FailureReport };

// Opens `name` for writing or appending; null when it cannot be opened (a
// directory of that name could not be replaced by the file at the end). In a
// run, a result whose name held a file before it is written under its side
// name.
std::FILE* openWrite(const std::string& name, const char* mode = "w", FileKind kind = FileKind::Result);

// openWrite, and in a run under the side name whether or not the name held a
// file before (the series files: a killed run leaves them all as they were).
std::FILE* openWriteAside(const std::string& name, const char* mode);

// The side name of a file while a run is open.
std::string sideName(const std::string& name);

// The file a reader of `name` reads: in a run that has written `name` under
// its side name, the side file; else `name` itself.
std::string runFileName(const std::string& name);

// A run starts: files are written as described above until endRunFiles.
void beginRunFiles();

// Ends the open run (nothing when none is open) with the process status it
// ends with and returns the status it ends with. A status of 0 or 1 after the
// run failed (state/flowstate.h: failRun) becomes 2. A normal end gives every
// side file its own name, after checking that each can take it: when one
// cannot (a directory, a named pipe or a device of that name, an immutable or
// append-only file or directory, a directory that cannot be written, a sticky
// directory where the file belongs to another owner), none is renamed, the
// log says why and the status becomes kWriteFailed. Should a rename still
// fail, the log says which files hold which run and names the new files of
// the run. A failed end keeps the earlier files and names the files of the
// run (when it wrote any), and its reports of the failure apart. True in
// `named` when such a line was logged.
int endRunFiles(int status, bool* named = nullptr);

// Flushes and closes a file of openWrite and gives it its name. False when a
// write or the close failed; the unfinished file is removed then (where it
// cannot be, in an append-only directory say, it is emptied and the log
// names it: "The unfinished file '<name>.tmp' could not be removed
// (<reason>)"). A stream that openWrite did not open is closed and checked
// as well.
bool closeWrite(std::FILE* f);

// Closes a file of openWrite that is not to be kept: the unfinished file is
// removed (or emptied and named, as at a failed close); the earlier file of
// its name stays.
void discardWrite(std::FILE* f);

// closeWrite, and on a failure the message "Error: could not write file
// '<name>' (<reason>)" in `boogie` (on stderr when the log
// cannot be written either) and the end with kWriteFailed.
void closeOutput(std::FILE* f);

// Test hook: called after each rename of the end of a run (null: none).
void onEachRename(void (*hook)(const std::string& name));

// Test hook: called with a temporary name just after the file is made
// (`made` true) and just before it takes its name at its close (false).
void onTempStep(void (*hook)(const std::string& temp, bool made));

// Test hook: the next `n`-th close of a file opened by openWrite fails as if
// the disk were full (0 = off). Counts down across calls.
void failNthClose(int n);

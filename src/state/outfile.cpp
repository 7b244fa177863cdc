#include "state/outfile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "state/flowstate.h"
#include "state/log.h"
#include "state/runerror.h"
#include "state/safeopen.h"
#include "state/writtennames.h"
#include "state/runerror.h"

namespace {

struct OpenFile {
  std::string name;  // the name the file takes when complete
  std::string temp;  // where it is written meanwhile (empty: written in place)
  FileId id;         // the file made at `temp`
  bool report = false;  // a report of the failure in a run: named once it has its name
};

std::map<std::FILE*, OpenFile>& openFiles() {
  static std::map<std::FILE*, OpenFile> files;
  return files;
}
std::mutex filesLock;
// The temporary names that may stand on disk: each is noted before the file
// is made and dropped only after it has taken its name or been removed, so
// that a stop at any moment in between removes it.
std::multiset<std::string> pendingTemps;
int closesToFailure = 0;
std::string lastFailure;
WrittenNames* listening = nullptr;

// The files of the open run.
std::mutex runLock;
bool runOpen = false;
std::vector<std::string> written;  // every name the run wrote, in order
std::set<std::string> aside;       // names written under their side names
std::set<std::string> ownNames;    // names the run created under their own names
std::vector<std::string> reports;  // the reports of the failure, in the order they were opened, each once
std::set<std::string> reportsDone;  // those that took their names (closeWrite)

// The files the run made, by the name each holds (its own name or its side
// name): a file that grows in place is appended to only while its name holds
// the file the run made (state/safeopen.h: openMade).
std::mutex madeLock;
std::map<std::string, FileId> madeFiles;
void forgetMadeFiles() {
  std::lock_guard<std::mutex> hold(madeLock);
  madeFiles.clear();
}

// What a run stopped by a signal (SIGTERM and the others below) leaves is kept
// ready in fixed buffers that the handler only reads: here the unfinished
// files open at that moment (removed), in two copies, the one not in use
// rewritten and then made the one in use; below the files the run wrote.
struct StopText {
  char text[2][16384] = {};
  std::atomic<int> current{0};
  void set(const std::string& t) {
    const int next = 1 - current.load();
    const size_t n = std::min(t.size(), sizeof text[next] - 1);
    std::memcpy(text[next], t.data(), n);
    text[next][n] = 0;
    current.store(next);
  }
  const char* get() const { return text[current.load()]; }
};
StopText stopTemps;  // the unfinished files, each ended by a newline

// The names the run wrote, as the stop line lists them ("a, b.run, c"): each
// appended once, when the run first writes it, so that a run of many files
// costs one copy of each name. The bytes are written before the length that
// shows them, and the handler reads no further than the length. Names that
// no longer fit are counted.
struct StopList {
  char text[16384] = {};
  std::atomic<size_t> length{0};
  std::atomic<int> left{0};
  void clear() {
    length.store(0);
    left.store(0);
  }
  void add(const std::string& name) {
    const size_t n = length.load();
    const size_t gap = n > 0 ? 2 : 0;
    if (n + gap + name.size() > sizeof text) {
      left.fetch_add(1);
      return;
    }
    if (gap) std::memcpy(text + n, ", ", 2);
    std::memcpy(text + n + gap, name.data(), name.size());
    length.store(n + gap + name.size());
  }
};
StopList stopFiles;
StopList stopReports;  // the reports of the failure, under their own names
std::atomic<bool> stopArmed{false};

// The end of a run holds the stop signals from its check of the names to its
// last rename, so that no signal splits the files between two runs: while
// held, the handler only notes the signal (0: not held, -1: held, nothing
// came, else the signal that came), and the end acts on it after the last
// rename. A flag and not a signal mask, since the signal may reach any
// thread of the process.
std::atomic<int> stopHold{0};
constexpr int kHolding = -1;
// A signal that came while the end was held, acted on at the exit: whether
// the files had all taken their names by then.
std::atomic<int> heldStop{0};
bool heldAfterGoodEnd = false;
// The signals that stop a run: every one that can be caught and ends the
// process by default, but the signals of a fault of the process (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT), which keep their
// default (a core dump), and the real-time signals beside them.
struct StopSignal {
  int sig;
  const char* name;
};
constexpr StopSignal kStopSignals[] = {
    {SIGTERM, "SIGTERM"},     {SIGINT, "SIGINT"},   {SIGHUP, "SIGHUP"},       {SIGQUIT, "SIGQUIT"},
    {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},     {SIGVTALRM, "SIGVTALRM"},
    {SIGPROF, "SIGPROF"},     {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"},     {SIGPIPE, "SIGPIPE"},
    {SIGIO, "SIGIO"},         {SIGPWR, "SIGPWR"},   {SIGSTKFLT, "SIGSTKFLT"},
};
bool stopsTheRun(int sig) {
  for (const StopSignal& s : kStopSignals)
    if (s.sig == sig) return true;
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}
// The dispositions before the run, given back at its end.
struct sigaction beforeRun[NSIG];
bool installed[NSIG] = {};
void (*renameHook)(const std::string&) = nullptr;
void (*tempHook)(const std::string&, bool) = nullptr;

bool present(const std::string& name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0;
}

// The unfinished files for a stop (filesLock held).
void noteUnfinished();

// A temporary name about to be made, and one that no longer stands.
// A stop under way on another thread has read (or will read) the names
// noted before it began; a name noted after that is never made: this thread
// waits for the end of the process.
std::atomic<bool> stopping{false};
void holdTemp(const std::string& temp) {
  {
    std::lock_guard<std::mutex> hold(filesLock);
    pendingTemps.insert(temp);
    noteUnfinished();
  }
  while (stopping.load()) ::pause();
}
void dropTemp(const std::string& temp) {
  std::lock_guard<std::mutex> hold(filesLock);
  if (auto it = pendingTemps.find(temp); it != pendingTemps.end()) pendingTemps.erase(it);
  noteUnfinished();
}

// Opens the file: "w" under "<name>.tmp", made anew (state/safeopen.h), "a"
// in place, a regular file only. Null with `why` when it cannot be opened.
// `side`: the name is the side name of a file, the engine's own. `inRun`: an
// "a" file is the one the run made at the name, or is made anew there.
std::FILE* openPlain(const std::string& name, const char* mode, std::string* why, bool side = false,
                     bool inRun = false) {
  const bool replace = mode[0] == 'w';
  std::string temp;
  int fd = -1;
  if (replace) {
    // The file takes `name` at its close: a directory there cannot be
    // replaced by it, and a named pipe or a device at a name of the project
    // is not (at a side name it is).
    const char* kind = entryKind(name);
    if (side && kind && std::strcmp(kind, "a directory") == 0) {
      if (why) *why = "'" + name + "' is a directory";
      return nullptr;
    }
    if (!side && cannotBeReplaced(name, why)) return nullptr;
    temp = name + ".tmp";
    holdTemp(temp);
    fd = createFresh(temp, why);
    if (fd >= 0 && tempHook) tempHook(temp, true);
  } else if (inRun) {
    std::lock_guard<std::mutex> hold(madeLock);
    FileId& made = madeFiles[name];
    fd = openMade(name, &made, why);
  } else {
    fd = openRegular(name, true, false, why);
  }
  if (fd < 0) {
    if (replace) dropTemp(temp);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    if (why) *why = std::strerror(errno);
    ::close(fd);
    if (replace) {
      ::unlink(temp.c_str());
      dropTemp(temp);
    }
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(filesLock);
  openFiles()[f] = OpenFile{name, temp, replace ? fileIdOf(fd) : FileId{}};
  noteUnfinished();
  return f;
}

// The side file as a copy of the file of its own name (empty when there is
// none, and when a link holds the name: what a link points to is not the
// project's, and is never read into it); false when the copy cannot be made.
bool copyToSide(const std::string& name, const std::string& side, std::string* why) {
  std::FILE* out = openPlain(side, "w", why, true);
  if (!out) return false;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    closeWrite(out);
    ::unlink(side.c_str());
    if (why) *why = "'" + name + "' is not a regular file";
    return false;
  }
  if (std::FILE* in = fd >= 0 ? ::fdopen(fd, "rb") : nullptr) {
    char buffer[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (!ok) {
      closeWrite(out);
      ::unlink(side.c_str());
      if (why) *why = "'" + name + "' cannot be read";
      return false;
    }
  }
  if (!closeWrite(out)) {
    if (why) *why = "'" + side + "' cannot be written";
    return false;
  }
  return true;
}

// In a run: where a write of `name` goes.
std::FILE* openInRunHeld(const std::string& name, const char* mode, bool alwaysAside, FileKind kind,
                         std::string* why) {
  std::unique_lock<std::mutex> hold(runLock);
  if (!runOpen) {
    hold.unlock();
    return openPlain(name, mode, why);
  }
  if (kind == FileKind::FailureReport) {
    // Under its own name: it keeps nothing of an earlier run. Named as a
    // report of the run once it has taken that name (closeWrite): a report
    // that could not be written is no report, whatever stands at its name.
    std::FILE* f = openPlain(name, mode, why, false, true);
    if (f) {
      if (std::find(reports.begin(), reports.end(), name) == reports.end()) reports.push_back(name);
      std::lock_guard<std::mutex> files(filesLock);
      openFiles()[f].report = true;
    }
    return f;
  }
  if (aside.count(name)) return openPlain(sideName(name), mode, why, true, true);
  if (ownNames.count(name)) return openPlain(name, mode, why, false, true);
  // The first write of the name in this run. The side file could not take a
  // name held by a directory at the end, and a named pipe or a device there
  // is not replaced.
  if (cannotBeReplaced(name, why)) return nullptr;
  if (alwaysAside || present(name)) {
    const std::string side = sideName(name);
    if (mode[0] == 'a' && !copyToSide(name, side, why)) return nullptr;
    std::FILE* f = openPlain(side, mode, why, true, true);
    if (f) {
      aside.insert(name);
      written.push_back(name);
      stopFiles.add(side);
    }
    return f;
  }
  std::FILE* f = openPlain(name, mode, why, false, true);
  if (f) {
    ownNames.insert(name);
    written.push_back(name);
    stopFiles.add(name);
  }
  return f;
}

// In a run: where a write of `name` goes. A refusal of what stands at a name
// the write needs (its reason names the entry) is said in the log.
std::FILE* openInRun(const std::string& name, const char* mode, bool alwaysAside,
                     FileKind kind = FileKind::Result) {
  std::string why;
  std::FILE* f = openInRunHeld(name, mode, alwaysAside, kind, &why);
  // Said as what happened; the writer decides whether its run fails on it.
  if (!f && !why.empty() && why[0] == '\'') logf("The file '%s' is not written: %s\n", name.c_str(), why.c_str());
  return f;
}

// An immutable or append-only file or directory: nothing in it can be
// replaced, removed or renamed.
bool fixedEntry(const char* name, int flags) {
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | flags);
  if (fd < 0) return false;
  int attributes = 0;
  const bool fixed = ioctl(fd, FS_IOC_GETFLAGS, &attributes) == 0 &&
                     (attributes & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
  ::close(fd);
  return fixed;
}

// What the project directory says to the renames of the end: the reason none
// can be made (empty: they can), and whether its sticky bit keeps the files
// of other owners (a file may then be replaced or renamed only by its owner
// or the directory's).
struct DirectoryFacts {
  std::string refusal;
  bool sticky = false;
};

DirectoryFacts projectDirectory() {
  DirectoryFacts d;
  struct stat st;
  if (stat(".", &st) == 0) {
    d.sticky = (st.st_mode & S_ISVTX) != 0 && geteuid() != 0 && st.st_uid != geteuid();
  }
  if (faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) != 0)
    d.refusal = std::string("the directory: ") + std::strerror(errno);
  else if (fixedEntry(".", O_DIRECTORY))
    d.refusal = std::string("the directory: ") + std::strerror(EPERM);
  return d;
}

// Why `entry` (the side file or the file it replaces) could not be renamed
// or replaced; empty when nothing stands in the way.
std::string cannotMove(const std::string& entry, const DirectoryFacts& dir) {
  struct stat st;
  if (lstat(entry.c_str(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  std::string why;
  if (cannotBeReplaced(entry, &why)) return why;
  if (dir.sticky && st.st_uid != geteuid()) return std::strerror(EPERM);
  if (S_ISREG(st.st_mode) && fixedEntry(entry.c_str(), 0)) return std::strerror(EPERM);
  return {};
}

// Why the file `name` could not be given its name from its side file; empty
// when nothing stands in the way.
std::string cannotTakeName(const std::string& name, const DirectoryFacts& dir) {
  if (!dir.refusal.empty()) return dir.refusal;
  std::string why = cannotMove(name, dir);
  return why.empty() ? cannotMove(sideName(name), dir) : why;
}

std::string listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

void noteUnfinished() {
  std::string t;
  for (const auto& [f, file] : openFiles())
    if (file.temp.empty()) t += file.name + "\n";
  for (const std::string& temp : pendingTemps) t += temp + "\n";
  stopTemps.set(t);
}

void writeAll(int fd, const char* t, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, t, n);
    if (w <= 0) return;
    t += w;
    n -= static_cast<size_t>(w);
  }
}
void writeAll(int fd, const char* t) { writeAll(fd, t, std::strlen(t)); }

void writeNumber(int fd, int n) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  writeAll(fd, digits, static_cast<size_t>(r.ptr - digits));
}

// The names of a stop list, "a, b[ and N more]".
void writeStopList(int fd, const StopList& list) {
  writeAll(fd, list.text, list.length.load());
  if (const int more = list.left.load(); more > 0) {
    writeAll(fd, " and ");
    writeNumber(fd, more);
    writeAll(fd, " more");
  }
}

// "The failed run wrote <names>[ and N more]; the files of the earlier run
// are left as they were", when the run wrote anything, and the line of the
// reports of the failure, when it wrote any.
void writeStopFiles(int fd) {
  if (stopFiles.length.load() > 0) {
    writeAll(fd, "The failed run wrote ");
    writeStopList(fd, stopFiles);
    writeAll(fd, "; the files of the earlier run are left as they were\n");
  }
  if (stopReports.length.load() > 0) {
    writeAll(fd, "The failed run reports its failure in ");
    writeStopList(fd, stopReports);
    writeAll(fd, ", under their own names\n");
  }
}

// The name of a stop signal ("SIGQUIT", "SIGRTMIN+3"); only calls a signal
// handler may make.
void writeSignalName(int fd, int sig) {
  for (const StopSignal& s : kStopSignals)
    if (s.sig == sig) {
      writeAll(fd, s.name);
      return;
    }
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) {
    writeAll(fd, "SIGRTMIN+");
    writeNumber(fd, sig - SIGRTMIN);
    return;
  }
  writeAll(fd, "signal ");
  writeNumber(fd, sig);
}

// A run stopped by a signal: the unfinished files go, the log names the
// files the run wrote and ends with the error, and the process ends by the
// signal. Only calls that a signal handler may make.
void stopRun(int sig) {
  for (;;) {
    // The end of the run holds it: noted, acted on after its last rename.
    int expected = kHolding;
    if (stopHold.compare_exchange_strong(expected, sig) || expected > 0) return;
    if (stopArmed.exchange(false)) break;
    // Disarmed: by the end of the run, which holds the signals by now (the
    // signal reached another thread just as it began), or the run is over.
    if (stopHold.load() == 0) {
      signal(sig, SIG_DFL);
      raise(sig);
      return;
    }
  }
  stopping.store(true);
  {
    const char* temps = stopTemps.get();
    char one[4096];
    for (const char* at = temps; *at;) {
      const char* end = std::strchr(at, '\n');
      if (!end) break;
      const size_t n = std::min(static_cast<size_t>(end - at), sizeof one - 1);
      std::memcpy(one, at, n);
      one[n] = 0;
      // Only the unfinished ".tmp" files, never a file that grows in place.
      if (n > 4 && std::strcmp(one + n - 4, ".tmp") == 0) ::unlink(one);
      at = end + 1;
    }
    const int fd = openLogForSignal();
    if (fd >= 0) {
      writeStopFiles(fd);
      writeAll(fd, "Error: the run was stopped by ");
      writeSignalName(fd, sig);
      writeAll(fd, "\n");
      ::close(fd);
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

// The handler of the stop signals. The file-size limit met by a write of this
// process is no stop: the write fails (EFBIG) and the run reports it as any
// write that fails; the same signal sent by another process stops the run.
void onStopSignal(int sig, siginfo_t* info, void*) {
  if (sig == SIGXFSZ && info && info->si_pid == ::getpid()) return;
  stopRun(sig);
}

// Removes an unfinished temporary file; the reason when it cannot be (an
// append-only directory), the file then emptied where that is allowed.
std::string removeUnfinished(const std::string& temp) {
  if (::unlink(temp.c_str()) == 0 || errno == ENOENT) return {};
  const std::string why = std::strerror(errno);
  if (const int fd = ::open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) (void)::ftruncate(fd, 0);
    ::close(fd);
  }
  return why;
}
void nameLeftOver(const std::string& temp, const std::string& why) {
  if (!why.empty()) logf("The unfinished file '%s' could not be removed (%s)\n", temp.c_str(), why.c_str());
}

// A failed end that came while files were still being written (a report of
// the failure whose next file could not take its name, a write that ended
// the run while others were open): their unfinished ".tmp" files are
// removed, and the log names them, so that none is left without a word.
void removeUnfinishedAtFailure() {
  std::vector<std::string> temps;
  {
    std::lock_guard<std::mutex> hold(filesLock);
    temps.assign(pendingTemps.begin(), pendingTemps.end());
  }
  std::vector<std::string> removed;
  for (const std::string& temp : temps) {
    if (!present(temp)) {
      dropTemp(temp);
      continue;
    }
    const std::string why = removeUnfinished(temp);
    nameLeftOver(temp, why);
    if (why.empty()) {
      removed.push_back(temp);
      dropTemp(temp);
    }
  }
  if (!removed.empty())
    logf("The failed run had not finished writing %s; %s removed\n", listed(removed).c_str(),
         removed.size() == 1 ? "it is" : "they are");
}

// At the exit: a signal that came while the end of the run was held ends the
// process now, after the last line of the log, with a line of its own.
void actOnHeldStop() {
  const int sig = heldStop.exchange(0);
  if (sig <= 0) return;
  const int fd = openLogForSignal();
  if (fd >= 0) {
    if (heldAfterGoodEnd) {
      writeAll(fd, "The run was stopped by ");
      writeSignalName(fd, sig);
      writeAll(fd, " after its files had taken their names\n");
    } else {
      writeAll(fd, "Error: the run was stopped by ");
      writeSignalName(fd, sig);
      writeAll(fd, "\n");
    }
    ::close(fd);
  }
  std::fflush(nullptr);
  signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
}

// The end of the run is over: the handler goes (the dispositions from before
// the run come back), and a signal it held waits for the exit.
void releaseHold(bool goodEnd) {
  const int sig = stopHold.exchange(0);
  for (int s = 1; s < NSIG; ++s)
    if (installed[s]) {
      sigaction(s, &beforeRun[s], nullptr);
      installed[s] = false;
    }
  if (sig > 0) {
    heldAfterGoodEnd = goodEnd;
    heldStop.store(sig);
  }
}

}  // namespace

std::string sideName(const std::string& name) { return name + ".run"; }

std::string runFileName(const std::string& name) {
  std::lock_guard<std::mutex> hold(runLock);
  return runOpen && aside.count(name) ? sideName(name) : name;
}

void beginRunFiles() {
  std::lock_guard<std::mutex> hold(runLock);
  runOpen = true;
  written.clear();
  aside.clear();
  ownNames.clear();
  reports.clear();
  reportsDone.clear();
  forgetMadeFiles();
  stopFiles.clear();
  stopReports.clear();
  stopHold = 0;
  heldStop = 0;
  stopArmed = true;
  static bool atExit = false;
  if (!atExit) atExit = std::atexit(actOnHeldStop) == 0;
  struct sigaction action = {};
  action.sa_sigaction = onStopSignal;
  action.sa_flags = SA_RESTART | SA_SIGINFO;  // the handler returns while the end holds it
  sigemptyset(&action.sa_mask);
  // A signal the process was started to ignore (nohup, a background job of
  // a script) stays ignored: the run must not stop on it. A handler another
  // part of the process installed (a profiler's timer) stays its own.
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!stopsTheRun(sig)) continue;
    struct sigaction now = {};
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    const bool ours = (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == onStopSignal;
    if (!ours && now.sa_handler != SIG_DFL) continue;
    if (!installed[sig]) beforeRun[sig] = now;
    installed[sig] = sigaction(sig, &action, nullptr) == 0;
  }
}

int endRunFiles(int status, bool* named) {
  if (named) *named = false;
  std::vector<std::string> names, reported;
  std::set<std::string> sides;
  {
    // Closed before anything is logged: a log that cannot be written ends the
    // process through here again, which then finds no open run.
    std::lock_guard<std::mutex> hold(runLock);
    if (!runOpen) return status;
    runOpen = false;
    // From here to the last rename a stop signal waits (stopRun), and the end
    // of the run says what it left. A stop that began on another thread
    // before (the handler disarmed it first) ends the process: nothing may
    // be renamed under it.
    stopHold = kHolding;
    if (!stopArmed.exchange(false))
      for (;;) pause();
    names.swap(written);
    sides.swap(aside);
    for (const std::string& n : reports)
      if (reportsDone.count(n)) reported.push_back(n);
    reports.clear();
    reportsDone.clear();
    ownNames.clear();
  }
  // The file each name of the run held when the run last wrote it.
  std::map<std::string, FileId> made;
  {
    std::lock_guard<std::mutex> hold(madeLock);
    made.swap(madeFiles);
  }
  if ((status == 0 || status == 1) && RunErrorReported) status = 2;
  // The files as they stand: a side file removed after a failed write is not
  // there.
  auto fileOf = [&sides](const std::string& n) { return sides.count(n) ? sideName(n) : n; };
  // Whether the entry of a file of the run is no longer the file the run
  // made there (a symbolic link or another file put in its place during the
  // run): it is never given a name, and the log says what stands there.
  auto replaced = [&made](const std::string& entry, std::string* why) {
    const auto it = made.find(entry);
    return it != made.end() && it->second.known() && present(entry) && !holdsFileMade(entry, it->second, why);
  };
  auto namesOf = [&](const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& n : list)
      if (present(fileOf(n)) && !replaced(fileOf(n), nullptr)) out.push_back(fileOf(n));
    return out;
  };
  auto logFailed = [&] {
    const std::vector<std::string> files = namesOf(names);
    if (!files.empty()) {
      logf("The failed run wrote %s; the files of the earlier run are left as they were\n", listed(files).c_str());
      if (named) *named = true;
    }
    for (const std::string& n : names) {
      std::string why;
      if (!replaced(fileOf(n), &why)) continue;
      logf("The file '%s' of the failed run was replaced during the run: %s; it is left as it stands, and what the "
           "run wrote there is lost\n",
           fileOf(n).c_str(), why.c_str());
      if (named) *named = true;
    }
    std::vector<std::string> standing;
    for (const std::string& n : reported)
      if (present(n)) standing.push_back(n);
    if (!standing.empty()) {
      logf("The failed run reports its failure in %s, under their own names\n", listed(standing).c_str());
      if (named) *named = true;
    }
  };
  if (status != 0 && status != 1) {
    removeUnfinishedAtFailure();
    logFailed();
    releaseHold(false);
    return status;
  }
  // Every side file must be able to take its name before any does, so that
  // the files never hold two runs: nothing at the name or at the side name
  // that a rename cannot replace or move, and a directory that lets them.
  std::vector<std::string> renames, created;
  for (const std::string& n : names) {
    if (sides.count(n) && present(sideName(n))) renames.push_back(n);
    if (!sides.count(n) && present(n)) created.push_back(n);
  }
  // Each file of the run must still be the one it made: a link or another
  // file put at a side name would take the file's own name (the earlier
  // result then a link to a file outside the project, the run's own lost).
  for (const std::string& n : names) {
    std::string why;
    if (!replaced(fileOf(n), &why)) continue;
    logError("Error: the file '%s' of this run was replaced during the run (%s); what the run wrote there is lost, "
             "and no file of the run is given its name\n",
             fileOf(n).c_str(), why.c_str());
    logFailed();
    releaseHold(false);
    return kWriteFailed;
  }
  const DirectoryFacts dir = projectDirectory();
  for (const std::string& n : renames) {
    const std::string why = cannotTakeName(n, dir);
    if (why.empty()) continue;
    logError("Error: could not give the file '%s' its name '%s' (%s); no file of the run is given its name\n",
             sideName(n).c_str(), n.c_str(), why.c_str());
    logFailed();
    releaseHold(false);
    return kWriteFailed;
  }
  std::vector<std::string> done, left;
  std::string failure;
  for (const std::string& n : renames) {
    if (!failure.empty()) {
      left.push_back(n);
      continue;
    }
    // Looked at again just before its rename.
    std::string why;
    if (replaced(sideName(n), &why)) {
      failure = "Error: could not give the file '" + sideName(n) + "' its name '" + n + "' (" + why + ")";
      left.push_back(n);
      continue;
    }
    if (std::rename(sideName(n).c_str(), n.c_str()) == 0) {
      done.push_back(n);
      if (renameHook) renameHook(n);
      continue;
    }
    failure = "Error: could not give the file '" + sideName(n) + "' its name '" + n + "' (" + std::strerror(errno) + ")";
    left.push_back(n);
  }
  if (failure.empty()) {
    releaseHold(true);
    return status;
  }
  std::vector<std::string> stayed;
  for (const std::string& n : left) stayed.push_back(sideName(n));
  const std::string fresh = created.empty() ? std::string() : "; the new files of this run are " + listed(created);
  logError("%s; the files %s hold this run, %s hold the earlier run, and this run's are %s%s\n", failure.c_str(),
           done.empty() ? "(none)" : listed(done).c_str(), listed(left).c_str(), listed(stayed).c_str(),
           fresh.c_str());
  releaseHold(false);
  return kWriteFailed;
}

void onEachRename(void (*hook)(const std::string& name)) { renameHook = hook; }
void onTempStep(void (*hook)(const std::string& temp, bool made)) { tempHook = hook; }

WrittenNames::WrittenNames() { listening = this; }
WrittenNames::~WrittenNames() {
  if (listening == this) listening = nullptr;
}
void WrittenNames::add(const std::string& name) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
}
std::string WrittenNames::joined() const {
  std::string list;
  for (const std::string& name : names_) list += (list.empty() ? "" : ", ") + name;
  return list;
}

void failNthClose(int n) { closesToFailure = n; }

std::FILE* openWrite(const std::string& name, const char* mode, FileKind kind) {
  return openInRun(name, mode, false, kind);
}

std::FILE* openWriteAside(const std::string& name, const char* mode) { return openInRun(name, mode, true); }

// Takes the entry of an open file out of the list of open files (an empty
// entry for a stream the list does not hold).
static OpenFile takeOpenFile(std::FILE* f) {
  OpenFile entry;
  std::lock_guard<std::mutex> hold(filesLock);
  auto it = openFiles().find(f);
  if (it != openFiles().end()) {
    entry = it->second;
    openFiles().erase(it);
    noteUnfinished();
  }
  return entry;
}

void discardWrite(std::FILE* f) {
  if (!f) return;
  const OpenFile entry = takeOpenFile(f);
  std::fclose(f);
  if (entry.temp.empty()) return;
  const std::string leftOver = removeUnfinished(entry.temp);
  dropTemp(entry.temp);
  nameLeftOver(entry.temp, leftOver);
}

bool closeWrite(std::FILE* f) {
  if (!f) return false;
  const OpenFile entry = takeOpenFile(f);
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  int reason = ok ? 0 : errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && !entry.name.empty() && closesToFailure > 0 && --closesToFailure == 0) {
    ok = false;
    reason = ENOSPC;
  }
  if (ok && !entry.temp.empty() && tempHook) tempHook(entry.temp, false);
  if (ok && !entry.temp.empty() && std::rename(entry.temp.c_str(), entry.name.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (ok && !entry.temp.empty() && entry.id.known()) {
    std::lock_guard<std::mutex> hold(madeLock);
    madeFiles[entry.name] = entry.id;
  }
  if (ok && entry.report) {
    std::lock_guard<std::mutex> hold(runLock);
    if (runOpen && reportsDone.insert(entry.name).second) stopReports.add(entry.name);
  }
  if (ok && listening && !entry.name.empty()) {
    std::lock_guard<std::mutex> hold(filesLock);
    listening->add(entry.name);
  }
  std::string leftOver;
  if (!ok) {
    if (!entry.temp.empty()) leftOver = removeUnfinished(entry.temp);
    lastFailure = (entry.name.empty() ? std::string("(stream)") : entry.name) + "' (" +
                  std::strerror(reason ? reason : EIO) + ")";
  }
  if (!entry.temp.empty()) dropTemp(entry.temp);
  nameLeftOver(entry.temp, leftOver);
  return ok;
}

void closeOutput(std::FILE* f) {
  if (closeWrite(f)) return;
  fatal(kWriteFailed, "Error: could not write file '%s\n", lastFailure.c_str());
}

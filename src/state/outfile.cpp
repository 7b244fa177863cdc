#include "state/outfile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "state/flowstate.h"
#include "state/log.h"
#include "state/writtennames.h"
#include "state/runerror.h"

namespace {

struct OpenFile {
  std::string name;  // the name the file takes when complete
  std::string temp;  // where it is written meanwhile (empty: written in place)
};

std::map<std::FILE*, OpenFile>& openFiles() {
  static std::map<std::FILE*, OpenFile> files;
  return files;
}
std::mutex filesLock;
int closesToFailure = 0;
std::string lastFailure;
WrittenNames* listening = nullptr;

// The files of the open run.
std::mutex runLock;
bool runOpen = false;
std::vector<std::string> written;  // every name the run wrote, in order
std::set<std::string> aside;       // names written under their side names
std::set<std::string> ownNames;    // names the run created under their own names

// What a run stopped by a signal (SIGTERM, SIGINT, SIGHUP) leaves is kept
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
std::atomic<bool> stopArmed{false};

bool present(const std::string& name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0;
}

// The unfinished files for a stop (filesLock held).
void noteUnfinished();

bool isDirectory(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* openPlain(const std::string& name, const char* mode) {
  const bool replace = mode[0] == 'w';
  // A directory of that name could not be replaced by the file at the end.
  if (replace && isDirectory(name)) return nullptr;
  const std::string temp = replace ? name + ".tmp" : std::string();
  std::FILE* f = std::fopen(replace ? temp.c_str() : name.c_str(), mode);
  if (!f) return nullptr;
  std::lock_guard<std::mutex> hold(filesLock);
  openFiles()[f] = OpenFile{name, temp};
  noteUnfinished();
  return f;
}

// The side file as a copy of the file of its own name (empty when there is
// none); false when the copy cannot be made.
bool copyToSide(const std::string& name, const std::string& side) {
  std::FILE* out = openPlain(side, "w");
  if (!out) return false;
  if (std::FILE* in = std::fopen(name.c_str(), "rb")) {
    char buffer[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (!ok) {
      closeWrite(out);
      std::remove(side.c_str());
      return false;
    }
  }
  return closeWrite(out);
}

// In a run: where a write of `name` goes.
std::FILE* openInRun(const std::string& name, const char* mode, bool alwaysAside) {
  std::unique_lock<std::mutex> hold(runLock);
  if (!runOpen) {
    hold.unlock();
    return openPlain(name, mode);
  }
  if (aside.count(name)) return openPlain(sideName(name), mode);
  if (ownNames.count(name)) return openPlain(name, mode);
  // The first write of the name in this run. The side file could not take a
  // name held by a directory at the end.
  if (isDirectory(name)) return nullptr;
  if (alwaysAside || present(name)) {
    const std::string side = sideName(name);
    if (mode[0] == 'a' && !copyToSide(name, side)) return nullptr;
    std::FILE* f = openPlain(side, mode);
    if (f) {
      aside.insert(name);
      written.push_back(name);
      stopFiles.add(side);
    }
    return f;
  }
  std::FILE* f = openPlain(name, mode);
  if (f) {
    ownNames.insert(name);
    written.push_back(name);
    stopFiles.add(name);
  }
  return f;
}

// Why the file `name` could not be given its name from its side file; empty
// when nothing stands in the way.
std::string cannotTakeName(const std::string& name) {
  if (isDirectory(name)) return std::strerror(EISDIR);
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  int attributes = 0;
  const bool fixed = ioctl(fd, FS_IOC_GETFLAGS, &attributes) == 0 &&
                     (attributes & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
  ::close(fd);
  return fixed ? std::strerror(EPERM) : std::string();
}

std::string listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

void noteUnfinished() {
  std::string t;
  for (const auto& [f, file] : openFiles()) t += (file.temp.empty() ? file.name : file.temp) + "\n";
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

// "The failed run wrote <names>[ and N more]; the files of the earlier run
// are left as they were", when the run wrote anything.
void writeStopFiles(int fd) {
  const size_t n = stopFiles.length.load();
  if (n == 0) return;
  writeAll(fd, "The failed run wrote ");
  writeAll(fd, stopFiles.text, n);
  if (const int more = stopFiles.left.load(); more > 0) {
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, more);
    writeAll(fd, " and ");
    writeAll(fd, digits, static_cast<size_t>(r.ptr - digits));
    writeAll(fd, " more");
  }
  writeAll(fd, "; the files of the earlier run are left as they were\n");
}

// A run stopped by a signal: the unfinished files go, the log names the
// files the run wrote and ends with the error, and the process ends by the
// signal. Only calls that a signal handler may make.
void stopRun(int sig) {
  if (stopArmed.exchange(false)) {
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
    const int fd = ::open("boogie", O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
      writeStopFiles(fd);
      writeAll(fd, "Error: the run was stopped by ");
      writeAll(fd, sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : "a signal");
      writeAll(fd, "\n");
      ::close(fd);
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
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
  stopFiles.clear();
  stopArmed = true;
  struct sigaction action = {};
  action.sa_handler = stopRun;
  sigemptyset(&action.sa_mask);
  // A signal the process was started to ignore (nohup, a background job of
  // a script) stays ignored: the run must not stop on it.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now = {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

int endRunFiles(int status, bool* named) {
  if (named) *named = false;
  std::vector<std::string> names;
  std::set<std::string> sides;
  {
    // Closed before anything is logged: a log that cannot be written ends the
    // process through here again, which then finds no open run.
    std::lock_guard<std::mutex> hold(runLock);
    if (!runOpen) return status;
    runOpen = false;
    // From here the end of the run says what it left.
    stopArmed = false;
    names.swap(written);
    sides.swap(aside);
    ownNames.clear();
  }
  if ((status == 0 || status == 1) && RunErrorReported) status = 2;
  // The files as they stand: a side file removed after a failed write is not
  // there.
  auto fileOf = [&sides](const std::string& n) { return sides.count(n) ? sideName(n) : n; };
  auto namesOf = [&](const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& n : list)
      if (present(fileOf(n))) out.push_back(fileOf(n));
    return out;
  };
  auto logFailed = [&] {
    const std::vector<std::string> files = namesOf(names);
    if (files.empty()) return;
    logf("The failed run wrote %s; the files of the earlier run are left as they were\n", listed(files).c_str());
    if (named) *named = true;
  };
  if (status != 0 && status != 1) {
    logFailed();
    return status;
  }
  // Every side file must be able to take its name before any does, so that
  // the files never hold two runs.
  std::vector<std::string> renames;
  for (const std::string& n : names)
    if (sides.count(n) && present(sideName(n))) renames.push_back(n);
  for (const std::string& n : renames) {
    const std::string why = cannotTakeName(n);
    if (why.empty()) continue;
    logError("Error: could not give the file '%s' its name '%s' (%s); no file of the run is given its name\n",
             sideName(n).c_str(), n.c_str(), why.c_str());
    logFailed();
    return kWriteFailed;
  }
  std::vector<std::string> done, left;
  std::string failure;
  for (const std::string& n : renames) {
    if (!failure.empty()) {
      left.push_back(n);
      continue;
    }
    if (std::rename(sideName(n).c_str(), n.c_str()) == 0) {
      done.push_back(n);
      continue;
    }
    failure = "Error: could not give the file '" + sideName(n) + "' its name '" + n + "' (" + std::strerror(errno) + ")";
    left.push_back(n);
  }
  if (failure.empty()) return status;
  std::vector<std::string> stayed;
  for (const std::string& n : left) stayed.push_back(sideName(n));
  logf("%s; the files %s hold this run, %s hold the earlier run, and this run's are %s\n", failure.c_str(),
       done.empty() ? "(none)" : listed(done).c_str(), listed(left).c_str(), listed(stayed).c_str());
  return kWriteFailed;
}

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

std::FILE* openWrite(const std::string& name, const char* mode) { return openInRun(name, mode, false); }

std::FILE* openWriteAside(const std::string& name, const char* mode) { return openInRun(name, mode, true); }

bool closeWrite(std::FILE* f) {
  if (!f) return false;
  OpenFile entry;
  {
    std::lock_guard<std::mutex> hold(filesLock);
    auto it = openFiles().find(f);
    if (it != openFiles().end()) {
      entry = it->second;
      openFiles().erase(it);
      noteUnfinished();
    }
  }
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
  if (ok && !entry.temp.empty() && std::rename(entry.temp.c_str(), entry.name.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (ok && listening && !entry.name.empty()) {
    std::lock_guard<std::mutex> hold(filesLock);
    listening->add(entry.name);
  }
  if (!ok) {
    if (!entry.temp.empty()) std::remove(entry.temp.c_str());
    lastFailure = (entry.name.empty() ? std::string("(stream)") : entry.name) + "' (" +
                  std::strerror(reason ? reason : EIO) + ")";
  }
  return ok;
}

void closeOutput(std::FILE* f) {
  if (closeWrite(f)) return;
  fatal(kWriteFailed, "Error: could not write file '%s\n", lastFailure.c_str());
}

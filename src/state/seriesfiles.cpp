#include "state/seriesfiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "state/log.h"
#include "state/outfile.h"

namespace {

std::mutex seriesLock;
bool runOpen = false;
std::vector<std::string> started;  // the series of the open run, in order

bool isDirectory(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The side file as a copy of the file of its own name (empty when there is
// none); false when the copy cannot be made.
bool copyToSide(const std::string& name, const std::string& side) {
  std::FILE* out = openWrite(side, "w");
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

std::string joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + seriesSideName(n);
  return list;
}

}  // namespace

std::string seriesSideName(const std::string& name) { return name + ".run"; }

std::FILE* openSeries(const std::string& name, const char* mode) {
  std::unique_lock<std::mutex> hold(seriesLock);
  if (!runOpen) {
    hold.unlock();
    return openWrite(name, mode);
  }
  // The side file could not take this name at the end.
  if (isDirectory(name)) return nullptr;
  const std::string side = seriesSideName(name);
  const bool first = std::find(started.begin(), started.end(), name) == started.end();
  if (first && mode[0] == 'a' && !copyToSide(name, side)) return nullptr;
  std::FILE* f = openWrite(side, mode);
  if (f && first) started.push_back(name);
  return f;
}

void beginSeriesRun() {
  std::lock_guard<std::mutex> hold(seriesLock);
  runOpen = true;
  started.clear();
}

int endSeriesRun(int status, bool* keptSeries) {
  if (keptSeries) *keptSeries = false;
  std::vector<std::string> names;
  {
    // Closed before anything is logged: a log that cannot be written ends the
    // process through here again, which then finds no open run.
    std::lock_guard<std::mutex> hold(seriesLock);
    if (!runOpen) return status;
    runOpen = false;
    names.swap(started);
  }
  if (names.empty()) return status;
  if (status != 0 && status != 1) {
    logf("The series of the failed run is written to %s; the series files of the earlier run are left as they "
         "were\n",
         joined(names).c_str());
    if (keptSeries) *keptSeries = true;
    return status;
  }
  for (const std::string& name : names) {
    const std::string side = seriesSideName(name);
    struct stat st;
    if (stat(side.c_str(), &st) != 0) continue;  // removed after a failed write
    if (std::rename(side.c_str(), name.c_str()) != 0) {
      const int reason = errno;
      logf("Error: could not give the series file '%s' its name '%s' (%s)\n", side.c_str(), name.c_str(),
           std::strerror(reason));
      status = kWriteFailed;
    }
  }
  return status;
}

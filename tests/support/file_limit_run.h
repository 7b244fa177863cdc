// Runs the real engine with no file allowed to grow beyond a size: a write
// past it fails as on a full disk ("File too large"), without a disk of its
// own to fill.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/case_runner.h"

// The exit status of the engine run in `d` with files limited to `bytes`.
inline int runWithFileLimit(const CaseDir& d, std::size_t bytes, const std::vector<std::string>& env = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(d.path().c_str()) != 0) _exit(127);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    execl(TOVAK_BIN, TOVAK_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return engineStatus(st);
}

#include "state/safeopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// Why `name` could not be opened: what stands there when that is no regular
// file, else the system's reason.
std::string reason(const std::string& name, int error) {
  if (const char* kind = entryKind(name)) return "'" + name + "' is " + kind;
  return std::strerror(error);
}

}  // namespace

const char* entryKind(const std::string& name) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return nullptr;
  return kindOf(st.st_mode);
}

bool cannotBeReplaced(const std::string& name, std::string* why) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return false;
  if (why) *why = "'" + name + "' is " + kindOf(st.st_mode);
  return true;
}

int createFresh(const std::string& name, std::string* why) {
  // Removed and created exclusively: O_EXCL with O_CREAT never follows a link
  // and never opens what another process put there in between.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
      if (why) *why = errno == EISDIR ? "'" + name + "' is a directory"
                                      : "'" + name + "' cannot be removed (" + std::strerror(errno) + ")";
      return -1;
    }
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      if (why) *why = reason(name, errno);
      return -1;
    }
  }
  if (why) *why = "'" + name + "' is made again by someone else";
  return -1;
}

int openRegular(const std::string& name, bool create, bool truncate, std::string* why) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0),
                        0666);
  if (fd < 0) {
    if (why) *why = reason(name, errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    if (why) *why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (const char* kind = kindOf(st.st_mode)) {
    ::close(fd);
    if (why) *why = "'" + name + "' is " + kind;
    return -1;
  }
  // A regular file never waits; the flag goes so that the stream is plain.
  ::fcntl(fd, F_SETFL, O_APPEND);
  if (truncate && ::ftruncate(fd, 0) != 0) {
    if (why) *why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

int openRegularForSignal(const char* name) noexcept {
  const int fd = ::open(name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/*
 * Opens output files so that a write lands only in a regular file which the caller may create,
 * empty or append to. Each opener returns a descriptor that the caller must close, or -1 with an
 * optional reason. The common path is to open the name without following a final link or waiting,
 * then judge the descriptor with fstat, because the name may change hands between two calls. For
 * files grown during a run, openMade records a FileId on creation and compares it on each later
 * open, and the signal variant needs that FileId recorded beforehand.
 */
#include "state/safeopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Null means a regular file, so callers use a non-null result both as the refusal test and as the
// words for the message.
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
  // The error number comes in by value because the lstat inside entryKind may overwrite errno. A
  // link refused by O_NOFOLLOW is thus reported as "a symbolic link" rather than as the system's
  // ELOOP text.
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
  // A failed lstat also answers false: this only detects obstacles, and the caller's own unlink or
  // open reports other errors.
  if (lstat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return false;
  if (why) *why = "'" + name + "' is " + kindOf(st.st_mode);
  return true;
}

int createFresh(const std::string& name, std::string* why) {
  // Removed and created exclusively: O_EXCL with O_CREAT never follows a link
  // and never opens what another process put there in between.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // ENOENT counts as success, since the name is already free.
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
      if (why) *why = errno == EISDIR ? "'" + name + "' is a directory"
                                      : "'" + name + "' cannot be removed (" + std::strerror(errno) + ")";
      return -1;
    }
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // EEXIST means the name was taken again after the unlink, so the loop removes it once more, up
    // to three rounds; other errors would not change by retrying.
    if (errno != EEXIST) {
      if (why) *why = reason(name, errno);
      return -1;
    }
  }
  if (why) *why = "'" + name + "' is made again by someone else";
  return -1;
}

int openRegular(const std::string& name, bool create, bool truncate, std::string* why) {
  // With O_NONBLOCK, a named pipe without a reader fails at once instead of blocking; one with a
  // reader opens and is refused by the type check below.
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
  // Emptying waits until the type is known, which is why O_TRUNC is not among the open flags.
  if (truncate && ::ftruncate(fd, 0) != 0) {
    if (why) *why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

FileId fileIdOf(int fd) {
  // statx is a plain system call: a signal handler may make it as fstat.
  struct statx sx {};
  // The empty path with AT_EMPTY_PATH asks about the descriptor itself. On failure the inode stays
  // 0, which known() reports as unknown.
  if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_BTIME, &sx) != 0) return {};
  FileId id{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
  // Without a birth time both fields stay 0 in each FileId, so equality then rests on device and
  // inode alone.
  if (sx.stx_mask & STATX_BTIME) {
    id.bornSec = sx.stx_btime.tv_sec;
    id.bornNsec = sx.stx_btime.tv_nsec;
  }
  return id;
}

bool holdsFileMade(const std::string& name, const FileId& made, std::string* why) {
  struct statx sx {};
  // Type and identity come from one call, so both describe the same file.
  if (statx(AT_FDCWD, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO | STATX_BTIME,
            &sx) != 0) {
    if (why) *why = errno == ENOENT ? "'" + name + "' is gone" : "'" + name + "' cannot be looked at (" + std::strerror(errno) + ")";
    return false;
  }
  if (const char* kind = kindOf(sx.stx_mode)) {
    if (why) *why = "'" + name + "' is " + kind;
    return false;
  }
  FileId id{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
  if (sx.stx_mask & STATX_BTIME) {
    id.bornSec = sx.stx_btime.tv_sec;
    id.bornNsec = sx.stx_btime.tv_nsec;
  }
  if (id == made) return true;
  if (why) *why = "'" + name + "' is not the file this run made";
  return false;
}

namespace {

// Creates `name` exclusively for appending: never through a link, never a
// file that stands there.
int createExclusive(const std::string& name, FileId* made, std::string* why) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // EEXIST with no special kind means a regular file holds the name, which this run did not
    // create.
    if (why) *why = errno == EEXIST && !entryKind(name) ? "'" + name + "' is not the file this run made" : reason(name, errno);
    return -1;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  *made = fileIdOf(fd);
  return fd;
}

}  // namespace

int openMade(const std::string& name, FileId* made, std::string* why) {
  if (!made->known()) return createExclusive(name, made, why);
  // No O_CREAT here: a missing name must show as ENOENT, so that creation goes through the
  // exclusive path and records a new identity.
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Gone during the run: made anew.
    if (errno == ENOENT) return createExclusive(name, made, why);
    if (why) *why = reason(name, errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fileIdOf(fd) != *made) {
    ::close(fd);
    if (why) *why = "'" + name + "' is not the file this run made";
    return -1;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  return fd;
}

// Takes a plain pointer and a FileId by value, and builds no message, so nothing here allocates
// memory inside the handler.
int openMadeForSignal(const char* name, FileId made) noexcept {
  if (!made.known()) return -1;
  const int fd = ::open(name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(fileIdOf(fd) == made)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int createLog(const std::string& name, std::string* why) {
  // Must come before the unlink, which would remove a named pipe or a socket without complaint.
  if (cannotBeReplaced(name, why)) return -1;
  if (::unlink(name.c_str()) == 0 || errno == ENOENT) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && why) *why = reason(name, errno);
    if (fd >= 0) ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
  }
  // The directory keeps its names (not writable, append-only): the file is
  // emptied where it stands, when it is the project's alone.
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = reason(name, errno);
    return -1;
  }
  struct stat st {};
  std::string refusal;
  // The order matters: ftruncate runs only once type and link count have passed. With a count of
  // 2, emptying would also wipe the contents seen under the other name.
  if (fstat(fd, &st) != 0)
    refusal = std::strerror(errno);
  else if (const char* kind = kindOf(st.st_mode))
    refusal = "'" + name + "' is " + kind;
  else if (st.st_nlink != 1)
    refusal = "'" + name + "' is a hard link (the file has other names) and cannot be removed";
  else if (::ftruncate(fd, 0) != 0)
    refusal = std::strerror(errno);
  if (!refusal.empty()) {
    ::close(fd);
    if (why) *why = refusal;
    return -1;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  return fd;
}

// A small file system of its own for tests of a full disk.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// A small tmpfs of its own, unmounted at the end; empty path when this
// process may not mount.
class Tmpfs {
 public:
  explicit Tmpfs(const char* options) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tovak-tmpfs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    if (mount("none", dir_.c_str(), "tmpfs", 0, options) != 0) {
      why_ = std::strerror(errno);
      std::filesystem::remove(dir_);
      dir_.clear();
    }
  }
  ~Tmpfs() {
    if (dir_.empty()) return;
    umount(dir_.c_str());
    std::filesystem::remove(dir_);
  }
  const std::string& path() const { return dir_; }
  const std::string& why() const { return why_; }
  void remountReadOnly() const { mount("none", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr); }

 private:
  std::string dir_, why_;
};

// Fills the file system of `dir` until a write fails.
inline void fillUp(const std::string& dir) {
  int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char block[4096] = {};
  while (write(fd, block, sizeof block) > 0) {
  }
  while (write(fd, block, 1) > 0) {
  }
  close(fd);
}


// The names of the files a piece of output wrote, for the log.
#pragma once

#include <string>
#include <vector>

// While one lives, every file that closeWrite (state/outfile.h) completes is
// listed in it, in order and each name once. One at a time.
class WrittenNames {
 public:
  WrittenNames();
  ~WrittenNames();
  WrittenNames(const WrittenNames&) = delete;
  WrittenNames& operator=(const WrittenNames&) = delete;
  const std::vector<std::string>& names() const { return names_; }
  void add(const std::string& name);
  // The names in order, separated by ", ".
  std::string joined() const;

 private:
  std::vector<std::string> names_;
};

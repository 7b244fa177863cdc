#include "state/openreason.h"

#include <sys/stat.h>

#include <cstring>

std::string openFailureReason(std::initializer_list<std::string> names, int error) {
  for (const std::string& name : names) {
    struct stat st {};
    if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "'" + name + "' is a directory";
  }
  return error != 0 ? std::strerror(error) : "the file could not be opened";
}

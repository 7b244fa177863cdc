/*
 * Asks about what stands at each name first, since that explains more than errno.
 */
#include "state/openreason.h"

#include <cstring>

#include "state/safeopen.h"

std::string openFailureReason(std::initializer_list<std::string> names, int error) {
  for (const std::string& name : names) {
    std::string why;
    if (cannotBeReplaced(name, &why)) return why;
  }
  // For 0, strerror would describe success.
  return error != 0 ? std::strerror(error) : "the file could not be opened";
}

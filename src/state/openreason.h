// Why a file of the engine could not be opened, in words for the log.
#pragma once

#include <initializer_list>
#include <string>

// "'<name>' is a directory" (a named pipe, a socket, a device) for the first
// of `names` that openWrite refuses to replace (state/safeopen.h), else the text of
// `error` (the errno of the attempt), else "the file could not be opened".
std::string openFailureReason(std::initializer_list<std::string> names, int error);

// Why a file of the engine could not be opened, in words for the log.
#pragma once

#include <initializer_list>
#include <string>

// "'<name>' is a directory" for the first of `names` that is a directory
// (openWrite refuses to replace one and sets no errno), else the text of
// `error` (the errno of the attempt), else "the file could not be opened".
std::string openFailureReason(std::initializer_list<std::string> names, int error);

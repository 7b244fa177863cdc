// A model file that is there and holds text, not one of whose records the
// reader could take: a file saved by a spreadsheet ("D;2;2;0.5;..."), or one
// whose every record is written in another form. Taken as a missing file it
// would be dropped in silence; it ends the run instead.
#pragma once

#include <cstddef>

#include "state/scanner.h"

// "Error in reading <file> file: not one of its records can be read; the
// reading stopped at line <n>, <what>", then the cause on a line of its own
// (numberCause for a word with separators, a decimal comma or a NUL byte in
// it, else what opens the line), then the place line; the run ends with
// status 2. `at` is where the reading stopped.
[[noreturn]] void refuseFileWithoutRecord(const Scanner& s, std::size_t at, const char* file, const char* what);

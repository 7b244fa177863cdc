// Opening the files the engine writes.
//
// Every file the engine creates or grows is opened here, so that no write
// goes through a symbolic link (to a file outside the project, say) and no
// open waits on anything: a named pipe without a reader, a device.
//
// - The engine's own temporary and side names ("<name>.tmp", "<name>.run",
//   "<name>.run.tmp") are made anew: whatever stands there (a file, a link, a
//   named pipe) is removed and the file is created exclusively. A directory
//   there is not removed; the file cannot be written.
// - A file that grows in place ("a", the log) is opened without following a
//   link and without waiting, and only a regular file is written: a link, a
//   named pipe, a socket, a device or a directory at the name is refused.
#pragma once

#include <string>

// Creates `name` anew for writing after removing what stands there (but a
// directory); a file descriptor, or -1 with `why` saying what stands in the
// way ("'x.tmp' is a directory", the system's reason).
int createFresh(const std::string& name, std::string* why);

// Opens the regular file `name` for appending, creating it when `create` and
// it is missing, emptied first when `truncate`. -1 when anything but a
// regular file holds the name, or it cannot be opened; `why` says so.
int openRegular(const std::string& name, bool create, bool truncate, std::string* why);

// The same for a signal handler: only calls a handler may make, no text.
// Appends to an existing regular file; -1 otherwise.
int openRegularForSignal(const char* name) noexcept;

// True when a directory, a named pipe, a socket or a device holds `name`:
// the engine never replaces one with a file (a link or a regular file it
// replaces by renaming, which writes nothing where a link points). `why`
// says what stands there.
bool cannotBeReplaced(const std::string& name, std::string* why);

// What stands at `name` when it is not a regular file: "a directory", "a
// symbolic link", "a named pipe", "a socket", "a device"; null for a regular
// file and for nothing at all.
const char* entryKind(const std::string& name);

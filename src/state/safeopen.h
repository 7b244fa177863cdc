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
// - In a run, a file that grows in place is one the run made itself (created
//   exclusively, or renamed from a temporary it made), and every later open
//   appends only when the name still holds that same file (its device and
//   inode): a file swapped in during the run, a hard link to a file outside
//   the project say, is refused and never written.
#pragma once

#include <sys/types.h>

#include <string>

// Which file a name held when the run made it: its device and inode, and its
// birth time where the file system keeps one (an inode number freed by a
// removed file is soon given to a new one; its birth time tells them apart).
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  long long bornSec = 0;
  unsigned bornNsec = 0;
  bool known() const { return ino != 0; }
  bool operator==(const FileId&) const = default;
};

// The file behind a descriptor (unknown when fstat fails).
FileId fileIdOf(int fd);

// Creates `name` anew for writing after removing what stands there (but a
// directory); a file descriptor, or -1 with `why` saying what stands in the
// way ("'x.tmp' is a directory", the system's reason).
int createFresh(const std::string& name, std::string* why);

// Opens the regular file `name` for appending, creating it when `create` and
// it is missing, emptied first when `truncate`. -1 when anything but a
// regular file holds the name, or it cannot be opened; `why` says so.
int openRegular(const std::string& name, bool create, bool truncate, std::string* why);

// Whether `name` still holds the file `made` (a regular file with its device,
// inode and birth time), looked at without following a link; false with
// `why` saying what stands there instead ("'x.run' is a symbolic link",
// "'x.run' is not the file this run made", "'x.run' is gone").
bool holdsFileMade(const std::string& name, const FileId& made, std::string* why);

// Opens `name` for appending when it holds the file the run made, `made`; -1
// with `why` ("'x' is not the file this run made") when another file holds
// it. With `made` unknown, or when nothing holds the name, the file is
// created exclusively (never through a link, never a file that is there) and
// `made` becomes its identity.
int openMade(const std::string& name, FileId* made, std::string* why);

// openMade for a signal handler: appends only to the file `made` at `name`;
// -1 otherwise (nothing is created).
int openMadeForSignal(const char* name, FileId made) noexcept;

// Makes the log `name` anew: what stands there (a regular file, a hard link
// to a file elsewhere, a symbolic link) is removed and the file created
// exclusively. Where the directory does not let the name be removed, a
// regular file with no other name (a single link) is emptied in place; one
// with other names is refused. A directory, a named pipe, a socket or a
// device is refused. The descriptor, or -1 with `why`.
int createLog(const std::string& name, std::string* why);

// True when a directory, a named pipe, a socket or a device holds `name`:
// the engine never replaces one with a file (a link or a regular file it
// replaces by renaming, which writes nothing where a link points). `why`
// says what stands there.
bool cannotBeReplaced(const std::string& name, std::string* why);

// What stands at `name` when it is not a regular file: "a directory", "a
// symbolic link", "a named pipe", "a socket", "a device"; null for a regular
// file and for nothing at all.
const char* entryKind(const std::string& name);

// Hostile entries at the names a run writes, on the real engine: a link to a
// file outside the project, a dangling link, a hard link to a file outside
// the project, a named pipe and a directory, at
// each kind of name (the temporary "<name>.tmp", a file's own name, the side
// name "<name>.run" and its "<name>.run.tmp", a new numbered name and its
// ".tmp", the log). No file outside the project is written or made, no run
// waits (each has a time limit: a run that waits ends with 124), and each
// ends with the status and the log it promises: the engine's own temporary
// and side names are made anew, a link at a file's own name is replaced by
// the file, a numbered name held by anything is passed over, the log is made
// anew in place of a link or a hard link, and a pipe or a directory where the
// file must go is refused, naming it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace fs = std::filesystem;

namespace {

enum class Entry { Link, Dangling, HardLink, Pipe, Directory };
const char* entryName(Entry e) {
  switch (e) {
    case Entry::Link: return "a link to a file outside";
    case Entry::Dangling: return "a dangling link";
    case Entry::HardLink: return "a hard link to a file outside";
    case Entry::Pipe: return "a named pipe";
    case Entry::Directory: return "a directory";
  }
  return "";
}

// What a run with the entry at a name does.
enum class Promise {
  Replaced,   // the run ends well; nothing is left at the name (made anew and renamed, or removed)
  Passed,     // the run ends well; the entry stays, the run takes the next numbered name
  Refused,    // the run fails; the entry stays and the log names it
  NoLog,      // the log is refused: status -3, stderr names it
};

struct Name {
  const char* name;  // where the entry stands
  const char* file;  // the file the run writes there
  bool numbered;     // a numbered name: any entry makes the run pass it over
};

const Name kNames[] = {
    {"result.end.tmp", "result.end", false},   // the temporary name of a new file
    {"result.end", "result.end", false},       // the file's own name
    {"trivik.run", "trivik", false},           // the side name of a series
    {"trivik.run.tmp", "trivik", false},       // its temporary name
    {"pav2_00000.vtk", "pav2_00000.vtk", true},  // a new numbered name
    {"pav2_00000.vtk.tmp", "pav2_00000.vtk", false},
    {"boogie", "boogie", false},
};

Promise promiseOf(const Name& n, Entry e) {
  // The log of a run is made anew where a link or a hard link stood; a pipe
  // or a directory is not replaced by it.
  if (std::string(n.name) == "boogie")
    return e == Entry::Pipe || e == Entry::Directory ? Promise::NoLog : Promise::Replaced;
  if (n.numbered) return Promise::Passed;
  if (e == Entry::Directory) return Promise::Refused;
  // A pipe at a file's own name is not replaced by the file.
  if (e == Entry::Pipe && std::string(n.name) == n.file) return Promise::Refused;
  return Promise::Replaced;
}

// The generated straight channel, two iterations of a flow (which begin the
// residual series), letter M writing the result file and the numbered plan
// file.
const std::string kControl =
    "F 2 YWM\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 293 1\nF 329 1 0 0 0 0 0 1\nK 1 2\n";

std::string kindAt(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISDIR(st.st_mode)) return "directory";
  if (S_ISREG(st.st_mode)) return "file";
  return "other";
}

}  // namespace

TEST(HostileEntryCase, NoRunWritesOutsideTheProjectOrWaitsOnAnEntry) {
  for (const Name& n : kNames)
    for (Entry e : {Entry::Link, Entry::Dangling, Entry::HardLink, Entry::Pipe, Entry::Directory}) {
      SCOPED_TRACE(std::string(entryName(e)) + " at '" + n.name + "'");
      CaseDir root;
      const std::string project = root.path() + "/project", outside = root.path() + "/outside";
      fs::create_directory(project);
      fs::create_directory(outside);
      root.write("outside/victim", "victim\n");
      root.write("project/control", kControl);
      root.write("project/koosurf", straightChannelKoosurf());
      const std::string at = project + "/" + n.name;
      const std::string before = e == Entry::Link ? "link" : e == Entry::Dangling ? "link"
                                 : e == Entry::HardLink ? "file" : e == Entry::Pipe ? "pipe" : "directory";
      if (e == Entry::Link) fs::create_symlink("../outside/victim", at);
      if (e == Entry::Dangling) fs::create_symlink("../outside/none", at);
      if (e == Entry::HardLink) fs::create_hard_link(outside + "/victim", at);
      if (e == Entry::Pipe) {
        ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
      }
      if (e == Entry::Directory) fs::create_directory(at);

      const CommandOutput out = runCommand("cd '" + project + "' && timeout 20 " + TOVAK_BIN);
      const std::string log = kindAt(project + "/boogie") == "file" ? root.read("project/boogie") : "";
      const std::string said = out.text + log;

      // Nothing outside written or made, and no wait.
      EXPECT_NE(out.status, 124) << "the run waited";
      EXPECT_EQ(root.read("outside/victim"), "victim\n");
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside + "/none")));
      EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator{}), 1);
      // A hard link that the run replaced no longer names the outside file.
      if (e == Entry::HardLink && promiseOf(n, e) != Promise::Passed) {
        EXPECT_EQ(fs::hard_link_count(outside + "/victim"), 1u);
      }

      const std::string what = e == Entry::Link || e == Entry::Dangling ? "a symbolic link"
                               : e == Entry::Pipe                     ? "a named pipe"
                                                                      : "a directory";
      switch (promiseOf(n, e)) {
        case Promise::Replaced:
          EXPECT_EQ(out.status, 1) << said;
          EXPECT_EQ(kindAt(at), std::string(n.name) == n.file ? "file" : "nothing");
          EXPECT_EQ(kindAt(project + "/" + n.file), "file");
          break;
        case Promise::Passed:
          EXPECT_EQ(out.status, 1) << said;
          EXPECT_EQ(kindAt(at), before);
          EXPECT_EQ(kindAt(project + "/pav2_00001.vtk"), "file");
          break;
        case Promise::Refused:
          EXPECT_TRUE(out.status != 0 && out.status != 1 && out.status != -1) << out.status << "\n" << said;
          EXPECT_EQ(kindAt(at), before);
          EXPECT_NE(log.find(std::string("The file '") + n.file + "' is not written: '" + n.name + "' is " +
                             what + "\n"),
                    std::string::npos)
              << log;
          break;
        case Promise::NoLog:
          EXPECT_EQ(out.status, 253) << said;
          EXPECT_EQ(kindAt(at), before);
          EXPECT_NE(out.text.find("tovak: the log is not written: 'boogie' is " + what), std::string::npos)
              << out.text;
          break;
      }
    }
}

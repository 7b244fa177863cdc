// Runs of the real engine on the straight channel of straightChannelKoosurf:
// a table of cases, each with its run letters and one model file written as
// it gives it, checked for the exit status and the lines the log must hold.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"

// The channel's control lines after F 2: the grid of G 1 over its koosurf.
inline const std::string kChannelControl = "G 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 293 1\n";

// The file name of a case that writes no model file.
inline const std::string kNoFile;

struct ChannelFileCase {
  const char* name;
  std::string letters;
  std::string file;  // written unless kNoFile (after koosurf)
  std::string text;
  int status;
  std::vector<std::string> lines;  // in the log
};

inline void runChannelFileCases(const std::vector<ChannelFileCase>& cases) {
  for (const ChannelFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    d.write("koosurf", straightChannelKoosurf());
    d.write("control", "F 2 " + c.letters + "\n" + kChannelControl);
    if (c.file != kNoFile) d.write(c.file, c.text);
    EXPECT_EQ(d.run(), c.status) << d.boogie();
    for (const std::string& l : c.lines) EXPECT_TRUE(d.boogieHas(l)) << l << "\n" << d.boogie();
  }
}

namespace channel_file_detail {
// `text` with `with` at its line n (from 1): in place of the line ("" drops
// it) or, with `keep`, before it.
inline std::string editLine(const std::string& text, int n, const std::string& with, bool keep) {
  std::istringstream in(text);
  std::string out, line;
  for (int k = 1; std::getline(in, line); ++k) {
    if (k == n && (keep || !with.empty())) out += with + "\n";
    if (k != n || keep) out += line + "\n";
  }
  return out;
}
}  // namespace channel_file_detail

// The channel's koosurf (126 lines) with line n (from 1) replaced by `text`
// ("" drops it).
inline std::string koosurfWith(int n, const std::string& text) {
  return channel_file_detail::editLine(straightChannelKoosurf(), n, text, false);
}

// The channel's koosurf with `text` put in before line n (from 1).
inline std::string koosurfWithLineBefore(int n, const std::string& text) {
  return channel_file_detail::editLine(straightChannelKoosurf(), n, text, true);
}

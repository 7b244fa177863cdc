// Tabs in the control file on the real engine: a tab stands for a blank
// wherever the reader passes over blanks, so a file written with tabs runs as
// the same file written with blanks does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

std::string withTabs(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '\t';
  return text;
}

// The iteration lines of a short steady run on the straight channel.
std::vector<std::string> iterationLines(const std::string& control) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", control);
  const int status = d.run({"OMP_NUM_THREADS=1"});
  EXPECT_EQ(status, 1) << d.boogie();
  std::vector<std::string> lines;
  for (const std::string& l : d.boogieLines())
    if (l.rfind("Iter: ", 0) == 0) lines.push_back(l);
  return lines;
}

}  // namespace

TEST(ControlTabs, RunLettersAndPlotLettersAfterATab) {
  struct Row {
    const char* control;
    int status;
  };
  const Row rows[] = {
      {"F\t2\tX\n", 0},                    // letter X ends the run with status 0
      {"F 2\t \tX\n", 0},                  // blanks and tabs mixed
      {"F 2 X\nG 24 1\tV 0 0\n", 0},       // the plot variable V after a tab
      {"F 2 X\nG 24 2\t\tV 0 0 \tk 1 0\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    const CaseResult r = runControl(row.control);
    EXPECT_EQ(r.status, row.status) << r.boogie;
    EXPECT_FALSE(r.has("run letters")) << r.boogie;
    EXPECT_FALSE(r.has("Error")) << r.boogie;
  }
}

TEST(ControlTabs, AControlFileWithTabsRunsAsWithBlanks) {
  const std::string control =
      "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nF 206 0\nK 1 5\n"
      "G 24 1 V 0 0\n";
  const std::vector<std::string> blanks = iterationLines(control);
  ASSERT_EQ(blanks.size(), 5u);
  EXPECT_EQ(iterationLines(withTabs(control)), blanks);
}

// docs/control.md, the reference of the control file: every data-set row of
// the reader has its entry, and the file is what scripts/control_doc.py makes
// of the rows today.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "io/dataset.h"
#include "support/case_runner.h"

namespace {

const std::string kDoc = std::string(TOVAK_SOURCE_DIR) + "/docs/control.md";

// The headings of the entries ("### F 36", "### S (any number)").
std::set<std::string> headings(const std::string& path) {
  std::set<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("### ", 0) == 0) out.insert(line.substr(4));
  return out;
}

std::string heading(const DataSet& d) {
  return std::string(1, d.letter) + (d.number == kAnyNumber ? " (any number)" : " " + std::to_string(d.number));
}

}  // namespace

TEST(ControlDoc, EveryDataSetRowHasItsEntry) {
  const std::set<std::string> have = headings(kDoc);
  ASSERT_FALSE(have.empty()) << kDoc;
  std::set<std::string> rows;
  for (const DataSet* d : allDataSets()) {
    rows.insert(heading(*d));
    EXPECT_TRUE(have.count(heading(*d))) << heading(*d) << " has no entry in docs/control.md";
  }
  // And no entry stands for a data set the reader does not have.
  for (const std::string& h : have) EXPECT_TRUE(rows.count(h)) << h << " is no data set of the reader";
}

// The file is the script's output for the rows of this build: a changed
// default, range or message (or a new row) without a new docs/control.md
// fails here.
TEST(ControlDoc, TheFileIsWhatTheRowsGive) {
  const CommandOutput o =
      runCommand("/usr/bin/python3 '" + std::string(TOVAK_SOURCE_DIR) + "/scripts/control_doc.py' --check '" TOVAK_DATASETS_BIN "'");
  EXPECT_EQ(o.status, 0) << o.text;
}

namespace {

// The entry of a data set: its lines from the heading up to the next one.
std::string entryOf(const std::string& name) {
  std::ifstream in(kDoc);
  std::string out, line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("### ", 0) == 0) inside = line == "### " + name;
    if (inside) out += line + "\n";
  }
  return out;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

// What the entries say of G 50, F 424 and F 2 is what the engine does: a
// G 50 value out of range, or one not given, is refused at once (status 2);
// F 424 reads no file and is named as unused; only ten characters of F 2
// run.
TEST(ControlDoc, EntriesSayWhatTheEngineDoes) {
  const std::string g50 = entryOf("G 50");
  EXPECT_NE(g50.find("Refused with: \"Error for G 50 data set in control file\", exit status 2"), std::string::npos)
      << g50;
  EXPECT_NE(g50.find("fewer than ten values, is refused"), std::string::npos) << g50;
  const CaseResult one = runControl("G 50 1\n");
  EXPECT_EQ(one.status, 2) << one.boogie;
  EXPECT_EQ(occurrences(one.boogie, "Error for G 50 data set in control file\n"), 2) << one.boogie;  // and repeated
  EXPECT_TRUE(one.has("Integer no. 1 = 0\nG 50 needs ten integers")) << one.boogie;
  const CaseResult three = runControl("G 50 0 0 0 3 0 0 0 0 0 0\nF 2 X\n");
  EXPECT_EQ(three.status, 2) << three.boogie;
  EXPECT_TRUE(three.has("Error for G 50 data set in control file\nInteger no. 3 = 3\n")) << three.boogie;

  const std::string f424 = entryOf("F 424");
  EXPECT_NE(f424.find("Does: nothing."), std::string::npos) << f424;
  EXPECT_NE(f424.find("the file tracer is never read"), std::string::npos) << f424;
  const CaseResult tracer = runControl("F 424 1\n");  // no tracer file
  EXPECT_EQ(tracer.status, 1) << tracer.boogie;
  EXPECT_TRUE(tracer.has("Warning for F 424 in control: no computation uses this data set")) << tracer.boogie;

  const std::string f2 = entryOf("F 2");
  EXPECT_EQ(f2.find("up to 20)"), std::string::npos) << f2;
  EXPECT_NE(f2.find("only the first ten of them run"), std::string::npos) << f2;
}

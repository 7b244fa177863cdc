// The grid test of the debugging letters (F 1 A in the flow drivers) on the
// real engine: it reports each kind of fault once, as a warning with its
// count and first cells, and the run keeps the status its flow gives; no
// result goes to the side names of a failed run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

struct Row {
  const char* name;
  const char* example;
  std::string control;
  std::string koosurf;
  char letter = 'A';     // the debugging letter of F 1
  bool findings = true;  // the grid has faults the test finds
};

std::vector<std::string> lines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace

TEST(GridTestCase, TheGridTestReportsCountsAndTheRunKeepsItsStatus) {
  const std::string channelControl = reducedControl("channel", {{"F 2 ", "F 2 YWM"}, {"K 1 ", "K 1 4"}});
  const Row rows[] = {
      // Points given twice at one place: the widening reach on a grid of 8 m.
      {"widening reach", "widening-reach",
       reducedControl("widening-reach",
                      {{"F 2 ", "F 2 YWM"}, {"G 1 ", "G 1 23 13 12 1"}, {"K 1 ", "K 1 4 100"}, {"F 91 ", "F 91 21 6"},
                       {"G 24", ""}}) +
           "F 1 A\n",
       reducedKoosurf("widening-reach", 2, 1)},
      // Zero-area sides that the generator leaves without a face (F 64 14,
      // 15), faces with other point numbers at the same places (F 64 6).
      {"channel, F 64 14", "channel", channelControl + "F 1 A\nF 64 14\n", ""},
      {"channel, F 64 15", "channel", channelControl + "F 1 A\nF 64 15\n", ""},
      {"channel, F 64 6", "channel", channelControl + "F 1 A\nF 64 6\n", ""},
      // The second generator tests every grid it builds with F 1 D; the
      // channel's grid passes.
      {"channel, F 488 1 with F 1 D", "channel", channelControl + "F 1 D\nF 488 1\nF 493 5\n", "", 'D', false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir dir;
    dir.write("control", r.control);
    dir.write("koosurf", r.koosurf.empty() ? readTextFile(kExampleRoot + std::string(r.example) + "/koosurf")
                                           : r.koosurf);
    EXPECT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    std::set<std::string> seen;
    int counts = 0;
    for (const std::string& l : lines(log)) {
      EXPECT_EQ(l.find(" in grid for cell "), std::string::npos) << l;  // no line per cell
      if (l.rfind(std::string("Warning from the grid test (F 1 ") + r.letter + "): error ", 0) != 0) continue;
      ++counts;
      EXPECT_TRUE(seen.insert(l).second) << "written again: " << l;  // once, not per iteration
    }
    EXPECT_EQ(counts > 0, r.findings) << log;
    EXPECT_LT(counts, 60) << log;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0) << name;
    }
    EXPECT_TRUE(dir.exists("result.end") || dir.exists("result.0000")) << log;  // letter M wrote its results
  }
}

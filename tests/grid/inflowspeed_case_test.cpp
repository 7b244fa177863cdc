// A speed through a discharge group that no river or flume carries: the log
// names the input (data set, grid file, timei record, inflow point), the
// group, its area, the speed and the unit the input is read in. The
// three-cell grid lets water in through one west face and out through one
// east face, each 10 m wide and 1 m deep: 10 m2, so Q m3/s is Q / 10 m/s.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/three_cell_grid.h"

namespace {

struct Case {
  const char* name;
  std::string extra;                                         // control data sets
  std::vector<std::pair<std::string, std::string>> files;   // beside control and unstruc
  std::string grid;                                          // the unstruc file
  std::string text;                                          // in the log ("" : no speed warning at all)
};

const std::string kTransient = "F 33 10 1\nP 10 1\n";

// Group 2 of the grid file with a discharge of `ls` l/s.
std::string gridWithOutflow(const char* ls) {
  return replacedOnce(ThreeCellGrid{}.text(), "0 0 0 1 999 1 1 1000.000000 0.000000\n13",
                      std::string("0 0 0 1 999 1 1 ") + ls + " 0.000000\n13");
}

// Groups 1 and 2 of timei with `q1` and `q2` m3/s.
std::string timeiWith(const char* q1, const char* q2 = "1") {
  const std::string q = std::string(q1) + " " + q2;
  return "D 0 " + q + " 0 0 0 0 0 0 0\nD 100 " + q + " 0 0 0 0 0 0 0\n";
}

}  // namespace

TEST(InflowSpeedCase, ASpeedBeyondTwentyMetresASecondNamesItsInput) {
  const std::string grid = ThreeCellGrid{}.text();
  const Case cases[] = {
      {"F 237 at the bound: 200 m3/s through 10 m2 is 20 m/s", "F 237 1 200\n", {}, grid, ""},
      {"F 237 beyond it",
       "F 237 1 201\n",
       {},
       grid,
       "Warning: F 237 1 in control gives discharge group 1 201 m3/s; through its 10 m2 that is a mean speed of "
       "20.1 m/s, beyond the 20 m/s a river or flume carries: F 237 gives the discharge in m3/s (a discharge written "
       "in l/s is 1000 times too large)\n"},
      {"F 237 of the outflow group", "F 237 2 5000\n", {}, grid,
       "Warning: F 237 2 in control gives discharge group 2 5000 m3/s; through its 10 m2 that is a mean speed of "
       "500 m/s"},
      {"the grid file at the bound", "", {}, gridWithOutflow("200000.000000"), ""},
      {"the grid file beyond it",
       "",
       {},
       gridWithOutflow("250000.000000"),
       "Warning: the discharge of group 2 in the grid file gives discharge group 2 250 m3/s; through its 10 m2 that "
       "is a mean speed of 25 m/s, beyond the 20 m/s a river or flume carries: the grid file gives the discharge in "
       "l/s\n"},
      {"timei at the bound", kTransient, {{"timei", timeiWith("200")}}, grid, ""},
      {"timei beyond it",
       kTransient,
       {{"timei", timeiWith("250")}},
       grid,
       "Warning: the timei record at 0 s gives discharge group 1 250 m3/s; through its 10 m2 that is a mean speed "
       "of 25 m/s, beyond the 20 m/s a river or flume carries: the timei file gives discharges in m3/s"},
      {"timei beyond it on group 2 only",
       kTransient,
       {{"timei", timeiWith("1", "250")}},
       grid,
       "Warning: the timei record at 0 s gives discharge group 2 250 m3/s; through its 10 m2 that is a mean speed "
       "of 25 m/s, beyond the 20 m/s a river or flume carries: the timei file gives discharges in m3/s"},
      {"inflow at the bound", "", {{"inflow", "D 1 1 12 16 0 0.01 0.001\n"}}, grid, ""},
      {"inflow beyond it",
       "",
       {{"inflow", "D 1 1 15 20 0 0.01 0.001\n"}},
       grid,
       "Warning: point j = 1, k = 1 of the inflow file gives discharge group 1 (10 m2) a speed of 25 m/s, beyond the "
       "20 m/s a river or flume carries: the inflow file gives velocities in m/s\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    d.write("control", threeCellControl("UW", "K 1 2\n" + c.extra));
    d.write("unstruc", c.grid);
    for (const auto& [name, text] : c.files) d.write(name, text);
    d.run({"OMP_NUM_THREADS=1"});
    const std::string log = d.boogie();
    if (c.text.empty())
      EXPECT_EQ(log.find("a river or flume carries"), std::string::npos) << log;
    else
      EXPECT_NE(log.find(c.text), std::string::npos) << c.text << "\n---\n" << log;
  }
}

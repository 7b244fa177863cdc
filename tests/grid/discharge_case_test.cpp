// Discharge groups across surface moves on the real engine: an inflow group
// whose timei discharge is zero when the surface first moves keeps its faces
// on the new grid, so that the water it gives later reaches the outlet; a bed
// change whose new grid numbers the cells anew leaves the flow as symmetric
// as the channel.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/flume.h"
#include "support/reduced_examples.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The grid file of the straight channel (20 x 5 columns of 1 m, 1 m deep,
// five cells per column) with its inflow group moved from number 1 to 3:
// group 3 is not a generated group, and its discharge comes only from timei.
std::string channelWithInflowGroupThree() {
  CaseDir gen;
  gen.write("koosurf", straightChannelKoosurf());
  gen.write("control", "F 2 YH\nG 1 23 8 7 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n");
  EXPECT_EQ(gen.run(), 1) << gen.boogie();
  std::vector<std::string> l = lines(gen.read("unstruc"));
  // The groups follow the cells: group 1 (inflow flag 1) and group 2, each a
  // line of scalars, its 25 faces and its 5 polyline points; then the empty
  // groups 3..9, a line of scalars and an empty face line each.
  std::size_t g1 = 0;
  for (std::size_t n = 0; n < l.size(); ++n)
    if (l[n].rfind("1 0 0 1 999 25 5 ", 0) == 0) {
      g1 = n;
      break;
    }
  EXPECT_GT(g1, 0u);
  EXPECT_EQ(l[g1 + 7].rfind("0 0 0 1 999 25 5 ", 0), 0u);
  EXPECT_EQ(l[g1 + 14].rfind("1 0 0 1 151 0 0 ", 0), 0u);
  std::vector<std::string> out(l.begin(), l.begin() + static_cast<long>(g1));
  out.insert(out.end(), l.begin() + static_cast<long>(g1 + 14), l.begin() + static_cast<long>(g1 + 16));  // empty
  out.insert(out.end(), l.begin() + static_cast<long>(g1 + 7), l.begin() + static_cast<long>(g1 + 14));   // outflow
  out.insert(out.end(), l.begin() + static_cast<long>(g1), l.begin() + static_cast<long>(g1 + 7));        // inflow
  out.insert(out.end(), l.begin() + static_cast<long>(g1 + 16), l.end());
  std::string text;
  for (const std::string& s : out) text += s + "\n";
  return text;
}

}  // namespace

// Transient steps of 10 s, the surface moving every second step from 20 s on
// (G 6, K 1), the group discharges of timei set into the groups (F 435 1):
// no water until 50 s, then 1 m3/s in through group 3 and out through
// group 2 from 150 s. At 400 s every cross-section passes close to 1 m3/s,
// and no group dropped its faces at a move.
TEST(DischargeCase, InflowThatStartsAtZeroPassesEveryCrossSectionAfterSurfaceMoves) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("unstruc", channelWithInflowGroupThree());
  dir.write("control",
            "F 2 UWM\nG 1 23 8 7 1\nK 2 0 1\nF 16 0.05\nF 33 10 3\nK 1 40 2\nG 6 1 0 0 0.1 100.0\nF 91 21 4\n"
            "F 435 1\nF 1 D\n");
  dir.write("timei",
            "D 0 0.0 0.0 0.0 0 0 0 0 0 0 1.0\nD 50 0.0 0.0 0.0 0 0 0 0 0 0 1.0\nD 150 0.0 1.0 1.0 0 0 0 0 0 0 1.0\n"
            "D 100000 0.0 1.0 1.0 0 0 0 0 0 0 1.0\n");
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
  // The surface moved (and the grid was built again) from 20 s on, while the
  // inflow was still zero, and on through the rise.
  int moves = 0;
  for (const std::string& l : lines(log)) {
    moves += l.rfind("End Unstructure", 0) == 0;
  }
  EXPECT_GT(moves, 5);

  // The cells, numbered column by column (j outer, i inner, five from the
  // bottom up), give each cross-section's discharge: the sum of u times the
  // 1 m x 0.2 m area of its 25 cells.
  std::vector<double> u(501, 0.0);
  for (const std::string& l : lines(dir.read("result.end"))) {
    int c = 0;
    double v = 0;
    if (std::sscanf(l.c_str(), "C %d %lf", &c, &v) == 2 && c >= 1 && c <= 500) u[c] = v;
  }
  for (int i = 2; i <= 21; ++i) {
    double Q = 0.0;
    for (int j = 2; j <= 6; ++j)
      for (int k = 1; k <= 5; ++k) Q += u[((j - 2) * 20 + (i - 2)) * 5 + k] * 0.2;
    EXPECT_GT(Q, 0.75) << "cross-section " << i;
    EXPECT_LT(Q, 1.1) << "cross-section " << i;
  }
}

// A reference column of F 91 in no block of the grid, with the outflow group
// of G 6 (third value 2): the column of the group's middle face takes its
// place, the cell of that face becomes the reference cell, and the warning
// names the column. On the sloping flume (outlet columns 21 2..6) the surface
// moves every 100 iterations and ends where the run with that column given
// (F 91 21 4) ends, to the last digit; that F 91 gives no j (the flow driver
// then searches the reference again at its start) or a j beyond the grid
// makes no difference.
TEST(DischargeCase, ReferenceColumnOutsideTheGridTakesTheColumnOfTheOutflowGroup) {
  auto run = [](CaseDir& dir, const std::string& reference) {
    std::string control = replacedOnce(flumecase::control(2, "", "YWM", 300), "F 91 21 4\n", reference);
    control = replacedOnce(control, "G 6 1 0 2 0.1 1.0\n", "G 6 1 0 2 0.1 1e6\n");  // a move every 100
    dir.write("koosurf", flumecase::koosurf());
    dir.write("control", control);
    return dir.run({"OMP_NUM_THREADS=1"});
  };
  CaseDir given;
  ASSERT_EQ(run(given, "F 91 21 4\n"), 1) << given.boogie();
  const std::string levels = given.read(flumecase::levelFileName(given.path()));
  // The surface moved: the trace of F 1 C holds a line per move, each with
  // the reference column.
  ASSERT_GE(lines(given.read("boogie-t")).size(), 3u) << given.read("boogie-t");
  for (const char* outside : {"1 0", "0 3", "30 6"}) {
    SCOPED_TRACE(outside);
    CaseDir dir;
    ASSERT_EQ(run(dir, std::string("F 91 ") + outside + "\n"), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_NE(log.find(std::string("Warning for F 91 in control: the reference column ") + outside +
                       " lies in no block of the grid (block 1 holds the columns 2..21 by 2..6); the column of the "
                       "outflow group of G 6 takes its place: column 21 4 of group 2\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_EQ(dir.read("boogie-t"), given.read("boogie-t"));
    EXPECT_EQ(dir.read(flumecase::levelFileName(dir.path())), levels);
  }
}

// The dredged trench is symmetric about the centre line of its channel. At
// 540 s the bed change builds a grid whose trench column has a cell less in
// every row (1 805 cells where there were 1 810), so that every face further
// on in the numbering has a new number. The flow of the step after it still
// knows no side: the bed levels at the grid points mirrored across the
// centre line (j and 7 - j of `koosurf.t`) agree within 1e-5 m after twelve
// steps, where the 3-D grid lines print six decimals (the face lists of the
// inflow and outflow groups, left from the grid before, took the friction
// off the bed and walls that carried their numbers now: 1.9 mm at once).
TEST(DischargeCase, TrenchStaysMirrorSymmetricWhenARebuildNumbersTheCellsAnew) {
  CaseDir dir;
  writeTrenchProject(dir, reducedControl("dredged-trench", {{"F 2 ", "F 2 YSH"}, {"K 1 ", "K 1 12"}}));
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=1"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const std::size_t before = log.find("End Unstructure 1810 cells"), after = log.find("End Unstructure 1805 cells");
  ASSERT_NE(before, std::string::npos) << log;
  ASSERT_NE(after, std::string::npos) << log;
  ASSERT_LT(before, after);

  double bed[52][7] = {};
  int n = 0;
  for (const std::string& l : lines(dir.read("koosurf.t"))) {
    int i = 0, j = 0;
    double x = 0, y = 0, z = 0;
    if (std::sscanf(l.c_str(), "%d %d %lf %lf %lf", &i, &j, &x, &y, &z) != 5 || i < 1 || i > 51 || j < 1 || j > 6)
      continue;
    bed[i][j] = z;
    ++n;
  }
  ASSERT_EQ(n, 51 * 6);
  // The inlet's bed has moved by far more than the bound.
  EXPECT_LT(bed[1][3], -0.05);
  for (int i = 1; i <= 51; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(bed[i][j], bed[i][7 - j], 1e-5) << "grid line " << i << " " << j;
}

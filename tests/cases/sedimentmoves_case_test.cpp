// Run letter S on the real engine with the routines that move sediment
// between columns: lateral slope transport, the smoothing of the bed change
// and of the layers, the slide methods 200..207 and the dredging schedule,
// on the straight channel (20 x 5 columns of 1 m, 1 m deep); and the bed
// rules that act across the channel on the dredged trench with both banks
// raised, whose bed stays its own mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kTwoLayers = "G 1 23 8 7 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n"
                               "F 37 2\nF 33 60 2\nK 1 20\nK 4 5 5 5 200 5 5\nF 4 0.5 50\nF 11 2.65 0.05\n"
                               "F 106 0.01\nS 1 0.0002 0.022\nN 0 1 1.0\n";
// The multi-layer bed on a flow from rest, regenerated every step: the
// line-sum correction of the pressure, k and epsilon relaxed by 0.7 and more
// sweeps let the flow of every step settle within its 100 inner iterations,
// so that the sediment moves on water that balances from cell to cell.
const std::string kLayers = "G 1 23 8 11 3\nF 314 1 1\nF 237 1 8.0\nF 237 2 8.0\nK 1 3\n"
                            "K 5 0 0 0 1 0 0\nK 3 0.8 0.8 0.8 0.2 0.7 0.7\nK 4 2 2 2 5 3 3\n"
                            "F 33 1.0 100\nF 37 3\nF 134 5\nF 255 5\nS 1 0.001 0.1\nS 2 0.0005 0.05\n"
                            "S 3 0.0002 0.02\nN 0 1 0.3\nN 0 2 0.3\nN 0 3 0.4\nF 1 D\n";

// A dredging window over the whole run in columns 6..8 x 3..5, 0.3 m down.
std::string dredging() {
  std::string s = "T 0 100000\nN 5 8 2 5\n";
  for (int i = 5; i <= 8; ++i)
    for (int j = 2; j <= 5; ++j) s += "K " + std::to_string(i) + " " + std::to_string(j) + " 0 0 -0.3\n";
  return s;
}

std::vector<std::vector<std::string>> balanceRows(const std::string& log) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(log);
  std::string line;
  int left = 0;
  while (std::getline(in, line)) {
    if (line.rfind("Size   Inflow", 0) == 0) {
      left = 4;
      continue;
    }
    if (left-- <= 0) continue;
    std::istringstream w(line);
    std::vector<std::string> cols;
    for (std::string c; w >> c;) cols.push_back(c);
    rows.push_back(cols);
  }
  return rows;
}

}  // namespace

// The two-layer bed: every option runs its steps to letter X.
TEST(SedimentMovesCase, TwoLayerOptionsRunToTheEnd) {
  for (const std::string extra : {"F 78 101 0.6\n", "F 78 103 0.6\n", "F 414 2\n", "F 56 200 0.3\n",
                                  "F 270 201 0.2 0.5\n", "F 56 207 0.3\n"}) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", "F 2 YSX\n" + kTwoLayers + extra);
    EXPECT_EQ(dir.run(), 0) << extra << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("not available"), std::string::npos) << extra << log;
    EXPECT_NE(log.find("Have written con2res file"), std::string::npos) << extra;
  }
}

// Dredging in every step of a window: one bag_res line per step with the
// volume taken out.
TEST(SedimentMovesCase, DredgingWritesItsVolumesPerStep) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("bagger", dredging());
  dir.write("control", "F 2 YSX\n" + kTwoLayers + "F 386 2 1\n");
  ASSERT_EQ(dir.run(), 0) << dir.boogie();
  std::istringstream in(dir.read("bag_res"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 23u) << dir.read("bag_res");
  EXPECT_EQ(lines[2], "Have read 1 T data sets and 16 D/E/F/N/K data sets from bagger file");
  for (int n = 3; n < 23; ++n) {
    double t = 0.0, v = 0.0;
    ASSERT_EQ(std::sscanf(lines[n].c_str(), "%lf, %lf", &t, &v), 2);
    EXPECT_DOUBLE_EQ(t, 60.0 * (n - 2));
    EXPECT_LT(v, -1e-4) << lines[n];
  }
}

// The channel one column wide: grid lines 1..21 by 1..2.
std::string narrowChannel() {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 2; ++j) s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 0.0 1.0\n";
  return s.str();
}

// The straight channel with a bed rising 0.1 m a column across it (0 to
// 0.5 m), the water at 1 m.
std::string bankedChannel() {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 " << 0.1 * (j - 1) << " 1.0\n";
  return s.str();
}

// The multi-layer bed with the layer moves of every kind: the mass of each
// size in the stacks still changes by what the sediment step booked, so no
// move made or lost sediment. The methods along i alone (203..206) run on a
// channel one column wide and are refused on a wider one. The slide method
// 202 runs on the banked channel: on the level bed it moves nothing (bed and
// concentrations as without it), across the bank it moves the stacks.
TEST(SedimentMovesCase, LayerMovesKeepTheBookedChangeOfEverySize) {
  struct Row {
    const char* extra;
    bool narrow;
    bool banked = false;
  } rows[] = {{"F 451 2 0\n", false},        {"F 553 1 0.5\n", false},       {"F 78 101 0.6\n", false},
              {"F 56 202 0.05\n", false, true}, {"F 414 2\n", false},        {"F 56 203 0.05\n", true},
              {"F 56 204 0.05\n", true},     {"F 270 205 0.01 0.05\n", true}, {"F 270 206 0.01 0.05\n", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.extra);
    CaseDir dir;
    dir.write("koosurf", r.narrow ? narrowChannel() : r.banked ? bankedChannel() : straightChannelKoosurf());
    dir.write("control", "F 2 YSX\n" + kLayers + r.extra);
    const int status = dir.run();
    const std::string log = dir.boogie();
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("not available"), std::string::npos) << log;
    const auto rowsOut = balanceRows(log);
    ASSERT_EQ(rowsOut.size(), 12u) << log;
    for (const auto& b : rowsOut) {
      ASSERT_EQ(b.size(), 10u);
      EXPECT_EQ(b[4], b[5]) << "size " << b[0];
    }
    if (!r.narrow) continue;
    CaseDir wide;
    wide.write("koosurf", straightChannelKoosurf());
    wide.write("control", "F 2 YSX\n" + kLayers + r.extra);
    EXPECT_EQ(wide.run(), 2) << wide.boogie();
    EXPECT_TRUE(wide.boogieHas("Error for F 56 203-206: is only coded for a 2D case")) << wide.boogie();
  }
}

namespace {

// The dredged trench with both banks raised alike (its outer grid lines
// 0.4 m, the next ones 0.1 m): grid lines j and 7 - j are mirrors.
std::string bankKoosurf() {
  std::istringstream in(readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  std::ostringstream out;
  int i, j;
  double x, y, z, w;
  while (in >> i >> j >> x >> y >> z >> w) {
    char line[120];
    std::snprintf(line, sizeof line, "%d %d %.2f %.2f %.3f %.3f\n", i, j, x, y,
                  z + (j == 1 || j == 6 ? 0.4 : j == 2 || j == 5 ? 0.1 : 0.0), w);
    out << line;
  }
  return out.str();
}

// Grid point (i, j) -> bed level of a koosurf file.
std::map<std::pair<int, int>, double> bedLevels(const std::string& text) {
  std::map<std::pair<int, int>, double> z;
  std::istringstream in(text);
  int i, j;
  double x, y, zb, w;
  while (in >> i >> j >> x >> y >> zb >> w) z[{i, j}] = zb;
  return z;
}

// The trench with both banks raised, run for the given steps with the given
// lines on one thread: the largest distance of a grid point's bed level from
// its mirror point's, and the largest change of a bed level.
struct BankMirror {
  double off = 0.0, moved = 0.0;
  std::string log;
};
BankMirror runBank(int steps, const std::string& lines) {
  std::string control = readTextFile(kExampleRoot + "dredged-trench/control");
  control = std::regex_replace(control, std::regex("K 1 360"), "K 1 " + std::to_string(steps));
  control = std::regex_replace(control, std::regex("F 329 [^\n]*"), "F 329 1 0 0 0 0 0 0 0 0 0 0 0 0 0 6");
  CaseDir dir;
  dir.write("koosurf", bankKoosurf());
  dir.write("control", control + "\n" + lines);
  BankMirror m;
  EXPECT_EQ(dir.run({"OMP_NUM_THREADS=1"}), 1) << dir.boogie();
  m.log = dir.boogie();
  EXPECT_TRUE(dir.exists("koosurf.0000")) << dir.boogie();
  if (!dir.exists("koosurf.0000")) return {1.0, 0.0};
  const auto start = bedLevels(bankKoosurf()), end = bedLevels(dir.read("koosurf.0000"));
  for (const auto& [ij, z] : end) {
    const auto mirror = end.find({ij.first, 7 - ij.second});
    if (mirror == end.end()) return {1.0, 0.0};
    m.off = std::max(m.off, std::fabs(z - mirror->second));
    m.moved = std::max(m.moved, std::fabs(z - start.at(ij)));
  }
  return m;
}

}  // namespace

// The trench with both banks raised, three steps under each bed rule that
// acts across the channel: the slide tilts (F 56 200), the classic slide
// sweeps (F 56 3), a corner filter (F 144 11) and the lateral slope
// transport (F 78 104), and on the layer stacks of the multi-layer bed the
// smoothing of F 451 2 and the slides of F 56 202. The bed that starts as
// its own mirror ends so, each grid point within 3e-6 m of its mirror point
// (the levels the file holds to 1e-6 m; the trench without a rule within
// 1e-6 m); run one way across the channel they came 27 mm, 0.5 mm, 103 mm,
// 1.8 mm, 16 mm and 1.1 mm apart.
TEST(SedimentMovesCase, AMirroredBankStaysMirroredUnderEveryBedRule) {
  const std::string stacks = "F 37 3\nF 134 5\nF 255 5\n";
  const std::vector<std::string> rules = {"F 56 200 0.05",         "F 56 3 0.05",
                                          "F 144 11 0.3",          "F 78 104 0.6",
                                          stacks + "F 451 2 0",    stacks + "F 56 202 0.05"};
  for (const std::string& rule : rules) {
    SCOPED_TRACE(rule);
    const BankMirror m = runBank(3, "F 106 0.05\n" + rule + "\n");
    EXPECT_GT(m.moved, 0.01);
    EXPECT_LE(m.off, 3e-6);
  }
}

// The slides between the layer stacks (F 56 202) that moved no stack in the
// whole run say so at its end, as the slides of the corners do: at a tangent
// of 1 no step of the bank passes the angle of repose.
TEST(SedimentMovesCase, StackSlidesThatMovedNothingSaySo) {
  const BankMirror m = runBank(2, "F 37 3\nF 134 5\nF 255 5\nF 56 202 1\n");
  EXPECT_NE(m.log.find("Warning for F 56 in control: F 56 202 1 changed nothing: its slides ran 2 times"),
            std::string::npos)
      << m.log;
  const BankMirror moved = runBank(2, "F 37 3\nF 134 5\nF 255 5\nF 56 202 0.05\n");
  EXPECT_EQ(moved.log.find("Warning for F 56 in control"), std::string::npos) << moved.log;
}

// The bed-load deflection (F 78 1 with one size) takes the sediment's
// horizontal terms from the face fluxes of turned velocities, which do not
// close cell by cell. Each cell keeps what the turn adds to its outflow in
// its diagonal: on the bank's layer stacks the first step's balance closes
// within 0.1 % of its inflow at any strength (it missed 11.1 % at 0.6, 1.9 %
// at 0.1), and the bed stays its own mirror.
TEST(SedimentMovesCase, TheBedLoadDeflectionKeepsTheSedimentBalance) {
  // The first step's inflow and defect of size 1 from its balance table.
  auto firstStep = [](const std::string& log) {
    std::smatch m;
    const std::regex row(R"(\n +1 +([-0-9.e+]+) +[-0-9.e+]+ +[-0-9.e+]+ +[-0-9.e+]+ +[-0-9.e+]+ +([-0-9.e+]+) )");
    EXPECT_TRUE(std::regex_search(log, m, row)) << log;
    return m.empty() ? std::pair{0.0, 1e9} : std::pair{std::stod(m[1]), std::stod(m[2])};
  };
  const std::string stacks = "F 37 3\nF 134 5\nF 255 5\n";
  for (const char* strength : {"0.6", "0.1"}) {
    SCOPED_TRACE(strength);
    const BankMirror m = runBank(1, stacks + "F 78 1 " + strength + "\n");
    const auto [inflow, defect] = firstStep(m.log);
    EXPECT_GT(inflow, 100.0);
    EXPECT_LT(std::fabs(defect), 1e-3 * inflow) << m.log;
    EXPECT_EQ(m.log.find("sediment balance of time step 1 does not close"), std::string::npos) << m.log;
    EXPECT_LE(m.off, 3e-6);
  }
}

// The same bank without a bed rule under each driver of the flow: the bed
// ends as its own mirror within 3e-6 m. The hydrostatic driver's column
// offsets were solved by sweeps in the order of the columns and left 5e-5 m
// between the banks after two steps.
TEST(SedimentMovesCase, AMirroredBankStaysMirroredUnderEveryDriver) {
  for (const char* driver : {"", "F 68 1\n", "F 68 3\n"}) {
    SCOPED_TRACE(driver);
    const BankMirror m = runBank(2, driver);
    EXPECT_GT(m.moved, 0.005);
    EXPECT_LE(m.off, 3e-6);
  }
}

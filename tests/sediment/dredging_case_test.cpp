// Dredging and feeding on the real engine: the dredged trench (steps of
// 60 s, a window of 0..1000 s whose last step is at 960 s, the end of the
// run) with a schedule over a flat reach upstream of its trench, on a bed
// of 5 mm gravel that the flow barely moves and without sand in the inflow,
// so that the levels show the dredging, not the transport: on the example's
// sand the flow scours the reach by centimetres in those 16 minutes, and
// the pit changes that scour around it. The grid
// points of a dredging area end at their level, the points outside it where
// the same run without the schedule leaves them, and the volume written to
// bag_res is the bed above the level at the area's points, computed here
// from the grid-line file the run reads: each point stands for a quarter of
// every 2 m x 2 m column around it (4 m2, 2 m2 on the side wall). The end of
// the log parts that volume into what the area's own columns gave (the bed
// above the level at their corners, a quarter of each column's 4 m2 per
// corner) and what the columns around the area gave, whose corners on its
// edge went down with it (three by three columns: 10.8 m3 of the area's
// columns and 8.4 m3 of the sixteen around them were given as one figure,
// 19.2 m3, the volume of the area). The bed volume change of the log's
// balance lines and of timeo holds the same volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

using Levels = std::map<std::pair<int, int>, double>;

// The bed levels of a grid-line file (i j x y bed water).
Levels bedLevels(const std::string& text) {
  Levels z;
  std::istringstream in(text);
  int i = 0, j = 0;
  double x = 0.0, y = 0.0, bed = 0.0, water = 0.0;
  for (std::string line; std::getline(in, line);)
    if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &bed, &water) == 6) z[{i, j}] = bed;
  return z;
}

// The sum of the volumes of bag_res (m3).
// The two parts of the dredged volume the end of the log gives (m3): the
// area's columns and the columns around them.
std::pair<double, double> dredgedParts(const std::string& log) {
  double total = 0.0, own = 0.0, around = 0.0;
  const std::size_t at = log.find("Of the ");
  if (at == std::string::npos ||
      std::sscanf(log.c_str() + at,
                  "Of the %lf m3 dredged, %lf m3 came from the columns of the dredging areas and %lf m3", &total,
                  &own, &around) != 3)
    return {std::nan(""), std::nan("")};
  return {own, around};
}

double writtenVolume(const std::string& text) {
  std::istringstream in(text);
  double sum = 0.0, t = 0.0, v = 0.0;
  for (std::string line; std::getline(in, line);)
    if (std::sscanf(line.c_str(), "%lf, %lf", &t, &v) == 2) sum += v;
  return sum;
}

struct Area {
  int i1, i2, j1, j2;
  bool holds(int i, int j) const { return i >= i1 && i <= i2 && j >= j1 && j <= j2; }
};

// The trench for 16 steps with the lines added; the levels of its end.
struct TrenchRun {
  int status;
  Levels end;
  std::string log, bagRes, timeo;
};

// The bed volume change of the run's end (m3): the last "Volume bed change"
// of the log (F 1 D writes it every step), and the last value of the last
// line of timeo (its print record ends with s, the same figure).
double loggedVolumeChange(const std::string& log) {
  const std::size_t at = log.rfind("Volume bed change ");
  return at == std::string::npos ? std::nan("") : std::atof(log.c_str() + at + 18);
}
double timeoVolumeChange(const std::string& timeo) {
  std::istringstream in(timeo);
  std::string last;
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  std::istringstream w(last);
  double v = std::nan("");
  for (std::string word; w >> word;) v = std::atof(word.c_str());
  return v;
}
TrenchRun runTrench(const std::string& lines, const std::string& bagger) {
  CaseDir dir;
  // F 329 with 6 at its 15th value writes the grid-line file koosurf.0000
  // with the levels of the end.
  writeTrenchProject(dir, reducedControl("dredged-trench", {{"K 1 ", "K 1 16"},
                                                            {"S 1 ", "S 1 0.005 0.3"},  // gravel
                                                            {"M 1 1", ""},              // clear water
                                                            {"P 10", ""},
                                                            {"F 329 ", "F 329 1 0 0 0 0 1 0 0 0 0 0 0 0 0 6"}}) +
                              lines);
  if (!bagger.empty()) dir.write("bagger", bagger);
  TrenchRun r{dir.run({"OMP_WAIT_POLICY=passive"}), {}, dir.boogie(), "", ""};
  if (dir.exists("koosurf.0000")) r.end = bedLevels(dir.read("koosurf.0000"));
  if (dir.exists("bag_res")) r.bagRes = dir.read("bag_res");
  if (dir.exists("timeo")) r.timeo = dir.read("timeo");
  return r;
}

// The plan area a grid point of the trench stands for: a quarter of each
// 2 m x 2 m column around it (the grid lines run 1..51 and 1..6).
double pointArea(int i, int j) {
  const int ni = (i > 1) + (i < 51), nj = (j > 1) + (j < 6);
  return ni * nj * 1.0;
}

}  // namespace

TEST(DredgingCase, TheAreaEndsAtItsLevelAndTakesTheBedAboveIt) {
  const Levels start = bedLevels(readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  const TrenchRun plain = runTrench("", "");
  ASSERT_EQ(plain.status, 1) << plain.log;
  ASSERT_FALSE(plain.end.empty());
  struct Row {
    const char* what;
    const char* option;
    Area area;
    std::pair<int, int> without;  // a point of the area without a K record
  };
  const Row rows[] = {
      {"three by three columns", "F 386 1 10\n", {10, 13, 2, 5}, {0, 0}},
      {"three by three columns, dredged after the fraction step", "F 386 2 10\n", {10, 13, 2, 5}, {0, 0}},
      // To the side wall and onto the upper slope of the trench (x 36 to 38).
      {"ten by four columns", "F 386 1 10\n", {10, 20, 2, 6}, {0, 0}},
      {"a point without its level", "F 386 1 10\n", {10, 13, 2, 5}, {12, 4}},
      // Its four corners take three times its own bed from the eight
      // columns around it.
      {"one column", "F 386 1 10\n", {10, 11, 3, 4}, {0, 0}},
  };
  const double level = -0.3;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string file = "T 0 1000\nN " + std::to_string(r.area.i1) + " " + std::to_string(r.area.i2) + " " +
                       std::to_string(r.area.j1) + " " + std::to_string(r.area.j2) + "\n";
    double above = 0.0;  // m3, from the grid-line file
    for (int i = r.area.i1; i <= r.area.i2; ++i)
      for (int j = r.area.j1; j <= r.area.j2; ++j) {
        if (std::make_pair(i, j) == r.without) continue;
        file += "K " + std::to_string(i) + " " + std::to_string(j) + " 0 0 -0.3\n";
        above += std::max(0.0, start.at({i, j}) - level) * pointArea(i, j);
      }
    double ownColumns = 0.0;  // m3: the corners with a level, a quarter of each column
    for (int i = r.area.i1 + 1; i <= r.area.i2; ++i)
      for (int j = r.area.j1 + 1; j <= r.area.j2; ++j)
        for (int ci = i - 1; ci <= i; ++ci)
          for (int cj = j - 1; cj <= j; ++cj)
            if (std::make_pair(ci, cj) != r.without) ownColumns += std::max(0.0, start.at({ci, cj}) - level);
    const TrenchRun d = runTrench(r.option, file);
    ASSERT_EQ(d.status, 1) << d.log;
    ASSERT_EQ(d.end.size(), plain.end.size());
    // What the flow moves into the pit in the 16 minutes, which the later
    // steps dredge again: within 5 %.
    EXPECT_NEAR(-writtenVolume(d.bagRes), above, 0.05 * above) << d.bagRes;
    const auto [own, around] = dredgedParts(d.log);
    EXPECT_NEAR(own, ownColumns, 0.05 * ownColumns) << d.log;
    EXPECT_NEAR(own + around, -writtenVolume(d.bagRes), 1e-4) << d.log;
    EXPECT_GT(around, 0.0) << d.log;
    // The bed volume change the log and timeo give holds the dredged
    // volume beside what the flow moved (the run without the schedule).
    const double change = loggedVolumeChange(d.log) - loggedVolumeChange(plain.log);
    EXPECT_NEAR(-change, above, 0.05 * above) << d.log.substr(d.log.size() > 3000 ? d.log.size() - 3000 : 0);
    EXPECT_NEAR(timeoVolumeChange(d.timeo) - timeoVolumeChange(plain.timeo), change, 1e-3 * above) << d.timeo;
    for (const auto& [point, z] : d.end) {
      const auto [i, j] = point;
      const double before = plain.end.at(point);
      // The flow moves the dredged bed by at most a few mm.
      if (point == r.without)
        EXPECT_GT(z, -0.05);  // not dredged
      else if (r.area.holds(i, j))
        EXPECT_NEAR(z, std::min(before, level), 0.005) << i << " " << j;
      else if (i <= 17)  // downstream the pit changes the flow into the trench
        EXPECT_NEAR(z, before, 0.005) << i << " " << j;
    }
    const bool warned = d.log.find("Warning: line 1 of the bagger file: event 1 dredges 4 columns whose corners do "
                                   "not all have a K data set, the first column (12,4) without one at grid point "
                                   "(12,4)") != std::string::npos;
    EXPECT_EQ(warned, r.without.first != 0) << d.log;
  }
}

// Feeding puts the Z thickness on the columns i1..i2 x j1..j2 of its area
// by the shares of the steps, which sum to 1 whatever the bed does: the
// volume written is the thickness times their plan area (16 columns of
// 4 m2, 0.1 m: 6.4 m3), and the bed levels hold it.
TEST(DredgingCase, AFeedPutsItsThicknessOnItsColumns) {
  const TrenchRun plain = runTrench("", "");
  ASSERT_EQ(plain.status, 1) << plain.log;
  const TrenchRun f = runTrench("F 386 1 10\n", "T 0 1000\nN 10 13 2 5\nZ 0.1\nF 1.0\n");
  ASSERT_EQ(f.status, 1) << f.log;
  EXPECT_NEAR(writtenVolume(f.bagRes), 6.4, 1e-5) << f.bagRes;
  double raised = 0.0;
  for (const auto& [point, z] : f.end) raised += (z - plain.end.at(point)) * pointArea(point.first, point.second);
  // The hump changes the transport over it a little.
  EXPECT_NEAR(raised, 6.4, 0.05 * 6.4);
}

// The driver's own surface equations on the real engine: on the sloping
// flume (tests/support/flume.h) with a held downstream level the
// four-neighbour (F 36 4, 21) and nine-point (F 36 7) equations come within
// 1 cm of the surface of the pressure-head update F 36 2, the column water
// balance (F 36 5) keeps the volume and comes to rest, and a closed basin of
// still water keeps its level under F 36 4, 7, 9, 5 and 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/flume.h"

namespace {

using flumecase::Point;

std::vector<Point> finalLevels(const CaseDir& dir) {
  const std::string name = flumecase::levelFileName(dir.path());
  if (name.empty()) return {};
  return flumecase::readLevels(dir.read(name));
}

int traceLines(const CaseDir& dir) {
  std::istringstream trace(dir.read("boogie-t"));
  std::string line;
  int n = -1;  // the header
  while (std::getline(trace, line)) ++n;
  return n;
}

// A closed basin of still water, 20 m x 5 m, 1 m deep over a smooth mound of
// 0.3 m, no inflow or outflow.
std::string basin() {
  std::ostringstream k;
  k.precision(10);
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double x = i - 1.0, y = j - 1.0;
      k << i << " " << j << " " << x << " " << y << " "
        << 0.3 * std::exp(-((x - 10) * (x - 10) + (y - 2.5) * (y - 2.5)) / 8) << " 1.0\n";
    }
  return k.str();
}

// The flume holding the water of its normal depth, but tilted: 5 cm deeper
// at the inlet and 5 cm shallower at the outlet than the normal depth.
std::string tiltedFlume() {
  std::ostringstream s;
  s.precision(10);
  const double hn = flumecase::normalDepth();
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double x = 4.0 * (i - 1), y = 2.0 * (j - 1);
      s << i << " " << j << " " << x << " " << y << " " << flumecase::bed(x) << " "
        << flumecase::bed(x) + hn + 0.05 * (40.0 - x) / 40.0 << "\n";
    }
  return s.str();
}

}  // namespace

// The water level of each column of the flume (i = 2..21, j = 2..6), the mean
// of its four corners: the value the column equations solve for.
std::vector<double> columnLevels(const std::vector<Point>& p) {
  std::vector<double> out;
  auto at = [&p](int i, int j) { return p[(i - 1) * 6 + (j - 1)].zs; };
  for (int i = 2; i <= 21; ++i)
    for (int j = 2; j <= 6; ++j) out.push_back(0.25 * (at(i, j) + at(i - 1, j) + at(i, j - 1) + at(i - 1, j - 1)));
  return out;
}

// The flume as an engineer runs it against a known downstream level: the
// series `timei` holds the outlet at its normal-depth level, so that the
// reference level of every move is that level (a group reference without a
// series takes the level of the outlet columns as the grid has them, and the
// whole surface then floats by whatever each method's corner update does to
// the outlet). Run transient, 1 s steps of 10 iterations, 3000 iterations,
// with F 36 2 and with each equation: every column level comes within 1 cm of
// the F 36 2 surface. At the grid points F 36 7 and 21 stay within 1 cm as
// well; F 36 4 differs by some 12 mm there: along the side walls, and in a
// pattern alternating from one grid line to the next whose corner levels
// cancel in the column levels its equation sees.
TEST(DriverEquationsCase, FlumeComesCloseToTheSurfaceOfThePressureHeadUpdate) {
  auto project = [](CaseDir& dir, const std::string& method) {
    dir.write("koosurf", flumecase::koosurf());
    dir.write("timei", flumecase::heldOutletSeries());
    dir.write("control", flumecase::control(2, method + "F 33 1.0 10\n", "YWM", 3000));
  };
  CaseDir classic;
  project(classic, "F 36 2\n");
  ASSERT_EQ(classic.run(), 1) << classic.boogie();
  const std::vector<Point> a = finalLevels(classic);
  ASSERT_EQ(a.size(), 21u * 6u);
  // The outlet is held at the series level.
  EXPECT_NEAR(a[20 * 6 + 3].zs, flumecase::outletLevel(), 1e-4);
  const std::vector<double> ca = columnLevels(a);
  struct Method {
    const char* data;
    double pointBound;
  };
  for (const Method& m : {Method{"F 36 7\n", 0.01}, Method{"F 36 21\n", 0.01}, Method{"F 36 4\n", 0.015}}) {
    CaseDir dir;
    project(dir, m.data);
    ASSERT_EQ(dir.run(), 1) << m.data << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << m.data << dir.boogie();
    const std::vector<Point> b = finalLevels(dir);
    ASSERT_EQ(b.size(), a.size()) << m.data;
    double worstPoint = 0.0, worstColumn = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      ASSERT_EQ(a[k].x, b[k].x);
      worstPoint = std::max(worstPoint, std::fabs(a[k].zs - b[k].zs));
    }
    const std::vector<double> cb = columnLevels(b);
    for (std::size_t k = 0; k < ca.size(); ++k) worstColumn = std::max(worstColumn, std::fabs(ca[k] - cb[k]));
    const std::string name = std::string(m.data).substr(0, std::string(m.data).find('\n'));
    std::printf("%s: largest difference to F 36 2, columns %.5f m, grid points %.5f m\n", name.c_str(), worstColumn,
                worstPoint);
    EXPECT_LE(worstColumn, 0.01) << m.data;
    EXPECT_LE(worstPoint, m.pointBound) << m.data;
  }
}

// Columns of the trace lines of `boogie-t`: time, dh, ..., the mean depth
// before (13) and after (14) each move.
std::vector<std::vector<double>> traceRows(const CaseDir& dir) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(dir.read("boogie-t"));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::vector<double> v;
    double x;
    while (l >> x) v.push_back(x);
    if (v.size() == 14) rows.push_back(v);
  }
  return rows;
}

// The column water balance of F 36 5, run transient (1 s steps) on the
// flume tilted about its normal depth: the inflow and outflow groups carry
// the same discharge, so the water volume stays (the mean depth within
// 1 %); the surface moves away from its start and comes to rest once the
// flow no longer leaves a defect in any column. (It is a balance of volume:
// it does not draw the surface towards the normal depth.)
TEST(DriverEquationsCase, ColumnBalanceKeepsTheVolumeAndComesToRest) {
  CaseDir dir;
  dir.write("koosurf", tiltedFlume());
  dir.write("control", flumecase::control(2, "F 36 5\nF 33 1.0 10\n", "YWM", 3000));
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
  const std::vector<std::vector<double>> rows = traceRows(dir);
  ASSERT_GE(rows.size(), 100u);
  const double start = rows.front()[12], end = rows.back()[13];
  std::printf("mean depth %.5f -> %.5f, last level change at the reference %.6f m\n", start, end,
              rows.back()[8] - rows[rows.size() - 2][8]);
  EXPECT_NEAR(end, start, 0.01 * start);
  EXPECT_LT(std::fabs(rows.back()[8] - rows[rows.size() - 2][8]), 1e-4);
  // The surface moved from its start.
  const std::vector<Point> pts = finalLevels(dir);
  ASSERT_EQ(pts.size(), 21u * 6u);
  const std::vector<Point> first = flumecase::readLevels(tiltedFlume());
  double moved = 0.0;
  for (std::size_t k = 0; k < pts.size(); ++k) moved = std::max(moved, std::fabs(pts[k].zs - first[k].zs));
  EXPECT_GT(moved, 0.01);
}

// The still basin, run transient (1 s steps of 10 iterations), moved by each
// method over more than twenty moves: every level stays within 1 mm of 1 m.
TEST(DriverEquationsCase, AStillBasinKeepsItsLevel) {
  for (const char* method : {"F 36 4\n", "F 36 7\n", "F 36 9\nF 323 0\n", "F 36 5\n", "F 36 10\n"}) {
    CaseDir dir;
    dir.write("koosurf", basin());
    dir.write("control",
              std::string("F 2 YWM\nG 1 23 8 12 1\nK 1 420 20\nF 33 1.0 10\nF 200 2 1e-9 1e-9 1e-9 1e-9\n"
                          "G 6 1 0 0 0.1 1e6\nF 91 11 3\nF 1 C\nF 329 1 1 0 0 0 0 0 0 0 0 0 0 0 0 6\n") +
                  method);
    ASSERT_EQ(dir.run(), 1) << method << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << method << dir.boogie();
    EXPECT_GE(traceLines(dir), 20) << method;
    const std::vector<Point> pts = finalLevels(dir);
    ASSERT_EQ(pts.size(), 21u * 6u) << method;
    double worst = 0.0;
    for (const Point& p : pts) worst = std::max(worst, std::fabs(p.zs - 1.0));
    std::printf("%s: largest level change %.6f m\n", std::string(method).substr(0, std::string(method).find('\n')).c_str(), worst);
    EXPECT_LE(worst, 0.001) << method;
  }
}

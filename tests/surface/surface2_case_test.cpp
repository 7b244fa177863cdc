// The second and third surface drivers on the real engine (F 323 1 and 2):
// the classic update of F 36 2 through the second driver, the semi-implicit
// surface of F 36 9 in a still basin and on a sloping flume, the timing line
// of debug letter P and the dry reference of the third driver.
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

int traceMoves(const CaseDir& dir) {
  std::istringstream trace(dir.read("boogie-t"));
  std::string line;
  int moves = -1;  // the header
  while (std::getline(trace, line)) ++moves;
  return moves;
}

// A closed basin of still water, 20 m x 5 m, 1 m deep over a smooth mound.
std::string basinKoosurf() {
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

std::string basinControl(const std::string& extra) {
  return "F 2 YWM\nG 1 23 8 12 1\nK 1 560 10\nF 33 1.0 10\nF 200 2 1e-9 1e-9 1e-9 1e-9\nG 6 1 0 0 0.1 1e6\n"
         "F 91 11 3\nF 1 E\nF 329 1 1 0 0 0 0 0 0 0 0 0 0 0 0 6\n" +
         extra;
}

}  // namespace

// The flume with the pressure-head update F 36 2 run by the driver itself and
// by the second driver (F 323 1): the same levels at every grid point.
TEST(Surface2Case, ClassicUpdateGivesTheLevelsOfTheDriver) {
  CaseDir own, second;
  own.write("koosurf", flumecase::koosurf());
  own.write("control", flumecase::control(2, "F 36 2\n", "YWM", 600));
  second.write("koosurf", flumecase::koosurf());
  second.write("control", flumecase::control(2, "F 36 2\nF 323 1\n", "YWM", 600));
  ASSERT_EQ(own.run(), 1) << own.boogie();
  ASSERT_EQ(second.run(), 1) << second.boogie();
  EXPECT_GE(traceMoves(second), 1);
  const std::vector<Point> a = finalLevels(own), b = finalLevels(second);
  ASSERT_EQ(a.size(), 21u * 6u);
  ASSERT_EQ(b.size(), a.size());
  double worst = 0.0, moved = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    worst = std::max(worst, std::fabs(a[k].zs - b[k].zs));
    moved = std::max(moved, std::fabs(a[k].zs - flumecase::initialLevel(a[k].x)));
  }
  EXPECT_LE(worst, 1e-6);
  EXPECT_GT(moved, 1e-4);  // the surface did move
}

// The semi-implicit surface (F 36 9 with F 323 1) in the closed still basin:
// over 50 moves every level stays within 1 mm of 1 m, and the equation check
// of debug letter E finds nothing strange.
TEST(Surface2Case, SemiImplicitStillBasinKeepsItsLevel) {
  CaseDir dir;
  dir.write("koosurf", basinKoosurf());
  dir.write("control", basinControl("F 323 1\nF 36 9\n"));
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Warning, strange values"), std::string::npos) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
  EXPECT_GE(traceMoves(dir), 50);
  const std::vector<Point> pts = finalLevels(dir);
  ASSERT_EQ(pts.size(), 21u * 6u);
  double worst = 0.0;
  for (const Point& p : pts) worst = std::max(worst, std::fabs(p.zs - 1.0));
  std::printf("largest level change %.6f m\n", worst);
  EXPECT_LE(worst, 0.001);
}

// The semi-implicit surface (F 323 1, F 36 9 with the face-velocity bound
// F 470 2 and the cap F 473 1) on the transient sloping flume whose outlet the
// series `timei` holds at the normal-depth level: the surface settles at the
// Manning normal depth of W 1, every grid point within 5 %, in both set-ups
// that solve the level equation to its end: the line correction along the
// flume (F 343 2) with the solver's default stop, and the plain sweeps with a
// tight stop (F 239, F 345). (The sweeps alone with the default stop, a mean
// change of 1e-5 m per sweep, leave the equation unsolved on a flume of
// twenty lines and lose discharge: the flume then runs some 9 % shallow.)
TEST(Surface2Case, SemiImplicitFlumeSettlesAtNormalDepth) {
  const double hn = flumecase::normalDepth();
  for (const char* solve : {"F 343 2\n", "F 239 50 5000\nF 345 1e-9\n"}) {
    CaseDir dir;
    dir.write("koosurf", flumecase::koosurf());
    dir.write("timei", flumecase::heldOutletSeries());
    dir.write("control", flumecase::control(2, std::string("F 323 1\nF 36 9\nF 470 2\nF 473 1\nF 33 1.0 10\n") + solve,
                                            "YWM", 3000));
    ASSERT_EQ(dir.run(), 1) << solve << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << solve << dir.boogie();
    const std::vector<Point> pts = finalLevels(dir);
    ASSERT_EQ(pts.size(), 21u * 6u) << solve;
    double worst = 0.0, lo = 1e9, hi = -1e9;
    for (const Point& p : pts) {
      const double depth = p.zs - p.zb;
      worst = std::max(worst, std::fabs(depth - hn) / hn);
      lo = std::min(lo, depth);
      hi = std::max(hi, depth);
    }
    std::printf("%s: depths %.4f .. %.4f m against the normal depth %.4f m, largest difference %.2f %%\n",
                std::string(solve).substr(0, std::string(solve).find('\n')).c_str(), lo, hi, hn, 100.0 * worst);
    EXPECT_LE(worst, 0.05) << solve;
  }
}

// F 343 3 with the coarse levels of F 168 (6): before its sweeps every solve
// of the semi-implicit surface runs the multigrid form that keeps the
// current levels as start values and ties each coarse level to the held
// reference level. With the solver's default stop the flume then settles
// at the normal depth within 5 % (the sweeps alone stop some 9 % shallow,
// see above).
TEST(Surface2Case, SemiImplicitMultigridReachesTheNormalDepth) {
  const double hn = flumecase::normalDepth();
  CaseDir dir;
  dir.write("koosurf", flumecase::koosurf());
  dir.write("timei", flumecase::heldOutletSeries());
  dir.write("control", flumecase::control(
                           2, "F 323 1\nF 36 9\nF 470 2\nF 473 1\nF 33 1.0 10\nF 168 6\nF 343 3\n", "YWM", 3000));
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
  EXPECT_GE(traceMoves(dir), 10);
  const std::vector<Point> pts = finalLevels(dir);
  ASSERT_EQ(pts.size(), 21u * 6u);
  double worst = 0.0;
  for (const Point& p : pts) worst = std::max(worst, std::fabs(p.zs - p.zb - hn) / hn);
  std::printf("largest difference from the normal depth %.2f %%\n", 100.0 * worst);
  EXPECT_LE(worst, 0.05);
}

// Debug letter P: each move through the second driver writes its timing line.
TEST(Surface2Case, TimingLineOfDebugLetterP) {
  CaseDir dir;
  dir.write("koosurf", basinKoosurf());
  std::string control = basinControl("F 323 1\nF 36 9\n");
  control.replace(control.find("F 1 E"), 5, "F 1 P");
  control.replace(control.find("K 1 560 10"), 10, "K 1 40 10");
  dir.write("control", control);
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_NE(dir.boogie().find("Surface genereation time: "), std::string::npos) << dir.boogie();
}

// The third driver (F 323 2) whose check column at (i1, j2 / 2) of block 1
// lies on dry ground (the reference itself is wet): the message and status -1.
TEST(Surface2Case, ThirdDriverRefusesADryReference) {
  CaseDir dir;
  std::ostringstream k;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) k << i << " " << j << " " << i - 1 << " " << j - 1 << " " << (i <= 3 ? 2.0 : 0.0) << " 1.0\n";
  dir.write("koosurf", k.str());
  std::string control = basinControl("F 323 2\n");
  dir.write("control", control);
  EXPECT_EQ(dir.run(), 255) << dir.boogie();
  EXPECT_NE(dir.boogie().find("Error, dry upstream/downstream surface3\n\n"), std::string::npos) << dir.boogie();
}

// The third driver with a wet reference: block 1 relaxes towards zero top
// pressure and the still basin keeps its level.
TEST(Surface2Case, ThirdDriverKeepsAStillBasin) {
  CaseDir dir;
  dir.write("koosurf", basinKoosurf());
  std::string control = basinControl("F 323 2\n");
  control.replace(control.find("K 1 560 10"), 10, "K 1 200 10");
  dir.write("control", control);
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_GE(traceMoves(dir), 10);
  double worst = 0.0;
  for (const Point& p : finalLevels(dir)) worst = std::max(worst, std::fabs(p.zs - 1.0));
  EXPECT_LE(worst, 0.002);
}

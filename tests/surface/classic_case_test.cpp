// The variants of the classic update of the water surface on the real
// engine: the sloping flume of tests/support/flume.h (80 m x 10 m, slope
// 0.001, ks 0.01 m, 5 m3/s), symmetric about its centre line y = 5 m, its
// reference column on that line. Whatever variant moves its surface, the
// flume ends converged with its middle reach at the normal depth of
// Manning's formula (Strickler's coefficient of its roughness, known without
// the engine), and symmetric: every level within 1 mm of its mirror image,
// every velocity within 0.5 % of the largest speed of its mirror cell's.
// - The regression variants (F 143 1, 2) once left the first grid lines of
//   the block, the inflow line and the south wall, at their start levels:
//   the flume ended converged with its south wall 7 cm below the north one.
// - The Froude damping (F 517 1) once divided the corner's speed by its
//   depth, a damping of a hundredth wherever the speed in m/s exceeded the
//   depth in m, and its surface was judged settled by the damped move: the
//   flume ended converged 6 % below its normal depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/gridfiles.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/flume.h"
#include "support/in_dir.h"

namespace {

using flumecase::Point;

constexpr double kWidth = flumecase::kWidth;

// The cell velocities of result.end, by cell number.
std::map<int, std::array<double, 3>> cellVelocities(const std::string& text) {
  std::map<int, std::array<double, 3>> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int n;
    double u, v, w;
    if (std::sscanf(line.c_str(), "C %d %lf %lf %lf", &n, &u, &v, &w) == 4) out[n] = {u, v, w};
  }
  return out;
}

struct Symmetry {
  double levels = 0.0;      // largest level difference to the mirror point (m)
  double velocities = 0.0;  // largest velocity difference to the mirror cell / largest speed
  int unmatched = 0;        // cells without a mirror cell
};

// The levels of the final koosurf against their mirror points, and the
// velocities of the final grid (generated again from those levels) against
// those of the mirror cells: the same u and w, the opposite v. Cells of a
// column without a mirror column of as many cells are counted unmatched.
Symmetry symmetryOf(const CaseDir& run) {
  Symmetry s;
  const std::string name = flumecase::levelFileName(run.path());
  const std::vector<Point> pts = flumecase::readLevels(run.read(name));
  std::map<std::pair<long, long>, double> level;
  for (const Point& p : pts) level[{std::lround(p.x), std::lround(p.y)}] = p.zs;
  for (const Point& p : pts)
    s.levels = std::max(s.levels, std::fabs(p.zs - level.at({std::lround(p.x), std::lround(kWidth - p.y)})));

  const auto vel = cellVelocities(run.read("result.end"));
  InProjectDir dir;
  dir.dir().write("koosurf", run.read(name));
  dir.dir().write("control", run.read("control"));
  kread();
  EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  EXPECT_EQ(static_cast<int>(vel.size()), NoCells);
  // The cells of each column from the bottom up; a column and its mirror
  // image hold as many cells, level by level.
  std::map<std::pair<long, long>, std::vector<std::pair<double, int>>> columns;
  for (int c = 1; c <= NoCells; ++c)
    columns[{std::lround(Cxcenter[c] * 1e3), std::lround(Cycenter[c] * 1e3)}].push_back({Czcenter[c], c});
  for (auto& [xy, cells] : columns) std::sort(cells.begin(), cells.end());
  double top = 0.0;
  for (const auto& [c, u] : vel) top = std::max(top, std::hypot(u[0], u[1], u[2]));
  for (const auto& [xy, cells] : columns) {
    const auto m = columns.find({xy.first, std::lround(kWidth * 1e3) - xy.second});
    if (m == columns.end() || m->second.size() != cells.size()) {
      s.unmatched += static_cast<int>(cells.size());
      continue;
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const auto a = vel.find(cells[k].second), b = vel.find(m->second[k].second);
      if (a == vel.end() || b == vel.end()) {
        ++s.unmatched;
        continue;
      }
      const double d = std::max({std::fabs(a->second[0] - b->second[0]), std::fabs(a->second[1] + b->second[1]),
                                 std::fabs(a->second[2] - b->second[2])});
      s.velocities = std::max(s.velocities, d / top);
    }
  }
  return s;
}

}  // namespace

TEST(ClassicCase, EveryVariantSettlesTheFlumeSymmetricallyAtItsNormalDepth) {
  // The shift of F 36 3 and the surface-height equations on six columns
  // (seven grid lines across), whose reference column (21, 4) lies beside
  // the centre line, with the solver settings of the flume example. The
  // columns along the outlet, which have no neighbour downstream, once kept
  // their start levels under F 36 4, 7, 8 and 9 while the reference column
  // beside them moved, and the rows upstream carried that up the reach:
  // 45 mm from the mirror image at the outlet under F 36 4, the flow of
  // F 36 8 no longer mirror symmetric and 3.8 % above the normal depth, and
  // F 36 7 and 9 did not converge in 40 000 iterations. F 36 3 keeps the
  // shape of its start levels, given at the normal depth. The second surface
  // driver (F 323 1) fixes such columns in the same way, and keeps a settled
  // surface and its grid as the driver's own methods do: it made the grid
  // anew at every move, and the flume example under F 36 4 and 8 ended
  // 40 000 iterations at residuals of 9e-3, its levels alternating across
  // the outlet by 2 cm (F 36 4; 25 and 71 mm from the mirror image);
  // with the settled surface kept but those columns not fixed it converged
  // 5 to 6 mm from its mirror image.
  const std::string equations = flumecase::kExampleSolver;
  const struct {
    const char* name;
    std::string extra;
    int across = 6, refJ = 4;
    double fall = -flumecase::kSlope;
  } cases[] = {
      {"relaxed update", ""},
      {"F 143 1 linear regression", "F 143 1\n"},
      {"F 143 2 mean pressure", "F 143 2\n"},
      {"F 517 1 Froude damping", "F 517 1\n"},
      {"F 36 3 shift to the reference", "F 36 3\n" + equations, 7, 4, flumecase::kSlope},
      {"F 36 4 four-neighbour equation", "F 36 4\n" + equations, 7, 4},
      {"F 36 7 nine-point equation", "F 36 7\n" + equations, 7, 4},
      {"F 36 8 nine-point pressure equation", "F 36 8\n" + equations, 7, 4},
      {"F 36 9 column rows", "F 36 9\n" + equations, 7, 4},
      {"F 323 1 with F 36 4", "F 323 1\nF 36 4\n" + equations, 7, 4},
      {"F 323 1 with F 36 7", "F 323 1\nF 36 7\n" + equations, 7, 4},
      {"F 323 1 with F 36 8", "F 323 1\nF 36 8\n" + equations, 7, 4},
      // The fast driver moved the surface after every outer iteration from
      // the first, on a flow one iteration old: under the nine-point
      // equations the flume example dropped to 1 480 cells, blew up to
      // residuals of 1e6 and settled 8 mm out of its mirror image.
      {"F 170 1 with F 36 7", "F 170 1\nF 36 7\n" + equations, 7, 4},
      {"F 170 1 with F 36 8", "F 170 1\nF 36 8\n" + equations, 7, 4},
      {"F 170 1 relaxed update", "F 170 1\n"},
      // The third driver: relaxed towards zero as the flow has them, the
      // top-cell pressures (which carry no absolute level) raised the whole
      // surface at every move, the flume example 2.2 m deep for its normal
      // 0.486 m after 40 000 iterations and still rising; measured from the
      // reference pair, it settles.
      {"F 323 2 third driver", "F 323 2\n"},
  };
  const double hn = flumecase::normalDepth();
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    CaseDir run;
    run.write("koosurf", flumecase::koosurf(cs.across, cs.fall));
    run.write("control", flumecase::controlAcross(cs.across, cs.refJ, 0, cs.extra));
    ASSERT_EQ(run.run(), 1) << run.boogie();
    ASSERT_TRUE(run.boogieHas("Solution converged")) << run.boogie();

    // The mean depth of the middle reach, 28..52 m, within 1 % of the
    // normal depth; the inflow line, which starts 16 % below it, within 5 %.
    const std::vector<Point> pts = flumecase::readLevels(run.read(flumecase::levelFileName(run.path())));
    ASSERT_EQ(pts.size(), 21u * static_cast<unsigned>(cs.across));
    std::map<long, std::pair<double, int>> sum;
    for (const Point& p : pts) {
      sum[std::lround(p.x)].first += p.zs - p.zb;
      sum[std::lround(p.x)].second += 1;
    }
    for (long x = 0; x <= 52; x += 4) {
      if (x > 0 && x < 28) continue;
      const double d = sum.at(x).first / sum.at(x).second;
      std::printf("%s: x %ld depth %.4f m, normal depth %.4f m\n", cs.name, x, d, hn);
      EXPECT_NEAR(d, hn, (x == 0 ? 0.05 : 0.01) * hn) << "x = " << x;
    }

    const Symmetry s = symmetryOf(run);
    std::printf("%s: mirror levels %.2e m, velocities %.3f %%, unmatched cells %d\n", cs.name, s.levels,
                100.0 * s.velocities, s.unmatched);
    EXPECT_LE(s.levels, 0.001);
    EXPECT_LE(s.velocities, 0.005);
    EXPECT_EQ(s.unmatched, 0);
  }
}

TEST(ClassicCase, SemiImplicitSurfaceRisesToTheCurveOfItsFrictionLaw) {
  // The second driver's semi-implicit surface (F 323 1 with F 36 9) takes
  // its levels from Manning's law with the coefficient of W 1 across each
  // column side, on the depth alone (no side walls): from the outlet's level
  // its reach follows the backwater curve dh/dx = S - q^2 / (M^2 h^(10/3)),
  // integrated here by hand, towards that law's own normal depth (0.468 m,
  // where the flume with its walls has 0.486 m). Its equation links the
  // columns across the flume some 1e5 times as strongly as along it (the
  // face velocity across is 0 and takes its lower bound), and its point
  // sweeps alone moved no level: the flume kept its start levels, its
  // inflow line 16 % below, and ended converged. The line correction of
  // block 1 (F 343 0 and 2) or the multilevel lines (F 343 1) carry the
  // levels along the flume first.
  const double q = flumecase::kQ / kWidth, M = flumecase::manningM();
  auto curve = [&](double x) {
    double h = flumecase::normalDepth() - flumecase::bed(78.0);  // the outlet column, at the reference level
    for (double at = 78.0; at > x; at -= 0.001)
      h -= (flumecase::kSlope - q * q / (M * M * std::pow(h, 10.0 / 3.0))) * 0.001;
    return h;
  };
  const std::string equations = "F 323 1\nF 36 9\n" + std::string(flumecase::kExampleSolver);
  const struct {
    const char* name;
    std::string extra;
  } cases[] = {
      {"line correction (F 343 0)", equations},
      {"line correction (F 343 2)", equations + "F 343 2\n"},
      {"multilevel lines (F 343 1)", equations + "F 343 1\n"},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    CaseDir run;
    run.write("koosurf", flumecase::koosurf(7, -flumecase::kSlope));
    run.write("control", flumecase::controlAcross(7, 4, 0, cs.extra));
    ASSERT_EQ(run.run(), 1) << run.boogie();
    ASSERT_TRUE(run.boogieHas("Solution converged")) << run.boogie();
    const std::vector<Point> pts = flumecase::readLevels(run.read(flumecase::levelFileName(run.path())));
    std::map<long, std::pair<double, int>> sum;
    for (const Point& p : pts) {
      sum[std::lround(p.x)].first += p.zs - p.zb;
      sum[std::lround(p.x)].second += 1;
    }
    for (long x : {4L, 28L, 40L, 52L}) {
      const double d = sum.at(x).first / sum.at(x).second, h = curve(static_cast<double>(x));
      std::printf("%s: x %ld depth %.4f m, curve %.4f m\n", cs.name, x, d, h);
      EXPECT_NEAR(d, h, 0.01 * h) << "x = " << x;
    }
    const Symmetry s = symmetryOf(run);
    EXPECT_LE(s.levels, 0.001);
    EXPECT_LE(s.velocities, 0.005);
  }
}

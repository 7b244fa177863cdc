// The refined block of F 130 on the straight channel, run by the real engine
// in the combinations a user makes: every flow driver, a water level of its
// own in the koosurf file (the W 1 level stays 1.0), one and two threads,
// with and without the block correction, a fixed and a moving surface. Each
// combination either passes the inflow through every cross-section, also
// those through the refined window, or is refused before the first
// iteration with its reason. The sections pass the inflow only as far as
// the pressure correction has settled (after 16 iterations the sections
// still miss it by about 1 %), so a fixed surface runs to convergence and a
// moving one, which regenerates the grid every 8 iterations until its moves
// change no level by more than its settled share (then it keeps its grid),
// runs up to 240 iterations (the continuity residual below 1e-4 for the last
// hundred).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/grid_builder.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/records.h"
#include "support/built_grid.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

enum class Level { Low, High, Sloping };

struct Row {
  const char* driver;  // the driver's data set, "" for the default
  Level level;
  int threads;  // F 206: 0 one thread, 1 one thread of the threaded solver, 2 two
  bool blockCorrection;
  bool moving;
};

std::string koosurf(Level level) {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double z = level == Level::Low ? 1.0 : level == Level::High ? 1.5 : 1.2 - 0.01 * (i - 1);
      s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 0.0 " << z << "\n";
    }
  return s.str();
}

// 1 m3/s in at the west end and out at the east end; the W 1 level 1.0 is
// not the koosurf level in two of the three levels.
std::string control(const Row& r) {
  std::string c = "T refined window\nF 2 YWM\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nF 293 1\n"
                  "G 1 23 20 11 1\nF 130 10 10 4 4\nF 159 0 0 0 1 0\nW 1 50 1 1.0\n";
  // The block correction lets the channel example's five pressure sweeps
  // close the continuity; without it the pressure takes 200 sweeps. Summed
  // by the window alone, the block correction diverges with the example's
  // sweeps within 20 iterations.
  c += r.blockCorrection ? "K 4 2 2 2 5 3 3\nK 5 0 0 0 1 0 0\n" : "K 4 1 1 1 200 1 1\n";
  c += r.driver;
  c += "F 206 " + std::to_string(r.threads) + "\n";
  c += r.moving ? "K 2 0 1\nK 1 240 8\nG 6 1 0 0 0.1 100000\nF 91 21 4\n" : "K 2 0 0\nK 1 2000\n";
  return c;
}

std::string rowName(const testing::TestParamInfo<Row>& info) {
  const Row& r = info.param;
  std::string d = r.driver;
  std::string name = d.empty() ? "Default" : "F" + d.substr(2, d.find(' ', 2) - 2) + "_" + d.substr(d.find(' ', 2) + 1, 1);
  name += r.level == Level::Low ? "_Level1" : r.level == Level::High ? "_Level15" : "_Sloping";
  name += r.threads == 0 ? "_OneThread" : r.threads == 1 ? "_ThreadedSolverOnOne" : "_TwoThreads";
  name += r.blockCorrection ? "_K5" : "_NoK5";
  name += r.moving ? "_Moving" : "_Fixed";
  return name;
}

bool refused(const Row& r) { return std::string(r.driver) == "F 68 1\n"; }

class RefinedWindowTable : public testing::TestWithParam<Row> {};

// The grid of a run (its koosurf and control), made again in-process: every
// one of its 19 cross-sections carries the inflow in the face fluxes of the
// run's result.
void expectSectionsCarry(const ResultField& f, const std::string& koosurfText, const std::string& control,
                         double inflow, double tolerance) {
  InProjectDir p;
  p.dir().write("koosurf", koosurfText);
  p.dir().write("control", control);
  kread();
  ASSERT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  ASSERT_EQ(NoBlocks, 2);
  ASSERT_EQ(static_cast<int>(f.flux.size()), NoSurfaces);
  int sections = 0;
  for (const auto& [x, q] : joinedGridCrossSections(f.flux)) {
    ++sections;
    EXPECT_NEAR(q, inflow, tolerance) << "x = " << x << " m";
  }
  EXPECT_EQ(sections, 19);
}

}  // namespace

TEST_P(RefinedWindowTable, EverySectionPassesTheInflowOrTheRunIsRefusedAtReading) {
  const Row& r = GetParam();
  const std::string text = control(r);
  CaseDir dir;
  dir.write("koosurf", koosurf(r.level));
  dir.write("control", text);
  const int status = dir.run({"OMP_WAIT_POLICY=passive"});
  const std::string log = dir.boogie();
  if (refused(r)) {
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find("Error in control file: F 130 does not work with F 68 1 in run letter W: the depth-averaged "
                       "block of that flow driver has no joins between the refined block and the coarse columns "
                       "around it"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
    EXPECT_EQ(log.find("Generating grid"), std::string::npos) << log;
    EXPECT_FALSE(dir.exists("result.end"));
    return;
  }
  ASSERT_EQ(status, 1) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  // The W 1 level is not the grid's: the refined block, too, stands at the
  // koosurf level.
  EXPECT_NE(log.find("Warning for W 1 in control: the water level 1 (third value) is not used"), std::string::npos);
  if (r.moving) {
    int builds = 0;
    for (std::size_t at = log.find("Generating grid"); at != std::string::npos; at = log.find("Generating grid", at + 1))
      ++builds;
    // The surface moves at least once; after that it regenerates again, or
    // it has settled and keeps its grid while its moves stay that small.
    EXPECT_GE(builds, 2) << "no regeneration\n" << log;
    if (builds < 3) EXPECT_NE(log.find("The water surface has settled"), std::string::npos) << log;
  } else {
    EXPECT_NE(log.find("Solution converged"), std::string::npos) << log;
  }
  ASSERT_TRUE(dir.exists("result.end")) << log;
  const ResultField f = readResultFile(dir.read("result.end"));

  // The grid of the run, made again in-process for the geometry of its faces
  // (a moving surface changes the levels only, not the faces).
  expectSectionsCarry(f, koosurf(r.level), text, 1000.0, 10.0);
}

namespace {

std::vector<Row> rows() {
  std::vector<Row> all;
  for (const char* d : {"", "F 328 1\n", "F 170 1\n", "F 68 1\n"})
    for (Level l : {Level::Low, Level::High, Level::Sloping})
      for (int t : {0, 2})
        for (bool k5 : {false, true})
          for (bool moving : {false, true}) all.push_back({d, l, t, k5, moving});
  // F 206 1 runs the fast driver's threaded passes on one thread: one result,
  // as F 206 0.
  for (Level l : {Level::Low, Level::Sloping})
    for (bool moving : {false, true}) all.push_back({"F 170 1\n", l, 1, true, moving});
  return all;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Combinations, RefinedWindowTable, testing::ValuesIn(rows()), rowName);

namespace {

// The channel of the tests with the bed at 0.25 m and the water at 1.25 m:
// grid line a lies at x = a - 1, line b at y = b - 1.
std::string plainChannel(const std::string& window, const std::string& extra) {
  return "T refined window\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nF 293 1\n"
         "G 1 23 20 11 1\nF 159 0 0 0 1 0\nW 1 50 1 1.25\nF 130 " +
         window + "\n" + extra;
}

struct PlanGrid {
  int nx = 0, ny = 0;
  std::vector<double> x, y, z;
};

PlanGrid readPlanGrid(const std::string& text) {
  PlanGrid g;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "DIMENSIONS") {
      int nz;
      in >> g.nx >> g.ny >> nz;
    } else if (word == "POINTS") {
      int n;
      std::string type;
      in >> n >> type;
      for (int k = 0; k < n; ++k) {
        double a, b, c;
        in >> a >> b >> c;
        g.x.push_back(a);
        g.y.push_back(b);
        g.z.push_back(c);
      }
      break;
    }
  }
  return g;
}

}  // namespace

// The plan file of the refined block (F 268 1): its last fine grid lines lie
// on the coarse lines TetI2 + 1 and TetJ2 + 1, so the last point column stands
// on x of coarse line 11, the last row on y of coarse line 5, the column and
// row before them between that line and the one before, every point inside
// the refined region, at the channel's bed.
TEST(RefinedBlockPlanFile, LastPointColumnsAndRowsLieAlongTheCoarseLines) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf(0.25, 1.25));
  dir.write("control", "F 2 YWM\nK 1 5\n" + plainChannel("10 10 3 4", "F 268 1\nF 329 1 0 0 0 1 1 1 0 0\n"
                                                                       "G 24 2 z 1 0 i 1 0\n"));
  dir.run({"OMP_WAIT_POLICY=passive"});
  ASSERT_TRUE(dir.exists("pav2_00000.vtk")) << dir.boogie();
  const PlanGrid g = readPlanGrid(dir.read("pav2_00000.vtk"));
  // 3 x 4 coarse columns refined: 9 x 12 fine columns and the ring of points.
  ASSERT_EQ(g.nx, 11);
  ASSERT_EQ(g.ny, 14);
  ASSERT_EQ(static_cast<int>(g.x.size()), g.nx * g.ny);
  for (int r = 0; r < g.ny; ++r)
    for (int c = 0; c < g.nx; ++c) {
      const int k = r * g.nx + c;
      const std::string at = "point " + std::to_string(c) + " " + std::to_string(r);
      EXPECT_GE(g.x[k], 7.0 - 1e-9) << at;
      EXPECT_LE(g.x[k], 10.0 + 1e-9) << at;
      EXPECT_GE(g.y[k], 0.0 - 1e-9) << at;
      EXPECT_LE(g.y[k], 4.0 + 1e-9) << at;
      EXPECT_NEAR(g.z[k], 0.25, 1e-6) << at;
      if (c == g.nx - 1) EXPECT_NEAR(g.x[k], 10.0, 1e-6) << at;
      if (c == g.nx - 2) EXPECT_GT(g.x[k], 9.0) << at;
      if (r == g.ny - 1) EXPECT_NEAR(g.y[k], 4.0, 1e-6) << at;
      if (r == g.ny - 2) EXPECT_GT(g.y[k], 3.0) << at;
    }
}

// The discharge groups of F 314 take the first and the last column of block
// 1; a window whose ring leaves fewer than two coarse columns before such an
// end would leave the group without faces (a strip of one column gets no
// cells): refused at the grid build, naming F 130 and F 314. Two columns
// left at both ends: the grid is built and both groups have faces.
TEST(RefinedBlockCase, WindowThatLeavesAnInflowGroupNoFacesIsRefusedNamingF130) {
  struct Row {
    const char* window;
    const char* end;  // "" when the grid is built
  };
  for (const Row& r : {Row{"3 3 3 4", "west"}, Row{"4 6 3 4", "west"}, Row{"18 19 3 4", "east"},
                       Row{"5 6 3 4", ""}, Row{"16 18 3 4", ""}}) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf(0.25, 1.25));
    dir.write("control", "F 2 Y\n" + plainChannel(r.window, ""));
    const int status = dir.run({"OMP_WAIT_POLICY=passive"});
    const std::string log = dir.boogie();
    if (*r.end == 0) {
      EXPECT_NE(log.find("End Unstructure"), std::string::npos) << r.window << "\n" << log;
      EXPECT_EQ(log.find("Zero inflow/outflow area"), std::string::npos) << r.window << "\n" << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << r.window << "\n" << log;
      continue;
    }
    EXPECT_EQ(status, 2) << r.window << "\n" << log;
    EXPECT_NE(log.find(std::string("Error: the F 130 window ") + r.window), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("fewer than two columns are left before the ") + r.end +
                       " end, where F 314 1 1 makes discharge group"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Give a window from column 5 to column 18"), std::string::npos) << log;
    EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
    EXPECT_EQ(log.find("End Unstructure"), std::string::npos) << log;
  }
}
// The refined window changes only how the flow is computed: on the straight
// channel of uniform depth its field is the field of the same channel
// without it, at every water column the two grids share (the coarse columns
// around the window and the middle fine column of every coarse column it
// replaces), on any number of threads, under every driver and with a fixed
// and a moving surface. The grid's column rules keep their defaults (F 159
// not given): they once took out the connector columns, which have one
// neighbour in the block grid, so the window was closed to the flow along it
// (on the channel example the centre line just behind the window ran at
// 0.02 m/s against 0.40 without the window). A window across the whole width
// once lost its connector columns along both side walls the same way (they
// have no coarse column beyond), and the rest of the section ran 27 % too
// fast beside them.
namespace {

struct FieldRow {
  const char* driver;  // the driver's data set, "" for the default
  bool moving;
  int threads;  // F 206
  // The F 130 window; the second one reaches both side walls (coarse rows 2
  // and 6 of its ring lie along them) and needs more rows of the block grid.
  const char* window = "10 10 4 4";
  bool wallToWall() const { return std::string(window) != "10 10 4 4"; }
};

std::string fieldControl(const FieldRow& r, bool refined, int threads) {
  std::string c = "T refined window against the same channel without it\nF 2 YW\nF 314 1 1\nF 237 1 1.0\n"
                  "F 237 2 1.0\n";
  c += r.wallToWall() ? "G 1 23 25 11 1\n" : "G 1 23 20 11 1\n";
  c += "K 4 2 2 2 5 3 3\nK 5 0 0 0 1 0 0\n";
  c += "F 206 " + std::to_string(threads) + "\n";
  c += r.driver;
  c += r.moving ? "K 2 0 1\nK 1 2000 30\nG 6 1 0 0 0.1 1.0\nF 91 21 4\n" : "K 2 0 0\nK 1 2000\n";
  if (refined) c += std::string("F 130 ") + r.window + "\n";
  return c;
}

struct ColumnMean {
  double u = 0, v = 0;
  int n = 0;
};
using Columns = std::map<std::pair<long, long>, ColumnMean>;

struct Field {
  Columns columns;
  std::map<int, std::vector<double>> cells;
};

// Runs the control to convergence and averages u and v over the cells of each
// water column, keyed by the column's plan centre in centimetres.
Field converged(const std::string& text) {
  Field out;
  CaseDir dir;
  dir.write("koosurf", koosurf(Level::Low));
  dir.write("control", text);
  const int status = dir.run({"OMP_WAIT_POLICY=passive"});
  const std::string log = dir.boogie();
  EXPECT_EQ(status, 1) << log;
  EXPECT_NE(log.find("Solution converged"), std::string::npos) << log;
  if (!dir.exists("result.end")) {
    ADD_FAILURE() << "no result\n" << log;
    return out;
  }
  out.cells = readResultFile(dir.read("result.end")).cells;
  InProjectDir p;
  EXPECT_TRUE(buildGridInProcess(p, text, koosurf(Level::Low)));
  EXPECT_EQ(static_cast<int>(out.cells.size()), NoCells);
  for (const auto& [c, values] : out.cells) {
    if (c < 1 || c > NoCells) continue;
    ColumnMean& m = out.columns[{std::lround(100 * Cxcenter[c]), std::lround(100 * Cycenter[c])}];
    m.u += values[0];
    m.v += values[1];
    ++m.n;
  }
  for (auto& [key, m] : out.columns) m.u /= m.n, m.v /= m.n;
  return out;
}

std::string fieldRowName(const testing::TestParamInfo<FieldRow>& info) {
  const FieldRow& r = info.param;
  std::string d = r.driver;
  std::string name = d.empty() ? "Default" : "F" + d.substr(2, d.find(' ', 2) - 2) + "_" + d.substr(d.find(' ', 2) + 1, 1);
  name += r.moving ? "_Moving" : "_Fixed";
  if (r.wallToWall()) name += "_WallToWall";
  return name + "_F206_" + std::to_string(r.threads);
}

class RefinedWindowField : public testing::TestWithParam<FieldRow> {};

}  // namespace

TEST_P(RefinedWindowField, GivesTheFieldOfTheChannelWithoutItOnAnyThreadCount) {
  const FieldRow& r = GetParam();
  const Field plain = converged(fieldControl(r, false, 0));
  const Field refined = converged(fieldControl(r, true, r.threads));
  ASSERT_FALSE(plain.columns.empty());
  ASSERT_FALSE(refined.columns.empty());
  if (r.wallToWall()) {
    // 20 x 5 coarse columns, of which the window with its ring takes 7 x 5
    // (the whole width); the fine block has 19 x 13 inner columns less 4
    // corners and 16 connectors, the 10 along the side walls among them.
    EXPECT_EQ(refined.columns.size(), 65u + 243u + 16u);
  } else {
    // 20 x 5 coarse columns, of which the window with its ring takes 3 x 3;
    // the fine block has 7 x 7 inner columns less 4 corners and 4 connectors.
    EXPECT_EQ(refined.columns.size(), 91u + 45u + 4u);
  }
  int common = 0;
  for (const auto& [key, m] : refined.columns) {
    EXPECT_LT(std::fabs(m.v), 0.01) << "column at " << key.first / 100.0 << " " << key.second / 100.0 << " m";
    const auto it = plain.columns.find(key);
    if (it == plain.columns.end()) continue;
    ++common;
    EXPECT_NEAR(m.u, it->second.u, 0.05 * std::fabs(it->second.u))
        << "column at " << key.first / 100.0 << " " << key.second / 100.0 << " m";
  }
  // The coarse columns around the window (91, or 65 for the wall-to-wall
  // window) and the middle fine columns of the refined region (9, or 35)
  // less the 4 inner corners of the ring, which get no cells.
  EXPECT_EQ(common, 96);
  // The window's own column, (8.5, 2.5) m, is among them, and for the
  // wall-to-wall window the ring's columns beside both walls, (8.5, 0.5)
  // and (8.5, 4.5) m.
  EXPECT_EQ(refined.columns.count({850, 250}), 1u);
  EXPECT_EQ(plain.columns.count({850, 250}), 1u);
  if (r.wallToWall())
    for (long y : {50L, 450L}) {
      EXPECT_EQ(refined.columns.count({850, y}), 1u) << y;
      EXPECT_EQ(plain.columns.count({850, y}), 1u) << y;
    }
  if (r.threads == 0) return;
  const Field one = converged(fieldControl(r, true, 0));
  ASSERT_EQ(one.cells.size(), refined.cells.size());
  for (const auto& [c, values] : refined.cells) {
    const auto& o = one.cells.at(c);
    EXPECT_NEAR(values[0], o[0], 5e-4) << "cell " << c;
    EXPECT_NEAR(values[1], o[1], 5e-4) << "cell " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(DriversSurfacesThreads, RefinedWindowField,
                         testing::Values(FieldRow{"", false, 0}, FieldRow{"", false, 2}, FieldRow{"", false, 4},
                                         FieldRow{"", true, 0}, FieldRow{"", true, 2}, FieldRow{"F 328 1\n", false, 0},
                                         FieldRow{"F 328 1\n", true, 2}, FieldRow{"F 170 1\n", false, 0},
                                         FieldRow{"F 170 1\n", true, 0}, FieldRow{"F 170 1\n", false, 2},
                                         FieldRow{"F 170 1\n", false, 4}, FieldRow{"F 170 1\n", true, 2},
                                         FieldRow{"", false, 0, "8 12 3 5"}, FieldRow{"", false, 2, "8 12 3 5"},
                                         FieldRow{"F 328 1\n", false, 2, "8 12 3 5"}),
                         fieldRowName);

// The threads change only the order in which the in-place relaxation of the
// solvers meets its cells, not what any stage computes on the refined block:
// with the ordered relaxation of F 164 31 the refined window's run writes the
// same bytes on one (F 206 1), two and four threads, under every driver that computes
// on it (the fast driver among them, whose five-row kernels run on the main
// thread and hand only the stages of the pressure correction to the
// threads).
TEST(RefinedWindowThreads, OrderedRelaxationGivesTheSameBytesOnAnyThreadCount) {
  for (const char* driver : {"", "F 328 1\n", "F 170 1\n"}) {
    SCOPED_TRACE(*driver ? driver : "main driver");
    std::string first;
    // F 206 1 runs the threaded forms of the stages on one thread; F 206 0
    // the serial forms, whose sums may differ in the last bit.
    for (int threads : {1, 2, 4}) {
      CaseDir dir;
      dir.write("koosurf", koosurf(Level::Sloping));
      dir.write("control", fieldControl(FieldRow{driver, false, threads}, true, threads) + "F 164 31\n");
      ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
      ASSERT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
      const std::string result = dir.read("result.end");
      if (threads == 1)
        first = result;
      else
        EXPECT_TRUE(result == first) << "F 206 " << threads << " differs from one thread";
    }
  }
}

// A window whose ring reaches both side walls of the channel example (j 3..5
// of its five columns across, ten coarse columns long) converges as the
// small square window does, under the main and the modular driver, and every
// cross-section, also those through the window, carries the inflow of
// 5000 kg/s. The long window was once reported not to converge in 6000
// iterations (largest residual about 1.9e+02) while the square one did.
TEST(RefinedWindowCase, WallToWallWindowConvergesAndCarriesTheInflow) {
  for (const char* window : {"5 15 3 5", "10 10 4 4"})
    for (const char* driver : {"", "F 328 1\n"}) {
      SCOPED_TRACE(std::string("F 130 ") + window + (*driver ? ", F 328 1" : ""));
      const std::string text = reducedControl("channel", {{"G 1 ", "G 1 45 25 12 1\nF 130 " + std::string(window)},
                                                          {"F 329", ""},
                                                          {"G 24", ""}}) +
                               driver;
      CaseDir dir;
      dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
      dir.write("control", text);
      ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
      ASSERT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
      expectSectionsCarry(readResultFile(dir.read("result.end")), readTextFile(kExampleRoot + "channel/koosurf"),
                          text, 5000.0, 5.0);
    }
}

// Across the sloping banks of the channel example (the bed rises 0.3 m over
// the outer 2 m columns) a window that takes the whole width resolves a bed
// that each coarse bank column averages, so its bank cells differ from the
// coarse grid's (0.224 against 0.281 m/s at the bottom cell of the bank,
// x = 42.5 m, y = 9 m). The reference from outside the window is the same
// channel with every grid interval divided into three (its koosurf
// interpolated bilinearly, as the window interpolates its bed): the
// window's bottom bank cell lies closer to it than the coarse grid's (0.237
// m/s refined everywhere), and so do the window's cells on the mean.
namespace {

std::string refinedEverywhere(const std::string& koosurf, int factor) {
  std::map<std::pair<int, int>, std::vector<double>> at;
  int ni = 0, nj = 0;
  std::istringstream in(koosurf);
  int i, j;
  double x, y, b, w;
  while (in >> i >> j >> x >> y >> b >> w) {
    at[{i, j}] = {x, y, b, w};
    ni = std::max(ni, i), nj = std::max(nj, j);
  }
  std::ostringstream s;
  s.precision(10);
  for (int I = 1; I <= factor * (ni - 1) + 1; ++I)
    for (int J = 1; J <= factor * (nj - 1) + 1; ++J) {
      const int i0 = std::min((I - 1) / factor + 1, ni - 1), j0 = std::min((J - 1) / factor + 1, nj - 1);
      const double ti = (I - 1) / double(factor) + 1 - i0, tj = (J - 1) / double(factor) + 1 - j0;
      s << I << " " << J;
      for (int k = 0; k < 4; ++k)
        s << " "
          << (1 - ti) * (1 - tj) * at[{i0, j0}][k] + ti * (1 - tj) * at[{i0 + 1, j0}][k] +
                 (1 - ti) * tj * at[{i0, j0 + 1}][k] + ti * tj * at[{i0 + 1, j0 + 1}][k];
      s << "\n";
    }
  return s.str();
}

// u of every cell of a converged run, keyed by its centre in millimetres.
std::map<std::tuple<long, long, long>, double> cellVelocities(const std::string& koosurfText,
                                                              const std::string& control) {
  std::map<std::tuple<long, long, long>, double> out;
  CaseDir dir;
  dir.write("koosurf", koosurfText);
  dir.write("control", control);
  EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  EXPECT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
  if (!dir.exists("result.end")) return out;
  const auto cells = readResultFile(dir.read("result.end")).cells;
  InProjectDir p;
  EXPECT_TRUE(buildGridInProcess(p, control, koosurfText));
  for (const auto& [c, values] : cells)
    if (c >= 1 && c <= NoCells)
      out[{std::lround(1000 * Cxcenter[c]), std::lround(1000 * Cycenter[c]), std::lround(1000 * Czcenter[c])}] =
          values[0];
  return out;
}

}  // namespace

TEST(RefinedWindowCase, BankCellsLieCloserToTheChannelRefinedEverywhere) {
  const std::string koosurfText = readTextFile(kExampleRoot + "channel/koosurf");
  const std::string plain = reducedControl("channel", {{"G 1 ", "G 1 65 25 12 1"}});
  const auto coarse = cellVelocities(koosurfText, plain);
  const auto window = cellVelocities(koosurfText, plain + "F 130 5 15 3 5\n");
  const auto fine = cellVelocities(refinedEverywhere(koosurfText, 3), plain);
  ASSERT_FALSE(coarse.empty());
  ASSERT_FALSE(window.empty());
  ASSERT_FALSE(fine.empty());
  // The finely gridded channel's cell nearest to a point (its layers lie
  // elsewhere: it has other depths per grid line).
  auto nearest = [&fine](long x, long y, long z) {
    double best = 1e30, u = 0;
    for (const auto& [key, value] : fine) {
      const double d = std::pow(std::get<0>(key) - x, 2) + std::pow(std::get<1>(key) - y, 2) +
                       std::pow(std::get<2>(key) - z, 2);
      if (d < best) best = d, u = value;
    }
    return u;
  };
  int bankCells = 0;
  double coarseOff = 0, windowOff = 0;
  int shared = 0;
  for (const auto& [key, u] : coarse) {
    const auto [x, y, z] = key;
    if (x < 35000 || x > 60000) continue;  // inside the window, away from its ends
    const auto w = window.find(key);
    if (w == window.end()) continue;
    const double f = nearest(x, y, z);
    ++shared;
    coarseOff += std::fabs(u - f);
    windowOff += std::fabs(w->second - f);
    // The bottom cell of the bank column (the first of its cells in the
    // map's order), where the bed the coarse column averages acts most.
    if (x == 42500 && y == 9000 && ++bankCells == 1)
      EXPECT_LT(std::fabs(w->second - f), 0.5 * std::fabs(u - f))
          << "coarse " << u << ", window " << w->second << ", refined everywhere " << f;
  }
  EXPECT_GE(bankCells, 1);  // the cells above lie a few millimetres apart in the two grids
  ASSERT_GT(shared, 100);
  EXPECT_LT(windowOff, 0.7 * coarseOff) << "mean off the refined channel: window " << windowOff / shared
                                        << ", coarse " << coarseOff / shared;
}

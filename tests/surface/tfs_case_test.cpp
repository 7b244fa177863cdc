// The transient kinematic surface (F 36 16) on the real engine, in a flume of
// 60 columns 2 m long and 2 columns 1 m wide, water 1 m deep over a flat bed,
// group 1 at the west end and group 2 (outlet) at the east end, each passing
// a trickle of 1 l/s. The levels at grid points come from print records of
// timei ('h' items) in timeo, one line per time step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

std::string flumeKoosurf(double level) {
  std::ostringstream s;
  for (int i = 1; i <= 61; ++i)
    for (int j = 1; j <= 3; ++j) s << i << " " << j << " " << 2.0 * (i - 1) << " " << j - 1 << ".0 0.0 " << level << "\n";
  return s.str();
}

// Transient steps of dt with 10 inner iterations, the surface moved in every
// step by formula 16 with equal corner weights and smoothed by F 154 1 0.1.
std::string control(double dt, int steps, const std::string& extra = "") {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "F 2 YW\nG 1 64 6 12 1\nF 314 1 1\nF 237 1 0.001\nF 237 2 0.001\nF 24 6\nW 1 50 0.001 1.0\n"
                "K 2 0 1\nF 33 %g 10\nK 1 %d\nF 36 16\nF 154 1 0.1\nF 179 0 0\n",
                dt, steps);
  return buf + extra;
}

// Rows of timeo: the time, then the printed values.
std::vector<std::vector<double>> readTimeo(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::vector<double> r;
    double v;
    while (ls >> v) r.push_back(v);
    if (!r.empty()) rows.push_back(r);
  }
  return rows;
}

// The time at which column k of the rows first reaches the level, linear
// between the lines; -1 when it never does.
double arrival(const std::vector<std::vector<double>>& rows, size_t k, double level) {
  for (size_t n = 1; n < rows.size(); ++n) {
    const double a = rows[n - 1][k], b = rows[n][k];
    if (a < level && b >= level) return rows[n - 1][0] + (level - a) / (b - a) * (rows[n][0] - rows[n - 1][0]);
  }
  return -1.0;
}

}  // namespace

// The downstream level of timei rises by 2 cm within the first second: the
// rise runs up the flume at the speed of a long wave, sqrt(g h) = 3.13 m/s
// for 1 m of water, within 5 %, taken from the times at which the level at
// x = 100 m and x = 50 m has risen by half of it. The same with the block
// correction of the pressure correction (K 5), which diverged at the first
// step under the surface's gravity. Each move keeps the water it is judged
// by, but over the 40 s the flow brings about 10 m3 past x = 118 m where the
// levels upstream of it store none of it (the steps leave the continuity of
// the cells far from converged, and the top cells pass the rest through the
// surface): the run fails with the ledger's error.
TEST(TfsCase, ARiseOfTheOutletLevelTravelsUpstreamAtTheLongWaveSpeed) {
  for (const std::string k5 : {"", "K 5 0 0 0 1 0 0\n"}) {
  SCOPED_TRACE(k5);
  CaseDir dir;
  dir.write("koosurf", flumeKoosurf(1.0));
  dir.write("control", control(0.1, 400, k5));
  dir.write("timei", "H 0 0 1.0\nH 1 0 1.02\nH 1000 0 1.02\nO 0 2 h 51 2 h 26 2\n");
  ASSERT_EQ(dir.run(), 2) << dir.boogie();
  EXPECT_NE(dir.boogie().find("Error: the water surface of F 36 16 does not keep the water. Over its 400 moves the "
                              "water levels between grid lines 3 and 59 stored "),
            std::string::npos)
      << dir.boogie();
  // A failed run leaves its series beside the name it had at the start.
  const auto rows = readTimeo(dir.read(dir.exists("timeo.run") ? "timeo.run" : "timeo"));
  ASSERT_GE(rows.size(), 399u);
  const double t100 = arrival(rows, 1, 1.01), t50 = arrival(rows, 2, 1.01);
  ASSERT_GT(t100, 0.0);
  ASSERT_GT(t50, t100);
  const double speed = 50.0 / (t50 - t100);
  EXPECT_NEAR(speed, std::sqrt(9.81 * 1.0), 0.05 * std::sqrt(9.81)) << t100 << " " << t50;
  double highest = 0.0;
  for (const auto& r : rows) highest = std::max({highest, r[1], r[2]});
  EXPECT_LT(highest, 1.06);  // the rise arrives as a rise, not as a growing oscillation
  }
}

// The block correction (K 5) changes how the pressure correction is solved,
// not the flow: under every formula that relaxes the level towards the
// flow (F 36 1 by the top-cell pressure, 11 and 13 by the top cell's inflow
// and velocity, 19 by the blend), the levels at 100 m and 50 m of the
// flume's rising outlet stay within 0.1 mm of the run without it, step by
// step. Before, each diverged at its first step with K 5. None of the four
// keeps the water of the rise (F 36 1: the sections pass 0.64 m3/s upstream
// from the outlet while the whole flume stores 0.011 m3/s; 11, 13 and 19
// miss 78 to 80 % of it), where each single move of 16 does (the test
// above): both runs of each fail with the error that says so, and give the
// same levels all the same.
TEST(TfsCase, TheBlockCorrectionGivesTheLevelsOfTheRunWithoutIt) {
  for (int method : {1, 11, 13, 19}) {
    SCOPED_TRACE("F 36 " + std::to_string(method));
    std::vector<std::vector<double>> rows[2];
    int status[2] = {0, 0};
    for (int k5 : {0, 1}) {
      CaseDir dir;
      dir.write("koosurf", flumeKoosurf(1.0));
      std::string c = control(0.1, 100, k5 ? "K 5 0 0 0 1 0 0\n" : "");
      c.replace(c.find("F 36 16"), 7, "F 36 " + std::to_string(method));
      dir.write("control", c);
      dir.write("timei", "H 0 0 1.0\nH 1 0 1.02\nH 1000 0 1.02\nO 0 2 h 51 2 h 26 2\n");
      status[k5] = dir.run();
      ASSERT_TRUE(status[k5] == 1 || status[k5] == 2) << dir.boogie();
      EXPECT_EQ(dir.boogie().find("Error: the water surface of F 36 " + std::to_string(method) +
                                  " does not keep the water") == std::string::npos,
                status[k5] == 1)
          << dir.boogie();
      EXPECT_EQ(dir.boogie().find("diverged"), std::string::npos) << dir.boogie();
      // A failed run leaves its series beside the name it had at the start.
      rows[k5] = readTimeo(dir.read(dir.exists("timeo.run") ? "timeo.run" : "timeo"));
    }
    EXPECT_EQ(status[0], 2);
    EXPECT_EQ(status[1], 2);
    ASSERT_EQ(rows[0].size(), 100u);
    ASSERT_EQ(rows[1].size(), rows[0].size());
    for (std::size_t n = 0; n < rows[0].size(); ++n)
      for (std::size_t k = 1; k <= 2; ++k) EXPECT_NEAR(rows[1][n][k], rows[0][n][k], 1e-4) << rows[0][n][0] << " " << k;
  }
}

// A closed basin of still water (no groups): 100 steps leave every level
// within 1 mm of where it stood.
TEST(TfsCase, AClosedStillBasinKeepsItsLevels) {
  CaseDir dir;
  dir.write("koosurf", flumeKoosurf(1.0));
  dir.write("control",
            "F 2 YW\nG 1 64 6 12 1\nF 24 6\nK 2 0 1\nF 33 0.1 10\nK 1 100\nF 36 16\nF 179 0 0\n"
            "F 200 2 1000 1000 1000 1000\n");
  dir.write("timei", "O 0 6 h 1 1 h 1 2 h 20 2 h 40 3 h 61 2 h 61 3\n");
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  const auto rows = readTimeo(dir.read("timeo"));
  ASSERT_EQ(rows.size(), 100u);
  for (const auto& r : rows)
    for (size_t k = 1; k < r.size(); ++k) EXPECT_NEAR(r[k], 1.0, 0.001) << r[0] << " " << k;
}

// The outlet grid points follow the downstream level of timei in time and
// hold its last record; where the series drops below the bed the outlet
// keeps TFSminDepth (F 403) of water.
TEST(TfsCase, OutletFollowsTheSeriesAndKeepsTheLeastDepth) {
  CaseDir dir;
  dir.write("koosurf", flumeKoosurf(1.0));
  dir.write("control", control(0.1, 30, "F 403 1 0.05\n"));
  // 1.0 m at 0 s, 1.02 m from 1 s, the last record at 2 s.
  dir.write("timei", "H 0 0 1.0\nH 1 0 1.02\nH 2 0 1.02\nO 0 2 h 61 1 h 61 2\n");
  ASSERT_EQ(dir.run(), 1) << dir.boogie();
  auto series = [](double t) { return t >= 1.0 ? 1.02 : 1.0 + 0.02 * std::max(t, 0.0); };
  const auto rows = readTimeo(dir.read("timeo"));
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& r : rows)
    for (size_t k = 1; k <= 2; ++k) {
      // The level of the step's move, taken at the time the step began or ended.
      EXPECT_GE(r[k], series(r[0] - 0.1) - 1e-6) << r[0];
      EXPECT_LE(r[k], series(r[0]) + 1e-6) << r[0];
    }
  EXPECT_NEAR(rows.back()[1], 1.02, 1e-6);

  CaseDir low;
  low.write("koosurf", flumeKoosurf(1.0));
  low.write("control", control(0.1, 5, "F 403 1 0.05\n"));
  low.write("timei", "H 0 0 -0.5\nH 10 0 -0.5\nO 0 2 h 61 1 h 61 2\n");
  ASSERT_EQ(low.run(), 1) << low.boogie();
  const auto lowRows = readTimeo(low.read("timeo"));
  ASSERT_EQ(lowRows.size(), 5u);
  // The line of the first step is written before the first move.
  for (size_t n = 1; n < lowRows.size(); ++n)
    for (size_t k = 1; k <= 2; ++k) EXPECT_NEAR(lowRows[n][k], 0.05, 1e-6) << lowRows[n][0];
}

namespace {

// The flume with a through-flow of 1 m3/s (0.5 m/s), started at that speed,
// moved by formula m with equal corner weights in 150 steps of 0.2 s.
std::string throughFlowControl(const std::string& method) {
  return "F 2 YWM\nG 1 64 6 12 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nF 24 6\nF 16 0.01\nK 2 0 1\nF 206 1\n"
         "F 33 0.2 10\nK 1 150\nF 179 0 0\nG 18 0.5 0 0 0 0 0\nF 36 " +
         method + "\n";
}

// The discharge through every inner cross-section x = const of the flume,
// from the grid its koosurf gives (the moves change the levels, not the
// faces).
std::map<long, double> flumeSections(const ResultField& f) {
  return gridPlaneDischarges(flumeKoosurf(1.0), throughFlowControl("16"), f.flux);
}

}  // namespace

namespace {

// The share of the largest discharge (%) by which the sections of the last
// surface move miss the inflow once what the strips above each of them
// stored in that move is taken off, as the end of the flow states it; -1
// when it does not.
double missBeyondStorage(const std::string& log) {
  const std::string said = "they carry the 1 m3/s that come in within ";
  const std::size_t at = log.find(said);
  return at == std::string::npos ? -1.0 : std::stod(log.substr(at + said.size()));
}

}  // namespace

// The discharge groups put their water into the pressure correction's source
// of the cells at their faces, and the group faces carry no flux. The top
// cell of an end column, whose continuity the pressure correction leaves to
// the surface, gets its share that way too: the transient surface counts it
// with the fluxes of that cell. Without the share the inlet column lost it:
// the sections passed 784 to 950 kg/s (11, 15..18) with status 1, and 12 and
// 19 ended with the error of the last move.
// The bed has the friction of the wall law, which the flow must drive: the
// surface, flat at the start, tilts, and at 30 s, less than the 38 s a long
// wave takes from end to end, it is still tilting (the inflow line at 1.015 m,
// the outflow line at 0.981 m, the line at x = 60 m at 1.002 m, each moving
// by 0.1 to 0.2 mm a move): in the last move the strips upstream gain and
// those downstream give up 6.5 to 6.8 % of the discharge, and the sections
// of result.end pass 962 to 999 kg/s. Before the bed had that friction, the
// strips moved 0.03 to 0.07 % of it and every section carried 1 000 kg/s
// within 1 %.
// What each method must do is carry the inflow less what the strips above a
// section stored: within 1 % (0.02 to 0.31 %). The sections themselves stay
// within 5 % of the inflow (3.8 % at most), by that tilting alone.
// Formulas 12 and 19 move a column by its net inflow through the sides of
// all its cells: by the lowest cell's alone, 12 moved the columns of ten
// cells by their lowest cell's share of the gain only, passed 15.5 % of the
// discharge through the surface at the outlet line and ended 2.
TEST(TfsCase, TheSurfaceAtTheDischargeGroupsCarriesTheInflow) {
  for (const std::string method : {"11\nF 175 1.0", "12", "16", "18", "19"}) {
    SCOPED_TRACE("F 36 " + method);
    CaseDir dir;
    dir.write("koosurf", flumeKoosurf(1.0));
    dir.write("control", throughFlowControl(method));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
    const double miss = missBeyondStorage(dir.boogie());
    ASSERT_GE(miss, 0.0) << dir.boogie();
    EXPECT_LT(miss, 1.0) << dir.boogie();
    const std::map<long, double> planes = flumeSections(readResultFile(dir.read("result.end")));
    ASSERT_EQ(planes.size(), 59u);
    for (const auto& [x10, q] : planes) EXPECT_NEAR(q, 1000.0, 50.0) << "x = " << x10 / 10.0;
  }
}

// F 69's fourth value 1 hands the mass defect of each cell of a column to the
// face under it, from the top cell down to the bed: the water a column
// stores left the top cell that formula 16 moves the surface by. The run
// ended with status 1, its last move's sections 932 to 998 kg/s, 2.95 % of
// the discharge off the inflow less what the strips above them stored (0.31 %
// without F 69), and the result files 6.9 to 7.2 % off the inflow: refused at
// reading, under the modular driver too, and under F 36 1, which moves by
// the top cell's pressure (with the walk 7.9 % passed through its surface
// and the run ended with status 1; alone it ends with the error of the last
// move). Formula 12 moves each column by what all its cells gain through
// their sides and keeps the water with the walk (0.03 %).
TEST(TfsCase, ColumnFluxesFromTheTopDownAreRefusedUnderASurfaceMovedByItsTopCells) {
  for (const std::string method : {"16", "16\nF 328 1", "19", "1"}) {
    SCOPED_TRACE("F 36 " + method);
    CaseDir dir;
    dir.write("koosurf", flumeKoosurf(1.0));
    dir.write("control", throughFlowControl(method + "\nF 69 0 0 0 1 0 0 0"));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 2) << dir.boogie();
    EXPECT_NE(dir.boogie().find("Error for F 69 in control\nThe fourth value 1 sets the vertical fluxes of the "
                                "columns from their cells' mass defects from the top cell down"),
              std::string::npos)
        << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Iter:"), std::string::npos) << dir.boogie();
  }
  CaseDir columns;
  columns.write("koosurf", flumeKoosurf(1.0));
  columns.write("control", throughFlowControl("12\nF 69 0 0 0 1 0 0 0"));
  ASSERT_EQ(columns.run({"OMP_WAIT_POLICY=passive"}), 1) << columns.boogie();
  EXPECT_EQ(columns.boogie().find("Error"), std::string::npos) << columns.boogie();
  const double miss = missBeyondStorage(columns.boogie());
  ASSERT_GE(miss, 0.0) << columns.boogie();
  EXPECT_LT(miss, 1.0) << columns.boogie();
}

// The surface smoother after every move of formula 16 takes the levels of
// the points it leaves alone (the inflow and the outflow line, the corners)
// into the means of their neighbours. Those levels stand apart (the inflow
// line, which only the first column moves, stood 0.4 mm above the next line),
// and each pass drew water from them that they did not give up: with
// F 154 1 1 the sections passed 1 005 to 1 012 kg/s for 1 000 at the end of
// 30 s of a flume without bed friction, with 2 1 and 4 1 up to 1 014. Now the
// points left alone give it up. With the bed's friction the surface is still
// tilting at 30 s (the test above): the strips gain or give up 5.4 to 6.3 %
// of the discharge in the last move and the sections pass 962 to 997 kg/s,
// within 5 % of the inflow by that alone; less what the strips above them stored they
// carry it within 1.5 % (1.29 % with a full pass, where the smoother moves
// water between the strips that no face carried). F 154 5 with a value of 1
// or more mirrors a level that alternates along i at each pass instead of
// damping it, and the flow swings with it: refused at reading.
TEST(TfsCase, TheSmoothedSurfaceAtTheDischargeGroupsCarriesTheInflow) {
  for (const std::string smoother : {"1 1", "1 0.5", "2 1", "4 1", "3 1"}) {
    SCOPED_TRACE("F 154 " + smoother);
    CaseDir dir;
    dir.write("koosurf", flumeKoosurf(1.0));
    dir.write("control", throughFlowControl("16\nF 154 " + smoother));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
    const double miss = missBeyondStorage(dir.boogie());
    ASSERT_GE(miss, 0.0) << dir.boogie();
    EXPECT_LT(miss, 1.5) << dir.boogie();
    const std::map<long, double> planes = flumeSections(readResultFile(dir.read("result.end")));
    ASSERT_EQ(planes.size(), 59u);
    for (const auto& [x10, q] : planes) EXPECT_NEAR(q, 1000.0, 50.0) << "x = " << x10 / 10.0;
  }
  CaseDir mirror;
  mirror.write("koosurf", flumeKoosurf(1.0));
  mirror.write("control", throughFlowControl("16\nF 154 5 1"));
  ASSERT_EQ(mirror.run({"OMP_WAIT_POLICY=passive"}), 2);
  EXPECT_NE(mirror.boogie().find("Error for F 154 in control: F 154 5 1 replaces each water level"),
            std::string::npos)
      << mirror.boogie();
  EXPECT_EQ(mirror.boogie().find("Iter:"), std::string::npos);
}

// The flume example (80 m by 10 m, 5 m3/s, bed slope 0.001) without its
// reference column, started at 1.1 m/s and moved by formula 16 with equal
// weights in 200 steps of 0.25 s, smoothed by F 154 4 0.5. The outlet
// damping of F 353 (1, the default) sets the outlet line from the line inside
// it at every move; the smoother, which lowered the line inside on the
// drawdown, gave the outlet line water that the next move's setting took out
// of the flow: the reach drained by 5 % of its discharge at every move, the
// sections of the last move were 5.6 % off the inflow less what the strips
// stored (7.04 % after 400 steps), and the surface fell until the grid lost
// 20 cells near the outlet, where the bottom cells ran at up to 0.43 m/s
// vertically. Now the outlet line holds none of the smoother's water: the
// sections carry the inflow within 5 % (2.9 %), the grid keeps its 2 000
// cells, and none runs at more than 0.05 m/s vertically (0.018).
TEST(TfsCase, TheSmoothedSurfaceGivesTheSetOutletLineNoWater) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  dir.write("control", reducedControl("flume", {{"G 6 ", ""}, {"F 91 ", ""}, {"K 1 ", "K 1 200"}, {"F 2 ", "F 2 YWM"}, {"F 206 ", "F 206 1"}}) +
                           "F 33 0.25 20\nG 18 1.1 0 0 0 0.0133 0.003\nF 36 16\nF 179 0 0\nF 154 4 0.5\n");
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string said = "they carry the 5 m3/s that come in within ";
  const std::size_t at = dir.boogie().find(said);
  ASSERT_NE(at, std::string::npos) << dir.boogie();
  EXPECT_LT(std::stod(dir.boogie().substr(at + said.size())), 5.0) << dir.boogie().substr(at);
  const ResultField f = readResultFile(dir.read("result.end"));
  EXPECT_EQ(f.cells.size(), 2000u);
  double fastest = 0.0;
  for (const auto& [n, v] : f.cells) fastest = std::max(fastest, std::fabs(v[2]));
  EXPECT_LT(fastest, 0.05);
}

// The weight shares of F 181 2 and 3 differ from those of 1 only between
// cells of unequal volumes (the flag's unit test): over the flume's equal
// layers the end of the flow says they changed nothing, and F 181 1 set by
// the surface method says nothing of the kind.
TEST(TfsCase, GravitySharesOverEqualLayersSayTheyChangeNothing) {
  for (const auto& [value, said] : std::vector<std::pair<int, bool>>{{2, true}, {3, true}, {1, false}}) {
    SCOPED_TRACE(value);
    CaseDir dir;
    dir.write("koosurf", flumeKoosurf(1.0));
    std::string control = throughFlowControl("16") + "F 181 " + std::to_string(value) + "\n";
    control.replace(control.find("K 1 150"), 7, "K 1 10");
    dir.write("control", control);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string warning = "Warning for F 181 in control: F 181 " + std::to_string(value) +
                                " shares the weight of the water of a column's cells otherwise than F 181 1 only "
                                "where a cell's neighbours above and below differ from it in volume, and every "
                                "column of this run had cells of equal volumes (within 1e-9): it changed nothing "
                                "against F 181 1\n";
    EXPECT_EQ(dir.boogie().find(warning) != std::string::npos, said) << dir.boogie();
  }
}

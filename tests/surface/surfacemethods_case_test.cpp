// The methods of F 36 that docs/control.md offers, on the real engine, in the
// runs a user makes with them: each runs its iterations, or is refused at
// reading with the reason before anything is computed (no "Iter:" line, no
// grid built).
// - The transient methods (F 36 1, 11..19 and 50) move the surface of a
//   transient flow over each time step: refused in a steady flow, under a
//   lid, under a driver that does not run them (F 170, F 68 1, and for F 36
//   50 F 328 1), with grid sequencing (F 152), and F 36 50 in the sediment
//   loop.
// - A surface that the free-surface driver moves needs a reference column:
//   without one (no F 91, or F 91 0 0) it is refused at reading under every
//   driver; a given column without water at the start is refused before the
//   first iteration; the column of the outflow group of G 6 serves under
//   every driver.
// - Once its transient has passed, the kinematic surface of F 36 1 carries
//   the inflow through every cross-section of the straight channel.
// - F 36 3 shifts the surface as a whole and keeps the shape of its start
//   levels: a steady flow that the shape does not fit is no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "support/case_runner.h"
#include "support/flume.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

// The straight channel of straightChannelKoosurf: 20 x 5 columns of 1 m,
// 1 m deep, 1 m3/s in at the west end and out at the east end.
const std::string kChannel = "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\n";

struct EngineRun {
  int status;
  std::string log;
  bool refusedAtReading(const std::string& text) const {
    return status == 2 && log.find(text) != std::string::npos && log.find("Iter:") == std::string::npos &&
           log.find("Generating grid") == std::string::npos;
  }
};

EngineRun runChannel(const std::string& extra, const std::string& koosurf = straightChannelKoosurf()) {
  CaseDir dir;
  dir.write("koosurf", koosurf);
  dir.write("control", kChannel + extra);
  const int status = dir.run({"OMP_WAIT_POLICY=passive"});
  return {status, dir.boogie()};
}

std::string driverName(const std::string& d) { return d.empty() ? "main" : d.substr(0, d.size() - 1); }

}  // namespace

// Every transient method x (steady, transient) x driver: refused with the
// reason that applies first, or accepted (the few time steps run).
TEST(SurfaceMethodsCase, TransientMethodsRunOnlyInATransientFlowOfADriverThatMovesTheirSurface) {
  for (int method : {1, 11, 13, 16, 19, 50})
    for (bool transient : {false, true})
      for (const std::string driver : {"", "F 328 1\n", "F 170 1\n", "F 68 1\n", "F 152 1\n", "F 152 2\n"}) {
        SCOPED_TRACE("F 36 " + std::to_string(method) + (transient ? ", transient, " : ", steady, ") +
                     driverName(driver));
        // Equal corner weights: the upwind ones are refused under 11..19.
        const std::string m =
            "F 36 " + std::to_string(method) + "\n" + (method >= 11 && method <= 19 ? "F 179 0 0\n" : "");
        const EngineRun r = runChannel("K 2 0 1\n" + m + driver + (transient ? "F 33 0.01 5\nK 1 3\n" : "K 1 100 10\n"));
        const std::string head = "Error for F 36 in control: F 36 " + std::to_string(method) + " moves the water surface";
        if (!transient) {
          EXPECT_TRUE(r.refusedAtReading(head)) << r.log;
          EXPECT_NE(r.log.find("run letter W computes a steady flow (F 33 gives no time step)"), std::string::npos)
              << r.log;
          // F 36 1 moves by the top-cell pressure, the others by a step's water.
          EXPECT_EQ(r.log.find("and the flow does not converge") != std::string::npos, method == 1) << r.log;
          EXPECT_EQ(r.log.find("the method has no time step to move the surface by") != std::string::npos, method != 1)
              << r.log;
          continue;
        }
        if (driver.rfind("F 152", 0) == 0) {
          // Grid sequencing moves the surface at every outer iteration of
          // its passes: the wave flume diverged within 8 passes.
          EXPECT_TRUE(r.refusedAtReading(head)) << r.log;
          EXPECT_NE(r.log.find("and grid sequencing (" + driverName(driver) + ") solves each step by passes"),
                    std::string::npos)
              << r.log;
          continue;
        }
        const bool runsIt = driver.empty() || (driver == "F 328 1\n" && method != 50);
        if (!runsIt) {
          EXPECT_TRUE(r.refusedAtReading(head)) << r.log;
          EXPECT_NE(r.log.find("and the flow driver of run letter W (" + driverName(driver) + ") does not run it"),
                    std::string::npos)
              << r.log;
          continue;
        }
        EXPECT_EQ(r.log.find("Error for F 36"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find("Iter: 3"), std::string::npos) << r.log;
      }
}

// The upwind corner weights of F 179 without a diffusive part (the default
// 1 0, 2 0, and any second value outside 1..4), or with one that does not
// outweigh them (2: 1, and 4: 1/Fr^0.5; F 179 1 4 grew in the transient
// flume until its levels zig-zagged at 300 s), make the long waves of the
// surface grow under the kinematic formulas 11..19: refused at reading,
// naming the weights (a default that holds is named as such). Equal weights
// and the diffusive parts 1 and 3 run, and so does F 36 1, which moves by
// the top-cell pressure.
TEST(SurfaceMethodsCase, UpwindCornerWeightsWithoutADiffusivePartAreRefusedUnderTheKinematicFormulas) {
  const struct {
    int method;
    const char* weights;
    bool refused;
  } rows[] = {{16, "", true},           {11, "", true},           {19, "", true},           {16, "F 179 2 0\n", true},
              {16, "F 179 1 5\n", true}, {16, "F 179 0 0\n", false}, {16, "F 179 1 1\n", false},
              {16, "F 179 1 2\n", true},  {13, "F 179 2 4\n", true},  {16, "F 179 1 4\n", true},
              {16, "F 179 1 3\n", false}, {13, "F 179 2 1\n", false}, {1, "F 179 1 4\n", false}, {1, "", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE("F 36 " + std::to_string(row.method) + " " + row.weights);
    const EngineRun r =
        runChannel("K 2 0 1\nF 33 0.01 5\nK 1 3\nF 36 " + std::to_string(row.method) + "\n" + row.weights);
    const std::string head = "Error for F 36 in control: F 36 " + std::to_string(row.method) +
                             " spreads each column's level change over its corners with the upwind weights of F 179 ";
    if (!row.refused) {  // the steps run; what they keep is judged at the end
      EXPECT_EQ(r.log.find("Error for F 36"), std::string::npos) << r.log;
      EXPECT_NE(r.log.find("Iter: 3"), std::string::npos) << r.log;
      continue;
    }
    EXPECT_TRUE(r.refusedAtReading(head)) << r.log;
    EXPECT_NE(r.log.find("Give F 179 0 0 (equal weights) or a diffusive part that outweighs the upwind weights"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(r.log.find("F 179 is not given in the control file: its default holds") != std::string::npos,
              *row.weights == '\0')
        << r.log;
  }
  // With the sliding mud layer of F 236 2 the flow drivers leave the water
  // surface alone (the slide routines move the mud surface by formula 17):
  // the weights are not refused for it (this channel has no sub-bed block,
  // which ends the run later).
  const EngineRun mud = runChannel("K 2 0 1\nF 33 0.01 5\nK 1 3\nF 36 16\nF 236 2 0.01 1.0 0.8\n");
  EXPECT_EQ(mud.log.find("spreads each column's level change"), std::string::npos) << mud.log;
  EXPECT_NE(mud.log.find("Error in allocation of blocks"), std::string::npos) << mud.log;
}

// Under a lid (K 2 0 0) the transient methods never move the surface, and
// F 36 50 would pass water through the lid: refused.
TEST(SurfaceMethodsCase, TransientMethodsUnderALidAreRefused) {
  for (int method : {1, 16, 50}) {
    SCOPED_TRACE(method);
    const EngineRun r = runChannel("K 2 0 0\nF 33 0.01 5\nK 1 3\nF 36 " + std::to_string(method) + "\n");
    EXPECT_TRUE(r.refusedAtReading("and K 2 (second value 0) keeps the surface under a fixed lid")) << r.log;
    EXPECT_EQ(r.log.find("through the lid") != std::string::npos, method == 50) << r.log;
  }
}

// The dredged trench's sediment run with F 36 50: with the example's lid it
// ended with a section carrying -4 550 l/s of 10 000, with a free surface
// -37 792 l/s: the bed change builds the grid anew in every step and clears
// the column changes of the LS surface. Refused at reading either way.
TEST(SurfaceMethodsCase, TheLSSurfaceInTheSedimentLoopIsRefused) {
  struct Row {
    const char* lid;
    const char* reason;
  };
  for (const Row& row : {Row{"K 2 0 0", "keeps the surface under a fixed lid"},
                         Row{"K 2 0 1", "in the sediment loop of run letter S the bed change builds the grid anew"}}) {
    SCOPED_TRACE(row.lid);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"K 2 ", row.lid}}) + "F 36 50\n");
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    EXPECT_TRUE(r.refusedAtReading(row.reason)) << r.log;
    EXPECT_FALSE(dir.exists("result.0000"));
  }
}

// The flume example without its reference column (no F 91, or F 91 0 0)
// stopped at its first surface move ("reference cell 0 0 is dry") under
// every driver: refused at reading, whatever the driver and the method of
// the free-surface driver.
TEST(SurfaceMethodsCase, AMovingSurfaceWithoutAReferenceColumnIsRefusedAtReadingUnderEveryDriver) {
  for (const std::string f91 : {"", "F 91 0 0"})
    for (const std::string method : {"", "F 36 4\n", "F 36 21\n", "F 36 6\n"})
      for (const std::string driver : {"", "F 328 1\n", "F 170 1\n", "F 68 1\n", "F 152 2\n"}) {
        SCOPED_TRACE("[" + f91 + "] [" + method + "] " + driverName(driver));
        CaseDir dir;
        dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
        dir.write("control", reducedControl("flume", {{"F 91 ", f91}, {"K 1 ", "K 1 400 100"}}) + method + driver);
        const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
        EXPECT_TRUE(r.refusedAtReading("and no reference column is given: F 91 gives none")) << r.log;
        EXPECT_EQ(r.log.find("is dry"), std::string::npos) << r.log;
      }
}

// The column water balance of F 36 6 moves the surface in the last inner
// iteration of an outer iteration and ends the driver's call there: the
// surface step of the sediment loop. A flow of letter W (steady or
// transient, under the main and the fast drivers and grid sequencing) would
// stop after its first iteration, and the modular driver has no such step:
// refused at reading. The sediment loop with a moving surface runs its
// steps; under a lid the step never comes, and nothing is refused.
TEST(SurfaceMethodsCase, TheColumnBalanceStepRunsInTheSedimentLoopAndIsRefusedWhereItComputesNoFlow) {
  const std::string letterW = "ends the flow computation there: it is the surface step of the sediment loop";
  const std::string modular = "and the modular driver (F 328 1) has no such step";
  const std::string moving = "K 2 0 1\nG 6 1 0 0 0.1 1.0\nF 91 50 5\nF 105 2";
  struct Row {
    std::string name, example, extra, refusal;
  };
  for (const Row& row : {
           Row{"W, main", "flume", "", letterW},
           Row{"W, main, transient", "flume", "F 33 1 10\nP 10 100\n", letterW},
           Row{"W, F 170 1", "flume", "F 170 1\n", letterW},
           Row{"W, F 152 2", "flume", "F 152 2\n", letterW + " of run letter S (a move every F 105 time steps), and "
                                                   "the flow of run letter W would stop after its first iteration, "
                                                   "before any flow is computed (under grid sequencing"},
           Row{"W, F 328 1", "flume", "F 328 1\n", modular},
           Row{"S, main", "dredged-trench", moving, ""},
           Row{"S, F 328 1", "dredged-trench", moving + "\nF 328 1", modular},
           Row{"S under a lid, F 328 1", "dredged-trench", "K 2 0 0\nF 328 1", ""},
       }) {
    SCOPED_TRACE(row.name);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + row.example + "/koosurf"));
    std::string control;
    if (row.example == "flume") {
      control = reducedControl("flume", {{"K 1 ", "K 1 400 100"}}) + "F 36 6\n" + row.extra;
    } else {
      dir.write("timei", readTextFile(kExampleRoot + row.example + "/timei"));
      control = reducedControl(row.example, {{"K 1 ", "K 1 2"}, {"K 2 ", row.extra}}) + "F 36 6\n";
    }
    dir.write("control", control);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    if (!row.refusal.empty()) {
      EXPECT_TRUE(r.refusedAtReading("Error for F 36 in control: F 36 6 moves the water surface")) << r.log;
      EXPECT_NE(r.log.find(row.refusal), std::string::npos) << r.log;
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_EQ(r.log.find("Error for F 36"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Time: 120.000000. Continuity"), std::string::npos) << r.log;
  }
}

// F 36 2..10 move the surface every F 105 iterations (default 10) under the
// main and the modular drivers, not at the K 1 interval of the classic
// update: on the flume each move throws the residual back. A flow that
// reaches its limit while its surface still moves (F 36 2 after 300
// iterations) so names the interval and the way out. A surface that has
// settled keeps its grid (F 36 3 shifts the flume's surface, started at its
// normal depth, by nothing), so its limit does not name the interval; with
// F 105 100 the flume converges. (Started flat, the flume's flow does not fit
// the shape F 36 3 keeps, and the run fails at its end:
// AShiftedSurfaceThatTheFlowDoesNotFitEndsAsAFailure.)
// The classic update and the fast driver get no such line.
TEST(SurfaceMethodsCase, AStalledFlowNamesTheMoveIntervalOfItsSurfaceMethod) {
  const std::string line = " moved the water surface, and the grid was made anew, up to every F 105 = ";
  struct Row {
    std::string name, extra;
    int iterations;
    bool converges, named;
  };
  for (const Row& row : {Row{"main", "F 36 2\n", 300, false, true}, Row{"modular", "F 36 2\nF 328 1\n", 300, false, true},
                         Row{"settled", "F 36 3\n", 300, false, false},
                         Row{"F 105 100", "F 36 3\nF 105 100\n", 1500, true, false},
                         Row{"fast", "F 36 2\nF 170 1\n", 50, false, false},
                         Row{"classic update", "", 300, false, false}}) {
    SCOPED_TRACE(row.name);
    CaseDir dir;
    std::string koosurf = readTextFile(kExampleRoot + "flume/koosurf");
    if (row.extra.find("F 36 3") != std::string::npos) {
      // Each grid point 0.486 m above its bed.
      std::istringstream in(koosurf);
      std::ostringstream out;
      int i, j;
      double x, y, zb, zs;
      while (in >> i >> j >> x >> y >> zb >> zs)
        out << i << " " << j << " " << x << " " << y << " " << zb << " " << zb + 0.486 << "\n";
      koosurf = out.str();
    }
    dir.write("koosurf", koosurf);
    dir.write("control",
              reducedControl("flume", {{"K 1 ", "K 1 " + std::to_string(row.iterations) + " 100"}}) + row.extra);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_EQ(r.log.find("Solution converged") != std::string::npos, row.converges) << r.log;
    EXPECT_EQ(r.log.find("was reached without convergence") != std::string::npos, !row.converges) << r.log;
    EXPECT_EQ(r.log.find(line) != std::string::npos, row.named) << r.log;
    // The classic update's third move, at iteration 300, changed the levels
    // by 8 mm: the limit says the surface had not settled.
    if (row.name == "classic update")
      EXPECT_NE(r.log.find("Warning: the water surface had not settled either: its last move changed a level by "),
                std::string::npos)
          << r.log;
    if (row.name == "main")
      EXPECT_NE(r.log.find("Warning: F 36 2" + line +
                           "10 iterations (not the K 1 interval of 100, which the classic update takes): each move "
                           "throws the residuals back, and a longer interval (F 105) lets the flow settle"),
                std::string::npos)
          << r.log;
  }
}

// F 87 10 makes the level count of each grid line follow its depth so
// closely that every move of the flume's surface makes a grid of other cells
// (1610 to 1640 cells in its first moves), and the flow never settles: the
// limit says so, with the counts. Under the example's own exponent every
// grid has 2000 cells, and the limit names only the unsettled surface.
TEST(SurfaceMethodsCase, ASurfaceWhoseMovesChangeTheGridCellsSaysSoAtItsLimit) {
  const std::string line = "Warning: its last move made the grid anew with ";
  struct Row {
    std::string extra;
    bool named;
  };
  for (const Row& row : {Row{"F 87 10\n", true}, Row{"", false}}) {
    SCOPED_TRACE(row.extra);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    dir.write("control", reducedControl("flume", {{"K 1 ", "K 1 600 100"}}) + row.extra);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("Warning: the water surface had not settled either"), std::string::npos) << r.log;
    const std::size_t at = r.log.find(line);
    EXPECT_EQ(at != std::string::npos, row.named) << r.log;
    if (row.named) {
      int after = 0, before = 0, changed = 0, moves = 0;
      ASSERT_EQ(std::sscanf(r.log.c_str() + at + line.size(), "%d cells, not %d (%d of the flow's %d moves", &after,
                            &before, &changed, &moves),
                4)
          << r.log;
      EXPECT_NE(after, before);
      EXPECT_LT(after, 2000);
      EXPECT_EQ(moves, 5);
      EXPECT_GE(changed, 1);
      EXPECT_LE(changed, moves);
      EXPECT_NE(r.log.find("moves changed the number of cells): the number of levels of a grid line follows its "
                           "depth (F 87 exponent 10), and a grid whose cells change with each move keeps the flow "
                           "and its surface from settling\n"),
                std::string::npos)
          << r.log;
    }
  }
}

// The hydrostatic and the depth-averaged drivers (F 68 1, 3) never move the
// water surface in a flow of letter W: the flume's grid is built once, where
// the main driver builds it anew at its moves, and the reading says so where
// the surface is free to move. Under a lid there is nothing to say.
TEST(SurfaceMethodsCase, TheDepthAveragedDriversSayTheyKeepTheStartLevels) {
  const std::string line = "Warning for F 68 in control: the water surface of this flow is free to move (K 2 second "
                           "value 1, ";
  struct Row {
    std::string name, extra, said;
    bool rebuilt;
    bool withoutG6 = false;  // the flume's G 6 left out: F 36 alone moves the surface
  };
  for (const Row& row : {Row{"main", "", "", true},
                         Row{"F 68 1", "F 68 1\n", "the classic update of G 6), and the hydrostatic driver of F 68 1 "
                                                   "does not move it: run letter W computes the flow under the water "
                                                   "levels it starts from",
                             false},
                         Row{"F 68 3, F 36 21", "F 68 3\nF 36 21\n",
                             "F 36 21 with the references of G 6), and the depth-averaged driver of F 68 3", false},
                         // G 62 sets the references of G 6: the line names the data set given.
                         Row{"F 68 1, G 62", "F 68 1\nG 62 1 0 0 0 0.1 0.01\n",
                             "the classic update of G 62), and the hydrostatic driver of F 68 1", false, true},
                         Row{"F 68 3, G 62", "F 68 3\nG 62 2 0 0 0 0.1 0.01\n",
                             "the classic update of G 62), and the depth-averaged driver of F 68 3", false, true},
                         Row{"F 68 3, G 6 and G 62", "F 68 3\nG 62 1 0 0 0 0.1 0.01\n",
                             "the classic update of G 6 and G 62), and the depth-averaged driver of F 68 3", false},
                         Row{"F 68 3, F 36 21, no G 6", "F 68 3\nF 36 21\n",
                             "F 36 21), and the depth-averaged driver of F 68 3", false, true},
                         Row{"F 68 1 under a lid", "F 68 1\nK 2 0 0\n", "", false},
                         Row{"F 68 1, G 62 under a lid", "F 68 1\nK 2 0 0\nG 62 1 0 0 0 0.1 0.01\n", "", false, true}}) {
    SCOPED_TRACE(row.name);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    // The main driver moves the surface once its residual is below G 6's
    // limit (after some 200 iterations); the others never do.
    std::vector<std::pair<std::string, std::string>> changes = {{"K 1 ", row.rebuilt ? "K 1 300 100" : "K 1 40 20"}};
    if (row.withoutG6) changes.push_back({"G 6 ", ""});
    dir.write("control", reducedControl("flume", changes) + row.extra);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_EQ(r.log.find(line) != std::string::npos, !row.said.empty()) << r.log;
    if (!row.said.empty()) EXPECT_NE(r.log.find(line + row.said), std::string::npos) << r.log;
    std::size_t builds = 0;
    for (auto at = r.log.find("End Unstructure "); at != std::string::npos; at = r.log.find("End Unstructure ", at + 1))
      ++builds;
    EXPECT_EQ(builds > 1, row.rebuilt) << r.log;
  }
}

// A reference column given on F 91 that holds no water at the start (an
// island of four raised grid points leaves column 11 4 dry) is refused
// before the first iteration; the next column, with water, is taken.
TEST(SurfaceMethodsCase, AReferenceColumnWithoutWaterIsRefusedBeforeTheFirstIteration) {
  std::string koosurf;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) {
      const bool island = (i == 10 || i == 11) && (j == 3 || j == 4);
      koosurf += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i - 1) + ".0 " +
                 std::to_string(j - 1) + ".0 " + (island ? "2.0" : "0.0") + " 1.0\n";
    }
  const std::string moving = "K 2 0 1\nK 1 40 10\nG 6 1 0 0 0.1 100000\n";
  const EngineRun dry = runChannel(moving + "F 91 11 4\n", koosurf);
  EXPECT_EQ(dry.status, 2) << dry.log;
  EXPECT_NE(dry.log.find("Error for F 91 in control: the free surface moves (F 36 0), and its reference column 11 4 "
                         "has no water at the start"),
            std::string::npos)
      << dry.log;
  EXPECT_EQ(dry.log.find("Iter:"), std::string::npos) << dry.log;
  const EngineRun wet = runChannel(moving + "F 91 11 3\n", koosurf);
  EXPECT_EQ(wet.log.find("has no water at the start"), std::string::npos) << wet.log;
  EXPECT_NE(wet.log.find("Iter: 10"), std::string::npos) << wet.log;
}

// Without F 91 the column of the outflow group of G 6 (third value) is the
// reference of F 36 4: the main driver found it, the modular and the fast
// driver did not and stopped at the first move ("Error 2 ... reference cell
// is dry"). Now each finds column 21 7 and moves the surface.
TEST(SurfaceMethodsCase, TheOutflowGroupOfG6GivesTheReferenceColumnUnderEveryDriver) {
  for (const std::string driver : {"", "F 328 1\n", "F 170 1\n"}) {
    SCOPED_TRACE(driverName(driver));
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    dir.write("control", reducedControl("flume", {{"F 91 ", ""}, {"K 1 ", "K 1 150 100"}, {"G 6 ", "G 6 0 0 2 0.1 1.0"}}) +
                             "F 36 4\n" + driver);
    dir.run({"OMP_WAIT_POLICY=passive"});
    const std::string log = dir.boogie();
    EXPECT_NE(log.find("G 6/62 2D reference indexes: 21 7 0 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("reference cell is dry"), std::string::npos) << log;
    int builds = 0;
    for (auto at = log.find("Generating grid"); at != std::string::npos; at = log.find("Generating grid", at + 1)) ++builds;
    EXPECT_GE(builds, 2) << log;
  }
}

namespace {

// Cross-section discharges (kg/s by x in tenths of a metre) of a result of
// the channel: the faces and their planes are those of the grid generated
// from the channel's grid lines, which a surface move keeps (only the
// levels move).
std::map<long, double> channelSections(const std::string& result) {
  const ResultField f = readResultFile(result);
  InProjectDir p;
  p.dir().write("koosurf", straightChannelKoosurf());
  p.dir().write("control", kChannel);
  kread();
  EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  return xPlaneDischarges(f.flux);
}

// The newest numbered result file of a run.
std::string lastResult(const CaseDir& dir) {
  std::string last;
  for (int n = 0; n < 100; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "result.%04d", n);
    if (!dir.exists(name)) break;
    last = name;
  }
  return last;
}

}  // namespace

// F 36 1 on the channel (1 m3/s through 5 m x 1 m), started with the mean
// velocity 0.2 m/s and a level surface, 400 steps of 0.5 s with F 175 0.5:
// the surface builds its friction slope, and every cross-section carries the
// inflow within 2 % (1.4 % at most on the main driver, 0.99 .. 1.014 of the
// inflow; from rest with the default relaxation it takes some 1 600 steps).
// The levels have moved and the volume is kept: the mean level stays 1 m.
// The same with the block correction of the pressure correction (K 5).
TEST(SurfaceMethodsCase, TheKinematicSurfaceOfF36_1CarriesTheInflowOnceSettled) {
  for (const std::string driver : {"", "F 328 1\n", "K 5 0 0 0 1 0 0\n"}) {
    SCOPED_TRACE(driverName(driver));
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", kChannel + "K 2 0 1\nF 36 1\nF 175 0.5\nG 18 0.2 0 0 0 4.07e-4 1.86e-6\nF 33 0.5 5\nK 1 400\n"
                         "P 10 400\n" + driver);
    // The end of the flow finds the sections of the last move within what
    // it stored: a good run.
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
    EXPECT_EQ(log.find("does not keep the water"), std::string::npos) << log;
    const std::string last = lastResult(dir);
    ASSERT_FALSE(last.empty()) << log;
    const std::map<long, double> sections = channelSections(dir.read(last));
    ASSERT_EQ(sections.size(), 19u);
    for (const auto& [x, q] : sections) {
      SCOPED_TRACE("x = " + std::to_string(x / 10.0) + " m");
      EXPECT_TRUE(withinLimit({"deviation of the section discharge from the inflow", 100.0 * std::fabs(q / 1000.0 - 1.0),
                               2.0, " %"}));
    }
    // The surface has moved: the bed-and-level file of the last step has
    // levels away from 1 m, and their mean stays 1 m.
    const std::string bed = "bedres." + last.substr(7);
    ASSERT_TRUE(dir.exists(bed)) << log;
    std::istringstream in(dir.read(bed));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    double sum = 0.0, lo = 1e9, hi = -1e9;
    for (int k = 0; k < 126 && std::getline(in, line); ++k) {
      int i, j;
      double cell, bedLevel, level;
      ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %lf %lf %lf", &i, &j, &cell, &bedLevel, &level), 5) << line;
      sum += level, lo = std::min(lo, level), hi = std::max(hi, level);
    }
    EXPECT_NEAR(sum / 126.0, 1.0, 0.001);
    EXPECT_GT(hi - lo, 1e-4);
  }
}

// The channel example made transient (a free surface, steps of 0.5 s, a start
// velocity near the mean 0.38 m/s) with F 36 1 and the example's block
// correction of the pressure correction (K 5): it diverged at its first step
// (the lines of cells under the fixed top cells had no diagonal). The block
// correction changes how each step is solved, not the flow: after 20 steps
// every face flux is the one of the run without it, within 1 % of the
// largest.
TEST(SurfaceMethodsCase, TheExampleChannelsBlockCorrectionKeepsTheFlowOfTheKinematicSurface) {
  std::map<int, double> flux[2];
  for (int k5 : {0, 1}) {
    SCOPED_TRACE(k5);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    dir.write("control", reducedControl("channel", {{"K 2 ", "K 2 0 1"},
                                                    {"K 1 ", "K 1 20"},
                                                    {"K 5 ", k5 ? "K 5 0 0 0 1 0 0" : ""}}) +
                             "F 33 0.5 5\nF 36 1\nF 175 0.5\nG 18 0.38 0 0 0 4.07e-4 1.86e-6\nP 10 20\n");
    // With 5 m cells the kinematic surface lets the water through (the
    // sections pass 4.48 to 5.10 m3/s after 20 steps, where the move stored
    // 0.08 m3/s): the run fails and says so, with or without K 5.
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 2) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_NE(log.find("Error: the water surface of F 36 1 does not keep the water"), std::string::npos) << log;
    EXPECT_NE(log.find("(F 36 1 moves the surface by the pressure of its top cells, not by the water they gain)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
    EXPECT_NE(log.find("Iter: 20,"), std::string::npos) << log;
    const std::string last = lastResult(dir);
    ASSERT_FALSE(last.empty()) << log;
    flux[k5] = readResultFile(dir.read(last)).flux;
  }
  ASSERT_EQ(flux[1].size(), flux[0].size());
  ASSERT_GT(flux[0].size(), 1000u);
  double largest = 0.0, apart = 0.0;
  for (const auto& [f, q] : flux[0]) {
    largest = std::max(largest, std::fabs(q));
    apart = std::max(apart, std::fabs(flux[1][f] - q));
  }
  EXPECT_GT(largest, 0.0);
  EXPECT_LT(apart, 0.01 * largest) << apart << " of " << largest << " kg/s";
}

// The two-dimensional multigrid of F 168 moves whole water columns, while
// under the kinematic surface (F 36 1, 11..19) the pressure correction holds
// each column's top cell to the surface: with F 36 1 and the multigrid in
// every pressure step (K 5 10) the channel example's sections passed 0.9 to
// 122 m3/s for 5 after 100 steps. Refused at reading for every formula;
// without the top-cell hold (F 357 -1) and beside the LS surface (F 36 50,
// no hold) the steps run.
TEST(SurfaceMethodsCase, TheColumnMultigridBesideTheKinematicSurfaceIsRefusedAtReading) {
  struct Row {
    int method;
    const char* extra;
    bool refused;
  };
  for (const Row& row : {Row{1, "", true}, Row{11, "", true}, Row{12, "", true}, Row{16, "", true},
                         Row{19, "", true}, Row{1, "F 357 -1 1e30\n", false}, Row{50, "", false}}) {
    SCOPED_TRACE("F 36 " + std::to_string(row.method) + " " + row.extra);
    const EngineRun r = runChannel("K 2 0 1\nF 36 " + std::to_string(row.method) +
                                   "\nF 168 1\nK 5 0 0 0 10 0 0\nF 33 0.01 5\nK 1 3\n" + row.extra);
    if (row.refused) {
      EXPECT_TRUE(r.refusedAtReading("The combination of values on the F 168 and F 36 data sets")) << r.log;
      EXPECT_NE(r.log.find("F 36 " + std::to_string(row.method) +
                           " holds the top cell of each water column to the surface in the pressure correction"),
                std::string::npos)
          << r.log;
    } else {
      EXPECT_EQ(r.log.find("The combination of values on the F 168"), std::string::npos) << r.log;
      EXPECT_NE(r.log.find("Iter: 3"), std::string::npos) << r.log;
    }
  }
}

namespace {

// The mean depth after the last move of a flow, from the last line of the
// surface trace boogie-t (F 1 C), and the number of moves (its lines less
// the header); -1 without a trace.
struct SurfaceTrace {
  int moves = -1;
  double depth = -1.0;
};
SurfaceTrace surfaceTrace(const CaseDir& dir) {
  SurfaceTrace t;
  if (!dir.exists("boogie-t")) return t;
  std::istringstream in(dir.read("boogie-t"));
  std::string line, last;
  t.moves = 0;
  std::getline(in, line);  // the header
  while (std::getline(in, line))
    if (!line.empty()) ++t.moves, last = line;
  std::istringstream ls(last);
  std::vector<double> v;
  double x;
  while (ls >> x) v.push_back(x);
  if (v.size() >= 14) t.depth = v[13];
  return t;
}

}  // namespace

// The flume moves its surface by the classic update every 100 iterations
// (K 1 6000 100). A driver whose residuals fall below the bound of
// convergence between two moves (F 170 did within 100 iterations of its
// second move) ends converged only once its last move changed no level by
// more than 0.01 % of the mean depth: until then the surface moves at
// once and the flow goes on. Every driver then reaches the uniform flow:
// a mean depth within 1.5 % of the normal depth of Manning's formula
// (0.4859 m; the main driver 0.4827, F 170 0.4808, where it stopped at
// 0.4523 after two moves), in 34 to 50 moves. F 36 3 under grid
// sequencing, whose real grid converged in its first pass before any
// move of F 105, moves likewise.
TEST(SurfaceMethodsCase, AMovingSurfaceEndsConvergedOnlyOnceItsLastMoveHasSettled) {
  const double normal = 0.4858562;
  for (const std::string driver : {"", "F 170 1\n", "F 328 1\n", "F 152 2\n"}) {
    SCOPED_TRACE(driverName(driver));
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    dir.write("control", reducedControl("flume", {{"K 1 ", "K 1 6000 100"}}) + "F 1 C\n" + driver);
    const EngineRun r{dir.run({"OMP_NUM_THREADS=1", "OMP_WAIT_POLICY=passive"}), dir.boogie()};
    ASSERT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("Solution converged"), std::string::npos) << r.log;
    const SurfaceTrace t = surfaceTrace(dir);
    EXPECT_GE(t.moves, 30) << r.log;
    EXPECT_NEAR(t.depth, normal, 0.015 * normal) << r.log;
  }
}

// F 36 takes 0..200; a value that names no surface method (100, 200, 20)
// would leave the surface of a flow of letter W at its start levels under
// every driver: refused at reading where K 2 lets it move, run under a lid.
// The backwater levels of F 36 30, beyond 21, name a method and run.
TEST(SurfaceMethodsCase, AnF36ValueWithoutAMethodIsRefusedWhereTheSurfaceMoves) {
  const struct {
    const char* value;
    bool named;
  } rows[] = {{"100", false}, {"200", false}, {"20", false}, {"30", true}};
  for (const auto& row : rows) {
    const std::string value = row.value;
    SCOPED_TRACE(value);
    const EngineRun moving = runChannel("K 2 0 1\nF 91 21 3\nK 1 3\nF 36 " + value + "\n");
    const std::string refusal = "Error for F 36 in control: F 36 " + value + " names no surface method";
    if (row.named) {
      EXPECT_EQ(moving.status, 1) << moving.log;
      EXPECT_EQ(moving.log.find(refusal), std::string::npos) << moving.log;
    } else {
      EXPECT_TRUE(moving.refusedAtReading(refusal)) << moving.log;
    }
    const EngineRun lid = runChannel("K 2 0 0\nK 1 3\nF 36 " + value + "\n");
    EXPECT_EQ(lid.status, 1) << lid.log;
  }
}

// At the default F 105 of 10 the surface methods move the flume's surface,
// and the grid is made anew, every ten iterations. The new grid throws the
// flow back (its face fluxes are computed again) also where the move
// changed no level: F 36 2 and 4 settled within 0.7 % of the normal depth,
// yet kept a residual of 8e-3 to 1e-2 through 6 000 iterations, in a cycle
// of ten. A settled surface now keeps its surface and its grid while its
// moves stay below 0.01 % of the mean depth, and the flow converges.
TEST(SurfaceMethodsCase, ASettledSurfaceKeepsItsGridSoThatTheFlowConvergesBetweenMovesOfTenIterations) {
  const double normal = 0.4858562;
  for (const char* method : {"F 36 2\n", "F 36 4\n"}) {
    SCOPED_TRACE(method);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    dir.write("control", reducedControl("flume", {{"K 1 ", "K 1 6000 100"}}) + "F 1 C\n" + method);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    ASSERT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("Solution converged"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("The water surface has settled in iteration "), std::string::npos) << r.log;
    const SurfaceTrace t = surfaceTrace(dir);
    EXPECT_GE(t.moves, 30) << r.log;
    EXPECT_NEAR(t.depth, normal, 0.01 * normal) << r.log;
  }
}

// The flume with its reference on the outflow group (G 6 1 0 2): the tail of
// every move pins the outflow corners to the reference level. F 36 10 and 21
// moved the corner beside the wall at the outlet by 1.8e-4 m in each move,
// which the tail then pinned back: every move looked unsettled, made the grid
// anew, and the flow stayed at residuals of 8e-3 to 1e-2 to its K 1 limit
// (with F 416 in one identical line after another). And the level, read
// anew at every move from the top face of the reference column, half a
// column upstream of the pinned corners, rose by 2e-5 m at each move (0.486
// to 0.501 m in 8 000 iterations). Now the level of the first move is held
// through every move, and the surface settles near the normal depth of
// Manning's formula under each method and driver.
TEST(SurfaceMethodsCase, TheFlumeWithItsOutflowGroupSettlesAtTheNormalDepthAndHoldsItsReferenceLevel) {
  const double normal = 0.4858562;
  struct Row {
    const char* name;
    const char* extra;
  };
  for (const Row& row : {Row{"F 36 21", "F 36 21\n"}, Row{"F 36 10", "F 36 10\n"},
                         Row{"F 36 21, F 416 2", "F 36 21\nF 416 2\n"}, Row{"F 36 10, F 328 1", "F 36 10\nF 328 1\n"},
                         Row{"F 36 21, F 170 1", "F 36 21\nF 170 1\n"}}) {
    SCOPED_TRACE(row.name);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    dir.write("control", reducedControl("flume", {{"K 1 ", "K 1 3000 100"}, {"G 6 ", "G 6 1 0 2 0.1 1.0"}}) +
                             "F 1 C\n" + row.extra);
    const EngineRun r{dir.run({"OMP_WAIT_POLICY=passive"}), dir.boogie()};
    ASSERT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("Solution converged"), std::string::npos) << r.log;
    const SurfaceTrace t = surfaceTrace(dir);
    EXPECT_GE(t.moves, 20) << r.log;
    EXPECT_NEAR(t.depth, normal, 0.01 * normal) << r.log;
    // The reference level (the ninth value of each trace line) of the first
    // move at every move.
    std::istringstream in(dir.read("boogie-t"));
    std::string line;
    std::getline(in, line);
    double first = 0.0;
    int moves = 0;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::vector<double> v;
      for (double x; ls >> x;) v.push_back(x);
      ASSERT_GE(v.size(), 9u) << line;
      if (moves++ == 0) first = v[8];
      EXPECT_NEAR(v[8], first, 1e-9) << line;
    }
    EXPECT_NEAR(first, 0.486, 1e-3);
  }
}

// F 36 5 balances the volume of each column and holds no level: in a steady
// flow of letter W (no time step) the flume drifted 12 % below its normal
// depth and never settled, so it is refused at reading; with a time step
// it runs. F 36 3 shifts the surface as a whole and keeps the shape of the
// start levels: a warning says so in a steady flow.
TEST(SurfaceMethodsCase, TheColumnBalanceInASteadyFlowIsRefusedAndTheShiftNamed) {
  const EngineRun steady = runChannel("K 2 0 1\nF 91 21 3\nK 1 3\nF 36 5\n");
  EXPECT_TRUE(steady.refusedAtReading("Error for F 36 in control: F 36 5 moves the water surface by the column water "
                                      "balance"))
      << steady.log;
  const EngineRun transient = runChannel("K 2 0 1\nF 91 21 3\nK 1 3\nF 36 5\nF 33 1.0 5\n");
  EXPECT_EQ(transient.status, 1) << transient.log;
  EXPECT_EQ(transient.log.find("F 36 5 moves the water surface by the column"), std::string::npos) << transient.log;
  const std::string shift = "Warning for F 36 in control: F 36 3 moves the water surface by shifting it as a whole";
  const EngineRun shifted = runChannel("K 2 0 1\nF 91 21 3\nK 1 3\nF 36 3\n");
  EXPECT_EQ(shifted.status, 1) << shifted.log;
  EXPECT_NE(shifted.log.find(shift), std::string::npos) << shifted.log;
  const EngineRun classic = runChannel("K 2 0 1\nF 91 21 3\nK 1 3\nF 36 2\n");
  EXPECT_EQ(classic.log.find(shift), std::string::npos) << classic.log;
}

// Every value of F 36 that names a surface method, in a transient flume
// without F 91 and G 6: each method of the free-surface driver (2..10, 21,
// 30, and 3, which shifts the surface to the reference level at the
// column's grid point and takes the column's cell as the reference cell of
// every move) is refused at reading for its missing reference column. F 36
// 3 ran its 150 steps and failed after them with "reference cell is zero" at
// every move. The transient methods (1, 11..19, 50) move by the fluxes of
// each column, and the classic update without G 6 does not move: they need
// none. F 36 3 with a column runs; with F 91 beyond the blocks it is refused
// before the first iteration.
TEST(SurfaceMethodsCase, EveryMethodOfTheSurfaceDriverWithoutAReferenceColumnIsRefusedAtReading) {
  std::string koosurf;
  for (int i = 1; i <= 61; ++i)
    for (int j = 1; j <= 3; ++j)
      koosurf += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(2 * (i - 1)) + ".0 " +
                 std::to_string(j - 1) + ".0 0.0 1.0\n";
  const std::string flume = "F 2 YW\nG 1 64 6 12 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nF 24 6\nF 16 0.01\n"
                            "K 2 0 1\nF 206 1\nF 33 0.2 10\nK 1 3\nF 179 0 0\n";
  auto run = [&](const std::string& extra) {
    CaseDir dir;
    dir.write("koosurf", koosurf);
    dir.write("control", flume + extra);
    const int status = dir.run({"OMP_WAIT_POLICY=passive"});
    return EngineRun{status, dir.boogie()};
  };
  std::vector<int> values;
  for (int v = 0; v <= 19; ++v) values.push_back(v);
  for (int v : {21, 30, 50}) values.push_back(v);
  for (int v : values) {
    SCOPED_TRACE("F 36 " + std::to_string(v));
    const bool needsColumn = (v >= 2 && v <= 10) || v == 21 || v == 30;
    const EngineRun r = run("F 36 " + std::to_string(v) + "\n");
    if (needsColumn) {
      EXPECT_TRUE(r.refusedAtReading("the free surface moves (F 36 " + std::to_string(v) +
                                     "), and no reference column is given: F 91 gives none"))
          << r.log;
      EXPECT_NE(r.log.find("or the outflow group on G 6 (third value)"), std::string::npos) << r.log;
    } else {
      EXPECT_EQ(r.log.find("no reference column is given"), std::string::npos) << r.log;
    }
    EXPECT_EQ(r.log.find("reference cell is zero"), std::string::npos) << r.log;
  }
  const EngineRun given = run("F 36 3\nF 91 30 3\n");
  EXPECT_EQ(given.status, 1) << given.log;
  EXPECT_EQ(given.log.find("Error"), std::string::npos) << given.log;
  const EngineRun group = run("F 36 3\nG 6 0 0 2 0.1 1.0\n");
  EXPECT_EQ(group.status, 1) << group.log;
  EXPECT_EQ(group.log.find("Error"), std::string::npos) << group.log;
  const EngineRun beyond = run("F 36 3\nF 91 90 3\n");
  EXPECT_EQ(beyond.status, 2) << beyond.log;
  EXPECT_NE(beyond.log.find("Error for F 91 in control: the reference column 90 3 of the free surface lies in no "
                            "block of the grid"),
            std::string::npos)
      << beyond.log;
  EXPECT_EQ(beyond.log.find("Iter:"), std::string::npos) << beyond.log;
}

// F 36 3 on the flume started flat: the method keeps the flat surface, and
// the flow ended "converged" with status 1 under it, its middle reach 8 %
// below the normal depth. Under the flat lid the energy line of the
// one-dimensional flow falls by the friction slope of Manning's formula from
// the inflow column (x = 2 m) to the outlet column (x = 78 m), of which the
// faster flow upstream takes its velocity head: the pressure head of the
// inflow column stands that much above the outlet's, 0.080 m, and asks for a
// level that far above the lid there (the entry of the flow, whose profile
// develops at the inflow, adds to it). Now the run fails and names that
// figure. (With start levels at the normal depth F 36 3 settles there:
// ClassicCase.EveryVariantSettlesTheFlumeSymmetricallyAtItsNormalDepth.)
TEST(SurfaceMethodsCase, AShiftedSurfaceThatTheFlowDoesNotFitEndsAsAFailure) {
  using namespace flumecase;
  CaseDir run;
  run.write("koosurf", koosurf(7, 0.0));
  run.write("control", controlAcross(7, 4, 0, "F 36 3\n" + kExampleSolver));
  EXPECT_EQ(run.run({"OMP_WAIT_POLICY=passive"}), 2) << run.boogie();
  const std::string log = run.boogie();
  const std::size_t at = log.find("Error: the water surface of F 36 3 keeps the shape of its start levels");
  ASSERT_NE(at, std::string::npos) << log;
  int i = 0, j = 0;
  double miss = 0.0;
  char where[16] = "";
  ASSERT_EQ(std::sscanf(log.c_str() + log.find("column (", at), "column (%d, %d) puts its water level %lf m %15s", &i,
                        &j, &miss, where),
            4)
      << log.substr(at);
  EXPECT_EQ(i, 2);
  EXPECT_STREQ(where, "above");

  // Depth h(x) = hn - S (80 - x) under the flat lid at the outlet's normal
  // depth; the friction slope of Manning's formula with the side walls.
  const double hn = normalDepth();
  auto depth = [&](double x) { return hn - kSlope * (kLength - x); };
  auto speed = [](double h) { return kQ / (kWidth * h); };
  double friction = 0.0;
  const int n = 1000;
  for (int k = 0; k < n; ++k) {
    const double h = depth(2.0 + (k + 0.5) * 76.0 / n), R = kWidth * h / (kWidth + 2.0 * h);
    friction += std::pow(speed(h) / manningM(), 2.0) / std::pow(R, 4.0 / 3.0) * 76.0 / n;
  }
  const double head = friction - (std::pow(speed(depth(2.0)), 2.0) - std::pow(speed(depth(78.0)), 2.0)) / 19.62;
  std::printf("F 36 3 on the flat flume: the inflow column's pressure asks for %.4f m above the lid, %.4f m by the "
              "one-dimensional energy line\n",
              miss, head);
  EXPECT_NEAR(head, 0.080, 0.001);
  EXPECT_GE(miss, 0.95 * head);
  EXPECT_LE(miss, 1.5 * head);
}

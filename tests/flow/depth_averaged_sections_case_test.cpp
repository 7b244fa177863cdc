// The hydrostatic (F 68 1) and depth-averaged (F 68 3) drivers on the real
// engine, over the examples whose reach they suit: a straight channel, a
// channel with a dredged trench (the depth changes along the reach) and a
// widening reach (the width changes), each with a steady inflow under a lid.
// A steady flow passes its inflow through every cross-section, whatever the
// driver; the three-dimensional cells are what the result file holds, so
// their faces must carry it, and their velocities must agree with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/groups.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

const std::vector<std::string> kPassive = {"OMP_WAIT_POLICY=passive"};

struct Reach {
  const char* name;
  std::string koosurf;
  // The example's control file as a steady flow of letter W under a lid,
  // without the driver line.
  std::string control;
  double inflow;  // kg/s
};

using Lines = std::vector<std::pair<std::string, std::string>>;

Reach channel() {
  return {"channel", readTextFile(kExampleRoot + "channel/koosurf"),
          reducedControl("channel", {{"F 2 ", "F 2 YWM"}, {"K 1 ", ""}}), 5000.0};
}

// Every second grid line along the trench: its flow alone, without the
// sediment loop.
Reach trench() {
  const Lines flowOnly = {{"F 2 ", "F 2 YWM"}, {"G 1 ", "G 1 28 8 10 1"}, {"K 1 ", ""}, {"F 33 ", ""},
                          {"F 489 ", ""},      {"F 37 ", ""},              {"F 1 ", ""},  {"P 10 ", ""}};
  return {"dredged-trench", reducedKoosurf("dredged-trench", 2, 1), reducedControl("dredged-trench", flowOnly),
          10000.0};
}

// Every second grid line both ways, under a lid (the drivers do not move the
// surface).
Reach widening() {
  const Lines lid = {{"F 2 ", "F 2 YWM"}, {"G 1 ", "G 1 23 8 12 1"}, {"K 1 ", "K 2 0 0"}, {"P 10 ", ""},
                     {"G 6 ", ""},        {"F 36 ", ""},              {"F 91 ", ""}};
  return {"widening-reach", reducedKoosurf("widening-reach", 2, 2), reducedControl("widening-reach", lid), 6000.0};
}

// The grid of a run, generated in-process from its files without the
// driver: the same three-dimensional cells and faces (the depth-averaged
// block comes after them).
struct Grid {
  std::map<int, std::pair<int, int>> faceCells;  // inner faces
  std::map<int, double> cellX, cellVolume, faceAx, faceArea;
  std::map<int, int> below;
  // The water the discharge groups give the cells beside their faces (kg/s),
  // spread over each group's faces by their areas; false when a group
  // spreads it otherwise (by the outflow velocities).
  std::map<int, double> groupWater;
  bool groupsByArea = true;
  std::map<long, double> planes;  // x (tenths of a metre) -> kg/s, for the fluxes given
  double xLow = 1e300, xHigh = -1e300;  // the reach
  double xFirstInner = 0.0, xLastInner = 0.0;  // the first and the last inner cross-section

  Grid(const Reach& r, const std::map<int, double>& flux) {
    InProjectDir p;
    p.dir().write("koosurf", r.koosurf);
    p.dir().write("control", r.control);
    kread();
    EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
    readKoosurf();
    Unstructure();
    metric();
    planes = xPlaneDischarges(flux);
    for (int k = 1; k <= NoPoints; ++k) {
      xLow = std::min(xLow, Px[k]);
      xHigh = std::max(xHigh, Px[k]);
    }
    if (!planes.empty()) {
      xFirstInner = planes.begin()->first / 10.0;
      xLastInner = std::prev(planes.end())->first / 10.0;
    }
    for (int c = 1; c <= NoCells; ++c) {
      cellX[c] = Cxcenter[c];
      cellVolume[c] = Cvol[c];
      below[c] = Ccellb[c];
    }
    for (int g = 1; g <= 9; ++g) {
      const DischargeGroup& G = DischargeStruct[g];
      if (groupFaceCount(G) < 1 || !(std::fabs(G.discharge) > 1e-20)) continue;
      if (G.inflow == 0 && G.update == 1) groupsByArea = false;
      double area = 0.0;
      for (int e = 0; e < groupFaceCount(G); ++e) area += Farea[G.face[e]];
      for (int e = 0; e < groupFaceCount(G); ++e)
        groupWater[groupFaceCell(G.face[e])] +=
            (G.inflow == 1 ? 1.0 : -1.0) * G.discharge * Farea[G.face[e]] / area;
    }
    for (int s = 1; s <= NoSurfaces; ++s) {
      if (Fcell1[s] <= 0 || Fcell2[s] <= 0) continue;
      faceCells[s] = {Fcell1[s], Fcell2[s]};
      faceAx[s] = Fax[s];
      faceArea[s] = Farea[s];
    }
  }
};

struct DriverRun {
  CaseDir dir;
  int status = -1;
  ResultField field;
  DriverRun(const Reach& r, const std::string& driver) {
    dir.write("koosurf", r.koosurf);
    dir.write("control", r.control + driver);
    status = dir.run(kPassive);
    if (dir.exists("result.end")) field = readResultFile(dir.read("result.end"));
  }
};

// "F 68 1, K 1 300" for the lines "F 68 1\nK 1 300\n".
std::string label(std::string lines) {
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at)) lines.replace(at, 1, ", ");
  return lines;
}

struct Row {
  Reach (*reach)();
  std::string driver;  // the driver's lines
  // The largest share of the inflow (%) a cross-section and a cell may be
  // off: a flow still settling leaves its depth-averaged block a little off.
  double sectionLimit = 0.1, defectLimit = 0.1;
};

}  // namespace

// Every cross-section of the three-dimensional grid passes the inflow (the
// hydrostatic driver lost 12.7 % of it on the channel and 30.6 % on the
// widening reach); the cells' u times their volume, summed over the reach,
// is the discharge times the reach's length (the cells' velocities agree
// with the faces: after ten iterations without the side correction of the
// velocities they were 56 % off); and every cell closes its own mass balance,
// the lowest one of a column and the cells beside the discharge groups
// included, so that what its faces carry keeps its mass.
TEST(DepthAveragedDriversCase, EveryCrossSectionCarriesTheInflow) {
  const Row rows[] = {
      {channel, "F 68 1\nK 1 300\n"},
      // Ten iterations: the depth-averaged block is still settling and the
      // pressure offsets of the columns have not yet taken over; the side
      // correction carries the water and the cells' velocities with it.
      {channel, "F 68 1\nK 1 10\nF 206 1\n", 1.0, 0.5},
      {channel, "F 68 3\nK 1 200\n"},
      {trench, "F 68 1\nK 1 400\n"},
      {trench, "F 68 3\nK 1 200\n"},
      {widening, "F 68 1\nK 1 600\n"},
      {widening, "F 68 3\nK 1 300\n"},
  };
  for (const Row& row : rows) {
    const Reach r = row.reach();
    SCOPED_TRACE(std::string(r.name) + ", " + row.driver);
    DriverRun run(r, row.driver);
    ASSERT_EQ(run.status, 1) << run.dir.boogie();
    ASSERT_FALSE(run.field.flux.empty()) << run.dir.boogie();
    EXPECT_FALSE(run.dir.boogieHas("Warning: at the end of the flow computation the cross-sections"))
        << run.dir.boogie();
    const Grid g(r, run.field.flux);
    ASSERT_GE(g.planes.size(), 9u);
    double worst = 0.0;
    for (const auto& [x10, q] : g.planes) worst = std::max(worst, std::fabs(q - r.inflow) / r.inflow);
    EXPECT_TRUE(withinLimit({std::string(r.name) + " " + label(row.driver) + " sections against the inflow",
                             100.0 * worst, row.sectionLimit, " %"}));
    // The cells' velocities: the sum of u times volume over the reach is
    // the discharge times the reach's length.
    double sum = 0.0;
    for (const auto& [c, x] : g.cellX)
      if (run.field.cells.count(c)) sum += 1000.0 * run.field.cells.at(c)[0] * g.cellVolume.at(c);
    const double mean = sum / (g.xHigh - g.xLow);
    EXPECT_TRUE(withinLimit({std::string(r.name) + " " + label(row.driver) + " cell velocities against the inflow",
                             100.0 * std::fabs(mean - r.inflow) / r.inflow, 1.0, " %"}));
    // Mass balance of each cell, the cells beside the inflow and the outflow
    // faces with the water the groups give them (left out of their
    // vertical fluxes, one cell was off by 17 % of the inflow on the trench
    // and 18.6 % on the channel).
    ASSERT_TRUE(g.groupsByArea);
    ASSERT_FALSE(g.groupWater.empty());
    std::map<int, double> net = g.groupWater;
    for (const auto& [s, cells] : g.faceCells) {
      const auto it = run.field.flux.find(s);
      const double f = it == run.field.flux.end() ? 0.0 : it->second;
      net[cells.first] -= f;
      net[cells.second] += f;
    }
    double largest = 0.0;
    for (const auto& [c, n] : net)
      if (g.cellX.count(c)) largest = std::max(largest, std::fabs(n));
    EXPECT_TRUE(withinLimit({std::string(r.name) + " " + label(row.driver) + " largest cell defect",
                             100.0 * largest / r.inflow, row.defectLimit, " %"}));
  }
}

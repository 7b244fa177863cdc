// Grid sequencing (F 152) on the real engine, over the values the grid can
// take and those it cannot, on one thread and on two: the channel example's
// steady flow converges with every cross-section passing its inflow; the
// dredged trench's sediment loop runs its steps with the clock one step on
// per step; the flume's moving surface is made anew under the levels; a
// value the grid cannot hold is refused before any iteration, with the
// levels the grid allows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

const std::vector<std::string> kPassive = {"OMP_WAIT_POLICY=passive"};

struct SequencingRow {
  int levels;     // F 152
  int threads;    // F 206
  int allowed;    // the levels the grid allows; above them the run is refused
};

std::string threadsLine(int threads) { return "F 206 " + std::to_string(threads); }

// Discharge through each cross-section of the channel example's grid, made
// in-process, for the face fluxes of a result file.
std::map<long, double> channelPlanes(const std::map<int, double>& flux) {
  InProjectDir p;
  p.dir().write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  p.dir().write("control", readTextFile(kExampleRoot + "channel/control"));
  kread();
  EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  return xPlaneDischarges(flux);
}

void expectRefused(const CaseDir& d, int status, const SequencingRow& row) {
  EXPECT_EQ(status, 2) << d.boogie();
  const std::string reason = "Error for F 152 in control: the grid allows at most " + std::to_string(row.allowed) +
                             " grid levels, not " + std::to_string(row.levels);
  EXPECT_NE(d.boogie().find(reason), std::string::npos) << reason << "\n" << d.boogie();
  EXPECT_EQ(d.boogie().find("Iter:"), std::string::npos) << "refused before the work\n" << d.boogie();
}

}  // namespace

// The channel example (20 x 5 columns): level 2 holds the 100 columns, level
// 3 the 2 x 2 groups of the first four rows, level 4 the 4 x 4 groups; a
// fifth level has no full group. Each allowed value converges, and every
// cross-section carries the inflow of 5000 kg/s.
TEST(MGSsolverCase, ChannelConvergesAtEveryValueItHolds) {
  const SequencingRow rows[] = {{1, 1, 4}, {2, 1, 4}, {3, 1, 4}, {4, 1, 4}, {1, 2, 4}, {2, 2, 4},
                                {3, 2, 4}, {4, 2, 4}, {5, 1, 4}, {10, 2, 4}};
  for (const SequencingRow& row : rows) {
    SCOPED_TRACE("F 152 " + std::to_string(row.levels) + ", " + threadsLine(row.threads));
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    d.write("control", reducedControl("channel", {{"F 206", threadsLine(row.threads)}}) + "F 152 " +
                           std::to_string(row.levels) + "\n");
    const int status = d.run(kPassive);
    if (row.levels > row.allowed) {
      expectRefused(d, status, row);
      continue;
    }
    ASSERT_EQ(status, 1) << d.boogie();
    EXPECT_TRUE(d.boogieHas("Solution converged")) << d.boogie();
    EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
    const std::map<long, double> planes = channelPlanes(readResultFile(d.read("result.end")).flux);
    ASSERT_EQ(planes.size(), 19u);
    for (const auto& [x10, q] : planes) EXPECT_NEAR(q, 5000.0, 5.0) << "x = " << x10 / 10.0;
  }
}

// The dredged trench (50 x 5 columns): level 4 would drop the last two
// columns, where the water leaves. A sediment step of 60 s (20 passes over
// the levels, each level solve a run of flow steps) ends at 60 s, whatever
// the levels, with no error of the flow.
TEST(MGSsolverCase, TrenchSedimentStepKeepsTheClock) {
  const SequencingRow rows[] = {{2, 1, 3}, {3, 2, 3}, {4, 1, 3}, {10, 2, 3}};
  for (const SequencingRow& row : rows) {
    SCOPED_TRACE("F 152 " + std::to_string(row.levels) + ", " + threadsLine(row.threads));
    CaseDir d;
    d.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    d.write("control", reducedControl("dredged-trench", {{"F 206", threadsLine(row.threads)}, {"K 1", "K 1 1"}}) +
                           "F 152 " + std::to_string(row.levels) + "\n");
    const int status = d.run(kPassive);
    if (row.levels > row.allowed) {
      expectRefused(d, status, row);
      continue;
    }
    ASSERT_EQ(status, 1) << d.boogie();
    EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
    EXPECT_NE(d.boogie().find("Time: 60.000000. Continuity:"), std::string::npos) << d.boogie();
  }
}

// The flume moves its free surface in every pass (K 1 second value 1) on
// the real grid's solve, which makes the grid anew and drops the coarse
// levels: the next pass appends them again, and the flow converges with no
// error and writes its results.
TEST(MGSsolverCase, FlumeWithAMovingSurfaceConverges) {
  CaseDir d;
  d.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  d.write("control", reducedControl("flume", {{"K 1", "K 1 6 1"}}) + "F 152 3\n");
  ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
  EXPECT_EQ(d.boogie().find("Error"), std::string::npos) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Solution converged")) << d.boogie();
  const std::string log = d.boogie();
  const std::size_t first = log.find("End Unstructure");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("End Unstructure", first + 1), std::string::npos) << "the surface moved and the grid was made anew";
  EXPECT_NE(log.find("Iter: 2,"), std::string::npos) << "a pass after the new grid";
  EXPECT_TRUE(d.exists("result.end"));
}

// A steady flow whose real grid has not converged when its passes end says
// so, and that it wrote no result, instead of ending as if it had converged
// (here one pass of the flume, whose real grid's solve ends by its count of
// outer iterations).
TEST(MGSsolverCase, PassesEndingUnconvergedSaySo) {
  CaseDir d;
  d.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
  d.write("control", reducedControl("flume", {{"K 1", "K 1 1 3"}}) + "F 152 3\n");
  ASSERT_EQ(d.run(kPassive), 1) << d.boogie();
  EXPECT_NE(d.boogie().find("Warning: the iteration limit (K 1 = 1) was reached without convergence"),
            std::string::npos)
      << d.boogie();
  EXPECT_NE(d.boogie().find("Warning: no result file is written for this flow"), std::string::npos) << d.boogie();
  EXPECT_FALSE(d.boogieHas("Solution converged")) << d.boogie();
}

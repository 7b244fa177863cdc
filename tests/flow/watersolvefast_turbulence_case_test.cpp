// The fast flow driver (F 170 1) against the main driver on the examples, on
// the real engine: F 170 changes only how the flow is computed, so its k and
// epsilon take the diffusion of their own equations (the eddy viscosity, and
// for epsilon the eddy viscosity over 1.3) and the fields, the log-law
// profile of the straight channel and the depth the sloping flume settles at
// are the main driver's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/centre_column.h"
#include "support/flume.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"
#include "support/validation.h"

namespace {

const std::string kFast = "F 170 1\n";

// The mean depth of the grid lines of the run's last level file between
// x = 20 and 60 m (the middle half of the flume); NAN without the file.
double middleReachDepth(const CaseDir& run) {
  const std::string name = flumecase::levelFileName(run.path());
  if (name.empty()) return NAN;
  double sum = 0.0;
  int n = 0;
  for (const flumecase::Point& p : flumecase::readLevels(run.read(name)))
    if (p.x >= 20.0 - 1e-6 && p.x <= 60.0 + 1e-6) sum += p.zs - p.zb, ++n;
  return n > 0 ? sum / n : NAN;
}

struct ExampleRun {
  CaseDir dir;
  int status = -1;
  ExampleRun(const std::string& koosurf, const std::string& control) {
    dir.write("koosurf", koosurf);
    dir.write("control", control);
    status = dir.run({"OMP_WAIT_POLICY=passive"});
  }
};

// Runs the example channel with the extra lines under the main and the fast
// driver: the centre column's u and k within 0.5 %, and where asked v in
// every cell within 0.5 % of the largest v (the cross flow, some 0.018 m/s,
// which the centre column hardly has).
void expectChannelCentreColumnOfTheMainDriver(const std::string& extra, bool crossFlow = false) {
  const std::string koosurf = readTextFile(kExampleRoot + "channel/koosurf");
  const std::string control = readTextFile(kExampleRoot + "channel/control") + extra;
  ExampleRun main(koosurf, control), fast(koosurf, control + kFast);
  ASSERT_EQ(main.status, 1) << main.dir.boogie();
  ASSERT_EQ(fast.status, 1) << fast.dir.boogie();
  ASSERT_TRUE(fast.dir.boogieHas("Solution converged")) << fast.dir.boogie();
  const ResultField a = readResultFile(main.dir.read("result.end")), b = readResultFile(fast.dir.read("result.end"));
  const std::vector<int> column = builtCentreColumn(InProjectDir(), control, koosurf);
  ASSERT_GE(column.size(), 5u);
  for (int c : column) {
    SCOPED_TRACE("cell " + std::to_string(c));
    ASSERT_TRUE(a.cells.count(c) && b.cells.count(c));
    const std::vector<double>&m = a.cells.at(c), &f = b.cells.at(c);
    EXPECT_NEAR(f[0], m[0], 0.005 * std::fabs(m[0])) << "u";
    EXPECT_NEAR(f[3], m[3], 0.005 * m[3]) << "k";
  }
  if (!crossFlow) return;
  double largestV = 0.0, largestDifference = 0.0;
  for (const auto& [c, m] : a.cells) {
    ASSERT_TRUE(b.cells.count(c)) << "cell " << c;
    largestV = std::max(largestV, std::fabs(m[1]));
    largestDifference = std::max(largestDifference, std::fabs(b.cells.at(c)[1] - m[1]));
  }
  ASSERT_GT(largestV, 0.01);
  EXPECT_LT(largestDifference, 0.005 * largestV) << "v";
}

}  // namespace

// The straight channel (100 m by 10 m, 1.4 m deep, ks 0.05 m, a fixed lid):
// the centre column's u and k under F 170 1 within 0.5 % of the main
// driver's. With the velocities' diffusion for epsilon as well, epsilon rose
// towards the top, the eddy viscosity in the middle of the depth fell from
// 2.2e-3 to 1.3e-3 m2/s and k from 5.2e-4 to 3.5e-4 m2/s2 (35 %), the bottom
// cell's u was 2.8 % slower and the top cell's 1.1 % faster, and the profile
// departed 6.1 % from the log law against 4.1 %. F 544 2 1 doubles the
// vertical viscosity of the velocities and not that of k: there k keeps the
// set of its own equation. K 6 gives each velocity its own scheme: with u's
// set for v and w the fast driver's v was 2.4 % (K 6 1 0 0) and 2.0 %
// (K 6 0 1 1) of the largest v off the main driver's (0.2 and 0.3 % now);
// the limiter schemes of K 6 14 were left out (u 1.5 % off), and so was
// F 362, which takes u's second-order set back to first order along the
// channel (3.4 % of u under the main driver). (Under F 544 2 1 the fast
// driver's v is 2.1 % of the largest v off, with every scheme alike.)
TEST(WaterSolveFastTurbulenceCase, TheChannelsCentreColumnIsTheMainDriversOne) {
  struct Row {
    const char* extra;
    bool crossFlow;
  };
  for (const Row& r : {Row{"", true}, Row{"F 544 2 1\n", false}, Row{"K 6 1 0 0 0 0 0\n", true},
                       Row{"K 6 0 1 1 0 0 0\n", true}, Row{"K 6 14 14 14 0 0 0\n", true},
                       Row{"K 6 1 1 1 0 0 0\nF 362 1\n", true}}) {
    SCOPED_TRACE(r.extra);
    expectChannelCentreColumnOfTheMainDriver(r.extra, r.crossFlow);
  }
}

// The sloping flume with its moving surface (80 m by 10 m, slope 0.001,
// ks 0.01 m, 5 m3/s): under F 170 1 the middle reach settles at the normal
// depth of Manning's formula, 0.486 m, within 1 % (0.4821 m, as the main
// driver's; with the velocities' diffusion for epsilon 0.4800 m, 1.2 %: the
// bed cells' k, which sets the bed friction, was 5 % low), and on the flume
// of every second grid line (8 m by 2 m columns) within 0.1 % of the main
// driver's depth (0.4876 m against 0.4879 m; 0.4862 m, 0.35 % off, before).
TEST(WaterSolveFastTurbulenceCase, TheFlumeSettlesAtTheMainDriversNormalDepth) {
  constexpr double kNormalDepth = 0.486;  // the example's, of Manning's formula with M = 26 / ks^(1/6)
  {
    ExampleRun fast(readTextFile(kExampleRoot + "flume/koosurf"), readTextFile(kExampleRoot + "flume/control") + kFast);
    ASSERT_EQ(fast.status, 1) << fast.dir.boogie();
    ASSERT_TRUE(fast.dir.boogieHas("Solution converged")) << fast.dir.boogie();
    EXPECT_NEAR(middleReachDepth(fast.dir), kNormalDepth, 0.01 * kNormalDepth);
  }
  const std::string koosurf = reducedKoosurf("flume", 2, 2);
  const std::string control = reducedControl("flume", {{"G 1 ", "G 1 13 8 12 1"}, {"F 91 ", "F 91 11 4"}});
  ExampleRun main(koosurf, control), fast(koosurf, control + kFast);
  ASSERT_EQ(main.status, 1) << main.dir.boogie();
  ASSERT_EQ(fast.status, 1) << fast.dir.boogie();
  const double hm = middleReachDepth(main.dir), hf = middleReachDepth(fast.dir);
  ASSERT_TRUE(std::isfinite(hm)) << main.dir.boogie();
  EXPECT_NEAR(hf, hm, 0.001 * hm);
  EXPECT_NEAR(hm, kNormalDepth, 0.01 * kNormalDepth);
}

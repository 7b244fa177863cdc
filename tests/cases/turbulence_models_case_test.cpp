// Every turbulence model (F 24) under the three flow drivers on the channel
// example (one thread): a run converges to a velocity profile that follows
// the rough-bed log law u = u*/0.4 ln(30 z/ks) at the centre column, or it is
// refused at reading with the reason. u* is fitted to the cells between 10 %
// and 90 % of the depth (the law's one free value for the ks of F 16), and the
// largest deviation there must stay within 10 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "grid/geometry.h"
#include "grid/generate.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"

namespace {

constexpr double kKs = 0.05;  // F 16 of the channel

std::string channelControl(int model, const std::string& driver) {
  std::string c = reducedControl("channel", {{"F 206", "F 206 0"}});
  return c + "F 24 " + std::to_string(model) + "\n" + driver;
}

// The largest deviation from the log law at the column nearest the middle of
// the channel, from the result file's velocities and the grid built
// in-process from the same control and koosurf.
double logLawDeviation(const CaseDir& run, const std::string& control) {
  std::map<int, double> u;
  std::istringstream in(run.read("result.end"));
  for (std::string line; std::getline(in, line);) {
    int n;
    double v;
    if (std::sscanf(line.c_str(), "C %d %lf", &n, &v) == 2) u[n] = v;
  }
  InProjectDir p;
  p.dir().write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  p.dir().write("control", control);
  kread();
  if (AllocateArrays(1, 1, 1) < 0.0) return NAN;
  readKoosurf();
  Unstructure();
  metric();
  if (static_cast<int>(u.size()) != NoCells) return NAN;
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  for (int c = 1; c <= NoCells; ++c) {
    xmin = std::min(xmin, Cxcenter[c]), xmax = std::max(xmax, Cxcenter[c]);
    ymin = std::min(ymin, Cycenter[c]), ymax = std::max(ymax, Cycenter[c]);
  }
  int bottom = 0;
  double best = 1e30;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    const double d = std::fabs(Cxcenter[c] - 0.5 * (xmin + xmax)) + std::fabs(Cycenter[c] - 0.5 * (ymin + ymax));
    if (d < best - 1e-9) best = d, bottom = c;
  }
  if (bottom == 0) return NAN;
  const double zb = Czcenter[bottom] - Ckdist[bottom];
  int top = bottom;
  while (Ccellt[top] != 0) top = Ccellt[top];
  const double h = Czcenter[top] + Ckdist[top] - zb;
  std::vector<std::pair<double, double>> pts;  // law / u*, u
  for (int c = bottom; c != 0; c = Ccellt[c]) {
    const double z = Czcenter[c] - zb;
    if (z >= 0.1 * h && z <= 0.9 * h) pts.push_back({std::log(30.0 * z / kKs) / 0.4, u.at(c)});
  }
  if (pts.size() < 4) return NAN;
  double num = 0, den = 0;
  for (const auto& [L, v] : pts) num += L * v, den += L * L;
  const double ustar = num / den;
  double worst = 0;
  for (const auto& [L, v] : pts) worst = std::max(worst, std::fabs(v - ustar * L) / (ustar * L));
  return worst;
}

struct Row {
  int model;
  const char* driver;  // extra control lines
  const char* refusal;  // the reason's words, or nullptr for a converged run
};

const char* kMain = "";
const char* kFast = "F 170 1\n";
const char* kModular = "F 328 1\n";

}  // namespace

TEST(TurbulenceModelsCase, EveryModelConvergesToTheLogLawOrIsRefusedAtReading) {
  const Row rows[] = {
      {0, kMain, nullptr},   {0, kFast, nullptr},    {0, kModular, nullptr},
      {1, kMain, nullptr},   {1, kModular, nullptr}, {6, kMain, nullptr},
      {8, kMain, nullptr},   {13, kModular, nullptr},
      {16, kMain, nullptr},  {16, kModular, nullptr},
      {16, kFast, "has the k-epsilon sources and wall values only, and F 24 16 needs the k-omega terms"},
      {17, kFast, "has the k-epsilon sources and wall values only, and F 24 17 needs the realizable viscosity"},
      {14, kMain, "F 24 14 gives the epsilon equation no wall value"},
      {14, kFast, "F 24 14 gives the epsilon equation no wall value"},
      {15, kModular, "F 24 15 gives the omega equation of the k-omega model no wall value"},
      {18, kMain, "is computed by the modular flow driver (F 328 1) only"},
      {18, kModular, "F 24 18 takes epsilon = F 527 k^2 / viscosity"},
      {19, kModular, "needs F 71 above 0 (F 71 is 0)"},
      {20, kFast, "is computed by the modular flow driver (F 328 1) only"},
      {20, kModular, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("F 24 " + std::to_string(r.model) + " " + r.driver);
    CaseDir run;
    run.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    const std::string control = channelControl(r.model, r.driver);
    run.write("control", control);
    const int status = run.run();
    const std::string log = run.boogie();
    if (r.refusal) {
      EXPECT_EQ(status, 2) << log;
      EXPECT_NE(log.find(r.refusal), std::string::npos) << log;
      EXPECT_EQ(log.find("Iter:"), std::string::npos) << "refused after the work began";
      continue;
    }
    ASSERT_EQ(status, 1) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    ASSERT_NE(log.find("Solution converged\n"), std::string::npos) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    const double worst = logLawDeviation(run, control);
    EXPECT_LE(worst, 0.10) << "largest deviation from the log law " << 100 * worst << " %";
  }
}

// The constant viscosity of F 24 4 (and of 5 and 7 without the wind of F 52)
// is F 72 plus F 34: without F 34 the flow is laminar, and the reading says
// so; with F 34, or with the wind of F 52 for 5, it says nothing.
TEST(TurbulenceModelsCase, ALaminarConstantViscosityIsNamedAtReading) {
  const std::string warning = "takes the constant eddy viscosity F 72 plus F 34, and F 34 is not given";
  struct Case {
    int model;
    const char* extra;
    bool warned;
  };
  for (const Case& c : {Case{4, "", true}, Case{5, "", true}, Case{7, "", true}, Case{4, "F 34 0.01\n", false},
                        Case{5, "F 52 5 1 0\n", false}, Case{0, "", false}, Case{6, "", false}}) {
    SCOPED_TRACE("F 24 " + std::to_string(c.model) + " " + c.extra);
    CaseDir run;
    run.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    run.write("control", channelControl(c.model, std::string(c.extra) + "K 1 1\n"));
    run.run();
    EXPECT_EQ(run.boogie().find(warning) != std::string::npos, c.warned) << run.boogie();
  }
}

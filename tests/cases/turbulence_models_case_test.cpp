// Every turbulence model (F 24) under the three flow drivers on the channel
// example, and under the main driver on the rough channel and the flume (one
// thread): a run converges to a velocity profile that follows the rough-bed
// log law u = u*/0.4 ln(30 z/ks) at the centre column, or it is refused at
// reading with the reason. u* is fitted to the cells between 10 % and 90 % of
// the depth (the law's one free value for the ks of F 16), and the largest
// deviation there must stay within the model's bound on that example, the
// figure docs/control.md gives for it with a margin (10 % for the k-epsilon
// family).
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
#include "support/centre_column.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"

namespace {

constexpr double kKs = 0.05;  // F 16 of the channel

std::string exampleControl(const std::string& example, int model, const std::string& driver) {
  std::string c = reducedControl(example, {{"F 206", "F 206 0"}});
  return c + "F 24 " + std::to_string(model) + "\n" + driver;
}

std::string channelControl(int model, const std::string& driver) { return exampleControl("channel", model, driver); }

// The centre column's profile: the largest deviation from the log law, and
// the bed cell's share of the column's fastest cell, by which the bed bounds
// it (below 95 %: 24..76 % for the models on the three examples, 89..95 % for
// the nearly flat profile of model 3; a plug flow of 0.3584..0.3586 m/s from
// bed to lid does not).
struct Profile {
  double deviation = NAN;
  double bedShare = NAN;
};

// The column nearest the middle of the channel, from the result file's
// velocities and the grid built in-process from the same control and the
// grid lines (`koosurf`: those of the run's end where its surface moved), on
// a bed of roughness `ks`.
Profile centreProfile(const CaseDir& run, const std::string& control, const std::string& koosurf, double ks) {
  Profile out;
  std::map<int, double> u;
  std::istringstream in(run.read("result.end"));
  for (std::string line; std::getline(in, line);) {
    int n;
    double v;
    if (std::sscanf(line.c_str(), "C %d %lf", &n, &v) == 2) u[n] = v;
  }
  InProjectDir p;
  const std::vector<int> column = builtCentreColumn(p, control, koosurf);
  if (column.empty() || static_cast<int>(u.size()) != NoCells) return out;
  const int bottom = column.front();
  const double zb = Czcenter[bottom] - Ckdist[bottom];
  int top = bottom;
  double fastest = 0;
  while (Ccellt[top] != 0) top = Ccellt[top], fastest = std::max(fastest, u.at(top));
  out.bedShare = u.at(bottom) / fastest;
  const double h = Czcenter[top] + Ckdist[top] - zb;
  std::vector<std::pair<double, double>> pts;  // law / u*, u
  for (int c = bottom; c != 0; c = Ccellt[c]) {
    const double z = Czcenter[c] - zb;
    if (z >= 0.1 * h && z <= 0.9 * h) pts.push_back({std::log(30.0 * z / ks) / 0.4, u.at(c)});
  }
  if (pts.size() < 4) return out;
  double num = 0, den = 0;
  for (const auto& [L, v] : pts) num += L * v, den += L * L;
  const double ustar = num / den;
  double worst = 0;
  for (const auto& [L, v] : pts) worst = std::max(worst, std::fabs(v - ustar * L) / (ustar * L));
  out.deviation = worst;
  return out;
}

const char* kMain = "";
const char* kFast = "F 170 1\n";
const char* kModular = "F 328 1\n";

// The reason a model is refused at reading under a driver, or nullptr where
// it runs.
const char* refusalOf(int model, const char* driver) {
  const bool fast = driver == kFast, modular = driver == kModular;
  if (model == 14) return "F 24 14 gives the epsilon equation no wall value";
  if (model == 15) return "F 24 15 gives the omega equation of the k-omega model no wall value";
  if (fast && model == 1) return "needs the RNG coefficient of the epsilon sink (the fast kernels only scale the k production by 0.719";
  if (fast && model == 3) return "needs the wall law in every cell (the fast kernels have none, and the run would compute F 24 2)";
  if (fast && model == 16) return "has the k-epsilon sources and wall values only, and F 24 16 needs the k-omega terms";
  if (fast && model == 17) return "has the k-epsilon sources and wall values only, and F 24 17 needs the realizable viscosity";
  if (!modular && model >= 18) return "is computed by the modular flow driver (F 328 1) only";
  if (model == 18) return "F 24 18 takes epsilon = F 527 k^2 / viscosity";
  if (model == 19) return "needs F 71 above 0 (F 71 is 0)";
  return nullptr;
}

// The log-law bound of a model on an example, above the figure that
// docs/control.md gives for it. The k-epsilon family keeps within 10 % (the
// default 4.7, 3.3 and 3.0 % on the channel, the rough channel and the
// flume). The others depart from the law by their form, as docs/control.md
// says, and are held to bounds of their own: 2 keeps the viscosity of the
// start values (17.3, 26.7, 22.8 %); 3 takes half the side of a cell in plan
// as its wall distance, so that its viscosity is nearly even over the depth
// (15.1, 17.7, 17.9 %); 17 lowers C-mu below 0.09 where the shear is high,
// near the bed (18.0, 24.7, 22.2 %); a constant viscosity over a bed whose
// friction the log law gives from the bed cell's velocity makes a profile
// that is parabolic rather than logarithmic: 4, 5 and 7 with F 34 0.1
// (13.2, 24.5, 29.3 %) and 6 with the 1 kg/(m s) of F 77 (13.5, 19.5,
// 15.5 %).
double logLawBound(int model, const std::string& example) {
  const std::size_t e = example == "channel" ? 0 : example == "rough-channel" ? 1 : 2;
  static constexpr double start[] = {0.20, 0.29, 0.26}, realizable[] = {0.20, 0.27, 0.25},
                          constant[] = {0.16, 0.27, 0.32}, faces[] = {0.16, 0.22, 0.18};
  switch (model) {
    case 2: return start[e];
    case 3: return 0.20;
    case 17: return realizable[e];
    case 4: case 5: case 7: return constant[e];
    case 6: return faces[e];
    default: return 0.10;
  }
}

// The bed cell's share of the column's fastest cell below which the bed
// bounds the profile: 95 %, and for the nearly flat profile of model 3,
// which the reading names, 97 % (91, 89 and 95 % on the three examples).
double bedShareBound(int model) { return model == 3 ? 0.97 : 0.95; }

const char* kNearFlat = "Warning for F 24 in control: F 24 3 takes k and epsilon from the wall law in every cell";

}  // namespace

// Every value of F 24 under each of the three drivers: a converged,
// wall-bounded profile within the model's log-law bound, or a refusal at
// reading with the reason. The constant viscosities (4, 5, 7) get F 34 0.1.
TEST(TurbulenceModelsCase, EveryModelConvergesToTheLogLawOrIsRefusedAtReading) {
  for (int model = 0; model <= 20; ++model)
    for (const char* driver : {kMain, kFast, kModular}) {
      SCOPED_TRACE("F 24 " + std::to_string(model) + " " + driver);
      CaseDir run;
      run.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
      const std::string extra = model == 4 || model == 5 || model == 7 ? "F 34 0.1\n" : "";
      const std::string control = channelControl(model, extra + driver);
      run.write("control", control);
      const int status = run.run();
      const std::string log = run.boogie();
      if (const char* refusal = refusalOf(model, driver)) {
        EXPECT_EQ(status, 2) << log;
        EXPECT_NE(log.find(refusal), std::string::npos) << log;
        EXPECT_EQ(log.find("Iter:"), std::string::npos) << "refused after the work began";
        continue;
      }
      ASSERT_EQ(status, 1) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
      ASSERT_NE(log.find("Solution converged\n"), std::string::npos)
          << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
      const Profile p = centreProfile(run, control, readTextFile(kExampleRoot + "channel/koosurf"), kKs);
      EXPECT_LT(p.bedShare, bedShareBound(model)) << "the bed does not bound the profile";
      EXPECT_LE(p.deviation, logLawBound(model, "channel"))
          << "largest deviation from the log law " << 100 * p.deviation << " %";
      EXPECT_EQ(log.find(kNearFlat) != std::string::npos, model == 3) << log.substr(0, 3000);
    }
}

// The same table on the other two examples that docs/control.md gives
// figures for, under the main driver (the modular driver gives the same
// figures, and alone computes 20; the fast one is shown on the channel's
// rows): the rough channel
// (ks 0.05 m, a fixed lid) and the flume (ks 0.01 m, a moving surface whose
// grid lines of the end, koosurf.0000, give the cells' levels).
TEST(TurbulenceModelsCase, EveryModelKeepsItsLogLawFigureOnTheRoughChannelAndTheFlume) {
  for (const char* example : {"rough-channel", "flume"})
    for (int model = 0; model <= 20; ++model) {
      // the one-equation models under the modular driver, which alone computes
      // them; the channel's rows show the refusals
      const char* driver = model >= 18 ? kModular : kMain;
      if (refusalOf(model, driver)) continue;
      SCOPED_TRACE(std::string(example) + " F 24 " + std::to_string(model));
      const std::string name = example;
      CaseDir run;
      run.write("koosurf", readTextFile(kExampleRoot + name + "/koosurf"));
      const std::string extra = model == 4 || model == 5 || model == 7 ? "F 34 0.1\n" : "";
      const std::string control = exampleControl(name, model, extra + driver);
      run.write("control", control);
      const int status = run.run();
      const std::string log = run.boogie();
      ASSERT_EQ(status, 1) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
      ASSERT_NE(log.find("Solution converged\n"), std::string::npos)
          << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
      const bool moved = name == "flume";
      ASSERT_TRUE(!moved || run.exists("koosurf.0000"));
      const Profile p = centreProfile(run, control, run.read(moved ? "koosurf.0000" : "koosurf"),
                                      moved ? 0.01 : 0.05);
      EXPECT_LT(p.bedShare, bedShareBound(model)) << "the bed does not bound the profile";
      EXPECT_LE(p.deviation, logLawBound(model, name))
          << "largest deviation from the log law " << 100 * p.deviation << " %";
      EXPECT_EQ(log.find(kNearFlat) != std::string::npos, model == 3);
      std::printf("%s F 24 %d: %.1f %% from the log law, bed cell at %.0f %% of the fastest\n", example, model,
                  100 * p.deviation, 100 * p.bedShare);
    }
}

// F 24 6 on the flume (ks 0.01 m, slope 0.001, 5 m3/s over 10 m), its
// viscosity nu = F 77 / 1000 even over the depth, against a hand computation
// of the wide channel: the shear between cells carries g S (h - z), so the
// velocity rises from the bed cell by g S (h z - z^2 / 2) / nu, a parabola,
// and the bed cell (centre at 0.0537 h) runs at u* ln(30 y / ks) / 0.4 with
// u* = sqrt(g h S), the friction of the log law. With F 77 2.24 (about
// 0.4 u* h / 6, the depth mean of the log law's viscosity) the discharge
// 0.5 m2/s needs h = 0.4827 m. With 1 kg/(m s) it needs 0.424 m, below the
// level the outlet holds (0.486 m): the reach is a backwater curve, dh/dx =
// (S - Sf) / (1 - Fr^2) with Sf from the same column, whose mean over
// x = 20..60 m is 0.4698 m, integrated up from the outlet. The sections of
// the run at x = 20..60 m (grid lines of koosurf.0000) keep within 1 %; a
// friction velocity taken from the start value of k (0.0025 U^2 of the
// inflow) gave 0.4602 m under 1 kg/(m s).
TEST(TurbulenceModelsCase, ConstantViscosityOnTheFlumeGivesTheDepthOfItsParabola) {
  const struct {
    const char* f77;
    double depth;
  } rows[] = {{"F 77 2.24 2.24\n", 0.4827}, {"F 77 1 1\n", 0.4698}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.f77);
    CaseDir run;
    run.write("koosurf", readTextFile(kExampleRoot + "flume/koosurf"));
    run.write("control", reducedControl("flume", {{"F 206", "F 206 0"}}) + "F 24 6\n" + row.f77);
    ASSERT_EQ(run.run(), 1) << run.boogie();
    ASSERT_TRUE(run.exists("koosurf.0000"));
    std::istringstream in(run.read("koosurf.0000"));
    double sum = 0.0;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      int i, j;
      double x, y, bed, level;
      if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &bed, &level) == 6 && x >= 19.99 &&
          x <= 60.01)
        sum += level - bed, ++n;
    }
    ASSERT_EQ(n, 11 * 11);
    EXPECT_NEAR(sum / n, row.depth, 0.01 * row.depth);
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

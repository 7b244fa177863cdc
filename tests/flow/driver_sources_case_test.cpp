// The momentum sources against every flow driver, on the real engine: each
// pair a driver accepts changes the field where the source acts (vegetation
// and a bridge box slow the water in their zone, Coriolis tilts the pressure across the channel
// as the geostrophic balance asks, the wind speeds up the top cells), and the
// pairs a driver cannot compute are refused when the control file is read.
// Also: F 80 with its stabiliser converges to the field of F 51 with the same
// f, and F 115 2 names a positive vegetation value, which speeds the water up.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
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

// 20 x 5 columns of 1 m, 1 m deep, 4 layers; 1 m3/s, a mean speed of 0.2 m/s.
const std::string kChannel = "F 2 YWM\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 206 1\n";

struct Driver {
  const char* name;
  std::string options;
  bool depthAveraged = false;  // every cell of a column takes the column's velocity
};

// The drivers with a convergence test stop there; the hydrostatic and the
// depth-averaged ones run all K 1 iterations.
const Driver kDrivers[] = {
    {"main", "K 1 3000\n"},
    {"modular (F 328 1)", "F 328 1\nK 1 3000\n"},
    {"fast (F 170 1)", "F 170 1\nK 1 3000\n"},
    {"grid sequencing (F 152 2)", "F 152 2\nK 1 3000\n"},
    {"hydrostatic (F 68 1)", "F 68 1\nK 1 150\n"},
    {"depth-averaged (F 68 3)", "F 68 3\nK 1 150\n", true},
};

// Vegetation in columns i 10..12 (x 8..11 m), j 2..3 (the southern 2 m of
// the 5 m width): a linear resistance of 1000 x volume x 0.5 over the depth.
std::string vegdata() {
  std::string v;
  for (int i = 10; i <= 12; ++i)
    for (int j = 2; j <= 3; ++j)
      v += "N " + std::to_string(i) + " " + std::to_string(j) + " -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\n";
  return v;
}

struct CellPlace {
  double x = 0, y = 0;
  bool top = false;
};

// The centres of the three-dimensional cells, from the grid the main driver's
// control generates (the drivers number these cells alike and append their
// own blocks after them).
const std::vector<CellPlace>& places() {
  static const std::vector<CellPlace> p = [] {
    std::vector<CellPlace> out;
    InProjectDir dir;
    dir.dir().write("koosurf", straightChannelKoosurf());
    dir.dir().write("control", kChannel);
    kread();
    EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
    readKoosurf();
    Unstructure();
    metric();
    out.resize(static_cast<std::size_t>(NoCells) + 1);
    for (int c = 1; c <= NoCells; ++c) out[static_cast<std::size_t>(c)] = {Cxcenter[c], Cycenter[c], Ccellt[c] == 0};
    return out;
  }();
  return p;
}

struct Outcome {
  int status = -1;
  std::string log;
  std::map<int, std::vector<double>> cells;  // u v w k e p
};

Outcome run(const std::string& options, bool withVegdata = false) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  if (withVegdata) dir.write("vegdata", vegdata());
  dir.write("control", kChannel + options);
  Outcome o;
  o.status = dir.run({"OMP_WAIT_POLICY=passive"});
  o.log = dir.boogie();
  if (dir.exists("result.end")) o.cells = readResultFile(dir.read("result.end")).cells;
  return o;
}

// Mean of value k over the three-dimensional cells that pass the test.
template <class Keep>
double mean(const Outcome& o, int k, Keep keep) {
  const std::vector<CellPlace>& p = places();
  double s = 0;
  int n = 0;
  for (std::size_t c = 1; c < p.size(); ++c) {
    auto it = o.cells.find(static_cast<int>(c));
    if (it == o.cells.end() || !keep(p[c])) continue;
    s += it->second[static_cast<std::size_t>(k)];
    ++n;
  }
  return n ? s / n : NAN;
}

bool inVegetation(const CellPlace& c) { return c.x > 8 && c.x < 11 && c.y < 2; }
bool south(const CellPlace& c) { return c.x > 5 && c.x < 15 && c.y < 1; }
bool north(const CellPlace& c) { return c.x > 5 && c.x < 15 && c.y > 4; }
bool topCell(const CellPlace& c) { return c.top && c.x > 5 && c.x < 15; }
bool anyCell(const CellPlace&) { return true; }

class DriverSources : public testing::TestWithParam<Driver> {};

}  // namespace

// Each source changes the field of each driver where it acts.
TEST_P(DriverSources, EachSourceActsWhereItIsGiven) {
  const Driver& d = GetParam();
  ASSERT_GT(places().size(), 100u);
  const Outcome base = run(d.options);
  ASSERT_EQ(base.status, 1) << base.log;
  ASSERT_FALSE(base.cells.empty()) << base.log;

  // Vegetation: the water goes round the zone, slower in it by well over a
  // tenth (the main driver: 0.10 against 0.22 m/s).
  const Outcome veg = run(d.options + "F 115 1\n", true);
  ASSERT_EQ(veg.status, 1) << veg.log;
  const double u0 = mean(base, 0, inVegetation), u1 = mean(veg, 0, inVegetation);
  EXPECT_LT(u1, 0.8 * u0) << d.name << ": " << u0 << " -> " << u1;

  // A bridge box over the same columns and the whole depth (G 22, a linear
  // drag of 1000 x overlap x width per cell): the water goes round it too.
  const Outcome bridge = run(d.options + "G 22 10 12 2 3 -1.0 2.0 1.0\n");
  ASSERT_EQ(bridge.status, 1) << bridge.log;
  const double u2 = mean(bridge, 0, inVegetation);
  EXPECT_LT(u2, 0.8 * u0) << d.name << ": " << u0 << " -> " << u2;

  // Coriolis: f = 0.01 /s on a flow of 0.2 m/s eastwards; v is held by the
  // walls, so the pressure falls northwards by 1000 f u = 2 Pa/m: about
  // 8 Pa between the centres of the outer columns, 4 m apart.
  const Outcome cor = run(d.options + "F 51 0.01\n");
  ASSERT_EQ(cor.status, 1) << cor.log;
  const double ubar = mean(cor, 0, anyCell);
  const double tilt = (mean(cor, 5, south) - mean(cor, 5, north)) - (mean(base, 5, south) - mean(base, 5, north));
  const double geostrophic = 1000.0 * 0.01 * ubar * 4.0;
  EXPECT_NEAR(tilt, geostrophic, 0.25 * geostrophic) << d.name << ": u " << ubar;

  // Wind of 3 m/s eastwards, under the relaxation of K 3 the drivers take
  // without it (before the top cells started with the wind's k and epsilon
  // the main driver diverged at 0.8 in 13 iterations, from the jump of the
  // inviscid top cells of the start field). Its stress on the surface,
  // 0.0012 x 3^2 = 0.0108 N/m2,
  // speeds up the top cells; the depth-averaged driver, whose columns keep
  // the mean speed the discharge gives them, takes it in its pressure
  // instead: the pressure drop along the 1 m deep water falls by the stress
  // over the depth, 0.0108 Pa/m, 0.097 Pa between x = 5.5 and 14.5 m.
  const Outcome& still = base;
  const Outcome wind = run(d.options + "F 52 3 1 0\n");
  ASSERT_EQ(wind.status, 1) << wind.log;
  if (d.depthAveraged) {
    auto drop = [](const Outcome& o) {
      return mean(o, 5, [](const CellPlace& c) { return c.x > 5 && c.x < 6; }) -
             mean(o, 5, [](const CellPlace& c) { return c.x > 14 && c.x < 15; });
    };
    EXPECT_NEAR(drop(still) - drop(wind), 0.0972, 0.03) << d.name << ": " << drop(still) << " -> " << drop(wind);
  } else {
    const double t0 = mean(still, 0, topCell), t1 = mean(wind, 0, topCell);
    EXPECT_GT(t1, t0 + 0.002) << d.name << ": " << t0 << " -> " << t1;
  }
}

INSTANTIATE_TEST_SUITE_P(AllDrivers, DriverSources, testing::ValuesIn(kDrivers),
                         [](const testing::TestParamInfo<Driver>& info) {
                           const std::string n = info.param.name;
                           std::string out;
                           for (char ch : n)
                             if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
                           return out;
                         });

// The pairs a driver cannot compute are refused at reading, before the grid.
TEST(DriverSourcesCase, PairsADriverCannotComputeAreRefusedAtReading) {
  struct Row {
    std::string options;
    std::string message;
  };
  const Row rows[] = {
      {"F 68 1\nF 50 1\nF 67 1\nF 75 12.0\n",
       "The thermocline buoyancy of F 75 acts on the vertical velocity alone, and the hydrostatic driver of F 68 1 "
       "solves no vertical velocity"},
      {"F 68 3\nF 50 1\nF 67 1\nF 75 12.0\n",
       "The thermocline buoyancy of F 75 acts on the vertical velocity alone, and the depth-averaged driver of F 68 3"},
      {"F 68 1\nF 18 0.01\n", "The turbidity-current buoyancy of F 18 acts on the vertical velocity alone"},
      {"F 68 3\nF 18 0.01\n", "The turbidity-current buoyancy of F 18 acts on the vertical velocity alone"},
      // The weight of the water under the fast driver: with a flow through
      // the reach the surface rule of F 181 refuses it first (the classic
      // update moves the surface by the pressure F 181 holds), and the
      // transient methods that set it themselves are not run by F 170.
      {"F 170 1\nF 181 2\nK 2 0 1\nG 6 1 0 0 0.1 1.0\nF 91 21 4\n",
       "F 181 2 adds the weight of the water to the vertical velocity and holds each column's top cell to the "
       "surface pressure, and the classic update of G 6 moves the surface by that pressure"},
      // The fast driver's rows take no quasi-neighbour lists.
      {"F 170 1\nF 137 1\n",
       "The fast flow driver (F 170 1) relaxes u, v, w, k and epsilon over the six neighbours of each cell, and the "
       "quasi-neighbour lists of F 137 1 couple the top cell of a shorter column to the cells of a taller neighbour"},
  };
  for (const Row& r : rows) {
    const Outcome o = run(r.options + "K 1 10\n");
    EXPECT_EQ(o.status, 2) << r.options << o.log;
    EXPECT_NE(o.log.find(r.message), std::string::npos) << r.options << o.log;
    EXPECT_EQ(o.log.find("Iter:"), std::string::npos) << r.options;
  }
  // The same sources under the main driver, and a doubling that only relaxes
  // under the fast driver, are taken (the doubling with a warning).
  const Outcome ok = run("F 50 1\nF 67 1\nF 75 12.0\nF 18 0.01\nK 1 10\n");
  EXPECT_EQ(ok.status, 1) << ok.log;
  const Outcome doubled = run("F 170 1\nF 291 0 2 0\nK 1 10\n");
  EXPECT_EQ(doubled.status, 1) << doubled.log;
  EXPECT_NE(doubled.log.find("Warning for F 291 in control: the doubling of the diagonal of the cells under steep "
                             "bottom faces (F 291) is not made by the fast flow driver (F 170 1)"),
            std::string::npos)
      << doubled.log;
}

namespace {

// The channel example under its lid with the lines added, vegetation in
// columns i 10..12, j 2..4 when asked.
Outcome exampleRun(const std::string& lines, bool vegetation = false) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
  if (vegetation) {
    std::string v;
    for (int i = 10; i <= 12; ++i)
      for (int j = 2; j <= 4; ++j)
        v += "N " + std::to_string(i) + " " + std::to_string(j) + " -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\n";
    dir.write("vegdata", v);
  }
  dir.write("control", reducedControl("channel", {{"F 2 ", "F 2 YWM"}}) + lines);
  Outcome o;
  o.status = dir.run({"OMP_WAIT_POLICY=passive"});
  o.log = dir.boogie();
  if (dir.exists("result.end")) o.cells = readResultFile(dir.read("result.end")).cells;
  return o;
}

// The largest difference of u, v and w between two fields of one grid.
double largestVelocityDifference(const Outcome& a, const Outcome& b) {
  EXPECT_EQ(a.cells.size(), b.cells.size());
  double largest = 0;
  for (const auto& [c, v] : a.cells) {
    auto it = b.cells.find(c);
    if (it == b.cells.end()) return INFINITY;
    for (std::size_t k = 0; k < 3; ++k) largest = std::fmax(largest, std::fabs(v[k] - it->second[k]));
  }
  return largest;
}

}  // namespace

// A 10 m/s wind along the channel example under its lid (a stress of
// 0.164 N/m2 against a bed shear near 0.76 N/m2) under the example's
// relaxation: the main driver converges to the field of the modular driver.
// Before the top cells of the start field took the wind's k and epsilon, the
// first momentum solve met the whole stress on top cells at rest with the
// molecular viscosity alone: they took 24 m/s, and the main driver diverged
// after 13 iterations (the modular one came through the same jump).
TEST(DriverSourcesCase, AWindAlongTheLiddedChannelExampleConvergesUnderTheMainDriver) {
  const Outcome main = exampleRun("F 52 10 1 0\n"), modular = exampleRun("F 52 10 1 0\nF 328 1\n");
  ASSERT_EQ(main.status, 1) << main.log;
  ASSERT_NE(main.log.find("Solution converged"), std::string::npos) << main.log;
  ASSERT_EQ(modular.status, 1) << modular.log;
  double fastest = 0;
  for (const auto& [c, v] : main.cells) fastest = std::fmax(fastest, std::fabs(v[0]));
  // The wind changes the field by about 0.037 m/s at most; the two drivers
  // agree within the convergence bound.
  EXPECT_LT(fastest, 0.6);
  EXPECT_LT(largestVelocityDifference(main, modular), 0.005);
}

// Vegetation over three of the five columns across the channel example
// under grid sequencing: the real grid needs a second pass, whose start
// carried the column level's k and epsilon into the developed field (518 of
// its 900 cells at their floors) and diverged in its first iteration. Now it
// converges to the main driver's field.
TEST(DriverSourcesCase, VegetationUnderGridSequencingConvergesToTheMainDriversField) {
  const Outcome main = exampleRun("F 115 1\n", true), sequenced = exampleRun("F 115 1\nF 152 2\n", true);
  ASSERT_EQ(main.status, 1) << main.log;
  ASSERT_EQ(sequenced.status, 1) << sequenced.log;
  ASSERT_NE(sequenced.log.find("Solution converged"), std::string::npos) << sequenced.log;
  EXPECT_LT(largestVelocityDifference(main, sequenced), 0.005);
}

// F 80 adds a stabiliser to the diagonal of u and v; balanced by its explicit
// twin it vanishes at convergence, so the field is that of F 51 with the same
// f. Unbalanced it was a drag that does not depend on f: the channel's profile
// became a plug flow (the bed cell 0.17 m/s faster, the top 0.05 m/s slower).
TEST(DriverSourcesCase, CoriolisWithItsStabiliserConvergesToTheFieldOfF51) {
  for (const Driver& d : {kDrivers[0], kDrivers[2]}) {
    const Outcome plain = run(d.options + "F 51 0.0001\n");
    const Outcome relaxed = run(d.options + "F 80 0.0001 1\n");
    ASSERT_EQ(plain.status, 1) << plain.log;
    ASSERT_EQ(relaxed.status, 1) << relaxed.log;
    ASSERT_NE(relaxed.log.find("Solution converged"), std::string::npos) << relaxed.log;
    ASSERT_EQ(plain.cells.size(), relaxed.cells.size());
    double largest = 0;
    for (const auto& [c, v] : plain.cells)
      for (int k = 0; k < 2; ++k)
        largest = std::fmax(largest, std::fabs(v[static_cast<std::size_t>(k)] -
                                               relaxed.cells.at(c)[static_cast<std::size_t>(k)]));
    // The convergence bound of the residual leaves a few mm/s.
    EXPECT_LT(largest, 0.005) << d.name;
  }
}

// F 115 2 keeps the sign of its value: a positive one pushes the water on,
// which the reading of vegdata names; a negative one is the drag. The N
// records give a linear resistance whatever F 115 is.
TEST(DriverSourcesCase, APositiveValueUnderF115Of2IsNamed) {
  const std::string warning =
      "Warning for F 115 in control: F 115 2 adds 1000 x half height x u|u| x value to the u and v equations, so a "
      "positive value speeds the water up in the direction it flows (column (10,2) of vegdata has 0.5); a drag needs "
      "a negative value\n";
  struct Row {
    std::string vegdata;
    bool named;
  };
  const Row rows[] = {
      {"V 10 2 0.0 0.3 0.6 2.0 0.5 0.5 0.5 0.5\n", true},
      {"V 10 2 0.0 0.3 0.6 2.0 -0.5 -0.5 -0.5 -0.5\n", false},
      {"N 10 2 0.0 0.3 0.6 2.0 0.5 0.5 0.5 0.5\n", false},
  };
  double speed[2] = {};
  for (const Row& r : rows) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("vegdata", r.vegdata);
    dir.write("control", kChannel + "F 115 2\nK 1 3000\n");
    // N records make a porous zone, which F 115 2 would leave without
    // resistance in w: refused as the file is read (below).
    EXPECT_EQ(dir.run(), &r == &rows[2] ? 2 : 1) << dir.boogie();
    EXPECT_EQ(dir.boogie().find(warning) != std::string::npos, r.named) << r.vegdata << dir.boogie();
    if (&r == &rows[2]) break;
    Outcome o;
    o.cells = readResultFile(dir.read("result.end")).cells;
    speed[&r - rows] = mean(o, 0, [](const CellPlace& c) { return c.x > 8 && c.x < 9 && c.y < 1; });
  }
  // The named value speeds up the water in its column, the negative one
  // slows it.
  EXPECT_GT(speed[0], speed[1] + 0.01) << speed[0] << " " << speed[1];
}

// Only 1 and 2 add terms of their own (101 the momentum of F 513): another
// value adds nothing to V, A or C records and gives the N records of a
// porous zone what every value above 0 gives them; the reading of vegdata
// says which.
TEST(DriverSourcesCase, AnF115ValueWithoutATermOfItsOwnIsNamed) {
  const std::string profile = "V 10 2 0.0 0.3 0.6 2.0 -0.5 -0.5 -0.5 -0.5\n";
  const std::string porous = "N 10 2 0.0 0.3 0.6 2.0 0.5 0.5 0.5 0.5\n";
  const std::string none = "Warning for F 115 in control: F 115 250 adds no term to the flow: only 1 and 2 add the "
                           "drag of the V, A and C records of vegdata, 101 shares out the momentum of F 513 (here 0), "
                           "and every value above 0 takes the N records of a porous zone, which this file does not "
                           "hold\n";
  const std::string asOne = "Warning for F 115 in control: F 115 101 takes the N records of vegdata (a porous zone) "
                            "as every value above 0 does, and adds nothing of its own: only 1 and 2 select terms of "
                            "their own, and 101 with F 513 shares out its momentum; it gives the flow of F 115 1\n";
  const struct {
    std::string vegdata, lines, said;  // said: the whole warning, or empty for none
  } rows[] = {
      {profile, "F 115 250\n", none},
      {porous, "F 115 101\n", asOne},
      {profile, "F 115 1\n", ""},
      {porous, "F 115 1\n", ""},
      {profile, "F 115 101\nF 513 1\n", ""},
  };
  for (const auto& r : rows) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("vegdata", r.vegdata);
    dir.write("control", kChannel + r.lines + "K 1 3\n");
    EXPECT_LE(dir.run(), 1) << dir.boogie();
    const std::string log = dir.boogie();
    if (r.said.empty())
      EXPECT_EQ(log.find("Warning for F 115"), std::string::npos) << r.lines << log;
    else
      EXPECT_NE(log.find(r.said), std::string::npos) << r.lines << log;
  }
}

// N records give a porous zone a linear resistance in u, v and w; F 115 2
// leaves w without any term, and the flow through the zone does not
// converge (the channel with a porous block of value 0.5: residual 245
// through 6 000 iterations). Refused as the file is read, before the first
// iteration, under every driver; F 115 1 takes the same file and converges.
TEST(DriverSourcesCase, APorousZoneUnderF115Of2IsRefusedAndConvergesUnderF115Of1) {
  std::string vegdata;
  for (int i = 10; i <= 12; ++i)
    for (int j = 2; j <= 4; ++j) vegdata += "N " + std::to_string(i) + " " + std::to_string(j) + " -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\n";
  for (const std::string driver : {"", "F 170 1\n", "F 328 1\n"}) {
    SCOPED_TRACE(driver);
    for (const char* option : {"F 115 2\n", "F 115 1\n"}) {
      CaseDir dir;
      dir.write("koosurf", straightChannelKoosurf());
      dir.write("vegdata", vegdata);
      dir.write("control", kChannel + option + "K 1 2000\n" + driver);
      const int status = dir.run({"OMP_WAIT_POLICY=passive"});
      const std::string log = dir.boogie();
      if (option[6] == '2') {
        EXPECT_EQ(status, 2) << log;
        EXPECT_NE(log.find("Error for F 115 in control: vegdata holds N records, a porous zone whose linear resistance "
                           "acts on u, v and w alike, and F 115 2 leaves the w equation without any term"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Iter: 1,"), std::string::npos) << log;
      } else {
        EXPECT_EQ(status, 1) << log;
        EXPECT_NE(log.find("Solution converged"), std::string::npos) << log;
      }
    }
  }
}

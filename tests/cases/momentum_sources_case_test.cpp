// The momentum sources on the real engine: each option runs in the main flow
// driver of the fixed-lid channel (letter Y, then W) and ends normally; a
// thermocline temperature without the temperature component is refused when
// the control file is read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/validation.h"

namespace {

const std::string kChannel =
    "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nK 1 30\n";

std::string example(const std::string& name, const std::string& file) {
  return readTextFile(std::string(TOVAK_SOURCE_DIR) + "/examples/" + name + "/" + file);
}

// Runs the channel example with its control and the lines added; the run's
// directory is kept for its files.
void runChannel(const CaseDir& dir, const std::string& lines) {
  dir.write("koosurf", example("channel", "koosurf"));
  dir.write("control", example("channel", "control") + lines);
  EXPECT_EQ(dir.run(), 1) << lines << dir.boogie();
}

// The values of a component file, one per cell.
std::vector<double> componentValues(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// The top speed of field a and the largest difference of a cell's velocity
// between a and b (every cell of a in b, or infinity).
std::pair<double, double> speedsApart(const ResultField& a, const ResultField& b) {
  double top = 0.0, apart = 0.0;
  for (const auto& [n, u] : a.cells) {
    if (!b.cells.count(n)) return {top, INFINITY};
    const std::vector<double>& v = b.cells.at(n);
    top = std::fmax(top, std::hypot(u[0], u[1], u[2]));
    apart = std::fmax(apart, std::hypot(u[0] - v[0], u[1] - v[1], u[2] - v[2]));
  }
  return {top, apart};
}

}  // namespace

TEST(MomentumSourcesCase, EachSourceRunsInTheMainDriver) {
  struct Row {
    const char* name;
    std::string options;
    std::string vegdata;
  };
  const Row rows[] = {
      {"density gradients (F 67, F 40)", "F 67 1\nF 40 1.0\nF 64 0\n", ""},
      {"thermocline (F 75)", "F 67 1\nF 75 12.0\n", ""},
      {"vegetation (F 115)", "F 115 1\n", "V 8 3 0.0 0.3 0.6 0.9 1 1 1 1\n"},
      {"dune drag (F 498)", "F 498 1\n", ""},
      {"roughness-layer drag (F 189)", "F 189 1 0.5\n", ""},
      {"turbidity current (F 18)", "F 18 0.01\n", ""},
      {"the same with four chunks", "F 206 4\nF 189 1 0.5\nF 115 1\nF 18 0.01\n", "V 8 3 0.0 0.3 0.6 0.9 1 1 1 1\n"},
  };
  for (const Row& r : rows) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    if (!r.vegdata.empty()) dir.write("vegdata", r.vegdata);
    dir.write("control", kChannel + r.options);
    EXPECT_EQ(dir.run(), 1) << r.name << "\n" << dir.boogie();
    EXPECT_EQ(dir.boogie().find("not available"), std::string::npos) << r.name;
    EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << r.name << "\n" << dir.boogie();
  }
}

// A thermocline without components is accepted: without the temperature of
// component 0 there is no buoyancy, which the log says.
TEST(MomentumSourcesCase, AThermoclineWithoutComponentsIsAcceptedWithAWarning) {
  CaseResult r = runControl("F 75 12.0\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
  EXPECT_TRUE(r.has("Warning: F 75 without water-quality components (F 50, F 67 1): no thermocline buoyancy\n"))
      << r.boogie;
}

// A vegetation resistance out of range is taken as written and named once,
// with or without F 1 D, and the run keeps its normal end. With F 1 D each
// cell of the column is reported as well ("Error in setting porosity", a
// debugging report). Column (8,3) of the 23 x 8 grid (nx and ny printed as 25
// and 10) at the one time level, weight 1.
TEST(MomentumSourcesCase, AVegetationValueOutOfRangeIsNamedWithOrWithoutF1D) {
  std::string outcome[2];
  for (int withD = 0; withD <= 1; ++withD) {
    SCOPED_TRACE(withD);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("vegdata", "V 8 3 0.9 0.95 0.97 0.99 2e7 0 0 0\n");
    dir.write("control", kChannel + "F 115 1\nF 2 YWM\n" + (withD ? "F 1 D\n" : ""));
    EXPECT_EQ(dir.run(), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("The run ends with status"), std::string::npos) << log;
    const std::string warning =
        "cells of the vegetation (vegdata) take a value outside -1e+07..1e+06 at 0 s, the first cell ";
    const std::size_t named = log.find(warning);
    ASSERT_NE(named, std::string::npos) << log;
    EXPECT_EQ(log.find(warning, named + 1), std::string::npos) << "named once per run";
    EXPECT_NE(log.find(" of column (8,3) the value 2.000000e+07; the values are taken as written", named),
              std::string::npos)
        << log;
    outcome[withD] = dir.read("result.end");
    const std::string head = "Error in setting porosity: value (";
    const std::size_t at = log.find(head);
    if (!withD) {
      EXPECT_EQ(at, std::string::npos) << log;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t close = log.find(") = 2.000000e+07 \ni=8,j=3,b=", at);
    ASSERT_NE(close, std::string::npos) << log;
    EXPECT_EQ(log.find_first_not_of("0123456789", at + head.size()), close) << log;
    EXPECT_NE(log.find(",nx=25,ny=10,iTime=0\nmidt = 1.000000e+00,\n", close), std::string::npos) << log;
  }
  // The debugging letter changes the log only.
  EXPECT_FALSE(outcome[0].empty());
  EXPECT_EQ(outcome[0], outcome[1]);
}

// Water of one density throughout only weighs on the pressure: the steady
// channel with one component, 0 deg C everywhere, settles under a thermocline
// at 1, 19.75 or 40 deg C to the flow it has without one (before, its
// velocities moved by 0.16, 4.5 and 21 % of the top speed and its pressures
// by 0.73 to 109 Pa), and the reading
// says that the temperature itself is not used.
TEST(MomentumSourcesCase, UniformWaterUnderAThermoclineFlowsAsWithout) {
  CaseDir without;
  runChannel(without, "F 50 1\n");
  const ResultField base = readResultFile(without.read("result.end"));
  ASSERT_EQ(base.cells.size(), 900u);
  double top = 0.0;
  for (const auto& [n, f] : base.cells) top = std::fmax(top, std::hypot(f[0], f[1], f[2]));
  ASSERT_GT(top, 0.3);
  for (const char* value : {"1", "19.75", "40"}) {
    SCOPED_TRACE(value);
    CaseDir with;
    runChannel(with, std::string("F 50 1\nF 75 ") + value + "\n");
    EXPECT_TRUE(with.boogieHas(
        std::string("Warning for F 75 in control: the thermocline buoyancy weighs each cell's water against the mean "
                    "density of the water (component 0 read as its temperature in deg C). Against water at the "
                    "thermocline temperature of ") +
        value +
        " deg C every cell would weigh more or less by the same amount, a hydrostatic pressure that moves nothing, "
        "so the temperature is not used: every value of F 75 gives the same flow"))
        << with.boogie();
    const ResultField f = readResultFile(with.read("result.end"));
    ASSERT_EQ(f.cells.size(), base.cells.size());
    double moved = 0.0, pressure = 0.0;
    for (const auto& [n, b] : base.cells) {
      const std::vector<double>& a = f.cells.at(n);
      moved = std::fmax(moved, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
      pressure = std::fmax(pressure, std::fabs(a[5] - b[5]));
    }
    // The threads' sums differ from run to run by up to 1e-6 of the top
    // speed and 3e-4 Pa (the same control run twice).
    EXPECT_LE(moved, 1e-5 * top);
    EXPECT_LE(pressure, 0.01);
  }
}

// Water of one density throughout weighs only on the pressure, under every
// form of the density forces and every driver that computes them: the
// channel with its banks (bed-following cells, the bank columns shallower
// than the middle ones) and one component at 0 deg C everywhere settles to
// the flow it has without F 40. Before, the forms that sum whole densities
// over cells of one index in neighbouring columns, which lie at different
// heights there, drove a flow of their own: the column-mean form (F 69 first
// value 2) moved the field by 2.18 times the top speed under the main, the
// modular, the fast driver and grid sequencing (the last never converged),
// with its factor (3) by 0.68 times; the hydrostatic driver's column forces
// moved the bank columns at 1.0 m/s at the bed and -0.76 m/s at the top, the
// depth-averaged driver's at 0.68 m/s. The surface-following form (second
// value 3) and the level-wise form of fixed levels (F 64 0) compare at equal
// depths or levels and held before as now.
TEST(MomentumSourcesCase, WaterOfOneDensityFlowsAsWithoutItsDensityForces) {
  struct Driver {
    const char* name;
    std::string lines;
    const char* result;
  };
  struct Form {
    const char* name;
    std::string lines;
    bool allDrivers;
  };
  const std::vector<Driver> drivers = {
      // They converge within 200 iterations, grid sequencing within 30 on
      // the real grid (with the column-mean form as it was, none did).
      {"main driver", "K 1 400\n", "result.end"},
      {"modular driver (F 328 1)", "K 1 400\nF 328 1\n", "result.end"},
      {"fast driver (F 170 1)", "K 1 400\nF 170 1\n", "result.end"},
      {"grid sequencing (F 152 2)", "K 1 30\nF 152 2\n", "result.end"},
      // On two threads these drivers' fields after 30 iterations differ
      // from run to run by up to 4e-3 of the top speed; on one they repeat.
      {"hydrostatic driver (F 68 1)", "F 68 1\nK 1 30\nP 10 30\nF 206 1\n", "result.0000"},
      {"depth-averaged driver (F 68 3)", "F 68 3\nK 1 30\nP 10 30\nF 206 1\n", "result.0000"},
  };
  // The hydrostatic and depth-averaged drivers have one form of their own,
  // whatever F 69 says; the three-dimensional drivers share theirs, whose
  // forms that compare at equal depths or levels the main driver holds.
  const std::vector<Form> forms = {
      {"column-mean form (F 69 2)", "F 40 1\nF 69 2 0 0 0 0 0 0\n", true},
      {"column-mean form with its factor (F 69 3)", "F 40 1\nF 69 3 0 0 0 0 0 0\n", true},
      {"surface-following form (F 69 0 3)", "F 40 1\nF 69 0 3 0 0 0 0 0\n", false},
      {"level-wise form (F 64 0)", "F 40 1\nF 64 0\n", false},
  };
  std::map<std::string, ResultField> bases;  // by the lines of the run without F 40
  for (const Driver& d : drivers) {
    const bool columns = d.lines.find("F 68") != std::string::npos;
    for (const Form& f : forms) {
      if (columns && &f != &forms.front()) continue;  // their one form
      if (!columns && !f.allDrivers && &d != &drivers.front()) continue;
      SCOPED_TRACE(std::string(d.name) + ", " + (columns ? "F 40 1" : f.name));
      const std::string grid = f.lines.find("F 64 0") != std::string::npos ? "F 64 0\n" : "";
      const std::string baseLines = "F 67 1\n" + d.lines + grid;
      if (!bases.count(baseLines)) {
        CaseDir without;
        runChannel(without, baseLines);
        ASSERT_TRUE(without.exists(d.result)) << without.boogie();
        bases[baseLines] = readResultFile(without.read(d.result));
      }
      CaseDir with;
      runChannel(with, "F 67 1\n" + d.lines + (columns ? std::string("F 40 1\n") : f.lines));
      if (!with.exists(d.result)) {
        ADD_FAILURE() << "no result: " << with.boogie().substr(with.boogie().size() > 600 ? with.boogie().size() - 600 : 0);
        continue;
      }
      const ResultField& base = bases[baseLines];
      const ResultField field = readResultFile(with.read(d.result));
      ASSERT_GE(base.cells.size(), 900u);
      double top = 0.0, moved = 0.0;
      for (const auto& [n, b] : base.cells) {
        top = std::fmax(top, std::hypot(b[0], b[1], b[2]));
        ASSERT_TRUE(field.cells.count(n)) << n;
        const std::vector<double>& a = field.cells.at(n);
        moved = std::fmax(moved, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
      }
      ASSERT_GT(top, 0.3);
      EXPECT_LE(moved, 1e-3 * top);
    }
  }
  // Water laden alike throughout under the turbidity-current buoyancy
  // (F 18), which the sediment loop's flow takes under every driver that
  // reads it: a size that does not settle comes in at 0.001 with the
  // discharge, and after 40 steps of 60 s every cell holds 0.001. The field
  // is that of the loop without F 18 (within 5e-5 of the top speed; before,
  // the uniform weight moved it by 4.66 % under each driver).
  const std::string laden =
      "F 2 YS\nK 1 40\nF 33 60.0 100\nF 489 200\nF 37 2\nS 1 0.0003 0.0\nN 0 1 1.0\nM 1 1 0.001\nP 10 40\nF 206 1\n";
  for (const Driver& d : drivers) {
    if (d.lines.find("F 68") != std::string::npos) continue;  // refused with F 18: no w
    SCOPED_TRACE(std::string(d.name) + ", F 18 1 in water laden alike");
    const std::string driver = d.lines.substr(d.lines.find('\n') + 1);  // without its K 1
    CaseDir without, with;
    runChannel(without, laden + driver);
    runChannel(with, laden + driver + "F 18 1\n");
    ASSERT_TRUE(with.exists("con2res.new")) << with.boogie();
    const std::vector<double> conc = componentValues(with.read("con2res.new"));
    ASSERT_GE(conc.size(), 2u + 2u * 900u);
    for (std::size_t n = 2; n < 2u + 2u * 900u; ++n) ASSERT_NEAR(conc[n], 0.001, 1e-9) << n;
    const ResultField base = readResultFile(without.read("result.0001"));
    const ResultField field = readResultFile(with.read("result.0001"));
    ASSERT_EQ(base.cells.size(), 900u);
    double top = 0.0, moved = 0.0;
    for (const auto& [n, b] : base.cells) {
      top = std::fmax(top, std::hypot(b[0], b[1], b[2]));
      ASSERT_TRUE(field.cells.count(n)) << n;
      const std::vector<double>& a = field.cells.at(n);
      moved = std::fmax(moved, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
    }
    ASSERT_GT(top, 0.3);
    EXPECT_LE(moved, 1e-3 * top);
  }
}

// A lake stratified by temperature alone (a function of height: 20 deg C at
// the surface, 5 deg C at the level 0, the water all but still, 1 l/s) rests
// under the density forces that compare neighbouring columns, on the
// channel's banks whose cells of one index lie at different heights. The
// reference is the same lake without F 40 after its first step of 10 s;
// the bound, 1e-4 m/s, is below 1e-3 of the buoyancy speed of the
// stratification (sqrt(9.81 x 0.00176 x 1.3 m) = 0.15 m/s), and the same
// lake on a flat bed moves 5.5e-5 m/s under the column-mean form. Before,
// the column-mean forms (F 69 2, 3) compared the cells of one index and the
// hydrostatic driver's column forces (F 68 1) its neighbours of one index:
// 3.1 and 3.6 mm/s after the one step, the column-mean form also through
// its column means, which took a shallow bank column's lighter water
// against a deep column's.
TEST(MomentumSourcesCase, AStratifiedLakeOnTheBanksRestsUnderItsDensityForces) {
  const std::string lake =
      "F 237 1 0.001\nF 237 2 0.001\nK 1 1\nF 33 10 20\nF 489 200\nP 10 1\nF 206 1\nF 50 1\nF 67 1\n"
      "G 40 2 1.5 20.0 0.0 5.0\n";
  struct Row {
    const char* name;
    std::string driver, force;
  };
  const Row rows[] = {
      {"column-mean form (F 69 2)", "", "F 40 1\nF 69 2 0 0 0 0 0 0\n"},
      {"column-mean form with its factor (F 69 3)", "", "F 40 1\nF 69 3 0 0 0 0 0 0\n"},
      {"hydrostatic driver (F 68 1)", "F 68 1\n", "F 40 1\n"},
      {"depth-averaged driver (F 68 3)", "F 68 3\n", "F 40 1\n"},
  };
  std::map<std::string, ResultField> bases;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (!bases.count(r.driver)) {
      CaseDir without;
      runChannel(without, lake + r.driver);
      ASSERT_TRUE(without.exists("result.0000")) << without.boogie();
      bases[r.driver] = readResultFile(without.read("result.0000"));
    }
    CaseDir with;
    runChannel(with, lake + r.driver + r.force);
    ASSERT_TRUE(with.exists("result.0000")) << with.boogie();
    const ResultField field = readResultFile(with.read("result.0000"));
    const ResultField& base = bases[r.driver];
    ASSERT_GE(base.cells.size(), 900u);
    double moved = 0.0;
    for (const auto& [n, b] : base.cells) {
      ASSERT_TRUE(field.cells.count(n)) << n;
      const std::vector<double>& a = field.cells.at(n);
      moved = std::fmax(moved, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
    }
    EXPECT_LE(moved, 1e-4);
  }
}

// A density difference still drives the flow, each way by its sign: the
// transient channel from water at 0 deg C takes in water at 40 deg C
// (lighter by 0.8 %), which rides over the water it meets, so that with the
// buoyancy the front stands more stratified (top cells warmer than bottom
// ones, by 4.62 to 5.77 deg C five columns down at 120 s); water at 4 deg C
// is the densest, and dives (its front less stratified). So under the
// thermocline buoyancy (F 75), the column-mean form of the density forces
// (F 40, F 69 2; the sum over the front 215 deg C against 188 without, for
// 4 deg C 18.73 against 18.84) and the hydrostatic driver's column forces
// (F 68 1, F 40: 213 against 194, 19.32 against 19.41).
TEST(MomentumSourcesCase, ALighterInflowRidesOnTopAndADenserOneDives) {
  struct Row {
    double inflow;
    bool moreStratified;
  };
  struct Force {
    const char* driver;
    const char* lines;
  };
  for (const Force& force : {Force{"", "F 75 0\n"}, Force{"", "F 67 1\nF 40 1\nF 69 2 0 0 0 0 0 0\n"},
                             Force{"F 68 1\n", "F 67 1\nF 40 1\n"}})
  for (const Row& r : {Row{40.0, true}, Row{4.0, false}}) {
    SCOPED_TRACE(std::string(force.driver) + force.lines);
    SCOPED_TRACE(r.inflow);
    std::ostringstream lines;
    lines << "K 1 12\nF 33 10 20\nF 489 200\nP 10 12\nF 50 1\nM 1 0 " << r.inflow
          << "\nG 24 3 z 1 0 i 1 0 q 1 0\nP 9 12\n" << force.driver;
    CaseDir without, with;
    runChannel(without, lines.str());
    runChannel(with, lines.str() + force.lines);
    std::vector<double> a = componentValues(without.read("compres.000"));
    std::vector<double> b = componentValues(with.read("compres.000"));
    // 100 columns of 9 cells, numbered from the bed up, 20 along the reach
    // for each of 5 strips; the hydrostatic driver's depth-averaged cells
    // follow them.
    ASSERT_GE(a.size(), 900u);
    ASSERT_EQ(b.size(), a.size());
    a.resize(900);
    b.resize(900);
    double stratWithout = 0.0, stratWith = 0.0;
    int front = 0;
    for (int col = 0; col < 100; ++col) {
      double mean = 0.0;
      for (int k = 0; k < 9; ++k) mean += a[9 * col + k] / 9.0;
      if (mean < 0.1 * r.inflow || mean > 0.9 * r.inflow) continue;
      ++front;
      stratWithout += a[9 * col + 8] - a[9 * col];
      stratWith += b[9 * col + 8] - b[9 * col];
    }
    ASSERT_GE(front, 20);
    EXPECT_GT(stratWithout, 0.0);  // the faster top carries the front ahead
    if (r.moreStratified)
      EXPECT_GT(stratWith, 1.05 * stratWithout);
    else
      EXPECT_LT(stratWith, stratWithout);
  }
}

// A wind of 1 000 m/s without a direction makes the top cells' turbulence
// and viscosity enormous, and so their diagonals, and puts no force on the
// water. The fast driver (F 170 1) measured its residual as the change one
// Jacobi step would make, which such a diagonal hides, and the wind's part
// of the momentum scale was the square of its speed times the surface, a
// million times the inflow's: the fast driver stopped "converged" at its
// first iteration on its start field (top speed 1.13 m/s), the main driver
// at 0.46 m/s, half its top speed off the field it settles on. Measured as
// the main driver measures its residual, on the scale of the force the wind
// puts on the water, both settle on one field: within 1e-4 of the top speed
// (1e-5).
TEST(MomentumSourcesCase, TheFastDriverUnderAStrongWindSettlesOnTheMainDriversField) {
  CaseDir main, fast;
  runChannel(main, "F 52 1000 0 0\n");
  runChannel(fast, "F 52 1000 0 0\nF 170 1\n");
  ASSERT_TRUE(main.exists("result.end") && fast.exists("result.end")) << fast.boogie();
  EXPECT_NE(fast.boogie().find("Iter: 1, Resid"), fast.boogie().rfind("Iter: ")) << fast.boogie();
  const ResultField a = readResultFile(main.read("result.end")), b = readResultFile(fast.read("result.end"));
  const auto [top, apart] = speedsApart(a, b);
  ASSERT_GT(top, 0.3);
  EXPECT_LE(apart, 1e-4 * top) << apart << " of " << top;
}

// A storm of 100 m/s along the channel under the main driver: the serial
// solver (F 206 0, one thread) and two chunks on two threads settle on one
// field, within 1e-3 of the top speed (1.8e-4). On the scale of the square
// of the wind speed times the surface both stopped "converged" 8.9e-3 apart.
TEST(MomentumSourcesCase, AStormSettlesOnOneFieldOnAnyThreadCount) {
  CaseDir serial, threads;
  serial.write("koosurf", example("channel", "koosurf"));
  serial.write("control", example("channel", "control") + "F 52 100 1 0\nF 206 0\n");
  ASSERT_EQ(serial.run({"OMP_NUM_THREADS=1"}), 1) << serial.boogie();
  threads.write("koosurf", example("channel", "koosurf"));
  threads.write("control", example("channel", "control") + "F 52 100 1 0\nF 206 2\n");
  ASSERT_EQ(threads.run({"OMP_NUM_THREADS=2"}), 1) << threads.boogie();
  ASSERT_TRUE(serial.boogie().find("Solution converged") != std::string::npos) << serial.boogie();
  const ResultField a = readResultFile(serial.read("result.end")), b = readResultFile(threads.read("result.end"));
  const auto [top, apart] = speedsApart(a, b);
  ASSERT_GT(top, 0.3);
  EXPECT_LE(apart, 1e-3 * top) << apart << " of " << top;
}

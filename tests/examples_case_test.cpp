// The example projects of examples/ run to a converged flow and write their
// result files; each README shows the pictures of its result.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

const std::string kExamples = std::string(TOVAK_SOURCE_DIR) + "/examples/";

std::string exampleFile(const std::string& example, const std::string& name) {
  std::ifstream in(kExamples + example + "/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string exampleFile(const std::string& name) { return exampleFile("channel", name); }

// Every directory of examples/, sorted.
std::vector<std::string> exampleDirs() {
  std::vector<std::string> out;
  if (DIR* d = opendir(kExamples.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      struct stat st {};
      if (n[0] != '.' && stat((kExamples + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) out.push_back(n);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The examples that run in full here: every one but the channel, which has
// its own test below, and those whose full run takes minutes, which have
// case tests of their own on reduced grids (below).
const char* const kReducedExamples[] = {"settling-basin", "dredged-trench", "widening-reach"};

std::vector<std::string> otherExamples() {
  std::vector<std::string> out;
  for (const std::string& e : exampleDirs())
    if (e != "channel" && std::find(std::begin(kReducedExamples), std::end(kReducedExamples), e) ==
                              std::end(kReducedExamples))
      out.push_back(e);
  return out;
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  std::replace(n.begin(), n.end(), '-', '_');
  return n;
}

}  // namespace

TEST(Examples, TheChannelConvergesAndWritesItsResults) {
  CaseDir dir;
  for (const char* name : {"control", "koosurf"}) {
    const std::string text = exampleFile(name);
    ASSERT_FALSE(text.empty()) << name;
    dir.write(name, text);
  }
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  EXPECT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
  for (const char* name : {"result.end", "ParaView3U.vtk", "tecplfe.dat"}) EXPECT_TRUE(dir.exists(name)) << name;
}

// The three examples are there, and the README of the repository lists every
// example directory.
TEST(Examples, TheReadmeListsEveryExample) {
  const std::vector<std::string> dirs = exampleDirs();
  for (const char* required : {"channel", "flume", "rough-channel"})
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), required), dirs.end()) << required;
  std::ifstream in(std::string(TOVAK_SOURCE_DIR) + "/README.md");
  std::ostringstream s;
  s << in.rdbuf();
  const std::string readme = s.str();
  const auto section = readme.find("\n## Examples\n");
  ASSERT_NE(section, std::string::npos);
  for (const std::string& example : dirs)
    EXPECT_NE(readme.find("(examples/" + example + ")", section), std::string::npos) << example;
}

// Each README shows its two pictures by a relative link, and the pictures are
// there and small.
TEST(Examples, EveryReadmeShowsThePicturesOfItsResult) {
  for (const std::string& example : exampleDirs()) {
    SCOPED_TRACE(example);
    const std::string readme = exampleFile(example, "README.md");
    ASSERT_FALSE(readme.empty());
    for (const char* picture : {"velocity_section.png", "velocity_plan.png"}) {
      EXPECT_NE(readme.find(std::string("](") + picture + ")"), std::string::npos) << picture;
      struct stat st {};
      ASSERT_EQ(stat((kExamples + example + "/" + picture).c_str(), &st), 0) << picture;
      EXPECT_GT(st.st_size, 1000) << picture;
      EXPECT_LT(st.st_size, 200 * 1024) << picture;
    }
  }
}

// Every other example runs to a converged flow, with no error, and writes the
// result file and the 3-D VTK file that scripts/render.py draws.
class EveryExample : public testing::TestWithParam<std::string> {};

TEST_P(EveryExample, ConvergesAndWritesTheFilesOfItsPictures) {
  CaseDir dir;
  for (const char* name : {"control", "koosurf"}) {
    const std::string text = exampleFile(GetParam(), name);
    ASSERT_FALSE(text.empty()) << name;
    dir.write(name, text);
  }
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  EXPECT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Error"), std::string::npos) << dir.boogie();
  for (const char* name : {"result.end", "ParaView3U.vtk"}) EXPECT_TRUE(dir.exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExample, testing::ValuesIn(otherExamples()), testName);

// ---- The sediment and surface examples on reduced grids ----

namespace {

// Writes a sediment example into `dir` on its grid of every other line along
// (the G 1 line given) for 60 steps, without its numbered output, and runs it.
int runReducedSedimentExample(const CaseDir& dir, const std::string& example, const std::string& g1) {
  dir.write("koosurf", reducedKoosurf(example, 2, 1));
  dir.write("control",
            reducedControl(example, {{"G 1 ", g1}, {"K 1 ", "K 1 60"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}}));
  return dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"});
}

}  // namespace

// The settling basin (three sizes, letter S) on a grid of 4 m along for one
// hour: the engine's own sums balance (what came in is found in the outflow,
// the suspension and the bed, within 1 %), the trap efficiency 1 - out / in
// lies between 0 and 1, and the basin keeps more of a coarse size than of a
// finer one, since a size that falls faster reaches the bed sooner.
TEST(ExampleCases, TheSettlingBasinTrapsItsSedimentWithBalancedSums) {
  CaseDir dir;
  ASSERT_EQ(runReducedSedimentExample(dir, "settling-basin", "G 1 23 8 8 3"), 1) << dir.boogie();
  // The last balance table: one row per size and the total (size 0).
  const auto rows = sedimentBalanceRows(dir.boogie());
  ASSERT_GE(rows.size(), 4u) << dir.boogie();
  std::vector<std::vector<double>> last(4);
  for (const auto& r : rows) {
    ASSERT_GE(r.size(), 6u);
    const int size = std::stoi(r[0]);
    if (size < 0 || size > 3) continue;
    last[size].clear();
    for (std::size_t k = 1; k < 6; ++k) last[size].push_back(std::stod(r[k]));
  }
  double efficiency[4] = {};
  for (int size = 0; size <= 3; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    ASSERT_EQ(last[size].size(), 5u);
    const double in = last[size][0], out = last[size][1], suspension = last[size][2], bed = last[size][4];
    // 5 m3/s at 0.0002 of each size for 3600 s, 2650 kg/m3: 9540 kg a size.
    EXPECT_NEAR(in, size == 0 ? 3 * 9540.0 : 9540.0, 1e-6 * in);
    EXPECT_NEAR(in - out - suspension - bed, 0.0, 0.01 * in);
    efficiency[size] = 1.0 - out / in;
    EXPECT_GT(efficiency[size], 0.0);
    EXPECT_LT(efficiency[size], 1.0);
  }
  EXPECT_GT(efficiency[1], efficiency[2]);
  EXPECT_GT(efficiency[2], efficiency[3]);
}

namespace {

// The columns of the timeo lines (time, then the values), the last line.
std::vector<double> lastTimeoLine(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> last;
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::vector<double> v;
    for (double x; w >> x;) v.push_back(x);
    if (!v.empty()) last = v;
  }
  return last;
}

}  // namespace

// The dredged trench on a grid of 4 m along for one hour: the sand the flow
// carries settles where the water slows over the trench, so the bed at the
// upstream end of its floor (x = 40 m, 0.5 m below the channel bed) rises,
// while the water that leaves the trench carries less than it can and takes
// sand from the bed downstream of it (x = 72 m, at 0 before), which is
// lowered. The bed levels come from the engine's timeo file.
TEST(ExampleCases, TheTrenchFillsFromUpstreamAndTheBedBelowItIsLowered) {
  CaseDir dir;
  // Grid lines of the reduced grid along the middle (j = 3): x = 20, 40, 72 m.
  dir.write("timei", "O 0 3 z 6 3 z 11 3 z 19 3\n");
  ASSERT_EQ(runReducedSedimentExample(dir, "dredged-trench", "G 1 28 8 8 1"), 1) << dir.boogie();
  const std::vector<double> last = lastTimeoLine(dir.read("timeo"));
  ASSERT_EQ(last.size(), 4u) << dir.read("timeo");
  EXPECT_GT(last[0], 3000.0);  // the line of the last step but one
  EXPECT_GT(last[2], -0.5 + 0.05) << "the upstream end of the trench floor";
  EXPECT_LT(last[3], -0.005) << "the bed downstream of the trench";
  EXPECT_LT(last[2], 0.0) << "the trench is not yet full";
}

// The dredged trench starts its sediment on the converged flow: its first
// step iterates the flow to convergence (F 489), so that step's balance
// table holds what came in in the outflow, the suspension and the bed within
// 5 %. Started on water at rest with the 20 iterations of a step, the flow's
// continuity left a defect of two thirds of the first step's inflow (197 of
// 286 kg). The example's own grid, one step.
TEST(ExampleCases, TheTrenchSedimentStartsOnAConvergedFlow) {
  CaseDir dir;
  dir.write("koosurf", exampleFile("dredged-trench", "koosurf"));
  dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}}));
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const auto rows = sedimentBalanceRows(dir.boogie());
  ASSERT_FALSE(rows.empty()) << dir.boogie();
  ASSERT_GE(rows.front().size(), 7u);
  ASSERT_EQ(rows.front()[0], "0");
  const double in = std::stod(rows.front()[1]), defect = std::stod(rows.front()[6]);
  EXPECT_NEAR(in, 286.2, 0.1);  // 10 m3/s x 0.00018 x 2650 kg/m3 x 60 s
  EXPECT_LT(std::fabs(defect), 0.05 * in) << "defect " << defect << " kg of " << in << " kg";
}

// The widening reach on a grid of 8 m along for 1000 iterations, its surface
// moved by F 36 21 every 10 (F 105) and held at the outflow faces: the water levels
// of the last grid-line file it writes (koosurf.NNNN, the water level last on
// each line), averaged across each line. The surface slopes down the narrow
// upstream 40 m by about the friction slope of Manning's formula: 0.6 m2/s
// per metre of width at a depth of 0.62 m and M = 50 give
// S = (0.6 / (50 x 0.62^(5/3)))^2 = 7e-4, 0.028 m over 40 m. Where the reach
// widens (x = 40 to 80 m) the water slows and its level rises again, and the
// inlet stands above the outlet.
TEST(ExampleCases, TheWaterSurfaceOfTheWideningReachSlopesDown) {
  CaseDir dir;
  dir.write("koosurf", reducedKoosurf("widening-reach", 2, 1));
  dir.write("control", reducedControl("widening-reach", {{"G 1 ", "G 1 23 13 12 1"}, {"K 1 ", "K 1 1000 100"},
                                                         {"F 91 ", "F 91 21 6"}, {"G 24", ""}}));
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  std::string last;
  for (int n = 0; n < 100; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "koosurf.%04d", n);
    if (!dir.exists(name)) break;
    last = name;
  }
  ASSERT_FALSE(last.empty()) << dir.boogie();
  // Mean water level of every line i across the reach.
  std::map<int, std::pair<double, int>> level;
  std::istringstream in(dir.read(last));
  for (std::string line; std::getline(in, line);) {
    int i = 0, j = 0;
    double x = 0, y = 0, bed = 0, water = 0;
    if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &bed, &water) != 6) continue;
    level[i].first += water;
    level[i].second += 1;
  }
  ASSERT_EQ(level.size(), 21u) << last;
  std::vector<double> mean;
  for (const auto& [i, sum] : level) mean.push_back(sum.first / sum.second);
  EXPECT_GT(mean.front(), mean.back() + 0.005) << "inlet against outlet";
  // Lines 1..6 run along the narrow reach (x = 0..40 m), 6..11 along the widening.
  for (int k = 1; k <= 5; ++k) EXPECT_LT(mean[k], mean[k - 1]) << "line " << k + 1;
  EXPECT_GT(mean[0] - mean[5], 0.3 * 0.028);
  EXPECT_LT(mean[0] - mean[5], 2.0 * 0.028);
  EXPECT_GT(mean[10], mean[5]) << "the level rises where the reach widens";
}

namespace {

// The lines of the log that are not blank, without trailing blanks.
std::vector<std::string> logTextLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto end = line.find_last_not_of(" \t\r");
    if (end != std::string::npos) out.push_back(line.substr(0, end + 1));
  }
  return out;
}

// The names of the numbered plan files in the directory (pav2_00000.vtk ...).
std::vector<std::string> planFiles(const CaseDir& dir) {
  std::vector<std::string> out;
  for (int n = 0; n < 100; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "pav2_%05d.vtk", n);
    if (dir.exists(name)) out.push_back(name);
  }
  return out;
}

}  // namespace

// A failed sediment run in the directory of a good one: the trench on its
// reduced grid for 6 steps of 60 s, its bed levels at three grid points in
// timeo (lines from step 2 on). The failed run leaves the good run's timeo
// byte for byte (it used to leave it empty, or cut short to the failed run's
// lines), keeps its own series under the name the log gives, names every plan
// file the failure wrote, and ends its log with its error: a flow that
// diverges in step 1 (letter S goes on to the end, status 2), a discharge of
// 1e8 m3/s from 210 s on (diverges in step 4, after three timeo lines), and a
// time step so long that the bed change splits the grid (status -77).
TEST(ExampleCases, AFailedTrenchRunKeepsTheSeriesOfTheGoodOne) {
  const std::string print = "O 0 3 z 6 3 z 11 3 z 19 3\n";
  struct Case {
    const char* name;
    std::pair<std::string, std::string> change;
    std::string timei;
    int status;
    std::string error;  // the run's error, the last text of the log
    int failedLines;    // the lines of the failed run's own timeo
  };
  const Case cases[] = {
      {"a discharge of 5e6 m3/s", {"F 237 1 ", "F 237 1 5e6"}, print, 2, "Solution diverged after ", 0},
      {"a discharge of 1e8 m3/s from 210 s (no M inflow)",
       {"M 1 ", ""},
       print + "D 0 10 10 0 0 0 0 0 0 0\nD 200 10 10 0 0 0 0 0 0 0\nD 210 1e8 1e8 0 0 0 0 0 0 0\n"
               "D 1e6 1e8 1e8 0 0 0 0 0 0 0\n",
       2, "Solution diverged after ", 3},
      {"a time step of 1e308 s", {"F 33 ", "F 33 1e308 20"}, print, 256 - 77,
       "Error: Grid split for cross-section no ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
    dir.write("timei", print);
    const std::vector<std::pair<std::string, std::string>> reduced = {
        {"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}};
    dir.write("control", reducedControl("dredged-trench", reduced));
    const std::vector<std::string> env = {"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"};
    ASSERT_EQ(dir.run(env), 1) << dir.boogie();
    const std::string good = dir.read("timeo");
    ASSERT_EQ(std::count(good.begin(), good.end(), '\n'), 5) << good;  // steps 2..6
    EXPECT_FALSE(dir.exists("timeo.run"));
    const std::vector<std::string> goodPlans = planFiles(dir);

    auto failing = reduced;
    failing.push_back(c.change);
    // A discharge driven through the trench leaves by the outflow group too.
    if (c.change.second == "F 237 1 5e6") failing.push_back({"F 237 2 ", "F 237 2 5e6"});
    dir.write("control", reducedControl("dredged-trench", failing));
    dir.write("timei", c.timei);
    EXPECT_EQ(dir.run(env), c.status) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_TRUE(dir.read("timeo") == good) << "timeo: " << dir.read("timeo");
    ASSERT_TRUE(dir.exists("timeo.run"));
    const std::string own = dir.read("timeo.run");
    EXPECT_EQ(std::count(own.begin(), own.end(), '\n'), c.failedLines) << own;
    // The line that names the files of the failed run names its timeo.
    const auto named = log.find("The failed run wrote ");
    ASSERT_NE(named, std::string::npos) << log;
    const std::string namedLine = log.substr(named, log.find('\n', named) - named);
    EXPECT_NE(namedLine.find("timeo.run"), std::string::npos) << namedLine;
    EXPECT_NE(namedLine.find("; the files of the earlier run are left as they were"), std::string::npos) << namedLine;
    // Every plan file that the failure wrote is named in the log.
    for (const std::string& plan : planFiles(dir)) {
      if (std::find(goodPlans.begin(), goodPlans.end(), plan) != goodPlans.end()) continue;
      EXPECT_NE(log.find(plan), std::string::npos) << plan << " is not named in\n" << log;
    }
    const std::vector<std::string> lines = logTextLines(log);
    ASSERT_GE(lines.size(), 2u) << log;
    EXPECT_EQ(lines.back().rfind(c.error, 0), 0u) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  }
}

// A sediment step that breaks the bed fails the run whatever the debugging
// letter: the trench without F 1 D on its reduced grid, run well for 6 steps
// and then again with a time step so long that the step's sums are no longer
// finite (1e308 s) or that its bed change empties a cross-section of the
// channel (1e7 s). The run ends with status 2 and that error at the end of its
// log, within the first step, and leaves the good run's `con2res.new` and
// `timeo` as they were.
TEST(ExampleCases, ASedimentStepThatBreaksTheBedFailsTheRunWithoutDebugging) {
  struct Case {
    const char* timeStep;
    std::string error;
  };
  const Case cases[] = {
      {"F 33 1e308 20", "Error: the sediment sums of time step 1 are not finite (Bedchange inf kg, "},
      {"F 33 1e7 20", "Error: the bed change of time step 1 left cross-section no "},
  };
  const std::string print = "O 0 3 z 6 3 z 11 3 z 19 3\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeStep);
    CaseDir dir;
    dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
    dir.write("timei", print);
    std::vector<std::pair<std::string, std::string>> reduced = {
        {"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}, {"F 1 D", ""}};
    dir.write("control", reducedControl("dredged-trench", reduced));
    const std::vector<std::string> env = {"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"};
    ASSERT_EQ(dir.run(env), 1) << dir.boogie();
    const std::string goodConres = dir.read("con2res.new"), goodTimeo = dir.read("timeo");
    ASSERT_FALSE(goodConres.empty());

    reduced.push_back({"F 33 ", c.timeStep});
    dir.write("control", reducedControl("dredged-trench", reduced));
    EXPECT_EQ(dir.run(env), 2) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Continuity: Bedchange inf"), std::string::npos) << log;
    const std::vector<std::string> lines = logTextLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(c.error, 0), 0u) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(dir.read("con2res.new") == goodConres) << "con2res.new was replaced";
    EXPECT_TRUE(dir.read("timeo") == goodTimeo) << "timeo was replaced";
  }
}

// A sediment run whose flow diverges through any driver: the trench on its
// reduced grid for 6 steps, run well, then again with 5e6 m3/s through the
// fast, hydrostatic, depth-averaged or modular driver. The divergence is the
// run's error in each: status 2, and the log ends with "Solution diverged
// after ...", repeated after the line of the failed run's series.
TEST(ExampleCases, ADivergedSedimentFlowIsTheRunsErrorInEveryDriver) {
  const char* const drivers[] = {"F 170 1", "F 68 1", "F 68 3", "F 328 1"};
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    CaseDir dir;
    dir.write("koosurf", reducedKoosurf("dredged-trench", 2, 1));
    dir.write("timei", "O 0 3 z 6 3 z 11 3 z 19 3\n");
    std::vector<std::pair<std::string, std::string>> reduced = {
        {"G 1 ", "G 1 28 8 8 1"}, {"K 1 ", "K 1 6"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""}};
    dir.write("control", reducedControl("dredged-trench", reduced));
    const std::vector<std::string> env = {"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"};
    ASSERT_EQ(dir.run(env), 1) << dir.boogie();

    reduced.push_back({"F 237 1 ", "F 237 1 5e6"});
    reduced.push_back({"F 237 2 ", "F 237 2 5e6"});
    dir.write("control", reducedControl("dredged-trench", reduced) + driver + "\n");
    EXPECT_EQ(dir.run(env), 2) << dir.boogie();
    const std::string log = dir.boogie();
    const auto series = log.find("The failed run wrote ");
    ASSERT_NE(series, std::string::npos) << log;
    EXPECT_NE(log.substr(series, log.find('\n', series) - series).find("timeo.run"), std::string::npos) << log;
    const std::vector<std::string> lines = logTextLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Solution diverged after ", 0), 0u) << log.substr(series);
  }
}

// A statistics file that cannot be opened ends the run with status -3 (253)
// and its error at the end of the log, naming the file and why: `bootime` of
// debugging letter H in the trench (its own name, or its name while the run
// lasts, held by a directory) and `cellvol` of F 212 12 in the channel.
TEST(ExampleCases, AStatisticsFileThatCannotBeOpenedEndsWithItsError) {
  struct Case {
    const char* example;
    const char* control;  // the reduced grid and the letter or option that writes the file
    const char* directory;
    std::string error;
  };
  const Case cases[] = {
      {"dredged-trench", "G 1 28 8 8 1\nF 1 H\n", "bootime",
       "Error: cannot open file 'bootime' of debugging letter H (written as 'bootime.run' while the run lasts): "
       "'bootime' is a directory"},
      {"dredged-trench", "G 1 28 8 8 1\nF 1 H\n", "bootime.run",
       "Error: cannot open file 'bootime' of debugging letter H (written as 'bootime.run' while the run lasts): "
       "'bootime.run' is a directory"},
      {"channel", "G 1 13 8 11 1\nF 212 12\n", "cellvol",
       "Error: cannot open file 'cellvol' for the cell statistics of F 212 12 ('cellvol' is a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    CaseDir dir;
    dir.write("koosurf", reducedKoosurf(c.example, 2, 1));
    dir.write("control", reducedControl(c.example, {{"K 1 ", "K 1 2"}, {"P 10", ""}, {"F 329", ""}, {"G 24", ""},
                                                    {"F 1 D", ""}, {"G 1 ", ""}}) +
                             c.control);
    dir.mkdir(c.directory);
    EXPECT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 256 - 3) << dir.boogie();
    const std::vector<std::string> lines = logTextLines(dir.boogie());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.error) << dir.boogie();
  }
}

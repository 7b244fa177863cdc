// Thread count and F 164 31 on the real engine: a short sediment run (letter
// S, five steps of a sand bed under the straight channel of 20 x 5 columns,
// k-epsilon) with the column-block relaxation F 164 31 writes the same files on one
// thread and on three (F 206; fewer on a smaller machine, but more than one):
// the result file, the concentrations and the bed; under every flow driver
// the sediment loop can call (the main driver, F 68 1, 3 and 4, F 170 1,
// F 328 1). Without F 164 the hydrostatic driver's results differ
// between the two. The flow alone is covered by
// SolverStrategiesCase.DeterministicStrategiesWriteTheSameFieldForAnyThreadCount.
// A sediment step whose three-dimensional flow runs out of its inner
// iterations and misses more than 5 % of its inflow fails the run, so each
// driver gets the inner iterations its run needs to go to its end: the
// main, the fast and the modular driver 500 in the first step (F 489) and
// 250 in each later one, where every step's flow settles; F 68 4 60, where
// its steps do not settle but each closes within 1 % of its inflow (250
// settle it, but its depth-averaged part runs every inner iteration, a
// minute and a half on three threads of a loaded machine); the hydrostatic
// and the depth-averaged driver, which run all their inner iterations
// without a residual limit, two.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

const std::string kSand = "F 2 YS\nG 1 23 8 7 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n"
                          "F 37 2\nK 1 5\nF 11 2.65 0.05\nS 1 0.0003 0.04\nN 0 1 1.0\nM 1 1 0.0002\n"
                          "P 10 5\nF 164 31\n";

struct SandRun {
  CaseDir dir;
  int status = -1;
  explicit SandRun(int threads, const std::string& driver = "", const std::string& base = kSand) {
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", base + driver + "F 206 " + std::to_string(threads) + "\n");
    status = dir.run({"OMP_NUM_THREADS=" + std::to_string(threads), "OMP_WAIT_POLICY=passive"});
  }
  // A file without its first line (which holds the run time).
  std::string body(const std::string& name) const {
    const std::string text = dir.read(name);
    return text.substr(text.find('\n') + 1);
  }
  std::string line(const std::string& start) const {
    const std::string log = dir.boogie();
    const std::size_t at = log.rfind(start);
    return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
  }
};

struct Driver {
  const char* name;
  std::string line;
};
const std::string kSettled = "F 33 60 250\nF 489 500\n";
const std::string kTwo = "F 33 60 2\n";
const Driver kDrivers[] = {{"main", kSettled},
                           {"hydrostatic", kTwo + "F 68 1\n"},
                           {"depth-averaged", kTwo + "F 68 3\n"},
                           {"F 68 4", "F 33 60 60\nF 68 4\n"},
                           {"fast", kSettled + "F 170 1\n"},
                           {"modular", kSettled + "F 328 1\n"}};
// Grid sequencing (F 152) runs twenty passes of its levels per step, minutes
// for this table: its own case tests run its levels on one and two threads.

}  // namespace

TEST(ThreadCountCase, ColumnBlocksGiveTheSameSedimentRunOnOneAndThreeThreads) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.name);
    const SandRun one(1, d.line), three(3, d.line);
    ASSERT_EQ(one.status, 1) << one.dir.boogie();
    ASSERT_EQ(three.status, 1) << three.dir.boogie();
    // The two runs really differ in their thread count.
    ASSERT_TRUE(one.dir.boogieHas("Number of threads: 1 (F 206)")) << one.dir.boogie();
    ASSERT_FALSE(three.dir.boogieHas("Number of threads: 1 (F 206)")) << three.dir.boogie();
    ASSERT_TRUE(one.dir.exists("result.0000")) << one.dir.boogie();
    for (const char* name : {"result.0000", "con2res.new"}) {
      ASSERT_TRUE(one.dir.exists(name)) << name;
      EXPECT_EQ(one.body(name), three.body(name)) << name;
    }
    const std::string bed = one.line("Total change in bed levels");
    ASSERT_FALSE(bed.empty()) << one.dir.boogie();
    EXPECT_EQ(bed, three.line("Total change in bed levels"));
  }
}

// The rows above hold through F 164 31: without it the hydrostatic driver's
// in-place relaxation gives another field on three threads.
TEST(ThreadCountCase, WithoutColumnBlocksTheHydrostaticRunDependsOnTheThreads) {
  std::string base = kSand;
  base.erase(base.find("F 164 31\n"));
  const SandRun one(1, kTwo + "F 68 1\n", base), three(3, kTwo + "F 68 1\n", base);
  ASSERT_EQ(one.status, 1) << one.dir.boogie();
  ASSERT_EQ(three.status, 1) << three.dir.boogie();
  ASSERT_FALSE(three.dir.boogieHas("Number of threads: 1 (F 206)")) << three.dir.boogie();
  EXPECT_NE(one.body("con2res.new"), three.body("con2res.new"));
}

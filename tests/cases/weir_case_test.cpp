// A weir across the sloping flume on the real engine (five columns of 2 m
// across, the semi-implicit surface of F 36 9 under the second surface driver
// of F 323 1): the weir's line of columns i = 16 (x 56..60 m), j = 2..6, holds
// the water upstream at the level of the weir formula for the whole discharge
// crossing it, crest + (Q / C)^(1/n) with Q = 5 m3/s, a level far above the
// flume's normal depth (0.486 m). The point at x = 56 m is the upstream edge
// of the weir's columns; upstream of it the deep, slow water (some 0.3 m/s)
// loses a millimetre to friction over the reach.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/flume.h"

namespace {

struct WeirRow {
  const char* name;
  double crest, coefficient, exponent;
};

}  // namespace

TEST(WeirCase, TheWaterUpstreamStandsAtTheHeadOfTheWeirFormula) {
  // C is the coefficient of the whole weir: 3 (the head of 1.406 m), and 17
  // of a 10 m crest of 1.7 per metre (0.442 m), which the reading takes.
  const WeirRow rows[] = {{"C 3", 0.3, 3.0, 1.5}, {"C 17", 0.3, 17.0, 1.5}};
  for (const WeirRow& w : rows) {
    SCOPED_TRACE(w.name);
    CaseDir dir;
    dir.write("koosurf", flumecase::koosurf(6));
    char weir[120];
    std::snprintf(weir, sizeof weir, "F 323 1\nF 36 9\nG 28 16 16 2 6 %g %g %g\n", w.crest, w.coefficient,
                  w.exponent);
    dir.write("control", flumecase::controlAcross(6, 3, 0, weir + flumecase::kExampleSolver));
    const int status = dir.run();
    const std::string log = dir.boogie();
    ASSERT_EQ(status, 1) << log;
    ASSERT_NE(log.find("Solution converged\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Warning for G 28"), std::string::npos) << log;
    const std::string name = flumecase::levelFileName(dir.path());
    ASSERT_FALSE(name.empty());
    std::map<long, std::pair<double, int>> level;
    for (const flumecase::Point& p : flumecase::readLevels(dir.read(name))) {
      level[std::lround(p.x)].first += p.zs;
      level[std::lround(p.x)].second += 1;
    }
    auto mean = [&](long x) { return level.at(x).first / level.at(x).second; };
    const double head = std::pow(flumecase::kQ / w.coefficient, 1.0 / w.exponent);
    const double hand = w.crest + head;
    // The upstream edge of the weir within 1 % of the head over the crest
    // (C 3: 1.7015 m for 1.7057, 0.3 %; C 17: 0.7413 m for 0.7421, 0.2 %),
    // and the reach upstream at that level, rising by its friction only.
    EXPECT_NEAR(mean(56), hand, 0.01 * head) << "hand figure " << hand;
    for (long x = 0; x < 56; x += 4) {
      EXPECT_GE(mean(x), mean(56) - 1e-4) << x;
      EXPECT_LE(mean(x), hand + 0.05 * head) << x;
    }
    // Downstream the water falls to the outlet's level.
    EXPECT_LT(mean(80), 0.5);
  }
}

// Only the semi-implicit surface of F 36 9 under the second driver holds a
// weir: under another method the reading says that G 28 changes nothing.
TEST(WeirCase, AWeirOutsideTheSemiImplicitSurfaceSaysItChangesNothing) {
  CaseDir dir;
  dir.write("koosurf", flumecase::koosurf(6));
  dir.write("control", flumecase::controlAcross(6, 3, 0, "F 36 4\nG 28 16 16 2 6 0.3 3 1.5\n", "YW", 1));
  const int status = dir.run();
  const std::string log = dir.boogie();
  EXPECT_EQ(status, 1) << log;
  EXPECT_NE(log.find("Warning for G 28 in control: G 28 changes nothing: it acts only in the semi-implicit surface "
                     "of F 36 9 under F 323 1"),
            std::string::npos)
      << log;
}

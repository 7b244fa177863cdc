// Dredging and feeding by the `bagger` schedule (F 386): the weights of the
// steps of a window, the levels and thicknesses reached, the bag_res record
// and the refusal of schedules that do not fit the grid or the tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bed/stackbox.h"
#include "io/gridfiles.h"
#include "sediment/sediment.h"
#include "state/baggerstate.h"
#include "state/flowstate.h"
#include "state/sedimentstate.h"

namespace {

void twoEvents() { MaxNoBagger = 2; }

void writeFile(const char* name, const std::string& text) {
  std::ofstream f(name);
  f << text;
}
std::string readFile(const char* name) {
  std::ifstream f(name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// K records at the grid points i1..i2 x j1..j2.
std::string levels(int i1, int i2, int j1, int j2, double level) {
  std::string s;
  for (int i = i1; i <= i2; ++i)
    for (int j = j1; j <= j2; ++j) s += "K " + std::to_string(i) + " " + std::to_string(j) + " 0 0 " + std::to_string(level) + "\n";
  return s;
}

// A 3 x 3 box (columns 2..4) with a flat bed at 0 and the schedule given.
struct Schedule {
  StackBox box;
  Schedule(const std::string& file, int tsc = 2, int flag = 2, int sizes = 2)
      : box(3, 3, 2, tsc, sizes, false, twoEvents) {
    FlagBagger = flag;
    TimeStep = 300.0;
    NoBaggerTimes = -1;
    for (int i = 0; i <= xnumber + 1; ++i)
      for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][1] = Surfaces[0][i][j] = 0.0;
    writeFile("bagger", file);
  }
  // One step at time t as the sediment loop takes it: Bedmove from 0, the
  // schedule, then the bed change with the dredged share held back, which
  // puts a quarter of each column's remaining change on each of its
  // corners (the in-place update of F 68 2).
  static void step(double t) {
    stimet = t;
    for (int b = 0; b <= NoBCells; ++b) Bedmove[b] = 0.0;
    bagger();
    baggerHoldDredging();
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 4; ++j) {
        const double q = 0.25 * Bedmove[pointbed[i][j]];
        for (int I = i - 1; I <= i; ++I)
          for (int J = j - 1; J <= j; ++J) zval[I][J][1] += q;
      }
    baggerReturnDredging();
  }
};

double columnLevel(int i, int j) {
  return 0.25 * (zval[i][j][1] + zval[i - 1][j][1] + zval[i][j - 1][1] + zval[i - 1][j - 1][1]);
}

}  // namespace

// A window of 0..1000 s at steps of 300 s dredges with the weights 0.3, 0.6
// and 1 and ends at the K level; bag_res holds one line per action whose
// volumes sum to the change times the areas. The grid points outside the
// area (lines 1) keep their level.
TEST(Bagger, DredgingReachesTheLevelInTheLastStep) {
  Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5), 2, 1);
  const double weights[3] = {0.3, 0.6, 1.0};
  double volume = 0.0;
  for (int n = 0; n < 3; ++n) {
    const double before = columnLevel(3, 3);
    Schedule::step(300.0 * (n + 1));
    const int b = pointbed[3][3];
    EXPECT_NEAR(Bedmove[b], weights[n] * (-0.5 - before), 1e-15) << n;
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 4; ++j) volume += Bedmove[pointbed[i][j]] * Barea[pointbed[i][j]];
    for (int k = 1; k <= 4; ++k) {  // outside the area
      EXPECT_EQ(zval[1][k][1], 0.0);
      EXPECT_EQ(zval[k][1][1], 0.0);
    }
  }
  EXPECT_NEAR(columnLevel(4, 4), -0.5, 1e-15);
  EXPECT_NEAR(columnLevel(3, 3), -0.5, 1e-15);
  const auto out = lines(readFile("bag_res"));
  ASSERT_EQ(out.size(), 6u) << readFile("bag_res");
  EXPECT_EQ(out[0], "Time [sec], Volume [m3]");
  EXPECT_EQ(out[1], "");
  EXPECT_EQ(out[2], "Have read 1 T data sets and 9 D/E/F/N/K data sets from bagger file");
  double sum = 0.0;
  for (int n = 3; n < 6; ++n) {
    double t = 0.0, v = 0.0;
    ASSERT_EQ(std::sscanf(out[n].c_str(), "%lf, %lf", &t, &v), 2) << out[n];
    EXPECT_EQ(t, 300.0 * (n - 2));
    sum += v;
  }
  EXPECT_NEAR(sum, volume, 1e-5);
  // At the end of the window nothing happens.
  stimet = 1000.0;
  Bedmove[pointbed[3][3]] = 0.0;
  bagger();
  EXPECT_EQ(Bedmove[pointbed[3][3]], 0.0);
}

// Columns already below the level are not raised; a grid point without a K
// record keeps its level (no dredging towards 0 m), so that a column with
// such a corner moves by its other corners only and ends above the level,
// which the reading names once for the event.
TEST(Bagger, NoRaiseAndNoPointWithoutItsLevel) {
  {
    Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, 0.5), 2, 1);
    Schedule::step(300.0);
    EXPECT_EQ(Bedmove[pointbed[3][3]], 0.0);
  }
  {
    Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 3, 2, 3, -0.5), 2, 1);
    for (int i = 0; i <= xnumber + 1; ++i)
      for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][1] = 1.0;
    stimet = 900.0;
    bagger();
    EXPECT_NEAR(Bedmove[pointbed[3][3]], -1.5, 1e-15);
    EXPECT_NEAR(Bedmove[pointbed[4][3]], -0.75, 1e-15);  // two corners of four
    EXPECT_NEAR(Bedmove[pointbed[3][4]], -0.75, 1e-15);
    EXPECT_NEAR(Bedmove[pointbed[4][4]], -0.375, 1e-15);  // one
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(zval[4][k][1], 1.0);
      EXPECT_EQ(zval[k][4][1], 1.0);
    }
    EXPECT_NE(readFile("boogie").find("Warning: line 1 of the bagger file: event 1 dredges 3 columns whose corners do "
                                      "not all have a K data set, the first column (3,4) without one at grid point "
                                      "(3,4)"),
              std::string::npos)
        << readFile("boogie");
    // The step ends as the sediment loop ends it: the dredged share goes
    // back into Bedmove, and the next step starts without it.
    baggerHoldDredging();
    baggerReturnDredging();
  }
}

// The volume a dredge takes is the bed above its level at the grid points
// of its area, each point standing for a quarter of every column around it
// (columns of 1 m2 here): the bed is 0 but for one point that lies below
// the level, or one without a K record. By hand, for the area of points
// 2..4 x 2..4 with the level -0.5: the points (2,2), (2,3), (3,2), (3,3)
// stand for 1 m2, (4,2), (4,3), (2,4), (3,4) for 0.5 m2 (two columns) and
// (4,4) for 0.25 m2 (one), 6.25 m2 in all; without (3,3) 5.25 m2, times
// 0.5 m: 2.625 m3. The area of points 2..3 x 2..3, one column, to -0.2:
// four points of 1 m2, 0.8 m3. bag_res holds that volume, the booked bed
// change (Bedmove times the areas) holds it, every point of the area ends
// at its level or where it was below it, and no other point moves.
TEST(Bagger, DredgingTakesTheBedAboveItsLevelAtTheGridPoints) {
  struct Row {
    const char* what;
    int i2, j2;       // the area is 2..i2 x 2..j2
    double level;     // K level at its points
    int lowI, lowJ;   // a point at -0.7 (0: none)
    int skipI, skipJ; // a point without a K record (0: none)
    double volume;    // m3, by hand
  };
  const Row rows[] = {
      {"three by three, one point below the level", 4, 4, -0.5, 3, 3, 0, 0, 2.625},
      {"three by three, one point without its level", 4, 4, -0.5, 0, 0, 3, 3, 2.625},
      {"one column", 3, 3, -0.2, 0, 0, 0, 0, 0.8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string file = "T 0 1000\nN 2 " + std::to_string(r.i2) + " 2 " + std::to_string(r.j2) + "\n";
    for (int i = 2; i <= r.i2; ++i)
      for (int j = 2; j <= r.j2; ++j)
        if (i != r.skipI || j != r.skipJ) file += levels(i, i, j, j, r.level);
    Schedule s(file, 2, 1);
    if (r.lowI) zval[r.lowI][r.lowJ][1] = -0.7;
    double start[6][6];
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) start[i][j] = zval[i][j][1];
    double booked = 0.0, fromLevels = 0.0;
    for (int n = 1; n <= 3; ++n) {
      double before = 0.0;
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) before += columnLevel(i, j) * Barea[pointbed[i][j]];
      Schedule::step(300.0 * n);
      double after = 0.0;
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) {
          after += columnLevel(i, j) * Barea[pointbed[i][j]];
          booked += Bedmove[pointbed[i][j]] * Barea[pointbed[i][j]];
        }
      fromLevels += after - before;
    }
    EXPECT_NEAR(booked, -r.volume, 1e-12);
    EXPECT_NEAR(fromLevels, -r.volume, 1e-12);
    double written = 0.0;
    const auto out = lines(readFile("bag_res"));
    for (std::size_t n = 3; n < out.size(); ++n) {
      double t = 0.0, v = 0.0;
      ASSERT_EQ(std::sscanf(out[n].c_str(), "%lf, %lf", &t, &v), 2) << out[n];
      written += v;
    }
    EXPECT_NEAR(written, -r.volume, 1e-5);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        const bool dredged = i >= 2 && i <= r.i2 && j >= 2 && j <= r.j2 && !(i == r.skipI && j == r.skipJ);
        EXPECT_NEAR(zval[i][j][1], dredged ? std::min(start[i][j], r.level) : start[i][j], 1e-15) << i << " " << j;
      }
  }
}

// Z feeding through the per-size change (F 386 2, F 37 3): 0.3, 0.3 and 0.4
// of the thickness, the mass booked in kIn; a call at the end does nothing.
TEST(Bagger, ZFeedingGivesTheShareOfEachStep) {
  Schedule s("T 0 1000\nN 2 3 2 3\nZ 0.2\nF 0.25 0.75\n", 3, 2);
  const double shares[3] = {0.3, 0.3, 0.4};
  const int b = pointbed[2][2];
  double fed = 0.0;
  for (int n = 0; n < 3; ++n) {
    stimet = 300.0 * (n + 1);
    Bedmove[b] = Bbedchange[1][b] = Bbedchange[2][b] = 0.0;
    bagger();
    EXPECT_NEAR(Bedmove[b], shares[n] * 0.2, 1e-15) << n;
    EXPECT_NEAR(Bbedchange[1][b], 0.25 * shares[n] * 0.2, 1e-15);
    EXPECT_NEAR(Bbedchange[2][b], 0.75 * shares[n] * 0.2, 1e-15);
    fed += Bedmove[b];
  }
  EXPECT_NEAR(fed, 0.2, 1e-15);
  EXPECT_EQ(Bedmove[pointbed[4][4]], 0.0);
  // Four columns of 1 m2, a quarter of size 1.
  EXPECT_NEAR(kIn[1], 4.0 * 0.25 * 0.2 * density * 1000.0 * SolidFrac, 1e-9);
  stimet = 1000.0;
  Bedmove[b] = 0.0;
  bagger();
  EXPECT_EQ(Bedmove[b], 0.0);
}

// F 386 1 mixes the feed into the two top layers: a top layer of 0.1 m
// under a feed of 0.3 m becomes pure feed and the layer below gains 0.3 m.
TEST(Bagger, MixingAThinTopLayer) {
  Schedule s("T 0 1000\nN 2 3 2 3\nZ 1.0\nF 0.25 0.75\n", 2, 1);
  const int b = pointbed[2][2];
  s.box.setStack(2, 2, {1.0, 0.1});
  stimet = 300.0;
  bagger();
  EXPECT_NEAR(Bedmove[b], 0.3, 1e-15);
  EXPECT_EQ(BSedDistrib[1][1][b], 0.25);
  EXPECT_EQ(BSedDistrib[1][2][b], 0.75);
  EXPECT_NEAR(BSedDistrib[0][0][b], 1.3, 1e-15);
  EXPECT_EQ(BSedDistrib[1][0][b], 0.1);
}

// Fed fractions that do not sum to 1 (the reading refuses such an F record;
// set here after it): the mixed top layer's sum is named in the log, the
// feed goes on (the thickness is fed in full) and the run stays good: the
// line is a warning, whatever its words.
TEST(Bagger, AFeedWhoseFractionsDoNotSumToOneIsAWarning) {
  Schedule s("T 0 1000\nN 2 3 2 3\nZ 1.0\nF 0.5 0.5\n", 2, 1);
  const int b = pointbed[2][2];
  s.box.setStack(2, 2, {1.0, 0.1});
  stimet = 300.0;
  RunErrorReported = 0;
  readBagger();
  zugabeFractions[0][1] = zugabeFractions[0][2] = 0.25;
  bagger();
  EXPECT_NEAR(Bedmove[b], 0.3, 1e-15);
  std::ifstream in("boogie");
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("Error in bagger algorithm: sum = 0.500000 for i=2, j=2\n"), std::string::npos)
      << log.str();
  EXPECT_EQ(RunErrorReported, 0);
}

// With F 386 2, 3 and 4 the loop calls bagger() before the fraction step,
// which forms the bed change of the step anew: there bagger() feeds and
// leaves the dredging to baggerDredging(), which the loop calls before the
// bed change, as bagger() itself with F 386 1. Each dredges once a step.
TEST(Bagger, DredgingActsBeforeTheBedChangeUnderEveryFlag) {
  for (int flag = 1; flag <= 4; ++flag) {
    SCOPED_TRACE(flag);
    Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5), 2, flag);
    const int b = pointbed[3][3];
    stimet = 900.0;  // the last step: the full depth
    baggerDredging();  // before the file is read: nothing
    EXPECT_EQ(Bedmove[b], 0.0);
    bagger();
    EXPECT_EQ(Bedmove[b], flag == 1 ? -0.5 : 0.0);
    if (flag != 1) baggerDredging();
    EXPECT_EQ(Bedmove[b], -0.5);
    EXPECT_EQ(lines(readFile("bag_res")).size(), 4u) << readFile("bag_res");
  }
}

// A step cut short after its dredging leaves the dredged share of Bedmove
// behind; a sediment computation clears it as it starts, so that its first
// bed change holds back none of it.
TEST(Bagger, ASedimentRunStartsWithoutTheDredgedShareOfAnEarlierOne) {
  Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5), 2, 1);
  const int b = pointbed[3][3];
  stimet = 900.0;
  bagger();
  ASSERT_EQ(Bedmove[b], -0.5);
  Bedmove[b] = 0.004;
  baggerClearDredging();
  baggerHoldDredging();
  EXPECT_EQ(Bedmove[b], 0.004);
  baggerReturnDredging();
  EXPECT_EQ(Bedmove[b], 0.004);
}

// The bed changes of F 255 4 and 5 take the levels from the layer stacks,
// which dredging does not touch: a dredging event is refused at reading.
TEST(Bagger, DredgingUnderALevelFromTheStacksIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int option : {4, 5}) {
    Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5), 3, 1);
    FlagBedchangeOption = option;
    EXPECT_EXIT(
        {
          std::atexit([] {
            std::ifstream in("boogie");
            std::cerr << in.rdbuf();
          });
          bagger();
        },
        ::testing::ExitedWithCode(256 - 5),
        "Error for T data set no. 1 in bagger file\nevent 1 dredges .* the bed change of F 255 [45] takes the bed "
        "levels from the layer stacks");
    FlagBedchangeOption = 0;
  }
}

// A feed that F 386 1 mixes into the two top layers (Z and D events) is
// booked as it enters them: per size, kIn and kBedmove grow by the grain
// mass the layers gained, f_k x h x Barea x SolidFrac x 1000 x density, so
// that the step balance sees what the run fed on purpose as sediment that
// came in, not as a defect.
TEST(Bagger, AFeedMixedIntoTheLayersIsBookedAsItEntersThem) {
  const std::string points = "D 1 1 0 0 0.4\nD 2 1 0 0 0.4\nD 1 2 0 0 0.4\nD 2 2 0 0 0.4\n";
  struct Row {
    const char* name;
    std::string file;
    double fed;  // m over column (2, 2) at t = 300: share 0.3
  } rows[] = {{"Z", "T 0 1000\nN 2 3 2 3\nZ 1.0\nF 0.25 0.75\n", 0.3},
              {"D", "T 0 1000\n" + points + "F 0.25 0.75\n", 0.12}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Schedule s(r.file, 2, 1);
    // Grain mass of each size in the two layers, as the balance counts it.
    auto layerMass = [] {
      std::vector<double> m(2, 0.0);
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) {
          const int b = pointbed[i][j];
          for (int n = 0; n < 2; ++n)
            for (int k = 0; k <= 1; ++k)
              m[n] += BSedDistrib[k][0][b] * BSedDistrib[k][n + 1][b] * Barea[b] * SolidFrac * 1000.0 * density;
        }
      return m;
    };
    const std::vector<double> before = layerMass();
    const double in[2] = {kIn[1], kIn[2]}, moved[2] = {kBedmove[1], kBedmove[2]};
    stimet = 300.0;
    bagger();
    EXPECT_NEAR(Bedmove[pointbed[2][2]], r.fed, 1e-15);
    const std::vector<double> after = layerMass();
    const double f[2] = {0.25, 0.75};
    for (int n = 0; n < 2; ++n) {
      const double gained = after[n] - before[n];
      // Column (2, 2) of 1 m2 alone gains f x h of each size.
      EXPECT_GE(gained, f[n] * r.fed * SolidFrac * 1000.0 * density * (1.0 - 1e-12)) << n;
      EXPECT_NEAR(kIn[n + 1] - in[n], gained, 1e-9 * gained) << n;
      EXPECT_NEAR((kBedmove[n + 1] - moved[n]) * density, gained, 1e-9 * gained) << n;
    }
  }
}

// Fractions of a feed that do not sum to 1 spoil the mix of every column
// the feed reaches: the first column is named as it happens, the rest are
// counted into one warning at the end of the run, and the count starts
// again for the next run.
TEST(Bagger, MixSumsOutsideOneAreNamedOnceAndCountedAtTheEnd) {
  Schedule s("T 0 1000\nN 2 3 2 3\nZ 1.0\nF 0.5 0.5\n", 2, 1);
  readBagger();
  zugabeFractions[0][1] = zugabeFractions[0][2] = 0.25;
  for (int n = 1; n <= 3; ++n) {
    stimet = 300.0 * n;
    bagger();
  }
  baggerRunEnd();
  baggerRunEnd();  // nothing left to count
  const std::string log = readFile("boogie");
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Error in bagger algorithm: sum = "), 1u) << log;
  // Four columns in each of three steps.
  EXPECT_EQ(count("Warning: the bagger feed left top layers whose fractions do not sum to 1 (outside 0.99..1.01) in "
                  "12 columns over the run, the first of event 1 named above"),
            1u)
      << log;
}

// A feed without an F record: with one size it is that size, said once at
// reading, and the mix and the booking are those of F 1.0; with several
// sizes the mix is not known and the schedule is refused at its T record.
TEST(Bagger, AFeedWithoutItsMix) {
  {
    Schedule s("T 0 1000\nN 2 3 2 3\nZ 1.0\n", 2, 1, 1);
    const double in = kIn[1];
    stimet = 300.0;
    bagger();
    EXPECT_EQ(zugabeFractions[0][1], 1.0);
    EXPECT_NEAR(kIn[1] - in, 4.0 * 0.3 * SolidFrac * 1000.0 * density, 1e-9);
    const std::string log = readFile("boogie");
    EXPECT_NE(log.find("Warning: line 1 of the bagger file: event 1 feeds sediment without an F data set; with one "
                       "grain size the feed is taken as that size (F 1.0)\nAt line 1 of the bagger file: T 0 1000\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Error in bagger algorithm"), std::string::npos) << log;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Schedule s("T 0 1000\nN 2 3 2 3\nZ 1.0\n", 2, 1);
  EXPECT_EXIT(
      {
        std::atexit([] {
          std::ifstream in("boogie");
          std::cerr << in.rdbuf();
        });
        bagger();
      },
      ::testing::ExitedWithCode(256 - 6),
      "Error for F data set in bagger file: Feeding no. 1, area no. 1, i=0, j=0, size = 1, fraction=0.000000\n"
      "event 1 feeds sediment but has no F data set: the mix of the 2 grain sizes of the feed is not given\n"
      "At line 1 of the bagger file: T 0 1000\n");
}

// The level-limited feeding (F 386 3) takes from the bed source the same
// mass flux as the plain feeding (F 386 2) for the same thickness.
TEST(Bagger, LevelLimitedFeedingScalesTheSourceLikeThePlainOne) {
  double change[2] = {};
  for (int flag : {2, 3}) {
    Schedule s("T 0 1000\n" + std::string("D 2 2 0 0 0.4\nD 3 2 0 0 0.4\nD 2 3 0 0 0.4\nD 3 3 0 0 0.4\nF 0.5 0.5\n"), 2,
               flag);
    const int b = pointbed[3][3];
    stimet = 600.0;
    bagger();
    EXPECT_NEAR(Bedmove[b], 0.4 * 0.3, 1e-15) << flag;
    change[flag - 2] = Bsource[1][b];
    EXPECT_NEAR(change[flag - 2], -0.5 * 0.12 * 1.0 * SolidFrac * 1000.0 / 300.0, 1e-12);
  }
  EXPECT_EQ(change[1], change[0]);
}

// The block-grid writer reads the schedule without acting on it.
TEST(Bagger, TheGridWriterOnlyReads) {
  Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5), 2, 1);
  stimet = 500.0;
  writekoosurf();
  EXPECT_EQ(NoBaggerTimes, 0);
  EXPECT_EQ(lines(readFile("bag_res")).size(), 3u);
  for (int b = 1; b <= NoBCells; ++b) EXPECT_EQ(Bedmove[b], 0.0);
}

// bagger.cor: the last event on the coarse grid lines 1, 3 of block 1
// (grid lines 1..4), renumbered 1, 2; a level of 0.01 or less in magnitude
// and the points between the coarse lines give no D record.
TEST(Bagger, TheGridWriterSavesTheLastEventCoarsened) {
  Schedule s("T 0 1000\nN 2 4 2 4\n" + levels(2, 4, 2, 4, -0.5) +
                 "T 2000 3000\nF 0.25 0.75\nD 1 1 0 0 -0.3\nD 3 1 0 0 0.01\nD 1 3 0 0 0.02\n"
                 "D 3 3 0 0 -0.8\nD 2 2 0 0 -0.7\n",
             2, 1);
  writekoosurf();
  ASSERT_EQ(NoBaggerTimes, 1);
  auto point = [](int ci, int cj, int i, int j, const char* level) {
    char l[128];
    std::snprintf(l, sizeof l, "D %d %d %lf %lf %s", ci, cj, xval[i][j], yval[i][j], level);
    return std::string(l);
  };
  const std::vector<std::string> expected = {
      "T 2000.000000 3000.000000", "F 0.250000 0.750000 ", point(1, 1, 1, 1, "-0.300000"),
      point(1, 2, 1, 3, "0.020000"), point(2, 2, 3, 3, "-0.800000")};
  EXPECT_EQ(lines(readFile("bagger.cor")), expected) << readFile("bagger.cor");
}

// Schedules that do not fit end the run with their message and status.
TEST(Bagger, RefusesSchedulesThatDoNotFit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string many, areas = "T 0 10\n";
  for (int n = 0; n < 101; ++n) many += "T 0 10\n";
  for (int n = 0; n < 21; ++n) areas += "N 2 3 2 3\n";
  struct Row {
    std::string file;
    int status;
    const char* message;
  } rows[] = {
      {"T 10 5\n", 256 - 5, "Error for T data set no. 1 in bagger file\n"},
      {"N 2 3 2 3\nT 0 10\n", 256 - 5, "Error for N data set in bagger file: it stands before the first T data set\n"},
      {many, 256 - 5, "Error for T data set no. 101 in bagger file\n"},
      {areas, 256 - 5, "Error for dredging no. 1, N data set no. 21, in bagger file\n"},
      {"T 0 10\nK 2 2 0 0 -1\n", 256 - 6,
       "Error for K data set in bagger file: Dredging no. 1, area no. 0, i=2, j=2, level=-1.000000\n"},
      {"T 0 10\nN 2 3 2 3\nK 4 2 0 0 -1\n", 256 - 6,
       "Error for K data set in bagger file: Dredging no. 1, area no. 1, i=4, j=2, level=-1.000000\n"},
      {"T 0 10\nN 1 3 2 3\n", 256 - 5, "Error for dredging no. 1, N data set no. 1, in bagger file\n"},
      {"T 0 10\nT 0 10\nT 0 10\nZ 0.2\n", 256 - 6,
       "Error for Z data set in bagger file: Feeding no. 3, area no. 0, level=0.200000\n"},
      {"T 0 10\nD 2 2 0 0\n", 256 - 6,
       "Error for D data set in bagger file: Feeding no. 1, area no. 0, i=2, j=2, level=0.000000\n"},
      {"T 0 10\nF 0.5 1.5\n", 256 - 6,
       "Error for F data set in bagger file: Feeding no. 1, area no. 0, i=0, j=0, size = 2, fraction=1.500000\n"},
  };
  // The child is started afresh and shows its log on stderr at its end.
  auto showLog = [] {
    std::atexit([] {
      std::ifstream in("boogie");
      std::cerr << in.rdbuf();
    });
  };
  for (const Row& r : rows) {
    Schedule s(r.file);
    EXPECT_EXIT(
        {
          showLog();
          bagger();
        },
        ::testing::ExitedWithCode(r.status), r.message)
        << r.file;
  }
  Schedule none("");
  std::remove("bagger");
  EXPECT_EXIT(
      {
        showLog();
        bagger();
      },
      ::testing::ExitedWithCode(256 - 8), "Could not open 'bagger' file\n");
}

// D feeding over the first block by F 386 and F 37: into the layers (1), the
// per-size change (2 and 3 with F 37 3, 3 only up to the reference level),
// or the top cell of the water column (4); D values below 0.05 m feed
// nothing except through the plain and level-limited source.
TEST(Bagger, DFeedingActionsByTheirOptions) {
  struct Row {
    int flag, tsc;
    double thickness;
    double bedmove;  // at t = 600 (share 0.3)
  } rows[] = {{1, 2, 0.4, 0.12}, {1, 2, 0.04, 0.0}, {2, 3, 0.4, 0.12}, {2, 3, 0.04, 0.0},
              {3, 3, 0.4, 0.12}, {3, 3, 0.005, 0.0}, {4, 2, 0.4, 0.12}, {4, 2, 0.04, 0.0},
              {2, 2, 0.4, 0.12}, {2, 2, 0.04, 0.012}};
  for (const Row& r : rows) {
    std::string file = "T 0 1000\n";
    for (int i = 2; i <= 3; ++i)
      for (int j = 2; j <= 3; ++j)
        file += "D " + std::to_string(i) + " " + std::to_string(j) + " 0 0 " + std::to_string(r.thickness) + "\n";
    Schedule s(file + "F 0.5 0.5\n", r.tsc, r.flag);
    const int b = pointbed[3][3];
    stimet = 600.0;
    const double in[2] = {kIn[1], kIn[2]};
    bagger();
    EXPECT_NEAR(Bedmove[b], r.bedmove, 1e-15) << r.flag << " " << r.tsc << " " << r.thickness;
    // The fed sediment came in: each size books its share of the mass laid
    // on the four columns (actions E..I put it into the sources, the bed
    // changes or the water, and the balance counts it as inflow).
    if (r.flag >= 2) {
      double area = 0.0;
      for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 3; ++j) area += Barea[pointbed[i][j]];
      const double mass = 0.5 * r.bedmove * area * density * 1000.0 * SolidFrac;
      for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(kIn[k + 1] - in[k], mass, 1e-9 * (1.0 + mass)) << r.flag << " " << r.tsc << " " << r.thickness;
    }
    if (r.tsc == 3) {
      EXPECT_NEAR(Bbedchange[1][b], 0.5 * r.bedmove, 1e-15);
    }
    if (r.flag == 4) {
      int top = Bcellt[b];
      while (Ccellt[top] >= 1) top = Ccellt[top];
      EXPECT_NEAR(Csourcem[1][top], SolidFrac * 0.5 * r.bedmove * Barea[b] * 1000.0 / 300.0, 1e-12);
      EXPECT_EQ(Csourcem[1][Bcellt[b]], 0.0);
    }
  }
}

// The shared record rules on the schedule: each value taken as written, a
// record wrapped over lines and CR-only line ends read alike; a value that
// cannot be meant refused where it stands, with the message of its record,
// the cause and the line.
TEST(BaggerDeathTest, RecordsTakenAsWrittenOrRefusedWithTheirCause) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    const char* name;
    std::string file;
    int status;
    const char* message;
    const char* cause;
    const char* place;
    int tsc = 2, flag = 1;  // F 37 and F 386: action B of a Z feed, or C with F 37 3 and F 386 2
    int sizes = 2;          // the grain sizes of G 1
  } rows[] = {
      // The F fractions of a feed are those of its whole thickness: a sum off
      // 1 by more than round-off is refused at the F record, with one grain
      // size as with several.
      {"one size, a fraction of 0.5", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 0.5\n", 256 - 6,
       "Error for F data set in bagger file: Feeding no. 1, area no. 1, i=0, j=0, size = 1, fraction=0.500000",
       "the F fraction of event 1 is 0.5, not 1: with one grain size the whole feed is of that size (F 1.0)",
       "At line 4 of the bagger file: F 0.5", 2, 1, 1},
      {"two sizes summing to 0.5", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 0.25 0.25\n", 256 - 6,
       "Error for F data set in bagger file: Feeding no. 1, area no. 1, i=0, j=0, size = 2, fraction=0.250000",
       "the F fractions of event 1 sum to 0.5, not 1: they give the share of each of the 2 grain sizes",
       "At line 4 of the bagger file: F 0.25 0.25"},
      {"two sizes summing to 0.999", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 0.5 0.499\n", 256 - 6,
       "Error for F data set in bagger file", "the F fractions of event 1 sum to 0.999, not 1",
       "At line 4 of the bagger file: F 0.5 0.499"},
      {"fractions all 0, after a point record", "T 0 1000\nD 2 2 0 0 0.5\nF 0 0\n", 256 - 6,
       "Error for F data set in bagger file: Feeding no. 1, area no. 0, i=2, j=2, size = 2, fraction=0.000000",
       "the F fractions of event 1 are all 0", "At line 3 of the bagger file: F 0 0"},
      {"a comma at the end of a record", "T 0 1000\nN 2 3 2 3\nZ 0,5\nF 1.0 0\n", 256 - 6,
       "Error for Z data set in bagger file: Feeding no. 1, area no. 1", "\"0,5\" is no number: the decimal mark is a point",
       "At line 3 of the bagger file: Z 0,5"},
      {"a comma, CR-only line ends", "T 0 1000\rN 2 3 2 3\rZ 0,5\rF 1.0 0\r", 256 - 6,
       "Error for Z data set in bagger file", "\"0,5\" is no number: the decimal mark is a point",
       "At line 3 of the bagger file: Z 0,5"},
      {"semicolons", "T 0;1000\n", 256 - 5, "Error for T data set no. 1 in bagger file",
       "\"0;1000\" is no number: values are separated by blanks", "At line 1 of the bagger file: T 0;1000"},
      {"an exponent without digits", "T 0 1000\nN 2 3 2 3\nZ 1.5e\n", 256 - 6, "Error for Z data set in bagger file",
       "\"1.5e\" is no number: its exponent has no digits", "At line 3 of the bagger file"},
      {"an index with a point", "T 0 1000\nN 2 3 2 3\nK 2.0 2 0 0 -1\n", 256 - 6,
       "Error for K data set in bagger file: Dredging no. 1, area no. 1",
       "\"2.0\" is no integer: this value is a count or an index, written without a decimal point",
       "At line 3 of the bagger file"},
      {"one value too many", "T 0 1000\nN 2 3 2 3\nZ 0.2 0.3\n", 256 - 6, "Error for Z data set in bagger file",
       "one value too many: the record holds 2 values where its form holds 1", "At line 3 of the bagger file"},
      {"one value short, wrapped", "T 0 1000\nN 2 3 2\nZ 0.2\n", 256 - 5,
       "Error for dredging no. 1, N data set no. 1, in bagger file", "the record holds 3 of the 4 values",
       "At line 2 of the bagger file"},
      {"a window that ends before it starts", "T 0 10\nT 1000 0\n", 256 - 5, "Error for T data set no. 2 in bagger file",
       "the window starts at 1000 s, after its end at 0 s", "At line 2 of the bagger file: T 1000 0"},
      // A value refused by a hair: the cause names it as written, where the
      // message's six decimals show one that passes.
      {"a fraction a hair above 1", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 1.0000001\n", 256 - 6,
       "Error for F data set in bagger file: Feeding no. 1, area no. 1, i=0, j=0, size = 1, fraction=1.000000",
       "the fraction 1.0000001 of size 1 lies above 1: a fraction lies within 0..1",
       "At line 4 of the bagger file: F 1.0000001", 2, 1, 1},
      {"a fraction a hair below 0", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 1 -1e-9\n", 256 - 6,
       "size = 2, fraction=-0.000000", "the fraction -1e-09 of size 2 lies below 0", "At line 4 of the bagger file"},
      {"a window that ends a hair before it starts", "T 1000.0000001 1000\n", 256 - 5,
       "Error for T data set no. 1 in bagger file", "the window starts at 1000.0000001 s, after its end at 1000 s",
       "At line 1 of the bagger file"},
      {"an area beyond the grid", "T 0 10\nN 2 50 2 5\n", 256 - 5,
       "Error for dredging no. 1, N data set no. 1, in bagger file", "an area lies within i 2..",
       "At line 2 of the bagger file: N 2 50 2 5"},
      {"a point outside its area", "T 0 10\nN 2 3 2 3\nK 4 2 0 0 -1\n", 256 - 6, "Error for K data set in bagger file",
       "point (4,2) lies outside area 1, i 2..3 and j 2..3", "At line 3 of the bagger file"},
      {"a capital in a comment", "T 0 10\nN 2 3 2 3\nZ 0.2\n# Feeding of gravel\n", 256 - 6,
       "Error for F data set in bagger file",
       "the letter F stands in the word \"Feeding\": in this file a capital F opens a record wherever it stands",
       "At line 4 of the bagger file: # Feeding of gravel"},
      {"a capital in a comment before the schedule", "# Dredging in spring\nT 0 10\n", 256 - 5,
       "Error for D data set in bagger file: it stands before the first T data set",
       "the letter D stands in the word \"Dredging\"", "At line 1 of the bagger file"},
      {"a feed thicker than the water", "T 0 1000\nN 2 3 2 3\nZ 500\nF 0.5 0.5\n", 256 - 6,
       "Error for Z data set in bagger file: Feeding no. 1, area no. 1, level=500.000000",
       "a feed of 500 m lifts the bed of every column of the areas of event 1 out of the water (the deepest holds 1 m)",
       "At line 3 of the bagger file: Z 500"},
      {"a feed thicker than the water, action C", "T 0 1000\nN 2 3 2 3\nZ 500\nF 0.5 0.5\n", 256 - 6,
       "Error for Z data set in bagger file: Feeding no. 1, area no. 1, level=500.000000",
       "a feed of 500 m lifts the bed of every column of the areas of event 1 out of the water (the deepest holds 1 m)",
       "At line 3 of the bagger file: Z 500", 3, 2},
      {"an empty file", "", 256 - 8, "Error: F 386 needs the bagger file, which holds no record", "", ""},
      {"a comment only", "# the schedule follows\n", 256 - 8, "Error: F 386 needs the bagger file, which holds no record",
       "", ""},
      {"lower-case records only", "t 0 1000\nn 2 3 2 3\nz 0.5\n", 256 - 8,
       "Error: F 386 needs the bagger file, which holds no record",
       "Warning: line 3 of the bagger file starts with \"z 0.5\": the letter z starts no record", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Schedule s(r.file, r.tsc, r.flag, r.sizes);
    for (int i = 0; i <= xnumber + 1; ++i)
      for (int j = 0; j <= ynumber + 1; ++j) zval[i][j][znumber] = 1.0;
    stimet = 300.0;
    std::remove("bag_res");
    EXPECT_EXIT(bagger(), ::testing::ExitedWithCode(r.status), "");
    const std::string log = readFile("boogie");
    for (const char* line : {r.message, r.cause, r.place}) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // A refused schedule leaves no file of its own.
    EXPECT_FALSE(std::ifstream("bag_res").good());
  }
}

// Schedules the rules take: the values as written, the lines named where a
// record is given again, a letter in lower case passes over its record, and
// a window that holds no step of the run.
TEST(Bagger, RecordsTakenAsWrittenOrNamed) {
  struct Row {
    const char* name;
    std::string file;
    double z, end;    // the Z thickness and window end of event 1 as read
    const char* log;  // the warning, or "" for none
  } rows[] = {
      {"plain", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 0.5 0.5\n", 0.5, 1000.0, ""},
      {"a sum off 1 within round-off", "T 0 1000\nN 2 3 2 3\nZ 0.5\nF 0.50009 0.5\n", 0.5, 1000.0, ""},
      {"CR-only line ends", "T 0 1000\rN 2 3 2 3\rZ 0.5\rF 0.5 0.5\r", 0.5, 1000.0, ""},
      {"CR LF line ends", "T 0 1000\r\nN 2 3 2 3\r\nZ 0.5\r\nF 0.5 0.5\r\n", 0.5, 1000.0, ""},
      {"wrapped over lines", "T 0\n 1000\nN 2 3\n 2 3\nZ\n0.5\nF 0.5\n0.5\n", 0.5, 1000.0, ""},
      {"given twice", "T 0 1000\nN 2 3 2 3\nZ 0.5\nZ 0.7\nF 0.5 0.5\n", 0.7, 1000.0,
       "Warning: line 4 of the bagger file gives the Z thickness of event 1 again (first at line 3); the later record "
       "is taken"},
      {"given twice alike", "T 0 1000\nN 2 3 2 3\nZ 0.5\nZ 0.5\nF 0.5 0.5\n", 0.5, 1000.0, ""},
      {"a record in lower case", "T 0 1000\nN 2 3 2 3\nZ 0.5\nz 0.7\nF 0.5 0.5\n", 0.5, 1000.0,
       "Warning: line 4 of the bagger file starts with \"z 0.7\": the letter z starts no record (the records are the "
       "capital letters T, N, K, D, E, Z, F and L); the line is passed over"},
      {"a window in hours", "T 0 0.28\nN 2 3 2 3\nZ 0.5\nF 0.5 0.5\n", 0.5, 0.28,
       "Warning: line 1 of the bagger file: the window 0..0.28 s of event 1 holds no time step (the steps are 300 s "
       "apart from 300 s); the event does nothing (hours for seconds?)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Schedule s(r.file, 2, 1);
    stimet = 300.0;
    readBagger();
    EXPECT_EQ(zugabeZval[0], r.z);
    EXPECT_EQ(baggerTime[0][1], r.end);
    EXPECT_EQ(zugabeFractions[0][2], 0.5);
    const std::string log = readFile("boogie");
    if (*r.log)
      EXPECT_NE(log.find(r.log), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  }
}

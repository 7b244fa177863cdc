// The bed moves the sediment computation did not give, on the real engine:
// the dredged trench (five steps of 60 s) with every slide method that moves
// the corner levels and every bed filter. Whatever moves the bed, the bed
// levels' total of the closing report equals the balance's bed change less
// the signed defect sum the bed routines booked ("Total change in bed levels"
// = "Continuity: Bedchange" - second figure of "BedMoveDefAbs+Move"), within
// the digits the log prints; the methods that change the volume book it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

// The number after the last occurrence of `key` in the log (NaN without it).
double lastNumberAfter(const std::string& log, const std::string& key, int skipWords = 0) {
  std::size_t at = log.rfind(key);
  if (at == std::string::npos) return std::nan("");
  const char* p = log.c_str() + at + key.size();
  char* end = nullptr;
  for (int w = 0; w < skipWords; ++w) {
    std::strtod(p, &end);
    p = end;
  }
  return std::strtod(p, nullptr);
}

// The three figures of the closing report that must agree: the balance's
// bed change, the booked moves (the second figure of "BedMoveDefAbs+Move")
// and the bed levels' total, all in kg.
struct BedTotals {
  double bedChange, booked, total;
  bool finite() const { return std::isfinite(bedChange) && std::isfinite(booked) && std::isfinite(total); }
};
BedTotals bedTotals(const std::string& log) {
  return {lastNumberAfter(log, "\nContinuity: Bedchange "), lastNumberAfter(log, "BedMoveDefAbs+Move: ", 1),
          lastNumberAfter(log, "qubic meters or ")};
}

struct Booking {
  const char* lines;
  bool changesVolume;            // on this bed, in these five steps
  std::string bagger = "";       // the dredging and feeding schedule, if any
  bool multiLayer = false;       // F 37 3 in place of the example's F 37 2
  double moves = 10.0;           // kg the bed levels change by at least
  int steps = 5;                 // time steps of 60 s
  bool readFlow = false;         // letter R reads the trench's steady flow first
};

// Dredging to -1 m over columns 11..20 x 3..6 of the trench, and a feed of
// 0.5 m over its upstream columns, both over 1000 s.
std::string dredging() {
  std::string s = "T 0 1000\nN 10 20 2 6\n";
  for (int i = 10; i <= 20; ++i)
    for (int j = 2; j <= 6; ++j) s += "K " + std::to_string(i) + " " + std::to_string(j) + " 0 0 -1.0\n";
  return s;
}
const char* kFeed = "T 0 1000\nN 2 50 2 5\nZ 0.5\nF 1.0\n";

// The trench with the row's lines (five steps unless it says): the three figures agree.
BedTotals expectBooked(const Booking& r);

}  // namespace

TEST(BedBookingCase, TheBedLevelsTotalEqualsTheBalanceAndWhatTheSlidesAndFiltersBooked) {
  const Booking rows[] = {
      {"", false},
      {"F 56 5 0.05\n", false},  // the classic corner sweeps
      {"F 56 200 0.05\n", true},  {"F 56 201 0.05\n", true}, {"F 56 207 0.05\n", true},
      {"F 144 1 0.5\n", false},   {"F 144 3 0.5\n", false},   {"F 144 5 0.5\n", true},
      {"F 144 6 0.5\n", true},    {"F 144 9 0.1\n", false},  {"F 144 10 0.1\n", true},
      {"F 144 11 0.1\n", true},   {"F 144 12 0.1\n", false}, {"F 144 13 0.1\n", true},
      {"F 144 14 0.1\n", false},
      // The edge resets of F 222 2 put corners back to the first levels;
      // the GLEA slabs slide off the banks steeper than F 266's slope.
      {"F 222 2\n", true},       {"F 222 3\n", false},     {"F 266 1 0.05 0\n", true},
      // Dredging and feeding move the bed through the step's bed change.
      // The dredging reaches the bed under every flag (the fraction step of
      // F 386 2 forms the bed change after the bagger is called).
      {"F 386 1 10\n", false, dredging(), false, 1e5},
      {"F 386 2 10\n", false, dredging(), false, 1e5},
      {"F 386 1 10\n", false, kFeed, false, 1e5},
      // The multi-layer bed, its levels from the stacks, with the layer
      // slide method 202 and the hump levelling of F 451.
      {"F 255 5\n", false, "", true},
      {"F 255 4\nF 451 1 0.5\n", false, "", true},
      {"F 255 5\nF 56 202 0.05\n", false, "", true},
  };
  for (const Booking& r : rows) expectBooked(r);
}

// Every routine that moves the bed levels by the bed change of a step,
// under every driver: the column-wise and the corner-mean bed change; the
// layer-stack levels with layers packed by the spread of their sizes (F 264
// -1, one size: 0.64); F 68 2's in-place corner update (the edge corners
// take fewer quarters, booked); F 68 2 beside a driver that comes first
// in the choice, where it is not used and F 255 moves the bed; and the
// equal corner shares of F 396, whose corners on the edge of the bed stand
// for less plan area (the levels kept -4 257 of the balance's -5 861 kg in
// four steps, -12 131 of -15 665 kg under F 68 1, and booked nothing).
// (F 255 2, 6 and the other values that name no bed change are refused at
// reading.)
TEST(BedBookingCase, EveryBedUpdateMovesTheLevelsByWhatItBooksUnderEveryDriver) {
  const Booking rows[] = {
      {"F 255 1\n", false},
      {"F 255 3\n", false},
      {"F 255 5\nF 134 4\nF 264 -1\n", false, "", true},
      // F 68 2 moves the sediment on the flow it reads.
      {"F 68 2\n", true, "", false, 10.0, 5, true},
      {"F 68 2\nF 328 1\n", false},
      {"F 68 2\nF 170 1\n", false},
      // Grid sequencing solves each step on its levels: one step.
      {"F 68 2\nF 152 2\n", false, "", false, 10.0, 1},
      {"F 396 1\n", false},
      {"F 396 2\nF 68 1\n", false},
  };
  for (const Booking& r : rows) {
    const BedTotals t = expectBooked(r);
    // A bed change that places every column's change books nothing: beside
    // a driver chosen first, F 68 2 leaves the bed to F 255's routine.
    if (!r.changesVolume) EXPECT_LT(std::fabs(t.booked), 0.05) << r.lines;
  }
}

namespace {

BedTotals expectBooked(const Booking& r) {
  const std::string koosurf = readTextFile(kExampleRoot + "dredged-trench/koosurf");
  BedTotals figures{std::nan(""), std::nan(""), std::nan("")};
  [&] {
    SCOPED_TRACE(r.lines);
    const std::string control = reducedControl(
        "dredged-trench",
        {{"K 1 ", "K 1 " + std::to_string(r.steps)},
                            {"P 10", ""},
                            {"F 37 ", r.multiLayer ? "F 37 3" : "F 37 2"},
                            {"F 2 ", r.readFlow ? "F 2 YRS" : "F 2 YS"}});
    CaseDir dir;
    dir.write("koosurf", koosurf);
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    if (r.readFlow) {
      std::vector<std::pair<std::string, std::string>> flowOnly = {{"F 2 ", "F 2 YW"}, {"K 1 ", "K 1 2000"}};
      for (const char* key : {"F 37 ", "S 1 ", "N 0 ", "M 1 ", "F 33 ", "F 489 ", "P 10", "F 329 ", "G 24 "})
        flowOnly.emplace_back(key, "");
      dir.write("control", reducedControl("dredged-trench", flowOnly));
      ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
      ASSERT_TRUE(dir.boogieHas("Solution converged")) << dir.boogie();
      dir.write("result", dir.read("result.end"));
    }
    dir.write("control", control + r.lines);
    if (!r.bagger.empty()) dir.write("bagger", r.bagger);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    figures = bedTotals(log);
    ASSERT_TRUE(figures.finite()) << log;
    const auto [bedChange, booked, total] = figures;
    ASSERT_GT(std::fabs(total), r.moves) << "the bed must change\n" << log;
    // %lg prints six digits of the bed change: half a unit of the sixth is
    // up to 5e-6 of it.
    EXPECT_NEAR(total, bedChange - booked, 0.01 + 5e-6 * std::fabs(bedChange)) << log;
    if (r.changesVolume) {
      EXPECT_GT(std::fabs(booked), 0.05) << log;
    }
  }();
  return figures;
}

}  // namespace

// The feed of the bagger schedule (F 386 1: Z 0.5 m over the upstream
// columns) on the trench: the fed mass is sediment that came in, so the
// step balance names no defect and the size table's total inflow is the
// inflow of the groups plus the fed volume of bag_res as grains. Without
// the F record (one size) the run is the same, with one warning at reading
// and no line per column.
TEST(BedBookingCase, TheBaggerFeedIsSedimentThatCameIn) {
  const std::string koosurf = readTextFile(kExampleRoot + "dredged-trench/koosurf");
  const std::string control = reducedControl("dredged-trench", {{"K 1 ", "K 1 5"}, {"P 10", ""}});
  std::string bagRes[2], logs[2];
  const std::string files[2] = {kFeed, "T 0 1000\nN 2 50 2 5\nZ 0.5\n"};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(files[n]);
    CaseDir dir;
    dir.write("koosurf", koosurf);
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", control + "F 386 1 10\n");
    dir.write("bagger", files[n]);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = logs[n] = dir.boogie();
    bagRes[n] = dir.read("bag_res");
    EXPECT_EQ(log.find("does not close"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error in bagger algorithm"), std::string::npos) << log;
    // The fed volume of the five steps from bag_res, as grain mass.
    double fed = 0.0;
    std::istringstream in(bagRes[n]);
    for (std::string line; std::getline(in, line);) {
      double t = 0.0, v = 0.0;
      if (std::sscanf(line.c_str(), "%lf, %lf", &t, &v) == 2) fed += v;
    }
    const double V = lastNumberAfter(log, "Total change in bed levels: ");
    const double perVolume = lastNumberAfter(log, "qubic meters or ") / V;  // 2650 x SolidFrac
    ASSERT_GT(fed, 50.0) << bagRes[n];  // m3
    const double groups = lastNumberAfter(log, " kg, Inflow ");
    const double tableIn = lastNumberAfter(log, "\n   0 ");
    const double defect = lastNumberAfter(log, "\n   0 ", 5);
    EXPECT_NEAR(tableIn, groups + fed * perVolume, 1e-5 * tableIn) << log;
    EXPECT_LT(std::fabs(defect), 1e-4 * tableIn) << log;
  }
  EXPECT_EQ(bagRes[0], bagRes[1]);
  EXPECT_NE(logs[1].find("Warning: line 1 of the bagger file: event 1 feeds sediment without an F data set"),
            std::string::npos)
      << logs[1];
}

namespace {

// 6 x 4 columns on a bed rising 0.9 m per metre across the flow (along j),
// water 20 m high; G 1 leaves rows for the sub-bed block of the mud layer.
std::string mudSlopeKoosurf() {
  std::ostringstream k;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) k << i << " " << j << " " << i - 1 << " " << j - 1 << " " << 10 + 0.9 * (j - 1) << " 20\n";
  return k.str();
}

}  // namespace

// The mud layer of F 236 on the real engine: letter N finds the slide on the
// side slope, and every step of S moves the sub-bed block (F 236 2, as a
// thick flow) and hands its moved surface to the water block as its bed. Nothing erodes or settles here (the balance's bed change
// is 0): what the bed levels' total of the closing report holds is what the
// mud surface moved, booked with the defect sums, so that the total equals
// the balance's bed change less the booked moves, within the digits the log
// prints (%e of the total, %lg of the sums: 5e-6 of each, and 0.01 kg).
// The mud moves by the flux part alone (F 254 1): with the velocity part it
// gains volume on this slope and the run fails. The flux part moves little
// here (1e-7 m3); the move of many m3 is booked in the F 236 3 case below.
TEST(BedBookingCase, WhatTheMudSurfaceMovesIsBookedWithTheBedMoves) {
  // The mud layer's data sets.
  const char* const rows[] = {
      "F 236 2 1 0 0.3\nF 254 1\n",
      // The mud expands as it rises (F 332): the surface moves 1.5 times as far.
      "F 236 2 1 0 0.3\nF 254 1\nF 332 1.5\n",
      // F 471 builds the bed from the first levels, the bed change and the
      // accumulated mud-surface change at each bed change.
      "F 236 2 1 0 0.3\nF 254 1\nF 471 1\n",
  };
  for (const char* lines : rows) {
    SCOPED_TRACE(lines);
    CaseDir dir;
    dir.write("koosurf", mudSlopeKoosurf());
    dir.write("control", std::string("F 2 YNS\nG 1 9 14 12 2\nF 248 2\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\n"
                                     "K 2 0 0\nF 16 0.05\nF 37 2\nF 33 1.0 2\nK 1 3\nK 4 5 5 5 200 5 5\nF 4 0.5 50\n"
                                     "F 11 2.65 0.05\nF 106 0.01\nS 1 0.0004 0.03\nS 2 0.0002 0.022\nN 0 1 0.5\n"
                                     "N 0 2 0.5\nF 1 D\n") +
                             lines);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    const BedTotals figures = bedTotals(log);
    ASSERT_TRUE(figures.finite()) << log;
    const auto [bedChange, booked, total] = figures;
    EXPECT_NEAR(total, bedChange - booked,
                0.01 + 5e-6 * (std::fabs(bedChange) + std::fabs(booked) + std::fabs(total)))
        << log;
    EXPECT_GT(lastNumberAfter(log, ". Absolute change: "), 0.0) << "the mud surface must move\n" << log;
  }
}

// The slide step of F 236 3 on the real engine: each slide moves as one body
// by the part of its driving force that exceeds its resistance. On the side
// slope the failure level of F 325 6 gives the slide a sliding layer of about
// 0.3 m whose weight down the slope (about 490 N/m2) exceeds the friction of
// F 236's 0.05 (about 205 N/m2, a safety factor of 0.42), so the step moves
// mud in each of the three steps (with a friction of 0.3 the factor is 2.5:
// the slide stands and nothing moves); the expansion of F 332 makes the layer's volume change as it moves
// (without it the slide's mean move keeps the volume, and there would be
// nothing to book). Nothing erodes or settles: what the bed levels' total
// holds is what the slide steps moved, and it must be booked with the defect
// sums, so that the total equals the balance's bed change less the booked
// moves within the digits the log prints.
TEST(BedBookingCase, WhatTheF236ThreeSlideStepMovesIsBooked) {
  CaseDir dir;
  dir.write("koosurf", mudSlopeKoosurf());
  dir.write("control", "F 2 YNS\nG 1 9 14 12 2\nF 248 2\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n"
                       "F 37 2\nF 33 1.0 2\nK 1 3\nK 4 5 5 5 200 5 5\nF 4 0.5 50\nF 11 2.65 0.05\nF 106 0.01\n"
                       "S 1 0.0004 0.03\nS 2 0.0002 0.022\nN 0 1 0.5\nN 0 2 0.5\nF 1 D\n"
                       "F 236 3 1 0 0.05\nF 325 6\nF 332 1.5\n");
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  // The slides moved mud: the mud surface rose and fell by some m3 in all.
  EXPECT_GT(lastNumberAfter(log, ". Absolute change: "), 1.0) << "the slide must move mud\n" << log;
  const BedTotals figures = bedTotals(log);
  ASSERT_TRUE(figures.finite()) << log;
  const auto [bedChange, booked, total] = figures;
  EXPECT_EQ(bedChange, 0.0) << log;
  ASSERT_GT(std::fabs(total), 50.0) << "the slide steps must change the bed levels' volume\n" << log;
  EXPECT_NEAR(total, bedChange - booked, 0.01 + 5e-6 * (std::fabs(booked) + std::fabs(total))) << log;
}

// Every rule of the failure level (F 325) under the slide step of F 236 3 on
// the mud slope: the whole slope fails, so the slide search makes every
// column of the sub-bed block one slide, with no held column beside it. The
// failure level then stands on nothing: F 325 6 sets it by the slide's target
// level and the slides move mud, booked; the rules that only scale the
// sources (1..4, 8) or lower them (7) sink the level in every pass and do not
// converge, and F 325 5 takes the level one pass leaves (a flat base, under
// which the slide is stable and is dissolved). Each of those says why in
// boogie without F 1 D, and a loop whose slide steps moved nothing for that
// reason fails (status 2) with the counts, its closing report showing no
// slide volume.
TEST(BedBookingCase, EachFailureLevelRuleMovesTheMudSlopeOrSaysWhyNot) {
  struct Row {
    int rule;
    const char* says;  // the warning that names why nothing moved; nullptr: the slides move
  };
  const Row rows[] = {
      {1, "F 325 1 only scales its sources, so the level sinks in every pass"},
      {2, "F 325 2 only scales its sources"},
      {3, "F 325 3 only scales its sources"},
      {4, "F 325 4 only scales its sources"},
      {5, "F 325 5 takes the failure level after one pass of the depth solve, and slide 0 (23 columns, label 25) "
          "has no held column beside it"},
      {6, nullptr},
      {7, "F 325 7 only lowers its sources, so the level sinks in every pass"},
      {8, "F 325 8 only scales its sources"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    CaseDir dir;
    dir.write("koosurf", mudSlopeKoosurf());
    dir.write("control", "F 2 YNS\nG 1 9 14 12 2\nF 248 2\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n"
                         "F 37 2\nF 33 1.0 2\nK 1 3\nK 4 5 5 5 200 5 5\nF 4 0.5 50\nF 11 2.65 0.05\nF 106 0.01\n"
                         "S 1 0.0004 0.03\nS 2 0.0002 0.022\nN 0 1 0.5\nN 0 2 0.5\nF 236 3 1 0 0.05\nF 332 1.5\n"
                         "F 325 " + std::to_string(row.rule) + "\n");
    const int status = dir.run({"OMP_WAIT_POLICY=passive"});
    const std::string log = dir.boogie();
    const double moved = lastNumberAfter(log, ". Absolute change: ");
    if (row.says == nullptr) {
      EXPECT_EQ(status, 1) << log;
      EXPECT_EQ(log.find("Warning for F 325"), std::string::npos) << log;
      EXPECT_GT(moved, 1.0) << "the slides must move mud\n" << log;
      const BedTotals figures = bedTotals(log);
      ASSERT_TRUE(figures.finite()) << log;
      EXPECT_NEAR(figures.total, figures.bedChange - figures.booked,
                  0.01 + 5e-6 * (std::fabs(figures.booked) + std::fabs(figures.total)))
          << log;
      continue;
    }
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find("Warning for F 325 in control: "), std::string::npos) << log;
    EXPECT_NE(log.find(row.says), std::string::npos) << log;
    if (row.rule != 5)
      EXPECT_NE(log.find("the depth solve of F 325 " + std::to_string(row.rule) + " did not converge in 200 passes"),
                std::string::npos)
          << log;
    EXPECT_NE(log.find("Error: the slide steps of F 236 3 moved nothing in the 3 steps of the sediment loop: the "
                       "slide search listed failing slides 3 times, and in 3 of them their failure level was not "
                       "found (F 325 " + std::to_string(row.rule) + ", named above)"),
              std::string::npos)
        << log;
    // The searches past the third are counted, not named: the run has four
    // (letter N and three steps), and three warnings.
    EXPECT_NE(log.find("Further slide searches whose failure level is not found are counted, not named\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(moved, 0.0) << log;
  }
}

// A second sediment loop (letters YSS) starts its balance at 0 while the bed
// levels' total counts from the bed the grid was made with: what the first
// loop moved is booked at the second's start, so the last report's total is
// again the loop's bed change less the booked moves.
TEST(BedBookingCase, ASecondSedimentLoopBooksWhatTheFirstMoved) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"P 10", ""}, {"F 2 ", "F 2 YSS"}}));
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const BedTotals figures = bedTotals(log);
  ASSERT_TRUE(figures.finite()) << log;
  const auto [bedChange, booked, total] = figures;
  ASSERT_GT(std::fabs(total), 10.0) << log;
  ASSERT_GT(std::fabs(booked), 10.0) << "the first loop's bed change is booked at the second's start\n" << log;
  EXPECT_NEAR(total, bedChange - booked, 0.01 + 5e-6 * std::fabs(bedChange)) << log;
}

// A near-bed limit (F 256) below the inflow concentration would reset what
// the inflow brings above it: refused at reading, naming both lines. The
// trench's M 1 1 0.00018 lies below 1.5 times the default 0.1, and above
// 1.5 times 1e-6; 1.5 x 0.0001 = 0.00015 lies below it. 1.5 x 0.000121 lies
// just above it: the reading takes it, but the bed's pick-up raises 47 cells
// above the limit in the first step, and the balance misses 120 kg of the
// 286 kg that came in (42 %): that step fails the run. Under 0.01 the step's
// balance closes as under the default.
TEST(BedBookingCase, ANearBedLimitBelowTheInflowConcentrationIsRefused) {
  struct Case {
    const char* f256;
    int status;
    bool refused, stepFailed;
  };
  for (const Case& k : {Case{"", 1, false, false}, Case{"F 256 1e-6\n", 2, true, false},
                        Case{"F 256 0.0001\n", 2, true, false}, Case{"F 256 0.000121\n", 2, false, true},
                        Case{"F 256 0.01\n", 1, false, false}}) {
    SCOPED_TRACE(k.f256);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}}) + k.f256);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), k.status) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error for F 256 in control\nConcentrations above 1.5 times F 256") != std::string::npos,
              k.refused)
        << log;
    EXPECT_EQ(log.find("Error: the near-bed limit of F 256 reset the concentrations above 1.5 times F 256 "
                       "(0.0001815) to F 256 in time step 1: ") != std::string::npos,
              k.stepFailed)
        << log;
    if (k.refused) {
      EXPECT_NE(log.find("and M 1 1 brings 0.00018"), std::string::npos) << log;
      EXPECT_NE(log.find("Raise F 256 above 0.00012, two thirds of the inflow's concentration (M gives it as a volume "
                         "fraction)"),
                std::string::npos)
          << log;
      EXPECT_FALSE(dir.exists("result")) << "refused before the work";
    }
  }
}

// F 188 picks the blocks the sediment part works in. The trench has one
// block and no nested block: -1 and 2 leave the sediment no cell, so the
// first step fails before its work and names F 188; 1 and 0 compute the
// trench's step; below -1 is refused at reading.
TEST(BedBookingCase, ASedimentRangeWithoutCellsFailsTheStep) {
  struct Case {
    const char* f188;
    int status;
    const char* said;  // nullptr: no F 188 error
  };
  for (const Case& k : {Case{"F 188 0\n", 1, nullptr}, Case{"F 188 1\n", 1, nullptr},
                        Case{"F 188 -1\n", 2, "Error for F 188 in control: F 188 -1 computes the sediment in the "
                                                "nested blocks only, and the grid of time step 1 has no nested block"},
                        Case{"F 188 2\n", 2, "Error for F 188 in control: F 188 2 computes the sediment in block 2 "
                                               "only, and the grid of time step 1 has 1 blocks"},
                        Case{"F 188 -2\n", 2, "Error for F 188 in control"}}) {
    SCOPED_TRACE(k.f188);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 1"}, {"P 10", ""}}) + k.f188);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), k.status) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error for F 188 in control") != std::string::npos, k.said != nullptr) << log;
    if (k.said) EXPECT_NE(log.find(k.said), std::string::npos) << log;
    if (k.status == 1) EXPECT_NE(log.find("Continuity: Bedchange"), std::string::npos) << log;
  }
}

// F 30 2 starts the two-layer bed of the trench with layer 1 empty: the books
// start from that bed, so each step's defect stays within 1 % of its inflow
// and the bed levels' total equals the balance. Booked before the layer was
// emptied, the first step counted its 397 kg as eroded (139 % of the step's
// inflow). With nothing to pick up the bed only takes deposition. F 30 2 on
// the bed layers of F 37 3 is refused (the sediment reader's test).
TEST(BedBookingCase, AnEmptiedFirstLayerStartsTheBooks) {
  CaseDir dir;
  writeTrenchProject(dir, reducedControl("dredged-trench", {{"F 37 ", "F 37 2\nF 30 2 0 0 0 0 0"},
                                                            {"K 1 ", "K 1 2"},
                                                            {"P 10", ""}}));
  ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const auto rows = sedimentBalanceRows(log);
  ASSERT_EQ(rows.size(), 4u) << log;
  for (std::size_t n = 0; n < rows.size(); n += 2) {
    SCOPED_TRACE("step " + std::to_string(n / 2 + 1));
    const StepBalanceFigures step = stepBalanceOfRow(rows, n, 2);
    const double stepIn = step.in, stepDefect = step.defect;
    ASSERT_GT(stepIn, 100.0);
    EXPECT_LT(std::fabs(stepDefect), 0.01 * stepIn) << log;
    EXPECT_NEAR(std::stod(rows[n][4]), std::stod(rows[n][5]), 0.01 * stepIn);
    EXPECT_GT(std::stod(rows[n][5]), 0.0);  // deposition only
  }
  const double total = lastNumberAfter(log, " qubic meters or "), booked = lastNumberAfter(log, "Continuity: Bedchange ");
  EXPECT_NEAR(total, booked, 0.01 * std::stod(rows.back()[1])) << log;
}

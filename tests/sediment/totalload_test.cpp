// The total-load family of F 10 on the box's columns of nine cells 1/9 m
// high, 1 m deep: every letter against its value worked out by hand from
// q and the hand-summed Rouse transport Q, the letters of a concentration in
// ppm by weight against those of a flux on three river columns, the cap of
// F 256 and the
// warning of letter E, still water, the edges below critical, the Shields
// options, d90, Yang's critical speed and the still bottom cell of letter I.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "physics/bedshear.h"
#include "sediment/sediment.h"
#include "sediment/sediment_fixture.h"
#include "sediment/totalload.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/in_dir.h"
#include "state/flowstate.h"

namespace {

// 0.5 mm grains (s 2.65, w 0.07 m/s, F 11 Shields value 0.05) under
// k = 0.01 (tau = 3 Pa, u* = 0.0547723 m/s) and 1 m/s everywhere: the Rouse
// exponent 3.19505 over the nine cell centres 1/18, 3/18, .. 17/18 with
// a = 1/18 gives Q = 0.1136853 m2/s; each letter's q / Q by hand. E, I and M
// give q as a volume flux per unit width; A, S and Y a depth-mean Ct in ppm
// by weight (238.69, 113.85 and 142.85 ppm), whose volume flux is
// q = Ct 1e-6 / 2.65 x U h with U h = 1 m2/s.
constexpr double kHandQ = 0.1136853138844588;
struct Letter {
  char letter;
  double hand;
};
constexpr Letter kHand[] = {
    {'E', 0.0005516601506452542}, {'A', 0.0007922935966110065},  {'S', 0.00037789086140176744},
    {'Y', 0.0004741690564109857}, {'I', 5.834152890998593e-05}, {'M', 0.0005746261242384111},
};

void uniformColumns(double u, double k) {
  for (int c = 1; c <= NoCells; ++c) {
    Cxvel[c] = u;
    Cyvel[c] = 0.0;
    Ckinen[c] = k;
  }
}

void oneSizeBed(double fraction = 1.0) {
  for (int b = 1; b <= NoBCells; ++b)
    for (int layer = 0; layer <= 1; ++layer) {
      BSedDistrib[layer][0][b] = 0.5;
      BSedDistrib[layer][1][b] = fraction;
    }
}

struct TotalLoadBox {
  InProjectDir p;
  SedimentBox box;
  TotalLoadBox() {
    box.build();
    gsize[1] = 0.0005;
    fallvelo[1] = 0.07;
    density = 2.65;
    shieldscoeff = 0.05;
    oneSizeBed();
    uniformColumns(1.0, 0.01);
  }
};

}  // namespace

TEST(ConcEngelund, EveryLetterIsQOverTheRouseTransportByHand) {
  TotalLoadBox t;
  ASSERT_GT(NoBCells, 1);
  ASSERT_NEAR(Ckdist[Bcellt[1]], 1.0 / 18.0, 1e-9);
  EXPECT_NEAR(rouseTransport(totalLoadColumn(1), 0.07) / kHandQ, 1.0, 1e-8);  // the grid's heights to 1e-10
  MaxBedConc = 10.0;
  for (const Letter& x : kHand) {
    SedimentFormula = x.letter;
    for (int b = 1; b <= NoBCells; ++b) Bconc[1][b] = -1.0;
    concEngelund();
    for (int b = 1; b <= NoBCells; ++b) EXPECT_NEAR(Bconc[1][b] / x.hand, 1.0, 1e-7) << x.letter << " bed cell " << b;
  }
}

// Letter Y multiplies its second bracket with the logarithm of the excess
// stream power, by hand on the box (d 0.5 mm, w 0.07 m/s, U 1 m/s, h 1 m,
// tau 3 Pa): u* = 0.0547723, R = 27.3861, Vc = 0.1000455, P = log10(35) =
// 1.5440680, B = log10(u* / w) = -0.1065374, first bracket 5.0436282,
// second 1.2009289, log10((U - Vc) S / w) = -2.4054253 with S = 3 / 9810.
// Product: log10 Ct = 5.0436282 + 1.2009289 x (-2.4054253) = 2.1548834,
// Ct = 142.85 ppm, Bconc = 142.85e-6 / 2.65 x U h / Q = 4.741691e-4.
// Added in place of multiplied it would be log10 Ct = 3.8391319, Ct =
// 6904.5 ppm and Bconc = 0.0229: fifty times the 110 to 240 ppm that the
// other letters give on this column.
TEST(ConcEngelund, YangMultipliesTheStreamPowerBracket) {
  TotalLoadBox t;
  MaxBedConc = 100.0;
  SedimentFormula = 'Y';
  concEngelund();
  EXPECT_NEAR(Bconc[1][1] / 4.741690564109857e-4, 1.0, 1e-7);
  EXPECT_LT(Bconc[1][1], 1.0);
}

// Three river columns of nine equal cells at a uniform speed, bed shear 300 k
// (Chezy about 50 m^0.5/s), F 11 Shields value 0.05: the box (1 m deep,
// 1 m/s, 0.5 mm, w 0.07 m/s), a sand river (2 m, 1 m/s, 0.3 mm, w 0.044 m/s,
// k 0.013: tau 3.9 Pa) and a gravel-sand river (4 m, 1.5 m/s, 1 mm, w
// 0.118 m/s, k 0.03: tau 9 Pa). Hand values from each formula's q over the
// hand-summed Q (0.1136853, 0.2620245, 0.6839767 m2/s); the ppm of A, S and
// Y are turned into the volume flux Ct 1e-6 / s x U h. As depth-mean ppm by
// weight every letter gives 86 to 240 ppm: E 166, 205, 162; M 173, 145, 162;
// A 239, 180, 99; S 114, 86, 140; Y 143, 94, 202. The three letters of a
// concentration therefore lie within the spread of the two of a flux, none
// further than a factor 2 from E or M. Taken as a mass flux per unit width
// (Ct / (1000 s) / Q), they would be 1000 / (U h) times as large: 1000, 500
// and 167 times, 0.05 to 0.8, and at the F 256 cap of 0.1 on most rivers.
TEST(ConcEngelund, ConcentrationLettersMeetTheFluxLettersOnRiverColumns) {
  struct River {
    double depth, u, k, d, w;
    double E, M, A, S, Y;
  };
  const River rivers[] = {
      {1.0, 1.0, 0.01, 0.0005, 0.07, 0.00055166015064525423, 0.00057462612423841107, 0.00079229359661100649,
       0.00037789086140176744, 0.00047416905641098573},
      {2.0, 1.0, 0.013, 0.0003, 0.044, 0.00059128641662484498, 0.00041704279835432916, 0.00051889076870434924,
       0.00024741887884024771, 0.00027188203508919493},
      {4.0, 1.5, 0.03, 0.001, 0.118, 0.00053600532201982562, 0.00053547256906727719, 0.00032721234965483613,
       0.00046412922786214921, 0.00067041703845681757},
  };
  for (const River& r : rivers) {
    InProjectDir p;
    SedimentBox box;
    box.depth = r.depth;
    ASSERT_TRUE(box.build());
    gsize[1] = r.d;
    fallvelo[1] = r.w;
    density = 2.65;
    shieldscoeff = 0.05;
    MaxBedConc = 0.1;
    oneSizeBed();
    uniformColumns(r.u, r.k);
    ASSERT_NEAR(totalLoadColumn(1).h, r.depth, 1e-9);
    const std::pair<char, double> hand[] = {{'E', r.E}, {'M', r.M}, {'A', r.A}, {'S', r.S}, {'Y', r.Y}};
    double got[5];
    for (int i = 0; i < 5; ++i) {
      SedimentFormula = hand[i].first;
      concEngelund();
      got[i] = Bconc[1][1];
      EXPECT_NEAR(got[i] / hand[i].second, 1.0, 1e-7) << hand[i].first << " at depth " << r.depth;
    }
    const double lo = std::min(got[0], got[1]), hi = std::max(got[0], got[1]);
    for (int i = 2; i < 5; ++i) {
      EXPECT_GT(got[i], lo / 2.0) << hand[i].first << " at depth " << r.depth;
      EXPECT_LT(got[i], hi * 2.0) << hand[i].first << " at depth " << r.depth;
    }
  }
}

// F 256 caps every letter (A, S and Y give 3.8e-4 to 7.9e-4 here, above a
// cap of 1e-4); letter E beyond 2.65 writes its three lines and is capped
// at the default 0.1.
TEST(ConcEngelund, TheCapOfF256AndTheWarningOfLetterE) {
  TotalLoadBox t;
  MaxBedConc = 1e-4;
  for (char letter : {'A', 'S', 'Y'}) {
    SedimentFormula = letter;
    concEngelund();
    EXPECT_EQ(Bconc[1][1], 1e-4) << letter;
  }
  MaxBedConc = 0.1;
  SedimentFormula = 'E';
  uniformColumns(20.0, 30.0);
  RunErrorReported = 0;
  concEngelund();
  EXPECT_EQ(Bconc[1][1], 0.1);
  // A warning: the run stays good.
  EXPECT_EQ(RunErrorReported, 0);
  EXPECT_NE(t.p.dir().read("boogie").find("Error Engelund Bconc(1,1) = "), std::string::npos);
  EXPECT_NE(t.p.dir().read("boogie").find("  engelund,konc,eqshear = "), std::string::npos);
  EXPECT_NE(t.p.dir().read("boogie").find("  velocity,slope,partfroude = "), std::string::npos);
}

// Still water (Q = 0) gives 0 for every letter but I; letter M below its
// critical shear and letter A below its mobility give 0 while the column
// flows.
TEST(ConcEngelund, StillWaterAndBelowTheThresholds) {
  TotalLoadBox t;
  uniformColumns(0.0, 0.01);
  for (char letter : {'E', 'A', 'S', 'Y', 'M'}) {
    SedimentFormula = letter;
    Bconc[1][1] = 0.5;
    concEngelund();
    EXPECT_EQ(Bconc[1][1], 0.0) << letter;
  }
  // tau = 0.3 Pa below tauc = 0.40466 Pa
  uniformColumns(1.0, 0.001);
  const TotalLoadColumn col = totalLoadColumn(1);
  ASSERT_LT(col.tau, totalLoadCriticalShear(0.0005, col.ustar));
  SedimentFormula = 'M';
  Bconc[1][1] = 0.5;
  concEngelund();
  EXPECT_EQ(Bconc[1][1], 0.0);
  SedimentFormula = 'E';
  concEngelund();
  EXPECT_GT(Bconc[1][1], 0.0);  // E has no threshold
  // Ackers-White: a slow column stays below the mobility A
  uniformColumns(0.05, 0.0001);
  SedimentFormula = 'A';
  Bconc[1][1] = 0.5;
  concEngelund();
  EXPECT_EQ(Bconc[1][1], 0.0);
}

// Letter I with a still bottom cell ends the run with status 2 and its line.
TEST(ConcEngelund, LetterIWithAStillBottomCellEndsTheRun) {
  TotalLoadBox t;
  SedimentFormula = 'I';
  Cxvel[Bcellt[2]] = 0.0;
  EXPECT_EXIT(concEngelund(), ::testing::ExitedWithCode(2), "");
  EXPECT_NE(t.p.dir().read("boogie").find("Einsteins formula not valid for this situation"), std::string::npos);
}

// A positive F 11 value makes tauc proportional to d and independent of the
// flow; the default follows the Shields curve of the grain Reynolds number.
TEST(ConcEngelund, CriticalShearOfTheShieldsOptions) {
  InProjectDir p;
  density = 2.65;
  shieldscoeff = 0.05;
  for (double ustar : {0.001, 0.05, 1.0}) EXPECT_NEAR(totalLoadCriticalShear(0.0005, ustar), 0.4046625, 1e-9);
  EXPECT_NEAR(totalLoadCriticalShear(0.001, 0.05), 0.809325, 1e-9);
  shieldscoeff = -0.047;
  // R = 1000 u* d / 1e-3: above 500 the constant 0.0624927, below 0.2 0.6
  EXPECT_NEAR(totalLoadCriticalShear(0.001, 1.0), 0.001 * 1.65 * 0.0624927 * 9810.0, 1e-9);
  EXPECT_NEAR(totalLoadCriticalShear(0.0001, 0.001), 0.0001 * 1.65 * 0.6 * 9810.0, 1e-9);
  EXPECT_NE(totalLoadCriticalShear(0.0005, 0.01), totalLoadCriticalShear(0.0005, 0.05));
}

// One size: d90 = gsize[1] whatever its fraction says; several sizes: the
// sieve diameter of the top layer.
TEST(ConcEngelund, D90OfOneAndOfSeveralSizes) {
  {
    TotalLoadBox t;
    oneSizeBed(0.3);
    SedimentFormula = 'E';
    concEngelund();
    EXPECT_EQ(Bd90[1], 0.0005);
  }
  InProjectDir p;
  SedimentBox box;
  box.sizes = 2;
  ASSERT_TRUE(box.build());
  ASSERT_EQ(lnumber, 2);
  gsize[1] = 0.0005;
  gsize[2] = 0.0001;
  for (int layer = 0; layer <= 1; ++layer) {
    BSedDistrib[layer][0][1] = 0.5;
    BSedDistrib[layer][1][1] = 0.4;
    BSedDistrib[layer][2][1] = 0.6;
  }
  const double f[3] = {0.0, 0.4, 0.6};
  EXPECT_EQ(totalLoadColumn(1).d90, computeSieve(f, 90.0));
  EXPECT_GT(totalLoadColumn(1).d90, 0.0001);
  EXPECT_LE(totalLoadColumn(1).d90, 0.0005);
}

// Yang's critical speed: 2.5 w from R = 70; w (2.5 / (ln R - 0.06) + 0.66)
// below; finite and positive across the pole of the relation at
// ln R = 0.06 (held at its value for R = 1.2); a column no faster than it
// carries nothing.
TEST(ConcEngelund, YangCriticalSpeedAndSlowColumns) {
  EXPECT_DOUBLE_EQ(yangCriticalSpeed(0.07, 100.0), 0.175);
  EXPECT_NEAR(yangCriticalSpeed(0.07, 27.386127875258307), 0.10004554740835372, 1e-12);
  const double atRange = 0.07 * (2.5 / (std::log(1.2) - 0.06) + 0.66);
  for (double R : {1.2, 1.0618, 1.06, 0.5, 1e-6, 0.0}) {
    const double v = yangCriticalSpeed(0.07, R);
    EXPECT_TRUE(std::isfinite(v)) << R;
    EXPECT_NEAR(v, atRange, 1e-12) << R;
  }
  TotalLoadBox t;
  SedimentFormula = 'Y';
  uniformColumns(0.1, 0.01);  // U = 0.1 <= Vc = 0.10005
  Bconc[1][1] = 0.5;
  concEngelund();
  EXPECT_EQ(Bconc[1][1], 0.0);
}

// The suspended-load solvers with bed exchange (F 37 2 and 3): in a closed
// box the sediment of every size only moves between water and bed, no
// concentration goes negative, a cohesive size below its critical shear
// stays in the bed; the pick-up is limited by supply plus deposition, and
// the multi-layer solver's bed change follows from settling and pick-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sediment/fractions.h"
#include "sediment/morphology.h"
#include "sediment/steproutines.h"
#include "sediment/sediment_fixture.h"
#include "sediment/suspended.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "support/in_dir.h"

namespace {

// The box's discharge groups lose their faces: nothing enters or leaves.
void closeGroups() { DischargeStruct[1].surfno = DischargeStruct[2].surfno = 0; }

// While it lives a step takes at most `rounds` inner iterations past F 4's
// count (0: the inner iterations of F 4 alone, whose formulas the tests by
// hand follow).
class ExchangeRounds {
 public:
  explicit ExchangeRounds(int rounds) { exchangeRoundsMax = rounds; }
  ~ExchangeRounds() { exchangeRoundsMax = saved_; }
  ExchangeRounds(const ExchangeRounds&) = delete;
  ExchangeRounds& operator=(const ExchangeRounds&) = delete;

 private:
  int saved_ = exchangeRoundsMax;
};

// A closed, still box (no face fluxes, no discharge) of three sizes with a
// constant diffusivity; equilibrium concentrations above what the water
// carries, so that the bed gives up sediment.
void closedBox(int tsc) {
  FlagTSC = tsc;
  TimeStep = 20.0;  // a transient run: the previous fields exist
  SedimentBox box;
  box.sizes = 3;
  ASSERT_TRUE(box.build());
  closeGroups();
  TurbulenceModel = 6;
  TCvert = TChoriz = 1.0;
  TimeStep = 20.0;
  SolidFrac = 0.5;
  iter_morph = 60;
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
  const double w[4] = {0.0, 0.002, 0.0005, 0.001};
  const double eq[4] = {0.0, 0.0008, 0.0004, 0.001};
  for (int l = 1; l <= 3; ++l) {
    fallvelo[l] = w[l];
    gsize[l] = 0.0002 * l;
  }
  for (int c = 1; c <= NoCells; ++c) Ckinen[c] = 0.001;  // 0.3 Pa
  for (int b = 1; b <= NoBCells; ++b) {
    // Cells of the second column carry more than equilibrium and deposit.
    for (int l = 1; l <= 3; ++l) Bconc[l][b] = b == 2 ? 0.0 : eq[l];
    for (int k = 0; k < 2; ++k) {
      BSedDistrib[k][0][b] = k == 1 ? 0.004 : 0.5;
      for (int l = 1; l <= 3; ++l) BSedDistrib[k][l][b] = 1.0 / 3.0;
    }
    BlayerTop[b] = 1;
    if (Bsolidfraction)
      for (int k = 0; k < 2; ++k) Bsolidfraction[k][b] = SolidFrac;
  }
  for (int c = 1; c <= NoCells; ++c)
    for (int l = 1; l <= 3; ++l) Cconc[l][c] = Cbed[c] == 0 && c % 3 == 0 ? 0.0005 : 0.0;
}

// Grain mass of size l in the water and in the two-layer bed (kg of water
// units: the density cancels).
double totalMass(int l) {
  double m = 0.0;
  for (int c = 1; c <= NoCells; ++c) m += Cconc[l][c] * Cvol[c];
  for (int b = 1; b <= NoBCells; ++b)
    for (int k = 0; k <= std::max(BlayerTop[b], 1); ++k)
      m += Barea[b] * BSedDistrib[k][0][b] * BSedDistrib[k][l][b] *
           (Bsolidfraction ? Bsolidfraction[k][b] : SolidFrac);
  return m;
}

// The equation of sizes 1..sizes as the loop assembles it for a step, with
// the coefficient maker of that many sizes.
void assembleSizes(int sizes, void (*maker)(int, int)) {
  for (int l = 1; l <= sizes; ++l)
    for (int c = 1; c <= NoCells; ++c) Cconc_old[l][c] = Cconc[l][c];
  WCStart = WFStart = WBStart = 1;
  WCEnd = NoCells;
  WFEnd = NoSurfaces;
  WBEnd = NoBCells;
  maker(1, NoSurfaces);
  sedimentTimeTerm();
  bedCellTerms();
}

// The equation of every size as the loop assembles it for a step.
void assemble() { assembleSizes(3, coeff_make2); }

// The cells after the middle one made a nested block (block 2, level 1)
// under the first half; `half` is the last cell of block 1. The caller
// clears block 2 when done.
void nestSecondHalf(int& half) {
  half = NoCells / 2;
  ASSERT_TRUE(allocate1(Cinterpolnest, static_cast<size_t>(MaxCeller)));
  NoBlocks = 2;
  block[2] = block[1];
  block[1].lastCell = half;
  block[2].firstCell = half + 1, block[2].nestLevel = 1;
  nestlevmax = 1;
}

}  // namespace

// Twenty steps of F 37 2 with three sizes (F 303 0): per size the water and
// bed hold the same mass to 1e-8 of it, nothing goes negative, and the
// cohesive third size (critical shear 1 Pa against 0.3 Pa) is never picked
// up where the bed would give it.
TEST(ExchangeSolvers, ClosedBoxKeepsEverySizesMassAndHoldsACohesiveSize) {
  InProjectDir p;
  closedBox(2);
  cohesive[3] = 1.0;
  double start[4];
  for (int l = 1; l <= 3; ++l) start[l] = totalMass(l);
  bool picked[4] = {};
  for (int step = 1; step <= 20; ++step) {
    assemble();
    morphology_tsc_solver_tsc2_multiple();
    for (int l = 1; l <= 3; ++l)
      for (int b = 1; b <= NoBCells; ++b) picked[l] = picked[l] || Bsource[l][b] > 0.0;
    morphology2_fractions(activeThickness());
    for (int l = 1; l <= 3; ++l) {
      EXPECT_NEAR(totalMass(l), start[l], 1e-8 * start[l]) << "step " << step << " size " << l;
      for (int c = 1; c <= NoCells; ++c) ASSERT_GE(Cconc[l][c], 0.0);
    }
  }
  EXPECT_TRUE(picked[1]);
  EXPECT_TRUE(picked[2]);
  EXPECT_FALSE(picked[3]);
  // Without cohesion the third size is picked up like the others.
  cohesive[3] = 0.0;
  assemble();
  morphology_tsc_solver_tsc2_multiple();
  EXPECT_GT(Bsource[3][1], 0.0);
}

namespace {

// The closed box with one size (F 37 2): equilibrium above the water's load
// except in the second column.
void oneSizeBox() {
  FlagTSC = 2;
  TimeStep = 20.0;
  SedimentBox box;
  ASSERT_TRUE(box.build());
  closeGroups();
  TurbulenceModel = 6;
  TCvert = TChoriz = 1.0;
  TimeStep = 20.0;
  SolidFrac = 0.5;
  iter_morph = 60;
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
  fallvelo[1] = 0.001;
  gsize[1] = 0.0002;
  for (int b = 1; b <= NoBCells; ++b) {
    Bconc[1][b] = b == 2 ? 0.0 : 0.001;
    BSedDistrib[1][0][b] = 0.004;
    BSedDistrib[0][0][b] = 0.5;
    BSedDistrib[0][1][b] = BSedDistrib[1][1][b] = 1.0;
  }
}

// The one-size equation as the loop assembles it for a step.
void assembleOneSize() { assembleSizes(1, coeff_make1); }

}  // namespace

// One size: the same balance through solver (F 37 2, single).
TEST(ExchangeSolvers, OneSizeKeepsItsMass) {
  InProjectDir p;
  oneSizeBox();
  if (HasFatalFailure()) return;
  auto mass = [] {
    double m = 0.0;
    for (int c = 1; c <= NoCells; ++c) m += Cconc[1][c] * Cvol[c];
    for (int b = 1; b <= NoBCells; ++b) m += Barea[b] * (BSedDistrib[0][0][b] + BSedDistrib[1][0][b]) * SolidFrac;
    return m;
  };
  const double m0 = mass();
  for (int step = 1; step <= 10; ++step) {
    assembleOneSize();
    morphology_tsc_solver_tsc2_single();
    morphology2_fractions(activeThickness());
    EXPECT_NEAR(mass(), m0, 1e-8 * m0) << "step " << step;
  }
  EXPECT_GT(Cconc[1][Bcellt[1]], 0.0);
}

namespace {

// Thick equilibrium load over a bed that can give little within a step: the
// pick-up is cut at supply plus deposition.
void supplyLimitedBox() {
  closedBox(3);
  FlagRapSolver = 21;  // serial sweeps: two runs give the same bits
  for (int b = 1; b <= NoBCells; ++b)
    for (int l = 1; l <= 3; ++l) Bconc[l][b] = 0.05;
}

}  // namespace

// F 37 3, one inner iteration, the bottom cells clear. The supply reaches
// the active thickness T (the largest size, 0.6 mm) below the bed: 0.0006 x
// 0.5 x 1/3 = 1e-4 m of grains per size, 0.005 kg/s over 1 m2 and 20 s.
// The pick-up P = w x 1000 x Bconc / 3 (the share of each size) is cut at
// that supply where one size (size 2, Bconc 0.01: P = 0.00167) needs less
// than its supply. Where every size needs more, the supply reaches T below
// the bed that the whole pick-up would leave: 2.3333 mm of bed (0.058333
// kg/s over 20 s, 1 m2 and a solid fraction of 0.5), so 2.9333 mm and
// 4.8889e-4 m of grains per size, 0.024444 kg/s, which cuts size 1 (P =
// 0.033333) and not sizes 2 and 3 (P = 0.008333 and 0.016667). The supply
// that reached only T in the first iteration deepened by T an iteration
// and left the erosion to the count of iterations. The bed change of each
// size is settling minus pick-up over the step, spread over area and solid
// fraction.
TEST(ExchangeSolvers, MultiLayerPickUpIsCutAtSupplyAndFormsTheBedChange) {
  struct Case {
    const char* what;
    double bconc2;
    double S[4];
  };
  const Case cases[] = {{"one size needs less than its supply", 0.01, {0.0, 0.005, 0.0005 / 0.3, 0.005}},
                        {"every size needs more", 0.05, {0.0, 0.0029333333333333 * 0.5 / 3.0 * 50.0, 0.025 / 3.0, 0.05 / 3.0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    InProjectDir p;
    supplyLimitedBox();
    const ExchangeRounds alone(0);
    for (int b = 1; b <= NoBCells; ++b) Bconc[2][b] = k.bconc2;
    iter_morph = 1;
    for (int b = 1; b <= NoBCells; ++b) {
      for (int l = 1; l <= 3; ++l) EXPECT_EQ(Cconc[l][Bcellt[b]], 0.0);
    }
    assemble();
    SumBedChange = 0.0;
    morphology_tsc_solver_tsc3_standard();
    double mass = 0.0;
    for (int b = 1; b <= NoBCells; ++b) {
      const int c = Bcellt[b];
      double sum = 0.0;
      for (int l = 1; l <= 3; ++l) {
        EXPECT_NEAR(Bupflux[l][b], k.S[l], 1e-12) << b << " " << l;
        const double dz = (Faz[Cflateb[c]] * Cconc[l][c] * fallvelo[l] - Bupflux[l][b] * 0.001) * 20.0 / (1.0 * 0.5);
        EXPECT_NEAR(Bbedchange[l][b], dz, 1e-18);
        EXPECT_LT(Bbedchange[l][b], 0.0);
        sum += Bbedchange[l][b];
        mass += dz * 1000.0 * density * 0.5;
      }
      EXPECT_NEAR(Bedmove[b], sum, 1e-18);
    }
    EXPECT_NEAR(SumBedChange, mass, 1e-12);
  }
}

// One size on the multi-layer bed, an active thickness of one grain (0.2
// mm) over a bed 0.5 m thick: the flow picks up at its equilibrium
// concentration, P = w x 1000 x Bconc per m2 (2 mm/s), whatever the number
// of inner iterations. Clear water over Bconc 0.01 takes 0.02 kg/s, four
// grains of bed in 20 s (the first iteration took one grain's 0.005 kg/s,
// each further one a grain more); water of 0.01 over Bconc 0.001 lays down
// four grains' worth and still takes 0.002 kg/s (a column whose deposit
// outgrew the grain took nothing from the second iteration on).
TEST(ExchangeSolvers, OneSizeOnTheLayersPicksUpAtItsEquilibriumWhateverTheIterations) {
  struct Case {
    const char* what;
    double water, bconc, P;
  };
  const Case cases[] = {{"clear water erodes", 0.0, 0.01, 0.02}, {"loaded water deposits", 0.01, 0.001, 0.002}};
  for (const Case& k : cases)
    for (int iterations : {1, 2, 3}) {
      SCOPED_TRACE(std::string(k.what) + ", iterations " + std::to_string(iterations));
      InProjectDir p;
      FlagTSC = 3;
      TimeStep = 20.0;
      SedimentBox box;
      ASSERT_TRUE(box.build());
      closeGroups();
      FlagRapSolver = 21;
      TurbulenceModel = 6;
      TCvert = TChoriz = 1.0;
      SolidFrac = 0.5;
      iter_morph = iterations;
      for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
      fallvelo[1] = 0.002;
      gsize[1] = 0.0002;
      for (int c = 1; c <= NoCells; ++c) Ckinen[c] = 0.001, Cconc[1][c] = k.water;
      for (int b = 1; b <= NoBCells; ++b) {
        Bconc[1][b] = k.bconc;
        BSedDistrib[1][0][b] = 0.0002;
        BSedDistrib[0][0][b] = 0.5;
        BSedDistrib[0][1][b] = BSedDistrib[1][1][b] = 1.0;
        BlayerTop[b] = 1;
        Bsolidfraction[0][b] = Bsolidfraction[1][b] = 0.5;
      }
      assembleSizes(1, coeff_make2);
      morphology_tsc_solver_tsc3_standard();
      for (int b = 1; b <= NoBCells; ++b) {
        ASSERT_NEAR(Faz[Cflateb[Bcellt[b]]], 1.0, 1e-12);
        EXPECT_NEAR(Bupflux[1][b], k.P, 1e-12 * k.P) << b;
        // The step moves the bed by more than the grain.
        EXPECT_GT(std::fabs(Bedmove[b]), 2.0 * gsize[1]) << b;
      }
    }
}

// One size on the two-layer bed (F 37 2) in the closed box: the pick-up the
// bed keeps for the step and the concentrations do not depend on the count
// of inner iterations (1 or 60 give the same within 1e-6), since the step
// goes on while its settled last solve still moves what bed and water
// exchange; held to that one iteration, the step says in the log that its
// iterations ended unconverged, with the figure.
TEST(ExchangeSolvers, TheStepsExchangeSettlesWhateverTheInnerIterations) {
  struct Run {
    double pick[7] = {}, bottom[7] = {};
    std::string log;
  };
  auto run = [](int iterations, int rounds) {
    Run r;
    InProjectDir p;
    oneSizeBox();
    // An active layer of 0.2 mm under an equilibrium load of 0.05: the
    // pick-up is cut at what settles plus 0.005 kg/s, and so follows the
    // concentrations of the iteration before it.
    for (int b = 1; b <= NoBCells; ++b) {
      BSedDistrib[1][0][b] = 0.0002;
      if (b != 2) Bconc[1][b] = 0.05;
    }
    FlagRapSolver = 21;
    iter_morph = iterations;
    const ExchangeRounds most(rounds);
    assembleOneSize();
    morphology_tsc_solver_tsc2_single();
    for (int b = 1; b <= NoBCells && b < 7; ++b) r.pick[b] = Bsource[1][b], r.bottom[b] = Cconc[1][Bcellt[b]];
    r.log = p.dir().boogie();
    return r;
  };
  const Run many = run(60, 100), one = run(1, 100), held = run(1, 0);
  for (int b = 1; b <= NoBCells && b < 7; ++b) {
    EXPECT_NEAR(one.pick[b], many.pick[b], 1e-6 * many.pick[b]) << b;
    EXPECT_NEAR(one.bottom[b], many.bottom[b], 1e-6 * many.bottom[b]) << b;
  }
  EXPECT_GT(many.pick[1], 0.0);
  EXPECT_EQ(many.log.find("ended unconverged"), std::string::npos) << many.log;
  EXPECT_EQ(one.log.find("ended unconverged"), std::string::npos) << one.log;
  EXPECT_NE(held.log.find("Warning: the sediment iterations of the step at"), std::string::npos) << held.log;
  EXPECT_NE(held.log.find("0 more inner iterations past F 4's 1 still moved its bed exchange by"), std::string::npos)
      << held.log;
}

// Over many iterations the pick-up of each size stays within the supply
// plus the settling of the bottom cell: the supply reaches T below the
// changed bed, or below the bed the pick-up of the sizes that are not held
// by cohesion would leave, whichever lies deeper; a cohesive size is held
// only once the bed erodes (not in the first iteration).
TEST(ExchangeSolvers, MultiLayerPickUpNeverExceedsSupplyPlusDeposition) {
  auto run = [](int iterations) {
    supplyLimitedBox();
    const ExchangeRounds alone(0);
    cohesive[3] = 1.0;  // 1 Pa against 0.3 Pa
    assemble();
    iter_morph = iterations;
    morphology_tsc_solver_tsc3_standard();
  };
  {
    InProjectDir p;
    run(1);
    EXPECT_GT(Bupflux[3][1], 0.0);
  }
  for (int it : {2, 7}) {
    SCOPED_TRACE(it);
    // The state the first it - 1 iterations leave, then all it of them.
    double before[7] = {}, Cb[4][7] = {};
    {
      InProjectDir p;
      run(it - 1);
      for (int b = 1; b <= NoBCells && b < 7; ++b) {
        before[b] = Bedmove[b];
        for (int l = 1; l <= 3; ++l) Cb[l][b] = Cconc[l][Bcellt[b]];
      }
    }
    InProjectDir p;
    run(it);
    double a[51];
    for (int b = 1; b <= NoBCells && b < 7; ++b) {
      const int c = Bcellt[b];
      // Sizes 1 and 2, each a third of every layer, Bconc 0.05.
      double demand = 0.0;
      for (int l = 1; l <= 2; ++l)
        demand += std::max(0.0, (0.05 / 3.0 - Cb[l][b]) * fallvelo[l] * Faz[Cflateb[c]] * 1000.0);
      const double lowered = demand * 20.0 / (1000.0 * Barea[b] * 0.5);
      computeAvailableFraction(b, a, std::max(std::min(before[b], -lowered) - 0.0006, -0.504));
      for (int l = 1; l <= 3; ++l) {
        const double limit = a[l] * Barea[b] * 1000.0 / 20.0 + Cb[l][b] * fallvelo[l] * Faz[Cflateb[c]] * 1000.0;
        EXPECT_LE(Bupflux[l][b], limit * (1.0 + 1e-12))
            << b << " " << l;
        EXPECT_GT(Bupflux[l == 3 ? 1 : l][b], 0.0);
      }
      EXPECT_LT(before[b], 0.0);
      EXPECT_EQ(Bupflux[3][b], 0.0);
    }
  }
}

// F 303 2: the bottom cells alone, driven by their horizontal coefficients
// G: S = min(G x the erodible layer, G (f x Bconc - C)); Bsource ends at 0.
TEST(ExchangeSolvers, BottomLayerVariantByHand) {
  InProjectDir p;
  closedBox(2);
  FlagFracVer0 = 2;
  iter_morph = 1;
  assemble();
  const int b = 1, c = Bcellt[b];
  const double G = Cae[c] + Caw[c] + Can[c] + Cas[c] + Bap[1][b];
  const double source = Bsource[1][b];
  morphology_tsc_solver_tsc2_multiple_v2();
  const double S = std::min(G * (1.0 / 3.0) * 0.004 * 0.5, G * (1.0 / 3.0 * 0.0008 - 0.0));
  EXPECT_NEAR(Csourcem[1][c], S + source, 1e-15);
  EXPECT_GT(S, 0.0);
  EXPECT_EQ(Bsource[1][b], 0.0);
  EXPECT_NEAR(Capm[1][c], G + 1000.0 * Cvol[c] / 20.0, 1e-12);
}

// No inner iteration: nothing is solved and the bed sources stay.
TEST(ExchangeSolvers, NoInnerIterationsLeaveTheFields) {
  InProjectDir p;
  closedBox(2);
  iter_morph = 0;
  assemble();
  const double before = Bsource[1][1], conc = Cconc[1][5];
  morphology_tsc_solver_tsc2_multiple();
  EXPECT_EQ(Bsource[1][1], before);
  EXPECT_EQ(Cconc[1][5], conc);
}

// F 447 6: the supply reaches only gsize[1] below the bed, so clear water
// over many inner iterations lowers no column by more than gsize[1] in the
// step; the default reaches T below the changed bed and goes deeper.
TEST(ExchangeSolvers, TheArmourDepthLimitsTheErosionOfAStep) {
  for (int rule : {6, 0}) {
    SCOPED_TRACE(rule);
    InProjectDir p;
    supplyLimitedBox();
    const ExchangeRounds alone(0);
    FlagArmourDepth = rule;
    assemble();
    iter_morph = 4;
    morphology_tsc_solver_tsc3_standard();
    double lowest = 0.0;
    for (int b = 1; b <= NoBCells; ++b)
      if (Bcellt[b] > 0) lowest = std::min(lowest, Bedmove[b]);
    if (rule == 6) {
      EXPECT_GE(lowest, -gsize[1] - 1e-15);
      EXPECT_LT(lowest, -0.9 * gsize[1]);
    } else {
      EXPECT_LT(lowest, -1.5 * gsize[1]);
    }
  }
}

// One inner iteration of the two-layer multi-size solver, size 1 of bed cell
// 1 (fall velocity 2 mm/s, 1 m2): the pick-up S = min(A + D, P) with the
// supply A = 1/3 x 1 m2 x 4 mm x 1000 x 0.5 / 20 s = 1/30, the deposition
// D = 2 C and P = 2 x, x the effective bed concentration: (1/3) Bconc, then
// by F 484 (1: x s-scaled, 2: at least C / C0 x Bconc, 3: Bconc) and by
// F 304 (1: at least C, 2: also at most Bconc). Bsource keeps S.
TEST(ExchangeSolvers, PickUpOfTheTwoLayerSolverByHand) {
  struct Case {
    const char* what;
    int f304, f484;
    double bconc, c1, cOthers;
    double S;
  };
  const double A = 1.0 / 30.0;
  const Case cases[] = {
      {"supply and deposition", 0, 0, 0.5, 0.001, 0.0, A + 0.002},
      {"pick-up", 0, 0, 0.0006, 0.0, 0.0, 0.0004},
      {"pick-up, a loaded cell", 0, 0, 0.0006, 0.001, 0.0, 0.0004},
      {"F 304 1", 1, 0, 0.0006, 0.001, 0.0, 0.002},
      {"F 304 2", 2, 0, 0.0006, 0.001, 0.0, 0.0012},
      {"F 484 3", 0, 3, 0.0006, 0.0, 0.0, 0.0012},
      {"F 484 2", 0, 2, 0.0006, 0.001, 0.0005, 0.0006},
      {"F 484 1, water below its load", 0, 1, 0.0006, 0.0001, 0.0001, 0.0008},
      {"F 484 1, water above its load", 0, 1, 0.0006, 0.0003, 0.0003, 0.0004},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    InProjectDir p;
    closedBox(2);
    iter_morph = 1;
    const ExchangeRounds alone(0);
    assemble();
    for (int b = 1; b <= NoBCells; ++b)
      for (int l = 1; l <= 3; ++l) Bconc[l][b] = k.bconc, Cconc[l][Bcellt[b]] = l == 1 ? k.c1 : k.cOthers;
    FlagBedVer = k.f304;
    FlagSumFractions = k.f484;
    const int c = Bcellt[1];
    ASSERT_NEAR(Barea[1], 1.0, 1e-12);
    ASSERT_NEAR(Faz[Cflateb[c]], 1.0, 1e-12);
    morphology_tsc_solver_tsc2_multiple();
    EXPECT_NEAR(Bsource[1][1], k.S, 1e-12);
  }
}

// The pick-up of the one-size solver on a box whose bed holds `active` m
// in its active layer over `below` m, with the concentration C above it.
static double oneSizePickUp(double active, double below, double C) {
  InProjectDir p;
  FlagTSC = 2;
  TimeStep = 20.0;
  SedimentBox box;
  if (!box.build()) return NAN;
  closeGroups();
  SolidFrac = 0.5;
  iter_morph = 1;
  fallvelo[1] = 0.002;
  for (int b = 1; b <= NoBCells; ++b) {
    Bconc[1][b] = 0.5;
    BSedDistrib[1][0][b] = active;
    BSedDistrib[0][0][b] = below;
    BSedDistrib[1][1][b] = BSedDistrib[0][1][b] = 1.0;
    Cconc[1][Bcellt[b]] = C;
  }
  WCStart = WFStart = WBStart = 1;
  WCEnd = NoCells;
  WFEnd = NoSurfaces;
  WBEnd = NoBCells;
  coeff_make1(1, NoSurfaces);
  sedimentTimeTerm();
  bedCellTerms();
  for (int b = 1; b <= NoBCells; ++b) Cconc[1][Bcellt[b]] = C;
  morphology_tsc_solver_tsc2_single();
  return Bsource[1][1];
}

// The same limit in the one-size solver: the whole active layer
// (4 mm x 1 m2 x 1000 x 0.5 / 20 s) plus the deposition 2 C.
TEST(ExchangeSolvers, PickUpOfTheOneSizeSolverIsCutAtSupplyPlusDeposition) {
  for (double C : {0.0, 0.001}) {
    SCOPED_TRACE(C);
    EXPECT_NEAR(oneSizePickUp(0.004, 0.0, C), 0.1 + 2.0 * C, 1e-12);
  }
}

// One size takes from both layers: 4 mm active over 6 mm below give
// 10 mm x 1 m2 x 1000 x 0.5 / 20 s = 0.25 kg/s (the active layer alone
// 0.1); an empty active layer gives nothing, whatever lies below (a bed
// started with it emptied only takes deposition), and a bed without
// sediment stops: the pick-up is the deposition 2 C alone.
TEST(ExchangeSolvers, PickUpOfTheOneSizeSolverReachesBothLayers) {
  const struct {
    double active, below, supply;
  } rows[] = {{0.004, 0.006, 0.25}, {0.0, 0.006, 0.0}, {0.0, 0.0, 0.0}};
  for (const auto& r : rows)
    for (double C : {0.0, 0.001}) {
      SCOPED_TRACE(std::to_string(r.active) + " over " + std::to_string(r.below) + ", C " + std::to_string(C));
      EXPECT_NEAR(oneSizePickUp(r.active, r.below, C), r.supply + 2.0 * C, 1e-12);
    }
}

// F 441 in the multi-layer solver: the supply 5 kg/s of the active thickness
// and the deposition 2 kg/s (C 0.001 at 2 mm/s) add with 1; otherwise the
// larger of the two limits the pick-up (P = 2000 x 0.05 / 3 above both).
TEST(ExchangeSolvers, MultiLayerLimitByF441) {
  for (int f441 : {1, 0}) {
    SCOPED_TRACE(f441);
    InProjectDir p;
    supplyLimitedBox();
    const ExchangeRounds alone(0);
    iter_morph = 1;
    // Size 2 needs less than its supply: the others are cut at theirs.
    for (int b = 1; b <= NoBCells; ++b) Bconc[2][b] = 0.01;
    assemble();
    Cconc[1][Bcellt[1]] = 0.001;
    FlagMaxFlux = f441;
    morphology_tsc_solver_tsc3_standard();
    EXPECT_NEAR(Bupflux[1][1], f441 == 1 ? 0.007 : 0.005, 1e-12);
  }
}

// F 261 2 with a nested block: after the inner iterations (and also when
// there are none) a coarse cell fully covered by one fine cell of its own
// volume takes that cell's concentration (r = 1), in every size of the
// several-size solvers and in size 1 of the one-size solver; F 261 1 (the
// flow's own form) transfers nothing here.
TEST(ExchangeSolvers, NestingTransferOfTheConcentrations) {
  struct Row {
    const char* name;
    void (*solve)();
    int mode, iterations, sizesMoved;
  };
  const Row rows[] = {{"multiple", morphology_tsc_solver_tsc2_multiple, 2, 0, 3},
                      {"multiple", morphology_tsc_solver_tsc2_multiple, 2, 2, 3},
                      {"bottom layer", morphology_tsc_solver_tsc2_multiple_v2, 2, 0, 3},
                      {"bottom layer", morphology_tsc_solver_tsc2_multiple_v2, 2, 1, 3},
                      {"single", morphology_tsc_solver_tsc2_single, 2, 0, 1},
                      {"single", morphology_tsc_solver_tsc2_single, 2, 1, 1},
                      {"multiple, F 261 1", morphology_tsc_solver_tsc2_multiple, 1, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " iterations " + std::to_string(r.iterations));
    InProjectDir p;
    closedBox(2);
    int half = 0;
    ASSERT_NO_FATAL_FAILURE(nestSecondHalf(half));
    const int coarse = 4, fine = half + 3;
    ASSERT_NEAR(Cvol[coarse], Cvol[fine], 1e-12);
    Cinterpolnest[fine] = coarse;
    for (int l = 1; l <= 3; ++l) {
      Cconc[l][coarse] = 0.0001 * l;
      Cconc[l][fine] = 0.0003 * l + 0.0002;
    }
    FlagCoupledNesting = r.mode;
    RelaxCoupledNesting = 1.0;
    iter_morph = r.iterations;
    assemble();
    double before[4];
    for (int l = 1; l <= 3; ++l) before[l] = Cconc[l][coarse];
    r.solve();
    for (int l = 1; l <= 3; ++l) {
      if (l <= r.sizesMoved) {
        EXPECT_NEAR(Cconc[l][coarse], Cconc[l][fine], 1e-12 * Cconc[l][fine]) << "size " << l;
      } else if (r.iterations == 0 || r.solve == morphology_tsc_solver_tsc2_single) {
        EXPECT_EQ(Cconc[l][coarse], before[l]) << "size " << l;
      }
    }
    block[2] = BlockRecord{};
  }
}

// F 261 12 with one size: in every inner iteration, before the solve, the
// coarse cell under a nested block is drawn towards its fine cell by the
// coupling terms of the flow's F 261 11..15 (Cap/(1 - r), r Cf(fine) Cap),
// taken off again after the solve. The coarse cell p and the fine cell f sit
// above the bottom cells and have no neighbour coefficients, so each solve
// gives p = (1 - r) X + r f with X = Csource/Cap of p, and f = Csource/Cap
// of f (Y) after the first solve. Two iterations with r = 0.5 end at
// 0.5 X + 0.5 Y, with the coefficients of p as the step built them; terms
// piled up over the iterations would end at 0.25 X + 0.25 f0 + 0.5 Y.
// Without F 261 12 (0, or the flow's 11) the solve gives X.
TEST(ExchangeSolvers, OneSizeCouplesTheNestedBlockInEveryInnerIteration) {
  struct Row {
    int mode;
    bool coupled;
  };
  for (const Row& r : {Row{12, true}, Row{0, false}, Row{11, false}}) {
    SCOPED_TRACE(r.mode);
    InProjectDir p;
    oneSizeBox();
    if (HasFatalFailure()) return;
    int half = 0;
    ASSERT_NO_FATAL_FAILURE(nestSecondHalf(half));
    int coarse = 0, fine = 0;
    for (int c = 1; c <= half && coarse == 0; ++c)
      if (Ccellb[c] != 0 && Ccellt[c] != 0) coarse = c;
    for (int c = half + 1; c <= NoCells && fine == 0; ++c)
      if (Ccellb[c] != 0 && Ccellt[c] != 0) fine = c;
    ASSERT_GT(coarse, 0);
    ASSERT_GT(fine, 0);
    Cinterpolnest[fine] = coarse;
    for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = 0.0002;
    Cconc[1][coarse] = 0.0001;
    Cconc[1][fine] = 0.002;
    FlagCoupledNesting = r.mode;
    RelaxCoupledNesting = 0.5;
    iter_morph = 2;
    assembleOneSize();
    for (int c : {coarse, fine}) Cae[c] = Caw[c] = Can[c] = Cas[c] = Cat[c] = Cab[c] = 0.0;
    const double ap = Cap[coarse], source = Csource[coarse];
    const double X = source / ap, Y = Csource[fine] / Cap[fine];
    ASSERT_GT(std::fabs(X - Y), 1e-4 * Y);
    morphology_tsc_solver_tsc2_single();
    EXPECT_NEAR(Cconc[1][fine], Y, 1e-12 * Y);
    const double expected = r.coupled ? 0.5 * X + 0.5 * Y : X;
    EXPECT_NEAR(Cconc[1][coarse], expected, 1e-12 * expected);
    EXPECT_EQ(Cap[coarse], ap);
    EXPECT_EQ(Csource[coarse], source);
    block[2] = BlockRecord{};
  }
}

// The F 37 1 solvers: a still column settles to the analytic profile under
// its held bottom value, the bed value chooses between deposition, supply
// and equilibrium as by hand, and the per-size solvers give the same field
// in every form and with 1 or 4 threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sediment/morphology.h"
#include "sediment/suspended.h"
#include "solvers/sizesolvers.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "sediment/sediment_fixture.h"
#include "support/in_dir.h"

namespace {

// A still column of constant diffusivity (F 24 6): settling w against
// diffusion eps = TCvert / 1000 (Schmidt 1). Bottom held at 1 through an
// equilibrium concentration of 1 and a thick bed.
void stillColumn(const std::vector<double>& w, double eps) {
  TurbulenceModel = 6;
  TCvert = 1000.0 * eps;
  TChoriz = 1000.0 * eps;
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
  for (int b = 1; b <= NoBCells; ++b) {
    Barea[b] = 1.0;
    BSedDistrib[1][0][b] = 1.0;
    for (int l = 1; l <= lnumber; ++l) {
      Bconc[l][b] = 1.0;
      BSedDistrib[1][l][b] = 1.0 / lnumber;
    }
  }
  for (int l = 1; l <= lnumber; ++l) fallvelo[l] = w[l - 1];
  TimeStep = 1.0;
  iter_morph = 400;
}

// Largest relative departure of c / c(bottom) from exp(-w z / eps).
double profileError(int l, double w, double eps) {
  double worst = 0.0;
  for (int b = 1; b <= NoBCells; ++b) {
    const int bottom = Bcellt[b];
    for (int c = bottom; c > 0; c = Ccellt[c]) {
      const double exact = std::exp(-w * (Czcenter[c] - Czcenter[bottom]) / eps);
      worst = std::max(worst, std::fabs(Cconc[l][c] / Cconc[l][bottom] - exact) / exact);
    }
  }
  return worst;
}

}  // namespace

// w dz / eps = 0.2 and less (0.1 with F 63 1): the computed column matches
// the exponential within 1 % for one size (solver) and for three (solver2), by the power
// law and by the second-order scheme (F 63 1), where each size settles
// with its own second neighbours above and below.
TEST(SuspendedSolvers, StillColumnSettlesToTheExponentialProfile) {
  for (int run = 0; run < 4; ++run) {
    const int sizes = run % 2 == 0 ? 1 : 3, scheme = run / 2;
    SCOPED_TRACE("F 63 " + std::to_string(scheme) + ", sizes " + std::to_string(sizes));
    InProjectDir p;
    FlagTSC = 1;
    SouComp = sou[7] = scheme;
    SedimentBox box;
    box.sizes = sizes;
    ASSERT_TRUE(box.build());
    // Cell Peclet numbers 0.2, 0.1, 0.04 (the second-order scheme, whose top
    // cell is first-order upwind, half of these).
    const double k = scheme == 1 ? 0.5 : 1.0;
    const std::vector<double> w = {0.001 * k, 0.0005 * k, 0.0002 * k};
    double dz = 0.0;
    for (int c = 1; c <= NoCells; ++c) dz = std::max(dz, 2.0 * Ckdist[c]);
    const double eps = 0.001 * dz / 0.2;
    stillColumn(w, eps);
    const bool several = sizes > 1;
    if (several)
      coeff_make2(1, NoSurfaces);
    else
      coeff_make1(1, NoSurfaces);
    for (int l = 1; l <= sizes; ++l) completeEquation(l, several, 0.0);
    if (several)
      morphology_tsc_solver_tsc1_multiple();
    else
      morphology_tsc_solver_tsc1_single();
    for (int l = 1; l <= sizes; ++l) {
      EXPECT_NEAR(Cconc[l][Bcellt[1]], 1.0 / sizes, 1e-12) << sizes << " " << l;
      // The second-order scheme damps the vertical diffusion by the power-law
      // factor (1 - 0.1 Pe)^5 of the cell Peclet number w dz / eps.
      const double Pe = w[l - 1] * dz / eps;
      const double damping = scheme == 1 ? std::pow(1.0 - 0.1 * Pe, 5) : 1.0;
      EXPECT_LT(profileError(l, w[l - 1], eps * damping), 0.01) << sizes << " size " << l;
    }
    // The equation of each bottom cell holds its bed value.
    const double* ap = several ? Capm[1] : Cap;
    EXPECT_EQ(ap[Bcellt[1]], 1e30);
  }
}

// The bed value max(c_dep, min(c_sup, c_eq)) by hand, for each of the
// three winning, a cohesive size below its critical shear and an empty
// active layer.
TEST(SuspendedSolvers, BedValueByHand) {
  InProjectDir p;
  FlagTSC = 1;
  SedimentBox box;
  box.nx = 1;
  box.ny = 1;
  box.sizes = 2;
  ASSERT_TRUE(box.build());
  const int b = 1, c = Bcellt[1], above = Ccellt[c];
  ASSERT_GT(above, 0);
  const double Fb = Faz[Cflateb[c]];
  struct Case {
    const char* name;
    double conc, bsource, bap, thick, frac, bconc, cohesive, k, w;
  };
  TimeStep = 10.0;
  SolidFrac = 0.5;
  Barea[b] = 2.0;
  const Case cases[] = {
      {"equilibrium", 0.001, 0.0, 5.0, 0.1, 0.5, 0.004, 0.0, 0.01, 0.001},
      {"deposition", 0.01, 0.0, 5.0, 0.1, 0.5, 0.004, 0.0, 0.01, 0.001},
      {"supply", 0.001, 0.0, 5.0, 1e-7, 0.5, 0.4, 0.0, 0.01, 0.001},
      {"cohesive", 0.001, 0.002, 5.0, 0.1, 0.5, 0.4, 2.0, 0.005, 0.001},
      {"empty layer", 0.001, 0.002, 5.0, 0.0, 0.5, 0.4, 0.0, 0.01, 0.001},
  };
  for (const Case& k : cases) {
    for (int q = 0; q <= NoCells; ++q) Cae[q] = Caw[q] = Can[q] = Cas[q] = 0.0;
    const int l = 2;
    Catm[l][c] = 3.0;
    Cconc[l][above] = k.conc;
    Bsource[l][b] = k.bsource;
    Bap[l][b] = k.bap;
    BSedDistrib[1][0][b] = k.thick;
    BSedDistrib[1][l][b] = k.frac;
    Bconc[l][b] = k.bconc;
    cohesive[l] = k.cohesive;
    Ckinen[c] = k.k;
    fallvelo[l] = k.w;
    const double S = 3.0 * k.conc + k.bsource;
    const double dep = S / (Fb * k.w * 1000.0 + k.bap);
    const double M = k.frac * Barea[b] * k.thick * 1000.0;
    const bool still = k.cohesive > 1e-10 && k.cohesive > 300.0 * k.k;
    const double sup = still ? S / (k.bap + 1e-20) : (M * SolidFrac / TimeStep + S) / k.bap;
    const double eq = k.frac * k.bconc;
    const double expected = std::max(dep, std::min(sup, eq));
    EXPECT_NEAR(bedValue(l, b), expected, 1e-15) << k.name;
    const std::string name = k.name;
    if (name == "equilibrium") {
      EXPECT_DOUBLE_EQ(expected, eq);
    } else if (name == "deposition") {
      EXPECT_DOUBLE_EQ(expected, dep);
    } else {
      EXPECT_DOUBLE_EQ(expected, sup) << name;
    }
  }
  // A cohesive size above its critical shear picks up again.
  Ckinen[c] = 1.0;
  EXPECT_GT(bedValue(2, b), Cconc[2][above] * 3.0 / 5.0 + 1e-6);
}

// Several layers: the layers below the active one add their material down to
// the first layer in which a coarse size lies still; that threshold is the
// critical shear 485.595 d (0.03 x 1.65 x 9810 d), the same for any relative
// density of F 11.
TEST(SuspendedSolvers, DeeperLayersStopAtAnImmobileCoarseLayer) {
  InProjectDir p;
  FlagTSC = 1;
  NoBedLayers = 4;
  SedimentBox box;
  box.nx = box.ny = 1;
  box.sizes = 2;
  ASSERT_TRUE(box.build());
  const int b = 1, c = Bcellt[1];
  TimeStep = 1.0;
  SolidFrac = 1.0;
  Barea[b] = 1.0;
  Bap[2][b] = 1000.0;
  Bconc[2][b] = 1.0;
  BlayerTop[b] = 4;
  for (int k = 1; k <= 4; ++k) {
    BSedDistrib[k][0][b] = 0.001;
    BSedDistrib[k][1][b] = 0.5;
    BSedDistrib[k][2][b] = 0.5;
  }
  gsize[1] = 0.01;  // critical shear 485.595 x 0.01 = 4.856 Pa
  gsize[2] = 0.0001;
  // Supply limit: 1000 x (0.5 x 0.001) per mobile layer, over Bap.
  auto supply = [&] { return bedValue(2, b); };
  Ckinen[c] = 5.0 / 300.0;  // 5 Pa: everything moves
  EXPECT_NEAR(supply(), 4 * 0.5 * 0.001 * 1000.0 / 1000.0, 1e-12);
  Ckinen[c] = 4.8 / 300.0;  // 4.8 Pa: size 1 lies still below layer 1
  EXPECT_NEAR(supply(), 0.5 * 0.001 * 1000.0 / 1000.0, 1e-12);
  density = 2.6;  // still 4.856 Pa (0.03 x 1.6 x 9810 x 0.01 would be 4.709): it stays
  EXPECT_NEAR(supply(), 0.5 * 0.001 * 1000.0 / 1000.0, 1e-12);
  Ckinen[c] = 4.86 / 300.0;  // 4.86 Pa, just above: it moves
  EXPECT_NEAR(supply(), 4 * 0.5 * 0.001 * 1000.0 / 1000.0, 1e-12);
}

// F 160: the erodible material of an empty active layer comes from the
// neighbouring columns, weighted 4 for the own column, 2 for the sides and 1
// for the diagonals.
TEST(SuspendedSolvers, ErodibleMaterialAveragedOverTheNeighbours) {
  InProjectDir p;
  FlagTSC = 1;
  SedimentBox box;
  box.nx = box.ny = 3;
  box.sizes = 2;
  ASSERT_TRUE(box.build());
  TimeStep = 1.0;
  SolidFrac = 1.0;
  for (int x = 1; x <= NoBCells; ++x) {
    Barea[x] = 1.0;
    BSedDistrib[1][0][x] = 0.001 * x;
    BSedDistrib[1][2][x] = 1.0;
    Bap[2][x] = 1000.0;
    Bconc[2][x] = 1.0;
  }
  int centre = 0;
  for (int x = 1; x <= NoBCells; ++x)
    if (Bkooi[x] == 3 && Bkooj[x] == 3) centre = x;
  ASSERT_GT(centre, 0);
  BSedDistrib[1][0][centre] = 0.0;
  FlagBedVol = 0;
  EXPECT_EQ(bedValue(2, centre), 0.0);
  FlagBedVol = 1;
  double sum = 0.0, weights = 0.0;
  for (int x = 1; x <= NoBCells; ++x) {
    const int di = std::abs(Bkooi[x] - 3), dj = std::abs(Bkooj[x] - 3);
    const double weight = di + dj == 0 ? 4.0 : (di + dj == 1 ? 2.0 : 1.0);
    sum += weight * BSedDistrib[1][0][x] * 1000.0;
    weights += weight;
  }
  EXPECT_NEAR(bedValue(2, centre), sum / weights / 1000.0, 1e-12);
}

namespace {

// Three sizes on a sloping grid with flow: the per-size equations completed
// with the time term of a 50 s step as the time loop does it, and a start
// field.
void perSizeProblem() {
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = (Ftype1[f] == 2 || Ftype2[f] == 4) ? 5.0 : 0.0;
  for (int c = 0; c <= NoCells; ++c) Cgamma[c] = CgammaV[c] = c ? 3.0 : 0.0;
  for (int l = 1; l <= 3; ++l) fallvelo[l] = 0.001 * l;
  if (Caem)
    coeff_make2m(1, NoSurfaces);
  else
    coeff_make2(1, NoSurfaces);
  TimeStep = 50.0;
  sedimentTimeTerm();
  for (int l = 1; l <= 3; ++l) {
    for (int c = 1; c <= NoCells; ++c) {
      const double T = 1000.0 * Cvol[c] / 50.0;
      Csourcem[l][c] = T * 0.001 * l * (1.0 + 0.1 * std::sin(c));
      Cconc[l][c] = 0.0;
    }
  }
}

std::vector<double> relaxed(void (*solve)(int), int rounds) {
  std::vector<double> out;
  for (int l = 1; l <= 3; ++l) {
    Cf = Cconc[l];
    for (int r = 0; r < rounds; ++r) solve(l);
    out.insert(out.end(), Cconc[l] + 1, Cconc[l] + NoCells + 1);
  }
  return out;
}

}  // namespace

// solver2 and solver2m in their three forms, solver2bed in its three, each
// with 1 and 4 threads: the same field within 1e-10; solver2 and solver2m
// also with the second-order scheme (F 63 1).
TEST(SuspendedSolvers, EveryFormReachesTheSameField) {
  struct Form {
    int rap, processes, g50;
  };
  const Form forms[] = {{25, 0, 0}, {0, 4, 0}, {31, 4, 0}, {33, 7, 0}, {31, 4, 1}, {0, 25, 0}, {0, 40, 0}};
  for (int run = 0; run < 5; ++run) {
    const int solverKind = run % 3, scheme = run >= 3 ? 1 : 0;
    std::vector<double> reference;
    for (const Form& form : forms)
      for (int threads : {1, 4}) {
        InProjectDir p;
        FlagTSC = 1;
        SouComp = sou[7] = scheme;
        TimeStep = 50.0;  // the previous-step rows of a transient run
        if (solverKind == 1) BedLoadVectorFlag = 6;
        SedimentBox box;
        box.nx = 6;
        box.ny = 3;
        box.sizes = 3;
        ASSERT_TRUE(box.build());
        perSizeProblem();
        FlagRapSolver = form.rap;
        NoProcessesSolver = form.processes;
        FlagOpenMP[8] = form.g50;
        omp_set_num_threads(threads);
        void (*solve)(int) = solverKind == 0 ? solver2 : (solverKind == 1 ? solver2m : solver2bed);
        const std::vector<double> field = relaxed(solve, 400);
        omp_set_num_threads(1);
        if (reference.empty()) {
          reference = field;
          continue;
        }
        double worst = 0.0;
        for (std::size_t i = 0; i < field.size(); ++i) worst = std::max(worst, std::fabs(field[i] - reference[i]));
        EXPECT_LT(worst, 1e-10) << "solver " << solverKind << " F 63 " << scheme << " F 164 " << form.rap << " F 206 " << form.processes
                                << " threads " << threads;
      }
  }
}

// The in-place form of the per-size solver cuts the cells into the chunks
// of F 206, each reading the other chunks' cells as the pass before left
// them: three rounds, far from solved, give the same field to the last bit
// on one, two and four threads. Cut by the threads and read while another
// thread wrote them, the chunk edges gave each thread count (and each run)
// its own field.
TEST(SuspendedSolvers, TheInPlaceFormGivesOneFieldOnAnyThreadCount) {
  for (void (*solve)(int) : {solver2, solver2bed}) {
    std::vector<double> reference;
    for (int threads : {1, 2, 4, 4}) {
      SCOPED_TRACE(threads);
      InProjectDir p;
      FlagTSC = 1;
      TimeStep = 50.0;
      SedimentBox box;
      box.nx = 6;
      box.ny = 3;
      box.sizes = 3;
      ASSERT_TRUE(box.build());
      perSizeProblem();
      FlagRapSolver = 0;
      NoProcessesSolver = solve == solver2bed ? 24 : 4;  // the bed cells' in-place form takes F 206 20..30
      omp_set_num_threads(threads);
      const std::vector<double> field = relaxed(solve, 3);
      omp_set_num_threads(1);
      NoProcessesSolver = 0;
      if (reference.empty()) {
        reference = field;
        double moved = 0.0;
        for (double v : field) moved = std::max(moved, std::fabs(v));
        EXPECT_GT(moved, 0.0);
        continue;
      }
      for (std::size_t i = 0; i < field.size(); ++i) ASSERT_EQ(field[i], reference[i]) << i;
    }
  }
}

// solver2bed never changes a cell that has a cell below it; F 253 makes
// solver2 add the pick-up of the bed, at most the deposition flux plus what
// one time step takes from layer 1, and keep it in Bsource.
TEST(SuspendedSolvers, BedCellSolverAndImplicitExchange) {
  InProjectDir p;
  FlagTSC = 1;
  TimeStep = 50.0;
  SedimentBox box;
  box.sizes = 3;
  ASSERT_TRUE(box.build());
  perSizeProblem();
  for (int c = 1; c <= NoCells; ++c) Cconc[2][c] = 0.5;
  Cf = Cconc[2];
  solver2bed(2);
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellb[c] != 0) {
      EXPECT_EQ(Cconc[2][c], 0.5) << c;
    } else {
      EXPECT_NE(Cconc[2][c], 0.5) << c;
    }

  TimeStep = 50.0;
  SolidFrac = 0.5;
  for (int b = 1; b <= NoBCells; ++b) {
    Barea[b] = 1.0;
    Bconc[2][b] = 0.01;
    BSedDistrib[1][0][b] = 0.0;  // an empty layer: pick-up limited to the deposition flux
    BSedDistrib[1][2][b] = 0.5;
  }
  FlagImplicitSedim = 1;
  FlagRapSolver = 31;  // the serial form all the same
  for (int c = 1; c <= NoCells; ++c) Cconc[2][c] = 0.0;
  solver2(2);
  for (int b = 1; b <= NoBCells; ++b) {
    const int c = Bcellt[b];
    const double E = 0.5 * 0.01 * fallvelo[2] * 1000.0;
    EXPECT_GT(Bsource[2][b], 0.0) << b;
    EXPECT_LE(Bsource[2][b], E + 1e-15) << b;
    EXPECT_LE(Bsource[2][b], Cconc[2][c] * fallvelo[2] * 1000.0 + 1e-12) << b;
  }
}

// solverB: 3 sweeps of the bed-cell equation; nothing above max survives
// and a bed cell without a bottom cell keeps its value.
TEST(SuspendedSolvers, BedCellFieldBoundedByItsMaximum) {
  InProjectDir p;
  SedimentBox box;
  ASSERT_TRUE(box.build());
  for (int c = 1; c <= NoCells; ++c) {
    Cap[c] = 4.0;
    Cae[c] = Caw[c] = Can[c] = Cas[c] = 1.0;
    Csource[c] = 2.0;
  }
  std::vector<double> x(NoBCells + 2, 0.0);
  const int dry = NoBCells;
  Bcellt[dry] = 0;
  x[dry] = 7.0;
  solverB(x.data(), 1, NoBCells, 0.25);
  for (int b = 1; b < NoBCells; ++b) EXPECT_LE(x[b], 0.25) << b;
  EXPECT_EQ(x[dry], 7.0);
  EXPECT_EQ(x[1], 0.25);
}

// iter_morph 0 solves nothing; a bed cell without cells is skipped; the
// status text counts the inner iterations from 0.
TEST(SuspendedSolvers, NoInnerIterationsAndDryColumns) {
  InProjectDir p;
  FlagTSC = 1;
  SedimentBox box;
  ASSERT_TRUE(box.build());
  for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = 0.3;
  iter_morph = 0;
  morphology_tsc_solver_tsc1_single();
  EXPECT_EQ(Cconc[1][1], 0.3);
  coeff_make1(1, NoSurfaces);
  completeEquation(1, false, 1.0);
  iter_morph = 3;
  Bcellt[1] = 0;
  Cap[1] = 7.0;
  morphology_tsc_solver_tsc1_single();
  EXPECT_EQ(Cap[1], 7.0);
  EXPECT_STREQ(mc_message, "Iter, 2   ");
}

// The quasi-neighbour grid (F 137) on the real engine: 1 m3/s through a
// straight channel of 20 x 5 columns of 1 m, water at 1 m, with a step in the
// bed, so that the top cells of the short columns on the high side list the
// cells of their deep neighbours:
//   - a side step along the flow: the northern row of columns stands 0.5 m
//     higher, each of its top cells lists three cells on its south side;
//   - a step across the flow: the downstream half stands 0.5 m higher, the
//     top cells of its first row list three cells on their west side, and
//     the flow passes through the lists.
// The run converges within 500 iterations (also with the second-order scheme,
// with the modular driver, on four threads and with a threaded solver
// strategy), and every cross-section carries the inflow within 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flow/components.h"
#include "flow/flow.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "physics/physics.h"
#include "solvers/stencils.h"
#include "flow/cellequations.h"
#include "state/runstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/validation.h"

namespace {

enum class Step { AlongTheFlow, AcrossTheFlow };

// 21 x 6 grid lines 1 m apart, water at 1 m; the bed of the two northern
// grid lines (along) or of the grid lines from x = 10 m on (across) lies
// 0.5 m higher.
std::string steppedKoosurf(Step step) {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) {
      const bool high = step == Step::AlongTheFlow ? j >= 5 : i >= 11;
      s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 " << (high ? 0.5 : 0.0) << " 1.0\n";
    }
  return s.str();
}

const std::string kControl =
    "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 293 1\nK 1 500\nK 4 1 1 1 200 1 1\n"
    "F 137 1\n";

struct QNCase {
  const char* name;
  Step step;
  std::string extra;  // data sets added to the control file
  const char* cells;  // the line of the grid's cell count
  int lists;          // listed cells, all sides together
};

// The cross-section discharges of a run's result, on the same grid built in
// memory; also counts the listed cells of that grid.
std::map<long, double> crossSections(Step step, const ResultField& f, int& listed) {
  InProjectDir p;
  p.dir().write("koosurf", steppedKoosurf(step));
  p.dir().write("control", kControl);
  kread();
  EXPECT_GE(AllocateArrays(1, 1, 1), 0.0);
  readKoosurf();
  Unstructure();
  metric();
  listed = 0;
  for (int c = 1; c <= NoCells; ++c) listed += Cncells[c] + Cncelln[c] + Cncelle[c] + Cncellw[c];
  EXPECT_EQ(static_cast<int>(f.flux.size()), NoSurfaces);
  return xPlaneDischarges(f.flux);
}

}  // namespace

// The pressure correction is relaxed with its sweeps (K 4) through the
// lists: relaxed by one symmetric pass per call instead, the first-order
// cases are still far from converged after 500 iterations (continuity 5e-2)
// and the second-order case diverges in its ninth iteration.
TEST(QuasiNeighbourCase, SteppedChannelConvergesAndEveryCrossSectionCarriesTheInflow) {
  const char* along = "End Unstructure 360 cells";
  const char* across = "End Unstructure 300 cells";
  const QNCase cases[] = {
      {"side step along the flow", Step::AlongTheFlow, "", along, 20 * 3},
      {"step across the flow", Step::AcrossTheFlow, "", across, 5 * 3},
      {"step across the flow, second-order upwind", Step::AcrossTheFlow, "K 6 1 1 1 0 1 1\n", across, 5 * 3},
      {"side step along the flow, modular driver", Step::AlongTheFlow, "F 328 1\n", along, 20 * 3},
      {"step across the flow, four threads", Step::AcrossTheFlow, "F 206 4\n", across, 5 * 3},
      // The modular driver adds each list coefficient once, as the main
      // driver does, in the serial and the chunked form.
      {"step across the flow, modular driver, second-order upwind", Step::AcrossTheFlow,
       "K 6 1 1 1 0 1 1\nF 328 1\n", across, 5 * 3},
      {"step across the flow, modular driver, four threads", Step::AcrossTheFlow, "F 328 1\nF 206 4\n", across,
       5 * 3},
      // The threaded solver strategies read the lists as the serial ones do.
      {"step across the flow, threaded column solver", Step::AcrossTheFlow, "F 206 4\nF 164 31\n", across, 5 * 3}};
  for (const QNCase& k : cases) {
    SCOPED_TRACE(k.name);
    CaseDir run;
    run.write("koosurf", steppedKoosurf(k.step));
    run.write("control", kControl + k.extra);
    ASSERT_EQ(run.run({"OMP_WAIT_POLICY=passive", "OMP_NUM_THREADS=4"}), 1) << run.boogie();
    const std::string log = run.boogie();
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_NE(log.find(k.cells), std::string::npos) << log;
    ASSERT_NE(log.find("Solution converged\n"), std::string::npos) << log;
    const ResultField f = readResultFile(run.read("result.end"));
    int listed = 0;
    const std::map<long, double> planes = crossSections(k.step, f, listed);
    EXPECT_EQ(listed, k.lists);
    ASSERT_EQ(planes.size(), 19u);
    for (const auto& [x10, q] : planes) EXPECT_NEAR(q, 1000.0, 0.01 * 1000.0) << "x = " << x10 / 10.0;
  }
}

// A non-uniform component keeps its mass over the lists: its equations are
// conservative when every cell d gives to its neighbours, through their
// coefficients toward d (ordinary, list and second-neighbour ones), exactly
// its central coefficient plus its net outflow: then the equations of all
// cells summed leave only the inflow and the outflow, whatever the field.
// Checked cell by cell on the converged flow of the step across the flow,
// with the component coefficients of the first-order and the second-order
// scheme and the central coefficients the component stage makes of them. With the second-order scheme the list coefficients took the
// power-law diffusion while the list cells' coefficients toward the listing
// cell had the second-order maker's: each listing cell gained 0.84 kg/s of
// coupling its list cells lost.
TEST(QuasiNeighbourCase, ANonUniformComponentKeepsItsMassOverTheLists) {
  CaseDir run;
  run.write("koosurf", steppedKoosurf(Step::AcrossTheFlow));
  run.write("control", kControl);
  ASSERT_EQ(run.run({"OMP_WAIT_POLICY=passive", "OMP_NUM_THREADS=4"}), 1) << run.boogie();
  ASSERT_NE(run.boogie().find("Solution converged\n"), std::string::npos) << run.boogie();
  const ResultField flow = readResultFile(run.read("result.end"));

  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second-order" : "first-order");
    InProjectDir p;
    p.dir().write("koosurf", steppedKoosurf(Step::AcrossTheFlow));
    p.dir().write("control", kControl + "F 50 1\n" + (second ? "F 63 1\n" : ""));
    kread();
    ASSERT_GE(AllocateArrays(1, 1, 1), 0.0);
    readKoosurf();
    Unstructure();
    metric();
    computeWCStart();
    ASSERT_EQ(static_cast<int>(flow.cells.size()), NoCells);
    for (const auto& [c, v] : flow.cells) {
      Cxvel[c] = v[0], Cyvel[c] = v[1], Czvel[c] = v[2], Ckinen[c] = v[3], Cepsilon[c] = v[4], Cpres[c] = v[5];
    }
    for (const auto& [f, q] : flow.flux) Fflux[f] = q;
    Equation = 8;
    ASSERT_EQ(sou[8] == 1, second);
    GammaCalc(1, NoCells);
    coeff_make(1, NoSurfaces);

    // Net outflow of every cell over its faces (a listing cell's own face
    // stands for its list faces).
    std::vector<double> out(NoCells + 1, 0.0), given(NoCells + 1, 0.0);
    for (int f = 1; f <= NoSurfaces; ++f) {
      if (listOwnFace(f)) continue;
      if (Fcell1[f] >= 1) out[Fcell1[f]] += Fflux[f];
      if (Fcell2[f] >= 1) out[Fcell2[f]] -= Fflux[f];
    }
    auto give = [&](int d, double a) {
      if (d >= 1 && d <= NoCells) given[d] += a;
    };
    for (int c = 1; c <= NoCells; ++c) {
      give(Ccellt[c], Cat[c]);
      give(Ccellb[c], Cab[c]);
      if (second) give(Ccellt[Ccellt[c]], Catt[c]), give(Ccellb[Ccellb[c]], Cabb[c]);
      const int counts[4] = {Cncelle[c], Cncellw[c], Cncelln[c], Cncells[c]};
      int* const* lists[4] = {Cqncelle, Cqncellw, Cqncelln, Cqncells};
      double* const* a[4] = {Cqnae, Cqnaw, Cqnan, Cqnas};
      double* const* a2[4] = {Cqnaee, Cqnaww, Cqnann, Cqnass};
      const double* own[4] = {Cae, Caw, Can, Cas};
      const double* own2[4] = {Caee, Caww, Cann, Cass};
      const int* link[4] = {Ccelle, Ccellw, Ccelln, Ccells};
      for (int k = 0; k < 4; ++k) {
        if (counts[k] <= 0) {
          give(link[k][c], own[k][c]);
          if (second) give(link[k][link[k][c]], own2[k][c]);
          continue;
        }
        for (int j = 0; j < counts[k]; ++j) {
          const int q = lists[k][c][0] + j;
          give(q, a[k][c][j]);
          if (second) give(link[k][q], a2[k][c][j]);
        }
      }
    }
    // The central coefficients as the component stage builds them.
    componentDiagonal(1, NoCells, second);
    double worst = 0.0;
    int worstCell = 0, listing = 0;
    for (int d = 1; d <= NoCells; ++d) {
      if (Cncellw[d] > 0) ++listing;
      const double defect = std::fabs(given[d] - Cap[d] - out[d]);
      if (defect > worst) worst = defect, worstCell = d;
    }
    EXPECT_EQ(listing, 5);
    EXPECT_LT(worst, 1e-9 * 1000.0) << "cell " << worstCell;
  }
}

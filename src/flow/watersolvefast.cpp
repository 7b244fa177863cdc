// The fast flow driver (F 170): u, v, w, k and epsilon as one block of five
// rows that share one coefficient set, one wall pass, one inflow pass and one
// five-row sweep per inner iteration; then the pressure correction, the
// water-quality components, the stop tests and the log lines, all written
// here. Runs on the main thread; the solvers it calls may use the threads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/surfacemethods.h"
#include "state/transient.h"
#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/control.h"
#include "flow/endcontrol.h"
#include "flow/fast.h"
#include "flow/flow.h"
#include "flow/innersteps.h"
#include "flow/stages.h"
#include "grid/fieldmap.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "physics/physics.h"
#include "solvers/corrections.h"
#include "solvers/pressource.h"
#include "solvers/solver.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/flowstate.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"

namespace {

constexpr int kRows = 5;

double* cellField(int r) {
  switch (r) {
    case 0: return Cxvel;
    case 1: return Cyvel;
    case 2: return Czvel;
    case 3: return Ckinen;
    default: return Cepsilon;
  }
}
double* previousField(int r) {
  switch (r) {
    case 0: return Cxvel_old;
    case 1: return Cyvel_old;
    case 2: return Czvel_old;
    case 3: return Ckinen_old;
    default: return Cepsilon_old;
  }
}
double* residualField(int r) {
  switch (r) {
    case 0: return Cxvel_res;
    case 1: return Cyvel_res;
    case 2: return Czvel_res;
    case 3: return Ckinen_res;
    default: return Cepsilon_res;
  }
}
double relaxationOf(int r) { return r < 3 ? relaxVelocity : r == 3 ? relaxK : relaxEpsilon; }

bool secondArrays() { return Caee && Caww && Cann && Cass && Catt && Cabb; }
bool secondNeighbours() { return sou[1] == 1 && secondArrays(); }

// The velocity v (2) or w (3) takes the set of the velocity before it unless
// K 6 gives it another scheme, as in the main driver's momentum stage.
bool velocityOwnSet(int eq) { return sou[eq] != sou[eq - 1]; }

// The neighbour coefficients of the k and epsilon rows. The velocities share
// one set (Cae..Cab, made for u); k and epsilon take the sets of their own
// equations (5 and 6), made as the main driver makes them: the diffusion of
// epsilon is the eddy viscosity over 1.3, and a shared set would diffuse it
// 1.3 times as much. With one set the straight channel's epsilon rose towards
// the surface and its eddy viscosity fell (1.3e-3 against 2.2e-3 m2/s in the
// middle of the depth, the log-law figure 6.1 % against 4.1 %), and the
// sloping flume ran 1.2 % below its normal depth, 0.4 % below the main
// driver's: the bed cells' k, which sets the friction, was 5 % low. k's set
// is the velocities' wherever its equation has their viscosity, scheme and
// diffusion factor (the k-epsilon models without the options that change
// the viscosity of the velocities alone, as F 544 does): it is then not made
// again, and an inner iteration makes two sets, not three. Both schemes
// must be the power-law one (the limiter values 10..19 keep its matrix): the
// second-order set of u has the fixed weights, that of k the size-weighted
// ones.
struct OwnCoefficients {
  std::vector<double> a[12];  // e, w, n, s, t, b, then ee .. bb
  bool second = false;        // the equation's scheme is the second-order one
  bool shared = false;        // the set is the velocities' one
};
OwnCoefficients kCoefficients, epsilonCoefficients;
// The sets of v and w where K 6 gives them a scheme other than the velocity
// before them: with u's set alone, K 6 0 1 1 solved v and w with the
// power-law scheme, and the straight channel's v was 2.0 % of its largest
// value off the main driver's (0.2 % with one scheme for all three).
OwnCoefficients vCoefficients, wCoefficients;
std::vector<double> velocityGamma, velocityGammaV;  // the velocities' viscosity, to compare k's with

double** sideArray(int s) {
  static double** const sides[12] = {&Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Caee, &Caww, &Cann, &Cass, &Catt, &Cabb};
  return sides[s];
}

// The set of equation eq over the range, kept in `set`: the coefficients
// cleared over the range and made anew from the viscosity GammaCalc has just
// given for eq.
void makeOwnCoefficients(int eq, OwnCoefficients& set) {
  Equation = eq;
  set.shared = false;
  set.second = sou[eq] == 1 && secondArrays();
  const int sets = set.second ? 12 : 6;
  for (int s = 0; s < sets; ++s) {
    double* a = *sideArray(s);
    for (int c = WCStart; c <= WCEnd; ++c) a[c] = 0.0;
  }
  if (eq == 5) Cidist[0] = Cjdist[0] = Fflux[0] = 0.0;
  coeff_make(WFStart, WFEnd);
  const std::size_t n = static_cast<std::size_t>(NoCells) + 1;
  for (int s = 0; s < sets; ++s) {
    const double* a = *sideArray(s);
    set.a[s].assign(a, a + n);
  }
}

// The sets of k and epsilon for this inner iteration, before the
// velocities' set, which is made last and stays in Cae..Cab.
void makeTurbulenceCoefficients() {
  const std::size_t n = static_cast<std::size_t>(NoCells) + 1;
  Equation = 1;
  GammaCalc(WCStart, WCEnd);
  const double velocityFactor = diffusionFactor();
  velocityGamma.assign(Cgamma, Cgamma + n);
  velocityGammaV.assign(CgammaV, CgammaV + n);
  Equation = 5;
  GammaCalc(WCStart, WCEnd);
  if (sou[1] != 1 && sou[5] != 1 && diffusionFactor() == velocityFactor &&
      std::equal(Cgamma, Cgamma + n, velocityGamma.begin()) && std::equal(CgammaV, CgammaV + n, velocityGammaV.begin()))
    kCoefficients.shared = true;
  else
    makeOwnCoefficients(5, kCoefficients);
  Equation = 6;
  GammaCalc(WCStart, WCEnd);
  makeOwnCoefficients(6, epsilonCoefficients);
}

RowCoefficients sharedRow() {
  RowCoefficients r{};
  for (int s = 0; s < 6; ++s) r.side[s] = *sideArray(s);
  if (secondNeighbours())
    for (int s = 0; s < 6; ++s) r.second[s] = *sideArray(6 + s);
  return r;
}

// The velocities' sets: v's and w's own where their scheme differs (made
// first, with the velocities' viscosity that GammaCalc has just given), then
// u's, which stays in Cae..Cab: with K 6 value 1 the fixed-weight maker of
// the main driver's u (and its F 362), else the power-law one.
void makeVelocityCoefficients() {
  for (int eq : {2, 3})
    if (velocityOwnSet(eq)) makeOwnCoefficients(eq, eq == 2 ? vCoefficients : wCoefficients);
  Equation = 1;
  if (sou[1] != 1) {
    coeff_make(WFStart, WFEnd);
    return;
  }
  for (int s = 0; s < 12; ++s) {
    double* a = *sideArray(s);
    for (int c = WCStart; c <= WCEnd; ++c) a[c] = 0.0;
  }
  coeff_make_sou2(WFStart, WFEnd);
}

RowCoefficients ownRow(const OwnCoefficients& set) {
  RowCoefficients r{};
  for (int s = 0; s < 6; ++s) r.side[s] = set.a[s].data();
  if (set.second)
    for (int s = 0; s < 6; ++s) r.second[s] = set.a[6 + s].data();
  return r;
}

// u takes the velocities' set, v and w the one before them or their own;
// k and epsilon take their own.
struct FiveRows {
  RowCoefficients row[kRows];
  FiveRows() {
    row[0] = sharedRow();
    row[1] = velocityOwnSet(2) ? ownRow(vCoefficients) : row[0];
    row[2] = velocityOwnSet(3) ? ownRow(wCoefficients) : row[1];
    row[3] = kCoefficients.shared ? row[0] : ownRow(kCoefficients);
    row[4] = epsilonCoefficients.shared ? row[0] : ownRow(epsilonCoefficients);
  }
};

double rowNeighbourSum(const RowCoefficients& k, int c) {
  double s = 0.0;
  for (int i = 0; i < 6; ++i) s += k.side[i][c];
  if (k.second[0])
    for (int i = 0; i < 6; ++i) s += k.second[i][c];
  return s;
}

bool rowsReady() { return Cff && CinvApf && Csourcem && CsourcemRows >= kRows; }

bool printThisIteration() {
  const double it = Iter;
  return debugging == 'D' || debugging == 'E' || Iter <= 9 || Iter == iterGlobalMax ||
         (Iter < 100 && multipleOf(it, 10)) || multipleOf(it, PrintIterBoogie);
}

void wholeGrid() {
  WCStart = WFStart = 1;
  WCEnd = NoCells;
  WFEnd = NoSurfaces;
}

// The range of the momentum-turbulence stage: the whole grid, or with nested
// blocks up to the last ordinary block that is not nested at level 1.
void momentumRange() {
  WCStart = WFStart = 1;
  if (NoNestflater > 0) {
    for (int b = 1; b <= NoBlocks && b < 100; ++b)
      if (block[b].kind == 0 && block[b].nestLevel != 1) {
        WCEnd = block[b].lastCell;
        WFEnd = block[b].lastSurface;
      }
  } else {
    WCEnd = NoCells;
    WFEnd = NoSurfaces;
  }
}

// The five rows of the cells of the range, built in one pass per cell:
// transient term, neighbour sums, relaxation and reciprocal.
void buildRows(const RowCoefficients* rows) {
  const bool trans = transientRun() && Cxvel_old && Cyvel_old && Czvel_old && Ckinen_old && Cepsilon_old;
  // The second-order backward time term of F 208 for the velocities, as the
  // main driver takes it (its k and epsilon keep the first-order term).
  const bool second = trans && FlagTimeOrder > 0 && Cxvel_old2 && Cyvel_old2 && Czvel_old2 && Iter > 1;
  const double* fld[kRows];
  const double* old[kRows];
  const double* old2[kRows] = {Cxvel_old2, Cyvel_old2, Czvel_old2, nullptr, nullptr};
  double alpha[kRows];
  double timeWeight[kRows];
  for (int r = 0; r < kRows; ++r) {
    fld[r] = cellField(r);
    old[r] = previousField(r);
    alpha[r] = relaxationOf(r);
    if (!(second && old2[r])) old2[r] = nullptr;
    timeWeight[r] = old2[r] ? 1.5 : 1.0;
  }
  for (int c = WCStart; c <= WCEnd; ++c) {
    const double t = trans ? 1000.0 * Cvol[c] / TimeStep : 0.0;
    for (int r = 0; r < kRows; ++r) {
      double ap = CinvApf[r][c] + timeWeight[r] * t + rowNeighbourSum(rows[r], c);
      const double previous = old2[r] ? 2.0 * old[r][c] - 0.5 * old2[r][c] : old[r] ? old[r][c] : 0.0;
      double b = Csourcem[r][c] + (trans ? t * previous : 0.0);
      ap /= alpha[r];
      b += (1.0 - alpha[r]) * ap * fld[r][c];
      CinvApf[r][c] = 1.0 / ap;
      Csourcem[r][c] = b;
    }
    CinvAp[c] = CinvApf[0][c];
  }
}

// The momentum sources of u, v and w (vegetation, dune drag, gravity, wind,
// density gradients or thermocline buoyancy, Coriolis, turbidity current,
// one-cell term, shallow-face damping, bridge drag, the deferred correction
// of the limiter schemes of K 6 10..19) and the vegetation and
// wind terms of k and epsilon, each assembled in Cap and Csource as the other
// drivers assemble them and added to its row. The boundary conditions are
// boundaryFast's; the diagonal doublings (F 235, F 291) only relax and are
// named at reading.
bool limiterScheme(int r) { return r < 3 && sou[r + 1] > 9; }

bool anyMomentumSource() {
  return limiterScheme(0) || limiterScheme(1) || limiterScheme(2) || FlagDragDLL > 0 || FlagDragDune == 1 ||
         FlagGravity > 0 || FlagGravityTerm > 0 || Wind[0] > 1e-10 || TemperatureFlag == 1 || FlagThermocline == 1 ||
         FlagCoriolis == 1 || SourDens > 0.001 || OneCellSource == 1 || FlagShallowDamp > 0 || BridgeNo > 0;
}

void addSourcesToRows() {
  if (!anyMomentumSource()) return;
  double* const entryCf = Cf;
  for (int r = 0; r < kRows; ++r) {
    const bool velocity = r < 3;
    if (!velocity && !(FlagDragDLL > 0 || Wind[0] > 1e-10)) continue;
    Equation = velocity ? r + 1 : r + 2;
    Cf = cellField(r);
    for (int c = WCStart; c <= WCEnd; ++c) Cap[c] = Csource[c] = 0.0;
    if (velocity) {
      momentumSourceTerms();
      if (limiterScheme(r)) coeff_make_source(WFStart, WFEnd);
    } else {
      if (FlagDragDLL > 0) extra_source();
      if (Wind[0] > 1e-10) WindFunction(Equation);
    }
    for (int c = WCStart; c <= WCEnd; ++c) {
      CinvApf[r][c] += Cap[c];
      Csourcem[r][c] += Csource[c];
    }
  }
  Equation = 1;
  Cf = entryCf;
}

// The pressure correction of one inner iteration; true when a surface step of
// F 36 6 ended the computation.
bool pressureCorrection(int i, int n, double lastLargest) {
  const FlowDriverCalls& call = flowDriverCalls;
  Equation = 4;
  call.waterflow(WFStart, WFEnd);
  if (FlagTFS == 6 && lastLargest < 1e6 && FlagRoof == 1 && i == n &&
      (FlagTSC == 0 || (Iter != 0 && multipleOf(Iter, IterWaterUpdate)))) {
    call.surface();
    return true;
  }
  pressure_coeff();
  pressure_fluxes();
  if (NoNestflater > 0) nestsource();
  for (int c = WCStart; c <= WCEnd; ++c) {
    const double a = pressureNeighbourSum(c);
    Cap[c] = a < 1e-30 ? 1.0 : a;
  }
  if (FlagEndCorrect != 0) endCorrection();
  MaxResidual[4] = 0.0;
  residual(WCStart, WCEnd);
  for (int c = WCStart; c <= WCEnd; ++c) Cf[c] = Cfn[c] = 0.0;
  const int m = blockcorr[4];
  if (Flag2DAccSolver > 0 && (m == 10 || (m == 11 && i == 1) || (m == 12 && i == 1 && Iter == 1))) AlgMGSolve();
  if (m == 1 || (m == 2 && i == 1) || (m == 3 && i == 1 && Iter == 1)) BlockCorrection();
  solver();
  if (FlagFroudeHystat == 1) FroudeHystatFunction();
  SimpleCorrections(WFStart, WFEnd, WCStart, WCEnd);
  CorrSimpleCorrections(i);
  if (Seiche4 > 0) SeicheFunctions();
  if (NoNestflater > 0 && NestInterpolRelax > 1e-8) nestRelaxation();
  if (WCStart <= WCEnd)
    recordContinuity();
  else {
    GlobContinuity = GlobDefMax = 0.0;
    Glob_dmI = 1;
  }
  return false;
}

// The fast driver writes the first four of the special lines.
void specialLines() {
  if (PrintSpecials >= 1 && PrintSpecials <= 4) logSpecialLines(PrintSpecials, WCStart, WCEnd);
}

// The files of the step, where it ends: in its last inner iteration, or in
// the iteration where a transient step settles before.
// True when the step's interval wrote the result files.
bool stepResultsWritten = false;
void writeFastStepFiles() {
  setV1("Written from watersolve_fast");
  stepResultsWritten = writeStepFiles(Iter + 1);
}

// The end of inner iteration i of the step's n; true when the computation
// stops.
bool endOfInnerIteration(int i, int n, double& largest, int& largestEq) {
  const FlowDriverCalls& call = flowDriverCalls;
  if (i == n) writeFastStepFiles();
  // Residuals below 1e-90 are 0; a residual that is not a number makes the
  // largest one not a number.
  double m = 0.0;
  bool nan = false;
  for (int e = 1; e <= 6; ++e) {
    if (MaxResidual[e] < 1e-90) MaxResidual[e] = 0.0;
    if (std::isnan(MaxResidual[e])) {
      if (!nan) largestEq = e;
      nan = true;
    } else if (MaxResidual[e] > m) {
      m = MaxResidual[e];
      if (!nan) largestEq = e;
    }
  }
  largest = nan ? NAN : m;
  // The step's lines are written in its last inner iteration: the n-th, or
  // the one in which a transient step settles before it (else a transient
  // run wrote the line of no step that settled).
  const bool stepEnds = i == n || (transientRun() && largest < TimeBreakLimit);
  if (stepEnds && FlagPrint == 0) {
    logf("Iter: %d, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n", Iter, MaxResidual[1], MaxResidual[2],
         MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
    const int d = Glob_dmI >= 0 && Glob_dmI <= NoCells ? Glob_dmI : 0;
    logf("Cont: %8.2e, DefMax: %8.2e, U,V,W(%d): %8.2e %8.2e %8.2e\n", GlobContinuity, GlobDefMax, Glob_dmI, Cxvel[d],
         Cyvel[d], Czvel[d]);
    specialLines();
  }
  char text[120];
  std::snprintf(text, sizeof text, "%d ResMax: %8.2e for eq: %d", Iter, largest, largestEq);
  setMessage(text);
  const FlowDivergence divergence = flowDiverged(largest);
  if (!surfaceMovesOnAtConvergence(largest, divergence.diverged) && !divergence.diverged &&
      largest < kConvergedResidual && !transientRun()) {
    logf("Solution converged\n");
    setMessage("Solution converged  ");
    gFlagFlow = 0;
    // The step's files came at its last inner iteration, of this very field
    // where it converges there: written again, its results took a second
    // numbered file without a component file beside it. One that converges
    // before it writes the component file it is due with the results.
    if (!(i == n && stepResultsWritten)) call.sprintflow();
    if (i < n && componentFilesDue()) call.writeComponentFiles();
    return true;
  }
  if (divergence.diverged) {
    failDivergedFlow(divergence, i, largest);
    return true;
  }
  if (continuityFailed("WaterSolveFast")) return true;
  if ((multipleOf(Iter, IterSurface) || SurfaceMoveDue) && iSurf > 0 && largest < ConvSurface && FlagTFS == 0 &&
      FlagRoof == 1)
    call.surface();
  return false;
}

}  // namespace

void boundaryFast() {
  if (!Cinout) return;
  for (int c = 0; c <= NoCells; ++c) Cinout[c] = 0;
  if (FlagDischargeTime < 0 || !rowsReady()) return;
  if (FlagDischargeTime > 0) currentDischarges();
  // The debugging letter H names the discharges the series gives and the
  // time they are read at, as boundary does for the other drivers.
  if (debugging == 'H' && FlagDischargeTime > 0)
    for (int g = 1; g <= 9; ++g)
      if (groupFaceCount(DischargeStruct[g]) > 0 || g <= 2)
        logf("Discharge for group %d = %lf, stimet = %lf\n", g, DischargeArray[g], stimet);
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    const int n = groupFaceCount(G);
    if (n == 0) continue;
    if (G.inflow == 0) {
      for (int e = 0; e < n; ++e)
        if (const int c = groupFaceCell(G.face[e])) Cinout[c] = -g;
      continue;
    }
    if (G.inflow != 1) continue;
    // The series value is already in kg/s; where it is negative the group's
    // own discharge stands in. Only an inflow feeds the rows.
    double Q = G.discharge;
    if (FlagDischargeTime > 0 && (G.surfno > 0 || g <= 2) && DischargeArray[g] >= 0.0) Q = DischargeArray[g];
    if (!(Q > 0.0)) continue;
    const double m = Q / (G.area + 1e-30);
    for (int e = 0; e < n; ++e) {
      const int f = G.face[e], c = groupFaceCell(f);
      if (!c) continue;
      const double A = Farea[f];
      for (int r = 0; r < kRows; ++r) CinvApf[r][c] += A * m;
      Cinout[c] = g;
      Csourcem[0][c] += Fvx[f] * Fin[f] * A * 0.001 * m * m;
      Csourcem[1][c] += Fvy[f] * Fin[f] * A * 0.001 * m * m;
      Csourcem[3][c] += G.kinen * m * A;
      Csourcem[4][c] += G.epsilon * m * A;
    }
  }
}

// The residual of each row is the sum of its cells' imbalances over the
// residual scale, as the other drivers measure theirs: the change one Jacobi
// step would make (the imbalance over the cell's diagonal) is small wherever
// the diagonal is large, whether the flow has settled or not. Under a strong
// wind's surface turbulence the channel "converged" at its first iteration
// on its start field that way, its top speed 1.13 m/s where the main driver
// settles at 0.46.
double residualFast(const RowCoefficients* rows) {
  for (int e = 1; e <= 6; ++e)
    if (NormResidual[e] < 1e-10) fatal(2, "Error, residual not set for equation no. %d\n", e);
  double S[kRows] = {0.0, 0.0, 0.0, 0.0, 0.0};
  if (rowsReady()) {
    RowCoefficients shared[kRows];
    if (!rows) {
      for (RowCoefficients& r : shared) r = sharedRow();
      rows = shared;
    }
    const bool store = FlagResidual == 1;
    double* res[kRows];
    for (int r = 0; r < kRows; ++r) res[r] = store ? residualField(r) : nullptr;
    for (int c = WCStart; c <= WCEnd; ++c) {
      const int nb[6] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c], Ccellt[c], Ccellb[c]};
      const int nn[6] = {Ccelle[nb[0]], Ccellw[nb[1]], Ccelln[nb[2]], Ccells[nb[3]], Ccellt[nb[4]], Ccellb[nb[5]]};
      for (int r = 0; r < kRows; ++r) {
        const double inv = CinvApf[r][c];
        if (!(inv > 1e-14)) continue;
        const double* f = Cff[r];
        const RowCoefficients& k = rows[r];
        double sum = 0.0;
        for (int i = 0; i < 6; ++i) sum += k.side[i][c] * f[nb[i]];
        if (k.second[0])
          for (int i = 0; i < 6; ++i) sum += k.second[i][c] * f[nn[i]];
        const double d = sum + Csourcem[r][c] - f[c] / inv;
        S[r] += std::fabs(d);
        if (res[r]) res[r][c] = d;
      }
    }
  }
  MaxResidual[1] = S[0] / NormResidual[1];
  MaxResidual[2] = S[1] / NormResidual[2];
  MaxResidual[3] = S[2] / NormResidual[3];
  MaxResidual[5] = S[3] / NormResidual[5];
  MaxResidual[6] = S[4] / NormResidual[6];
  return MaxResidual[6];
}

void WaterSolveFast() {
  const FlowDriverCalls& call = flowDriverCalls;
  double* const entryCf = Cf;
  double* const entryCfOld = Cf_old;

  // Set-up.
  call.metric();
  if (FlagRoughness > 0 && !Cbed) call.bedMake();
  if (flowReadsBedCells() && NoBCells == 0) call.bedMake();
  call.startup();
  if (FlagInitialized == 0) call.waterflow(WFStart, WFEnd);
  FlagInitialized = 1;
  // The reference column of the free surface from the outflow group of G 6,
  // once the group's faces are on the grid (as the main driver finds it).
  if (FlagTFS > 0 && jPres == 0 && kSurf > 0) call.setiPresjPres();
  if (FlagTSC == 0) {
    if (FlagTFS >= 2 && FlagTFS <= 10 && NoBCells == 0) call.bedMake();
    if (TimePrintNo > 0) truncateTimeo();
  }
  // Grid sequencing (F 152) is set to 0 at reading beside this driver: the
  // flow is solved on the real grid alone.
  const int N = FlagTSC > 0 ? 1 : iterGlobalMax;
  if (FlagTSC == 0 && transientRun()) stimet = 0.0;
  if (Flag2DAccSolver > 0 && NoBlocks >= 1 && NoBlocks < 100 && block[NoBlocks].kind == 0) call.algMGMake();
  if (N < 1) {
    gFlagFlow = 0;
    logSteadyFlowLimit();
    return;
  }
  if (!rowsReady()) fatal(2, "Error: the five-row arrays of the fast flow driver (F 170) are missing\n");
  double lastLargest = 10000.0;
  int largestEq = 0;

  for (int o = 1; o <= N; ++o) {
    wholeGrid();
    if (FlagTSC == 0) Iter = o;
    if (FlagTSC == 0) FlagPrint = printThisIteration() ? 0 : 1;
    if (transientRun()) copyPreviousTimeStep();
    if (FlagTSC == 0 && TimePrintNo > 0 && stimet >= TimePrint[0].time && (multipleOf(Iter, PrintIterTime) || Iter == 2))
      call.timePrintFunction();

    // The first time step (Iter 1) takes the inner iterations of F 489, as
    // under the main driver: a flow from rest, or the flow the sediment
    // starts on, settles there.
    const int n = innerIterationsOfStep();
    stepResultsWritten = false;
    double stepLargest = 10000.0;
    int i = 1;
    for (; i <= n; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, " VA-Dave fast %d          ", i);
      setProgram(text);
      momentumRange();
      if (FlagGridChange == 1) {
        FlagGridChange = 0;
        call.metric();
        call.startup();
        call.boundary();
        call.waterflow(WFStart, WFEnd);
      }
      // Momentum and turbulence rows: the sets of epsilon and k, then the
      // velocities' sets, whose viscosity the kernels read.
      makeTurbulenceCoefficients();
      Equation = 1;
      GammaCalc(WCStart, WCEnd);
      makeVelocityCoefficients();
      const FiveRows rows;
      for (int r = 0; r < kRows; ++r) {
        const double* f = cellField(r);
        std::copy(f, f + NoCells + 1, Cff[r]);
        for (int c = WCStart; c <= WCEnd; ++c) CinvApf[r][c] = Csourcem[r][c] = 0.0;
      }
      turbulenceFast();
      // The constant-viscosity models have no k and epsilon equations, but
      // the velocities keep their wall friction.
      const bool noTurbulenceRows = TurbulenceModel >= 4 && TurbulenceModel <= 7;
      wallFast(!noTurbulenceRows);
      presSourceFast();
      boundaryFast();
      addSourcesToRows();
      buildRows(rows.row);
      residualFast(rows.row);
      GaussFast(WCStart, WCEnd, sweeps[1], rows.row);
      for (int r = 0; r < kRows; ++r) std::copy(Cff[r], Cff[r] + NoCells + 1, cellField(r));
      for (int c = WCStart; c <= WCEnd; ++c) {
        Ckinen[c] = std::max(Ckinen[c], ArtMinKinen);
        Cepsilon[c] = std::max(Cepsilon[c], 1e-16);
      }

      // Pressure correction in the driver's own p' array.
      Cf = entryCf;
      Cf_old = entryCfOld;
      if (pressureCorrection(i, n, lastLargest)) {
        Cf = entryCf;
        Cf_old = entryCfOld;
        return;
      }
      if (NoComponents > 0) componentStage(i);
      Cf = entryCf;
      Cf_old = entryCfOld;

      double largest = 0.0;
      if (endOfInnerIteration(i, n, largest, largestEq)) return;
      lastLargest = stepLargest = largest;
      if (transientRun() && largest < TimeBreakLimit) {
        // A step that settles before its last inner iteration writes the
        // results its step is due, as the other drivers do after their
        // inner loop: else a transient run wrote only the steps that ran
        // out of inner iterations (the channel: one of the twenty of P 10).
        if (i < n) writeFastStepFiles();
        break;
      }
    }
    GlobInnerIter = i;
    // F 221 1 ends a timed flow at a settled step, its files written.
    if (transientFlowStops(stepLargest, stepResultsWritten)) break;

    if (PresRegres > 0) addPressureRegression();
    // The surface moves every F 105 iterations, or where a move is due, as
    // under the other drivers. Moved after every outer iteration, from the
    // first, it moved on a flow one iteration old: the flume under the
    // nine-point equations of F 36 8 dropped to 1 480 cells, blew up to
    // residuals of 1e6 and settled 8 mm out of its mirror.
    if (classicSurfaceMethod() && lastLargest < 1e6 && FlagRoof == 1 && Iter != 0 &&
        (multipleOf(Iter, IterWaterUpdate) || SurfaceMoveDue))
      call.surface();
  }
  gFlagFlow = 0;
  logSteadyFlowLimit();
}

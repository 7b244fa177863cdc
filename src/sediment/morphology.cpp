// The transient sediment computation of run letter S. After the start-up
// every time step advances the flow (once per work-block pass, or only the
// time where F 454 skips it), assembles and solves the suspended load of
// every size with its exchange with the bed, follows the fractions and moves
// the bed, and writes its files at their intervals. The loop is serial; the
// stages it calls finish their parallel regions before they return.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <omp.h>

#include "io/inflowlimits.h"
#include "bed/bed.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/control.h"
#include "flow/flow.h"
#include "flow/innersteps.h"
#include "flow/stages.h"
#include "grid/fieldmap.h"
#include "grid/generate.h"
#include "io/gridfiles.h"
#include "io/unusedvalues.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "output/output.h"
#include "sediment/balance.h"
#include "physics/physics.h"
#include "sediment/morphology.h"
#include "sediment/statfiles.h"
#include "sediment/sediment.h"
#include "sediment/steproutines.h"
#include "sediment/suspended.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/drivers.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"
#include "surface/surface.h"

namespace {

// The concentration restart writer: 0 when the file was written.
int writeConcResult() { return writeConcRes() != 0 ? 1 : 0; }

const SedimentLoopCalls kRealCalls = {
    computeTimestep, computeDepthDeposit, computeDensityStat, computeSlideBlock, computeSlidemovement,
    computeWorkBlocks, WaterSolveNew, WaterSolveFast, WaterSolve, MGSsolver, WaterSolveHydrostatic, WaterSolve2D,
    computeBFroude, GammaCalc, correctContinuity, waterflow, coeff_make1, coeff_make2, coeff_make2m, coeff_make1H,
    coeff_make_bedvector, coeff_make_source, computeBedLoadVector, computeBedLoadVector3, computeBedLoadVector4,
    bedloadVectorExplicitConc, InflowSediment, InflowSedimentM, MakeAp, nestsource, concRijn, concEngelund, bagger,
    morphology_tsc_solver_tsc1_single, morphology_tsc_solver_tsc1_multiple, morphology_tsc_solver_tsc2_single,
    morphology_tsc_solver_tsc2_multiple, morphology_tsc_solver_tsc2_multiple_v2, morphology_tsc_solver_tsc3_standard,
    smoothBedchange, computeSandSlide, morphology_fractions, morphology2_fractions, morphology_QNfractions,
    morphology3_fractions, computeExplicitF78, scaleConcGridMove1, print_profiles, bedchange, bedchange2, bedchange3,
    bedchange4, bedchange5, scaleConcGridMove2, WriteTransFiles, WriteAllData, computeMorphStatistics,
    computeCohesion, TimePrintFunction, sprintflow, sprintflowAfterFailure, print_paraview3d, writeBraided, writeDune, print_fractions,
    make_Bfractionsprint, makeQuorvel, writeConcResult, baggerDredging};

bool multipleOf(int n, int m) { return m > 0 && n % m == 0; }

// The bed-load deflection turns the bottom cells' velocities before the
// sediment's horizontal terms are built: F 84 10, or F 78 1 with one size.
bool bedLoadDeflected() { return BedLoadFlag == 10 || (BedLoadVectorFlag == 1 && lnumber == 1); }
int cellFirst() { return std::max(WCStart, 1); }
int cellLast() { return std::min(WCEnd, NoCells); }
int bedFirst() { return std::max(WBStart, 1); }
int bedLast() { return std::min(WBEnd, bedCellCapacity() - 1); }
int blockCount() { return std::clamp(NoBlocks, 0, 99); }

void copyConcToOld() {
  if (!Cconc_old) return;
  for (int l = 1; l <= lnumber; ++l)
    for (int c = cellFirst(); c <= cellLast(); ++c) Cconc_old[l][c] = Cconc[l][c];
}

// Step 1: this step writes its log lines (0) or is silent (1).
int printSwitch() {
  const bool loud = debugging == 'D' || debugging == 'E' || Iter < 10 || Iter == iterGlobalMax ||
                    (Iter < 100 && Iter % 10 == 0) || multipleOf(Iter, PrintIterBoogie) ||
                    (debugging == 'J' && Iter % 100 == 0);
  return loud ? 0 : 1;
}

// Step 4: the time step of this step.
void chooseTimeStep() {
  if (FlagJTime == 1 && TimeInNo >= 1 && TimeInTime && TimeInTimStep) {
    // Without records the time step of the control file stays.
    int k = 0;
    if (stimet > TimeInTime[0]) {
      k = TimeInNo;
      for (int r = 1; r < TimeInNo; ++r)
        if (TimeInTime[r] >= stimet) {
          k = r;
          break;
        }
    }
    TimeStep = TimeInTimStep[std::min(k, TimeInNo - 1)];
  }
  if (varTimeInterval > 0) {
    if (Iter > varTimeInterval)
      TimeStep = varTimeEnd;
    else if (Iter == 1 || !(varTimeStart > 0.0))
      TimeStep = Iter == 1 ? varTimeStart : varTimeEnd;
    else
      TimeStep = std::min(varTimeEnd, varTimeStart * std::pow(varTimeEnd / varTimeStart,
                                                              static_cast<double>(Iter - 1) / varTimeInterval));
  }
}

// Step 6: the flow driver of one pass.
void runFlowDriver(const SedimentLoopCalls& call) {
  if (FlagWaterSolveNew == 1)
    call.waterSolveNew();
  else if (FlagFastWatersolve >= 1)
    call.waterSolveFast();
  else if (Hydrostatic == 0 && MGSNo == 0)
    call.waterSolve();
  else if (Hydrostatic == 0 && MGSNo > 0)
    call.mgsSolver();
  else if (Hydrostatic == 0)
    return;
  else if (MGSNo >= 1)
    call.mgsSolver();
  else if (Hydrostatic == 1)
    call.waterSolveHydrostatic();
  else if (Hydrostatic == 2) {
    for (int g = 0; g <= 9; ++g) {
      DischargeGroup& G = DischargeStruct[g];
      if (!(std::fabs(G.discharge) > 1e-20)) continue;
      double area = 0.0;
      for (int i = 0; i < groupFaceCount(G); ++i) {
        const int f = G.face[i];
        if (f >= 1 && f <= NoSurfaces) area += Farea[f];
      }
      G.area = area;
    }
  } else if (Hydrostatic == 3) {
    call.waterSolve2D();
  } else if (Hydrostatic == 4) {
    call.waterSolve2D();
    // A depth-averaged flow that failed is no start for the main driver.
    if (FlagErrorBreak != 1) call.waterSolve();
  }
}

// The flow driver of the table above, by name and data set, for the log.
const char* flowDriverName() {
  if (FlagWaterSolveNew == 1) return "WaterSolveNew (F 328 1)";
  if (FlagFastWatersolve >= 1) return "WaterSolveFast (F 170)";
  if (Hydrostatic == 0 && MGSNo == 0) return "WaterSolve (the main driver)";
  if (Hydrostatic == 0 && MGSNo < 0) return "none (F 152 below 0)";
  if (MGSNo >= 1) return "MGSsolver (F 152)";
  switch (Hydrostatic) {
    case 1: return "WaterSolveHydrostatic (F 68 1)";
    case 2: return "none (F 68 2 solves no flow)";
    case 3: return "WaterSolve2D (F 68 3)";
    case 4: return "WaterSolve2D, then WaterSolve (F 68 4)";
    default: return "none (F 68 above 4)";
  }
}

// What closes the balance of the step that first failed it, per driver, as
// measured on the dredged trench (step 1 of 60 s and 20 inner iterations):
// - the main driver, F 152, F 68 3 and F 68 4 have converged within the
//   step (the main driver 2.1 % with 20, 100 or F 489 5000 inner
//   iterations alike; F 68 3 0.25 % with 20 or 40); the defect is then the
//   residual the suspended-sediment solve leaves after its F 4 inner
//   iterations (6.06 kg of the main driver's 6.06 kg; F 4 500: 0.0002 %),
//   and a shorter time step closes it too (the main driver 30 s: 0.38 %,
//   15 s: 0.008 %; F 68 3 240 s: 1.5 %, 120 s: 0.8 %); a step that ran
//   out of its inner iterations (the trench without its F 489 200: 69 %)
//   has not settled, and more of them come first;
// - F 170 and F 328 1 take the first step's inner iterations of F 489 as
//   the main driver does and close as it does (2.1 %; 30 s: below 1 %);
//   without them the first step's flow had not settled (42.6 % and 70.8 %);
// - F 68 1 has not settled within a step either way, its three-dimensional
//   field moving with every inner iteration (1.3 % with 20, 0.06 % with 10,
//   3.9 % with 40), but a shorter time step closes it (30 s: 0.30 %, 15 s:
//   0.015 %).
std::string balanceRemedy() {
  char text[600];
  // The near-bed limit takes what lies above it out of the water, whatever
  // the driver: an inflow (M, or the inspace file) above the limit.
  if (NearBedCapMass > 0.0) return nearBedCapCause();
  const bool own = FlagWaterSolveNew != 1 && FlagFastWatersolve < 1 && MGSNo < 1;  // F 68 decides
  if (own && Hydrostatic == 2) return "F 68 2 solves no flow, so nothing carries the sediment the inflow brings";
  if (own && (Hydrostatic > 4 || Hydrostatic < 0 || (Hydrostatic == 0 && MGSNo < 0)))
    return "no flow driver runs, so nothing carries the sediment the inflow brings";
  if (own && Hydrostatic == 1) {
    std::snprintf(text, sizeof text,
                  "a shorter time step (F 33 first value, now %g s) closes it; more inner iterations (F 33 second "
                  "value) move the hydrostatic driver's three-dimensional field within the step, not towards a "
                  "closed balance",
                  TimeStep);
    return text;
  }
  if (own && Hydrostatic == 3) {
    std::snprintf(text, sizeof text,
                  "the flow of the step has converged, so more inner iterations (F 33 second value) leave the "
                  "balance as it is; a shorter time step (F 33 first value, now %g s) closes it",
                  TimeStep);
    return text;
  }
  // The three-dimensional driver's step ran out of inner iterations before
  // its residual limit: its flow has not settled (the trench without F 489
  // 200: 69 % under the main driver, 42.6 % under F 170, 70.8 % under
  // F 328 1), and more inner iterations come first.
  if (!lastStepSettled()) {
    const bool first = Iter == 1 && FirstIterNo >= TransInnerIter;
    std::snprintf(text, sizeof text,
                  "the flow of the step has not settled within its %d inner iterations (%s): more inner iterations, "
                  "and then a shorter time step (F 33 first value, now %g s), close it",
                  innerIterationsOfStep(), first ? "F 489, in the first step" : Iter == 1 ? "F 33 second value, "
                  "or F 489 above it in the first step" : "F 33 second value", TimeStep);
    return text;
  }
  std::snprintf(text, sizeof text,
                "the flow of the step has converged, so more inner iterations (F 33 second value, F 489 in the first "
                "step) leave the balance as it is; a shorter time step (F 33 first value, now %g s) closes it, and so "
                "do more inner iterations of the suspended-sediment solve (F 4 second value, now %d), whose unsolved "
                "rest the defect is",
                TimeStep, iter_morph);
  return text;
}

// The drivers whose step runs the three-dimensional inner loop with its
// residual limit, whose count lastStepSettled() reads: the main driver (also
// on every level of grid sequencing, and after the depth-averaged start of
// F 68 4), the fast and the modular one. The depth-averaged and the
// hydrostatic driver keep no such count, and F 68 2 solves no flow: their
// step balance stays a warning.
bool threeDimensionalStep() {
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve >= 1 || MGSNo >= 1) return true;
  return (Hydrostatic == 0 && MGSNo == 0) || Hydrostatic == 4;
}

// Step 20: a step whose flow ran out of its inner iterations has moved its
// sediment on water that does not balance cell by cell; the concentrations
// times the water each cell loses are sediment the books lose (the trench
// under F 137 1: 39.4 kg, 13.8 % of the step's inflow, the step's whole
// defect). Where both the step's defect and that sediment pass
// kUnsettledDefectShare of the inflow, such a step fails the run. A defect
// with another cause (the near-bed limit of F 256, a feed whose fractions
// do not sum to 1, the unsolved rest of the sediment solve) keeps the
// warning of the step balance, which names it. (Under a surface that moves
// within the step the cells' water also changes with their levels, so the
// sum is no longer the defect: the trench under F 36 21 and F 226 1 counts
// 289 kg the other way for a defect of 177 kg; both being past the bound,
// the step fails.)
bool unsettledFlowLostSediment() {
  if (!threeDimensionalStep() || lastStepSettled()) return false;
  const StepDefect d = lastStepDefect();
  const double lost = unbalancedWaterSediment();
  if (!(d.share > kUnsettledDefectShare) || !(std::fabs(lost) > kUnsettledDefectShare * d.measure)) return false;
  const bool first = Iter == 1 && FirstIterNo >= TransInnerIter;
  char count[160];
  if (first)
    std::snprintf(count, sizeof count, "F 489, now %d, for the first step", FirstIterNo);
  else if (Iter == 1)
    std::snprintf(count, sizeof count, "F 33 second value, now %d, or F 489 above it for the first step",
                  TransInnerIter);
  else
    std::snprintf(count, sizeof count, "F 33 second value, now %d", TransInnerIter);
  const char* measure = d.inflow ? "inflow" : "outflow";
  logError(
      "Error: the flow of time step %d has not settled within its %d inner iterations under the flow driver %s, and "
      "the water it leaves unbalanced from cell to cell %s %lg kg of sediment, %.1f %% of the %s of the step, more "
      "than the %.0f %% a step may leave on a flow that has not settled (the sediment balance of the step misses "
      "%lg kg, %.1f %% of the %s of the step): the sediment moved on water that does not balance, so the bed "
      "change is no result. More inner iterations (%s) let the flow of the step settle\n",
      Iter, innerIterationsOfStep(), flowDriverName(), lost >= 0.0 ? "took out of the books" : "put into the books",
      std::fabs(lost), 100.0 * std::fabs(lost) / d.measure, measure, 100.0 * kUnsettledDefectShare, d.kg,
      100.0 * d.share, measure, count);
  return true;
}

// The near-bed limit of F 256 takes what lies above 1.5 times it out of
// the water, and the bed under the reset cells takes its deposit from the
// reset value (the channel's inspace inflow at 0.1..0.3 under the default
// 0.1: 354 kg reset and 1 661 kg, 15.7 % of the first step's inflow, missing
// from the balance). A cell now and then above the limit is an instability
// the reset keeps the run through; where the reset passes kStepDefectShare of
// the step's inflow and the balance misses more than kUnsettledDefectShare,
// the bed change is no result and the step fails the run.
bool nearBedLimitLostSediment() {
  const StepDefect d = lastStepDefect();
  if (!(NearBedCapMass > kStepDefectShare * d.measure) || !(d.share > kUnsettledDefectShare)) return false;
  const char* measure = d.inflow ? "inflow" : "outflow";
  logError(
      "Error: the near-bed limit of F 256 reset the concentrations above 1.5 times F 256 (%g) to F 256 in time step "
      "%d: %lg kg of suspended sediment vanished (%.1f %% of the %s of the step), and the bed under those cells took "
      "its deposit from the reset concentration; the sediment balance of the step misses %lg kg, %.1f %%, more than "
      "the %.0f %% a step may miss, so the bed change is no result. An inflow (M, or the inspace file) that brings "
      "more than the limit loses it so: raise F 256 above the concentrations the inflow brings\n",
      1.5 * MaxBedConc, Iter, NearBedCapMass, 100.0 * NearBedCapMass / d.measure, measure, d.kg, 100.0 * d.share,
      100.0 * kUnsettledDefectShare);
  return true;
}

// Step 7: the ranges of the sediment part (F 188).

// A failure of the flow or of the coefficients: the results are written and
// the run goes on with the next letters, to end with a failure status.
void failedStep() {
  failRun();
  // The field of a failed step is no result: this and every later output of
  // the run go to the crash names, so the last good results stay, and the
  // log names what was written.
  setV1("Written from morphology due to error");
  sedimentLoopCalls.sprintflowAfterFailure();
}

// A step whose sediment sums are not finite, or whose bed change left a
// cross-section of block 1 without cells (the flow is split there), has no
// result: the step fails the run, whatever the debugging letter.
bool bedChangeFailed() {
  if (!std::isfinite(SumBedChange) || !std::isfinite(SumInflow) || !std::isfinite(SumOutflow)) {
    logError(
        "Error: the sediment sums of time step %d are not finite (Bedchange %lg kg, Inflow %lg kg, Outflow %lg "
        "kg): the time step of %g s (F 33, or F 17) is too long for the flow or the bed change\n",
        Iter, SumBedChange, SumInflow, SumOutflow, TimeStep);
    logInflowConcentrationCause();
    return true;
  }
  if (const int i = emptyCrossSection()) {
    logError(
        "Error: the bed change of time step %d left cross-section no %d of block 1 without cells, so the flow "
        "is split there: the time step of %g s (F 33, or F 17) is too long for the flow or the bed change\n",
        Iter, i, TimeStep);
    logInflowConcentrationCause();
    return true;
  }
  return false;
}

void suspendedLoadSolver(const SedimentLoopCalls& call) {
  if (lnumber == 1) {
    if (FlagTSC == 1) call.tsc1Single();
    if (FlagTSC == 2) call.tsc2Single();
    if (FlagTSC == 3) call.tsc3Standard();
    return;
  }
  if (FlagTSC == 1) call.tsc1Multiple();
  if (FlagTSC == 3) call.tsc3Standard();
  if (FlagTSC == 2) {
    if (FlagFracVer0 == 0 || FlagFracVer0 == 1) call.tsc2Multiple();
    if (FlagFracVer0 == 2) call.tsc2MultipleV2();
  }
}

void bugReport() {
  for (int l = 1; l <= lnumber; ++l)
    for (int c = cellFirst(); c <= cellLast(); ++c) {
      const double x = Cconc[l][c];
      if (x >= 0.0 && x <= 1.0) continue;
      logf("Bug found in sediment concentration, size %d, Cell %d, Iter = %d\n", l, c, Iter);
      logf("Concentration = %lf, shear = %lf\n", x, 300.0 * Ckinen[c]);
    }
}

void smallCoefficientReport() {
  for (int l = 1; l <= lnumber; ++l)
    for (int c = cellFirst(); c <= cellLast(); ++c) {
      if (!(Capm[l][c] < 1e-8 || Csourcem[l][c] > 1e8)) continue;
      const int b = std::clamp(Cbed[c], 0, bedCellCapacity() - 1);
      logf("Warning in TSC method: l=%d, i=%d, j=%d, Capm = %lf, Csourcem = %lf\n", l, Bkooi[b], Bkooj[b], Capm[l][c],
           Csourcem[l][c]);
      logf("Vol = %lf, Az = %lf\n", Cvol[c], Faz[Cflateb[c]]);
    }
}

// The multi-layer bed's change of the step per size, as grains: the stacks
// take each bed-level change at the solid fraction of their top layer, the
// one the suspended-load solver divided the grains by.
void bookStackChange() {
  if (!Bbedchange || !Bsolidfraction || !BlayerTop || !Barea || NoBlocks < 1) return;
  for (int b = std::max(block[1].firstBedCell, 1); b <= std::min(block[1].lastBedCell, bedCellCapacity() - 1); ++b) {
    const double sf = Bsolidfraction[std::clamp(BlayerTop[b], 0, std::max(NoBedLayers - 1, 0))][b];
    for (int l = 1; l <= lnumber; ++l) kBedmove[l] += Bbedchange[l][b] * Barea[b] * sf * 1000.0;
  }
}

void saveOldFields() {
  copyConcToOld();
  double* fields[7] = {Cxvel, Cyvel, Czvel, Cpres, Ckinen, Cepsilon, CinvAp};
  double* old[7] = {Cxvel_old, Cyvel_old, Czvel_old, Cpres_old, Ckinen_old, Cepsilon_old, CinvAp_old};
  for (int n = 0; n < 7; ++n)
    if (fields[n] && old[n])
      for (int c = cellFirst(); c <= cellLast(); ++c) old[n][c] = fields[n][c];
}


// F 68 2 moves the sediment on the flow the run starts with (a result that
// letter R read). A field whose cross-sections do not carry the inflow of
// the groups leaves the sediment the inflow brings nothing to carry it: the
// step balance loses it (the trench from water at rest: 52 % of the first
// step's inflow, 92 % on its layered bed). Said before the first step moves
// anything.
bool startFlowCarriesNoInflow() {
  double low = 0.0, high = 0.0, in = 0.0;
  int at = 0;
  const double off = sectionsOffTheInflow(low, high, in, at);
  if (!(off > kSteadySectionShare)) return false;
  logError("Error: F 68 2 solves no flow: the sediment moves on the flow the run starts with, and its cross-sections "
           "pass %lg to %lg m3/s for the %lg m3/s that come in (%.1f %% off at grid line %d), so nothing carries the "
           "sediment the inflow brings. Read a computed flow of this grid and these discharges first (run letter R "
           "before S), or let a flow driver compute it (F 68 0, 1, 3 or 4)\n",
           low / 1000.0, high / 1000.0, in / 1000.0, 100.0 * off, at);
  return true;
}

// Whether the bed change of a step is the in-place corner update, which
// advances the clock where nothing else did in the step.
bool cornerUpdateAdvances() {
  if (noFlowOfF68()) return true;
  switch (FlagBedchangeOption) {
    case 0: case 1: case 3: case 4: case 5: return false;
    default: return true;
  }
}

void bedChange(const SedimentLoopCalls& call, double stepStart) {
  // The corner update advances the time only where nothing else did in
  // this step: the time moves once per step.
  // The dredged share of Bedmove has moved its grid points already.
  baggerHoldDredging();
  if (noFlowOfF68()) {
    cornerUpdateInPlace(stimet == stepStart);
  } else {
    switch (FlagBedchangeOption) {
      case 0: call.bedchange(); break;
      case 1: call.bedchange2(); break;
      case 3: call.bedchange3(); break;
      case 4: call.bedchange4(Iter == 1 ? 0 : 1); break;
      case 5: call.bedchange5(); break;
      default: cornerUpdateInPlace(stimet == stepStart); break;
    }
  }
  baggerReturnDredging();
}

void crossSectionLines() {
  const int i = CrossBarcelona;
  if (NoBlocks < 1 || i < 0 || i > xnumber + 1) return;
  const char* names[2] = {"barcelona", "barcelona_wl"};
  const int slot[2] = {1, znumber};
  for (int n = 0; n < 2; ++n) {
    std::FILE* f = openSeries(names[n], "a");
    if (!f) fatal(-1, n == 0 ? "Error writing 'barcelona' file\n\n" : "Error writing 'barcelona_wl' file\n\n");
    std::fprintf(f, "%lf ", stimet);
    for (int j = std::max(block[1].j1 - 1, 0); j <= std::min(block[1].j2, ynumber + 1); ++j)
      std::fprintf(f, "%lf ", zval[i][j][slot[n]]);
    std::fprintf(f, "\n");
    closeOutput(f);
  }
}

// The wall-clock stamps of a step and, with debugging P, its timing lines:
// the slides, the flow passes and the sediment part, each summed over the
// run.
struct StepTimes {
  double flowStart = 0.0, flowEnd = 0.0;
  void slides(double start) {
    const double now = omp_get_wtime();
    otimeSlidesolve += now - start;
    if (debugging == 'P') logf("Slide computation time: %lf seconds at %lf seconds\n", now - start, now - otime[0]);
    flowStart = now;
  }
  void flow() {
    flowEnd = omp_get_wtime();
    otime[34] = flowEnd;
    otimeWatersolve += flowEnd - flowStart;
    if (debugging == 'P')
      logf("Main grid WaterSolve time %lf seconds, at %lf seconds\n", flowEnd - flowStart, flowEnd - otime[0]);
  }
  void sediment() {
    otime[52] = omp_get_wtime();
    otimeSedimsolve += otime[52] - flowEnd;
    if (debugging != 'P') return;
    otime[33] = otime[25];
    for (int i = 34; i <= 52; ++i)
      logf("MORPH: OpenMP %d = %.16g, %16lf\n", i, otime[i] - otime[0], otime[i] - otime[i - 1]);
    logf("Sediment computation time: %lf seconds at %lf seconds\n", otime[52] - flowEnd, otime[52] - otime[0]);
  }
};

}  // namespace

void sedimentRanges() {
  const int L = blockCount();
  auto emptyRange = [] {
    WCStart = WFStart = WBStart = 0;
    WCEnd = WFEnd = WBEnd = -1;
  };
  if (FlagWorkSedim == 0) {
    WCStart = WFStart = WBStart = 1;
    WCEnd = NoCells;
    WFEnd = NoSurfaces;
    WBEnd = NoBCells;
    for (int k = 1; k <= L; ++k) block[k].active = block[k].gridLevel == 0 ? 1 : 0;
  } else if (FlagWorkSedim == -1) {
    int first = 0, last = 0;
    for (int k = 1; k <= L; ++k) {
      block[k].active = block[k].nestLevel >= 1 ? 1 : 0;
      if (!block[k].active) continue;
      if (first == 0) first = k;
      last = k;
    }
    if (first == 0) {
      emptyRange();  // no nested block: nothing to work on
      return;
    }
    WCStart = block[first].firstCell;
    WFStart = block[first].firstSurface;
    WBStart = block[first].firstBedCell;
    WCEnd = block[last].lastCell;
    WFEnd = block[last].lastSurface;
    WBEnd = block[last].lastBedCell;
  } else if (FlagWorkSedim > 0) {
    const int n = FlagWorkSedim;
    for (int k = 1; k <= L; ++k) block[k].active = k == n ? 1 : 0;
    if (n > L) {
      emptyRange();
      return;
    }
    WCStart = block[n].firstCell;
    WFStart = block[n].firstSurface;
    WBStart = block[n].firstBedCell;
    WCEnd = block[n].lastCell;
    WFEnd = block[n].lastSurface;
    WBEnd = block[n].lastBedCell;
  }
}

// F 188 -1 on a grid without a nested block, or a block beyond the grid's,
// leaves the sediment part no cell: nothing would move, the bed layers' sums
// would run over no range, and the inflow's sediment would vanish from the
// balance (the trench under F 188 -1: a step balance of 4.6e6 % with status
// 1). The step fails before its work, saying why.
bool sedimentRangeEmpty() {
  if (WCStart >= 1 && WCEnd >= WCStart) return false;
  if (FlagWorkSedim == -1)
    logError("Error for F 188 in control: F 188 -1 computes the sediment in the nested blocks only, and the grid of "
             "time step %d has no nested block (of its %d blocks none has a nest level of 1 or more), so no cell "
             "would take the sediment: give F 188 0 for the whole grid\n",
             Iter, blockCount());
  else
    logError("Error for F 188 in control: F 188 %d computes the sediment in block %d only, and the grid of time step "
             "%d has %d blocks, so no cell would take the sediment: give F 188 0 for the whole grid, or a block of "
             "1..%d\n",
             FlagWorkSedim, FlagWorkSedim, Iter, blockCount(), blockCount());
  return true;
}

SedimentLoopCalls sedimentLoopCalls = kRealCalls;

void resetSedimentLoopCalls() { sedimentLoopCalls = kRealCalls; }

// The slide steps of F 236 3 move each slide by the driving force of its
// failure level. A loop whose slide searches listed failing slides but never
// found their failure level (each search said so) and whose slide steps
// therefore moved nothing left the slope standing where the run asked for it
// to slide: the run fails with the counts.
static void failSlideStepsThatMovedNothing(const SlideRunCounts& atStart) {
  const int steps = slideRunCounts.steps - atStart.steps;
  const int moving = slideRunCounts.movingSteps - atStart.movingSteps;
  const int searches = slideRunCounts.searches - atStart.searches;
  const int unsolved = slideRunCounts.unsolved - atStart.unsolved;
  if (FlagThixo != 3 || steps == 0 || moving > 0 || unsolved == 0) return;
  logError("Error: the slide steps of F 236 3 moved nothing in the %d steps of the sediment loop: the slide search "
           "listed failing slides %d times, and in %d of them their failure level was not found (F 325 %d, named "
           "above), so that no slide was driven down its base\n",
           steps, searches, unsolved, FlagSlide);
}

void morphology_tsc() {
  const SedimentLoopCalls& call = sedimentLoopCalls;
  const SlideRunCounts slidesAtStart = slideRunCounts;
  double* const fieldAtStart = Cf;
  MorphologyRun run;
  morphologyStartup(run);
  startStepBalance();
  baggerClearDredging();
  warnFirstIterationsUnused(true);
  // The steps of F 68 2 compute no flow: the cross-sections would measure the
  // flow the loop started from (0 m3/s on water at rest), not one of a step.
  if (noFlowOfF68())
    logf("F 68 2: the sediment loop of letter S solves no flow: each step moves the sediment and the bed on the "
         "flow the loop starts from, and the cross-sections of the steps are not measured against the inflow\n");

  StepTimes stepTimes;
  if (iterGlobalMax < 1)
    logf("Warning: K 1 is %d, so the sediment computation ran no time step: nothing was computed\n", iterGlobalMax);
  Iter = 1;
  while (Iter <= iterGlobalMax) {
    // 1.-3. Log switch, all-data files, time series.
    FlagPrint = printSwitch();
    if (iterWriteAllData > 0 && Iter > 1 && Iter % iterWriteAllData == 0) call.writeAllData();
    if (NoAlldataPrintout > 0 && AlldataPrintoutDone < std::min(NoAlldataPrintout, 100) &&
        stimet > AlldataPrintout[AlldataPrintoutDone]) {
      call.writeAllData();
      call.printParaview3d(0);
      for (int n = 1; n <= blockCount(); ++n) {
        const BlockRecord& B = block[n];
        if (B.kind != 0 || B.gridLevel != 0) continue;
        for (int i = std::max(B.i1 - 1, 0); i <= std::min(B.i2, xnumber + 1); ++i)
          for (int j = std::max(B.j1 - 1, 0); j <= std::min(B.j2, ynumber + 1); ++j) Surfaces[1][i][j] = 0.0;
      }
      ++AlldataPrintoutDone;
    }
    if (TimePrintNo > 0 && TimePrint[0].time <= stimet && stimet > 1e-10 &&
        (multipleOf(Iter, PrintIterTime) || Iter == 2))
      call.timePrint();
    // 4. Time step.
    if (FlagComputeTimestep == 1) call.computeTimestep();
    copyConcToOld();
    if (FlagDepthDeposit > 0) call.computeDepthDeposit();
    if (TurbDensFlag > 0 && NoBlocks >= 1) call.computeDensityStat(block[1].i1, block[1].i2);
    chooseTimeStep();
    // 5. Slides.
    otime[34] = omp_get_wtime();
    if (FlagThixo >= 2 && FlagThixo != 100) {
      if (FlagThixo == 3) {
        call.computeSlideBlock();
      } else if (call.computeSlidemovement() == -1) {
        failRun();
        return;
      }
    }
    stepTimes.slides(otime[34]);
    // 6. Flow, once per work-block pass. The clock advances once a step:
    // the first driver of the step advances it, and the drivers, passes or
    // grid levels after it find the step started; a step that solved no
    // flow advances it here, unless the in-place corner update of its bed
    // change does.
    const double stepStart = stimet;
    const bool solveFlow = Iter == 1 || multipleOf(Iter, skipWatersolve);
    {
      const SedimentStepHold hold;
      for (int p = 1; p <= run.passes; ++p) {
        if (!call.computeWorkBlocks(p)) continue;  // a pass without blocks has no work
        if (solveFlow) runFlowDriver(call);
        if (FlagErrorBreak == 1) {
          logf("Written from morphology due to ErrorBreak %d in a WaterSolve function\n", FlagErrorBreak);
          failedStep();
          return;
        }
      }
    }
    if (stimet == stepStart && !cornerUpdateAdvances()) stimet += TimeStep;
    if (solveFlow && !noFlowOfF68()) rememberSectionsOfTheStep();
    stepTimes.flow();
    // 7. Pressure, Froude numbers, sediment ranges.
    if (FlagPresSetZero == 1) {
      Cpres[0] = 0.0;
      for (int c = cellFirst(); c <= cellLast(); ++c) Cpres[c] = 0.0;
    }
    if (Bfly && BFroude && NoBlocks >= 1) call.computeBFroude(block[1].firstBedCell, block[1].lastBedCell);
    sedimentRanges();
    if (sedimentRangeEmpty()) {
      failedStep();
      return;
    }
    // 8. Bed defect, old concentrations.
    if (FlagBedDefect == 1 && Bdefect)
      for (int b = bedFirst(); b <= bedLast(); ++b)
        for (int k = 0; k <= std::clamp(BlayerTop[b], 0, NoBedLayers); ++k) Bdefect[b] += BSedDistrib[k][0][b];
    copyConcToOld();
    // 9. Transport coefficients.
    Equation = 7;
    call.gammaCalc(WCStart, WCEnd);
    if (FlagCorrectContinuity == 1) call.correctContinuity();
    if (noFlowOfF68() && Iter == 1) {
      call.waterflow(WFStart, WFEnd);
      if (startFlowCarriesNoInflow()) {
        failedStep();
        return;
      }
    }
    if (sou[7] == 1) {
      for (double* a : {Caee, Caww, Cass, Cann, Cabb, Catt})
        if (a)
          for (int c = cellFirst(); c <= cellLast(); ++c) a[c] = 0.0;
      for (double** rows : {Cattm, Cabbm})
        if (rows)
          for (int l = 1; l <= lnumber; ++l)
            for (int c = cellFirst(); c <= cellLast(); ++c) rows[l][c] = 0.0;
    }
    if (sizeOwnSides())
      call.coeffMake2m(WFStart, WFEnd);
    else if (lnumber == 1 && (FlagTSC == 1 || FlagTSC == 2))
      call.coeffMake1(WFStart, WFEnd);
    else
      call.coeffMake2(WFStart, WFEnd);
    if (FlagErrorBreak == 1) {
      logError("Error: the coefficients of the sediment equations could not be made in time step %d\n", Iter);
      failedStep();
      return;
    }
    // 10. Deflection and time term.
    sedimentTimeTerm(bedLoadDeflected() ? bedLoadDeflection() : nullptr);
    // 11. Slope terms.
    const int v = BedLoadVectorFlag;
    if (v >= 2 && v <= 4 && FlagTSC == 3) call.computeBedLoadVector();
    if (v >= 5 && v <= 9) call.coeffMakeBedvector(WFStart, WFEnd);
    if (v >= 11 && v <= 19 && FlagTSC == 3) fatal(-8, "F 78 between 11 and 19 does not work\n\n");
    if (v >= 21 && v <= 29) call.computeBedLoadVector3();
    if (v >= 31 && v <= 39 && FlagTSC == 3) call.computeBedLoadVector4();
    if (sou[7] > 1)
      for (int l = 1; l <= lnumber; ++l) {
        grainsize_number = l;
        call.coeffMakeSource(WFStart, WFEnd);
      }
    // 12. Plastics, inflow, bed-cell terms, bed concentration.
    if (FlagPlastics == 1) plasticsTerms();
    bedCellTerms();
    if (SedimentFormula == 'R')
      call.concRijn();
    else if (SedimentFormula == 'A' || SedimentFormula == 'E' || SedimentFormula == 'I' || SedimentFormula == 'M' ||
             SedimentFormula == 'S' || SedimentFormula == 'Y')
      call.concEngelund();
    if (FlagBagger == 4) call.bagger();
    if (debugging == 'D' && lnumber > 1 && Capm && Csourcem) smallCoefficientReport();
    // 13. Suspended load, cap.
    suspendedLoadSolver(call);
    otime[35] = omp_get_wtime();
    if (v == 200) call.bedloadVectorExplicitConc();
    concentrationCap();
    measureUnbalancedWaterSediment();
    Cf = fieldAtStart;
    if (FlagBugFind == 1) bugReport();
    // 14. Bed adjustments.
    if (FlagSmoothBedchange > 0) call.smoothBedchange();
    if (FlagBagger == 2 || FlagBagger == 3) call.bagger();
    if (IterAvalanche == 205 || IterAvalanche == 206) call.computeSandSlide();
    // 15. Fractions.
    // The multi-layer solver has formed the bed change itself, lists or not.
    if (QNFlag > 0 && FlagTSC != 3)
      call.fractionsQN(run.thickness);
    else if (FlagTSC == 1)
      call.fractions(run.thickness);
    else if (FlagTSC == 2)
      call.fractions2(run.thickness);
    else if (FlagTSC == 3) {
      bookStackChange();
      call.fractions3(run.thickness);
    }
    if (debugging == 'P' || debugging == 'D') otime[36] = omp_get_wtime();
    if (NoBedLayers == 2 && v >= 101 && v <= 199) call.computeExplicitF78();
    // 16. Before the grid moves.
    call.scaleConcGridMove1();
    saveOldFields();
    // 17. Discharges and outflow.
    dischargesAndOutflow();
    if (FlagBagger == 1) call.bagger();
    // The fraction step forms the bed change of the step anew, so the
    // dredging of F 386 2, 3 and 4 acts here, where that of 1 does.
    if (FlagBagger >= 2 && FlagBagger <= 4) call.baggerDredging();
    if (FlagProfiles > 0 && Iter % FlagProfiles == 0) call.printProfiles();
    // 18. Bed change.
    bedChange(call, stepStart);
    // 19. After the bed change.
    if (FlagScaleGridMove == 1) call.scaleConcGridMove2();
    if (TransWriteFiles[0] > 0 && Iter % TransWriteFiles[0] == 0) call.writeTransFiles();
    if (FlagBarcelona > 0 && Iter % FlagBarcelona == 0) crossSectionLines();
    if (FlagMorphStatistics > 0) call.computeMorphStatistics();
    if (FlagCohesion > 2 || NoCohesiveDepth > 0) call.computeCohesion();
    for (int c = cellFirst(); c <= cellLast(); ++c) {
      double sum = 0.0;
      for (int l = 1; l <= lnumber; ++l) sum += Cconc[l][c];
      Cconc[0][c] = sum;
    }
    // 20. Running sums and the continuity report.
    const BedChangeSummary change = sedimentBalanceSums();
    checkStepBalance(flowDriverName(), balanceRemedy().c_str());
    stepTimes.sediment();
    if (continuityReportDue()) {
      continuityReport(change);
      reportStatisticsLines();
    } else {
      stackFractionsCheck();
    }
    if (bedChangeFailed() || unsettledFlowLostSediment() || nearBedLimitLostSediment()) {
      failedStep();
      return;
    }
    bootimeLine();
    // 21. Output. A flow driver writes the files of the step it solves; a
    // step whose flow none solved writes them here, counted as the
    // depth-averaged drivers count (after P 10, 2 P 10, ... steps).
    if (noFlowOfF68() || !solveFlow) {
      if (resultsDueAt(Iter)) call.sprintflow();
      if (componentFilesDue()) flowDriverCalls.writeComponentFiles();
    } else if (skipWatersolve > 1 && PrintRes != 0 && multipleOf(Iter, PrintRes)) {
      call.sprintflow();
    }
    if (FlagBraidedIndex > 0 && Iter % 100 == 0) call.writeBraided();
    if (WriteDuneI1 > 0 && multipleOf(Iter, WriteDuneIter)) call.writeDune();
    if (FlagInterpolVal == 30 || PrintArrayFlags[10] == 130) call.printFractions();
    if (FlagFractionsPrint > 0) call.makeBfractionsprint();
    if (PrintArrayFlags[10] == 19) call.makeQuorvel();
    // 22. Stop tests. The filling compares the whole grid with the whole
    // grid at the start, whatever range the sediment part worked on.
    if (FillStop > 0.0) {
      double volume = 0.0;
      for (int c = 1; c <= NoCells; ++c) volume += Cvol[c];
      const double ratio = volume / run.volume0;
      if (ratio < FillStop) {
        logf("Stopped due to %lf percent left of reservoir volume\n\n", 100.0 * ratio);
        break;
      }
    }
    if (stimet > TimeEnd) break;
    ++Iter;
  }

  baggerRunEnd();
  closingReport();
  if (call.writeConcRes() == 0)
    logf("Have written con2res file \n");
  else
    logf("Could not write con2res file \n");
  closingReportAfterRestart();
  failSlideStepsThatMovedNothing(slidesAtStart);
  setV1("Written at the end of the sediment computation");
  call.sprintflow();
}

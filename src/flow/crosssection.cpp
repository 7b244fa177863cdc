// Corrections on the cross-sections of block 1 (grid line i with all its
// columns j1..j2, each column from its lowest cell up): the face fluxes pushed
// toward the inflow discharge or their vertical part damped (F 360), and the
// first cross-sections held to the inflow discharge (F 413 2 and 3). Main
// thread only, between the parallel stages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "flow/cellequations.h"
#include "flow/control.h"
#include "flow/innersteps.h"
#include "flow/stages.h"
#include "solvers/columns.h"
#include "state/groups.h"
#include "state/log.h"
#include "state/arrays.h"
#include "state/discharges.h"
#include "state/options.h"
#include "state/flowstate.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/startup.h"
#include "state/surfacemethods.h"
#include "state/transient.h"
#include "surface/tfs.h"

namespace {

double flux(int f) { return faceInGrid(f) ? Fflux[f] : 0.0; }
// Scales a flux of the F 360 correction; the correction acted where a flux
// that carries water changed.
void scale(int f, double factor) {
  if (!faceInGrid(f)) return;
  if (Fflux[f] != 0.0 && factor != 1.0) ++FluxCorrChanges;
  Fflux[f] *= factor;
}

// Calls visit(c, k) for every cell of cross-section i, k counting the cells
// of each column from 1 at its lowest cell.
template <typename F>
void forSection(int i, F visit) {
  const BlockRecord& B = block[1];
  for (int j = B.j1; j <= B.j2; ++j) {
    int k = 0;
    forColumnUp(lowestCellOf(i, j), [&](int c) { visit(c, ++k); });
  }
}

double eastSum(int i) {
  double q = 0.0;
  forSection(i, [&q](int c, int) { q += flux(Cflatee[c]); });
  return q;
}

double westSum(int i) {
  double q = 0.0;
  forSection(i, [&q](int c, int) { q += flux(Cflatew[c]); });
  return q;
}

// |Fb + Ft| / |Fe + Fw| of a cell; 0 when neither flux moves water.
double verticalRatio(int c) {
  const double v = std::fabs(flux(Cflateb[c]) + flux(Cflatet[c]));
  const double h = std::fabs(flux(Cflatee[c]) + flux(Cflatew[c]));
  return v / (h + 1e-20);
}

}  // namespace

void fluxCorrFunction(int first, int last) {
  const double V = FluxCorrVal;
  const double Q1 = DischargeStruct[1].discharge;
  const int v = FlagFluxCorr;
  if (v < 1 || v > 5 || NoBlocks < 1) return;
  const int from = v == 3 ? first + 1 : first;
  const int to = v == 3 ? last - 2 : last - 1;
  for (int i = std::max(from, 0); i <= to && i <= xnumber + 1; ++i) {
    switch (v) {
      case 1: {
        const double Q = eastSum(i);
        if (Q == 0.0) break;  // a dry section has nothing to scale
        const double ratio = Q1 / Q;
        const double factor = ratio > V ? V : (ratio < 1.0 / V ? 1.0 / V : 1.0);
        if (factor != 1.0) forSection(i, [factor](int c, int) { scale(Cflatee[c], factor); });
        break;
      }
      case 2:
        forSection(i, [V](int c, int) {
          const double r = verticalRatio(c);
          if (!(r > V)) return;
          const double factor = std::max(V / r, 0.01);
          scale(Cflateb[c], factor);
          scale(Cflatet[c], factor);
        });
        break;
      case 3: {
        // Each ratio only where its divisor carries water.
        const double Qe = eastSum(i), Qw = westSum(i);
        if (Qe != 0.0 && Qw / Qe > V) {
          const double factor = Qw / Qe;
          forSection(i, [factor](int c, int) { scale(Cflatee[c], factor); });
        }
        if (Qw != 0.0 && Qe / Qw > V) {
          const double factor = Qe / Qw;
          forSection(i, [factor](int c, int) { scale(Cflatew[c], factor); });
        }
        break;
      }
      case 4:
        forSection(i, [V](int c, int k) {
          if (k < 12) return;
          const int f = Cflatee[c];
          if (faceInGrid(f) && Fflux[f] < V * 1000.0 * Farea[f]) {
            Fflux[f] = V * 1000.0 * Farea[f];
            ++FluxCorrChanges;
          }
          if (Cxvel[c] < V) {
            Cxvel[c] = V;
            ++FluxCorrChanges;
          }
        });
        break;
      default:
        forSection(i, [V](int c, int) {
          // A cell without horizontal through-flow has no ratio to act on.
          if (!(std::fabs(flux(Cflatee[c]) + flux(Cflatew[c])) > 1e-20)) return;
          const double r = verticalRatio(c);
          if (!(r > V)) return;
          scale(Cflatee[c], r - V + 1.0);
          scale(Cflatew[c], r - V + 1.0);
        });
        break;
    }
  }
}

void correctContinuity2() {
  if ((Equation != 1 && Equation != 4) || NoBlocks < 1) return;
  const double Q1 = DischargeStruct[1].discharge;
  for (int i = std::max(block[1].i1, 0); i <= surfaceDampSec && i <= xnumber + 1; ++i) {
    const double ratio = Q1 / (eastSum(i) + 1e-20);
    if (Equation == 1) {
      // The source raises u by the factor f where too little water passes.
      const double f = ratio >= 3.0 ? 3.0 : std::max(ratio, 1.0);
      if (f != 1.0) forSection(i, [f](int c, int) { Csource[c] += Cap[c] * (f - 1.0) * Cxvel[c]; });
    } else {
      forSection(i, [ratio](int c, int) { Cxvel[c] *= ratio; });
    }
  }
}

namespace {

// The inflow (kg/s) of block 1 when the cross-section check applies to it:
// one three-dimensional block on the finest level (the depth-averaged blocks
// of F 68 1 and 3 and the coarse levels of F 152 copy it) whose discharge
// groups all lie on its first and last cross-sections; else 0. west, when
// given, gets what the groups on the first cross-section pass into the block
// (kg/s, their inflow less their outflow).
double inflowThroughTheEnds(double* west = nullptr) {
  if (NoBlocks < 1 || NoBlocks >= 100 || !Fflux || !Cflatee || !Cflatew || !zval) return 0.0;
  // Another block of the computed grid may take or give water beside block
  // 1; the sub-bed block under the bed carries none of the river's.
  for (int n = 2; n <= NoBlocks; ++n)
    if (block[n].kind == 0 && block[n].gridLevel == 0 && block[n].subBed == 0) return 0.0;
  const BlockRecord& B = block[1];
  if (B.kind != 0 || B.i2 - B.i1 < 1 || B.i1 < 1 || B.i2 > xnumber + 1 || B.j1 < 1 || B.j2 > ynumber + 1) return 0.0;
  // The faces where water may enter or leave the block along i: the west
  // faces of its first cross-section and the east faces of its last.
  std::vector<char> end(static_cast<std::size_t>(std::max(NoSurfaces, 0)) + 1, 0);
  auto mark = [&](int f, char side) {
    if (faceInGrid(f)) end[static_cast<std::size_t>(f)] = side;
  };
  forSection(B.i1, [&](int c, int) { mark(Cflatew[c], 1); });
  forSection(B.i2, [&](int c, int) { mark(Cflatee[c], 2); });
  // The discharges the flow took at its end: those of the timei series where
  // it gives them, not F 237, which the flow then does not use.
  double in = 0.0, intoWest = 0.0;
  for (int g = 0; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    const double Q = seriesDischarge(g);
    if (groupFaceCount(G) < 1 || !(std::fabs(Q) > 1e-8)) continue;
    for (int k = 0; k < groupFaceCount(G); ++k) {
      const int f = G.face[k];
      if (!faceInGrid(f) || !end[static_cast<std::size_t>(f)]) return 0.0;  // water enters elsewhere
    }
    if (G.inflow != 0) in += Q;
    if (end[static_cast<std::size_t>(G.face[0])] == 1) intoWest += G.inflow != 0 ? Q : -Q;
  }
  if (west) *west = intoWest;
  return in > 0.0 ? in : 0.0;
}

// The water a strip holds by its corner levels: per column the plan area of
// its lowest cell times the mean of its four corner water levels (m3, up to a
// constant the move does not change). A move changes the levels at once,
// whether or not the grid is rebuilt in the same step (the sediment loop
// rebuilds it with its bed change).
struct StripWater {
  double area = 0.0, volume = 0.0;  // m2, m3
};
StripWater stripWater(int i) {
  const BlockRecord& B = block[1];
  StripWater w;
  for (int j = B.j1; j <= B.j2; ++j) {
    const int c0 = lowestCellOf(i, j);
    if (c0 < 1 || c0 > NoCells) continue;
    const int p[4] = {Cpoint1[c0], Cpoint2[c0], Cpoint3[c0], Cpoint4[c0]};
    double twice = 0.0;
    for (int k = 0; k < 4; ++k) {
      const int a = p[k], b = p[(k + 1) % 4];
      if (a < 1 || a > NoPoints || b < 1 || b > NoPoints) return {std::nan(""), std::nan("")};
      twice += Px[a] * Py[b] - Px[b] * Py[a];
    }
    const double level = 0.25 * (zval[i][j][znumber] + zval[i - 1][j][znumber] + zval[i][j - 1][znumber] +
                                 zval[i - 1][j - 1][znumber]);
    w.area += 0.5 * std::fabs(twice);
    w.volume += 0.5 * std::fabs(twice) * level;
  }
  return w;
}
double stripLevelVolume(int i) { return stripWater(i).volume; }

// The last move of a transient surface method: the cross-sections of the
// flow it moved by, and what each strip's water gained over it (index 0
// stands for grid line i1).
struct SurfaceMoveRecord {
  bool valid = false, moved = false;
  int i1 = 0, i2 = 0;
  double span = 0.0, entering = 0.0;      // entering: into the block at its first cross-section
  double westGroups = 0.0, eastGroups = 0.0;  // kg/s the groups pass in at the first and out at the last
  std::vector<double> discharge, volume;  // discharge: eastward through the east faces
};
SurfaceMoveRecord lastMove;

// Over all the moves of a flow: what they stored in the strips i1 + w ..
// i2 - e, and what the flow brought there over their spans (m3): through the
// east faces of lines i1 + w - 1 and i2 - e, or at an end strip that is
// counted (w or e = 0), the water the discharge groups pass in or out there.
// An end strip is left out where the boundary sets its levels by design
// (the levels of the series at that end), and with a surface smoother the
// strips at both ends and next to them, which the smoother draws towards
// the boundary levels (margin 2); else every strip counts, the end strips
// with the water the groups give them. A move stores little of what a
// settled reach passes, so a method whose levels drift from its water keeps
// every single move within the test above; over a run the drift adds up.
struct WaterLedger {
  bool broken = false;  // a move was not measured, or not on the same strips
  int i1 = 0, i2 = 0, moves = 0;
  double stored = 0.0, brought = 0.0, passed = 0.0;
  double area = 0.0;  // plan area of those strips (m2)
  int west = 1, east = 1;  // strips left out at each end
};
WaterLedger ledger;

// The outlet damping of F 353 2..6 and the smoothing rows of F 452 relax
// the levels of up to ten rows next to the boundary: the strips they reach
// take water by design, so the ledger cannot tell drift there.
bool boundaryRelaxesInterior() { return surfaceDownstreamDamp >= 2 && surfaceDownstreamDamp <= 6; }

// The strips the ledger leaves out at the west and the east end.
void ledgerMargins(int& west, int& east) {
  if (SurfSmoothFlag > 0 || FlagSurfSmooth > 0 || FlagSurfSlope > 0) {
    west = east = 2;
    return;
  }
  const TfsBoundaryLevels L = tfsBoundaryLevels();
  west = L.inSet ? 1 : 0;
  east = L.outSet ? 1 : 0;
}

void enterMoveInLedger() {
  const std::size_t n = lastMove.volume.size();
  int w = 1, e = 1;
  ledgerMargins(w, e);
  if (ledger.moves == 0) {
    ledger.i1 = lastMove.i1, ledger.i2 = lastMove.i2, ledger.west = w, ledger.east = e;
    for (int i = lastMove.i1 + w; i <= lastMove.i2 - e; ++i) ledger.area += stripWater(i).area;
  }
  const std::size_t wk = static_cast<std::size_t>(w), ek = static_cast<std::size_t>(e);
  if (n < wk + ek + 1 || boundaryRelaxesInterior() || ledger.i1 != lastMove.i1 || ledger.i2 != lastMove.i2 ||
      ledger.west != w || ledger.east != e) {
    ledger.broken = true;
    return;
  }
  double stored = 0.0;
  for (std::size_t k = wk; k + ek < n; ++k) stored += lastMove.volume[k];
  const double in = (wk == 0 ? lastMove.westGroups : lastMove.discharge[wk - 1]) / 1000.0;
  const double out = (ek == 0 ? lastMove.eastGroups : lastMove.discharge[n - 1 - ek]) / 1000.0;
  const double brought = (in - out) * lastMove.span;
  const double passed = std::max(std::fabs(in), std::fabs(out)) * lastMove.span;
  if (!std::isfinite(stored) || !std::isfinite(brought) || !std::isfinite(passed)) {
    ledger.broken = true;
    return;
  }
  ledger.stored += stored, ledger.brought += brought, ledger.passed += passed;
  ++ledger.moves;
}

// The discharge through every cross-section of block 1 against the inflow:
// the range and the worst line (at 0: not measured).
struct SectionMeasure {
  double in = 0.0, low = 0.0, high = 0.0, worst = -1.0;
  int at = 0;
};
SectionMeasure lastStep;

// The time steps of a transient flow: the worst cross-section at the end of
// each step (its share off the inflow; below 0 where none was measured), and
// the steps of letter W whose inner iterations ran out while a velocity or
// the continuity was still far from solved.
struct StepEnd {
  double offset = -1.0, in = 0.0;
  double stored = 0.0;  // what the strips gained or lost over the step, as a share of the inflow
};
struct StepLedger {
  std::vector<StepEnd> ends;
  std::vector<double> volume;  // per strip of block 1 at the last step end (m3)
  double time = 0.0;
  int steps = 0, unsolved = 0, worstStep = 0, worstEquation = 0, lastUnsolved = 0, leastStep = 0;
  double worstResidual = 0.0, lastContinuity = 0.0, leastContinuity = 0.0;
  double firstResidual = 0.0;  // the largest residual of the first step, on its own scale
  int firstEquation = 0;
  double firstResiduals[7] = {};  // the first step's residuals 1..6 as its iteration line gives them
  // The inner iterations the driver allowed the first step and the last one.
  int firstCount = 0, lastCount = 0;
  bool open = false;  // a step of letter W has begun and is not yet recorded
};
StepLedger stepLedger;

SectionMeasure measureSections(double in) {
  SectionMeasure m;
  m.in = in;
  const BlockRecord& B = block[1];
  for (int i = B.i1; i <= B.i2 - 1; ++i) {
    const double q = std::fabs(eastSum(i));
    if (!std::isfinite(q)) return SectionMeasure{};  // a field that is not a number has its own error
    if (m.at == 0 || q < m.low) m.low = q;
    if (m.at == 0 || q > m.high) m.high = q;
    const double off = std::fabs(q - in) / in;
    if (off > m.worst) m.worst = off, m.at = i;
  }
  return m;
}

// What the strips of block 1 gained or lost by their corner levels since the
// step before (as a surface move is measured), as a share of the inflow:
// measured where both step ends lie on the same strips.
void storageOfTheStep(const SectionMeasure& m, StepEnd& end) {
  StepLedger& l = stepLedger;
  std::vector<double> volume;
  const BlockRecord& B = block[1];
  if (m.at != 0 && Cpoint1 && Px && Py && NoBlocks >= 1)
    for (int i = B.i1; i <= B.i2; ++i) volume.push_back(stripLevelVolume(i));
  const double span = stimet - l.time;
  if (!volume.empty() && volume.size() == l.volume.size() && span > 0.0) {
    double stored = 0.0;
    for (std::size_t k = 0; k < volume.size(); ++k) stored += std::fabs(1000.0 * (volume[k] - l.volume[k]) / span);
    end.stored = std::isfinite(stored) ? stored / m.in : 1.0;
  } else {
    end.stored = 1.0;  // not measured: taken as moving
  }
  l.volume = std::move(volume);
  l.time = stimet;
}

// The end of a time step: its worst cross-section, and for letter W its
// residuals (the last inner iteration's, which the next step has not yet
// touched).
void recordStepEnd(const SectionMeasure& m, bool residuals) {
  StepEnd end{m.at != 0 ? m.worst : -1.0, m.in};
  storageOfTheStep(m, end);
  stepLedger.ends.push_back(end);
  ++stepLedger.steps;
  if (!residuals) return;
  stepLedger.lastCount = innerIterationsOfDriverStep();
  if (stepLedger.steps < 2) stepLedger.firstCount = stepLedger.lastCount;
  // Each step is judged on its own scales: the residuals are normalised by
  // the discharges the flow started with, and a step whose inflow jumped a
  // hundredfold (timei) has residuals a hundred times as large for the same
  // solve.
  double own[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  for (int e = 1; e <= 4; ++e) {
    const double scale = residualScaleNow(e);
    own[e] = NormResidual[e] > 0.0 && scale > 0.0 ? MaxResidual[e] * (NormResidual[e] / scale) : MaxResidual[e];
  }
  // The first step starts from a field that is not the flow's (F 489 gives
  // the main driver's first step more inner iterations): it is not counted
  // among the steps after it, and is named on its own where it is the only
  // step of the flow, whose result it then is.
  if (stepLedger.steps < 2) {
    for (int e = 1; e <= 6; ++e) stepLedger.firstResiduals[e] = MaxResidual[e];
    stepLedger.firstResidual = 0.0;
    for (int e = 1; e <= 4; ++e)
      if (!(own[e] <= stepLedger.firstResidual)) stepLedger.firstResidual = own[e], stepLedger.firstEquation = e;
    return;
  }
  stepLedger.lastContinuity = own[4];
  if (stepLedger.leastStep == 0 || own[4] < stepLedger.leastContinuity) {
    stepLedger.leastContinuity = own[4];
    stepLedger.leastStep = stepLedger.steps;
  }
  double largest = 0.0;
  int eq = 0;
  for (int e = 1; e <= 4; ++e)
    if (!(own[e] <= largest)) largest = own[e], eq = e;
  if (!(largest > std::max(kUnsolvedStepResidual, TimeBreakLimit))) return;
  ++stepLedger.unsolved;
  stepLedger.lastUnsolved = stepLedger.steps;
  if (!(largest <= stepLedger.worstResidual)) {
    stepLedger.worstResidual = largest;
    stepLedger.worstStep = stepLedger.steps;
    stepLedger.worstEquation = eq;
  }
}

// Whether a transient flow, m at its last step, has settled far from its
// inflow. Under a moving surface: over its last steps (kStallSteps, or the
// F 105 interval of its moves when that is longer) the inflow stayed the
// same, the strips of block 1 stored no water (no step gained or lost more
// than kSectionShare of the inflow by their levels), and the last step came
// no closer to the inflow than the best step before it. A reach that fills
// or drains stores what its sections miss, and approaches its inflow step
// by step; one whose levels stand still while its sections miss the inflow
// loses or makes that water. A run shorter than that window after its first
// step (whose start has no storage to compare) is still starting. Under a
// fixed surface (K 2, or levels no driver moves) nothing fills or drains,
// whatever the inflow does: every step after the first carries its inflow
// once it is solved (the trench's sediment loop of two 1 s steps with one
// inner iteration: 0.09 % off under the main driver, 83 % under the
// hydrostatic ones of F 68 1 and 3, whose sediment then moved on that flow),
// so a run is judged from its second step on, over the steps it has.
constexpr int kStallSteps = 5;
struct Stall {
  bool stalled = false;
  int steps = 0;      // the steps judged before the last
  double best = 0.0;  // the least share off the inflow among them
};
Stall sectionsStalled(const SectionMeasure& m) {
  const std::vector<StepEnd>& e = stepLedger.ends;
  const std::size_t n = e.size();
  if (!surfaceMoves()) {
    if (n < 2 || m.at == 0 || e[n - 1].offset != m.worst) return Stall{};
    Stall r;
    r.best = m.worst;
    const std::size_t window = std::min<std::size_t>(kStallSteps, n - 2);
    for (std::size_t q = n - 1 - window; q < n - 1; ++q) {
      if (e[q].offset < 0.0) continue;
      r.best = std::min(r.best, e[q].offset);
      ++r.steps;
    }
    r.stalled = true;
    return r;
  }
  const std::size_t k = static_cast<std::size_t>(std::max(kStallSteps, IterWaterUpdate));
  if (n < k + 2 || m.at == 0 || e[n - 1].offset != m.worst || !(e[n - 1].stored < kSectionShare)) return Stall{};
  Stall r;
  r.best = -1.0;
  for (std::size_t q = n - 1 - k; q < n - 1; ++q) {
    if (!(std::fabs(e[q].in - m.in) <= 1e-6 * m.in) || !(e[q].stored < kSectionShare)) return Stall{};
    if (e[q].offset < 0.0) continue;
    if (r.best < 0.0 || e[q].offset < r.best) r.best = e[q].offset;
    ++r.steps;
  }
  r.stalled = r.steps > 0 && !(m.worst < r.best);
  return r;
}

// The steps of a transient flow of letter W that ran out of their inner
// iterations far from solved: said once at its end, where its last step
// did, or more than half of its steps after the first. (A step or two of
// the start left so, the small channel's second step of 1 s at 0.68 with 20
// inner iterations, is the flow finding its way from the start field.)
// A last step whose continuity residual is a hundred times the bound of a
// solved step or more, and a hundred times that of an earlier step, has not
// solved its continuity even roughly where it once did: the transient flow
// has grown away from its time steps (the flume under the transient surface
// of F 36 16 without a smoother: the residual of its steps stayed near 0.01
// for 80 s, then doubled every 20 s to 8, while a tilt of 7 cm grew across
// the 2 m flume and drove cross speeds of 0.2 m/s), and its fields are no
// flow. A short run of few inner iterations that never came near its bound
// keeps the warning.
constexpr double kGrownResidualFactor = 100.0;

// The sediment loop (letter S) solves one step of its flow in every time
// step: its steps are judged as those of a transient flow of letter W, and
// its sediment moved on each of them.
const char* stepsOf() { return FlagTSC != 0 ? "flow of the sediment loop" : "transient flow"; }
const char* sedimentMovedOnIt() { return FlagTSC != 0 ? ", and the sediment of the step moved on it" : ""; }

// The first step's residuals as its iteration line gives them.
std::string firstStepResiduals(const StepLedger& l) {
  char text[160];
  std::snprintf(text, sizeof text, "%8.2e %8.2e %8.2e %8.2e %8.2e %8.2e", l.firstResiduals[1], l.firstResiduals[2],
                l.firstResiduals[3], l.firstResiduals[4], l.firstResiduals[5], l.firstResiduals[6]);
  return text;
}

void warnUnsolvedSteps() {
  const StepLedger& l = stepLedger;
  const double solved = std::max(kUnsolvedStepResidual, TimeBreakLimit);
  if (l.steps == 1 && l.firstResidual > solved) {
    logf("Warning: the only time step of the %s ended its inner iterations (F 33 second value, now %d) "
         "with a velocity or continuity residual of %.3g (equation %d), above the %g of a solved step (its residuals "
         "%s): the flow of that step is not solved, and its result is not the flow at its time%s. More inner "
         "iterations (F 33 second value, F 489 above it for the first step), or a shorter time step (F 33 first "
         "value, now %g s), solve it. The run keeps its status\n",
         stepsOf(), TransInnerIter, l.firstResidual, l.firstEquation, solved, firstStepResiduals(l).c_str(),
         sedimentMovedOnIt(), TimeStep);
    return;
  }
  // A flow that starts from rest carries what its first step left unsolved
  // on into the steps after it: the straight channel's first 10 s step,
  // left at a residual of 0.9 by 20 inner iterations, kept its velocities
  // 9 % off those of solved steps at 20 s and 11 % at 40 s, though every
  // later step was solved.
  if (l.steps > 1 && l.firstResidual > solved)
    logf("Warning: the first time step of the %s ended its %d inner iterations (F 33 second value, or "
         "F 489 for the first step) with a velocity or continuity residual of %.3g (equation %d), above the %g of a "
         "solved step (its residuals %s): the flow carries what that step left unsolved on into the steps after "
         "it, so its fields after it are not those of their times until that has passed%s. More inner iterations "
         "for the first step (F 489%s) solve it. The run keeps its status\n",
         stepsOf(), l.firstCount, l.firstResidual, l.firstEquation, solved, firstStepResiduals(l).c_str(),
         FlagTSC != 0 ? ", and the sediment of the first step moved on a flow that is not that of its time" : "",
         FirstIterNo > 0 ? (", now " + std::to_string(FirstIterNo)).c_str() : ", above the F 33 second value");
  if (l.unsolved < 1 || (l.lastUnsolved != l.steps && 2 * l.unsolved <= l.steps - 1)) return;
  const double bound = std::max(kUnsolvedStepResidual, TimeBreakLimit);
  // (The residuals of the velocities are taken relative to the velocities
  // themselves, and run into the hundreds in still water that is well
  // solved: only continuity tells.)
  if (l.lastUnsolved == l.steps && l.lastContinuity >= kGrownResidualFactor * bound &&
      l.lastContinuity >= kGrownResidualFactor * l.leastContinuity) {
    char surface[200] = "";
    if (transientSurfaceMethod())
      std::snprintf(surface, sizeof surface,
                    " Under the transient surface of F 36 %d a wave of the surface can grow so; the smoother of "
                    "F 154 1 to 4 damps such waves",
                    FlagTFS);
    logError("Error: the last time step of the %s ran out of its %d inner iterations (F 33 second value) "
             "with a continuity residual of %.3g, %g times the %g of a solved step, where step %d ended with %.3g; "
             "%d of the %d time steps after the first were not solved (the largest residual %.3g, equation %d, in "
             "step %d). The flow has grown away from its time steps, and its fields are no flow: it is not a "
             "result.%s\n",
             stepsOf(), l.lastCount, l.lastContinuity, std::floor(l.lastContinuity / bound), bound, l.leastStep,
             l.leastContinuity, l.unsolved, l.steps - 1, l.worstResidual, l.worstEquation, l.worstStep, surface);
    return;
  }
  logf("Warning: %d of the %d time steps after the first of the %s ran out of their %d inner iterations (F 33 second "
       "value) with a velocity or continuity residual above %g (up to %.3g, equation %d, in step %d): the flow of "
       "those steps is not solved, so the run passes through fields that are not those of its time steps%s, and "
       "their changes from step to step may overshoot the steady field and grow. More inner iterations (F 33 "
       "second value), or a shorter time step (F 33 first value, now %g s), solve them. The run keeps its status\n",
       l.unsolved, l.steps - 1, stepsOf(), l.lastCount, std::max(kUnsolvedStepResidual, TimeBreakLimit), l.worstResidual,
       l.worstEquation, l.worstStep, FlagTSC != 0 ? " (and moves its sediment on them)" : "", TimeStep);
}

void logSectionsOffInflow(const SectionMeasure& m, bool steady) {
  if (m.at == 0 || !(m.worst > kSectionShare)) return;
  const Stall stall = steady ? Stall{} : sectionsStalled(m);
  if (!steady && m.worst > kSteadySectionShare && stall.stalled) {
    const bool fixed = !surfaceMoves();
    char over[64];
    if (stall.steps > 0)
      std::snprintf(over, sizeof over, "over its last %d time steps%s", stall.steps + 1,
                    fixed ? "" : ", with the same inflow,");
    else
      std::snprintf(over, sizeof over, "in its last time step");
    logError("Error: at the end of the transient flow computation the cross-sections of the grid do not carry the "
             "inflow: they pass %lg to %lg m3/s for the %lg m3/s that come in, %.1f %% off at grid line %d, beyond "
             "the %.0f %% a flow may leave, and %s %s (%.1f %% off at the best of %s). A reach that fills or "
             "drains stores what its sections miss and approaches its "
             "inflow step by step; this one has settled far from it: its method does not keep the water (the "
             "free-surface method of F 36, F 226, F 234), or its steps are not solved (the inner iterations of "
             "F 33, the line correction of K 5). The flow is not a result\n",
             m.low / 1000.0, m.high / 1000.0, m.in / 1000.0, 100.0 * m.worst, m.at, 100.0 * kSteadySectionShare,
             over,
             fixed ? "its fixed water surface (K 2) stored no water, and its sections did not carry the inflow"
                   : "its water levels stored no water and its sections came no closer to the inflow",
             100.0 * stall.best, stall.steps > 0 ? "them" : "it");
    return;
  }
  // A steady flow stopped within its first iterations is still on its way
  // from the start field, as a transient one still fills its reach: the
  // warning. One that converged, or iterated long enough to settle, has
  // failed.
  if (steady && m.worst > kSteadySectionShare && (FlowSolveConverged || Iter > kSteadySettleIterations)) {
    logError("Error: at the end of the steady flow computation the cross-sections of the grid do not carry the "
             "inflow: they pass %lg to %lg m3/s for the %lg m3/s that come in, %.1f %% off at grid line %d, beyond "
             "the %.0f %% a steady flow may leave once it has converged or made %d iterations. The flow has not settled, or its method does not keep the water "
             "(the free-surface method of F 36, F 181, F 226, F 234, the iterations of K 1). The flow is not a "
             "result\n",
             m.low / 1000.0, m.high / 1000.0, m.in / 1000.0, 100.0 * m.worst, m.at, 100.0 * kSteadySectionShare,
             kSteadySettleIterations);
    return;
  }
  logf("Warning: at the end of the flow computation the cross-sections of the grid do not carry the inflow: they "
       "pass %lg to %lg m3/s for the %lg m3/s that come in, %.1f %% off at grid line %d. A transient flow that is "
       "still filling or draining the reach passes other discharges than its inflow; otherwise the flow has not "
       "settled, or its method does not keep the water (the free-surface method of F 36, the time step of F 33, "
       "the iterations of K 1). The run keeps its status\n",
       m.low / 1000.0, m.high / 1000.0, m.in / 1000.0, 100.0 * m.worst, m.at);
}

// After a surface move: the share of the largest discharge that went through
// the water surface between two cross-sections without moving it. Strip i
// gained S_i = 1000 dV_i / span kg/s over the move; the discharge that mass
// leaves at the east faces of line i is what the groups of the first
// cross-section pass into the block less the gain of strips i1..i (positive
// eastward). What a method moves between strips (its corner weights, the
// smoothing) is allowed for by the whole volume it moved, sum |S_i|, and so
// are the levels the boundary sets at the end strips (the series of the
// discharge groups, the least outlet depth), which add or take water by
// design: a wave or a filling reach passes; a settled reach whose sections
// miss the inflow does not.
struct LeakAtSections {
  double share = 0.0, low = 0.0, high = 0.0, moved = 0.0;
  double off = 0.0, largest = 0.0;  // the worst section less what the strips above it stored; the largest discharge
  int at = 0;
};
LeakAtSections leakBeyondStorage(double in) {
  LeakAtSections r;
  const BlockRecord& B = block[1];
  if (!lastMove.valid || !lastMove.moved || lastMove.i1 != B.i1 || lastMove.i2 != B.i2) return r;
  const std::size_t n = lastMove.volume.size();
  std::vector<double> gain(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    gain[k] = 1000.0 * lastMove.volume[k] / lastMove.span;
    if (!std::isfinite(gain[k]) || !std::isfinite(lastMove.discharge[k]) || !std::isfinite(lastMove.entering)) return r;
    r.moved += std::fabs(gain[k]);
  }
  double upstream = 0.0, worst = 0.0, largest = in;
  for (int i = B.i1; i <= B.i2 - 1; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - B.i1);
    upstream += gain[k];
    const double q = lastMove.discharge[k];
    if (r.at == 0 || q < r.low) r.low = q;
    if (r.at == 0 || q > r.high) r.high = q;
    largest = std::max(largest, std::fabs(q));
    const double off = std::fabs(q - (lastMove.entering - upstream));
    if (r.at == 0 || off > worst) worst = off, r.at = i;
  }
  r.share = (worst - r.moved) / largest;
  r.off = worst;
  r.largest = largest;
  return r;
}

// The ledger of the whole flow, once its last move has passed: where the
// moves stored more or less between the end strips than the flow brought
// there, by more than kSectionShare of the water that passed and by more
// than kLedgerLevel of level over those strips, the levels drifted from the
// water and the run fails.
constexpr double kLedgerLevel = 0.001;  // m
void judgeTheLedger(const WaterLedger& l) {
  if (l.broken || l.moves < 1 || !(l.passed > 0.0) || !(l.area > 0.0)) return;
  const double drift = l.stored - l.brought;
  if (!(std::fabs(drift) > kSectionShare * l.passed) || !(std::fabs(drift) > kLedgerLevel * l.area)) return;
  logError("Error: the water surface of F 36 %d does not keep the water. Over its %d moves the water levels between "
           "grid lines %d and %d stored %lg m3, where the flow brought %lg m3 there: %lg m3 %s, %.1f %% of the %lg m3 "
           "that passed, or %.3g m of level over their %lg m2. The levels drifted from the water, and the flow is not a "
           "result\n",
           FlagTFS, l.moves, l.i1 + l.west - 1, l.i2 - l.east, l.stored, l.brought, std::fabs(drift),
           drift > 0.0 ? "came from nowhere" : "went missing", 100.0 * std::fabs(drift) / l.passed, l.passed,
           std::fabs(drift) / l.area, l.area);
}

// The check of the last transient surface move, at the end of a flow of
// letter W or of the sediment loop: true when there was such a move to
// judge (the run has then failed, or its sections were within what the move
// stored); false without one.
bool judgeTheLastSurfaceMove(double in) {
  const LeakAtSections leak = leakBeyondStorage(in);
  const WaterLedger run = ledger;
  lastMove.valid = false;
  ledger = WaterLedger{};
  if (leak.at == 0) return false;
  if (!(leak.share > kSectionShare)) {
    logf("The cross-sections of the last move of the water surface passed %lg to %lg m3/s; less what the strips "
         "above each of them stored in that move, they carry the %lg m3/s that come in within %.2f %% of the largest "
         "discharge (grid line %d); the strips gained or gave up %.2f %% of it in that move, by which the sections "
         "may miss beyond the %.0f %% they may leave\n",
         leak.low / 1000.0, leak.high / 1000.0, lastMove.entering / 1000.0, 100.0 * leak.off / leak.largest, leak.at,
         100.0 * leak.moved / leak.largest, 100.0 * kSectionShare);
    judgeTheLedger(run);
    if (!RunErrorReported) surfaceZigzagFailed();
    return true;
  }
  char why[160];
  if (FlagTFS == 1)
    std::snprintf(why, sizeof why, "moves the surface by the pressure of its top cells, not by the water they gain");
  else if (FlagTFS == 11 || FlagTFS == 13)
    std::snprintf(why, sizeof why, "moves the surface by F 175 = %g of its level change in a step", RelaxTFS);
  else
    std::snprintf(why, sizeof why, "does not move the surface by all the water its top cells gain");
  logError("Error: the water surface of F 36 %d does not keep the water. At its last move the cross-sections of the "
           "grid passed %lg to %lg m3/s for the %lg m3/s that come in, and all that move changed the water volume "
           "by %lg m3/s: at grid line %d, %.1f %% of the largest discharge went through the water surface without "
           "moving it (F 36 %d %s). The flow is not a result\n",
           FlagTFS, leak.low / 1000.0, leak.high / 1000.0, in / 1000.0, leak.moved / 1000.0, leak.at,
           100.0 * leak.share, FlagTFS, why);
  return true;
}

}  // namespace

namespace {

// What the discharge groups pass into the block at its first cross-section
// and out of it at its last (kg/s, their current discharges).
void groupWaterAtTheEnds(double& west, double& east) {
  west = east = 0.0;
  if (!Cbed || !Bkooi || NoBlocks < 1) return;
  const BlockRecord& B = block[1];
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (groupFaceCount(G) < 1) continue;
    const int f = G.face[0], c = groupFaceCell(f);
    if (c < 1 || c > NoCells || Cbed[c] < 1 || Cbed[c] > NoBCells) continue;
    const int i = Bkooi[Cbed[c]];
    const double q = G.inflow != 0 ? DischargeArray[g] : -DischargeArray[g];
    if (i == B.i1 && f == Cflatew[c]) west += q;
    if (i == B.i2 && f == Cflatee[c]) east -= q;
  }
}

}  // namespace

void forgetSurfaceMoves() {
  forgetSurfaceDriverMoves();
  lastMove.valid = false;
  ledger = WaterLedger{};
  lastStep = SectionMeasure{};
  stepLedger = StepLedger{};
}

void beginTransientStep() {
  if (FlagTSC != 0) return;
  if (stepLedger.open) {
    const double in = inflowThroughTheEnds();
    recordStepEnd(in > 0.0 ? measureSections(in) : SectionMeasure{}, true);
  }
  stepLedger.open = true;
}

void rememberSectionsBeforeSurfaceMove(double span) {
  lastMove.valid = lastMove.moved = false;
  if (!(span > 0.0) || !Cpoint1 || !Px || !Py || !(inflowThroughTheEnds(&lastMove.entering) > 0.0)) return;
  const BlockRecord& B = block[1];
  const std::size_t n = static_cast<std::size_t>(B.i2 - B.i1 + 1);
  lastMove.discharge.assign(n, 0.0);
  lastMove.volume.assign(n, 0.0);
  for (int i = B.i1; i <= B.i2; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - B.i1);
    lastMove.discharge[k] = eastSum(i);
    lastMove.volume[k] = stripLevelVolume(i);
  }
  lastMove.i1 = B.i1, lastMove.i2 = B.i2, lastMove.span = span;
  groupWaterAtTheEnds(lastMove.westGroups, lastMove.eastGroups);
  lastMove.valid = true;
}

void rememberSectionsAfterSurfaceMove() {
  if (!lastMove.valid) {
    ledger.broken = true;
    return;
  }
  const BlockRecord& B = block[1];
  if (NoBlocks < 1 || lastMove.i1 != B.i1 || lastMove.i2 != B.i2) {
    lastMove.valid = false;
    ledger.broken = true;
    return;
  }
  for (int i = B.i1; i <= B.i2; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - B.i1);
    lastMove.volume[k] = stripLevelVolume(i) - lastMove.volume[k];
  }
  lastMove.moved = true;
  enterMoveInLedger();
}

void warnSectionsOffInflow() {
  if (FlagTSC == 0) reportCrankNicolsonSteps();
  const double in = inflowThroughTheEnds();
  const SectionMeasure m = in > 0.0 ? measureSections(in) : SectionMeasure{};
  if (transientRun() && FlagTSC == 0 && stepLedger.open) {
    recordStepEnd(m, true);
    stepLedger.open = false;
    warnUnsolvedSteps();
  }
  if (!(in > 0.0)) return;
  if (transientRun() && judgeTheLastSurfaceMove(in)) return;
  logSectionsOffInflow(m, !transientRun());
}

double sectionsOffTheInflow(double& low, double& high, double& in, int& at) {
  in = inflowThroughTheEnds();
  if (!(in > 0.0)) return -1.0;
  const SectionMeasure m = measureSections(in);
  if (m.at == 0) return -1.0;
  low = m.low, high = m.high, at = m.at;
  return m.worst;
}

void rememberSectionsOfTheStep() {
  const double in = inflowThroughTheEnds();
  lastStep = in > 0.0 ? measureSections(in) : SectionMeasure{};
  // Its residuals too: the steps of the sediment loop's flow are judged as
  // those of letter W (a first step of the settling basin left at a
  // continuity residual of 0.2 by its 20 inner iterations, its bed change
  // a third short of the solved step's, said nothing).
  recordStepEnd(lastStep, true);
}

void warnSectionsOfTheLastStep() {
  warnUnsolvedSteps();
  const double in = inflowThroughTheEnds();
  if (!(in > 0.0) || !judgeTheLastSurfaceMove(in)) logSectionsOffInflow(lastStep, false);
  // The result files hold the last step's velocities on the grid its bed
  // change made anew (the mud surface of a sub-bed block may have moved it
  // by metres), so their fluxes are no solved flow: the sections of the flow
  // itself, measured on its own grid, are given beside theirs.
  if (lastStep.at != 0 && in > 0.0) {
    const SectionMeasure now = measureSections(in);
    logf("Cross-sections of the flow of the last time step: %lg to %lg m3/s on its own grid for the %lg m3/s that "
         "come in (%.2f %% off at grid line %d); on the grid of its bed change, which the result files hold, its "
         "velocities pass %lg to %lg m3/s\n",
         lastStep.low / 1000.0, lastStep.high / 1000.0, lastStep.in / 1000.0, 100.0 * lastStep.worst, lastStep.at,
         now.low / 1000.0, now.high / 1000.0);
  }
  lastStep = SectionMeasure{};
}

// The pieces every flow driver assembles its cell equations from: the face
// mass fluxes, the convection-diffusion coefficients, the transient term and
// the diagonal raise, the conditions of the discharge groups, and the chunks
// of the parallel stages. waterflow, boundary and momentumStage are declared
// with the other driver stages in flow/stages.h.
#pragma once

#include <omp.h>

#include <cmath>

#include "flow/stages.h"
#include "solvers/share.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"

// The interval rule of the flow drivers: x counts as a multiple of n when the
// remainder of x / n is below 0.001 in magnitude (never for n = 0).
inline bool multipleOf(double x, double n) { return std::fabs(std::fmod(x, n)) < 0.001; }

// ---- Face mass fluxes (kg/s, positive from Fcell1 to Fcell2) ----

// The face loop of waterflow for the faces first..last, with the per-face
// steps of F 203 4 and of the top faces (F 36 50, F 226 1). Writes only the
// faces of the range.
void waterflowFaces(int first, int last);
// The steps of waterflow that read or write faces of the whole grid: nested
// block faces closed, quasi-neighbour sides summed, the uneven block edge
// (F 348). Run once after every chunk's face loop.
void waterflowWhole();
// The own face of every cell with a quasi-neighbour list (F 137) takes the
// sum of the fluxes of the listed cells' faces toward it.
void sumQuasiNeighbourFluxes();
// Balances the flux across the uneven edge between blocks 1 and 2.
void correctFluxUneven();
// New fluxes of WFStart..WFEnd: one call, or the face chunks in one parallel
// region followed by the whole-grid steps.
void waterflowStage(bool parallel);

// ---- Convection-diffusion coefficients ----

// Diffusion multiplier of the equation in force (k-epsilon Prandtl numbers).
double diffusionFactor();
// The diffusive part of the second-order makers' coefficients of the inner
// face i between c1 and c2, s the equation's diffusion factor.
double secondOrderDiffusion(int i, int c1, int c2, double s);
// Power-law coefficients of the faces first..last, then the whole-grid steps
// (Crank-Nicolson scaling, quasi-neighbour lists).
void coeff_make(int first, int last);
// The face loop of coeff_make alone, for one chunk.
void coeff_makeFaces(int first, int last);
// The whole-grid steps of coeff_make, once after all chunks.
void coeff_makeWhole();
// coeff_make over WFStart..WFEnd: one call, or the face chunks in one
// parallel region followed by the whole-grid steps.
void coeffMakeStage(bool parallel);
// Second-order upwind coefficients with the fixed weights 1.5 and 0.5 over
// the faces first..last (the velocity drivers with K 6 value 1 for u); each
// face writes only its two cells' coefficients on its own sides.
void coeff_make_sou2(int first, int last);
// Coefficients of the quasi-neighbour lists (F 137) of the cells
// WCStart..WCEnd and of the list cells toward them; the power-law or, with
// K 6 value 1 for the equation in force, the second-order pass.
void QNGridCoeff();
// The sum of the list coefficients of cell c (F 137), with their
// second-neighbour coefficients when `second`; 0 without lists.
double quasiNeighbourSum(int c, bool second);
// The neighbour sums of cell c added to its central coefficient, the same in
// every driver and form: the six neighbour coefficients, with the
// second-order scheme their six second neighbours, and with the lists
// (F 137) each list coefficient once, with its second-neighbour coefficient
// under the second-order scheme. The lists replace the listed sides' own
// coefficients (set to 0), so a uniform field solves the equation of a cell
// with lists; adding the list sums twice would break that.
inline void addNeighbourSums(int c, bool second, bool lists) {
  Cap[c] += Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
  if (second) Cap[c] += Caee[c] + Caww[c] + Cann[c] + Cass[c] + Catt[c] + Cabb[c];
  if (lists) Cap[c] += quasiNeighbourSum(c, second);
}
// The central coefficient of p' before its options: the six neighbour
// coefficients of cell c and, with F 137, the list coefficients that stand
// for a listed side, so that a uniform p' balances every cell.
inline double pressureNeighbourSum(int c) {
  const double a = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
  return QNFlag > 0 ? a + quasiNeighbourSum(c, false) : a;
}
// Crank-Nicolson (F 61) in a transient run: the six neighbour coefficients
// of every cell of a momentum equation (Equation 1..3) in the power-law
// scheme scaled by (1 - CN); the time term adds the share CN of the old
// level back. coeff_make calls it once after its face loop.
void crankNicolsonShare();
// The makers of the parallel k stage and of grid sequencing.
void coeff_make_pow(int first, int last);
// The next pass of coeff_make_pow names its first misfit face again (a new
// model state in one process).
void forgetCoefficientSideMisfits();
void coeff_MGS(int first, int last);
// Extra diffusion conductance (kg/s) of bed-form smoothing (F 176).
double coeff_bedform(int face, int c1, int c2);

// ---- Transient term and diagonal raise ----

// Time derivative (and pseudo-time terms) of the equation in force for
// first..last, then the side damping of block 1.
void addTimestep(int first, int last);
// The per-cell part of addTimestep, for one chunk.
void addTimestepCells(int first, int last);
// 1/Ap of first..last into CinvAp; a diagonal below 1e-30 or above 1e20 is
// left out and the lowest such cell is kept in firstBad (for the report).
void storeInverseAp(int first, int last, int& firstBad);
// Cells inside a nested block take the flow values of the cell they are
// interpolated from (Cinterpolnest), before the components are carried.
void copyNestedFlowValues();
// The side damping of block 1 (F 415), once per build of an equation.
void sideDamping();
// Raises the diagonal of cells with at most two lateral neighbours (F 382).
void addAp(int first, int last);

// ---- Discharge groups ----

// Discharge (kg/s, never negative) an outflow group must carry to balance
// the other groups and the last volume change of the surface.
double computeOutflow(int group);

// ---- Parallel stages ----

// True when a stage runs on the main thread: no chunks (F 206 0), or its
// G 50 switch (index 0..9) holds the value that asks for it.
bool stageOnMainThread(int g50Index);
// Wall-clock stamp k of the main flow driver (none in a slide computation).
void stamp(int k);

// Runs fn(p) for every chunk p = 0..P-1 of the F 206 chunks in one parallel
// region, each thread a contiguous block of chunks.
template <typename Fn>
void forEachChunk(Fn fn) {
  const int P = NoProcessesSolver;
#pragma omp parallel
  {
    int begin, end;
    staticShare(P, omp_get_num_threads(), omp_get_thread_num(), begin, end);
    for (int p = begin; p < end; ++p) fn(p);
  }
}

// What the parallel route of runPhases needs after a phase. Barrier: a
// barrier, then whole(s) on one thread (its implicit barrier), so that the
// next phase sees every chunk. Idle: the phase does nothing under the run's
// options, neither in its chunks nor in whole(s), and is left out. Chunkwise:
// whole(s) does nothing and the next phase that runs reads no cell another
// chunk writes in this one, nor writes a cell another chunk reads in it.
enum class PhaseEnd { Barrier, Idle, Chunkwise };

// Runs the cell phases 0..phases-1 of a stage: cells(s, p, lo, hi) on every
// chunk p, then whole(s) once, before any chunk starts phase s+1. On the main
// thread the whole range is one chunk. end(s) tells the parallel route what
// phase s needs (PhaseEnd): by default a barrier and whole(s); nothing at all
// for an idle phase; no barrier for a chunkwise one. Every phase splits its
// cells alike (each thread the same contiguous block of chunks in every
// phase), so a cell sees the same operations in the same order either way
// and the results do not depend on the ends a stage names.
template <typename Cells, typename Whole, typename End>
void runPhases(bool parallel, int phases, Cells cells, Whole whole, End end) {
  if (!parallel) {
    for (int s = 0; s < phases; ++s) {
      cells(s, 0, WCStart, WCEnd);
      whole(s);
    }
    return;
  }
  // The ends, fixed before the region: whole(s) may change options that
  // end reads, and every thread must meet the same barriers.
  constexpr int kMaxPhases = 16;
  PhaseEnd ends[kMaxPhases];
  int last = -1;
  for (int s = 0; s < phases; ++s) {
    const PhaseEnd e = s < kMaxPhases ? end(s) : PhaseEnd::Barrier;
    if (s < kMaxPhases) ends[s] = e;
    if (e != PhaseEnd::Idle) last = s;
  }
  if (last < 0) return;
  const int P = NoProcessesSolver;
#pragma omp parallel
  {
    int begin, end;
    staticShare(P, omp_get_num_threads(), omp_get_thread_num(), begin, end);
    for (int s = 0; s <= last; ++s) {
      const PhaseEnd e = s < kMaxPhases ? ends[s] : PhaseEnd::Barrier;
      if (e == PhaseEnd::Idle) continue;
      for (int p = begin; p < end; ++p) {
        int lo, hi;
        cellChunk(p, lo, hi);
        if (lo <= hi) cells(s, p, lo, hi);
      }
      if (s == last) break;
      // Chunkwise: this thread's next phase reads only cells of its own
      // chunks written here, and writes nothing another chunk reads here.
      if (e == PhaseEnd::Chunkwise) continue;
      // whole(s) may read and write any cell: every chunk's phase s ends
      // before it, and it ends before any chunk starts the next phase.
#pragma omp barrier
#pragma omp single
      whole(s);
    }
  }
  // The last phase's whole step needs every chunk's cells and is followed by
  // nothing in the region: it runs after the region's join, on the main
  // thread, in place of a barrier and a single (two synchronisations).
  whole(last);
}

template <typename Cells, typename Whole>
void runPhases(bool parallel, int phases, Cells cells, Whole whole) {
  runPhases(parallel, phases, cells, whole, [](int) { return PhaseEnd::Barrier; });
}

// ---- Stages of the main driver ----

// Assembles and relaxes the equation of velocity component eq (1 u, 2 v,
// 3 w) from the coefficients of the coefficient stage, in chunks when
// parallel, and measures its residual into MaxResidual[eq]. The explicit
// predictor assembles without the pressure force, the diagonal raise, the
// doublings and the residual.
void assembleVelocityEquation(int eq, bool parallel, bool predictor);
// The continuity record of the last p' equation: GlobContinuity (sum of the
// mass defects of the work range, with what the clamp of F 373 cut off them
// added back: the clamp limits the correction, not the water lost),
// GlobDefMax and its cell Glob_dmI.
void recordContinuity();

// ---- Pieces the main and the modular flow drivers share ----

// Start of a time step: the previous (and with F 208 the second previous)
// velocities, k, epsilon and components of WCStart..WCEnd; stimet advances
// by one time step. While a step is held (a SedimentStepHold lives around
// the flow of one time step: in the sediment loop, and around each pass of
// grid sequencing in a timed flow of its own), the first call of the step
// advances the clock and each call copies only the cells no call of the
// step has copied yet, so that a step that calls two drivers (F 68 4),
// several work-block passes (G 25) or grid levels and passes (F 152)
// advances the clock once, starts every cell from the step's start, and
// every driver reads timei at the step's time.
void copyPreviousTimeStep();
// The time before the step in hand: stimet, less the time step the held
// step has advanced already.
double timeBeforeStep();
// Whether a SedimentStepHold is live: the sediment loop then keeps the clock
// of the step, and no driver moves it on its own.
bool sedimentStepIsHeld();
// Whether a held step has advanced the clock already.
bool heldStepAdvanced();
// The end of a transient flow under Crank-Nicolson (F 61): where the flow
// crossed more cells in a step than the weight keeps its changes of one sign
// at, boogie gives the measured steps (once per log).
void reportCrankNicolsonSteps();
// While the sediment loop holds a step: the previous-step fields of the
// cells first..last not copied yet in the step are taken now, before a
// driver of the step changes them otherwise than by solving (grid
// sequencing shifts the real grid by the coarse solution before the real
// grid's solve, whose time term must still start from the step's start).
void keepStepStart(int first, int last);
// Whether the result files are due after the outer iteration (time step)
// Iter: every P 10 iterations (after 9, 19, ... for P 10 10), and every one
// after P 15.
bool resultsDueAfterStep();
// Whether P 10 or P 15 ask for the result files after step n of a driver
// that counts its steps from n (the main, fast and modular drivers count
// Iter + 1, the depth-averaged ones Iter).
bool resultsDueAt(int n);
// The files the P data sets ask for after a time step (an outer iteration)
// of a flow driver, whichever driver and however many inner iterations the
// step took: the result files of P 10 and P 15 (counted from resultCount as
// resultsDueAt does) and the component files of P 9. Every driver calls it
// once a step; a slide computation writes none. True when it wrote the
// result files.
bool writeStepFiles(int resultCount);
struct SedimentStepHold {
  SedimentStepHold();
  ~SedimentStepHold();
  SedimentStepHold(const SedimentStepHold&) = delete;
  SedimentStepHold& operator=(const SedimentStepHold&) = delete;
};
// One more outer iteration in the regression sums of the top-cell pressure of
// every column on the iteration counter (F 143), read by the surface update.
void addPressureRegression();
// Transient runs: the new values of velocity component eq blended with the
// previous time step in triangle cells (F 235 10) and in cells with a small
// bottom face (F 291 first value).
void dampWithPreviousStep(int eq);
// The storage of a moving surface in the p' equation (F 296, F 419), over
// the work range: timeStorageTerms (F 296), then surfaceDampingTerms (F 419).
void storageTerms();
void timeStorageTerms();
void surfaceDampingTerms();
// The volume storage of single-layer cells at the end of a line of cells
// (F 104).
void endCorrection();
// Top cells of first..last with a cell below take the pressure of the linear
// profile from that cell to zero at the surface.
void linearTopCellPressure(int first, int last);
// Cells of a nested block take F 66 of the velocities of their parent cells.
void nestRelaxation();
// Eddy viscosity, cleared coefficients and sources (the six second
// neighbours too when `second`), the k or epsilon sources (not for the
// models 2..7) and the wall laws of the cells lo..hi.
void turbulenceCellTerms(int lo, int hi, bool second);
// The boundary conditions of k or epsilon, the wall-clock stamp
// boundaryStamp (none when negative), and the terms that act on single cells
// (vegetation, nesting, the one-cell term, the wind), on the main thread.
void turbulenceSources(int eq, int boundaryStamp);
// Second-order upwind coefficients of the faces first..last for the momentum
// equations (K 6 value 1 for u).
void coeff_make_sou2(int first, int last);

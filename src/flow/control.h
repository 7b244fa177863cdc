// Residuals of the cell equations, the free-surface condition of the
// pressure correction, the end-of-iteration control with its flush and crash
// report, the diagnostic dumps and the coefficient trap. printEndWaterSolve
// and printDebugTrekant are declared with the driver stages in flow/stages.h.
#pragma once

#include "flow/stages.h"
#include "state/convergence.h"

// ---- Residuals ----

// Normalised sum of |imbalance| of the equation in force over the cells
// first..last, added to MaxResidual[Equation]; returns the new entry. Main
// thread only.
double residual(int first, int last);
// The same sum for one chunk of a parallel region, returned and not stored.
// A missing normalisation found in a worker thread is only recorded: the
// region's caller reports it with residualNCheck after the region.
double residualN(int first, int last);
// Reports a missing normalisation recorded by residualN in a worker thread and
// ends the run; nothing when none was recorded. Main thread, after the region.
void residualNCheck();
// The residual of a chunk of the equation in force: its normalised sum into
// sum when the build runs in chunks, else MaxResidual[eq] from first..last.
void chunkResidual(int eq, bool parallel, int first, int last, double& sum);

// ---- Free-surface condition of the pressure correction (F 357) ----

// Acts on the assembled p' equation of the cells firstCell..lastCell.
void presSurfFunction(int firstCell, int lastCell);

// ---- End of an inner iteration ----

// kConvergedResidual: the largest scaled residual under which a steady flow
// counts as converged (state/convergence.h).

// The divergence test of every flow driver, on the work range: the largest
// residual of the iteration not a number, or above F 301 when
// `residualBound` (the main driver holds it back while flushes are left), or
// a cell faster than kDivergedSpeed (flow/endcontrol.h). Also gives the
// fastest cell.
struct FlowDivergence {
  bool diverged = false;
  double speed = 0.0;  // of the fastest cell, m/s (infinite when not a number)
  int cell = 0;
};
FlowDivergence flowDiverged(double largest, bool residualBound = true);
// Fails the run on a diverged flow, as every driver does: the error "Solution
// diverged after ..." with its lines, markFailed, and the crash report with
// the field under the crash names (printAtCrash). The driver then returns.
void failDivergedFlow(const FlowDivergence& d, int InnerIter, double largest);
// A failed computation: the time loops stop on FlagErrorBreak, and the run
// ends with a failure status (RunErrorReported).
void markFailed();
// The continuity test of every flow driver after an inner iteration: when
// the summed mass defect of the last pressure correction (GlobContinuity)
// exceeds 1e-6 of its normalisation and neither F 36 nor F 85 lets the water
// go unbalanced, the error "Error in continuity, <driver>. Defect = ... l/s",
// markFailed, and true: the driver then returns.
bool continuityFailed(const char* driver);
// Before a flow computes: under the same terms as the continuity test, the
// discharges of the groups with faces must balance (inflow = outflow), else
// the run ends here with status 2, the two sums and the groups named.
void refuseUnbalancedGroups();
// The convergence test of every steady driver asks this first: where the
// residuals are below the bound of convergence but the free-surface driver
// moves the surface and its last move has not settled (or none came yet),
// SurfaceMoveDue is set, the drivers move the surface at their next surface
// step whatever its interval, and true: the flow is not converged yet.
bool surfaceMovesOnAtConvergence(double largest, bool diverged);
// At the end of a flow computation of run letter W on one three-dimensional
// block of the finest level (beside the depth-averaged and coarse copies of
// the drivers) whose discharge groups all lie on its first and last
// cross-sections: when a cross-section between them passes a discharge more
// than kSectionShare off the inflow, a warning with the range of the
// sections, the inflow and the worst grid line. The run keeps its status.
// After a transient surface method (F 36 1, 11..19, 50) has moved the surface
// (rememberSectionsBeforeSurfaceMove), the sections of that move are held to
// what the water volume of each strip gained over it: where a line is off
// the discharge this storage leaves by more than all the move stored plus
// kSectionShare of the largest discharge, the water went
// through the surface without moving it: an error, and the run fails. Once
// the last move has passed, all the moves of the flow are held to the water
// the flow brought between the end strips: a drift of more than
// kSectionShare of the water that passed and 1 mm of level fails the run.
inline constexpr double kSectionShare = 0.05;
// At the end of a flow that a transient surface method moved: where the
// levels of block 1 alternate along a grid line (three second differences
// in a row, each of the other sign than the one before) by more than
// kZigzagShare of the depth and kZigzagLevel, an error that names the grid
// point, and true: the run fails. (The channel example under F 36 16 with
// equal weights: 0.28 % of the depth; a flume that carries its inflow under
// the same: 0.05 %.)
inline constexpr double kZigzagShare = 0.0015, kZigzagLevel = 0.001;  // -, m
bool surfaceZigzagFailed();
// A steady flow (no time step) has no storage to fill: a cross-section more
// than kSteadySectionShare off the inflow at the end of a steady flow that
// converged or made more than kSteadySettleIterations outer iterations is an
// error, and the run fails (its results are kept aside); a transient flow,
// which may still be filling or draining its reach, and a steady one
// stopped within its first iterations get the warning.
inline constexpr double kSteadySectionShare = 0.10;
inline constexpr int kSteadySettleIterations = 1000;
void warnSectionsOffInflow();
// At the start of every time step of a transient flow of letter W (every
// driver passes there): the step before it ends, and its worst
// cross-section and its residuals are recorded. A step whose velocity or
// continuity residual is still above kUnsolvedStepResidual (and F 54) when
// its inner iterations run out has not been solved.
inline constexpr double kUnsolvedStepResidual = 0.01;
void beginTransientStep();
// Called by the drivers just before and just after a transient surface
// method moves the surface with the fluxes of the step just solved; span is
// the time the move covers (s). Keeps each cross-section's discharge and what
// the water of each grid column strip gained by its corner levels;
// forgetSurfaceMoves drops the records of these and of
// rememberSectionsOfTheStep (each flow of run letters W and S starts without
// them).
void rememberSectionsBeforeSurfaceMove(double span);
void rememberSectionsAfterSurfaceMove();
void forgetSurfaceMoves();
// A transient surface move between the two records.
template <class Move>
void recordedSurfaceMove(double span, Move move) {
  rememberSectionsBeforeSurfaceMove(span);
  move();
  rememberSectionsAfterSurfaceMove();
}
// The sediment loop measures the sections after the flow of each step (its
// bed change then rebuilds the grid, and the fluxes it interpolates there are
// no solved flow); at the end of the loop its last transient surface move is
// judged as at the end of letter W, or else the warning of
// warnSectionsOffInflow is given for the flow of its last step.
void rememberSectionsOfTheStep();
// The cross-sections of block 1 against the inflow of the discharge groups
// as the fluxes stand: the worst share off, with the range (kg/s), the inflow
// and the worst grid line; -1 when they cannot be measured (no inflow at the
// ends of block 1, a field that is not a number).
double sectionsOffTheInflow(double& low, double& high, double& in, int& at);
void warnSectionsOfTheLastStep();
// Set when the end of a steady flow that reached its iteration limit has
// measured the cross-sections already (before its last lines); run letter W
// clears it before the flow and measures them after it otherwise.
inline bool SectionsMeasured = false;

// Resets the fields and applies remedy n of the flush ladder (n = 1, 2, ...).
void flushFunction(int n);
// Crash report of a diverged computation: log lines and emergency output.
void printAtCrash();
// The last line of a steady flow computation of run letter W that ended
// without a stop of the end-of-iteration control: with K 1 below 1 that no
// iteration ran, else that the K 1 limit was reached without convergence,
// with the largest residual and its equation. Nothing for a transient
// computation, a sediment step, F 308 or a slide flow; under grid sequencing
// the level solves write only the line of K 1 below 1, and the end of the
// passes (sequencingEnd) the limit's lines for the real grid. judged: the
// residuals 1..6 by which the driver tested its flow, where they are not
// MaxResidual's.
void logSteadyFlowLimit(bool sequencingEnd = false, const double* judged = nullptr);
// Set by the end-of-iteration control when a steady solve converges (its
// caller may clear it before a solve): the end of a solve's own outer
// iterations clears gFlagFlow as well, so that flag alone does not tell.
inline bool FlowSolveConverged = false;
// F 221 1: a timed flow of its own (letter W with a time step, not a step of
// the sediment loop, not a coarse level of the grid sequencing) ends at the
// step that is solved (`largest`, its largest residual at its end, below
// kConvergedResidual or F 54) and changed the flow by less than
// kConvergedResidual (transientStepChange).
// Every driver asks once at the end of each time step, after it has written
// the step's interval files (P 9, P 10), so the step it stops at writes what
// is due there as every other step does. On a stop: "Solution converged",
// the line naming the step, the results of the step unless `resultsWritten`
// says the step's interval wrote them, FlowSolveConverged, and true: the
// driver ends its time steps.
bool transientFlowStops(double largest, bool resultsWritten);
// The change of a time step on the cells of the work range, weighed as the
// time term weighs it in the residuals: for u, v, w, k and epsilon the sum
// of 1000 Cvol |now - before| / TimeStep over the residual's scale
// (NormResidual), the largest of them. F 221 1 stops a flow at a solved
// step whose change is below kConvergedResidual.
double transientStepChange();
// After the flow of letter W: where F 221 1 judged its steps and none
// stopped it (and the flow did not fail), a warning with the last step
// judged and its largest residual, so that an F 221 that changed nothing
// says why. forgetJudgedSteps before the flow.
void forgetJudgedSteps();
void warnTransientFlowNotStopped();
// Set by the main driver when it iterates a held step under grid sequencing
// and its first outer iteration finds the step solved at the first inner
// iteration (cleared at the start of each solve): a pass of the sediment
// loop's step whose every level says so has nothing left to do.
inline bool HeldStepSolvedAtOnce = false;

// ---- Diagnostic dumps ----

// Dump of the cell PrintDebugBoogie (F 218) in inner iteration InnerIter.
void printDebug(int InnerIter);
// Dump of every cell of the work range with a suspicious pressure correction.
void printDebug2();
// Dump of a cell whose momentum coefficient Cap is out of range; ends the run.
// Main thread only.
[[noreturn]] void printErrorAp(int cell);

// ---- Coefficient trap (F 223) ----

// Fills the neighbour coefficients of firstCell..lastCell with the marker -10.
void ompbugtrapFunction(int firstCell, int lastCell);
// Logs every coefficient of the work range still below -0.01 after the build.
void computeOmpbugtrap();

// The sediment balance of a time step and of the run: the running sums after
// the bed change, the continuity report of a step and the closing report.
#pragma once

// Mean and largest (signed, by magnitude) bed change of a step over the bed
// cells of the range that have a bottom cell.
struct BedChangeSummary {
  double mean = 0.0;
  double largest = 0.0;
};

// The sums after the bed change: SumBedChange and kLayer2 (F 37 1, 2),
// kSusp and the totals at index 0, SurfacesBM, the F 277 1 bed defect and
// the F 448 defect ratios. Returns the mean and largest bed change.
BedChangeSummary sedimentBalanceSums();
// The continuity lines of a step and the balance table per size.
void continuityReport(const BedChangeSummary& s);
// F 37 3: a layer whose fractions are more than 0.5 from summing to 1 ends
// the run (-4), at every step whatever the debugging letter; the report
// above ends with it.
void stackFractionsCheck();
// Whether this step writes its continuity report (debugging D, E, or J on a
// step that logs).
bool continuityReportDue();
// The lines after the last step, before the restart file is written ...
void closingReport();
// ... and after it.
void closingReportAfterRestart();

// The bed volume above the bed the grid was made with (m3): the sum over
// the columns of the blocks of level 0 without the sub-bed flag of the plan
// area times the mean change of the four corner bed levels. The closing
// report's "Total change in bed levels" is this figure.
double bedLevelVolume();
// The sum over the bed columns of the plan area times the square of the
// column's bed level (m^4): any move of a bed level changes it, and one that
// keeps the volume as well.
double bedLevelSquares();
// The grain volume (m3) of that change: at F 26, or with the multi-layer bed
// at the mean solid fraction of each column's stack.
double bedLevelSolids();
// What a bed routine did to the corner bed levels since bedLevelVolume()
// was `before`, booked as bed change the sediment computation did not give
// (BedMoveDefectSum takes minus the mass it added, BedMoveDefectAbs its
// magnitude), so that the bed levels' total stays the balance's bed change
// less BedMoveDefectSum. Returns the mass booked (kg, positive: added).
double bookBedLevelChange(double before);

// The balance of each time step from its own sums: the change of the
// table's total defect (inflow - outflow - suspension change - bed layer
// change, kg) over the step, against the sediment that came in during the
// step (the outflow where none came in). startStepBalance() opens a
// sediment computation; checkStepBalance(driver, remedy) after each step's
// sums warns once per run where a step's defect passes
// kStepDefectShare of that measure, naming the driver (its name and data
// set) and the remedy when one is given. A warning: the run keeps its
// status. Returns whether this step passed the bound.
inline constexpr double kStepDefectShare = 0.01;
void startStepBalance();
bool checkStepBalance(const char* driver, const char* remedy);

// The defect of the step checkStepBalance last measured: its mass (kg), its
// share of the step's measure, that measure (kg: the inflow, or the outflow
// where none came in; 0 where neither), and whether it was the inflow.
struct StepDefect {
  double kg = 0.0, share = 0.0, measure = 0.0;
  bool inflow = true;
};
StepDefect lastStepDefect();

// A step whose three-dimensional flow ran out of its inner iterations
// before its residual limit carries its sediment on water that does not
// balance cell by cell: where that water took more than this share of the
// step's inflow out of the books (unbalancedWaterSediment), the bed change
// is no result, and the run fails.
inline constexpr double kUnsettledDefectShare = 0.05;

// The sediment (kg) the step's equations lost where the flow leaves the
// water of its cells unbalanced (negative where they gained), measured after
// the suspended-load solve of the step, before the bed change moves the grid.
void measureUnbalancedWaterSediment();
double unbalancedWaterSediment();

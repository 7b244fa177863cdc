/*
 * Zeroes the sediment totals shared by the solvers and checks whether bed change matches inflow
 * less outflow. The check reads totals that the reset clears, so a reset in between loses the
 * balance. It alters none of them and only logs.
 */
#include "state/sedimentstate.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "state/log.h"
#include "state/options.h"

void setSedimentStateInitial() {
  SumInflow = SumBedChangeLoc = SumBedChange = 0.0;
  exchangeRoundsMax = 100;
  std::memset(kIn, 0, sizeof kIn);
  indexl = 1;
  std::memset(StoreConc, 0, sizeof StoreConc);
  nosteps = stage = StoreConcCleared = 0;
  // Inside the loop `sizeof a` would be a pointer's size, so kUt supplies it; arrays added here
  // must also hold 51 doubles.
  for (double* a : {kUt, kSuspo, kSusp, kLayer1, kLayer2, kBedmove, kDefectRatio, Bvollefttot, bedLimDef, suspDef,
                    deltaErrorA, deltaErrorB, deltaErrorC, deltaErrorD, deltaErrorE, deltaErrorF, totalsusp})
    std::memset(a, 0, sizeof kUt);
  for (int* a : {noErrorA, noErrorB, noErrorC, noErrorD, noErrorE, noErrorF}) std::memset(a, 0, sizeof noErrorA);
  SumOutflow = SuspVolChangeDef = BedMoveDefectSum = BedMoveDefectAbs = SumBedMoveDef = kLimDef = 0.0;
  AlldataPrintoutDone = 0;
  SurfacesBM = PrintMaxErrorSuspSed = 0.0;
  kSumfrac = kSumSolid = kSumBSed0 = kSumThick = 0.0;
  kSumfracBed = kSumfracLayer = 0;
}

bool logSedimentMassDefect() {
  const double expected = SumInflow - SumOutflow;
  const double defect = SumBedChange - expected;
  const double scale = std::fabs(SumBedChange) + std::fabs(SumInflow) + std::fabs(SumOutflow);
  // With bed change 50, inflow 100 and outflow 20, the defect is -30 against a limit of 17, so it
  // is logged as lost. The negated form also returns false on NaN.
  if (!(std::fabs(defect) > 1.0 && std::fabs(defect) > 0.1 * scale)) return false;
  logf("The sediment mass does not balance: the bed changed by %.0f kg against %.0f kg of inflow and %.0f kg of "
       "outflow, a mass defect of %.0f kg that the computation %s\n",
       SumBedChange, SumInflow, SumOutflow, defect, defect > 0 ? "created" : "lost");
  std::string negative;
  for (int l = 1; l <= lnumber && l < 51; ++l)
    if (fallvelo[l] < 0.0) negative += (negative.empty() ? "" : ", ") + std::to_string(l);
  if (!negative.empty())
    logf("The fall velocity of S %s is negative: the size rises, and the bed gives off sediment the water does not "
         "bring\n",
         negative.c_str());
  return true;
}

/*
 * Resets the shared flow records; a failure marked by failRun stands until setFlowStateInitial
 * runs again.
 */
#include "state/flowstate.h"

void setFlowStateInitial() {
  GlobContinuity = GlobDefMax = GlobClampedDefect = 0.0;
  Glob_dmI = FlagFlushIter = FlagFlowParamChange = FlagPrint = GlobInnerIter = 0;
  RunErrorReported = 0;
  FlowDriverName = "WaterSolve";
}

void failRun() { RunErrorReported = 1; }

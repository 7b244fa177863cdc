// Run state of the flow computations that the drivers and their stages share.
// setFlowStateInitial() assigns the initial values (setRunStateInitial calls it).
#pragma once

// Continuity record of the last pressure correction: the sum of the cell mass
// defects (kg/s), the largest defect and its cell (0 before any).
inline double GlobContinuity = 0.0, GlobDefMax = 0.0;
inline int Glob_dmI = 0;
// What the clamp of F 373 (2 and above) took off the mass defects of the last
// pressure_fluxes (kg/s, summed over the work range): the clamp limits the
// source of the p' equation, not the water the flow loses, so the continuity
// record adds it back.
inline double GlobClampedDefect = 0.0;
// The flow driver at work, as its continuity error names it: the main and
// the modular driver set it when they start (the other drivers name
// themselves).
inline const char* FlowDriverName = "WaterSolve";
// Flushes made in the current flow computation (the driver zeroes it).
inline int FlagFlushIter = 0;
// 1 when options that size the block-grid arrays changed: the next inner
// iteration allocates what is missing.
inline int FlagFlowParamChange = 0;
// 0 when the iteration line of the current outer iteration is written.
inline int FlagPrint = 0;
// Inner iterations of the last outer iteration (the loop counter at its end).
inline int GlobInnerIter = 0;
// Set (by failRun) when a computation reported an error and went on: the
// run then ends with a failure status instead of the status of a normal end,
// and the files it wrote do not replace those of the earlier run
// (state/outfile.h).
inline int RunErrorReported = 0;

// The run has failed and goes on: every place that reports an error and lets
// the run continue calls this.
void failRun();

void setFlowStateInitial();

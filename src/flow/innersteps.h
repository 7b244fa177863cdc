// The inner iterations of the main flow driver's time step.
#pragma once

// The inner iterations the main driver allows the time step now running:
// those of F 33, or for the first step F 489 where it gives more.
int innerIterationsOfStep();

// Whether the main driver's last time step settled within them: its inner
// loop ended at the step's residual limit rather than at the count.
bool lastStepSettled();

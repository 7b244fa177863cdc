// The inner iterations of the three-dimensional flow drivers' time step.
#pragma once

// The inner iterations the main, the modular (F 328 1) and the fast (F 170)
// driver allow the time step now running: those of F 33, or for the first
// step F 489 where it gives more.
int innerIterationsOfStep();

// Whether the driver's last time step settled within them: its inner loop
// ended at the step's residual limit rather than at the count.
bool lastStepSettled();

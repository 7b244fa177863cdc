// The inner iterations of the flow drivers' time step.
#pragma once

// The inner iterations every flow driver allows the time step now running:
// those of F 33, or for the first step F 489 where it gives more. The main,
// the modular (F 328 1) and the fast (F 170) driver make them; the
// hydrostatic and the depth-averaged driver (F 68 1, 3) make twenty times
// as many on their depth-averaged block (depthAveragedInnerIterations), and
// the hydrostatic one as many in its three-dimensional stage.
int innerIterationsOfStep();

// The inner iterations of the depth-averaged block for a step of n.
inline int depthAveragedInnerIterations(int n) { return 20 * n; }

// The inner iterations the driver of letter W makes in the step now running
// (innerIterationsOfStep, on the depth-averaged block of F 68 1 and 3
// twenty times as many).
int innerIterationsOfDriverStep();

// Whether the driver's last time step settled within them: its inner loop
// ended at the step's residual limit rather than at the count.
bool lastStepSettled();

// The horizontal momentum equations of the hydrostatic and depth-averaged
// flow drivers.
#pragma once

// u (Equation 1), then v (Equation 2), assembled with the wall laws, the
// pressure gradient, the boundary conditions, Coriolis, wind and the
// temperature-driven pressure gradient, relaxed and solved on the work range.
// n = 2: the depth-averaged block, which takes the boundary terms of every
// cell of its columns; n = 3: the three-dimensional cells. A diagonal below
// 1e-30 is reported ("Error 4, Cap(...)"), fails the run (markFailed) and returns
// with nothing solved. The caller computes the eddy viscosity and the
// coefficients first (u's: v takes them unless K 6 gives it another scheme,
// and the limiter schemes 10..19 add their deferred correction).
void SimpleWater(int n);
// Whether velocity eq (2: v) makes a coefficient set of its own in
// SimpleWater: K 6 gives it another scheme than the velocity before it.
// Otherwise it takes the caller's set (u's).
bool velocityOwnSet(int eq);

// The share of the discharge above which the water that the vertical fluxes
// of the hydrostatic driver (F 68 1) leave unbalanced in its columns is
// reported (once per run, with the figure and F 69 fourth value 4): ten times
// the mass residual under which the flow drivers call a flow converged, so
// that it never reports what a converged flow may leave, while a share that
// carries a visible part of the sediment through the bed is reported.
inline constexpr double kColumnDefectShare = 0.01;
// True when the water left unbalanced in the columns (kg/s, summed in
// magnitude) is above that share of the discharge (kg/s).
inline bool columnDefectReported(double left, double discharge) {
  return discharge > 0.0 && left > kColumnDefectShare * discharge;
}

// Test hooks of the end-of-iteration control: the largest residual of the
// last call, which the next call compares with (it lives for the whole
// process otherwise).
#pragma once

// Sets the largest residual of the "previous" call: the next call of
// printEndWaterSolve takes it as the residual to compare with.
void setEndControlMax(double max);
// The largest residual of the last call (NaN when one residual was not a number).
double endControlMax();

// A cell speed above this (m/s) ends a flow computation as diverged,
// whatever its residual.
constexpr double kDivergedSpeed = 1000.0;

// The special line of P 11 value `kind` over the cells first..last (clipped to
// the grid): 1 the amount of the second component, 2 the volume-weighted mean
// concentration of the top cells, 3 the speed of the mean top velocity, 4 the
// grid counts, 5 the bed and surface profile; other values write nothing.
void logSpecialLines(int kind, int first, int last);

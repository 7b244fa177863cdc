// The initial flow state.
#pragma once

void startup();
// The inputs of discharge groups that reach no inflow face: an F 237
// discharge of a group without faces, an M concentration of such a group, of
// an outflow group or of an entry that is no size and no component. Each
// gets its warning once a run; startup calls it.
void warnGroupInputsUnused();
// The check of the profile files against the faces of inflow group 1, which
// the side-file reader (above this layer) sets when it reads them;
// warnGroupInputsUnused calls it once the faces are there.
inline void (*groupProfileCheck)() = nullptr;

// The under-relaxation factors in use from K 3: a velocity or pressure factor
// outside 0.001..2 becomes 0.001, a k or epsilon factor outside 0.01..2 becomes
// 0.01, so that no factor is 0 (its inverse divides the diagonals).
void setRelaxationFactors();

// The start or inflow value of the second turbulence quantity from k and
// epsilon: epsilon, or omega = epsilon / (0.09 k) for the k-omega models
// (F 24 15, 16), whose epsilon array holds omega.
double secondTurbulenceQuantity(double k, double eps);

// The share of the residual scales that follows the discharges: for
// continuity the sum of the inflow groups' discharges (kg/s) at the current
// time, for the velocities the sum of their discharges times their inflow
// speeds. InflowScalesAtNorm holds them as startup last built NormResidual
// from them. Scales that do not follow the discharges (F 308, or the norms
// F 200 2 gives) have none.
struct InflowScales {
  double continuity = 0.0, velocity = 0.0;
  bool follows = false;  // whether NormResidual[1..4] follow the discharges
};
InflowScales inflowScalesNow();
inline InflowScales InflowScalesAtNorm;
// The residual scale of equation e (1..4) for the discharges of the current
// time: NormResidual[e] with its inflow part taken from now, not from when
// startup built it. Equals NormResidual[e] while the discharges stay.
double residualScaleNow(int e);

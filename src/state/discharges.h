#pragma once

// The discharge the flow takes for group j (0..9, l/s) at stimet: the timei
// series where it gives the group's discharge (a transient run with D
// records, for the groups with faces and groups 1 and 2), else the group's
// own value (F 237 or the grid file). The pressure step copies it into
// DischargeArray (currentDischarges); the residual scales, the inflow
// turbulence and the checks against the inflow take it as well.
double seriesDischarge(int j);
// The interval of the timei series that holds stimet (records lo and hi) and
// the weight of record lo; false without a series of discharges.
bool seriesInterval(int& lo, int& hi, double& w);

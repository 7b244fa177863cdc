#pragma once

// Drag term W of the wind speed U by F 73 (m2/s2 for the quadratic laws).
double windDrag(double U);
// Wind speed and direction at the simulated time: F 52, or the timei series.
void windValues(double& U, double& cx, double& cy);

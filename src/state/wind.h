#pragma once

// The surface stress of the wind per unit of its drag (air density times
// the drag coefficient, kg/m3): the stress on the water is this times
// windDrag(U), times the direction component.
inline constexpr double kWindStressFactor = 0.0012;

// Drag term W of the wind speed U by F 73 (m2/s2 for the quadratic laws).
double windDrag(double U);
// Wind speed and direction at the simulated time: F 52, or the timei series.
void windValues(double& U, double& cx, double& cy);

// The wind of F 52 or of the timei series at the simulated time, and the
// drag of its speed by F 73.
#include "state/wind.h"

#include <algorithm>
#include <cmath>

#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"

double windDrag(double U) {
  switch (WindFlag) {
    case 0:
      if (U <= 5.6) return U * U;
      return U * U * (1.0 + 1.9 * (1.0 - 5.6 / U) * (1.0 - 5.6 / U));
    case 1:
      return 1.1 * U * U;
    case 2:
      if (U < 1.0) return 1.25 * std::pow(U, 1.5);
      if (U < 15.0) return 0.5 * std::pow(U, 2.5);
      return 2.6 * U * U;
    default:
      return U;
  }
}

void windValues(double& U, double& cx, double& cy) {
  U = Wind[0];
  cx = Wind[1];
  cy = Wind[2];
  if (TimeInNo <= 0 || !Winn || !TimeInTime) return;
  if (TimeInNo == 1) {  // a single record holds its values
    U = Winn[0][0];
    cx = Winn[0][1];
    cy = Winn[0][2];
    return;
  }
  int n = TimeInNo - 1;
  for (int r = 1; r < TimeInNo; ++r)
    if (TimeInTime[r] > stimet) {
      n = r;
      break;
    }
  double w = TimeInTime[n] - stimet;
  if (w < 0.0) w = 0.0;
  w /= TimeInTime[n] - TimeInTime[n - 1] + 1e-20;
  // Before the first record its values hold, as they do after the last.
  w = std::min(w, 1.0);
  U = (1.0 - w) * Winn[n][0] + w * Winn[n - 1][0];
  cx = (1.0 - w) * Winn[n][1] + w * Winn[n - 1][1];
  cy = (1.0 - w) * Winn[n][2] + w * Winn[n - 1][2];
}

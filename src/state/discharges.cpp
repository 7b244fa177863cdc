// The discharge a flow takes for each discharge group at the time it
// computes: the timei series, interpolated, or the group's own value.
#include "state/discharges.h"

#include <algorithm>

#include "state/arrays_optional.h"
#include "state/groups.h"
#include "state/records.h"
#include "state/runstate.h"

bool seriesInterval(int& lo, int& hi, double& w) {
  const int N = TimeInNo;
  lo = hi = 0;
  w = 0.0;
  if (FlagDischargeTime == 0 || N <= 0 || !TimeInTime || !QDinn) return false;
  // Linear interpolation in the series; before its first record the first
  // record holds (extending the first interval backwards would turn a rising
  // discharge negative and run the flow backwards), after its last record the
  // last record holds. A single record holds at all times.
  if (N >= 2) {
    int l = 1;
    if (!(stimet < TimeInTime[1])) {
      l = N;
      for (int r = 2; r < N; ++r)
        if (TimeInTime[r] > stimet) {
          l = r;
          break;
        }
    }
    l = std::min(l, N - 1);
    lo = l - 1;
    hi = l;
    w = std::min(1.0, std::max(0.0, TimeInTime[l] - stimet) / (TimeInTime[l] - TimeInTime[l - 1] + 1e-20));
  }
  return true;
}

double seriesDischarge(int j) {
  if (j < 0 || j > 9) return 0.0;
  int lo = 0, hi = 0;
  double w = 0.0;
  if (j < 1 || !seriesInterval(lo, hi, w) || !(DischargeStruct[j].surfno > 0 || j <= 2))
    return DischargeStruct[j].discharge;
  return 1000.0 * (w * QDinn[lo][j] + (1.0 - w) * QDinn[hi][j]);
}


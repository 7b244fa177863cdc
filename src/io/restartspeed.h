// The flow field the last readres (run letter R) took, as a divergence
// names it.
#pragma once

// The largest speed (m/s) of the field, its cell and the file it came from;
// a speed of 0 when no field was read.
struct RestartFieldSpeed {
  double speed = 0.0;
  int cell = 0;
  char file[64] = {};
};
const RestartFieldSpeed& restartFieldSpeed();

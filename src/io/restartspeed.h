// The flow field the last readres (run letter R) took, as a divergence
// names it.
#pragma once

// The largest speed (m/s) of the field, its cell and the file it came from;
// a speed of 0 when no field was read.
struct RestartFieldSpeed {
  double speed = 0.0;
  int cell = 0;
  char file[64] = {};
  char letter = 'R';  // the run letter that read it
  int line = 0;       // the line of the file that gives the cell's field, 0 when not known
};
const RestartFieldSpeed& restartFieldSpeed();
// The field another reader took (letter B and `alldata`): its fastest cell
// and the line that gives it.
void noteRestartField(const char* file, char letter, int cell, double speed, int line);

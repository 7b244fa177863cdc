// Where the corners of the cells come from, so that a cell whose geometry
// cannot be (a zero volume, a skewed cell, a negative vertical direction)
// is traced to the file and the line that gave it: the points of a grid file
// (`unstruc`, `alldata`), or the grid lines of a file the grid was generated
// from (`koosurf`). A reader sets it; the first geometry computation that
// finds every cell sound clears it, since later geometry is the run's own
// (bed change, a grid generated again).
#pragma once

#include <cstdio>

enum class CornerSource { None, Points, GridLines };

struct CornerOrigin {
  CornerSource source = CornerSource::None;
  char file[64] = "";
  // Points: the numbers that stand before point 1 (the header); with -1 the
  // points cannot be found by counting numbers (a file of another layout).
  // GridLines: 0 when each line of the file opens with the i and j of its
  // grid line, -1 otherwise.
  int skip = -1;
};

inline CornerOrigin cornerOrigin;

inline void setCornerOrigin(CornerSource source, const char* file, int skip) {
  cornerOrigin.source = source;
  std::snprintf(cornerOrigin.file, sizeof cornerOrigin.file, "%s", file);
  cornerOrigin.skip = skip;
}

// The water column nearest the middle of a grid that the grid generator
// builds in-process, for tests that read a run's result file cell by cell.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/runstate.h"
#include "support/built_grid.h"
#include "support/in_dir.h"

// The cells, bottom to top, of the column nearest the middle of the grid
// built from `control` and the grid lines `koosurf` in the project
// directory `p`; the grid's geometry stays in the arrays while `p` lives.
// Empty where the arrays cannot be allocated.
inline std::vector<int> builtCentreColumn(const InProjectDir& p, const std::string& control,
                                          const std::string& koosurf) {
  std::vector<int> column;
  if (!buildGridInProcess(p, control, koosurf)) return column;
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  for (int c = 1; c <= NoCells; ++c) {
    xmin = std::min(xmin, Cxcenter[c]), xmax = std::max(xmax, Cxcenter[c]);
    ymin = std::min(ymin, Cycenter[c]), ymax = std::max(ymax, Cycenter[c]);
  }
  int bottom = 0;
  double best = 1e30;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    const double d = std::fabs(Cxcenter[c] - 0.5 * (xmin + xmax)) + std::fabs(Cycenter[c] - 0.5 * (ymin + ymax));
    if (d < best - 1e-9) best = d, bottom = c;
  }
  for (int c = bottom; c != 0; c = Ccellt[c]) column.push_back(c);
  return column;
}

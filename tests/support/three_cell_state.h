// The three-cell grid of three_cell_grid.h read by U in-process, inside a
// temporary project directory: bed cells 1..3 under the columns (2,2), (3,2)
// and (4,2). The options are set before the arrays are allocated.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "grid/grid_read.h"
#include "state/options.h"
#include "support/in_dir.h"
#include "support/three_cell_grid.h"

// Options with F 274: the grid reads `bedangle` as soon as it is made, and
// F 274 refuses a run without one. A record for column (3,2) stands in for
// the file a test writes afterwards (the directory is the current one when
// the options are set).
inline void withBedAngles() {
  FlagBedAngles = 1;
  if (std::FILE* f = std::fopen("bedangle", "w")) {
    std::fputs("3 2 45 45 0.2 45\n", f);
    std::fclose(f);
  }
}

struct ThreeCellState {
  InProjectDir d;
  ThreeCellGrid g;
  explicit ThreeCellState(int sizes = 2, int layers = 2, const std::function<void()>& options = {}) {
    useThreeCellSizes();
    lnumber = sizes;
    NoBedLayers = layers;
    if (options) options();
    EXPECT_EQ(sialloc(), 0);
    d.dir().write("unstruc", g.text());
    EXPECT_EQ(ReadUnstructure(), 0);
  }
  const CaseDir& dir() const { return d.dir(); }
};

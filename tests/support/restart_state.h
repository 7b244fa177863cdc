// The three-cell state of three_cell_state.h with its restart file: J writes
// the numbered file, which is then renamed to `alldata`, as a user restarts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "io/modelfiles.h"
#include "support/three_cell_state.h"

struct Restart : ThreeCellState {
  using ThreeCellState::ThreeCellState;
  // The text written, now under the name `alldata`.
  std::string writeAndRename() const {
    WriteAllData();
    std::string text = dir().read("alldata.0");
    EXPECT_EQ(std::rename("alldata.0", "alldata"), 0);
    return text;
  }
};

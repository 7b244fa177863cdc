// Grid sequencing (F 152): the flow solved on the coarse two-dimensional
// levels first, then level by level down to the real grid.
#pragma once

#include <vector>

// The solve of one level; WaterSolve, replaced by tests.
inline void (*MGSLevelSolve)() = nullptr;

// In a flow of its own: the outer iterations the real grid's solves have made
// since the sequencing solver was called (set to 0 there, counted by the main
// driver on level 1). The passes hold the iteration number, so the surface
// interval of K 1 counts these instead.
inline int MGSRealGridIter = 0;

// The six flow fields (u, v, w, p, k, epsilon) of level L (2 and up) from the
// level below: column means on level 2, the mean of the four cells below on
// the higher levels.
void MGSRestrict(int level);
// The six fields of a coarse level's cells at the start of its solve.
struct MGSLevelStart {
  int first = 0, last = -1;
  std::vector<double> values;  // field n of cell c at n * (last - first + 1) + c - first
};
// Keeps the six fields of level L (2 and up) as they stand.
void MGSKeepStart(int level, MGSLevelStart& start);
// Puts the six fields kept of level L back, where the level has the cells
// they were kept from; false (and nothing written) where it has not.
bool MGSRestoreLevel(int level, const MGSLevelStart& kept);
// The six fields of level L handed to the level below: every cell there
// shifted by the difference between the coarse value and the mean of the
// cells under it; k kept at least F 138, epsilon at least 1e-15. Without
// `turbulence` the column level (2) hands down no k and epsilon: a column
// level that went on from its own field of an earlier pass holds its own.
// With `start` (a level that went on from its own field of an earlier pass)
// the shift is what the level's solve changed, its value less its start.
void MGSProlong(int level, bool turbulence = true, const MGSLevelStart* start = nullptr);
// Sets MGSGrid, BlockID and the cell and face work ranges for level L.
void MGSSetLevel(int level);

// Whether run letter W and the flow steps of the sediment loop solve by grid
// sequencing: F 152 above 0, and neither F 328 1 nor F 170 choosing its own
// driver.
bool MGSDriverSelected();
// Before the work of a flow letter (W, S), under every flow driver: refuses
// F 152 when the grid cannot take its levels. Before the sediment loop
// (sediment true) under grid sequencing it also says, once a run, what
// each step of the loop costs.
void MGSCheckBeforeWork(bool sediment = false);

// Coarse two-dimensional levels above the three-dimensional grid.
#pragma once

// The levels of the column multigrid (F 168): block records of kind 2 after
// block NoBlocks, level L in record NoBlocks + L - 1, cells numbered after
// NoCells, neither count raised; NoMGlevels, MGSCpoint and the horizontal
// links of the coarse cells. A level that would pass the F 65 cell count ends
// the run (status -1).
void AlgMGMake();

// The real coarse grids of the grid sequencing (F 152): levels 2..F 152 as
// blocks NoBlocks0 + 1 .. with corners (those of the columns), surfaces and
// links, counted in NoCells, NoSurfaces and NoBlocks; the work ranges are
// left on the coarsest level. A level that does not fit the F 65 sizes ends
// the run (status -1).
void MGSCoarserGridMake2D();

// The grid levels the current grid allows the sequencing, up to `wanted`:
// the real grid, level 2 (one cell per water column) and each further level
// while it gets a cell (a full 2 x 2 group of cells of the level below) and
// reaches a face of every discharge group (the cell of the face's column).
// `firstEmpty` (when given) is the first level that does not, 0 when all
// do; `unreachedGroup` the group it does not reach (0: it has no cell).
int MGSLevelsAllowed(int wanted, int* firstEmpty = nullptr, int* unreachedGroup = nullptr);
// Refuses F 152 (status 2, with the levels the grid allows) when one of its
// levels would have no cell or reach no face of a discharge group.
void MGSCheckLevels();

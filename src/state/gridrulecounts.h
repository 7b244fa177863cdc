// What the stability rules that F 159 picks met in the grids of a run: the
// end-of-flow warnings name a value that met nothing (setRunStateInitial
// clears them).
#pragma once

// Columns that the rule of the first value 1 (a column with fewer than two
// connected side neighbours is emptied) emptied, or, under another first
// value, found in its first pass without emptying them.
inline long GridStab1Met = 0;
// Counts and levels that the rules of the second value changed: dry pairs
// opened or closed, shallow edges deepened, side links cut.
inline long GridStab2Changes = 0;
// Columns without a connected side neighbour that the fourth value 0 leaves
// in the grid (1 and 5 and above empty them).
inline long GridStab4Met = 0;
// Bed levels that the fifth value 1 lowered at the wet corners of wet columns.
inline long GridStab5Changes = 0;
// Isolated wet grid lines (no wet line beside them) that F 183 2 kept in the
// grid, where every other value makes them dry.
inline long IsolatedLinesKept = 0;
// The area below which a boundary face counts as tiny when F 193 is not
// given (m2), and the faces of the run's grids whose flow flag or cut the
// given area made other than that default would have: a tiny face takes the
// flag of the shoreline triangles (and is cut under F 159 fifth value 5 and
// 6), another boundary face that of a wall or an open side.
inline constexpr double kTinyFaceAreaDefault = 1e-8;
inline long TinyFaceTestsChanged = 0;
// Of those, the flow flags that changed on faces of the three-dimensional
// grid (not of the depth-averaged block of F 68), which a run whose every
// flow is the depth-averaged driver's does not read.
inline long TinyFaceFlagsChangedOffBlock = 0;
// Whether a slide computation read the first value (the widening, labels and
// lengths of the slide areas, the bowl of the slide location).
inline bool SlideGridRuleRead = false;

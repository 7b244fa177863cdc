// What the column rules of the grid generator need to know of the F 130
// refined block.
#pragma once

// The coarse column (ci, cj) that the connector column (i, j) of the F 130
// refined block is joined to across the window's boundary; false when (i, j)
// is no connector column. The block grid knows nothing of the join, which
// Connect makes only after the cells: the column rules that count side
// neighbours take it from here.
bool refinedConnectorPartner(int i, int j, int& ci, int& cj);

// The fine columns that Connect joins to the connector column (i, j) across
// its two side faces: the connector's outer corners lie on the coarse points
// of its face, so each side face runs from a coarse point to the ring's inner
// line, along the face of the fine column diagonally inwards whose corner
// has been moved onto the same coarse point. Up to two such columns are
// written to (ci, cj), with the connector's side (SideS .. SideW) whose two
// corners they share; the result is their number, 0 when (i, j) is no
// connector column.
int refinedConnectorSides(int i, int j, int ci[2], int cj[2], int side[2]);

// Whether block b is the F 130 refined block. Its outer faces are joined to
// the coarse columns around the window by Connect; an outer face that no
// coarse column meets lies on the model's side wall (or on a dry column) and
// stays a wall, where the outer faces of other nested blocks take their
// values from the coarse grid.
bool isRefinedBlock(int b);

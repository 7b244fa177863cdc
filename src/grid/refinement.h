// What the column rules of the grid generator need to know of the F 130
// refined block.
#pragma once

// The coarse column (ci, cj) that the connector column (i, j) of the F 130
// refined block is joined to across the window's boundary; false when (i, j)
// is no connector column. The block grid knows nothing of the join, which
// Connect makes only after the cells: the column rules that count side
// neighbours take it from here.
bool refinedConnectorPartner(int i, int j, int& ci, int& cj);

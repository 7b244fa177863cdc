/*
 * Puts the shared block, connection and discharge records back to their start values, and answers
 * two questions about the grid blocks from NoBlocks and those records.
 */
#include "state/records.h"

#include <cstring>

#include "state/runstate.h"

void setRecordsInitial() {
  std::memset(block, 0, sizeof block);
  for (BlockRecord& b : block) b.field12 = 1;
  std::memset(conn, 0, sizeof conn);
  for (DischargeGroup& g : DischargeStruct) {
    // The large lists are cleared up to their counts only, so that the pages of
    // unused capacity are never touched.
    for (int i = 0; i < g.surfno && i < MaxGroupFaces; ++i) g.face[i] = g.faceLevel[i] = 0;
    for (int i = 0; i < g.xyno && i < MaxGroupPoints; ++i) g.x[i] = g.y[i] = 0.0;
    for (int i = 0; i < g.noBedCells && i < MaxGroupBedCells; ++i) g.bedCell[i] = 0;
    g.inflow = 1;
    g.update = 0;
    g.component = 0;
    g.lowLevel = 1;
    g.topLevel = 151;
    // The loops above take their bounds from these counts, so zeroing them any earlier would leave
    // old list entries behind.
    g.surfno = g.xyno = 0;
    g.discharge = g.value = g.kinen = g.epsilon = g.area = 0.0;
    g.noBedCells = 0;
  }
  GroupListsOfEarlierGrid = false;
  std::memset(SurfDischargeStruct, 0, sizeof SurfDischargeStruct);
  NoBdatasets = -1;
}

bool columnInABlock(int i, int j) {
  // Blocks are numbered from 1, so the highest usable index is 99; a larger NoBlocks cannot push
  // the search past the array.
  const int blocks = static_cast<int>(sizeof block / sizeof block[0]) - 1;
  for (int b = 1; b <= NoBlocks && b <= blocks; ++b) {
    const BlockRecord& B = block[b];
    if (i >= B.i1 && i <= B.i2 && j >= B.j1 && j <= B.j2) return true;
  }
  return false;
}

// A cleared record also has kind 0, so without the count test an unused second record would pass
// for a three-dimensional block.
bool unevenEdgeBlocks() { return NoBlocks >= 2 && block[1].kind == 0 && block[2].kind == 0; }

#pragma once

#include "state/options.h"

// Whether the grid builder appends the depth-averaged block after the
// three-dimensional cells: the hydrostatic and depth-averaged drivers of
// F 68 1 and 3 (4 in the sediment loop; 5..10 keep the block they always
// had) and the shallow-water equations of F 311 compute on it. The modular
// driver of F 328 1, the fast driver of F 170 and grid sequencing (F 152)
// come before F 68 in the choice of the driver and compute on the
// three-dimensional cells only: beside them the block would be one more
// block of cells for them to solve, and F 68 would change their flow.
inline bool depthAveragedBlockUsed() {
  if (FlagShallowWater == 1) return true;
  if (!(Hydrostatic == 1 || Hydrostatic > 2)) return false;
  return !(FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0);
}

// Whether the hydrostatic or the depth-averaged driver (F 68 1 or 3) computes
// the flow: no driver that comes before F 68 in the choice takes it.
inline bool depthAveragedDriverTakesTheFlow() {
  return (Hydrostatic == 1 || Hydrostatic == 3) && !(FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0);
}

// F 68 2 (no flow, the bed moves in place) is the sediment loop's choice
// only where no driver that comes before F 68 in the choice takes the flow
// (F 328 1, F 170, F 152 above 0); beside one it is not used at all.
inline bool noFlowOfF68() { return Hydrostatic == 2 && FlagWaterSolveNew != 1 && FlagFastWatersolve < 1 && MGSNo < 1; }

// F 305 1 and 2 hand the whole wall-law call to the modular and the river
// implementations; every other value leaves it to the wall laws of F 15.
inline bool wallLawsHandedOver() { return FlagNewWall == 1 || FlagNewWall == 2; }

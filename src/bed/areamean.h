// The bed changes of F 255 1 and 3 against the share rule of F 255 0.
#pragma once

// Holds the corner levels before the corner update of a bed change.
void holdCornerLevels();
// After the corner update: the largest departure of a corner's move from the
// area-weighted mean of its columns' changes, and the largest corner move,
// over the run (AreaMeanDeparture, AreaMeanLargestMove; a step that the
// default bed change would place by a path of its own departs without
// bound).
void measureAreaMean();

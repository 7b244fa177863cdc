#pragma once

// The water columns whose fields a grid change carried over from the grid
// before it, over the run: none where the run made its grid once. The
// pressure smoothing of F 554 acts on the carried fields alone.
inline long CarriedColumnsFromOldGrid = 0;

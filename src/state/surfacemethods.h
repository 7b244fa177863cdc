// Which surface methods a run's options select, as the flow drivers and the
// bed change dispatch them: shared by the control-file checks and the check
// of the reference column before the work.
#pragma once

#include "state/options.h"

// The method of F 36 that the free-surface driver performs on every move:
// the classic update of F 36 0 (switched on by a reference cell on G 6), and
// the surface equations and column balances of F 36 2 and 4..10, 21 and 30.
// Each measures the new levels from the reference column (F 91, or the
// column the reference cell or the outflow group of G 6 gives), or, with
// F 36 3, from the level of the reference grid point itself.
inline bool surfaceDriverMethod() {
  switch (FlagTFS) {
    case 0: return iSurf > 0;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 21: case 30: return true;
    default: return false;
  }
}

// The methods of F 36 that the flow drivers call after an outer iteration,
// every F 105 iterations (F 36 6 moves inside the pressure stage, the
// classic update by the K 1 interval).
inline bool classicSurfaceMethod() {
  switch (FlagTFS) {
    case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 10: case 21: case 30: return true;
    default: return false;
  }
}

// Whether the free-surface driver moves the surface of this run, and needs
// the water level of a reference column to do so: every method it performs.
// F 36 3 shifts the surface to the reference level at the column's grid
// point, and the driver takes the column's cell as the reference cell of
// every move: without a column that holds a cell each move ends with "Error
// 9" and the run fails after the work.
inline bool surfaceNeedsReferenceColumn() { return FlagRoof == 1 && surfaceDriverMethod(); }

// Whether the water surface moves in a flow: K 2 lets it move (second value
// 1) and G 6 or any surface method of F 36 moves it.
inline bool surfaceMoves() { return FlagRoof == 1 && (iSurf > 0 || FlagTFS != 0); }

// The moves of the free-surface driver in the flow being computed: the
// largest change of a grid point's level that the last move made, and the
// mean depth of the grid points it moved (m; -1 before the first move of
// the flow). A steady flow whose surface the driver moves is converged only
// where its last move changed no level by more than kSettledSurfaceShare of
// that depth; where its residuals are small before, the convergence test
// sets SurfaceMoveDue, the drivers move the surface at their next surface
// step whatever their interval, and the flow goes on.
inline double LastSurfaceMoveChange = -1.0, LastSurfaceMoveDepth = 0.0;
inline bool SurfaceMoveDue = false;
// The number of cells of the grid before and after the last move of the
// flow being computed, and how many of its moves changed that number: where
// the level count of the grid lines follows the depth, a move can make the
// grid anew with other cells, which throws the flow back.
struct SurfaceMoveCells {
  int before = 0, after = 0, changed = 0, moves = 0;
};
inline SurfaceMoveCells LastSurfaceMoveCells;
// A method that damps its move where the flow is fast (the Froude damping of
// F 517) settles only where the undamped move would: it keeps here the
// largest change of a wet grid point's level that its move would have made
// without the damping (m), and the driver judges the move by it as well.
inline double UndampedSurfaceMoveChange = 0.0;
inline constexpr double kSettledSurfaceShare = 0.0001;
// F 36 3 shifts the surface as a whole and keeps the shape of its start
// levels: a steady flow whose top-cell pressures ask for a level further off
// that shape than this share of the mean depth is no result (the flume
// started flat: 18 to 21 %; started at its normal depth: 1 to 4 %).
inline constexpr double kShiftedShapeShare = 0.08;
inline void forgetSurfaceDriverMoves() {
  LastSurfaceMoveChange = -1.0;
  LastSurfaceMoveDepth = 0.0;
  SurfaceMoveDue = false;
  LastSurfaceMoveCells = {};
}
// Whether the free-surface driver moves the surface of this steady flow and
// its last move has not settled (or none came yet).
inline bool steadySurfaceUnsettled() {
  if (FlagRoof != 1 || !surfaceDriverMethod() || FlagTFS == 6) return false;
  return LastSurfaceMoveChange < 0.0 || LastSurfaceMoveChange > kSettledSurfaceShare * LastSurfaceMoveDepth;
}

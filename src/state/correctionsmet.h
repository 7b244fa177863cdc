// Whether the corrections of block 1 that act on a few columns alone met
// one over the run (setRunStateInitial clears them): a correction that met
// none changed nothing, and the end of the flow says so.
#pragma once

#include <atomic>

// The corner corrections of F 436 (fluxes) and F 437 (pressures): a corner
// column of block 1 (two closed sides that meet, away from its border).
inline bool FluxCornersMet = false, PressureCornersMet = false;
// The limit of the vertical velocities of F 203: whether it gave a velocity
// or a flux of a face between stacked cells another value over the run (the
// threads of the face fluxes set it at once under F 203 4).
inline std::atomic<bool> VerticalVelocitiesLimited{false};
// The face fluxes of F 113 2: whether the run computed them, and whether
// one was a side face lower than the least vertical distance (MinVertDist),
// which carries nothing under it (the threads of the face fluxes set both).
inline std::atomic<bool> ShallowSidesComputed{false}, ShallowSidesMet{false};
// The corrections of F 157 1, 2 and 3 over the run, and the faces and cells
// they corrected otherwise than F 157 0 does (with F 388 1 and the third
// value of F 69 0): a thin edge cell left out (1, 2), a column whose bottom
// cell has fewer than two side neighbours left out (2), a shallow column's
// velocities limited (3). The threads of a driver add their chunks' counts.
inline std::atomic<long> EdgeVariantCalls{0}, EdgeVariantApart{0};
// The bed-slope correction of the critical shear (F 182 1 to 10): whether a
// critical shear was computed with it over the run, and whether it corrected
// one (the even values only at bank cells, each only where the two top bed
// layers are thicker than the first grain size).
inline std::atomic<bool> BedSlopeShearComputed{false}, BedSlopeShearCorrected{false};
// The variants 1, 2 and 4 of the pressure-correction equation (F 184):
// whether the run built the equation with one, and whether it gave a face a
// larger area (1) or coefficient (2) or a corner cell a larger diagonal (4)
// than the plain equation.
inline std::atomic<bool> PressureVariantBuilt{false}, PressureVariantActed{false};
// The shear of van Rijn's bed concentrations under F 172 3: whether the run
// computed it, and whether its factor differed from 1 at a bed cell (where
// the bed forms stand higher than 0.4 of the depth).
inline std::atomic<bool> BedformShearComputed{false}, BedformShearScaled{false};
// The bed-form heights of F 476 1: whether the run computed one, and whether
// one stood above the limits that F 476 0 puts on the same height (half the
// movable layer, three depths), the only place where the two differ.
inline std::atomic<bool> DuneLimitsComputed{false}, DuneLimitsPassed{false};
// The relaxation of the bed-form heights of F 103 2: whether the run relaxed
// one, and whether a relaxed height differed from the new one (a share
// below 1 and a height that changed).
inline std::atomic<bool> DuneRelaxComputed{false}, DuneRelaxActed{false};
// The cells whose pressure correction looked wrong to F 183 1 to 99 (a
// correction beyond 1e5 or a diagonal below 0.001), which it wrote to boogie.
inline long SuspiciousPressureCellsWritten = 0;

// The bed cells beside a dry water column of their block (bank cells) that
// the bed concentrations of the sediment loop met, and the bed cells they
// met in all: the bank cohesion of F 411 acts on bank cells alone.
inline long BankCellsMet = 0, BedCellsMet = 0;

// The counts and water levels of the dry grid lines between wet columns that
// the edge rules of F 492 1 and 2 raised in the grid builds of the run.
inline long EdgeLinesRaised = 0;

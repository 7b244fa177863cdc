// Whether the corrections of block 1 that act on a few columns alone met
// one over the run (setRunStateInitial clears them): a correction that met
// none changed nothing, and the end of the flow says so.
#pragma once

// The corner corrections of F 436 (fluxes) and F 437 (pressures): a corner
// column of block 1 (two closed sides that meet, away from its border).
inline bool FluxCornersMet = false, PressureCornersMet = false;

// The bed cells beside a dry water column of their block (bank cells) that
// the bed concentrations of the sediment loop met, and the bed cells they
// met in all: the bank cohesion of F 411 acts on bank cells alone.
inline long BankCellsMet = 0, BedCellsMet = 0;

// The counts and water levels of the dry grid lines between wet columns that
// the edge rules of F 492 1 and 2 raised in the grid builds of the run.
inline long EdgeLinesRaised = 0;

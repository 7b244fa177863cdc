// Whether the run is transient: one definition for every stage.
#pragma once

#include "state/options.h"

// A run is transient when its time step (F 17, F 33) is above this,
// strictly. The control-file checks, the allocation of the previous-step
// fields, the flow drivers and the sediment loop all ask transientRun(), so
// that no time step the reading takes is transient to one stage and steady
// to another.
inline constexpr double kTransientTimeStep = 1e-8;
inline bool transientRun() { return TimeStep > kTransientTimeStep; }

// The surface methods of F 36 that move the levels by what the columns pass
// over a time step: the transient kinematic surface (1, 11..19), and with
// the explicit LS surface (50) every transient surface.
inline bool kinematicSurfaceMethod() { return FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19); }
inline bool transientSurfaceMethod() { return kinematicSurfaceMethod() || FlagTFS == 50; }

// Crank-Nicolson (F 61) weights the neighbours of the old time level only in
// a transient run and only for a weight above this, strictly, and only in
// the momentum equations (1..3): k and epsilon, the sediment and the
// components stay implicit (an old-level share of their convection swings a
// cell below zero at steps the flow crosses several cells in, and their
// limits then feed the swing). The coefficients and the time term ask
// crankNicolsonEquation(), so that no weight is Crank-Nicolson to one of them
// and implicit to the other.
inline constexpr double kCrankNicolsonWeight = 1e-8;
inline bool crankNicolsonRun() { return transientRun() && CrankNicols > kCrankNicolsonWeight; }
inline bool crankNicolsonEquation(int eq) { return eq >= 1 && eq <= 3 && crankNicolsonRun(); }

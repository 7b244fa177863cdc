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

// Crank-Nicolson (F 61) weights the neighbours of the old time level only in
// a transient run and only for a weight above this, strictly: the
// coefficients, the face fluxes and the time term ask crankNicolsonRun(), so
// that no weight is Crank-Nicolson to one of them and implicit to another.
inline constexpr double kCrankNicolsonWeight = 1e-8;
inline bool crankNicolsonRun() { return transientRun() && CrankNicols > kCrankNicolsonWeight; }

// The residual under which a flow counts as converged, shared by the flow
// drivers and the control-file checks that measure the divergence bound of
// F 301 against it.
#pragma once

// The largest scaled residual under which a steady flow counts as converged.
inline constexpr double kConvergedResidual = 0.001;

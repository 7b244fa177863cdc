// Small values of the residual scales (F 200), the divergence bound (F 301)
// and the solids fraction of the bed (F 26), checked once the whole control
// file is read: refused where no run can use them, warned with the measured
// figures where they lie below what the engine was measured to run with.
#pragma once

// The figures the warnings give. The residuals are divided by their scales,
// and a flow counts as diverged once its largest residual passes F 301: what
// decides is a scale times the bound. The channel and rough-channel examples
// diverged in their first iterations below these products and ran at them
// (scales one decade smaller diverged, the ones given here ran):
//  - F 200 1, the scales of k and epsilon (times the inflow sum): 1e-9
//    diverged in iteration 3 (epsilon 1.4e10 and 2.1e11), 1e-8 ran;
//  - F 200 2, the scales of k and epsilon: 1e-8 diverged in iteration 2
//    (1.2e11), 1e-7 ran;
//  - F 200 2, the scales of the velocities and the pressure: 1e-6 diverged
//    in iteration 1 (the pressure residual of a flow from rest is the mass
//    the groups bring and take, 1e4 kg/s, over the scale), 1e-5 ran.
// The products (scale times the default bound of 1e10):
inline constexpr double kNormTurbulenceProduct = 100.0;   // 1e-8 x 1e10
inline constexpr double kNormTurbulenceProduct2 = 1e3;    // 1e-7 x 1e10
inline constexpr double kNormFlowProduct2 = 1e5;          // 1e-5 x 1e10
// The largest residuals the example flows pass through before they settle
// (default scales, every iteration logged): the flume 1.06e6 (iteration 2),
// the rough channel 2.88e5 (iteration 3), the channel 3.13e4 (iteration 2).
inline constexpr double kExamplePeakResidual = 1.06e6;
// The loosest bed the engine was measured with: the dredged trench moved its
// bed by up to 0.11 m in five steps of 60 s at 0.01, by 1.05 m at 1e-4, and
// with 1e-6 its bed rose through the water and the grid split.
inline constexpr double kLoosestMeasuredBed = 0.01;

// After the first pass of the control file (the run letters, F 17/F 33,
// F 54 and F 301 known): refuses a divergence bound no flow of the run can
// pass, and warns of the values below the figures above.
void checkNearZeroSettings();

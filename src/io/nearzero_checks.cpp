// Small values that the data-set rows take, measured against what the run
// does with them (see nearzero_checks.h for the figures).
#include "io/nearzero_checks.h"

#include "io/kread.h"
#include "io/unusedvalues.h"
#include "state/convergence.h"
#include "state/log.h"
#include "state/options.h"
#include "state/transient.h"

namespace {

// The divergence bound against the residuals at which a flow ends well. A
// steady flow is converged below kConvergedResidual and diverged above the
// bound: with a bound at or below it, every steady flow ends in its first
// iteration, one way or the other. A time step leaves its inner iterations
// once the residual is below F 54 and has diverged above the bound: with a
// bound at or below F 54 no step could make a second inner iteration.
void checkDivergenceBound() {
  const bool w = runHasLetter('W'), s = runHasLetter('S');
  if (w && !transientRun() && MaxCrashDef <= kConvergedResidual)
    refuseGivenDataSet('F', 301, 1,
                       "Error for F 301 in control\nThe divergence bound is %g: a steady flow counts as converged "
                       "below a residual of %g and as diverged above the bound, so with a bound at or below %g the "
                       "flow of run letter W would end in its first iteration either way. Give a bound above %g (the "
                       "default is 1e10)\n",
                       MaxCrashDef, kConvergedResidual, kConvergedResidual, kConvergedResidual);
  if ((w || s) && transientRun() && TransInnerIter > 1 && TimeBreakLimit > 0.0 && MaxCrashDef <= TimeBreakLimit)
    refuseGivenDataSet('F', 301, 1,
                       "Error for F 301 in control\nThe divergence bound is %g, and F 54 ends the inner iterations "
                       "of a time step once the residual is below %g: every inner iteration would end its step or "
                       "count as diverged, so none of the %d inner iterations of F 33 after the first could run. "
                       "Give F 301 above F 54 (the default is 1e10)\n",
                       MaxCrashDef, TimeBreakLimit, TransInnerIter);
  if ((w || s || runHasLetter('D')) && MaxCrashDef < kExamplePeakResidual)
    logf("Warning for F 301 in control: the divergence bound %g lies below the residuals the example flows pass "
         "through before they settle (up to 1.06e6 in the flume, 2.88e5 in the rough channel and 3.13e4 in the "
         "channel, in their first iterations): a flow may count as diverged on its way to convergence\n",
         MaxCrashDef);
}

// One residual scale of F 200 against the divergence bound.
void warnSmallScale(const char* name, int index, double scale, double product, const char* what) {
  const double smallest = product / MaxCrashDef;
  if (!(scale < smallest)) return;
  logf("Warning for F 200 in control: the residual scale %s (value %d) is %g: the residuals are divided by it%s, "
       "and a flow counts as diverged once a residual passes F 301 (%g); under that bound the example channels "
       "were measured to run with scales down to %g and diverged in their first iterations below it\n",
       name, index, scale, what, MaxCrashDef, smallest);
}

void warnSmallScales() {
  if (FlagNormSet == 0) return;
  if (FlagNormSet == 2) {
    warnSmallScale("of k", 2, NormK, kNormTurbulenceProduct2, "");
    warnSmallScale("of epsilon", 3, NormEps, kNormTurbulenceProduct2, "");
    warnSmallScale("of the velocities", 4, NormVel, kNormFlowProduct2, "");
    warnSmallScale("of the pressure", 5, NormPres, kNormFlowProduct2, "");
    return;
  }
  const char* inflow = " (times the inflow sum, at least 10)";
  warnSmallScale("of k", 2, NormK, kNormTurbulenceProduct, inflow);
  warnSmallScale("of epsilon", 3, NormEps, kNormTurbulenceProduct, inflow);
}

// The bed change divides the deposited mass by the solids fraction.
void warnLooseBed() {
  if (!(SolidFrac < kLoosestMeasuredBed)) return;
  logf("Warning for F 26 in control: the solids fraction of the bed is %g, below %g, the loosest bed the engine "
       "was measured with: the bed change divides the deposited mass by the fraction, so the bed moves %g times as "
       "far as a bed of 0.5 for the same mass (the dredged trench of the examples moved its bed by up to 0.11 m in "
       "five steps of 60 s with 0.01, 1.05 m with 1e-4, and with 1e-6 its bed rose through the water and the grid "
       "split)\n",
       SolidFrac, kLoosestMeasuredBed, 0.5 / SolidFrac);
}

}  // namespace

void checkNearZeroSettings() {
  checkDivergenceBound();
  warnSmallScales();
  warnLooseBed();
}

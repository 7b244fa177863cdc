// Values of the control file that the run in hand does not take, named in
// the log once it is known. The rules live by subject in
// io/unused_values_<subject>.cpp; here the letters of the run, and the
// end-of-flow rules called in one order.
#include "io/unusedvalues.h"

#include "io/unused_values_subjects.h"
#include "state/options.h"
#include "state/runstate.h"

bool runHasLetter(char letter) {
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == letter) return true;
  return false;
}

// A flow of a later letter (W or S) of the run may still read a value that
// the letters so far did not.
bool laterFlowLetter() {
  if (RunLetterIndex < 0) return false;
  for (int p = RunLetterIndex + 1; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == 'W' || run[p] == 'S') return true;
  return false;
}

void warnOptionsThatMetNothing() {
  warnShorelineStepUnmet();
  warnShorelineOptionsUnmet();
  warnTurbidityUnmet();
  warnStartPressureUnmet();
  warnSmoothingAlongIUnmet();
  warnSmoothingChangedNoLevel();
  warnSurfaceEdgeChangedNoLevel();
  warnGridCarryOverUnmet();
  warnGridCarryScaleUnmet();
  warnPressureSmoothingUnmet();
  warnSlideLevelsUnread();
  warnSlideLocationFoundNothing();
  warnInnerTermUnmet();
  warnSlideRuleUnmet();
  warnSurfaceSlopeUnmet();
  warnGravityShareUnmet();
  warnShallowDampUnmet();
  warnOneCellSourceUnmet();
  warnWedgeCornersUnmet();
  warnSubBedFactorsUnmet();
  warnOutletDampingUnmet();
  warnKeptBedLevelUnmet();
  warnSandSlidesUnmet();
  warnPondSearchUnmet();
  warnFluxCorrUnmet();
  warnFroudeColumnsUnmet();
  warnCriticalHeadsUnmet();
  warnPressureFilterUnmet();
  warnFlowDirectionsUnmet();
  warnEdgeRulesUnmet();
  warnGridRulesUnmet();
  warnGridStabilityValuesUnmet();
  warnWallLimitersUnmet();
  warnPressureJumpsUnmet();
  warnVerticalVelocityLimitUnmet();
  warnShallowSidesUnmet();
  warnBedSlopeShearUnmet();
  warnPressureVariantUnmet();
  warnBedformShearUnmet();
  warnDuneLimitsUnmet();
  warnDuneRelaxUnmet();
  warnPressureDebugUnmet();
  warnTinyFaceAreaUnmet();
  warnStratificationViscosityUnmet();
  warnAdaptiveVariantUnmet();
  warnCellRuleVariantUnmet();
  warnEdgeVariantUnmet();
  warnComponentsEmpty();
  warnSideWallDistanceUnmet();
  warnAdversePressureWallUnmet();
  warnCornerCorrectionsUnmet();
  warnSizeComponentsEmpty();
  warnContinuityTestUnmet();
}

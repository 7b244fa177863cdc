// The options that change nothing in the run in hand, of the sediment and the bed: the sediment loop and
// the bed concentrations, the grain sizes, the bed forms, the layer stacks, and the slides, mud layer and
// sub-bed block.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread_checks_subjects.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

// The plastic deposits of F 417 gather in a sediment computation; beside it
// only the output variable Z 106 of G 24 reads the switch (for its name).
bool plasticsTaken() {
  if (sedimentComputed()) return true;
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n)
    if (TecStruc[n].letter == 'Z' && TecStruc[n].code == 106) return true;
  return false;
}

// The grain roughness of F 398 (times d90) enters the roughness that F 90 2
// to 6 take from the bed forms in a sediment computation, and the bed-form
// share of the bed shear of F 499 1.
bool grainRoughnessTaken() {
  return (sedimentComputed() && FlagRoughness >= 2 && FlagRoughness <= 6) || FlagDuneShearPartCross == 1;
}

// The grain density of F 11 also weighs the suspended sediment in the
// turbidity current of F 18 (above 0.001), in a flow of letter W as well.
bool grainDensityTaken() { return sedimentComputed() || SourDens > 0.001; }

// The bed concentrations of van Rijn's formula family: those of letter I,
// and those of the sediment loop (letter S) under F 10 R; the loop takes the
// other formulas of F 10 from the total-load formulas instead.
bool vanRijnConcentrations() { return runHasLetter('I') || (runHasLetter('S') && SedimentFormula == 'R'); }

// F 60 sets the reference level of van Rijn's suspended-load concentration
// (F 84 0 and 2): 1 the largest of 3 d90, half the bed-form height and 0.01
// of the depth, with the value carried to the cell centre by a Rouse
// profile, 2 the mean half height of the bottom cells of block 1; any other
// value leaves the half height of the column's own bottom cell, as 0 does.
// The sand-mud formula of F 84 7 takes 1 alone. No computation reads the
// second value.
bool referenceLevelActs() {
  if (!vanRijnConcentrations()) return false;
  const bool suspended = BedLoadFlag == 0 || BedLoadFlag == 2;
  return (TSCbedrouse == 1 && (suspended || BedLoadFlag == 7)) || (TSCbedrouse == 2 && suspended);
}

// The total-load formulas of the sediment loop (F 10 other than R), whose
// bed-form heights follow the transport stage alone.
bool totalLoadFormulas() {
  return runHasLetter('S') && SedimentFormula != '\0' && std::strchr("AEIMSY", SedimentFormula) != nullptr;
}

// The bed-form heights of van Rijn's bed concentration (their formula F 476,
// their relaxation F 103 2) reach the answer only through what reads them:
// the roughness of the bed forms of F 90 3 to 6 (F 90 2 takes d90 alone, and
// F 103 4 and above set no roughness), the reference level of F 60 1, the
// bed smoothing of F 144 1 and 3, the shear of F 172 1 to 3, the diffusion
// of F 176 3 and 4, the viscosities of F 189 12 and 13, F 281 1 to 4 and
// F 290, the river wall law of F 305 2 (the cells that share the bed
// friction; not where the fast driver's own wall law takes every flow), the
// friction of F 475 2 and above in a backwater curve, the dune drag of
// F 498 1, the bed-shear part of F 499 1, and the outputs that write them:
// the plot variable b (G 24, or P 4 without it) and the bedres file (second
// value of F 329), which letter R of a later run reads.
bool bedFormHeightsRead() {
  if (FlagRoughness >= 3 && FlagRoughness <= 6 && Flag2BedRoughness <= 3) return true;
  if (TSCbedrouse == 1 && referenceLevelActs()) return true;
  if (FlagBedSmooth == 1 || FlagBedSmooth == 3) return true;
  if (FlagShearBedform >= 1 && FlagShearBedform <= 3) return true;
  if (FlagRBedformsmooth >= 3 && FlagRBedformsmooth <= 4 && RBedformsmooth != 0.0) return true;
  if (FlagDrevan == 12 || FlagDrevan == 13) return true;
  if ((FlagDuneEddy >= 1 && FlagDuneEddy <= 4) || GammaVertCoeff1 > 1e-10) return true;
  if (FlagFriction >= 2 && backwaterCurve()) return true;
  if ((FlagNewWall == 2 && !fastKernelsOnly()) || FlagDragDune == 1 || FlagDuneShearPartCross == 1) return true;
  if (PrintArrayFlags[1] > 0 || graph == 'b') return true;
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n)
    if (TecStruc[n].letter == 'b') return true;
  return false;
}

bool vanRijnHeightsRead() { return vanRijnConcentrations() && bedFormHeightsRead(); }

// F 103 picks the roughness of a bed too thin for forms among the
// roughnesses that F 90 2 to 6 take from the bed forms (1, 3; 4 and above,
// and in the total-load formulas 2 and above, set none); 2 picks those of 0
// in van Rijn's formula and relaxes its bed-form heights, which act only
// where something reads them.
bool bedFormRoughnessChoiceIdle() {
  const bool formRoughness = FlagRoughness >= 2 && FlagRoughness <= 6;
  if (Flag2BedRoughness == 2) return !(formRoughness && totalLoadFormulas()) && !vanRijnHeightsRead();
  return !formRoughness;
}

// F 83 shapes van Rijn's bed-load concentration, which F 84 1 and 2 take;
// F 84 4 takes its first value alone, as the factor of the transport stage.
bool bedLoadFormulaIdle() {
  if (!vanRijnConcentrations()) return true;
  if (BedLoadFlag == 1 || BedLoadFlag == 2) return false;
  return BedLoadFlag != 4 || ConcFormBCoeff == defaultOf('F', 83, 0);
}

// F 304 bounds the concentration that the suspended-load solvers of F 37 2
// and 3 pick up from the bed: from below by the cell's (1 and above) and from
// above by the bed's own (2 and above). With one size both solvers pick up
// the bed's concentration itself (under F 37 3 its one share of the supply
// is the whole), which the upper bound leaves as it is; the fractions of
// F 303 2 and above take none of it under F 37 2.
bool bedVersionIdle() {
  if (FlagTSC != 2 && FlagTSC != 3) return true;
  if (lnumber == 1) return FlagBedVer != 1;
  if (FlagTSC == 3) return false;
  return FlagFracVer0 != 0 && FlagFracVer0 != 1;
}

// F 109 gives the bed-slope correction of the critical shear (F 182 1 to
// 10, or F 7 B) its slope tangents and its smallest factor, in the bed
// concentrations of van Rijn's formula family; the skewed bed change of
// F 205 9 takes the first value in the bed changes of letter S.
bool bedSlopeTangentsTaken() {
  const bool correction = FlagBedslopeCorrection >= 1 && FlagBedslopeCorrection <= 10 && vanRijnConcentrations();
  return correction || (sedimentLoop() && FlagSkewedBedchange == 9);
}

// The second value of F 270 is the critical slope up the flow, which the
// slide method 201 alone blends with the third by the flow direction, in the
// bed changes of the sediment loop (letter S). Where nothing slides (no
// sediment loop, or a first value of 0) the row of the whole data set names
// the line instead.
bool upSlopeAngleTakenOrNamed() { return !sedimentLoop() || IterAvalanche <= 0 || IterAvalanche == 201; }

std::string slideMethodContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 270 first value %d", IterAvalanche);
  return b;
}

// The slope check of the bank columns (F 266 1) runs in the tail of the bed
// change of F 255 0 alone (the in-place corner update of F 68 2 has none);
// any first value above 0 also computes the groundwater of F 262 there.
// Without a sediment computation the row of the sediment data sets names the
// line instead.
bool slopeCheckTakenOrNamed() {
  return !sedimentComputed() || (sedimentLoop() && FlagBedchangeOption == 0 && !noFlowOfF68());
}

bool slopeCheckSelectsNothing() {
  return sedimentComputed() && (FlagGLEA <= 0 || (FlagGLEA != 1 && FlagGroundwater <= 0));
}

// F 413 corrects the continuity of the cross-sections of block 1: 1 scales
// the fluxes of each one to the discharge of group 1 before the sediment
// loop (letter S) makes its coefficients, 2 and 3 correct u in the first
// ones within the main flow driver (2 in the u equation, 3 after each
// pressure correction). Other values select no correction.
bool continuityCorrectionTaken() {
  switch (FlagCorrectContinuity) {
    case 1: return sedimentLoop();
    case 2: case 3: return mainDriverComputes() && (runHasLetter('W') || runHasLetter('S'));
    default: return true;
  }
}

// F 414 hands the bed change of a column that stands too high to its lowest
// neighbour between the suspended load and the fractions of each step of
// the sediment loop. Only the solver of the multi-layer bed (F 37 3) has
// formed the bed change by then, and its fractions take the moved one; the
// fractions of F 37 1 and 2 form the bed change of the step themselves,
// after the move, which leaves them nothing to take.
bool bedChangeSmoothTaken() { return sedimentLoop() && FlagTSC == 3; }

// The bed change from the layer stacks (F 255 5) moves sediment between the
// stacks before it takes the levels from them; the bed-form smoothing of
// F 553 is one of those moves, and it needs three bed layers or more (F 134,
// which F 37 3 allows). F 68 2 moves the bed in place instead.
bool bedformSmoothTaken() { return sedimentLoop() && FlagBedchangeOption == 5 && NoBedLayers >= 3 && !noFlowOfF68(); }

// F 396 gives the four corners of a column the same share of its bed change
// in the bed change of F 255 0 of the sediment loop (letter S); F 68 2 moves
// the bed in place, and the other bed changes of F 255 share it their own way.
bool cornerSharesTaken() { return sedimentLoop() && FlagBedchangeOption == 0 && !noFlowOfF68(); }

// The suspended load of several grain sizes under F 37 2 in the sediment
// loop: F 303 picks its solver.
bool severalSizesOfF37Two() { return runHasLetter('S') && FlagTSC == 2 && lnumber > 1; }

// The erodible mass of several grain sizes in the suspended-load solvers of
// F 37 1 and of F 37 2 (F 303 0 and 1), which F 160 takes otherwise; one
// size takes the whole sediment above the non-erodible level.
bool erodibleMassOfSizes() {
  return runHasLetter('S') && lnumber > 1 && (FlagTSC == 1 || (FlagTSC == 2 && FlagFracVer0 <= 1));
}

// The suspended load of the sediment loop in an equation per grain size:
// several sizes, or F 37 3; one size under F 37 1 and 2 solves one equation,
// whose inflow spreads over the whole inflow face.
bool sizeEquations() { return sedimentLoop() && !(lnumber == 1 && (FlagTSC == 1 || FlagTSC == 2)); }

// The hiding and exposure among several grain sizes.
bool severalSizes() { return lnumber > 1; }

// The bed concentration of the sediment computation (the time loop of letter
// S, or letter I on its own) computes the bed forms, and with F 90 2..6 the
// roughness of the bed cells from them, which the next flow takes.
bool bedFormRoughnessTaken() { return FlagRoughness < 2 || FlagRoughness > 6 || sedimentComputed(); }

// Every flow of the run is the depth-averaged driver's (F 68 3), whose block
// has cells of its own, one per water column, that keep the roughness of
// F 16 in its wall laws: the roughness of F 90 1 to 3 reaches the bottom
// cells of the three-dimensional grid, and beside the wall laws of the other
// drivers only the dune drag of F 498 1, the log-law bed shear of F 499 2 and
// 4 to 6, the reference level of F 60 1 in the bed concentration and the
// shoreline step of the grid generator (F 102 above 0) read it there (4 to 6
// also act in the bed concentration). The dredged trench under F 68 3 with
// F 90 2: its bed change to the last digit, its flow within 1e-12.
bool bottomRoughnessUnread() {
  if (FlagRoughness < 1 || FlagRoughness > 3 || !controlchecks::noVerticalExchange()) return false;
  const int shear = FlagDuneShearPartCross;
  return FlagDragDune != 1 && shear != 2 && (shear < 4 || shear > 6) && TSCbedrouse != 1 && FlagMinLevUnstruc <= 0;
}

// F 90 above 6 selects no roughness source. Only the smoothing of F 460 1 and
// 2 still works on the roughness of the bed cells then (which letter K or a
// restart file may have filled): that run is left unnamed.
bool noRoughnessSource() { return FlagRoughness > 6 && FlagSmoothKs != 1 && FlagSmoothKs != 2; }

bool depthAveragedRoughnessIdle() {
  return bedFormRoughnessTaken() && !noRoughnessSource() && bottomRoughnessUnread();
}

// The pressure bounds of F 372 2 act while the mud layer of F 236 computes.
bool slideLayerFlow() { return FlagFilterPressure != 2 || FlagThixo > 0; }

// The soil moduli of F 247: the soil stress of letter N (F 248 1) and the
// slide location, which letter N calls under F 248 2, each iteration of the
// flow of W or S under F 289 5, the slide step under F 289 4 and the slide
// block of F 236 3 in the sediment loop.
bool soilModuliTaken() {
  if (runHasLetter('N') && (FlagSoilStress == 1 || FlagSoilStress == 2)) return true;
  if ((runHasLetter('W') || runHasLetter('S')) && FlagThixoDamp == 5) return true;
  if (slideStepRuns() && FlagThixoDamp == 4) return true;
  return runHasLetter('S') && FlagThixo == 3;
}

// F 410 gives the same moduli as F 247, and a third value of its own: 1
// takes the shear modulus for the i-faces of the strain equation of the
// slide location (other values take Young's modulus, as 0 does). Poisson's
// ratio reaches the soil stress of letter N (F 248 1), and the slide
// location only through that shear modulus. Where the run computes either,
// moduli equal to the defaults (no F 247 before) leave it as it was.
bool slideLocationRuns() {
  if (runHasLetter('N') && FlagSoilStress == 2) return true;
  if ((runHasLetter('W') || runHasLetter('S')) && FlagThixoDamp == 5) return true;
  if (slideStepRuns() && FlagThixoDamp == 4) return true;
  return runHasLetter('S') && FlagThixo == 3;
}

bool soilValuesSelectNoChange() {
  const bool shear = FlagModulus == 1 && slideLocationRuns();
  const bool ratioRead = (runHasLetter('N') && FlagSoilStress == 1) || shear;
  const bool other = givenLineCount('F', 247) > 0;
  const bool young = other || EModulus != defaultOf('F', 410, 0);
  const bool ratio = ratioRead && (other || PoissonRatio != defaultOf('F', 410, 1));
  return !young && !ratio && !shear;
}

std::string bedSlopeContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 182 %d, F 205 %d, F 10 %c, ", FlagBedslopeCorrection, FlagSkewedBedchange,
                SedimentFormula);
  return b + lettersContext();
}

std::string formulaContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 10 %c, F 84 %d, ", SedimentFormula, BedLoadFlag);
  return b + lettersContext();
}

std::string sedimentFormulaContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 10 %c, ", SedimentFormula);
  return b + lettersContext();
}

std::string turbidityContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 18 %g", SourDens);
  return lettersContext() + b;
}

std::string plasticsContext() { return lettersContext() + ", no Z 106 in G 24"; }

std::string grainRoughnessContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 90 %d, F 499 %d, ", FlagRoughness, FlagDuneShearPartCross);
  return b + lettersContext();
}

std::string bedVolumeContext() {
  char b[112];
  std::snprintf(b, sizeof b, "F 37 %d, F 303 %d, %d grain size%s, run letters ", FlagTSC, FlagFracVer0, lnumber,
                lnumber == 1 ? "" : "s");
  return b + letters();
}

std::string sizesContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 37 %d, %d grain size%s, run letters ", FlagTSC, lnumber, lnumber == 1 ? "" : "s");
  return b + letters();
}

std::string sedimentModelContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 37 %d", FlagTSC);
  return lettersContext() + b;
}

std::string layerStackContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 255 %d, F 134 %d, F 68 %d", FlagBedchangeOption, NoBedLayers, Hydrostatic);
  return lettersContext() + b;
}

std::string slopeCheckContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 255 %d, F 68 %d, F 262 %d", FlagBedchangeOption, Hydrostatic, FlagGroundwater);
  return lettersContext() + b;
}

std::string soilStressContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 248 %d", FlagSoilStress);
  return lettersContext() + b;
}

std::string roughnessContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 90 %d", FlagRoughness);
  return b;
}

std::string cyclicContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 174 second value %d", FlagCyclicS);
  return sizesContext() + b;
}

std::string depositCountContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 439 %d", FlagDepthDeposit);
  return lettersContext() + b;
}

std::string mudLayerContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 236 %d", FlagThixo);
  return b;
}

std::string soilContext() {
  char b[64];
  std::snprintf(b, sizeof b, ", F 248 %d, F 289 %d, F 236 %d", FlagSoilStress, FlagThixoDamp, FlagThixo);
  return "run letters " + letters() + b;
}

// The number of grain sizes (F 79's second value, as G 1's fourth): a
// sediment computation (letters S and I, whose bed concentrations include
// those of Engelund and Hansen) takes it, and so does the restart file of
// letter B, which holds a row per size. Without them the rows of the sizes
// hold no concentration, so the water-density sum of F 71 adds zeros
// whatever their number; it still decides how many values the lines of a
// value per size take and which sizes they may name (S, I, N, the size
// entries of M, G 4, G 5, G 12, P 3), the components of F 400, the coarsest
// diameter of the backwater friction of F 475 (in the backwater curve of
// letter Q, F 36 30, F 477, F 36 4 with F 343 30) and of the grid rules of
// F 380 2 and 3 (which an S data set gives), and the sediment block of the
// C records of the timei file of a transient run.

// The inflow polynomials of the inspace file, which the reading takes where
// the file stands beside the control file: the multipliers of G 31 scale
// their concentrations alone.
bool inspaceBeside() { return fileBeside("inspace"); }

bool sizeLinesGiven() {
  for (int n = 0; n <= 50; ++n)
    if (givenLineCount('S', n) > 0 || givenLineCount('I', n) > 0 || givenLineCount('N', n) > 0) return true;
  for (const int g : {4, 5, 12})
    if (givenLineCount('G', g) > 0) return true;
  if (givenLineCount('P', 3) > 0) return true;
  for (int g = 0; g < 10; ++g)
    for (int k = std::max(NoComponents, 1); k < 20; ++k)
      if (CompInflow[g].order[k] >= 0) return true;
  return false;
}

bool grainSizeCountTaken() {
  if (sedimentComputed() || runHasLetter('B') || FlagHCB > 0 || sizeLinesGiven()) return true;
  if (FlagFriction >= 1 && backwaterCurve()) return true;
  return transientRun() && timeiBeside();
}

std::string grainSizeCountContext() {
  char b[160];
  std::snprintf(b, sizeof b, ", no line of a value per size, F 400 %d, F 475 %d, F 36 %d, F 477 %d, F 33 %g s, %s",
                FlagHCB, FlagFriction, FlagTFS, FlagScaleFreeSource, TimeStep,
                timeiBeside() ? "a timei file" : "no timei file");
  return lettersContext() + b;
}

// The value of F 535 is read by the bed interpolation of letter V, the
// writer of koomin.bed beside the grid file (letter H) and the dune heights
// of the dune files of F 552.
bool keptBedLevelRead() { return runHasLetter('V') || runHasLetter('H') || FlagWriteDune2D > 0; }

std::string keptBedLevelContext() {
  char b[24];
  std::snprintf(b, sizeof b, ", F 552 %d", FlagWriteDune2D);
  return lettersContext() + b;
}

// The equations of each grain size of the sediment loop: several sizes, or
// F 37 3; one size under F 37 1 and 2 is solved by a single equation whose
// inflow is uniform over the faces of its group.
bool perSizeEquations() { return sedimentLoop() && (lnumber > 1 || FlagTSC == 3); }

std::string perSizeContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 37 %d, %d grain size%s, ", FlagTSC, lnumber, lnumber == 1 ? "" : "s");
  return b + lettersContext();
}

// The groundwater table follows a moved mud surface (F 333) only where both
// the groundwater of F 262 and the mud layer of F 236 are in the run.
bool groundwaterUnderMud() { return FlagGroundwater > 0 && FlagThixo > 0; }

std::string groundwaterContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 262 %d, F 236 %d", FlagGroundwater, FlagThixo);
  return b;
}

// The constant-slope gravity of F 181 4 in the u equation: not beside the
// mud layer of F 236, whose flow weighs its cells by rules of its own.
bool constantSlopeGravity() { return FlagGravity == 4 && FlagThixo == 0; }

std::string gravityMudContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 181 %d, F 236 %d", FlagGravity, FlagThixo);
  return b;
}

// The sub-bed block that the slides of F 236 2 and above (or the groundwater
// of F 262) ask for is built with upper stacks over the sliding layer whose
// level counts the exponent of F 504 sets, except under F 236 3 (two levels
// at most) and where F 289's second value builds it by the other rule.
// The sub-bed block: built for the slides of F 236 2 and above and for the
// groundwater of F 262; a grid file (letter U or B) may bring one. The slide
// location, the slide layer's viscosity and wall term and the slide step
// work on it alone.
bool subBedBlockBuilt() { return FlagThixo >= 2 || FlagGroundwater > 0 || gridFileRead(); }

std::string subBedBlockContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 236 %d, F 262 %d, ", FlagThixo, FlagGroundwater);
  return b + lettersContext();
}

bool subBedStacksSpread() { return (FlagThixo >= 2 || FlagGroundwater > 0) && FlagThixo != 3 && FlagThixoGrid == 0; }

std::string subBedContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 236 %d, F 262 %d, F 289 second value %d", FlagThixo, FlagGroundwater, FlagThixoGrid);
  return b;
}

std::string mudLettersContext() { return mudLayerContext() + ", " + lettersContext(); }

// The deposition depths of F 439 raise the boundary levels of the timei
// series where a surface method moves the surface (K 2 second value 1; under
// a lid none does), and stand in the dune file of F 370 of letter S.
bool depositDepthsTaken() { return FlagRoof == 1 || (WriteDuneIter > 0 && sedimentLoop()); }

std::string depositContext() {
  char b[64];
  std::snprintf(b, sizeof b, "K 2 second value %d, F 370 %d, ", FlagRoof, WriteDuneIter);
  return b + lettersContext();
}

// F 214 to 216 shape the side erosion of the bank cells (a bed cell beside a
// dry column) in van Rijn's bed concentrations: F 214 and F 215 scale the
// shear (and F 214 the concentration), F 216 adds a concentration from the
// bed slope. A first value of F 214 or F 215 above 0 also takes the excess
// shear without the grain share of F 90 6 in every bed cell.
constexpr const char* kBankErosion =
    "acts only in the side erosion of the bank cells (bed cells beside a dry column) of van Rijn's bed "
    "concentrations, which letter I and the sediment loop (letter S) under F 10 R compute";

bool grainShareDropped() { return FlagRoughness == 6; }

constexpr const char* kSlideLocation =
    "acts only in the slide location, which letter N computes under F 248 2, the flow of W or S under F 289 5, the "
    "slide step under F 289 4 and the slide block of F 236 3";

constexpr const char* kSediment =
    "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I)";

const UnusedOption kRows[] = {
    {100, 'F', 30, sedimentLoop,
     "acts only where the sediment loop (letter S) sets up its bed, whose bed layer 1 a first value of 2 empties",
     [] { return BedFlags[0] != 2; },
     "only a first value of 2 acts (it starts the bed of the sediment loop with bed layer 1 empty); the other values "
     "are read and written back only",
     lettersContext},
    {120, 'F', 41, unstrucRead,
     "gives the non-erodible level as a depth below the bed only where letter U reads a grid file beside which "
     "no koomin file gives that level (a grid that letter Y generates keeps it at -10 m)",
     nullptr, nullptr, lettersContext},
    {130, 'F', 42, unstrucRead,
     "gives the non-erodible level only where letter U reads a grid file beside which no koomin file gives that "
     "level (a grid that letter Y generates keeps it at -10 m)",
     nullptr, nullptr, lettersContext},
    {270, 'F', 79, grainSizeCountTaken,
     "gives the number of grain sizes, which only a sediment computation (run letter S, or the bed concentrations "
     "of letter I) and the restart file of letter B take, besides the lines of a value per size (S, I, N, the size "
     "entries of M, G 4, G 5, G 12, P 3), the components of F 400, the backwater friction of F 475 (letter Q, F 36 "
     "30, F 477, F 36 4 with F 343 30) and the sediment block of the timei records of a transient run (without them "
     "the sizes hold no concentration: the water-density sum of F 71 adds zeros)",
     nullptr, nullptr, grainSizeCountContext, 2},
    {420, 'F', 160, erodibleMassOfSizes,
     "changes how the erodible mass of several grain sizes is taken in the suspended-load solvers of F 37 1 and of "
     "F 37 2 (with F 303 0 or 1) in the sediment loop (letter S) only; one grain size takes all the sediment above "
     "the non-erodible level",
     [] { return FlagTSC == 2 && FlagBedVol > 2; },
     "under F 37 2 only 1 and 2 change the erodible mass (above 2 it is that of bed layer 1, as without F 160)",
     bedVolumeContext},
    {460, 'F', 169, severalSizes,
     "corrects the critical shear of each grain size for its hiding and exposure among several sizes (G 1 fourth "
     "value above 1) only",
     [] { return (FlagHideEx != 2 && FlagHideEx != 4) || HideExParam == 0.0; },
     "only 2 and 4 correct the critical shear, and only by an exponent (second value) other than 0", sizesContext},
    {570, 'F', 198, never,
     "calls the sand-slide step of the bed change also where F 56 and F 270 give no slide method (a first value "
     "below 1), and with none the step moves nothing; a method of 1 or above is called whatever F 198 says",
     nullptr, nullptr},
    {630, 'F', 214, vanRijnConcentrations, kBankErosion,
     [] {
       const bool scaled = CoeffLEA2_k2 != 0.0 || CoeffLEA2_k3 != 0.0 || CoeffLEA2_k4 != 0.0;
       return FlagLEA2 <= 0 || (!scaled && (!grainShareDropped() || FlagLEA3 > 0));
     },
     "only a first value above 0 scales the shear and the concentration of the bank cells, and only by a coefficient "
     "(third to fifth value) other than 0 (beside F 90 6 without F 215 it also leaves out the grain share of the "
     "shear)",
     sedimentFormulaContext},
    {640, 'F', 215, vanRijnConcentrations, kBankErosion,
     [] { return FlagLEA3 != 1 && FlagLEA3 != 2 && (FlagLEA3 <= 0 || !grainShareDropped() || FlagLEA2 > 0); },
     "only 1 and 2 scale the shear of the bank cells by the angle of the flow (other values above 0 act only beside "
     "F 90 6 without F 214, where they leave out the grain share of the shear)",
     sedimentFormulaContext},
    {650, 'F', 216, vanRijnConcentrations, kBankErosion, [] { return FlagLEA4 <= 0; },
     "only a first value above 0 adds the concentration of the bank slope", sedimentFormulaContext},
    {750, 'F', 236, [] { return FlagThixo > 0 || runHasLetter('D') || slideLocationRuns(); },
     "computes a mud layer with a first value above 0, and its viscosity, critical shear and slope (values 2 to 4) "
     "are read only by the flow of that layer, the slide step of letter D and the slide location (letter N with F "
     "248 2, the flow under F 289 5, the slide step under F 289 4)",
     nullptr, nullptr, soilContext},
    {870, 'F', 247, soilModuliTaken,
     "gives the soil moduli only to the soil stress of letter N (F 248 1) and the slide location (letter N with F 248 "
     "2, the flow under F 289 5, the slide step under F 289 4, the slide block of F 236 3)",
     nullptr, nullptr, soilContext},
    {880, 'F', 248, [] { return runHasLetter('N'); },
     "selects the computation of letter N (1 the soil stress, 2 the slide location) only",
     [] { return FlagSoilStress != 1 && FlagSoilStress != 2; },
     "selects nothing for letter N to compute (1 the soil stress, 2 the slide location)", lettersContext},
    {890, 'F', 249, unstrucRead,
     "keeps the non-erodible levels of the koomin files above the bed of the grid file that letter U reads only",
     nullptr, nullptr, lettersContext},
    {910, 'F', 253, always, "", [] { return FlagImplicitSedim != 1; },
     "only 1 adds the bed exchange of bed layer 1 to the solve of each grain size"},
    {930, 'F', 259, [] { return runHasLetter('N') && FlagSoilStress == 1; },
     "picks the equations of the soil stress of letter N with F 248 1 only", nullptr, nullptr, soilStressContext},
    {1100, 'F', 295, [] { return runHasLetter('K'); },
     "scales the roughness that letter K computes from the terrain points "
     "only", nullptr, nullptr, lettersContext},
    {1200, 'F', 303, severalSizesOfF37Two,
     "picks the suspended-load solver of several grain sizes under F 37 2 in the sediment loop (letter S) only",
     nullptr, nullptr, sizesContext},
    {1210, 'F', 332, slides,
     "expands the rising mud surface of a slide (F 236 2 and above) only", nullptr, nullptr, mudLayerContext},
    {1220, 'F', 333, groundwaterUnderMud,
     "moves the groundwater table of F 262 with a moved surface of the mud layer of F 236 only", nullptr, nullptr,
     groundwaterContext},
    {1230, 'F', 334, subBedBlockBuilt,
     "scales the safety of the slides and the cohesion of their upper layers in the slide location, and the slide "
     "layer's viscosity, which work on the sub-bed block only; the slides of F 236 2 and above and the groundwater "
     "of F 262 build it, and a grid file of letter U or B may give it",
     nullptr, nullptr, subBedBlockContext},
    {1240, 'F', 338, subBedBlockBuilt,
     "sets the least viscosity of the slide layer and its wall term, which the sub-bed block has only; the slides "
     "of F 236 2 and above and the groundwater of F 262 build it, and a grid file of letter U or B may give it",
     nullptr, nullptr, subBedBlockContext},
    {1250, 'F', 339, subBedBlockBuilt,
     "changes how the sub-bed block numbers its cells, in its build, its slide step and its interpolation only; "
     "the slides of F 236 2 and above and the groundwater of F 262 build it, and a grid file of letter U or B may "
     "give it",
     nullptr, nullptr, subBedBlockContext},
    {1270, 'F', 326, slideStepRuns,
     "gives the slide step of letter D, or of each step of the sediment loop beside the slides of F 236 2 and above "
     "(not 3 or 100), a time step and inner iterations of its own only",
     [] { return IterThixo <= 0; },
     "only a second value above 0 gives the slide step a time step and inner iterations of its own (0 takes those of "
     "the run)",
     slideStepContext},
    {1350, 'F', 350, sedimentLoop,
     "sets the time step of each step of the sediment loop (letter S) by the discharge of group 1 only (a transient "
     "flow of letter W keeps the time step of F 33)",
     nullptr, nullptr, lettersContext},
    {1490, 'F', 377, sedimentLoop,
     "repeats the inflow series of the sediment from the given step of the sediment loop (letter S) on, and opens "
     "the file outconc there, only",
     [] { return FlagCyclicSstart <= 0; }, "only a step of 1 or above starts the repeat", lettersContext},
    {1540, 'F', 398, grainRoughnessTaken,
     "sets the grain roughness (times d90) only of the roughness that F 90 2 to 6 take from the bed forms in a "
     "sediment computation (run letter S or I) and of the bed-form share of the bed shear of F 499 1",
     nullptr, nullptr, grainRoughnessContext},
    {1550, 'F', 400, always, "", [] { return ComponentsBeforeSizes >= NoComponents; },
     "it raises the count of water-quality components to the number of sediment sizes and one, and F 50 (or F 67) "
     "gives as many already"},
    {1560, 'F', 401, slideLocationRuns, kSlideLocation, [] { return FlagThixoGrid2 <= 2 || FlagGridStab1 <= 0; },
     "only a value above 2 acts, and only where a first value of F 159 above 0 widens the slide areas: it leaves "
     "that widening out (0 to 2 widen them, as 0 does)",
     soilContext},
    {1600, 'F', 408, slideLocationRuns, kSlideLocation, [] { return FlagBoundaryThixo != 1; },
     "only 1 holds the strain of the edge columns of a slide at 0", soilContext},
    {1620, 'F', 410, soilModuliTaken,
     "gives the soil moduli (as F 247 does) only to the soil stress of letter N (F 248 1) and the slide location "
     "(letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4, the slide block of F 236 3), and "
     "its third value only to the slide location",
     soilValuesSelectNoChange,
     "the moduli are those of the run without it, or Poisson's ratio is read by no computation of this run (the "
     "soil stress of letter N with F 248 1 reads it, the slide location only with a third value of 1), and only a "
     "third value of 1 takes the shear modulus, in the slide location alone (other values take Young's modulus, as "
     "0 does)",
     soilContext},
    {1650, 'F', 418, slideLocationRuns, kSlideLocation, [] { return FlagSlide != 2; },
     "only the slide depth of F 325 2 takes the factor", soilContext},
    {1770, 'F', 439, depositDepthsTaken,
     "raises the boundary levels of the timei series by the deposition depths where a surface method moves the "
     "surface, and writes those depths into the dune file of F 370 of letter S, only",
     nullptr, nullptr, depositContext},
    {1790, 'F', 443, [] { return runHasLetter('O'); },
     "selects the layout of the file fracres, which only letter O reads",
     [] { return FlagFracresVersion != 1; }, "only 1 selects the records of fractions alone (0 reads whole records)",
     lettersContext},
    {1820, 'F', 450, [] { return unstrucRead() && sedimentComputed(); },
     "sets the non-erodible level of a sediment computation (letter S or I) by the water depth less its second value "
     "under the grid of the file unstruc (letter U), where no koomin or koomink file gives that level, only",
     [] { return FlagGroyneArmour != 1; }, "only a first value of 1 sets the non-erodible level by the depth",
     lettersContext},
    {1850, 'F', 465, slideLocationRuns,
     "counts the sweeps of the strain equations of the slide location only (letter N with F 248 2, the flow under F "
     "289 5, the slide step under F 289 4, the slide block of F 236 3)",
     nullptr, nullptr, soilContext},
    {1910, 'F', 471, [] { return sedimentLoop() && FlagThixo > 0; },
     "rebuilds the corner bed levels from the first grid, the summed bed change and the change of the slides before "
     "each bed change of the sediment loop (letter S), beside the mud layer of F 236 only",
     [] { return FlagGridConnect != 1; }, "only 1 rebuilds the corner bed levels", mudLettersContext},
    {2030, 'F', 494, always, "", [] { return FlagConcProf != 1; },
     "only 1 scales the wall laws by the sediment concentration of the bed cells"},
    // The depth-averaged driver (F 68 3) runs its wall laws on the cells of
    // its own block, one per water column, while the sediment moves in the
    // three-dimensional cells: the block's cells keep a concentration of 0,
    // and the factor 2.5 c + 1 of F 494 1 is 1 there (the dredged trench
    // under F 68 3 with F 494 1: its field and bed change to the last digit).
    {2040, 'F', 494, always, "", [] { return FlagConcProf == 1 && controlchecks::noVerticalExchange(); },
     "every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws act on its own block of one "
     "cell per water column, and the sediment moves in the cells of the three-dimensional grid: the block's cells "
     "carry no concentration, and the factor 2.5 c + 1 by which F 494 1 scales the wall laws is 1 in each of them"},
    {2100, 'F', 504, subBedStacksSpread,
     "spreads the upper cells of the sub-bed block over the sliding layer, which only the sub-bed block of the slides "
     "of F 236 2 and above (not 3) or of F 262 has where F 289's second value is 0",
     nullptr, nullptr, subBedContext},
    // The default slope 0.015 adds a force: 0 takes it away.
    {2110, 'F', 505, constantSlopeGravity,
     "sets the slope of the constant-slope gravity that F 181 4 adds to the u equation, and not beside the mud layer "
     "of F 236",
     nullptr, nullptr, gravityMudContext},
    {2400, 'F', 532, sedimentLoop, "varies the time step of the sediment loop (letter S) only",
     [] { return varTimeInterval <= 0; }, "an interval (first value) of 0 keeps the time step of F 33",
     lettersContext},
    {2430, 'F', 535, keptBedLevelRead,
     "keeps the bed levels, less its value in metres, as the non-erodible level in the bed interpolation of letter "
     "V, writes that level into the file koomin.bed of letter H in place of the bed levels, and holds back the "
     "height of a dune of the dune files of F 552 where the bed under it is not thicker than 0.9 times its value, "
     "only",
     [] { return FlagMakeKoomin < 1; }, "only a value above 0 keeps a non-erodible level", keptBedLevelContext},
    {2700, 'F', 90, bedFormRoughnessTaken,
     "takes the roughness of the bed cells from the bed forms with 2 to 6 only in the bed concentration of the "
     "sediment computation (run letter S or I)",
     noRoughnessSource, "selects no roughness source (1 takes the bedrough file, 2 to 6 the bed forms)",
     lettersContext},
    {2710, 'F', 90, always, "", depthAveragedRoughnessIdle,
     "every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws take the roughness of F 16 "
     "on its own block of one cell per water column, and F 90 gives its roughness to the bottom cells of the "
     "three-dimensional grid, which no computation of this run reads (the dune drag of F 498 1, the log-law bed "
     "shear of F 499 2 and 4 to 6, F 60 1 and the shoreline step of F 102 would, and F 90 4 to 6 in the bed "
     "concentration); only the log-law shear of the time series and the written roughness show it"},
    {2750, 'F', 99, sedimentLoop, "sets how often the bed changes of the sediment loop (letter S) regenerate the grid",
     nullptr, nullptr, lettersContext},
    {2810, 'F', 372, slideLayerFlow,
     "bounds the pressure of the slide layer with 2 only while the mud layer of F 236 (above 0) computes", [] {
       return FlagFilterPressure < 1 || FlagFilterPressure > 2;
     },
     "selects no filter (1 filters the pressure correction, 2 bounds the pressure of the slide layer)",
     mudLayerContext},
    {2830, 'F', 386, always, "", [] { return FlagBagger <= 0 || FlagBagger > 4; },
     "a first value of 0 or below, or above 4, dredges and feeds nothing (1 to 4 do, by the file bagger, in the "
     "sediment loop of letter S), and the second value, the number of dredging events, acts only beside them"},
    {2860, 'F', 392, [] { return runHasLetter('B'); },
     "sets the summed bed change of every grid line to 0 as letter B reads the restart file alldata, only",
     [] { return FlagSetZeroBedmove != 1; }, "only 1 sets the summed bed change to 0", lettersContext},
    {2870, 'F', 393, [] { return runHasLetter('B'); },
     "sets the non-erodible level of every grid line to its first bed level as letter B reads the restart file "
     "alldata, only",
     [] { return FlagSetLimBedOri != 1; }, "only 1 sets the non-erodible level to the first bed level",
     lettersContext},
    {2880, 'F', 396, cornerSharesTaken,
     "gives the four corners of a column equal shares of its bed change in the bed change of F 255 0 of the "
     "sediment loop (letter S) only (F 68 2 moves the bed in place)",
     nullptr, nullptr, layerStackContext},
    // Sediment and bed: read by the sediment loop and the bed-concentration
    // formulas alone.
    {2910, 'F', 4, sedimentComputed, kSediment, [] { return iter_morph == defaultOf('F', 4, 1); },
     "only the second value, the inner iterations of the suspended load in each time step of letter S, acts; the "
     "first and third are used by no computation",
     lettersContext},
    {2920, 'F', 6, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {2930, 'F', 10, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {2940, 'F', 11, grainDensityTaken,
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and in the turbidity current of F 18 above 0.001",
     nullptr, nullptr, turbidityContext},
    {2950, 'F', 12, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {2960, 'F', 26, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {2970, 'F', 56, sedimentLoop, "lets the bed slide only in the bed changes of the sediment loop (letter S)",
     [] { return IterAvalanche <= 0; },
     "only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the "
     "slide methods); with 0 nothing slides, and no computation takes the angle of the second value",
     lettersContext},
    {2980, 'F', 60, sedimentComputed, kSediment, [] { return !referenceLevelActs(); },
     "only a first value of 1 or 2 sets a reference level of its own for van Rijn's suspended-load concentration, "
     "which the bed concentrations of letter I, and of the sediment loop under F 10 R, take with F 84 0 and 2 (1 "
     "also with F 84 7); any other value keeps the half height of the bottom cell, as 0 does, and no computation "
     "reads the second value",
     lettersContext},
    {2990, 'F', 60, always, "", referenceLevelActs,
     "no computation reads it; only the first value, the reference level of van Rijn's suspended-load "
     "concentration, acts",
     formulaContext, 2},
    {3000, 'F', 78, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3010, 'F', 83, sedimentComputed, kSediment, bedLoadFormulaIdle,
     "it shapes van Rijn's bed-load concentration, which only F 84 1 and 2 take (F 84 4 its first value alone), in "
     "the bed concentrations of letter I and of the sediment loop under F 10 R",
     lettersContext},
    {3020, 'F', 84, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3030, 'F', 103, sedimentComputed, kSediment, bedFormRoughnessChoiceIdle,
     "it picks the roughness of a bed too thin for forms only among the roughnesses that F 90 2 to 6 take from the "
     "bed forms (2 that of 0 in van Rijn's formula), and with 2 relaxes the bed-form heights of van Rijn's formula "
     "(F 10 R in the sediment loop, or letter I), which only F 90 3 to 6, F 60 1, F 144 1 and 3, F 172 1 to 3, "
     "F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under the fast driver of F 170), F 475 2 "
     "and above in a backwater curve, F 498 1, F 499 1, the plot variable b (G 24, or P 4) and the bedres file "
     "(F 329 second value) read; this run takes neither",
     lettersContext},
    {3040, 'F', 106, [] { return sedimentComputed() || runHasLetter('O'); },
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and where letter O reads the file fracres",
     nullptr, nullptr, lettersContext},
    {3050, 'F', 109, bedSlopeTangentsTaken,
     "acts only in the bed-slope correction of the critical shear of F 182 1 to 10 (or F 7 B), in the bed "
     "concentrations of letter I and of the sediment loop under F 10 R, and with its first value in the skewed bed "
     "change of F 205 9 (letter S)",
     nullptr, nullptr, bedSlopeContext},
    {3060, 'F', 131, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3070, 'F', 163, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3080, 'F', 172, sedimentComputed, kSediment,
     [] { return !vanRijnConcentrations() || FlagShearBedform < 1 || FlagShearBedform > 3; },
     "only 1 to 3 scale the shear by the bed forms, and only in van Rijn's bed concentrations (letter I, or the "
     "sediment loop under F 10 R)",
     lettersContext},
    {3090, 'F', 204, sedimentComputed, kSediment,
     [] {
       const bool slopeWindow = FlagBedslopeCorrection == 1 || FlagBedslopeCorrection == 2;
       return !(slopeWindow && vanRijnConcentrations()) || sizeBedCritCorr < 1e-7;
     },
     "it sizes the window of the mean bed slope only in the bed-slope correction of F 182 1 and 2, in van Rijn's bed "
     "concentrations (letter I, or the sediment loop under F 10 R), and only at 1e-07 m or above",
     lettersContext},
    {3100, 'F', 205, sedimentComputed, kSediment,
     [] {
       const int v = FlagSkewedBedchange;
       return v <= 0 || v == 7 || v == 8 || v == 10 || v > 21;
     },
     "only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and below, 7, 8, 10 and above 21 skew "
     "none), and no computation takes the second value then",
     lettersContext},
    {3110, 'F', 217, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3120, 'F', 222, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3130, 'F', 242, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3140, 'F', 251, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3150, 'F', 251, always, "",
     [] { return sedimentComputed() && (FlagShields < 1 || FlagShields > 3 || shieldscoeff > 0.0); },
     "only 1 to 3 pick a Shields curve of their own (other values take the curve of 0), and only where F 11 gives "
     "no critical Shields number above 0"},
    {3160, 'F', 252, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3170, 'F', 253, [] { return sedimentComputed() || FlagImplicitSedim != 1; }, kSediment, nullptr, nullptr,
     lettersContext},
    {3180, 'F', 255, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3190, 'F', 256, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3200, 'F', 266, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3210, 'F', 266, slopeCheckTakenOrNamed,
     "checks the slopes of the bank columns in the bed change of F 255 0 of the sediment loop (letter S) only",
     slopeCheckSelectsNothing,
     "only 1 checks the slopes of the bank columns (other values above 0 only compute the groundwater of F 262 "
     "there, and without it nothing)",
     slopeCheckContext},
    {3220, 'F', 270, sedimentLoop, "lets the bed slide only in the bed changes of the sediment loop (letter S)",
     [] { return IterAvalanche <= 0; },
     "only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the "
     "slide methods); with 0 nothing slides, and no computation takes the angles of the second and third values",
     lettersContext},
    {3230, 'F', 270, upSlopeAngleTakenOrNamed,
     "gives the critical slope up the flow, which only the slide method 201 blends with the third value by the "
     "flow direction",
     nullptr, nullptr, slideMethodContext, 2},
    {3240, 'F', 279, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3250, 'F', 304, sedimentComputed, kSediment, bedVersionIdle,
     "only the suspended-load solvers of F 37 2 (not beside F 303 2 and above) and F 37 3 bound the concentration "
     "they pick up from the bed by it, and with one grain size only 1 changes that concentration (the bound of 2 "
     "and above is the concentration itself)",
     lettersContext},
    {3260, 'F', 310, sedimentComputed, kSediment,
     [] { return !(runHasLetter('O') || runHasLetter('B') || FlagUseBedres > 0); },
     "it settles the start of a bed whose layers do not fill the sediment between the grid's bed and the level of "
     "the koordina file, which only a bed file can give (the fracres of letter O, the restart file of letter B or "
     "the bedres of F 306), and this run reads none",
     lettersContext},
    {3280, 'F', 320, vanRijnConcentrations,
     "gives the cells at the inflow faces (above 19 also those at the outflow faces) the turbulent energy of their "
     "inner neighbours only in van Rijn's bed concentrations, those of letter I and of the sediment loop under F 10 R",
     nullptr, nullptr, sedimentFormulaContext},
    {3290, 'F', 330, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3300, 'F', 385, sedimentComputed, kSediment,
     [] { return FlagCohesion <= 0 || (FlagCohesion != 2 && InitValueCohesion == 0.0 && NoCohesiveDepth < 1); },
     "only a first value above 0 gives the bed a cohesion, and only 2 (the file cohesion) or a start value (second "
     "value) other than 0 a cohesion other than 0, unless F 330 gives the cohesion by depth",
     lettersContext},
    {3310, 'F', 411, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3320, 'F', 412, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3330, 'F', 413, continuityCorrectionTaken,
     "scales with 1 the fluxes of each cross-section to the discharge of group 1 in the sediment loop (letter S), and "
     "corrects with 2 and 3 the u of the first cross-sections in the main flow driver only",
     [] { return FlagCorrectContinuity < 1 || FlagCorrectContinuity > 3; }, "selects no correction (1 to 3 do)",
     flowDriverContext},
    {3340, 'F', 414, bedChangeSmoothTaken,
     "hands the bed change of a column that stands too high to its lowest neighbour in the sediment loop (letter S) "
     "only where the solver of the multi-layer bed (F 37 3) has formed that change before the fractions take it "
     "(under F 37 1 and 2 the fractions form it themselves after the move)",
     nullptr, nullptr, sedimentModelContext},
    {3350, 'F', 417, plasticsTaken,
     "acts only in a sediment computation (the time loop of run letter S, or the bed concentrations of letter I) "
     "and in the output variable Z 106 of G 24",
     nullptr, nullptr, plasticsContext},
    {3360, 'F', 421, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3370, 'F', 434, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3380, 'F', 441, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3390, 'F', 442, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3400, 'F', 445, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3410, 'F', 447, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3420, 'F', 448, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3430, 'F', 451, sedimentComputed, kSediment, [] { return FlagBedSmooth4 <= 0; },
     "only a first value above 0 levels the humps and troughs of the layer stacks (1 along i, 2 along i and j)",
     lettersContext},
    {3440, 'F', 454, sedimentLoop, "computes the flow of the sediment loop (letter S) only every that many steps",
     nullptr, nullptr, lettersContext},
    {3450, 'F', 455, sizeEquations,
     "puts the sediment inflow into the lowest cells of the inflow faces only in the equations of the grain sizes of "
     "the sediment loop (letter S), which several sizes or F 37 3 solve (one size under F 37 1 and 2 takes the whole "
     "inflow face)",
     nullptr, nullptr, sizesContext},
    {3460, 'F', 457, [] { return sizeEquations() && FlagCyclicS > 0; },
     "multiplies the concentrations that the cyclic sediment inflow of F 174 feeds back from the outflow to the "
     "inflow only in the equations of the grain sizes of the sediment loop (letter S), which several sizes or F 37 3 "
     "solve",
     nullptr, nullptr, cyclicContext},
    {3470, 'F', 458, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3480, 'F', 459, sedimentComputed, kSediment, [] { return FlagShearSmooth > 5; },
     "selects no smoothing of the bed shear (1 to 5 do)", lettersContext},
    {3490, 'F', 460, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    // In a sediment computation: only the roughness that F 90 2 to 6 take
    // from the bed forms is smoothed.
    {3500, 'F', 460, [] { return !sedimentComputed() || FlagRoughness > 1; },
     "smooths the roughness of the bed cells that F 90 2 and above take from the bed forms only", [] {
       return sedimentComputed() && FlagSmoothKs != 1 && FlagSmoothKs != 2;
     },
     "only 1 and 2 smooth the roughness of the bed cells", roughnessContext},
    {3510, 'F', 463, [] { return sedimentLoop() && FlagDepthDeposit > 0; },
     "counts the grid lines at the downstream end of block 1 whose deposition depth F 439 takes, in the sediment "
     "loop (letter S) only",
     nullptr, nullptr, depositCountContext},
    {3520, 'F', 464, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3530, 'F', 467, sedimentLoop,
     "scales the concentrations to the new cell volumes after each bed change of the sediment loop (letter S) only "
     "(0 leaves them)",
     nullptr, nullptr, lettersContext},
    {3540, 'F', 476, sedimentComputed, kSediment, [] { return !vanRijnHeightsRead(); },
     "it picks the formula of the bed-form heights of van Rijn's bed concentration only (F 10 R in the sediment "
     "loop, or letter I; the total-load formulas take the transport stage), which only F 90 3 to 6, F 60 1, "
     "F 144 1 and 3, F 172 1 to 3, F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under the "
     "fast driver of F 170), F 475 2 and above in a backwater curve, F 498 1, F 499 1, the plot variable b (G 24, or "
     "P 4) and the bedres file (F 329 second value) read; this run has none of them",
     lettersContext},
    {3550, 'F', 484, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3560, 'F', 281, [] { return FlagDuneEddy < 1 || FlagDuneEddy > 4 || bedFormHeightsGiven(); },
     "adds with 1 to 4 a viscosity in proportion to the bed-form height of each column, and only the bed "
     "concentration of a sediment computation (run letter S or I), a bedres file that letter R reads and the dune "
     "search of F 552 give the bed cells a bed-form height",
     [] { return FlagDuneEddy < 1 || FlagDuneEddy > 6; },
     "only 1 to 6 add a dune-induced viscosity (the second value is its factor)", bedFormContext},
    {3570, 'F', 497, perSizeEquations,
     "puts the sediment inflow near the bed in the equations of each grain size of the sediment loop (letter S) only, "
     "which several sizes (G 1 fourth value) or F 37 3 ask for",
     nullptr, nullptr, perSizeContext},
    // In a sediment computation: only the solver of several grain sizes
    // under F 37 2 sums the fractions.
    {3580, 'F', 484, [] { return !sedimentComputed() || severalSizesOfF37Two(); },
     "sets how the pick-up of each grain size takes the fractions only in the suspended-load solver of several grain "
     "sizes under F 37 2 in the sediment loop (letter S)",
     [] { return sedimentComputed() && (FlagSumFractions < 1 || FlagSumFractions > 3); },
     "only 1 to 3 change how the pick-up takes the fractions", sizesContext},
    {3590, 'F', 498, bedFormHeightsGiven,
     "adds the form drag of the bed forms to the momentum equations, and only the bed concentration of a sediment "
     "computation (run letter S or I), a bedres file that letter R reads and the dune search of F 552 give the bed "
     "cells a bed-form height",
     [] { return FlagDragDune != 1; }, "only 1 adds the dune drag", bedFormContext},
    {3600, 'F', 500, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3610, 'F', 501, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3620, 'F', 502, sedimentComputed, kSediment, [] { return FlagBedMove != 1; },
     "only 1 places the bed change of a column on its corners at once (other values move it by the passes of F 242)",
     lettersContext},
    {3630, 'F', 512, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3640, 'F', 536, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3650, 'F', 537, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3660, 'F', 553, bedformSmoothTaken,
     "damps the steps between neighbouring columns along j only in the bed change from the layer stacks of F 255 5 "
     "in the sediment loop (letter S), with three bed layers or more (F 134 after F 37 3)",
     [] { return FlagBedformSmooth != 1 || !(paramBedformSmooth > 0.0); },
     "only a first value of 1 damps the steps, and only by a factor (second value) above 0",
     layerStackContext},
    {3670, 'G', 31, sedimentComputed, kSediment, nullptr, nullptr, lettersContext},
    {3680, 'G', 31, always, "", [] { return sedimentComputed() && !inspaceBeside(); },
     "it multiplies only the inflow concentrations of the polynomials of the inspace file, and no inspace file "
     "stands beside the control file"},
};

}  // namespace

// The porosity rule of F 264 acts in the layer stacks of F 37 3 after each
// bed change. Where its rule cannot change the bed it says so: -2 puts back
// the solid fraction of F 26 that every layer holds unless the mud layer of
// F 236 changes it, and a value above 0 moves sediment between the top
// layer and the one under it, which with one grain size hold the same
// sediment: the levels and the transport stay, only the split of the stack
// moves (and the layer files that show it).
void warnPorosityRuleIdle() {
  if (givenLineCount('F', 264) < 1 || FlagDensityAlgo == 0) return;
  char why[400];
  // One grain size: the rule moves the split of the stack into layers, which
  // the layer files show, and nothing else.
  const char* changes = "changes nothing";
  if (FlagTSC != 3)
    std::snprintf(why, sizeof why, "it acts only in the layer stacks of the multi-layer bed of F 37 3 (here F 37 %d)",
                  FlagTSC);
  else if (FlagDensityAlgo < -2)
    std::snprintf(why, sizeof why, "it selects no rule (-2, -1 and values above 0 do)");
  else if (FlagDensityAlgo == -2 && FlagThixo == 0)
    std::snprintf(why, sizeof why,
                  "it sets the solid fraction of every layer to that of F 26 (%g), which every layer holds already: "
                  "only the mud layer of F 236 changes it",
                  SolidFrac);
  else if (FlagDensityAlgo > 0 && lnumber == 1) {
    changes = "changes no bed level and no transport";
    std::snprintf(why, sizeof why,
                  "it keeps the top layer at the active thickness by moving sediment between it and the layer under "
                  "it, and with one grain size both hold the same sediment: only the split of the stack into layers "
                  "moves, as the files of the layers show it");
  } else {
    return;
  }
  logf("Warning for F 264 in control: F 264 %d %s: %s\n", FlagDensityAlgo, changes, why);
}

// F 434 splits the thick layers of a stack of three layers or more (F 37 3
// with F 134; two layers leave no room for one more), and F 458
// gives every layer of a stack of three layers or more (F 134) the fractions
// of the N data sets. In a sediment computation without those stacks they
// say so (without a sediment computation the table names them); the start of
// the computation gives every layer those fractions already, unless a bed
// file sets them: the fracres of letter O, the restart file of letter B or
// the bedres of F 306.
void warnLayerOptionsIdle() {
  if (!sedimentComputed()) return;
  if (givenLineCount('F', 434) > 0 && FlagSplitLayers > 0 && NoBedLayers < 3)
    logf("Warning for F 434 in control: F 434 %d changes nothing: it splits a thick layer only in a layer stack "
         "with room for one more layer, which only the multi-layer bed of F 37 3 with three layers or more (F 134) "
         "has (here F 37 %d, F 134 %d)\n",
         FlagSplitLayers, FlagTSC, NoBedLayers);
  if (givenLineCount('F', 458) < 1 || FlagInitiateBedlayers <= 0) return;
  const bool bedFile = runHasLetter('O') || runHasLetter('B') || FlagUseBedres > 0;
  if (bedFile && NoBedLayers >= 3) return;
  logf("Warning for F 458 in control: F 458 %d changes nothing: it gives every bed layer the fractions of the N "
       "data sets, which the start of the sediment computation gives every layer already unless a bed file sets "
       "them (letter O, letter B or F 306), and only in a stack of three layers or more (F 134) (run letters %s, "
       "F 306 %d, F 134 %d)\n",
       FlagInitiateBedlayers, letters().c_str(), FlagUseBedres, NoBedLayers);
}

namespace {

// A grain size of the sediment loop whose diameter no S data set gives keeps
// the diameter 0 and the fall velocity 0. Where the bed holds none of it (no
// N fraction), no inflow brings it (no M entry at its place) and no file or
// line of a value per size can give it some (the restart files of letters B
// and O, fracres, con2res, bedres, inspace, bagger, alldata, the C records of
// timei, G 4, G 5, G 12, I, the components of F 400, the mud of F 236, the
// dumping of F 386, the plastics of F 417, the reaction terms of Q), its
// bed concentration is taken by a fraction of 0 and its suspended
// concentration stays 0: it carries nothing, and only the rows of the
// concentration restart file hold it. Letter I is left out: its bed
// concentrations divide by the diameter of every size.
bool timeiHoldsCRecords() {
  std::FILE* f = std::fopen("timei", "r");
  if (f == nullptr) return false;
  bool found = false, lineStart = true;
  for (int c; !found && (c = std::fgetc(f)) != EOF;) {
    if (lineStart && (c == 'C' || c == 'c')) found = true;
    if (c != ' ' && c != '\t') lineStart = c == '\n';
  }
  std::fclose(f);
  return found;
}

bool sizesMayGetSediment() {
  if (runHasLetter('B') || runHasLetter('O') || runHasLetter('I') || FlagUseBedres > 0 || FlagHCB > 0) return true;
  if (FlagBagger > 0 || FlagPlastics > 0 || NoTerms > 0) return true;
  for (const char* name : {"fracres", "con2res", "bedres", "inspace", "bagger", "alldata"})
    if (fileBeside(name)) return true;
  if (timeiHoldsCRecords()) return true;
  for (const int g : {4, 5, 12})
    if (givenLineCount('G', g) > 0) return true;
  for (int n = 0; n <= 50; ++n)
    if (givenLineCount('I', n) > 0) return true;
  return givenLineCount('F', 236) > 0;
}

// Size k has no diameter, no bed fraction and no inflow entry.
bool sizeWithoutSediment(int k) {
  if (gsize[k] > 0.0 || SedimentSample[0][k] > 0.0) return false;
  for (const CompInflowRow& r : CompInflow)
    if (k < static_cast<int>(std::size(r.order)) && r.order[k] >= 0) return false;
  return true;
}

}  // namespace

// A size that the bed (N) or an inflow (M) gives sediment, while no S data
// set gives it a diameter and a fall velocity, takes 0 for both: it never
// settles and has no critical shear, and the whole of it moves (the trench
// with half its bed in such a size changed its bed by -4.08 m3 where its one
// size gave -2.88, with status 1 and no word). Refused before the work.
void refuseSizesWithoutDiameter() {
  if (!runHasLetter('S') && !runHasLetter('I')) return;
  const int top = std::min(lnumber, 50);
  for (int k = 1; k <= top; ++k) {
    if (givenLineCount('S', k) > 0) continue;
    bool inflow = false;
    for (const CompInflowRow& r : CompInflow)
      inflow = inflow || (k < static_cast<int>(std::size(r.order)) && r.order[k] >= 0);
    // The bed's own default (all of it size 1, where no N line is given)
    // is not a fraction the control file gives.
    const bool bed = FlagReadNdata > 0 && SedimentSample[0][k] > 0.0;
    if (!bed && !inflow) continue;
    refuseDataSets({{'F', 79}}, 2,
                   "Error for F 79 in control\ngrain size %d of the %d that F 79 counts has %s, and no S data set "
                   "gives it a diameter and a fall velocity: it would take 0 for both, never settle and have no "
                   "critical shear. Give size %d an S data set (S %d with its diameter and fall velocity)\n",
                   k, lnumber,
                   bed && inflow ? "a fraction in the bed (N) and an inflow (M)"
                   : bed         ? "a fraction in the bed (N)"
                                 : "an inflow (M)",
                   k, k);
  }
}

void warnSizesWithoutDiameter() {
  if (!runHasLetter('S') || lnumber < 2 || givenLineCount('F', 79) < 1 || sizesMayGetSediment()) return;
  const int top = std::min(lnumber, 50);
  std::string sizes;  // ranges of neighbouring sizes: "2..10", "3, 5..6"
  int count = 0;
  for (int k = 1; k <= top; ++k) {
    if (!sizeWithoutSediment(k)) continue;
    int last = k;
    while (last < top && sizeWithoutSediment(last + 1)) ++last;
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(k) + (last > k ? ".." + std::to_string(last) : "");
    count += last - k + 1;
    k = last;
  }
  if (count == 0) return;
  logf("Warning for F 79 in control: grain size%s %s of the %d that F 79 counts %s no S data set giving %s diameter "
       "(diameter and fall velocity 0), no fraction in the bed (N) and no inflow (M), and no file or line of a value "
       "per size gives %s sediment: %s nothing, and only the rows of the concentration restart file (con2res.new) "
       "hold %s\n",
       count == 1 ? "" : "s", sizes.c_str(), lnumber, count == 1 ? "has" : "have", count == 1 ? "its" : "their",
       count == 1 ? "it" : "them", count == 1 ? "it carries" : "they carry", count == 1 ? "it" : "them");
}

// F 289 holds four modes. The first picks the damping of the slide layer
// (0 to 3) that the main and the modular flow drivers compute in the flow of
// a slide computation (letter W with the slides of F 236 2 and above, the
// slide step), or the slide location after the slide step (4) or in each
// outer iteration of the flow of letter W (5; also the flow of the slide
// step of letter D without F 37). The third is read by no computation. The
// fourth damps the velocities of the sub-bed block by rules 1 to 7 where the
// flow has the slide layer of F 236 or computes the slide step of letter D.
void warnThixoModesIdle() {
  if (givenLineCount('F', 289) < 1) return;
  if (FlagThixoDampAp != 0)
    logf("Warning for F 289 in control: the third value of F 289 (%d) changes nothing: no computation reads it\n",
         FlagThixoDampAp);
  char why[400] = "";
  const int mode = FlagThixoDamp;
  const std::string context = "here F 236 " + std::to_string(FlagThixo) + ", " + lettersContext();
  // The slide location and the second value work on the sub-bed block, which
  // the slides of F 236 2 and above and the groundwater of F 262 have built,
  // and a grid file may bring.
  const bool subBedBlock = subBedBlockBuilt();
  const std::string subBedHere = "here " + subBedBlockContext();
  if (FlagThixoGrid != 0 && !subBedBlock)
    logf("Warning for F 289 in control: the second value of F 289 (%d) changes nothing: it picks the grid of the "
         "sub-bed block and how the slide location widens its slides, and this run has no sub-bed block (the slides "
         "of F 236 2 and above and the groundwater of F 262 build it, a grid file of letter U or B may give it; %s)\n",
         FlagThixoGrid, subBedHere.c_str());
  if (mode > 5)
    std::snprintf(why, sizeof why,
                  "it selects no mode (0 to 3 pick the damping of the slide layer, 4 and 5 locate the slides)");
  else if (mode >= 1 && mode <= 3 && !(FlagThixo >= 2 && (runHasLetter('W') || slideStepRuns())))
    std::snprintf(why, sizeof why,
                  "it picks the damping of the slide layer, which only the flow of a slide computation computes "
                  "(letter W or D, or the sediment loop of letter S, with the slides of F 236 2 and above; %s)",
                  context.c_str());
  else if (mode == 4 && !slideStepRuns())
    std::snprintf(why, sizeof why,
                  "it locates the slides after each slide step, which only letter D and the sediment loop of letter S "
                  "with the slides of F 236 2 take (%s)",
                  context.c_str());
  else if (mode == 5 && !(runHasLetter('W') || (runHasLetter('D') && FlagTSC == 0)))
    std::snprintf(why, sizeof why,
                  "it locates the slides in each outer iteration of the flow of letter W (or of the slide step of "
                  "letter D without F 37) only (%s)",
                  context.c_str());
  else if (mode == 5 && !subBedBlock && FlagThixoTimestep != 1)
    std::snprintf(why, sizeof why,
                  "it locates the slides of the sub-bed block in each outer iteration of the flow, and this run has "
                  "no sub-bed block (the slides of F 236 2 and above and the groundwater of F 262 build it, a grid "
                  "file of letter U or B may give it; %s)",
                  subBedHere.c_str());
  if (why[0] != '\0')
    logf("Warning for F 289 in control: the first value of F 289 (%d) changes nothing: %s\n", mode, why);
  const int rule = FlagThixoDampVel;
  why[0] = '\0';
  const bool subBed = FlagThixo >= 2 || FlagGroundwater > 0;
  if (rule > 7)
    std::snprintf(why, sizeof why, "it selects no velocity damping (1 to 7 do)");
  else if (rule >= 1 && !((FlagThixo > 0 || runHasLetter('D')) && subBed))
    std::snprintf(why, sizeof why,
                  "it damps the velocities of the sub-bed block (F 236 2 and above, or F 262) only in a flow with the "
                  "slide layer of F 236 or in the slide step of letter D (%s, F 262 %d)",
                  context.c_str(), FlagGroundwater);
  if (why[0] != '\0')
    logf("Warning for F 289 in control: the fourth value of F 289 (%d) changes nothing: %s\n", rule, why);
}

// F 30 acts by its first value alone: beside a first value of 2 that acts,
// the other five are named.
void warnBedFlagsAfterTheFirst() {
  if (givenLineCount('F', 30) < 1 || BedFlags[0] != 2 || !sedimentLoop()) return;
  bool given = false;
  for (int k = 1; k < 6; ++k) given = given || BedFlags[k] != 0;
  if (!given) return;
  logf("Warning for F 30 in control: the values 2 to 6 of F 30 (%d %d %d %d %d) change nothing: only the first value "
       "acts; they are read and written back only\n",
       BedFlags[1], BedFlags[2], BedFlags[3], BedFlags[4], BedFlags[5]);
}

std::span<const UnusedOption> sedimentRows() { return kRows; }

}  // namespace unusedoptions

// F data sets 400 to 555.
#include <algorithm>

#include "io/dataset.h"
#include "state/log.h"
#include "state/options.h"

namespace {

// Shear and Lame moduli of the soil from its Young's modulus and Poisson ratio.
void deriveModuli(DataSetRead&) {
  // Both moduli are worked out when the F 410 row runs this function as its .after hook, so they
  // follow the values just read. With the row's starting values, 6.5e7 and 0.4, the divisor is 2 *
  // 1.4 = 2.8 and the shear modulus comes to about 2.32e7. The Young's modulus itself is left as
  // given.
  GModulus = EModulus / (2.0 * (1.0 + PoissonRatio));
  // The factor 1 - 2 * ratio reaches zero at a ratio of 0.5, which is why the F 410 row ends the
  // ratio's range there: the division would have no finite result. Just below the limit the result
  // grows fast: a ratio of 0.4 gives 1.43 times the Young's modulus, and 0.49 gives about 16.4
  // times. A ratio of 0 gives a Lame modulus of 0. Widening that bound needs a change here too.
  LModulus = EModulus * PoissonRatio / ((1.0 - 2.0 * PoissonRatio) * (1.0 + PoissonRatio));
}

// Erosion kept within the layer stack cannot go with slide mode 204.
void erodeUnderCheck(DataSetRead& d) {
  // Both conditions must hold for a refusal, so F 412 0 passes with another slide mode, and mode
  // 204 passes while FlagErodeUnder is not 0. The row starts that flag at 1, so leaving F 412 out
  // does not set up the conflict. IterAvalanche belongs to another data set and is only looked at
  // here.
  if (FlagErodeUnder == 0 && IterAvalanche == 204)
    d.refuseWith(1, "Error for combination of F 412 and F 56 / F 270 204 in control file.\n"
                    "The slide will affect more than one layer.\n");
}

// Outlet reference level; method 3 takes its time interval as well.
void readPresDownstream(DataSetRead& d) {
  // F 416 has its own reader because the number of values depends on the first one, which a fixed
  // .required count cannot express. Its row therefore has no bounds and no count, and the range
  // checks for both values have to be made in this function.
  d.s.readInt(FlagPresDownstream);
  // There is no upper limit, so a method number such as 7 is taken as it stands and goes on to the
  // next test like 0, 1 or 2.
  if (FlagPresDownstream < 0) d.refuse("the method is %d; it must be 0 or more", FlagPresDownstream);
  // Leaving here keeps IntervalPresDownstream as it was and does not try to read a second value. F
  // 416 2 is thus complete with one number, while F 416 3 600 goes on to read 600 as the interval.
  // The .readWhen text in the row describes this same condition, so the two must be changed
  // together.
  if (FlagPresDownstream != 3) return;
  // The read comes first in the condition, so the interval is compared with 0 only once a number
  // has really been read. A missing second value and a negative one end in the same message. An
  // interval of exactly 0 is accepted.
  if (!d.s.readDouble(IntervalPresDownstream) || IntervalPresDownstream < 0)
    d.refuseWith(1, "Error for F 416 3 in control\nF 416: F 416 3 needs a time interval of 0 or more as its second "
                    "value\n");
}

// Runs as the .after hook of F 428. The row's own bound already keeps the value within 0 to 1, so
// what is left to test here is the link with another data set, which a bound on a single value
// cannot express.
void cornersSurfCheck(DataSetRead& d) {
  // FlagTFS is compared as it stands at the moment F 428 is handled, so the order of the lines in
  // the control file matters: an F 36 7 that comes later has not yet set the flag and the data set
  // is refused. The message gives the current value so that the user can tell a wrong method from
  // a wrong order.
  if (FlagTFS != 7)
    d.refuse("the data set works only with the surface method F 36 7, and F 36 is %d here (F 36 7 must stand before "
             "F 428)",
             FlagTFS);
}

// The F 449 row has no .bounds, because the lower limit and the upper limit of the first value
// depend on its sign and on the second value. This hook therefore holds the whole range check for
// the pair.
void tracerSectionCheck(DataSetRead& d) {
  // The two accepted ranges are kept apart because J2 counts only when J1 is positive. The pair -3
  // 0 passes through the first range whatever J2 is, and 4 9 passes through the second. The pair 9
  // 4 fails, since J1 lies beyond J2, and -11 fails both. The row's starting pair 0 0 falls in the
  // first range. A positive J1 that passes also ensures that J2 is at least 1.
  bool ok = (tracerJ1 >= -10 && tracerJ1 <= 0) || (tracerJ1 >= 1 && tracerJ1 <= tracerJ2);
  // Both numbers go into the message because a refused positive J1 may be right in itself, with J2
  // as the value that is too small.
  if (!ok)
    d.refuse("J1 (%d) must lie within -10 .. 0, or within 1 .. J2 (%d)", tracerJ1, tracerJ2);
}

// Ties F 451 to two settings made elsewhere, F 412 and F 37. Neither test looks at FlagBedSmooth4,
// so the conditions apply to any F 451 line, also one whose first value is 0. This differs from
// profilesCheck, which lets a value of 0 through.
void bedSmoothCheck(DataSetRead& d) {
  // FlagErodeUnder starts at 1 in the F 412 row, so this conflict arises when it has been set to
  // 0. It is the same flag that erodeUnderCheck tests, and here too the reason is a change that
  // reaches beyond one bed layer while erosion is held within the layers.
  if (FlagErodeUnder == 0)
    d.refuseWith(1, "Error for combination of F 451 and F 412 in control file.\n"
                    "The smoothing will affect more than one layer.\n");
  // FlagTSC must already be 3 when this hook runs, so F 37 3 has to take effect before F 451 is
  // handled. This is a separate condition from the one above: a control file has to satisfy both
  // before the smoothing is accepted.
  if (FlagTSC != 3)
    d.refuseWith(1, "The F 451 data set is only used in combination with the F 37 3 data set\n"
                    "An alternative is the F 144 data set\n\n");
}

// Giving F 452 also changes surfaceDownstreamDamp, which is not one of the three values in its
// row. The parameter is unnamed because nothing is read or refused here; it is kept because the
// .after hooks share one signature.
void raiseOutletDamp(DataSetRead&) {
  // This sets a floor and not a fixed value: 0 becomes 5, while 8 stays 8. An earlier, larger
  // setting therefore survives an F 452 line, and running the hook a second time changes nothing.
  if (surfaceDownstreamDamp < 5) surfaceDownstreamDamp = 5;
}

// Serves as the .after hook of F 453. A negative value is already covered by the row's bound of 0,
// which leaves the dependence on F 37 to be tested here.
void profilesCheck(DataSetRead& d) {
  // The flag is tested first, so F 453 0 is accepted with any FlagTSC and can be written out in a
  // control file that does not use F 37 3. Any other value needs FlagTSC to be 3 at this point.
  if (FlagProfiles != 0 && FlagTSC != 3)
    d.refuseWith(1, "Error for F 453 in control: The option can only be used with F 37 3\n");
}

// Keeps KarimCoeff in step with the formula chosen by F 476. Values 0 and 1, and those above 3,
// leave the coefficient as it was, which is the 0.47 from karimDefault if nothing else has changed
// it. A value above 3 also gives a warning, but FlagDuneFormula itself is not reset to 0, so code
// that tests the flag must cope with such numbers.
void duneFormulaCoeff(DataSetRead&) {
  // Formulas 2 and 3 use the same variable with different values, so the coefficient has to be set
  // after the formula number is known. For F 476 2 this replaces the default of 0.47 with 0.085.
  if (FlagDuneFormula == 2) KarimCoeff = 0.085;
  // The value equals the default, but the assignment still matters: it restores 0.47 if KarimCoeff
  // holds something else by now, such as the 0.085 of formula 2. If the default in karimDefault is
  // changed, formula 3 still gets the number written here.
  if (FlagDuneFormula == 3) KarimCoeff = 0.47;
  // Any value of 0 or more is taken; one that names no formula runs the
  // formula of 0.
  if (FlagDuneFormula > 3)
    logf("Warning for F 476 in control: the value %d names no bed-form height formula (they are 0..3); the height "
         "of F 476 0 is computed\n",
         FlagDuneFormula);
}

// Any value of 0 or more is taken; one above 2 names no friction law, and
// the backwater computation then takes the roughness of grains and bed forms
// of F 475 2, keeping the bed-form heights it finds at its first iteration.
void frictionNote(DataSetRead&) {
  // Only a warning is given: the flag keeps the number from the control file, so 5 stays 5 and is
  // not turned into 2. The row's bound keeps out negative values, and 0, 1 and 2 pass without a
  // message.
  if (FlagFriction > 2)
    logf("Warning for F 475 in control: the value %d names no friction law of the backwater computation (they are "
         "0..2); it takes the roughness of grains and bed forms, as for F 475 2, but keeps the bed-form heights "
         "it finds at its first iteration\n",
         FlagFriction);
}
// KarimCoeff is not among the values of the F 476 row, so its starting value cannot be given there
// and needs this .defaults hook. Without it the coefficient would have no default from this table
// when F 476 is left out or names formula 0 or 1.
void karimDefault() { KarimCoeff = 0.47; }

// Discontinued: the run ends whatever the values.
void readDiscontinued495(DataSetRead& d) {
  // The variable n counts how many of the two values could be read, in order. It is 0 when the
  // first is missing, and then the second is not tried.
  int n = d.s.readInt(FlagGridStabFix2) ? 1 : 0;
  // The test of n guards the read: a second value is only looked for after a first one, so n
  // reaches 2 only when both are present.
  if (n == 1 && d.s.readDouble(GridDepthFix2)) ++n;
  // A complete line with a first value of 0 or more gets the message that explains why the data
  // set was withdrawn. The line F 495 1 0.5 gives n = 2 and ends here, while F 495 1 stops at n =
  // 1 and F 495 -1 0.5 fails the sign test, so both go on to the general refusal below.
  if (n == 2 && FlagGridStabFix2 >= 0)
    d.refuseWith(1, "F 495 data set is discontinued from 14. nov. 2023 as it will break the ponds algorithm\n\n");
  // Has no condition, so that no path through this reader can end with the data set accepted. It
  // catches the incomplete lines and those with a negative first value.
  d.refuse("the data set is discontinued and is refused whatever its values");
}

// Bed-shear factors of the ten classes, one value at a time.
void readShearGridCoeff(DataSetRead& d) {
  // Index and class number are the same, so the loop runs from 1 to 10 and element 0 is not
  // written. All ten values are needed: with seven on the line the read fails at j = 8, and the
  // message names that position. The values are stored as read, with no range check, and the row
  // has no bounds for them either.
  for (int j = 1; j <= 10; ++j)
    if (!d.s.readDouble(ShearGridCoeff[j])) d.refuseWith(1, "Error for F 507 in control, j=%d\n", j);
}
// The F 507 row lists no .values, since its reader writes straight into an array. The starting
// values must therefore come from this .defaults hook.
void shearGridDefault() {
  // The whole array is cleared first, including any elements after index 10, so that nothing in it
  // depends on an earlier content. This must come before the next fill, which would otherwise be
  // wiped out.
  std::fill(std::begin(ShearGridCoeff), std::end(ShearGridCoeff), 0.0);
  // The end pointer is one past the last element, so indices 0 to 10 become 1.0. These are the ten
  // classes that readShearGridCoeff can replace, plus element 0, which it does not touch. A factor
  // of 1 leaves a product unchanged. The array must have at least 11 elements for this fill to
  // stay inside it.
  std::fill(ShearGridCoeff, ShearGridCoeff + 11, 1.0);
}

void varTimeCheck(DataSetRead& d) {
  // An interval of 1 is singled out because 0 is a valid choice and a plain lower bound of 2 in
  // the row would refuse it.
  if (varTimeInterval == 1) d.refuse("the interval (value no. 1) is 1; it must be 0 or at least 2");
  // Equal steps before and after the interval are allowed. This test does not depend on the
  // interval, so the two steps must be in order even when the first value is 0. The zero-step test
  // further down does depend on it, which is why 0 0 0 can pass.
  if (varTimeStart > varTimeEnd)
    d.refuse("the time step before the interval (value no. 2, %g) must not exceed the one after it (value no. 3, %g)",
             varTimeStart, varTimeEnd);
  // After the interval every step is the last value: 0 would stop the clock.
  if (varTimeInterval > 0 && varTimeEnd <= 0.0)
    d.refuseWith(1,
                 "Error for F 532 in control\nThe time step after the interval (value 3) must be above 0: the steps "
                 "of the sediment loop would last 0 s and its clock would stand\n");
}

// The limit is given in m3/s and kept in l/s.
void solverLimitToLitres(DataSetRead&) { dischargeSolverLimit *= 1000.0; }

// Runs when F 552 is handled and looks at WriteDuneDI, which this data set does not set. As the
// message says, that flag comes with F 370, so it has to be in force by then.
void dune2DCheck(DataSetRead& d) {
  // A value of 0 asks for no output and passes without F 370, so the default can be written out in
  // the control file. From 1 upwards the companion data set is required.
  if (FlagWriteDune2D >= 1 && WriteDuneDI == 0)
    d.refuseWith(1, "Error for F 552 / F 370 in control. F 370 must always be used with F 552\n\n");
}

}  // namespace

std::vector<DataSet> datasetsF400() {
  // The first argument of a bound is the position of the value, counted from 0, so F 410 can list
  // the ratio (1) before the modulus (0). Use above where the limit itself must be refused, and
  // atLeast where it is allowed; a lower limit of 1e-20 keeps out 0 but takes tiny positive
  // numbers. Some starting values lie outside their own bounds, such as -1.0 in F 428, so defaults
  // must not be tested against them. C++ requires the named fields of a row to follow the order in
  // which DataSet declares them.
  return {
      {.letter = 'F', .number = 400, .values = {I(FlagHCB, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 400 in control"},
      {.letter = 'F', .number = 401, .values = {I(FlagThixoGrid2, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 401 in control"},
      {.letter = 'F', .number = 402, .values = {D(ThixoMinSlideSize, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 402 in control"},
      {.letter = 'F', .number = 403, .values = {I(TFSminFlag, 1), D(TFSminDepth, 0.02)}, .bounds = {atLeast(1, 0)}, .required = 2,
       .message = "Error for F 403 in control"},
      {.letter = 'F', .number = 404, .values = {I(FlagMorphStatistics, 0), D(RelaxMorphStatistics, 0.1)}, .bounds = {atLeast(1, 0)}, .required = 2,
       .message = "Error for F 404 in control"},
      {.letter = 'F', .number = 405, .values = {I(FlagTFS7, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 405 in control"},
      {.letter = 'F', .number = 406, .values = {D(AddValTFS7, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 406 in control"},
      {.letter = 'F', .number = 407, .values = {I(FlagCriticalCross, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 407 in control"},
      {.letter = 'F', .number = 408, .values = {I(FlagBoundaryThixo, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 408 in control"},
      {.letter = 'F', .number = 409, .values = {I(FlagMinDistEps, 0), D(MinDistEps, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 1e-20)}, .required = 2,
       .message = "Error for F 409 in control"},
      {.letter = 'F', .number = 410, .values = {D(EModulus, 6.5e7), D(PoissonRatio, 0.4), I(FlagModulus, 0)}, .bounds = {Bound{1, 0, 0.5, false, true}, range(0, 1e5, 5e10), atLeast(2, 0)}, .required = 3,
       .message = "Error for F 410 in control\n", .after = deriveModuli},
      {.letter = 'F', .number = 411, .values = {D(BankCohesion, 0)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 411 in control\n"},
      {.letter = 'F', .number = 412, .values = {I(FlagErodeUnder, 1)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 412 in control\n", .after = erodeUnderCheck},
      {.letter = 'F', .number = 413, .values = {I(FlagCorrectContinuity, 0)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 413 in control\n"},
      {.letter = 'F', .number = 414, .values = {I(FlagSmoothBedchange, 0)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 414 in control\n"},
      {.letter = 'F', .number = 415, .values = {I(FlagSideDamp, 0)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 415 in control\n"},
      {.letter = 'F', .number = 416, .values = {I(FlagPresDownstream, 0), D(IntervalPresDownstream, 100.0)},
       .message = "Error for F 416 in control\n", .reader = readPresDownstream,
       .readWhen = {nullptr, "only when the first value is 3"}},
      {.letter = 'F', .number = 417, .values = {I(FlagPlastics, 0)}, .bounds = {atLeast(0, 0)},
       .message = "Error for F 417 in control\n"},
      {.letter = 'F', .number = 418, .values = {D(global_fac, 0.2)}, .bounds = {range(0, 0, 10)},
       .message = "Error for F 418 in control\n"},
      {.letter = 'F', .number = 419, .values = {I(FlagPresSurfDamp, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 419 in control\n"},
      {.letter = 'F', .number = 420, .values = {D(DepthBreakPath, -1.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 420 in control\n"},
      {.letter = 'F', .number = 421, .values = {D(FillStop, -100.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 421 in control\n"},
      {.letter = 'F', .number = 422, .values = {I(FlagTestNB, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 422 in control\n"},
      {.letter = 'F', .number = 423, .values = {I(FlagRiseNeighbours, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 423 in control\n"},
      {.letter = 'F', .number = 424, .values = {I(FlagTracer, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 424 in control\n"},
      {.letter = 'F', .number = 425, .values = {I(FlagSmoothNewCorners, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 425 in control\n"},
      {.letter = 'F', .number = 426, .values = {I(FlagPresFilter, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 426 in control\n"},
      {.letter = 'F', .number = 427, .values = {I(FlagSurfLimit5, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 427 in control\n"},
      {.letter = 'F', .number = 428, .values = {D(reduceCornersSurf, -1.0)}, .bounds = {range(0, 0, 1)}, .required = 1,
       .message = "Error for F 428 in control\n", .after = cornersSurfCheck},
      {.letter = 'F', .number = 429, .values = {I(FlagRidgeMetric, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 429 in control\n"},
      {.letter = 'F', .number = 430, .values = {I(FlagLimitExpansion, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 430 in control\n"},
      {.letter = 'F', .number = 431, .values = {I(FlagAddAnbShallow, 0), D(ValAddAnbShallow, 0)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 431 in control\n"},
      {.letter = 'F', .number = 432, .values = {I(FlagCallSurface, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 432 in control\n"},
      {.letter = 'F', .number = 433, .values = {I(FlagFractionsPrint, 0), D(depthTracer, 0.3)}, .bounds = {atLeast(0, 0), range(1, 0, 1000)}, .required = 2,
       .message = "Error for F 433 in control. Are two numbers given?\n"},
      {.letter = 'F', .number = 434, .values = {I(FlagSplitLayers, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 434 in control\n"},
      {.letter = 'F', .number = 435, .values = {I(FlagUpdateDischarge, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 435 in control\n"},
      {.letter = 'F', .number = 436, .values = {I(FlagCorrTrekant4, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 436 in control\n"},
      {.letter = 'F', .number = 437, .values = {I(FlagCorrTrekant5, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 437 in control\n"},
      {.letter = 'F', .number = 438, .values = {I(FlagWeightComp, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 438 in control\n"},
      {.letter = 'F', .number = 439, .values = {I(FlagDepthDeposit, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 439 in control\n"},
      {.letter = 'F', .number = 440, .values = {D(VertDiffTrekant, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 440 in control\n"},
      {.letter = 'F', .number = 441, .values = {I(FlagMaxFlux, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 441 in control\n"},
      // The formula of F 84 5 divides the bed concentration by the coefficient
      // to the power 1.5: 0 gives an infinite concentration.
      {.letter = 'F', .number = 442, .values = {D(MPMcoeff, 0.25)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 442 in control\nThe coefficient of the transport formula of F 84 5 must be above 0: "
                  "the bed concentration is divided by it\n"},
      {.letter = 'F', .number = 443, .values = {I(FlagFracresVersion, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 443 in control\n"},
      {.letter = 'F', .number = 444, .values = {I(FlagGrid13, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 444 in control\n"},
      {.letter = 'F', .number = 445, .values = {D(relaxAvailable, 1.0)}, .bounds = {range(0, 0, 1)}, .required = 1,
       .message = "Error for F 445 in control\n"},
      {.letter = 'F', .number = 446, .values = {I(NumRemoveLayers, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 446 in control\n"},
      {.letter = 'F', .number = 447, .values = {I(FlagArmourDepth, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 447 in control\n"},
      {.letter = 'F', .number = 448, .values = {I(FlagDefectRatio, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 448 in control\n"},
      {.letter = 'F', .number = 449, .values = {I(tracerJ1, 0), I(tracerJ2, 0)}, .required = 2,
       .message = "Error for F 449 in control\n", .after = tracerSectionCheck},
      {.letter = 'F', .number = 450, .values = {I(FlagGroyneArmour, 0), D(GroyneArmour, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 450 in control\n"},
      {.letter = 'F', .number = 451, .values = {I(FlagBedSmooth4, 0), D(BedSmooth4, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 451 in control\n", .after = bedSmoothCheck},
      {.letter = 'F', .number = 452, .values = {D(surfaceDampFactor1, 0.5), D(surfaceDampFactor2, 0.5), I(surfaceDampSec, 9)},
       .bounds = {atLeast(0, 0), atLeast(1, 0), atLeast(2, 1)}, .required = 3,
       .message = "Error for F 452 in control\n", .after = raiseOutletDamp},
      {.letter = 'F', .number = 453, .values = {I(FlagProfiles, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 453 in control\n", .after = profilesCheck},
      {.letter = 'F', .number = 454, .values = {I(skipWatersolve, 1)}, .bounds = {atLeast(0, 1)}, .required = 1,
       .message = "Error for F 454 in control\n"},
      {.letter = 'F', .number = 455, .values = {I(LevelInflowSed, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 455 in control\n"},
      {.letter = 'F', .number = 456, .values = {I(FlagMinLevCorner, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 456 in control\n"},
      {.letter = 'F', .number = 457, .values = {D(cyclicIncreaseFactor, 1.0)}, .bounds = {atLeast(0, 0.01)}, .required = 1,
       .message = "Error for F 457 in control\n"},
      {.letter = 'F', .number = 458, .values = {I(FlagInitiateBedlayers, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 458 in control\n"},
      {.letter = 'F', .number = 459, .values = {I(FlagShearSmooth, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 459 in control\n"},
      {.letter = 'F', .number = 460, .values = {I(FlagSmoothKs, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 460 in control\n"},
      {.letter = 'F', .number = 461, .values = {D(ShiftSourceBed, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 461 in control\n"},
      {.letter = 'F', .number = 462, .values = {I(FlagBedFractionsPrint, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 462 in control\n"},
      {.letter = 'F', .number = 463, .values = {I(NoDownstreamDeposit, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 463 in control\n"},
      {.letter = 'F', .number = 464, .values = {I(FlagOutConc, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 464 in control\n"},
      {.letter = 'F', .number = 465, .values = {I(IterSlideHoriz, 200), I(IterSlideVert, 200)}, .bounds = {atLeast(0, 1), atLeast(1, 1)}, .required = 2,
       .message = "Error for F 465 in control\n"},
      {.letter = 'F', .number = 466, .values = {D(relaxCasulli, 0)}, .bounds = {range(0, 0, 1)}, .required = 1,
       .message = "Error for F 466 in control\n"},
      {.letter = 'F', .number = 467, .values = {I(FlagScaleGridMove, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 467 in control\n"},
      {.letter = 'F', .number = 468, .values = {I(NoCasulliMG, 100)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 468 in control\n"},
      {.letter = 'F', .number = 469, .values = {D(TFSdampwall, 2.0)}, .bounds = {range(0, 0.9, 2.1)}, .required = 1,
       .message = "Error for F 469 in control\n"},
      {.letter = 'F', .number = 470, .values = {I(FlagCasulliCoeff, 0)}, .bounds = {range(0, 0, 10)}, .required = 1,
       .message = "Error for F 470 in control\n"},
      {.letter = 'F', .number = 471, .values = {I(FlagGridConnect, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 471 in control\n"},
      {.letter = 'F', .number = 472, .values = {I(FlagSideSurfDamp, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 472 in control\n"},
      {.letter = 'F', .number = 473, .values = {I(FlagCasulliLimit, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 473 in control\n"},
      {.letter = 'F', .number = 474, .values = {I(FlagGradSurf, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 474 in control\n"},
      {.letter = 'F', .number = 475, .values = {I(FlagFriction, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 475 in control\n", .after = frictionNote},
      {.letter = 'F', .number = 476, .values = {I(FlagDuneFormula, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 476 in control\n", .after = duneFormulaCoeff, .defaults = karimDefault},
      {.letter = 'F', .number = 477, .values = {I(FlagScaleFreeSource, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 477 in control\n"},
      {.letter = 'F', .number = 478, .values = {I(FlagNewSurface, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 478 in control\n"},
      {.letter = 'F', .number = 479, .values = {D(updateRatioCriteria, 0.05)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 479 in control\n"},
      {.letter = 'F', .number = 480, .values = {I(FlagDeltaSurface, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 480 in control\n"},
      {.letter = 'F', .number = 481, .values = {I(FlagScalePressure, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 481 in control\n"},
      {.letter = 'F', .number = 482, .values = {I(FlagPresStability, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 482 in control\n"},
      {.letter = 'F', .number = 483, .values = {I(FlagLimitFallvel, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 483 in control\n"},
      {.letter = 'F', .number = 484, .values = {I(FlagSumFractions, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 484 in control\n"},
      {.letter = 'F', .number = 485, .values = {I(FlagExplicitBed, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 485 in control\n"},
      {.letter = 'F', .number = 486, .values = {I(FlagMGSurf, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 486 in control\n"},
      {.letter = 'F', .number = 487, .values = {I(FlagOldPres, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 487 in control\n"},
      {.letter = 'F', .number = 488, .values = {I(UMethod2, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 488 in control\n"},
      {.letter = 'F', .number = 489, .values = {I(FirstIterNo, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 489 in control\n"},
      {.letter = 'F', .number = 490, .values = {I(FlagPressureTest, 1), D(PressureTestFactor, 0.2)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 490 in control\n"},
      {.letter = 'F', .number = 491, .values = {D(CoeffPonds, 0.01)}, .bounds = {range(0, 0, 1)}, .required = 1,
       .message = "Error for F 491 in control\n"},
      {.letter = 'F', .number = 492, .values = {I(FlagGridStabFix1, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 492 in control\n"},
      {.letter = 'F', .number = 493, .values = {I(FlagTriangleAlgo, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 493 in control\n"},
      {.letter = 'F', .number = 494, .values = {I(FlagConcProf, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 494 in control\n"},
      {.letter = 'F', .number = 495, .values = {I(FlagGridStabFix2, 0), D(GridDepthFix2, 0)},
       .message = "Error for F 495 in control\n", .reader = readDiscontinued495},
      {.letter = 'F', .number = 496, .values = {I(FlagPresLatSource, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 496 in control\n"},
      {.letter = 'F', .number = 497, .values = {I(FlagInflowConcVar, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 497 in control\n"},
      {.letter = 'F', .number = 498, .values = {I(FlagDragDune, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 498 in control\n"},
      {.letter = 'F', .number = 499, .values = {I(FlagDuneShearPartCross, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 499 in control\n"},
      {.letter = 'F', .number = 500, .values = {D(EHcoeff, 0.05)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 500 in control\n"},
      {.letter = 'F', .number = 501, .values = {D(restCrit, 10.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 501 in control\n"},
      {.letter = 'F', .number = 502, .values = {I(FlagBedMove, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 502 in control\n"},
      {.letter = 'F', .number = 503, .values = {I(FlagTriangle10, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 503 in control\n"},
      {.letter = 'F', .number = 504, .values = {D(ThixoGridDistCoeff, 0.6)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 504 in control\n"},
      {.letter = 'F', .number = 505, .values = {D(GravitySlope, 0.015)}, .required = 1,
       .message = "Error for F 505 in control\n"},
      {.letter = 'F', .number = 506, .values = {I(FlagOrderRemovePonds, 1)}, .required = 1,
       .message = "Error for F 506 in control\n"},
      {.letter = 'F', .number = 507, .message = "Error for F 507 in control\n", .reader = readShearGridCoeff,
       .defaults = shearGridDefault},
      {.letter = 'F', .number = 508, .values = {I(FlagGridStab9, 0)}, .required = 1,
       .message = "Error for F 508 in control\n"},
      {.letter = 'F', .number = 509, .values = {D(TurbThick, 1.0)}, .required = 1,
       .message = "Error for F 509 in control\n"},
      // The exponents of the second generator's levels: with 0 the level table
      // (F 510) stands at the top of the water for every level, and the levels
      // of a column (F 511, which takes 1 over the exponent) all but the bed one
      // lie at its top, so the cells have no height.
      {.letter = 'F', .number = 510, .values = {D(GridDistCoeff2, 1.0)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 510 in control\nThe exponent of the level table must be above 0: with 0 every level "
                  "lies at the highest water level\n"},
      {.letter = 'F', .number = 511, .values = {D(GridDistCoeff3, 1.0)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 511 in control\nThe exponent of the levels in a column must be above 0: with 0 every "
                  "level above the bed lies at the top of the column and the cells have no height\n"},
      {.letter = 'F', .number = 512, .values = {D(outflowFixShear, 0), D(outflowFixDepth, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 512 in control\n"},
      {.letter = 'F', .number = 513, .values = {D(momentumAddInflow, 0)}, .required = 1,
       .message = "Error for F 513 in control\n"},
      {.letter = 'F', .number = 514, .values = {I(FlagSinkScour, 0), D(deltaSinkScour, 0), D(porosMultiplier, 1.0)}, .bounds = {atLeast(2, 1e-20)}, .required = 3,
       .message = "Error for F 514 in control: Default: F 514 0 0.0 1.0\n"},
      {.letter = 'F', .number = 515, .values = {I(FlagNewSurfUnstruc, 0)}, .required = 1,
       .message = "Error for F 515 in control\n"},
      {.letter = 'F', .number = 516, .values = {I(ofGridI, 1), I(ofGridJ, 1), I(ofGridK, 1)}, .bounds = {atLeast(0, 1), atLeast(1, 1), atLeast(2, 1)}, .required = 3,
       .message = "Error for F 516 in control\n"},
      {.letter = 'F', .number = 517, .values = {I(FlagScaleSurfFroude, 0)}, .required = 1,
       .message = "Error for F 517 in control\n"},
      {.letter = 'F', .number = 518, .values = {I(FlagScaleInterpol, 0)}, .required = 1,
       .message = "Error for F 518 in control\n"},
      {.letter = 'F', .number = 519, .values = {I(FlagFollowSurface, 0)}, .required = 1,
       .message = "Error for F 519 in control\n"},
      {.letter = 'F', .number = 520, .values = {I(NoMGloops, 3)}, .required = 1,
       .message = "Error for F 520 in control\n"},
      {.letter = 'F', .number = 521, .values = {I(FlagExtraDebug, 0)}, .required = 1,
       .message = "Error for F 521 in control\n"},
      {.letter = 'F', .number = 522, .values = {I(FlagBarcelona, 0), I(CrossBarcelona, 0)}, .required = 2,
       .message = "Error for F 522 in control\n"},
      {.letter = 'F', .number = 523, .values = {I(FlagTestBugMetric, 0)}, .required = 1,
       .message = "Error for F 523 in control\n"},
      {.letter = 'F', .number = 524, .values = {I(FlagShapeInflow, 0), D(CoeffShapeInflow, 6.0)}, .required = 2,
       .message = "Error for F 524 in control\n"},
      {.letter = 'F', .number = 525, .values = {D(coeffTurbFlag5, 1.0)}, .required = 1,
       .message = "Error for F 525 in control\n"},
      {.letter = 'F', .number = 526, .values = {I(FlagTVertGrad, 0)}, .required = 1,
       .message = "Error for F 526 in control\n"},
      {.letter = 'F', .number = 527, .values = {D(coeffEpsilon, 1.0)}, .required = 1,
       .message = "Error for F 527 in control\n"},
      {.letter = 'F', .number = 528, .values = {I(FlagGridStab10, 0)}, .required = 1,
       .message = "Error for F 528 in control\n"},
      {.letter = 'F', .number = 529, .values = {I(FlagGridStab11, 0)}, .required = 1,
       .message = "Error for F 529 in control\n"},
      {.letter = 'F', .number = 530, .values = {I(FlagLimitSurf, 0)}, .required = 1,
       .message = "Error for F 530 in control\n"},
      {.letter = 'F', .number = 531, .values = {D(GridRoughnessParam, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 531 in control\n"},
      {.letter = 'F', .number = 532, .values = {I(varTimeInterval, 0), D(varTimeStart, 0), D(varTimeEnd, 0)}, .bounds = {atLeast(2, 0)}, .required = 3,
       .message = "Error for F 532 in control\n", .after = varTimeCheck},
      {.letter = 'F', .number = 533, .values = {I(FlagHorMove, 1)}, .required = 1,
       .message = "Error for F 533 in control\n"},
      {.letter = 'F', .number = 534, .values = {D(coeffTurbC3e, -0.33)}, .required = 1,
       .message = "Error for F 534 in control\n"},
      {.letter = 'F', .number = 535, .values = {I(FlagMakeKoomin, 0)}, .required = 1,
       .message = "Error for F 535 in control\n"},
      {.letter = 'F', .number = 536, .values = {I(FlagReduceEH, 0), D(coeffReduceEH, 0)}, .bounds = {range(1, 0, 1), atLeast(0, 0)}, .required = 2,
       .message = "Error for F 536 in control\n"},
      {.letter = 'F', .number = 537, .values = {I(FlagVandrel, 0)}, .required = 1,
       .message = "Error for F 537 in control\n"},
      {.letter = 'F', .number = 538, .values = {I(FlagDebugGrid, 0)}, .required = 1,
       .message = "Error for F 538 in control\n"},
      {.letter = 'F', .number = 539, .values = {I(FlagWaterlevelModify, 0)}, .required = 1,
       .message = "Error for F 539 in control\n"},
      {.letter = 'F', .number = 540, .values = {I(FlagInitiatePres, 0)}, .required = 1,
       .message = "Error for F 540 in control\n"},
      {.letter = 'F', .number = 541, .values = {heldTimes(D(dischargeSolverLimit, 1e20), 1000.0)}, .required = 1,
       .message = "Error for F 541 in control\n", .after = solverLimitToLitres},
      {.letter = 'F', .number = 542, .values = {I(FlagPondsPres, 0)}, .required = 1,
       .message = "Error for F 542 in control\n"},
      {.letter = 'F', .number = 543, .values = {D(presGradPorosBed, -1.0)}, .required = 1,
       .message = "Error for F 543 in control\n"},
      {.letter = 'F', .number = 544, .values = {D(TurbMultVertU, 1.0), D(TurbMultHorU, 1.0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 544 in control\n"},
      {.letter = 'F', .number = 545, .values = {I(FlagGravityInitialize, 0)}, .required = 1,
       .message = "Error for F 545 in control\n"},
      {.letter = 'F', .number = 546, .values = {I(FlagWallCorner, 0)}, .required = 1,
       .message = "Error for F 546 in control\n"},
      {.letter = 'F', .number = 547, .values = {I(NoRepeatTimei, 0)}, .required = 1,
       .message = "Error for F 547 in control\n"},
      {.letter = 'F', .number = 548, .values = {I(FlagTriEdges, 0)}, .required = 1,
       .message = "Error for F 548 in control\n"},
      {.letter = 'F', .number = 549, .values = {I(FlagPresCrash, 0)}, .required = 1,
       .message = "Error for F 549 in control\n"},
      {.letter = 'F', .number = 550, .values = {I(FlagFlowDirCor, 0)}, .required = 1,
       .message = "Error for F 550 in control\n"},
      {.letter = 'F', .number = 551, .values = {D(deltaLevelPorosity, 0.01)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 551 in control\n"},
      {.letter = 'F', .number = 552, .values = {I(FlagWriteDune2D, 0)}, .required = 1,
       .message = "Error for F 552 in control\n", .after = dune2DCheck},
      {.letter = 'F', .number = 553, .values = {I(FlagBedformSmooth, 0), D(paramBedformSmooth, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 553 in control\n"},
      {.letter = 'F', .number = 554, .values = {I(FlagConnectStability, 0)}, .required = 1,
       .message = "Error for F 554 in control\n"},
      {.letter = 'F', .number = 555, .values = {I(FlagCorrApSimple, 0)}, .required = 1,
       .message = "Error for F 555 in control\n"},
  };
}

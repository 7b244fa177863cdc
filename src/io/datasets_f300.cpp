// F data sets 300 to 399.
#include <algorithm>

#include "io/dataset.h"
#include "io/dataset_convert.h"
#include "state/log.h"
#include "state/options.h"

namespace {

// Hook named as .after in the F 305 entry, for a rule that spans data sets and so can't be put in
// that entry's .bounds. It reads FlagWallAll as it stands at the moment of the call, so the order
// in the control file decides: F 305 ahead of the data set that sets the walls passes, F 305
// behind it is refused.
void newWallCheck(DataSetRead& d) {
  // Both flags must be non-zero for a refusal. F 305 with the value 0 therefore passes wherever it
  // stands.
  if (FlagNewWall != 0 && FlagWallAll != 0)
    d.refuse("the wall law of this data set (%d) is refused after F 15 or F 120 set the walls (their flag is %d); "
             "give F 305 before them, or without them",
             FlagNewWall, FlagWallAll);
}

// One entry of a table of reference grid lines (positions 1..98).
void readPresLine(DataSetRead& d, int* table) {
  // Both start at 0, a value the range tests below refuse, so neither can pass as valid input by
  // accident.
  int pos = 0, v = 0;
  // n counts the integers that converted. The second read is tried only when the first succeeded,
  // so n can serve as the number given in the message: "12 x" leaves n at 1 and the text says "1
  // is given".
  int n = d.s.readInt(pos) ? 1 : 0;
  if (n == 1 && d.s.readInt(v)) ++n;
  if (n != 2) d.refuse("the data set needs 2 integers, a position and its value; %d %s given", n, n == 1 ? "is" : "are");
  // The count is tested before the ranges, so a missing integer is reported as missing and not as
  // a position or value of 0. The store at the end uses pos as an index without a further test and
  // relies on these refusals ending the read.
  if (pos < 1 || pos > 98) d.refuse("the position is %d; it must lie within 1 .. 98", pos);
  // A given value is at least 1, while the defaults functions fill the tables with 0. An entry of
  // 0 therefore means that no data set named that position.
  if (v < 1) d.refuse("the value is %d; it must be at least 1", v);
  // One call fills one entry: "12 5" sets table[12] to 5 and leaves the rest as they were. A table
  // with several positions is built from several data sets. The position is used directly as the
  // index, so index 0 is not written here.
  table[pos] = v;
}
// F 317 and F 318 share the reader and differ only in the table they pass. A change to the limits
// in readPresLine affects both.
void readPresUp(DataSetRead& d) { readPresLine(d, jPresUp); }
void readPresDown(DataSetRead& d) { readPresLine(d, jPresDown); }
// Clears the whole array, index 0 included, although the reader only writes from position 1 on.
void presUpDefault() { std::fill(std::begin(jPresUp), std::end(jPresUp), 0); }
void presDownDefault() { std::fill(std::begin(jPresDown), std::end(jPresDown), 0); }

// Result files to write: up to 20 integers 0..199; the first that does not
// convert or lies outside ends the list (an outside one is consumed).
// A value outside, and integers after the twentieth, are not taken: the log
// names them after the count.
void readPrintFlags(DataSetRead& d) {
  int count = 0;
  // Keeps apart two ways of leaving the loop early: a value that converted but lies out of range,
  // which is worth a warning, and text that isn't an integer, which simply ends the list.
  bool outside = false;
  int v = 0;
  // The limit is tested before the read, so a twenty-first integer is not consumed. It stays in
  // the stream, where the look-ahead further down can find it.
  while (count < 20) {
    // Ending here is no error, even with no integer read at all: count is then 0 and the flags
    // keep the values they had.
    if (!d.s.readInt(v)) break;
    if (v < 0 || v > 199) {
      outside = true;
      break;
    }
    // Values are packed from index 0 in the order given. The entries set by printFlagsDefault are
    // overwritten only as far as the list reaches: the single value 0 clears entry 0 and leaves
    // entry 1 as it was.
    PrintArrayFlags[count++] = v;
  }
  // The count is logged on each read, also when it is 0. It leaves out a value that was out of
  // range.
  logf("Have read %d integers from the F 329 data set\n", count);
  // v still holds the refused value, because the loop stopped right after reading it. count is an
  // index from 0, so count + 1 is the place of the first entry not set, counted from 1. For "1 0
  // 250 4" the log gives a count of 2, the value 250 and the entries from no. 3 on.
  if (outside)
    logf("Warning for F 329 in control: the value %d is outside 0..199; it and the values after it are not read, "
         "and the entries from no. %d on keep their defaults\n",
         v, count + 1);
  else if (count == 20) {
    // Only the local p moves from here on. The stream position stays where it was, so this
    // look-ahead can't change what is read next. It passes blanks and tabs but no line end, so a
    // number that starts the next line gives no warning.
    std::size_t p = d.s.position();
    while (d.s.byteAt(p) == ' ' || d.s.byteAt(p) == '\t') ++p;
    // One sign may stand before the digit, so "-3" and "+3" count as a further integer, while a
    // lone "-" followed by text does not.
    if (d.s.byteAt(p) == '+' || d.s.byteAt(p) == '-') ++p;
    // One digit is enough to decide for the warning; the rest of the number is not examined.
    // Exactly twenty integers followed by text or a line end give no warning.
    if (d.s.byteAt(p) >= '0' && d.s.byteAt(p) <= '9')
      logf("Warning for F 329 in control: only 20 integers are read; the values after the twentieth on its line "
           "are read as free text\n");
  }
}
// Without F 329 the first two entries are on and the other entries off. The fill has to come
// first, as it would wipe out the two ones if it came after them.
void printFlagsDefault() {
  std::fill(std::begin(PrintArrayFlags), std::end(PrintArrayFlags), 0);
  PrintArrayFlags[0] = PrintArrayFlags[1] = 1;
}

// Cohesion against depth: a count 1..99, then that many depth/cohesion pairs.
void readCohesiveTable(DataSetRead& d) {
  // The tests run from left to right, so the range is looked at only when an integer was read. The
  // count is stored straight into the global variable and then limits the loop below, so it has to
  // be checked before the first pair is touched.
  if (!d.s.readInt(NoCohesiveDepth) || NoCohesiveDepth < 1 || NoCohesiveDepth > 99)
    d.refuseWith(1, "Error for F 330 in control - first integer\nF 330: the first value is the count of the "
                    "depth and cohesion pairs, an integer within 1 .. 99\n");
  // Pairs go to the indexes 0 to NoCohesiveDepth - 1. After "2 0.0 500 1.5 800" entry 0 holds
  // depth 0.0 with cohesion 500, and entry 1 depth 1.5 with cohesion 800.
  for (int i = 0; i < NoCohesiveDepth; ++i) {
    // The depth comes first in each pair. The cohesion is read only when the depth converted, so a
    // bad depth can't shift the later numbers into the wrong array.
    int n = d.s.readDouble(cohesiveDepth[i]) ? 1 : 0;
    if (n == 1 && d.s.readDouble(cohesiveArr[i])) ++n;
    // An incomplete pair fails on n alone, before its values are compared. Cohesion must lie
    // within 0 .. 1e8, both ends allowed, and depth must not be negative. The index in the message
    // counts from 0, so a fault in the second pair is reported as parameter 1.
    if (n != 2 || cohesiveArr[i] < 0 || cohesiveArr[i] > 1e8 || cohesiveDepth[i] < 0)
      d.refuseWith(1, "Error for F 330 in control, %d parameter\n", i);
  }
}
// Clears both arrays over their full length. The count of pairs isn't touched here, since the F
// 330 entry lists NoCohesiveDepth among its values with 0 as its default.
void cohesiveDefault() {
  std::fill(std::begin(cohesiveDepth), std::end(cohesiveDepth), 0.0);
  std::fill(std::begin(cohesiveArr), std::end(cohesiveArr), 0.0);
}

// Discharge of a group in one domain part; the row must lie in the table.
void readMPIDischarge(DataSetRead& d) {
  // Tested before anything is read, so a misplaced F 337 is refused for its position in the file
  // and not for its numbers. FlagMPI has the default 0, hence F 308 must come earlier and carry a
  // value above 0.
  if (FlagMPI == 0)
    d.refuseWith(-1, "Error in control file. The F 337 data set can only be used\nwhen preceded by an F 308 (MPI) data set\n\n");
  int part = 0, group = 0;
  double q = 0.0;
  // The three reads form a chain in which each depends on the one before it. n reaches 3 only when
  // the part, the group and the discharge all converted, in that order.
  int n = d.s.readInt(part) ? 1 : 0;
  if (n == 1 && d.s.readInt(group)) ++n;
  if (n == 2 && d.s.readDouble(q)) ++n;
  if (n != 3) d.refuseWith(1, "Error for F 337 in control: have not read three numbers\n");
  // The second integer is tested before the first, so when both are out of range the message is
  // about the group.
  if (group < 1 || group > 9) d.refuseWith(1, "Error for F 337 in control: 2nd integer not between 1 and 9\n");
  if (part < 0 || part > 99) d.refuseWith(1, "Error for F 337 in control: 1st integer not between 0 and 99\n");
  if (q < 0) d.refuseWith(1, "Error for F 337, group %d, block %d: discharge is too low\n", part, group);
  // The tests above hold the indexes to rows 0 .. 99 and columns 1 .. 9, so column 0 keeps its
  // default. The input "2 3 15.5" stores 15.5 at [2][3], and a later data set with the same two
  // integers would overwrite it.
  dischargesMPI[part][group] = q;
}
void dischargesMPIDefault() {
  // The reference is needed: each row is itself an array, and without the & it would decay to a
  // pointer, on which std::begin doesn't work.
  for (auto& row : dischargesMPI) std::fill(std::begin(row), std::end(row), 0.0);
}

// Values of 0 to 2 for F 343 need no other data set; from 3 on the solver flag must be set. The
// flag is read as it stands at the call, so whatever sets it has to have been read by then.
void casulliBlockCheck(DataSetRead& d) {
  if (BlockCasulli >= 3 && Flag2DAccSolver == 0)
    d.refuseWith(1, "Error for F 343 in control\nThis data set must only be used with the F 168 data set\n\n");
}

// F 350 gives the largest step first and the smallest second, so "10 0.5 0 0" passes while "0.5 10
// 0 0" is refused here. Equal steps are allowed. The entry's bounds test each value by itself;
// only this hook compares the two.
void timestepAccepted(DataSetRead& d) {
  if (minTimeStep > maxTimeStep)
    d.refuse("the smallest time step (%g) must not exceed the largest (%g)", minTimeStep, maxTimeStep);
  d.s.skipSpace();
  // Set after the comparison, so the flag goes on only for a pair of steps that was accepted.
  FlagComputeTimestep = 1;
}
// FlagComputeTimestep isn't among the values of the F 350 entry, so the defaults listed there
// don't cover it and it needs this function. The other flags set by an .after hook and cleared by
// a defaults function follow the same pattern.
void timestepDefault() { FlagComputeTimestep = 0; }

// Keeps a second copy of the interval as it was read. The two variables agree after F 356, but
// without it they differ: the entry gives PointInterval the default 0, while the copy starts at 1.
void pointIntervalCopy(DataSetRead&) { PointIntervalO = PointInterval; }
void pointIntervalDefault() { PointIntervalO = 1; }

// I1 equal to I2 is allowed and gives a range of a single line. With the bound of at least 1 on
// the first value, passing this check means 1 <= I1 <= I2.
void bedStatCheck(DataSetRead& d) {
  if (BedStatI1 > BedStatI2)
    d.refuse("I1 (value no. 1, %d) must not exceed I2 (value no. 2, %d)", BedStatI1, BedStatI2);
}

// The presence of F 363 sets the flag, whatever its numbers are: factors of 1.0 and 1.0, equal to
// the defaults, still turn it on. F 364 and F 368 work in the same way.
void geoScaleOn(DataSetRead&) { FlagGeoScale = 1; }
void geoScaleDefault() { FlagGeoScale = 0; }
void geoMaxMinOn(DataSetRead&) { FlagGeoMaxMin = 1; }
void geoMaxMinDefault() { FlagGeoMaxMin = 0; }
// The F 368 entry requires six numbers, so the flag stands for a complete set of braiding
// parameters.
void braidedOn(DataSetRead&) { FlagBraidedIndex = 1; }
void braidedDefault() { FlagBraidedIndex = 0; }

// Dune profiles: a window of grid lines inside the block grid.
void duneWindowCheck(DataSetRead& d) {
  // I1 equal to I2 passes. The F 370 entry has no .bounds, so the limits on its values are the
  // ones in this function.
  if (WriteDuneI2 < WriteDuneI1)
    d.refuse("the profile runs from I1 (value no. 2, %d) to I2 (value no. 3, %d): I2 must not lie below I1",
             WriteDuneI1, WriteDuneI2);
  // Together with the last test this leaves J from 2 to ynumber - 2: with ynumber at 11, J may be
  // 2 to 9. The limit uses ynumber at the time of the call, so the result depends on a G 1 read
  // before F 370.
  if (WriteDuneJ1 >= ynumber - 1)
    d.refuse("the grid line J (value no. 4, %d) must lie below %d, the second value of G 1 less one, as G 1 stands "
             "here",
             WriteDuneJ1, ynumber - 1);
  // Tested ahead of the lower limit on J, so when both values are wrong the neighbour count is the
  // one reported.
  if (WriteDuneDI < 1) d.refuse("the neighbour count (value no. 5, %d) must be at least 1", WriteDuneDI);
  if (WriteDuneJ1 <= 1) d.refuseWith(1, "Error for F370, 4th parameter must be larger than 1\n");
}

// Grid-split prevention; methods 8..11 take a Froude limit as well.
void readGridSplit(DataSetRead& d) {
  // The integers are read straight into the global variables, each only if the one before it
  // converted. All three are required for each method, also for those that take no Froude limit.
  int n = d.s.readInt(FlagNoGridSplit) ? 1 : 0;
  if (n == 1 && d.s.readInt(gridSplitKant)) ++n;
  if (n == 2 && d.s.readInt(FlagGridsplitBedmove)) ++n;
  if (n != 3) d.refuseWith(1, "Error for F 371 in control: have not read 3 integers\n");
  // The other methods stop here. A fourth number in the file is then not consumed, and FroudeSplit
  // keeps what it had, 1.0 by the default in the F 371 entry. The entry's .readWhen text describes
  // this same condition, so the two must be changed together.
  if (FlagNoGridSplit < 8 || FlagNoGridSplit > 11) return;
  // The limits 0.01 and 10 are themselves allowed. A missing number and one out of range share a
  // message, which prints FroudeSplit as it stands after the read.
  if (!d.s.readDouble(FroudeSplit) || FroudeSplit < 0.01 || FroudeSplit > 10)
    d.refuseWith(1,
                 "Error for F 371 in control: Error for fourth parameter: FroudeSplit = %lf\n\n"
                 "F 371: methods 8 to 11 (value no. 1, %d) take a Froude limit as value no. 4, from 0.01 to 10\n",
                 FroudeSplit, FlagNoGridSplit);
}

// Holds on to the value from the file in a second variable. The default of both is 1, so unlike
// the pair for F 356 they also agree when the data set is absent.
void iter2DMGCopy(DataSetRead&) { Iter2DMGori = Iter2DMG; }
void iter2DMGDefault() { Iter2DMGori = 1; }

// The flag takes the number of its own data set as its value, not 1. Code that tests for 375 can
// tell it from other settings, so don't reduce it to a plain on/off flag.
void scourDepthOn(DataSetRead&) { FlagMinBedLev = 375; }
// F 376 brings the two coefficients BfG_M and BfG_k, and giving it also selects the value 3 for
// FlagBedConcentration. No separate data set is needed to make that choice after it.
void bedFormula3(DataSetRead&) { FlagBedConcentration = 3; }

// Equal levels are accepted. The flag is set only after the comparison, so it goes with a lower
// level that doesn't exceed the upper one.
void flushLevelCheck(DataSetRead& d) {
  if (FlushWaterLevelMin > FlushWaterLevelMax)
    d.refuse("the lower water level (%g) must not exceed the upper (%g)", FlushWaterLevelMin, FlushWaterLevelMax);
  FlagFlushWaterLevel = 1;
}
void flushLevelDefault() { FlagFlushWaterLevel = 0; }

// The default of 1000000 in the F 389 entry is far from 0, so the refusal concerns a 0 written in
// the control file.
void allDataIntervalCheck(DataSetRead& d) {
  if (iterWriteAllData == 0) d.refuse("the interval is 0; an interval of 0 writes nothing, give 1 or more");
}

}  // namespace

// Builds the table that describes each data set of this range. An entry ties global variables to
// their defaults under .values and limits them under .bounds. What a plain list can't express goes
// to a function: .reader for input of its own form, .after for checks across values or for
// switching on a flag, .defaults for state outside .values. A new data set needs an entry here, as
// the functions above take effect only through this table. The numbers 302, 307 and 321 have no
// entry.
std::vector<DataSet> datasetsF300() {
  // The first argument of a bound is the index of the value, counted from 0, whereas the messages
  // count values from 1. In F 314, range(0, 0, 1000) and range(1, 0, 10) limit the first value to
  // 0 .. 1000 and the second to 0 .. 10. A default may lie outside its own bound: F 340 has 0 with
  // a range of 1 .. 9, and F 387 has -1.0 with a minimum of 0, so those values show that the data
  // set was not given. Designated initializers must keep the order in which DataSet declares its
  // members.
  return {
      {.letter = 'F', .number = 301, .values = {D(MaxCrashDef, 1e10)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 301 in control: the divergence bound must be above 0; every flow has a residual "
                  "above 0, so with 0 it would count as diverged in its first iteration\n"},
      {.letter = 'F', .number = 303, .values = {I(FlagFracVer0, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 303 in control\n"},
      {.letter = 'F', .number = 304, .values = {I(FlagBedVer, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 304 in control\n"},
      {.letter = 'F', .number = 305, .values = {I(FlagNewWall, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 305 in control\n", .after = newWallCheck},
      {.letter = 'F', .number = 306, .values = {I(FlagUseBedres, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 306 in control\n"},
      {.letter = 'F', .number = 308, .values = {I(FlagMPI, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 308 in control\n"},
      {.letter = 'F', .number = 309, .values = {I(FlagInterpolNew, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 309 in control\n"},
      {.letter = 'F', .number = 310, .values = {I(FlagFixBed, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 310 in control\n"},
      {.letter = 'F', .number = 311, .values = {I(FlagShallowWater, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 311 in control\n"},
      {.letter = 'F', .number = 312, .values = {I(FlagModEpsilon, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 312 in control\n"},
      {.letter = 'F', .number = 313, .values = {I(FlagKoordinaFix, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 313 in control\n"},
      {.letter = 'F', .number = 314, .values = {I(FlagGenerateUpFlux, 0), I(FlagGenerateDownFlux, 0)}, .bounds = {range(0, 0, 1000), range(1, 0, 10)}, .required = 2,
       .message = "Error for F 314 in control\n"},
      {.letter = 'F', .number = 315, .values = {I(FlagGridMPIboundary, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 315 in control\n"},
      {.letter = 'F', .number = 316, .values = {I(FlagPresMPIboundary, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 316 in control\n"},
      {.letter = 'F', .number = 317, .message = "Error for F 317 in control\n", .reader = readPresUp, .defaults = presUpDefault,
       .repeat = Repeat::ByFirstValue},
      {.letter = 'F', .number = 318, .message = "Error for F 318 in control\n", .reader = readPresDown, .defaults = presDownDefault,
       .repeat = Repeat::ByFirstValue},
      {.letter = 'F', .number = 319, .values = {I(FlagUnstrucMPI, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 319 in control\n"},
      {.letter = 'F', .number = 320, .values = {I(FlagZeroGradSedim, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 320 in control\n"},
      {.letter = 'F', .number = 322, .values = {I(FlagTimeSurf, 0), I(FlagMomentSurf, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 322 in control\n"},
      {.letter = 'F', .number = 323, .values = {I(FlagSurface2, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 323 in control\n"},
      {.letter = 'F', .number = 324, .values = {I(FlagNormStress, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 324 in control\n"},
      {.letter = 'F', .number = 325, .values = {I(FlagSlide, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 325 in control\n"},
      {.letter = 'F', .number = 326, .values = {D(TimeStepThixo, 1.0), I(IterThixo, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 326 in control\n"},
      {.letter = 'F', .number = 327, .values = {I(FlagInvApSmooth, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 327 in control\n"},
      {.letter = 'F', .number = 328, .values = {I(FlagWaterSolveNew, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 328 in control\n"},
      {.letter = 'F', .number = 329, .message = "Error for F 329 in control\n", .reader = readPrintFlags,
       .defaults = printFlagsDefault},
      {.letter = 'F', .number = 330, .values = {I(NoCohesiveDepth, 0)}, .message = "Error for F 330 in control\n",
       .reader = readCohesiveTable, .defaults = cohesiveDefault},
      {.letter = 'F', .number = 331, .values = {I(znumberThixo, 2)}, .bounds = {atLeast(0, 2)}, .required = 1,
       .message = "Error for F 331 in control\n"},
      {.letter = 'F', .number = 332, .values = {D(ThixoExpansion, 1.0)}, .bounds = {atLeast(0, -0.001)}, .required = 1,
       .message = "Error for F 332 in control\n"},
      {.letter = 'F', .number = 333, .values = {I(FlagGT, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 333 in control\n"},
      {.letter = 'F', .number = 334, .values = {D(ThixoSlideModifier, 1.0), D(ThixoCohesiveModifier, 0.2)}, .bounds = {atLeast(0, -0.001), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 334 in control\n"},
      {.letter = 'F', .number = 335, .values = {D(TimeEnd, 1e50)}, .bounds = {atLeast(0, -0.001)}, .required = 1,
       .message = "Error for F 335 in control\n"},
      {.letter = 'F', .number = 336, .values = {I(FlagThixoTimestep, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 336 in control\n"},
      {.letter = 'F', .number = 337, .message = "Error for F 337 in control\n", .reader = readMPIDischarge,
       .defaults = dischargesMPIDefault, .repeat = Repeat::ByFirstTwoValues},
      {.letter = 'F', .number = 338, .values = {D(ThixoMinGamma, 1000.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 338 in control\n"},
      {.letter = 'F', .number = 339, .values = {I(FlagUnstrucThixo, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 339 in control\n"},
      {.letter = 'F', .number = 340, .values = {I(FlagOutflow, 0)}, .bounds = {range(0, 1, 9)}, .required = 1,
       .message = "Error for F 340 in control\n"},
      {.letter = 'F', .number = 341, .values = {I(FlagShallowDamp, 0)}, .bounds = {range(0, 0, 9)}, .required = 1,
       .message = "Error for F 341 in control\n"},
      {.letter = 'F', .number = 342, .values = {I(vectorIter, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 342 in control\n"},
      {.letter = 'F', .number = 343, .values = {I(BlockCasulli, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 343 in control\n", .after = casulliBlockCheck},
      {.letter = 'F', .number = 344, .values = {I(FlagSolverVertTDMA, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 344 in control\n"},
      {.letter = 'F', .number = 345, .values = {D(residualCasulli, 1e-5)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 345 in control\n"},
      {.letter = 'F', .number = 346, .values = {I(FlagFroudeDamp, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 346 in control\n"},
      {.letter = 'F', .number = 347, .values = {I(FlagFixSurfSlide, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 347 in control\n"},
      {.letter = 'F', .number = 348, .values = {I(UnevenConnect, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 348 in control\n"},
      {.letter = 'F', .number = 349, .values = {I(FlagOpenFOAMsurface, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 349 in control\n"},
      // Every step of the sediment loop is at most the largest step (value 1)
      // and at least the smallest, which may not pass it: a largest step of 0
      // gives steps of 0 s, a clock that stands.
      {.letter = 'F', .number = 350, .values = {D(maxTimeStep, 0), D(minTimeStep, 0), D(QRefTimeStep, 0), D(powTimeStep, 0)},
       .bounds = {above(0, 0), atLeast(1, 0), atLeast(2, 0), atLeast(3, 0)}, .required = 4,
       .message = "Error for F 350 in control\n", .after = timestepAccepted, .defaults = timestepDefault},
      {.letter = 'F', .number = 351, .values = {I(solverFroude, 0), D(solverFroudeLimit, 1.0)}, .bounds = {atLeast(0, 0), atLeast(1, 0.0001)}, .required = 2,
       .message = "Error for F 351 in control\n"},
      {.letter = 'F', .number = 352, .values = {I(FlagTFS5, 0), I(FlagTFS6, 0)}, .required = 2,
       .message = "Error for F 352 in control\n"},
      {.letter = 'F', .number = 353, .values = {I(surfaceDownstreamDamp, 1)}, .required = 1,
       .message = "Error for F 353 in control\n"},
      {.letter = 'F', .number = 354, .values = {I(OpenFOAMprintI, 0), I(OpenFOAMprintJ, 0)}, .required = 2,
       .message = "Error for F 354 in control\n"},
      {.letter = 'F', .number = 355, .values = {I(FlagPresSource, 0), D(CoeffPresSource, 0.5)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 355 in control\n"},
      {.letter = 'F', .number = 356, .values = {I(PointInterval, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 356 in control\n", .after = pointIntervalCopy, .defaults = pointIntervalDefault},
      {.letter = 'F', .number = 357, .values = {I(FlagPresSurf, 0), D(CoeffPresSurf, 1e30)}, .bounds = {atLeast(0, -10), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 357 in control\n"},
      {.letter = 'F', .number = 358, .values = {I(BedStatI1, 0), I(BedStatI2, 0), I(BedStatJ1, 0), I(BedStatJ2, 0), D(BedStatTime1, 0), D(BedStatTime2, 0)},
       .bounds = {atLeast(0, 1), countFits(1, 2), countFits(3, 2)}, .required = 6,
       .message = "Error for F 358 in control\n", .after = bedStatCheck},
      {.letter = 'F', .number = 359, .values = {D(SurfULimit, 0), D(SurfUFactor, 0.001)}, .bounds = {atLeast(0, -10), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 359 in control\n"},
      {.letter = 'F', .number = 360, .values = {I(FlagFluxCorr, 0), D(FluxCorrVal, 1.1)}, .bounds = {atLeast(0, 0), atLeast(1, 1e-5)}, .required = 2,
       .message = "Error for F 360 in control\n"},
      {.letter = 'F', .number = 361, .values = {I(FlagSurfSlope, 0), D(SurfSlopeVal, 0)}, .bounds = {atLeast(0, 0), absAtMost(1, 2)}, .required = 2,
       .message = "Error for F 361 in control\n"},
      {.letter = 'F', .number = 362, .values = {I(FlagSetPow, 0)}, .bounds = {range(0, 0, 3)}, .required = 1,
       .message = "Error for F 362 in control\n"},
      {.letter = 'F', .number = 363, .values = {D(geoScaleX, 1.0), D(geoScaleY, 1.0)}, .required = 2,
       .message = "Error for F 363 in control\n", .after = geoScaleOn, .defaults = geoScaleDefault},
      {.letter = 'F', .number = 364, .values = {D(geoMin, 0), D(geoMax, 0)}, .required = 2,
       .message = "Error for F 364 in control\n", .after = geoMaxMinOn, .defaults = geoMaxMinDefault},
      {.letter = 'F', .number = 365, .values = {I(FlagViewInterpol, 0)}, .required = 1,
       .message = "Error for F 365 in control\n"},
      {.letter = 'F', .number = 366, .values = {I(FlagNoImpulse, 0)}, .required = 1,
       .message = "Error for F 366 in control\n"},
      {.letter = 'F', .number = 367, .values = {D(SourceKennedy, -1.0)}, .required = 1,
       .message = "Error for F 367 in control\n"},
      {.letter = 'F', .number = 368, .values = {I(IBraidedStart, 2), D(BraidedTot, 0.001), D(BraidedActive, 0.1), D(BraidedActive2, 0.2), D(BraidedActive3, 0.3), I(BraidCells, 4)}, .required = 6,
       .message = "Error for F 368 in control: have not read 6 numbers\n", .after = braidedOn, .defaults = braidedDefault},
      {.letter = 'F', .number = 369, .values = {I(FlagBugFind, 0)}, .required = 1,
       .message = "Error for F 369 in control: have not read 1 number\n"},
      {.letter = 'F', .number = 370, .values = {I(WriteDuneIter, 0), I(WriteDuneI1, 0), I(WriteDuneI2, 0), I(WriteDuneJ1, 0), I(WriteDuneDI, 0)}, .required = 5,
       .message = "Error for F 370 in control\n", .countMessage = "Error for F 370 in control: have not read 5 integers\n",
       .after = duneWindowCheck},
      {.letter = 'F', .number = 371, .values = {I(FlagNoGridSplit, 0), I(gridSplitKant, 0), I(FlagGridsplitBedmove, 0), D(FroudeSplit, 1.0)},
       .message = "Error for F 371 in control\n", .reader = readGridSplit,
       .readWhen = {nullptr, nullptr, nullptr, "only when the first value is 8..11"}},
      {.letter = 'F', .number = 372, .values = {I(FlagFilterPressure, 0)}, .required = 1,
       .message = "Error for F 372 in control: have not read 1 number\n"},
      {.letter = 'F', .number = 373, .values = {I(FlagPresCorrStab, 0)}, .required = 1,
       .message = "Error for F 373 in control: have not read 1 number\n"},
      {.letter = 'F', .number = 374, .values = {I(Iter2DMG, 1)}, .required = 1,
       .message = "Error for F 374 in control: have not read 1 number\n", .after = iter2DMGCopy, .defaults = iter2DMGDefault},
      {.letter = 'F', .number = 375, .values = {D(MaxDepthScour, 0)}, .bounds = {range(0, 0, 10000)}, .required = 1,
       .message = "Error for F 375 in control", .after = scourDepthOn},
      {.letter = 'F', .number = 376, .values = {D(BfG_M, 0), D(BfG_k, 0)}, .required = 2,
       .message = "Error for F 376 in control: Have not read two numbers", .after = bedFormula3},
      {.letter = 'F', .number = 377, .values = {I(FlagCyclicSstart, 0)}, .required = 1,
       .message = "Error for F 377 in control: Have not read one number"},
      {.letter = 'F', .number = 378, .values = {I(FlagThalweg, 0)}, .required = 1,
       .message = "Error for F 378 in control: Have not read one number"},
      {.letter = 'F', .number = 379, .values = {I(FlagReducePonds, 0), D(CritReducePonds, 5.0), D(ShearReducePonds, 0.001)}, .required = 3,
       .message = "Error for F 379 in control: Have not read three numbers"},
      {.letter = 'F', .number = 380, .values = {I(FlagGridStab7, 0)}, .required = 1,
       .message = "Error for F 380 in control: Have not read one number"},
      {.letter = 'F', .number = 381, .values = {D(FlushWaterLevelMin, 0), D(FlushWaterLevelMax, 0)}, .required = 2,
       .message = "Error for F 381 in control\n", .after = flushLevelCheck, .defaults = flushLevelDefault},
      {.letter = 'F', .number = 382, .values = {I(FlagAddApTrekant, 0)}, .required = 1,
       .message = "Error for F 382 in control: Have not read one number"},
      {.letter = 'F', .number = 383, .values = {I(FlagGridStab6, 0)}, .required = 1,
       .message = "Error for F 383 in control: Have not read one number"},
      {.letter = 'F', .number = 384, .values = {D(OpenFOAMalpha1X, -1e20), D(OpenFOAMalpha1Z, -1e20)}, .required = 2,
       .message = "Error for F 384 in control: Have not read two numbers"},
      {.letter = 'F', .number = 385, .values = {I(FlagCohesion, 0), D(InitValueCohesion, 0)}, .required = 2,
       .message = "Error for F 385 in control: Have not read two numbers"},
      {.letter = 'F', .number = 386, .values = {I(FlagBagger, 0), I(MaxNoBagger, 0)}, .required = 2,
       .message = "Error for F 386 in control: Have not read two integers: Flag + MaxNo"},
      {.letter = 'F', .number = 387, .values = {D(MinDepthGrid, -1.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 387 in control"},
      // A factor of 0 leaves the velocities without their correction: the
      // flow never meets its continuity (the channel diverges at iteration 9).
      {.letter = 'F', .number = 388, .values = {D(relaxSimpleCorr, 1.0)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 388 in control"},
      {.letter = 'F', .number = 389, .values = {I(iterWriteAllData, 1000000)}, .required = 1,
       .message = "Error for F 389 in control", .after = allDataIntervalCheck},
      {.letter = 'F', .number = 390, .values = {I(FlagFixGrid, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 390 in control"},
      {.letter = 'F', .number = 391, .values = {I(FlagGridStab8, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 391 in control"},
      {.letter = 'F', .number = 392, .values = {I(FlagSetZeroBedmove, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 392 in control"},
      {.letter = 'F', .number = 393, .values = {I(FlagSetLimBedOri, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 393 in control"},
      {.letter = 'F', .number = 394, .values = {I(FlagRemovePonds, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 394 in control"},
      {.letter = 'F', .number = 395, .values = {I(FlagModifyGrid, 0), D(MaxModifyGrid, 0), D(DzModifyGrid, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0), atLeast(2, 0)}, .required = 3,
       .message = "Error for F 395 in control"},
      {.letter = 'F', .number = 396, .values = {I(FlagNoSides, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 396 in control"},
      {.letter = 'F', .number = 397, .values = {I(FlagWallLimiterU, 0), I(FlagWallLimiterK, 0), D(WallLimiterU, 0.1), D(WallLimiterK, 0.1)},
       .bounds = {atLeast(0, 0), atLeast(1, 0), range(2, 1e-6, 1000), range(3, 1e-6, 1000)}, .required = 4,
       .message = "Error for F 397 in control"},
      {.letter = 'F', .number = 398, .values = {D(coeffRoughRijn, 3.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 398 in control"},
      {.letter = 'F', .number = 399, .values = {I(FlagErrorKoomin, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 399 in control"},
  };
}

// F data sets 200 to 299.
#include <omp.h>

#include <cmath>
#include <cstdio>

#include "io/dataset.h"
#include "io/kread.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "io/dataset_convert.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"

namespace {

// The machine's thread count, read before any data set changes it.
int machineThreads() {
  // The static is filled on the first call and never again. This matters because
  // omp_set_num_threads lowers what omp_get_max_threads returns: after F 206 2 on a machine with 8
  // threads a fresh query would give 2, and a later F 206 4 would be cut to 2. If OMP_NUM_THREADS
  // is set, the count follows it.
  static const int n = omp_get_max_threads();
  return n;
}

// Thread count: limited to what the machine offers and handed to OpenMP.
// A negative count is refused; 0 becomes one thread after the file is read.
void setThreads(DataSetRead& d) {
  // Works on the stored F 206 value in a fixed order: log it, refuse a negative, limit it, hand it
  // on.
  int maxThreads = machineThreads();
  // Logged before the limit is applied, so the log shows the number that stands in the control
  // file.
  logf("Max. number of threads: %d, value F 206: %d\n", maxThreads, NoProcessesSolver);
  if (NoProcessesSolver < 0) d.refuse("the thread count is %d; it must be 0 or more", NoProcessesSolver);
  // With 8 threads available, F 206 16 becomes 8. NoProcessesSolver itself is changed, so later
  // code sees the limited count.
  if (NoProcessesSolver > maxThreads) NoProcessesSolver = maxThreads;
  // omp_set_num_threads needs a positive argument, so a 0 is not passed on.
  if (NoProcessesSolver > 0) omp_set_num_threads(NoProcessesSolver);
  // Keeps the OpenMP runtime from choosing a smaller team than the one asked for. It applies with
  // a value of 0 as well.
  omp_set_dynamic(0);
}

// Nobody reads this constant. Its initialiser makes the first call of machineThreads while the
// globals of this file are set up, so the stored count is taken before setThreads can change it.
[[maybe_unused]] const int kMachineThreadsAtStart = machineThreads();

// Residual normalisation: velocity and pressure norms follow for set 2.
// The residuals take a scale below 1e-10 as one never set and stop the flow
// at its first iteration: such a scale cannot be meant and is refused here
// with that reason (under F 200 1 the inflow sum, at least 10, multiplies
// the scales of k and epsilon; 1e-10 is kept for both forms).
void refuseUnsetScale(DataSetRead& d, const char* name, int index, double v) {
  // index is the place of the value on the F 200 line counted from 1, where value 1 is the set
  // number; so k is 2 and the pressure is 5. name is put into the text right after "residual
  // scale".
  d.refuseWith(1,
               "Error for F 200 in control\nThe residual scale %s (value %d) is %g: a scale below 1e-10 is taken "
               "as not set, and the flow would stop at its first iteration with \"residual not set\"\n",
               name, index, v);
}

// Runs once the first three values are stored. The row's bounds have then refused negative scales
// of k and epsilon, so the two tests below concern 0 up to just under 1e-10.
void normTail(DataSetRead& d) {
  if (NormK < 1e-10) refuseUnsetScale(d, "of k", 2, NormK);
  if (NormEps < 1e-10) refuseUnsetScale(d, "of epsilon", 3, NormEps);
  // Only set 2 carries its own scales of velocity and pressure. With another set NormVel and
  // NormPres are neither read nor checked here.
  if (FlagNormSet != 2) return;
  // n counts the values found, and the second is tried only when the first was read. It ends as 0,
  // 1 or 2, and the message uses it to say how many were given.
  int n = d.s.readDouble(NormVel) ? 1 : 0;
  if (n == 1 && d.s.readDouble(NormPres)) ++n;
  if (n != 2) d.refuse("F 200 2 needs two more values, the scales of the velocities and of the pressure; %d %s given", n, n == 1 ? "is" : "are");
  // Tested before the 1e-10 limit, which a negative scale would fail as well, so that the message
  // names the sign as the reason.
  if (NormVel < 0 || NormPres < 0)
    d.refuse("the scales of the velocities (%g) and of the pressure (%g) must not be negative", NormVel, NormPres);
  // 0 and 1e-11 are refused here, while exactly 1e-10 passes.
  if (NormVel < 1e-10) refuseUnsetScale(d, "of the velocities", 4, NormVel);
  if (NormPres < 1e-10) refuseUnsetScale(d, "of the pressure", 5, NormPres);
}
// These two scales are not among the values of the F 200 row, since they are read by normTail, so
// their defaults have to be set separately.
void normDefaults() {
  NormVel = 0.001;
  NormPres = 0.001;
}

// Debugging dumps: the iteration is required, the switch is optional.
// F 236 3 divides the slide velocities by the viscosity of its 2nd value.
void slideViscosityCheck(DataSetRead& d) {
  // Written as a negated comparison so that a NaN is refused along with 0 and negative numbers.
  // The default viscosity is 0, so F 236 3 always needs a value of its own. Other first values do
  // not have their viscosity checked here.
  if (FlagThixo == 3 && !(ThixoEddyvisc > 0))
    d.refuseWith(1, "Error for F 236 in control: F 236 3 needs a positive viscosity as its 2nd value\n");
}

// A reader of its own is used because the second value may be left out: F 218 50 is complete and
// leaves the dump switch at 0.
void readStopIter(DataSetRead& d) {
  if (!d.s.readInt(StopIter)) d.refuse("the data set needs an integer, the iteration to stop at, as its first value");
  // The 0 is set by hand, so that a switch left on by an earlier F 218 line does not carry over.
  if (!d.s.readInt(PrintDebugBoogie)) PrintDebugBoogie = 0;
}

// The link weights of the surface equation are numbered 0..21; a higher
// number is accepted and weighs the links by the base formula, as 0 does.
void noteSurfaceWeight(DataSetRead&) {
  // Only a note: F 278 25 stays stored as 25. The row's bound has already refused negative
  // numbers.
  if (FlagTFS3 > 21)
    logf("Warning: F 278 %d names no link weight of the surface equation; the weight of F 278 0 is used\n",
         FlagTFS3);
}

void warnTrekant(DataSetRead&) {
  // The values 1, 5, 10 and 21 pass without a note; any other one, 0 included, is logged. The test
  // does not look at the thread count. F 245 writes the same FlagCorrTrekant but has a different
  // hook, so it does not bring this warning.
  if (FlagCorrTrekant != 1 && FlagCorrTrekant != 5 && FlagCorrTrekant != 10 && FlagCorrTrekant != 21)
    logf("Warning: The F 235 %d data set will only work when\nnot used in combination with the F 206 data set\n\n",
         FlagCorrTrekant);
}

// Discharge of one discharge group (groups 1..9).
void readGroupDischarge(DataSetRead& d) {
  // Both values go to locals first, so discharges is touched only after all checks have passed.
  int g = 0;
  double q = 0.0;
  // Counts the values found; the discharge is tried only after the group was read.
  int n = d.s.readInt(g) ? 1 : 0;
  if (n == 1 && d.s.readDouble(q)) ++n;
  if (n != 2)
    d.refuse("the data set needs 2 values, a discharge group and its discharge; %d %s given", n, n == 1 ? "is" : "are");
  // Must stand before g is used as an index into discharges.
  if (g < 1 || g > 9) d.refuse("the discharge group is %d; groups are numbered 1..9", g);
  if (q < 0) d.refuse("the discharge is %g; it must not be negative", q);
  // A discharge of exactly 0 ends here too, because only numbers from 1e-20 up are accepted.
  if (q < 1e-20) d.refuseWith(1, "Error for F 237, group %d: discharge is too low\n", g);
  // The flow holds the discharge in l/s: one that is no number there cannot
  // be meant.
  if (!std::isfinite(1000.0 * q))
    d.refuseWith(2, "Error for F 237, group %d: the discharge %g m3/s is %g l/s, beyond any number the flow can hold\n",
                 g, q, 1000.0 * q);
  // A NaN slips through the comparisons above and is caught by the isfinite test, as is 1e306
  // m3/s, whose 1e309 l/s exceeds the range of a double. What is stored is therefore finite and at
  // least 1e-20.
  discharges[g] = q;
}
// The value -1 marks a group without an F 237 line. It cannot be confused with a given discharge,
// since readGroupDischarge refuses anything below 1e-20.
void dischargesDefault() {
  for (double& q : discharges) q = -1.0;
}

void readNestTop(DataSetRead& d) {
  // convertValues stores what it can and returns how many values it found. The count is tested
  // before checkBounds, so a missing level is reported as missing and not as out of range.
  int n = convertValues(d);
  if (n != 2) d.refuseWith(1, "Error for F 238 in control\nYou have to give in two numbers: an integer and a float\n\n");
  checkBounds(d);
}

// The row has no bounds; the lower limit of 1 is tested here so that the message can show the
// number given.
void readMoveBedchange(DataSetRead& d) {
  if (convertValues(d) != 1) d.refuseWith(1, "Error for F 242 in control\nHave not read any integer\n");
  // Reached only when a value was read, so the number printed is the one on the line.
  if (NumMoveBedchange < 1)
    d.refuseWith(1, "Error for F 242 in control\nInvalid number on data set: %d\n", NumMoveBedchange);
}

// Acts on the third value of F 245 and only when it is exactly 1. It sets FlagGridStab6 but does
// not clear it, so another value leaves the switch as it was.
void trekantStab(DataSetRead&) {
  if (FlagCorrTrekant3 == 1) FlagGridStab6 = 1;
}

// Shear and Lame moduli of the soil from its Young's modulus and Poisson ratio.
void deriveModuli(DataSetRead&) {
  // For a Young's modulus of 6.5e7 and a Poisson ratio of 0.4 this gives 6.5e7 / 2.8, about
  // 2.32e7.
  GModulus = EModulus / (2.0 * (1.0 + PoissonRatio));
  // With the same numbers it is 2.6e7 / (0.2 * 1.4), about 9.29e7. The divisor reaches zero at a
  // ratio of 0.5, which is where the row's bound on the second value ends; do not widen that
  // bound.
  LModulus = EModulus * PoissonRatio / ((1.0 - 2.0 * PoissonRatio) * (1.0 + PoissonRatio));
}
// Used when there is no F 247 line, in which case deriveModuli does not run. These are fixed
// numbers, not the result of its formulas: writing out F 247 6.5e7 0.4, the defaults of the row,
// gives other moduli than leaving the line away.
void moduliDefaults() {
  GModulus = 6.5e7;
  LModulus = 0.0;
}

// Flocculation needs the sediment methods 2 or 3 (an F 37 earlier in the
// file). F 260 changes no computation, so the line is a note and the run goes
// on; the line after it says so.
void flocNeedsSediment(DataSetRead&) {
  // FlagTSC is the F 37 value read so far. F 260 0 passes without a note whatever the sediment
  // method.
  if (FlagFlocDLL != 0 && FlagTSC <= 1)
    logf("Error in control file. The F 260 data set will only work\nwhen the F 37 data set is set to 2 or 3\n\n"
         "Warning for F 260 in control: the value %d is read and changes no computation; the run goes on\n",
         FlagFlocDLL);
}

// The first test stops the run, the second only logs. A relaxation factor of exactly 1 would make
// 1 - r zero, and the negated comparison refuses a NaN too. Outside 11..15 a factor of 1 or more
// is let through.
void coupledNestingNote(DataSetRead& d) {
  // The values 11..15 divide the coarse coefficients by 1 - r.
  if (FlagCoupledNesting >= 11 && FlagCoupledNesting <= 15 && !(RelaxCoupledNesting < 1.0))
    d.refuseWith(2, "Error for F 261 in control\nThe relaxation factor of the values 11..15 must be below 1\n");
  // Sees the thread count only if F 206 stands before F 261 in the control file; in the opposite
  // order no warning appears.
  if (NoProcessesSolver >= 1 && (FlagCoupledNesting == 16 || FlagCoupledNesting == 18))
    logf("Warning: The combination of F 206 and F 261 data sets in the control file will\ngive incorrect residuals\n");
}

// Update mode imposed on one discharge group (groups 1..9).
void readGroupUpdate(DataSetRead& d) {
  // Built like readGroupDischarge: read into locals, count, check the group, check the value, and
  // store only at the end.
  int g = 0, u = 0;
  int n = d.s.readInt(g) ? 1 : 0;
  if (n == 1 && d.s.readInt(u)) ++n;
  if (n != 2)
    d.refuse("the data set needs 2 integers, a discharge group and its update mode; %d %s given", n,
             n == 1 ? "is" : "are");
  // Protects the write into updates below, which uses g as its index.
  if (g < 1 || g > 9) d.refuse("the discharge group is %d; groups are numbered 1..9", g);
  // Refusing negative modes keeps -1 free as the mark that updatesDefault puts on groups without
  // an F 263 line.
  if (u < 0) d.refuse("the update mode is %d; it must be 0 or more", u);
  updates[g] = u;
}
// Slot 0 is filled as well, although no data set can address it, since groups start at 1.
void updatesDefault() {
  for (int& u : updates) u = -1;
}

void readOpenMPSwitches(DataSetRead& d) {
  int n = convertValues(d);
  // A single integer gets a message of its own that shows the default line; an empty data set
  // falls to the general message after it.
  if (n == 1) d.refuseWith(1, "Error for F 269 in control\nThe data set needs two integers. Default F 269 1 1\n");
  if (n != 2) d.refuse("the data set needs 2 integers; %d %s given", n, n == 1 ? "is" : "are");
  // Comes last, so that the limits are applied only when both switches have really been read.
  checkBounds(d);
}

// Checks the values itself, because how many are needed depends on the first one.
void readGENMIX(DataSetRead& d) {
  if (!d.s.readInt(FlagGENMIX)) d.refuse("the data set needs an integer as its first value");
  if (FlagGENMIX < 0) d.refuse("the first value is %d; it must be 0 or more", FlagGENMIX);
  // For other first values the rest of the line is left unread and coeffEps keeps its value. F 273
  // 1 0.5 therefore does not change the coefficient.
  if (FlagGENMIX != 2) return;
  if (!d.s.readDouble(coeffEps) || coeffEps < 0)
    d.refuseWith(1, "Error for 2nd parameter on F 273 data set in control file\nF 273: with the first value 2 the "
                    "second is a number of 0 or more\n");
}

// F 287 1 is complete with one value, while F 287 6 0.5 2.0 needs all three.
void readGlobFlux(DataSetRead& d) {
  if (!d.s.readInt(FlagGlobFlux)) d.refuse("the data set needs an integer as its first value");
  if (FlagGlobFlux < 0) d.refuse("the first value is %d; it must be 0 or more", FlagGlobFlux);
  // The two limits belong to the value 6 alone; otherwise they are neither read nor checked.
  if (FlagGlobFlux != 6) return;
  // Counts the limits found after the 6, for use in the message below.
  int n = d.s.readDouble(GlobFluxLim1) ? 1 : 0;
  if (n == 1 && d.s.readDouble(GlobFluxLim2)) ++n;
  if (n != 2)
    d.refuseWith(1, "Error for F 287 6 in control\nF 287: F 287 6 needs two limits after the 6; %d %s given\n", n,
                 n == 1 ? "is" : "are");
  // The two comparisons also hold the second limit at 0 or more, since it may not be below the
  // first. Equal limits are accepted; 2.0 0.5 is refused.
  if (GlobFluxLim1 < 0 || GlobFluxLim1 > GlobFluxLim2)
    d.refuseWith(1,
                 "Error for F 287 6 in control\nF 287: the limits %g and %g must hold 0 <= first <= second\n",
                 GlobFluxLim1, GlobFluxLim2);
}

void readThixoModes(DataSetRead& d) {
  int n = convertValues(d);
  // The number found is printed in the message, so the test must stay ahead of checkBounds, which
  // would otherwise look at modes that were not read.
  if (n < 4)
    d.refuseWith(1, "Error for F 289 in control\nThere should be four integers on the data set. Now there is %d\n", n);
  checkBounds(d);
}

// Logged for any accepted F 291 line, whatever its values and whatever F 206 says. The run goes
// on.
void dampNote(DataSetRead&) { logf("Warning: The F 291 data set parameters will mostly only work\nwith F 206 0\n\n"); }

// Although its text begins with "Warning", this refuses the data set with status 1. Only the value
// 1 is tested, so the 5 named in the message gets past. F 168 and F 102 count as they stand when F
// 292 is handled, so the combination is noticed only if both come before it.
void innerTimestepCheck(DataSetRead& d) {
  if (FlagInnerTimestep == 1 && Flag2DAccSolver >= 1 && FlagMinLevUnstruc >= 1)
    d.refuseWith(1,
                 "Warning for F 292 and F 168 and F 102 in control file\n"
                 "Combining these three data sets can lead to instabilities\n"
                 "If you still want to do this, use an integer 5 instead of 1 on the F 292 data set\n\n");
}

// Residual history: F 293 asks for a new `trivik`. Nothing is made at
// reading: once the whole control file has passed its checks the header is
// due (createControlOutputFiles), and the first line of residuals writes it,
// so that a run refused at reading or before its first iteration leaves no
// file behind.
bool trivikAsked = false;
// Set by any accepted F 293 line, also F 293 0, because the hook does not look at FlagTrivik.
void askTrivik(DataSetRead&) { trivikAsked = true; }
// Serves as the defaults hook of F 293, so that a request from an earlier reading in the same
// process is dropped.
void trivikNotAsked() { trivikAsked = false; }

}  // namespace

// Creates nothing itself, but passes the request on to the flow through TrivikHeaderDue. Call it
// only after the whole control file has been read and accepted; earlier, an F 293 still to come
// would be missed. It also clears the flag when no header was asked for.
void createControlOutputFiles() { TrivikHeaderDue = trivikAsked; }

// Here each row spells out its message, since there is no helper to fill it in; a new row has to
// do the same. Rows with a reader leave the count and the limits to that function, so a bound
// added to such a row works only if the reader calls checkBounds. FlagCorrTrekant stands in both F
// 235 and F 245, so when a control file has both, the later line decides. F 237 and F 263 are
// marked ByFirstValue because they come once per discharge group. The text in readWhen must follow
// the condition in its reader.
std::vector<DataSet> datasetsF200() {
  return {
      {.letter = 'F', .number = 200, .values = {I(FlagNormSet, 0), D(NormK, 0.0001), D(NormEps, 0.0001)},
       .bounds = {atLeast(0, 1), atLeast(1, 0), atLeast(2, 0)}, .required = 3,
       .message = "Error for F 200 in control", .after = normTail, .defaults = normDefaults},
      {.letter = 'F', .number = 201, .values = {I(VegVars, 1), I(VegLevels, 4), I(VegTimes, 1)}, .bounds = {range(0, 1, 5), atLeast(1, 1), atLeast(2, 1), countFits(2, 1)}, .required = 3,
       .message = "Error for F 201 in control"},
      {.letter = 'F', .number = 202, .values = {I(FlagLogInflow, 0), D(XksInflow, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 202 in control"},
      {.letter = 'F', .number = 203, .values = {I(FlagVertVelStab, 0)}, .required = 1,
       .message = "Error for F 203 in control"},
      {.letter = 'F', .number = 204, .values = {D(sizeBedCritCorr, 0)}, .required = 1,
       .message = "Error for F 204 in control"},
      {.letter = 'F', .number = 205, .values = {I(FlagSkewedBedchange, 0), D(f205param, 2.0)}, .bounds = {atLeast(1, 0)}, .required = 2,
       .message = "Error for F 205 in control\nTwo parameters are needed, one integer and one float\nThe float should be larger than 0.0\n"},
      {.letter = 'F', .number = 206, .values = {I(NoProcessesSolver, 0)}, .required = 1,
       .message = "Error for F 206 in control", .after = setThreads},
      {.letter = 'F', .number = 208, .values = {I(FlagTimeOrder, 0)}, .required = 1,
       .message = "Error for F 208 in control\n"},
      {.letter = 'F', .number = 209, .values = {D(MaxDepth209, -1.0)}, .required = 1,
       .message = "Error for F 209 in control"},
      {.letter = 'F', .number = 210, .values = {I(FlagBankErosion, 0)}, .required = 1,
       .message = "Error for F 210 in control"},
      {.letter = 'F', .number = 212, .values = {I(FlagWriteSpecial, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 212 in control\n"},
      {.letter = 'F', .number = 213, .values = {I(FlagLEA1, 0), D(CoeffLEA1, 0)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 213 in control\n"},
      {.letter = 'F', .number = 214, .values = {I(FlagLEA2, 0), D(CoeffLEA2_teta, 0), D(CoeffLEA2_k2, 0), D(CoeffLEA2_k3, 0), D(CoeffLEA2_k4, 0)}, .bounds = {atLeast(0, 0)}, .required = 5,
       .message = "Error for F 214 in control\n"},
      {.letter = 'F', .number = 215, .values = {I(FlagLEA3, 0), D(CoeffLEA3, 0)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 215 in control\n"},
      {.letter = 'F', .number = 216, .values = {I(FlagLEA4, 0), D(CoeffLEA4_teta, 0)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 216 in control\n"},
      {.letter = 'F', .number = 217, .values = {I(FlagLEA5, 0), D(CoeffLEA5_Ub, 0), D(CoeffLEA5_teta, 0)}, .bounds = {atLeast(0, 0)}, .required = 3,
       .message = "Error for F 217 in control\n"},
      {.letter = 'F', .number = 218, .values = {I(StopIter, -10), I(PrintDebugBoogie, 0)},
       .message = "Error for F 218 in control", .reader = readStopIter},
      {.letter = 'F', .number = 219, .values = {I(FlagFlush, 0)}, .required = 1,
       .message = "Error for F 219 in control"},
      {.letter = 'F', .number = 221, .values = {I(FlagStopTime, 0)}, .required = 1,
       .message = "Error for F 221 in control"},
      {.letter = 'F', .number = 222, .values = {I(FlagBedDownstream, 1)}, .required = 1,
       .message = "Error for F 222 in control"},
      {.letter = 'F', .number = 223, .values = {I(ompbugtrap, 0)}, .required = 1,
       .message = "Error for F 223 in control"},
      {.letter = 'F', .number = 224, .values = {D(SurfResCrit, 100.0)}, .required = 1,
       .message = "Error for F 224 in control"},
      {.letter = 'F', .number = 225, .values = {D(ScaleGeodataMult, 1.0), D(ScaleGeodataAdd, 0)}, .required = 2,
       .message = "Error for F 225 in control"},
      {.letter = 'F', .number = 226, .values = {I(FlagSurfFlux, 0)}, .required = 1,
       .message = "Error for F 226 in control"},
      {.letter = 'F', .number = 227, .values = {I(TFSfroudeforward, 1)}, .required = 1,
       .message = "Error for F 227 in control"},
      {.letter = 'F', .number = 229, .values = {I(FlagPreventDiv, 0)}, .required = 1,
       .message = "Error for F 229 in control"},
      {.letter = 'F', .number = 230, .values = {I(FlagTiltSurf, 0)}, .required = 1,
       .message = "Error for F 230 in control"},
      {.letter = 'F', .number = 231, .values = {I(FlagGridIter, 0)}, .required = 1,
       .message = "Error for F 231 in control"},
      {.letter = 'F', .number = 232, .values = {I(FlagGridCNO, 1), I(FlagGridQexpand, 0), D(FlagGridVVANG, 0)}, .required = 3,
       .message = "Error for F 232 in control"},
      {.letter = 'F', .number = 233, .values = {I(FlagNonHydrostaticSurf, 0)}, .required = 1,
       .message = "Error for F 233 in control"},
      {.letter = 'F', .number = 234, .values = {I(FlagSurfPresDownstream, 0)}, .required = 1,
       .message = "Error for F 234 in control\n"},
      {.letter = 'F', .number = 235, .values = {I(FlagCorrTrekant, 0)}, .required = 1,
       .message = "Error for F 235 in control\n", .after = warnTrekant},
      {.letter = 'F', .number = 236, .values = {I(FlagThixo, 0), D(ThixoEddyvisc, 0), D(ThixoCritshear, 0), D(ThixoMySlope, 0.8)}, .required = 4,
       .message = "Error for F 236 in control\n", .after = slideViscosityCheck},
      {.letter = 'F', .number = 237, .message = "Error for F 237 in control\n", .reader = readGroupDischarge,
       .defaults = dischargesDefault, .repeat = Repeat::ByFirstValue},
      {.letter = 'F', .number = 238, .values = {I(FlagNestTop, 0), D(LevelNestTop, -20000)}, .bounds = {atLeast(0, 0), atLeast(1, -20000)}, .required = 2,
       .message = "Error for F 238 in control\n", .reader = readNestTop},
      {.letter = 'F', .number = 239, .values = {I(iterSurfSolv1, 50), I(iterSurfSolv2, 350)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 239 in control\n"},
      {.letter = 'F', .number = 241, .values = {I(NestSurf, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 241 in control\n"},
      {.letter = 'F', .number = 242, .values = {I(NumMoveBedchange, 100)}, .required = 1,
       .message = "Error for F 242 in control\n", .reader = readMoveBedchange},
      {.letter = 'F', .number = 244, .values = {D(relaxTrekant1, 0.5), D(relaxTrekant2, 0.8)}, .bounds = {range(0, 0, 1), range(1, 0, 1)}, .required = 2,
       .message = "Error for F 244 in control\n"},
      {.letter = 'F', .number = 245, .values = {I(FlagCorrTrekant, 0), I(FlagCorrTrekant2, 0), I(FlagCorrTrekant3, 0)}, .required = 3,
       .message = "Error for F 245 in control\n", .after = trekantStab},
      {.letter = 'F', .number = 246, .values = {I(FlagSurfLimit1, 0), I(FlagSurfLimit2, 0), I(FlagSurfLimit3, 0), D(Diffslope, 100.0)}, .required = 4,
       .message = "Error for F 246 in control, not correct number of parameters\n"},
      {.letter = 'F', .number = 247, .values = {D(EModulus, 6.5e7), D(PoissonRatio, 0.4)}, .bounds = {Bound{1, 0, 0.5, false, true}, range(0, 1e5, 5e10)}, .required = 2,
       .message = "Error for F 247 in control\n", .after = deriveModuli, .defaults = moduliDefaults},
      {.letter = 'F', .number = 248, .values = {I(FlagSoilStress, 0)}, .required = 1,
       .message = "Error for F 248 in control\n"},
      {.letter = 'F', .number = 249, .values = {I(FlagAllowNegatveSedimentthickness, 0)}, .required = 1,
       .message = "Error for F 249 in control\n"},
      {.letter = 'F', .number = 250, .values = {I(kSurf2, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 250 in control\n"},
      {.letter = 'F', .number = 251, .values = {I(FlagShields, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 251 in control\n"},
      {.letter = 'F', .number = 252, .values = {D(relaxOutFlux, 0.9)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 252 in control\n"},
      {.letter = 'F', .number = 253, .values = {I(FlagImplicitSedim, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 253 in control\n"},
      {.letter = 'F', .number = 254, .values = {D(TFS17WeightPresCorr, 0.5)}, .required = 1,
       .message = "Error for F 254 in control\n"},
      {.letter = 'F', .number = 255, .values = {I(FlagBedchangeOption, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 255 in control\n"},
      // A limit of 0 resets every concentration to 0: the sediment the inflow
      // brings vanishes from the balance (the trench: 100 % of a step).
      {.letter = 'F', .number = 256, .values = {D(MaxBedConc, 0.1)}, .bounds = {above(0, 0)}, .required = 1,
       .message = "Error for F 256 in control\n", .countMessage = "Error for F 256 in control\nHave not read any floating point number\n"},
      {.letter = 'F', .number = 257, .values = {I(FlagCrashGrid, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 257 in control\n"},
      {.letter = 'F', .number = 258, .values = {I(FlagStressTerm, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 258 in control\n"},
      {.letter = 'F', .number = 259, .values = {I(FlagStressStrain, 9)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 259 in control\n"},
      {.letter = 'F', .number = 260, .values = {I(FlagFlocDLL, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 260 in control\n", .after = flocNeedsSediment},
      {.letter = 'F', .number = 261, .values = {I(FlagCoupledNesting, 0), D(RelaxCoupledNesting, 0.5)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 261 in control\n", .after = coupledNestingNote},
      {.letter = 'F', .number = 262, .values = {I(FlagGroundwater, 0), D(Conductivity, kDefaultConductivity)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 262 in control\n"},
      {.letter = 'F', .number = 263, .message = "Error for F 263 in control\n", .reader = readGroupUpdate,
       .defaults = updatesDefault, .repeat = Repeat::ByFirstValue},
      {.letter = 'F', .number = 264, .values = {I(FlagDensityAlgo, 0)}, .required = 1,
       .message = "Error for F 264 in control\n"},
      {.letter = 'F', .number = 265, .values = {D(di_graph, 0.5)}, .bounds = {range(0, 0.001, 0.999)}, .required = 1,
       .message = "Error for F 265 in control\n"},
      {.letter = 'F', .number = 266, .values = {I(FlagGLEA, 0), D(SlopeGLEA, 0.65), D(CohesionGLEA, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0), atLeast(2, 0)}, .required = 3,
       .message = "Error for F 266 in control\n"},
      {.letter = 'F', .number = 267, .values = {I(FlagNoContour, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 267 in control\n"},
      {.letter = 'F', .number = 268, .values = {I(FlagViewNested, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 268 in control\n"},
      {.letter = 'F', .number = 269, .values = {I(FlagOpenMP[10], 1), I(FlagOpenMP[11], 1)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 269 in control\n", .reader = readOpenMPSwitches},
      {.letter = 'F', .number = 270, .values = {I(IterAvalanche, 0), D(AngleAvalancheUp, 0), D(AngleAvalanche, 1.0)},
       .bounds = {atLeast(0, 0), range(1, 0.01, 70), range(2, 0.01, 70)}, .required = 3,
       .message = "Error for F 270 in control"},
      {.letter = 'F', .number = 271, .values = {I(FlagTFS2, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 271 in control\n"},
      {.letter = 'F', .number = 272, .values = {I(FlagKatoLaunder, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 272 in control\n"},
      {.letter = 'F', .number = 273, .values = {I(FlagGENMIX, 0), D(coeffEps, 1.0)},
       .message = "Error for F 273 in control\n", .reader = readGENMIX,
       .readWhen = {nullptr, "only when the first value is 2"}},
      {.letter = 'F', .number = 274, .values = {I(FlagBedAngles, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 274 in control\n"},
      {.letter = 'F', .number = 275, .values = {D(EpsilonCs1, 1.44), D(EpsilonCs2, 1.92)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 275 in control\n"},
      {.letter = 'F', .number = 276, .values = {I(FlagInOutLevels, 1)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 276 in control\n"},
      {.letter = 'F', .number = 277, .values = {I(FlagBedDefect, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 277 in control\n"},
      {.letter = 'F', .number = 278, .values = {I(FlagTFS3, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 278 in control\n", .after = noteSurfaceWeight},
      {.letter = 'F', .number = 279, .values = {I(FlagShearNB, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 279 in control\n"},
      {.letter = 'F', .number = 280, .values = {I(FlagNestFluxInterpol, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 280 in control\n"},
      {.letter = 'F', .number = 281, .values = {I(FlagDuneEddy, 0), D(DuneEddyFactor, 1.0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 281 in control\n"},
      {.letter = 'F', .number = 282, .values = {I(FlagUpdateDownwind, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 282 in control\n"},
      {.letter = 'F', .number = 283, .values = {I(FlagSurfLimit4, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 283 in control\n"},
      {.letter = 'F', .number = 284, .values = {I(FlagTFS4, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 284 in control\n"},
      {.letter = 'F', .number = 285, .values = {I(FlagBedConcentration, 0), I(FlagBedSlope, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0)}, .required = 2,
       .message = "Error for F 285 in control\n"},
      {.letter = 'F', .number = 287, .values = {I(FlagGlobFlux, 0), D(GlobFluxLim1, 0.5), D(GlobFluxLim2, 2.0)},
       .message = "Error for F 287 in control\n", .reader = readGlobFlux,
       .readWhen = {nullptr, "only when the first value is 6", "only when the first value is 6"}},
      {.letter = 'F', .number = 289, .values = {I(FlagThixoDamp, 0), I(FlagThixoGrid, 0), I(FlagThixoDampAp, 0), I(FlagThixoDampVel, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0), atLeast(2, 0), atLeast(3, 0)}, .required = 4,
       .message = "Error for F 289 in control\n", .reader = readThixoModes},
      {.letter = 'F', .number = 290, .values = {D(GammaVertCoeff1, 0), D(GammaVertCoeff2, 0)}, .bounds = {atLeast(0, 0)}, .required = 2,
       .message = "Error for F 290 in control\n"},
      {.letter = 'F', .number = 291, .values = {I(FlagDamp1, 0), I(FlagDamp2, 0), I(FlagDamp3, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 0), atLeast(2, 0)}, .required = 3,
       .message = "Error for F 291 in control\n", .after = dampNote},
      {.letter = 'F', .number = 292, .values = {I(FlagInnerTimestep, 0), D(InnerTimestep, 0)}, .bounds = {atLeast(0, 0), atLeast(1, 1e-20)}, .required = 2,
       .message = "Error for F 292 in control\n", .after = innerTimestepCheck},
      {.letter = 'F', .number = 293, .values = {I(FlagTrivik, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 293 in control\n", .after = askTrivik, .defaults = trivikNotAsked},
      {.letter = 'F', .number = 294, .values = {I(InspaceAlloc, 0)}, .bounds = {atLeast(0, 0), countFits(0, 2)}, .required = 1,
       .message = "Error for F 294 in control\n"},
      {.letter = 'F', .number = 295, .values = {D(RoughnessFactor, 1.0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 295 in control\n"},
      {.letter = 'F', .number = 296, .values = {I(FlagTimeSIMPLE, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 296 in control\n"},
      {.letter = 'F', .number = 297, .values = {I(FlagWriteUnstruc, 3)}, .bounds = {range(0, 2, 4)}, .required = 1,
       .message = "Error for F 297 in control\n"},
      {.letter = 'F', .number = 298, .values = {I(OpenFOAMsides, 0), D(OpenFOAMinLevel, 1e20), D(OpenFOAMoutLevel, 1e20)}, .bounds = {atLeast(0, 0), atMost(1, 2e20), atMost(2, 2e20)}, .required = 3,
       .message = "Error for F 298 in control\n"},
      {.letter = 'F', .number = 299, .values = {I(FlagUnstrucWedge, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error for F 299 in control\n"},
  };
}

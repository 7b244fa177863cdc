// G data sets.
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/dataset.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runerror.h"

namespace {

// Record lists: the counter is raised first and tested against the last
// record the table holds; a full list ends the run before the record is read.
int nextRecord(DataSetRead& d, int& no, int last, const char* limitMessage, int status = 1) {
  // Since the counter goes up before it is used, records sit at 1..last and entry 0 stays unused.
  // With last = 19 the twentieth data set raises the counter to 20 and is refused before entry 20
  // is touched. The number returned is used as an index at once, so refuseWith must not come back
  // here.
  ++no;
  if (no > last) d.refuseWith(status, "%s", limitMessage);
  return no;
}

// Reads n integers the data set needs, one at a time.
void needInts(DataSetRead& d, int* const* targets, int n) {
  // The targets are filled in the order of the array, which therefore has to follow the order of
  // the values in the data set.
  for (int i = 0; i < n; ++i) d.need(*targets[i]);
}

// The rule of a window of columns that must lie inside the block grid as
// G 1 stands where the data set is read.
std::string windowRule(int i1, int i2, int j1, int j2) {
  // The text is built in a local buffer and returned as a string, because the callers hand it on
  // as an argument to the refusal. snprintf cuts the text at the buffer size, so a longer sentence
  // needs a larger buffer.
  char b[300];
  std::snprintf(b, sizeof b,
                "the window i %d..%d, j %d..%d must hold 2 <= i1 <= i2 <= %d and 2 <= j1 <= j2 <= %d (the first two "
                "values of G 1 as they stand here)",
                i1, i2, j1, j2, xnumber, ynumber);
  return b;
}

// The rule of a box of cells i1..i2, j1..j2, k1..k2 of the block grid.
std::string cellBoxRule(int i1, int i2, int j1, int j2, int k1, int k2) {
  // Cells run one further than the lines of windowRule: with xnumber 300 the cells are i 2..301,
  // while a column window ends at 300.
  char b[300];
  std::snprintf(b, sizeof b,
                "the cells i %d..%d, j %d..%d, k %d..%d must start at 2 or more and end at most at i %d, j %d, k %d "
                "(the first three values of G 1 plus one, as they stand here)",
                i1, i2, j1, j2, k1, k2, xnumber + 1, ynumber + 1, znumber + 1);
  return b;
}

// G 1: the bed-cell capacity (xnumber+3)(ynumber+3) is the element count of
// every per-bed-cell array and is counted in int; sizes whose capacity does
// not fit are refused before anything is computed from them.
void checkGridSizes(DataSetRead& d) {
  // Both factors are widened before the multiplication; in int the product could overflow and pass
  // the test. With 32-bit int, 46337 x 46337 lines give 46340 x 46340 = 2147395600 columns, which
  // fits, while 46338 x 46338 give 2147488281, which is refused.
  const long long capacity = (static_cast<long long>(xnumber) + 3) * (static_cast<long long>(ynumber) + 3);
  if (capacity > INT_MAX)
    d.refuse("the block grid of %d x %d lines holds (%d + 3) x (%d + 3) = %lld water columns; at most %d can be counted",
             xnumber, ynumber, xnumber, ynumber, capacity, INT_MAX);
}

// G 2: a column window that nothing uses.
void checkBlok(DataSetRead& d) {
  // Testing the lower end against 2, the ends against each other and the upper end against the
  // grid is enough to place both ends inside it. A window of a single line (iblok1 = iblok2) is
  // accepted.
  if (iblok1 < 2 || iblok1 > iblok2 || iblok2 > xnumber || jblok1 < 2 || jblok1 > jblok2 || jblok2 > ynumber)
    d.refuse("%s", windowRule(iblok1, iblok2, jblok1, jblok2).c_str());
}

// G 3 and G 30: the level table, znumber values, none below the one before.
void readLevels(DataSetRead& d, bool g3) {
  // zdistrib holds the levels of every znumber the block grid accepts.
  if (znumber > MaxZnumber) {
    // This is tested before the loop, because the loop stores each level as it is read. The G 3
    // text names level MaxZnumber + 1, the first one that has no place in the table.
    if (g3)
      d.refuseWith(1, "Input error for G 3 in control, j= %d\nG 3: the level table holds at most %d levels; G 1 gives %d\n",
                   MaxZnumber + 1, MaxZnumber, znumber);
    d.refuse("the level table holds at most %d levels; G 1 gives %d", MaxZnumber, znumber);
  }
  // Levels are stored at 1..znumber, so the znumber in force when the data set is read decides how
  // many values are taken.
  for (int j = 1; j <= znumber; ++j) {
    bool ok = d.s.readDouble(zdistrib[j]);
    // G 3 starts a new table: entry 0 takes the first level, and that level is compared with
    // nothing. G 30 leaves entry 0 alone and compares its first level with it, so after
    // zdistribDefault a first level below 0 is refused.
    if (ok && g3 && j == 1) zdistrib[0] = zdistrib[1];
    // Equal neighbours pass; only a drop is refused. A failed read is tested first, so a level
    // that was not given is never compared.
    bool refused = !ok || ((!g3 || j > 1) && zdistrib[j] < zdistrib[j - 1]);
    if (refused) {
      // The rule is worked out once and used by both data sets; G 3 then sends it with its own
      // full text and status 1, G 30 through refuse.
      char rule[160];
      if (!ok)
        std::snprintf(rule, sizeof rule, "level no. %d of the %d that G 1 asks for is not given", j, znumber);
      else
        std::snprintf(rule, sizeof rule, "level no. %d (%g) lies below the one before it (%g); the levels rise", j,
                      zdistrib[j], zdistrib[j - 1]);
      if (g3) d.refuseWith(1, "Input error for G 3 in control, j= %d\nG 3: %s\n", j, rule);
      d.refuse("%s", rule);
    }
  }
  // The flag is raised only after the whole table has been accepted, and G 30 leaves it as it was.
  if (g3) FlagReadG3 = 1;
}
void readG3(DataSetRead& d) { readLevels(d, true); }
void readG30(DataSetRead& d) { readLevels(d, false); }

void zdistribDefault() {
  std::fill(std::begin(zdistrib), std::end(zdistrib), 0.0);
  for (int k = 0; k <= 10; ++k) zdistrib[k + 1] = 0.1 * k;
  FlagReadG3 = 0;
}

// G 4 and G 5: point sources, then one value per size.
bool inBox(int i, int j, int k) {
  // Each index is tested against 0 first, so the subtraction works on a value of 0 or more and
  // cannot underflow. With xnumber 300 the index i may be 0..304, a wider range than the 2..301 of
  // cellBoxRule.
  return i >= 0 && i - 4 <= xnumber && j >= 0 && j - 4 <= ynumber && k >= 0 && k - 4 <= znumber;
}
std::string boxRule(int i, int j, int k) {
  char b[300];
  std::snprintf(b, sizeof b,
                "the point i %d, j %d, k %d must have each index 0 or more and i at most %d, j at most %d, k at most "
                "%d (the first three values of G 1 plus 4)",
                i, j, k, xnumber + 4, ynumber + 4, znumber + 4);
  return b;
}
void readPointValues(DataSetRead& d) {
  // The values are numbered from 1, one per size; with lnumber 0 nothing is read.
  for (int l = 1; l <= lnumber; ++l) d.need(pointsource[l]);
}
void readG4(DataSetRead& d) {
  int* t[] = {&i_pointsource, &j_pointsource, &k_pointsource};
  // The total depends on lnumber, so G 1 has to be in force by now: three indexes and two sizes
  // make 5 values.
  d.needs(3 + lnumber);
  needInts(d, t, 3);
  // The point is tested before the source values are read, so a wrong index is reported ahead of a
  // missing value.
  if (!inBox(i_pointsource, j_pointsource, k_pointsource)) d.refuse("%s", boxRule(i_pointsource, j_pointsource, k_pointsource).c_str());
  readPointValues(d);
}
void readG5(DataSetRead& d) {
  // The indexes come in pairs per direction, first and second i, then j, then k. The first of each
  // pair goes into the same variables that G 4 fills, so the data set read later replaces the
  // point of the earlier one.
  int* t[] = {&i_pointsource, &i2_pointsource, &j_pointsource, &j2_pointsource, &k_pointsource, &k2_pointsource};
  d.needs(6 + lnumber);
  needInts(d, t, 6);
  // The corners are tested one after the other so that the report can tell which of them is
  // outside; the order of the two is looked at only when both lie in the box.
  if (!inBox(i_pointsource, j_pointsource, k_pointsource))
    d.refuseWith(1, "Input error for G 5 in control\nWrong first indexes\nG 5: %s\n",
                 boxRule(i_pointsource, j_pointsource, k_pointsource).c_str());
  if (!inBox(i2_pointsource, j2_pointsource, k2_pointsource))
    d.refuseWith(1, "Input error for G 5 in control\nWrong second indexes\nG 5: %s\n",
                 boxRule(i2_pointsource, j2_pointsource, k2_pointsource).c_str());
  // Equal indexes are allowed, so a source may be one cell thick in any direction.
  if (i_pointsource > i2_pointsource || j_pointsource > j2_pointsource || k_pointsource > k2_pointsource)
    d.refuseWith(1,
                 "Input error for G 5 in control\nWrong match beween indexes\nG 5: the first indexes (%d %d %d) must "
                 "not exceed the second (%d %d %d)\n",
                 i_pointsource, j_pointsource, k_pointsource, i2_pointsource, j2_pointsource, k2_pointsource);
  readPointValues(d);
}
// The table at the end registers this under G 4 only, though G 5 fills the same array.
void pointsourceDefault() { std::fill(std::begin(pointsource), std::end(pointsource), 0.0); }

// G 6 and G 62: the reference of the free surface. kSurf and kSurf2 name
// discharge groups, whose records are numbered 0..9.
// G 6 does not read kSurf2 (G 62 and F 250 do), so it does not test it.
bool surfaceValuesAccepted(double convMax, bool withKSurf2) {
  // Both data sets share this test and differ in the upper limit of the convergence value and in
  // whether kSurf2 counts. The conditions state what is accepted, so a relaxation or limit that is
  // not a number fails its comparisons and is refused.
  return iSurf >= 0 && iSurf <= MaxCeller && jSurf >= 0 && kSurf >= 0 && kSurf <= 9 &&
         (!withKSurf2 || (kSurf2 >= 0 && kSurf2 <= 9)) && RelaxSurface >= 1e-5 && RelaxSurface <= 10.0 &&
         ConvSurface >= 1e-10 && ConvSurface <= convMax;
}
std::string surfaceRule(double convMax, bool withKSurf2) {
  char b[500];
  // The wording follows withKSurf2: groups 1 and 2 read "groups (1, 2)", a single one "group (1)".
  // The temporary string behind c_str() lives until the end of the full expression, that is until
  // snprintf has returned. The limits written in the text must be changed together with those in
  // surfaceValuesAccepted.
  std::snprintf(b, sizeof b,
                "i (%d) must lie within 0 .. %d, j (%d) be at least 0, the discharge group%s (%d%s) lie within 0 .. 9, "
                "the relaxation (%g) within 1e-05 .. 10 and the convergence limit (%g) within 1e-10 .. %g",
                iSurf, MaxCeller, jSurf, withKSurf2 ? "s" : "", kSurf,
                withKSurf2 ? (std::string(", ") + std::to_string(kSurf2)).c_str() : "", RelaxSurface, ConvSurface,
                convMax);
  return b;
}
void checkG6(DataSetRead& d) {
  d.s.skipSpace();  // "\n" ends the format
  // The test and the rule must get the same two arguments, or the message would quote limits that
  // were not applied.
  if (!surfaceValuesAccepted(1e7, false)) d.refuse("%s", surfaceRule(1e7, false).c_str());
}
void checkG62(DataSetRead& d) {
  d.s.skipSpace();
  // The count comes before the ranges, so a short data set is reported as short and not for the
  // range of a value it did not give.
  if (d.count != 6) d.refuseWith(1, "Input error for G 62 in control. Have you provided 6 parameters?\n");
  if (!surfaceValuesAccepted(10.0, true))
    d.refuseWith(1, "Input error for one of the values on the G 62 data set in the in control file\nG 62: %s\n",
                 surfaceRule(10.0, true).c_str());
}

// G 7: discharge-group signs.
void readG7(DataSetRead& d) {
  int n = nextRecord(d, IONo, 19, "Input error for G 7 in control\nData sets must not exceed 19\n");
  IORecord& r = IO[n];
  // The number of values comes from the sizes of the record's two arrays: first the integers in n,
  // then the real numbers in v. Changing an array in IORecord therefore changes what a G 7 line
  // must hold.
  d.needs(static_cast<int>(std::size(r.n) + std::size(r.v)));
  for (int& v : r.n) d.need(v);
  d.s.skipSpace();
  for (double& v : r.v) d.need(v);
}

void checkG9(DataSetRead& d) {
  // The limit is the xnumber in force at this point, so G 1 has to come first for its own value to
  // be used. A value of 0 is refused too.
  if (SpecEnergy < 1 || SpecEnergy > xnumber)
    d.refuse("value no. 1 is %d; it must lie within 1 .. %d, the first value of G 1 as it stands here", SpecEnergy,
             xnumber);
}

// G 10 and G 11: volume sources, sharing one list.
void readVolumeSource(DataSetRead& d, bool second) {
  // G 10 and G 11 raise the same counter, so the limit of 19 covers both together: one G 10
  // followed by two G 11 fills records 1, 2 and 3. Only the message depends on which data set hit
  // the limit.
  int n = nextRecord(d, VolSourceNo, 19,
                     second ? "Input error for G 11 in control\nData sets must not exceed 19\n"
                            : "Input error for G 10 in control\nData sets must not exceed 19\n");
  VolumeSource& r = VolSource[n];
  int* t[] = {&r.i1, &r.i2, &r.j1, &r.j2, &r.k1, &r.k2};
  // Six indexes and one value make 7 for G 10; G 11 adds a second value.
  d.needs(second ? 8 : 7);
  needInts(d, t, 6);
  d.need(r.value);
  // A G 10 record gives no second value, so value2 is set to the fixed 2.0 and does not keep the 0
  // that recordListsDefault put there.
  if (second)
    d.need(r.value2);
  else
    r.value2 = 2.0;
  // The lower ends are tested against 2 and the upper ends against the last cell, for example i2
  // at most 301 with xnumber 300.
  if (r.i1 < 2 || r.j1 < 2 || r.k1 < 2 || r.i2 > xnumber + 1 || r.j2 > ynumber + 1 || r.k2 > znumber + 1)
    d.refuse("%s", cellBoxRule(r.i1, r.i2, r.j1, r.j2, r.k1, r.k2).c_str());
}
void readG10(DataSetRead& d) { readVolumeSource(d, false); }
void readG11(DataSetRead& d) { readVolumeSource(d, true); }

// G 12: sediment sources.
void readG12(DataSetRead& d) {
  int n = nextRecord(d, SedSourceNo, 19, "Input error for G 12 in control\nData sets must not exceed 19\n");
  SedimentSource& r = SedSource[n];
  // The cap keeps the index into conc at 50 or less; it equals the upper bound that the table sets
  // for lnumber in G 1.
  int sizes = std::min(lnumber, 50);
  d.needs(1 + sizes);
  d.need(r.group);
  for (int l = 1; l <= sizes; ++l) d.need(r.conc[l]);
  // The ranges are tested after the whole record has been read, so a missing value is reported
  // before a wrong one. The limits 0 and 1 of a concentration are themselves accepted.
  if (r.group < 1 || r.group > 9)
    d.refuseWith(1, "Input error for G 12, first parameter, in control\nG 12: the discharge group is %d; groups are "
                    "numbered 1..9\n",
                 r.group);
  for (int l = 1; l <= sizes; ++l)
    if (r.conc[l] < 0.0 || r.conc[l] > 1.0)
      d.refuseWith(1, "Input error for G 12, concentration, in control\nG 12: the concentration of size %d is %g; it "
                      "must lie within 0 .. 1\n",
                   l, r.conc[l]);
}

// G 13: outblocked boxes.
void readG13(DataSetRead& d) {
  int n = nextRecord(d, OutBlockNo, 499, "Input error for G 13 in control\nData sets must not exceed 499\n");
  OutBlockRecord& r = OutBlock[n];
  int* t[] = {&r.type, &r.i1, &r.i2, &r.j1, &r.j2, &r.k1, &r.k2};
  d.needs(7);
  needInts(d, t, 7);
  // The type and the box are tested together, then the type is tested again to choose the message;
  // when both are wrong, the type is the one reported.
  if (r.type < 0 || r.type > 4 || r.i1 < 2 || r.j1 < 2 || r.k1 < 2 || r.i2 > xnumber + 1 || r.j2 > ynumber + 1 ||
      r.k2 > znumber + 1) {
    if (r.type < 0 || r.type > 4) d.refuse("the type (value no. 1) is %d; it must lie within 0 .. 4", r.type);
    d.refuse("%s", cellBoxRule(r.i1, r.i2, r.j1, r.j2, r.k1, r.k2).c_str());
  }
  // The grid generators take out whole water columns: the type and the
  // levels are checked and kept, and nothing reads them.
  static bool named = false;
  // The static flag keeps the warning to the first accepted G 13 of the run; with up to 499 boxes
  // it would otherwise flood the log. recordListsDefault does not reset it.
  if (!named) {
    named = true;
    logf("Warning for G 13 in control: the type (first value) and the levels k1, k2 (sixth and seventh values) are "
         "not used: a G 13 box takes out the whole water columns i1..i2 by j1..j2\n");
  }
}

// G 14: debugging points.
void readG14(DataSetRead& d) {
  int n = nextRecord(d, DebugDumpNo, 29, "Input error for G 14 in control\nData sets must not exceed 29\n");
  DebugDumpRecord& r = DebugDump[n];
  int* t[] = {&r.type, &r.i, &r.j, &r.k};
  d.needs(4);
  needInts(d, t, 4);
  // One cell is tested in all three directions against the same limits as a box.
  if (r.type < 1 || r.type > 6 || r.i < 2 || r.i > xnumber + 1 || r.j < 2 || r.j > ynumber + 1 || r.k < 2 ||
      r.k > znumber + 1) {
    if (r.type < 1 || r.type > 6) d.refuse("the type (value no. 1) is %d; it must lie within 1 .. 6", r.type);
    // A single cell is described as a box whose first and last index are equal, which lets the
    // rule text be shared.
    d.refuse("%s", cellBoxRule(r.i, r.i, r.j, r.j, r.k, r.k).c_str());
  }
}

// G 18: initial flow values.
void readG18(DataSetRead& d) {
  // Records start at 1 and so do the six values within each. Unlike the other lists that use
  // nextRecord, this one ends the run with status -2.
  int n = nextRecord(d, UInitNo, 19, "Increase array for G 18 and recompile\n", -2);
  d.needs(6);
  for (int e = 1; e <= 6; ++e) d.need(UInit[n][e]);
  d.s.skipSpace();
}

// G 22: bridges.
void readG22(DataSetRead& d) {
  int n = nextRecord(d, BridgeNo, 19, "Input error for G 22 in control\nNumber of data sets must not exceed 19\n");
  BridgeBox& r = Bridge[n];
  int* t[] = {&r.i1, &r.i2, &r.j1, &r.j2};
  d.needs(7);
  needInts(d, t, 4);
  d.need(r.zlow);
  d.need(r.zhigh);
  d.need(r.coefficient);
  // The window follows the rule of windowRule, with i2 at most xnumber and not xnumber + 1. zlow
  // may equal zhigh, and a coefficient below 1e-5, including 0, is refused. All these cases share
  // one message without details.
  if (r.i1 < 2 || r.i1 > r.i2 || r.i2 > xnumber || r.j1 < 2 || r.j1 > r.j2 || r.j2 > ynumber || r.zlow > r.zhigh ||
      r.coefficient < 1e-5)
    d.refuseWith(1, "Input error for G 22 in control\n");
}

// G 24: plot variables, all on the data-set line.
void readG24(DataSetRead& d) {
  // The count is tested only if it could be read. Zero is accepted and leaves the list empty.
  if (!d.s.readInt(TecStrucNo) || TecStrucNo < 0)
    d.refuseWith(1, "The G 24 data set has to include a positive integer first\n");
  // The records of this list start at 0, so 299 variables fill entries 0..298.
  if (TecStrucNo > 299) d.refuseWith(1, "Too many points in G 24 data set\n");
  // Either of the two flags opens the slide variables. Both are looked at as they stand now, so
  // the data sets that set them must come before G 24.
  const bool slides = FlagThixo != 0 || FlagMorphStatistics != 0;
  for (int r = 0; r < TecStrucNo; ++r) {
    TecVariable& v = TecStruc[r];
    // The letter: blanks (a tab is one) are passed over, at most nine; a
    // tenth is the letter.
    int c = 0;
    for (int t = 0; t < 10; ++t) {
      c = d.s.get();
      if (c != ' ' && c != '\t') break;
    }
    // The byte is held as an int so that a negative result of get can be told from a character; it
    // is stored as the letter '\0'.
    v.letter = c < 0 ? '\0' : static_cast<char>(c);
    v.code = 0;
    // Only Z carries an extra integer, and it stands between the letter and the level: "Z 150 1 0"
    // gives code 150, level 1, size 0. It has to be read here, or it would be taken for the level.
    // Of the accepted codes 100..1000, only 100 and 101 depend on the slide flags.
    if (v.letter == 'Z') {
      if (!d.s.readInt(v.code) || v.code < 100 || v.code > 1000)
        d.refuseWith(1, "Error for G 24 data set. The Z variable needs an extra integer\n\n");
      if ((v.code == 100 || v.code == 101) && !slides)
        d.refuseWith(1, "Error for G 24 data set. The Z variable is only used with slides\n\n");
    }
    if (v.letter == 'M' && !slides)
      d.refuseWith(1, "Error for G 24 data set. The M variable is only used with slides\n\n");
    bool read = d.s.readInt(v.level) && d.s.readInt(v.size);
    // A level is accepted if it fits either the grid levels or the bed layers, so the larger of
    // the two is the limit: with znumber 11 and NoBedLayers 3, level 11 passes and 12 is refused.
    // The size may be 0..lnumber.
    if (!read || v.level < 0 || (v.level > znumber && v.level > NoBedLayers) || v.size < 0 || v.size > lnumber)
      d.refuseWith(1, "Error in G 24 data set, variable no. %d\n", r + 1);
    if (v.letter == 'N' && FlagTSC != 3)
      d.refuseWith(1, "Error in G 24 data set. The N variable can not be used when the F 37 data set is not 3\n");
    if (v.letter == 'j' && FlagCohesion == 0)
      d.refuseWith(1,
                   "Error in G 24 data set. The j variable can only be used when the F 385 data set is above zero\n");
    // An unknown letter does not end the run: the record stays in the list and only a warning is
    // logged.
    if (!isPlotVariableLetter(v.letter)) {
      // Through unsigned char a byte above 127 is shown by its positive number, for example 228
      // and not -28. Printable characters appear in quotes and the others as a code, so no control
      // character gets into the log.
      const unsigned char c = static_cast<unsigned char>(v.letter);
      char shown[16];
      if (c > 32 && c < 127)
        std::snprintf(shown, sizeof shown, "'%c'", c);
      else
        std::snprintf(shown, sizeof shown, "code %d", c);
      logf("Warning for G 24 in control: variable no. %d, letter %s, is no variable of the plot files; they write "
           "it as zeros named \"Error\"\n",
           r + 1, shown);
    }
  }
  // A variable after the counted ones (a letter and two integers on the same
  // line) is not read: the count is short.
  const std::size_t at = d.s.position();
  // The search ahead uses its own index and byteAt, which leaves the reading position alone until
  // a likely letter is found.
  std::size_t p = at;
  while (d.s.byteAt(p) == ' ' || d.s.byteAt(p) == '\t') ++p;
  const int c = d.s.byteAt(p);
  // Only a visible ASCII character with a blank right after it is taken for a letter; a longer
  // word does not match and no integers are tried.
  if (c > ' ' && c < 127 && (d.s.byteAt(p + 1) == ' ' || d.s.byteAt(p + 1) == '\t')) {
    int level = 0, size = 0;
    d.s.seek(p + 1);
    // The line of the position after the second integer is compared with the line of the letter,
    // because integers found further down belong to something else.
    if (d.s.readInt(level) && d.s.readInt(size) && d.s.lineOf(d.s.position()) == d.s.lineOf(p))
      logf("Warning for G 24 in control: the variable \"%c %d %d\" after the %d variables its first value counts, on "
           "line %d, is not read\n",
           c, level, size, TecStrucNo, d.s.lineOf(p));
    // The position is put back whether or not the warning was given, so this look ahead consumes
    // nothing and the next reader starts where the counted variables ended.
    d.s.seek(at);
  }
}

// G 25: the blocks the computation works on.
void readG25(DataSetRead& d) {
  // The count is read and tested first, because the total number of values and the indexes into
  // WorkBlock follow from it: with 3 blocks the data set needs 4 values.
  d.needs(1);
  d.need(WorkBlockNo);
  if (WorkBlockNo < 1 || WorkBlockNo > 99)
    d.refuseWith(1,
                 "Error first integer on G 25 data set\n"
                 "G 25: the number of blocks (value no. 1) is %d; it must lie within 1 .. 99\n",
                 WorkBlockNo);
  d.needs(1 + WorkBlockNo);
  for (int k = 1; k <= WorkBlockNo; ++k) {
    d.need(WorkBlock[k]);
    // The count is value no. 1, so block k is value no. k + 1 in the message.
    if (WorkBlock[k] < 0 || WorkBlock[k] > 20)
      d.refuseWith(1,
                   "Error for integer no. %d on G 25 data set\n"
                   "G 25: value no. %d is %d; it must lie within 0 .. 20\n",
                   k + 1, k + 1, WorkBlock[k]);
  }
}
void workBlockDefault() { std::fill(std::begin(WorkBlock), std::end(WorkBlock), 0); }

// G 26: per block whether the water surface is updated.
void readG26(DataSetRead& d) {
  d.needs(1);
  d.need(FlagSurfaceUpdate);
  // Despite its name, FlagSurfaceUpdate holds the number of blocks and is the limit of the loop
  // below.
  if (FlagSurfaceUpdate < 1 || FlagSurfaceUpdate > 90)
    d.refuseWith(1,
                 "Error first integer on G 26 data set\n"
                 "G 26: the number of blocks (value no. 1) is %d; it must lie within 1 .. 90\n",
                 FlagSurfaceUpdate);
  for (int i = 1; i <= FlagSurfaceUpdate; ++i) {
    // Each value is read into a local variable and stored only once accepted, so SurfUpdate never
    // takes a refused value.
    int v = 0;
    if (!d.s.readInt(v))
      d.refuseWith(1,
                   "Error after reading %d integer in the G 26 data set\n"
                   "G 26: value no. %d is missing or no integer; value no. 1 gives %d blocks, each with its value\n",
                   i + 1, i + 1, FlagSurfaceUpdate);
    if (v < 0 || v > 10)
      d.refuseWith(1,
                   "Error after reading %d integer in the G 26 data set\n"
                   "G 26: value no. %d is %d; it must lie within 0 .. 10\n",
                   i + 1, i + 1, v);
    SurfUpdate[i] = v;
  }
}
// Blocks 1..98 start at 1, so a G 26 for two blocks changes entries 1 and 2 and leaves the rest at
// 1. Entry 0 stays 0.
void surfUpdateDefault() {
  std::fill(std::begin(SurfUpdate), std::end(SurfUpdate), 0);
  for (int i = 1; i <= 98; ++i) SurfUpdate[i] = 1;
}

// G 27: division of the grid into MPI parts.
void readG27(DataSetRead& d) {
  // FlagMPI gives the number of integers to read, so it must already be set when G 27 is reached.
  // It is tested from both sides before the loop, since it also limits the index into divisionMPI.
  if (FlagMPI < 2)
    d.refuseWith(-1,
                 "Error for G 27 data set in control file. The F 308 data set\n"
                 "must be present in the control file and have an integer above 1\n\n");
  if (FlagMPI > 999) d.refuseWith(-1, "Error for MPI parameters: recompile with increased divisionMPI array\n\n");
  for (int i = 1; i <= FlagMPI; ++i) {
    if (!d.s.readInt(divisionMPI[i]))
      d.refuseWith(-1, "Error for G 27 data set: only %d integers are present.Required number of integers are %d\n\n",
                   i, FlagMPI);
    // The first integer has nothing before it to compare with. Equal neighbours pass; only a
    // falling value is refused.
    if (i > 1 && divisionMPI[i] < divisionMPI[i - 1])
      d.refuseWith(-1, "Error in G 27 data set: integers have to be givein in rising order\n\n");
  }
}
// A G 27 that is read replaces the -1 in entry 1, as at least two integers are then required.
void divisionMPIDefault() {
  std::fill(std::begin(divisionMPI), std::end(divisionMPI), 0);
  divisionMPI[1] = -1;
}

// G 28: weirs; a record counts only when accepted.
void readG28(DataSetRead& d) {
  const int occurrence = NoWeirs + 1;
  // The list holds MaxWeirs records.
  if (NoWeirs >= MaxWeirs) d.refuseWith(-1, "Error for G 28 in the control file, %d occurrence\n", occurrence);
  // The record is filled in place at entry NoWeirs, counted from 0, while messages use the
  // occurrence counted from 1. The counter goes up only at the end, so a refused weir is never
  // part of the list.
  Weir& w = Weirs[NoWeirs];
  int* t[] = {&w.i1, &w.i2, &w.j1, &w.j2};
  // n counts the values read without a gap: each read is tried only if the one before it worked.
  // If the crest is missing n stays 4, and if only the exponent is missing it is 6.
  int n = 0;
  while (n < 4 && d.s.readInt(*t[n])) ++n;
  if (n == 4 && d.s.readDouble(w.crest)) {
    ++n;
    if (d.s.readDouble(w.coefficient)) {
      ++n;
      if (d.s.readDouble(w.exponent)) ++n;
    }
  }
  d.s.skipSpace();
  // The columns are indexes into the block grid: none may be negative. A
  // weir lies along one line of columns (i1 = i2 or j1 = j2). Its
  // coefficient is that of the whole weir (Q = C (h - crest)^n over its
  // whole line), which grows with its length: any positive value.
  const bool window = w.i1 >= 0 && w.j1 >= 0 && w.i1 <= w.i2 && w.j1 <= w.j2 && w.i2 < xnumber - 1 &&
                      w.j2 < ynumber - 1;
  const bool line = w.i1 == w.i2 || w.j1 == w.j2;
  // The finite test is needed because an infinite coefficient is also above 0. A coefficient or
  // exponent that is not a number fails its comparisons.
  const bool law = w.coefficient > 0.0 && std::isfinite(w.coefficient) && w.exponent >= 1.0 && w.exponent <= 3.0;
  if (n != 7 || !window || !line || !law) {
    // The first rule broken is the one reported. The number of values comes first, since with
    // fewer than 7 the other tests would judge fields that the data set did not give.
    const char* rule = n != 7 ? "the data set needs 7 values: i1, i2, j1, j2, the crest level, the coefficient and the exponent"
                       : !window ? "the window must have 0 <= i1 <= i2 and 0 <= j1 <= j2, with i2 below the first value of "
                                   "G 1 less one and j2 below the second less one"
                       : !line   ? "a weir lies along one line of columns: i1 must equal i2 (a line along j, which the "
                                   "water crosses along i) or j1 equal j2 (a line along i)"
                                 : "the coefficient (of the whole weir) must be above 0 and the exponent lie within 1 .. 3";
    d.refuseWith(-1, "Error for G 28 in the control file, %d occurrence\nG 28: %s (%d value%s read: %d %d %d %d %g %g %g)\n",
                 occurrence, rule, n, n == 1 ? "" : "s", w.i1, w.i2, w.j1, w.j2, w.crest, w.coefficient, w.exponent);
  }
  ++NoWeirs;
}

// G 29: window of the volume lines of the sediment log.
void checkG29(DataSetRead& d) {
  d.s.skipSpace();
  // The count is tested before the window, so that missing integers are not reported as a wrong
  // window.
  if (d.count != 4) d.refuse("the data set needs 4 integers; %d %s given", d.count, d.count == 1 ? "is" : "are");
  if (i1Iff < 2 || i1Iff > i2Iff || i2Iff > xnumber || j1Iff < 2 || j1Iff > j2Iff || j2Iff > ynumber)
    d.refuse("%s", windowRule(i1Iff, i2Iff, j1Iff, j2Iff).c_str());
}

// G 31: multiplier of one size's inflow concentration.
void readG31(DataSetRead& d) {
  int k = 0;
  // The size number is checked before it serves as an index into inflowMult. Each G 31 sets one
  // size and leaves the others as they are.
  if (!d.s.readInt(k) || k < 1 || k > 20) d.refuseWith(1, "Input error for G 31 in control - first parameter");
  if (!d.s.readDouble(inflowMult[k]) || inflowMult[k] < 0.0)
    d.refuseWith(1, "Input error for G 31 in control - second parameter");
}
void inflowMultDefault() {
  std::fill(std::begin(inflowMult), std::end(inflowMult), 0.0);
  for (int k = 0; k <= 19; ++k) inflowMult[k] = 1.0;
}

// G 40: initial temperature profile.
void readG40(DataSetRead& d) {
  d.needs(1);
  d.need(NoVerttemp);
  if (NoVerttemp < 1 || NoVerttemp > 49)
    d.refuseWith(1,
                 "Input error for G 40 in control\n"
                 "G 40: the number of profile points (value no. 1) is %d; it must lie within 1 .. 49\n",
                 NoVerttemp);
  // Each point is a pair, so 3 points need 1 + 6 = 7 values. The points are numbered from 1, which
  // is why entry 0 of Verttemp is not filled here.
  d.needs(1 + 2 * NoVerttemp);
  for (int n = 1; n <= NoVerttemp; ++n) {
    d.need(Verttemp[n][0]);
    d.need(Verttemp[n][1]);
  }
}
void verttempDefault() { std::memset(Verttemp, 0, sizeof Verttemp); }

// G 41: initial profiles of water-quality components.
void readG41(DataSetRead& d) {
  // Data sets are numbered from 0, so ten of them fill entries 0..9 and the eleventh is refused
  // before anything is stored.
  if (NoQI >= 10) d.refuseWith(1, "Input error for G 41 in control - too many data sets");
  const int n = NoQI;
  d.needs(2);
  d.need(NoVariable[n]);
  d.need(NoVertInit[n]);
  // The count is tested before the pairs are stored.
  if (NoVariable[n] < 0)
    d.refuseWith(1,
                 "Input error for G 41 in control\n"
                 "G 41: the component (value no. 1) is %d; it must be at least 0\n",
                 NoVariable[n]);
  if (NoVertInit[n] < 1 || NoVertInit[n] > 49)
    d.refuseWith(1,
                 "Input error for G 41 in control\n"
                 "G 41: the number of profile points (value no. 2) is %d; it must lie within 1 .. 49\n",
                 NoVertInit[n]);
  // Component and count are followed by the pairs: 2 points need 2 + 4 = 6 values.
  d.needs(2 + 2 * NoVertInit[n]);
  for (int p = 1; p <= NoVertInit[n]; ++p) {
    d.need(VertQInit[n][p][0]);
    d.need(VertQInit[n][p][1]);
  }
  // The counter is raised last, once all pairs are in, so NoQI counts complete profiles only.
  ++NoQI;
}
void profilesDefault() {
  NoQI = 0;
  std::memset(NoVariable, 0, sizeof NoVariable);
  std::memset(NoVertInit, 0, sizeof NoVertInit);
  std::memset(VertQInit, 0, sizeof VertQInit);
}

// G 42: one pair per data set.
void readG42(DataSetRead& d) {
  // The list is full at MaxOGLprofs pairs. Entries start at 0, and as in G 41 the counter goes up
  // after both values have been read.
  if (NoOGLprofs >= MaxOGLprofs) d.refuseWith(1, "Too many G 42 data sets\n");
  d.needs(2);
  d.need(OglProf[NoOGLprofs][0]);
  d.need(OglProf[NoOGLprofs][1]);
  ++NoOGLprofs;
}
void oglDefault() {
  NoOGLprofs = 0;
  std::memset(OglProf, 0, sizeof OglProf);
}

// G 50: stages switched back to serial execution. The stages read a switch
// as 0 (parallel), 1 (serial) or 2 and test it against 0 or against 1, so
// another value would run some stages in parallel and others serially: it
// cannot be meant and is refused while the file is read.
void readG50(DataSetRead& d) {
  // Only the ten switches 0..9 are read; entries 10 and 11 keep what openMPDefault gave them. The
  // numbers in the messages count from 0, like the index.
  for (int i = 0; i <= 9; ++i) {
    const bool ok = d.s.readInt(FlagOpenMP[i]);
    if (!ok)
      d.refuseWith(1,
                   "Error for G 50 data set in control file\nInteger no. %d = %d\nG 50 needs ten integers, each 0, 1 "
                   "or 2; integer no. %d (counted from 0) is not given\n",
                   i, FlagOpenMP[i], i);
    if (FlagOpenMP[i] < 0 || FlagOpenMP[i] > 2)
      d.refuseWith(1,
                   "Error for G 50 data set in control file\nInteger no. %d = %d\nEach integer of G 50 is 0, 1 or 2 "
                   "(a stage computed in parallel or serially); integer no. %d (counted from 0) is %d\n",
                   i, FlagOpenMP[i], i, FlagOpenMP[i]);
  }
}
void openMPDefault() {
  std::fill(std::begin(FlagOpenMP), std::end(FlagOpenMP), 0);
  // These two entries lie beyond what G 50 reads, so the data set cannot change them; they start
  // at 1 (serial) while all others start at 0 (parallel).
  FlagOpenMP[10] = FlagOpenMP[11] = 1;
}

// G 51: multiplier per size of the inflow concentrations of timei. A
// missing or negative multiplier would feed negative or stale sediment
// inflow, so it ends the reading with its report.
void readG51(DataSetRead& d) {
  // One multiplier per size is read, so lnumber from G 1 must be in force. Zero is accepted.
  for (int l = 1; l <= lnumber; ++l) {
    bool ok = d.s.readDouble(multCinn[l]);
    if (!ok || multCinn[l] < 0.0)
      d.refuseWith(1, "Error for G 51 data set in control file\nInteger no. %d = %lf\n", l, multCinn[l]);
  }
}
// The neutral factor 1 leaves the concentrations as they are for sizes that get no multiplier.
void multCinnDefault() { std::fill(std::begin(multCinn), std::end(multCinn), 1.0); }

// All the record lists start empty through this one function, which the table registers under G 7
// alone; a new list of this kind must be added here. The counters and the records are cleared
// together. memset is right only while the record types hold plain numbers and characters, so a
// member such as std::string would break it.
void recordListsDefault() {
  IONo = VolSourceNo = SedSourceNo = OutBlockNo = DebugDumpNo = UInitNo = BridgeNo = TecStrucNo = NoWeirs = 0;
  std::memset(IO, 0, sizeof IO);
  std::memset(VolSource, 0, sizeof VolSource);
  std::memset(SedSource, 0, sizeof SedSource);
  std::memset(OutBlock, 0, sizeof OutBlock);
  std::memset(DebugDump, 0, sizeof DebugDump);
  std::memset(UInit, 0, sizeof UInit);
  std::memset(Bridge, 0, sizeof Bridge);
  std::memset(TecStruc, 0, sizeof TecStruc);
  std::memset(Weirs, 0, sizeof Weirs);
}

}  // namespace

// Data sets with a fixed set of values name their variables and leave further tests to .after;
// those with a count or a growing list have their own .reader. The first argument of a bound
// counts from 0: range(3, 0, 50) limits lnumber, the fourth value of G 1. Entries that share
// variables lean on each other: G 5 lists only the second indexes and G 30 has no defaults,
// because G 4 and G 3 cover the rest. The designated initializers must keep the order in which
// DataSet declares its members.
std::vector<DataSet> datasetsG() {
  return {
      {.letter = 'G',
       .number = 1,
       .values = {I(xnumber, 300), I(ynumber, 300), I(znumber, 11), I(lnumber, 1)},
       .bounds = {atLeast(0, 4), atLeast(1, 4), atLeast(2, 2), countFits(2, 2), range(3, 0, 50)},
       .message = "Input error for G 1 in control",
       .after = checkGridSizes},
      {.letter = 'G',
       .number = 2,
       .values = {I(iblok1, 0), I(iblok2, 0), I(jblok1, 0), I(jblok2, 0)},
       .message = "Input error for G 2 in control",
       .after = checkBlok},
      {.letter = 'G', .number = 3, .reader = readG3, .defaults = zdistribDefault},
      {.letter = 'G',
       .number = 4,
       .values = {I(i_pointsource, 0), I(j_pointsource, 0), I(k_pointsource, 0)},
       .message = "Input error for G 4 in control",
       .reader = readG4,
       .defaults = pointsourceDefault},
      {.letter = 'G',
       .number = 5,
       .values = {I(i2_pointsource, 0), I(j2_pointsource, 0), I(k2_pointsource, 0)},
       .reader = readG5},
      {.letter = 'G',
       .number = 6,
       .values = {I(iSurf, 0), I(jSurf, 0), I(kSurf, 0), D(RelaxSurface, 0.1), D(ConvSurface, 0.01)},
       .message = "Input error for G 6 in control\n",
       .after = checkG6},
      {.letter = 'G', .number = 7, .reader = readG7, .defaults = recordListsDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'G',
       .number = 9,
       .values = {I(SpecEnergy, 0)},
       .message = "Error for G 9 in control",
       .after = checkG9},
      {.letter = 'G', .number = 10, .message = "Input error for G 10 in control", .reader = readG10,
       .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 11, .message = "Input error for G 11 in control", .reader = readG11,
       .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 12, .reader = readG12, .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 13, .message = "Input error for G 13 in control", .reader = readG13,
       .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 14, .message = "Input error for G 14 in control", .reader = readG14,
       .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 18, .reader = readG18, .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 22, .reader = readG22, .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 24, .reader = readG24},
      {.letter = 'G', .number = 25, .values = {I(WorkBlockNo, 0)}, .reader = readG25, .defaults = workBlockDefault},
      {.letter = 'G',
       .number = 26,
       .values = {I(FlagSurfaceUpdate, 0)},
       .reader = readG26,
       .defaults = surfUpdateDefault},
      {.letter = 'G', .number = 27, .reader = readG27, .defaults = divisionMPIDefault},
      {.letter = 'G', .number = 28, .reader = readG28, .repeat = Repeat::AddsRecord},
      {.letter = 'G',
       .number = 29,
       .values = {I(i1Iff, 0), I(i2Iff, 0), I(j1Iff, 0), I(j2Iff, 0)},
       .message = "Error for G 29 in control file\n\n",
       .status = -1,
       .after = checkG29},
      {.letter = 'G', .number = 30, .message = "Input error for G 30 in control", .reader = readG30},
      {.letter = 'G', .number = 31, .reader = readG31, .defaults = inflowMultDefault, .repeat = Repeat::ByFirstValue},
      {.letter = 'G', .number = 40, .values = {I(NoVerttemp, 0)}, .reader = readG40, .defaults = verttempDefault},
      {.letter = 'G', .number = 41, .reader = readG41, .defaults = profilesDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 42, .reader = readG42, .defaults = oglDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'G', .number = 50, .message = "Error for G 50 data set in control file\n", .reader = readG50,
       .defaults = openMPDefault},
      {.letter = 'G', .number = 51, .reader = readG51, .defaults = multCinnDefault},
      {.letter = 'G',
       .number = 62,
       .values = {I(iSurf, 0), I(jSurf, 0), I(kSurf, 0), I(kSurf2, 0), D(RelaxSurface, 0.1), D(ConvSurface, 0.01)},
       .after = checkG62},
  };
}

#include "io/sidefiles.h"

#include <cstdio>
#include <cmath>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "state/arrays.h"
#include "state/groups.h"
#include "state/log.h"
#include "state/scanner.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/startup.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

// The turbulence of a profile record (cyclic, inflow): k and epsilon are
// energies and their dissipation, never below 0; a negative one would turn
// the eddy viscosity of the inflow cells negative. The files give epsilon
// for every model; the k-omega model takes omega = epsilon / (0.09 k) from
// it, as from the start values, which a record with k = 0 and epsilon above
// 0 leaves without a value. Returns the second quantity the run takes.
double profileTurbulence(const Scanner& s, std::size_t at, const char* file, double k, double e) {
  if (k >= 0.0 && e >= 0.0) {
    if (k > 0.0 || e == 0.0 || (TurbulenceModel != 15 && TurbulenceModel != 16))
      return secondTurbulenceQuantity(k, e);
    logError("Error in reading %s file: line %d gives k = 0 and epsilon = %g; the k-omega model (F 24 %d) takes "
             "omega = epsilon / (0.09 k), which k = 0 leaves without a value (give k above 0, or epsilon 0 where "
             "no turbulence enters)\n",
             file, s.lineOf(at), e, TurbulenceModel);
  } else {
    logError("Error in reading %s file: line %d gives k = %g and epsilon = %g; neither may be negative\n", file,
             s.lineOf(at), k, e);
  }
  logRecordPlace(s, at, file);
  fatal(2, nullptr);
}

}  // namespace

// A model file that its data set would have the run read, present while
// that data set is not given: the log names it once, so that the file is
// not taken for one in use.
void noteUnreadModelFiles() {
  struct Unread {
    const char* file;
    bool read;
    const char* dataSet;
    int value;
    const char* what;
  };
  const Unread files[] = {
      {"bedangle", FlagBedAngles > 0, "F 274", FlagBedAngles, "the angles of repose per column"},
      {"cyclic", FlagCyclic > 0, "F 174", FlagCyclic, "the inflow profile of u, k and epsilon per level"},
  };
  for (const Unread& f : files)
    if (!f.read && regularFile(f.file))
      logf("Warning: the %s file is not read: %s is %d, and only %s above 0 takes %s from it\n", f.file, f.dataSet,
           f.value, f.dataSet, f.what);
}

namespace {

// F 174 without a profile to read: the run goes on (the profile may come
// from the outflow of the run itself), and the log says that the file gave
// none.
void cyclicNotRead(bool exists) {
  logf("Have not used cyclic file\n");
  logf("Warning: F 174 is %d, and the cyclic file %s; no inflow profile is taken from it\n", FlagCyclic,
       exists ? "holds no line" : "is missing or cannot be read");
}

}  // namespace

void readCyclic() {
  std::memset(cyclicLevelLine, 0, sizeof cyclicLevelLine);
  if (FlagCyclic <= 0) return;
  Scanner s;
  if (!s.openIfThere("cyclic")) {
    cyclicNotRead(false);
    return;
  }
  // Lines "level u k epsilon" for the levels 1, 2, ... in order; reading stops
  // at a level out of order. The values of a line go into the slot it is
  // expected at. Each line holds one level: a line with fewer or more values
  // would shift every level after it, and ends the run.
  // The end of the file ends the reading; a line that is there but cannot
  // be read ends the run.
  int last = 0, lines = 0;
  std::size_t firstAt = 0;
  bool inOrder = true;
  for (int n = 1; n <= znumber && n < MaxCyclicLevels; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    int lev = 0;
    double v[3];
    if (!readLineRecord(s, at, "cyclic", "four numbers are expected: level, u, k, epsilon", &lev, 1, v, 3)) {
      inOrder = false;
      break;
    }
    const double second = profileTurbulence(s, at, "cyclic", v[1], v[2]);
    if (lines++ == 0) firstAt = at;
    cyclicU[n] = v[0];
    cyclicK[n] = v[1];
    cyclicE[n] = second;
    cyclicLevelLine[n] = s.lineOf(at);
    last = lev;
    if (lev != n) {
      s.skipLine();
      s.skipSpace();
      logf("Warning: line %d of the cyclic file gives level %d where level %d is expected; its values are taken for "
           "level %d, and the reading stops there%s\n",
           s.lineOf(at), lev, n, n, s.atEnd() ? "" : " (the lines after it are not read)");
      inOrder = false;
      break;
    }
  }
  // Levels beyond those of the grid (or of the profile's 499 slots) are not
  // read: a file made for a finer grid would otherwise be cut in silence.
  s.skipSpace();
  if (inOrder && lines > 0 && !s.atEnd()) {
    const std::size_t at = s.position();
    logf("Warning: line %d of the cyclic file (%s) and the lines after it are not read: the profile has %d levels, "
         "as many as the grid%s\n",
         s.lineOf(at), s.lineTextOf(at).c_str(), lines, lines < znumber ? " can take" : "");
  } else if (inOrder && lines > 0 && lines < znumber && lines + 1 < MaxCyclicLevels) {
    // A file that ends early leaves the levels above its last line without
    // values of their own.
    logf("Warning: the cyclic file ends after level %d of the %d levels of the grid; the levels %d..%d get no "
         "profile values from it (u, k and epsilon stay 0)\n",
         lines, znumber, lines + 1, std::min(znumber, MaxCyclicLevels - 1));
  }
  // A file without a single line is taken as no file.
  if (lines == 0) {
    cyclicNotRead(true);
    return;
  }
  // The inflow groups spread their discharge over their faces by the u of
  // each face's level: a profile whose every level gives u = 0 carries no
  // flow, no scaling gives it one, and the first iteration would end with
  // the whole discharge missing.
  bool carries = false;
  for (int n = 1; n <= lines && n < MaxCyclicLevels; ++n) carries = carries || cyclicU[n] != 0.0;
  if (last > 1 && !carries) {
    logError("Error in reading cyclic file: no level of the file carries flow: each of its %d lines gives u = 0 "
             "(line %d: %s), and the faces of the inflow groups take the velocities of the profile, which is scaled "
             "to the discharge: no water would enter the grid. Give the velocities of the profile (u, m/s), or leave "
             "out F 174\n",
             lines, cyclicLevelLine[1], s.lineTextOf(firstAt).c_str());
    fatal(2, nullptr);
  }
  logf("Have read %d points from cyclic file\n", last);
  if (last > 1) FlagHaveReadCyclic = 1;
}

namespace {
const char* kInflowRecord = "a record is the letter D, the indexes j and k and five numbers";
}  // namespace

void readInflow() {
  std::memset(inflowPointGiven, 0, sizeof inflowPointGiven);
  std::memset(inflowPointLine, 0, sizeof inflowPointLine);
  Scanner s;
  if (!s.openIfThere("inflow")) {
    logf("Have not used inflow file\n");
    return;
  }
  constexpr long kMaxRecords = 600000;
  long records = 0;
  // The line of the record that gave each point, to name a point given twice.
  std::vector<int> firstLine(static_cast<std::size_t>(MaxInflowJ + 1) * (MaxInflowK + 1), 0);
  int lowJ = MaxInflowJ, lowK = MaxInflowK;
  RepeatedRecords repeated("inflow");
  const RecordForm form{"D"};
  // Blank lines before the first record are no part of it.
  s.skipSpace();
  for (;;) {
    // Head "%c %d %d": the letter is the very next byte. The end of the file
    // ends the reading; a head that is there but cannot be read ends the run.
    // The file is a stream of records: the values may run over lines, and
    // a record may follow another on its line, as the format reads them.
    // Each value is taken as written: a number with text glued to it
    // ("0,001") or a value after the five is refused where it stands.
    const std::size_t at = s.position();
    const int c = s.get();
    if (c < 0) break;
    RecordReader r(s, at, "inflow", form, 7);
    int ij[2] = {0, 0};
    if (r.readInts(ij, 2) != 2) {
      // No head at all: text after the records (a footer) or inside them.
      if (r.read() == 0 && !lineStartsRecord(s, at, form)) {
        recordFailed(s, at, "inflow", kInflowRecord, form);
        break;
      }
      r.refuse(2, "Error in reading inflow file: line %d cannot be read, %s\n", s.lineOf(at), kInflowRecord);
    }
    const int j = ij[0], k = ij[1];
    if (c != 'D') {
      // A lower-case d starts no record, as in every file read by its
      // record letters; here every record must be a D record.
      const std::string cause = c == 'd' ? "the letter d starts no record (the records are the capital letter D)" : "";
      refuseRecord(s, at, "inflow", -8, cause, "Error in reading inflow file, the D data set has to be used\n");
    }
    if (j < 0 || k < 0 || j > MaxInflowJ || k > MaxInflowK) {
      logError("Error in reading inflow file, too large indexes in inflow file: %d %d\n", j, k);
      logRecordPlace(s, at, "inflow");
      fatal(-2, nullptr);
    }
    double v[5];
    if (r.readDoubles(v, 5) != 5)
      r.refuse(-3, "Error in reading inflow file for line: %d %d\nNote that five floating point numbers must be given\n",
               j, k);
    if (!r.ends()) r.refuse(2, "Error in reading inflow file: line %d cannot be read, %s\n", s.lineOf(at), kInflowRecord);
    s.skipSpace();
    const double second = profileTurbulence(s, at, "inflow", v[3], v[4]);
    repeated.note(s, at, static_cast<unsigned long long>(j) * (MaxInflowK + 1) + k, RepeatedRecords::valuesKey(v, 5),
                  ("point " + std::to_string(j) + " " + std::to_string(k)).c_str());
    int& first = firstLine[static_cast<std::size_t>(j) * (MaxInflowK + 1) + k];
    if (first == 0) first = s.lineOf(at);
    inflowPointGiven[j][k] = 1;
    inflowPointLine[j][k] = s.lineOf(at);
    inflowu[j][k] = v[0];
    inflowv[j][k] = v[1];
    infloww[j][k] = v[2];
    inflowki[j][k] = v[3];
    inflowe[j][k] = second;
    if (j > inflowj || inflowjLine == 0) {
      inflowjLine = s.lineOf(at);
      std::snprintf(inflowjText, sizeof inflowjText, "%s", s.lineTextOf(at).c_str());
    }
    if (j > inflowj) inflowj = j;
    if (k > inflowk) inflowk = k;
    if (j < lowJ || inflowLowLine == 0) {
      inflowLowLine = s.lineOf(at);
      std::snprintf(inflowLowText, sizeof inflowLowText, "%s", s.lineTextOf(at).c_str());
    }
    lowJ = std::min(lowJ, j);
    lowK = std::min(lowK, k);
    if (++records == kMaxRecords) break;
  }
  repeated.finish();
  // A file without a single record is taken as no file.
  if (records == 0) {
    logf("Have not used inflow file\n");
    return;
  }
  // The profile spans the points from the lowest to the highest indexes the
  // file gives; a point inside it that no record gives would enter the
  // inflow with u, v, w, k and epsilon 0.
  NamedRecords missing;
  for (int j = lowJ; j <= inflowj; ++j)
    for (int k = lowK; k <= inflowk; ++k)
      if (firstLine[static_cast<std::size_t>(j) * (MaxInflowK + 1) + k] == 0 && missing.next())
        logf("Warning: the inflow file gives no point %d %d, inside its profile of the points %d..%d by %d..%d; u, "
             "v, w, k and epsilon there are 0\n",
             j, k, lowJ, inflowj, lowK, inflowk);
  if (missing.count() > NamedRecords::kNamed)
    logf("Warning: %d points inside the profile of the inflow file are given by no record; the first %d are named "
         "above\n",
         missing.count(), NamedRecords::kNamed);
  // The inflow of group 1 is spread over its faces by the horizontal
  // velocities of the points and scaled to the discharge: a profile whose
  // every point gives u = 0 and v = 0 carries no flow, no scaling gives it
  // one, and the first iteration would end with the whole discharge missing.
  bool carries = false;
  for (int j = lowJ; j <= inflowj && !carries; ++j)
    for (int k = lowK; k <= inflowk && !carries; ++k)
      carries = inflowPointGiven[j][k] && (inflowu[j][k] != 0.0 || inflowv[j][k] != 0.0);
  if (!carries && inflowj > 0) {
    logError("Error in reading inflow file: no point of the file carries flow: each of its %ld records gives u = 0 "
             "and v = 0 (line %d: %s), and the faces of inflow group 1 take the velocities of the profile, which is "
             "scaled to the discharge: no water would enter the grid. Give the velocities of the profile (u and v, "
             "m/s), or leave out the file\n",
             records, inflowjLine, inflowjText);
    fatal(2, nullptr);
  }
  inflowLowJ = lowJ;
  inflowLowK = lowK;
  logf("Have read %ld points in a %d x %d array from inflow file\n", records, inflowj, inflowk);
}

void clearTimePrint() {
  for (TimePrintEntry& t : TimePrint) {
    std::memset(&t, 0, sizeof t);
    std::memset(t.letter, ' ', sizeof t.letter);
  }
  TimePrintNo = 0;
}


namespace {

// With "A 1" the sediment inflow takes its concentration from the
// coefficients of each grain size 1..G 1 (at most 19 in the file): the
// B records, or under F 294 the C records of each T record. A file that
// gives none of them is refused, as the inflow would bring no sediment
// while the file says where it comes from; a size or a time without its
// record gets a warning saying that it takes the coefficients 0.
void checkInspaceSizes(const Scanner& s, const std::vector<std::array<bool, 20>>& given,
                       const std::vector<std::size_t>& timeAt) {
  const int sizes = std::min(lnumber, 19);
  const bool inTime = InspaceAlloc > 0;
  bool any = false;
  for (std::size_t lev = inTime ? 1 : 0; lev <= (inTime ? static_cast<std::size_t>(InspaceTimeNo) : 0); ++lev)
    for (int z = 1; z <= sizes; ++z) any = any || given[lev][static_cast<std::size_t>(z)];
  if (!any) {
    if (inTime)
      logError("Error in reading the inspace file, the A data set makes the sediment inflow take the coefficients "
               "of the C data sets, and the file gives none: its %d T data set%s stand%s without a C data set\n",
               InspaceTimeNo, InspaceTimeNo == 1 ? "" : "s", InspaceTimeNo == 1 ? "s" : "");
    else
      logError("Error in reading the inspace file, the A data set makes the sediment inflow take the coefficients "
               "of the B data sets, and the file gives none\n");
    logf("Without them the inflow would bring no sediment of any size: give a %s data set for each grain size "
         "1..%d, or remove the file\n",
         inTime ? "C" : "B", sizes);
    logRecordPlace(s, 0, "inspace");
    fatal(-8, nullptr);
  }
  NamedRecords named;
  for (std::size_t lev = inTime ? 1 : 0; lev <= (inTime ? static_cast<std::size_t>(InspaceTimeNo) : 0); ++lev)
    for (int z = 1; z <= sizes; ++z) {
      if (given[lev][static_cast<std::size_t>(z)] || !named.next()) continue;
      if (inTime)
        logf("Warning: the T data set of the inspace file at line %d (time %g) has no C data set for size %d; the "
             "sediment inflow of size %d takes the coefficients 0 at that time\n",
             s.lineOf(timeAt[lev]), TinspaceTime[lev - 1], z, z);
      else
        logf("Warning: the inspace file gives no B data set for size %d; the sediment inflow of size %d takes the "
             "coefficients 0 (no sediment of that size enters)\n",
             z, z);
    }
  named.finish("inspace", "lack the coefficients of a grain size");
  if (lnumber > 19)
    logf("Warning: the inspace file holds the coefficients of the grain sizes 1..19 only; the sizes 20..%d of G 1 "
         "take the coefficients 0 (no sediment of those sizes enters)\n",
         lnumber);
}

}  // namespace

namespace {

// A record whose coefficients give one concentration everywhere (a1 alone):
// it must lie where the sediment inflow takes it, 0..1 by volume, as on M.
// One outside (a value in kg/m3 or mg/l, per cent, a factor 1000 too much,
// a negative one) would end the run at the first inflow cell with the
// concentration alone; here it is refused with its line. A polynomial is
// tested where it is evaluated, at each inflow cell, naming this line.
void checkInspaceConcentration(const Scanner& s, std::size_t at, char letter, int size, const double* v) {
  for (int k = 2; k <= 10; ++k)
    if (v[k] != 0.0) return;
  const double c = v[1];
  if (c <= 1.0 && c >= -1e-7) return;
  const char* hint = c < 0.0 ? "a concentration cannot lie below 0"
                     : c <= 100.0
                         ? "a concentration by volume is a fraction: per cent, or kg/m3, for a fraction by volume?"
                         : "a concentration by volume is a fraction: mg/l, g/m3 or kg/m3 for a fraction by volume, or "
                           "a factor 1000 too much?";
  refuseRecord(s, at, "inspace", -8, hint,
               "Error in reading the inspace file: line %d gives the %c data set of size %d the concentration %g (its "
               "first coefficient, the others 0), outside 0..1, where the sediment inflow takes a concentration by "
               "volume, as on M\n",
               s.lineOf(at), letter, size, c);
}

}  // namespace

void readInspace() {
  Scanner s;
  if (!s.openIfThere("inspace")) {
    // F 294 makes room for the coefficients in time that only this file
    // gives: without it the option would change nothing.
    if (InspaceAlloc > 0)
      neededFileMissing("F 294", "inspace", false, "the sediment inflow coefficients in time (T and C records)");
    return;
  }
  std::memset(inspace, 0, sizeof inspace);
  std::memset(inspaceLine, 0, sizeof inspaceLine);
  const int levels = InspaceAlloc + 2;
  TinspaceLine.assign(static_cast<std::size_t>(std::max(levels, 0)) * 20, 0);
  // The records open with their letter wherever it stands; their values
  // follow in free format, over line ends too, and are taken as written or
  // refused with their cause (a decimal comma, a value too many).
  const RecordForm form{"ABTC", true};
  RepeatedRecords repeated("inspace");
  int records = 0;
  int c = s.get();
  if (c == 'A') {
    ++records;
    RecordReader r(s, 0, "inspace", form, 1);
    if (!r.readInt(FlagInspace) || FlagInspace <= 0 || !r.ends())
      r.refuse(-8, "Error in reading the inspace file, the A data set has to be used with an integer\n");
    if (FlagInspace > 1)
      refuseRecord(s, 0, "inspace", -8, "", "Error in reading the inspace file, the A data set takes the value 1\n");
    if ((lnumber > 1 || FlagTSC == 3) && (LevelInflowSed > 0 || FlagInflowConcVar > 0))
      refuseRecord(s, 0, "inspace", -8, "",
                    "Error: the inspace file can not be used with F 455 or F 497 for several grain sizes\n");
    c = s.get();
  }
  double lastTime = 0.0;
  std::size_t firstRecord = 0;  // where the first B, T or C record stands
  // The sizes each coefficient record gives: the B records (index 0), the C
  // records of each time level (1..levels), and where each T record stands.
  std::vector<std::array<bool, 20>> given(static_cast<std::size_t>(std::max(levels, 0)) + 1);
  for (auto& g : given) g.fill(false);
  std::vector<std::size_t> timeAt(given.size(), 0);
  // Every other character is skipped; the file is read to its end.
  for (; c >= 0; c = s.get()) {
    const std::size_t at = s.position() - 1;  // the record letter
    noteLowerCaseRecord(s, at, "inspace", "ABCT");
    if ((c == 'B' || c == 'T' || c == 'C') && (std::isalpha(s.byteAt(at + 1)) || (at > 0 && std::isalpha(s.byteAt(at - 1))))) {
      // A capital B, T or C opens a record wherever it stands: one inside a
      // word (a comment "# Coefficients of size 1") would be read as a
      // record, and refused by a rule that is not its cause.
      const std::string word = wordAt(s, wordStartBefore(s, at + 1));
      refuseRecord(s, at, "inspace", 2,
                   std::string("The letter ") + static_cast<char>(c) + " stands in the word \"" + word +
                       "\": in this file a capital " + static_cast<char>(c) +
                       " opens a record wherever it stands; write comments without the capitals A, B, C and T",
                   "Error in reading inspace file: line %d cannot be read, a word holds a record letter\n",
                   s.lineOf(at));
    }
    if ((c == 'B' || c == 'T' || c == 'C') && records == (FlagInspace > 0 ? 1 : 0)) firstRecord = at;
    if (c == 'A' && letterBeforeNumber(s, at, false)) {
      // The A record switches the coefficients on, and only as the first
      // byte of the file: after a title line or a blank it would be passed
      // over, and no computation would take the coefficients.
      refuseRecord(s, at, "inspace", -8,
                   at == 0 ? std::string()
                           : "The A record is read only as the very first byte of the file; here it stands at line " +
                                 std::to_string(s.lineOf(at)),
                   "Error in reading the inspace file, the A data set has to open the file\n");
    }
    if (c == 'T') {
      ++records;
      if (InspaceAlloc <= 0)
        refuseRecord(s, at, "inspace", -9, "",
                      "Error in reading inspace file, the T data set has to be used together with the F 294 data "
                      "set\n");
      if (InspaceTimeNo >= levels)
        refuseRecord(s, at, "inspace", -10, "", "Error in reading inspace file, increase F 294 integer\n");
      RecordReader r(s, at, "inspace", form, 1);
      double t = 0.0;
      if (!r.readDouble(t) || !r.ends())
        r.refuse(2, "Error in reading inspace file: line %d cannot be read, a T record holds a time\n", s.lineOf(at));
      if (InspaceTimeNo > 0 && t < TinspaceTime[InspaceTimeNo - 1])
        refuseRecord(s, at, "inspace", -11, "",
                     "Error in reading inspace file, time steps has to increase for time step %d\n",
                      InspaceTimeNo);
      timeAt[static_cast<std::size_t>(InspaceTimeNo) + 1] = at;
      TinspaceTime[InspaceTimeNo++] = t;
      lastTime = t;
    } else if (c == 'B') {
      ++records;
      if (InspaceAlloc > 0)
        refuseRecord(s, at, "inspace", -12, "",
              "Error in inspace file or F 294 data set: The B data set in the inspace\n"
              "file can not be used with the F 294 data set in the control file\n");
      RecordReader r(s, at, "inspace", form, 11);
      int size = 0;
      double v[11] = {};
      if (!r.readInt(size) || size < 1 || size > lnumber || size > 19)
        r.refuse(-8, "Error in reading the inspace file, not correct first integer on the B data set\n");
      if (r.readDoubles(v + 1, 10) != 10) r.refuse(-8, "Error in reading the inspace file, not enough data on the B data set\n");
      if (!r.ends())
        r.refuse(-8, "Error in reading the inspace file, the B data set holds a size number and ten values\n");
      char what[40];
      std::snprintf(what, sizeof what, "the B data set of size %d", size);
      repeated.note(s, at, (static_cast<unsigned long long>('B') << 32) | static_cast<unsigned>(size),
                    RepeatedRecords::valuesKey(v + 1, 10), what);
      checkInspaceConcentration(s, at, 'B', size, v);
      given[0][static_cast<std::size_t>(size)] = true;
      std::copy(v + 1, v + 11, &inspace[size][1]);
      inspaceLine[size] = s.lineOf(at);
    } else if (c == 'C') {
      ++records;
      if (InspaceAlloc <= 0)
        refuseRecord(s, at, "inspace", -9, "",
                      "Error in reading inspace file, the C data set has to be used together with the F 294 data "
                      "set\n");
      // A C record belongs to the time level of the T record before it.
      char sizeError[160], valuesError[200];
      std::snprintf(sizeError, sizeof sizeError,
                    "Error in reading the inspace file, not correct first integer on the C data set\n"
                    "for time step %lf\n\n",
                    lastTime);
      if (InspaceTimeNo == 0)
        refuseRecord(s, at, "inspace", -8,
                     "The C record stands before the first T record: a C record gives the coefficients of the time "
                     "of the T record before it",
                     "%s", sizeError);
      RecordReader r(s, at, "inspace", form, 11);
      int size = 0;
      double v[11] = {};
      if (!r.readInt(size) || size < 1 || size > lnumber || size > 19) r.refuse(-8, "%s", sizeError);
      const int got = r.readDoubles(v + 1, 10);
      std::snprintf(valuesError, sizeof valuesError,
                    "Error in reading the inspace file, not enough data on the C data set\n"
                    "for time step %lf, size no: %d, point no: %d\n\n",
                    lastTime, size, got < 10 ? got + 1 : 10);
      if (got != 10) r.refuse(-8, "%s", valuesError);
      if (!r.ends())
        r.refuse(-8, "Error in reading the inspace file, the C data set holds a size number and ten values\n");
      char what[80];
      std::snprintf(what, sizeof what, "the C data set of size %d for time step %g", size, lastTime);
      repeated.note(s, at,
                    (static_cast<unsigned long long>('C') << 40) |
                        (static_cast<unsigned long long>(InspaceTimeNo) << 8) | static_cast<unsigned>(size),
                    RepeatedRecords::valuesKey(v + 1, 10), what);
      checkInspaceConcentration(s, at, 'C', size, v);
      given[static_cast<std::size_t>(InspaceTimeNo)][static_cast<std::size_t>(size)] = true;
      std::copy(v + 1, v + 11, &Tinspace[InspaceTimeNo - 1][size][1]);
      TinspaceLine[static_cast<std::size_t>(InspaceTimeNo - 1) * 20 + static_cast<std::size_t>(size)] = s.lineOf(at);
    }
  }
  repeated.finish();
  // F 294 keeps time levels that only T and C records fill: a file that
  // gives none leaves the option without its data, as a missing one does.
  // Without F 294 a file without a single record is taken as no file.
  if (InspaceAlloc > 0 && InspaceTimeNo == 0)
    neededFileMissing("F 294", "inspace", true, "the sediment inflow coefficients in time (T and C records)");
  if (records == 0) return;
  // Without "A 1" at the very start the sediment inflow takes none of the
  // coefficients: with F 294, which is given for them, the file is refused;
  // without it the log says that they are read and not used.
  if (FlagInspace == 0) {
    const char* lacks = "the inspace file has no A record at its first byte (\"A 1\"), which makes the sediment "
                        "inflow take its coefficients";
    if (InspaceAlloc > 0) {
      logError("Error: F 294 is %d, and %s; the coefficients in time would not be used\n", InspaceAlloc, lacks);
      logRecordPlace(s, 0, "inspace");
      fatal(2, nullptr);
    }
    logf("Warning: %s; the coefficients it gives from line %d are read and not used\n", lacks, s.lineOf(firstRecord));
  }
  if (FlagInspace > 0) checkInspaceSizes(s, given, timeAt);
  // Times that all fall inside the first time step change nothing the run
  // sees after it: most often hours where the file takes seconds (T 0, T 1),
  // as the timei series is checked.
  if (InspaceTimeNo >= 2 && TimeStep > 0.0 && TinspaceTime[InspaceTimeNo - 1] > TinspaceTime[0] &&
      TinspaceTime[InspaceTimeNo - 1] < stimet + TimeStep)
    logf("Warning: the times of the T data sets of the inspace file (from line %d) run from %g to %g s, all inside "
         "the first time step of the run (%g s from %g s); from the first step on the sediment inflow takes the "
         "coefficients of the last (hours for seconds?)\n",
         s.lineOf(timeAt[1]), TinspaceTime[0], TinspaceTime[InspaceTimeNo - 1], TimeStep, stimet);
  logf("Inspace file read: \n");
}

namespace {
bool profilesChecked = false;  // once a run, when the faces of group 1 are first there
}  // namespace

// The profile of the inflow file or of the cyclic file over the faces of
// inflow group 1, against the direction in which the water enters the grid
// there (Fin: +1 where the face's normal points into its cell). A face whose
// point or level gives a flow out of the grid takes water out where the
// group brings it in: named. When every face of the group does so, the whole
// profile stands against the inflow (u for -u, or a profile made for the
// other end of the reach): the mass still enters, as its total is scaled to
// the discharge, but the momentum of the inflow is turned against the flow,
// and the run ends with the point, its line and its values.
void warnProfilesAgainstTheInflow() {
  const DischargeGroup& G = DischargeStruct[1];
  const int n = groupFaceCount(G);
  if (profilesChecked || G.inflow != 1 || n < 1 || !Fax || !Fay || !Farea || !Fvx || !Fin) return;
  profilesChecked = true;
  // The inflow file: the walk of the boundary over the faces of group 1, and
  // the normal velocity each face takes from its point.
  if (inflowj > 0) {
    int in = 0, out = 0, firstJ = 0, firstK = 0, firstFace = 0, firstCell = 0;
    for (int pass = 0; pass < 2; ++pass) {
      NamedRecords named;
      int J = 1;
      for (int e = 0; e < n; ++e) {
        const int f = G.face[e], c = groupFaceCell(f);
        if (c < 1 || c > NoCells) continue;
        if (Ccellt[c] == 0) ++J;
        if (J > inflowj || J > MaxInflowJ) break;
        const int K = G.faceLevel[e] + 1;
        if (K < 0 || K > inflowk || K > MaxInflowK || !inflowPointGiven[J][K]) continue;
        const double w = Fin[f] * (Fax[f] * inflowu[J][K] + Fay[f] * inflowv[J][K]);
        if (pass == 0) {
          if (w > 0.0) ++in;
          if (w < 0.0 && out++ == 0) firstJ = J, firstK = K, firstFace = f, firstCell = c;
        } else if (w < 0.0 && in > 0 && named.next()) {
          logf("Warning: face %d of inflow group 1 (cell %d at x = %g, y = %g, z = %g) takes point %d %d of the "
               "inflow file (line %d), u = %g, v = %g, whose flow points out of the grid there, against the water "
               "entering the grid over the group: the face takes water out\n",
               f, c, Cxcenter[c], Cycenter[c], Czcenter[c], J, K, inflowPointLine[J][K], inflowu[J][K],
               inflowv[J][K]);
        }
      }
      if (pass == 1) named.finish("inflow", "give a flow out of the grid at a face of inflow group 1");
    }
    if (out > 0 && in == 0) {
      logError("Error in inflow file: every point that the faces of inflow group 1 take gives a flow out of the grid, "
               "against the water entering it over the group (%d faces); line %d gives point %d %d u = %g, v = %g, "
               "where face %d (cell %d at x = %g, y = %g, z = %g) takes the water in along %s\n",
               out, inflowPointLine[firstJ][firstK], firstJ, firstK, inflowu[firstJ][firstK], inflowv[firstJ][firstK],
               firstFace, firstCell, Cxcenter[firstCell], Cycenter[firstCell], Czcenter[firstCell],
               std::fabs(Fax[firstFace]) >= std::fabs(Fay[firstFace])
                   ? (Fin[firstFace] * Fax[firstFace] > 0.0 ? "+x (u above 0)" : "-x (u below 0)")
                   : (Fin[firstFace] * Fay[firstFace] > 0.0 ? "+y (v above 0)" : "-y (v below 0)"));
      logf("The profile would turn the momentum of the inflow against the flow (are u and v written with the wrong "
           "sign, or made for the other end of the reach?)\n");
      fatal(2, nullptr);
    }
  }
  // The cyclic profile: one velocity per level for every face of the level,
  // in x.
  if (FlagCyclic != 0 && FlagHaveReadCyclic) {
    bool named[MaxCyclicLevels] = {};
    int in = 0, out = 0, first = -1, firstFace = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int e = 0; e < n; ++e) {
        const int f = G.face[e];
        const int L = std::clamp(G.faceLevel[e], 0, MaxCyclicLevels - 1);
        const double w = Fin[f] * Fvx[f] * cyclicU[L];
        if (pass == 0) {
          if (w > 0.0) ++in;
          if (w < 0.0 && out++ == 0) first = L, firstFace = f;
          continue;
        }
        if (!(w < 0.0) || in == 0 || named[L]) continue;
        named[L] = true;
        logf("Warning: level %d of the cyclic file (line %d) gives u = %g, against the water entering the grid over "
             "inflow group 1: the faces of that level take water out\n",
             L, cyclicLevelLine[L], cyclicU[L]);
      }
    if (out > 0 && in == 0) {
      const int c = groupFaceCell(firstFace);
      logError("Error in cyclic file: every level that the faces of inflow group 1 take gives a flow out of the grid, "
               "against the water entering it over the group (%d faces); line %d gives level %d u = %g, where face %d "
               "(cell %d at x = %g, y = %g, z = %g) takes the water in along %s\n",
               out, cyclicLevelLine[first], first, cyclicU[first], firstFace, c, c > 0 ? Cxcenter[c] : 0.0,
               c > 0 ? Cycenter[c] : 0.0, c > 0 ? Czcenter[c] : 0.0,
               Fin[firstFace] * Fvx[firstFace] > 0.0 ? "+x (u above 0)" : "-x (u below 0)");
      logf("The profile would turn the momentum of the inflow against the flow (is u written with the wrong sign?)\n");
      fatal(2, nullptr);
    }
  }
}

void readSideFiles() {
  profilesChecked = false;
  groupProfileCheck = warnProfilesAgainstTheInflow;
  noteUnreadModelFiles();
  readCyclic();
  readInflow();
  clearTimePrint();
  readInspace();
}

// The boundary time series timei and its echo timei.out.
//
// A transient run takes its changing boundary values from `timei`: records
// of one letter each (A, C, D, H, I, J, M, N, O, Q) followed by free-format
// numbers. The main series (times, discharges, levels, time steps, wind,
// inflow concentrations, irradiance, air temperature) goes into rows
// 0..ArrayTimeSteps of the time-series arrays; the O records fill the print
// points of `timeo`, the A records the restart times. Every position is
// checked against the rows before anything is stored, so a file of any
// length or content stays inside the arrays.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "state/transient.h"
#include "state/log.h"
#include "state/outfile.h"
#include "io/inflowlimits.h"
#include "io/modelfiles.h"
#include "state/scanner.h"
#include "state/alloc.h"
#include "state/arrays_optional.h"
#include "state/flowstate.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

constexpr int kCinnWidth = 20;                 // values of a Cinn row
constexpr int kSedimentSlots = kCinnWidth - 1;  // sediment block: indices 1..19
constexpr int kMaxComponents = 20;             // component block: indices 0..19
constexpr int kPrintRecords = static_cast<int>(sizeof TimePrint / sizeof TimePrint[0]);
constexpr int kPrintEntries = 25;
constexpr int kRestartTimes = 100;
constexpr double kSameTime = 1e-4;  // s: times of two records that belong together
constexpr long kTurnsPerRow = 3000;

// Codes of a failed record, as the log reports them.
enum Code {
  kOk = 0,
  kPrintHeader = 1,
  kPrintNegativeTime = 2,
  kPrintTimeOrder = 3,
  kPrintEntry = 4,
  kPrintLetter = 5,
  kPrintSize = 6,
  kPrintRecordCount = 7,
  kNotRead = 8,
  kTimeOrder = 9,
  kShortList = 10,
  kTooManyRecords = 11,
  kWindOrStep = 12,
  kIrradiance = 13,
  kLevelOrAirTemp = 14,
  kTimeMismatch = 15,
  kPrintComponent = 17,
  kPrintPoint = 18,
  kShortConcentrations = 20,
  kSedimentBlock = 21,
  kConcentration = 22,
  kNegativeDischarge = 23,
  kShortDischargesQ = 30,
  kRestartTime = 44,
  kQTimeNotRead = 63,
  kCTimeNotRead = 64,
  kHNotRead = 65,
  kShortSedimentI = 101,
  kShortDischargesD = 102,
  kShortSedimentJ = 103,
};

// Irradiance and air temperature come with the records I, J, M and N only
// when a reaction term needs them.
bool termNeedsIrradiance() {
  static const int types[] = {42, 51, 132, 151, 152, 161, 162, 272, 281, 282, 6100};
  for (int t = 0; t < NoTerms && t < MaxTerms; ++t)
    for (int type : types)
      if (QTerms[t].type == type) return true;
  return false;
}
bool termNeedsAirTemperature() {
  for (int t = 0; t < NoTerms && t < MaxTerms; ++t)
    if (QTerms[t].type == 1060) return true;
  return false;
}

// The state of one reading of the file.
struct Reading {
  Scanner s;
  std::size_t at = 0;  // where the current record starts
  int groups = 0;      // inflow groups: sediment blocks per record
  bool irradiance = false, airTemp = false, wind = false, level = false;
  int d = 0, c = 0, m = 0;   // positions of the D/Q, C and M records
  bool dOwnsAxis = false;    // the D records give the times of the series
  bool negativeStep = false; // code 12 stands for a negative time step
  std::string detail;        // the value a refused record gives, as the log names it
  std::size_t printAt[20] = {};  // where each O record starts
  long firstAt = -1;         // where the first record of the series starts
  long dischargeAt[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // the first record giving each group water
  int skippedLine = 0;       // the last line whose skipped text has been named
  std::string cause;         // why the value where the record stopped is no value
  int records = 0;           // records met (their letters)
  std::vector<std::size_t> rowAt;  // where the record of each row of the time axis starts
  NamedRecords sameTime;     // rows that give the time of the row before them again

  // The values of a record, each taken as written: a number with text glued
  // to it ("0,5", "1;2", "7.0" where an integer is read) is not read at all,
  // and the reading stops before it, as at any text that is no number; the
  // cause is kept for the report.
  bool number(double& v) { return value(false, [&] { return s.readDouble(v); }); }
  bool integer(int& v) { return value(true, [&] { return s.readInt(v); }); }
  int numbers(double* v, int n) {
    for (int k = 0; k < n; ++k)
      if (!number(v[k])) return k;
    return n;
  }

 private:
  template <class Read>
  bool value(bool isInteger, Read read) {
    s.skipSpace();
    const std::size_t start = s.position();
    if (read()) {
      const int next = s.peek();
      if (next < 0 || next == ' ' || next == '\t' || next == '\n' || next == '\f' || next == '\v') return true;
      cause = numberCause(s, start, isInteger);
      s.seek(start);
      return false;
    }
    // Where the record stops: the end of the file and the letter of the next
    // record need no word; other text is named.
    const int c = s.peek();
    if (cause.empty() && c >= 0 && c != 0xFF && (c == 0 || std::strchr("ACDHIJMNOQ", c) == nullptr))
      cause = numberCause(s, start, isInteger);
    return false;
  }
};

// The cause of a refused record, as the log names it after the code.
__attribute__((format(printf, 3, 4))) int because(Reading& r, int code, const char* fmt, ...) {
  char text[300];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  r.detail = text;
  return code;
}

// A concentration outside the accepted limits: the record is refused, the
// log naming the value (kConcentration).
bool acceptConcentration(Reading& r, double x, const InflowLimits& L, const char* what, int entry) {
  if (L.holds(x)) return true;
  char text[200];
  std::snprintf(text, sizeof text, "The inflow %s %g of %s %d must lie in %s, as on the M data sets\n", L.quantity, x,
                what, entry, L.range);
  r.detail = text;
  return false;
}

// The last row the series arrays hold.
int lastRow() { return ArrayTimeSteps; }

// A record stored at position p: the row p = ArrayTimeSteps is the one past
// the capacity the user asked for, so the series ends there with code 11,
// which replaces a code held for the record.
int finish(int held, int p) { return p >= lastRow() ? kTooManyRecords : held; }

// Time of the record before position t (the series must not go back).
bool goesBack(double time, int t) { return t > 0 && time < TimeInTime[t - 1]; }

// Discharges of the groups from `group` on: none may be negative (F 237
// refuses one too); a series that reverses the flow cannot be meant.
bool acceptDischarges(Reading& r, const double* q, int n, int group) {
  for (int k = 0; k < n; ++k)
    if (q[k] < 0.0) {
      char text[160];
      std::snprintf(text, sizeof text, "The discharge %g m3/s of group %d must not be negative, as on F 237\n", q[k],
                    group + k);
      r.detail = text;
      return false;
    }
  for (int k = 0; k < n; ++k)
    if (q[k] > 0.0 && group + k <= 9 && r.dischargeAt[group + k] < 0)
      r.dischargeAt[group + k] = static_cast<long>(r.at);
  return true;
}

// A discharge of the series for a group that has no faces in the grid goes
// nowhere, as one of F 237 does: the log names the group and the first
// record that gives it water.
void warnDischargesWithoutFaces(const Reading& r) {
  for (int g = 1; g <= 9; ++g) {
    if (r.dischargeAt[g] < 0 || groupFaceCount(DischargeStruct[g]) > 0) continue;
    const std::size_t at = static_cast<std::size_t>(r.dischargeAt[g]);
    logf("Warning: line %d of the timei file (%s) gives discharge group %d water, and the group has no faces in "
         "the grid; its discharges are not used\n",
         r.s.lineOf(at), r.s.lineTextOf(at).c_str(), g);
  }
}

// An inflow group takes its inflow area and the turbulence it brings in when
// the flow starts, from a discharge of its own (F 237, or the grid file's):
// a series that gives water to a group without one brings it in through no
// area, and the flow fails at its first iteration. The data set that is
// missing is named at the record that gives the group its first water.
void refuseSeriesWithoutOwnDischarge(const Reading& r) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (r.dischargeAt[g] < 0 || G.inflow != 1 || groupFaceCount(G) < 1 || std::fabs(G.discharge) > 1e-20) continue;
    logError("Error for F 237 in control: line %d of the timei file gives inflow group %d water, and the group has "
             "no discharge of its own: control has no F 237 %d%s\n",
             r.s.lineOf(static_cast<std::size_t>(r.dischargeAt[g])), g, g,
             FlagReadUnstruc != 0 ? ", and the unstruc file gives it none" : "");
    logf("A flow takes the inflow area of a group and the turbulence it brings in from the group's own discharge "
         "when it starts; without one the water of the series comes in through no area. Give F 237 %d with a "
         "discharge above 0: the series sets the discharge at each time step\n",
         g);
    logRecordPlace(r.s, static_cast<std::size_t>(r.dischargeAt[g]), "timei");
    fatal(2, nullptr);
  }
}

// The sediment block of a record: lnumber concentrations per inflow group
// into Cinn[row][lnumber*g + l]; each multiplied by its G 51 factor when
// asked. kShortList when the list is short (the caller names its own code),
// kConcentration for a value outside the limits of a grain size.
int readSediment(Reading& r, int row, bool factors) {
  for (int g = 0; g < r.groups; ++g)
    for (int l = 1; l <= lnumber; ++l) {
      double x;
      if (!r.number(x)) return kShortList;
      if (!acceptConcentration(r, x, grainSizeLimits(), "grain size", l)) return kConcentration;
      Cinn[row][lnumber * g + l] = factors ? x * multCinn[l] : x;
    }
  return kOk;
}

// The M data set whose values column k of a component block stands for.
InflowLimits columnLimits(int k, int& entry) {
  for (int g = 0; g < 10; ++g)
    for (int e = 0; e < 20; ++e)
      if (CompInflow[g].order[e] == k) {
        entry = e;
        return inflowEntryLimits(e);
      }
  entry = k;  // no M data set stands for it: a component
  return {0.0, 1e6, "concentration", "0..1e6", true};
}

// The block must fit a Cinn row before any of it is stored.
bool sedimentFits(const Reading& r) {
  return static_cast<long long>(lnumber) * r.groups <= kSedimentSlots;
}

int componentCount() { return std::clamp(CompInflowNo, 0, kMaxComponents); }

int recordA(Reading& r) {
  double time;
  if (!r.number(time)) return because(r, kRestartTime, "Have not read the time on the A data set\n");
  if (NoAlldataPrintout >= kRestartTimes || NoAlldataPrintout < 0)
    return because(r, kRestartTime, "More than %d restart times are given on the A data sets\n", kRestartTimes);
  AlldataPrintout[NoAlldataPrintout++] = time;
  return kOk;
}

int recordC(Reading& r) {
  const int c = r.c;
  if (c > lastRow()) return kTooManyRecords;
  double time;
  if (!r.number(time)) return kCTimeNotRead;
  const bool differs = std::fabs(time - TimeInTime[c]) > kSameTime;
  if (time < 0.0) return differs ? kTimeMismatch : kCTimeNotRead;
  if (differs) return kTimeMismatch;
  if (!sedimentFits(r)) return kSedimentBlock;
  const int got = readSediment(r, c, false);
  if (got == kConcentration) return got;
  const int held = got == kOk ? kOk : kShortConcentrations;
  ++r.c;
  return finish(held, c);
}

int recordD(Reading& r) {
  const int d = r.d;
  if (d > lastRow()) return kTooManyRecords;
  double time;
  // The code is that of the I records; the line after it says which
  // record stopped, and the cause line what stands there.
  if (!r.number(time)) return because(r, kNotRead, "The D data set stops before its time: it gives no time it can read\n");
  const bool owns = r.dOwnsAxis || TimeInNo == 0;
  // The D records that give the time axis must go forward in time, as the
  // H, I, J and N records must: a time below the one before would make the
  // interpolation take the wrong pair of records.
  if (owns && goesBack(time, d)) return kTimeOrder;
  if (!owns && std::fabs(time - TimeInTime[d]) > kSameTime) return kTimeMismatch;
  double q[9];
  const int got = r.numbers(q, 9);
  if (!acceptDischarges(r, q, got, 1)) return kNegativeDischarge;
  int held = kOk;
  if (got < 9) {
    if (!r.level)
      return because(r, kLevelOrAirTemp, "Have read %d of the 9 discharges on the D data set\n", got);
    held = kShortDischargesD;
  }
  double h = 0.0;
  if (held == kOk && r.level && !r.number(h))
    return because(r, kLevelOrAirTemp, "Have not read the water level on the D data set (G 6 or G 62 asks for it)\n");
  for (int k = 0; k < got; ++k) QDinn[d][k + 1] = q[k];
  if (r.level && held == kOk) TimeInHout[d] = h;
  if (owns) {
    r.dOwnsAxis = true;
    TimeInTime[d] = time;
    if (TimeInNo <= lastRow()) ++TimeInNo;
  }
  if (transientRun()) FlagDischargeTime = 1;
  ++r.d;
  return finish(held, d);
}

int recordH(Reading& r) {
  const int t = TimeInNo;
  if (t > lastRow()) return kTooManyRecords;
  double v[3];
  const int got = r.numbers(v, 3);
  if (got >= 1 && goesBack(v[0], t)) return kTimeOrder;
  if (got < 3 || v[0] < 0.0) return kHNotRead;
  TimeInTime[t] = v[0];
  TimeInHinn[t] = v[1];
  TimeInHout[t] = v[2];
  FlagJTime = 0;
  TimeInNo = t + 1;
  return finish(kOk, t);
}

// The first values of an I or J record: time, q1, q2, upstream and
// downstream level (and the time step of J).
int readIJHead(Reading& r, int t, double* v, int n) {
  const int got = r.numbers(v, n);
  if (got >= 1 && goesBack(v[0], t)) return kTimeOrder;
  if (got < n || v[0] < 0.0) return kNotRead;
  if (!acceptDischarges(r, v + 1, 2, 1)) return kNegativeDischarge;
  return kOk;
}

void storeIJHead(int t, const double* v) {
  TimeInTime[t] = v[0];
  QDinn[t][1] = v[1];
  QDinn[t][2] = v[2];
  TimeInHinn[t] = v[3];
  TimeInHout[t] = v[4];
}

int recordI(Reading& r) {
  const int t = TimeInNo;
  if (t > lastRow()) return kTooManyRecords;
  double v[5];
  if (const int code = readIJHead(r, t, v, 5)) return code;
  int held = kOk;
  if (FlagTSC > 0) {
    if (!sedimentFits(r)) return kSedimentBlock;
    const int got = readSediment(r, t, true);
    if (got == kConcentration) return got;
    if (got != kOk) held = kShortSedimentI;
  }
  double w[3], irr = 0.0;
  if (held == kOk && r.wind && r.numbers(w, 3) < 3) return kWindOrStep;
  if (held == kOk && r.irradiance && !r.number(irr)) return kIrradiance;
  storeIJHead(t, v);
  if (held == kOk && r.wind) std::copy(w, w + 3, Winn[t]);
  if (held == kOk && r.irradiance) Irradi[t] = irr;
  FlagJTime = 0;
  if (FlagDischargeTime == 0 && v[1] > 0.0) FlagDischargeTime = 1;
  TimeInNo = t + 1;
  return finish(held, t);
}

int recordJ(Reading& r) {
  const int t = TimeInNo;
  if (t > lastRow()) return kTooManyRecords;
  double v[6];
  if (const int code = readIJHead(r, t, v, 6)) return code;
  int held = kOk;
  if (FlagTSC > 0) {
    if (!sedimentFits(r)) return kSedimentBlock;
    const int got = readSediment(r, t, false);
    if (got == kConcentration) return got;
    if (got != kOk) held = kShortSedimentJ;
  }
  double irr = 0.0;
  if (held == kOk && r.irradiance && !r.number(irr)) return kIrradiance;
  storeIJHead(t, v);
  TimeInTimStep[t] = v[5];
  if (held == kOk && r.irradiance) Irradi[t] = irr;
  if (v[5] < 0.0) {
    held = kWindOrStep;
    r.negativeStep = true;
  }
  FlagJTime = 1;
  TimeInNo = t + 1;
  return finish(held, t);
}

// The tail shared by M and N: wind (N reads it after its discharges), the
// component concentrations, irradiance and air temperature, stored in row
// `row`. Returns an immediate code, or kOk with `held` set for a short list.
int readMNTail(Reading& r, int row, int& held) {
  double w[3];
  if (r.wind) {
    if (r.numbers(w, 3) < 3) return kWindOrStep;
    std::copy(w, w + 3, Winn[row]);
  }
  const int n = componentCount();
  for (int k = 0; k < n; ++k) {
    double x;
    if (!r.number(x)) {
      held = kShortList;
      return kOk;
    }
    int entry = 0;
    const InflowLimits L = columnLimits(k, entry);
    if (!acceptConcentration(r, x, L, L.component ? "component" : "grain size", entry)) return kConcentration;
    Cinn[row][k] = x;
  }
  double x;
  if (r.irradiance) {
    if (!r.number(x)) return kIrradiance;
    Irradi[row] = x;
  }
  if (r.airTemp) {
    if (!r.number(x))
      return because(r, kLevelOrAirTemp,
                     "Have not read the air temperature on the %c data set (a reaction term of type 1060 asks for it)\n",
                     static_cast<char>(r.s.byteAt(r.at)));
    AirTemp[row] = x;
  }
  return kOk;
}

int negativeStep(Reading& r, double step, int held) {
  if (step >= 0.0) return held;
  r.negativeStep = true;
  return kWindOrStep;
}

int recordM(Reading& r) {
  const int m = r.m;
  if (m > lastRow()) return kTooManyRecords;
  double v[2];
  const int gotM = r.numbers(v, 2);
  // The M records carry their own times: forward in time, as the others.
  if (gotM >= 1 && goesBack(v[0], m)) return kTimeOrder;
  if (gotM < 2) return because(r, kNotRead, "The M data set stops after %d of its first two values\n", gotM);
  if (gotM < 2 || v[0] < 0.0) return kNotRead;
  int held = kOk;
  if (const int code = readMNTail(r, m, held)) return code;
  TimeInTime[m] = v[0];
  TimeInTimStep[m] = v[1];
  held = negativeStep(r, v[1], held);
  FlagJTime = 1;
  ++r.m;
  if (TimeInNo == 0) TimeInNo = r.m;
  return finish(held, m);
}

int recordN(Reading& r) {
  const int t = TimeInNo;
  if (t > lastRow()) return kTooManyRecords;
  double v[2];
  const int got = r.numbers(v, 2);
  if (got >= 1 && goesBack(v[0], t)) return kTimeOrder;
  if (got < 2) return because(r, kNotRead, "The N data set stops after %d of its first two values\n", got);
  if (v[0] < 0.0) return kNotRead;
  double q[9];
  const int gotq = r.numbers(q, 9);
  if (!acceptDischarges(r, q, gotq, 1)) return kNegativeDischarge;
  int held = gotq < 9 ? kShortList : kOk;
  for (int k = 0; k < gotq; ++k) QDinn[t][k + 1] = q[k];
  if (held == kOk && r.level) {
    double h;
    if (!r.number(h))
      return because(r, kLevelOrAirTemp, "Have not read the water level on the N data set (G 6 or G 62 asks for it)\n");
    TimeInHout[t] = h;
  }
  if (held == kOk)
    if (const int code = readMNTail(r, t, held)) return code;
  TimeInTime[t] = v[0];
  TimeInTimStep[t] = v[1];
  held = negativeStep(r, v[1], held);
  FlagJTime = 1;
  if (transientRun()) FlagDischargeTime = 1;
  TimeInNo = t + 1;
  return finish(held, t);
}

int recordQ(Reading& r) {
  const int d = r.d;
  if (d > lastRow()) return kTooManyRecords;
  double time;
  if (!r.number(time)) return kQTimeNotRead;
  if (std::fabs(time - TimeInTime[d]) > kSameTime) return kTimeMismatch;
  double q[9];
  const int got = r.numbers(q, 9);
  if (!acceptDischarges(r, q, got, 1)) return kNegativeDischarge;
  for (int k = 0; k < got; ++k) QDinn[d][k + 1] = q[k];
  if (transientRun()) FlagDischargeTime = 1;
  ++r.d;
  return finish(got < 9 ? kShortDischargesQ : kOk, d);
}

bool printLetter(char L) { return L == 'Q' || (L >= 'a' && L <= 'z' && L != 'j' && L != 'l'); }

// A print-point record: its time, the entry count and the entries. The
// record count is tested before anything is stored.
int recordO(Reading& r) {
  if (TimePrintNo >= kPrintRecords || TimePrintNo < 0)
    return because(r, kPrintRecordCount, "More than %d O data sets are given\n", kPrintRecords);
  TimePrintEntry& E = TimePrint[TimePrintNo];
  r.printAt[TimePrintNo] = r.at;
  double time = 0.0;
  int n = 0;
  const bool gotTime = r.number(time);
  const bool gotN = gotTime && r.integer(n);
  const bool back = gotTime && TimePrintNo > 0 && time < TimePrint[TimePrintNo - 1].time;
  const bool countOk = gotN && n >= 0 && n <= kPrintEntries;
  int code = kOk;
  if (gotTime && time < 0.0)
    code = back ? kPrintTimeOrder : because(r, kPrintNegativeTime, "The time %g of the O data set is negative\n", time);
  else if (back)
    code = kPrintTimeOrder;
  else if (!gotN)
    return because(r, kPrintHeader, "Have not read the time and the number of print points on the O data set\n");
  else if (!countOk)
    return because(r, kPrintHeader, "The O data set gives %d print points; it holds 0 to %d\n", n, kPrintEntries);
  if (code == kPrintTimeOrder)
    because(r, code, "The time %g of the O data set is below the time %g of the O data set before it\n", time,
            TimePrint[TimePrintNo - 1].time);
  E.time = time;
  int e = 0;
  for (; code == kOk && e < n; ++e) {
    char L;
    int number;
    if (!r.s.readChar(L) || !r.integer(number) || number < 0) {
      code = because(r, kPrintEntry,
                     "Have not read print point %d of the %d on the O data set: a letter and a number of 0 or more\n",
                     e + 1, n);
      break;
    }
    if (!printLetter(L)) {
      code = because(r, kPrintLetter,
                     "The letter %c of print point %d on the O data set is none of Q, a..i, k and m..z\n", L, e + 1);
      break;
    }
    int extra = 0, size = 0;
    if ((L == 'h' || L == 'z') && !r.integer(extra)) {
      code = because(r, kPrintSize, "Have not read the second index of the print point %c %d on the O data set\n", L,
                     number);
      break;
    }
    if (L == 'c' && (!r.integer(size) || !inRange(size, 0, lnumber))) {
      code = because(r, kPrintSize, "The print point c %d on the O data set needs a grain size of 0..%d\n", number,
                     lnumber);
      break;
    }
    if (L == 'q' && (!r.integer(size) || !inRange(size, 0, NoComponents - 1))) {
      code = because(r, kPrintComponent, "The print point q %d on the O data set needs a component of 0..%d\n",
                     number, NoComponents - 1);
      break;
    }
    r.s.skipSpace();
    E.letter[e] = L;
    E.number[e] = number;
    if (L == 'h' || L == 'z') {
      E.i[e] = number;
      E.j[e] = extra;
    }
    E.size[e] = size;
    // Q and c are print entries the reader takes and timeo has no column
    // for.
    if (L == 'Q' || L == 'c')
      logf("Warning: line %d of the timei file gives the print entry %c %d; it is read and not used: timeo writes "
           "nothing for the letters Q and c\n",
           r.s.lineOf(r.at), L, number);
  }
  // A refused record keeps only the entries it stored.
  E.n = code == kOk ? n : e;
  ++TimePrintNo;
  return code;
}

int readRecord(Reading& r, int letter) {
  switch (letter) {
    case 'A': return recordA(r);
    case 'C': return recordC(r);
    case 'D': return recordD(r);
    case 'H': return recordH(r);
    case 'I': return recordI(r);
    case 'J': return recordJ(r);
    case 'M': return recordM(r);
    case 'N': return recordN(r);
    case 'O': return recordO(r);
    case 'Q': return recordQ(r);
    default: return kOk;  // any other byte is skipped by itself
  }
}

bool recordLetter(int c) { return c > 0 && std::strchr("ACDHIJMNOQ", c) != nullptr; }
bool blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Text that starts no record is skipped byte by byte; the log names it once
// per line, so that a record written in lower case, or values beyond those a
// record reads, are not lost without a word.
void nameSkippedText(Reading& r, int letter, long lastRecordAt) {
  if (blank(letter) || letter == 0xFF) return;
  const int line = r.s.lineOf(r.at);
  if (line == r.skippedLine) return;
  r.skippedLine = line;
  std::string text;
  for (std::size_t p = r.at; text.size() < 60; ++p) {
    const int c = r.s.byteAt(p);
    if (c < 0 || c == '\n' || c == '\r') break;
    // A capital record letter further on opens a record there: the skipped
    // text ends before it. One that opens a word ("# Discharges") refuses
    // the file with that word as its cause, so the text before it is no
    // text that is skipped: the refusal names the line.
    if (recordLetter(c) && p > r.at) {
      if (c != 'O' && std::isalpha(r.s.byteAt(p + 1))) return;
      break;
    }
    text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  if (lastRecordAt >= 0 && r.s.lineOf(static_cast<std::size_t>(lastRecordAt)) == line) {
    const int L = r.s.byteAt(static_cast<std::size_t>(lastRecordAt));
    logf("Warning: line %d of the timei file holds \"%s\" after the values its %c record reads; the text is "
         "skipped\n",
         line, text.c_str(), L);
  } else if (letter >= 'a' && letter <= 'z' && recordLetter(letter - 'a' + 'A') &&
             letterBeforeNumber(r.s, r.at, true)) {
    // A record written in lower case: the rule of every file read by its
    // record letters.
    noteLowerCaseRecord(r.s, r.at, "timei", "ACDHIJMNOQ");
  } else {
    logf("Warning: line %d of the timei file holds \"%s\", which starts no record (the records are the letters "
         "A, C, D, H, I, J, M, N, O and Q); the text is skipped\n",
         line, text.c_str());
  }
}

// A record of the time axis stored at row `row`. One that gives the time of
// the row before it again (two "D 120", two "D 0") makes the series jump
// there: the earlier record only closes the stretch before that time, and
// from the time on the later one holds. A step written so may be meant, a record written twice
// hardly: the log names both lines.
void noteRow(Reading& r, int row) {
  if (row < 0) return;
  if (r.rowAt.size() <= static_cast<std::size_t>(row)) r.rowAt.resize(static_cast<std::size_t>(row) + 1, 0);
  r.rowAt[static_cast<std::size_t>(row)] = r.at;
  if (row == 0 || TimeInTime[row] != TimeInTime[row - 1] || !r.sameTime.next()) return;
  const int first = r.s.lineOf(r.rowAt[static_cast<std::size_t>(row - 1)]);
  logf("Warning: line %d of the timei file (%s) gives the time %g s again (first at line %d): the series jumps "
       "there, the earlier record ends the stretch before that time and the later one holds from it on\n",
       r.s.lineOf(r.at), r.s.lineTextOf(r.at).c_str(), TimeInTime[row], first);
}

// The record loop: up to the end of the file, the first refused record, or
// 3000 turns (records and skipped bytes) per row of the series.
int readRecords(Reading& r) {
  const long limit = kTurnsPerRow * ArrayTimeSteps;
  long lastRecordAt = -1;
  for (long turns = 0;;) {
    const int letter = r.s.get();
    if (letter < 0) return kOk;
    r.at = r.s.position() - 1;
    if (recordLetter(letter)) {
      lastRecordAt = static_cast<long>(r.at);
      r.cause.clear();
      ++r.records;
      // A capital record letter that opens a word ("Discharges" in a
      // comment) opens a record here: its first value is that word.
      if (std::isalpha(r.s.byteAt(r.at + 1)))
        r.cause = std::string("The letter ") + static_cast<char>(letter) + " stands in the word \"" +
                  wordAt(r.s, r.at) + "\": in this file a capital " + static_cast<char>(letter) +
                  " opens a record wherever it stands; write comments without the record letters A, C, D, H, I, J, "
                  "M, N, O and Q";
    } else {
      nameSkippedText(r, letter, lastRecordAt);
    }
    const int rowBefore = letter == 'M' ? r.m : TimeInNo;
    if (const int code = readRecord(r, letter)) return code;
    if ((letter == 'M' ? r.m : TimeInNo) > rowBefore) noteRow(r, rowBefore);
    if (r.firstAt < 0 && TimeInNo > 0) r.firstAt = static_cast<long>(r.at);
    if (++turns >= limit) return kOk;
  }
}

// A print point must name a cell of the grid (for h and z a grid line of a
// block): elsewhere timeo would print a column of zeros.
bool gridLineOfABlock(int i, int j) {
  const int blocks = static_cast<int>(sizeof block / sizeof block[0]) - 1;
  for (int b = 1; b <= NoBlocks && b <= blocks; ++b) {
    const BlockRecord& B = block[b];
    if (i >= B.i1 - 1 && i <= B.i2 && j >= B.j1 - 1 && j <= B.j2) return true;
  }
  return false;
}

int checkPrintPoints(Reading& r) {
  for (int n = 0; n < TimePrintNo && n < kPrintRecords; ++n) {
    const TimePrintEntry& E = TimePrint[n];
    for (int e = 0; e < E.n && e < kPrintEntries; ++e) {
      const char L = E.letter[e];
      char text[300];
      if (L == 'h' || L == 'z') {
        if (gridLineOfABlock(E.i[e], E.j[e])) continue;
        std::snprintf(text, sizeof text,
                      "The print point %c %d %d of the O record is no grid line of the grid (of its %d block(s))\n", L,
                      E.i[e], E.j[e], NoBlocks);
      } else if (L == 'o') {
        // The force of an o entry is one of four sums: 0 the turbulent bed
        // shear, 1 the surface slope, 2 the wall-law bed shear, 3 the
        // pressure gradient; any other number prints a constant 0.
        if (E.number[e] >= 0 && E.number[e] <= 3) continue;
        std::snprintf(text, sizeof text,
                      "The print point o %d of the O record names no force: the forces are 0..3\n", E.number[e]);
      } else if (L == 'm') {
        if (E.number[e] >= 0 && E.number[e] < NoComponents) continue;
        std::snprintf(text, sizeof text,
                      "The print point m %d of the O record names no water-quality component: the components are "
                      "0..%d\n",
                      E.number[e], NoComponents - 1);
      } else if (std::strchr("dekpquvw", L) != nullptr) {
        if (E.number[e] >= 1 && E.number[e] <= NoCells) continue;
        std::snprintf(text, sizeof text,
                      "The print point %c %d of the O record is no cell of the grid: the cells are 1..%d\n", L,
                      E.number[e], NoCells);
      } else {
        continue;
      }
      r.detail = text;
      r.cause.clear();
      r.at = r.printAt[n];
      return kPrintPoint;
    }
  }
  return kOk;
}

const char* codeMessage(int code, const Reading& r) {
  switch (code) {
    case kNotRead: return "Have not read five floats on the I data set, or the time is negative\n";
    case kTimeOrder: return "The times on the data set are not in increasing order\n";
    case kShortList: return "Not read enough numbers on the data set\n";
    case kTooManyRecords:
      return "Too many time steps given in the timei file. Use F 81 in the control file or increase its existing "
             "value";
    case kWindOrStep:
      return r.negativeStep ? "The time step on the data set is negative\n"
                            : "Have not read three wind parameters on the I data set\n";
    case kIrradiance: return "Have not read irradiance parameter on the I data set\n";
    case kTimeMismatch: return "The times on the I/J and D data sets are not the same\n";
    case kShortConcentrations: return "Not read enough concentration numbers on the C data set\n";
    case kShortDischargesQ: return "Not read enough discharge numbers on the Q data set\n";
    case kQTimeNotRead: return "Have not read time step on the Q data set\n";
    case kCTimeNotRead: return "Have not read time step on the C data set\n";
    case kHNotRead: return "Have not read three numbers on the H data set\n";
    case kShortSedimentI: return "Not read enough sediment concentrations on the I data set\n";
    case kShortDischargesD: return "Have not read 9 discharges on the D data set\n";
    case kShortSedimentJ: return "Not read enough sediment concentrations on the J data set\n";
    default: return nullptr;
  }
}

// The log of a refused file: the code, its message, where the record stands
// (when a record was refused), the status text and the records kept.
void reportError(int code, const Reading& r, bool atRecord) {
  logError("Error in timei file: code %d\n", code);
  if (const char* text = codeMessage(code, r)) logf("%s", text);
  if (!r.detail.empty()) logf("%s", r.detail.c_str());
  if (!r.cause.empty()) logf("%s\n", r.cause.c_str());
  if (code == kShortSedimentI || code == kShortSedimentJ)
    logf("The number of floats should be %d * %d (sediment sizes * number of inflow groups)\n", lnumber, r.groups);
  if (code == kSedimentBlock)
    logf("The sediment concentrations of %d sizes for %d inflow groups exceed the %d values of a record\n", lnumber,
         r.groups, kSedimentSlots);
  if (atRecord && code != kTooManyRecords) logRecordPlace(r.s, r.at, "timei");
  if (code == kTooManyRecords) {
    setMessage("Error in 'timei': use F 81 or increase its value");
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "Error in 'timei' file: code %d ", code);
    setMessage(text);
  }
  logf("Have read %d data sets from timei file: \n", TimeInNo);
  for (int row = 0; row < TimeInNo; ++row) {
    logf("%lf ", TimeInTime[row]);
    for (int g = 1; g <= 9; ++g) logf(" %lf", QDinn[row][g]);
    logf("\n");
  }
}

// The series repeated NoRepeatTimei times after itself: each repetition is
// shifted by the span of the series plus its first interval, so that the
// steps keep their spacing whatever time the series starts at. A single
// record holds at all times and needs no repetition.
int repeatSeries(const Reading& r) {
  const int N = TimeInNo;
  if (NoRepeatTimei <= 0 || N < 2) return kOk;
  if ((static_cast<long long>(NoRepeatTimei) + 1) * N > lastRow()) return kTooManyRecords;
  const double period = TimeInTime[N - 1] - TimeInTime[0] + (TimeInTime[1] - TimeInTime[0]);
  const int block = FlagTSC > 0 ? std::min(lnumber * r.groups, kSedimentSlots) : 0;
  for (int rep = 1; rep <= NoRepeatTimei; ++rep)
    for (int i = 0; i < N; ++i) {
      const int row = rep * N + i;
      TimeInTime[row] = TimeInTime[i] + rep * period;
      QDinn[row][1] = QDinn[i][1];
      QDinn[row][2] = QDinn[i][2];
      TimeInHinn[row] = TimeInHinn[i];
      TimeInHout[row] = TimeInHout[i];
      for (int k = 1; k <= block; ++k) Cinn[row][k] = Cinn[i][k];
    }
  TimeInNo = (NoRepeatTimei + 1) * N;
  return kOk;
}

void writeEcho() {
  std::FILE* f = openWrite("timei.out", "w");
  if (!f) {
    logError("Error opening timei.out file\n\n");
    failRun();
    return;
  }
  std::fprintf(f, "Time q1 q2 q3 h1 h2 c0\n");
  const int sizes = std::min(lnumber, kSedimentSlots);
  for (int row = 0; row < TimeInNo; ++row) {
    std::fprintf(f, "%lf %lf %lf %lf %lf ", TimeInTime[row], QDinn[row][1], QDinn[row][2], TimeInHinn[row],
                 TimeInHout[row]);
    if (FlagTSC > 0)
      for (int l = 1; l <= sizes; ++l) std::fprintf(f, "%lg ", Cinn[row][l]);
    std::fprintf(f, "\n");
  }
  closeOutput(f);
}

// The series arrays, ArrayTimeSteps + 1 rows; the allocation of the arrays
// has made them for a transient run, this makes them for any other caller.
void ensureSeriesArrays() {
  const std::size_t rows = alloc::extent(ArrayTimeSteps, 1);
  bool ok = true;
  for (double** p : {&TimeInTime, &TimeInTimStep, &TimeInHinn, &TimeInHout, &Irradi, &AirTemp})
    ok = ok && allocate1(*p, rows);
  ok = ok && allocate2(QDinn, rows, 10) && allocate2(Cinn, rows, kCinnWidth) && allocate2(Winn, rows, 3);
  if (!ok) {
    setMessage(" Error in array allocation");
    fatal(-3, "Error in allocation of the time-series arrays for %d records of timei\n", ArrayTimeSteps);
  }
}

}  // namespace

int ReadTimes() {
  TimeInNo = 0;
  TimePrintNo = 0;
  Reading r;
  for (int g = 1; g <= 9; ++g)
    if (DischargeStruct[g].inflow == 1 && DischargeStruct[g].surfno > 0) ++r.groups;
  r.irradiance = termNeedsIrradiance();
  r.airTemp = termNeedsAirTemperature();
  r.wind = transientRun() && Wind[0] > 1e-10;
  r.level = iSurf > 0 || kSurf > 0;

  int result = kOk;
  bool atRecord = false;
  if (!r.s.openIfThere("timei")) {
    setMessage("have not used 'timei' file ");
  } else if (ArrayTimeSteps >= 1) {
    ensureSeriesArrays();
    for (int k = 0; k <= std::min(lnumber, kCinnWidth - 1); ++k) Cinn[0][k] = 0.0;
    result = readRecords(r);
    // A file without a single record is taken as no file, with a word: the
    // run reads it for its boundary series.
    if (result == kOk && r.records == 0) {
      logf("Warning: the timei file holds no record (the records are the letters A, C, D, H, I, J, M, N, O and Q); "
           "it is not used\n");
      setMessage("have not used 'timei' file ");
    }
    // The print points are checked once the grid is there; the letters that
    // compute read the series after it has been made.
    if (result == kOk && NoCells > 0) result = checkPrintPoints(r);
    if (result == kOk && NoCells > 0) warnDischargesWithoutFaces(r);
    if (result == kOk && NoCells > 0) refuseSeriesWithoutOwnDischarge(r);
    r.sameTime.finish("timei", "give the time of the record before them again");
    atRecord = result != kOk;
    // Before its first record the series holds that record's values.
    if (result == kOk && r.firstAt >= 0 && TimeInNo > 0 && TimeInTime[0] > stimet + kSameTime)
      logf("Warning: line %d of the timei file starts the series at %g s, after the start of the run at %g s; until "
           "then the values of this first record hold\n",
           r.s.lineOf(static_cast<std::size_t>(r.firstAt)), TimeInTime[0], stimet);
    // A series whose every time falls inside the first time step changes
    // nothing the run sees after that step: most often its times are in
    // hours or minutes where the file takes seconds.
    if (result == kOk && r.firstAt >= 0 && TimeInNo >= 2 && TimeStep > 0.0 &&
        TimeInTime[TimeInNo - 1] > TimeInTime[0] && TimeInTime[TimeInNo - 1] < stimet + TimeStep)
      logf("Warning: the times of the timei file (from line %d) run from %g to %g s, all inside the first time step "
           "of the run (%g s from %g s); from the first step on the run takes the values of its last record (hours "
           "for seconds?)\n",
           r.s.lineOf(static_cast<std::size_t>(r.firstAt)), TimeInTime[0], TimeInTime[TimeInNo - 1], TimeStep,
           stimet);
  }
  if (result != kOk) reportError(result, r, atRecord);
  if (TimeInTime) {
    const int repeated = repeatSeries(r);
    if (result == kOk && repeated != kOk) {
      result = repeated;
      r.cause.clear();
      reportError(result, r, false);
    }
  }
  if (debugging == 'D' && (TimeInNo == 0 || TimeInTime)) writeEcho();
  return result;
}

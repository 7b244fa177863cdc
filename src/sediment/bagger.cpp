// Dredging and feeding by the schedule of the `bagger` file (F 386): events
// with a time window lower the bed to the dredging levels of K records in
// their N areas, or feed sediment of the F-record mix into the bed, the bed
// sources or the water. The file is read once (readBagger); every call of
// bagger performs the events whose window holds the time and appends the
// moved bed volume of each action to `bag_res`. Main thread.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/log.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "state/scanner.h"
#include "sediment/sediment.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/baggerstate.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"

namespace {

// A value of the file as few digits as give it back exactly: a refusal
// names the value written (1.0000001), where six decimals would show one
// that passes (1.000000).
std::string asWritten(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

}  // namespace

namespace {

inline int sizes() { return std::clamp(lnumber, 0, 50); }
inline bool gridPoint(int i, int j) { return i >= 0 && j >= 0 && i <= xnumber + 1 && j <= ynumber + 1; }

// Grid points of each event that carry a K record: a column dredges only
// when all four of its corners have a level.
std::vector<unsigned char> kGiven;
inline std::size_t pointIndex(int e, int i, int j) {
  return (static_cast<std::size_t>(e) * (xnumber + 2) + i) * (ynumber + 2) + j;
}

struct Counts {
  int T = 0, points = 0;
};

struct FirstWindow {
  int i1 = 0, i2 = -1, j1 = 0, j2 = -1;
};
FirstWindow firstWindow() {
  if (NoBlocks < 1) return {};
  const BlockRecord& B = block[1];
  return {std::max(B.i1 - 1, 0), std::min(B.i2, xnumber + 1), std::max(B.j1 - 1, 0), std::min(B.j2, ynumber + 1)};
}

void clearTables() {
  for (int e = 0; e < MaxBaggerEvents; ++e) {
    NoBaggerAreas[e] = 0;
    baggerFlags[e] = 0;
  }
  const FirstWindow w = firstWindow();
  for (int e = 0; e < MaxNoBagger; ++e) {
    if (zugabeZval) zugabeZval[e] = 0.0;
    if (baggerZval)
      for (int i = w.i1; i <= w.i2; ++i)
        for (int j = w.j1; j <= w.j2; ++j) baggerZval[e][i][j] = 0.0;
  }
  kGiven.assign(MaxNoBagger > 0 ? static_cast<std::size_t>(MaxNoBagger) * (xnumber + 2) * (ynumber + 2) : 0, 0);
}

char actionOf(int e);

constexpr const char* kFile = "bagger";
// Every capital of these starts a record wherever it stands.
const RecordForm kForm{"TNKDEZFL", true};

// A record before the first T. Most often its letter stands in a comment
// above the schedule; the cause then says so.
[[noreturn]] void noEvent(Scanner& s, std::size_t at, char letter) {
  RecordReader rec(s, at, kFile, kForm, 1);
  double first = 0.0;
  rec.readDouble(first);
  rec.refuse(-5, "Error for %c data set in bagger file: it stands before the first T data set\n", letter);
}

// What a record gives again (a point, the thickness or mix of an event) and
// the events' windows, for the checks after the reading.
struct Reading {
  Counts n;
  int e = -1, area = 0, lastI = 0, lastJ = 0;
  RepeatedRecords twice{kFile};
  std::vector<std::size_t> tAt, zAt;  // where each event's T and last Z record stand
  std::vector<std::size_t> fAt;       // where each event's last F record stands (0: none)
  std::vector<int> fI, fJ;            // the point of the latest point record before it
};

unsigned long long repeatKey(char letter, int e, int i = 0, int j = 0) {
  return ((static_cast<unsigned long long>(static_cast<unsigned char>(letter)) * 1000ULL + static_cast<unsigned>(e)) *
              100000ULL +
          static_cast<unsigned>(i)) *
             100000ULL +
         static_cast<unsigned>(j);
}

// K, D and E records: i j x y value.
void pointRecord(Scanner& s, std::size_t at, char letter, Reading& r) {
  const int e = r.e, area = r.area;
  RecordReader rec(s, at, kFile, kForm, 5);
  int ij[2] = {0, 0};
  double xyv[3] = {0.0, 0.0, 0.0};
  const bool read = rec.readInts(ij, 2) == 2 && rec.readDoubles(xyv, 3) == 3 && rec.ends();
  const int i = ij[0], j = ij[1];
  r.lastI = i, r.lastJ = j;
  const char* kind = letter == 'K' ? "Dredging" : "Feeding";
  char cause[200] = "";
  if (read) {
    if (e >= MaxNoBagger || !baggerZval) {
      std::snprintf(cause, sizeof cause,
                    "event %d lies beyond the %d events the tables of F 386 hold (its second value)", e + 1,
                    std::max(MaxNoBagger, 0));
    } else if (letter == 'K') {
      if (area < 1) {
        std::snprintf(cause, sizeof cause, "A K data set needs an N data set of its T data set before it");
      } else {
        const int* a = baggerAreas[e][area - 1];
        if (!(i >= a[0] && i <= a[1] && j >= a[2] && j <= a[3]) || !gridPoint(i, j))
          std::snprintf(cause, sizeof cause, "point (%d,%d) lies outside area %d, i %d..%d and j %d..%d", i, j, area,
                        a[0], a[1], a[2], a[3]);
      }
    } else {
      const FirstWindow w = firstWindow();
      if (!(i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2) || !gridPoint(i, j))
        std::snprintf(cause, sizeof cause, "point (%d,%d) lies outside the first block, i %d..%d and j %d..%d", i, j,
                      w.i1, w.i2, w.j1, w.j2);
    }
  }
  if (!read || cause[0]) {
    const std::string why = read ? std::string(cause) : rec.cause();
    refuseRecord(s, at, kFile, -6, why, "Error for %c data set in bagger file: %s no. %d, area no. %d, i=%d, j=%d, level=%lf\n",
                 letter, kind, e + 1, area, i, j, xyv[2]);
  }
  char what[120];
  std::snprintf(what, sizeof what, "the %s of point (%d,%d) of event %d",
                letter == 'K' ? "dredging level" : letter == 'D' ? "fed thickness" : "E value", i, j, e + 1);
  r.twice.note(s, at, repeatKey('K', e, i, j), RepeatedRecords::valuesKey(&xyv[2], 1), what);
  baggerZval[e][i][j] = xyv[2];
  if (letter == 'K') kGiven[pointIndex(e, i, j)] = 1;
  if (letter == 'D') baggerFlags[e] = 4;
  if (letter == 'E') baggerFlags[e] = 5;
  ++r.n.points;
}

void readRecord(Scanner& s, std::size_t at, int ch, Reading& r) {
  int& e = r.e;
  char what[120];
  switch (ch) {
    case 'T': {
      RecordReader rec(s, at, kFile, kForm, 2);
      double v[2] = {0.0, 0.0};
      const bool read = rec.readDoubles(v, 2) == 2 && rec.ends();
      if (e + 1 >= MaxBaggerEvents) {
        logf("The bagger file can hold at most %d T data sets\n", MaxBaggerEvents);
        refuseRecord(s, at, kFile, -5, "", "Error for T data set no. %d in bagger file\n", e + 2);
      }
      if (!read) rec.refuse(-5, "Error for T data set no. %d in bagger file\n", e + 2);
      if (v[0] > v[1]) {
        std::snprintf(what, sizeof what, "the window starts at %s s, after its end at %s s", asWritten(v[0]).c_str(),
                      asWritten(v[1]).c_str());
        refuseRecord(s, at, kFile, -5, what, "Error for T data set no. %d in bagger file\n", e + 2);
      }
      ++e;
      NoBaggerTimes = e;
      baggerTime[e][0] = v[0];
      baggerTime[e][1] = v[1];
      NoBaggerAreas[e] = 0;
      baggerFlags[e] = 0;
      r.area = 0;
      r.tAt.push_back(at);
      r.zAt.push_back(0);
      r.fAt.push_back(0);
      r.fI.push_back(0);
      r.fJ.push_back(0);
      ++r.n.T;
      break;
    }
    case 'N': {
      if (e < 0) noEvent(s, at, 'N');
      RecordReader rec(s, at, kFile, kForm, 4);
      int v[4] = {0, 0, 0, 0};
      const bool read = rec.readInts(v, 4) == 4 && rec.ends();
      ++r.area;
      std::string cause = read ? "" : rec.cause();
      if (read && r.area > MaxBaggerAreas)
        cause = "an event of the bagger file can hold at most " + std::to_string(MaxBaggerAreas) + " N data sets";
      else if (read && (v[0] > v[1] || v[2] > v[3]))
        cause = "an area is i1 i2 j1 j2 with i1 <= i2 and j1 <= j2";
      else if (read && (v[0] < 2 || v[2] < 2 || v[1] > xnumber || v[3] > ynumber)) {
        std::snprintf(what, sizeof what, "an area lies within i 2..%d and j 2..%d (the G 1 sizes)", xnumber, ynumber);
        cause = what;
      }
      if (!cause.empty())
        refuseRecord(s, at, kFile, -5, cause, "Error for dredging no. %d, N data set no. %d, in bagger file\n", e + 1,
                     r.area);
      for (int k = 0; k < 4; ++k) baggerAreas[e][r.area - 1][k] = v[k];
      NoBaggerAreas[e] = r.area;
      break;
    }
    case 'K':
    case 'D':
    case 'E':
      if (e < 0) noEvent(s, at, static_cast<char>(ch));
      pointRecord(s, at, static_cast<char>(ch), r);
      break;
    case 'Z': {
      if (e < 0) noEvent(s, at, 'Z');
      RecordReader rec(s, at, kFile, kForm, 1);
      double v = 0.0;
      const bool read = rec.readDouble(v) && rec.ends();
      std::string cause = read ? "" : rec.cause();
      if (read && (e >= MaxNoBagger || !zugabeZval))
        cause = "event " + std::to_string(e + 1) + " lies beyond the " + std::to_string(std::max(MaxNoBagger, 0)) +
                " events the tables of F 386 hold (its second value)";
      if (!cause.empty())
        refuseRecord(s, at, kFile, -6, cause, "Error for Z data set in bagger file: Feeding no. %d, area no. %d, level=%lf\n",
                     e + 1, r.area, v);
      std::snprintf(what, sizeof what, "the Z thickness of event %d", e + 1);
      r.twice.note(s, at, repeatKey('Z', e), RepeatedRecords::valuesKey(&v, 1), what);
      zugabeZval[e] = v;
      baggerFlags[e] = 2;
      r.zAt[static_cast<std::size_t>(e)] = at + 1;
      ++r.n.points;
      break;
    }
    case 'F': {
      if (e < 0) noEvent(s, at, 'F');
      RecordReader rec(s, at, kFile, kForm, sizes());
      double f[51] = {};
      for (int k = 1; k <= sizes(); ++k) {
        const bool read = rec.readDouble(f[k]) && (k < sizes() || rec.ends());
        std::string cause = read ? "" : rec.cause();
        if (read && (f[k] < 0.0 || f[k] > 1.0))
          cause = "the fraction " + asWritten(f[k]) + " of size " + std::to_string(k) + " lies " +
                  (f[k] < 0.0 ? "below 0" : "above 1") + ": a fraction lies within 0..1";
        if (read && (e >= MaxNoBagger || !zugabeFractions))
          cause = "event " + std::to_string(e + 1) + " lies beyond the " + std::to_string(std::max(MaxNoBagger, 0)) +
                  " events the tables of F 386 hold (its second value)";
        if (!cause.empty())
          refuseRecord(s, at, kFile, -6, cause,
                       "Error for F data set in bagger file: Feeding no. %d, area no. %d, i=%d, j=%d, size = %d, "
                       "fraction=%lf\n",
                       e + 1, r.area, r.lastI, r.lastJ, k, f[k]);
      }
      std::snprintf(what, sizeof what, "the F fractions of event %d", e + 1);
      r.twice.note(s, at, repeatKey('F', e), RepeatedRecords::valuesKey(f + 1, sizes()), what);
      for (int k = 1; k <= sizes(); ++k) zugabeFractions[e][k] = f[k];
      r.fAt[static_cast<std::size_t>(e)] = at + 1;
      r.fI[static_cast<std::size_t>(e)] = r.lastI;
      r.fJ[static_cast<std::size_t>(e)] = r.lastJ;
      break;
    }
    case 'L': {
      if (e < 0) noEvent(s, at, 'L');
      RecordReader rec(s, at, kFile, kForm, 1);
      double v = 0.0;
      if (!rec.readDouble(v) || !rec.ends()) rec.refuse(-4, "Error for L data set no. %d in bagger file\n", e + 1);
      std::snprintf(what, sizeof what, "the L level of event %d", e + 1);
      r.twice.note(s, at, repeatKey('L', e), RepeatedRecords::valuesKey(&v, 1), what);
      baggerLevels[e] = v;
      break;
    }
    default: break;
  }
}

// A Z thickness larger than the water over every column of its areas would
// lift the bed out of the water wherever it feeds: the grid then splits, far
// from the cause. Refused at its line.
void checkZFeeds(const Scanner& s, const Reading& r) {
  if (!zval || znumber < 2 || !zugabeZval) return;
  for (int e = 0; e <= r.e && e < MaxNoBagger; ++e) {
    const std::size_t zAt = r.zAt[static_cast<std::size_t>(e)];
    const char a = actionOf(e);
    if (zAt == 0 || (a != 'B' && a != 'C') || NoBaggerAreas[e] < 1) continue;
    double deepest = -1e300;
    for (int a = 0; a < std::min(NoBaggerAreas[e], MaxBaggerAreas); ++a) {
      const int* A = baggerAreas[e][a];
      for (int i = std::max(A[0], 1); i <= std::min(A[1], xnumber + 1); ++i)
        for (int j = std::max(A[2], 1); j <= std::min(A[3], ynumber + 1); ++j) {
          const double depth = 0.25 * (zval[i][j][znumber] + zval[i - 1][j][znumber] + zval[i][j - 1][znumber] +
                                       zval[i - 1][j - 1][znumber] - zval[i][j][1] - zval[i - 1][j][1] -
                                       zval[i][j - 1][1] - zval[i - 1][j - 1][1]);
          deepest = std::max(deepest, depth);
        }
    }
    // Without water over the areas (no surface yet) there is nothing to test.
    if (!(deepest > 0.0) || !(zugabeZval[e] > deepest)) continue;
    char cause[240];
    std::snprintf(cause, sizeof cause,
                  "a feed of %g m lifts the bed of every column of the areas of event %d out of the water (the "
                  "deepest holds %g m); is the thickness in metres?",
                  zugabeZval[e], e + 1, deepest);
    refuseRecord(s, zAt - 1, kFile, -6, cause, "Error for Z data set in bagger file: Feeding no. %d, area no. %d, level=%lf\n",
                 e + 1, NoBaggerAreas[e], zugabeZval[e]);
  }
}

// A feed without an F record would put sediment of no size into the bed:
// the mixed layers' fractions become 0 and the fed mass is booked as none.
// With one size the mix can only be that size, taken with a warning; with
// several the event is refused at its T record. The fractions of an F
// record are those of the whole feed: a sum off 1 by more than the
// round-off the N data sets allow would feed part of the thickness as
// sediment of no size (the mixed top layers then never sum to 1 and the
// fed mass misses from the balance), so it is refused at the F record's
// line, with one grain size as with several.
constexpr double kMixSumTolerance = 1e-4;

void checkFeedMixes(const Scanner& s, const Reading& r) {
  for (int e = 0; e <= r.e && e < MaxNoBagger; ++e) {
    const char a = actionOf(e);
    if (a == 0 || a == 'A' || !zugabeFractions) continue;
    const std::size_t at = r.tAt[static_cast<std::size_t>(e)];
    if (const std::size_t fAt = r.fAt[static_cast<std::size_t>(e)]; fAt > 0) {
      double sum = 0.0;
      for (int k = 1; k <= sizes(); ++k) sum += zugabeFractions[e][k];
      if (std::fabs(sum - 1.0) <= kMixSumTolerance) continue;
      char cause[320];
      if (sum <= 0.0)
        std::snprintf(cause, sizeof cause,
                      "the F fractions of event %d are all 0: the feed would put sediment of no grain size into the "
                      "bed; give the mix of the feed, summing to 1",
                      e + 1);
      else if (sizes() == 1)
        std::snprintf(cause, sizeof cause,
                      "the F fraction of event %d is %g, not 1: with one grain size the whole feed is of that size "
                      "(F 1.0); a part of the thickness would be fed as sediment of no size",
                      e + 1, sum);
      else
        std::snprintf(cause, sizeof cause,
                      "the F fractions of event %d sum to %g, not 1: they give the share of each of the %d grain "
                      "sizes of the feed and sum to 1",
                      e + 1, sum, sizes());
      refuseRecord(s, fAt - 1, kFile, -6, cause,
                   "Error for F data set in bagger file: Feeding no. %d, area no. %d, i=%d, j=%d, size = %d, "
                   "fraction=%lf\n",
                   e + 1, NoBaggerAreas[e], r.fI[static_cast<std::size_t>(e)], r.fJ[static_cast<std::size_t>(e)],
                   sizes(), zugabeFractions[e][sizes()]);
    }
    if (sizes() == 1) {
      zugabeFractions[e][1] = 1.0;
      logf("Warning: line %d of the bagger file: event %d feeds sediment without an F data set; with one grain size "
           "the feed is taken as that size (F 1.0)\n",
           s.lineOf(at), e + 1);
      logRecordPlace(s, at, kFile);
      continue;
    }
    char cause[200];
    std::snprintf(cause, sizeof cause,
                  "event %d feeds sediment but has no F data set: the mix of the %d grain sizes of the feed is not "
                  "given",
                  e + 1, sizes());
    refuseRecord(s, at, kFile, -6, cause,
                 "Error for F data set in bagger file: Feeding no. %d, area no. %d, i=%d, j=%d, size = %d, "
                 "fraction=%lf\n",
                 e + 1, NoBaggerAreas[e], 0, 0, 1, 0.0);
  }
}

// The bed changes of F 255 4 and 5 take the corner levels from the layer
// stacks, which dredging does not touch: a dredging event would be written
// to bag_res and leave the bed as it was. Refused at its T record.
void checkDredging(const Scanner& s, const Reading& r) {
  if (FlagBedchangeOption != 4 && FlagBedchangeOption != 5) return;
  for (int e = 0; e <= r.e; ++e) {
    if (actionOf(e) != 'A' || NoBaggerAreas[e] < 1) continue;
    char cause[240];
    std::snprintf(cause, sizeof cause,
                  "event %d dredges (it has no D, E or Z data set), but the bed change of F 255 %d takes the bed "
                  "levels from the layer stacks, which dredging does not change: the bed would stay as it is",
                  e + 1, FlagBedchangeOption);
    refuseRecord(s, r.tAt[static_cast<std::size_t>(e)], kFile, -5, cause, "Error for T data set no. %d in bagger file\n",
                 e + 1);
  }
}

// A column of a dredging area whose corner has no K record cannot reach a
// level there: the point keeps its level (it is not dredged towards 0 m),
// and the column ends above the levels of its other corners. Said once per
// event, with the first such column and point.
void checkDredgeLevels(const Scanner& s, const Reading& r) {
  if (kGiven.empty()) return;
  for (int e = 0; e <= r.e && e < MaxNoBagger; ++e) {
    if (actionOf(e) != 'A') continue;
    long columns = 0;
    int fi = 0, fj = 0, pi = 0, pj = 0;
    for (int a = 0; a < std::min(NoBaggerAreas[e], MaxBaggerAreas); ++a) {
      const int* A = baggerAreas[e][a];
      for (int i = A[0] + 1; i <= A[1]; ++i)
        for (int j = A[2] + 1; j <= A[3]; ++j) {
          int mi = -1, mj = -1;
          for (int di = 0; di >= -1 && mi < 0; --di)
            for (int dj = 0; dj >= -1 && mi < 0; --dj)
              if (!kGiven[pointIndex(e, i + di, j + dj)]) mi = i + di, mj = j + dj;
          if (mi < 0) continue;
          if (columns++ == 0) fi = i, fj = j, pi = mi, pj = mj;
        }
    }
    if (columns == 0) continue;
    const std::size_t at = r.tAt[static_cast<std::size_t>(e)];
    logf("Warning: line %d of the bagger file: event %d dredges %ld columns whose corners do not all have a K data "
         "set, the first column (%d,%d) without one at grid point (%d,%d): a grid point without a K level keeps its "
         "level, and those columns end above the dredging level\n",
         s.lineOf(at), e + 1, columns, fi, fj, pi, pj);
    logRecordPlace(s, at, kFile);
  }
}

// A window that holds no time step of the run does nothing: most often its
// times are in hours or minutes where the file takes seconds.
void checkWindows(const Scanner& s, const Reading& r) {
  const double t0 = stimet, dt = TimeStep;
  if (!(dt > 0.0)) return;
  for (int e = 0; e <= r.e; ++e) {
    const double ts = baggerTime[e][0], te = baggerTime[e][1];
    // The first step time after ts, of the steps t0 + k dt.
    const double k = ts < t0 ? 0.0 : std::floor((ts - t0) / dt) + 1.0;
    double t = t0 + k * dt;
    if (t <= ts) t += dt;
    if (t < te) continue;
    const std::size_t at = r.tAt[static_cast<std::size_t>(e)];
    logf("Warning: line %d of the bagger file: the window %g..%g s of event %d holds no time step (the steps are "
         "%g s apart from %g s); the event does nothing (hours for seconds?)\n",
         s.lineOf(at), ts, te, e + 1, dt, t0);
    logRecordPlace(s, at, kFile);
  }
}

Counts readRecords(Scanner& s) {
  Reading r;
  for (long chars = 0; chars < 10000000 && !s.atEnd(); ++chars) {
    const std::size_t at = s.position();
    const int ch = s.get();
    noteLowerCaseRecord(s, at, kFile, kForm.letters);
    readRecord(s, at, ch, r);
  }
  r.twice.finish();
  if (r.n.T == 0)
    neededFileMissing("F 386", kFile, true, "the dredging and feeding events (T records and the records of each)", -8);
  checkZFeeds(s, r);
  checkFeedMixes(s, r);
  checkDredging(s, r);
  checkDredgeLevels(s, r);
  checkWindows(s, r);
  return r.n;
}

void appendVolume(double volume) {
  std::FILE* f = openSeries("bag_res", "a");
  if (!f) fatal(-10, "Could not open 'bag_res' file\n");
  std::fprintf(f, "%lf, %lf\n", stimet, volume);
  closeOutput(f);
}

inline double cornerMean(double** G, int i, int j) { return 0.25 * (G[i][j] + G[i - 1][j] + G[i][j - 1] + G[i - 1][j - 1]); }
inline double bedLevel(int i, int j) {
  return 0.25 * (zval[i][j][1] + zval[i - 1][j][1] + zval[i][j - 1][1] + zval[i - 1][j - 1][1]);
}
inline double fixedRef(int i, int j) {
  return 0.25 * (Surfaces[0][i][j] + Surfaces[0][i - 1][j] + Surfaces[0][i][j - 1] + Surfaces[0][i - 1][j - 1]);
}
inline int bedOf(int i, int j) {
  if (i < 1 || j < 1 || i > xnumber + 1 || j > ynumber + 1) return 0;
  const int b = pointbed[i][j];
  return b >= 1 && b < bedCellCapacity() ? b : 0;
}

// Every size of the feed h (m) over bed cell b goes into kIn.
void bookFeed(int e, int b, double h) {
  for (int k = 1; k <= sizes(); ++k) kIn[k] += zugabeFractions[e][k] * h * Barea[b] * density * 1000.0 * SolidFrac;
}

// A feed mixed into the layers (actions B and D) after the fraction step:
// besides kIn its mass is bed change of the step, as the fraction step books
// what it deposits, so that both defect columns of the size table close.
void bookLayerFeed(int e, int b, double h) {
  bookFeed(e, b, h);
  for (int k = 1; k <= sizes(); ++k) kBedmove[k] += zugabeFractions[e][k] * h * Barea[b] * SolidFrac * 1000.0;
}

// A mixed top layer whose fractions do not sum to 1: the first column of a
// run is named with the line of its action, the others are counted for one
// warning at the end of the run.
struct MixSums {
  long columns = 0;
  int firstEvent = 0;
  // The bed volumes the actions of the run moved (m3), as bag_res has them;
  // of the dredged volume, what the columns of the areas gave (the rest the
  // columns around them gave, which share the areas' edge points).
  double dredged = 0.0, fed = 0.0, dredgedInAreas = 0.0;
  int actions = 0;
};
MixSums mixSums;
bool firstMixSum(int e) {
  if (mixSums.columns++ > 0) return false;
  mixSums.firstEvent = e + 1;
  return true;
}

// The top layer of b keeps its thickness, takes h of the feed and passes as
// much of its old mix (or all of it and the rest of the feed) down; the
// feed is booked as it enters the stack.
double mixTopLayers(int e, int b, double h) {
  const int t = BlayerTop[b];
  if (t < 1 || t > NoBedLayers) return 1.0;
  double*** S = BSedDistrib;
  const double Tt = S[t][0][b], Tb = S[t - 1][0][b];
  double sum = 0.0;
  for (int k = 1; k <= sizes(); ++k) {
    const double f = zugabeFractions[e][k], gt = S[t][k][b], gb = S[t - 1][k][b];
    if (Tt > h) {
      S[t - 1][k][b] = (gt * h + gb * Tb) / (Tb + h);
      S[t][k][b] = ((Tt - h) * gt + f * h) / Tt;
    } else {
      S[t - 1][k][b] = (gt * Tt + gb * Tb + f * (h - Tt)) / (Tb + h);
      S[t][k][b] = f;
    }
    sum += S[t][k][b];
  }
  S[t - 1][0][b] = Tb + h;
  bookLayerFeed(e, b, h);
  return sum;
}

// Dredging works on the grid points, which hold the bed levels: every
// corner of the area's columns that has a K level is lowered towards it by
// the step's weight, never raised. A column's level is the mean of its four
// corners, so spreading a column's change over its corners (as the bed
// change does for the transport) would move a column by a quarter of what it
// asked for, and each later step would dig again under a level that lags:
// the middle of the area went below its level and the bed around it sank.
// Moved here, the corners end at their levels in the last step of the
// window, and no grid point outside the area moves (a column beside the
// area shares its edge points and takes the pit's side slope). Each column
// around a moved point books a quarter of its move in Bedmove, so that the
// balance and bag_res hold what left the bed levels; the bed change passes
// that share over (baggerHoldDredging) and the points are not moved twice.
// The volume is that of every column whose level moved: the area's own
// columns hold what lay above the levels in them, the columns around the
// area what their shared edge points gave (the dredged trench, N 10 13 2 5
// at -0.3 m: 10.8 m3 of the area's nine columns, 8.4 m3 of the sixteen
// around them); the log names both.
std::vector<double> dredgedMove;      // per bed cell: the dredged share of Bedmove of this step
std::vector<unsigned char> pointDone;  // per grid point: moved in this action
std::vector<unsigned char> inArea;     // per column (grid index): one of the action's areas holds it
inline std::size_t gridIndex(int i, int j) { return static_cast<std::size_t>(i) * (ynumber + 2) + j; }

void lowerPoint(int e, int i, int j, double w, double& volume, double& inAreas) {
  if (!gridPoint(i, j) || pointDone[gridIndex(i, j)]) return;
  pointDone[gridIndex(i, j)] = 1;
  if (!kGiven[pointIndex(e, i, j)]) return;  // named at reading
  const double d = std::min(0.0, baggerZval[e][i][j] - zval[i][j][1]) * w;
  if (!(d < 0.0)) return;
  zval[i][j][1] += d;
  if (Surfaces && Surfaces[1]) Surfaces[1][i][j] += d;
  for (int ci = i; ci <= i + 1; ++ci)
    for (int cj = j; cj <= j + 1; ++cj) {
      const int b = bedOf(ci, cj);
      if (!b) continue;
      Bedmove[b] += 0.25 * d;
      dredgedMove[static_cast<std::size_t>(b)] += 0.25 * d;
      volume += 0.25 * d * Barea[b];
      if (inArea[gridIndex(ci, cj)]) inAreas += 0.25 * d * Barea[b];
    }
}

double dredge(int e, double w, double& inAreas) {
  double volume = 0.0;
  inAreas = 0.0;
  if (e >= MaxNoBagger || !baggerZval) return 0.0;
  const std::size_t cells = static_cast<std::size_t>(std::max(bedCellCapacity(), 0));
  if (dredgedMove.size() < cells) dredgedMove.resize(cells, 0.0);
  pointDone.assign(static_cast<std::size_t>(xnumber + 2) * (ynumber + 2), 0);
  inArea.assign(pointDone.size(), 0);
  const int areas = std::min(NoBaggerAreas[e], MaxBaggerAreas);
  for (int a = 0; a < areas; ++a) {
    const int* A = baggerAreas[e][a];
    for (int i = A[0] + 1; i <= A[1]; ++i)
      for (int j = A[2] + 1; j <= A[3]; ++j)
        if (gridPoint(i, j)) inArea[gridIndex(i, j)] = 1;
  }
  for (int a = 0; a < areas; ++a) {
    const int* A = baggerAreas[e][a];
    for (int i = A[0] + 1; i <= A[1]; ++i)
      for (int j = A[2] + 1; j <= A[3]; ++j) {
        if (!bedOf(i, j)) continue;
        for (int di = -1; di <= 0; ++di)
          for (int dj = -1; dj <= 0; ++dj) lowerPoint(e, i + di, j + dj, w, volume, inAreas);
      }
  }
  return volume;
}

// A fed thickness h (laid down at F 26) as the bed-level change of the layer
// stack, which turns its changes into grains with the top layer's solid
// fraction.
double stackLevel(int b, double h) {
  if (!Bsolidfraction || !BlayerTop) return h;
  const double sf = Bsolidfraction[std::clamp(BlayerTop[b], 0, NoBedLayers)][b];
  return sf > 0.0 ? h * SolidFrac / sf : h;
}

// Z feeding: B mixes the two top layers, C goes through Bbedchange.
double feedZ(int e, double wf, bool layers) {
  double volume = 0.0;
  for (int a = 0; a < std::min(NoBaggerAreas[e], MaxBaggerAreas); ++a) {
    const int* A = baggerAreas[e][a];
    for (int i = A[0]; i <= A[1]; ++i)
      for (int j = A[2]; j <= A[3]; ++j) {
        const int b = bedOf(i, j);
        if (!b) continue;
        const double h = zugabeZval[e] * wf;
        if (layers) {
          Bedmove[b] += h;
          volume += h * Barea[b];
          if (h > 1e-5) {
            const double S = mixTopLayers(e, b, h);
            if ((S < 0.99 || S > 1.01) && firstMixSum(e))
              logf("Error in bagger algorithm: sum = %lf for i=%d, j=%d\n", S, i, j);
          }
        } else {
          for (int k = 1; k <= sizes(); ++k) Bbedchange[k][b] += zugabeFractions[e][k] * stackLevel(b, h);
          bookFeed(e, b, h);
          Bedmove[b] += h;
          volume += h * Barea[b];
        }
      }
  }
  return volume;
}

// D feeding over the first block, by action (D, E, F, G, H, I).
double feedD(int e, char action, double t, double wf) {
  const double ts = baggerTime[e][0], te = baggerTime[e][1], dt = TimeStep;
  double volume = 0.0;
  if (NoBlocks < 1) return 0.0;
  const BlockRecord& B = block[1];
  for (int i = std::max(B.i1, 1); i <= std::min(B.i2, xnumber + 1); ++i)
    for (int j = std::max(B.j1, 1); j <= std::min(B.j2, ynumber + 1); ++j) {
      const int b = bedOf(i, j);
      if (!b) continue;
      const double H = cornerMean(baggerZval[e], i, j);
      double h = 0.0;
      switch (action) {
        case 'D':
        case 'G':
        case 'I': h = (H >= 0.05 ? H : 0.0) * wf; break;
        case 'E': h = H * wf; break;
        case 'F': {
          const double r = (t - ts) / (te - ts);
          h = (bedLevel(i, j) - fixedRef(i, j) > r * H ? 0.0 : std::max(H, 0.0)) * wf;
          break;
        }
        default: {  // H
          const double r = t - ts <= dt ? 0.0 : (t - ts) / (te - ts);
          h = (bedLevel(i, j) - fixedRef(i, j) > r * H || H < 0.01 ? 0.0 : H) * wf;
          break;
        }
      }
      if (action == 'D') {
        Bedmove[b] += h;
        volume += h * Barea[b];
        if (h > 1e-5) {
          const double S = mixTopLayers(e, b, h);
          const int top = BlayerTop[b];
          const double T = top >= 0 && top <= NoBedLayers ? BSedDistrib[top][0][b] : 0.0;
          if ((S < 0.99 || S > 1.01) && T > 1e-7 && firstMixSum(e))
            logf("Error in bagger algorithm: sum = %lf for i=%d, j=%d, TopLayer = %lf m\n", S, i, j, T);
        }
        continue;
      }
      if (action == 'E' || action == 'F') {
        // The source is a mass flux: the fed volume over the time step.
        for (int k = 1; k <= sizes(); ++k)
          Bsource[k][b] -= zugabeFractions[e][k] * h * Barea[b] * SolidFrac * 1000.0 / dt;
      } else if (action == 'G' || action == 'H') {
        for (int k = 1; k <= sizes(); ++k) Bbedchange[k][b] += zugabeFractions[e][k] * stackLevel(b, h);
      } else {  // I: into the top cell of the column
        int c = Bcellt[b];
        if (c < 1 || c > NoCells) continue;
        for (int guard = 0; guard < NoCells && Ccellt[c] >= 1 && Ccellt[c] <= NoCells; ++guard) c = Ccellt[c];
        for (int k = 1; k <= sizes(); ++k) {
          double* row = Csourcem && k < CsourcemRows ? Csourcem[k] : (sizes() == 1 ? Csource : nullptr);
          if (row) row[c] += SolidFrac * zugabeFractions[e][k] * h * Barea[b] * 1000.0 / dt;
        }
      }
      bookFeed(e, b, h);
      Bedmove[b] += h;
      volume += h * Barea[b];
    }
  return volume;
}

// The action of event e by its kind, F 386 and F 37; 0 for none.
char actionOf(int e) {
  const int kind = baggerFlags[e], v = FlagBagger, tsc = FlagTSC;
  if (kind == 0) return 'A';
  if (kind == 2) {
    if (v == 1) return 'B';
    if (v == 2 && tsc == 3) return 'C';
    return 0;
  }
  if (kind != 4) return 0;
  if (v == 1) return 'D';
  if (v == 4 && tsc >= 1 && tsc <= 3) return 'I';
  if (tsc == 2) return v == 2 ? 'E' : v == 3 ? 'F' : 0;
  if (tsc == 3) return v == 2 ? 'G' : v == 3 ? 'H' : 0;
  return 0;
}

// Whether the arrays an action writes exist.
bool actionReady(int e, char a) {
  if (!Bedmove || !Barea || !pointbed || !zval) return false;
  if (a == 'A') return true;
  if (e >= MaxNoBagger || !zugabeFractions || !zugabeZval || !baggerZval) return false;
  switch (a) {
    case 'B':
    case 'D': return BSedDistrib && BlayerTop;
    case 'C':
    case 'G':
    case 'H': return Bbedchange != nullptr;
    case 'E':
    case 'F': return Bsource != nullptr && TimeStep > 0.0;
    default: return Bcellt && Ccellt && TimeStep > 0.0;  // I
  }
}

}  // namespace

void readBagger() {
  if (NoBaggerTimes != -1) return;
  Scanner s;
  if (!s.open("bagger"))
    fatal(-8, "Could not open 'bagger' file\nF 386 %d reads the dredging and feeding schedule from the file 'bagger' "
              "in the project directory\n", FlagBagger);
  clearTables();
  mixSums = MixSums{};
  const Counts n = readRecords(s);
  // Made once the schedule is taken: a refused schedule leaves no bag_res.
  std::FILE* f = openSeries("bag_res", "w");
  if (!f) fatal(-9, "Could not open 'bag_res' file\n");
  std::fprintf(f, "Time [sec], Volume [m3]\n\n");
  std::fprintf(f, "Have read %d T data sets and %d D/E/F/N/K data sets from bagger file\n", n.T, n.points);
  closeOutput(f);
}

namespace {

// The events whose window holds the time, feeds and dredging as asked.
void actions(bool feeds, bool dredging) {
  const double t = stimet, dt = TimeStep;
  // The dredged share of Bedmove is that of this step alone.
  if (dredging) std::fill(dredgedMove.begin(), dredgedMove.end(), 0.0);
  for (int e = 0; e <= std::min(NoBaggerTimes, MaxBaggerEvents - 1); ++e) {
    const double ts = baggerTime[e][0], te = baggerTime[e][1];
    if (!(t > ts && t < te)) continue;
    const char a = actionOf(e);
    if (!a || !actionReady(e, a) || !(a == 'A' ? dredging : feeds)) continue;
    const double span = te - ts;
    const double wd = te - t < dt ? 1.0 : std::min(1.0, (t - ts) / (span + 1e-20));
    const double wf = t - ts <= dt ? (t - ts) / span : te - t < dt ? (dt + te - t) / span : dt / span;
    double volume = 0.0, inAreas = 0.0;
    if (a == 'A')
      volume = dredge(e, wd, inAreas);
    else if (a == 'B' || a == 'C')
      volume = feedZ(e, wf, a == 'B');
    else
      volume = feedD(e, a, t, wf);
    appendVolume(volume);
    (a == 'A' ? mixSums.dredged : mixSums.fed) += volume;
    mixSums.dredgedInAreas += inAreas;
    ++mixSums.actions;
  }
}

}  // namespace

void bagger() {
  readBagger();
  actions(true, FlagBagger < 2 || FlagBagger > 4);
}

void baggerDredging() {
  // Read by bagger() earlier in the same step.
  if (NoBaggerTimes < 0) return;
  actions(false, true);
}

void baggerRunEnd() {
  if (mixSums.actions > 0)
    logf("Dredging and feeding of the bagger file (F 386) over the run: %lg m3 of bed dredged and %lg m3 fed in %d "
         "actions (bag_res); the bed change of the continuity lines holds them, the fed sediment is in the inflow "
         "column of the size table\n",
         -mixSums.dredged, mixSums.fed, mixSums.actions);
  // The dredging lowers the grid points of its areas: the columns around an
  // area share its edge points and are cut by them.
  if (mixSums.dredged < 0.0)
    logf("Of the %lg m3 dredged, %lg m3 came from the columns of the dredging areas and %lg m3 from the columns "
         "around them, whose corners on the areas' edges are lowered with the areas' grid points\n",
         -mixSums.dredged, -mixSums.dredgedInAreas, -(mixSums.dredged - mixSums.dredgedInAreas));
  if (mixSums.columns > 1)
    logf("Warning: the bagger feed left top layers whose fractions do not sum to 1 (outside 0.99..1.01) in %ld "
         "columns over the run, the first of event %d named above; the F data set of a feed gives the fraction of "
         "every grain size, summing to 1\n",
         mixSums.columns, mixSums.firstEvent);
  mixSums = MixSums{};
  // A step cut short between the dredging and the bed change leaves no
  // share behind for a later run of the same process.
  std::fill(dredgedMove.begin(), dredgedMove.end(), 0.0);
}

// A sediment computation starts with no dredged share: a step of an earlier
// one cut short between its dredging and its bed change would otherwise
// hand its share to this one's first bed change.
void baggerClearDredging() { std::fill(dredgedMove.begin(), dredgedMove.end(), 0.0); }

void baggerHoldDredging() {
  if (!Bedmove) return;
  const int n = std::min(static_cast<int>(dredgedMove.size()), bedCellCapacity());
  for (int b = 0; b < n; ++b) Bedmove[b] -= dredgedMove[static_cast<std::size_t>(b)];
}

void baggerReturnDredging() {
  if (!Bedmove) return;
  const int n = std::min(static_cast<int>(dredgedMove.size()), bedCellCapacity());
  for (int b = 0; b < n; ++b) {
    Bedmove[b] += dredgedMove[static_cast<std::size_t>(b)];
    dredgedMove[static_cast<std::size_t>(b)] = 0.0;
  }
}

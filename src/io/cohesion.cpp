// Cohesion of the bed layers (F 385) and the file `cohesion`:
//   "i j c1 c0 [c2 .. c(NoBedLayers-1)]" per column, c1 the cohesion of
//   layer 1, c0 of layer 0, then the layers above.
#include <cstdio>
#include <vector>

#include "io/columnrecords.h"
#include "io/gridfiles.h"
#include "state/log.h"
#include "state/scanner.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

// The largest cohesion a record may give, as F 330 takes.
constexpr double kLargestCohesion = 1e8;

// The bed cell of column (i, j), 0 for none: element 0 of the bed arrays
// belongs to no bed cell and is never written.
int bedCellOf(int i, int j) {
  const int p = pointbed[i][j];
  return p >= 1 && p < bedCellCapacity() ? p : 0;
}

// The values of the lines from `at` on, each line opening with a number
// (blank lines between them passed over), up to the line where they reach
// `want`: the count on the first line, and the total at that line's end.
struct FirstLines {
  int onFirst = 0, total = 0;
};
FirstLines firstRecordLines(const Scanner& s, std::size_t at, int want) {
  FirstLines r;
  for (std::size_t p = at;;) {
    int n = 0;
    bool inWord = false;
    std::size_t q = p;
    for (; s.byteAt(q) >= 0 && s.byteAt(q) != '\n'; ++q) {
      const int c = s.byteAt(q);
      const bool blank = c == ' ' || c == '\t' || c == '\r';
      if (!blank && !inWord) ++n;
      inWord = !blank;
    }
    if (p == at) r.onFirst = n;
    r.total += n;
    if (r.total >= want || s.byteAt(q) < 0) return r;
    p = q + 1;
    while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t' || s.byteAt(p) == '\r' || s.byteAt(p) == '\n') ++p;
    if (s.byteAt(p) < 0 || !lineStartsRecord(s, p)) return r;
  }
}

int lastLayer() { return NoBedLayers - 1 > 1 ? NoBedLayers - 1 : 1; }

void initialValues() {
  for (int n = 1; n <= NoBlocks && n < 100; ++n) {
    const BlockRecord& B = block[n];
    if (B.kind != 0 || B.gridLevel != 0) continue;
    for (int i = B.i1 < 1 ? 1 : B.i1; i <= B.i2 && i <= xnumber; ++i)
      for (int j = B.j1 < 1 ? 1 : B.j1; j <= B.j2 && j <= ynumber; ++j) {
        const int p = bedCellOf(i, j);
        if (p == 0) continue;
        double value = InitValueCohesion;
        if (FlagCohesion == 4) {
          const int gi[4] = {i, i - 1, i - 1, i}, gj[4] = {j, j, j - 1, j - 1};
          double surface = 0.0, bed = 0.0;
          for (int e = 0; e < 4; ++e) {
            surface += zval[gi[e]][gj[e]][znumber];
            bed += zval[gi[e]][gj[e]][1];
          }
          if (0.25 * (surface - bed) > MinVertDist0) value = 0.0;
        }
        for (int l = 0; l <= lastLayer(); ++l) Bcohesion[l][p] = value;
      }
  }
}

}  // namespace

int setInitialCohesive() {
  if (FlagCohesion <= 0 || !Bcohesion) return FlagCohesion;
  initialValues();
  if (FlagCohesion != 2) return FlagCohesion;

  Scanner s;
  if (!s.open("cohesion")) {
    // The caller ends the run; the cause is said first.
    if (!s.unreadable()) logf("The cohesion file cannot be read: there is no file 'cohesion' in the project\n");
    setMessage("have not been able to open 'cohesion' file ");
    return -20;
  }
  // A record: i, j, the cohesion of layer 1, of layer 0, then of the layers
  // above, all on one line.
  const int values = NoBedLayers > 2 ? NoBedLayers : 2;
  std::vector<double> c(static_cast<std::size_t>(values));
  char what[160];
  if (values > 3)
    std::snprintf(what, sizeof what,
                  "%d numbers are expected: i, j, the cohesion of layer 1, of layer 0, then of layers 2 to %d",
                  values + 2, values - 1);
  else if (values == 3)
    std::snprintf(what, sizeof what, "five numbers are expected: i, j, the cohesion of layer 1, of layer 0 and of "
                                     "layer 2");
  else
    std::snprintf(what, sizeof what, "four numbers are expected: i, j, the cohesion of layer 1 and of layer 0");
  ColumnRecords columns("cohesion", 0, xnumber + 1, ynumber + 1);
  const long limit = static_cast<long>(xnumber + 2) * (ynumber + 2) + 1;
  int records = 0;
  for (long n = 0; n < limit; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    int ij[2];
    // A first record that opens as one and is short: the file cannot be
    // read (the caller ends the run); said with its line first. A record
    // wrapped over lines, as an editor wraps it (one value a line too), is
    // whole when its lines hold its values and it ends at a line end.
    if (records == 0 && lineStartsRecord(s, at)) {
      const FirstLines lines = firstRecordLines(s, at, values + 2);
      if (lines.total < values + 2 || (lines.total > values + 2 && lines.onFirst < values + 2)) {
        logf("The cohesion file cannot be read: its first record, line %d, holds %d of the %d values (%s)\n",
             s.lineOf(at), lines.onFirst, values + 2, what);
        return -20;
      }
    }
    if (!readLineRecord(s, at, "cohesion", what, ij, 2, c.data(), values)) break;
    const int i = ij[0], j = ij[1];
    if (!inRange(i, 0, xnumber + 1) || !inRange(j, 0, ynumber + 1)) {
      logError("Error in reading cohesion file: the column (%d,%d) lies outside the G 1 sizes (0..%d, 0..%d)\n", i, j,
               xnumber + 1, ynumber + 1);
      logRecordPlace(s, at, "cohesion");
      fatal(2, nullptr);
    }
    RecordValues seen;
    for (int k = 0; k < values; ++k) {
      seen.add(c[k]);
      // As on F 330: a cohesion below 0 or beyond 1e8 cannot be meant.
      if (!(c[k] >= 0.0 && c[k] <= kLargestCohesion)) {
        logError("Error in reading cohesion file: line %d gives the cohesion %g for layer %d of column (%d,%d); a "
                 "cohesion must lie in 0..%g, as on F 330\n",
                 s.lineOf(at), c[k], k == 0 ? 1 : k == 1 ? 0 : k, i, j, kLargestCohesion);
        logRecordPlace(s, at, "cohesion");
        fatal(2, nullptr);
      }
    }
    ++records;
    if (!columns.accept(s, at, i, j, -1, seen.key)) continue;
    const int p = bedCellOf(i, j);
    if (p == 0) continue;
    Bcohesion[1][p] = c[0];
    Bcohesion[0][p] = c[1];
    for (int l = 2; l < values; ++l) Bcohesion[l][p] = c[l];
  }
  columns.finish();
  if (records == 0) {
    // A file without a single record is taken as no file, with its cause.
    logf("The cohesion file cannot be read: it %s\n", s.size() == 0 ? "is empty" : "holds no record");
    return -20;
  }
  logf("Have read %d records from the cohesion file\n", records);
  return records;
}

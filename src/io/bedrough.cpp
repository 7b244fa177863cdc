// Bed properties per column: roughness (`bedrough`) and angles of repose
// (`bedangle`).
#include <cmath>
#include <cstdio>
#include <vector>

#include "grid/geometry.h"
#include "io/gridfiles.h"
#include "state/log.h"
#include "state/scanner.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"

namespace {
inline bool column(int i, int j) { return i >= 1 && i <= xnumber - 1 && j >= 1 && j <= ynumber - 1; }
// The upper end of the roughness that F 16 accepts (m).
constexpr double kLargestRoughness = 10.0;
// Records outside the columns named one by one in the log; a count follows.
constexpr int kNamedOutside = 20;
}  // namespace

void readBedrough() {
  if (XksWall < 0.0) XksWall = std::pow(26.0 / ManningInit, 6.0);
  if (XksWall < 1e-5) XksWall = 1e-5;
  for (int i = 2; i <= xnumber; ++i)
    for (int j = 2; j <= ynumber; ++j) roughness[i][j] = XksWall;

  char name[64];
  if (FlagMPI != 0 && FlagMPIkoosurf != 1)
    std::snprintf(name, sizeof name, "bedrough.mpi%d", FlagMPI);
  else
    std::snprintf(name, sizeof name, "bedrough");
  Scanner s;
  if (!s.open(name)) {
    char text[200];
    std::snprintf(text, sizeof text, "have not used %s file ", name);
    setMessage(text);
    if (FlagRoughness == 1) fatal(-5, "Error: bedrough file not found when using F 90 1\n\n");
    return;
  }
  const long limit = 5L * xnumber * ynumber;
  int accepted = 0, records = 0, outside = 0;
  // The end of the file ends the reading; a record that is there but cannot
  // be read ends the run.
  for (long n = 0; n < limit; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    char letter = 0;
    int ij[2];
    double ks;
    const char* what = "a record is the letter B, the indexes i and j and the roughness";
    if (!s.readChar(letter) || letter != 'B' || s.readInts(ij, 2) != 2 || !s.readDouble(ks)) {
      recordFailed(s, at, name, what, RecordForm{"B"});
      break;
    }
    endOfRecordLine(s, at, name, what);
    ++records;
    if (!column(ij[0], ij[1])) {
      // Passed over; a file made for other G 1 sizes would otherwise leave
      // its columns at the default without a word.
      if (++outside <= kNamedOutside)
        logf("Warning: line %d of the %s file gives column (%d,%d), outside the columns 1..%d by 1..%d of the G 1 "
             "sizes; the record is passed over\n",
             s.lineOf(at), name, ij[0], ij[1], xnumber - 1, ynumber - 1);
      continue;
    }
    // A record gives ks itself (no Manning conversion as for F 16): the wall
    // laws take its logarithm, so it must be positive, and it is held to the
    // largest roughness F 16 takes.
    if (!(ks > 0.0 && ks <= kLargestRoughness)) {
      logf("Error in reading %s file: line %d gives the roughness %g for column (%d,%d); a roughness ks must lie "
           "above 0 and at most %g m, as on F 16\n",
           name, s.lineOf(at), ks, ij[0], ij[1], kLargestRoughness);
      logRecordPlace(s, at, name);
      fatal(2, nullptr);
    }
    roughness[ij[0]][ij[1]] = ks;
    ++accepted;
  }
  if (outside > kNamedOutside)
    logf("Warning: %d records of the %s file lie outside the columns of the G 1 sizes; the first %d are named "
         "above\n",
         outside, name, kNamedOutside);
  // F 90 1 takes the roughness from the file: one without a single record is
  // refused as a missing one is.
  if (records == 0 && FlagRoughness == 1)
    fatal(-5, "Error: the %s file holds no record when using F 90 1\n\n", name);
  logf("Have read %d roughness points from bedrough file\n", accepted);
}

void readBedangle() {
  Scanner s;
  if (!s.open("bedangle")) {
    setMessage("have not used 'bedangle' file ");
    return;
  }
  if (!BrooksUp || !BrooksDown || !BrooksLimit || !Bavalanche) return;
  // The records first: a file without a single one is taken as no file. A
  // line that is no record ends them as a footer when no record follows it.
  struct Record {
    int i, j;
    double a[4];
  };
  std::vector<Record> records;
  const long limit = 5L * xnumber * ynumber;
  for (long n = 0; n < limit; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    Record r{};
    int ij[2];
    const char* what = "six numbers are expected: i, j and four angle values";
    if (s.readInts(ij, 2) != 2 || s.readDoubles(r.a, 4) != 4) {
      recordFailed(s, at, "bedangle", what);
      break;
    }
    endOfRecordLine(s, at, "bedangle", what);
    r.i = ij[0], r.j = ij[1];
    records.push_back(r);
  }
  if (records.empty()) {
    setMessage("have not used 'bedangle' file ");
    return;
  }
  if (NoBCells == 0) BedMake();
  // The bed cell of column (i, j), 0 for a dry column: element 0 belongs to
  // no bed cell and stays untouched.
  auto bedCell = [](int i, int j) {
    const int c = static_cast<int>(zval[i][j][0]);
    return c >= 1 && c <= NoCells ? Cbed[c] : 0;
  };
  for (int i = 2; i <= xnumber; ++i)
    for (int j = 2; j <= ynumber; ++j) {
      const int b = bedCell(i, j);
      if (b < 1) continue;
      BrooksUp[b] = BedCritTanSlopeUp;
      BrooksDown[b] = BedCritTanSlopeDown;
      BrooksLimit[b] = BedCritMinDamp;
      Bavalanche[b] = AngleAvalanche;
    }
  const double r = 0.01745277777777778;  // 3.1415 / 180, as the stored angles were made with
  int accepted = 0;
  for (const Record& rec : records) {
    if (!column(rec.i, rec.j)) continue;
    const int b = bedCell(rec.i, rec.j);
    ++accepted;
    if (b < 1) continue;
    BrooksUp[b] = 1.0 / std::tan(rec.a[0] * r);
    BrooksDown[b] = 1.0 / std::tan(rec.a[1] * r);
    BrooksLimit[b] = rec.a[2];
    Bavalanche[b] = std::tan(rec.a[3] * r);
  }
  logf("Have read %d bed angle data sets bedangle file\n", accepted);
  FlagBedAngles = 2;
}

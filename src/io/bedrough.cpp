// Bed properties per column: roughness (`bedrough`) and angles of repose
// (`bedangle`).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "grid/geometry.h"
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
// The upper end of the roughness that F 16 accepts (m).
constexpr double kLargestRoughness = 10.0;

void bedroughName(char* name, std::size_t cap) {
  if (FlagMPI != 0 && FlagMPIkoosurf != 1)
    std::snprintf(name, cap, "bedrough.mpi%d", FlagMPI);
  else
    std::snprintf(name, cap, "bedrough");
}

void roughnessNotUsed(const char* name) {
  logf("Warning: the roughness of the %s file is not used: F 90 is %d, and only F 90 1 takes the roughness per "
       "column from it\n",
       name, FlagRoughness);
}
}  // namespace

void noteUnusedBedrough() {
  if (FlagRoughness == 1) return;
  char name[64];
  bedroughName(name, sizeof name);
  if (regularFile(name)) roughnessNotUsed(name);
}

void readBedrough() {
  if (XksWall < 0.0) XksWall = std::pow(26.0 / ManningInit, 6.0);
  if (XksWall < 1e-5) XksWall = 1e-5;
  for (int i = 2; i <= xnumber; ++i)
    for (int j = 2; j <= ynumber; ++j) roughness[i][j] = XksWall;

  char name[64];
  bedroughName(name, sizeof name);
  Scanner s;
  if (!s.openIfThere(name)) {
    char text[200];
    std::snprintf(text, sizeof text, "have not used %s file ", name);
    setMessage(text);
    if (FlagRoughness == 1) fatal(-5, "Error: bedrough file not found when using F 90 1\n\n");
    return;
  }
  const long limit = 5L * xnumber * ynumber;
  int accepted = 0, records = 0;
  ColumnRecords columns(name, 1, xnumber - 1, ynumber - 1);
  // The end of the file ends the reading; a record that is there but cannot
  // be read ends the run.
  for (long n = 0; n < limit; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    int ij[2];
    double ks;
    const char* what = "a record is the letter B, the indexes i and j and the roughness";
    if (s.get() != 'B') {
      recordFailed(s, at, name, what, RecordForm{"B"});
      break;
    }
    if (!readLineRecord(s, at, name, what, ij, 2, &ks, 1, RecordForm{"B"})) break;
    ++records;
    if (!columns.accept(s, at, ij[0], ij[1])) continue;
    // A record gives ks itself (no Manning conversion as for F 16): the wall
    // laws take its logarithm, so it must be positive, and it is held to the
    // largest roughness F 16 takes.
    if (!(ks > 0.0 && ks <= kLargestRoughness)) {
      logError(
          "Error in reading %s file: line %d gives the roughness %g for column (%d,%d); a roughness ks must lie "
          "above 0 and at most %g m, as on F 16\n",
          name, s.lineOf(at), ks, ij[0], ij[1], kLargestRoughness);
      logRecordPlace(s, at, name);
      fatal(2, nullptr);
    }
    roughness[ij[0]][ij[1]] = ks;
    ++accepted;
  }
  columns.finish();
  // F 90 1 takes the roughness from the file: one without a single record is
  // refused as a missing one is.
  if (records == 0 && FlagRoughness == 1)
    fatal(-5, "Error: the %s file holds no record when using F 90 1\n\n", name);
  logf("Have read %d roughness points from bedrough file\n", accepted);
  if (FlagRoughness != 1) roughnessNotUsed(name);
}

void readBedangle() {
  // F 274 takes the angles per column from the file: without one it would
  // do nothing, which the run would not show.
  const char* takes = "the angles of repose per column";
  Scanner s;
  if (!s.open("bedangle")) {
    setMessage("have not used 'bedangle' file ");
    neededFileMissing("F 274", "bedangle", false, takes);
  }
  if (!BrooksUp || !BrooksDown || !BrooksLimit || !Bavalanche) return;
  // The records first: a file without a single one is taken as no file. A
  // line that is no record ends them as a footer when no record follows it.
  struct Record {
    std::size_t at;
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
    r.at = at;
    int ij[2];
    if (!readLineRecord(s, at, "bedangle", "six numbers are expected: i, j and four angle values", ij, 2, r.a, 4)) break;
    r.i = ij[0], r.j = ij[1];
    records.push_back(r);
  }
  if (records.empty()) {
    setMessage("have not used 'bedangle' file ");
    neededFileMissing("F 274", "bedangle", true, takes);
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
  ColumnRecords columns("bedangle", 1, xnumber - 1, ynumber - 1);
  // The bed-slope correction of F 182 1 and 2 takes the cotangents of a1 and
  // a2: at 0 it is infinite, below 0 negative; no such angle can be meant.
  const bool slopesTaken = FlagBedslopeCorrection == 1 || FlagBedslopeCorrection == 2;
  for (const Record& rec : records) {
    if (!columns.accept(s, rec.at, rec.i, rec.j)) continue;
    const int b = bedCell(rec.i, rec.j);
    ++accepted;
    for (int k = 0; k < 2 && slopesTaken; ++k)
      if (!(rec.a[k] > 0.0)) {
        logError(
            "Error in reading bedangle file: line %d gives column (%d,%d) the angle a%d %g; F 182 %d takes its "
            "cotangent, which an angle of 0 or below does not have as a finite positive number\n",
            s.lineOf(rec.at), rec.i, rec.j, k + 1, rec.a[k], FlagBedslopeCorrection);
        logRecordPlace(s, rec.at, "bedangle");
        fatal(2, nullptr);
      }
    // The damping value is the smallest factor of the correction, a
    // fraction as the third value of F 109: 20 would be per cent.
    if (!(rec.a[2] >= 0.0 && rec.a[2] <= 1.0)) {
      logError(
          "Error in reading bedangle file: line %d gives column (%d,%d) the damping value %g; it is a factor within "
          "0..1, as the third value of F 109 (a value in per cent?)\n",
          s.lineOf(rec.at), rec.i, rec.j, rec.a[2]);
      logRecordPlace(s, rec.at, "bedangle");
      fatal(2, nullptr);
    }
    if (b < 1) continue;
    BrooksUp[b] = 1.0 / std::tan(rec.a[0] * r);
    BrooksDown[b] = 1.0 / std::tan(rec.a[1] * r);
    BrooksLimit[b] = rec.a[2];
    Bavalanche[b] = std::tan(rec.a[3] * r);
  }
  columns.finish();
  logf("Have read %d bed angle data sets bedangle file\n", accepted);
  FlagBedAngles = 2;
  // What no computation of this run takes is named: a1, a2 and the damping
  // value serve the bed-slope correction of F 182 1 and 2, a4 the slide
  // methods 200 and 207.
  if (!slopesTaken)
    logf("Warning: the angles a1 and a2 and the damping value of the bedangle file are not used: F 182 is %d, and "
         "only F 182 1 and 2 take them\n",
         FlagBedslopeCorrection);
  if (IterAvalanche != 200 && IterAvalanche != 207)
    logf("Warning: the angle a4 of the bedangle file is not used: the slide method of F 56 and F 270 is %d, and only "
         "the methods 200 and 207 take it\n",
         IterAvalanche);
}

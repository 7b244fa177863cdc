// Terrain points from the first terrain file that exists: `geodata` (E
// records), `geodatk` (numbered comma lines), `geodatm` (comma lines),
// `geodatn` (blank-separated lines) or the raster `vastrin`. The lines of the
// reading go to the log `boogie.bed`, which every reading empties.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "state/log.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "state/scanner.h"
#include "io/terrain.h"
#include "state/alloc.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/terrain.h"

namespace {

enum class Form { Geodata, Numbered, Comma, Blank, Raster };

struct TerrainFile {
  char name[64];
  Form form;
};

// The bed log of one reading, open from its creation to the end of the reading.
std::FILE* bedLog = nullptr;

void bedLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void bedLine(const char* fmt, ...) {
  if (!bedLog) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(bedLog, fmt, ap);
  va_end(ap);
}

// The pointer is cleared before the close, which may end the run: a later
// reading must not close the same file again.
void closeBedLog() {
  std::FILE* f = bedLog;
  bedLog = nullptr;
  if (f) closeOutput(f);
}

// The bed log of this reading, made (emptied) when it is not open yet.
bool openBedLog() {
  if (!bedLog) bedLog = openSeries("boogie.bed", "w");
  return bedLog != nullptr;
}

// A format error of `vastrin`: the line goes to both logs and the run ends.
[[noreturn]] void rasterError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void rasterError(const char* fmt, ...) {
  char text[300];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  // Found by the counting pass, before the bed log is made.
  openBedLog();
  bedLine("%s", text);
  closeBedLog();
  fatal(-1, "%s", text);
}

// The value of a comma line that starts at p, up to the comma or white
// space after it, as its own text: the cause of numberCause for it alone
// ("0.250e" in "0.0,0.0,0.250e").
std::string commaValueCause(const Scanner& s, std::size_t p, bool integer) {
  std::string token;
  for (int c = s.byteAt(p); c >= 0 && c != ',' && c != ' ' && c != '\t' && c != '\n'; c = s.byteAt(++p))
    token += static_cast<char>(c);
  return numberCause(Scanner(token), 0, integer);
}

// The values of a comma line (geodatk, geodatm) one by one, each followed by
// its comma, so that a refusal names what stands where: a value that is no
// number, another separator, a comma too many after z, a line short of a
// value. False, with nothing read, for a line that opens no number (a footer
// or a comment, see recordFailed).
bool readCommaLine(Scanner& s, std::size_t at, Form form, const char* name, const char* what, double xyz[3]) {
  const bool numbered = form == Form::Numbered;
  const int count = numbered ? 4 : 3;
  static const char* const names[] = {"the record number", "x", "y", "z"};
  const char* const* valueName = numbered ? names : names + 1;
  auto refuse = [&](const std::string& cause) { unreadableRecord(s, at, name, what, cause); };
  for (int k = 0; k < count; ++k) {
    s.skipSpace();
    const std::size_t start = s.position();
    bool read = false;
    if (numbered && k == 0) {
      int number = 0;
      read = s.readInt(number);
    } else {
      read = s.readDouble(xyz[numbered ? k - 1 : k]);
    }
    if (!read) {
      if (k == 0) {
        recordFailed(s, at, name, what);
        return false;
      }
      if (s.atEnd() || s.lineOf(start) != s.lineOf(at))
        refuse("The line holds " + std::to_string(k) + " of the " + std::to_string(count) + " values");
      refuse(commaValueCause(s, start, numbered && k == 0));
    }
    const int c = s.peek();
    if (c == ',' && (k < count - 1 || numbered)) {
      s.get();
      continue;
    }
    if (k == count - 1 && (c < 0 || c == ' ' || c == '\t' || c == '\n')) break;
    if (c == ';' || c == ',')
      refuse(std::string("\"") + static_cast<char>(c) + "\" follows " + valueName[k] + ": the values of a line of the " +
             name + " file are " + (numbered              ? "each followed by a comma"
              : k == count - 1 ? "separated by commas, and none follows z"
                               : "separated by commas"));
    if (c < 0 || c == '\n')
      refuse("The line holds " + std::to_string(k + 1) + " of the " + std::to_string(count) + " values");
    if (c == ' ' || c == '\t')
      refuse(std::string("A blank follows ") + valueName[k] + ": the values of a line of the " + name +
             " file are separated by commas");
    // Text glued to the value ("0.250e", "0.25m", a NUL byte).
    refuse(commaValueCause(s, start, numbered && k == 0));
  }
  return true;
}

// The next point of a line form into xyz: false at the end of the file or at
// a line that is no record (a footer, with a warning); a record that is there
// but incomplete, or holds more than its values, ends the run with its line.
bool nextLinePoint(Scanner& s, Form form, const char* name, double xyz[3]) {
  s.skipSpace();
  if (s.atEnd()) return false;
  const std::size_t at = s.position();
  const char* what = form == Form::Numbered ? "a line holds the record number, x, y and z, each followed by a comma"
                     : form == Form::Comma  ? "a line holds x, y and z separated by commas"
                                            : "a line holds the three numbers x, y and z";
  if (form == Form::Numbered || form == Form::Comma) {
    if (!readCommaLine(s, at, form, name, what, xyz)) return false;
  } else if (s.readDoubles(xyz, 3) != 3) {
    recordFailed(s, at, name, what);
    return false;
  }
  endOfRecordLine(s, at, name, what);
  return true;
}

bool nextPoint(Scanner& s, const TerrainFile& f, double xyz[3]) {
  return f.form == Form::Geodata ? nextTerrainPoint(s, f.name, xyz) : nextLinePoint(s, f.form, f.name, xyz);
}

// The most points a terrain file may hold: the arrays are indexed by int.
constexpr long kMaxPoints = 500000000L;

[[noreturn]] void tooManyPoints(const char* name) {
  openBedLog();
  bedLine("Error: the file %s holds more than %ld points\n", name, kMaxPoints);
  closeBedLog();
  fatal(-1, "Error: the terrain-point file %s holds more than %ld points\n", name, kMaxPoints);
}

// `vastrin` is read line by line: its first line gives the number of rows
// and the number of values per row, its second line the y of each raster
// column, and each row after them stands on its own line (an editor may wrap
// it): its x and one level per raster column. A row with a value more or
// less, a decimal comma or a value that is no number would shift or change
// every level after it, so each ends the run with its line and cause.
constexpr const char* kRaster = "vastrin";
constexpr int kRasterStatus = -1;  // the status of a format error of the raster

// A raster whose first line holds more than its two sizes ("11 3 0.0 5.0
// 10.0", or the whole raster on one line) is laid out as a stream of numbers,
// as the format reads it: blanks and line ends alike, each value still taken
// as written or refused with its cause. A raster whose first line holds the
// sizes alone is held to its lines (above).
bool rasterStream = false;

void rasterStreamValues(Scanner& s, const char* what, const char* missing, int* ints, int nInts, double* doubles,
                        int nDoubles) {
  for (int k = 0; k < nInts + nDoubles; ++k) {
    s.skipSpace();
    const std::size_t at = s.position();
    if (s.atEnd()) {
      const std::size_t last = at > 0 ? at - 1 : 0;
      refuseRecord(s, last, kRaster, kRasterStatus, "",
                   "Error in reading vastrin file: the file ends after line %d: %s\n", s.lineOf(last), missing);
    }
    const bool integer = k < nInts;
    const bool read = integer ? s.readInt(ints[k]) : s.readDouble(doubles[k - nInts]);
    const int next = s.peek();
    if (!read || (next >= 0 && next != ' ' && next != '\t' && next != '\n'))
      refuseRecord(s, at, kRaster, kRasterStatus, numberCause(s, at, integer),
                   "Error in reading vastrin file: line %d cannot be read, %s\n", s.lineOf(at), what);
  }
}

// The next line of the raster, which `what` describes; `missing` says what
// the file lacks when it ends before it.
void rasterLine(Scanner& s, const char* what, const char* missing, int* ints, int nInts, double* doubles,
                int nDoubles) {
  if (rasterStream) return rasterStreamValues(s, what, missing, ints, nInts, doubles, nDoubles);
  s.skipSpace();
  const std::size_t at = s.position();
  if (s.atEnd()) {
    const std::size_t last = at > 0 ? at - 1 : 0;
    refuseRecord(s, last, kRaster, kRasterStatus, "", "Error in reading vastrin file: the file ends after line %d: %s\n",
                 s.lineOf(last), missing);
  }
  // A line that opens no number (a word, a header of another raster form)
  // is no line of the raster.
  if (!lineStartsRecord(s, at))
    refuseRecord(s, at, kRaster, kRasterStatus, numberCause(s, at, nInts > 0),
                 "Error in reading vastrin file: line %d cannot be read, %s\n", s.lineOf(at), what);
  // A record may run over several lines, however an editor or a writer
  // wrapped it (the x of a row alone on its line, one value a line); it
  // ends at a line end. Sizes given swapped are found by the values, before
  // any line is read (rasterSizesSwapped).
  readLineRecord(s, at, kRaster, what, ints, nInts, doubles, nDoubles, {}, kRasterStatus);
}

// The order of a run of values (the y of the raster columns, the x of the
// rows): each after the first rises, or each falls; where it first does
// not, the value, the one before it and where it stands.
struct RunOrder {
  int direction = 0;
  long count = 0;
  bool ordered = true;
  double last = 0.0, breaking = 0.0, before = 0.0;
  std::size_t at = 0;
  void add(double v, std::size_t p) {
    if (count++ > 0 && ordered) {
      const int d = v > last ? 1 : v < last ? -1 : 0;
      if (d == 0 || (direction != 0 && d != direction)) {
        ordered = false;
        breaking = v, before = last, at = p;
      }
      direction = d;
    }
    last = v;
  }
};

// The values after the sizes, read as a raster of `rows` rows of `columns`
// values: the y of the columns and the x of the rows, each in its order,
// and whether each row starts a line (the first row inside a line, its
// number, its x and where it stands).
struct RasterReading {
  int rows, columns;
  RunOrder y, x;
  int rowInside = 0;
  double rowX = 0.0;
  std::size_t rowAt = 0;
  void add(long k, double v, std::size_t p, bool startsLine) {
    if (k < columns) {
      y.add(v, p);
    } else if ((k - columns) % (static_cast<long>(columns) + 1) == 0) {
      x.add(v, p);
      if (!startsLine && rowInside == 0) {
        rowInside = static_cast<int>((k - columns) / (static_cast<long>(columns) + 1)) + 1;
        rowX = v, rowAt = p;
      }
    }
  }
  bool ordered() const { return y.ordered && x.ordered; }
  // Values in order, and each row on a line of its own.
  bool fits() const { return ordered() && rowInside == 0; }
};

// Sizes given swapped ("3 11" for a raster of 11 rows of 3 values) leave
// the count of the values as it is, in any layout, and the raster would be
// read as another one (the y of its columns taking x values and levels). A
// raster of the given sizes whose y or x do not run in order, or whose rows
// would start inside lines, where the same values with the sizes swapped
// run in order with each row starting a line, is refused with both
// readings. A raster written as a stream, or one value a line, is still
// held to the order of its y and x.
void rasterSizesSwapped(Scanner& s, int ni, int nj) {
  if (ni == nj) return;
  const std::size_t back = s.position();
  RasterReading given{ni, nj, {}, {}}, swapped{nj, ni, {}, {}};
  const long want = static_cast<long>(nj) + static_cast<long>(ni) * (nj + 1);
  long k = 0;
  for (;; ++k) {
    s.skipSpace();
    const std::size_t p = s.position();
    double v = 0.0;
    if (s.atEnd() || k > want || !s.readDouble(v)) break;
    const int next = s.peek();
    if (next >= 0 && next != ' ' && next != '\t' && next != '\n' && next != '\r') break;
    std::size_t b = p;
    while (b > 0 && (s.byteAt(b - 1) == ' ' || s.byteAt(b - 1) == '\t' || s.byteAt(b - 1) == '\r')) --b;
    const bool startsLine = b == 0 || s.byteAt(b - 1) == '\n';
    given.add(k, v, p, startsLine);
    swapped.add(k, v, p, startsLine);
  }
  s.seek(back);
  // Where no reading puts each row on a line of its own (the raster on one
  // line, or wrapped at a width), the lines tell nothing: the order of the
  // y and x alone decides.
  const bool byLines = given.rowInside == 0 || swapped.rowInside == 0;
  if (k != want || (byLines ? given.fits() || !swapped.fits() : given.ordered() || !swapped.ordered())) return;
  char reading[300];
  if (!given.ordered()) {
    const bool yBreaks = !given.y.ordered;
    const RunOrder& o = yBreaks ? given.y : given.x;
    std::snprintf(reading, sizeof reading, "%s %g at line %d follows %g out of the order of the %s",
                  yBreaks ? "the y" : "the x", o.breaking, s.lineOf(o.at), o.before,
                  yBreaks ? "y of the raster columns" : "x of the rows");
  } else {
    std::snprintf(reading, sizeof reading, "row %d would start inside line %d, with the x %g", given.rowInside,
                  s.lineOf(given.rowAt), given.rowX);
  }
  char cause[700];
  std::snprintf(cause, sizeof cause,
                "Read as %d row%s of %d value%s, %s; read as %d row%s of %d value%s, the y of the columns and the x of "
                "the rows each run in order%s (are its two sizes swapped? line 1 gives the number of rows first, then "
                "the number of values per row)",
                ni, ni == 1 ? "" : "s", nj, nj == 1 ? "" : "s", reading, nj, nj == 1 ? "" : "s", ni,
                ni == 1 ? "" : "s", byLines ? " and each row starts a line" : "");
  refuseRecord(s, 0, kRaster, kRasterStatus, cause,
               "Error in reading vastrin file: line 1 gives %d row%s of %d value%s, and the raster does not read so\n",
               ni, ni == 1 ? "" : "s", nj, nj == 1 ? "" : "s");
}

// The raster size from the first line; checked before anything is stored. A
// raster that defines the grid must fit the block grid.
void rasterSize(Scanner& s, int& ni, int& nj) {
  s.seek(0);
  s.skipSpace();
  if (s.atEnd())
    rasterError(
        "Error in reading vastrin file: the file is empty; its first line gives the number of rows and the number "
        "of values per row\n\n");
  // The layout: the sizes alone on the first line, or a stream.
  rasterStream = false;
  {
    int words = 0;
    bool inWord = false;
    for (std::size_t p = s.position(); s.byteAt(p) >= 0 && s.byteAt(p) != '\n'; ++p) {
      const bool blank = s.byteAt(p) == ' ' || s.byteAt(p) == '\t';
      if (!blank && !inWord) ++words;
      inWord = !blank;
    }
    const std::size_t first = s.position();
    rasterStream = words > 2 && lineStartsRecord(s, first);
  }
  int size[2] = {0, 0};
  rasterLine(s, "the first line holds two integers: the number of rows and the number of values per row",
             "the first line, with the number of rows and of values per row", size, 2, nullptr, 0);
  ni = size[0];
  nj = size[1];
  if (ni < 1 || nj < 1 || static_cast<long long>(ni) * nj > kMaxPoints)
    rasterError("Error in vastrin file: a raster of %d rows and %d values per row cannot be read\n\n", ni, nj);
  rasterSizesSwapped(s, ni, nj);
  if (NoBlocks == 0 && (ni > xnumber - 2 || nj > ynumber - 2))
    rasterError(
        "Error in vastrin file: the raster of %d rows and %d values per row is larger than the block grid.\n"
        "The two first integers on the G 1 data set should be at least %d %d\n\n",
        ni, nj, ni + 2, nj + 2);
}

// Reads the raster; with `store` the points, and on a grid without blocks
// the grid lines of block 1. The counting pass reads it without storing, so
// that a raster that cannot be read is refused before the bed log is made.
long readRaster(Scanner& s, bool store) {
  int ni = 0, nj = 0;
  rasterSize(s, ni, nj);
  const bool definesGrid = store && NoBlocks == 0;
  std::vector<double> values(static_cast<std::size_t>(nj) + 1);
  char what[160], missing[160];
  std::snprintf(what, sizeof what, "the second line holds the y of each of the %d raster columns", nj);
  std::snprintf(missing, sizeof missing, "the second line, with the y of the %d raster columns, is missing", nj);
  rasterLine(s, what, missing, nullptr, 0, values.data(), nj);
  if (store)
    for (int c = 1; c <= nj; ++c) {
      yg[c - 1] = values[static_cast<std::size_t>(c - 1)];
      if (definesGrid) yval[1][c] = yg[c - 1];
    }
  std::vector<double> y(values.begin(), values.begin() + nj);
  for (int r = 1; r <= ni; ++r) {
    std::snprintf(what, sizeof what, "row %d holds its x and the levels of the %d raster columns (%d values)", r, nj,
                  nj + 1);
    std::snprintf(missing, sizeof missing, "row %d of the %d rows that line 1 gives is missing", r, ni);
    rasterLine(s, what, missing, nullptr, 0, values.data(), nj + 1);
    if (!store) continue;
    const double x = values[0];
    for (int c = 1; c <= nj; ++c) {
      const long p = static_cast<long>(nj) * (r - 1) + (c - 1);
      xg[p] = x;
      yg[p] = y[static_cast<std::size_t>(c - 1)];
      zg[p] = values[static_cast<std::size_t>(c)];
      ig[p] = 0;
      if (definesGrid) {
        xval[r][c] = x;
        yval[r][c] = yval[1][c];
        zval[r][c][1] = zg[p];
      }
    }
  }
  if (!store) {
    // A row after the last that line 1 gives: either count is wrong, and
    // the raster would be read otherwise than written.
    s.skipSpace();
    if (!s.atEnd()) {
      const std::size_t at = s.position();
      if (lineStartsRecord(s, at))
        refuseRecord(s, at, kRaster, kRasterStatus, "",
                     "Error in reading vastrin file: line %d holds a row more than the %d row%s that line 1 gives\n",
                     s.lineOf(at), ni, ni == 1 ? "" : "s");
      recordFailed(s, at, kRaster, "a row holds its x and one level per raster column");
    }
  }
  if (definesGrid) {
    BlockRecord& B = block[1];
    B.i1 = 2, B.i2 = ni, B.j1 = 2, B.j2 = nj;
    B.nestLevel = 0, B.bedFlag = 1, B.levelCount = znumber, B.field12 = 1, B.field14 = 1, B.field15 = 0;
    B.refSearch = 1;
    NoBlocks = 1;
    BlockID = 1;
  }
  return static_cast<long>(ni) * nj;
}

// The first terrain file that exists, loaded; false when none does.
bool findTerrainFile(Scanner& s, TerrainFile& f) {
  if (FlagMPI != 0) {
    std::snprintf(f.name, sizeof f.name, "geodata.mpi%d", FlagMPI);
    f.form = Form::Geodata;
    return s.open(f.name);
  }
  const struct {
    const char* name;
    Form form;
  } order[] = {{"geodata", Form::Geodata},
               {"geodatk", Form::Numbered},
               {"geodatm", Form::Comma},
               {"geodatn", Form::Blank},
               {"vastrin", Form::Raster}};
  for (const auto& o : order)
    if (s.open(o.name)) {
      std::snprintf(f.name, sizeof f.name, "%s", o.name);
      f.form = o.form;
      return true;
    }
  return false;
}

// Counting pass: the number of points, and for a file without points the
// last byte read.
long countPoints(Scanner& s, const TerrainFile& f, int& lastChar) {
  lastChar = ' ';
  if (f.form == Form::Raster) return readRaster(s, false);
  long n = 0;
  double xyz[3];
  while (nextPoint(s, f, xyz))
    if (++n > kMaxPoints) tooManyPoints(f.name);
  if (s.position() > 0) {
    s.seek(s.position() - 1);
    const int c = s.peek();
    if (c > ' ' && c < 127) lastChar = c;
  }
  return n;
}

}  // namespace

double readGeodata() {
  closeBedLog();  // left open by a reading that ended the run (fuzz builds go on)
  // The counting pass reads every record and refuses a file that cannot be
  // read before the bed log is made: a refusal leaves no unfinished log.
  Scanner s;
  TerrainFile f{};
  const bool found = findTerrainFile(s, f);
  int lastChar = ' ';
  const long counted = found ? countPoints(s, f, lastChar) : 0;

  if (!openBedLog()) return -1.0;
  if (!found) {
    bedLine("%s", FlagMPI != 0 ? "Could not open file geodata\n" : "Could not open file geodata/geodatk/geodatm\n");
    closeBedLog();
    return -2.0;
  }
  NoGeo = static_cast<int>(counted);
  bedLine("Number of points in geodata file: %d\n", NoGeo);
  if (NoGeo == 0) {
    bedLine("\nProbable error in geodata file. Last read charachter: %c\n", lastChar);
    // A record whose numbers cannot all be read ends the run, so a file
    // without points has made no numeric scan.
    bedLine("Last read %d number of floating points.\n", -1);
  }

  // The arrays of an earlier reading are given back first.
  for (void** slot : {reinterpret_cast<void**>(&xg), reinterpret_cast<void**>(&yg), reinterpret_cast<void**>(&zg),
                      reinterpret_cast<void**>(&ig)})
    if (*slot) alloc::release(slot);
  const std::size_t n = alloc::extent(NoGeo, 5002);
  double failedBytes = 0.0;
  if (!allocate1(xg, n)) failedBytes += static_cast<double>(n) * sizeof(double);
  if (!allocate1(yg, n)) failedBytes += static_cast<double>(n) * sizeof(double);
  if (!allocate1(zg, n)) failedBytes += static_cast<double>(n) * sizeof(double);
  if (!allocate1(ig, n)) failedBytes += static_cast<double>(n) * sizeof(int);
  if (failedBytes > 0.0) {
    // No point is read into arrays that are not there: the caller sees the
    // missing bytes and no points.
    for (void** slot : {reinterpret_cast<void**>(&xg), reinterpret_cast<void**>(&yg), reinterpret_cast<void**>(&zg),
                        reinterpret_cast<void**>(&ig)})
      if (*slot) alloc::release(slot);
    bedLine("Could not allocate %.0lf bytes for the %d terrain points\n", failedBytes, NoGeo);
    NoGeo = 0;
    closeBedLog();
    return failedBytes;
  }

  s.seek(0);
  long stored = 0;
  if (f.form == Form::Raster) {
    stored = readRaster(s, true);
  } else {
    double xyz[3];
    while (stored < NoGeo && nextPoint(s, f, xyz)) {
      if (f.form == Form::Geodata)
        for (double& v : xyz) v = v * ScaleGeodataMult + ScaleGeodataAdd;
      xg[stored] = xyz[0];
      yg[stored] = xyz[1];
      zg[stored] = xyz[2];
      ig[stored] = 0;
      if (f.form == Form::Geodata && std::fabs(xyz[0]) > 1e12) bedLine("xg = %le\n", xyz[0]);
      ++stored;
    }
  }
  bedLine("Number of points read from geodata file: %ld\n", stored);
  closeBedLog();
  return 0.0;
}

// The restart files of the sediment and water-quality state: concentrations
// per cell and size (`con2res`), water-quality components per cell
// (`compres`) and the bed layers per grid column (`fracres`).
//
//   con2res: "cells sizes", then per cell rows 0..lnumber of Cconc ("%e ")
//   compres: per cell the components 0..NoComponents-1 ("%e ")
//   fracres: per column "i j" and the layers (thickness and fractions, " %lf"):
//            layer 1 then 0 (two-layer bed), or every layer from the top down
//            (multi-layer bed); as input also "i j" and the fractions alone
//            (F 443 1).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "state/transient.h"
#include "grid/geometry.h"
#include "state/outfile.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "state/numbered.h"
#include "io/columnrecords.h"
#include "state/scanner.h"
#include "output/output.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

void status(const char* fmt, const std::string& name) {
  char text[240];
  std::snprintf(text, sizeof text, fmt, name.c_str());
  setMessage(text);
}

// A file that cannot be created: status text and Error line; result 1.
int cannotCreate(const std::string& name) {
  status("cannot open file '%s' ", name);
  logError("Error: can not open file '%s' for writing\n", name.c_str());
  return 1;
}

std::string mpiStem(const char* stem) {
  char text[64];
  std::snprintf(text, sizeof text, "%s.mpi%d", stem, FlagMPI);
  return text;
}

bool twoLayerFracres() { return FlagTSC < 3 || NoBedLayers == 2; }

// Whether only blanks stand before `at` on its line.
bool atLineStart(const Scanner& s, std::size_t at) {
  while (at > 0 && (s.byteAt(at - 1) == ' ' || s.byteAt(at - 1) == '\t')) --at;
  return at == 0 || s.byteAt(at - 1) == '\n';
}

// A value at `at` that is no number. After the values of its cell, or with
// the values of further cells after it, it stands in the middle of the file:
// the cells after it would be lost, and the run ends with its cause. A line
// that opens with text after the last line of values (a footer) ends the
// reading with a warning.
void stopOrRefuse(const Scanner& s, std::size_t at, const char* file, bool insideLine, const char* what) {
  if (insideLine || nextRecordAfter(s, at) >= 0)
    refuseRecord(s, at, file, 2, numberCause(s, at), "Error in reading %s file: line %d cannot be read, %s\n", file,
                 s.lineOf(at), what);
  logf("Warning: reading of the %s file stopped at line %d, where a value is not a number\n", file, s.lineOf(at));
  logRecordPlace(s, at, file);
}

// Reads up to `count` values per cell into rows of `rows` for cells 1..NoCells
// (and into `old` when given). The end of the file, or a value that does not
// convert, ends the reading; the values read before it stay, and a value that
// does not convert is named in a warning. The number of cells read completely.
int readCellRows(Scanner& s, const char* file, double** rows, double** old, int first, int count) {
  for (int c = 1; c <= NoCells; ++c)
    for (int r = 0; r < count; ++r) {
      s.skipSpace();
      if (s.atEnd()) return c - 1;
      const std::size_t at = s.position();
      double v;
      if (!s.readDouble(v)) {
        stopOrRefuse(s, at, file, r > 0 || !atLineStart(s, at), "the values of the cells are numbers");
        return c - 1;
      }
      rows[first + r][c] = v;
      if (old) old[first + r][c] = v;
    }
  return NoCells;
}

// The concentrations of con2res: a line per cell with its lnumber + 1
// values (the total, then the sizes). A value that does not convert stops
// the reading with a warning, the values before it staying; otherwise each
// line is held to its values as the other line files are: a line with a
// value too many or too few, or a decimal comma, ends the run where it
// stands. The number of cells read completely.
int readConcentrationLines(Scanner& s, const char* file, double** old) {
  char what[160];
  std::snprintf(what, sizeof what,
                "a line holds the concentrations of one cell: %d values, the total and those of the sizes 1..%d",
                lnumber + 1, lnumber);
  const int count = lnumber + 1;
  std::vector<double> v(static_cast<std::size_t>(count));
  auto take = [&](int c, int r, double x) {
    Cconc[r][c] = x;
    if (old) old[r][c] = x;
  };
  for (int c = 1; c <= NoCells; ++c) {
    s.skipSpace();
    if (s.atEnd()) return c - 1;
    const std::size_t at = s.position();
    // First the words of the line: one that is no number stops the reading.
    for (int r = 0;; ++r) {
      s.skipBlanks();
      if (s.atEnd() || s.peek() == '\n') break;
      const std::size_t vat = s.position();
      double x;
      if (!s.readDouble(x)) {
        stopOrRefuse(s, vat, file, r > 0, what);
        return c - 1;
      }
      if (r < count) take(c, r, x);
      while (!s.atEnd() && s.peek() != ' ' && s.peek() != '\t' && s.peek() != '\n' && s.peek() != '\r') s.get();
    }
    s.seek(at);
    if (!readLineRecord(s, at, file, what, nullptr, 0, v.data(), count)) return c - 1;
  }
  return NoCells;
}

// What letter O takes from con2res: the concentrations the suspended
// sediment starts from (in a transient run also those of the step before).
// A grid this run made and has not yet divided into water columns loses
// them: in a transient run that division carries the fields over from the
// grid before, which had none, and every concentration starts at 0.
void noteConcentrationsRead(const char* file, int cells, bool transientRun) {
  if (cells < 1) return;
  logf("Have read the concentrations of %d cells from the %s file (the total and %d size%s): the start "
       "concentrations of the suspended sediment%s\n",
       cells, file, lnumber, lnumber == 1 ? "" : "s", transientRun ? " and those of the time step before" : "");
  if (transientRun && FlagNeedsToBeInterpolated == 1 && NoBCells == 0 && Bnocells && Cxvel_old)
    logf("Warning: the concentrations of the %s file are not used: the grid of this run is new and not yet divided "
         "into water columns; in a transient run that division carries the fields over from the grid before it, "
         "which had none, and every concentration starts at 0\n",
         file);
}

// The numbers written on the line at `at`.
int numbersOnLine(const Scanner& s, std::size_t at) {
  const std::string line = s.lineTextOf(at);
  int n = 0;
  bool inWord = false;
  for (const char c : line) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !inWord) ++n;
    inWord = !blank;
  }
  return n;
}

[[noreturn]] void badSum(const Scanner& s, std::size_t at, int i, int j, int layer, double sum) {
  if (layer < 0)
    logError("Error in fracres, i=%d,j=%d, sum of fractions = %lf\n", i, j, sum);
  else
    logError("Error in fracres, i=%d,j=%d, layer %d, sum of fractions = %lf\n", i, j, layer, sum);
  logRecordPlace(s, at, "fracres");
  // A file of fractions alone read as layers: each record then holds i, j
  // and one value per size, and the layer reading runs into the next record.
  if (FlagFracresVersion != 1 && numbersOnLine(s, at) == lnumber + 2)
    logf("The record holds i, j and %d values, the fractions alone, which F 443 1 reads; without F 443 1 a record "
         "holds a thickness and %d fractions for each bed layer\n",
         lnumber, lnumber);
  fatal(-3, nullptr);
}

// What a record of the file holds, for its messages.
std::string recordHolds() {
  char text[200];
  if (FlagFracresVersion == 1)
    std::snprintf(text, sizeof text, "a record holds i, j and the fractions of the %d sizes, on one line", lnumber);
  else
    std::snprintf(text, sizeof text,
                  "a record holds i, j and, for each of its %d bed layers, the thickness and the fractions of the %d "
                  "sizes, on one line",
                  twoLayerFracres() ? 2 : NoBedLayers, lnumber);
  return text;
}

// A value of a record that its line does not hold (it ends early, or holds
// text that is no number): every value after it would be read from the
// next record.
[[noreturn]] void layerMissing(Scanner& s, std::size_t at, const char* file, int layer, int k) {
  s.skipBlanks();
  char value[80], what[480];
  if (k == 0)
    std::snprintf(value, sizeof value, "the thickness of layer %d", layer);
  else if (layer >= 0)
    std::snprintf(value, sizeof value, "the fraction of size %d of layer %d", k, layer);
  else
    std::snprintf(value, sizeof value, "the fraction of size %d", k);
  if ((s.atEnd() || s.peek() == '\n') && FlagFracresVersion != 1 && numbersOnLine(s, at) == lnumber + 2)
    // A file of fractions alone read as layers.
    std::snprintf(what, sizeof what,
                  "the line ends before %s; the record holds i, j and %d values, the fractions alone, which F 443 1 "
                  "reads; without F 443 1 a record holds a thickness and %d fractions for each bed layer",
                  value, lnumber, lnumber);
  else if (s.atEnd() || s.peek() == '\n')
    std::snprintf(what, sizeof what, "the line ends before %s; %s", value, recordHolds().c_str());
  else {
    // The cause of the word that holds the text: a separator glued to the
    // value before it ("2;0.0003") belongs to that value's word.
    const std::size_t p = s.position();
    const std::size_t word = p > 0 && s.byteAt(p - 1) != ' ' && s.byteAt(p - 1) != '\t' && s.byteAt(p - 1) != '\n'
                                 ? wordStartBefore(s, p)
                                 : p;
    std::snprintf(what, sizeof what, "%s stands where %s is expected; %s", wordAt(s, word).c_str(), value,
                  recordHolds().c_str());
    refuseRecord(s, at, file, 2, numberCause(s, word), "Error in reading %s file: line %d cannot be read, %s\n", file,
                 s.lineOf(at), what);
  }
  unreadableRecord(s, at, file, what);
}

// The values the record in hand still needs: a next line that holds more
// than those is the next record, not the rest of this one.
int valuesLeft = 0;

int recordValues() {
  if (FlagFracresVersion == 1) return lnumber;
  return (twoLayerFracres() ? 2 : NoBedLayers) * (lnumber + 1);
}

// Whether the line at p opens with two integers, as the i and j of a record
// do.
bool opensRecordHead(const Scanner& s, std::size_t p) {
  for (int w = 0; w < 2; ++w) {
    while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
    if (s.byteAt(p) == '-' || s.byteAt(p) == '+') ++p;
    const std::size_t digits = p;
    while (s.byteAt(p) >= '0' && s.byteAt(p) <= '9') ++p;
    const int end = s.byteAt(p);
    if (p == digits || (end >= 0 && end != ' ' && end != '\t' && end != '\n')) return false;
  }
  return true;
}

// Appends the numbers of the line at `p` to `v`; false where a word on it is
// no number.
bool appendLineNumbers(const Scanner& s, std::size_t p, std::vector<double>& v) {
  const std::string line = s.lineTextOf(p);
  for (std::size_t k = 0; k < line.size();) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t' || line[k] == '\r')) ++k;
    if (k >= line.size()) break;
    char* end = nullptr;
    const double x = std::strtod(line.c_str() + k, &end);
    if (end == line.c_str() + k) return false;
    v.push_back(x);
    k = static_cast<std::size_t>(end - line.c_str());
  }
  return true;
}

// Whether the line at p reads as a whole record of fractions alone (i, j and
// G 1 fractions that sum to 1 within 0.001), as a file without F 443 1 may
// hold one per line.
bool fractionsOnlyRecord(const Scanner& s, std::size_t p) {
  std::vector<double> v;
  if (!appendLineNumbers(s, p, v) || static_cast<int>(v.size()) != lnumber + 2) return false;
  double sum = 0.0;
  for (std::size_t k = 2; k < v.size(); ++k) sum += v[k];
  return sum >= 0.999 && sum <= 1.001;
}

// Whether the line at `at` and the line at `next` together read as one
// whole record of layers: i and j, then for each layer a thickness of 0 or
// more and fractions that sum to 1 within 0.001. Where the first line also
// reads as a whole record of fractions alone ("27 2 1" and "1 9 1" with one
// size), the values decide which it is, not how they are written.
bool joinedLayersRead(const Scanner& s, std::size_t at, std::size_t next) {
  std::vector<double> v;
  for (const std::size_t p : {at, next})
    if (!appendLineNumbers(s, p, v)) return false;
  if (FlagFracresVersion == 1 || static_cast<int>(v.size()) != 2 + recordValues()) return false;
  for (std::size_t l = 2; l < v.size(); l += static_cast<std::size_t>(lnumber) + 1) {
    double sum = 0.0;
    for (int k = 1; k <= lnumber; ++k) sum += v[l + static_cast<std::size_t>(k)];
    if (!(v[l] >= 0.0) || sum < 0.999 || sum > 1.001) return false;
  }
  return true;
}

// One value of a record. Its values are read across line ends, as an editor
// may wrap a long record: a line that ends before the value goes on on the
// next line when that opens with a number and holds no more numbers than
// the record still needs: the counts decide, whatever the values look like
// a point). A line of the same count as the record's own first line,
// opening with two integers, is the next record of a file whose records are
// all short (fractions alone, without F 443 1), not the rest of this one,
// unless it holds just what the record still needs and the first line is no
// whole record of fractions alone ("1 10 1" after "27 2 0.0003", whose
// fraction 0.0003 sums to no 1: the rest of the record, wrapped 3 + 3), or
// the two lines read as one whole record of layers (joinedLayersRead); the
// record must still end at a line end, which endOfRecordLine checks. A
// value with text glued to it ("0,5", "0.5;") is refused with its cause: it
// would be read as less than it says.
bool readRecordValue(Scanner& s, std::size_t at, const char* file, double& v) {
  s.skipBlanks();
  if (s.peek() == '\n') {
    const std::size_t end = s.position();
    s.get();
    s.skipBlanks();
    const int c = s.peek();
    const bool number = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    const int onLine = numbersOnLine(s, s.position());
    const bool rest = onLine == valuesLeft && (!fractionsOnlyRecord(s, at) || joinedLayersRead(s, at, s.position()));
    if (!number || onLine > valuesLeft ||
        (!rest && onLine == numbersOnLine(s, at) && opensRecordHead(s, s.position()))) {
      s.seek(end);
      return false;
    }
  }
  --valuesLeft;
  const std::size_t start = s.position();
  if (!s.readDouble(v)) return false;
  const int next = s.peek();
  if (next >= 0 && next != ' ' && next != '\t' && next != '\n')
    refuseRecord(s, at, file, 2, numberCause(s, start), "Error in reading %s file: line %d cannot be read, %s\n", file,
                 s.lineOf(at), recordHolds().c_str());
  return true;
}

// One layer of a record: thickness and fractions, stored at bed cell b when
// the grid line has one. The fractions must sum to 1 within 0.001.
void readFracresLayer(Scanner& s, const char* file, std::size_t at, int i, int j, int layer, int b, bool named,
                      RecordValues& seen) {
  double v[51] = {};
  for (int k = 0; k <= lnumber; ++k) {
    if (!readRecordValue(s, at, file, v[k])) layerMissing(s, at, file, layer, k);
    seen.add(v[k]);
  }
  // A layer cannot be thinner than nothing: a negative thickness would take
  // sediment out of a bed that never held it.
  if (v[0] < 0.0) {
    logError("Error in fracres, i=%d,j=%d, layer %d, the thickness %lf is negative\n", i, j, layer, v[0]);
    logRecordPlace(s, at, "fracres");
    fatal(-3, nullptr);
  }
  if (b < 1) return;  // a grid line without a bed cell: nothing to restore
  double sum = 0.0;
  for (int k = 1; k <= lnumber; ++k) sum += v[k];
  if (sum < 0.999 || sum > 1.001) badSum(s, at, i, j, named ? layer : -1, sum);
  for (int k = 0; k <= lnumber; ++k) BSedDistrib[layer][k][b] = v[k];
}

// The fraction-only record: the fractions become those of every layer; with
// F 37 2 the two layers take their thickness from the movable depth.
void readFractionsOnly(Scanner& s, const char* file, std::size_t at, int i, int j, int b, double topThickness,
                       double* totals, RecordValues& seen) {
  double v[51];
  for (int k = 1; k <= lnumber; ++k) {
    if (!readRecordValue(s, at, file, v[k])) layerMissing(s, at, file, -1, k);
    seen.add(v[k]);
  }
  if (b < 1) return;
  double sum = 0.0;
  for (int k = 1; k <= lnumber; ++k) {
    sum += v[k];
    totals[k] += v[k];
  }
  if (std::fabs(sum - 1.0) > 0.0001) badSum(s, at, i, j, -1, sum);
  for (int k = 1; k <= lnumber; ++k) BSedDistrib[0][k][b] = v[k] / sum;
  for (int l = NoBedLayers - 1; l >= 1; --l)
    for (int k = 1; k <= lnumber; ++k) BSedDistrib[l][k][b] = BSedDistrib[0][k][b];
  if (FlagTSC != 2) return;
  const int gi[4] = {i, i - 1, i, i - 1}, gj[4] = {j, j, j - 1, j - 1};
  double bed = 0.0, fixed = 0.0;
  for (int e = 0; e < 4; ++e) {
    bed += zval[gi[e]][gj[e]][1];
    fixed += Surfaces[3][gi[e]][gj[e]];
  }
  const double d = 0.25 * (bed - fixed);
  BSedDistrib[1][0][b] = d > 0.0 ? std::min(d, topThickness) : 0.0;
  BSedDistrib[0][0][b] = d > 0.0 ? std::max(d - topThickness, 0.0) : 0.0;
}

// The grid lines the last fracres file gave a record for, and the columns
// with a bed cell it gave none (their layers stay as allocated: none).
struct GivenColumns {
  int ni = 0, nj = 0;
  std::vector<unsigned char> given;
  long withoutRecord = 0;
};
GivenColumns fracresColumns;

// The bed layers of `fracres`: 0, 2 without the file, 88 for a record outside
// the block grid (reported).
int readFracres() {
  fracresColumns = GivenColumns{};
  const std::string name = FlagMPI != 0 ? mpiStem("fracres") : std::string("fracres");
  Scanner s;
  if (!s.openIfThere(name.c_str())) {
    status("cannot open file %s ", name);
    if (FlagTSC >= 1) logf("Warning: have not been able to open the %s file; the bed layers are not restored\n", name.c_str());
    return 2;
  }
  if (NoBCells == 0) BedMake();
  double topThickness = TopThickness;
  if (topThickness <= 0.0) {
    topThickness = 0.0;
    for (int k = 1; k <= lnumber; ++k) topThickness = std::max(topThickness, gsize[k]);
  }
  double totals[51] = {};
  int fractionRecords = 0;
  long records = 0;
  bool footer = false;
  const long limit = 20L * xnumber * ynumber;
  const int capacity = bedCellCapacity();
  const char* head = "a record starts with the grid-line indexes i and j";
  // Records outside the G 1 sizes are refused below, before these checks.
  ColumnRecords columns(name.c_str(), 0, xnumber + 1, ynumber + 1);
  GivenColumns& given = fracresColumns;
  given = GivenColumns{xnumber + 2, ynumber + 2};
  given.given.assign(static_cast<std::size_t>(given.ni) * static_cast<std::size_t>(given.nj), 0);
  for (long n = 0; n < limit; ++n) {
    s.skipSpace();
    if (s.atEnd()) break;
    const std::size_t at = s.position();
    int ij[2];
    const int got = s.readInts(ij, 2);
    // Separators or a NUL byte in the indexes ("27;2;0.0003;..."): the cause.
    const std::size_t p = s.position();
    const int after = s.peek();
    if ((got == 2 && after > 0 && after != ' ' && after != '\t' && after != '\n') ||
        (got < 2 && (got > 0 || lineStartsRecord(s, at)))) {
      const int before = p > 0 ? s.byteAt(p - 1) : ' ';
      const std::size_t word = before != ' ' && before != '\t' && before != '\n' ? wordStartBefore(s, p) : p;
      refuseRecord(s, at, name.c_str(), 2, numberCause(s, word, true),
                   "Error in reading %s file: line %d cannot be read, %s\n", name.c_str(), s.lineOf(at), head);
    }
    if (got != 2) {
      recordFailed(s, at, name.c_str(), head);
      footer = true;
      break;
    }
    const int i = ij[0], j = ij[1];
    if (i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1) {
      logError("Error in fracres file: the record of grid line (%d,%d) lies outside the G 1 sizes (0..%d, 0..%d)\n", i,
               j, xnumber + 1, ynumber + 1);
      logRecordPlace(s, at, name.c_str());
      return 88;
    }
    const int b = pointbed[i][j] >= 1 && pointbed[i][j] < capacity ? pointbed[i][j] : 0;
    RecordValues seen;
    valuesLeft = recordValues();
    if (FlagFracresVersion == 1) {
      readFractionsOnly(s, name.c_str(), at, i, j, b, topThickness, totals, seen);
      ++fractionRecords;
    } else if (twoLayerFracres()) {
      readFracresLayer(s, name.c_str(), at, i, j, 1, b, false, seen);
      readFracresLayer(s, name.c_str(), at, i, j, 0, b, false, seen);
    } else {
      for (int l = NoBedLayers - 1; l >= 0; --l) readFracresLayer(s, name.c_str(), at, i, j, l, b, true, seen);
    }
    endOfRecordLine(s, at, name.c_str(), recordHolds().c_str());
    // A column without a bed cell takes nothing: the writer gives such
    // columns with zeros, other values there are lost.
    columns.accept(s, at, i, j, b >= 1 || !seen.any ? 1 : 0, seen.key);
    given.given[static_cast<std::size_t>(i) * static_cast<std::size_t>(given.nj) + static_cast<std::size_t>(j)] = 1;
    ++records;
  }
  columns.finish();
  s.skipSpace();
  if (!footer && !s.atEnd()) unreadableRecord(s, s.position(), name.c_str(), head);
  // A file without a single record is taken as no file.
  if (records == 0) {
    status("cannot open file %s ", name);
    if (FlagTSC >= 1)
      logf("Warning: the %s file holds no record; the bed layers are not restored\n", name.c_str());
    return 2;
  }
  for (int i = 0; i < given.ni; ++i)
    for (int j = 0; j < given.nj; ++j) {
      const int b = pointbed[i][j];
      if (b >= 1 && b < capacity && !fracresGaveColumn(i, j)) ++given.withoutRecord;
    }
  FlagReadFracres = 1;
  if (debugging == 'D' && fractionRecords > 0) {
    logf("Computed grain size distribution from fracres file: \n");
    for (int k = 1; k <= lnumber; ++k) logf("%d %lf %lf\n", k, gsize[k], totals[k] / fractionRecords);
  }
  return 0;
}

}  // namespace

bool fracresGaveColumn(int i, int j) {
  const GivenColumns& g = fracresColumns;
  if (g.given.empty() || i < 0 || j < 0 || i >= g.ni || j >= g.nj) return true;
  return g.given[static_cast<std::size_t>(i) * static_cast<std::size_t>(g.nj) + static_cast<std::size_t>(j)] != 0;
}

long fracresColumnsWithoutRecord() { return fracresColumns.given.empty() ? 0 : fracresColumns.withoutRecord; }

int writeConcRes() {
  for (int c = 1; c <= NoCells; ++c) {
    double sum = 0.0;
    for (int l = 1; l <= lnumber; ++l) sum += Cconc[l][c];
    Cconc[0][c] = sum;
  }
  std::string name;
  if (PrintComp != 0)
    name = findFreeFileName(FlagMPI != 0 ? mpiStem("con2res") + "." : std::string("con2res."), 3, "");
  else
    name = FlagMPI != 0 ? mpiStem("con2res") + ".new" : std::string("con2res.new");
  std::FILE* f = openWrite(name.c_str(), "w");
  if (!f) return cannotCreate(name);
  std::fprintf(f, "%d %d\n", NoCells, lnumber);
  for (int c = 1; c <= NoCells; ++c) {
    for (int l = 0; l <= lnumber; ++l) std::fprintf(f, "%e ", Cconc[l][c]);
    std::fprintf(f, "\n");
  }
  closeOutput(f);
  setMessage("have written 'con2res' file ");
  return 0;
}

int writeConqRes() {
  if (NoComponents == 0 || !Ccomp) return -1;
  const std::string name = PrintComp != 0 ? findFreeFileName("compres.", 3, "") : std::string("compres");
  std::FILE* f = openWrite(name.c_str(), "w");
  if (!f) return cannotCreate(name);
  for (int c = 1; c <= NoCells; ++c) {
    for (int q = 0; q < NoComponents; ++q) std::fprintf(f, "%e ", Ccomp[q][c]);
    std::fprintf(f, "\n");
  }
  closeOutput(f);
  setMessage("have written 'compres' file ");
  return 0;
}

void print_fracres() {
  std::string name;
  if (numberedOutput())
    name = findFreeFileName(FlagMPI != 0 ? mpiStem("fracres") + "." : std::string("fracres_"), 5, ".new");
  else
    name = FlagMPI != 0 ? mpiStem("fracres") + ".new" : std::string("fracres.new");
  std::FILE* f = openOutputOrEnd(name);
  const int capacity = bedCellCapacity();
  auto layer = [f](int l, int b) {
    for (int k = 0; k <= lnumber; ++k) std::fprintf(f, " %lf", BSedDistrib[l][k][b]);
  };
  for (int n = 1; n <= NoBlocks && n < 100; ++n) {
    const BlockRecord& B = block[n];
    const bool two = twoLayerFracres();
    const int iFrom = std::max(two ? B.i1 : B.i1 - 1, 0), jFrom = std::max(two ? B.j1 : B.j1 - 1, 0);
    for (int i = iFrom; i <= B.i2 && i <= xnumber + 1; ++i)
      for (int j = jFrom; j <= B.j2 && j <= ynumber + 1; ++j) {
        const int b = pointbed[i][j] >= 0 && pointbed[i][j] < capacity ? pointbed[i][j] : 0;
        std::fprintf(f, "%d %d", i, j);
        if (two) {
          layer(1, b);
          layer(0, b);
        } else {
          for (int l = NoBedLayers - 1; l >= 0; --l) layer(l, b);
        }
        std::fprintf(f, "\n");
      }
  }
  closeOutput(f);
}

int writeFracres() {
  print_fracres();
  return 0;
}

int readConRes() {
  if (NoComponents > 0 && Ccomp) {
    Scanner s;
    if (!s.openIfThere("compres")) {
      setMessage("could not open 'compres' file ");
    } else {
      const int cells = readCellRows(s, "compres", Ccomp, nullptr, 0, NoComponents);
      if (cells == NoCells) setMessage("have read 'compres' file ");
      if (cells > 0) FlagReadCompres = 1;
      if (cells < NoCells) logf("Warning: the compres file holds the components of %d of %d cells\n", cells, NoCells);
    }
  }
  if (FlagTSC >= 1) {
    const std::string name = FlagMPI != 0 ? mpiStem("con2res") : std::string("con2res");
    Scanner s;
    if (!s.openIfThere(name.c_str())) {
      status("have not used file '%s' ", name);
    } else {
      int h[2];
      s.skipSpace();
      if (s.atEnd() || !readLineRecord(s, s.position(), name.c_str(), "the first line holds the numbers of cells and sizes", h, 2,
                                       nullptr, 0))
        unreadableRecord(s, 0, name.c_str(), "the first line holds the numbers of cells and sizes");
      if (h[0] != NoCells || h[1] != lnumber) {
        fatal(-1,
              "Error reading %s file\ncon2res: No. cells = %d, no. sizes = %d\nUnstruc/control file: No. cells = %d, "
              "no. sizes = %d\n",
              name.c_str(), h[0], h[1], NoCells, lnumber);
      }
      double** old = transientRun() ? Cconc_old : nullptr;
      const int cells = readConcentrationLines(s, name.c_str(), old);
      if (cells == NoCells) status("have read '%s' file ", name);
      if (cells < NoCells)
        logf("Warning: the %s file holds the concentrations of %d of %d cells\n", name.c_str(), cells, NoCells);
      noteConcentrationsRead(name.c_str(), cells, old != nullptr);
    }
  }
  if (FlagUseBedres > 0) return 0;
  return readFracres();
}

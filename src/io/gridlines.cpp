// Block-grid line files: koosurf read for a generated grid, and the writers
// that save block 1 unchanged, coarsened, refined or cut into parts.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/flowstate.h"
#include "state/seriesfiles.h"
#include "io/gridfiles.h"
#include "state/outfile.h"
#include "state/openreason.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "state/scanner.h"
#include "sediment/sediment.h"
#include "state/arrays.h"
#include "state/baggerstate.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

struct Line {
  int i, j;
  double x, y, bed, surface;
};

bool readSixValues(Scanner& s, Line& l) {
  int ij[2];
  double v[4];
  if (s.readInts(ij, 2) != 2 || s.readDoubles(v, 4) != 4) return false;
  l = {ij[0], ij[1], v[0], v[1], v[2], v[3]};
  return true;
}

void writeSix(FILE* f, int i, int j, double x, double y, double bed, double surface) {
  std::fprintf(f, "%d %d %lf %lf %lf %lf\n", i, j, x, y, bed, surface);
}

// Appends the block of grid lines 1..maxI by 1..maxJ placed at j + o; a
// nested block has nest level 1 and no reference search.
void appendBlock(int maxI, int maxJ, int o, bool nested) {
  NoBlocks = NoBlocks + 1;
  BlockID = NoBlocks;
  BlockRecord& B = block[NoBlocks];
  B.i1 = 2, B.i2 = maxI, B.j1 = o + 2, B.j2 = maxJ + o;
  B.nestLevel = nested ? 1 : 0, B.bedFlag = 1, B.levelCount = znumber, B.field12 = 1, B.field14 = nested ? 0 : 1;
  B.field15 = 0, B.refSearch = nested ? 0 : 1, B.d1 = B.d2 = 0.0;
}

// The offset of a block placed beside the last one: its j2 (0 without blocks).
int besideLastBlock() { return NoBlocks > 0 ? block[NoBlocks].j2 : 0; }

// The G 1 sizes must hold the grid lines up to maxI, maxJ (with the offset)
// and the block table one more block.
// `cause`, when given, is written after the message: the file line that asks
// for the sizes.
void requireRoom(const char* file, int maxI, int maxJ, int status, const std::string& cause = {}) {
  if (!(xnumber - 1 > maxI && ynumber - 1 > maxJ))
    fatal(status,
          "Error, increase the G 1 values in control file and try again\n"
          "The two first integers on G 1 data set should be at least %d %d\n%s",
          maxI + 2, maxJ + 2, cause.c_str());
  if (NoBlocks + 1 > 99) fatal(status, "Error: %s makes block %d, at most 99 blocks fit\n", file, NoBlocks + 1);
}

}  // namespace

namespace {

struct LineLevels {
  int i, j;
  double x, y, bed, surface;
  std::size_t at;
};

// The bed and water levels of the file's lines, judged against the grid
// lines beside each and against its own column. A bed may be anything a
// river holds (a pit, a gorge, a pier): it is read as written. The water
// surface is the top of the grid: a level that rises to a peak at one grid
// line (or one row of them) where the water beside it stands shallow, 15 for
// 1.5 or a level in mm, would make a column far higher than the others and
// reshape the whole grid, and the flow would answer for another river. Such
// a level is refused with its line; a smaller peak, a pit one grid line wide
// ten times deeper than the water around it, a column deeper than the grid
// is wide and long (every level in mm) and a water level below its bed are
// read as written and named.
class LevelCheck {
 public:
  LevelCheck(const Scanner& s, const std::vector<LineLevels>& levels, int maxI, int maxJ)
      : s_(s), levels_(levels), maxI_(maxI), maxJ_(maxJ),
        at_(static_cast<std::size_t>(maxI) * static_cast<std::size_t>(maxJ), kNone) {
    for (std::size_t k = 0; k < levels.size(); ++k) at_[place(levels[k].i, levels[k].j)] = k;
  }

  void run() const {
    NamedRecords peaks, pits;
    for (const LineLevels& l : levels_) {
      peak(l, peaks);
      pit(l, pits);
    }
    peaks.finish("koosurf", "set a water level above the water beside it");
    pits.finish("koosurf", "set a bed level far below the beds beside it");
    deepest();
    NamedRecords dry;
    for (const LineLevels& l : levels_)
      if (l.surface < l.bed && dry.next())
        logf("Warning: line %d of the koosurf file sets the water level of grid line (%d,%d) at %g, %g m below its "
             "bed level %g: a depth below 0\n",
             s_.lineOf(l.at), l.i, l.j, l.surface, l.bed - l.surface, l.bed);
    dry.finish("koosurf", "set the water level below the bed");
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Water shallower than this counts as this deep: beside a film of water
  // a level is judged in centimetres, not in its fractions.
  static constexpr double kLeastDepth = 0.01;

  const Scanner& s_;
  const std::vector<LineLevels>& levels_;
  int maxI_, maxJ_;
  std::vector<std::size_t> at_;

  std::size_t place(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(maxJ_) + static_cast<std::size_t>(j - 1);
  }
  const LineLevels* line(int i, int j) const {
    if (i < 1 || j < 1 || i > maxI_ || j > maxJ_) return nullptr;
    const std::size_t k = at_[place(i, j)];
    return k == kNone ? nullptr : &levels_[k];
  }
  static double depth(const LineLevels& l) { return l.surface - l.bed; }

  // The grid lines beside l along i (di = 1) or j: two, one at the edge of
  // the grid. False when one of them is dry: a level beside dry land is no
  // peak in a water surface.
  struct Beside {
    const LineLevels* a;
    const LineLevels* b;
    double depth, level;
  };
  bool beside(const LineLevels& l, int di, Beside& n) const {
    const int dj = 1 - di;
    n.a = line(l.i - di, l.j - dj), n.b = line(l.i + di, l.j + dj);
    n.depth = 0.0, n.level = -HUGE_VAL;
    int count = 0;
    for (const LineLevels* m : {n.a, n.b}) {
      if (!m) continue;
      if (!(depth(*m) > 0.0)) return false;
      n.depth = std::max(n.depth, depth(*m));
      n.level = std::max(n.level, m->surface);
      ++count;
    }
    return count > 0;
  }
  std::string names(const Beside& n) const {
    char text[80];
    if (n.a && n.b)
      std::snprintf(text, sizeof text, "(%d,%d) and (%d,%d)", n.a->i, n.a->j, n.b->i, n.b->j);
    else {
      const LineLevels* m = n.a ? n.a : n.b;
      std::snprintf(text, sizeof text, "(%d,%d)", m->i, m->j);
    }
    return text;
  }

  // A water level above the levels of the grid lines beside it along i or
  // j: refused where the column is more than five times as deep as the water
  // beside it and the level rises more than four times that depth above
  // theirs; named, and read, where it is twice as deep and rises more than
  // that depth. A column that follows a bed rising with it (a level over a
  // sill) keeps its depth and is no peak.
  void peak(const LineLevels& l, NamedRecords& named) const {
    const double d = depth(l);
    if (!(d > 0.0)) return;
    for (bool refuse : {true, false})
      for (int di = 1; di >= 0; --di) {
        Beside n;
        if (!beside(l, di, n)) continue;
        const double D = std::max(n.depth, kLeastDepth), rise = l.surface - n.level;
        const char along = di == 1 ? 'i' : 'j';
        const char* plural = n.a && n.b ? "s" : "";
        const char* verb = n.a && n.b ? "" : "s";
        if (refuse && rise > 4.0 * D && d > 5.0 * D) {
          logError("Error in koosurf file: line %d sets the water level of grid line (%d,%d) at %g, %g m above its "
                   "bed level %g, where the grid line%s beside it along %c, %s, hold%s %g m of water at most: the "
                   "level rises %g m above theirs\n",
                   s_.lineOf(l.at), l.i, l.j, l.surface, d, l.bed, plural, along, names(n).c_str(), verb, n.depth,
                   rise);
          logf("A water surface does not rise to a peak at one grid line: a level in mm or in another unit than m, "
               "or a slip of the decimal point (15 for 1.5), would make a column of %g m and reshape the grid\n",
               d);
          logRecordPlace(s_, l.at, "koosurf");
          fatal(-4, nullptr);
        }
        if (!refuse && rise > D && d > 2.0 * D) {
          if (named.next())
            logf("Warning: line %d of the koosurf file sets the water level of grid line (%d,%d) at %g, %g m above "
                 "its bed, where the grid line%s beside it along %c, %s, hold%s %g m of water at most: the level "
                 "rises %g m above theirs; it is read as written\n",
                 s_.lineOf(l.at), l.i, l.j, l.surface, d, plural, along, names(n).c_str(), verb, n.depth, rise);
          return;
        }
      }
  }

  // A bed below the beds of all the grid lines beside it, under more than
  // ten times their water: a pit one grid line wide (a bed level in mm, a
  // slip of the decimal point, or a shaft the grid is meant to hold). Read
  // as written and named; a pit over several grid lines is not named.
  void pit(const LineLevels& l, NamedRecords& named) const {
    double D = 0.0;
    for (int di = 1; di >= 0; --di) {
      Beside n;
      if (!beside(l, di, n)) return;
      for (const LineLevels* m : {n.a, n.b})
        if (m && !(l.bed < m->bed)) return;
      D = std::max(D, n.depth);
    }
    const double d = depth(l);
    if (!(d > 10.0 * std::max(D, kLeastDepth))) return;
    if (named.next())
      logf("Warning: line %d of the koosurf file sets the bed level of grid line (%d,%d) at %g, under %g m of water, "
           "where the grid lines beside it hold %g m at most: a pit one grid line wide; it is read as written\n",
           s_.lineOf(l.at), l.i, l.j, l.bed, d, D);
  }

  // The deepest column against the horizontal size of the grid: water
  // deeper than the grid is wide and long is named (every level of the file
  // in mm makes a channel 10 m wide 1.5 km deep).
  void deepest() const {
    const LineLevels* deep = nullptr;
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (const LineLevels& l : levels_) {
      x0 = std::min(x0, l.x), x1 = std::max(x1, l.x), y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
      if (!deep || depth(l) > depth(*deep)) deep = &l;
    }
    const double span = std::max(x1 - x0, y1 - y0);
    if (!deep || !(depth(*deep) > span) || !(span > 0.0)) return;
    logf("Warning: line %d of the koosurf file gives grid line (%d,%d) %g m of water (bed level %g, water level %g), "
         "more than the %g m the grid spans horizontally: the levels are read as written, in m (are they in mm or "
         "in another unit?)\n",
         s_.lineOf(deep->at), deep->i, deep->j, depth(*deep), deep->bed, deep->surface, span);
  }
};

// Steps of koosurf reading: every line checked and the largest indexes found,
// room for them (placed at j + o), the block appended, the lines stored.
void readKoosurfBlock(Scanner& s, int o, int& maxI, int& maxJ) {
  constexpr long kMaxLines = 10000000;
  // The G 1 message adds 2 to the largest indexes; larger ones no G 1 data
  // set can give.
  const int kMaxIndex = INT_MAX - 2 - o;
  long lines = 0;
  maxI = maxJ = 0;
  std::size_t atMaxI = 0, atMaxJ = 0;
  Line l;
  const char* six = "six numbers are expected: i, j, x, y, bed level, water level";
  // Where in the file each grid line was given: a grid line given twice is
  // refused (the later one would silently win). Positions, not line numbers:
  // counting the lines up to every record would cost the square of the file.
  std::unordered_map<long long, std::size_t> given;
  std::vector<LineLevels> levels;
  for (s.skipSpace(); lines < kMaxLines && !s.atEnd(); s.skipSpace()) {
    const std::size_t at = s.position();
    int ij[2];
    double v[4];
    if (!readLineRecord(s, at, "koosurf", six, ij, 2, v, 4)) break;
    l = {ij[0], ij[1], v[0], v[1], v[2], v[3]};
    ++lines;
    if (l.i < 1 || l.j < 1)
      fatal(-4, "Error in koosurf file: the indexes (%d,%d) of line %d must be 1 or more\n", l.i, l.j, s.lineOf(at));
    if (l.i > kMaxIndex || l.j > kMaxIndex)
      fatal(-4, "Error in koosurf file: the indexes (%d,%d) of line %d are larger than any G 1 data set can give\n",
            l.i, l.j, s.lineOf(at));
    const auto [place, first] = given.emplace((static_cast<long long>(l.i) << 32) | l.j, at);
    if (!first) {
      logError("Error in koosurf file: grid line (%d,%d) is given twice, at line %d and at line %d\n", l.i, l.j,
               s.lineOf(place->second), s.lineOf(at));
      logRecordPlace(s, at, "koosurf");
      fatal(-4, nullptr);
    }
    if (l.i > maxI) maxI = l.i, atMaxI = at;
    if (l.j > maxJ) maxJ = l.j, atMaxJ = at;
    levels.push_back({l.i, l.j, l.x, l.y, l.bed, l.surface, at});
  }
  if (lines == 0) fatal(-4, "Error in koosurf file: it holds no grid line\n");
  // The lines that give the largest indexes: one stray line asks for a grid
  // far larger than the rest of the file.
  char cause[200];
  if (s.lineOf(atMaxI) == s.lineOf(atMaxJ))
    std::snprintf(cause, sizeof cause, "The sizes come from line %d of the koosurf file: %s\n", s.lineOf(atMaxI),
                  s.lineTextOf(atMaxI).c_str());
  else
    std::snprintf(cause, sizeof cause, "The sizes come from lines %d (largest i, %d) and %d (largest j, %d) of the "
                  "koosurf file\n", s.lineOf(atMaxI), maxI, s.lineOf(atMaxJ), maxJ);
  requireRoom("koosurf", maxI, maxJ + o, -4, cause);
  // The block takes every grid line 1..maxI x 1..maxJ: one that is missing
  // would stand at the origin and fold the grid.
  if (static_cast<long long>(maxI) * maxJ != lines)
    for (int i = 1; i <= maxI; ++i)
      for (int j = 1; j <= maxJ; ++j)
        if (!given.count((static_cast<long long>(i) << 32) | j))
          fatal(-4, "Error in koosurf file: grid line (%d,%d) is missing; the file gives %ld of the %d x %d grid lines\n",
                i, j, lines, maxI, maxJ);
  LevelCheck(s, levels, maxI, maxJ).run();

  appendBlock(maxI, maxJ, o, false);

  s.seek(0);
  for (long n = 0; n < lines && readSixValues(s, l); ++n) {
    xval[l.i][l.j + o] = l.x;
    yval[l.i][l.j + o] = l.y;
    zval[l.i][l.j + o][1] = l.bed;
    zval[l.i][l.j + o][znumber] = l.surface;
    // The bed as read: the start of the bed changes that the sediment
    // computation reports and resets to, as with the other grid files.
    Surfaces[0][l.i][l.j + o] = l.bed;
  }
}

}  // namespace

void readKoosurf() {
  Scanner s;
  if (!s.open("koosurf")) fatal(-4, "Error, can not open koosurf file\n");
  int maxI, maxJ;
  readKoosurfBlock(s, 0, maxI, maxJ);
  logf("Have read koosurf file: max i: %d, max j: %d\n\n", maxI, maxJ);
}

int addBlockKoosurf() {
  Scanner s;
  if (!s.open("koosurf")) {
    logError("Error opening koosurf file\n\n");
    return -1;
  }
  int maxI, maxJ;
  readKoosurfBlock(s, besideLastBlock(), maxI, maxJ);
  return 0;
}

namespace {

// koosurf.nes: intersection lines "i j x y bed water" (one more real in mode
// 7), and placement records that start with 999997, 999998 or 999999 and
// set the mode 7, 8 or 9.
struct NestedFile {
  struct Placement {
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0, iRef = 0, jRef = 0;
    double xRef = 0, yRef = 0, scale = 0, angle = 0, level = 0;
  };
  Scanner& s;
  int mode = 0;
  Placement p;

  // Reads the next record: true with an intersection in l, false at the end
  // (the first record that does not convert). A placement record is taken
  // in and the next record read.
  bool next(Line& l) {
    for (;;) {
      s.skipSpace();
      if (s.atEnd()) return false;
      const std::size_t at = s.position();
      int first;
      if (!s.readInt(first)) return false;
      if (first >= 999997 && first <= 999999) {
        int v[6];
        double r[5];
        if (s.readInts(v, 6) != 6 || s.readDoubles(r, 5) != 5) return false;
        p = {v[0], v[1], v[2], v[3], v[4], v[5], r[0], r[1], r[2], r[3], r[4]};
        if (p.i2 < p.i1 || p.j2 < p.j1 || p.scale < 0.0)
          fatal(-9999999, "Error in koosurf.nes file: the placement record of line %d needs i2 >= i1, j2 >= j1 "
                          "and a scale of 0 or more\n", s.lineOf(at));
        mode = first - 999990;
        continue;
      }
      double v[4];
      if (!s.readInt(l.j) || s.readDoubles(v, 4) != 4) return false;
      if (mode == 7) {
        double extra;
        if (!s.readDouble(extra)) return false;
      }
      l.i = first, l.x = v[0], l.y = v[1], l.bed = v[2], l.surface = v[3];
      if (l.i < 1 || l.j < 1 || l.i > INT_MAX - 2 || l.j > INT_MAX / 2)
        fatal(-5, "Error in koosurf.nes file: the indexes (%d,%d) of line %d must be 1 or more and fit a G 1 data set\n",
              l.i, l.j, s.lineOf(at));
      return true;
    }
  }
};

}  // namespace

int addBlockKoosurfNested() {
  Scanner s;
  if (!s.open("koosurf.nes")) {
    logError("Error opening koosurf.nes file\n\n");
    return -1;
  }
  // First pass: the largest indexes.
  NestedFile file{s};
  Line l;
  int maxI = 0, maxJ = 0;
  for (long n = 0; n < 10000000 && file.next(l); ++n) {
    maxI = std::max(maxI, l.i);
    maxJ = std::max(maxJ, l.j);
  }
  const int o = besideLastBlock();
  if (maxI > xnumber - 2 || maxJ + o >= ynumber - 1)
    fatal(-5,
          "Error, increase G 1 values in control file and try again\n"
          "The two first integers on G 1 data set should be at least %d %d\n",
          maxI + 2, maxJ + o + 2);
  requireRoom("koosurf.nes", maxI, maxJ + o, -5);
  appendBlock(maxI, maxJ, o, true);
  const int mode = file.mode;
  const NestedFile::Placement p = file.p;

  // Second pass: the intersections into the new block.
  if (mode != 7) {
    s.seek(0);
    NestedFile again{s};
    for (long n = 0; n < 10000000 && again.next(l); ++n) {
      xval[l.i][l.j + o] = l.x;
      yval[l.i][l.j + o] = l.y;
      zval[l.i][l.j + o][1] = l.bed;
      zval[l.i][l.j + o][znumber] = mode == 9 ? p.level : l.surface;
    }
  }
  if (mode == 8 || mode == 9) {
    // Shifted so that the reference intersection lands on the reference
    // point, then scaled and turned about it.
    if (p.iRef < 1 || p.iRef > maxI || p.jRef < 1 || p.jRef > maxJ)
      fatal(-9999999, "Error in koosurf.nes file: the reference intersection (%d,%d) lies outside the block\n",
            p.iRef, p.jRef);
    const double sx = p.xRef - xval[p.iRef][p.jRef + o], sy = p.yRef - yval[p.iRef][p.jRef + o];
    for (int i = 1; i <= maxI; ++i)
      for (int j = 1; j <= maxJ; ++j) {
        const double dx = p.scale * (xval[i][j + o] + sx - p.xRef), dy = p.scale * (yval[i][j + o] + sy - p.yRef);
        const double r = std::sqrt(dx * dx + dy * dy);
        double theta = std::acos(dy / (r + 1e-30));
        if (dx < 0.0) theta = 6.2831853071794 - theta;
        theta += p.angle * 0.01745329251994278;
        xval[i][j + o] = p.xRef + r * std::sin(theta);
        yval[i][j + o] = p.yRef + r * std::cos(theta);
      }
    // The outblocked box of the nested block, moved like it.
    const int j1 = p.j1 + o, j2 = p.j2 + o;
    if (FILE* f = openSeries("control.nes", "a")) {
      std::fprintf(f, "Add new data set for outblocking to control file: G 13 1 %d %d %d %d 2 %d\n", p.i1, p.i2, j1, j2,
                   znumber);
      closeOutput(f);
    } else {
      logError("Error opening control.nes file\n\n");
      failRun();
    }
    if (p.i1 > 0) {
      if (OutBlockNo + 1 > 499) fatal(1, "Input error for outblocked areas (G 13 in control)\nData sets must not exceed 499\n");
      OutBlock[++OutBlockNo] = {1, p.i1, p.i2, j1, j2, 2, znumber};
    }
  }
  BlockID = 0;
  return 0;
}

bool writekoosurf() {
  if (NoBlocks < 1) return false;
  if (FlagBagger >= 1 && NoBaggerTimes == -1) readBagger();
  const BlockRecord& B = block[1];
  const int ia = B.i1 - 1, ib = B.i2, ja = B.j1 - 1, jb = B.j2;

  // All files are created first; when one cannot be, nothing is written,
  // and the log names the file and what is missing for it.
  FILE* files[6] = {};
  const char* names[6] = {"koosurf.1", "koosurf.fin", "koomin.fin", "koosurf.cor", "fracres.cor", "bagger.cor"};
  const bool wanted[6] = {true, true, true, true, FlagReadFracres > 0, FlagBagger > 0};
  for (int k = 0; k < 6; ++k)
    if (wanted[k] && !(files[k] = openWrite(names[k], "w", FileKind::FailureReport))) {
      const int error = errno;
      for (int m = 0; m < k; ++m) discardWrite(files[m]);
      std::string unwritten;
      for (int m = 0; m < 6; ++m)
        if (wanted[m]) unwritten += std::string(names[m]) + ", ";
      logf("The block-grid lines of block 1 are not written: the file '%s' cannot be made (%s); %skoosurf.2 are "
           "missing\n",
           names[k], openFailureReason({names[k]}, error).c_str(), unwritten.c_str());
      return false;
    }
  FILE *one = files[0], *fin = files[1], *minFin = files[2], *cor = files[3], *frac = files[4], *bag = files[5];

  for (int i = ia; i <= ib; ++i)
    for (int j = ja; j <= jb; ++j) writeSix(one, i, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(one);

  for (int i = ia, ci = 1; i <= ib; i += 2, ++ci)
    for (int j = ja, cj = 1; j <= jb; j += 2, ++cj)
      writeSix(cor, ci, cj, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(cor);

  if (frac) {
    // A dry column has no fractions; the wet columns after it are written all the same.
    for (int i = B.i1, ci = 2; i <= B.i2; i += 2, ++ci)
      for (int j = B.j1, cj = 2; j <= B.j2; j += 2, ++cj) {
        const int b[4] = {pointbed[i][j], pointbed[i + 1][j], pointbed[i][j + 1], pointbed[i + 1][j + 1]};
        if (b[0] == 0 || b[1] == 0 || b[2] == 0 || b[3] == 0) continue;
        std::fprintf(frac, "%d %d", ci, cj);
        for (int k = 1; k <= lnumber; ++k)
          std::fprintf(frac, " %lf",
                       0.25 * (BSedDistrib[0][k][b[0]] + BSedDistrib[0][k][b[1]] + BSedDistrib[0][k][b[2]] +
                               BSedDistrib[0][k][b[3]]));
        std::fprintf(frac, "\n");
      }
    closeOutput(frac);
  }

  if (bag) {
    // The last event of the schedule on the coarse grid lines: its window,
    // its feeding fractions and the levels that differ from 0.
    const int e = NoBaggerTimes;
    if (e >= 0 && e < MaxBaggerEvents) {
      std::fprintf(bag, "T %lf %lf\n", baggerTime[e][0], baggerTime[e][1]);
      std::fprintf(bag, "F ");
      const bool fractions = zugabeFractions && e < MaxNoBagger;
      for (int k = 1; k <= lnumber; ++k) std::fprintf(bag, "%lf ", fractions ? zugabeFractions[e][k] : 0.0);
      std::fprintf(bag, "\n");
      if (baggerZval && e < MaxNoBagger)
        for (int i = ia, ci = 1; i <= ib; i += 2, ++ci)
          for (int j = ja, cj = 1; j <= jb; j += 2, ++cj)
            if (std::fabs(baggerZval[e][i][j]) > 0.01)
              std::fprintf(bag, "D %d %d %lf %lf %lf\n", ci, cj, xval[i][j], yval[i][j], baggerZval[e][i][j]);
    }
    closeOutput(bag);
  }

  // Refined: every intersection, the midpoints of its two outgoing edges and
  // the centre of its quadrilateral.
  auto refined = [&](FILE* f, bool levels) {
    for (int i = ia; i <= ib; ++i)
      for (int j = ja; j <= jb; ++j) {
        const bool di = i < ib, dj = j < jb;
        const int pi[4] = {i, di ? i + 1 : i, i, di ? i + 1 : i};
        const int pj[4] = {j, j, dj ? j + 1 : j, dj ? j + 1 : j};
        auto put = [&](int ni, int nj, const int* use, int count) {
          double x = 0, y = 0, bed = 0, sur = 0, fixed = 0;
          for (int k = 0; k < count; ++k) {
            const int a = pi[use[k]], b = pj[use[k]];
            x += xval[a][b], y += yval[a][b], bed += zval[a][b][1], sur += zval[a][b][znumber];
            fixed += Surfaces[3][a][b];
          }
          x /= count, y /= count, bed /= count, sur /= count, fixed /= count;
          if (levels)
            writeSix(f, ni, nj, x, y, bed, sur);
          else
            std::fprintf(f, "%d %d %lf %lf %lf\n", ni, nj, x, y, fixed);
        };
        const int self[1] = {0}, east[2] = {0, 1}, north[2] = {0, 2}, centre[4] = {0, 1, 2, 3};
        put(2 * i - 1, 2 * j - 1, self, 1);
        if (di) put(2 * i, 2 * j - 1, east, 2);
        if (dj) put(2 * i - 1, 2 * j, north, 2);
        if (di && dj) put(2 * i, 2 * j, centre, 4);
      }
  };
  refined(fin, true);
  closeOutput(fin);
  refined(minFin, false);
  closeOutput(minFin);

  FILE* two = openWrite("koosurf.2", "w", FileKind::FailureReport);
  if (!two) {
    logf("The block-grid lines of block 1 are not written to the file 'koosurf.2', which cannot be made (%s)\n",
         openFailureReason({"koosurf.2"}, errno).c_str());
    return false;
  }
  for (int j = ja; j <= jb; ++j)
    for (int i = ia; i <= ib; ++i) writeSix(two, i, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(two);
  return true;
}

void writeMPIkoosurf() {
  const int parts = FlagMPI;
  if (parts == 0) fatal(-123, "Error writing MPI koosurf files, %d MPI blocks specified\n\n", parts);
  if (parts < 0 || parts >= 999) fatal(-123, "Error writing MPI koosurf files, %d MPI blocks specified\n\n", parts);
  if (NoBlocks < 1) return;
  const BlockRecord& B = block[1];
  if (!(divisionMPI[1] != -1 || parts == 1)) {
    const int s = (B.i2 - B.i1) / parts;
    for (int k = 1; k < parts; ++k) divisionMPI[k] = k * s + 1;
  }
  divisionMPI[0] = 2;
  divisionMPI[parts] = B.i2;
  for (int p = 1; p <= parts; ++p) {
    char name[64];
    std::snprintf(name, sizeof name, "koosurf.mpi%d", p);
    FILE* f = openWrite(name, "w");
    if (!f) return;
    const int from = divisionMPI[p - 1] - 1 < 0 ? 0 : divisionMPI[p - 1] - 1;
    const int to = divisionMPI[p] > xnumber + 1 ? xnumber + 1 : divisionMPI[p];
    for (int i = from, ni = 1; i <= to; ++i, ++ni)
      for (int j = B.j1 - 1; j <= B.j2; ++j)
        writeSix(f, ni, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
    closeOutput(f);
  }
}

int writekoor() {
  if (NoBlocks < 1) return 0;
  const BlockRecord& B = block[1];
  char name[64];
  if (FlagMPI > 0)
    std::snprintf(name, sizeof name, "koorina.mpi%d.new", FlagMPI);
  else
    std::snprintf(name, sizeof name, "koordina.new");
  FILE* f = openWrite(name, "w");
  if (!f) return 1;
  for (int i = B.i1 - 1; i <= B.i2; ++i)
    for (int j = B.j1 - 1; j <= B.j2; ++j)
      if (FlagRoof == 1)
        std::fprintf(f, "%d %d %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1]);
      else
        writeSix(f, i, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(f);
  f = openWrite("koordina.si1", "w");
  if (!f) return 1;
  for (int i = B.i1 - 1; i <= B.i2; ++i)
    for (int j = B.j1 - 1; j <= B.j2; ++j)
      std::fprintf(f, "%d %d %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1]);
  closeOutput(f);
  return 0;
}

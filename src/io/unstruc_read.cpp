// The grid file `unstruc` and the level files read beside it (run letter U).
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "grid/fieldmap.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/gridfiles.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "state/scanner.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/cornersource.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

// Blocks are numbered from 1, so the highest index used is 99. Connections are stored from 0, so
// 200 of them fill conn[0] to conn[199]. readGridFile tests the first two limits before readBlocks
// and readConnections store anything, and readSurfaceRelease tests the third before it reads a
// cell list.
constexpr int kMaxBlocks = 99;
constexpr int kMaxConnections = 200;
constexpr int kMaxSurfCells = 100;

// Set by ReadUnstructure before the file is opened. The fault messages and the LineLayout objects
// take the name from here, so it must be filled before the first section is read.
char fileName[64];
const Scanner* reading = nullptr;  // the grid file while it is read, for the place of a fault
// Grown by extent() from the grid lines, not from the point list. readLevelFiles gets these four
// values and takes 1e-5 of the longer side as its position tolerance: a grid of 2000 by 500 gives
// 0.02.
double xMin, xMax, yMin, yMax;  // extent of the grid lines met in the grid file

void extent(double x, double y) {
  if (x < xMin) xMin = x;
  if (x > xMax) xMax = x;
  if (y < yMin) yMin = y;
  if (y > yMax) yMax = y;
}

// The common end of need and needRead, which pass on their started argument list. The cause line
// is left out when it is empty, and the place in the file is logged only while `reading` points to
// an open scanner.
[[noreturn]] void refuseGridFile(const std::string& cause, const char* fmt, va_list ap) {
  // One message, so that the end of the log repeats all of it.
  char text[1024];
  std::vsnprintf(text, sizeof text, fmt, ap);
  logError("Error in reading '%s' file: %s\n", fileName, text);
  if (!cause.empty()) logf("%s\n", cause.c_str());
  if (reading) logRecordPlace(*reading, reading->position(), fileName);
  setMessage(" Error reading unstruc file");
  fatal(-1, nullptr);
}

// Used for a fault in the header line itself, so the place logged is the start of the file (0) and
// not the position the scanner has reached.
[[noreturn]] void refuseHeader(const Scanner& s, const std::string& cause) {
  logError("Error in reading '%s' file: the header cannot be read\n", fileName);
  logf("%s\n", cause.c_str());
  logRecordPlace(s, 0, fileName);
  setMessage(" Error reading unstruc file");
  fatal(-1, nullptr);
}

// A grid file that does not fit its own counts or the arrays ends here.
void need(bool ok, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The arguments are evaluated even when ok is true, so whatever is passed for the message must be
// valid on the good path too.
void need(bool ok, const char* fmt, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, fmt);
  refuseGridFile(std::string(), fmt, ap);
}

// The same for values read from the record that starts at `at`: a read that
// failed names its cause (a semicolon, a decimal comma, a NUL byte, a word).
void needRead(const Scanner& s, std::size_t at, bool ok, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
// `at` has to be taken before the read, because the scanner has moved on by the time the cause is
// looked for. The cause is worked out only after a failure, so a good record costs nothing extra.
void needRead(const Scanner& s, std::size_t at, bool ok, const char* fmt, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, fmt);
  refuseGridFile(readFailureCause(s, at), fmt, ap);
}

[[noreturn]] void tooLarge() {
  setMessage(" Error reading unstruc file - arrays ");
  fatal(-5,
        "Error reading the '%s' file: the allocated arrays are smaller than the \n"
        "data in the file. Increase the values on the F 65 data set in the control\n"
        "file and try again\n\n",
        fileName);
}

// The grid writer puts every record on a line of its own: a section laid
// out so is held to its lines (LineLayout), one laid out freely is read as a
// stream of numbers.
LineLayout layout(const char* record) { return LineLayout(fileName, record); }

// Points are stored from index 1, as are cells, surfaces and blocks. A failure at point p reports
// p - 1 as read: a file that breaks off in point 5 is said to hold 4.
void readPoints(Scanner& s) {
  LineLayout lines = layout("point %d");
  for (int p = 1; p <= NoPoints; ++p) {
    double v[3];
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readDoubles(v, 3) == 3, "have only read %d of %d points", p - 1, NoPoints);
    lines.check(s, at, 3, p);
    Px[p] = v[0], Py[p] = v[1], Pz[p] = v[2];
  }
}

// Reads 20 numbers per cell and spreads them over 20 arrays. The order of `targets` is the column
// order of the file, so an array moved here changes the meaning of the file.
void readCells(Scanner& s) {
  int* const targets[20] = {Cpoint1, Cpoint2, Cpoint3, Cpoint4, Cpoint5, Cpoint6, Cpoint7,
                            Cpoint8, Cflates, Cflatee, Cflaten, Cflatew, Cflateb, Cflatet,
                            Ccells,  Ccelle,  Ccelln,  Ccellw,  Ccellb,  Ccellt};
  LineLayout lines = layout("cell %d");
  for (int c = 1; c <= NoCells; ++c) {
    int v[20];
    const std::size_t at = LineLayout::start(s);
    if (s.readInts(v, 20) != 20) {
      logError("Error in reading unstruc file. Have only read %d cells, while supposed to read %d cells\n", c - 1,
               NoCells);
      if (const std::string cause = readFailureCause(s, at); !cause.empty()) logf("%s\n", cause.c_str());
      logRecordPlace(s, s.position(), fileName);
      fatal(-1, nullptr);
    }
    lines.check(s, at, 20, c);
    for (int k = 0; k < 20; ++k) {
      // Columns 0 to 7 are point numbers, 8 to 13 surface numbers and 14 to 19 cell numbers, each
      // held to its own count. Column 13 (Cflatet) is tested against NoSurfaces, column 14
      // (Ccells) against NoCells. Zero passes in all of them, and topCell relies on it as the end
      // of a column.
      const int limit = k < 8 ? NoPoints : k < 14 ? NoSurfaces : NoCells;
      need(inRange(v[k], 0, limit), "cell %d refers to number %d outside the grid", c, v[k]);
      targets[k][c] = v[k];
    }
  }
}

// Works as readCells does: four point numbers, then the two cells on either side of the surface.
// Each number is tested before it is stored, so later code can use it as an index.
void readFaces(Scanner& s) {
  int* const targets[6] = {Fpoint1, Fpoint2, Fpoint3, Fpoint4, Fcell1, Fcell2};
  LineLayout lines = layout("surface %d");
  for (int f = 1; f <= NoSurfaces; ++f) {
    int v[6];
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readInts(v, 6) == 6, "have only read %d of %d surfaces", f - 1, NoSurfaces);
    lines.check(s, at, 6, f);
    for (int k = 0; k < 6; ++k) {
      need(inRange(v[k], 0, k < 4 ? NoPoints : NoCells), "surface %d refers to number %d outside the grid", f, v[k]);
      targets[k][f] = v[k];
    }
  }
}

// Blocks; returns 0, or -54 / -55 for a block outside the G 1 sizes.
int readBlocks(Scanner& s) {
  LineLayout lines = layout("block %d");
  for (int b = 1; b <= NoBlocks; ++b) {
    BlockRecord& B = block[b];
    int v[17];
    double d[2];
    const std::size_t at = LineLayout::start(s);
    // One block record is 17 integers followed by 2 reals, hence the 19 numbers that the layout
    // check expects.
    needRead(s, at, s.readInts(v, 17) == 17 && s.readDoubles(d, 2) == 2, "have only read %d of %d blocks", b - 1, NoBlocks);
    lines.check(s, at, 19, b);
    B.i1 = v[0], B.i2 = v[1], B.j1 = v[2], B.j2 = v[3], B.nestLevel = v[4], B.bedFlag = v[5], B.levelCount = v[6];
    B.field14 = v[7], B.field15 = v[8], B.refSearch = v[9], B.firstCell = v[10], B.lastCell = v[11];
    B.firstSurface = v[12], B.lastSurface = v[13], B.firstPoint = v[14], B.lastPoint = v[15], B.kind = v[16];
    B.d1 = d[0], B.d2 = d[1];
    if (B.i2 > 2) B.active = 1;
    // These two return a code instead of ending the run, and the code passes through readGridFile
    // to the caller of ReadUnstructure. With ynumber = 50 the largest j2 accepted is 49. If both
    // ends are too large, -54 is the one reported. The loops over grid lines i1-1..i2 and j1-1..j2
    // depend on these limits to stay inside the arrays.
    if (B.j2 >= ynumber) return -54;
    if (B.i2 >= xnumber) return -55;
    // Grid lines i1-1 and j1-1 must exist; the cell, face and point ranges
    // become work ranges of the solvers.
    need(B.i1 >= 1 && B.j1 >= 1, "block %d starts at column %d outside the grid", b, B.i1 < 1 ? B.i1 : B.j1);
    need(inRange(B.firstCell, 0, NoCells) && inRange(B.lastCell, 0, NoCells), "block %d has cells outside 0..%d", b,
         NoCells);
    need(inRange(B.firstSurface, 0, NoSurfaces) && inRange(B.lastSurface, 0, NoSurfaces),
         "block %d has surfaces outside 0..%d", b, NoSurfaces);
    need(inRange(B.firstPoint, 0, NoPoints) && inRange(B.lastPoint, 0, NoPoints), "block %d has points outside 0..%d",
         b, NoPoints);
  }
  return 0;
}

// Connections are stored from index 0 but surface pairs from 1, so the two loops differ on purpose
// in their bounds and in the count they report.
void readConnections(Scanner& s) {
  LineLayout connections = layout("block connection %d");
  for (int k = 0; k < NoConnect; ++k) {
    int v[4];
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readInts(v, 4) == 4, "have only read %d of %d block connections", k, NoConnect);
    connections.check(s, at, 4, k);
    conn[k].iA = v[0], conn[k].iB = v[1], conn[k].jA = v[2], conn[k].jB = v[3];
  }
  LineLayout pairs = layout("surface pair %d");
  for (int p = 1; p <= NoConnFlate; ++p) {
    int v[2];
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readInts(v, 2) == 2, "have only read %d of %d surface pairs", p - 1, NoConnFlate);
    pairs.check(s, at, 2, p);
    // The message names the number that failed: the second one if the first is in range, otherwise
    // the first.
    need(inRange(v[0], 0, NoSurfaces) && inRange(v[1], 0, NoSurfaces), "surface pair %d refers to surface %d", p,
         inRange(v[0], 0, NoSurfaces) ? v[1] : v[0]);
    connFlate[p][0] = v[0], connFlate[p][1] = v[1];
  }
}

// Reads nine groups, each a line of settings, then a list of surfaces, then the points of a
// polyline. The two counts in the settings decide how much is read next, so one wrong count would
// shift everything after it.
void readGroups(Scanner& s, int version) {
  if (version < 0) return;
  LineLayout groupLines = layout("the line of discharge group %d");
  LineLayout faceLists = layout("the surface list of discharge group %d");
  LineLayout polylines = layout("point %d of the polyline of discharge group %d");
  for (int g = 1; g <= 9; ++g) {
    DischargeGroup& G = DischargeStruct[g];
    // A version 0 file has no polyline count. Six integers are read instead of seven, xyno becomes
    // 0, and the polyline loop below does not run.
    const int ni = version > 0 ? 7 : 6;
    int v[7] = {};
    double d[2];
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readInts(v, ni) == ni && s.readDoubles(d, 2) == 2, "discharge group %d cannot be read", g);
    groupLines.check(s, at, ni + 2, g);
    G.inflow = v[0], G.update = v[1], G.component = v[2], G.lowLevel = v[3], G.topLevel = v[4], G.surfno = v[5];
    G.xyno = version > 0 ? v[6] : 0;
    G.discharge = d[0], G.value = d[1];
    // Both counts must be tested before the lists are read, because the reads go straight into the
    // fixed arrays of the group.
    need(inRange(G.surfno, 0, MaxGroupFaces), "discharge group %d lists %d surfaces", g, G.surfno);
    need(inRange(G.xyno, 0, MaxGroupPoints), "discharge group %d lists %d polyline points", g, G.xyno);

    // With FlagInOutLevels at 1, a top level below znumber is raised without a warning. Otherwise
    // a group that carries water and has a top level of znumber or less gets only a warning, and
    // its value stays. With znumber = 11, a 5 becomes 11 when the flag is on; when it is off the 5
    // is kept and the advice names 13.
    if (G.topLevel < znumber && FlagInOutLevels == 1) {
      G.topLevel = znumber;
    } else if (G.topLevel <= znumber && G.discharge > 1e-20) {
      logf("Warning, low value on TO integer in dialog box for discharge group %d\n", g);
      if (version > 0) {
        logf("Advice: if you are not sure what you are doing: increase number to at least %d \n", znumber + 2);
      } else {
        logf("Advice: if you are not sure what you are doing: increase number to at least %d,\n", znumber + 2);
        logf("Regenerate the discharge groups and make a new unstruc file\n\n");
      }
    }
    const std::size_t faces = LineLayout::start(s);
    for (int e = 0; e < G.surfno; ++e)
      needRead(s, faces, s.readInt(G.face[e]), "discharge group %d: have only read %d surfaces", g, e);
    // The layout is checked before the numbers are tested, so a list that runs over its line is
    // reported as that and not as a wrong surface number.
    faceLists.check(s, faces, G.surfno, g);
    for (int e = 0; e < G.surfno; ++e)
      need(inRange(G.face[e], 0, NoSurfaces), "discharge group %d refers to surface %d", g, G.face[e]);
    for (int e = 0; e < G.xyno; ++e) {
      double xy[2];
      const std::size_t pat = LineLayout::start(s);
      needRead(s, pat, s.readDoubles(xy, 2) == 2, "discharge group %d: have only read %d polyline points", g, e);
      polylines.check(s, pat, 2, e, g);
      G.x[e] = xy[0], G.y[e] = xy[1];
    }
  }
}

// Ten groups, numbered from 0, unlike the discharge groups, which start at 1. The whole group is
// one record whose length depends on its own cell count: 4 cells make 3 + 4 = 7 numbers.
void readSurfaceRelease(Scanner& s) {
  LineLayout lines = layout("surface-release group %d");
  for (int g = 0; g <= 9; ++g) {
    SurfDischargeGroup& G = SurfDischargeStruct[g];
    int v[2];
    double amount = 0.0;
    const std::size_t at = LineLayout::start(s);
    needRead(s, at, s.readInts(v, 2) == 2 && s.readDouble(amount), "surface-release group %d cannot be read", g);
    need(inRange(v[1], 0, kMaxSurfCells), "surface-release group %d lists %d cells", g, v[1]);
    G.component = v[0], G.cells = v[1], G.amount = amount;
    for (int e = 0; e < G.cells; ++e) needRead(s, at, s.readInt(G.cell[e]), "surface-release group %d: cell %d is not a cell", g, e);
    lines.check(s, at, 3 + G.cells, g);
    for (int e = 0; e < G.cells; ++e)
      need(inRange(G.cell[e], 0, NoCells), "surface-release group %d: cell %d is not a cell", g, e);
  }
}

// The top cell of the column that cell c stands in.
int topCell(int c) {
  // Follows Ccellt upwards until it leaves 1..NoCells. If cell 3 has 40 above it, 40 has 77 and 77
  // has 0, the result is 77. The step count ends the walk even if the links of the file form a
  // ring.
  for (int steps = 0; steps < NoCells && Ccellt[c] >= 1 && Ccellt[c] <= NoCells; ++steps) c = Ccellt[c];
  return c;
}

// Column map (versions 0, 1, 2): rebuilds the block grid from the cells.
void readColumnMap(Scanner& s) {
  // Each text line of the map is one i and its numbers run over j. A column that holds a cell also
  // gives the coordinates and levels of its four corner grid lines, so points and cells must have
  // been read before.
  for (int i = 1; i <= xnumber + 1; ++i) {
    for (int j = 1; j <= ynumber + 1; ++j) {
      int c;
      const bool got = s.readInt(c);
      // Only the end of the file ends the map early; anything else that is
      // not a cell number is a fault of the file.
      need(got || s.atEnd(), "column (%d,%d) of the column map is not a cell number", i, j);
      // The single character after a number is taken here because a line end carries meaning in
      // this section: it closes the row.
      const int after = got ? s.get() : -1;
      if (!got || after < 0) {
        if (got) {  // the last value of a file without a final line end
          need(inRange(c, 0, NoCells), "column (%d,%d) of the column map", i, j);
          zval[i][j][0] = c;
        }
        // The rows the file did not reach are set to 0, the value that dry() takes as a column
        // without a cell.
        for (int r = i + 1; r <= xnumber + 1; ++r)
          for (int jj = 1; jj <= ynumber + 1; ++jj) zval[r][jj][0] = 0.0;
        return;
      }
      need(inRange(c, 0, NoCells), "column (%d,%d) of the column map", i, j);
      zval[i][j][0] = c;
      if (c > 0) {
        // Column (i,j) lies between grid lines i-1 and i, and j-1 and j. The order of the corners
        // must match points 1 to 4 of the cell: column (3,5) sets grid lines (2,4), (3,4), (3,5)
        // and (2,5). Neighbouring columns share corners, and the column read later overwrites
        // them.
        const int gi[4] = {i - 1, i, i, i - 1}, gj[4] = {j - 1, j - 1, j, j};
        const int bottom[4] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c]};
        // The map names the cell whose points 1 to 4 give the bed level. The water level comes
        // from points 5 to 8 of the topmost cell above it, which is the same cell when the column
        // is one cell high.
        const int t = topCell(c);
        const int top[4] = {Cpoint5[t], Cpoint6[t], Cpoint7[t], Cpoint8[t]};
        for (int e = 0; e < 4; ++e) {
          xval[gi[e]][gj[e]] = Px[bottom[e]];
          yval[gi[e]][gj[e]] = Py[bottom[e]];
          zval[gi[e]][gj[e]][1] = Pz[bottom[e]];
          Surfaces[0][gi[e]][gj[e]] = Pz[bottom[e]];
          zval[gi[e]][gj[e]][znumber] = Pz[top[e]];
          zval[gi[e]][gj[e]][znumber + 1] = Pz[top[e]];
        }
        extent(xval[i][j], yval[i][j]);
      }
      // A row may hold fewer than ynumber + 1 numbers; the next number then belongs to the next i.
      if (after == '\n') {
        if (j <= ynumber) zval[i][j][0] = 0.0;
        break;
      }
    }
  }
}

// Used for versions 3 and 4, where each grid line is written out: cell number, bed level, water
// level, x, y. Grid lines that two blocks share keep the values of the later block.
void readGridLineValues(Scanner& s) {
  LineLayout lines = layout("grid line (%d,%d)");
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& B = block[b];
    // The ranges start one line before the first column, so a block with i1..i2 = 2..5 and j1..j2
    // = 2..4 has 5 x 4 = 20 records. The block records must therefore be read first.
    for (int i = B.i1 - 1; i <= B.i2; ++i)
      for (int j = B.j1 - 1; j <= B.j2; ++j) {
        int c;
        double v[4];
        const std::size_t at = LineLayout::start(s);
        needRead(s, at, s.readInt(c) && s.readDoubles(v, 4) == 4, "grid line (%d,%d) cannot be read", i, j);
        lines.check(s, at, 5, i, j);
        need(inRange(c, 0, NoCells), "grid line (%d,%d) refers to a cell outside the grid", i, j);
        zval[i][j][0] = c;
        zval[i][j][1] = v[0];
        zval[i][j][znumber] = v[1];
        xval[i][j] = v[2];
        yval[i][j] = v[3];
        Surfaces[0][i][j] = v[0];
        zval[i][j][znumber + 1] = v[1];
        extent(v[2], v[3]);
      }
  }
}

void readNestedFaces(Scanner& s, int version) {
  // Without the nested arrays there is nowhere to store the section. Since it is the last one
  // read, leaving it out shifts nothing else.
  if (!Ninoutwall) return;
  LineLayout nested = layout("nested surface %d");
  LineLayout donors = layout("donor %d of nested surface %d");
  for (int n = 1; n <= NoNestflater; ++n) {
    int v[4];
    double flux;
    const std::size_t at = LineLayout::start(s);
    const bool got = s.readInts(v, 4) == 4 && s.readDouble(flux);
    if (!got && version == 4) return;  // a version-4 file holds none
    need(got, "have only read %d of %d nested surfaces", n - 1, NoNestflater);
    nested.check(s, at, 5, n);
    need(inRange(v[1], 0, NoSurfaces) && inRange(v[2], 0, NoCells) && inRange(v[3], 0, NoBlocks),
         "nested surface %d refers to surface %d outside the grid", n, v[1]);
    Ninoutwall[n] = v[0], Npflate[n] = v[1], Npcelle[n] = v[2], Npblock[n] = v[3], Nflux[n] = flux;
    // Each nested surface is followed by exactly four donor records: a cell number, its weight and
    // three vector components.
    for (int m = 0; m < 4; ++m) {
      int c;
      double w[4];
      const std::size_t dat = LineLayout::start(s);
      needRead(s, dat, s.readInt(c) && s.readDoubles(w, 4) == 4, "nested surface %d: donor %d cannot be read", n, m + 1);
      donors.check(s, dat, 5, m + 1, n);
      need(inRange(c, 0, NoCells), "nested surface %d: donor cell %d is not a cell", n, c);
      Ncell[n][m] = c;
      Nweight[n][m] = w[0];
      Nvect[n][m][0] = w[1], Nvect[n][m][1] = w[2], Nvect[n][m][2] = w[3];
    }
  }
}

// Must run after the file is read, since readGroups overwrites the same fields. A discharge of 0
// or less and a negative update leave the value of the file in place. The factor 1000 gives the
// litres per second that groupReport prints: 2.5 becomes 2500.
void controlOverrides() {
  for (int g = 1; g <= 9; ++g) {
    if (discharges[g] > 0.0) DischargeStruct[g].discharge = discharges[g] * 1000.0;
    if (updates[g] >= 0) DischargeStruct[g].update = updates[g];
  }
  if (FlagOutflow >= 1 && FlagOutflow <= 9) DischargeStruct[FlagOutflow].inflow = 1;
}

int markOutBlocks() {
  int marked = 0;
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    for (int i = o.i1 < 0 ? 0 : o.i1; i <= o.i2 && i <= xnumber + 1; ++i)
      for (int j = o.j1 < 0 ? 0 : o.j1; j <= o.j2 && j <= ynumber + 1; ++j) {
        bedOutBlock[i][j] = 1;
        ++marked;
      }
  }
  return marked;
}

// Level 0 of zval holds the cell number of the column as a double. Whole numbers of this size are
// exact, so comparing with 0.0 is reliable.
bool dry(int i, int j) { return zval[i][j][0] == 0.0; }

void smoothDryLines(int marked) {
  // One block gets as many passes as places were marked, so none if nothing was marked. Several
  // blocks get at least 10: with 4 marked, one block gets 4 passes and three blocks get 10.
  const int passes = NoBlocks > 1 ? (marked > 10 ? marked : 10) : marked;
  for (int p = 0; p < passes; ++p)
    for (int b = 1; b <= NoBlocks; ++b) {
      const BlockRecord& B = block[b];
      // Only inner grid lines move, and only when all four columns around them hold no cell, so
      // the corners of cells stay where the file put them. The averages are written in place, so a
      // pass already uses neighbours it has just moved. Levels are not changed.
      for (int i = B.i1 + 1; i <= B.i2 - 1; ++i)
        for (int j = B.j1 + 1; j <= B.j2 - 1; ++j)
          if (dry(i, j) && dry(i + 1, j) && dry(i, j + 1) && dry(i + 1, j + 1)) {
            xval[i][j] = 0.25 * (xval[i - 1][j] + xval[i + 1][j] + xval[i][j - 1] + xval[i][j + 1]);
            yval[i][j] = 0.25 * (yval[i - 1][j] + yval[i + 1][j] + yval[i][j - 1] + yval[i][j + 1]);
          }
    }
}

void groupReport() {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (G.discharge <= 1e-20) continue;
    logf("In ReadUnstructure:\n");
    logf("Group %d, surfaces %d, xyno %d, discharge %lf l/s", g, G.surfno, G.xyno, G.discharge);
    if (G.update == 0) logf(" Dirichlet boundary condition");
    if (G.update == 1) logf(" zero gradient boundary condition");
    logf("\n");
  }
}

// The grid file itself; returns 0, or -54 / -55.
int readGridFile(Scanner& s) {
  int h[7];
  const std::size_t at = LineLayout::start(s);
  needRead(s, at, s.readInts(h, 7) == 7, "the header holds fewer than %d numbers", 7);
  NoPoints = h[0], NoCells = h[1], NoSurfaces = h[2], NoBlocks = h[3], NoConnect = h[4], NoConnFlate = h[5];
  NoNestflater = h[6];

  // With FlagThixo above 0 one block more than the file holds may be named: for 2 blocks, a
  // WorkBlockNo of 3 passes only then.
  if ((WorkBlockNo > NoBlocks && FlagThixo == 0) || (FlagThixo > 0 && WorkBlockNo > NoBlocks + 1))
    fatal(1, "Error on first integer on G 25 data set in control file\n");

  int version = 0;
  // A first number of 10 or less is a version, not a count, and the number of points then follows
  // the other six counts. Version 2 adds the two G 1 sizes after that. So the header has 7 numbers
  // for version 0, 10 for version 2 and 8 for the others.
  if (NoPoints <= 10) {
    version = NoPoints;
    if (version > 0) needRead(s, at, s.readInt(NoPoints), "the header holds no number of points");
    if (version == 2) {
      int sizes[2];
      needRead(s, at, s.readInts(sizes, 2) == 2, "the header holds no G 1 sizes");
      if (sizes[0] != xnumber || sizes[1] != ynumber)
        fatal(0,
              "Error: The two first integers on the G 1 data set in the control file\n"
              "must be the same as when the unstruc file was created (G 1 %d %d ..).\n",
              sizes[0], sizes[1]);
    }
  }
  FlagReadUnstruc = version;
  // The header ends at its line end: a word after its counts ("1260 cells")
  // would otherwise stand where the first point is read.
  {
    const std::size_t end = s.position();
    s.skipBlanks();
    const int c = s.peek();
    // `glued` means that something stands directly against the last count, as in "1260cells".
    // After a blank, a line end, the end of the file or the start of a number is accepted, so a
    // file laid out freely may go on with its data on the same line.
    const bool glued = s.position() == end && c >= 0 && c != '\n';
    if (glued || (c >= 0 && c != '\n' && !(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))))
      refuseHeader(s, glued ? numberCause(s, wordStartBefore(s, end), true)
                            : "\"" + wordAt(s, s.position()) + "\" follows the counts of the header, where a number or the line end stands");
  }
  s.skipSpace();

  NoBlocks0 = NoBlocks, NoCells0 = NoCells, NoSurfaces0 = NoSurfaces, NoConnect0 = NoConnect;
  NoConnFlate0 = NoConnFlate;

  if (NoCells < 0)
    fatal(-1, "Error in reading unstruc file. Have only read %d cells, while supposed to read %d cells\n", 0, NoCells);
  // The arrays hold elements 1..size-1.
  if (NoPoints >= MaxPunkter || NoCells >= MaxCeller || NoSurfaces >= MaxFlater || NoConnFlate >= MaxConnFlate ||
      NoNestflater >= MaxNester)
    tooLarge();
  need(NoPoints >= 0 && NoSurfaces >= 0 && NoBlocks >= 0 && NoConnect >= 0 && NoConnFlate >= 0 && NoNestflater >= 0,
       "the header holds a negative count");
  // Must come before readBlocks and readConnections, which store by these counts without testing
  // them again.
  need(NoBlocks <= kMaxBlocks, "%d blocks, at most %d fit", NoBlocks, kMaxBlocks);
  need(NoConnect <= kMaxConnections, "%d block connections, at most %d fit", NoConnect, kMaxConnections);

  // A version 4 file holds no points, cells or surfaces. readLevelFiles builds them later, in
  // regenerate(), from the grid lines read below.
  if (version != 4) {
    readPoints(s);
    readCells(s);
    readFaces(s);
  }
  if (int r = readBlocks(s); r < 0) return r;
  readConnections(s);
  readGroups(s, version);
  readSurfaceRelease(s);
  if (version >= 0 && version <= 2)
    readColumnMap(s);
  else if (version == 3 || version == 4)
    readGridLineValues(s);
  readNestedFaces(s, version);
  return 0;
}

}  // namespace

// Returns 0 when all is read, -1 if the arrays cannot be allocated, 1 if the file cannot be
// opened, -54 or -55 for a block that is too large, and otherwise the code of readLevelFiles.
// Other faults in the file end the run through fatal. The order matters: the control file's values
// replace those just read, then the geometry is computed, and the level files come last because
// they need the grid lines and their extent.
int ReadUnstructure() {
  // Cxvel stands for all the arrays: when it is set they exist already and are used again.
  if (!Cxvel && AllocateArrays(1, 1, 1) < -0.01) {
    logError(
        "Error in allocation of arrays. The array size is probably\n"
        "larger than what is available of memory on your computer\n\n");
    setMessage(" Error in array allocation");
    return -1;
  }
  // With FlagMPI = 3 the name is unstruc.mpi3, unless FlagMPIkoosurf is 1, which makes the plain
  // name apply.
  if (FlagMPI == 0 || FlagMPIkoosurf == 1)
    std::snprintf(fileName, sizeof fileName, "unstruc");
  else
    std::snprintf(fileName, sizeof fileName, "unstruc.mpi%d", FlagMPI);
  Scanner s;
  if (!s.open(fileName)) {
    char text[200];
    std::snprintf(text, sizeof text, "have not read '%s' file", fileName);
    setMessage(text);
    logError("Error: can not open '%s' file\n", fileName);
    return 1;
  }
  // Started the wrong way round, so that the first grid line met sets both ends.
  xMin = yMin = 1e20;
  xMax = yMax = -1e20;
  {
    struct Reading {  // cleared also when a fault ends the reading
      explicit Reading(const Scanner& s) { reading = &s; }
      ~Reading() { reading = nullptr; }
    } guard(s);
    if (int r = readGridFile(s); r < 0) return r;
  }
  UnstrucFileRead = true;

  controlOverrides();
  const int marked = markOutBlocks();
  // The column map gives coordinates only at the corners of columns with cells, so the lines
  // between empty columns need values from their neighbours. Versions 3 and 4 state the
  // coordinates of each grid line in a block.
  if (FlagReadUnstruc >= 0 && FlagReadUnstruc <= 2) smoothDryLines(marked);

  // A new grid: its geometry is computed afresh, and the columns of a grid
  // read before stay available as the old columns.
  FlagHaveDoneMetric = 0;
  if (NoBCells > 0) FlagGridHasChanged = 1;
  // The corners of the cells are the points of the file, after its header.
  setCornerOrigin(CornerSource::Points, fileName, FlagReadUnstruc == 0 ? 7 : FlagReadUnstruc == 2 ? 10 : 8);
  // A version 4 grid has no cells yet at this point; regenerate() calls metric() once it has made
  // them. groupFacesRead is skipped below for the same version.
  if (FlagReadUnstruc != 4) metric();

  setMessage(" Have read unstruc file");
  if (FlagReadUnstruc != 4) groupFacesRead();
  // Runs only while group 1 lists no surfaces, so groups given in the file are kept.
  if ((FlagGenerateUpFlux >= 1 || FlagGenerateDownFlux > 0) && DischargeStruct[1].surfno == 0) setFluxes();
  SetiPresjPres();
  groupReport();
  return readLevelFiles(xMin, xMax, yMin, yMax);
}

// The special result files the dispatcher writes itself: measurement points,
// bed levels, the outline, habitat classes, the boogie.spe summaries, the
// grid-line levels, slide profiles and the bed-flux comparison.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "state/seriesfiles.h"
#include "state/log.h"
#include "state/numbered.h"
#include "state/outfile.h"
#include "state/scanner.h"
#include "output/output.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

bool validCell(int c) { return c >= 1 && c <= NoCells; }

// The lowest cell of column (i, j) from slot 0 of zval, 0 when dry or when the
// slot does not hold a cell of this grid.
int lowestCell(int i, int j) {
  if (i < 0 || i > xnumber + 1 || j < 0 || j > ynumber + 1) return 0;
  // Slot 0 stores the cell number as a double; rounding takes 41.9999 to 42, where a plain cast
  // would give 41.
  long c = std::lround(zval[i][j][0]);
  return (c >= 1 && c <= NoCells) ? static_cast<int>(c) : 0;
}

// The top cell of the column that holds cell c (walking up through Ccellt).
int topCell(int c) {
  // The guard ends the climb after NoCells steps even if the links in Ccellt form a loop.
  for (int guard = 0; guard < NoCells && validCell(Ccellt[c]); ++guard) c = Ccellt[c];
  return c;
}

// With no cell below, the cell rests on the bed; loops over all cells use this test to take one
// cell per column.
bool bottomCell(int c) { return Ccellb[c] == 0; }

// Block 1's column window clipped to the block grid.
struct Window {
  int i1, i2, j1, j2;
};
Window block1() {
  const BlockRecord& b = block[1];
  return {b.i1, b.i2, b.j1, b.j2};
}
bool lineInGrid(int i, int j) { return i >= 0 && i <= xnumber + 1 && j >= 0 && j <= ynumber + 1; }

// Files whose failure only skips them or ends the pass: a log line, so that
// the user sees why the file is missing.
std::FILE* openOrNote(const char* name, const char* mode) {
  std::FILE* f = openSeries(name, mode);
  if (!f) logf("Warning: can not open file '%s' for writing\n", name);
  return f;
}

const char* title() { return Title + 1; }

}  // namespace

// Either option makes the writers that ask here look for a free numbered file name instead of
// using their fixed one.
bool numberedOutput() { return PrintRes != 0 || PrintResAlways != 0; }

std::FILE* openOutputOrEnd(const std::string& name, const char* mode) {
  return openSeriesOrEnd(name, mode, false);
}

std::FILE* openSeriesOrEnd(const std::string& name, const char* mode, bool series) {
  std::FILE* f = series ? openSeries(name, mode) : openWrite(name, mode);
  if (f) return f;
  char text[240];
  std::snprintf(text, sizeof text, "cannot open file '%s' ", name.c_str());
  // The message has to be set before fatal, and fatal must not return: no value is returned after
  // it.
  setMessage(text);
  fatal(-3, "Error: can not open file '%s' for writing\n", name.c_str());
}

void writeMeasurementPoints() {
  std::string name = numberedOutput() ? findFreeFileName("tresk_", 5, ".dat") : std::string("TreskPkt.dat");
  std::FILE* f = openOutputOrEnd(name);
  for (int c = 1; c <= NoCells; ++c)
    std::fprintf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %le\n", Cxcenter[c], Cycenter[c], Czcenter[c], Cxvel[c],
                 Cyvel[c], Czvel[c], Cpres[c], Ckinen[c], Cepsilon[c], Cgamma[c], Cconc[0][c]);
  closeOutput(f);
}

void writeBedData() {
  std::FILE* f = openOrNote("beddata.sim", "w");
  if (!f) return;
  // Ckdist is half the cell height, so a bottom cell centred at 1.2 with Ckdist 0.2 puts the bed
  // at 1.0.
  for (int c = 1; c <= NoCells; ++c)
    if (bottomCell(c)) std::fprintf(f, "%lf %lf %lf\n", Cxcenter[c], Cycenter[c], Czcenter[c] - Ckdist[c]);
  closeOutput(f);
}

void writeOutline() {
  std::FILE* f = openOrNote("brolek", "w");
  if (!f) return;
  auto mid = [f](int p, int q) { std::fprintf(f, "%lf %lf\n", 0.5 * (Px[p] + Px[q]), 0.5 * (Py[p] + Py[q])); };
  // Each side of a bottom cell without a neighbour yields the midpoint of its two corners. The
  // points come in cell order, so they do not form a connected line.
  for (int c = 1; c <= NoCells; ++c) {
    if (!bottomCell(c)) continue;
    if (Ccells[c] == 0) mid(Cpoint1[c], Cpoint2[c]);
    if (Ccelle[c] == 0) mid(Cpoint2[c], Cpoint3[c]);
    if (Ccelln[c] == 0) mid(Cpoint3[c], Cpoint4[c]);
    if (Ccellw[c] == 0) mid(Cpoint1[c], Cpoint4[c]);
  }
  closeOutput(f);
}

// Sorts the bed area into 20 depth classes and 20 speed classes. Two passes are needed because the
// class width depends on the largest depth and speed, which are known only after every column has
// been visited.
bool writeHabitat() {
  constexpr int kClasses = 20;
  // First pass: depth, speed and area of every column.
  double dmax = 0, vmax = 0;
  auto column = [](int c, double& depth, double& speed) {
    double s = 0, q = 0;
    for (int k = c, guard = 0; validCell(k) && guard <= NoCells; k = Ccellt[k], ++guard) {
      s += Ckdist[k];
      q += Ckdist[k] * std::sqrt(Cxvel[k] * Cxvel[k] + Cyvel[k] * Cyvel[k]);
    }
    // The sum holds half heights, so it is doubled for the depth. The speed needs no factor: it is
    // a mean weighted by the same half heights, which cancel out.
    depth = 2 * s;
    speed = q / s;
  };
  const int c0 = std::max(WCStart, 1), c1 = std::min(WCEnd, NoCells);
  for (int c = c0; c <= c1; ++c) {
    if (!bottomCell(c)) continue;
    double d, v;
    column(c, d, v);
    if (d > dmax) dmax = d;
    if (v > vmax) vmax = v;
  }
  auto classOf = [](double value, double top) {
    // The 0.01 puts a value on a class limit into the lower class: half the maximum gives 9.99,
    // class 9, whose printed upper limit is 10/20 of the maximum. The maximum itself gives 19.99,
    // class 19. A value of 0 gives -0.01, and a maximum of 0 gives NaN; both go to class 0.
    double x = 20.0 * value / top - 0.01;
    if (std::isnan(x) || x < 0) return 0;
    return x >= kClasses - 1 ? kClasses - 1 : static_cast<int>(x);
  };
  double areaD[kClasses] = {}, areaV[kClasses] = {};
  for (int c = c0; c <= c1; ++c) {
    if (!bottomCell(c)) continue;
    double d, v;
    column(c, d, v);
    double a = Farea[Cflateb[c]];
    areaD[classOf(d, dmax)] += a;
    areaV[classOf(v, vmax)] += a;
  }
  std::FILE* f = openOrNote("habitat", "w");
  if (!f) return false;
  std::fprintf(f, "Depth (m), area (m2), velocity (m/s), area(m2)\n");
  for (int n = 0; n < kClasses; ++n)
    std::fprintf(f, "%lf %lf %lf %lf\n", (n + 1) * dmax / kClasses, areaD[n], (n + 1) * vmax / kClasses, areaV[n]);
  closeOutput(f);
  return true;
}

bool writeSlopingFraction() {
  std::FILE* f = openOrNote("boogie.spe", "w");
  if (!f) return false;
  double flat = 0, sloping = 0;
  const int c0 = std::max(WCStart, 1), c1 = std::min(WCEnd, NoCells);
  for (int c = c0; c <= c1; ++c) {
    if (!bottomCell(c)) continue;
    int t = topCell(c);
    int fb = Cflateb[c];
    double u = Cxvel[t], v = Cyvel[t];
    // Cosine of the angle in plan between the flow in the top cell and the bed face's normal. The
    // 1e-20 keeps the root above zero, so still water or a level bed gives 0 and counts as flat.
    double cosPhi = (u * Fvx[fb] + v * Fvy[fb]) / std::sqrt((u * u + v * v) * (Fvx[fb] * Fvx[fb] + Fvy[fb] * Fvy[fb]) + 1e-20);
    // Rounding can push a unit normal slightly past 1, for which acos would return NaN.
    double nz = std::fmax(-1.0, std::fmin(1.0, Fvz[fb]));
    double alpha = std::acos(nz);
    // The angle between normal and z axis, in radians, is weighted by the flow direction: 0.4 with
    // the flow along the normal gives 0.4 and counts as sloping, while 0.4 with the flow across it
    // gives 0 and counts as flat.
    if (alpha * cosPhi > 0.2967)
      sloping += Farea[fb];
    else
      flat += Farea[fb];
  }
  std::fprintf(f, "Fraction of sloping area: %lf\n", sloping / (flat + sloping + 1e-20));
  closeOutput(f);
  return true;
}

// Sums the flow through the east faces of one row of columns. From the top cell of a middle column
// it walks south to the edge, then north through the row, and descends each column to the bed. The
// walk follows neighbour links, so it is not bound to block 1. If the starting column is dry, both
// sums are written as 0.
bool writeDischargeLine() {
  std::FILE* f = openOrNote("boogie.spe", "w");
  if (!f) return false;
  double flux = 0, va = 0;
  Window w = block1();
  // The middle column of block 1, kept inside the block's window.
  int ic = std::min(std::max(w.i2 / 2 - 1, w.i1), w.i2);
  // A small block would put the middle outside the window: j2 = 3 gives 3 / 2 - 1 = 0, which is
  // lifted to j1.
  int jc = std::min(std::max(w.j2 / 2 - 1, w.j1), w.j2);
  int c = lowestCell(ic, jc);
  if (c > 0) {
    int t = topCell(c);
    for (int guard = 0; guard < NoCells && validCell(Ccells[t]); ++guard) t = Ccells[t];
    for (int guard = 0; validCell(t) && guard <= NoCells; t = Ccelln[t], ++guard) {
      for (int k = t, g2 = 0; validCell(k) && g2 <= NoCells; k = Ccellb[k], ++g2) {
        int e = Cflatee[k];
        flux += Fflux[e];
        va += Cxvel[k] * Farea[e];
      }
    }
  }
  std::fprintf(f, "Discharge (l/s): flux: %lf, velocity*area: %lf\n", flux, 1000.0 * va);
  closeOutput(f);
  return true;
}

bool writeKoosurfLevels() {
  std::string name = findFreeFileName("koosurf.", 4, "");
  std::FILE* f = openOrNote(name.c_str(), "w");
  if (!f) return false;
  Window w = block1();
  // Columns i1..i2 are enclosed by the grid lines i1 - 1..i2, so the loops start one line before
  // the window.
  for (int i = w.i1 - 1; i <= w.i2; ++i)
    for (int j = w.j1 - 1; j <= w.j2; ++j)
      if (lineInGrid(i, j))
        std::fprintf(f, "%d %d %lf %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(f);
  return true;
}

// Writes the levels along the middle row of each block whose subBed is 1. Without append, each
// call makes a complete file with its own header. With append, time steps collect in one file, and
// FlagFirstP remembers whether that file has been started.
bool writeSlideProfiles(bool append) {
  std::FILE* f = nullptr;
  if (!append) {
    std::string name = numberedOutput() ? findFreeFileName("boogie.spe", 4, "") : std::string("boogie.spe");
    f = openOrNote(name.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "%s time: %lf seconds\n", title(), stimet);
    std::fprintf(f, "X, Zsurf, Zthixo, Zgroundwater\n\n");
  } else {
    // The first appending call empties what an earlier run left behind; later calls must skip this
    // or they would erase the steps already written. Only this branch sets FlagFirstP, so a call
    // without append does not count as the start.
    if (FlagFirstP == 0) {
      f = openOrNote("boogie.spe", "w");
      if (!f) return false;
      closeOutput(f);
    }
    f = openOrNote("boogie.spe", "a");
    if (!f) return false;
    if (FlagFirstP == 0) std::fprintf(f, "%s\nX, Zsurf, Zthixo, Zgroundwater\n\n", title());
    std::fprintf(f, "\nTime: %lf seconds\n", stimet);
    FlagFirstP = 1;
  }
  for (int n = 1; n <= NoBlocks && n < 100; ++n) {
    const BlockRecord& b = block[n];
    if (b.subBed != 1) continue;
    int j = (b.j1 + b.j2) / 2;
    for (int i = b.i1; i <= b.i2; ++i) {
      int c = lowestCell(i, j);
      int bc = Cbed[c];
      // A bed cell number outside the bed arrays falls back to slot 0, which keeps the two lookups
      // below in range.
      if (bc < 0 || bc >= bedCellCapacity()) bc = 0;
      int t = topCell(c);
      // Without the slide or groundwater option the level has no array: 0.
      std::fprintf(f, "%lf %lf %lf %lf\n", Cxcenter[t], Czcenter[t] + Ckdist[t], Bthixolev ? Bthixolev[bc] : 0.0,
                   Bgroundwater ? Bgroundwater[bc] : 0.0);
    }
  }
  closeOutput(f);
  return true;
}

void writeBedFluxes() {
  std::FILE* f = openWrite("bedfluxes", "w");
  if (!f) fatal(-7, "Error opening bedfluxes file\n\n");
  Window w = block1();
  std::fprintf(f, "Grid %d %d %d, Time: %lf seconds\n", w.i2, w.j2, znumber, stimet);
  Cflatee[0] = 0;
  Cflaten[0] = 0;
  for (int i = w.i1; i <= w.i2; ++i)
    for (int j = w.j1; j <= w.j2; ++j) {
      int c = lowestCell(i, j);
      int e = Cflatee[c], n = Cflaten[c];
      // Columns that are dry or lack a face still print a line, because compareBedFluxes matches
      // lines to columns by position alone. The two leading zeros tell it to skip the line.
      if (c > 0 && e > 0 && n > 0)
        std::fprintf(f, "%d %d %lf %lf\n", i, j, Fflux[e] / Farea[e], Fflux[n] / Farea[n]);
      else
        std::fprintf(f, "0 0 0.0 0.0\n");
    }
  closeOutput(f);
}

// Compares the bed-cell flux densities stored by writeBedFluxes, possibly on a coarser grid, with
// those of this run, and writes the mean relative difference. The stored lines are read strictly
// in sequence, so the loops here must keep the i, j order of the writer.
void compareBedFluxes() {
  std::FILE* out = openWrite("fluxres", "w");
  if (!out) fatal(-7, "Error opening fluxres file\n\n");
  Scanner s;
  if (!s.open("bedfluxes")) {
    closeOutput(out);
    fatal(-14, "Error, can not open bedfluxes file\n\n");
  }
  // Closes the result file first, since fatal ends the run.
  auto fail = [out](const char* text) {
    closeOutput(out);
    fatal(-14, "%s", text);
  };
  char text[200];
  char word[16];
  int I = 0, J = 0, K = 0;
  if (!s.readWord(word, sizeof word) || std::string(word) != "Grid" || s.readInts(&I, 1) != 1 ||
      s.readInts(&J, 1) != 1 || s.readInts(&K, 1) != 1)
    fail("Error in bedfluxes file: the first line can not be read\n\n");
  // Drops the time at the end of the header, so that the next read starts at the first grid line.
  s.skipLine();
  if (K != znumber) {
    closeOutput(out);
    fatal(-14, "Error in bedfluxes file, vertical cell numbers: %d %d\n\n", K, znumber);
  }
  Window w = block1();
  // The stored grid must have two lines at least and not be finer than this one.
  if (I < 2 || J < 2 || I > w.i2 || J > w.j2) {
    std::snprintf(text, sizeof text, "Error in bedfluxes file: its grid %d %d can not be compared with the grid %d %d\n\n",
                  I, J, w.i2, w.j2);
    fail(text);
  }
  // Columns of this grid per stored column: i2 = 21 against I = 11 gives 20 / 10 = 2, so stored
  // lines pair with i1, i1 + 2 and so on. The check above keeps the divisors above 0 and the steps
  // at 1 or more; a step of 0 would never end the loops.
  const int si = (w.i2 - 1) / (I - 1), sj = (w.j2 - 1) / (J - 1);
  double R = 0;
  int N = 0;
  for (int i = w.i1; i <= w.i2; i += si)
    for (int j = w.j1; j <= w.j2; j += sj) {
      int a = 0, b = 0;
      double xy[2] = {0, 0};
      if (s.readInts(&a, 1) != 1 || s.readInts(&b, 1) != 1 || s.readDoubles(xy, 2) != 2) {
        std::snprintf(text, sizeof text, "Error in bedfluxes file: no line for grid line %d %d\n\n", i, j);
        fail(text);
      }
      double x = xy[0], y = xy[1];
      // The line has been read by now, so skipping it keeps the file position in step with i and
      // j.
      if (!(a > 0 && b > 0 && std::fabs(x) > 1e-10 && std::fabs(y) > 1e-9)) continue;
      double sum = 0;
      int m = 0;
      // Averages the north flux density over the si columns that one stored column spans, in row j
      // only. Dry columns are left out of both sum and count.
      for (int ii = i; ii < i + si && ii <= w.i2; ++ii) {
        int c = lowestCell(ii, j);
        if (c > 0 && Cflatee[c] > 0 && Cflaten[c] > 0) {
          sum += Fflux[Cflaten[c]] / Farea[Cflaten[c]];
          ++m;
        }
      }
      if (m > 0) {
        double fm = sum / m;
        // Only the north densities are compared; the stored east density x just enters the scale.
        // With x = 3, y = 4 and fm = 5 the term is 1 / sqrt(50), about 0.14. The 1e-10 keeps the
        // root above zero.
        R += std::fabs(fm - y) / std::sqrt(x * x + y * y + fm * fm + 1e-10);
        ++N;
      }
    }
  if (N > 0) {
    std::fprintf(out, "Ratio: %lf\n\n", R / N);
  } else {
    // No stored line had flux densities of a column this grid holds: there is
    // no ratio, and 0 would read as the same flow.
    std::fprintf(out, "Ratio: none, no value was compared\n\n");
    logf("Warning: fluxres holds no ratio: no value was compared, as no line of bedfluxes gives flux densities "
         "(east above 1e-10, north above 1e-9) of a grid line whose columns this grid has wet\n");
  }
  closeOutput(out);
}

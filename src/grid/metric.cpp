// Cell and face geometry from the corner points.
#include <omp.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "state/seriesfiles.h"
#include "grid/fieldmap.h"
#include "state/openreason.h"
#include "state/outfile.h"
#include "grid/geometry.h"
#include "state/log.h"
#include "state/scanner.h"
#include "io/terrain.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/cornersource.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

struct Vec {
  double x, y, z;
};

inline Vec pointOf(int p) { return {Px[p], Py[p], Pz[p]}; }

// Works from the corner points alone and writes nothing but the entries of cell c, which lets
// metric() run it in parallel. Corners 1 to 4 are the lower ring and 5 to 8 the upper one, with
// corner m + 4 above corner m.
void cellGeometry(int c) {
  const Vec p1 = pointOf(Cpoint1[c]), p2 = pointOf(Cpoint2[c]), p3 = pointOf(Cpoint3[c]), p4 = pointOf(Cpoint4[c]);
  const Vec p5 = pointOf(Cpoint5[c]), p6 = pointOf(Cpoint6[c]), p7 = pointOf(Cpoint7[c]), p8 = pointOf(Cpoint8[c]);
  // Unscaled corner sums; the edge vectors are a quarter of them.
  const double ix = p2.x + p3.x + p6.x + p7.x - p1.x - p4.x - p5.x - p8.x;
  const double iy = p2.y + p3.y + p6.y + p7.y - p1.y - p4.y - p5.y - p8.y;
  const double iz = p2.z + p3.z + p6.z + p7.z - p1.z - p4.z - p5.z - p8.z;
  const double jx = p3.x + p4.x + p7.x + p8.x - p1.x - p2.x - p5.x - p6.x;
  const double jy = p3.y + p4.y + p7.y + p8.y - p1.y - p2.y - p5.y - p6.y;
  const double jz = p3.z + p4.z + p7.z + p8.z - p1.z - p2.z - p5.z - p6.z;
  const double kx = p5.x + p6.x + p7.x + p8.x - p1.x - p2.x - p3.x - p4.x;
  const double ky = p5.y + p6.y + p7.y + p8.y - p1.y - p2.y - p3.y - p4.y;
  const double kz = p5.z + p6.z + p7.z + p8.z - p1.z - p2.z - p3.z - p4.z;
  Cdxdi[c] = 0.25 * ix;
  Cdydi[c] = 0.25 * iy;
  Cdzdi[c] = 0.25 * iz;
  Cdxdj[c] = 0.25 * jx;
  Cdydj[c] = 0.25 * jy;
  Cdzdj[c] = 0.25 * jz;
  Cdxdk[c] = 0.25 * kx;
  Cdydk[c] = 0.25 * ky;
  Cdzdk[c] = 0.25 * kz;
  // The factor 0.125 makes this half the mean edge length: a cell 10 m long along i has ix = 40,
  // so Cdxdi is 10 and Cidist is 5. The products below therefore multiply by 2 to get a full
  // height.
  Cidist[c] = 0.125 * std::sqrt(ix * ix + iy * iy + iz * iz);
  Cjdist[c] = 0.125 * std::sqrt(jx * jx + jy * jy + jz * jz);
  Ckdist[c] = 0.125 * std::sqrt(kx * kx + ky * ky + kz * kz);
  Cxcenter[c] = 0.125 * (p1.x + p2.x + p3.x + p4.x + p5.x + p6.x + p7.x + p8.x);
  Cycenter[c] = 0.125 * (p1.y + p2.y + p3.y + p4.y + p5.y + p6.y + p7.y + p8.y);
  Czcenter[c] = 0.125 * (p1.z + p2.z + p3.z + p4.z + p5.z + p6.z + p7.z + p8.z);
  // Half the cross product of the plan diagonals. It carries a sign: positive for corners 1 to 4
  // in counterclockwise order, negative for clockwise ones, which then make Cvol negative and are
  // stopped as a zero volume.
  Careaz[c] = 0.5 * ((p1.x - p3.x) * (p2.y - p4.y) - (p2.x - p4.x) * (p1.y - p3.y));
  // A cell of 10 by 10 m and 2 m height has Careaz 100 and Ckdist 1, so the volume is 200.
  Cvol[c] = 2.0 * Careaz[c] * Ckdist[c];
  Careay[c] = 2.0 * std::sqrt(Cdxdi[c] * Cdxdi[c] + Cdydi[c] * Cdydi[c]) * Ckdist[c];
  Careax[c] = 2.0 * std::sqrt(Cdxdj[c] * Cdxdj[c] + Cdydj[c] * Cdydj[c]) * Ckdist[c];
}

// 0 sound, 1 zero volume, 2 skewed, 3 negative vertical direction.
inline int cellFault(int c) {
  // Comparisons with NaN are false, so a NaN volume needs its own test. Ckdist is a length and has
  // no sign, so a cell with its top below its bottom can pass here and is caught by the Cdzdk test
  // instead.
  if (Cvol[c] < 1e-30 || std::isnan(Cvol[c])) return 1;
  // Upper corners must stand straight above the lower ones. Doubles near 6e6 lie about 1e-9 apart,
  // so sums of very large coordinates use up part of this tolerance through rounding alone.
  if (std::fabs(Cdxdk[c]) > 1e-7 || std::fabs(Cdydk[c]) > 1e-7) return 2;
  if (Cdzdk[c] < 1e-30) return 3;
  return 0;
}

// The cross product of the two diagonals gives the normal, and its length is twice the face area:
// a 10 by 2 m rectangle has len 40 and Farea 20. With the point order of makecell.cpp the normal
// points from Fcell1 towards Fcell2. Reads Cidist, Cjdist and Ckdist, so the cells must be done
// first.
void faceGeometry(int f) {
  const Vec q1 = pointOf(Fpoint1[f]), q2 = pointOf(Fpoint2[f]), q3 = pointOf(Fpoint3[f]), q4 = pointOf(Fpoint4[f]);
  const double ax = q1.x - q3.x, ay = q1.y - q3.y, az = q1.z - q3.z;
  const double bx = q2.x - q4.x, by = q2.y - q4.y, bz = q2.z - q4.z;
  const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  Farea[f] = 0.5 * len;
  // The small term keeps a face collapsed to a line or a point from dividing by zero; its normal
  // then becomes zero.
  Fvx[f] = nx / (len + 1e-20);
  Fvy[f] = ny / (len + 1e-20);
  Fvz[f] = nz / (len + 1e-20);
  Fax[f] = 0.5 * nx;
  Fay[f] = 0.5 * ny;
  Faz[f] = 0.5 * nz;

  // Values no side sets must not keep those of an earlier grid.
  Ftype1[f] = Ftype2[f] = 0;
  Fcell11[f] = Fcell22[f] = 0;
  Fdist1[f] = Fdist2[f] = 0.0;
  Fdz[f] = 0.0;

  // The side of c1 on which f lies sets the type: 1 south, 2 east, 3 north, 4 west, 5 bottom, 6
  // top. Fcell11 is the neighbour on the opposite side of c1, the next cell away from the face,
  // and Fdist1 the half length of c1 across it. A side without a cell keeps type 0, which
  // joinConnectedFaces() relies on.
  const int c1 = Fcell1[f];
  if (c1 > 0 && c1 <= NoCells) {
    // Mean height of a side face. The two forms differ because the point order starts up the face
    // on south and north sides but along it on east and west ones. Bottom and top faces keep Fdz
    // at 0.
    const double southNorth = 0.5 * (q2.z + q3.z - q1.z - q4.z);
    const double eastWest = 0.5 * (q3.z + q4.z - q1.z - q2.z);
    if (Cflates[c1] == f) {
      Ftype1[f] = 1, Fcell11[f] = Ccelln[c1], Fdist1[f] = Cjdist[c1], Fdz[f] = southNorth;
    } else if (Cflatee[c1] == f) {
      Ftype1[f] = 2, Fcell11[f] = Ccellw[c1], Fdist1[f] = Cidist[c1], Fdz[f] = eastWest;
    } else if (Cflaten[c1] == f) {
      Ftype1[f] = 3, Fcell11[f] = Ccells[c1], Fdist1[f] = Cjdist[c1], Fdz[f] = southNorth;
    } else if (Cflatew[c1] == f) {
      Ftype1[f] = 4, Fcell11[f] = Ccelle[c1], Fdist1[f] = Cidist[c1], Fdz[f] = eastWest;
    } else if (Cflateb[c1] == f) {
      Ftype1[f] = 5, Fcell11[f] = Ccellt[c1], Fdist1[f] = Ckdist[c1];
    } else if (Cflatet[c1] == f) {
      Ftype1[f] = 6, Fcell11[f] = Ccellb[c1], Fdist1[f] = Ckdist[c1];
    }
  }
  const int c2 = Fcell2[f];
  if (c2 > 0 && c2 <= NoCells) {
    if (Cflates[c2] == f) {
      Ftype2[f] = 1, Fcell22[f] = Ccelln[c2], Fdist2[f] = Cjdist[c2];
    } else if (Cflatee[c2] == f) {
      Ftype2[f] = 2, Fcell22[f] = Ccellw[c2], Fdist2[f] = Cidist[c2];
    } else if (Cflaten[c2] == f) {
      Ftype2[f] = 3, Fcell22[f] = Ccells[c2], Fdist2[f] = Cjdist[c2];
    } else if (Cflatew[c2] == f) {
      Ftype2[f] = 4, Fcell22[f] = Ccelle[c2], Fdist2[f] = Cidist[c2];
    } else if (Cflateb[c2] == f) {
      Ftype2[f] = 5, Fcell22[f] = Ccellt[c2], Fdist2[f] = Ckdist[c2];
    } else if (Cflatet[c2] == f) {
      Ftype2[f] = 6, Fcell22[f] = Ccellb[c2], Fdist2[f] = Ckdist[c2];
    }
  }
}

inline bool isCell(int c) { return c >= 1 && c <= NoCells; }
inline bool isFace(int f) { return f >= 1 && f <= NoSurfaces; }

void coordinateLines(int c) {
  const int pts[8] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
  const double* arr[3] = {Px, Py, Pz};
  const char* fmt[3] = {"Coordinates: x: %lf %lf %lf %lf\n", "Coordinates: y: %lf %lf %lf %lf\n",
                        "Coordinates: z: %lf %lf %lf %lf\n"};
  for (int a = 0; a < 3; ++a)
    for (int h = 0; h < 2; ++h)
      logf(fmt[a], arr[a][pts[4 * h]], arr[a][pts[4 * h + 1]], arr[a][pts[4 * h + 2]], arr[a][pts[4 * h + 3]]);
}

// The grid indexes (i, j) of the column of cell c, when the bed cells are
// numbered and the column lies inside the block grid.
bool columnOf(int c, int& i, int& j) {
  // Returns false rather than reading out of range, since it also serves the error reports, where
  // the numbering itself may be what is broken. On a false return i and j may already have been
  // overwritten.
  if (!Cbed || !Bkooi || !Bkooj) return false;
  const int b = Cbed[c];
  if (b < 1 || b >= bedCellCapacity()) return false;
  i = Bkooi[b];
  j = Bkooj[b];
  return i >= 1 && i <= xnumber && j >= 1 && j <= ynumber;
}

// The place in the file of the corners of cell c: the grid lines of its
// column, or its points, each with its line where the file can be read
// again. Nothing when the geometry is not the one a file gave.
void nameCornerOrigin(int c) {
  const CornerOrigin& o = cornerOrigin;
  // metric() sets the source to None after its first sound pass, so a fault in a later grid is not
  // blamed on the input file.
  if (o.source == CornerSource::None) return;
  Scanner s;
  const bool readable = o.skip >= 0 && s.open(o.file);
  if (o.source == CornerSource::GridLines) {
    int i = 0, j = 0;
    if (!columnOf(c, i, j) || i < 1 || j < 1) return;
    // Column (i, j) lies between grid lines i - 1 and i, j - 1 and j: column (3,5) has the corners
    // (2,4), (3,4), (3,5) and (2,5).
    logf("Cell %d stands in column (%d,%d); its corners are the grid lines (%d,%d), (%d,%d), (%d,%d) and (%d,%d) of "
         "the %s file\n",
         c, i, j, i - 1, j - 1, i, j - 1, i, j, i - 1, j, o.file);
    if (!readable) return;
    const int ci[4] = {i - 1, i, i, i - 1}, cj[4] = {j - 1, j - 1, j, j};
    for (int e = 0; e < 4; ++e) {
      // The last line of the file that gives the grid line: the one taken.
      long long found = -1;
      s.seek(0);
      while (!s.atEnd()) {
        const std::size_t at = s.position();
        int ij[2];
        if (s.readIntsOnLine(ij, 2) == 2 && ij[0] == ci[e] && ij[1] == cj[e]) found = static_cast<long long>(at);
        // Going back to the start of the line before skipping it moves the scan on by exactly one
        // line, however far the attempt to read two integers got.
        s.seek(at);
        s.skipLine();
      }
      if (found >= 0) logRecordPlace(s, static_cast<std::size_t>(found), o.file);
    }
    return;
  }
  const int pts[8] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
  logf("The corners of cell %d are the points %d %d %d %d %d %d %d %d of the %s file\n", c, pts[0], pts[1], pts[2],
       pts[3], pts[4], pts[5], pts[6], pts[7], o.file);
  if (!readable) return;
  for (int e = 0; e < 8; ++e) {
    if (pts[e] < 1 || pts[e] > NoPoints) continue;
    // Point p stands after the header and p - 1 points of three numbers.
    s.seek(0);
    double v;
    // With a skip of 2 numbers, point 5 comes after 2 + 3 * 4 = 14 numbers. The count is 64-bit,
    // so three times a large point number does not overflow.
    const long long before = o.skip + 3LL * (pts[e] - 1);
    long long n = 0;
    while (n < before && s.readDouble(v)) ++n;
    // The file ends before this point, so there is no line to name and the report stops here.
    if (n < before) return;
    s.skipSpace();
    logf("Point %d is line %d of the %s file: %s\n", pts[e], s.lineOf(s.position()), o.file,
         s.lineTextOf(s.position()).c_str());
  }
}

// Like the two stops after it, this one logs what it knows, writes the crash files and ends in
// fatal(). That order matters, as nothing after fatal() runs.
[[noreturn]] void stopZeroVolume(int c) {
  logError("\nIn metric, Error for cell %d, zero volume: %lf\n ", c, Cvol[c]);
  logf("Bed cell b=%d\n", Cbed ? Cbed[c] : 0);
  nameCornerOrigin(c);
  int i = 0, j = 0;
  // The grid arrays are read only when the column is known; without bed cell numbers the report
  // goes on with the values of the cell itself.
  if (columnOf(c, i, j)) {
    logf("Cell indexes: i=%d, j=%d, bed cell=%d\n", i, j, static_cast<int>(zval[i][j][0]));
    logf("zval[1]: %lf %lf %lf %lf\n", zval[i - 1][j - 1][1], zval[i][j - 1][1], zval[i][j][1], zval[i - 1][j][1]);
    logf("zval[znumber]: %lf %lf %lf %lf\n", zval[i - 1][j - 1][znumber], zval[i][j - 1][znumber],
         zval[i][j][znumber], zval[i - 1][j][znumber]);
    logf("Surfaces[LB]: %lf %lf %lf %lf\n", Surfaces[3][i - 1][j - 1], Surfaces[3][i][j - 1], Surfaces[3][i][j],
         Surfaces[3][i - 1][j]);
  }
  logf("Iter = %d\n", Iter);
  logf("idist,jdist,kdist = %lf %lf %lf\n", Cidist[c], Cjdist[c], Ckdist[c]);
  logf("Careax = %lf, Careay = %lf, Careaz = %lf\n", Careax[c], Careay[c], Careaz[c]);
  coordinateLines(c);
  if (UMethod2 > 0)
    logf("Point numbers: %d %d %d %d %d %d %d %d\n", Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c],
         Cpoint6[c], Cpoint7[c], Cpoint8[c]);
  writeCrashFiles(false);
  fatal(-1, nullptr);
}

[[noreturn]] void stopSkewed(int c) {
  logError("\nIn metric, Error for cell %d, skewed in horizontal direction\n", c);
  nameCornerOrigin(c);
  logf("Iter = %d\n", Iter);
  logf("Cdxdk,Cdydk = %lf %lf\n", Cdxdk[c], Cdydk[c]);
  logf("Both these numbers should have very small values\n");
  logf("This error may be due to too large numbers in the geometry data\n");
  logf("A correction is to use a local coordinate system,\n");
  logf("with origo close to the work area\n");
  logf("Another cause of the error may be incorrect data in the input files\n");
  logf("Then check that pairs of coordinates below are identical:\n");
  logf("Coordinates: x and y values for the eight corners of the cell: \n");
  const int pts[8] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
  // Prints each lower corner next to the one above it, 1 with 5, 2 with 6 and so on. A pair whose
  // x or y differs shows where the skew comes from.
  for (int e = 0; e < 4; ++e) {
    logf("Point %d: %lf %lf\n", e + 1, Px[pts[e]], Py[pts[e]]);
    logf("Point %d: %lf %lf\n", e + 5, Px[pts[e + 4]], Py[pts[e + 4]]);
  }
  logf("Indexes for pointers to cells: \n");
  for (int e = 0; e < 8; ++e) logf("Point %d: %d\n", e + 1, pts[e]);
  if (Cbed) {
    int i = 0, j = 0;
    // columnOf() may leave indexes outside the grid behind when it fails, so they are reset and
    // the report shows (0,0).
    if (!columnOf(c, i, j)) i = j = 0;
    logf("Grid indexes: (%d,%d)\n", i, j);
  }
  logf("Neighbour cells: \n");
  logf("North: %d, South: %d, East: %d, West: %d, Top: %d, Bottom: %d\n", Ccelln[c], Ccells[c], Ccelle[c], Ccellw[c],
       Ccellt[c], Ccellb[c]);
  writeCrashFiles(true);
  fatal(-1, nullptr);
}

[[noreturn]] void stopNegativeVertical(int c) {
  logError("\nIn metric, Error for cell %d, negative vertical direction\n", c);
  nameCornerOrigin(c);
  logf("Iter = %d\n", Iter);
  logf("Cdzdk = %le, Ckdist = %le\n", Cdzdk[c], Ckdist[c]);
  logf("Ccellb = %d, Ccellt = %d\n", Ccellb[c], Ccellt[c]);
  // The top cell of a column has no cell above; 0.0 is printed then instead of reading Cdzdk at an
  // invalid index.
  logf("Cdzdk[Ccellt[ll]] = %le\n", isCell(Ccellt[c]) ? Cdzdk[Ccellt[c]] : 0.0);
  const int pts[8] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
  for (int e = 0; e < 4; ++e) {
    logf("Point %d: %lf %lf %le\n", e + 1, Px[pts[e]], Py[pts[e]], Pz[pts[e]]);
    logf("Point %d: %lf %lf %le\n", e + 5, Px[pts[e + 4]], Py[pts[e + 4]], Pz[pts[e + 4]]);
  }
  int i = 0, j = 0;
  if (columnOf(c, i, j) && i >= 2 && j >= 2) {
    double depth = 0.0;
    const int ci[4] = {i - 1, i, i, i - 1}, cj[4] = {j - 1, j - 1, j, j};
    // Sums surface less bed over the four corner grid lines; the print takes a quarter of it as
    // the mean depth.
    for (int e = 0; e < 4; ++e) depth += zval[ci[e]][cj[e]][znumber] - zval[ci[e]][cj[e]][1];
    logf("2D cell indexes: %d %d, depth = %lf meters.\n", i, j, 0.25 * depth);
    logf("ant = %d, antlin = %d, %d, %d, %d\n", ant[i][j], antlin[i - 1][j - 1], antlin[i][j - 1], antlin[i][j],
         antlin[i - 1][j]);
    logf("zval[i-1][j-1] = %lf %lf\n", zval[i - 1][j - 1][1], zval[i - 1][j - 1][znumber]);
    logf("zval[i][j-1] = %lf %lf\n", zval[i][j - 1][1], zval[i][j - 1][znumber]);
    logf("zval[i][j] = %lf %lf\n", zval[i][j][1], zval[i][j][znumber]);
    logf("zval[i-1][j] = %lf %lf\n", zval[i - 1][j][1], zval[i - 1][j][znumber]);
    logf("Bed neighbours (senw): %d %d %d %d\n", pointbed[i][j - 1], pointbed[i + 1][j], pointbed[i][j + 1],
         pointbed[i - 1][j]);
    logf("Cell neighbours (senw): %d %d %d %d\n", static_cast<int>(zval[i][j - 1][0]),
         static_cast<int>(zval[i + 1][j][0]), static_cast<int>(zval[i][j + 1][0]), static_cast<int>(zval[i - 1][j][0]));
    logf("zval[0] = %d\n", static_cast<int>(zval[i][j][0]));
  }
  writeCrashFiles(false);
  fatal(-1, nullptr);
}

// Triangle cells (F 235, F 245).
void correctTriangles() {
  // Must follow faceGeometry(), which sets Farea afresh and would wipe out the doubling. Mode 2
  // doubles the side faces that have a neighbour, mode 3 doubles the volume, and mode 22 takes the
  // cell areas from the faces.
  if (!Ctrekant || (FlagCorrTrekant != 2 && FlagCorrTrekant != 3 && FlagCorrTrekant != 22)) return;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ctrekant[c] == 0) continue;
    if (FlagCorrTrekant == 2) {
      if (Ccelle[c] > 0 && isFace(Cflatee[c])) Farea[Cflatee[c]] *= 2.0;
      if (Ccelln[c] > 0 && isFace(Cflaten[c])) Farea[Cflaten[c]] *= 2.0;
      if (Ccells[c] > 0 && isFace(Cflates[c])) Farea[Cflates[c]] *= 2.0;
      if (Ccellw[c] > 0 && isFace(Cflatew[c])) Farea[Cflatew[c]] *= 2.0;
    } else if (FlagCorrTrekant == 3) {
      Cvol[c] *= 2.0;
    } else {
      auto area = [](int f) { return isFace(f) ? Farea[f] : 0.0; };
      // The larger of the two opposite faces counts, so a side of the triangle that has shrunk to
      // zero area, or has no face, does not pull the cell area down.
      Careax[c] = std::fmax(area(Cflatee[c]), area(Cflatew[c]));
      Careay[c] = std::fmax(area(Cflates[c]), area(Cflaten[c]));
    }
  }
}

// Cells whose neighbour column has several cells on one side (F 137).
void attachSeveralNeighbours() {
  // A face has room for one cell on each side, and Ccelle and its like name one neighbour. Where c
  // meets several cells in the next column, this enters c on the face of each listed cell, with
  // the type, far cell and distance that faceGeometry() would give for that side of c.
  if (QNFlag <= 0 || NoCells <= 0 || !Cncelle || !Cqncelle) return;
  for (int c = 1; c <= NoCells; ++c) {
    struct Side {
      int count;
      int* list;
      int* listFace;  // the face of a listed cell that meets c
      bool first;     // c is Fcell1 of those faces
      int type;
      int far;
      double dist;
      int beyond;     // the ordinary neighbour on this side
      int* beyondFace;
      double beyondDist;
    };
    const int e = Ccelle[c], w = Ccellw[c], n = Ccelln[c], s = Ccells[c];
    // The listed cells meet c with their opposite face: those to the east touch it with their west
    // face, hence Cflatew in the east row. For east and north c takes the Fcell1 side, for west
    // and south the Fcell2 side, in line with the direction of the normals.
    const Side sides[4] = {
        {Cncelle[c], Cqncelle[c], Cflatew, true, 2, Ccellw[c], Cidist[c], e, Cflatew, isCell(e) ? Cidist[e] : 0.0},
        {Cncellw[c], Cqncellw[c], Cflatee, false, 4, Ccelle[c], Cidist[c], w, Cflatee, isCell(w) ? Cidist[w] : 0.0},
        {Cncelln[c], Cqncelln[c], Cflates, true, 3, Ccells[c], Cjdist[c], n, Cflates, isCell(n) ? Cjdist[n] : 0.0},
        {Cncells[c], Cqncells[c], Cflaten, false, 1, Ccelln[c], Cjdist[c], s, Cflaten, isCell(s) ? Cjdist[s] : 0.0}};
    for (const Side& sd : sides) {
      if (sd.count < 1) continue;
      const int m = sd.count < znumber ? sd.count : znumber;
      const int firstListed = sd.list[0];
      for (int k = 0; k < m; ++k) {
        // Only the first entry of the list is used, and the others are taken as the numbers that
        // follow it: a count of 3 starting at 120 means cells 120, 121 and 122. This needs cells
        // numbered consecutively up a column.
        const int listed = firstListed + k;
        if (!isCell(listed)) break;
        const int f = sd.listFace[listed];
        if (!isFace(f)) continue;
        if (sd.first) {
          Fcell1[f] = c, Ftype1[f] = sd.type, Fcell11[f] = sd.far, Fdist1[f] = sd.dist;
        } else {
          Fcell2[f] = c, Ftype2[f] = sd.type, Fcell22[f] = sd.far, Fdist2[f] = sd.dist;
        }
      }
      // The other side of the face belongs to the ordinary neighbour, so it gets that cell's own
      // half length.
      if (isCell(sd.beyond) && isFace(sd.beyondFace[sd.beyond])) {
        if (sd.first)
          Fdist2[sd.beyondFace[sd.beyond]] = sd.beyondDist;
        else
          Fdist1[sd.beyondFace[sd.beyond]] = sd.beyondDist;
      }
    }
  }
}

// Nearly horizontal side faces under a tilted surface (F 230).
void tiltSurface() {
  // Leans the normals of side faces by the mean tilt of the top faces of the two cells. Faces with
  // a cell on one side only are left alone. It reads Fcell1 and Fcell2, so it runs after
  // attachSeveralNeighbours() has entered its cells.
  if (FlagTiltSurf != 1) return;
  for (int f = 1; f <= NoSurfaces; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (!(Fvz[f] < 0.01) || !isCell(c1) || !isCell(c2)) continue;
    const int t1 = Cflatet[c1], t2 = Cflatet[c2];
    if (!isFace(t1) || !isFace(t2)) continue;
    const double t = 0.5 * (Fvz[t1] + Fvz[t2]);
    // t is the cosine of the tilt and s its sine; fmax keeps rounding that lifts t above 1 from
    // giving the root of a negative number. With t = 0.8, s is 0.6 and a normal (1, 0) becomes
    // about (0.857, 0, 0.514).
    const double s = std::sqrt(std::fmax(0.0, 1.0 - t * t));
    const double len = std::sqrt(Fvx[f] * Fvx[f] + Fvy[f] * Fvy[f] + s * s) + 1e-20;
    Fvx[f] /= len;
    Fvy[f] /= len;
    Fvz[f] = s / len;
    // The area vector is rebuilt from Farea, whose size stays the same, so it agrees with the new
    // normal.
    Fax[f] = Farea[f] * Fvx[f];
    Fay[f] = Farea[f] * Fvy[f];
    Faz[f] = Farea[f] * Fvz[f];
  }
}

// Faces that stand for the same interface between two blocks.
void joinConnectedFaces() {
  // Gives each face of a pair the data of the cell behind the other face, so that both look like
  // inner faces with a cell on either side. Pairs are counted from 1, and a pair with an invalid
  // face number is passed over.
  if (!connFlate) return;
  for (int p = 1; p <= NoConnFlate && p < MaxConnFlate; ++p) {
    const int a = connFlate[p][0], b = connFlate[p][1];
    if (!isFace(a) || !isFace(b)) continue;
    struct Known {
      int type, far;
      double dist;
    };
    auto known = [](int f) {
      return Ftype1[f] != 0 ? Known{Ftype1[f], Fcell11[f], Fdist1[f]} : Known{Ftype2[f], Fcell22[f], Fdist2[f]};
    };
    // Both sides are read before either face is written. Once a has been filled, its other side
    // holds data of b, and reading it late could hand b its own values back.
    const Known ka = known(a), kb = known(b);
    // The partner goes into the side the face does not know yet: if a has only Ftype1, its second
    // side takes the type, far cell and distance of b.
    if (Ftype1[a] != 0)
      Ftype2[a] = kb.type, Fcell22[a] = kb.far, Fdist2[a] = kb.dist;
    else
      Ftype1[a] = kb.type, Fcell11[a] = kb.far, Fdist1[a] = kb.dist;
    if (Ftype1[b] == 0)
      Ftype1[b] = ka.type, Fcell11[b] = ka.far, Fdist1[b] = ka.dist;
    else
      Ftype2[b] = ka.type, Fcell22[b] = ka.far, Fdist2[b] = ka.dist;
  }
}

void writeCellVolumeHistogram() {
  double zmin = 10000.0, zmax = -100000.0;
  for (int c = 1; c <= NoCells; ++c) {
    // Ckdist is half the cell height, so this is the level of the cell bottom.
    zmin = std::fmin(zmin, Czcenter[c] - Ckdist[c]);
    zmax = std::fmax(zmax, Czcenter[c]);
  }
  // One hundred classes span the range, and the 101st count takes a value equal to zmax, for which
  // k is 100.
  double width = (zmax - zmin) / 100.0;
  if (!(width > 0.0)) width = 1.0;  // every cell at one level: one class
  long counts[101] = {};
  auto classOf = [&](double z) {
    // The small shift keeps a level on a class limit from falling into the class below through
    // rounding, as when 3 comes out as 2.9999999.
    const double k = (z - zmin) / width + 1e-6;
    return k < 0.0 ? -1 : (k >= 101.0 ? -1 : static_cast<int>(k));
  };
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellb[c] == 0) {
      const int k = classOf(Czcenter[c] - Ckdist[c]);
      if (k >= 0) ++counts[k];
    }
  // Cleared so that the reason given on failure belongs to this opening and not to an earlier
  // call.
  errno = 0;
  FILE* out = openWrite("cellvol", "w");
  if (!out) {
    setMessage("cannot open file 'cellvol' ");
    fatal(-3, "Error: cannot open file 'cellvol' for the cell statistics of F 212 12 (%s)\n",
          openFailureReason({"cellvol", seriesSideName("cellvol")}, errno).c_str());
  }
  for (int m = 0; m <= 100; ++m) std::fprintf(out, "%lf %ld\n", zmin + m * width, counts[m]);
  closeOutput(out);

  Scanner geo;
  if (!geo.openIfThere("geodata")) return;
  long points = 0;
  // The same classes are used again for the points of geodata, which makes the two tables
  // comparable line by line. The second is appended, so the first must be written and closed
  // before.
  for (long k = 0; k <= 100; ++k) counts[k] = 0;
  double xyz[3];
  while (points < 1000000000L && nextTerrainPoint(geo, "geodata", xyz)) {
    ++points;
    const int k = classOf(xyz[2]);  // points outside the cell levels belong to no class
    if (k >= 0) ++counts[k];
  }
  errno = 0;
  out = openSeries("cellvol", "a");
  if (!out) {
    setMessage("cannot open file 'cellvol' ");
    fatal(-3, "Error: cannot open file 'cellvol' for the cell statistics of F 212 12 (%s)\n",
          openFailureReason({"cellvol", seriesSideName("cellvol")}, errno).c_str());
  }
  std::fprintf(out, "No. points used in geodata file: %ld\n", points);
  for (int m = 0; m <= 100; ++m) std::fprintf(out, "%lf %ld\n", zmin + m * width, counts[m]);
  closeOutput(out);
}

void specialOutputs() {
  if (FlagWriteSpecial == 12) {
    writeCellVolumeHistogram();
  } else if (FlagWriteSpecial == 15) {
    double mx = 0.0, mn = 1e7, sum = 0.0;
    for (int c = 1; c <= NoCells; ++c) {
      mx = std::fmax(mx, Cdzdk[c]);
      mn = std::fmin(mn, Cdzdk[c]);
      sum += Cdzdk[c];
    }
    logf("Vertical cell size: Max: %lf, Min: %lf, Average: %lf m\n\n", mx, mn, NoCells > 0 ? sum / NoCells : 0.0);
  } else if (FlagWriteSpecial == 16) {
    double sum = 0.0;
    // Half height over the geometric mean of the half lengths; the halves cancel. A cell 2 m high
    // and 10 by 10 m wide gives 1 / 5 = 0.2.
    for (int c = 1; c <= NoCells; ++c) sum += Ckdist[c] / std::sqrt(Cidist[c] * Cjdist[c] + 1e-20);
    logf("Average cell height/width = %lf\n", NoCells > 0 ? sum / NoCells : 0.0);
  }
}

// The cells of the ordinary blocks, column by column from the bottom cell up.
void solvingOrder() {
  const int last = MaxCeller;  // the largest index Cisolve holds (one past the cells)
  int n = 0;
  Cisolve[0] = 0;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    if (B.kind != 0) continue;
    for (int i = B.i1 < 1 ? 1 : B.i1; i <= B.i2 && i <= xnumber; ++i)
      for (int j = B.j1 < 1 ? 1 : B.j1; j <= B.j2 && j <= ynumber; ++j) {
        int c = static_cast<int>(zval[i][j][0]);
        // Climbs from the bottom cell through Ccellt until there is no cell above. The step limit
        // ends the climb even if the links form a ring, and n < last keeps it inside Cisolve.
        for (int steps = 0; isCell(c) && steps < NoCells && n < last; ++steps) {
          Cisolve[++n] = c;
          c = Ccellt[c];
        }
      }
  }
  if (n + 1 <= last) Cisolve[n + 1] = 0;
}

}  // namespace

void metric() {
  // The geometry is kept until FlagHaveDoneMetric is cleared, so code that moves points must clear
  // it to have the cells and faces computed again.
  if (FlagHaveDoneMetric == 1 && FlagTestBugMetric == 0) return;

  const int nc = NoCells, nf = NoSurfaces;
#pragma omp parallel for schedule(static)
  for (int c = 1; c <= nc; ++c) cellGeometry(c);
  // Checked one by one after the parallel loop, so the report names the lowest faulty cell and
  // fatal() is called outside the parallel region. The faces come later, as they would only spread
  // bad values.
  for (int c = 1; c <= nc; ++c) {
    switch (cellFault(c)) {
      // No break is needed, as the three stop functions do not return.
      case 1: stopZeroVolume(c);
      case 2: stopSkewed(c);
      case 3: stopNegativeVertical(c);
      default: break;
    }
  }

#pragma omp parallel for schedule(static)
  for (int f = 1; f <= nf; ++f) faceGeometry(f);

  // The corrections change what faceGeometry() wrote, so they follow it, and tiltSurface() comes
  // after the triangles because it multiplies by the corrected Farea.
  correctTriangles();
  attachSeveralNeighbours();
  tiltSurface();
  otime[44] = omp_get_wtime();
  joinConnectedFaces();
  setFaceFlowFlags();
  specialOutputs();
  solvingOrder();
  FlagHaveDoneMetric = 1;
  // The corners a file gave are sound: a later fault is the run's own.
  cornerOrigin.source = CornerSource::None;
}

// Same diagonal product as Careaz, but from the grid lines and without a sign, so the direction in
// which the corners run does not matter.
double columnPlanArea(int i, int j) {
  return 0.5 * std::fabs((xval[i][j] - xval[i - 1][j - 1]) * (yval[i - 1][j] - yval[i][j - 1]) -
                         (xval[i - 1][j] - xval[i][j - 1]) * (yval[i][j] - yval[i - 1][j - 1]));
}

// computeF94() takes its largest area from armap over blocks with gridLevel 0, the ones filled
// here, so this must run before it.
void ArmapMake() {
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    if (B.gridLevel != 0) continue;
    for (int i = B.i1 < 1 ? 1 : B.i1; i <= B.i2 && i <= xnumber; ++i)
      for (int j = B.j1 < 1 ? 1 : B.j1; j <= B.j2 && j <= ynumber; ++j) {
        const double a = columnPlanArea(i, j);
        // A vanishing area is stored as exactly 0, so a collapsed column can be told by a plain
        // comparison.
        armap[i][j] = a < 1e-20 ? 0.0 : a;
      }
  }
}

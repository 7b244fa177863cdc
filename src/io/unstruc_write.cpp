// Writers of the grid file `unstruc` and the topology report.
#include <cmath>
#include <cstdio>

#include "io/gridfiles.h"
#include "state/numbered.h"
#include "state/outfile.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

// No point number is written, so a point's place in the list is the only record of its index,
// counted from 1. The same holds for the rows of writeCells and writeFaces.
void writePoints(FILE* f) {
  for (int p = 1; p <= NoPoints; ++p) std::fprintf(f, "%lf %lf %lf\n", Px[p], Py[p], Pz[p]);
}

// Writes one line of twenty integers per cell, in the order of the table: eight Cpoint, six Cflat
// and six Ccell columns. The sides run s, e, n, w, b, t, the same order as the type codes 1 to 6
// that CheckFparam tests. Reordering the table changes the file format. The count comes from the
// caller, because the two writers use different totals.
void writeCells(FILE* f, int n) {
  const int* const cols[20] = {Cpoint1, Cpoint2, Cpoint3, Cpoint4, Cpoint5, Cpoint6, Cpoint7,
                               Cpoint8, Cflates, Cflatee, Cflaten, Cflatew, Cflateb, Cflatet,
                               Ccells,  Ccelle,  Ccelln,  Ccellw,  Ccellb,  Ccellt};
  for (int c = 1; c <= n; ++c) {
    for (const int* col : cols) std::fprintf(f, "%d ", col[c]);
    std::fprintf(f, "\n");
  }
}

void writeFaces(FILE* f, int n) {
  const int* const cols[6] = {Fpoint1, Fpoint2, Fpoint3, Fpoint4, Fcell1, Fcell2};
  for (int s = 1; s <= n; ++s) {
    for (const int* col : cols) std::fprintf(f, "%d ", col[s]);
    std::fprintf(f, "\n");
  }
}

// Blocks, connections, face pairs, discharge groups, surface-release groups.
void writeRecords(FILE* f, int blocks, int connections, int pairs) {
  // Blocks and face pairs are numbered from 1 but connections from 0, hence the different loop
  // starts. The upper limits keep the indexes below 100, 200 and MaxConnFlate.
  for (int b = 1; b <= blocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %lf %lf\n", B.i1, B.i2, B.j1, B.j2,
                 B.nestLevel, B.bedFlag, B.levelCount, B.field14, B.field15, B.refSearch, B.firstCell, B.lastCell,
                 B.firstSurface, B.lastSurface, B.firstPoint, B.lastPoint, B.kind, B.d1, B.d2);
  }
  for (int k = 0; k < connections && k < 200; ++k)
    std::fprintf(f, "%d %d %d %d\n", conn[k].iA, conn[k].iB, conn[k].jA, conn[k].jB);
  for (int p = 1; p <= pairs && p < MaxConnFlate; ++p) std::fprintf(f, "%d %d\n", connFlate[p][0], connFlate[p][1]);
  // All nine groups are written, used or not, so the file needs no count for them. A group with
  // surfno 3 and xyno 2 takes its head line, one line with three faces and two lines of
  // coordinates; an empty group still leaves a blank line for its faces.
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    std::fprintf(f, "%d %d %d %d %d %d %d %lf %lf\n", G.inflow, G.update, G.component, G.lowLevel, G.topLevel,
                 G.surfno, G.xyno, G.discharge, G.value);
    for (int e = 0; e < G.surfno && e < MaxGroupFaces; ++e) std::fprintf(f, "%d ", G.face[e]);
    std::fprintf(f, "\n");
    for (int e = 0; e < G.xyno && e < MaxGroupPoints; ++e) std::fprintf(f, "%lf %lf\n", G.x[e], G.y[e]);
  }
  // These groups start at 0, so there are ten. Head and cell list share one line: the list is as
  // long as the second number on it.
  for (int g = 0; g <= 9; ++g) {
    const SurfDischargeGroup& G = SurfDischargeStruct[g];
    std::fprintf(f, "%d %d %lf ", G.component, G.cells, G.amount);
    for (int e = 0; e < G.cells && e < 100; ++e) std::fprintf(f, "%d ", G.cell[e]);
    std::fprintf(f, "\n");
  }
}

// Writes xnumber + 1 lines of ynumber + 1 integers: with xnumber 3 and ynumber 2, four lines of
// three. The format is a parameter because one caller puts the blank before the number and the
// other after it.
void writeColumnMap(FILE* f, const char* fmt) {
  for (int i = 1; i <= xnumber + 1; ++i) {
    for (int j = 1; j <= ynumber + 1; ++j) std::fprintf(f, fmt, static_cast<int>(zval[i][j][0]));
    std::fprintf(f, "\n");
  }
}

void writeGridLineValues(FILE* f, int blocks) {
  for (int b = 1; b <= blocks && b < 100; ++b) {
    const BlockRecord& B = block[b];
    for (int i = B.i1 - 1; i <= B.i2; ++i)
      for (int j = B.j1 - 1; j <= B.j2; ++j)
        std::fprintf(f, "%d %lf %lf %lf %lf \n", static_cast<int>(zval[i][j][0]), zval[i][j][1], zval[i][j][znumber],
                     xval[i][j], yval[i][j]);
  }
}

void writeNestedFaces(FILE* f) {
  // Null here means there are no nested-face arrays to read, and the section is then left out
  // entirely. Otherwise each nested face takes five lines: one for the face and four for its cells
  // with their weights and vectors.
  if (!Ninoutwall) return;
  for (int n = 1; n <= NoNestflater && n < MaxNester; ++n) {
    std::fprintf(f, "%d %d %d %d %lf\n", Ninoutwall[n], Npflate[n], Npcelle[n], Npblock[n], Nflux[n]);
    for (int m = 0; m < 4; ++m)
      std::fprintf(f, "%d %lf %lf %lf %lf\n", Ncell[n][m], Nweight[n][m], Nvect[n][m][0], Nvect[n][m][1],
                   Nvect[n][m][2]);
  }
}

// A side file that cannot be made is missing from what the grid file was
// written for (another run starting from it): it is an error of the run.
FILE* openSide(const char* name, bool withStatus) {
  FILE* f = openWrite(name, "w");
  // The status message is set only on request, while the log line below is written for every
  // failure. The caller gets null and has to stop.
  if (!f && withStatus) {
    char text[200];
    std::snprintf(text, sizeof text, "have not written '%s' file", name);
    setMessage(text);
  }
  if (!f) logError("Error: can not open '%s' file\n", name);
  return f;
}

// The block-grid line files written beside the grid file; 0, or 1 when one
// cannot be created.
int writeSideFiles() {
  // Binding the reference is harmless without blocks, but its ranges mean nothing then. Each loop
  // that uses them is therefore guarded by haveBlock, and files that depend on block 1 are created
  // empty.
  const BlockRecord& B = block[1];
  const bool haveBlock = NoBlocks >= 1;
  char name[64];

  if (FlagMPI > 0)
    std::snprintf(name, sizeof name, "koomin.mpi%d.bed", FlagMPI);
  else
    std::snprintf(name, sizeof name, "koomin.bed");
  FILE* f = openSide(name, true);
  if (!f) return 1;
  if (FlagMakeKoomin >= 1) {
    ++KeptBedLevelReads;
    if (haveBlock)
      for (int i = B.i1 - 1; i <= B.i2; ++i)
        for (int j = B.j1 - 1; j <= B.j2; ++j)
          std::fprintf(f, "%d %d %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], Surfaces[3][i][j]);
  } else if (xnumber >= 2) {
    for (int i = 1; i <= xnumber - 1; ++i)
      for (int j = 1; j <= ynumber - 1; ++j)
        std::fprintf(f, "%d %d %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1]);
  }
  closeOutput(f);

  if (FlagMPI > 0)
    std::snprintf(name, sizeof name, "koosurf.mpi%d.t", FlagMPI);
  else
    std::snprintf(name, sizeof name, "koosurf.t");
  f = openSide(name, true);
  if (!f) return 1;
  if (haveBlock)
    for (int i = B.i1 - 1; i <= B.i2; ++i)
      for (int j = B.j1 - 1; j <= B.j2; ++j)
        std::fprintf(f, "%d %d %lf %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1], zval[i][j][znumber]);
  closeOutput(f);

  if (FlagMPI > 0) {
    // The name carries the next number, not this run's own: with FlagMPI 2 the file is
    // koordina.mpi3.m. It holds only the last two i lines of block 1, i2 - 1 and i2.
    std::snprintf(name, sizeof name, "koordina.mpi%d.m", FlagMPI + 1);
    f = openSide(name, true);
    if (!f) return 1;
    if (haveBlock)
      for (int i = B.i2 - 1; i <= B.i2; ++i)
        for (int j = 1; j <= ynumber - 1; ++j)
          std::fprintf(f, "%d %d %lf %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1],
                       zval[i][j][znumber]);
    closeOutput(f);
  }

  f = openSide("koordina.si1", false);
  if (!f) return 1;
  if (haveBlock)
    for (int i = B.i1 - 1; i <= B.i2; ++i)
      for (int j = B.j1 - 1; j <= B.j2; ++j)
        std::fprintf(f, "%d %d %lf %lf %lf\n", i, j, xval[i][j], yval[i][j], zval[i][j][1]);
  closeOutput(f);

  // The second block's lines only when it is a three-dimensional block of the
  // grid lines: the two-dimensional block of F 68 3 and the coarse levels of
  // the multigrid drivers have windows outside them.
  const BlockRecord& B2 = block[2];
  if (NoBlocks >= 2 && B2.kind == 0 && B2.i1 >= 1 && B2.i2 <= xnumber + 1 && B2.j1 >= 1 && B2.j2 <= ynumber + 1 &&
      B2.i1 <= B2.i2 && B2.j1 <= B2.j2) {
    f = openSide("koordina.si2", false);
    if (!f) return 1;
    // The j written is counted from the end of block 1, while the coordinates are read at the
    // unshifted j. If block 1 ends at j2 = 10 and block 2 starts at j1 = 11, the loop runs from j
    // = 10 and the file numbers start at 0.
    for (int i = B2.i1 - 1; i <= B2.i2; ++i)
      for (int j = B2.j1 - 1; j <= B2.j2; ++j)
        std::fprintf(f, "%d %d %lf %lf %lf\n", i, j - B.j2, xval[i][j], yval[i][j], zval[i][j][1]);
    closeOutput(f);
  }
  return 0;
}

}  // namespace

// Returns -4 when the grid file or a side file cannot be opened, otherwise the number of dry
// columns found. That number can be above 0 only for version 2. The header goes first, then the
// sections in a fixed order, and the side files only after the grid file is closed.
int WriteUnstructure() {
  const int version = FlagWriteUnstruc;
  int dryColumns = 0;
  if (version == 2) {
    // A column is dry when the integer part of zval[i][j][0] is 0 or less. A column covered by two
    // blocks is counted once for each.
    for (int b = 1; b <= NoBlocks && b < 100; ++b)
      for (int i = block[b].i1; i <= block[b].i2; ++i)
        for (int j = block[b].j1; j <= block[b].j2; ++j)
          if (static_cast<int>(zval[i][j][0]) <= 0) ++dryColumns;
    if (dryColumns > 0) {
      logf("WARNING: You are writing an unstruc file which does not cover the whole domain\n");
      logf("This unstruc file should not be used as a start for a wetting/drying computation\n");
      logf("It should only be used for debugging purposes and display of graphics\n\n");
    }
  }
  char name[64];
  // The order of the tests sets the priority: a crash grid is named unstruc.dbg even when it has
  // dry columns.
  if (FlagCrashGrid > 1)
    std::snprintf(name, sizeof name, "unstruc.dbg");
  else if (dryColumns > 0)
    std::snprintf(name, sizeof name, "unstruc.dry");
  else if (FlagMPI > 0)
    std::snprintf(name, sizeof name, "unstruc.mpi%d", FlagMPI);
  else
    std::snprintf(name, sizeof name, "unstruc");
  // The grid of a crash reports the failure: it takes its name in a failed run.
  FILE* f = openWrite(name, "w", FlagCrashGrid > 1 ? FileKind::FailureReport : FileKind::Result);
  if (!f) {
    if (FlagCrashGrid > 1 || dryColumns > 0) {
      char text[200];
      std::snprintf(text, sizeof text, "cannot open file '%s' ", name);
      setMessage(text);
    }
    // Every name is reported in the log: the caller ends the run on -4.
    logError("Error: can not open '%s' file\n", name);
    return -4;
  }
  // Version 2 adds xnumber and ynumber to the header, which give the dimensions of the column map
  // written further down. The other versions have eight numbers.
  if (version == 2)
    std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d\n", 2, NoCells0, NoSurfaces0, NoBlocks0, NoConnect0, NoConnFlate0,
                 NoNestflater, NoPoints, xnumber, ynumber);
  else
    std::fprintf(f, "%d %d %d %d %d %d %d %d\n", version, NoCells0, NoSurfaces0, NoBlocks0, NoConnect0,
                 NoConnFlate0, NoNestflater, NoPoints);
  // Version 4 leaves out points, cells, faces and nested faces, yet its header still carries their
  // counts.
  if (version != 4) {
    writePoints(f);
    writeCells(f, NoCells0);
    writeFaces(f, NoSurfaces0);
  }
  writeRecords(f, NoBlocks0, NoConnect0, NoConnFlate0);
  if (version == 2)
    writeColumnMap(f, " %d");
  else
    writeGridLineValues(f, NoBlocks0);
  if (version != 4) writeNestedFaces(f);
  closeOutput(f);
  // Set before the side files are tried, so a failure there can still report its own message
  // afterwards.
  setMessage(" Have written unstruc file");

  // A missing side file fails the writer as a missing grid file does: a
  // result of 1 would read as one dry column.
  if (writeSideFiles() != 0) return -4;
  return dryColumns;
}

void WriteTransFiles() {
  // Continues only when Iter is a multiple of the interval, within a small tolerance. With an
  // interval of 100, iteration 200 leaves 0 and writes, while 250 leaves 50 and returns.
  if (std::fabs(std::fmod(static_cast<double>(Iter), static_cast<double>(TransWriteFiles[1]))) > 0.001) return;
  char name[64];
  int n = 0;
  // The search starts at 0 on every call and takes the first free number, so a removed file's
  // number is used again. The counter reaches 999999 only if every name is taken, which the test
  // after the loop relies on.
  for (; n <= 999998; ++n) {
    std::snprintf(name, sizeof name, "unstruc.%d", n);
    // Anything of the name is taken: a named pipe is not waited on, a file
    // that cannot be read is not overwritten.
    if (!fileNameTaken(name)) break;
  }
  if (n > 999998) fatal(-4, "Error: every name unstruc.0 .. unstruc.999998 is taken\n");
  FILE* f = openWrite(name, "w");
  // The writes below use f unchecked, so they depend on fatal not returning.
  if (!f) fatal(-4, "Error: can not open '%s' file\n", name);
  // The counts are those without the 0 suffix, unlike in WriteUnstructure, and the same ones are
  // passed to the section writers below.
  std::fprintf(f, "%d %d %d %d %d %d %d %d\n", 1, NoCells, NoSurfaces, NoBlocks, NoConnect, NoConnFlate,
               NoNestflater, NoPoints);
  writePoints(f);
  writeCells(f, NoCells);
  writeFaces(f, NoSurfaces);
  writeRecords(f, NoBlocks, NoConnect, NoConnFlate);
  writeColumnMap(f, "%d ");
  writeNestedFaces(f);
  closeOutput(f);
}

// Checks the links between cells and faces in both directions. Mismatches are only logged: the
// result is UMethod2, with no check made, when that is positive, and 0 otherwise, whatever was
// found.
int CheckFparam() {
  if (UMethod2 > 0) return UMethod2;
  auto inFaces = [](int s) { return s >= 1 && s <= NoSurfaces; };
  if (FlagGridStab5 != 5 && FlagGridStab5 != 6) {
    for (int c = WCStart; c <= WCEnd && c <= NoCells; ++c) {
      if (c < 1) continue;
      struct Test {
        int face;
        const int* arr;
        char side;
        const char* name;
      };
      // A cell must be Fcell1 of its east, north and top faces and Fcell2 of its west, south and
      // bottom ones. If Cflatee[7] is 12, Fcell1[12] must be 7.
      const Test tests[6] = {{Cflatee[c], Fcell1, 'e', "Fcell1"}, {Cflatew[c], Fcell2, 'w', "Fcell2"},
                             {Cflates[c], Fcell2, 's', "Fcell2"}, {Cflaten[c], Fcell1, 'n', "Fcell1"},
                             {Cflateb[c], Fcell2, 'b', "Fcell2"}, {Cflatet[c], Fcell1, 't', "Fcell1"}};
      for (const Test& t : tests) {
        // Face 0 is looked up like a real face. Any other number outside 1 to NoSurfaces gives -1
        // without touching the array, and since c is at least 1 that is always reported.
        const int found = inFaces(t.face) || t.face == 0 ? t.arr[t.face] : -1;
        if (found != c) logf("Grid error for cell %d %c, %s[%d] = %d\n", c, t.side, t.name, t.face, found);
      }
    }
  }
  for (int c = WCStart; c <= WCEnd && c <= NoCells; ++c) {
    if (c < 1) continue;
    struct Test {
      int face;
      const int* arr;
      int want;
      char side;
      const char* name;
    };
    // The expected codes are s 1, e 2, n 3, w 4, b 5 and t 6, each read from the type array on the
    // side where the cell itself is stored.
    const Test tests[6] = {{Cflates[c], Ftype2, 1, 's', "Ftype2"}, {Cflatee[c], Ftype1, 2, 'e', "Ftype1"},
                           {Cflaten[c], Ftype1, 3, 'n', "Ftype1"}, {Cflatew[c], Ftype2, 4, 'w', "Ftype2"},
                           {Cflateb[c], Ftype2, 5, 'b', "Ftype2"}, {Cflatet[c], Ftype1, 6, 't', "Ftype1"}};
    for (const Test& t : tests) {
      const int found = inFaces(t.face) || t.face == 0 ? t.arr[t.face] : -1;
      if (found != t.want) logf("Grid error for cell %d %c, %s[%d] = %d\n", c, t.side, t.name, t.face, found);
    }
  }
  // Indexed by type code, so the order must match the codes tested above. Entry 0 only fills the
  // place, as codes start at 1.
  int* const* sides[7] = {nullptr, &Cflates, &Cflatee, &Cflaten, &Cflatew, &Cflateb, &Cflatet};
  for (int s = WFStart; s <= WFEnd && s <= NoSurfaces; ++s) {
    if (s < 1) continue;
    const int c1 = Fcell1[s], t1 = Ftype1[s], c2 = Fcell2[s], t2 = Ftype2[s];
    // The range tests must come before the lookup, because cell and type are used as indexes. A
    // side with no valid cell or type is passed over silently. For face 12 with cell 7 and type 2,
    // Cflatee[7] must be 12.
    if (c1 >= 1 && c1 <= NoCells && t1 >= 1 && t1 <= 6 && (*sides[t1])[c1] != s)
      logf("Grid error for surface %d, type = %d, cell %d\n", s, t1, c1);
    if (c2 >= 1 && c2 <= NoCells && t2 >= 1 && t2 <= 6 && (*sides[t2])[c2] != s)
      logf("Grid error for surface %d, type = %d, cell %d\n", s, t2, c2);
  }
  // Prints the limits as set, not as narrowed by the loops to existing cells and faces.
  logf("Have checked grid from cell %d to %d\n", WCStart, WCEnd);
  logf("Have checked grid from surface %d to %d\n\n", WFStart, WFEnd);
  return 0;
}

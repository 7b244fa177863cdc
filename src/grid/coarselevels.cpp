// Coarse two-dimensional levels above the three-dimensional grid: level 2 one
// cell per water column, each further level joining 2 x 2 cells of the level
// below. AlgMGMake makes the algebraic levels of the column multigrid (cells
// with numbers, neighbours and links only, appended beyond NoCells and
// NoBlocks without raising them); MGSCoarserGridMake2D makes the real coarse
// grids of the grid sequencing (cells with corners and surfaces, appended as
// blocks and counted).
#include "grid/coarselevels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/generate.h"
#include "state/log.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

// num[i][j][slot], 0 for a position outside the block grid or the slots.
int numAt(int i, int j, int slot) {
  if (i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1 || slot < 0 || slot >= numSlots) return 0;
  return num[i][j][slot];
}

// The border positions 0 and xnumber + 1 or ynumber + 1 are cleared as well, since numAt is asked
// for i - 1, i + 1, j - 1 and j + 1. A number left there from an earlier grid would be taken for a
// neighbour.
void clearNum(int topSlot) {
  topSlot = std::min(topSlot, numSlots - 1);
  for (int i = 0; i <= xnumber + 1; ++i)
    for (int j = 0; j <= ynumber + 1; ++j)
      for (int k = 0; k <= topSlot; ++k) num[i][j][k] = 0;
}

// The cell number of a column's bottom cell is stored as a floating value in layer 0 of zval,
// hence the cast. Positions outside the grid and numbers outside 1..NoCells give 0, which the
// callers read as "no water column here".
int lowestCell(int i, int j) {
  if (i < 0 || j < 0 || i > xnumber + 1 || j > ynumber + 1) return 0;
  const int c = static_cast<int>(zval[i][j][0]);
  return c >= 1 && c <= NoCells ? c : 0;
}

// The top cell of the column from c: the cells above c numbered one after
// another (the multigrid sums a column as one range of cell numbers).
int topCell(int c) {
  while (c < NoCells && Ccellt[c] == c + 1) ++c;
  return c;
}

// Used by AlgMGMake alone. The grid sequencing chooses its blocks by gridLevel == 0 instead, so a
// change here does not reach it.
bool eligible(const BlockRecord& B) { return B.kind == 0 && B.active == 1 && B.subBed == 0; }

[[noreturn]] void multigridCellLimit() {
  fatal(-1,
        "Error: Number of cells in the unstructured arrays are too small\n"
        "when using the multi-grid solver, as it needs extra arrays. \n"
        "Increase the array sizes on the F 65 data set.\n"
        "Current value that needs increase: %d\n",
        MaxCeller);
}

// Returns the whole link array of a side, so that the caller can index it with a real cell or with
// a coarse one. The sides count 1 south, 2 east, 3 north, 4 west, the numbering that
// connectFreeSides hands to Connect. Other values give nullptr, which has to be tested when the
// side comes from Ftype1 or Ftype2.
int* sideLink(int side) {
  switch (side) {
    case 1: return Ccells;
    case 2: return Ccelle;
    case 3: return Ccelln;
    case 4: return Ccellw;
    default: return nullptr;
  }
}

// AlgMGMake does not raise NoCells, so a repeated call hands out the same numbers again. From
// level 3 up the links are written just where two cells touch, and an old link would survive
// without this clearing.
void clearCoarseCell(int c) {
  Ccelle[c] = Ccellw[c] = Ccelln[c] = Ccells[c] = Ccellt[c] = Ccellb[c] = 0;
  for (int k = 0; k < MGSCpointCols; ++k) MGSCpoint[c][k] = 0;
}

}  // namespace

// Five columns of MGSCpoint are needed: column 0 holds the coarse cell a cell belongs to, columns
// 1 to 4 the cells it was made from. On level 2 columns 1 and 2 hold the first and last cell
// number of the water column instead.
void AlgMGMake() {
  if (!MGSCpoint || MGSCpointCols < 5 || !num || !zval || NoBlocks < 1 || NoBlocks >= 99) return;
  int E = 0;
  for (int r = 1; r <= NoBlocks; ++r)
    if (eligible(block[r])) E = std::max({E, block[r].i2 - block[r].i1 + 2, block[r].j2 - block[r].j1 + 2});
  // Without a block of water columns there is nothing to coarsen.
  if (E < 1) {
    NoMGlevels = 0;
    return;
  }
  // The logarithm is the natural one. A largest block of 20 x 10 columns gives E = 21, ln 21 =
  // 3.04, cut to 3, and so 6 levels; level 6 then steps 16 columns at a time.
  NoMGlevels = static_cast<int>(std::log(static_cast<double>(E))) + 3;
  // The levels must fit the slots of num and the block records.
  NoMGlevels = std::min({NoMGlevels, numSlots - 2, 100 - NoBlocks});

  BlockRecord& two = block[NoBlocks + 1];
  two = BlockRecord{};
  two.firstCell = NoCells + 1;
  two.firstSurface = NoSurfaces + 1;
  two.firstPoint = two.lastPoint = NoPoints;
  two.kind = 2;
  two.gridLevel = 2;
  clearNum(std::max(znumber, NoMGlevels) + 1);

  // C counts on its own while NoCells stays as it is, so lowestCell and topCell keep seeing the
  // real cells as the limit.
  int C = NoCells;
  for (int r = 1; r <= NoBlocks; ++r) {
    const BlockRecord& B = block[r];
    if (!eligible(B)) continue;
    for (int j = B.j1; j <= B.j2; ++j)
      for (int i = B.i1; i <= B.i2; ++i) {
        int base = lowestCell(i, j);
        if (base == 0) continue;
        if (C + 1 >= MaxCeller) multigridCellLimit();
        // With these FlagThixo values the cells from the bottom up with Cthixolev of 1 or less are
        // left out, and the coarse cell starts at the first one above them. The climb goes on just
        // while the numbers are consecutive; a column with nothing left gets no coarse cell.
        if (FlagThixo > 5 && FlagThixo != 100 && Cthixolev) {
          while (base != 0 && Cthixolev[base] <= 1) base = Ccellt[base] == base + 1 ? base + 1 : 0;
          if (base == 0) continue;
        }
        ++C;
        clearCoarseCell(C);
        num[i][j][1] = C;
        CflagDim[C] = 1;
        const int top = topCell(base);
        // A column of cells 11 to 14 gets MGSCpoint[11..14][0] = C, MGSCpoint[C][1] = 11 and
        // MGSCpoint[C][2] = 14, so the way up is one lookup and the way down one range.
        for (int x = base; x <= top; ++x) MGSCpoint[x][0] = C;
        MGSCpoint[C][1] = base;
        MGSCpoint[C][2] = top;
      }
  }
  // The links need a pass of their own: the columns at i + 1 and j + 1 have no level 2 number
  // until the pass above has finished.
  for (int r = 1; r <= NoBlocks; ++r) {
    const BlockRecord& B = block[r];
    if (!eligible(B)) continue;
    for (int j = B.j1; j <= B.j2; ++j)
      for (int i = B.i1; i <= B.i2; ++i) {
        const int n = numAt(i, j, 1);
        if (n == 0) continue;
        Ccellt[n] = Ccellb[n] = 0;
        Ccelle[n] = numAt(i + 1, j, 1);
        Ccellw[n] = numAt(i - 1, j, 1);
        Ccells[n] = numAt(i, j - 1, 1);
        Ccelln[n] = numAt(i, j + 1, 1);
      }
  }
  // Joins that the connections made between the lowest cells of different
  // blocks, carried up to level 2.
  if (NoBlocks > 1 && Bkooi && Bkooj) {
    // A link found by grid position is kept. Where it is 0, the neighbour c2 of the lowest cell is
    // followed: Cbed[c2] gives the index into Bkooi and Bkooj, and that position gives the level 2
    // cell to link to. Neighbours without a valid bottom index are passed over.
    for (int r = 1; r <= NoBlocks; ++r) {
      const BlockRecord& B = block[r];
      if (B.kind != 0 || B.active != 1) continue;
      for (int j = B.j1; j <= B.j2; ++j)
        for (int i = B.i1; i <= B.i2; ++i) {
          const int n = numAt(i, j, 1), c = lowestCell(i, j);
          if (n == 0 || c == 0) continue;
          for (int side = 1; side <= 4; ++side) {
            int* link = sideLink(side);
            const int c2 = link[c];
            if (link[n] != 0 || c2 < 1 || c2 > NoCells) continue;
            const int b = Cbed[c2];
            if (b < 1 || b > NoBCells) continue;
            link[n] = numAt(Bkooi[b], Bkooj[b], 1);
          }
        }
    }
  }
  two.lastSurface = NoSurfaces;
  two.lastCell = C;

  for (int L = 3; L <= NoMGlevels; ++L) {
    BlockRecord& R = block[NoBlocks + L - 1];
    R = BlockRecord{};
    R.firstCell = C + 1;
    // s is the width of a cell of level L in columns and h that of the level below. For L = 4, s =
    // 4 and h = 2, so the cell at (i, j) joins the level 3 cells at (i, j), (i, j + 2), (i + 2, j
    // + 2) and (i + 2, j).
    const int s = 1 << (L - 2), h = s / 2;
    for (int r = 1; r <= NoBlocks; ++r) {
      const BlockRecord& B = block[r];
      if (!eligible(B)) continue;
      // The cells are made with j outside and i inside, both rising. The west and south neighbours
      // within the block thus exist when a cell is made, and both directions of a link can be
      // written at once.
      for (int j = B.j1; j <= B.j2; j += s)
        for (int i = B.i1; i <= B.i2; i += s) {
          const int a = numAt(i, j, L - 2);
          // Positions past the block's edge count as empty, so that a group does not take in cells
          // of an adjoining block.
          const int b = j + h <= B.j2 ? numAt(i, j + h, L - 2) : 0;
          const int c = i + h <= B.i2 && j + h <= B.j2 ? numAt(i + h, j + h, L - 2) : 0;
          const int d = i + h <= B.i2 ? numAt(i + h, j, L - 2) : 0;
          // One cell below is enough here, so the odd rows and columns at a block's edge stay
          // covered on all levels. MGSCoarserGridMake2D asks for all four.
          if (a + b + c + d <= 0) continue;
          if (C + 1 >= MaxCeller) multigridCellLimit();
          ++C;
          clearCoarseCell(C);
          num[i][j][L - 1] = C;
          CflagDim[C] = 1;
          for (int p : {a, b, c, d})
            if (p) MGSCpoint[p][0] = C;
          MGSCpoint[C][1] = a, MGSCpoint[C][2] = b, MGSCpoint[C][3] = c, MGSCpoint[C][4] = d;
          const int w = i - s > 0 ? numAt(i - s, j, L - 1) : 0;
          // Being s columns apart is not enough for a link, as groups may be partly empty. Two
          // cells below must face each other across the common side: a against the south-east cell
          // of w (column 4), or b against its north-east cell (column 3).
          if (w > 0 && ((a > 0 && MGSCpoint[w][4] > 0) || (b > 0 && MGSCpoint[w][3] > 0))) {
            Ccellw[C] = w;
            Ccelle[w] = C;
          }
          const int q = j - s > 0 ? numAt(i, j - s, L - 1) : 0;
          // The same test across the south side: a against the north-west cell of q (column 2), or
          // d against its north-east cell (column 3).
          if (q > 0 && ((a > 0 && MGSCpoint[q][2] > 0) || (d > 0 && MGSCpoint[q][3] > 0))) {
            Ccells[C] = q;
            Ccelln[q] = C;
          }
        }
    }
    R.gridLevel = L;
    R.lastCell = C;
    R.kind = 2;
  }
  if (NoMGlevels >= 3) {
    BlockRecord& top = block[NoBlocks + NoMGlevels - 1];
    // A top level of a single cell is given up: the level count drops by one and its record loses
    // the kind and level that mark it as a multigrid level.
    if (top.lastCell == top.firstCell) {
      --NoMGlevels;
      top.kind = 0;
      top.gridLevel = 0;
    }
  }
  // The joins of block interfaces (pairs of duplicate surfaces), climbed up
  // through the levels from the lowest cells.
  for (int p = 1; p <= NoConnFlate && connFlate; ++p) {
    const int f = connFlate[p][0];
    if (f < 1 || f > NoSurfaces) continue;
    int c1 = Fcell1[f], c2 = Fcell2[f];
    const bool low1 = c1 >= 1 && c1 <= NoCells && Ccellb[c1] == 0;
    const bool low2 = c2 >= 1 && c2 <= NoCells && Ccellb[c2] == 0;
    // All cells of a column range share one coarse cell, so pairs higher up in the columns would
    // lead to the same links. One side at the bottom is enough, as the two columns may differ in
    // depth.
    if (!low1 && !low2) continue;
    int* l1 = sideLink(Ftype1[f]);
    int* l2 = sideLink(Ftype2[f]);
    // Each step replaces both cells by the coarse cells above them and links those two on the
    // sides the surface has in its cells. If one side has no coarse cell, the other gets the link
    // 0; the climb ends when neither has one.
    for (int step = 0; step < NoMGlevels; ++step) {
      const int m1 = c1 >= 1 && c1 < MaxCeller ? MGSCpoint[c1][0] : 0;
      const int m2 = c2 >= 1 && c2 < MaxCeller ? MGSCpoint[c2][0] : 0;
      if (m1 == 0 && m2 == 0) break;
      if (m1 > 0 && l1) l1[m1] = m2;
      if (m2 > 0 && l2) l2[m2] = m1;
      c1 = m1;
      c2 = m2;
    }
  }
  for (int r = 1; r <= NoBlocks; ++r)
    if (block[r].j2 >= ynumber) fatal(-44, "Error in allocation of blocks: increase 2nd integer on G 1 data set\n\n");
}

namespace {

// The surface count that ends the level: a cell that would take it to
// MaxFlater - 1 or beyond. `reached` is the count with that cell's surfaces.
[[noreturn]] void surfaceLimit(bool levelTwo, int reached) {
  if (levelTwo)
    fatal(-1,
          "Error: Unstructured arrays are too small. Increase NoSurfaces with the F 65 data set.\n \t\t\t\t\tNoPoints, "
          "NoSurfaces, NoCells = %d %d %d\n",
          NoPoints, reached, NoCells);
  fatal(-1,
        "Error: Unstructured arrays are too small. Increase NoSurfaces with the F 65 data set.\n \t\t\t\t\t\tNoPoints, "
        "NoSurfaces, NoCells = %d %d %d\n",
        NoPoints, reached, NoCells);
}

// Raises NoCells for a new coarse cell; a level that does not fit ends the
// run with the F 65 message instead of going on half built.
int nextCoarseCell() {
  // The check comes before NoCells is raised. With MaxCeller = 1000 the last number given out is
  // 997, two fewer than AlgMGMake allows itself.
  if (NoCells + 1 >= MaxCeller - 2)
    fatal(-1,
          "Error: Unstructured arrays are too small. Increase cell numbers in the F 65 data set.\n \t\t\t\tNoPoints, "
          "NoSurfaces, NoCells = %d %d %d\n",
          NoPoints, NoSurfaces, NoCells + 1);
  const int n = ++NoCells;
  Ccelle[n] = Ccellw[n] = Ccelln[n] = Ccells[n] = Ccellt[n] = Ccellb[n] = 0;
  // The zeros carry meaning: buildSurfaces takes a surface number of 0 as "not made yet", and an
  // old number would leave the cell with a surface of another cell.
  Cflatee[n] = Cflatew[n] = Cflaten[n] = Cflates[n] = Cflatet[n] = Cflateb[n] = 0;
  for (int k = 0; k < MGSCpointCols; ++k) MGSCpoint[n][k] = 0;
  return n;
}

// Does no bounds check; buildSurfaces has reserved the room beforehand. For side surfaces c1 is
// the cell to the west or south and c2 the one to the east or north, for level surfaces the cell
// below and the one above, with 0 for none.
int newSurface(int c1, int c2, int p1, int p2, int p3, int p4) {
  const int f = ++NoSurfaces;
  Fcell1[f] = c1;
  Fcell2[f] = c2;
  Fpoint1[f] = p1;
  Fpoint2[f] = p2;
  Fpoint3[f] = p3;
  Fpoint4[f] = p4;
  return f;
}

// The surfaces of coarse cell n: the four sides not shared yet, then a new
// bottom and top. The count is taken before any of them is written, so that
// the cell that reaches the limit stops the level without writing past the
// surface arrays.
void buildSurfaces(int n, bool levelTwo) {
  // A cell whose west and south surfaces were already made by its neighbours adds 2 + 2 = 4, one
  // that shares nothing yet adds 6.
  const int added = 2 + (Cflatee[n] == 0) + (Cflatew[n] == 0) + (Cflates[n] == 0) + (Cflaten[n] == 0);
  if (NoSurfaces + added >= MaxFlater - 1) surfaceLimit(levelTwo, NoSurfaces + added);
  const int P1 = Cpoint1[n], P2 = Cpoint2[n], P3 = Cpoint3[n], P4 = Cpoint4[n];
  const int P5 = Cpoint5[n], P6 = Cpoint6[n], P7 = Cpoint7[n], P8 = Cpoint8[n];
  // The surface is entered in the neighbour too, which then finds it and makes no second one. This
  // requires that the neighbour has already been numbered and cleared, since nextCoarseCell would
  // wipe the entry again.
  if (Cflatee[n] == 0) {
    const int e = Ccelle[n];
    Cflatee[n] = newSurface(n, e, P2, P3, P7, P6);
    if (e) Cflatew[e] = Cflatee[n];
  }
  if (Cflatew[n] == 0) {
    const int w = Ccellw[n];
    Cflatew[n] = newSurface(w, n, P1, P4, P8, P5);
    if (w) Cflatee[w] = Cflatew[n];
  }
  if (Cflates[n] == 0) {
    const int s = Ccells[n];
    Cflates[n] = newSurface(s, n, P2, P1, P5, P6);
    if (s) Cflaten[s] = Cflates[n];
  }
  if (Cflaten[n] == 0) {
    const int m = Ccelln[n];
    Cflaten[n] = newSurface(n, m, P3, P4, P8, P7);
    if (m) Cflates[m] = Cflaten[n];
  }
  // Bottom and top are never shared, because a coarse level is one cell deep.
  Cflateb[n] = newSurface(0, n, P1, P2, P3, P4);
  Cflatet[n] = newSurface(n, 0, P5, P6, P7, P8);
}

// Must run after closeLevelRecord, since Connect searches the range WCStart..WCEnd and would
// otherwise look through the level before. A join fills the link on both cells, so the partner's
// side is no longer free when the loop gets there.
void connectFreeSides(int first, int last) {
  if (NoConnect <= 0) return;
  for (int c = first; c <= last; ++c) {
    // A full pair list (F 65 5th value) has been reported by Connect: the
    // level would be left half joined.
    if (Ccells[c] == 0 && Connect(Cpoint1[c], Cpoint2[c], c, 1) == -47) fatal(-47, nullptr);
    if (Ccelle[c] == 0 && Connect(Cpoint2[c], Cpoint3[c], c, 2) == -47) fatal(-47, nullptr);
    if (Ccelln[c] == 0 && Connect(Cpoint3[c], Cpoint4[c], c, 3) == -47) fatal(-47, nullptr);
    if (Ccellw[c] == 0 && Connect(Cpoint4[c], Cpoint1[c], c, 4) == -47) fatal(-47, nullptr);
  }
}

// Has to be called before the first cell of the level is made, as the first numbers are taken from
// the running counts. The points start at NoPoints because coarse cells reuse the corners of real
// cells and add none.
void openLevelRecord(int r, int level) {
  BlockRecord& R = block[r];
  R = BlockRecord{};
  R.firstCell = NoCells + 1;
  R.firstSurface = NoSurfaces + 1;
  R.firstPoint = NoPoints;
  R.gridLevel = level;
}

void closeLevelRecord(int r) {
  BlockRecord& R = block[r];
  R.lastCell = NoCells;
  R.lastSurface = NoSurfaces;
  R.lastPoint = NoPoints;
  // The work ranges move to the level just closed, so after the last level they stand on the
  // coarsest.
  WCStart = R.firstCell;
  WCEnd = NoCells;
  WFStart = R.firstSurface;
  WFEnd = NoSurfaces;
}

}  // namespace

int MGSLevelsAllowed(int wanted, int* firstEmpty, int* unreachedGroup) {
  if (firstEmpty) *firstEmpty = 0;
  if (unreachedGroup) *unreachedGroup = 0;
  // With fewer than two levels wanted, or without grid arrays, there is nothing to test: the
  // answer is the real grid alone, and firstEmpty stays 0.
  if (wanted < 2 || !zval || xnumber < 0 || ynumber < 0) return wanted < 1 ? wanted : 1;
  const int nx = xnumber + 2, ny = ynumber + 2;
  const std::size_t size = static_cast<std::size_t>(nx) * ny;
  // By grid position: the anchors of the cells of the level below, those of
  // the level, and the columns the level's cells cover.
  std::vector<unsigned char> below(size, 0), level(size, 0), cover(size, 0);
  // Positions outside the grid read as 0, so a group that sticks out over the grid's edge fails as
  // incomplete.
  auto at = [nx, ny](const std::vector<unsigned char>& v, int i, int j) -> unsigned char {
    return i < 0 || j < 0 || i >= nx || j >= ny ? 0 : v[static_cast<std::size_t>(j) * nx + i];
  };
  auto set = [nx, ny](std::vector<unsigned char>& v, int i, int j) {
    if (i >= 0 && j >= 0 && i < nx && j < ny) v[static_cast<std::size_t>(j) * nx + i] = 1;
  };
  // The blocks up to NoBlocks0 with level 0 are those the coarse grids are built from, so levels
  // appended earlier do not enter the test.
  auto baseBlock = [](int r) { return r >= 1 && r < 100 && block[r].gridLevel == 0; };
  const int blocks = std::min(NoBlocks0, 99);
  // A level that reaches no face of a discharge group has nothing to let
  // its water in or out.
  std::vector<unsigned char> coveredCell(static_cast<std::size_t>(std::max(NoCells, 0)) + 1, 0);
  // Marks the real cells of the covered columns, then looks for the first discharge group without
  // a face in a marked cell. One reached face is enough, and groups without faces are passed over.
  auto unreached = [&]() {
    std::fill(coveredCell.begin(), coveredCell.end(), 0);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        if (!at(cover, i, j)) continue;
        // The column is followed by its links, whatever the numbering; the counter n ends the walk
        // even if the links should run in a circle.
        for (int c = lowestCell(i, j), n = 0; c >= 1 && c <= NoCells && n <= NoCells; c = Ccellt[c], ++n)
          coveredCell[c] = 1;
      }
    for (int g = 1; g <= 9; ++g) {
      const DischargeGroup& G = DischargeStruct[g];
      const int n = groupFaceCount(G);
      if (n < 1) continue;
      bool reached = false;
      for (int e = 0; e < n && !reached; ++e) reached = coveredCell[groupFaceCell(G.face[e])] != 0;
      if (!reached) return g;
    }
    return 0;
  };
  // L is the first level that fails, so the levels allowed are those up to L - 1.
  auto stop = [&](int L, int group) {
    if (firstEmpty) *firstEmpty = L;
    if (unreachedGroup) *unreachedGroup = group;
    return L - 1;
  };
  bool any = false;
  for (int r = 1; r <= blocks; ++r) {
    if (!baseBlock(r)) continue;
    const BlockRecord& B = block[r];
    for (int j = std::max(B.j1, 0); j <= B.j2 && j < ny; ++j)
      for (int i = std::max(B.i1, 0); i <= B.i2 && i < nx; ++i)
        if (lowestCell(i, j)) set(below, i, j), set(cover, i, j), any = true;
  }
  if (!any) return stop(2, 0);
  if (const int g = unreached()) return stop(2, g);
  for (int L = 3; L <= wanted; ++L) {
    // A lone block of 6 x 6 columns starting at 2 has 3 x 3 cells on level 3, anchored at 2, 4 and
    // 6. On level 4 just the anchor 2 finds all four cells, since 6 would need a cell at 8. Level
    // 5 would need cells at 2 and 6, finds none, and the function returns 4.
    const int s = 1 << (L - 2), h = s / 2;
    std::fill(level.begin(), level.end(), 0);
    std::fill(cover.begin(), cover.end(), 0);
    any = false;
    for (int r = 1; r <= blocks; ++r) {
      if (!baseBlock(r)) continue;
      const BlockRecord& B = block[r];
      for (int i = B.i1; i <= B.i2; i += s)
        for (int j = B.j1; j <= B.j2; j += s) {
          // This is the condition under which MGSCoarserGridMake2D makes a cell, and the two have
          // to change together. If this one were looser, a level could pass here and then be built
          // empty.
          if (!(at(below, i, j) && at(below, i, j + h) && at(below, i + h, j + h) && at(below, i + h, j))) continue;
          set(level, i, j);
          any = true;
          // The cover shrinks where columns are left over at the edges, which is how a discharge
          // group at a boundary can drop out of a level that still has cells.
          for (int di = 0; di < s; ++di)
            for (int dj = 0; dj < s; ++dj) set(cover, i + di, j + dj);
        }
    }
    if (!any) return stop(L, 0);
    if (const int g = unreached()) return stop(L, g);
    // The anchors of this level become the level below for the next round; the swapped-out array
    // is cleared at the start of that round.
    below.swap(level);
  }
  return wanted;
}

namespace {

[[noreturn]] void refuseGridLevels(int allowed, int firstEmpty, int group) {
  int i1 = 0, i2 = -1, j1 = 0, j2 = -1;
  for (int r = 1; r <= std::min(NoBlocks0, 99); ++r)
    if (block[r].gridLevel == 0 && block[r].i2 - block[r].i1 >= i2 - i1) {
      i1 = block[r].i1, i2 = block[r].i2, j1 = block[r].j1, j2 = block[r].j2;
    }
  if (firstEmpty == 2 && group == 0)
    fatal(2, "Error for F 152 in control: grid sequencing with %d levels needs water columns, and the grid has none\n",
          MGSNo);
  if (group > 0)
    fatal(2,
          "Error for F 152 in control: the grid allows at most %d grid levels, not %d: level %d would hold no cell "
          "at the faces of discharge group %d, so its water could not enter or leave there (level L joins groups of "
          "2^(L-2) x 2^(L-2) water columns, and only full groups; the largest block has %d x %d columns)\n",
          allowed, MGSNo, firstEmpty, group, i2 - i1 + 1, j2 - j1 + 1);
  // What remains is a level of 3 or more without cells, so firstEmpty - 1 names a level that does
  // have some.
  fatal(2,
        "Error for F 152 in control: the grid allows at most %d grid levels, not %d: level %d would have no cell, as "
        "the cells of level %d form no full 2 x 2 group (level L joins groups of 2^(L-2) x 2^(L-2) water columns; "
        "the largest block has %d x %d columns)\n",
        allowed, MGSNo, firstEmpty, firstEmpty - 1, i2 - i1 + 1, j2 - j1 + 1);
}

}  // namespace

void MGSCheckLevels() {
  if (MGSNo < 2) return;
  int firstEmpty = 0, group = 0;
  const int allowed = MGSLevelsAllowed(MGSNo, &firstEmpty, &group);
  if (allowed < MGSNo) refuseGridLevels(allowed, firstEmpty, group);
}

void MGSCoarserGridMake2D() {
  if (!MGSCpoint || MGSCpointCols < 2 || !num || !zval) return;
  const int levels = MGSNo;
  NoConnect = NoConnect0;
  NoSurfaces = NoSurfaces0;
  NoConnFlate = NoConnFlate0;
  NoBlocks = NoBlocks0;
  // One level is the real grid alone.
  if (levels < 2) return;
  // A level without a cell would be solved as nothing and hand nothing on.
  MGSCheckLevels();
  // The coarse cells appended here have no geometry yet: the next metric
  // computes it, whether or not it ran on the grid before.
  FlagHaveDoneMetric = 0;
  // The last level takes record NoBlocks0 + levels - 1 and slot levels - 1. Three real blocks and
  // 5 levels end at record 7 and slot 4.
  if (NoBlocks0 + std::max(levels, 2) - 1 >= 100 || levels > numSlots)
    fatal(-1, "Error: the grid levels of F 152 (%d) do not fit the block records and level slots of the grid\n", levels);
  const int two = NoBlocks0 + 1;
  openLevelRecord(two, 2);
  clearNum(std::max(znumber, levels) + 1);

  // This pass just numbers and clears the cells. Corners, links and surfaces wait for the next
  // one, because buildSurfaces also writes into neighbours that come later in the order.
  for (int r = 1; r <= NoBlocks0; ++r) {
    const BlockRecord& B = block[r];
    if (B.gridLevel != 0) continue;
    for (int j = B.j1; j <= B.j2; ++j)
      for (int i = B.i1; i <= B.i2; ++i) {
        const int c = lowestCell(i, j);
        if (c == 0) continue;
        const int t = topCell(c);
        const int n = nextCoarseCell();
        num[i][j][1] = n;
        MGSCpoint[n][1] = c;
        for (int x = c; x <= t; ++x) MGSCpoint[x][0] = n;
        CflagDim[n] = 0;
        Cisolve[n] = i;
        Cjsolve[n] = j;
        // The top cell goes into column 4 here, while AlgMGMake keeps it in column 2. Code that
        // reads MGSCpoint must know which of the two routines filled it.
        if (levels >= 3 && MGSCpointCols >= 5) MGSCpoint[n][4] = t;
      }
  }
  for (int r = 1; r <= NoBlocks0; ++r) {
    const BlockRecord& B = block[r];
    if (B.gridLevel != 0) continue;
    for (int j = B.j1; j <= B.j2; ++j)
      for (int i = B.i1; i <= B.i2; ++i) {
        const int n = numAt(i, j, 1);
        if (n == 0) continue;
        const int c = lowestCell(i, j), t = topCell(c);
        // The lower four corners come from the lowest cell and the upper four from the top cell,
        // so the coarse cell spans the full depth of the column.
        Cpoint1[n] = Cpoint1[c], Cpoint2[n] = Cpoint2[c], Cpoint3[n] = Cpoint3[c], Cpoint4[n] = Cpoint4[c];
        Cpoint5[n] = Cpoint5[t], Cpoint6[n] = Cpoint6[t], Cpoint7[n] = Cpoint7[t], Cpoint8[n] = Cpoint8[t];
        Ccells[n] = numAt(i, j - 1, 1);
        Ccelln[n] = numAt(i, j + 1, 1);
        Ccelle[n] = numAt(i + 1, j, 1);
        Ccellw[n] = numAt(i - 1, j, 1);
        Ccellt[n] = Ccellb[n] = 0;
        buildSurfaces(n, true);
      }
  }
  NoBlocks = two;
  // The record is closed before the joins, because this sets the range in which Connect looks for
  // partners.
  closeLevelRecord(two);
  connectFreeSides(block[two].firstCell, block[two].lastCell);

  // Levels from 3 up store four cells below in columns 1 to 4, so a narrower table ends the work
  // at level 2.
  if (MGSCpointCols < 5) return;
  for (int L = 3; L <= levels; ++L) {
    const int s = 1 << (L - 2), h = s / 2;
    const int rec = ++NoBlocks;
    openLevelRecord(rec, L);
    // The loop bound takes in the coarse records too; the gridLevel test skips them, so the steps
    // always run over the index ranges of the real blocks.
    for (int r = 1; r < rec; ++r) {
      const BlockRecord& B = block[r];
      if (B.gridLevel != 0) continue;
      for (int i = B.i1; i <= B.i2; i += s)
        for (int j = B.j1; j <= B.j2; j += s) {
          const int a = numAt(i, j, L - 2), b = numAt(i, j + h, L - 2), c = numAt(i + h, j + h, L - 2),
                    d = numAt(i + h, j, L - 2);
          // A cell of the level below that belongs to no full group keeps 0 in MGSCpoint[..][0],
          // which means it has no coarse cell above it.
          if (a == 0 || b == 0 || c == 0 || d == 0) continue;
          const int n = nextCoarseCell();
          num[i][j][L - 1] = n;
          for (int p : {a, b, c, d}) MGSCpoint[p][0] = n;
          MGSCpoint[n][1] = a, MGSCpoint[n][2] = b, MGSCpoint[n][3] = c, MGSCpoint[n][4] = d;
        }
    }
    for (int r = 1; r < rec; ++r) {
      const BlockRecord& B = block[r];
      if (B.gridLevel != 0) continue;
      for (int i = B.i1; i <= B.i2; i += s)
        for (int j = B.j1; j <= B.j2; j += s) {
          const int n = numAt(i, j, L - 1);
          if (n == 0) continue;
          const int a = MGSCpoint[n][1], b = MGSCpoint[n][2], c = MGSCpoint[n][3], d = MGSCpoint[n][4];
          // Each corner is taken from the cell lying in that corner of the group: 1 from a
          // (south-west), 2 from d (south-east), 3 from c (north-east), 4 from b (north-west). The
          // points inside the group drop out.
          Cpoint1[n] = Cpoint1[a], Cpoint2[n] = Cpoint2[d], Cpoint3[n] = Cpoint3[c], Cpoint4[n] = Cpoint4[b];
          Cpoint5[n] = Cpoint5[a], Cpoint6[n] = Cpoint6[d], Cpoint7[n] = Cpoint7[c], Cpoint8[n] = Cpoint8[b];
          // Neighbours on this level lie s columns away. Blocks whose anchors do not line up find
          // no number here, and their sides are left to connectFreeSides, which compares corner
          // coordinates.
          Ccells[n] = numAt(i, j - s, L - 1);
          Ccelln[n] = numAt(i, j + s, L - 1);
          Ccellw[n] = numAt(i - s, j, L - 1);
          Ccelle[n] = numAt(i + s, j, L - 1);
          Ccellt[n] = Ccellb[n] = 0;
          buildSurfaces(n, false);
        }
    }
    closeLevelRecord(rec);
    connectFreeSides(block[rec].firstCell, block[rec].lastCell);
  }
}

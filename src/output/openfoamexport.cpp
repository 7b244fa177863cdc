// Export of the grid of block 1 as a case of the OpenFOAM CFD package, set up
// for a volume-of-fluid computation: system/blockMeshDict (one hex block per
// cell), the mesh files of constant/polyMesh, the initial and boundary fields
// of 0/ and a list of the cell levels. Six patches: freeSurface, inletWater,
// outletWater, bedWall and the two sides; each patch has one type in every
// file. The face list is worked out and checked before any file is written.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/geometry.h"
#include "state/outfile.h"
#include "state/log.h"
#include "output/output.h"
#include "state/alloc.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

// Every file of the case takes this line through a %s argument; it starts with // and is therefore
// a comment to OpenFOAM.
const char* const kStars = "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\n";

// One face of the polyMesh files. The numbers are kept as the model counts them, from 1, and
// lowered by one only when writeMesh prints them. The order of p matters: it sets the direction of
// the face normal. With n = 3 the last entry of p is left out of the output.
struct FoamFace {
  int face = 0;
  int owner = 0;      // model cell number
  int neighbour = 0;  // 0 for a boundary face
  int n = 4;
  int p[4] = {0, 0, 0, 0};  // model point numbers
};

// The list holds the internal faces first and then one unbroken run for each patch, in the order
// surf, inlet, outlet, bed, right, left. The counts are the lengths of these runs; writeMesh adds
// them up to find where each patch starts, so a change of order here must be made there too.
struct FoamFaces {
  std::vector<FoamFace> list;
  int internal = 0, surf = 0, inlet = 0, outlet = 0, bed = 0, right = 0, left = 0;
};

// Cells count from 1, so the 0 that stands for a missing neighbour fails the test.
bool isCell(int c) { return c >= 1 && c <= NoCells; }

// The cells of column (i, j) from the bottom up.
std::vector<int> columnCells(int i, int j) {
  // The walk starts at the cell stored in zval[i][j][0] and follows the link to the cell above
  // until it meets something that is no cell. The size limit ends the loop even if the links
  // formed a ring. A column without a valid first cell gives an empty list, which callers must
  // test before using front() or back().
  std::vector<int> cells;
  for (int c = static_cast<int>(zval[i][j][0]); isCell(c) && static_cast<int>(cells.size()) < NoCells; c = Ccellt[c])
    cells.push_back(c);
  return cells;
}

// Corners count from 1 to 4. A face number outside 1..NoSurfaces gives point 0 instead of reading
// beyond the arrays; such a face is then stopped by checkFaceList.
int facePoint(int f, int corner) {
  if (f < 1 || f > NoSurfaces) return 0;
  const int* a[4] = {Fpoint1, Fpoint2, Fpoint3, Fpoint4};
  return a[corner - 1][f];
}

// A boundary face of cell c with its corners in the order given (1..4 of the
// face); a side face with two equal corners becomes a triangle.
FoamFace boundaryFace(int c, int f, const int order[4], bool side) {
  // The face number is stored unchecked, because checkFaceList tests it later for the whole list.
  FoamFace e;
  e.face = f;
  e.owner = c;
  for (int q = 0; q < 4; ++q) e.p[q] = facePoint(f, order[q]);
  if (!side) return e;
  // The triangle is built from the stored corners, not from e.p, because the equal pair sits at
  // different places in the two orders. Corners 7, 8, 9, 7 have p1 equal to p4: the forward order
  // gives 7, 8, 9 and the reversed one 7, 9, 8, so the normal keeps the direction the caller asked
  // for.
  const int p1 = facePoint(f, 1), p2 = facePoint(f, 2), p3 = facePoint(f, 3), p4 = facePoint(f, 4);
  // The second entry is enough to tell the two orders apart: it is 2 in the forward order and 4 in
  // the turned one.
  const bool reversed = order[1] == 4;
  if (p1 == p4) {
    e.n = 3;
    if (reversed) {
      e.p[0] = p1, e.p[1] = p3, e.p[2] = p2;
    } else {
      e.p[0] = p1, e.p[1] = p2, e.p[2] = p3;
    }
  } else if (p2 == p3) {
    e.n = 3;
    if (reversed) {
      e.p[0] = p1, e.p[1] = p4, e.p[2] = p2;
    } else {
      e.p[0] = p1, e.p[1] = p2, e.p[2] = p4;
    }
  }
  return e;
}

// Internal faces come from a pass over all model faces, boundary faces from walks over the columns
// of block 1. The two ways are independent, which is why the result is compared with NoSurfaces
// afterwards.
FoamFaces makeFaceList() {
  FoamFaces r;
  // Internal faces, upper-triangular: ordered by owner, then neighbour; the
  // owner is the lower cell and the face points from it to the neighbour.
  for (int f = 1; f <= NoSurfaces; ++f) {
    // A face with a cell on one side only is a boundary face and is left to the column walks
    // below.
    const int a = Fcell1[f], b = Fcell2[f];
    if (a <= 0 || b <= 0) continue;
    FoamFace e;
    e.face = f;
    e.owner = std::min(a, b);
    e.neighbour = std::max(a, b);
    // Swapping the cells must also turn the face. With Fcell1 = 9 and Fcell2 = 4 the owner becomes
    // 4 and the neighbour 9, and the corners go out as 1, 4, 3, 2, which reverses the normal so
    // that it still leaves the owner.
    const int forward[4] = {1, 2, 3, 4}, turned[4] = {1, 4, 3, 2};
    for (int q = 0; q < 4; ++q) e.p[q] = facePoint(f, a < b ? forward[q] : turned[q]);
    r.list.push_back(e);
  }
  // Pairs (2,9), (1,5), (2,3) come out as (1,5), (2,3), (2,9). Faces with the same pair of cells
  // stay in the order of their face numbers.
  std::stable_sort(r.list.begin(), r.list.end(), [](const FoamFace& x, const FoamFace& y) {
    return x.owner != y.owner ? x.owner < y.owner : x.neighbour < y.neighbour;
  });
  // Taken before any boundary face is added, so it is also the zero-based position of the first
  // patch face.
  r.internal = static_cast<int>(r.list.size());

  const BlockRecord& b = block[1];
  // OpenFOAM expects the normal of a boundary face to point out of the mesh. The faces on the
  // west, bottom and south of a cell therefore take the turned order, those on the top, east and
  // north the stored one.
  const int up[4] = {1, 2, 3, 4}, down[4] = {1, 4, 3, 2};
  // Adding the face and raising the count in one step keeps the sum of the counts equal to the
  // length of the list.
  auto add = [&](int& count, const FoamFace& e) {
    r.list.push_back(e);
    ++count;
  };
  // Only the highest cell of a column has a surface face, and only the lowest has a bed face
  // further down; columns without cells add nothing. These faces pass side = false and so stay
  // quadrilaterals.
  for (int i = b.i1; i <= b.i2; ++i)
    for (int j = b.j1; j <= b.j2; ++j) {
      const std::vector<int> cells = columnCells(i, j);
      if (!cells.empty()) add(r.surf, boundaryFace(cells.back(), Cflatet[cells.back()], up, false));
    }
  // Unlike surface and bed, a vertical boundary takes one face from each cell of the column. A
  // cell in a corner of the block adds to two patches, each time with a different face.
  for (int j = b.j1; j <= b.j2; ++j)
    for (int c : columnCells(b.i1, j)) add(r.inlet, boundaryFace(c, Cflatew[c], down, true));
  for (int j = b.j1; j <= b.j2; ++j)
    for (int c : columnCells(b.i2, j)) add(r.outlet, boundaryFace(c, Cflatee[c], up, true));
  for (int i = b.i1; i <= b.i2; ++i)
    for (int j = b.j1; j <= b.j2; ++j) {
      const std::vector<int> cells = columnCells(i, j);
      if (!cells.empty()) add(r.bed, boundaryFace(cells.front(), Cflateb[cells.front()], down, false));
    }
  for (int i = b.i1; i <= b.i2; ++i)
    for (int c : columnCells(i, b.j1)) add(r.right, boundaryFace(c, Cflates[c], down, true));
  for (int i = b.i1; i <= b.i2; ++i)
    for (int c : columnCells(i, b.j2)) add(r.left, boundaryFace(c, Cflaten[c], up, true));
  return r;
}

// The list must hold every face of the grid once, each with its cell: else
// nothing is written.
void checkFaceList(const FoamFaces& r) {
  // A boundary face inside the block, for instance beside an empty column, is reached by none of
  // the walks; the list is then too short and the export ends here.
  const int n = static_cast<int>(r.list.size());
  if (n != NoSurfaces) {
    fatal(-5,
          "Error in making OpenFOAM 'faces' file\n"
          "NoSurfaces = %d, OpenFOAM surfaces = %d\n\n"
          "nFacesInternal = %d, nFacesSurf = %d, nFacesInlet = %d, nFacesOutlet = %d\n"
          "nFacesBed = %d, nFacesLeft = %d, nFacesRight = %d\n",
          NoSurfaces, n, r.internal, r.surf, r.inlet, r.outlet, r.bed, r.left, r.right);
  }
  // With the length equal to NoSurfaces, no number out of range and none used twice, each face
  // must occur exactly once. The extra element lets the face number, which starts at 1, serve as
  // index.
  std::vector<char> seen(static_cast<std::size_t>(NoSurfaces) + 1, 0);
  for (int k = 0; k < n; ++k) {
    const FoamFace& e = r.list[k];
    // The range tests must stand before seen[e.face], which would otherwise be read outside the
    // vector.
    if (e.face < 1 || e.face > NoSurfaces || !isCell(e.owner) || seen[e.face])
      fatal(-5, "Error in making owner file: i = %d, j = %d, k = 0\n", k, e.face);
    seen[e.face] = 1;
  }
}

std::FILE* openCaseFile(const std::string& name) { return openOutputOrEnd(name); }

// A directory that already exists counts as success, so an export can be repeated in the same
// place. Any other failure is only logged here, and the run goes on to open the files.
void makeDirectory(const char* name) {
  if (::mkdir(name, 0777) != 0 && errno != EEXIST) logf("Warning: cannot make the directory '%s'\n", name);
}

const char* title() { return Title + 1; }

// A null location leaves out that line. The strings are printed as they come, so a caller that
// wants quotes around a value must include them.
void header(std::FILE* f, const char* kind, const char* cls, const char* location, const char* object) {
  std::fprintf(f, "/* OpenFOAM %s file from TOVAK 2 %s */\n\n", kind, title());
  std::fprintf(f, "FoamFile \n{\n");
  std::fprintf(f, "    version      2.0;\n");
  std::fprintf(f, "    format       ascii;\n");
  std::fprintf(f, "    class        %s;\n", cls);
  if (location) std::fprintf(f, "    location     %s;\n", location);
  std::fprintf(f, "    object       %s;\n}\n\n", object);
}

// symmetryPlane is a constraint type in OpenFOAM: the mesh patch and its entry in each field must
// agree on it. Mesh files and field files therefore all take the choice from this one test.
bool symmetricSides() { return OpenFOAMsides == 1; }
const char* sideType() { return symmetricSides() ? "symmetryPlane" : "wall"; }

// The text in `more` is placed directly before the closing brace, so it must consist of whole
// lines with their own indentation and line end.
void entry(std::FILE* f, const char* patch, const char* type, const char* more = "") {
  std::fprintf(f, "    %s\n    {\n        type            %s;\n%s    }\n", patch, type, more);
}

// Closes the boundaryField block that fieldHead opened, so the entries of a field must be written
// between the two calls.
void fieldEnd(std::FILE* f) {
  std::fprintf(f, "    defaultFaces\n    {\n        type            empty;\n    }\n}\n");
  std::fprintf(f, "\n%s", kStars);
}

// Sums of the face area components over the inlet and over the lower (1) and upper (2) part of the
// outlet, with the velocities derived from them.
struct Areas {
  double inX = 0, inY = 0, out1X = 0, out1Y = 0, out2X = 0, out2Y = 0;
  double vin = 0, vout = 0;
};

Areas inletOutletAreas() {
  Areas a;
  const BlockRecord& b = block[1];
  // Corner 1 belongs to the bottom of the cell, so a cell counts as soon as its lower corner is
  // below the level, even if its top is above. Inlet cells higher up are left out, while those of
  // the outlet go to the second area.
  for (int j = b.j1; j <= b.j2; ++j)
    for (int c : columnCells(b.i1, j))
      if (Pz[Cpoint1[c]] < OpenFOAMinLevel) {
        a.inX += Fax[Cflatew[c]];
        a.inY += Fay[Cflatew[c]];
      }
  for (int j = b.j1; j <= b.j2; ++j)
    for (int c : columnCells(b.i2, j)) {
      const int f = Cflatee[c];
      if (Pz[Cpoint1[c]] < OpenFOAMoutLevel) {
        a.out1X += Fax[f];
        a.out1Y += Fay[f];
      } else {
        a.out2X += Fax[f];
        a.out2Y += Fay[f];
      }
    }
  // Only the x component enters the velocity. A discharge of 5000 over an inlet area of 10 gives
  // 5000 / 10 * 0.001 = 0.5. The upper outlet area has no part in vout. A zero area would divide
  // by zero; the velocity then keeps its initial 0.
  const double q = DischargeStruct[1].discharge;
  if (a.inX != 0) {
    a.vin = q / a.inX * 0.001;
  } else {
    logf("Warning: the inlet area of the OpenFOAM export is zero: the inlet velocity is written as 0\n");
  }
  if (a.out1X != 0) {
    a.vout = q / a.out1X * 0.001;
  } else {
    logf("Warning: the outlet area of the OpenFOAM export is zero: the outlet velocity is written as 0\n");
  }
  return a;
}

void writeBlockMeshDict() {
  std::FILE* f = openCaseFile("system/blockMeshDict");
  std::fprintf(f, "/* OpenFOAM grid file from TOVAK 2.486 or later %s */\n\n", title());
  std::fprintf(f, "FoamFile \n{\n    version      2.0;\n    format       ascii;\n\n");
  std::fprintf(f, "    class        dictionary;\n    object       blockMeshDict;\n}\n\n%s", kStars);
  std::fprintf(f, "convertToMeters 1;\n\n");
  std::fprintf(f, "vertices        \n(\n");
  // All points are written in model order, so model point p has the label p - 1 in the blocks and
  // patches below.
  for (int p = 1; p <= NoPoints; ++p) std::fprintf(f, "     (%lf %lf %lf)\n", Px[p], Py[p], Pz[p]);
  std::fprintf(f, ");\n\n");
  std::fprintf(f, "blocks      \n(\n");
  for (int c = 1; c <= NoCells; ++c)
    std::fprintf(f, "     hex (%d %d %d %d %d %d %d %d)  (%d %d %d) simpleGrading (1 1 1)\n", Cpoint1[c] - 1,
                 Cpoint2[c] - 1, Cpoint3[c] - 1, Cpoint4[c] - 1, Cpoint5[c] - 1, Cpoint6[c] - 1, Cpoint7[c] - 1,
                 Cpoint8[c] - 1, ofGridI, ofGridJ, ofGridK);
  std::fprintf(f, ");\n\n");
  std::fprintf(f, "edges \n(\n);\n\n");
  std::fprintf(f, "boundary    \n(\n");
  const BlockRecord& b = block[1];
  // Writes the frame of a patch and calls `faces` in the middle to print its faces, so the
  // callback must write to the same file.
  auto patch = [&](const char* name, const char* type, auto faces) {
    std::fprintf(f, "   %s\n   {\n      type %s;\n      faces\n      (\n", name, type);
    faces();
    std::fprintf(f, "      );\n   }\n\n");
  };
  auto quad = [&](int c, int a1, int a2, int a3, int a4) {
    // The unused element 0 lets the corners be named 1 to 8 as in the model: 1 to 4 at the bottom,
    // 5 to 8 above them.
    const int k[9] = {0, Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c],
                      Cpoint8[c]};
    std::fprintf(f, "         (%d %d %d %d)\n", k[a1] - 1, k[a2] - 1, k[a3] - 1, k[a4] - 1);
  };
  // Finds the i index of a cell through the bed cell of its column; 0 when the arrays are not
  // there or c is no cell.
  auto bedColumnOf = [](int c) { return Cbed && Bkooi && isCell(c) ? Bkooi[Cbed[c]] : 0; };
  patch("freeSurface", "patch", [&] {
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellt[c] == 0) quad(c, 5, 6, 7, 8);
  });
  patch("inletWater", "patch", [&] {
    // A cell at the edge may have a west face without height. If corner 1 equals 5 and 4 equals 8,
    // both upright edges have vanished and the face is skipped; one remaining edge is enough to
    // write it.
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellw[c] == 0 && bedColumnOf(c) == b.i1 && (Cpoint1[c] != Cpoint5[c] || Cpoint4[c] != Cpoint8[c]))
        quad(c, 1, 5, 8, 4);
  });
  patch("outletWater", "patch", [&] {
    for (int c = 1; c <= NoCells; ++c)
      if (Ccelle[c] == 0 && bedColumnOf(c) == b.i2 && (Cpoint2[c] != Cpoint6[c] || Cpoint3[c] != Cpoint7[c]))
        quad(c, 2, 3, 7, 6);
  });
  patch("bedWall", "wall", [&] {
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellb[c] == 0) quad(c, 4, 3, 2, 1);
  });
  patch("rightSide", sideType(), [&] {
    for (int c = 1; c <= NoCells; ++c)
      if (Ccells[c] == 0 && (Cpoint1[c] != Cpoint5[c] || Cpoint6[c] != Cpoint2[c])) quad(c, 1, 2, 6, 5);
  });
  patch("leftSide", sideType(), [&] {
    for (int c = 1; c <= NoCells; ++c)
      if (Ccelln[c] == 0 && (Cpoint3[c] != Cpoint7[c] || Cpoint8[c] != Cpoint4[c])) quad(c, 3, 4, 8, 7);
    // East and west faces without a neighbour that lie inside the range of i, and so belong to
    // neither inlet nor outlet, are added to this patch.
    for (int c = 1; c <= NoCells; ++c)
      if (Ccelle[c] == 0 && bedColumnOf(c) < b.i2) quad(c, 2, 3, 7, 6);
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellw[c] == 0 && bedColumnOf(c) > b.i1) quad(c, 1, 5, 8, 4);
  });
  std::fprintf(f, ")\n\n");
  std::fprintf(f, "mergePatchPairs\n(\n);\n\n");
  std::fprintf(f, "\n\n//**************************************************************//\n\n");
  closeOutput(f);
}

// The case settings every OpenFOAM tool reads first.
void writeControlDict() {
  std::FILE* f = openCaseFile("system/controlDict");
  header(f, "controlDict", "dictionary", "\"system\"", "controlDict");
  std::fprintf(f, "%s", kStars);
  std::fprintf(f, "application     interFoam;\nstartFrom       startTime;\nstartTime       0;\n");
  std::fprintf(f, "stopAt          endTime;\nendTime         1;\ndeltaT          0.001;\n");
  // With a step of 0.001 and an end time of 1 the run takes 1000 steps, and a result every 100
  // steps gives ten of them.
  std::fprintf(f, "writeControl    timeStep;\nwriteInterval   100;\n\n%s", kStars);
  closeOutput(f);
}

// Leaves the boundaryField block open for the entries. The numbers in `dims` are exponents that
// begin with mass, length and time: [0 1 -1 0 0 0 0] is m/s.
void fieldHead(std::FILE* f, const char* name, const char* cls, const char* object, bool located, const char* dims,
               const char* internal) {
  std::fprintf(f, "FoamFile \n{\n    version      2.0;\n    format       ascii;\n    class        %s;\n", cls);
  if (located) std::fprintf(f, "    location     \"0\";\n");
  std::fprintf(f, "    object       %s;\n}\n\n%s", object, kStars);
  std::fprintf(f, "dimensions      %s;\n\n", dims);
  std::fprintf(f, "internalField   %s;\n\n", internal);
  std::fprintf(f, "boundaryField\n{\n");
  (void)name;
}

void writeFields(const Areas& a) {
  const bool sym = symmetricSides();
  // Below 1e10 the level counts as given, and several of the fields get an entry for outlet2.
  const bool outlet2 = OpenFOAMoutLevel < 1e10;
  const char* zeroVec = "        value           uniform (0 0 0);\n";
  const char* value0 = "        value           uniform 0;\n";
  const char* value375 = "        value           uniform 0.375;\n";

  std::FILE* f = openCaseFile("0/alpha.water");
  std::fprintf(f, "/* OpenFOAM alpha.water file from TOVAK 2 %s */\n\n", title());
  // The interior starts at 0, without water, while the inlet holds 1: the domain fills from the
  // inlet. At freeSurface, anything that flows back in carries the value 0.
  fieldHead(f, "alpha.water", "volScalarField", "alpha.water", false, "[0 0 0 0 0 0 0]", "uniform 0");
  entry(f, "bedWall", "zeroGradient");
  entry(f, "freeSurface", "inletOutlet", "        inletValue      uniform 0;\n        value           uniform 0;\n");
  entry(f, "inletWater", "fixedValue", "        value      uniform 1;\n");
  entry(f, "outletWater", "zeroGradient");
  entry(f, "rightSide", sym ? "symmetryPlane" : "zeroGradient");
  entry(f, "leftSide", sym ? "symmetryPlane" : "zeroGradient");
  fieldEnd(f);
  closeOutput(f);

  f = openCaseFile("0/U");
  std::fprintf(f, "/* OpenFOAM U file from TOVAK 2 %s */\n\n", title());
  std::fprintf(f, "/* Inlet area_x: %20.12lf m2, area_y: %20.12lf m2 */\n", a.inX, a.inY);
  std::fprintf(f, "/* Outlet area1_x: %20.12lf m2, outlet area1_y: %20.12lf m2 (lower) */\n", a.out1X, a.out1Y);
  std::fprintf(f, "/* Outlet area2_x: %20.12lf m2, outlet area2_y: %20.12lf m2 (upper) */\n", a.out2X, a.out2Y);
  std::fprintf(f, "/* Use the area information when giving the velocities in the inlet and outlet */\n");
  std::fprintf(f, "/* sections below, by computing the velocity as discharge divided by area.     */\n\n");
  fieldHead(f, "U", "volVectorField", "U", false, "[0 1 -1 0 0 0 0]", "uniform (0.01 0 0)");
  // The rigid lid slips; side walls hold the velocity at 0 unless K 2 lets
  // them slip too.
  entry(f, "freeSurface", "slip");
  entry(f, "bedWall", "fixedValue", zeroVec);
  // Symmetry goes before the wall setting: FlagWall has an effect only when the sides are walls.
  if (sym) {
    entry(f, "leftSide", "symmetryPlane");
    entry(f, "rightSide", "symmetryPlane");
  } else if (FlagWall != 0) {
    entry(f, "leftSide", "slip");
    entry(f, "rightSide", "slip");
  } else {
    entry(f, "leftSide", "fixedValue", zeroVec);
    entry(f, "rightSide", "fixedValue", zeroVec);
  }
  char in[96], out[96];
  std::snprintf(in, sizeof in, "        value           uniform (%lf 0 0);\n", a.vin);
  std::snprintf(out, sizeof out, "        value           uniform (%lf 0 0);\n", a.vout);
  entry(f, "inletWater", "fixedValue", in);
  entry(f, "outletWater", "fixedValue", out);
  if (outlet2) entry(f, "outlet2", "fixedValue", zeroVec);
  fieldEnd(f);
  closeOutput(f);

  struct Turbulence {
    const char* name;
    const char* dims;
    const char* internal;
    const char* wall;
    const char* inletValue;
    bool rightFirst;
  };
  // k and epsilon share one pass, since they differ only in the values of this table. rightFirst
  // changes just the order of the two side entries, which OpenFOAM looks up by name.
  for (const Turbulence& t : {Turbulence{"k", "[0 2 -2 0 0 0 0]", "uniform 0.375", "kqRWallFunction",
                                         "        value           uniform 0.375;\n", false},
                              Turbulence{"epsilon", "[0 2 -3 0 0 0 0]", "uniform 14.0", "epsilonWallFunction",
                                         "        value           uniform 1.0;\n", true}}) {
    f = openCaseFile(std::string("0/") + t.name);
    std::fprintf(f, "/* OpenFOAM %s file from TOVAK 2 %s */\n\n", t.name, title());
    fieldHead(f, t.name, "volScalarField", t.name, true, t.dims, t.internal);
    entry(f, "bedWall", t.wall, value375);
    // Symmetry is tested first, then WallFlag; the wall function, with the value line it needs,
    // remains for the last case.
    const char* side = sym ? "symmetryPlane" : WallFlag != 0 ? "zeroGradient" : t.wall;
    const char* more = sym || WallFlag != 0 ? "" : value375;
    entry(f, t.rightFirst ? "rightSide" : "leftSide", side, more);
    entry(f, t.rightFirst ? "leftSide" : "rightSide", side, more);
    entry(f, "freeSurface", "zeroGradient");
    entry(f, "inletWater", "fixedValue", t.inletValue);
    entry(f, "outletWater", "zeroGradient");
    if (outlet2) entry(f, "outlet2", "zeroGradient");
    fieldEnd(f);
    closeOutput(f);
  }

  f = openCaseFile("0/nut");
  std::fprintf(f, "/* OpenFOAM nut file from TOVAK 2 %s */\n\n", title());
  fieldHead(f, "nut", "volScalarField", "nut", true, "[0 2 -1 0 0 0 0]", "uniform 0");
  char rough[256];
  // Only the bed gets the roughness height XksWall; side walls use a wall function without one.
  std::snprintf(rough, sizeof rough,
                "        roughnessHeight           %lf;\n        roughnessConstant           0.5;\n"
                "        roughnessFactor           1;\n        value           uniform 0;\n",
                XksWall);
  entry(f, "bedWall", "nutURoughWallFunction", rough);
  entry(f, "leftSide", sym ? "symmetryPlane" : "nutkWallFunction", sym ? "" : value0);
  entry(f, "rightSide", sym ? "symmetryPlane" : "nutkWallFunction", sym ? "" : value0);
  entry(f, "freeSurface", "zeroGradient");
  entry(f, "inletWater", "calculated", value0);
  entry(f, "outletWater", "zeroGradient");
  if (outlet2) entry(f, "outlet2", "zeroGradient");
  fieldEnd(f);
  closeOutput(f);

  f = openCaseFile("0/p_rgh");
  std::fprintf(f, "/* OpenFOAM p_rgh file from TOVAK 2 %s */\n\n", title());
  fieldHead(f, "p_rgh", "volScalarField", "p_rgh", true, "[1 -1 -2 0 0 0 0]", "uniform 0");
  entry(f, "bedWall", "buoyantPressure", value0);
  entry(f, "leftSide", sym ? "symmetryPlane" : "buoyantPressure", sym ? "" : value0);
  entry(f, "rightSide", sym ? "symmetryPlane" : "buoyantPressure", sym ? "" : value0);
  entry(f, "freeSurface", "buoyantPressure", value0);
  entry(f, "inletWater", "buoyantPressure", value0);
  entry(f, "outletWater", "buoyantPressure", value0);
  if (outlet2) entry(f, "outlet2", "buoyantPressure", value0);
  fieldEnd(f);
  closeOutput(f);

  f = openCaseFile("0/p");
  std::fprintf(f, "/* OpenFOAM p file from TOVAK 2 %s */\n\n", title());
  // The same dimensions as p_rgh: both are pressures.
  fieldHead(f, "p", "volScalarField", "p", true, "[1 -1 -2 0 0 0 0]", "uniform 0");
  entry(f, "bedWall", "zeroGradient");
  entry(f, "leftSide", sym ? "symmetryPlane" : "zeroGradient");
  entry(f, "rightSide", sym ? "symmetryPlane" : "zeroGradient");
  entry(f, "freeSurface", "zeroGradient");
  entry(f, "inletWater", "zeroGradient");
  // The outlet is the one patch where p is fixed, which gives the pressure its reference level.
  entry(f, "outletWater", "fixedValue", value0);
  fieldEnd(f);
  closeOutput(f);
}

// A face is known in these files only by its position, so faces, owner, neighbour and boundary
// must all follow the order of r.list.
void writeMesh(const FoamFaces& r) {
  const int nFaces = static_cast<int>(r.list.size());
  std::FILE* f = openCaseFile("constant/polyMesh/points");
  header(f, "points", "vectorField", "constant/polyMesh", "points");
  std::fprintf(f, "%s%d\n(\n", kStars, NoPoints);
  for (int p = 1; p <= NoPoints; ++p) std::fprintf(f, "(%lf %lf %lf)\n", Px[p], Py[p], Pz[p]);
  std::fprintf(f, ")\n%s", kStars);
  closeOutput(f);

  f = openCaseFile("constant/polyMesh/faces");
  header(f, "faces", "faceList", "constant/polyMesh", "faces");
  std::fprintf(f, "%s%d\n(\n", kStars, nFaces);
  // The face list is kept for the run; without room it is only written.
  if (!allocate1(Fopenfoam, static_cast<std::size_t>(std::max(MaxFlater, 1))))
    logf("The OpenFOAM face list is written but not kept: no memory for it\n");
  for (int k = 0; k < nFaces; ++k) {
    const FoamFace& e = r.list[k];
    // Maps the zero-based position in the faces file back to the model face number. The test
    // covers both a failed allocation and a list longer than the array.
    if (Fopenfoam && k < MaxFlater) Fopenfoam[k] = e.face;
    if (e.n == 3)
      std::fprintf(f, "3(%d %d %d)\n", e.p[0] - 1, e.p[1] - 1, e.p[2] - 1);
    else
      std::fprintf(f, "4(%d %d %d %d)\n", e.p[0] - 1, e.p[1] - 1, e.p[2] - 1, e.p[3] - 1);
  }
  std::fprintf(f, ")\n%s", kStars);
  closeOutput(f);

  char note[160];
  // The quotes are part of the text because the note must reach the file as one quoted string.
  // NoSurfaces equals the number of faces written, as checkFaceList has made sure.
  std::snprintf(note, sizeof note, "\"nPoints: %d nCells %d nFaces: %d nInternalFaces %d\"", NoPoints, NoCells,
                NoSurfaces, r.internal);
  for (const bool owners : {true, false}) {
    f = openCaseFile(owners ? "constant/polyMesh/owner" : "constant/polyMesh/neighbour");
    std::fprintf(f, "/* OpenFOAM %s file from TOVAK 2 %s */\n\n", owners ? "owner" : "neighbour", title());
    std::fprintf(f, "FoamFile \n{\n    version      2.0;\n    format       ascii;\n    class        labelList;\n");
    std::fprintf(f, "    note         %s;\n", note);
    std::fprintf(f, "    location     \"constant/polyMesh\";\n");
    std::fprintf(f, "    object       %s;\n}\n\n%s", owners ? "owner" : "neighbour", kStars);
    // Every face has an owner, but only internal ones have a neighbour. As these come first in the
    // list, the neighbour file simply stops after r.internal entries.
    const int n = owners ? nFaces : r.internal;
    std::fprintf(f, "%d\n(\n", n);
    for (int k = 0; k < n; ++k) std::fprintf(f, "%d\n", (owners ? r.list[k].owner : r.list[k].neighbour) - 1);
    std::fprintf(f, ")\n%s", kStars);
    closeOutput(f);
  }

  f = openCaseFile("constant/polyMesh/boundary");
  std::fprintf(f, "/* OpenFOAM boundary file from TOVAK 2 %s */\n\n", title());
  std::fprintf(f, "FoamFile \n{\n    version      2.0;\n    format       ascii;\n    class        polyBoundaryMesh;\n");
  std::fprintf(f, "    location     \"constant/polyMesh\";\n    object       boundary;\n}\n\n%s", kStars);
  // The count is fixed: a patch without faces is still written, with nFaces 0.
  std::fprintf(f, "6\n(\n");
  struct Patch {
    const char* name;
    const char* type;
    int count;
  };
  // With 100 internal, 20 surface and 5 inlet faces, the patches start at 100, 120 and 125. The
  // table must name the patches in the order in which makeFaceList added them.
  int start = r.internal;
  for (const Patch& p : {Patch{"freeSurface", "patch", r.surf}, Patch{"inletWater", "patch", r.inlet},
                         Patch{"outletWater", "patch", r.outlet}, Patch{"bedWall", "wall", r.bed},
                         Patch{"rightSide", sideType(), r.right}, Patch{"leftSide", sideType(), r.left}}) {
    std::fprintf(f, "    %s\n    {\n        type              %s;\n", p.name, p.type);
    if (std::string(p.type) != "patch")
      std::fprintf(f, "        inGroups          List<word> 1(%s);\n", p.type);
    std::fprintf(f, "        nFaces            %d;\n        startFace         %d;\n    }\n", p.count, start);
    start += p.count;
  }
  std::fprintf(f, ")\n\n%s", kStars);
  closeOutput(f);
}

void writeLevels() {
  std::FILE* f = openCaseFile("levels");
  std::fprintf(f, "Cell no.     levels[m]\n");
  // Cell numbers stay as in the model here, so line c describes the cell with label c - 1 in the
  // mesh files.
  for (int c = 1; c <= NoCells; ++c) std::fprintf(f, "%d    %lf\n", c, Czcenter[c]);
  closeOutput(f);
}

}  // namespace

// The face list is built and checked before the first directory is made, so a grid that fails the
// check leaves no half-written case. The areas must be known before writeFields, which prints them
// and the velocities into 0/U.
void writeOpenFOAM3() {
  metric();
  BedMake();
  const FoamFaces faces = makeFaceList();
  checkFaceList(faces);
  const Areas areas = inletOutletAreas();
  // mkdir makes one level at a time, so "constant" has to come before "constant/polyMesh".
  for (const char* d : {"system", "0", "constant", "constant/polyMesh"}) makeDirectory(d);
  writeBlockMeshDict();
  writeControlDict();
  writeFields(areas);
  writeMesh(faces);
  writeLevels();
}

// Both entry points produce the same case.
void writeOpenFOAM2() { writeOpenFOAM3(); }

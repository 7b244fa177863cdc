// The control file's cross-checks of the grid: grid sequencing, the refined blocks and their
// windows, the B data sets, the outblocked columns and the default block grid.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unusedvalues.h"
#include "state/blockgrid.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/surfacemethods.h"

namespace controlchecks {

// F 308 divides the grid files into parts (letter A, the .mpi names). This
// engine is not built for divided computations: a flow driver would compute
// the whole grid as a part, never end by convergence and fail the run after
// its work, so the pair is refused before it.
// The parts that letter Y generates meet only when each is built to the one
// reference depth of F 209: without it the grid of a part does not fit the
// others, so that is refused here as well.
void checkDividedRun() {
  if (FlagMPI > 0 && MaxDepth209 < 0 && runHasLetter('Y'))
    refuseDataSets({{'F', 308}, {'F', 209}, {'F', 2}}, 1,
                       "Error: the F 209 data set has to be used when generating mpi grids\n"
                       "F 308 %d asks for part %d of a divided grid, and letter Y would build it to its own depth: "
                       "give F 209 with the reference depth that every part is built to\n",
                       FlagMPI, FlagMPI);
  const char letter = flowLetter();
  if (FlagMPI <= 0 || letter == 0) return;
  refuseDataSets({{'F', 308}, {'F', 2}}, 1,
                     "Error for F 308 data set in the control file. The data set should not be \n"
                     "used when computing the water flow in a TOVAK version that is not MPI enabled\n\n"
                     "F 308 %d asks for part %d of a divided grid, and run letter %c would compute the flow of the "
                     "whole grid: this engine is not MPI enabled. Leave out F 308 to compute the whole grid, or keep "
                     "it only for the letters that divide and write the grid files (A, Y, H)\n",
                     FlagMPI, FlagMPI, letter);
}

// Grid sequencing runs the main driver on its levels. The modular driver of
// F 328 1 and the fast driver of F 170 come before it in the choice of the
// driver and compute on the real grid alone: beside them F 152 only held
// their iteration number at 0 and replaced K 1 by 300 outer iterations (and
// appended coarse levels that nothing solves after each bed change). Such an
// F 152 is not used: said once here, and the run computes as without it.
void dropUnusedGridSequencing() {
  if (MGSNo <= 0 || (FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  char taker[96];
  if (FlagWaterSolveNew == 1)
    std::snprintf(taker, sizeof taker, "the modular driver of F 328 1");
  else
    std::snprintf(taker, sizeof taker, "the fast driver of F 170 %d", FlagFastWatersolve);
  for (char letter : {'W', 'S'})
    if (runHasLetter(letter))
      logf("Warning for F 152 in control: F 152 %d is not used in run letter %c: %s computes the flow there on the "
           "real grid alone, with the iterations of K 1, whatever F 152 says; leave out the other driver's data set "
           "to compute with grid sequencing\n",
           MGSNo, letter, taker);
  MGSNo = 0;
}

// The refined block of F 130 with the options and run letters that cannot
// compute on it. Each test asks for the letter that runs the driver or the
// loop concerned, and each refusal names the data sets and the letter.
void checkRefinementPairs() {
  if (TetI1 <= 0) return;
  // The depth-averaged block of the hydrostatic drivers and of F 311 has one
  // cell per water column and knows the neighbours of the block grid only:
  // the joins of the refined block's connector and corner columns to the
  // coarse columns around it are not in it, so its water does not pass the
  // refined window.
  for (char letter : {'W', 'S', 'D'})
    if (runHasLetter(letter) && depthAveragedDriver(letter))
      refuseDataSets({{'F', 130}, {'F', 68}, {'F', 2}}, 2,
                         "Error in control file: F 130 does not work with F 68 %d in run letter %c: the "
                         "depth-averaged block of that flow driver has no joins between the refined block and the "
                         "coarse columns around it, and its water would not pass the refined window\n\n",
                         Hydrostatic, letter);
  if (FlagShallowWater == 1 && runHasLetter('L'))
    refuseDataSets({{'F', 130}, {'F', 311}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 311 1 in run letter L: the depth-averaged "
                       "block of the shallow-water equations has no joins between the refined block and the coarse "
                       "columns around it, and its water would not pass the refined window\n\n");
  // The fast driver gives the refined window one field on any thread count:
  // its stages give the same bytes on one, two and four threads with the
  // ordered relaxation of F 164 31, and the in-place relaxation of F 164 0
  // differs in the last digits only, as under every other driver.
  const char flow = flowLetter();
  // The sediment loop does not know the refined block's bed: its bed cells
  // get no bed area (the trench of the examples: "Barea: 0.000000"), and the
  // bed change and the grid made anew from it fail on the fine grid lines
  // (a volume bed change of 1.3e6 m3 and an average bed change of 4e15 m in
  // the first step).
  if (runHasLetter('S'))
    refuseDataSets({{'F', 130}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with run letter S: the sediment loop gives the "
                       "bed cells of the refined block no bed area and moves its bed on the coarse grid lines only, "
                       "so its bed change and the grid made anew from it would be wrong. Leave out F 130 for a "
                       "sediment run\n\n");
  // The second generator does the whole build and makes no refined block.
  if (UMethod2 > 0 && (runHasLetter('Y') || flow != 0))
    refuseDataSets({{'F', 130}, {'F', 488}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 488 %d: the second grid generator does the "
                       "whole build and makes no refined block, so the grid would have none. Leave out F 488 to "
                       "refine with the first generator, or leave out F 130\n\n",
                       UMethod2);
  if (flow == 0 || flow == 'L') return;
  // Grid sequencing from level 3 computes coarse levels on which the refined
  // block's joins do not hold: the channel diverged after the work at a
  // coarse-level cell (2 740 m/s); levels 1 and 2 converge.
  if (MGSNo >= 3)
    refuseDataSets({{'F', 130}, {'F', 152}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 152 %d in run letter %c: the coarse levels "
                       "from 3 on do not hold the refined block's joins, and the flow diverges on them; use F 152 1 "
                       "or 2, or leave out F 130\n\n",
                       MGSNo, flow);
  // F 234 3 and 4 let each outlet face take its local flux or its share of
  // the discharge; with the refined window and a moving surface the
  // residuals rose at every iteration and the sections carried 67 times the
  // inflow.
  if (FlagSurfPresDownstream == 3 || FlagSurfPresDownstream == 4)
    refuseDataSets({{'F', 130}, {'F', 234}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 234 %d in run letter %c: with the outlet "
                       "faces taking their own flux the flow through the refined window does not settle, and the "
                       "sections carried many times the inflow; leave out F 234 %d or F 130\n\n",
                       FlagSurfPresDownstream, flow, FlagSurfPresDownstream);
  // The letters run again (F 20 above 1) regenerate the grid with a moving
  // surface from the state the run before left: two of three identical runs
  // diverged, on one thread too.
  if (IterF2 > 1 && surfaceMoves())
    refuseDataSets({{'F', 130}, {'F', 20}, {'K', 2, 0, true}, {'G', 6, 0, true}, {'F', 36, 0, true}, {'F', 2}}, 2,
                       "Error in control file: F 130 does not work with F 20 %d and a moving surface (K 2, G 6, "
                       "F 36) in run letter %c: the runs of the letters after the first make the refined grid anew "
                       "from the state the first left, and identical runs diverged or not; give F 20 1, a fixed "
                       "surface, or leave out F 130\n\n",
                       IterF2, flow);
}

namespace {

// A refused B data set: the message, the rule it broke, and its line.
[[noreturn]] void refuseB(const Scanner& s, std::size_t at, const std::string& rule) {
  refuseControl(s, at, 1, "Input error for B in control\n%s\n", rule.c_str());
}

}  // namespace

// The B data sets: a column window with a value, stored in Bdatasets. They
// are read at the B letters that the first pass met between data sets.
void readBDataSets() {
  Scanner s;
  if (!s.open("control")) {
    setMessage("cannot open file 'control' ");
    endProcess(-3);
  }
  s.watchRange([](const Scanner& sc, std::size_t at, void*) {
    refuseB(sc, at, "B: " + integerRangeCause(sc, at));
  });
  for (auto& r : Bdatasets)
    for (int& v : r) v = 0;
  NoBdatasets = -1;
  for (std::size_t pos : bLetterPositions) {
    s.seek(pos);
    const std::size_t at = pos > 0 ? pos - 1 : 0;
    int v[5];
    int n = s.readInts(v, 5);
    if (n == 0) continue;  // a B without a number starts nothing
    if (n < 5)
      refuseB(s, at,
              "B: a B data set needs 5 integers (its number, then i1, i2, j1 and j2 of its window); " + std::to_string(n) +
                  (n == 1 ? " is" : " are") + " given");
    if (v[0] < 0 || v[0] > 19)
      refuseB(s, at, "B: the number of a B data set lies in 0..19; it is " + std::to_string(v[0]));
    if (v[0] == 0) {
      v[1] = 2;
      v[2] = xnumber;
      v[3] = 2;
      v[4] = ynumber;
    }
    if (v[1] > xnumber || v[2] < 2 || v[3] > ynumber || v[4] < 2 || v[3] > v[4] || v[1] > v[2])
      refuseB(s, at,
              "B: the window i " + std::to_string(v[1]) + ".." + std::to_string(v[2]) + ", j " + std::to_string(v[3]) +
                  ".." + std::to_string(v[4]) + " must overlap the block grid (i 2.." + std::to_string(xnumber) +
                  ", j 2.." + std::to_string(ynumber) + " by G 1), with i1 <= i2 and j1 <= j2");
    if (NoBdatasets + 1 >= 20)
      refuseB(s, at, "B: at most 20 B data sets are read; this is the 21st");  // the record table holds 20
    ++NoBdatasets;
    for (int k = 0; k < 5; ++k) Bdatasets[NoBdatasets][k] = v[k];
  }
}

// Columns of the G 13 boxes are blocked out.
void markOutBlocks() {
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    for (int i = std::max(o.i1, 0); i <= o.i2 && i <= xnumber + 1; ++i)
      for (int j = std::max(o.j1, 0); j <= o.j2 && j <= ynumber + 1; ++j) bedOutBlock[i][j] = 1;
  }
}

// Fills the block grid with its default geometry: grid lines 1 m apart, the
// bed at 0 and the water surface at `level`, levels evenly between, the
// non-erodible bottom 10 m below the bed.
void setDefaultBlockGrid() {
  for (int i = 1; i <= xnumber + 1; ++i)
    for (int j = 1; j <= ynumber + 1; ++j) {
      xval[i][j] = i;
      yval[i][j] = j;
      for (int k = 0; k < znumber; ++k) zval[i][j][k + 1] = znumber > 1 ? k * level / (znumber - 1) : 0.0;
      zval[i][j][znumber + 1] = zval[i][j][znumber];
      Surfaces[3][i][j] = zval[i][j][1] - 10.0;
    }
}

// Grid windows of data sets that may stand before G 1 in the file are tested
// once more against the final block-grid sizes, so that no window reaches
// past the block-grid arrays.
void recheckGridWindows() {
  // The data set's own message, then the rule it broke on a line of its
  // own, at the line of the file that gave it (the record-th line for the
  // lists of W 4, W 6 and W 7) and at the line of G 1.
  auto refuseAs = [](char letter, int number, int status, const char* rule, const char* own = nullptr,
                     int record = 0) {
    const DataSet* row = findDataSet(letter, number);
    char head[256];
    if (own)
      std::snprintf(head, sizeof head, "%s", own);
    else if (row && row->message)
      std::snprintf(head, sizeof head, "%s", row->message);
    else
      std::snprintf(head, sizeof head, "Error for %c %d in control", letter, number);
    const std::size_t n = std::strlen(head);
    refuseDataSets({{letter, number, record}, {'G', 1}}, status, "%s%s%c %d: %s\n", head,
                   n > 0 && head[n - 1] == '\n' ? "" : "\n", letter, number, rule);
  };
  char rule[400];
  const char* sizes = "the block grid of G 1 as the whole file gives it";
  if (TetI2 > xnumber || TetJ2 > ynumber) {
    std::snprintf(rule, sizeof rule, "the refined window ends at i %d, j %d; %s ends at i %d, j %d", TetI2, TetJ2,
                  sizes, xnumber, ynumber);
    refuseAs('F', 130, 1, rule);
  }
  for (int k = 1; k <= initnumber; ++k)
    if (initarray[k] > xnumber) {
      std::snprintf(rule, sizeof rule, "cross-section no. %d is %d; %s has cross-sections up to %d", k, initarray[k],
                    sizes, xnumber);
      refuseAs('W', 2, 1, rule);
    }
  for (int n = 1; n <= MWallNo; ++n) {
    const WallPatch& w = MWall[n];
    int g[3];
    wallPatchLimits(w.dir, g);
    if (w.node > g[0] || w.last1 > g[1] || w.last2 > g[2]) {
      std::snprintf(rule, sizeof rule,
                    "wall patch %d (grid line %d, ending at %d and %d) must lie within %s: grid line at most %d, "
                    "ends at most %d and %d",
                    n, w.node, w.last1, w.last2, sizes, g[0], g[1], g[2]);
      char own[80];
      std::snprintf(own, sizeof own, "Input error for W 4 in control\nB-MWall(%d)\n", n);
      refuseAs('W', 4, 1, rule, own, n);
    }
  }
  for (int n = 1; n <= FastNo; ++n)
    if (iFast[n] > xnumber || jFast[n] > ynumber) {
      std::snprintf(rule, sizeof rule, "fixed point %d at i %d, j %d lies outside %s (i up to %d, j up to %d)", n,
                    iFast[n], jFast[n], sizes, xnumber, ynumber);
      char own[80];
      std::snprintf(own, sizeof own, "Input error for W 6 in control: fixed point %d outside the grid\n", n);
      refuseAs('W', 6, 1, rule, own, n);
    }
  for (int n = 1; n <= AttractNo; ++n)
    if (Attract[n].i > xnumber || Attract[n].j > ynumber) {
      std::snprintf(rule, sizeof rule, "point %d at i %d, j %d lies outside %s (i up to %d, j up to %d)", n,
                    Attract[n].i, Attract[n].j, sizes, xnumber, ynumber);
      char own[80];
      std::snprintf(own, sizeof own, "Integer error, for data set W 7, %d\n", n);
      refuseAs('W', 7, 1, rule, own, n);
    }
  if (ynode > ynumber + 1 || znode > znumber + 1 || lnode > lnumber) {
    std::snprintf(rule, sizeof rule,
                  "the plane j %d, k %d, size %d must have j at most %d, k at most %d and the size at most %d (%s)",
                  ynode, znode, lnode, ynumber + 1, znumber + 1, lnumber, sizes);
    refuseAs('P', 3, 1, rule);
  }
  if (PrintIEnd > xnumber + 1 || PrintJEnd > ynumber + 1) {
    std::snprintf(rule, sizeof rule, "the window ends at i %d, j %d; it must end at most at i %d, j %d (%s, plus one)",
                  PrintIEnd, PrintJEnd, xnumber + 1, ynumber + 1, sizes);
    refuseAs('P', 16, 1, rule);
  }
  for (int k = 1; k <= NoCrossPrint; ++k)
    if (CrossPrint[k] >= xnumber - 2) {
      std::snprintf(rule, sizeof rule, "cross-section no. %d is %d; it must lie below %d, the first value of %s less 2",
                    k, CrossPrint[k], xnumber - 2, sizes);
      char own[80];
      std::snprintf(own, sizeof own, "Error for number %d on P 18 data set in control file\n\n", k);
      refuseAs('P', 18, -99, rule, own);
    }
}

// The triangulation of F 493 in the grid generation and the turbulence top
// of F 488.
void checkTriangulation() {
  if (FlagTriangleAlgo == 5 && UMethod2 == 0)
    refuseDataSets({{'F', 493}, {'F', 488}}, 0, "Error in control file: F 493 5 is only used with F 488 > 0\n\n");
  if (FlagTriangleAlgo == 0 && UMethod2 > 0) {
    logf("Warning!! F 448 has only been tested with F 493 5.\n\n");
    logf("Warning for F 488 in control: the line above means the F 488 %d given here (without F 493 5)\n", UMethod2);
  }
}

// F 64 38 and the values from 100 up other than 111 to 114 select the
// adaptive distribution of F 64 11, and no rule of the generator, of the
// connections of columns or of the shoreline step tells them from it: they
// build the grid of F 64 11 whatever the grid.
namespace {
bool sameAsAdaptiveDefault(int v) { return v == 38 || (v >= 100 && !(v >= 111 && v <= 114)); }

// The distributions whose columns reach from the bed to the water level at
// every corner: under the depth-averaged driver they differ from F 64 11
// only in the division of each column and in which columns get cells. The
// fixed levels (0, 1, 30, 31) move the bed and the water level, the steep
// walls (7, 37) and the cracks (9) reach below the bed, the shoreline moves
// of 10 shift corners, and the bed-aligned ones (3, 4, 33) build the
// column from the bed up: those shape the depth-averaged block themselves.
bool bedToSurfaceDivision(int v) {
  return v == 2 || v == 32 || v == 5 || v == 35 || v == 6 || v == 36 || v == 12 || v == 14 || v == 15;
}

// The distributions whose columns reach from the bed to the water level and
// take their cell counts from the exponent of F 87: the adaptive one of F 64
// 11 (with 8, 38 and the values from 100 up but its variants 111 to 114),
// and 12, 14 and 15. A grid line above the dry limit gets a cell or more
// whatever the exponent, so the exponent decides no column's cells but its
// division (5, 35, 6 and 36 keep 0.6; 13 and 111 to 114 drop columns by
// rules of their own, and 2 and 32 take cells off steep columns by their
// counts).
bool levelCountDividesOnly(int v) {
  if (v >= 111 && v <= 114) return false;
  return v == 8 || v == 11 || v == 38 || v >= 100 || v == 12 || v == 14 || v == 15;
}

// Under F 68 3 the flow of letter W is computed on the depth-averaged
// block (one cell per column from the bed corners of its lowest cell to
// the surface corners of its top one) and handed down each column; the
// sediment loop and the water-quality components compute on the
// three-dimensional cells, so the division counts there (a run with letter
// W has no sediment loop: F 37 is refused beside it).
bool columnFlowOfLetterW() {
  return Hydrostatic == 3 && QNFlag <= 0 && runHasLetter('W') && depthAveragedDriver('W') && NoComponents <= 0;
}
}  // namespace

bool columnDivisionUnread() { return columnFlowOfLetterW() && levelCountDividesOnly(UMethod); }

void warnGridDistributionUnused() {
  if (sameAsAdaptiveDefault(UMethod))
    logf("Warning for F 64 in control: F 64 %d selects the adaptive distribution of F 64 11 and has no rule of its "
         "own (of that family only 8, 13 and 111 to 114 have one): it builds the grid of F 64 11\n",
         UMethod);
  const bool columnFlow = columnFlowOfLetterW();
  if (columnDivisionUnread() && givenLineCount('F', 87) > 0 && GridDistCoeff != 0.6)
    logf("Warning for F 87 in control: F 87 %g changes nothing: it sets how many cells the grid generator gives a "
         "water column by its depth (F 64 %d), and the depth-averaged driver of F 68 3 computes the flow of run "
         "letter W on its own block of one cell per water column, from the bed to the water level, and hands its "
         "velocities down each column unchanged; every column keeps its cells whatever the exponent. The count "
         "needs a driver that computes on the cells (F 68 0 or 1), a sediment loop (letter S) or water-quality "
         "components\n",
         GridDistCoeff, UMethod);
  // F 192 scales the depth by which the adaptive distribution counts the
  // levels of a water column outside the nested blocks (and, with F 488, in
  // the second generator, and the levels of a sub-bed block); a column above
  // the dry limit keeps a cell or more whatever the scale (the channel under
  // F 68 3 with F 192 0, one cell per column, or 2: its field to the last
  // digit).
  const bool adaptiveLevels = UMethod == 8 || UMethod == 11 || UMethod == 38 || (UMethod >= 100 && (UMethod < 111 || UMethod > 114));
  if (columnFlow && adaptiveLevels && UMethod2 <= 0 && FlagThixo < 2 && FlagGroundwater <= 0 &&
      givenLineCount('F', 192) > 0 && NestNoRatio != 1.0)
    logf("Warning for F 192 in control: F 192 %g changes nothing: it scales the depth by which the grid generator "
         "counts the cells of a water column (F 64 %d), and the depth-averaged driver of F 68 3 computes the flow "
         "of run letter W on its own block of one cell per water column, from the bed to the water level, and hands "
         "its velocities down each column unchanged; every column keeps its cells whatever the scale. The count "
         "needs a driver that computes on the cells (F 68 0 or 1), a sediment loop (letter S) or water-quality "
         "components\n",
         NestNoRatio, UMethod);
  // The stability rule of F 383 lowers level counts of grid lines, to 2 or
  // to half the sum of a count and the smallest counts around it, and never
  // below 1 where a line had a cell: like the exponent it divides the columns
  // and decides none's cells (the channel under F 68 3 with F 383 2: 33
  // cells fewer, its field to the last digit; under F 68 1 it moves 5 % of
  // the largest speed).
  if (columnDivisionUnread() && givenLineCount('F', 383) > 0 && (FlagGridStab6 == 1 || FlagGridStab6 == 2))
    logf("Warning for F 383 in control: F 383 %d changes nothing: it lowers the level counts of the grid lines (1 "
         "at dry diagonal corners, 2 by the smallest counts of the columns around a line) and so divides the water "
         "columns into fewer cells, and the depth-averaged driver of F 68 3 computes the flow of run letter W on its "
         "own block of one cell per water column, from the bed to the water level (F 64 %d), and hands its "
         "velocities down each column unchanged. The counts need a driver that computes on the cells (F 68 0 or "
         "1), a sediment loop (letter S) or water-quality components\n",
         FlagGridStab6, UMethod);
  if (!columnFlow || !bedToSurfaceDivision(UMethod)) return;
  logf("Warning for F 64 in control: F 64 %d divides the water columns of the three-dimensional grid into cells, "
       "and the depth-averaged driver of F 68 3 computes the flow of run letter W on its own block of one cell per "
       "water column, from the bed to the water level, and hands its velocities down each column unchanged: the "
       "division changes nothing in the flow. F 64 decides there only which water columns get cells and how the "
       "written results divide each column. The division needs a driver that computes on the cells (F 68 0 or "
       "1), a sediment loop (letter S) or water-quality components\n",
       UMethod);
}

}  // namespace controlchecks

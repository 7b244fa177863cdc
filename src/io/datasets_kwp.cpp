// K, W and P data sets.
//
// The letters K, W and P read their number with " %d ", so the values start at
// the first byte that is not white space. Messages are the data sets' own.
#include <cstring>

#include "io/dataset.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"

namespace {

// ---- K: solver control per equation -------------------------------------

// K 3 to K 6: entries 1..6 of one per-equation table, read one at a time and
// each tested right after its read. K 3 requires every value; K 4 to K 6 may
// end early: the entries not given keep what they had (the log says so),
// and are tested as well.
void readEquationTable(DataSetRead& d) {
  // The six entries use indexes 1 to 6, so index 0 of each table is not read here. Only the case
  // of the current K number runs, so the loop fills one table per data set.
  d.needs(6);
  for (int e = 1; e <= 6; ++e) {
    switch (d.number) {
      case 3:
        if (!d.s.readDouble(relax[e])) d.refuse("value no. %d is not given or is no number; K 3 needs 6", e);
        if (relax[e] < 0 || relax[e] > 5) d.refuse("value no. %d is %g; it must lie within 0 .. 5", e, relax[e]);
        break;
      case 4:
        d.optional(sweeps[e]);
        if (sweeps[e] < 0 || sweeps[e] > 200) d.refuse("value no. %d is %d; it must lie within 0 .. 200", e, sweeps[e]);
        break;
      case 5:
        d.optional(blockcorr[e]);
        if (blockcorr[e] < 0 || blockcorr[e] > 20)
          d.refuse("value no. %d is %d; it must lie within 0 .. 20", e, blockcorr[e]);
        break;
      case 6:
        d.optional(sou[e]);
        if (sou[e] < 0 || sou[e] > 100) d.refuse("value no. %d is %d; it must lie within 0 .. 100", e, sou[e]);
        break;
    }
  }
}

// The loop clears the whole table first, index 0 included, and the named entries are set over it.
// With the order reversed, all six would end as 0.0.
void relaxDefault() {
  for (double& r : relax) r = 0.0;
  relax[1] = relax[2] = relax[3] = 0.8;
  relax[4] = 0.2;
  relax[5] = relax[6] = 0.5;
}

// Each entry starts at one sweep, then entry 4 alone is raised to 5. The fill has to come first,
// or it would overwrite the 5.
void sweepsDefault() {
  for (int& n : sweeps) n = 1;
  sweeps[4] = 5;
}

// sizeof gives the byte size of the whole table only because blockcorr is an array here; with a
// pointer it would clear just the first few bytes. The same holds for the other memset calls in
// these default functions.
void blockcorrDefault() { std::memset(blockcorr, 0, sizeof blockcorr); }
void souDefault() { std::memset(sou, 0, sizeof sou); }

// K 1: the interval test of the surface update takes the remainder of the
// iteration over the interval: 0 gives none (the surface never moves), and
// a negative interval acts as its absolute value.
void checkSurfaceInterval(DataSetRead& d) {
  // With fewer than two values given, the interval does not come from the line, so there is
  // nothing to warn about.
  if (d.count < 2) return;
  // Both branches only log; IterSurface keeps the value given. The negation is done in long long
  // because the smallest int has no positive counterpart in int. An interval of -10 is reported as
  // taken as 10.
  if (IterSurface == 0)
    logf("Warning for K 1 in control: the surface interval is 0; the free surface is never updated by the "
         "iterations (give the number of iterations between two surface updates)\n");
  else if (IterSurface < 0)
    logf("Warning for K 1 in control: the surface interval %d is negative; it is taken as %lld\n", IterSurface,
         -static_cast<long long>(IterSurface));
}

// ---- W: water level, discharge, block-grid records ------------------------

void levelGiven(DataSetRead&) { W1Given = 1; }
// Counterpart of levelGiven: the W 1 row sets the flag through its after hook and clears it
// through its defaults, so W1Given tells a level that was read from one that was only preset.
void levelNotGiven() { W1Given = 0; }

// Grid lines of W 2: a count, then that many lines, each within the grid and
// none below the one before it. The list holds entries 1..299.
void readInitLines(DataSetRead& d) {
  // The length of the line is not known until the count is read, so one value is asked for first
  // and the total is raised afterwards.
  d.needs(1);
  d.need(initnumber);
  // The count becomes the upper index of the loop below, so it has to be tested before that loop.
  // The lines start at index 1, hence the largest count is one less than the array size.
  if (initnumber < 0 || initnumber >= kInitArraySize)
    d.refuse("the count of cross-sections (value no. 1) is %d; it must lie within 0 .. %d", initnumber,
             kInitArraySize - 1);
  // The count itself is one of the values: with 4 cross-sections the line must hold 5.
  d.needs(1 + initnumber);
  for (int k = 1; k <= initnumber; ++k) {
    d.need(initarray[k]);
    if (initarray[k] < 1 || initarray[k] > xnumber)
      d.refuse("cross-section no. %d is %d; it must lie within 1 .. %d, the first value of G 1 as it stands here", k,
               initarray[k], xnumber);
    // For k = 1 this compares with entry 0, which the reader never fills and initLinesDefault sets
    // to 0, so a first line of 1 or more passes. Equal neighbours pass too: 3, 3, 7 is accepted,
    // while 3, 7, 5 is refused at k = 3.
    if (initarray[k] < initarray[k - 1])
      d.refuse("cross-section no. %d (%d) lies below the one before it (%d); they rise", k, initarray[k],
               initarray[k - 1]);
  }
}

void initLinesDefault() {
  initnumber = 0;
  std::memset(initarray, 0, sizeof initarray);
}

// The counter is raised before anything is read, so patches are numbered from 1 and the last
// usable index is kMaxWallPatches - 1. The tests below run from the direction to the ranges, each
// relying on those before it.
void readWallPatch(DataSetRead& d) {
  ++MWallNo;
  if (MWallNo >= kMaxWallPatches)
    d.refuseWith(1, "Input error for W 4 in control\nMWallNo = %d, too large\n", MWallNo);
  const int n = MWallNo;
  WallPatch& w = MWall[n];
  // The order of these pointers is the order of the values in the file. They point into the
  // record, so the values are already stored in MWall when they are tested.
  int* fields[7] = {&w.dir, &w.posneg, &w.node, &w.first1, &w.last1, &w.first2, &w.last2};
  d.needs(7);
  for (int* f : fields) d.need(*f);

  // The direction comes first because it selects the grid sizes that the later tests compare with.
  if (w.dir < 1 || w.dir > 3)
    d.refuseWith(1,
                 "Input error for W 4 in control\nMWall(%d).dir = %d\n"
                 "W 4: the direction (value no. 1) is %d; it must be 1, 2 or 3\n",
                 n, w.dir, w.dir);
  if (w.posneg < -1 || w.posneg > 1)
    d.refuseWith(1,
                 "Input error for W 4 in control\nMWall(%d).posneg = %d\n"
                 "W 4: the side (value no. 2) is %d; it must be -1, 0 or 1\n",
                 n, w.posneg, w.posneg);
  // Only the lower ends and the order are tested here; the upper limits follow once the grid sizes
  // are known. A patch one cell wide, such as 4 .. 4, passes.
  if (w.first1 < 1 || w.first2 < 1 || w.first1 > w.last1 || w.first2 > w.last2)
    d.refuseWith(1,
                 "Input error for W 4 in control\nA-MWall(%d)\n"
                 "W 4: the ranges of the patch are %d .. %d (values no. 4 and 5) and %d .. %d (values no. 6 and 7); "
                 "each must start at 1 or above and end at or after its start\n",
                 n, w.first1, w.last1, w.first2, w.last2);
  int g[3];
  // g[0] is the size along the patch direction and limits the node; g[1] and g[2] are the sizes
  // across it and limit the first and second range.
  wallPatchLimits(w.dir, g);
  if (w.node < 1 || w.node > g[0])
    d.refuseWith(1,
                 "Input error for W 4 in control\nA-MWall(%d).node = %d\n"
                 "W 4: the grid line of the patch (value no. 3) is %d; it must lie within 1 .. %d, the G 1 size in "
                 "direction %d\n",
                 n, w.node, w.node, g[0], w.dir);
  // Testing the ends is enough, since each start was shown above not to exceed its end.
  if (w.last1 > g[1] || w.last2 > g[2])
    d.refuseWith(1,
                 "Input error for W 4 in control\nB-MWall(%d)\n"
                 "W 4: the patch runs to %d (value no. 5) and %d (value no. 7); they must be at most %d and %d, the G 1 "
                 "sizes across direction %d\n",
                 n, w.last1, w.last2, g[1], g[2], w.dir);
}

}  // namespace

// Gives the grid size along dir, then the two sizes across it. With a grid of 20 by 10 by 5,
// direction 2 gives 10, 20, 5. The table is built anew at each call, so it follows the grid sizes
// as they stand then; making it static would freeze those of the first call.
void wallPatchLimits(int dir, int limits[3]) {
  const int sizes[4][3] = {{0, 0, 0}, {xnumber, ynumber, znumber}, {ynumber, xnumber, znumber},
                           {znumber, xnumber, ynumber}};
  // A direction outside 1 .. 3 takes row 0, so the limits are all 0 and no index from 1 up fits
  // them.
  const int* g = sizes[dir >= 1 && dir <= 3 ? dir : 0];
  for (int k = 0; k < 3; ++k) limits[k] = g[k];
}

namespace {

// The counter and the records are reset together, so the next W 4 fills entry 1 again.
void wallPatchesDefault() {
  MWallNo = 0;
  std::memset(MWall, 0, sizeof MWall);
}

// Points are numbered from 1 like the wall patches, and the capacity is tested before the new
// index is used to store anything.
void readFixedPoint(DataSetRead& d) {
  ++FastNo;
  if (FastNo >= MaxFastPoints) d.refuseWith(1, "Error, too many W 6 data sets\n");
  d.needs(2);
  d.need(iFast[FastNo]);
  d.need(jFast[FastNo]);
  int i = iFast[FastNo], j = jFast[FastNo];
  // Index 0 is accepted as well as 1 up to the grid size, unlike the node of W 4, which starts at
  // 1.
  if (i < 0 || j < 0 || i > xnumber || j > ynumber)
    d.refuseWith(1, "Input error for W 6 in control: fixed point %d outside the grid\n", FastNo);
}

void fixedPointsDefault() {
  FastNo = 0;
  std::memset(iFast, 0, sizeof iFast);
  std::memset(jFast, 0, sizeof jFast);
}

// The file gives type, i and j, then strength and decay.
void readAttraction(DataSetRead& d) {
  ++AttractNo;
  // Here the index kMaxAttractions itself may be used, whereas W 4 and W 6 stop one below their
  // constants. Attract therefore needs one entry more than kMaxAttractions.
  if (AttractNo > kMaxAttractions) d.refuseWith(1, "Error, too many W 7 data sets\n");
  AttractRecord& a = Attract[AttractNo];
  d.needs(5);
  d.need(a.type);
  d.need(a.i);
  d.need(a.j);
  // The three integers are tested before strength and decay are read, so a bad type or position is
  // reported even if the rest of the line is unusable.
  if (a.i < 0 || a.j < 0 || a.i > xnumber || a.j > ynumber || a.type < 0 || a.type > 3)
    d.refuseWith(1, "Integer error, for data set W 7, %d\n", AttractNo);
  d.need(a.strength);
  d.need(a.decay);
}

void attractionsDefault() {
  AttractNo = 0;
  std::memset(Attract, 0, sizeof Attract);
}

// ---- P: printing and plotting ------------------------------------------

void checkPlotPlane(DataSetRead& d) {
  // j and k may reach one past the grid size: with ynumber 10, j runs over 0 .. 11. The limits are
  // the G 1 values at the time of this call.
  if (xnode < 1 || ynode < 0 || ynode > ynumber + 1 || znode < 1 || znode > znumber + 1 || lnode < 0 ||
      lnode > lnumber)
    d.refuse("the plane i %d, j %d, k %d, size %d must have i at least 1, j within 0 .. %d, k within 1 .. %d and the "
             "size within 0 .. %d (from G 1 as it stands here)",
             xnode, ynode, znode, lnode, ynumber + 1, znumber + 1, lnumber);
}

// Equal limits pass. OGLminmax is set only after the test and marks the limits as given; the
// defaults of the P 6 row set it back to 0.
void checkPlotLimits(DataSetRead& d) {
  if (OGLmin > OGLmax) d.refuse("the lower limit (%g) must not exceed the upper (%g)", OGLmin, OGLmax);
  OGLminmax = 1;
}

// P 12 (cross sections) and P 13 (longitudinal sections): start, count, then
// the count's grid lines, each tested right after its read.
void readPlotList(DataSetRead& d) {
  // One reader serves both data sets: the references and the pointer below select the globals, so
  // the rest of the code writes straight into the cross or the longitudinal set.
  const bool cross = d.number == 12;
  int& start = cross ? PlotCrossStart : PlotLongStart;
  int& count = cross ? PlotCrossNo : PlotLongNo;
  int* list = cross ? PlotCross : PlotLong;
  // The count is tried only after the start was read, so got reaches 2 only when both were
  // converted.
  int got = 0;
  if (d.s.readInt(start)) {
    ++got;
    if (d.s.readInt(count)) ++got;
  }
  // The upper limit on the count protects the list in the loop below, which fills index 1 up to
  // the count. A count of 0 is accepted and reads no lines.
  if (got != 2 || start < 1 || count > kMaxPlotLines) d.refuseWith(1, "Error 1 reading P %d data set\n", d.number);
  for (int k = 1; k <= count; ++k) {
    bool ok = d.s.readInt(list[k]);
    // Consumes the white space behind the number, as the trailing blank of " %d " does.
    d.s.skipSpace();
    // The upper limit is a fixed 10000 rather than a grid size, so this test does not depend on G
    // 1.
    if (!ok || list[k] < 1 || list[k] > 10000) d.refuseWith(1, "Error 2 reading P %d data set\n", d.number);
  }
}

// Clears both lists, although only the P 12 row names it; the P 13 row has no defaults function of
// its own. The starts and counts are listed with their presets in the values of the two rows.
void plotListsDefault() {
  std::memset(PlotCross, 0, sizeof PlotCross);
  std::memset(PlotLong, 0, sizeof PlotLong);
}

// P 10: a negative interval works as its size (the flow iterations test the
// remainder), which the file does not say: the log does.
void warnNegativeInterval(DataSetRead& d) {
  if (d.count < 1 || PrintRes >= 0) return;
  // Widened before the sign change, as in checkSurfaceInterval. An interval of -50 is logged as
  // 50.
  const long long size = -static_cast<long long>(PrintRes);
  logf("Warning for P 10 in control: the interval %d is negative; the flow computation takes it as %lld and "
       "writes numbered result files every %lld iteration%s, as with P 10 %lld\n",
       PrintRes, size, size, size == 1 ? "" : "s", size);
}

// Tests only the upper ends of the window, because they depend on the grid; the fixed lower bounds
// stand in the P 16 row. With xnumber 20 the window may end at i 21.
void checkPrintWindow(DataSetRead& d) {
  if (PrintIEnd > xnumber + 1 || PrintJEnd > ynumber + 1)
    d.refuse("the window ends at i %d, j %d; it must end at most at i %d, j %d (the first two values of G 1 plus one, "
             "as they stand here)",
             PrintIEnd, PrintJEnd, xnumber + 1, ynumber + 1);
}

// One record per data set; the file gives i1, i2, istep, j1, j2, jstep.
void readVelocityBox(DataSetRead& d) {
  ++NoVProfiles;
  if (NoVProfiles >= kMaxVProfiles) d.refuseWith(-99, "Error for reading P 17 data set no. %d\n\n", NoVProfiles);
  VelocityBox& b = VProfiles[NoVProfiles];
  int* fields[6] = {&b.i1, &b.i2, &b.istep, &b.j1, &b.j2, &b.jstep};
  int got = 0;
  // Reading stops at the first value that fails, so got stays below 6 and the test after the loop
  // refuses the record. Fields read before that point are already stored.
  for (int* f : fields) {
    if (!d.s.readInt(*f)) break;
    ++got;
  }
  if (got != 6 || b.i1 > b.i2 || b.j1 > b.j2)
    d.refuseWith(-99, "Error for reading P 17 data set no. %d\n\n", NoVProfiles);
}

void velocityBoxesDefault() {
  NoVProfiles = 0;
  std::memset(VProfiles, 0, sizeof VProfiles);
}

// Cross sections written with the interpolated results.
void readCrossPrint(DataSetRead& d) {
  // The read stands first in the condition, so the range is tested only on a count that was read.
  // Index 0 is unused, which leaves kMaxCrossPrint - 1 sections at most.
  if (!d.s.readInt(NoCrossPrint) || NoCrossPrint < 1 || NoCrossPrint >= kMaxCrossPrint)
    d.refuseWith(-99, "Error for P 18 data set in control file\n\n");
  // Each section must lie strictly below xnumber - 2: with xnumber 20, 17 is the last one
  // accepted.
  for (int k = 1; k <= NoCrossPrint; ++k)
    if (!d.s.readInt(CrossPrint[k]) || CrossPrint[k] <= 0 || CrossPrint[k] >= xnumber - 2)
      d.refuseWith(-99, "Error for number %d on P 18 data set in control file\n\n", k);
}

void crossPrintDefault() {
  NoCrossPrint = 0;
  std::memset(CrossPrint, 0, sizeof CrossPrint);
}

}  // namespace

// Each row ties a letter and number to its globals with their presets, and to the hooks above. The
// first argument of a bound is the position in values, counted from 0, so atMost(2, 10000) in W 1
// limits level. Rows marked AddsRecord are those whose reader raises a record counter; a new
// reader of that kind needs the mark and a defaults function that resets the counter. Designated
// initializers must keep the order in which DataSet declares its members.
std::vector<DataSet> datasetsKWP() {
  return {
      // K
      {.letter = 'K', .number = 1, .values = {I(iterGlobalMax, 40000), I(IterSurface, 50000)}, .after = checkSurfaceInterval},
      {.letter = 'K', .number = 2, .values = {I(FlagWall, 0), I(FlagRoof, 1)}, .bounds = {range(0, 0, 1), range(1, 0, 1)},
       .message = "Input error for K 2 in control"},
      {.letter = 'K', .number = 3, .message = "Input error for K 3 in control", .reader = readEquationTable,
       .defaults = relaxDefault},
      {.letter = 'K', .number = 4, .message = "Input error for K 4 in control", .reader = readEquationTable,
       .defaults = sweepsDefault},
      {.letter = 'K', .number = 5, .message = "Input error for K 5 in control", .reader = readEquationTable,
       .defaults = blockcorrDefault},
      {.letter = 'K', .number = 6, .message = "Input error for K 6 in control", .reader = readEquationTable,
       .defaults = souDefault},

      // W
      {.letter = 'W', .number = 1, .values = {D(ManningInit, 50.0), D(discharge, 1.0), D(level, 1.0)},
       .bounds = {range(0, 1, 1800), range(1, 1e-10, 1e15), atMost(2, 10000)},
       .message = "Input error for W 1 in control", .after = levelGiven, .defaults = levelNotGiven},
      {.letter = 'W', .number = 2, .message = "Input error for W 2 in control", .reader = readInitLines,
       .defaults = initLinesDefault},
      {.letter = 'W', .number = 4, .reader = readWallPatch, .defaults = wallPatchesDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'W', .number = 6, .reader = readFixedPoint, .defaults = fixedPointsDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'W', .number = 7, .reader = readAttraction, .defaults = attractionsDefault, .repeat = Repeat::AddsRecord},

      // P
      {.letter = 'P', .number = 1},  // a data set without values
      {.letter = 'P', .number = 2,
       .values = {D(xscale, 1.0), D(yscale, 1.0), D(zscale, 1.0), D(movex, 0), D(movey, 0)}},
      {.letter = 'P', .number = 3, .values = {I(xnode, 2), I(ynode, 2), I(znode, 2), I(lnode, 1)},
       .message = "Input error for P 3 in control", .after = checkPlotPlane},
      {.letter = 'P', .number = 4, .values = {C(graph, 'g')}},
      {.letter = 'P', .number = 5, .values = {I(OGLindex, 0)}},
      {.letter = 'P', .number = 6, .values = {D(OGLmin, 0), D(OGLmax, 0)}, .required = 2,
       .message = "Input error for P 6 in control", .after = checkPlotLimits, .defaults = [] { OGLminmax = 0; }},
      {.letter = 'P', .number = 7, .values = {C(VerHorPar, 0)}},
      {.letter = 'P', .number = 8, .values = {I(FlagGraphAvg, 0)}},
      {.letter = 'P', .number = 9, .values = {I(PrintComp, 0)}},
      {.letter = 'P', .number = 10, .values = {I(PrintRes, 0)}, .after = warnNegativeInterval},
      {.letter = 'P', .number = 11, .values = {I(PrintSpecials, 0)}},
      {.letter = 'P', .number = 12, .values = {I(PlotCrossStart, 0), I(PlotCrossNo, 0)}, .reader = readPlotList,
       .defaults = plotListsDefault},
      {.letter = 'P', .number = 13, .values = {I(PlotLongStart, 0), I(PlotLongNo, 0)}, .reader = readPlotList},
      {.letter = 'P', .number = 14, .values = {D(TimeTimerPrint, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error reading P 14 data set\n"},
      {.letter = 'P', .number = 15, .values = {I(PrintResAlways, 0)}, .bounds = {atLeast(0, 0)}, .required = 1,
       .message = "Error reading P 15 data set\n"},
      {.letter = 'P', .number = 16, .values = {I(PrintIStart, 0), I(PrintIEnd, 0), I(PrintJStart, 0), I(PrintJEnd, 0)},
       .bounds = {atLeast(0, -1), atLeast(2, 1)}, .required = 4, .message = "Error reading P 16 data set\n",
       .after = checkPrintWindow},
      {.letter = 'P', .number = 17, .reader = readVelocityBox, .defaults = velocityBoxesDefault, .repeat = Repeat::AddsRecord},
      {.letter = 'P', .number = 18, .reader = readCrossPrint, .defaults = crossPrintDefault},
  };
}

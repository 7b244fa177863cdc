// The values that changed nothing in the run, of the grid: W 1, G 13 and F 449 once the grid is made, and
// at the end of a flow the carry-over to a changed grid, the grid rules and stability values, the
// shoreline treatment and the adaptive variants where no grid of the run gave them anything.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "io/unused_values_subjects.h"
#include "io/unusedvalues.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/correctionsmet.h"
#include "state/drivers.h"
#include "state/flowstate.h"
#include "state/gridcarry.h"
#include "state/gridrulecounts.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"
#include "state/transient.h"

namespace {

// F 98 1 solves the lines of the block correction across the blocks as one
// sequence: the j-lines of every block in turn, and the i-lines from
// column 2 through every block. On a grid of one block of the correction,
// active and whose window starts at column 2 along i and j, those are the
// lines of F 98 0, with the same neighbours in line.
void warnBlockLinesOfOneBlock() {
  static bool said = false;
  // Where no flow calls the correction the reading has named F 98 already.
  if (said || givenLineCount('F', 98) < 1 || BlockMethodFlag != 1 || !controlchecks::blockCorrectionCalled()) return;
  int blocks = 0;
  const BlockRecord* only = nullptr;
  for (int n = 1; n <= NoBlocks && n < 100; ++n)
    if (block[n].kind == 0) {
      ++blocks;
      only = &block[n];
    }
  if (blocks != 1 || only->active != 1 || only->subBed > 0 || only->i1 != 2 || only->j1 != 2) return;
  said = true;
  logf("Warning for F 98 in control: F 98 1 solves the lines of the block correction across the blocks as one "
       "sequence, and the grid has one block, whose lines start at column 2 along i and j: it corrects as F 98 0 "
       "does, block by block, and changes nothing\n");
}

// F 348 joins the edge between blocks 1 and 2 where their lines along j do
// not meet, and scales the fluxes through it: on a grid of one block there is
// no such edge.
// F 191 is the tolerance of the joins of the free sides of cells to those of
// other blocks, which the grid makes only where it has block connections.
void warnJoinToleranceWithoutJoins() {
  static bool said = false;
  if (said || givenLineCount('F', 191) < 1 || NoConnect > 0) return;
  said = true;
  logf("Warning for F 191 in control: F 191 %g is the distance within which the corners of the free sides of cells "
       "of two blocks count as one where the grid joins its blocks, and this grid joins no blocks: it changes "
       "nothing\n",
       ConnectLimit);
}

// The depth-averaged block that the drivers of F 68 1 and 3 (and the
// shallow-water model of F 311) append to a grid of one block is its second
// record, and no block of the grid (the channel under F 68 1 and 3 with
// F 348 1 and 10: its field to the last digit).
void warnUnevenJoinOfOneBlock() {
  static bool said = false;
  if (said || givenLineCount('F', 348) < 1 || UnevenConnect <= 0 || unevenEdgeBlocks()) return;
  said = true;
  const bool depthAveraged = NoBlocks >= 2 && NoBlocks < 100 && block[2].kind == 1;
  logf("Warning for F 348 in control: F 348 %d joins blocks 1 and 2 along their edge where their grid lines do not "
       "meet, and the grid has one block%s: it changes nothing\n",
       UnevenConnect,
       depthAveraged ? " (the block after it is the depth-averaged block of one cell per water column, which has no "
                       "such edge)"
                     : "");
}

// The rows from the first value of F 449 to the second: row 0 is the middle
// row of block 1; row 1, a negative row and a row beyond the block's last
// have no section, and the writer passes them without a word (a row below
// the block's first is named as it is passed).
void warnBedLayerRowsWithoutSection() {
  if (tracerJ2 == 0 || tracerJ2 == -10 || tracerJ2 == -8 || tracerJ2 == -9) return;
  if (tracerJ2 == 1 && tracerJ1 <= 0) return;  // named at reading: the middle row alone
  const int last = block[1].j2;
  long written = 0, none = 0;
  if (tracerJ2 >= tracerJ1) {
    const long span = static_cast<long>(tracerJ2) - tracerJ1 + 1;
    const long negative = tracerJ1 < 0 ? std::min<long>(-static_cast<long>(tracerJ1), span) : 0;
    const long beyond = tracerJ2 > last ? static_cast<long>(tracerJ2) - std::max(last, tracerJ1 - 1) : 0;
    const long rowOne = tracerJ1 <= 1 && tracerJ2 >= 1 ? 1 : 0;
    none = negative + beyond + rowOne;
    written = span - none;
  }
  if (tracerJ2 < tracerJ1) {
    logf("Warning for F 449 in control: F 449 %d %d names no row (its second value lies below its first): it writes "
         "no bed-layer section\n",
         tracerJ1, tracerJ2);
    return;
  }
  if (none == 0) return;
  logf("Warning for F 449 in control: F 449 %d %d writes the bed-layer sections of the rows %d to %d of block 1, "
       "whose rows end at %d; row 1, a negative row and a row beyond the last have no section: it passes %ld of "
       "them, and writes %ld section%s\n",
       tracerJ1, tracerJ2, tracerJ1, tracerJ2, last, none, written, written == 1 ? "" : "s");
}

// F 449 -9 writes the bed-layer sections along and across block 1 only where
// the block's columns along j reach beyond 20; on a smaller block it
// writes the rows from its first value to -9, and a negative row has no
// section. Said once the grid is known, where the reading left the sections
// written: the 3-D ParaView file with more than two bed layers.
void warnBedLayerRowsOfSmallBlock() {
  static bool said = false;
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  if (said || !file3d || NoBedLayers <= 2 || NoBlocks < 1) return;
  if (tracerJ2 != -9) {
    said = true;
    warnBedLayerRowsWithoutSection();
    return;
  }
  if (block[1].j2 > 20) return;
  said = true;
  logf("Warning for F 449 in control: F 449 %d -9 writes the bed-layer sections along and across block 1 only where "
       "block 1 reaches beyond column 20 along j, and its columns end at %d: it writes the rows %d to -9 instead, "
       "and a negative row has no section, so it writes no bed-layer section (a second value of 0 writes the middle "
       "row)\n",
       tracerJ1, block[1].j2, tracerJ1);
}

}  // namespace

void warnUnusedAfterGrid(bool fromKoosurf) {
  static bool w1Named = false;
  if (W1Given && !w1Named) {
    w1Named = true;
    // The backwater curve of letter Q reads both; the level is also the
    // default grid's surface, the thixotropic pressure force's level and the
    // level of the start temperature pattern of F 69 seventh value 2, which
    // only a temperature (F 67 1 with components) takes.
    const bool backwater = runHasLetter('Q');
    const bool temperaturePattern = Seiche7 == 2 && TemperatureFlag == 1 && NoComponents >= 1;
    if (fromKoosurf && !backwater && FlagThixo == 0 && !temperaturePattern)
      logf("Warning for W 1 in control: the water level %g (third value) is not used: the grid of letter Y takes its "
           "water levels from the koosurf file, and only the backwater curve of letter Q, F 236 and F 69 2 read "
           "it\n",
           level);
    if (!backwater)
      logf("Warning for W 1 in control: the discharge %g m3/s (second value) is not used: only the backwater curve "
           "of letter Q reads it; the flow takes its discharges from F 237, the grid file or timei\n",
           discharge);
  }
  warnBlockLinesOfOneBlock();
  warnUnevenJoinOfOneBlock();
  warnJoinToleranceWithoutJoins();
  warnBedLayerRowsOfSmallBlock();
  // A box of G 13 whose columns lie in no block takes no water column out.
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    bool inside = false;
    for (int i = o.i1; i <= o.i2 && !inside; ++i)
      for (int j = o.j1; j <= o.j2 && !inside; ++j) inside = columnInABlock(i, j);
    if (inside) continue;
    const BlockRecord& B = block[1];
    logf("Warning for G 13 in control: the box of columns %d..%d by %d..%d (record %d) lies in no block of the grid "
         "(block 1 holds the columns %d..%d by %d..%d); it takes no water column out and is not used\n",
         o.i1, o.i2, o.j1, o.j2, r, B.i1, B.i2, B.j1, B.j2);
  }
}

namespace {

// The values of F 235 (and the first of F 245) that act in treated
// shoreline columns alone: 13 changes the face fluxes everywhere and 24 the
// eddy viscosity, the others read the triangle codes of the cells or move
// the corners of the treated columns.
bool shorelineOnlyValue(int v) { return v >= 1 && v <= 23 && v != 13; }

}  // namespace

void warnGridCarryOverUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 147) < 1) return;
  // The defaults: 20 sweeps, redistribution 2, extrapolation 2, factors 0.2, 1, 1.
  const bool spread = ExtrapAlgo1 != 2;
  const bool fill = ExtrapIter != 20 || ExtrapAlgo2 != 2 || ExtrapRelVel != 0.2 || ExtrapRelK != 1.0 ||
                    ExtrapRelE != 1.0;
  // The plastic deposits of F 417 take the half heights of the old grid that
  // the second value 2 keeps, in the columns that fall dry.
  const bool spreadActed = CarriedColumnsResized > 0 || FlagPlastics > 0;
  if ((!spread && !fill) || (spread && spreadActed) || (fill && CarriedColumnsWetted > 0)) return;
  said = true;
  const char* what = spread && fill ? "its second value spreads the fields over a water column whose count of cells "
                                      "a grid change alters, and the others fill the columns that a grid change "
                                      "wets (no cells before it)"
                     : spread       ? "its second value spreads the fields over a water column whose count of cells "
                                      "a grid change alters (both counts 2 or more)"
                                    : "the values other than the second fill the columns that a grid change wets (no "
                                      "cells before it)";
  logf("Warning for F 147 in control: F 147 %d %d %d %g %g %g changed nothing: %s, and no grid change of this run %s\n",
       ExtrapIter, ExtrapAlgo1, ExtrapAlgo2, ExtrapRelVel, ExtrapRelK, ExtrapRelE, what,
       spread && fill ? "altered or wetted a column" : spread ? "altered a column's count" : "wetted a column");
}

// F 518 1 scales the velocities carried to a column that a grid change
// deepened (cell by cell: the same count, or one cell on either side) by the
// ratio of the old depth to the new. A grid made once, or changes that
// deepened no such column, leave the run as it was.
void warnGridCarryScaleUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 518) < 1 || FlagScaleInterpol != 1 || CarriedColumnsDeepened > 0) return;
  said = true;
  logf("Warning for F 518 in control: F 518 1 scales the velocities carried to a water column that a grid change "
       "deepened by the ratio of its depths, and no grid change of this run deepened a column: it changed nothing\n");
}

// F 554 relaxes the pressures of neighbouring cells after a grid change has
// carried the fields over from the grid before it; a run that made its grid
// once (the first grid carries nothing: every field starts at 0) gives it
// nothing to relax.
void warnPressureSmoothingUnmet() {
  static bool said = false;
  const int passes = FlagConnectStability;
  if (said || givenLineCount('F', 554) < 1 || passes < 1 || passes > 99 || CarriedColumnsFromOldGrid > 0) return;
  said = true;
  logf("Warning for F 554 in control: F 554 %d relaxes the pressures of neighbouring cells after a grid change "
       "carries the fields over, and this run made its grid once (no grid change carried a column): it changed "
       "nothing\n",
       passes);
}

void warnOneCellSourceUnmet() {
  static bool said = false;
  if (said || OneCellSource != 1 || DeadEndCellsMarked > 0) return;
  said = true;
  logf("Warning for F 96 in control: F 96 1 adds 1000 x volume to the diagonal of the dead-end cells (cells that "
       "water enters from one side at most), and no grid of this run had one: it changed nothing\n");
}

// The wedge collapse of F 299 joins the upper corner of a vertical cell edge
// whose top stands less than 1e-8 m above its bottom (or below it) to the
// point of its lower corner. Where every corner it joined stood within 1e-8 m
// of the point it took (the channel's within 1.5e-11 m), it moved no corner
// by what the grid file writes (1e-6 m), and the flow differs by round-off; a
// corner moved 1e-8 m or farther (an edge turned down) changes the cell, and
// nothing is said.
void warnWedgeCornersUnmet() {
  static bool said = false;
  const int v = FlagUnstrucWedge;
  if (said || v < 1 || !(WedgeJoinFarthest < 1e-8)) return;
  said = true;
  char what[320];
  if (WedgeCornersJoined < 1)
    std::snprintf(what, sizeof what, "no grid this run built had such an edge: it changed nothing");
  else
    std::snprintf(what, sizeof what,
                  "in the grids this run built it joined %ld corners, the farthest %.3g m from the point it took: it "
                  "moved no corner by as much as 1e-8 m (the grid file writes the coordinates to 1e-6 m), and "
                  "changed only which points the cells share",
                  WedgeCornersJoined, WedgeJoinFarthest);
  logf("Warning for F 299 in control: F 299 %d joins the upper corner of a vertical cell edge whose top stands less "
       "than 1e-8 m above its bottom to the point of its lower corner (wedge cells), and %s; beside that it writes "
       "two lines to boogie after each grid it builds\n",
       v, what);
}

// The edge rules of F 492 1 and 2 raise the dry grid lines between wet
// columns in every grid build; the shoreline step of the grid generator (F
// 102 above 0) also finds a column's neighbours by another rule under any
// value other than 0. Where no build of the run had such a line, and no
// shoreline step ran, the value changed nothing.
void warnEdgeRulesUnmet() {
  static bool said = false;
  const int v = FlagGridStabFix1;
  if (said || givenLineCount('F', 492) < 1 || (v != 1 && v != 2) || EdgeLinesRaised > 0 || FlagMinLevUnstruc > 0)
    return;
  said = true;
  logf("Warning for F 492 in control: F 492 %d changed nothing: it raises the dry grid lines between wet columns "
       "when the grid is built, and no grid of this run had one\n",
       v);
}

void warnPondSearchUnmet() {
  static bool said = false;
  // F 394 2 also runs the second stability pass of the second generator
  // where F 506 has not run it already.
  const bool secondPass = FlagRemovePonds == 2 && UMethod2 > 0 && FlagOrderRemovePonds > 0;
  if (said || FlagRemovePonds <= 0 || PondColumnsTakenOut > 0 || secondPass) return;
  said = true;
  const char* seen = PondSearches > 0 ? "no grid of this run had one"
                                      : "it searches only the grids built after the first (on which the discharge "
                                        "groups list the water columns at their faces), and this run built no other";
  logf("Warning for F 394 in control: F 394 %d takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and %s: it changed nothing\n",
       FlagRemovePonds, seen);
}

// The stability rules of the grid at dry and shallow columns and corners
// each given one that changed no count or level of any grid of the run.
void warnGridRulesUnmet() {
  static bool said[5] = {};
  const struct {
    int number, value;
    long changes;
    const char* does;
  } rules[] = {
      {383, FlagGridStab6, GridStab6Changes,
       "limits the level counts of the grid lines at dry diagonal corners (1) or by the smallest counts around them "
       "(2)"},
      {380, FlagGridStab7, GridStab7Changes,
       "takes dry and shallow columns out of the grid, or levels or raises the corners of shallow ones (1 to 8)"},
      {391, FlagGridStab8, GridStab8Changes,
       "cuts a lone deep corner at an outer corner of the wet area to 2 levels (2 also lifts the lone deep corner "
       "of a shoreline column of F 102 to the least cell height below the point above it)"},
      {508, FlagGridStab9, GridStab9Changes,
       "limits the level counts of the grid lines next to dry lines to those of their wet neighbours (1 to 3), or "
       "raises them to 2 (4)"},
      // Only where a grid was made after a wet one: else the reading says it.
      {430, LimitExpansionGrids > 0 ? FlagLimitExpansion : 0, LimitExpansionChanges,
       "keeps a column of a grid made anew dry unless a side neighbour was wet in the grid before"},
  };
  static_assert(std::size(rules) == std::size(said));
  for (std::size_t k = 0; k < std::size(rules); ++k) {
    const auto& r = rules[k];
    if (said[k] || givenLineCount('F', r.number) < 1 || r.value == 0 || r.changes > 0) continue;
    // Where the level counts divide no column that a computation reads, the
    // reading has named F 383 whatever it changed.
    if (r.number == 383 && controlchecks::columnDivisionUnread()) continue;
    said[k] = true;
    logf("Warning for F %d in control: F %d %d %s, and it changed no count or level of any grid of this run: it "
         "changed nothing\n",
         r.number, r.number, r.value, r.does);
  }
}

// The values of F 159 other than its defaults whose stability rules of the
// grid met nothing in the grids of the run: the first and fourth values 0
// leave out a rule of the defaults that would have emptied no column, the
// second and fifth values 1 and above pick rules that changed nothing. The
// flush of F 219 may switch the second and fifth values, and a slide
// computation reads the first value as well: beside them nothing is said.
// (The sub-bed block of F 236 2 only keeps a flag of the first value in its
// block record, which no computation reads.)
void warnGridStabilityValuesUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 159) < 1) return;
  said = true;
  if (FlagGridStab1 != 1 && GridStab1Met == 0 && !SlideGridRuleRead)
    logf("Warning for F 159 in control: the first value of F 159 (%d) leaves out the rule of 1 (the default), which "
         "empties the water columns with fewer than two connected side neighbours, and no grid of this run had such "
         "a column: it changed nothing\n",
         FlagGridStab1);
  if (FlagGridStab2ori != 0 && FlagFlush <= 0 && GridStab2Changes == 0)
    logf("Warning for F 159 in control: the second value of F 159 (%d) picks the rules of the grid at shallow and "
         "dry grid lines (1 to 14: dry pairs opened or closed, shallow edges deepened, side links cut), and it "
         "changed no count, level or link of any grid of this run: it changed nothing\n",
         FlagGridStab2ori);
  if (FlagGridStab4 == 0 && GridStab4Met == 0)
    logf("Warning for F 159 in control: the fourth value of F 159 (0) leaves out the rule of 1 (the default), which "
         "empties the water columns without a connected side neighbour, and no grid of this run had such a column: "
         "it changed nothing\n");
  if (FlagGridStab5ori == 1 && FlagFlush <= 0 && GridStab5Changes == 0)
    logf("Warning for F 159 in control: the fifth value of F 159 (1) lowers the bed of the wet corners of the wet "
         "columns to the larger least depth of the level rules (%g m here: F 86, F 94, or under a first value of F 94 "
         "below 0 a tenth of the root of the largest column area) below their water level, and no such corner of any "
         "grid of this run lay higher: it changed nothing\n",
         MinVertDist1);
}

// F 193 is the area below which a boundary face counts as tiny. A value
// acts only on the faces whose area lies between it and the default, and
// only where the other judgement gives such a face another flag (or, under
// F 159 fifth value 5 and 6, cuts a face between two cells): grids whose
// smallest faces lie far below both, or far above, are as without it.
// A run whose every flow is the depth-averaged driver's (F 68 3), without
// components or a sediment loop, reads the flow flags of its own block's
// faces alone: the wall laws and the turbulence of its cells; the faces of
// the three-dimensional grid take the copied velocities (the channel with F
// 193 0: its closed faces of 0 m2 took the flags of walls, its field to the
// last digit).
void warnTinyFaceAreaUnmet() {
  static bool said = false;
  if (said || givenLineCount('F', 193) < 1) return;
  const bool blockFlagsOnly =
      controlchecks::noVerticalExchange() && NoComponents <= 0 && !runHasLetter('S') && !runHasLetter('I');
  if (blockFlagsOnly && TinyFaceTestsChanged > 0 && TinyFaceTestsChanged == TinyFaceFlagsChangedOffBlock) {
    said = true;
    logf("Warning for F 193 in control: F 193 %g is the area (m2) below which a boundary face counts as tiny and "
         "takes the flow flag of the shoreline triangles, and it gave %ld faces another flag than the default %g "
         "would, all of them faces of the three-dimensional grid; every flow of this run is the depth-averaged "
         "driver's (F 68 3), which reads the flags of its own block's faces alone: it changed nothing\n",
         SmallNumberUnstruc, TinyFaceFlagsChangedOffBlock, kTinyFaceAreaDefault);
    return;
  }
  if (TinyFaceTestsChanged > 0) return;
  said = true;
  logf("Warning for F 193 in control: F 193 %g is the area (m2) below which a boundary face counts as tiny and takes "
       "the flow flag of the shoreline triangles (a tiny face between two cells is cut under F 159 fifth value 5 "
       "and 6), and no face of the grids of this run lay between it and the default %g where that gave another "
       "flag or cut: it changed nothing\n",
       SmallNumberUnstruc, kTinyFaceAreaDefault);
}

void warnAdaptiveVariantUnmet() {
  static bool said = false;
  // F 137 and F 488 build the grid by generators of their own.
  if (said || AdaptiveVariantActions > 0 || QNFlag > 0 || UMethod2 > 0) return;
  char rule[400];
  switch (UMethod) {
    case 8:
      std::snprintf(rule, sizeof rule,
                    "it leaves out the shoreline step of F 64 11 (corners pulled in, triangle cells), which runs only "
                    "with F 102 above 0 (here %d)",
                    FlagMinLevUnstruc);
      break;
    case 13:
      std::snprintf(rule, sizeof rule,
                    "a water column that had no cells in the grid before stays dry while the mean depth of its four "
                    "corners is below F 162 (here %g m); no column met it",
                    MinVertDist2);
      break;
    case 111:
    case 113:
      std::snprintf(rule, sizeof rule,
                    "a water column whose four corner depths sum below 0 (a corner whose bed lies above the water) "
                    "stays dry; no column met it");
      break;
    case 112:
      std::snprintf(rule, sizeof rule,
                    "a water column whose mean corner depth is below F 162 (here %g m) stays dry; no column met it",
                    MinVertDist2);
      break;
    case 114:
      std::snprintf(rule, sizeof rule,
                    "the corners of a water column with cells whose four corner depths sum below 0 keep at most two "
                    "levels; no column met it");
      break;
    default:
      return;
  }
  said = true;
  logf("Warning for F 64 in control: F 64 %d builds the grid of F 64 11 but for one rule: %s, so no grid of this run "
       "differed from that of F 64 11\n",
       UMethod, rule);
}

void warnCrackGridUnderDepthAveragedDriver() {
  static bool said = false;
  if (said || UMethod != 9 || CrackLinesTraced > 0 || Hydrostatic != 3 || QNFlag > 0 || NoComponents > 0) return;
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0 || MGSNo > 0) return;
  said = true;
  logf("Warning for F 64 in control: F 64 9 divides the water columns of the three-dimensional grid into cells, and "
       "the depth-averaged driver of F 68 3 computes the flow of run letter W on its own block of one cell per water "
       "column, from the bed corners of its lowest cell to the water level, and hands its velocities down each "
       "column unchanged. Only along the cracks of F 64 9 (a bed step between columns of unequal cell counts) do "
       "cells reach below the bed and so into that block, and no grid of this run had one: the division changed "
       "nothing in the flow\n");
}

void warnShorelineOptionsUnmet() {
  static bool said = false;
  if (said || ShorelineColumnsTreated > 0 || FlagTriangleAlgo != 0) return;
  const bool f235 = givenLineCount('F', 235) > 0 && shorelineOnlyValue(FlagCorrTrekant);
  const bool f245 = givenLineCount('F', 245) > 0 && (FlagCorrTrekant == 0 || shorelineOnlyValue(FlagCorrTrekant)) &&
                    (FlagCorrTrekant != 0 || FlagCorrTrekant2 != 0 || FlagCorrTrekant3 != 0);
  if (!f235 && !f245) return;
  said = true;
  constexpr const char* kWhere =
      "acts only in the water columns of a shoreline that the grid generator treats with F 102 above 0 (here %d): a "
      "column beside dry ones, its corner pulled in or its cell collapsed to a triangle, or a dry diagonal; no grid "
      "of this run had one: it changed nothing\n";
  char where[400];
  std::snprintf(where, sizeof where, kWhere, FlagMinLevUnstruc);
  if (f235) logf("Warning for F 235 in control: F 235 %d %s", FlagCorrTrekant, where);
  if (f245)
    logf("Warning for F 245 in control: F 245 %d %d %d %s", FlagCorrTrekant, FlagCorrTrekant2, FlagCorrTrekant3, where);
}

// The shoreline step of F 102 above 0 in the first grid generator (F 64 2..4,
// 11..13, 30..40 and 100 and above) treats the water columns of a shoreline:
// it pulls in a corner of a column beside dry ones, collapses a cell to a
// triangle, moves the corners of shallow edges (F 533) and with 2 raises the
// levels of shallow points over the bed. Where the run's grids had none of
// these, and no other rule of the step runs (another triangle algorithm of F
// 493, the triangle codes of F 235 1..30, F 391 2, F 390 1), it changed
// nothing (the flume, no column of which is dry, equals its run without it).
void warnShorelineStepUnmet() {
  static bool said = false;
  if (said || FlagMinLevUnstruc <= 0 || givenLineCount('F', 102) < 1) return;
  const int m = UMethod;
  const bool step = m == 2 || m == 3 || m == 4 || m == 11 || m == 12 || m == 13 || (m >= 30 && m <= 40) || m >= 100;
  if (!step || QNFlag > 0 || UMethod2 > 0) return;
  if (ShorelineColumnsTreated > 0 || ShorelineCornersMoved > 0) return;
  if (FlagTriangleAlgo != 0 || (FlagCorrTrekant >= 1 && FlagCorrTrekant <= 30) || FlagGridStab8 == 2 ||
      FlagFixGrid == 1)
    return;
  said = true;
  logf("Warning for F 102 in control: F 102 %d treats the water columns of a shoreline in the grid generator (F 64 "
       "%d): a column beside dry ones, its corner pulled in or its cell collapsed to a triangle, or a shallow edge "
       "or point; no grid of this run had one: it changed nothing\n",
       FlagMinLevUnstruc, UMethod);
}

// The options that change nothing in the run in hand, of the grid: the grid generator and its stability
// rules, the grid files, nested blocks, triangles and shorelines, the grid-split prevention and the bed
// interpolation from terrain points.

#include <cstddef>
#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread_checks_subjects.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

// The main driver lowers the grid (F 395) after the tenth inner iteration
// of an outer iteration: F 33 (or F 489 for the first time step of a
// transient or sediment run) must give more than ten.
constexpr int kModifyGridAfter = 10;

bool gridLoweredAtResiduals() {
  const bool firstStepLonger = FirstIterNo > TransInnerIter && (FlagTSC > 0 || transientRun());
  const int inner = firstStepLonger ? FirstIterNo : TransInnerIter;
  return mainDriverComputes() && inner > kModifyGridAfter;
}

// The triangle cells of the shoreline: F 235 10 (or F 245's first value)
// blends their velocities with those of the time step before by the first
// value of F 244, and F 235 8 to 23 relaxes their face fluxes by the second,
// in the main and the modular flow drivers.
bool triangleBlend() { return FlagCorrTrekant == 10; }

bool triangleFluxCorrection() { return FlagCorrTrekant >= 8 && FlagCorrTrekant <= 23; }

std::string triangleContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 235/F 245 %d", FlagCorrTrekant);
  return b;
}

// The terrain points of the file geodata are read by the bed interpolation
// of letter V and the roughness interpolation of letter K.
bool terrainPointsRead() { return runHasLetter('V') || runHasLetter('K'); }

// The crack walls of the bed-layer distribution of F 64 9.
bool crackWalls() { return UMethod == 9; }

// The bed-aligned distributions of the cells (F 64 3, 33 and 4), whose cell
// counts F 231 1 smooths before the grid is built.
bool bedAlignedCells() { return UMethod == 3 || UMethod == 4 || UMethod == 33; }

// The grid-split prevention of F 371: the lowest levels that the moves of
// the free-surface driver keep, and, with a third value above 0, those that
// the bed changes of the sediment loop (letter S) keep before the grid is
// made anew.
bool gridSplitKept() { return driverTail() || (FlagGridsplitBedmove > 0 && runHasLetter('S')); }

// Of the rules of F 371, 12 to 23 keep the fastest row of each cross-section
// and 48 and above trace a deep path through block 1 (which the critical-flow
// levels of F 407 follow).
bool fastestRowKept() { return gridSplitKept() && FlagNoGridSplit >= 12 && FlagNoGridSplit <= 23; }

bool deepPathKept() { return gridSplitKept() && FlagNoGridSplit >= 48; }

// F 162 bounds the mean corner depth of a column in the levels of F 64 13
// (a column that had no cells before) and in the shallow-column rule of
// F 64 112, and of a newly wet column under F 529 1.
bool levelDepthRuleTaken() { return UMethod == 13 || UMethod == 112 || FlagGridStab11 == 1; }

std::string levelDepthRuleContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 64 %d, F 529 %d", UMethod, FlagGridStab11);
  return b;
}

std::string gridSplitContext() {
  char b[48];
  std::snprintf(b, sizeof b, ", F 371 third value %d, run letters ", FlagGridsplitBedmove);
  return surfaceMoveContext() + b + letters();
}

std::string gridSplitRuleContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 371 first value %d, ", FlagNoGridSplit);
  return b + gridSplitContext();
}

std::string bedWallContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 64 %d", UMethod);
  return b;
}

std::string pondsContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 394 %d", FlagRemovePonds);
  return b;
}

// F 192 scales the depth of the level counts of the adaptive distributions
// (F 64 8, 11, 13, 38 and from 100 up), of the second generator (F 488) and
// of the sub-bed block (F 236 2 and above, F 262); the other distributions
// and the generator of the quasi-neighbour grid (F 137) count without it.
bool levelScaleRead() {
  const bool adaptive = UMethod == 8 || UMethod == 11 || UMethod == 13 || UMethod == 38 || UMethod >= 100;
  return (adaptive && QNFlag <= 0) || UMethod2 > 0 || FlagThixo >= 2 || FlagGroundwater > 0;
}

std::string levelScaleContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 64 %d, F 137 %d, F 488 %d, F 236 %d, F 262 %d", UMethod, QNFlag, UMethod2, FlagThixo,
                FlagGroundwater);
  return b;
}

std::string generatorContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 488 %d", UMethod2);
  return b;
}

std::string innerIterationsContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 33 %d inner iterations, F 489 %d, ", TransInnerIter, FirstIterNo);
  return b + driverContext();
}

// The shoreline step of either grid generator: F 102 above 0 beside an F 64
// of that step. Its edge moves (F 533) and its triangle algorithm (F 493)
// act there alone. F 89 bounds how far a dry corner of a shoreline column
// slides along an edge: in the cells of F 64 10, and in that step by its
// edge moves (F 533 above 0) and by the triangle algorithm of F 493 1.
bool shorelineStep() {
  const int m = UMethod;
  const bool step = m == 2 || m == 3 || m == 4 || m == 11 || m == 12 || m == 13 || (m >= 30 && m <= 40) || m >= 100;
  return FlagMinLevUnstruc > 0 && step;
}

bool shoreCornersMoved() { return UMethod == 10 || (shorelineStep() && (FlagHorMove > 0 || FlagTriangleAlgo == 1)); }

std::string shoreCornersContext() {
  char b[64];
  std::snprintf(b, sizeof b, "F 64 %d, F 102 %d, F 533 %d, F 493 %d", UMethod, FlagMinLevUnstruc, FlagHorMove,
                FlagTriangleAlgo);
  return b;
}

// The level table of the second grid generator: F 488 1 computes it from the
// bed and water levels unless G 3 gives one.
bool generatedLevelTable() { return UMethod2 == 1 && FlagReadG3 == 0; }

std::string levelTableContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 488 %d, G 3 %s", UMethod2, FlagReadG3 != 0 ? "given" : "not given");
  return b;
}

// The pond removal of F 394 (above 0) empties the columns of closed ponds;
// F 542 1 clears their pressures.
std::string pondContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 394 %d", FlagRemovePonds);
  return b;
}

// The bed interpolation of letter V takes the first value of F 47 with the
// debug letter D of F 1 only, and a radius (second value) up to 10000 m.
bool bedInterpolationSame() {
  const bool first = debugging != 'D' || InterLimit == defaultOf('F', 47, 0);
  return first && InterALimit > 10000.0;
}

constexpr const char* kDeepPath =
    "acts only in the deep path of the grid-split prevention of F 371 48 and above, which keeps the levels in the "
    "moves of the free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30, where K 2 lets the "
    "surface move) and, with a third value above 0, in the bed changes of the sediment loop (letter S)";

// The grid generator reads F 159 in every run that builds a grid.
std::string gridRuleContext() { return "the stability rules of the grid generator"; }

const UnusedOption kRows[] = {
    {140, 'F', 47, [] { return runHasLetter('V'); },
     "sets the search of the terrain points in the bed interpolation of letter V only", bedInterpolationSame,
     "the first value acts only with the debug letter D of F 1, and a radius (second value) above 10000 m searches "
     "the terrain points without one, as the default 1e10 does",
     lettersContext},
    // F 94 sets the least vertical distance of F 86 to its second value as
    // well, so a line with the default values still changes it (0.001 by
    // default to 0.01); only an F 86 after it sets all three again.
    {290, 'F', 94, always, "", [] {
       const std::size_t own = namedDataSetAt({'F', 94}), later = namedDataSetAt({'F', 86});
       return own != std::string::npos && later != std::string::npos && later > own;
     },
     "F 86, given after it, sets the least vertical distance and both depths of the level rules again (the values "
     "named are those F 86 gives them)"},
    {310, 'F', 112, gridFileRead,
     "generates the grid of a grid file again, with 1 where letter U reads the file unstruc and with 2 where letter "
     "B reads the file alldata",
     [] { return !(FlagNewGrid == 1 && unstrucRead()) && !(FlagNewGrid == 2 && runHasLetter('B')); },
     "only 1 generates the grid of the file unstruc (letter U) again and 2 that of the file alldata (letter B); "
     "other values only leave out the note on the water level of the file koordina",
     lettersContext},
    {320, 'F', 126, nestedBlocks,
     "leaves out the coupling of nested blocks to the coarse grid (their donor cells and the terms from them), which "
     "only a grid file (letter U or B) or the refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    {340, 'F', 129, [] { return runHasLetter('V'); },
     "selects the variant of the bed interpolation from the terrain points of letter V only",
     [] { return FlagBedInterpol < 1 || FlagBedInterpol > 2; },
     "only 1 (the nearest points of the four quadrants weighed along the two diagonals) and 2 (grid lines far from "
     "every point left to a fill-in over block 1) select a variant of their own; other values interpolate as 0 does",
     lettersContext},
    // The third value of F 159 is kept and read by no rule of the grid.
    {390, 'F', 159, never,
     "is read by no computation; the other four values pick the stability rules of the grid", nullptr,
     nullptr, surfaceContext, 3},
    // The fourth value empties the columns without a connected side
    // neighbour as 1 does from 5 on (5 also the mostly dry edge columns); the
    // fifth picks corner rules 1 to 8 and above them none, as 0 does (also
    // where the flush of F 219 switches it to 2 and back).
    {400, 'F', 159, always, "", [] { return FlagGridStab4 >= 6; },
     "above 5 it empties the water columns without a connected side neighbour, as the default 1 does (0 leaves them, "
     "2 gives the grid lines of the block's edges the inner count instead, 5 also empties the mostly dry edge "
     "columns)",
     gridRuleContext, 4},
    {410, 'F', 159, always, "", [] { return FlagGridStab5 >= 9; },
     "only 1 to 8 pick a rule for the levels of the corners of the grid (above 8 the corners are levelled as the "
     "default 0 levels them)",
     gridRuleContext, 5},
    {430, 'F', 162, levelDepthRuleTaken,
     "gives the least mean corner depth of a water column only to the grid rules of F 64 13 (a column that had no "
     "cells before) and F 64 112 and to the rule of F 529 1 (a newly wet column)",
     nullptr, nullptr, levelDepthRuleContext},
    {620, 'F', 209, always, "", [] { return !(MaxDepth209 > 0.0) && FlagMPI <= 0; },
     "only a depth above 0 sets the largest depth the grid is built to; 0 and below leave the depth the grid finds, "
     "as the default -1 does (a value below 0 differs only beside the divided grid of F 308)"},
    {670, 'F', 225, terrainPointsRead,
     "scales the coordinates of the terrain points of the file geodata, which only the bed interpolation of letter "
     "V and the roughness interpolation of letter K read",
     nullptr, nullptr, lettersContext},
    {710, 'F', 231, bedAlignedCells,
     "smooths the cell counts of the bed-aligned distributions of F 64 3, 33 and 4 only",
     [] { return FlagGridIter != 1; }, "only 1 smooths the cell counts", bedWallContext},
    {720, 'F', 232, crackWalls, "finds the cracks of the bed-layer distribution of F 64 9 only", nullptr, nullptr,
     bedWallContext},
    {760, 'F', 238, nestedBlocks,
     "acts only at the top of nested blocks, which only a grid file (letter U or B) or the refined block of F 130 "
     "gives",
     [] { return FlagNestTop < 1 || FlagNestTop > 5; },
     "selects nothing (1 and 2 set the top or the bottom level of the nested blocks to the second value, 3 to 5 "
     "take their surface or their pressure from the coarse grid)",
     nestContext},
    {810, 'F', 244, triangleBlend,
     "blends the velocities of the triangle cells of the shoreline with those of the time step before under F 235 "
     "10 only",
     [] { return relaxTrekant1 == 0.0; }, "a weight of 0 keeps the new velocities", triangleContext, 1},
    {820, 'F', 244, triangleFluxCorrection,
     "relaxes the face fluxes of the triangle cells of the shoreline under F 235 8 to 23 only",
     [] { return relaxTrekant2 == 0.0; }, "a relaxation of 0 leaves every flux as it is", triangleContext, 2},
    {940, 'F', 261, nestedBlocks,
     "draws the coarse cells under nested blocks towards their fine cells only, which only a grid file (letter U or "
     "B) or the refined block of F 130 gives",
     [] { return FlagCoupledNesting == 0 || FlagCoupledNesting == 10 || FlagCoupledNesting > 19; },
     "selects no coupling (1 to 9 and 11 to 19 do)", nestContext},
    {950, 'F', 263, gridFileRead,
     "replaces the update mode of a discharge group only where a grid file (letter U or B) gives the groups; the "
     "groups of a generated grid keep mode 0",
     nullptr, nullptr, lettersContext},
    {970, 'F', 276, unstrucRead,
     "sets the levels of the discharge groups of the grid file that letter U reads only", nullptr, nullptr,
     lettersContext},
    {1000, 'F', 280, nestedBlocks,
     "interpolates the fluxes at the faces of nested blocks only, which only a grid file (letter U or B) or the "
     "refined block of F 130 gives",
     nullptr, nullptr, nestContext},
    // F 311 1 appends the depth-averaged block to every grid build, which
    // the hydrostatic and the depth-averaged drivers append themselves (the
    // channel under F 68 1 and 3 with F 311 1: its field to the last digit).
    {1130, 'F', 192, levelScaleRead,
     "scales the depth by which the adaptive distributions of the grid generator (F 64 8, 11, 13, 38 and from 100 "
     "up), the second generator (F 488) and the sub-bed block count the cells of a water column",
     nullptr, nullptr, levelScaleContext},
    {1280, 'F', 340, unstrucRead,
     "makes its discharge group an inflow only where letter U reads the grid file (unstruc) with its discharge groups",
     nullptr, nullptr, lettersContext},
    {1440, 'F', 363, unstrucRead,
     "scales the x and y of the grid lines only where letter U reads a grid file that is generated again (a file of "
     "version 4, or F 112 1)",
     nullptr, nullptr, lettersContext},
    {1460, 'F', 371, gridSplitKept,
     "keeps the grid from splitting only in the moves of the free-surface driver (F 36 0 with a reference cell on G "
     "6, 2..10, 21 and 30, where K 2 lets the surface move) and, with a third value above 0, where the bed changes "
     "of the sediment loop (letter S) make the grid anew",
     [] { return FlagNoGridSplit <= 0; }, "only a first value above 0 keeps the grid from splitting",
     gridSplitContext},
    {1480, 'F', 375, unstrucRead,
     "gives the non-erodible level as a depth below the bed that grows from the sides of block 1 only where letter U "
     "reads a grid file beside which no koomin file gives that level (a grid that letter Y generates keeps it at -10 "
     "m)",
     nullptr, nullptr, lettersContext},
    {1530, 'F', 399, unstrucRead,
     "leaves out the check of the coordinates of the lines of a koomin file only where letter U reads a grid file "
     "beside which a koomin file gives the non-erodible levels",
     nullptr, nullptr, lettersContext},
    {1590, 'F', 407, deepPathKept, kDeepPath, [] { return FlagCriticalCross != 1; },
     "only 1 sets the critical-flow levels along the deep path", gridSplitRuleContext},
    {1660, 'F', 420, deepPathKept, kDeepPath, nullptr, nullptr, gridSplitRuleContext},
    {1670, 'F', 423, deepPathKept, kDeepPath, nullptr, nullptr, gridSplitRuleContext},
    // The growth limit of the wet area compares a grid with the one before
    // it: a run whose grid is made once (no surface move, no bed change)
    // has nothing to limit.
    {1720, 'F', 430, [] { return driverTail() || transientSurfaceMethod() || runHasLetter('S'); },
     "keeps a column of a grid made anew (after a move of the free surface or a bed change of letter S) dry unless a "
     "side neighbour was wet in the grid before; the first grid of a run has no grid before it",
     nullptr, nullptr, [] { return surfaceMoveContext() + ", run letters " + letters(); }},
    {1810, 'F', 444, fastestRowKept,
     "sets the base level of the fastest row of each cross-section only in the grid-split prevention of F 371 12 to "
     "23, which keeps the levels in the moves of the free-surface driver (F 36 0 with a reference cell on G 6, "
     "2..10, 21 and 30, where K 2 lets the surface move) and, with a third value above 0, in the bed changes of the "
     "sediment loop (letter S)",
     [] { return FlagGrid13 != 1 && FlagGrid13 != 2; },
     "only 1 and 2 take the corner bed levels into the base level (other values take the bottom of the cell, as 0 "
     "does)",
     gridSplitRuleContext},
    {1840, 'F', 456, [] { return shorelineStep() && FlagTriangleAlgo == 1; },
     "moves the dry corner of a shoreline column between two shallow ones towards their middle only in the triangle "
     "algorithm of F 493 1 of the shoreline step of the grid generator (F 102 above 0)",
     nullptr, nullptr, shoreCornersContext},
    {2020, 'F', 493, shorelineStep,
     "selects the triangle algorithm of the shoreline step of the grid generator only, which runs with F 102 above 0 "
     "beside an F 64 of that step (2..4, 11..13, 30..40, 100 and above)",
     nullptr, nullptr, shoreCornersContext},
    {2070, 'F', 491, [] { return FlagRemovePonds > 0; },
     "sets the share of the deepest inflow depth from which the pond removal of F 394 seeds its inflow cells only",
     nullptr, nullptr, pondsContext},
    {2080, 'F', 492, always, "", [] { return FlagGridStabFix1 != 1 && FlagGridStabFix1 != 2 && !shorelineStep(); },
     "only 1 and 2 raise the dry grid lines between wet columns (another value changes only how the shoreline step "
     "of the grid generator, F 102 above 0, finds the neighbours of a column)"},
    {2090, 'F', 503, [] { return UMethod2 > 0; },
     "collapses the cells beside dry columns to triangles in the second grid generator of F 488 only", nullptr,
     nullptr, generatorContext},
    {2120, 'F', 506, [] { return UMethod2 > 0; },
     "orders the pond and stability steps of the columns in the second grid generator of F 488 only", nullptr,
     nullptr, generatorContext},
    {2130, 'F', 509, [] { return UMethod2 == 1; },
     "sets the thickness of the bed layer of the second grid generator under F 488 1 only", nullptr, nullptr,
     generatorContext},
    {2140, 'F', 510, generatedLevelTable,
     "sets the exponent of the level table that the second grid generator computes under F 488 1 where no G 3 "
     "gives one, only",
     nullptr, nullptr, levelTableContext},
    {2150, 'F', 511, [] { return UMethod2 > 0; },
     "sets the exponent of the levels of the bed layer in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {2180, 'F', 519, [] { return UMethod2 > 0; },
     "keeps the points of the bed layer at or below the water level (which lowers only those of a dry grid line "
     "beside a wet column) in the second grid generator of F 488 only",
     [] { return FlagFollowSurface != 1; }, "only 1 keeps the points of the bed layer at or below the water level",
     generatorContext},
    {2190, 'F', 518, always, "", [] { return FlagScaleInterpol != 1; },
     "only 1 scales the velocities carried to a water column that a grid change deepens"},
    {2370, 'F', 528, [] { return UMethod2 > 0; },
     "corrects the level counts of the bed layer in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {2390, 'F', 531, [] { return UMethod2 > 0; },
     "gives the bed layer of rough columns two levels in the second grid generator of F 488 only", nullptr, nullptr,
     generatorContext},
    {2410, 'F', 533, shorelineStep,
     "moves the corners of the shoreline columns along their edges in the shoreline step of the grid generator only, "
     "which runs with F 102 above 0 beside an F 64 of that step (2..4, 11..13, 30..40, 100 and above)",
     nullptr, nullptr, shoreCornersContext},
    {2460, 'F', 542, [] { return FlagRemovePonds > 0; },
     "clears the pressure of the columns that the pond removal of F 394 (above 0) empties only",
     [] { return FlagPondsPres != 1; }, "only 1 clears the pressure of the emptied columns", pondContext},
    {2490, 'F', 548, [] { return UMethod2 > 0; },
     "marks the columns at the edges of triangles of the grid for their eddy viscosity in the second grid generator "
     "of F 488 only",
     [] { return FlagTriEdges < 1 || FlagTriEdges > 3; },
     "selects no factor (1 to 3 multiply the eddy viscosity of the velocities at the edges of triangles by 100, 20 "
     "or 5)",
     generatorContext},
    {2520, 'F', 551, [] { return runHasLetter('P'); },
     "sets the height of the porosity steps of the vegetation that letter P converts from the STL surface only",
     nullptr, nullptr, lettersContext},
    {2530, 'F', 554, always, "", [] { return FlagConnectStability < 1 || FlagConnectStability > 99; },
     "only 1 to 99 passes relax the pressures of neighbouring cells after a grid change"},
    {2580, 'F', 96, always, "", [] { return OneCellSource != 1; }, "only 1 adds the term of the dead-end cells"},
    {2590, 'F', 66, nestedBlocks,
     "relaxes the cells of nested blocks towards their parent cells of the coarse grid only, which only a grid file "
     "(letter U or B) or the refined block of F 130 gives",
     [] { return !(NestInterpolRelax > 1e-8); }, "a relaxation of 1e-08 or below relaxes nothing", nestContext},
    {2720, 'F', 89, shoreCornersMoved,
     "bounds how far a dry corner of a shoreline column slides along an edge, in the cells of F 64 10 and in the "
     "shoreline step of the grid generator (F 102 above 0) by its edge moves (F 533 above 0) and the triangle "
     "algorithm of F 493 1 only",
     nullptr, nullptr, shoreCornersContext},
    {2820, 'F', 395, gridLoweredAtResiduals,
     "lowers the grid after the tenth inner iteration of an outer iteration of the main flow driver only (F 33, or "
     "F 489 for the first step of a transient or sediment run, must give more than ten inner iterations)",
     [] { return FlagModifyGrid <= 0 || !(DzModifyGrid > 0.0); },
     "only a first value above 0 lowers the grid, and only to a depth (third value) above 0 below the water level "
     "(the bed lies below the level itself)",
     innerIterationsContext},
    {2840, 'F', 387, [] { return FlagGridStab5 == 2 || FlagGridStab5 == 8 || FlagFlush > 0; },
     "sets the least depth of the cells of the grid only where the corner-level rule of the fifth value of F 159 is "
     "2 or 8 (a flushed flow of F 219 may switch to 2)",
     nullptr, nullptr,
     [] { return "F 159 fifth value " + std::to_string(FlagGridStab5) + ", F 219 " + std::to_string(FlagFlush); }},
    {2850, 'F', 390, shorelineStep,
     "puts the corners of the lowest cells of the inflow columns back on the grid lines in the shoreline step of the "
     "grid generator (F 102 above 0 beside an F 64 of that step) only",
     [] { return FlagFixGrid != 1; }, "only 1 puts the corners of the inflow cells back on the grid lines",
     shoreCornersContext},
};

}  // namespace

std::span<const UnusedOption> gridRows() { return kRows; }

}  // namespace unusedoptions

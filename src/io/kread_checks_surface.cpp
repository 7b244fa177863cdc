// The control file's cross-checks of the water surface: the surface methods, steady and
// transient, their reference levels, storage and intervals, and the classic corner update.

#include <cstddef>
#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unusedvalues.h"
#include "state/log.h"
#include "state/options.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace controlchecks {

// Under a fixed water surface (F 36 0) the water that enters through the
// discharge groups must leave through them: the surface stores none and
// passes none. Two options take water through other ways and cannot work
// there: F 226 1 gives the top faces of the top cells the flux of the cells'
// velocity (the surface flux that a moving surface takes up), and F 234 3 and
// 4 let every outlet face take the larger or the smaller of its local flux and
// its share of the discharge (a critical-depth or a downstream-level test),
// so that the outflow is not the group's discharge. A flow would fail its
// continuity test in the first iteration (or, under F 85, lose the water
// without a word): refused here, before anything is computed.
void checkFixedSurfaceFluxes() {
  const char letter = flowLetter();
  if (FlagTFS != 0 || letter == 0) return;
  if (FlagSurfFlux == 1)
    refuseDataSets({{'F', 226}, {'F', 36}, {'F', 2}}, 2,
                       "Error in control file: F 226 1 lets the water through the water surface (each top face "
                       "takes the flux of its cell's velocity), and with F 36 0 the surface is fixed: run letter %c "
                       "would lose that water and fail its continuity test. Use F 226 1 with a moving surface (F 36 "
                       "above 0), or leave it out\n",
                       letter);
  if (FlagSurfPresDownstream == 3 || FlagSurfPresDownstream == 4)
    refuseDataSets({{'F', 234}, {'F', 36}, {'F', 2}}, 2,
                       "Error in control file: F 234 %d lets each outlet face take its local flux or its share of "
                       "the discharge by a %s test, so that the outflow is not the discharge of the outflow group, "
                       "and with F 36 0 the surface is fixed: the water that enters must leave, and run letter %c "
                       "would fail its continuity test. Use F 234 %d with a moving surface (F 36 above 0), or leave "
                       "it out\n",
                       FlagSurfPresDownstream, FlagSurfPresDownstream == 3 ? "critical-depth" : "downstream-level",
                       letter, FlagSurfPresDownstream);
}

// The hydrostatic and the depth-averaged drivers (F 68 1, 3) never call the
// free-surface driver: a flow of letter W under them keeps the water levels
// it starts from, whatever G 6 and F 36 ask (the widening reach: over 1 000
// iterations the main driver moved its levels by up to 2 cm, F 68 1 and 3
// left them as read). The line names the data sets of the references, G 6
// or G 62, that the moves would take.
void warnSurfaceKeptByDepthAveragedDriver() {
  if (!runHasLetter('W') || !depthAveragedDriver('W') || !surfaceMoves()) return;
  // The references the moves would take: G 6 and G 62 set the same ones.
  const bool g6 = givenLineCount('G', 6) > 0, g62 = givenLineCount('G', 62) > 0;
  const std::string refs = g6 && g62 ? "G 6 and G 62" : g62 ? "G 62" : "G 6";
  const std::string method = FlagTFS == 0 ? "the classic update of " + refs
                             : g6 || g62 ? "F 36 " + std::to_string(FlagTFS) + " with the references of " + refs
                                         : "F 36 " + std::to_string(FlagTFS);
  logf("Warning for F 68 in control: the water surface of this flow is free to move (K 2 second value 1, %s), and "
       "the %s driver of F 68 %d does not move it: run letter W computes the flow under the water levels it starts "
       "from, and its results keep them. Leave out F 68 to let the surface move\n",
       method.c_str(), Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
}

// The transient surface methods: the kinematic surface of F 36 1 and 11..19
// and the explicit LS surface of F 36 50 move the surface of a transient
// flow, by the water that passes the top of each column over one time step
// (F 33). Only the main driver runs them (and the modular one, F 328 1, the
// kinematic surface; it has no inner step of the LS surface, so that only
// its top faces would pass water); the fast driver (F 170) and the
// depth-averaged ones (F 68 1, 3) run none. A steady flow has no time step:
// the methods of 11..19 and 50 have no step to move the surface by, and the
// pressure-driven F 36 1 never lets the flow converge. Under a lid (K 2
// second value 0) the surface never moves, and F 36 50 passes water through
// the lid. In the sediment loop the bed change builds the grid anew in every
// step, which clears the column changes F 36 50 gathers, so its surface does
// not take up the water its top faces pass (the dredged trench: -37 792 l/s
// through a section for an inflow of 10 000). All refused before anything is
// computed.
void checkTransientSurfaceMethods() {
  const char letter = flowLetter();
  if (!transientSurfaceMethod() || letter == 0 || letter == 'L') return;
  const char* method = FlagTFS == 50 ? "the explicit LS surface" : "the transient kinematic surface";
  // F 36 1 moves by the top-cell pressure, not by a step's water: in a
  // steady flow it moves at every iteration, while the pressure correction
  // leaves the top cells' continuity to the surface, and the flow does not
  // converge (the straight channel kept a continuity residual of 0.07
  // through 2 000 iterations; the channel example diverged).
  if (runHasLetter('W') && TimeStep <= 1e-8)
    refuseDataSets({{'F', 36}, {'F', 33}, {'F', 2}}, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s, %s, and run letter W "
                       "computes a steady flow (F 33 gives no time step): %s. Give F 33 a time step "
                       "for a transient flow, or move the surface of a steady flow by the classic update (G 6) or "
                       "F 36 4 or 21\n",
                       FlagTFS, method,
                       FlagTFS == 1 ? "by the pressure of each column's top cell at every iteration"
                                    : "the water that passes the top of each column over a time step",
                       FlagTFS == 1 ? "the pressure correction leaves the top cells' continuity to the moving surface, "
                                      "and the flow does not converge"
                                    : "the method has no time step to move the surface by");
  if (FlagRoof != 1)
    refuseDataSets({{'F', 36}, {'K', 2}}, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s, and K 2 (second value 0) "
                       "keeps the surface under a fixed lid: the method would never move it%s. Give K 2 with a "
                       "second value of 1, or leave out F 36\n",
                       FlagTFS, method, FlagTFS == 50 ? ", while its top faces pass water through the lid" : "");
  for (char l : {'W', 'S'}) {
    if (!runHasLetter(l)) continue;
    const bool modular = FlagWaterSolveNew == 1;
    if (!mainOrModularDriver(l) || (FlagTFS == 50 && modular)) {
      char driver[32];
      std::snprintf(driver, sizeof driver, "%s %d", modular ? "F 328" : FlagFastWatersolve > 0 ? "F 170" : "F 68",
                    modular ? 1 : FlagFastWatersolve > 0 ? FlagFastWatersolve : Hydrostatic);
      const NamedDataSet driverSet{'F', modular ? 328 : FlagFastWatersolve > 0 ? 170 : 68};
      refuseDataSets({{'F', 36}, driverSet, {'F', 2}}, 2,
                         "Error for F 36 in control: F 36 %d moves the water surface by %s, and the flow driver of "
                         "run letter %c (%s) does not run it: only the main driver%s does. Leave out %s, or F 36\n",
                         FlagTFS, method, l, driver, FlagTFS == 50 ? "" : " and the modular one (F 328 1)", driver);
    }
  }
  // Grid sequencing solves each step by passes of hundreds of outer
  // iterations on the real grid, and the method moves the surface at every
  // one of them, not once a step; its coarse levels hold no free surface.
  // The wave flume diverged at its first step with F 36 50 (F 152 1) and
  // F 36 1 (F 152 2), after 8 passes with F 36 16 (F 152 1), and F 36 1
  // with F 152 1 raised the level 6 times as far as the main driver alone.
  if (MGSNo >= 1 && FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && (runHasLetter('W') || runHasLetter('S')))
    refuseGivenDataSet('F', 36, 2,
                       "Error for F 36 in control: F 36 %d moves the water surface by %s once a time step, and grid "
                       "sequencing (F 152 %d) solves each step by passes of up to 300 outer iterations, moving the "
                       "surface at every one of them, on levels that hold no free surface: the flow diverges or "
                       "moves the surface too far. Leave out F 152, or F 36\n",
                       FlagTFS, method, MGSNo);
  if (FlagTFS == 50 && runHasLetter('S'))
    refuseDataSets({{'F', 36}, {'F', 2}}, 2,
                       "Error for F 36 in control: F 36 50 moves the water surface by the column changes it gathers "
                       "over the time steps, and in the sediment loop of run letter S the bed change builds the grid "
                       "anew in every step, which clears them: the surface would not take up the water that its top "
                       "faces pass, and the sections would not carry the inflow. Leave out F 36 50 in a sediment "
                       "run\n");
  // The upwind corner weights of F 179 without a diffusive part give a
  // column's level change to its upstream corners alone (downstream ones in
  // fast flow). The column's own level then takes half of its change and
  // half of its downstream neighbour's: a shift by half a cell between the
  // water and the level, under which the long waves of the surface grow.
  // For waves over cells of length dx in water of depth h the fastest grows
  // by e in about 1.1 dx / sqrt(g h), about the time a long wave takes to
  // cross a cell, whatever the time step. Measured under F 36 11..19: each
  // diverged, or dried its inflow column, within 2 to 70 s of a through-flow
  // (the channel example; a channel of 1 m cells at steps of 0.02 to 0.5 s),
  // and 16 within 100 to 200 s of nearly still water. F 36 1 moves by the
  // top-cell pressure, which holds the levels, and is left to its checks.
  // A diffusive part adds the same weight to each corner; the upwind weights
  // are the column's velocity times the lengths of its diagonals (about
  // 1 m2/s at 0.5 m/s over cells of 2 m), so the shift stays, smaller, and
  // the waves grow more slowly. The diffusive values 2 (1) and 4 (1/Fr^0.5)
  // are no larger than the upwind weights in such flows, and the waves grow
  // within the run: the flume of 2 m cells at 0.5 m/s (F 36 16, steps of
  // 0.2 s) diverged with 1 2 and 2 2 within 100 and 40 s, with 2 4 within
  // 50 s, and with 1 4 its changes between steps grew from the start until
  // the levels zig-zagged by 8 % of the depth at 300 s; a channel of 1 m
  // cells at 0.2 m/s zig-zagged with 1 2 and grew with 1 4 and 2 4. The
  // values 1 (1/Fr) and 3 (1/Fr^2), tens of times the upwind weights in
  // slow flow, kept that channel as equal weights do, and are left to the
  // checks at the end of the flow (1 1 zig-zagged in the flume at 0.5 m/s).
  if (FlagTFS >= 11 && FlagTFS <= 19 && FlagThixo <= 1 && (FlagSurfUpwind == 1 || FlagSurfUpwind == 2) &&
      FlagSurfDiffusive != 1 && FlagSurfDiffusive != 3)
    refuseDataSets({{'F', 36}, {'F', 179}}, 2,
                       "Error for F 36 in control: F 36 %d spreads each column's level change over its corners with "
                       "the upwind weights of F 179 %d %d, which give %s to the corners on one side of the "
                       "column: the column's own level then takes part of its neighbour's change, and the long "
                       "waves of the surface grow, %s, whatever the time step, until the flow diverges. Give F 179 "
                       "0 0 (equal weights) or a diffusive part that outweighs the upwind weights (F 179 %d 1 or 3)\n",
                       FlagTFS, FlagSurfUpwind, FlagSurfDiffusive,
                       FlagSurfDiffusive == 2 || FlagSurfDiffusive == 4
                           ? "the larger part of it (the diffusive part, 1 or 1/Fr^0.5, is no larger than the upwind "
                             "weights, the velocity times the cell's diagonals, in flows of some dm/s over cells of "
                             "metres)"
                           : "all of it",
                       FlagSurfDiffusive == 2 || FlagSurfDiffusive == 4
                           ? "by e within tens to hundreds of seconds in such flows"
                           : "by e in about the time a long wave takes to cross a cell",
                       FlagSurfUpwind);
  // F 154 5 with a value of 1 or more gives every grid point the mean of its
  // two neighbours along i, all at once from the levels before: a level that
  // alternates from point to point along i comes out with its sign turned
  // instead of fading. The transient kinematic surface cannot take such an
  // alternation out (a column sees only the mean of its corners), and the
  // flow follows it: the flume of 2 m cells at 0.5 m/s (F 36 16, equal
  // weights) swung by 0.1 to 0.44 m/s between results 20 s apart over 300 s,
  // where F 154 1 to 4 settle to within 0.001 m/s. Below 1 the weight is 0
  // but under a strongly negative pressure, and the filter is left to the
  // checks at the end of the flow.
  if (kinematicSurfaceMethod() && SurfSmoothFlag == 5 && SurfSmoothVal >= 1.0)
    refuseDataSets({{'F', 36}, {'F', 154}}, 2,
                   "Error for F 154 in control: F 154 5 %g replaces each water level by the mean of its two "
                   "neighbours along i, all at once, which turns a level that alternates from grid point to grid "
                   "point into its mirror image instead of damping it; the transient surface of F 36 %d does not see "
                   "such an alternation, and the flow swings with it. Give F 154 1 to 4 (which smooth in turn), or "
                   "F 154 5 with a value below 1\n",
                   SurfSmoothVal, FlagTFS);
}

// F 36 6 moves the surface by the column water balance in the last inner
// iteration of an outer iteration, and the driver's call ends there. In the
// sediment loop that is one move every F 105 time steps. A flow of letter W
// is one call: the main and the fast drivers stop it after its first
// iteration with no flow computed (the flume: residuals of 1e+4 and no
// result, steady or transient), and grid sequencing ends the solve of each
// level at its first iteration with a move from a flow that has not begun
// (the flume dried its inflow column and ended before the next level). The
// modular driver has no such step: it computes the flow under the start
// levels, a fixed surface where the run asks for a moving one. Refused
// before the work.
void checkColumnBalanceSurfaceStep() {
  // F 36 5 moves each column by the water its sides leave in it: a balance
  // of volume, which holds no level at the reference column. A transient
  // flow keeps its volume by it; in a steady flow (no storage term) every
  // converged flow balances its columns at whatever level it has, and the
  // moves follow the defects of the iterations alone (the flume drifted from
  // 0.446 m to 0.428 m mean depth, 12 % below its normal depth, and never
  // settled in 6 000 iterations, residual 5). Refused before the work.
  if (FlagTFS == 5 && FlagRoof == 1 && runHasLetter('W') && TimeStep <= 1e-8 &&
      (FlagFastWatersolve > 0 || mainOrModularDriver('W')))
    refuseDataSets({{'F', 36}, {'F', 33}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 5 moves the water surface by the column water balance, the water "
                   "the sides of each column leave in it, and holds no level at the reference column; run letter W "
                   "computes a steady flow (F 33 gives no time step), in which every converged flow balances its "
                   "columns at whatever level it has: the surface would drift with the defects of the iterations "
                   "and not settle. Give F 33 a time step for a transient flow, or move the surface of a steady flow "
                   "by the classic update (G 6) or F 36 4 or 21\n");
  if (FlagTFS != 6 || FlagRoof != 1) return;
  if (FlagWaterSolveNew == 1 && (runHasLetter('W') || runHasLetter('S')))
    refuseDataSets({{'F', 36}, {'F', 328}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 6 moves the water surface by the column water balance in the "
                   "surface step of the main and the fast flow drivers, and the modular driver (F 328 1) has no such "
                   "step: its flow would keep the surface at its start levels. Leave out F 328 1, or give another "
                   "method of F 36\n");
  // The modular driver is refused above: the main driver (also on the
  // levels of grid sequencing) and the fast one run the step.
  if (runHasLetter('W') && (FlagFastWatersolve > 0 || mainOrModularDriver('W')))
    refuseDataSets({{'F', 36}, {'F', 2}}, 2,
                   "Error for F 36 in control: F 36 6 moves the water surface at the end of an outer iteration and "
                   "ends the flow computation there: it is the surface step of the sediment loop of run letter S "
                   "(a move every F 105 time steps), and the flow of run letter W would stop after its first "
                   "iteration, before any flow is computed%s. Move the surface of a flow of letter W by the classic "
                   "update (G 6) or F 36 4 or 21\n",
                   MGSNo > 0 && FlagFastWatersolve <= 0
                       ? " (under grid sequencing, F 152, the solve of each level, which dries the inflow columns)"
                       : "");
}

// F 36 3 shifts the whole surface by the difference at the reference grid
// point: the surface keeps the shape of its start levels. A steady flow of
// letter W then ends under that shape, not under the slope its flow needs
// (the sloping flume kept its level start surface, 0.446 m mean depth
// against a normal depth of 0.486 m): named before the work. A flow whose
// top-cell pressures ask for levels further off that shape than
// kShiftedShapeShare of the depth fails at its end (shiftedSurfaceFailed).
void warnShiftKeepsStartShape() {
  if (FlagTFS != 3 || FlagRoof != 1 || !runHasLetter('W') || TimeStep > 1e-8) return;
  logf("Warning for F 36 in control: F 36 3 moves the water surface by shifting it as a whole to the reference "
       "level: the surface keeps the shape of its start levels, and the steady flow of run letter W ends under that "
       "shape, not under the slope of its flow; where the pressures of its top cells ask for a level more than "
       "%g %% of the mean depth off that shape, the run fails at its end. Give start levels of the flow's shape (a "
       "backwater curve, F 36 30), or move the surface by the classic update (G 6) or F 36 4 or 21 where its shape "
       "is not known\n",
       100.0 * kShiftedShapeShare);
}

// The kinematic surface routine spreads a column's level change over its
// four corners; a corner at a wall is shared by half as many columns, and the
// factor of F 469 (the sixth value of F 58) on its weight keeps the volume of
// the change at 2 alone. Any other factor damps (below 2) or swells (above)
// the change at the walls: the surface loses or gains water there, which the
// sections then miss (the flat flume under F 36 16 with F 469 0.9: the
// sections of its last move 1.89 % off the inflow, 0.31 % with 2).
void warnWallWeightsChangeTheVolume() {
  if (TFSdampwall == 2.0 || !(kinematicSurfaceMethod() || FlagThixo >= 2)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  const bool byF469 = givenLineCount('F', 469) > 0;
  logf("Warning for %s in control: the factor %g on the weights of the corners at a wall (%s) keeps the volume of "
       "a column's level change at 2 alone: the change of a column at a wall %s, so the surface %s water where it "
       "meets a wall and the sections of the reach miss it (the flat flume under F 36 16 with F 469 0.9: its "
       "sections 1.89 %% off the inflow, 0.31 %% with 2)\n",
       byF469 ? "F 469" : "F 58", TFSdampwall, byF469 ? "F 469" : "the sixth value of F 58",
       TFSdampwall < 2.0 ? "is damped there" : "is swelled there", TFSdampwall < 2.0 ? "loses" : "gains");
}

// The time terms of the surface-height equations damp each level change
// over the time step: F 405 in the nine-point equations of F 36 7 and 9 (F 36
// 7 under F 323 1), F 322 6 and 7 in the four-neighbour equation of F 36 4,
// and the storage of F 322 in the semi-implicit surface of F 36 9 under F 323
// 1 (every value but 0 and 2; 5 keeps its Froude share). A steady flow has no
// time step (F 33 holds 1e-20 there): each term, some 1e20 times the others,
// held every level where it started, and the flume, started 0.064 m above its
// level, ended "converged" under its start surface, where the same methods
// without the term moved it to the backwater curve of its outlet level. The
// equations leave the terms out in a steady flow, and the reading says so.
// The storage of F 322 2 is taken over the pseudo time step of F 292 (its
// second value), which relaxes a steady surface as well (the flume above
// with a pseudo step of 1 s ends within 2 mm of the surface without it), and
// F 322 3 over the mean of the two steps: without F 292 there is no pseudo
// step, the storage would be 1e30, and the surface kept its start levels.
// Refused before the work.
void checkSurfaceTimeTerms() {
  if (FlagRoof != 1 || (!runHasLetter('W') && !runHasLetter('S'))) return;
  const bool steady = !transientRun();
  const bool driver = FlagSurface2 == 0, second = FlagSurface2 == 1;
  const bool nine = (driver && (FlagTFS == 7 || FlagTFS == 9)) || (second && FlagTFS == 7);
  const bool casulli = second && FlagTFS == 9;
  const char* leftOut = "a steady flow has no time step (F 33 gives none), and the term would hold every level where "
                        "it starts: it is left out";
  if (steady && nine && FlagTFS7 > 0)
    logf("Warning for F 405 in control: F 405 %d adds its time term over the time step to the surface-height "
         "equation of F 36 %d; %s, and F 405 changes nothing\n",
         FlagTFS7, FlagTFS, leftOut);
  if (steady && driver && FlagTFS == 4 && (FlagTimeSurf == 6 || FlagTimeSurf == 7))
    logf("Warning for F 322 in control: F 322 %d adds a time term over the time step to the surface-height equation "
         "of F 36 4; %s, and F 322 %d changes nothing\n",
         FlagTimeSurf, leftOut, FlagTimeSurf);
  if (!casulli || FlagTimeSurf <= 0) return;
  if ((FlagTimeSurf == 2 || (FlagTimeSurf == 3 && !steady)) && !(InnerTimestep > 0.0))
    refuseDataSets({{'F', 322}, {'F', 292}}, 2,
                   "Error for F 322 in control: F 322 %d takes the storage of the semi-implicit surface of F 36 9 "
                   "over the pseudo time step of F 292 (its second value), and no F 292 gives one: the storage would "
                   "hold every level where it starts. Give F 292 with a pseudo time step, or another value of F 322\n",
                   FlagTimeSurf);
  if (steady && FlagTimeSurf != 2)
    logf("Warning for F 322 in control: F 322 %d adds the storage of the semi-implicit surface of F 36 9 over the "
         "time step; %s%s\n",
         FlagTimeSurf, leftOut,
         FlagTimeSurf == 5 ? ", and only its Froude share acts" : ", and F 322 changes nothing (2 takes the pseudo "
                                                                   "time step of F 292)");
}

// F 36 takes 0..200, but only 0..19, 21, 30 and 50 name a surface method.
// With any other value the free-surface driver would move the surface by the
// classic update, yet no flow driver calls it (the bed change of run letter
// S does): a flow of letter W whose surface is free to move (K 2 second
// value 1) would keep its start levels and end "converged" there. Refused
// before the work.
void checkSurfaceMethodNamed() {
  const int f = FlagTFS;
  if ((f >= 0 && f <= 19) || f == 21 || f == 30 || f == 50 || FlagRoof != 1 || !runHasLetter('W')) return;
  refuseDataSets({{'F', 36}, {'K', 2}, {'F', 2}}, 2,
                 "Error for F 36 in control: F 36 %d names no surface method (they are 0 and G 6, 1..19, 21, 30 and "
                 "50): no flow driver would move the water surface, which K 2 lets move, and the flow of run letter "
                 "W would keep its start levels. Give one of these methods, or K 2 with a second value of 0 for a "
                 "fixed surface\n",
                 f);
}

// The free-surface driver measures every move from the water level of the
// reference column: F 91 gives it; without F 91 the column of the outflow
// group of G 6 (third value) is taken with F 36 above 0, and with F 36 2 and
// above the column of the reference cell of G 6 (first value) where a grid
// file names the cells (not a grid that letter Y generates). Without any of
// them every method of the driver would stop at its first move ("reference
// cell 0 0 is dry", and under F 36 3 "reference cell is zero"), after the
// iterations before it: refused here, whatever the flow driver. The
// transient methods (F 36 1, 11..19, 50) move the surface from the fluxes of
// each column and need none.
void checkSurfaceReference() {
  const char letter = flowLetter();
  if (letter == 0 || letter == 'L' || !surfaceNeedsReferenceColumn() || iPres != 0 || jPres != 0) return;
  if (FlagTFS > 0 && kSurf > 0) return;
  if (FlagTFS >= 2 && iSurf > 0 && !runHasLetter('Y')) return;
  refuseDataSets(
      {{'F', 36, 0, FlagTFS == 0}, {'G', 6, 0, true}, {'F', 91}, {'F', 2}}, 2,
      "Error in control file: the free surface moves (F 36 %d%s), and no reference column is given: F 91 gives "
      "none%s%s. "
      "Every move measures the new levels from the water level of that column. Give F 91 with the grid column "
      "(i, j) of the reference, for example one near the outlet%s\n",
      FlagTFS, FlagTFS == 0 ? ", the classic update that G 6 switches on" : "",
      kSurf > 0 ? ", and the outflow group of G 6 (third value) names a column only with F 36 above 0" : "",
      FlagTFS >= 2 && iSurf > 0 ? ", and the reference cell of G 6 names a column only in a grid file that is read (U)"
                                : "",
      FlagTFS > 0 ? ", or the outflow group on G 6 (third value)" : "");
}

// F 439 raises the boundary levels of the time series of the file timei by
// the deposition depths of the sediment loop, at every move of the
// free-surface driver. Only a transient run reads timei, and only where the
// file is there: without a series the first move of the surface ends the
// run (the flume example with F 439 1 computed 300 iterations first), so it
// is refused here. A timei that is there but holds no record is found when
// the letter reads it, before its work (depositionSeriesBeforeWork).
void checkDepositionSeries() {
  const char letter = flowLetter();
  if (FlagDepthDeposit <= 0 || (letter != 'W' && letter != 'S')) return;
  if (!surfaceNeedsReferenceColumn() || surfaceKeptByDriver()) return;
  const bool steady = !transientRun();
  if (!steady) {
    Scanner timei;
    if (timei.openIfThere("timei")) return;
  }
  refuseDataSets({{'F', 439}, {'F', 33, 0, true}, {'F', 2}}, 2,
                 "Error for F 439 in control: F 439 %d raises the boundary levels of the time series of the file "
                 "timei by the deposition depths at every move of the water surface, which the free-surface driver "
                 "moves in run letter %c (F 36 %d, K 2 second value %d), and this run has no such series: %s. Give "
                 "the levels in a timei file of a transient run, or leave out F 439\n",
                 FlagDepthDeposit, letter, FlagTFS, FlagRoof,
                 steady ? "it is steady (F 33 gives no time step), and only a transient run reads timei"
                        : "the project directory holds no file timei");
}

// A moving surface (G 6 or G 7, K 2 lid off, the classic update of F 36 0) is
// updated when the iteration is a multiple of the interval of K 1: an
// interval at or above the iterations leaves it where it starts.
void warnSurfaceInterval() {
  if (iSurf <= 0 || FlagRoof != 1 || FlagTFS != 0 || IterSurface == 0 || iterGlobalMax < 1) return;
  const long long interval = IterSurface < 0 ? -static_cast<long long>(IterSurface) : IterSurface;
  if (interval < iterGlobalMax) return;
  logf("Warning for K 1 in control: the surface interval %lld is not below the %d iterations; the free surface "
       "(G 6, G 7) %s\n",
       interval, iterGlobalMax,
       interval == iterGlobalMax ? "is updated only at the last iteration" : "is never updated");
}

namespace {

// The data set of the classic update's values: G 6, or G 62 where it comes
// later in the file; 0 where neither is given.
int classicUpdateDataSet() {
  const std::size_t g6 = dataSetGivenAt('G', 6), g62 = dataSetGivenAt('G', 62);
  if (g6 == std::string::npos && g62 == std::string::npos) return 0;
  return g62 != std::string::npos && (g6 == std::string::npos || g62 > g6) ? 62 : 6;
}

}  // namespace

// G 6 switches the classic update of the surface (F 36 0) on by its
// reference cell (first value): with 0 there and a reference column of F 91
// nothing moves the surface, whatever its relaxation and convergence limit
// ask (the flume with G 6 0 0 0 0.1 0.01 converged at its start levels in
// 400 iterations, where G 6 1 moves it 49 times to the normal depth). Without
// F 91 the column of the outflow group (third value) starts the update.
// G 62 sets the same values (and a second outflow group): the later of the
// two gives them, and is named.
void warnG6WithoutReferenceCell() {
  const int n = classicUpdateDataSet();
  if (n == 0 || iSurf != 0 || FlagTFS != 0 || FlagRoof != 1) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  if (iPres == 0 && jPres == 0 && kSurf > 0) return;
  logf("Warning for G %d in control: the reference cell (first value) is 0, which leaves the classic update of the "
       "surface (F 36 0) off: the water surface stays at its start levels, and the relaxation %g and the convergence "
       "limit %g of G %d are not used; give G %d a reference cell above 0 to move it\n",
       n, RelaxSurface, ConvSurface, n, n);
}

// Under a lid (K 2 with a second value of 0) the classic update moves
// nothing: a G 6 or G 62 is named, whatever its reference cell, second
// reference cell or outflow group (the flume's own G 6 1 0 0 0.1 1.0 under
// K 2 0 0 converged at its start levels; on the channel's lid G 6 0 1 0,
// 0 0 1 and 0 0 9 left the field as it was, byte for byte).
void warnG6UnderALid() {
  const int n = classicUpdateDataSet();
  if (n == 0 || FlagTFS != 0 || FlagRoof == 1) return;
  // A G 62 without a reference cell is named by the table of values that no
  // computation takes.
  if (n == 62 && iSurf <= 0) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  logf("Warning for G %d in control: the water surface is held under a lid (K 2 with a second value of %d), so the "
       "classic update of the surface moves nothing: the water surface stays at its start levels, and the relaxation "
       "%g and the convergence limit %g of G %d are not used; give K 2 with a second value of 1 to move it\n",
       n, FlagRoof, RelaxSurface, ConvSurface, n);
}

// The storage terms of F 296 and the surface damping of F 419 are added to
// the pressure correction of a surface that a method of F 36 above 0 moves;
// the classic update of F 36 0 moves the surface between the iterations and
// takes neither (the flume with F 419 1 or F 296 2 gave the result of the
// run without them, byte for byte). F 296 2 and 3 have no term under F 36 1,
// the fast driver's pressure step (F 170) takes neither, and values beyond
// those the terms are made for select none.
// F 296 2 and 3 and F 419 1 to 3 divide by the time step: a steady flow has
// none (F 33 holds 1e-20 there), the terms outweigh the pressure correction
// some 1e20 times, and the flume under F 36 4, started 0.064 m above its
// level, kept its start surface through all 40 000 iterations and ended 44 %
// off its discharge with either. Refused before the work.
void warnSurfaceStorageUnused() {
  const bool fast = fastDriverTakesTheFlow();
  const bool flow = runHasLetter('W') || runHasLetter('S');
  auto cause = [&](int value, int largest, bool notUnderKinematic) -> std::string {
    if (value > largest) return "selects no term (1 to " + std::to_string(largest) + " do)";
    if (FlagTFS == 0)
      return "adds its term to the pressure correction only where a method of F 36 above 0 moves the surface, and "
             "F 36 0 (the classic update of G 6) takes none";
    if (notUnderKinematic && FlagTFS == 1) return "has no term under the kinematic surface of F 36 1";
    if (fast && flow) return "is not taken by the pressure step of the fast flow driver (F 170)";
    return "";
  };
  const bool steadyFlow = runHasLetter('W') && !transientRun();
  auto refuseSteady = [](int number, int value, const char* term) {
    refuseDataSets({{'F', number}, {'F', 33}, {'F', 2}}, 2,
                   "Error for F %d in control: F %d %d adds %s to the pressure correction over the time step, and run "
                   "letter W computes a steady flow (F 33 gives no time step): the term would outweigh the rest of "
                   "the correction some 1e20 times, hold every level where it starts, and the flow would not "
                   "converge. Give F 33 a time step, or leave out F %d\n",
                   number, number, value, term, number);
  };
  if (FlagTimeSIMPLE > 0) {
    const std::string why = cause(FlagTimeSIMPLE, 4, FlagTimeSIMPLE == 2 || FlagTimeSIMPLE == 3);
    if (!why.empty())
      logf("Warning for F 296 in control: F 296 %d %s: it changes nothing\n", FlagTimeSIMPLE, why.c_str());
    else if (steadyFlow && (FlagTimeSIMPLE == 2 || FlagTimeSIMPLE == 3))
      refuseSteady(296, FlagTimeSIMPLE, "the storage of each column");
  }
  if (FlagPresSurfDamp > 0) {
    const std::string why = cause(FlagPresSurfDamp, 3, false);
    // The hydrostatic and depth-averaged drivers (F 68 1, 3) take no F 419,
    // and say so where the drivers are checked.
    const bool hydrostatic = (Hydrostatic == 1 || Hydrostatic == 3) && FlagFastWatersolve == 0 && MGSNo == 0;
    if (!why.empty())
      logf("Warning for F 419 in control: F 419 %d %s: it changes nothing\n", FlagPresSurfDamp, why.c_str());
    else if (steadyFlow && !hydrostatic)
      refuseSteady(419, FlagPresSurfDamp, "the damping of the surface");
  }
}

// The groundwater levels of F 262 are computed by `groundwater`: for F 262 1
// at run letter G, for F 262 2 by the slide computations (the slope
// stability of letter N with F 248 2, the slide loop of F 289 5 in the flow
// of letter W or D, the slide step of F 289 4 at letter D and in the
// sediment loop with the slides of F 236 2, the slide block of F 236 3 in
// that loop), and for both by the bed stability of F 266 in the sediment
// loop of letter S. Where none of them runs, the table keeps its zeros; it
// is read by the slide location (the same slide computations), the
// viscosity of the slide layer (F 236 with no viscosity of its own), the
// mud surface of F 333, the plot variable G and the slide profiles of
// F 329 (fifteenth value 2 or 3). A run with none of these takes nothing
// from the data set but the sub-bed block below the bed, in which no flow
// is computed, and which the slides of F 236 2 and above build anyway.
// F 262 0 computes none and builds no sub-bed block: a conductivity given
// with it is not used; values above 2 build the block and compute no level.
namespace {

struct GroundwaterUse {
  bool computed = false;  // a computation of the run fills the table
  bool read = false;      // a computation or a file of the run reads it
};

bool plotsGroundwater() {
  for (int v = 0; v < TecStrucNo && v < 300; ++v)
    if (TecStruc[v].letter == 'G') return true;
  return PrintArrayFlags[14] == 2 || PrintArrayFlags[14] == 3;
}

GroundwaterUse groundwaterUse() {
  const bool sediment = runHasLetter('S');
  const bool slideStep =
      FlagThixoDamp == 4 && (runHasLetter('D') || (sediment && FlagThixo >= 2 && FlagThixo != 3 && FlagThixo != 100));
  const bool slideLoop = FlagThixoDamp == 5 && (runHasLetter('W') || runHasLetter('D'));
  const bool slideBlock = sediment && FlagThixo == 3;
  const bool slopeStability = runHasLetter('N') && FlagSoilStress == 2;
  const bool slideLocation = slideStep || slideLoop || slideBlock || slopeStability;
  GroundwaterUse u;
  u.computed = (sediment && FlagGLEA > 0) || (FlagGroundwater == 1 && runHasLetter('G')) ||
               (FlagGroundwater == 2 && slideLocation);
  u.read = slideLocation || (FlagThixo > 0 && !(ThixoEddyvisc > 0.0)) || (FlagThixo > 0 && FlagGT > 0) ||
           plotsGroundwater();
  return u;
}

}  // namespace

void warnGroundwaterNotComputed() {
  if (givenLineCount('F', 262) < 1) return;
  if (FlagGroundwater == 0 && Conductivity != kDefaultConductivity) {
    logf("Warning for F 262 in control: F 262 0 %g changes nothing: only 1 and 2 compute groundwater levels, with the "
         "conductivity of the second value; 0 computes none\n",
         Conductivity);
    return;
  }
  if (FlagGroundwater >= 3) {
    logf("Warning for F 262 in control: F 262 %d computes no groundwater level: 1 computes them at run letter G and 2 "
         "in the slide computations; F 262 %d only adds the sub-bed block below the bed to the grid, in which no flow "
         "is computed\n",
         FlagGroundwater, FlagGroundwater);
    return;
  }
  if (FlagGroundwater == 0) return;
  const GroundwaterUse use = groundwaterUse();
  if (use.computed || use.read) return;
  std::string letters;
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] >= 'A' && run[p] <= 'Z') letters += run[p];
  if (letters.empty()) letters = "none";
  // The message of F 262 1 without slides or bed stability keeps its words.
  if (FlagGroundwater == 1 && FlagThixo < 2 && FlagGLEA == 0) {
    logf("Warning for F 262 in control: F 262 1 computes no groundwater level in this run: run letter G computes the "
         "levels (the run letters are %s), and only the bed stability of F 266, the slides of F 236 and the slope "
         "stability of F 248 2 read them; F 262 1 only adds the sub-bed block below the bed to the grid, in which no "
         "flow is computed\n",
         letters.c_str());
    return;
  }
  char computes[600];
  if (FlagGroundwater == 1)
    std::snprintf(computes, sizeof computes,
                  "run letter G computes them, and the bed stability of F 266 in the sediment loop of letter S (here "
                  "run letters %s, F 266 %d)",
                  letters.c_str(), FlagGLEA);
  else
    std::snprintf(computes, sizeof computes,
                  "the slide computations compute them: the slope stability of letter N with F 248 2, the slide loop "
                  "of F 289 5 in letter W or D, the slide step of F 289 4 at letter D or in the sediment loop of "
                  "letter S with F 236 2, the slide block of F 236 3 in that loop, and the bed stability of F 266 "
                  "there (here run letters %s, F 289 %d, F 236 %d, F 248 %d, F 266 %d)",
                  letters.c_str(), FlagThixoDamp, FlagThixo, FlagSoilStress, FlagGLEA);
  constexpr const char* kReaders =
      "the slide location (letter N with F 248 2, F 289 4 and 5, F 236 3), the viscosity of a slide layer of F 236 "
      "without one of its own, the mud surface of F 333, the plot variable G and the slide profiles of F 329";
  if (FlagThixo < 2) {
    logf("Warning for F 262 in control: F 262 %d computes no groundwater level in this run: %s; none of the "
         "computations that read the levels runs (%s); F 262 %d only adds the sub-bed block below the bed to the "
         "grid, in which no flow is computed\n",
         FlagGroundwater, computes, kReaders, FlagGroundwater);
    return;
  }
  logf("Warning for F 262 in control: F 262 %d %g changes nothing: it computes no groundwater level in this run: %s; "
       "none of the computations that read the levels runs (%s); the sub-bed block below the bed is that of the "
       "slides of F 236 %d, which the grid has without F 262\n",
       FlagGroundwater, Conductivity, computes, kReaders, FlagThixo);
}

namespace {

// Why no classic update of the surface moves the surface of this run, in
// `reason` (empty where one does): it moves it under F 36 0 (started by the
// reference cell of G 6, or by its outflow group without F 91) and F 36 2,
// where the surface is not held under a lid and F 323 hands the move to no
// driver of its own.
void classicUpdateAbsent(char* reason, std::size_t size) {
  reason[0] = '\0';
  const bool started = iSurf > 0 || (iPres == 0 && jPres == 0 && kSurf > 0);
  if (FlagRoof != 1)
    std::snprintf(reason, size, "the water surface is held under a lid (K 2 with a second value of %d)", FlagRoof);
  else if (!(FlagTFS == 2 || (FlagTFS == 0 && started)))
    std::snprintf(reason, size, "no classic update moves the surface (F 36 %d%s)", FlagTFS,
                  FlagTFS == 0 ? " without a reference cell on G 6" : "");
  else if (FlagSurface2 == 1 || FlagSurface2 == 2)
    std::snprintf(reason, size, "F 323 %d hands the move to a driver of its own", FlagSurface2);
  else if (surfaceKeptByDriver())
    std::snprintf(reason, size, "the %s driver of F 68 %d does not move the surface of the flow of letter W",
                  Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
}

}  // namespace

// The variants of the classic update act where it moves the surface, and
// are tried in an order: the regression of F 143 1 or 2 first, then the
// unrelaxed update of F 480, then the relaxed one, with one reference column
// or two. The Froude damping of F 517 1 acts in the relaxed update with one
// reference column alone. An option that no update of the run takes (and a
// value of F 143 or F 517 that picks nothing) is named with the reason in a
// run that computes a flow.
void warnClassicVariantsUnused() {
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  char absent[200];
  classicUpdateAbsent(absent, sizeof absent);
  const bool regression = PresRegres == 1 || PresRegres == 2;
  if (PresRegres != 0) {
    if (!regression)
      logf("Warning for F 143 in control: F 143 %d changes nothing: only 1 and 2 move the surface by the regression "
           "of its pressures\n",
           PresRegres);
    else if (absent[0] != '\0')
      logf("Warning for F 143 in control: F 143 %d changes nothing: the regression acts only in the classic update "
           "of the surface, and %s\n",
           PresRegres, absent);
  }
  if (FlagDeltaSurface > 0 && absent[0] != '\0')
    logf("Warning for F 480 in control: F 480 %d changes nothing: the unrelaxed update acts only in the classic "
         "update of the surface, and %s\n",
         FlagDeltaSurface, absent);
  else if (FlagDeltaSurface > 0 && regression)
    logf("Warning for F 480 in control: F 480 %d changes nothing: the regression update of F 143 %d moves the "
         "surface instead of the unrelaxed one\n",
         FlagDeltaSurface, PresRegres);
  if (FlagScaleSurfFroude == 0) return;
  if (FlagScaleSurfFroude != 1) {
    logf("Warning for F 517 in control: F 517 %d changes nothing: only 1 damps the level change of the classic "
         "update of the surface\n",
         FlagScaleSurfFroude);
    return;
  }
  char reason[200];
  if (absent[0] != '\0')
    std::snprintf(reason, sizeof reason, "%s", absent);
  else if (regression)
    std::snprintf(reason, sizeof reason, "the regression update of F 143 %d moves it", PresRegres);
  else if (FlagDeltaSurface > 0)
    std::snprintf(reason, sizeof reason, "the unrelaxed update of F 480 moves it");
  else if (jSurf != 0)
    std::snprintf(reason, sizeof reason, "the update with a second reference column (G 6 second value %d) moves it",
                  jSurf);
  else
    return;
  logf("Warning for F 517 in control: F 517 1 changes nothing: the Froude damping acts only in the relaxed classic "
       "update of the surface with one reference column, and %s\n",
       reason);
}

// F 416 takes the reference pair of the free-surface driver's moves from
// the outflow group that G 6 or G 62 names (third value): without that group,
// or where the driver does not move the surface, it changes nothing (the
// flume's own G 6 1 0 0 with F 416 2 ended within 1e-8 of the run without
// it), and is named.
void warnOutletReferenceUnused() {
  if (FlagPresDownstream <= 0 || (!runHasLetter('W') && !runHasLetter('S'))) return;
  const bool moves = surfaceNeedsReferenceColumn() && !surfaceKeptByDriver();
  if (kSurf > 0 && moves) return;
  const int n = classicUpdateDataSet();
  char why[240];
  if (kSurf <= 0)
    std::snprintf(why, sizeof why, "%s names no outflow group (its third value is 0)",
                  n == 0 ? "no G 6 is given, so G 6" : n == 62 ? "G 62" : "G 6");
  else if (surfaceNeedsReferenceColumn())
    std::snprintf(why, sizeof why,
                  "the %s driver of F 68 %d, which computes the flow of letter W, does not call the free-surface "
                  "driver, whose moves alone take a reference",
                  Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
  else
    std::snprintf(why, sizeof why,
                  "the free-surface driver does not move the water surface of this run (F 36 %d, K 2 second value "
                  "%d, G 6 first value %d), and only its moves take a reference",
                  FlagTFS, FlagRoof, iSurf);
  logf("Warning for F 416 in control: F 416 %d takes the reference level and pressure of the surface moves from the "
       "outflow discharge group that G 6 names as its third value, and %s: F 416 changes nothing. It needs G 6 with "
       "that group, and a surface the classic update or F 36 2..10, 21, 30 moves\n",
       FlagPresDownstream, why);
}

// The surface methods against the pressure solvers that cannot hold them.
void checkSurfaceSolverCombinations() {
  if (FlagTFS == 9 && FlagSurface2 != 1)
    logf("Using F 36 9 in the control file should only be done in combination with F 323 1\n\n");
  // Under the kinematic surface (F 36 1, 11..19) the pressure correction
  // holds the top cell of each column to the surface (F 357 other than -1),
  // and the column sums of the two-dimensional multigrid move whole columns:
  // with F 36 1 the channel example's sections passed 0.9 to 122 m3/s for 5
  // after 100 steps, on the way to divergence.
  if (Flag2DAccSolver > 0 && (FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19)) && FlagPresSurf != -1)
    refuseDataSets({{'F', 168}, {'F', 36}, {'F', 357}}, 0,
          "The combination of values on the F 168 and F 36 data sets in the control file \n"
          "will not work. It is recommended to set the F 168 data set to zero when using \n"
          "your choise of F 36 data set.\n\n"
          "F 36 %d holds the top cell of each water column to the surface in the pressure correction (F 357 %d), "
          "and the two-dimensional multigrid of F 168 %d moves whole columns: the flow does not carry its inflow "
          "and diverges\n",
          FlagTFS, FlagPresSurf, Flag2DAccSolver);
}

}  // namespace controlchecks

namespace controlchecks {

namespace {

// Why the free-surface driver makes no move of this run that F 323 could
// hand over, in `reason` (empty where it makes them).
void surfaceDriverIdle(char* reason, std::size_t size) {
  reason[0] = '\0';
  const bool onlyW = runHasLetter('W') && !runHasLetter('S') && !runHasLetter('D');
  if (surfaceNeedsReferenceColumn() && onlyW && depthAveragedDriver('W')) {
    std::snprintf(reason, size, "the %s driver of F 68 %d computes the flow of run letter W and does not move the "
                  "surface", Hydrostatic == 1 ? "hydrostatic" : "depth-averaged", Hydrostatic);
    return;
  }
  if (surfaceNeedsReferenceColumn()) return;
  if (FlagRoof != 1)
    std::snprintf(reason, size, "the water surface is held under a lid (K 2 with a second value of %d)", FlagRoof);
  else if (FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19))
    std::snprintf(reason, size, "F 36 %d moves the surface by the kinematic surface routine of the flow iteration",
                  FlagTFS);
  else if (FlagTFS == 50)
    std::snprintf(reason, size, "F 36 50 moves the surface by the level-set surface of the flow iteration");
  else if (FlagTFS == 0)
    std::snprintf(reason, size, "F 36 0 moves it only with a reference cell on G 6 (first value), and G 6 gives %d",
                  iSurf);
  else
    std::snprintf(reason, size, "F 36 %d names no method of that driver", FlagTFS);
}

// Whether the classic update of the second driver (F 36 0 and 2) moves the
// surface as the driver's own does: it leaves out the regression of F 143,
// the unrelaxed update of F 480, the Froude damping of F 517 and the
// backwater factor of F 477 1..3, and takes the Froude floor of F 132 and the
// column means of F 233 6 and 7 also with a second reference column.
bool secondClassicSameAsOwn() {
  if (PresRegres == 1 || PresRegres == 2 || FlagDeltaSurface > 0 || FlagScaleSurfFroude == 1) return false;
  if (FlagScaleFreeSource >= 1 && FlagScaleFreeSource <= 3) return false;
  if (jSurf != 0 && (FroudeMaxSurface > 0.5 || FlagNonHydrostaticSurf == 6 || FlagNonHydrostaticSurf == 7))
    return false;
  return true;
}

}  // namespace

// F 323 hands every move of the free-surface driver to a driver of its own.
// Where that driver makes no move, F 323 changes nothing. The second driver
// (F 323 1) runs F 36 3, 5, 6, 10 and 30 by the very routines the driver
// runs without it, and F 36 0 and 2 by a classic update that differs only in
// options it leaves out (the flume ended within 1e-8 m and 1e-8 of its flow
// without F 323 1, and nothing said so); for F 36 21 it has no method and
// moves no level at all, so the flow would end on the surface it started
// from: refused.
void checkSecondSurfaceDriver() {
  if ((FlagSurface2 != 1 && FlagSurface2 != 2) || flowLetter() == 0) return;
  const char* driver = FlagSurface2 == 1 ? "the second surface driver" : "the third surface driver";
  char idle[200];
  surfaceDriverIdle(idle, sizeof idle);
  if (idle[0] != '\0') {
    logf("Warning for F 323 in control: F 323 %d changes nothing: it hands the moves of the free-surface driver to "
         "%s, and that driver makes no move in this run: %s. It needs K 2 with a second value of 1 and a method of "
         "that driver: F 36 0 with a reference cell on G 6, or F 36 2..10, 21 or 30\n",
         FlagSurface2, driver, idle);
    return;
  }
  if (FlagSurface2 == 2) {
    // The third driver has one move of its own, relaxed by a fixed tenth:
    // the method of F 36 and the relaxation of G 6 are not taken (F 36 still
    // sets when the flow drivers call the move).
    if (FlagTFS != 0)
      logf("Warning for F 36 in control: F 323 2 moves the surface by the third surface driver, which does not "
           "perform the method of F 36 %d; F 36 only sets when the flow drivers call the move (every F 105 "
           "iterations, where F 36 0 with G 6 moves by the interval of K 1)\n",
           FlagTFS);
    if (RelaxSurface != 0.1)
      logf("Warning for G 6 in control: the relaxation %g of the surface moves changes nothing under F 323 2: the "
           "third surface driver relaxes the levels by 0.1 of the head whatever G 6 gives\n",
           RelaxSurface);
    return;
  }
  if (FlagTFS == 21)
    refuseDataSets({{'F', 323}, {'F', 36}}, 2,
                   "Error for F 323 in control: F 323 1 hands the surface moves to the second surface driver, which "
                   "has no method for F 36 21 (the equation of the absolute level): it would move no level, and the "
                   "flow would end on the water surface it started from. Leave out F 323 1 to move the surface by F "
                   "36 21, or give F 323 1 with F 36 0, 2..10 or 30\n");
  const char* same = nullptr;
  switch (FlagTFS) {
    case 0: case 2:
      // Only a corner point on the joint of two blocks whose grid lines lie
      // side by side may take other columns across the joint.
      if (secondClassicSameAsOwn())
        same = "classic corner update (relaxation of G 6, F 132, F 148, F 233; a corner point on a joint of two "
               "blocks may take other columns across it)";
      break;
    case 3:
      if (FlagThixo == 0) same = "shift of the whole surface to the reference level";
      break;
    case 5: case 6: same = "column balance"; break;
    case 10: same = "level of algorithm 10"; break;
    case 30: same = "backwater curve"; break;
    default: break;
  }
  if (same == nullptr) return;
  logf("Warning for F 323 in control: F 323 1 changes nothing: the second surface driver moves the surface of F 36 "
       "%d by the same %s as the free-surface driver does without it. It moves it otherwise only under F 36 4, 7, 8 "
       "and 9 (coefficient sets of its own, and the semi-implicit surface of F 36 9), under F 36 0 and 2 where it "
       "leaves out F 143 1 and 2, F 477 1..3, F 480 or F 517 1, or takes F 132 or F 233 6 and 7 with a second "
       "reference column (G 6 second value), and under F 36 3 with F 236 other than 0\n",
       FlagTFS, same);
}

}  // namespace controlchecks

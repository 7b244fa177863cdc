// Values of the control file that the run in hand does not take, named in
// the log once it is known: W 1 and G 13 once the grid is made, the result
// intervals when a transient flow starts.
#pragma once

// Once the grid is made (`fromKoosurf`: by letter Y from the koosurf lines):
// the water level and discharge of W 1 that nothing of the run reads, each
// G 13 box whose columns lie in no block of the grid, and the rows of F 449
// -9 on a block 1 too small for them.
void warnUnusedAfterGrid(bool fromKoosurf);
// When letter W starts a transient flow: a run that writes no result file
// during the time loop (no P 10, no P 15, or intervals that first come due
// after its last time step) and none after it (no letter M or J) ends
// without any; the log says so before the time loop.
void warnTransientWithoutResults();
// The first time step (or iteration) of the flow of letter W after which
// its driver writes results by P 10 and P 15: the main, the fast and the
// modular drivers write when the step's number plus one is a multiple of
// |P 10|, and after every step beyond P 15; the hydrostatic and
// depth-averaged drivers (F 68 1, 3) when the number itself is a multiple of
// |P 10|, and not by P 15. 0 when neither is given; -1 under grid
// sequencing, whose passes count the iterations their own way.
long firstResultStep();
// Whether the flow's results reach a file without a converged steady flow:
// P 10 or P 15 during the iterations, or a letter M or J after the flow.
bool flowResultsWrittenAnyway();
// The run letters among the ten that are performed.
bool runHasLetter(char letter);
// Whether a letter M or J writes the fields after the letter being
// performed: later in the run string, or anywhere in it while a pass of
// F 20 follows (at reading: anywhere in it).
bool resultsLetterFollows();
// When a flow (sediment: the flow of letter S's time steps) starts: F 489,
// the inner iterations of the first time step, is read by every flow
// driver; the sediment loop of F 68 2, which solves no flow, names it once
// as not used.
void warnFirstIterationsUnused(bool sediment);
// A steady flow that stops at its K 1 limit without converging writes no
// result file unless P 10, P 15 or a letter M or J is given: said once.
void warnSteadyLimitWithoutResults();
// After the flow of letter W (or L), when it wrote no result file (no
// sprintflow call) and no letter M or J is in the run: said once a run,
// unless one of the lines above has said it; `why` tells what the driver
// writes and when; `intervals`: P 10 and P 15 would have written results.
void warnFlowWroteNothing(char letter, const char* why, bool intervals);
// The same after a flow of letter W that `intervalsReached` result intervals
// of P 10 and P 15 came to: with none, the warning above; with some, the
// flow lost the results those intervals were to write, an error of the run.
void sayFlowWroteNothing(const char* why, long intervalsReached);
// The same for any letter that computes fields and writes none of them
// itself (`what` names its computation: "flow", "soil stress").
void warnLetterWroteNothing(char letter, const char* what, const char* why, bool intervals);
// After the flow of letter W or the time steps of letter S: the triangle
// options of F 235 and F 245 act only in the water columns of a shoreline
// that the grid generator treats (F 102 above 0, the default triangle
// algorithm of F 493 0); where no grid of the run had such a column, each
// given one is named once as having changed nothing.
void warnShorelineOptionsUnmet();
// At the end of a flow: F 18 whose buoyancy met no cell holding suspended
// sediment (a flow without the sediment loop's concentrations) says that it
// changed nothing.
void warnTurbidityUnmet();
void warnStartPressureUnmet();
// F 154 5 whose smoothings along i weighed no grid point above 0 (and added
// nothing to the surface-height equations): said at the end of the flow.
void warnSmoothingAlongIUnmet();
// F 154 1 to 4 whose smoothings changed no level in the run: said at the end
// of the flow.
void warnSmoothingChangedNoLevel();
// F 187 whose edge rules changed no level in the moves of the run: said at
// the end of the flow.
void warnSurfaceEdgeChangedNoLevel();
// At the end of a flow or of the time steps of letter S: F 147 acts only in
// the carry-over of the fields to a changed grid, its second value in the
// columns whose cell count a change altered, the others in the columns a
// change wetted; where the run had no such column for the values given
// (other than their defaults), it says that they changed nothing.
void warnGridCarryOverUnmet();
void warnGridCarryScaleUnmet();
void warnPressureSmoothingUnmet();
// At the same ends: F 325 sets the rule of the failure level of the slide
// search; a value above 1 also keeps the kinematic surface routine off the
// columns of one cell, and any value above 0 takes the working copy of the
// levels before its moves, which only the smoothers of F 154, F 178 and
// F 361 and the level fall of the bed change under F 105 above 10000 read. Where the run had no slide search and none of the rest, it
// says that the value changed nothing.
void warnSlideLevelsUnread();
// At the same ends: F 289 4 locates the slides after each slide step in place
// of the levels 0 to 3 find in the slide flow; where the slide location ran
// and listed no slide, and only the velocity cap of the slide layer, never
// reached, read the levels, it says that the value changed nothing.
void warnSlideLocationFoundNothing();
// At the same ends: F 292 2 adds the pseudo-time term to the cells collapsed
// to triangles and 3 to every cell after the second time step, in the time
// terms of the velocities of a transient flow; where those gave it to no
// cell, it says that the value changed nothing.
void warnInnerTermUnmet();
void warnSlideRuleUnmet();
// At the same ends: the exponent of F 504 counts the upper cells of the
// sub-bed block by the thickness of the sliding layer; where no build of the
// sub-bed grid met a layer that thick (no slide reached below the bed), it
// says that the value changed nothing.
void warnSubBedSpreadUnmet();
// At the same ends: the layer split of F 434 that split no layer (no stack
// of the multi-layer bed had room for one more layer and a layer thicker
// than three active layers) says that it changed nothing.
void warnLayerSplitUnmet();
// F 411 above 0 where the bed concentrations of the sediment loop met no bank
// cell.
void warnBankCohesionUnmet();
// At the end of the time steps of letter S: the corner rebuild of F 471 1
// that found every corner bed level as it stood says that it changed nothing.
void warnCornerRebuildUnmet();
// At the end of the time steps of letter S: F 78 3 with F 37 1 or 2, and
// F 78 1 with several grain sizes, whose lateral slope source moved no
// sediment (no solver added it, no top bed layer held more than one grain
// diameter of a size, or no such cell carried sediment across the slope)
// say that they changed nothing.
void warnSlopeSourceUnmet();
// At the end of the time steps of letter S: F 242, F 222 0 and F 266 1 that
// the bed change never needed, and F 255 1 or 3 whose every corner moved by
// the area-weighted mean of its columns' changes within kAreaMeanShare of
// the largest corner move (as F 255 0 moves it), say that they changed
// nothing.
inline constexpr double kAreaMeanShare = 1e-9;
void warnBedChangeRulesUnmet();
// F 20 above 1: the state at the end of the first pass, and the warning at
// the end of the last where the passes after the first changed nothing.
void noteFirstPassEnd();
void warnRepeatedPassesUnchanged();
// At the end of a flow: the surface-slope term of F 135 that met no sloping
// top face (a surface held level), or that no flow added (beside a mud layer
// only the slide flow takes gravity), says that it changed nothing.
void warnSurfaceSlopeUnmet();
void warnGravityShareUnmet();
// The end-of-flow warnings of the options whose values act only where the
// run met what they work on, shared by the flow of letter W and the
// sediment loop of letter S (each adds its own after them).
void warnOptionsThatMetNothing();
// At the end of a flow: the shallow-face damping of F 341 that damped no
// face (none of block 1 shallower than half the mean height of its two
// lowest cells) says that it changed nothing, with the shallowest ratio met.
void warnShallowDampUnmet();
// At the end of a flow: the pond search of F 394 that took no wet water
// column out of any grid of the run (every wet column was joined to a
// discharge group) says that it changed nothing; not with F 394 2 beside
// F 506 above 0 (the default), which also runs the second stability pass of
// the grid again.
void warnPondSearchUnmet();
// At the end of a flow: the grid rules of F 380 and F 383 that changed no
// count or level of any grid of the run say that they changed nothing.
void warnGridRulesUnmet();
// At the end of a flow: a value of F 159 other than its default whose
// stability rule of the grid met nothing in the grids of the run (or, for the
// first and fourth values 0, whose rule of the default would have emptied no
// column) says that it changed nothing.
void warnGridStabilityValuesUnmet();
// At the end of a flow: the limit of the vertical velocities of F 203 that
// held no velocity or flux of the run says that it changed nothing.
void warnVerticalVelocityLimitUnmet();
void warnShallowSidesUnmet();
// At the end of a flow or a sediment loop: the bed-slope correction of the
// critical shear of F 182 that corrected no bed cell says that it changed
// nothing.
void warnBedSlopeShearUnmet();
// At the end of a flow: the variants 1 and 4 of the pressure-correction
// equation (F 184) that changed no coefficient say that they changed nothing.
void warnPressureVariantUnmet();
// At the end of a flow or a sediment loop: F 172 3 whose factor was 1 at
// every bed cell says that it changed nothing.
void warnBedformShearUnmet();
// At the end of a flow or a sediment loop: F 476 1 whose heights stood
// within the limits of F 476 0 at every bed cell says that it changed
// nothing.
void warnDuneLimitsUnmet();
// At the end of a flow or a sediment loop: F 103 2 whose relaxation left
// every bed-form height at its new value says that it changed nothing, but
// beside the roughness of F 90 2 to 6 in the total-load formulas, where 2
// sets none.
void warnDuneRelaxUnmet();
// At the end of a flow: F 183 1 to 98 that found no cell whose pressure
// correction looked wrong (and, with 2, kept no isolated wet grid line) says
// that it wrote nothing; 2 that kept no such line says so where it wrote
// cells.
void warnPressureDebugUnmet();
// At the end of a flow: F 193 that gave no face of the run's grids another
// flow flag (or cut) than the default area would have says that it changed
// nothing.
void warnTinyFaceAreaUnmet();
// At the end of a flow: a value of F 397 whose limiter gave no wall cell of
// the run another value than its wall law says that it changed nothing.
void warnWallLimitersUnmet();
// At the end of a flow: the one-cell term of F 96 1 where no grid of the run
// had a dead-end cell (one the water enters from one side at most) says that
// it changed nothing.
void warnOneCellSourceUnmet();
// At the end of a flow: the wedge collapse of F 299 that joined no corner
// of the run's grids, or joined only corners within 1e-8 m of the point they
// took, says so with their count and the farthest of them.
void warnWedgeCornersUnmet();
// At the end of a flow: F 334 and F 338 other than their defaults where the
// run's sub-bed block had one cell in every column wherever the slide
// location, the slide layer's viscosity or its wall term met it say that
// they changed nothing.
void warnSubBedFactorsUnmet();
// At the end of a flow: F 353 other than 1, 10 and 11 where the kinematic
// surface routine moved no block of water (only the mud surface of the
// slides, which takes no damping at the outflow) says that it changed
// nothing.
void warnOutletDampingUnmet();
// At the end of a flow: F 71 2 where it changed no eddy viscosity (the water
// had one density between every cell and the one above it, and no viscosity
// fell below the floor it holds them at) and nothing else of the run reads
// what any value of F 71 gives, says that it changed nothing.
void warnStratificationViscosityUnmet();
// At the end of a flow: F 85 under the classic update (F 36 0), where the
// discharge groups balanced and no iteration's continuity defect passed the
// bound of the test it switches off, says that it changed nothing.
void warnContinuityTestUnmet();
// At the end of a flow: F 50 whose components held no concentration in any
// cell (nothing of the run gave them one) says that it changed nothing; not
// for a temperature (F 67 1), whose 0 degrees is a value, nor beside the
// sediment components of F 400.
void warnComponentsEmpty();
// At the end of a flow: F 409 1, whose least distance to a side wall raised
// no distance in the wall values of epsilon, says that it changed nothing.
void warnSideWallDistanceUnmet();
// At the end of a flow: F 273 2, whose pressure rise along a side wall
// lowered no wall value of epsilon over the run, says that it changed
// nothing.
void warnAdversePressureWallUnmet();
// At the end of a flow: F 436 and F 437, whose corner corrections met no
// corner column of block 1 over the run, say that they changed nothing.
void warnCornerCorrectionsUnmet();
// At the end of a flow: F 400, whose components (those it added to the
// components of F 50 and F 67, one for each sediment size) held no
// concentration in any cell, says that it changed nothing.
void warnSizeComponentsEmpty();
// The adaptive values of F 64 with rules of their own (8, 13, 111 to 114)
// build the grid of F 64 11 wherever their rules find nothing to act on;
// where no grid of the run gave them anything (AdaptiveVariantActions 0), the
// value is named once with what its rule needs.
void warnAdaptiveVariantUnmet();
// At the end of a flow: F 157 4 to 9, 50 or 51 whose corrections met no cell
// (or face) of the variant's own rule (9: no closed side toward a missing
// neighbour and no cell slowed by the thixotropic layer), with F 388 1, the
// third value of F 69 0 and F 36 other than 11 (where F 157 0 corrects alike
// and is the run's variant without F 157), says that it changed nothing.
void warnCellRuleVariantUnmet();
// At the end of a flow: F 157 1, 2 or 3 whose corrections met no face or cell
// that they correct otherwise than F 157 0 says that it changed nothing.
void warnEdgeVariantUnmet();
// At the end of a flow of letter W: F 157 (other than the run's variant
// without it) and F 388 (other than 1, under variant 0) under the
// hydrostatic or depth-averaged driver (F 68 1, 3), whose every steady flow
// of the run ended at its steady field to round-off, say that they changed
// nothing.
void warnCorrectionOptionsAtSteadyField();
// At the end of a flow of letter W: F 200 (first value other than 2) under
// the depth-averaged driver (F 68 3), whose every steady flow of the run
// ended at its steady field to round-off, says that it changed nothing.
void warnStartTurbulenceAtSteadyField();
// At the end of a flow of letter W: F 273 2 under the hydrostatic or
// depth-averaged driver (F 68 1, 3), whose lowerings of kappa all fell
// before the last outer iteration of steady flows that ended at their
// steady field to round-off, says that it changed nothing.
void warnAdversePressureWallBeforeSteadyField();
// F 64 9 under the depth-averaged driver of F 68 3: where no crack was
// traced in any grid of the flow, its division of the columns changed
// nothing in the flow, said once at the end of letter W.
void warnCrackGridUnderDepthAveragedDriver();

// Run state: counters, flags and status texts that no data set sets.
// Their initial values are assigned by setRunStateInitial() (kread calls it
// before the control file is read; tests call it to start afresh).
#pragma once

#include <atomic>

// Status texts for a front end; nothing in the engine reads them.
inline char mc_message[200];
inline char mc_program[200];
inline char mc_v1[200];

// Process and run control.
inline int FlagStart = 0;
inline int FlagInitialFinished = 0;
inline int FlagWhatsRunning = 0;      // 1 while W runs, 2 while S runs
inline int FlagThixoIsComputing = 0;
// 1 while the slide movement computes the flow of its sliding layer: a flow
// inside a sediment or slide step, whose fields are no results of their own
// (letter W of a run with the thixotropic layer sets FlagThixoIsComputing
// too, and its flow is the run's).
inline int SlideMovementFlow = 0;
inline int FlagGridChange = 0;
inline int FlagMPIkoosurf = 0;        // an 'A' among the run letters
// The run letter being performed: its index in the F 2 string (0..9; -1
// before the letters) and the pass of F 20 (1..IterF2).
inline int RunLetterIndex = -1;
inline int RunLetterPass = 0;

// Activity flags for a front end.
inline int gFlagInit = 0, gFlagRead = 0, gFlagWriteR = 0, gFlagFlow = 0, gFlagSedim = 0, gFlagComp = 0;
inline int gFlagWriteX = 0, gFlagMap = 0, gFlagContour = 0, gFlagLong = 0, gFlagVerifyProfile = 0,
           gFlagVerifyMap = 0, gFlagDischarge = 0, gFlagAnim = 0, gFlag3D = 0, gFlagColorMap = 0,
           gFlagVectorColorMap = 0;

// Thread work ranges: the cells and faces the current computation covers.
inline int WCStart = 0, WCEnd = 0, WFStart = 0, WFEnd = 0;

// Iteration and stage state.
inline int Iter = 0;
inline int FlagInitialized = 0, FlagInitializedInvAp = 0, FlagHaveDoneMetric = 0, FlagGridHasChanged = 0,
           FlagNeedsToBeInterpolated = 0;
inline int FlagErrorBreak = 0, FlagWantToPrint = 0;
inline int FlagReadRes = 0, FlagReadAlldata = 0, FlagReadFracres = 0, FlagReadUnstruc = 0, FlagDischargeTime = 0,
           FlagJTime = 0, FlagBechInt = 0, FlagInitPoros = 0, FlagHaveInitiatedCyclic = 0;
// True once this run has read its grid from an unstruc file (letter U or
// its like); a generated grid leaves it false.
inline bool UnstrucFileRead = false;
inline int FlagHaveReadCyclic = 0, FlagInspace = 0, InspaceTimeNo = 0, inflowj = 0, inflowk = 0;
// The record of the inflow file that gave inflowj: its line and text, for a
// log line that names it (0 and empty without the file).
inline int inflowjLine = 0;
inline char inflowjText[101] = "";
// The smallest j and k the inflow file gives, and the line of the first
// record that gives the smallest j (0 and empty without the file).
inline int inflowLowJ = 0, inflowLowK = 0, inflowLowLine = 0;
inline char inflowLowText[101] = "";
// The points j 0..499, k 0..50 that a record of the inflow file gives (1),
// for naming the inflow faces that take none.
inline unsigned char inflowPointGiven[500][51] = {};
// The line of the inflow record whose values each point holds, and of the
// cyclic line of each level (0 where none), for naming them after reading.
inline int inflowPointLine[500][51] = {};
inline int cyclicLevelLine[500] = {};
// Mark of the restart reader of run letter O: a `compres` file gave the
// component fields (kept by a transient run of letter C).
inline int FlagReadCompres = 0;
inline int TimeInNo = 0, TimePrintNo = 0, NoAlldataPrintout = 0;
// Times at which the restart file is written, from the A records of `timei`
// (entries 0..NoAlldataPrintout-1, at most 100).
inline double AlldataPrintout[101];
// Mark of the control-file reader: a W 1 data set was accepted (set by W 1).
inline int W1Given = 0;

// Grid counts.
inline int NoCells = 0, NoSurfaces = 0, NoPoints = 0, NoBlocks = 0, NoBCells = 0, NoNestflater = 0, NoConnect = 0,
           NoConnFlate = 0;
inline int NoGeo = 0, FlushedNo = 0, NoCyclesDone = 0, NoNumSurfUpdate = 0, NoNumNoSurfUpdate = 0, NoDepthTimeo = 0,
           BedStatNo = 0, MorphInitiated = 0, MGSGrid = 0, graphN = 0;
inline int NoInterpol = -1, NoBaggerTimes = -1;
// The blocks that stood before the first letter Y of the run (a repeated Y
// builds its grid from koosurf over them); -1 before the first Y.
inline int blocksBeforeKoosurf = -1;
// Levels of the column multigrid hierarchy (AlgMGMake), the 3-D grid counting
// as level 1; 0 while none is built.
inline int NoMGlevels = 0;
// Set after the first sub-bed build: later builds keep the sliding-layer
// boundary of the one before.
inline int FlagFirstTimeThixo3 = 0, FlagFirstTimeThixo4 = 0;
// Set after the first groundwater call of the run (wlinit read or defaults).
inline int GroundwaterFirstCallDone = 0;
// Groups whose F 237 discharge has been reported as going nowhere (their
// warning is written once a run).
inline bool UnusedDischargeWarned[10];
// Groups and entries whose M inflow concentration has been reported as
// reaching no inflow face (once a run).
inline bool UnusedInflowWarned[10][20];
// The inflow-file profile has been reported as reaching beyond group 1
// (once a run).
inline bool InflowProfileWarned = false;
// F 189 1 whose drag finds no bottom cell within the roughness height: said
// once a run.
inline bool RoughnessLayerWarned = false;
// F 24 10..13 whose vertical forms find no column shallow enough against its
// cells in plan: said once a run.
inline bool LowReynoldsIdleWarned = false;
// The cost of grid sequencing in the sediment loop has been named (once a
// run).
inline bool SequencingCostNamed = false;
// F 293 asked for a new residual history: its header is written with the
// first line of residuals, so that a run refused before it computes leaves
// no `trivik` behind.
inline bool TrivikHeaderDue = false;
// An F 16 data set was given (its roughness is then named in the log).
inline int F16Given = 0;
inline int FlagDSO1 = -1;
inline int BlockID = 1, RoughnessIter = 1, grainsize_number = 1, bnodem = 1, lnodem = 1;
inline int FlagAngleType = 0, FlagImplicitMPI = 0;
inline double GlobZRef = -1e20, maxBackwater = -1e20;
inline double GlobFluxDefect = 0, SurfVolDefect = 0, MaxDepth = 0, stimeWL1 = 0, stimeWL2 = 0, medianPressure1 = 0,
              medianPressure2 = 0, depthDepositIn = 0, depthDepositOut = 0, deltazscourG = 0, bechMeasAv = 0,
              AvDepthTimeo = 0, AvShearTimeo1 = 0, AvShearTimeo2 = 0, AvShearTimeo3 = 0, AvShearTimeo4 = 0;
inline double otimeWatersolve = 0, otimeSedimsolve = 0, otimeSlidesolve = 0, otimeSlideVertSolve = 0,
              otimeGridsolve = 0, otimeSurfsolve = 0;
inline int iPres2 = 0, jPres2 = 0;
// The water columns at a shoreline that the grid generator has treated over
// the run (a corner beside dry columns pulled in, a cell collapsed to a
// triangle, a dry diagonal limiting the cell counts of F 245's third value):
// the triangle options of F 235 and F 245 act on these alone.
inline long ShorelineColumnsTreated = 0;
// Corners that the edge moves and the collapses of the shoreline step moved,
// and levels that F 102 2 raised over the bed (the end-of-flow warning of F
// 102).
inline long ShorelineCornersMoved = 0;
// The smoothing along i of F 154 5 over the run: how often it ran (since
// its last warning), and how many grid points it gave a weight above 0.
inline long SmoothAlongICalls = 0, SmoothAlongIPoints = 0;
// The surface smoothing of F 154 over the run: how often it smoothed the
// levels of the blocks whose surface moves (since its last warning), and at
// how many grid points it changed a level (either slot).
inline long SmoothingCalls = 0, SmoothingLevelChanges = 0;
// The calls of the edge rules of F 187 in the tail of the surface moves and
// the levels they changed: a rule that found every level as it sets it says
// so (warnSurfaceEdgeChangedNoLevel).
inline long SurfaceEdgeCalls = 0, SurfaceEdgeLevelChanges = 0;
// The water columns whose fields a grid change carried over by the options
// of F 147 over the run: those whose cell count it altered (both counts 2 or
// more: the redistribution of the second value), and those it wetted (no
// cells before: the extrapolation of the other values).
inline long CarriedColumnsResized = 0, CarriedColumnsWetted = 0;
// The water columns that a grid change deepened and whose velocities it
// carried cell by cell (the ones F 518 1 scales by the ratio of the depths),
// over the run.
inline long CarriedColumnsDeepened = 0;
// Whether the turbidity-current buoyancy (F 18) was added over the run, and
// whether it met a cell holding suspended sediment.
inline bool TurbidityAdded = false, TurbidityWeighed = false;
// Whether the surface-slope term of F 135 was added over the run, and
// whether a top face it met sloped (a level top face adds nothing); and
// whether a sloping top face met only a slide flow whose every cell is the
// lowest of its column, whose velocities the main driver's momentum stage
// sets to 0 after each solve (SlideBottomsHeld while that stage runs).
inline bool SurfaceSlopeAdded = false, SurfaceSlopeTilted = false, SurfaceSlopeHeld = false;
inline bool SlideBottomsHeld = false;
// The calls of the velocity cap of the slide layer over the run, the sliding
// columns they capped, and the velocities met there above the least cap any
// level of the layer gives (a cell length or the top cell's half height per
// time step).
inline long SlideCapCalls = 0, SlideCapColumns = 0, SlideCapReached = 0;
// The calls of the lateral slope source of F 78 1 and 3 in the
// suspended-load solvers over the run, the bottom cells under a bed shear
// whose top bed layer held more than one grain diameter of the size (the
// only ones it moves sediment out of), the moves of sediment it made, and
// the most any top layer held of a size, in grain diameters of that size.
inline long SlopeSourceCalls = 0, SlopeSourceCells = 0, SlopeSourceMoves = 0;
inline double SlopeSourceMostHeld = 0.0;
// Sediment (kg) that the lateral slope source moved sideways over the run.
inline double SlopeSourceMass = 0.0;
// The warning of a lateral source that changed nothing was given.
inline bool SlopeSourceWarned = false;
// The bed change placed on the corners of a column in passes (F 242): the
// placements, the most passes one took, and those that ended at the limit
// with bed change left over.
inline long BedPlacements = 0, BedPlacementsUnplaced = 0;
inline int BedPlacementMostPasses = 0;
// The rules of the outflow edge's bed (F 222): the bed changes they were
// judged at, the corners the lowering of 1 lowered (under F 222 0 the
// corners it would have lowered), and the corners the resets of 2 and 3 put
// back to the levels the grid was read with, and of those the ones that
// stood at another level.
inline long BedEdgeChecks = 0, BedEdgeLowerings = 0, BedEdgeResets = 0, BedEdgeResetsMoved = 0;
// The slope check of the bank columns (F 266 1): the columns it judged and
// those that failed, and the largest share of the slab's weight that drove
// one down its slope.
inline long GleaColumnsChecked = 0, GleaColumnsFailed = 0;
inline double GleaSteepestDrive = 0.0;
// The bed changes of F 255 1 and 3 against the share rule of F 255 0: the
// bed changes measured, the largest departure of a corner's move from the
// area-weighted mean of its columns' changes and the largest corner move
// (m), and the water levels that the Froude floor of F 255 1 moved.
inline long AreaMeanChecks = 0, ColumnFroudeLifts = 0;
inline double AreaMeanDeparture = 0.0, AreaMeanLargestMove = 0.0;
inline bool AreaMeanWarned = false;
// The warnings that F 242, F 222 0 and F 266 1 changed nothing were given.
inline bool PlacementPassesWarned = false, BedEdgeWarned = false, GleaWarned = false;
// The sediment inflow by the near-bed columns (F 497): its calls, and the
// largest share of an inflow group's sediment that it gave other cells than
// the uniform inflow would.
inline long NearBedInflowCalls = 0;
inline double NearBedInflowShift = 0.0;
inline bool NearBedInflowWarned = false;
// The calls of the velocities' time terms of a transient flow that looked
// for cells of the pseudo-time term of F 292 2 (collapsed to triangles) or
// 3 (every cell after the second time step), and the cells given the term:
// the threads of a driver add their chunks' counts at once.
inline std::atomic<long> InnerTermCalls{0}, InnerTermCells{0};
// The velocity corrections of F 157 4 to 9, 50 and 51 over the run, and
// the cells (and under 6 the faces) where they differed from those of
// F 157 0 by the variant's own rule: a single cell without both side pairs
// (4, 5), a column shallower than the least vertical distance (6), a thin
// single cell with a closed side (7), a one-sided difference halved toward a
// closed side (8, 9) or a cell slowed by the thixotropic layer (9), a single
// cell with a side missing (50), a cell whose factor the cap of 51 bounds.
// The threads of a driver add their chunks' counts at once.
inline std::atomic<long> CellRuleVariantCalls{0}, CellRuleVariantApart{0};
// The warning that such a variant met no cell of its rule was given.
inline bool CellRuleVariantWarned = false;
// The steady flows of the hydrostatic and depth-averaged drivers (F 68 1,
// 3) over the run, those of them that ended at their steady field to
// round-off (every residual the driver judges below 1e-10, and under F 68 1
// a side correction that no longer changed), the largest such residual among
// those and the outer iterations of the last one.
inline long ColumnFlowsSteady = 0, ColumnFlowsAtRoundOff = 0;
inline double ColumnFlowsLargestResidual = 0.0;
inline int ColumnFlowsIterations = 0;
// Whether the weight of water of F 181 2 or 3 was added over the run, and
// whether a cell it met got a weight other than that of F 181 1 (a column
// whose cells have equal volumes gets the same from all three).
inline bool GravityShareAdded = false, GravityShareDiffered = false;
// The counts and levels that the grid rules of F 383 (GridStab6), F 380
// (GridStab7), F 391 (GridStab8) and F 508 (GridStab9) changed in the grids
// of the run.
inline long GridStab6Changes = 0, GridStab7Changes = 0, GridStab8Changes = 0, GridStab9Changes = 0;
// The grids made after a wet one on which the growth limit of the wet area
// (F 430) was applied, and the columns it kept dry in them.
inline long LimitExpansionGrids = 0, LimitExpansionChanges = 0;
// Whether a limiter of the wall laws (F 397) gave a wall cell another value
// than its law without the limiter, for the velocities (first value) and
// for k (second value), over the run.
inline std::atomic<bool> WallLimiterActedU{false}, WallLimiterActedK{false};
// The water columns that the pond search of F 394 took out of the grids of
// the run (wet columns that no wet path joined to a discharge group).
inline long PondColumnsTakenOut = 0;
// The grids the pond search of F 394 searched: those built after the discharge
// groups listed their bed cells, which they do on the first grid of the run.
inline long PondSearches = 0;
// The faces the shallow-face damping of F 341 visited over the run, those it
// damped, and the smallest ratio of a visited face's depth to the mean height
// of its two lowest cells (a face is damped below 0.5).
inline long ShallowFacesVisited = 0, ShallowFacesDamped = 0;
inline double ShallowFaceLeastRatio = 0.0;
// The iterations whose continuity defect passed the bound of the continuity
// test while F 85 had switched the test off, and whether F 85 let discharge
// groups that do not balance through the check before a flow: F 85 changed
// nothing where neither happened (warnContinuityTestUnmet).
inline long ContinuityDefectsLetGo = 0;
inline bool UnbalancedGroupsLetGo = false;
// The dead-end cells (flow enters from at most one side) that the grids of
// the run marked: the one-cell term of F 96 1 acts on these alone.
inline long DeadEndCellsMarked = 0;
// The corners that the wedge collapse of F 299 joined to the point below
// them in the cells the grids of the run built, and the farthest (m) any of
// them stood from that point.
inline long WedgeCornersJoined = 0;
inline double WedgeJoinFarthest = 0.0;
// The fluxes (and velocities) of the cross-sections of block 1 that the
// correction of F 360 changed over the run: one that changed none changed
// nothing (main thread only).
inline long FluxCorrChanges = 0;
// The calls of the column means of F 93 over the run, the supercritical
// columns they averaged and the largest square of a column's Froude number
// they met (its mean horizontal speed squared over 9.81 times its depth): a
// run in which no column was supercritical changed nothing by them (main
// thread only).
inline long FroudeColumnCalls = 0, FroudeColumnsAveraged = 0;
inline double FroudeLargestSquare = 0.0;
// The resets of F 128 2 over the run (one per move of the surface), the
// pressures they raised to the critical head of a face that supercritical
// flow leaves by, and the largest Froude number of a face they met: resets
// that raised none changed nothing (main thread only).
inline long CriticalHeadResets = 0, CriticalHeadsRaised = 0;
inline double CriticalHeadLargestFroude = 0.0;
// The calls of the pressure filter of F 426 over the run and the pressures it
// lowered: a filter that lowered none changed nothing (main thread only).
inline long PressureFilterCalls = 0, PressureFilterChanges = 0;
// The fluxes that the direction correction of F 550 1 turned back over the
// run (main thread only): one that turned none changed nothing.
inline long FlowDirectionsTurned = 0;
// The sub-bed blocks with more than one cell in a column that the slide
// location, the slide layer's viscosity and its wall term met over the run:
// the factors of F 334 and the least viscosity of F 338 act in those alone.
inline long SubBedUpperCellsMet = 0;
// The moves of the kinematic surface routine on a block of water (not the
// sub-bed block), where the damping of the levels at the outflow of F 353 1
// to 6 acts.
inline long OutletDampingMoves = 0;
// The faces of the discharge groups at the top of their columns that those
// moves met (where a damping of 1 to 6 acts, and where the default 1 acts
// under any other value), and the grid lines behind the outflow group whose
// levels the blends of F 353 10 and 11 in the tail of a move set.
inline long OutletDampingFaces = 0, OutletBlendLines = 0;
// The end of the run has said that F 353 changed nothing.
inline bool OutletDampingWarned = false;
// Where the value of F 535 (the bed kept, less that value, as the
// non-erodible level) was read over the run: the bed interpolation of letter
// V that kept the level, a koomin.bed written from the kept level (letter H,
// or a grid file written on a crash), a dune height of the dune file of
// F 370 that the threshold of 0.9 times the value held back.
inline long KeptBedLevelReads = 0;
// The sand slides of F 56 that move corner levels (1 to 201 and 207): how
// often they ran, and how often a run of them moved a bed level. Slides that
// ran and moved none changed nothing.
inline long SandSlideCalls = 0, SandSlideMoves = 0;
// The single cells (a column of one cell) with one or two side neighbours
// whose pressure jump the limit of F 136 weighed over the run, and those
// whose pressure it moved: a limit that moved none changed nothing.
inline long PressureJumpCellsMet = 0, PressureJumpsHeld = 0;
// Whether the stratification rule of F 71 2 changed an eddy viscosity over
// the run (the damping of a density difference, or the floor it holds the
// viscosity of the epsilon equation at): set once per call of the viscosity,
// which the threads of a driver may make at once.
inline std::atomic<bool> StratificationViscosityChanged{false};
// Whether the least wall distance of F 409 1 raised the distance of a cell
// beside a side wall (a face along j) in the wall values of epsilon over the
// run; the threads of a driver compute those values at once.
inline std::atomic<bool> SideWallDistanceRaised{false};
// The wall values of epsilon at a side wall with both neighbours along the
// wall that F 273 2 weighed over the run, those whose kappa it lowered by
// more than round-off (1e-10 of it: where the pressure rises along the
// flow), the outer iteration of the last such one and the largest lowering
// (the factor coeffEps P by which kappa is divided, less 1); the threads of
// a driver compute those values at once.
inline std::atomic<long> AdversePressureWallValues{0}, AdversePressureWallValuesLowered{0};
inline std::atomic<int> AdversePressureLastIter{0};
inline std::atomic<double> AdversePressureLargest{0.0};
// The water-quality components of F 50 and F 67, before F 400 raises their
// count to the number of sediment sizes and one: those from this index on
// are the ones F 400 added (none where it is NoComponents). Set at reading.
inline int ComponentsBeforeSizes = 0;
// The calls of the layer split of F 434 over the run (stacks with room for
// one more layer after a bed change) and the splits they made (a layer
// thicker than three active layers): a split rule that made none says so
// (warnLayerSplitUnmet).
inline long LayerSplitCalls = 0, LayerSplitsMade = 0;
// The rebuilds of the corner bed levels of F 471 1 over the run (one per bed
// change) and the corner levels they changed: a rebuild that found every
// level as it stood says so (warnCornerRebuildUnmet).
inline long CornerRebuilds = 0, CornerLevelsRebuilt = 0;
// What the adaptive values of F 64 with rules of their own did over the run
// that F 64 11 would not have done: columns emptied (13, 111 to 113), corners
// cut to two levels (114), grids left without the shoreline step of F 102
// (8). A value whose rules found nothing says so (warnAdaptiveVariantUnmet).
inline long AdaptiveVariantActions = 0;
// The cells whose start pressure the start rules changed over the run: the
// water levels of F 540 and the hydrostatic start of F 545. A rule given
// that changed none says so (warnStartPressureUnmet).
inline long StartPressureByLevels = 0, StartPressureHydrostatic = 0;
// The grid lines of the last build whose bed F 64 0/30 raised onto the lowest
// level of the table (it lay below it), the lowest such bed (m), and whether
// the run has named them.
inline long FixedLevelBedsRaised = 0;
// The grid lines that a crack of F 64 9 reached over the run (cells beside a
// crack may reach below the bed).
inline long CrackLinesTraced = 0;
inline double FixedLevelLowestBed = 0.0;
inline bool FixedLevelBedsNamed = false;
// Reference pairs of the free surface: level (m) and pressure (Pa) at the
// reference column, and the second pair of the upstream end (GlobZRef2 0:
// none); the levels of the last reference update for the level shift (F 539);
// the backwater factors of a surface move (1 unless F 343 30 or F 477 ask).
// The level of the outlet under F 416, taken at the first reference update
// of the run and held (-1e20 before it).
inline double OutletRefLevel = -1e20;
// Whether the reference level was read from the column of the outflow group
// that took the place of a dry reference column.
inline bool ReferenceLevelReplaced = false;
inline double GlobPresRef = 0, GlobZRef2 = 0, GlobPresRef2 = 0, oldZvalDownstream = 0, oldZvalUpstream = 0,
              scaleBackwater = 1, scaleBackwater2 = 1;
// Residual limit of the level differences under F 427 5 (3 times the mean
// pressure-correction residual), set by each surface move.
inline double SurfResLimit5 = 0;
// The depth limit F 94 as a surface move found it at its start (the shallow
// sides of F 427 1 and 3 scale by it).
inline double SurfMinVertDist0 = 0;

inline double DischargeArray[30];   // current discharge per group, l/s
inline int NoErrorsTrekant[27];
inline int rute[10000];
inline double concBuffer[51];
inline double bechint[10000];
// Interpolation points of `interpol` (0..NoInterpol-1): position (m), time (s),
// 1 when a C record followed the point, 1 for a T record.
inline double xint[10000], yint[10000], timeint[10000];
inline int cint[10000], timeFlags[10000];
// Results at the interpolation points: the number of time levels summed in
// the averaged profiles (F 329 entry 10 = 19), the sum of |computed -
// measured| bed change of the last interres file, and the nearest top cell
// of each point in the last section file (0: none).
inline int NoQuorInterpols = 0;
inline double bechStanddev = 0;
inline int c_points[10000];

// Assigns every value above its initial value.
void setRunStateInitial();

// Simulated time (s) and wall-clock stamps of the stages.
inline double stimet = 0.0;
inline double otime[100];
// Counts of the three-dimensional grid before the appended two-dimensional
// block, and the largest nesting level of the blocks (grid generation).
inline int NoCells0 = 0, NoBlocks0 = 0, NoSurfaces0 = 0, NoConnect0 = 0, NoConnFlate0 = 0, nestlevmax = 0;
// Largest normalised residuals of the last iteration: u, v, w, continuity, k, epsilon (1..6).
inline double MaxResidual[7];

// Set by the initial flow state: residual scales per equation (1..6), the
// under-relaxation factors in use, the pressure-regression counter.
inline double NormResidual[7];
inline double relaxVelocity = 0.0, invRelaxVelocity = 0.0, relaxPressure = 0.0, relaxK = 0.0, relaxEpsilon = 0.0;
inline int RegIter = 0;
// Work range of the bed cells.
inline int WBStart = 0, WBEnd = 0;
// Equation whose coefficients are being assembled (1..3 velocities, 4 pressure
// correction, 5 k, 6 epsilon, 7 and above concentrations and components).
inline int Equation = 0;
// Stratification damping in force, (1 + TDbeta Ri)^TDalpha: the flow drivers
// set them before each equation from F 82 (velocities or turbulence pair).
inline double TDbeta = 0.0, TDalpha = 0.0;
// Von Karman constant of the wall laws; every wall-law entry sets it.
inline double Xkappa = 0.4;
// Per block 1 when it is nested one level deep (F 126 above 0).
inline int blocknested[100];

// The control file's cross-checks by subject, each in its file
// (io/kread_checks_<subject>.cpp), called by kreadAfterFirstPass in one order.
#pragma once

namespace controlchecks {

// io/kread_checks.cpp
char flowLetter();
bool mainOrModularDriver(char letter);
// The fast driver (F 170) computes the flows of the run: no other driver
// comes before it but the modular one (F 328 1).
bool fastDriverTakesTheFlow();
bool mainDriverComputes();
bool depthAveragedDriver(char letter);
// A run of letter W without S whose flow the hydrostatic or depth-averaged
// driver computes (F 68 1, 3): no surface move acts in it.
bool surfaceKeptByDriver();
bool flowBeforeSedimentLoop();
// The run computes a flow, and every one is F 68 1's or 3's.
bool everyFlowDepthAveraged();
// Every flow of the run is the depth-averaged driver's (F 68 3): no vertical
// faces inside a column.
bool noVerticalExchange();
// A flow of the run calls the correction of the solutions along the grid
// lines of the blocks that F 98 selects (K 5 1, 2 or 3 of some equation).
bool blockCorrectionCalled();
// A warning of the reading that foretells that the flow does not converge
// names its data set here (the first one is kept); the grid-sequencing
// check says what that costs.
void foretellNoConvergence(char letter, int number);
// Grid sequencing of a steady flow that the reading foretells will not
// converge: a warning with the outer iterations it may run.
void warnSequencingOfAnUnconvergedFlow();

// io/kread_checks_drivers.cpp
void checkSteadyCoupling();
void checkFlowDriverValue();
void warnUnusedDepthAveragedDriver();
void warnUnusedFastDriver();
void checkFastDriverLists();
void checkShallowWaterWithFlow();
void checkVerticalFluxesOfTheColumns();
void warnCrashNamesInEveryRun();
void checkMomentumSourcesAgainstDriver();
void checkDriverAndLoopInputs();
void checkStartFlowOfF68Two();
void checkPressureCorrectionCombinations();
void warnPressureFilterWithoutWeight();
void checkFlowInputCombinations();
void checkInflowShapeAndViscosity();
void warnVerticalSchemeUnused();
void warnSecondOrderTurbulenceRelaxation();
void checkUncorrectedVelocities();
void checkColumnFluxesInTheSedimentLoop();
void checkOwnDefectVelocities();
void checkFaceFluxRule();
void checkCorrectionRule();
void checkVerticalOnlyCorrections();
void checkHydrostaticColumnFluxesInTheSedimentLoop();
void checkColumnFluxesUnderATransientSurface();

// io/kread_checks_time.cpp
void checkCrankNicolson();
void warnComponentStepKept();
void warnTimeTermLeftOut();
void checkInnerIterations();
void checkGroundwaterTimeStep();
void checkShallowWaterTimeStep();
void warnComponentOutput();
void warnTimeStepGivenTwice();
void warnStopAtConvergenceUnused();

// io/kread_checks_turbulence.cpp
void checkWallAndLayerCombinations();
void checkTurbulenceModel();
void warnLogInflowWithoutRoughness();
void warnRoughnessLayerUnused();
void warnWallRoughness();

// io/kread_checks_sediment.cpp
void fractionFileInsteadOfN();
void checkSedimentCombinations();
void checkBedChangeValue();
void checkSlideBlockForces();
void checkNearBedLimit();
void checkWithdrawnSkew();
void checkSedimentSizes();
void warnMRowBeyondSizes();
void warnBedStatWindow();
void checkDuneProfile();
void warnBedFilterUnused();
void warnOutflowShearUnused();
void warnBedStateRowsUnused();
void warnSlopeTermUnused();
void warnBedEdgeRuleUnnamed();
void checkSedimentRunHasSizes();
void checkSedimentMethodsGiven();
void checkGrainDistributions();

// io/kread_checks_surface.cpp
void checkFixedSurfaceFluxes();
void warnSurfaceKeptByDepthAveragedDriver();
void checkTransientSurfaceMethods();
void checkColumnBalanceSurfaceStep();
void warnShiftKeepsStartShape();
void warnWallWeightsChangeTheVolume();
void checkSurfaceTimeTerms();
void checkSurfaceMethodNamed();
void checkSurfaceReference();
void checkDepositionSeries();
void warnSurfaceInterval();
void warnG6WithoutReferenceCell();
void warnG6UnderALid();
void warnSurfaceStorageUnused();
void warnGroundwaterNotComputed();
void warnClassicVariantsUnused();
void warnOutletReferenceUnused();
void checkSurfaceSolverCombinations();
void checkSecondSurfaceDriver();

// io/kread_checks_grid.cpp
void checkDividedRun();
void dropUnusedGridSequencing();
void checkRefinementPairs();
void readBDataSets();
void markOutBlocks();
void setDefaultBlockGrid();
void recheckGridWindows();
void checkTriangulation();
void warnGridDistributionUnused();
// Every flow of the run is the depth-averaged driver's (F 68 3, letter W
// without components), and the distribution of F 64 gives every water column
// its cells whatever the level counts of its grid lines: those counts divide
// the columns, which no computation of the run reads.
bool columnDivisionUnread();

}  // namespace controlchecks

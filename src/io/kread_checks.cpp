// After the first pass over the control file: defaults that depend on other
// inputs, the thread count, the combination checks, the block-grid arrays,
// the B data sets (second pass), the outblocked columns, the default block
// grid and the side files. The checks between data sets stand by subject in
// io/kread_checks_<subject>.cpp (drivers, time, turbulence, sediment,
// surface, grid); here are the entry that calls them in their one order and
// the tests of the run letters and drivers that several subjects ask.

#include <omp.h>

#include <algorithm>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "io/nearzero_checks.h"
#include "io/sidefiles.h"
#include "io/terrain.h"
#include "io/unusedvalues.h"
#include "state/blockgrid.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/transient.h"

namespace controlchecks {

namespace {

// Level default from the terrain points of `geodata` when no W 1 data set
// was given: the water 1 m above the highest point, the level table from the
// lowest to the highest point. A file without a single point changes nothing;
// a point record that cannot be read ends the run.
void levelFromTerrain() {
  if (W1Given) return;
  Scanner s;
  if (!s.openIfThere("geodata")) return;
  double zmax = -1e20, zmin = 1e20;
  long points = 0;
  double v[3];
  for (; points < 10000000 && nextTerrainPoint(s, "geodata", v); ++points) {
    zmax = std::max(zmax, v[2]);
    zmin = std::min(zmin, v[2]);
  }
  if (points == 0) return;
  level = zmax + 1.0;
  for (int k = 0; k <= 10; ++k) zdistrib[1 + k] = zmin + k * (zmax - zmin) / 10.0;
}

// The files that a run letter reads at its start and cannot do without: a
// letter that finds none ends the run, after the letters before it have
// computed (a flow of letter W before Z, or before the sediment loop that
// reads the cohesion of F 385 2). Their absence is known here: the run is
// refused before any letter computes, with the letter's own words.
void checkFilesOfTheLetters() {
  if (runHasLetter('Z') && !regularFile("weir.txt"))
    refuseDataSets({{'F', 2}}, -4,
                   "Error: run letter Z needs the file 'weir.txt', which cannot be opened\nThe project directory holds "
                   "no such file: the run is refused at reading, before any run letter computes\n");
  if (FlagCohesion == 2 && runHasLetter('S') && !regularFile("cohesion"))
    refuseDataSets({{'F', 385}, {'F', 2}}, 2,
                   "\nError: F 385 2 data set is specified in 'control' file and 'cohesion' file can not be read\n"
                   "The project directory holds no file 'cohesion', which the sediment loop of run letter S reads at "
                   "its start: the run is refused at reading, before any run letter computes\n");
}

void setThreadCount() {
  // F 206 has set the count when it was given; 0 means one thread.
  if (NoProcessesSolver == 0) {
    omp_set_num_threads(1);
    omp_set_dynamic(0);
  }
  logf("Number of threads: %d (F 206)\n", NoProcessesSolver);
}

}  // namespace

// A run letter that computes the water flow: W, the sediment loop of S and
// the slide steps of D call the flow drivers; L computes the depth-averaged
// flow of F 311. The letter, or 0.
char flowLetter() {
  for (char c : {'W', 'S', 'D'})
    if (runHasLetter(c)) return c;
  if (FlagShallowWater != 0 && runHasLetter('L')) return 'L';
  return 0;
}

// Whether run letter W or the sediment loop of S reaches the main driver or
// the modular one (F 328 1), as the drivers are chosen in the run control and
// the sediment loop: F 152 above 0 runs the main driver on its levels, F 68 4
// runs it after the depth-averaged one, F 170 runs neither.
bool fastDriverTakesTheFlow() { return FlagWaterSolveNew != 1 && FlagFastWatersolve > 0; }

bool mainOrModularDriver(char letter) {
  if (FlagWaterSolveNew == 1) return true;
  if (letter == 'W') return FlagFastWatersolve <= 0 && ((Hydrostatic != 0 && MGSNo > 0) || (Hydrostatic == 0 && MGSNo >= 0));
  return FlagFastWatersolve < 1 && ((Hydrostatic == 0 && MGSNo >= 0) || MGSNo >= 1 || Hydrostatic == 4);
}

// The main flow driver computes the flow of letters W and S when no driver
// before it in the choice takes it (F 328 1, F 170), under grid sequencing
// whatever F 68 says, else by F 68 0 (and after the depth-averaged flow of
// F 68 4 in the sediment loop).
bool mainDriverComputes() {
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0) return false;
  return MGSNo > 0 || Hydrostatic == 0 || (Hydrostatic == 4 && runHasLetter('S'));
}

// Whether letter W or the sediment loop of S computes on the depth-averaged
// block (F 68 1 and 3, in the sediment loop also 4).
bool depthAveragedDriver(char letter) {
  if (FlagWaterSolveNew == 1 || FlagFastWatersolve > 0) return false;
  if (letter == 'W') return MGSNo <= 0 && (Hydrostatic == 1 || Hydrostatic == 3);
  return MGSNo < 1 && (Hydrostatic == 1 || Hydrostatic == 3 || Hydrostatic == 4);
}

// The hydrostatic and the depth-averaged drivers never call the free-surface
// driver: a run whose only flow is theirs, of letter W, keeps the levels it
// starts from, and nothing of a surface move acts in it.
bool surfaceKeptByDriver() { return runHasLetter('W') && !runHasLetter('S') && depthAveragedDriver('W'); }

// Whether the run computes a flow (letter W or S) and every one of its flows
// is the hydrostatic or the depth-averaged driver's (F 68 1 or 3).
bool everyFlowDepthAveraged() {
  if (Hydrostatic != 1 && Hydrostatic != 3) return false;
  bool flow = false;
  for (const char letter : {'W', 'S'}) {
    if (!runHasLetter(letter)) continue;
    if (!depthAveragedDriver(letter)) return false;
    flow = true;
  }
  return flow;
}

// Whether every flow of the run is the depth-averaged driver's (F 68 3, and
// no slide step): its block has one cell per water column, whose only faces
// above and below are the bed and the surface, so that nothing of the
// exchange across the vertical faces of a column acts in it (the
// three-dimensional cells take the block's values).
bool noVerticalExchange() { return Hydrostatic == 3 && !runHasLetter('D') && everyFlowDepthAveraged(); }

// Whether a flow of the run corrects the solution of an equation along the
// grid lines of its blocks (F 98). The drivers call the correction for the
// equations whose K 5 value is 1, 2 or 3, and it walks the blocks of the
// three-dimensional grid: the quasi-neighbour grid of F 137 has no lines
// for it, and the hydrostatic and the depth-averaged drivers (F 68 1 and 3)
// call it in the pressure correction of their depth-averaged block alone,
// which is none of those blocks (the channel under either with F 98 10:
// its field to the last digit).
bool blockCorrectionCalled() {
  if (QNFlag > 0 || (everyFlowDepthAveraged() && !runHasLetter('D'))) return false;
  for (int e = 1; e <= 6; ++e)
    if (blockcorr[e] >= 1 && blockcorr[e] <= 3) return true;
  return false;
}

// Whether the run has a flow when its sediment loop (letter S) starts: a
// letter before the first S reads one (R a result file, B a restart file)
// or computes one (W), or G 18 gives the start field a velocity.
bool flowBeforeSedimentLoop() {
  for (int p = 0; p < 10 && run[p] != '\0' && run[p] != 'S'; ++p)
    if (run[p] == 'R' || run[p] == 'B' || run[p] == 'W') return true;
  for (int r = 1; r <= UInitNo && r < 20; ++r)
    if (UInit[r][1] != 0.0 || UInit[r][2] != 0.0 || UInit[r][3] != 0.0) return true;
  return false;
}

namespace {
// The data set of the first warning of this reading that foretells that the
// flow does not converge (letter 0: none).
char foretoldLetter = 0;
int foretoldNumber = 0;
}  // namespace

void foretellNoConvergence(char letter, int number) {
  if (foretoldLetter != 0) return;
  foretoldLetter = letter;
  foretoldNumber = number;
}

// Grid sequencing makes K 1 passes, each with up to 300 outer iterations of
// the main driver on every level: a steady flow that converges ends after a
// few passes, one that does not runs them all (the channel with F 544 0 and
// K 1 6000: 2 100 passes in five minutes, 1.8 million outer iterations of
// the real grid in all, where the main driver stops at 6 000).
void warnSequencingOfAnUnconvergedFlow() {
  if (foretoldLetter == 0 || MGSNo <= 0 || !runHasLetter('W') || transientRun() || iterGlobalMax < 1) return;
  if (!mainDriverComputes()) return;  // the modular or the fast driver: F 152 is not used
  logf("Warning for F 152 in control: grid sequencing (F 152 %d) makes K 1 = %d passes of up to 300 outer "
       "iterations on each of its levels, and the reading foretells above (%c %d) that this flow does not "
       "converge: letter W may run all of them, up to %lld outer iterations of the real grid, where the main driver "
       "stops at %d. Give K 1 the passes the run may take, or leave out F 152\n",
       MGSNo, iterGlobalMax, foretoldLetter, foretoldNumber, 300LL * iterGlobalMax, iterGlobalMax);
}

}  // namespace controlchecks

using namespace controlchecks;

void kreadAfterFirstPass() {
  foretoldLetter = 0;
  foretoldNumber = 0;
  ComponentsBeforeSizes = NoComponents;
  if (FlagHCB > 0) NoComponents = std::max(NoComponents, lnumber + 1);
  levelFromTerrain();
  logf("TurbulenceModel = %d (F 24)\n", TurbulenceModel);
  setThreadCount();
  fractionFileInsteadOfN();
  dropUnusedGridSequencing();
  checkTriangulation();
  checkSedimentRunHasSizes();
  checkSurfaceSolverCombinations();
  checkPressureCorrectionCombinations();
  checkFlowInputCombinations();
  checkSedimentCombinations();
  checkWallAndLayerCombinations();
  checkSteadyCoupling();
  checkCrankNicolson();
  warnComponentStepKept();
  warnTimeTermLeftOut();
  checkDividedRun();
  checkFixedSurfaceFluxes();
  checkFlowDriverValue();
  warnUnusedDepthAveragedDriver();
  warnUnusedFastDriver();
  checkFastDriverLists();
  checkBedChangeValue();
  checkSlideBlockForces();
  checkShallowWaterWithFlow();
  checkTurbulenceModel();
  checkSedimentSizes();
  checkNearBedLimit();
  checkWithdrawnSkew();
  warnBedStatWindow();
  warnMRowBeyondSizes();
  checkDuneProfile();
  checkDriverAndLoopInputs();
  checkInnerIterations();
  checkGroundwaterTimeStep();
  checkShallowWaterTimeStep();
  warnTimeStepGivenTwice();
  checkStartFlowOfF68Two();
  checkRefinementPairs();
  checkTransientSurfaceMethods();
  checkSurfaceReference();
  checkDepositionSeries();
  checkColumnBalanceSurfaceStep();
  warnShiftKeepsStartShape();
  warnWallWeightsChangeTheVolume();
  checkSurfaceTimeTerms();
  checkSurfaceMethodNamed();
  checkSecondSurfaceDriver();
  // After the surface checks: a transient surface method sets F 181 itself,
  // and the fast driver's refusal of it would hide the cause those name.
  checkMomentumSourcesAgainstDriver();
  checkVerticalFluxesOfTheColumns();
  warnCrashNamesInEveryRun();
  checkUncorrectedVelocities();
  checkColumnFluxesInTheSedimentLoop();
  checkHydrostaticColumnFluxesInTheSedimentLoop();
  checkOwnDefectVelocities();
  checkFaceFluxRule();
  checkCorrectionRule();
  checkVerticalOnlyCorrections();
  checkColumnFluxesUnderATransientSurface();
  warnVerticalSchemeUnused();
  warnSecondOrderTurbulenceRelaxation();
  warnPressureFilterWithoutWeight();
  warnSurfaceKeptByDepthAveragedDriver();
  checkNearZeroSettings();
  warnSurfaceInterval();
  warnG6WithoutReferenceCell();
  warnG6UnderALid();
  warnSurfaceStorageUnused();
  warnGroundwaterNotComputed();
  warnLogInflowWithoutRoughness();
  warnRoughnessLayerUnused();
  warnBedFilterUnused();
  warnOutflowShearUnused();
  warnBedStateRowsUnused();
  warnSlopeTermUnused();
  warnBedEdgeRuleUnnamed();
  warnClassicVariantsUnused();
  warnOutletReferenceUnused();
  warnOptionsNoComputationTakes();
  warnWallRoughness();
  warnComponentOutput();
  warnStopAtConvergenceUnused();
  warnGridDistributionUnused();

  if (sialloc() != 0) fatal(-3, "Could not allocate enough memory");
  logf("%s\n\n", Title + 1);
  checkFilesOfTheLetters();
  checkSedimentMethodsGiven();
  checkInflowShapeAndViscosity();
  warnSequencingOfAnUnconvergedFlow();
  checkGrainDistributions();
  recheckGridWindows();

  readBDataSets();
  markOutBlocks();
  setDefaultBlockGrid();
  if (FlagThixo > 0 && surfaceCount() > 6)
    for (int i = 1; i <= xnumber + 1; ++i)
      for (int j = 1; j <= ynumber + 1; ++j) Surfaces[6][i][j] = 0.0;
  readSideFiles();
  setMessage(" Have read data file     ");
}

#!/usr/bin/env bash
# Builds the engine twice (Release, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), both by clang++ (the compiler CMakeLists.txt
# takes where it is installed), and runs the whole test suite on both builds.
#
# The tests are registered with CTest (cd build && ctest runs them one process
# per test); here the test binary runs in two shards per core instead, which
# spares a process start per test (about half a second under the sanitizers).
# With two shards a core, the cores stay busy while the last shards end: the
# heavy case tests do not spread evenly over the shards.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
shards=$((2 * jobs))
# The shards share the cores, so the threads of a parallel region must sleep
# while they wait instead of spinning on a core another shard needs.
export OMP_WAIT_POLICY=passive

# Runs the test binary of a build directory in $shards shards at once; prints the
# log of every failed shard and fails when any shard failed.
run_shards() {
  local dir=$1 filter=${2:-*} logs failed=0 total i
  local -a pids=()
  logs=$(mktemp -d)
  for ((i = 0; i < shards; i++)); do
    (cd "$dir/tests" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i ./tovak_tests --gtest_brief=1 \
      --gtest_filter="$filter") >"$logs/shard$i.log" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[$i]}"; then
      failed=1
      echo "$dir: test shard $i of $shards failed:"
      cat "$logs/shard$i.log"
    fi
  done
  total=$(cat "$logs"/shard*.log | grep -ohE '^\[  PASSED  \] [0-9]+' | awk '{s += $4} END {print s + 0}')
  echo "$dir: $total tests passed in $shards shards"
  rm -rf "$logs"
  return "$failed"
}

# Prints how long the stage that just ended took, for the CI time budget.
stage_start=$SECONDS
stage_done() {
  echo "stage: $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

# Where the same machine builds again, ccache (when installed) serves every
# object that did not change; the test tree's precompiled header needs the
# sloppiness below for its objects to be cached. In depend mode it takes the
# compiler's own dependency list instead of running the preprocessor once
# more: an empty cache then costs 8 % more build time instead of 20 %. CI
# machines start with an empty cache, so CI does not install it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build -j"$jobs"
stage_done "Release build"
run_shards build
stage_done "Release tests"

# Line tables (-g1) are all a sanitizer report needs for its file and line;
# full debug information made the engine's files compile 2.5 times slower.
# At -O2 the sanitized engine runs the case tests a quarter faster than at -O1.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O2" \
  -DTOVAK_SANITIZE=ON "${launcher[@]}"
cmake --build build-sanitize -j"$jobs"
stage_done "sanitizer build"
# Every sanitizer report ends the process with an exit code of its own, in the
# test binary and in the engine that the case tests run, so that it fails the suite.
export ASAN_OPTIONS=detect_leaks=0:exitcode=77 UBSAN_OPTIONS=exitcode=78:halt_on_error=1:print_stacktrace=1
# The long validations that iterate a flow or a bed to its settled state run
# in the Release stage only: under the sanitizers they cost half of the
# stage's time and repeat, iteration after iteration, the code that their
# shorter siblings in the same suites (kept below) run through the same
# drivers, surface moves and regenerations. The drawing scripts are Python:
# the sanitizers see nothing of them.
long_runs=(
  TurbulenceModelsCase.EveryModelConvergesToTheLogLawOrIsRefusedAtReading
  TurbulenceModelsCase.EveryModelKeepsItsLogLawFigureOnTheRoughChannelAndTheFlume
  DriverEquationsCase.FlumeComesCloseToTheSurfaceOfThePressureHeadUpdate
  DriverEquationsCase.AStillBasinKeepsItsLevel
  ShorelineCase.ARiverBesideASlopingBankKeepsItsDepthWithTheShorelineStep
  Surface2Case.SemiImplicitFlumeSettlesAtNormalDepth
  Surface2Case.SemiImplicitMultigridReachesTheNormalDepth
  SedimentChannelValidation.TheBalanceOfFiftyStepsClosesPerSize
  SedimentChannelValidation.OneAndFourThreadsGiveTheSameBedAndConcentrations
  SedimentChannelValidation.ClearWaterScoursAndOverloadedWaterDepositsMostAtTheInlet
  SedimentValidation.TheEquilibriumProfileFollowsRouse
  PondsCase.HollowBehindADryBankIsRemovedAndTheRiverKept
  FlumeCase.TheSurfaceSettlesAtTheNormalDepthOfManningsFormula
  FlumeCase.TheRegeneratedGridConservesTheDischarge
  SurfaceLevelsCase.SmoothedFlumeReachesTheNormalDepth
  SurfaceLevelsCase.OutletCornersStandAtTheReferenceLevel
  ClassicCase.EveryVariantSettlesTheFlumeSymmetricallyAtItsNormalDepth
  Equation8Case.FlumeReachesTheSurfaceOfThePressureHeadUpdate
  QuasiNeighbourCase.SteppedChannelConvergesAndEveryCrossSectionCarriesTheInflow
  LogLawCase.VelocityProfileOverARoughBedFollowsTheLogLaw
  WaterSolveNewCase.NestingFeedbackOnTheRefinedWindow
  WaterSolveNewCase.ConvergesTheChannelToTheMainDriversField
  # The example flume under the fast driver, and on every second grid line
  # under the fast and the main driver (13 s in Release).
  WaterSolveFastTurbulenceCase.TheFlumeSettlesAtTheMainDriversNormalDepth
  'RenderScript.*'
  'ThreadCountCase.*'
  'SedimentDriverClockCase.*'
  SedimentFilesCase.TheTrenchThalwegIsTheSameOnEveryThreadCount
  MGSsolverCase.TrenchSedimentStepKeepsTheClock
  # Every bed update under every driver runs the trench seven times; the
  # table of slides and filters stays in the stage with the same routines.
  BedBookingCase.EveryBedUpdateMovesTheLevelsByWhatItBooksUnderEveryDriver
  # The trench and the basin under the seven drivers (the two-dimensional one
  # half a minute a run).
  SettledSolveCase.TheTrenchAndTheBasinCloseEachStepUnderEveryDriver
  # Ten steps of the trench under three relaxations on both bed models; the
  # first step's paths stay in the stage.
  SettledSolveCase.TheTrenchsBedChangeIsTheSameUnderEveryRelaxationOfTheSediment
  MGSsolverCase.TrenchSedimentStepGivesTheMainDriversFlow
  CrankNicolsonCase.TransientChannelApproachesWithoutFlipping
  # The channel example's 60 steps with a component under three drivers; the
  # file's points and bricks stay in the stage with Tecplot3dAppendedBlock.
  TransientComponentsCase.TheOutletCarriesTheInflowsConcentrationUnderEveryDriver
  CrankNicolsonCase.EndsOnTheFieldOfTheImplicitScheme
  CrankNicolsonCase.OtherDriversEndOnTheFieldOfTheImplicitScheme
  MGSsolverCase.ResultFilesOnePerStep
  MGSsolverCase.FlumeWithItsSurfaceIntervalGivesTheMainDriversFlow
  MGSsolverCase.NotUsedBesideTheModularAndTheFastDriver
  RefinedWindowThreads.OrderedRelaxationGivesTheSameBytesOnAnyThreadCount
  # The momentum sources under each driver: the hydrostatic and the
  # depth-averaged rows run all their K 1 iterations seven times; the rows
  # of the other drivers stay in the stage.
  '*DriverSources*hydrostatic*'
  '*DriverSources*depthaveraged*'
  # The cross-section table of the depth-averaged drivers runs each example
  # to a settled flow; WaterSolveHydrostaticCase runs the same code on the
  # small channel.
  DepthAveragedDriversCase.EveryCrossSectionCarriesTheInflow
  # The refined-window table keeps its two-thread rows with the block
  # correction at the koosurf level 1.5 here (each driver, fixed and moving,
  # run to convergence or through its regenerations): the other rows run the
  # same drivers, joins and regenerations.
  '*RefinedWindowTable*_OneThread_*'
  '*RefinedWindowTable*_NoK5_*'
  '*RefinedWindowTable*_Level1_*'
  # Flows run to their settled state, in suites whose shorter rows (or other
  # suites on the same drivers and surfaces) stay in the stage: the flume's
  # moving surface, the wall-to-wall window, the multigrid sequencing, the
  # solver strategies, a still basin of the pressure-head update, the
  # sections under every driver, the smoothed transient surface, and the
  # sediment inflow options and dune series over many steps.
  FlumeCase.TheReferenceLevelIsHeldThroughEveryMove
  RefinedWindowCase.WallToWallWindowConvergesAndCarriesTheInflow
  MGSsolverCase.ChannelConvergesAtEveryValueItHolds
  MGSsolverCase.FlumeWithAMovingSurfaceConverges
  SolverStrategiesCase.DeterministicStrategiesWriteTheSameFieldForAnyThreadCount
  SolverStrategiesCase.EveryStrategyConvergesToTheDefaultField
  Equation8Case.AStillBasinKeepsItsLevel
  SectionEndCase.AFlowFarFromItsInflowIsNamedUnderEveryDriver
  TfsCase.TheSmoothedSurfaceAtTheDischargeGroupsCarriesTheInflow
  SedimentInflowMassCase.EveryInflowOptionKeepsTheFedMass
  SedimentFilesCase.DuneSeriesAlongOneProfile
  # Still basins and flumes brought to rest or to their normal depth, the
  # pond and the shoreline cases (their routines keep unit tests in the
  # stage), a flow run to its iteration limit to see it stall, and the
  # sediment tables whose shorter rows stay: the unsettled step under every
  # driver, the failures named over long steps, the quasi-neighbour balance
  # and the last surface move of the sediment loop.
  DriverEquationsCase.ColumnBalanceKeepsTheVolumeAndComesToRest
  ShorelineCase.TheSlopingFlumeStillReachesNormalDepth
  PondsCase.StagnantShallowPoolDriesAtTheNextRegeneration
  Surface2Case.SemiImplicitStillBasinKeepsItsLevel
  SurfaceLevelsCase.AStillBasinKeepsItsLevelOverTwentyMoves
  SurfaceMethodsCase.AStalledFlowNamesTheMoveIntervalOfItsSurfaceMethod
  UnsettledStepCase.AStepOnAFlowThatHasNotSettledFailsPastFivePercentOfItsInflow
  UnusedValuesCase.FailuresNameTheLikelyInputAndLetterOSaysWhatItTakes
  SedimentSchemesCase.SedimentBalanceClosesOverQuasiNeighbourLists
  SectionEndCase.TheSedimentLoopJudgesItsLastSurfaceMove
  # The grids loaded in VTK: the time is Python's; the files are written
  # under the sanitizers by the letter Y and plot-file cases.
  OtherLevelsCase.EachGridLoadsInVtkWithItsCellsAndVolume
  StraightChannelCase.EachGridHoldsTheWaterAndLoadsInVtk
  BedWallsCase.StepAndBankGridsLoadInVtkWithTheirCells
  '*RefinedWindowTable*_Sloping_*'
  # The field table of the refined window keeps its default-driver rows on
  # one and two threads here; the other rows repeat the same joins under the
  # other drivers and on four threads.
  '*RefinedWindowField*F328*'
  '*RefinedWindowField*F170*'
  '*RefinedWindowField*_F206_4'
  # The block correction under the kinematic surface: the wave flume with
  # F 36 16 and K 5 stays in the stage; the rows of F 36 1, 11, 13 and 19
  # run the same correction.
  TfsCase.TheBlockCorrectionGivesTheLevelsOfTheRunWithoutIt
  # The step-balance remedies run the trench's first step twice under each of
  # seven drivers; the bound of the same warning stays in the stage.
  BalanceRemedyCase.TheNamedRemedyMakesTheStepDefectFallUnderEveryDriver
  # Every form of the suspended-sediment solver run to its settled field; the
  # forms' own unit tests stay.
  SuspendedSolvers.EveryFormReachesTheSameField
  # The bed total against the balance over a run with slides and filters; the
  # suite's other bookings (bagger, mud surface, a second loop) stay.
  BedBookingCase.TheBedLevelsTotalEqualsTheBalanceAndWhatTheSlidesAndFiltersBooked
  # The inflow mass where the inflow cells have no face, run to a settled
  # bed; the suite's table of every inflow option stays.
  SedimentInflowMassCase.LowestCellsKeepTheMassWhereInflowCellsHaveNoFace
  # The flume example run to convergence; the other examples stay.
  'Examples/EveryExample.ConvergesAndWritesTheFilesOfItsPictures/flume'
  # A wave travelling up the flume (F 36 16); the outlet-series test runs the
  # same surface moves.
  TfsCase.ARiseOfTheOutletLevelTravelsUpstreamAtTheLongWaveSpeed
  # The sections of the sediment loop's last flow: the settling basin's 120
  # steps (29 s under the sanitizers); the loop's surface check and the
  # section warning of letter W stay in the stage.
  SectionEndCase.TheSedimentLoopNamesTheSectionsOfTheFlowOfItsLastStep
  # Four runs of 3 000 transient steps on the channel of 1 m cells; the
  # ledger's own table (WaterLedger) runs in this stage in-process.
  SectionEndCase.LevelsOverTheRunKeepTheWaterOfEveryStrip
  # Five transient surfaces at the discharge groups, 150 steps each (12 s in
  # Release); the ledger and the still basin of the surface stay in the stage.
  TfsCase.TheSurfaceAtTheDischargeGroupsCarriesTheInflow
  # The flume to its moving-surface answer under four drivers, 34 to 50 moves
  # each (50 s in Release); the refusal of F 36 without a method stays.
  SurfaceMethodsCase.AMovingSurfaceEndsConvergedOnlyOnceItsLastMoveHasSettled
  # The flume's surface moved every ten iterations by F 36 2 and 4 until it
  # settles, 600 to 700 iterations each (5 s in Release); the refusal of the
  # column balance in a steady flow stays.
  SurfaceMethodsCase.ASettledSurfaceKeepsItsGridSoThatTheFlowConvergesBetweenMovesOfTenIterations
  # The flume settling under the outlet reference of F 416, two runs of 4 900
  # iterations (9 s in Release); the reference's own table stays in the stage.
  SurfaceLevelsCase.TheOutletMeanOfF416HoldsTheFlumeAtItsNormalDepth
  # The flume example under a smoothed transient surface, 200 steps (4 s in
  # Release); the smoother's test of a line the boundary sets stays.
  TfsCase.TheSmoothedSurfaceGivesTheSetOutletLineNoWater
  # The dredged trench's six steps with a component under six drivers, for
  # the size table and for the component files (3 s each in Release); the
  # component's mass and files under every driver of letter W stay in the
  # stage (TransientComponentsCase).
  SedimentSchemesCase.AComponentLeavesTheSedimentBalanceAloneUnderEveryDriver
  SedimentSchemesCase.EveryIntervalOfP9WritesItsComponentFile
)
run_shards build-sanitize "-$(IFS=:; echo "${long_runs[*]}")"
stage_done "sanitizer tests"

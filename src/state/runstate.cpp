/*
 * Returns the shared run state to its start values by assignment, so that a second start in the
 * same process does not inherit counts, flags or once-a-run warnings from the first. Many values
 * start at 0, but where 0 could be a real index, count or level the start is -1 or 1e20 in size.
 * The function then calls the resets of the records, flow, sediment and output state, so one call
 * covers those as well. It has to come before the control file is read, or it would wipe marks
 * such as W1Given.
 */
#include "state/runstate.h"

#include <cstring>

#include "state/correctionsmet.h"
#include "state/flowstate.h"
#include "state/gridcarry.h"
#include "state/gridrulecounts.h"
#include "state/outputstate.h"
#include "state/records.h"
#include "state/sedimentstate.h"

// The initialisers in the header act once per process, so a counter added there needs a line here
// too if it is to start afresh. The plain globals are written without a lock: call this while no
// driver threads are running.
void setRunStateInitial() {
  // A zero first character is enough to make each text an empty string; the bytes after it keep
  // their old content.
  mc_message[0] = mc_program[0] = mc_v1[0] = 0;
  FlagInitialFinished = FlagWhatsRunning = FlagThixoIsComputing = SlideMovementFlow = 0;
  // Index 0 is the first letter of the F 2 string, so "no letter yet" has to be -1.
  RunLetterIndex = -1;
  RunLetterPass = 0;
  WCStart = WCEnd = WFStart = WFEnd = 0;
  Iter = 0;
  FlagInitialized = FlagInitializedInvAp = FlagHaveDoneMetric = FlagGridHasChanged = FlagNeedsToBeInterpolated = FlagGridChange = 0;
  FlagErrorBreak = FlagWantToPrint = 0;
  FlagReadRes = FlagReadAlldata = FlagReadFracres = FlagReadUnstruc = FlagDischargeTime = FlagJTime = FlagBechInt =
      FlagInitPoros = FlagHaveInitiatedCyclic = 0;
  FlagHaveReadCyclic = FlagInspace = InspaceTimeNo = inflowj = inflowk = 0;
  inflowjLine = 0;
  UnstrucFileRead = false;
  inflowjText[0] = '\0';
  inflowLowJ = inflowLowK = inflowLowLine = 0;
  inflowLowText[0] = '\0';
  // A mark of 1 left from an earlier inflow file would make a point count as given although the
  // new file has no record for it.
  std::memset(inflowPointGiven, 0, sizeof inflowPointGiven);
  std::memset(inflowPointLine, 0, sizeof inflowPointLine);
  std::memset(cyclicLevelLine, 0, sizeof cyclicLevelLine);
  FlagReadCompres = 0;
  // Entries of TimePrint and AlldataPrintout are valid only below these counts, so 0 retires both
  // lists without clearing them here.
  TimeInNo = TimePrintNo = NoAlldataPrintout = 0;
  W1Given = 0;
  NoCells = NoSurfaces = NoPoints = NoBlocks = 0;
  NoBCells = NoNestflater = NoConnect = NoConnFlate = 0;
  NoGeo = FlushedNo = NoCyclesDone = NoNumSurfUpdate = NoNumNoSurfUpdate = NoDepthTimeo = BedStatNo = MorphInitiated =
      MGSGrid = graphN = 0;
  FlagFirstTimeThixo3 = FlagFirstTimeThixo4 = GroundwaterFirstCallDone = 0;
  for (bool& w : UnusedDischargeWarned) w = false;
  InflowProfileWarned = false;
  RoughnessLayerWarned = false;
  LowReynoldsIdleWarned = false;
  SequencingCostNamed = false;
  TrivikHeaderDue = false;
  // The reference is required: a row taken by value would decay to a pointer, which the inner loop
  // cannot range over.
  for (auto& row : UnusedInflowWarned)
    for (bool& w : row) w = false;
  F16Given = 0;
  NoInterpol = NoBaggerTimes = -1;
  // A count of 0 blocks could be genuine, so -1 marks that no letter Y has come yet.
  blocksBeforeKoosurf = -1;
  NoMGlevels = 0;
  FlagDSO1 = -1;
  BlockID = RoughnessIter = grainsize_number = bnodem = lnodem = 1;
  FlagAngleType = FlagImplicitMPI = 0;
  // An elevation of 0 m is possible, so the start lies far below any real level.
  GlobZRef = maxBackwater = OutletRefLevel = -1e20;
  ReferenceLevelReplaced = false;
  GlobFluxDefect = SurfVolDefect = MaxDepth = stimeWL1 = stimeWL2 = medianPressure1 = medianPressure2 =
      depthDepositIn = depthDepositOut = deltazscourG = bechMeasAv = AvDepthTimeo = AvShearTimeo1 = AvShearTimeo2 =
          AvShearTimeo3 = AvShearTimeo4 = 0.0;
  otimeWatersolve = otimeSedimsolve = otimeSlidesolve = otimeSlideVertSolve = otimeGridsolve = otimeSurfsolve = 0.0;
  iPres2 = jPres2 = 0;
  ShorelineColumnsTreated = ShorelineCornersMoved = 0;
  SmoothAlongICalls = SmoothAlongIPoints = 0;
  // Such pairs hold the runs of a rule and the changes it made, and must restart together: 12
  // calls with 0 changes tells that the rule had no effect, which a leftover change from an
  // earlier run would hide.
  SmoothingCalls = SmoothingLevelChanges = 0;
  SurfaceEdgeCalls = SurfaceEdgeLevelChanges = 0;
  CarriedColumnsResized = CarriedColumnsWetted = 0;
  CarriedColumnsDeepened = CarriedColumnsFromOldGrid = 0;
  TurbidityAdded = TurbidityWeighed = false;
  SurfaceSlopeAdded = SurfaceSlopeTilted = SurfaceSlopeHeld = false;
  SlideBottomsHeld = false;
  SlideCapCalls = SlideCapColumns = SlideCapReached = 0;
  SlopeSourceCalls = SlopeSourceCells = SlopeSourceMoves = 0;
  SlopeSourceMostHeld = 0.0;
  SlopeSourceMass = 0.0;
  SlopeSourceWarned = false;
  BedPlacements = BedPlacementsUnplaced = 0;
  BedPlacementMostPasses = 0;
  BedEdgeChecks = BedEdgeLowerings = BedEdgeResets = BedEdgeResetsMoved = 0;
  GleaColumnsChecked = GleaColumnsFailed = 0;
  GleaSteepestDrive = 0.0;
  PlacementPassesWarned = BedEdgeWarned = GleaWarned = false;
  AreaMeanChecks = ColumnFroudeLifts = 0;
  AreaMeanDeparture = AreaMeanLargestMove = 0.0;
  AreaMeanWarned = false;
  NearBedInflowCalls = 0;
  NearBedInflowShift = 0.0;
  NearBedInflowWarned = false;
  InnerTermCalls = 0;
  InnerTermCells = 0;
  // Assigning to an atomic returns the plain value, so the chain works, but as two separate
  // stores: a thread counting in between could leave the pair out of step.
  CellRuleVariantCalls = CellRuleVariantApart = 0;
  CellRuleVariantWarned = false;
  GravityShareAdded = GravityShareDiffered = false;
  ShallowFacesVisited = ShallowFacesDamped = 0;
  PondColumnsTakenOut = 0;
  PondSearches = 0;
  WallLimiterActedU = WallLimiterActedK = false;
  GridStab6Changes = GridStab7Changes = GridStab8Changes = GridStab9Changes = 0;
  LimitExpansionGrids = LimitExpansionChanges = 0;
  GridStab1Met = GridStab2Changes = GridStab4Met = GridStab5Changes = 0;
  SlideGridRuleRead = false;
  IsolatedLinesKept = 0;
  TinyFaceTestsChanged = 0;
  TinyFaceFlagsChangedOffBlock = 0;
  // Here 0 means no face visited yet. As the least of positive ratios it cannot be found by a
  // plain minimum against this start, which would stay 0; ShallowFacesVisited tells whether it
  // holds a ratio.
  ShallowFaceLeastRatio = 0.0;
  DeadEndCellsMarked = 0;
  WedgeCornersJoined = 0;
  WedgeJoinFarthest = 0.0;
  FluxCorrChanges = 0;
  FroudeColumnCalls = FroudeColumnsAveraged = 0;
  FroudeLargestSquare = 0.0;
  PressureFilterCalls = PressureFilterChanges = 0;
  CriticalHeadResets = CriticalHeadsRaised = 0;
  CriticalHeadLargestFroude = 0.0;
  FlowDirectionsTurned = 0;
  SubBedUpperCellsMet = 0;
  OutletDampingMoves = 0;
  OutletDampingFaces = OutletBlendLines = 0;
  OutletDampingWarned = false;
  KeptBedLevelReads = 0;
  PressureJumpCellsMet = PressureJumpsHeld = 0;
  ContinuityDefectsLetGo = 0;
  UnbalancedGroupsLetGo = false;
  StratificationViscosityChanged = false;
  SideWallDistanceRaised = false;
  AdversePressureWallValues = AdversePressureWallValuesLowered = 0;
  AdversePressureLastIter = 0;
  AdversePressureLargest = 0.0;
  FluxCornersMet = PressureCornersMet = false;
  VerticalVelocitiesLimited = false;
  ShallowSidesComputed = ShallowSidesMet = false;
  EdgeVariantCalls = EdgeVariantApart = 0;
  ColumnFlowsSteady = ColumnFlowsAtRoundOff = 0;
  ColumnFlowsLargestResidual = 0.0;
  ColumnFlowsIterations = 0;
  BedSlopeShearComputed = BedSlopeShearCorrected = false;
  PressureVariantBuilt = PressureVariantActed = false;
  BedformShearComputed = BedformShearScaled = false;
  DuneLimitsComputed = DuneLimitsPassed = false;
  DuneRelaxComputed = DuneRelaxActed = false;
  SuspiciousPressureCellsWritten = 0;
  BankCellsMet = BedCellsMet = 0;
  EdgeLinesRaised = 0;
  AdaptiveVariantActions = 0;
  StartPressureByLevels = StartPressureHydrostatic = 0;
  FixedLevelBedsRaised = 0;
  CrackLinesTraced = 0;
  FixedLevelLowestBed = 0.0;
  FixedLevelBedsNamed = false;
  GlobPresRef = GlobZRef2 = GlobPresRef2 = oldZvalDownstream = oldZvalUpstream = 0.0;
  // These are factors, so the neutral start is 1, which leaves a surface move unscaled.
  scaleBackwater = scaleBackwater2 = 1.0;
  SurfResLimit5 = 0.0;
  SurfMinVertDist0 = 0.0;
  std::memset(NormResidual, 0, sizeof NormResidual);
  // Zero is only a placeholder for the factors; the initial flow state has to set them before a
  // solver uses them.
  relaxVelocity = invRelaxVelocity = relaxPressure = relaxK = relaxEpsilon = 0.0;
  RegIter = WBStart = WBEnd = Equation = 0;
  TDbeta = TDalpha = 0.0;
  Xkappa = 0.4;
  std::memset(blocknested, 0, sizeof blocknested);
  // Entries 0 to 19 become -1 and 20 to 29 become 0: i = 19 gives -1.0, i = 20 gives 0.0. In the
  // first twenty, an untouched entry thus differs from a discharge of 0 l/s.
  for (int i = 0; i < 30; ++i) DischargeArray[i] = i < 20 ? -1.0 : 0.0;
  std::memset(NoErrorsTrekant, 0, sizeof NoErrorsTrekant);
  std::memset(rute, 0, sizeof rute);
  // This and the next array need loops, since memset repeats one byte and cannot write -1.0 or
  // 1e20 into doubles; it serves for 0.0, whose bytes are all zero.
  for (double& c : concBuffer) c = -1.0;
  for (double& b : bechint) b = 1e20;
  NoQuorInterpols = 0;
  bechStanddev = 0.0;
  std::memset(c_points, 0, sizeof c_points);
  stimet = 0.0;
  std::memset(otime, 0, sizeof otime);
  NoCells0 = NoBlocks0 = NoSurfaces0 = NoConnect0 = NoConnFlate0 = nestlevmax = 0;
  std::memset(MaxResidual, 0, sizeof MaxResidual);
  // NoBlocks is already 0 here, so columnInABlock finds no column until new blocks are counted.
  // The group lists are cleared by the groups' own counts, which nothing above has touched.
  setRecordsInitial();
  setFlowStateInitial();
  setSedimentStateInitial();
  setOutputStateInitial();
}

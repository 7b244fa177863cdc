#include "state/alloc.h"
#include "state/transient.h"
#include "runcontrol.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bed/bed.h"
#include "flow/control.h"
#include "flow/flow.h"
#include "flow/mgssolver.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "state/cornersource.h"
#include "state/log.h"
#include "state/numbered.h"
#include "state/runerror.h"
#include "state/outfile.h"
#include "grid/fieldmap.h"
#include "io/gridfiles.h"
#include "io/modelfiles.h"
#include "output/output.h"
#include "physics/physics.h"
#include "sediment/sediment.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/safeopen.h"
#include "state/seriesfiles.h"
#include "state/startup.h"
#include "io/unusedvalues.h"
#include "state/outputstate.h"
#include "state/stoptexts.h"
#include "surface/surface.h"

int runEndStatus = 1;

namespace {

int currentPass = 0;
// The series of the run has been read once to check the sediment inflow
// before anything was computed or written.
bool inflowChecked = false;

// Sediment inflow concentrations on M data sets go with discharges given in
// the control file: a time series of discharges in timei cannot be combined
// with them in a sediment computation.
void checkSedimentInflow() {
  if (!(FlagTSC > 0 && FlagDischargeTime > 0 && CompInflowNo > 0)) return;
  // One message, ended by fatal without one: the line naming what the run
  // wrote cannot fall between the error and its cause, and, when there is
  // such a line, the whole message is repeated after it.
  logError(
      "Error: Sediment inflow can not be specified in both the timei file and\n"
      "on the M data sets in the control file\n\n"
      "The timei file gives the discharges as a time series (D, N or Q records, or I records with a discharge), "
      "and the control file has %d M data set(s) of inflow concentrations\n",
      CompInflowNo);
  fatal(-6, nullptr);
}

// In a transient run the boundary time series is read before the letter; an
// error there (logged by the reader) ends the run control.
bool timeSeriesFirst() {
  if (transientRun() && ReadTimes() > 0) {
    runEndStatus = 2;
    return true;
  }
  return false;
}

// True when a letter of the run string reads the time series for a sediment
// computation with M data sets, so that the inflow check may end the run.
bool inflowCheckAhead() {
  if (!(transientRun() && FlagTSC > 0 && CompInflowNo > 0) || IterF2 < 1) return false;
  for (int i = 0; i < 10; ++i)
    if (run[i] == 'C' || run[i] == 'G' || run[i] == 'S') return true;
  return false;
}

// A letter that computes on the grid or writes it has nothing to work on
// before letter U or Y (or B) has given a grid: it would compute on no cells
// and write empty files over the results of an earlier run. Checked before
// the letter does anything.
//
// The first such letter of a sediment run with M data sets also reads the
// time series (the grid is there now, which its inflow groups need) and
// checks the sediment inflow, so that a run that must end on it ends before
// anything is computed or written. True when reading the series failed.
bool needGrid(char letter) {
  if (NoCells <= 0)
    fatal(2, "Error: run letter %c needs a grid, but no grid was read or generated (give letter U or Y first)\n", letter);
  if (inflowChecked || !inflowCheckAhead()) return false;
  inflowChecked = true;
  // The letters read the series again; the restart times it lists are
  // counted once.
  const int restartTimes = NoAlldataPrintout;
  // The dredging schedule of letter S is refused before the series writes
  // its echo, so that a refused schedule leaves no file of the run.
  if (letter == 'S' && FlagBagger >= 1 && FlagBagger <= 4) readBagger();
  if (timeSeriesFirst()) return true;
  NoAlldataPrintout = restartTimes;
  checkSedimentInflow();
  return false;
}

bool letterA() {
  if (needGrid('A')) return true;
  writeMPIkoosurf();
  return false;
}
bool letterB() { ReadAllData(); return false; }
bool letterC() {
  if (needGrid('C') || timeSeriesFirst()) return true;
  checkSedimentInflow();
  gFlagComp = 1;
  Components();
  gFlagComp = 0;
  return false;
}
// A slide step that fails ends the run with status 2 after the remaining
// letters, as a flow failure does.
bool letterD() {
  if (needGrid('D')) return true;
  if (computeSlidemovement() == -1) failRun();
  return false;
}
// A restart file that cannot be written has been reported by its writer; the
// run must not end as if it had been saved.
bool letterE() {
  if (NoComponents != 0 && needGrid('E')) return true;
  gFlagWriteR = 1;
  if (NoComponents != 0 && writeConqRes() == 1) fatal(2, nullptr);
  gFlagWriteR = 0;
  return false;
}
bool letterF() {
  if (needGrid('F')) return true;
  gFlagWriteR = 1;
  if (writeConcRes() == 1) fatal(2, nullptr);
  gFlagWriteR = 0;
  return false;
}
bool letterG() {
  if ((FlagGroundwater == 1 && needGrid('G')) || timeSeriesFirst()) return true;
  checkSedimentInflow();
  if (FlagGroundwater == 1) groundwater();
  return false;
}
bool letterH() {
  if (needGrid('H')) return true;
  gFlagWriteR = 1;
  // A grid file that cannot be created has been reported by the writer; the
  // run must not end as if the grid had been saved.
  if (WriteUnstructure() < 0) fatal(-4, nullptr);
  gFlagWriteR = 0;
  return false;
}
bool letterI() {
  if (needGrid('I')) return true;
  concRijn();
  if (FlagTSC > 0 && Cconc_old)
    for (int l = 1; l <= lnumber; ++l)
      for (int c = 1; c <= NoCells; ++c) Cconc_old[l][c] = Cconc[l][c];
  return false;
}
bool letterJ() {
  if (needGrid('J')) return true;
  WriteAllData();
  return false;
}
bool letterK() {
  if (needGrid('K')) return true;
  computeRoughness();
  return false;
}
// Without F 311 the letter only says that it computes nothing.
bool letterL() {
  if (FlagShallowWater != 0 && needGrid('L')) return true;
  const long writesBefore = SprintflowCalls;
  shallowWater();
  if (FlagShallowWater != 0 && iterGlobalMax >= 1 && SprintflowCalls == writesBefore && !RunErrorReported)
    warnFlowWroteNothing('L', "the shallow-water model writes no result file of its own", false);
  return false;
}
bool letterM() {
  if (needGrid('M')) return true;
  gFlagWriteR = 1;
  setV1("Written from initial");
  sprintflow();
  gFlagWriteR = 0;
  return false;
}
// The face areas of a grid just built come first: startup measures the
// inflow areas of the discharge groups with them.
bool letterN() {
  if (FlagSoilStress == 1 || FlagSoilStress == 2) {
    if (needGrid('N')) return true;
    if (FlagHaveDoneMetric == 0) metric();
    startup();
  }
  if (FlagSoilStress == 1) {
    computeSoilStress();
    // The displacements and stresses live in the cell fields until a letter
    // M (or J) writes them; the next flow or grid build replaces them.
    if (iterGlobalMax >= 1 && !RunErrorReported)
      warnLetterWroteNothing('N', "soil stress",
                             "it keeps the displacements in the velocity fields and the stresses in the cell arrays, "
                             "which only a letter M or J after it writes",
                             false);
  } else if (FlagSoilStress == 2) {
    // With F 262 2 the groundwater table belongs to the slide computation:
    // the slides are located on a table computed for this grid.
    if (FlagGroundwater == 2) groundwater();
    computeSlideLocation();
  }
  return false;
}
bool letterO() {
  if (needGrid('O')) return true;
  gFlagRead = 1;
  // A record outside the grid has been reported; a bed restored in part is
  // no start for a computation.
  if (readConRes() == 88) fatal(2, nullptr);
  gFlagRead = 0;
  return false;
}
bool letterP() {
  if (needGrid('P')) return true;
  // Nothing converted (no triangle, no memory): the converter has logged why.
  if (computeVegdataFromSTL() >= 0) return false;
  runEndStatus = 2;
  return true;
}
bool letterQ() {
  if (needGrid('Q')) return true;
  backwater();
  return false;
}
bool letterR() {
  if (needGrid('R')) return true;
  gFlagRead = 1;
  readres();
  gFlagRead = 0;
  return false;
}
// The low-Reynolds forms of F 24 8 and 9 act in columns of slow shallow
// water, those of 12 and 13 in columns shallow against their bed cells (a
// flow without bed cells has none): a flow that ends without one has the
// answer of F 24 0 (water at rest, at its start, is slow everywhere, and a
// steady flow forgets those iterations). Said once a run, after the flow of
// letter W or the time steps of letter S.
static void warnLowReynoldsFormsAtEnd() {
  const int m = TurbulenceModel;
  if (LowReynoldsIdleWarned) return;
  if (m == 8 || m == 9) {
    double depth, speed;
    const double Re = smallestDepthReynolds(depth, speed);
    if (!(Re >= 3000.0 && Re < 1e300)) return;
    LowReynoldsIdleWarned = true;
    logf("Warning for F 24 in control: F 24 %d changes the vertical eddy viscosity only in the water columns whose "
         "depth Reynolds number, the depth times the mean speed over 1e-6 m2/s, lies below 3000, and no column "
         "of this flow has one at its end (the smallest %.3g, a column %g m deep at %g m/s): its answer at the "
         "end is that of F 24 0 (only water at rest, as at the start, has such columns everywhere). It needs "
         "slow shallow water, the depth times the speed below 0.003 m2/s\n",
         m, Re, depth, speed);
  } else if (m == 12 || m == 13) {
    double depth, side;
    const double r = smallestBedCellRatio(m == 13, depth, side);
    if (!(r >= 0.2 && r < 1e300)) return;
    LowReynoldsIdleWarned = true;
    char shallowest[200];
    if (side > 0.0)
      std::snprintf(shallowest, sizeof shallowest,
                    "the shallowest against its side %g m deep under a side of %g m, a ratio of %.3g", depth, side, r);
    else
      std::snprintf(shallowest, sizeof shallowest, "the flow made no bed cells");
    logf("Warning for F 24 in control: F 24 %d changes the vertical eddy viscosity only in the water columns%s "
         "whose half depth lies below 0.2 of the side of their bed cell (the root of its area), and no column of "
         "this flow has one at its end (%s): its answer at the end is that of F 24 0. It needs bed cells wider "
         "than 2.5 times the depth\n",
         m, m == 13 ? " at the edge of the water (a top cell without all four neighbours)" : "", shallowest);
  }
}
bool letterS() {
  if (needGrid('S')) return true;
  // The dredging schedule the time steps act on is read before the first
  // step and before the time series writes its echo: a missing or refused
  // file ends the run before any flow computes or any file is written.
  if (FlagBagger >= 1 && FlagBagger <= 4) readBagger();
  if (timeSeriesFirst()) return true;
  MGSCheckBeforeWork(true);
  referenceColumnBeforeWork();
  depositionSeriesBeforeWork('S');
  checkSedimentInflow();
  refuseUnbalancedGroups();
  warnIdleOutflowBalance();
  gFlagSedim = 1;
  FlagWhatsRunning = 2;
  forgetSurfaceMoves();
  morphology_tsc();
  FlagWhatsRunning = 0;
  gFlagSedim = 0;
  // The flow of the last step carries the inflow through every section, as
  // the flow of letter W does, or says so.
  if (!RunErrorReported) warnSectionsOfTheLastStep();
  if (!RunErrorReported && Hydrostatic != 2) warnLowReynoldsFormsAtEnd();
  if (!RunErrorReported) {
    warnOptionsThatMetNothing();
    warnSubBedSpreadUnmet();
    warnLayerSplitUnmet();
    warnBankCohesionUnmet();
    warnCornerRebuildUnmet();
    warnSlopeSourceUnmet();
    warnBedChangeRulesUnmet();
  }
  return false;
}
bool letterT() { return false; }
bool letterU() {
  if (currentPass != 1) return false;
  gFlagRead = 1;
  int r = ReadUnstructure();
  FlagInitialFinished = 1;
  if (r == 1) {
    // No grid file: the reader has logged it. The letters after U would work
    // on a grid that was asked for and never read.
    runEndStatus = 2;
    return true;
  }
  if (r >= 0) {
    gFlagRead = 0;
    warnUnusedAfterGrid(false);
    return false;
  }
  const char* text = r == -58   ? "Error in x or y values in koomin file"
                     : r == -54 ? "Error on 2nd integer, G 1 data set "
                     : r == -55 ? "Error on 1st integer, G 1 data set "
                                : "Error reading unstruc file";
  logError("%s\n\n", text);
  char status[200];
  std::snprintf(status, sizeof status, " %s", text);
  setMessage(status);
  runEndStatus = 2;
  return true;
}
bool letterV() {
  if (needGrid('V')) return true;
  // A bed left as it was must not be computed on as if it were interpolated.
  if (bedinter() != 0) fatal(2, nullptr);
  return false;
}
bool letterW() {
  if (timeSeriesFirst()) return true;
  if (FlagTSC > 0)
    fatal(-5, "%s", kWaterFlowWithoutF37);
  if (FlagTSC < 0) fatal(-7, "Error in control file: Remove the F 37 data set when computing the water flow only\n");
  if (needGrid('W')) return true;
  MGSCheckBeforeWork();
  referenceColumnBeforeWork();
  controlchecks::refusePiezometricForceOnSlopingGrid();
  refuseUnbalancedGroups();
  warnTransientWithoutResults();
  warnFirstIterationsUnused(false);
  warnIdleOutflowBalance();
  SectionsMeasured = false;
  FlowSolveConverged = false;
  forgetJudgedSteps();
  forgetSurfaceMoves();
  gFlagFlow = 1;
  computeWCStart();
  FlagWhatsRunning = 1;
  if (FlagThixo > 0) FlagThixoIsComputing = 1;
  const long writesBefore = SprintflowCalls, intervalsBefore = ResultIntervalsReached;
  const bool depthAveraged = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && !(Hydrostatic != 0 && MGSNo > 0) &&
                             (Hydrostatic == 1 || Hydrostatic == 3);
  if (!depthAveraged) depositionSeriesBeforeWork('W');
  bool computed = true;
  if (FlagWaterSolveNew == 1)
    WaterSolveNew();
  else if (FlagFastWatersolve > 0)
    WaterSolveFast();
  else if (Hydrostatic != 0 && MGSNo > 0)
    MGSsolver();
  else if (Hydrostatic == 1)
    WaterSolveHydrostatic();
  else if (Hydrostatic == 3)
    WaterSolve2D();
  else if (Hydrostatic != 0) {
    logf("Warning: F 68 %d selects no flow computation; run letter W computed nothing\n", Hydrostatic);
    computed = false;
  } else if (MGSNo == 0)
    WaterSolve();
  else if (MGSNo > 0)
    MGSsolver();
  else {
    logf("Warning: F 152 %d selects no flow computation; run letter W computed nothing\n", MGSNo);
    computed = false;
  }
  // A finished flow whose cross-sections are far from its inflow says so.
  if (computed && iterGlobalMax >= 1 && !RunErrorReported && !SectionsMeasured) warnSectionsOffInflow();
  // A surface shifted as a whole that the flow under it does not fit fails.
  if (computed && iterGlobalMax >= 1 && !RunErrorReported) shiftedSurfaceFailed();
  if (computed && iterGlobalMax >= 1 && !RunErrorReported) warnLowReynoldsFormsAtEnd();
  if (computed) warnTransientFlowNotStopped();
  // A flow that computed and kept nothing says so (a failed one has its
  // error and its crash files); one whose result intervals came and wrote
  // nothing has lost its results.
  if (computed && iterGlobalMax >= 1 && SprintflowCalls == writesBefore && !RunErrorReported)
    sayFlowWroteNothing(depthAveraged ? "the hydrostatic and depth-averaged drivers (F 68 1, 3) write their results "
                                        "only every P 10 iterations, never at their end"
                                      : "the flow writes its results every P 10 iterations, after P 15, and at the "
                                        "end of a steady flow only when it converges",
                        ResultIntervalsReached - intervalsBefore);
  // The triangle options that no shoreline of the run took say so.
  if (computed && iterGlobalMax >= 1 && !RunErrorReported) {
    warnOptionsThatMetNothing();
    // The sediment loop and the slide step of a later letter build the
    // sub-bed grid again: they say it at their own end.
    if (!runHasLetter('S') && !runHasLetter('D')) warnSubBedSpreadUnmet();
    warnCrackGridUnderDepthAveragedDriver();
    warnCorrectionOptionsAtSteadyField();
    warnStartTurbulenceAtSteadyField();
    warnAdversePressureWallBeforeSteadyField();
  }
  gFlagFlow = 0;
  FlagWhatsRunning = 0;
  return false;
}
// A computation that wrote an Error line and went on must not end the run as
// a success; the log ends with that error.
bool letterX() {
  const int status = endSeriesRun(RunErrorReported ? 2 : 0);
  if (status != 0) closeFailedLog(status);
  endProcess(status);
}
// A repeated Y (F 20 above 1) builds its grid from koosurf in place of the one
// the earlier pass made, with the blocks the flow drivers appended to it,
// instead of adding a second copy of the koosurf block over the first: it
// goes back to the blocks that stood before the first Y.
bool letterY() {
  setCornerOrigin(CornerSource::GridLines, "koosurf", 0);
  if (blocksBeforeKoosurf < 0)
    blocksBeforeKoosurf = NoBlocks;
  else
    NoBlocks = BlockID = blocksBeforeKoosurf;
  readKoosurf();
  Unstructure();
  // A grid made in place of the one an earlier pass made and computed on:
  // the groups of F 314 found lists of that grid and kept them, which the
  // face flags of this one no longer open (its outlet became a wall, and the
  // flow of the second pass settled 15 % off the first's there). Nothing
  // else attaches them before the flow.
  attachGroupsToNewGrid();
  // koosurf held grid lines (a file without any is refused), so a grid
  // without cells cannot be what the user asked for.
  if (NoCells == 0)
    fatal(-4, "Error: the grid generated from the koosurf file has no cells. Check its levels and coordinates\n");
  checkReferenceColumn();
  warnUnusedAfterGrid(true);
  // F 90 1 takes the roughness per column from bedrough, and F 274 the angles
  // per column from bedangle, which the grid-file readers read; a grid made
  // from koosurf needs them as much.
  if (FlagRoughness == 1)
    readBedrough();
  else
    noteUnusedBedrough();
  if (FlagBedAngles > 0) readBedangle();
  FlagInitialFinished = 1;
  return false;
}
bool letterZ() { makeWeirSTL(); return false; }

}  // namespace

RunLetterAction runLetterTable[26] = {letterA, letterB, letterC, letterD, letterE, letterF, letterG, letterH, letterI,
                                      letterJ, letterK, letterL, letterM, letterN, letterO, letterP, letterQ, letterR,
                                      letterS, letterT, letterU, letterV, letterW, letterX, letterY, letterZ};

void computeWCStart() {
  if (MGSNo != 0) return;
  const int L = NoBlocks;
  const int subBedLast = (L >= 0 && L < 100) ? block[L].subBed : 0;
  auto all = [] {
    WCStart = 1;
    WCEnd = NoCells;
    WFStart = 1;
    WFEnd = NoSurfaces;
  };
  auto allButLast = [L] {
    WCStart = 1;
    WFStart = 1;
    WCEnd = L >= 2 ? block[L - 1].lastCell : 0;
    WFEnd = L >= 2 ? block[L - 1].lastSurface : 0;
  };
  // A sub-bed block that no slide moves (the groundwater grid of F 262
  // without F 236 2 and above) is ground, not water: no flow is computed in
  // it, and the groundwater computation works on its columns by itself. Its
  // cells form a closed box without inflow or outflow whose continuity never
  // settles: the flow above would converge while the residual of the box
  // held every iteration to the limit.
  const bool groundOnly = subBedLast > 0 && L >= 2 && FlagThixo < 2;
  if (WorkBlockNo == 0) {
    if (subBedLast == 0 || (FlagTSC == 0 && !groundOnly))
      all();
    else if (subBedLast > 0)
      allButLast();
    return;
  }
  if (subBedLast > 0) {
    allButLast();
    return;
  }
  if (WorkBlockNo < 1) return;
  WCStart = NoCells;
  WCEnd = 1;
  WFStart = NoSurfaces;
  WFEnd = 1;
  // Only blocks that exist count: an unused record would bring cell 0 in.
  for (int k = 1; k <= WorkBlockNo && k < 100; ++k) {
    if (WorkBlock[k] <= 0 || k > NoBlocks) continue;
    WCStart = std::min(WCStart, block[k].firstCell);
    WCEnd = std::max(WCEnd, block[k].lastCell);
    WFStart = std::min(WFStart, block[k].firstSurface);
    WFEnd = std::max(WFEnd, block[k].lastSurface);
  }
}

void InitialFunction() {
  FlagInitialFinished = 0;
  inflowChecked = false;
  kread();
  gFlagInit = 1;
  if (AllocateArrays(1, 1, 1) < -0.01) {
    // One message, so that the log ends with all of it.
    logError(
        "Error in allocation of arrays. The array size is probably\n"
        "larger than what is available of memory on your computer\n\n");
    setMessage(" Error in array allocation");
    runEndStatus = 2;
    return;
  }
  createControlOutputFiles();
  FlagMPIkoosurf = 0;
  for (int i = 0; i < 10; ++i)
    if (run[i] == 'A') FlagMPIkoosurf = 1;
  int performed = 0;
  for (currentPass = 1; currentPass <= IterF2; ++currentPass) {
    for (int i = 0; i < 10; ++i) {
      char c = run[i];
      if (c < 'A' || c > 'Z') continue;
      if (c != 'T') ++performed;
      RunLetterIndex = i;
      RunLetterPass = currentPass;
      if (runLetterTable[c - 'A']()) return;
    }
    if (currentPass == 1) noteFirstPassEnd();
  }
  warnRepeatedPassesUnchanged();
  notePrintRecordsNotReached();
  // A run that performed no action ends as a normal run does; the log says
  // why nothing was computed.
  if (performed == 0) {
    bool letters = false;
    for (int i = 0; i < 10; ++i) letters = letters || (run[i] >= 'A' && run[i] <= 'Z' && run[i] != 'T');
    if (!letters)
      logf("Warning: the control file gives no run letters (F 2 holds none of the capital letters A to Z "
           "but T): nothing was computed\n");
    else
      logf("Warning: F 20 is %d, so no run letter was performed: nothing was computed\n", IterF2);
  }
  setMessage(" Initial run finished");
  FlagInitialFinished = 1;
  checkSedimentInflow();
}

namespace {

// The lock of the project directory is the directory itself, opened for
// reading. A directory that can be written and entered but not read (mode
// 0300) cannot be opened so: there the lock is the file `kLockFile`, made
// without following a link and never written; it stays for the runs after.
// A run that can read the directory takes the lock file as well when it
// stands, so that it keeps out a run that cannot, and is kept out by one.
constexpr const char* kLockFile = "tovak.lock";

// 0, or the status of a start that must not go on (said on stderr).
int lockProjectDirectory() {
  // A second start in one process (tests) gives back the locks of the first.
  static int here = -1, file = -1;
  if (here >= 0) close(here);
  if (file >= 0) close(file);
  here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool listed = here >= 0;
  const int listError = errno;
  auto busy = [] {
    std::fprintf(stderr,
                 "tovak: another run is working in this project directory; this one ends without touching its "
                 "files\n");
    return kDirectoryBusy;
  };
  if (listed && flock(here, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return busy();
  file = open(kLockFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (listed ? 0 : O_CREAT), 0666);
  std::string why = file >= 0 ? std::string() : std::strerror(errno);
  if (file >= 0) {
    struct stat st {};
    if (fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
      why = "it is not a regular file";
      close(file);
      file = -1;
    } else if (flock(file, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return busy();
      why = std::strerror(errno);
      close(file);
      file = -1;
    }
  }
  if (listed || file >= 0) return 0;
  if (const char* kind = entryKind(kLockFile)) why = std::string("it is ") + kind;
  std::fprintf(stderr,
               "tovak: the project directory cannot be read (%s), and the lock file '%s' cannot be made in it (%s): "
               "without a lock another run could work here at the same time; this one ends without touching its "
               "files\n",
               std::strerror(listError), kLockFile, why.c_str());
  return kDirectoryBusy;
}

}  // namespace

int tovakMain() {
  FlagStart = 0;
  gFlagInit = gFlagRead = gFlagWriteR = gFlagFlow = gFlagSedim = gFlagComp = 0;
  gFlagWriteX = gFlagMap = gFlagContour = gFlagLong = gFlagVerifyProfile = gFlagVerifyMap = gFlagDischarge =
      gFlagAnim = gFlag3D = gFlagColorMap = gFlagVectorColorMap = 0;
  FlagGridChange = 0;
  SetArraysZero();
  FlagStart = 1;
  // A control file is made only where nothing of that name exists. One that
  // is there but cannot be read (a named pipe, a file without read
  // permission) is left to the control-file reader, which refuses it; it is
  // neither waited on nor replaced.
  if (!fileNameTaken("control")) {
    FILE* f = openWrite("control", "w");
    if (!f) {
      // Not creatable: nothing can be run, and no log can be written here
      // either (the directory is not writable).
      std::fprintf(stderr, "tovak: cannot open or create the file 'control'\n");
      return -4;
    }
    std::fputs("no values given\n", f);
    closeOutput(f);
  }
  // One run per project directory: a second one would interleave its log
  // with the first one's and overwrite its files. The lock lives as long as
  // the process, so every end releases it.
  if (const int busy = lockProjectDirectory(); busy != 0) return busy;
  runEndStatus = 1;
  // The series files of the run take their own names only when it ends well.
  beginSeriesRun();
  InitialFunction();
  if (runEndStatus == 1 && RunErrorReported) runEndStatus = 2;
  runEndStatus = endSeriesRun(runEndStatus);
  if (runEndStatus != 1) closeFailedLog(runEndStatus);
  // The model state goes with the run: every block, also one whose pointer
  // a routine re-pointed to another field (the soil stress leaves Cf on a
  // displacement field), is freed here.
  alloc::releaseAll();
  return runEndStatus;
}

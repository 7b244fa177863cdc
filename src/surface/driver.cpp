// The free-surface driver: one move of the water surface. It fixes the
// reference level and pressure, writes the trace line of `boogie-t`, scales
// by the backwater when asked, moves the corner levels by the method of F 323
// and F 36, and closes with the regridding tail.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/seriesfiles.h"
#include "flow/stages.h"
#include "state/outfile.h"
#include "grid/fieldmap.h"
#include "state/log.h"
#include "io/modelfiles.h"
#include "solvers/pressource.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"
#include "state/surfacemethods.h"
#include "state/transient.h"
#include "surface/driver_parts.h"
#include "surface/gridpoints.h"
#include "surface/heightequation.h"
#include "surface/surface.h"

namespace {

// 1 once the header of `boogie-t` has been written in this run.
int PBFlag = 0;
// A trace line was begun that the move has not ended yet.
bool traceLineOpen = false;
bool traceWarned = false;

bool gridPoint(int i, int j) { return zval && i >= 0 && j >= 0 && i <= xnumber + 1 && j <= ynumber + 1; }

int columnCell(int i, int j) {
  if (!gridPoint(i, j)) return 0;
  const int c = static_cast<int>(zval[i][j][0]);
  return c >= 1 && c <= NoCells ? c : 0;
}

double waterLevel(int i, int j) { return gridPoint(i, j) ? zval[i][j][znumber] : 0.0; }

bool traceLetter() {
  if (debugging == 'C' || debugging == 'D' || debugging == 'E') return true;
  return debugging == 'J' && std::fabs(std::fmod(static_cast<double>(Iter), 100.0)) > 0.001;
}

FILE* openTrace(const char* mode) {
  FILE* f = openSeries("boogie-t", mode);
  if (!f && !traceWarned) {
    traceWarned = true;
    logf("Warning: cannot open the surface trace file 'boogie-t'; the surface moves go on without it\n\n");
  }
  return f;
}

// Ends a begun trace line with the mean depth after the move (the tail does
// this for the letters C, D and E; a 'J' line and a skipped move end here).
void endTraceLine() {
  if (!traceLineOpen) return;
  traceLineOpen = false;
  if (FILE* f = openTrace("a")) {
    std::fprintf(f, "%lf\n", computeAvDepth());
    closeOutput(f);
  }
}

void writeTraceLine(int ref) {
  FILE* f = nullptr;
  if (PBFlag == 0) {
    f = openTrace("w");
    if (f) {
      std::fputs("Time   dh  Czcenter  Ckdist  iSurfLocal  iPres  jPres   zval   GlobZRef GlobPresRef residualP BI1 "
                 "dep1 dep2\n",
                 f);
      PBFlag = 1;
    }
  } else {
    f = openTrace("a");
  }
  const double bi = computeBI();
  if (f) {
    const double zs = waterLevel(iPres, jPres);
    std::fprintf(f, "%lf %lf %lf %lf %d %d %d %lf %lf %lf %lf %lf %lf ", stimet, GlobZRef - zs, Czcenter[ref],
                 Ckdist[ref], ref, iPres, jPres, zs, GlobZRef, GlobPresRef, MaxResidual[4], bi, computeAvDepth());
    closeOutput(f);
    traceLineOpen = true;
  }
  if (bi < 0.1 && iterWriteAllData < 0 && Iter > 1000) WriteAllData();
}


}  // namespace

int surfaceReferenceCell(int r) {
  int ref = columnCell(iPres, jPres);
  if (ref == 0 && r >= 1 && r <= NoCells) {
    ref = r;
    for (int steps = 0; steps < NoCells && Ccellb[ref] >= 1 && Ccellb[ref] <= NoCells; ++steps) ref = Ccellb[ref];
  }
  if (ref == 0)
    logError("Error 9 in surface computation, reference cell is zero. iPres=%d, jPres=%d, i=%d\n\n\n", iPres, jPres, r);
  return ref;
}

bool backwaterScaling() {
  if (FlagScaleFreeSource > 0 || (FlagTFS == 4 && BlockCasulli == 30 && maxBackwater < 0)) backwater();
  const bool casulli30 = FlagTFS == 4 && BlockCasulli == 30;
  const bool scaled = FlagScaleFreeSource >= 1 && FlagScaleFreeSource <= 3;
  if (casulli30 || scaled) {
    medianPressure1 = findMedianPressure(1);
    medianPressure2 = findMedianPressure(2);
  }
  return backwaterFactors(medianPressure1, medianPressure2);
}

bool backwaterFactors(double m1, double m2) {
  if (FlagTFS == 4 && BlockCasulli == 30) {
    const double dh = std::fabs(m1 - m2) / 9810.0;
    scaleBackwater = maxBackwater / ((dh > maxBackwater ? dh : maxBackwater) + 1e-7);
  } else {
    scaleBackwater = 1.0;
  }
  if (FlagScaleFreeSource < 1 || FlagScaleFreeSource > 3) {
    scaleBackwater2 = 1.0;
    return true;
  }
  const double dp = (m1 - m2) / 9810.0;
  double r;
  switch (FlagScaleFreeSource) {
    case 1:
      r = maxBackwater / (dp + 1e-7);
      if (r < updateRatioCriteria) {
        scaleBackwater2 = r;
        return false;
      }
      scaleBackwater2 = r < 1.0 ? r : 1.0;
      return true;
    case 2: {
      const BlockRecord& B = block[1];
      const int jm = B.j2 / 2 + 1;
      const double dz = waterLevel(B.i1 - 1, jm) - waterLevel(B.i2, jm);
      r = (maxBackwater - dz) / (dp - dz + 1e-30);
      break;
    }
    default:
      r = maxBackwater / (dp + 1e-30);
      break;
  }
  scaleBackwater2 = r >= 1.0 ? 1.0 : (r > 0.0 ? r : 0.0);
  return true;
}

namespace {

// One move by the chosen method, with its regridding tail.
void surfaceMove();

// The levels of the grid points of the updated blocks before a move, and
// their working copies.
std::vector<double> levelsBeforeMove, copiesBeforeMove;
// Whether the settled surface of this flow has been named in the log.
bool settledNamed = false;

template <class Visit>
void forMovedPoints(Visit visit) {
  if (!zval) return;
  for (int b = 1; b <= NoBlocks && b < 100; ++b) {
    if (block[b].gridLevel != 0 || SurfUpdate[b] != 1) continue;
    const surfacegrid::Window w = surfacegrid::pointWindow(block[b]);
    for (int i = w.iLo; i <= w.iHi; ++i)
      for (int j = w.jLo; j <= w.jHi; ++j) visit(i, j);
  }
}

void keepLevelsBeforeMove() {
  levelsBeforeMove.clear();
  copiesBeforeMove.clear();
  forMovedPoints([](int i, int j) {
    levelsBeforeMove.push_back(surfacegrid::zs(i, j));
    copiesBeforeMove.push_back(surfacegrid::zsCopy(i, j));
  });
}

// The largest change of a wet grid point's level since the move began (or
// the larger change a damped method would have made undamped), and the mean
// depth of the wet points.
struct MoveChange {
  double largest = 0.0, depth = 0.0;
};
MoveChange changeSinceMoveBegan() {
  std::size_t k = 0;
  double largest = 0.0, depth = 0.0;
  int wet = 0;
  forMovedPoints([&](int i, int j) {
    if (k >= levelsBeforeMove.size()) return;
    const double before = levelsBeforeMove[k++], d = surfacegrid::zs(i, j) - zval[i][j][1];
    if (!(d > 0.0)) return;
    largest = std::max(largest, std::fabs(surfacegrid::zs(i, j) - before));
    depth += d;
    ++wet;
  });
  largest = std::max(largest, UndampedSurfaceMoveChange);
  return {std::isfinite(largest) ? largest : 1e30, wet > 0 ? depth / wet : 0.0};
}

// A steady flow whose surface has settled keeps its surface and its grid.
// The grid made anew after a move throws the flow back (its face fluxes are
// computed again from the cell velocities), also where the move changed no
// level: at a settled surface, a move every F 105 iterations would keep the
// residuals from ever falling below the convergence bound. So where the last
// move settled and this one changes no level by more than the settled share
// of the depth either, the levels are put back and the grid is kept.
bool settledMoveKept() {
  if (transientRun() || FlagTSC != 0 || FlagMPI != 0 || FlagThixoIsComputing != 0 || MGSGrid > 1 ||
      steadySurfaceUnsettled())
    return false;
  const MoveChange m = changeSinceMoveBegan();
  if (m.largest > kSettledSurfaceShare * m.depth) return false;
  std::size_t k = 0;
  forMovedPoints([&](int i, int j) {
    if (k >= levelsBeforeMove.size()) return;
    surfacegrid::zs(i, j) = levelsBeforeMove[k];
    surfacegrid::zsCopy(i, j) = copiesBeforeMove[k];
    ++k;
  });
  if (!settledNamed) {
    settledNamed = true;
    logf("The water surface has settled in iteration %d: a move changes no level by more than %g %% of the mean "
         "depth (%lg m at most), and the surface and its grid are kept as they are while its moves stay that "
         "small\n",
         Iter, 100.0 * kSettledSurfaceShare, m.largest);
  }
  return true;
}

// The largest change of a wet grid point's level by the move, and the mean
// depth of the wet points, for the convergence test of a steady flow.
void measureMove() {
  const MoveChange m = changeSinceMoveBegan();
  LastSurfaceMoveChange = m.largest;
  LastSurfaceMoveDepth = m.depth;
  SurfaceMoveDue = false;
}

}  // namespace

void surface() {
  if (LastSurfaceMoveChange < 0.0) settledNamed = false;  // the first move of a flow
  keepLevelsBeforeMove();
  UndampedSurfaceMoveChange = 0.0;
  const int cellsBefore = NoCells;
  surfaceMove();
  measureMove();
  SurfaceMoveCells& cells = LastSurfaceMoveCells;
  cells.before = cellsBefore;
  cells.after = NoCells;
  ++cells.moves;
  if (NoCells != cellsBefore) ++cells.changed;
}

namespace {

// The levels moved by the driver's own method of F 36, without the tail.
void ownMethod(int ref, int ref2) {
  switch (FlagTFS) {
    case 3:
      surfaceShiftToReference(false);
      break;
    case 5: case 6:
      surface_continuity();
      break;
    case 30:
      backwater();
      break;
    case 8:
      surfaceEquation8(ref);
      break;
    case 4: case 21:
      surfaceEquation4(ref);
      break;
    case 7: case 9:
      surfaceEquation7(ref);
      break;
    case 10:
      surfaceAlgo10Move(ref);
      break;
    default:
      surfaceClassicUpdate(ref, ref2);
      break;
  }
}

void surfaceMove() {
  setProgram(" Surface ");
  if (debugging == 'P') otime[72] = omp_get_wtime();
  SurfMinVertDist0 = MinVertDist0;
  if (FlagNoGridSplit > 0) NoGridSplit();
  Ccells[0] = Ccellw[0] = Ccelln[0] = Ccelle[0] = 0;
  Cpres[0] = 0.0;
  Fflux[0] = 0.0;
  if (Bpresavg) Bpresavg[0] = 0.0;
  GlobZRef2 = 0.0;
  if (FlagGlobFlux > 0) SurfVolDefect = computeVolRes();
  if (FlagSurfLimit5 == 5) SurfResLimit5 = meanPressureResidual3();
  if (FlagNestTop == 4) scalePressureNested();
  if (FlagTFS == 4 || FlagTFS == 7 || FlagTFS == 8 || FlagTFS == 9 ||
      ((FlagNonHydrostaticSurf == 6 || FlagNonHydrostaticSurf == 7) && Bpresavg))
    for (int b = 1; b <= NoBlocks; ++b)
      if (block[b].gridLevel == 0) computeBFroude(block[b].firstBedCell, block[b].lastBedCell);
  if (FlagPresMPIboundary == 8) limitPressureMPI();

  const int r = computeSurfaceReferences();
  const int ref = surfaceReferenceCell(r);
  const int ref2 = jSurf != 0 ? columnCell(iPres2, jPres2) : 0;

  if (traceLetter()) {
    endTraceLine();
    writeTraceLine(ref);
  }
  if (GlobPresRef != GlobPresRef) {
    logf("Stopped after %lf seconds due to NAN value for pressure reference\n\n", stimet);
    WriteAllData();
    fatal(-1, "Error: the surface move has no reference pressure\n\n");
  }
  if (!backwaterScaling()) {
    // The move is skipped: no level changes, no regeneration.
    endTraceLine();
    return;
  }

  // The second and third drivers (F 323 1, 2) run their method by their own
  // routines; their tail comes after the settled-surface rule below, as
  // every method's: with it inside them, each move of a settled surface
  // made the grid anew, and the flume under F 323 1 with F 36 4 or 8 ended
  // 40 000 iterations at residuals of 8e-3.
  const bool secondDriver = FlagSurface2 == 1 || FlagSurface2 == 2;
  if (FlagSurface2 == 1)
    surface2Levels();
  else if (FlagSurface2 == 2)
    surface3Levels();
  else
    ownMethod(ref, ref2);
  // The level rules of the tail come before the settled-surface rule: the
  // tail pins the outflow corners to the reference level, and a method that
  // moves them (F 36 10 and 21 at the flume's outlet corner, by 1.8e-4 m at
  // every move) made every move of a settled surface look unsettled, so that
  // each made the grid anew and the flow never converged.
  tailLevelRules();
  if (settledMoveKept()) {
    // The regression variant has turned its sums into one pressure per
    // column: the next move fits the iterations after this one, as after a
    // move that regenerates the grid. Sums kept would add the next
    // iterations to that pressure and count them against the old number.
    if (PresRegres > 0) clearRegressionSums();
    endTraceLine();
    return;
  }
  if (secondDriver)
    secondDriverTail(true);
  else
    tailRegrid();
  if (debugging == 'J') endTraceLine();
  traceLineOpen = false;
}

}  // namespace

void surfaceAlgo10Move(int ref) {
  // The reference level less the head of the reference column, for this move
  // only: GlobZRef itself stays, so that a held reference does not drift.
  const double zref = GlobZRef - 0.000101937 * Cpres[columnCell(iPres, jPres)];
  surfaceAlgo10(ref, zref);
}

double meanPressureResidual3() {
  if (NoCells < 1 || !Cpres_res) return 0.0;
  double s = 0.0;
  for (int c = 1; c <= NoCells; ++c) s += std::fabs(Cpres_res[c]);
  return 3.0 * s / NoCells;
}

void resetSurfaceDriver() {
  PBFlag = 0;
  settledNamed = false;
  traceLineOpen = traceWarned = false;
}

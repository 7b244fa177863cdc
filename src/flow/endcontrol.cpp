// End of an inner iteration of the flow drivers: the largest residual, the
// iteration lines of `boogie` and `trivik`, and the stop rules in their fixed
// order (convergence, flush, divergence, continuity, debug stop). A flush
// resets the fields and makes the next remedy of its ladder; a divergence
// writes the crash report and the emergency output.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <omp.h>

#include "state/surfacemethods.h"
#include "state/transient.h"
#include "io/unusedvalues.h"
#include "flow/components.h"
#include "flow/control.h"
#include "state/outfile.h"
#include "state/seriesfiles.h"
#include "flow/endcontrol.h"
#include "grid/generate.h"
#include "grid/geometry.h"
#include "grid/inflowprofile.h"
#include "io/gridfiles.h"
#include "state/log.h"
#include "state/logcount.h"
#include "state/runerror.h"
#include "state/writtennames.h"
#include "io/modelfiles.h"
#include "io/inflowlimits.h"
#include "io/restartspeed.h"
#include "output/output.h"
#include "solvers/share.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/flowstate.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "surface/surface.h"

namespace {

// The discharges the groups with faces were given, from F 237, the grid file
// or the timei series: a defect of the continuity is most often the
// difference of two of them.
void logInflowFileCause();

void logGroupDischarges() {
  std::string line;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (groupFaceCount(G) < 1) continue;
    char part[200];
    const char* kind = G.inflow == 1 ? "inflow" : "outflow";
    if (discharges[g] > 0.0)
      std::snprintf(part, sizeof part, "F 237 %d %g (group %d, %s, %g l/s)", g, discharges[g], g, kind, G.discharge);
    else if (G.discharge > 0.0)
      std::snprintf(part, sizeof part, "group %d (%s) %g l/s from the grid file", g, kind, G.discharge);
    else
      std::snprintf(part, sizeof part, "group %d (%s) no discharge: control has no F 237 %d", g, kind, g);
    if (FlagDischargeTime > 0 && g <= 9) {
      char now[80];
      std::snprintf(now, sizeof now, ", the timei series %g l/s now", DischargeArray[g]);
      std::strncat(part, now, sizeof part - std::strlen(part) - 1);
    }
    line += line.empty() ? "" : "; ";
    line += part;
  }
  if (!line.empty()) logf("The discharges of the groups with faces: %s\n", line.c_str());
}

// The causes after a continuity defect: the inflow profile, then the
// discharges of the groups.
void logInflowProfileCause() {
  logInflowFileCause();
  logGroupDischarges();
}

// The inflow of group 1 with the profile of the inflow file: j counts the
// columns of the group across the section; records beyond them act nowhere,
// and a profile without water on the columns brings none in.
void logInflowFileCause() {
  if (inflowj < 1) return;
  const DischargeGroup& G = DischargeStruct[1];
  int columns = 0;
  for (int e = 0; e < groupFaceCount(G); ++e) {
    const int c = groupFaceCell(G.face[e]);
    if (c >= 1 && c <= NoCells && Ccellt[c] == 0) ++columns;
  }
  logf("The inflow of group 1 takes its profile from the inflow file, whose largest j is %d (line %d: %s); group 1 "
       "has %d columns across the inflow section\n",
       inflowj, inflowjLine, inflowjText, columns);
}

// A run that read no grid file made its grid itself: the line after the
// guess at an old grid file says so, with the largest inflow speed the run
// was given and where it came from.
void logGeneratedGridCause() {
  if (FlagReadUnstruc != 0 || FlagReadAlldata != 0 || NoCells < 1) return;
  const GivenInflowSpeed s = largestGivenInflowSpeed();
  if (s.group == 0) {
    logf("This run read no unstruc file: its grid was generated from the grid lines of the koosurf file (letter "
         "Y), and no inflow speed was given\n");
    return;
  }
  logf("This run read no unstruc file: its grid was generated from the grid lines of the koosurf file (letter Y). "
       "The largest inflow speed it was given is %g m/s, through discharge group %d (%g m2), from %s\n",
       s.speed, s.group, s.area, s.source);
}

// An input of this run that most likely made the flow diverge, named in
// place of the inflow speeds: a field read from a result file (letter R)
// with speeds no river or flume carries (a field written in mm/s), or an M
// inflow concentration above what any cell may hold. True when one is named.
bool logLikelyInputCause() {
  const RestartFieldSpeed& r = restartFieldSpeed();
  if (r.speed > kInflowSpeedBound) {
    char line[64] = "";
    if (r.line > 0) std::snprintf(line, sizeof line, " (line %d of the file)", r.line);
    logf("The flow started from the field of the %s file (letter %c), which gives cell %d a speed of %g m/s%s, "
         "beyond the %g m/s a river or flume carries: the likely cause. The %s file gives velocities in m/s (a field "
         "written in mm/s is 1000 times too large)\n",
         r.file, r.letter, r.cell, r.speed, line, kInflowSpeedBound, r.file);
    return true;
  }
  return logInflowConcentrationCause();
}

// The largest residual of the current call and of the one before; they live
// for the whole process, so the first call of a computation compares with the
// last one of the previous computation.
double Max = 0.0;
double MaxLast = 0.0;

// Checked reads for the report lines: an index outside its array, or an
// array that does not exist, reads 0 (the value of element 0, which belongs
// to nothing).
double cellValue(const double* a, int c) { return a && c >= 0 && c <= NoCells ? a[c] : 0.0; }
int cellIndex(const int* a, int c) { return a && c >= 0 && c <= NoCells ? a[c] : 0; }
double faceValue(const double* a, int f) { return a && f >= 0 && f <= NoSurfaces ? a[f] : 0.0; }
double pointZ(int p) { return Pz && p >= 0 && p <= NoPoints ? Pz[p] : 0.0; }
int bedIndex(const int* a, int b) { return a && b >= 0 && b < bedCellCapacity() ? a[b] : 0; }
bool gridLine(int i, int j) { return i >= 0 && i <= xnumber + 1 && j >= 0 && j <= ynumber + 1; }
double level(int i, int j, int k) {
  return zval && gridLine(i, j) && k >= 0 && k <= znumber + 1 ? zval[i][j][k] : 0.0;
}
double surfaceLevel(int s, int i, int j) {
  return Surfaces && s < surfaceCount() && gridLine(i, j) ? Surfaces[s][i][j] : 0.0;
}

// The cells of the work range that exist.
int firstCell() { return std::max(WCStart, 1); }
int lastCell() { return std::min(WCEnd, NoCells); }

void iterationLine() {
  logf("Iter: %d, Resid: %8.2le %8.2le %8.2le %8.2le %8.2le %8.2le\n", Iter, MaxResidual[1], MaxResidual[2],
       MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
}

// The continuity record of the last pressure correction and the velocities of
// the cell with the largest mass defect.
void continuityLine() {
  const int c = Glob_dmI;
  logf("Cont: %14.8e, DefMax: %4.8e, U,V,W(%d): %14.8e %14.8e %14.8e\n", GlobContinuity, GlobDefMax, c,
       cellValue(Cxvel, c), cellValue(Cyvel, c), cellValue(Czvel, c));
}

void timeLine() {
  if (stimet < 10000.0)
    logf("Time: %lf seconds\n", stimet);
  else if (stimet < 5e6)
    logf("Time: %lf hours\n", stimet / 3600.0);
  else
    logf("Time: %lf days\n", stimet / 86400.0);
}

void trivikLine() {
  if (TrivikHeaderDue) {
    // The new history F 293 asked for starts with the first residuals.
    std::FILE* f = openSeries("trivik", "w");
    if (!f) fatal(-4, "Error, cannot open file 'trivik'\n");
    std::fputs("Iteration, Residuals: Ux, Uy, Uz, Continuity, k, epsilon\n", f);
    closeOutput(f);
    TrivikHeaderDue = false;
  }
  std::FILE* f = openSeries("trivik", "a");
  if (!f) return;  // the history is a convenience: no line, no message
  std::fprintf(f, "%d %lf %lf %lf %lf %lf %lf\n", Iter, MaxResidual[1], MaxResidual[2], MaxResidual[3],
               MaxResidual[4], MaxResidual[5], MaxResidual[6]);
  closeOutput(f);
}

bool topCell(int c) { return Ccellt && Ccellt[c] == 0; }

// Lines gathered and appended to the log a block at a time, so that a list
// with one line per column does not open the log once per line.
class LogBlock {
 public:
  LogBlock() = default;
  LogBlock(const LogBlock&) = delete;
  LogBlock& operator=(const LogBlock&) = delete;
  ~LogBlock() { flush(); }

  void line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, fmt);
    for (int attempt = 0; attempt < 2; ++attempt) {
      va_list copy;
      va_copy(copy, ap);
      const int n = std::vsnprintf(text_ + used_, sizeof text_ - used_, fmt, copy);
      va_end(copy);
      if (n < 0) break;
      if (static_cast<size_t>(n) < sizeof text_ - used_) {
        used_ += static_cast<size_t>(n);
        va_end(ap);
        return;
      }
      text_[used_] = 0;  // drop the part that did not fit, then try again empty
      flush();
    }
    logv(fmt, ap);  // longer than the whole block
    va_end(ap);
  }
  void flush() {
    if (used_ > 0) logf("%s", text_);
    used_ = 0;
    text_[0] = 0;
  }

 private:
  char text_[8192] = {};
  size_t used_ = 0;
};

}  // namespace

void logSpecialLines(int kind, int firstRange, int lastRange) {
  const int first = std::max(firstRange, 1), last = std::min(lastRange, NoCells);
  switch (kind) {
    case 1:
      if (NoComponents > 1 && Ccomp && Ccomp[1] && Cvol) {
        double amount = 0.0;
        for (int c = first; c <= last; ++c) amount += Ccomp[1][c] * Cvol[c];
        logf("Amount: %e\n", amount);
      }
      break;
    case 2:
      if (NoComponents > 0 && Ccomp && Ccomp[0] && Cvol) {
        double sum = 0.0, volume = 0.0;
        for (int c = first; c <= last; ++c)
          if (topCell(c)) {
            sum += Ccomp[0][c] * Cvol[c];
            volume += Cvol[c];
          }
        logf("Average surface conc.: %e\n", volume > 0.0 ? sum / volume : 0.0);
      }
      break;
    case 3: {
      double u = 0.0, v = 0.0;
      int n = 0;
      for (int c = first; c <= last; ++c)
        if (topCell(c)) {
          u += Cxvel[c];
          v += Cyvel[c];
          ++n;
        }
      if (n > 0) u /= n, v /= n;
      logf("Average top velocity: %e\n", std::sqrt(u * u + v * v));
      break;
    }
    case 4:
      logf("Number of cells: %d, surfaces: %d, points: %d\n", NoCells, NoSurfaces, NoPoints);
      break;
    case 5: {
      logf("x,z_bed,z_surf,shear\n");
      if (!Ccellb || !Ccellt) break;
      LogBlock out;
      for (int c = first; c <= last; ++c) {
        if (Ccellb[c] != 0) continue;
        // The top of the column; the walk is bounded so that a broken link
        // cannot keep it going.
        int t = c;
        for (int steps = 0; steps < NoCells && Ccellt[t] >= 1 && Ccellt[t] <= NoCells; ++steps) t = Ccellt[t];
        out.line("%lf %lf %lf %lf\n", Cxcenter[c], Czcenter[c] - Ckdist[c], Czcenter[t] + Ckdist[t],
                 300.0 * Ckinen[c]);
      }
      break;
    }
    default:
      break;
  }
}

namespace {

void specialLines() { logSpecialLines(PrintSpecials, firstCell(), lastCell()); }

// The lines of an iteration whose line is wanted, in their fixed order.
void iterationLines(int InnerIter) {
  iterationLine();
  if (debugging == 'D') {
    continuityLine();
    if (transientRun() && TimeInNo > 0) {
      timeLine();
      for (int g = 1; g <= 2; ++g)
        logf("Water discharge (l/s), group %d: %lf, surfno: %d\n", g, DischargeArray[g], DischargeStruct[g].surfno);
      for (int g = 3; g <= 9 && DischargeArray[g] > 1e-20; ++g)
        logf("Water discharge (l/s), group %d: %lf\n", g, DischargeArray[g]);
    }
  }
  if (FlagTrivik == 1) trivikLine();
  if (debugging == 'D')
    logf("NoCells = %d, NoSurfaces = %d, NoPoints = %d, InnerIter = %d\n", NoCells, NoSurfaces, NoPoints, InnerIter);
  if (debugging == 'P' && FlagThixoIsComputing == 0)
    for (int i = 1; i <= 32; ++i)
      logf("OpenMP %d = %.16g, %16lf\n", i, otime[i] - otime[0], otime[i] - otime[i - 1]);
  specialLines();
}

// The cell of the largest mass defect with its column corners, for a
// diverged computation with 'D' debugging.
void divergedCellLines() {
  const int c = Glob_dmI;
  const int b = cellIndex(Cbed, c);
  const int i = bedIndex(Bkooi, b), j = bedIndex(Bkooj, b);
  const int zn = znumber;
  const int corner[4][2] = {{i - 1, j - 1}, {i, j - 1}, {i, j}, {i - 1, j}};
  logf("Max. water defect in cell %d\n", c);
  logf("Corner heights Pz(1-4): %lf %lf %lf %lf\n\n", pointZ(cellIndex(Cpoint5, c)) - pointZ(cellIndex(Cpoint1, c)),
       pointZ(cellIndex(Cpoint6, c)) - pointZ(cellIndex(Cpoint2, c)),
       pointZ(cellIndex(Cpoint7, c)) - pointZ(cellIndex(Cpoint3, c)),
       pointZ(cellIndex(Cpoint8, c)) - pointZ(cellIndex(Cpoint4, c)));
  double bed[4], water[4], fixed[4];
  for (int n = 0; n < 4; ++n) {
    bed[n] = level(corner[n][0], corner[n][1], 1);
    water[n] = level(corner[n][0], corner[n][1], zn);
    fixed[n] = surfaceLevel(3, corner[n][0], corner[n][1]);
  }
  logf("Corner zval[1]:       %lf %lf %lf %lf\n", bed[0], bed[1], bed[2], bed[3]);
  logf("Corner zval[znumber]: %lf %lf %lf %lf\n", water[0], water[1], water[2], water[3]);
  logf("Corner Surfaces[LB]:  %lf %lf %lf %lf\n", fixed[0], fixed[1], fixed[2], fixed[3]);
  const double source = cellValue(Csource, c), cap = cellValue(Cap, c);
  logf("Epsilon = %lf, Source = %lf, Cap = %lf, S/Cap = %lf\n", cellValue(Cepsilon, c), source, cap, source / cap);
}

// The fastest cell of the work range: its speed and number (0 when none). A
// speed that is not a number counts as infinite.
std::pair<double, int> fastestCell() {
  const int first = firstCell(), last = lastCell();
  // Each thread takes the first fastest cell of its share; the shares are
  // then joined in order, so the cell found is the first fastest one on any
  // thread count.
  constexpr int kMaxShares = 256;
  double top[kMaxShares];
  int at[kMaxShares];
  int shares = 1;
#pragma omp parallel if (NoProcessesSolver > 0 && last - first > 10000)
  {
#pragma omp single
    shares = std::min(omp_get_num_threads(), kMaxShares);
    const int t = omp_get_thread_num();
    if (t < shares) {
      int begin, end;
      staticShare(last - first + 1, shares, t, begin, end);
      double best = 0.0;
      int where = 0;
      for (int c = first + begin; c < first + end; ++c) {
        const double u = Cxvel[c], v = Cyvel[c], w = Czvel[c];
        double speed = std::sqrt(u * u + v * v + w * w);
        if (std::isnan(speed)) speed = INFINITY;
        if (speed > best) best = speed, where = c;
      }
      top[t] = best;
      at[t] = where;
    }
  }
  double best = 0.0;
  int where = 0;
  for (int t = 0; t < shares; ++t)
    if (top[t] > best) best = top[t], where = at[t];
  return {best, where};
}

// A velocity limited to [-limit, limit]; a value that is not a number becomes
// the lower limit.
double limited(double v, double limit) {
  if (std::isnan(v)) return -limit;
  return std::clamp(v, -limit, limit);
}

// A turbulence value taken over from the current field: it must be a
// positive number.
double positiveOrSmall(double v) { return std::isnan(v) || !(v > 0.0) ? 1e-4 : v; }

// The fields start again from the previous time step. A steady computation
// has no previous-step fields: the current ones stand in for them.
void resetFields() {
  const int first = firstCell(), last = lastCell();
  if (Flag2DAccSolver <= 1) {
    const double* u = Cxvel_old ? Cxvel_old : Cxvel;
    const double* v = Cyvel_old ? Cyvel_old : Cyvel;
    const double* w = Czvel_old ? Czvel_old : Czvel;
    for (int c = first; c <= last; ++c) {
      Cxvel[c] = limited(u[c], 1.0);
      Cyvel[c] = limited(v[c], 1.0);
      Czvel[c] = limited(w[c], 0.1);
      Ckinen[c] = Ckinen_old ? Ckinen_old[c] : positiveOrSmall(Ckinen[c]);
      Cepsilon[c] = Cepsilon_old ? Cepsilon_old[c] : positiveOrSmall(Cepsilon[c]);
      Cpres[c] = 0.0;
    }
    return;
  }
  for (int c = first; c <= last; ++c) {
    Cpres[c] = Cxvel[c] = Cyvel[c] = Czvel[c] = 0.0;
    Ckinen[c] = Cepsilon[c] = 1e-4;
  }
  for (double* a : {Cxvel_old, Cyvel_old, Czvel_old})
    if (a)
      for (int c = first; c <= last; ++c) a[c] = 0.0;
  for (double* a : {Ckinen_old, Cepsilon_old})
    if (a)
      for (int c = first; c <= last; ++c) a[c] = 1e-4;
}

void halveRelaxation() {
  relaxPressure *= 0.5;
  relaxVelocity *= 0.5;
  relaxK *= 0.5;
  relaxEpsilon *= 0.5;
  invRelaxVelocity *= 2.0;
}

const char* const kEquationName[7] = {"none", "u", "v", "w", "continuity", "k", "epsilon"};

// The largest of MaxResidual[1..6] with its equation; a residual that is not
// a number is the largest.
struct LargestResidual {
  double value = 0.0;
  int equation = 0;
};
LargestResidual largestResidual(const double* residual) {
  LargestResidual r;
  for (int i = 1; i <= 6; ++i)
    if (std::isnan(residual[i]) || residual[i] > r.value) {
      r.value = residual[i];
      r.equation = i;
      if (std::isnan(r.value)) break;
    }
  return r;
}

}  // namespace

void markFailed() {
  FlagErrorBreak = 1;
  failRun();
}

FlowDivergence flowDiverged(double largest, bool residualBound) {
  // The residual alone can stay below its bound while the velocities run
  // away (and whether it does depends on the thread timing): a speed no
  // flow in a river or flume reaches is a divergence as well.
  const auto [speed, cell] = fastestCell();
  FlowDivergence d;
  d.speed = speed;
  d.cell = cell;
  d.diverged = std::isnan(largest) || (residualBound && largest > MaxCrashDef) || speed > kDivergedSpeed;
  return d;
}

void failDivergedFlow(const FlowDivergence& d, int InnerIter, double largest) {
  logError("Solution diverged after %d inner and %d outer iterations\n", InnerIter, Iter);
  logf("Max residual is %le\n", largest);
  if (d.speed > kDivergedSpeed)
    logf("The velocity of cell %d is %le m/s, above the bound of %g m/s\n", d.cell, d.speed, kDivergedSpeed);
  if (debugging == 'D') divergedCellLines();
  // The guess at an old grid file only where the grid came from one: after
  // a grid generated from the grid lines it names a file the run never read.
  if (FlagReadUnstruc < 2 && UnstrucFileRead)
    logf("A possible reason is that an older version of the unstruc file is used\n"
         "and the corresponding koordina file is not read or the G 1 data set is changed\n\n");
  if (!logLikelyInputCause()) logGeneratedGridCause();
  setMessage("Solution diverged  ");
  markFailed();
  gFlagFlow = 0;
  printAtCrash();
}

namespace {

// The cross-sections of a flow that ends without convergence are measured
// before the lines that say so, which end the log of the flow.
void measureSectionsBeforeTheEndLines() {
  if (!RunErrorReported) warnSectionsOffInflow();
  SectionsMeasured = true;
}

}  // namespace

void logSteadyFlowLimit(bool sequencingEnd, const double* judged) {
  if (FlagTSC != 0 || FlagMPI > 0 || SlideMovementFlow != 0) return;
  // A transient flow of no time step computed nothing either.
  if (iterGlobalMax < 1) {
    logf("Warning: K 1 is %d, so the flow computation ran no %s: nothing was computed\n", iterGlobalMax,
         transientRun() ? "time step" : "iteration");
    return;
  }
  if (transientRun()) return;
  // Grid sequencing solves every level with the main driver and ends by its
  // own pass count: the level solves say nothing of the real grid's limit,
  // the end of the passes does.
  if (MGSNo != 0 && !sequencingEnd) return;
  measureSectionsBeforeTheEndLines();
  const LargestResidual r = largestResidual(judged ? judged : MaxResidual);
  logf("Warning: the iteration limit (K 1 = %d) was reached without convergence; largest residual %8.2le, "
       "equation %d (%s)\n",
       iterGlobalMax, r.value, r.equation, kEquationName[r.equation]);
  if (steadySurfaceUnsettled() && LastSurfaceMoveChange >= 0.0)
    logf("Warning: the water surface had not settled either: its last move changed a level by %lg m, more than "
         "%g %% of the mean depth of %lg m that a settled surface changes at most\n",
         LastSurfaceMoveChange, 100.0 * kSettledSurfaceShare, LastSurfaceMoveDepth);
  // A surface that never settles because each move makes a grid of other
  // cells: the level counts of its grid lines follow the depth so closely
  // (F 87 10 on the flume: 1944 to 1980 cells, 7 of 10 moves change the
  // count) that the moves never end.
  const SurfaceMoveCells& cells = LastSurfaceMoveCells;
  if (steadySurfaceUnsettled() && LastSurfaceMoveChange >= 0.0 && cells.after != cells.before)
    logf("Warning: its last move made the grid anew with %d cells, not %d (%d of the flow's %d moves changed the "
         "number of cells): the number of levels of a grid line follows its depth (F 87 exponent %g), and a grid "
         "whose cells change with each move keeps the flow and its surface from settling\n",
         cells.after, cells.before, cells.changed, cells.moves, GridDistCoeff);
  // The surface methods of F 36 2..10, 21 and 30 move the surface, and the
  // grid is made anew, every F 105 iterations under the main and the modular
  // drivers, not at the interval of K 1 that the classic update takes: each
  // move throws the residual back. Once the surface has settled its grid is
  // kept (the flume then converged at the default 10), so the interval is
  // named only where the surface was still moving.
  const bool ownInterval = MGSNo == 0 && FlagFastWatersolve <= 0 && (FlagWaterSolveNew == 1 || Hydrostatic == 0);
  if (ownInterval && classicSurfaceMethod() && steadySurfaceUnsettled() && FlagRoof == 1 && IterWaterUpdate > 0 &&
      IterWaterUpdate < iterGlobalMax) {
    char kInterval[120] = "";
    if (iSurf > 0 && IterSurface > IterWaterUpdate)
      std::snprintf(kInterval, sizeof kInterval, " (not the K 1 interval of %d, which the classic update takes)",
                    IterSurface);
    logf("Warning: F 36 %d moved the water surface, and the grid was made anew, up to every F 105 = %d "
         "iterations%s: each move throws the residuals back, and a longer interval (F 105) lets the flow settle "
         "between the moves\n",
         FlagTFS, IterWaterUpdate, kInterval);
  }
  // The main drivers write a steady flow's results when it converges, the
  // depth-averaged ones never at their end: one that stops here leaves none
  // unless they are asked for otherwise.
  warnSteadyLimitWithoutResults();
  setMessage("Iteration limit reached without convergence");
}

// The column level change of F 271 1 and 2 is taken out of each column's
// continuity as water the column stores; under a fixed surface no method
// moves the levels by it, and the change keeps adding up over the inner
// iterations until the grid is made anew: the stored water leaves the flow.
// (The dredged trench on bed layers so failed in its first step of 60 s,
// 0.31 l/s of 10 000; the channel's 10 s steps stayed within the bound.)
void logColumnStorageCause() {
  if ((FlagTFS2 != 1 && FlagTFS2 != 2) || FlagTFS != 0) return;
  logf("F 271 %d takes the level change it books for each column out of the continuity of the column's cells, and "
       "the water surface is fixed (F 36 0): no surface method moves the levels by that change, so the water it "
       "books leaves the flow. Leave out F 271 under a fixed surface\n",
       FlagTFS2);
}

bool continuityFailed(const char* driver) {
  const bool defect = std::fabs(GlobContinuity) / NormResidual[4] > 1e-6 && FlagTFS == 0;
  if (defect && ContinuityFlag != 0) ++ContinuityDefectsLetGo;
  if (!defect || ContinuityFlag != 0) return false;
  logError("Error in continuity, %s. Defect = %lf l/s\n", driver, GlobContinuity);
  logColumnStorageCause();
  logInflowProfileCause();
  setMessage("Error in continuity  ");
  gFlagFlow = 0;
  markFailed();
  return true;
}

void refuseUnbalancedGroups() {
  // The water the continuity test lets go unbalanced, or discharges that
  // change in time, cyclic profiles, outlets the pressure step frees, and
  // column level changes that store water: the groups need not balance.
  if (FlagTFS != 0 || FlagTFS2 > 0 || FlagDischargeTime != 0 || FlagMPI != 0 || FlagCyclic != 0 ||
      (FlagGravity > 0 && (FlagSurfPresDownstream == 1 || FlagSurfPresDownstream == 2)))
    return;
  double in = 0.0, out = 0.0;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (G.surfno < 1 || !(G.discharge > 1e-8)) continue;
    (G.inflow != 0 ? in : out) += G.discharge;
  }
  // No inflow at all is the residual's own error in the first iteration.
  if (!(in > 0.0) || std::fabs(in - out) <= 1e-6 * std::max(in, out)) return;
  // F 85 lets them go, and the flow's continuity test with them.
  if (ContinuityFlag != 0) {
    UnbalancedGroupsLetGo = true;
    return;
  }
  // A discharge written in the wrong unit is the likely cause: named first.
  warnInflowSpeeds();
  logError("Error: the discharge groups do not balance: the inflow groups bring %lf l/s and the outflow groups take "
           "%lf l/s. With a fixed water surface (F 36 0) every group's discharge is imposed and the water that enters "
           "must leave, so the flow would fail its continuity test. Give the groups equal discharges (F 237), or an "
           "outflow group (F 314 second value), or let the surface move (F 36)\n",
           in, out);
  logGroupDischarges();
  setMessage("Error: discharge groups do not balance");
  fatal(2, nullptr);
}

void setEndControlMax(double max) { Max = max; }
double endControlMax() { return Max; }

bool surfaceMovesOnAtConvergence(double largest, bool diverged) {
  if (diverged || !(largest < kConvergedResidual) || transientRun() || FlagMPI != 0 || MGSGrid > 1 ||
      !steadySurfaceUnsettled())
    return false;
  SurfaceMoveDue = true;
  return true;
}

int printEndWaterSolve(int InnerIter) {
  MaxLast = Max;
  Max = 0.0;
  int E = 0;
  for (int i = 1; i <= 6; ++i) {
    if (MaxResidual[i] < 1e-90) MaxResidual[i] = 0.0;
    if (std::isnan(MaxResidual[i])) {
      if (!std::isnan(Max)) {
        Max = MaxResidual[i];
        E = i;
      }
    } else if (!std::isnan(Max) && MaxResidual[i] > Max) {
      Max = MaxResidual[i];
      E = i;
    }
  }

  if (FlagPrint == 0 &&
      (InnerIter == TransInnerIter || (transientRun() && Max < TimeBreakLimit && FlagMPI == 0)))
    iterationLines(InnerIter);

  char text[200];
  std::snprintf(text, sizeof text, "%d ResMax: %8.2e for eq: %d", Iter, Max, E);
  setMessage(text);

  // A flush is tried before the divergence is declared; a field that has
  // diverged is never called converged, whatever its residual.
  const bool flush = FlagFlush >= 1 && Max > 5e8 && Max > MaxLast && FlagFlushIter < FlagFlush;
  const FlowDivergence divergence = flush ? FlowDivergence{} : flowDiverged(Max, FlagFlushIter >= FlagFlush);

  // A moving surface that has not settled moves on: the flow goes on.
  const bool settled = !surfaceMovesOnAtConvergence(Max, divergence.diverged);
  // A timed flow of its own that F 221 1 stops ends after its step, where
  // every driver writes the step's files (transientFlowStops); here only a
  // step of the sediment loop, whose flow ends its step.
  if (settled && !divergence.diverged && Max < kConvergedResidual &&
      (!transientRun() || (FlagStopTime == 1 && FlagTSC > 0)) && FlagMPI == 0) {
    // A coarse level of the grid sequencing (F 152) that converges ends its
    // own solve only: the real grid is neither converged nor written yet.
    FlowSolveConverged = true;
    if (MGSGrid > 1) {
      gFlagFlow = 0;
      return 1;
    }
    logf("Solution converged\n");
    setMessage("Solution converged  ");
    gFlagFlow = 0;
    setV1("Written from watersolver due to convergence");
    sprintflow();
    // The driver returns here, before its step's files: the component file
    // this iteration is due is written with the results.
    if (SlideMovementFlow == 0 && componentFilesDue()) flowDriverCalls.writeComponentFiles();
    return 1;
  }

  if (flush) {
    ++FlagFlushIter;
    ++FlushedNo;
    logf("Solution flushed at Iter=%d, InnerIter=%d, Residual=%lf, relax=%lf, TotalFlushings = %d\n", Iter,
         InnerIter, Max, relaxPressure, FlushedNo);
    flushFunction(FlagFlushIter);
  } else if (divergence.diverged) {
    failDivergedFlow(divergence, InnerIter, Max);
    return 1;
  }

  if (continuityFailed(FlowDriverName)) return 1;

  if (FlagPresDebug == 99) {
    // The debug stop the user asked for: the run is not complete, and its log
    // says why it ends.
    logError("Error: the flow computation stopped for debug info in iteration %d, as F 183 asks (99 stops after the "
             "first iteration, 1 at the first cell whose pressure correction is suspicious, its lines above); the "
             "field is not converged. Remove F 183 for a complete run\n",
             Iter);
    setMessage("Stopped for debug info    ");
    sprintflow();
    gFlagFlow = 0;
    markFailed();
    return 1;
  }
  return 0;
}

namespace {

// The step F 221 1 judged last in the flow of letter W, and its largest
// residual (unjudged: step 0).
struct JudgedStep {
  unsigned log = 0;
  int step = 0;
  double largest = 0.0;
  double change = 0.0;
};
JudgedStep judgedStep;

}  // namespace

double transientStepChange() {
  if (!(TimeStep > 0.0) || !Cvol) return INFINITY;
  const int first = std::max(WCStart, 1), last = std::min(WCEnd, NoCells);
  const struct {
    const double* now;
    const double* before;
    int eq;
  } fields[] = {{Cxvel, Cxvel_old, 1},  {Cyvel, Cyvel_old, 2},      {Czvel, Czvel_old, 3},
                {Ckinen, Ckinen_old, 5}, {Cepsilon, Cepsilon_old, 6}};
  double largest = 0.0;
  for (const auto& f : fields) {
    if (!f.now || !f.before || !(NormResidual[f.eq] > 0.0)) continue;
    double s = 0.0;
    for (int c = first; c <= last; ++c) s += Cvol[c] * std::fabs(f.now[c] - f.before[c]);
    const double change = 1000.0 * s / TimeStep / NormResidual[f.eq];
    if (!(change <= largest)) largest = change;  // a change that is not a number stays
  }
  return largest;
}

bool transientFlowStops(double largest, bool resultsWritten) {
  if (FlagStopTime != 1 || !transientRun() || FlagTSC != 0 || FlagMPI != 0 || SlideMovementFlow != 0 ||
      MGSGrid > 1 || FlagErrorBreak != 0)
    return false;
  // A settled flow is one whose step, solved, changed it little: judged on
  // the field, not on the residuals at the step's end alone, which only say
  // that the step's own equations were solved. Those sit at the bound of
  // each driver's inner loop (F 54) by construction, wherever the flow
  // stands: grid sequencing iterates each step until a first inner
  // iteration finds it below F 54, and judged on them stopped the channel
  // from rest at step 1, 2, 28, 29, 34 or 40 of the same run, by the timing
  // of its threads, the first while the field stood 19 % of the top speed
  // off its steady one. The change of the step is weighed as its time term
  // weighs it in the residuals of the next step's first iteration (what the
  // step's end field leaves unbalanced in the steady equations), the same
  // measure for every driver, taken on the cells the step solved.
  const bool solved = largest < std::max(kConvergedResidual, TimeBreakLimit);
  const double change = solved ? transientStepChange() : INFINITY;
  judgedStep = {logGeneration(), Iter, largest, change};
  if (!solved || !(change < kConvergedResidual)) return false;
  FlowSolveConverged = true;
  // The steps after this one are not computed and their intervals write
  // nothing, which the log says with the step.
  logf("Solution converged\n");
  logf("The transient flow stopped at time step %d of %d (%g s): the step was solved (its largest residual %.3g) "
       "and changed the flow by %.3g of the residuals' scales, below %g, and F 221 1 ends a transient flow that has "
       "settled; this step's results are written, the steps after it are not computed\n",
       Iter, iterGlobalMax, stimet, largest, change, kConvergedResidual);
  setMessage("Solution converged  ");
  gFlagFlow = 0;
  // The results of the step the flow ends at, the ones a user goes back to,
  // also where no interval is due there.
  if (!resultsWritten) {
    setV1("Written from watersolver due to convergence");
    sprintflow();
  }
  return true;
}

void forgetJudgedSteps() { judgedStep = {}; }

void warnTransientFlowNotStopped() {
  if (FlowSolveConverged || RunErrorReported || judgedStep.step < 1 || judgedStep.log != logGeneration()) return;
  char change[64] = "";
  if (std::isfinite(judgedStep.change)) std::snprintf(change, sizeof change, ", its change %.3g", judgedStep.change);
  logf("Warning for F 221 in control: the transient flow ran all its time steps up to step %d: F 221 1 ends it at the "
       "first step that is solved (its residuals below %g at the step's end) and changes the flow by less than %g of "
       "the residuals' scales, and none did (the last step's largest residual was %.3g%s; a step ends its iterations "
       "once they fall below F 54, %g)\n",
       judgedStep.step, std::max(kConvergedResidual, TimeBreakLimit), kConvergedResidual, judgedStep.largest, change,
       TimeBreakLimit);
}

void flushFunction(int n) {
  resetFields();

  if (n == 2) {
    if (FlagGridStab5 != 2)
      FlagGridStab5 = 2;  // the other corner-level rule
    else
      FlagGridStab2 = 9;  // cut the side connections to too shallow columns
    regenerateGrid();
  } else if (n == 3) {
    if (FlagGridStab2 == 0) FlagGridStab2 = 9;
    regenerateGrid();
  } else if (n == 4) {
    FlagRhieChow = FlagRhieChow == 0 ? 7 : 0;
  } else if (n == 5 && Flag2DAccSolver > 1) {
    Flag2DAccSolver = 1;  // two-dimensional multigrid acceleration off
  } else {
    halveRelaxation();
  }

  if (FlagPresCrash == 1) {
    const int kept = FlagPresSetZero;
    FlagPresSetZero = 3;  // hydrostatic below the new water surface
    computeSetPresZero();
    FlagPresSetZero = kept;
  }

  // A cut of the side connections serves the one regeneration only.
  if (FlagGridStab2 != FlagGridStab2ori) {
    FlagGridStab2 = FlagGridStab2ori;
    FlagGridStab5 = FlagGridStab5ori;
  }
}

void printAtCrash() {
  const int c = Glob_dmI;
  iterationLine();
  continuityLine();
  if (Cbed && Bkooi && Bkooj) {
    const int b = cellIndex(Cbed, c);
    logf("Largest residual is in cell b=%d, c=%d, i=%d, j=%d\n", b, c, bedIndex(Bkooi, b), bedIndex(Bkooj, b));
  }
  logf("Please look at the ParaView2.vtk file to find out where the problem is\n\n");
  if (transientRun()) {
    logf("Time: %lf seconds\n", stimet);
    for (int g = 1; g <= 9 && DischargeArray[g] > 0.0; ++g)
      logf("Water discharge (l/s), group %d: %lf\n", g, DischargeArray[g]);
  }
  logf("Debugging information: Cell height: %lf meters\n", 2.0 * cellValue(Ckdist, c));
  logf("Horizontal cell distances: %lf %lf meters\n", 2.0 * cellValue(Cidist, c), 2.0 * cellValue(Cjdist, c));
  logf("Roughness %lf meters, Neighbour cells (wsentb): %d %d %d %d %d %d\n", cellValue(Croughness, c),
       cellIndex(Ccellw, c), cellIndex(Ccells, c), cellIndex(Ccelle, c), cellIndex(Ccelln, c), cellIndex(Ccellt, c),
       cellIndex(Ccellb, c));
  logf("Neighbour areas (wsen): %lf %lf %lf %lf\n", faceValue(Farea, cellIndex(Cflatew, c)),
       faceValue(Farea, cellIndex(Cflates, c)), faceValue(Farea, cellIndex(Cflatee, c)),
       faceValue(Farea, cellIndex(Cflaten, c)));
  const int bottom = cellIndex(Cflateb, c);
  logf("Bed surface vector components: %lf %lf %lf\n", faceValue(Fvx, bottom), faceValue(Fvy, bottom),
       faceValue(Fvz, bottom));
  logf("Bed area components: %lf %lf %lf\n", faceValue(Fax, bottom), faceValue(Fay, bottom), faceValue(Faz, bottom));

  // The diverged field is no result: every output from here on, for the
  // rest of the run, goes to the crash names (F 257 set to 2), so that the
  // result files of the last good run stay as they were.
  WrittenNames written;
  if (FlagCrashGrid > 0) {
    FlagCrashGrid = 2;
    WriteUnstructure();
    WriteAllData();
    sprintflow();
  }
  FlagCrashGrid = 2;

  // The variables of the plan-view file: the default list when none was
  // given, and the residual and its cell level with F 153.
  if (TecStrucNo == 0) {
    int n = 0;
    for (char letter : {'y', 'v', 'm', 'p', 's', 'u', 'w', 'i', 'z'}) TecStruc[n++] = TecVariable{0, 0, 0, letter};
    if (FlagResidual == 1) {
      TecStruc[n++] = TecVariable{1, 0, 0, 'R'};
      TecStruc[n++] = TecVariable{1, 0, 0, 'K'};
    }
    TecStrucNo = n;
  } else if (FlagResidual == 1 && TecStrucNo <= 294) {
    TecStruc[TecStrucNo++] = TecVariable{1, 0, 0, 'R'};
    TecStruc[TecStrucNo++] = TecVariable{1, 0, 0, 'K'};
  }

  FlagInterpolVal = 91;  // the plan-view ParaView file
  sprintflow();
  if (!written.names().empty())
    logf("The diverged field is written to %s; the result files of the output options are left as they were\n",
         written.joined().c_str());

  if (UMethod2 <= 0) CheckFparam();
}

// The initial flow state: inflow areas, residual scales, relaxation factors
// and wall roughness on every call; on the first call of a flow also the
// start fields (zero or G 18 values, hydrostatic pressure, inflow turbulence).
#include "state/transient.h"
#include "state/startup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/log.h"
#include "state/runerror.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/discharges.h"
#include "state/groups.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/scanner.h"
#include "state/wind.h"

namespace {

inline bool isCell(int c) { return c >= 1 && c <= NoCells; }
inline bool isFace(int f) { return f >= 1 && f <= NoSurfaces; }

// Value of a profile of points (z, value), listed from the top down, at level
// z: linear between the two points around z, the end value beyond either end.
double profileAt(const double (*pts)[2], int first, int last, double z) {
  if (last < first) return 0.0;
  if (z >= pts[first][0]) return pts[first][1];
  for (int k = first + 1; k <= last; ++k)
    if (pts[k - 1][0] > z && z >= pts[k][0]) {
      const double t = (pts[k - 1][0] - z) / (pts[k - 1][0] - pts[k][0] + 1e-20);
      return t * pts[k][1] + (1.0 - t) * pts[k - 1][1];
    }
  return pts[last][1];
}

// Pressure of the water standing above each cell, walking down from c.
void addHydrostatic(int c, bool add) {
  double d = 0.0;
  for (int steps = 0; isCell(c) && steps < NoCells; ++steps) {
    d += Ckdist[c];
    Cpres[c] = (add ? Cpres[c] : 0.0) + 9810.0 * d;
    d += Ckdist[c];
    c = Ccellb[c];
  }
}

void hydrostaticBlock(const BlockRecord& B) {
  const int first = B.firstCell < 1 ? 1 : B.firstCell, last = B.lastCell > NoCells ? NoCells : B.lastCell;
  for (int c = first; c <= last; ++c)
    if (Ccellt[c] < B.firstCell) addHydrostatic(c, true);
}

void componentProfiles() {
  if (!Ccomp) return;
  if (TemperatureFlag == 1 && NoVerttemp >= 1 && Seiche7 == 0 && NoComponents >= 1) {
    const int last = NoVerttemp < 49 ? NoVerttemp : 49;
    for (int c = 1; c <= NoCells; ++c) Ccomp[0][c] = profileAt(Verttemp, 1, last, Czcenter[c]);
  }
  for (int q = 0; q < NoQI && q < 10; ++q) {
    const int comp = NoVariable[q];
    if (comp < 0 || comp >= NoComponents) continue;
    const int last = NoVertInit[q] < 49 ? NoVertInit[q] : 49;
    for (int c = 1; c <= NoCells; ++c) {
      const double v = profileAt(VertQInit[q], 1, last, Czcenter[c]);
      Ccomp[comp][c] = v;
      if (transientRun() && Ccomp_old) Ccomp_old[comp][c] = v;
    }
  }
  if (TemperatureFlag == 1 && NoComponents >= 1) {
    if (Seiche7 == 1)
      for (int b = 1; b <= NoBlocks && b < 100; ++b) {
        const BlockRecord& B = block[b];
        const int half = B.firstCell + (B.lastCell - B.firstCell) / 2;
        for (int c = B.firstCell < 1 ? 1 : B.firstCell; c <= B.lastCell && c <= NoCells; ++c)
          Ccomp[0][c] = c <= half ? 10.0 : 20.0;
      }
    else if (Seiche7 == 2)
      for (int c = 1; c <= NoCells; ++c) Ccomp[0][c] = level - Czcenter[c] <= 2.0 ? 20.0 : 10.0;
  }
}

void roughnessByOption() {
  if (FlagRoughness >= 2 && FlagRoughness <= 6 && FlagInitialized == 1)
    for (int b = WBStart < 1 ? 1 : WBStart; b <= WBEnd && b <= NoBCells; ++b)
      if (Broughness[b] > 1e-10 && isCell(Bcellt[b])) Croughness[Bcellt[b]] = Broughness[b];
  // Dry columns (no cell) are skipped: element 0 belongs to nothing.
  if (FlagRoughness == 1)
    for (int i = 2; i <= xnumber; ++i)
      for (int j = 2; j <= ynumber; ++j) {
        const int c = static_cast<int>(zval[i][j][0]);
        if (!isCell(c)) continue;
        Croughness[c] = roughness[i][j];
        if (Cbed[c] >= 1) Broughness[Cbed[c]] = roughness[i][j];
      }
  if (MGSNo > 0 && MGSCpoint) {
    for (int i = 2; i <= xnumber; ++i)
      for (int j = 2; j <= ynumber; ++j) {
        const int c = static_cast<int>(zval[i][j][0]);
        if (isCell(c) && isCell(MGSCpoint[c][0])) Croughness[MGSCpoint[c][0]] = Croughness[c];
      }
    const int from = NoBlocks - MGSNo + 2;
    if (MGSNo > 2 && MGSCpointCols >= 5 && from >= 1 && from < 100)
      for (int c = block[from].firstCell < 1 ? 1 : block[from].firstCell; c <= NoCells; ++c) {
        double sum = 0.0;
        for (int k = 1; k <= 4; ++k)
          if (isCell(MGSCpoint[c][k])) sum += Croughness[MGSCpoint[c][k]];
        Croughness[c] = 0.25 * sum;
      }
  }
}

}  // namespace

void setRelaxationFactors() {
  // Both bounds strict.
  const double rv = relax[1], rp = relax[4], rk = relax[5], re = relax[6];
  if (rv > 0.001 && rv < 2.0) {
    relaxVelocity = rv;
    invRelaxVelocity = 1.0 / rv;
  } else {
    relaxVelocity = 0.001;
    invRelaxVelocity = 1000.0;
  }
  relaxPressure = rp > 0.001 && rp < 2.0 ? rp : 0.001;
  relaxK = rk > 0.01 && rk < 2.0 ? rk : 0.01;
  relaxEpsilon = re > 0.01 && re < 2.0 ? re : 0.01;
}

namespace {

// The profile of the inflow file acts on the faces of group 1: its columns
// across the section, counted as the boundary counts them (j from 2 at the
// first column), and its levels (k from 1 at the lowest face). Points beyond
// them act nowhere, and without inflow faces in group 1 the file acts on
// nothing: the log says so once a run.
// Each face of group 1 that takes no point of the profile, whatever the
// cause, is named: a face beyond the file's last column takes no inflow at
// all, one above its top level or at a point no record gives takes its
// water with u, v, w, k and epsilon 0. The walk is the boundary's own.
// True when a face was named.
// The largest column and level of the profile tables (inflowu[500][51]).
constexpr int MaxInflowProfileJ = 499, MaxInflowProfileK = 50;

bool nameFacesWithoutPoint() {
  const DischargeGroup& G = DischargeStruct[1];
  if (G.inflow != 1) return false;
  NamedRecords named;
  int J = 1;
  bool beyond = false;
  for (int e = 0; e < groupFaceCount(G); ++e) {
    const int f = G.face[e], c = groupFaceCell(f);
    if (c < 1 || c > NoCells) continue;
    if (Ccellt[c] == 0) ++J;
    const int K = G.faceLevel[e] + 1;
    char cause[200];
    if (beyond || J > inflowj || J > MaxInflowProfileJ) {
      // The boundary stops at the first column beyond the file.
      beyond = true;
      std::snprintf(cause, sizeof cause,
                    "its column lies beyond the last column of the file (j = %d), and the face takes no inflow",
                    inflowj);
    } else if (K < 0 || K > inflowk || K > MaxInflowProfileK) {
      std::snprintf(cause, sizeof cause,
                    "its level lies above the top level of the file (k = %d); it takes its water with u, v, w, k "
                    "and epsilon 0",
                    inflowk);
    } else if (!inflowPointGiven[J][K]) {
      std::snprintf(cause, sizeof cause,
                    "no record gives point %d %d; it takes its water with u, v, w, k and epsilon 0", J, K);
    } else {
      continue;
    }
    if (named.next())
      logf("Warning: face %d of inflow group 1 (cell %d at x = %g, y = %g, z = %g; column j = %d, level k = %d) "
           "takes no point of the inflow file: %s\n",
           f, c, Cxcenter[c], Cycenter[c], Czcenter[c], J, K, cause);
  }
  if (named.count() > NamedRecords::kNamed)
    logf("Warning: %d faces of inflow group 1 take no point of the inflow file; the first %d are named above\n",
         named.count(), NamedRecords::kNamed);
  return named.count() > 0;
}

void warnInflowProfileUnused() {
  if (inflowj < 1 || InflowProfileWarned) return;
  const DischargeGroup& G = DischargeStruct[1];
  int J = 1, K = 0, lowJ = 0, lowK = 0;
  bool any = false;
  for (int e = 0; e < groupFaceCount(G); ++e) {
    const int c = groupFaceCell(G.face[e]);
    if (c < 1 || c > NoCells) continue;
    if (Ccellt[c] == 0) ++J;
    K = std::max(K, G.faceLevel[e] + 1);
    lowJ = any ? std::min(lowJ, J) : J;
    lowK = any ? std::min(lowK, G.faceLevel[e] + 1) : G.faceLevel[e] + 1;
    any = true;
  }
  if (G.inflow != 1 || J < 2) {
    InflowProfileWarned = true;
    logf("Warning: the inflow file gives a profile, which acts on discharge group 1 only, and group 1 has no inflow "
         "faces in the grid; the file is not used\n");
  } else if (inflowj > J || inflowk > K) {
    InflowProfileWarned = true;
    logf("Warning: the inflow file gives points up to j = %d and k = %d (the largest j at line %d: %s); the faces "
         "of group 1, which take the profile, reach j = %d and k = %d, so the points beyond act nowhere\n",
         inflowj, inflowk, inflowjLine, inflowjText, J, K);
  } else if (inflowLowJ < lowJ || inflowLowK < lowK) {
    // The opposite shift: a file numbered from 0 (or 1) gives points below
    // the first column and level, which act nowhere, and leaves the last
    // columns without inflow and the top levels without profile values.
    InflowProfileWarned = true;
    std::string uncovered;
    if (inflowj < J) uncovered += "; the columns j = " + std::to_string(inflowj + 1) + ".." + std::to_string(J) +
                               " of group 1 get no point and take no inflow";
    if (inflowk < K) uncovered += "; the levels k = " + std::to_string(inflowk + 1) + ".." + std::to_string(K) +
                               " get no point and take no profile values";
    logf("Warning: the inflow file gives points from j = %d and k = %d (the smallest j at line %d: %s); the faces "
         "of group 1, which take the profile, start at j = %d and k = %d, so the points below act nowhere%s\n",
         inflowLowJ, inflowLowK, inflowLowLine, inflowLowText, lowJ, lowK, uncovered.c_str());
  }
  if (G.inflow == 1 && J >= 2 && nameFacesWithoutPoint()) InflowProfileWarned = true;
}

// The drag of F 189 1 acts in the bottom cells whose centre lies within the
// roughness height (half height at most ks) and that have a cell above; a
// grid without one takes none of it (the flume example: bottom cells of
// 0.05 m half height and more over ks 0.01 m gave the flow without F 189).
// The eddy viscosity of 12 and 13 acts in the cells below the bed-form
// height, which only the sediment loop and the files of letter S (F 552, a
// bed file) give: a flow without a bottom cell below it takes none of it.
// Said once a run, when the roughness of a flow is set; for 12 and 13 only
// in a run without letter S, whose steps make their bed forms anew.
void warnRoughnessLayerEmpty() {
  if (RoughnessLayerWarned || FlagDrevan <= 0) return;
  const bool drag = FlagDrevan == 1 && ParamDrevan != 0.0;
  const bool viscosity = FlagDrevan == 12 || (FlagDrevan == 13 && ParamDrevan != 0.0);
  bool sediment = false;
  for (int i = 0; i < 10 && run[i] != '\0'; ++i) sediment = sediment || run[i] == 'S';
  if (!(drag && Croughness) && !(viscosity && !sediment)) return;
  double lowest = 1e300, height = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0 || !isCell(Ccellt[c])) continue;
    const int b = Cbed ? Cbed[c] : 0;
    const bool forms = Bedformheight && b >= 1 && b < bedCellCapacity();
    const double top = drag ? Croughness[c] : (forms ? Bedformheight[b] : 0.0);
    if (Ckdist[c] <= top) return;
    lowest = std::min(lowest, Ckdist[c]);
    height = std::max(height, top);
  }
  if (lowest == 1e300) return;
  RoughnessLayerWarned = true;
  if (drag)
    logf("Warning for F 189 in control: the drag of F 189 1 acts in the bottom cells whose centre lies within the "
         "roughness height, and no bottom cell of this grid has one there (the lowest centre %g m above the bed, the "
         "largest ks %g m): it changes nothing in this flow\n",
         lowest, height);
  else
    logf("Warning for F 189 in control: the eddy viscosity of F 189 %d acts in the cells whose centre lies below the "
         "bed-form height, and no bottom cell of this flow has one there (the lowest centre %g m above the bed, the "
         "largest bed-form height %g m; only the sediment loop of letter S and its files give bed forms): it "
         "changes nothing in this flow\n",
         FlagDrevan, lowest, height);
}

// The low-Reynolds forms F 24 10 and 11 change the vertical viscosity of
// the k-epsilon model in the water columns whose half depth lies below 0.1
// of the side of the bottom cell (the root of its bottom face's area): a
// flow whose columns all lie deeper computes F 24 0 (the flume example:
// half depths of 0.2 to 0.24 m under bottom faces of 2 x 2 m). Said once a
// run, when a flow starts, with the shallowest column against the bound.
// (12 and 13, which take the bed cells, are judged when the flow ends.)
void warnLowReynoldsFormsIdle() {
  const int m = TurbulenceModel;
  if (LowReynoldsIdleWarned || (m != 10 && m != 11)) return;
  const double bound = 0.1;
  double ratio = 1e300, depth = 0.0, side = 0.0;
  for (int b = 1; b <= NoCells; ++b) {
    if (Ccellb[b] != 0 || !isFace(Cflateb[b])) continue;
    double H = 0.0;
    for (int c = b; isCell(c); c = Ccellt[c]) H += Ckdist[c];
    const double L = std::sqrt(Farea[Cflateb[b]]);
    if (!(L > 0.0)) continue;
    if (H / L < bound) return;
    if (H / L < ratio) ratio = H / L, depth = 2.0 * H, side = L;
  }
  if (ratio == 1e300) return;
  LowReynoldsIdleWarned = true;
  logf("Warning for F 24 in control: F 24 %d changes the vertical eddy viscosity only in the water columns whose "
       "half depth lies below %g of the side of their bottom cell (the root of its area), and no column of this "
       "flow has one as it starts (the shallowest against its side %g m deep under a side of %g m, a ratio of "
       "%.3g): it computes F 24 0 here. It needs cells in plan wider than %g times the depth\n",
       m, bound, depth, side, ratio, 0.5 / bound);
}

// The area a group had in the first grid of the run that gave it one: a
// group that loses its faces later lost them when the grid was made anew.
double FirstInflowArea[10];

// An inflow group with a discharge and no area to take it in; refused by
// startup (a run on several processes takes group 1's discharge as it is).
bool inflowWithoutArea(int g) {
  const DischargeGroup& G = DischargeStruct[g];
  return FlagMPI <= 0 && G.inflow == 1 && std::fabs(G.discharge) > 1e-20 && !(G.area > 1e-20);
}

// An inflow group with a discharge and no faces: the discharge goes nowhere.
// The lines name where the discharge came from and, for a group that had
// faces in an earlier grid of the run, what made the grid anew.
[[noreturn]] void refuseGroupWithoutArea(int g) {
  const DischargeGroup& G = DischargeStruct[g];
  logError("Error: inflow discharge group %d has a discharge of %lf l/s but no inflow area.\n"
       "Its polyline or its levels reach no surface of the grid.\n",
       g, G.discharge);
  if (discharges[g] > 0.0) logf("The discharge is that of F 237 %d %g in control (m3/s).\n", g, discharges[g]);
  if (TetI1 > 0)
    logf("The grid has the refined block of F 130 %d %d %d %d, whose window and ring take the coarse columns %d..%d x "
         "%d..%d out of the coarse grid (with a strip of one column left between them and the grid's end): a group "
         "whose polyline runs there finds no coarse faces.\n",
         TetI1, TetI2, TetJ1, TetJ2, TetI1 - 1, TetI2 + 1, TetJ1 - 1, TetJ2 + 1);
  if (FirstInflowArea[g] > 0.0)
    logf("Group %d had an inflow area of %g m2 in an earlier grid of this run; the grid was generated anew after "
         "the water surface moved (G 6: relaxation %g, residual limit %g of the surface update; F 36 %d), and the "
         "new grid has no water at the faces of the group.\n",
         g, FirstInflowArea[g], RelaxSurface, ConvSurface, FlagTFS);
  fatal(-1, nullptr);
}

}  // namespace

void warnGroupInputsUnused() {
  warnInflowProfileUnused();
  if (groupProfileCheck) groupProfileCheck();
  // A discharge of F 237 for a group that has no faces in this grid goes
  // nowhere: the log says so, once a run.
  for (int g = 1; g <= 9; ++g) {
    if (!(discharges[g] > 0.0) || groupFaceCount(DischargeStruct[g]) > 0 || UnusedDischargeWarned[g]) continue;
    // An inflow group whose discharge has no area ends the run below, with
    // the discharge named: not a value the run goes on without.
    if (inflowWithoutArea(g)) continue;
    UnusedDischargeWarned[g] = true;
    logf("Warning for F 237 %d in control: discharge group %d has no faces in the grid; its discharge of %g m3/s "
         "is not used\n",
         g, g, discharges[g]);
  }
  // So does an inflow concentration of M: on a group without faces, on an
  // outflow group, for an entry that is neither a grain size (1..G 1) nor a
  // water-quality component (0..F 50 - 1), or for a grain size in a run
  // without a sediment computation (letter S or I), which alone takes the
  // sediment's inflow.
  std::string letters;
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] >= 'A' && run[p] <= 'Z') letters += run[p];
  const bool sediment = letters.find_first_of("SI") != std::string::npos;
  for (int g = 1; g <= 9; ++g)
    for (int k = 0; k < 20; ++k) {
      if (CompInflow[g].order[k] < 0 || UnusedInflowWarned[g][k]) continue;
      const DischargeGroup& G = DischargeStruct[g];
      const char* why = nullptr;
      if (!(k < NoComponents) && (k < 1 || k > lnumber))
        why = "it is neither a grain size (1..G 1) nor a water-quality component (F 50)";
      else if (groupFaceCount(G) < 1)
        why = "the discharge group has no faces in the grid";
      else if (G.inflow != 1)
        why = "the discharge group is an outflow group";
      if (!why && !(k < NoComponents) && !sediment) {
        UnusedInflowWarned[g][k] = true;
        logf("Warning for M %d %d in control: it is a grain size, whose inflow only a sediment computation (run "
             "letter S or I) takes; its inflow concentration of %g is not used (run letters %s)\n",
             g, k, CompInflow[g].value[k], letters.c_str());
      }
      if (!why) continue;
      UnusedInflowWarned[g][k] = true;
      logf("Warning for M %d %d in control: %s; its inflow concentration of %g reaches no inflow face and is not "
           "used\n",
           g, k, why, CompInflow[g].value[k]);
    }
}

// The second turbulence quantity from a start or inflow epsilon: epsilon
// itself, or for the k-omega models (F 24 15, 16, whose epsilon array holds
// omega) omega = epsilon / (0.09 k).
double secondTurbulenceQuantity(double k, double eps) {
  if (TurbulenceModel != 15 && TurbulenceModel != 16) return eps;
  return eps / (0.09 * std::max(k, 1e-20));
}

InflowScales inflowScalesNow() {
  InflowScales s;
  if (FlagMPI > 0 || FlagNormSet == 2) return s;
  s.follows = true;
  for (int g = 0; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (G.inflow != 1 || std::fabs(G.discharge) <= 1e-20) continue;
    const double Q = seriesDischarge(g);
    s.continuity += Q;
    s.velocity += Q * Q * 0.001 / (G.area + 1e-5);
  }
  return s;
}

double residualScaleNow(int e) {
  if (e < 1 || e > 4) return NormResidual[e];
  const InflowScales now = inflowScalesNow();
  if (!now.follows || !InflowScalesAtNorm.follows) return NormResidual[e];
  const double scale = e == 4 ? NormResidual[4] - InflowScalesAtNorm.continuity + now.continuity
                              : NormResidual[e] - InflowScalesAtNorm.velocity + now.velocity;
  return scale > 0.0 && std::isfinite(scale) ? scale : NormResidual[e];
}

void startup() {
  // Inflow areas.
  for (int g = 0; g <= 9; ++g) {
    DischargeGroup& G = DischargeStruct[g];
    if (std::fabs(G.discharge) <= 1e-20) continue;
    double a = 0.0;
    for (int e = 0; e < G.surfno && e < MaxGroupFaces; ++e)
      if (isFace(G.face[e])) a += Farea[G.face[e]];
    G.area = a;
    if (a > 1e-20 && !(FirstInflowArea[g] > 0.0)) FirstInflowArea[g] = a;
  }
  warnGroupInputsUnused();

  // Residual scales and the turbulence of the inflow.
  double k = NormK, eps = NormEps, S, M;
  if (FlagMPI > 0) {
    const double Q = DischargeStruct[1].discharge;
    if (FlagNormSet == 0) k = eps = 0.01;
    DischargeStruct[1].kinen = k;
    DischargeStruct[1].epsilon = secondTurbulenceQuantity(k, eps);
    S = M = Q;
    NormResidual[5] = Q * k;
    NormResidual[6] = Q * secondTurbulenceQuantity(k, eps);
  } else {
    S = 10.0;
    M = 0.1;
    for (int g = 0; g <= 9; ++g) {
      DischargeGroup& G = DischargeStruct[g];
      if (G.inflow != 1 || std::fabs(G.discharge) <= 1e-20) continue;
      // The inflow velocity is the discharge over the area: a group without
      // faces would give an arbitrary velocity.
      if (inflowWithoutArea(g)) refuseGroupWithoutArea(g);
      // The discharge the flow takes now (the timei series where it gives
      // one): scales from a value the flow does not use would end its
      // iterations too early or never.
      const double Q = seriesDischarge(g);
      S += Q;
      const double U = Q * 0.001 / (G.area + 1e-5);
      M += Q * U;
      if (FlagNormSet == 0) {
        k = 0.0025 * U * U;
        if (k > 1e-6) {
          eps = 0.8 * k * std::sqrt(k / (G.area + 1e-10));
        } else {
          k = 1e-6;
          eps = 8e-7 * std::sqrt(1e-6 / (G.area + 1e-10));
        }
      }
      G.kinen = k;
      G.epsilon = secondTurbulenceQuantity(k, eps);
      NormResidual[5] = S * k;
      NormResidual[6] = S * secondTurbulenceQuantity(k, eps);
    }
  }
  // The wind adds its surface shear to the scales of a divided run as well.
  {
    const double W = Wind[0];
    if (W > 1e-10) {
      double A = 0.0;
      for (int c = 1; c <= NoCells; ++c)
        if (Ccellt[c] == 0 && isFace(Cflatet[c])) A += Farea[Cflatet[c]];
      if (W > 1e-5) {
        // The wind's part of the momentum scale is the force it puts on the
        // surface, as the momentum equations take it (N, as the inflow's
        // Q U). The square of the speed times the area, some 800 times that
        // force and counted also for a wind without a direction, made every
        // residual small: the channel under 50 m/s "converged" 6 % of its top
        // speed off its steady field, under 100 m/s 33 %, and its answer moved
        // with the thread count and the driver.
        double U, cx, cy;
        windValues(U, cx, cy);
        const double T = kWindStressFactor * windDrag(U) * std::hypot(cx, cy) * A;
        M += T;
        S += 0.1 * T;
        if (FlagNormSet == 0) {
          k = 0.0033333 * std::pow(std::fabs(W), 2.5) * 1.2 * 0.5 * 0.001;
          eps = 0.164317 * 2.5 * std::sqrt(k) / ((NoCells >= 1 ? Ckdist[1] : 0.0) + 1e-20);
        }
        NormResidual[5] = S * k;
        NormResidual[6] = S * secondTurbulenceQuantity(k, eps);
      } else {
        M += 0.0001 * A;
        S += 0.1 * 0.0001 * A;
        if (FlagNormSet == 0) {
          k = 1.9999800000000003e-11;
          eps = 3.599928000360001e-17;
        }
        NormResidual[5] = NormResidual[6] = 0.0001 * S;
      }
    }
  }

  InflowScalesAtNorm = inflowScalesNow();

  setRelaxationFactors();

  const bool first = FlagInitialized == 0;
  if (first) {
    logf("Relaxation: %lf %lf %lf %lf\n", relaxVelocity, relaxPressure, relaxK, relaxEpsilon);
    if (NoProcessesSolver >= 1 && debugging == 'D') {
      logf("OpenMP G 50");
      for (int q = 0; q < 10; ++q) logf(" %d", FlagOpenMP[q]);
      logf("\n");
    }
    if (UInitNo == 0)
      for (int c = 0; c <= NoCells; ++c) {
        CinvAp[c] = Cpres[c] = Cxvel[c] = Cyvel[c] = Czvel[c] = Cconc[0][c] = 0.0;
        Ckinen[c] = k;
        Cepsilon[c] = secondTurbulenceQuantity(k, eps);
        if (TurbDensFlag == 5 && CdampDensity) CdampDensity[c] = 1.0;
      }
    if (FlagGravity > 0)
      for (int c = 1; c <= NoCells; ++c)
        if (Ccellt[c] == 0) addHydrostatic(c, false);
    if (FlagThixo == 1 && NoBlocks >= 1)
      hydrostaticBlock(block[1]);
    else if (FlagThixo >= 2 && NoBlocks >= 2 && block[2].subBed > 0)
      hydrostaticBlock(block[2]);
    for (int r = 1; r <= UInitNo && r < 20; ++r)
      for (int c = 0; c <= NoCells; ++c) {
        CinvAp[c] = 0.0;
        Cxvel[c] = UInit[r][1];
        Cyvel[c] = UInit[r][2];
        Czvel[c] = UInit[r][3];
        Ckinen[c] = UInit[r][5];
        Cepsilon[c] = secondTurbulenceQuantity(UInit[r][5], UInit[r][6]);
        Cconc[0][c] = 0.0;
        if (UInit[r][4] > 0.0) Cpres[c] = UInit[r][4];
      }
  }
  block[0].firstCell = 1;
  block[0].lastCell = NoCells;
  if (FlagNormSet == 2) {
    NormResidual[1] = NormResidual[2] = NormResidual[3] = NormVel;
    NormResidual[4] = NormPres;
    NormResidual[5] = NormK;
    NormResidual[6] = NormEps;
  } else {
    NormResidual[1] = NormResidual[2] = NormResidual[3] = M;
    NormResidual[4] = S;
  }
  if (first)
    for (int f = 0; f <= NoSurfaces; ++f) Fflux[f] = 0.0;

  componentProfiles();

  if (XksWall < 0.0) XksWall = std::pow(26.0 / ManningInit, 6.0);
  XksWall = std::fmax(XksWall, 1e-5);
  for (int c = 1; c <= NoCells; ++c) Croughness[c] = XksWall;
  roughnessByOption();
  warnRoughnessLayerEmpty();
  warnLowReynoldsFormsIdle();

  if (first && PresRegres > 0 && PresRegresSumPres) {
    RegIter = 0;
    for (int b = 1; b <= NoBlocks && b < 100; ++b) {
      const BlockRecord& B = block[b];
      if (B.kind != 0) continue;
      for (int i = B.i1 < 0 ? 0 : B.i1; i <= B.i2 && i <= xnumber + 1; ++i)
        for (int j = B.j1 < 0 ? 0 : B.j1; j <= B.j2 && j <= ynumber + 1; ++j) {
          PresRegresSumPres[i][j] = PresRegresSumXPres[i][j] = 0.0;
          PresRegresSumX[i][j] = PresRegresSumXX[i][j] = PresRegresN[i][j] = 0;
        }
    }
  }
  if (first) FlagNeedsToBeInterpolated = 0;
}

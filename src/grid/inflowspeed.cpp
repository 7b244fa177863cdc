// The inflow speeds the inputs give the discharge groups, and the warning
// for a speed that no river or flume carries: the usual cause is a discharge
// written in l/s where the input takes m3/s.
#include <cmath>
#include <cstdio>
#include <vector>

#include "grid/inflowprofile.h"
#include "io/sidefiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/groups.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

namespace {

// The inputs, in the order their warnings are written.
enum Input { kControl, kGridFile, kTimei, kInflowFile, kCyclicFile, kInputs };

bool warned[10][kInputs];

double groupArea(const DischargeGroup& G) {
  double a = 0.0;
  for (int e = 0; e < groupFaceCount(G); ++e)
    if (G.face[e] >= 1 && G.face[e] <= NoSurfaces) a += Farea[G.face[e]];
  return a;
}

// The columns across the section and the highest face level of group 1, as
// the inflow profile counts them: points beyond them act on no face.
void profileReach(const DischargeGroup& G, int& columns, int& levels) {
  columns = levels = 0;
  for (int e = 0; e < groupFaceCount(G); ++e) {
    const int c = groupFaceCell(G.face[e]);
    if (c < 1) continue;
    if (Ccellt[c] == 0) ++columns;
    if (G.faceLevel[e] + 1 > levels) levels = G.faceLevel[e] + 1;
  }
}

struct Candidate {
  GivenInflowSpeed s;
  Input input;
};

void keepLarger(Candidate& best, const Candidate& c) {
  if (c.s.speed > best.s.speed) best = c;
}

std::vector<Candidate> candidates() {
  std::vector<Candidate> out;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& G = DischargeStruct[g];
    if (groupFaceCount(G) < 1) continue;
    const double area = groupArea(G);
    if (!(area > 1e-20)) continue;
    Candidate base;
    base.s.group = g;
    base.s.area = area;

    // The discharge of the control file (F 237) or of the grid file, in l/s
    // inside the engine; where the timei series gives the group's discharge
    // the flow takes that one, and this value is not used.
    const bool seriesGivesIt = FlagDischargeTime > 0 && QDinn && TimeInTime && TimeInNo > 0;
    if (G.discharge > 0.0 && !seriesGivesIt) {
      Candidate c = base;
      // F 237 is taken as written: 1000 times a very large value is no number.
      c.s.discharge = discharges[g] > 0.0 ? discharges[g] : 0.001 * G.discharge;
      c.s.speed = c.s.discharge / area;
      if (discharges[g] > 0.0) {
        c.input = kControl;
        std::snprintf(c.s.source, sizeof c.s.source, "F 237 %d in control", g);
        c.s.unit = "F 237 gives the discharge in m3/s (a discharge written in l/s is 1000 times too large)";
      } else {
        c.input = kGridFile;
        std::snprintf(c.s.source, sizeof c.s.source, "the discharge of group %d in the grid file", g);
        c.s.unit = "the grid file gives the discharge in l/s";
      }
      out.push_back(c);
    }

    // The discharge series of timei (m3/s per record).
    if (FlagDischargeTime > 0 && QDinn && TimeInTime) {
      Candidate best = base;
      best.input = kTimei;
      for (int r = 0; r < TimeInNo; ++r) {
        const double q = QDinn[r][g];
        if (!(q > 0.0)) continue;
        Candidate c = base;
        c.input = kTimei;
        c.s.discharge = q;
        c.s.speed = q / area;
        std::snprintf(c.s.source, sizeof c.s.source, "the timei record at %g s", TimeInTime[r]);
        c.s.unit = "the timei file gives discharges in m3/s (a discharge written in l/s is 1000 times too large)";
        keepLarger(best, c);
      }
      if (best.s.speed > 0.0) out.push_back(best);
    }

    // The cyclic profile (F 174), by face level, on every inflow group.
    if (FlagCyclic > 0 && FlagHaveReadCyclic == 1 && G.inflow == 1) {
      Candidate best = base;
      best.input = kCyclicFile;
      for (int e = 0; e < groupFaceCount(G); ++e) {
        int L = G.faceLevel[e];
        if (L < 0) L = 0;
        if (L >= MaxCyclicLevels) L = MaxCyclicLevels - 1;
        Candidate c = base;
        c.input = kCyclicFile;
        c.s.speed = std::fabs(cyclicU[L]);
        std::snprintf(c.s.source, sizeof c.s.source, "level %d of the cyclic file", L);
        c.s.unit = "the cyclic file gives velocities in m/s";
        keepLarger(best, c);
      }
      if (best.s.speed > 0.0) out.push_back(best);
    }

    // The inflow profile acts on group 1 only, point by point.
    if (g == 1 && inflowj > 0 && G.inflow == 1) {
      int columns = 0, levels = 0;
      profileReach(G, columns, levels);
      Candidate best = base;
      best.input = kInflowFile;
      for (int j = 0; j <= inflowj && j <= columns + 1 && j <= MaxInflowJ; ++j)
        for (int k = 0; k <= inflowk && k <= levels && k <= MaxInflowK; ++k) {
          const double u = inflowu[j][k], v = inflowv[j][k], w = infloww[j][k];
          Candidate c = base;
          c.input = kInflowFile;
          c.s.speed = std::sqrt(u * u + v * v + w * w);
          std::snprintf(c.s.source, sizeof c.s.source, "point j = %d, k = %d of the inflow file", j, k);
          c.s.unit = "the inflow file gives velocities in m/s";
          keepLarger(best, c);
        }
      if (best.s.speed > 0.0) out.push_back(best);
    }
  }
  return out;
}

}  // namespace

std::vector<GivenInflowSpeed> givenInflowSpeeds() {
  std::vector<GivenInflowSpeed> out;
  for (const Candidate& c : candidates()) out.push_back(c.s);
  return out;
}

GivenInflowSpeed largestGivenInflowSpeed() {
  GivenInflowSpeed best;
  for (const Candidate& c : candidates())
    if (c.s.speed > best.speed) best = c.s;
  return best;
}

void warnInflowSpeeds() {
  for (const Candidate& c : candidates()) {
    const GivenInflowSpeed& s = c.s;
    if (!(s.speed > kInflowSpeedBound) || warned[s.group][c.input]) continue;
    warned[s.group][c.input] = true;
    if (s.discharge > 0.0)
      logf("Warning: %s gives discharge group %d %g m3/s; through its %g m2 that is a mean speed of %g m/s, beyond "
           "the %g m/s a river or flume carries: %s\n",
           s.source, s.group, s.discharge, s.area, s.speed, kInflowSpeedBound, s.unit);
    else
      logf("Warning: %s gives discharge group %d (%g m2) a speed of %g m/s, beyond the %g m/s a river or flume "
           "carries: %s\n",
           s.source, s.group, s.area, s.speed, kInflowSpeedBound, s.unit);
  }
}

void forgetInflowSpeedWarnings() {
  for (auto& g : warned)
    for (bool& w : g) w = false;
}

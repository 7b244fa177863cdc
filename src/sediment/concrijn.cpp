// The bed-concentration driver: per wet bed cell of the active blocks the
// surface fractions and their diameters, the bed shear, and per grain size
// the critical shear and the equilibrium concentration Bconc.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "grid/geometry.h"
#include "state/log.h"
#include "physics/bedshear.h"
#include "sediment/bedconc.h"
#include "sediment/bedforms.h"
#include "sediment/sediment.h"
#include "state/arrays.h"
#include "state/correctionsmet.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/correctionsmet.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

// Links between cells hold an index outside 1..NoCells where there is no neighbour; the column
// walks below stop on it and the neighbour rules skip it.
inline bool cellOk(int c) { return c >= 1 && c <= NoCells; }

double speedOf(int c) { return std::sqrt(Cxvel[c] * Cxvel[c] + Cyvel[c] * Cyvel[c]); }

// With two bed layers the surface is layer 1 unless F TSC mode 3 is set; otherwise BlayerTop is
// held to 0..NoBedLayers so that it stays a valid first index of BSedDistrib.
int surfaceLayer(int b) {
  if (NoBedLayers == 2 && FlagTSC != 3) return 1;
  return std::clamp(BlayerTop[b], 0, NoBedLayers);
}

// The fraction checks of the surface layer: logged, the computation goes on.
void checkFractions(int b, int c, int top) {
  const int i = Bkooi[b], j = Bkooj[b];
  double sum = 0.0;
  for (int l = 1; l <= lnumber; ++l) {
    const double f = BSedDistrib[top][l][b];
    sum += f;
    if (f > 1.01) {
      logf("Error 1 in concRijn: One size fraction is above unity\n");
      logf("At iteration %d, bed cell %d, cell %d, size %d, 2d index (%d,%d), Top=%d\n", Iter, b, c, l, i, j, top);
      logf("BSedDistrib[%d,%d] = %lf %lf %lf %lf\n", l, b, f, BSedDistrib[top][0][b], BSedDistrib[0][l][b],
           BSedDistrib[0][0][b]);
    }
  }
  // Index 0 of a layer holds its thickness, not a fraction. A layer of practically no thickness
  // has no meaningful fractions, so its sum is not checked.
  if ((sum < 0.99 || sum > 1.01) && BSedDistrib[top][0][b] > 1e-15) {
    logf("Error 2 in concRijn. Fractions do not sum up to unity but to %lf\n", sum);
    logf("At iteration %d, bed cell %d, cell no %d, 2d cell no (%d,%d)\n", Iter, b, c, i, j);
    for (int l = 1; l <= lnumber; ++l)
      logf("BSedDistrib[%d], size[%d] = %lf %lf %lf %lf\n", b, l, BSedDistrib[top][l][b], BSedDistrib[top][0][b],
           BSedDistrib[0][l][b], BSedDistrib[0][0][b]);
  }
}

// A dry column (lowest cell 0) beside (i, j) inside the block's window.
bool isBankCell(const BlockRecord& k, int i, int j) {
  auto dry = [&](int x, int y) {
    // Columns outside the window are not dry, so the edge of a block alone makes no bank. The
    // second test keeps the lookup inside zval.
    if (x < k.i1 || x > k.i2 || y < k.j1 || y > k.j2) return false;
    if (x < 0 || x > xnumber + 1 || y < 0 || y > ynumber + 1) return false;
    return zval[x][y][0] == 0.0;
  };
  return dry(i - 1, j) || dry(i + 1, j) || dry(i, j - 1) || dry(i, j + 1);
}

// Ckdist is half a cell's height, hence the doubling: half heights 0.1, 0.2 and 0.2 give a depth
// of 1.0. The guard ends the walk after NoCells + 1 steps even if the links formed a ring.
double columnDepth(int c) {
  double h = 0.0;
  for (int x = c, guard = 0; cellOk(x) && guard <= NoCells; x = Ccellt[x], ++guard) h += Ckdist[x];
  return 2.0 * h;
}

// The shear is 0.3 times the water density of 1000 times k. A missing cell gives 0, which cannot
// raise a positive shear in the max rules; in a min it would win, so mode 6 tests the cell first.
double shearOf(int x) { return cellOk(x) ? 300.0 * Ckinen[x] : 0.0; }

// F 279: the neighbour rules of the bed shear.
double neighbourShear(double tau, int b, int c, bool bank) {
  switch (FlagShearNB) {
    case 1:
      if (cellOk(Ccellt[c])) tau = std::max(tau, shearOf(Ccellt[c]));
      break;
    case 2:
      // Acts only where the Faz of the bottom face is below 95 % of Barea, for example 0.90
      // against 1.00.
      if (Faz[Cflateb[c]] < 0.95 * Barea[b])
        tau = std::max({tau, shearOf(Ccellw[c]), shearOf(Ccelle[c]), shearOf(Ccelln[c]), shearOf(Ccells[c])});
      break;
    // The shear from the water surface slope: the walk climbs to the top cell, and the component
    // of its top face's normal along the velocity stands for the slope. Bdepth 2 and a component
    // of 0.001 give 19.62. The 1e-10 keeps still water from dividing by zero.
    case 4: {
      int top = c;
      for (int guard = 0; cellOk(Ccellt[top]) && guard <= NoCells; ++guard) top = Ccellt[top];
      const int f = Cflatet[top];
      const double u = Cxvel[top], v = Cyvel[top];
      tau = std::max(tau, 9810.0 * Bdepth[b] * (Fvx[f] * u + Fvy[f] * v) / std::sqrt(u * u + v * v + 1e-10));
      break;
    }
    case 5:
      if (!cellOk(Ccelln[c])) tau = std::min(tau, shearOf(Ccells[c]));
      if (!cellOk(Ccells[c])) tau = std::min(tau, shearOf(Ccelln[c]));
      break;
    case 6:
      if (bank) {
        auto deeper = [&](int x) { return cellOk(x) && Cbed[x] > 0 && Bdepth[Cbed[x]] > Bdepth[b]; };
        const bool e = cellOk(Ccelle[c]), w = cellOk(Ccellw[c]), n = cellOk(Ccelln[c]), s = cellOk(Ccells[c]);
        // Exactly one of the two neighbours exists, so the bank stands on the other side. The
        // shear is then limited to that of the existing neighbour, provided its bed cell is
        // deeper; with both or neither present nothing changes.
        if (e != w) {
          const int o = e ? Ccelle[c] : Ccellw[c];
          if (deeper(o)) tau = std::min(tau, shearOf(o));
        }
        if (n != s) {
          const int o = n ? Ccelln[c] : Ccells[c];
          if (deeper(o)) tau = std::min(tau, shearOf(o));
        }
      }
      break;
    default: break;
  }
  return tau;
}

// F 459: the bed shear smoothed with the neighbours' k.
double smoothedShear(double tau, int c) {
  // The neighbours enter with their k and not with their finished shear, so the order in which bed
  // cells are visited does not matter here. Mode 3 with tau 2 and a mean k of 0.01 gives 0.2 * 2 +
  // 0.8 * 3 = 2.8.
  if (FlagShearSmooth < 1 || FlagShearSmooth > 5) return tau;
  double sum = 0.0, mx = 0.0;
  int count = 0;
  for (int x : {Ccellw[c], Ccells[c], Ccelln[c], Ccelle[c]})
    if (cellOk(x)) {
      sum += Ckinen[x];
      mx = std::max(mx, Ckinen[x]);
      ++count;
    }
  const double m = sum / (count + 1e-20);
  switch (FlagShearSmooth) {
    case 1: return 0.5 * tau + 0.5 * 300.0 * m;
    case 2: return 0.333 * tau + 0.667 * 300.0 * m;
    case 3: return 0.2 * tau + 0.8 * 300.0 * m;
    case 4: return std::max(tau, 300.0 * m);
    default: return std::max(tau, 300.0 * mx);
  }
}

// F 172 and F 90 4, 5: the shear that drives the transport. The bed-form
// ratio H/(H - x) has no meaning once the bed forms fill the depth; it then
// takes the upper limit F 172 sets.
double effectiveShear(const BedCellShear& cell) {
  // cell.tau itself stays unchanged. Bedformheight is read before bedCell calls
  // bedFormsAndRoughness for this cell, so it is the height standing from before.
  double tauE = cell.tau;
  const double H = cell.H, hb = Bedformheight[cell.b];
  auto ratio = [&](double x) { return H - x > 0.0 ? H / (H - x) : ShearBedformLim; };
  if (FlagShearBedform == 1)
    tauE *= std::pow(std::min(ShearBedformLim, ratio(0.5 * (cell.d90 + hb))), ShearBedformCoeff);
  else if (FlagShearBedform == 2)
    tauE *= std::pow(std::min(ShearBedformLim, ratio(0.5 * hb)), ShearBedformCoeff);
  else if (FlagShearBedform == 3) {
    // A ratio up to 1.25 has no effect, since 0.25 is taken off and the result held at 1 or more;
    // a ratio of 1.5 gives 1.25. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    const double f =
        std::pow(std::clamp(ratio(0.5 * hb) - 0.25, 1.0, std::max(ShearBedformLim, 1.0)), ShearBedformCoeff);
    // The flags are read first so that the shared atomics are written only while still false. The
    // first records that mode 3 ran, the second that it changed a shear.
    if (!BedformShearComputed.load(std::memory_order_relaxed)) BedformShearComputed = true;
    if (f != 1.0 && !BedformShearScaled.load(std::memory_order_relaxed)) BedformShearScaled = true;
    tauE *= f;
  }
  // Reduces the shear to the grain's share and never raises it: d90 0.001 on a roughness of 0.048
  // gives 0.0625 to the power 0.25, or 0.5.
  if (FlagRoughness == 4 || FlagRoughness == 5)
    tauE *= std::pow(std::min(1.0, 3.0 * cell.d90 / (Croughness[cell.c] + 1e-30)), 0.25);
  return tauE;
}

// Depth-averaged over bottom-cell speed, limited to 0.01..20.
double velocityRatio(int c, double H, double speed) {
  double sum = 0.0;
  for (int x = c, guard = 0; cellOk(x) && guard <= NoCells; x = Ccellt[x], ++guard) sum += Ckdist[x] * speedOf(x);
  // The sum is weighted with half heights, so it is divided by half the depth. A still bottom cell
  // under moving water ends at the limit 20, a wholly still column at 0.01.
  const double r = (sum / (0.5 * H + 1e-30)) / (speed + 1e-30);
  return std::clamp(r, 0.01, 20.0);
}

// The steps build on each other through the cell record: the diameters come before effectiveShear,
// which needs d90, and tau before tauE. The loop over the sizes reads the finished record.
void bedCell(const BlockRecord& k, int b, double commonLevel) {
  const int c = Bcellt[b];
  BedCellShear cell;
  cell.b = b;
  cell.c = c;
  cell.top = surfaceLayer(b);
  cell.commonLevel = commonLevel;
  checkFractions(b, c, cell.top);
  const int i = Bkooi[b], j = Bkooj[b];
  cell.bank = isBankCell(k, i, j);
  ++BedCellsMet;
  if (cell.bank) ++BankCellsMet;
  cell.H = columnDepth(c);
  cell.speed = speedOf(c);

  double f[51] = {0.0};
  for (int l = 1; l <= lnumber; ++l) f[l] = BSedDistrib[cell.top][l][b];
  characteristicDiameters(f, cell.d50, cell.d90, cell.dm);
  Bd50[b] = cell.d50;
  Bd90[b] = cell.d90;

  double tau = 300.0 * Ckinen[c];
  if (FlagDuneShearPartCross > 0 && bedshear && i >= 0 && i <= xnumber + 1 && j >= 0 && j <= ynumber + 1)
    tau = bedshear[i][j];
  // Each rule takes the result of the one before, so changing the order changes the shear: the
  // neighbour rule first, then the smoothing, then the grid factor.
  tau = neighbourShear(tau, b, c, cell.bank);
  tau = smoothedShear(tau, c);
  // Entry 1 switches the whole table on: unless it exceeds 1, no entry is applied. Without ant
  // every cell uses entry 1.
  if (ShearGridCoeff[1] > 1.0) tau *= ShearGridCoeff[std::clamp(ant ? ant[i][j] : 1, 0, 10)];
  cell.tau = tau;
  cell.tauE = effectiveShear(cell);

  const bool side = FlagLEA2 > 0 || FlagLEA3 > 0 || FlagLEA4 > 0 || FlagLEA5 > 0;
  if (side && cell.bank) sideErosionTerms(cell);
  if (BedLoadFlag == 6 || BedLoadFlag == 8 || BedLoadFlag == 9 || BedLoadFlag == 11 || BedLoadFlag == 12 ||
      FlagDuneFormula >= 2)
    cell.r = velocityRatio(c, cell.H, cell.speed);

  // Keeps the critical shear of the last size, lnumber, beyond the loop for scaleToD50Load.
  CriticalShear last;
  for (int l = 1; l <= lnumber; ++l) {
    last = criticalShearStress(l, cell);
    double C = bedConcentration(l, cell, last);
    if (side) C = C * cell.Mc + cell.Ca;
    // The limit comes after the side erosion terms, so their addition is capped too.
    Bconc[l][b] = std::min(C, MaxBedConc);
  }
  if (BedLoadFlag == 9 || BedLoadFlag == 11) scaleToD50Load(cell, last);

  BedFormCell form;
  form.b = b;
  form.c = c;
  form.top = cell.top;
  form.H = cell.H;
  form.d90 = cell.d90;
  form.dm = cell.dm;
  // The bed forms get the total shear, not the effective shear tauE that drives the transport.
  form.tau = cell.tau;
  form.r = cell.r;
  form.speed = cell.speed;
  form.stage = cell.stage;
  bedFormsAndRoughness(form);
}

// F 60 2: the mean half height of the bottom cells of block 1; negative
// without a wet bed cell there (each cell then takes its own).
double commonReferenceLevel() {
  if (NoBlocks < 1) return -1.0;
  const int cap = bedCellCapacity();
  double sum = 0.0;
  int n = 0;
  for (int b = std::max(block[1].firstBedCell, 1); b <= block[1].lastBedCell && b < cap; ++b)
    if (cellOk(Bcellt[b])) {
      sum += Ckdist[Bcellt[b]];
      ++n;
    }
  return n > 0 ? sum / n : -1.0;
}

}  // namespace

void concRijn() {
  if (lnumber < 1 || !Bconc || !BSedDistrib || !Bcellt) return;
  // A grid that was generated or read without a flow step since has no bed
  // cells numbered yet.
  if (NoBCells == 0 && NoCells > 0) BedMake();

  // The level comes from block 1 but serves the cells of all active blocks.
  const double commonLevel = TSCbedrouse == 2 ? commonReferenceLevel() : -1.0;
  if (FlagZeroGradSedim > 0) computeZeroGradSedim();
  // Must precede the block loop, where bedCell takes its starting shear from bedshear under the
  // same flag.
  if (FlagDuneShearPartCross > 0) computeBedshear();
  if (outflowFixShear > 1e-20) computeOutflowFix();
  if (FlagDrevan > 0) computeShearDrevan();

  const int cap = bedCellCapacity();
  for (int n = 1; n <= NoBlocks && n < 100; ++n) {
    const BlockRecord& k = block[n];
    if (k.active != 1) continue;
    for (int b = std::max(k.firstBedCell, 1); b <= k.lastBedCell && b < cap; ++b)
      if (cellOk(Bcellt[b])) bedCell(k, b, commonLevel);
  }
  // Runs after the loop, once the cells of all active blocks have been through
  // bedFormsAndRoughness.
  smoothRoughness();
}

void suspinit() {
  if (debugging != 'N') {
    setMessage(" Initializing sediment conc.");
    setProgram(" In suspinit                ");
    logf(" In suspinit\n\n");
  }
  switch (SedimentFormula) {
    case 'R':
      logf("Using van Rijn's method ");
      logf("with parameters: %lf %lf %lf\n", ConcFormCoeff, ConcFormTstar, ConcFormDstar);
      break;
    case 'E': logf("Using Engelund-Hansen's total load formula\n"); break;
    case 'I': logf("Using Einstein's beload formula\n"); break;
    case 'S': logf("Using Shen and Hung's formula\n"); break;
    case 'A': logf("Using Ackers and White's formula\n"); break;
    case 'Y': logf("Using Yang's streampower formula\n"); break;
    case 'M': logf("Using Mayer-Peter-Mueller's bedload formula\n"); break;
    default: fatal(1, "Error in bed concentration calling - suspinit\n");
  }
  // All sizes are checked before returning, so one run logs each unusable diameter; Bconc is then
  // left as it was.
  bool bad = false;
  for (int l = 1; l <= lnumber; ++l)
    if (gsize[l] < 1e-30) {
      logError("Error, diameter for size %d = %lf\n", l, gsize[l]);
      bad = true;
    }
  if (bad) return;
  // Letter R goes to the driver above, the other accepted letters to the total-load family. With F
  // BedDLL other than 0 neither is called here.
  if (FlagBedDLL == 0) {
    if (SedimentFormula == 'R')
      concRijn();
    else
      concEngelund();
  }
  logf("Have calculated bed sediment concentration\n");
}

void concRijnDLL() {}

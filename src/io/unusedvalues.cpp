#include "io/unusedvalues.h"

#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"

bool runHasLetter(char letter) {
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == letter) return true;
  return false;
}

void warnUnusedAfterGrid(bool fromKoosurf) {
  static bool w1Named = false;
  if (W1Given && !w1Named) {
    w1Named = true;
    // The backwater curve of letter Q reads both; the level is also the
    // default grid's surface, the thixotropic pressure force's level and the
    // seiche marker's level (F 69 2).
    const bool backwater = runHasLetter('Q');
    if (fromKoosurf && !backwater && FlagThixo == 0 && Seiche7 != 2)
      logf("Warning for W 1 in control: the water level %g (third value) is not used: the grid of letter Y takes its "
           "water levels from the koosurf file, and only the backwater curve of letter Q, F 236 and F 69 2 read "
           "it\n",
           level);
    if (!backwater)
      logf("Warning for W 1 in control: the discharge %g m3/s (second value) is not used: only the backwater curve "
           "of letter Q reads it; the flow takes its discharges from F 237, the grid file or timei\n",
           discharge);
  }
  // A box of G 13 whose columns lie in no block takes no water column out.
  for (int r = 1; r <= OutBlockNo && r < 500; ++r) {
    const OutBlockRecord& o = OutBlock[r];
    bool inside = false;
    for (int i = o.i1; i <= o.i2 && !inside; ++i)
      for (int j = o.j1; j <= o.j2 && !inside; ++j) inside = columnInABlock(i, j);
    if (inside) continue;
    const BlockRecord& B = block[1];
    logf("Warning for G 13 in control: the box of columns %d..%d by %d..%d (record %d) lies in no block of the grid "
         "(block 1 holds the columns %d..%d by %d..%d); it takes no water column out and is not used\n",
         o.i1, o.i2, o.j1, o.j2, r, B.i1, B.i2, B.j1, B.j2);
  }
}

bool flowResultsWrittenAnyway() {
  return PrintRes != 0 || PrintResAlways != 0 || runHasLetter('M') || runHasLetter('J');
}

void warnTransientWithoutResults() {
  static bool named = false;
  if (named || !(TimeStep > 1e-8) || flowResultsWrittenAnyway()) return;
  named = true;
  logf("Warning: the transient flow of letter W (F 33: time step %g s) writes no result file: a transient flow "
       "writes its results every P 10 time steps or every step after P 15, and neither is given, nor a letter M or "
       "J after the flow; the run will end without results unless it converges\n",
       TimeStep);
}

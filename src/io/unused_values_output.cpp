// The values that changed nothing in the run, of the output: the result intervals and the flows and
// letters that wrote no result file, and the pressure-correction debug file.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/kread_unused_options.h"
#include "io/unused_values_subjects.h"
#include "io/unusedvalues.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/correctionsmet.h"
#include "state/drivers.h"
#include "state/flowstate.h"
#include "state/gridcarry.h"
#include "state/gridrulecounts.h"
#include "state/log.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runerror.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"
#include "state/slidestate.h"
#include "state/transient.h"

bool resultsLetterFollows() {
  // Before the letters (the reading), any letter M or J of the run counts.
  if (RunLetterIndex < 0 || RunLetterPass < IterF2) return runHasLetter('M') || runHasLetter('J');
  for (int p = RunLetterIndex + 1; p < 10 && run[p] != '\0'; ++p)
    if (run[p] == 'M' || run[p] == 'J') return true;
  return false;
}

bool flowResultsWrittenAnyway() { return PrintRes != 0 || PrintResAlways != 0 || resultsLetterFollows(); }

namespace {

// A flow that writes no result file is named once in a run, before its
// iterations (transient), at its limit (steady, not converged) or after it.
bool noResultsNamed = false;

}  // namespace

long firstResultStep() {
  if (FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && MGSNo > 0) return -1;
  const bool depthAveraged = FlagWaterSolveNew != 1 && FlagFastWatersolve <= 0 && (Hydrostatic == 1 || Hydrostatic == 3);
  const long every = PrintRes < 0 ? -static_cast<long>(PrintRes) : PrintRes;
  long first = 0;
  if (every > 0) first = depthAveraged ? every : std::max(every - 1, 1L);
  if (PrintResAlways != 0 && !depthAveraged) {
    const long after = std::max(static_cast<long>(PrintResAlways), 0L) + 1;
    first = first > 0 ? std::min(first, after) : after;
  }
  return first;
}

void warnTransientWithoutResults() {
  if (noResultsNamed || !transientRun() || resultsLetterFollows()) return;
  if (PrintRes == 0 && PrintResAlways == 0) {
    noResultsNamed = true;
    logf("Warning: the transient flow of letter W (F 33: time step %g s) writes no result file: a transient flow "
         "writes its results every P 10 time steps or every step after P 15, and neither is given, nor a letter M "
         "or J after the flow; the run will end without results unless it converges\n",
         TimeStep);
    return;
  }
  // Intervals that first come due after the last time step: nothing is
  // written, unless the flow ends by convergence (F 221 1).
  const long first = firstResultStep();
  if (first <= iterGlobalMax || FlagStopTime == 1) return;
  noResultsNamed = true;
  logf("Warning: the transient flow of letter W (F 33: time step %g s) writes no result file: its driver writes the "
       "first results after time step %ld (P 10 %d, P 15 %d), and K 1 gives %d time step%s, nor does a letter M or "
       "J follow the flow; what it computes will not be kept. Give K 1 at least %ld, a shorter P 10, or a letter M "
       "after the flow\n",
       TimeStep, first, PrintRes, PrintResAlways, iterGlobalMax, iterGlobalMax == 1 ? "" : "s", first);
}

void warnSteadyLimitWithoutResults() {
  if (noResultsNamed || flowResultsWrittenAnyway()) return;
  noResultsNamed = true;
  logf("Warning: no result file is written for this flow: it ended without converging, and neither P 10 nor P 15 is "
       "given, nor a letter M or J after the flow\n");
}

void warnFlowWroteNothing(char letter, const char* why, bool intervals) {
  warnLetterWroteNothing(letter, "flow", why, intervals);
}

void sayFlowWroteNothing(const char* why, long intervalsReached) {
  if (intervalsReached < 1) {
    warnFlowWroteNothing('W', why, true);
    return;
  }
  logError("Error: the flow of letter W came to %ld result intervals (P 10 %d, P 15 %d, K 1 %d) and wrote no result "
           "file: what it computed is not kept\n",
           intervalsReached, PrintRes, PrintResAlways, iterGlobalMax);
}

void warnLetterWroteNothing(char letter, const char* what, const char* why, bool intervals) {
  if (noResultsNamed || resultsLetterFollows()) return;
  noResultsNamed = true;
  char reached[160] = "";
  if (intervals)
    std::snprintf(reached, sizeof reached,
                  ", and no P 10 or P 15 interval was reached in its iterations (P 10 %d, P 15 %d, K 1 %d)", PrintRes,
                  PrintResAlways, iterGlobalMax);
  logf("Warning: the %s of letter %c wrote no result file: %s%s; what it computed is not kept. Give %sa letter M "
       "after the %s\n",
       what, letter, why, reached, intervals ? "P 10 (results every P 10 iterations) or " : "", what);
}

// F 183 1 to 99 write the cells whose pressure correction looks wrong (1
// stops the flow at the first); beside them the corrections are not pinned
// to a level, and 2 keeps isolated wet grid lines in the grid. The test of
// the corrections meets the correction as solved, before any level is set:
// where it stands far from 0 (the flume's 1.3e6 in its first iterations)
// every cell is written, and 2 may still have kept no line.
// A value outside 1 to 99 writes no cell: it only leaves the corrections
// unshifted, where they are shifted (no gravity term of F 181).
void warnPressureDebugUnmet() {
  static bool said = false;
  const int v = FlagPresDebug;
  if (!said && v != 0 && (v < 1 || v > 99)) {
    said = true;
    logf("Warning for F 183 in control: F 183 %d is no debugging of the pressure step (1 to 99 write the cells whose "
         "pressure correction looks wrong to boogie): it wrote nothing, and %s\n",
         v,
         FlagGravity == 0 ? "only left the pressure corrections unshifted, where without it they are shifted to end "
                            "at -0.001 in the last cell"
                          : "changed nothing (the gravity term of F 181 leaves the pressure corrections unshifted "
                            "anyway)");
    return;
  }
  if (said || v < 1 || v > 98 || IsolatedLinesKept > 0) return;
  if (SuspiciousPressureCellsWritten > 0) {
    if (v != 2) return;
    said = true;
    logf("Warning for F 183 in control: F 183 2 keeps the isolated wet grid lines (no wet grid line beside them) "
         "that the rules of the grid make dry, and no grid of this run had one: that part of it changed nothing; "
         "it wrote %ld cells whose pressure correction looked wrong to boogie%s\n",
         SuspiciousPressureCellsWritten,
         FlagGravity == 0 ? ", and the pressure corrections were not shifted to end at -0.001 in the last cell" : "");
    return;
  }
  said = true;
  logf("Warning for F 183 in control: F 183 %d writes the cells whose pressure correction looks wrong (a correction "
       "beyond 1e5 or a diagonal below 0.001) to boogie%s, and no cell of this run looked wrong: it wrote "
       "nothing%s%s\n",
       v, v == 1 ? " and stops the flow at the first" : "",
       v == 2 ? ", and no grid of this run had an isolated wet grid line, which it keeps" : "",
       FlagGravity == 0 ? "; beside it the pressure corrections are not shifted to end at -0.001 in the last cell"
                        : "");
}

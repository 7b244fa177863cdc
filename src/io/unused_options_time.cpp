// The options that change nothing in the run in hand, of transient runs: the time step, the inner
// iterations and the time series of the file timei.

#include <cstdio>
#include <string>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/kread_checks_subjects.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

// The second value of F 292 also sets the time term of the surface-height
// equations under F 322 2 and 3.
bool surfaceTimeTermReadsInnerStep() { return FlagTimeSurf == 2 || FlagTimeSurf == 3; }

// F 292 4 and 6 add the pseudo-time term only while the flow of a mud layer
// (F 236 above 0, in letter W) or of the slide step is computed.
bool innerTermTaken() {
  const bool slideOnly = FlagInnerTimestep == 4 || FlagInnerTimestep == 6;
  return !slideOnly || FlagThixo > 0 || slideStepRuns() || surfaceTimeTermReadsInnerStep();
}

std::string timeStepContext() {
  char b[32];
  std::snprintf(b, sizeof b, "F 33 %g s", TimeStep);
  return b;
}

// F 81 bounds the records of the timei file that the series arrays hold.
std::string timeiContext() { return timeiBeside() ? "a timei file" : "no timei file"; }

// The main driver changes the time step of a flow of its own (F 37 0) by
// the slides of F 289 5 (F 336 1).
bool slideTimeStep() { return FlagThixoDamp == 5 && FlagTSC == 0; }

std::string slideTimeStepContext() {
  char b[48];
  std::snprintf(b, sizeof b, "F 289 %d, F 37 %d", FlagThixoDamp, FlagTSC);
  return b;
}

const UnusedOption kRows[] = {
    {610, 'F', 208, transientRun,
     "takes the time term of a transient run (F 33 with a time step above 1e-08 s) to second order only",
     [] { return FlagTimeOrder <= 0; }, "only a value above 0 takes the time term to second order",
     timeStepContext},
    {1060, 'F', 292, always, "",
     [] {
       return (FlagInnerTimestep < 1 || FlagInnerTimestep > 6) && !surfaceTimeTermReadsInnerStep();
     },
     "selects no pseudo-time term (1 to 6 do), and no time term of the surface-height equations (F 322 2 and 3) "
     "reads its second value"},
    {1070, 'F', 292,
     [] {
       const bool everyCell = FlagInnerTimestep == 1 || FlagInnerTimestep == 5;
       return !everyCell || transientRun() || runHasLetter('S') || runHasLetter('D') ||
              surfaceTimeTermReadsInnerStep();
     },
     "adds with 1 and 5 the pseudo-time term only to the cell equations of a transient flow (F 33 with a time "
     "step), of the sediment loop (letter S) or of the slide step (letter D), beside their time term",
     nullptr, nullptr, [] { return timeStepContext() + ", " + lettersContext(); }},
    {1080, 'F', 292, innerTermTaken,
     "adds with 4 and 6 the pseudo-time term only to the flow of a mud layer (F 236 above 0) or of the slide step "
     "(letter D)",
     nullptr, nullptr, slideStepContext},
    {1260, 'F', 336, slideTimeStep,
     "changes the time step of the main driver's flow by the slides of F 289 5 only, in a flow of its own (F 37 0)",
     [] { return FlagThixoTimestep != 1; }, "only 1 changes the time step", slideTimeStepContext},
    {1990, 'F', 482, transientRun,
     "leaves out the time term (1) or the pseudo-time term of F 292 1 and 5 (2) of a transient run (F 33 with a time "
     "step above 1e-08 s) only",
     [] {
       const bool pseudo = FlagInnerTimestep == 1 || FlagInnerTimestep == 5;
       return FlagPresStability != 1 && !(FlagPresStability == 2 && pseudo);
     },
     "only 1 leaves out the time term (outside a mud layer), and 2 only the pseudo-time term of F 292 1 and 5",
     timeStepContext},
    {2440, 'F', 539, transientRun,
     "shifts the water levels with the boundary levels of the timei series, which only a transient run (F 33) reads",
     [] { return FlagWaterlevelModify <= 0; }, "only a value above 0 shifts the levels", timeStepContext},
    {2480, 'F', 547, timeiBeside, "repeats the records of the timei file after themselves only",
     [] { return NoRepeatTimei <= 0; }, "only a value above 0 repeats the records", timeiContext},
    {2570, 'F', 54, transientRun,
     "ends the inner iterations of a time step of a transient run (F 33 with a time step above 1e-08 s) only: a "
     "steady flow makes all its inner iterations",
     nullptr, nullptr, timeStepContext},
    {2620, 'F', 74, transientRun,
     "sets where the time term of a transient run (F 33 with a time step above 1e-08 s) enters the velocity "
     "equations only",
     nullptr, nullptr, timeStepContext},
    {2630, 'F', 415, transientRun,
     "damps the columns along the sides of block 1 through the time term of a transient run (F 33 with a time step "
     "above 1e-08 s) only",
     [] { return FlagSideDamp != 1 && FlagSideDamp != 2; }, "selects no damping (1 and 2 do)", timeStepContext},
    {2660, 'F', 435, timeiBeside,
     "sets the discharges of the groups from the time series of the timei file before each flow only", [] {
       return FlagUpdateDischarge != 1;
     },
     "only 1 sets the discharges of the groups from the series", timeiContext},
    {2670, 'F', 81, timeiBeside,
     "bounds the records of the timei file that the series arrays hold only", nullptr, nullptr,
     timeiContext},
};

}  // namespace

std::span<const UnusedOption> timeRows() { return kRows; }

}  // namespace unusedoptions

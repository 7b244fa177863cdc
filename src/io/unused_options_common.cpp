// What the subjects' rules of the options that change nothing share: the letters and the drivers of
// the run, the sediment computations and the grid files, and the words that name them.

#include <cstddef>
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

// The coefficients of the surface-height equations (links, limits, time
// terms), built by F 36 4 and 21, 7 and 9, 8 and 10, and by the surface
// drivers of F 323 1 and 2.
bool heightEquations() {
  switch (FlagTFS) {
    case 4: case 7: case 8: case 9: case 10: case 21: return true;
    default: return FlagSurface2 == 1 || FlagSurface2 == 2;
  }
}

// The sweeps that solve those equations; letter K solves the roughness
// interpolation with them as well.
bool surfaceSolverSweeps() { return heightEquations() || runHasLetter('K'); }

bool slides() { return FlagThixo >= 2; }

// The slide step: letter D, and each step of the sediment loop (letter S)
// beside the slides of F 236 2 and above (3 moves its block by a rule of its
// own, 100 has no slide step).
bool slideStepRuns() {
  return runHasLetter('D') || (runHasLetter('S') && FlagThixo >= 2 && FlagThixo != 3 && FlagThixo != 100);
}

bool never() { return false; }

bool always() { return true; }

// A sediment computation: the time loop of letter S (which F 37 above 0
// asks for, and letter W refuses), or the bed concentrations of letter I.
// The data sets of sediment and bed read only there change nothing in a
// run of water alone.
bool sedimentComputed() { return runHasLetter('S') || runHasLetter('I'); }

// The dune drag of F 498 takes the bed-form height of each column's bed
// cell, which the bed concentration of a sediment computation computes, a
// bedres file that letter R reads gives, and the dune search of F 552 sets
// where it writes results; without any of them every height is 0 and the
// drag adds nothing.
bool bedFormHeightsGiven() { return sedimentComputed() || runHasLetter('R') || FlagWriteDune2D > 0; }

// The sediment loop (letter S): its start sets up the bed, its bed changes
// regenerate the grid by the interval of F 99.
bool sedimentLoop() { return runHasLetter('S'); }

// The tail of a move of the free-surface driver (its wet-dry edges, its
// ponds, the grid made anew): only where K 2 lets the surface move and F 36
// names a method of that driver (F 36 0 with a reference cell on G 6), in a
// run whose flow is not the hydrostatic or depth-averaged driver's alone.
bool driverTail() { return surfaceNeedsReferenceColumn() && !surfaceKeptByDriver(); }

// A grid read from a file (letter U, or the restart file of letter B).
bool gridFileRead() { return runHasLetter('U') || runHasLetter('B'); }

// The reader of the grid file unstruc (letter U) alone sets the levels of
// the grid lines before it generates the grid again.
bool unstrucRead() { return runHasLetter('U'); }

// Nested blocks come only from a grid file or the refined block of F 130.
bool nestedBlocks() { return gridFileRead() || givenLineCount('F', 130) > 0; }

// The backwater curve: letter Q, F 36 30, the scaling of F 477, the coupling
// of F 36 4 with F 343 30.
bool backwaterCurve() {
  return runHasLetter('Q') || FlagTFS == 30 || FlagScaleFreeSource > 0 || (FlagTFS == 4 && BlockCasulli == 30);
}

std::string letters() {
  std::string l;
  for (int p = 0; p < 10 && run[p] != '\0'; ++p)
    if (run[p] >= 'A' && run[p] <= 'Z') l += run[p];
  return l;
}

std::string surfaceContext() {
  char b[128];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 323 %d, F 37 %d", FlagTFS, FlagThixo, FlagSurface2, FlagTSC);
  return b;
}

std::string lettersContext() { return "run letters " + letters(); }

std::string surfaceMoveContext() {
  char b[200];
  std::snprintf(b, sizeof b, "F 36 %d, F 236 %d, F 37 %d, K 2 second value %d, G 6 first value %d", FlagTFS, FlagThixo,
                FlagTSC, FlagRoof, iSurf);
  std::string text = b;
  if (surfaceKeptByDriver()) text += ", F 68 " + std::to_string(Hydrostatic) + ", which moves no surface";
  return text;
}

std::string bedFormContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 552 %d", FlagWriteDune2D);
  return lettersContext() + b;
}

std::string nestContext() { return "run letters " + letters() + ", F 130 not given"; }

std::string driverContext() {
  char b[96];
  std::snprintf(b, sizeof b, "F 328 %d, F 170 %d, F 152 %d, F 68 %d", FlagWaterSolveNew, FlagFastWatersolve, MGSNo,
                Hydrostatic);
  return b;
}

std::string slideStepContext() {
  char b[32];
  std::snprintf(b, sizeof b, ", F 236 %d", FlagThixo);
  return "run letters " + letters() + b;
}

// A flow of letter W or of the sediment loop of S is the fast driver's (F 170).
bool fastDriver() { return (runHasLetter('W') || runHasLetter('S')) && fastDriverTakesTheFlow(); }

// Every flow of the run is the fast driver's, whose kernels hold a turbulence
// and a wall law of their own: the plain production of k from the strain
// rate, and the rough logarithmic law at every wall. The slide step (letter
// D, and the slides of F 236 2 and above in the sediment loop, but 3 and
// 100) runs the main driver, which takes the others' options.
bool fastKernelsOnly() { return fastDriver() && !slideStepRuns(); }

std::string flowDriverContext() { return driverContext() + ", run letters " + letters(); }

// A file of that name stands beside the control file.
bool fileBeside(const char* name) {
  std::FILE* f = std::fopen(name, "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// The time series file timei stands beside the control file.
bool timeiBeside() { return fileBeside("timei"); }

// The value a data set takes when it is not given.
double defaultOf(char letter, int number, std::size_t value) {
  const DataSet* d = findDataSet(letter, number);
  return d != nullptr && value < d->values.size() ? d->values[value].def : 0.0;
}

}  // namespace unusedoptions

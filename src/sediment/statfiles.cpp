// Statistics lines of a sediment time step. A file that cannot be opened
// ends the run: `scour` and `inconc.res` with their messages and status -1,
// `bootime` with status -3.
#include "sediment/statfiles.h"
#include "state/outfile.h"
#include "state/openreason.h"
#include "state/seriesfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "state/log.h"
#include "state/arrays.h"
#include "state/flowstate.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/sedimentstate.h"

namespace {

// fatal ends the run, so a caller always gets an open file back and needs no null test of its own.
std::FILE* appendTo(const char* name, const char* message) {
  std::FILE* f = openSeries(name, "a");
  if (!f) fatal(-1, "%s", message);
  return f;
}

}  // namespace

void reportStatisticsLines() {
  if (FlagSinkScour > 0) {
    std::FILE* f = appendTo("scour", "Error writing 'scour' file\n\n");
    std::fprintf(f, "%d, %lf, %lf\n", Iter, stimet, deltazscourG);
    closeOutput(f);
  }
  // The two files have separate conditions, so a step may write both, one or neither.
  if (debugging == 'D' && FlagInspace > 0) {
    std::FILE* f = appendTo("inconc.res", "Error in opening inconc file\n\n");
    std::fprintf(f, "%lf", stimet);
    // The column count follows lnumber up to 50; further sizes get no column.
    for (int l = 1; l <= std::min(lnumber, 50); ++l) std::fprintf(f, " %lf", kIn[l]);
    std::fprintf(f, "\n");
    closeOutput(f);
  }
}

void bootimeCannotOpen(int error) {
  setMessage("cannot open file 'bootime' ");
  const std::string side = seriesSideName("bootime");
  fatal(-3, "Error: cannot open file 'bootime' of debugging letter H (written as '%s' while the run lasts): %s\n",
        side.c_str(), openFailureReason({"bootime", side}, error).c_str());
}

void bootimeLine() {
  if (debugging != 'H') return;
  // The suspended volume of each size, held for the line alone.
  double volume[51] = {};
  // volume has 51 entries and is used from index 1, so 50 is the last size it can hold; a negative
  // lnumber becomes 0 and leaves the size columns out.
  const int sizes = std::clamp(lnumber, 0, 50);
  for (int l = 1; l <= sizes; ++l)
    for (int c = 1; c <= NoCells; ++c) volume[l] += Cvol[c] * Cconc[l][c];
  // Cleared first, so that the value handed on after a failed open does not stem from an earlier
  // call.
  errno = 0;
  std::FILE* f = openSeries("bootime", "a");
  // Does not return, so f is valid in the lines below.
  if (!f) bootimeCannotOpen(errno);
  std::fprintf(f, "%d ", Iter);
  std::fprintf(f, "%d %d %d %d ", GlobInnerIter, NoCells, NoSurfaces, NoPoints);
  // 16 decimals in exponent form give 17 significant digits, enough to read back the same double.
  for (int k = 1; k <= 6; ++k) std::fprintf(f, "%22.16le ", MaxResidual[k]);
  for (int l = 1; l <= sizes; ++l) std::fprintf(f, "%22.16le ", volume[l]);
  std::fprintf(f, "\n");
  closeOutput(f);
}

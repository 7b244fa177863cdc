// The options that change nothing in the run in hand, of the output: the reports, debug files and
// statistics that no file of the run writes.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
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
#include "state/scanner.h"
#include "state/surfacemethods.h"
#include "state/transient.h"

namespace unusedoptions {
namespace {

std::string debugContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 1 %c", debugging);
  return b;
}

std::string residualContext() {
  char b[16];
  std::snprintf(b, sizeof b, "F 153 %d", FlagResidual);
  return b;
}

// The bed-layer sections of F 449 follow the 3-D ParaView file (the sixth
// value of F 329 1, or F 48 10 and 90), and only with more than two bed
// layers (F 134).
bool bedLayerSectionsWritten() {
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  return file3d && NoBedLayers > 2;
}

std::string bedLayerSectionsContext() {
  char b[80];
  std::snprintf(b, sizeof b, "F 329 sixth value %d, F 48 %d, F 134 %d", PrintArrayFlags[5], FlagInterpolVal,
                NoBedLayers);
  return b;
}

const UnusedOption kRows[] = {
    {110, 'F', 38, [] { return FlagResidual != 1; },
     "sets the limit of the report of large residuals, which only a run with F 153 other than 1 writes (F 153 1 "
     "keeps the residual fields instead)",
     nullptr, nullptr, residualContext},
    {380, 'F', 156, never, "is read by no computation (a value kept for debugging)", nullptr, nullptr},
    {980, 'F', 277, sedimentLoop,
     "keeps the bed defect of each step of the sediment loop (letter S) for the plot variable Q only",
     [] { return FlagBedDefect != 1 && FlagBedDefect != 2; }, "only 1 and 2 keep a bed defect", lettersContext},
    {1090, 'F', 293, always, "", [] { return FlagTrivik != 1; },
     "only 1 appends the residuals of each printed iteration to the file trivik (any value creates it with its "
     "header line)"},
    {1580, 'F', 404, always, "", [] { return FlagMorphStatistics == 0; },
     "only a first value above 0 keeps the statistics of the bed changes; no computation reads the relaxation of "
     "the second value without them"},
    {1800, 'F', 449, bedLayerSectionsWritten,
     "picks the bed-layer sections written after the 3-D ParaView file (F 329 sixth value 1, or F 48 10 and 90) "
     "only with more than two bed layers (F 134 above 2)",
     // Row 1 has no section of its own: the rows up to 1 from 0 or below
     // write the middle row (row 0) alone.
     [] { return tracerJ2 == 0 || (tracerJ2 == 1 && tracerJ1 <= 0); },
     "a second value of 0 writes the middle row, as 0 0 does, and so do the rows from 0 or below up to 1 (row 1 has "
     "no section)",
     bedLayerSectionsContext},
    {2060, 'F', 490, [] { return debugging == 'D'; },
     "reports the newly wet columns of a new grid whose pressure was not filled or is steep, in boogie and with the "
     "debug letter D of F 1 only (it changes no field)",
     nullptr, nullptr, debugContext},
    {2210, 'F', 522, always, "", [] { return FlagBarcelona <= 0; },
     "only a first value above 0 writes the cross-section of its second value (the files barcelona), and no "
     "computation takes the cross-section without it"},
};

}  // namespace

namespace {
// The statistics of the bed changes of F 404 (a first value above 0) live in
// levels 5 and 6 of the grid lines, which the sediment loop (letter S) sets
// each step. No computation reads them: only the slides of F 236 and the
// sub-bed block of the groundwater of F 262 keep levels of their own in the
// same rows, which the statistics overwrite. What writes them: the output
// variables X (level 5), M and Z 100 (level 6) of G 24, or the letter of P 4
// where no G 24 list is given; the slide records of the file interres (F 329
// eleventh value 17, at the points of an interpol file); the restart file
// alldata of version 4 (first value 1) wherever it is written; the file
// bedtest (first value 5) after each bed-layer section along a row. F 404
// also lets G 24 take M, Z 100 and Z 101 (which reads level 7, the slides'
// own) and letter B read a restart file of version 4, which are refused
// without it: those runs are left alone too. A run that stops on a failure
// writes the restart file as well, which the reading cannot know.
bool gridLineStatisticsListed() {
  for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n) {
    const TecVariable& v = TecStruc[n];
    if (v.letter == 'X' || v.letter == 'M' || (v.letter == 'Z' && (v.code == 100 || v.code == 101))) return true;
  }
  return TecStrucNo <= 0 && (graph == 'X' || graph == 'M');
}

bool slideRecordsWritten() { return PrintArrayFlags[10] == 17 && fileBeside("interpol"); }

// The timei file holds restart times (A records, whose capital opens a
// record wherever it stands in that file).
bool timeiHoldsRestartTimes() {
  Scanner timei;
  if (!timei.openIfThere("timei")) return false;
  for (int c; (c = timei.get()) >= 0;)
    if (c == 'A') return true;
  return false;
}

// The restart file is written by letter J, by the sediment loop every F 389
// steps (from its second step on, so K 1 must reach 2 and the interval), by
// the free-surface driver once its moves have settled where F 389 is below
// 0, by a diverging flow under F 257 and at the restart times of timei.
bool restartFileWritten() {
  if (runHasLetter('J') || FlagCrashGrid > 0 || iterWriteAllData < 0) return true;
  if (runHasLetter('S') && iterWriteAllData > 0 && iterGlobalMax >= std::max(2, iterWriteAllData)) return true;
  return timeiHoldsRestartTimes();
}

// The bed-layer sections along a row (writeParaBed3) after which F 404 5
// appends to bedtest: F 329 seventeenth value 1, and those of F 449 beside
// the 3-D file (F 329 sixth value 1, F 48 10 or 90) in a stack of more than
// two layers, unless F 449 asks for the whole block (second value -10).
bool bedSectionsAlongRows() {
  if (PrintArrayFlags[16] == 1) return true;
  const bool file3d = PrintArrayFlags[5] == 1 || FlagInterpolVal == 10 || FlagInterpolVal == 90;
  return file3d && NoBedLayers > 2 && tracerJ2 != -10;
}

bool morphStatisticsRead() {
  if (FlagThixo != 0 || FlagGroundwater > 0 || runHasLetter('B')) return true;
  if (gridLineStatisticsListed() || slideRecordsWritten()) return true;
  if (FlagMorphStatistics == 1 && restartFileWritten()) return true;
  return FlagMorphStatistics == 5 && bedSectionsAlongRows();
}

}  // namespace

void warnMorphStatisticsUnread() {
  if (givenLineCount('F', 404) < 1 || FlagMorphStatistics <= 0 || morphStatisticsRead()) return;
  auto num = [](int v) { return std::to_string(v); };
  std::string here = "run letters " + letters() + ", F 236 " + num(FlagThixo) + ", F 262 " + num(FlagGroundwater);
  if (TecStrucNo > 0) {
    here += ", G 24";
    for (int n = 0; n < TecStrucNo && n < static_cast<int>(std::size(TecStruc)); ++n) {
      here += std::string(" ") + TecStruc[n].letter;
      if (TecStruc[n].letter == 'Z') here += " " + num(TecStruc[n].code);
    }
  } else {
    here += std::string(", no G 24 list, P 4 ") + graph;
  }
  here += ", F 329 eleventh value " + num(PrintArrayFlags[10]);
  if (PrintArrayFlags[10] == 17) here += " without an interpol file";
  if (FlagMorphStatistics == 1)
    here += ", F 389 " + num(iterWriteAllData) + ", K 1 " + num(iterGlobalMax) + ", F 257 " + num(FlagCrashGrid) +
            ", no A record in timei";
  if (FlagMorphStatistics == 5)
    here += ", F 329 sixth and seventeenth values " + num(PrintArrayFlags[5]) + " " + num(PrintArrayFlags[16]) +
            ", F 48 " + num(FlagInterpolVal) + ", F 134 " + num(NoBedLayers) + ", F 449 " + num(tracerJ1) + " " +
            num(tracerJ2);
  logf("Warning for F 404 in control: F 404 %d %g changes nothing: no computation reads the statistics of the bed "
       "changes that it keeps in the sediment loop (letter S), but for the slides of F 236 and the groundwater of F "
       "262, whose levels they share, and only the output variables X, M and Z 100 of G 24 (or the letter X or M of "
       "P 4 without G 24), the slide records of the file interres (F 329 eleventh value 17 with an interpol file), "
       "the restart file alldata (first value 1, where letter J, F 389, F 257 or the A records of timei write it; "
       "letter B reads it) and the file bedtest (first value 5, after the bed-layer sections along a row of F 329 "
       "seventeenth value 1, or of F 449 beside the 3-D file with more than two bed layers) write them; this run has "
       "none of them (%s)\n",
       FlagMorphStatistics, RelaxMorphStatistics, here.c_str());
}

std::span<const UnusedOption> outputRows() { return kRows; }

}  // namespace unusedoptions

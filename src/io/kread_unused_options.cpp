// The options that act only inside one family of surface methods, or only
// with gravity in the flow, a grid file, a grid generator or a transient
// run, as tables by subject (io/unused_options_<subject>.cpp): for each data
// set, what calls the code that reads its values (a predicate over the
// options already read) and the words that name it, and, where some of its
// values select no change, which. A data set given with values other than
// its defaults that no computation of this run takes, or whose values select
// no change, gets a warning naming what it needs. Here the rules of every
// subject are judged in one order.
#include "io/kread_unused_options.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "io/controllines.h"
#include "io/dataset.h"
#include "io/unused_options.h"
#include "io/unusedvalues.h"
#include "state/log.h"

namespace {

using unusedoptions::never;
using unusedoptions::UnusedOption;

// The values as the control file gave them, and whether any differs from its default.
bool givenValues(const DataSet& d, std::string& text) {
  bool differs = false;
  char buf[64];
  for (const Value& v : d.values) {
    const double x = valueAsGiven(v);
    differs = differs || x != v.def;
    if (v.type == VType::Char)
      std::snprintf(buf, sizeof buf, " %c", static_cast<char>(x));
    else if (v.type == VType::Int)
      std::snprintf(buf, sizeof buf, " %d", *static_cast<const int*>(v.target));
    else
      std::snprintf(buf, sizeof buf, " %g", x);
    text += buf;
  }
  return differs;
}


// One value of a data set of many switches, given other than its default:
// named by its place, with what the run has where a computation of the run
// could take it. The values of flow options are judged against the flows of
// the run (letters W and S); without one nothing reads them.
void warnValueNoComputationTakes(const UnusedOption& row, const DataSet& d) {
  static const char* const kPlace[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh",
                                       "eighth", "ninth", "tenth"};
  const std::size_t k = static_cast<std::size_t>(row.value) - 1;
  if (k >= d.values.size() || k >= std::size(kPlace)) return;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  const Value& v = d.values[k];
  const double x = valueAsGiven(v);
  if (x == v.def) return;
  char head[128];
  std::snprintf(head, sizeof head, "Warning for %c %d in control: the %s value of %c %d (%g) changes nothing: ",
                row.letter, row.number, kPlace[k], row.letter, row.number, x);
  if (row.taken == never)
    logf("%sit %s\n", head, row.needs);
  else if (!row.taken())
    logf("%sit %s, and no computation of this run calls it (%s)\n", head, row.needs, row.context().c_str());
  else if (row.noChange != nullptr && row.noChange())
    logf("%s%s (%s)\n", head, row.noChangeWhy, row.context().c_str());
}

// The rows of every subject in the order of their places, the order in which
// the log names them.
std::vector<const UnusedOption*> rowsInPlaceOrder() {
  std::vector<const UnusedOption*> rows;
  for (const auto table : {unusedoptions::driverRows(), unusedoptions::surfaceRows(), unusedoptions::turbulenceRows(),
                           unusedoptions::sedimentRows(), unusedoptions::gridRows(), unusedoptions::timeRows(),
                           unusedoptions::outputRows()})
    for (const UnusedOption& row : table) rows.push_back(&row);
  std::sort(rows.begin(), rows.end(), [](const UnusedOption* a, const UnusedOption* b) { return a->place < b->place; });
  return rows;
}

}  // namespace

void warnOptionsNoComputationTakes() {
  using namespace unusedoptions;
  warnWallValueUnused();
  warnWallLawRemovalUnderFastDriver();
  warnBedFlagsAfterTheFirst();
  warnDiffusionThirdValue();
  warnFroudeValueUnused();
  warnPorosityRuleIdle();
  warnLayerOptionsIdle();
  refuseSizesWithoutDiameter();
  warnSizesWithoutDiameter();
  warnMorphStatisticsUnread();
  if (!runHasLetter('W') && !runHasLetter('S') && !runHasLetter('K')) return;
  warnThixoModesIdle();
  if (runHasLetter('W') || runHasLetter('S')) {
    warnStratificationIdle();
    warnSurfaceEpsilonGradient();
    warnQuasiNeighboursUnderColumnFlow();
    warnPressureVariantUnderStorage();
    warnInflowWithoutMomentum();
  }
  warnScourFileOnly();
  for (const UnusedOption* next : rowsInPlaceOrder()) {
    const UnusedOption& row = *next;
    if (givenLineCount(row.letter, row.number) < 1) continue;
    const DataSet* d = findDataSet(row.letter, row.number);
    if (d == nullptr) continue;
    if (row.value > 0) {
      warnValueNoComputationTakes(row, *d);
      continue;
    }
    std::string values;
    // A data set of records (no plain values) is given by its lines.
    if (!givenValues(*d, values) && !d->values.empty()) continue;
    if (row.taken == never)
      logf("Warning for %c %d in control: %c %d%s changes nothing: it %s\n", row.letter, row.number, row.letter,
           row.number, values.c_str(), row.needs);
    else if (!row.taken())
      logf("Warning for %c %d in control: %c %d%s changes nothing: it %s, and no computation of this run calls it "
           "(%s)\n",
           row.letter, row.number, row.letter, row.number, values.c_str(), row.needs, row.context().c_str());
    else if (row.noChange != nullptr && row.noChange())
      logf("Warning for %c %d in control: %c %d%s changes nothing: %s\n", row.letter, row.number, row.letter,
           row.number, values.c_str(), row.noChangeWhy);
  }
}

// The options that change nothing, as tables by subject: every row has a
// place of its own, and the reading names the rows of every subject in the
// order of their places, not subject by subject.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "io/unused_options.h"
#include "support/case_runner.h"

namespace {

TEST(UnusedOptionTables, EveryRowHasAPlaceOfItsOwnInItsSubjectsOrder) {
  std::vector<int> places;
  for (const auto table : {unusedoptions::driverRows(), unusedoptions::surfaceRows(), unusedoptions::turbulenceRows(),
                           unusedoptions::sedimentRows(), unusedoptions::gridRows(), unusedoptions::timeRows(),
                           unusedoptions::outputRows()}) {
    EXPECT_FALSE(table.empty());
    int last = 0;
    for (const unusedoptions::UnusedOption& row : table) {
      // A subject's rows stand in its table in the order the log names them.
      EXPECT_GT(row.place, last) << row.letter << ' ' << row.number << " value " << row.value;
      last = row.place;
      places.push_back(row.place);
    }
  }
  std::sort(places.begin(), places.end());
  EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
}

// Rows of the drivers, the output, the sediment, the turbulence, the surface,
// the grid and the time steps given in one run: their warnings stand in the
// log in the order of the rows' places, which interleaves the subjects.
TEST(UnusedOptionTables, TheRowsOfEverySubjectAreNamedInTheOrderOfTheirPlaces) {
  const CaseResult r = runControl(
      "T silentcase\nF 2 W\nF 208 1\nF 159 1 1 7 1 1\nF 156 3\nF 132 0.9\nF 77 0.5 0.5\nF 41 2.0\nF 38 77\n"
      "F 69 0 0 0 0 1 0 0\n");
  const char* const inOrder[] = {
      "Warning for F 69 in control: the fifth value of F 69 (1) changes nothing",  // drivers
      "Warning for F 38 in control: F 38 77 changes nothing",                      // output
      "Warning for F 41 in control: F 41 2 changes nothing",                       // sediment
      "Warning for F 77 in control: F 77 0.5 0.5 changes nothing",                 // turbulence
      "Warning for F 132 in control: F 132 0.9 changes nothing",                   // surface
      "Warning for F 156 in control: F 156 3 changes nothing",                     // output
      "Warning for F 159 in control: the third value of F 159 (7) changes nothing",  // grid
      "Warning for F 208 in control: F 208 1 changes nothing",                     // time
  };
  std::size_t last = 0;
  for (const char* w : inOrder) {
    const std::size_t at = r.boogie.find(w);
    ASSERT_NE(at, std::string::npos) << w << "\n" << r.boogie;
    EXPECT_GT(at, last) << w << "\n" << r.boogie;
    last = at;
  }
}

}  // namespace

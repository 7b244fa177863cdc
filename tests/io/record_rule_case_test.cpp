// On the real engine: a line inside the records of a model file that is no
// record ends the run with status 2, naming the file and the line, instead of
// dropping the records after it and ending as a normal run; after the last
// record such a line is a footer (a warning, the run goes on). A record that
// opens with NaN is refused like one that holds NaN later. A file without a
// single record is refused as a missing one is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/channel_file_cases.h"

namespace {

// Terrain points around the channel: 123 E records on a 41 x 3 raster, one
// per line, with line n (from 1) replaced by `text` when n > 0.
std::string geodataWith(int n, const std::string& text) {
  std::string out;
  char line[80];
  int k = 0;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 2; ++j) {
      ++k;
      std::snprintf(line, sizeof line, "E %.2f %.2f %.3f\n", 0.5 * i, 2.5 * j, 0.01 * i);
      out += k == n ? text + "\n" : std::string(line);
    }
  return out;
}

// The inflow profile: 84 D records (j 1..21, k 1..4), line n replaced.
std::string inflowWith(int n, const std::string& text) {
  std::string out;
  char line[80];
  int k = 0;
  for (int j = 1; j <= 21; ++j)
    for (int l = 1; l <= 4; ++l) {
      ++k;
      std::snprintf(line, sizeof line, "D %d %d 0.5 0 0 0.001 0.0001\n", j, l);
      out += k == n ? text + "\n" : std::string(line);
    }
  return out;
}

}  // namespace

TEST(RecordRuleCase, KoosurfWithACommentInsideOrAFooter) {
  runChannelFileCases({
      {"a comment line inside the grid lines", "Y", "koosurf", koosurfWithLineBefore(61, "# second survey"), 2,
       {"Error in reading koosurf file: line 61 is not a record, and records follow it from line 62; they would be "
        "lost",
        "At line 61 of the koosurf file: # second survey"}},
      {"a blank line and a comment inside", "Y", "koosurf", koosurfWithLineBefore(100, "\nnext rows"), 2,
       {"Error in reading koosurf file: line 101 is not a record, and records follow it from line 102; they would be "
        "lost"}},
      {"a footer after the last grid line", "Y", "koosurf", straightChannelKoosurf() + "# end of the channel\n\n", 1,
       {"Warning: reading of the koosurf file stopped at line 127, which is not a record; the rest of the file is "
        "ignored",
        "Have read koosurf file: max i: 21, max j: 6"}},
  });
}

TEST(RecordRuleCase, InflowWithAnIndexThatIsNoNumber) {
  runChannelFileCases({
      {"D record whose j is not a number", "Y", "inflow", inflowWith(5, "D x 1 0.5 0 0 0.001 0.0001"), 2,
       {"Error in reading inflow file: line 5 is not a record, and records follow it from line 6; they would be lost",
        "At line 5 of the inflow file: D x 1 0.5 0 0 0.001 0.0001"}},
      {"the same as the last record", "Y", "inflow", inflowWith(84, "D x 4 0.5 0 0 0.001 0.0001"), 1,
       {"Warning: reading of the inflow file stopped at line 84, which is not a record; the rest of the file is ignored",
        "Have read 83 points in a 21 x 4 array from inflow file"}},
      {"no record at all", "Y", "inflow", "# profile to come\n", 1, {"Have not used inflow file"}},
  });
}

TEST(RecordRuleCase, GeodataWithAPointThatIsNoRecordOrOpensWithNaN) {
  runChannelFileCases({
      {"an E record with a word for x", "YV", "geodata", geodataWith(40, "E x 8.00 0.440"), 2,
       {"Error in reading geodata file: line 40 is not a record, and records follow it from line 41; they would be "
        "lost",
        "At line 40 of the geodata file: E x 8.00 0.440"}},
      {"an E record opening with NaN", "YV", "geodata", geodataWith(40, "E nan 8.00 0.440"), 2,
       {"Error in reading geodata file: line 40 cannot be read, an E record holds three numbers: x, y, z"}},
      {"NaN in the last record", "YV", "geodata", geodataWith(123, "E -inf 5.00 0.400"), 2,
       {"Error in reading geodata file: line 123 cannot be read, an E record holds three numbers: x, y, z"}},
      {"a footer after the points", "YV", "geodata", geodataWith(0, "") + "End of survey\n", 1,
       {"Warning: reading of the geodata file stopped at line 124, which is not a record; the rest of the file is "
        "ignored"}},
  });
}

TEST(RecordRuleCase, WeirFileWithoutAStationOrWithACommentInside) {
  const std::string missing = "Error: the weir.txt file holds no station; no weir.stl is written";
  runChannelFileCases({
      {"empty", "Z", "weir.txt", "", 252, {missing}},
      {"a comment only", "Z", "weir.txt", "# weir of the intake\n", 252, {missing}},
      {"a NaN station only", "Z", "weir.txt", "nan 0 0 0 0 1\n", 2,
       {"Error in reading weir.txt file: line 1 cannot be read, a station is the lower point x, y, z and the upper "
        "point x, y, z"}},
      {"a comment inside the stations", "Z", "weir.txt", "0 0 0 0 0 1\n# east side\n1 0 0 1 0 1\n1 1 0 1 1 1\n", 2,
       {"Error in reading weir.txt file: line 2 is not a record, and records follow it from line 3; they would be "
        "lost"}},
  });
}

// Damaged lines of the line-structured model files on the real engine: the
// straight channel made from koosurf (letter Y), with one file damaged.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"
#include "support/channel_file_cases.h"

namespace {
const std::string kBom = "\xEF\xBB\xBF";

// The channel has 5 levels: the cyclic profile of F 174, level `bad`
// replaced by `with`.
std::string cyclicLevels(int bad = 0, const std::string& with = "") {
  std::string t;
  // Levels count from 1, so the default `bad` of 0 matches none and the profile stays whole.
  // `with` comes without a line end, which is added here, so level n stays on line n and the line
  // numbers in the expected messages hold.
  for (int n = 1; n <= 5; ++n)
    t += n == bad ? with + "\n" : std::to_string(n) + " 0.5 0.01 0.001\n";
  return t;
}
}  // namespace

// The number after each file text goes with the outcome: 1 where the file is read or its absence
// only warned of, 2 where an error is expected.
TEST(LineRecordsCase, DamagedLinesAreNamedOrReadAsWritten) {
  runChannelFileCases({
      {"koosurf with a byte-order mark", "Y", "koosurf", kBom + straightChannelKoosurf(), 1,
       {}},
      {"koosurf with a decimal comma", "Y", "koosurf", koosurfWith(3, "1 3 0 2 0 1,5"), 2,
       {"Error in reading koosurf file: line 3 cannot be read, six numbers are expected: i, j, x, y, bed level, "
        "water level",
        "\"1,5\" is no number: the decimal mark is a point"}},
      {"koosurf short of a value", "Y", "koosurf", koosurfWith(5, "1 5 0 4 0"), 2,
       {"Error in reading koosurf file: line 5 cannot be read, six numbers are expected: i, j, x, y, bed level, "
        "water level",
        "The line holds 5 of the 6 values, and the record does not end with line 6: \"6\" follows its last value; a "
        "record may run over several lines, but it ends at a line end"}},
      {"cyclic read", "Y\nF 174 1", "cyclic", cyclicLevels(), 1, {"Have read 5 points from cyclic file"}},
      {"cyclic with a fifth value on a line", "Y\nF 174 1", "cyclic", cyclicLevels(3, "3 0.5 0.01 0.001 9"), 2,
       {"Error in reading cyclic file: line 3 cannot be read, four numbers are expected: level, u, k, epsilon",
        "\"9\" follows the last of the 4 values; a record may run over several lines, but it ends at a line end"}},
      {"cyclic short of a value", "Y\nF 174 1", "cyclic", cyclicLevels(4, "4 0.5 0.01"), 2,
       {"Error in reading cyclic file: line 4 cannot be read, four numbers are expected: level, u, k, epsilon",
        "The line holds 3 of the 4 values, and the record does not end with line 5: \"0.5\" follows its last value; a "
        "record may run over several lines, but it ends at a line end"}},
      {"cyclic missing with F 174", "Y\nF 174 1", kNoFile, "", 1,
       {"Warning: F 174 is 1, and the cyclic file is missing or cannot be read; no inflow profile is taken from it"}},
      {"bedangle missing with F 274", "Y\nF 274 1", kNoFile, "", 2,
       {"Error: F 274 needs the bedangle file, which is missing or cannot be read: the angles of repose per column"}},
      {"bedrough with a byte-order mark", "Y\nF 90 1", "bedrough", kBom + "B 3 3 0.2\n", 1,
       {"Have read 1 roughness points from bedrough file"}},
  });
}

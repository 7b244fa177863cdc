// Data sets read by their own rule (records, counted lists) that end before
// the values they need: refused at reading with the data set, the count it
// needs and the count given (or the word that stands where a number
// belongs); K 4 to K 6, which may end early, and H, L and I, which reach no
// computation, keep the entries not given and say so. On the real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

struct ShortCase {
  const char* name;
  std::string control;
  int status;
  std::string line;           // must stand in the log
  std::string absent = "";    // must not stand in the log (when given)
};

const std::vector<ShortCase>& shortCases() {
  static const std::vector<ShortCase> cases = {
      // A count read first decides how many values follow.
      {"G 40 one level short", "G 40 2 0 10 1\nF 20 1\n", 2,
       "Error for G 40 in control: the data set needs 5 values and gives 4\n"},
      {"G 41 with a word for a value", "F 50 1\nG 41 0 2 0 10 1 x\n", 2,
       "Error for G 41 in control: the data set needs 6 values; value no. 6, \"x\", is not a number\n"},
      {"G 25 one block short at the end of the file", "G 25 3 1 0", 2,
       "Error for G 25 in control: the data set needs 4 values and gives 3\n"},
      // One record per line, with a fixed count.
      {"G 18 with four of its six values", "G 18 0.1 0 0 0\n", 2,
       "Error for G 18 in control: the data set needs 6 values and gives 4\n"},
      {"G 22 without its coefficient", "G 22 3 4 3 4 0 1\n", 2,
       "Error for G 22 in control: the data set needs 7 values and gives 6\n"},
      {"W 6 without its j", "W 6 5\n", 2, "Error for W 6 in control: the data set needs 2 values and gives 1\n"},
      {"N without its fraction", "N 0 1\nF 20 1\n", 2,
       "Error for N 0 in control: the data set needs 1 value and gives 0\n"},
      // N's first number is its distribution: the size and the fraction follow.
      {"N without its size and fraction", "N 1\nF 20 1\n", 2,
       "Error for N 1 in control: the data set needs 2 values and gives 0\n"},
      {"N without its size at the end of the file", "N 0", 2,
       "Error for N 0 in control: the data set needs 2 values and gives 0\n"},
      // Whole records are accepted.
      {"G 18 whole", "G 18 0.1 0 0 0 0.001 0.0001\n", 1, "", "the data set needs"},
      {"G 7 whole", "G 7 1 1 0 0 0 0 0 0 0 0 0 0\n", 1, "", "the data set needs"},
      {"G 40 whole", "G 40 2 0 10 1 12\n", 1, "", "the data set needs"},
      // K 4 to K 6 may end early: the entries not given keep their values.
      {"K 4 with two sweeps", "K 4 2 2\nF 20 1\n", 1,
       "Warning for K 4 in control: 2 of its 6 values are given; the values from no. 3 on keep what they had\n"},
      {"K 6 with five schemes", "K 6 1 1 1 0 1\n", 1,
       "Warning for K 6 in control: 5 of its 6 values are given; the values from no. 6 on keep what they had\n"},
      {"K 4 whole", "K 4 2 2 2 5 3 3\n", 1, "", "Warning for K 4"},
      // H, L and I reach no computation: a short one keeps what its entries
      // held, named as K 4 is (N, whose kept fraction a run would use, is
      // refused above).
      {"L one level short", "L 3 1.0 2.0\n", 1,
       "Warning for L in control: 2 of its 3 values are given; the values from no. 3 on keep what they had\n"},
      {"H one term short", "H 3 2 -1.0 3 2 0.5\n", 1,
       "Warning for H 3 in control: 5 of its 7 values are given; the values from no. 6 on keep what they had\n"},
      {"H without its count", "H 3\nF 20 1\n", 1,
       "Warning for H 3 in control: 0 of its 1 values are given; the values from no. 1 on keep what they had\n"},
      {"I without its value", "I 0\nF 20 1\n", 1,
       "Warning for I 0 in control: 0 of its 1 values are given; the values from no. 1 on keep what they had\n"},
      {"L whole", "L 2 1.0 2.0\n", 1, "", "of its 2 values are given"},
      // A group's M row holds sizes up to 19: with more sizes the reading
      // says which sizes the M data sets cannot reach; with 19 it says nothing.
      {"M with 25 grain sizes", "G 1 23 8 11 25\nM 1 1 0.001\nF 20 1\n", 1,
       "Warning for M in control: G 1 gives 25 grain sizes, and the M data sets hold the inflow concentrations of "
       "the sizes up to 19 only; sizes 20 to 25 get no inflow concentration from them\n"},
      {"M with 19 grain sizes", "G 1 23 8 11 19\nM 1 1 0.001\nF 20 1\n", 1, "", "Warning for M"},
  };
  return cases;
}

}  // namespace

TEST(ShortDataSets, RefusedWithTheCountTheyNeedOrNamedWhereTheyMayEndEarly) {
  for (const ShortCase& c : shortCases()) {
    SCOPED_TRACE(c.name);
    const CaseResult r = runControl(c.control);
    EXPECT_EQ(r.status, c.status) << r.boogie;
    if (!c.line.empty()) {
      EXPECT_TRUE(r.has(c.line)) << c.line << "\n" << r.boogie;
    }
    if (!c.absent.empty()) {
      EXPECT_FALSE(r.has(c.absent)) << c.absent << "\n" << r.boogie;
    }
  }
}

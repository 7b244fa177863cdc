// S, N, M, Q, H and I data sets: every bounded value accepted at its limit
// and refused just beyond it. Without G 1 there is one grain size, so S
// accepts the size numbers 1 and 2 and M the entries 0 and 1.
#include "support/limit_rows.h"

namespace {
LimitRow own(const std::string& accepted, const std::string& refused, const std::string& message) {
  return {accepted, refused, 2, message};
}
std::string times(const std::string& s, int n) {
  // The copies are joined with nothing between them, so the caller's text must bring its own
  // blank. The " 1.0 2 2" used for H 3 begins with one, which keeps the first copy apart from the
  // count 20 as well.
  std::string t;
  for (int i = 0; i < n; ++i) t += s;
  return t;
}
// One message covers both the diameter and the fall velocity, at their lower and upper bounds
// alike, so these rows show that a value is refused but not which of the two was at fault.
const std::string kS1 = "Input error for S in control in second or third float for i=1\n";
// This is only the first line of the refusal; each row that uses it appends the sentence with the
// limits.
const std::string kMk = "Second integer less than zero, or larger than what is given on F 50 data set\n";
const std::string kM9 = "First integer must be between 1 and 9\n";
// The line after kMk: the limits of the second integer as they stand.
std::string mLimits(int g, int top, int sizes, int components) {
  // The caller passes the upper limit instead of having it computed here, so each row states its
  // expectation independently. It is the larger of the number of sizes and the number of
  // components less one: sizes 1 and components 5 give 0..4, sizes 1 and components 0 give 0..1.
  // The row for entry 20 writes its sentence out, because the cap at 19 adds a clause to the end.
  return "The second integer of M " + std::to_string(g) + " must lie in 0.." + std::to_string(top) +
         ": the number of grain sizes (the fourth value of G 1, or F 79) is " + std::to_string(sizes) +
         " and the number of water-quality components (F 50 or F 67) is " + std::to_string(components) + "\n";
}
}  // namespace

TEST(DataSetsMisc, EachLimitIsAcceptedAndTheValueBeyondRefused) {
  // With F 50 2 the components are 0 and 1, and Q 1, Q 3 and Q 120 refuse an index of 2. Q 2 takes
  // 2 and refuses 3. In the H 3 rows the accepted text must supply 20 full triples, while the
  // refused one needs none after 21, because the count is checked before the points. The bound of
  // an M value depends on what the entry stands for: entry 1 is held to 0..1 as a grain size but
  // to 0..1e6 once F 50 2 makes it a component, and F 67 lets entry 0 go down to -1e6.
  expectLimits({
        own("S 1 0.002 0.1", "S 0 0.002 0.1",
            "Input error for S in control: incorrect first integer\nThe first integer of S 0 must lie in 1..2: the number of grain sizes (the fourth value of G 1, or F 79) is 1\n"),
        own("S 1 0.002 0.1\nS 2 0.001 0.1", "S 1 0.002 0.1\nS 2 0.001 0.1\nS 3 0.0005 0.1",
            "Input error for S in control: incorrect first integer\nThe first integer of S 3 must lie in 1..2: the number of grain sizes (the fourth value of G 1, or F 79) is 1; G 1 is not given before this line, and the sizes count from it: give G 1 before the S data sets\n"),
        own("S 1 0 0.1", "S 1 -0.001 0.1", kS1), own("S 1 1e6 0.1", "S 1 1.001e6 0.1", kS1),
        own("S 1 0.002 -1e6", "S 1 0.002 -1.001e6", kS1), own("S 1 0.002 1e6", "S 1 0.002 1.001e6", kS1),
        own("S 1 0.002 0.1\nS 2 0.002 0.1", "S 1 0.002 0.1\nS 2 0.0021 0.1",
            "Input error for S 2 in control file: The coarsest sediment sizes have to be given first\n"),
        own("N 0 1 0.5", "N 0 0 0.5", "Input error for N data set in control file, size 0, fraction 0.500000\n"
            "The size of N must lie in 1..49: the sediment computation keeps at most 49 grain sizes\n"),
        own("N 0 49 0.5", "N 0 50 0.5", "Input error for N data set in control file, size 50, fraction 0.500000\n"
            "The size of N must lie in 1..49: the sediment computation keeps at most 49 grain sizes\n"),
        own("N 0 1 0", "N 0 1 -0.001", "Input error for N data set in control file, size 1, fraction -0.001000\nThe fraction of N must lie in 0..1\n"),
        own("N 0 1 1", "N 0 1 1.001", "Input error for N data set in control file, size 1, fraction 1.001000\nThe fraction of N must lie in 0..1\n"),
        own("M 1 0 0.5", "M 0 0 0.5", "Error for M 0 data set\n" + kM9),
        own("M 9 0 0.5", "M 10 0 0.5", "Error for M 10 data set\n" + kM9),
        own("M 1 0 0.5", "M 1 -1 0.5", "Error for M 1 -1 data set\n" + kMk + mLimits(1, 1, 1, 0)),
        own("M 1 1 0.5", "M 1 2 0.5", "Error for M 1 2 data set\n" + kMk + mLimits(1, 1, 1, 0)),
        own("F 50 5\nM 1 4 0.5", "F 50 5\nM 1 5 0.5", "Error for M 1 5 data set\n" + kMk + mLimits(1, 4, 1, 5)),
        // A group holds the entries 0..19, whatever the number of sizes.
        own("G 1 10 10 5 50\nM 3 19 0.1", "G 1 10 10 5 50\nM 3 20 0.1",
            "Error for M 3 20 data set\n" + kMk +
                "The second integer of M 3 must lie in 0..19: the number of grain sizes (the fourth value of G 1, or "
                "F 79) is 50 and the number of water-quality components (F 50 or F 67) is 0, and a group holds the "
                "entries 0..19 only\n"),
        own("G 1 10 10 5 0\nM 2 0 0.5", "G 1 10 10 5 0\nM 2 1 0.5",
            "Error for M 2 1 data set\n" + kMk + mLimits(2, 0, 0, 0)),
        // The concentration of a grain size is a volume fraction; that of a
        // component is held to the bound of the S values; the temperature may
        // lie below 0.
        own("M 1 1 0", "M 1 1 -0.00018",
            "Error for M 1 1 data set\nThe inflow concentration -0.00018 of grain size 1 must lie in 0..1\n"),
        own("M 1 1 1", "M 1 1 1.001",
            "Error for M 1 1 data set\nThe inflow concentration 1.001 of grain size 1 must lie in 0..1\n"),
        own("F 50 2\nM 1 1 0", "F 50 2\nM 1 1 -0.001",
            "Error for M 1 1 data set\nThe inflow concentration -0.001 of component 1 must lie in 0..1e6\n"),
        own("F 50 2\nM 1 1 1e6", "F 50 2\nM 1 1 1.001e6",
            "Error for M 1 1 data set\nThe inflow concentration 1.001e+06 of component 1 must lie in 0..1e6\n"),
        own("F 50 2\nM 1 0 0", "F 50 2\nM 1 0 -0.001",
            "Error for M 1 0 data set\nThe inflow concentration -0.001 of component 0 must lie in 0..1e6\n"),
        own("F 67 1\nM 1 0 -1e6", "F 67 1\nM 1 0 -1.001e6",
            "Error for M 1 0 data set\nThe inflow temperature -1.001e+06 of component 0 must lie in -1e6..1e6\n"),
        own("F 67 1\nM 1 0 1e6", "F 67 1\nM 1 0 1.001e6",
            "Error for M 1 0 data set\nThe inflow temperature 1.001e+06 of component 0 must lie in -1e6..1e6\n"),
        own("F 50 2\nQ 1 1 0.5", "F 50 2\nQ 1 2 0.5", "Input error for Q 1 in control\n"),
        own("F 50 2\nQ 1 0 0.5", "F 50 2\nQ 1 -1 0.5", "Input error for Q 1 in control\n"),
        own("F 50 2\nQ 10000 0", "F 50 2\nQ 10001 0", "Input error for Q 10001 in control\n"),
        own("F 50 2\nQ 0 0 Name", "F 50 2\nQ -1 0", "Input error for Q -1 in control\n"),
        own("F 50 2\nQ 2 0 2 0.5", "F 50 2\nQ 2 0 3 0.5", "Input error for Q 2 0 in control\n"),
        own("F 50 2\nQ 2 0 0 0.5", "F 50 2\nQ 2 0 -1 0.5", "Input error for Q 2 0 in control\n"),
        own("F 50 2\nQ 120 0 1 0.5 0.5", "F 50 2\nQ 120 0 2 0.5 0.5", "Input error for Q 120 0 in control\n"),
        own("F 50 2\nQ 3 0 0 1 0.5", "F 50 2\nQ 3 0 0 2 0.5", "Input error for Q 3 0 in control\n"),
        own("F 50 2\nQ 3 0 1 0 0.5", "F 50 2\nQ 3 0 2 0 0.5", "Input error for Q 3 0 in control\n"),
        own("H 3 20" + times(" 1.0 2 2", 20), "H 3 21",
            "Input error for H 3 in control\nData points must not exceed 20\n"),
        own("H 3 1 1.0 0 0", "H 3 1 1.0 -1 0", "Input error for H 3 in control\n"),
        own("H 3 1 1.0 16 0", "H 3 1 1.0 17 0", "Input error for H 3 in control\n"),
        own("H 3 1 1.0 0 0", "H 3 1 1.0 0 -1", "Input error for H 3 in control\n"),
        own("H 3 1 1.0 0 16", "H 3 1 1.0 0 17", "Input error for H 3 in control\n"),
        own("I 1 5", "I 2 5", "Input error for I in control")});
}

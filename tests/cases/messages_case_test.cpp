// Messages that name their cause: where a line of the engine tells what
// went wrong but not why, the line after it names the data set, the file
// and the value that caused it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/flume.h"
#include "support/three_cell_grid.h"

namespace {

// One run of the engine and what it must leave behind. The test writes `files`, runs, compares the
// exit status and then looks for `text` as one unbroken piece of the log. A text that ends in a
// line break therefore also fixes where the message ends, and a text of two lines proves that the
// cause stands directly below the engine's own line, with nothing between them.
struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // control first
  int status;
  // May begin in the middle of a line: the rows on faces without a profile point start at "column
  // j = ..." and so leave open what the engine prints before it on that line.
  std::string text;  // in the log as written: the engine's line and the cause after it
  // Rows that stop after `text` get the empty default, which switches this check off. The test has
  // to ask for that, since an empty string is found at position 0 of every log.
  std::string absent = "";  // nowhere in the log
};

// The straight channel for one transient step, 1 m3/s in through group 1:
// the inflow profile and the discharge series act on its groups.
std::string channelStep(const std::string& extra = "") {
  // `extra` comes last, so its data sets are read when G 1 is already known; sizes and levels
  // count from G 1. The third value of G 1 is the number of levels, 5 here, which is why the
  // cyclic files given with this control have five records.
  return "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 33 10 1\nK 1 1\n" + extra;
}

// An inflow profile of the channel: points j 1..4, k 1..4, with one record
// changed or added.
std::string inflowProfile(const std::string& extra = "") {
  std::string t;
  // These points start at 1, whereas the faces of group 1 start at j = 2 and k = 2. The profile
  // thus overlaps the faces without matching them; use inflowProfileOfTheFaces() where every face
  // must find its point.
  for (int j = 1; j <= 4; ++j)
    for (int k = 1; k <= 4; ++k) t += "D " + std::to_string(j) + " " + std::to_string(k) + " 1 0 0 0.01 0.001\n";
  return t + extra;
}

// The profile of the faces of group 1 of the channel: its five columns
// (j 2..6, as the boundary counts them) and its levels (k 2..4).
std::string inflowProfileOfTheFaces() {
  // Five columns by three levels give 15 points, one for each face of the group. The engine
  // reports them as a 6 x 4 array because it counts up to the largest j and k, not the number of
  // columns and levels given.
  std::string t;
  for (int j = 2; j <= 6; ++j)
    for (int k = 2; k <= 4; ++k) t += "D " + std::to_string(j) + " " + std::to_string(k) + " 1 0 0 0.01 0.001\n";
  return t;
}

// The profile of the faces of group 1 of the channel with the columns
// j 2..lastJ and levels k 2..lastK, less the point `skip` ("j k").
std::string inflowProfileUpTo(int lastJ, int lastK, const std::string& skip = "") {
  // Leaves a chosen gap against the faces j 2..6, k 2..4. The expected messages tell the gaps
  // apart: a face whose column is missing takes no inflow at all, while a face that lacks only its
  // level or its single point still takes its water, but with u, v, w, k and epsilon 0.
  std::string t;
  // `skip` must be written exactly as the two numbers are joined here, with one blank between
  // them. The empty default equals no such pair, so nothing is left out; "4 3" with the full 6 and
  // 4 leaves 14 of the 15 records.
  for (int j = 2; j <= lastJ; ++j)
    for (int k = 2; k <= lastK; ++k)
      if (std::to_string(j) + " " + std::to_string(k) != skip)
        t += "D " + std::to_string(j) + " " + std::to_string(k) + " 1 0 0 0.01 0.001\n";
  return t;
}
// A text as a UTF-16 editor saves it: a byte-order mark, then each
// character beside a NUL byte.
std::string utf16(const std::string& text) {
  // The mark FF FE announces the low byte first, so each character below has to come before its
  // NUL byte and not after it.
  std::string out = "\xFF\xFE";
  // The NUL is added as a character. Added as a string literal it would count as an empty C string
  // and leave no byte behind. Putting NUL beside a byte gives proper UTF-16 for plain ASCII, which
  // is what the callers pass.
  for (char c : text) out += std::string(1, c) + '\0';
  return out;
}
// A well-formed cyclic file: level, u, k and epsilon on each line. Callers choose the count
// against the 11 levels of their grid: 11 fits, 9 falls short, and 2 leaves room for a faulty
// third record.
std::string cyclicLevels(int levels) {
  std::string t;
  for (int n = 1; n <= levels; ++n) t += std::to_string(n) + " 0.5 0.01 0.001\n";
  return t;
}

// Reads the example project from the source tree, so a change to an example's control or koosurf
// file also changes the runs here and the areas and discharges their messages quote.
std::string example(const std::string& name, const std::string& file) {
  return readTextFile(std::string(TOVAK_SOURCE_DIR) + "/examples/" + name + "/" + file);
}

// The channel example for at most `iterations` iterations, with a change.
std::string channelExample(const std::string& from, const std::string& to, int iterations = 300) {
  // The K 1 line is replaced first, so `from` is looked for in a text that already has the lower
  // limit. Both pieces must match the example's spelling to the letter, line break included. A run
  // that is expected to diverge has to do so within `iterations`.
  return replacedOnce(replacedOnce(example("channel", "control"), "K 1 6000\n", "K 1 " + std::to_string(iterations) + "\n"),
                      from, to);
}

// Only the beginning of the warning, as the rest of its line varies with the run. The test cuts
// the line from here to its end before it looks for a text that must be absent.
const std::string kSectionsOffInflow =
    "Warning: at the end of the flow computation the cross-sections of the grid do not carry the inflow";

// `reference` takes the place of the whole F 91 line, line break included, so it must bring its
// own line break. An empty one removes the data set, which gives the row without a reference
// column.
std::string flumeWith(const std::string& reference) {
  return replacedOnce(flumecase::control(), "F 91 21 4\n", reference);
}

}  // namespace

// The exit status is seen as one byte, so a negative end of the engine shows as 256 less its size:
// -1 as 255, -4 as 252 and -8 as 248. A status of 1 goes with several warnings here, so the status
// alone does not show that a message was written; the text has to be checked too.
TEST(MessagesCase, TheLineAfterAMessageNamesItsCause) {
  // The expected texts quote line numbers, areas and counts that follow from the files of the same
  // row. Whoever changes a helper that builds those files, or the order of its records, has to
  // work out the quoted numbers again.
  const Case cases[] = {
      {"F 91 outside the grid",
       {{"control", flumeWith("F 91 30 6\n")}, {"koosurf", flumecase::koosurf()}},
       2,
       "Error for F 91 in control: the reference column 30 6 of the free surface lies in no block of the grid "
       "(block 1 holds the columns 2..21 by 2..6); the surface update would find no water there\n"},
      {"F 91 outside a grid read from unstruc, under a fixed lid",
       {{"control", threeCellControl("U", "F 91 30 6\n")}, {"unstruc", ThreeCellGrid{}.text()}},
       1,
       "Warning for F 91 in control: the reference column 30 6 lies in no block of the grid (block 1 holds the "
       "columns 2..4 by 2..2); it is not used while the surface stays in place\n"},
      {"no reference column",
       {{"control", flumeWith("")}, {"koosurf", flumecase::koosurf()}},
       2,
       "Error in control file: the free surface moves (F 36 0, the classic update that G 6 switches on), and no "
       "reference column is given: F 91 gives none. Every move measures the new levels from the water level of that "
       "column. Give F 91 with the grid column (i, j) of the reference, for example one near the outlet\n"},
      {"an inflow record beyond the section",
       {{"control", flumecase::control()}, {"koosurf", flumecase::koosurf()}, {"inflow", "D 300 3 1 0 0 0.001 0.0001\n"}},
       2,
       "Error in continuity, WaterSolve. Defect = -5000.000000 l/s\n"
       "The inflow of group 1 takes its profile from the inflow file, whose largest j is 300 (line 1: D 300 3 1 0 0 "
       "0.001 0.0001); group 1 has 5 columns across the inflow section\n"},
      {"S before G 1",
       {{"control", "F 2 Y\nS 1 0.0005 0.05\nS 2 0.0004 0.045\nS 3 0.0003 0.04\nG 1 23 8 5 3\n"}},
       2,
       "Input error for S in control: incorrect first integer\n"
       "The first integer of S 3 must lie in 1..2: the number of grain sizes (the fourth value of G 1, or F 79) is "
       "1; G 1 is not given before this line, and the sizes count from it: give G 1 before the S data sets\n"},
      {"S beyond the sizes of G 1",
       {{"control", "F 2 Y\nG 1 23 8 5 1\nS 1 0.0005 0.05\nS 3 0.0003 0.04\n"}},
       2,
       "Input error for S in control: incorrect first integer\n"
       "The first integer of S 3 must lie in 1..2: the number of grain sizes (the fourth value of G 1, or F 79) is "
       "1\n"},
      {"G 1 without grain sizes",
       {{"control", "F 2 W\nG 1 23 8 11 0\n"}},
       252,
       "Error, N - data sets : Sum of fractions = 0.000000e+00\nNumber of N data sets read: 0\n\n"
       "G 1 gives no grain size (its fourth value is 0), so distribution 0 holds no fraction; a run without "
       "sediment still needs one size: give at least 1 as the fourth value of G 1\n"},
      {"N fractions that do not sum to 1",
       {{"control", "F 2 W\nG 1 23 8 11 2\nN 0 1 0.5\nN 0 2 0.4\n"}},
       252,
       "Number of N data sets read: 2\n\n"
       "The fractions of distribution 0 over the 2 grain sizes of G 1 sum to 0.9; they must sum to 1\n"},
      {"F 419 with F 328",
       {{"control", "G 1 20 10 11 1\nF 419 1\nF 328 1\n"}},
       2,
       "Error in control file: F 319 data set only works with F 206 = 0 and F 328 = 0\n\n"
       "The line above means the F 419 1 given here, with F 206 0 and F 328 1\n"},
      {"F 488 without F 493 5",
       {{"control", "G 1 20 10 11 1\nF 488 2\n"}},
       1,
       "Warning!! F 448 has only been tested with F 493 5.\n\n"
       "Warning for F 488 in control: the line above means the F 488 2 given here (without F 493 5)\n"},
      {"cyclic levels out of order",
       {{"control", "G 1 20 10 11 1\nF 174 1\n"}, {"cyclic", "1 0.1 0.2 0.3\n3 1.1 1.2 1.3\n2 2.1 2.2 2.3\n"}},
       1,
       "Warning: line 2 of the cyclic file gives level 3 where level 2 is expected; its values are taken for level "
       "2, and the reading stops there (the lines after it are not read)\n"
       "Have read 3 points from cyclic file\n"},
      {"cyclic without F 174",
       {{"control", "G 1 20 10 11 1\n"}, {"cyclic", cyclicLevels(11)}},
       1,
       "Warning: the cyclic file is not read: F 174 is 0, and only F 174 above 0 takes the inflow profile of u, k "
       "and epsilon per level from it\n"},
      {"cyclic shorter than the grid",
       {{"control", "G 1 20 10 11 1\nF 174 1\n"}, {"cyclic", cyclicLevels(9)}},
       1,
       "Warning: the cyclic file ends after level 9 of the 11 levels of the grid; the levels 10..11 get no profile "
       "values from it (u, k and epsilon stay 0)\nHave read 9 points from cyclic file\n"},
      {"cyclic with a negative k",
       {{"control", "G 1 20 10 11 1\nF 174 1\n"}, {"cyclic", cyclicLevels(2) + "3 0.5 -0.01 0.001\n"}},
       2,
       "Error in reading cyclic file: line 3 gives k = -0.01 and epsilon = 0.001; neither may be negative\n"
       "At line 3 of the cyclic file: 3 0.5 -0.01 0.001\n"},
      {"inflow with a negative epsilon",
       {{"control", "G 1 20 10 11 1\n"}, {"inflow", "D 1 1 1 0 0 0.01 0.001\nD 1 2 1 0 0 0.01 -1e-4\n"}},
       2,
       "Error in reading inflow file: line 2 gives k = 0.01 and epsilon = -0.0001; neither may be negative\n"
       "At line 2 of the inflow file: D 1 2 1 0 0 0.01 -1e-4\n"},
      {"inflow point given twice",
       {{"control", "G 1 20 10 11 1\n"}, {"inflow", "D 1 1 1 0 0 0.01 0.001\nD 2 1 1 0 0 0.01 0.001\n"
                                                      "D 1 1 2 0 0 0.01 0.001\n"}},
       1,
       "Warning: line 3 of the inflow file gives point 1 1 again (first at line 1); the later record is taken\n"},
      {"inflow profile as meant",
       {{"control", channelStep("P 10 1\n")},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", inflowProfileOfTheFaces()}},
       1,
       "Have read 15 points in a 6 x 4 array from inflow file\n",
       "Warning"},
      {"inflow levels beyond the faces of group 1",
       {{"control", channelStep()},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", inflowProfile("D 2 5 1 0 0 0.01 0.001\n")}},
       1,
       "Warning: the inflow file gives points up to j = 4 and k = 5 (the largest j at line 13: D 4 1 1 0 0 0.01 "
       "0.001); the faces of group 1, which take the profile, reach j = 6 and k = 4, so the points beyond act "
       "nowhere\n"},
      {"inflow numbered from 0",
       {{"control", channelStep()},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", [] {
           // Built in place by a function called at once, as no other row needs this numbering.
           // Points j 0..3 and k 0..3 meet the faces j 2..6 and k 2..4 only at 2..3, so the
           // message must name both sides of the mismatch: points below the faces, and the columns
           // 4..6 and level 4 left without any.
           std::string t;
           // Starting with j = 0 and k = 0 puts the smallest j on the first line, which is the
           // line the message quotes.
           for (int j = 0; j <= 3; ++j)
             for (int k = 0; k <= 3; ++k) t += "D " + std::to_string(j) + " " + std::to_string(k) + " 1 0 0 0.01 0.001\n";
           return t;
         }()}},
       1,
       "Warning: the inflow file gives points from j = 0 and k = 0 (the smallest j at line 1: D 0 0 1 0 0 0.01 "
       "0.001); the faces of group 1, which take the profile, start at j = 2 and k = 2, so the points below act "
       "nowhere; the columns j = 4..6 of group 1 get no point and take no inflow; the levels k = 4..4 get no point "
       "and take no profile values\n"},
      // Every face of group 1 that takes no point of the profile is named,
      // whatever the cause.
      {"an inflow profile short of the last column",
       {{"control", channelStep()}, {"koosurf", straightChannelKoosurf()}, {"inflow", inflowProfileUpTo(5, 4)}},
       1,
       "column j = 6, level k = 2) takes no point of the inflow file: its column lies beyond the last column of the "
       "file (j = 5), and the face takes no inflow\n"},
      {"an inflow profile short of the top level",
       {{"control", channelStep()}, {"koosurf", straightChannelKoosurf()}, {"inflow", inflowProfileUpTo(6, 3)}},
       1,
       "column j = 2, level k = 4) takes no point of the inflow file: its level lies above the top level of the "
       "file (k = 3); it takes its water with u, v, w, k and epsilon 0\n"},
      {"an inflow profile without one point",
       {{"control", channelStep()}, {"koosurf", straightChannelKoosurf()}, {"inflow", inflowProfileUpTo(6, 4, "4 3")}},
       1,
       "column j = 4, level k = 3) takes no point of the inflow file: no record gives point 4 3; it takes its water "
       "with u, v, w, k and epsilon 0\n"},
      // A control file saved as UTF-16 or as a spreadsheet's table is
      // refused at its first line, with the cause.
      {"a UTF-16 control",
       {{"control", utf16(channelStep())}, {"koosurf", straightChannelKoosurf()}},
       2,
       "Error in reading control file: line 1 cannot be read, the file is saved as UTF-16 (\"Unicode\" in many "
       "editors)\n",
       "nothing was computed"},
      {"a spreadsheet-saved control",
       {{"control", "F;2;YW\nG;1;23;8;5;1\nK;1;1\n"}, {"koosurf", straightChannelKoosurf()}},
       2,
       "Error in reading control file: line 1 cannot be read, the letter F is joined to its values by \";\"\n"
       "The file is saved as a spreadsheet's table (values in cells, separated by \";\"); the control file "
       "separates its values by blanks: save it as plain text\n",
       "nothing was computed"},
      {"a UTF-16 inflow",
       {{"control", channelStep()}, {"koosurf", straightChannelKoosurf()}, {"inflow", utf16(inflowProfileOfTheFaces())}},
       2,
       "Error in reading inflow file: line 1 cannot be read, the file is saved as UTF-16 (\"Unicode\" in many "
       "editors)\n",
       "Have not used inflow file"},
      {"a lower-case record letter in geodata",
       {{"control", "F 2 X\nG 1 6 4 3 1\n"}, {"geodata", "elevations of the survey\nE 0 0 1\n  e 10 0 1\nE 0 10 1\n"}},
       0,
       "Warning: line 3 of the geodata file starts with \"  e 10 0 1\": the letter e starts no record (the records "
       "are the capital letters E, S and Z); the line is passed over\n",
       "line 1 of the geodata"},
      {"a lower-case record letter in inspace",
       {{"control", "G 1 20 10 11 1\n"}, {"inspace", "b 1 1 1 1 1 1 1 1 1 1 1\n"}},
       1,
       "Warning: line 1 of the inspace file starts with \"b 1 1 1 1 1 1 1 1 1 1 1\": the letter b starts no record "
       "(the records are the capital letters A, B, C and T); the line is passed over\n"},
      {"an inflow profile without an inflow group 1",
       {{"control", "F 2 YW\nG 1 23 8 5 1\nK 2 0 0\nK 1 1\n"},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", inflowProfile()}},
       2,
       "Warning: the inflow file gives a profile, which acts on discharge group 1 only, and group 1 has no inflow "
       "faces in the grid; the file is not used\n"},
      {"an inspace size beyond the grain sizes",
       {{"control", "G 1 20 10 11 1\n"}, {"inspace", "B 1 1 1 1 1 1 1 1 1 1 1\nB 3 1 1 1 1 1 1 1 1 1 1\n"}},
       248,
       "Error in reading the inspace file, not correct first integer on the B data set\n"
       "At line 2 of the inspace file: B 3 1 1 1 1 1 1 1 1 1 1\n"},
      {"F 237 discharges that do not balance, refused before the flow",
       {{"control", threeCellControl("UW", "K 1 5\nF 237 1 5\nF 237 2 3\n")}, {"unstruc", ThreeCellGrid{}.text()}},
       2,
       "Error: the discharge groups do not balance: the inflow groups bring 5000.000000 l/s and the outflow groups "
       "take 3000.000000 l/s. With a fixed water surface (F 36 0) every group's discharge is imposed and the water "
       "that enters must leave, so the flow would fail its continuity test. Give the groups equal discharges (F 237), "
       "or an outflow group (F 314 second value), or let the surface move (F 36)\n"
       "The discharges of the groups with faces: F 237 1 5 (group 1, inflow, 5000 l/s); F 237 2 3 (group 2, outflow, "
       "3000 l/s)\n"},
      {"a generated outflow group without F 237, refused before the flow",
       {{"control", channelExample("F 237 2 5.0\n", "")}, {"koosurf", example("channel", "koosurf")}},
       2,
       "The discharges of the groups with faces: F 237 1 5 (group 1, inflow, 5000 l/s); group 2 (outflow) no "
       "discharge: control has no F 237 2\n"},
      {"a divergence from the inflow profile of a generated grid",
       {{"control", channelExample("", "")},
        {"koosurf", example("channel", "koosurf")},
        {"inflow", [] {
           // A speed of 500 m/s is there to make the flow diverge. Every point has the same speed,
           // so the message names the first of them, j = 1, k = 1. Without a profile the speed
           // comes from the discharge over the inflow area instead: in the next row 1e6 m3/s
           // through 12.4 m2 gives 80645.2 m/s.
           std::string t;
           for (int j = 1; j <= 6; ++j)
             for (int k = 1; k <= 10; ++k) t += "D " + std::to_string(j) + " " + std::to_string(k) + " 500 0 0 0.01 0.001\n";
           return t;
         }()}},
       2,
       "This run read no unstruc file: its grid was generated from the grid lines of the koosurf file (letter Y). The "
       "largest inflow speed it was given is 500 m/s, through discharge group 1 (12.4 m2), from point j = 1, k = 1 "
       "of the inflow file\n",
       // a generated grid: no guess at an old unstruc file the run never read
       "an older version of the unstruc file"},
      {"a divergence from an F 237 discharge of a generated grid",
       {{"control", channelExample("F 237 1 5.0\nF 237 2 5.0\n", "F 237 1 1e6\nF 237 2 1e6\n")}, {"koosurf", example("channel", "koosurf")}},
       2,
       "The largest inflow speed it was given is 80645.2 m/s, through discharge group 1 (12.4 m2), from F 237 1 "
       "in control\n"},
      {"a discharge that no number holds in l/s",
       {{"control", channelExample("F 237 1 5.0\n", "F 237 1 1e308\n")}, {"koosurf", example("channel", "koosurf")}},
       2,
       "Error for F 237, group 1: the discharge 1e+308 m3/s is inf l/s, beyond any number the flow can hold\n"},
      {"an inflow group that a surface move dried",
       {{"control", example("flume", "control") + "G 6 1 0 0 10 1.0\n"}, {"koosurf", example("flume", "koosurf")}},
       255,
       "Error: inflow discharge group 1 has a discharge of 5000.000000 l/s but no inflow area.\n"
       "Its polyline or its levels reach no surface of the grid.\n"
       "The discharge is that of F 237 1 5 in control (m3/s).\n"
       "Group 1 had an inflow area of 4.06 m2 in an earlier grid of this run; the grid was generated anew after the "
       "water surface moved (G 6: relaxation 10, residual limit 1 of the surface update; F 36 0), and the new grid "
       "has no water at the faces of the group.\n",
       "Warning for F 237 1 in control"},
      // A profile point whose flow points out of the grid at a face of the
      // inflow group takes water out there: named with its face.
      {"an inflow point against the flow",
       {{"control", channelStep()},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", replacedOnce(inflowProfileOfTheFaces(), "D 4 3 1 0 0", "D 4 3 -0.5 0 0")}},
       1,
       "takes point 4 3 of the inflow file (line 8), u = -0.5, v = 0, whose flow points out of the grid there, "
       "against the water entering the grid over the group: the face takes water out\n"},
      // A profile whose every point gives a flow out of the grid turns the
      // momentum of the inflow against the flow while the mass still enters:
      // the run ends with the point and its line.
      {"an inflow profile reversed at every point",
       {{"control", channelStep()},
        {"koosurf", straightChannelKoosurf()},
        {"inflow", [] {
           // Starts from the profile with exactly one point for each face, so that all 15 faces
           // take a reversed one. A single point left with u = 1 would not meet the "every point"
           // of the message.
           std::string t = inflowProfileOfTheFaces();
           // The search goes on from the place just changed. That ends, because the new text "
           // -0.5 0 0 " does not contain the pattern. The 7 is the length of " 1 0 0 "; the blanks
           // around it keep the match to u, v and w and away from the 0.01 that follows.
           for (std::size_t at = t.find(" 1 0 0 "); at != std::string::npos; at = t.find(" 1 0 0 ", at))
             t.replace(at, 7, " -0.5 0 0 ");
           return t;
         }()}},
       2,
       "Error in inflow file: every point that the faces of inflow group 1 take gives a flow out of the grid, "
       "against the water entering it over the group (15 faces); line 3 gives point 2 4 u = -0.5, v = 0, where face "
       "15 (cell 3 at x = 0.5, y = 0.5, z = 0.833333) takes the water in along +x (u above 0)\nThe profile would "
       "turn the momentum of the inflow against the flow (are u and v written with the wrong sign, or made for the "
       "other end of the reach?)\n",
       "Warning: face"},
      {"a cyclic profile reversed at every level",
       {{"control", channelStep("F 174 1\n")},
        {"koosurf", straightChannelKoosurf()},
        {"cyclic", "1 -0.5 0.01 0.001\n2 -0.5 0.01 0.001\n3 -0.5 0.01 0.001\n4 -0.5 0.01 0.001\n5 -0.5 0.01 0.001\n"}},
       2,
       "Error in cyclic file: every level that the faces of inflow group 1 take gives a flow out of the grid, "
       "against the water entering it over the group ("},
      {"a cyclic level against the flow",
       {{"control", channelStep("F 174 1\n")},
        {"koosurf", straightChannelKoosurf()},
        {"cyclic", "1 0.5 0.01 0.001\n2 0.5 0.01 0.001\n3 -0.5 0.01 0.001\n4 0.5 0.01 0.001\n5 0.5 0.01 0.001\n"}},
       1,
       "Warning: level 3 of the cyclic file (line 3) gives u = -0.5, against the water entering the grid over inflow "
       "group 1: the faces of that level take water out\n"},
      // A UTF-16 control without a byte-order mark whose title is not ASCII
      // is known by its NUL bytes.
      {"a UTF-16 control without a mark, with an umlaut in its title",
       {{"control", [] {
           // Written out here because utf16() would put the byte-order mark in front, and this row
           // is about a file that has none.
           std::string t;
           // The literal is split after \xDC because a hex escape takes in all hex digits that
           // follow, and the b and e of the title are such digits. The braces make a string of two
           // characters; with parentheses the first would be taken as a count of NULs. The cast
           // back to char is needed since braces refuse a narrowing conversion.
           for (unsigned char c : std::string("T \xDC" "berlauf\n") + channelStep()) t += std::string{static_cast<char>(c), '\0'};
           return t;
         }()},
        {"koosurf", straightChannelKoosurf()}},
       2,
       "Error in reading control file: line 1 cannot be read, the file is saved as UTF-16 (\"Unicode\" in many "
       "editors)\n",
       "nothing was computed"},
      {"a quoted spreadsheet control",
       {{"control", "\"F\",2,\"YW\"\n\"G\",1,23,8,5,1\n"}, {"koosurf", straightChannelKoosurf()}},
       2,
       "Error in reading control file: line 1 cannot be read, the letter F is joined to its values by \",\"\n",
       "nothing was computed"},
      // A data set refused at reading is not first named as one no
      // computation uses.
      {"G 2 0 0 0 0, refused and not named unused",
       {{"control", "G 2 0 0 0 0\nF 2 X\n"}},
       2,
       "G 2: the window i 0..0, j 0..0 must hold",
       "no computation uses this data set"},
      {"cyclic levels beyond the grid",
       {{"control", "G 1 20 10 11 1\nF 174 1\n"},
        {"cyclic", [] {
           std::string t;
           for (int n = 1; n <= 13; ++n) t += std::to_string(n) + " 0.5 0.01 0.001\n";
           return t;
         }()}},
       1,
       "Warning: line 12 of the cyclic file (12 0.5 0.01 0.001) and the lines after it are not read: the profile has "
       "11 levels, as many as the grid\n"
       "Have read 11 points from cyclic file\n"},
  };
  // The checks in this loop are EXPECT and not ASSERT, so a row that fails does not keep the later
  // rows from running; the trace tells which row a failure belongs to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that an optional file such as inflow, cyclic or inspace written
    // for one row does not take part in the next.
    CaseDir d;
    for (const auto& [name, text] : c.files) d.write(name, text);
    // One OpenMP thread keeps the order of sums and of log lines the same from run to run, which
    // matters as the texts are compared to the last digit. The run must come before the checks
    // below, which read the log it leaves.
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=1"}), c.status) << d.boogie();
    // Searches the log as written; the trimming further down serves only the check for absent
    // text. The text and the whole log are printed on failure, as a difference is often a single
    // number in a long line.
    EXPECT_NE(d.boogie().find(c.text), std::string::npos) << c.text << "\n---\n" << d.boogie();
    // Several rows forbid a broad text, such as the bare word "Warning" for the profile as meant,
    // which any unrelated warning of a short run would hit.
    if (!c.absent.empty()) {
      // A flow of one transient step has not carried its inflow through the
      // reach yet, nor solved its step in the few inner iterations it is
      // given, and the end of the flow says so: those lines are not about
      // the message under test.
      std::string log = d.boogie();
      // Both entries are beginnings of lines, and a log may hold one, both or neither of them.
      // Another warning that belongs to such short runs can be added to this list.
      for (const std::string& line : {kSectionsOffInflow, std::string("Warning: the only time step of the transient flow")}) {
        // Finds the first occurrence only; a second line with the same beginning would stay in the
        // log and count against `absent`.
        const std::size_t at = log.find(line);
        // Cuts up to the line break but leaves the break itself, so the lines before and after are
        // not joined into a text that neither held. If the log ends without a break, find gives
        // npos and the count becomes huge; erase then stops at the end of the string.
        if (at != std::string::npos) log.erase(at, log.find('\n', at) - at);
      }
      // Looks in the trimmed copy but prints the full log, so that the lines cut above can still
      // be read when the check fails.
      EXPECT_EQ(log.find(c.absent), std::string::npos) << c.absent << "\n---\n" << d.boogie();
    }
  }
}

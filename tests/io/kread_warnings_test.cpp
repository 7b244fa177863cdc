// Values of the control file that the reader does not take as written get a
// warning line in boogie, and the run goes on as the file's grammar says:
// run letters that never run, data sets that do not exist, a data set given
// twice, values that a data set drops. On the real engine.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"

namespace {

struct WarningCase {
  const char* name;
  std::string control;
  int status;
  std::vector<std::string> warnings;  // each must stand in the log; none at all when empty
  std::vector<std::string> absent = {};  // none of these may stand in the log
};

const std::vector<WarningCase>& warningCases() {
  static const std::vector<WarningCase> cases = {
      // Run letters: only the first ten characters after the number run.
      {"a letter after the tenth character", "F 2 TTTTTTTTTW\n", 1,
       {"Warning for F 2 in control: the letters \"W\" stand after the tenth character and do not run; only the "
        "first ten characters after the number (the blank and nine letters) are performed\n"}},
      {"X after the tenth character never ends the run", "F 2 TTTTTTTTTX\n", 1,
       {"Warning for F 2 in control: the letters \"X\" stand after the tenth character"}},
      {"a letter after a NUL", std::string("F 2 T\0X\n", 8), 1,
       {"Warning for F 2 in control: the run letters end at the byte 0, which is not printable; the letters \"X\" "
        "after it on the line do not run"}},
      {"letters beyond the 20th character", "F 2 TTTTTTTTTTTTTTTTTTTX\n", 1,
       {"Warning for F 2 in control: the letters \"TTTTTTTTTT\" stand after the tenth character",
        "Warning for F 2 in control: the run letters end at the 20th character; the letters \"X\" after it"}},
      {"letters up to the 20th character", "F 2 TTTTTTTTTTTTTTTTTTT\n", 1,
       {"Warning for F 2 in control: the letters \"TTTTTTTTTT\" stand after the tenth character"},
       {"the run letters end at"}},
      {"nine letters run without a word", "F 2 TTTTTTTTX\n", 0, {}},
      {"small letters and text after the letters", "F 2 T   run letters\n", 1,
       {"Warning for F 2 in control: the word \"run\" after a blank stands within the first ten characters; it runs "
        "nothing\n"}},

      // Data sets and letters that start nothing.
      {"a letter that starts no data set", "Z 1 2 3\n", 1,
       {"Warning: Z at line 1 of the control file is no data set (the letter Z starts none); it is skipped, and "
        "the values after it are read as free text\n"}},
      {"an F number above the table", "F 99999 1\n", 1,
       {"Warning for F 99999 in control: there is no such data set; it is skipped, and the values after it are "
        "read as free text\n"}},
      {"a negative F number", "F -1 1\n", 1, {"Warning for F -1 in control: there is no such data set"}},
      {"an F number missing from the table", "F 29 3\n", 1, {"Warning for F 29 in control: there is no such data set"}},
      {"G, H, K, P and W numbers no data set has", "G 99 1\nH 15 2\nK 0 1\nP 44 1\nW 3 1\n", 1,
       {"Warning for G 99 in control", "Warning for H 15 in control", "Warning for K 0 in control",
        "Warning for P 44 in control", "Warning for W 3 in control"}},
      {"a lone F", "T title\nF\n", 1,
       {"Warning: the letter F at line 2 of the control file is not followed by its data-set number; it starts no "
        "data set\n"}},
      // N with its distribution alone is a data set with too few values.
      {"N without its size", "N 0\n", 2, {"Error for N 0 in control: the data set needs 2 values and gives 0\n"},
       {"Warning: the letter N"}},
      {"a lone N", "T title\nN\n", 1,
       {"Warning: the letter N at line 2 of the control file is not followed by its data-set number; it starts no "
        "data set\n"}},
      {"upper-case words inside a title and lower-case text", "T A Run Of The Channel 2\nthis is text 3\n", 1, {}},

      // A data set given twice.
      {"F 24 twice", "F 24 6\nF 24 0\n", 1,
       {"Warning for F 24 in control: given again at line 2; its values replace those of line 1\n"}},
      {"F 237 for two groups", "F 237 1 5.0\nF 237 2 5.0\n", 1, {}},
      {"F 237 for one group twice", "F 237 3 1.0\nF 20 1\nF 237 3 2.0\n", 1,
       {"Warning for F 237 3 in control: given again at line 3; its values replace those of line 1\n"}},
      {"G 13 records add to the list", "G 13 0 2 3 2 3 2 3\nG 13 0 4 5 4 5 2 3\n", 1,
       {"Warning for G 13 in control: the type (first value) and the levels k1, k2"}},
      {"S of one size twice", "S 1 0.001 0.01\nS 1 0.002 0.01\n", 1, {"Warning for S 1 in control: given again"}},
      {"N of one size twice", "N 0 1 0.5\nN 0 1 1.0\n", 1, {"Warning for N 0 1 in control: given again"}},
      {"M of two sizes", "G 1 300 300 11 2\nM 1 1 0.1\nM 1 2 0.1\n", 1, {}},
      {"M of one size twice", "M 1 1 0.1\nM 1 1 0.2\n", 1, {"Warning for M 1 1 in control: given again"}},
      {"L with other counts", "L 2 1 2\nL 3 1 2 3\n", 1, {"Warning for L in control: given again at line 2"}},
      {"two titles", "T first\nT second\n", 1, {"Warning for T in control: given again at line 2"}},
      {"a data set inside the text after values", "F 20 1 F 2 X\n", 0, {}},

      // Values that a data set drops or reads otherwise than written.
      {"P 10 negative", "P 10 -1\n", 1,
       {"Warning for P 10 in control: the interval -1 is negative; the flow computation takes it as 1 and writes "
        "numbered result files every 1 iteration, as with P 10 1\n"}},
      {"P 10 positive", "P 10 5\n", 1, {}},
      {"P 9 without water-quality components", "P 9 2\n", 1,
       {"Warning for P 9 in control: the interval 2 of the component result files is not used: the run computes no "
        "water-quality component (F 50 0), so no compres file is written; P 9 only numbers the con2res files\n"}},
      {"P 9 with a component", "F 50 1\nP 9 2\n", 1, {}},
      {"letter E without water-quality components", "F 2 E\n", 1,
       {"Warning for F 2 in control: letter E writes the water-quality components to compres, and the run computes "
        "none (F 50 0): it writes nothing\n"}},
      {"P 10 zero", "P 10 0\n", 1, {}},
      // F 221 1 ends a transient flow at its first settled step.
      {"F 221 other than 0 and 1", "F 221 2\n", 1,
       {"Warning for F 221 in control: F 221 2 changes nothing: only 1 ends a transient flow at the first time step "
        "that has settled\n"}},
      {"F 221 1 in a steady flow", "F 221 1\n", 1,
       {"Warning for F 221 in control: F 221 1 ends a transient flow (F 33 with a time step above 1e-8 s) at the "
        "first time step that has settled, and this flow is steady: it stops at convergence without it (or runs its "
        "K 1 iterations under F 68 1 and 3). F 221 1 changes nothing\n"}},
      {"F 221 1 in a transient flow", "F 221 1\nF 33 10 20\n", 1, {}},
      {"F 221 1 in the sediment loop under the fast driver", "F 2 S\nF 37 2\nF 221 1\nF 33 10 20\nF 170 1\n", 2,
       {"Warning for F 221 in control: F 221 1 ends a transient flow of letter W at its first settled time step, and "
        "the flow of a step of the sediment loop at convergence only under the main and the modular drivers and grid "
        "sequencing; this run has no letter W, and its sediment loop solves its flow with the fast driver (F 170 1, "
        "F 68 0), whose steps end their iterations at F 54: F 221 1 changes nothing\n"}},
      {"F 221 1 in the sediment loop under the depth-averaged driver", "F 2 S\nF 37 2\nF 221 1\nF 33 10 20\nF 68 1\n",
       2, {"its sediment loop solves its flow with the depth-averaged driver (F 170 0, F 68 1)"}},
      {"F 221 1 in the sediment loop under the main driver", "F 2 S\nF 37 2\nF 221 1\nF 33 10 20\n", 2, {},
       {"Warning for F 221"}},
      {"F 221 1 in the sediment loop under grid sequencing", "F 2 S\nF 37 2\nF 221 1\nF 33 10 20\nF 152 2\n", 2, {},
       {"Warning for F 221"}},
      {"F 329 with a value outside", "F 329 -1 1 0\n", 1,
       {"Have read 0 integers from the F 329 data set\n",
        "Warning for F 329 in control: the value -1 is outside 0..199; it and the values after it are not read, "
        "and the entries from no. 1 on keep their defaults\n"}},
      {"F 329 stops at 250", "F 329 3 0 12 250 4\n", 1,
       {"Have read 3 integers from the F 329 data set\n",
        "Warning for F 329 in control: the value 250 is outside 0..199; it and the values after it are not read, "
        "and the entries from no. 4 on keep their defaults\n"}},
      {"F 329 with 21 integers", "F 329 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 6\n", 1,
       {"Have read 20 integers from the F 329 data set\n",
        "Warning for F 329 in control: only 20 integers are read; the values after the twentieth on its line are "
        "read as free text\n"}},
      {"F 329 within its range", "F 329 1 0 0 0 1 1 1 0 0\n", 1, {}},
      {"F 329 at both ends of its range", "F 329 0 199\n", 1, {}},
      {"F 329 with 20 integers", "F 329 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 1, {}},
      {"G 24 with a letter no plot file knows", "G 24 2 z 1 0 @ 1 0\n", 1,
       {"Warning for G 24 in control: variable no. 2, letter '@', is no variable of the plot files; they write it "
        "as zeros named \"Error\"\n"}},
      {"G 24 with known letters", "G 24 3 z 1 0 v 1 0 Z 104 0 0\n", 1, {}},
  };
  return cases;
}

// The warning lines of the control-file reader in a log (they name a data
// set "in control" or a line "of the control file").
std::string warningsOf(const std::string& log) {
  std::istringstream in(log);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find("Warning") != std::string::npos &&
        (line.find(" in control") != std::string::npos || line.find("of the control file") != std::string::npos))
      out += line + "\n";
  return out;
}

}  // namespace

TEST(ControlWarnings, EachValueNotTakenAsWrittenIsNamed) {
  for (const WarningCase& c : warningCases()) {
    SCOPED_TRACE(c.name);
    const CaseResult r = runControl(c.control);
    EXPECT_EQ(r.status, c.status) << r.boogie;
    for (const std::string& w : c.warnings) EXPECT_TRUE(r.has(w)) << w << "\n" << r.boogie;
    for (const std::string& w : c.absent) EXPECT_FALSE(r.has(w)) << w << "\n" << r.boogie;
    if (c.warnings.empty()) {
      EXPECT_EQ(warningsOf(r.boogie), "") << r.boogie;
    }
  }
}

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// The channel example (or another: the flat rough channel, whose K 1 8000
// stands for the channel's K 1 6000) with a few flow iterations and its
// control lines edited.
CaseResult runChannel(const std::string& from, const std::string& to, const std::string& extra = "",
                      const char* example = nullptr) {
  CaseDir d;
  const std::string dir = example ? std::string(TOVAK_SOURCE_DIR) + "/examples/" + example + "/" : kChannel;
  d.write("koosurf", readTextFile(dir + "koosurf"));
  std::string control = readTextFile(dir + "control");
  if (example) control = replacedOnce(control, "K 1 8000\n", "K 1 6000\n");
  control = replacedOnce(control, "K 1 6000\n", "K 1 5\n");
  control = replacedOnce(control, from, to) + extra;
  d.write("control", control);
  const int status = d.run();
  return {status, d.boogie()};
}

}  // namespace

// On the example: W after the tenth character never computes the flow, and
// the log says why; the example itself gets no warning.
TEST(ControlWarnings, RunLettersBeyondTheTenthOnTheChannelExample) {
  const CaseResult plain = runChannel("F 2 YW\n", "F 2 YW\n");
  EXPECT_EQ(plain.status, 1) << plain.boogie;
  EXPECT_EQ(warningsOf(plain.boogie), "") << plain.boogie;
  EXPECT_TRUE(plain.has("Iter: 5,")) << plain.boogie;

  const CaseResult late = runChannel("F 2 YW\n", "F 2 TTTTTTTTYW\n");
  EXPECT_EQ(late.status, 1) << late.boogie;
  EXPECT_TRUE(late.has("Warning for F 2 in control: the letters \"W\" stand after the tenth character and do not run"))
      << late.boogie;
  // The grid is generated (Y), the flow never computed (W).
  EXPECT_TRUE(late.has("End Unstructure 900 cells")) << late.boogie;
  EXPECT_FALSE(late.has("Iter: ")) << late.boogie;
}

// On the example: data sets that do not exist, a data set given twice and a
// discharge for a group the grid does not have are named; the flow runs.
TEST(ControlWarnings, UnknownAndRepeatedDataSetsOnTheChannelExample) {
  const CaseResult r = runChannel("F 2 YW\n", "F 2 YW\n", "Z 1 2 3\nF 99999 1\nF 16 0.02\nF 237 9 3.0\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
  EXPECT_TRUE(r.has("Warning: Z at line 16 of the control file is no data set")) << r.boogie;
  EXPECT_TRUE(r.has("Warning for F 99999 in control: there is no such data set")) << r.boogie;
  EXPECT_TRUE(r.has("Warning for F 16 in control: given again at line 18; its values replace those of line 9\n"))
      << r.boogie;
  EXPECT_TRUE(r.has("Warning for F 237 9 in control: discharge group 9 has no faces in the grid; its discharge of 3 "
                    "m3/s is not used\n"))
      << r.boogie;
  EXPECT_TRUE(r.has("Iter: 5,")) << r.boogie;
}

// Values with which the channel's flow cannot work, on the real engine: each
// is refused before the flow (status 2, no iteration) or named at reading
// (the run goes on), and its neighbours that can work pass without a word.
//   - F 15 without a wall-law family, and F 120, leave the bed and the walls
//     without friction (the fast driver applies its own rough law whatever
//     F 15 says, and F 305 1 and 2 their own laws);
//   - a limit or a vertical multiplier of 0 takes the eddy viscosity away
//     (F 88, F 149, F 544), as a constant viscosity without F 34 does;
//   - F 121 leaves the turbulence without its sinks, for a module this
//     engine does not load;
//   - F 258 without a module's value leaves out every pressure correction;
//     the pressure filter of F 372 1 beside the block correction of the
//     pressure (the channel's K 5 0 0 0 1 0 0) is named;
//   - F 181 (the weight of water of 1..3, the slope source of 4) holds the
//     top cells to a surface pressure the channel's lid (K 2 0 0) does not
//     give, and that the classic update and the steady methods of F 36 move
//     the surface by;
//   - F 171 1 divides by the diagonal before its neighbour sums, which a
//     steady flow leaves without a time term; F 171 2 stops a steady flow on
//     a field that does not keep its continuity.
TEST(ControlWarnings, ValuesThatCannotWorkOnTheChannelAreNamedBeforeTheFlow) {
  struct Row {
    const char* from;  // the example's line the row replaces
    const char* to;
    const char* lines;    // added at the end
    int status;           // 2: refused before the flow
    const char* present;  // must stand in the log, or nullptr
    const char* absent;   // must not stand in the log, or nullptr
    const char* example = nullptr;  // another example than the channel
  };
  const char* kLimit = "K 1 6000\n";
  const char* kOne = "K 1 1\n";
  const char* kNoWallWord = "Warning for F 15 in control";
  const Row rows[] = {
      {kLimit, kOne, "F 15 20\n", 1,
       "Warning for F 15 in control: F 15 20 is no wall-law family (F 15 0 and 11 the standard law, 5, 8, 9 and 19 "
       "the others): the cells at the bed and the walls get no wall terms",
       nullptr},
      {kLimit, kOne, "F 15 3\n", 1,
       "so the flow feels no friction there, and a river's flow does not converge with it or runs as a plug", nullptr},
      {kLimit, kOne, "F 120 1\n", 1,
       "Warning for F 120 in control: F 120 sets the wall law to none (F 15 1000): the cells at the bed and the walls "
       "get no wall terms, so the flow feels no friction there, and a river's flow does not converge with it or runs as a plug",
       nullptr},
      {kLimit, kOne, "F 15 0\n", 1, nullptr, kNoWallWord},
      {kLimit, kOne, "F 15 5\n", 1, nullptr, kNoWallWord},
      {kLimit, kOne, "F 15 8\n", 1, nullptr, kNoWallWord},
      {kLimit, kOne, "F 15 9\n", 1, nullptr, kNoWallWord},
      {kLimit, kOne, "F 15 11\n", 1, nullptr, kNoWallWord},
      {kLimit, kOne, "F 15 19\n", 1, nullptr, kNoWallWord},
      // The fast driver applies its own rough law: the value changes nothing.
      {kLimit, kOne, "F 15 3\nF 170 1\n", 1, "Warning for F 15 in control: F 15 3 changes nothing: the fast driver",
       "is no wall-law family"},
      // The column filters of F 426 against the hydrostatic pressure, which
      // the pressures hold only with the weight of the water (F 181 1..3, set
      // by the transient surface methods); other drivers and values are the
      // table of unused values' to name.
      {kLimit, kOne, "F 426 2\n", 1,
       "Warning for F 426 in control: F 426 2 caps each pressure at twice the hydrostatic one, and the pressures of "
       "this flow hold no weight of the water (F 181 0)",
       nullptr},
      {kLimit, kOne, "F 426 1\n", 1, "F 426 1 scales a slow column towards the hydrostatic bed pressure, and", nullptr},
      {kLimit, kOne, "F 426 2\nF 328 1\n", 1, nullptr, "hold no weight of the water"},
      // The piezometric pressure forces of F 114 1 and 2 hold the water at
      // rest only where the pressures hold its weight (F 181 1..3, set by the
      // transient surfaces): refused without it, where they would act. The
      // fast driver takes a force of its own, and the depth-averaged block
      // one cell a column, whose grid-line differences are horizontal.
      {kLimit, kOne, "F 114 1\n", 2,
       "Error for F 114 in control\nF 114 1 takes the pressure differences of p + 9810 z (the piezometric "
       "pressure) along the grid lines, which holds the water at rest only where the pressures hold the weight of "
       "the water (F 181 1 to 3, which the transient surfaces of F 36 1 and 11 to 19 set). The pressures of this "
       "flow hold none (F 181 0)",
       "Iter: 1,"},
      {kLimit, kOne, "F 114 2\nF 68 1\n", 2, "Error for F 114 in control\nF 114 2 takes the pressure differences",
       "Iter: 1,"},
      {kLimit, kOne, "F 114 2\nF 328 1\n", 2, "Error for F 114 in control", "Iter: 1,"},
      {kLimit, kOne, "F 114 2\nF 170 1\n", 1, "Iter: 1,", "Error for F 114"},
      {kLimit, kOne, "F 114 1\nF 68 3\n", 1, "Iter: 1,", "Error for F 114"},
      {kLimit, kOne, "F 114 5\n", 1, "Iter: 1,", "Error for F 114"},
      // Where no grid line slopes (the rough channel: a flat bed under a
      // level lid) the added term is 0: the flow runs. Its sediment loop and
      // a moving surface tilt the lines, refused at reading; the channel's
      // grid names its steepest line before the flow.
      {kLimit, kOne, "F 114 1\n", 1, "Iter: 1,", "Error for F 114", "rough-channel"},
      {kLimit, kOne, "F 114 2\n", 1, "Iter: 1,", "Error for F 114", "rough-channel"},
      {"F 2 YW\n", "F 2 YS\n", "F 114 1\nF 33 1.0 10\nF 37 2\n", 2,
       "and the bed changes of the sediment loop (run letter S) tilt the grid lines that follow the bed. Use F 114 0",
       nullptr, "rough-channel"},
      {"K 2 0 0\n", "K 2 0 1\n", "F 114 2\nF 36 4\nG 6 1 0 0 0.1 1.0\nF 91 41 6\nK 1 1\n", 2,
       "and the moving water surface (K 2 second value 1) tilts the grid lines that follow it. Use F 114 0", nullptr,
       "rough-channel"},
      {kLimit, kOne, "F 114 1\n", 2, "and the grid of this flow has sloping lines (the steepest, from the cell at x ",
       "Iter: 1,"},
      {kLimit, kOne, "F 114 3\n", 1, "Iter: 1,", "Error for F 114"},
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 114 2\nK 1 1\n", 2, "Iter: 1,",
       "Error for F 114"},
      // F 181 2 and 3 hold the weight of the water as 1 does (shared
      // otherwise between cells of unequal volumes), written after the
      // surface method that set 1.
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 181 2\nF 114 2\nK 1 1\n", 2, "Iter: 1,",
       "Error for F 114"},
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 181 3\nF 114 2\nK 1 1\n", 2, "Iter: 1,",
       "Error for F 114"},
      // F 482 1 leaves the time term out of a transient run: each step is
      // the steady flow, which the reading says; a steady run is the table of
      // unused values' to name.
      {kLimit, "K 1 2\n", "F 33 10 20\nF 482 1\n", 1,
       "Warning for F 482 in control: F 482 1 leaves out the time term: each time step of this transient run solves "
       "the steady flow of its boundary values, so its results are no history from the start",
       nullptr},
      {kLimit, kOne, "F 482 1\n", 1, "Warning for F 482 in control: F 482 1 changes nothing", "each time step of"},
      {kLimit, "K 1 2\n", "F 33 10 20\nF 482 2\n", 1, nullptr, "each time step of"},
      {kLimit, kOne, "F 426 4\n", 1, "selects no filter (1 to 3 do)", "hold no weight of the water"},
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 426 3\nK 1 1\n", 2, "Iter: 1,",
       "hold no weight of the water"},
      // Only F 305 1 and 2 hand the wall terms to implementations of their
      // own: 10 leaves them to F 15, and 20 there still names no family.
      {kLimit, kOne, "F 305 10\nF 15 20\n", 1, "Warning for F 15 in control: F 15 20 is no wall-law family", nullptr},
      {kLimit, kOne, "F 120 1\nF 170 1\n", 1, "Warning for F 120 in control: F 120 1 changes nothing: it takes the "
       "wall law away from the cells at the bed and the walls (F 15 1000), and the fast driver of F 170 gives those "
       "cells its own rough wall law whatever F 15 and F 120 say\n", "F 120 sets the wall law to none"},
      {kLimit, kOne, "F 88 0\n", 1,
       "Warning for F 88 in control: F 88 0 (the limit of the eddy viscosity) takes the eddy viscosity away: the flow "
       "is laminar everywhere (viscosity 0.001, F 72 plus F 34)",
       nullptr},
      {kLimit, kOne, "F 149 0 1\n", 1,
       "Warning for F 149 in control: F 149 0 (the multiplier of the vertical eddy viscosity) takes the eddy "
       "viscosity away: the flow is laminar in the vertical",
       nullptr},
      {kLimit, kOne, "F 544 0 1\n", 1,
       "Warning for F 544 in control: F 544 0 (the multiplier of the vertical eddy viscosity of the velocities) takes "
       "the eddy viscosity away",
       nullptr},
      // The depth-averaged driver's block has no vertical faces inside a
      // column: there the vertical multipliers change nothing, and say so.
      {kLimit, kOne, "F 149 0 1\nF 68 3\n", 1,
       "Warning for F 149 in control: F 149 0 (the multiplier of the vertical eddy viscosity) changes nothing: every "
       "flow of this run is the depth-averaged driver's (F 68 3), whose block has one cell per water column and no "
       "vertical faces inside a column",
       "takes the eddy viscosity away"},
      {kLimit, kOne, "F 149 2 1\nF 68 3\n", 1, "Warning for F 149 in control: F 149 2 (the multiplier", nullptr},
      {kLimit, kOne, "F 544 0.5 1\nF 68 3\n", 1,
       "Warning for F 544 in control: F 544 0.5 (the multiplier of the vertical eddy viscosity of the velocities) "
       "changes nothing",
       nullptr},
      {kLimit, kOne, "F 149 1 2\nF 68 3\n", 1, nullptr, "Warning for F 149"},
      // The depth-averaged driver takes the wind as a stress along its
      // direction alone: none without a direction, next to none below 1 mm/s.
      {kLimit, kOne, "F 52 1000 0 0\nF 68 3\n", 1,
       "Warning for F 52 in control: F 52 1000 0 0 changes nothing: every flow of this run is the depth-averaged "
       "driver's (F 68 3), which takes the wind as a stress of its speed along its direction (second and third "
       "values) on the top faces alone, and this wind has no direction\n",
       nullptr},
      {kLimit, kOne, "F 52 1e-07 1 0\nF 68 3\n", 1,
       "F 52 1e-07 1 0 changes nothing: every flow of this run is the depth-averaged driver's (F 68 3), which takes "
       "the wind as a stress of its speed along its direction (second and third values) on the top faces alone, and "
       "a wind below 1 mm/s drives next to no stress\n",
       nullptr},
      {kLimit, kOne, "F 52 10 1 0\nF 68 3\n", 1, nullptr, "Warning for F 52"},
      {kLimit, kOne, "F 52 1000 0 0\nF 68 1\n", 1, nullptr, "Warning for F 52"},
      {kLimit, kOne, "F 52 1000 0 0\n", 1, nullptr, "Warning for F 52"},
      {kLimit, kOne, "F 71 3\nF 68 3\n", 1,
       "Warning for F 71 in control: F 71 3 (the molecular viscosity alone on the vertical faces) changes nothing: "
       "every flow of this run is the depth-averaged driver's (F 68 3)",
       "takes the eddy viscosity away"},
      // Every cell of the depth-averaged block lies on the bed: the wall laws
      // clear the production that F 71 3 keeps plain and F 272 1 forms, and
      // the epsilon terms of F 275 (all but where F 70 5 leaves the bed
      // open, or model 3 sets both quantities from the wall law).
      {kLimit, kOne, "F 71 3\nF 272 1\nF 68 3\n", 1,
       "Warning for F 71 in control: F 71 3 (the molecular viscosity alone on the vertical faces) changes nothing",
       nullptr},
      {kLimit, kOne, "F 71 3\nF 272 1\nF 70 5\nF 68 3\n", 1, nullptr, "Warning for F 71 in control: F 71 3 (the"},
      {kLimit, kOne, "F 272 1\nF 68 3\n", 1,
       "Warning for F 272 in control: F 272 1 (the Kato-Launder form of the production of k) changes nothing: every "
       "flow of this run is the depth-averaged driver's (F 68 3), whose block has one cell per water column from the "
       "bed to the surface, and the wall laws give every cell at the bed its own production of k in place of the one "
       "of the k-epsilon equations\n",
       nullptr},
      {kLimit, kOne, "F 272 1\nF 68 1\n", 1, nullptr, "Warning for F 272"},
      {kLimit, kOne, "F 272 1\nF 70 5\nF 68 3\n", 1, nullptr, "Warning for F 272"},
      {kLimit, kOne, "F 272 1\nF 24 3\nF 68 3\n", 1, nullptr, "Warning for F 272"},
      {kLimit, kOne, "F 272 1\nF 71 1\nF 68 3\n", 1, nullptr, "Warning for F 272"},
      {kLimit, kOne, "F 275 0 1.92\nF 68 3\n", 1,
       "Warning for F 275 in control: F 275 0 1.92 (the constants C1 and C2 of the epsilon equation) changes "
       "nothing: every flow of this run is the depth-averaged driver's (F 68 3), whose block has one cell per water "
       "column from the bed to the surface, and the wall laws give every cell at the bed its own epsilon and "
       "production of k in place of the one of the k-epsilon equations\n",
       nullptr},
      {kLimit, kOne, "F 275 1.44 2.5\nF 68 3\n", 1, "Warning for F 275 in control: F 275 1.44 2.5 (the", nullptr},
      {kLimit, kOne, "F 275 1.44 1.92\nF 68 3\n", 1, nullptr, "Warning for F 275"},
      {kLimit, kOne, "F 275 2.88 1.92\nF 68 1\n", 1, nullptr, "Warning for F 275"},
      {kLimit, kOne, "F 275 2.88 1.92\nF 70 5\nF 68 3\n", 1, nullptr, "Warning for F 275"},
      {kLimit, kOne, "F 275 2.88 1.92\nF 68 3\nF 152 2\n", 1, nullptr, "Warning for F 275"},
      {kLimit, kOne, "F 149 2 1\nF 68 1\n", 1, nullptr, "Warning for F 149"},
      {kLimit, kOne, "F 544 0 1\nF 68 1\n", 1, "F 544 0 (the multiplier of the vertical eddy viscosity of the "
       "velocities) takes the eddy viscosity away", "changes nothing: every flow"},
      // With the k and epsilon equations F 71 3 leaves no one answer: refused
      // before the flow; a constant viscosity solves no k and is warned of.
      {kLimit, kOne, "F 71 3\n", 2,
       "Error for F 71 in control\nF 71 3 keeps the molecular viscosity alone (F 72, 0.001) on the vertical faces "
       "of every equation, whatever the water's density, and with the k and epsilon equations of F 24 0 their "
       "vertical exchange too: they have no one answer",
       "Warning for F 71"},
      {"F 2 YW\n", "F 2 YS\n", "F 71 3\nF 33 1.0 10\nF 37 2\nK 1 1\n", 2, "Error for F 71 in control\nF 71 3 keeps",
       nullptr},
      {kLimit, kOne, "F 71 3\nF 24 6\n", 1,
       "Warning for F 71 in control: F 71 3 takes the eddy viscosity away on the vertical faces, whatever the water's "
       "density: the flow is laminar in the vertical (viscosity 0.001, F 72), and a river's flow does not converge "
       "with it",
       "Error for F 71"},
      {kLimit, kOne, "F 71 2\n", 1, nullptr, "takes the eddy viscosity away"},
      {kLimit, kOne, "F 272 10\n", 2,
       "Error for F 272 in control\nF 272 10 selects no form of the production of k (0 the plain form, 1 the "
       "Kato-Launder form)",
       nullptr},
      {kLimit, kOne, "F 272 2\nF 24 1\n", 2, "Error for F 272 in control", nullptr},
      {kLimit, kOne, "F 272 1\n", 1, nullptr, "Error for F 272"},
      {kLimit, kOne, "F 257 2\n", 1,
       "Warning for F 257 in control: F 257 2 writes every grid file of the run to unstruc.dbg and every flow result "
       "to result.csh, the names of the files of a flow that diverged, also where the flow converges; F 257 1 writes "
       "them so only after a flow diverged\n",
       nullptr},
      {kLimit, kOne, "F 257 3\n", 1, "F 257 3 writes every grid file of the run to unstruc.dbg, the names", nullptr},
      {kLimit, kOne, "F 257 1\n", 1, nullptr, "Warning for F 257"},
      {kLimit, kOne, "F 272 10\nF 71 4\n", 1, nullptr, "Error for F 272"},
      {kLimit, kOne, "F 272 10\nF 24 4\nF 34 0.01\n", 1, nullptr, "Error for F 272"},
      {kLimit, kOne, "F 272 10\nF 170 1\n", 1,
       "Warning for F 272 in control: F 272 10 changes nothing: the fast driver of F 170 forms the production of k",
       "Error for F 272"},
      {kLimit, kOne, "F 69 0 0 0 1 0 0 0\n", 1,
       "Warning for F 69 in control: the fourth value 1 sets the vertical fluxes of the columns from their cells' "
       "mass defects and leaves out the vertical momentum equation: on the channel example the steady flow of letter "
       "W keeps a continuity residual of 2e-2 after 6 000 iterations (7e-3 after 30 000), and a river's flow does not "
       "converge with it",
       nullptr},
      {kLimit, kOne, "F 69 0 0 0 1 0 0 0\nF 68 1\n", 1, nullptr, "the fourth value 1 sets the vertical fluxes"},
      {kLimit, kOne, "F 69 0 0 0 1 0 0 0\nF 33 10 20\n", 1, nullptr, "the fourth value 1 sets the vertical fluxes"},
      {kLimit, kOne, "F 69 0 0 0 0 0 0 0\n", 1, nullptr, "the fourth value 1 sets the vertical fluxes"},
      {kLimit, kOne, "F 88 0.001\n", 1, nullptr, "takes the eddy viscosity away"},
      {kLimit, kOne, "F 149 1 0\n", 1, nullptr, "takes the eddy viscosity away"},
      {kLimit, kOne, "F 544 0.5 1\n", 1, nullptr, "takes the eddy viscosity away"},
      {kLimit, kOne, "F 121 1\n", 2,
       "Error for F 121 in control\nF 121 1 leaves the k and epsilon equations without their sink terms and the "
       "vertical eddy viscosity unset, for a user module to supply, and this engine loads none",
       nullptr},
      {"F 2 YW\n", "F 2 Y\n", "F 121 1\n", 1, nullptr, "Error for F 121"},
      {kLimit, kOne, "F 258 2\n", 2,
       "Error for F 258 in control\nF 258 2 leaves out every correction of the pressure step", nullptr},
      // 100 and 101 set the pressure from the mass defect and correct nothing
      // after it: the channel diverged at its fourth iteration.
      {kLimit, kOne, "F 258 100\n", 2,
       "Error for F 258 in control\nF 258 100 sets the pressure of each cell 0.2 times its mass defect and leaves out "
       "the corrections of the face fluxes and the velocities",
       nullptr},
      {kLimit, kOne, "F 258 101\n", 2, "Error for F 258 in control\nF 258 101 adds to the pressure of each cell",
       nullptr},
      {kLimit, kOne, "F 372 1\n", 1,
       "Warning for F 372 in control: the pressure filter of F 372 1 beside the block correction of the pressure "
       "correction (K 5, fourth value 1)",
       nullptr},
      {"K 5 0 0 0 1 0 0\n", "K 5 0 0 0 0 0 0\n", "F 372 1\nK 1 1\n", 1, nullptr, "Warning for F 372"},
      {kLimit, kOne, "F 181 1\n", 2,
       "F 181 1 adds the weight of the water to the vertical velocity and holds each column's top cell to the "
       "surface pressure, and K 2 (second value 0) keeps the surface under a fixed lid, which gives no such pressure",
       nullptr},
      {kLimit, kOne, "F 181 3\n", 2,
       "holds each column's top cell to the surface pressure, and K 2 (second value 0) keeps the surface under a "
       "fixed lid, which gives no such pressure",
       nullptr},
      {kLimit, kOne, "F 181 4\n", 2,
       "F 181 4 adds the constant-slope source of F 505 to u and holds each column's top cell to the surface "
       "pressure, and K 2 (second value 0) keeps the surface under a fixed lid",
       nullptr},
      // With a moving surface the classic update and the steady methods of
      // F 36 move it by the top cells' pressure that F 181 holds: 2.3..4.3
      // m3/s for 5 after 2 000 iterations (classic, F 36 2 and 21), and the
      // advice to give K 2 0 1 that the lid's refusal once gave did not
      // help. The transient methods of F 36 1 and 11..19 set F 181 1
      // themselves.
      {"K 2 0 0\n", "K 2 0 1\n", "F 181 1\nK 1 1\n", 2,
       "F 181 1 adds the weight of the water to the vertical velocity and holds each column's top cell to the "
       "surface pressure, and the classic update of G 6 moves the surface by that pressure, not by the water the "
       "top cells gain: a flow through the reach (F 237) loses water and does not converge. Leave out F 181",
       nullptr},
      {"K 2 0 0\n", "K 2 0 1\n", "F 181 2\nF 36 21\nK 1 1\n", 2,
       "and F 36 21 moves the surface by that pressure, not by the water the top cells gain", nullptr},
      // F 36 16 with its own F 181 passes the reading and computes; its
      // single step on this channel then fails the whole-run water check
      // (its levels store water the flow did not bring).
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 181 1\nK 1 1\n", 2, "Iter: 1,",
       "Error for F 181"},
      // An F 181 0 after the transient method takes its weight away again:
      // the flat flume then lost 6.4 % of its discharge through the surface.
      // Written before F 36 it is overruled and computes.
      {"K 2 0 0\n", "K 2 0 1\n", "F 36 16\nF 179 0 0\nF 33 0.5 5\nF 181 0\nK 1 1\n", 2,
       "Error for F 181 in control\nF 181 0 takes away the weight of the water that F 36 16 sets (F 181 1): the top "
       "cells are held to no surface pressure",
       "Iter: 1,"},
      {"K 2 0 0\n", "K 2 0 1\n", "F 181 0\nF 36 16\nF 179 0 0\nF 33 0.5 5\nK 1 1\n", 2, "Iter: 1,",
       "takes away the weight"},
      // F 17 and F 33 both set the time step: the later line's holds, and
      // a step of F 17 below 1e-8 s makes the flow steady.
      {kLimit, "K 1 2\n", "F 33 10 20\nF 17 1e-10\n", 1,
       "Warning for F 17 in control: F 17 and F 33 both set the time step, and the later line's holds: 1e-10 s "
       "(F 17); the time step of F 33 is not used, and a time step of at most 1e-8 s makes the flow steady",
       nullptr},
      {kLimit, "K 1 2\n", "F 17 1e-10\nF 33 1 20\n", 1,
       "Warning for F 33 in control: F 17 and F 33 both set the time step, and the later line's holds: 1 s (F 33); "
       "the time step of F 17 is not used\n",
       nullptr},
      {kLimit, "K 1 2\n", "F 33 1 20\n", 1, nullptr, "both set the time step"},
      // The free-surface storage of F 271 divides by the time step: the
      // flume lost its continuity or diverged in a steady flow.
      {kLimit, kOne, "F 271 2\n", 2,
       "Error for F 271 in control\nF 271 2 adds the free-surface storage of each column to the pressure correction "
       "over the time step, and run letter W computes a steady flow",
       nullptr},
      // Under a fixed surface the level change it books leaves the flow.
      {kLimit, "K 1 2\n", "F 271 1\nF 33 1.0 10\n", 2,
       "Error for F 271 in control\nF 271 1 takes the level change it books for each column out of the continuity "
       "of the column's cells, and the water surface is fixed (F 36 0)",
       "Iter: 1,"},
      {kLimit, "K 1 2\n", "F 271 2\nF 33 1.0 10\n", 2, "and the water surface is fixed (F 36 0)", "Iter: 1,"},
      {kLimit, kOne, "F 171 1\n", 2,
       "Error for F 171 in control\nF 171 1 takes the velocity relaxation over the diagonal of each cell before its "
       "neighbour sums, and run letter W computes a steady flow",
       nullptr},
      {kLimit, "K 1 2\n", "F 171 1\nF 33 1.0 10\n", 1, nullptr, "Error for F 171"},
      {kLimit, kOne, "F 171 2\n", 2,
       "Error for F 171 in control\nF 171 2 solves the pressure from the predicted velocities and leaves it alone in "
       "the correction after the momentum step, and run letter W computes a steady flow",
       nullptr},
      {kLimit, "K 1 2\n", "F 171 2\nF 33 1.0 10\n", 1, nullptr, "Error for F 171"},
      {kLimit, kOne, "F 171 3\n", 1, nullptr, "Error for F 171"},
      // The predictors of F 171 4 and 5 keep no face flux's continuity: 4
      // diverged on the steady channel at iteration 6 and runs in steps of
      // 1 s; 5 diverged in every flow tried, steady and transient, and in the
      // sediment loop as well.
      {kLimit, kOne, "F 171 4\n", 2,
       "Error for F 171 in control\nF 171 4 solves the momentum equations under the pressure of the predicted "
       "velocities and corrects neither them nor the face fluxes toward continuity, and run letter W computes a "
       "steady flow",
       nullptr},
      {kLimit, "K 1 2\n", "F 171 4\nF 33 1.0 10\n", 1, nullptr, "Error for F 171"},
      {kLimit, kOne, "F 171 5\n", 2, "Error for F 171 in control\nF 171 5 solves no momentum equation", nullptr},
      {kLimit, kOne, "F 171 5\nF 33 0.1 10\n", 2, "Error for F 171 in control\nF 171 5 solves no momentum equation",
       nullptr},
      {"F 2 YW\n", "F 2 YS\n", "F 171 5\nF 33 1.0 10\n", 2,
       "Error for F 171 in control\nF 171 5 solves no momentum equation", nullptr},
      {kLimit, kOne, "F 171 5\nF 33 1.0 10\nF 170 1\n", 1, nullptr, "Error for F 171"},
      // F 69's fourth value 3..5 under a three-dimensional driver: the
      // channel diverges or loses its continuity; the hydrostatic driver
      // takes it, and 1 converges.
      {kLimit, kOne, "F 69 0 0 0 3 0 0 0\n", 2,
       "Error for F 69 in control\nThe fourth value 3 sets the vertical fluxes of the columns from their cells' mass "
       "defects and leaves out the vertical momentum equation, and run letter W computes the flow with a "
       "three-dimensional driver",
       nullptr},
      {kLimit, kOne, "F 69 0 0 0 5 0 0 0\nF 170 1\n", 2, "Error for F 69 in control\nThe fourth value 5", nullptr},
      {kLimit, kOne, "F 69 0 0 0 4 0 0 0\nF 328 1\n", 2, "Error for F 69 in control\nThe fourth value 4", nullptr},
      {kLimit, kOne, "F 69 0 0 0 4 0 0 0\nF 68 1\n", 1, nullptr, "Error for F 69"},
      {kLimit, kOne, "F 69 0 0 0 1 0 0 0\n", 1, nullptr, "Error for F 69"},
      // K 6's scheme for w under the drivers that solve no momentum for w.
      {kLimit, kOne, "K 6 0 0 1 0 0 0\nF 68 1\n", 1,
       "Warning for K 6 in control: the third value 1 (the convection scheme of w) is not used: the hydrostatic "
       "driver of F 68 1 solves no momentum equation for w (its w comes from continuity). It needs the main, the "
       "modular or the fast driver\n",
       nullptr},
      {kLimit, kOne, "K 6 0 0 14 0 0 0\nF 68 3\n", 1,
       "Warning for K 6 in control: the third value 14 (the convection scheme of w) is not used: the "
       "depth-averaged driver of F 68 3 solves no momentum equation for w (its w is 0)",
       nullptr},
      {kLimit, kOne, "K 6 1 1 0 0 0 0\nF 68 1\n", 1, nullptr, "Warning for K 6"},
      {kLimit, kOne, "K 6 0 0 1 0 0 0\n", 1, nullptr, "Warning for K 6"},
      {kLimit, kOne, "K 6 0 0 1 0 0 0\nF 68 1\nF 328 1\n", 1, nullptr, "Warning for K 6"},
      // Second-order k and epsilon under relaxation factors above 0.6: the
      // channel's 0.7 ends its iterations unconverged, 0.6 converges.
      {kLimit, kOne, "K 6 1 1 1 0 1 1\n", 1,
       "Warning for K 6 in control: second-order convection of k (value 5 of K 6) with its relaxation factor 0.7 "
       "(value 5 of K 3), above 0.6: the flow may not converge under these factors",
       nullptr},
      {kLimit, kOne, "K 6 0 0 0 0 0 1\nK 3 0.8 0.8 0.8 0.2 0.5 0.7\n", 1,
       "Warning for K 6 in control: second-order convection of epsilon (value 6 of K 6) with its relaxation factor "
       "0.7 (value 6 of K 3)",
       nullptr},
      {kLimit, kOne, "K 6 1 1 1 0 1 1\nK 3 0.8 0.8 0.8 0.2 0.6 0.6\n", 1, nullptr, "Warning for K 6"},
      {kLimit, kOne, "K 6 1 1 1 0 0 0\n", 1, nullptr, "Warning for K 6"},
      {kLimit, kOne, "K 6 1 1 1 0 1 1\nF 24 4\nF 34 0.01\n", 1, nullptr, "Warning for K 6 in control: second"},
      // The fourth value 2 under the main driver: the steady channel
      // diverged, the transient one lost its mirror; F 170 and F 68 1 take it.
      {kLimit, kOne, "F 69 0 0 0 2 0 0 0\n", 2,
       "Error for F 69 in control\nThe fourth value 2 sets each cell's vertical velocity from its own mass defect and "
       "leaves out the vertical momentum equation, and run letter W computes the flow with the main driver",
       nullptr},
      {kLimit, "K 1 2\n", "F 69 0 0 0 2 0 0 0\nF 33 1.0 10\n", 2, "Error for F 69 in control\nThe fourth value 2",
       nullptr},
      {kLimit, kOne, "F 69 0 0 0 2 0 0 0\nF 170 1\n", 1, nullptr, "Error for F 69"},
      {kLimit, kOne, "F 69 0 0 0 2 0 0 0\nF 68 1\n", 1, nullptr, "Error for F 69"},
      // the modular driver and grid sequencing diverged on the channel too
      {kLimit, kOne, "F 69 0 0 0 2 0 0 0\nF 328 1\n", 2,
       "and run letter W computes the flow with the modular driver (F 328 1): the channel example diverged", nullptr},
      {kLimit, kOne, "F 69 0 0 0 2 0 0 0\nF 152 2\n", 2,
       "and run letter W computes the flow with grid sequencing (F 152): the channel example diverged", nullptr},
      // F 113 above 8 with F 69's sixth value 0, or F 113 0 (or above 8) with a
      // sixth value below 0, selects no face-flux rule: the faces would keep
      // their start fluxes (the channel converged at 4.47 m/s for 0.46).
      {kLimit, kOne, "F 113 100\n", 2,
       "Error for F 113 in control\nF 113 100 with the sixth value 0 of F 69 selects no rule for the face fluxes of "
       "the flow",
       nullptr},
      {kLimit, kOne, "F 113 9\nF 170 1\n", 2, "Error for F 113 in control\nF 113 9 with the sixth value 0", nullptr},
      {kLimit, kOne, "F 113 9\nF 68 1\n", 2, "Error for F 113 in control\nF 113 9 with the sixth value 0", nullptr},
      {kLimit, kOne, "F 69 0 0 0 0 0 -1 0\n", 2, "Error for F 113 in control\nF 113 0 with the sixth value -1",
       nullptr},
      {kLimit, kOne, "F 113 9\nF 219 4\nF 69 0 0 0 0 0 -1 0\n", 2, "F 113 9 with the sixth value -1", nullptr},
      {kLimit, kOne, "F 113 9\nF 69 0 10 0 0 0 0 0\n", 2, "F 113 9 with the sixth value 0", nullptr},
      {kLimit, kOne, "F 69 0 10 0 0 0 -1 0\n", 2, "F 113 0 with the sixth value -1", nullptr},
      {kLimit, kOne, "F 113 8\n", 1, nullptr, "Error for F 113"},
      {kLimit, kOne, "F 113 9\nF 69 0 0 0 0 0 1 0\n", 1, nullptr, "Error for F 113"},
      {kLimit, kOne, "F 113 3\nF 69 0 0 0 0 0 -1 0\n", 1, nullptr, "Error for F 113"},
      {kLimit, kOne, "F 113 100\nF 235 13\n", 1, nullptr, "Error for F 113"},
      // F 157 values that correct neither the face fluxes nor the velocities
      // after the pressure correction: the channel diverged within 8 to 29.
      {kLimit, kOne, "F 157 36\n", 2,
       "Error for F 157 in control\nF 157 36 corrects neither the face fluxes nor the velocities after the pressure "
       "correction",
       nullptr},
      // it recommends the values that converged on the channel, not 11
      {kLimit, kOne, "F 157 36\n", 2,
       "diverged within 8 to 29 iterations. Give F 157 0 to 10, 20, 50 or 51 (each converged on the channel "
       "example)\n",
       nullptr},
      {kLimit, kOne, "F 157 30\n", 2, "Error for F 157 in control\nF 157 30 corrects neither", nullptr},
      {kLimit, kOne, "F 157 12\nF 170 1\n", 2, "Error for F 157 in control\nF 157 12 corrects neither", nullptr},
      {kLimit, kOne, "F 157 52\n", 2, "Error for F 157 in control\nF 157 52 corrects neither", nullptr},
      {kLimit, kOne, "F 157 49\n", 2, "Error for F 157 in control\nF 157 49 corrects neither", nullptr},
      {kLimit, kOne, "F 157 10\n", 1, nullptr, "Error for F 157"},
      // 11 corrects the fluxes and w alone: the steady flow of the main
      // driver diverged on three examples, the fast driver's on the channel;
      // the modular driver, grid sequencing and a transient flow ran.
      {kLimit, kOne, "F 157 11\n", 2,
       "Error for F 157 in control\nF 157 11 corrects the face fluxes after each pressure correction and, of the "
       "velocities, only the vertical one, and run letter W computes a steady flow with the main driver",
       nullptr},
      {kLimit, kOne, "F 157 11\nF 170 1\n", 2,
       "and run letter W computes a steady flow with the fast driver (F 170): nothing holds", nullptr},
      {kLimit, kOne, "F 157 11\nF 328 1\n", 1, nullptr, "Error for F 157"},
      {kLimit, kOne, "F 157 11\nF 152 2\n", 1, nullptr, "Error for F 157"},
      {kLimit, "K 1 2\n", "F 157 11\nF 33 1.0 10\n", 1, nullptr, "Error for F 157"},
      {kLimit, kOne, "F 157 11\nF 291 0 0 1\n", 1, nullptr, "Error for F 157"},
      {kLimit, kOne, "F 157 20\n", 1, nullptr, "Error for F 157"},
      {kLimit, kOne, "F 157 51\n", 1, nullptr, "Error for F 157"},
      {kLimit, kOne, "F 157 36\nF 291 0 0 1\n", 1, nullptr, "Error for F 157"},
      // F 439 raises the levels of the timei series at every move of the
      // surface: a steady run, or one without a timei file, has no series
      // (the flume computed 300 iterations and then ended at its first move).
      {"K 1 40000 100\n", "K 1 2 100\n", "F 439 1\n", 2,
       "Error for F 439 in control: F 439 1 raises the boundary levels of the time series of the file timei by the "
       "deposition depths at every move of the water surface, which the free-surface driver moves in run letter W "
       "(F 36 0, K 2 second value 1), and this run has no such series: it is steady (F 33 gives no time step), and "
       "only a transient run reads timei. Give the levels in a timei file of a transient run, or leave out F 439\n",
       nullptr, "flume"},
      {"K 1 40000 100\n", "K 1 2 100\n", "F 439 2\nF 33 10 2\n", 2,
       "and this run has no such series: the project directory holds no file timei", nullptr, "flume"},
      {"K 1 40000 100\n", "K 1 2 100\n", "F 439 1\nK 2 0 0\n", 1, nullptr, "Error for F 439", "flume"},
      {"K 1 40000 100\n", "K 1 2 100\n", "F 439 1\nF 68 1\n", 1, nullptr, "Error for F 439", "flume"},
      // In the sediment loop the fourth value 1 or 2 never let the dredged
      // trench's first step settle, under the main and the modular driver.
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 0 1 0 0 0\nF 33 1.0 10\nF 37 2\n", 2,
       "Error for F 69 in control\nThe fourth value 1 sets the vertical fluxes of the columns from their cells' mass "
       "defects and leaves out the vertical momentum equation, and run letter S moves the sediment on the flow of the "
       "main or the modular driver",
       nullptr},
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 0 2 0 0 0\nF 33 1.0 10\nF 328 1\nF 37 2\n", 2,
       "Error for F 69 in control\nThe fourth value 2 sets", nullptr},
      // and 1 to 3 under the hydrostatic driver, whose cells they leave
      // unbalanced (the trench's first step missed 268 to 1 559 kg of 286);
      // 4 closes the balance.
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 0 1 0 0 0\nF 33 1.0 10\nF 37 2\nF 68 1\n", 2,
       "Error for F 69 in control\nThe fourth value 1 leaves the water that a column's three-dimensional cells take "
       "in beyond its depth-averaged cell at the top cell, and run letter S moves the sediment on the flow of the "
       "hydrostatic driver (F 68 1)",
       nullptr},
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 0 3 0 0 0\nF 33 1.0 10\nF 37 2\nF 68 1\n", 2,
       "Error for F 69 in control\nThe fourth value 3 leaves the water that a column's three-dimensional cells take "
       "in beyond its depth-averaged cell in the cells",
       nullptr},
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 0 4 0 0 0\nF 33 1.0 10\nF 37 2\nF 68 1\nK 1 1\nS 1 0.0003 0.04\nN 0 1 1.0\n", 1, nullptr,
       "Error for F 69"},
      // The third value 2 leaves the velocities uncorrected: the main
      // driver's steady flow diverged, and the trench's first sediment step;
      // grid sequencing's steady channel and a transient flow run.
      {kLimit, kOne, "F 69 0 0 2 0 0 0 0\n", 2,
       "Error for F 69 in control\nThe third value 2 corrects the face fluxes after each pressure correction and "
       "leaves the velocities uncorrected, and run letter W computes a steady flow with the main driver",
       nullptr},
      {kLimit, kOne, "F 69 0 0 2 0 0 0 0\nF 328 1\n", 2,
       "leaves the velocities uncorrected, and run letter W computes a steady flow with the modular driver (F 328 1)",
       nullptr},
      {kLimit, kOne, "F 69 0 0 2 0 0 0 0\nF 152 2\n", 1, nullptr, "Error for F 69"},
      // the fast driver's steady channel diverged (iteration 660)
      {kLimit, kOne, "F 69 0 0 2 0 0 0 0\nF 170 1\n", 2,
       "leaves the velocities uncorrected, and run letter W computes a steady flow with the fast driver (F 170)",
       nullptr},
      {kLimit, "K 1 2\n", "F 69 0 0 2 0 0 0 0\nF 33 1.0 10\n", 1, nullptr, "Error for F 69"},
      {"F 2 YW\n", "F 2 YS\n", "F 69 0 0 2 0 0 0 0\nF 33 1.0 10\nF 37 2\n", 2,
       "Error for F 69 in control\nThe third value 2 corrects the face fluxes after each pressure correction and "
       "leaves the velocities uncorrected, and run letter S computes the flow of a sediment loop",
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.to) + row.lines);
    const CaseResult r = runChannel(row.from, row.to, row.lines, row.example);
    EXPECT_EQ(r.status, row.status) << r.boogie;
    if (row.present) EXPECT_TRUE(r.has(row.present)) << row.present << "\n" << r.boogie;
    if (row.absent) EXPECT_FALSE(r.has(row.absent)) << row.absent << "\n" << r.boogie;
    // A row that names its first iteration fails after the work, by design.
    const bool failsAfterWork = row.present && std::string(row.present).rfind("Iter:", 0) == 0;
    if (row.status == 2 && !failsAfterWork) EXPECT_FALSE(r.has("Iter:")) << "refused after the work began\n" << r.boogie;
  }
}

namespace {

// The lines of a log that report the flow's iterations.
std::string iterationLines(const std::string& log) {
  std::istringstream in(log);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Iter:", 0) == 0) out += line + "\n";
  return out;
}

}  // namespace

// On the channel example, five iterations: a value of F 69 that acts changes
// the iterations and is not named; one that the run's driver does not take
// leaves them as they are and is named.
TEST(ControlWarnings, AValueOfF69IsNamedOnTheChannelOnlyWhereItChangesNothing) {
  const struct {
    const char* base;   // added to the example
    const char* value;  // F 69 with the value
    bool acts;
  } rows[] = {
      {"", "F 69 0 0 0 0 0 1 0\n", true},                // the density-gradient form of the face fluxes
      {"F 170 1\n", "F 69 0 0 0 0 1 0 0\n", true},       // the fast driver's end differences
      {"", "F 69 0 0 0 0 1 0 0\n", false},               // the main driver has none
      {"F 113 3\n", "F 69 0 0 0 0 0 1 0\n", false},      // F 113 3 forms the fluxes without it
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.base) + row.value);
    // On one thread, so that equal work gives equal figures.
    const CaseResult without = runChannel("F 206 2\n", "F 206 0\n", row.base);
    const CaseResult with = runChannel("F 206 2\n", "F 206 0\n", std::string(row.base) + row.value);
    ASSERT_NE(iterationLines(without.boogie), "") << without.boogie;
    EXPECT_EQ(iterationLines(with.boogie) != iterationLines(without.boogie), row.acts) << with.boogie;
    EXPECT_EQ(with.has("Warning for F 69 in control"), !row.acts) << with.boogie;
  }
}

namespace {

// The channel example, five iterations on one thread, with lines added and,
// where given, a timei file beside it.
CaseResult runChannelWithTimei(const std::string& extra, const char* timei) {
  CaseDir d;
  d.write("koosurf", readTextFile(kChannel + "koosurf"));
  std::string control = replacedOnce(readTextFile(kChannel + "control"), "K 1 6000\n", "K 1 5\n");
  control = replacedOnce(control, "F 206 2\n", "F 206 0\n") + extra;
  d.write("control", control);
  if (timei != nullptr) d.write("timei", timei);
  const int status = d.run();
  return {status, d.boogie()};
}

}  // namespace

// Data sets named on the channel when nothing of the run takes them: each
// row runs the channel with lines (without) and with the data set's line
// added (with). Where no computation reads the value the run is that
// without it and the value is named; beside each reader it is not, and where
// the reader changes the run (a refusal at reading, or other iterations)
// the run differs.
TEST(ControlWarnings, AValueIsNamedOnTheChannelOnlyWhereNothingTakesIt) {
  const char* kTimeiC = "I 0 0 0 0 0\nC 0 0.0\nI 1000 0 0 0 0\nC 1000 0.0\n";
  const char* kSizes = "Warning for F 79 in control: the second value of F 79 (2) changes nothing";
  const char* kTemperature = "Warning for F 67 in control: F 67 1 changes nothing";
  const char* kStratification = "Warning for F 71 in control: F 71 2 damps the eddy viscosity";
  const char* kJump = "Warning for F 136 in control: F 136 ";
  const char* kPressureForce = "Warning for F 114 in control: F 114 ";
  const char* kNoWallLaw = "Warning for F 120 in control: F 120 1 changes nothing";
  const char* kProduction = "Warning for F 272 in control: F 272 ";
  const char* kWallGradient = "Warning for F 273 in control: F 273 ";
  const char* kWallLaws = "Warning for F 305 in control: F 305 ";
  const char* kEpsilonDistance = "Warning for F 312 in control: F 312 ";
  enum Expect { kNamed, kTaken, kActs };
  const struct {
    const char* without;  // lines added to the channel
    const char* with;     // the same with the data set's line
    const char* timei;
    const char* word;
    Expect expect;
  } rows[] = {
      // The number of grain sizes in a flow of water alone.
      {"", "F 79 0 2\n", nullptr, kSizes, kNamed},
      {"F 71 2\n", "F 71 2\nF 79 0 2\n", nullptr, kSizes, kNamed},  // the density sum adds rows that hold nothing
      {"F 33 10 5\n", "F 33 10 5\nF 79 0 2\n", nullptr, kSizes, kNamed},  // transient, no timei file
      {"F 33 10 5\n", "F 33 10 5\nF 79 0 2\n", kTimeiC, kSizes, kActs},  // a C record has a value per size
      {"M 1 2 0.001\n", "F 79 0 2\nM 1 2 0.001\n", nullptr, kSizes, kActs},  // size 2 of M needs two sizes
      {"S 1 0.0003 0.04\n", "S 1 0.0003 0.04\nF 79 0 2\n", nullptr, kSizes, kTaken},
      {"F 400 1\n", "F 400 1\nF 79 0 2\n", nullptr, kSizes, kTaken},  // a component per size
      {"F 475 1\nF 36 30\n", "F 475 1\nF 36 30\nF 79 0 2\n", nullptr, kSizes, kTaken},  // backwater friction
      {"F 2 YWI\n", "F 2 YWI\nF 79 0 2\n", nullptr, kSizes, kTaken},  // the bed concentrations of letter I
      // The temperature of component 0.
      {"F 50 1\n", "F 50 1\nF 67 1\n", nullptr, kTemperature, kNamed},
      {"F 50 1\nM 1 0 10.0\n", "F 50 1\nF 67 1\nM 1 0 10.0\n", nullptr, kTemperature, kNamed},
      {"F 50 0\n", "F 67 1\nF 50 0\n", nullptr, kTemperature, kNamed},  // F 50 after it leaves no component
      {"F 50 1\nM 1 0 -5.0\n", "F 50 1\nF 67 1\nM 1 0 -5.0\n", nullptr, kTemperature, kActs},
      {"F 50 0\nM 1 0 10.0\n", "F 50 0\nF 67 1\nM 1 0 10.0\n", nullptr, kTemperature, kActs},  // its component
      {"F 50 1\nF 40 1\n", "F 50 1\nF 40 1\nF 67 1\n", nullptr, kTemperature, kTaken},
      {"F 71 1\n", "F 67 1\nF 71 1\n", nullptr, kTemperature, kTaken},  // the component it makes
      // The fast driver weighs the temperature only in the density force of
      // F 40 above 0.
      {"F 50 1\nF 170 1\n", "F 50 1\nF 170 1\nF 67 1\n", nullptr, kTemperature, kNamed},
      {"F 170 1\n", "F 170 1\nF 67 1\n", nullptr, kTemperature, kNamed},
      {"F 50 1\nF 40 1\nF 170 1\n", "F 50 1\nF 40 1\nF 170 1\nF 67 1\n", nullptr, kTemperature, kTaken},
      // The fast driver's own pressure force and wall law: F 114 and F 120
      // change nothing under it, and act under the main driver.
      {"F 170 1\n", "F 170 1\nF 114 50\n", nullptr, kPressureForce, kNamed},
      {"F 170 1\n", "F 170 1\nF 114 100\n", nullptr, kPressureForce, kNamed},
      {"F 170 1\n", "F 170 1\nF 114 8\n", nullptr, kPressureForce, kNamed},
      {"", "F 114 8\n", nullptr, kPressureForce, kActs},
      {"F 170 1\n", "F 170 1\nF 120 1\n", nullptr, kNoWallLaw, kNamed},
      {"", "F 120 1\n", nullptr, kNoWallLaw, kActs},
      // Its own production of k and wall law: the form of F 272, the
      // corrections of F 273 and the laws of F 305 change nothing under it.
      {"F 170 1\n", "F 170 1\nF 272 1\n", nullptr, kProduction, kNamed},
      {"F 170 1\n", "F 170 1\nF 272 10\n", nullptr, kProduction, kNamed},
      {"", "F 272 1\n", nullptr, kProduction, kActs},
      {"F 170 1\n", "F 170 1\nF 273 2 1\n", nullptr, kWallGradient, kNamed},
      {"F 170 1\n", "F 170 1\nF 273 4\n", nullptr, kWallGradient, kNamed},
      {"", "F 273 1\n", nullptr, kWallGradient, kActs},
      {"F 170 1\n", "F 170 1\nF 305 1\n", nullptr, kWallLaws, kNamed},
      {"F 170 1\n", "F 170 1\nF 305 2\n", nullptr, kWallLaws, kNamed},
      {"", "F 305 1\n", nullptr, kWallLaws, kActs},
      {"F 170 1\nF 15 19\n", "F 170 1\nF 15 19\nF 312 1\n", nullptr, kEpsilonDistance, kNamed},
      {"F 170 1\n", "F 170 1\nF 312 10\n", nullptr, kEpsilonDistance, kNamed},
      {"F 15 19\n", "F 15 19\nF 312 1\n", nullptr, kEpsilonDistance, kTaken},
      // The stratification rule 2 on water of one density, said at the end:
      // it acts where a viscosity falls below its floor (that of epsilon,
      // 0.77 of the others, under F 34 10), and F 18 reads what it gives.
      {"", "F 71 2\n", nullptr, kStratification, kNamed},
      {"F 50 1\n", "F 50 1\nF 71 2\n", nullptr, kStratification, kNamed},
      {"F 34 10\n", "F 34 10\nF 71 2\n", nullptr, kStratification, kActs},
      {"F 18 0.01\n", "F 18 0.01\nF 71 2\n", nullptr, kStratification, kTaken},
      // The pressure-jump limit of single cells, said at the end: the
      // channel's columns hold nine cells; on one cell level its four corner
      // cells have two side neighbours each, held by a small limit only.
      {"", "F 136 1\n", nullptr, kJump, kNamed},
      {"G 1 23 8 2 1\n", "G 1 23 8 2 1\nF 136 1\n", nullptr, kJump, kNamed},
      {"G 1 23 8 2 1\n", "G 1 23 8 2 1\nF 136 1e-9\n", nullptr, kJump, kActs},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.with) + (row.timei ? "(timei)" : ""));
    const CaseResult without = runChannelWithTimei(row.without, row.timei);
    const CaseResult with = runChannelWithTimei(row.with, row.timei);
    EXPECT_EQ(with.has(row.word), row.expect == kNamed) << with.boogie;
    if (row.expect == kNamed) {
      EXPECT_EQ(with.status, without.status) << with.boogie;
      ASSERT_NE(iterationLines(without.boogie), "") << without.boogie;
      EXPECT_EQ(iterationLines(with.boogie), iterationLines(without.boogie)) << with.boogie;
    }
    if (row.expect == kActs)
      EXPECT_TRUE(with.status != without.status || iterationLines(with.boogie) != iterationLines(without.boogie))
          << with.boogie;
  }
}

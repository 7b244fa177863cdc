// Values of the control and timei files that the run does not take: each
// gets a line in the log that names it and says why; where the run takes
// the value, the line is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"
#include "support/flume.h"
#include "support/reduced_examples.h"
#include "support/three_cell_grid.h"

namespace {

struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // control first
  std::string text;     // in the log
  bool present = true;  // false: the text must be absent
};

std::vector<std::pair<std::string, std::string>> threeCell(const std::string& letters, const std::string& extra,
                                                           const std::string& timei = "") {
  std::vector<std::pair<std::string, std::string>> f = {{"control", threeCellControl(letters, extra)},
                                                        {"unstruc", ThreeCellGrid{}.text()}};
  if (!timei.empty()) f.emplace_back("timei", timei);
  return f;
}

// The straight channel of 20 x 5 columns of 1 m, 1 m3/s, in time steps of
// 1 ms with one inner iteration.
const std::string kTransientChannel =
    "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 237 1 1.0\nF 237 2 1.0\nF 33 0.001 1\n";

// The flume grid made from koosurf (letter Y only), with its W 1 data set.
std::vector<std::pair<std::string, std::string>> flumeGrid(const std::string& letters, const std::string& extra = "") {
  return {{"control", flumecase::control(0, extra, letters)}, {"koosurf", flumecase::koosurf()}};
}

// The flume's flow for three iterations, with extra data sets.
std::vector<std::pair<std::string, std::string>> flumeFlow(const std::string& extra) {
  return {{"control", flumecase::control(0, extra, "YW", 3)}, {"koosurf", flumecase::koosurf()}};
}

// The dredged trench over a sub-bed block of one cell per column whose mud
// slides (F 236 2), for two steps of its sediment loop, with extra data sets.
std::vector<std::pair<std::string, std::string>> subBedTrench(const std::string& extra) {
  return {{"control", reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"G 1 ", "G 1 53 14 10 1"}}) +
                          "F 236 2 1 0 0.3\nF 254 1\nF 206 0\n" + extra},
          {"koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf")},
          {"timei", readTextFile(kExampleRoot + "dredged-trench/timei")}};
}

// The dredged trench of one grain size for two steps of its sediment loop
// (F 37 2), with extra data sets.
std::vector<std::pair<std::string, std::string>> trench(const std::string& extra, const std::string& method = "F 37 2") {
  return {{"control", reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"F 37 ", method}}) + "F 206 0\n" + extra},
          {"koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf")},
          {"timei", readTextFile(kExampleRoot + "dredged-trench/timei")}};
}

// The straight channel for three iterations on a block grid with room for
// the refined block of F 130 north of its own, with extra data sets.
std::vector<std::pair<std::string, std::string>> roomyChannel(const std::string& extra) {
  return {{"control", reducedControl("channel", {{"K 1 ", "K 1 3"}, {"G 1 ", "G 1 23 24 11 1"}}) + extra},
          {"koosurf", readTextFile(kExampleRoot + "channel/koosurf")}};
}

// The same flume with a level surface at the outlet's normal depth.
std::vector<std::pair<std::string, std::string>> levelFlumeFlow(const std::string& extra) {
  return {{"control", flumecase::control(0, extra, "YW", 3)}, {"koosurf", flumecase::koosurf(6, 0.0)}};
}

// The same flume with a dry bank along its north side that widens
// downstream in steps (the grid lines with j > 3 + i / 7 stand 1 m above the
// water): the columns at its corners lie beside dry ones.
std::vector<std::pair<std::string, std::string>> flumeBankFlow(const std::string& extra) {
  std::string koosurf;
  for (const flumecase::Point& p : flumecase::readLevels(flumecase::koosurf())) {
    const int i = static_cast<int>(p.x / 4.0 + 1.5), j = static_cast<int>(p.y / 2.0 + 1.5);
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %.6f %.6f %.6f %.6f\n", i, j, p.x, p.y, j > 3 + i / 7 ? p.zs + 1.0 : p.zb,
                  p.zs);
    koosurf += line;
  }
  return {{"control", flumecase::control(0, extra, "YW", 3)}, {"koosurf", koosurf}};
}

// The flume example for 25 iterations whose surface moves every 10 (a
// convergence limit no residual stays above), with extra data sets; with
// `pond`, a basin of 2 x 2 columns in its middle stands behind a dry ring of
// two grid lines, which no wet path joins to the discharge groups.
std::vector<std::pair<std::string, std::string>> movingFlume(const std::string& extra, bool pond = false) {
  std::istringstream in(readTextFile(kExampleRoot + "flume/koosurf"));
  std::string koosurf;
  int i, j;
  double x, y, zb, zs;
  while (in >> i >> j >> x >> y >> zb >> zs) {
    const bool ring = pond && i >= 7 && i <= 13 && j >= 2 && j <= 8 && !(i >= 9 && i <= 11 && j >= 4 && j <= 6);
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %.2f %.2f %.3f %.3f\n", i, j, x, y, ring ? zs + 1.0 : zb, zs);
    koosurf += line;
  }
  return {{"control", reducedControl("flume", {{"K 1 ", "K 1 25 10"}, {"G 6 ", "G 6 1 0 0 0.1 1e7"}}) + extra},
          {"koosurf", koosurf}};
}

// The flume example for three iterations, with extra data sets; with `bank`,
// the grid lines with j > 6 + i / 7 stand 1 m above the water, all but the
// line (10, 10) where `loneLine` leaves it wet (dry lines on all four sides).
std::vector<std::pair<std::string, std::string>> exampleFlume(const std::string& extra, bool bank = false,
                                                              bool loneLine = false) {
  std::istringstream in(readTextFile(kExampleRoot + "flume/koosurf"));
  std::string koosurf;
  int i, j;
  double x, y, zb, zs;
  while (in >> i >> j >> x >> y >> zb >> zs) {
    const bool dry = bank && j > 6 + i / 7 && !(loneLine && i == 10 && j == 10);
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %.2f %.2f %.3f %.3f\n", i, j, x, y, dry ? zs + 1.0 : zb, zs);
    koosurf += line;
  }
  return {{"control", reducedControl("flume", {{"K 1 ", "K 1 3"}}) + extra}, {"koosurf", koosurf}};
}

// The channel example for three iterations, with extra data sets.
std::vector<std::pair<std::string, std::string>> shortChannel(const std::string& extra) {
  return {{"control", reducedControl("channel", {{"K 1 ", "K 1 3"}}) + extra},
          {"koosurf", readTextFile(kExampleRoot + "channel/koosurf")}};
}

// The flume example for three iterations with one cell in each column,
// with extra data sets.
std::vector<std::pair<std::string, std::string>> singleCellFlume(const std::string& extra) {
  return {{"control", reducedControl("flume", {{"K 1 ", "K 1 3"}, {"G 1 ", "G 1 23 13 2 1"}}) + extra},
          {"koosurf", readTextFile(kExampleRoot + "flume/koosurf")}};
}

// The flume example's flow for 450 iterations: its surface moves after the
// 300th and the 400th (by K 1's interval of 100, once the residuals allow),
// with the outflow group of the surface that G 6 names by its third value.
std::vector<std::pair<std::string, std::string>> flumeMoves(const std::string& extra, int outflowGroup = 0) {
  const std::string g6 = "G 6 1 0 " + std::to_string(outflowGroup) + " 0.1 1.0";
  return {{"control", reducedControl("flume", {{"K 1 ", "K 1 450 100"}, {"G 6 ", g6}}) + extra},
          {"koosurf", readTextFile(kExampleRoot + "flume/koosurf")}};
}

// The flume's grid alone (letter Y) with `across` grid lines across it (block
// 1 ends at column `across` along j), four bed layers of the layer algorithm
// and the 3-D ParaView file after which the bed-layer sections are written,
// with extra data sets.
std::vector<std::pair<std::string, std::string>> layeredFlumeGrid(int across, const std::string& extra) {
  return {{"control", flumecase::controlAcross(across, 2, 0, "F 329 1 0 0 0 0 1\nF 37 3\nF 134 4\nF 255 5\n" + extra,
                                               "Y")},
          {"koosurf", flumecase::koosurf(across)}};
}

}  // namespace

TEST(UnusedValuesCase, EachValueTheRunDoesNotTakeIsNamed) {
  const Case cases[] = {
      {"F 3", threeCell("U", "F 3 0.001\n"),
       "Warning for F 3 in control: no computation uses this data set; its values are read and have no effect\n"},
      {"F 1 with a letter the engine does not look at", threeCell("U", "F 1 d\n"),
       "Warning for F 1 in control: the debugging letter 'd' is none the engine looks at (A, B, C, D, E, H, J, K, L, "
       "P, Q, R, S; N for none); it writes no extra output\n"},
      {"F 1 with a known letter", threeCell("U", "F 1 D\n"), "debugging letter", false},
      {"F 1 with two letters", threeCell("U", "F 1 DB\n"),
       "Warning for F 1 in control: \"B\" after the letter 'D' is not read: F 1 takes one letter\n"},
      {"W 1 level in a grid made from koosurf", flumeGrid("Y"),
       "(third value) is not used: the grid of letter Y takes its water levels from the koosurf file, and only the "
       "backwater curve of letter Q, F 236 and F 69 2 read it\n"},
      // The temperature pattern of F 69 seventh value 2 reads the level only
      // where F 67 1 makes component 0 a temperature.
      {"W 1 level beside the pattern without a temperature", flumeGrid("Y", "F 69 0 0 0 0 0 0 2\n"),
       "(third value) is not used: the grid of letter Y takes its water levels from the koosurf file"},
      {"W 1 level read by the temperature pattern", flumeGrid("Y", "F 67 1\nF 69 0 0 0 0 0 0 2\n"),
       "(third value) is not used", false},
      {"W 1 discharge without the backwater letter", flumeGrid("Y"),
       "Warning for W 1 in control: the discharge 5 m3/s (second value) is not used: only the backwater curve of "
       "letter Q reads it; the flow takes its discharges from F 237, the grid file or timei\n"},
      {"W 1 with the backwater letter", flumeGrid("YQ"), "Warning for W 1", false},
      {"W 1 level in a grid read from unstruc", threeCell("U", "W 1 50 1 0.5\n"), "the water level 0.5", false},
      {"G 13 type and levels", threeCell("U", "G 13 0 3 3 2 2 2 2\n"),
       "Warning for G 13 in control: the type (first value) and the levels k1, k2 (sixth and seventh values) are not "
       "used: a G 13 box takes out the whole water columns i1..i2 by j1..j2\n"},
      {"G 13 outside the grid", flumeGrid("Y", "G 13 0 22 23 2 3 2 3\n"),
       "Warning for G 13 in control: the box of columns 22..23 by 2..3 (record 1) lies in no block of the grid "
       "(block 1 holds the columns 2..21 by 2..6); it takes no water column out and is not used\n"},
      {"G 13 inside the grid", flumeGrid("Y", "G 13 0 20 23 2 3 2 3\n"), "lies in no block", false},
      {"timei print entry Q", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\n", "O 0 2 Q 1 u 1\n"),
       "Warning: line 1 of the timei file gives the print entry Q 1; it is read and not used: timeo writes nothing "
       "for the letters Q and c\n"},
      {"timei print entry u", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\n", "O 0 1 u 1\n"), "print entry", false},
      {"F 81 without a timei file", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\nF 81 10\n"),
       "Warning for F 81 in control: F 81 10 changes nothing: it bounds the records of the timei file that the series "
       "arrays hold only, and no computation of this run calls it (no timei file)\n"},
      {"F 81 beside a timei file", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\nF 81 10\n", "O 0 1 u 1\n"),
       "Warning for F 81", false},
      {"F 435 without a timei file", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\nF 435 1\n"),
       "Warning for F 435 in control: F 435 1 changes nothing: it sets the discharges of the groups from the time "
       "series of the timei file before each flow only, and no computation of this run calls it (no timei file)\n"},
      {"F 435 beside a timei file", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\nF 435 1\n", "O 0 1 u 1\n"),
       "Warning for F 435", false},
      {"F 435 2 beside a timei file", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\nF 435 2\n", "O 0 1 u 1\n"),
       "Warning for F 435 in control: F 435 2 changes nothing: only 1 sets the discharges of the groups from the "
       "series\n"},
      {"a transient flow without result intervals", threeCell("UW", "K 1 1\nF 33 10 1\n"),
       "Warning: the transient flow of letter W (F 33: time step 10 s) writes no result file: a transient flow "
       "writes its results every P 10 time steps or every step after P 15, and neither is given, nor a letter M or J "
       "after the flow; the run will end without results unless it converges\n"},
      {"a transient flow whose P 10 comes due", threeCell("UW", "K 1 4\nF 33 10 1\nP 10 5\n"), "writes no result file",
       false},
      // The main driver writes after the steps P 10 - 1, 2 P 10 - 1, ...
      {"a transient flow whose P 10 comes due after its last step", threeCell("UW", "K 1 3\nF 33 10 1\nP 10 5\n"),
       "Warning: the transient flow of letter W (F 33: time step 10 s) writes no result file: its driver writes the "
       "first results after time step 4 (P 10 5, P 15 0), and K 1 gives 3 time steps, nor does a letter M or J "
       "follow the flow; what it computes will not be kept. Give K 1 at least 4, a shorter P 10, or a letter M after "
       "the flow\n"},
      {"a transient flow of one step and P 10 of one", threeCell("UW", "K 1 1\nF 33 10 1\nP 10 1\n"),
       "writes no result file", false},
      {"a transient flow whose P 15 comes due", threeCell("UW", "K 1 2\nF 33 10 1\nP 10 50\nP 15 1\n"),
       "writes no result file", false},
      {"a transient flow whose P 15 comes due after its last step",
       threeCell("UW", "K 1 1\nF 33 10 1\nP 10 50\nP 15 1\n"), "first results after time step 2 (P 10 50, P 15 1)"},
      {"a transient flow beyond P 10 with letter M after it", threeCell("UWM", "K 1 1\nF 33 10 1\nP 10 5\n"),
       "writes no result file", false},
      // The hydrostatic driver writes after the steps P 10, 2 P 10, ...
      {"a transient hydrostatic flow whose P 10 comes due after its last step",
       {{"control", kTransientChannel + "F 68 1\nK 1 4\nP 10 5\n"}, {"koosurf", straightChannelKoosurf()}},
       "first results after time step 5 (P 10 5, P 15 0), and K 1 gives 4 time steps"},
      {"the main driver on the same flow", {{"control", kTransientChannel + "K 1 4\nP 10 5\n"},
                                            {"koosurf", straightChannelKoosurf()}},
       "writes no result file", false},
      {"a transient flow with letter M after it", threeCell("UWM", "K 1 1\nF 33 10 1\n"), "writes no result file",
       false},
      // The outflow balance of F 287 in a steady flow: the flume's outflow
      // group takes the 5 m3/s its inflow group brings, and the balance gives
      // it the same; where the groups do not balance (F 85 lets the flow go
      // on) the balance sets the outflow, and where the flow is transient a
      // surface move may store water over a step.
      // The edge rules of F 187 in the tail of the flume's surface moves:
      // its inflow stands deeper than F 94 (-1), the rules of the outflow
      // group need one named on G 6, and the copies of 1 find levels to
      // change at the edges of its block.
      {"F 187 -1 at a deep inflow", flumeMoves("F 187 -1\n"),
       "Warning for F 187 in control: F 187 -1 keeps the corners of the inflow of group 1 at least 1.0001 times the "
       "least vertical distance (F 94) above the bed, and in the 2 moves of the surface of this run it found no level "
       "to change: it changed nothing\n"},
      {"F 187 2 without an outflow group of the surface", flumeMoves("F 187 2\n"),
       "Warning for F 187 in control: F 187 2 changes nothing: 2 to 101 set the levels of the outflow group of the "
       "surface, which the third value of G 6 (or G 62) names, and this run names none (0)\n"},
      {"F 187 2 named once", flumeMoves("F 187 2\n"), "it found no level to change", false},
      {"F 187 30 with an outflow group", flumeMoves("F 187 30\n", 2), "Warning for F 187", false},
      {"F 187 1 without a dry column", flumeMoves("F 187 1\n"), "Warning for F 187", false},
      {"F 287 in a balanced steady flow", flumeFlow("F 287 6 0.5 2\n"),
       "Warning for F 287 in control: F 287 6 sets the discharge of each outflow group to what the other groups "
       "bring in less what they take out (with the water a surface move stores over a time step of a transient run); "
       "in this steady flow without a time series the given discharges balance already (group 2: 5 m3/s): it "
       "changes nothing\n"},
      {"F 287 2 in a balanced steady flow", flumeFlow("F 287 2\n"), "Warning for F 287 in control: F 287 2 sets"},
      {"F 287 where the groups do not balance", flumeFlow("F 287 6 0.5 2\nF 237 2 4.0\nF 85 1\n"),
       "Warning for F 287", false},
      {"F 287 in a transient flow", flumeFlow("F 287 6 0.5 2\nF 33 1 1\n"), "Warning for F 287", false},
      {"F 287 7 in a transient flow under a lid",
       {{"control", kTransientChannel + "F 287 7\nK 1 1\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 287", false},
      // The kinematic surface and a lid move no surface by the driver: no
      // stored water counts, and the balance gives the outflow what it has.
      {"F 287 under the kinematic surface", flumeFlow("F 287 6 0.5 2\nF 33 1 1\nF 36 16\nF 179 0 0\n"),
       "Warning for F 287 in control: F 287 6 sets the discharge of each outflow group to what the other groups "
       "bring in less what they take out (with the water a surface move stores over a time step of a transient run); "
       "in this transient flow without a time series, whose surface no move of the surface driver stores water in "
       "(F 36 and K 2 as given), the given discharges balance already (group 2: 5 m3/s): it changes nothing\n"},
      {"F 287 in a transient flow under a lid",
       {{"control", kTransientChannel + "F 287 2\nK 1 1\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 287 in control: F 287 2 sets"},
      // The triangle options act only in the treated columns of a shoreline,
      // which the flume (F 102 0, no dry column) has none of; F 235 13 changes
      // the face fluxes everywhere.
      {"F 235 without a shoreline", flumeFlow("F 235 1\n"),
       "Warning for F 235 in control: F 235 1 acts only in the water columns of a shoreline that the grid generator "
       "treats with F 102 above 0 (here 0): a column beside dry ones, its corner pulled in or its cell collapsed to "
       "a triangle, or a dry diagonal; no grid of this run had one: it changed nothing\n"},
      {"F 245 without a shoreline", flumeFlow("F 245 0 1 0\n"),
       "Warning for F 245 in control: F 245 0 1 0 acts only in the water columns of a shoreline"},
      {"F 235 13 without a shoreline", flumeFlow("F 235 13\n"), "acts only in the water columns of a shoreline",
       false},
      {"F 235 at a shoreline", flumeBankFlow("F 102 1\nF 235 1\n"), "acts only in the water columns of a shoreline",
       false},
      // The shoreline step itself: the flume has no dry column and no shallow
      // point, the bank flume has both.
      {"F 102 without a shoreline", flumeFlow("F 102 2\n"),
       "Warning for F 102 in control: F 102 2 treats the water columns of a shoreline in the grid generator (F 64 "
       "11): a column beside dry ones, its corner pulled in or its cell collapsed to a triangle, or a shallow edge or "
       "point; no grid of this run had one: it changed nothing\n"},
      {"F 102 at a shoreline", flumeBankFlow("F 102 1\n"), "Warning for F 102", false},
      {"F 102 beside another triangle algorithm", flumeFlow("F 102 1\nF 493 1\n"), "Warning for F 102", false},
      {"F 235 where the shoreline goes untreated", flumeBankFlow("F 235 1\n"),
       "Warning for F 235 in control: F 235 1 acts only in the water columns of a shoreline that the grid generator "
       "treats with F 102 above 0 (here 0)"},
      // Of the edge rules of F 492 only 1 and 2 raise the dry grid lines
      // between wet columns; the shoreline step takes any value. The
      // flume's grids have no dry line between wet columns, which the end of
      // the flow says (a raised line is counted: see the grid builder's
      // tests).
      {"F 492 1 is an edge rule", flumeFlow("F 492 1\n"), "F 492 1 changes nothing", false},
      {"F 492 1 without a dry line between wet columns", flumeFlow("F 492 1\n"),
       "Warning for F 492 in control: F 492 1 changed nothing: it raises the dry grid lines between wet columns when "
       "the grid is built, and no grid of this run had one\n"},
      {"F 492 1 beside a shoreline step", flumeFlow("F 102 1\nF 492 1\n"), "Warning for F 492", false},
      {"F 492 10 without a shoreline step", flumeFlow("F 492 10\n"),
       "Warning for F 492 in control: F 492 10 changes nothing: only 1 and 2 raise the dry grid lines between wet "
       "columns (another value changes only how the shoreline step of the grid generator, F 102 above 0, finds the "
       "neighbours of a column)\n"},
      {"F 492 10 beside a shoreline step", flumeFlow("F 102 1\nF 492 10\n"), "Warning for F 492", false},
      // The turbidity-current buoyancy weighs suspended sediment, which a
      // flow without the sediment loop never holds.
      {"F 18 in a flow without sediment", flumeFlow("F 18 100\n"),
       "Warning for F 18 in control: F 18 100 weighs the suspended sediment of each cell (its concentration, which "
       "the sediment loop of letter S computes), and no cell of this run held any: it changed nothing\n"},
      {"F 18 at its threshold", flumeFlow("F 18 0.001\n"), "Warning for F 18 in control: F 18 0.001 weighs", false},
      // The start rules of the pressure: F 540 from the water levels, which
      // the flume's koosurf slopes (1 acts only at the first step of the
      // sediment loop), and the three-cell box holds level; F 545
      // hydrostatic, with gravity in the momentum equations only.
      {"F 540 2 over sloping levels", flumeFlow("F 540 2\n"), "Warning for F 540", false},
      {"F 540 1 in a steady flow", flumeFlow("F 540 1\n"),
       "Warning for F 540 in control: F 540 1 sets the start pressure of a flow of the main driver from the water "
       "levels of its grid"},
      {"F 540 2 over level water", threeCell("UW", "K 1 2\nF 540 2\n"), "Warning for F 540 in control: F 540 2"},
      {"F 545 without gravity", flumeFlow("F 545 1\n"),
       "Warning for F 545 in control: F 545 1 sets a hydrostatic start pressure; it acts only with gravity in the "
       "momentum equations (F 181 above 0, here 0): it changed nothing\n"},
      {"F 545 of a value that sets none", flumeFlow("F 545 3\n"),
       "Warning for F 545 in control: F 545 3 sets a hydrostatic start pressure; only 1 and 2 set a hydrostatic "
       "start pressure: it changed nothing\n"},
      // F 147 carries the fields over to the columns a grid change resizes
      // (second value) or wets (the others): the flume's flow changes no
      // grid; the widening reach's surface moves alter the cell counts of
      // its columns within 300 iterations (and wet none).
      {"F 147 second value without a resized column", flumeFlow("F 147 20 0 2 0.2 1 1\n"),
       "Warning for F 147 in control: F 147 20 0 2 0.2 1 1 changed nothing: its second value spreads the fields over "
       "a water column whose count of cells a grid change alters (both counts 2 or more), and no grid change of this "
       "run altered a column's count\n"},
      {"F 147 wetting values without a wetted column", flumeFlow("F 147 0 2 5 0.2 1 1\n"),
       "Warning for F 147 in control: F 147 0 2 5 0.2 1 1 changed nothing: the values other than the second fill the "
       "columns that a grid change wets (no cells before it), and no grid change of this run wetted a column\n"},
      {"F 147 both without either", flumeFlow("F 147 20 1 2 0.5 1 1\n"),
       "Warning for F 147 in control: F 147 20 1 2 0.5 1 1 changed nothing: its second value spreads the fields over "
       "a water column whose count of cells a grid change alters, and the others fill the columns that a grid change "
       "wets (no cells before it), and no grid change of this run altered or wetted a column\n"},
      {"F 147 at its defaults", flumeFlow("F 147 20 2 2 0.2 1 1\n"), "Warning for F 147", false},
      // F 518 1 scales the velocities carried to a column that a grid change
      // deepens: the flume's grid is made once; the widening reach's surface
      // moves deepen columns within 300 iterations.
      {"F 518 1 on a grid made once", flumeFlow("F 518 1\n"),
       "Warning for F 518 in control: F 518 1 scales the velocities carried to a water column that a grid change "
       "deepened by the ratio of its depths, and no grid change of this run deepened a column: it changed nothing\n"},
      {"F 518 1 where the surface moves deepen columns",
       {{"control", reducedControl("widening-reach", {{"K 1", "K 1 300 100"}, {"F 206", "F 206 1"}}) + "F 518 1\n"},
        {"koosurf", readTextFile(kExampleRoot + "widening-reach/koosurf")}},
       "Warning for F 518", false},
      // F 554 relaxes the pressures that a grid change carries over: the
      // flume's grid is made once; the widening reach's moves carry them.
      {"F 554 on a grid made once", flumeFlow("F 554 99\n"),
       "Warning for F 554 in control: F 554 99 relaxes the pressures of neighbouring cells after a grid change "
       "carries the fields over, and this run made its grid once (no grid change carried a column): it changed "
       "nothing\n"},
      {"F 554 where the surface moves carry the fields",
       {{"control", reducedControl("widening-reach", {{"K 1", "K 1 300 100"}, {"F 206", "F 206 1"}}) + "F 554 1\n"},
        {"koosurf", readTextFile(kExampleRoot + "widening-reach/koosurf")}},
       "Warning for F 554", false},
      {"F 147 where the surface moves resize columns",
       {{"control", reducedControl("widening-reach", {{"K 1", "K 1 300 100"}, {"F 206", "F 206 1"}}) +
                        "F 147 20 0 2 0.2 1 1\n"},
        {"koosurf", readTextFile(kExampleRoot + "widening-reach/koosurf")}},
       "Warning for F 147", false},
      // F 325 acts in the slide search (see the mud slope's cases of
      // bed_booking_case_test, where it says nothing), which the flume's flow
      // has none of; a value above 1 also keeps the kinematic routine off the
      // columns of one cell, and the smoothers read the levels it copies.
      {"F 325 without a slide search", flumeFlow("F 325 1\n"),
       "Warning for F 325 in control: F 325 1 changed nothing: it sets the rule of the failure level of the slide "
       "search, which runs with the slide steps of F 236 3, the slides of F 289 4 and 5 and letter N with F 248 2, "
       "and no slide search ran in this run\n"},
      {"F 325 above 1 without a column of one cell", flumeFlow("F 325 6\n"),
       "Warning for F 325 in control: F 325 6 changed nothing: it sets the rule of the failure level of the slide "
       "search, which runs with the slide steps of F 236 3, the slides of F 289 4 and 5 and letter N with F 248 2, "
       "and no slide search ran in this run; a value above 1 also keeps the kinematic surface routine off the "
       "columns of one cell, and no move of this run met one\n"},
      {"F 325 beside a smoother", flumeFlow("F 154 2 0.5\nF 325 1\n"), "Warning for F 325", false},
      {"F 325 0", flumeFlow("F 325 0\n"), "Warning for F 325", false},
      // The momentum sources that act on a part of the grid only: the
      // surface slope on sloping top faces, the damping on faces shallower
      // than half their cells, the one-cell term on dead-end cells.
      {"F 135 on a level surface", levelFlumeFlow("F 135 1\n"),
       "Warning for F 135 in control: F 135 1 adds the slope of the water surface (the horizontal part of the normal "
       "of each column's top face) to the u and v equations, and the top faces of this run stayed level: it changed "
       "nothing\n"},
      {"F 135 on the sloping surface", flumeFlow("F 135 1\n"), "Warning for F 135", false},
      // The trench's slide layer is one cell per column, held at rest after
      // each momentum solve, and its velocities stay below any cap of F 289.
      {"F 135 on the slopes of a slide layer of one cell", subBedTrench("F 135 1\n"),
       "Warning for F 135 in control: F 135 1 adds the slope of the water surface (the horizontal part of the normal "
       "of each column's top face) to the u and v equations, and its sloping top faces were those of a slide flow "
       "whose columns are one cell each, which that flow holds at rest after each momentum solve: it changed "
       "nothing\n"},
      {"F 289 1 below the least cap", subBedTrench("F 289 1 0 0 0\n"),
       "Warning for F 289 in control: the first value of F 289 (1) changed nothing: it picks how the slide flow finds "
       "the levels of its slide layer, which only the velocity cap of the layer reads here, and no velocity of the "
       "slide flows reached the least cap any level gives (a cell length or the top cell's half height per time "
       "step) in its 40 calls over 0 sliding columns\n"},
      {"F 289 1 beside the velocity damping", subBedTrench("F 289 1 0 0 1\n"), "Warning for F 289", false},
      // Its slide location, after each of the two slide steps, lists no slide.
      {"F 289 4 finding no slide below the least cap", subBedTrench("F 289 4 0 0 0\n"),
       "Warning for F 289 in control: the first value of F 289 (4) changed nothing: it locates the slides after each "
       "slide step in place of the levels of the slide layer that 0 to 3 find in the slide flow, and the slide "
       "location ran 2 times and found no slide; only the velocity cap of the layer reads those levels here, and no "
       "velocity of the slide flows reached the least cap any level gives (a cell length or the top cell's half "
       "height per time step) in its 40 calls over 0 sliding columns\n"},
      {"F 289 4 beside the velocity damping", subBedTrench("F 289 4 0 0 1\n"), "Warning for F 289", false},
      // The lateral slope source of F 78 3 moves sediment only out of a top
      // layer thicker than a grain: the trench's active layer is one grain
      // (F 106 not given), and the solver of F 37 1 of one size adds none.
      {"F 78 3 on an active layer of one grain", trench("F 78 3 0.6\n"),
       "Warning for F 78 in control: F 78 3 0.6 changed nothing: its lateral source moves each grain size down the "
       "slope out of the bottom cells whose top bed layer holds more than one grain diameter of it, and in its 2 calls "
       "no top layer under a bottom cell with a bed shear held that much (the most was 1 grain diameter; the top "
       "layer of the bed of F 37 1 and 2 is at most its active layer, F 106 thick, or the largest grain size where "
       "F 106 is not above 0)\n"},
      {"F 78 3 on an active layer of 1 cm", trench("F 106 0.01\nF 78 3 0.6\n"), "Warning for F 78", false},
      {"F 78 3 under F 37 1 of one size", trench("F 78 3 0.6\n", "F 37 1"),
       "Warning for F 78 in control: F 78 3 0.6 changed nothing: its lateral source moves each grain size down the "
       "slope out of the bottom cells whose top bed layer holds more than one grain diameter of it, and no "
       "suspended-load solver of this run added it (here F 37 1, 1 grain size)\n"},
      {"F 341 without a shallow face", flumeFlow("F 341 1\n"),
       "Warning for F 341 in control: F 341 1 damps the flow at the faces between the lowest cells of neighbouring "
       "water columns of block 1 whose depth is below half the mean height of those two cells, and no face of this "
       "run was that shallow (the shallowest ratio was "},
      {"F 341 beside a dry bank", flumeBankFlow("F 341 1\n"), "Warning for F 341", false},
      {"F 348 on a grid of one block", roomyChannel("F 348 1\n"),
       "Warning for F 348 in control: F 348 1 joins blocks 1 and 2 along their edge where their grid lines do not "
       "meet, and the grid has one block: it changes nothing\n"},
      {"F 348 beside a refined block", roomyChannel("F 348 1\nF 130 10 11 3 4\n"), "Warning for F 348", false},
      // The depth-averaged block of F 68 1 and 3 follows the grid's one
      // block as its second record.
      {"F 348 beside the depth-averaged block", roomyChannel("F 68 1\nF 348 10\n"),
       "Warning for F 348 in control: F 348 10 joins blocks 1 and 2 along their edge where their grid lines do not "
       "meet, and the grid has one block (the block after it is the depth-averaged block of one cell per water "
       "column, which has no such edge): it changes nothing\n"},
      {"F 348 beside a refined block and the depth-averaged block",
       roomyChannel("F 68 3\nF 348 1\nF 130 10 11 3 4\n"), "Warning for F 348", false},
      // The pond search works on the grids made after the first (whose
      // groups list their bed cells).
      {"F 394 without a pond", movingFlume("F 394 1\n"),
       "Warning for F 394 in control: F 394 1 takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and no grid of this run had one: it changed nothing\n"},
      {"F 394 beside a pond", movingFlume("F 394 1\n", true), "Warning for F 394", false},
      {"F 394 2 beside the second stability pass", movingFlume("F 488 1\nF 394 2\n"), "Warning for F 394", false},
      // F 506 0 runs that pass with every value.
      {"F 394 2 beside F 506 0", movingFlume("F 488 1\nF 506 0\nF 394 2\n"),
       "Warning for F 394 in control: F 394 2 takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and no grid of this run had one: it changed nothing\n"},
      // Without the second generator, 2 is a count of flood-fill sweeps alone.
      {"F 394 2 without a pond", movingFlume("F 394 2\n"),
       "Warning for F 394 in control: F 394 2 takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and no grid of this run had one: it changed nothing\n"},
      // A steady flow on its one grid: the search never runs.
      {"F 394 on a grid built once", roomyChannel("F 394 2\n"),
       "Warning for F 394 in control: F 394 2 takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and it searches only the grids built after the first (on "
       "which the discharge groups list the water columns at their faces), and this run built no other: it changed "
       "nothing\n"},
      // The growth limit of the wet area compares a grid with the one before
      // it: the first grid has none (there it had emptied every inner column
      // of the channel), and the flume's remade grids keep every column wet.
      {"F 430 without a column to keep dry", movingFlume("F 430 1\n"),
       "Warning for F 430 in control: F 430 1 keeps a column of a grid made anew dry unless a side neighbour was wet "
       "in the grid before, and it changed no count or level of any grid of this run: it changed nothing\n"},
      {"F 430 on a grid built once", roomyChannel("F 430 1\n"),
       "Warning for F 430 in control: F 430 1 changes nothing: it keeps a column of a grid made anew (after a move of "
       "the free surface or a bed change of letter S) dry unless a side neighbour was wet in the grid before; the "
       "first grid of a run has no grid before it, and no computation of this run calls it ("},
      {"F 380 without a dry column", exampleFlume("F 380 1\n"),
       "Warning for F 380 in control: F 380 1 takes dry and shallow columns out of the grid, or levels or raises the "
       "corners of shallow ones (1 to 8), and it changed no count or level of any grid of this run: it changed "
       "nothing\n"},
      {"F 380 beside a dry bank", exampleFlume("F 380 1\n", true), "Warning for F 380", false},
      {"F 383 without a dry corner", exampleFlume("F 383 1\n"),
       "Warning for F 383 in control: F 383 1 limits the level counts of the grid lines at dry diagonal corners (1) "
       "or by the smallest counts around them (2), and it changed no count or level of any grid of this run: it "
       "changed nothing\n"},
      {"F 383 beside a dry bank", exampleFlume("F 383 1\n", true), "Warning for F 383", false},
      {"F 391 without a lone deep corner", exampleFlume("F 391 1\n"),
       "Warning for F 391 in control: F 391 1 cuts a lone deep corner at an outer corner of the wet area to 2 levels "
       "(2 also lifts the lone deep corner of a shoreline column of F 102 to the least cell height below the point "
       "above it), and it changed no count or level of any grid of this run: it changed nothing\n"},
      {"F 383 2 beside a dry bank", exampleFlume("F 383 2\n", true), "Warning for F 383", false},
      // F 159: the flume has no column beside a dry one, the bank has; a
      // first or fourth value 0 leaves out a rule of the defaults (the
      // columns those rules meet: GridStability). A least depth of 1 m lies
      // below every corner of the flume.
      {"F 159 first value 0 without a lone column", exampleFlume("F 159 0 0 0 1 0\n"),
       "Warning for F 159 in control: the first value of F 159 (0) leaves out the rule of 1 (the default), which "
       "empties the water columns with fewer than two connected side neighbours, and no grid of this run had such a "
       "column: it changed nothing\n"},
      {"F 159 first value 10 without a lone column", exampleFlume("F 159 10 0 0 1 0\n"),
       "Warning for F 159 in control: the first value of F 159 (10) leaves out the rule of 1"},
      // The sub-bed block of F 236 2 keeps a flag of the first value in its
      // record, which nothing reads: beside it the first value is judged as
      // elsewhere (no slide of the mud there reads it).
      {"F 159 first value 0 beside the sub-bed block", subBedTrench("F 159 0 0 0 1 0\n"),
       "Warning for F 159 in control: the first value of F 159 (0) leaves out the rule of 1 (the default), which "
       "empties the water columns with fewer than two connected side neighbours, and no grid of this run had such a "
       "column: it changed nothing\n"},
      {"F 159 second value 1 without a shallow edge", exampleFlume("F 159 1 1 0 1 0\n"),
       "Warning for F 159 in control: the second value of F 159 (1) picks the rules of the grid at shallow and dry "
       "grid lines (1 to 14: dry pairs opened or closed, shallow edges deepened, side links cut), and it changed no "
       "count, level or link of any grid of this run: it changed nothing\n"},
      {"F 159 second value 10 without a dry side", exampleFlume("F 159 1 10 0 1 0\n"),
       "Warning for F 159 in control: the second value of F 159 (10) picks the rules"},
      {"F 159 second value 1 beside a dry bank", exampleFlume("F 159 1 1 0 1 0\n", true), "Warning for F 159", false},
      {"F 159 second value 1 under a flush", exampleFlume("F 159 1 1 0 1 0\nF 219 1\n"), "Warning for F 159", false},
      {"F 159 fourth value 0 without a lone column", exampleFlume("F 159 1 0 0 0 0\n"),
       "Warning for F 159 in control: the fourth value of F 159 (0) leaves out the rule of 1 (the default), which "
       "empties the water columns without a connected side neighbour, and no grid of this run had such a column: it "
       "changed nothing\n"},
      {"F 159 fifth value 1 on deep corners", exampleFlume("F 159 1 0 0 1 1\n"),
       "Warning for F 159 in control: the fifth value of F 159 (1) lowers the bed of the wet corners of the wet "
       "columns to the larger least depth of the level rules ("},
      {"F 159 fifth value 1 with a deep least depth", exampleFlume("F 94 0.001 1\nF 159 1 0 0 1 1\n"),
       "Warning for F 159", false},
      // F 184 1 floors the face areas at a fifth of the mean side face, 4
      // raises the corner cells of single-cell columns.
      {"F 184 1 without a small face", exampleFlume("F 184 1\n"),
       "Warning for F 184 in control: F 184 1 gives each face of the pressure-correction equation at least the area "
       "of a fifth of the mean area of the side faces, and no face of this run was smaller: it changed nothing\n"},
      {"F 184 1 beside a dry bank", exampleFlume("F 184 1\n", true), "Warning for F 184", false},
      {"F 184 4 without a single-cell corner", exampleFlume("F 184 4\n"),
       "Warning for F 184 in control: F 184 4 raises the diagonal of the pressure correction of the corner cells of "
       "single-cell columns (no side neighbour east or west, nor north or south) to a tenth of that of their "
       "neighbours, and no such diagonal of this run lay below: it changed nothing\n"},
      // F 137 under the depth-averaged driver of F 68 3: the cells of a
      // column take the column's flow; components travel with the
      // three-dimensional face fluxes, and the hydrostatic driver of F 68 1
      // solves the three-dimensional cells.
      {"F 137 1 under the depth-averaged driver", shortChannel("F 68 3\nF 137 1\n"),
       "Warning for F 137 in control: F 137 1 changes no velocity: the depth-averaged driver of F 68 3 gives every "
       "cell of a column the flow of the column's depth-averaged cell, where no column faces a taller one, and the "
       "face fluxes that the quasi-neighbour lists shape carry only sediment (letter S) and components (F 50), which "
       "this run does not have (run letters YW, F 50 0); it only divides the columns into cells from their own "
       "depths\n"},
      {"F 137 10 under the depth-averaged driver", shortChannel("F 68 3\nF 137 10\n"),
       "Warning for F 137 in control: F 137 10 changes no velocity"},
      {"F 137 1 under the main driver", shortChannel("F 137 1\n"), "Warning for F 137", false},
      {"F 137 1 under the hydrostatic driver", shortChannel("F 68 1\nF 137 1\n"), "Warning for F 137", false},
      {"F 137 1 under the depth-averaged driver with a component",
       shortChannel("F 68 3\nF 137 1\nF 50 1\nM 1 0 10.0\n"), "Warning for F 137", false},
      // F 184 2 couples the side faces of single-cell columns by a wave
      // speed: the flume's columns hold 12 cells; of one cell each, the
      // wave's coefficient passes the plain one (1000 A^2 / Ap, Ap with the
      // time term of steps of 0.01 s) only in short time steps.
      {"F 184 2 without a single-cell column", exampleFlume("F 184 2\n"),
       "Warning for F 184 in control: F 184 2 couples the side faces of single-cell columns (no cell above or below) "
       "in the pressure-correction equation at least by the speed of a shallow-water wave, and no such face of this "
       "run had a smaller coefficient: it changed nothing\n"},
      {"F 184 2 on single-cell columns", singleCellFlume("F 184 2\n"), "Warning for F 184 in control: F 184 2"},
      {"F 184 2 on single-cell columns in short steps", singleCellFlume("F 33 0.01 3\nF 184 2\n"),
       "Warning for F 184", false},
      // F 113 2 takes the flux of side faces lower than the least vertical
      // distance to 0: the flume has none under its 0.001 m, but many under
      // 0.3 m (F 86).
      {"F 113 2 without a low side face", exampleFlume("F 113 2\n"),
       "Warning for F 113 in control: F 113 2 takes the flux of the side faces lower than the least vertical distance "
       "(0.001 m) to 0, and no side face of this run was so low: it changed nothing\n"},
      {"F 113 2 with a least vertical distance of 0.3 m", exampleFlume("F 86 0.3\nF 113 2\n"),
       "Warning for F 113 in control: F 113 2 takes", false},
      // F 203 limits w by the horizontal speed: the flume's bed slopes by
      // 0.001, the trench's sides by 0.125; the flume's cells are flatter
      // than a hundredth of their width, the channel's are not.
      {"F 203 1 on a gentle slope", exampleFlume("F 203 1\n"),
       "Warning for F 203 in control: F 203 1 limits the vertical velocities and the fluxes of the faces between "
       "stacked cells by the horizontal speed of their cells (1 to 3; 4 the fluxes alone, of cells flatter than a "
       "hundredth of their width), and no such velocity or flux of this run stood beyond its limit: it changed "
       "nothing\n"},
      {"F 203 4 on deep cells", roomyChannel("F 203 4\n"), "Warning for F 203 in control: F 203 4 limits"},
      {"F 203 1 on the trench's sides", trench("F 203 1\n"), "Warning for F 203", false},
      {"F 203 3 on flat cells", exampleFlume("F 203 3\n"), "Warning for F 203", false},
      {"F 203 4 on flat cells", exampleFlume("F 203 4\n"), "Warning for F 203", false},
      // F 183 writes the cells whose pressure correction looks wrong: the
      // channel has none; the flume's corrections, as solved in its first
      // iterations, stand near 1.3e6, and every cell is written
      // (GridStability and PressureCorrectionDump give the lines and cells it
      // meets). What 2 adds, the isolated wet grid lines it keeps, the flume
      // has none of, and its bank one.
      {"F 183 2 on a clean flow", roomyChannel("F 183 2\n"),
       "Warning for F 183 in control: F 183 2 writes the cells whose pressure correction looks wrong (a correction "
       "beyond 1e5 or a diagonal below 0.001) to boogie, and no cell of this run looked wrong: it wrote nothing, and "
       "no grid of this run had an isolated wet grid line, which it keeps; beside it the pressure corrections are not "
       "shifted to end at -0.001 in the last cell\n"},
      {"F 183 1 on a clean flow", roomyChannel("F 183 1\n"),
       "Warning for F 183 in control: F 183 1 writes the cells whose pressure correction looks wrong (a correction "
       "beyond 1e5 or a diagonal below 0.001) to boogie and stops the flow at the first, and no cell"},
      {"F 183 99 stops the flow", exampleFlume("F 183 99\n"), "Warning for F 183", false},
      {"F 183 2 on large corrections without a lone wet line", exampleFlume("F 183 2\n"),
       "Warning for F 183 in control: F 183 2 keeps the isolated wet grid lines (no wet grid line beside them) that "
       "the rules of the grid make dry, and no grid of this run had one: that part of it changed nothing; it wrote "},
      {"F 183 2 beside a lone wet line", exampleFlume("F 183 2\n", true, true), "Warning for F 183", false},
      {"F 183 2 beside a bank without a lone wet line", exampleFlume("F 183 2\n", true),
       "Warning for F 183 in control: F 183 2 keeps the isolated wet grid lines"},
      {"F 183 5 on large corrections", exampleFlume("F 183 5\n"), "Warning for F 183", false},
      // Outside 1 to 99 no cell is written: only the shift is left out.
      {"F 183 181 writes no cell", roomyChannel("F 183 181\n"),
       "Warning for F 183 in control: F 183 181 is no debugging of the pressure step (1 to 99 write the cells whose "
       "pressure correction looks wrong to boogie): it wrote nothing, and only left the pressure corrections "
       "unshifted, where without it they are shifted to end at -0.001 in the last cell\n"},
      {"F 183 -1 writes no cell", roomyChannel("F 183 -1\n"), "Warning for F 183 in control: F 183 -1 is no debugging"},
      {"F 183 0", roomyChannel("F 183 0\n"), "Warning for F 183", false},
      // F 193: the flume's smallest boundary faces are the ten west faces of
      // the second cells of its first columns, 4.5e-12 m2 each, tiny at the
      // default 1e-8 (open, as shoreline triangles) and walls where they are
      // not tiny; its other boundary faces are 0.04 m2 and more. Under F 70 5
      // no flag asks for the area, and only the cut of F 159 fifth value 5
      // reads it (the flume's faces between two cells from 0.041 m2).
      {"F 193 above the default below every face", exampleFlume("F 193 2e-08\n"),
       "Warning for F 193 in control: F 193 2e-08 is the area (m2) below which a boundary face counts as tiny and "
       "takes the flow flag of the shoreline triangles (a tiny face between two cells is cut under F 159 fifth value "
       "5 and 6), and no face of the grids of this run lay between it and the default 1e-08 where that gave another "
       "flag or cut: it changed nothing\n"},
      {"F 193 below the default above the smallest faces", exampleFlume("F 193 1e-11\n"),
       "Warning for F 193 in control: F 193 1e-11 is the area"},
      {"F 193 below the smallest faces", exampleFlume("F 193 1e-13\n"), "Warning for F 193", false},
      {"F 193 0", exampleFlume("F 193 0\n"), "Warning for F 193", false},
      // Under F 70 1 such a face is an open side, as a shoreline triangle
      // without a bottom neighbour is: the area decides no flag.
      {"F 193 0 where the open side and the triangle agree", exampleFlume("F 70 1\nF 193 0\n"),
       "Warning for F 193 in control: F 193 0 is the area"},
      {"F 193 above the side faces", exampleFlume("F 193 1\n"), "Warning for F 193", false},
      // Under the depth-averaged driver those faces are faces of the
      // three-dimensional grid, whose flags its flow does not read.
      {"F 193 0 under the depth-averaged driver", exampleFlume("F 68 3\nF 193 0\n"),
       "Warning for F 193 in control: F 193 0 is the area (m2) below which a boundary face counts as tiny and takes "
       "the flow flag of the shoreline triangles, and it gave 10 faces another flag than the default 1e-08 would, "
       "all of them faces of the three-dimensional grid; every flow of this run is the depth-averaged driver's (F 68 "
       "3), which reads the flags of its own block's faces alone: it changed nothing\n"},
      {"F 193 0 under the hydrostatic driver", exampleFlume("F 68 1\nF 193 0\n"), "Warning for F 193", false},
      {"F 193 0 under the depth-averaged driver with a component", exampleFlume("F 68 3\nF 50 1\nF 193 0\n"),
       "Warning for F 193", false},
      {"F 193 under F 70 5 without a cut", exampleFlume("F 70 5\nF 193 1\n"), "Warning for F 193 in control: F 193 1 "},
      {"F 193 under F 70 5 cutting faces between cells", exampleFlume("F 70 5\nF 159 1 0 0 1 5\nF 193 0.042\n"),
       "Warning for F 193", false},
      // F 191 sizes the joins of blocks.
      {"F 191 on a grid of one block", roomyChannel("F 191 0\n"),
       "Warning for F 191 in control: F 191 0 is the distance within which the corners of the free sides of cells of "
       "two blocks count as one where the grid joins its blocks, and this grid joins no blocks: it changes "
       "nothing\n"},
      {"F 191 beside a refined block", roomyChannel("F 191 0\nF 130 10 11 3 4\n"), "Warning for F 191", false},
      // F 182 corrects the critical shear by the bed slope: the even values
      // at bank cells alone, which the trench has none of.
      {"F 182 2 without a bank cell", trench("F 182 2\n"),
       "Warning for F 182 in control: F 182 2 corrects the critical shear of the bed cells by the bed slope at the "
       "bank cells alone (bed cells beside a dry water column), only where the two top bed layers are thicker than "
       "the first grain size, and no critical shear of this run met such a cell: it changed nothing\n"},
      {"F 182 1 on the trench", trench("F 182 1\n"), "Warning for F 182", false},
      // F 172 3 scales the shear only where the bed forms stand higher than
      // 0.4 of the depth.
      {"F 172 3 on low bed forms", trench("F 172 3 2 2.33333\n"),
       "Warning for F 172 in control: F 172 3 scales the shear of van Rijn's bed concentrations by the ratio of the "
       "depth to the depth less half the bed-form height, less 0.25, between 1 and the second value (2), raised to "
       "the third (2.33333), and no bed cell of this run had bed forms high enough for a factor other than 1 (above "
       "0.4 of the depth): it changed nothing\n"},
      {"F 172 1 on low bed forms", trench("F 172 1 2 2.33333\n"), "Warning for F 172", false},
      // F 476 1 lifts the limits of F 476 0 (half the movable layer, three
      // depths), which the trench's heights stay below; the shear of F 172 1
      // reads the heights, so that nothing is said at reading.
      {"F 476 1 within the limits", trench("F 172 1 2 2.33333\nF 476 1\n"),
       "Warning for F 476 in control: F 476 1 computes the bed-form heights of the transport stage without the "
       "limits of F 476 0 (half the movable layer and three depths), and no bed cell of this run had a height above "
       "them: it changed nothing\n"},
      {"F 476 1 read at reading", trench("F 172 1 2 2.33333\nF 476 1\n"), "F 476 1 changes nothing", false},
      {"F 476 2 beside F 172 1", trench("F 172 1 2 2.33333\nF 476 2\n"), "Warning for F 476", false},
      // F 103 2 relaxes the heights that F 172 1 reads: the trench's steps
      // carry less sediment than a bed form holds.
      {"F 103 2 beside F 172 1", trench("F 172 1 2 2.33333\nF 103 2\n"), "Warning for F 103", false},
      {"F 508 without a dry line", exampleFlume("F 508 1\n"),
       "Warning for F 508 in control: F 508 1 limits the level counts of the grid lines next to dry lines to those of "
       "their wet neighbours (1 to 3), or raises them to 2 (4), and it changed no count or level of any grid of this "
       "run: it changed nothing\n"},
      {"F 508 beside a dry bank", exampleFlume("F 508 1\n", true), "Warning for F 508", false},
      {"F 508 4 beside a dry bank", exampleFlume("F 508 4\n", true), "Warning for F 508", false},
      // The limiters of the wall laws: the flume's bed (ks 0.01 m) lies far
      // below its cells' height; a roughness of 10 m reaches above them.
      {"F 397 4 on a smooth bed", exampleFlume("F 397 4 0 0.1 0.1\n"),
       "Warning for F 397 in control: the first value of F 397 (4), the limiter of the wall law of the velocities, "
       "gave no wall cell of this run another friction than the law without it"},
      {"F 397 4 on a rough bed", exampleFlume("F 16 10\nF 397 4 0 0.1 0.1\n"), "Warning for F 397", false},
      {"F 397 6 on a rough bed", exampleFlume("F 16 10\nF 397 6 0 0.1 0.1\n"), "Warning for F 397", false},
      {"F 397 0 6 on a smooth bed", exampleFlume("F 397 0 6 0.1 0.1\n"),
       "Warning for F 397 in control: the second value of F 397 (6), the limiter of the wall law of k, gave no wall "
       "cell of this run another value than the law without it"},
      {"F 397 0 6 on a rough bed", exampleFlume("F 16 10\nF 397 0 6 0.1 0.1\n"), "Warning for F 397", false},
      {"F 397 10 6 on a rough bed", exampleFlume("F 16 10\nF 397 10 6 0.1 0.1\n"),
       "Warning for F 397 in control: the first value of F 397 (10), the limiter of the wall law of the velocities"},
      // The column means of F 93 act in supercritical columns only: the
      // flume of the cases runs at a Froude number of 0.21 at most in its
      // three iterations, the flume example starts supercritical in some
      // columns of its second.
      {"F 93 on a subcritical flow", flumeFlow("F 93 1\n"),
       "Warning for F 93 in control: F 93 changed nothing: it sets the pressures of a supercritical column (its mean "
       "horizontal speed squared above 9.81 times its depth) and their corrections to their column means after each "
       "pressure correction, and no pressure correction of this run met such a column (the largest Froude number of "
       "a column was 0.21)\n"},
      {"F 93 where the flow starts supercritical", exampleFlume("F 93 1\n"), "Warning for F 93", false},
      // F 128 2 raises the pressures upstream of a supercritical face after a
      // move of the surface: the flume example's two moves meet a Froude
      // number of 0.88 at most; at 8 m3/s its flow leaves some faces
      // supercritical.
      {"F 128 2 on a subcritical flow", movingFlume("F 128 2\n"),
       "Warning for F 128 in control: F 128 2 changed nothing: it raises the pressures of the column upstream of a "
       "face that supercritical flow leaves by to the critical head over that face after each move of the surface, "
       "and the 2 moves of this run raised none (the largest Froude number of a face was 0.88)\n"},
      {"F 128 2 on a supercritical flow",
       {{"control", reducedControl("flume", {{"K 1 ", "K 1 25 10"},
                                             {"G 6 ", "G 6 1 0 0 0.1 1e7"},
                                             {"F 237 1 ", "F 237 1 8.0"},
                                             {"F 237 2 ", "F 237 2 8.0"}}) +
                        "F 128 2\n"},
        {"koosurf", readTextFile(kExampleRoot + "flume/koosurf")}},
       "Warning for F 128", false},
      {"F 96 without a dead-end cell", flumeFlow("F 96 1\n"),
       "Warning for F 96 in control: F 96 1 adds 1000 x volume to the diagonal of the dead-end cells (cells that "
       "water enters from one side at most), and no grid of this run had one: it changed nothing\n"},
      // The wedge collapse of F 299 joins the upper corner of a vertical
      // edge shorter than 1e-8 m to the point below it: the channel's bed
      // crosses its levels, leaving edges of 1.5e-11 m, the test flume's of
      // none; a grid read from its file is built by no cell builder.
      {"F 299 on the channel's levels", roomyChannel("F 299 1\n"),
       "Warning for F 299 in control: F 299 1 joins the upper corner of a vertical cell edge whose top stands less "
       "than 1e-8 m above its bottom to the point of its lower corner (wedge cells), and in the grids this run built "
       "it joined 42 corners, the farthest 1.5e-11 m from the point it took: it moved no corner by as much as 1e-8 "
       "m (the grid file writes the coordinates to 1e-6 m), and changed only which points the cells share; beside "
       "that it writes two lines to boogie after each grid it builds\n"},
      {"F 299 on the test flume", flumeFlow("F 299 10\n"),
       "Warning for F 299 in control: F 299 10 joins the upper corner of a vertical cell edge whose top stands less "
       "than 1e-8 m above its bottom to the point of its lower corner (wedge cells), and in the grids this run built "
       "it joined 12 corners, the farthest 0 m from the point it took"},
      {"F 299 on a grid file", threeCell("UW", "F 299 1\n"),
       "Warning for F 299 in control: F 299 1 joins the upper corner of a vertical cell edge whose top stands less "
       "than 1e-8 m above its bottom to the point of its lower corner (wedge cells), and no grid this run built had "
       "such an edge: it changed nothing; beside that it writes two lines to boogie after each grid it builds\n"},
      // The flux corrections of F 360 act where a cross-section or a cell
      // passes the limit of the second value; 4 from the twelfth cell of a
      // column up, and the flume's columns hold eleven at most (G 1 with 12
      // levels). Nearly every cell moves water vertically at 1e-5 of its
      // horizontal flux.
      {"F 360 4 on columns of eleven cells", flumeFlow("F 360 4 0.01\n"),
       "Warning for F 360 in control: F 360 4 0.01 changed nothing: it raises the fluxes along i and u of the cells "
       "of block 1 from the twelfth of a column up to 0.01 m/s, and in no flow of this run did it change a flux or a "
       "velocity\n"},
      {"F 360 2 under a tight cap", flumeFlow("F 360 2 1e-05\n"), "Warning for F 360", false},
      // The pressure filter of F 426 lowers the pressures that stand above
      // its bound only: the flume's stay near hydrostatic, the first time
      // steps of the channel from rest pass twice the hydrostatic ones.
      {"F 426 3 below its bound", flumeFlow("F 426 3\n"),
       "Warning for F 426 in control: F 426 3 changed nothing: it caps the growth of the pressures of block 1 "
       "downwards at twice the hydrostatic increase over a cell, and no pressure of this run reached that bound\n"},
      {"F 426 2 below its bound", flumeFlow("F 426 2\n"),
       "Warning for F 426 in control: F 426 2 changed nothing: it caps each pressure of block 1 at twice the "
       "hydrostatic one, and no pressure of this run reached that bound\n"},
      {"F 426 2 from rest",
       {{"control", kTransientChannel + "K 1 4\nP 10 5\nF 426 2\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 426 in control: F 426 2 changed nothing", false},
      // F 550 1 turns a flux back where water leaves a cell through every
      // face, which no cell of the flume's flow does.
      {"F 550 1 without a cell that only gives water", flumeFlow("F 550 1\n"),
       "Warning for F 550 in control: F 550 1 turns the flux of one face of a cell back where water leaves the cell "
       "through every face, and no cell of this run had such a flow: it changed nothing\n"},
      // F 157 9 corrects as 0 does but toward a closed side and in a
      // thixotropic layer: the straight channel's even columns have no
      // closed side; the flume's sloping bed leaves cells beside a column
      // of fewer cells closed toward it. With F 388 other than 1, 0
      // corrects otherwise. (The block correction of K 5 lets the steps of
      // one inner iteration carry the inflow under the lid: without it they
      // did not, and the run failed before its end.)
      {"F 157 9 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 9\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 9 changed nothing: it corrects the velocities as F 157 0 does (with F 388 "
       "1, the third value of F 69 0 and F 36 other than 11, as here) but for two rules"},
      {"F 157 9 beside closed sides", flumeFlow("F 157 9\n"), "Warning for F 157", false},
      // 8 halves the one-sided differences toward closed sides alone, 50
      // halves the corrections of single cells with a side missing: the
      // channel's columns hold several cells.
      {"F 157 8 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 8\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 8 changed nothing: it corrects the velocities as F 157 0 does (with F 388 "
       "1, the third value of F 69 0 and F 36 other than 11, as here) but for one rule, a one-sided difference toward "
       "a closed side (a face below 1e-10 m2) halved, and no cell of its "},
      {"F 157 8 beside closed sides", flumeFlow("F 157 8\n"), "Warning for F 157", false},
      {"F 157 50 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 50\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 50 changed nothing"},
      {"F 157 50 on single cells", singleCellFlume("F 157 50\n"), "Warning for F 157", false},
      // F 222 3 puts the corners of the outflow columns back, which only the
      // suspended load of F 37 1 marks.
      {"F 222 3 on the trench of F 37 2", trench("F 222 3\n"),
       "Warning for F 222 in control: F 222 3 changed nothing: it puts the bed corners of every outflow column (all "
       "four corners) back to the levels the grid was read with, and in the 2 bed changes of this run it met no such "
       "column (only the suspended-load solver of F 37 1 books the outflow at the bed cells)\n"},
      {"F 222 3 on the trench of F 37 1", trench("F 222 3\n", "F 37 1"), "Warning for F 222", false},
      // F 157 1 and 2 leave out the thin edge cells (2 also the columns whose
      // bottom cell has fewer than two side neighbours), 3 limits the
      // corrections of the shallow columns: the channel has none of them.
      {"F 157 1 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 1\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 1 changed nothing: it corrects the face fluxes and the velocities as F 157 "
       "0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but for the thin edge cells "
       "(single cells of a column with fewer than four side neighbours and a half height of at most half the least "
       "vertical distance), whose velocities and face fluxes it leaves uncorrected, and no face or cell of its "},
      {"F 157 2 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 2\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 2 changed nothing"},
      {"F 157 3 on even columns",
       {{"control", kTransientChannel + "K 1 4\nK 5 0 0 0 1 0 0\nP 10 5\nF 157 3\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157 in control: F 157 3 changed nothing: it corrects the face fluxes and the velocities as F 157 "
       "0 does (with F 388 1, the third value of F 69 0 and F 36 other than 11, as here) but for the columns whose "
       "depth below their top cell is at most a tenth of the width of their bottom face"},
      {"F 157 1 beside F 388 0.5",
       {{"control", kTransientChannel + "K 1 4\nP 10 5\nF 157 1\nF 388 0.5\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157", false},
      // A least height of 1 m makes the flume's columns single thin cells.
      {"F 157 1 beside thin edge cells", exampleFlume("F 94 0.001 1\nF 157 1\n"), "Warning for F 157", false},
      {"F 157 2 beside thin edge cells", exampleFlume("F 94 0.001 1\nF 157 2\n"), "Warning for F 157", false},
      {"F 157 3 beside a dry bank", exampleFlume("F 157 3\n", true), "Warning for F 157", false},
      {"F 157 9 beside F 388 0.5",
       {{"control", kTransientChannel + "K 1 4\nP 10 5\nF 157 9\nF 388 0.5\n"}, {"koosurf", straightChannelKoosurf()}},
       "Warning for F 157", false},
      {"F 50 whose components nothing gives a concentration", flumeFlow("F 50 2\n"),
       "Warning for F 50 in control: F 50 2 gives 2 water-quality components, and no cell held any concentration of "
       "them at the end of the flow: nothing of the run gave them one (an inflow of M or of the grid file's discharge "
       "groups, a start profile of G 41, a reaction term of Q, a surface release, a compres file), so they carried "
       "nothing: the component files hold them as zeros, and nothing else of the run moved\n"},
      // An inflow of the second component alone: the first stays empty.
      {"F 50 with an inflow of a component", flumeFlow("F 50 2\nM 1 1 10.0\n"), "Warning for F 50", false},
      {"F 50 beside a temperature", flumeFlow("F 50 2\nF 67 1\n"), "Warning for F 50", false},
      {"F 400 whose components nothing gives a concentration", flumeFlow("F 400 1\n"),
       "Warning for F 400 in control: F 400 1 gives a water-quality component for each sediment size ("},
      // F 400 adds component 1 (one size) to the component of F 50: an
      // inflow of that component alone leaves the added one empty.
      {"F 400 beside an inflow of the component of F 50", flumeFlow("F 50 1\nM 1 0 10.0\nF 400 1\n"),
       "Warning for F 400 in control: F 400 1 gives a water-quality component for each sediment size (1 component "
       "beside the 1 of F 50 and F 67, 2 in all), and no cell held any concentration of it at the end of the flow"},
      {"F 400 beside an inflow of its component", flumeFlow("F 50 1\nM 1 0 10.0\nM 1 1 0.5\nF 400 1\n"),
       "Warning for F 400", false},
      {"F 400 where F 50 gives as many components", flumeFlow("F 50 2\nF 400 1\n"),
       "Warning for F 400 in control: F 400 1 changes nothing: it raises the count of water-quality components to the "
       "number of sediment sizes and one, and F 50 (or F 67) gives as many already\n"},
      {"F 400 beside one component of F 50", flumeFlow("F 50 1\nF 400 1\n"), "F 400 1 changes nothing", false},
      // The components of F 50 are judged beside those F 400 adds.
      {"F 50 beside F 400, none given a concentration", flumeFlow("F 50 1\nF 400 1\n"),
       "Warning for F 50 in control: F 50 1 gives 1 water-quality component, and no cell held any concentration of "
       "it at the end of the flow"},
      {"F 50 with an inflow beside F 400", flumeFlow("F 50 1\nM 1 0 10.0\nF 400 1\n"), "Warning for F 50", false},
      // F 449 -9 writes rows along and across block 1 where it reaches
      // beyond column 20 along j; on a smaller block none (-8 writes its rows
      // on any).
      {"F 449 0 -9 on a block of 20 columns along j", layeredFlumeGrid(20, "F 449 0 -9\n"),
       "Warning for F 449 in control: F 449 0 -9 writes the bed-layer sections along and across block 1 only where "
       "block 1 reaches beyond column 20 along j, and its columns end at 20: it writes the rows 0 to -9 instead, and a "
       "negative row has no section, so it writes no bed-layer section (a second value of 0 writes the middle row)\n"},
      {"F 449 -10 -9 on a block of 20 columns along j", layeredFlumeGrid(20, "F 449 -10 -9\n"),
       "F 449 -10 -9 writes the bed-layer sections along and across block 1 only where"},
      {"F 449 0 -9 on a block of 21 columns along j", layeredFlumeGrid(21, "F 449 0 -9\n"), "Warning for F 449", false},
      {"F 449 0 -8 on a block of 20 columns along j", layeredFlumeGrid(20, "F 449 0 -8\n"), "Warning for F 449", false},
      // The rows from the first value to the second: row 1, the negative
      // rows and those beyond the block's last have no section.
      {"F 449 0 -7: only negative rows", layeredFlumeGrid(20, "F 449 0 -7\n"),
       "Warning for F 449 in control: F 449 0 -7 names no row (its second value lies below its first): it writes no "
       "bed-layer section\n"},
      {"F 449 -3 -1: only negative rows", layeredFlumeGrid(20, "F 449 -3 -1\n"),
       "Warning for F 449 in control: F 449 -3 -1 writes the bed-layer sections of the rows -3 to -1 of block 1, whose "
       "rows end at 20; row 1, a negative row and a row beyond the last have no section: it passes 3 of them, and "
       "writes 0 sections\n"},
      {"F 449 15 30: rows beyond the block", layeredFlumeGrid(20, "F 449 15 30\n"),
       "F 449 15 30 writes the bed-layer sections of the rows 15 to 30 of block 1, whose rows end at 20; row 1, a "
       "negative row and a row beyond the last have no section: it passes 10 of them, and writes 6 sections\n"},
      {"F 449 0 3: row 1", layeredFlumeGrid(20, "F 449 0 3\n"), "it passes 1 of them, and writes 3 sections\n"},
      {"F 449 2 5: every row has its section", layeredFlumeGrid(20, "F 449 2 5\n"), "Warning for F 449", false},
      // Without more than two bed layers the reading says that F 449 changes
      // nothing, and the grid adds no second line.
      {"F 449 0 -9 beside two bed layers", layeredFlumeGrid(20, "F 134 2\nF 449 0 -9\n"),
       "writes the bed-layer sections along and across", false},
      // F 409 1 holds the distance of the cells beside a side wall at its
      // second value: the flume's side cells lie closer than 5 m to theirs.
      {"F 409 1 below every side distance", flumeFlow("F 409 1 1e-20\n"),
       "Warning for F 409 in control: F 409 1 1e-20 holds the distance of a cell to a side wall (a face along j) at "
       "least at 1e-20 m in the wall values of epsilon, and no such distance of this run lay below it (or the run "
       "computed no such wall value): it changed nothing\n"},
      {"F 409 1 above the side distances", flumeFlow("F 409 1 5\n"), "Warning for F 409", false},
      {"F 409 0 at reading", flumeFlow("F 409 0 1\n"),
       "Warning for F 409 in control: F 409 0 1 changes nothing: only a first value of 1 holds the distance to a side "
       "wall at least at the second value, in the wall values of epsilon\n"},
      // F 273 2 lowers the kappa of the wall values of epsilon at a side wall
      // where the pressure rises along the flow: the flume's falls along its
      // walls in every iteration, and under the smooth wall law of F 15 5 no
      // such value is computed. (Where it lowers some, nothing is said: the
      // depth-averaged channel stopped before its steady field, in the
      // hydrostatic driver's case tests.)
      {"F 273 2 1 where the pressure falls along the walls", flumeFlow("F 273 2 1\n"),
       "Warning for F 273 in control: F 273 2 1 lowers the kappa of the wall value of epsilon at a side wall where the "
       "pressure rises along the flow between the cell's two neighbours along the wall, and in none of the 1014 such "
       "values of this run did the pressure rise along the flow beyond round-off (a lowering of more than 1e-10 of "
       "kappa), or F 273's second value is 0: it changed nothing\n"},
      {"F 273 2 1 under the smooth wall law", flumeFlow("F 15 5\nF 273 2 1\n"),
       "Warning for F 273 in control: F 273 2 1 lowers the kappa of the wall value of epsilon at a side wall where the "
       "pressure rises along the flow between the cell's two neighbours along the wall, and this run computed no wall "
       "value of epsilon at a side wall with both neighbours along the wall (only the wall laws of F 15 0 and 11 weigh "
       "one, for the epsilon of the turbulence models other than F 24 3, 4 to 7 and 14 to 16): it changed nothing\n"},
      // F 436 and F 437 correct the corner columns of block 1 away from its
      // border; the flume has none, two boxes of G 13 make one at (13, 4).
      {"F 436 on a grid without corner columns", flumeFlow("F 436 1\nF 437 1\n"),
       "Warning for F 436 in control: F 436 1 corrects the fluxes of the corner columns of block 1 (two closed sides "
       "that meet, away from the block's border), and no grid of this run had one: it changed nothing\n"},
      {"F 437 on a grid without corner columns", flumeFlow("F 436 1\nF 437 1\n"),
       "Warning for F 437 in control: F 437 1 sets the pressure of the corner columns of block 1 (two closed sides "
       "that meet, away from the block's border, with both other sides open) from their two open neighbours, and no "
       "grid of this run had one: it changed nothing\n"},
      {"F 436 beside a corner column", flumeFlow("F 436 1\nF 437 1\nG 13 0 10 12 2 4 2 3\nG 13 0 13 15 2 3 2 3\n"),
       "Warning for F 436", false},
      {"F 437 beside a corner column", flumeFlow("F 436 1\nF 437 1\nG 13 0 10 12 2 4 2 3\nG 13 0 13 15 2 3 2 3\n"),
       "Warning for F 437", false},
      {"F 404 0 at reading", flumeFlow("F 404 0 0.2\n"),
       "Warning for F 404 in control: F 404 0 0.2 changes nothing: only a first value above 0 keeps the statistics "
       "of the bed changes; no computation reads the relaxation of the second value without them\n"},
      {"F 404 1 at reading", flumeFlow("F 404 1 0.2\nG 24 1 X 0 0\n"), "Warning for F 404", false},
      {"F 440 1 at reading", flumeFlow("F 440 1\n"),
       "Warning for F 440 in control: F 440 1 changes nothing: a factor of 1 (or of 1e-20 and below) leaves the eddy "
       "viscosity of the corner cells as it is\n"},
      {"F 440 2 at reading", flumeFlow("F 440 2\n"), "Warning for F 440", false},
      {"F 98 1 on a grid of one block", roomyChannel("F 98 1\n"),
       "Warning for F 98 in control: F 98 1 solves the lines of the block correction across the blocks as one "
       "sequence, and the grid has one block, whose lines start at column 2 along i and j: it corrects as F 98 0 "
       "does, block by block, and changes nothing\n"},
      // No flow of F 68 3 calls the correction: the reading has named F 98.
      {"F 98 1 under the depth-averaged driver", roomyChannel("F 68 3\nF 98 1\n"),
       "F 98 1 solves the lines of the block correction across the blocks", false},
      // The refined block of F 130 is a second block, north of the first.
      {"F 98 1 beside a refined block", roomyChannel("F 98 1\nF 130 10 11 3 4\n"), "Warning for F 98", false},
      {"F 85 where the flow keeps its water", flumeFlow("F 85 1\n"),
       "Warning for F 85 in control: F 85 1 switches off the continuity test of the flow drivers and the balance "
       "check of the discharge groups, and in this run the groups balanced and no iteration's continuity defect "
       "passed the bound of the test (1e-6 of the norm of the continuity residual): it changed nothing\n"},
      // Groups that do not balance: the check and the test would end the run.
      {"F 85 beside groups that do not balance", flumeFlow("F 85 1\nF 237 2 4.0\n"), "Warning for F 85", false},
      {"a steady flow that stops at its iteration limit", threeCell("UW", "K 1 2\n"),
       "Warning: no result file is written for this flow: it ended without converging, and neither P 10 nor P 15 is "
       "given, nor a letter M or J after the flow\n"},
      {"a steady flow at its limit with P 10", threeCell("UW", "K 1 2\nP 10 5\n"), "no result file is written", false},
      {"a steady flow at its limit with letter M after it", threeCell("UWM", "K 1 2\n"), "no result file is written",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    for (const auto& [name, text] : c.files) d.write(name, text);
    d.run({"OMP_NUM_THREADS=1"});
    const std::string log = d.boogie();
    if (c.present)
      EXPECT_NE(log.find(c.text), std::string::npos) << c.text << "\n---\n" << log;
    else
      EXPECT_EQ(log.find(c.text), std::string::npos) << c.text << "\n---\n" << log;
    // A transient flow writes a result file exactly where it is not said to write none.
    if (c.text.find("writes no result file") != std::string::npos || c.text.find("first results after") != std::string::npos) {
      bool written = false;
      for (const auto& e : std::filesystem::directory_iterator(d.path()))
        written = written || e.path().filename().string().rfind("result", 0) == 0;
      EXPECT_EQ(written, !c.present) << log;
    }
  }
}

// A data set whose reader takes a value only in one mode says so in its
// entry of docs/control.md and in the warning for the values left on its
// line; in that mode the value is read.
TEST(UnusedValuesCase, ValuesReadInOneModeSayWhichMode) {
  const struct {
    const char* name;
    const char* line;     // leaves its last values unread
    const char* mode;     // the same values read
    const char* when;     // in the entry and the warning
  } rows[] = {
      {"F 174", "F 174 1 0 0.1\n", "F 174 1 5 0.1\n", "value 3 is read only when the second value is 5"},
      {"F 273", "F 273 1 1\n", "F 273 2 1\n", "value 2 is read only when the first value is 2"},
      {"F 287", "F 287 1 0.5 2\n", "F 287 6 0.5 2\n", "value 2 is read only when the first value is 6"},
      {"F 371", "F 371 1 0 0 1\n", "F 371 8 0 0 1\n", "value 4 is read only when the first value is 8..11"},
      {"F 416", "F 416 1 100\n", "F 416 3 100\n", "value 2 is read only when the first value is 3"},
  };
  const std::string doc = readTextFile(std::string(TOVAK_SOURCE_DIR) + "/docs/control.md");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::size_t at = doc.find(std::string("### ") + r.name + "\n");
    ASSERT_NE(at, std::string::npos);
    const std::string entry = doc.substr(at, doc.find("\n### ", at + 1) - at);
    const std::string when = r.when;
    EXPECT_NE(entry.find("read " + when.substr(when.find("only when"))), std::string::npos) << entry;
    const CaseResult off = runControl(r.line);
    EXPECT_TRUE(off.has("is not read; the data set ends before it (" + when)) << off.boogie;
    const CaseResult on = runControl(r.mode);
    EXPECT_FALSE(on.has("is not read")) << on.boogie;
  }
}

namespace {

std::string exampleFile(const char* name) {
  return readTextFile(std::string(TOVAK_SOURCE_DIR) + "/examples/channel/" + name);
}

// The text with the first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The C records of a result file with their velocities 1000 times larger, as
// a field written in mm/s.
std::string inMillimetres(const std::string& result) {
  std::string out;
  for (std::size_t a = 0, b; a < result.size(); a = b + 1) {
    b = result.find('\n', a);
    std::string line = result.substr(a, b - a);
    int n = 0;
    double v[6];
    if (std::sscanf(line.c_str(), "C %d %lf %lf %lf %lf %lf %lf", &n, v, v + 1, v + 2, v + 3, v + 4, v + 5) == 7) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "C %d %.8e %.8e %.8e %.8e %.8e %.8e", n, 1000 * v[0], 1000 * v[1], 1000 * v[2],
                    v[3], v[4], v[5]);
      line = buf;
    }
    out += line + "\n";
  }
  return out;
}

bool has(const CaseDir& d, const std::string& text) { return d.boogie().find(text) != std::string::npos; }

// The channel of examples/channel with sediment: 5 steps of 300 s. A step
// whose flow runs out of its inner iterations and misses more than 5 % of
// its inflow fails the run, so the first step's flow settles (F 489 300) and
// the later ones stay within 5 % of their inflow with 40 inner iterations
// (M 1 1 0.0002: step 2, the first above 1 %, misses 2.4 %; 20 leave it
// 3.9 %, and the flows of the later steps settle only beyond 150). With
// 0.477 the cells hold at most 0.1, and the bed change of the first step
// empties cross-section 2. At steps of 60 s it took eleven steps to empty
// one, and the flows of the steps before do not settle within 200 or 500
// inner iterations: the first of them to miss more than 5 % of its inflow
// (about half of it) ended the run before the bed change did.
std::string sedimentControl(const std::string& letters, const std::string& m) {
  return "F 2 " + letters +
         "\nG 1 23 8 11 1\nF 314 1 1\nF 237 1 5.0\nF 237 2 5.0\nK 2 0 0\nF 16 0.05\nF 37 2\nF 33 300 40\n"
         "F 489 300\nK 1 5\nK 4 5 5 5 200 5 5\nF 4 0.5 50\nF 11 2.65 0.05\nF 106 0.01\nS 1 0.0002 0.022\n"
         "N 0 1 1.0\n" + m + "\n";
}

}  // namespace

// The sediment loop under a lid moves no surface by the surface driver: the
// outflow balance of F 287 gives the outflow group the discharge it has, and
// says so before the first step, as the flow of letter W does.
TEST(UnusedValuesCase, TheOutflowBalanceOfASedimentLoopWithoutSurfaceMovesSaysItChangesNothing) {
  CaseDir d;
  d.write("koosurf", exampleFile("koosurf"));
  d.write("control", sedimentControl("YS", "M 1 1 0.0002\nF 287 6 0.5 2\nK 1 1"));
  d.run();
  EXPECT_TRUE(has(d, "Warning for F 287 in control: F 287 6 sets the discharge of each outflow group to what the "
                     "other groups bring in less what they take out (with the water a surface move stores over a time "
                     "step of a transient run); in this transient flow without a time series, whose surface no move "
                     "of the surface driver stores water in (F 36 and K 2 as given), the given discharges balance "
                     "already (group 2: 5 m3/s): it changes nothing\n"))
      << d.boogie();
}

// A run that fails names the input that most likely made it fail: a restart
// field in mm/s (not the F 237 discharge), an M inflow concentration no cell
// can hold (not the time step or the inflow speed). The concentrations of
// con2res that letter O reads onto a grid a transient run then divides
// anew are named as not used.
TEST(UnusedValuesCase, FailuresNameTheLikelyInputAndLetterOSaysWhatItTakes) {
  const std::string control = exampleFile("control");
  {
    CaseDir d;
    d.write("koosurf", exampleFile("koosurf"));
    d.write("control", replaced(control, "F 2 YW\n", "F 2 YWM\n"));
    ASSERT_EQ(d.run(), 1) << d.boogie();
    const std::string result = d.read("result.end");
    const std::string restart = replaced(replaced(control, "F 2 YW\n", "F 2 YRW\n"), "K 1 6000\n", "K 1 50\n");
    d.write("result", inMillimetres(result));
    d.write("control", restart);
    EXPECT_EQ(d.run(), 2) << d.boogie();
    EXPECT_TRUE(has(d, "Solution diverged")) << d.boogie();
    EXPECT_TRUE(has(d, "The flow started from the field of the result file (letter R), which gives cell "))
        << d.boogie();
    EXPECT_TRUE(has(d, "beyond the 20 m/s a river or flume carries: the likely cause. The result file gives "
                            "velocities in m/s (a field written in mm/s is 1000 times too large)\n"))
        << d.boogie();
    EXPECT_FALSE(has(d, "The largest inflow speed it was given")) << d.boogie();
    // The same field in m/s: no divergence, no cause.
    d.write("result", result);
    d.write("control", restart);
    d.run();
    EXPECT_FALSE(has(d, "the likely cause")) << d.boogie();
  }
  CaseDir d;
  d.write("koosurf", exampleFile("koosurf"));
  // An inflow concentration that the near-bed limit would cut (0.477, a
  // figure in per cent or kg/m3) is refused at reading, before the work.
  d.write("control", sedimentControl("YS", "M 1 1 0.477"));
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_TRUE(has(d, "Error for F 256 in control\nConcentrations above 1.5 times F 256 (0.15) are reset to F 256, "
                          "and M 1 1 brings 0.477: the sediment the inflow brings above the limit would vanish, and "
                          "the sediment balance would not close. Raise F 256 above 0.318, two thirds of the inflow's "
                          "concentration (M gives it as a volume fraction)\n"))
      << d.boogie();
  EXPECT_TRUE(has(d, "At line 18 of the control file: M 1 1 0.477")) << d.boogie();
  EXPECT_FALSE(d.exists("result.end")) << d.boogie();
  d.write("control", sedimentControl("YS", "M 1 1 0.0002"));
  ASSERT_EQ(d.run(), 1) << d.boogie();
  EXPECT_FALSE(has(d, "The inflow concentration")) << d.boogie();
  d.write("con2res", d.read("con2res.new"));
  d.write("control", sedimentControl("YOS", "M 1 1 0.0002"));
  ASSERT_EQ(d.run(), 1) << d.boogie();
  EXPECT_TRUE(has(d, "Have read the concentrations of 900 cells from the con2res file (the total and 1 size): "
                          "the start concentrations of the suspended sediment and those of the time step before\n"
                          "Warning: the concentrations of the con2res file are not used: the grid of this run is new "
                          "and not yet divided into water columns; in a transient run that division carries the "
                          "fields over from the grid before it, which had none, and every concentration starts at 0\n"))
      << d.boogie();
}

// The trench's sediment loop in two steps, on the sub-bed block of the mud
// layer (F 236 2, which no slide moves there) or on a layer stack of four
// layers (F 37 3, F 134 4, which no step empties): the options that work only
// on a sliding layer, a moved corner, a split stack or water levels that are
// not level say at the end of the loop that they changed nothing; at their
// defaults, where the reading already named them, or where they act, they say
// nothing there.
TEST(UnusedValuesCase, TheSedimentLoopNamesOptionsThatMetNothingToWorkOn) {
  const std::string subBed = "G 1 53 14 10 1\nF 236 2 1 0 0.3\nF 254 1\n";
  const std::string layers = "G 1 53 8 10 1\nF 37 3\nF 134 4\nF 255 5\n";
  const std::string f504 = "Warning for F 504 in control: F 504 1.2 changed nothing: it counts the upper cells of the "
                           "sub-bed block by the thickness of the sliding layer, and no grid line of the ";
  const std::string f471 = "Warning for F 471 in control: F 471 1 changed nothing: it rebuilds the corner bed levels";
  const std::string f434 = "Warning for F 434 in control: F 434 1 changed nothing: it splits a layer thicker than "
                           "three active layers in a stack with room for one more layer (fewer than 3 of the 4 "
                           "layers of F 134 in use), and every stack of this run kept its layers in use after each "
                           "bed change: no layer was split\n";
  const std::string f154 = "Warning for F 154 in control: F 154 1 1 smoothed the water levels of the blocks whose "
                           "surface moves (G 26) 2 times in this run and changed none of them";
  const std::string f154Mud = "it changed nothing; after a move of the mud surface of a slide (F 236 2 and above) "
                              "it smooths the water levels, never the mud surface of the sub-bed block, and under a "
                              "lid (K 2 second value 0) only F 347 1 moves the water levels, with the mud below "
                              "them\n";
  const std::string f411 = "Warning for F 411 in control: F 411 1 changed nothing: it adds cohesion at the bank "
                           "cells (bed cells beside a dry water column of their block), and the bed concentrations "
                           "of this run met none in the ";
  // The trench with the grid lines of its northern bank (j 5 and 6) above
  // the water from x = 20 to 30 m: the columns there are dry, and the bed
  // cells beside them bank cells.
  std::string dryBank;
  {
    std::istringstream in(readTextFile(kExampleRoot + "dredged-trench/koosurf"));
    int i, j;
    double x, y, zb, zs;
    while (in >> i >> j >> x >> y >> zb >> zs) {
      char line[160];
      std::snprintf(line, sizeof line, "%d %d %.2f %.2f %.3f %.3f\n", i, j, x, y,
                    j >= 5 && x >= 20.0 && x <= 30.0 ? zs + 1.0 : zb, zs);
      dryBank += line;
    }
  }
  const struct {
    std::string lines;
    std::vector<std::string> said;  // each once
    std::vector<std::string> unsaid;
    std::string koosurf = "";  // in place of the trench's own
  } rows[] = {
      {subBed + "F 504 1.2\nF 471 1\n", {f504, f471}, {"Warning for F 434"}},
      // Bank cohesion acts at the bed cells beside a dry column alone.
      {"F 411 1\n", {f411}, {}},
      {"F 411 1\n", {}, {"Warning for F 411"}, dryBank},
      {subBed + "F 504 0.6\nF 471 2\n", {"Warning for F 471 in control: F 471 2 changes nothing: only 1 rebuilds"},
       {"Warning for F 504", "F 471 2 changed nothing"}},
      {layers + "F 434 1\n", {f434}, {"Warning for F 504", "Warning for F 471"}},
      // The smoothing after the mud surface's moves takes the water levels,
      // which stay level under the lid unless F 347 1 moves them with the mud.
      {subBed + "F 154 1 1\n", {f154, f154Mud}, {}},
      {subBed + "F 154 2 0.5\nF 347 1\n", {}, {"Warning for F 154"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    CaseDir d;
    writeTrenchProject(d, reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"P 10", ""}, {"G 1 ", ""}}) +
                              row.lines);
    if (!row.koosurf.empty()) d.write("koosurf", row.koosurf);
    d.run({"OMP_WAIT_POLICY=passive"});
    const std::string log = d.boogie();
    ASSERT_NE(log.find("Continuity: Bedchange"), std::string::npos) << log;
    for (const std::string& s : row.said) {
      const std::size_t at = log.find(s);
      EXPECT_NE(at, std::string::npos) << s << "\n" << log;
      if (at != std::string::npos) EXPECT_EQ(log.find(s, at + 1), std::string::npos) << log;
    }
    for (const std::string& s : row.unsaid) EXPECT_EQ(log.find(s), std::string::npos) << s << "\n" << log;
  }
}

namespace {

// The files a run leaves, but for boogie and control, by name.
std::vector<std::pair<std::string, std::string>> filesLeft(const CaseDir& d) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : std::filesystem::directory_iterator(d.path())) {
    const std::string name = e.path().filename().string();
    if (name != "boogie" && name != "control") files.emplace_back(name, d.read(name));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// F 404 keeps the statistics of the bed changes of the sediment loop in
// levels 5 and 6 of the grid lines, which no computation reads: only what
// writes them makes them count. Each row runs the trench's two steps
// without and with the F 404 line. Named: the reading says it changes
// nothing, and the run leaves the same files as without it; acts: nothing is
// said, and a file or the status differs; taken: nothing is said where the
// statistics share their levels with the slides of F 236 or the sub-bed
// block of F 262, or where a restart file may be written later (F 389
// below 0 once the surface settles, F 257 where a flow diverges), though
// the trench's two steps show no difference.
TEST(UnusedValuesCase, TheStatisticsOfTheBedChangesAreNamedWhereNothingWritesThem) {
  enum Expect { kNamed, kActs, kTaken };
  const std::string layers = "F 37 3\nF 134 4\nF 255 5\n";
  const std::string sections17 = "F 329 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1\n";  // the trench's, and value 17
  const std::string subBedGrid = "G 1 53 14 10 1";
  const struct {
    std::string without;  // lines added to the trench
    std::string with;     // the same with the F 404 line
    Expect expect;
    std::string said = "";  // with kNamed, a part of the warning
    std::string grid = "";  // a G 1 line in place of the trench's
    std::string timei = "";  // added to the trench's timei
    std::string interpol = "";
    bool restart = false;  // letter B reads the restart file of a run of F 404 1
  } rows[] = {
      {"", "F 404 4 0.1\n", kNamed,
       "Warning for F 404 in control: F 404 4 0.1 changes nothing: no computation reads the statistics of the bed "
       "changes that it keeps in the sediment loop (letter S), but for the slides of F 236 and the groundwater of F "
       "262, whose levels they share, and only the output variables X, M and Z 100 of G 24 (or the letter X or M of "
       "P 4 without G 24), the slide records of the file interres (F 329 eleventh value 17 with an interpol file), "
       "the restart file alldata (first value 1, where letter J, F 389, F 257 or the A records of timei write it; "
       "letter B reads it) and the file bedtest (first value 5, after the bed-layer sections along a row of F 329 "
       "seventeenth value 1, or of F 449 beside the 3-D file with more than two bed layers) write them; this run has "
       "none of them (run letters YS, F 236 0, F 262 0, G 24 z v y s c, F 329 eleventh value 0)\n"},
      // The output variables of G 24 and P 4.
      {"G 24 1 X 0 0\n", "F 404 4 0.1\nG 24 1 X 0 0\n", kActs},
      {"G 24 1 M 0 0\n", "F 404 4 0.1\nG 24 1 M 0 0\n", kActs},  // refused without F 404
      {"G 24 1 Z 100 0 0\n", "F 404 4 0.1\nG 24 1 Z 100 0 0\n", kActs},
      {"G 24 1 Z 101 0 0\n", "F 404 4 0.1\nG 24 1 Z 101 0 0\n", kActs},
      {"G 24 1 Z 102 0 1\n", "F 404 4 0.1\nG 24 1 Z 102 0 1\n", kNamed, "G 24 Z 102, F 329 eleventh value 0)"},
      {"G 24 0\nP 4 X\nF 329 1 0 0 0 0 1 1\n", "F 404 4 0.1\nG 24 0\nP 4 X\nF 329 1 0 0 0 0 1 1\n", kActs},
      {"P 4 X\n", "F 404 4 0.1\nP 4 X\n", kNamed, "G 24 z v y s c, F 329"},  // the G 24 list is written
      // The slide records of interres at the points of an interpol file.
      {"F 329 1 0 0 0 0 1 0 0 0 0 17\n", "F 404 4 0.1\nF 329 1 0 0 0 0 1 0 0 0 0 17\n", kActs, "", "", "",
       "M 30 5\nM 40 5\n"},
      {"F 329 1 0 0 0 0 1 0 0 0 0 17\n", "F 404 4 0.1\nF 329 1 0 0 0 0 1 0 0 0 0 17\n", kNamed,
       "F 329 eleventh value 17 without an interpol file)"},
      {"F 329 1 0 0 0 0 1 0 0 0 0 16\n", "F 404 4 0.1\nF 329 1 0 0 0 0 1 0 0 0 0 16\n", kNamed, "", "", "",
       "M 30 5\nM 40 5\n"},
      // The restart file of version 4 (first value 1): F 389 writes it from
      // the loop's second step on, at the multiples of its interval.
      {"F 389 2\n", "F 404 1 0.1\nF 389 2\n", kActs},
      {"F 389 1\n", "F 404 1 0.1\nF 389 1\n", kActs},
      {"F 389 3\n", "F 404 1 0.1\nF 389 3\n", kNamed, "F 389 3, K 1 2, F 257 0, no A record in timei)"},
      {"F 389 2\n", "F 404 5 0.1\nF 389 2\n", kNamed},  // version 3 either way
      {"F 2 YSJ\n", "F 404 1 0.1\nF 2 YSJ\n", kActs},
      {"F 2 YSJ\n", "F 404 4 0.1\nF 2 YSJ\n", kNamed, "run letters YSJ"},
      {"", "F 404 1 0.1\n", kActs, "", "", "A 0\n"},  // a restart time of timei
      {"F 389 -1\n", "F 404 1 0.1\nF 389 -1\n", kTaken},
      {"F 257 1\n", "F 404 1 0.1\nF 257 1\n", kTaken},
      {"F 2 BS\n", "F 404 4 0.1\nF 2 BS\n", kActs, "", "", "", "", true},  // version 4 is refused without it
      // The file bedtest (first value 5) after the sections along a row.
      {sections17, "F 404 5 0.1\n" + sections17, kActs},
      {sections17, "F 404 1 0.1\n" + sections17, kNamed},
      {layers, layers + "F 404 5 0.1\n", kActs},
      {layers + "F 329 1 0 0 0 0 0\nF 48 10\n", layers + "F 329 1 0 0 0 0 0\nF 48 10\nF 404 5 0.1\n", kActs},
      {layers + "F 329 1 0 0 0 0 0\n", layers + "F 329 1 0 0 0 0 0\nF 404 5 0.1\n", kNamed,
       "F 329 sixth and seventeenth values 0 0, F 48 0, F 134 4, F 449 0 0)"},
      {layers + "F 449 0 -10\n", layers + "F 404 5 0.1\nF 449 0 -10\n", kNamed, "F 134 4, F 449 0 -10)"},
      {"", "F 404 5 0.1\n", kNamed, "F 134 2, F 449 0 0)"},  // two bed layers: no sections
      // The levels of the slides and the sub-bed block.
      {"F 236 2 1 0 0.3\nF 254 1\n", "F 236 2 1 0 0.3\nF 254 1\nF 404 4 0.1\n", kTaken, "", subBedGrid},
      {"F 262 2 5.3e-06\n", "F 404 4 0.1\nF 262 2 5.3e-06\n", kTaken, "", subBedGrid},
  };
  const std::string timei = readTextFile(kExampleRoot + "dredged-trench/timei");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.with);
    std::vector<std::pair<std::string, std::string>> replace = {{"K 1 ", "K 1 2"}, {"F 206 ", "F 206 0"}};
    if (!row.grid.empty()) replace.emplace_back("G 1 ", row.grid);
    const std::string control = reducedControl("dredged-trench", replace);
    std::string restartFile;
    if (row.restart) {
      CaseDir first;
      writeTrenchProject(first, control + "F 404 1 0.1\nF 2 YSJ\n");
      first.run({"OMP_NUM_THREADS=1"});
      ASSERT_TRUE(first.exists("alldata.0")) << first.boogie();
      restartFile = first.read("alldata.0");
    }
    CaseDir without, with;
    int status[2] = {0, 0};
    int n = 0;
    for (const CaseDir* d : {&without, &with}) {
      writeTrenchProject(*d, control + (d == &with ? row.with : row.without));
      d->write("timei", timei + row.timei);
      if (!row.interpol.empty()) d->write("interpol", row.interpol);
      if (row.restart) d->write("alldata", restartFile);
      status[n++] = d->run({"OMP_NUM_THREADS=1"});
    }
    const std::string log = with.boogie();
    const bool named = log.find("Warning for F 404 in control:") != std::string::npos;
    EXPECT_EQ(named, row.expect == kNamed) << log;
    if (!row.said.empty()) EXPECT_NE(log.find(row.said), std::string::npos) << row.said << "\n---\n" << log;
    const bool same = status[0] == status[1] && filesLeft(without) == filesLeft(with);
    if (row.expect == kNamed) EXPECT_TRUE(same) << log;
    if (row.expect == kActs) EXPECT_FALSE(same) << log;
  }
}

// A value that the reading or the end of the run says changes nothing leaves
// every file of the run without it as it was; one the run reads is not
// named. Each row runs a project without and with the line: the pond search
// of the trench's sediment loop (it found no pond, and the column depths the
// carry-over of the fields reads stay those of the grid it replaces), the
// kept bed level of F 535 (letter H writes it into koomin.bed), the outlet
// damping of F 353 in the kinematic surface of F 36 16 (the default 1 damps
// there: every other value leaves the levels undamped, 10 included).
TEST(UnusedValuesCase, AValueThatChangedNothingLeavesTheFilesOfTheRunWithoutIt) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  const std::string trenchLoop =
      reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"F 206 ", "F 206 0"}, {"F 2 ", "F 2 YSH"}});
  const Files trench = {{"koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf")},
                        {"timei", readTextFile(kExampleRoot + "dredged-trench/timei")}};
  auto channel = [](const std::string& letters) {
    return reducedControl("channel", {{"K 1 ", "K 1 3"}, {"F 2 ", "F 2 " + letters}});
  };
  const Files channelGrid = {{"koosurf", readTextFile(kExampleRoot + "channel/koosurf")}};
  // A flat flume of 60 columns 2 m long and two 1 m wide, 1 m of water
  // passing 1 m3/s, its surface moved by F 36 16 in 10 steps of 0.2 s.
  std::ostringstream flume;
  for (int i = 1; i <= 61; ++i)
    for (int j = 1; j <= 3; ++j) flume << i << " " << j << " " << 2 * (i - 1) << " " << j - 1 << ".0 0.0 1.0\n";
  const Files tfsGrid = {{"koosurf", flume.str()}};
  const std::string tfs = "F 2 YW\nG 1 64 6 12 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nF 24 6\nF 16 0.01\nK 2 0 1\n"
                          "F 206 0\nF 33 0.2 10\nK 1 10\nP 10 5\nF 179 0 0\nG 18 0.5 0 0 0 0 0\nF 36 16\n";
  const struct {
    std::string control, line;
    const Files& files;
    bool named;
    std::string said = "";
  } rows[] = {
      {trenchLoop, "F 394 3\n", trench, true,
       "Warning for F 394 in control: F 394 3 takes the wet water columns of block 1 that no wet path joins to the "
       "faces of a discharge group (ponds) out of the grid, and no grid of this run had one: it changed nothing\n"},
      {trenchLoop, "F 394 1\n", trench, true, "Warning for F 394 in control: F 394 1 takes"},
      // The trench's slopes stay below a tangent of 1: its slides move no
      // bed level; below a tangent of 0.05 they do.
      {trenchLoop, "F 56 200 1\n", trench, true,
       "Warning for F 56 in control: F 56 200 1 changed nothing: its slides ran 2 times and no slope of the bed "
       "passed the tangent 1 of the angle of repose, so no bed level slid\n"},
      {trenchLoop, "F 56 3 1\n", trench, true, "Warning for F 56 in control: F 56 3 1 changed nothing"},
      {trenchLoop, "F 56 200 0.05\n", trench, false},
      {channel("YWMH"), "F 535 3\n", channelGrid, false},
      {channel("YWM"), "F 535 3\n", channelGrid, true,
       "Warning for F 535 in control: F 535 3 changes nothing: it keeps the bed levels, less its value in metres, as "
       "the non-erodible level in the bed interpolation of letter V, writes that level into the file koomin.bed of "
       "letter H in place of the bed levels, and holds back the height of a dune of the dune files of F 552 where the "
       "bed under it is not thicker than 0.9 times its value, only, and no computation of this run calls it (run "
       "letters YWM, F 552 0)\n"},
      {tfs, "F 353 10\n", tfsGrid, false},
      {tfs, "F 353 8\n", tfsGrid, false},
      {tfs, "F 353 0\n", tfsGrid, false},
      {channel("YW"), "F 353 10\n", channelGrid, true,
       "Warning for F 353 in control: F 353 10 changes nothing: it damps the outflow levels of the kinematic surface "
       "routine"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line + row.control);
    CaseDir without, with;
    int status[2] = {0, 0};
    int n = 0;
    for (const CaseDir* d : {&without, &with}) {
      for (const auto& [name, text] : row.files) d->write(name, text);
      d->write("control", row.control + (d == &with ? row.line : ""));
      status[n++] = d->run({"OMP_NUM_THREADS=1"});
    }
    const std::string log = with.boogie();
    const std::string name = "Warning for " + row.line.substr(0, row.line.find(' ', 2)) + " in control:";
    EXPECT_EQ(log.find(name) != std::string::npos, row.named) << log;
    if (!row.said.empty()) EXPECT_NE(log.find(row.said), std::string::npos) << row.said << "\n---\n" << log;
    EXPECT_TRUE(status[1] == 0 || status[1] == 1) << log;
    const bool same = status[0] == status[1] && filesLeft(without) == filesLeft(with);
    EXPECT_EQ(same, row.named) << log;
  }
}

// The grain sizes that F 79 adds to the trench's one size (S 1, N 0 1 1.0,
// M 1 1) in one step of its sediment loop: those that no S data set gives a
// diameter, no N a fraction and no M an inflow carry nothing (the result
// file is the one-size run's, byte for byte), and the reading names them;
// a size that any of these, a file beside the run or letter I can give
// sediment is not named, nor is the whole warning said where every size has
// one.
TEST(UnusedValuesCase, GrainSizesWithoutADiameterOrSedimentAreNamed) {
  const std::string head = "Warning for F 79 in control: ";
  const char* kTimei = "O 0 5 z 10 3 z 21 3 z 25 3 z 33 3 s 0\n";  // the trench's own
  const struct {
    std::vector<std::pair<std::string, std::string>> replace;  // of the trench's control lines
    std::string lines;
    const char* file;  // beside the run, with the text below
    std::string text;
    const char* said;  // nullptr: no warning for F 79 at all
  } rows[] = {
      {{}, "F 79 0 3\n", nullptr, "", "grain sizes 2..3 of the 3 that F 79 counts have no S data set giving their diameter"},
      {{}, "F 79 0 3\nS 2 0.0002 0.02\n", nullptr, "", "grain size 3 of the 3 that F 79 counts has no S data set"},
      {{{"N 0 1", "N 0 1 0.5\nN 0 3 0.5"}}, "F 79 0 5\nS 2 0.0002 0.02\nS 3 0.0001 0.01\n", nullptr, "",
       "grain sizes 4..5 of the 5 that F 79 counts"},
      {{}, "F 79 0 3\nM 1 2 0.0001\nS 2 0.0002 0.02\n", nullptr, "", "grain size 3 of the 3 that F 79 counts has"},
      {{}, "F 79 0 3\nS 2 0.0002 0.02\nS 3 0.0001 0.01\n", nullptr, "", nullptr},
      {{}, "F 79 0 3\n", "fracres", "x\n", nullptr},
      {{}, "F 79 0 3\n", "inspace", "x\n", nullptr},
      {{}, "F 79 0 3\n", "timei", std::string(kTimei) + "C 0 0.0001 0.0001 0.0001\n", nullptr},
      {{{"F 2 ", "F 2 YSI"}}, "F 79 0 3\n", nullptr, "", nullptr},
  };
  // On one thread, so that equal work writes equal files.
  std::vector<std::pair<std::string, std::string>> base = {{"K 1 ", "K 1 1"}, {"P 10", ""}, {"F 206", "F 206 0"}};
  CaseDir alone;
  writeTrenchProject(alone, reducedControl("dredged-trench", base));
  ASSERT_EQ(alone.run({"OMP_WAIT_POLICY=passive"}), 1) << alone.boogie();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines + (row.file ? row.file : ""));
    std::vector<std::pair<std::string, std::string>> replace = base;
    replace.insert(replace.end(), row.replace.begin(), row.replace.end());
    CaseDir d;
    writeTrenchProject(d, reducedControl("dredged-trench", replace) + row.lines);
    if (row.file != nullptr) d.write(row.file, row.text);
    const int status = d.run({"OMP_WAIT_POLICY=passive"});
    const std::string log = d.boogie();
    if (row.said == nullptr) {
      EXPECT_EQ(log.find(head + "grain size"), std::string::npos) << log;
      continue;
    }
    EXPECT_NE(log.find(head + row.said), std::string::npos) << log;
    if (row.lines == "F 79 0 3\n") {
      ASSERT_EQ(status, 1) << log;
      EXPECT_EQ(d.read("result.0000"), alone.read("result.0000"));
    }
  }
}

// A size that the bed (N) or an inflow (M) gives sediment needs the diameter
// and fall velocity of its S data set: without one it would take 0 for both
// (the trench with half its bed in such a size changed its bed by -4.08 m3
// where its one size gave -2.88). Refused before the work; with its S data
// set the same run computes.
TEST(UnusedValuesCase, AGrainSizeWithSedimentAndNoDiameterIsRefused) {
  const struct {
    std::vector<std::pair<std::string, std::string>> replace;
    std::string lines;
    int status;
    const char* said;
  } rows[] = {
      {{{"N 0 1", "N 0 1 0.5\nN 0 2 0.5"}}, "F 79 0 2\n", 2,
       "Error for F 79 in control\ngrain size 2 of the 2 that F 79 counts has a fraction in the bed (N), and no S "
       "data set gives it a diameter and a fall velocity: it would take 0 for both, never settle and have no critical "
       "shear. Give size 2 an S data set (S 2 with its diameter and fall velocity)\n"},
      {{}, "F 79 0 3\nS 2 0.0002 0.02\nM 1 3 0.0001\n", 2,
       "Error for F 79 in control\ngrain size 3 of the 3 that F 79 counts has an inflow (M), and no S data set"},
      {{{"N 0 1", "N 0 1 0.5\nN 0 2 0.5"}}, "F 79 0 2\nS 2 0.0002 0.02\n", 1, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    std::vector<std::pair<std::string, std::string>> replace = {{"K 1 ", "K 1 1"}, {"P 10", ""}};
    replace.insert(replace.end(), row.replace.begin(), row.replace.end());
    CaseDir d;
    writeTrenchProject(d, reducedControl("dredged-trench", replace) + row.lines);
    EXPECT_EQ(d.run({"OMP_WAIT_POLICY=passive"}), row.status) << d.boogie();
    if (row.said != nullptr)
      EXPECT_NE(d.boogie().find(row.said), std::string::npos) << d.boogie();
    else
      EXPECT_EQ(d.boogie().find("Error for F 79"), std::string::npos) << d.boogie();
  }
}

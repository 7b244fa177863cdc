// K, W and P data sets: defaults, values read, records and refusals.
#include <gtest/gtest.h>

#include <string>

#include "state/options.h"
#include "state/runstate.h"
#include "support/control_rows.h"
#include "support/in_dir.h"

// Control texts holding K, W and P data sets are read into global settings, and the tests compare
// those globals with the expected defaults and values. The accepted texts go through
// readControlText or a table of rows, while the refused texts go through expectRefusal, which is
// given a text, an exit status and a message. Since the settings are globals shared by successive
// reads, a test that reads another text first calls setControlDefaults, so that a value left by
// the earlier text cannot meet a later expectation. Record lists and position lists are filled
// from index 1, with a separate global holding their count.
TEST(DataSetsKWP, EachValueHasItsDefaultAndTakesTheValueRead) {
  InProjectDir dir;
  // Each row gives a text, a variable, its default and the value the text must leave in it. The
  // first number of a text selects the data set and is not stored: "P 2 2 3 4 5 6" puts 2 in
  // xscale, 4 in zscale and 6 in movey. A list starts with its count, so "W 2 3 1 5 5" gives
  // initnumber 3 and initarray[3] 5; the repeated 5 is accepted. Some rows sit on the edge of a
  // range, such as P 3 with 301, one more than the default grid size of 300.
  expectValues({
      VALUE("K 1 500 20", iterGlobalMax, 40000, 500),
      VALUE("K 1 500 20", IterSurface, 50000, 20),
      VALUE("K 1 -5 -6", iterGlobalMax, 40000, -5),
      VALUE("K 2 1 0", FlagWall, 0, 1),
      VALUE("K 2 1 0", FlagRoof, 1, 0),
      VALUE("W 1 30 250 12.5", ManningInit, 50.0, 30),
      VALUE("W 1 30 250 12.5", discharge, 1.0, 250),
      VALUE("W 1 30 250 12.5", level, 1.0, 12.5),
      VALUE("W 1 30 250 -50", level, 1.0, -50),
      VALUE("W 1 30 250 12.5", W1Given, 0, 1),
      VALUE("W 2 3 1 5 5", initnumber, 0, 3),
      VALUE("W 2 3 1 5 5", initarray[3], 0, 5),
      VALUE("P 2 2 3 4 5 6", xscale, 1.0, 2),
      VALUE("P 2 2 3 4 5 6", zscale, 1.0, 4),
      VALUE("P 2 2 3 4 5 6", movey, 0, 6),
      VALUE("P 3 1 0 12 0", xnode, 2, 1),
      VALUE("P 3 1 0 12 0", ynode, 2, 0),
      VALUE("P 3 1 0 12 0", znode, 2, 12),
      VALUE("P 3 1 301 1 1", ynode, 2, 301),
      VALUE("P 3 1 0 12 0", lnode, 1, 0),
      VALUE("P 4 v", graph, 'g', 'v'),
      VALUE("P 5 3", OGLindex, 0, 3),
      VALUE("P 6 -1 2", OGLmin, 0, -1),
      VALUE("P 6 -1 2", OGLmax, 0, 2),
      VALUE("P 6 -1 2", OGLminmax, 0, 1),
      VALUE("P 7 h", VerHorPar, 0, 'h'),
      VALUE("P 8 1", FlagGraphAvg, 0, 1),
      VALUE("P 9 20", PrintComp, 0, 20),
      VALUE("P 10 50", PrintRes, 0, 50),
      VALUE("P 11 2", PrintSpecials, 0, 2),
      VALUE("P 12 4 2 10 20", PlotCrossStart, 0, 4),
      VALUE("P 12 4 2 10 20", PlotCrossNo, 0, 2),
      VALUE("P 12 4 2 10 20", PlotCross[2], 0, 20),
      VALUE("P 13 1 3 7 8 9", PlotLongNo, 0, 3),
      VALUE("P 13 1 3 7 8 9", PlotLong[3], 0, 9),
      VALUE("P 14 2.5", TimeTimerPrint, 0, 2.5),
      VALUE("P 15 100", PrintResAlways, 0, 100),
      VALUE("P 16 -1 301 1 301", PrintIStart, 0, -1),
      VALUE("P 16 -1 301 1 301", PrintJEnd, 0, 301),
      VALUE("P 17 1 5 2 3 9 4", NoVProfiles, 0, 1),
      VALUE("P 18 2 10 297", NoCrossPrint, 0, 2),
      VALUE("P 18 2 10 297", CrossPrint[2], 0, 297),
  });
}

// The per-equation tables: defaults of every entry, and K 3 to K 6 setting
// entries 1..6 only.
TEST(DataSetsKWP, PerEquationTables) {
  InProjectDir dir;
  const double relaxDefault[8] = {0, 0.8, 0.8, 0.8, 0.2, 0.5, 0.5, 0};
  const int sweepsDefault[8] = {1, 1, 1, 1, 5, 1, 1, 1};
  // The defaults are checked before any text is read. Entries 0 and 7 lie outside the range 1..6
  // that the data sets write, so their values matter again after the reads below.
  for (int e = 0; e < 8; ++e) {
    EXPECT_DOUBLE_EQ(relax[e], relaxDefault[e]) << e;
    EXPECT_EQ(sweeps[e], sweepsDefault[e]) << e;
    EXPECT_EQ(blockcorr[e], 0) << e;
    EXPECT_EQ(sou[e], 0) << e;
  }
  // Indexing with the size constant checks the far end of both tables, wherever that is, in
  // addition to the eight entries of the loop.
  EXPECT_EQ(sweeps[kEquationTableSize - 1], 1);
  EXPECT_DOUBLE_EQ(relax[kEquationTableSize - 1], 0);

  // Values may stand on several lines.
  readControlText("K 3 0.1 0.2\n0.3 0.4 0.5 0.6 0.7\nK 4 11 12 13 14 15 16\nK 5 1 2 3 4 5 6\nK 6 0 1 2 3 4 100\n");
  // The numbers in the text follow the entry index, so a shift by one place fails at once. For e =
  // 3 the text holds 0.3, 13 and 3; the 0.3 is the first value of the second line, which shows
  // that K 3 goes on reading past a line end.
  for (int e = 1; e <= 6; ++e) {
    // The product 0.1 * 3 is not exactly the double nearest to 0.3. EXPECT_DOUBLE_EQ allows a
    // difference of a few units in the last place, which EXPECT_EQ would not.
    EXPECT_DOUBLE_EQ(relax[e], 0.1 * e) << e;
    EXPECT_EQ(sweeps[e], 10 + e) << e;
    EXPECT_EQ(blockcorr[e], e) << e;
  }
  // 100 is the largest value K 6 takes; the refusal table below holds the same data set with 101.
  EXPECT_EQ(sou[6], 100);
  EXPECT_DOUBLE_EQ(relax[7], 0);  // the seventh value is free text
  EXPECT_EQ(sweeps[7], 1);

  // K 4 cut short by the next data set: the entries keep their values.
  setControlDefaults();
  // The F ends the list after three values, and it must still be there for the reader afterwards:
  // TurbulenceModel becomes 3 only if F 24 is read as a data set of its own. K 3 is stricter,
  // since a K 3 cut short in the same way is among the refusals.
  readControlText("K 4 7 8 9\nF 24 3\n");
  EXPECT_EQ(sweeps[3], 9);
  // Entry 4 has a default of 5 where its neighbours have 1, and the first text had set it to 14. A
  // 5 here therefore shows both that the defaults were restored and that K 4 wrote nothing past
  // its third value.
  EXPECT_EQ(sweeps[4], 5);
  EXPECT_EQ(sweeps[6], 1);
  EXPECT_EQ(TurbulenceModel, 3);
}

// Record lists of W 4, W 6, W 7 and P 17: one record per data set, in file order.
TEST(DataSetsKWP, RecordsAreAddedInFileOrder) {
  InProjectDir dir;
  // The adjacent literals join into one control text. Each kind of record appears twice, so the
  // checks can tell adding a record from overwriting the first one.
  readControlText(
      "W 4 1 -1 10 2 20 3 5\nW 4 3 1 11 1 300 1 300\n"
      "W 6 5 6\nW 6 0 300\n"
      "W 7 2 10 20 0.5 3.5\nW 7 3 1 2 1 2\n"
      "P 17 1 5 2 3 9 4\nP 17 7 8 1 9 9 1\n");
  // The counts are asserted, not just expected, so the test stops before it looks at records that
  // were not added.
  ASSERT_EQ(MWallNo, 2);
  const WallPatch& w = MWall[1];
  EXPECT_EQ(w.dir, 1);
  EXPECT_EQ(w.posneg, -1);
  EXPECT_EQ(w.node, 10);
  EXPECT_EQ(w.first1, 2);
  EXPECT_EQ(w.last1, 20);
  EXPECT_EQ(w.first2, 3);
  EXPECT_EQ(w.last2, 5);
  EXPECT_EQ(MWall[2].node, 11);

  ASSERT_EQ(FastNo, 2);
  EXPECT_EQ(iFast[1], 5);
  EXPECT_EQ(jFast[1], 6);
  // 300 is the default grid size and is accepted, as is the 0 given for i in the same record; the
  // refusals below start at -1 and 301.
  EXPECT_EQ(jFast[2], 300);

  // The file gives the type first.
  ASSERT_EQ(AttractNo, 2);
  EXPECT_EQ(Attract[1].type, 2);
  EXPECT_EQ(Attract[1].i, 10);
  EXPECT_EQ(Attract[1].j, 20);
  EXPECT_DOUBLE_EQ(Attract[1].strength, 0.5);
  EXPECT_DOUBLE_EQ(Attract[1].decay, 3.5);
  EXPECT_EQ(Attract[2].type, 3);

  // The file gives i1, i2, istep, j1, j2, jstep.
  ASSERT_EQ(NoVProfiles, 2);
  // The step of i stands before the start of j. From "1 5 2 3 9 4" the third value, 2, must land
  // in istep and the fourth, 3, in j1; reading both ranges first would exchange their meaning.
  const VelocityBox& b = VProfiles[1];
  EXPECT_EQ(b.i1, 1);
  EXPECT_EQ(b.i2, 5);
  EXPECT_EQ(b.istep, 2);
  EXPECT_EQ(b.j1, 3);
  EXPECT_EQ(b.j2, 9);
  EXPECT_EQ(b.jstep, 4);
  EXPECT_EQ(VProfiles[2].i1, 7);

  // Restoring the defaults empties the lists through their counts; what the old entries hold is
  // not checked.
  setControlDefaults();
  EXPECT_EQ(MWallNo, 0);
  EXPECT_EQ(FastNo, 0);
  EXPECT_EQ(AttractNo, 0);
  EXPECT_EQ(NoVProfiles, 0);
}

// The grammar of these letters: the number takes the white space after it,
// and a P data set ends after its own values.
TEST(DataSetsKWP, TheNextLineAfterAPDataSetIsReadAsItStands) {
  InProjectDir dir;
  // The 4 takes the line end along with it, so the single character that P 4 wants is the W of the
  // next line. That W is then used up and cannot start a W data set, which is why level keeps its
  // default.
  readControlText("P 4\nWater level\n");
  EXPECT_EQ(graph, 'W');
  EXPECT_DOUBLE_EQ(level, 1.0);  // "ater level" starts nothing

  setControlDefaults();
  // P 2 takes exactly five values, so the W on the next line is still unread and starts a data
  // set. If P 2 skipped the rest of the text up to some later point, ManningInit would keep 50.
  readControlText("P 2 1 1 1 0 0\nW 1 40 2 3\n");
  EXPECT_DOUBLE_EQ(ManningInit, 40);

  setControlDefaults();
  // With a count of 0 no positions follow. K 1 must be read as the next data set, and
  // iterGlobalMax becoming 7 proves that the reader did not look for a position there.
  readControlText("P 12 1 0\nK 1 7 8\n");
  EXPECT_EQ(PlotCrossNo, 0);
  EXPECT_EQ(iterGlobalMax, 7);

  setControlDefaults();
  // The same holds for W 2: a count of 0 is accepted and ends the data set.
  readControlText("W 2 0\nK 1 7 8\n");
  EXPECT_EQ(initnumber, 0);
  EXPECT_EQ(iterGlobalMax, 7);
}

// The class adds nothing to TestWithParam; it gives the test body and the table of rows below a
// common suite name.
class DataSetsKWPRefusal : public ::testing::TestWithParam<RefusalRow> {};

// The expected status depends on the data set: rows for P 17 and P 18 expect 157, the others
// expect 2.
TEST_P(DataSetsKWPRefusal, EndsWithItsMessageAndStatus) { expectRefusal(GetParam()); }

// The 30th W 4, the 20000th W 6, the 200th W 7 and the 1000th P 17.
static std::string repeated(const std::string& line, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += line;
  return s;
}
// The rows take c_str() of these strings, so the strings must live as long as the rows do. Static
// storage at file level gives them that; a temporary built inside a row would be gone after it.
static const std::string kWallPatches30 = repeated("W 4 1 0 5 1 2 1 2\n", 30);
// There is no separator between the copies: each W follows the last digit of the copy before it,
// and the number ends there.
static const std::string kFixedPoints20000 = repeated("W 6 1 1", 20000);  // one turn each: within the turn limit
static const std::string kAttractions200 = repeated("W 7 0 1 1 1 1\n", 200);
static const std::string kProfiles1000 = repeated("P 17 1 1 1 1 1 1\n", 1000);
// Each of the 1000 values is 5, which is within range, so the refusal can come only from the
// count. Its message accordingly names no number, unlike the rows for a bad position.
static const std::string kCrossPrint1000 = "P 18 1000 " + repeated("5 ", 1000) + "\n";

// Several limits follow the grid. W 2 refuses 301 on the default grid, and 51 once G 1 gives 50. P
// 18 stops three short of the size: 297 is accepted with 300 but 298 is not, and 48 is refused
// with 50. For W 4 the letter in the message tells the checks apart: A for a range that starts
// below 1 or ends before its start and for a grid line outside the grid, B for a range that runs
// past the grid. The number in brackets is the record at fault, so a bad second record gives
// MWall(2).
INSTANTIATE_TEST_SUITE_P(
    DataSetsKWP, DataSetsKWPRefusal,
    ::testing::Values(
        RefusalRow{"K 2 -1 1\nF 2 X\n", 2, "Input error for K 2 in control"},
        RefusalRow{"K 2 0 2\n", 2, "Input error for K 2 in control"},
        RefusalRow{"K 3 0.5 0.5 0.5 6\n", 2, "Input error for K 3 in control"},
        RefusalRow{"K 3 0.5 -0.1\n", 2, "Input error for K 3 in control"},
        RefusalRow{"K 3 0.5 0.5 0.5\nF 24 1\n", 2, "Input error for K 3 in control"},
        RefusalRow{"K 4 1 1 201\n", 2, "Input error for K 4 in control"},
        RefusalRow{"K 4 -1\n", 2, "Input error for K 4 in control"},
        RefusalRow{"K 5 0 21\n", 2, "Input error for K 5 in control"},
        RefusalRow{"K 6 0 0 0 0 0 101\n", 2, "Input error for K 6 in control"},
        RefusalRow{"K 6 -1\n", 2, "Input error for K 6 in control"},
        RefusalRow{"W 1 0.5 1 1\n", 2, "Input error for W 1 in control"},
        RefusalRow{"W 1 1801 1 1\n", 2, "Input error for W 1 in control"},
        RefusalRow{"W 1 50 0 1\n", 2, "Input error for W 1 in control"},
        RefusalRow{"W 1 50 1 10001\n", 2, "Input error for W 1 in control"},
        RefusalRow{"W 2 3 5 4 6\n", 2, "Input error for W 2 in control"},
        RefusalRow{"W 2 2 0 4\n", 2, "Input error for W 2 in control"},
        RefusalRow{"W 2 2 4 301\n", 2, "Input error for W 2 in control"},
        RefusalRow{"G 1 50 50 11 1\nW 2 2 4 51\n", 2, "Input error for W 2 in control"},
        RefusalRow{"W 2 2 4\n", 2, "Input error for W 2 in control"},
        RefusalRow{"W 2 -1\n", 2, "Input error for W 2 in control"},
        RefusalRow{"W 2 300\n", 2, "Input error for W 2 in control"},
        RefusalRow{kWallPatches30.c_str(), 2, "Input error for W 4 in control\nMWallNo = 30, too large\n"},
        RefusalRow{"W 4 4 0 5 1 2 1 2\n", 2,
                   "Input error for W 4 in control\nMWall(1).dir = 4\nW 4: the direction (value no. 1) is 4; it must be 1, "
                   "2 or 3\n"},
        RefusalRow{"W 4 1 0 5 1 2 1 2\nW 4 1 2 5 1 2 1 2\n", 2,
                   "Input error for W 4 in control\nMWall(2).posneg = 2\nW 4: the side (value no. 2) is 2; it must be -1, "
                   "0 or 1\n"},
        RefusalRow{"W 4 1 0 5 0 2 1 2\n", 2,
                   "Input error for W 4 in control\nA-MWall(1)\nW 4: the ranges of the patch are 0 .. 2 (values no. 4 "
                   "and 5) and 1 .. 2 (values no. 6 and 7); each must start at 1 or above and end at or after its "
                   "start\n"},
        RefusalRow{"W 4 1 0 5 3 2 1 2\n", 2, "Input error for W 4 in control\nA-MWall(1)\n"},
        RefusalRow{"W 4 1 0 5 1 2 3 2\n", 2, "Input error for W 4 in control\nA-MWall(1)\n"},
        RefusalRow{"W 4 1 0 0 1 2 1 2\n", 2, "Input error for W 4 in control\nA-MWall(1).node = 0\n"},
        RefusalRow{"W 4 3 0 12 1 2 1 2\n", 2,
                   "Input error for W 4 in control\nA-MWall(1).node = 12\nW 4: the grid line of the patch (value no. 3) is "
                   "12; it must lie within 1 .. 11, the G 1 size in direction 3\n"},
        RefusalRow{"W 4 1 0 5 1 2 1 12\n", 2,
                   "Input error for W 4 in control\nB-MWall(1)\nW 4: the patch runs to 2 (value no. 5) and 12 (value no. "
                   "7); they must be at most 300 and 11, the G 1 sizes across direction 1\n"},
        RefusalRow{"W 4 2 0 5 1 301 1 2\n", 2, "Input error for W 4 in control\nB-MWall(1)\n"},
        RefusalRow{"W 4 3 0 5 1 2 1 301\n", 2, "Input error for W 4 in control\nB-MWall(1)\n"},
        RefusalRow{kFixedPoints20000.c_str(), 2, "Error, too many W 6 data sets\n"},
        RefusalRow{"W 6 -1 2\n", 2, "Input error for W 6 in control: fixed point 1 outside the grid\n"},
        RefusalRow{"W 6 1 1\nW 6 301 2\n", 2, "Input error for W 6 in control: fixed point 2 outside the grid\n"},
        RefusalRow{"W 6 1 301\n", 2, "Input error for W 6 in control: fixed point 1 outside the grid\n"},
        RefusalRow{kAttractions200.c_str(), 2, "Error, too many W 7 data sets\n"},
        RefusalRow{"W 7 4 1 1 1 1\n", 2, "Integer error, for data set W 7, 1\n"},
        RefusalRow{"W 7 0 301 1 1 1\n", 2, "Integer error, for data set W 7, 1\n"},
        RefusalRow{"W 7 0 1 1 1 1\nW 7 0 1 -1 1 1\n", 2, "Integer error, for data set W 7, 2\n"},
        RefusalRow{"P 3 0 1 1 1\n", 2, "Input error for P 3 in control"},
        RefusalRow{"P 3 1 302 1 1\n", 2, "Input error for P 3 in control"},
        RefusalRow{"P 3 1 1 0 1\n", 2, "Input error for P 3 in control"},
        RefusalRow{"P 3 1 1 13 1\n", 2, "Input error for P 3 in control"},
        RefusalRow{"P 3 1 1 1 2\n", 2, "Input error for P 3 in control"},
        RefusalRow{"P 6 2 1\n", 2, "Input error for P 6 in control"},
        RefusalRow{"P 6 1\n", 2, "Input error for P 6 in control"},
        RefusalRow{"P 12 1 51\n", 2, "Error 1 reading P 12 data set\n"},
        RefusalRow{"P 12 0 1 5\n", 2, "Error 1 reading P 12 data set\n"},
        RefusalRow{"P 12 1\n", 2, "Error 1 reading P 12 data set\n"},
        RefusalRow{"P 12 1 2 5 10001\n", 2, "Error 2 reading P 12 data set\n"},
        RefusalRow{"P 12 1 2 5\n", 2, "Error 2 reading P 12 data set\n"},
        RefusalRow{"P 13 1 51\n", 2, "Error 1 reading P 13 data set\n"},
        RefusalRow{"P 13 1 1 0\n", 2, "Error 2 reading P 13 data set\n"},
        RefusalRow{"P 14 -1\n", 2, "Error reading P 14 data set\n"},
        RefusalRow{"P 14 x\n", 2, "Error reading P 14 data set\n"},
        RefusalRow{"P 15 -1\n", 2, "Error reading P 15 data set\n"},
        RefusalRow{"P 16 -2 10 1 10\n", 2, "Error reading P 16 data set\n"},
        RefusalRow{"P 16 1 302 1 10\n", 2, "Error reading P 16 data set\n"},
        RefusalRow{"P 16 1 10 0 10\n", 2, "Error reading P 16 data set\n"},
        RefusalRow{"P 16 1 10 1 302\n", 2, "Error reading P 16 data set\n"},
        RefusalRow{"P 16 1 10 1\n", 2, "Error reading P 16 data set\n"},
        RefusalRow{"P 17 5 1 1 1 2 1\n", 157, "Error for reading P 17 data set no. 1\n\n"},
        RefusalRow{"P 17 1 5 1 1 2 1\nP 17 1 5 1 3 2 1\n", 157, "Error for reading P 17 data set no. 2\n\n"},
        RefusalRow{"P 17 1 5 1 1 2\n", 157, "Error for reading P 17 data set no. 1\n\n"},
        RefusalRow{kProfiles1000.c_str(), 157, "Error for reading P 17 data set no. 1000\n\n"},
        RefusalRow{"P 18 0\n", 157, "Error for P 18 data set in control file\n\n"},
        RefusalRow{"P 18 x\n", 157, "Error for P 18 data set in control file\n\n"},
        RefusalRow{kCrossPrint1000.c_str(), 157, "Error for P 18 data set in control file\n\n"},
        RefusalRow{"P 18 2 5 298\n", 157, "Error for number 2 on P 18 data set in control file\n\n"},
        RefusalRow{"G 1 50 50 11 1\nP 18 1 48\n", 157, "Error for number 1 on P 18 data set in control file\n\n"},
        RefusalRow{"P 18 2 0 5\n", 157, "Error for number 1 on P 18 data set in control file\n\n"},
        RefusalRow{"P 18 3 5 6\n", 157, "Error for number 3 on P 18 data set in control file\n\n"}));

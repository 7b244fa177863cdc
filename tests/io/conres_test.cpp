// The concentration and bed-fraction restart files: con2res (letter F),
// compres (letter E), fracres (F 329 entry 15) and their reader (letter O).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/three_cell_state.h"

namespace {

// Takes restart files through their writers and through readConRes: a test fills or presets global
// state arrays, writes a file in a project directory, reads it and compares arrays, flags, result
// and log. con2res and fracres are written under names ending in .new and read without that
// ending, so a round trip has to rename in between; compres is written under the name it is read
// by. Refusals end the process, so EXPECT_EXIT runs them in a child, and the parent then finds the
// message in the log on disk. Loops build a fresh state for each case, because the arrays are
// global.
void rename(const char* from, const char* to) { ASSERT_EQ(std::rename(from, to), 0) << from; }

TEST(Con2res, WrittenAndReadBackToTheSevenDigitsOfTheFile) {
  ThreeCellState s(2, 2, [] { FlagTSC = 1; });
  for (int c = 1; c <= NoCells; ++c)
    for (int l = 1; l <= 2; ++l) Cconc[l][c] = 1.2345678912e-5 * c / l;
  // Rows 1 and 2 are set above but row 0 is not, so the totals in the file must come from the
  // writer.
  ASSERT_EQ(writeConcRes(), 0);
  const std::string text = s.dir().read("con2res.new");
  EXPECT_EQ(text.rfind("3 2\n", 0), 0u);
  // This is the line of cell 1: size 1 has 1.2345678912e-5, size 2 half of it, and the total in
  // front is 1.5 times size 1, 1.851852e-05. The leading line end ties the match to the start of a
  // line.
  EXPECT_NE(text.find("\n1.851852e-05 1.234568e-05 6.172839e-06 \n"), std::string::npos) << text;
  rename("con2res.new", "con2res");
  // Cleared, row 0 included, so that the values checked below can only come from the file.
  for (int c = 0; c <= NoCells; ++c)
    for (int l = 0; l <= 2; ++l) Cconc[l][c] = 0.0;
  EXPECT_EQ(readConRes(), 2);  // no fracres
  for (int c = 1; c <= NoCells; ++c) {
    // Six decimals in the mantissa leave an error of at most half a unit in the sixth, which is
    // 5e-7 of the value when the mantissa is near 1 and relatively less above that.
    for (int l = 1; l <= 2; ++l) EXPECT_NEAR(Cconc[l][c], 1.2345678912e-5 * c / l, 5e-7 * Cconc[l][c]);
    // Row 0 is the sum of the sizes at writing time.
    EXPECT_NEAR(Cconc[0][c], 1.2345678912e-5 * c * 1.5, 5e-7 * Cconc[0][c]);
  }
}

TEST(Con2res, ATransientRunAlsoRestoresThePreviousStep) {
  ThreeCellState s(1, 2, [] {
    FlagTSC = 1;
    TimeStep = 10.0;
  });
  // With a time step above zero the array of the previous step exists; the assertion stops the
  // test before a null array is indexed below.
  ASSERT_NE(Cconc_old, nullptr);
  s.dir().write("con2res", "3 1\n1 1\n2 2\n3 3\n");
  readConRes();
  EXPECT_EQ(Cconc_old[1][2], 2.0);
  EXPECT_EQ(Cconc[1][3], 3.0);
}

// Letter O says what it takes from con2res; a line of the file holds the
// concentrations of one cell and is held to its line as the other line files
// are: a value too many or too few, or a decimal comma, ends the run there.
TEST(Con2res, TheLogSaysWhatLetterOTakes) {
  // Step 0 is the steady case and 10 the transient one. The expected text includes the line end,
  // so the steady case also proves that the words about the time step before are absent.
  for (const double step : {0.0, 10.0}) {
    SCOPED_TRACE(step);
    ThreeCellState s(1, 2, [step] {
      FlagTSC = 1;
      TimeStep = step;
    });
    s.dir().write("con2res", "3 1\n1 1\n2 2\n3 3\n");
    readConRes();
    EXPECT_EQ(Cconc[1][3], 3.0);
    EXPECT_NE(s.dir().boogie().find(
                  std::string("Have read the concentrations of 3 cells from the con2res file (the total and 1 size): "
                              "the start concentrations of the suspended sediment") +
                  (step > 0.0 ? " and those of the time step before\n" : "\n")),
              std::string::npos)
        << s.dir().boogie();
    // The grid of the three cells is numbered into water columns already.
    EXPECT_EQ(s.dir().boogie().find("are not used"), std::string::npos) << s.dir().boogie();
  }
}

TEST(Con2resDeathTest, ALineIsHeldToItsValues) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string what =
      "Error in reading con2res file: line 3 cannot be read, a line holds the concentrations of one cell: 2 values, "
      "the total and those of the sizes 1..1\n";
  const struct {
    const char* name;
    const char* file;
    std::string lines;
  } rows[] = {
      {"a value too many", "3 1\n1 1\n2 2 7\n3 3\n", what + "\"7\" follows the last of the 2 values"},
      {"a value too few", "3 1\n1 1\n2\n3 3\n", what + "The line holds 1 of the 2 values"},
      {"a decimal comma", "3 1\n1 1\n2 2,5\n3 3\n", what + "\"2,5\" is no number: the decimal mark is a point"},
      {"a header with a value too many", "3 1 0\n1 1\n2 2\n3 3\n",
       "Error in reading con2res file: line 1 cannot be read, the first line holds the numbers of cells and sizes\n"
       "\"0\" follows the last of the 2 values"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ThreeCellState s(1, 2, [] { FlagTSC = 1; });
    s.dir().write("con2res", r.file);
    // The child that ends here leaves the state of the parent as it was; only the files on disk,
    // the log among them, carry its result back.
    EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(2), "");
    EXPECT_NE(s.dir().boogie().find(r.lines), std::string::npos) << s.dir().boogie();
  }
}

TEST(Con2res, NumberedNamesWithP9) {
  ThreeCellState s(1, 2, [] { PrintComp = 1; });
  // The first number is already taken, so the writer has to move on to 001 and leave the older
  // file as it is.
  s.dir().write("con2res.000", "kept");
  ASSERT_EQ(writeConcRes(), 0);
  EXPECT_EQ(s.dir().read("con2res.000"), "kept");
  EXPECT_TRUE(s.dir().exists("con2res.001"));
}

TEST(Con2res, AFileThatCannotBeCreatedIsReported) {
  ThreeCellState s(1, 2);
  // A directory of the same name makes opening the file for writing fail, and the writer must
  // return 1 instead of ending the run.
  s.dir().mkdir("con2res.new");
  EXPECT_EQ(writeConcRes(), 1);
  EXPECT_TRUE(s.dir().boogieHas("Error: can not open file 'con2res.new' for writing")) << s.dir().boogie();
}

TEST(Con2resDeathTest, AHeaderOfAnotherGridEndsBeforeAnyValueIsRead) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ThreeCellState s(1, 2, [] { FlagTSC = 1; });
  // The header names 2 cells where the grid has 3. The lines below it hold three values instead of
  // the two that one size needs, so a reader that reached them would end with code 2 and another
  // message; 255 shows that the header is compared first.
  s.dir().write("con2res", "2 1\n0 1 0\n0 2 0\n");
  EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(255), "");
  EXPECT_NE(s.dir().boogie().find("Error reading con2res file\n"
                                  "con2res: No. cells = 2, no. sizes = 1\n"
                                  "Unstruc/control file: No. cells = 3, no. sizes = 1\n"),
            std::string::npos)
      << s.dir().boogie();
}

TEST(Compres, RoundTripAndAShortFileFillsTheCellsItHolds) {
  ThreeCellState s(1, 2, [] { NoComponents = 2; });
  ASSERT_NE(Ccomp, nullptr);
  for (int c = 1; c <= NoCells; ++c) Ccomp[0][c] = c, Ccomp[1][c] = 0.5 * c;
  ASSERT_EQ(writeConqRes(), 0);
  EXPECT_EQ(s.dir().read("compres"),
            "1.000000e+00 5.000000e-01 \n2.000000e+00 1.000000e+00 \n3.000000e+00 1.500000e+00 \n");
  // Two lines for three cells: cells 1 and 2 take new values, while cell 3 keeps the 3.0 set
  // above. A short file gives a warning, not a refusal.
  s.dir().write("compres", "7 8\n9 10\n");
  // Cleared before the check, so that the 1 can only come from this read.
  FlagReadCompres = 0;
  readConRes();
  EXPECT_EQ(FlagReadCompres, 1);  // a transient letter C keeps these fields
  // The flag is global and is put back by hand, so that it does not outlast this check.
  FlagReadCompres = 0;
  EXPECT_EQ(Ccomp[0][1], 7.0);
  EXPECT_EQ(Ccomp[1][2], 10.0);
  EXPECT_EQ(Ccomp[0][3], 3.0);  // not in the file: kept
  EXPECT_TRUE(s.dir().boogieHas("Warning: the compres file holds the components of 2 of 3 cells"));
}

TEST(Compres, NothingToWriteWithoutComponents) {
  ThreeCellState s(1, 2);
  // With no components the writer returns -1, distinct from the 0 of a written file, and creates
  // no empty compres.
  EXPECT_EQ(writeConqRes(), -1);
  EXPECT_FALSE(s.dir().exists("compres"));
}

// ---- fracres ----

TEST(Fracres, WrittenAndReadBackInTheTwoLayerForm) {
  ThreeCellState s(2, 2, [] { FlagTSC = 1; });
  for (int b = 1; b <= 3; ++b) {
    // Bed cell b is column (b+1,2). Index 0 of the middle dimension is the layer thickness, and 1
    // and 2 are the fractions of the sizes. The thickness differs per cell and the fractions per
    // layer, so a swapped cell, layer or size shows in the text below.
    BSedDistrib[1][0][b] = 0.1 * b, BSedDistrib[1][1][b] = 0.25, BSedDistrib[1][2][b] = 0.75;
    BSedDistrib[0][0][b] = 1.0, BSedDistrib[0][1][b] = 0.5, BSedDistrib[0][2][b] = 0.5;
  }
  ASSERT_EQ(writeFracres(), 0);
  const std::string text = s.dir().read("fracres.new");
  // A record is i, j, then thickness and fractions of layer 1, followed by those of layer 0.
  EXPECT_EQ(text,
            "2 2 0.100000 0.250000 0.750000 1.000000 0.500000 0.500000\n"
            "3 2 0.200000 0.250000 0.750000 1.000000 0.500000 0.500000\n"
            "4 2 0.300000 0.250000 0.750000 1.000000 0.500000 0.500000\n");
  rename("fracres.new", "fracres");
  for (int b = 1; b <= 3; ++b)
    for (int l = 0; l <= 1; ++l)
      for (int k = 0; k <= 2; ++k) BSedDistrib[l][k][b] = 0.0;
  // The result is 0 with a fracres file and 2 without one; the missing con2res does not change it.
  EXPECT_EQ(readConRes(), 0);
  EXPECT_EQ(FlagReadFracres, 1);
  // Exact comparison holds because the text 0.200000 reads as the same double as the literal 0.2.
  EXPECT_EQ(BSedDistrib[1][0][2], 0.2);
  EXPECT_EQ(BSedDistrib[1][2][3], 0.75);
  EXPECT_EQ(BSedDistrib[0][1][1], 0.5);
}

TEST(Fracres, TheMultiLayerFormReadsBackGridLinesWithoutBedCells) {
  ThreeCellState s(1, 3, [] { FlagTSC = 3; });
  for (int b = 1; b <= 3; ++b)
    for (int l = 0; l <= 2; ++l) BSedDistrib[l][0][b] = 0.1 * (l + 1), BSedDistrib[l][1][b] = 1.0;
  print_fracres();
  const std::string text = s.dir().read("fracres.new");
  // Grid line (1,1) has no bed cell and is written as zeros. Its fractions sum to 0, yet the read
  // below returns 0, so the rule that fractions sum to one must not be applied to such lines.
  EXPECT_EQ(text.rfind("1 1 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n", 0), 0u) << text;
  // The layers run from the highest index down: 0.3 for layer 2, 0.2 for layer 1, 0.1 for layer 0.
  EXPECT_NE(text.find("\n3 2 0.300000 1.000000 0.200000 1.000000 0.100000 1.000000\n"), std::string::npos);
  rename("fracres.new", "fracres");
  BSedDistrib[2][0][2] = 0.0;
  EXPECT_EQ(readConRes(), 0);
  EXPECT_EQ(BSedDistrib[2][0][2], 0.3);
}

// With one size a top layer wrapped after its thickness reads on both of
// its lines as fractions alone ("3 2 1", "1 9 1"): together they are one
// whole record of two layers, and it is read as it is with points written.
TEST(Fracres, AOneSizeRecordWrappedInIntegersReadsAsWithPoints) {
  for (const char* text : {"3 2 1\n1 9 1\n", "3 2 1.0\n1.0 9.0 1.0\n"}) {
    SCOPED_TRACE(text);
    ThreeCellState s(1, 2, [] { FlagTSC = 1; });
    s.dir().write("fracres", text);
    EXPECT_EQ(readConRes(), 0) << s.dir().boogie();
    EXPECT_EQ(FlagReadFracres, 1);
    EXPECT_DOUBLE_EQ(BSedDistrib[1][0][2], 1.0);
    EXPECT_DOUBLE_EQ(BSedDistrib[1][1][2], 1.0);
    // The 9 stands where a fraction-only reading would take j, so finding it as the thickness of
    // layer 0 proves that the two lines were joined.
    EXPECT_DOUBLE_EQ(BSedDistrib[0][0][2], 9.0);
    EXPECT_DOUBLE_EQ(BSedDistrib[0][1][2], 1.0);
  }
}

TEST(Fracres, NumberedNamesWithP10) {
  ThreeCellState s(1, 2, [] { PrintRes = 1; });
  print_fracres();
  // The second call must take the next number, not overwrite the first file.
  print_fracres();
  EXPECT_TRUE(s.dir().exists("fracres_00000.new"));
  EXPECT_TRUE(s.dir().exists("fracres_00001.new"));
}

TEST(Fracres, BedresGivesTheFractionsInstead) {
  ThreeCellState s(1, 2, [] { FlagUseBedres = 1; });
  // The x is no number, so a result of 0 with the flag still 0 shows that the file is left unread
  // when F bedres is in use.
  s.dir().write("fracres", "2 2 x\n");
  EXPECT_EQ(readConRes(), 0);
  EXPECT_EQ(FlagReadFracres, 0);
}

// The fraction sums a two-layer record may have.
TEST(FracresDeathTest, FractionSumsOfATwoLayerRecord) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    double f1;  // layer-1 fraction of size 1 (size 2 has 0.5)
    bool accepted;
  };
  // The sums are 0.9995 and 1.0005, which pass, and 0.998 and 1.002, which do not; the tolerance
  // must therefore lie between 0.0005 and 0.002 on either side of one.
  for (const Row& r : {Row{0.4995, true}, Row{0.5005, true}, Row{0.498, false}, Row{0.502, false}}) {
    SCOPED_TRACE(r.f1);
    ThreeCellState s(2, 2, [] { FlagTSC = 1; });
    char rec[200];
    std::snprintf(rec, sizeof rec, "3 2 0.1 %.4f 0.5 1.0 0.5 0.5\n", r.f1);
    s.dir().write("fracres", rec);
    if (r.accepted) {
      EXPECT_EQ(readConRes(), 0);
      // An accepted fraction is stored as written; it is not scaled to make the sum exactly one.
      EXPECT_EQ(BSedDistrib[1][1][2], r.f1);
    } else {
      EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(253), "");
      char line[120];
      std::snprintf(line, sizeof line, "Error in fracres, i=3,j=2, sum of fractions = %lf", r.f1 + 0.5);
      EXPECT_TRUE(s.dir().boogieHas(line)) << s.dir().boogie();
    }
  }
}

// A layer thinner than nothing is refused with its record.
TEST(FracresDeathTest, ANegativeLayerThicknessEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ThreeCellState s(2, 2, [] { FlagTSC = 1; });
  s.dir().write("fracres", "3 2 -0.1 0.5 0.5 1.0 0.5 0.5\n");
  EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(s.dir().boogieHas("Error in fracres, i=3,j=2, layer 1, the thickness -0.100000 is negative"))
      << s.dir().boogie();
  EXPECT_TRUE(s.dir().boogieHas("At line 1 of the fracres file: 3 2 -0.1 0.5 0.5 1.0 0.5 0.5")) << s.dir().boogie();
  // A layer of no thickness is a layer all the same.
  s.dir().write("fracres", "3 2 0.0 0.5 0.5 1.0 0.5 0.5\n");
  // This read runs in the test process itself, since the refusal above ended only the child. If a
  // zero thickness were refused, the whole test program would end here.
  EXPECT_EQ(readConRes(), 0);
}

TEST(FracresDeathTest, FractionSumOfAMultiLayerRecordNamesTheLayer) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ThreeCellState s(1, 3, [] { FlagTSC = 3; });
  // Thickness and fraction pairs run from layer 2 down to 0, so the 0.9 in the middle pair belongs
  // to layer 1, the layer the message must name.
  s.dir().write("fracres", "3 2 0.1 1.0 0.1 0.9 0.1 1.0\n");
  EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(s.dir().boogieHas("Error in fracres, i=3,j=2, layer 1, sum of fractions = 0.900000")) << s.dir().boogie();
}

// Fraction-only records (F 443 1): the fractions of every layer, with F 37 2
// the thicknesses from the movable depth, T = F 106.
TEST(Fracres, FractionOnlyRecordsSetEveryLayerAndTheThicknessesFromTheMovableDepth) {
  struct Row {
    double depth, top, bottom;
  };
  // The top layer takes the movable depth up to T = 0.1 and the bottom layer the rest: 0.25 gives
  // 0.1 and 0.15, 0.05 gives 0.05 and 0. A negative depth counts as none, so neither layer gets a
  // negative thickness.
  for (const Row& r : {Row{0.25, 0.1, 0.15}, Row{0.05, 0.05, 0.0}, Row{-0.1, 0.0, 0.0}}) {
    SCOPED_TRACE(r.depth);
    ThreeCellState s(2, 3, [] {
      FlagTSC = 2;
      FlagFracresVersion = 1;
      TopThickness = 0.1;
    });
    // Column (3,2): grid lines (3,2), (2,2), (3,1), (2,1).
    for (int i : {2, 3})
      for (int j : {1, 2}) {
        // All four corners get the same level and the same surface, so the depth of the column is
        // r.depth however the corners are combined.
        zval[i][j][1] = 1.0;
        Surfaces[3][i][j] = 1.0 - r.depth;
      }
    s.dir().write("fracres", "3 2 0.5 0.5\n");
    EXPECT_EQ(readConRes(), 0);
    // The depth comes from 1 - (1 - depth), which for 0.05 is not the same double as 0.05, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(BSedDistrib[1][0][2], r.top, 1e-15);
    EXPECT_NEAR(BSedDistrib[0][0][2], r.bottom, 1e-15);
    // The record gives the fractions once, and each of the three layers receives the same pair.
    for (int l = 0; l <= 2; ++l) EXPECT_EQ(BSedDistrib[l][1][2], 0.5) << l;
  }
}

TEST(FracresDeathTest, FractionOnlyRecordsMustSumToOne) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    // The inner block ends this state before the next one is built, as both work on the same
    // global arrays.
    ThreeCellState s(3, 2, [] { FlagFracresVersion = 1; });
    s.dir().write("fracres", "3 2 0.5 0.25 0.25\n");
    EXPECT_EQ(readConRes(), 0);
    EXPECT_EQ(BSedDistrib[1][1][2], 0.5);
    EXPECT_EQ(BSedDistrib[0][3][2], 0.25);
  }
  ThreeCellState s(3, 2, [] { FlagFracresVersion = 1; });
  s.dir().write("fracres", "3 2 0.3 0.3 0.3\n");
  EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(253), "");
  EXPECT_TRUE(s.dir().boogieHas("Error in fracres, i=3,j=2, sum of fractions = 0.900000")) << s.dir().boogie();
}

TEST(Fracres, ARecordBeyondTheGridEndsTheReadingWith88) {
  for (const char* bad : {"8 2", "3 -1"}) {
    SCOPED_TRACE(bad);
    ThreeCellState s(1, 2, [] { FlagTSC = 1; });
    s.dir().write("fracres", std::string("2 2 0.7 1 0.8 1\n") + bad + " 0.1 1 0.1 1\n4 2 0.9 1 0.9 1\n");
    // The reader returns 88 and leaves it to the caller to end the run, so this needs no death
    // test. Records are stored as they are read: the first stays in the array, but the flag that
    // marks fracres as read stays 0.
    EXPECT_EQ(readConRes(), 88);
    EXPECT_EQ(BSedDistrib[1][0][1], 0.7);  // read before it: kept
    EXPECT_NE(BSedDistrib[1][0][3], 0.9);  // after it: not read
    EXPECT_EQ(FlagReadFracres, 0);
    EXPECT_NE(s.dir().boogie().find("Error in fracres file: the record of grid line"), std::string::npos);
  }
}

TEST(FracresDeathTest, LetterOEndsTheRunOnARecordBeyondTheGrid) {
  // Letter O on the real engine: the three-cell grid, then a bad fracres.
  CaseDir d;
  d.write("control", threeCellControl("UO", "F 37 1\n"));
  d.write("unstruc", ThreeCellGrid{}.text());
  d.write("fracres", "9 2 0.1 1 0.1 1\n");
  // Here the caller turns the refusal into a run that ends with 2, which run() hands back as its
  // result.
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_TRUE(d.boogie().find("Error in fracres file: the record of grid line (9,2) lies outside the G 1 sizes") !=
              std::string::npos)
      << d.boogie();
}

}  // namespace

// A file of fraction-only records read without F 443 1: the line ends
// before the layers do, and the refusal names the form.
TEST(FracresDeathTest, FractionOnlyRecordsWithoutF443OneNameTheForm) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string cause =
      "the record holds i, j and 2 values, the fractions alone, which F 443 1 reads; without F 443 1 a record holds "
      "a thickness and 2 fractions for each bed layer";
  for (const bool fractionsAlone : {true, false}) {
    SCOPED_TRACE(fractionsAlone);
    ThreeCellState s(2, 2, [] { FlagTSC = 1; });
    // Without F 443 1 the short record is taken as thickness 0.5 and size 1 fraction 0.5, so size
    // 2 of layer 1 is missing and the code is 2. The second record is complete but its layer 1
    // sums to 0.7 + 0.5 = 1.2: that is the ordinary sum error, 253, with no word about the form.
    s.dir().write("fracres", fractionsAlone ? "3 2 0.5 0.5\n2 2 0.5 0.5\n" : "3 2 0.1 0.7 0.5 1.0 0.5 0.5\n");
    EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(fractionsAlone ? 2 : 253), "");
    // The + binds tighter than the conditional, so the cause is appended to the first message
    // only.
    EXPECT_TRUE(s.dir().boogieHas(fractionsAlone ? "Error in reading fracres file: line 1 cannot be read, the line "
                                                   "ends before the fraction of size 2 of layer 1; " + cause
                                                 : "Error in fracres, i=3,j=2, sum of fractions = 1.200000"))
        << s.dir().boogie();
  }
}

// The restart file alldata: the round trip through letter J's writer and
// letter B's reader, the layer rules of the reader and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/restart_state.h"
#include "support/three_cell_state.h"

namespace {

// The three-cell grid with the restart steps of a user.
void fillState() {
  // The values test the number format of the file: 1.0 / 3.0 + c has no exact decimal form and
  // needs up to 17 significant digits to come back bit for bit, and 1e-300 or 3.3e-8 would vanish
  // in a fixed notation with few decimals.
  for (int c = 1; c <= NoCells; ++c) {
    Cxvel[c] = 1.0 / 3.0 + c;
    Cyvel[c] = -2.5e-12 * c;
    Czvel[c] = 1e-300;
    Cpres[c] = 9810.123456789012 + c;
    Ckinen[c] = 3.3e-8 * c;
    Cepsilon[c] = 1e-9;
    for (int l = 0; l <= lnumber; ++l) Cconc[l][c] = 1.234567890123e-7 * (l + c);
  }
  for (int b = 1; b <= NoBCells; ++b)
    for (int l = 0; l <= 1; ++l) {
      // Element 0 of a layer is its thickness, elements 1 and 2 are its size fractions. The two
      // fractions add up to 1 apart from rounding (the 1e-13 * b cancels), so the reader's
      // normalisation leaves them alone and they can be compared exactly afterwards.
      BSedDistrib[l][0][b] = 0.1 * (b + l) + 1e-12;
      BSedDistrib[l][1][b] = 0.25 + 1e-13 * b;
      BSedDistrib[l][2][b] = 0.75 - 1e-13 * b;
    }
  stimet = 1234.5678901234567;
}

// Zeroes what the reader has to bring back, so that a later match can only come from the file.
// NoCells, lnumber and NoBedLayers stay as they are because they bound these loops.
void clearState() {
  for (int c = 0; c <= NoCells; ++c) {
    Cxvel[c] = Cyvel[c] = Czvel[c] = Cpres[c] = Ckinen[c] = Cepsilon[c] = 0.0;
    for (int l = 0; l <= lnumber; ++l) Cconc[l][c] = 0.0;
  }
  for (int b = 0; b < bedCellCapacity(); ++b)
    for (int l = 0; l <= NoBedLayers; ++l)
      for (int k = 0; k <= lnumber; ++k) BSedDistrib[l][k][b] = 0.0;
  stimet = 0.0;
  // The tests expect these counts to be set from the header, so they must not keep earlier values.
  NoCells0 = NoSurfaces0 = NoBlocks0 = NoConnect0 = NoConnFlate0 = 0;
}

TEST(AllData, ReadBackRestoresEveryValueAndWritesTheSameFileAgain) {
  Restart r;
  fillState();
  const std::string first = r.writeAndRename();
  // rfind with start position 0 only matches at the beginning, so this is a prefix test: format
  // version 3, then 3 cells, 16 surfaces and 1 block, with the time on the second line in full
  // precision.
  EXPECT_EQ(first.rfind("3 3 16 1 0 0 0 16\n2 2 1234.5678901234567\n", 0), 0u) << first.substr(0, 80);
  clearState();
  ReadAllData();
  for (int c = 1; c <= NoCells; ++c) {
    EXPECT_EQ(Cxvel[c], 1.0 / 3.0 + c);
    EXPECT_EQ(Cyvel[c], -2.5e-12 * c);
    EXPECT_EQ(Czvel[c], 1e-300);
    EXPECT_EQ(Cpres[c], 9810.123456789012 + c);
    EXPECT_EQ(Ckinen[c], 3.3e-8 * c);
    EXPECT_EQ(Cepsilon[c], 1e-9) << "an epsilon of 1e-9 comes back exactly";
    for (int l = 0; l <= lnumber; ++l) EXPECT_EQ(Cconc[l][c], 1.234567890123e-7 * (l + c));
  }
  for (int b = 1; b <= 3; ++b) {
    EXPECT_EQ(BSedDistrib[1][0][b], 0.1 * (b + 1) + 1e-12);
    // Exact equality holds only because a fraction sum within 1e-10 of 1 is not divided; a
    // division could change the last bits.
    EXPECT_EQ(BSedDistrib[0][1][b], 0.25 + 1e-13 * b);
  }
  EXPECT_EQ(stimet, 1234.5678901234567);
  // The counts of the three-dimensional grid are those of the file, so that
  // J after B writes the whole grid again.
  EXPECT_EQ(NoCells0, 3);
  EXPECT_EQ(NoSurfaces0, 16);
  EXPECT_EQ(NoBlocks0, 1);
  EXPECT_EQ(FlagReadAlldata, 1);
  EXPECT_EQ(FlagInitialized, 1);
  // The first file was renamed to alldata, so number 0 of the series is free again and the second
  // write goes there. Comparing the whole text also covers values that are not checked one by one
  // above.
  WriteAllData();
  EXPECT_EQ(r.dir().read("alldata.0"), first);
}

TEST(AllData, WritesInSeriesAndNeverOverwritesTheRestartInput) {
  Restart r;
  r.dir().write("alldata", "kept");
  r.dir().write("alldata.1", "kept");
  // Each write takes the first free number: the first call finds alldata.0 free, the second finds
  // 0 and 1 taken and goes on to alldata.2.
  WriteAllData();
  WriteAllData();
  EXPECT_EQ(r.dir().read("alldata"), "kept");
  EXPECT_EQ(r.dir().read("alldata.1"), "kept");
  EXPECT_TRUE(r.dir().exists("alldata.0"));
  EXPECT_TRUE(r.dir().exists("alldata.2"));
}

// Fractions that do not sum to 1 are divided by their sum, or shared equally
// in a layer without thickness.
TEST(AllData, LayerFractionsAreNormalisedOnReading) {
  struct Row {
    double thickness, f1, f2, want1, want2;
  };
  const Row rows[] = {
      {0.2, 0.45, 0.45, 0.5, 0.5},          // sum 0.9, thick: divided by 0.9
      {0.2, 0.09, 0.81, 0.1, 0.9},          // sum 0.9
      {0.0, 0.3, 0.6, 0.5, 0.5},            // no thickness: 1/lnumber each
      {1e-21, 0.3, 0.6, 0.5, 0.5},          // below 1e-20 m
      {0.2, 0.3, 0.7 + 5e-11, 0.3, 0.7 + 5e-11},  // within 1e-10 of 1: kept
      {0.2, 0.3, 0.7 + 5e-10, 0.3 / (1 + 5e-10), (0.7 + 5e-10) / (1 + 5e-10)},  // 5e-10 off: divided
      {0.2, 0.0, 0.0, 0.5, 0.5},            // nothing to divide by: equal parts
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.f1 + row.f2);
    Restart r;
    // Only the upper index 1 of bed cell 2 is changed, and before the file is written, so the odd
    // fractions reach the reader through the file.
    BSedDistrib[1][0][2] = row.thickness;
    BSedDistrib[1][1][2] = row.f1;
    BSedDistrib[1][2][2] = row.f2;
    r.writeAndRename();
    clearState();
    ReadAllData();
    // The tolerance has to separate kept from divided fractions. With 0.3 and 0.7 + 5e-11, a
    // division would give about 0.7 + 1.5e-11, which is 3.5e-11 away from the wanted value and far
    // more than 1e-15.
    EXPECT_NEAR(BSedDistrib[1][1][2], row.want1, 1e-15);
    EXPECT_NEAR(BSedDistrib[1][2][2], row.want2, 1e-15);
    EXPECT_EQ(BSedDistrib[1][0][2], row.thickness);
  }
}

// Records of grid lines without a bed cell store nothing in element 0 of the
// bed arrays.
TEST(AllData, GridLinesWithoutBedCellLeaveElementZeroAlone) {
  Restart r;
  // Element 0 holds 7 while the file is written and 0 when it is read, so a 7 carried through the
  // file into element 0 would show up below.
  for (int k = 0; k <= lnumber; ++k) BSedDistrib[1][k][0] = BSedDistrib[0][k][0] = 7.0;
  r.writeAndRename();
  for (int k = 0; k <= lnumber; ++k) BSedDistrib[1][k][0] = BSedDistrib[0][k][0] = 0.0;
  ReadAllData();
  for (int k = 0; k <= lnumber; ++k) {
    EXPECT_EQ(BSedDistrib[1][k][0], 0.0);
    EXPECT_EQ(BSedDistrib[0][k][0], 0.0);
  }
  EXPECT_EQ(Cbed[0], 0);
  // The real bed cells must still be linked: column (3,2) keeps bed cell 2, and the cell above it
  // points back to it.
  EXPECT_EQ(pointbed[3][2], 2);
  EXPECT_EQ(Cbed[2], 2);
}

TEST(AllData, ControlFileDischargesAndUpdatesReplaceThoseOfTheFile) {
  Restart r;
  DischargeStruct[2].discharge = 77.0;
  DischargeStruct[1].update = 0;
  r.writeAndRename();
  // Set after the file was written with 77 and update 0, so file and control values differ. The
  // control value 0.5 must arrive in the group as 500, a factor of 1000.
  discharges[2] = 0.5;
  updates[1] = 1;
  ReadAllData();
  EXPECT_EQ(DischargeStruct[2].discharge, 500.0);
  EXPECT_EQ(DischargeStruct[1].update, 1);
  // The bed-cell lists of the groups: the bottom cells under their faces.
  EXPECT_EQ(DischargeStruct[1].noBedCells, 1);
  // The list counts from 0 while bed cells count from 1: group 1 lies over the first bed cell and
  // group 2 over the last of the three.
  EXPECT_EQ(DischargeStruct[1].bedCell[0], 1);
  EXPECT_EQ(DischargeStruct[2].noBedCells, 1);
  EXPECT_EQ(DischargeStruct[2].bedCell[0], 3);
}

TEST(AllData, LevelsOfTheFileAndTheirControlOptions) {
  Restart r;
  for (int k = 0; k <= 3; ++k) Surfaces[k][3][2] = 10.0 + k;
  r.writeAndRename();
  // Both options are switched on after writing, so the file holds the plain levels 10, 11, 12 and
  // 13 and the changes to surfaces 1 and 3 can only come from the reader.
  FlagSetZeroBedmove = 1;
  FlagSetLimBedOri = 1;
  ReadAllData();
  EXPECT_EQ(Surfaces[0][3][2], 10.0);
  EXPECT_EQ(Surfaces[1][3][2], 0.0);   // F 392
  EXPECT_EQ(Surfaces[2][3][2], 12.0);
  EXPECT_EQ(Surfaces[3][3][2], 10.0);  // F 393: the level of surface 0
}

TEST(AllData, MultiLayerStacksComeBackWithoutTheirThinLayers) {
  Restart r(2, 4);
  ASSERT_EQ(NoBedLayers, 4);
  const int b = 2;
  // BlayerTop is the index of the uppermost layer, not a count: 2 means the three layers 0, 1 and
  // 2, with 0.3, 1e-12 and 0.1 m from the bottom up.
  BlayerTop[b] = 2;
  const double t[3] = {0.3, 1e-12, 0.1};
  for (int l = 0; l <= 2; ++l) {
    BSedDistrib[l][0][b] = t[l];
    BSedDistrib[l][1][b] = 0.2 * (l + 1);
    BSedDistrib[l][2][b] = 1.0 - 0.2 * (l + 1);
  }
  BlayerTop[1] = 0;
  const std::string text = r.writeAndRename();
  // The bed cell leads the record; bed cell 0 (grid line 1) has no layers
  // and no line end: the next record goes on on the same line.
  EXPECT_NE(text.find("\n0 0 "), std::string::npos);
  // The layer arrays are not cleared, but layer 1 still holds 1e-12 and the fraction 0.4. The 0.1
  // and 0.6 expected there can therefore only come from layer 2 moving down one place. The thin
  // layer's thickness goes to the layer below it, so the total stays the same.
  BlayerTop[b] = 0;
  ReadAllData();
  EXPECT_EQ(BlayerTop[b], 1);
  EXPECT_DOUBLE_EQ(BSedDistrib[0][0][b], 0.3 + 1e-12);
  EXPECT_DOUBLE_EQ(BSedDistrib[1][0][b], 0.1);
  EXPECT_DOUBLE_EQ(BSedDistrib[1][1][b], 0.6);
  EXPECT_EQ(BlayerTop[1], 0);
}

TEST(AllData, Version4CarriesTheBedMovementStatistic) {
  Restart r(2, 2, [] { FlagMorphStatistics = 1; });
  ASSERT_EQ(surfaceCount(), 8);
  Surfaces[5][3][2] = 0.0123;
  const std::string text = r.writeAndRename();
  EXPECT_EQ(text.rfind("4 ", 0), 0u);
  // The statistic is written times 1000 behind its grid indices, 0.0123 as 12.3, and scaled back
  // on reading. That scaling may round, hence a tolerance of a few units in the last place instead
  // of exact equality.
  EXPECT_NE(text.find("\n3 2 12.3"), std::string::npos);
  Surfaces[5][3][2] = 0.0;
  ReadAllData();
  EXPECT_NEAR(Surfaces[5][3][2], 0.0123, 1e-17);
}

// ---- Refusals ----

struct Refusal {
  // One way to spoil a good restart. A plain function pointer is enough for prepare because the
  // lambdas below capture nothing; line is a part of the expected log text, not necessarily the
  // whole message.
  const char* what;
  void (*prepare)(const CaseDir&);  // after the file has been renamed to alldata
  int status;
  std::string line;
};
// GoogleTest finds this overload by argument lookup and shows the name of the case instead of the
// raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

// Works on its own copy and changes the first match only. A missing pattern fails the test, so a
// change of the file format cannot leave a case running on an undamaged file unnoticed. EXPECT is
// used since ASSERT needs a function returning void.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  const auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

class AllDataRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(AllDataRefusal, EndsWithItsStatusAndMessage) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const Refusal& p = GetParam();
  Restart r;
  r.writeAndRename();
  p.prepare(r.dir());
  // ReadAllData ends the process, so it runs in a forked child that inherits the globals set by
  // prepare, such as NoBedLayers = 3. The empty pattern accepts any output on stderr; the message
  // is looked up in the log the child left in the case directory.
  EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(p.status), "");
  EXPECT_NE(r.dir().boogie().find(p.line), std::string::npos) << r.dir().boogie();
}

// Every case starts from the same valid three-cell file and spoils one thing, either in the file
// or in the state. The patterns carry neighbouring values or line ends to hit the right record.
// Limits are tested at their edge: three cells no longer fit MaxCeller = 3, i2 = 6 is already
// outside a size of 6 while the valid block ends at 4, and 17 is one above the highest point
// number 16.
INSTANTIATE_TEST_SUITE_P(
    Files, AllDataRefusal,
    ::testing::Values(
        Refusal{"no alldata file", [](const CaseDir&) { std::remove("alldata"); }, 2,
                "Error, have not been able to open alldata file\n"},
        Refusal{"version 4 without F 404",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "3 3 16", "4 3 16")); }, 201,
                "Error, it is necessary to use F 404 with this alldata file\n\n"},
        Refusal{"two layers read with three", [](const CaseDir&) { NoBedLayers = 3; }, 251,
                "Error in reading alldata file\n"
                "The number of sediment sizes in allfile is 2. The number in the control file is 2.\n"
                "The number of bed layers in allfile is 2. The number in the control file is 3.\n"},
        Refusal{"cells at the F 65 size", [](const CaseDir&) { MaxCeller = 3; }, 251,
                "Error reading the alldata file: the allocated arrays are smaller than the \n"},
        Refusal{"a negative count",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "3 3 16 1 0 0", "3 3 16 1 -1 0")); },
                2, "Error in reading 'alldata' file: the header holds a negative count"},
        Refusal{"block 1 not properly defined",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "\n2 4 2 2 ", "\n2 4 2 1 ")); },
                2, "Error reading alldata file. Block 1 not properly defined: 2 4 2 1\n\n"},
        Refusal{"block beyond the G 1 sizes",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "\n2 4 2 2 ", "\n2 6 2 2 ")); },
                2, "Error in reading 'alldata' file: block 1 spans the columns 2..6, 2..2, outside the G 1 sizes (6, 4)"},
        Refusal{"a cell refers to a point beyond the grid",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "\n1 3 4 2 ", "\n1 3 4 17 ")); },
                2, "Error in reading 'alldata' file: cell 1 refers to number 17 outside 0..16"},
        Refusal{"a negative bed cell",
                [](const CaseDir& d) {
                  std::string text = d.read("alldata");
                  // The last match is needed because the same text can occur in earlier records;
                  // replaceFirst would change one of those.
                  text.replace(text.rfind(" 2 \n"), 4, " -2 \n");  // the bed cell of column (3,2)
                  d.write("alldata", text);
                },
                2, "refers to bed cell -2 outside 0..62"},
        Refusal{"a value that is no number",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "2 2 0\n", "2 2 x\n")); }, 2,
                "Error in reading alldata file: line 2 cannot be read"},
        // A value not taken as written names its cause.
        Refusal{"values separated by semicolons",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "2 2 0\n", "2;2;0\n")); }, 2,
                "\"2;2;0\" is no number: values are separated by blanks\nAt line 2 of the alldata file"},
        Refusal{"a decimal comma before an exponent",
                [](const CaseDir& d) { d.write("alldata", replaceFirst(d.read("alldata"), "2 2 0\n", "2 2 1,5E+01\n")); },
                2, "\"1,5E+01\" is no number: the decimal mark is a point\nAt line 2 of the alldata file"},
        Refusal{"a NUL byte",
                [](const CaseDir& d) {
                  // The explicit length 7 counts the NUL and the line end; without it the string
                  // would stop at the NUL and the case would lose both.
                  d.write("alldata", replaceFirst(d.read("alldata"), "2 2 0\n", std::string("2 2 0\0\n", 7)));
                },
                2, "\"0?\" is no number: it holds a NUL byte"}));

}  // namespace

namespace {

TEST(AllDataDeathTest, AMultiLayerRecordThatCannotBeReadNamesTheVersion) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Restart r(2, 3);
  // With three layers the bed records take another form than with two, and a value that cannot be
  // read there ends with status 157 and a message of its own instead of status 2.
  std::string text = r.writeAndRename();
  // The first grid-line record follows the ten surface-release groups.
  const auto p = text.rfind("0 0 0 \n") + 7;
  // The last line "0 0 0 " with its line end is 7 characters long, so p is the start of the record
  // behind it. The check makes sure that the x below replaces the leading bed cell number and not
  // something else.
  ASSERT_EQ(text.compare(p, 4, "0 0 "), 0) << text.substr(p, 20);
  text.replace(p, 1, "x");
  r.dir().write("alldata", text);
  EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(157), "");
  EXPECT_TRUE(r.dir().boogieHas(
      "Error reading 'alldata' file with more than two layers. The file must be made with version 353 or later"))
      << r.dir().boogie();
}

}  // namespace

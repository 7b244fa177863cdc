// Cohesion of the bed layers (F 385, file `cohesion`) and the interpolation
// points of `interpol`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "io/gridfiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/three_cell_state.h"

namespace {

TEST(Interpol, PointsMeasuredChangesAndMarks) {
  InProjectDir d;
  d.dir().write("interpol", "M 1 2\nN 3 4 -0.5\nC\n");
  readInterpol();
  EXPECT_EQ(NoInterpol, 2);
  EXPECT_EQ(xint[0], 1.0);
  EXPECT_EQ(yint[0], 2.0);
  EXPECT_EQ(cint[0], 0);
  EXPECT_EQ(xint[1], 3.0);
  EXPECT_EQ(yint[1], 4.0);
  EXPECT_EQ(bechint[1], -0.5);
  EXPECT_EQ(cint[1], 1);
  EXPECT_EQ(timeFlags[1], 0);
  EXPECT_EQ(FlagBechInt, 1);
  EXPECT_EQ(bechMeasAv, 0.5);
  EXPECT_TRUE(d.dir().boogieHas("Have read 2 M/N data sets from the interpol file")) << d.dir().boogie();
}

TEST(Interpol, TimeRecordsAndTextBetweenTheRecords) {
  InProjectDir d;
  d.dir().write("interpol", "C first; points: T 60 5 6 x M 7 8\n");
  readInterpol();
  ASSERT_EQ(NoInterpol, 2);
  EXPECT_EQ(timeint[0], 60.0);
  EXPECT_EQ(xint[0], 5.0);
  EXPECT_EQ(yint[0], 6.0);
  EXPECT_EQ(timeFlags[0], 1);
  EXPECT_EQ(timeFlags[1], 0);
  EXPECT_EQ(cint[0], 0);
  EXPECT_TRUE(d.dir().boogieHas("Warning: a C record before the first point of the interpol file is passed over"));
}

// A point written with a lower-case letter starts no record: the log names
// its line, and a line of words is passed over without one.
TEST(Interpol, ALowerCaseRecordLetterIsNamed) {
  InProjectDir d;
  d.dir().write("interpol", "measured at bank m 3\nM 1 2\nn 3 4 0.5\n");
  readInterpol();
  EXPECT_EQ(NoInterpol, 1);
  EXPECT_TRUE(d.dir().boogieHas("Warning: line 3 of the interpol file starts with \"n 3 4 0.5\": the letter n "
                                "starts no record (the records are the capital letters C, M, N and T); the line is "
                                "passed over"))
      << d.dir().boogie();
  EXPECT_EQ(d.dir().boogie().find("line 1 of the interpol"), std::string::npos) << d.dir().boogie();
}

TEST(Interpol, AMissingFileIsNotedOnce) {
  InProjectDir d;
  readInterpol();
  EXPECT_EQ(NoInterpol, -2);
  EXPECT_TRUE(d.dir().boogieHas("Warning: Have not been able to open interpol file"));
}

TEST(InterpolDeathTest, ARecordWithoutItsNumbersIsAnError) {
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir d;
  d.dir().write("interpol", "M 1 2\nN 3 four 5\n");
  EXPECT_EXIT(readInterpol(), ::testing::ExitedWithCode(2), "");
  EXPECT_NE(d.dir().boogie().find("Error in reading interpol file: line 2 cannot be read"), std::string::npos);
}

// Bed cells 1, 2, 3 stand under the columns (2,2), (3,2), (4,2).
TEST(Cohesion, TheFileGivesLayers1And0ThenTheLayersAbove) {
  ThreeCellState s(1, 3, [] {
    FlagCohesion = 2;
    InitValueCohesion = 5.0;
  });
  ASSERT_NE(Bcohesion, nullptr);
  s.dir().write("cohesion", "3 2 10 20 30\n");
  EXPECT_EQ(setInitialCohesive(), 1);
  EXPECT_EQ(Bcohesion[1][2], 10.0);
  EXPECT_EQ(Bcohesion[0][2], 20.0);
  EXPECT_EQ(Bcohesion[2][2], 30.0);
  for (int l = 0; l <= 2; ++l) EXPECT_EQ(Bcohesion[l][1], 5.0) << "not in the file: F 385";
}

TEST(Cohesion, InitialValuesOfF385) {
  struct Row {
    int flag;
    double depthLimit;  // F 94
    double want;        // cohesion of the 1 m deep columns
  };
  for (const Row& r : {Row{1, -0.001, 5.0}, Row{4, 2.0, 5.0}, Row{4, 0.5, 0.0}}) {
    SCOPED_TRACE(r.flag * 10 + r.depthLimit);
    ThreeCellState s(1, 3, [&r] {
      FlagCohesion = r.flag;
      InitValueCohesion = 5.0;
      MinVertDist0 = r.depthLimit;
    });
    EXPECT_EQ(setInitialCohesive(), r.flag);
    for (int b = 1; b <= 3; ++b)
      for (int l = 0; l <= 2; ++l) EXPECT_EQ(Bcohesion[l][b], r.want) << b << " " << l;
    EXPECT_EQ(Bcohesion[0][0], 0.0);
  }
}

// The caller ends the run on -20 with "'cohesion' file can not be read";
// the line before it says why.
TEST(Cohesion, WithoutTheFileOrAFirstRecordTheResultIsMinus20) {
  struct Row {
    const char* text;  // null: no file
    const char* cause;
  };
  for (const Row& r : {Row{nullptr, "The cohesion file cannot be read: there is no file 'cohesion' in the project"},
                       Row{"3 2 10\n", "The cohesion file cannot be read: its first record, line 1, holds 3 of"},
                       Row{"", "The cohesion file cannot be read: it is empty"},
                       Row{"\n  \n", "The cohesion file cannot be read: it holds no record"},
                       Row{"cohesion per column\n", "The cohesion file cannot be read: it holds no record"}}) {
    SCOPED_TRACE(r.cause);
    ThreeCellState s(1, 2, [] { FlagCohesion = 2; });
    if (r.text) s.dir().write("cohesion", r.text);
    EXPECT_EQ(setInitialCohesive(), -20);
    EXPECT_NE(s.dir().boogie().find(r.cause), std::string::npos) << s.dir().boogie();
  }
}

TEST(CohesionDeathTest, AColumnOutsideTheGridIsRefused) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ThreeCellState s(1, 2, [] { FlagCohesion = 2; });
  s.dir().write("cohesion", "3 2 1 2\n-1 2 1 2\n");
  EXPECT_EXIT(setInitialCohesive(), ::testing::ExitedWithCode(2), "");
  EXPECT_NE(s.dir().boogie().find("Error in reading cohesion file: the column (-1,2) lies outside the G 1 sizes"),
            std::string::npos)
      << s.dir().boogie();
}

// Each record ends at a line end: one value too few or too many,
// or a decimal comma, would shift every value after it to another layer or
// column. Three layers: five values a line.
TEST(CohesionDeathTest, ALineThatIsNotOneWholeRecordIsRefused) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    const char* second;  // line 2; line 1 is "3 2 10 20 30"
    const char* cause;
  };
  for (const Row& r : {Row{"4 2 1 2", "The line holds 4 of the 5 values"},
                       Row{"4 2 1 2 3 9", "\"9\" follows the last of the 5 values"},
                       Row{"4 2 1,5 2 3", "\"1,5\" is no number: the decimal mark is a point"},
                       Row{"4 2 1 -2 3", "line 2 gives the cohesion -2 for layer 0 of column (4,2); a cohesion must "
                                         "lie in 0..1e+08, as on F 330"},
                       Row{"4 2 1 2 2e8", "line 2 gives the cohesion 2e+08 for layer 2 of column (4,2)"},
                       Row{"4 2 1 2 nan", "\"nan\" is no number"}}) {
    SCOPED_TRACE(r.second);
    ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
    s.dir().write("cohesion", std::string("3 2 10 20 30\n") + r.second + "\n");
    EXPECT_EXIT(setInitialCohesive(), ::testing::ExitedWithCode(2), "");
    EXPECT_NE(s.dir().boogie().find(r.cause), std::string::npos) << s.dir().boogie();
  }
}

// The bounds belong to the range: a cohesion of exactly 0 or 1e8 is taken
// as written. (Read in a child first, as a refusal ends the process.)
TEST(CohesionDeathTest, TheBoundsOfTheRangeAreTaken) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
  s.dir().write("cohesion", "3 2 0 1e8 0\n4 2 1e8 0 1e8\n");
  EXPECT_EXIT(std::_Exit(setInitialCohesive() == 2 ? 0 : 3), ::testing::ExitedWithCode(0), "") << s.dir().boogie();
  if (HasFailure()) return;
  EXPECT_EQ(setInitialCohesive(), 2);  // records read
  const double want[2][3] = {{0.0, 1e8, 0.0}, {1e8, 0.0, 1e8}};  // bed cells 2 and 3: layers 1, 0, 2
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(Bcohesion[1][2 + k], want[k][0]) << k;
    EXPECT_EQ(Bcohesion[0][2 + k], want[k][1]) << k;
    EXPECT_EQ(Bcohesion[2][2 + k], want[k][2]) << k;
  }
}

// A short first record is the file that cannot be read (the caller ends the
// run); the line and its count are said first.
TEST(Cohesion, AShortFirstRecordIsNamedBeforeTheFileIsTakenAsUnreadable) {
  ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
  s.dir().write("cohesion", "3 2 10 20\n4 2 1 2 3\n");
  EXPECT_EQ(setInitialCohesive(), -20);
  EXPECT_NE(s.dir().boogie().find("The cohesion file cannot be read: its first record, line 1, holds 4 of the 5 values"),
            std::string::npos)
      << s.dir().boogie();
}

// The first record wrapped over lines as an editor wraps it, as the second
// is: one value short on its line, two and two, one value a line. Each is
// read as the record on one line is.
TEST(Cohesion, AFirstRecordWrappedOverLinesIsRead) {
  for (const char* text : {"3 2 10\n20\n4 2 1 2\n", "3 2\n10 20\n4 2 1 2\n", "3\n2\n10\n20\n4\n2\n1\n2\n",
                           "3 2 10\n\n20\n4 2 1\n2\n"}) {
    SCOPED_TRACE(text);
    ThreeCellState s(1, 2, [] { FlagCohesion = 2; });
    s.dir().write("cohesion", text);
    EXPECT_EQ(setInitialCohesive(), 2) << s.dir().boogie();
    EXPECT_EQ(Bcohesion[1][2], 10.0);
    EXPECT_EQ(Bcohesion[0][2], 20.0);
    EXPECT_EQ(Bcohesion[1][3], 1.0);
    EXPECT_EQ(Bcohesion[0][3], 2.0);
  }
}

// A column given again with other values keeps the later record and is
// named; an exact repeat is not; a column in no block acts nowhere and is
// named.
TEST(Cohesion, AColumnGivenTwiceOrInNoBlockIsNamed) {
  ThreeCellState s(1, 2, [] { FlagCohesion = 2; });
  s.dir().write("cohesion", "3 2 10 20\n4 2 7 8\n3 2 11 21\n4 2 7 8\n2 3 5 5\n");
  EXPECT_EQ(setInitialCohesive(), 5);
  EXPECT_EQ(Bcohesion[1][2], 11.0);
  EXPECT_EQ(Bcohesion[0][2], 21.0);
  EXPECT_EQ(Bcohesion[1][3], 7.0);
  const std::string log = s.dir().boogie();
  EXPECT_NE(log.find("Warning: line 3 of the cohesion file gives column (3,2) again (first at line 1); the later "
                     "record is taken"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("column (4,2) again"), std::string::npos) << log;
  EXPECT_NE(log.find("Warning: line 5 of the cohesion file gives column (2,3), which lies in no block"),
            std::string::npos)
      << log;
}

}  // namespace

// Where the records of a model file end. A line that is no record ends them
// when no record follows it (a footer: a warning, the records before it
// stand); when records follow it (a comment inside the records) the run ends
// with status 2, naming the file and the line, since the records after it
// would be lost. A record that opens with NaN or infinity is a malformed
// record. A file without a single record is taken as no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "io/gridfiles.h"
#include "io/modelfiles.h"
#include "io/sidefiles.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/scanner.h"
#include "support/in_dir.h"
#include "support/three_cell_state.h"

namespace {

// ---------------------------------------------------------------------------
// The shared rule on its own.

TEST(RecordRule, WhatOpensARecord) {
  struct Row {
    const char* text;
    const char* letters;
    bool record;
  };
  const Row rows[] = {
      {"1 2 3", nullptr, true},         {"  -0.5 2", nullptr, true},     {".5 1", nullptr, true},
      {"nan 1 2", nullptr, true},       {"-inf 1", nullptr, true},       {"Infinity 2", nullptr, true},
      {"NaN", nullptr, true},           {"Info: survey", nullptr, false}, {"Nancy's points", nullptr, false},
      {"# 1 2 3", nullptr, false},      {"-- end --", nullptr, false},   {"x 1 2", nullptr, false},
      {"E 1 2 3", "E", true},           {"E nan 8 0.44", "E", true},     {"E x 8.00 0.440", "E", false},
      {"E\t-2 1 1", "E", true},         {"End of survey", "E", false},   {"1 2 0.3", "B", true},
      {"C 2 2 0.4", "B", false},        {"D x 3 1 2 3 4 5", "D", false}, {"", nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(lineStartsRecord(Scanner(r.text), 0, RecordForm{r.letters}), r.record);
  }
}

TEST(RecordRule, TheRecordThatFollowsALineThatIsNone) {
  struct Row {
    const char* name;
    std::string text;
    RecordForm form;
    int line;  // of the record that follows, 0 for none
  };
  const Row rows[] = {
      {"number lines", "# a\n\n  \nend\n4 5 6\n7 8 9\n", {}, 5},
      {"blank and comment lines only", "# a\n\n  \r\n-- end --\n", {}, 0},
      {"a NaN record follows", "# a\nnan 1 2\n# b\n", {}, 2},
      {"letter lines", "# a\nC 1 2\nB 3 4 0.5\nB 5 6 0.5\n", {"B"}, 3},
      {"a line without its letter is a record", "# a\n3 4 0.5\n# b\n", {"B"}, 2},
      {"letters anywhere", "E x 1 2 text E 3 4 5\nE 6 7 8\n", {"E", true, "Z"}, 1},
      {"no record after the end mark", "E x 1 2\nZ\nE 3 4 5\n", {"E", true, "Z"}, 0},
      {"a letter without numbers", "E x 1 2\nEnd of survey\n", {"E", true, "Z"}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Scanner s(r.text);
    const long long p = nextRecordAfter(s, 0, r.form);
    if (r.line == 0)
      EXPECT_EQ(p, -1);
    else
      EXPECT_EQ(p >= 0 ? s.lineOf(static_cast<std::size_t>(p)) : -1, r.line);
  }
}

// ---------------------------------------------------------------------------
// The readers of the rule, each with a footer, a comment inside its records
// and a file without records.

// A comment inside the records ends the run with status 2 and names its line
// and the line of the record after it.
TEST(RecordRuleDeathTest, ACommentInsideTheRecordsEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    const char* file;
    std::string text;
    std::function<void()> read;
    int line, next;
  };
  const Row rows[] = {
      {"inflow", "D 1 2 1 2 3 4 5\nend of table\nD 3 3 9 9 9 9 9\n", [] { readInflow(); }, 2, 3},
      {"inflow", "D 1 2 1 2 3 4 5\nD x 3 1 2 3 4 5\nD 3 3 9 9 9 9 9\n", [] { readInflow(); }, 2, 3},
      {"cyclic", "1 0.1 0.01 0.001\n# level 2\n2 0.2 0.01 0.001\n", [] { readCyclic(); }, 2, 3},
      {"interpol", "M 1 2\nMeasured on Monday\nM 3 4\n", [] { readInterpol(); }, 2, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    InProjectDir d;
    FlagCyclic = 1;
    znumber = 5;
    d.dir().write(r.file, r.text);
    EXPECT_EXIT(r.read(), ::testing::ExitedWithCode(2), "");
    char line[200];
    std::snprintf(line, sizeof line,
                  "Error in reading %s file: line %d is not a record, and records follow it from line %d; they would "
                  "be lost",
                  r.file, r.line, r.next);
    EXPECT_TRUE(d.dir().boogieHas(line)) << d.dir().boogie();
  }
}

// A file without a single record is read as no file at all.
TEST(RecordRule, AFileWithoutRecordsIsTakenAsNoFile) {
  {
    InProjectDir d;
    d.dir().write("inflow", "# no profile yet\n");
    readInflow();
    EXPECT_TRUE(d.dir().boogieHas("Have not used inflow file")) << d.dir().boogie();
  }
  {
    InProjectDir d;
    FlagCyclic = 1;
    znumber = 5;
    d.dir().write("cyclic", "");
    readCyclic();
    EXPECT_TRUE(d.dir().boogieHas("Have not used cyclic file")) << d.dir().boogie();
  }
  {
    InProjectDir d;
    d.dir().write("interpol", "no points yet\n");
    readInterpol();
    EXPECT_EQ(NoInterpol, -2);
    EXPECT_TRUE(d.dir().boogieHas("Warning: the interpol file holds no point; it is not used")) << d.dir().boogie();
  }
}

// ---------------------------------------------------------------------------
// fracres, cohesion and bedangle: a footer ends the records with a warning.

TEST(BedFiles, AFooterEndsTheRecordsWithAWarning) {
  {
    ThreeCellState s(2, 2, [] { FlagTSC = 1; });
    s.dir().write("fracres", "3 2 0.2 0.25 0.75 1.0 0.5 0.5\n-- written by hand --\n");
    EXPECT_EQ(readConRes(), 0);
    EXPECT_EQ(FlagReadFracres, 1);
    EXPECT_EQ(BSedDistrib[1][0][2], 0.2);
    EXPECT_TRUE(s.dir().boogieHas("Warning: reading of the fracres file stopped at line 2, which is not a record; "
                                  "the rest of the file is ignored"))
        << s.dir().boogie();
  }
  {
    ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
    s.dir().write("cohesion", "3 2 10 20 30\nend\n");
    EXPECT_EQ(setInitialCohesive(), 1);
    EXPECT_EQ(Bcohesion[2][2], 30.0);
    EXPECT_TRUE(s.dir().boogieHas("Warning: reading of the cohesion file stopped at line 2, which is not a record; "
                                  "the rest of the file is ignored"))
        << s.dir().boogie();
  }
  {
    ThreeCellState s(1, 2, withBedAngles);
    s.dir().write("bedangle", "3 2 45 45 0.2 45\n# angles of the 2024 survey\n");
    readBedangle();
    EXPECT_EQ(FlagBedAngles, 2);
    EXPECT_NEAR(BrooksUp[2], 1.0000463, 1e-7);
    EXPECT_EQ(BrooksLimit[2], 0.2);
    EXPECT_TRUE(s.dir().boogieHas("Have read 1 bed angle data sets bedangle file")) << s.dir().boogie();
    EXPECT_TRUE(s.dir().boogieHas("Warning: reading of the bedangle file stopped at line 2, which is not a record; "
                                  "the rest of the file is ignored"))
        << s.dir().boogie();
  }
}

TEST(BedFilesDeathTest, ACommentInsideTheRecordsEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    ThreeCellState s(2, 2, [] { FlagTSC = 1; });
    s.dir().write("fracres", "# layers\n3 2 0.2 0.25 0.75 1.0 0.5 0.5\n");
    EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(s.dir().boogieHas("Error in reading fracres file: line 1 is not a record, and records follow it from "
                                  "line 2; they would be lost"))
        << s.dir().boogie();
  }
  {
    ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
    s.dir().write("cohesion", "3 2 10 20 30\nend\n4 2 1 2 3\n");
    EXPECT_EXIT(setInitialCohesive(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(s.dir().boogieHas("Error in reading cohesion file: line 2 is not a record, and records follow it from "
                                  "line 3; they would be lost"))
        << s.dir().boogie();
  }
  {
    ThreeCellState s(1, 2, withBedAngles);
    s.dir().write("bedangle", "i j up down damping repose\n3 2 45 45 0.2 45\n");
    EXPECT_EXIT(readBedangle(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(s.dir().boogieHas("Error in reading bedangle file: line 1 is not a record, and records follow it from "
                                  "line 2; they would be lost"))
        << s.dir().boogie();
  }
}

TEST(BedFiles, AFileWithoutRecordsIsTakenAsNoFile) {
  {
    ThreeCellState s(2, 2, [] { FlagTSC = 1; });
    s.dir().write("fracres", "no layers yet\n");
    EXPECT_EQ(readConRes(), 2);
    EXPECT_EQ(FlagReadFracres, 0);
  }
  {
    ThreeCellState s(1, 3, [] { FlagCohesion = 2; });
    s.dir().write("cohesion", "");
    EXPECT_EQ(setInitialCohesive(), -20);
  }
  {
    // F 274 takes its angles from the file: one without a record is refused
    // as a missing one is.
    GTEST_FLAG_SET(death_test_style, "fast");
    ThreeCellState s(1, 2, withBedAngles);
    s.dir().write("bedangle", "# none\n");
    EXPECT_EXIT(readBedangle(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(s.dir().boogieHas("Error: F 274 needs the bedangle file, which holds no record: the angles of repose "
                                  "per column"))
        << s.dir().boogie();
    EXPECT_FALSE(s.dir().boogieHas("Have read 0 bed angle data sets bedangle file"));
  }
}

// con2res and compres: a value that does not convert inside the file, with
// the values of further cells after it, is refused where it stands with its
// cause (the cells after it would be lost); a line of text after the last
// line of values ends the reading with a warning, the values before it
// staying and the status text telling that the file was not read whole.
TEST(Con2resDeathTest, AValueThatDoesNotConvertInsideTheFileIsRefused) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const struct {
    const char* file;
    const char* text;
    const char* lines;
  } rows[] = {
      {"con2res", "3 1\n1 1\n2 x\n3 3\n",
       "\"x\" is no number\nAt line 3 of the con2res file: 2 x\n"},
      {"compres", "7\nnan\n9\n", "\"nan\" is no number: a value must be a finite number\nAt line 2 of the compres file"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    ThreeCellState s(1, 2, [] {
      FlagTSC = 1;
      NoComponents = 1;
      FlagUseBedres = 1;  // the bed layers from bedres: the reading ends after con2res
    });
    s.dir().write("con2res", "3 1\n1 1\n2 2\n3 3\n");
    s.dir().write("compres", "7\n8\n9\n");
    s.dir().write(r.file, r.text);
    EXPECT_EXIT(readConRes(), ::testing::ExitedWithCode(2), "");
    EXPECT_NE(s.dir().boogie().find(std::string("Error in reading ") + r.file + " file: line "), std::string::npos)
        << s.dir().boogie();
    EXPECT_NE(s.dir().boogie().find(r.lines), std::string::npos) << s.dir().boogie();
  }
}

TEST(Con2res, ReadingStopsAtALineOfTextAfterTheValues) {
  ThreeCellState s(1, 2, [] {
    FlagTSC = 1;
    NoComponents = 1;
    FlagUseBedres = 1;  // the bed layers from bedres: the reading ends after con2res
  });
  s.dir().write("con2res", "3 1\n1 1\n2 2\nend of the file\n");
  s.dir().write("compres", "7\n8\n9\n");
  EXPECT_EQ(readConRes(), 0);
  EXPECT_EQ(Cconc[1][1], 1.0);
  EXPECT_EQ(Cconc[0][2], 2.0);
  EXPECT_EQ(Cconc[1][3], 0.0);  // after the line that stopped the reading
  EXPECT_EQ(std::string(mc_message), "have read 'compres' file ");  // con2res was not read whole
  EXPECT_TRUE(s.dir().boogieHas("Warning: reading of the con2res file stopped at line 4, where a value is not a number"))
      << s.dir().boogie();
  EXPECT_TRUE(s.dir().boogieHas("Warning: the con2res file holds the concentrations of 2 of 3 cells"));
  EXPECT_EQ(Ccomp[0][3], 9.0);
}

}  // namespace

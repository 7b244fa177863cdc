// The control-file reader on the real engine: grammar, letters, refusals.
#include <gtest/gtest.h>

#include "support/case_runner.h"

TEST(ControlFile, AnEmptyDirectoryGetsAControlFileAndRunsOnDefaults) {
  CaseDir d;
  int st = d.run();
  EXPECT_EQ(st, 1);
  EXPECT_EQ(d.read("control"), "no values given\n");
  auto lines = d.boogieLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "TOVAK 2.618 output file. 11. November 2024.");
  EXPECT_EQ(lines[1], "In kread ");
  EXPECT_NE(d.boogie().find("Have allocated "), std::string::npos);
  EXPECT_NE(d.boogie().find(" Mbytes unstructured arrays\n\n"), std::string::npos);
}

// One row per refusal of the letter table.
struct Refusal {
  const char* control;
  int status;
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << '"' << r.control << '"'; }

class LetterRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LetterRefusal, EndsWithItsMessageAndStatus) {
  const Refusal& r = GetParam();
  CaseResult res = runControl(r.control);
  EXPECT_EQ(res.status, r.status) << res.boogie;
  EXPECT_TRUE(res.has(r.message)) << res.boogie;
  // The process ends at once: the later F 2 X is never performed.
  EXPECT_FALSE(res.has("Number of threads")) << res.boogie;
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterRefusal,
    ::testing::Values(Refusal{"P 0\nF 2 X\n", 255, "Error in boogie file: data set P 0 does not exist\n\n"},
                      Refusal{"P -4\n", 255, "Error in boogie file: data set P -4 does not exist\n\n"},
                      Refusal{"M 10 1.0\nF 2 X\n", 2, "Error for M 10 data set\nFirst integer must be between 1 and 9\n"},
                      Refusal{"M 0\n", 2, "Error for M 0 data set\n"},
                      Refusal{"I 5 1.0\n", 2, "Input error for I in control"},
                      Refusal{"Q 10001 0\n", 2, "Input error for Q 10001 in control\n"},
                      Refusal{"Q 1 0\n", 2, "Input error for Q 1 in control\n"},
                      Refusal{"S 3 0.001\n", 2, "Input error for S in control: incorrect first integer\n"},
                      Refusal{"F 20 0\n", 2, "Error for F 20 in control"},
                      Refusal{"F 65 100 200 5 10 10\n", 2, "Error for F 65 in control: too low numbers"},
                      Refusal{"F 65 100 200 300 10\n", 2, "Error for F 65 in control: Have only read 4 numbers."},
                      Refusal{"F 206 -2\n", 2, "Error for F 206 in control"}));

TEST(ControlFile, TheLaterOfTwoOccurrencesWinsAndValuesMaySpanLines) {
  CaseResult r = runControl("F 65 1000\n 2000\n3000 4 5\nF 65 100 200 300 0 0\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
  // 100 cells: the byte total shows the smaller sizes of the second occurrence.
  CaseResult big = runControl("F 65 100 200 300 0 0\nF 65 1000 2000 3000 4 5\n");
  EXPECT_EQ(big.status, 1) << big.boogie;
  EXPECT_NE(r.boogie, big.boogie);
  CaseResult same = runControl("F 65 100\n200\n300\n0\n0\n");
  // The same log but the line that names the repeat.
  const std::string repeat = "Warning for F 65 in control: given again at line 4; its values replace those of line 1\n";
  ASSERT_TRUE(r.has(repeat)) << r.boogie;
  EXPECT_EQ(same.boogie, replacedOnce(r.boogie, repeat, ""));
}

TEST(ControlFile, FreeTextAndUndispatchedNumbersStartNothing) {
  // Lower-case text, unknown letters (J, O, R, U, V, X ...), numbers no
  // table dispatches, and a letter without a number are all passed over.
  CaseResult r = runControl(
      "this is a remark about the run\n"
      "JORUVXYZ\nF 0 1\nF 29 3\nF 600 7\nF -3 4\nG 99 1\nK 0 1\nW 3 1\nP 44 1\nH 15 2\n"
      "F\nF x\nF 2 X\n");
  EXPECT_EQ(r.status, 0) << r.boogie;
  EXPECT_EQ(r.boogie.find("Error"), std::string::npos) << r.boogie;
}

// A control file saved as a spreadsheet's table is refused at its first
// line of cells; free text with a comma after a letter is no such line.
TEST(ControlFile, ASpreadsheetTableIsRefusedAtItsFirstLineOfCells) {
  struct Row {
    const char* control;
    int status;
    const char* text;  // in the log; null: no refusal
  };
  const Row rows[] = {
      {"T;straight;channel\nF;2;X\n", 2,
       "Error in reading control file: line 1 cannot be read, the letter T is joined to its values by \";\"\n"},
      {"T straight channel\nG,1,20,10,11,1\nF,2,X\n", 2,
       "Error in reading control file: line 2 cannot be read, the letter G is joined to its values by \",\"\n"
       "The file is saved as a spreadsheet's table (values in cells, separated by \",\"); the control file separates "
       "its values by blanks: save it as plain text\n"
       "At line 2 of the control file: G,1,20,10,11,1\n"},
      {"\"F;2;X\"\n", 2, "the letter F is joined to its values by \";\""},
      {"T, a straight channel\nK, epsilon as F 24 asks\nF 2 X\n", 0, nullptr},
      // Quoted cells, as spreadsheets write every cell or their text cells:
      // the closing quote stands between the letter and its separator.
      {"\"F\",\"2\",\"YWM\"\n", 2, "line 1 cannot be read, the letter F is joined to its values by \",\""},
      {"\"F\",2,\"YWM\"\n", 2, "line 1 cannot be read, the letter F is joined to its values by \",\""},
      {"\"T\",\"straight channel\"\n\"F\",2,\"X\"\n", 2, "line 1 cannot be read, the letter T is joined"},
      // A blank after each separator, and text cells in quotes joined by
      // tabs.
      {"F; 2; X\nG; 1; 20; 10; 11; 1\n", 2, "line 1 cannot be read, the letter F is joined to its values by \";\""},
      {"T straight channel\nF, 2, YW\n", 2, "line 2 cannot be read, the letter F is joined to its values by \",\""},
      {"\"F\"\t2\t\"YWM\"\n\"G\"\t1\t20\t10\t11\t1\n", 2,
       "Error in reading control file: line 1 cannot be read, the letter F stands in quotes\n"
       "The file is saved as a spreadsheet's table (values in cells separated by tabs, text cells in quotes); the "
       "control file holds its letters without quotes: save it as plain text\n"
       "At line 1 of the control file: \"F\"\t2\t\"YWM\"\n"},
      {"\"T\"\t\"straight channel\"\nF 2 X\n", 2, "line 1 cannot be read, the letter T stands in quotes"},
      {"F\t2\tX\n", 0, nullptr},
      // A title takes any text, a number after a comma included.
      {"T,5 m wide channel\nF 2 X\n", 0, nullptr},
      {"T,5 m wide, 30 m long\nF 2 X\n", 0, nullptr},
      // A whole line in quotes is a cell of one column, as a spreadsheet
      // saves a line that holds a comma: no table of cells. Cells within
      // the quotes are.
      {"\"T straight channel, 100 m long and 10 m wide, generated from koosurf\"\nF 2 X\n", 0, nullptr},
      {"\"T,5 m wide channel\"\n\"F 2 X\"\n", 0, nullptr},
      {"T straight channel\n\"F 16 0.05\"\n\"F\t2\tX\"\n", 0, nullptr},
      {"\"F, 2, YW\"\n", 2, "line 1 cannot be read, the letter F is joined to its values by \",\""},
      {"\"T;straight;channel\"\nF 2 X\n", 2, "line 1 cannot be read, the letter T is joined to its values by \";\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    CaseResult c = runControl(r.control);
    EXPECT_EQ(c.status, r.status) << c.boogie;
    if (r.text)
      EXPECT_TRUE(c.has(r.text)) << c.boogie;
    else
      EXPECT_EQ(c.boogie.find("spreadsheet"), std::string::npos) << c.boogie;
  }
}

// A control file saved by a spreadsheet as a table of one column, every line
// a cell in quotes (or the lines that hold a comma), is read as the plain
// file: the quotes are neither read with a value ("0.05\"" would be glued
// text) nor kept in the title, and a quote within a cell stands doubled.
TEST(ControlFile, ATableOfOneColumnReadsAsThePlainFile) {
  const std::string plain = "T straight channel, 5 m wide\nF 206 3\nG 1 20 10 11 1\nK 1 40 2\nF 16 0.05\nF 2 X\n";
  const CaseResult read = runControl(plain);
  ASSERT_EQ(read.status, 0) << read.boogie;
  ASSERT_TRUE(read.has("value F 206: 3")) << read.boogie;
  ASSERT_TRUE(read.has("\n straight channel, 5 m wide \n")) << read.boogie;
  std::string everyLine, titleOnly = plain;
  for (std::size_t at = 0, end; (end = plain.find('\n', at)) != std::string::npos; at = end + 1)
    everyLine += "\"" + plain.substr(at, end - at) + "\"\n";
  titleOnly.replace(0, titleOnly.find('\n'), "\"T straight channel, 5 m wide\"");
  for (const std::string& quoted : {everyLine, titleOnly, std::string("  ") + everyLine}) {
    SCOPED_TRACE(quoted);
    const CaseResult r = runControl(quoted);
    EXPECT_EQ(r.status, 0) << r.boogie;
    // The closing quote of the title is a blank after it.
    EXPECT_EQ(r.boogie, replacedOnce(read.boogie, "5 m wide \n", "5 m wide  \n"));
  }
  // A cell's own quotes stand doubled; a single one inside closes the cell,
  // and the line is no cell of one column.
  const CaseResult doubled = runControl("\"T the \"\"long\"\" reach\"\nF 2 X\n");
  EXPECT_EQ(doubled.status, 0) << doubled.boogie;
  EXPECT_TRUE(doubled.has("\n the \"\"long\"\" reach  \n")) << doubled.boogie;
  const CaseResult single = runControl("\"F\" 16 \"0.05\"\nF 2 X\n");
  EXPECT_EQ(single.status, 2) << single.boogie;
  EXPECT_TRUE(single.has("line 1 cannot be read, the letter F stands in quotes")) << single.boogie;
}

// A file of which no line gives a data set, though a line opens with a
// data-set letter, is refused at that line with the cause, whatever kept
// the reader from its data sets; plain text and letters with numbers that
// name no data set are read as the grammar says.
TEST(ControlFile, AFileThatGivesNoDataSetIsRefused) {
  struct Row {
    const char* control;
    int status;
    const char* text;  // in the log; null: no refusal
  };
  const Row rows[] = {
      {"Straight channel\nf 2 yw\ng 1 20 10 11 1\n", 2,
       "Error in reading control file: line 2 cannot be read, and the file gives no data set\n"
       "The line opens with a data-set letter, but its letter f is lower-case; only capital letters start data sets; "
       "the run would compute nothing of what the file says\n"
       "At line 2 of the control file: f 2 yw\n"},
      {"\"F\":2:\"YW\"\n", 2, "but its letter F stands in quotes; the control file holds its letters without quotes"},
      {"F=2 YW\nG=1 20 10 11 1\n", 2,
       "line 1 cannot be read, and the file gives no data set\nThe line opens with a data-set letter, but the letter F "
       "is not followed by its data-set number"},
      {"  K\n", 2, "line 1 cannot be read, and the file gives no data set"},
      {"", 1, nullptr},
      {"no values given\n", 1, nullptr},
      {"Flume of the laboratory\nKeep it short\n", 1, nullptr},
      {"F 600 1\n", 1, nullptr},
      {"F=2 YW\nF 2 X\n", 0, nullptr},
      {"B 0 2 3 2 3\n", 1, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    CaseResult c = runControl(r.control);
    EXPECT_EQ(c.status, r.status) << c.boogie;
    if (r.text)
      EXPECT_TRUE(c.has(r.text)) << c.boogie;
    else
      EXPECT_FALSE(c.has("gives no data set")) << c.boogie;
  }
}

TEST(ControlFile, TheRunStringTakesEveryCharacterAfterTheNumber) {
  // "F 2" reads from the blank after the number; letters after the tenth
  // position are never performed.
  EXPECT_EQ(runControl("F 2 TTTTTTTTTX\n").status, 1);
  EXPECT_EQ(runControl("F 2 TTTTTTTTX\n").status, 0);
  // A data-set letter inside the text after the values starts a data set.
  EXPECT_EQ(runControl("F 20 1 F 2 X\n").status, 0);
}

TEST(ControlFile, AByteFFDoesNotEndTheFile) {
  std::string control = "T a title\n";
  control += static_cast<char>(0xFF);
  control += "\nF 2 X\n";
  EXPECT_EQ(runControl(control).status, 0);
}

// Data sets beyond the limit (after 330 comment lines here) end the run
// with the limit named: nothing of the file is dropped without a word.
TEST(ControlFile, DataSetsBeyondTheTurnLimitEndTheRun) {
  std::string control;
  for (int n = 0; n < 330; ++n) control += "* " + std::string(97, 'x') + "\n";  // 100 bytes a line
  control += "F 2 X\n";
  CaseResult r = runControl(control);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.has("Error: the control file is longer than the reader's limit of 30000 characters; the data sets "
                    "after line 301 are not read. Shorten the comments or the title"))
      << r.boogie;
  // Only text beyond the limit: nothing is lost, the run goes on.
  EXPECT_EQ(runControl("F 2 X\n" + std::string(30010, '.')).status, 0);
  // Within the limit the letters are read.
  EXPECT_EQ(runControl(std::string(29000, '.') + "\nF 2 X\n").status, 0);
}

TEST(ControlFile, AnUnwritableLogEndsWithStatus253) {
  CaseDir d;
  d.mkdir("boogie");
  d.write("control", "F 2 X\n");
  EXPECT_EQ(d.run(), 253);
}

TEST(ControlFile, AnUnreadableControlEndsWithStatus252) {
  CaseDir d;
  d.mkdir("control");
  EXPECT_EQ(d.run(), 252);
  EXPECT_NE(d.boogie().find("Error, cannot open file 'control'\n"), std::string::npos);
}

TEST(ControlFile, ThreadCountIsLimitedToTheMachine) {
  CaseResult r = runControl("F 206 64\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.has("Max. number of threads: ")) << r.boogie;
  EXPECT_TRUE(r.has(", value F 206: 64\n")) << r.boogie;
  EXPECT_FALSE(r.has("Number of threads: 64 (F 206)")) << r.boogie;
}

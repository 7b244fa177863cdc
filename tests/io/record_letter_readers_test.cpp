// The model files read by record letters or by lines, each against the same
// careless inputs: a decimal comma at the end of a record, semicolons between
// the values, a record letter in lower case, a record given twice, a value
// too many, a file without a record under the option that reads it, a file
// saved with carriage returns alone, and a record wrapped over two lines.
// Each row says what the reader does: takes the value, names it in a warning
// with its line, or refuses the file with its cause and its line.
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_read.h"
#include "io/gridfiles.h"
#include "io/modelfiles.h"
#include "io/sidefiles.h"
#include "io/terrain.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/terrain.h"
#include "support/in_dir.h"
#include "support/three_cell_grid.h"


namespace {

// An exit status reaches the parent as a value from 0 to 255, so 1000 cannot be taken for the
// status of a reading that ended the process. The test compares Row::status with it to choose
// between its two branches.
constexpr int kReturns = 1000;  // the reading returns (no exit)

// One case of the table, filled by position: a field moved or put in between shifts the meaning of
// the rows below. The last two fields may be left off; check is then an empty function and
// noWarning is false. A row moves through the test in the order options, file and text, read,
// result and check, and then log and noWarning against what was written to boogie.
struct Row {
  // Together with input this gives the test its name and chooses nothing. The code that runs is
  // read, and several labels can share it: the koordina, bedrough and bedangle rows run
  // koordinaRead, and the con2res and fracres rows run conresRead.
  const char* reader;
  const char* input;
  // Called in the parent before the child is forked, so the child inherits the globals it sets and
  // the arrays it allocates. The rows with an unreadable file also make their directory here.
  std::function<void()> options;
  // Written after options has run. The rows that put a directory in place of the model file give
  // "unused" here, because the reader's own file name is already taken by that directory.
  const char* file;
  // A std::string and not a char pointer, because some rows hold NUL bytes. Those rows give the
  // length or append the byte: "E 50 5 0.25\n" is 12 bytes and "E 60 5\0 0.25\n" is 13, hence the
  // 25 in that geodata row. Built without a length, the text would end at the first NUL, and the
  // row would test a shorter file. Change the length whenever such a text is edited.
  std::string text;
  // Runs in the child. What it returns is compared with result in the rows that return; in the
  // rows that expect an exit the value is dropped, since reaching it already fails the row.
  std::function<int()> read;
  // The status depends on the reader and on the kind of mistake. A bad value in an inflow record
  // gives 253 when the indexes were read and one of the five numbers fails, 248 when the record
  // letter is wrong, and 2 when the record as a whole cannot be read.
  int status;                      // exit status, or kReturns
  // Left at 0 and not looked at in the rows that expect an exit. A refusal can also show here:
  // ReadTimes returns 65 for a bad H record and 1 for a bad O record instead of ending the run,
  // and readConRes returns 2 in the row where text follows the last cell read.
  int result;                      // what the reading returns (timei's code), when it returns
  std::vector<std::string> log;    // lines boogie must hold
  // Has to run in the process that did the reading: the arrays are filled in the child's copy of
  // the memory, and the parent's arrays stay as options left them. Rows that pass nullptr or leave
  // it off check the result and the log alone.
  std::function<void()> check;     // the values taken
  // Meant for input that the reader takes without remark. Where log is empty as well, as in the
  // wrapped geodata row, this is the one thing the row asks of boogie.
  bool noWarning = false;          // nothing in boogie says "Warning" or "Error"
};

// gtest finds this function through the namespace of Row, so it has to stay in the same namespace
// as the type. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Row& r, std::ostream* os) { *os << r.reader << ": " << r.input; }

// Puts a companion file into the current directory, here the grid that the koordina and restart
// readers need first. The row's own file does not come this way; the test writes it through the
// project directory object.
void writeFile(const char* name, const std::string& text) {
  // Binary mode and the explicit length keep the bytes as given, so that line ends are not changed
  // on the way to the disk.
  if (std::FILE* f = std::fopen(name, "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// Readers, each as the run calls it.
int inspaceRead() {
  // readInspace gives nothing back, so this wrapper supplies the 0 that Row::result expects; the
  // same holds for inflow, cyclic and interpol. For these four a refusal can show as an exit
  // status but not as a returned code.
  readInspace();
  return 0;
}
int inflowRead() {
  // The rows look at the outcome by j and then k: the record "D 4 5 0.7 ..." is found again in
  // inflowu[4][5], and its last number in inflowe[4][5]. The count that goes to the log is one of
  // records and not of different points, so a point given twice counts twice.
  readInflow();
  return 0;
}
int cyclicRead() {
  // The place of a line decides its level, not the number that opens it. In the row "twice" both
  // lines begin with 1, and the 0.2 of the second is still expected in cyclicU[2], with a warning
  // that level 2 was due there.
  readCyclic();
  return 0;
}
int interpolRead() {
  // The points are kept in the order of the file, counted from 0, and a repeated point is kept as
  // a second one. After a file without points the rows expect NoInterpol to be -2, not 0.
  readInterpol();
  return 0;
}
// The geodatm, geodatk and geodatn rows come through here too. Each row writes just one of the
// terrain files, and the messages expected name that one. The cast turns the reader's own return
// type into the int that Row::read needs.
int geodataRead() { return static_cast<int>(readGeodata()); }
// Returns a code where other readers end the process, so the timei rows with a bad value have
// status kReturns and a result other than 0. The records before the bad one stay counted: in the
// row "comma" TimeInNo is 1 after code 65.
int timeiRead() { return ReadTimes(); }
// The three-cell grid read by letter U, koordina beside it.
int koordinaRead() {
  // The grid file has to be there before ReadUnstructure runs. koordina, bedrough and bedangle are
  // read during that same call, which is why the rows for those three files share this reader.
  writeFile("unstruc", ThreeCellGrid{}.text());
  return ReadUnstructure();
}

// The grid of three cells read by letter U, then what letter O reads.
int conresRead() {
  writeFile("unstruc", ThreeCellGrid{}.text());
  // The con2res and fracres values belong to cells and bed columns, so the grid has to be read
  // first. The -1 keeps a failed grid read apart from the results 0 and 2 that the returning rows
  // expect of readConRes.
  if (ReadUnstructure() != 0) return -1;
  return readConRes();
}

// The test calls options without asking whether it is set, and calling an empty std::function
// throws. A row without settings therefore needs this function and not nullptr.
void none() {}
// One size is enough for the B and C records of these rows, which all carry size number 1. Unlike
// inTime this leaves the allocation alone.
void oneSize() { lnumber = 1; }
void inTime() {
  lnumber = 1;
  // The value that the messages report as "F 294 is 2": the coefficients are expected in time, as
  // T and C records. Under it a file without a record, or without the A record at its first byte,
  // is refused. With oneSize the missing A record gives no more than a warning.
  InspaceAlloc = 2;
  // sialloc takes no arguments, so the sizes it works with have to stand in the globals before the
  // call. The check runs in the parent, ahead of the reading.
  EXPECT_EQ(sialloc(), 0);
}
void cyclicOn() {
  // The messages call this F 174. With it on, a cyclic file without a line is worth a warning,
  // while one whose levels all have u = 0 is refused.
  FlagCyclic = 1;
  // Leaves room for the rows, whose files give at most two levels.
  znumber = 5;
}
// The timei rows on short series depend on this 10. A series that ends at 9.999 s lies inside the
// first step and is warned of; one that ends at 10 s reaches the end of the step and is not.
// Another step length would need other times in those rows.
void transient() { TimeStep = 10.0; }
// Settings for the files read beside the grid. The sizes come first and the allocation last, so
// nothing that changes a dimension may be moved below the call of sialloc.
void threeCells() {
  useThreeCellSizes();
  lnumber = 2;
  NoBedLayers = 2;
  EXPECT_EQ(sialloc(), 0);
}

// Begins with a blank so that it can follow "B 1" or "C 1" directly: the size number and these ten
// values make the 11 values of the record. The last one is 1.0, which is what the checks at index
// 10 look for, and a further " 1.1" makes the 12 values that are refused.
const std::string kTen = " 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0";

// The settings of threeCells with FlagTSC switched on before the allocation; the con2res and
// fracres rows use it.
void restartFiles() {
  useThreeCellSizes();
  // Two sizes fix the length of the restart lines. A con2res line holds 1 + 2 = 3 values, the
  // total and one for each size. A fracres record holds i and j and then three numbers for each of
  // the two bed layers, 2 + 2 * 3 = 8 values.
  lnumber = 2;
  NoBedLayers = 2;
  FlagTSC = 1;
  EXPECT_EQ(sialloc(), 0);
}
// A directory in place of a model file: it is there and cannot be read.
void directoryAt(const char* name) { EXPECT_EQ(mkdir(name, 0755), 0) << name; }
// Gives the whole log line with its line break. The rows with a directory share it, so the readers
// are held to the same wording apart from the file name.
std::string notAFile(const std::string& name) {
  return "Error: the " + name + " file is there, but it cannot be read: it is a directory, not a file\n";
}

// Builds the table in groups by reader, followed by groups for causes that several readers share.
// The position of a row becomes the number at the end of its test name, so a row put in the middle
// renames the tests after it; a filter that names a test by its number has to follow.
std::vector<Row> rows() {
  // The cause for the value "0,5", without a line break, so that a row can add "\nAt line ..."
  // itself. Rows with another bad value, such as "0,001", spell the text out.
  const std::string comma = "\"0,5\" is no number: the decimal mark is a point";
  return {
      // --- inspace: letters anywhere, values in free format -------------------
      {"inspace", "comma", oneSize, "inspace", "A 1\nB 1 0 0 0 0 0 0 0 0 0 0,5\n", inspaceRead, 248, 0,
       {"Error in reading the inspace file, not enough data on the B data set\n" + comma +
        "\nAt line 2 of the inspace file: B 1 0 0 0 0 0 0 0 0 0 0,5\n"}},
      {"inspace", "semicolons", oneSize, "inspace", "B 1;0;0;0;0;0;0;0;0;0;0.5\n", inspaceRead, 248, 0,
       {"Error in reading the inspace file, not correct first integer on the B data set\n\"1;0;0;0;0;0;0;0;0;0;0.5\" "
        "is no number: values are separated by blanks\nAt line 1"}},
      {"inspace", "lower case", oneSize, "inspace", "b 1" + kTen + "\nB 1" + kTen + "\n", inspaceRead, kReturns, 0,
       {"Warning: line 1 of the inspace file starts with \"b 1 0.1", "the letter b starts no record"},
       [] { EXPECT_EQ(inspace[1][10], 1.0); }},
      {"inspace", "twice", oneSize, "inspace", "B 1" + kTen + "\nB 1 1 2 3 4 5 6 7 8 9 10\n", inspaceRead, kReturns, 0,
       {"Warning: line 2 of the inspace file gives the B data set of size 1 again (first at line 1); the later record "
        "is taken\n"},
       [] { EXPECT_EQ(inspace[1][10], 10.0); }},
      {"inspace", "a value too many", oneSize, "inspace", "B 1" + kTen + " 1.1\n", inspaceRead, 248, 0,
       {"Error in reading the inspace file, the B data set holds a size number and ten values\none value too many: the "
        "record holds 12 values where its form holds 11\nAt line 1"}},
      {"inspace", "empty under F 294", inTime, "inspace", "% coefficients to come\n", inspaceRead, 2, 0,
       {"Error: F 294 needs the inspace file, which holds no record: the sediment inflow coefficients in time (T and C "
        "records)\n"}},
      {"inspace", "carriage returns", inTime, "inspace",
       "A 1\rT 0\rC 1" + kTen + "\rT 60\rC 1" + kTen + "\rC 1 1 2 3 4 5 6 7 8 9 10\r", inspaceRead, kReturns, 0,
       {"Inspace file read: \n", "Warning: line 6 of the inspace file gives the C data set of size 1 for time step 60 "
                                 "again (first at line 5); the later record is taken\n"},
       [] {
         // Two T records, at 0 and 60, give two time steps. The file has no line feed at all, so a
         // reader that knew only line feeds would see it as one long line.
         EXPECT_EQ(InspaceTimeNo, 2);
         EXPECT_EQ(Tinspace[1][1][10], 10.0);
       }},
      {"inspace", "wrapped", oneSize, "inspace", "A 1\nB 1 0.1 0.2 0.3 0.4 0.5\n  0.6 0.7 0.8 0.9 1.0\n", inspaceRead,
       kReturns, 0, {"Inspace file read: \n"}, [] { EXPECT_EQ(inspace[1][10], 1.0); }, true},

      // --- inflow: D records, each ending at a line end ---------------------------
      {"inflow", "comma", none, "inflow", "D 4 5 0.5 0 0 0.01 0.001\nD 4 6 0.5 0 0 0.01 0,001\n", inflowRead, 253, 0,
       {"Error in reading inflow file for line: 4 6\nNote that five floating point numbers must be given\n\"0,001\" is "
        "no number: the decimal mark is a point\nAt line 2 of the inflow file: D 4 6 0.5 0 0 0.01 0,001\n"}},
      {"inflow", "semicolons", none, "inflow", "D 4;6;0.5;0;0;0.01;0.001\n", inflowRead, 2, 0,
       {"Error in reading inflow file: line 1 cannot be read, a record is the letter D, the indexes j and k and five "
        "numbers\n\"4;6;0.5;0;0;0.01;0.001\" is no number: values are separated by blanks\nAt line 1"}},
      {"inflow", "lower case", none, "inflow", "D 4 5 0.5 0 0 0.01 0.001\nd 4 6 0.5 0 0 0.01 0.001\n", inflowRead, 248,
       0,
       {"Error in reading inflow file, the D data set has to be used\nthe letter d starts no record (the records are "
        "the capital letter D)\nAt line 2"}},
      {"inflow", "twice", none, "inflow", "D 4 5 0.5 0 0 0.01 0.001\nD 4 5 0.7 0 0 0.01 0.001\n", inflowRead, kReturns,
       0,
       {"Warning: line 2 of the inflow file gives point 4 5 again (first at line 1); the later record is taken\n"},
       [] { EXPECT_EQ(inflowu[4][5], 0.7); }},
      {"inflow", "a value too many", none, "inflow", "D 4 5 0.5 0 0 0.01 0.001 7\n", inflowRead, 2, 0,
       {"Error in reading inflow file: line 1 cannot be read, a record is the letter D, the indexes j and k and five "
        "numbers\none value too many: the record holds 8 values where its form holds 7\nAt line 1"}},
      {"inflow", "empty (no option reads it)", none, "inflow", "\n", inflowRead, kReturns, 0,
       {"Have not used inflow file\n"}, [] { EXPECT_EQ(inflowj, 0); }, true},
      {"inflow", "carriage returns", none, "inflow",
       "D 4 5 0.5 0 0 0.01 0.001\rD 4 6 0.6 0 0 0.01 0.001\r\nD 4 6 0.7 0 0 0.01 0.001\r", inflowRead, kReturns, 0,
       {"Have read 3 points in a 4 x 6 array from inflow file\n",
        "Warning: line 3 of the inflow file gives point 4 6 again (first at line 2)"},
       [] { EXPECT_EQ(inflowu[4][6], 0.7); }},
      {"inflow", "wrapped", none, "inflow", "D 4 5 0.5 0 0\n  0.01 0.001\nD 4 6 0.6 0 0 0.01 0.001\n", inflowRead,
       kReturns, 0, {"Have read 2 points in a 4 x 6 array from inflow file\n"},
       [] { EXPECT_EQ(inflowe[4][5], 0.001); }},
      {"inflow", "saved by a spreadsheet", none, "inflow", "\xEF\xBB\xBF" "D;4;5;0.5;0;0;0.01;0.001;\r\n", inflowRead, 2, 0,
       {"Error in reading inflow file: line 1 cannot be read, a record is the letter D, the indexes j and k and five "
        "numbers\n\";4;5;0.5;0;0;0.01;0.001;\" is no number: values are separated by blanks\nAt line 1"}},
      {"inflow", "a decimal comma before an exponent", none, "inflow", "D 4 5 0.5 0 0 0.01 1,0E-03\n", inflowRead,
       253, 0, {"\"1,0E-03\" is no number: the decimal mark is a point\nAt line 1"}},
      // A profile whose every point gives u = 0 and v = 0 carries no flow
      // (the channel ended its first iteration with the whole discharge
      // missing); one point with flow, w alone, or points at j = 0 alone
      // (which no face takes) are read.
      {"inflow", "no point carries flow", none, "inflow", "D 4 5 0 0 0 0.01 0.001\nD 5 5 0 0 0.2 0.01 0.001\n",
       inflowRead, 2, 0,
       {"Error in reading inflow file: no point of the file carries flow: each of its 2 records gives u = 0 and v = 0 "
        "(line 2: D 5 5 0 0 0.2 0.01 0.001), and the faces of inflow group 1 take the velocities of the profile, "
        "which is scaled to the discharge: no water would enter the grid. Give the velocities of the profile (u and "
        "v, m/s), or leave out the file\n"}},
      {"inflow", "one point carries flow", none, "inflow", "D 4 5 0 0 0 0.01 0.001\nD 5 5 0 -0.1 0 0.01 0.001\n",
       inflowRead, kReturns, 0, {"Have read 2 points in a 5 x 5 array from inflow file\n"}, nullptr, true},
      {"inflow", "no flow at j = 0 alone", none, "inflow", "D 0 5 0 0 0 0.01 0.001\n", inflowRead, kReturns, 0,
       {"Have read 1 points in a 0 x 5 array from inflow file\n"}, nullptr, true},

      // --- cyclic: one level per line ---------------------------------------------
      {"cyclic", "comma", cyclicOn, "cyclic", "1 0.1 0.01 0.001\n2 0.2 0.01 0,001\n", cyclicRead, 2, 0,
       {"Error in reading cyclic file: line 2 cannot be read, four numbers are expected: level, u, k, epsilon\n\"0,001"
        "\" is no number: the decimal mark is a point\nAt line 2"}},
      {"cyclic", "semicolons", cyclicOn, "cyclic", "1;0.1;0.01;0.001\n", cyclicRead, 2, 0,
       {"\"1;0.1;0.01;0.001\" is no number: values are separated by blanks\nAt line 1"}},
      {"cyclic", "an integer written with a point", cyclicOn, "cyclic", "6.0 0.5 0.01 0.001\n", cyclicRead, 2, 0,
       {"\"6.0\" is no integer: this value is a count or an index, written without a decimal point\nAt line 1"}},
      {"cyclic", "twice", cyclicOn, "cyclic", "1 0.1 0.01 0.001\n1 0.2 0.01 0.001\n", cyclicRead, kReturns, 0,
       {"Warning: line 2 of the cyclic file gives level 1 where level 2 is expected"},
       [] { EXPECT_EQ(cyclicU[2], 0.2); }},
      {"cyclic", "a value too many", cyclicOn, "cyclic", "1 0.1 0.01 0.001 7\n", cyclicRead, 2, 0,
       {"\"7\" follows the last of the 4 values; a record may run over several lines, but it ends at a line end\nAt line 1"}},
      {"cyclic", "no level carries flow", cyclicOn, "cyclic", "1 0 0.01 0.001\n2 0 0.01 0.001\n", cyclicRead, 2, 0,
       {"Error in reading cyclic file: no level of the file carries flow: each of its 2 lines gives u = 0 (line 1: 1 "
        "0 0.01 0.001), and the faces of the inflow groups take the velocities of the profile, which is scaled to the "
        "discharge: no water would enter the grid. Give the velocities of the profile (u, m/s), or leave out F 174\n"}},
      {"cyclic", "one level carries flow", cyclicOn, "cyclic", "1 0 0.01 0.001\n2 0.1 0.01 0.001\n", cyclicRead,
       kReturns, 0, {"Have read 2 points from cyclic file\n"}},
      {"cyclic", "empty under F 174", cyclicOn, "cyclic", "\n", cyclicRead, kReturns, 0,
       {"Warning: F 174 is 1, and the cyclic file holds no line; no inflow profile is taken from it\n"}},
      {"cyclic", "carriage returns", cyclicOn, "cyclic", "1 0.1 0.01 0.001\r2 0.2 0.01 0.001\r", cyclicRead, kReturns,
       0, {"Have read 2 points from cyclic file\n"}, [] { EXPECT_EQ(cyclicU[2], 0.2); }},
      {"cyclic", "wrapped", cyclicOn, "cyclic", "1 0.1\n0.01 0.001\n", cyclicRead, kReturns, 0,
       {"Have read 1 points from cyclic file\n"}, [] { EXPECT_EQ(cyclicE[1], 0.001); }},
      {"cyclic", "a value lost", cyclicOn, "cyclic", "1 0.1 0.01\n2 0.2 0.01 0.001\n", cyclicRead, 2, 0,
       {"The line holds 3 of the 4 values, and the record does not end with line 2: \"0.2\" follows its last value; a "
        "record may run over several lines, but it ends at a line end\nAt line 1"}},

      // --- interpol: letters anywhere ---------------------------------------------
      {"interpol", "comma", none, "interpol", "M 60 5,5\n", interpolRead, 2, 0,
       {"Error in reading interpol file: line 1 cannot be read, an M record is x and y\n\"5,5\" is no number: the "
        "decimal mark is a point\nAt line 1"}},
      {"interpol", "semicolons", none, "interpol", "M 60;5\n", interpolRead, 2, 0,
       {"\"60;5\" is no number: values are separated by blanks\nAt line 1"}},
      {"interpol", "lower case", none, "interpol", "M 1 2\nm 60 5\n", interpolRead, kReturns, 0,
       {"Warning: line 2 of the interpol file starts with \"m 60 5\": the letter m starts no record"},
       [] { EXPECT_EQ(NoInterpol, 1); }},
      {"interpol", "twice (a point is a point of the list)", none, "interpol", "M 60 5\nM 60 5\n", interpolRead,
       kReturns, 0, {"Have read 2 M/N data sets from the interpol file\n"}, [] { EXPECT_EQ(NoInterpol, 2); }, true},
      {"interpol", "a value too many", none, "interpol", "M 60 5 7\n", interpolRead, 2, 0,
       {"one value too many: the record holds 3 values where its form holds 2\nAt line 1"}},
      {"interpol", "empty (no option needs it)", none, "interpol", "\n", interpolRead, kReturns, 0,
       {"Warning: the interpol file holds no point; it is not used\n"}, [] { EXPECT_EQ(NoInterpol, -2); }},
      {"interpol", "carriage returns", none, "interpol", "M 1 2\rM 60 5\rm 70 5\r", interpolRead, kReturns, 0,
       {"Have read 2 M/N data sets from the interpol file\n",
        "Warning: line 3 of the interpol file starts with \"m 70 5\": the letter m starts no record"},
       [] { EXPECT_EQ(yint[1], 5.0); }},
      {"interpol", "wrapped", none, "interpol", "M 60\n  5\n", interpolRead, kReturns, 0,
       {"Have read 1 M/N data sets from the interpol file\n"}, [] { EXPECT_EQ(yint[0], 5.0); }, true},
      {"interpol", "saved by a spreadsheet", none, "interpol", "M;50;5;\r\nM;60;5;\r\n", interpolRead, 2, 0,
       {"Error in reading interpol file: line 1 cannot be read, an M record is x and y\n\";50;5;\" is no number: "
        "values are separated by blanks\nAt line 1"}},

      // --- geodata: E records anywhere --------------------------------------------
      {"geodata", "comma", none, "geodata", "E 40.0 5.0 0.245\nE 50.0 5.0 0,250\n", geodataRead, 2, 0,
       {"Error in reading geodata file: line 2 cannot be read, an E record holds three numbers: x, y, z\n\"0,250\" is "
        "no number: the decimal mark is a point\nAt line 2"}},
      {"geodata", "semicolons", none, "geodata", "E 50.0;5.0;0.25\n", geodataRead, 2, 0,
       {"\"50.0;5.0;0.25\" is no number: values are separated by blanks\nAt line 1"}},
      {"geodata", "lower case", none, "geodata", "E 1 2 3\ne 50 5 0.25\n", geodataRead, kReturns, 0,
       {"Warning: line 2 of the geodata file starts with \"e 50 5 0.25\": the letter e starts no record"},
       [] { EXPECT_EQ(NoGeo, 1); }},
      {"geodata", "twice (a survey may hold a point twice)", none, "geodata", "E 1 2 3\nE 1 2 3\n", geodataRead,
       kReturns, 0, {}, [] { EXPECT_EQ(NoGeo, 2); }, true},
      {"geodata", "a value too many", none, "geodata", "E 1 2 3 4\n", geodataRead, 2, 0,
       {"one value too many: the record holds 4 values where its form holds 3\nAt line 1"}},
      {"geodata", "empty under letter V", none, "geodata", "% survey of 2024\n",
       [] { return bedinter(); }, 252, 0,
       {"Error: run letter V needs terrain points, and the terrain-point file holds none\n"}},
      {"geodata", "carriage returns", none, "geodata", "E 1 2 3\rE 50 5 0.25\re 60 5 0.25\r", geodataRead, kReturns,
       0, {"Warning: line 3 of the geodata file starts with \"e 60 5 0.25\": the letter e starts no record"},
       [] {
         // The file has three lines, and the third begins with a small e: it is passed over with a
         // warning and not counted.
         EXPECT_EQ(NoGeo, 2);
         // The points are counted from 0, so this is the z of the second record; the first has z =
         // 3.
         EXPECT_EQ(zg[1], 0.25);
       }},
      {"geodata", "wrapped", none, "geodata", "E 50 5\n  0.25\n", geodataRead, kReturns, 0, {},
       [] { EXPECT_EQ(zg[0], 0.25); }, true},
      {"geodata", "saved by a spreadsheet", none, "geodata", "E;50.0;5.0;0.25\nE;60.0;5.0;0.25\n", geodataRead, 2, 0,
       {"Error in reading geodata file: line 1 cannot be read, an E record holds three numbers: x, y, z\n\";50.0;5.0;"
        "0.25\" is no number: values are separated by blanks\nAt line 1"}},
      {"geodata", "a NUL byte", none, "geodata", std::string("E 50 5 0.25\nE 60 5\0 0.25\n", 25), geodataRead, 2, 0,
       {"\"5?\" is no number: it holds a NUL byte\nAt line 2"}},
      {"geodata", "a zero-filled tail", none, "geodata", std::string("E 50 5 0.25\n\0\0\0\0", 16), geodataRead,
       kReturns, 0, {}, [] { EXPECT_EQ(NoGeo, 1); }},

      // --- geodatm: x, y and z separated by commas ------------------------------
      {"geodatm", "a semicolon after z", none, "geodatm", "40.0,5.0,0.245\n50.0,5.0,0.250;\n", geodataRead, 2, 0,
       {"Error in reading geodatm file: line 2 cannot be read, a line holds x, y and z separated by commas\n\";\" "
        "follows z: the values of a line of the geodatm file are separated by commas, and none follows z\nAt line 2"}},
      {"geodatm", "a comma after z", none, "geodatm", "0.0,0.0,0.200,\n", geodataRead, 2, 0,
       {"\",\" follows z: the values of a line of the geodatm file are separated by commas, and none follows z\n"
        "At line 1"}},
      {"geodatm", "an exponent without digits", none, "geodatm", "0.0,0.0,0.250e\n", geodataRead, 2, 0,
       {"\"0.250e\" is no number: its exponent has no digits\nAt line 1"}},
      {"geodatm", "semicolons", none, "geodatm", "0.0;0.0;0.250\n", geodataRead, 2, 0,
       {"\";\" follows x: the values of a line of the geodatm file are separated by commas\nAt line 1"}},
      {"geodatm", "blanks", none, "geodatm", "0.0 0.0 0.250\n", geodataRead, 2, 0,
       {"A blank follows x: the values of a line of the geodatm file are separated by commas\nAt line 1"}},
      {"geodatm", "a value lost", none, "geodatm", "0.0,0.0\n1.0,0.0,0.3\n", geodataRead, 2, 0,
       {"The line holds 2 of the 3 values\nAt line 1"}},
      {"geodatm", "plain", none, "geodatm", "0.0, 0.0, 0.250\n1.0,0.0,0.3\r\n", geodataRead, kReturns, 0, {},
       [] {
         // Both forms of line are accepted here: the first has a blank after each comma, and the
         // second ends with a carriage return and a line feed.
         EXPECT_EQ(NoGeo, 2);
         // The z at the end of the second line, which shows that the carriage return after it did
         // not become part of the number.
         EXPECT_EQ(zg[1], 0.3);
       }, true},

      // --- geodatk: a record number, x, y and z, each followed by a comma ------
      {"geodatk", "a record number with a point", none, "geodatk", "1.0,0.0,0.0,0.250,\n", geodataRead, 2, 0,
       {"\"1.0\" is no integer: this value is a count or an index, written without a decimal point\nAt line 1"}},
      {"geodatk", "plain", none, "geodatk", "1,0.0,0.0,0.250,\n2,1.0,0.0,0.3\n", geodataRead, kReturns, 0, {},
       [] { EXPECT_EQ(zg[1], 0.3); }, true},

      // --- geodatn: x, y and z separated by blanks ------------------------------
      {"geodatn", "semicolons", none, "geodatn", "0.0;0.0;0.250\n", geodataRead, 2, 0,
       {"Error in reading geodatn file: line 1 cannot be read, a line holds the three numbers x, y and z\n\"0.0;0.0;"
        "0.250\" is no number: values are separated by blanks\nAt line 1"}},
      {"geodatn", "commas", none, "geodatn", "0.0,0.0,0.250\n", geodataRead, 2, 0,
       {"\"0.0,0.0,0.250\" is no number: values are separated by blanks\nAt line 1"}},
      {"geodatn", "a NUL byte", none, "geodatn", std::string("0.0 0.0 0.250\n1.0 0.0\0 0.3\n", 27), geodataRead, 2, 0,
       {"\"0.0?\" is no number: it holds a NUL byte\nAt line 2"}},

      // --- timei: letters anywhere, values in free format -------------------------
      {"timei", "comma", transient, "timei", "H 0 1.5 0.5\nH 60 1.5 0,5\n", timeiRead, kReturns, 65,
       {"Error in timei file: code 65\nHave not read three numbers on the H data set\n" + comma.substr(0, 0) +
        "\"0,5\" is no number: the decimal mark is a point\nAt line 2 of the timei file: H 60 1.5 0,5\n"},
       [] { EXPECT_EQ(TimeInNo, 1); }},
      {"timei", "semicolons", transient, "timei", "H 0;1.5;0.5\n", timeiRead, kReturns, 65,
       {"Have not read three numbers on the H data set\n\"0;1.5;0.5\" is no number: values are separated by "
        "blanks\nAt line 1"}},
      {"timei", "an integer written with a point", transient, "timei", "O 0 1.0 s 0\n", timeiRead, kReturns, 1,
       {"Error in timei file: code 1\nHave not read the time and the number of print points on the O data set\n\"1.0"
        "\" is no integer: this value is a count or an index, written without a decimal point\nAt line 1"}},
      {"timei", "lower case", transient, "timei", "H 0 1 1\nh 60 2 2\n", timeiRead, kReturns, 0,
       {"Warning: line 2 of the timei file starts with \"h 60 2 2\": the letter h starts no record (the records are "
        "the capital letters A, C, D, H, I, J, M, N, O and Q); the line is passed over\n"},
       [] { EXPECT_EQ(TimeInNo, 1); }},
      {"timei", "twice (two records at one time make a jump)", transient, "timei", "H 0 1 1\nH 0 2 2\n", timeiRead,
       kReturns, 0,
       {"Warning: line 2 of the timei file (H 0 2 2) gives the time 0 s again (first at line 1): the series jumps "
        "there"},
       [] { EXPECT_EQ(TimeInNo, 2); }},
      {"timei", "a value too many", transient, "timei", "H 0 1 1 5\n", timeiRead, kReturns, 0,
       {"Warning: line 1 of the timei file holds \"5\" after the values its H record reads; the text is skipped\n"},
       [] { EXPECT_EQ(TimeInNo, 1); }},
      {"timei", "empty in a transient run", transient, "timei", "% series to come\n", timeiRead, kReturns, 0,
       {"Warning: the timei file holds no record (the records are the letters A, C, D, H, I, J, M, N, O and Q); it is "
        "not used\n"},
       [] { EXPECT_EQ(std::string(mc_message).rfind("have not used 'timei' file", 0), 0u); }},
      {"timei", "carriage returns", transient, "timei", "H 0 1 1\rH 60 2 2\rh 70 2 2\r", timeiRead, kReturns, 0,
       {"Warning: line 3 of the timei file starts with \"h 70 2 2\": the letter h starts no record"},
       [] {
         // The two records with a capital H count; the line "h 70 2 2" is named in the warning and
         // adds nothing to the series.
         EXPECT_EQ(TimeInNo, 2);
         // Index 1 is the second record, whose values are 2 where those of the first are 1.
         EXPECT_EQ(TimeInHout[1], 2.0);
       }},
      {"timei", "wrapped", transient, "timei", "H 0 1\n  1\nH 60 2 2\n", timeiRead, kReturns, 0, {},
       [] { EXPECT_EQ(TimeInHout[0], 1.0); }, true},

      // --- koordina: one grid line per line ---------------------------------------
      {"koordina", "comma", threeCells, "koordina", "2 1 10 0 0,5 2\n", koordinaRead, 2, 0,
       {"Error in reading koordina file: line 1 cannot be read, six numbers are expected: i, j, x, y, bed level, water "
        "level\n" + comma + "\nAt line 1"}},
      {"koordina", "semicolons", threeCells, "koordina", "2;1;10;0;0.5;2\n", koordinaRead, 2, 0,
       {"\"2;1;10;0;0.5;2\" is no number: values are separated by blanks\nAt line 1"}},
      {"koordina", "twice", threeCells, "koordina", "2 1 10 0 0.5 2\n2 1 10 0 0.7 2\n", koordinaRead, kReturns, 0,
       {"Warning: line 2 of the koordina file gives grid line (2,1) again (first at line 1); the later record is "
        "taken\n"},
       [] { EXPECT_EQ(Surfaces[0][2][1], 0.7); }},
      {"koordina", "a value too many", threeCells, "koordina", "2 1 10 0 0.5 2 7\n", koordinaRead, 2, 0,
       {"\"7\" follows the last of the 6 values; a record may run over several lines, but it ends at a line end\nAt line 1"}},
      {"koordina", "carriage returns", threeCells, "koordina", "2 1 10 0 0.5 2\r3 1 20 0 0.25 2\r", koordinaRead,
       kReturns, 0, {},
       [] {
         // The fifth number of "2 1 10 0 0.5 2", the bed level, is stored under level 0 and the
         // grid line (2,1).
         EXPECT_EQ(Surfaces[0][2][1], 0.5);
         // The second record of the file, for grid line (3,1). It can be found only if the
         // carriage return ended the first record after its six values.
         EXPECT_EQ(Surfaces[0][3][1], 0.25);
       }},
      {"koordina", "wrapped", threeCells, "koordina", "2 1 10 0\n0.5 2\n", koordinaRead, kReturns, 0, {},
       [] { EXPECT_EQ(Surfaces[0][2][1], 0.5); }},

      // --- what a run does not take of a file is named, or the file refused ------
      {"inspace", "the A record after a title line", inTime, "inspace",
       "x y value\nA 1\nT 0\nC 1" + kTen + "\nT 3600\nC 1" + kTen + "\n", inspaceRead, 248, 0,
       {"Error in reading the inspace file, the A data set has to open the file\nThe A record is read only as the very "
        "first byte of the file; here it stands at line 2\nAt line 2 of the inspace file: A 1\n"}},
      {"inspace", "no A record under F 294", inTime, "inspace", "T 0\nC 1" + kTen + "\nT 3600\nC 1" + kTen + "\n",
       inspaceRead, 2, 0,
       {"Error: F 294 is 2, and the inspace file has no A record at its first byte (\"A 1\"), which makes the "
        "sediment inflow take its coefficients; the coefficients in time would not be used\nAt line 1 of the inspace "
        "file: T 0\n"}},
      {"inspace", "no A record, constant coefficients", oneSize, "inspace", "% coefficients\nB 1" + kTen + "\n",
       inspaceRead, kReturns, 0,
       {"Warning: the inspace file has no A record at its first byte (\"A 1\"), which makes the sediment inflow take "
        "its coefficients; the coefficients it gives from line 2 are read and not used\n"},
       [] {
         // The first byte of the file is the "%" of the remark and not the letter A, so the flag
         // stays 0 and the coefficients are not taken by the sediment inflow.
         EXPECT_EQ(FlagInspace, 0);
         // The B record is stored all the same: 1.0 is the last of its ten values. The flag
         // decides on the use of the values, not on their reading.
         EXPECT_EQ(inspace[1][10], 1.0);
       }},
      {"inflow", "saved by a spreadsheet", none, "inflow",
       "\xEF\xBB\xBF" "D;2;2;0.5;0;0;0.01;0.001;\r\nD;2;3;0.5;0;0;0.01;0.001;\r\n", inflowRead, 2, 0,
       {"Error in reading inflow file: line 1 cannot be read, a record is the letter D, the indexes j and k and five "
        "numbers\n\";2;2;0.5;0;0;0.01;0.001;\" is no number: values are separated by blanks\nAt line 1 of the inflow "
        "file: D;2;2;0.5;0;0;0.01;0.001;\n"}},
      {"interpol", "saved by a spreadsheet", none, "interpol", "M;50;5;\r\nM;60;5;\r\n", interpolRead, 2, 0,
       {"Error in reading interpol file: line 1 cannot be read, an M record is x and y\n\";50;5;\" is no number: values "
        "are separated by blanks\nAt line 1 of the interpol file: M;50;5;\n"}},
      {"bedrough", "saved by a spreadsheet under F 90 1", [] { threeCells(); FlagRoughness = 1; }, "bedrough",
       "B;2;2;0.05\nB;3;2;0.05\n", koordinaRead, 2, 0,
       {"Error in reading bedrough file: line 1 cannot be read, a record is the letter B, the indexes i and j and the "
        "roughness\n\"B;2;2;0.05\" is no number: values are separated by blanks\nAt line 1 of the bedrough file: "
        "B;2;2;0.05\n"}},
      {"con2res", "a word after the values of a line inside the file", restartFiles, "con2res",
       "3 2\n1 0.5 0.5\n2 1 1  m\n3 1.5 1.5\n", conresRead, 2, 0,
       {"Error in reading con2res file: line 3 cannot be read, a line holds the concentrations of one cell: 3 values, "
        "the total and those of the sizes 1..2\n\"m\" is no number\nAt line 3 of the con2res file: 2 1 1  m\n"}},
      {"con2res", "a semicolon after the values of a line inside the file", restartFiles, "con2res",
       "3 2\n1 0.5 0.5\n2 1 1;\n3 1.5 1.5\n", conresRead, 2, 0,
       {"\"1;\" is no number: values are separated by blanks\nAt line 3 of the con2res file: 2 1 1;\n"}},
      {"con2res", "a word after the values of the last line", restartFiles, "con2res",
       "3 2\n1 0.5 0.5\n2 1 1\n3 1.5 1.5 mg/l\n", conresRead, 2, 0,
       {"Error in reading con2res file: line 4 cannot be read, a line holds the concentrations of one cell: 3 values, "
        "the total and those of the sizes 1..2\n\"mg/l\" is no number\nAt line 4"}},
      {"con2res", "a line of text between the cells", restartFiles, "con2res", "3 2\n1 0.5 0.5\ncell 2\n3 1.5 1.5\n",
       conresRead, 2, 0,
       {"Error in reading con2res file: line 3 cannot be read, a line holds the concentrations of one cell: 3 values, "
        "the total and those of the sizes 1..2\n\"cell\" is no number\nAt line 3 of the con2res file: cell 2\n"}},
      {"con2res", "a line of text after the last cell read", restartFiles, "con2res", "3 2\n1 0.5 0.5\nend\n",
       conresRead, kReturns, 2,
       {"Warning: reading of the con2res file stopped at line 3, where a value is not a number\n",
        "Warning: the con2res file holds the concentrations of 1 of 3 cells\n"},
       [] { EXPECT_EQ(Cconc[2][1], 0.5); }},
      {"fracres", "semicolons", restartFiles, "fracres", "2;2;0.1;0.25;0.75;1.0;0.5;0.5\n", conresRead, 2, 0,
       {"Error in reading fracres file: line 1 cannot be read, a record starts with the grid-line indexes i and j\n"
        "\"2;2;0.1;0.25;0.75;1.0;0.5;0.5\" is no number: values are separated by blanks\nAt line 1"}},
      {"fracres", "a semicolon after the indexes", restartFiles, "fracres", "2 2;0.1 0.25 0.75 1.0 0.5 0.5\n",
       conresRead, 2, 0, {"\"2;0.1\" is no number: values are separated by blanks\nAt line 1"}},
      {"fracres", "a comma", restartFiles, "fracres", "2 2 0.1 0,25 0.75 1.0 0.5 0.5\n", conresRead, 2, 0,
       {"\"0,25\" is no number: the decimal mark is a point\nAt line 1"}},
      {"fracres", "wrapped", restartFiles, "fracres",
       "2 2 0.1 0.25 0.75 1.0 0.5\n0.5\n3 2 0.2 0.25 0.75 1.0\n  0.5 0.5\n", conresRead, kReturns, 0, {},
       [] {
         // Tells that the fracres file was taken at all, before single values are looked at.
         EXPECT_EQ(FlagReadFracres, 1);
         // The first index is the bed layer, the second the size, and pointbed gives the place of
         // the column. The record lists layer 1 before layer 0, so the eighth value, which stands
         // alone on the second line of the file, is size 2 of layer 0.
         EXPECT_EQ(BSedDistrib[0][2][pointbed[2][2]], 0.5);
         // The first number after the indexes "3 2" goes to layer 1 at index 0. It is 0.2 where
         // the record before has 0.1, so it shows that the second record started at the right
         // value after a wrapped one.
         EXPECT_EQ(BSedDistrib[1][0][pointbed[3][2]], 0.2);
         // Closes the second record, whose last two values stand on an indented line of their own.
         EXPECT_EQ(BSedDistrib[0][2][pointbed[3][2]], 0.5);
       }},
      {"fracres", "a line short of a value before the next record", restartFiles, "fracres",
       "2 2 0.1 0.25 0.75 1.0 0.5\n3 2 0.2 0.25 0.75 1.0 0.5 0.5\n", conresRead, 2, 0,
       {"Error in reading fracres file: line 1 cannot be read, the line ends before the fraction of size 2 of layer "
        "0"}},
      {"inflow", "two records on a line", none, "inflow",
       "D 4 5 0.5 0 0 0.01 0.001 D 4 6 0.6 0 0 0.01 0.001\nD 4 7 0.7 0 0 0.01 0.001\n", inflowRead, kReturns, 0,
       {"Have read 3 points in a 4 x 7 array from inflow file\n"},
       [] {
         // The second record of the first line: the letter D after the five numbers of "4 5" opens
         // a new record without a line end in between.
         EXPECT_EQ(inflowu[4][6], 0.6);
         // The last number of that second record, which is complete when the line ends.
         EXPECT_EQ(inflowe[4][6], 0.001);
         // The record on the next line is still found. It also sets the larger k, which is why the
         // log speaks of a 4 x 7 array while three points were read.
         EXPECT_EQ(inflowu[4][7], 0.7);
       }, true},
      {"inflow", "a record short of a value before the next on its line", none, "inflow",
       "D 4 5 0.5 0 0 0.01 D 4 6 0.6 0 0 0.01 0.001\n", inflowRead, 253, 0,
       {"Error in reading inflow file for line: 4 5\nNote that five floating point numbers must be given\n"}},
      {"timei", "every time inside the first step", transient, "timei", "H 0 1 1\nH 0.033 1 1\nH 0.1 2 2\n",
       timeiRead, kReturns, 0,
       {"Warning: the times of the timei file (from line 1) run from 0 to 0.1 s, all inside the first time step of "
        "the run (10 s from 0 s); from the first step on the run takes the values of its last record (hours for "
        "seconds?)\n"},
       [] { EXPECT_EQ(TimeInNo, 3); }},
      {"timei", "a series over the run", transient, "timei", "H 0 1 1\nH 60 1 1\nH 360 2 2\n", timeiRead, kReturns,
       0, {}, [] { EXPECT_EQ(TimeInNo, 3); }, true},
      // The last time exactly one step after the start: the series reaches
      // the end of the first step, and the run sees its change there.
      {"timei", "a series that ends exactly one step after the start", transient, "timei", "H 0 1 1\nH 10 2 2\n",
       timeiRead, kReturns, 0, {}, [] { EXPECT_EQ(TimeInNo, 2); }, true},
      {"timei", "a series that ends just inside the first step", transient, "timei", "H 0 1 1\nH 9.999 2 2\n",
       timeiRead, kReturns, 0,
       {"Warning: the times of the timei file (from line 1) run from 0 to 9.999 s, all inside the first time step of "
        "the run (10 s from 0 s)"},
       [] { EXPECT_EQ(TimeInNo, 2); }},
      {"bedangle", "a damping value in per cent", [] {
         // Set ahead of threeCells, so that the allocation in there already runs with the flag on.
         // The slope correction stays untouched in this row, and the value 20 is refused without
         // it.
         FlagBedAngles = 1;
         threeCells();
       }, "bedangle",
       "3 2 45 45 20 45\n", koordinaRead, 2, 0,
       {"Error in reading bedangle file: line 1 gives column (3,2) the damping value 20; it is a factor within 0..1, "
        "as the third value of F 109 (a value in per cent?)\nAt line 1 of the bedangle file: 3 2 45 45 20 45\n"}},
      // Just above the factor's range: 1.5 is no fraction either.
      {"bedangle", "a damping value of 1.5", [] {
         FlagBedAngles = 1;
         // Switched on in this row and in the two after it. The limits of the factor are held here
         // as well: 1.5 ends the reading just as 20 does above.
         FlagBedslopeCorrection = 1;
         threeCells();
       }, "bedangle",
       "3 2 45 45 1.5 45\n", koordinaRead, 2, 0,
       {"Error in reading bedangle file: line 1 gives column (3,2) the damping value 1.5; it is a factor within 0..1"}},
      {"bedangle", "a damping value of 0", [] {
         // The lower end of the range belongs to it: a factor of 0 is taken and is found again at
         // the bed cell of column (3,2), reached through zval and Cbed.
         FlagBedAngles = 1;
         FlagBedslopeCorrection = 1;
         threeCells();
       },
       "bedangle", "3 2 45 45 0 45\n", koordinaRead, kReturns, 0, {"Have read 1 bed angle data sets bedangle file\n"},
       [] { EXPECT_EQ(BrooksLimit[Cbed[static_cast<int>(zval[3][2][0])]], 0.0); }},
      {"bedangle", "a damping value of 1", [] {
         // The upper end belongs to the range too: with the row for 0 and the one for 1.5 this
         // fixes the accepted values as 0 to 1, both ends included.
         FlagBedAngles = 1;
         FlagBedslopeCorrection = 1;
         threeCells();
       },
       "bedangle", "3 2 45 45 1 45\n", koordinaRead, kReturns, 0, {"Have read 1 bed angle data sets bedangle file\n"},
       [] { EXPECT_EQ(BrooksLimit[Cbed[static_cast<int>(zval[3][2][0])]], 1.0); }},

      // --- the cause of a decimal comma, a separator or a NUL byte ---------------
      {"bedrough", "a decimal comma before an exponent", threeCells, "bedrough", "B 3 2 5,0E-02\n", koordinaRead, 2,
       0,
       {"Error in reading bedrough file: line 1 cannot be read, a record is the letter B, the indexes i and j and the "
        "roughness\n\"5,0E-02\" is no number: the decimal mark is a point\nAt line 1"}},
      {"bedrough", "semicolons after a record", threeCells, "bedrough", "B 2 2 0.05\nB;3;2;0.05\n", koordinaRead, 2, 0,
       {"Error in reading bedrough file: line 2 cannot be read", "values are separated by blanks\nAt line 2"}},
      {"timei", "a decimal comma before an exponent", transient, "timei", "H 0 1,1E+01 1\n", timeiRead, kReturns, 65,
       {"\"1,1E+01\" is no number: the decimal mark is a point\nAt line 1"}},
      {"con2res", "a decimal comma before an exponent", restartFiles, "con2res",
       "3 2\n1 0.5 0.5\n2 6,565639e-05 1\n3 1 1\n", conresRead, 2, 0,
       {"\"6,565639e-05\" is no number: the decimal mark is a point\nAt line 3"}},
      {"fracres", "a decimal comma before an exponent", restartFiles, "fracres",
       "2 2 0.1 0.25 0.75 1,0E+00 0.5 0.5\n", conresRead, 2, 0,
       {"\"1,0E+00\" is no number: the decimal mark is a point\nAt line 1"}},
      {"fracres", "a NUL byte", restartFiles, "fracres", std::string("2 2 0.1 0.25 0.75 1.0 0.5 0.5") + '\0' + "\n",
       conresRead, 2, 0, {"\"0.5?\" is no number: it holds a NUL byte\nAt line 1"}},
      {"interpol", "a NUL byte", none, "interpol", std::string("M 60 5") + '\0' + "\n", interpolRead, 2, 0,
       {"\"5?\" is no number: it holds a NUL byte\nAt line 1"}},

      // --- a file that is there and cannot be read ------------------------------
      {"timei", "a directory", [] { transient(); directoryAt("timei"); }, "unused", "", timeiRead, 2, 0,
       {notAFile("timei")}},
      {"cyclic", "a directory", [] { cyclicOn(); directoryAt("cyclic"); }, "unused", "", cyclicRead, 2, 0,
       {notAFile("cyclic")}},
      {"inflow", "a directory", [] { directoryAt("inflow"); }, "unused", "", inflowRead, 2, 0, {notAFile("inflow")}},
      {"inspace", "a directory", [] { directoryAt("inspace"); }, "unused", "", inspaceRead, 2, 0,
       {notAFile("inspace")}},
      {"interpol", "a directory", [] { directoryAt("interpol"); }, "unused", "", interpolRead, 2, 0,
       {notAFile("interpol")}},
      {"koordina", "a directory", [] { threeCells(); directoryAt("koordina"); }, "unused", "", koordinaRead, 2, 0,
       {notAFile("koordina")}},
      {"bedrough", "a directory", [] { threeCells(); directoryAt("bedrough"); }, "unused", "", koordinaRead, 2, 0,
       {notAFile("bedrough")}},
      {"fracres", "a directory", [] { restartFiles(); directoryAt("fracres"); }, "unused", "", conresRead, 2, 0,
       {notAFile("fracres")}},
      {"con2res", "a directory", [] { restartFiles(); directoryAt("con2res"); }, "unused", "", conresRead, 2, 0,
       {notAFile("con2res")}},
  };
}

// Holds no state and exists to give the tests their parameter type. The settings live in the
// globals of the program, and what a reading changes there is gone when its child ends.
class RecordLetterReaders : public ::testing::TestWithParam<Row> {};

// Runs one row in two processes. The parent enters a project directory, applies the options and
// writes the file; the child inherits all of this, reads, and ends with a status. The parent then
// judges the status and what the child left on the disk. Memory changed by the child does not come
// back, so values are checked there, while the log, being a file, is checked here.
TEST_P(RecordLetterReaders, TakeNameOrRefuse) {
  // In the fast style the child is forked at the EXPECT_EXIT and goes on with the globals and the
  // arrays prepared above it. The threadsafe style would start the program afresh and run this
  // test again from its first line, so that the options, with the directories they make, and the
  // file would be set up a second time.
  GTEST_FLAG_SET(death_test_style, "fast");
  const Row& r = GetParam();
  // Has to come before the options: these may make a directory by a relative name, and the readers
  // and the search for left-over files work in the current directory as well.
  InProjectDir d;
  // A check that fails in here is recorded before the fork. The child of a returning row inherits
  // that record, so it ends with 3 even when its own values are right.
  r.options();
  d.dir().write(r.file, r.text);
  // Every row reads in a child: a reading that refuses where it should not
  // ends the child, which fails this row by name while the rest of the run
  // goes on. The child of a fork has none of the parent's OpenMP threads: a
  // parallel region there (the grid build after koordina) must not wait for
  // them.
  if (r.status == kReturns) {
    // The values are checked in the child, where they were read; a check
    // that fails there gives the child another status.
    EXPECT_EXIT(
        {
          omp_set_num_threads(1);
          const int got = r.read();
          EXPECT_EQ(got, r.result);
          if (r.check) r.check();
          std::fflush(nullptr);
          std::_Exit(::testing::Test::HasFailure() ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "status 3: a value was not taken as the row says (above); another status: the reading refused\n"
        << d.dir().boogie();
  } else {
    // There is no exit after the reading, so a reader that returns instead of refusing fails the
    // row, whatever it returned. The status has to match exactly. The empty pattern accepts any
    // text on the error stream, because the message is looked for in boogie.
    EXPECT_EXIT(
        {
          omp_set_num_threads(1);
          r.read();
        },
        ::testing::ExitedWithCode(r.status), "");
  }
  // A reading, refused or not, leaves no unfinished file (".tmp") behind.
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_FALSE(e.path().extension() == ".tmp") << e.path() << " is left behind";
  // EXPECT_EXIT has waited for the child by now, so the log is complete. This is why the branch
  // for returning rows flushes its streams before _Exit, which is not bound to write out what is
  // still buffered. A reader that refuses ends the process itself and has to get its message to
  // the disk first.
  const std::string log = d.dir().boogie();
  for (const std::string& l : r.log) EXPECT_NE(log.find(l), std::string::npos) << l << "\n--- boogie:\n" << log;
  // Looks at the whole log and not just at the lines of the reader in question, so a warning from
  // any other step of the reading fails the row too, for instance one from the grid read before
  // con2res. The search minds capitals.
  if (r.noWarning) {
    EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  }
}

// ValuesIn copies the rows, and info.index is the place of a row in the table, counted from 0.
INSTANTIATE_TEST_SUITE_P(Table, RecordLetterReaders, ::testing::ValuesIn(rows()), [](const auto& info) {
  std::string name = std::string(info.param.reader) + "_" + info.param.input;
  // gtest takes only letters, digits and underscores in a test name, while the inputs hold blanks,
  // commas and brackets. The cast to unsigned char is needed because isalnum is not defined for
  // negative values.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  // The number keeps the names apart, which gtest requires: "inflow" with "saved by a spreadsheet"
  // stands in the table twice, and so does the interpol row of that name. The third row, for
  // example, becomes inspace_lower_case_2.
  return name + "_" + std::to_string(info.index);
});

}  // namespace

// The grid file `unstruc` and the restart file `alldata` are read as streams
// of numbers, yet their writers put each record on a line of its own: a
// section whose first record stands on a line of its own is held to its
// lines, so that a line with a number too many or too few is refused where
// it stands, not far later under another line; a record may run over lines
// (an editor's wrap) as long as it ends at a line end. A section laid out
// freely (several records on a line) is read as a stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "io/modelfiles.h"
#include "state/options.h"
#include "support/case_runner.h"
#include "support/three_cell_grid.h"
#include "support/restart_state.h"
#include "support/three_cell_state.h"

namespace {

// Line n (from 1) of the text changed by `edit`.
std::string editLine(const std::string& text, int n, const std::function<std::string(std::string)>& edit) {
  std::size_t a = 0;
  for (int k = 1; k < n; ++k) {
    a = text.find('\n', a);
    if (a == std::string::npos) {
      ADD_FAILURE() << "the text has no line " << n;
      return text;
    }
    ++a;
  }
  std::size_t b = text.find('\n', a);
  if (b == std::string::npos) b = text.size();
  return text.substr(0, a) + edit(text.substr(a, b - a)) + text.substr(b);
}

// The line with one number more at its end, or without its last number.
std::string oneMore(std::string line) { return line + " 7"; }
std::string oneLess(std::string line) {
  std::size_t e = line.find_last_not_of(' ');
  std::size_t b = line.find_last_of(' ', e);
  return line.substr(0, b == std::string::npos ? 0 : b + 1);
}

// Every number of the text on one line.
std::string allOnOneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text + "\n";
}

// Every line broken after its first number: records split over two lines.
std::string split(const std::string& text) {
  std::string out;
  bool first = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' && first && i > 0 && text[i - 1] != '\n' && text[i - 1] != ' ') {
      out += '\n';
      first = false;
      continue;
    }
    if (c == '\n') first = true;
    out += c;
  }
  return out;
}

// A damaged line and the refusal that names it.
struct DamagedLine {
  const char* what;
  int line;
  bool extra;  // a number too many, else the last number missing
  std::string record;  // "cell 2 is a record of 20 numbers"
  int holds;
};
void PrintTo(const DamagedLine& d, std::ostream* os) { *os << d.what << (d.extra ? " (extra)" : " (missing)"); }

void expectRefusal(const std::string& boogie, const char* file, const DamagedLine& d) {
  const std::string head = std::string("Error in reading ") + file + " file: line " + std::to_string(d.line) +
                           " cannot be read, " + d.record + "\n";
  // A line short of its last number runs on into the next line, which the
  // record then ends inside.
  const std::string cause =
      "The line holds " + std::to_string(d.holds) + (d.holds == 1 ? " number" : " numbers") +
      (d.extra ? "" : " and the record ends inside line " + std::to_string(d.line + 1)) +
      "; the records of this section end at a line end, as its first record does\nAt line " +
      std::to_string(d.line) + " of the " + file + " file: ";
  EXPECT_NE(boogie.find(head + cause), std::string::npos) << boogie;
  if (!d.extra) {
    EXPECT_NE(boogie.find("\nAt line " + std::to_string(d.line + 1) + " of the " + file + " file: "),
              std::string::npos)
        << boogie;
  }
}

// Line n wrapped after its first number, as an editor wraps a long line; with
// `extra`, the continuation holds one number more.
std::string wrapLine(const std::string& text, int n, bool extra = false) {
  return editLine(text, n, [extra](std::string line) {
    const std::size_t b = line.find(' ', line.find_first_not_of(' '));
    line[b] = '\n';
    return extra ? line + " 7" : line;
  });
}

// ---- The grid file ----

// The three-cell grid (see three_cell_grid.h) with a second block record, a
// block connection and a surface pair, so that these sections have a record
// after their first. Lines: 1 header, 2..17 points, 18..20 cells, 21..36
// surfaces, 37..38 blocks, 39 the connection, 40 the pair, 41..43 group 1
// (its line, surfaces, polyline), 44..46 group 2, 47..60 groups 3..9, 61..70
// surface-release groups 0..9, 71..78 grid lines (1,1), (1,2), (2,1) ... of
// block 1, 79..86 those of block 2 (the same window).
std::string gridFile() {
  std::string t = ThreeCellGrid{}.text();
  t = replacedOnce(t, "3 3 16 1 0 0 0 16\n", "3 3 16 2 1 1 0 16\n");
  const std::string block = "2 4 2 2 0 1 2 1 0 1 1 3 1 16 1 16 0 0.000000 0.000000\n";
  t = replacedOnce(t, block, block + block + "1 1 2 2\n4 13\n");
  // The surface-release groups list cells, group 4 two of them.
  t = replacedOnce(t, "0 0 0.000000 \n0 0 0.000000 \n0 0 0.000000 \n0 0 0.000000 \n0 0 0.000000 \n",
                   "0 0 0.000000 \n0 1 0.000000 1 \n0 0 0.000000 \n0 1 0.000000 2 \n0 2 0.000000 1 3 \n");
  return t + t.substr(t.find("0 0.000000 1.000000 0.000000 0.000000 \n"));
}

class GridFileLine : public ::testing::TestWithParam<DamagedLine> {};

TEST_P(GridFileLine, IsRefusedWhereItStands) {
  const DamagedLine& d = GetParam();
  CaseDir dir;
  dir.write("control", threeCellControl("U"));
  dir.write("unstruc", editLine(gridFile(), d.line, d.extra ? oneMore : oneLess));
  EXPECT_EQ(dir.run(), 2) << dir.boogie();
  expectRefusal(dir.boogie(), "unstruc", d);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, GridFileLine,
    ::testing::Values(DamagedLine{"point", 9, true, "point 8 is a record of 3 numbers", 4},
                      DamagedLine{"point", 9, false, "point 8 is a record of 3 numbers", 2},
                      DamagedLine{"cell", 19, true, "cell 2 is a record of 20 numbers", 21},
                      DamagedLine{"cell", 19, false, "cell 2 is a record of 20 numbers", 19},
                      DamagedLine{"surface", 28, true, "surface 8 is a record of 6 numbers", 7},
                      DamagedLine{"surface", 28, false, "surface 8 is a record of 6 numbers", 5},
                      DamagedLine{"block", 38, true, "block 2 is a record of 19 numbers", 20},
                      DamagedLine{"block", 38, false, "block 2 is a record of 19 numbers", 18},
                      DamagedLine{"group line", 44, true, "the line of discharge group 2 is a record of 9 numbers", 10},
                      DamagedLine{"group surfaces", 45, true,
                                  "the surface list of discharge group 2 is a record of 1 number", 2},
                      DamagedLine{"polyline", 46, true,
                                  "point 0 of the polyline of discharge group 2 is a record of 2 numbers", 3},
                      DamagedLine{"polyline", 46, false,
                                  "point 0 of the polyline of discharge group 2 is a record of 2 numbers", 1},
                      DamagedLine{"surface-release group", 64, true, "surface-release group 3 is a record of 4 numbers",
                                  5},
                      DamagedLine{"surface-release group", 64, false,
                                  "surface-release group 3 is a record of 4 numbers", 3},
                      DamagedLine{"grid line", 74, true, "grid line (2,2) is a record of 5 numbers", 6},
                      DamagedLine{"grid line", 74, false, "grid line (2,2) is a record of 5 numbers", 4}));

// A line short of its last number whose next line holds just the numbers it
// lacks reads as an editor's wrap: a group line without its last number,
// followed by the one surface of the group's list. The shift is refused at
// the first record after it that does not end at a line end (here the
// polyline point read as the surface list).
TEST(GridFileLayout, AShortLineThatTheNextLineCompletesReadsAsAWrap) {
  CaseDir d;
  d.write("control", threeCellControl("U"));
  d.write("unstruc", editLine(gridFile(), 44, oneLess));
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error in reading unstruc file: line 46 cannot be read, the surface list of discharge "
                          "group 2 is a record of 1 number"))
      << d.boogie();
}

// Text glued to the last number of a line held to its lines is no number of
// its own: the decimal comma is named, not a count.
TEST(GridFileLayout, ADecimalCommaOnALineIsNamed) {
  CaseDir d;
  d.write("control", threeCellControl("U"));
  d.write("unstruc", editLine(gridFile(), 9, [](std::string) { return std::string("30.000000 10.000000 0,5"); }));
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_TRUE(d.boogieHas("Error in reading unstruc file: line 9 cannot be read, point 8 is a record of 3 numbers"))
      << d.boogie();
  EXPECT_TRUE(d.boogieHas("\"0,5\" is no number: the decimal mark is a point")) << d.boogie();
}

// The file as the engine writes it, and the same numbers laid out freely, are
// read alike: written back they give the engine's own file.
TEST(GridFileLayout, FreeLayoutsReadAsTheWrittenFile) {
  const std::string grid = gridFile();
  struct Layout {
    const char* what;
    std::string text;
  };
  const Layout layouts[] = {
      {"as written", grid},
      {"all on one line", allOnOneLine(grid)},
      {"records split over lines", split(grid)},
      // The header and a section apart: every section after the points is
      // free, the points are held to their lines.
      {"points by lines, the rest on one line",
       grid.substr(0, grid.find("1 3 4 2 9")) + allOnOneLine(grid.substr(grid.find("1 3 4 2 9")))},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    CaseDir d;
    d.write("control", threeCellControl("UH"));
    d.write("unstruc", l.text);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    EXPECT_EQ(d.read("unstruc"), grid);
  }
}

// An editor's wrap breaks no record: a record of a section held to its lines
// may run over two lines as long as it ends at a line end, in every section
// (the first record of the points too); a wrapped record whose second line
// holds a number more ends inside that line and is refused where it starts.
TEST(GridFileLayout, WrappedRecordsAreReadAndAWrapWithANumberMoreIsRefused) {
  const std::string grid = gridFile();
  std::string wrapped = grid;
  // From the bottom up, so that the line numbers above stay.
  for (int line : {74, 64, 46, 44, 38, 28, 19, 9, 2}) wrapped = wrapLine(wrapped, line);
  {
    CaseDir d;
    d.write("control", threeCellControl("UH"));
    d.write("unstruc", wrapped);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    EXPECT_EQ(d.read("unstruc"), grid);
  }
  CaseDir d;
  d.write("control", threeCellControl("U"));
  d.write("unstruc", wrapLine(wrapLine(grid, 28, true), 2));
  EXPECT_EQ(d.run(), 2) << d.boogie();
  EXPECT_NE(d.boogie().find("Error in reading unstruc file: line 29 cannot be read, surface 8 is a record of 6 "
                            "numbers\nThe line holds 1 number and the record ends inside line 30; the records of this "
                            "section end at a line end, as its first record does\nAt line 29 of the unstruc file: "),
            std::string::npos)
      << d.boogie();
}

// Files of every version the grid writer makes are read back without a word
// about their lines: versions 2 (column map) and 3 to the same file; version
// 4 (no cells) makes its grid again from the grid lines, which here (two
// blocks over one window) numbers the cells anew.
TEST(GridFileLayout, EveryVersionTheWriterMakesIsReadBack) {
  const std::string grid = gridFile();
  for (const char* version : {"2", "3", "4"}) {
    SCOPED_TRACE(version);
    CaseDir d;
    d.write("control", threeCellControl("UH", std::string("F 297 ") + version + "\n"));
    d.write("unstruc", grid);
    ASSERT_EQ(d.run(), 1) << d.boogie();
    const std::string written = d.read("unstruc");
    ASSERT_EQ(written.substr(0, 2), std::string(version) + " ");
    d.write("control", threeCellControl("UH", std::string("F 297 ") + version + "\n"));
    ASSERT_EQ(d.run(), 1) << d.boogie();
    EXPECT_EQ(d.boogie().find("cannot be read"), std::string::npos) << d.boogie();
    if (std::string(version) != "4") {
      EXPECT_EQ(d.read("unstruc"), written);
    }
  }
}

// A file without version (none of the engine's writers makes one): its group
// lines are eight numbers, without polyline, and a column map ends it. Made
// here from the version-2 file of the grid.
TEST(GridFileLayout, AFileWithoutVersionIsHeldToItsLinesToo) {
  CaseDir d;
  d.write("control", threeCellControl("UH", "F 297 2\n"));
  d.write("unstruc", gridFile());
  ASSERT_EQ(d.run(), 1) << d.boogie();
  std::vector<std::string> lines;
  const std::string v2 = d.read("unstruc");
  for (std::size_t a = 0, b; a < v2.size(); a = b + 1) {
    b = v2.find('\n', a);
    lines.push_back(v2.substr(a, b - a));
  }
  ASSERT_EQ(lines[0], "2 3 16 2 1 1 0 16 6 4");
  lines[0] = "16 3 16 2 1 1 0";
  for (int group : {40, 43, 46, 48, 50, 52, 54, 56, 58}) {  // drop the number of polyline points
    std::string& l = lines[group];
    std::size_t p = 0;
    for (int k = 0; k < 6; ++k) p = l.find(' ', p) + 1;
    l.erase(p, l.find(' ', p) + 1 - p);
  }
  lines.erase(lines.begin() + 45);  // the polyline points of groups 2 and 1
  lines.erase(lines.begin() + 42);
  std::string v0;
  for (const std::string& l : lines) v0 += l + "\n";
  d.write("control", threeCellControl("UH", "F 297 2\n"));
  d.write("unstruc", v0);
  ASSERT_EQ(d.run(), 1) << d.boogie();
  EXPECT_EQ(d.boogie().find("cannot be read"), std::string::npos) << d.boogie();
  // Group 2's line (line 43) with a number too many.
  d.write("unstruc", editLine(v0, 43, oneMore));
  EXPECT_EQ(d.run(), 2) << d.boogie();
  expectRefusal(d.boogie(), "unstruc",
                DamagedLine{"", 43, true, "the line of discharge group 2 is a record of 8 numbers", 9});
}

// ---- The restart file ----

// Lines of the restart file of the three-cell grid (two layers): 1 header,
// 2 sizes, 3..18 points, 19..24 cells (integers, then fields), 25..40
// surfaces, 41 the block, 42..44 group 1, 45..47 group 2, 48..61 groups 3..9,
// 62..71 surface-release groups, 72..87 grid lines (1,1), (1,2), (2,1) ...,
// each a line of levels and a line of its two layers.
class RestartFileLine : public ::testing::TestWithParam<DamagedLine> {};

TEST_P(RestartFileLine, IsRefusedWhereItStands) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const DamagedLine& d = GetParam();
  Restart r;
  const std::string text = r.writeAndRename();
  r.dir().write("alldata", editLine(text, d.line, d.extra ? oneMore : oneLess));
  EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(2), "");
  expectRefusal(r.dir().boogie(), "alldata", d);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RestartFileLine,
    ::testing::Values(
        DamagedLine{"point", 10, true, "point 8 is a record of 3 numbers", 4},
        DamagedLine{"point", 10, false, "point 8 is a record of 3 numbers", 2},
        DamagedLine{"cell", 21, true, "cell 2 is a record of 20 numbers", 21},
        DamagedLine{"cell", 21, false, "cell 2 is a record of 20 numbers", 19},
        DamagedLine{"cell fields", 22, true, "the field line of cell 2 is a record of 9 numbers", 10},
        DamagedLine{"cell fields", 22, false, "the field line of cell 2 is a record of 9 numbers", 8},
        DamagedLine{"surface", 32, true, "surface 8 is a record of 6 numbers", 7},
        DamagedLine{"surface", 32, false, "surface 8 is a record of 6 numbers", 5},
        DamagedLine{"group line", 45, true, "the line of discharge group 2 is a record of 9 numbers", 10},
        DamagedLine{"group surfaces", 46, true, "the surface list of discharge group 2 is a record of 1 number", 2},
        DamagedLine{"polyline", 47, true, "point 0 of the polyline of discharge group 2 is a record of 2 numbers",
                    3},
        DamagedLine{"surface-release group", 66, true, "surface-release group 4 is a record of 3 numbers", 4},
        DamagedLine{"surface-release group", 66, false, "surface-release group 4 is a record of 3 numbers", 2},
        DamagedLine{"grid line", 78, true, "grid line (2,2) is a record of 10 numbers", 11},
        DamagedLine{"grid line", 78, false, "grid line (2,2) is a record of 10 numbers", 9},
        DamagedLine{"bed layers", 79, true, "the layer line of grid line (2,2) is a record of 6 numbers", 7},
        DamagedLine{"bed layers", 79, false, "the layer line of grid line (2,2) is a record of 6 numbers", 5}));

// Restart files laid out freely read back to the state the written file
// holds: written again, they give the same file. (Read in a child process,
// as a refusal ends the process; a fresh one, as the reading runs parallel
// loops, which a forked child could not.)
TEST(RestartFileLayoutDeathTest, FreeLayoutsReadAsTheWrittenFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Restart r;
  const std::string text = r.writeAndRename();
  struct Layout {
    const char* what;
    std::string text;
  };
  const Layout layouts[] = {{"as written", text}, {"all on one line", allOnOneLine(text)}, {"split", split(text)}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    r.dir().write("alldata", l.text);
    EXPECT_EXIT(
        {
          ReadAllData();
          WriteAllData();
          std::exit(r.dir().read("alldata.0") == text ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << r.dir().boogie();
    std::remove("alldata.0");
  }
}

// Wrapped records of the restart file read back to the state the written
// file holds; a wrap whose second line holds a number more is refused at the
// record's line.
TEST(RestartFileLayoutDeathTest, WrappedRecordsReadAsTheWrittenFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Restart r;
  const std::string text = r.writeAndRename();
  std::string wrapped = text;
  for (int line : {79, 78, 66, 47, 45, 32, 22, 21, 10, 3}) wrapped = wrapLine(wrapped, line);
  r.dir().write("alldata", wrapped);
  EXPECT_EXIT(
      {
        ReadAllData();
        WriteAllData();
        std::exit(r.dir().read("alldata.0") == text ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "")
      << r.dir().boogie();
  std::remove("alldata.0");
}

TEST(RestartFileLayoutDeathTest, AWrapWithANumberMoreIsRefusedWhereTheRecordStarts) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Restart r;
  const std::string text = r.writeAndRename();
  r.dir().write("alldata", wrapLine(text, 21, true));
  EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(2), "");
  EXPECT_NE(r.dir().boogie().find("Error in reading alldata file: line 21 cannot be read, cell 2 is a record of 20 "
                                  "numbers\nThe line holds 1 number and the record ends inside line 22; "),
            std::string::npos)
      << r.dir().boogie();
}

// The multi-layer form: a grid line without bed cell runs on into the next
// one, so only the layers stand on lines of their own; the bed-movement
// lines of version 4 do too.
TEST(RestartFileLayoutDeathTest, LayersAndBedMovementLinesAreHeldToTheirLines) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    Restart r(2, 3);
    BlayerTop[1] = BlayerTop[3] = 0;
    BlayerTop[2] = 2;
    const std::string text = r.writeAndRename();
    // The grid line of bed cell 2 is the only line that ends in its top
    // layer 2 (layer lines end with a blank); layers 2, 1 and 0 follow it.
    int line = 0, n = 1;
    for (std::size_t a = 0; a < text.size(); ++n) {
      const std::size_t b = text.find('\n', a);
      if (b >= 2 && text.compare(b - 2, 2, " 2") == 0) line = n;
      a = b + 1;
    }
    ASSERT_GT(line, 0) << text;
    r.dir().write("alldata", editLine(text, line + 2, oneMore));
    EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(r.dir().boogieHas("Error in reading alldata file: line " + std::to_string(line + 2) +
                                  " cannot be read, layer 1 of bed cell 2 is a record of 3 numbers"))
        << r.dir().boogie() << text;
  }
  {
    Restart r(2, 2, [] { FlagMorphStatistics = 1; });
    const std::string text = r.writeAndRename();
    int lines = 0;
    for (char c : text) lines += c == '\n';
    // The last lines are the eight bed-movement lines.
    r.dir().write("alldata", editLine(text, lines - 3, oneLess));
    EXPECT_EXIT(ReadAllData(), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(r.dir().boogieHas("Error in reading alldata file: line " + std::to_string(lines - 3) +
                                  " cannot be read, the bed-movement line of grid line (3,1) is a record of 3 "
                                  "numbers"))
        << r.dir().boogie();
  }
}

}  // namespace

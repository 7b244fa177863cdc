// Terrain points from the five terrain-file forms, and the log boogie.bed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/terrain.h"
#include "state/alloc.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/terrain.h"
#include "support/in_dir.h"
#include "support/terrain_grid.h"

namespace {
struct Point {
  double x, y, z;
};
std::vector<Point> points() {
  std::vector<Point> p;
  for (int k = 0; k < NoGeo; ++k) p.push_back({xg[k], yg[k], zg[k]});
  return p;
}
}  // namespace

// Each form gives its points from index 0 in file order; only geodata is
// scaled by F 225 (x, y and z alike).
TEST(ReadGeodata, FormsScalingAndFileOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::string>> files;
    double mult, add;
    std::vector<Point> expect;
  };
  const Case cases[] = {
      {"Z after the fifth record", {{"geodata", "E 1 1 1\nE 2 2 2\nE 3 3 3\nE 4 4 4\nE 5 5 5\nZ\nE 6 6 6\n"}}, 1, 0,
       {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}}},
      {"F 225 2 10", {{"geodata", "E 1 2 3\n"}}, 2, 10, {{12, 14, 16}}},
      {"numbers over lines, S line and other bytes passed over",
       {{"geodata", "title\nS 9 9 9 9\nE 1\n 2\n\t3 x E 4 5 6"}}, 1, 0, {{1, 2, 3}, {4, 5, 6}}},
      {"a byte 0xFF does not end the file", {{"geodata", "E 1 2 3\n\xff\nE 4 5 6\n"}}, 1, 0, {{1, 2, 3}, {4, 5, 6}}},
      {"geodatk numbered from 1, unscaled", {{"geodatk", "1,10.5,20,3.25,\n2,11,21,4,\n"}}, 2, 10,
       {{10.5, 20, 3.25}, {11, 21, 4}}},
      {"geodatk without the last comma", {{"geodatk", "7,1,2,3\n"}}, 1, 0, {{1, 2, 3}}},
      {"geodatm", {{"geodatm", "1,2,3\n4.5,5,-6\n"}}, 1, 0, {{1, 2, 3}, {4.5, 5, -6}}},
      {"geodatn", {{"geodatn", "1 2 3\n4 5 6\n\n"}}, 1, 0, {{1, 2, 3}, {4, 5, 6}}},
      {"geodata before geodatn", {{"geodatn", "7 8 9\n"}, {"geodata", "E 1 2 3\n"}}, 1, 0, {{1, 2, 3}}},
      {"geodatk before geodatm", {{"geodatm", "7,8,9\n"}, {"geodatk", "1,1,2,3,\n"}}, 1, 0, {{1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    setRecordsInitial();
    ScaleGeodataMult = c.mult;
    ScaleGeodataAdd = c.add;
    for (const auto& f : c.files) p.dir().write(f.first, f.second);
    EXPECT_EQ(readGeodata(), 0.0);
    ASSERT_EQ(NoGeo, static_cast<int>(c.expect.size()));
    const std::vector<Point> got = points();
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_DOUBLE_EQ(got[k].x, c.expect[k].x) << k;
      EXPECT_DOUBLE_EQ(got[k].y, c.expect[k].y) << k;
      EXPECT_DOUBLE_EQ(got[k].z, c.expect[k].z) << k;
      EXPECT_EQ(ig[k], 0);
    }
    const std::string log = p.dir().read("boogie.bed");
    EXPECT_NE(log.find("Number of points in geodata file: " + std::to_string(c.expect.size()) + "\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Number of points read from geodata file: " + std::to_string(c.expect.size()) + "\n"),
              std::string::npos)
        << log;
  }
}

// A file without points: the arrays hold 5002 zeros and the log tells what
// the counting pass saw last; a second reading after the file was filled
// reads the points into new arrays.
TEST(ReadGeodata, FileWithoutPointsAndReadingAgain) {
  InProjectDir p;
  p.dir().write("geodata", "no points here Z");
  EXPECT_EQ(readGeodata(), 0.0);
  EXPECT_EQ(NoGeo, 0);
  ASSERT_NE(xg, nullptr);
  EXPECT_EQ(xg[5001], 0.0);
  const std::string log = p.dir().read("boogie.bed");
  EXPECT_NE(log.find("\nProbable error in geodata file. Last read charachter: Z\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Last read -1 number of floating points.\n"), std::string::npos) << log;

  std::string many;
  for (int k = 0; k < 6000; ++k) many += "E " + std::to_string(k) + " 1 2\n";
  p.dir().write("geodata", many);
  EXPECT_EQ(readGeodata(), 0.0);
  ASSERT_EQ(NoGeo, 6000);
  EXPECT_EQ(xg[5999], 5999.0);
  EXPECT_EQ(zg[6000 + 5001], 0.0);
  // The log is emptied by every reading.
  EXPECT_EQ(p.dir().read("boogie.bed").find("Probable"), std::string::npos);
}

TEST(ReadGeodata, NoFileNoLogAndNoMemory) {
  {
    InProjectDir p;
    EXPECT_EQ(readGeodata(), -2.0);
    EXPECT_EQ(NoGeo, 0);
    EXPECT_EQ(xg, nullptr);
    EXPECT_EQ(p.dir().read("boogie.bed"), "Could not open file geodata/geodatk/geodatm\n");
  }
  {
    InProjectDir p;
    FlagMPI = 3;
    p.dir().write("geodata", "E 1 2 3\n");
    EXPECT_EQ(readGeodata(), -2.0);
    EXPECT_EQ(p.dir().read("boogie.bed"), "Could not open file geodata\n");
    p.dir().write("geodata.mpi3", "E 1 2 3\nE 4 5 6\n");
    EXPECT_EQ(readGeodata(), 0.0);
    EXPECT_EQ(NoGeo, 2);
  }
  {
    InProjectDir p;
    p.dir().mkdir("boogie.bed");
    p.dir().write("geodata", "E 1 2 3\n");
    EXPECT_EQ(readGeodata(), -1.0);
    EXPECT_EQ(NoGeo, 0);
  }
  {
    // Room for three of the four arrays: the result is the bytes of the
    // fourth, no array is held and no point counts.
    InProjectDir p;
    p.dir().write("geodata", "E 1 2 3\nE 4 5 6\n");
    const std::size_t n = 2 + 5002;
    alloc::setMemoryLimit(alloc::liveBytes() + 3 * n * sizeof(double) + 16);
    const double r = readGeodata();
    alloc::setMemoryLimit(0);
    EXPECT_EQ(r, static_cast<double>(n * sizeof(int)));
    EXPECT_EQ(NoGeo, 0);
    EXPECT_EQ(xg, nullptr);
    EXPECT_EQ(ig, nullptr);
  }
}

// The raster defines the grid when there are no blocks yet.
TEST(ReadGeodata, RasterDefinesTheGrid) {
  InProjectDir p;
  setRecordsInitial();
  xnumber = 6, ynumber = 7, znumber = 3;
  ASSERT_EQ(sialloc(), 0);
  p.dir().write("vastrin",
                "3 4\n"
                "0 10 20 30\n"
                "100 1 2 3 4\n"
                "110 5 6 7 8\n"
                "120 9 10 11 12\n");
  EXPECT_EQ(readGeodata(), 0.0);
  ASSERT_EQ(NoGeo, 12);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const int k = 4 * r + c;
      EXPECT_EQ(xg[k], 100.0 + 10 * r) << k;
      EXPECT_EQ(yg[k], 10.0 * c) << k;
      EXPECT_EQ(zg[k], k + 1.0) << k;
      EXPECT_EQ(xval[r + 1][c + 1], 100.0 + 10 * r);
      EXPECT_EQ(yval[r + 1][c + 1], 10.0 * c);
      EXPECT_EQ(zval[r + 1][c + 1][1], k + 1.0);
    }
  EXPECT_EQ(NoBlocks, 1);
  EXPECT_EQ(block[1].i1, 2);
  EXPECT_EQ(block[1].i2, 3);
  EXPECT_EQ(block[1].j1, 2);
  EXPECT_EQ(block[1].j2, 4);
  EXPECT_EQ(block[1].bedFlag, 1);
  EXPECT_NE(p.dir().read("boogie.bed").find("Number of points read from geodata file: 12\n"), std::string::npos);
}

// On a grid that has blocks the raster gives points only: the grid lines
// keep their coordinates.
TEST(ReadGeodata, RasterLeavesAnExistingGridAlone) {
  InProjectDir p;
  TerrainGrid{}.build();
  p.dir().write("vastrin", "1 2\n50 60\n7 1 2\n");
  EXPECT_EQ(readGeodata(), 0.0);
  ASSERT_EQ(NoGeo, 2);
  EXPECT_EQ(yg[1], 60.0);
  EXPECT_EQ(yval[1][1], 0.0);
  EXPECT_EQ(yval[1][2], 10.0);
  EXPECT_EQ(xval[1][1], 0.0);
  EXPECT_EQ(NoBlocks, 1);
}

// Raster errors end the run with status -1 (255). The sizes of the first
// line are refused in both logs; a line of the raster that cannot be read
// as written (a value more or less, a decimal comma, a row more than the
// first line gives) is refused in boogie with its line and cause, before the
// bed log is made, as the other terrain files are.
TEST(ReadGeodataDeath, RasterErrors) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> lines;
    bool bedLog;  // the refusal stands in boogie.bed too
  };
  const std::string place = "At line ";
  const Case cases[] = {
      {"empty", "", {"Error in reading vastrin file: the file is empty; its first line gives the number of rows"}, true},
      {"blank", "  \n\n", {"Error in reading vastrin file: the file is empty"}, true},
      {"no sizes", "x 3\n",
       {"Error in reading vastrin file: line 1 cannot be read, the first line holds two integers: the number of rows "
        "and the number of values per row\n\"x\" is no number\nAt line 1 of the vastrin file: x 3\n"},
       false},
      {"a size with a point", "2.0 3\n",
       {"line 1 cannot be read", "\"2.0\" is no integer: this value is a count or an index"}, false},
      {"short first line", "2 3\n1 2\n",
       {"Error in reading vastrin file: line 2 cannot be read, the second line holds the y of each of the 3 raster "
        "columns\nThe line holds 2 of the 3 values"},
       false},
      {"a row missing", "2 1\n5\n1 1\n",
       {"Error in reading vastrin file: the file ends after line 3: row 2 of the 2 rows that line 1 gives is missing"},
       false},
      {"short row", "2 2\n5 6\n1 1 1\n2 2\n",
       {"Error in reading vastrin file: line 4 cannot be read, row 2 holds its x and the levels of the 2 raster "
        "columns (3 values)\nThe line holds 2 of the 3 values"},
       false},
      {"a value too many shifts no row", "3 3\n0 1 2\n50.0 0.250 0.250 0.250 7\n20 0.1 0.2 0.3\n30 0.1 0.2 0.3\n",
       {"Error in reading vastrin file: line 3 cannot be read, row 1 holds", "\"7\" follows the last of the 4 values",
        "At line 3 of the vastrin file: 50.0 0.250 0.250 0.250 7\n"},
       false},
      {"a short row with the next one after it", "2 3\n0 1 2\n50.0 0.250 0.250\n20 0.1 0.2 0.3\n",
       {"line 3 cannot be read", "The line holds 3 of the 4 values, and the record does not end with line 4"}, false},
      {"a decimal comma as the last value", "2 3\n0 1 2\n50.0 0.250 0.250 0.250\n20 0.1 0.2 0,300\n",
       {"line 4 cannot be read", "\"0,300\" is no number: the decimal mark is a point"}, false},
      {"a word among the levels", "1 3\n0 1 2\n50.0 0.250 x 0.250\n", {"line 3 cannot be read", "\"x\" is no number"},
       false},
      {"nan", "1 2\n0 1\n50.0 nan 0.250\n", {"line 3 cannot be read", "a value must be a finite number"}, false},
      {"a row too many", "2 3\n0 1 2\n50.0 0.250 0.250 0.250\n20 0.1 0.2 0.3\n30 0.1 0.2 0.3\n",
       {"Error in reading vastrin file: line 5 holds a row more than the 2 rows that line 1 gives\nAt line 5 of the "
        "vastrin file: 30 0.1 0.2 0.3\n"},
       false},
      {"larger than the block grid", "5 2\n1 2\n",
       {"The two first integers on the G 1 data set should be at least 7 4"}, true},
      {"no rows", "0 2\n", {"a raster of 0 rows and 2 values per row cannot be read"}, true},
      // Sizes given swapped leave the count of the values as it is, in
      // every layout: 3 rows of 1 value read as 1 row of 3 would take an x
      // and a level for the y of the columns. The values decide: read so,
      // the y or the x leave their order, or a row starts inside a line,
      // where with the sizes swapped all run in order, a row a line.
      {"sizes swapped", "1 3\n0\n10 0.1\n20 0.2\n30 0.3\n",
       {"Error in reading vastrin file: line 1 gives 1 row of 3 values, and the raster does not read so\nRead as 1 "
        "row of 3 values, the y 0.1 at line 3 follows 10 out of the order of the y of the raster columns; read as 3 "
        "rows of 1 value, the y of the columns and the x of the rows each run in order and each row starts a line "
        "(are its two sizes swapped? line 1 gives the number of rows first, then the number of values per row)\nAt "
        "line 1 of the vastrin file: 1 3\n"},
       false},
      {"sizes swapped, one value a line", "2 3\n100\n105\n50\n0.25\n0.26\n60\n0.24\n0.23\n70\n0.22\n0.21\n",
       {"line 1 gives 2 rows of 3 values, and the raster does not read so\nRead as 2 rows of 3 values, the y 50 at "
        "line 4 follows 105 out of the order of the y of the raster columns; read as 3 rows of 2 values",
        "are its two sizes swapped?"},
       false},
      {"sizes swapped, the y on the first line", "2 3 100 105\n50 0.25 0.26\n60 0.24 0.23\n70 0.22 0.21\n",
       {"line 1 gives 2 rows of 3 values, and the raster does not read so\nRead as 2 rows of 3 values, the y 50 at "
        "line 2 follows 105",
        "are its two sizes swapped?"},
       false},
      // On one line no row starts a line in either reading: the order of
      // the y and x decides alone.
      {"sizes swapped, all on one line", "3 4 -1 5 11 -5 0.5 0.5 0.5 5 0.5 0.5 0.5 15 0.5 0.5 0.5 25 0.5 0.5 0.5\n",
       {"line 1 gives 3 rows of 4 values, and the raster does not read so\nRead as 3 rows of 4 values, the y -5 at "
        "line 1 follows 11 out of the order of the y of the raster columns; read as 4 rows of 3 values, the y of the "
        "columns and the x of the rows each run in order (are its two sizes swapped?"},
       false},
      {"sizes swapped, a row a line", "2 3\n0 5\n50 0.25 0.26\n60 0.24 0.23\n70 0.22 0.21\n",
       {"Read as 2 rows of 3 values, row 1 would start inside line 3, with the x 0.25; read as 3 rows of 2 values",
        "are its two sizes swapped?"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InProjectDir p;
    setRecordsInitial();
    xnumber = 6, ynumber = 5, znumber = 3;
    ASSERT_EQ(sialloc(), 0);
    p.dir().write("vastrin", c.file);
    EXPECT_EXIT(readGeodata(), ::testing::ExitedWithCode(255), "");
    for (const std::string& line : c.lines) {
      EXPECT_NE(p.dir().boogie().find(line), std::string::npos) << line << "\n" << p.dir().boogie();
      if (c.bedLog) EXPECT_NE(p.dir().read("boogie.bed").find(line), std::string::npos) << p.dir().read("boogie.bed");
    }
  }
}

// A raster with rows wrapped by an editor is read as written; a line of
// text after the last row ends the reading with a warning.
TEST(ReadGeodata, RasterRowsWrappedAndAFooter) {
  InProjectDir p;
  TerrainGrid{}.build();
  p.dir().write("vastrin", "2 3\n50 60\n70\n7 1 2\n3\n8 4 5 6\nend of the raster\n");
  EXPECT_EQ(readGeodata(), 0.0);
  ASSERT_EQ(NoGeo, 6);
  EXPECT_EQ(yg[2], 70.0);
  EXPECT_EQ(zg[2], 3.0);
  EXPECT_EQ(xg[3], 8.0);
  EXPECT_EQ(zg[5], 6.0);
  EXPECT_NE(p.dir().boogie().find("Warning: reading of the vastrin file stopped at line 7, which is not a record"),
            std::string::npos)
      << p.dir().boogie();
}

// A record of the raster may run over lines however it is wrapped: the y
// line with its first value alone, a row with its x alone on its line or
// its first line the shortest, one value a line. Each reads as the raster
// with a record a line.
TEST(ReadGeodata, RasterRecordsWrappedAnyWayReadAlike) {
  for (const char* text : {"2 3\n50 60 70\n7 1 2 3\n8 4 5 6\n", "2 3\n50\n60 70\n7\n1 2 3\n8\n4 5 6\n",
                           "2 3\n50 60 70\n7 1\n2 3\n8 4\n5 6\n", "2\n3\n50\n60\n70\n7\n1\n2\n3\n8\n4\n5\n6\n"}) {
    SCOPED_TRACE(text);
    InProjectDir p;
    TerrainGrid{}.build();
    p.dir().write("vastrin", text);
    EXPECT_EQ(readGeodata(), 0.0) << p.dir().boogie();
    ASSERT_EQ(NoGeo, 6);
    EXPECT_EQ(yg[2], 70.0);
    EXPECT_EQ(zg[2], 3.0);
    EXPECT_EQ(xg[3], 8.0);
    EXPECT_EQ(zg[5], 6.0);
    EXPECT_EQ(p.dir().boogie().find("Warning"), std::string::npos) << p.dir().boogie();
  }
}

// A raster whose first line holds more than its sizes is a stream of
// numbers, as the format reads it: on one line, or with the y values after
// the sizes, it is read as the same raster laid out by lines.
TEST(ReadGeodata, RasterAsAStream) {
  for (const char* text : {"2 3 50 60 70 7 1 2 3 8 4 5 6\n", "2 3 50 60 70\n7 1 2 3\n8 4 5 6\n",
                           "2 3 50 60 70 7 1\n2 3 8\n4 5 6"}) {
    SCOPED_TRACE(text);
    InProjectDir p;
    TerrainGrid{}.build();
    p.dir().write("vastrin", text);
    EXPECT_EQ(readGeodata(), 0.0);
    ASSERT_EQ(NoGeo, 6);
    EXPECT_EQ(yg[2], 70.0);
    EXPECT_EQ(zg[2], 3.0);
    EXPECT_EQ(xg[3], 8.0);
    EXPECT_EQ(zg[5], 6.0);
    EXPECT_EQ(p.dir().boogie().find("Warning"), std::string::npos) << p.dir().boogie();
  }
}

// A stream keeps the rules of the values: one lost or glued to text is
// refused with its line and cause, a number after the last row too.
TEST(ReadGeodataDeath, RasterStreamErrors) {
  const struct {
    const char* file;
    const char* line;
  } rows[] = {
      {"2 3 50 60 70 7 1 2 3 8 4 5\n", "Error in reading vastrin file: the file ends after line 1: row 2 of the 2 rows"},
      {"2 3 50 60 70 7 1 2 3 8 4 5,5 6\n", "\"5,5\" is no number: the decimal mark is a point"},
      {"2 3 50 60 70 7 1 2 3 8 4 5 6 9\n", "holds a row more than the 2 rows that line 1 gives"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    InProjectDir p;
    TerrainGrid{}.build();
    p.dir().write("vastrin", r.file);
    EXPECT_EXIT(readGeodata(), ::testing::ExitedWithCode(255), "");
    EXPECT_NE(p.dir().boogie().find(r.line), std::string::npos) << p.dir().boogie();
  }
}

// A record that is there but cannot be read ends the run with its line
// instead of ending the points there.
TEST(ReadGeodataDeath, UnreadableRecords) {
  struct Case {
    const char* file;
    const char* text;
    const char* what;
  };
  const Case cases[] = {
      {"geodata", "E 1 2 3\nE 4 x 6\nE 7 8 9\n", "line 2"},
      {"geodatm", "1,2,3\n4;5;6\n", "line 2"},
      {"geodatk", "1,1,2,3,\n2 1 2 3\n", "line 2"},
      {"geodatn", "1 2 3\n4 5\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    InProjectDir p;
    p.dir().write(c.file, c.text);
    EXPECT_EXIT(readGeodata(), ::testing::ExitedWithCode(2), "");
    const std::string log = p.dir().boogie();
    EXPECT_NE(log.find(std::string("Error in reading ") + c.file + " file: " + c.what), std::string::npos) << log;
  }
}

#include "state/seriesfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "state/log.h"
#include "state/outfile.h"
#include "support/in_dir.h"

namespace {

const std::string kKept =
    "The series of the failed run is written to timeo.run, trivik.run; the series files of the earlier run are "
    "left as they were\n";

void put(const char* name, const char* mode, const char* text) {
  std::FILE* f = openSeries(name, mode);
  ASSERT_NE(f, nullptr) << name;
  std::fputs(text, f);
  ASSERT_TRUE(closeWrite(f)) << name;
}

// A project directory with the series of an earlier run and a log.
struct SeriesDir {
  InProjectDir p;
  SeriesDir() {
    logTruncate();
    p.dir().write("timeo", "1.0 earlier\n2.0 earlier\n");
    p.dir().write("trivik", "Iteration, Residuals\n1 0.5\n");
  }
  ~SeriesDir() { endSeriesRun(2); }
};

}  // namespace

// Outside a run a series file is written under its own name.
TEST(SeriesFiles, OutsideARunTheFileIsWrittenUnderItsName) {
  SeriesDir d;
  put("timeo", "w", "new\n");
  put("trivik", "a", "2 0.4\n");
  EXPECT_EQ(d.p.dir().read("timeo"), "new\n");
  EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
  EXPECT_FALSE(d.p.dir().exists("timeo.run"));
}

// A run that ends well (status 1, or 0 at letter X) leaves what writing in
// place would have left: "w" starts empty, "a" grows what was there; until
// the end the earlier files stand as they were.
TEST(SeriesFiles, AGoodRunGivesItsSeriesTheirNames) {
  for (int status : {1, 0}) {
    SCOPED_TRACE(status);
    SeriesDir d;
    beginSeriesRun();
    put("timeo", "w", "");
    put("timeo", "a", "60 run\n");
    put("trivik", "a", "2 0.4\n");
    put("trivik", "a", "3 0.3\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n");
    EXPECT_EQ(endSeriesRun(status), status);
    EXPECT_EQ(d.p.dir().read("timeo"), "60 run\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n3 0.3\n");
    EXPECT_FALSE(d.p.dir().exists("timeo.run"));
    EXPECT_FALSE(d.p.dir().exists("trivik.run"));
    EXPECT_EQ(d.p.dir().boogie(), "");
  }
}

// A failed run leaves the earlier series byte for byte and says where its
// own are; so does a status of its own (-77, say).
TEST(SeriesFiles, AFailedRunKeepsTheEarlierSeries) {
  for (int status : {2, -77}) {
    SCOPED_TRACE(status);
    SeriesDir d;
    beginSeriesRun();
    put("timeo", "w", "60 failed\n");
    put("trivik", "a", "2 1e30\n");
    bool kept = false;
    EXPECT_EQ(endSeriesRun(status, &kept), status);
    EXPECT_TRUE(kept);
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n");
    EXPECT_EQ(d.p.dir().read("timeo.run"), "60 failed\n");
    EXPECT_EQ(d.p.dir().read("trivik.run"), "Iteration, Residuals\n1 0.5\n2 1e30\n");
    EXPECT_EQ(d.p.dir().boogie(), kKept);
  }
}

// A run that wrote no series says nothing, and a second end finds no run.
TEST(SeriesFiles, ARunWithoutSeriesSaysNothing) {
  SeriesDir d;
  beginSeriesRun();
  EXPECT_EQ(endSeriesRun(2), 2);
  beginSeriesRun();
  put("timeo", "w", "x\n");
  EXPECT_EQ(endSeriesRun(2), 2);
  EXPECT_EQ(endSeriesRun(2), 2);
  EXPECT_EQ(d.p.dir().boogie(),
            "The series of the failed run is written to timeo.run; the series files of the earlier run are left as "
            "they were\n");
}

// The side file of a new run starts from the file of its own name, not from
// the side file an earlier failed run left.
TEST(SeriesFiles, ANewRunDoesNotGrowTheSideFileOfAnEarlierOne) {
  SeriesDir d;
  d.p.dir().write("trivik.run", "Iteration, Residuals\n1 0.5\n2 1e30\n");
  beginSeriesRun();
  put("trivik", "a", "2 0.4\n");
  EXPECT_EQ(endSeriesRun(1), 1);
  EXPECT_EQ(d.p.dir().read("trivik"), "Iteration, Residuals\n1 0.5\n2 0.4\n");
}

// A directory that holds a series file's name: the file cannot be opened (it
// could not take that name at the end); one that appears during the run makes
// the end a failed write.
TEST(SeriesFiles, ANameHeldByADirectory) {
  {
    SeriesDir d;
    d.p.dir().mkdir("bootime");
    beginSeriesRun();
    EXPECT_EQ(openSeries("bootime", "w"), nullptr);
    EXPECT_EQ(openSeries("bootime", "a"), nullptr);
    EXPECT_FALSE(d.p.dir().exists("bootime.run"));
  }
  {
    SeriesDir d;
    beginSeriesRun();
    put("scour", "w", "Time iteration, time (sec), scour depth (m)\n");
    d.p.dir().mkdir("scour");
    EXPECT_EQ(endSeriesRun(1), kWriteFailed);
    EXPECT_NE(d.p.dir().boogie().find("Error: could not give the series file 'scour.run' its name 'scour' ("),
              std::string::npos)
        << d.p.dir().boogie();
    EXPECT_TRUE(d.p.dir().exists("scour.run"));
  }
}

// A fatal error in a run: the line on the series stands above the error, so
// that the error stays the last text of the log; endProcess with a failure
// status says it too, and repeats the error after it.
TEST(SeriesFiles, AFatalEndKeepsTheEarlierSeries) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    SeriesDir d;
    EXPECT_EXIT(
        {
          beginSeriesRun();
          put("timeo", "w", "60 failed\n");
          put("trivik", "a", "2 1e30\n");
          fatal(-4, "Error: bed level is not a number\n");
        },
        testing::ExitedWithCode(256 - 4), "");
    EXPECT_EQ(d.p.dir().boogie(), kKept + "Error: bed level is not a number\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
    EXPECT_EQ(d.p.dir().read("timeo.run"), "60 failed\n");
  }
  {
    SeriesDir d;
    EXPECT_EXIT(
        {
          beginSeriesRun();
          logf("Error: out of memory\n");
          put("timeo", "w", "60 failed\n");
          put("trivik", "a", "2 1e30\n");
          endProcess(-1);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(d.p.dir().boogie(), "Error: out of memory\n" + kKept +
                                      "\nThe run ends with status -1 after this error, reported above:\n"
                                      "Error: out of memory\n");
    EXPECT_EQ(d.p.dir().read("timeo"), "1.0 earlier\n2.0 earlier\n");
  }
}

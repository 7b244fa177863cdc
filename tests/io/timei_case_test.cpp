// The time series `timei` on the real engine: a transient channel whose
// discharge follows the series, and the refusals of the file, which stop the
// run letters and end the run with a failure status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/stderr_run.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

// The straight channel, transient with 10 s steps, its two groups taking
// 1 m3/s at 0 s and 2 m3/s at 100 s from two D records. With 'D' debugging
// the series is echoed, and every time step reports the group discharges
// interpolated at its time: 1000 + 10 t l/s. Its steps get the inner
// iterations to carry their inflow: under the lid nothing stores water, and
// with 3 the sections passed 1.60..1.80 m3/s for 1.6, a flow not solved.
TEST(TimeiCase, TransientChannelFollowsTheDischargeSeries) {
  CaseDir dir;
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control",
            "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\n"
            "F 1 D\nF 33 10 20\nK 1 6\n");
  dir.write("timei", "D 0 1.0 1.0 0 0 0 0 0 0 0\nD 100 2.0 2.0 0 0 0 0 0 0 0\n");
  const int status = dir.run();
  const std::string log = dir.boogie();
  ASSERT_EQ(status, 1) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_EQ(dir.read("timei.out"),
            "Time q1 q2 q3 h1 h2 c0\n"
            "0.000000 1.000000 1.000000 0.000000 0.000000 \n"
            "100.000000 2.000000 2.000000 0.000000 0.000000 \n");

  // The time of each iteration and the discharge of each group after it.
  std::vector<double> times, q1, q2;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    double v = 0;
    int g = 0, faces = 0;
    if (std::sscanf(line.c_str(), "Time: %lf seconds", &v) == 1) times.push_back(v);
    if (std::sscanf(line.c_str(), "Water discharge (l/s), group %d: %lf, surfno: %d", &g, &v, &faces) == 3) {
      EXPECT_GT(faces, 0) << line;
      (g == 1 ? q1 : q2).push_back(v);
    }
  }
  ASSERT_EQ(times.size(), 6u) << log;
  ASSERT_EQ(q1.size(), 6u) << log;
  ASSERT_EQ(q2.size(), 6u) << log;
  for (std::size_t k = 0; k < times.size(); ++k) {
    EXPECT_DOUBLE_EQ(times[k], 10.0 * (k + 1));
    EXPECT_NEAR(q1[k], 1000.0 + 10.0 * times[k], 1e-6) << times[k];
    EXPECT_NEAR(q2[k], 1000.0 + 10.0 * times[k], 1e-6) << times[k];
  }
}

// An inflow group takes its area and its inflow turbulence from a discharge
// of its own when the flow starts: a series that gives water to an inflow
// group without F 237 would bring it in through no area (the channel failed
// at its first iteration with "Cap(1) = 1.684028e+33"). The missing data set
// is named before anything is computed; an outflow group needs none.
TEST(TimeiCase, AnInflowGroupOfTheSeriesNeedsItsOwnDischarge) {
  struct Case {
    const char* groups;  // F 237 lines
    const char* refusal;  // null: the run computes
  };
  const Case cases[] = {
      {"", "Error for F 237 in control: line 1 of the timei file gives inflow group 1 water, and the group has no "
           "discharge of its own: control has no F 237 1\n"
           "A flow takes the inflow area of a group and the turbulence it brings in from the group's own discharge "
           "when it starts; without one the water of the series comes in through no area. Give F 237 1 with a "
           "discharge above 0: the series sets the discharge at each time step\n"
           "At line 1 of the timei file: D 0 1.0 1.0 0 0 0 0 0 0 0\n"},
      {"F 237 2 1.0\n", "control has no F 237 1\n"},
      {"F 237 1 0.001\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", std::string("F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nK 2 0 0\nF 24 6\nF 33 10 20\nK 1 2\n") + c.groups);
    dir.write("timei", "D 0 1.0 1.0 0 0 0 0 0 0 0\nD 100 2.0 2.0 0 0 0 0 0 0 0\n");
    const int status = dir.run();
    const std::string log = dir.boogie();
    if (!c.refusal) {
      EXPECT_EQ(status, 1) << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      continue;
    }
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
    EXPECT_EQ(log.find("Iter: 1,"), std::string::npos) << log;
  }
}

// A refused file ends the run control at the first letter that reads it: the
// second G never comes, and the run ends with status 2. A good file lets both
// letters run and the run end normally.
TEST(TimeiCase, RefusalsEndTheRunWithAFailureStatus) {
  struct Case {
    const char* extra;  // control lines
    std::string timei;
    int code;           // 0: accepted
  };
  std::string twentyOne;
  for (int k = 1; k <= 21; ++k) twentyOne += "O " + std::to_string(k) + " 1\nu 1\n";
  const Case cases[] = {
      {"", "H 0 1 1\nH 10 1 1\n", 0},
      {"", "O 10 26\n", 1},
      {"", "O -1 1\nu 1\n", 2},
      {"", "O 10 1\nu 1\nO 5 1\nu 1\n", 3},
      {"", "O 10 1\nu -1\n", 4},
      {"", "O 10 1\nj 1\n", 5},
      {"", "O 10 1\nc 1 9\n", 6},
      {"", twentyOne, 7},
      {"", "I 0 1 1\n", 8},
      {"", "H 10 1 1\nH 0 1 1\n", 9},
      {"", "N 0 1 1 1\n", 10},
      {"F 81 2\n", "H 0 1 1\nH 1 1 1\nH 2 1 1\n", 11},
      {"", "J 0 1 1 1 1 -1\n", 12},
      {"", "D 0 1 1\n", 14},
      {"", "H 0 1 1\nD 5 1 1 1 1 1 1 1 1 1\n", 15},
      {"", "O 10 1\nq 1 0\n", 17},
      {"", "H 0 1 1\nQ 0 1 1\n", 30},
      {"", "A\n", 44},
      {"", "Q\n", 63},
      {"", "C\n", 64},
      {"", "H 0 1\n", 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timei);
    CaseDir dir;
    dir.write("control", std::string("F 2 GG\nF 33 10 1\n") + c.extra);
    dir.write("timei", c.timei);
    const int status = dir.run();
    const std::string log = dir.boogie();
    if (c.code == 0) {
      EXPECT_EQ(status, 1) << log;
      EXPECT_EQ(log.find("Error"), std::string::npos) << log;
      continue;
    }
    EXPECT_EQ(status, 2) << log;
    // Reported once where it happened; the lines of the record follow it, so
    // the log ends with the error again.
    const std::string error = "Error in timei file: code " + std::to_string(c.code) + "\n";
    const auto end = log.find("\nThe run ends with status 2 after this error, reported above:\n");
    const std::string reported = log.substr(0, end);
    EXPECT_EQ(count(reported, error), 1) << log;
    EXPECT_EQ(count(reported, "Error in timei file"), 1) << log;
    if (end != std::string::npos) {
      EXPECT_EQ(log.substr(log.size() - error.size()), error) << log;
    }
  }
}

// A steady run does not read the series at all.
TEST(TimeiCase, SteadyRunDoesNotReadTheSeries) {
  CaseDir dir;
  dir.write("control", "F 2 G\n");
  dir.write("timei", "H 10 1 1\nH 0 1 1\n");
  EXPECT_EQ(dir.run(), 1) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("timei"), std::string::npos) << dir.boogie();
}

// A series file that is there and that the run may not read (mode 000, the
// engine run as an ordinary user) is no missing file: the run ends with
// status 2, naming the file and the reason, before any letter computes.
TEST(TimeiCase, ASeriesFileThatCannotBeReadEndsTheRun) {
  constexpr uid_t kUser = 65534;  // a user other than root, for whom the modes hold
  CaseDir dir;
  chmod(dir.path().c_str(), 0755);
  dir.write("koosurf", straightChannelKoosurf());
  dir.write("control", "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 33 10 3\nK 1 6\n");
  dir.write("timei", "D 0 1.0 1.0 0 0 0 0 0 0 0\nD 100 2.0 2.0 0 0 0 0 0 0 0\n");
  dir.write("stderr", "");
  for (const char* name : {"", "/koosurf", "/control", "/timei", "/stderr"})
    ASSERT_EQ(chown((dir.path() + name).c_str(), kUser, kUser), 0) << name;
  chmod((dir.path() + "/timei").c_str(), 0);
  EXPECT_EQ(runWithStderr(dir.path(), dir.path() + "/stderr", kUser), 2) << dir.boogie();
  chmod((dir.path() + "/timei").c_str(), 0644);
  EXPECT_TRUE(dir.boogieHas("Error: the timei file is there, but it cannot be read: Permission denied")) << dir.boogie();
  EXPECT_EQ(dir.boogie().find("Time: "), std::string::npos) << dir.boogie();
}

// A print record is a time in s, read as written however large (nothing of
// it wraps); one the run never reaches is named at the end, as timeo holds
// none of its points (no line at all when it is the first).
TEST(TimeiCase, APrintRecordTheRunNeverReachesIsNamed) {
  struct Row {
    const char* records;
    const char* named;  // nullptr: no word
    bool timeoLines;
  };
  const Row rows[] = {
      {"O 4294967297 1 z 10 3\n",
       "Warning: O record 1 of the timei file prints its points from 4294967297 s on, and the run ended at 60 s: timeo "
       "holds none of them, nor any line (timeo is written from the time of the first O record on)",
       false},
      {"O 0 1 z 10 3\nO 4294967297 1 z 10 4\n",
       "Warning: O record 2 of the timei file prints its points from 4294967297 s on, and the run ended at 60 s: timeo "
       "holds none of them",
       true},
      {"O 0 1 z 10 3\nO 60 1 z 10 4\n", nullptr, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.records);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nF 33 10 20\nK 1 6\n");
    dir.write("timei", std::string("D 0 1.0 1.0 0 0 0 0 0 0 0\nD 100 2.0 2.0 0 0 0 0 0 0 0\n") + r.records);
    EXPECT_EQ(dir.run(), 1) << dir.boogie();
    if (r.named)
      EXPECT_TRUE(dir.boogieHas(r.named)) << dir.boogie();
    else
      EXPECT_EQ(dir.boogie().find("O record"), std::string::npos) << dir.boogie();
    EXPECT_EQ(dir.read("timeo").empty(), !r.timeoLines) << dir.read("timeo");
  }
}

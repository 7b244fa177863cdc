// The error of a failed run is the last text of `boogie` on the real engine:
// a run that wrote more lines after its error (a report, the rest of the
// computation) ends the log with the error again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"
#include "support/sill_channel.h"
#include "support/three_cell_grid.h"

namespace {

const std::string kChannel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";

// The lines of the log that are not blank, without trailing blanks.
std::vector<std::string> textLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const auto end = line.find_last_not_of(" \t\r");
    if (end != std::string::npos) out.push_back(line.substr(0, end + 1));
  }
  return out;
}

const std::string kLead = "The run ends with status ";

}  // namespace

TEST(LogCase, TheErrorOfAFailedRunIsTheLastLineOfTheLog) {
  const std::string small = "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nK 1 30\n";
  std::string zeroVolume = ThreeCellGrid{}.text();
  zeroVolume.replace(zeroVolume.find("1 3 4 2 9 11 12 10 "), 19, "1 2 4 3 9 10 12 11 ");
  struct Case {
    const char* name;
    std::string control, vegdata, unstruc;
    bool channelGrid;
    int status;
    std::string lastLine;  // the last line that is not blank (a prefix of it)
    bool repeated;         // the error stands above as well, followed by other lines
    std::vector<std::pair<std::string, std::string>> files = {};  // further files of the project
  };
  const Case cases[] = {
      {"a diverged flow", replacedOnce(replacedOnce(readTextFile(kChannel + "control"), "F 237 1 5.0\n", "F 237 1 5e6\n"), "F 237 2 5.0\n", "F 237 2 5e6\n"), "", "", true,
       2, "Solution diverged after ", true},
      // A refusal of several lines, its cause last: repeated after its place.
      {"a refused value (G 50)", small + "G 50 0 0 0 3 0 0 0 0 0 0\n", "", "", true, 2,
       "Each integer of G 50 is 0, 1 or 2", true},
      // One message of three lines and its place: repeated after the place.
      {"vegetation levels that fall", small + "F 115 1\n", "V 8 3 0.0 0.6 0.3 0.9 1 1 1 1\n", "", true, 248,
       "Lev[1] = 0.600000, Lev[2] = 0.300000", true},
      {"F 308 without F 209", small + "F 308 1\n", "", "", true, 2,
       "F 308 1 asks for part 1 of a divided grid, and letter Y would build it to its own depth", true},
      {"a cell of zero volume", threeCellControl("U"), "", zeroVolume, false, 255,
       "In metric, Error for cell 1, zero volume: -100.000000", true},
      // A control-file refusal names its line after the message: the error follows again.
      {"F 4 without sediment iterations", "F 4 0.5 0 0.01\n" + small, "", "", true, 2,
       "F 4: the second value is the number of iterations", true},
      // A model-file line refused by the shared line reader: its cause and
      // place follow, then the error again.
      {"a cyclic line with a value too many", small + "F 174 1\n", "", "", true, 2,
       "Error in reading cyclic file: line 2 cannot be read, ", true,
       {{"cyclic", "1 0.5 0.01 0.001\n2 0.5 0.01 0.001 9\n3 0.5 0.01 0.001\n4 0.5 0.01 0.001\n5 0.5 0.01 0.001\n"}}},
      // An inflow group that a surface move dried: the lines that name the
      // discharge's source and the earlier area follow the error.
      {"an inflow group without an inflow area", readTextFile(kExampleRoot + "flume/control") + "G 6 1 0 0 10 1.0\n",
       "", "", false, 255, "Its polyline or its levels reach no surface of the grid.", true,
       {{"koosurf", readTextFile(kExampleRoot + "flume/koosurf")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    if (c.channelGrid) d.write("koosurf", c.name == std::string("a diverged flow") ? readTextFile(kChannel + "koosurf")
                                                                                     : straightChannelKoosurf());
    if (!c.vegdata.empty()) d.write("vegdata", c.vegdata);
    if (!c.unstruc.empty()) d.write("unstruc", c.unstruc);
    for (const auto& [name, text] : c.files) d.write(name, text);
    d.write("control", c.control);
    EXPECT_EQ(d.run(), c.status) << d.boogie();
    const std::string log = d.boogie();
    const std::vector<std::string> lines = textLines(log);
    if (lines.size() < 2u) {
      ADD_FAILURE() << log;
      continue;
    }
    EXPECT_EQ(lines.back().rfind(c.lastLine, 0), 0u) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    const auto lead = log.find(kLead);
    EXPECT_EQ(lead != std::string::npos, c.repeated) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    if (c.repeated) {
      // Once, just before the repeated error, with the run's own status.
      char text[120];
      std::snprintf(text, sizeof text, "%s%d after this error, reported above:", kLead.c_str(),
                    c.status > 127 ? c.status - 256 : c.status);
      const auto at = std::find(lines.begin(), lines.end(), std::string(text));
      if (at == lines.end()) {
        ADD_FAILURE() << "no line \"" << text << "\"";
        continue;
      }
      EXPECT_EQ(log.find(kLead, lead + 1), std::string::npos);
      // The error reported where it happened, then other lines after it.
      const std::string error = lines.back();
      const auto first = std::find(lines.begin(), lines.end(), error);
      EXPECT_LT(first, at) << log;
      EXPECT_GT(at - first, 1) << log;
    }
  }
}

// A run fails by what happened, not by the word "Error": one row per class of
// site. A computation's warning that says Error and a debugging report leave
// a good run (status 1, the files of the run take their names, no error at
// the end of the log); a wrong result and a refusal, with or without the
// word, fail it (status 2, the result of the earlier run stays, the files of
// the failed run keep their ".run" names, the log ends with the error).
TEST(LogCase, ARunFailsByWhatHappenedNotByTheWordError) {
  const std::string trench =
      replacedOnce(replacedOnce(readTextFile(kExampleRoot + "dredged-trench/control"), "K 1 360\n", "K 1 3\n"),
                   "P 10 60\n", "P 10 0\n");
  const std::string small = "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nK 1 30\n";
  enum class Grid { Trench, Sill, Channel };
  struct Case {
    const char* name;
    Grid grid;
    std::string control, bagger, vegdata;
    int status;
    const char* reported;  // a line the log holds
    std::string error;     // the start of the error repeated at the end of the log ("" for a good run)
    std::vector<std::string> files;  // files the run writes: their names after a good run, ".run" after a failed one
  };
  const Case cases[] = {
      // A feed whose fractions sum to 0.5 (one grain size) would feed half
      // its thickness as sediment of no size: refused at the F record before
      // anything is computed or written.
      {"a refusal at reading (feed fractions 0.5)", Grid::Trench, trench + "F 386 1 10\n",
       "T 0 1000\nN 2 50 2 5\nZ 0.5\nF 0.5\n", "", 256 - 6, "At line 4 of the bagger file: F 0.5",
       "Error for F data set in bagger file: Feeding no. 1, area no. 1, i=0, j=0, size = 1, fraction=0.500000\n",
       {}},
      // Z 0.5 m fed over columns 2..50 x 2..5 (196 columns of 2 m x 2 m) in
      // steps of 60 s of a 1000 s window: 196 x 4 x 0.5 x 0.06 = 23.52 m3 a
      // step.
      {"the same feed with fractions summing to 1", Grid::Trench, trench + "F 386 1 10\n",
       "T 0 1000\nN 2 50 2 5\nZ 0.5\nF 1.0\n", "", 1, "Total change in bed levels", "",
       {"result.end", "bag_res", "timeo"}},
      // The checks of debug letter D at every regrid of the sill: the field is
      // carried over whole, and the run of 360 iterations ends well.
      {"the regrid checks of F 1 D", Grid::Sill, kSillControl + "F 371 48 0 0\n", "", "", 1, "Iter: 360,", "",
       {"boogie-t"}},
      // A vegetation value beyond the expected range is taken as written and
      // named, with or without the debugging letter: the same good run.
      {"a vegetation value of 2e7 (F 1 D)", Grid::Channel, small + "F 115 1\nF 1 D\nF 2 YWM\n", "",
       "V 8 3 0.9 0.95 0.97 0.99 2e7 0 0 0\n", 1, "Error in setting porosity: value (", "", {"result.end"}},
      {"a vegetation value of 2e7 (no F 1 letter)", Grid::Channel, small + "F 115 1\nF 2 YWM\n", "",
       "V 8 3 0.9 0.95 0.97 0.99 2e7 0 0 0\n", 1, "take a value outside -1e+07..1e+06 at ", "", {"result.end"}},
      {"a refusal without the word", Grid::Channel, small + "F 33 0.1\n", "", "", 2,
       "At line 9 of the control file: F 33 0.1", "Two numbers are required on F 33 data set\n", {}},
      // Refused while the file is read: nothing is written, the earlier
      // result stays.
      {"a refused value (G 50)", Grid::Channel, small + "G 50 0 0 0 3 0 0 0 0 0 0\nF 2 YWM\n", "", "", 2,
       "Integer no. 3 = 3",
       "Error for G 50 data set in control file\nInteger no. 3 = 3\nEach integer of G 50 is 0, 1 or 2 (a stage "
       "computed in parallel or serially); integer no. 3 (counted from 0) is 3\n",
       {}},
  };
  const std::string earlier = "the result of the earlier run\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string lead = "\nThe run ends with status " + std::to_string(c.status > 128 ? c.status - 256 : c.status) +
                             " after this error, reported above:\n";
    CaseDir d;
    if (c.grid == Grid::Trench) {
      d.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
      d.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    } else {
      d.write("koosurf", c.grid == Grid::Sill ? sillKoosurf() : straightChannelKoosurf());
    }
    if (!c.bagger.empty()) d.write("bagger", c.bagger);
    if (!c.vegdata.empty()) d.write("vegdata", c.vegdata);
    d.write("control", c.control);
    d.write("result.end", earlier);
    EXPECT_EQ(d.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), c.status);
    const std::string log = d.boogie();
    const std::string tail = log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    EXPECT_NE(log.find(c.reported), std::string::npos) << tail;
    const auto repeated = log.rfind(lead);
    if (c.error.empty()) {
      EXPECT_EQ(log.find("The run ends with status"), std::string::npos) << tail;
    } else {
      // The error stands last, after the lines that followed it.
      ASSERT_NE(repeated, std::string::npos) << tail;
      EXPECT_EQ(log.compare(repeated + lead.size(), c.error.size(), c.error), 0) << tail;
      const std::string rest = log.substr(repeated + lead.size() + c.error.size());
      EXPECT_TRUE(rest.find('\n') == std::string::npos || rest.find('\n') == rest.size() - 1) << tail;
    }
    // The result of the earlier run is replaced by a good run only.
    if (c.status != 1) {
      EXPECT_EQ(d.read("result.end"), earlier);
    }
    for (const std::string& name : c.files) {
      EXPECT_EQ(d.exists(name + ".run"), c.status != 1) << name << "\n" << tail;
      if (name == "result.end")
        EXPECT_EQ(d.read(name) == earlier, c.status != 1) << tail;
      else
        EXPECT_EQ(d.exists(name), c.status == 1) << name << "\n" << tail;
    }
    if (c.grid == Grid::Trench && c.status == 1) {
      // Every step of the window feeds the hand volume.
      const std::string bagRes = d.exists("bag_res") ? d.read("bag_res") : d.read("bag_res.run");
      EXPECT_NE(bagRes.find("\n60.000000, 23.520000\n120.000000, 23.520000\n180.000000, 23.520000\n"),
                std::string::npos)
          << bagRes;
    }
  }
}

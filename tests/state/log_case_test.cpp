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
  };
  const Case cases[] = {
      {"a diverged flow", replacedOnce(readTextFile(kChannel + "control"), "F 237 1 5.0\n", "F 237 1 5e6\n"), "", "", true,
       2, "Solution diverged after ", true},
      {"a vegetation value out of range (F 1 D)", small + "F 115 1\nF 1 D\n", "V 8 3 0.9 0.95 0.97 0.99 2e7 0 0 0\n", "", true, 2,
       "Error in setting porosity: value (", true},
      // One message of three lines, the last text of the log: not repeated.
      {"vegetation levels that fall", small + "F 115 1\n", "V 8 3 0.0 0.6 0.3 0.9 1 1 1 1\n", "", true, 248,
       "Lev[1] = 0.600000, Lev[2] = 0.300000", false},
      {"F 308 without F 209", small + "F 308 1\n", "", "", true, 2,
       "used when computing the water flow in a TOVAK version that is not MPI enabled", true},
      {"a cell of zero volume", threeCellControl("U"), "", zeroVolume, false, 255,
       "In metric, Error for cell 1, zero volume: -100.000000", true},
      // A control-file refusal names its line after the message: the error follows again.
      {"F 260 without F 37 2 or 3", "F 260 1\n" + small, "", "", true, 2, "when the F 37 data set is set to 2 or 3",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir d;
    if (c.channelGrid) d.write("koosurf", c.name == std::string("a diverged flow") ? readTextFile(kChannel + "koosurf")
                                                                                     : straightChannelKoosurf());
    if (!c.vegdata.empty()) d.write("vegdata", c.vegdata);
    if (!c.unstruc.empty()) d.write("unstruc", c.unstruc);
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

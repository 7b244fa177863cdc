// The example projects on reduced grids, for case tests that run them often.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_runner.h"

inline const std::string kExampleRoot = std::string(TOVAK_SOURCE_DIR) + "/examples/";

// The example's control file with the lines that start with a key of
// `replace` replaced by its value (dropped when the value is empty).
inline std::string reducedControl(const std::string& example, const std::vector<std::pair<std::string, std::string>>& replace) {
  std::istringstream in(readTextFile(kExampleRoot + example + "/control"));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    bool replaced = false;
    for (const auto& [key, value] : replace)
      if (line.rfind(key, 0) == 0) {
        if (!value.empty()) out += value + "\n";
        replaced = true;
        break;
      }
    if (!replaced) out += line + "\n";
  }
  return out;
}

// The dredged trench's project in dir: its grid-line file and time series,
// and the given control file.
inline void writeTrenchProject(const CaseDir& dir, const std::string& control) {
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control", control);
}

// The example's grid-line file with every `step`-th line along i (and
// across j) kept, the first and the last always, renumbered from 1.
inline std::string reducedKoosurf(const std::string& example, int stepI, int stepJ) {
  std::istringstream in(readTextFile(kExampleRoot + example + "/koosurf"));
  std::vector<std::vector<std::string>> rows;
  int maxI = 0, maxJ = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::vector<std::string> cols;
    for (std::string c; w >> c;) cols.push_back(c);
    if (cols.size() != 6) continue;
    maxI = std::max(maxI, std::stoi(cols[0]));
    maxJ = std::max(maxJ, std::stoi(cols[1]));
    rows.push_back(cols);
  }
  auto kept = [](int n, int max, int step) { return (n - 1) % step == 0 || n == max; };
  auto index = [](int n, int max, int step) { return n == max ? (max - 2) / step + 2 : (n - 1) / step + 1; };
  std::string out;
  for (const auto& c : rows) {
    const int i = std::stoi(c[0]), j = std::stoi(c[1]);
    if (!kept(i, maxI, stepI) || !kept(j, maxJ, stepJ)) continue;
    out += std::to_string(index(i, maxI, stepI)) + " " + std::to_string(index(j, maxJ, stepJ)) + " " + c[2] + " " +
           c[3] + " " + c[4] + " " + c[5] + "\n";
  }
  return out;
}


// A channel over a full-width sill, for case tests of regrids where a
// cross-section runs dry.
#pragma once

#include <sstream>
#include <string>

// 21 x 6 grid lines 1 m apart (21 x `width`), bed 0 with a sill of 0.7 m on
// grid lines 10 and 11 across the whole width; water at 1 m upstream and
// 0.3 m on the outlet lines 16..21, where the reference column (21, 4) holds
// it.
inline std::string sillKoosurf(int width = 6) {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= width; ++j)
      s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 " << (i == 10 || i == 11 ? "0.7" : "0.0") << " "
        << (i >= 16 ? "0.3" : "1.0") << "\n";
  return s.str();
}

// Free-surface moves every 20 iterations and the checks of debug letter D at
// every regrid. 360 iterations, 18 moves: without the deep path the grid
// splits at the sixth (iteration 120); with it the flow over the sill crest,
// 5 cm deep at its lee corners, does not settle (its residuals stay near 1)
// and diverges later, at iteration 398 (at 448 while the inflow and outflow
// groups still opened unrelated faces of each grid with fewer cells).
inline const std::string kSillControl =
    "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 1 360 20\nG 6 1 0 0 0.1 1e6\nF 91 21 4\nF 1 D\n";

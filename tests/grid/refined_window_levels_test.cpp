// The refined block of F 130 on the straight channel (20 x 5 columns of 1 m,
// F 130 10 10 4 4 as the refined-window case table makes it) stands at the water level of the koosurf file, not at the
// W 1 level: every corner of every top face, of the coarse block and of the
// refined one, lies at the koosurf level of its place (1.0 m, 1.5 m, or
// 1.2 m falling by 0.01 per metre). The section discharges alone would let
// interior refined lines stand at the W 1 level of 1.0 m.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/blockgrid.h"
#include "state/records.h"
#include "state/runstate.h"
#include "support/in_dir.h"

namespace {

enum class Level { Low, High, Sloping };

double levelAt(Level l, double x) { return l == Level::Low ? 1.0 : l == Level::High ? 1.5 : 1.2 - 0.01 * x; }

std::string koosurf(Level level) {
  std::ostringstream s;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 6; ++j) s << i << " " << j << " " << i - 1 << ".0 " << j - 1 << ".0 0.0 " << levelAt(level, i - 1) << "\n";
  return s.str();
}

}  // namespace

TEST(RefinedWindowLevels, EveryTopCornerStandsAtTheKoosurfLevel) {
  for (Level l : {Level::Low, Level::High, Level::Sloping}) {
    SCOPED_TRACE(l == Level::Low ? "1.0 m" : l == Level::High ? "1.5 m" : "sloping");
    InProjectDir p;
    p.dir().write("koosurf", koosurf(l));
    p.dir().write("control", "T refined window\nF 2 Y\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nG 1 23 20 11 1\n"
                             "F 130 10 10 4 4\nF 159 0 0 0 1 0\nW 1 50 1 1.0\nK 2 0 0\n");
    kread();
    ASSERT_GE(AllocateArrays(1, 1, 1), 0.0);
    readKoosurf();
    Unstructure();
    metric();
    ASSERT_EQ(NoBlocks, 2);
    int refinedTops = 0, tops = 0;
    for (int c = 1; c <= NoCells; ++c) {
      if (Ccellt[c] != 0) continue;
      ++tops;
      if (c >= block[2].firstCell && c <= block[2].lastCell) ++refinedTops;
      for (int q : {Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]})
        EXPECT_NEAR(Pz[q], levelAt(l, Px[q]), 1e-9) << "cell " << c << ", point " << q << " at x = " << Px[q];
    }
    EXPECT_GE(tops - refinedTops, 80);  // the coarse columns
    EXPECT_GT(refinedTops, 0);          // and the refined ones
  }
}

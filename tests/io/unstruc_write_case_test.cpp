// Run letter H on the real engine: the grid file and the block-grid line files
// beside it. A side file that cannot be made fails the letter as the grid
// file does, instead of ending as if the grid had been saved whole.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

TEST(UnstrucWriteCase, ASideFileThatCannotBeMadeEndsTheRun) {
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", "F 2 YH\nG 1 23 8 11 1\n");
    if (blocked) dir.mkdir("koosurf.t");  // a directory holds the name of a side file
    const int status = dir.run();
    if (!blocked) {
      EXPECT_EQ(status, 1) << dir.boogie();
      EXPECT_TRUE(dir.exists("unstruc"));
      EXPECT_TRUE(dir.exists("koordina.si1"));
      continue;
    }
    EXPECT_EQ(status, 252) << dir.boogie();
    const std::string log = dir.boogie();
    const std::string last = "Error: can not open 'koosurf.t' file\n";
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(log.substr(log.find_last_not_of('\n') + 2 - last.size()), last) << log;
  }
}

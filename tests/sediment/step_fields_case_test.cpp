// The fields of a sediment step whose flow calls two drivers (F 68 4: the
// depth-averaged driver, then the main one), on the real engine: the dredged
// trench over two steps of 60 s. Both drivers start the step, but the
// previous-step fields stay those of the step's start, so the main driver's
// time term is the one of a 60 s step. The bed change of the two steps is
// -3 871.3 kg; with the previous-step fields taken again after the
// depth-averaged driver it is -4 066.2 kg (5 % more erosion), while the clock
// and the balance warning stay the same, so the figure itself is held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

TEST(SedimentStepFieldsCase, TwoDriversOfAStepTakeTheFieldsOfItsStart) {
  CaseDir dir;
  dir.write("koosurf", readTextFile(kExampleRoot + "dredged-trench/koosurf"));
  dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
  dir.write("control", reducedControl("dredged-trench", {{"K 1 ", "K 1 2"}, {"F 2 ", "F 2 YS\nF 68 4"}}));
  ASSERT_EQ(dir.run({"OMP_NUM_THREADS=2", "OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  const std::string log = dir.boogie();
  const std::string key = "Total change in bed levels: ";
  const std::size_t at = log.rfind(key);
  ASSERT_NE(at, std::string::npos) << log;
  const std::size_t kg = log.find(" or ", at);
  ASSERT_NE(kg, std::string::npos) << log;
  const double change = std::strtod(log.c_str() + kg + 4, nullptr);
  EXPECT_NEAR(change, -3871.3, 0.01 * 3871.3) << log.substr(at, 120);
}

// The bed moves the sediment computation did not give, on the real engine:
// the dredged trench (five steps of 60 s) with every slide method that moves
// the corner levels and every bed filter. Whatever moves the bed, the bed
// levels' total of the closing report equals the balance's bed change less
// the signed defect sum the bed routines booked ("Total change in bed levels"
// = "Continuity: Bedchange" - second figure of "BedMoveDefAbs+Move"), within
// the digits the log prints; the methods that change the volume book it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

// The number after the last occurrence of `key` in the log (NaN without it).
double lastNumberAfter(const std::string& log, const std::string& key, int skipWords = 0) {
  std::size_t at = log.rfind(key);
  if (at == std::string::npos) return std::nan("");
  const char* p = log.c_str() + at + key.size();
  char* end = nullptr;
  for (int w = 0; w < skipWords; ++w) {
    std::strtod(p, &end);
    p = end;
  }
  return std::strtod(p, nullptr);
}

struct Booking {
  const char* lines;
  bool changesVolume;  // on this bed, in these five steps
};

}  // namespace

TEST(BedBookingCase, TheBedLevelsTotalEqualsTheBalanceAndWhatTheSlidesAndFiltersBooked) {
  const Booking rows[] = {
      {"", false},
      {"F 56 5 0.05\n", false},  // the classic corner sweeps
      {"F 56 200 0.05\n", true},  {"F 56 201 0.05\n", true}, {"F 56 207 0.05\n", true},
      {"F 144 1 0.5\n", false},   {"F 144 3 0.5\n", false},   {"F 144 5 0.5\n", true},
      {"F 144 6 0.5\n", true},    {"F 144 9 0.1\n", false},  {"F 144 10 0.1\n", true},
      {"F 144 11 0.1\n", true},   {"F 144 12 0.1\n", false}, {"F 144 13 0.1\n", true},
      {"F 144 14 0.1\n", false},
  };
  const std::string koosurf = readTextFile(kExampleRoot + "dredged-trench/koosurf");
  const std::string control = reducedControl("dredged-trench", {{"K 1 ", "K 1 5"}, {"P 10", ""}});
  for (const Booking& r : rows) {
    SCOPED_TRACE(r.lines);
    CaseDir dir;
    dir.write("koosurf", koosurf);
    dir.write("timei", readTextFile(kExampleRoot + "dredged-trench/timei"));
    dir.write("control", control + r.lines);
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    const double bedChange = lastNumberAfter(log, "\nContinuity: Bedchange ");
    const double booked = lastNumberAfter(log, "BedMoveDefAbs+Move: ", 1);
    const double total = lastNumberAfter(log, "qubic meters or ");
    ASSERT_TRUE(std::isfinite(bedChange) && std::isfinite(booked) && std::isfinite(total)) << log;
    ASSERT_GT(std::fabs(total), 10.0) << "the bed must change\n" << log;
    // %lg prints six digits of the bed change.
    EXPECT_NEAR(total, bedChange - booked, 0.01 + 2e-6 * std::fabs(bedChange)) << log;
    if (r.changesVolume) EXPECT_GT(std::fabs(booked), 0.05) << log;
  }
}

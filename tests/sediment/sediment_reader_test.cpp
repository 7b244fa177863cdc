// What the control-file reader refuses of the suspended-sediment options:
// combinations that would leave an equation without its coefficient rows,
// and inflow options that would bring no sediment at all.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

struct Refusal {
  const char* name;
  std::string control;
  std::string message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class SedimentRefusal : public ::testing::TestWithParam<Refusal> {};

const std::string kSlope = "F 78 5 0.6\n";
const std::string kSecondOrder = "F 63 1\n";

}  // namespace

TEST_P(SedimentRefusal, EndsWithItsMessage) {
  const Refusal& r = GetParam();
  CaseResult run = runControl("G 1 20 10 11 1\n" + r.control);
  EXPECT_EQ(run.status, 2) << run.boogie;
  EXPECT_TRUE(run.has(r.message)) << run.boogie;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SedimentRefusal,
    ::testing::Values(
        Refusal{"SlopeRowsWithOneSize", "F 37 1\n" + kSlope,
                "Error in control file: F 78 5..9 needs several grain sizes (G 1) or F 37 3\n"},
        Refusal{"SlopeRowsWithOneSizeF37Two", kSlope + "F 37 2\n",
                "Error in control file: F 78 5..9 needs several grain sizes (G 1) or F 37 3\n"},
        Refusal{"LowestCellsAndNearBed", "F 455 2\nF 497 1\n",
                "Error in control file: F 455 and F 497 must not be used together\n"},
        Refusal{"ImplicitExchangeOnBedLayers", "F 37 3\nF 255 5\nF 253 1\n",
                "Error in control file: F 253 1 must not be used with F 37 3 and its bed layers"},
        Refusal{"EmptyLayerOneOnBedLayers", "F 37 3\nF 255 5\nF 30 2 0 0 0 0 0\n",
                "Error in control file: F 30 2 must not be used with F 37 3: it empties bed layer 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// F 253 1 with F 37 2 is refused once the per-size equations run (several
// sizes), and taken with one size, whose solve is not the per-size one.
TEST(SedimentReader, ImplicitExchangeWithTheTwoLayerBedAndSeveralSizes) {
  const std::string sizes = "S 1 0.001 0.1\nS 2 0.0002 0.02\nN 0 1 0.5\nN 0 2 0.5\n";
  CaseResult two = runControl("G 1 20 10 11 2\nF 37 2\nF 253 1\n" + sizes);
  EXPECT_EQ(two.status, 2) << two.boogie;
  EXPECT_TRUE(two.has("Error in control file: F 253 1 must not be used with F 37 2 and several grain sizes"))
      << two.boogie;
  CaseResult one = runControl("G 1 20 10 11 2\nF 37 1\nF 253 1\n" + sizes);
  EXPECT_FALSE(one.has("Error in control file: F 253 1")) << one.boogie;
}

// The multi-size solver's variants 1 and 2 of F 303 are refused with F 37 2
// and several sizes, each with its reason; 0 and one size are taken.
TEST(SedimentReader, MultiSizeSolverVariantsWithSeveralSizes) {
  const std::string sizes = "S 1 0.001 0.1\nS 2 0.0002 0.02\nN 0 1 0.5\nN 0 2 0.5\n";
  const std::string head = "Error in control file: F 303 ";
  for (const auto& [value, reason] :
       {std::pair<std::string, std::string>{"1", "would take it from the water a second time"},
        std::pair<std::string, std::string>{"2", "the bed would take a deposition the water never gives"}}) {
    CaseResult two = runControl("G 1 20 10 11 2\nF 37 2\nF 303 " + value + "\n" + sizes);
    EXPECT_EQ(two.status, 2) << value << two.boogie;
    EXPECT_TRUE(two.has(head + value + " must not be used with F 37 2 and several grain sizes")) << two.boogie;
    EXPECT_TRUE(two.has(reason)) << two.boogie;
    CaseResult one = runControl("G 1 20 10 11 1\nF 37 2\nF 303 " + value + "\n" + sizes);
    EXPECT_FALSE(one.has(head)) << value << one.boogie;
  }
  CaseResult zero = runControl("G 1 20 10 11 2\nF 37 2\nF 303 0\n" + sizes);
  EXPECT_FALSE(zero.has(head)) << zero.boogie;
  EXPECT_TRUE(zero.has("Mbytes structured arrays")) << zero.boogie;
}

// Accepted: the slope coefficients with F 37 3, the second-order scheme with
// one size and F 37 1, with the per-size equations of F 37 3 (before or
// after F 37), and each inflow variant alone.
TEST(SedimentReader, WorkingCombinationsPass) {
  for (const std::string& control :
       {std::string("F 37 3\nF 255 5\n") + kSlope, "F 37 1\n" + kSecondOrder,
        "F 37 3\nF 255 5\n" + kSecondOrder, kSecondOrder + "F 37 3\nF 255 5\n", std::string("F 455 2\n"),
        std::string("F 497 1\n"), std::string("F 37 2\nF 253 1\n"), std::string("F 37 1\nF 253 1\n")}) {
    CaseResult run = runControl("G 1 20 10 11 1\n" + control);
    EXPECT_FALSE(run.has("Error in control file: F 78 5..9")) << control << run.boogie;
    EXPECT_FALSE(run.has("Error in control file: F 63 1")) << control << run.boogie;
    EXPECT_FALSE(run.has("Error in control file: F 455 and F 497")) << control << run.boogie;
    EXPECT_FALSE(run.has("Error in control file: F 253 1")) << control << run.boogie;
    EXPECT_TRUE(run.has("Mbytes structured arrays")) << control << run.boogie;
  }
}

// An inspace A record of 2 (which no inflow variant serves) is refused, and
// so is inspace with F 455 for several sizes.
TEST(SedimentReader, InspaceWithoutAnInflowVariant) {
  struct Case {
    std::string control, inspace, message;
  };
  const Case cases[] = {
      {"G 1 20 10 11 1\n", "A 2\n", "Error in reading the inspace file, the A data set takes the value 1"},
      {"G 1 20 10 11 1\nF 37 3\nF 255 5\nF 455 2\n", "A 1\nB 1 0 0 0 0 0 0 0 0 0 0\n",
       "Error: the inspace file can not be used with F 455 or F 497 for several grain sizes"},
  };
  for (const Case& c : cases) {
    CaseDir dir;
    dir.write("control", c.control);
    dir.write("inspace", c.inspace);
    EXPECT_EQ(dir.run(), 248) << dir.boogie();
    EXPECT_TRUE(dir.boogieHas(c.message)) << dir.boogie();
  }
  CaseDir ok;
  ok.write("control", "G 1 20 10 11 1\n");
  ok.write("inspace", "A 1\nB 1 0.001 0 0 0 0 0 0 0 0 0\n");
  ok.run();
  EXPECT_TRUE(ok.boogieHas("Inspace file read: ")) << ok.boogie();
}

// F 78 2, 4 and 31..39 move sediment down the slope only on the bed layers
// of F 37 3: with F 37 1 or 2 the reader says they change nothing; with
// F 37 3, and for F 78 3 (a lateral source of the two-layer solves), it
// says nothing.
TEST(SedimentReader, DownSlopeOutflowWithoutBedLayersIsNamed) {
  const std::string warning = "Warning for F 78 in control: F 78 ";
  for (const std::string tsc : {"1", "2"})
    for (const std::string v : {"2", "4", "31", "39"}) {
      CaseResult run = runControl("G 1 20 10 11 1\nF 37 " + tsc + "\nF 78 " + v + " 0.6\n");
      EXPECT_TRUE(run.has(warning + v + " moves sediment down the slope only on the bed layers of F 37 3; with F 37 " +
                          tsc + " it changes nothing"))
          << run.boogie;
    }
  for (const std::string lines : {"F 37 3\nF 255 5\nF 78 2 0.6\n", "F 37 2\nF 78 3 0.6\n"}) {
    CaseResult run = runControl("G 1 20 10 11 1\n" + lines);
    EXPECT_FALSE(run.has(warning)) << lines << run.boogie;
  }
  // 30, beside the wall terms 31..39, names no term: it says that, not the
  // down-slope warning.
  CaseResult thirty = runControl("G 1 20 10 11 1\nF 37 2\nF 78 30 0.6\n");
  EXPECT_FALSE(thirty.has("moves sediment down the slope")) << thirty.boogie;
  EXPECT_TRUE(thirty.has(warning + "30 0.6 changes nothing: it names no slope term")) << thirty.boogie;
}

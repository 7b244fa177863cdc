// Run letter S with the multi-layer bed on the real engine: the straight
// channel (20 x 5 columns of 1 m, 1 m deep) with three sizes, five layer
// slots and the layer-thickness bed change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "sediment/balance.h"
#include "state/options.h"
#include "state/sedimentstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/reduced_examples.h"

namespace {

const std::string kChannel = "G 1 23 8 11 3\nF 314 1 1\nF 237 1 8.0\nF 237 2 8.0\nK 1 3\n";
// The flow starts from rest and the bed it moves is regenerated every step:
// with the line-sum correction of the pressure, k and epsilon relaxed by 0.7
// and more sweeps, the flow of every step settles within 100 inner
// iterations (40, 28 and 16 from rest here), so that the sediment moves on
// water that balances from cell to cell.
const std::string kLayers =
    "K 5 0 0 0 1 0 0\nK 3 0.8 0.8 0.8 0.2 0.7 0.7\nK 4 2 2 2 5 3 3\n"
    "F 33 1.0 100\nF 37 3\nF 134 5\nF 255 5\nS 1 0.001 0.1\nS 2 0.0005 0.05\nS 3 0.0002 0.02\n"
    "N 0 1 0.3\nN 0 2 0.3\nN 0 3 0.4\nF 1 D\n";

}  // namespace

// Three steps run through the multi-layer fractions and bed change: every
// step writes its balance, and the change of each size's mass in the stacks
// equals the bed change the sediment step booked for it.
TEST(MultiLayerCase, ThreeSizesRunWholeStepsAndTheStacksHoldTheBookedChange) {
  for (const std::string extra : {"", "F 447 6\nF 412 2\nF 56 202 0.5\n", "F 385 5 2.0\nF 264 1\n"}) {
    SCOPED_TRACE(extra);
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("control", "F 2 YSX\n" + kChannel + kLayers + extra);
    ASSERT_EQ(dir.run(), 0) << dir.boogie();
    const std::string log = dir.boogie();
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    const auto rows = sedimentBalanceRows(log);
    ASSERT_EQ(rows.size(), 12u) << log;
    for (const auto& r : rows) {
      ASSERT_EQ(r.size(), 10u);
      EXPECT_EQ(r[4], r[5]) << "size " << r[0];  // BedLayerCh and Bedchange
    }
    EXPECT_NE(rows.back()[4], "0");
  }
}

// The continuity report of the multi-layer bed names each size whose
// erosion the stacks did not hold.
TEST(MultiLayerCase, TheReportShowsTheErosionTheStacksDidNotHold) {
  InProjectDir d;
  FlagTSC = 3;
  lnumber = 3;
  Bvollefttot[1] = -2.5;
  Bvollefttot[2] = 1e-9;
  Bvollefttot[3] = -0.125;
  continuityReport(BedChangeSummary{});
  const std::string log = d.dir().boogie();
  EXPECT_NE(log.find("Bvollefttot[1] = -2.500000 kg\nBvollefttot[3] = -0.125000 kg\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Bvollefttot[2]"), std::string::npos);
}

// The multi-layer step on a frozen flow gives the same concentrations, bed
// data and log on one thread (F 206 0) and on four (F 206 4): nothing but the
// two thread lines of the log differ.
TEST(MultiLayerCase, FourThreadsGiveTheSameBedAsOne) {
  const std::string grid = "G 1 23 8 11 3\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 16 0.05\n";
  CaseDir flow;
  flow.write("koosurf", straightChannelKoosurf());
  flow.write("control", "F 2 YW\n" + grid + "K 1 3000\n");
  ASSERT_EQ(flow.run(), 1) << flow.boogie();
  auto withoutThreadLines = [](const std::string& log) {
    std::istringstream in(log);
    std::string out, line;
    while (std::getline(in, line))
      if (line.find("threads") == std::string::npos) out += line + "\n";
    return out;
  };
  std::string files[2][3];
  for (int t : {0, 1}) {
    CaseDir dir;
    dir.write("koosurf", straightChannelKoosurf());
    dir.write("result", flow.read("result.end"));
    dir.write("control", "F 2 YRSM\n" + grid +
                             "K 1 5\nF 33 10.0 0\nF 37 3\nF 134 5\nF 255 5\nS 1 0.001 0.1\nS 2 0.0005 0.05\n"
                             "S 3 0.0002 0.02\nN 0 1 0.3\nN 0 2 0.3\nN 0 3 0.4\nF 10 E\nF 1 D\n"
                             "F 329 1 0 0 0 0 0 0 0 0 1\nF 206 " + std::to_string(4 * t) + "\n");
    ASSERT_EQ(dir.run(), 1) << dir.boogie();
    files[t][0] = dir.read("con2res.new");
    files[t][1] = dir.read("beddata.sim");
    files[t][2] = withoutThreadLines(dir.boogie());
    ASSERT_NE(files[t][2].find("Time: 50.000000 seconds"), std::string::npos) << dir.boogie();
  }
  EXPECT_EQ(files[0][0], files[1][0]);
  EXPECT_EQ(files[0][1], files[1][1]);
  EXPECT_EQ(files[0][2], files[1][2]);
}

// The multi-layer bed whose layers pack by the spread of their sizes (F 264
// -1, solid fractions 0.64..0.7 against F 26's 0.5 for new deposits) on the
// dredged trench (one size) and the settling basin (three), ten steps of
// 60 s: the size table's Defect of every size stays within 1 % of its
// inflow or outflow, whichever is larger (the table's own measure; the trench
// erodes), the layers' change (BedLayerCh) is the bed change the sediment
// step booked, and with one size the bed levels' total of the closing report
// is the balance's bed change (with three within the repacking of mixed
// layers). Deposits that kept F 26's share of their
// grains lost a third of the trench's mass; a bed whose deeper layers were
// packed before they held their sizes settled 0.2 m in the first step.
TEST(MultiLayerCase, LayersPackedBySpreadKeepEverySizesMass) {
  for (const std::string example : {"dredged-trench", "settling-basin"}) {
    SCOPED_TRACE(example);
    CaseDir dir;
    dir.write("koosurf", readTextFile(kExampleRoot + example + "/koosurf"));
    if (example == "dredged-trench") dir.write("timei", readTextFile(kExampleRoot + example + "/timei"));
    dir.write("control", reducedControl(example, {{"F 37 ", "F 37 3\nF 134 4\nF 264 -1\nF 255 5"},
                                                  {"K 1 ", "K 1 10"},
                                                  {"P 10", ""}}));
    ASSERT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const std::string log = dir.boogie();
    const auto rows = sedimentBalanceRows(log);
    const std::size_t sizes = example == "dredged-trench" ? 1 : 3;
    ASSERT_GE(rows.size(), sizes + 1) << log;
    ASSERT_EQ(rows[rows.size() - sizes - 1][0], "0");  // the total row of the last table
    for (std::size_t n = rows.size() - sizes; n < rows.size(); ++n) {
      const auto& r = rows[n];
      ASSERT_EQ(r.size(), 10u);
      SCOPED_TRACE("size " + r[0]);
      const double in = std::stod(r[1]), out = std::stod(r[2]), layers = std::stod(r[4]),
                   booked = std::stod(r[5]), defect = std::stod(r[6]);
      ASSERT_GT(in, 100.0);
      EXPECT_LT(std::fabs(defect), 0.01 * std::max(in, out)) << log;
      EXPECT_NEAR(layers, booked, 1e-5 * std::fabs(booked) + 0.01);
    }
    // The bed levels' total, in kg at the solid fractions of the stacks:
    // with one size every layer packs alike and it is the balance; with
    // three a layer whose mix changes packs anew and moves the levels with
    // no sediment moved (3 % here).
    const std::size_t at = log.rfind("qubic meters or ");
    ASSERT_NE(at, std::string::npos) << log;
    const double total = std::strtod(log.c_str() + at + 16, nullptr), bedChange = std::stod(rows[rows.size() - sizes - 1][5]);
    EXPECT_NEAR(total, bedChange, (sizes == 1 ? 1e-4 : 0.05) * std::fabs(bedChange)) << log;
  }
}

namespace {

// The log of two steps of the dredged trench on the bed layers of F 37 3
// (F 134 4, F 255 5), with the extra lines; the run must end normally.
std::string layeredTrenchLog(const std::string& extra) {
  CaseDir dir;
  writeTrenchProject(dir, reducedControl("dredged-trench", {{"F 37 ", "F 37 3\nF 134 4\nF 255 5\n" + extra},
                                                            {"K 1 ", "K 1 2"},
                                                            {"P 10", ""}}));
  EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
  return dir.boogie();
}

}  // namespace

// The dredged trench on four bed layers (F 37 3, F 134 4, F 255 5), two
// steps of 60 s, under every flow driver that runs it and with the layers
// packed by spread (F 264 -1): in each step every size's defect (inflow less
// outflow, suspension change and layer change of the step) stays within
// 1 % of the sediment that came in during the step. The first step erodes
// about 2 000 kg into clear water: the few sweeps of the last solve left
// its equation short by 37 kg under the main driver and 460 kg under F 328
// (13 and 160 % of the step's 286 kg of inflow), mass that neither the
// water nor the bed held.
TEST(MultiLayerCase, EverySizeOfTheLayeredTrenchClosesEachStepUnderEveryDriver) {
  for (const std::string extra : {"", "F 68 1", "F 170 1", "F 328 1", "F 264 -1"}) {
    SCOPED_TRACE(extra.empty() ? "the main driver" : extra);
    const std::string log = layeredTrenchLog(extra);
    const auto rows = sedimentBalanceRows(log);
    ASSERT_EQ(rows.size(), 4u) << log;  // sizes 0 (all) and 1 of two steps
    for (std::size_t n = 0; n < rows.size(); ++n) {
      const auto& r = rows[n];
      ASSERT_EQ(r.size(), 10u);
      SCOPED_TRACE("step " + std::to_string(n / 2 + 1) + ", size " + r[0]);
      const StepBalanceFigures step = stepBalanceOfRow(rows, n, 2);
      const double stepIn = step.in, stepDefect = step.defect;
      ASSERT_GT(stepIn, 100.0);
      ASSERT_LT(std::stod(r[5]), -1000.0);  // the trench erodes
      EXPECT_LT(std::fabs(stepDefect), 0.01 * stepIn) << log;
      EXPECT_NEAR(std::stod(r[4]), std::stod(r[5]), 1e-5 * std::fabs(std::stod(r[5])) + 0.01);
    }
  }
}

// The down-slope outflow of F 78 2..4 and 31..39 on the layered trench: what
// leaves a bottom cell enters its lower neighbours in the same solve, so each
// step's defect stays within 1 % of its inflow. Taken in at the concentration
// the step started with, the first step (which starts from clear water) lost
// 26 % of its inflow under F 78 3. The outflow acts: the sediment that leaves
// the trench differs from the run without it. The runs are serial (F 206 0):
// the threads' sums move the outflow from run to run by about as much as F 78
// 3 changes it (0.02 of 2 453 kg).
TEST(MultiLayerCase, TheDownSlopeOutflowOfTheLayeredTrenchReachesTheLowerNeighbours) {
  double plainOut = 0.0;
  for (const std::string extra : {"F 206 0", "F 78 3 0.6\nF 206 0", "F 78 31 0.6\nF 206 0"}) {
    SCOPED_TRACE(extra == "F 206 0" ? "without F 78" : extra);
    const std::string log = layeredTrenchLog(extra);
    const auto rows = sedimentBalanceRows(log);
    ASSERT_EQ(rows.size(), 4u) << log;
    for (std::size_t n = 0; n < rows.size(); n += 2) {
      SCOPED_TRACE("step " + std::to_string(n / 2 + 1));
      const StepBalanceFigures step = stepBalanceOfRow(rows, n, 2);
      const double stepIn = step.in, stepDefect = step.defect;
      ASSERT_GT(stepIn, 100.0);
      EXPECT_LT(std::fabs(stepDefect), 0.01 * stepIn) << log;
    }
    const double out = std::stod(rows.back()[2]);
    if (extra == "F 206 0")
      plainOut = out;
    else
      EXPECT_GT(std::fabs(out - plainOut), 1e-7 * plainOut) << out << " against " << plainOut;
  }
}

// One size on the layered trench: the stack changes where the sediment
// comes from, not how much the flow takes. The first step's bed change is
// the two-layer bed's where that one's active layer holds the step (F 106
// 0.03: 2 652.5 kg eroded, pick-up at the equilibrium concentration
// everywhere), within 10 %, at the default active thickness of one grain
// (0.3 mm), with 5 inner iterations instead of 50 and with a thick active
// layer. The supply that reached one grain further below the bed in each
// inner iteration made the erosion a count of iterations: 34 kg at 5,
// 1 918 kg at 50, 2 330 kg at 500; and a column whose deposit outgrew the
// grain picked nothing up.
TEST(MultiLayerCase, OneSizeErodesTheLayeredTrenchAsTheTwoLayerBedWhateverTheLayersAndIterations) {
  auto firstStep = [](const std::string& layers, const std::string& extra) {
    CaseDir dir;
    writeTrenchProject(dir, reducedControl("dredged-trench", {{"F 37 ", layers + "\nF 255 5\n" + extra},
                                                              {"K 1 ", "K 1 1"},
                                                              {"P 10", ""}}));
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const auto rows = sedimentBalanceRows(dir.boogie());
    EXPECT_EQ(rows.size(), 2u) << dir.boogie();
    return rows.empty() ? 0.0 : std::stod(rows[0][5]);
  };
  const double twoLayer = firstStep("F 37 2", "F 106 0.03");
  ASSERT_LT(twoLayer, -1000.0);
  for (const std::string extra : {"", "F 4 0.5 5 0.01", "F 106 0.03"}) {
    SCOPED_TRACE(extra.empty() ? "the default active thickness" : extra);
    EXPECT_NEAR(firstStep("F 37 3\nF 134 4", extra), twoLayer, 0.1 * std::fabs(twoLayer));
  }
  // The two-layer bed itself at its default active thickness of one grain:
  // capped at that layer, its first step took 268 kg.
  EXPECT_NEAR(firstStep("F 37 2", ""), twoLayer, 0.1 * std::fabs(twoLayer));
  // Fixed bed values (F 37 1) hold the bottom cells at the bed's own value,
  // which takes more (3 353 kg with F 106 0.03); capped at one grain the
  // first step took 268 kg there too.
  const double fixedThick = firstStep("F 37 1", "F 106 0.03");
  ASSERT_LT(fixedThick, -1000.0);
  EXPECT_NEAR(firstStep("F 37 1", ""), fixedThick, 0.1 * std::fabs(fixedThick));
}

// One size on the two-layer bed over 300 s of the trench: the bed change is
// the flow's, not a count of steps. Capped at an active layer of one grain
// per step, ten steps of 30 s took 1 561 kg and five of 60 s 530 kg; now
// 6 746 and 6 763 kg (F 37 1: 7 850 and 7 880 kg).
TEST(MultiLayerCase, OneSizeOnTheTwoLayerBedErodesTheSameOverAFixedTimeWhateverTheStep) {
  auto change = [](const std::string& method, const std::string& steps, const std::string& f33) {
    CaseDir dir;
    writeTrenchProject(dir, reducedControl("dredged-trench", {{"F 37 ", method + "\nF 255 5"},
                                                              {"K 1 ", steps},
                                                              {"F 33 ", f33},
                                                              {"P 10", ""}}));
    EXPECT_EQ(dir.run({"OMP_WAIT_POLICY=passive"}), 1) << dir.boogie();
    const auto rows = sedimentBalanceRows(dir.boogie());
    return rows.empty() ? 0.0 : std::stod(rows[rows.size() - 2][5]);
  };
  for (const std::string method : {"F 37 2", "F 37 1"}) {
    SCOPED_TRACE(method);
    const double long60 = change(method, "K 1 5", "F 33 60.0 20");
    ASSERT_LT(long60, -3000.0);
    EXPECT_NEAR(change(method, "K 1 10", "F 33 30.0 20"), long60, 0.03 * std::fabs(long60));
  }
}

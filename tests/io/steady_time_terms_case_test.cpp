// The terms over a time step that a steady flow (F 33 not given, its step
// 1e-20) would reach: the time terms of the surface-height equations are
// left out there and the reading says so; the pseudo step of the
// semi-implicit surface needs F 292; the groundwater of letter G needs a
// time step. Each control reads no grid: the reading alone decides.
#include <gtest/gtest.h>

#include <string>

#include "support/case_runner.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const char* const kLeftOut =
    "a steady flow has no time step (F 33 gives none), and the term would hold every level where it starts: it is "
    "left out";

}  // namespace

// Each row: the surface method and the option; the warning it gets in a
// steady flow (nullptr: none) and whether a transient flow (F 33 1 10) or a
// fixed lid (K 2 0 0) silences it.
TEST(SteadyTimeTerms, SurfaceTimeTermsAreLeftOutAndSaySo) {
  const std::string f405 = std::string("Warning for F 405 in control: F 405 2 adds its time term over the time step to "
                                       "the surface-height equation of F 36 7; ") +
                           kLeftOut + ", and F 405 changes nothing\n";
  const std::string f405nine = std::string("Warning for F 405 in control: F 405 1 adds its time term over the time "
                                           "step to the surface-height equation of F 36 9; ") +
                               kLeftOut + ", and F 405 changes nothing\n";
  const std::string f322four = std::string("Warning for F 322 in control: F 322 7 adds a time term over the time step "
                                           "to the surface-height equation of F 36 4; ") +
                               kLeftOut + ", and F 322 7 changes nothing\n";
  const std::string casulli = std::string("Warning for F 322 in control: F 322 1 adds the storage of the "
                                          "semi-implicit surface of F 36 9 over the time step; ") +
                              kLeftOut + ", and F 322 changes nothing (2 takes the pseudo time step of F 292)\n";
  const std::string froude = std::string("Warning for F 322 in control: F 322 5 adds the storage of the semi-implicit "
                                         "surface of F 36 9 over the time step; ") +
                             kLeftOut + ", and only its Froude share acts\n";
  const struct {
    const char* name;
    std::string control;
    std::string said;  // empty: no warning for F 405 or F 322
  } rows[] = {
      {"F 405 under F 36 7", "F 36 7\nF 405 2\n", f405},
      {"F 405 under F 36 9", "F 36 9\nF 405 1\n", f405nine},
      {"F 405 under F 36 7 of F 323 1", "F 36 7\nF 323 1\nF 405 2\n", f405},
      {"F 405 under F 36 4, which does not read it", "F 36 4\nF 405 2\n", ""},
      {"F 322 7 under F 36 4", "F 36 4\nF 322 7 0\n", f322four},
      {"F 322 1 under F 36 4 (a Froude term)", "F 36 4\nF 322 1 0\n", ""},
      {"F 322 1 of the semi-implicit surface", "F 36 9\nF 323 1\nF 322 1 0\n", casulli},
      {"F 322 5 of the semi-implicit surface", "F 36 9\nF 323 1\nF 322 5 0\n", froude},
      {"F 322 2 over the pseudo step", "F 36 9\nF 323 1\nF 322 2 0\nF 292 0 1.0\n", ""},
  };
  // The lines of this rule; F 405 under a method that has no nine-point
  // equation is named by the reading's own line of what it needs (the table
  // of ControlValuesNamed), whatever the flow.
  const auto timeTermLines = [](const std::string& boogie, const char* option) {
    return count(boogie, std::string("Warning for ") + option) -
           count(boogie, " changes nothing: it adds its time term to the nine-point");
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string base = "T silentcase\nF 2 W\nF 91 21 6\n" + row.control;
    const CaseResult steady = runControl(base);
    EXPECT_EQ(timeTermLines(steady.boogie, "F 405") + count(steady.boogie, "Warning for F 322 in control: F 322 "),
              row.said.empty() ? 0 : 1)
        << steady.boogie;
    if (!row.said.empty()) EXPECT_EQ(count(steady.boogie, row.said), 1) << steady.boogie;
    EXPECT_TRUE(steady.has("silentcase")) << steady.boogie;
    for (const char* quiet : {"F 33 1 10\n", "K 2 0 0\n"}) {
      const CaseResult r = runControl(base + quiet);
      EXPECT_EQ(row.said.empty() ? timeTermLines(r.boogie, "F 405") : count(r.boogie, row.said), 0)
          << quiet << r.boogie;
    }
  }
}

// The storage of F 322 2 (and of 3 in a transient flow) is taken over the
// pseudo time step of F 292: without one it is refused before the work.
TEST(SteadyTimeTerms, PseudoStepStorageWithoutF292IsRefused) {
  const std::string refusal =
      "Error for F 322 in control: F 322 %d takes the storage of the semi-implicit surface of F 36 9 over the pseudo "
      "time step of F 292 (its second value), and no F 292 gives one: the storage would hold every level where it "
      "starts. Give F 292 with a pseudo time step, or another value of F 322\n";
  auto said = [&](int v) {
    std::string s = refusal;
    s.replace(s.find("%d"), 2, std::to_string(v));
    return s;
  };
  const std::string base = "T silentcase\nF 2 W\nF 36 9\nF 323 1\nF 91 21 6\n";
  const struct {
    std::string extra;
    int refused;  // the value of F 322 named, 0: accepted
  } rows[] = {
      {"F 322 2 0\n", 2},
      {"F 322 3 0\nF 33 1 10\n", 3},
      {"F 322 2 0\nF 292 0 0.5\n", 0},
      {"F 322 3 0\nF 33 1 10\nF 292 0 0.5\n", 0},
      {"F 322 3 0\n", 0},  // steady: left out with a warning instead
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.extra);
    const CaseResult r = runControl(base + row.extra);
    if (row.refused) {
      EXPECT_EQ(r.status, 2) << r.boogie;
      EXPECT_TRUE(r.has(said(row.refused))) << r.boogie;
    } else {
      EXPECT_EQ(count(r.boogie, "Error for F 322"), 0) << r.boogie;
      EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    }
  }
}

// Letter G with F 262 1 solves the groundwater time step by time step: a
// steady run is refused before anything is made; a transient one, or the
// slide groundwater of F 262 2, is not.
TEST(SteadyTimeTerms, GroundwaterOfLetterGNeedsATimeStep) {
  const std::string refusal =
      "Error for F 262 in control: run letter G (F 262 1) solves the groundwater levels time step by time step, with "
      "the storage of each column over the time step of F 33, and the run is steady (F 33 gives no time step): the "
      "storage would hold every level where it starts. Give F 33 a time step above 1e-08 s\n";
  const CaseResult steady = runControl("T silentcase\nF 2 G\nF 262 1 1e-4\nK 1 99 100\n");
  EXPECT_EQ(steady.status, 2) << steady.boogie;
  EXPECT_TRUE(steady.has(refusal)) << steady.boogie;
  for (const char* control : {"T silentcase\nF 2 G\nF 262 1 1e-4\nF 33 100000 40\nK 1 99 100\n",
                              "T silentcase\nF 2 G\nF 262 2 1e-4\nK 1 99 100\n"}) {
    const CaseResult r = runControl(control);
    EXPECT_EQ(count(r.boogie, "Error for F 262"), 0) << r.boogie;
  }
}

// The groundwater of the slides (F 262 2) keeps its start levels in a
// steady run where the slide loop of F 289 5 or the slide step of letter D
// (with F 289 4 or 5) without steps of its own (F 326) calls it: named, the
// run goes on. Where nothing computes the levels the reading says that
// instead (see ControlValuesNamed).
TEST(SteadyTimeTerms, SlideGroundwaterOfASteadyRunSaysItKeepsItsStart) {
  const std::string warning =
      "Warning for F 262 in control: F 262 2 solves the groundwater levels of the slides in steps over the time step "
      "of F 33, ";
  const std::string kept =
      ", and the run is steady (F 33 gives no time step): the levels keep their start (the file wlinit or the water "
      "surface), held at the water level under wet columns and capped at the ground\n";
  const struct {
    std::string control;
    const char* why;  // nullptr: no warning
  } rows[] = {
      {"F 2 W\nF 262 2 1e-4\nF 289 5 0 0 0\n",
       "which the slide time loop of F 289 5 calls in each outer iteration of letter W"},
      {"F 2 D\nF 262 2 1e-4\nF 289 4 0 0 0\n",
       "which the slide step of letter D takes where F 326 gives it no steps of its own"},
      {"F 2 D\nF 262 2 1e-4\nF 289 5 0 0 0\n",
       "which the slide step of letter D takes where F 326 gives it no steps of its own"},
      {"F 2 D\nF 262 2 1e-4\nF 289 4 0 0 0\nF 326 0.25 3\n", nullptr},
      {"F 2 D\nF 262 2 1e-4\nF 289 4 0 0 0\nF 33 1.0 2\n", nullptr},
      {"F 2 WD\nF 262 2 1e-4\nF 289 5 0 0 0\nF 33 1.0 2\n", nullptr},
      {"F 2 D\nF 262 1 1e-4\n", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    const CaseResult r = runControl("T silentcase\n" + row.control);
    if (row.why)
      EXPECT_EQ(count(r.boogie, warning + row.why + kept), 1) << r.boogie;
    else
      EXPECT_EQ(count(r.boogie, "Warning for F 262 in control: F 262 2"), 0) << r.boogie;
  }
}

// The storage of F 296 2 and 3 and the damping of F 419 divide the pressure
// correction's terms by the time step: a steady flow of letter W is refused
// before the work; a transient one, the values that take no time step, and
// a driver that takes no F 419 are not.
TEST(SteadyTimeTerms, PressureCorrectionStorageOverTheTimeStepNeedsOne) {
  auto refusal = [](int number, int value, const char* term) {
    const std::string n = std::to_string(number);
    return "Error for F " + n + " in control: F " + n + " " + std::to_string(value) + " adds " + term +
           " to the pressure correction over the time step, and run letter W computes a steady flow (F 33 gives no "
           "time step): the term would outweigh the rest of the correction some 1e20 times, hold every level where "
           "it starts, and the flow would not converge. Give F 33 a time step, or leave out F " +
           n + "\n";
  };
  const std::string storage = "the storage of each column", damping = "the damping of the surface";
  const struct {
    std::string extra;
    std::string said;  // empty: accepted
  } rows[] = {
      {"F 296 2\n", refusal(296, 2, storage.c_str())},
      {"F 296 3\n", refusal(296, 3, storage.c_str())},
      {"F 419 1\n", refusal(419, 1, damping.c_str())},
      {"F 419 3\n", refusal(419, 3, damping.c_str())},
      {"F 296 2\nF 33 1 10\n", ""},
      {"F 419 2\nF 33 1 10\n", ""},
      {"F 296 1\n", ""},
      {"F 296 4\n", ""},
      {"F 419 1\nF 68 1\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.extra);
    const CaseResult r = runControl("T silentcase\nF 2 W\nF 36 4\nF 91 21 6\nF 206 0\n" + row.extra);
    if (!row.said.empty()) {
      EXPECT_EQ(r.status, 2) << r.boogie;
      EXPECT_TRUE(r.has(row.said)) << r.boogie;
    } else {
      EXPECT_EQ(count(r.boogie, "Error for F 296") + count(r.boogie, "Error for F 419"), 0) << r.boogie;
    }
  }
}

// Letter L integrates the shallow-water equations over the time step: a
// steady run is refused before the work, a transient one is not.
TEST(SteadyTimeTerms, ShallowWaterOfLetterLNeedsATimeStep) {
  const std::string refusal =
      "Error for F 311 in control: run letter L integrates the shallow-water equations of F 311 in K 1 explicit "
      "steps of the time step of F 33, and the run is steady (F 33 gives no time step): every step would leave the "
      "depths and discharges as they are. Give F 33 a time step above 1e-08 s\n";
  const CaseResult steady = runControl("T silentcase\nF 2 L\nF 311 1\nK 1 20\n");
  EXPECT_EQ(steady.status, 2) << steady.boogie;
  EXPECT_TRUE(steady.has(refusal)) << steady.boogie;
  for (const char* control : {"T silentcase\nF 2 L\nF 311 1\nK 1 20\nF 33 0.01 1\n", "T silentcase\nF 2 W\nF 311 1\n"}) {
    const CaseResult r = runControl(control);
    EXPECT_EQ(count(r.boogie, "Error for F 311 in control: run letter L"), 0) << r.boogie;
  }
}

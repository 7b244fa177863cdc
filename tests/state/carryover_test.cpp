// A steady run has no previous-step fields, also when its free surface moves:
// nothing blends with a previous step (the damping of F 291 and F 235 10
// leaves its velocities as they are), and only the carry-over of the fields
// to a regenerated grid gets arrays of its own, lent to the carry-over while
// a surface move makes the grid anew. A transient run keeps its previous-step
// fields and is damped.
#include <gtest/gtest.h>

#include "flow/cellequations.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/carryover.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/flow_grid.h"
#include "support/in_dir.h"

namespace {

struct RunKind {
  const char* name;
  double timeStep;
  int roof, iSurface;
  bool previousStep, carry;  // which arrays exist
};
const RunKind kKinds[] = {
    {"steady under a fixed lid", 1e-20, 0, 0, false, false},
    {"steady with a moving surface", 1e-20, 1, 1, false, true},
    {"transient with a moving surface", 1.0, 1, 1, true, false},
};

void setKind(const RunKind& k) {
  TimeStep = k.timeStep;
  FlagRoof = k.roof;
  iSurf = k.iSurface;
}

}  // namespace

TEST(SteadyCarryOver, OnlyTransientRunsHavePreviousStepFields) {
  for (const RunKind& k : kKinds) {
    SCOPED_TRACE(k.name);
    InProjectDir p;
    setKind(k);
    ASSERT_TRUE(FlowGrid::box(4, 2).build());
    EXPECT_EQ(Cxvel_old != nullptr, k.previousStep);
    EXPECT_EQ(Cconc_old != nullptr, k.previousStep);
    EXPECT_EQ(CinvAp_old != nullptr, k.previousStep);
    EXPECT_EQ(Cxvel_carry != nullptr, k.carry);
    EXPECT_EQ(Cconc_carry != nullptr, k.carry);
  }
}

TEST(SteadyCarryOver, TheCarryOverArraysAreLentOnlyWhileTheGridIsMadeAnew) {
  InProjectDir p;
  setKind(kKinds[1]);
  ASSERT_TRUE(FlowGrid::box(4, 2).build());
  {
    const SteadyCarryOver carry;
    EXPECT_EQ(Cxvel_old, Cxvel_carry);
    EXPECT_EQ(CinvAp_old, CinvAp_carry);
    EXPECT_EQ(Cconc_old, Cconc_carry);
  }
  EXPECT_EQ(Cxvel_old, nullptr);
  EXPECT_EQ(Cepsilon_old, nullptr);
  EXPECT_EQ(Cconc_old, nullptr);
}

TEST(SteadyCarryOver, TheCarryOverLendsNothingInATransientRun) {
  InProjectDir p;
  setKind(kKinds[2]);
  ASSERT_TRUE(FlowGrid::box(4, 2).build());
  double* const own = Cxvel_old;
  { const SteadyCarryOver carry; }
  EXPECT_EQ(Cxvel_old, own);
}

// Velocities 1 m/s, the previous step at rest, every cell steep (bottom area
// twice its plan area) and a triangle cell: F 291 1 and F 235 10 blend them
// with the previous step in a transient run and leave them in a steady one,
// whether its surface moves or not.
TEST(SteadyCarryOver, ASteadyRunIsNotDamped) {
  for (const RunKind& k : kKinds) {
    for (const bool triangles : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (triangles ? ", F 235 10" : ", F 291 1"));
      InProjectDir p;
      setKind(k);
      if (triangles)
        FlagCorrTrekant = 10;
      else
        FlagDamp1 = 1;
      ASSERT_TRUE(FlowGrid::box(4, 2).build());
      ASSERT_NE(Ctrekant, nullptr);
      if (triangles)
        for (int c = 1; c <= NoCells; ++c) Ctrekant[c] = 1;
      else
        for (int b = 1; b <= NoBCells; ++b) Barea[b] *= 2.0;
      for (int c = 1; c <= NoCells; ++c) Cxvel[c] = 1.0;
      dampWithPreviousStep(1);
      int damped = 0;
      for (int c = 1; c <= NoCells; ++c)
        if (Cxvel[c] != 1.0) ++damped;
      if (k.previousStep)
        EXPECT_EQ(damped, NoCells);
      else
        EXPECT_EQ(damped, 0);
    }
  }
}

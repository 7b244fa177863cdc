// Transport of the water-quality components in a given flow field: run letter
// C carries them through a frozen flow (one steady solution or a whole
// transient run), and every flow driver calls one pass of all components
// (carryComponents) in its iterations. Each component n is Equation 8 + n,
// built with the convection-diffusion coefficients of Equation 8, its
// sources and a transient term, and solved until a solver call no longer
// changes it; no residual or relaxation. In a transient step of a flow
// driver each cell's diagonal also takes its net outflow, so that the step
// keeps the component's mass whatever the flow's cells close.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/transient.h"
#include "flow/cellequations.h"
#include "flow/components.h"
#include "flow/components_hooks.h"
#include "flow/flow.h"
#include "flow/stages.h"
#include "grid/fieldmap.h"
#include "grid/geometry.h"
#include "state/log.h"
#include "state/logcount.h"
#include "physics/physics.h"
#include "solvers/solver.h"
#include "solvers/stencils.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/startup.h"
#include "state/surfacemethods.h"

ComponentDriverCalls defaultComponentDriverCalls() {
  ComponentDriverCalls t{};
  t.compSource = CompSource;
  t.solver = solver;
  return t;
}

ComponentDriverCalls componentDriverCalls = defaultComponentDriverCalls();

namespace {

// The second-neighbour coefficients take part when the scheme of Equation 8
// (with which the coefficients were built) is the second-order one and the
// arrays exist.
bool secondNeighbours() { return sou[8] == 1 && Caee && Caww && Cann && Cass && Catt && Cabb; }

// The components the arrays hold.
int componentCount() { return Ccomp ? NoComponents : 0; }

// Cap := the sum of the neighbour coefficients on first..last. Built afresh
// for every component, so that the inflow and fixed-value terms one
// component adds to Cap never reach the next one.
void neighbourDiagonal(int first, int last) { componentDiagonal(first, last, secondNeighbours()); }

// Csource := the old-time part of the transient term of component n (0 when
// steady), Cap += its diagonal part.
void timeTerm(int n, int first, int last) {
  if (!transientRun() || !Ccomp_old) {
    for (int c = first; c <= last; ++c) Csource[c] = 0.0;
    return;
  }
  const double* old = Ccomp_old[n];
  for (int c = first; c <= last; ++c) {
    const double a = 1000.0 * Cvol[c] / TimeStep;
    Cap[c] += a;
    Csource[c] = a * old[c];
  }
}

// The water a cell's faces take out less what they bring in (kg/s), from the
// face fluxes as they stand: the cell's mass defect with its sign turned.
double netOutflow(int c) {
  return Fflux[Cflatee[c]] - Fflux[Cflatew[c]] + Fflux[Cflaten[c]] - Fflux[Cflates[c]] + Fflux[Cflatet[c]] -
         Fflux[Cflateb[c]];
}

// The neighbour sums alone keep a component's mass only where the face
// fluxes close every cell. A flow within its iterations leaves each cell a
// defect (a start from rest, a pressure correction not yet converged, the
// column fluxes of the hydrostatic driver), and a component carried by it
// would be made or lost in proportion: the cell's net outflow through its
// faces on the diagonal makes what a face takes out of one cell exactly what
// it brings to the next. The faces of the discharge groups carry no flux: an
// inflow cell's diagonal takes the group's water off again where the inflow
// term adds it with the group's concentration (the water of a group that
// gives the component none comes in clean), and a cell beside an outflow
// face lets out what its other faces leave it (the sums alone). A steady
// computation keeps the sums alone, so that a converged flow carries its
// inflow concentration unchanged to the outlet; where the surface moves in
// time the fluxes also carry the cells' change of volume, which the sums
// alone account for.
bool componentsTakeNetOutflow() { return transientRun() && !surfaceMoves(); }

void addNetOutflow(int first, int last, int comp) {
  for (int c = first; c <= last; ++c)
    if (!(Cinout && Cinout[c] < 0)) Cap[c] += netOutflow(c);
  subtractGroupInflowWater(first, last, comp);
}

// A component's equation is solved on until a solver call changes no cell by
// more than this share of the field's largest value, or after
// kComponentSolverCalls calls.
constexpr double kComponentSolvedShare = 1e-6;
constexpr int kComponentSolverCalls = 400;

// The largest change the last solver call made to a component's field that
// the last pass left unsolved, and that component (0 and -1 when every one
// was solved).
double unsolvedShare = 0.0;
int unsolvedComponent = -1;

// The field before a solver call, to measure what the call changed.
std::vector<double> componentBefore;

// The largest change of the field at Cf over the cells since `before`,
// against the field's largest value.
double largestShareChanged(const std::vector<double>& before) {
  double change = 0.0, size = 0.0;
  const int n = static_cast<int>(before.size()) - 1;
  for (int c = 1; c <= n; ++c) {
    change = std::max(change, std::fabs(Cf[c] - before[c]));
    size = std::max(size, std::fabs(Cf[c]));
  }
  return size > 0.0 ? change / size : change;
}

// Sources of component n, the nesting terms, the net outflow of the cells
// carryFirst..carryLast (none when carryFirst > carryLast), and the solver
// calls on its field: two at least, and on until the equation is solved.
// Two calls (of one sweep each by default) leave a front far from its
// solution: what the cells then hold is not what came in less what left (the
// depth-averaged drivers, which carry the components once a step, kept 55 to
// 70 % of it), while the solved equation keeps the mass its fluxes carry.
void solveComponent(int n, bool nestAfter, int carryFirst = 1, int carryLast = 0) {
  Equation = 8 + n;
  if (!nestAfter && NoNestflater > 0) nestsource();
  componentDriverCalls.compSource();
  if (nestAfter && NoNestflater > 0) nestsource();
  if (carryFirst <= carryLast) addNetOutflow(carryFirst, carryLast, n);
  Cf = Ccomp[n];
  componentDriverCalls.solver();
  componentDriverCalls.solver();
  componentBefore.resize(static_cast<std::size_t>(NoCells) + 1);
  double changed = 0.0;
  for (int call = 2; call < kComponentSolverCalls; ++call) {
    std::copy(Cf, Cf + NoCells + 1, componentBefore.begin());
    componentDriverCalls.solver();
    changed = largestShareChanged(componentBefore);
    if (changed <= kComponentSolvedShare) return;
  }
  if (changed > unsolvedShare) {
    unsolvedShare = changed;
    unsolvedComponent = n;
  }
}

}  // namespace

void componentDiagonal(int first, int last, bool second) {
  if (qnListsExist()) {
    // The solver reads the lists in place of the listed sides' own terms.
    for (int c = first; c <= last; ++c) {
      Cap[c] = horizontalCoefficientSum(c, second) + Cat[c] + Cab[c];
      if (second) Cap[c] += Catt[c] + Cabb[c];
    }
  } else {
    for (int c = first; c <= last; ++c) {
      Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
      if (second) Cap[c] += Caee[c] + Caww[c] + Cann[c] + Cass[c] + Catt[c] + Cabb[c];
    }
  }
}

void carryComponents(int first, int last, int firstFace, int lastFace) {
  Equation = 8;
  GammaCalc(first, last);
  // The face fluxes are the flow's own, as its pressure correction or its
  // column closure left them: fluxes made again from the velocities would
  // not close the cells that the water passes. Nested blocks take their
  // fluxes from the parent's values, copied into their cells just before.
  if (NoNestflater > 0) waterflow(firstFace, lastFace);
  coeff_make(firstFace, lastFace);

  unsolvedShare = 0.0;
  unsolvedComponent = -1;
  const int components = componentCount();
  for (int n = 0; n < components; ++n) {
    neighbourDiagonal(first, last);
    if (transientRun() && Ccomp_old) Cf_old = Ccomp_old[n];
    timeTerm(n, first, last);
    if (componentsTakeNetOutflow())
      solveComponent(n, false, first, last);
    else
      solveComponent(n, false);
  }
}

void warnUnsolvedComponents() {
  if (unsolvedComponent < 0) return;
  const int n = unsolvedComponent;
  const double changed = unsolvedShare;
  unsolvedShare = 0.0;
  unsolvedComponent = -1;
  // Said once per log.
  static bool warned = false;
  static unsigned warnedLog = 0;
  if (warned && warnedLog == logGeneration()) return;
  warned = true;
  warnedLog = logGeneration();
  logf("Warning: the equation of water-quality component %d was not solved at the end of iteration (time step) %d: "
       "after %d solver calls a call still changed its field by %.3g of its largest value (solved below %g), so "
       "that what its cells hold may differ from what came in less what left; a shorter time step (F 33) lets it "
       "settle\n",
       n, Iter, kComponentSolverCalls, changed, kComponentSolvedShare);
}

bool componentFilesDue() { return NoComponents > 0 && Ccomp && PrintComp != 0 && multipleOf(Iter, PrintComp); }

void Components() {
  logf("Started components\n");
  metric();
  startup();
  // The work ranges of the run control, as a flow computation sets them: the
  // letter may come straight after the grid.
  computeWCStart();

  // A flow that was never computed or read: the discharges and inflow marks
  // of the groups, and the face fluxes of the start velocities.
  if (FlagInitialized == 0) {
    Equation = 1;
    boundary();
    waterflow(WFStart, WFEnd);
    FlagInitialized = 1;
  }

  // One set of convection-diffusion coefficients serves every component and
  // every pass. The top cells exchange nothing through the water surface.
  Equation = 8;
  GammaCalc(WCStart, WCEnd);
  for (int c = WCStart < 1 ? 1 : WCStart; c <= WCEnd && c <= NoCells; ++c) Cap[c] = 0.0;
  stimet = 0.0;
  coeff_make(WFStart, WFEnd);
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellt[c] == 0) Cat[c] = 0.0;

  if (transientRun() && TimePrintNo > 0) truncateTimeo();

  // A transient computation starts from zero concentrations, whatever an
  // initial distribution set; only the fields a `compres` restart gave are
  // kept, since zeroing them would throw away the state the run continues.
  const int components = componentCount();
  if (transientRun() && FlagReadCompres == 0)
    for (int n = 0; n < components; ++n)
      for (int c = 1; c <= NoCells; ++c) Ccomp[n][c] = 0.0;
  const int passes = transientRun() ? iterGlobalMax : 1;
  double* const entryCf = Cf;
  char text[200];
  for (int p = 0; p < passes; ++p) {
    unsolvedShare = 0.0;
    unsolvedComponent = -1;
    if (transientRun()) {
      if (Ccomp_old)
        for (int n = 0; n < components; ++n)
          for (int c = 1; c <= NoCells; ++c) Ccomp_old[n][c] = Ccomp[n][c];
      stimet += TimeStep;
    }
    for (int q = 0; q < TransInnerIter; ++q)
      for (int n = 0; n < components; ++n) {
        std::snprintf(text, sizeof text, "Loop0 %d %d %d", p, q, n);
        setMessage(text);
        neighbourDiagonal(1, NoCells);
        timeTerm(n, 1, NoCells);
        solveComponent(n, true);
        Cf = entryCf;
      }
  }
  warnUnsolvedComponents();
}

void SimpleComponents() {
  double* const entryCf = Cf;
  double* const entryCfOld = Cf_old;
  const int first = WCStart < 1 ? 1 : WCStart, last = WCEnd > NoCells ? NoCells : WCEnd;
  carryComponents(first, last, WFStart < 1 ? 1 : WFStart, WFEnd > NoSurfaces ? NoSurfaces : WFEnd);
  Cf = entryCf;
  Cf_old = entryCfOld;
}

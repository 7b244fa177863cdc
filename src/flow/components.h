// Water-quality components: their source terms and the transport drivers
// (run letter C, and the component pass of the hydrostatic driver).
// Components() is declared with the flow drivers in flow/flow.h.
#pragma once

// Sources, inflows and reaction terms of the component Equation - 8, added to
// Cap and Csource of the cells 1..NoCells.
void CompSource();
// The light-dependent biology terms, called from CompSource.
void CompSourceAlgae();
// The component pass of the hydrostatic driver after each outer iteration.
void SimpleComponents();
// One transport step of every component over the cells first..last, with
// the coefficients of the faces firstFace..lastFace made from the face
// fluxes the flow left: the component pass of every flow driver. Cf and
// Cf_old are left on the last component's rows.
void carryComponents(int first, int last, int firstFace, int lastFace);
// Whether P 9 asks for the component files after this outer iteration (time
// step): every driver asks it once a step, after its inner iterations.
bool componentFilesDue();
// After a step: a warning (once per log) when the step's last component
// pass left an equation unsolved after its largest number of solver calls.
void warnUnsolvedComponents();
// Cap := the sum of the neighbour coefficients of the component equation on
// first..last, the second neighbours with the second-order scheme and, on
// cells with quasi-neighbour lists, the list coefficients in place of the
// side's own: the diagonal of a conservative equation.
void componentDiagonal(int first, int last, bool second);
// Cap -= the water (kg/s) that the inflow terms of CompSource add to the
// diagonal of component comp in the cells first..last: the water of each
// group that brings the component a concentration, through its faces.
void subtractGroupInflowWater(int first, int last, int comp);

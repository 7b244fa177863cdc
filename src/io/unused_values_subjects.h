// The values that changed nothing in the run, by subject
// (io/unused_values_<subject>.cpp): the end-of-flow rules that
// warnOptionsThatMetNothing (io/unusedvalues.cpp) calls and unusedvalues.h
// does not name, and what they share.
#pragma once

// A flow of a later letter (W or S) of the run may still read a value that
// the letters so far did not.
bool laterFlowLetter();

// io/unused_values_drivers.cpp
// At the end of a flow: F 360, F 93, F 426, F 550 and F 136 whose rules met
// nothing in the run say that they changed nothing.
void warnFluxCorrUnmet();
void warnFroudeColumnsUnmet();
void warnPressureFilterUnmet();
void warnFlowDirectionsUnmet();
void warnPressureJumpsUnmet();

// io/unused_values_surface.cpp
// At the end of a flow: F 128 whose critical heads met nothing.
void warnCriticalHeadsUnmet();

// io/unused_values_sediment.cpp
// At the end of a flow: F 535 that held back no dune's height.
void warnKeptBedLevelUnmet();
void warnSandSlidesUnmet();

// io/unused_values_grid.cpp
// At the end of a flow: F 492's edge rules and F 102's shoreline columns
// where no grid of the run met them.
void warnEdgeRulesUnmet();
void warnShorelineStepUnmet();

// Options of the surface methods that no computation of the run takes.
#pragma once

// Writes "Warning for F nnn in control: ... changes nothing ..." for every
// data set of the table given with values other than its defaults that no
// surface method, driver or loop of this run reads, or whose values select
// no change, naming what it needs.
void warnOptionsNoComputationTakes();

// A computation of the run reads F 353: the kinematic surface routine (which
// damps its outflow levels under the default 1), or for 10 and 11 the tail
// of a move with the outflow group of G 6. Where none does, the reading has
// said so.
bool outletDampingReadByTheRun();

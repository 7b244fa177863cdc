// Options of the surface methods that no computation of the run takes.
#pragma once

// Writes "Warning for F nnn in control: ... changes nothing ..." for every
// data set of the table given with values other than its defaults that no
// surface method, driver or loop of this run reads, or whose values select
// no change, naming what it needs.
void warnOptionsNoComputationTakes();

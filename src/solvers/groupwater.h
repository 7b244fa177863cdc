// The water the discharge groups bring into or take out of the cells beside
// their faces, for drivers that close cell balances of their own.
#pragma once

#include <vector>

// Adds to Csource of every cell beside a group face the water (kg/s) the
// groups give it, as the pressure step adds it: the current discharges
// (DischargeArray refreshed), each group's distribution over its faces and,
// with the outlet conditions of F 181 and F 234, the outflow cells left free
// (their Csource set to 0, their pressure untouched). No other cell is
// written.
void addDischargeGroupWater();
// The same water per cell into w (w[c] kg/s for c = 0..NoCells, 0 where no
// group gives any), leaving Csource as it was: for the surface methods that
// count a top cell's inflow, whose group water reaches it by no face flux.
void dischargeGroupWaterOfCells(std::vector<double>& w);

// The water the discharge groups bring into or take out of the cells beside
// their faces, for drivers that close cell balances of their own.
#pragma once

// Adds to Csource of every cell beside a group face the water (kg/s) the
// groups give it, as the pressure step adds it: the current discharges
// (DischargeArray refreshed), each group's distribution over its faces and,
// with the outlet conditions of F 181 and F 234, the outflow cells left free
// (their Csource set to 0, their pressure untouched). No other cell is
// written.
void addDischargeGroupWater();

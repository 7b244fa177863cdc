// The water flux through each face of an inflow discharge group. The
// pressure step brings the water in this way and the sediment inflow books
// the same fluxes, so that the sediment equations see the water that enters.
#pragma once

#include <vector>

#include "state/records.h"

// The weight of a face cell centred at z above the bed zb in the
// logarithmic profile of F 202: ln(30 (z - zb) / ks), at least 1e-7. A
// roughness of 0 (or a weight that is not finite) gives every face the
// weight 1e-7, that is a uniform profile.
double logInflowWeight(double z, double zb, double ks);

// The logarithmic profile (F 202) over the faces of group G that together
// carry Q: flux[e] is the water through face e of the list. The lowest bed of
// the section starts the walk; with F 202 2 each bottom cell met sets the
// bed of its column. The list is walked from its last face to its first,
// twice, the second walk going on with the bed the first left.
void logInflowFluxes(const DischargeGroup& G, double Q, std::vector<double>& flux);

// The water through each face of an inflow group as the pressure step brings
// it in: the logarithmic profile with F 202, else spread by face area.
void inflowFaceFluxes(const DischargeGroup& G, double Q, std::vector<double>& flux);

// ---- The inflow speeds the inputs give the discharge groups ----

// A mean speed through an inflow group that no river or flume carries: a
// discharge written in l/s where m3/s is meant gives a thousand times the
// speed.
constexpr double kInflowSpeedBound = 20.0;

// The largest speed one input gives an inflow group with faces, and where it
// came from.
struct GivenInflowSpeed {
  int group = 0;
  double speed = 0.0;      // m/s
  double area = 0.0;       // m2, the faces of the group
  double discharge = 0.0;  // m3/s; 0 for a profile that gives the speed itself
  char source[96] = "";    // "F 237 1", "the timei record at 0 s", "point j = 2, k = 3 of the inflow file"
  const char* unit = "";   // what the input is given in
};

// Per input that brings water in (the discharge of the control file or of
// the grid file, the timei series, the inflow and cyclic profiles) and per
// inflow group with faces: the largest speed it gives. A discharge gives its
// mean speed Q / area over the faces of the group.
std::vector<GivenInflowSpeed> givenInflowSpeeds();
// The largest of them (group 0 when none).
GivenInflowSpeed largestGivenInflowSpeed();
// A speed beyond kInflowSpeedBound gets a warning, once per group and input
// in a run, naming the input, the group, its area, the speed and the unit the
// input is read in. Called when a flow computation starts.
void warnInflowSpeeds();
// A new run in the same process (tests) warns again.
void forgetInflowSpeedWarnings();

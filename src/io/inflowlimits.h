// The inflow concentrations the readers accept, in the control file (M data
// sets) and in the time series (`timei`): of a grain size a volume fraction,
// 0..1 as the fractions of N and the concentrations of G 12; of a
// water-quality component 0..1e6, the bound of the S values; the temperature
// (component 0 under F 67) may also lie below 0.
#pragma once

#include "state/options.h"

struct InflowLimits {
  double lo, hi;
  const char* quantity;  // "concentration" or "temperature"
  const char* range;     // the limits as the log names them
  bool component;
  bool holds(double v) const { return v >= lo && v <= hi; }
};

// A grain-size concentration.
inline InflowLimits grainSizeLimits() { return {0.0, 1.0, "concentration", "0..1", false}; }

// Entry k of an M data set: a water-quality component below NoComponents,
// else a grain size.
inline InflowLimits inflowEntryLimits(int k) {
  if (k >= NoComponents) return grainSizeLimits();
  if (k == 0 && TemperatureFlag == 1) return {-1e6, 1e6, "temperature", "-1e6..1e6", true};
  return {0.0, 1e6, "concentration", "0..1e6", true};
}

// After a divergence or a failed sediment step: an M data set that gives a
// grain size an inflow concentration above what a cell may hold (1.5 times
// F 256; the sediment computation resets a higher one) is the likely cause,
// and the log names it. True when one is named.
bool logInflowConcentrationCause();

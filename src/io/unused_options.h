// The rules of the options that change nothing in the run in hand, by subject
// (io/unused_options_<subject>.cpp): each subject's table of data sets, with
// what reads their values and the words that name it, and its rules beside
// the table. warnOptionsNoComputationTakes (io/kread_unused_options.cpp)
// judges them in one order.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "io/kread_checks_subjects.h"

namespace unusedoptions {

using controlchecks::fastDriverTakesTheFlow;
using controlchecks::mainDriverComputes;
using controlchecks::surfaceKeptByDriver;

// What the subjects share (io/unused_options_common.cpp).
bool never();
bool always();
// The run letters of the run, and those words as a row's context.
std::string letters();
std::string lettersContext();
// The surface methods.
bool heightEquations();
bool surfaceSolverSweeps();
bool driverTail();
bool backwaterCurve();
std::string surfaceContext();
std::string surfaceMoveContext();
// The drivers.
bool fastDriver();
bool fastKernelsOnly();
std::string driverContext();
std::string flowDriverContext();
// The sediment computations, the slides and the bed forms.
bool sedimentComputed();
bool sedimentLoop();
bool slides();
bool slideStepRuns();
std::string slideStepContext();
bool bedFormHeightsGiven();
std::string bedFormContext();
// The grid files and the nested blocks.
bool gridFileRead();
bool unstrucRead();
bool nestedBlocks();
std::string nestContext();
// The files beside the control file.
bool timeiBeside();
bool fileBeside(const char* name);
// The value a data set takes when it is not given.
double defaultOf(char letter, int number, std::size_t value);

struct UnusedOption {
  // The row's place in the order in which the log names the rows of every
  // subject (ascending, each place once).
  int place;
  char letter;
  int number;
  bool (*taken)();           // a computation of the run reads the values
  const char* needs;         // what reads them
  bool (*noChange)();        // the values given select no change (nullptr: none do)
  const char* noChangeWhy;   // why
  std::string (*context)() = surfaceContext;  // the options that decide `taken`, as this run has them
  int value = 0;  // 1 and above: the row judges that value of the data set alone, against the flows of the run
};

// The table of each subject.
std::span<const UnusedOption> driverRows();
std::span<const UnusedOption> surfaceRows();
std::span<const UnusedOption> turbulenceRows();
std::span<const UnusedOption> sedimentRows();
std::span<const UnusedOption> gridRows();
std::span<const UnusedOption> timeRows();
std::span<const UnusedOption> outputRows();

// The rules beside the tables.
// io/unused_options_drivers.cpp
void warnWallValueUnused();
void warnWallLawRemovalUnderFastDriver();
void warnFroudeValueUnused();
void warnQuasiNeighboursUnderColumnFlow();
void warnPressureVariantUnderStorage();
void warnInflowWithoutMomentum();
void warnScourFileOnly();
// io/unused_options_turbulence.cpp
void warnDiffusionThirdValue();
void warnStratificationIdle();
void warnSurfaceEpsilonGradient();
// io/unused_options_sediment.cpp
void warnBedFlagsAfterTheFirst();
void warnPorosityRuleIdle();
void warnLayerOptionsIdle();
void refuseSizesWithoutDiameter();
void warnSizesWithoutDiameter();
void warnThixoModesIdle();
// io/unused_options_output.cpp
void warnMorphStatisticsUnread();

}  // namespace unusedoptions

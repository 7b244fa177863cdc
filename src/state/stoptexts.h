#pragma once
// Refusals that the reading of the control file gives before the work and a
// flow driver or the sediment loop gives again when it starts (a run whose
// data sets were set otherwise than by the control file): one text each, so
// that the two places cannot drift apart.

inline constexpr const char* kF1QOnlyForGrid =
    "Error: The F 1 Q data set in the control file is only used when generating\n"
    "the grid. It is not used when running the program\n\n";
inline constexpr const char* kSedimentNeedsF37 =
    "In TOVAK 2 you have to specify a value on the F 37 data set \n"
    "in the control file to compute sediment transport\n\n";
inline constexpr const char* kSedimentNeedsTimeStep =
    "Error in control file. To do a transient sediment computation you have\n"
    "to include a time step in the control file, for example by using the \n"
    "F 33 data set\n\n";
inline constexpr const char* kTooManyGrainSizes = "Error- Increase nsm in utsc and recompile\n";
inline constexpr const char* kBedDefectNeedsProfiles =
    "Error in control file: If you use F 277 2, you also have to use F 453 with an integer above zero\n";
inline constexpr const char* kWaterFlowWithoutF37 =
    "Error in control file. The F 37 data set should not be used\n"
    "when computing only water flow (F 2 W)\n\n";

// Series files: the files a run writes a line at a time as it goes (the time
// series `timeo`, the residual history `trivik`, the statistics files of the
// sediment loop, the dune statistics, the profiles of `interres30` and
// `interres40`, `boogie.spe`, the surface trace `boogie-t`, `bag_res`,
// `bedtest`, `traceres`).
//
// They are files of the run as every other file (state/outfile.h), except
// that while a run is open they go to their side names "<name>.run" from the
// first line on, also where the name held no file before: a run that is
// killed or fails leaves every series of the earlier run as it was, and none
// under its own name half written. Opened first with "a", a side file starts
// as a copy of <name>, so that it grows what the earlier run left, as it
// always did.
#pragma once

#include <cstdio>
#include <string>

// The side name of a series file while a run is open.
std::string seriesSideName(const std::string& name);

// Opens a series file as openWrite does (close it with closeWrite or
// closeOutput), under its side name while a run is open. Null when it cannot
// be opened, and when a directory holds its own name (the name it would take
// at the end).
std::FILE* openSeries(const std::string& name, const char* mode);

// A run starts (beginRunFiles).
void beginSeriesRun();

// Ends the open run: endRunFiles (state/outfile.h). True in `keptSeries` when
// the files of a failed run were named in the log.
int endSeriesRun(int status, bool* keptSeries = nullptr);

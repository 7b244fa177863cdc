// Series files: the files a run writes a line at a time as it goes (the time
// series `timeo`, the residual history `trivik`, the statistics files of the
// sediment loop, `bag_res`, `bedtest`).
//
// While a run is open (beginSeriesRun), a series file is written under its
// side name "<name>.run": opened with "w" it starts empty there; opened first
// with "a" it starts as a copy of <name>, so that it grows what the earlier
// run left, as it always did. endSeriesRun closes the run: a normal end
// (status 0 or 1) gives every side file its own name, so that a good run
// leaves the files it always left; a failed end leaves the series of the
// earlier run as they were and says in `boogie`
//   "The series of the failed run is written to <side names>; the series
//    files of the earlier run are left as they were"
// Outside a run (a single writer called on its own) a series file is written
// under its own name.
#pragma once

#include <cstdio>
#include <string>

// The side name of a series file while a run is open.
std::string seriesSideName(const std::string& name);

// Opens a series file as openWrite does (state/outfile.h; close it with
// closeWrite or closeOutput), under its side name while a run is open. Null
// when it cannot be opened, and when a directory holds its own name (the
// name it would take at the end).
std::FILE* openSeries(const std::string& name, const char* mode);

// A run starts: series files go to their side names until endSeriesRun.
void beginSeriesRun();

// Ends the open run (nothing when none is open) with the process status it
// ends with and returns that status: 0 and 1 give the side files their own
// names (a name that cannot be given is an error in `boogie` and the status
// becomes kWriteFailed); any other status keeps the earlier files and logs
// where the run's own series are (when it wrote any). True in `keptSeries`
// when that line was logged.
int endSeriesRun(int status, bool* keptSeries = nullptr);

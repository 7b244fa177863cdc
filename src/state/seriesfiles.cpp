/*
 * Passes series-file naming, opening, run start and run end to the general output-file routines,
 * keeping no state.
 */
#include "state/seriesfiles.h"

#include "state/outfile.h"

std::string seriesSideName(const std::string& name) { return sideName(name); }

std::FILE* openSeries(const std::string& name, const char* mode) { return openWriteAside(name, mode); }

void beginSeriesRun() { beginRunFiles(); }

int endSeriesRun(int status, bool* keptSeries) { return endRunFiles(status, keptSeries); }

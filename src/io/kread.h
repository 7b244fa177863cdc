// The reader of the control file.
#pragma once

#include <cstddef>
#include <vector>

#include "state/scanner.h"

// Reads `control`: truncates the log, writes the banner, assigns every default,
// reads the data sets (first pass), checks them and prepares the block grid.
// Ends the process on refused input.
void kread();

// The files that data sets of the control file make (F 293: the residual
// history `trivik` with its header line), made once the reading and the
// allocation of the arrays have passed: a refused control file leaves none.
void createControlOutputFiles();

// The first pass over a control text, on its own (tests use it on a string).
void readControlFirstPass(Scanner& s);

// Every default and initial value, as before the control file is read.
void setControlDefaults();

// What runs after the first pass: the combination checks, the thread count,
// the block-grid arrays, the second pass and the side files.
void kreadAfterFirstPass();

namespace controlchecks {
// Before a flow of letter W, on the grid it computes on: the piezometric
// pressure forces of F 114 1 and 2 without the weight of the water in the
// pressures are refused where a grid line slopes.
void refusePiezometricForceOnSlopingGrid();
}  // namespace controlchecks

// Positions just after the B letters that the first pass met between data
// sets: the second pass reads the B data sets there, so that both passes share
// one grammar (a B inside values, the run letters or a title starts nothing).
inline std::vector<std::size_t> bLetterPositions;

// Where the control file last gives a data set (the byte position of its
// letter), or std::string::npos when it does not give it.
std::size_t dataSetGivenAt(char letter, int number);

// The first value of the line that last gives a data set, read as an
// integer from the control file while kread checks it; false when the file
// does not give the data set, or no control file is being checked.
bool givenFirstInt(char letter, int number, int& value);

// Refuses a data set for a cause that only the whole file tells, naming the
// line where the data set was last given (refuseDataSets of
// io/controllines.h with this one data set; a combination names all of its
// data sets there).
[[noreturn]] void refuseGivenDataSet(char letter, int number, int status, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// Turns the scanner takes in the first pass before it stops.
constexpr int kFirstPassTurns = 30000;

// The lines of the control file that give its data sets, for the checks made
// once the whole file is read: a refusal of a combination names the line of
// every data set it names, as a refusal at reading names the line it reads.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

// A data set that a refusal names: its letter and number (for N the
// distribution, for L 0). `record` 0 stands for the last line that gives the
// data set (the line whose values the run takes); k >= 1 for the k-th line
// that gives it, the k-th record of a data set that adds one per line (W 4,
// W 6, W 7). `ifGiven`: the data set is one of several that may cause the
// refusal, and is named only when the file gives it.
struct NamedDataSet {
  char letter = 0;
  int number = 0;
  int record = 0;
  bool ifGiven = false;
};

// The byte position of the letter of the named line, or std::string::npos
// when the control file does not give the data set (or has fewer records).
std::size_t namedDataSetAt(const NamedDataSet& d);

// The data set that gives the number of grain sizes: F 79 when it stands
// after G 1 in the file, else G 1.
NamedDataSet grainSizesDataSet();

// Refuses a combination that the whole control file tells: the message (the
// run's error), then for each named data set, in the order named, the place
// line "At line <n> of the control file: <text of the line>" (once per line),
// or "<letter> <number> is not given in the control file: its default
// holds". Outside kread, where no control file is being checked, the
// message alone.
[[noreturn]] void refuseDataSets(std::initializer_list<NamedDataSet> sets, int status, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// The same for a list that the check builds (the lines of a distribution of
// N data sets).
[[noreturn]] void refuseDataSetList(const std::vector<NamedDataSet>& sets, int status, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// How many lines of the control file give the data set.
int givenLineCount(char letter, int number);

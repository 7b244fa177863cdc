// The control file as a table of data sets.
//
// One DataSet row per data set: its number, the values it reads (each with its
// target, type and default), the bounds of the accepted values, the refusal
// message and status, and two optional hooks: `reader` replaces the plain
// value reading (strings, records added to lists), `after` runs when the
// values have been accepted (side effects, special checks). The defaults,
// the reader `kread`, the writer of control.new and the table-driven tests all
// read the same rows.
//
// Each family of data sets has its own file src/io/datasets_<family>.cpp that
// returns its rows; see datasetFamilies() in kread.cpp.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "state/scanner.h"

enum class VType : char { Int, Double, Char };

struct Value {
  VType type;
  void* target;
  double def;  // default; for Char the character code
  // The factor the reading applies to a given value before the run holds it
  // (the data set's hook multiplies); messages divide it out again.
  double heldScale = 1.0;
};

inline Value I(int& v, int def) { return {VType::Int, &v, static_cast<double>(def)}; }
inline Value D(double& v, double def) { return {VType::Double, &v, def}; }
inline Value C(char& v, char def) { return {VType::Char, &v, static_cast<double>(static_cast<unsigned char>(def))}; }
// A value held `scale` times the number given (the default is held as it is).
inline Value heldTimes(Value v, double scale) {
  v.heldScale = scale;
  return v;
}

// An accepted range of value `index` (0-based in reading order).
struct Bound {
  int index;
  double lo, hi;
  bool loOpen = false, hiOpen = false;  // exclusive bounds ("above", "below")
  bool absolute = false;                // the bound applies to the absolute value
};

constexpr double kNoLimit = 1e308;
inline Bound range(int i, double lo, double hi) { return {i, lo, hi}; }
inline Bound atLeast(int i, double lo) { return {i, lo, kNoLimit}; }
inline Bound atMost(int i, double hi) { return {i, -kNoLimit, hi}; }
inline Bound above(int i, double lo) { return {i, lo, kNoLimit, true, false}; }
inline Bound below(int i, double hi) { return {i, -kNoLimit, hi, false, true}; }
inline Bound absAtMost(int i, double hi) { return {i, -kNoLimit, hi, false, false, true}; }
// A size whose arrays hold value + extra elements: that count must fit an int,
// the type every index and element count of the model arrays has.
inline Bound countFits(int i, int extra) { return atMost(i, static_cast<double>(INT_MAX) - extra); }

struct DataSetRead;
using DataSetHook = void (*)(DataSetRead&);

// A row that stands for every number of its letter (S, N, M, Q, H, L, T, I).
constexpr int kAnyNumber = -1000000;
// The second integer of an N line that ends (or has a word) after its first.
constexpr int kNoSecondNumber = -2000000;

// What a second occurrence of a data set does, for the warning the reader
// writes when a later line replaces the values of an earlier one.
enum class Repeat : char {
  Replaces,          // the later line wins (the numbers of S, N, H, I pick their entry)
  AddsRecord,        // each line adds a record to a list: no repeat
  ByFirstValue,      // the first value picks the entry the line sets (F 237's group)
  ByFirstTwoValues,  // the first two values pick it (F 337's row and group)
  OnePerLetter,      // one setting for the letter whatever its number (L's number is its count, T)
};

struct DataSet {
  char letter;
  int number;
  std::vector<Value> values;
  std::vector<Bound> bounds;
  int required = -1;                     // values that must convert, -1 untested
  const char* message = nullptr;         // refusal message, written as it stands
  const char* countMessage = nullptr;    // message for a short data set ("%d": the count); else `message`
  int status = 1;                        // exit status of a refusal
  DataSetHook reader = nullptr;          // reads the values itself
  DataSetHook after = nullptr;           // side effects after acceptance
  void (*defaults)() = nullptr;          // defaults that are not plain values (arrays, records)
  Repeat repeat = Repeat::Replaces;      // what a second occurrence does
  bool unused = false;                   // read, but no computation uses its values (set by the registry)
  // Per value: the mode in which the data set's own reader reads it ("when
  // the first value is 2"); null (or no entry) for a value always read.
  std::vector<const char*> readWhen = {};
};

// What a hook sees of the data set being read.
struct DataSetRead {
  Scanner& s;
  const DataSet& row;
  int number;       // the data-set number (or first integer)
  int number2;      // the second integer (N, Q)
  int count;        // values converted by the plain reading
  std::size_t at = 0;  // where the data set's letter stands in the file

  // Values read by the row's own reader. `needs(n)`: the data set needs n
  // values in all (set again when a count it reads decides the rest). `need`
  // reads the next one; one that does not convert (the data set ends, or a
  // word stands there) refuses the data set with its name and the count it
  // needs. `optional` reads a value the data set may leave out: when it does
  // not convert, it and the values after it keep what they had, and the log
  // says so once, with the count given.
  void needs(int n) { needed = n; }
  void need(int& v);
  void need(double& v);
  bool optional(int& v);
  bool optional(double& v);
  int given = 0;         // values read through need and optional
  int needed = 0;
  bool shortNamed = false;
  // A value `optional` did not convert: named once, the data set goes on.
  bool optionalMissing();

  // Refuses with the row's message and status, then the rule the data set
  // broke on a line of its own, after the data set's name ("F 110: ...").
  [[noreturn]] void refuse(const char* rule, ...) const __attribute__((format(printf, 2, 3)));
  // Refuses with another message and status (status 1 or 0 end with 2).
  [[noreturn]] void refuseWith(int status, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));
};

// Ends the run for a refused control-file input: writes the message as it
// stands (a line end added where it lacks one), then the line number and the
// text of the line that holds `at`, then ends with `status` (0 and 1 end
// with 2). Every refusal of the control file goes through here.
[[noreturn]] void refuseControl(const Scanner& s, std::size_t at, int status, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
// Values that stand on the line after the last one a data set read (numbers
// only: a word of free text after the values is no value) are not read: the
// log says so, naming the data set, the line and the text.
void warnValuesBeyond(const Scanner& s, const DataSet& row, int number);
// The name of a data set as the log gives it: "F 16", "S 2", "L".
std::string dataSetName(const DataSet& row, int number);
// The first time a run's control file gives a data set that no computation
// uses, the log says so (once per data set and run; `forgetUnusedGiven`
// starts a new run).
void warnUnusedGiven(const DataSet& row, int number);
void forgetUnusedGiven();
// After a value of a data set failed to convert: unless the data set was
// merely cut short (the next data-set letter or the end of the file follows),
// writes a warning naming the data set and the text that did not convert.
void warnUnconverted(Scanner& s, const DataSet& row, int number);
// After a row's own reader (`valuesAt`: where its values begin): a reader
// that read nothing of a row with values leaves them as they were; the log
// names the data set and the word that stood there, or that none was given.
void warnReaderReadNothing(Scanner& s, const DataSet& row, const DataSetRead& ctx, std::size_t valuesAt);
// Scanner watch while a data set's values are read (`read`: its DataSetRead):
// a number with text glued to it ("7x" read as 7) keeps the value as read,
// and the log names the data set, the whole word and the part taken. A
// decimal comma ("0,05"), values joined by commas ("1,2") or an exponent
// written with "D" ("5.0D-02") would be read as the number before the mark:
// the data set is refused with the cause of misreadNumberCause.
void warnGlued(const Scanner& s, std::size_t numberAt, void* read);
// Right after the data-set number(s): a number joined to the first value by
// a comma or a semicolon ("F 35;0.5", "G 1,23") would leave every value of
// the data set unread: refused as joined values are, with the same cause.
void refuseJoinedNumber(const Scanner& s, const DataSetRead& ctx);
// The rule a value of a row broke, for a refusal: "value no. 2 is 1.5; it
// must lie within 0 .. 1".
std::string boundRule(const DataSet& row, const Bound& b);
// Reads the plain values of a row, tests bounds and count; returns the count.
int readValues(Scanner& s, const DataSet& row, DataSetRead& ctx);
// True when value `v` (as double) lies within the bound.
bool withinBound(const Bound& b, double v);
// The current content of a row's value as a double.
double valueAsDouble(const Value& v);
// The value of a data set the control file gives, as it gave it: as held,
// less the factor the reading applied.
double valueAsGiven(const Value& v);
// Assigns the defaults of every row of every family.
void applyDataSetDefaults();
// The row of a data set, or null when the letter does not dispatch the number.
const DataSet* findDataSet(char letter, int number);
// Every row of every family, in family order.
const std::vector<const DataSet*>& allDataSets();

#include "io/dataset.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <map>
#include <set>
#include <utility>

#include "state/log.h"
#include "state/runerror.h"

// The families, each in its own file.
std::vector<DataSet> datasetsF001();
std::vector<DataSet> datasetsF100();
std::vector<DataSet> datasetsF200();
std::vector<DataSet> datasetsF300();
std::vector<DataSet> datasetsF400();
std::vector<DataSet> datasetsG();
std::vector<DataSet> datasetsKWP();
std::vector<DataSet> datasetsMisc();

namespace {

// The data sets that are read and kept but that no computation uses: their
// values reach no result (some are written back to control.new). Checked
// against the code: nothing outside the reader, the checks and the writer
// of control.new reads the options they set. F 424 only allocates the arrays
// of the tracer stones, whose routine no run letter calls: its `tracer` file
// is never read. F 285 and F 376 set the bed formula 3, which only gives
// the sediment loop two arrays that it sets to 0 and no computation reads.
// F 324 switches on the normal-stress terms of the velocity equations, which
// no driver adds.
// F 516 gives the cell counts of the blocks of an export of the grid that no
// run letter writes. The inflow values of I are only written back.
constexpr std::pair<char, int> kUnusedDataSets[] = {
    {'F', 3},   {'F', 5},   {'F', 8},   {'F', 9},   {'F', 13},  {'F', 19},  {'F', 22},  {'F', 23},  {'F', 25},  {'F', 27},
    {'F', 28},  {'F', 31},  {'F', 32},  {'F', 35},  {'F', 39},  {'F', 95},  {'F', 111}, {'F', 125}, {'F', 140}, {'F', 141},
    {'F', 177}, {'F', 210}, {'F', 213}, {'F', 267}, {'F', 285}, {'F', 313}, {'F', 315}, {'F', 318}, {'F', 319},
    {'F', 324}, {'F', 331}, {'F', 337}, {'F', 342}, {'F', 356}, {'F', 364}, {'F', 365}, {'F', 376}, {'F', 384}, {'F', 402},
    {'F', 424}, {'F', 429},
    {'F', 446},
    {'F', 461}, {'F', 483}, {'F', 485}, {'F', 515},
    {'F', 516},
    {'F', 538}, {'G', 2},   {'G', 4},   {'G', 5},   {'G', 9},
    {'G', 10},  {'G', 11},  {'G', 12},  {'G', 14},  {'G', 42},  {'W', 2},   {'W', 4},   {'P', 1},   {'P', 2},
    {'P', 5},   {'P', 6},   {'P', 7},   {'P', 8},   {'P', 12},  {'P', 13},  {'P', 14},  {'P', 16},  {'P', 17},
    {'H', kAnyNumber},      {'L', kAnyNumber},      {'I', kAnyNumber},
};

struct Registry {
  std::vector<std::vector<DataSet>> families;
  std::vector<const DataSet*> all;
  std::map<std::pair<char, int>, const DataSet*> byKey;

  Registry() {
    families.push_back(datasetsF001());
    families.push_back(datasetsF100());
    families.push_back(datasetsF200());
    families.push_back(datasetsF300());
    families.push_back(datasetsF400());
    families.push_back(datasetsG());
    families.push_back(datasetsKWP());
    families.push_back(datasetsMisc());
    for (auto& fam : families)
      for (DataSet& d : fam)
        for (const auto& [letter, number] : kUnusedDataSets)
          if (d.letter == letter && d.number == number) d.unused = true;
    for (const auto& fam : families)
      for (const DataSet& d : fam) {
        all.push_back(&d);
        byKey[{d.letter, d.number}] = &d;
      }
  }
};

const Registry& registry() {
  static const Registry r;
  return r;
}
}  // namespace

const std::vector<const DataSet*>& allDataSets() { return registry().all; }

const DataSet* findDataSet(char letter, int number) {
  const auto& m = registry().byKey;
  auto it = m.find({letter, number});
  if (it != m.end()) return it->second;
  it = m.find({letter, kAnyNumber});
  return it != m.end() ? it->second : nullptr;
}

double valueAsDouble(const Value& v) {
  switch (v.type) {
    case VType::Int: return *static_cast<int*>(v.target);
    case VType::Double: return *static_cast<double*>(v.target);
    case VType::Char: return static_cast<unsigned char>(*static_cast<char*>(v.target));
  }
  return 0.0;
}

double valueAsGiven(const Value& v) { return valueAsDouble(v) / v.heldScale; }

static void assign(const Value& v, double d) {
  switch (v.type) {
    case VType::Int: *static_cast<int*>(v.target) = static_cast<int>(d); break;
    case VType::Double: *static_cast<double*>(v.target) = d; break;
    case VType::Char: *static_cast<char*>(v.target) = static_cast<char>(static_cast<int>(d)); break;
  }
}

void applyDataSetDefaults() {
  for (const DataSet* d : allDataSets()) {
    for (const Value& v : d->values) assign(v, v.def);
  }
  for (const DataSet* d : allDataSets())
    if (d->defaults) d->defaults();
}

bool withinBound(const Bound& b, double v) {
  if (b.absolute) v = std::fabs(v);
  if (b.loOpen ? !(v > b.lo) : !(v >= b.lo)) return false;
  if (b.hiOpen ? !(v < b.hi) : !(v <= b.hi)) return false;
  return true;
}

namespace {

// A letter that starts a data set (the B data sets of the second pass
// included): a data set cut short by the next one is no fault.
bool startsDataSet(int c) { return c >= 0 && std::strchr("BFGHIKLMNPQSTW", c) != nullptr && c != 0; }

}  // namespace

namespace {

// The text at `at` up to the next white space, at most 40 bytes, bytes that
// cannot be shown as '?'.
struct Word {
  char text[41];
  explicit Word(const Scanner& s, std::size_t at) {
    std::size_t n = 0;
    for (int c; n < sizeof text - 1 && (c = s.byteAt(at + n)) >= 0;) {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') break;
      text[n] = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
      ++n;
    }
    text[n] = 0;
  }
};

}  // namespace

void warnUnconverted(Scanner& s, const DataSet& row, int number) {
  s.skipSpace();
  if (s.atEnd() || startsDataSet(s.peek())) return;
  const Word word(s, s.position());
  logf("Warning for %c %d in control: \"%s\" is not a number; this value and the ones after it in the data set "
       "keep their previous values\n",
       row.letter, number, word.text);
}

void warnReaderReadNothing(Scanner& s, const DataSet& row, const DataSetRead& ctx, std::size_t valuesAt) {
  if (row.values.empty()) return;
  // The reader of the row read nothing when no byte but white space lies
  // between the data-set number and where the reading stopped.
  for (std::size_t p = valuesAt; p < s.position(); ++p) {
    const int c = s.byteAt(p);
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return;
  }
  std::size_t p = valuesAt;
  while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t' || s.byteAt(p) == '\r') ++p;
  const int c = s.byteAt(p);
  const std::string name = dataSetName(row, ctx.number);
  const char* keeps = row.values.size() == 1 ? "its previous value" : "its previous values";
  if (c < 0 || c == '\n' || startsDataSet(c)) {
    logf("Warning for %s in control: no value is read; it keeps %s\n", name.c_str(), keeps);
    return;
  }
  const Word word(s, p);
  logf("Warning for %s in control: \"%s\" is not a number; the data set keeps %s\n", name.c_str(), word.text, keeps);
}

void warnGlued(const Scanner& s, std::size_t numberAt, void* read) {
  const DataSetRead& d = *static_cast<const DataSetRead*>(read);
  // A decimal comma or an exponent written with "D" would be read as the
  // number before it, a value the file does not mean: refused, as every
  // model file refuses it. The number as written is the cause, whatever the
  // data set's own message says of the value read from it: that message is
  // left out, so that no rule the value merely seems to break opens the
  // refusal.
  if (const std::string cause = misreadNumberCause(s, numberAt); !cause.empty()) {
    const std::string name = dataSetName(d.row, d.number);
    d.refuseWith(d.row.status, "Error for %s in control\n%s: %s\n", name.c_str(), name.c_str(), cause.c_str());
  }
  const Word word(s, numberAt);
  const Word rest(s, s.position());
  // The number as read: the word up to where the reading stopped.
  const int length = static_cast<int>(s.position() - numberAt);
  logf("Warning for %c %d in control: \"%s\" is not a number; \"%.*s\" is taken as the value and the reading "
       "goes on at \"%s\"\n",
       d.row.letter, d.number, word.text, length, word.text, rest.text);
}

void refuseJoinedNumber(const Scanner& s, const DataSetRead& ctx) {
  std::size_t at = s.position();
  const int mark = s.byteAt(at);
  if ((mark != ',' && mark != ';') || at == 0 || s.byteAt(at - 1) < '0' || s.byteAt(at - 1) > '9') return;
  while (at > 0 && s.byteAt(at - 1) >= '0' && s.byteAt(at - 1) <= '9') --at;
  if (at > 0 && (s.byteAt(at - 1) == '-' || s.byteAt(at - 1) == '+')) --at;
  if (misreadNumberCause(s, at).empty()) return;
  const Word word(s, at);
  ctx.refuse("\"%s\" joins the data-set number to its first value by \"%c\"; values are separated by blanks",
             word.text, mark);
}

int readValues(Scanner& s, const DataSet& row, DataSetRead& ctx) {
  int count = 0;
  for (const Value& v : row.values) {
    bool ok = false;
    switch (v.type) {
      case VType::Int: ok = s.readInt(*static_cast<int*>(v.target)); break;
      case VType::Double: ok = s.readDouble(*static_cast<double*>(v.target)); break;
      case VType::Char: ok = s.readChar(*static_cast<char*>(v.target)); break;
    }
    if (!ok) {
      warnUnconverted(s, row, ctx.number);
      break;
    }
    ++count;
  }
  ctx.count = count;
  // A data set without a single value (the line ends after its number) keeps
  // what it had: the log says so.
  if (count == 0 && !row.values.empty() && row.required < 0)
    logf("Warning for %s in control: no value is read; it keeps %s\n", dataSetName(row, ctx.number).c_str(),
         row.values.size() == 1 ? "its previous value" : "its previous values");
  for (const Bound& b : row.bounds)
    if (!withinBound(b, valueAsDouble(row.values[b.index]))) ctx.refuse("%s", boundRule(row, b).c_str());
  if (row.required >= 0 && count != row.required) {
    if (row.countMessage) ctx.refuseWith(row.status, row.countMessage, count);
    ctx.refuse("the data set needs %d value%s; %d %s given", row.required, row.required == 1 ? "" : "s", count,
               count == 1 ? "is" : "are");
  }
  return count;
}

namespace {

[[noreturn]] void refuseControlV(const Scanner& s, std::size_t at, int status, const char* fmt, va_list ap) {
  char text[2048];
  std::vsnprintf(text, sizeof text, fmt, ap);
  const std::size_t n = std::strlen(text);
  logError("%s%s", text, n > 0 && text[n - 1] == '\n' ? "" : "\n");
  logf("At line %d of the control file: %s\n", s.lineOf(at), s.lineTextOf(at).c_str());
  fatal(status, nullptr);
}

}  // namespace

void refuseControl(const Scanner& s, std::size_t at, int status, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  refuseControlV(s, at, status, fmt, ap);
}

void DataSetRead::refuse(const char* rule, ...) const {
  char text[1024];
  va_list ap;
  va_start(ap, rule);
  std::vsnprintf(text, sizeof text, rule, ap);
  va_end(ap);
  char head[512];
  if (row.message)
    std::snprintf(head, sizeof head, "%s", row.message);
  else
    std::snprintf(head, sizeof head, "Error for %c %d in control", row.letter, number);
  const std::size_t n = std::strlen(head);
  refuseControl(s, at, row.status, "%s%s%s: %s\n", head, n > 0 && head[n - 1] == '\n' ? "" : "\n",
                dataSetName(row, number).c_str(), text);
}

namespace {

std::string shown(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

}  // namespace

std::string boundRule(const DataSet& row, const Bound& b) {
  const Value& v = row.values[static_cast<std::size_t>(b.index)];
  std::string value;
  if (v.type == VType::Char)
    value = std::string("'") + *static_cast<const char*>(v.target) + "'";
  else
    value = shown(valueAsDouble(v));
  const bool lo = b.lo > -kNoLimit, hi = b.hi < kNoLimit;
  std::string must;
  if (lo && hi && !b.loOpen && !b.hiOpen)
    must = "lie within " + shown(b.lo) + " .. " + shown(b.hi);
  else {
    if (lo) must = (b.loOpen ? "lie above " : "be at least ") + shown(b.lo);
    if (lo && hi) must += " and ";
    if (hi) must += (b.hiOpen ? "lie below " : "be at most ") + shown(b.hi);
  }
  return "value no. " + std::to_string(b.index + 1) + " is " + value + "; " +
         (b.absolute ? "its absolute value must " : "it must ") + must;
}

namespace {

// A value the data set needs did not convert: the data set is refused, named
// with the count it needs and the count given (or the word that stands where
// the number belongs); a row with a refusal message of its own ends with it.
[[noreturn]] void refuseShort(DataSetRead& d) {
  const std::string name = dataSetName(d.row, d.number);
  d.s.skipSpace();
  char detail[200];
  if (!d.s.atEnd() && !startsDataSet(d.s.peek())) {
    const Word w(d.s, d.s.position());
    std::snprintf(detail, sizeof detail,
                  "Error for %s in control: the data set needs %d values; value no. %d, \"%s\", is not a number",
                  name.c_str(), d.needed, d.given + 1, w.text);
  } else {
    std::snprintf(detail, sizeof detail, "Error for %s in control: the data set needs %d value%s and gives %d",
                  name.c_str(), d.needed, d.needed == 1 ? "" : "s", d.given);
  }
  if (d.row.message) d.refuseWith(d.row.status, "%s\n%s", detail, d.row.message);
  d.refuseWith(d.row.status, "%s\n", detail);
}

}  // namespace

void DataSetRead::need(int& v) {
  if (!s.readInt(v)) refuseShort(*this);
  ++given;
}

void DataSetRead::need(double& v) {
  if (!s.readDouble(v)) refuseShort(*this);
  ++given;
}

bool DataSetRead::optional(int& v) {
  if (s.readInt(v)) {
    ++given;
    return true;
  }
  return optionalMissing();
}

bool DataSetRead::optional(double& v) {
  if (s.readDouble(v)) {
    ++given;
    return true;
  }
  return optionalMissing();
}

bool DataSetRead::optionalMissing() {
  if (shortNamed) return false;
  shortNamed = true;
  s.skipSpace();
  if (!s.atEnd() && !startsDataSet(s.peek())) {
    warnUnconverted(s, row, number);
    return false;
  }
  logf("Warning for %s in control: %d of its %d values are given; the values from no. %d on keep what they had\n",
       dataSetName(row, number).c_str(), given, needed, given + 1);
  return false;
}

void DataSetRead::refuseWith(int status, const char* fmt, ...) const {
  va_list ap;
  va_start(ap, fmt);
  refuseControlV(s, at, status, fmt, ap);
}

namespace {

// A number starts at p: an optional sign, then a digit or a point and a digit.
bool numberStartsAt(const Scanner& s, std::size_t p) {
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (s.byteAt(p) == '.') ++p;
  return s.byteAt(p) >= '0' && s.byteAt(p) <= '9';
}

}  // namespace

std::string dataSetName(const DataSet& row, int number) {
  char name[32];
  if (row.letter == 'T' || row.letter == 'L')
    std::snprintf(name, sizeof name, "%c", row.letter);
  else
    std::snprintf(name, sizeof name, "%c %d", row.letter, row.number == kAnyNumber ? number : row.number);
  return name;
}

namespace {
std::set<const DataSet*> unusedGiven;
}  // namespace

void forgetUnusedGiven() { unusedGiven.clear(); }

void warnUnusedGiven(const DataSet& row, int number) {
  if (!row.unused || !unusedGiven.insert(&row).second) return;
  logf("Warning for %s in control: no computation uses this data set; its values are read and have no effect\n",
       dataSetName(row, number).c_str());
}

void warnValuesBeyond(const Scanner& s, const DataSet& row, int number) {
  std::size_t p = s.position();
  // A reading that ended at a line end (or went past it) leaves nothing on
  // the line of its last value.
  if (p == 0 || s.byteAt(p - 1) == '\n') return;
  while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t' || s.byteAt(p) == '\r') ++p;
  if (!numberStartsAt(s, p)) return;
  std::size_t end = p;
  while (s.byteAt(end) >= 0 && s.byteAt(end) != '\n' && s.byteAt(end) != '\r') ++end;
  while (end > p && (s.byteAt(end - 1) == ' ' || s.byteAt(end - 1) == '\t')) --end;
  std::string rest;
  for (std::size_t q = p; q < end && rest.size() < 60; ++q) {
    const int c = s.byteAt(q);
    rest += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  }
  // A data set whose reader takes some values only in one mode says which.
  std::string modes;
  for (std::size_t k = 0; k < row.readWhen.size(); ++k)
    if (row.readWhen[k]) {
      char part[160];
      std::snprintf(part, sizeof part, "%svalue %zu is read %s", modes.empty() ? " (" : "; ", k + 1, row.readWhen[k]);
      modes += part;
    }
  if (!modes.empty()) modes += ")";
  logf("Warning for %s in control: \"%s\" after its last value on line %d is not read; the data set ends "
       "before it%s\n",
       dataSetName(row, number).c_str(), rest.c_str(), s.lineOf(p), modes.c_str());
}

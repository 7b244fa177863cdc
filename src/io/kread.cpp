#include "io/kread.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "io/controllines.h"
#include "io/dataset.h"
#include "state/log.h"
#include "io/sidefiles.h"
#include "state/options.h"
#include "state/records.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

bool sizesGiven();

// How a letter reads its number(s) and which numbers it refuses outright.
// Returns false when the letter is to be skipped (no readable number, or a
// number that the letter passes over without a message).
bool readLetterNumbers(char letter, Scanner& s, int& n1, int& n2) {
  n1 = n2 = 0;
  const std::size_t at = s.position() - 1;
  switch (letter) {
    case 'T': return true;
    case 'N':
      if (!s.readInt(n1)) return false;
      // A distribution without its size: the N row refuses the line as a
      // data set with too few values.
      if (!s.readInt(n2)) n2 = kNoSecondNumber;
      break;
    case 'Q':
      if (!s.readInt(n1) || !s.readInt(n2)) return false;
      break;
    default:
      if (!s.readInt(n1)) return false;
      break;
  }
  // " %d ": these letters also skip the white space after their number.
  if (letter == 'H' || letter == 'K' || letter == 'P' || letter == 'W') s.skipSpace();

  switch (letter) {
    case 'H':
      return n1 >= 0 && n1 <= 14;
    case 'I':
      if (n1 < 0 || n1 > lnumber) refuseControl(s, at, 1, "Input error for I in control");
      return true;
    case 'M':
      if (n1 < 1 || n1 > 9) refuseControl(s, at, 1, "Error for M %d data set\nFirst integer must be between 1 and 9\n", n1);
      return true;
    case 'P':
      if (n1 <= 0) refuseControl(s, at, -1, "Error in boogie file: data set P %d does not exist\n\n", n1);
      return n1 <= 18;
    case 'Q':
      if (n1 < 0 || n1 > 10000 || n2 < 0 || n2 > NoComponents - 1)
        refuseControl(s, at, 1, "Input error for Q %d in control\n", n1);
      return true;
    case 'S': {
      // The size tables hold sizes 1..50.
      int top = lnumber + 1 < 50 ? lnumber + 1 : 50;
      if (n1 < 1 || n1 > top)
        refuseControl(s, at, 1,
                      "Input error for S in control: incorrect first integer\n"
                      "The first integer of S %d must lie in 1..%d: the number of grain sizes (the fourth value of G 1, "
                      "or F 79) is %d%s\n",
                      n1, top, lnumber,
                      n1 < 1 || sizesGiven() ? ""
                                             : "; G 1 is not given before this line, and the sizes count from it: give "
                                               "G 1 before the S data sets");
      return true;
    }
    default:
      return true;
  }
}

bool isDataSetLetter(int c) {
  switch (c) {
    case 'F': case 'G': case 'H': case 'I': case 'K': case 'L': case 'M':
    case 'N': case 'P': case 'Q': case 'S': case 'T': case 'W':
      return true;
    default:
      return false;
  }
}

// Where each data set was last given, by what a later line would replace:
// the letter and number (with N's size), and for a keyed data set the values
// that pick its entry.
using RepeatKey = std::array<int, 5>;
std::map<RepeatKey, std::size_t> givenAt;

// Every line that gives a data set, per letter and number (N by its
// distribution, L and T as 0), in file order: the last one is the line whose
// values the run takes, the k-th the k-th record of a list.
std::map<std::pair<char, int>, std::vector<std::size_t>> givenLines;

void noteGivenLine(const DataSet& row, int n1, std::size_t letterAt) {
  const int number = row.repeat == Repeat::OnePerLetter ? 0 : row.number == kAnyNumber ? n1 : row.number;
  givenLines[{row.letter, number}].push_back(letterAt);
}

// The control file being read, while kread checks it after the first pass.
const Scanner* controlBeingChecked = nullptr;

// True once G 1 (which gives the number of grain sizes) or F 79 has been read.
bool sizesGiven() {
  for (const auto& [key, at] : givenAt)
    if ((key[0] == 'G' && key[1] == 1) || (key[0] == 'F' && key[1] == 79)) return true;
  return false;
}

// An optionally signed integer at p, after white space.
bool integerAt(const Scanner& s, std::size_t p) {
  while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t' || s.byteAt(p) == '\n' || s.byteAt(p) == '\r') ++p;
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  return s.byteAt(p) >= '0' && s.byteAt(p) <= '9';
}

// The first integers of the values that follow, without consuming them.
void peekInts(Scanner& s, int* v, int n) {
  const std::size_t at = s.position();
  for (int k = 0; k < n; ++k)
    if (!s.readInt(v[k])) break;
  s.seek(at);
}

// A later line that replaces the values of an earlier one of the same data
// set gets a warning naming both lines. Lists and entries picked by their
// first values (F 237 1 and F 237 2) are no repeats.
void noteRepeat(const DataSet& row, Scanner& s, int n1, int n2, std::size_t letterAt) {
  if (row.repeat == Repeat::AddsRecord) return;
  RepeatKey key{row.letter, row.number == kAnyNumber ? n1 : row.number, row.letter == 'N' ? n2 : 0, 0, 0};
  if (row.repeat == Repeat::OnePerLetter) key[1] = 0;
  const int keyed = row.repeat == Repeat::ByFirstValue ? 1 : row.repeat == Repeat::ByFirstTwoValues ? 2 : 0;
  peekInts(s, &key[3], keyed);
  auto [it, first] = givenAt.try_emplace(key, letterAt);
  if (first) return;
  char name[64];
  int n = std::snprintf(name, sizeof name, "%c", row.letter);
  if (row.repeat != Repeat::OnePerLetter) n += std::snprintf(name + n, sizeof name - n, " %d", key[1]);
  if (row.letter == 'N') n += std::snprintf(name + n, sizeof name - n, " %d", key[2]);
  for (int k = 0; k < keyed; ++k) n += std::snprintf(name + n, sizeof name - n, " %d", key[3 + k]);
  logf("Warning for %s in control: given again at line %d; its values replace those of line %d\n", name,
       s.lineOf(letterAt), s.lineOf(it->second));
  it->second = letterAt;
}

// What is being read while an integer beyond the range of an int is met:
// the letter, and once its number has been read, the data set.
struct BeyondIntContext {
  char letter = 0;
  const DataSetRead* read = nullptr;
};
BeyondIntContext beyondInt;

// An integer beyond the range of an int would be taken as 2147483647 (or
// -2147483648), another value than the one written, whatever bounds the
// data set has: the data set is refused, naming the value.
void refuseBeyondInt(const Scanner& s, std::size_t at, void* context) {
  const auto& c = *static_cast<const BeyondIntContext*>(context);
  const std::string cause = integerRangeCause(s, at);
  if (c.read)
    refuseControl(s, at, c.read->row.status, "Error for %s in control: %s\n",
                  dataSetName(c.read->row, c.read->number).c_str(), cause.c_str());
  refuseControl(s, at, 2, "Error for %c in control: %s; no data set has such a number\n", c.letter, cause.c_str());
}

// The range watch of the control file while `Scanner` reads it.
struct WatchBeyondInt {
  Scanner& s;
  explicit WatchBeyondInt(Scanner& sc, char letter) : s(sc) {
    beyondInt = BeyondIntContext{letter, nullptr};
    s.watchRange(refuseBeyondInt, &beyondInt);
  }
  ~WatchBeyondInt() { s.watchRange(nullptr); }
};

// The rest of a title line when the title ended before its line did: a
// title keeps at most 68 characters and ends at its first character outside
// printable ASCII, and the text after that end is scanned as data sets.
struct TitleTail {
  std::size_t from = std::string::npos, to = std::string::npos;  // the rest: [from, to)
  std::size_t letterAt = 0;                                      // the title's letter T
  bool cut = false;                                               // ended after 68 characters
};
TitleTail titleTail;

// After a T data set: where the rest of its line begins, if any.
void noteTitleTail(const Scanner& s, std::size_t letterAt) {
  titleTail = TitleTail{};
  const std::size_t stop = s.position();
  const int c = stop > letterAt + 1 ? s.byteAt(stop - 1) : -1;
  if (c < 0 || c == '\n' || stop >= s.size()) return;
  std::size_t to = stop;
  while (s.byteAt(to) >= 0 && s.byteAt(to) != '\n') ++to;
  titleTail = TitleTail{stop, to, letterAt, c >= 32 && c <= 126};
}

// A data set read from the rest of a title line is one the writer may have
// meant as part of the title: the reading is kept, and the log names it with
// where the title ended.
void warnTitleTail(const Scanner& s, const DataSet& row, int number, std::size_t letterAt) {
  if (titleTail.from == std::string::npos || letterAt < titleTail.from || letterAt >= titleTail.to) return;
  const std::string name = dataSetName(row, number);
  std::string title;
  for (std::size_t p = titleTail.letterAt + 2; p + 1 < titleTail.from; ++p)
    title += static_cast<char>(s.byteAt(p));
  if (titleTail.cut)
    logf("Warning for %s in control: it is read from the rest of the title line %d; a title keeps its first 68 "
         "characters (\"%s\"), and the text after them is read as data sets. If %s belongs to the title, shorten "
         "the title\n",
         name.c_str(), s.lineOf(letterAt), title.c_str(), name.c_str());
  else
    logf("Warning for %s in control: it is read from the rest of the title line %d; the title ends at its "
         "character %d, which is no printable ASCII character (a tab, or a letter outside ASCII), and the text "
         "after it is read as data sets. If %s belongs to the title, write the title in ASCII\n",
         name.c_str(), s.lineOf(letterAt), static_cast<int>(titleTail.from - titleTail.letterAt - 1), name.c_str());
}

void readDataSet(char letter, Scanner& s) {
  int n1 = 0, n2 = 0;
  const std::size_t letterAt = s.position() - 1;
  beyondInt = BeyondIntContext{letter, nullptr};
  // A letter without a readable number, or with a number it passes over,
  // starts nothing; scanning goes on from where the number reading stopped,
  // so free text is never read as values. Either gets a warning: a data set
  // the file names is not read.
  const bool dispatched = readLetterNumbers(letter, s, n1, n2);
  const DataSet* row = dispatched ? findDataSet(letter, n1) : nullptr;
  if (!row) {
    // N and Q get here only when their first (Q: or second) number is missing.
    const bool numbered = integerAt(s, letterAt + 1) && letter != 'N' && letter != 'Q';
    if (numbered)
      logf("Warning for %c %d in control: there is no such data set; it is skipped, and the values after it are "
           "read as free text\n",
           letter, n1);
    else
      logf("Warning: the letter %c at line %d of the control file is not followed by its data-set number; it "
           "starts no data set\n",
           letter, s.lineOf(letterAt));
    return;
  }
  warnTitleTail(s, *row, n1, letterAt);
  DataSetRead ctx{s, *row, n1, n2, 0, letterAt};
  beyondInt.read = &ctx;
  noteRepeat(*row, s, n1, n2, letterAt);
  noteGivenLine(*row, n1, letterAt);
  refuseJoinedNumber(s, ctx);
  s.watchGlued(warnGlued, &ctx);
  if (row->reader) {
    const std::size_t valuesAt = s.position();
    row->reader(ctx);
    warnReaderReadNothing(s, *row, ctx, valuesAt);
    if (row->letter == 'T') noteTitleTail(s, letterAt);
  } else
    readValues(s, *row, ctx);
  if (row->after) row->after(ctx);
  // Only a data set whose values were taken is named as one no computation
  // uses: a refused one has ended the run above, with its cause.
  warnUnusedGiven(*row, n1);
  s.watchGlued(nullptr);
  beyondInt.read = nullptr;
  // F 329 names the integers beyond its twentieth itself.
  if (!(row->letter == 'F' && row->number == 329)) warnValuesBeyond(s, *row, n1);
}

// A lower-case data-set letter at the start of a line, followed by a number
// ("f 16 0.05"): only capital letters start data sets, so the line is free
// text, which the writer hardly meant.
void noteLowerCaseLetter(int c, const Scanner& s) {
  if (c < 'a' || c > 'z' || !isDataSetLetter(c - 'a' + 'A')) return;
  const std::size_t at = s.position() - 1;
  if (!letterBeforeNumber(s, at, true)) return;
  logf("Warning: the line %d of the control file starts with the lower-case letter %c and a number (\"%s\"); only "
       "capital letters start data sets, so it is read as free text and no %c data set is read\n",
       s.lineOf(at), c, s.lineTextOf(at).c_str(), c - 'a' + 'A');
}

// An upper-case letter that starts no data set, standing as a word of its own
// and followed by a number on its line ("Z 1 2 3"): it looks like a data set,
// and the reader passes over it, so the log says so.
void noteUnknownLetter(int c, const Scanner& s) {
  const std::size_t at = s.position() - 1;
  if (c < 'A' || c > 'Z' || !letterBeforeNumber(s, at, false)) return;
  logf("Warning: %c at line %d of the control file is no data set (the letter %c starts none); it is skipped, and "
       "the values after it are read as free text\n",
       c, s.lineOf(at), c);
}

// A control file saved by a spreadsheet: its lines hold their values in
// cells, joined by semicolons or commas ("F;36;6", "G,1,23,8,11", with a
// blank after each: "F; 2; YW"), perhaps quoted, each cell
// ("\"F\",\"2\",\"YWM\"") or the text cells only ("\"F\",2,\"YWM\"", or
// joined by tabs: "\"F\"<tab>2<tab>\"YWM\""). None of its letters would start
// a data set, and the run would compute nothing or something else than the
// file says: the file is refused at the first such line. A title takes any
// text: "T,5 m wide channel" is a title; a T line counts as cells only when
// its letter is a quoted cell of its own ("\"T\",") or a semicolon joins it
// to two cells ("T;straight;channel"), and a table of commas shows on its
// other lines. A whole line in quotes is a table of one column, each line
// one cell ("\"T straight channel, 100 m long\"", "\"F 16 0.05\""): the
// quotes are passed over and the line is read as it stands within them;
// only a semicolon or a comma after its letter parts cells there.
void refuseSpreadsheetControl(const Scanner& s) {
  for (std::size_t line = 0; line < s.size();) {
    std::size_t p = line;
    while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
    const bool quoted = s.byteAt(p) == '"';
    while (s.byteAt(p) == '"') ++p;
    const int c = s.byteAt(p);
    // The closing quote of a quoted letter stands before the separator.
    std::size_t after = p + 1;
    while (quoted && s.byteAt(after) == '"') ++after;
    const int sep = s.byteAt(after);
    // A number in the next cell ("F;36", "F; 36", "\"F\",\"2\""); after a
    // letter that is a quoted cell of its own a tab or a blank may part the
    // cells. The blank after the letter of a quoted line is the line's own.
    const bool ownCell = after > p + 1;
    const bool tabbed = ownCell && (sep == '\t' || sep == ' ');
    bool cells = false;
    if ((isDataSetLetter(c) || c == 'B') && (sep == ';' || sep == ',' || tabbed)) {
      std::size_t q = after + 1;
      while (s.byteAt(q) == ' ' || s.byteAt(q) == '\t') ++q;
      while (s.byteAt(q) == '"') ++q;
      if (s.byteAt(q) == '+' || s.byteAt(q) == '-' || s.byteAt(q) == '.') ++q;
      cells = c != 'T' && s.byteAt(q) >= '0' && s.byteAt(q) <= '9';
      if (c == 'T') {
        cells = ownCell;
        for (q = after + 1; !cells && sep == ';' && s.byteAt(q) >= 0 && s.byteAt(q) != '\n'; ++q)
          cells = s.byteAt(q) == sep && s.byteAt(after + 1) > ' ';
      }
    }
    if (cells && tabbed)
      refuseControl(s, p, 2,
                    "Error in reading control file: line %d cannot be read, the letter %c stands in quotes\n"
                    "The file is saved as a spreadsheet's table (values in cells separated by tabs, text cells in "
                    "quotes); the control file holds its letters without quotes: save it as plain text\n",
                    s.lineOf(p), c);
    if (cells)
      refuseControl(s, p, 2,
                    "Error in reading control file: line %d cannot be read, the letter %c is joined to its values by "
                    "\"%c\"\n"
                    "The file is saved as a spreadsheet's table (values in cells, separated by \"%c\"); the control "
                    "file separates its values by blanks: save it as plain text\n",
                    s.lineOf(p), c, sep, sep);
    while (s.byteAt(line) >= 0 && s.byteAt(line) != '\n') ++line;
    ++line;
  }
}

// A line in quotes as a whole ("\"T straight channel, 100 m long\"",
// "\"F 16 0.05\"") is a cell of a table of one column, as a spreadsheet
// saves a line that holds a comma: its text is the line within the quotes.
// The opening and the closing quote become blanks, so that neither is read
// with a value (as "0.05\"") or kept in a title; quotes within the cell (a
// doubled one included) are the line's own text. Lines of cells are refused
// before this.
void readOneColumnLines(Scanner& s) {
  for (std::size_t line = 0; line < s.size();) {
    std::size_t end = line;
    while (s.byteAt(end) >= 0 && s.byteAt(end) != '\n') ++end;
    std::size_t open = line, close = end;
    while (s.byteAt(open) == ' ' || s.byteAt(open) == '\t') ++open;
    while (close > open && (s.byteAt(close - 1) == ' ' || s.byteAt(close - 1) == '\t')) --close;
    if (close >= open + 2 && s.byteAt(open) == '"' && s.byteAt(close - 1) == '"') {
      // Quotes within a cell stand doubled; a single one closes the cell
      // before the line ends ("\"F\":2:\"YW\""), and the line is no cell.
      bool cell = true;
      for (std::size_t p = open + 1; cell && p + 1 < close; ++p)
        if (s.byteAt(p) == '"') cell = s.byteAt(++p) == '"' && p + 1 < close;
      if (cell) {
        s.blankOut(open);
        s.blankOut(close - 1);
      }
    }
    line = end + 1;
  }
}

// A control file of which the first pass read no data set at all, though a
// line opens with a data-set letter that is no word's first letter ("f 16
// 0.05", "\"F\" 2", "F:2", "F" alone): its writer meant data sets and the
// reader could read none, whatever form or save of the file kept them from
// it. The run would compute nothing of what the file says: it is refused at
// the first such line, with the cause. A letter and a number that name no
// data set ("F 600 1") are read as the grammar says and named by their own
// warning; plain text ("no values given") gives no data set and is no fault.
void refuseControlWithoutDataSet(const Scanner& s) {
  if (!givenLines.empty() || !bLetterPositions.empty()) return;
  for (std::size_t line = 0; line < s.size();) {
    std::size_t p = line;
    while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
    const bool quoted = s.byteAt(p) == '"';
    while (s.byteAt(p) == '"') ++p;
    const int c = s.byteAt(p), next = s.byteAt(p + 1);
    const int upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    const bool word = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9');
    if ((isDataSetLetter(upper) || upper == 'B') && !word && !(c == upper && !quoted && integerAt(s, p + 1))) {
      const std::string letter(1, static_cast<char>(c));
      const std::string cause =
          c != upper ? "its letter " + letter + " is lower-case; only capital letters start data sets"
          : quoted   ? "its letter " + letter + " stands in quotes; the control file holds its letters without quotes"
                     : "the letter " + letter + " is not followed by its data-set number (a blank, then the number: "
                                                "\"F 16 0.05\")";
      refuseControl(s, p, 2,
                    "Error in reading control file: line %d cannot be read, and the file gives no data set\n"
                    "The line opens with a data-set letter, but %s; the run would compute nothing of what the file "
                    "says\n",
                    s.lineOf(p), cause.c_str());
    }
    while (s.byteAt(line) >= 0 && s.byteAt(line) != '\n') ++line;
    ++line;
  }
}

}  // namespace

void readControlFirstPass(Scanner& s) {
  refuseSpreadsheetControl(s);
  readOneColumnLines(s);
  int turns = kFirstPassTurns;
  bLetterPositions.clear();
  givenAt.clear();
  givenLines.clear();
  titleTail = TitleTail{};
  forgetUnusedGiven();
  const WatchBeyondInt watch(s, 0);
  for (;;) {
    int c = s.get();
    if (c < 0) return;
    if (isDataSetLetter(c)) readDataSet(static_cast<char>(c), s);
    // B data sets are read in the second pass, at the B letters met here.
    else if (c == 'B') bLetterPositions.push_back(s.position());
    else if (c >= 'a' && c <= 'z') noteLowerCaseLetter(c, s);
    else noteUnknownLetter(c, s);
    if (--turns == 0) {
      // Data sets beyond the limit would be dropped, and the run would do
      // something else than the file says: it ends, naming the limit.
      Scanner rest = s;
      for (int d; (d = rest.get()) >= 0;)
        if (isDataSetLetter(d) || d == 'B') {
          logError(
              "Error: the control file is longer than the reader's limit of %d characters; the data sets after "
              "line %d are not read. Shorten the comments or the title\n",
              kFirstPassTurns, s.lineOf(s.position()));
          logRecordPlace(s, s.position(), "control");
          setMessage("Error: control file longer than the reader's limit");
          fatal(2, nullptr);
        }
      return;
    }
  }
}

void setControlDefaults() {
  setRunStateInitial();
  applyDataSetDefaults();
  // Tables that only the side files and the second pass fill start empty.
  std::memset(inspace, 0, sizeof inspace);
  std::memset(Bdatasets, 0, sizeof Bdatasets);
}

void kread() {
  logTruncate();
  Scanner s;
  if (!s.open("control")) {
    logError("Error, cannot open file 'control'\n");
    setMessage("cannot open file 'control' ");
    endProcess(-4);
  }
  setControlDefaults();
  setProgram(" In kread                ");
  setMessage(" Reading data file       ");
  logf("TOVAK 2.618 output file. 11. November 2024.\n");
  logf("In kread \n\n");
  readControlFirstPass(s);
  refuseControlWithoutDataSet(s);
  struct Checking {
    explicit Checking(const Scanner& s) { controlBeingChecked = &s; }
    ~Checking() { controlBeingChecked = nullptr; }
  } checking(s);
  kreadAfterFirstPass();
}

std::size_t dataSetGivenAt(char letter, int number) { return namedDataSetAt({letter, number}); }

bool givenFirstInt(char letter, int number, int& value) {
  std::size_t p = dataSetGivenAt(letter, number);
  if (p == std::string::npos || !controlBeingChecked) return false;
  const Scanner& s = *controlBeingChecked;
  auto skipBlank = [&] {
    while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
  };
  auto isDigit = [&] { return s.byteAt(p) >= '0' && s.byteAt(p) <= '9'; };
  ++p;  // the letter
  skipBlank();
  while (isDigit()) ++p;  // the data set's number
  skipBlank();
  const bool negative = s.byteAt(p) == '-';
  if (negative || s.byteAt(p) == '+') ++p;
  if (!isDigit()) return false;
  long v = 0;
  while (isDigit() && v < 1000000000L) v = 10 * v + (s.byteAt(p++) - '0');
  value = static_cast<int>(negative ? -v : v);
  return true;
}

std::size_t namedDataSetAt(const NamedDataSet& d) {
  const auto it = givenLines.find({d.letter, d.number});
  if (it == givenLines.end() || it->second.empty()) return std::string::npos;
  const std::vector<std::size_t>& lines = it->second;
  if (d.record <= 0) return lines.back();
  return static_cast<std::size_t>(d.record) <= lines.size() ? lines[d.record - 1] : std::string::npos;
}

NamedDataSet grainSizesDataSet() {
  const std::size_t g1 = dataSetGivenAt('G', 1), f79 = dataSetGivenAt('F', 79);
  if (f79 != std::string::npos && (g1 == std::string::npos || f79 > g1)) return {'F', 79};
  return {'G', 1};
}

namespace {

[[noreturn]] void refuseDataSetsV(const NamedDataSet* first, std::size_t count, int status, const char* fmt,
                                  va_list ap) {
  char text[2048];
  std::vsnprintf(text, sizeof text, fmt, ap);
  if (!controlBeingChecked) fatal(status, "%s", text);
  const Scanner& s = *controlBeingChecked;
  const std::size_t n = std::strlen(text);
  logError("%s%s", text, n > 0 && text[n - 1] == '\n' ? "" : "\n");
  // One place line per line of the file; a data set not given is named
  // once, so that the reader sees that its default took part.
  std::vector<int> placed;
  std::vector<std::pair<char, int>> notGiven;
  for (const NamedDataSet* p = first; p != first + count; ++p) {
    const NamedDataSet& d = *p;
    const std::size_t at = namedDataSetAt(d);
    if (at == std::string::npos) {
      const std::pair<char, int> name{d.letter, d.number};
      if (d.ifGiven || d.record > 0 || std::find(notGiven.begin(), notGiven.end(), name) != notGiven.end()) continue;
      notGiven.push_back(name);
      logf("%c %d is not given in the control file: its default holds\n", d.letter, d.number);
      continue;
    }
    const int line = s.lineOf(at);
    if (std::find(placed.begin(), placed.end(), line) != placed.end()) continue;
    placed.push_back(line);
    logf("At line %d of the control file: %s\n", line, s.lineTextOf(at).c_str());
  }
  fatal(status, nullptr);
}

}  // namespace

void refuseDataSets(std::initializer_list<NamedDataSet> sets, int status, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  refuseDataSetsV(sets.begin(), sets.size(), status, fmt, ap);
}

void refuseDataSetList(const std::vector<NamedDataSet>& sets, int status, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  refuseDataSetsV(sets.data(), sets.size(), status, fmt, ap);
}

int givenLineCount(char letter, int number) {
  const auto it = givenLines.find({letter, number});
  return it == givenLines.end() ? 0 : static_cast<int>(it->second.size());
}

void refuseGivenDataSet(char letter, int number, int status, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const NamedDataSet d{letter, number};
  refuseDataSetsV(&d, 1, status, fmt, ap);
}

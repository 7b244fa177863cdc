// Checked formatted reading.
//
// A Scanner holds a whole text file in memory and reads it the way formatted
// input does: readInt is "%d", readDouble "%lf", readChar " %c". Every read
// says whether it converted; a failed conversion consumes only the white space
// before it, so the next read meets the same byte. Readers of model files use
// the `need` forms, which state how many values a record must have, and
// `checkIndex` before an index read from a file is used.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

class Scanner {
 public:
  Scanner() = default;
  // The text is taken as a file's text is (see open): its line ends are
  // made one.
  explicit Scanner(std::string text);

  // Loads a file; false when it cannot be opened. Only a regular file is
  // read. A name that holds something that cannot be read (a directory, a
  // named pipe, a device, a file the run may not read, a read that fails)
  // is no missing file: the log gets the error "Error: the <name> file is
  // there, but it cannot be read: <reason>" and the run fails, and the
  // result is false, so that a reader with a refusal of its own for a file
  // it cannot open gives it after this line, with its own status.
  // A UTF-8 byte-order mark at the start of the file is no part of its text
  // and is dropped here, for every reader alike. So are the line-end forms:
  // a carriage return with a line feed after it, and one alone (a file saved
  // by an old editor), each become a line feed, so that every reader sees a
  // line end as "\n" whatever wrote the file.
  bool open(const char* name);
  // open for a file the run can go without: false when nothing stands at
  // the name; a name that holds something that cannot be read ends the run
  // at once with status 2, after the error line of open.
  bool openIfThere(const char* name);
  // The last open found something at the name that cannot be read.
  bool unreadable() const { return unreadable_; }

  // The next byte (0..255), or -1 at the end.
  int get();
  int peek() const;
  // The byte (0..255) at position p, or -1 beyond the end; moves nothing.
  int byteAt(std::size_t p) const { return p < text_.size() ? static_cast<unsigned char>(text_[p]) : -1; }
  bool atEnd() const { return pos_ >= text_.size(); }

  // Skips blanks, tabs and line ends (the white space of formatted input).
  void skipSpace();
  // Skips the rest of the current line, its line end included.
  void skipLine();
  // Reads the rest of the line without its line end.
  std::string readLine();

  bool readInt(int& v);
  bool readDouble(double& v);
  bool readChar(char& c);
  // "%<cap-1>s": a word of at most cap-1 bytes, zero-terminated.
  bool readWord(char* buf, std::size_t cap);

  // Reads n integers / doubles; returns how many converted (stops at the first
  // failure, as formatted input does).
  int readInts(int* v, int n);
  int readDoubles(double* v, int n);
  // The same for values that stand on the current line: blanks before a
  // value are skipped, a line end is not, so a line that ends early leaves
  // its reader at that line end.
  int readIntsOnLine(int* v, int n);
  int readDoublesOnLine(double* v, int n);
  // Skips blanks, tabs and carriage returns, not the line end.
  void skipBlanks();

  // A watch on numbers with text glued to them ("0,05", "7x"): while one is
  // set, every number that readInt or readDouble converts and that is
  // followed at once by a byte other than white space (the end of the text is
  // no such byte) is handed to it with the position where the number starts.
  // The reading itself is not changed. Null clears the watch.
  using GluedWatch = void (*)(const Scanner& s, std::size_t numberAt, void* ctx);
  void watchGlued(GluedWatch w, void* ctx = nullptr) {
    glued_ = w;
    gluedCtx_ = ctx;
  }

  // A watch on integers beyond the range of an int ("4294967297"): readInt
  // takes such a number as the nearest int (INT_MAX or INT_MIN), and while a
  // watch is set it is handed the position where the number starts, so that
  // a reader refuses it instead of taking another value than the one
  // written. Null clears the watch. Without a watch, a file that open read
  // is refused at that line, with the number and the range as the cause.
  using RangeWatch = void (*)(const Scanner& s, std::size_t numberAt, void* ctx);
  void watchRange(RangeWatch w, void* ctx = nullptr) {
    range_ = w;
    rangeCtx_ = ctx;
  }

  std::size_t position() const { return pos_; }
  void seek(std::size_t p) { pos_ = p < text_.size() ? p : text_.size(); }
  std::size_t size() const { return text_.size(); }
  // The byte at p becomes a blank: a mark of the file's form that is no part
  // of its text (the quotes around a spreadsheet's cell). Every position and
  // line keeps its place.
  void blankOut(std::size_t p) {
    if (p < text_.size()) text_[p] = ' ';
  }

  // Number (from 1) of the line that holds byte p; a position at the end of
  // a file whose last line is closed belongs to that last line.
  int lineOf(std::size_t p) const;
  // Text of that line without its line end, at most 100 bytes, bytes that
  // cannot be shown as '?'.
  std::string lineTextOf(std::size_t p) const;

 private:
  std::string text_;
  std::string file_;  // the name open read, empty for a text given as such
  std::size_t pos_ = 0;
  bool unreadable_ = false;
  GluedWatch glued_ = nullptr;
  void* gluedCtx_ = nullptr;
  RangeWatch range_ = nullptr;
  void* rangeCtx_ = nullptr;
  // The last position lineOf counted to and its line: a reader that names
  // its records in order counts each byte once, not once per record.
  mutable std::size_t linePos_ = 0;
  mutable int lineAt_ = 1;

  void checkGlued(std::size_t numberAt) const;
  bool cannotRead(const char* name, const std::string& why);
};

// True when `name` is a regular file (or a link to one). For anything else
// of that name (a named pipe, a device, a directory) the log gets the warning
// "Warning: '<name>' is not a regular file (a named pipe, a device or a
// directory); it cannot be read"; a name that does not exist gives false
// without a word. A reader that opens a file itself asks this first, so that
// a named pipe does not hold the run.
bool regularFile(const char* name);

// Where a record of a model file went wrong: appends
// "At line <n> of the <file> file: <text of the line>" to the log. Readers
// that have a message of their own write it first and then this line.
void logRecordPlace(const Scanner& s, std::size_t at, const char* file);

// A record that cannot be read (a missing value, a value that is not a
// number, NaN or infinity): appends
// "Error in reading <file> file: line <n> cannot be read, <what>" and the
// place line, and the run ends with status 2. `at` is the position where the
// record starts.
[[noreturn]] void unreadableRecord(const Scanner& s, std::size_t at, const char* file, const char* what);
// The same with the cause on a line of its own after the message (none when
// it is empty).
[[noreturn]] void unreadableRecord(const Scanner& s, std::size_t at, const char* file, const char* what,
                                   const std::string& cause);

// Why the record that starts at `at` could not be read, when the scanner
// stands where a plain read of its values (readInts, readDoubles) stopped:
// the cause of numberCause for text glued to the last number read or for the
// word there ("1;2;3", "3,4", "7.0" where an integer is read, "0.5?" with a
// NUL byte), "the file ends before the record does" at the end of the file,
// else the cause of the first word of the record's line that is no number,
// or "" when every word there is one.
std::string readFailureCause(const Scanner& s, std::size_t at);

// True when lo <= v <= hi.
inline bool inRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// How the records of a model file begin, for telling a record from a line
// that is none. `letters`: the letters that open a record ("B", "MNT"), or
// null when a record opens with its first number. `anywhere`: the file is read
// character by character and a record may open anywhere (geodata, interpol);
// otherwise records open at the start of a line. `ends`: characters that end
// such a file early (geodata's Z); the byte 0xFF always does.
struct RecordForm {
  const char* letters = nullptr;
  bool anywhere = false;
  const char* ends = nullptr;
};

// True when the text at `at` opens a record of the form: its letter (when
// the form has letters; a line that opens with a number counts too, as a
// record that lost its letter) and then a number, also when a semicolon, a
// comma or a NUL byte stands between them ("D;2;2;0.5", a spreadsheet's
// record, which is refused with its cause and not passed over as text). NaN and infinity written
// as words ("nan", "-inf", "Infinity") count as numbers here, so that a
// record that opens with one is refused like one that holds one later.
bool lineStartsRecord(const Scanner& s, std::size_t at, const RecordForm& form = {});

// The position of the first record of the form after the line (for an
// `anywhere` form: after the byte) at `at`, or -1 when none follows.
long long nextRecordAfter(const Scanner& s, std::size_t at, const RecordForm& form = {});

// A record that failed at `at`, which `what` describes:
// - the text there opens a record: it is malformed, and the run ends through
//   unreadableRecord, with the cause of readFailureCause;
// - it is no record, but records follow it (a comment inside the records):
//   "Error in reading <file> file: line <n> is not a record, and records
//   follow it from line <m>; they would be lost" and the place line, and the
//   run ends with status 2;
// - it is no record and none follows (a footer): the log gets "Warning:
//   reading of the <file> file stopped at line <n>, which is not a record;
//   the rest of the file is ignored" and the place line, and the function
//   returns: the reader stops there.
// A line that holds a NUL byte gets "The line holds a NUL byte, which no
// text holds" before its place line in both cases. A reader that has read no
// record at all treats the file as it treats a missing one.
void recordFailed(const Scanner& s, std::size_t at, const char* file, const char* what, const RecordForm& form = {});

// In a file whose records start with their letter and whose other bytes are
// passed over: a line that begins (after blanks) with the lower-case form of
// a record letter and a number ("e 10 0 1" where E starts a record) starts
// no record, which its writer hardly meant. When the byte at `at` begins
// such a line, a warning names the file, the line and its text; the caller
// goes on passing the line over.
void noteLowerCaseRecord(const Scanner& s, std::size_t at, const char* file, const char* letters);

// The letter at `at` looks like one that starts a record: only blanks stand
// before it on its line (with `lineStart`; else the byte before it is a
// blank or a line end), and a blank, then a number (a sign and a point
// allowed) follow it.
bool letterBeforeNumber(const Scanner& s, std::size_t at, bool lineStart);

// After the values of a line record: the rest of the line must be blank. A
// stray value would shift every record after it, a half number ("1e") or a
// decimal comma would be read as less than it says: either ends the run as
// readLineRecord does, with the cause on a line of its own.
void endOfRecordLine(Scanner& s, std::size_t at, const char* file, const char* what);

// The word at p (up to white space, at most 40 bytes, bytes that cannot be
// shown as '?'), for a message.
std::string wordAt(const Scanner& s, std::size_t p);

// Reads the values of a line record: `ints` integers, then `doubles`
// numbers, from the line of `at` (where the record starts; a record letter
// before its values is the caller's). `what` says what a record holds ("four
// numbers are expected: level, u, k, epsilon"). Each record starts a line and
// ends at a line end; a line that ends before the last value goes on on the
// next line when that opens with a number (an editor's wrap). A record that
// ends inside a line (a value too many, or a short line that the next
// record's values would complete), one that ends before its last value (the
// next line opens no number, or the file ends), text glued to a number
// ("0,2", a decimal comma, which would be read as the number before it) and
// a value that is no number after the first end the run with status 2: the
// message "Error in reading <file> file: line <n> cannot be read, <what>", a
// line with the cause ("The line holds 3 of the 4 values; a record may run
// over several lines, but it ends at a line end", ""9" follows the last of
// the 4 values; ...", "The line holds 3 of the 4 values, and the record does
// not end with line 5: ...",
// ""0,2" is no number: the decimal mark is a point") and the place line. A
// line whose first value is no number goes to recordFailed with `form` (a
// footer ends the reading: the result is then false). `status` is the exit
// status of the refusals of the record's own line (a reader whose format
// errors have a status of their own).
bool readLineRecord(Scanner& s, std::size_t at, const char* file, const char* what, int* ints, int nInts,
                    double* doubles, int nDoubles, const RecordForm& form = {}, int status = 2);

// The records of one section of a file that is read as a stream of numbers,
// blanks and line ends alike (the grid file, the restart file), whose own
// writer puts each record on a line of its own. A line with one number too
// many or too few would shift every number after it and surface, if at all,
// far later under another line; so, when the first record of the section
// starts a line and ends at a line end, every later record must end at a
// line end too. A record may run over several lines (an editor's wrap); one
// that ends inside a line (its line holds a number more, or it ran on from a
// line that holds a number too few and took the first number of the next)
// ends the run with status 2: "Error in reading <file> file: line <n> cannot
// be read, <record> is a record of <count> numbers" for the line where the
// record starts, the cause ("The line holds 4 numbers; ...", "The line holds
// 2 numbers and the record ends inside line 9; ...") and the place lines. A
// section whose first record does not end at a line end is laid out freely
// and is read as a stream without a check. The record is named at a refusal
// only: `record` is a format with up to two %d ("cell %d", "point %d of the
// polyline of discharge group %d").
class LineLayout {
 public:
  LineLayout(const char* file, const char* record) : file_(file), record_(record) {}
  // Skips the white space before a record; returns where the record starts.
  static std::size_t start(Scanner& s);
  // After the `count` numbers of the record that starts at `at` have been
  // read (the scanner stands after the last one). A record of no numbers
  // has no line to stand on and is passed over.
  void check(const Scanner& s, std::size_t at, int count, int number, int second = 0);
  // Whether the section is held to its lines (its first record ended at a
  // line end).
  bool byLines() const { return mode_ == Mode::Lines; }

 private:
  enum class Mode { Undecided, Lines, Free };
  const char* file_;
  const char* record_;
  Mode mode_ = Mode::Undecided;
};

// Records of one kind that a reader names in warnings (a point given twice,
// a column in no block): the first kNamed one by one, by their line, then
// one line with the count.
class NamedRecords {
 public:
  static constexpr int kNamed = 20;
  // Counts one record; true when it is to be named.
  bool next() { return ++count_ <= kNamed; }
  int count() const { return count_; }
  // When more than kNamed were counted: "Warning: <n> records of the <file>
  // file <what>; the first 20 are named above".
  void finish(const char* file, const char* what) const;

 private:
  int count_ = 0;
};

// A model file that an option takes its data from, missing or without a
// single record: "Error: <option> needs the <file> file, which <is missing |
// holds no record>: <what the option takes from it>", and the run ends with
// `status` (2 unless the option has a status of its own).
[[noreturn]] void neededFileMissing(const char* option, const char* file, bool exists, const char* takes,
                                    int status = 2);

// ---------------------------------------------------------------------------
// The rules every model file read by its record letters shares (each record
// opens with a capital letter, its values follow in free format, other bytes
// are passed over). The line-end rule is the Scanner's own (see open).

// Why the word at `at` (up to white space) is no value of the kind read,
// as a line for the log: ""0,5" is no number: the decimal mark is a point"
// (also before an exponent: "5,0E-02");
// ""1;2" is no number: values are separated by blanks" (a semicolon, or
// commas between values: "1,2,3", "1.5,2", "4,"); ""1.5e" is no number: its
// exponent has no digits"; ""0.5?" is no number: it holds a NUL byte";
// with `integer`, ""7.0" is no integer: this value is a count or an index,
// written without a decimal point"; ""nan" is no number: a value must be a
// finite number"; ""1e999" is no number: it lies beyond the range of a
// number"; else ""7x" is no number". The one cause of every reader: the line
// readers, the line layouts and the record readers below name it alike.
std::string numberCause(const Scanner& s, std::size_t at, bool integer = false);
// An exponent written with "D" as Fortran writes it ("5.0D-02") has the
// cause ""5.0D-02" is no number: an exponent is written with "e"
// ("5.0e-02"), not with "D" as Fortran writes it".

// The cause of numberCause when the word at `at` is a number that a read up
// to the first byte that belongs to no number takes for another than the one
// written: a decimal comma ("0,05", read as 0), values joined by commas or
// semicolons ("1,2"), an exponent written with "D" ("5.0D-02", read as 5.0).
// Empty for a number with other text after it ("7x", "0.05m", "0.05,").
std::string misreadNumberCause(const Scanner& s, std::size_t at);

// The cause for an integer at `at` that lies beyond the range of an int:
// ""4294967297" lies beyond the range of an integer (-2147483648 to
// 2147483647)".
std::string integerRangeCause(const Scanner& s, std::size_t at);

// The start of the word that holds the byte before p (where a number that
// ends at p starts).
std::size_t wordStartBefore(const Scanner& s, std::size_t p);

// A record the reader refuses: the reader's own message (a printf format,
// ending in its line end), then `cause` on a line of its own when it is not
// empty, then the place line of logRecordPlace; the run ends with `status`
// (2 for a status of 0 or 1).
[[noreturn]] void refuseRecord(const Scanner& s, std::size_t at, const char* file, int status, const std::string& cause,
                               const char* fmt, ...) __attribute__((format(printf, 6, 7)));

// The values of one record of a file read by its record letters, read so
// that each value is taken as written or refused with its cause:
//
//   RecordReader r(s, at, "bagger", form, 2);
//   double v[2];
//   if (r.readDoubles(v, 2) != 2 || !r.ends())
//     r.refuse(-5, "Error for T data set no. %d in bagger file\n", e + 1);
//
// `at` is where the record's letter stands; `count` is the number of values
// its form holds. Values run over line ends (an editor's wrap) unless
// `byLines`: then each record ends at a line end, though its values may still
// run over several lines. A value read fails, and cause() says why, when
// - the record ends before it (at the end of the file, a line that opens
//   another record, a character that ends the file): "the record holds 3 of
//   the 4 values";
// - the letter stands in a word ("Feeding" in a comment, where F opens a
//   record): "the letter F stands in the word "Feeding": in this file a
//   capital F opens a record wherever it stands";
// - it is no number, or text is glued to it: numberCause.
// A value with text glued to it is not taken at all: "0,5" is not 0.
class RecordReader {
 public:
  RecordReader(Scanner& s, std::size_t at, const char* file, const RecordForm& form, int count, bool byLines = false);

  bool readInt(int& v);
  bool readDouble(double& v);
  // Read n values; return how many were read (up to the first that fails).
  int readInts(int* v, int n);
  int readDoubles(double* v, int n);

  // After the last value: true when the record ends here. Otherwise cause()
  // says what follows: more numbers, on its line or the lines after it,
  // before anything else ("one value too many: the record holds 5 values
  // where its form holds 4", "2 values too many: ..."), or, with `byLines`,
  // text that is no number before the line end (""T" follows the last of the
  // 2 values; each record ends at a line end"). Without `byLines` text that
  // is no number (a comment, the next record) ends the record.
  bool ends();

  // Values read so far.
  int read() const { return read_; }
  const std::string& cause() const { return cause_; }
  std::size_t at() const { return at_; }
  // refuseRecord with this record's place and cause.
  [[noreturn]] void refuse(int status, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

 private:
  Scanner& s_;
  std::size_t at_;
  const char* file_;
  RecordForm form_;
  int count_;
  bool byLines_;
  int read_ = 0;
  std::string cause_;

  // Before a value: false (with the cause) when the record ends or the
  // text there is no number.
  bool before(bool integer);
  // After a value that started at `start`: false (with the cause) when
  // text is glued to it.
  bool after(std::size_t start, bool integer);
};

// A record that gives again what an earlier record of the file gave (a
// point, a column, the thickness of an event) with other values: the later
// record is taken, and the log says so, "Warning: line <n> of the <file>
// file gives <what> again (first at line <m>); the later record is taken",
// for the first NamedRecords::kNamed such records, then counted at finish.
// A record that repeats the same values is taken without a word.
class RepeatedRecords {
 public:
  explicit RepeatedRecords(const char* file) : file_(file) {}
  // `key` names what the record gives (a letter and an index, as the reader
  // makes them); `values` is a key of its values (valuesKey), or 0 when two
  // records always differ. `what` is printed after "gives" ("point 3 4",
  // "the Z thickness of event 2").
  void note(const Scanner& s, std::size_t at, unsigned long long key, unsigned long long values, const char* what);
  // The count line when more were named than kNamed: "Warning: <n> records
  // of the <file> file give a value again; the first 20 are named above".
  void finish() const;
  // A key of n values (never 0).
  static unsigned long long valuesKey(const double* v, int n);
  static unsigned long long valuesKey(const int* v, int n);

 private:
  const char* file_;
  struct First {
    std::size_t at;
    unsigned long long values;
  };
  std::unordered_map<unsigned long long, First> first_;
  NamedRecords named_;
};

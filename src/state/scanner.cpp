#include "state/scanner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/log.h"
#include "state/outfile.h"
#include "state/runerror.h"

namespace {

void notRegular(const char* name) {
  logf("Warning: '%s' is not a regular file (a named pipe, a device or a directory); it cannot be read\n", name);
}

// A symbolic link at `name` whose target does not exist: what it points to,
// for the log ("it is a symbolic link to 'x', which does not exist"); empty
// for anything else.
std::string danglingLink(const char* name) {
  struct stat st;
  if (lstat(name, &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  char target[4096];
  const ssize_t n = readlink(name, target, sizeof target - 1);
  if (n < 0) return "it is a symbolic link to a file that does not exist";
  target[n] = 0;
  return std::string("it is a symbolic link to '") + target + "', which does not exist";
}

// What stands at a name that is no regular file, for the log.
std::string notAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is a device, not a file";
}

// CR LF and a lone CR become LF: one line end for every reader.
void oneLineEnd(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < text.size(); ++r) {
    if (text[r] == '\r') {
      text[w++] = '\n';
      if (r + 1 < text.size() && text[r + 1] == '\n') ++r;
    } else {
      text[w++] = text[r];
    }
  }
  text.resize(w);
}

// A text saved as UTF-16 ("Unicode" in many editors): a byte-order mark
// FF FE or FE FF, or, without one, NUL bytes on one side of the byte pairs at
// its start: every character of the Latin alphabets (accented letters and the
// degree sign included) takes a NUL byte beside it, so more than half of the
// first pairs hold one NUL byte, and nearly all of them on the same side. A
// text is recognised by its NUL bytes, not by its characters: a title with an
// umlaut does not hide the file's kind. A plain text holds no NUL byte, and a
// file filled with them (one a crash cut short) holds them on both sides.
bool utf16ByNuls(const std::string& d) {
  if (d.size() >= 2 && ((d[0] == '\xFF' && d[1] == '\xFE') || (d[0] == '\xFE' && d[1] == '\xFF'))) return true;
  const std::size_t n = std::min<std::size_t>(d.size(), 256) & ~std::size_t{1};
  if (n < 4) return false;
  std::size_t nulFirst = 0, nulSecond = 0;
  for (std::size_t k = 0; k < n; k += 2) {
    const bool a = d[k] == 0, b = d[k + 1] == 0;
    if (a && !b) ++nulFirst;
    if (b && !a) ++nulSecond;
  }
  const std::size_t pairs = n / 2, most = std::max(nulFirst, nulSecond), fewest = std::min(nulFirst, nulSecond);
  return 2 * most > pairs && 8 * fewest <= most;
}

// The same text known by where its NUL bytes stand, over the whole file: a
// title or comments in a script whose characters take no NUL byte
// (Cyrillic, CJK, the euro sign) may fill most of the first pairs, and its
// control characters (a form feed, the Ctrl-Z an old editor ends a file with)
// are characters like the others. Every ASCII character of a UTF-16 text
// (each value, blank and line end of it) stands beside a NUL byte on one
// side of its pair: the high side, the second byte in the little-endian
// order, the first in the big-endian one. Only a character U+xx00 (one in
// 256 of the others) puts its NUL byte on the other side, and no line end
// stands there. So a file is UTF-16 when its line ends beside a NUL byte
// stand on one side only, and that side holds at least two pairs with one
// NUL byte, more than the other side, most of them beside an ASCII
// character. A plain text holds no NUL byte; one with a stray NUL byte holds
// one such pair; a run of NUL bytes (a file a crash cut short) fills both
// bytes of its pairs; a binary file holds its single NUL bytes on both
// sides alike, beside bytes of every kind.
bool nulsOnOneSide(const std::string& d) {
  const std::size_t n = d.size() & ~std::size_t{1};
  struct Side {
    std::size_t nuls = 0, ascii = 0;  // pairs with one NUL byte on this side; of them beside ASCII text
    bool lineEnd = false;             // "\n" or "\r" beside one
  } first, second;
  for (std::size_t k = 0; k < n; k += 2) {
    const char a = d[k], b = d[k + 1];
    if ((a == 0) == (b == 0)) continue;
    Side& side = a == 0 ? first : second;
    const unsigned char c = static_cast<unsigned char>(a == 0 ? b : a);
    ++side.nuls;
    side.ascii += (c >= 32 && c < 127) || c == '\t' || c == '\n' || c == '\r';
    side.lineEnd = side.lineEnd || c == '\n' || c == '\r';
  }
  if (first.lineEnd == second.lineEnd) return false;
  const Side& text = first.lineEnd ? first : second;
  const Side& other = first.lineEnd ? second : first;
  return text.nuls >= 2 && text.nuls > other.nuls && 2 * text.ascii >= text.nuls;
}

bool utf16Text(const std::string& d) {
  if (utf16ByNuls(d)) return true;
  // Without a NUL byte no character of the file is ASCII in either order.
  if (std::memchr(d.data(), 0, d.size()) == nullptr) return false;
  return nulsOnOneSide(d);
}

}  // namespace

bool regularFile(const char* name) {
  struct stat st;
  if (stat(name, &st) != 0) {
    if (const std::string why = danglingLink(name); !why.empty())
      logf("Warning: the %s file is there, but it cannot be read: %s\n", name, why.c_str());
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  notRegular(name);
  return false;
}

Scanner::Scanner(std::string text) : text_(std::move(text)) { oneLineEnd(text_); }

bool Scanner::open(const char* ownName) {
  unreadable_ = false;
  // A file this run has written already is read as the run wrote it.
  const std::string file = runFileName(ownName);
  const char* name = file.c_str();
  // Only a regular file is read. A named pipe would hold the run until some
  // other program writes into it, a device may never end; both are refused
  // as files that cannot be read. The pipe is opened without waiting, so
  // that even one put in place after the test does not hold the run.
  struct stat st;
  if (stat(name, &st) != 0) {
    // A link whose file is gone names a file the user meant: it is no
    // missing file, and a run without it would compute something else.
    if (errno == ENOENT && danglingLink(name).empty()) return false;
    return cannotRead(ownName, errno == ENOENT ? danglingLink(name) : std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return cannotRead(ownName, notAFile(st.st_mode));
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return cannotRead(ownName, std::strerror(errno));
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return cannotRead(ownName, notAFile(st.st_mode));
  }
  std::string data;
  char buf[65536];
  bool failed = false;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      data.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      failed = true;
      break;
    }
  }
  const int readError = errno;
  ::close(fd);
  if (failed) return cannotRead(ownName, std::strerror(readError));
  // An editor may open a UTF-8 file with a byte-order mark; it is no text.
  // What follows it is judged as the file's text: a UTF-16 text saved after
  // such a mark is still UTF-16.
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  if (utf16Text(data)) {
    // Read byte by byte it would hold NUL bytes between all its characters:
    // some readers would take nothing from it, others stop at its first
    // line. It is refused at its first line, whatever reads it.
    logError("Error in reading %s file: line 1 cannot be read, the file is saved as UTF-16 (\"Unicode\" in many "
             "editors)\n",
             ownName);
    logf("Every character of a UTF-16 file takes two bytes (an ASCII letter or digit stands beside a NUL byte), so no "
         "value of it can be read; "
         "save the file as plain text (ASCII or UTF-8)\n");
    fatal(2, nullptr);
  }
  oneLineEnd(data);
  text_ = std::move(data);
  file_ = ownName;
  pos_ = 0;
  linePos_ = 0;
  lineAt_ = 1;
  return true;
}

bool Scanner::cannotRead(const char* name, const std::string& why) {
  unreadable_ = true;
  logError("Error: the %s file is there, but it cannot be read: %s\n", name, why.c_str());
  return false;
}

bool Scanner::openIfThere(const char* name) {
  if (open(name)) return true;
  if (unreadable_) fatal(2, nullptr);
  return false;
}

int Scanner::get() {
  if (pos_ >= text_.size()) return -1;
  return static_cast<unsigned char>(text_[pos_++]);
}

int Scanner::peek() const {
  if (pos_ >= text_.size()) return -1;
  return static_cast<unsigned char>(text_[pos_]);
}

static bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
static bool isDigit(int c) { return c >= '0' && c <= '9'; }

void Scanner::skipSpace() {
  while (pos_ < text_.size() && isSpace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

void Scanner::skipLine() {
  while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  if (pos_ < text_.size()) ++pos_;
}

std::string Scanner::readLine() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) ++pos_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Scanner::checkGlued(std::size_t numberAt) const {
  if (glued_ && pos_ < text_.size() && !isSpace(static_cast<unsigned char>(text_[pos_])))
    glued_(*this, numberAt, gluedCtx_);
}

bool Scanner::readInt(int& v) {
  skipSpace();
  std::size_t p = pos_;
  bool neg = false;
  if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
    neg = text_[p] == '-';
    ++p;
  }
  if (p >= text_.size() || !isDigit(static_cast<unsigned char>(text_[p]))) return false;
  long long acc = 0;
  while (p < text_.size() && isDigit(static_cast<unsigned char>(text_[p]))) {
    if (acc < (1LL << 40)) acc = acc * 10 + (text_[p] - '0');
    ++p;
  }
  if (neg) acc = -acc;
  // Out-of-range numbers saturate, so that a range check refuses them; a
  // range watch refuses them whatever the check.
  const bool beyond = acc > INT_MAX || acc < INT_MIN;
  if (acc > INT_MAX) acc = INT_MAX;
  if (acc < INT_MIN) acc = INT_MIN;
  v = static_cast<int>(acc);
  const std::size_t at = pos_;
  pos_ = p;
  if (beyond && range_) range_(*this, at, rangeCtx_);
  if (beyond && !range_ && !file_.empty()) {
    logError("Error in reading %s file: line %d cannot be read, %s\n", file_.c_str(), lineOf(at),
             integerRangeCause(*this, at).c_str());
    fatal(2, nullptr);
  }
  checkGlued(at);
  return true;
}

bool Scanner::readDouble(double& v) {
  skipSpace();
  if (pos_ >= text_.size()) return false;
  const char* start = text_.c_str() + pos_;
  int c = static_cast<unsigned char>(*start);
  // Only decimal numbers: no "inf", "nan" or hexadecimal forms reach a model.
  int c1 = pos_ + 1 < text_.size() ? static_cast<unsigned char>(start[1]) : 0;
  if (!(isDigit(c) || ((c == '+' || c == '-' || c == '.') && (isDigit(c1) || c1 == '.')))) return false;
  const std::size_t at = pos_;
  if ((c == '0' && (c1 == 'x' || c1 == 'X'))) {
    v = 0.0;
    pos_ += 1;
    checkGlued(at);
    return true;
  }
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(start, &end);
  if (end == start) return false;
  if (!std::isfinite(d)) return false;
  v = d;
  pos_ += static_cast<std::size_t>(end - start);
  checkGlued(at);
  return true;
}

bool Scanner::readChar(char& c) {
  skipSpace();
  if (pos_ >= text_.size()) return false;
  c = text_[pos_++];
  return true;
}

bool Scanner::readWord(char* buf, std::size_t cap) {
  if (cap == 0) return false;
  skipSpace();
  if (pos_ >= text_.size()) return false;
  std::size_t n = 0;
  while (pos_ < text_.size() && !isSpace(static_cast<unsigned char>(text_[pos_])) && n + 1 < cap) buf[n++] = text_[pos_++];
  buf[n] = 0;
  return true;
}

int Scanner::readInts(int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!readInt(v[i])) return i;
  return n;
}

int Scanner::readDoubles(double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!readDouble(v[i])) return i;
  return n;
}

void Scanner::skipBlanks() {
  while (pos_ < text_.size() && text_[pos_] != '\n' && isSpace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

int Scanner::readIntsOnLine(int* v, int n) {
  for (int i = 0; i < n; ++i) {
    skipBlanks();
    if (atEnd() || peek() == '\n' || !readInt(v[i])) return i;
  }
  return n;
}

int Scanner::readDoublesOnLine(double* v, int n) {
  for (int i = 0; i < n; ++i) {
    skipBlanks();
    if (atEnd() || peek() == '\n' || !readDouble(v[i])) return i;
  }
  return n;
}

namespace {
// The position that stands for the line of p: the end of a file whose last
// line is closed stands for that last line, not for an empty line after it.
std::size_t lineAnchor(const std::string& text, std::size_t p) {
  if (p > text.size()) p = text.size();
  if (p == text.size() && p > 0 && text[p - 1] == '\n') --p;
  return p;
}
}  // namespace

int Scanner::lineOf(std::size_t p) const {
  p = lineAnchor(text_, p);
  if (p < linePos_ || linePos_ > text_.size()) {
    linePos_ = 0;
    lineAt_ = 1;
  }
  int line = lineAt_;
  for (std::size_t k = linePos_; k < p; ++k)
    if (text_[k] == '\n') ++line;
  linePos_ = p;
  lineAt_ = line;
  return line;
}

std::string Scanner::lineTextOf(std::size_t p) const {
  p = lineAnchor(text_, p);
  std::size_t a = p;
  while (a > 0 && text_[a - 1] != '\n') --a;
  std::string line;
  for (std::size_t k = a; k < text_.size() && text_[k] != '\n' && line.size() < 100; ++k) {
    const unsigned char c = static_cast<unsigned char>(text_[k]);
    if (c == '\r' && (k + 1 == text_.size() || text_[k + 1] == '\n')) break;
    line += (c >= 32 && c < 127) || c == '\t' ? static_cast<char>(c) : '?';
  }
  return line;
}

void logRecordPlace(const Scanner& s, std::size_t at, const char* file) {
  logf("At line %d of the %s file: %s\n", s.lineOf(at), file, s.lineTextOf(at).c_str());
}

void unreadableRecord(const Scanner& s, std::size_t at, const char* file, const char* what) {
  unreadableRecord(s, at, file, what, std::string());
}

void unreadableRecord(const Scanner& s, std::size_t at, const char* file, const char* what, const std::string& cause) {
  logError("Error in reading %s file: line %d cannot be read, %s\n", file, s.lineOf(at), what);
  if (!cause.empty()) logf("%s\n", cause.c_str());
  logRecordPlace(s, at, file);
  fatal(2, nullptr);
}

namespace {

bool inLetters(const char* letters, int c) {
  if (!letters || c <= 0) return false;
  for (const char* l = letters; *l; ++l)
    if (static_cast<unsigned char>(*l) == c) return true;
  return false;
}

int lowerAscii(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
bool alphaAsciiByte(int c) { return lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z'; }
bool wordByte(int c) { return isDigit(c) || (lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z') || c == '_'; }

// "nan", "inf" or "infinity" (any case) at p, as a whole word.
bool nonFiniteWord(const Scanner& s, std::size_t p) {
  for (const char* w : {"infinity", "inf", "nan"}) {
    std::size_t q = p;
    const char* c = w;
    while (*c && lowerAscii(s.byteAt(q)) == *c) ++c, ++q;
    if (!*c && !wordByte(s.byteAt(q))) return true;
  }
  return false;
}

// Whether the text at p opens a number (digits, a sign, a decimal point, or
// NaN / infinity as a word).
bool opensNumber(const Scanner& s, std::size_t p) {
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (nonFiniteWord(s, p)) return true;
  if (s.byteAt(p) == '.') ++p;
  return isDigit(s.byteAt(p));
}

std::size_t afterBlanks(const Scanner& s, std::size_t p) {
  while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
  return p;
}

std::size_t afterSpace(const Scanner& s, std::size_t p) {
  while (isSpace(s.byteAt(p))) ++p;
  return p;
}

// The start of the line after the one that holds p (the end of the file when
// there is none).
std::size_t nextLine(const Scanner& s, std::size_t p) {
  while (s.byteAt(p) >= 0 && s.byteAt(p) != '\n') ++p;
  return s.byteAt(p) < 0 ? p : p + 1;
}

}  // namespace

namespace {

// Characters outside ASCII that a word processor or a web page puts where a
// value has "-" or a blank, in their UTF-8 bytes.
struct ForeignCharacter {
  const char* bytes;
  const char* what;
  const char* instead;
};
const ForeignCharacter kForeign[] = {
    {"\xE2\x88\x92", "a minus sign U+2212", "a minus is written \"-\""},
    {"\xE2\x80\x93", "an en dash U+2013", "a minus is written \"-\""},
    {"\xE2\x80\x92", "a figure dash U+2012", "a minus is written \"-\""},
    {"\xC2\xA0", "a no-break space U+00A0", "values are separated by plain blanks"},
    {"\xE2\x80\xAF", "a narrow no-break space U+202F", "values are separated by plain blanks"},
    {"\xE2\x80\x89", "a thin space U+2009", "values are separated by plain blanks"},
    {"\xE2\x80\x87", "a figure space U+2007", "values are separated by plain blanks"},
};

// The known foreign character at p, or null.
const ForeignCharacter* foreignAt(const Scanner& s, std::size_t p) {
  if (s.byteAt(p) < 0x80) return nullptr;
  for (const ForeignCharacter& k : kForeign) {
    std::size_t q = 0;
    while (k.bytes[q] && s.byteAt(p + q) == static_cast<unsigned char>(k.bytes[q])) ++q;
    if (!k.bytes[q]) return &k;
  }
  return nullptr;
}

// What a character outside ASCII in the word from `at` to `end` is, for the
// cause of a value that cannot be read; empty when the word is plain ASCII.
std::string foreignCharacter(const Scanner& s, std::size_t at, std::size_t end) {
  for (std::size_t p = at; p < end; ++p) {
    const int c = s.byteAt(p);
    if (c < 0x80) continue;
    if (const ForeignCharacter* k = foreignAt(s, p))
      return std::string("it holds ") + k->what + " (UTF-8), where " + k->instead;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return std::string("it holds the byte ") + hex +
           ", a character outside ASCII: a number is written with the digits 0-9, \"+\", \"-\", \".\" and "
           "\"e\" only";
  }
  return "";
}

}  // namespace

namespace {

// A byte that a spreadsheet or another program puts between values where
// this engine's files have a blank: a semicolon, a comma, or a NUL byte.
bool foreignSeparator(int c) { return c == ';' || c == ',' || c == 0; }

}  // namespace

bool lineStartsRecord(const Scanner& s, std::size_t at, const RecordForm& form) {
  std::size_t p = afterSpace(s, at);
  if (form.letters && inLetters(form.letters, s.byteAt(p))) {
    p = afterBlanks(s, p + 1);
    // "D;2;2;0.5": a record whose values are joined by another separator
    // is still a record, refused with that cause, not passed over as text.
    while (foreignSeparator(s.byteAt(p))) p = afterBlanks(s, p + 1);
  }
  // So is one whose first number has a typographic minus or that follows
  // its letter after a no-break space ("D\u00A02 2 ...", "\u22120.5 ...").
  while (const ForeignCharacter* k = foreignAt(s, p)) p = afterBlanks(s, p + std::strlen(k->bytes));
  return opensNumber(s, p);
}

long long nextRecordAfter(const Scanner& s, std::size_t at, const RecordForm& form) {
  if (form.anywhere) {
    // A file read by its record letters: a later letter that opens a record,
    // up to a character that ends the file.
    for (std::size_t p = at + 1;; ++p) {
      const int c = s.byteAt(p);
      if (c < 0 || c == 0xFF || inLetters(form.ends, c)) return -1;
      if (inLetters(form.letters, c) && opensNumber(s, afterBlanks(s, p + 1))) return static_cast<long long>(p);
    }
  }
  for (std::size_t line = nextLine(s, at); s.byteAt(line) >= 0; line = nextLine(s, line)) {
    const std::size_t p = afterBlanks(s, line);
    const int c = s.byteAt(p);
    if (c < 0) break;
    if (c != '\n' && c != '\r' && lineStartsRecord(s, p, form)) return static_cast<long long>(p);
  }
  return -1;
}

void recordFailed(const Scanner& s, std::size_t at, const char* file, const char* what, const RecordForm& form) {
  if (lineStartsRecord(s, at, form)) unreadableRecord(s, at, file, what, readFailureCause(s, at));
  // The line of the text that failed, not of the white space before it.
  const std::size_t where = s.byteAt(afterSpace(s, at)) >= 0 ? afterSpace(s, at) : at;
  const long long next = nextRecordAfter(s, where, form);
  // A NUL byte is no text: a file cut short by a crash and filled with
  // zeros, or a file of another kind.
  bool nul = false;
  for (std::size_t p = where; s.byteAt(p) >= 0 && s.byteAt(p) != '\n' && !nul; ++p) nul = s.byteAt(p) == 0;
  const char* cause = nul ? "The line holds a NUL byte, which no text holds\n" : "";
  // In a file whose records open their lines: text after a record on the
  // record's own line (a comment, a word) is no record of its own; the
  // record before it was read.
  std::size_t lineStart = where;
  while (lineStart > 0 && s.byteAt(lineStart - 1) != '\n') --lineStart;
  const bool afterRecord = !form.anywhere && afterBlanks(s, lineStart) < where;
  const std::string text = wordAt(s, where);
  if (afterRecord && next >= 0) {
    logError("Error in reading %s file: line %d holds text after its record (\"%s\"), and records follow it from "
             "line %d; the file holds records only, and they would be lost\n",
             file, s.lineOf(where), text.c_str(), s.lineOf(static_cast<std::size_t>(next)));
    logf("%s", cause);
    logRecordPlace(s, where, file);
    fatal(2, nullptr);
  }
  if (afterRecord) {
    logf("Warning: reading of the %s file stopped at the text \"%s\" after the record of line %d, which is no "
         "record; that record is taken, and the rest of the file is ignored\n",
         file, text.c_str(), s.lineOf(where));
    logf("%s", cause);
    logRecordPlace(s, where, file);
    return;
  }
  // Nothing but white space before a line with a NUL byte: the file is no
  // text (another encoding, another kind of file), and none of its records
  // could be read. A file of comments alone holds no record and is taken as
  // none.
  if (nul && next < 0 && afterSpace(s, 0) == where) {
    logError("Error in reading %s file: line %d is not a record, and the file holds no record that can be read; "
             "nothing of the file would be read\n",
             file, s.lineOf(where));
    logf("%s", cause);
    logRecordPlace(s, where, file);
    fatal(2, nullptr);
  }
  if (next >= 0) {
    logError(
        "Error in reading %s file: line %d is not a record, and records follow it from line %d; they would be "
        "lost\n",
        file, s.lineOf(where), s.lineOf(static_cast<std::size_t>(next)));
    logf("%s", cause);
    logRecordPlace(s, where, file);
    fatal(2, nullptr);
  }
  logf("Warning: reading of the %s file stopped at line %d, which is not a record; the rest of the file is ignored\n",
       file, s.lineOf(where));
  logf("%s", cause);
  logRecordPlace(s, where, file);
}

std::string wordAt(const Scanner& s, std::size_t p) {
  std::string w;
  for (; s.byteAt(p) >= 0 && !isSpace(s.byteAt(p)) && w.size() < 40; ++p) {
    const int c = s.byteAt(p);
    w += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  }
  return w;
}

namespace {

// The start of the number that ends just before p.
std::size_t numberStart(const Scanner& s, std::size_t p) {
  while (p > 0 && !isSpace(s.byteAt(p - 1))) --p;
  return p;
}

}  // namespace

namespace {

// A line record that cannot be read, with the cause on a line of its own
// after the message.
[[noreturn]] void refuseLine(const Scanner& s, std::size_t at, const char* file, const char* what,
                             const std::string& cause, int status = 2) {
  logError("Error in reading %s file: line %d cannot be read, %s\n", file, s.lineOf(at), what);
  logf("%s\n", cause.c_str());
  logRecordPlace(s, at, file);
  fatal(status, nullptr);
}

const char* kOwnLine = "; a record may run over several lines, but it ends at a line end";

}  // namespace

void endOfRecordLine(Scanner& s, std::size_t at, const char* file, const char* what) {
  const std::size_t last = s.position();
  s.skipBlanks();
  if (s.atEnd() || s.peek() == '\n') return;
  // Text glued to the last value ("0,2") is no separate value: most often
  // a decimal comma.
  if (s.position() == last && last > 0 && !isSpace(s.byteAt(last - 1)))
    refuseLine(s, at, file, what, numberCause(s, numberStart(s, s.position())));
  refuseLine(s, at, file, what, "\"" + wordAt(s, s.position()) + "\" follows the last value" + kOwnLine);
}

bool letterBeforeNumber(const Scanner& s, std::size_t at, bool lineStart) {
  if (lineStart) {
    for (std::size_t p = at; p > 0;) {
      const int before = s.byteAt(--p);
      if (before == '\n') break;
      if (before != ' ' && before != '\t') return false;
    }
  } else if (at > 0) {
    const int before = s.byteAt(at - 1);
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r') return false;
  }
  std::size_t p = at + 1;
  if (s.byteAt(p) != ' ' && s.byteAt(p) != '\t') return false;
  while (s.byteAt(p) == ' ' || s.byteAt(p) == '\t') ++p;
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (s.byteAt(p) == '.') ++p;
  return s.byteAt(p) >= '0' && s.byteAt(p) <= '9';
}

void noteLowerCaseRecord(const Scanner& s, std::size_t at, const char* file, const char* letters) {
  const int c = s.byteAt(at);
  if (c < 'a' || c > 'z' || std::strchr(letters, c - 'a' + 'A') == nullptr) return;
  if (!letterBeforeNumber(s, at, true)) return;
  std::string capitals;
  for (const char* l = letters; *l; ++l) {
    if (!capitals.empty()) capitals += l[1] ? ", " : " and ";
    capitals += *l;
  }
  logf("Warning: line %d of the %s file starts with \"%s\": the letter %c starts no record (the records are the "
       "capital letters %s); the line is passed over\n",
       s.lineOf(at), file, s.lineTextOf(at).c_str(), c, capitals.c_str());
}

bool readLineRecord(Scanner& s, std::size_t at, const char* file, const char* what, int* ints, int nInts,
                    double* doubles, int nDoubles, const RecordForm& form, int status) {
  const int total = nInts + nDoubles;
  // Value by value: text that follows a number without a blank ("0,2",
  // "7x", "7.0" for an integer) belongs to it, and the number would be
  // read as less than it says, or the rest of it as the next value.
  // A line that ends before the last value goes on on the next line when
  // that opens with a number (an editor's wrap); the record must then end at
  // a line end, so that a value lost or added is still caught where it stands.
  int got = 0;
  int lines = 1;
  int onFirstLine = 0;
  while (got < total) {
    const bool integer = got < nInts;
    const int read = integer ? s.readIntsOnLine(ints + got, 1) : s.readDoublesOnLine(doubles + (got - nInts), 1);
    if (read == 0) {
      s.skipBlanks();
      if (s.peek() != '\n' || !opensNumber(s, afterSpace(s, s.position()))) break;
      s.seek(afterSpace(s, s.position()));
      if (lines++ == 1) onFirstLine = got;
      continue;
    }
    const std::size_t end = s.position();
    if (s.byteAt(end) >= 0 && !isSpace(s.byteAt(end)))
      refuseLine(s, at, file, what, numberCause(s, numberStart(s, end), integer), status);
    ++got;
  }
  s.skipBlanks();
  const std::size_t here = s.position();
  const bool lineEnds = s.atEnd() || s.peek() == '\n';
  const std::string holds = lines > 1 ? "The record holds " : "The line holds ";
  if (got < total) {
    if (lineEnds)
      refuseLine(s, at, file, what,
                 holds + std::to_string(got) + " of the " + std::to_string(total) + " values" + kOwnLine, status);
    if (got > 0) refuseLine(s, at, file, what, numberCause(s, here, got < nInts), status);
    recordFailed(s, at, file, what, form);
    return false;
  }
  if (!lineEnds) {
    if (lines > 1)
      refuseLine(s, at, file, what,
                 "The line holds " + std::to_string(onFirstLine) + " of the " + std::to_string(total) +
                     " values, and the record does not end with line " + std::to_string(s.lineOf(here)) + ": \"" +
                     wordAt(s, here) + "\" follows its last value" + kOwnLine, status);
    refuseLine(s, at, file, what,
               "\"" + wordAt(s, here) + "\" follows the last of the " + std::to_string(total) + " values" + kOwnLine, status);
  }
  return true;
}

std::size_t LineLayout::start(Scanner& s) {
  s.skipSpace();
  return s.position();
}

void LineLayout::check(const Scanner& s, std::size_t at, int count, int number, int second) {
  if (mode_ == Mode::Free || count <= 0) return;
  const std::size_t end = s.position();
  bool startsLine = true;
  for (std::size_t p = at; p > 0; --p) {
    const int c = s.byteAt(p - 1);
    if (c == '\n') break;
    if (c != ' ' && c != '\t' && c != '\r') {
      startsLine = false;
      break;
    }
  }
  // A record may run over line ends (an editor's wrap).
  bool wrapped = false;
  for (std::size_t p = at; p < end && !wrapped; ++p) wrapped = s.byteAt(p) == '\n';
  std::size_t after = end;
  while (s.byteAt(after) == ' ' || s.byteAt(after) == '\t' || s.byteAt(after) == '\r') ++after;
  const bool endsLine = s.byteAt(after) < 0 || s.byteAt(after) == '\n';
  const bool byItsLines = startsLine && endsLine;
  if (mode_ == Mode::Undecided) {
    mode_ = byItsLines ? Mode::Lines : Mode::Free;
    return;
  }
  if (byItsLines) return;

  char name[160];
  std::snprintf(name, sizeof name, record_, number, second);
  std::string cause;
  if (startsLine && after == end && end > 0 && !isSpace(s.byteAt(end - 1))) {
    // Text glued to the last number ("0,2"): most often a decimal comma.
    cause = numberCause(s, numberStart(s, end));
  } else {
    int words = 0;
    std::size_t p = at;
    while (p > 0 && s.byteAt(p - 1) != '\n') --p;
    for (bool inWord = false; s.byteAt(p) >= 0 && s.byteAt(p) != '\n'; ++p) {
      const bool blank = isSpace(s.byteAt(p));
      if (!blank && !inWord) ++words;
      inWord = !blank;
    }
    cause = "The line holds " + std::to_string(words) + (words == 1 ? " number" : " numbers");
    // A line short of a number runs on into the next one and ends inside it.
    if (wrapped) cause += " and the record ends inside line " + std::to_string(s.lineOf(end));
    cause += "; the records of this section end at a line end, as its first record does";
  }
  logError("Error in reading %s file: line %d cannot be read, %s is a record of %d number%s\n", file_,
           s.lineOf(at), name, count, count == 1 ? "" : "s");
  logf("%s\n", cause.c_str());
  logRecordPlace(s, at, file_);
  if (wrapped) logRecordPlace(s, end, file_);
  fatal(2, nullptr);
}

void NamedRecords::finish(const char* file, const char* what) const {
  if (count_ > kNamed)
    logf("Warning: %d records of the %s file %s; the first %d are named above\n", count_, file, what, kNamed);
}

void neededFileMissing(const char* option, const char* file, bool exists, const char* takes, int status) {
  logError("Error: %s needs the %s file, which %s: %s\n", option, file,
       exists ? "holds no record" : "is missing or cannot be read", takes);
  fatal(status, nullptr);
}

std::size_t wordStartBefore(const Scanner& s, std::size_t p) { return numberStart(s, p); }

std::string integerRangeCause(const Scanner& s, std::size_t at) {
  return "\"" + wordAt(s, at) + "\" lies beyond the range of an integer (" + std::to_string(INT_MIN) + " to " +
         std::to_string(INT_MAX) + ")";
}

namespace {

// An exponent written with "D" (or "d"), as Fortran writes a double, from p
// to the end of the word: "D-02", "d+3".
bool fortranExponentAt(const Scanner& s, std::size_t p, std::size_t end) {
  if (s.byteAt(p) != 'D' && s.byteAt(p) != 'd') return false;
  ++p;
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (!isDigit(s.byteAt(p))) return false;
  while (isDigit(s.byteAt(p))) ++p;
  return p == end;
}

}  // namespace

std::string numberCause(const Scanner& s, std::size_t at, bool integer) {
  const std::string no = "\"" + wordAt(s, at) + "\" is no ";
  std::size_t end = at;
  while (s.byteAt(end) >= 0 && !isSpace(s.byteAt(end)) && end - at < 40) ++end;
  int commas = 0;
  bool nul = false, semicolon = false;
  std::size_t comma = end;
  for (std::size_t p = at; p < end; ++p) {
    const int c = s.byteAt(p);
    nul = nul || c == 0;
    semicolon = semicolon || c == ';';
    if (c == ',' && commas++ == 0) comma = p;
  }
  if (nul) return no + "number: it holds a NUL byte";
  if (const std::string u = foreignCharacter(s, at, end); !u.empty()) return no + "number: " + u;
  if (semicolon) return no + "number: values are separated by blanks";
  if (commas > 0) {
    // One comma between digits, and none but digits around it: a decimal
    // comma ("0,5"). Anything else is a list ("1,2,3", "1.5,2", "4,").
    std::size_t p = at;
    if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
    bool digits = p < comma;
    for (std::size_t q = p; q < comma; ++q) digits = digits && isDigit(s.byteAt(q));
    // After it digits, and an exponent may close the number ("5,0E-02").
    std::size_t q = comma + 1;
    while (q < end && isDigit(s.byteAt(q))) ++q;
    bool after = q > comma + 1;
    if (after && q < end && (s.byteAt(q) == 'e' || s.byteAt(q) == 'E')) {
      std::size_t e = q + 1;
      if (s.byteAt(e) == '+' || s.byteAt(e) == '-') ++e;
      const std::size_t digitsAt = e;
      while (e < end && isDigit(s.byteAt(e))) ++e;
      if (e > digitsAt) q = e;
    }
    after = after && q == end;
    if (commas == 1 && digits && after && !integer) return no + "number: the decimal mark is a point";
    return no + "number: values are separated by blanks";
  }
  // The longest number the word opens with.
  std::size_t p = at;
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (nonFiniteWord(s, p)) return no + "number: a value must be a finite number";
  int mantissa = 0;
  bool point = false;
  while (isDigit(s.byteAt(p))) ++p, ++mantissa;
  if (s.byteAt(p) == '.') {
    point = true;
    ++p;
    while (isDigit(s.byteAt(p))) ++p, ++mantissa;
  }
  if (mantissa > 0 && (s.byteAt(p) == 'e' || s.byteAt(p) == 'E')) {
    std::size_t q = p + 1;
    if (s.byteAt(q) == '+' || s.byteAt(q) == '-') ++q;
    if (!isDigit(s.byteAt(q)) && q >= end) return no + "number: its exponent has no digits";
    if (isDigit(s.byteAt(q))) {
      point = true;
      while (isDigit(s.byteAt(q))) ++q;
      p = q;
    }
  }
  if (mantissa > 0 && p == end) {
    if (integer && point) return no + "integer: this value is a count or an index, written without a decimal point";
    return no + "number: it lies beyond the range of a number";
  }
  if (mantissa > 0 && fortranExponentAt(s, p, end)) {
    std::string written = wordAt(s, at);
    written[p - at] = 'e';
    return no + "number: an exponent is written with \"e\" (\"" + written + "\"), not with \"" +
           static_cast<char>(s.byteAt(p)) + "\" as Fortran writes it";
  }
  return no + "number";
}

std::string misreadNumberCause(const Scanner& s, std::size_t at) {
  std::size_t end = at;
  while (s.byteAt(end) >= 0 && !isSpace(s.byteAt(end))) ++end;
  // Where the number the word opens with ends.
  std::size_t p = at;
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  const std::size_t digitsAt = p;
  while (isDigit(s.byteAt(p))) ++p;
  if (s.byteAt(p) == '.') ++p;
  while (isDigit(s.byteAt(p))) ++p;
  if (p == digitsAt || (p == digitsAt + 1 && s.byteAt(digitsAt) == '.')) return "";
  if (s.byteAt(p) == 'e' || s.byteAt(p) == 'E') {
    std::size_t q = p + 1;
    if (s.byteAt(q) == '+' || s.byteAt(q) == '-') ++q;
    if (isDigit(s.byteAt(q))) {
      while (isDigit(s.byteAt(q))) ++q;
      p = q;
    }
  }
  const int c = s.byteAt(p);
  // "0,05", "1;2": the rest of the value, or the next values, after the mark.
  if ((c == ',' || c == ';') && opensNumber(s, p + 1)) return numberCause(s, at);
  if (fortranExponentAt(s, p, end)) return numberCause(s, at);
  return "";
}

namespace {

// The end of the word at p (up to white space).
std::size_t wordEnd(const Scanner& s, std::size_t p) {
  while (s.byteAt(p) >= 0 && !isSpace(s.byteAt(p))) ++p;
  return p;
}

// The word from p to e is one finite decimal number, as a reader takes it.
bool cleanNumber(const Scanner& s, std::size_t p, std::size_t e) {
  if (e <= p || e - p > 60) return false;
  char buf[64];
  for (std::size_t k = p; k < e; ++k) buf[k - p] = static_cast<char>(s.byteAt(k));
  buf[e - p] = 0;
  if (!opensNumber(s, p) || nonFiniteWord(s, s.byteAt(p) == '+' || s.byteAt(p) == '-' ? p + 1 : p)) return false;
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  return end == buf + (e - p) && std::isfinite(v);
}

}  // namespace

std::string readFailureCause(const Scanner& s, std::size_t at) {
  std::size_t p = s.position() > at ? s.position() : at;
  // Text glued to a number that was read: the whole word is the value.
  if (p > 0 && !isSpace(s.byteAt(p - 1)) && s.byteAt(p) >= 0 && !isSpace(s.byteAt(p))) {
    const std::size_t w = numberStart(s, p);
    const std::size_t e = wordEnd(s, w);
    // A whole number read in part: an integer written with a point.
    if (cleanNumber(s, w, e)) return numberCause(s, w, true);
    return numberCause(s, w);
  }
  p = afterSpace(s, p);
  if (s.byteAt(p) < 0) return "the file ends before the record does";
  if (!cleanNumber(s, p, wordEnd(s, p)) && s.lineOf(p) == s.lineOf(afterSpace(s, at))) return numberCause(s, p);
  // Else the first word of the record's line that is no number.
  std::size_t q = afterSpace(s, at);
  if (alphaAsciiByte(s.byteAt(q)) && isSpace(s.byteAt(q + 1))) ++q;
  else if (alphaAsciiByte(s.byteAt(q)) && foreignSeparator(s.byteAt(q + 1))) ++q;
  for (q = afterBlanks(s, q); s.byteAt(q) >= 0 && s.byteAt(q) != '\n'; q = afterBlanks(s, wordEnd(s, q)))
    if (!cleanNumber(s, q, wordEnd(s, q))) return numberCause(s, q);
  return "";
}

void refuseRecord(const Scanner& s, std::size_t at, const char* file, int status, const std::string& cause,
                  const char* fmt, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  logError("%s", text);
  if (!cause.empty()) logf("%s\n", cause.c_str());
  logRecordPlace(s, at, file);
  fatal(status, nullptr);
}

RecordReader::RecordReader(Scanner& s, std::size_t at, const char* file, const RecordForm& form, int count,
                           bool byLines)
    : s_(s), at_(at), file_(file), form_(form), count_(count), byLines_(byLines) {}

namespace {

bool upperAscii(int c) { return c >= 'A' && c <= 'Z'; }
bool alphaAscii(int c) { return upperAscii(c) || (c >= 'a' && c <= 'z'); }

// A number opens at p: a digit, or a sign or point before one.
bool numberAt(const Scanner& s, std::size_t p) {
  if (s.byteAt(p) == '+' || s.byteAt(p) == '-') ++p;
  if (s.byteAt(p) == '.') ++p;
  return isDigit(s.byteAt(p));
}

std::string countText(int n) { return n == 1 ? "one value" : std::to_string(n) + " values"; }

}  // namespace

bool RecordReader::before(bool integer) {
  const std::size_t p = afterSpace(s_, s_.position());
  const int c = s_.byteAt(p);
  const int letter = s_.byteAt(at_);
  // A record letter inside a word: a comment that holds a capital letter.
  if (read_ == 0 && !numberAt(s_, p) && (alphaAscii(s_.byteAt(at_ + 1)) || (at_ > 0 && alphaAscii(s_.byteAt(at_ - 1))))) {
    const std::string word = wordAt(s_, numberStart(s_, at_ + 1));
    cause_ = "the letter " + std::string(1, static_cast<char>(letter)) + " stands in the word \"" + word +
             "\": in this file a capital " + std::string(1, static_cast<char>(letter)) +
             " opens a record wherever it stands";
    return false;
  }
  if (c < 0 || c == 0xFF || inLetters(form_.ends, c) || inLetters(form_.letters, c)) {
    cause_ = "the record holds " + std::to_string(read_) + " of the " + std::to_string(count_) + " values";
    return false;
  }
  if (!numberAt(s_, p)) {
    cause_ = numberCause(s_, p, integer);
    return false;
  }
  return true;
}

bool RecordReader::after(std::size_t start, bool integer) {
  const int c = s_.peek();
  if (c >= 0 && !isSpace(c)) {
    cause_ = numberCause(s_, start, integer);
    return false;
  }
  ++read_;
  return true;
}

bool RecordReader::readInt(int& v) {
  if (!before(true)) return false;
  s_.skipSpace();
  const std::size_t start = s_.position();
  int got = 0;
  if (!s_.readInt(got)) {
    cause_ = numberCause(s_, start, true);
    return false;
  }
  if (!after(start, true)) return false;
  v = got;
  return true;
}

bool RecordReader::readDouble(double& v) {
  if (!before(false)) return false;
  s_.skipSpace();
  const std::size_t start = s_.position();
  double got = 0.0;
  if (!s_.readDouble(got)) {
    cause_ = numberCause(s_, start, false);
    return false;
  }
  if (!after(start, false)) return false;
  v = got;
  return true;
}

int RecordReader::readInts(int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!readInt(v[i])) return i;
  return n;
}

int RecordReader::readDoubles(double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!readDouble(v[i])) return i;
  return n;
}

bool RecordReader::ends() {
  std::size_t p = s_.position();
  if (byLines_) {
    p = afterBlanks(s_, p);
    if (s_.byteAt(p) >= 0 && s_.byteAt(p) != '\n' && !numberAt(s_, p)) {
      cause_ = "\"" + wordAt(s_, p) + "\" follows the last of the " + std::to_string(count_) +
               " values; each record ends at a line end";
      return false;
    }
  }
  // Numbers after the last value, on its line or the lines after it, before
  // anything else: they belong to no other record.
  p = afterSpace(s_, p);
  if (!numberAt(s_, p)) return true;
  int extra = 0;
  while (numberAt(s_, p)) {
    ++extra;
    while (s_.byteAt(p) >= 0 && !isSpace(s_.byteAt(p))) ++p;
    p = afterSpace(s_, p);
  }
  cause_ = countText(extra) + " too many: the record holds " + std::to_string(count_ + extra) +
           " values where its form holds " + std::to_string(count_);
  return false;
}

void RecordReader::refuse(int status, const char* fmt, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  refuseRecord(s_, at_, file_, status, cause_, "%s", text);
}

void RepeatedRecords::note(const Scanner& s, std::size_t at, unsigned long long key, unsigned long long values,
                           const char* what) {
  const auto [it, isNew] = first_.try_emplace(key, First{at, values});
  if (isNew) return;
  if (values != 0 && values == it->second.values) return;
  if (named_.next())
    logf("Warning: line %d of the %s file gives %s again (first at line %d); the later record is taken\n",
         s.lineOf(at), file_, what, s.lineOf(it->second.at));
}

void RepeatedRecords::finish() const { named_.finish(file_, "give a value again"); }

unsigned long long RepeatedRecords::valuesKey(const double* v, int n) {
  unsigned long long key = 1469598103934665603ULL;
  for (int i = 0; i < n; ++i) {
    unsigned char b[sizeof(double)];
    const double d = v[i] == 0.0 ? 0.0 : v[i];
    std::memcpy(b, &d, sizeof d);
    for (unsigned char c : b) key = (key ^ c) * 1099511628211ULL;
  }
  return key == 0 ? 1 : key;
}

unsigned long long RepeatedRecords::valuesKey(const int* v, int n) {
  unsigned long long key = 1469598103934665603ULL;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) key = (key ^ ((static_cast<unsigned>(v[i]) >> (8 * k)) & 0xFFu)) * 1099511628211ULL;
  return key == 0 ? 1 : key;
}

#include "state/scanner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/in_dir.h"

TEST(Scanner, ReadsNumbersAcrossLinesAndStopsAtTheFirstBadByte) {
  Scanner s("  12\n -3.5e2 x 7");
  int i = 0;
  double d = 0;
  ASSERT_TRUE(s.readInt(i));
  EXPECT_EQ(i, 12);
  ASSERT_TRUE(s.readDouble(d));
  EXPECT_DOUBLE_EQ(d, -350.0);
  // A failed conversion leaves the byte for the next read.
  EXPECT_FALSE(s.readInt(i));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(s.get(), 'x');
  EXPECT_TRUE(s.readInt(i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(s.readInt(i));
  EXPECT_TRUE(s.atEnd());
}

TEST(Scanner, RefusesNonDecimalFloatingPointForms) {
  for (const char* text : {"nan", "inf", "-inf", "abc", ".", "-"}) {
    Scanner s(text);
    double d = 5.0;
    EXPECT_FALSE(s.readDouble(d)) << text;
    EXPECT_EQ(d, 5.0) << text;
  }
  Scanner s(".5 1.");
  double a = 0, b = 0;
  EXPECT_TRUE(s.readDouble(a));
  EXPECT_TRUE(s.readDouble(b));
  EXPECT_DOUBLE_EQ(a, 0.5);
  EXPECT_DOUBLE_EQ(b, 1.0);
}

TEST(Scanner, SaturatesIntegersBeyondTheRange) {
  Scanner s("99999999999999 -99999999999999");
  int a = 0, b = 0;
  ASSERT_TRUE(s.readInt(a));
  ASSERT_TRUE(s.readInt(b));
  EXPECT_EQ(a, 2147483647);
  EXPECT_EQ(b, -2147483647 - 1);
}

TEST(Scanner, WordsAreLimitedToTheirBuffer) {
  Scanner s("  averyveryverylongword next");
  char buf[8];
  ASSERT_TRUE(s.readWord(buf, sizeof buf));
  EXPECT_STREQ(buf, "averyve");
  std::string rest = s.readLine();
  EXPECT_EQ(rest, "ryverylongword next");
}

TEST(Scanner, CountsConvertedValues) {
  Scanner s("1 2 x");
  int v[3] = {0, 0, 9};
  EXPECT_EQ(s.readInts(v, 3), 2);
  EXPECT_EQ(v[2], 9);
}

// The watch on glued text sees every converted number that a byte other than
// white space follows, with the position where the number starts; the values
// read are those without a watch.
TEST(Scanner, TheGluedWatchSeesNumbersFollowedByText) {
  struct Case {
    const char* text;
    bool asInt;
    double value;
    long long numberAt;  // -1: the watch is not called
  };
  const Case cases[] = {
      {" 0,05", false, 0.0, 1}, {"7,5", true, 7, 0},      {"12x", true, 12, 0},     {"1.5", true, 1, 0},
      {"  2.5e3;", false, 2500, 2}, {"0x1A", false, 0.0, 0}, {"0.05\t", false, 0.05, -1}, {"0.05\r\n", false, 0.05, -1},
      {"4 x", true, 4, -1},     {"0.05", false, 0.05, -1},
  };
  struct Seen {
    int calls = 0;
    long long at = -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Seen seen;
    Scanner s(c.text);
    s.watchGlued(
        [](const Scanner&, std::size_t at, void* ctx) {
          Seen& w = *static_cast<Seen*>(ctx);
          ++w.calls;
          w.at = static_cast<long long>(at);
        },
        &seen);
    double got = 0.0;
    if (c.asInt) {
      int i = 0;
      ASSERT_TRUE(s.readInt(i));
      got = i;
    } else {
      ASSERT_TRUE(s.readDouble(got));
    }
    EXPECT_DOUBLE_EQ(got, c.value);
    EXPECT_EQ(seen.calls, c.numberAt < 0 ? 0 : 1);
    EXPECT_EQ(seen.at, c.numberAt);
  }
  // Without a watch, and after it is cleared, nothing is called.
  int calls = 0;
  Scanner s("1x 2y");
  s.watchGlued([](const Scanner&, std::size_t, void* ctx) { ++*static_cast<int*>(ctx); }, &calls);
  int v = 0;
  ASSERT_TRUE(s.readInt(v));
  s.watchGlued(nullptr);
  s.get();
  ASSERT_TRUE(s.readInt(v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(calls, 1);
}

// Every text file is loaded through open: a byte-order mark at its start is
// dropped there, one anywhere else stays text.
TEST(Scanner, OpenDropsAByteOrderMarkAtTheStartOnly) {
  InProjectDir d;
  d.dir().write("marked", "\xEF\xBB\xBF" "12 3\n\xEF\xBB\xBF" "4\n");
  Scanner s;
  ASSERT_TRUE(s.open("marked"));
  int v[2];
  ASSERT_EQ(s.readInts(v, 2), 2);
  EXPECT_EQ(v[0], 12);
  EXPECT_EQ(s.lineOf(0), 1);
  EXPECT_EQ(s.lineTextOf(0), "12 3");
  s.skipSpace();
  EXPECT_EQ(s.get(), 0xEF);
  d.dir().write("plain", "\xEF\xBB" "7\n");
  ASSERT_TRUE(s.open("plain"));
  EXPECT_EQ(s.get(), 0xEF);
}

// A text saved as UTF-16 holds a NUL byte beside each character: every
// reader opens its files here, and such a file is refused at its first line
// with that cause, with or without a byte-order mark. A file of another kind
// whose NUL bytes do not alternate so is read as bytes.
TEST(ScannerDeathTest, OpenRefusesAUtf16Text) {
  GTEST_FLAG_SET(death_test_style, "fast");
  auto utf16 = [](const std::string& text, bool big, bool mark) {
    std::string out = mark ? (big ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (char c : text) out += big ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return out;
  };
  const std::string rows[] = {utf16("D 2 2 1 0 0 0.01 0.001\n", false, true),
                              utf16("D 2 2 1 0 0 0.01 0.001\n", true, true),
                              utf16("1 0.5 0.01 0.001\n", false, false), utf16("G 1 23 8 11 1\n", true, false)};
  for (const std::string& text : rows) {
    InProjectDir d;
    d.dir().write("inflow", text);
    Scanner s;
    EXPECT_EXIT(s.open("inflow"), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(d.dir().boogieHas("Error in reading inflow file: line 1 cannot be read, the file is saved as UTF-16 "
                                  "(\"Unicode\" in many editors)"))
        << d.dir().boogie();
    EXPECT_TRUE(d.dir().boogieHas("Every character of a UTF-16 file takes two bytes (an ASCII letter or digit "
                                  "stands beside a NUL byte), so no value of it can be read; save the file as plain text (ASCII or UTF-8)"))
        << d.dir().boogie();
  }
  // Without a byte-order mark, a file whose first characters are not all
  // ASCII is known by its NUL bytes all the same: "T \u00dcberlauf", "\u00e9",
  // "\u00b0" each take one NUL byte beside them; so is one saved after a
  // UTF-8 byte-order mark.
  auto utf16le = [](const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return out;
  };
  auto utf16be = [](const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    return out;
  };
  // A long title in a script whose characters take no NUL byte fills the
  // first pairs without one: the file is known by its decoding. So is one
  // whose title holds a character above U+00FF among Latin ones.
  std::u16string cjk = u"T ";
  for (char16_t c = 0x6C34; c < 0x6C34 + 76; ++c) cjk += c;
  std::u16string river = u"T ";
  for (int n = 0; n < 12; ++n) river += u"\u041a\u0430\u043d\u0430\u043b \u0440\u0435\u043a\u0438 ";
  const std::u16string body = u"\nF 2 YW\nG 1 23 8 11 1\nF 16 0.05\nK 1 6000\n";
  // A control character among them (the Ctrl-Z an old editor ends a file
  // with, a form feed), and a title that outweighs the values: 1 200 CJK
  // characters, some of them U+xx00 with the NUL byte on the other side.
  std::u16string longCjk = u"T ";
  for (char16_t c = 0x6C34; c < 0x6C34 + 1200; ++c) longCjk += c;
  const std::u16string ctrlZ = river + body + u"\x1a", formFeed = river + u"\n\f" + body;
  const std::string unmarked[] = {utf16le(ctrlZ), utf16be(ctrlZ), utf16le(formFeed), utf16be(formFeed),
                                  utf16le(longCjk + body), utf16be(longCjk + body),
                                  utf16le(longCjk + u"\nF 2 X\n"), utf16be(river + u"\n\f"),utf16le(u"T \u00dcberlauf am Wehr\nF 2 X\n"), utf16le(u"\u00e9\nF 2 X\n"),
                                  utf16le(u"T 30\u00b0 bend\nG 1 23 8 11 1\n"),
                                  "\xEF\xBB\xBF" + utf16le(u"F 2 X\nG 1 23 8 11 1\n"),
                                  "\xEF\xBB\xBF\xFF\xFE" + utf16le(u"F 2 X\n"),
                                  utf16le(u"T 5 \u20ac weir\nF 2 X\n"),
                                  utf16le(cjk + body), utf16be(cjk + body), utf16le(river + body), utf16be(river + body)};
  for (const std::string& text : unmarked) {
    InProjectDir d;
    d.dir().write("control", text);
    Scanner s;
    EXPECT_EXIT(s.open("control"), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(d.dir().boogieHas("Error in reading control file: line 1 cannot be read, the file is saved as UTF-16 "
                                  "(\"Unicode\" in many editors)"))
        << d.dir().boogie();
  }
  InProjectDir d;
  // A text with a NUL byte here and there, or a run of them (a file a crash
  // cut short), is no UTF-16 text.
  Scanner s;
  d.dir().write("cut", std::string("F 2 X\nG 1 23 8 11 1\n\0\0\0\0\0\0\0\0\0\0", 30));
  EXPECT_TRUE(s.open("cut"));
  d.dir().write("binary", std::string("solid\0\0\0\0\0\0\0 1 2\n", 16));
  EXPECT_TRUE(s.open("binary"));
  d.dir().write("short", std::string("1\0", 2));
  EXPECT_TRUE(s.open("short"));
  // Nor is a plain text with a stray NUL byte among its lines.
  d.dir().write("stray", std::string("F 2 X\nG 1 23 8 11 1\n\0F 16 0.05\nK 1 6000\n", 40));
  EXPECT_TRUE(s.open("stray"));
}

// An integer beyond the range of an int in a file that a reader opens is
// refused at its line, with the number and the range as the cause, whatever
// reads it; the limits themselves are read as written.
TEST(ScannerDeathTest, AnIntegerBeyondTheRangeInAFileIsRefusedAtItsLine) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // 2147483648 is the first integer beyond the range: one past INT_MAX.
  for (const char* number : {"4294967297", "-2147483649", "2147483648"}) {
    InProjectDir d;
    d.dir().write("fracres", std::string("2147483647 -2147483648\n27 ") + number + " 0.0003\n");
    Scanner s;
    ASSERT_TRUE(s.open("fracres"));
    int a = 0, b = 0, c = 0;
    ASSERT_TRUE(s.readInt(a));
    ASSERT_TRUE(s.readInt(b));
    EXPECT_EQ(a, 2147483647);
    EXPECT_EQ(b, -2147483647 - 1);
    ASSERT_TRUE(s.readInt(c));
    EXPECT_EXIT(s.readInt(c), ::testing::ExitedWithCode(2), "");
    EXPECT_TRUE(d.dir().boogieHas(std::string("Error in reading fracres file: line 2 cannot be read, \"") + number +
                                  "\" lies beyond the range of an integer (-2147483648 to 2147483647)"))
        << d.dir().boogie();
  }
}

// Lines are counted from where the last question left off: asked forwards,
// backwards, twice, past the end or after a new file, each answer is the
// line's own.
TEST(Scanner, LineOfAnswersInAnyOrder) {
  InProjectDir d;
  d.dir().write("five", "a\nbb\n\nccc\nd\n");
  Scanner s;
  ASSERT_TRUE(s.open("five"));
  // byte -> line: a(0) 1, bb(2) 2, empty(5) 3, ccc(6) 4, d(10) 5, end(12) 5
  const std::pair<std::size_t, int> asks[] = {{6, 4}, {6, 4}, {2, 2}, {10, 5}, {12, 5}, {100, 5}, {0, 1}, {5, 3}, {4, 2}};
  for (const auto& [at, line] : asks) EXPECT_EQ(s.lineOf(at), line) << at;
  d.dir().write("two", "x\ny\n");
  ASSERT_TRUE(s.open("two"));
  EXPECT_EQ(s.lineOf(2), 2);
  EXPECT_EQ(s.lineOf(0), 1);
}

// Values on a line: a line end is no blank for them.
TEST(Scanner, ValuesOnALineStopAtItsEnd) {
  Scanner s("1 2\t\r\n3 4.5 6");
  int i[3] = {};
  EXPECT_EQ(s.readIntsOnLine(i, 3), 2);
  EXPECT_EQ(s.peek(), '\n');
  s.skipSpace();
  double d[2] = {};
  int one = 0;
  EXPECT_EQ(s.readIntsOnLine(&one, 1), 1);
  EXPECT_EQ(s.readDoublesOnLine(d, 2), 2);
  EXPECT_DOUBLE_EQ(d[0], 4.5);
  EXPECT_EQ(s.readDoublesOnLine(d, 1), 0);
}

// The count of named records: 20 named, the count line only beyond them.
TEST(Scanner, NamedRecordsNameTwentyThenCount) {
  for (const int n : {20, 21}) {
    InProjectDir d;
    NamedRecords r;
    int named = 0;
    for (int k = 0; k < n; ++k) named += r.next() ? 1 : 0;
    r.finish("test", "are odd");
    EXPECT_EQ(named, 20);
    EXPECT_EQ(d.dir().boogieHas("Warning: 21 records of the test file are odd; the first 20 are named above"), n == 21)
        << d.dir().boogie();
  }
}

// A line record: the values of its line, or the line named.
TEST(ScannerDeathTest, LineRecordsHoldTheirCountOfValues) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    std::string text;
    int status;  // -1: read
    const char* line;
  };
  const Row rows[] = {
      {"1 2.5 3\n", -1, ""},
      {"1 2.5 3 \r\n", -1, ""},
      {"1 2.5\n3\n", -1, ""},
      {"1\n\n2.5 3\n", -1, ""},
      {"1 2.5\n3 4\n", 2, "The line holds 2 of the 3 values, and the record does not end with line 2: \"4\" follows its last value; a record may run over several lines, but it ends at a line end"},
      {"1\n2.5\n", 2, "The record holds 2 of the 3 values; a record may run over several lines, but it ends at a line end"},
      {"1 2.5\nB 3\n", 2, "The line holds 2 of the 3 values; a record may run over several lines, but it ends at a line end"},
      {"1 2.5", 2, "The line holds 2 of the 3 values; a record may run over several lines, but it ends at a line end"},
      {"1 2.5 3 4\n", 2, "\"4\" follows the last of the 3 values; a record may run over several lines, but it ends at a line end"},
      {"1 2,5 3\n", 2, "\"2,5\" is no number: the decimal mark is a point"},
      {"1 2.5 3,0\n", 2, "\"3,0\" is no number: the decimal mark is a point"},
      {"1 2.5 x\n", 2, "\"x\" is no number"},
      {"\xEF\xBB\xBF" "1 2.5 3\n", -1, ""},
      {"1 2.5 3\r", -1, ""},
      {"1 2.5\r3 4\r", 2, "The line holds 2 of the 3 values, and the record does not end with line 2: \"4\" follows its last value; a record may run over several lines, but it ends at a line end"},
      {"1;2.5;3\n", 2, "\"1;2.5;3\" is no number: values are separated by blanks"},
      {"1, 2.5, 3\n", 2, "\"1,\" is no number: values are separated by blanks"},
      {"7.0 2.5 3\n", 2, "\"7.0\" is no integer: this value is a count or an index, written without a decimal point"},
      {"1 2.5e 3\n", 2, "\"2.5e\" is no number: its exponent has no digits"},
      {"1 2.5 3.0D-02\n", 2, "\"3.0D-02\" is no number: an exponent is written with \"e\" (\"3.0e-02\"), not with "
                             "\"D\" as Fortran writes it"},
      {std::string("1 2.5 3\0\n", 9), 2, "\"3?\" is no number: it holds a NUL byte"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    InProjectDir d;
    d.dir().write("test", r.text);
    Scanner s;
    ASSERT_TRUE(s.open("test"));
    int i = 0;
    double v[2] = {};
    auto read = [&] { return readLineRecord(s, 0, "test", "i, a, b", &i, 1, v, 2); };
    if (r.status < 0) {
      // Read in a child, as a refusal ends the process: it fails this row,
      // not the test run.
      EXPECT_EXIT(std::_Exit(read() && i == 1 && v[0] == 2.5 && v[1] == 3.0 ? 0 : 3), ::testing::ExitedWithCode(0),
                  "")
          << d.dir().boogie();
    } else {
      EXPECT_EXIT(read(), ::testing::ExitedWithCode(r.status), "");
      EXPECT_TRUE(d.dir().boogieHas("Error in reading test file: line 1 cannot be read, i, a, b")) << d.dir().boogie();
      EXPECT_TRUE(d.dir().boogieHas(r.line)) << r.line << "\n" << d.dir().boogie();
    }
  }
}

// CR LF, LF and a lone CR are one line end, for every reader of a Scanner.
TEST(Scanner, EveryLineEndFormIsALineEnd) {
  for (const char* text : {"a 1\nb 2\n\nc 3\n", "a 1\r\nb 2\r\n\r\nc 3\r\n", "a 1\rb 2\r\rc 3\r", "a 1\rb 2\r\n\nc 3\n"}) {
    SCOPED_TRACE(text);
    Scanner s(text);
    EXPECT_EQ(s.readLine(), "a 1");
    const std::size_t b = s.position();
    EXPECT_EQ(s.lineOf(b), 2);
    EXPECT_EQ(s.lineTextOf(b), "b 2");
    s.skipLine();
    s.skipLine();
    EXPECT_EQ(s.lineOf(s.position()), 4);
    EXPECT_EQ(s.readLine(), "c 3");
    EXPECT_TRUE(s.atEnd());
  }
  // A file as the readers open it. A line end the scanner did not take for
  // one makes the record reader refuse, which ends the process: the reading
  // is in a child, so that it fails this test by name.
  GTEST_FLAG_SET(death_test_style, "fast");
  InProjectDir d;
  d.dir().write("test", "1 2.5 3\r4 5.5 6\r");
  Scanner s;
  ASSERT_TRUE(s.open("test"));
  auto read = [&] {
    int i = 0;
    double v[2] = {};
    if (!readLineRecord(s, 0, "test", "i, a, b", &i, 1, v, 2)) return false;
    s.skipLine();
    return readLineRecord(s, s.position(), "test", "i, a, b", &i, 1, v, 2) && i == 4 && v[1] == 6.0;
  };
  EXPECT_EXIT(std::_Exit(read() ? 0 : 3), ::testing::ExitedWithCode(0), "") << d.dir().boogie();
}

// The cause every reader gives for a value it cannot take.
TEST(Scanner, NumberCauseNamesWhatIsThere) {
  struct Row {
    std::string word;
    bool integer;
    const char* cause;
  };
  const Row rows[] = {
      {"0,5", false, "\"0,5\" is no number: the decimal mark is a point"},
      {"-12,25", false, "\"-12,25\" is no number: the decimal mark is a point"},
      {"5,0E-02", false, "\"5,0E-02\" is no number: the decimal mark is a point"},
      {"6,565639e-05", false, "\"6,565639e-05\" is no number: the decimal mark is a point"},
      {"-1,1E+01", false, "\"-1,1E+01\" is no number: the decimal mark is a point"},
      {"1,0E3", false, "\"1,0E3\" is no number: the decimal mark is a point"},
      {"1,0E-", false, "\"1,0E-\" is no number: values are separated by blanks"},
      {"1,0E-02,5", false, "\"1,0E-02,5\" is no number: values are separated by blanks"},
      {"2,50", true, "\"2,50\" is no number: values are separated by blanks"},
      {"1,2,3", false, "\"1,2,3\" is no number: values are separated by blanks"},
      {"1.5,2", false, "\"1.5,2\" is no number: values are separated by blanks"},
      {"4,", false, "\"4,\" is no number: values are separated by blanks"},
      {"1;2", false, "\"1;2\" is no number: values are separated by blanks"},
      {"1.5e", false, "\"1.5e\" is no number: its exponent has no digits"},
      {"1.5E-", false, "\"1.5E-\" is no number: its exponent has no digits"},
      {std::string("0.5\0", 4), false, "\"0.5?\" is no number: it holds a NUL byte"},
      {"7.0", true, "\"7.0\" is no integer: this value is a count or an index, written without a decimal point"},
      {"2e1", true, "\"2e1\" is no integer: this value is a count or an index, written without a decimal point"},
      {"1e999", false, "\"1e999\" is no number: it lies beyond the range of a number"},
      {"-inf", false, "\"-inf\" is no number: a value must be a finite number"},
      {"NaN", false, "\"NaN\" is no number: a value must be a finite number"},
      {"7x", false, "\"7x\" is no number"},
      {"abc", true, "\"abc\" is no number"},
      // Characters of a word processor or a web page, in UTF-8.
      {"\xE2\x88\x92" "0.05", false,
       "\"???0.05\" is no number: it holds a minus sign U+2212 (UTF-8), where a minus is written \"-\""},
      {"\xE2\x80\x93" "3", true,
       "\"???3\" is no number: it holds an en dash U+2013 (UTF-8), where a minus is written \"-\""},
      {"0.05\xC2\xA0" "0.1", false,
       "\"0.05??0.1\" is no number: it holds a no-break space U+00A0 (UTF-8), where values are separated by plain "
       "blanks"},
      {"1\xE2\x80\xAF" "2", false,
       "\"1???2\" is no number: it holds a narrow no-break space U+202F (UTF-8), where values are separated by "
       "plain blanks"},
      {"0.5\xB0", false,
       "\"0.5?\" is no number: it holds the byte 0xB0, a character outside ASCII: a number is written with the "
       "digits 0-9, \"+\", \"-\", \".\" and \"e\" only"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cause);
    EXPECT_EQ(numberCause(Scanner(r.word + " 1"), 0, r.integer), r.cause);
  }
}

// One record of a file read by its record letters: each value taken as
// written, or the record refused with its cause and place.
TEST(ScannerDeathTest, RecordReaderTakesValuesAsWrittenOrNamesTheCause) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Row {
    const char* name;
    std::string text;
    bool byLines;
    const char* cause;  // null: read as 2 and 1000.5
  };
  const Row rows[] = {
      {"plain", "T 2 1000.5\nZ 0.5\n", false, nullptr},
      {"wrapped over two lines", "T 2\n  1000.5\nZ 0.5\n", false, nullptr},
      {"wrapped, held to lines", "T 2\n  1000.5\nZ 0.5\n", true, nullptr},
      {"one value too many on the next line, held to lines", "T 2 1000.5\n3\nZ 0.5\n", true,
       "one value too many: the record holds 3 values where its form holds 2"},
      {"a comment after it", "T 2 1000.5 hours\n", false, nullptr},
      {"CR-only line ends", "T 2 1000.5\rZ 0.5\r", true, nullptr},
      {"the next record on its line", "T 2 1000.5 Z 0.5\n", false, nullptr},
      {"a comma at its end", "T 2 1000,5\nZ 0.5\n", false, "\"1000,5\" is no number: the decimal mark is a point"},
      {"semicolons", "T 2;1000.5\n", false, "\"2;1000.5\" is no number: values are separated by blanks"},
      {"an exponent without digits", "T 2 1000.5e\n", false, "\"1000.5e\" is no number: its exponent has no digits"},
      {"a NUL byte", std::string("T 2 1000.5\0\n", 12), false, "\"1000.5?\" is no number: it holds a NUL byte"},
      {"a decimal comma before an exponent", "T 2 1,0005E+03\n", false,
       "\"1,0005E+03\" is no number: the decimal mark is a point"},
      {"an integer with a point", "T 2.0 1000.5\n", false,
       "\"2.0\" is no integer: this value is a count or an index, written without a decimal point"},
      {"one value too many", "T 2 1000.5 3\nZ 0.5\n", false,
       "one value too many: the record holds 3 values where its form holds 2"},
      {"two values too many, wrapped", "T 2 1000.5\n3 4\nZ 0.5\n", false,
       "2 values too many: the record holds 4 values where its form holds 2"},
      {"one value short", "T 2\nZ 0.5\n", false, "the record holds 1 of the 2 values"},
      {"one value short at the end", "T 2", false, "the record holds 1 of the 2 values"},
      {"text where a value stands", "T 2 m\n", false, "\"m\" is no number"},
      {"a comment held to lines", "T 2 1000.5 hours\n", true,
       "\"hours\" follows the last of the 2 values; each record ends at a line end"},
      {"two records on a line held to lines", "T 2 1000.5 Z 0.5\n", true,
       "\"Z\" follows the last of the 2 values; each record ends at a line end"},
      {"the letter in a word", "Tide of 2 and 1000.5\n", false,
       "the letter T stands in the word \"Tide\": in this file a capital T opens a record wherever it stands"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InProjectDir d;
    d.dir().write("test", r.text);
    Scanner s;
    ASSERT_TRUE(s.open("test"));
    ASSERT_EQ(s.get(), 'T');
    auto read = [&] {
      RecordReader rec(s, 0, "test", RecordForm{"TZ", true}, 2, r.byLines);
      int n = 0;
      double t = 0.0;
      if (!rec.readInt(n) || !rec.readDouble(t) || !rec.ends()) rec.refuse(-5, "Error for T data set no. 1 in test file\n");
      return n * 10000.0 + t;
    };
    if (!r.cause) {
      // Read in a child: a refusal fails this row, not the test run.
      EXPECT_EXIT(std::_Exit(read() == 21000.5 ? 0 : 3), ::testing::ExitedWithCode(0), "") << d.dir().boogie();
    } else {
      EXPECT_EXIT(read(), ::testing::ExitedWithCode(256 - 5), "");
      EXPECT_TRUE(d.dir().boogieHas("Error for T data set no. 1 in test file")) << d.dir().boogie();
      EXPECT_TRUE(d.dir().boogieHas(r.cause)) << r.cause << "\n" << d.dir().boogie();
      EXPECT_TRUE(d.dir().boogieHas("At line 1 of the test file: " + s.lineTextOf(0))) << d.dir().boogie();
    }
  }
}

// A record written with other separators is a record, so that it is refused
// with its cause and not passed over as text.
TEST(Scanner, ARecordWithOtherSeparatorsIsARecord) {
  const RecordForm form{"DM"};
  struct Row {
    std::string text;
    bool record;
  };
  const Row rows[] = {
      {"D 2 2 0.5\n", true},
      {"D;2;2;0.5;\n", true},
      {"M,50,5\n", true},
      {"D ; 2 ; 2\n", true},
      {std::string("D\0 2 2\n", 7), true},
      {"2;2;0.5\n", true},
      {"Data;of;2024\n", false},
      {"D; see below\n", false},
      {"% D;2\n", false},
      {"D\xC2\xA0" "2 2 0.5\n", true},
      {"D \xE2\x88\x92" "2 2 0.5\n", true},
      {"\xE2\x88\x92" "0.5 1\n", true},
      {"\xC2\xA0 text\n", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(lineStartsRecord(Scanner(r.text), 0, form), r.record);
  }
}

// What stopped a plain read of a record's values, as the readers of a
// stream of numbers (the grid file, the restart files) name it.
TEST(Scanner, ReadFailureCauseNamesWhatStoppedTheRead) {
  struct Row {
    std::string text;
    int ints, doubles;  // the read: ints, then doubles, of the record at 0
    const char* cause;
  };
  const Row rows[] = {
      {"1;2;3\n", 3, 0, "\"1;2;3\" is no number: values are separated by blanks"},
      {"1.5,2.5,3.5\n", 0, 3, "\"1.5,2.5,3.5\" is no number: values are separated by blanks"},
      {"1 2,5 3\n", 0, 3, "\"2,5\" is no number: the decimal mark is a point"},
      {"3,5 1\n", 1, 1, "\"3,5\" is no number: the decimal mark is a point"},
      {"1 6,565639e-05 3\n", 0, 3, "\"6,565639e-05\" is no number: the decimal mark is a point"},
      {"7.0 2 3\n", 3, 0, "\"7.0\" is no integer: this value is a count or an index, written without a decimal point"},
      {std::string("1 2\0 3\n", 7), 0, 3, "\"2?\" is no number: it holds a NUL byte"},
      {"1 2 cells\n", 0, 3, "\"cells\" is no number"},
      {"1 2", 0, 3, "the file ends before the record does"},
      {"1 2\n\n", 0, 3, "the file ends before the record does"},
      {"1 2.5e 3\n", 0, 3, "\"2.5e\" is no number: its exponent has no digits"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Scanner s(r.text);
    int iv[4];
    double dv[4];
    const bool read = s.readInts(iv, r.ints) == r.ints && s.readDoubles(dv, r.doubles) == r.doubles;
    ASSERT_FALSE(read);
    EXPECT_EQ(readFailureCause(s, 0), r.cause);
  }
  // A record that stopped where nothing is wrong on its line: no cause.
  Scanner s("1 2\nB 3\n");
  double v[3];
  ASSERT_EQ(s.readDoubles(v, 3), 2);
  EXPECT_EQ(readFailureCause(s, 0), "");
}

// A record that gives again what an earlier one gave, with other values.
TEST(Scanner, RepeatedRecordsNameTheLaterWithTheFirstLine) {
  InProjectDir d;
  const Scanner s("Z 0.5\nZ 0.5\nZ 0.7\nY 0.7\n");
  RepeatedRecords twice("test");
  const double a = 0.5, b = 0.7;
  twice.note(s, 0, 'Z', RepeatedRecords::valuesKey(&a, 1), "the Z thickness of event 1");
  twice.note(s, 6, 'Z', RepeatedRecords::valuesKey(&a, 1), "the Z thickness of event 1");
  twice.note(s, 12, 'Z', RepeatedRecords::valuesKey(&b, 1), "the Z thickness of event 1");
  twice.note(s, 18, 'Y', RepeatedRecords::valuesKey(&b, 1), "the Y of event 1");
  twice.finish();
  const std::string log = d.dir().boogie();
  EXPECT_EQ(log,
            "Warning: line 3 of the test file gives the Z thickness of event 1 again (first at line 1); the later "
            "record is taken\n");
}

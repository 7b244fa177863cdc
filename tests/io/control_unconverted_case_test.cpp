// The control file on the real engine: a value that does not convert keeps
// the value before it (the default), and the log names the data set and the
// text; a data set cut short by the next one, or by the end of the file, is
// no fault and gets no warning. A number with text glued to it keeps the
// value read up to the text, and the log names the data set, the word and the
// value taken; a decimal comma or an exponent written with "D" is refused. A
// control file without run letters computes nothing, ends as a normal run
// does, and says so in the log.
#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>

#include "io/dataset.h"
#include "support/control_rows.h"
#include "support/in_dir.h"

TEST(ControlUnconverted, AValueThatDoesNotConvertIsNamedAndKeepsTheDefault) {
  struct Row {
    const char* control;
    const char* warning;  // nullptr: no warning expected
    int status = 1;
  };
  const Row rows[] = {
      {"F 16 O.05\n", "Warning for F 16 in control: \"O.05\" is not a number; this value and the ones after it in "
                      "the data set keep their previous values"},
      {"K 1 40 iterations\n", "Warning for K 1 in control: \"iterations\" is not a number;"},
      {"F 16 0.05\n", nullptr},
      {"K 1 40\nF 16 0.05\n", nullptr},  // K 1 without its second value, cut short by F 16
      {"K 1 40", nullptr},               // cut short by the end of the file
      // Text glued to a number: the number read so far is the value, and
      // the log says so.
      {"F 24 6x\n", "Warning for F 24 in control: \"6x\" is not a number; \"6\" is taken as the value"},
      {"F 16 0.05m\n", "Warning for F 16 in control: \"0.05m\" is not a number; \"0.05\" is taken as the value and "
                       "the reading goes on at \"m\"\n"},
      {"F 16 0.05,\n", "Warning for F 16 in control: \"0.05,\" is not a number; \"0.05\" is taken as the value"},
      // A decimal comma, values joined by commas and an exponent written
      // with "D" would be read as the number before the mark (F 16 0,05 as
      // a roughness of 0, F 16 5.0D-02 as 5 m): refused at their line, as
      // every model file refuses them.
      {"F 16 0,05\n", "Error for F 16 in control\nF 16: \"0,05\" is no number: the decimal mark is a point\n"
                      "At line 1 of the control file: F 16 0,05\n", 2},
      {"F 2 T\nF 237 1 7,5\n", "F 237: \"7,5\" is no number: the decimal mark is a point\n"
                                "At line 2 of the control file: F 237 1 7,5\n", 2},
      {"F 275 1,92\n", "F 275: \"1,92\" is no number: the decimal mark is a point\n", 2},
      {"F 16 5.0D-02\n", "Error for F 16 in control\nF 16: \"5.0D-02\" is no number: an exponent is written with "
                         "\"e\" (\"5.0e-02\"), not with \"D\" as Fortran writes it\n", 2},
      {"F 16 0.0500000000000000000000000000000000000000000D+00\n", "Error for F 16 in control\nF 16: \"0.05000", 2},
      {"F 33 1d1 20\n", "F 33: \"1d1\" is no number: an exponent is written with \"e\" (\"1e1\")", 2},
      {"F 16 5e-2,5\n", "F 16: \"5e-2,5\" is no number: values are separated by blanks\n", 2},
      {"F 65 100,200,300 0 0\n", "F 65: \"100,200,300\" is no number: values are separated by blanks\n", 2},
      {"K 3 0.8;0.8 0.8 0.2 0.7 0.7\n", "K 3: \"0.8;0.8\" is no number: values are separated by blanks\n", 2},
      // The data-set number joined to its first value, of every letter that
      // reads a number: every value would stay unread.
      {"F 35;0.5\n", "Error for F 35 in control\nF 35: \"35;0.5\" joins the data-set number to its first value by "
                      "\";\"; values are separated by blanks\nAt line 1 of the control file: F 35;0.5\n", 2},
      {"F 16,0.05\n", "F 16: \"16,0.05\" joins the data-set number to its first value by \",\"", 2},
      {"G 1,23 8 11 1\n", "Input error for G 1 in control\nG 1: \"1,23\" joins the data-set number", 2},
      {"K 1;40\n", "K 1: \"1;40\" joins the data-set number to its first value by \";\"", 2},
      {"F 16 0.05 F 35;-0.5\n", "F 35: \"35;-0.5\" joins the data-set number", 2},
      // A blank after the mark parts it from the value: a word, named.
      {"F 35; 0.5\n", "Warning for F 35 in control: \";\" is not a number;"},
      // A data set with a refusal of its own: the number as written is the
      // cause, not a rule that the value read from it breaks.
      {"F 301 50D+00\n", "Error for F 301 in control\nF 301: \"50D+00\" is no number: an exponent is written with "
                          "\"e\" (\"50e+00\"), not with \"D\" as Fortran writes it\nAt line 1 of the control file: "
                          "F 301 50D+00\n", 2},
      // A tab, a carriage return or the end of the file after a value is
      // no glued text.
      {"F 16 0.05\t\r\nK 1 40\t2\r\n", nullptr},
      {"F 16 0.05", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    const CaseResult r = runControl(row.control);
    EXPECT_EQ(r.status, row.status) << r.boogie;
    if (row.warning)
      EXPECT_TRUE(r.has(row.warning)) << r.boogie;
    else
      EXPECT_FALSE(r.has("is not a number")) << r.boogie;
  }
}

// A data set with a refusal message of its own: a decimal comma or an
// exponent written with "D" in its values is refused with that cause first,
// whatever the message says of a value (the value read from "50D+00" is 50,
// from "0,5" it is 0). One refusal ends the reader, so each is read in a
// forked child; every 20th of the rows with a message (from every letter and
// range of numbers, each of the two forms in turn) keeps the test short, and
// all rows pass the one watch that refuses such a number. F 337 and G 27 are
// refused before their values are read, when no F 308 comes before them.
TEST(ControlUnconvertedDeathTest, AMisreadNumberIsTheCauseWhateverTheDataSetsOwnMessage) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto refused = [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0 && WEXITSTATUS(st) != 1; };
  int rows = 0, tried = 0;
  for (const DataSet* d : allDataSets()) {
    if (!d->message || d->number == kAnyNumber || (!d->values.empty() && d->values[0].type == VType::Char)) continue;
    if ((d->letter == 'F' && d->number == 337) || (d->letter == 'G' && d->number == 27)) continue;
    if (rows++ % 20 != 0) continue;
    const std::string name = std::string(1, d->letter) + " " + std::to_string(d->number);
    const std::string value = tried++ % 2 == 0 ? "5D+00" : "0,5";
    std::string control = name;
    for (int k = 0; k < 8; ++k) control += " " + value;
    SCOPED_TRACE(control);
    InProjectDir dir;
    setControlDefaults();
    EXPECT_EXIT(readControlText(control + "\n"), refused, "");
    const std::string log = dir.dir().boogie();
    const std::size_t cause = log.find("Error for " + name + " in control\n" + name + ": \"" + value + "\" is no number: ");
    EXPECT_NE(cause, std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), cause) << log;
  }
  setControlDefaults();
  EXPECT_GE(tried, 15);
}

namespace {

// The "Roughness : " line of the result file of a converged channel run with
// the given F 16 line.
std::string roughnessLine(const std::string& f16) {
  CaseDir d;
  d.write("koosurf", straightChannelKoosurf());
  d.write("control", "F 2 YW\nG 1 23 8 5 1\nF 314 1 1\nF 237 1 1.0\nF 237 2 1.0\nK 2 0 0\nF 24 6\nK 1 2000\n" + f16);
  if (d.run({"OMP_NUM_THREADS=1"}) != 1 || !d.boogieHas("Solution converged")) return "run failed:\n" + d.boogie();
  const std::string text = d.read("result.end");
  const std::size_t at = text.find("Roughness : ");
  return at == std::string::npos ? "no roughness line" : text.substr(at, text.find('\n', at) - at);
}

}  // namespace

TEST(ControlUnconverted, TheDefaultStaysWhereTheValueDidNotConvert) {
  const std::string unconverted = roughnessLine("F 16 O.05\n");
  EXPECT_EQ(unconverted, roughnessLine(""));
  EXPECT_NE(unconverted, roughnessLine("F 16 0.05\n"));
}

// "F 16 0.05m" keeps the reading of formatted input: the roughness is the
// 0.05 before the glued text, not the default.
TEST(ControlUnconverted, TheNumberBeforeGluedTextIsTheValue) {
  const std::string glued = roughnessLine("F 16 0.05m\n");
  EXPECT_EQ(glued, roughnessLine("F 16 0.05\n"));
  EXPECT_NE(glued, roughnessLine(""));
}

TEST(ControlUnconverted, NoRunLettersSayThatNothingWasComputed) {
  const char* const controls[] = {"", "no values given\n", "F 2 uwm\n", "F 2 T\n"};
  for (const char* control : controls) {
    SCOPED_TRACE(control);
    const CaseResult r = runControl(control);
    EXPECT_EQ(r.status, 1) << r.boogie;
    EXPECT_TRUE(r.has("Warning: the control file gives no run letters (F 2 holds none of the capital letters A to Z "
                      "but T): nothing was computed\n"))
        << r.boogie;
  }
  // A run with letters that act has no such line (SteadyFlowEnd).
}

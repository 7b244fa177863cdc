// The S, N, M, Q, H, L, T and I data sets: defaults, values read, and every
// refusal on the real engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "io/kread.h"
#include "state/scanner.h"
#include "state/options.h"
#include "support/case_runner.h"
#include "support/control_rows.h"
#include "support/in_dir.h"

namespace {

// Test names from the cases' names.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

// " 1 2 ... n"
std::string counting(int n) {
  // Each number is preceded by a blank, so the result can be appended straight after a data-set
  // number: "L 20" and counting(20) give "L 20 1 2 3" and so on. For n = 0 the result is empty.
  std::string s;
  for (int i = 1; i <= n; ++i) s += " " + std::to_string(i);
  return s;
}

// One row of a value test. The test sets NoComponents, reads the text and then calls got, whose
// result must equal want.
struct ValueCase {
  // This becomes part of the test's name through caseName, so it must be unique within its table
  // and hold nothing but letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::string control;
  // This is a function and not a value because the table is built before the text is read; the
  // globals must be looked at afterwards.
  std::function<double()> got;
  // Many rows fold several globals into this one number, giving each a weight of its own so that a
  // change in one of them shows in the sum.
  double want;
  int components = 0;  // NoComponents before the text is read
};

// GoogleTest finds this overload through the argument's type and prints the name in its reports.
// Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class MiscValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MiscValue, IsReadOrKeepsItsDefault) {
  const ValueCase& c = GetParam();
  InProjectDir dir;
  // This has to precede the read, because the M and Q data sets check their indices against the
  // number of components while they are read. It is assigned in every case, so a row without a
  // number of its own gets 0.
  NoComponents = c.components;
  readControlText(c.control);
  // The comparison allows for the rounding that the weighted sums bring in. The control text is
  // printed on failure, since the folded number alone does not show which value was wrong.
  EXPECT_DOUBLE_EQ(c.got(), c.want) << c.control;
}

// These rows read an empty text, so they see the settings as they stand before any data set. The
// -2 for CompInflowOrder adds the first and the last of the entries it samples, -1 for each, the
// mark of an entry not given. The Bio rows show that table 14 starts with seven terms already in
// place while table 13 starts empty.
INSTANTIATE_TEST_SUITE_P(
    Defaults, MiscValue,
    ::testing::Values(
        ValueCase{"gsize", "", [] { return gsize[1] + fallvelo[1]; }, 0},
        ValueCase{"sample01", "", [] { return SedimentSample[0][1]; }, 1.0},
        ValueCase{"sample02", "", [] { return SedimentSample[0][2]; }, 0.0},
        ValueCase{"FlagReadNdata", "", [] { return FlagReadNdata; }, 0},
        ValueCase{"CompInflowOrder", "", [] { return CompInflow[1].order[0] + CompInflow[9].order[19]; }, -2},
        ValueCase{"CompInflowNo", "", [] { return CompInflowNo; }, 0},
        ValueCase{"NoTerms", "", [] { return NoTerms; }, 0}, ValueCase{"Bio13", "", [] { return Bio[13].count; }, 0},
        ValueCase{"Bio14count", "", [] { return Bio[14].count; }, 7},
        ValueCase{"Bio14first", "",
                  [] { return Bio[14].coefficient[1] * 100 + Bio[14].variable1[1] * 10 + Bio[14].variable2[1]; }, -68},
        ValueCase{"Bio14last", "", [] { return Bio[14].coefficient[7] + Bio[14].variable1[7]; }, 107},
        ValueCase{"contourNo", "", [] { return contourNo; }, 0},
        ValueCase{"Title", "", [] { return std::strlen(Title + 1) + Title[0]; }, 0},
        ValueCase{"inflow", "", [] { return inflow[0] + inflow[1]; }, 0}),
    caseName);

// The expected numbers can be taken apart. For N, 0.75 * 100 and 0.25 * 10 make 77.5, and the
// remaining 2 is FlagReadNdata after two N data sets. For Morder, 201 is two entries times 100,
// order 0 for the first one given and order 1 for the second. Mrepeated gives 10.75: the second
// line replaces the value and moves the entry to order 1. For H, 203.5 is two points times 100,
// plus 0 and 3 from the second point and 0.5 from the first. Hnone never reaches its out-of-range
// 17, because a count of 0 reads no points.
INSTANTIATE_TEST_SUITE_P(
    Present, MiscValue,
    ::testing::Values(
        ValueCase{"S", "G 1 10 10 5 2\nS 1 0.004 0.2\nS 2 0.004 -1e6\n",
                  [] { return gsize[2] * 1000 + fallvelo[1] * 10 + fallvelo[2]; }, 4 + 2 - 1e6},
        // Without G 1 there is one size, and S may give size 2.
        ValueCase{"S2withoutG1", "S 1 0.004 0.2\nS 2 0.001 0.1\n", [] { return gsize[2] * 1000; }, 1},
        ValueCase{"SfinerFirstWithF260", "F 37 2\nF 260 1\nS 1 0.002 0.1\nS 2 0.004 0.2\n", [] { return gsize[2] * 1000; }, 4},
        ValueCase{"N", "G 1 10 10 5 2\nN 0 1 0.75 N 0 2\n0.25\n",
                  [] { return SedimentSample[0][1] * 100 + SedimentSample[0][2] * 10 + FlagReadNdata; }, 79.5},
        // k up to lnumber, or below NoComponents.
        ValueCase{"Msize", "G 1 10 10 5 6\nM 3 5 0.125\n", [] { return CompInflow[3].value[5]; }, 0.125},
        ValueCase{"Mcomponent", "G 1 10 10 5 0\nM 3 1 0.5\n", [] { return CompInflow[3].value[1]; }, 0.5, 2},
        ValueCase{"Morder", "M 2 1 0.5\nM 4 0 0.25\n",
                  [] { return CompInflow[2].order[1] * 10 + CompInflow[4].order[0] + CompInflowNo * 100; }, 201},
        ValueCase{"Mrepeated", "M 2 1 0.5\nM 2 1 0.75\n",
                  [] { return CompInflow[2].order[1] * 10 + CompInflow[2].value[1]; }, 10.75},
        ValueCase{"Q230", "Q 230 1 0 1 0.5 1.5 2.5\n",
                  [] {
                    // Terms are stored from index 0, unlike the grain sizes. The sum spreads the
                    // fields over separate digits: one term gives 1000, the type 230, component 1
                    // gives 0.1, the second integer 1 gives 0.01 and the third double 2.5 gives
                    // 0.0025, together 1230.1125.
                    const ReactionTerm& t = QTerms[0];
                    return NoTerms * 1000 + t.type + t.component * 0.1 + t.arg[1] * 0.01 + t.parameter[2] * 0.001;
                  },
                  1230.1125, 2},
        // The one-integer types accept an index equal to NoComponents.
        ValueCase{"Q2", "Q 2 0 2 0.5\n", [] { return NoTerms * 10 + QTerms[0].arg[0]; }, 12, 2},
        ValueCase{"Q6100", "Q 6100 0 0 1 0 1 0 1 1 2 3 4 5 6 7 8 9 10\n",
                  [] { return QTerms[0].arg[5] * 100 + QTerms[0].parameter[9]; }, 110, 2},
        ValueCase{"QotherType", "Q 999 0 5 5 5\n", [] { return NoTerms; }, 0, 2},
        ValueCase{"Qname", "Q 0 1 oxygen\n",
                  [] { return std::strcmp(QualityName[1], "oxygen") == 0 ? NoTerms + 1 : -1; }, 1, 2},
        ValueCase{"Qname39", "Q 0 0 " + std::string(39, 'a') + "\n", [] { return std::strlen(QualityName[0]); }, 39, 1},
        ValueCase{
            "H", "H 3 2 0.5 1 16 -2 0 3\n",
            [] { return Bio[3].count * 100 + Bio[3].variable1[2] * 10 + Bio[3].variable2[2] + Bio[3].coefficient[1]; },
            203.5},
        ValueCase{"Hnone", "H 3 0 1.0 17 17\n", [] { return Bio[3].count; }, 0},
        ValueCase{"H15skipped", "H 15 3 1.0 1 1\n", [] { return Bio[14].count; }, 7},
        ValueCase{"L", "L 3 1.5 2.5 3.5\n", [] { return contourNo + contourLevels[0] + contourLevels[2]; }, 8},
        ValueCase{"L20", "L 20" + counting(20) + "\n", [] { return contourNo * 100 + contourLevels[19]; }, 2020},
        ValueCase{"I", "I 0 5.5\nI 1 2.5\n", [] { return inflow[0] + inflow[1] * 10; }, 30.5}),
    caseName);

// Each reaction-term type reads its integers and doubles and no more: a
// value after them is free text.
TEST(ReactionTerms, EachTypeReadsItsOwnValues) {
  // Types that read the same number of values share a row: types lists them with blanks between,
  // ints counts the integers after the component, and doubles counts the values after those.
  struct Shape {
    const char* types;
    int ints, doubles;
  };
  const Shape shapes[] = {
      {"1 5 11 1001 2001", 0, 1},
      {"1102", 0, 2},
      {"2030", 0, 3},
      {"42", 0, 4},
      {"51", 0, 5},
      {"1060", 0, 6},
      {"81", 0, 8},
      {"2 113 1002 1012 2002", 1, 1},
      {"120 121 122 123", 1, 2},
      {"131 132 133", 1, 3},
      {"151 152", 1, 5},
      {"161 162", 1, 6},
      {"17", 1, 7},
      {"3 1003 2003", 2, 1},
      {"4 221 1004 2004", 2, 2},
      {"230", 2, 3},
      {"251 252", 2, 5},
      {"261", 2, 6},
      {"272", 2, 7},
      {"281 282", 2, 8},
      {"291", 2, 9},
      {"340", 3, 4},
      {"361", 3, 6},
      {"371", 3, 7},
      {"2149", 4, 9},
      {"6100", 6, 10},
  };
  for (const Shape& sh : shapes) {
    // The list is split by stream extraction; the loop below ends when no further number can be
    // taken from it.
    std::istringstream types(sh.types);
    for (int type; types >> type;) {
      // The directory object is made anew for each type, before NoComponents is set. The count of
      // exactly 1 expected below leaves no room for a term kept from the type before.
      InProjectDir dir;
      // With three components both the component 1 and the index 2 used for every integer are in
      // range, also for the types that refuse an index equal to the number of components.
      NoComponents = 3;
      // Integers 2, 2, ...; doubles 1, 2, ...; then one value too many.
      std::string control = "Q " + std::to_string(type) + " 1";
      // For type 230, with two integers and three doubles, the finished text is "Q 230 1 2 2 1 2 3
      // 99".
      for (int i = 0; i < sh.ints; ++i) control += " 2";
      control += counting(sh.doubles) + " 99\n";
      readControlText(control);
      // The term is looked at only once it is known to exist; a type that stores nothing, as 999
      // does in the table above, would stop here.
      ASSERT_EQ(NoTerms, 1) << control;
      const ReactionTerm& t = QTerms[0];
      EXPECT_EQ(t.type, type);
      EXPECT_EQ(t.component, 1);
      // All six places are checked, not just those the type fills. A type that read one integer
      // too many would take the first double, 1, where a 0 is expected.
      for (int i = 0; i < 6; ++i) EXPECT_EQ(t.arg[i], i < sh.ints ? 2 : 0) << control;
      // This catches the opposite errors: one integer too few leaves a 2 in the first place
      // instead of 1, and one double too many puts the 99 where a 0 must stand.
      for (int i = 0; i < 10; ++i) EXPECT_EQ(t.parameter[i], i < sh.doubles ? i + 1 : 0) << control;
    }
  }
}

// The title: from the blank after T, at most 68 characters; the character at
// the stopping position becomes a blank, and the rest of the line is text in
// which data-set letters count. A data set read from that rest is named with
// where the title ended: the writer may have meant it as part of the title.
TEST(TitleDataSet, KeepsSixtyEightCharactersAndScansTheRest) {
  InProjectDir dir;
  // The blank after T counts as the first character, so 67 letters bring the title to exactly 68
  // and the b that follows is the one at the stopping position.
  std::string text(67, 'a');
  readControlText("T" + std::string(" ") + text + "bG 1 20 30 5 2 and more\n");
  // The title is stored from index 1, and index 0 stays zero. A string built from Title itself
  // would therefore be empty, which is why the checks start at Title + 1.
  EXPECT_EQ(Title[0], 0);
  // The result is 69 characters long: the leading blank, the 67 letters and the blank that took
  // the place of the b. The b is lost, and the scan goes on at the G right after it.
  EXPECT_EQ(std::string(Title + 1), " " + text + " ");
  // Both ends of the G 1 list are checked, so the data set is known to have been read whole from
  // the rest of the line, and the words after it had no effect.
  EXPECT_EQ(xnumber, 20);
  EXPECT_EQ(lnumber, 2);
  EXPECT_TRUE(dir.dir().boogieHas("Warning for G 1 in control: it is read from the rest of the title line 1; a title "
                                  "keeps its first 68 characters (\"" +
                                  text +
                                  "\"), and the text after them is read as data sets. If G 1 belongs to the title, "
                                  "shorten the title"))
      << dir.dir().boogie();
}

TEST(TitleDataSet, EndsAtTheLineEndOrAnUnprintableByte) {
  // Each case gives the stored title, the grid size that shows whether a G 1 was read, and the
  // warning, if one is expected.
  struct Case {
    std::string control;
    std::string title;
    int xnumber;
    const char* warning;  // null: no data set is read from the rest of a title line
  };
  // In " tab" the tab is character 5 and becomes the closing blank. In the umlaut case the first
  // of the letter's two bytes is character 8; the second is left to the scan and starts nothing.
  // The repeated title shows the overwriting in place: " short" fills positions 1 to 6, the line
  // end turns position 7 into a blank, and from position 8 on the first title is still there,
  // hence the two blanks. That case has no G 1, so xnumber keeps its default of 300.
  const Case cases[] = {
      {"T a short title\nG 1 40 30 5 2\n", " a short title ", 40, nullptr},
      {"T tab\there G 1 50 30 5 2\n", " tab ", 50,
       "Warning for G 1 in control: it is read from the rest of the title line 1; the title ends at its character 5, "
       "which is no printable ASCII character (a tab, or a letter outside ASCII), and the text after it is read as "
       "data sets. If G 1 belongs to the title, write the title in ASCII"},
      {"T umlaut\xC3\xA4 G 1 60 30 5 2\n", " umlaut ", 60,
       "Warning for G 1 in control: it is read from the rest of the title line 1; the title ends at its character 8, "
       "which is no printable ASCII character (a tab, or a letter outside ASCII), and the text after it is read as "
       "data sets. If G 1 belongs to the title, write the title in ASCII"},
      // A second title overwrites only the positions it reaches.
      {"T a long first title\nT short\n", " short  first title ", 300, nullptr},
      // A T after the values of another data set starts a title.
      {"G 1 10 10 5 1 T the case\n", " the case ", 10, nullptr},
      // Only a data set read from the rest is named: free text there and a
      // data set on the next line are not.
      {"T " + std::string(67, 'b') + " of the case\nG 1 70 30 5 2\n", " " + std::string(67, 'b') + " ", 70, nullptr},
      {"T " + std::string(70, 'c') + "\nG 1 80 30 5 2\n", " " + std::string(67, 'c') + " ", 80, nullptr},
      {"T  channel\t\nG 1 90 30 5 2\n", "  channel ", 90, nullptr},
  };
  for (const Case& c : cases) {
    InProjectDir dir;
    readControlText(c.control);
    // The comparison runs up to the terminating zero, so leftovers of an earlier title count as
    // part of the result.
    EXPECT_EQ(std::string(Title + 1), c.title) << c.control;
    EXPECT_EQ(xnumber, c.xnumber) << c.control;
    // A case without a warning searches for the phrase that all these warnings share, so a warning
    // that names another data set or gives another reason would fail it too.
    if (c.warning)
      EXPECT_TRUE(dir.dir().boogieHas(c.warning)) << dir.dir().boogie();
    else
      EXPECT_FALSE(dir.dir().boogieHas("rest of the title line")) << dir.dir().boogie();
  }
}

TEST(WarningDataSets, IWritesItsWarningAndGoesOn) {
  InProjectDir dir;
  readControlText("I 0 1.5\n");
  // The log is copied once, so that the text searched and the text printed on failure are the
  // same.
  std::string log = dir.dir().boogie();
  EXPECT_NE(log.find("Warning, the values on the I data set in the control file are not used in TOVAK 2\n"
                     "Use the timei file or the M data set instead\n\n"),
            std::string::npos)
      << log;
  // The warning does not stop the value from being stored. Exact comparison is fine here, since
  // 1.5 has an exact binary form.
  EXPECT_EQ(inflow[0], 1.5);
}

// A refused text and the end of the log it must produce. The status is not part of the row,
// because it is the same for the whole table.
struct Refusal {
  const char* name;
  // The texts end without a line break, since the test body adds one.
  std::string control;
  const char* message;
};

// As for ValueCase, this keeps reports down to the case's name.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class MiscRefusal : public ::testing::TestWithParam<Refusal> {};

// Every refusal of these data sets ends with status 1, which the engine
// reports as 2.
TEST_P(MiscRefusal, EndsWithItsMessageAndStatus) {
  const Refusal& r = GetParam();
  // The added line closes the last data set and puts an F where a cut-short data set looks for its
  // next number: "S 1 0.002" is followed by a letter and not by the end of the text. Here the text
  // is run as a case, and the result brings back both the status and the log.
  CaseResult res = runControl(r.control + "\nF 2 X\n");
  EXPECT_EQ(res.status, 2) << res.boogie;
  // The message is the last thing the log holds, line ends included.
  EXPECT_TRUE(refusalStands(res.boogie, r.message)) << res.boogie;
}

// A row may give valid data first, to place the error. "H 3 2 0.5 1 2 0.5 17 2" has a good first
// point and a 17 in the second. "L 21 1 2 3" lists just three levels and is refused on its count.
// Since components cannot be preset here, the Q rows obtain one through F 67 1: index 1 is then
// too high for Q 230, while Q 2 needs a 2 to be refused. The name of 40 letters is one longer than
// the Qname39 row above accepts.
INSTANTIATE_TEST_SUITE_P(
    Misc, MiscRefusal,
    ::testing::Values(
        Refusal{"S3withoutG1", "S 1 0.004 0.2 S 2 0.002 0.1 S 3 0.001 0.1",
                "Input error for S in control: incorrect first integer\nThe first integer of S 3 must lie in 1..2: the number of grain sizes (the fourth value of G 1, or F 79) is 1; G 1 is not given before this line, and the sizes count from it: give G 1 before the S data sets\n"},
        // The size table holds sizes 1..50.
        Refusal{"S51", "G 1 10 10 5 50\nS 51 0.001 0.1",
                "Input error for S in control: incorrect first integer\nThe first integer of S 51 must lie in 1..50: the number of grain sizes (the fourth value of G 1, or F 79) is 50\n"},
        Refusal{"SfinerFirst", "G 1 10 10 5 2\nS 1 0.002 0.1\nS 2 0.004 0.2",
                "Input error for S 2 in control file: The coarsest sediment sizes have to be given first\n"},
        Refusal{"S2beforeS1", "G 1 10 10 5 2\nS 2 0.002 0.1\nS 1 0.004 0.2",
                "Input error for S 2 in control file: The coarsest sediment sizes have to be given first\n"},
        Refusal{"Sshort", "S 1 0.002", "Input error for S in control in second or third float for i=1\n"},
        Refusal{"Sdiameter", "S 1 -0.002 0.1", "Input error for S in control in second or third float for i=1\n"},
        Refusal{"SfallVelocity", "S 1 0.002 -2e6", "Input error for S in control in second or third float for i=1\n"},
        Refusal{"Nsize50", "N 0 50 0.5",
                "Input error for N data set in control file, size 50, fraction 0.500000\nThe size of N must lie in "
                "1..49: the sediment computation keeps at most 49 grain sizes\n"},
        Refusal{"Nsize0", "N 0 0 0.5", "Input error for N data set in control file, size 0, fraction 0.500000\n"
                "The size of N must lie in 1..49: the sediment computation keeps at most 49 grain sizes\n"},
        Refusal{"Nfraction", "N 0 1 1.5", "Input error for N data set in control file, size 1, fraction 1.500000\n"
                "The fraction of N must lie in 0..1\n"},
        // Only distribution 0 exists.
        Refusal{"NsecondDistribution", "N 1 3 0.5",
                "Input error for N data set in control file: in TOVAK 2 there is only\n"
                "one grain size distribution for the N data sets, and it has number 0.\n"
                "If you want a spatially varying grain size distribution, use the fracres file\n\n"},
        // The distribution table holds distributions 0..19.
        Refusal{"Ndistribution20", "N 20 1 0.5",
                "Input error for N data set in control file, size 1, fraction 0.500000\nThe distribution of N must lie in 0..19\n"},
        Refusal{"NdistributionNegative", "N -1 1 0.5",
                "Input error for N data set in control file, size 1, fraction 0.500000\nThe distribution of N must lie in 0..19\n"},
        Refusal{"MaboveSizes", "G 1 10 10 5 4\nM 3 5 0.1",
                "Error for M 3 5 data set\n"
                "Second integer less than zero, or larger than what is given on F 50 data set\n"
                "The second integer of M 3 must lie in 0..4: the number of grain sizes (the fourth value of G 1, or "
                "F 79) is 4 and the number of water-quality components (F 50 or F 67) is 0\n"},
        Refusal{"Mnegative", "M 3 -1 0.1",
                "Error for M 3 -1 data set\n"
                "Second integer less than zero, or larger than what is given on F 50 data set\n"
                "The second integer of M 3 must lie in 0..1: the number of grain sizes (the fourth value of G 1, or "
                "F 79) is 1 and the number of water-quality components (F 50 or F 67) is 0\n"},
        // A row holds the entries 0..19.
        Refusal{"M20", "G 1 10 10 5 50\nM 3 20 0.1",
                "Error for M 3 20 data set\n"
                "Second integer less than zero, or larger than what is given on F 50 data set\n"
                "The second integer of M 3 must lie in 0..19: the number of grain sizes (the fourth value of G 1, or "
                "F 79) is 50 and the number of water-quality components (F 50 or F 67) is 0, and a group holds the "
                "entries 0..19 only\n"},
        Refusal{"MnegativeConcentration", "M 3 1 -0.00018",
                "Error for M 3 1 data set\nThe inflow concentration -0.00018 of grain size 1 must lie in 0..1\n"},
        Refusal{"MhugeConcentration", "M 3 1 1e300",
                "Error for M 3 1 data set\nThe inflow concentration 1e+300 of grain size 1 must lie in 0..1\n"},
        Refusal{"Mshort", "M 3 1", "Error for M 3 1 data set\n"},
        Refusal{"Q230beforeComponents", "Q 230 0 0 1 0.5 1.5 2.5", "Input error for Q 230 in control\n"},
        Refusal{"Q230index", "F 67 1\nQ 230 0 0 1 0.5 1.5 2.5", "Input error for Q 230 0 in control\n"},
        Refusal{"Q230short", "F 67 1\nQ 230 0 0 0 0.5 1.5", "Input error for Q 230 0 in control\n"},
        Refusal{"Q2index", "F 67 1\nQ 2 0 2 0.5", "Input error for Q 2 0 in control\n"},
        // A name holds 39 characters.
        Refusal{"QnameTooLong", "F 67 1\nQ 0 0 " + std::string(40, 'a'), "Input error for Q 0 0 in control\n"},
        Refusal{"Q201stTerm",
                "F 67 1\n" +
                    [] {
                      // The lambda is called on the spot, which lets the loop build its text
                      // inside the table. The 201 lines are identical and valid in themselves, so
                      // the refusal can come only from the number of terms, 200 of which fit.
                      std::string s;
                      for (int i = 0; i < 201; ++i) s += "Q 1 0 0.5\n";
                      return s;
                    }(),
                "Input error for Q 1 0 in control\n"},
        Refusal{"Hcount", "H 3 21", "Input error for H 3 in control\nData points must not exceed 20\n"},
        Refusal{"Hvariable", "H 3 2 0.5 1 2 0.5 17 2", "Input error for H 3 in control\n"},
        Refusal{"HvariableNegative", "H 0 1 0.5 1 -1", "Input error for H 0 in control\n"},
        // The contour table holds 20 levels.
        Refusal{"L21", "L 21 1 2 3", "Input error for L in control: at most 20 contour levels\n"},
        Refusal{"IaboveSizes", "I 2 0.5", "Input error for I in control"}),
    caseName);

}  // namespace

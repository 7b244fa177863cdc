// Every value of the control file that the run does not take as written is
// named in boogie: a warning where the reading stands, a refusal (status 2)
// that names the line and its text where the value cannot be meant. Each case
// ran without a word (or with a refusal that named no line) before.
#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "io/dataset.h"
#include "state/options.h"
#include "state/sedimentstate.h"
#include "support/case_runner.h"
#include "support/in_dir.h"
#include "support/limit_rows.h"

namespace {

struct NamedCase {
  const char* name;
  std::string control;
  int status;
  std::vector<std::string> lines;  // each must stand in the log
  std::vector<std::string> absent;  // none may stand in it
};

// The warnings of the control-file reader in a log (they name a data set
// "in control" or a line "of the control file").
std::vector<std::string> readerWarnings(const std::string& log) {
  std::istringstream in(log);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (line.find("Warning") != std::string::npos &&
        (line.find(" in control") != std::string::npos || line.find("of the control file") != std::string::npos))
      out.push_back(line);
  return out;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// A run of the control reads past its checks (its title, silentcase, stands
// in the log) and names its data set (head) once with the text said after
// head, or, with said empty, not at all.
void expectNamedOnceOrNot(const std::string& control, const std::string& head, const std::string& said) {
  const CaseResult r = runControl(control);
  EXPECT_TRUE(r.has("silentcase")) << r.boogie;
  EXPECT_EQ(count(r.boogie, head), said.empty() ? 0 : 1) << r.boogie;
  if (!said.empty()) EXPECT_EQ(count(r.boogie, head + said), 1) << r.boogie;
}

const std::string kUnused = "no computation uses this data set; its values are read and have no effect\n";

const std::vector<NamedCase>& namedCases() {
  static const std::vector<NamedCase> cases = {
      // F 78 11..19 end the run on the layers of F 37 3, at reading; with
      // the other bed models nothing reads them.
      {"F 78 11 on the layer stacks", "T silentcase\nF 37 3\nF 78 11 0.6\n", 248,
       {"F 78 between 11 and 19 does not work\n\nAt line 3 of the control file: F 78 11 0.6\n"}},
      {"F 78 11 on two bed layers", "T silentcase\nF 2 S\nF 33 60 20\nF 37 2\nF 78 11 0.6\n", 2,
       {"Warning for F 78 in control: F 78 11 0.6 changes nothing: no slope term of the bed model of F 37 2 reads 11 "
        "to 19 (with F 37 3 they end the run)\n"}},
      // F 514 above 0 writes the file scour in the sediment loop: where it
      // acts on no vegetation it says that, not that it changes nothing.
      {"F 514 writing scour without vegetation", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 514 1 0 1\n", 2,
       {"Warning for F 514 in control: F 514 1 writes the file scour with the deepest scour beside a solid cell at "
        "every step of the sediment loop, and changes no result of the run: the vegetation of F 115, whose time "
        "levels it shifts and whose vegdata records it scales, is not given\n"},
       {"F 514 1 0 1 changes nothing"}},
      {"F 514 writing scour beside vegetation it does not shift",
       "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 115 1\nF 514 3 0 1\n", 2,
       {"F 514 3 writes the file scour with the deepest scour beside a solid cell at every step of the sediment loop, "
        "and changes no result of the run: only 1 and values above 30 shift"},
       {"F 514 3 0 1 changes nothing"}},
      {"F 514 shifting the vegetation's time levels",
       "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 115 1\nF 201 1 4 2\nF 514 1 0 1\n", 2, {},
       {"Warning for F 514"}},
      // Lower-case data-set letters at the start of a line.
      // A file of which no line gives a data set is refused after them.
      {"f 16", "f 16 0.05\n", 2,
       {"Warning: the line 1 of the control file starts with the lower-case letter f and a number (\"f 16 0.05\"); "
        "only capital letters start data sets, so it is read as free text and no F data set is read\n",
        "Error in reading control file: line 1 cannot be read, and the file gives no data set\n"}},
      {"m, g, k and w after blanks", "m 1 1 0.00018\n  g 6 1 0 0 0.1 1.0\nk 1 100\n\tw 1 50 5 1\n", 2,
       {"starts with the lower-case letter m", "line 2 of the control file starts with the lower-case letter g",
        "starts with the lower-case letter k", "line 4 of the control file starts with the lower-case letter w",
        "The line opens with a data-set letter, but its letter m is lower-case"}},
      {"f 16 beside a data set", "f 16 0.05\nK 1 100\n", 1,
       {"Warning: the line 1 of the control file starts with the lower-case letter f"}, {"Error"}},
      {"lower-case words of a comment", "this is the flume\nfine sand of 0.3 mm\n", 1, {}, {"lower-case"}},
      {"a lower-case run letter", "F 2 Tw\n", 1,
       {"Warning for F 2 in control: the lower-case letters \"w\" among the run letters do not run; only capital "
        "letters are run letters\n"}},
      {"a word within the run letters", "F 2 TT  Text\n", 1,
       {"Warning for F 2 in control: the word \"Text\" after a blank stands within the first ten characters; its "
        "capital letters \"T\" are performed as run letters\n"}},
      {"a word after the tenth character", "F 2 TT        Steady\n", 1, {}, {"the word"}},

      // Values beyond a data set's count.
      {"F 16 with two values", "F 16 0.05 0.01\n", 1,
       {"Warning for F 16 in control: \"0.01\" after its last value on line 1 is not read; the data set ends before "
        "it\n"}},
      {"G 1 with five values", "G 1 23 8 11 1 5\n", 1, {"Warning for G 1 in control: \"5\" after its last value"}},
      {"K 3 with seven values", "K 3 0.8 0.8 0.8 0.2 0.7 0.7 0.5\n", 1,
       {"Warning for K 3 in control: \"0.5\" after its last value"}},
      {"K 5 with seven values", "K 5 0 0 0 1 0 0 1\n", 1, {"Warning for K 5 in control: \"1\" after its last value"}},
      {"F 33 with three values", "F 33 60.0 20 5\n", 1, {"Warning for F 33 in control: \"5\" after its last value"}},
      {"G 24 with a variable beyond its count", "G 24 1 z 1 0 i 1 0\n", 1,
       {"Warning for G 24 in control: the variable \"i 1 0\" after the 1 variables its first value counts, on line "
        "1, is not read\n"}},
      {"comments a user writes", "Manning 50 for the bed\nNikuradse roughness 0.05 m\nIterations 6000\n", 1,
       {"Warning: the letter M at line 1 of the control file is not followed by its data-set number",
        "Warning: the letter N at line 2", "Warning: the letter I at line 3"},
       {"after its last value", "lower-case", "no computation uses", "no value is read", "no such data set"}},
      {"words after the values", "F 16 0.05 Nikuradse roughness\nK 1 6000 iterations\nG 24 2 z 1 0 v 1 0 plot\n", 1,
       {}, {"after its last value", "the variable"}},

      // P 1: a data set without values.
      {"P 1", "P 1\n", 1, {"Warning for P 1 in control: " + kUnused}, {"no such data set"}},

      // The surface interval of K 1.
      {"K 1 interval 0", "K 1 40000 0\n", 1,
       {"Warning for K 1 in control: the surface interval is 0; the free surface is never updated"}},
      {"K 1 interval negative", "K 1 40000 -100\n", 1,
       {"Warning for K 1 in control: the surface interval -100 is negative; it is taken as 100\n"}},
      {"K 1 interval left at its default", "K 1 40000\nG 6 1 0 0 0.1 1.0\n", 1,
       {"Warning for K 1 in control: the surface interval 50000 is not below the 40000 iterations; the free surface "
        "(G 6, G 7) is never updated\n"}},
      {"K 1 interval equal to the iterations", "K 1 300 300\nG 6 1 0 0 0.1 1.0\n", 1,
       {"the surface interval 300 is not below the 300 iterations; the free surface (G 6, G 7) is updated only at "
        "the last iteration"}},
      {"K 1 interval below the iterations", "K 1 40000 100\nG 6 1 0 0 0.1 1.0\n", 1, {}, {"surface interval"}},
      {"K 1 interval with a fixed lid", "K 1 40000\nK 2 0 0\nG 6 1 0 0 0.1 1.0\n", 1, {}, {"surface interval"}},

      // Replacements the run makes.
      {"F 21 negative", "F 21 -1\n", 1,
       {"Warning for F 21 in control: the factor -1 of the pressure term of the face fluxes is negative; it is taken "
        "as 1\n"}},
      {"F 21 positive", "F 21 0.5\n", 1, {}, {"Warning for F 21"}},
      {"F 16 0", "F 16 0\n", 1,
       {"Warning for F 16 in control: the roughness 0 m is below 1e-05 m; the run uses ks = 1e-05 m\n"}},
      {"F 16 negative", "W 1 26 5 1\nF 16 -0.05\n", 1,
       {"Warning for F 16 in control: the roughness -0.05 is negative, so ks comes from the Manning coefficient 26 "
        "of W 1: the run uses ks = 1 m\n"}},
      {"F 16 without a value", "F 16\n", 1, {"Warning for F 16 in control: no value is read; it keeps its previous value\n"}},
      {"F 16 as given", "F 16 0.05\n", 1, {}, {"F 16"}},
      {"a word for the values a row reads itself", "F 416 abc\n", 1,
       {"Warning for F 416 in control: \"abc\" is not a number; the data set keeps its previous values\n"}},
      {"no value where a row reads its own", "F 416\nF 16 0.05\n", 1,
       {"Warning for F 416 in control: no value is read; it keeps its previous values\n"}},
      {"values a row reads itself, as given", "F 416 3 100 outlet\nW 2 0\n", 1, {}, {"F 416", "no value is read"}},
      {"S 4 with three sizes", "G 1 23 8 11 3\nS 1 0.001 0.01\nS 2 0.0005 0.01\nS 3 0.0002 0.01\nS 4 0.0001 0.01\n",
       1, {"Warning for S 4 in control: there are 3 grain sizes (G 1); size 4 is read and not used\n"}, {"S 3 in"}},
      {"S 2 with one size", "S 1 0.001 0.01\nS 2 0.0005 0.01\n", 1,
       {"Warning for S 2 in control: there is 1 grain size (G 1); size 2 is read and not used\n"}},
      {"a negative fall velocity", "S 1 0.0003 -0.04\n", 1,
       {"Warning for S 1 in control: the fall velocity -0.04 m/s is negative: size 1 rises in the water (a "
        "floating particle), and the bed can give off more sediment than it receives\n"}},

      // Options whose terms the run in hand does not take: each is named with
      // what it needs.
      {"F 419 under the classic update", "F 419 1\n", 1,
       {"Warning for F 419 in control: F 419 1 adds its term to the pressure correction only where a method of F 36 "
        "above 0 moves the surface, and F 36 0 (the classic update of G 6) takes none: it changes nothing\n"}},
      {"F 296 under the classic update", "F 296 2\n", 1,
       {"Warning for F 296 in control: F 296 2 adds its term to the pressure correction only where a method of F 36 "
        "above 0 moves the surface"}},
      {"F 296 2 under the kinematic surface", "F 36 1\nF 296 2\n", 1,
       {"Warning for F 296 in control: F 296 2 has no term under the kinematic surface of F 36 1: it changes "
        "nothing\n"}},
      {"F 296 1 under the kinematic surface", "F 36 1\nF 296 1\n", 1, {}, {"Warning for F 296"}},
      // The groundwater levels of F 262 1 are computed by run letter G only,
      // and read by the bed stability of F 266, the slides and the slope
      // stability of F 248 2.
      {"F 262 1 without letter G", "F 2 XYW\nF 262 1 5.3e-6\n", 0,
       {"Warning for F 262 in control: F 262 1 computes no groundwater level in this run: run letter G computes the "
        "levels (the run letters are XYW), and only the bed stability of F 266, the slides of F 236 and the slope "
        "stability of F 248 2 read them; F 262 1 only adds the sub-bed block below the bed to the grid, in which no "
        "flow is computed\n"}},
      {"F 262 1 with letter G", "F 2 XYG\nF 262 1 5.3e-6\nF 33 1 1\n", 0, {}, {"Warning for F 262"}},
      {"F 262 1 with the bed stability of F 266", "F 2 XYS\nF 37 1\nF 33 1 10\nF 262 1 5.3e-6\nF 266 1 0.65 0\n", 0,
       {}, {"Warning for F 262"}},
      // F 266 computes the levels in the sediment loop only.
      {"F 262 1 with F 266 and no sediment loop", "F 2 XYW\nF 262 1 5.3e-6\nF 266 1 0.65 0\n", 0,
       {"Warning for F 262 in control: F 262 1 computes no groundwater level in this run: run letter G computes "
        "them, and the bed stability of F 266 in the sediment loop of letter S (here run letters XYW, F 266 1); none "
        "of the computations that read the levels runs (the slide location (letter N with F 248 2, F 289 4 and 5, "
        "F 236 3), the viscosity of a slide layer of F 236 without one of its own, the mud surface of F 333, the "
        "plot variable G and the slide profiles of F 329); F 262 1 only adds the sub-bed block below the bed to the "
        "grid, in which no flow is computed\n"}},
      // F 262 2 is computed by the slide computations, not by letter G.
      {"F 262 2 without letter G", "F 2 XYW\nF 262 2 5.3e-6\nF 289 5 0 0 0\nF 33 1 2\n", 0, {},
       {"Warning for F 262"}},
      {"F 262 2 without a slide computation", "F 2 XYW\nF 262 2 5.3e-6\n", 0,
       {"Warning for F 262 in control: F 262 2 computes no groundwater level in this run: the slide computations "
        "compute them: the slope stability of letter N with F 248 2, the slide loop of F 289 5 in letter W or D, the "
        "slide step of F 289 4 at letter D or in the sediment loop of letter S with F 236 2, the slide block of F 236 "
        "3 in that loop, and the bed stability of F 266 there (here run letters XYW, F 289 0, F 236 0, F 248 0, F 266 "
        "0); none of the computations that read the levels runs",
        "F 262 2 only adds the sub-bed block below the bed to the grid, in which no flow is computed\n"}},
      {"F 262 2 in a slide step without a slide location", "F 2 D\nF 262 2 1e-4\n", 2,
       {"Warning for F 262 in control: F 262 2 computes no groundwater level in this run", "(here run letters D, "}},
      // With the slides of F 236 2 the sub-bed block is there without F 262:
      // where nothing computes or reads the levels it changes nothing.
      {"F 262 1 beside slides that do not read it", "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 1 0 0.3\nF 262 1 5.3e-6\n",
       0,
       {"Warning for F 262 in control: F 262 1 5.3e-06 changes nothing: it computes no groundwater level in this "
        "run: run letter G computes them, and the bed stability of F 266 in the sediment loop of letter S (here run "
        "letters XYS, F 266 0); none of the computations that read the levels runs",
        "the sub-bed block below the bed is that of the slides of F 236 2, which the grid has without F 262\n"}},
      {"F 262 2 beside slides that do not read it", "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 1 0 0.3\nF 262 2 5.3e-6\n",
       0, {"Warning for F 262 in control: F 262 2 5.3e-06 changes nothing: it computes no groundwater level"}},
      {"F 262 2 located after the slide steps", "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 1 0 0.3\nF 262 2 5.3e-6\n"
       "F 289 4 0 0 0\n", 0, {}, {"Warning for F 262"}},
      {"F 262 1 read by the slide layer's viscosity", "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 0 0 0.3\nF 262 1 5.3e-6\n",
       0, {}, {"Warning for F 262"}},
      {"F 262 1 read by the mud surface of F 333",
       "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 1 0 0.3\nF 262 1 5.3e-6\nF 333 1\n", 0, {}, {"Warning for F 262"}},
      {"F 262 1 written as the plot variable G",
       "F 2 XYS\nF 37 1\nF 33 1 10\nF 236 2 1 0 0.3\nF 262 1 5.3e-6\nG 24 1 G 1 0\n", 0, {}, {"Warning for F 262"}},
      {"F 262 beyond its models", "F 2 XYW\nF 262 3 5.3e-6\n", 0,
       {"Warning for F 262 in control: F 262 3 computes no groundwater level: 1 computes them at run letter G and 2 in "
        "the slide computations; F 262 3 only adds the sub-bed block below the bed to the grid, in which no flow is "
        "computed\n"}},
      {"F 262 0 with a conductivity", "F 2 XYW\nF 262 0 1e-5\n", 0,
       {"Warning for F 262 in control: F 262 0 1e-05 changes nothing: only 1 and 2 compute groundwater levels, with "
        "the conductivity of the second value; 0 computes none\n"}},
      {"F 262 0 as the default", "F 2 XYW\nF 262 0 5.3e-6\n", 0, {}, {"Warning for F 262"}},
      {"F 296 beyond its terms", "F 36 4\nF 296 5\n", 1,
       {"Warning for F 296 in control: F 296 5 selects no term (1 to 4 do): it changes nothing\n"}},
      {"F 296 4 under a surface equation", "F 36 4\nF 296 4\n", 1, {}, {"Warning for F 296"}},
      // F 184 picks its variant by a switch of 1 to 5; any other value
      // builds the plain equation.
      {"F 184 beyond its variants", "F 2 XW\nF 184 271\n", 0,
       {"Warning for F 184 in control: F 184 271 changes nothing: it selects no variant of the coefficients of the "
        "pressure-correction equation (1 to 5 do; other values keep the plain one, as 0 does)\n"}},
      {"F 184 below its variants", "F 2 XW\nF 184 -1\n", 0,
       {"Warning for F 184 in control: F 184 -1 changes nothing: it"}},
      {"F 184 5 as a variant", "F 2 XW\nF 184 5\n", 0, {}, {"Warning for F 184"}},
      {"F 184 1 as a variant", "F 2 XW\nF 184 1\n", 0, {}, {"F 184 1 changes nothing"}},
      {"F 419 beyond its terms", "F 36 4\nF 419 4\n", 1,
       {"Warning for F 419 in control: F 419 4 selects no term (1 to 3 do): it changes nothing\n"}},
      {"F 419 3 under a surface equation", "F 36 4\nF 419 3\n", 1, {}, {"Warning for F 419"}},
      {"F 419 under the fast driver", "F 36 4\nF 91 5 3\nF 170 1\nF 2 XW\nF 419 1\n", 0,
       {"Warning for F 419 in control: F 419 1 is not taken by the pressure step of the fast flow driver (F 170): it "
        "changes nothing\n"}},
      // (transient: a steady flow of letter W is refused under F 419)
      {"F 419 under the main driver", "F 36 4\nF 91 5 3\nF 2 XW\nF 419 1\nF 33 1 10\n", 0, {}, {"Warning for F 419"}},
      {"F 202 without a roughness height", "F 202 1 0\n", 1,
       {"Warning for F 202 in control: the logarithmic inflow profile of F 202 1 needs a roughness height ks above 0 "
        "(its second value, or F 16 where F 16 stands later); with 0 the profile has no scale and the inflow comes "
        "in uniform over the depth, as without F 202\n"}},
      {"F 202 with a roughness height", "F 202 1 0.05\n", 1, {}, {"Warning for F 202"}},
      {"F 202 with its height from a later F 16", "F 202 2 0\nF 16 0.05\n", 1, {}, {"Warning for F 202"}},
      {"F 189 beyond its flow values", "F 189 5 0.5\n", 1,
       {"Warning for F 189 in control: the bed shear that F 189 5 gives the bed concentrations is taken only by the "
        "sediment loop of run letter S with a bed shear method of F 499 above 0 (F 499 0, and no letter S); in the "
        "flow only 1 and 12 to 14 act: it changes nothing\n"}},
      {"F 189 13 without its addition", "F 189 13 0\n", 1,
       {"Warning for F 189 in control: the bed shear that F 189 13 gives", "its part in the flow is scaled by the "
        "second value 0: it changes nothing\n"}},
      {"F 144 beyond its filters", "F 144 15 0.5\n", 1,
       {"Warning for F 144 in control: F 144 15 selects no bed filter (1, 3, 5, 6 and 9 to 14 do) and no other "
        "computation reads it: it changes nothing\n"}},
      {"F 144 of the eddy viscosity", "F 144 7 0.5\n", 1, {}, {"Warning for F 144"}},
      {"F 189 1 in a flow", "F 189 1 0.5\n", 1, {}, {"Warning for F 189"}},
      {"F 79 without the bed model of Q 2149", "F 79 3 1\n", 1,
       {"Warning for F 79 in control: F 79 3 keeps 3 rows of bed-cell state for the bed model of the reaction "
        "terms of type 2149 only, and no Q 2149 data set gives one: the first value changes nothing\n"}},
      {"F 79 with the bed model of Q 2149", "F 50 3\nF 79 3 1\nQ 2149 1 0 0 1 2 0.5 1 1 1 2 0 1 1 1\n", 1, {},
       {"Warning for F 79"}},
      {"F 79 giving the grain sizes only", "F 79 0 1\n", 1, {}, {"Warning for F 79"}},
      {"F 189 12 in a flow", "F 189 12 0\n", 1, {}, {"Warning for F 189"}},

      // Data sets that no computation uses: one warning a run.
      {"F 8 given twice", "F 8 0.5\nF 8 0.4\n", 1, {"Warning for F 8 in control: " + kUnused}},
      {"G 10, W 2, P 2, H and L", "G 10 2 3 2 3 2 3 1.0\nW 2 0\nP 2 1 1 1 0 0\nH 0 0\nL 2 1.0 2.0\n", 1,
       {"Warning for G 10 in control: " + kUnused, "Warning for W 2 in control: " + kUnused,
        "Warning for P 2 in control: " + kUnused, "Warning for H 0 in control: " + kUnused,
        "Warning for L in control: " + kUnused}},
      {"F 516, the cell counts of an export no run letter writes", "F 516 2 1 11\n", 1,
       {"Warning for F 516 in control: " + kUnused}},
      {"I, inflow values only written back", "I 1 5\n", 1, {"Warning for I 1 in control: " + kUnused}},
      {"a data set the run uses", "F 24 0\nK 4 2 2 2 5 3 3\n", 1, {}, {"no computation uses"}},

      // Refusals name the line and its text.
      {"F 16 beyond its range", "T roughness\nF 16 50\n", 2,
       {"Error for F 16 in control\nF 16: value no. 1 is 50; it must lie within -3 .. 10\nAt line 2 of the control "
        "file: F 16 50\n"}},
      {"M 56 in a comment", "T run\nManning M 56 for the bed\n", 2,
       {"Error for M 56 data set\nFirst integer must be between 1 and 9\nAt line 2 of the control file: Manning M 56 "
        "for the bed\n"}},
      {"a refusal with its own message", "G 1 23 8 11 1\nP 18 2 0 5\n", 157,
       {"Error for number 1 on P 18 data set in control file\n\nAt line 2 of the control file: P 18 2 0 5\n"}},
      {"S numbered beyond the sizes", "S 3 0.001 0.01\n", 2,
       {"Input error for S in control: incorrect first integer\nThe first integer of S 3 must lie in 1..2: the number of "
        "grain sizes (the fourth value of G 1, or F 79) is 1; G 1 is not given before this line, and the sizes count "
        "from it: give G 1 before the S data sets\nAt line 1 of the control file: S 3 0.001 0.01\n"}},

      // Integers beyond the range of an int: taken as 2147483647 they would
      // be another value than the one written, whatever the data set's
      // bounds. Plain rows, rows with a reader of their own, the numbers of
      // the letters and the B data sets of the second pass alike.
      {"F 78 beyond int", "F 78 4294967297 0.6\n", 2,
       {"Error for F 78 in control: \"4294967297\" lies beyond the range of an integer (-2147483648 to "
        "2147483647)\nAt line 1 of the control file: F 78 4294967297 0.6\n"}},
      {"F 236 beyond int", "F 236 4294967297 0 0 0.8\n", 2,
       {"Error for F 236 in control: \"4294967297\" lies beyond the range of an integer"}, {"G 1"}},
      {"P 10 beyond int", "P 10 4294967297\n", 2, {"Error for P 10 in control: \"4294967297\" lies beyond"}},
      {"F 98 below int", "F 98 -4294967297\n", 2, {"Error for F 98 in control: \"-4294967297\" lies beyond"}},
      {"a second value beyond int", "F 386 1 99999999999\n", 2,
       {"Error for F 386 in control: \"99999999999\" lies beyond"}},
      {"a reader of its own", "F 237 4294967298 5.0\n", 2, {"Error for F 237 in control: \"4294967298\" lies beyond"}},
      {"G 1 beyond int", "G 1 23 8 11 4294967297\n", 2, {"Error for G 1 in control: \"4294967297\" lies beyond"}},
      {"a data-set number beyond int", "F 4294967297 1\n", 2,
       {"Error for F in control: \"4294967297\" lies beyond the range of an integer (-2147483648 to 2147483647); no "
        "data set has such a number\n"}},
      {"N beyond int", "N 1 4294967297 1.0\n", 2, {"Error for N in control: \"4294967297\" lies beyond"}},
      {"B beyond int", "B 1 2 4294967297 2 5 7\n", 2,
       {"Input error for B in control\nB: \"4294967297\" lies beyond the range of an integer"}},
      {"one past the largest int", "P 10 2147483648\n", 2, {"Error for P 10 in control: \"2147483648\" lies beyond"}},
      {"one past the smallest int", "P 10 -2147483649\n", 2, {"Error for P 10 in control: \"-2147483649\" lies beyond"}},
      {"the largest int", "P 10 2147483647\n", 1, {}, {"lies beyond"}},
      {"the smallest int", "P 10 -2147483648\n", 1, {}, {"lies beyond"}},

      // Refusals name the rule the data set broke, after its message.
      {"F 110 before F 60 1", "F 110 2 0.01\nF 60 1 0\n", 2,
       {"Error for F 110 in control\nF 110: its values are the reference level of the bed concentration of F 60 1, "
        "and F 60 is 0 here (F 60 1 must stand before F 110)\nAt line 1"}},
      {"F 358 I1 above I2", "F 358 1 0 0 0 0 0\n", 2,
       {"Error for F 358 in control\nF 358: I1 (value no. 1, 1) must not exceed I2 (value no. 2, 0)\nAt line 1"}},
      {"F 130 window turned", "F 130 2 0 2 0\n", 2,
       {"Error for F 130 in control\nF 130: the window i 2..0, j 2..0 must have i1 <= i2 and j1 <= j2"}},
      {"F 370 without neighbours", "F 370 0 0 0 0 0\n", 2,
       {"Error for F 370 in control\nF 370: the neighbour count (value no. 5, 0) must be at least 1\n"}},
      {"G 2 at its defaults", "G 2 0 0 0 0\n", 2,
       {"Input error for G 2 in control\nG 2: the window i 0..0, j 0..0 must hold 2 <= i1 <= i2 <= 300 and 2 <= j1 "
        "<= j2 <= 300"}},
      {"G 9 at its default", "G 9 0\n", 2,
       {"Error for G 9 in control\nG 9: value no. 1 is 0; it must lie within 1 .. 300, the first value of G 1"}},
      {"G 29 at its defaults", "G 29 0 0 0 0\n", 255,
       {"Error for G 29 in control file\n\nG 29: the window i 0..0, j 0..0 must hold"}},
      {"G 29 short", "G 29 2 3 2\n", 255, {"G 29: the data set needs 4 integers; 3 are given\n"}},
      {"a bound of a plain row", "F 206 -1\n", 2, {"F 206: the thread count is -1; it must be 0 or more\n"}},
      {"an open bound", "F 301 0\n", 2, {"F 301: value no. 1 is 0; it must lie above 0\nAt line 1"}},
      {"a lower bound", "F 98 -1\n", 2, {"F 98: value no. 1 is -1; it must be at least 0\nAt line 1"}},
      {"a bound on the absolute value", "F 361 0 -2.5\n", 2,
       {"F 361: value no. 2 is -2.5; its absolute value must be at most 2\nAt line 1"}},
      {"a short plain row", "F 301\nF 16 0.05\n", 2, {"F 301: the data set needs 1 value; 0 are given\n"}},
      {"a short plain row that counts", "F 370 5 3 4 3\n", 2,
       {"Error for F 370 in control: have not read 5 integers\n"}},
      {"a cross rule after the whole file", "F 130 2 5 2 5\nG 1 4 4 11 1\n", 2,
       {"Error for F 130 in control\nF 130: the refined window ends at i 5, j 5; the block grid of G 1 as the whole "
        "file gives it ends at i 4, j 4\nAt line 1"}},
      {"W 4 beyond the grid of the file", "W 4 1 0 1 1 30 1 5\nG 1 20 20 11 1\n", 2,
       {"Input error for W 4 in control\nB-MWall(1)\nW 4: wall patch 1"}},
      {"B without its window", "B 1 2 3\n", 2,
       {"Input error for B in control\nB: a B data set needs 5 integers (its number, then i1, i2, j1 and j2 of its "
        "window); 3 are given\n"}},
      {"B number beyond 19", "B 20 2 3 2 3 1\n", 2,
       {"Input error for B in control\nB: the number of a B data set lies in 0..19; it is 20\n"}},
  };
  return cases;
}

}  // namespace

TEST(ControlValuesNamed, EachValueTheRunDoesNotTakeAsWrittenIsNamed) {
  for (const NamedCase& c : namedCases()) {
    SCOPED_TRACE(c.name);
    const CaseResult r = runControl(c.control);
    EXPECT_EQ(r.status, c.status) << r.boogie;
    for (const std::string& l : c.lines) EXPECT_TRUE(r.has(l)) << l << "\n" << r.boogie;
    for (const std::string& l : c.absent) EXPECT_FALSE(r.has(l)) << l << "\n" << r.boogie;
  }
}

// The warning on a data set that nothing uses comes once a run, and only the
// marked rows get it.
TEST(ControlValuesNamed, AnUnusedDataSetIsNamedOnceARun) {
  const CaseResult r = runControl("F 8 0.5\nF 8 0.4\nF 8 0.3\n");
  EXPECT_EQ(count(r.boogie, "Warning for F 8 in control: " + kUnused), 1) << r.boogie;
  int marked = 0;
  for (const DataSet* d : allDataSets()) marked += d->unused;
  // The data sets of the list, each a row of the reader.
  EXPECT_EQ(marked, 73);
  // F 95 gives the coefficients of a bed braking that no routine calls.
  // F 424 allocates the tracer arrays only: no run letter moves the stones;
  // the bed formula 3 of F 285 and F 376 gives arrays that nothing reads;
  // no driver adds the normal-stress terms of F 324. F 516 sizes the blocks of
  // an export of the grid that nothing writes.
  for (const auto& [letter, number] : std::vector<std::pair<char, int>>{
           {'F', 3}, {'F', 5}, {'F', 95}, {'F', 285}, {'F', 324}, {'F', 376}, {'F', 424}, {'F', 516}, {'G', 12}, {'P', 1},
           {'W', 4}}) {
    const DataSet* d = findDataSet(letter, number);
    ASSERT_NE(d, nullptr) << letter << " " << number;
    EXPECT_TRUE(d->unused) << letter << " " << number;
  }
  for (const auto& [letter, number] : std::vector<std::pair<char, int>>{{'F', 4}, {'F', 16}, {'W', 7}, {'K', 2}}) {
    const DataSet* d = findDataSet(letter, number);
    ASSERT_NE(d, nullptr) << letter << " " << number;
    EXPECT_FALSE(d->unused) << letter << " " << number;
  }
}

// The letter table of the reader: every number it dispatches has its data set
// (no "there is no such data set" for any of them), and every other number
// of F, G, K, W and P has none.
TEST(ControlValuesNamed, EveryDataSetOfTheLetterTableHasItsRow) {
  struct Letter {
    char letter;
    int first, last;
    std::vector<std::pair<int, int>> dispatched;  // ranges
  };
  const std::vector<Letter> table = {
      {'F', -5, 600,
       {{1, 28}, {30, 42}, {47, 48}, {50, 54}, {56, 56}, {58, 58}, {60, 96}, {98, 99}, {101, 106}, {109, 116},
        {120, 121}, {125, 126}, {128, 132}, {134, 141}, {143, 144}, {147, 149}, {152, 154}, {156, 157}, {159, 160},
        {162, 166}, {168, 172}, {174, 189}, {191, 193}, {198, 198}, {200, 206}, {208, 210}, {212, 219}, {221, 227},
        {229, 239}, {241, 242}, {244, 285}, {287, 287}, {289, 299}, {301, 301}, {303, 306}, {308, 320}, {322, 555}}},
      {'G', -2, 70,
       {{1, 7}, {9, 14}, {18, 18}, {22, 22}, {24, 31}, {40, 42}, {50, 51}, {62, 62}}},
      {'K', -2, 8, {{1, 6}}},
      {'W', -2, 9, {{1, 2}, {4, 4}, {6, 7}}},
      {'P', 1, 25, {{1, 18}}},
  };
  int rows = 0;
  for (const Letter& l : table)
    for (int n = l.first; n <= l.last; ++n) {
      bool in = false;
      for (const auto& [a, b] : l.dispatched) in = in || (n >= a && n <= b);
      rows += in;
      EXPECT_EQ(findDataSet(l.letter, n) != nullptr, in) << l.letter << " " << n;
    }
  EXPECT_EQ(rows, 506 + 29 + 6 + 5 + 18);
  // The letters that take any number: H 0..14, S, N, M, Q, L, T and I.
  for (char letter : {'H', 'S', 'N', 'M', 'Q', 'L', 'T', 'I'}) EXPECT_NE(findDataSet(letter, 3), nullptr) << letter;
  // On the engine, the data set without values starts nothing else.
  const CaseResult r = runControl("P 1\nF 24 0\n");
  EXPECT_FALSE(r.has("no such data set")) << r.boogie;
  EXPECT_FALSE(r.has("given again")) << r.boogie;
}

// No control file of the examples and the test projects gets a warning from
// the reader (their run letters replaced by X, so that only the reading and
// its checks run).
TEST(ControlValuesNamed, TheControlFilesOfTheProjectsGetNoWarning) {
  std::vector<std::string> files;
  for (const std::string base : {"/examples/", "/tests/cases/"}) {
    const std::string dir = std::string(TOVAK_SOURCE_DIR) + base;
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    for (dirent* e; (e = readdir(d));) {
      const std::string control = dir + e->d_name + "/control";
      if (e->d_name[0] != '.' && access(control.c_str(), R_OK) == 0) files.push_back(control);
    }
    closedir(d);
  }
  ASSERT_GE(files.size(), 8u);
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    std::istringstream in(readTextFile(f));
    std::string control;
    bool letters = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("F 2 ", 0) == 0) {
        line = "F 2 X";
        letters = true;
      }
      control += line + "\n";
    }
    if (!letters) control += "F 2 X\n";
    const CaseResult r = runControl(control);
    EXPECT_EQ(r.status, 0) << r.boogie;
    EXPECT_TRUE(readerWarnings(r.boogie).empty()) << r.boogie;
  }
}

// At a split cross-section of the sediment computation, a bed that gained far
// more than came in is named as a mass defect. The figures of the case the
// engine met: 476 068 kg of bed gain against 3 721 kg of inflow and none out,
// a defect of 476 068 - 3 721 = 472 347 kg.
TEST(ControlValuesNamed, ALargeSedimentMassDefectIsNamed) {
  InProjectDir dir;
  setSedimentStateInitial();
  const double fallBefore = fallvelo[1];
  const int sizesBefore = lnumber;
  lnumber = 1;
  fallvelo[1] = -0.04;
  SumBedChange = 476068.0;
  SumInflow = 3721.0;
  SumOutflow = 0.0;
  EXPECT_TRUE(logSedimentMassDefect());
  const std::string log = dir.dir().boogie();
  EXPECT_NE(log.find("The sediment mass does not balance: the bed changed by 476068 kg against 3721 kg of inflow and "
                     "0 kg of outflow, a mass defect of 472347 kg that the computation created\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("The fall velocity of S 1 is negative"), std::string::npos) << log;

  // A balance within a tenth: nothing.
  SumBedChange = 3500.0;
  SumInflow = 3721.0;
  SumOutflow = 100.0;
  EXPECT_FALSE(logSedimentMassDefect());
  // Lost mass is named as lost.
  SumBedChange = -5000.0;
  SumInflow = 10.0;
  SumOutflow = 0.0;
  EXPECT_TRUE(logSedimentMassDefect());
  EXPECT_NE(dir.dir().boogie().find("a mass defect of -5010 kg that the computation lost"), std::string::npos);
  setSedimentStateInitial();
  fallvelo[1] = fallBefore;
  lnumber = sizesBefore;
}

namespace {

// An example project with its control lines edited, run on the engine.
CaseResult runExample(const std::string& name, const std::vector<std::string>& files, const std::string& from,
                      const std::string& to, const std::string& extra = "") {
  const std::string dir = std::string(TOVAK_SOURCE_DIR) + "/examples/" + name + "/";
  CaseDir d;
  for (const std::string& f : files) d.write(f, readTextFile(dir + f));
  d.write("control", replacedOnce(readTextFile(dir + "control"), from, to) + extra);
  const int status = d.run();
  return {status, d.boogie()};
}

}  // namespace

// M on the channel (group 1 in at the west end, group 2 out at the east end):
// an outflow group, a group without faces and an entry that is no size reach
// no inflow face, as F 237 of a group without faces; M 1 1 does, and, the
// channel's letters YW computing no sediment, says that its grain size is
// taken by a sediment computation only (letter I takes it).
TEST(ControlValuesNamed, InflowConcentrationsThatReachNoInflowFace) {
  const CaseResult r = runExample("channel", {"koosurf"}, "K 1 6000\n", "K 1 5\n",
                                  "M 2 1 0.0001\nM 3 1 0.0001\nM 1 0 0.0001\nM 1 1 0.0001\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
  const std::string tail = "its inflow concentration of 0.0001 reaches no inflow face and is not used\n";
  EXPECT_TRUE(r.has("Warning for M 2 1 in control: the discharge group is an outflow group; " + tail)) << r.boogie;
  EXPECT_TRUE(r.has("Warning for M 3 1 in control: the discharge group has no faces in the grid; " + tail)) << r.boogie;
  EXPECT_TRUE(r.has("Warning for M 1 0 in control: it is neither a grain size (1..G 1) nor a water-quality component "
                    "(F 50); " + tail))
      << r.boogie;
  EXPECT_EQ(count(r.boogie, "Warning for M 1 1"), 1) << r.boogie;
  EXPECT_TRUE(r.has("Warning for M 1 1 in control: it is a grain size, whose inflow only a sediment computation (run "
                    "letter S or I) takes; its inflow concentration of 0.0001 is not used (run letters YW)\n"))
      << r.boogie;
  EXPECT_EQ(count(r.boogie, "Warning for M 2 1"), 1) << r.boogie;
  const std::string channel = std::string(TOVAK_SOURCE_DIR) + "/examples/channel/";
  CaseDir d;
  d.write("koosurf", readTextFile(channel + "koosurf"));
  d.write("control", replacedOnce(replacedOnce(readTextFile(channel + "control"), "F 2 YW\n", "F 2 YWI\n"),
                                  "K 1 6000\n", "K 1 5\n") +
                         "M 2 1 0.0001\nM 1 1 0.0001\nS 1 0.0003 0.04\n");
  const CaseResult sediment{d.run(), d.boogie()};
  EXPECT_TRUE(sediment.has("Warning for M 2 1 in control: the discharge group is an outflow group")) << sediment.boogie;
  EXPECT_FALSE(sediment.has("Warning for M 1 1")) << sediment.boogie;
}

// F 189 in the sediment loop gives the bed concentrations its bed shear
// only beside a bed shear method of F 499; its drag in the flow acts alone.
TEST(ControlValuesNamed, TheBedShearOfTheRoughnessLayerNeedsF499) {
  const std::string said = "Warning for F 189 in control: the bed shear that F 189 1 gives the bed concentrations is "
                           "taken only by the sediment loop of run letter S with a bed shear method of F 499 above 0 "
                           "(F 499 0); its drag in the roughness layer acts in the flow\n";
  const CaseResult alone = runExample("dredged-trench", {"koosurf", "timei"}, "F 2 YS\n", "F 2 XS\n", "F 189 1 0.5\n");
  EXPECT_EQ(alone.status, 0) << alone.boogie;
  EXPECT_TRUE(alone.has(said)) << alone.boogie;
  const CaseResult with = runExample("dredged-trench", {"koosurf", "timei"}, "F 2 YS\n", "F 2 XS\n",
                                     "F 189 1 0.5\nF 499 2\n");
  EXPECT_EQ(with.status, 0) << with.boogie;
  EXPECT_FALSE(with.has("Warning for F 189")) << with.boogie;
}

// The drag of F 189 1 acts in the bottom cells whose centre lies within the
// roughness height: the channel's lowest centres stand 0.068 m above its
// bed, over ks 0.05 m, so it names the drag as acting nowhere (on one thread
// its flow was the same to the last digit with and without it); with ks
// 0.2 m every bottom cell takes it.
TEST(ControlValuesNamed, TheRoughnessLayerNamesAFlowWithoutACellInTheLayer) {
  const std::string said = "Warning for F 189 in control: the drag of F 189 1 acts in the bottom cells whose centre "
                           "lies within the roughness height, and no bottom cell of this grid has one there (the "
                           "lowest centre 0.0676563 m above the bed, the largest ks 0.05 m): it changes nothing in "
                           "this flow\n";
  const CaseResult thin = runExample("channel", {"koosurf"}, "K 1 6000\n", "K 1 2\n", "F 189 1 0.5\n");
  EXPECT_EQ(thin.status, 1) << thin.boogie;
  EXPECT_TRUE(thin.has(said)) << thin.boogie;
  EXPECT_EQ(count(thin.boogie, "Warning for F 189"), 1) << thin.boogie;
  const CaseResult thick = runExample("channel", {"koosurf"}, "K 1 6000\n", "K 1 2\n", "F 189 1 0.5\nF 16 0.2\n");
  EXPECT_EQ(thick.status, 1) << thick.boogie;
  EXPECT_FALSE(thick.has("Warning for F 189")) << thick.boogie;
  // The eddy viscosity of 12 and 13 below the bed-form height: a flow
  // without bed forms has no cell there; 14 acts in every cell.
  const CaseResult forms = runExample("channel", {"koosurf"}, "K 1 6000\n", "K 1 2\n", "F 189 12 0.5\n");
  EXPECT_EQ(forms.status, 1) << forms.boogie;
  EXPECT_TRUE(forms.has("Warning for F 189 in control: the eddy viscosity of F 189 12 acts in the cells whose centre "
                        "lies below the bed-form height, and no bottom cell of this flow has one there (the lowest "
                        "centre 0.0676563 m above the bed, the largest bed-form height 0 m; only the sediment loop of "
                        "letter S and its files give bed forms): it changes nothing in this flow\n"))
      << forms.boogie;
  const CaseResult everywhere = runExample("channel", {"koosurf"}, "K 1 6000\n", "K 1 2\n", "F 189 14 0.5\n");
  EXPECT_EQ(everywhere.status, 1) << everywhere.boogie;
  EXPECT_FALSE(everywhere.has("Warning for F 189")) << everywhere.boogie;
}

// An example project whose grid lines start `depth` above the bed (0: the
// example's own levels), with its control lines edited, run on the engine.
CaseResult runExampleAtDepth(const std::string& name, double depth, const std::string& from, const std::string& to,
                             const std::string& extra) {
  const std::string dir = std::string(TOVAK_SOURCE_DIR) + "/examples/" + name + "/";
  std::istringstream lines(readTextFile(dir + "koosurf"));
  std::ostringstream koosurf;
  for (std::string line; std::getline(lines, line);) {
    int i, j;
    double x, y, bed, level;
    if (depth > 0.0 && std::istringstream(line) >> i >> j >> x >> y >> bed >> level)
      koosurf << i << ' ' << j << ' ' << x << ' ' << y << ' ' << bed << ' ' << bed + depth << '\n';
    else
      koosurf << line << '\n';
  }
  CaseDir d;
  d.write("koosurf", koosurf.str());
  d.write("control", replacedOnce(readTextFile(dir + "control"), from, to) + extra);
  const int status = d.run();
  return {status, d.boogie()};
}

// The vertical forms of F 24 10 and 11 act in columns whose half depth lies
// below 0.1 of the side of their bottom cell: the flume's columns start at
// 0.408 m and more under bottom faces of 2 x 2 m, 0.102 of the side (a flow
// that on the flume matched F 24 0 to 1e-8 of its largest speed); started
// 0.3 m deep (0.075 of the side) they act.
TEST(ControlValuesNamed, LowReynoldsFormsNameAFlowWithoutAShallowColumn) {
  const struct {
    int model;
    double depth;  // the start depth over the bed, 0: the example's levels
    bool named;
  } rows[] = {{10, 0.0, true}, {11, 0.0, true}, {10, 0.3, false}, {0, 0.0, false}};
  for (const auto& row : rows) {
    const CaseResult r = runExampleAtDepth("flume", row.depth, "K 1 40000 100\n", "K 1 2 100\n",
                                           "F 24 " + std::to_string(row.model) + "\n");
    EXPECT_EQ(r.status, 1) << r.boogie;
    const std::string said = "Warning for F 24 in control: F 24 " + std::to_string(row.model) +
                             " changes the vertical eddy viscosity only in the water columns whose half depth lies "
                             "below 0.1 of the side of their bottom cell (the root of its area), and no column of "
                             "this flow has one as it starts (the shallowest against its side 0.408 m deep under a "
                             "side of 2 m, a ratio of 0.102): it computes F 24 0 here. It needs cells in plan wider "
                             "than 5 times the depth\n";
    EXPECT_EQ(count(r.boogie, "Warning for F 24"), row.named ? 1 : 0) << row.model << " " << row.depth << r.boogie;
    if (row.named) EXPECT_TRUE(r.has(said)) << r.boogie;
  }
}

// Those of 12 and 13 act where half the depth lies below 0.2 of the side of
// the bed cell, 13 at the edge of the water only, judged as the flow ends:
// the settling basin's sediment loop has bed cells of 2 x 2 m under 1 m of
// water (0.25), and under 0.7 m (0.175) they act; the channel's flow under
// its lid makes no bed cells, and F 24 13 computed F 24 0 there.
TEST(ControlValuesNamed, LowReynoldsFormsOfTheBedCellsNameAFlowWithoutAShallowColumn) {
  const struct {
    const char* example;
    int model;
    double depth;
    const char* said;  // nullptr: no warning
  } rows[] = {{"settling-basin", 12, 0.0, " whose half depth lies below 0.2 of the side of their bed cell (the root "
                                          "of its area), and no column of this flow has one at its end (the "
                                          "shallowest against its side "},
              {"settling-basin", 13, 0.0, " at the edge of the water (a top cell without all four neighbours) whose "
                                          "half depth lies below 0.2"},
              {"settling-basin", 12, 0.7, nullptr},
              {"channel", 13, 0.0, "no column of this flow has one at its end (the flow made no bed cells): its "
                                   "answer at the end is that of F 24 0. It needs bed cells wider than 2.5 times the "
                                   "depth\n"}};
  for (const auto& row : rows) {
    const std::string limit = std::string(row.example) == "channel" ? "K 1 6000\n" : "K 1 360\n";
    const CaseResult r =
        runExampleAtDepth(row.example, row.depth, limit, "K 1 2\n", "F 24 " + std::to_string(row.model) + "\n");
    EXPECT_EQ(r.status, 1) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 24"), row.said ? 1 : 0) << row.example << row.model << r.boogie;
    if (row.said) EXPECT_TRUE(r.has(row.said)) << r.boogie;
  }
}

// F 24 8 and 9 act in columns whose depth times mean speed lies below
// 0.003 m2/s (a depth Reynolds number of 3000): the flume's 5 m3/s over its
// 10 m, 0.5 m2/s, never does, and its answer was that of F 24 0 to 1e-8 of
// its largest speed; 0.01 m3/s, 0.001 m2/s, does.
TEST(ControlValuesNamed, LowReynoldsFormsNameAFlowWithoutSlowShallowWater) {
  const struct {
    int model;
    const char* discharges;
    bool named;
  } rows[] = {{8, "", true}, {9, "", true}, {8, "F 237 1 0.01\nF 237 2 0.01\n", false}, {0, "", false}};
  for (const auto& row : rows) {
    const CaseResult r = runExample("flume", {"koosurf"}, "K 1 40000 100\n", "K 1 2 100\n",
                                    std::string(row.discharges) + "F 24 " + std::to_string(row.model) + "\n");
    EXPECT_EQ(r.status, 1) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 24"), row.named ? 1 : 0) << row.model << r.boogie;
    if (row.named)
      EXPECT_TRUE(r.has("Warning for F 24 in control: F 24 " + std::to_string(row.model) +
                        " changes the vertical eddy viscosity only in the water columns whose depth Reynolds number, "
                        "the depth times the mean speed over 1e-6 m2/s, lies below 3000, and no column of this flow "
                        "has one at its end (the smallest "))
          << r.boogie;
  }
}

// The bed filters of F 144 that the bed change of the run does not call
// are named; those it calls are not.
TEST(ControlValuesNamed, BedFiltersTheBedChangeDoesNotCallAreNamed) {
  const std::string tail = ": it changes nothing\n";
  const struct {
    const char* letters;
    std::string extra, said;
  } rows[] = {
      {"F 2 XS\n", "F 255 5\nF 144 5 0.5\n",
       "Warning for F 144 in control: F 144 5 filters the column changes before a corner update, and the bed change "
       "of F 255 5 takes its levels from the layer stacks without them" + tail},
      {"F 2 XS\n", "F 255 3\nF 144 13 0.5\n",
       "Warning for F 144 in control: F 144 13 is not called by the bed change of F 255 3, which takes only the "
       "filters 1, 3 and 5" + tail},
      {"F 2 XRS\n", "F 68 2\nF 144 13 0.5\n",
       "Warning for F 144 in control: F 144 13 is not called by the in-place corner update of F 68 2, which moves "
       "the bed of the sediment loop" + tail},
      {"F 2 XS\n", "F 255 3\nF 144 1 0.5\n", ""},
      {"F 2 XS\n", "F 255 4\nF 144 5 0.5\n", ""},
      {"F 2 XS\n", "F 144 13 0.5\n", ""},
      {"F 2 XS\n", "F 144 13 0\n",
       "Warning for F 144 in control: F 144 13 0: the bed filter scales what it does by the coefficient (second "
       "value), and 0 makes it do nothing" + tail},
      {"F 2 XS\n", "F 144 1 0\n", "Warning for F 144 in control: F 144 1 0: the bed filter scales"},
      {"F 2 XS\n", "F 144 14 0\n", "Warning for F 144 in control: F 144 14 0: the bed filter scales"},
      {"F 2 XS\n", "F 144 7 0\n", "Warning for F 144 in control: F 144 7 0: the eddy viscosity term scales"},
      {"F 2 XS\n", "F 144 6 0\n", ""},
      {"F 2 XS\n", "F 144 7 0.5\n", ""},
      {"F 2 XS\n", "F 144 0 1\n",
       "Warning for F 144 in control: F 144 0 1: the coefficient (second value) acts only with a bed filter or "
       "viscosity term of the first value (1 to 14), and 0 selects none" + tail},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.extra);
    const CaseResult c = runExample("dredged-trench", {"koosurf", "timei"}, "F 2 YS\n", r.letters, r.extra);
    EXPECT_EQ(c.status, 0) << c.boogie;
    if (r.said.empty())
      EXPECT_FALSE(c.has("Warning for F 144")) << c.boogie;
    else
      EXPECT_TRUE(c.has(r.said)) << c.boogie;
  }
}

// The values of F 78 that no slope term takes are named with what they
// need; those a term takes are not.
TEST(ControlValuesNamed, SlopeTermValuesNoTermTakesAreNamed) {
  const std::string lead = "Warning for F 78 in control: F 78 ";
  const std::string oneSize = "F 2 YS\n", read = "F 2 XS\n";
  const std::string twoSizes = "F 2 YS\nF 206 2\nG 1 53 8 10 1\n", readTwo = "F 2 XS\nF 206 2\nG 1 53 8 10 2\n";
  const std::string second = "S 2 0.00015 0.015\nN 0 1 0.5\nN 0 2 0.5\nM 1 2 0.00018\n";
  const std::string layers = "F 37 3\nF 255 5\nF 134 4\n";
  const struct {
    std::string from, to, extra, said;
  } rows[] = {
      {oneSize, read, "F 78 0 1.2\n",
       lead + "0 1.2 changes nothing: the strength (second value) acts only in the slope terms of a first value "
              "above 0 and in the bed-load deflection of F 84 10 (here F 84 0)\n"},
      {oneSize, read, "F 84 10\nF 78 0 1.2\n", ""},
      {oneSize, read, "F 78 10 0.6\n",
       lead + "10 0.6 changes nothing: it scales the Shields number of the bed-load deflection of F 84 10 by the mean "
              "grain size of the top layer only (here F 84 0, 1 grain size)\n"},
      {oneSize, read, "F 84 10\nF 78 10 0.6\n", lead + "10 0.6 changes nothing: it scales the Shields number"},
      {twoSizes, readTwo, second + "F 84 10\nF 78 10 0.6\n", ""},
      {oneSize, read, layers + "F 78 199 0.6\n",
       lead + "199 0.6 changes nothing: only 101 to 104 move sediment between the bed layers, and with more than two "
              "(F 134 4) only 101\n"},
      {oneSize, read, layers + "F 78 103 0.6\n", lead + "103 0.6 changes nothing: only 101 to 104"},
      {oneSize, read, "F 78 105 0.6\n", lead + "105 0.6 changes nothing: only 101 to 104"},
      {oneSize, read, layers + "F 78 101 0.6\n", ""},
      {oneSize, read, "F 78 104 0.6\n", ""},
      {oneSize, read, "F 78 78 0.6\n",
       lead + "78 0.6 changes nothing: it names no slope term (the terms are 1 to 19, 21 to 29, 31 to 39, 101 to 104 "
              "and 200)\n"},
      {oneSize, read, "F 78 20 0.6\n", lead + "20 0.6 changes nothing: it names no slope term"},
      {oneSize, read, "F 78 201 0.6\n", lead + "201 0.6 changes nothing: it names no slope term"},
      {oneSize, read, "F 78 26 0.6\n", ""},
      {oneSize, read, "F 78 200 0.6\n", ""},
      {oneSize, read, layers + "F 78 39 0.6\n", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.extra);
    const CaseResult c = runExample("dredged-trench", {"koosurf", "timei"}, r.from, r.to, r.extra);
    EXPECT_EQ(c.status, 0) << c.boogie;
    if (r.said.empty())
      EXPECT_FALSE(c.has("Warning for F 78")) << c.boogie;
    else
      EXPECT_TRUE(c.has(r.said)) << c.boogie;
  }
}

// F 512 names what it needs: van Rijn's formula, a depth limit above 0, and
// under F 37 1 and 2 with several sizes an active layer (F 106) that can give
// what the raised concentration asks. One size takes from both layers: on
// the trench the first step's outflow grows with F 512 whatever F 106 (it
// stayed as it was while the pick-up was capped at a grain's thickness).
TEST(ControlValuesNamed, TheOutflowShearNamesWhatItNeeds) {
  const std::string lead = "Warning for F 512 in control: ";
  const std::string oneSize = "F 2 YS\n", twoSizes = "F 2 YS\nF 206 2\nG 1 53 8 10 1\n";
  const std::string read = "F 2 XS\n", readTwo = "F 2 XS\nF 206 2\nG 1 53 8 10 2\n";
  const std::string second = "S 2 0.00015 0.015\nN 0 1 0.5\nN 0 2 0.5\nM 1 2 0.00018\n";
  const struct {
    std::string from, to, extra, said;
  } rows[] = {
      {oneSize, read, "F 512 100.0 5.0\n", ""},
      {oneSize, read, "F 512 100.0 5.0\nF 37 1\n", ""},
      {twoSizes, readTwo, second + "F 512 100.0 5.0\n",
       lead + "under F 37 2 with several grain sizes the pick-up of a size in a time step is at most what settles "
              "plus its share of the active layer, which without F 106 is as thick as the largest grain size "
              "(0.0003 m)"},
      {twoSizes, readTwo, second + "F 512 100.0 5.0\nF 37 1\n", lead + "under F 37 1 with several grain sizes"},
      {twoSizes, readTwo, second + "F 512 100.0 5.0\nF 106 0.05\n", ""},
      {oneSize, read, "F 512 100.0 0\n", lead + "F 512 raises the bed shear of outflow columns shallower than its "
                                                 "depth limit (second value), and with 0 no column is: it changes "
                                                 "nothing\n"},
      {oneSize, read, "F 512 100.0 5.0\nF 10 E\n", lead + "F 512 raises the bed shear at the outflow for the bed "
                                                          "concentrations of van Rijn's formula (F 10 R) only, and F "
                                                          "10 gives E: it changes nothing\n"},
      {oneSize, read, "F 512 100.0 5.0\nF 106 0.05\n", ""},
      {oneSize, read, "F 512 100.0 5.0\nF 37 3\nF 134 4\nF 255 5\n", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.extra);
    const CaseResult c = runExample("dredged-trench", {"koosurf", "timei"}, r.from, r.to, r.extra);
    EXPECT_EQ(c.status, 0) << c.boogie;
    if (r.said.empty())
      EXPECT_FALSE(c.has("Warning for F 512")) << c.boogie;
    else
      EXPECT_TRUE(c.has(r.said)) << c.boogie;
  }
  // The cause, measured on the first step.
  auto outflow = [](const std::string& extra) {
    const CaseResult c = runExample("dredged-trench", {"koosurf", "timei"}, "K 1 360\n", "K 1 1\n", extra);
    EXPECT_EQ(c.status, 1) << c.boogie;
    const std::string key = "Continuity: Bedchange ";
    const std::size_t at = c.boogie.rfind(key);
    EXPECT_NE(at, std::string::npos) << c.boogie;
    const std::size_t out = c.boogie.find("Outflow ", at);
    return std::stod(c.boogie.substr(out + 8));
  };
  const double thin = outflow(""), thinRaised = outflow("F 512 100.0 5.0\n");
  EXPECT_GT(thinRaised, 1.2 * thin);
  const double thick = outflow("F 106 0.05\n"), thickRaised = outflow("F 106 0.05\nF 512 100.0 5.0\n");
  EXPECT_GT(thickRaised, 1.2 * thick);
}

// K 1 0 in a sediment run computes no time step, and says so as W does.
TEST(ControlValuesNamed, NoTimeStepOfTheSedimentRun) {
  const CaseResult r = runExample("dredged-trench", {"koosurf", "timei"}, "K 1 360\n", "K 1 0\n");
  EXPECT_EQ(r.status, 1) << r.boogie;
  EXPECT_TRUE(r.has("Warning: K 1 is 0, so the sediment computation ran no time step: nothing was computed\n"))
      << r.boogie;
}

// The trench with a negative fall velocity: the size rises and the bed gains
// a hundred times the inflow until a cross-section runs dry (-77); the log
// names the mass defect and its likely cause before the time step. Each
// step misses thousands of per cent of its inflow, so its flow must settle
// to get there, or the first step that runs out of its inner iterations
// fails the run first (step 2 with the example's 20, step 13 with 120): with
// 200 every step settles, and the bed has gained 480 082 kg against 4 007 kg
// of inflow when the cross-sections run dry.
TEST(ControlValuesNamed, ANegativeFallVelocityEndsWithItsMassDefectNamed) {
  const std::string dir = std::string(TOVAK_SOURCE_DIR) + "/examples/dredged-trench/";
  CaseDir d;
  for (const char* f : {"koosurf", "timei"}) d.write(f, readTextFile(dir + f));
  const std::string control = replacedOnce(
      replacedOnce(readTextFile(dir + "control"), "S 1 0.0003 0.04\n", "S 1 0.0003 -0.04\n"), "F 33 60.0 20\n",
      "F 33 60.0 200\n");
  ASSERT_NE(control.find("S 1 0.0003 -0.04\nN"), std::string::npos) << control;
  ASSERT_NE(control.find("F 33 60.0 200\n"), std::string::npos) << control;
  d.write("control", control);
  const int status = d.run();
  const CaseResult r{status, d.boogie()};
  EXPECT_EQ(r.status, 256 - 77) << r.boogie;
  const auto defect = r.boogie.find("The sediment mass does not balance: the bed changed by ");
  EXPECT_NE(defect, std::string::npos) << r.boogie;
  EXPECT_TRUE(r.has("The fall velocity of S 1 is negative")) << r.boogie;
  EXPECT_LT(defect, r.boogie.find("The levels above come from time steps of 60 s")) << r.boogie;
}

// Every plain data set whose first value is an integer refuses that value
// beyond the range of an int, naming it, whatever its bounds (a row without
// an upper bound took 2147483647 before).
TEST(ControlValuesNamed, EveryIntegerBeyondAnIntIsRefusedNamingIt) {
  int rows = 0;
  for (const DataSet* d : allDataSets()) {
    if (d->reader || d->values.empty() || d->values[0].type != VType::Int || d->number == kAnyNumber) continue;
    std::string control = std::string(1, d->letter) + " " + std::to_string(d->number) + " 4294967297";
    for (std::size_t k = 1; k < d->values.size(); ++k) control += " 1";
    control += "\n";
    SCOPED_TRACE(control);
    const FirstPassEnd end = firstPassInChild(control);
    EXPECT_NE(end.status, kReadThrough) << end.log;
    EXPECT_NE(end.log.find("Error for " + dataSetName(*d, d->number) +
                           " in control: \"4294967297\" lies beyond the range of an integer (-2147483648 to "
                           "2147483647)\nAt line 1 of the control file: " + control),
              std::string::npos)
        << end.log;
    ++rows;
  }
  EXPECT_GT(rows, 150);
}

// G 6 switches the classic update of the surface on by its reference cell:
// with 0 there (and a reference column of F 91) the surface stays, and the
// relaxation and convergence limit G 6 gives act on nothing. Said once at
// reading; not where the surface moves (a reference cell, another method
// of F 36, the outflow group without F 91), nor under a lid or without a
// flow.
TEST(ControlValuesNamed, AG6WithoutAReferenceCellSaysTheSurfaceStays) {
  const std::string said = "Warning for G 6 in control: the reference cell (first value) is 0, which leaves the "
                           "classic update of the surface (F 36 0) off: the water surface stays at its start levels, "
                           "and the relaxation 0.1 and the convergence limit 0.01 of G 6 are not used";
  const struct {
    const char* name;
    const char* control;
    bool warned;
  } rows[] = {
      {"no reference cell", "F 2 W\nG 6 0 0 0 0.1 0.01\nF 91 21 6\n", true},
      {"no reference cell, an outflow group and F 91", "F 2 W\nG 6 0 0 1 0.1 0.01\nF 91 21 6\n", true},
      {"a reference cell", "F 2 W\nG 6 1 0 0 0.1 0.01\nF 91 21 6\n", false},
      {"the outflow group without F 91", "F 2 W\nG 6 0 0 1 0.1 0.01\n", false},
      {"another surface method", "F 2 W\nG 6 0 0 0 0.1 0.01\nF 91 21 6\nF 36 2\n", false},
      {"a fixed lid", "F 2 W\nK 2 0 0\nG 6 0 0 0 0.1 0.01\nF 91 21 6\n", false},
      {"no flow", "F 2 Y\nG 6 0 0 0 0.1 0.01\nF 91 21 6\n", false},
      {"no G 6", "F 2 W\nF 91 21 6\n", false},
  };
  const std::string said62 = "Warning for G 62 in control: the reference cell (first value) is 0, which leaves the "
                             "classic update of the surface (F 36 0) off";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    EXPECT_EQ(count(r.boogie, said), row.warned ? 1 : 0) << r.boogie;
    EXPECT_EQ(count(r.boogie, said62), 0) << r.boogie;
  }
  // G 62 after G 6 gives the values, and is named; a reference cell on it
  // moves the surface.
  const CaseResult late = runControl("F 2 W\nG 6 1 0 0 0.1 1.0\nG 62 0 0 0 0 0.1 0.01\nF 91 21 6\n");
  EXPECT_EQ(count(late.boogie, said62), 1) << late.boogie;
  EXPECT_EQ(count(late.boogie, "Warning for G 6 in control: the reference cell"), 0) << late.boogie;
  const CaseResult moves = runControl("F 2 W\nG 6 0 0 0 0.1 1.0\nG 62 1 0 0 0 0.1 0.01\nF 91 21 6\n");
  EXPECT_EQ(count(moves.boogie, "the reference cell (first value) is 0"), 0) << moves.boogie;
}

// F 416 takes the reference of the surface moves from the outflow group of
// G 6 (third value): without it, or where no move of the free-surface driver
// takes a reference, it changes nothing, and the reading says which.
TEST(ControlValuesNamed, AnF416WithoutItsOutflowGroupSaysItChangesNothing) {
  const std::string said = "Warning for F 416 in control: F 416 2 takes the reference level and pressure of the "
                           "surface moves from the outflow discharge group that G 6 names as its third value, and ";
  const std::string tail = ": F 416 changes nothing. It needs G 6 with that group, and a surface the classic update "
                           "or F 36 2..10, 21, 30 moves";
  const struct {
    const char* name;
    const char* control;
    const char* why;  // nullptr: no warning
  } rows[] = {
      {"no outflow group", "F 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\nF 416 2\n",
       "G 6 names no outflow group (its third value is 0)"},
      {"no G 6", "F 2 W\nF 36 2\nF 91 21 6\nF 416 2\n",
       "no G 6 is given, so G 6 names no outflow group (its third value is 0)"},
      {"the group on G 62", "F 2 W\nG 62 1 0 0 0 0.1 1.0\nF 91 21 6\nF 416 2\n",
       "G 62 names no outflow group (its third value is 0)"},
      {"a lid", "F 2 W\nK 2 0 0\nG 6 1 0 2 0.1 1.0\nF 416 2\n",
       "the free-surface driver does not move the water surface of this run (F 36 0, K 2 second value 0, G 6 first "
       "value 1), and only its moves take a reference"},
      {"the outflow group", "F 2 W\nG 6 1 0 2 0.1 1.0\nF 416 2\n", nullptr},
      {"another method with the group", "F 2 W\nF 36 2\nG 6 0 0 2 0.1 1.0\nF 416 2\n", nullptr},
      {"no flow", "F 2 Y\nG 6 1 0 0 0.1 1.0\nF 91 21 6\nF 416 2\n", nullptr},
      {"F 416 0", "F 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\nF 416 0\n", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    EXPECT_EQ(count(r.boogie, said), row.why ? 1 : 0) << r.boogie;
    if (row.why) EXPECT_EQ(count(r.boogie, said + row.why + tail), 1) << r.boogie;
  }
}

// Under a lid the classic update moves nothing, whatever G 6 asks: a G 6 is
// named with the K 2 that holds it, whatever its reference cell.
TEST(ControlValuesNamed, AG6UnderALidSaysTheSurfaceStays) {
  const std::string said = "Warning for G 6 in control: the water surface is held under a lid (K 2 with a second "
                           "value of 0), so the classic update of the surface moves nothing: the water surface stays "
                           "at its start levels, and the relaxation 0.1 and the convergence limit 1 of G 6 are not "
                           "used; give K 2 with a second value of 1 to move it";
  const struct {
    const char* name;
    const char* control;
    bool warned;
  } rows[] = {
      {"a lid", "F 2 W\nK 2 0 0\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n", true},
      {"a moving surface", "F 2 W\nK 2 0 1\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n", false},
      {"a lid without a reference cell", "F 2 W\nK 2 0 0\nG 6 0 0 0 0.1 1.0\nF 91 21 6\n", true},
      {"a lid and an outflow group", "F 2 W\nK 2 0 0\nG 6 0 0 1 0.1 1.0\n", true},
      {"a lid and a second reference cell", "F 2 W\nK 2 0 0\nG 6 0 1 0 0.1 1.0\n", true},
      {"a lid and another method", "F 2 W\nK 2 0 0\nF 36 2\nG 6 0 0 1 0.1 1.0\n", false},
      {"a lid and no flow", "F 2 Y\nK 2 0 0\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n", false},
      {"a lid and no G 6", "F 2 W\nK 2 0 0\nF 91 21 6\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    EXPECT_EQ(count(r.boogie, said), row.warned ? 1 : 0) << r.boogie;
  }
  const CaseResult late = runControl("F 2 W\nK 2 0 0\nG 6 1 0 0 0.1 1.0\nG 62 1 0 0 0 0.1 1.0\nF 91 21 6\n");
  EXPECT_EQ(count(late.boogie, "Warning for G 62 in control: the water surface is held under a lid"), 1)
      << late.boogie;
}

// The Froude scaling of F 517 1 acts in the relaxed classic update with one
// reference column alone (F 36 0 with a reference cell, F 36 2): beside any
// other way of moving the surface, and for any value other than 1, a run
// that computes a flow names it with the reason.
TEST(ControlValuesNamed, F517WhereNoClassicUpdateTakesItSaysSo) {
  const std::string said = "Warning for F 517 in control: F 517 1 changes nothing: the Froude damping acts only in "
                           "the relaxed classic update of the surface with one reference column, and ";
  const std::string surface = "G 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const struct {
    const char* name;
    std::string control;
    const char* reason;  // nullptr: no warning
  } rows[] = {
      {"the classic update", "F 2 W\nF 517 1\n" + surface, nullptr},
      {"F 36 2", "F 2 W\nF 517 1\nF 36 2\nF 91 21 6\n", nullptr},
      {"no flow computed", "F 2 Y\nF 517 1\nK 2 0 0\n" + surface, nullptr},
      {"a lid", "F 2 W\nF 517 1\nK 2 0 0\n" + surface, "the water surface is held under a lid (K 2 with a second value of 0)"},
      {"no reference cell", "F 2 W\nF 517 1\nF 91 21 6\n",
       "no classic update moves the surface (F 36 0 without a reference cell on G 6)"},
      {"F 36 4", "F 2 W\nF 517 1\nF 36 4\nF 91 21 6\n", "no classic update moves the surface (F 36 4)"},
      {"F 323 1", "F 2 W\nF 517 1\nF 323 1\nF 36 2\nF 91 21 6\n", "F 323 1 hands the move to a driver of its own"},
      {"F 143 2", "F 2 W\nF 517 1\nF 143 2\n" + surface, "the regression update of F 143 2 moves it"},
      {"F 480", "F 2 W\nF 517 1\nF 480 1\n" + surface, "the unrelaxed update of F 480 moves it"},
      {"a second reference column", "F 2 W\nF 517 1\nG 6 1 3 0 0.1 1.0\nF 91 21 6\n",
       "the update with a second reference column (G 6 second value 3) moves it"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    if (row.reason) {
      EXPECT_EQ(count(r.boogie, said + row.reason + "\n"), 1) << r.boogie;
    } else {
      EXPECT_EQ(count(r.boogie, "Warning for F 517"), 0) << r.boogie;
    }
  }
  const CaseResult two = runControl("F 2 W\nF 517 2\n" + surface);
  EXPECT_EQ(count(two.boogie, "Warning for F 517 in control: F 517 2 changes nothing: only 1 damps the level change "
                              "of the classic update of the surface\n"),
            1)
      << two.boogie;
}

// The regression of F 143 1 and 2 and the unrelaxed update of F 480 act in
// the classic update alone, the regression before the unrelaxed update
// (the widening reach's F 36 21 gave the same levels with F 143 1 as
// without): where it does not move the surface, where F 143 takes the
// move from F 480, and for a value of F 143 other than 1 and 2, a run that
// computes a flow names it.
TEST(ControlValuesNamed, AClassicUpdateVariantThatNoUpdateTakesSaysSo) {
  const std::string surface = "G 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string regression = "Warning for F 143 in control: F 143 1 changes nothing: the regression acts only in "
                                 "the classic update of the surface, and ";
  const std::string unrelaxed = "Warning for F 480 in control: F 480 1 changes nothing: the unrelaxed update acts "
                                "only in the classic update of the surface, and ";
  const struct {
    const char* name;
    std::string control;
    std::vector<std::string> said;  // the warnings of F 143 and F 480, whole lines
  } rows[] = {
      {"F 143 in the classic update", "F 2 W\nF 143 1\n" + surface, {}},
      {"F 480 in the classic update", "F 2 W\nF 480 1\n" + surface, {}},
      {"F 143 under F 36 2", "F 2 W\nF 143 2\nF 36 2\nF 91 21 6\n", {}},
      {"no flow computed", "F 2 Y\nF 143 1\nF 480 1\nF 36 21\nF 91 21 6\n", {}},
      {"F 143 under F 36 21", "F 2 W\nF 143 1\nF 36 21\n" + surface,
       {regression + "no classic update moves the surface (F 36 21)\n"}},
      {"F 143 and F 480 under a lid", "F 2 W\nF 143 1\nF 480 1\nK 2 0 0\n" + surface,
       {regression + "the water surface is held under a lid (K 2 with a second value of 0)\n",
        unrelaxed + "the water surface is held under a lid (K 2 with a second value of 0)\n"}},
      {"F 480 under F 323 1", "F 2 W\nF 480 1\nF 323 1\nF 36 2\nF 91 21 6\n",
       {unrelaxed + "F 323 1 hands the move to a driver of its own\n"}},
      {"F 480 beside F 143", "F 2 W\nF 480 1\nF 143 2\n" + surface,
       {"Warning for F 480 in control: F 480 1 changes nothing: the regression update of F 143 2 moves the surface "
        "instead of the unrelaxed one\n"}},
      {"F 143 3", "F 2 W\nF 143 3\n" + surface,
       {"Warning for F 143 in control: F 143 3 changes nothing: only 1 and 2 move the surface by the regression of "
        "its pressures\n"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    for (const std::string& line : row.said) EXPECT_EQ(count(r.boogie, line), 1) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 143") + count(r.boogie, "Warning for F 480"),
              static_cast<int>(row.said.size()))
        << r.boogie;
  }
}

// A row of the table of options that no computation of the classic update
// calls.
struct NoComputationRow {
  const char* option;     // given to the classic update
  std::string takenBy;    // a run whose computation reads it
  const char* needs;      // part of the warning under the classic update
  const char* noChange;   // nullptr, or a value of the option that selects no change under `takenBy`
  const char* noChangeWhy;
  const char* context = "(F 36 0";  // how the warning under the classic update names what the run has
};

// Each row given to the classic update says that it changes nothing and what
// it needs; under the run that takes it, it says nothing, and a value that
// selects no change says so there.
template <std::size_t N>
void expectNamedWhereNoComputationCallsIt(const std::string& classic, const NoComputationRow (&rows)[N]) {
  for (const auto& row : rows) {
  SCOPED_TRACE(row.option);
  const std::string option = row.option;
  const std::string name = option.substr(0, option.find(' ', 2));
  // The records of W 6 and W 7 are named by their data set alone.
  const std::string warned =
      "Warning for " + name + " in control: " + (option[0] == 'W' ? name : option) + " changes nothing: it ";
  const CaseResult unused = runControl(classic + option + "\n");
  EXPECT_EQ(count(unused.boogie, warned), 1) << unused.boogie;
  EXPECT_TRUE(unused.has(row.needs)) << unused.boogie;
  // What the run has instead, where a method of the run could take it.
  EXPECT_EQ(unused.has(std::string("no computation of this run calls it ") + row.context), !row.takenBy.empty())
      << unused.boogie;
  if (row.takenBy.empty()) continue;  // no driver calls it
  const CaseResult taken = runControl(row.takenBy + option + "\n");
  EXPECT_TRUE(taken.has("silentcase")) << taken.boogie;
  EXPECT_EQ(count(taken.boogie, "Warning for " + name + " in control"), 0) << taken.boogie;
  if (row.noChange) {
    const CaseResult none = runControl(row.takenBy + row.noChange + "\n");
    EXPECT_EQ(count(none.boogie, "Warning for " + name + " in control: "), 1) << none.boogie;
    EXPECT_TRUE(none.has(std::string(" changes nothing: ") + row.noChangeWhy + "\n")) << none.boogie;
  }
}
}

// The options that only the kinematic surface, the slides, the
// surface-height equations or their sweeps read: each given to the flume's
// classic update (F 36 0 with the reference cell of G 6) says that it changes
// nothing and what it needs; under the method that reads it, it says nothing
// (the title stands in the log: the reading went past the check); values that
// select no change say so where the method reads them.
TEST(ControlValuesNamed, AnOptionNoComputationOfTheRunCallsSaysSo) {
  const std::string classic = "T silentcase\nF 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string kinematic = "T silentcase\nF 2 W\nF 36 1\nF 33 1 10\n";
  const std::string equations = "T silentcase\nF 2 W\nF 36 4\nF 91 21 6\n";
  const char* const kSoil =
      "the moduli are those of the run without it, or Poisson's ratio is read by no computation of this run (the "
      "soil stress of letter N with F 248 1 reads it, the slide location only with a third value of 1), and only a "
      "third value of 1 takes the shear modulus, in the slide location alone (other values take Young's modulus, as "
      "0 does)";
  const char* const kScour =
      "only 1 and values above 30 shift the time levels of the vegetation by the scour depth, and only where F 201 "
      "gives more than one time level (its third value); a first value above 0 only writes the file scour";
  const NoComputationRow rows[] = {
      {"F 82 -0.5 10 -1.5 3.33 2e-06", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 71 2\n",
       "the damping of the turbulent exchange by the density stratification of F 71 1 and 2 only", nullptr, nullptr,
       "(F 71 0, F 37 0, F 50 0)"},
      {"F 82 -1 10 -1.5 3.33 1e-06", "T silentcase\nF 2 W\nF 50 1\nF 71 1\n",
       "where the water's density varies", nullptr, nullptr, "(F 71 0, F 37 0, F 50 0)"},
      {"F 116 1", "", "the stand-alone surface step with the downstream levels fixed, which no driver calls", nullptr,
       nullptr},
      {"F 38 1", "T silentcase\nF 2 W\nF 153 0\n", "the report of large residuals, which only a run with F 153 other "
       "than 1 writes", nullptr, nullptr, "(F 153 1)"},
      {"F 47 0 100", "T silentcase\nF 2 VW\n", "the search of the terrain points in the bed interpolation of letter V",
       "F 47 0 20000",
       "the first value acts only with the debug letter D of F 1, and a radius (second value) above 10000 m searches "
       "the terrain points without one, as the default 1e10 does",
       "(run letters W)"},
      {"F 77 0.5 2", "T silentcase\nF 2 W\nF 24 6\n", "the constant diffusivities of turbulence model 6 (F 24 6) only",
       nullptr, nullptr, "(F 24 0)"},
      {"F 106 0.1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "and where letter O reads the file fracres", nullptr,
       nullptr, "(run letters W)"},
      {"F 112 1", "T silentcase\nF 2 UW\n", "generates the grid of a grid file again", "F 112 50",
       "only 1 generates the grid of the file unstruc (letter U) again and 2 that of the file alldata (letter B); other "
       "values only leave out the note on the water level of the file koordina",
       "(run letters W)"},
      {"F 126 1", "T silentcase\nF 2 UW\n", "leaves out the coupling of nested blocks to the coarse grid", nullptr,
       nullptr, "(run letters W, F 130 not given)"},
      {"F 112 2", "T silentcase\nF 2 BW\n", "with 2 where letter B reads the file alldata", "F 112 1",
       "only 1 generates the grid of the file unstruc (letter U) again and 2 that of the file alldata (letter B); other "
       "values only leave out the note on the water level of the file koordina",
       "(run letters W)"},
      {"F 166 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 36 1\n",
       "time-dependent sediment computation (F 37 above 0)",
       "F 166 2", "only 1 regenerates the grid"},
      {"F 168 1", "T silentcase\nF 2 W\nK 5 0 0 0 10 0 0\n", "accelerates only the equations whose K 5 value is 10",
       nullptr, nullptr, "(K 5 "},
      {"F 168 2", "T silentcase\nF 2 W\nF 219 1\n", "the restart of a flushed flow (F 219)", nullptr, nullptr,
       "(K 5 "},
      {"F 175 0.2", kinematic, "the kinematic surface of F 36 1, 11 and 13 only", nullptr, nullptr},
      {"F 178 6", kinematic, "acts only in the kinematic surface routine", "F 178 8",
       "selects no smoothing (1 to 7 do)"},
      {"F 179 2 0", kinematic, "kinematic surface routine", nullptr, nullptr},
      {"F 180 1", kinematic, "the outflow of the kinematic surface of F 36 1 and 15..19", "F 180 2",
       "only 1 (a weir) and 3 (the local normal flux) set the outflow"},
      {"F 156 1", "", "is read by no computation (a value kept for debugging)\n", nullptr, nullptr},
      {"F 198 1", "", "the sand-slide step of the bed change also where F 56 and F 270 give no slide method", nullptr,
       nullptr},
      {"F 224 200", "T silentcase\nF 2 W\nF 36 2\nF 91 21 6\n", "after an outer iteration", nullptr, nullptr},
      {"F 227 2", "T silentcase\nF 2 W\nF 36 50\nF 33 1 10\n", "the level-set surface of F 36 50", nullptr, nullptr},
      {"F 233 1", "T silentcase\nF 2 W\nF 36 7\nF 91 21 6\n", "nine-point surface-height equations of F 36 7 and 9",
       "F 233 9", "selects no head difference (1 to 7 do)"},
      {"F 234 1", "T silentcase\nF 2 W\nF 181 1\n", "only in a flow with gravity (F 181 above 0", "F 234 7",
       "selects no outlet condition (1 to 4 do)", "(F 181 0, F 36 0)"},
      {"F 239 1 350", "T silentcase\nF 2 K\n", "the roughness interpolation of letter K", nullptr, nullptr},
      {"F 239 1 350", "T silentcase\nF 2 W\nF 36 7\nF 91 21 6\n", "the surface-height equations", nullptr, nullptr},
      {"F 239 50 10", equations, "the surface-height equations", nullptr, nullptr},
      {"F 241 1", "T silentcase\nF 2 UW\n", "the faces of nested blocks only", nullptr, nullptr,
       "(run letters W, F 130 not given)"},
      {"F 238 1 -20000", "T silentcase\nF 2 UW\n", "acts only at the top of nested blocks", "F 238 6 -20000",
       "selects nothing (1 and 2 set the top or the bottom level of the nested blocks to the second value, 3 to 5 "
       "take their surface or their pressure from the coarse grid)",
       "(run letters W, F 130 not given)"},
      {"F 238 5 -20000", "T silentcase\nF 2 BW\n", "acts only at the top of nested blocks", "F 238 0 -19999",
       "selects nothing (1 and 2 set the top or the bottom level of the nested blocks to the second value, 3 to 5 "
       "take their surface or their pressure from the coarse grid)",
       "(run letters W, F 130 not given)"},
      {"F 246 1 0 0 100", equations, "acts only in the surface-height equations", nullptr, nullptr},
      {"F 247 1e+06 0.3", "T silentcase\nF 2 WN\nF 248 1\n", "gives the soil moduli only to the soil stress", nullptr,
       nullptr, "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 247 1e+06 0.3", "T silentcase\nF 2 W\nF 289 5 0 0 0\n", "the slide location", nullptr, nullptr,
       "(run letters W, F 248 0"},
      {"F 250 1", equations, "the second reference of the free surface from an inflow group", "F 250 10",
       "names no discharge group (the groups are 1 to 9)", "(F 36 0, F 323 0, G 6 second value 0, F 539 0"},
      {"F 250 1", "T silentcase\nF 2 W\nG 6 1 5 0 0.1 1.0\nF 91 21 6\n", "two reference columns", nullptr, nullptr,
       "(F 36 0, F 323 0, G 6 second value 0, F 539 0"},
      {"F 254 1", "T silentcase\nF 2 W\nF 36 17\nF 179 0 0\nF 33 1 10\n", "formula 17 of the kinematic surface",
       nullptr, nullptr},
      {"F 254 1", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n", "formula 17", nullptr, nullptr},
      {"F 261 1 0.5", "T silentcase\nF 2 UW\n", "towards their fine cells only, which only a grid file", "F 261 10 0.5",
       "selects no coupling (1 to 9 and 11 to 19 do)", "(run letters W, F 130 not given)"},
      {"F 277 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "the sediment loop (letter S) for the plot variable Q",
       "F 277 10", "only 1 and 2 keep a bed defect", "(run letters W)"},
      {"F 278 1", "T silentcase\nF 2 W\nF 36 7\nF 91 21 6\n", "surface-height equations", nullptr, nullptr},
      {"F 282 1", "T silentcase\nF 2 W\nF 36 9\nF 91 21 6\n", "sets the corner levels downwind", nullptr,
       nullptr, "(F 36 0, F 323 0, F 262 0)"},
      {"F 282 10", "T silentcase\nF 2 W\nF 323 1\nF 36 7\nF 91 21 6\n", "sets the corner levels downwind", nullptr,
       nullptr, "(F 36 0, F 323 0, F 262 0)"},
      {"F 283 1", "T silentcase\nF 2 W\nF 323 1\nF 36 7\nF 91 21 6\n", "surface-height equations", "F 283 3",
       "only 1 (and 2 in F 36 7 under F 323 1 or in the groundwater moves of F 262 1) adds a term"},
      {"F 283 2", "T silentcase\nF 2 W\nF 323 1\nF 36 7\nF 91 21 6\n", "surface-height equations", nullptr, nullptr},
      {"F 284 1", classic + "F 33 1 10\nF 171 3\n", "the mass defect of a transient run", "F 284 10",
       "only 1 to 3 take water out of the columns", "(F 33 1e-20 s, F 171 0, "},
      {"F 292 1 1e-20", "T silentcase\nF 2 W\nF 33 1 10\n", "with 1 and 5 the pseudo-time term only to the cell "
       "equations of a transient flow", nullptr, nullptr, "(F 33 1e-20 s, run letters W)"},
      {"F 292 5 1", "T silentcase\nF 2 WD\n", "pseudo-time term", "F 292 7 1",
       "selects no pseudo-time term (1 to 6 do), and no time term of the surface-height equations (F 322 2 and 3) "
       "reads its second value",
       "(F 33 1e-20 s, run letters W)"},
      {"F 292 4 1", "T silentcase\nF 2 WD\n", "with 4 and 6 the pseudo-time term only to the flow of a mud layer",
       "F 292 10 1",
       "selects no pseudo-time term (1 to 6 do), and no time term of the surface-height equations (F 322 2 and 3) "
       "reads its second value",
       "(run letters W, F 236 0)"},
      {"F 292 6 1", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n", "pseudo-time term", "F 292 0 1",
       "selects no pseudo-time term (1 to 6 do), and no time term of the surface-height equations (F 322 2 and 3) "
       "reads its second value",
       "(run letters W, F 236 0)"},
      {"F 295 2", "T silentcase\nF 2 K\n", "scales the roughness that letter K computes from the terrain points only",
       nullptr, nullptr, "(run letters W)"},
      {"F 312 1", "T silentcase\nF 2 W\nF 15 19\n", "only in the wall law of F 15 19", nullptr, nullptr,
       "(F 15 0, F 305 0)"},
      {"F 311 2", "T silentcase\nF 2 WL\nF 68 1\nF 33 0.01 1\n", "the shallow-water equations only in run letter L",
       nullptr, nullptr, "(F 68 0, F 328 0, F 170 0, F 152 0, run letters W)"},
      {"F 322 1 0", equations, "surface-height equations", nullptr, nullptr},
      {"F 333 1", "T silentcase\nF 2 W\nF 262 1 5.3e-6\nF 236 2 0.001 1 0.8\n",
       "moves the groundwater table of F 262 with a moved surface of the mud layer of F 236 only", nullptr, nullptr,
       "(F 262 0, F 236 0)"},
      {"F 336 1", "T silentcase\nF 2 W\nF 289 5 0 0 0\nF 236 2 0.001 1 0.8\n",
       "changes the time step of the main driver's flow by the slides of F 289 5 only", "F 336 10",
       "only 1 changes the time step", "(F 289 0, F 37 0)"},
      {"F 326 1 10", "T silentcase\nF 2 WD\n", "gives the slide step of letter D", "F 326 2 0",
       "only a second value above 0 gives the slide step a time step and inner iterations of its own (0 takes those of "
       "the run)",
       "(run letters W, F 236 0)"},
      {"F 326 1 10", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 236 2 0.001 1 0.8\n", "slide step", nullptr, nullptr,
       "(run letters W, F 236 0)"},
      {"F 332 2", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n", "expands the rising mud surface of a slide",
       nullptr, nullptr, "(F 236 0)"},
      {"F 334 2 0.2", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n",
       "the slide location, and the slide layer's viscosity, which work on the sub-bed block only", nullptr, nullptr,
       "(F 236 0, F 262 0, run letters W)"},
      {"F 338 2000", "T silentcase\nF 2 W\nF 236 1 1 0 0.3\nF 262 1 1e-5\n",
       "the least viscosity of the slide layer and its wall term, which the sub-bed block has only", nullptr, nullptr,
       "(F 236 0, F 262 0, run letters W)"},
      {"F 339 1", "T silentcase\nF 2 UW\n", "changes how the sub-bed block numbers its cells", nullptr,
       nullptr, "(F 236 0, F 262 0, run letters W)"},
      {"F 340 2", "T silentcase\nF 2 UW\n", "makes its discharge group an inflow only where letter U reads the grid "
       "file", nullptr, nullptr, "(run letters W)"},
      {"F 344 1", "T silentcase\nF 2 W\nF 168 1\nK 5 0 0 0 10 0 0\n",
       "ends with a column solver only the multigrid step of the equations", "F 344 10",
       "only 1 and 2 end the multigrid step of the equations with a column solver",
       "(F 168 0, K 5 0 0 0 0 0 0, F 541 not given)"},
      {"F 344 2", "T silentcase\nF 2 W\nF 168 1\nF 541 100\n", "the multigrid step of the equations", nullptr,
       nullptr, "(F 168 0, K 5 0 0 0 0 0 0, F 541 not given)"},
      {"F 343 2", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 91 21 6\n",
       "the semi-implicit surface of F 36 9 under F 323 1", nullptr, nullptr},
      {"F 345 0", equations, "stops the point sweeps of the surface-height equations", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0, run letters W)"},
      {"F 345 2e-05", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 91 21 6\n", "the roughness interpolation of letter K",
       nullptr, nullptr, "(F 36 0, F 323 0, F 262 0, run letters W)"},
      {"F 345 2e-05", "T silentcase\nF 2 K\n", "the point sweeps", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0, run letters W)"},
      {"F 346 1", "T silentcase\nF 2 W\nF 36 8\nF 91 21 6\n", "damps the falling corner levels by the Froude number",
       "F 346 3", "only 1 and 2 damp the falling corner levels", "(F 36 0, F 323 0, F 262 0, F 282 0)"},
      {"F 346 2", "T silentcase\nF 2 W\nF 323 1\nF 36 4\nF 91 21 6\n", "their mean update", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0, F 282 0)"},
      {"F 346 2", "T silentcase\nF 2 W\nF 36 7\nF 91 21 6\n", "their mean update", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0, F 282 0)"},
      {"F 347 1", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n", "the mud surface of a slide", "F 347 10",
       "only 1 moves the water surface with the mud surface"},
      {"F 349 1", "T silentcase\nF 2 UW\n", "the alpha1 field only where letter U reads the grid file", "F 349 10",
       "only 1 takes the water surface from the alpha1 field", "(run letters W)"},
      {"F 350 1 0 0 0", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "each step of the sediment loop (letter S)",
       nullptr, nullptr, "(run letters W)"},
      {"F 351 1 1", equations, "limits the Froude number only in the surface-height equations", nullptr, nullptr,
       "(F 36 0, F 323 0, F 343 0, F 371 0, F 477 0, run letters W)"},
      {"F 351 0 2", "T silentcase\nF 2 W\nF 371 64 0 0\n", "the grid-split rules of F 371", nullptr, nullptr},
      {"F 351 10 1", "T silentcase\nF 2 QW\n", "the backwater curve (letter Q", nullptr, nullptr},
      {"F 352 1 0", "T silentcase\nF 2 W\nF 323 1\nF 36 7\nF 91 21 6\n",
       "surface-height equation of F 36 7 under F 323 1", "F 352 0 4",
       "only a first value other than 0 and a second of 1 to 3 act"},
      {"F 352 0 3", "T silentcase\nF 2 W\nF 262 1 5.3e-6\nF 36 7\nF 91 21 6\n",
       "surface-height equation of F 36 7 under F 323 1", nullptr, nullptr, "(F 36 0, F 323 0, F 262 0)"},
      // The kinematic routine damps its outflow levels under the default 1:
      // every other value acts there, by leaving them undamped if by nothing
      // else (8, and 10, which shapes levels in the tail of a move only).
      {"F 353 2", kinematic, "damps the outflow levels of the kinematic surface routine", nullptr, nullptr},
      {"F 353 0", kinematic, "damps the outflow levels", nullptr, nullptr},
      {"F 353 8", kinematic, "(the default 1 damps them there, and every other value leaves them undamped)", nullptr,
       nullptr},
      {"F 353 10", kinematic, "shapes the levels behind the outflow group in the tail of a move", nullptr, nullptr},
      {"F 357 -9 1e+30", "T silentcase\nF 2 W\nF 181 1\n", "the condition of the pressure correction at the top cells",
       nullptr, nullptr, "(F 181 0, F 36 0)"},
      {"F 359 1 0.001", kinematic, "kinematic surface routine", "F 359 -10 0.001",
       "a velocity limit (first value) of 0.001 or below selects no limit"},
      {"F 361 1 0", kinematic, "kinematic surface routine", "F 361 10 0", "only 1 caps the slope"},
      {"F 403 0 0.02", kinematic, "kinematic surface routine", nullptr, nullptr},
      {"F 410 1e+08 0.4 0", "T silentcase\nF 2 WN\nF 248 1\n",
       "gives the soil moduli (as F 247 does) only to the soil stress of letter N", "F 410 6.5e+07 0.4 1", kSoil,
       "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 410 6.5e+07 0.4 1", "T silentcase\nF 2 W\nF 289 5 0 0 0\n", "its third value only to the slide location",
       "F 410 6.5e+07 0.3 0", kSoil, "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 399 1", "T silentcase\nF 2 UW\n", "leaves out the check of the coordinates of the lines of a koomin file",
       nullptr, nullptr, "(run letters W)"},
      {"F 401 10", "T silentcase\nF 2 W\nF 289 5 0 0 0\n", "acts only in the slide location, which letter N computes under F 248 2",
       "F 401 2",
       "only a value above 2 acts, and only where a first value of F 159 above 0 widens the slide areas: it leaves "
       "that widening out (0 to 2 widen them, as 0 does)",
       "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 401 3", "T silentcase\nF 2 WN\nF 248 2\n", "the slide location", "F 159 0 0 0 1 0\nF 401 3",
       "only a value above 2 acts, and only where a first value of F 159 above 0 widens the slide areas: it leaves "
       "that widening out (0 to 2 widen them, as 0 does)",
       "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 408 1", "T silentcase\nF 2 W\nF 289 5 0 0 0\n", "acts only in the slide location", "F 408 2",
       "only 1 holds the strain of the edge columns of a slide at 0", "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 418 5", "T silentcase\nF 2 W\nF 289 5 0 0 0\nF 325 2\n", "acts only in the slide location",
       "F 325 3\nF 418 5", "only the slide depth of F 325 2 takes the factor",
       "(run letters W, F 248 0, F 289 0, F 236 0)"},
      {"F 407 1", classic + "F 371 48 0 0\n",
       "acts only in the deep path of the grid-split prevention of F 371 48 and above", "F 407 2",
       "only 1 sets the critical-flow levels along the deep path", "(F 371 first value 0, "},
      {"F 420 0.5", classic + "F 371 64 0 0\n", "deep path of the grid-split prevention", nullptr, nullptr,
       "(F 371 first value 0, "},
      {"F 405 1", "T silentcase\nF 2 W\nF 36 7\nF 33 1 10\nF 91 21 6\n", "surface-height equations", nullptr,
       nullptr},
      {"F 406 1", equations, "surface-height equations", nullptr, nullptr},
      {"F 422 1", "T silentcase\nF 2 W\nF 36 7\nF 91 21 6\n", "the surface-height equations of F 36 4, 7 and 9",
       "F 422 2", "only 1 weighs each neighbour by the mean distance over its own"},
      {"F 422 1", equations, "the surface-height equations of F 36 4, 7 and 9", nullptr, nullptr},
      {"F 427 1", equations, "surface-height equation of F 36 4 only", "F 427 7", "selects no mask (1 to 6 do)",
       "(F 36 0, F 323 0, F 262 0)"},
      {"F 431 1 0", equations, "the surface-height equation of F 36 4", "F 431 10 0",
       "only a first value of 1 adds the term of the shallow columns"},
      {"F 438 1", equations, "the surface-height equation of F 36 4", "F 438 3",
       "only 1 and 2 select weights of their own (other values weigh by the velocity of the top cell, as 0 does)"},
      {"F 432 1", equations, "after an outer iteration", nullptr, nullptr},
      {"F 452 1 0.5 9", kinematic, "kinematic surface routine", nullptr, nullptr},
      {"F 472 1", kinematic, "kinematic surface routine", "F 179 0 0\nF 472 1",
       "it sets the upwind corner weights of F 179 1 and 2 back to equal ones, and F 179 gives no upwind weights"},
      {"F 474 1", equations, "the surface-height equation of F 36 4", "F 474 10", "only 1 acts"},
      {"F 454 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "computes the flow of the sediment loop (letter S) only",
       nullptr, nullptr, "(run letters W)"},
      {"F 455 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 3\nF 255 5\n", "the lowest cells of the inflow faces", nullptr,
       nullptr, "(F 37 0, 1 grain size, run letters W)"},
      {"F 457 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 3\nF 255 5\nF 174 1 1\n", "the cyclic sediment inflow of F 174",
       nullptr, nullptr, "(F 37 0, 1 grain size, run letters W, F 174 second value 0)"},
      {"F 459 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "acts only in a sediment computation", "F 459 6",
       "selects no smoothing of the bed shear (1 to 5 do)", "(run letters W)"},
      {"F 463 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 439 1\n", "whose deposition depth F 439 takes",
       nullptr, nullptr, "(run letters W, F 439 0)"},
      {"F 466 0.5", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 91 21 6\n",
       "acts only in the semi-implicit surface of F 36 9 under F 323 1", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0)"},
      {"F 467 0", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "to the new cell volumes after each bed change",
       nullptr, nullptr, "(run letters W)"},
      {"F 468 1", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 168 4\nF 343 3\nF 91 21 6\n",
       "drops the links along j above its level of the multigrid step of the semi-implicit surface", "F 468 2",
       "the multigrid step has at most as many levels as F 168 gives, and only the levels above F 468 + 2 lose their "
       "links along j: F 168 must give more than F 468 + 2",
       "(F 36 0, F 323 0, F 262 0, F 168 0, F 343 0, F 486 0, F 351 0)"},
      {"F 470 1", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 91 21 6\n",
       "acts only in the semi-implicit surface of F 36 9 under F 323 1", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0)"},
      {"F 473 1", "T silentcase\nF 2 W\nF 323 1\nF 36 9\nF 91 21 6\n",
       "acts only in the semi-implicit surface of F 36 9 under F 323 1", nullptr, nullptr,
       "(F 36 0, F 323 0, F 262 0)"},
      {"F 478 1", "T silentcase\nF 2 UW\n", "a grid file that is generated again", "F 478 10",
       "only 1 puts the W 1 level on the grid lines", "(run letters W)"},
      {"F 479 0.1", classic + "F 477 1\n", "skips a move of the free-surface driver whose backwater scaling of F 477 1",
       nullptr, nullptr, "(F 36 0, F 236 0, F 37 0, K 2 second value 1, G 6 first value 1, F 477 0)"},
      {"F 486 1", "T silentcase\nF 2 W\nF 36 9\nF 168 1\nF 343 3\nF 91 21 6\n", "multigrid step of F 36 9", nullptr,
       nullptr},
      {"F 514 0 0 2", "T silentcase\nF 2 W\nF 115 1\n", "multiplies the C and N records of its file vegdata",
       "F 514 1 0 1", kScour, "(F 115 0)"},
      {"F 514 31 0.5 1", "T silentcase\nF 2 W\nF 115 1\nF 201 1 4 2\n", "shifts the time levels of the vegetation",
       "F 514 30 0 1", kScour, "(F 115 0)"},
      {"F 519 1", "T silentcase\nF 2 W\nF 488 1\n", "the second grid generator of F 488", "F 519 2",
       "only 1 keeps the points of the bed layer at or below the water level", "(F 488 0)"},
      {"F 539 1", classic + "F 33 1 10\n", "which only a transient run (F 33) reads", "F 539 -1",
       "only a value above 0 shifts the levels", "(F 33 1e-20 s)"},
      {"F 548 1", "T silentcase\nF 2 W\nF 488 1\n", "in the second grid generator of F 488 only", "F 548 4",
       "selects no factor (1 to 3 multiply the eddy viscosity of the velocities at the edges of triangles by 100, 20 "
       "or 5)",
       "(F 488 0)"},
      {"F 40 5", "T silentcase\nF 2 W\nF 67 1\n", "scales the forces of the density gradients of the water temperature",
       nullptr, nullptr, "(F 67 0, 0 components)"},
      {"F 54 0.004", classic + "F 33 1 10\n", "ends the inner iterations of a time step of a transient run", nullptr,
       nullptr, "(F 33 1e-20 s)"},
      {"F 415 1", classic + "F 33 1 10\n", "damps the columns along the sides of block 1 through the time term of "
       "a transient run", "F 415 3", "selects no damping (1 and 2 do)", "(F 33 1e-20 s)"},
      {"F 66 0.5", "T silentcase\nF 2 UW\n", "relaxes the cells of nested blocks towards their parent cells",
       "F 66 1e-09", "a relaxation of 1e-08 or below relaxes nothing", "(run letters W, F 130 not given)"},
      {"F 90 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n",
       "takes the roughness of the bed cells from the bed forms with 2 to 6 only in the bed concentration of the "
       "sediment computation (run letter S or I)",
       "F 90 7", "selects no roughness source (1 takes the bedrough file, 2 to 6 the bed forms)", "(run letters W)"},
      {"F 90 6", "T silentcase\nF 2 IW\n", "bed concentration of the sediment computation", "F 90 10",
       "selects no roughness source (1 takes the bedrough file, 2 to 6 the bed forms)", "(run letters W)"},
      {"F 99 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n",
       "sets how often the bed changes of the sediment loop (letter S) regenerate the grid", nullptr, nullptr,
       "(run letters W)"},
      {"F 41 5", "T silentcase\nF 2 UW\n",
       "gives the non-erodible level as a depth below the bed only where letter U reads a grid file beside which no "
       "koomin file gives that level",
       nullptr, nullptr, "(run letters W)"},
      {"F 42 -2", "T silentcase\nF 2 UW\n", "gives the non-erodible level only where letter U reads a grid file",
       nullptr, nullptr, "(run letters W)"},
      {"F 56 1 0.5", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n",
       "lets the bed slide only in the bed changes of the sediment loop (letter S)", "F 56 0 0.5",
       "only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the "
       "slide methods); with 0 nothing slides, and no computation takes the angle of the second value",
       "(run letters W)"},
      {"F 109 1 0.5 0.3", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 182 1\n",
       "acts only in the bed-slope correction of the critical shear of F 182 1 to 10 (or F 7 B)", nullptr, nullptr,
       "(F 182 0, F 205 0, F 10 R, run letters W)"},
      {"F 129 1", "T silentcase\nF 2 VW\n",
       "selects the variant of the bed interpolation from the terrain points of letter V only", "F 129 3",
       "only 1 (the nearest points of the four quadrants weighed along the two diagonals) and 2 (grid lines far from "
       "every point left to a fill-in over block 1) select a variant of their own; other values interpolate as 0 does",
       "(run letters W)"},
      {"F 372 2", "T silentcase\nF 2 W\nF 236 2 0.001 1 0.8\n",
       "bounds the pressure of the slide layer with 2 only while the mud layer of F 236 (above 0) computes", "F 372 5",
       "selects no filter (1 filters the pressure correction, 2 bounds the pressure of the slide layer)", "(F 236 0)"},
      {"F 395 1 0 1", classic + "F 33 1e-20 11\n", "after the tenth inner iteration of an outer iteration of the main",
       "F 395 0 0 1",
       "only a first value above 0 lowers the grid, and only to a depth (third value) above 0 below the water level "
       "(the bed lies below the level itself)",
       "(F 33 1 inner iterations, F 489 0, F 328 0, F 170 0, F 152 0, F 68 0)"},
      {"F 395 1 0 1", classic + "F 33 1 2\nF 489 11\n", "must give more than ten inner iterations", "F 395 1 0 0",
       "only a first value above 0 lowers the grid, and only to a depth (third value) above 0 below the water level "
       "(the bed lies below the level itself)",
       "(F 33 1 inner iterations"},
      {"F 481 1", "T silentcase\nF 2 W\nF 36 2\nF 91 21 6\n",
       "subtracts the reference pressure before the surface methods F 36 2..5, 7..10, 21 and 30 move the free surface "
       "after an outer iteration of the main flow driver only",
       nullptr, nullptr, "(F 36 0, F 432 0, K 2 second value 1, F 328 0, F 170 0, F 152 0, F 68 0)"},
      {"W 6 1 2", "", "the editing routines of the block grid", nullptr, nullptr},
      {"W 7 1 1 1 1 1", "", "the elliptic editing of the block grid", nullptr, nullptr},
      {"F 530 2", kinematic, "kinematic surface routine", "F 530 6", "selects no limit (1 to 5 do)"},
      {"F 353 10", "T silentcase\nF 2 W\nG 6 1 0 2 0.1 1.0\nF 91 21 6\n",
       "shapes the levels behind the outflow group in the tail of a move of the free-surface driver or of the second "
       "driver of F 323 with 10 and 11 only, where G 6 names that group (third value)",
       nullptr, nullptr, "(F 36 0, F 236 0, F 323 0, K 2 second value 1, G 6 third value 0)"},
      {"F 355 1 0.5", "T silentcase\nF 2 W\nF 114 8\n", "shapes the pressure force of F 114 8, 9 and 10 only",
       nullptr, nullptr, "(F 114 0, F 170 0)"},
      {"F 355 10 0.5", "T silentcase\nF 2 W\nF 114 9\n", "shapes the pressure force", "F 355 1 0.5",
       "beside F 114 9 only 10, 11 and 12 (first value) select a form of their own, and C (second value) weighs the "
       "bed slope; beside F 114 10 only 20, 21 and 22 select one, and C acts with 20 alone",
       "(F 114 0, F 170 0)"},
      {"F 355 20 0.3", "T silentcase\nF 2 W\nF 114 10\n", "shapes the pressure force", "F 355 1 0.3",
       "beside F 114 9 only 10, 11 and 12 (first value) select a form of their own, and C (second value) weighs the "
       "bed slope; beside F 114 10 only 20, 21 and 22 select one, and C acts with 20 alone",
       "(F 114 0, F 170 0)"},
      {"F 362 1", "T silentcase\nF 2 W\nK 6 1 0 0 0 0 0\n",
       "turns the second-order scheme of the velocities (K 6 first value 1) back to first order", "F 362 2",
       "only 1 (faces along i) and 3 (vertical faces) turn the second-order scheme back to first order",
       "(K 6 first value 0)"},
      {"F 387 1", "T silentcase\nF 2 W\nF 159 1 0 0 1 8\n",
       "sets the least depth of the cells of the grid only where the corner-level rule of the fifth value of F 159 is "
       "2 or 8",
       nullptr, nullptr, "(F 159 fifth value 0, F 219 0)"},
      {"F 390 1", "T silentcase\nF 2 W\nF 64 11\nF 102 1\n",
       "puts the corners of the lowest cells of the inflow columns back on the grid lines in the shoreline step of the "
       "grid generator",
       "F 390 10", "only 1 puts the corners of the inflow cells back on the grid lines", "(F 64 "},
      {"F 363 2 1", "T silentcase\nF 2 UW\n", "scales the x and y of the grid lines only where letter U reads a grid "
       "file that is generated again", nullptr, nullptr, "(run letters W)"},
      {"F 374 0", "T silentcase\nF 2 W\nF 168 1\nK 5 0 0 0 10 0 0\n",
       "counts the relaxations of the second level of the multigrid of the water columns (F 168) in the pressure "
       "correction",
       nullptr, nullptr, "(F 168 0, K 5 fourth value "},
      {"F 374 3", "T silentcase\nF 2 W\nF 168 1\nF 541 1\n", "or group 1 carries more than F 541", nullptr, nullptr,
       "(F 168 0, K 5 fourth value "},
      {"F 375 2", "T silentcase\nF 2 UW\n",
       "gives the non-erodible level as a depth below the bed that grows from the sides of block 1 only where letter "
       "U reads a grid file",
       nullptr, nullptr, "(run letters W)"},
      {"F 377 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n",
       "repeats the inflow series of the sediment from the given step of the sediment loop (letter S) on", "F 377 -1",
       "only a step of 1 or above starts the repeat", "(run letters W)"},
      {"F 392 1", "T silentcase\nF 2 BW\n",
       "sets the summed bed change of every grid line to 0 as letter B reads the restart file alldata", "F 392 10",
       "only 1 sets the summed bed change to 0", "(run letters W)"},
      {"F 393 1", "T silentcase\nF 2 BW\n",
       "sets the non-erodible level of every grid line to its first bed level as letter B reads", "F 393 2",
       "only 1 sets the non-erodible level to the first bed level", "(run letters W)"},
      {"F 396 1", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n",
       "gives the four corners of a column equal shares of its bed change in the bed change of F 255 0", nullptr,
       nullptr, "(run letters W, F 255 0"},
  };
  expectNamedWhereNoComputationCallsIt(classic, rows);
  // F 128 resets the pressures with -1, 2 and 3 after a move of the surface
  // (the classic update moves it by the reference cell of G 6; a lid holds
  // it), and with 1 in the sediment loop alone; other values select none.
  const std::string lid = "T silentcase\nF 2 W\nK 2 0 0\n";
  const std::string sediment = "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n";
  const char* const kReset =
      "resets the pressures after a move of the surface with -1, 2 and 3 (in the tail of the free-surface driver";
  for (const auto& [control, said] : std::vector<std::pair<std::string, std::string>>{
           {lid + "F 128 -1\n", std::string("F 128 -1 changes nothing: it ") + kReset},
           {lid + "F 128 3\n", "and no computation of this run calls it (F 36 0, F 236 0, F 37 0, K 2 second value 0, "
                               "G 6 first value 0, F 323 0, run letters W)\n"},
           {classic + "F 128 1\n", std::string("F 128 1 changes nothing: it ") + kReset},
           {classic + "F 128 5\n", "F 128 5 changes nothing: selects no reset (-1 clears the pressures, 2 raises them "
                                    "to the critical heads, 3 makes them hydrostatic, 1 clears them in the sediment "
                                    "loop)\n"},
           {classic + "F 128 -1\n", ""},
           {classic + "F 128 2\n", ""},
           {lid + "F 323 2\nF 128 3\n", ""},
           {sediment + "F 128 1\n", ""}}) {
    const CaseResult r = runControl(control);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 128 in control"), said.empty() ? 0 : 1) << control << r.boogie;
    if (!said.empty()) EXPECT_TRUE(r.has(said)) << said << "\n" << r.boogie;
  }
  // Only F 96 1 adds the term of the dead-end cells.
  const CaseResult oneCell = runControl(classic + "F 96 2\n");
  EXPECT_EQ(count(oneCell.boogie, "Warning for F 96 in control: F 96 2 changes nothing: only 1 adds the term of the "
                                  "dead-end cells\n"),
            1)
      << oneCell.boogie;
  EXPECT_EQ(count(runControl(classic + "F 96 1\n").boogie, "Warning for F 96"), 0);
  // Of the thin-wall rules of F 92 only 1 acts: 2 and 3 name a friction of
  // the cells within the roughness height that no computation makes.
  for (const auto& [given, warned] : std::vector<std::pair<std::string, int>>{
           {"F 92 2", 1}, {"F 92 3", 1}, {"F 92 10", 1}, {"F 92 1", 0}}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for F 92 in control"), warned) << r.boogie;
    EXPECT_EQ(r.has("Warning for F 92 in control: " + given +
                    " changes nothing: only 1 acts (it clears the cells thinner than F 86 in the wall laws and gives "
                    "the columns thinner than F 86 a wall pass of their own); 2 and 3 select a friction of the cells "
                    "within the roughness height that no computation makes\n"),
              warned == 1)
        << r.boogie;
  }
  // The third value of F 76 is read by nothing; the first two multiply the
  // diffusion.
  for (const auto& [given, warned] : std::vector<std::pair<std::string, int>>{
           {"F 76 1 1 0.5", 1}, {"F 76 2 0.5 1", 1}, {"F 76 2 0.5 0", 0}}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for F 76 in control"), warned) << r.boogie;
    const std::string third = given.substr(given.rfind(' ') + 1);
    EXPECT_EQ(r.has("Warning for F 76 in control: the third value of F 76 (" + third +
                    ") changes nothing: no computation reads it (the first two multiply the horizontal and the "
                    "vertical diffusion)\n"),
              warned == 1)
        << r.boogie;
  }
  // Every driver forms the diagonal of the pressure correction afresh after
  // the mass defect, but for the second pass of F 171 3: a transient flow
  // without it takes none of the column terms of F 284.
  const CaseResult onePass = runControl(classic + "F 33 1 10\nF 284 3\n");
  EXPECT_EQ(count(onePass.boogie, "Warning for F 284 in control: F 284 3 changes nothing: it takes water out of the "
                                  "columns in the mass defect of a transient run"),
            1)
      << onePass.boogie;
  EXPECT_TRUE(onePass.has("and no computation of this run calls it (F 33 1 s, F 171 0, F 328 0")) << onePass.boogie;
  // F 343 2 beside the driver's own nine-point method of F 36 9 (F 323 0),
  // which solves no semi-implicit equation, changes nothing either.
  const CaseResult ownNine = runControl("T silentcase\nF 2 W\nF 36 9\nF 91 21 6\nF 343 2\n");
  EXPECT_EQ(count(ownNine.boogie, "Warning for F 343 in control: F 343 2 changes nothing: it acts only in the "
                                  "semi-implicit surface of F 36 9 under F 323 1"),
            1)
      << ownNine.boogie;
  // The options of the semi-implicit equation beside another method of the
  // second driver, the driver's own F 36 9, or a multigrid step that takes
  // another solver (F 486 1) or the Froude limit (F 351), change nothing; so
  // does the ratio of F 479 beside another backwater scaling than F 477 1, or
  // under a lid; and in the sediment loop the factor of F 457 without the
  // cyclic inflow of F 174, and the count of F 463 without the depths of
  // F 439.
  const std::string second = "T silentcase\nF 2 W\nF 323 1\nF 91 21 6\n";
  const std::string step = second + "F 36 9\nF 168 1\nF 343 3\n";
  const std::string semiImplicit = " changes nothing: it acts only in the semi-implicit surface";
  const std::string links = " changes nothing: it drops the links along j";
  for (const auto& [control, given, said] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {second + "F 36 4\n", "F 470 2", semiImplicit},
           {second + "F 36 4\n", "F 466 0.5", semiImplicit},
           {"T silentcase\nF 2 W\nF 36 9\nF 91 21 6\n", "F 473 1", semiImplicit},
           {step + "F 486 1\n", "F 468 1", links},
           {step + "F 351 1 1\n", "F 468 1", links},
           // F 168 1 gives the step fewer than two levels: it does nothing.
           {step, "F 468 1", " changes nothing: the multigrid step has at most as many levels as F 168 gives"},
           {second + "F 36 9\nF 168 4\nF 343 3\n", "F 468 1", ""},
           {second + "F 36 9\nF 168 4\nF 343 3\n", "F 468 0", ""},
           {second + "F 36 9\nF 168 13\nF 343 3\n", "F 468 10", ""},
           {second + "F 36 9\nF 168 12\nF 343 3\n", "F 468 10",
            " changes nothing: the multigrid step has at most as many levels as F 168 gives, and only the levels "
            "above F 468 + 2 lose their links along j: F 168 must give more than F 468 + 2\n"},
           {step, "F 470 2", ""},
           {step, "F 466 0.5", ""},
           {step, "F 473 1", ""},
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 3\nF 255 5\n", "F 457 2",
            " changes nothing: it multiplies the concentrations that the cyclic sediment inflow of F 174 feeds back"},
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 174 1 1\n", "F 457 2",
            " changes nothing: it multiplies the concentrations that the cyclic sediment inflow of F 174 feeds back"},
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 2\n", "F 455 1",
            " changes nothing: it puts the sediment inflow into the lowest cells of the inflow faces only"},
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n", "F 463 2",
            " changes nothing: it counts the grid lines at the downstream end of block 1"},
           {classic + "F 477 2\n", "F 479 0.1", " changes nothing: it skips a move of the free-surface driver"},
           {"T silentcase\nF 2 W\nK 2 0 0\nF 477 1\n", "F 479 0.1",
            " changes nothing: it skips a move of the free-surface driver"}}) {
    const std::string name = given.substr(0, 5);
    expectNamedOnceOrNot(control + given + "\n", "Warning for " + name + " in control: ",
                         said.empty() ? "" : given + said);
  }
  // F 90 7 beside the smoothing of F 460, which still works on the roughness
  // of the bed cells, is not named.
  for (const char* given : {"F 90 7\nF 460 1", "F 90 7\nF 460 2"}) {
    const CaseResult r = runControl(std::string("T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n") + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for F 90 in control"), 0) << r.boogie;
  }
  // The bed changes of letter S take F 351 2 only along the deep path of
  // F 371 48 and above.
  for (const auto& [control, warned] : std::vector<std::pair<std::string, int>>{
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 351 2 1\n", 1},
           {"T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 351 2 1\nF 371 48 0 0\n", 0}}) {
    const CaseResult r = runControl(control);
    EXPECT_EQ(count(r.boogie, "Warning for F 351 in control: F 351 2 1 changes nothing: it limits the Froude number "
                              "only in "),
              warned)
        << r.boogie;
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
  }
  // The kinematic surface sets F 181 1 itself: given there it changes
  // nothing; 2 and 3 weigh the water otherwise, and the classic update takes
  // every value as written.
  for (const auto& [control, warned] : std::vector<std::pair<std::string, int>>{
           {kinematic + "F 181 1\n", 1}, {kinematic + "F 181 2\n", 0}, {classic + "F 181 1\n", 0}}) {
    const CaseResult r = runControl(control);
    EXPECT_EQ(count(r.boogie, "Warning for F 181 in control: F 181 1 changes nothing: the kinematic surface of F 36 1 "
                              "and 11..19 sets F 181 1 itself\n"),
              warned)
        << r.boogie;
    if (!warned) EXPECT_EQ(count(r.boogie, "Warning for F 181"), 0) << r.boogie;
  }
  // The columns' mean pressures of F 233 6 and 7 act in the moves of the
  // surface driver, which the kinematic surface does not call.
  for (const char* given : {"F 233 6", "F 233 7"}) {
    const CaseResult r = runControl(kinematic + given + "\n");
    EXPECT_EQ(count(r.boogie, std::string("Warning for F 233 in control: ") + given +
                                  " changes nothing: it defines with 1 to 5 the head differences of the nine-point "
                                  "surface-height equations of F 36 7 and 9 only; 6 and 7 give the columns' mean "
                                  "pressures to the moves of the surface driver that read more than the top cells' "
                                  "pressures (F 36 0 with the reference cell of G 6, 2, 3, 4 and 7..9, and every "
                                  "method under F 323 2 or F 128 2, where K 2 lets the surface move) and to the "
                                  "groundwater moves of F 262 1, and no computation of this run calls it (F 36 1,"),
              1)
        << r.boogie;
  }
  // F 85 switches off a test that only the classic update runs.
  for (const auto& [control, warned] :
       std::vector<std::pair<std::string, int>>{{kinematic + "F 85 1\n", 1}, {classic + "F 85 1\n", 0}}) {
    const CaseResult r = runControl(control);
    EXPECT_EQ(count(r.boogie, "Warning for F 85 in control: F 85 1 changes nothing: it switches off the continuity "
                              "test of the flow drivers and the balance check of the discharge groups, which run "
                              "under the classic update of F 36 0 only, and no computation of this run calls it (F 36 "
                              "1, "),
              warned)
        << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 85"), warned) << r.boogie;
  }
  // The value of F 93 is read by nothing: the line alone switches its term on.
  for (const auto& [given, warned] :
       std::vector<std::pair<std::string, int>>{{"F 93 500", 1}, {"F 93 0", 1}, {"F 93 1", 0}}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for F 93 in control: the value of F 93 (" + given.substr(5) +
                                  ") changes nothing: no computation reads it; the line alone switches the column "
                                  "means of the supercritical columns on, as F 93 1 does\n"),
              warned)
        << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 93"), warned) << r.boogie;
  }
  // A data set given with its defaults is not named.
  const CaseResult defaults = runControl(classic + "F 175 0.1\nF 239 50 350\n");
  EXPECT_EQ(count(defaults.boogie, "changes nothing: it "), 0) << defaults.boogie;
  // F 323 2 acts under every surface method (F 323 1 moves the classic
  // update as the driver does, and says so: see below); F 353 10 and 11 shape
  // the levels behind the outflow group of the classic update too, where G 6
  // names that group (the table above).
  for (const char* given :
       {"F 323 2", "F 154 2 0.5", "F 154 5 0", "F 132 1", "F 148 1", "F 233 6", "F 226 0", "F 209 5", "F 94 -0.002 0.02",
        "F 94 0.005 0.01"}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, std::string("Warning for ") + std::string(given).substr(0, 5)), 0) << r.boogie;
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
  }
  for (const auto& [given, why] : std::vector<std::pair<std::string, std::string>>{
           {"F 132 0.4", "only a Froude number above 0.5 bounds the depth of a moved point"},
           {"F 148 0", "only a slope above 0 bounds a level change"},
           {"F 226 36", "only 1 lets the top faces take the flux of their cells' velocity"},
           {"F 305 10", "only 1 and 2 select a wall law of their own (the modular and the river wall law); other "
                        "values keep the wall laws of F 15"},
           {"F 327 10", "only 1 gives the cells of a column over a thin bottom cell the mean of their 1/ap"},
           {"F 328 10", "only 1 selects the modular flow driver"},
           {"F 293 10", "only 1 appends the residuals of each printed iteration to the file trivik (any value creates "
                        "it with its header line)"},
           {"F 189 0 1", "a first value of 0 or below selects no roughness layer, and the second value acts only in "
                         "one"},
           {"F 209 0", "only a depth above 0 sets the largest depth the grid is built to; 0 and below leave the depth "
                       "the grid finds, as the default -1 does (a value below 0 differs only beside the divided grid "
                       "of F 308)"},
           {"F 209 -2", "only a depth above 0 sets the largest depth the grid is built to; 0 and below leave the "
                        "depth the grid finds, as the default -1 does (a value below 0 differs only beside the "
                        "divided grid of F 308)"},
           {"F 271 10", "only 1 and 2 make the pressure correction change the columns' levels (the level-set "
                        "surface of F 36 50 changes them under any value above 0)"}}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for " + given.substr(0, 5) + " in control: " + given + " changes nothing: " +
                                  why + "\n"),
              1)
        << r.boogie;
  }
  // Any first value of F 94 below 0 has the depths computed, as the default
  // does, but the line sets the least vertical distance of F 86 (0.001) to
  // its second value: it acts, and nothing is said.
  EXPECT_FALSE(runControl(classic + "F 94 -0.002 0.01\n").has("Warning for F 94")) << "F 94 -0.002 0.01";
  // A roughness layer of F 189 takes its second value: no word that it changes nothing.
  EXPECT_FALSE(runControl(classic + "F 189 12 1\n").has("changes nothing")) << "F 189 12 1";
  // F 287 names its limit factors as the run holds them; 2 to 7 set the
  // outflow, and a run that reads them says nothing at reading.
  for (const auto& [given, named] : std::vector<std::pair<std::string, std::string>>{
           {"F 287 1", "F 287 1 0.5 2"}, {"F 287 8", "F 287 8 0.5 2"}, {"F 287 2", ""}, {"F 287 7", ""}}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, "Warning for F 287 in control: " + named +
                                  " changes nothing: only 2 to 7 set the discharge of the outflow groups by the volume "
                                  "balance (1 measures the volume a surface move stores, which only they read)\n"),
              named.empty() ? 0 : 1)
        << r.boogie;
    if (named.empty()) EXPECT_EQ(count(r.boogie, "Warning for F 287"), 0) << r.boogie;
  }
  for (const char* given : {"F 154 2 0", "F 154 11 0.5"}) {
    const CaseResult r = runControl(classic + given + "\n");
    EXPECT_EQ(count(r.boogie, std::string("Warning for F 154 in control: ") + given +
                                  " changes nothing: 1 to 5 smooth the levels, 1 to 4 by the "
                                  "weight of the neighbours (second value), and a weight of 0 keeps every level\n"),
              1)
        << r.boogie;
  }
  // The restart file of letter B gives a grid, its nested blocks and its
  // reference columns (F 241, F 250), but only the reader of unstruc (letter
  // U) sets the levels of the grid lines by F 349 and F 478.
  const CaseResult restart = runControl("T silentcase\nF 2 BW\nF 241 1\nF 250 1\nF 349 1\nF 478 1\n");
  EXPECT_EQ(count(restart.boogie, "Warning for F 241") + count(restart.boogie, "Warning for F 250"), 0)
      << restart.boogie;
  for (const char* given : {"F 349 1", "F 478 1"})
    EXPECT_EQ(count(restart.boogie, std::string("Warning for ") + std::string(given).substr(0, 5) + " in control: " +
                                        given + " changes nothing: it "),
              1)
        << restart.boogie;
  EXPECT_EQ(count(restart.boogie, "no computation of this run calls it (run letters BW)\n"), 2) << restart.boogie;
  // The level-set surface fills the columns' level changes itself: every
  // value of F 271 above 0 takes them into the pressure correction there.
  const CaseResult levelSet = runControl("T silentcase\nF 2 W\nF 36 50\nF 33 1 10\nF 271 10\n");
  EXPECT_EQ(count(levelSet.boogie, "Warning for F 271"), 0) << levelSet.boogie;
  EXPECT_TRUE(levelSet.has("silentcase")) << levelSet.boogie;
  const CaseResult other = runControl(classic + "F 323 10\n");
  EXPECT_EQ(count(other.boogie, "Warning for F 323 in control: F 323 10 changes nothing: only 1 and 2 hand the "
                                "surface move to a driver of their own\n"),
            1)
      << other.boogie;
  // The downwind update of F 282 takes the place of the mean update that
  // F 346 damps, in the driver's F 36 7 and 9 and the second driver's 7.
  for (const std::string& method :
       {std::string("F 36 7\n"), std::string("F 36 9\n"), std::string("F 323 1\nF 36 7\n")}) {
    const CaseResult downwind = runControl("T silentcase\nF 2 W\n" + method + "F 91 21 6\nF 282 1\nF 346 1\n");
    EXPECT_EQ(count(downwind.boogie, "Warning for F 346 in control: F 346 1 changes nothing: it damps the falling "
                                     "corner levels by the Froude number only in their mean update"),
              1)
        << downwind.boogie;
    EXPECT_EQ(count(downwind.boogie, "Warning for F 282"), 0) << downwind.boogie;
  }
}

// The columns' mean pressures of F 233 6 and 7 act only in the moves that read
// more than the top cells' pressures: the classic update, the equations of
// F 36 4, 7, 8 and 9, the reference column of F 36 3, the third driver of
// F 323 2, the critical heads of F 128 2 and the groundwater moves of F 262 1.
// Under a lid, under F 36 0 without the reference cell of G 6 (the channel
// example), and beside F 36 5, 10, 21 and 30 alone (the widening reach), the
// reading says that F 233 changes nothing, with what the run has.
TEST(ControlValuesNamed, F233MeanPressuresWhereNoMoveReadsThemSaySo) {
  const std::string head = "T silentcase\nF 2 W\n";
  const std::string reference = "G 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string outflow = "G 6 1 0 2 0.1 1.0\nF 91 21 6\n";
  const std::string needs =
      " changes nothing: it defines with 1 to 5 the head differences of the nine-point surface-height equations of "
      "F 36 7 and 9 only; 6 and 7 give the columns' mean pressures to the moves of the surface driver that read more "
      "than the top cells' pressures (F 36 0 with the reference cell of G 6, 2, 3, 4 and 7..9, and every method "
      "under F 323 2 or F 128 2, where K 2 lets the surface move) and to the groundwater moves of F 262 1, and no "
      "computation of this run calls it (";
  struct Case {
    std::string lines;
    const char* context;  // nullptr: the value acts and nothing is said
  };
  const Case cases[] = {
      {"K 2 0 0\n", "F 36 0, K 2 second value 0, G 6 first value 0, F 323 0, F 128 0, F 262 0)\n"},
      {"K 2 0 0\n" + reference, "F 36 0, K 2 second value 0, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 21\n" + outflow, "F 36 21, K 2 second value 1, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 10\n" + reference, "F 36 10, K 2 second value 1, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 30\n" + reference, "F 36 30, K 2 second value 1, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 5\nF 33 1 10\n" + reference,
       "F 36 5, K 2 second value 1, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 21\nF 262 1 1e-05\n" + outflow,
       "F 36 21, K 2 second value 1, G 6 first value 1, F 323 0, F 128 0, F 262 1)\n"},
      {reference, nullptr},
      {"F 36 2\n" + reference, nullptr},
      {"F 36 3\n" + reference, nullptr},
      {"F 36 4\n" + reference, nullptr},
      {"F 36 7\n" + reference, nullptr},
      {"F 36 8\n" + reference, nullptr},
      {"F 36 9\n" + reference, nullptr},
      {"F 36 21\nF 323 2\n" + outflow, nullptr},
      {"F 36 21\nF 128 2\n" + outflow, nullptr},
      {"K 2 0 0\nF 262 1 1e-05\n", nullptr},
  };
  // 6 and 7 by turns: the same moves read both.
  bool seven = false;
  for (const Case& c : cases) {
    const std::string given = (seven = !seven) ? "F 233 7" : "F 233 6";
    SCOPED_TRACE(c.lines + given);
    const CaseResult r = runControl(head + c.lines + given + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 233 in control"), c.context ? 1 : 0) << r.boogie;
    if (c.context) EXPECT_TRUE(r.has("Warning for F 233 in control: " + given + needs + c.context)) << r.boogie;
  }
  // 1 to 5: the nine-point equations run only where the surface moves by the
  // surface driver's own method.
  const Case heads[] = {
      {"F 36 7\nK 2 0 0\n" + reference, "F 36 7, K 2 second value 0, G 6 first value 1, F 323 0, F 128 0, F 262 0)\n"},
      {"F 36 9\nF 323 2\n" + outflow, "F 36 9, K 2 second value 1, G 6 first value 1, F 323 2, F 128 0, F 262 0)\n"},
      {"F 36 9\nF 323 1\n" + outflow, "F 36 9, K 2 second value 1, G 6 first value 1, F 323 1, F 128 0, F 262 0)\n"},
      {"F 36 7\n" + reference, nullptr},
      {"F 36 9\n" + outflow, nullptr},
  };
  for (const Case& c : heads) {
    SCOPED_TRACE(c.lines + "F 233 2");
    const CaseResult r = runControl(head + c.lines + "F 233 2\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 233 in control"), c.context ? 1 : 0) << r.boogie;
    if (c.context) EXPECT_TRUE(r.has(std::string("Warning for F 233 in control: F 233 2") + needs + c.context)) << r.boogie;
  }
}

// The same for the options of the second grid generator, the shoreline step,
// the column multigrid, the buoyancy terms of F 71 and the flushes: a
// table of its own, so that each test stays within its time.
TEST(ControlValuesNamed, AnOptionOfTheGridOrTheBuoyancyNoComputationCallsSaysSo) {
  const std::string classic = "T silentcase\nF 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const NoComputationRow rows[] = {
      {"F 493 1", "T silentcase\nF 2 W\nF 102 1\n", "selects the triangle algorithm of the shoreline step of the grid "
       "generator only, which runs with F 102 above 0", nullptr, nullptr, "(F 64 11, F 102 0, F 533 1, F 493 1)"},
      {"F 533 0", "T silentcase\nF 2 W\nF 102 2\n", "moves the corners of the shoreline columns along their "
       "edges in the shoreline step of the grid generator only", nullptr, nullptr,
       "(F 64 11, F 102 0, F 533 0, F 493 0)"},
      {"F 496 1", "T silentcase\nF 2 W\nF 114 8\n", "picks the lateral form of the pressure force of F 114 8 only",
       nullptr, nullptr, "(F 114 0, F 170 0)"},
      {"F 503 1", "T silentcase\nF 2 W\nF 488 1\n", "collapses the cells beside dry columns to triangles in the second grid generator of F 488 "
       "only", nullptr, nullptr, "(F 488 0)"},
      {"F 506 0", "T silentcase\nF 2 W\nF 488 1\n", "orders the pond and stability steps of the columns in the second grid generator of F 488 only",
       nullptr, nullptr, "(F 488 0)"},
      {"F 509 2", "T silentcase\nF 2 W\nF 488 1\n", "sets the thickness of the bed layer of the second grid generator under F 488 1 only", nullptr,
       nullptr, "(F 488 0)"},
      {"F 510 2", "T silentcase\nF 2 W\nF 488 1\n", "sets the exponent of the level table that the second grid generator computes under F 488 1 "
       "where no G 3 gives one, only", nullptr, nullptr, "(F 488 0, G 3 not given)"},
      {"F 511 2", "T silentcase\nF 2 W\nF 488 1\n", "sets the exponent of the levels of the bed layer in the second grid generator of F 488 only",
       nullptr, nullptr, "(F 488 0)"},
      {"F 531 1", "T silentcase\nF 2 W\nF 488 1\n", "gives the bed layer of rough columns two levels in the second grid generator of F 488 only",
       nullptr, nullptr, "(F 488 0)"},
      {"F 525 0.5", "T silentcase\nF 2 W\nF 50 1\nF 71 4\n", "bounds the buoyancy in the production of k of F 71 4 "
       "to 6 only, where the water's density varies", nullptr, nullptr, "(F 71 0, F 37 0, F 50 0)"},
      {"F 534 -0.5", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nF 71 6\n", "weighs the buoyancy in the production of "
       "k of F 71 5 and of epsilon of F 71 6 only", nullptr, nullptr, "(F 71 0, F 37 0, F 50 0)"},
      {"F 527 2", "T silentcase\nF 2 W\nF 328 1\nF 24 20\n", "scales epsilon as the turbulence models of F 24 18, 19 and 20 "
       "compute it from k only", nullptr, nullptr, "(F 24 0)"},
      {"F 520 5", "T silentcase\nF 2 W\nF 168 1\n", "sets the sweeps of the coarse levels of the column multigrid of "
       "F 168 (above 0) only", nullptr, nullptr, "(F 168 0)"},
      {"F 541 0", "T silentcase\nF 2 W\nF 168 1\n", "sets the discharge of group 1 above which the column multigrid of "
       "F 168 (above 0) accelerates the pressure correction only", nullptr, nullptr, "(F 168 0)"},
      // Held in litres, named as given.
      {"F 541 2.5", "T silentcase\nF 2 W\nF 168 1\n", "sets the discharge of group 1 above which the column multigrid "
       "of F 168 (above 0) accelerates the pressure correction only", nullptr, nullptr, "(F 168 0)"},
      {"F 526 1", "T silentcase\nF 2 W\nF 50 1\nF 71 2\n", "takes the velocity gradient of the near-bed density "
       "current in the damping of the turbulent exchange by the density stratification of F 71 1 and 2 only", nullptr,
       nullptr, "(F 71 0, F 37 0, F 50 0)"},
      {"F 528 1", "T silentcase\nF 2 W\nF 488 1\n", "corrects the level counts of the bed layer in the second grid "
       "generator of F 488 only", nullptr, nullptr, "(F 488 0)"},
      {"F 542 1", "T silentcase\nF 2 W\nF 394 1\n", "clears the pressure of the columns that the pond removal of "
       "F 394 (above 0) empties only", "F 542 2", "only 1 clears the pressure of the emptied columns", "(F 394 0)"},
      {"F 549 1", "T silentcase\nF 2 W\nF 219 1\n", "makes the pressures hydrostatic below the water surface after "
       "each flush of a diverging flow, which only F 219 above 0 makes", "F 549 2",
       "only 1 makes the pressures hydrostatic after a flush", "(F 219 0)"},
  };
  expectNamedWhereNoComputationCallsIt(classic, rows);
}

// Values that select no change, and runs whose computation does not reach a
// value, name it; the runs where it acts do not.
TEST(ControlValuesNamed, ValuesThatSelectNoChangeAreNamed) {
  const std::string classic = "T silentcase\nF 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string sediment = "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n";
  const char* const kLimiters =
      "only 1, 3, 4, 5 and 6 (first value) select a limiter of the wall law of the velocities, and 1, 2, 3, 5 and 6 "
      "(second value) one of k; the limits (third and fourth values) act only with the first value 1 or 4 and the "
      "second 1 or 2\n";
  const char* const kKennedy =
      "only a value above 0 adds a source to the w equation of the lowest cells of the columns i = 2..29 along the "
      "second grid line of j\n";
  const char* const kSections =
      "only 1 to 5 (first value) correct the fluxes of the cross-sections of block 1, and the second value acts only "
      "beside them\n";
  const char* const kCohesion =
      "only a first value above 0 gives the bed a cohesion, and only 2 (the file cohesion) or a start value (second "
      "value) other than 0 a cohesion other than 0, unless F 330 gives the cohesion by depth\n";
  const char* const kDredging =
      "a first value of 0 or below, or above 4, dredges and feeds nothing (1 to 4 do, by the file bagger, in the "
      "sediment loop of letter S), and the second value, the number of dredging events, acts only beside them\n";
  const struct {
    std::string control;
    const char* name;
    std::string said;  // empty: no warning for the data set
  } rows[] = {
      {classic + "F 397 0 0 0.1 1000\n", "F 397", std::string("F 397 0 0 0.1 1000 changes nothing: ") + kLimiters},
      {classic + "F 397 0 0 1e-06 0.1\n", "F 397", std::string("F 397 0 0 1e-06 0.1 changes nothing: ") + kLimiters},
      {classic + "F 397 10 0 0.1 0.1\n", "F 397", std::string("F 397 10 0 0.1 0.1 changes nothing: ") + kLimiters},
      {classic + "F 397 2 4 0.1 0.1\n", "F 397", std::string("F 397 2 4 0.1 0.1 changes nothing: ") + kLimiters},
      {classic + "F 397 4 0 0.1 0.1\n", "F 397", ""},
      {classic + "F 397 0 2 0.1 0.1\n", "F 397", ""},
      {classic + "F 397 6 0 0.1 0.1\n", "F 397", ""},
      {classic + "F 397 0 5 0.1 0.1\n", "F 397", ""},
      // Beside F 114 9 the coefficient weighs the bed slope with any form.
      {classic + "F 114 9\nF 355 1 0.3\n", "F 355", ""},
      {classic + "F 386 0 3\n", "F 386", std::string("F 386 0 3 changes nothing: ") + kDredging},
      {sediment + "F 386 -1 2\n", "F 386", std::string("F 386 -1 2 changes nothing: ") + kDredging},
      {classic + "F 386 1 3\n", "F 386", ""},
      {sediment + "F 386 386 0\n", "F 386", std::string("F 386 386 0 changes nothing: ") + kDredging},
      {sediment + "F 386 5 2\n", "F 386", std::string("F 386 5 2 changes nothing: ") + kDredging},
      {sediment + "F 386 4 2\n", "F 386", ""},
      {classic + "F 360 0 2.2\n", "F 360", std::string("F 360 0 2.2 changes nothing: ") + kSections},
      {classic + "F 360 10 1.1\n", "F 360", std::string("F 360 10 1.1 changes nothing: ") + kSections},
      {classic + "F 360 5 1.1\n", "F 360", ""},
      {sediment + "F 385 0 1\n", "F 385", std::string("F 385 0 1 changes nothing: ") + kCohesion},
      {sediment + "F 385 4 0\n", "F 385", std::string("F 385 4 0 changes nothing: ") + kCohesion},
      {sediment + "F 385 1 0.5\n", "F 385", ""},
      {sediment + "F 385 2 0\n", "F 385", ""},
      {classic + "F 367 0\n", "F 367", std::string("F 367 0 changes nothing: ") + kKennedy},
      {classic + "F 367 -2\n", "F 367", std::string("F 367 -2 changes nothing: ") + kKennedy},
      {classic + "F 367 0.5\n", "F 367", ""},
      // The bed change of F 255 5 shares the change by the layer stacks.
      {sediment + "F 255 5\nF 396 1\n", "F 396", "F 396 1 changes nothing: it gives the four corners of a column "
       "equal shares of its bed change in the bed change of F 255 0"},
      // The multigrid of F 168 solves the pressure correction only by K 5.
      {classic + "F 168 1\nF 374 0\n", "F 374", "F 374 0 changes nothing: it counts the relaxations of the second "
       "level of the multigrid"},
      {classic + "F 168 1\nK 5 0 0 0 11 0 0\nF 374 0\n", "F 374", ""},
      // F 94 sets F 86's least vertical distance to its second value too: its
      // default values change it from 0.001 to 0.01; an F 86 after it sets
      // all three again.
      {classic + "F 94 -0.001 0.01\nF 86 0.002\n", "F 94",
       "F 94 0.0005 0.002 changes nothing: F 86, given after it, sets the least vertical distance and both depths of "
       "the level rules again (the values named are those F 86 gives them)"},
      {classic + "F 94 -0.001 0.01\n", "F 94", ""},
      // F 113 1 is the standard form that 0 gives beside F 69's sixth value
      // 0; F 235 13 takes a face loop of its own.
      {classic + "F 113 1\n", "F 113",
       "F 113 1 changes nothing: 1 gives the face fluxes their standard form, as 0 does beside F 69's sixth value 0 "
       "(F 219 4 and above would let a fourth flush switch 0 to 7 and 1 to 0)\n"},
      {classic + "F 113 1\nF 69 0 0 0 0 0 1 0\n", "F 113", ""},
      {classic + "F 113 1\nF 219 4\n", "F 113", ""},
      {classic + "F 113 3\n", "F 113", ""},
      {classic + "F 113 3\nF 235 13\n", "F 113",
       "F 113 3 changes nothing: it selects the interpolation of the face fluxes, which F 36 11 and F 235/F 245 13 "
       "replace by rules of their own, and no computation of this run calls it (F 113 3, F 219 0, F 21 1, F 36 0, "
       "F 235/F 245 13)\n"},
      {classic + "F 94 -0.5 0.01\n", "F 94", ""},
      {classic + "F 86 0.002\nF 94 -0.001 0.01\n", "F 94", ""},
  };
  for (const auto& row : rows) {
    const CaseResult r = runControl(row.control);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    const std::string head = std::string("Warning for ") + row.name + " in control";
    EXPECT_EQ(count(r.boogie, head), row.said.empty() ? 0 : 1) << row.control << r.boogie;
    if (!row.said.empty()) EXPECT_TRUE(r.has(head + ": " + row.said)) << row.said << "\n" << r.boogie;
  }
}

// G 62 gives the reference of the surface moves (as G 6 does): only the
// classic update and the methods of the free-surface driver read it, where
// the surface is free to move. Under a lid, or under the kinematic surface
// or the level set, it changes nothing and says so; a reference cell or an
// outflow group also has a transient run read a water level on the D and N
// records of timei, which those surfaces take, and then nothing is said (a
// timei of other records reads alike without it); where a grid file is read
// the outflow group, and under F 36 2 and above the reference cell, give the
// reference column and are checked against each other, and nothing is said.
TEST(ControlValuesNamed, TheReferenceOfG62IsNamedWhereNoSurfaceMoveTakesIt) {
  const std::string warned = "Warning for G 62 in control: G 62 ";
  const char* const dRecords = "D 0 1.0 1.0 0.5\nD 100 1.0 1.0 0.5\n";
  const std::string lidTransient = "F 2 W\nK 2 0 0\nF 33 1 10\n";
  const struct {
    const char* name;
    std::string control;
    const char* timei;    // the timei file beside the control file (nullptr: none)
    const char* context;  // nullptr: no G 62 warning of the table
  } rows[] = {
      {"relaxation under a lid", "F 2 W\nK 2 0 0\nG 62 0 0 0 0 0.2 0.01\n", nullptr, "(K 2 second value 0, F 36 0)"},
      {"outflow group under a lid, F 36 2", "F 2 W\nK 2 0 0\nF 36 2\nF 91 21 6\nG 62 0 0 1 0 0.1 0.01\n", nullptr,
       "(K 2 second value 0, F 36 2)"},
      {"kinematic surface", "F 2 W\nF 36 11\nF 179 0 0\nF 33 1 10\nG 62 0 0 0 1 0.1 0.01\n", nullptr,
       "(K 2 second value 1, F 36 11)"},
      {"kinematic surface at the groups", "F 2 W\nF 36 19\nF 179 0 0\nF 33 1 10\nG 62 0 0 0 0 0.1 0.02\n", nullptr,
       "(K 2 second value 1, F 36 19)"},
      {"level set", "F 2 W\nF 36 50\nF 33 1 10\nG 62 0 1 0 0 0.1 0.01\n", nullptr, "(K 2 second value 1, F 36 50)"},
      {"kinematic surface, timei without a level column asked",
       "F 2 W\nF 36 16\nF 179 0 0\nF 33 1 10\nG 62 0 0 0 0 0.2 0.01\n", dRecords, "(K 2 second value 1, F 36 16)"},
      {"kinematic surface, outflow group asks timei for levels",
       "F 2 W\nF 36 16\nF 179 0 0\nF 33 1 10\nG 62 0 0 1 0 0.1 0.01\n", dRecords, nullptr},
      {"outflow group under a lid, timei of print points only", lidTransient + "G 62 0 0 1 0 0.1 0.01\n",
       "O 0 1 z 10 3\n", "(K 2 second value 0, F 36 0)"},
      {"outflow group under a lid, timei of H records, which carry their levels anyway",
       lidTransient + "G 62 0 0 1 0 0.1 0.01\n", "H 0 1.0 0.5\nH 100 1.0 0.5\n", "(K 2 second value 0, F 36 0)"},
      {"outflow group under a lid, a steady run with D records", "F 2 W\nK 2 0 0\nG 62 0 0 1 0 0.1 0.01\n", dRecords,
       "(K 2 second value 0, F 36 0)"},
      {"outflow group under a lid, D records carry a level", lidTransient + "G 62 0 0 1 0 0.1 0.01\n", dRecords,
       nullptr},
      {"outflow group under a lid, N records carry a level", lidTransient + "G 62 0 0 1 0 0.1 0.01\n",
       "N 0 1 1.0 0 0 0 0 0 0 0 0 0.5\nN 100 1 1.0 0 0 0 0 0 0 0 0 0.5\n", nullptr},
      {"outflow group under a lid, a grid file read", "F 2 UW\nK 2 0 0\nG 62 0 0 1 0 0.1 0.01\n", nullptr, nullptr},
      {"reference cell of the kinematic surface, a grid file read",
       "F 2 UW\nF 36 11\nF 179 0 0\nF 33 1 10\nG 62 1 0 0 0 0.1 0.01\n", nullptr, nullptr},
      {"reference cell of the kinematic surface of F 36 1, a grid file read",
       "F 2 UW\nF 36 1\nF 33 1 10\nG 62 1 0 0 0 0.1 0.01\n", nullptr, "(K 2 second value 1, F 36 1)"},
      {"classic update", "F 2 W\nF 91 21 6\nG 62 1 0 0 0 0.2 0.01\n", nullptr, nullptr},
      {"surface equation", "F 2 W\nF 36 2\nF 91 21 6\nG 62 0 0 0 0 0.2 0.01\n", nullptr, nullptr},
      {"equation of the absolute level", "F 2 W\nF 36 21\nF 91 21 6\nG 62 0 0 0 0 0.2 0.01\n", nullptr, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CaseDir d;
    d.write("control", "T silentcase\n" + row.control);
    if (row.timei != nullptr) d.write("timei", row.timei);
    d.run();
    const std::string log = d.boogie();
    EXPECT_NE(log.find("silentcase"), std::string::npos) << log;
    if (row.context == nullptr) {
      EXPECT_EQ(count(log, "Warning for G 62"), 0) << log;
      continue;
    }
    EXPECT_EQ(count(log, "Warning for G 62"), 1) << log;
    EXPECT_EQ(count(log, warned), 1) << log;
    EXPECT_EQ(count(log, " changes nothing: it gives the reference cells, the outflow groups, the relaxation and the "
                         "convergence limit of the surface moves"),
              1)
        << log;
    EXPECT_EQ(count(log, std::string("and no computation of this run calls it ") + row.context + "\n"), 1) << log;
  }
  // A reference cell under a lid is named once, by the lid's own warning.
  const CaseResult lid = runControl("T silentcase\nF 2 W\nK 2 0 0\nG 62 1 0 0 0 0.1 0.01\n");
  EXPECT_EQ(count(lid.boogie, "Warning for G 62"), 1) << lid.boogie;
  EXPECT_TRUE(lid.has("Warning for G 62 in control: the water surface is held under a lid")) << lid.boogie;
}

// F 185 3 acts under the standard wall law with the k-epsilon models, where
// its surface value of 0 leaves the eddy viscosity unbounded and the reading
// says the flow does not converge; elsewhere it changes nothing.
TEST(ControlValuesNamed, SurfaceEpsilonGradientSaysWhereItActs) {
  const std::string water = "T silentcase\nF 2 W\n";
  const char* acts = "Warning for F 185 in control: F 185 3 fixes epsilon in the top cells at the difference of the k "
                     "fluxes of the two cells below each, and at 0 where it is negative, so that the eddy viscosity "
                     "under the surface is bounded by F 88 alone: on the channel example a river's flow does not "
                     "converge with it\n";
  const char* idle = "Warning for F 185 in control: F 185 3 0.43 changes nothing: it fixes epsilon in the top cells";
  const struct {
    const char* lines;
    bool acting;
  } rows[] = {{"", true}, {"F 24 1\n", true}, {"F 15 11\n", true}, {"F 24 16\n", false},
              {"F 15 8\n", false}, {"F 15 5\n", false}, {"F 24 3\n", false}, {"F 305 1\n", false},
              {"F 170 1\n", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl(water + row.lines + "F 185 3 0.43\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 185"), 1) << r.boogie;
    EXPECT_EQ(r.has(acts), row.acting) << r.boogie;
    EXPECT_EQ(r.has(idle), !row.acting) << r.boogie;
  }
  EXPECT_EQ(count(runControl(water + "F 185 1 0.43\n").boogie, "Warning for F 185"), 0);
  // The fast driver applies the wall values of its own kernels: F 185 1
  // changes nothing there either, and says why.
  const CaseResult fast = runControl(water + "F 170 1\nF 185 1 0.43\n");
  EXPECT_TRUE(fast.has("Warning for F 185 in control: F 185 1 0.43 changes nothing: it fixes epsilon in the top "
                       "cells"))
      << fast.boogie;
  EXPECT_TRUE(fast.has("(the fast driver of F 170 1 applies the wall values of its own kernels)")) << fast.boogie;
}

// Under the free-surface storage of F 271 1 the faces of the pressure
// correction take the storage's coefficient: the face variants of F 184 name
// that they change nothing, the corner diagonals of 4 act; beside F 271 2,
// which keeps the plain faces, every variant acts.
TEST(ControlValuesNamed, FaceVariantsOfThePressureCorrectionUnderTheSurfaceStorageSaySo) {
  const std::string transient = "T silentcase\nF 2 W\nF 36 1\nF 33 1 10\n";
  const struct {
    const char* storage;
    const char* variant;
    bool warned;
  } rows[] = {{"F 271 1\n", "1", true},  {"F 271 1\n", "2", true}, {"F 271 1\n", "3", true},
              {"F 271 1\n", "5", true},  {"F 271 1\n", "4", false}, {"F 271 2\n", "3", false},
              {"", "3", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.storage) + "F 184 " + row.variant);
    const CaseResult r = runControl(transient + row.storage + "F 184 " + row.variant + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    const std::string v = row.variant;
    EXPECT_EQ(r.has("Warning for F 184 in control: F 184 " + v +
                    " changes nothing: the free-surface storage of F 271 1 gives every face of the pressure-correction "
                    "equation its own coefficient in place of the plain one that F 184 " + v +
                    " changes (only 4, on the diagonals of corner cells, acts beside it)\n"),
              row.warned)
        << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 184"), row.warned ? 1 : 0) << r.boogie;
  }
}

// F 366 1 takes the momentum out of the uniform inflow and the first shaped
// inflow: the reading names what it does to the first cells behind the
// inflow; where the fast driver or the logarithmic profile gives the inflow
// instead, and for values other than 1, that it changes nothing.
TEST(ControlValuesNamed, AnInflowWithoutMomentumSaysWhatItDoesOrThatItChangesNothing) {
  const std::string water = "T silentcase\nF 2 W\n";
  const std::string acts = "Warning for F 366 in control: F 366 1 gives the inflow no momentum: the water enters at rest "
                           "in the momentum equations";
  const std::string idle = "Warning for F 366 in control: F 366 1 changes nothing: it leaves the momentum out of the "
                           "uniform inflow and of the first shaped inflow of F 524, and ";
  const struct {
    const char* lines;
    std::string said;
  } rows[] = {
      {"F 366 1\n", acts},
      {"F 366 1\nF 68 1\n", acts},
      {"F 366 1\nF 202 1 0.05\nF 524 1 6\n", acts},
      {"F 366 1\nF 170 1\n", idle + "the fast driver of F 170 gives every inflow its momentum in an inflow pass of its "
                                     "own\n"},
      {"F 366 1\nF 202 1 0.05\n", idle + "the logarithmic inflow profile of F 202 takes the place of the uniform "
                                         "inflow\n"},
      {"F 366 2\n", "Warning for F 366 in control: F 366 2 changes nothing: only 1 leaves the momentum of the inflow "
                     "out\n"},
      {"F 366 0\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl(water + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 366"), row.said.empty() ? 0 : 1) << r.boogie;
    if (!row.said.empty()) EXPECT_TRUE(r.has(row.said)) << r.boogie;
  }
}

// Grid sequencing makes K 1 passes of up to 300 outer iterations on each
// level: a steady flow that the reading foretells will not converge runs them
// all, and the reading says what that costs, with the first data set that
// foretold it. Where grid sequencing does not compute the flow (a transient
// flow, the modular driver) or nothing foretells, it says nothing.
TEST(ControlValuesNamed, GridSequencingOfAFlowForetoldNotToConvergeSaysWhatItMayRun) {
  const std::string water = "T silentcase\nF 2 W\nK 1 6000\n";
  const std::string head = "Warning for F 152 in control: grid sequencing (F 152 ";
  const struct {
    const char* lines;
    std::string said;
  } rows[] = {
      {"F 544 0 1\nF 152 2\n", head + "2) makes K 1 = 6000 passes of up to 300 outer iterations on each of its "
                                      "levels, and the reading foretells above (F 544) that this flow does not "
                                      "converge: letter W may run all of them, up to 1800000 outer iterations of "
                                      "the real grid, where the main driver stops at 6000"},
      {"K 6 1 1 1 0 1 1\nK 3 0.8 0.8 0.8 0.2 0.7 0.7\nF 152 1\n", head + "1) makes K 1 = 6000 passes"},
      {"F 88 0\nF 544 0 1\nF 152 2\n", "foretells above (F 88) that"},
      {"F 544 0 1\n", ""},
      {"F 152 2\n", ""},
      {"F 544 0 1\nF 152 2\nF 33 10 20\n", ""},
      {"F 544 0 1\nF 152 2\nF 328 1\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl(water + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, head), row.said.empty() ? 0 : 1) << r.boogie;
    if (!row.said.empty()) EXPECT_TRUE(r.has(row.said)) << r.boogie;
  }
}

// The hydrostatic and the depth-averaged drivers never call the free-surface
// driver: in a flow of letter W under them the variants of the classic
// update, the reference of F 416 and the tail of a move change nothing, and
// each says so with the driver; under the main driver they act.
TEST(ControlValuesNamed, SurfaceMoveOptionsUnderADriverThatMovesNoSurfaceSaySo) {
  const std::string classic = "T silentcase\nF 2 W\nG 6 1 0 2 0.1 1.0\nF 91 21 6\n";
  const std::string kept = " driver of F 68 ";
  const struct {
    const char* lines;
    std::string said;
  } rows[] = {
      {"F 68 1\nF 143 1\n", "Warning for F 143 in control: F 143 1 changes nothing: the regression acts only in the "
                             "classic update of the surface, and the hydrostatic driver of F 68 1 does not move the "
                             "surface of the flow of letter W\n"},
      {"F 68 3\nF 480 1\n", "Warning for F 480 in control: F 480 1 changes nothing: the unrelaxed update acts only in "
                             "the classic update of the surface, and the depth-averaged driver of F 68 3 does not move "
                             "the surface of the flow of letter W\n"},
      {"F 68 1\nF 416 2\n", "Warning for F 416 in control: F 416 2 takes the reference level and pressure of the "
                             "surface moves from the outflow discharge group that G 6 names as its third value, and "
                             "the hydrostatic driver of F 68 1, which computes the flow of letter W, does not call the "
                             "free-surface driver, whose moves alone take a reference: F 416 changes nothing."},
      {"F 68 3\nF 477 1\n", "G 6 first value 1, F 68 3, which moves no surface)\n"},
      {"F 143 1\n", ""},
      {"F 480 1\n", ""},
      {"F 416 2\n", ""},
      {"F 477 1\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl(classic + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    const std::string option = std::string(row.lines).find("F 68") == 0 ? std::string(row.lines).substr(7, 5)
                                                                        : std::string(row.lines).substr(0, 5);
    EXPECT_EQ(count(r.boogie, "Warning for " + option), row.said.empty() ? 0 : 1) << r.boogie;
    if (!row.said.empty()) EXPECT_TRUE(r.has(row.said)) << r.boogie;
    EXPECT_EQ(r.has(kept), !row.said.empty()) << r.boogie;
  }
}

// Switches read by one computation each: given in a run that does not
// compute it, each says that it changes nothing, what it needs and what the
// run has instead; in a run that computes it (the title stands in the log:
// the reading went past the check), nothing; a value that selects no change
// there says why.
TEST(ControlValuesNamed, ASwitchOfOneComputationGivenWithoutItSaysSo) {
  const std::string water = "T silentcase\nF 2 W\n";
  const std::string loop = "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n";
  const std::string layers = "T silentcase\nF 2 S\nF 33 1 10\nF 37 3\nF 134 3\n";
  const std::string moving = "T silentcase\nF 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string twoSizes =
      "T silentcase\nF 2 S\nF 33 1 10\nF 37 2\nF 79 0 2\nS 1 0.001 0.1\nS 2 0.0003 0.04\nN 0 1 0.5\nN 0 2 0.5\n";
  const struct {
    const char* option;
    std::string without;    // a run that does not compute what reads it
    const char* said;       // the warning there, after "Warning for <name> in control: "
    std::string with;       // a run that computes it
    const char* noChange;   // nullptr, or a value that selects no change in `with`
    const char* noChangeWhy;
  } rows[] = {
      {"F 426 3", water + "F 328 1\n",
       "F 426 3 changes nothing: it filters the pressures of the water columns of block 1 after the pressure "
       "correction of the main flow driver only, and no computation of this run calls it (F 328 1, F 170 0, F 152 0, "
       "F 68 0, run letters W)",
       // computed, and against pressures that hold the weight of the water
       water + "F 181 1\n", "F 426 4", "F 426 4 changes nothing: selects no filter (1 to 3 do)"},
      // F 185 1 acts under the standard and, with model 16, the smooth and
      // mixed laws (3: see SurfaceEpsilonGradientSaysWhereItActs).
      {"F 185 1 0.43", water + "F 24 3\n",
       "F 185 1 0.43 changes nothing: it fixes epsilon in the top cells among the wall values of the epsilon "
       "equation of the wall laws of F 15: 1 under the standard law (F 15 0, 11) with the k-epsilon models and model "
       "16, and under 5 and 19 with model 16; 3 under the standard law with the k-epsilon models only, and no "
       "computation of this run calls it (F 24 3, F 15 0, F 305 0)",
       water, "F 185 2 0.43", "F 185 2 0.43 changes nothing: selects no surface value (1 and 3 do)"},
      {"F 185 1 0.43", water + "F 15 5\n", "F 185 1 0.43 changes nothing: it fixes epsilon in the top cells",
       water + "F 15 5\nF 24 16\n", nullptr, nullptr},
      {"F 185 1 0.43", water + "F 24 4\nF 34 0.01\n", "F 185 1 0.43 changes nothing: it fixes epsilon",
       water + "F 15 11\n", "F 185 0 0.86", "F 185 0 0.86 changes nothing: selects no surface value (1 and 3 do)"},
      // (F 258 above 0 is refused where a flow is computed: letter K alone.)
      {"F 437 1", "T silentcase\nF 2 K\nF 258 100\n",
       "F 437 1 changes nothing: it sets the pressure of the corner columns of block 1 in the corrections after the "
       "pressure correction, which F 258 above 0 leaves out, and no computation of this run calls it (F 258 100)",
       water, nullptr, nullptr},
      {"F 439 1", loop + "K 2 0 0\n",
       "F 439 1 changes nothing: it raises the boundary levels of the timei series by the deposition depths where a "
       "surface method moves the surface, and writes those depths into the dune file of F 370 of letter S, only, and "
       "no computation of this run calls it (K 2 second value 0, F 370 0, run letters S)",
       loop, nullptr, nullptr},
      {"F 439 4", loop + "K 2 0 0\n", "F 439 4 changes nothing: it raises the boundary levels",
       loop + "K 2 0 0\nF 370 10 2 5 3 1\n", nullptr, nullptr},
      {"F 443 1", loop,
       "F 443 1 changes nothing: it selects the layout of the file fracres, which only letter O reads, and no "
       "computation of this run calls it (run letters S)",
       "T silentcase\nF 2 OS\nF 33 1 10\nF 37 1\n", "F 443 2",
       "F 443 2 changes nothing: only 1 selects the records of fractions alone (0 reads whole records)"},
      {"F 398 6", loop,
       "F 398 6 changes nothing: it sets the grain roughness (times d90) only of the roughness that F 90 2 to 6 take "
       "from the bed forms in a sediment computation (run letter S or I) and of the bed-form share of the bed shear "
       "of F 499 1, and no computation of this run calls it (F 90 0, F 499 0, run letters S)",
       loop + "F 90 6\n", nullptr, nullptr},
      {"F 398 0", water + "F 90 2\n", "F 398 0 changes nothing: it sets the grain roughness",
       water + "F 499 1\n", nullptr, nullptr},
      {"F 398 0", loop + "F 90 7\n",
       "F 398 0 changes nothing: it sets the grain roughness (times d90) only of the roughness that F 90 2 to 6 take "
       "from the bed forms in a sediment computation (run letter S or I) and of the bed-form share of the bed shear "
       "of F 499 1, and no computation of this run calls it (F 90 7, F 499 0, run letters S)",
       loop + "F 90 2\n", nullptr, nullptr},
      {"F 417 1", water,
       "F 417 1 changes nothing: it acts only in a sediment computation (the time loop of run letter S, or the bed "
       "concentrations of letter I) and in the output variable Z 106 of G 24, and no computation of this run calls it "
       "(run letters W, no Z 106 in G 24)",
       loop, nullptr, nullptr},
      {"F 417 2", water + "G 24 1 V 0 0\n", "F 417 2 changes nothing: it acts only in a sediment computation",
       water + "G 24 2 V 0 0 Z 106 0 0\n", nullptr, nullptr},
      {"F 444 1", moving + "F 371 24 0 0\n",
       "F 444 1 changes nothing: it sets the base level of the fastest row of each cross-section only in the "
       "grid-split prevention of F 371 12 to 23, which keeps the levels in the moves of the free-surface driver (F 36 "
       "0 with a reference cell on G 6, 2..10, 21 and 30, where K 2 lets the surface move) and, with a third value "
       "above 0, in the bed changes of the sediment loop (letter S), and no computation of this run calls it (F 371 "
       "first value 24, F 36 0",
       moving + "F 371 23 0 0\n", "F 444 3",
       "F 444 3 changes nothing: only 1 and 2 take the corner bed levels into the base level (other values take the "
       "bottom of the cell, as 0 does)"},
      {"F 444 2", moving + "F 371 11 0 0 1\n", "F 444 2 changes nothing: it sets the base level",
       moving + "F 371 12 0 0\n", nullptr, nullptr},
      {"F 423 1", moving + "F 371 47 0 0\n",
       "F 423 1 changes nothing: it acts only in the deep path of the grid-split prevention of F 371 48 and above, "
       "which keeps the levels in the moves of the free-surface driver (F 36 0 with a reference cell on G 6, 2..10, "
       "21 and 30, where K 2 lets the surface move) and, with a third value above 0, in the bed changes of the "
       "sediment loop (letter S), and no computation of this run calls it (F 371 first value 47, F 36 0",
       moving + "F 371 48 0 0\n", nullptr, nullptr},
      {"F 423 3", loop + "F 371 48 0 0\n", "F 423 3 changes nothing: it acts only in the deep path",
       loop + "F 371 48 0 1\n", nullptr, nullptr},
      {"F 449 3 7", water,
       "F 449 3 7 changes nothing: it picks the bed-layer sections written after the 3-D ParaView file (F 329 sixth "
       "value 1, or F 48 10 and 90) only with more than two bed layers (F 134 above 2), and no computation of this "
       "run calls it (F 329 sixth value 0, F 48 0, F 134 2)",
       layers + "F 329 1 1 0 0 0 1\n", "F 449 -10 0",
       "F 449 -10 0 changes nothing: a second value of 0 writes the middle row, as 0 0 does, and so do the rows from "
       "0 or below up to 1 (row 1 has no section)"},
      {"F 449 3 7", water + "F 329 1 1 0 0 0 1\n",
       "F 449 3 7 changes nothing: it picks the bed-layer sections written after the 3-D ParaView file (F 329 sixth "
       "value 1, or F 48 10 and 90) only with more than two bed layers (F 134 above 2), and no computation of this "
       "run calls it (F 329 sixth value 1, F 48 0, F 134 2)",
       layers + "F 48 10\n", nullptr, nullptr},
      {"F 449 -10 -10", layers, "F 449 -10 -10 changes nothing: it picks the bed-layer sections",
       layers + "F 48 90\n", nullptr, nullptr},
      // Rows 0 to 1 write the middle row alone (row 1 has no section); 0 to 2
      // add row 2.
      {"F 449 0 2", water, "F 449 0 2 changes nothing: it picks the bed-layer sections",
       layers + "F 329 1 1 0 0 0 1\n", "F 449 0 1",
       "F 449 0 1 changes nothing: a second value of 0 writes the middle row, as 0 0 does, and so do the rows from 0 "
       "or below up to 1 (row 1 has no section)"},
      {"F 449 -3 2", water, "F 449 -3 2 changes nothing: it picks the bed-layer sections",
       layers + "F 48 10\n", "F 449 -3 1",
       "F 449 -3 1 changes nothing: a second value of 0 writes the middle row, as 0 0 does, and so do the rows from "
       "0 or below up to 1 (row 1 has no section)"},
      {"F 471 1", loop,
       "F 471 1 changes nothing: it rebuilds the corner bed levels from the first grid, the summed bed change and the "
       "change of the slides before each bed change of the sediment loop (letter S), beside the mud layer of F 236 "
       "only, and no computation of this run calls it (F 236 0, run letters S)",
       loop + "F 236 2 0.001 1 0.8\n", "F 471 2", "F 471 2 changes nothing: only 1 rebuilds the corner bed levels"},
      {"F 471 1", water + "F 236 2 0.001 1 0.8\n",
       "F 471 1 changes nothing: it rebuilds the corner bed levels from the first grid, the summed bed change and the "
       "change of the slides before each bed change of the sediment loop (letter S), beside the mud layer of F 236 "
       "only, and no computation of this run calls it (F 236 2, run letters W)",
       loop + "F 236 2 0.001 1 0.8\n", nullptr, nullptr},
      {"F 475 1", water,
       "F 475 1 changes nothing: it sets the friction of the backwater curve, which only letter Q, F 36 30, F 477 "
       "above 0 and F 36 4 with F 343 30 compute, and no computation of this run calls it (F 36 0, F 343 0, F 477 0, "
       "run letters W)",
       "T silentcase\nF 2 QW\n", nullptr, nullptr},
      {"F 475 2", water, "F 475 2 changes nothing: it sets the friction of the backwater curve",
       water + "F 477 1\n", nullptr, nullptr},
      {"F 504 1.2", water,
       "F 504 1.2 changes nothing: it spreads the upper cells of the sub-bed block over the sliding layer, which only "
       "the sub-bed block of the slides of F 236 2 and above (not 3) or of F 262 has where F 289's second value is 0, "
       "and no computation of this run calls it (F 236 0, F 262 0, F 289 second value 0)",
       water + "F 236 2 0.001 1 0.8\n", nullptr, nullptr},
      {"F 504 1.2", water + "F 236 2 0.001 1 0.8\nF 289 0 1 0 0\n",
       "F 504 1.2 changes nothing: it spreads the upper cells of the sub-bed block over the sliding layer",
       water + "F 262 1 5.3e-6\n", nullptr, nullptr},
      {"F 505 0.03", water,
       "F 505 0.03 changes nothing: it sets the slope of the constant-slope gravity that F 181 4 adds to the u "
       "equation, and not beside the mud layer of F 236, and no computation of this run calls it (F 181 0, F 236 0)",
       water + "F 181 4\n", nullptr, nullptr},
      // The default slope 0.015 adds a force, which 0 takes away.
      {"F 505 0", water,
       "F 505 0 changes nothing: it sets the slope of the constant-slope gravity that F 181 4 adds to the u "
       "equation, and not beside the mud layer of F 236, and no computation of this run calls it (F 181 0, F 236 0)",
       water + "F 181 4\n", nullptr, nullptr},
      {"F 505 0.03", water + "F 181 4\nF 236 2 0.001 1 0.8\n",
       "F 505 0.03 changes nothing: it sets the slope of the constant-slope gravity that F 181 4 adds to the u "
       "equation, and not beside the mud layer of F 236, and no computation of this run calls it (F 181 4, F 236 2)",
       water + "F 181 4\n", nullptr, nullptr},
      {"F 201 1 4 2", water,
       "F 201 1 4 2 changes nothing: it gives the counts of the vegetation file vegdata (variables, levels and time "
       "levels), which only the vegetation of F 115 above 0 reads, and no computation of this run calls it (F 115 0)",
       water + "F 115 1\n", nullptr, nullptr},
      // F 214 to 216: the side erosion of the bank cells of van Rijn's bed
      // concentrations (letter I, or the sediment loop under F 10 R).
      {"F 214 1 0 0 0.5 0", water,
       "F 214 1 0 0 0.5 0 changes nothing: it acts only in the side erosion of the bank cells (bed cells beside a dry "
       "column) of van Rijn's bed concentrations, which letter I and the sediment loop (letter S) under F 10 R "
       "compute, and no computation of this run calls it (F 10 R, run letters W)",
       loop, "F 214 0 0 0 0.5 0",
       "F 214 0 0 0 0.5 0 changes nothing: only a first value above 0 scales the shear and the concentration of the "
       "bank cells, and only by a coefficient (third to fifth value) other than 0 (beside F 90 6 without F 215 it also "
       "leaves out the grain share of the shear)"},
      {"F 214 2 0 0.5 0 0", loop + "F 10 E\n",
       "F 214 2 0 0.5 0 0 changes nothing: it acts only in the side erosion", "T silentcase\nF 2 IW\nF 10 E\n",
       "F 214 2 0 0 0 0",
       "F 214 2 0 0 0 0 changes nothing: only a first value above 0 scales the shear and the concentration of the "
       "bank cells, and only by a coefficient (third to fifth value) other than 0 (beside F 90 6 without F 215 it also "
       "leaves out the grain share of the shear)"},
      {"F 214 1 0 0 0 0", loop + "F 90 6\nF 215 1 0\n", "F 214 1 0 0 0 0 changes nothing: only a first value above 0",
       loop + "F 90 6\n", nullptr, nullptr},
      {"F 215 1 0.5", water,
       "F 215 1 0.5 changes nothing: it acts only in the side erosion of the bank cells (bed cells beside a dry "
       "column) of van Rijn's bed concentrations, which letter I and the sediment loop (letter S) under F 10 R "
       "compute, and no computation of this run calls it (F 10 R, run letters W)",
       loop, "F 215 10 0.5",
       "F 215 10 0.5 changes nothing: only 1 and 2 scale the shear of the bank cells by the angle of the flow (other "
       "values above 0 act only beside F 90 6 without F 214, where they leave out the grain share of the shear)"},
      {"F 215 10 0.5", loop + "F 90 6\nF 214 1 0 0 0 0\n", "F 215 10 0.5 changes nothing: only 1 and 2",
       loop + "F 90 6\n", "F 215 0 0.5",
       "F 215 0 0.5 changes nothing: only 1 and 2 scale the shear of the bank cells by the angle of the flow (other "
       "values above 0 act only beside F 90 6 without F 214, where they leave out the grain share of the shear)"},
      {"F 216 1 0", water,
       "F 216 1 0 changes nothing: it acts only in the side erosion of the bank cells (bed cells beside a dry column) "
       "of van Rijn's bed concentrations, which letter I and the sediment loop (letter S) under F 10 R compute, and no "
       "computation of this run calls it (F 10 R, run letters W)",
       loop, "F 216 0 1", "F 216 0 1 changes nothing: only a first value above 0 adds the concentration of the bank "
       "slope"},
      {"F 208 1", water,
       "F 208 1 changes nothing: it takes the time term of a transient run (F 33 with a time step above 1e-08 s) to "
       "second order only, and no computation of this run calls it (F 33 1e-20 s)",
       water + "F 33 1 10\n", "F 208 -1",
       "F 208 -1 changes nothing: only a value above 0 takes the time term to second order"},
      // F 162: the least mean corner depth of the level rules of F 64 13 and
      // 112 and of F 529 1.
      {"F 162 0.5", water,
       "F 162 0.5 changes nothing: it gives the least mean corner depth of a water column only to the grid rules of "
       "F 64 13 (a column that had no cells before) and F 64 112 and to the rule of F 529 1 (a newly wet column), "
       "and no computation of this run calls it (F 64 11, F 529 0)",
       water + "F 64 13\n", nullptr, nullptr},
      {"F 162 0.5", water + "F 64 111\n", "F 162 0.5 changes nothing: it gives the least mean corner depth",
       water + "F 64 112\n", nullptr, nullptr},
      {"F 162 0.5", water + "F 529 2\n", "F 162 0.5 changes nothing: it gives the least mean corner depth",
       water + "F 529 1\n", nullptr, nullptr},
      // F 172 scales the shear of van Rijn's bed concentrations alone.
      {"F 172 1 2 2.3", loop + "F 10 E\n",
       "F 172 1 2 2.3 changes nothing: only 1 to 3 scale the shear by the bed forms, and only in van Rijn's bed "
       "concentrations (letter I, or the sediment loop under F 10 R)\n",
       loop, "F 172 10 2 2.3",
       "F 172 10 2 2.3 changes nothing: only 1 to 3 scale the shear by the bed forms, and only in van Rijn's bed "
       "concentrations (letter I, or the sediment loop under F 10 R)"},
      {"F 172 3 2 2.3", "T silentcase\nF 2 W\nF 10 E\n", "F 172 3 2 2.3 changes nothing: it acts only in a sediment",
       "T silentcase\nF 2 IW\nF 10 E\n", "F 172 0 2 2.3", "F 172 0 2 2.3 changes nothing: only 1 to 3 scale the "
       "shear by the bed forms, and only in van Rijn's bed concentrations (letter I, or the sediment loop under F 10 "
       "R)"},
      // F 204 sizes the slope window of F 182 1 and 2 alone; F 205 0 skews
      // nothing.
      {"F 204 0.5", water, "F 204 0.5 changes nothing: it acts only in a sediment computation",
       loop + "F 182 1\n", "F 204 1e-08",
       "F 204 1e-08 changes nothing: it sizes the window of the mean bed slope only in the bed-slope correction of F "
       "182 1 and 2, in van Rijn's bed concentrations (letter I, or the sediment loop under F 10 R), and only at "
       "1e-07 m or above"},
      {"F 204 0.5", loop, "F 204 0.5 changes nothing: it sizes the window", loop + "F 182 2\n", nullptr, nullptr},
      {"F 204 0.5", loop + "F 182 2\nF 10 E\n", "F 204 0.5 changes nothing: it sizes the window",
       "T silentcase\nF 2 IW\nF 182 2\nF 10 E\n", nullptr, nullptr},
      {"F 205 1 4", water, "F 205 1 4 changes nothing: it acts only in a sediment computation", loop, "F 205 0 4",
       "F 205 0 4 changes nothing: only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and below, "
       "7, 8, 10 and above 21 skew none), and no computation takes the second value then"},
      {"F 205 9 2", water, "F 205 9 2 changes nothing: it acts only in a sediment computation", loop, "F 205 10 2",
       "F 205 10 2 changes nothing: only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and below, "
       "7, 8, 10 and above 21 skew none), and no computation takes the second value then"},
      {"F 205 21 2", water, "F 205 21 2 changes nothing: it acts only in a sediment computation", loop, "F 205 7 2",
       "F 205 7 2 changes nothing: only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and below, "
       "7, 8, 10 and above 21 skew none), and no computation takes the second value then"},
      {"F 205 11 2", water, "F 205 11 2 changes nothing: it acts only in a sediment computation", loop, "F 205 22 2",
       "F 205 22 2 changes nothing: only a first value of 1 to 21 but 7, 8 and 10 skews the bed change (0 and "
       "below, 7, 8, 10 and above 21 skew none), and no computation takes the second value then"},
      // F 176: 3 and 4 weigh the diffusion by the bed-form heights.
      {"F 176 3 1", water, "F 176 3 1 changes nothing: only 1 to 4 add the diffusion of the bed forms", loop,
       "F 176 1 0", "F 176 1 0 changes nothing: "
       "only 1 to 4 add the diffusion of the bed forms, and only by a factor (second value) other than 0; 3 and 4 "
       "weigh it by the bed-form heights, which only a sediment computation (letter S or I), the bedres file of "
       "letter R and the dune search of F 552 give"},
      {"F 176 4 0.5", water, "F 176 4 0.5 changes nothing: only 1 to 4", "T silentcase\nF 2 RW\n", "F 176 0 0.5",
       "F 176 0 0.5 changes nothing: "
       "only 1 to 4 add the diffusion of the bed forms, and only by a factor (second value) other than 0; 3 and 4 "
       "weigh it by the bed-form heights, which only a sediment computation (letter S or I), the bedres file of "
       "letter R and the dune search of F 552 give"},
      {"F 513 1", water + "F 115 1\n",
       "F 513 1 changes nothing: it adds momentum at the inflow faces of discharge group 1 without vegetation (F 115 "
       "0), or shares it out over the cells under F 115 101, only, and no computation of this run calls it (F 115 1)",
       water, "F 513 1e-10", "F 513 1e-10 changes nothing: a momentum of 1e-10 or below (1e-20 under F 115 101) adds none"},
      {"F 513 1e-15", water + "F 115 1\n", "F 513 1e-15 changes nothing: it adds momentum",
       water + "F 115 101\n", nullptr, nullptr},
      {"F 532 3 0.5 1", water,
       "F 532 3 0.5 1 changes nothing: it varies the time step of the sediment loop (letter S) only, and no "
       "computation of this run calls it (run letters W)",
       loop, "F 532 0 0 1",
       "F 532 0 0 1 changes nothing: an interval (first value) of 0 keeps the time step of F 33"},
      {"G 7 1 0 0 0 0 0 0 0 0 0 0 0", water,
       "G 7 changes nothing: it counts discharge groups as outflows in the volume balance of F 287 2 to 7 only, and "
       "no computation of this run calls it (F 287 0)",
       water + "F 287 7\n", "G 7 0 0 0 0 0 0 0 0 0 0 0 0",
       "G 7 changes nothing: only a first value other than 0 counts a group as an outflow (0 counts it as an inflow, "
       "as without G 7)"},
      {"G 7 1 0 0 0 0 0 0 0 0 0 0 0", water + "F 287 8\n", "G 7 changes nothing: it counts discharge groups",
       water + "F 287 2\n", nullptr, nullptr},
      {"F 63 1", water,
       "F 63 1 changes nothing: it sets the convection scheme of the water-quality components (1, where F 50 or F 67 "
       "give some) and, where an F 37 line stands before it, of the suspended sediment of the sediment loop (letter "
       "S) only, and no computation of this run calls it (water-quality components 0, F 37 0, run letters W)",
       water + "F 50 1\n", nullptr, nullptr},
      {"F 89 0.9", water,
       "F 89 0.9 changes nothing: it bounds how far a dry corner of a shoreline column slides along an edge, in the "
       "cells of F 64 10 and in the shoreline step of the grid generator (F 102 above 0) by its edge moves (F 533 "
       "above 0) and the triangle algorithm of F 493 1 only, and no computation of this run calls it (F 64 11, F 102 "
       "0, F 533 1, F 493 0)",
       water + "F 64 10\n", nullptr, nullptr},
      {"F 89 0.9", water + "F 102 1\nF 533 0\n", "F 89 0.9 changes nothing: it bounds how far",
       water + "F 102 1\n", nullptr, nullptr},
      {"F 89 0.9", water + "F 102 1\nF 533 0\nF 64 7\n", "F 89 0.9 changes nothing: it bounds how far",
       water + "F 102 1\nF 533 0\nF 493 1\n", nullptr, nullptr},
      {"F 73 2", water,
       "F 73 2 changes nothing: it sets the drag law of the wind of F 52 only, which a wind speed above 1e-10 m/s "
       "switches on, and no computation of this run calls it (F 52 speed 0 m/s)",
       water + "F 52 5 1 0\n", nullptr, nullptr},
      {"F 74 1", water,
       "F 74 1 changes nothing: it sets where the time term of a transient run (F 33 with a time step above 1e-08 s) "
       "enters the velocity equations only, and no computation of this run calls it (F 33 1e-20 s)",
       water + "F 33 1 10\n", nullptr, nullptr},
      {"F 450 1 0.5", "T silentcase\nF 2 UW\n",
       "F 450 1 0.5 changes nothing: it sets the non-erodible level of a sediment computation (letter S or I) by the "
       "water depth less its second value under the grid of the file unstruc (letter U), where no koomin or koomink "
       "file gives that level, only, and no computation of this run calls it (run letters UW)",
       "T silentcase\nF 2 US\nF 33 1 10\nF 37 1\n", "F 450 2 0.5",
       "F 450 2 0.5 changes nothing: only a first value of 1 sets the non-erodible level by the depth"},
      {"F 450 1 0.5", loop, "F 450 1 0.5 changes nothing: it sets the non-erodible level",
       "T silentcase\nF 2 UI\n", nullptr, nullptr},
      {"F 456 1", water + "F 102 1\n",
       "F 456 1 changes nothing: it moves the dry corner of a shoreline column between two shallow ones towards their "
       "middle only in the triangle algorithm of F 493 1 of the shoreline step of the grid generator (F 102 above 0), "
       "and no computation of this run calls it (F 64 11, F 102 1, F 533 1, F 493 0)",
       water + "F 102 1\nF 493 1\n", nullptr, nullptr},
      {"F 456 2", water + "F 493 1\n", "F 456 2 changes nothing: it moves the dry corner",
       water + "F 102 1\nF 493 1\n", nullptr, nullptr},
      {"F 460 1", loop,
       "F 460 1 changes nothing: it smooths the roughness of the bed cells that F 90 2 and above take from the bed "
       "forms only, and no computation of this run calls it (F 90 0)",
       loop + "F 90 2\n", "F 460 3", "F 460 3 changes nothing: only 1 and 2 smooth the roughness of the bed cells"},
      {"F 465 100 200", water,
       "F 465 100 200 changes nothing: it counts the sweeps of the strain equations of the slide location only "
       "(letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4, the slide block of F 236 3), and "
       "no computation of this run calls it (run letters W, F 248 0, F 289 0, F 236 0)",
       water + "F 289 5 0 0 0\n", nullptr, nullptr},
      {"F 465 200 10", "T silentcase\nF 2 WN\nF 248 1\n", "F 465 200 10 changes nothing: it counts the sweeps",
       "T silentcase\nF 2 WN\nF 248 2\n", nullptr, nullptr},
      // (F 482 1 in a transient run is named by a warning of its own: see
      // ControlWarnings.ValuesThatCannotWorkOnTheChannelAreNamedBeforeTheFlow.)
      {"F 482 2", water,
       "F 482 2 changes nothing: it leaves out the time term (1) or the pseudo-time term of F 292 1 and 5 (2) of a "
       "transient run (F 33 with a time step above 1e-08 s) only, and no computation of this run calls it (F 33 1e-20 "
       "s)",
       water + "F 33 1 10\nF 292 1 1\n", nullptr, nullptr},
      {"F 482 2", water + "F 33 1 10\nF 292 2 1\n", "F 482 2 changes nothing: only 1 leaves out the time term",
       water + "F 33 1 10\nF 292 5 1\n", "F 482 3",
       "F 482 3 changes nothing: only 1 leaves out the time term (outside a mud layer), and 2 only the pseudo-time "
       "term of F 292 1 and 5"},
      {"F 484 1", loop,
       "F 484 1 changes nothing: it sets how the pick-up of each grain size takes the fractions only in the "
       "suspended-load solver of several grain sizes under F 37 2 in the sediment loop (letter S), and no computation "
       "of this run calls it (F 37 1, 1 grain size, run letters S)",
       twoSizes, "F 484 4", "F 484 4 changes nothing: only 1 to 3 change how the pick-up takes the fractions"},
      {"F 484 2", "T silentcase\nF 2 S\nF 33 1 10\nF 37 2\n", "F 484 2 changes nothing: it sets how the pick-up",
       twoSizes, nullptr, nullptr},
      {"F 487 2", water,
       "F 487 2 changes nothing: it sets the vertical pressure term of the corrected pressure-gradient scheme of F 114 "
       "8 only, which the fast driver of F 170 does not take, and no computation of this run calls it (F 114 0, F 170 "
       "0)",
       water + "F 114 8\n", nullptr, nullptr},
      {"F 491 0.5", water,
       "F 491 0.5 changes nothing: it sets the share of the deepest inflow depth from which the pond removal of F 394 "
       "seeds its inflow cells only, and no computation of this run calls it (F 394 0)",
       water + "F 394 1\n", nullptr, nullptr},
      // The components take 1 alone; the sediment after F 37 every value.
      {"F 63 2", water + "F 50 1\n", "F 63 2 changes nothing: it sets the convection scheme", loop, nullptr,
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.option) + " / " + row.without);
    const std::string option = row.option;
    const std::string name = option.substr(0, option.find(' ', 2));
    const std::string head = "Warning for " + name + " in control: ";
    const CaseResult unused = runControl(row.without + option + "\n");
    EXPECT_TRUE(unused.has("silentcase")) << unused.boogie;
    EXPECT_EQ(count(unused.boogie, head), 1) << unused.boogie;
    EXPECT_TRUE(unused.has(head + row.said)) << unused.boogie;
    const CaseResult taken = runControl(row.with + option + "\n");
    EXPECT_TRUE(taken.has("silentcase")) << taken.boogie;
    EXPECT_EQ(count(taken.boogie, head), 0) << taken.boogie;
    if (!row.noChange) continue;
    const CaseResult none = runControl(row.with + row.noChange + "\n");
    EXPECT_EQ(count(none.boogie, head), 1) << none.boogie;
    EXPECT_TRUE(none.has(head + row.noChangeWhy + "\n")) << none.boogie;
  }
}

// F 69 holds seven switches, each read by one computation: the density
// force of a temperature field (first and second value), the face fluxes
// (second and sixth), the corrections after the pressure correction
// (third), the vertical fluxes of the columns (fourth), the fast driver's
// pressure force (fifth) and the start temperature (seventh). A value given
// where the run computes nothing that reads it, or where it selects what 0
// selects, is named with what it needs; one that acts is not.
TEST(ControlValuesNamed, AValueOfF69ThatCannotActSaysSo) {
  const std::string temp = "F 67 1\nF 40 1\n";
  const std::string profile = "G 40 2 10 15 0 10\n";
  const std::string head = "Warning for F 69 in control: the ";
  const std::string noCall = "and no computation of this run calls it (";
  const std::string firstSame =
      "changes nothing: in the density force only 2 and 3 select a horizontal form of their own";
  const std::string secondNone = "changes nothing: only 3 (the surface-following form of the density force of a "
                                 "temperature field) and 10 and above (no pressure term in the fluxes of bottom and "
                                 "top faces) act (";
  const std::string thirdNone = "changes nothing: the corrections after the pressure correction take it";
  const std::string sixthNone = "changes nothing: a value below 0 acts only beside F 113 0 (no new face fluxes, "
                                "where 0 gives them), one above 0 beside F 113 above 8";
  const std::string seventhNone = "changes nothing: only 1 and 2 set test patterns of the start temperature";
  const struct {
    const char* name;
    std::string lines;
    std::vector<std::string> said;  // parts of the F 69 warnings, one per warning; none when empty
  } rows[] = {
      // The first value.
      {"first 4 without a temperature", "F 69 4 0 0 0 0 0 0\n",
       {head + "first value of F 69 (4) changes nothing: it selects the forms of the density force of a temperature "
               "field, which the main, the modular and the fast driver compute only with F 67 1 and components, F 40 "
               "above 0 and without F 75, " +
        noCall + "F 67 0, water-quality components 0, F 40 0, F 75 not given, F 328 0, F 170 0, F 152 0, F 68 0, F 69 second "
                 "value 0, F 64 11, G 40 0 points)\n"}},
      {"first 2 with F 40 0", "F 67 1\nF 69 2 0 0 0 0 0 0\n", {"first value of F 69 (2) changes nothing: it " }},
      {"first 2 beside F 75", temp + "F 75 5\nF 69 2 0 0 0 0 0 0\n", {"first value of F 69 (2) changes nothing: it "}},
      {"first 2 under the hydrostatic driver", temp + "F 68 1\nF 69 2 0 0 0 0 0 0\n",
       {"first value of F 69 (2) changes nothing: it "}},
      {"first 2 under the fast driver", temp + "F 68 1\nF 170 1\nF 69 2 0 0 0 0 0 0\n", {}},
      {"first 2, the column-mean form", temp + "F 69 2 0 0 0 0 0 0\n", {}},
      {"first 3 beside the surface-following form", temp + "F 69 3 3 0 0 0 0 0\n",
       {"first value of F 69 (3) " + firstSame}},
      {"first 4 without the level-wise form", temp + "F 69 4 0 0 0 0 0 0\n",
       {"first value of F 69 (4) " + firstSame}},
      {"first 4 leaves out the level-wise form", temp + "F 64 0\nF 69 4 0 0 0 0 0 0\n", {}},
      {"first 1 without a start profile", temp + "F 64 0\nF 69 1 0 0 0 0 0 0\n",
       {"first value of F 69 (1) " + firstSame}},
      {"first 1 damps the vertical motion", temp + profile + "F 69 1 0 0 0 0 0 0\n", {}},
      {"first -1 with a start profile", temp + profile + "F 64 0\nF 69 -1 0 0 0 0 0 0\n",
       {"first value of F 69 (-1) " + firstSame}},
      // The second value.
      {"second 5", "F 69 0 5 0 0 0 0 0\n", {"second value of F 69 (5) " + secondNone}},
      {"second 3 without a temperature", "F 69 0 3 0 0 0 0 0\n", {"second value of F 69 (3) changes nothing: it "}},
      {"second 3, the surface-following form", temp + "F 69 0 3 0 0 0 0 0\n", {}},
      {"second 10", "F 69 0 10 0 0 0 0 0\n", {}},
      {"second 10 beside F 113 8", "F 113 8\nF 69 0 10 0 0 0 0 0\n",
       {"second value of F 69 (10) changes nothing: it acts as 3 in the density force"}},
      {"second 10 beside F 113 8 with flushes", "F 113 8\nF 219 4\nF 69 0 10 0 0 0 0 0\n", {}},
      {"second 10 beside F 235 13", "F 235 13\nF 69 0 10 0 0 0 0 0\n",
       {"second value of F 69 (10) changes nothing: it "}},
      {"second 10 beside F 113 9 and the density form", "F 113 9\nF 69 0 10 0 0 0 1 0\n", {}},
      {"second 10 under F 113 7", "F 113 7\nF 69 0 10 0 0 0 0 0\n", {}},
      // the depth-averaged drivers set the fluxes of bottom and top faces
      {"second 10 under the hydrostatic driver", "F 68 1\nF 69 0 10 0 0 0 0 0\n",
       {"second value of F 69 (10) changes nothing: it acts as 3 in the density force"}},
      {"second 10 under the depth-averaged driver", "F 68 3\nF 69 0 10 0 0 0 0 0\n",
       {"second value of F 69 (10) changes nothing: it acts as 3 in the density force"}},
      {"second 10 under grid sequencing beside F 68 1", "F 68 1\nF 152 2\nF 69 0 10 0 0 0 0 0\n", {}},
      {"second 10 beside F 21 0", "F 113 7\nF 21 0\nF 69 0 10 0 0 0 0 0\n",
       {"second value of F 69 (10) changes nothing: it "}},
      // The third value.
      {"third 1 under F 157 0", "F 69 0 0 1 0 0 0 0\n", {}},
      {"third 3 under F 157 6", "F 157 6\nF 69 0 0 3 0 0 0 0\n", {"third value of F 69 (3) " + thirdNone}},
      {"third 1 under F 157 6", "F 157 6\nF 69 0 0 1 0 0 0 0\n", {}},
      {"third 1 under F 157 7", "F 157 7\nF 69 0 0 1 0 0 0 0\n", {"third value of F 69 (1) " + thirdNone}},
      {"third 3 under F 157 1", "F 157 1\nF 69 0 0 3 0 0 0 0\n", {}},
      {"third 3 under F 157 1, damped", "F 157 1\nF 291 0 0 1\nF 69 0 0 3 0 0 0 0\n",
       {"third value of F 69 (3) " + thirdNone}},
      {"third 1 under F 157 1, damped", "F 157 1\nF 291 0 0 1\nF 69 0 0 1 0 0 0 0\n", {}},
      {"third 1 under F 157 50", "F 157 50\nF 69 0 0 1 0 0 0 0\n", {"third value of F 69 (1) " + thirdNone}},
      // The fourth value.
      {"fourth -1", "F 69 0 0 0 -1 0 0 0\n",
       {"fourth value of F 69 (-1) changes nothing: a value below 0 acts only in the hydrostatic driver (F 68 1), "
        "where it leaves the vertical fluxes of the columns as the face fluxes give them; the three-dimensional "
        "drivers take values above 0 only, and the depth-averaged driver of F 68 3, which gives every cell of a "
        "column the column's flow, none (F 328 0, F 170 0, F 152 0, F 68 0, run letters W)\n"}},
      {"fourth -1 under the hydrostatic driver", "F 68 1\nF 69 0 0 0 -1 0 0 0\n", {}},
      {"fourth -1 under the depth-averaged driver", "F 68 3\nF 69 0 0 0 -1 0 0 0\n",
       {"fourth value of F 69 (-1) changes nothing: a value below 0"}},
      {"fourth 2 under the depth-averaged driver", "F 68 3\nF 69 0 0 0 2 0 0 0\n",
       {"fourth value of F 69 (2) changes nothing: a value below 0"}},
      {"fourth 2 under the hydrostatic driver", "F 68 1\nF 69 0 0 0 2 0 0 0\n", {}},
      {"fourth 2 under the fast driver beside F 68 3", "F 68 3\nF 170 1\nF 69 0 0 0 2 0 0 0\n", {}},
      // The fifth value.
      {"fifth 1", "F 69 0 0 0 0 1 0 0\n",
       {"fifth value of F 69 (1) changes nothing: it takes the second-order end differences of the pressure force in "
        "the momentum of the fast driver (F 170) only, " +
        noCall + "F 328 0, F 170 0, F 152 0, F 68 0, run letters W)\n"}},
      {"fifth 1 under the fast driver", "F 170 1\nF 69 0 0 0 0 1 0 0\n", {}},
      {"fifth 1 beside the modular driver", "F 170 1\nF 328 1\nF 69 0 0 0 0 1 0 0\n",
       {"fifth value of F 69 (1) changes nothing: it "}},
      // The sixth value.
      {"sixth 1", "F 69 0 0 0 0 0 1 0\n", {}},
      {"sixth 1 under F 113 3", "F 113 3\nF 69 0 0 0 0 0 1 0\n",
       {"sixth value of F 69 (1) changes nothing: it selects the density-gradient form of the face fluxes (above 0) "
        "or no new face fluxes (below 0), which the face-flux rule takes only under F 113 0 or above 8 (F 219 4 and "
        "above let a fourth flush switch F 113 to 0, or 0 to 7), and not under F 36 11 or F 235/F 245 13, " +
        noCall + "F 113 3, F 219 0, F 21 1, F 36 0, F 235/F 245 0)\n"}},
      {"sixth -1 under F 113 3", "F 113 3\nF 69 0 0 0 0 0 -1 0\n", {"sixth value of F 69 (-1) changes nothing: it "}},
      {"sixth 1 under F 113 3 with flushes", "F 113 3\nF 219 4\nF 69 0 0 0 0 0 1 0\n", {}},
      {"sixth 1 under F 113 3 with three flushes", "F 113 3\nF 219 3\nF 69 0 0 0 0 0 1 0\n",
       {"sixth value of F 69 (1) changes nothing: it "}},
      {"sixth 1 beside F 235 13", "F 235 13\nF 69 0 0 0 0 0 1 0\n", {"sixth value of F 69 (1) changes nothing: it "}},
      {"sixth 1 under F 113 9", "F 113 9\nF 69 0 0 0 0 0 1 0\n", {}},
      {"sixth 1 beside F 21 0", "F 21 0\nF 69 0 0 0 0 0 1 0\n", {"sixth value of F 69 (1) " + sixthNone}},
      {"sixth 1 under F 113 9 beside F 21 0", "F 113 9\nF 21 0\nF 69 0 0 0 0 0 1 0\n", {}},
      // The seventh value.
      {"seventh 1 without a temperature", "F 69 0 0 0 0 0 0 1\n",
       {"seventh value of F 69 (1) changes nothing: it sets the start temperature of component 0, which only F 67 1 "
        "with components makes a temperature (1 and 2 test patterns; any other value leaves out the start profile of "
        "G 40), " +
        noCall + "F 67 0, water-quality components 0, G 40 0 points, G 41 0 profiles)\n"}},
      {"seventh 1", "F 67 1\nF 69 0 0 0 0 0 0 1\n", {}},
      {"seventh 3 without a start profile", "F 67 1\nF 69 0 0 0 0 0 0 3\n", {"seventh value of F 69 (3) " + seventhNone}},
      {"seventh 3 leaves out the start profile", "F 67 1\n" + profile + "F 69 0 0 0 0 0 0 3\n", {}},
      {"seventh 3 beside a profile of component 0", "F 67 1\n" + profile + "G 41 0 2 10 15 0 10\nF 69 0 0 0 0 0 0 3\n",
       {"seventh value of F 69 (3) " + seventhNone}},
      {"seventh 3 beside a profile of component 1", "F 50 2\nF 67 1\n" + profile +
                                                        "G 41 1 2 10 15 0 10\nF 69 0 0 0 0 0 0 3\n",
       {}},
      // Two values at once, and a run without a flow.
      {"second and fifth", "F 69 0 5 0 0 1 0 0\n",
       {"second value of F 69 (5) changes nothing: only 3", "fifth value of F 69 (1) changes nothing: it "}},
      {"no flow", "F 69 4 5 3 -1 1 0 3\n", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string letters = std::string(row.name) == "no flow" ? "F 2 Y\n" : "F 2 W\n";
    const CaseResult r = runControl("T silentcase\n" + letters + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    for (const std::string& part : row.said) {
      const std::string full = part.rfind(head, 0) == 0 ? part : head + part;
      EXPECT_EQ(count(r.boogie, full), 1) << full << "\n" << r.boogie;
    }
    EXPECT_EQ(count(r.boogie, "Warning for F 69 in control"), static_cast<int>(row.said.size())) << r.boogie;
  }
}

// Of the ten values of F 58 only the fourth (the corner rule of the
// level-set surface) and the sixth (the weight of the wall corners in the
// kinematic surface routine) are read: each other value given otherwise than
// its default says that no computation reads it, the fourth where no
// level-set surface is computed or where its 0 takes the plain mean as 1
// does, the sixth where no kinematic routine runs. F 227 and F 469 set the
// same two values, and beside them F 58 is left unnamed.
TEST(ControlValuesNamed, AValueOfF58ThatNoComputationReadsSaysSo) {
  const std::string head = "Warning for F 58 in control: the ";
  const std::string unread =
      ") changes nothing: it is read by no computation; of F 58 only the fourth value (the corner rule of the "
      "level-set surface of F 36 50) and the sixth (the weight of the wall corners in the kinematic surface "
      "routine) act\n";
  const std::string levelSet = "F 36 50\nF 33 1 10\n";
  const std::string kinematic = "F 36 1\nF 33 1 10\n";
  const struct {
    const char* name;
    std::string lines;
    std::vector<std::string> said;  // the F 58 warnings, whole or their start after head
  } rows[] = {
      {"defaults", "F 58 1 0 0 1 0.02 2 2 0 1 0\n", {}},
      {"first 0", "F 58 0 0 0 1 0.02 2 2 0 1 0\n", {"first value of F 58 (0" + unread}},
      {"second 1", "F 58 1 1 0 1 0.02 2 2 0 1 0\n", {"second value of F 58 (1" + unread}},
      {"third 1", "F 58 1 0 1 1 0.02 2 2 0 1 0\n", {"third value of F 58 (1" + unread}},
      {"fifth 0", "F 58 1 0 0 1 0 2 2 0 1 0\n", {"fifth value of F 58 (0" + unread}},
      {"seventh 5", "F 58 1 0 0 1 0.02 2 5 0 1 0\n", {"seventh value of F 58 (5" + unread}},
      {"eighth -0.0001", "F 58 1 0 0 1 0.02 2 2 -0.0001 1 0\n", {"eighth value of F 58 (-0.0001" + unread}},
      {"ninth 5", "F 58 1 0 0 1 0.02 2 2 0 5 0\n", {"ninth value of F 58 (5" + unread}},
      {"tenth 1", "F 58 1 0 0 1 0.02 2 2 0 1 1\n", {"tenth value of F 58 (1" + unread}},
      {"unread values in a kinematic run", kinematic + "F 58 0 0 0 1 0.02 2 2 0 1 1\n",
       {"first value of F 58 (0" + unread, "tenth value of F 58 (1" + unread}},
      // The corner rule of the level-set surface.
      {"fourth 0 without a level-set surface", "F 58 1 0 0 0 0.02 2 2 0 1 0\n",
       {"fourth value of F 58 (0) changes nothing: it selects the corner rule of the level-set surface of F 36 50 "
        "only, and no computation of this run calls it (F 36 0, F 236 0, F 323 0, F 37 0)\n"}},
      {"fourth 0 on a level-set surface", levelSet + "F 58 1 0 0 0 0.02 2 2 0 1 0\n",
       {"fourth value of F 58 (0) changes nothing: 0 and 1 alike take the plain mean of the column changes at each "
        "corner of the level-set surface (only F 227 2 takes the Froude-weighted mean) (F 36 50, F 236 0, F 323 0, "
        "F 37 0)\n"}},
      {"fourth 0 beside F 227 2", levelSet + "F 58 1 0 0 0 0.02 2 2 0 1 0\nF 227 2\n", {}},
      {"fourth 0 beside F 227 0", levelSet + "F 58 1 0 0 0 0.02 2 2 0 1 0\nF 227 0\n", {}},
      // The weight of the wall corners in the kinematic routine.
      {"sixth 5 without the kinematic routine", "F 58 1 0 0 1 0.02 5 2 0 1 0\n",
       {"sixth value of F 58 (5) changes nothing: it weighs the corners at a wall in the kinematic surface routine "
        "only, which moves the surface under F 36 1 and 11..19 and the mud surface of a slide (F 236 2 and above), "
        "and no computation of this run calls it (F 36 0, F 236 0, F 323 0, F 37 0)\n"}},
      {"sixth 0 on the level-set surface", levelSet + "F 58 1 0 0 1 0.02 0 2 0 1 0\n",
       {"sixth value of F 58 (0) changes nothing: it weighs the corners at a wall"}},
      {"sixth 5 in the kinematic routine", kinematic + "F 58 1 0 0 1 0.02 5 2 0 1 0\n",
       {"factor 5 on the weights of the corners at a wall (the sixth value of F 58) keeps the volume of a column's "
        "level change at 2 alone: the change of a column at a wall is swelled there, so the surface gains water"}},
      {"sixth 2 in the kinematic routine", kinematic + "F 58 0 0 0 1 0.02 2 2 0 1 0\n",
       {"first value of F 58 (0" + unread}},
      {"sixth 5 beside F 469", "F 58 1 0 0 1 0.02 5 2 0 1 0\nF 469 1\n", {}},
      {"no flow", "F 58 0 1 1 0 0 5 5 5 5 5\n", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string letters = std::string(row.name) == "no flow" ? "F 2 Y\n" : "F 2 W\n";
    const CaseResult r = runControl("T silentcase\n" + letters + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    for (const std::string& part : row.said) EXPECT_EQ(count(r.boogie, head + part), 1) << part << "\n" << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 58 in control"), static_cast<int>(row.said.size())) << r.boogie;
  }
}

// F 469 weighs the corners at a wall in the kinematic surface routine: where
// no such routine runs it changes nothing, and where one runs any factor
// but 2 damps or swells the level change of the columns at a wall, so that
// the surface loses or gains water there.
TEST(ControlValuesNamed, AWallWeightOfF469OtherThanTwoSaysTheSurfaceLosesOrGainsWater) {
  const std::string kinematic = "T silentcase\nF 2 W\nF 36 1\nF 33 1 10\n";
  const std::string head = "Warning for F 469 in control: ";
  const struct {
    std::string lines;
    const char* said;  // nullptr: no warning for F 469
  } rows[] = {
      {"T silentcase\nF 2 W\nF 469 1.5\n",
       "F 469 1.5 changes nothing: it acts only in the kinematic surface routine"},
      {kinematic + "F 469 0.9\n",
       "the factor 0.9 on the weights of the corners at a wall (F 469) keeps the volume of a column's level change at "
       "2 alone: the change of a column at a wall is damped there, so the surface loses water where it meets a wall"},
      {kinematic + "F 469 2.1\n", "the change of a column at a wall is swelled there, so the surface gains water"},
      {kinematic + "F 469 2\n", nullptr},
      {"T silentcase\nF 2 Y\nF 36 1\nF 33 1 10\nF 469 0.9\n", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl(row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, head), row.said ? 1 : 0) << r.boogie;
    if (row.said) EXPECT_TRUE(r.has(head + row.said) || r.has(row.said)) << row.said << "\n" << r.boogie;
  }
}

// The surface-height equations do not share their terms: F 36 21 weighs its
// neighbours and bounds its head slopes by the fourth value of F 246 alone,
// the limiters of F 246 act in F 36 4, 7 and 9 (4 and 7 under F 323 1), the
// masks of F 427 in the driver's F 36 4, the terms of F 283 and F 405 in the
// nine-point equations, F 352 in F 36 7 under F 323 1 and the second value of
// F 322 in the semi-implicit surface of F 36 9 under F 323 1; the first value
// of F 239 counts the sweeps of the nine-point equations, the second those
// of the four-neighbour ones; F 132 and F 148 bound the points that the
// classic update moves. A value given
// where its method is not the run's says so, named by its place where the
// data set acts by another value; where the method reads it, nothing is said.
TEST(ControlValuesNamed, ATermOfTheSurfaceHeightEquationsThatTheMethodLacksSaysSo) {
  const std::string limiters =
      " in the surface-height equations of F 36 4, 7 and 9 (of 4 and 7 under F 323 1 and in the groundwater moves of "
      "F 262 1) only; F 36 21 takes the fourth value of F 246 alone, and no computation of this run calls it ";
  const std::string reach = "F 36 21\n", second = "F 323 1\n";
  const struct {
    const char* option;
    std::string method;
    const char* said;  // the one warning naming the data set, from its name on; nullptr: none
  } rows[] = {
      {"F 246 1 0 0 100", reach, "the first value of F 246 (1) changes nothing: it limits the level difference"},
      {"F 246 0 5 0 100", reach, "the second value of F 246 (5) changes nothing: it treats a small diagonal"},
      {"F 246 0 0 -5 100", reach, "the third value of F 246 (-5) changes nothing: it selects the limiting depth"},
      {"F 246 8 0 0 100", second + "F 36 9\n", "the first value of F 246 (8) changes nothing"},
      {"F 246 0 0 0 200", reach, nullptr},
      {"F 246 1 2 3 100", "F 36 4\n", nullptr},
      {"F 246 1 2 3 100", "F 36 9\n", nullptr},
      {"F 246 1 2 3 100", second + "F 36 7\n", nullptr},
      {"F 322 1 0", reach, "F 322 1 0 changes nothing: it adds a term to the diagonal"},
      {"F 322 0 1", reach, "F 322 0 1 changes nothing: it adds a term to the diagonal"},
      {"F 322 1 0", second + "F 36 9\nF 33 1 10\n", nullptr},
      {"F 322 0 1", "F 36 4\n", "the second value of F 322 (1) changes nothing: it adds the momentum sources"},
      {"F 322 0 1", second + "F 36 9\n", nullptr},
      {"F 322 0 2", second + "F 36 9\n",
       "the second value of F 322 (2) changes nothing: only 1 adds the momentum sources (F 36 9, F 323 1, F 262 0)"},
      {"F 427 5", reach, "F 427 5 changes nothing: it masks or scales the level differences"},
      {"F 427 5", second + "F 36 4\n", "F 427 5 changes nothing: it masks or scales the level differences"},
      {"F 283 1", reach, "F 283 1 changes nothing: it adds the supercritical terms"},
      {"F 283 1", "F 36 9\n", nullptr},
      {"F 405 1", reach + "F 33 1 10\n", "F 405 1 changes nothing: it adds its time term"},
      {"F 405 1", second + "F 36 7\nF 33 1 10\n", nullptr},
      {"F 352 1 0", reach, "F 352 1 0 changes nothing: it sets the Froude numbers"},
      {"F 352 1 0", "F 36 7\n", "F 352 1 0 changes nothing: it sets the Froude numbers"},
      {"F 239 10 350", reach, "the first value of F 239 (10) changes nothing: it counts the sweeps of the nine-point"},
      {"F 239 10 10", "F 36 4\n", "the first value of F 239 (10) changes nothing: it counts the sweeps of the nine"},
      {"F 239 50 10", "F 36 8\n", "the second value of F 239 (10) changes nothing: it counts the sweeps of the four"},
      {"F 239 50 10", second + "F 36 7\n", "the second value of F 239 (10) changes nothing"},
      {"F 239 10 10", "F 36 9\n", "the second value of F 239 (10) changes nothing"},
      {"F 239 50 10", reach, nullptr},
      {"F 239 10 350", "F 36 9\n", nullptr},
      {"F 239 10 10", second + "F 36 8\n", "the second value of F 239 (10) changes nothing"},
      {"F 239 50 10", second + "F 36 9\n", nullptr},
      {"F 250 1", reach, "F 250 1 changes nothing: it takes the second reference of the free surface"},
      {"F 250 1", "F 36 8\n", "F 250 1 changes nothing: it takes the second reference of the free surface"},
      {"F 250 1", "F 36 9\n", nullptr},
      {"F 250 1", second + "F 36 8\n", nullptr},
      {"F 132 1", reach, "F 132 1 changes nothing: it bounds the depth of a point that the classic update"},
      {"F 132 1", "F 36 0\n", "F 132 1 changes nothing: it bounds the depth of a point that the classic update"},
      {"F 132 1", "F 36 2\n", nullptr},
      {"F 132 1", "G 6 1 0 0 0.1 1.0\nK 2 1 0\n", "F 132 1 changes nothing: it bounds the depth"},
      {"F 148 1", reach, "F 148 1 changes nothing: it bounds the level change of a point that the classic update"},
      {"F 148 1", "F 36 2\nF 323 2\n", "F 148 1 changes nothing: it bounds the level change"},
      {"F 148 1", second + "F 36 0\n", nullptr},
      {"F 148 1", "G 6 1 0 0 0.1 1.0\n", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.option) + " with " + row.method);
    const std::string name = std::string(row.option).substr(0, std::string(row.option).find(' ', 2));
    const CaseResult r = runControl("T silentcase\nF 2 W\nF 91 21 6\n" + row.method + row.option + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for " + name + " in control"), row.said ? 1 : 0) << r.boogie;
    if (row.said) EXPECT_EQ(count(r.boogie, "Warning for " + name + " in control: " + row.said), 1) << r.boogie;
  }
  // The limiters name the methods that build them and the run's own.
  const CaseResult r = runControl("T silentcase\nF 2 W\nF 91 21 6\nF 36 21\nF 246 1 0 0 100\n");
  EXPECT_EQ(count(r.boogie, limiters + "(F 36 21, F 323 0, F 262 0)\n"), 1) << r.boogie;
}

// The edges of the rules that name what a value needs: the shoreline step
// runs only beside an F 64 of that step, the buoyancy of F 71 only where the
// density varies and by the rules that take each factor, the level table of
// F 488 1 only where G 3 gives none; F 522 and F 524 act by their first
// value alone; F 523 acts under the shallow-water solver of letter L alone.
TEST(ControlValuesNamed, ValuesOutsideTheRuleTheyFeedSayTheyChangeNothing) {
  const struct {
    std::string lines;
    const char* dataSet;
    const char* said;  // the warning's tail, or nullptr where the value acts
    std::string letters = "W";
  } rows[] = {
      {"F 64 5\nF 102 1\nF 493 1\n", "F 493", "(F 64 5, F 102 1, F 533 1, F 493 1)\n"},
      {"F 64 40\nF 102 1\nF 493 1\n", "F 493", nullptr},
      {"F 64 100\nF 102 1\nF 533 0\n", "F 533", nullptr},
      {"F 71 4\nF 525 0.5\n", "F 525", "(F 71 4, F 37 0, F 50 0)\n"},
      {"F 24 6\nF 50 1\nF 71 3\nF 525 0.5\n", "F 525", "(F 71 3, F 37 0, F 50 1)\n"},
      {"F 50 1\nF 71 6\nF 525 0.5\n", "F 525", nullptr},
      {"F 50 1\nF 71 4\nF 534 -0.5\n", "F 534", "(F 71 4, F 37 0, F 50 1)\n"},
      {"F 50 1\nF 71 5\nF 534 -0.5\n", "F 534", nullptr},
      {"F 33 1 10\nF 37 1\nF 71 1\nF 328 1\nF 24 19\nF 527 2\n", "F 527", nullptr, "S"},
      {"F 488 2\nF 509 2\n", "F 509", "(F 488 2)\n"},
      // The hydrostatic and the depth-averaged drivers add the Coriolis
      // force without the stabiliser of F 80's second value.
      {"F 68 3\nF 80 0 1\n", "F 80",
       "the second value of F 80 (1) changes nothing: it weighs the stabiliser of the Coriolis force on the diagonal "
       "of u and v, which the main, the modular and the fast driver add; the hydrostatic and the depth-averaged "
       "drivers (F 68 1 and 3) add the force alone, and no computation of this run calls it (F 328 0, F 170 0, F 152 "
       "0, F 68 3, run letters W)\n"},
      {"F 68 1\nF 80 1e-4 0.5\n", "F 80", "(0.5) changes nothing: it weighs the stabiliser", "W"},
      {"F 33 1 10\nF 37 1\nF 68 1\nF 80 1e-4 0.5\n", "F 80", "(F 328 0, F 170 0, F 152 0, F 68 1, run letters S)\n",
       "S"},
      {"F 80 0 1\n", "F 80", nullptr},
      {"F 68 3\nF 170 1\nF 80 0 1\n", "F 80", nullptr},
      {"F 68 3\nF 328 1\nF 80 0 1\n", "F 80", nullptr},
      {"F 68 3\nF 80 1e-4 0\n", "F 80", nullptr},
      // The raise of the diagonal of F 382 is a step of the momentum
      // equations of the main and the modular driver only.
      {"F 68 1\nF 382 1\n", "F 382",
       "F 382 1 changes nothing: it raises the diagonal of the velocity equations of the cells with two lateral "
       "neighbours or fewer to that of their neighbours, which the main and the modular driver do; the hydrostatic "
       "and the depth-averaged drivers (F 68 1 and 3) and the fast driver of F 170 form their momentum equations "
       "without it, and no computation of this run calls it (F 328 0, F 170 0, F 152 0, F 68 1, run letters W)\n"},
      {"F 68 3\nF 382 2\n", "F 382", "(F 328 0, F 170 0, F 152 0, F 68 3, run letters W)\n"},
      {"F 170 1\nF 382 1\n", "F 382", "(F 328 0, F 170 1, F 152 0, F 68 0, run letters W)\n"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 382 1\n", "F 382", "(F 328 0, F 170 0, F 152 0, F 68 3, run letters S)\n",
       "S"},
      {"F 382 -1\n", "F 382", "F 382 -1 changes nothing: only a value above 0 raises the diagonal\n"},
      {"F 382 1\n", "F 382", nullptr},
      {"F 68 3\nF 328 1\nF 382 1\n", "F 382", nullptr},
      {"F 68 1\nF 152 2\nF 382 1\n", "F 382", nullptr},
      {"F 33 1 10\nF 37 1\nF 68 4\nF 382 1\n", "F 382", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 382 1\n", "F 382", nullptr, "DS"},
      // The slides of F 236 2 in the sediment loop run the main driver too.
      {"F 33 1 10\nF 37 1\nF 68 3\nF 236 2 1 0 0.3\nF 382 1\n", "F 382", nullptr, "S"},
      // The correction along the grid lines of F 98: called for K 5 1 to 3,
      // on the blocks of the three-dimensional grid.
      {"K 5 0 0 0 1 0 0\nF 68 3\nF 98 10\n", "F 98",
       "F 98 10 changes nothing: it selects how the correction along the grid lines of the blocks of the "
       "three-dimensional grid solves them, which the flow drivers call for the equations whose K 5 value is 1, 2 or "
       "3 only, not on the grid of the quasi-neighbours of F 137, and the hydrostatic and the depth-averaged drivers "
       "(F 68 1 and 3) in the pressure correction of their depth-averaged block alone, which it does not walk, and no "
       "computation of this run calls it (K 5 0 0 0 1 0 0, F 137 0, F 68 3, run letters W)\n"},
      {"K 5 2 0 0 0 0 0\nF 68 1\nF 98 1\n", "F 98", "(K 5 2 0 0 0 0 0, F 137 0, F 68 1, run letters W)\n"},
      {"F 98 10\n", "F 98", "(K 5 0 0 0 0 0 0, F 137 0, F 68 0, run letters W)\n"},
      {"K 5 0 0 0 0 4 0\nF 98 10\n", "F 98", "(K 5 0 0 0 0 4 0, F 137 0, F 68 0, run letters W)\n"},
      {"K 5 0 0 0 0 0 3\nF 137 1\nF 98 10\n", "F 98", "(K 5 0 0 0 0 0 3, F 137 1, F 68 0, run letters W)\n"},
      {"K 5 0 0 0 1 0 0\nF 98 10\n", "F 98", nullptr},
      {"K 5 0 0 0 0 0 3\nF 98 10\n", "F 98", nullptr},
      {"K 5 0 0 0 1 0 0\nF 68 3\nF 170 1\nF 98 10\n", "F 98", nullptr},
      {"F 33 1 10\nF 37 1\nK 5 0 0 0 1 0 0\nF 68 4\nF 98 10\n", "F 98", nullptr, "S"},
      // F 90 1 to 3 under the depth-averaged driver: its block keeps the
      // roughness of F 16, and nothing else reads that of the bottom cells.
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\n", "F 90",
       "F 90 2 changes nothing: every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws take "
       "the roughness of F 16 on its own block of one cell per water column, and F 90 gives its roughness to the "
       "bottom cells of the three-dimensional grid, which no computation of this run reads (the dune drag of F 498 "
       "1, the log-law bed shear of F 499 2 and 4 to 6, F 60 1 and the shoreline step of F 102 would, and F 90 4 to "
       "6 in the bed concentration); only the log-law shear of the time series and the written roughness show it\n",
       "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 3\n", "F 90", "F 90 3 changes nothing: every flow of this run", "S"},
      {"F 68 3\nF 90 1\n", "F 90", "F 90 1 changes nothing: every flow of this run"},
      {"F 33 1 10\nF 37 1\nF 68 1\nF 90 2\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 4\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 498 1\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 499 2\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 499 4\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 499 6\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 499 3\n", "F 90", "F 90 2 changes nothing: every flow", "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 60 1 0\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\nF 102 1\n", "F 90", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 90 2\n", "F 90", nullptr, "DS"},
      {"F 33 1 10\nF 37 1\nF 68 3\nF 152 2\nF 90 2\n", "F 90", nullptr, "S"},
      // F 192 scales the level counts of the adaptive distributions, the
      // second generator and the sub-bed block only.
      {"F 64 12\nF 192 2\n", "F 192",
       "F 192 2 changes nothing: it scales the depth by which the adaptive distributions of the grid generator (F 64 "
       "8, 11, 13, 38 and from 100 up), the second generator (F 488) and the sub-bed block count the cells of a "
       "water column, and no computation of this run calls it (F 64 12, F 137 0, F 488 0, F 236 0, F 262 0)\n"},
      {"F 137 1\nF 192 2\n", "F 192", "(F 64 11, F 137 1, F 488 0, F 236 0, F 262 0)\n"},
      {"F 192 2\n", "F 192", nullptr},
      {"F 64 13\nF 192 2\n", "F 192", nullptr},
      {"F 64 12\nF 488 1\nF 192 2\n", "F 192", nullptr},
      // F 311 1 appends the block that F 68 1 and 3 append themselves.
      {"F 68 3\nF 311 1\n", "F 311",
       "F 311 1 changes nothing: it computes the shallow-water equations only in run letter L (1 also appends their "
       "depth-averaged block to every grid build, which F 68 1 and above 2 append themselves where no driver before "
       "F 68 takes the flow), and no computation of this run calls it (F 68 3, F 328 0, F 170 0, F 152 0, run "
       "letters W)\n"},
      {"F 68 1\nF 311 1\n", "F 311", "(F 68 1, F 328 0, F 170 0, F 152 0, run letters W)\n"},
      {"F 68 3\nF 328 1\nF 311 1\n", "F 311", nullptr},
      {"F 68 3\nF 152 2\nF 311 1\n", "F 311", nullptr},
      {"F 33 0.01 1\nF 68 1\nF 311 1\n", "F 311", nullptr, "L"},
      {"F 488 2\nF 510 2\n", "F 510", "(F 488 2, G 3 not given)\n"},
      {"F 488 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 510 2\n", "F 510", "(F 488 1, G 3 given)\n"},
      {"F 488 2\nF 511 2\n", "F 511", nullptr},
      {"F 522 0 1\n", "F 522",
       "F 522 0 1 changes nothing: only a first value above 0 writes the cross-section of its second value (the files "
       "barcelona), and no computation takes the cross-section without it\n"},
      {"F 522 2 1\n", "F 522", nullptr},
      // F 523 measures anew what only the shallow-water solver of letter L
      // moves without a grid build.
      {"F 523 1\n", "F 523",
       "F 523 1 changes nothing: it measures the geometry of the grid again at every call, which gives other figures "
       "than the geometry measured once per grid only after the shallow-water solver of run letter L (with F 311) has "
       "moved the top corners of its block (every grid build, and the lowering of the grid by F 395, measure it anew "
       "anyway), and no computation of this run calls it (F 311 0, run letters W)\n"},
      {"F 33 1 10\nF 311 1\nF 523 1\n", "F 523", "(F 311 1, run letters K)\n", "K"},
      {"F 33 1 10\nF 523 -1\n", "F 523", "(F 311 0, run letters KL)\n", "KL"},
      {"F 33 1 10\nF 311 1\nF 523 1\n", "F 523", nullptr, "KL"},
      {"F 524 0 12\n", "F 524",
       "F 524 0 12 changes nothing: only 1 and 2 shape the inflow profile (2 by the parabola whose factor the second "
       "value gives)\n"},
      {"F 524 3 6\n", "F 524", "F 524 3 6 changes nothing: only 1 and 2 shape the inflow profile"},
      {"F 524 1 6\n", "F 524", nullptr},
      {"F 524 2 12\n", "F 524", nullptr},
      {"F 170 1\nF 524 2 6\n", "F 524",
       "F 524 2 6 changes nothing: 2 shapes the momentum of the inflow in the inflow terms of the other drivers, and "
       "the fast driver of F 170 gives every inflow its momentum in an inflow pass of its own (1, which shapes the "
       "inflow's water, acts there)\n"},
      {"F 170 1\nF 524 1 6\n", "F 524", nullptr},
      // The fast driver takes its own pressure force: what shapes the forms
      // of F 114 8, 9 and 10 changes nothing under it either.
      {"F 170 1\nF 114 8\nF 496 1\n", "F 496",
       "F 496 1 changes nothing: it picks the lateral form of the pressure force of F 114 8 only, which the fast "
       "driver of F 170 does not take, and no computation of this run calls it (F 114 8, F 170 1)\n"},
      {"F 170 1\nF 114 8\nF 487 2\n", "F 487", "F 487 2 changes nothing: it sets the vertical pressure term"},
      {"F 170 1\nF 114 9\nF 355 10 0.5\n", "F 355", "F 355 10 0.5 changes nothing: it shapes the pressure force"},
      {"F 114 9\nF 355 10 0.5\n", "F 355", nullptr},
      {"F 170 1\nF 114 8\nF 496 1\n", "F 496", nullptr, "DW"},
      {"F 170 1\nF 15 20\n", "F 15",
       "F 15 20 changes nothing: the fast driver of F 170 gives the cells at the bed and the walls its own rough wall "
       "law whatever F 15 says\n"},
      {"F 170 1\nF 15 5\n", "F 15", "F 15 5 changes nothing: the fast driver of F 170"},
      {"F 170 1\nF 15 0\n", "F 15", nullptr},
      {"F 170 1\nF 328 1\nF 15 5\n", "F 15", nullptr},
      {"F 170 1\nF 15 5\n", "F 15", nullptr, "DW"},
      // F 120 and F 114 under the fast driver; the slide step of letter D
      // runs the main driver, and F 328 1 takes the flow from the fast one.
      {"F 170 1\nF 120 0\n", "F 120",
       "F 120 0 changes nothing: it takes the wall law away from the cells at the bed and the walls (F 15 1000), and "
       "the fast driver of F 170 gives those cells its own rough wall law whatever F 15 and F 120 say\n"},
      {"F 120 0\nF 170 1\nF 15 0\n", "F 120", "F 120 0 changes nothing: it takes the wall law away"},
      {"F 170 1\nF 120 3\n", "F 120", nullptr, "DW"},
      {"F 170 1\nF 328 1\nF 120 3\n", "F 120", "F 120 sets the wall law to none (F 15 1000)"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 120 3\n", "F 120", "F 120 3 changes nothing: it takes the wall law away",
       "S"},
      {"F 170 1\nF 114 50\n", "F 114",
       "F 114 50 changes nothing: the fast driver of F 170 computes the pressure force of its momentum equations in a "
       "form of its own (the differences along the grid lines, second-order at the ends with the fifth value of F 69) "
       "whatever F 114 says, and 20 acts there only by the substitute neighbours that the velocity corrections of "
       "F 157 20 take (without F 291's third value above 0)\n"},
      {"F 170 1\nF 114 0\n", "F 114", nullptr},  // the default given
      {"F 170 1\nF 114 20\n", "F 114", "F 114 20 changes nothing: the fast driver of F 170"},
      {"F 170 1\nF 157 10\nF 114 20\n", "F 114", "F 114 20 changes nothing: the fast driver of F 170"},
      {"F 170 1\nF 157 20\nF 291 0 0 1\nF 114 20\n", "F 114", "F 114 20 changes nothing: the fast driver"},
      {"F 170 1\nF 157 20\nF 114 20\n", "F 114", nullptr},
      {"F 170 1\nF 157 20\nF 114 21\n", "F 114", "F 114 21 changes nothing: the fast driver of F 170"},
      {"F 114 50\n", "F 114", nullptr},
      {"F 170 1\nF 328 1\nF 114 50\n", "F 114", nullptr},
      {"F 170 1\nF 114 50\n", "F 114", nullptr, "DW"},
      // The slides of F 236 2 in the sediment loop run the main driver too.
      {"F 33 1 10\nF 37 1\nF 170 1\nF 236 2 0.001 1 0.8\nF 114 50\n", "F 114", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 236 2 0.001 1 0.8\nF 15 5\n", "F 15", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 325 1\nF 236 3 0.001 1 0.8\nF 15 5\n", "F 15", "F 15 5 changes nothing: the fast",
       "S"},
      // The fast driver's kernels form the production of k and the wall
      // terms by their own laws: the form of F 272, the corrections of F 273,
      // the laws of F 305 1 and 2 and the wall distance of F 312 act only
      // where another driver takes a flow.
      {"F 170 1\nF 272 1\n", "F 272",
       "F 272 1 changes nothing: the fast driver of F 170 forms the production of k in its own kernel, from the "
       "strain rate, whatever F 272 says\n"},
      {"F 170 1\nF 272 10\n", "F 272", "F 272 10 changes nothing: the fast driver of F 170 forms the production"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 272 1\n", "F 272", "F 272 1 changes nothing: the fast driver", "S"},
      {"F 170 1\nF 272 0\n", "F 272", nullptr},  // the default given
      {"F 272 1\n", "F 272", nullptr},
      {"F 170 1\nF 328 1\nF 272 1\n", "F 272", nullptr},
      {"F 170 1\nF 272 1\n", "F 272", nullptr, "DW"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 236 2 0.001 1 0.8\nF 272 1\n", "F 272", nullptr, "S"},
      {"F 170 1\nF 273 2 1\n", "F 273",
       "F 273 2 1 changes nothing: the fast driver of F 170 gives the cells at the side walls its own rough wall law, "
       "with no correction for the pressure gradient along the wall, whatever F 273 says\n"},
      {"F 170 1\nF 273 4\n", "F 273", "changes nothing: the fast driver of F 170 gives the cells at the side walls"},
      {"F 273 1\n", "F 273", nullptr},
      {"F 170 1\nF 328 1\nF 273 4\n", "F 273", nullptr},
      {"F 170 1\nF 273 2 1\n", "F 273", nullptr, "DW"},
      {"F 170 1\nF 305 1\n", "F 305",
       "F 305 1 changes nothing: the fast driver of F 170 gives the cells at the bed and the walls its own rough wall "
       "law, and hands them to neither the modular nor the river wall law\n"},
      {"F 170 1\nF 305 2\n", "F 305", "F 305 2 changes nothing: the fast driver of F 170 gives the cells"},
      {"F 170 1\nF 305 10\n", "F 305", "F 305 10 changes nothing: only 1 and 2 select a wall law of their own"},
      {"F 305 2\n", "F 305", nullptr},
      {"F 170 1\nF 328 1\nF 305 1\n", "F 305", nullptr},
      {"F 170 1\nF 305 2\n", "F 305", nullptr, "DW"},
      {"F 170 1\nF 312 1\n", "F 312",
       "F 312 1 changes nothing: the fast driver of F 170 gives the epsilon of the cells at the walls the value of its "
       "own rough wall law at their half width, whatever F 15 and F 312 say\n"},
      {"F 170 1\nF 15 19\nF 312 10\n", "F 312", "F 312 10 changes nothing: the fast driver of F 170 gives the"},
      {"F 15 19\nF 312 1\n", "F 312", nullptr},
      {"F 170 1\nF 328 1\nF 15 19\nF 312 1\n", "F 312", nullptr},
      {"F 170 1\nF 15 19\nF 312 1\n", "F 312", nullptr, "DW"},
      // The slide step's main driver has no F 15 19 here.
      {"F 170 1\nF 312 1\n", "F 312", "F 312 1 changes nothing: it enlarges the wall distance", "DW"},
      // The fast driver's wall law has no corner rule and no concentration
      // scale, its inflow pass no extra momentum; the pressure correction of
      // every driver but the main one has no wall doubling.
      {"F 170 1\nF 546 1\n", "F 546",
       "F 546 1 changes nothing: the fast driver of F 170 fixes the epsilon of every cell at a wall by its own rough "
       "wall law, with no rule for the corners of a side wall and the bed, whatever F 546 says\n"},
      {"F 170 1\nF 546 -3\n", "F 546", "F 546 -3 changes nothing: the fast driver of F 170 fixes the epsilon"},
      {"F 546 1\n", "F 546", nullptr},
      {"F 170 1\nF 328 1\nF 546 1\n", "F 546", nullptr},
      {"F 170 1\nF 546 1\n", "F 546", nullptr, "DW"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 494 1\n", "F 494",
       "F 494 1 changes nothing: the fast driver of F 170 gives the cells at the bed and the walls its own rough wall "
       "law, which the sediment concentration does not scale, whatever F 494 says\n",
       "S"},
      {"F 33 1 10\nF 37 1\nF 170 1\nF 236 2 0.001 1 0.8\nF 494 1\n", "F 494", nullptr, "S"},
      {"F 170 1\nF 328 1\nF 494 1\n", "F 494", nullptr},
      {"F 170 1\nF 513 1\n", "F 513",
       "F 513 1 changes nothing: the fast driver of F 170 gives every inflow face the momentum of its own discharge in "
       "an inflow pass of its own, which adds no extra momentum (it shares it out over the cells under F 115 101)\n"},
      {"F 170 1\nF 513 -0.5\n", "F 513", "F 513 -0.5 changes nothing: the fast driver of F 170 gives every inflow"},
      {"F 513 1\n", "F 513", nullptr},
      {"F 170 1\nF 328 1\nF 513 1\n", "F 513", nullptr},
      {"F 170 1\nF 513 1\n", "F 513", nullptr, "DW"},
      {"F 170 1\nF 115 101\nF 513 1\n", "F 513", nullptr},
      {"F 555 2\n", "F 555",
       "F 555 2 changes nothing: only 1 doubles the coefficients of the pressure correction across a cell from a wall "
       "face\n"},
      {"F 555 1\n", "F 555", nullptr},
      {"F 152 2\nF 68 1\nF 555 1\n", "F 555", nullptr},
      {"F 68 1\nF 555 1\n", "F 555", nullptr, "DW"},
      {"F 33 1 10\nF 37 1\nF 68 4\nF 555 1\n", "F 555", nullptr, "S"},
      {"F 170 1\nF 555 1\n", "F 555",
       "F 555 1 changes nothing: it doubles the coefficients of the pressure correction across a cell from a wall "
       "face in the pressure stage of the main driver only (also under grid sequencing, after the depth-averaged "
       "flow of F 68 4 and in the slide steps, but not under F 171 4 and 5, which have no pressure stage); the "
       "modular, the fast, the hydrostatic and the depth-averaged drivers correct the pressure without it, and no "
       "computation of this run calls it (F 328 0, F 170 1, F 152 0, F 68 0, run letters W, F 171 0)\n"},
      {"F 328 1\nF 555 1\n", "F 555", "F 555 1 changes nothing: it doubles the coefficients of the pressure"},
      {"F 68 1\nF 555 1\n", "F 555", "F 555 1 changes nothing: it doubles the coefficients of the pressure"},
      {"F 68 3\nF 555 1\n", "F 555", "F 555 1 changes nothing: it doubles the coefficients of the pressure"},
      {"F 33 1 10\nF 171 4\nF 555 1\n", "F 555", "F 555 1 changes nothing: it doubles the coefficients of the pressure"},
      {"F 518 2\n", "F 518",
       "F 518 2 changes nothing: only 1 scales the velocities carried to a water column that a grid change deepens\n"},
      {"F 494 10\n", "F 494",
       "F 494 10 changes nothing: only 1 scales the wall laws by the sediment concentration of the bed cells\n"},
      {"F 494 1\n", "F 494", nullptr},
      // Under the depth-averaged driver the wall laws act on its own block,
      // whose cells carry no sediment; the hydrostatic driver's and the
      // slide step's wall laws act on the three-dimensional cells.
      {"F 33 1 10\nF 37 1\nF 68 3\nF 494 1\n", "F 494",
       "F 494 1 changes nothing: every flow of this run is the depth-averaged driver's (F 68 3), whose wall laws act "
       "on its own block of one cell per water column, and the sediment moves in the cells of the three-dimensional "
       "grid: the block's cells carry no concentration, and the factor 2.5 c + 1 by which F 494 1 scales the wall "
       "laws is 1 in each of them\n",
       "S"},
      {"F 68 3\nF 494 1\n", "F 494", "F 494 1 changes nothing: every flow of this run"},
      {"F 33 1 10\nF 37 1\nF 68 1\nF 494 1\n", "F 494", nullptr, "S"},
      {"F 68 3\nF 494 1\n", "F 494", nullptr, "DW"},
      {"F 543 0\n", "F 543",
       "F 543 0 changes nothing: it clears the vegetation of the bed cells under a steep pressure gradient in the "
       "vegetation of F 115 only, and no computation of this run calls it (F 115 0)\n"},
      {"F 115 1\nF 543 -2\n", "F 543",
       "F 543 -2 changes nothing: only a gradient above 0.0001 Pa/m clears any bed cell\n"},
      {"F 115 1\nF 543 500\n", "F 543", nullptr},
      {"F 551 0.02\n", "F 551",
       "F 551 0.02 changes nothing: it sets the height of the porosity steps of the vegetation that letter P converts "
       "from the STL surface only, and no computation of this run calls it (run letters W)\n"},
      {"F 551 0.02\n", "F 551", nullptr, "PW"},
      {"F 535 1\n", "F 535",
       "F 535 1 changes nothing: it keeps the bed levels, less its value in metres, as the non-erodible level in the "
       "bed interpolation of letter V, writes that level into the file koomin.bed of letter H in place of the bed "
       "levels, and holds back the height of a dune of the dune files of F 552 where the bed under it is not thicker "
       "than 0.9 times its value, only, and no computation of this run calls it (run letters W, F 552 0)\n"},
      {"F 535 1\n", "F 535", nullptr, "VW"},
      // The writer of koomin.bed beside the grid file (letter H) and the dune
      // files of F 552 read it as well.
      {"F 535 1\n", "F 535", nullptr, "WH"},
      {"F 370 1 2 5 3 1\nF 552 1\nF 535 1\n", "F 535", nullptr},
      {"F 535 -2\n", "F 535", "F 535 -2 changes nothing: only a value above 0 keeps a non-erodible level\n", "VW"},
      {"F 554 554\n", "F 554",
       "F 554 554 changes nothing: only 1 to 99 passes relax the pressures of neighbouring cells after a grid change\n"},
      {"F 554 -1\n", "F 554", "F 554 -1 changes nothing: only 1 to 99 passes relax"},
      {"F 554 99\n", "F 554", nullptr},
      {"F 33 1 10\nF 37 1\nF 497 1\n", "F 497",
       "F 497 1 changes nothing: it puts the sediment inflow near the bed in the equations of each grain size of the "
       "sediment loop (letter S) only, which several sizes (G 1 fourth value) or F 37 3 ask for, and no computation "
       "of this run calls it (F 37 1, 1 grain size, run letters S)\n",
       "S"},
      {"G 1 23 8 11 2\nS 1 0.001 0.1\nS 2 0.0003 0.04\nN 0 1 0.5\nN 0 2 0.5\nF 33 1 10\nF 37 1\nF 497 1\n", "F 497", nullptr, "S"},
      // F 222 picks a rule of the outflow edges' bed by 1 to 3 (0 none).
      {"F 33 1 10\nF 37 1\nF 222 222\n", "F 222",
       "F 222 222 names no rule of the bed at the outflow edges (1 lowers the corners of the outflow columns at the "
       "edges of their block, 2 and 3 put edge corners back to the levels the grid was read with): it acts as F 222 "
       "0, which leaves out the lowering of the default 1\n",
       "S"},
      {"F 33 1 10\nF 37 1\nF 222 -1\n", "F 222", "F 222 -1 names no rule of the bed at the outflow edges", "S"},
      {"F 33 1 10\nF 37 1\nF 222 4\n", "F 222", "F 222 4 names no rule", "S"},
      {"F 33 1 10\nF 37 1\nF 222 3\n", "F 222", nullptr, "S"},
      {"F 33 1 10\nF 37 1\nF 222 0\n", "F 222", nullptr, "S"},
      {"F 222 222\n", "F 222", "F 222 222 changes nothing: it acts only in a sediment computation"},
      {"F 33 1 10\nF 37 1\nF 502 10\n", "F 502",
       "F 502 10 changes nothing: only 1 places the bed change of a column on its corners at once (other values move "
       "it by the passes of F 242)\n",
       "S"},
      // The line solver of F 186 1 solves epsilon in the main driver's
      // turbulence stage only (the other drivers: their fields to the last
      // digit on the channel).
      {"F 186 1\n", "F 186", nullptr},
      {"F 152 1\nF 68 1\nF 186 1\n", "F 186", nullptr},
      {"F 33 1 10\nF 37 1\nF 68 4\nF 186 1\n", "F 186", nullptr, "S"},
      {"F 328 1\nF 186 1\n", "F 186",
       "F 186 1 changes nothing: it solves the epsilon equation by the line solver in the turbulence stage of the "
       "main driver only (also on the levels of F 152, and after the depth-averaged flow of F 68 4 in the sediment "
       "loop), which the turbulence models of F 24 4 to 7 skip; the modular driver (F 328 1), the fast one (F 170) "
       "and the hydrostatic and depth-averaged ones (F 68 1 and 3) solve epsilon by their own solvers, and no "
       "computation of this run calls it (F 328 1, F 170 0, F 152 0, F 68 0, F 24 0, run letters W)\n"},
      {"F 170 1\nF 186 1\n", "F 186", "(F 328 0, F 170 1, F 152 0, F 68 0, F 24 0, run letters W)\n"},
      {"F 68 1\nF 186 1\n", "F 186", "(F 328 0, F 170 0, F 152 0, F 68 1, F 24 0, run letters W)\n"},
      {"F 68 3\nF 186 1\n", "F 186", "(F 328 0, F 170 0, F 152 0, F 68 3, F 24 0, run letters W)\n"},
      {"F 24 5\nF 186 1\n", "F 186", "(F 328 0, F 170 0, F 152 0, F 68 0, F 24 5, run letters W)\n"},
      {"F 186 1\n", "F 186", "(F 328 0, F 170 0, F 152 0, F 68 0, F 24 0, run letters K)\n", "K"},
      {"F 186 2\n", "F 186", "F 186 2 changes nothing: only 1 selects the line solver of the epsilon equation\n"},
      // F 70 3 gives the faces the flags of F 70 0; beside that it reaches
      // only the export of letter O. 4 and 5 change the walls.
      {"F 70 3\n", "F 70",
       "F 70 3 changes nothing: it makes the faces walls that F 70 0 does (the bed and the side walls, the top "
       "open), and beside that it only writes the side entries of the k and epsilon files of the export of letter "
       "O, which this run does not make\n"},
      {"F 70 3\n", "F 70", nullptr, "WO"},
      {"F 70 4\n", "F 70", nullptr},
      {"F 70 5\n", "F 70", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    const CaseResult r = runControl("T silentcase\nF 2 " + row.letters + "\n" + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    const std::string head = std::string("Warning for ") + row.dataSet + " in control";
    EXPECT_EQ(count(r.boogie, head), row.said ? 1 : 0) << r.boogie;
    if (row.said) EXPECT_TRUE(r.has(row.said)) << r.boogie;
  }
}

// F 547 repeats the records of the timei file: without the file it says
// that it changes nothing, beside one only a value of 0 or below does.
TEST(ControlValuesNamed, TheRepeatOfTheTimeiSeriesNeedsATimeiFile) {
  const std::string needs = "F 547 2 changes nothing: it repeats the records of the timei file after themselves only, "
                            "and no computation of this run calls it (no timei file)\n";
  const std::string idle = "F 547 -1 changes nothing: only a value above 0 repeats the records\n";
  for (const auto& [line, timei, said] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"F 547 2\n", "", needs},
           {"F 547 2\n", "H 0 1 1\nH 10 1 1\n", ""},
           {"F 547 -1\n", "H 0 1 1\nH 10 1 1\n", idle}}) {
    SCOPED_TRACE(line + timei);
    CaseDir dir;
    dir.write("control", "T silentcase\nF 2 W\nF 33 10 1\n" + line);
    if (!timei.empty()) dir.write("timei", timei);
    dir.run();
    const std::string log = dir.boogie();
    EXPECT_NE(log.find("silentcase"), std::string::npos) << log;
    EXPECT_EQ(count(log, "Warning for F 547 in control"), said.empty() ? 0 : 1) << log;
    if (!said.empty()) EXPECT_EQ(count(log, "Warning for F 547 in control: " + said), 1) << log;
  }
}

// The multipliers of G 31 scale the inflow concentrations of the inspace
// file's polynomials alone: a sediment computation without the file says
// that they change nothing; beside the file it says nothing of them.
TEST(ControlValuesNamed, TheInflowMultipliersNeedAnInspaceFile) {
  const std::string said = "Warning for G 31 in control: G 31 changes nothing: it multiplies only the inflow "
                           "concentrations of the polynomials of the inspace file, and no inspace file stands beside "
                           "the control file\n";
  for (const bool inspace : {false, true}) {
    SCOPED_TRACE(inspace);
    CaseDir dir;
    dir.write("control", "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\nG 31 1 0.5\n");
    if (inspace) dir.write("inspace", "A 1\n");
    dir.run();
    const std::string log = dir.boogie();
    EXPECT_NE(log.find("silentcase"), std::string::npos) << log;
    EXPECT_EQ(count(log, "Warning for G 31 in control"), inspace ? 0 : 1) << log;
    EXPECT_EQ(count(log, said), inspace ? 0 : 1) << log;
  }
}

// The third value of F 159 is read by no rule of the grid: given otherwise
// than 0 it says so. A fourth value above 5 empties the lone columns as 1
// does, a fifth above 8 picks no corner rule, as 0: each says so; values
// that pick rules of their own are not named at reading.
TEST(ControlValuesNamed, TheThirdValueOfF159SaysNoComputationReadsIt) {
  const std::string third = "Warning for F 159 in control: the third value of F 159 (10) changes nothing: it is read "
                            "by no computation; the other four values pick the stability rules of the grid\n";
  const std::string fourth =
      "Warning for F 159 in control: the fourth value of F 159 (6) changes nothing: above 5 it empties the water "
      "columns without a connected side neighbour, as the default 1 does (0 leaves them, 2 gives the grid lines of "
      "the block's edges the inner count instead, 5 also empties the mostly dry edge columns) (the stability rules of "
      "the grid generator)\n";
  const std::string fifth =
      "Warning for F 159 in control: the fifth value of F 159 (9) changes nothing: only 1 to 8 pick a rule for the "
      "levels of the corners of the grid (above 8 the corners are levelled as the default 0 levels them) (the "
      "stability rules of the grid generator)\n";
  const struct {
    std::string lines;
    std::string said;  // empty: F 159 is not named
  } rows[] = {
      {"F 2 W\nF 159 1 0 10 1 0\n", third},
      {"F 2 W\nF 159 0 10 0 5 8\n", ""},
      {"F 2 Y\nF 159 1 0 10 1 0\n", ""},
      {"F 2 W\nF 159 1 0 0 6 0\n", fourth},
      {"F 2 W\nF 159 1 0 0 1 9\n", fifth},
      {"F 2 W\nF 159 1 0 0 2 7\n", ""},
  };
  for (const auto& row : rows) {
    const CaseResult r = runControl("T silentcase\n" + row.lines);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    if (!row.said.empty()) EXPECT_EQ(count(r.boogie, row.said), 1) << row.lines << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 159 in control"), row.said.empty() ? 0 : 1) << row.lines << r.boogie;
  }
}

// The data sets of sediment and bed that only the sediment loop of letter S
// and the bed concentrations of letter I read: each given to a run of water
// alone says that it changes nothing and what it needs; a run with either
// letter says nothing of them (the title stands in the log: the reading went
// past the check). The grain density of F 11 also weighs the turbidity
// current of F 18.
TEST(ControlValuesNamed, SedimentDataSetsInARunOfWaterAloneSayTheyNeedASedimentComputation) {
  const char* const given[] = {
      "F 4 0.5 500 0.01", "F 6 0.02 1.5 0.3", "F 10 E", "F 11 2.5 -0.047", "F 12 2.5", "F 26 0.6",
      "F 60 1 0",
      "F 78 1 0.6", "F 83 0.05 2.1 0.3 1.5", "F 84 1", "F 103 1", "F 131 1 0.5", "F 163 1",
      "F 172 1 0.5 0.5", "F 204 0.5", "F 205 1 0.5", "F 217 1 0.5 10", "F 222 2", "F 252 0.5", "F 253 1", "F 279 1", "F 242 2", "F 251 1", "F 255 1",
      "F 256 0.05", "F 266 1 0.65 0", "F 304 1", "F 310 1", "F 330 1 0.5 1000",
      "F 385 1 1000", "F 411 1000", "F 412 0", "F 421 0.5", "F 434 1", "F 441 0", "F 442 0.5", "F 445 0.5", "F 447 1",
      "F 448 2", "F 458 1", "F 460 1", "F 464 1", "F 476 1", "F 484 1", "F 500 0.1", "F 501 20", "F 502 1",
      "F 512 1 0", "F 536 2 0.5", "F 537 1", "G 31 1 2.0"};
  std::string all;
  for (const char* g : given) all += std::string(g) + "\n";
  const std::string needs =
      " changes nothing: it acts only in a sediment computation (the time loop of run letter S, or the bed "
      "concentrations of letter I)";
  const CaseResult water = runControl("T silentcase\nF 2 XW\n" + all);
  for (const char* g : given) {
    SCOPED_TRACE(g);
    const std::string option = g;
    const std::string name = option.substr(0, option.find(' ', 2));
    const std::string context = name == "F 11" ? "(run letters XW, F 18 0)" : "(run letters XW)";
    const std::string tail = name == "F 11" ? " and in the turbidity current of F 18 above 0.001, and no computation "
                                              "of this run calls it "
                                            : ", and no computation of this run calls it ";
    // The values as the run holds them follow the name (F 376 sets a value
    // of F 285 as well; the records of F 131 and G 31 have none).
    int lines = 0;
    std::istringstream in(water.boogie);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Warning for " + name + " in control: " + name, 0) == 0) {
        ++lines;
        EXPECT_NE(line.find(needs + tail + context), std::string::npos) << line;
        EXPECT_EQ(line.size() - line.rfind(context), context.size()) << line;
      }
    EXPECT_EQ(lines, 1) << water.boogie;
  }
  EXPECT_EQ(count(water.boogie, needs), static_cast<int>(std::size(given))) << water.boogie;
  for (const std::string& letters : {std::string("XS\nF 33 1 10\nF 37 1"), std::string("XWI"),
                                     std::string("XKI")}) {
    SCOPED_TRACE(letters);
    const CaseResult sediment = runControl("T silentcase\nF 2 " + letters + "\n" + all);
    EXPECT_TRUE(sediment.has("silentcase")) << sediment.boogie;
    EXPECT_EQ(count(sediment.boogie, "changes nothing: it acts only in a sediment computation"), 0)
        << sediment.boogie;
  }
  // The turbidity current weighs the suspended sediment by the grain density.
  const CaseResult turbidity = runControl("T silentcase\nF 2 XW\nF 18 0.5\nF 11 2.5 -0.047\n");
  EXPECT_TRUE(turbidity.has("silentcase")) << turbidity.boogie;
  EXPECT_EQ(count(turbidity.boogie, "Warning for F 11 in control"), 0) << turbidity.boogie;
  // Of F 4 only the inner iterations act, in the sediment loop.
  for (const auto& [f4, said] : std::vector<std::pair<std::string, int>>{{"F 4 1 50 0.02", 1}, {"F 4 1 49 0.02", 0}}) {
    const CaseResult r = runControl("T silentcase\nF 2 XS\nF 33 1 10\nF 37 1\n" + f4 + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 4 in control: " + f4 +
                                  " changes nothing: only the second value, the inner iterations of the suspended "
                                  "load in each time step of letter S, acts; the first and third are used by no "
                                  "computation\n"),
              said)
        << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 4 in control"), said) << r.boogie;
  }
}

// The van Rijn formulas of the bed concentration read F 60 and F 83 only in
// the variants of F 84 that take them, F 103 only beside the roughness of the
// bed forms (F 90 2 to 6) or with van Rijn's bed-form heights, and the slope
// tangents of F 109 only in the bed-slope correction of F 182 (or the skewed
// bed change of F 205 9), in the bed concentrations of letter I and of the
// sediment loop under F 10 R: there a value that selects nothing of its own,
// or a variant that takes none of it, is named; where a value acts nothing
// is said.
TEST(ControlValuesNamed, VanRijnParametersSayWhereTheirFormulaTakesNothing) {
  const std::string loop = "T silentcase\nF 2 XS\nF 33 1 10\nF 37 1\n";
  const std::string level =
      " changes nothing: only a first value of 1 or 2 sets a reference level of its own for van Rijn's "
      "suspended-load concentration";
  const std::string second = "Warning for F 60 in control: the second value of F 60 (";
  const std::string bedLoad = " changes nothing: it shapes van Rijn's bed-load concentration, which only F 84 1 and 2 "
                              "take (F 84 4 its first value alone)";
  const std::string thinBed =
      " changes nothing: it picks the roughness of a bed too thin for forms only among the roughnesses that F 90 2 to "
      "6 take from the bed forms (2 that of 0 in van Rijn's formula), and with 2 relaxes the bed-form heights of van "
      "Rijn's formula (F 10 R in the sediment loop, or letter I), which only F 90 3 to 6, F 60 1, F 144 1 and 3, "
      "F 172 1 to 3, F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under the fast driver of "
      "F 170), F 475 2 and above in a backwater curve, F 498 1, F 499 1, the plot variable b (G 24, or P 4) and the "
      "bedres file (F 329 second value) read; this run takes neither\n";
  const std::string zeroGradient =
      " changes nothing: it gives the cells at the inflow faces (above 19 also those at the outflow faces) the "
      "turbulent energy of their inner neighbours only in van Rijn's bed concentrations, those of letter I and of the "
      "sediment loop under F 10 R, and no computation of this run calls it (";
  const struct {
    std::string control;
    std::string head;
    std::string said;  // empty: the data set is not named
  } rows[] = {
      {loop + "F 60 1 0\n", "Warning for F 60", ""},
      {loop + "F 60 2 0\n", "Warning for F 60", ""},
      {loop + "F 60 3 0\n", "Warning for F 60 in control: F 60 3 0", level},
      {loop + "F 60 10 0\n", "Warning for F 60 in control: F 60 10 0", level},
      {loop + "F 60 0 2\n", "Warning for F 60 in control: F 60 0 2", level},
      {loop + "F 60 1 2\n", second, "2) changes nothing: no computation reads it; only the first value, the reference "
                                   "level of van Rijn's suspended-load concentration, acts (F 10 R, F 84 0, run "
                                   "letters XS)\n"},
      {loop + "F 84 2\nF 60 2 0\n", "Warning for F 60", ""},
      {loop + "F 84 7\nF 60 1 0\n", "Warning for F 60", ""},
      {loop + "F 84 7\nF 60 2 0\n", "Warning for F 60 in control: F 60 2 0", level},
      {loop + "F 84 1\nF 60 1 0\n", "Warning for F 60 in control: F 60 1 0", level},
      {loop + "F 10 E\nF 60 1 0\n", "Warning for F 60 in control: F 60 1 0", level},
      {"T silentcase\nF 2 XWI\nF 10 E\nF 60 1 0\n", "Warning for F 60", ""},
      // F 320 in the bed concentrations of van Rijn's formula only.
      {loop + "F 320 21\n", "Warning for F 320", ""},
      {"T silentcase\nF 2 XWI\nF 10 E\nF 320 1\n", "Warning for F 320", ""},
      {loop + "F 10 E\nF 320 2\n", "Warning for F 320 in control: F 320 2", zeroGradient + "F 10 E, run letters XS)\n"},
      {"T silentcase\nF 2 XW\nF 320 12\n", "Warning for F 320 in control: F 320 12",
       zeroGradient + "F 10 R, run letters XW)\n"},
      {loop + "F 83 0.106 2.1 0.3 1.5\n", "Warning for F 83 in control: F 83 0.106 2.1 0.3 1.5", bedLoad},
      {loop + "F 84 1\nF 83 0.106 2.1 0.3 1.5\n", "Warning for F 83", ""},
      {loop + "F 84 2\nF 83 0.053 2.1 0.6 1.5\n", "Warning for F 83", ""},
      {loop + "F 84 4\nF 83 0.106 4.2 0.3 1.5\n", "Warning for F 83", ""},
      {loop + "F 84 4\nF 83 0.053 4.2 0.3 1.5\n", "Warning for F 83 in control: F 83 0.053 4.2 0.3 1.5", bedLoad},
      {loop + "F 84 3\nF 83 0.106 2.1 0.3 1.5\n", "Warning for F 83 in control: F 83 0.106 2.1 0.3 1.5", bedLoad},
      {loop + "F 10 E\nF 84 1\nF 83 0.106 2.1 0.3 1.5\n", "Warning for F 83 in control: F 83 0.106 2.1 0.3 1.5",
       bedLoad},
      {"T silentcase\nF 2 XWI\nF 10 E\nF 84 1\nF 83 0.106 2.1 0.3 1.5\n", "Warning for F 83", ""},
      // F 103 among the roughnesses of the bed forms (F 90 2 to 6), and with 2
      // in the bed-form heights of van Rijn's formula.
      {loop + "F 103 1\n", "Warning for F 103 in control: F 103 1", thinBed},
      {loop + "F 103 10\n", "Warning for F 103 in control: F 103 10", thinBed},
      {loop + "F 90 2\nF 103 1\n", "Warning for F 103", ""},
      {loop + "F 90 6\nF 103 10\n", "Warning for F 103", ""},
      {loop + "F 103 2\n", "Warning for F 103", ""},
      {loop + "F 10 E\nF 103 2\n", "Warning for F 103 in control: F 103 2", thinBed},
      {loop + "F 10 E\nF 90 3\nF 103 2\n", "Warning for F 103", ""},
      // F 109 in the bed-slope correction and in the skewed bed change.
      {loop + "F 182 2\nF 109 1 0.5 0.3\n", "Warning for F 109", ""},
      {loop + "F 205 9 2\nF 109 1 0.5 0.3\n", "Warning for F 109", ""},
      {"T silentcase\nF 2 XWI\nF 10 E\nF 182 1\nF 109 1 0.5 0.3\n", "Warning for F 109", ""},
      {loop + "F 109 1 0.5 0.3\n", "Warning for F 109 in control: F 109 1 0.5 0.3",
       " changes nothing: it acts only in the bed-slope correction of the critical shear of F 182 1 to 10 (or F 7 B), "
       "in the bed concentrations of letter I and of the sediment loop under F 10 R, and with its first value in the "
       "skewed bed change of F 205 9 (letter S), and no computation of this run calls it (F 182 0, F 205 0, F 10 R, "
       "run letters XS)\n"},
      {loop + "F 10 E\nF 182 1\nF 109 1 0.5 0.3\n", "Warning for F 109 in control: F 109 1 0.5 0.3",
       " changes nothing: it acts only in the bed-slope correction"},
      {loop + "F 205 8 2\nF 109 1 0.5 0.3\n", "Warning for F 109 in control: F 109 1 0.5 0.3",
       " changes nothing: it acts only in the bed-slope correction"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    expectNamedOnceOrNot(row.control, row.head, row.said);
  }
}

// The bed-form heights of van Rijn's bed concentration take their formula
// from F 476 and their relaxation from F 103 2; they reach the answer only
// through the options and outputs that read them. Without the bedres file
// (F 329 second value 0) and any reader both say they change nothing; each
// reader silences both, and each near miss of a reader (a value that reads
// no height, or a formula family that computes none) leaves the warning.
TEST(ControlValuesNamed, BedFormHeightOptionsNameTheReadersTheRunLacks) {
  const std::string quiet = "T silentcase\nF 2 XS\nF 33 1 10\nF 37 1\nF 329 1 0\n";
  const std::string formula =
      " changes nothing: it picks the formula of the bed-form heights of van Rijn's bed concentration only (F 10 R in "
      "the sediment loop, or letter I; the total-load formulas take the transport stage), which only F 90 3 to 6, "
      "F 60 1, F 144 1 and 3, F 172 1 to 3, F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2 (not under "
      "the fast driver of F 170), F 475 2 and above in a backwater curve, F 498 1, F 499 1, the plot variable b "
      "(G 24, or P 4) and the bedres file (F 329 second value) read; this run has none of them\n";
  const std::string relaxation = " changes nothing: it picks the roughness of a bed too thin for forms only among";
  const struct {
    std::string line;
    const char* data;
    std::string said;  // empty: no warning
  } options[] = {
      {"F 476 1\n", "F 476", formula},
      {"F 476 3\n", "F 476", formula},
      {"F 103 2\n", "F 103", relaxation},
  };
  // Lines before the option under which van Rijn's heights are read.
  const char* const readers[] = {
      "F 90 3\n",       "F 90 6\n",         "F 60 1 0\n",      "F 144 1 0.5\n",    "F 144 3 0.5\n",
      "F 172 1 2 2.3\n", "F 172 3 2 2.3\n",   "F 176 3 0.1\n",   "F 176 4 0.1\n",    "F 189 12 2\n",
      "F 189 13 0.1\n",  "F 281 1 1\n",      "F 281 4 1\n",     "F 290 0.5 0\n",    "F 305 2\n",
      "F 477 1\nF 475 2\n", "F 477 1\nF 475 3\n", "F 498 1\n",       "F 499 1\n",        "G 24 2 z 1 0 b 1 0\n",
      "P 4 b\n",         "F 329 1 1\n",
  };
  // Lines beside a reader's that read no height.
  const char* const nearMisses[] = {
      "F 90 2\n",       "F 90 7\n",         "F 84 1\nF 60 1 0\n", "F 60 2 0\n",      "F 144 2 0.5\n",
      "F 172 4 2 2.3\n", "F 176 2 0.1\n",     "F 176 3 0\n",        "F 176 5 0.1\n",   "F 189 14 2\n",
      "F 189 11 2\n",    "F 281 5 1\n",      "F 290 1e-11 0\n",    "F 305 1\n",       "F 170 1\nF 305 2\n",       "F 477 1\nF 475 1\n", "F 475 2\n",
      "F 498 2\n",       "F 499 2\n",        "G 24 2 z 1 0 v 1 0\n", "P 4 u\n",
  };
  for (const auto& o : options) {
    const std::string head = std::string("Warning for ") + o.data + " in control: " + o.line.substr(0, o.line.size() - 1);
    {
      SCOPED_TRACE(quiet + o.line);
      expectNamedOnceOrNot(quiet + o.line, head, o.said);
    }
    for (const char* r : readers) {
      SCOPED_TRACE(quiet + r + o.line);
      expectNamedOnceOrNot(quiet + r + o.line, head, "");
    }
    for (const char* r : nearMisses) {
      SCOPED_TRACE(quiet + r + o.line);
      expectNamedOnceOrNot(quiet + r + o.line, head, o.said);
    }
    // The total-load formulas compute no heights of van Rijn's formula;
    // letter I computes them whatever F 10 gives.
    SCOPED_TRACE(o.line);
    expectNamedOnceOrNot(quiet + "F 10 E\nF 172 1 2 2.3\n" + o.line, head, o.said);
    expectNamedOnceOrNot("T silentcase\nF 2 XWI\nF 10 E\nF 329 1 0\nF 172 1 2 2.3\n" + o.line, head, "");
  }
  // F 103 2 picks the roughness of 0 in van Rijn's formula (F 90 2 reads
  // no height) and none in the total-load formulas; F 103 4 and above set
  // no roughness, so F 90 3 reads no height under it.
  const std::string f103 = "Warning for F 103 in control: F 103 2";
  expectNamedOnceOrNot(quiet + "F 10 E\nF 90 2\nF 103 2\n", f103, "");
  expectNamedOnceOrNot(quiet + "F 10 E\nF 90 7\nF 103 2\n", f103, relaxation);
  expectNamedOnceOrNot(quiet + "F 90 3\nF 103 4\nF 476 1\n", "Warning for F 476 in control: F 476 1", formula);
  expectNamedOnceOrNot(quiet + "F 90 3\nF 103 3\nF 476 1\n", "Warning for F 476 in control: F 476 1", "");
}

// Bed and surface options that act only in one computation of a run (the
// bed change from the layer stacks, ...): given where the run lacks it, each
// says so with what the run has; where it runs they say nothing, and values
// that select no change there say so.
TEST(ControlValuesNamed, OptionsWhoseComputationTheRunLacksSaySo) {
  const std::string layers = "T silentcase\nF 2 XS\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n";
  const std::string twoLayers = "T silentcase\nF 2 XS\nF 33 60 20\nF 37 2\n";
  const std::string bedform =
      " changes nothing: it damps the steps between neighbouring columns along j only in the bed change from the "
      "layer stacks of F 255 5 in the sediment loop (letter S), with three bed layers or more (F 134 after F 37 3), "
      "and no computation of this run calls it (run letters XS, ";
  const std::string bedformIdle =
      " changes nothing: only a first value of 1 damps the steps, and only by a factor (second value) above 0\n";
  const struct {
    std::string control;
    const char* dataSet;  // the data set named
    std::string said;     // the warning after "Warning for <data set> in control: ", empty: none
  } rows[] = {
      {"T silentcase\nF 2 XW\nF 225 2 1\n", "F 225",
       "F 225 2 1 changes nothing: it scales the coordinates of the terrain points of the file geodata, which only "
       "the bed interpolation of letter V and the roughness interpolation of letter K read, and no computation of "
       "this run calls it (run letters XW)\n"},
      {"T silentcase\nF 2 XVW\nF 225 2 1\n", "F 225", ""},
      {"T silentcase\nF 2 XK\nF 225 1 -3\n", "F 225", ""},
      {"T silentcase\nF 2 XW\nF 229 1\n", "F 229",
       "F 229 1 changes nothing: it raises the corner levels after the nine-point surface-height equations of F 36 7 "
       "and 9 only, and no computation of this run calls it (F 36 0, F 236 0, F 323 0, F 37 0)\n"},
      {"T silentcase\nF 2 XW\nF 36 7\nF 91 21 6\nF 229 1\n", "F 229", ""},
      {"T silentcase\nF 2 XW\nF 36 9\nF 91 21 6\nF 229 2\n", "F 229", ""},
      {"T silentcase\nF 2 XW\nF 36 9\nF 91 21 6\nF 229 3\n", "F 229",
       "F 229 3 changes nothing: only 1 (the levels where the flow leaves a column towards a dry one) and 2 (those "
       "of shallow columns) raise the corner levels\n"},
      {"T silentcase\nF 2 XW\nF 231 1\n", "F 231",
       "F 231 1 changes nothing: it smooths the cell counts of the bed-aligned distributions of F 64 3, 33 and 4 "
       "only, and no computation of this run calls it (F 64 11)\n"},
      {"T silentcase\nF 2 XW\nF 64 33\nF 231 1\n", "F 231", ""},
      {"T silentcase\nF 2 XW\nF 64 3\nF 231 1\n", "F 231", ""},
      {"T silentcase\nF 2 XW\nF 64 4\nF 231 2\n", "F 231", "F 231 2 changes nothing: only 1 smooths the cell counts\n"},
      {"T silentcase\nF 2 XW\nF 232 0 1 0\n", "F 232",
       "F 232 0 1 0 changes nothing: it finds the cracks of the bed-layer distribution of F 64 9 only, and no "
       "computation of this run calls it (F 64 11)\n"},
      {"T silentcase\nF 2 XW\nF 64 9\nF 232 0 1 0\n", "F 232", ""},
      {"T silentcase\nF 2 XW\nF 248 1\n", "F 248",
       "F 248 1 changes nothing: it selects the computation of letter N (1 the soil stress, 2 the slide location) "
       "only, and no computation of this run calls it (run letters XW)\n"},
      {"T silentcase\nF 2 XNW\nF 248 2\n", "F 248", ""},
      {"T silentcase\nF 2 XNW\nF 248 3\n", "F 248",
       "F 248 3 changes nothing: selects nothing for letter N to compute (1 the soil stress, 2 the slide location)\n"},
      {"T silentcase\nF 2 XW\nF 249 1\n", "F 249",
       "F 249 1 changes nothing: it keeps the non-erodible levels of the koomin files above the bed of the grid file "
       "that letter U reads only, and no computation of this run calls it (run letters XW)\n"},
      {"T silentcase\nF 2 XUW\nF 249 1\n", "F 249", ""},
      {twoLayers + "F 251 10\n", "F 251",
       "F 251 10 changes nothing: only 1 to 3 pick a Shields curve of their own (other values take the curve of 0), "
       "and only where F 11 gives no critical Shields number above 0\n"},
      {twoLayers + "F 11 2.65 0.05\nF 251 2\n", "F 251",
       "F 251 2 changes nothing: only 1 to 3 pick a Shields curve of their own (other values take the curve of 0), "
       "and only where F 11 gives no critical Shields number above 0\n"},
      {twoLayers + "F 251 1\n", "F 251", ""},
      {twoLayers + "F 251 3\n", "F 251", ""},
      {"T silentcase\nF 2 XW\nF 259 1\n", "F 259",
       "F 259 1 changes nothing: it picks the equations of the soil stress of letter N with F 248 1 only, and no "
       "computation of this run calls it (run letters XW, F 248 0)\n"},
      {"T silentcase\nF 2 XNW\nF 248 1\nF 259 1\n", "F 259", ""},
      {"T silentcase\nF 2 XNW\nF 248 2\nF 259 1\n", "F 259",
       "F 259 1 changes nothing: it picks the equations of the soil stress of letter N with F 248 1 only, and no "
       "computation of this run calls it (run letters XNW, F 248 2)\n"},
      {"T silentcase\nF 2 XW\nF 276 0\n", "F 276",
       "F 276 0 changes nothing: it sets the levels of the discharge groups of the grid file that letter U reads "
       "only, and no computation of this run calls it (run letters XW)\n"},
      {"T silentcase\nF 2 XUW\nF 276 10\n", "F 276", ""},
      {"T silentcase\nF 2 XW\nF 280 3\n", "F 280",
       "F 280 3 changes nothing: it interpolates the fluxes at the faces of nested blocks only, which only a grid file "
       "(letter U or B) or the refined block of F 130 gives, and no computation of this run calls it (run letters XW, "
       "F 130 not given)\n"},
      {"T silentcase\nF 2 XUW\nF 280 3\n", "F 280", ""},
      // The triangle cells of the shoreline: F 235 10 blends their
      // velocities by the first value of F 244, F 235 8 to 23 relax their
      // fluxes by the second.
      {"T silentcase\nF 2 XW\nF 236 0 1 0 0.8\n", "F 236",
       "F 236 0 1 0 0.8 changes nothing: it computes a mud layer with a first value above 0, and its viscosity, "
       "critical shear and slope (values 2 to 4) are read only by the flow of that layer, the slide step of letter D "
       "and the slide location (letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4), and no "
       "computation of this run calls it (run letters XW, F 248 0, F 289 0, F 236 0)\n"},
      {"T silentcase\nF 2 XW\nF 236 2 0.001 1 0.8\n", "F 236", ""},
      {"T silentcase\nF 2 XDW\nF 236 0 1 0 0.8\n", "F 236", ""},
      {"T silentcase\nF 2 XNW\nF 248 2\nF 236 0 0 1 0.8\n", "F 236", ""},
      {"T silentcase\nF 2 XNW\nF 248 1\nF 236 0 0 1 0.8\n", "F 236",
       "F 236 0 0 1 0.8 changes nothing: it computes a mud layer with a first value above 0, and its viscosity, "
       "critical shear and slope (values 2 to 4) are read only by the flow of that layer, the slide step of letter D "
       "and the slide location (letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4), and no "
       "computation of this run calls it (run letters XNW, F 248 1, F 289 0, F 236 0)\n"},
      {"T silentcase\nF 2 XW\nF 244 0 0.8\n", "F 244",
       "the first value of F 244 (0) changes nothing: it blends the velocities of the triangle cells of the shoreline "
       "with those of the time step before under F 235 10 only, and no computation of this run calls it (F 235/F 245 "
       "0)\n"},
      {"T silentcase\nF 2 XW\nF 235 21\nF 244 1 0.8\n", "F 244",
       "the first value of F 244 (1) changes nothing: it blends the velocities of the triangle cells of the shoreline "
       "with those of the time step before under F 235 10 only, and no computation of this run calls it (F 235/F 245 "
       "21)\n"},
      {"T silentcase\nF 2 XW\nF 235 10\nF 244 1 0.8\n", "F 244", ""},
      {"T silentcase\nF 2 XW\nF 235 10\nF 244 0 0.8\n", "F 244",
       "the first value of F 244 (0) changes nothing: a weight of 0 keeps the new velocities (F 235/F 245 10)\n"},
      {"T silentcase\nF 2 XW\nF 244 0.5 1\n", "F 244",
       "the second value of F 244 (1) changes nothing: it relaxes the face fluxes of the triangle cells of the "
       "shoreline under F 235 8 to 23 only, and no computation of this run calls it (F 235/F 245 0)\n"},
      {"T silentcase\nF 2 XW\nF 235 7\nF 244 0.5 0.5\n", "F 244",
       "the second value of F 244 (0.5) changes nothing: it relaxes the face fluxes of the triangle cells of the "
       "shoreline under F 235 8 to 23 only, and no computation of this run calls it (F 235/F 245 7)\n"},
      {"T silentcase\nF 2 XW\nF 235 24\nF 244 0.5 0.5\n", "F 244",
       "the second value of F 244 (0.5) changes nothing: it relaxes the face fluxes of the triangle cells of the "
       "shoreline under F 235 8 to 23 only, and no computation of this run calls it (F 235/F 245 24)\n"},
      {"T silentcase\nF 2 XW\nF 235 8\nF 244 0.5 0.5\n", "F 244", ""},
      {"T silentcase\nF 2 XW\nF 235 23\nF 244 0.5 1\n", "F 244", ""},
      {"T silentcase\nF 2 XW\nF 235 10\nF 244 0.5 0\n", "F 244",
       "the second value of F 244 (0) changes nothing: a relaxation of 0 leaves every flux as it is (F 235/F 245 "
       "10)\n"},
      // The slope check of the bank columns: 1 in the bed change of F 255 0
      // (other values above 0 compute the groundwater of F 262 there).
      {"T silentcase\nF 2 XW\nF 263 1 1\nF 263 2 0\n", "F 263",
       "F 263 changes nothing: it replaces the update mode of a discharge group only where a grid file (letter U or "
       "B) gives the groups; the groups of a generated grid keep mode 0, and no computation of this run calls it (run "
       "letters XW)\n"},
      {"T silentcase\nF 2 XUW\nF 263 1 1\n", "F 263", ""},
      {"T silentcase\nF 2 XBW\nF 263 2 0\n", "F 263", ""},
      {twoLayers + "F 266 1 0.65 0\n", "F 266", ""},
      {twoLayers + "F 266 0 0.65 1\n", "F 266",
       "F 266 0 0.65 1 changes nothing: only 1 checks the slopes of the bank columns (other values above 0 only "
       "compute the groundwater of F 262 there, and without it nothing)\n"},
      {twoLayers + "F 266 2 0.65 0\n", "F 266",
       "F 266 2 0.65 0 changes nothing: only 1 checks the slopes of the bank columns (other values above 0 only "
       "compute the groundwater of F 262 there, and without it nothing)\n"},
      {twoLayers + "F 262 1 0\nF 266 2 0.65 0\n", "F 266", ""},
      {layers + "F 266 1 0.65 0\n", "F 266",
       "F 266 1 0.65 0 changes nothing: it checks the slopes of the bank columns in the bed change of F 255 0 of the "
       "sediment loop (letter S) only, and no computation of this run calls it (run letters XS, F 255 5, F 68 0, F "
       "262 0)\n"},
      {replacedOnce(twoLayers, "XS", "XRS") + "F 68 2\nF 266 1 0.65 0\n", "F 266",
       "F 266 1 0.65 0 changes nothing: it checks the slopes of the bank columns in the bed change of F 255 0 of the "
       "sediment loop (letter S) only, and no computation of this run calls it (run letters XRS, F 255 0, F 68 2, F "
       "262 0)\n"},
      // The sand slides of F 270: a first value above 0 in the sediment
      // loop; the second value only in the slide method 201.
      {twoLayers + "F 270 0 0.01 1\n", "F 270",
       "F 270 0 0.01 1 changes nothing: only a first value above 0 lets the bed slide (1 to 199 sweeps of the slides "
       "of the columns, 200 to 207 the slide methods); with 0 nothing slides, and no computation takes the angles of "
       "the second and third values\n"},
      {"T silentcase\nF 2 XW\nF 270 5 0.3 0.3\n", "F 270",
       "F 270 5 0.3 0.3 changes nothing: it lets the bed slide only in the bed changes of the sediment loop (letter "
       "S), and no computation of this run calls it (run letters XW)\n"},
      {twoLayers + "F 270 200 0.01 1\n", "F 270",
       "the second value of F 270 (0.01) changes nothing: it gives the critical slope up the flow, which only the "
       "slide method 201 blends with the third value by the flow direction, and no computation of this run calls it "
       "(F 270 first value 200)\n"},
      {twoLayers + "F 270 1 0.3 0.5\n", "F 270",
       "the second value of F 270 (0.3) changes nothing: it gives the critical slope up the flow, which only the "
       "slide method 201 blends with the third value by the flow direction, and no computation of this run calls it "
       "(F 270 first value 1)\n"},
      {twoLayers + "F 270 201 0.3 0.5\n", "F 270", ""},
      {"T silentcase\nF 2 XW\nF 413 1\n", "F 413",
       "F 413 1 changes nothing: it scales with 1 the fluxes of each cross-section to the discharge of group 1 in the "
       "sediment loop (letter S), and corrects with 2 and 3 the u of the first cross-sections in the main flow driver "
       "only, and no computation of this run calls it (F 328 0, F 170 0, F 152 0, F 68 0, run letters XW)\n"},
      {twoLayers + "F 413 1\n", "F 413", ""},
      {"T silentcase\nF 2 XW\nF 413 2\n", "F 413", ""},
      {twoLayers + "F 413 3\n", "F 413", ""},
      {"T silentcase\nF 2 XW\nF 328 1\nF 413 3\n", "F 413",
       "F 413 3 changes nothing: it scales with 1 the fluxes of each cross-section to the discharge of group 1 in the "
       "sediment loop (letter S), and corrects with 2 and 3 the u of the first cross-sections in the main flow driver "
       "only, and no computation of this run calls it (F 328 1, F 170 0, F 152 0, F 68 0, run letters XW)\n"},
      {"T silentcase\nF 2 XW\nF 68 1\nF 413 2\n", "F 413",
       "F 413 2 changes nothing: it scales with 1 the fluxes of each cross-section to the discharge of group 1 in the "
       "sediment loop (letter S), and corrects with 2 and 3 the u of the first cross-sections in the main flow driver "
       "only, and no computation of this run calls it (F 328 0, F 170 0, F 152 0, F 68 1, run letters XW)\n"},
      {twoLayers + "F 413 10\n", "F 413", "F 413 10 changes nothing: selects no correction (1 to 3 do)\n"},
      {layers + "F 414 1\n", "F 414", ""},
      {layers + "F 414 10\n", "F 414", ""},
      {twoLayers + "F 414 2\n", "F 414",
       "F 414 2 changes nothing: it hands the bed change of a column that stands too high to its lowest neighbour in "
       "the sediment loop (letter S) only where the solver of the multi-layer bed (F 37 3) has formed that change "
       "before the fractions take it (under F 37 1 and 2 the fractions form it themselves after the move), and no "
       "computation of this run calls it (run letters XS, F 37 2)\n"},
      {"T silentcase\nF 2 XWI\nF 414 1\n", "F 414",
       "F 414 1 changes nothing: it hands the bed change of a column that stands too high to its lowest neighbour in "
       "the sediment loop (letter S) only where the solver of the multi-layer bed (F 37 3) has formed that change "
       "before the fractions take it (under F 37 1 and 2 the fractions form it themselves after the move), and no "
       "computation of this run calls it (run letters XWI, F 37 0)\n"},
      {"T silentcase\nF 2 XW\nF 36 16\nF 179 0 0\nF 33 0.2 10\nF 477 1\n", "F 477",
       "F 477 1 changes nothing: it computes the backwater curve before each move of the free-surface driver and "
       "scales the move by its rise, which moves the surface only under F 36 0 with a reference cell on G 6, 2..10, "
       "21 and 30 where K 2 lets the surface move (second value 1), and no computation of this run calls it (F 36 "
       "16, F 236 0, F 37 0, K 2 second value 1, G 6 first value 0)\n"},
      {"T silentcase\nF 2 XW\nK 2 0 0\nF 36 2\nF 91 21 6\nF 477 10\n", "F 477",
       "F 477 10 changes nothing: it computes the backwater curve before each move of the free-surface driver and "
       "scales the move by its rise, which moves the surface only under F 36 0 with a reference cell on G 6, 2..10, "
       "21 and 30 where K 2 lets the surface move (second value 1), and no computation of this run calls it (F 36 "
       "2, F 236 0, F 37 0, K 2 second value 0, G 6 first value 0)\n"},
      {"T silentcase\nF 2 XW\nF 36 2\nF 91 21 6\nF 477 3\n", "F 477", ""},
      {"T silentcase\nF 2 XW\nG 6 1 0 0 0.1 1.0\nF 91 21 6\nF 477 2\n", "F 477", ""},
      {"T silentcase\nF 2 XW\nF 490 0 0.2\n", "F 490",
       "F 490 0 0.2 changes nothing: it reports the newly wet columns of a new grid whose pressure was not filled or "
       "is steep, in boogie and with the debug letter D of F 1 only (it changes no field), and no computation of this "
       "run calls it (F 1 N)\n"},
      {"T silentcase\nF 2 XW\nF 1 D\nF 490 1 0\n", "F 490", ""},
      {"T silentcase\nF 2 XW\nF 1 C\nF 490 1 0.4\n", "F 490",
       "F 490 1 0.4 changes nothing: it reports the newly wet columns of a new grid whose pressure was not filled or "
       "is steep, in boogie and with the debug letter D of F 1 only (it changes no field), and no computation of this "
       "run calls it (F 1 C)\n"},
      {"T silentcase\nF 2 XW\nF 498 1\n", "F 498",
       "F 498 1 changes nothing: it adds the form drag of the bed forms to the momentum equations, and only the bed "
       "concentration of a sediment computation (run letter S or I), a bedres file that letter R reads and the dune "
       "search of F 552 give the bed cells a bed-form height, and no computation of this run calls it (run letters "
       "XW, F 552 0)\n"},
      {"T silentcase\nF 2 XW\nF 290 1 0\n", "F 290",
       "F 290 1 0 changes nothing: it enlarges the vertical viscosity by the bed-form height of each column, and only "
       "the bed concentration of a sediment computation (run letter S or I), a bedres file that letter R reads and "
       "the dune search of F 552 give the bed cells a bed-form height, and no computation of this run calls it (run "
       "letters XW, F 552 0)\n"},
      {twoLayers + "F 290 1 0\n", "F 290", ""},
      {twoLayers + "F 290 1e-11 0\n", "F 290",
       "F 290 1e-11 0 changes nothing: only a first value above 1e-10 enlarges the vertical viscosity by the bed "
       "forms\n"},
      {twoLayers + "F 290 0.5 2\n", "F 290",
       "the second value of F 290 (2) changes nothing: it is read by no computation; only the first value, the "
       "enlargement of the vertical viscosity by the bed forms, acts\n"},
      {"T silentcase\nF 2 XW\nF 281 4 1\n", "F 281",
       "F 281 4 1 changes nothing: it adds with 1 to 4 a viscosity in proportion to the bed-form height of each "
       "column, and only the bed concentration of a sediment computation (run letter S or I), a bedres file that "
       "letter R reads and the dune search of F 552 give the bed cells a bed-form height, and no computation of this "
       "run calls it (run letters XW, F 552 0)\n"},
      {"T silentcase\nF 2 XW\nF 281 3 2\n", "F 281",
       "F 281 3 2 changes nothing: it adds with 1 to 4 a viscosity"},
      {"T silentcase\nF 2 XW\nF 281 1 1\n", "F 281",
       "F 281 1 1 changes nothing: it adds with 1 to 4 a viscosity"},
      {"T silentcase\nF 2 XW\nF 281 2 1\n", "F 281",
       "F 281 2 1 changes nothing: it adds with 1 to 4 a viscosity"},
      {twoLayers + "F 281 1 1\n", "F 281", ""},
      {"T silentcase\nF 2 XW\nF 281 5 1\n", "F 281", ""},
      // The side damping of F 415: the fast driver has none, and 2 damps only
      // the k equation.
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 170 1\nF 415 1\n", "F 415",
       "F 415 1 changes nothing: it damps the columns along the sides of block 1 in the equations of the main, the "
       "modular and the hydrostatic drivers only; the fast driver of F 170 adds no side damping, and no computation "
       "of this run calls it (F 328 0, F 170 1, F 152 0, F 68 0)\n"},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 415 1\n", "F 415", ""},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 328 1\nF 170 1\nF 415 1\n", "F 415", ""},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 24 4\nF 415 2\n", "F 415",
       "F 415 2 changes nothing: it damps with 2 the columns along the sides of block 1 in the k equation only, which "
       "the turbulence models of F 24 4 to 7 do not solve, and no computation of this run calls it (F 24 4)\n"},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 24 7\nF 415 2\n", "F 415", "F 415 2 changes nothing: it damps with 2"},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 24 8\nF 415 2\n", "F 415", ""},
      {"T silentcase\nF 2 XW\nF 33 1 10\nF 24 4\nF 415 1\n", "F 415", ""},
      {twoLayers + "F 281 4 1\n", "F 281", ""},
      {"T silentcase\nF 2 XRW\nF 281 3 1\n", "F 281", ""},
      {"T silentcase\nF 2 XW\nF 281 6 1\n", "F 281", ""},
      {twoLayers + "F 281 10 1\n", "F 281",
       "F 281 10 1 changes nothing: only 1 to 6 add a dune-induced viscosity (the second value is its factor)\n"},
      {"T silentcase\nF 2 XW\nF 281 0 2\n", "F 281",
       "F 281 0 2 changes nothing: only 1 to 6 add a dune-induced viscosity (the second value is its factor)\n"},
      // F 317 is named by its data set (its records have no plain values).
      {"T silentcase\nF 2 XW\nF 317 1 1\n", "F 317",
       "F 317 changes nothing: it gives the reference grid line of the pressure limit of F 316 8 only, and no "
       "computation of this run calls it (F 316 0)\n"},
      {"T silentcase\nF 2 XW\nF 206 0\nF 316 8\nF 317 1 1\n", "F 317", ""},
      {"T silentcase\nF 2 XW\nF 206 0\nF 316 8\nF 317 2 1\n", "F 317",
       "F 317 changes nothing: only its first entry (F 317 1) gives the grid line of the pressure limit; no "
       "computation reads the others\n"},
      {twoLayers + "F 304 10\n", "F 304",
       "F 304 10 changes nothing: only the suspended-load solvers of F 37 2 (not beside F 303 2 and above) and F 37 3 "
       "bound the concentration they pick up from the bed by it, and with one grain size only 1 changes that "
       "concentration (the bound of 2 and above is the concentration itself)\n"},
      {twoLayers + "F 304 1\n", "F 304", ""},
      // Under F 37 3 one size's share of the supply is the whole: the bound of
      // 2 and above is its own concentration; with two sizes it bounds a share.
      {layers + "F 304 10\n", "F 304", "F 304 10 changes nothing: only the suspended-load solvers"},
      {layers + "F 304 1\n", "F 304", ""},
      {layers + "G 1 23 8 11 2\nS 1 0.001 0.1\nS 2 0.0003 0.04\nN 0 1 0.5\nN 0 2 0.5\nF 304 10\n", "F 304", ""},
      {replacedOnce(twoLayers, "F 37 2", "F 37 1") + "F 304 1\n", "F 304",
       "F 304 1 changes nothing: only the suspended-load solvers of F 37 2"},
      {twoLayers + "F 310 1\n", "F 310",
       "F 310 1 changes nothing: it settles the start of a bed whose layers do not fill the sediment between the "
       "grid's bed and the level of the koordina file, which only a bed file can give (the fracres of letter O, the "
       "restart file of letter B or the bedres of F 306), and this run reads none\n"},
      {replacedOnce(twoLayers, "XS", "XOS") + "F 310 1\n", "F 310", ""},
      {twoLayers + "F 306 1\nF 310 2\n", "F 310", ""},
      {replacedOnce(twoLayers, "XS", "BS") + "F 310 10\n", "F 310", ""},
      {twoLayers + "F 498 1\n", "F 498", ""},
      {"T silentcase\nF 2 XWI\nF 498 1\n", "F 498", ""},
      {"T silentcase\nF 2 XRW\nF 498 1\n", "F 498", ""},
      {"T silentcase\nF 2 XW\nF 370 10 1 1 2 1\nF 552 1\nF 498 1\n", "F 498", ""},
      {twoLayers + "F 498 10\n", "F 498", "F 498 10 changes nothing: only 1 adds the dune drag\n"},
      {layers + "F 553 1 0.5\n", "F 553", ""},
      {layers + "F 553 1 0\n", "F 553", "F 553 1 0" + bedformIdle},
      {layers + "F 553 10 0.5\n", "F 553", "F 553 10 0.5" + bedformIdle},
      {layers + "F 553 0 1\n", "F 553", "F 553 0 1" + bedformIdle},
      // F 451 0 levels nothing, whatever slope it is given.
      {layers + "F 451 0 1\n", "F 451",
       "F 451 0 1 changes nothing: only a first value above 0 levels the humps and troughs of the layer stacks (1 "
       "along i, 2 along i and j)\n"},
      {layers + "F 451 2 0\n", "F 451", ""},
      {twoLayers + "F 255 5\nF 553 1 0.5\n", "F 553", "F 553 1 0.5" + bedform + "F 255 5, F 134 2, F 68 0)\n"},
      {twoLayers + "F 553 1 0.5\n", "F 553", "F 553 1 0.5" + bedform + "F 255 0, F 134 2, F 68 0)\n"},
      {layers + "F 134 2\nF 553 1 0.5\n", "F 553", "F 553 1 0.5" + bedform + "F 255 5, F 134 2, F 68 0)\n"},
      {replacedOnce(layers, "F 255 5", "F 255 4") + "F 553 1 0.5\n", "F 553",
       "F 553 1 0.5" + bedform + "F 255 4, F 134 4, F 68 0)\n"},
      {replacedOnce(layers, "XS", "XRS") + "F 68 2\nF 553 1 0.5\n", "F 553",
       "F 553 1 0.5" + replacedOnce(bedform, "XS", "XRS") + "F 255 5, F 134 4, F 68 2)\n"},
      {"T silentcase\nF 2 XW\nF 553 1 0.5\n", "F 553",
       "F 553 1 0.5 changes nothing: it damps the steps between neighbouring columns along j only in the bed change "
       "from the layer stacks of F 255 5 in the sediment loop (letter S), with three bed layers or more (F 134 after "
       "F 37 3), and no computation of this run calls it (run letters XW, F 255 0, F 134 2, F 68 0)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    expectNamedOnceOrNot(row.control, std::string("Warning for ") + row.dataSet + " in control: ", row.said);
  }
}

// F 289: the third value is read by no computation; the first picks the
// damping of the slide layer (0 to 3) in the flow of a slide computation or
// locates the slides (4 after the slide step, 5 in the flow of letter W); the
// fourth damps the velocities of the sub-bed block by rules 1 to 7 in a flow
// with the slide layer. Each value beyond its modes, or given where its
// computation does not run, says so; the rest say nothing.
TEST(ControlValuesNamed, TheModesOfF289ThatCannotActSaySo) {
  const std::string slides = "F 236 2 1 0 0.3\n";
  const std::string loop = "F 2 XYS\nF 33 1 10\nF 37 1\n";
  const std::string first = "Warning for F 289 in control: the first value of F 289 (";
  const std::string fourth = "Warning for F 289 in control: the fourth value of F 289 (";
  const struct {
    const char* name;
    std::string control;
    std::vector<std::string> said;  // the warnings of F 289, all of them
  } rows[] = {
      {"the third value", loop + slides + "F 289 0 0 1 0\n",
       {"Warning for F 289 in control: the third value of F 289 (1) changes nothing: no computation reads it\n"}},
      {"a first value beyond the modes", loop + slides + "F 289 10 0 0 0\n",
       {first + "10) changes nothing: it selects no mode (0 to 3 pick the damping of the slide layer, 4 and 5 locate "
                "the slides)\n"}},
      {"a damping without slides", "F 2 XYW\nF 289 1 0 0 0\n",
       {first + "1) changes nothing: it picks the damping of the slide layer, which only the flow of a slide "
                "computation computes (letter W or D, or the sediment loop of letter S, with the slides of F 236 2 "
                "and above; here F 236 0, run letters XYW)\n"}},
      {"a damping in the slide steps of the sediment loop", loop + slides + "F 289 1 0 0 0\n", {}},
      {"a damping in a flow with slides", "F 2 XYW\n" + slides + "F 289 3 0 0 0\n", {}},
      {"the slide location after a slide step in a flow", "F 2 XYW\n" + slides + "F 289 4 0 0 0\n",
       {first + "4) changes nothing: it locates the slides after each slide step, which only letter D and the "
                "sediment loop of letter S with the slides of F 236 2 take (here F 236 2, run letters XYW)\n"}},
      {"the slide location after the slide steps of the sediment loop", loop + slides + "F 289 4 0 0 0\n", {}},
      {"the slide loop in the sediment loop", loop + slides + "F 289 5 0 0 0\n",
       {first + "5) changes nothing: it locates the slides in each outer iteration of the flow of letter W (or of "
                "the slide step of letter D without F 37) only (here F 236 2, run letters XYS)\n"}},
      {"the slide loop in a flow", "F 2 XYW\n" + slides + "F 289 5 0 0 0\n", {}},
      {"a fourth value beyond the rules", loop + slides + "F 289 0 0 0 10\n",
       {fourth + "10) changes nothing: it selects no velocity damping (1 to 7 do)\n"}},
      {"a velocity damping without a slide layer", "F 2 XYW\nF 289 0 0 0 1\n",
       {fourth + "1) changes nothing: it damps the velocities of the sub-bed block (F 236 2 and above, or F 262) only "
                 "in a flow with the slide layer of F 236 or in the slide step of letter D (here F 236 0, run "
                 "letters XYW, F 262 0)\n"}},
      {"the slide loop without a sub-bed block", "F 2 XYW\nF 289 5 0 0 0\n",
       {first + "5) changes nothing: it locates the slides of the sub-bed block in each outer iteration of the flow, "
                "and this run has no sub-bed block (the slides of F 236 2 and above and the groundwater of F 262 "
                "build it, a grid file of letter U or B may give it; here F 236 0, F 262 0, run letters XYW)\n"}},
      {"the slide loop in a flow with groundwater", "F 2 XYW\nF 236 1 1 0 0.3\nF 262 1 1e-5\nF 289 5 0 0 0\n", {}},
      {"the slide loop that sets the time step", "F 2 XYW\nF 289 5 0 0 0\nF 336 1\n", {}},
      {"the grid of the sub-bed block without one", "F 2 XYW\nF 289 0 3 0 0\n",
       {"Warning for F 289 in control: the second value of F 289 (3) changes nothing: it picks the grid of the sub-bed "
        "block and how the slide location widens its slides, and this run has no sub-bed block (the slides of F 236 2 "
        "and above and the groundwater of F 262 build it, a grid file of letter U or B may give it; here F 236 0, F "
        "262 0, run letters XYW)\n"}},
      {"the grid of the sub-bed block of the slides", loop + slides + "F 289 0 1 0 0\n", {}},
      {"the grid of the sub-bed block of the groundwater", "F 2 XYW\nF 236 1 1 0 0.3\nF 262 1 1e-5\nF 289 0 1 0 0\n",
       {}},
      {"the grid of a sub-bed block a grid file may give", "F 2 UW\nF 289 0 1 0 0\n", {}},
      {"a velocity damping of the slide layer", loop + slides + "F 289 0 0 0 7\n", {}},
      {"a velocity damping of the groundwater block", "F 2 XYW\nF 236 1 1 0 0.3\nF 262 1 1e-5\nF 289 0 0 0 1\n",
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl("T silentcase\n" + row.control);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    for (const std::string& line : row.said) EXPECT_EQ(count(r.boogie, line), 1) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 289"), static_cast<int>(row.said.size())) << r.boogie;
  }
}

// The first value of K 2 is read and no computation reads it: a value other
// than 0 says so, with what the second value does; the lid alone is not
// named.
TEST(ControlValuesNamed, TheFirstValueOfK2SaysItChangesNothing) {
  const struct {
    const char* k2;
    const char* said;  // nullptr: no warning for K 2
  } rows[] = {
      {"K 2 1 1", "Warning for K 2 in control: the first value of K 2 (1) changes nothing: no computation reads it; "
                  "only the second value acts (1: the water surface is free to move)\n"},
      {"K 2 1 0", "Warning for K 2 in control: the first value of K 2 (1) changes nothing: no computation reads it; "
                  "only the second value acts (0: a fixed lid over the water)\n"},
      {"K 2 0 0", nullptr},
      {"K 2 0 1", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.k2);
    const CaseResult r = runControl(std::string("T silentcase\nF 2 Y\n") + row.k2 + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    if (row.said) EXPECT_EQ(count(r.boogie, row.said), 1) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for K 2"), row.said ? 1 : 0) << r.boogie;
  }
}

// The porosity rule of F 264 acts in the layer stacks of F 37 3; where its
// rule cannot change the bed (the solid fraction every layer holds already,
// the active layer of a bed of one grain size) or where no stack takes it,
// it says so; -1 (the packing by the spread of the sizes) and an active
// layer over two sizes say nothing.
TEST(ControlValuesNamed, APorosityRuleThatCannotChangeTheBedSaysSo) {
  const std::string layers = "T silentcase\nF 2 S\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n";
  const std::string named = "Warning for F 264 in control: F 264 ";
  const struct {
    std::string control;
    const char* said;  // the rest of the warning after "F 264 ", nullptr: none
  } rows[] = {
      {layers + "F 264 1\n",
       "1 changes no bed level and no transport: it keeps the top layer at the active thickness by moving sediment "
       "between it and the layer under it, and with one grain size both hold the same sediment: only the split of the "
       "stack into layers moves, as the files of the layers show it\n"},
      {layers + "G 1 12 6 5 2\nS 1 0.001 0.1\nS 2 0.0003 0.04\nN 0 1 0.5\nN 0 2 0.5\nF 264 1\n", nullptr},
      {layers + "F 264 -2\n",
       "-2 changes nothing: it sets the solid fraction of every layer to that of F 26 (0.5), which every layer holds "
       "already: only the mud layer of F 236 changes it\n"},
      {layers + "F 264 -1\n", nullptr},
      {layers + "F 264 -3\n", "-3 changes nothing: it selects no rule (-2, -1 and values above 0 do)\n"},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\nF 264 -1\n",
       "-1 changes nothing: it acts only in the layer stacks of the multi-layer bed of F 37 3 (here F 37 2)\n"},
      {layers + "F 264 0\n", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    const CaseResult r = runControl(row.control);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for F 264"), row.said ? 1 : 0) << r.boogie;
    if (row.said) EXPECT_EQ(count(r.boogie, named + row.said), 1) << r.boogie;
  }
}

// In a sediment computation F 434 splits thick layers only in a stack with
// room for one more layer (F 37 3 with three layers or more, F 134), and
// F 458 gives the layers of such a stack the fractions of N only where a bed
// file (letter O, letter B, F 306) has set others: elsewhere each says that
// it changes nothing, with what the run has.
TEST(ControlValuesNamed, ALayerOptionWithoutItsStackSaysSo) {
  const std::string loop = "T silentcase\nF 2 S\nF 33 60 20\n";
  const struct {
    std::string control;
    const char* name;
    const char* said;  // the warning after "Warning for <name> in control: ", nullptr: none
  } rows[] = {
      {loop + "F 37 3\nF 434 1\n", "F 434",
       "F 434 1 changes nothing: it splits a thick layer only in a layer stack with room for one more layer, which "
       "only the multi-layer bed of F 37 3 with three layers or more (F 134) has (here F 37 3, F 134 2)\n"},
      {loop + "F 37 2\nF 434 2\n", "F 434", "F 434 2 changes nothing: it splits a thick layer only"},
      {loop + "F 37 3\nF 134 3\nF 434 1\n", "F 434", nullptr},
      {loop + "F 37 3\nF 134 4\nF 458 1\n", "F 458",
       "F 458 1 changes nothing: it gives every bed layer the fractions of the N data sets, which the start of the "
       "sediment computation gives every layer already unless a bed file sets them (letter O, letter B or F 306), "
       "and only in a stack of three layers or more (F 134) (run letters S, F 306 0, F 134 4)\n"},
      {"T silentcase\nF 2 OS\nF 33 60 20\nF 37 3\nF 458 1\n", "F 458",
       "F 458 1 changes nothing: it gives every bed layer the fractions of the N data sets, which the start of the "
       "sediment computation gives every layer already unless a bed file sets them (letter O, letter B or F 306), "
       "and only in a stack of three layers or more (F 134) (run letters OS, F 306 0, F 134 2)\n"},
      {"T silentcase\nF 2 OS\nF 33 60 20\nF 37 3\nF 134 3\nF 458 1\n", "F 458", nullptr},
      {"T silentcase\nF 2 BS\nF 33 60 20\nF 37 3\nF 134 3\nF 458 1\n", "F 458", nullptr},
      {loop + "F 37 3\nF 134 3\nF 306 1\nF 458 1\n", "F 458", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    const CaseResult r = runControl(row.control);
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    const std::string head = std::string("Warning for ") + row.name + " in control: ";
    EXPECT_EQ(count(r.boogie, head), row.said ? 1 : 0) << r.boogie;
    if (row.said) EXPECT_TRUE(r.has(head + row.said)) << r.boogie;
  }
}

// F 30 acts by a first value of 2 alone, where the sediment loop (letter S)
// sets up its bed: every other line of it, and the other five values beside
// a first value of 2, are named; the loop's first value of 2 is not.
TEST(ControlValuesNamed, BedFlagsThatEmptyNoLayerSayTheyChangeNothing) {
  const std::string loop = "T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n";
  const std::string named = "Warning for F 30 in control: ";
  const std::string idle = " changes nothing: only a first value of 2 acts (it starts the bed of the sediment loop "
                           "with bed layer 1 empty); the other values are read and written back only\n";
  const struct {
    std::string control;
    std::string said;  // the whole warning after "Warning for F 30 in control: ", empty: none
  } rows[] = {
      {loop + "F 30 2 0 0 0 0 0\n", ""},
      {loop + "F 30 0 0 0 0 0 0\n", ""},
      {loop + "F 30 0 0 0 0 0 1\n", "F 30 0 0 0 0 0 1" + idle},
      {loop + "F 30 0 6 0 0 0 0\n", "F 30 0 6 0 0 0 0" + idle},
      {loop + "F 30 1 0 0 0 0 0\n", "F 30 1 0 0 0 0 0" + idle},
      {loop + "F 30 3 0 0 0 0 0\n", "F 30 3 0 0 0 0 0" + idle},
      {loop + "F 30 2 0 0 5 0 0\n",
       "the values 2 to 6 of F 30 (0 0 5 0 0) change nothing: only the first value acts; they are read and written "
       "back only\n"},
      {"T silentcase\nF 2 W\nF 30 2 0 0 0 0 0\n",
       "F 30 2 0 0 0 0 0 changes nothing: it acts only where the sediment loop (letter S) sets up its bed, whose bed "
       "layer 1 a first value of 2 empties, and no computation of this run calls it (run letters W)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    expectNamedOnceOrNot(row.control, named, row.said);
  }
}

// The options of what follows a move of the surface (the smoothing of F 154,
// the grid made anew of F 166, the edge levels of F 187, the ponds of F 379)
// say that they change nothing where the surface never moves: under a lid
// (K 2 with a second value of 0) for the free-surface driver and the
// kinematic routine, without a method of F 36 or a reference cell on G 6;
// F 187 and F 379 act in the tail of the driver's move alone, F 381 there
// and in the groundwater's surface moves. Where the
// surface moves they say nothing. F 303 picks the solver of several grain
// sizes under F 37 2 only; F 160 the erodible mass of several sizes under F
// 37 1 and 2, F 169 their hiding; F 253 acts by 1 alone.
TEST(ControlValuesNamed, SurfaceTailAndSedimentSolverOptionsThatNothingCallsSaySo) {
  const std::string classic = "T silentcase\nF 2 W\nG 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string lid = classic + "K 2 0 0\n";
  const std::string kinematic = "T silentcase\nF 2 W\nF 36 1\nF 33 1 10\n";
  const std::string levelSet = "T silentcase\nF 2 W\nF 36 50\nF 33 1 10\n";
  const std::string slide = "T silentcase\nF 2 W\nK 2 0 0\nF 236 2 0.001 1 0.8\n";
  const std::string sediment = "T silentcase\nF 2 S\nF 33 1 10\nF 37 1\n";
  const std::string sizes = "G 1 12 6 5 2\nS 1 0.001 0.1\nS 2 0.0003 0.04\nN 0 1 0.5\nN 0 2 0.5\n";
  const char* smoothNeeds = "smooths the levels only after a move of the surface: a move of the free-surface driver";
  const char* tailNeeds = "acts only in the tail of a move of the free-surface driver, which moves the surface under "
                          "F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the surface move "
                          "(second value 1), and no computation of this run calls it (";
  const struct {
    std::string control;
    const char* option;
    std::vector<std::string> said;  // parts of its one warning; empty: none
    const char* shown = nullptr;     // the line as the warning names it, where it differs from `option`
  } rows[] = {
      {classic, "F 154 2 0.5", {}},
      {kinematic, "F 154 2 0.5", {}},
      {levelSet, "F 154 1 0.5", {}},
      {slide, "F 154 2 0.5", {}},
      {lid, "F 154 2 0.5",
       {smoothNeeds, "no computation of this run calls it (F 36 0, F 236 0, F 37 0, K 2 second value 0, G 6 first "
                     "value 1)\n"}},
      {levelSet, "F 154 2 0.5", {smoothNeeds, "by the first value 1 alone, of the level-set surface of F 36 50, and"}},
      {"T silentcase\nF 2 W\n", "F 154 2 0.5", {smoothNeeds, "(F 36 0, F 236 0, F 37 0, K 2 second value 1, G 6 "
                                                              "first value 0)\n"}},
      {sediment + "F 36 1\n", "F 166 1", {}},
      {sediment + "G 6 1 0 0 0.1 1.0\nF 91 21 6\n", "F 166 1", {}},
      {sediment + "G 6 1 0 0 0.1 1.0\nF 91 21 6\nK 2 0 0\n", "F 166 1",
       {"would keep the grid after a surface move, which F 166 1 regenerates",
        "no computation of this run calls it (F 36 0, F 236 0, F 37 1, K 2 second value 0, G 6 first value 1)\n"}},
      {sediment, "F 166 1", {"(F 36 0, F 236 0, F 37 1, K 2 second value 1, G 6 first value 0)\n"}},
      {classic, "F 187 1", {}},
      {classic + "F 36 2\n", "F 187 -1", {}},
      // 2 to 101 set the levels of the outflow group of the surface that G 6
      // names by its third value.
      {"T silentcase\nF 2 W\nG 6 1 0 2 0.1 1.0\nF 91 21 6\n", "F 187 101", {}},
      {classic, "F 187 101",
       {"F 187 101 changes nothing: 2 to 101 set the levels of the outflow group of the surface, which the third "
        "value of G 6 (or G 62) names, and this run names none (0)\n"}},
      {lid, "F 187 1", {tailNeeds, "K 2 second value 0, G 6 first value 1)\n"}},
      {kinematic, "F 187 1", {tailNeeds, "(F 36 1, F 236 0, F 37 0, K 2 second value 1, G 6 first value 0)\n"}},
      {classic, "F 187 102",
       {"F 187 102 changes nothing: selects no rule for the levels at the edges (-1 to 101 do)\n"}},
      {classic, "F 187 -2", {"F 187 -2 changes nothing: selects no rule"}},
      {classic, "F 379 1 5 0.001", {}},
      {lid, "F 379 1 5 0.001", {tailNeeds}},
      {levelSet, "F 379 1 5 0.001", {tailNeeds, "(F 36 50, F 236 0, F 37 0, K 2 second value 1, G 6 first value 0)\n"}},
      {classic, "F 379 0 10 0.001",
       {"F 379 0 10 0.001 changes nothing: only a first value of 1 lowers the levels over shallow stagnant water\n"}},
      {classic, "F 379 2 5 0.001", {"F 379 2 5 0.001 changes nothing: only a first value of 1"}},
      // F 381 clamps the levels that the driver's moves set, and those of the
      // surface moves of the groundwater of F 262 1 at letter G, which need
      // no lid lifted.
      {classic, "F 381 0 1", {}},
      {classic + "F 36 4\n", "F 381 0 1", {}},
      {"T silentcase\nF 2 G\nF 33 1 10\nK 2 0 0\nF 262 1 5.3e-06\n", "F 381 0 1", {}},
      {lid, "F 381 0 1",
       {"F 381 0 1 changes nothing: it clamps the water levels of block 1 after each move of the free-surface "
        "driver, which moves the surface under F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets "
        "the surface move (second value 1), and after the surface moves of the groundwater of F 262 1 (at run letter "
        "G, and in the bed stability of F 266 in the sediment loop), only, and no computation of this run calls it "
        "(F 36 0, K 2 second value 0, G 6 first value 1, F 262 0, F 266 0, run letters W)\n"}},
      {lid + "F 262 1 5.3e-06\n", "F 381 0 1", {"(F 36 0, K 2 second value 0, G 6 first value 1, F 262 1, F 266 0"}},
      {"T silentcase\nF 2 W\n", "F 381 0 1", {"(F 36 0, K 2 second value 1, G 6 first value 0, F 262 0"}},
      {kinematic, "F 381 0.2 0.6", {"(F 36 1, K 2 second value 1, G 6 first value 0, F 262 0"}},
      {classic, "F 425 2", {}},
      {lid, "F 425 1", {tailNeeds, "K 2 second value 0, G 6 first value 1)\n"}},
      {classic, "F 425 3",
       {"F 425 3 changes nothing: only 1 and 2 smooth the corners of the columns that a move makes wet or dry\n"}},
      {classic, "F 371 8 0 0 1", {}},
      {sediment, "F 371 10 0 1 1", {}},
      {lid, "F 371 9 0 0 1",
       {"F 371 9 0 0 1 changes nothing: it keeps the grid from splitting only in the moves of the free-surface "
        "driver", "(F 36 0, F 236 0, F 37 0, K 2 second value 0, G 6 first value 1, F 371 third value 0, run "
        "letters W)\n"}},
      {sediment, "F 371 11 0 0 1",
       {"(F 36 0, F 236 0, F 37 1, K 2 second value 1, G 6 first value 0, F 371 third value 0, run letters S)\n"}},
      {classic, "F 371 -1 0 0",
       {"F 371 -1 0 0 1 changes nothing: only a first value above 0 keeps the grid from splitting\n"},
       "F 371 -1 0 0 1"},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 303 3", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n", "F 303 10",
       {"F 303 10 changes nothing: it picks the suspended-load solver of several grain sizes under F 37 2 in the "
        "sediment loop (letter S) only, and no computation of this run calls it (F 37 3, 1 grain size, run letters "
        "S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n", "F 303 37", {"(F 37 2, 1 grain size, run letters S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n" + sizes, "F 303 3", {"(F 37 1, 2 grain sizes, run letters S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n" + sizes, "F 160 10", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 160 2", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 160 3",
       {"F 160 3 changes nothing: under F 37 2 only 1 and 2 change the erodible mass (above 2 it is that of bed layer "
        "1, as without F 160)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\nF 303 3\n" + sizes, "F 160 1",
       {"no computation of this run calls it (F 37 2, F 303 3, 2 grain sizes, run letters S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n", "F 160 1",
       {"F 160 1 changes nothing: it changes how the erodible mass of several grain sizes is taken",
        "(F 37 3, F 303 0, 1 grain size, run letters S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n", "F 160 1", {"(F 37 1, F 303 0, 1 grain size, run letters S)"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 169 2 0.5", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 169 4 -0.3", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 169 2 0",
       {"F 169 2 0 changes nothing: only 2 and 4 correct the critical shear, and only by an exponent (second value) "
        "other than 0\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\n" + sizes, "F 169 3 0.5", {"only 2 and 4 correct"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n", "F 169 2 0.5",
       {"it corrects the critical shear of each grain size for its hiding and exposure among several sizes (G 1 "
        "fourth value above 1) only, and no computation of this run calls it (F 37 3, 1 grain size, run letters S)\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n", "F 253 1", {}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 1\n", "F 253 2",
       {"F 253 2 changes nothing: only 1 adds the bed exchange of bed layer 1 to the solve of each grain size\n"}},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 3\nF 134 4\nF 255 5\n", "F 253 37", {"only 1 adds"}},
  };
  for (const auto& row : rows) {
    const std::string option = row.option;
    const std::string name = option.substr(0, option.find(' ', 2));
    SCOPED_TRACE(row.control + option);
    const CaseResult r = runControl(row.control + option + "\n");
    EXPECT_TRUE(r.has("silentcase")) << r.boogie;
    EXPECT_EQ(count(r.boogie, "Warning for " + name + " in control"), row.said.empty() ? 0 : 1) << r.boogie;
    const std::string shown = row.shown ? row.shown : option;
    if (!row.said.empty())
      EXPECT_EQ(count(r.boogie, "Warning for " + name + " in control: " + shown + " changes nothing: "), 1)
          << r.boogie;
    for (const std::string& part : row.said) EXPECT_TRUE(r.has(part)) << part << "\n" << r.boogie;
  }
}

// The stratification rules of F 71 weigh the density of the water, which
// only suspended sediment of F 37 above 0 or a component gives: without
// either, 1, 4, 5 and 6 say they change nothing. A value above 6 selects no
// rule and says so. No value says so where a reader of what any value above
// 0 gives is in the run. 2 (the floor of the epsilon equation's viscosity)
// and 3 (the molecular viscosity on vertical faces) act without a density.
TEST(ControlValuesNamed, AStratificationRuleWithNothingToWeighSaysSo) {
  const std::string flow = "T silentcase\nF 2 W\n";
  const std::string uniform = "changes nothing: it damps the turbulence by the stratification of the water's "
                              "density, which only the suspended sediment of a time-dependent sediment computation "
                              "(F 37 above 0) or a component (F 50) gives, and the water of this run has one "
                              "density (F 37 0, F 50 0)\n";
  const std::string noRule = "changes nothing: it selects no stratification rule (1 to 6 do); a value above 0 only "
                             "gives the total concentration and the density-current heights that the turbidity "
                             "source of F 18, the concentration profile of F 494 1, the thin columns of F 92 1 and "
                             "model 19 of F 24 read, and the plain production of k where F 272 asks for another, "
                             "none of which this run has (F 18 0, F 494 0, F 92 0, F 24 0, F 272 0)\n";
  const struct {
    std::string control;
    std::string said;  // the rest of the warning after "F 71 ", empty: none
  } rows[] = {
      {flow + "F 71 1\n", "1 " + uniform},
      {flow + "F 71 4\n", "4 " + uniform},
      {flow + "F 71 5\n", "5 " + uniform},
      {flow + "F 71 6\n", "6 " + uniform},
      {flow + "F 71 2\n", ""},
      // 3 acts, laminar in the vertical under a constant viscosity: the
      // warning says so, not that it changes nothing.
      {flow + "F 24 6\nF 71 3\n", "3 takes the eddy viscosity away on the vertical faces, whatever the water's density"},
      {flow + "F 50 1\nF 71 4\n", ""},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\nF 71 4\n", ""},
      {flow + "F 71 7\n", "7 " + noRule},
      {flow + "F 71 100\n", "100 " + noRule},
      {flow + "F 18 0.5\nF 71 50\n", ""},
      {flow + "F 494 1\nF 71 50\n", ""},
      {flow + "F 92 1\nF 71 50\n", ""},
      {flow + "F 272 1\nF 71 50\n", ""},
      {flow + "F 272 1\nF 71 4\n", ""},
      {flow + "F 18 0.5\nF 71 1\n", ""},
      {"T silentcase\nF 2 S\nF 33 60 20\nF 37 2\nF 328 1\nF 24 19\nF 71 50\n", ""},
      {"T silentcase\nF 2 Y\nF 71 50\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    expectNamedOnceOrNot(row.control, "Warning for F 71", row.said.empty() ? "" : " in control: F 71 " + row.said);
  }
}

// F 323 hands the moves of the free-surface driver to a driver of its own:
// where the driver makes no move it changes nothing; the second driver
// (F 323 1) moves the surface of F 36 0, 2, 3, 5, 6, 10 and 30 as the
// driver does without it (the flume ended within 1e-8 of its run without F
// 323 1 and nothing said so), unless an option it leaves out or takes
// alone is given; it has no method for F 36 21 and would move no level:
// refused.
TEST(ControlValuesNamed, ASurfaceDriverOfItsOwnThatChangesNothingSaysSo) {
  const std::string classic = "G 6 1 0 0 0.1 1.0\nF 91 21 6\n";
  const std::string same = "Warning for F 323 in control: F 323 1 changes nothing: the second surface driver moves "
                           "the surface of F 36 ";
  const std::string idle = "changes nothing: it hands the moves of the free-surface driver to ";
  const struct {
    const char* name;
    std::string control;
    std::string said;  // the F 323 warning, from its start ("" none)
  } rows[] = {
      {"classic update", "F 2 W\nF 323 1\n" + classic,
       same + "0 by the same classic corner update (relaxation of G 6, F 132, F 148, F 233; a corner point on a "
              "joint of two blocks may take other columns across it) as the free-surface driver does without it."},
      {"F 36 2", "F 2 W\nF 323 1\nF 36 2\nF 91 21 6\n", same + "2 by the same classic corner update"},
      {"F 36 3", "F 2 W\nF 323 1\nF 36 3\nF 91 21 6\n", same + "3 by the same shift of the whole surface"},
      {"F 36 5", "F 2 W\nF 323 1\nF 36 5\nF 33 1 10\nF 91 21 6\n", same + "5 by the same column balance"},
      {"F 36 10", "F 2 W\nF 323 1\nF 36 10\nF 91 21 6\n", same + "10 by the same level of algorithm 10"},
      {"F 36 30", "F 2 W\nF 323 1\nF 36 30\nF 91 21 6\n", same + "30 by the same backwater curve"},
      {"F 36 4: coefficients of its own", "F 2 W\nF 323 1\nF 36 4\nF 91 21 6\n", ""},
      {"F 36 2 with F 480", "F 2 W\nF 323 1\nF 36 2\nF 480 1\nF 91 21 6\n", ""},
      {"F 36 2 with F 477 2", "F 2 W\nF 323 1\nF 36 2\nF 477 2\nF 91 21 6\n", ""},
      {"F 36 0 with F 517", "F 2 W\nF 323 1\nF 517 1\n" + classic, ""},
      {"F 36 0 with F 143", "F 2 W\nF 323 1\nF 143 1\n" + classic, ""},
      {"third driver", "F 2 W\nF 323 2\n" + classic, ""},
      {"no flow computed", "F 2 Y\nF 323 1\n" + classic, ""},
      {"third driver under a lid", "F 2 W\nF 323 2\nK 2 0 0\n" + classic,
       "Warning for F 323 in control: F 323 2 " + idle +
           "the third surface driver, and that driver makes no move in this run: the water surface is held under "
           "a lid (K 2 with a second value of 0)."},
      {"F 36 0 without a reference cell", "F 2 W\nF 323 1\nF 91 21 6\n",
       "Warning for F 323 in control: F 323 1 " + idle +
           "the second surface driver, and that driver makes no move in this run: F 36 0 moves it only with a "
           "reference cell on G 6 (first value), and G 6 gives 0."},
      {"depth-averaged driver", "F 2 W\nF 323 1\nF 68 3\n" + classic,
       "Warning for F 323 in control: F 323 1 " + idle +
           "the second surface driver, and that driver makes no move in this run: the depth-averaged driver of F "
           "68 3 computes the flow of run letter W and does not move the surface."},
      {"kinematic surface", "F 2 W\nF 323 1\nF 36 1\nF 33 1 10\n",
       "Warning for F 323 in control: F 323 1 " + idle +
           "the second surface driver, and that driver makes no move in this run: F 36 1 moves the surface by "
           "the kinematic surface routine of the flow iteration."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CaseResult r = runControl(row.control);
    if (row.said.empty())
      EXPECT_EQ(count(r.boogie, "Warning for F 323"), 0) << r.boogie;
    else
      EXPECT_EQ(count(r.boogie, row.said), 1) << r.boogie;
  }
  // The third driver performs no method of F 36 and relaxes by 0.1 whatever
  // G 6 gives.
  const CaseResult third = runControl("F 2 W\nF 323 2\nF 36 4\nG 6 1 0 0 0.3 1.0\nF 91 21 6\n");
  EXPECT_EQ(count(third.boogie, "Warning for F 36 in control: F 323 2 moves the surface by the third surface driver, "
                                "which does not perform the method of F 36 4;"),
            1)
      << third.boogie;
  EXPECT_EQ(count(third.boogie, "Warning for G 6 in control: the relaxation 0.3 of the surface moves changes "
                                "nothing under F 323 2"),
            1)
      << third.boogie;
  const CaseResult thirdClassic = runControl("F 2 W\nF 323 2\n" + classic);
  EXPECT_EQ(count(thirdClassic.boogie, "Warning for F 36 in control") + count(thirdClassic.boogie, "Warning for G 6 in control: the relaxation"), 0)
      << thirdClassic.boogie;
  const CaseResult refused = runControl("F 2 W\nF 323 1\nF 36 21\nF 91 21 6\n");
  EXPECT_EQ(refused.status, 2) << refused.boogie;
  EXPECT_TRUE(refused.has("Error for F 323 in control: F 323 1 hands the surface moves to the second surface "
                          "driver, which has no method for F 36 21 (the equation of the absolute level): it would "
                          "move no level"))
      << refused.boogie;
  EXPECT_TRUE(refused.has("At line 3 of the control file: F 36 21\n")) << refused.boogie;
  // Without F 323 the driver moves it by its own equation.
  EXPECT_EQ(count(runControl("F 2 W\nF 36 21\nF 91 21 6\n").boogie, "Error for F 323"), 0);
}

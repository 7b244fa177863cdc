// A value whose fault the control file already shows is refused while the
// file is read, before anything is computed: the run ends with status 2,
// names the data set and its line, and leaves no result under a side name
// (the names a failed run gives the files it wrote). The same data sets with
// values the run can take pass and the run keeps its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/case_runner.h"
#include "support/reduced_examples.h"

namespace {

// The channel example with a short steady flow (or other letters).
std::string channel(const std::string& letters, const std::string& extra) {
  return reducedControl("channel", {{"F 2 ", "F 2 " + letters}, {"K 1 ", "K 1 3"}}) + extra;
}

// The files a run left under the side names of a failed run.
std::vector<std::string> hiddenResults(const CaseDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0) out.push_back(name);
  }
  return out;
}

struct Row {
  const char* name;
  std::string control;
  std::vector<std::string> texts;  // in the log, in this order
  int status;
  std::string absent = "";         // not in the log
};

// The rows: each refused value with its texts and status, and the same data
// sets with values the run takes.
std::vector<Row> readingRows() {
  const std::string g50 = "G 50 0 0 0 3 0 0 0 0 0 0";
  const std::string f370beyond = "F 370 1 2 30 3 1";
  return {
      {"G 50 with a switch of 3", channel("YWM", g50 + "\n"),
       {"Error for G 50 data set in control file\nInteger no. 3 = 3\nEach integer of G 50 is 0, 1 or 2",
        "At line 16 of the control file: " + g50},
       2, "Solution converged"},
      {"G 50 with a negative switch", channel("YWM", "G 50 0 0 0 0 0 0 0 0 0 -1\n"),
       {"Integer no. 9 = -1\nEach integer of G 50 is 0, 1 or 2"}, 2},
      {"G 50 short of its ten integers", channel("YWM", "G 50 0 1 2\n"),
       {"Error for G 50 data set in control file\nInteger no. 3 = 0\nG 50 needs ten integers, each 0, 1 or 2; "
        "integer no. 3 (counted from 0) is not given"},
       2},
      {"G 50 with switches the stages take", channel("YWM", "G 50 0 1 2 0 1 2 0 1 2 0\n"), {}, 1, "G 50"},
      {"F 308 with the flow of letter W", channel("YWM", "F 308 1\nF 209 1\n"),
       {"Error for F 308 data set in the control file. The data set should not be \nused when computing the water flow "
        "in a TOVAK version that is not MPI enabled\n\nF 308 1 asks for part 1 of a divided grid, and run letter W "
        "would compute the flow of the whole grid",
        "At line 16 of the control file: F 308 1"},
       2, "Relaxation"},
      {"F 308 with the sediment loop of letter S", channel("YS", "F 308 2\nF 209 1\n"),
       {"F 308 2 asks for part 2 of a divided grid, and run letter S would compute the flow of the whole grid"}, 2},
      {"F 308 without F 209, with letter Y", channel("Y", "F 308 1\n"),
       {"Error: the F 209 data set has to be used when generating mpi grids\nF 308 1 asks for part 1 of a divided "
        "grid, and letter Y would build it to its own depth",
        "At line 16 of the control file: F 308 1"},
       2, "End Unstructure"},
      {"F 308 with letters that only make the grid", channel("Y", "F 308 1\nF 209 1\n"), {}, 1, "F 308"},
      {"F 370 beyond the cross-sections of G 1", channel("YWM", f370beyond + "\n"),
       {"Error in control file: index on F 370 data set larger than number of cross-sections on W 1 data set\nThe "
        "profile ends at cross-section 30 (third value), and G 1 gives 23",
        "At line 16 of the control file: " + f370beyond},
       2, "Relaxation"},
      {"F 370 before G 1, on a grid line beyond the final G 1", "F 370 1 2 10 7 1\n" + channel("YWM", ""),
       {"Error for F 370 in control\nThe grid line 7 (fourth value) must lie below 7, the second value of G 1 less "
        "one",
        "At line 1 of the control file: F 370 1 2 10 7 1"},
       2},
      {"F 370 whose neighbours reach beyond the grid, with letter S", channel("YS", "F 370 1 1 10 3 2\n"),
       {"Error in F 370 data set: the dune profile 1..10 with 2 neighbours on grid line 3 reaches beyond the grid "
        "lines 0..24"},
       2},
      {"F 370 inside the grid", channel("YWM", "F 370 1 2 20 3 2\n"), {}, 1, "F 370"},
      // F 68 5..10 select no flow driver in any letter.
      {"F 68 5 with the flow of letter W", channel("YWM", "F 68 5\n"),
       {"Error for F 68 in control\nF 68 5 selects no flow driver, and run letter W would compute no flow",
        "At line 16 of the control file: F 68 5"},
       2, "Relaxation"},
      {"F 68 10 with the sediment loop of letter S", channel("YS", "F 68 10\n"),
       {"F 68 10 selects no flow driver, and run letter S would compute no flow",
        "At line 16 of the control file: F 68 10"},
       2},
      {"F 68 7 with letters that only make the grid", channel("Y", "F 68 7\n"), {}, 1, "F 68 7"},
      // F 68 2 and 4 are the sediment loop's: letter W would compute nothing.
      {"F 68 4 with the flow of letter W", channel("YWM", "F 68 4\n"),
       {"Error for F 68 in control\nF 68 4 is a driver of the sediment loop of letter S only (depth-averaged, then "
        "the main one), and run letter W would compute no flow",
        "At line 16 of the control file: F 68 4"},
       2, "Generating grid"},
      {"F 68 2 with the flow of letter W before letter S", channel("YWS", "F 68 2\n"),
       {"F 68 2 is a driver of the sediment loop of letter S only (no flow, the bed moves in place)"}, 2,
       "Generating grid"},
      {"F 68 4 under the modular driver of F 328 1", channel("YWM", "F 68 4\nF 328 1\n"), {}, 1, "Error for F 68"},
      // F 255 values that name no bed change: the levels would stand while
      // the balance books the change.
      {"F 255 2 with the sediment loop of letter S", channel("YS", "F 255 2\n"),
       {"Error for F 255 in control\nF 255 2 names no bed change, and run letter S would book the bed change of "
        "every step while the bed levels stay where they are",
        "At line 16 of the control file: F 255 2"},
       2},
      {"F 255 6 with the sediment loop of letter S", channel("YS", "F 255 6\n"),
       {"F 255 6 names no bed change"}, 2},
      {"F 255 2 without letter S", channel("YWM", "F 255 2\n"), {}, 1, "Error for F 255"},
      // The slide step of F 236 3 moves each slide by the force that only the
      // stability test of F 325 1 and above gives it.
      {"F 236 3 without F 325, with the sediment loop of letter S", channel("YS", "F 236 3 1 0 0.05\n"),
       {"Error for F 236 in control\nF 236 3 moves each slide in the steps of run letter S by the driving force "
        "that the stability test of the slide search gives it, and F 325 0 runs no stability test",
        "At line 16 of the control file: F 236 3 1 0 0.05",
        "F 325 is not given in the control file: its default holds"},
       2, "Generating grid"},
      {"F 236 3 with F 325 0 and letter S", channel("YS", "F 325 0\nF 236 3 1 0 0.05\n"),
       {"and F 325 0 runs no stability test", "where the whole block fails, only F 325 6 finds its level",
        "or F 236 2 with F 254 1", "At line 17 of the control file: F 236 3 1 0 0.05",
        "At line 16 of the control file: F 325 0"},
       2, "Generating grid"},
      {"F 236 3 without F 325, letters without S",
       reducedControl("channel", {{"F 2 ", "F 2 Y"}, {"K 1 ", "K 1 3"}, {"G 1 ", "G 1 23 14 11 1"}}) +
           "F 236 3 1 0 0.05\n",
       {"Generating grid"}, 1, "Error"},
      {"F 68 6 under the modular driver of F 328 1", channel("YWM", "F 68 6\nF 328 1\n"),
       {"Warning for F 68 in control: F 68 6 is not used in run letter W: the modular driver of F 328 1"}, 1,
       "Error for F 68"},
      // A residual scale below 1e-10 counts as never set.
      {"F 200 with a scale of k of 0", channel("YWM", "F 200 1 0 0.0001\n"),
       {"Error for F 200 in control\nThe residual scale of k (value 2) is 0: a scale below 1e-10 is taken as not set",
        "At line 16 of the control file: F 200 1 0 0.0001"},
       2, "Relaxation"},
      {"F 200 2 with a pressure scale of 0", channel("YWM", "F 200 2 0.0001 0.0001 0.001 0\n"),
       {"The residual scale of the pressure (value 5) is 0"}, 2, "Relaxation"},
      {"F 200 2 with scales the residuals take", channel("YWM", "F 200 2 0.0001 0.0001 0.001 0.001\n"), {}, 1,
       "F 200"},
      // The sediment loop keeps its per-size sums for 49 sizes.
      {"F 79 with 50 sizes and letter S", channel("YS", "F 79 0 50\n"),
       {"Error- Increase nsm in utsc and recompile\nF 79 gives 50 grain sizes, and the sediment loop of letter S "
        "takes at most 49",
        "At line 16 of the control file: F 79 0 50"},
       2},
      {"G 1 with 50 sizes and letter S",
       reducedControl("channel", {{"F 2 ", "F 2 YS"}, {"K 1 ", "K 1 3"}, {"G 1 ", "G 1 23 8 11 50"}}),
       {"G 1 gives 50 grain sizes, and the sediment loop of letter S takes at most 49",
        "At line 4 of the control file: G 1 23 8 11 50"},
       2},
      {"G 1 with 50 sizes and the flow of letter W",
       reducedControl("channel", {{"F 2 ", "F 2 YWM"}, {"K 1 ", "K 1 3"}, {"G 1 ", "G 1 23 8 11 50"}}), {}, 1,
       "at most 49"},
      // Sizes that follow a value up to INT_MAX are cut to what the grid uses.
      {"F 168 near INT_MAX", channel("YWM", "F 168 2147483644\n"), {}, 1, "Error in allocation"},
      {"F 358 with a window up to INT_MAX", channel("YWM", "F 358 1 2147483644 1 2147483644 0 1e9\n"),
       {"Warning for F 358 in control: the window 1..2147483644 x 1..2147483644 reaches beyond the grid lines 0..24 x "
        "0..9 of G 1; the bed statistics cover the part inside the grid"},
       1, "Could not allocate"},
      // F 1 Q is the grid builder's: the main and the modular driver refuse it.
      {"F 1 Q with the flow of letter W", channel("YWM", "F 1 Q\n"),
       {"Error: The F 1 Q data set in the control file is only used when generating\nthe grid. It is not used when "
        "running the program\n\nRun letter W computes the flow: keep F 1 Q only for the letters that generate the "
        "grid (Y)",
        "At line 16 of the control file: F 1 Q"},
       251, "Generating grid"},
      {"F 1 Q under the modular driver of F 328 1", channel("YWM", "F 328 1\nF 1 Q\n"),
       {"Run letter W computes the flow", "At line 17 of the control file: F 1 Q"}, 251, "Generating grid"},
      {"F 1 Q with the sediment loop of letter S", channel("YS", "F 1 Q\n"),
       {"Run letter S computes the flow", "At line 16 of the control file: F 1 Q"}, 251, "Generating grid"},
      {"F 1 Q with letters that only make the grid", channel("Y", "F 1 Q\n"), {}, 1, "F 1 Q data set"},
      {"F 1 Q with the driver of F 170 1", channel("YWM", "F 1 Q\nF 170 1\n"), {}, 1, "F 1 Q data set"},
      // The second grid generator makes no depth-averaged block.
      {"F 488 1 with F 68 1 and letter W", channel("YWM", "F 488 1\nF 68 1\n"),
       {"Error for F 488 in control\nThe second grid generator (F 488 1) makes no depth-averaged block, and the flow "
        "driver of F 68 1 in run letter W computes on that block",
        "At line 16 of the control file: F 488 1"},
       2, "Generating grid"},
      {"F 488 1 with F 68 3 and letter S", channel("YS", "F 68 3\nF 488 1\n"),
       {"the flow driver of F 68 3 in run letter S computes on that block", "At line 17 of the control file: F 488 1"},
       2, "Generating grid"},
      {"F 488 1 with F 68 4 and letter S", channel("YS", "F 68 4\nF 488 1\n"),
       {"the flow driver of F 68 4 in run letter S"}, 2, "Generating grid"},
      {"F 488 1 with F 311 and letter L", channel("YL", "F 311 1\nF 488 1\nF 33 0.01 1\n"),
       {"the shallow-water equations of F 311 in run letter L compute on that block"}, 2, "Generating grid"},
      {"F 488 1 with F 68 1 and letters that only make the grid", channel("Y", "F 488 1\nF 68 1\n"), {}, 1,
       "depth-averaged"},
      // The depth-averaged block of F 311 takes over the lowest cell of every
      // water column: no three-dimensional flow computes with it (the
      // channel's flow stood still, 0 l/s in every section).
      {"F 311 1 with letter W", channel("YWM", "F 311 1\n"),
       {"Error for F 311 in control\nF 311 1 appends the depth-averaged block of the shallow-water equations (run "
        "letter L) to the grid, and its cells take the place of the lowest cell of every water column",
        "run letter W would compute no flow", "At line 16 of the control file: F 311 1"},
       2, "Generating grid"},
      {"F 311 1 with the sediment loop of letter S", channel("YS", "F 37 2\nF 33 1 3\nF 311 1\n"),
       {"run letter S would compute no flow", "At line 18 of the control file: F 311 1"}, 2, "Generating grid"},
      // Letter L steps in time: a steady run is refused (steady time terms).
      {"F 311 1 with letter L", channel("YL", "F 311 1\nF 33 0.01 1\n"), {"Generating grid"}, 1, "Error for F 311"},
      {"F 311 1 beside the block of F 68 1, letter W", channel("YWM", "F 68 1\nF 311 1\n"), {"Generating grid"}, 1,
       "Error for F 311"},
      // A driver chosen before F 68 takes the flow, and F 68 is said unused.
      {"F 68 1 under grid sequencing", channel("YWM", "F 68 1\nF 152 1\n"),
       {"Warning for F 68 in control: F 68 1 is not used in run letter W: grid sequencing (F 152 1), which runs the "
        "main driver on its levels, computes the flow there, whatever F 68 says",
        "Generating grid"},
       1},
      {"F 68 3 under the modular driver", channel("YWM", "F 68 3\nF 328 1\n"),
       {"Warning for F 68 in control: F 68 3 is not used in run letter W: the modular driver of F 328 1 computes"},
       1},
      {"F 68 1 as the driver of letter W", channel("YWM", "F 68 1\n"), {"Generating grid"}, 1, "Warning for F 68"},
      // The sediment loop of letter S: what its start refused after the grid.
      {"letter S without F 37", channel("YS", ""),
       {"In TOVAK 2 you have to specify a value on the F 37 data set \nin the control file to compute sediment "
        "transport\n\n"},
       247, "Generating grid"},
      {"letter S with F 37 0", channel("YS", "F 37 0\n"),
       {"In TOVAK 2 you have to specify a value on the F 37 data set \nin the control file to compute sediment "
        "transport\n\nAt line 16 of the control file: F 37 0"},
       247, "Generating grid"},
      // A run is transient only with a time step above 1e-8 s: at 1e-8 and
      // below letter S is refused with the reason (above it, it runs: the
      // sediment case tests).
      {"letter S with a time step below 1e-8", channel("YS", "F 37 2\nF 33 1e-9 3\n"),
       {"Error in control file. To do a transient sediment computation you have\nto include a time step in the "
        "control file, for example by using the \nF 33 data set\n\nThe time step is 1e-09 s: a run is transient "
        "only with a time step above 1e-08 s, and letter S computes a transient run\nAt line 17 of the control "
        "file: F 33 1e-9 3"},
       249, "Generating grid"},
      {"letter S with a time step of exactly 1e-8", channel("YS", "F 37 2\nF 33 1e-8 3\n"),
       {"The time step is 1e-08 s: a run is transient only with a time step above 1e-08 s",
        "At line 17 of the control file: F 33 1e-8 3"},
       249, "Generating grid"},
      {"letter S without a time step", channel("YS", "F 37 2\n"),
       {"Error in control file. To do a transient sediment computation you have\nto include a time step in the "
        "control file, for example by using the \nF 33 data set\n\n"},
       249, "The time step is"},
      {"F 277 2 without F 453, with letter S", channel("YS", "F 37 2\nF 33 1 3\nF 277 2\n"),
       {"Error in control file: If you use F 277 2, you also have to use F 453 with an integer above zero\nAt line "
        "18 of the control file: F 277 2"},
       251, "Generating grid"},
      // The tracer stones have no run path: F 424 reads no file and is named.
      {"F 424 without a tracer file", channel("YWM", "F 424 1\n"),
       {"Warning for F 424 in control: no computation uses this data set"}, 1, "tracer"},
  };
}

}  // namespace

TEST(ChecksBeforeWorkCase, AValueKnownAtReadingIsRefusedBeforeTheWork) {
  const std::vector<Row> rows = readingRows();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseDir dir;
    dir.write("control", r.control);
    dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    EXPECT_EQ(dir.run(), r.status) << dir.boogie();
    const std::string log = dir.boogie();
    std::size_t at = 0;
    for (const std::string& t : r.texts) {
      const std::size_t found = log.find(t, at);
      EXPECT_NE(found, std::string::npos) << t << "\n" << log;
      if (found != std::string::npos) at = found + t.size();
    }
    if (!r.absent.empty()) EXPECT_EQ(log.find(r.absent), std::string::npos) << r.absent << "\n" << log;
    EXPECT_EQ(hiddenResults(dir), std::vector<std::string>{}) << log;
  }
}

// F 293 asks for the residual history `trivik`: a control file refused at
// reading makes no file, whichever data set it refuses, and an earlier
// run's trivik stays as it was (no trivik.run beside it either). F 293
// stands first, so that it is read before every refused line.
TEST(ChecksBeforeWorkCase, ARefusalAtReadingLeavesNoFileOfTheControl) {
  int refused = 0;
  for (const Row& r : readingRows()) {
    if (r.status == 1) continue;
    ++refused;
    SCOPED_TRACE(r.name);
    CaseDir dir;
    dir.write("control", "F 293 1\n" + r.control);
    dir.write("koosurf", readTextFile(kExampleRoot + "channel/koosurf"));
    dir.write("trivik", "the residuals of an earlier run\n");
    EXPECT_EQ(dir.run(), r.status) << dir.boogie();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"boogie", "control", "koosurf", "trivik"}));
    EXPECT_EQ(dir.read("trivik"), "the residuals of an earlier run\n");
  }
  EXPECT_GE(refused, 25);
}

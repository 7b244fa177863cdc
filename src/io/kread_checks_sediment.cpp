// The control file's cross-checks of the sediment: the grain sizes and their distributions, the
// transport formulas, the bed models, the bed updates and filters, the dune statistics.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "io/controllines.h"
#include "io/kread_checks_subjects.h"
#include "io/terrain.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/stoptexts.h"

namespace controlchecks {

// Without N data sets a grain-size fraction file stands for them.
void fractionFileInsteadOfN() {
  if (FlagReadNdata != 0) return;
  char name[64];
  if (FlagMPI != 0)
    std::snprintf(name, sizeof name, "fracres.mpi%d", FlagMPI);
  else
    std::snprintf(name, sizeof name, "fracres");
  if (FILE* f = regularFile(name) ? std::fopen(name, "r") : nullptr) {
    FlagReadNdata = -1;
    std::fclose(f);
  }
}

// The suspended-sediment equation: the scheme of F 63 reaches it only when
// F 37 stands earlier in the file (the data set itself sets sou[7]).
// Refused: the slope fluxes of F 78 5..9 without the per-size rows they are
// built into (one size with F 37 1 or 2 has none); the second-order scheme in
// the per-size equations, which have no rows for the second neighbours (the
// upwind cell would carry twice the flux); and F 455 with F 497, which
// together leave the inflow sources unbooked: not even the water entering
// reaches the diagonal of the inflow cells, so that these cells pass on the
// sediment they hold without losing it, and the inlet makes sediment.
void checkSedimentCombinations() {
  // The slide methods 202..205 move sediment between the layer stacks of
  // F 37 3: F 56 asks for it at its own line, but F 270 sets the method too,
  // and a later F 37 can take the stacks away. Without them the method found
  // no stack and moved nothing, and the run said nothing.
  if (IterAvalanche >= 202 && IterAvalanche <= 205 && FlagTSC != 3)
    refuseDataSets({{'F', 56}, {'F', 270}, {'F', 37}}, 2,
                   "Error for F 56/F 270 and F 37 data sets: the slide method %d moves sediment between the layer "
                   "stacks of the multi-layer bed, and this run's bed is F 37 %d: give F 37 3 with it\n",
                   IterAvalanche, FlagTSC);
  // The slides of 1 to 201 and 207 move the corner levels of the grid; the
  // bed change of F 255 5 runs them first and then sets every corner anew
  // from the layer stacks, so they moved nothing and booked what they had
  // moved as a defect (the trench with both banks raised under F 56 200
  // 0.05: 35 905 kg booked, no bed level changed).
  if (FlagBedchangeOption == 5 && ((IterAvalanche >= 1 && IterAvalanche <= 201) || IterAvalanche == 207))
    refuseDataSets({{'F', 56}, {'F', 270}, {'F', 255}}, 2,
                   "Error for F 56/F 270 and F 255 data sets: the slides of %d move the corner levels of the grid, "
                   "which the bed change of F 255 5 sets anew from the layer stacks after them, so they would move "
                   "nothing: the slide methods 202 to 204 move sediment between the stacks\n",
                   IterAvalanche);
  const bool perSizeRows = lnumber > 1 || FlagTSC == 3;
  if (FlagTSC >= 1 && BedLoadVectorFlag >= 5 && BedLoadVectorFlag <= 9 && !perSizeRows)
    refuseDataSets({{'F', 78}, grainSizesDataSet(), {'F', 37}}, 0,
                   "Error in control file: F 78 5..9 needs several grain sizes (G 1) or F 37 3\n\n");
  if (LevelInflowSed > 0 && FlagInflowConcVar > 0)
    refuseDataSets({{'F', 455}, {'F', 497}}, 0, "Error in control file: F 455 and F 497 must not be used together\n\n");
  // The implicit bed exchange of F 253 1 adds a pick-up inside the per-size
  // solve on top of the one the bed-exchange solvers of F 37 2 and 3 give,
  // and overwrites what they book for the bed: the water gains sediment the
  // bed never lost (the layered trench: 37 000 kg in two steps).
  if (FlagImplicitSedim == 1 && (FlagTSC == 2 || FlagTSC == 3) && perSizeRows)
    refuseDataSets({{'F', 253}, {'F', 37}, grainSizesDataSet()}, 0,
                   "Error in control file: F 253 1 must not be used with F 37 %d and %s: the bed-exchange solver "
                   "picks the sediment up itself, and the implicit exchange would add a second pick-up that the bed "
                   "does not lose\n\n",
                   FlagTSC, FlagTSC == 3 ? "its bed layers" : "several grain sizes");
  // The multi-size solver's variants of F 303 lose the step balance with
  // several sizes: 1 puts the deposition on the diagonal of the bottom cells,
  // where the settling from the cell above has it already, so the water
  // loses it twice and the bed gets it once (the settling basin: 52 % of the
  // first step's inflow gone, 84 % of the coarsest size); 2 solves the bottom
  // cells alone, without their vertical coefficients, moves nothing in the
  // water above them (no outflow) and books none of its exchange in the bed,
  // while the bed takes the deposition the water never gave (the basin: the
  // bed gained 80 % of the inflow more than came in).
  if (FlagTSC == 2 && lnumber > 1 && (FlagFracVer0 == 1 || FlagFracVer0 == 2))
    refuseDataSets({{'F', 303}, {'F', 37}, grainSizesDataSet()}, 0,
                   "Error in control file: F 303 %d must not be used with F 37 2 and several grain sizes: %s\n\n",
                   FlagFracVer0,
                   FlagFracVer0 == 1
                       ? "the deposition is on the diagonal of the bottom cells already, and F 303 1 would take it "
                         "from the water a second time, which the bed never receives"
                       : "the bottom cells would be solved without their vertical exchange, the water above them not "
                         "at all, and the bed would take a deposition the water never gives");
  // The down-slope outflow of F 78 2, 4 and 31..39 is built for the bed
  // layers of F 37 3 alone: with F 37 1 or 2 nothing moves down the slope.
  const int v = BedLoadVectorFlag;
  if ((FlagTSC == 1 || FlagTSC == 2) && (v == 2 || v == 4 || (v >= 31 && v <= 39)))
    logf("Warning for F 78 in control: F 78 %d moves sediment down the slope only on the bed layers of F 37 3; with "
         "F 37 %d it changes nothing\n",
         v, FlagTSC);
  // F 78 11..19 ends the sediment loop's first step on the layers of F 37 3
  // (after the flow of that step has run): the whole file decides it here.
  // With the other bed models no slope term reads them.
  if (v >= 11 && v <= 19 && FlagTSC == 3)
    refuseDataSets({{'F', 78}, {'F', 37}}, -8, "F 78 between 11 and 19 does not work\n\n");
  if (v >= 11 && v <= 19 && (FlagTSC == 1 || FlagTSC == 2))
    logf("Warning for F 78 in control: F 78 %d %g changes nothing: no slope term of the bed model of F 37 %d reads "
         "11 to 19 (with F 37 3 they end the run)\n",
         v, BedLoadVectorParam, FlagTSC);
  // F 30 2 starts the bed with layer 1 empty. Under F 37 3 that layer is
  // one of the stack, whose thicknesses give the bed levels: the bed would
  // sink by the layer with no sediment moved (the trench on four layers:
  // 3 300 m3 or 4.4e6 kg in the first step, against 1 900 kg of exchange).
  if (FlagTSC == 3 && BedFlags[0] == 2)
    refuseDataSets({{'F', 30}, {'F', 37}}, 0,
                   "Error in control file: F 30 2 must not be used with F 37 3: it empties bed layer 1, a layer of "
                   "the stack whose thicknesses give the bed levels, and the bed would sink by its thickness with no "
                   "sediment moved\n\n");
  // The cross-section lines of F 522 read the levels of one grid line.
  if (FlagBarcelona > 0 && (CrossBarcelona < 1 || CrossBarcelona > xnumber))
    refuseDataSets({{'F', 522}, {'G', 1}}, 1, "Error for F 522 in control\nThe grid line %d is not in 1..%d (G 1)\n",
                   CrossBarcelona, xnumber);
}

// The values of F 78 that no slope term takes. The strength (second value)
// is read by the slope terms and by the bed-load deflection of F 84 10;
// F 78 10 scales the Shields number of that deflection by the mean size of
// the top layer, which with one size is the size itself; 101 to 104 move
// sediment between two bed layers, 101 alone through deeper stacks, and
// 105 to 199 are accepted and move nothing; 20, 30, 40 to 100 and values
// above 200 name no slope term.
void warnSlopeTermUnused() {
  if (givenLineCount('F', 78) < 1) return;
  const int v = BedLoadVectorFlag;
  char why[300] = "";
  if (v == 0 && BedLoadVectorParam != 0.6 && BedLoadFlag != 10)
    std::snprintf(why, sizeof why,
                  "the strength (second value) acts only in the slope terms of a first value above 0 and in the "
                  "bed-load deflection of F 84 10 (here F 84 %d)",
                  BedLoadFlag);
  else if (v == 10 && (BedLoadFlag != 10 || lnumber == 1))
    std::snprintf(why, sizeof why,
                  "it scales the Shields number of the bed-load deflection of F 84 10 by the mean grain size of the "
                  "top layer only (here F 84 %d, %d grain size%s)",
                  BedLoadFlag, lnumber, lnumber == 1 ? "" : "s");
  else if ((v >= 105 && v <= 199) || (v >= 102 && v <= 104 && NoBedLayers > 2))
    std::snprintf(why, sizeof why,
                  "only 101 to 104 move sediment between the bed layers, and with more than two (F 134 %d) only 101",
                  NoBedLayers);
  else if (v == 20 || v == 30 || (v >= 40 && v <= 100) || v > 200)
    std::snprintf(why, sizeof why, "it names no slope term (the terms are 1 to 19, 21 to 29, 31 to 39, 101 to 104 and 200)");
  if (why[0] == '\0') return;
  logf("Warning for F 78 in control: F 78 %d %g changes nothing: %s\n", v, BedLoadVectorParam, why);
}

// F 222 picks the rule of the bed at the outflow edges in the bed changes:
// 1 lowers the corners of an outflow column at the edge of its block, 2 and
// 3 put edge corners back to the levels read, and any other value picks
// none, as 0 does.
void warnBedEdgeRuleUnnamed() {
  const int v = FlagBedDownstream;
  if (givenLineCount('F', 222) < 1 || (v >= 0 && v <= 3) || !(runHasLetter('S') || runHasLetter('I'))) return;
  logf("Warning for F 222 in control: F 222 %d names no rule of the bed at the outflow edges (1 lowers the corners "
       "of the outflow columns at the edges of their block, 2 and 3 put edge corners back to the levels the grid "
       "was read with): it acts as F 222 0, which leaves out the lowering of the default 1\n",
       v);
}

// F 255 picks the routine that moves the bed levels by the bed change of a
// sediment step. A value that picks none would leave the levels the grid is
// made from where they were (only the corner sums took the change) while
// the balance books the change: refused with the sediment loop.
void checkBedChangeValue() {
  const int v = FlagBedchangeOption;
  if (v == 0 || v == 1 || v == 3 || v == 4 || v == 5 || !runHasLetter('S')) return;
  refuseDataSets({{'F', 255}, {'F', 2}}, 1,
                 "Error for F 255 in control\nF 255 %d names no bed change, and run letter S would book the bed change "
                 "of every step while the bed levels stay where they are: the bed changes are 0 (the default), 1 "
                 "(column by column), 3 (corner means), 4 and 5 (the levels from the layer stacks of F 37 3)\n",
                 v);
}

// The slide step of F 236 3 in the sediment loop moves each slide by the part
// of its driving force (weight and seepage down its base) that exceeds its
// resistance, and those forces are set only by the stability test of the
// slide search, which runs with F 325 1 and above; each step clears them
// before the search. Under F 325 0 every slide keeps a force of 0 and the
// step moves nothing in any step (the mud slope of the bed-booking case:
// 7.7 m3 of mud moved in three steps with F 325 6, nothing with F 325 0).
void checkSlideBlockForces() {
  if (FlagThixo != 3 || FlagSlide >= 1 || !runHasLetter('S')) return;
  refuseDataSets({{'F', 236}, {'F', 325}, {'F', 2}}, 1,
                 "Error for F 236 in control\nF 236 3 moves each slide in the steps of run letter S by the driving "
                 "force that the stability test of the slide search gives it, and F 325 %d runs no stability test: "
                 "every slide would keep a driving force of 0 and the slide step would move nothing. Give F 325 1 or "
                 "above (the rule of the failure level, with the stability test; where the whole block fails, only F 325 "
                 "6 finds its level), or F 236 2 with F 254 1 (the slide block as a viscous flow whose mud surface "
                 "keeps its volume)\n",
                 FlagSlide);
}

// The concentrations above 1.5 times F 256 are reset to it: an inflow
// concentration above that limit loses at least a third of what it brings
// at the inflow cells (what lies above F 256), and the balance cannot find
// it (the trench with F 256 1e-6 against its M 1 1 0.00018: 99.7 % of a
// step's inflow). No run with such an inflow gives a bed change: refused.
// The skew of F 205 12 is withdrawn: the bed change ends the run with the
// same words at the first column it treats, after the first flow of the
// sediment loop. Said here instead, before any work.
void checkWithdrawnSkew() {
  if (FlagSkewedBedchange != 12 || !runHasLetter('S') || FlagBedchangeOption != 0 || noFlowOfF68()) return;
  refuseDataSets({{'F', 205}}, -3, "Error in F 205 data set. Option 12 is discontinued due to bug\n");
}

void checkNearBedLimit() {
  if (!runHasLetter('S')) return;
  const double limit = 1.5 * MaxBedConc;
  for (int g = 1; g <= 9; ++g)
    for (int k = 1; k < 20 && k <= lnumber; ++k)
      if (CompInflow[g].order[k] >= 0 && CompInflow[g].value[k] > limit)
        refuseDataSets({{'F', 256}, {'M', g}}, 1,
                       "Error for F 256 in control\nConcentrations above 1.5 times F 256 (%g) are reset to F 256, "
                       "and M %d %d brings %g: the sediment the inflow brings above the limit would vanish, and the "
                       "sediment balance would not close. Raise F 256 above %g, two thirds of the inflow's "
                       "concentration (M gives it as a volume fraction)\n",
                       limit, g, k, CompInflow[g].value[k], CompInflow[g].value[k] / 1.5);
}

// G 1 and F 79 accept 50 grain sizes, but the sediment loop of letter S
// keeps its per-size sums for 49 at most: refused here rather than when the
// loop starts, after the grid and the first flow.
void checkSedimentSizes() {
  if (lnumber <= 49 || !runHasLetter('S')) return;
  const NamedDataSet sizes = grainSizesDataSet();
  const bool byF79 = sizes.letter == 'F';
  refuseDataSets({sizes, {'F', 2}}, 1,
                     "%s%s gives %d grain sizes, and the sediment loop of "
                     "letter S takes at most 49\n",
                     kTooManyGrainSizes, byF79 ? "F 79" : "G 1", lnumber);
}

// The bed statistics of F 358 are taken at the grid points of their window:
// a window that reaches beyond the grid lines is cut to them, and said so.
// A group's M row holds the inflow concentrations of the entries 0..19: with
// more grain sizes the sizes above 19 get none from the M data sets.
void warnMRowBeyondSizes() {
  if (CompInflowNo <= 0 || lnumber <= 19) return;
  logf("Warning for M in control: G 1 gives %d grain sizes, and the M data sets hold the inflow concentrations of the "
       "sizes up to 19 only; sizes 20 to %d get no inflow concentration from them\n",
       lnumber, lnumber);
}

void warnBedStatWindow() {
  if (BedStatI1 <= 0 || (BedStatI2 <= xnumber + 1 && BedStatJ2 <= ynumber + 1)) return;
  logf("Warning for F 358 in control: the window %d..%d x %d..%d reaches beyond the grid lines 0..%d x 0..%d of G 1; "
       "the bed statistics cover the part inside the grid\n",
       BedStatI1, BedStatI2, BedStatJ1, BedStatJ2, xnumber + 1, ynumber + 1);
}

// The dune profile of F 370 runs along grid line J from cross-section I1 to
// I2, each point compared with D cross-sections on either side. The reader
// tests the window against G 1 as it stands at the F 370 line; here against
// the final sizes, before anything is computed: a profile beyond the
// cross-sections cannot be meant, and the sediment loop of letter S would
// otherwise stop at its first profile, after its first time step.
void checkDuneProfile() {
  if (WriteDuneDI < 1) return;  // no F 370
  if (WriteDuneI2 > xnumber)
    refuseDataSets({{'F', 370}, {'G', 1}}, 1,
                       "Error in control file: index on F 370 data set larger than number of cross-sections on W 1 "
                       "data set\nThe profile ends at cross-section %d (third value), and G 1 gives %d\n",
                       WriteDuneI2, xnumber);
  if (WriteDuneJ1 >= ynumber - 1)
    refuseDataSets({{'F', 370}, {'G', 1}}, 1,
                       "Error for F 370 in control\nThe grid line %d (fourth value) must lie below %d, the second "
                       "value of G 1 less one\n",
                       WriteDuneJ1, ynumber - 1);
  if (WriteDuneI1 > 0 && runHasLetter('S') &&
      (WriteDuneI1 - WriteDuneDI < 0 || WriteDuneI2 + WriteDuneDI > xnumber + 1))
    refuseDataSets({{'F', 370}, {'G', 1}, {'F', 2}}, 1,
                       "Error in F 370 data set: the dune profile %d..%d with %d neighbours on grid line %d reaches "
                       "beyond the grid lines 0..%d\n",
                       WriteDuneI1, WriteDuneI2, WriteDuneDI, WriteDuneJ1, xnumber + 1);
}

// The bed filters of F 144 act where the bed change of F 255 calls them:
// 5 on the column changes before the corner update of F 255 0, 1, 3 and 4
// (F 255 5 takes its levels from the layer stacks without it), 1 and 3 after
// every update, 6 and 9 to 14 after all but that of F 255 3; the in-place
// corner update of F 68 2 calls none. 2, 4, 7 and 8 are read by the eddy
// viscosity; a value above 14 selects nothing. Every filter but the slope
// transport of 6, and the viscosity terms, scale what they do by the
// coefficient (second value): 0 makes them move nothing, and without a
// filter nothing reads it.
void warnBedFilterUnused() {
  const int v = FlagBedSmooth;
  if (v == 0 && ParamBedSmooth != 0.0) {
    logf("Warning for F 144 in control: F 144 0 %g: the coefficient (second value) acts only with a bed filter or "
         "viscosity term of the first value (1 to 14), and 0 selects none: it changes nothing\n",
         ParamBedSmooth);
    return;
  }
  if (v >= 1 && v <= 14 && v != 6 && ParamBedSmooth == 0.0) {
    logf("Warning for F 144 in control: F 144 %d 0: the %s scales what it does by the coefficient (second value), "
         "and 0 makes it do nothing: it changes nothing\n",
         v, v == 2 || v == 4 || v == 7 || v == 8 ? "eddy viscosity term" : "bed filter");
    return;
  }
  if (v <= 0 || v == 2 || v == 4 || v == 7 || v == 8) return;
  std::string why;
  if (v > 14)
    why = "selects no bed filter (1, 3, 5, 6 and 9 to 14 do) and no other computation reads it";
  else if (!runHasLetter('S'))
    return;
  else if (noFlowOfF68())
    why = "is not called by the in-place corner update of F 68 2, which moves the bed of the sediment loop";
  else if (v == 5 && FlagBedchangeOption == 5)
    why = "filters the column changes before a corner update, and the bed change of F 255 5 takes its levels from "
          "the layer stacks without them";
  else if ((v == 6 || v >= 9) && FlagBedchangeOption == 3)
    why = "is not called by the bed change of F 255 3, which takes only the filters 1, 3 and 5";
  if (why.empty()) return;
  logf("Warning for F 144 in control: F 144 %d %s: it changes nothing\n", v, why.c_str());
}

// F 512 raises k of the shallow bottom cells at the outflow before the bed
// concentrations of van Rijn's formula (F 10 R) are taken; the other
// formulas do not call it, and a depth limit of 0 finds no column below it.
// Under F 37 1 and 2 with several sizes the pick-up of a size in a step is
// at most what settles plus its share of the active layer, whose thickness
// without F 106 is the largest grain size: where the flow already picks up
// that much, the raised concentration changes nothing. One size takes from
// both layers and is not bound so: on the dredged trench (0.3 mm sand)
// F 512 100 5 raises the first step's outflow from 1 176 to 9 305 kg.
void warnOutflowShearUnused() {
  if (!(outflowFixShear > 1e-20) || !runHasLetter('S')) return;
  if (SedimentFormula != 'R')
    logf("Warning for F 512 in control: F 512 raises the bed shear at the outflow for the bed concentrations of van "
         "Rijn's formula (F 10 R) only, and F 10 gives %c: it changes nothing\n",
         SedimentFormula);
  else if (!(outflowFixDepth > 0.0))
    logf("Warning for F 512 in control: F 512 raises the bed shear of outflow columns shallower than its depth limit "
         "(second value), and with %g no column is: it changes nothing\n",
         outflowFixDepth);
  else if ((FlagTSC == 1 || FlagTSC == 2) && lnumber > 1 && !(TopThickness > 0.0)) {
    double largest = 0.0;
    for (int l = 1; l <= lnumber && l <= 50; ++l) largest = std::max(largest, gsize[l]);
    logf("Warning for F 512 in control: under F 37 %d with several grain sizes the pick-up of a size in a time step "
         "is at most what settles plus its share of the active layer, which without F 106 is as thick as the "
         "largest grain size (%g m); where the flow at the outflow already picks that up, the higher bed "
         "concentration of F 512 changes nothing. Give F 106 with the thickness of the active layer\n",
         FlagTSC, largest);
  }
}

// The first value of F 79 keeps rows of bed-cell state for the bed model of
// the reaction terms of type 2149 (Q 2149); no other computation reads
// them, so without such a term it changes nothing.
void warnBedStateRowsUnused() {
  if (FlagBedCalc <= 0 || givenLineCount('F', 79) < 1) return;
  for (int t = 0; t < NoTerms && t < MaxTerms; ++t)
    if (QTerms[t].type == 2149) return;
  logf("Warning for F 79 in control: F 79 %d keeps %d rows of bed-cell state for the bed model of the reaction terms "
       "of type 2149 only, and no Q 2149 data set gives one: the first value changes nothing\n",
       FlagBedCalc, FlagBedCalc);
}

// A sediment computation of several sizes needs their distributions.
void checkSedimentRunHasSizes() {
  if (FlagReadNdata == 0 && FlagTSC > 0 && lnumber > 1)
    refuseDataSets({{'F', 37}, grainSizesDataSet()}, 0,
          "For sediment computations (F 37) it is necessary to specify N data sets\n"
          "in the control file, or use a 'fracres' file with an 'O' in the F 2 data set\n");
}

// The sediment methods that a sediment computation and a bed model need
// (checked after the block grid is allocated).
void checkSedimentMethodsGiven() {
  if (FlagTSC > 0 && UMethod == 0)
    refuseDataSets({{'F', 37}, {'F', 64}}, -1,
          "Error in control file: When the F 37 data set is used, the F 64 data set must also be given\n"
          "Often F 64 11 is used in combination with F 37\n");
  // F 64 30 builds the cells of F 64 0: every grid build moves the bed of a
  // grid line onto the level table and its water level onto the table's top,
  // so the bed changes of the sediment loop are undone at the next regrid
  // (the dredged trench ended with its bed levels 10 066 kg short of its
  // balance, the whole trench filled to the table's lowest level).
  if (FlagTSC > 0 && UMethod == 30)
    refuseDataSets({{'F', 37}, {'F', 64}}, 2,
                   "Error for F 64 in control\nF 64 30 builds the fixed levels of F 64 0: every grid build moves "
                   "the bed of each grid line down onto the level table (G 3, G 30), or up onto its lowest level, "
                   "and the water level onto its top level, so that the bed changes of the sediment computation "
                   "(F 37 %d) would be undone at the next grid while its balance keeps them. Use F 64 31 or 1, "
                   "whose lowest levels follow the bed, or F 64 11\n",
                   FlagTSC);
  if (FlagBedchangeOption > 0 && (FlagSkewedBedchange > 0 || FlagGLEA > 0 || FlagBedSmooth > 0))
    logf(
        "Warning: possible problem in control file: combination of the F 255 data with one of the F 144, F 205 or "
        "F 266 data sets\n\n");
  if (FlagBedchangeOption == 0 && FlagTSC == 3)
    refuseDataSets({{'F', 255}, {'F', 37}}, -1, "Error: Use F 255 5 data set with F 37 3\n");
}

// The accelerated deposition is named, and every distribution given on N data
// sets (distribution 0 always) must sum to 1 over the sizes of G 1.
void checkGrainDistributions() {
  if (FillPart > 1e-10) logf("Using accellertated deposition routine\n");

  // Every distribution given on N data sets (distribution 0 always) must sum
  // to 1 over the sizes of G 1.
  const int sizes = std::min(lnumber, 50);
  for (int d = 0; d < 20; ++d) {
    bool given = d == 0;
    for (int s = 0; s <= 50 && !given; ++s) given = SedimentSample[d][s] != 0.0;
    if (!given) continue;
    double sum = 0.0;
    for (int s = 1; s <= sizes; ++s) sum += SedimentSample[d][s];
    if (std::fabs(sum - 1.0) > 1e-4) {
      // The lines of the sizes, then those of the distribution's fractions.
      std::vector<NamedDataSet> lines{grainSizesDataSet()};
      for (int k = 1; k <= givenLineCount('N', d); ++k) lines.push_back({'N', d, k});
      if (sizes < 1)
        refuseDataSetList(lines, -4,
                          "Error, N - data sets : Sum of fractions = %e\nNumber of N data sets read: %d\n\n"
                          "G 1 gives no grain size (its fourth value is %d), so distribution %d holds no fraction; a "
                          "run without sediment still needs one size: give at least 1 as the fourth value of G 1\n",
                          sum, FlagReadNdata, lnumber, d);
      refuseDataSetList(lines, -4,
                        "Error, N - data sets : Sum of fractions = %e\nNumber of N data sets read: %d\n\n"
                        "The fractions of distribution %d over the %d grain sizes of G 1 sum to %g; they must sum "
                        "to 1\n",
                        sum, FlagReadNdata, d, sizes, sum);
    }
  }
}

}  // namespace controlchecks

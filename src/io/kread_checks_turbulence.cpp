// The control file's cross-checks of the turbulence models, the wall laws and the roughness.

#include <cmath>
#include <cstdio>

#include "io/controllines.h"
#include "io/kread.h"
#include "io/kread_checks_subjects.h"
#include "io/unusedvalues.h"
#include "state/drivers.h"
#include "state/log.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/transient.h"

namespace controlchecks {

// The modular and river wall laws know u+ only for the wall-law families 0,
// 5 and 8.
void checkWallAndLayerCombinations() {
  if (wallLawsHandedOver() && FlagWallAll != 0 && FlagWallAll != 5 && FlagWallAll != 8)
    refuseDataSets({{'F', 305}, {'F', 15}, {'F', 120, 0, true}}, 0,
          "Error in control file: F 305 %d works only with F 15 0, 5 or 8: the modular and river wall laws have no "
          "u+ for the wall laws of F 15 %d\n\n",
          FlagNewWall, FlagWallAll);
  // A value that names no wall-law family leaves the cells at the bed and
  // the walls without wall terms: the flow feels no friction there, and on
  // the straight channel it does not converge (residual 15 after 6 000
  // iterations with F 15 20).
  const int f = FlagWallAll;
  const bool family = f == 0 || f == 5 || f == 8 || f == 9 || f == 11 || f == 19;
  // The fast driver (F 170) applies its own rough law whatever F 15 says.
  const bool fast = fastDriverTakesTheFlow();
  if (family || fast || wallLawsHandedOver() || !(runHasLetter('W') || runHasLetter('S') || runHasLetter('D'))) return;
  if (f == 1000)
    logf("Warning for F 120 in control: F 120 sets the wall law to none (F 15 1000): the cells at the bed and the "
         "walls get no wall terms, so the flow feels no friction there, and a river's flow does not converge with "
         "it or runs as a plug, at one speed from bed to surface\n");
  else
    logf("Warning for F 15 in control: F 15 %d is no wall-law family (F 15 0 and 11 the standard law, 5, 8, 9 "
         "and 19 the others): the cells at the bed and the walls get no wall terms, so the flow feels no friction "
         "there, and a river's flow does not converge with it or runs as a plug, at one speed from bed to surface\n",
         f);
  foretellNoConvergence('F', f == 1000 ? 120 : 15);
}

// The turbulence models that a flow driver of letter W or the sediment loop
// of S cannot compute as they are named, refused before the grid:
// - the fast driver's kernels (F 170) hold the k-epsilon sources and wall
//   values only, so the second quantity of the k-omega models 14..16 and the
//   realizable viscosity of 17 would get k-epsilon terms (a plug flow);
// - models 14 and 15 give the second quantity no wall value: the flow is
//   not bounded by the walls (14 never converges on a channel, 15 converges
//   to a flat profile); 0 and 16 are the same models with the wall values;
// - the one-equation models 18..20 take epsilon from k in the modular driver
//   (F 328 1) alone; 19 takes it from the height of the near-bed density
//   current, which F 71 above 0 computes in the sediment loop (letter S);
//   18 takes epsilon = F 527 k^2 / viscosity, and the viscosity 90 k^2 /
//   epsilon then changes by 90 / F 527 in every iteration: a plug flow, and
//   with F 527 90 no convergence on a uniform channel.
void checkTurbulenceModel() {
  const int m = TurbulenceModel;
  if (!runHasLetter('W') && !runHasLetter('S')) return;
  const bool modular = FlagWaterSolveNew == 1, fast = !modular && FlagFastWatersolve > 0;
  // The constant viscosity of 4 (and of 5 and 7 without wind) is F 72 plus
  // F 34: without F 34 the flow is laminar, which a flume of slow flow may
  // mean, but a river's flow under it does not converge.
  // A limit or a vertical multiplier of 0 takes the eddy viscosity away in
  // the same way: on the channel the flow ends 6 000 iterations at a
  // residual of 1.6 (F 88 0), 1.9 (F 149 0 1) and 1.6 (F 544 0 1).
  // F 121 hands the sink terms of k and epsilon and the vertical viscosity
  // to a user module, which this engine does not load: k grows without its
  // sink and the vertical viscosity is never set (on the channel the
  // residual reaches 1.3e3 in 6 000 iterations).
  if (FlagTurbDLL > 0)
    refuseGivenDataSet('F', 121, 1,
                       "Error for F 121 in control\nF 121 %d leaves the k and epsilon equations without their sink "
                       "terms and the vertical eddy viscosity unset, for a user module to supply, and this engine "
                       "loads none: the turbulence grows without a bound; leave out F 121\n",
                       FlagTurbDLL);
  // F 258 values other than 100 and 101 leave out every correction of the
  // pressure step, for a stress-term module that this engine does not load:
  // the flow then never keeps its continuity (the channel: residual 0.81
  // after 6 000 iterations with the velocities at rest from the start). 100
  // and 101 set the pressure from each cell's mass defect (or add it) and
  // leave out the corrections of the fluxes and velocities as well: the
  // channel diverged at its fourth iteration under either.
  if (FlagStressTerm > 0 && FlagStressTerm != 100 && FlagStressTerm != 101)
    refuseGivenDataSet('F', 258, 1,
                       "Error for F 258 in control\nF 258 %d leaves out every correction of the pressure step, for "
                       "a stress-term module to supply, and this engine loads none: the flow cannot keep its "
                       "continuity; leave out F 258\n",
                       FlagStressTerm);
  if (FlagStressTerm == 100 || FlagStressTerm == 101)
    refuseGivenDataSet('F', 258, 1,
                       "Error for F 258 in control\nF 258 %d %s the pressure of each cell 0.2 times its mass defect "
                       "and leaves out the corrections of the face fluxes and the velocities after the pressure "
                       "correction: nothing holds the flow to its continuity, and the channel example diverged at its "
                       "fourth iteration; leave out F 258\n",
                       FlagStressTerm, FlagStressTerm == 100 ? "sets" : "adds to");
  // The pressure filter of F 372 1 beside the block correction of the
  // pressure (K 5, fourth value): the channel ends 6 000 iterations at a
  // continuity residual of 0.79; without the block correction it converges
  // in 2 700.
  if (FlagFilterPressure == 1 && blockcorr[4] != 0) {
    logf("Warning for F 372 in control: the pressure filter of F 372 1 beside the block correction of the pressure "
         "correction (K 5, fourth value %d) keeps the continuity residual from falling (the straight channel: 0.79 "
         "after 6 000 iterations, converged in 2 700 without the block correction); leave out one of the two\n",
         blockcorr[4]);
    foretellNoConvergence('F', 372);
  }
  // F 181 (the weight of water of 1..3, the slope source of 4) holds each
  // column's top cell to the surface pressure. Only the transient surface
  // methods of F 36 1 and 11..19, which set F 181 1 themselves, move the
  // surface by the water those cells gain; a fixed lid gives no such
  // pressure (with 4 the channel diverges at iteration 2), and the classic
  // update and the other methods of F 36 move the surface by the pressure
  // that F 181 holds: a flow through the reach loses its water. Measured on
  // the straight channel of 5 m3/s: under its lid 2.35..4.14 m3/s through
  // the sections; with a moving surface (K 2 0 1, G 6, F 91) 2.32..4.26 m3/s
  // after 2 000 iterations and a residual of 2.9e3 (the same with F 36 2 and
  // 21, 99.9 % off after 300 steps of 1 s); the widening reach with F 36 21
  // 97.4 % off. Still water, with no discharge, is what the weight is
  // balanced on.
  bool throughFlow = false;
  for (int g = 1; g <= 9; ++g) throughFlow = throughFlow || discharges[g] > 0.0;
  const bool transientSurface = FlagTFS == 1 || (FlagTFS >= 11 && FlagTFS <= 19);
  if (FlagGravity >= 1 && !transientSurface && throughFlow) {
    char surface[200];
    if (FlagRoof != 1)
      std::snprintf(surface, sizeof surface, "K 2 (second value 0) keeps the surface under a fixed lid, which gives "
                                             "no such pressure");
    else
      std::snprintf(surface, sizeof surface, "%s moves the surface by that pressure, not by the water the top cells "
                                             "gain",
                    FlagTFS == 0 ? "the classic update of G 6" : ("F 36 " + std::to_string(FlagTFS)).c_str());
    refuseGivenDataSet('F', 181, 1,
                       "Error for F 181 in control\nF 181 %d %s and holds each column's top cell to the surface "
                       "pressure, and %s: a flow through the reach (F 237) loses water and does not converge. Leave "
                       "out F 181 (the transient surface methods of F 36 1 and 11..19, with a time step, set it "
                       "themselves)\n",
                       FlagGravity,
                       FlagGravity == 4   ? "adds the constant-slope source of F 505 to u"
                       : FlagGravity <= 3 ? "adds the weight of the water to the vertical velocity"
                                          : "adds no gravity term (1..4 do)",
                       surface);
  }
  // The transient surface methods set F 181 1; an F 181 written after F 36
  // takes it away again. Without the weight of the water the top cells are
  // held to no surface pressure, and the surface those methods raise by the
  // water the top cells gain lets the flow through: the flat flume of
  // 1 m3/s under F 36 16 carried it through its sections 6.4 % short after
  // the strips' storage, 8.9 % in its result files.
  if (FlagGravity <= 0 && kinematicSurfaceMethod() && throughFlow && givenLineCount('F', 181) > 0)
    refuseGivenDataSet('F', 181, 1,
                       "Error for F 181 in control\nF 181 %d takes away the weight of the water that F 36 %d sets "
                       "(F 181 1): the top cells are held to no surface pressure, and a flow through the reach "
                       "(F 237) loses water through the surface. Leave out F 181, or write it before F 36\n",
                       FlagGravity, FlagTFS);
  auto laminar = [](int number, const char* what, double value, const char* where) {
    logf("Warning for F %d in control: F %d %g (%s) takes the eddy viscosity away: the flow is laminar %s (viscosity "
         "%g, F 72 plus F 34), and a river's flow does not converge with it\n",
         number, number, value, what, where, MinGamma);
    foretellNoConvergence('F', number);
  };
  if (!(MaxGamma > 0.0)) laminar(88, "the limit of the eddy viscosity", MaxGamma, "everywhere");
  // F 272 names the form of the production of k: 0 the plain one, 1 the
  // Kato-Launder one. Where F 71 is below 1 no other value computes any:
  // the k equation keeps what its sources held before (the channel with
  // F 272 10: the centre column 23 % off the log law).
  if (FlagKatoLaunder > 1 && TurbDensFlag < 1 && !(m >= 2 && m <= 7) && !fast)
    refuseGivenDataSet('F', 272, 2,
                       "Error for F 272 in control\nF 272 %d selects no form of the production of k (0 the plain "
                       "form, 1 the Kato-Launder form): the k and epsilon equations would take no production of "
                       "their own. Give F 272 0 or 1\n",
                       FlagKatoLaunder);
  // The vertical multipliers act on the vertical faces inside the columns,
  // which the depth-averaged driver has none of (the channel under F 68 3
  // with F 149 2: its field to the last digit).
  const bool vertical = !noVerticalExchange();
  if (!(TurbMultVert > 0.0) && vertical)
    laminar(149, "the multiplier of the vertical eddy viscosity", TurbMultVert, "in the vertical");
  if (!(TurbMultVertU > 0.0) && vertical)
    laminar(544, "the multiplier of the vertical eddy viscosity of the velocities", TurbMultVertU,
            "in the vertical");
  auto noFaces = [](const char* data, const char* what, double value) {
    logf("Warning for %s in control: %s %g (%s) changes nothing: every flow of this run is the depth-averaged "
         "driver's (F 68 3), whose block has one cell per water column and no vertical faces inside a column\n",
         data, data, value, what);
  };
  // Every cell of the depth-averaged block reaches from the bed to the
  // surface, so every one has the bed as a wall face (all but under F 70 5,
  // which leaves the bed open). The wall laws clear the k and epsilon terms
  // that the turbulence sources put into a wall cell and give it their own
  // production of k and their own epsilon: the production form of F 272 and
  // the constants of the epsilon equation (F 275) reach no cell of it (the
  // channel under F 68 3 with F 272 1, or F 275 0 1.92: its field to the
  // last digit). Model 3 sets both quantities from the wall law everywhere,
  // and F 305 1 and 2 hand the wall laws over.
  const bool everyCellOnTheBed = !vertical && WallFlag != 5 && m != 3 && !wallLawsHandedOver() && FlagTurbDLL <= 0;
  // F 71 3 gives the vertical faces the molecular viscosity alone in every
  // cell, stratified or not (the channel: residual 1.5 after 6 000
  // iterations); under the depth-averaged driver alone it changes nothing
  // (the channel: its field to the last digit), nor the production of k it
  // keeps in its plain form, which the wall laws clear in every cell of the
  // block (only under F 70 5 would it change the Kato-Launder form of F 272
  // 1).
  // With the k and epsilon equations that leaves their vertical exchange
  // molecular too, and they have no one answer: the channel's transient flow
  // from rest, its every step solved to residuals of 1e-3 and below, settled
  // the k of cells by the bank 14 times apart under the serial solver (F 206
  // 0) and the chunks of F 206 2, 3 or 4, their speeds 9.4 % of the top
  // speed apart. The constant viscosities of F 24 4 to 7 solve no k: their
  // flow is laminar in the vertical, one answer.
  const bool kEpsilon = !(m >= 4 && m <= 7) && (runHasLetter('W') || !noFlowOfF68());
  if (TurbDensFlag == 3 && vertical && kEpsilon)
    refuseGivenDataSet('F', 71, 2,
                       "Error for F 71 in control\nF 71 3 keeps the molecular viscosity alone (F 72, %g) on the "
                       "vertical faces of every equation, whatever the water's density, and with the k and epsilon "
                       "equations of F 24 %d their vertical exchange too: they have no one answer (the channel's "
                       "transient flow, every step solved: the k of cells by the bank 14 times apart, their speeds "
                       "9.4 %% of the top speed apart, under the serial solver of F 206 0 and the chunks of F 206 2), "
                       "and a steady flow does not converge (the channel: a residual of 1.5 after 6 000 "
                       "iterations). F 71 1 or 2 damp the vertical exchange by the density; the constant "
                       "viscosities of F 24 4 to 7 take F 71 3 as a laminar vertical exchange\n",
                       MinGamma, m);
  if (TurbDensFlag == 3 && vertical) {
    logf("Warning for F 71 in control: F 71 3 takes the eddy viscosity away on the vertical faces, whatever the "
         "water's density: the flow is laminar in the vertical (viscosity %g, F 72), and a river's flow does not "
         "converge with it\n",
         MinGamma);
    foretellNoConvergence('F', 71);
  } else if (TurbDensFlag == 3 && (FlagKatoLaunder != 1 || everyCellOnTheBed)) {
    noFaces("F 71", "the molecular viscosity alone on the vertical faces", 3.0);
  }
  auto onTheBed = [](const char* what) {
    logf("changes nothing: every flow of this run is the depth-averaged driver's (F 68 3), whose block has one cell "
         "per water column from the bed to the surface, and the wall laws give every cell at the bed its own %s in "
         "place of the one of the k-epsilon equations\n",
         what);
  };
  if (everyCellOnTheBed && FlagKatoLaunder == 1 && TurbDensFlag < 1 && !(m >= 2 && m <= 7) &&
      !fastDriverTakesTheFlow()) {
    logf("Warning for F 272 in control: F 272 1 (the Kato-Launder form of the production of k) ");
    onTheBed("production of k");
  }
  if (everyCellOnTheBed && (m == 0 || (m >= 8 && m != 14 && m != 15 && m != 16)) && givenLineCount('F', 275) > 0 &&
      (EpsilonCs1 != 1.44 || EpsilonCs2 != 1.92)) {
    logf("Warning for F 275 in control: F 275 %g %g (the constants C1 and C2 of the epsilon equation) ", EpsilonCs1,
         EpsilonCs2);
    onTheBed("epsilon and production of k");
  }
  if (!vertical && (TurbMultVert < 0.99 || TurbMultVert > 1.01))
    noFaces("F 149", "the multiplier of the vertical eddy viscosity", TurbMultVert);
  if (!vertical && (TurbMultVertU < 0.99 || TurbMultVertU > 1.01))
    noFaces("F 544", "the multiplier of the vertical eddy viscosity of the velocities", TurbMultVertU);
  // The depth-averaged driver takes the wind as a stress on its top faces
  // alone, the speed times the direction (no surface turbulence from the
  // speed): a wind without direction, or of a speed below 1 mm/s, drives
  // nothing it can feel (the channel under F 68 3 with F 52 1000 0 0, or
  // 1e-07 1 0: its field within 1e-16).
  if (!vertical && Wind[0] > 1e-10 && (m < 4 || m > 7) && givenLineCount('F', 52) > 0 &&
      ((Wind[1] == 0.0 && Wind[2] == 0.0) || Wind[0] < 1e-3))
    logf("Warning for F 52 in control: F 52 %g %g %g changes nothing: every flow of this run is the depth-averaged "
         "driver's (F 68 3), which takes the wind as a stress of its speed along its direction (second and third "
         "values) on the top faces alone, and %s\n",
         Wind[0], Wind[1], Wind[2],
         Wind[1] == 0.0 && Wind[2] == 0.0 ? "this wind has no direction"
                                          : "a wind below 1 mm/s drives next to no stress");
  if ((m == 4 || ((m == 5 || m == 7) && !(Wind[0] > 1e-10))) && !(ArtEddyVisc > 0.0)) {
    logf("Warning for F 24 in control: F 24 %d takes the constant eddy viscosity F 72 plus F 34, and F 34 is not "
         "given: the flow is laminar (viscosity %g). A river's flow does not converge with it; give F 34 the eddy "
         "viscosity of the reach\n",
         m, MinGamma);
    foretellNoConvergence('F', 24);
  }
  if (m == 14 || m == 15)
    refuseDataSets({{'F', 24}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 %d gives the %s no wall value, so the flow is not bounded "
                       "by the bed and the walls (it converges to no profile or to a flat one): use %s\n",
                       m, m == 14 ? "epsilon equation" : "omega equation of the k-omega model",
                       m == 14 ? "F 24 0, the k-epsilon model with the wall values" : "F 24 16, the k-omega model "
                       "with the wall values");
  // The fast kernels hold the standard k-epsilon terms: their RNG variant
  // only scales the k production by 0.719 (on the straight channel the
  // profile departs 23.5 % from the log law, against 5.6 % of the RNG model
  // under the main driver), and they have no whole-field law, so F 24 3
  // would compute F 24 2.
  if (fast && (m == 1 || m == 3 || (m >= 14 && m <= 17)))
    refuseDataSets({{'F', 170}, {'F', 24}, {'F', 2}}, 1,
                       "Error for F 170 in control\nThe fast flow driver (F 170 %d) has the k-epsilon sources and "
                       "wall values only, and F 24 %d needs %s: leave out F 170, or choose F 24 0, 2 or 4..13\n",
                       FlagFastWatersolve, m,
                       m == 1    ? "the RNG coefficient of the epsilon sink (the fast kernels only scale the k "
                                   "production by 0.719, and the profile departs 23.5 % from the log law on a straight "
                                   "channel, against 5.6 % under the main driver)"
                       : m == 3  ? "the wall law in every cell (the fast kernels have none, and the run would compute "
                                   "F 24 2)"
                       : m == 17 ? "the realizable viscosity"
                       : m == 14 ? "its own wall values"
                                 : "the k-omega terms");
  if (m >= 18 && m <= 20 && !modular)
    refuseDataSets({{'F', 24}, {'F', 328}, {'F', 2}}, 1,
                       "Error for F 24 in control\nThe one-equation turbulence model F 24 %d is computed by the "
                       "modular flow driver (F 328 1) only: give F 328 1, or choose another F 24 value\n",
                       m);
  if (m == 19 && TurbDensFlag <= 0)
    refuseDataSets({{'F', 24}, {'F', 71}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 19 takes epsilon from the height of the near-bed density "
                       "current, which needs F 71 above 0 (F 71 is %d)\n",
                       TurbDensFlag);
  if (m == 19 && !runHasLetter('S'))
    refuseDataSets({{'F', 24}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 19 takes epsilon from the height of the near-bed density "
                       "current, which only the sediment loop of run letter S computes: a flow of run letter W has "
                       "no such height\n");
  if (m == 18 && modular)
    refuseDataSets({{'F', 24}, {'F', 328}, {'F', 527}, {'F', 2}}, 1,
                       "Error for F 24 in control\nF 24 18 takes epsilon = F 527 k^2 / viscosity from the viscosity "
                       "90 k^2 / epsilon, which leaves epsilon to itself: the viscosity changes by the factor "
                       "90 / F 527 in every iteration (F 527 is %g) up to the limit of F 88, a plug flow, and with "
                       "F 527 90 the flow does not converge: choose F 24 0, 16 or 20\n",
                       coeffEpsilon);
  // The whole-field law of F 24 3 gives each cell the wall distance of half
  // its side in plan, so its viscosity hardly changes over the depth: on the
  // straight channel, the rough channel and the flume the bed cell runs at
  // 91, 89 and 95 % of the fastest cell (0.363 -> 0.399 m/s on the channel)
  // and the profile departs 15.1, 17.7 and 17.9 % from the log law.
  if (m == 3)
    logf("Warning for F 24 in control: F 24 3 takes k and epsilon from the wall law in every cell, with half the "
         "side of a cell in plan as its wall distance: the eddy viscosity is nearly even over the depth and the "
         "velocity profile nearly flat (on the straight channel, the rough channel and the flume of the examples "
         "the bed cell runs at 91, 89 and 95 %% of the fastest, and the profile departs 15 to 18 %% from the log "
         "law); F 24 0 gives the profile that the bed bounds\n");
}

// The logarithmic inflow profile of F 202 weighs each inflow face by
// ln(30 z / ks): without a roughness height (second value 0) it has no
// scale, and the inflow comes in uniform over the depth, as without F 202.
// A later F 16 sets the same height.
void warnLogInflowWithoutRoughness() {
  if (FlagLogInflow <= 0 || XksInflow > 0.0) return;
  logf("Warning for F 202 in control: the logarithmic inflow profile of F 202 %d needs a roughness height ks above 0 "
       "(its second value, or F 16 where F 16 stands later); with %g the profile has no scale and the inflow comes in "
       "uniform over the depth, as without F 202\n",
       FlagLogInflow, XksInflow);
}

// F 189 gives the bed concentrations a bed shear from the largest k below
// the roughness height, which they take in place of 300 k only with a bed
// shear method of F 499 above 0; in the flow its value 1 is a drag in the
// roughness layer and 12 to 14 an eddy viscosity there, each scaled or
// raised by the second value. What is left of it changes nothing.
void warnRoughnessLayerUnused() {
  if (FlagDrevan <= 0) return;
  const bool sediment = runHasLetter('S');
  if (sediment && FlagDuneShearPartCross > 0) return;
  const bool drag = FlagDrevan == 1 && ParamDrevan != 0.0;
  const bool viscosity = FlagDrevan == 12 || ((FlagDrevan == 13 || FlagDrevan == 14) && ParamDrevan != 0.0);
  if (!sediment && (drag || viscosity)) return;
  const char* flow = drag        ? "its drag in the roughness layer acts in the flow"
                     : viscosity ? "its eddy viscosity in the roughness layer acts in the flow"
                     : FlagDrevan == 1 || FlagDrevan == 13 || FlagDrevan == 14
                         ? "its part in the flow is scaled by the second value 0: it changes nothing"
                         : "in the flow only 1 and 12 to 14 act: it changes nothing";
  logf("Warning for F 189 in control: the bed shear that F 189 %d gives the bed concentrations is taken only by the "
       "sediment loop of run letter S with a bed shear method of F 499 above 0 (F 499 %d%s); %s\n",
       FlagDrevan, FlagDuneShearPartCross, sediment ? "" : ", and no letter S", flow);
}

// The wall and bed roughness as the run takes it: a negative F 16 gives it
// from the Manning coefficient of W 1, and it is at least 1e-5 m.
void warnWallRoughness() {
  if (!F16Given) return;
  if (XksWall < 0.0) {
    const double ks = std::fmax(std::pow(26.0 / ManningInit, 6.0), 1e-5);
    logf("Warning for F 16 in control: the roughness %g is negative, so ks comes from the Manning coefficient %g "
         "of W 1: the run uses ks = %g m\n",
         XksWall, ManningInit, ks);
  } else if (XksWall < 1e-5) {
    logf("Warning for F 16 in control: the roughness %g m is below 1e-05 m; the run uses ks = 1e-05 m\n", XksWall);
  }
}

}  // namespace controlchecks

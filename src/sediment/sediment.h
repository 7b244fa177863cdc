// Sediment transport.
#pragma once

// Run letter I and every sediment step with F 10 R: the equilibrium
// concentration Bconc of each size at the wet bed cells of the active blocks.
void concRijn();
// The total-load formulas of F 10 letters A, E, I, M, S, Y.
void concEngelund();
void morphology_tsc();
// Dredging and feeding by the `bagger` schedule (F 386): the events whose
// window holds the time act on the bed, each appending its volume to bag_res.
// With F 386 2, 3 and 4 the loop calls it before the fraction step, which
// forms the step's bed change anew: there bagger() feeds only, and
// baggerDredging(), called before the bed change, dredges.
void bagger();
void baggerDredging();
// Dredging lowers the grid points itself and books a quarter of each
// point's move in Bedmove of the columns around it. The bed change that
// spreads Bedmove over the corners runs between these two: the first takes
// the dredged share out of Bedmove, the second puts it back for the balance
// and clears it.
// Clears the dredged share of Bedmove, as a sediment computation starts.
void baggerClearDredging();
void baggerHoldDredging();
void baggerReturnDredging();
// Reads the `bagger` file once (the event table), without acting.
void readBagger();
// At the end of a sediment run: the bed volumes the schedule dredged and
// fed over the run, and the columns whose mixed top layer did not sum to 1
// after a feed, counted over the run (the first one was named when it
// happened), in one warning; then the sums start again.
void baggerRunEnd();

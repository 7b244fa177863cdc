// The carry-over of a steady run whose surface moves.
//
// A steady computation has no previous-step fields (Cxvel_old .. CinvAp_old,
// Cconc_old stay null), so that nothing in it blends with a previous step or
// damps towards one. When its free surface moves, the grid is made anew and
// the fields must still be carried over to the new cells, which the
// carry-over does from the previous-step arrays. While a surface move
// regenerates the grid, a SteadyCarryOver lends those pointers the
// carry-over arrays (Cxvel_carry .. Cconc_carry); when it ends they are null
// again. In a transient run, or without the carry-over arrays, it does
// nothing.
#pragma once

class SteadyCarryOver {
 public:
  SteadyCarryOver();
  ~SteadyCarryOver();
  SteadyCarryOver(const SteadyCarryOver&) = delete;
  SteadyCarryOver& operator=(const SteadyCarryOver&) = delete;

 private:
  bool lent_ = false;
};

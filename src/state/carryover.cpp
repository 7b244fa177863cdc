/*
 * Lends by copying pointers, so both names reach the same storage until the destructor nulls the
 * borrowed ones.
 */
#include "state/carryover.h"

#include "state/arrays_optional.h"

SteadyCarryOver::SteadyCarryOver() {
  // A nested object finds Cxvel_old already set, borrows nothing, and so leaves the outer loan
  // intact.
  if (Cxvel_old || !Cxvel_carry) return;
  Cxvel_old = Cxvel_carry;
  Cyvel_old = Cyvel_carry;
  Czvel_old = Czvel_carry;
  Cpres_old = Cpres_carry;
  Ckinen_old = Ckinen_carry;
  Cepsilon_old = Cepsilon_carry;
  CinvAp_old = CinvAp_carry;
  Cconc_old = Cconc_carry;
  lent_ = true;
}

SteadyCarryOver::~SteadyCarryOver() {
  if (!lent_) return;
  Cxvel_old = Cyvel_old = Czvel_old = Cpres_old = Ckinen_old = Cepsilon_old = CinvAp_old = nullptr;
  Cconc_old = nullptr;
}

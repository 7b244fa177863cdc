// Field access of the parallel in-place relaxations. Cells next to the edge
// of a thread's share are read while another thread writes them; such
// accesses are relaxed atomics, which compile to plain moves on x86-64.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

#include "solvers/share.h"
#include "state/runstate.h"

// The share of a relaxation that reads the cells of the other shares from a
// copy of the field taken before the pass (every share's cells, between two
// barriers): the cells lo..hi are the calling thread's own, read from the
// field; every other cell is read from halo. With halo null every cell is
// read from the field.
struct HaloShare {
  const double* halo = nullptr;
  int lo = 1, hi = 0;
};
inline thread_local HaloShare haloShare;

// The copy of field f that the shares of a relaxation of first..last read
// the other shares' cells from: the cells outside the range (read, never
// written) are copied here; each share copies its own cells before each
// pass, and a barrier follows, so that what a pass reads does not depend on
// how far another thread has come. One buffer, grown outside the passes; it
// reaches the range's last cell where that lies beyond the grid's cells (the
// coarse levels of the multigrid are numbered after them).
inline double* haloCopy(const double* f, int first, int last) {
  static std::vector<double> copy;
  const std::size_t size = static_cast<std::size_t>(std::max(NoCells, last)) + 1;
  if (copy.size() < size) copy.resize(size);
  double* halo = copy.data();
  std::copy(f, f + first, halo);
  if (last < NoCells) std::copy(f + last + 1, f + NoCells + 1, halo + last + 1);
  return halo;
}

template <bool kShared>
inline double ld(const double* f, int i) {
  if constexpr (kShared) {
    const HaloShare& h = haloShare;
    if (h.halo && static_cast<unsigned>(i - h.lo) > static_cast<unsigned>(h.hi - h.lo)) return h.halo[i];
    return std::atomic_ref<double>(const_cast<double&>(f[i])).load(std::memory_order_relaxed);
  } else {
    return f[i];
  }
}

template <bool kShared>
inline void st(double* f, int i, double v) {
  if constexpr (kShared)
    std::atomic_ref<double>(f[i]).store(v, std::memory_order_relaxed);
  else
    f[i] = v;
}

// One pass of a relaxation cut into chunks, called by every thread of a
// parallel region: the calling thread's chunks (begin..end-1 of the parts
// chunks of first..last) copy their cells of f into halo, every thread
// waits, each of its chunks is relaxed by relax(lo, hi) reading the other
// chunks' cells from halo, and every thread waits again.
template <class Relax>
inline void haloPass(const double* f, double* halo, int first, int last, int parts, int begin, int end,
                     Relax&& relax) {
  for (int p = begin; p < end; ++p) {
    int lo, hi;
    blockOfRange(first, last, parts, p, lo, hi);
    if (lo <= hi) std::copy(f + lo, f + hi + 1, halo + lo);
  }
#pragma omp barrier
  for (int p = begin; p < end; ++p) {
    int lo, hi;
    blockOfRange(first, last, parts, p, lo, hi);
    if (lo > hi) continue;
    haloShare = {halo, lo, hi};
    relax(lo, hi);
  }
  haloShare = {};
#pragma omp barrier
}

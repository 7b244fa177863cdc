// Field access of the parallel in-place relaxations. Cells next to the edge
// of a thread's share are read while another thread writes them; such
// accesses are relaxed atomics, which compile to plain moves on x86-64.
#pragma once

#include <atomic>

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

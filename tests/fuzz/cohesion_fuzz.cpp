// The cohesion of the bed layers `cohesion` (F 385 2) on a 2 x 2 column grid
// (G 1 5 5): two bed layers, or three when the first byte of the input is
// odd. A file the reader cannot take gives -20, which ends the run.
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  FlagCohesion = 2;
  InitValueCohesion = 1.0;
  NoBedLayers = size > 0 && (data[0] & 1) ? 3 : 2;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile("cohesion", data, size);
  fuzz::run("cohesion", [] { return setInitialCohesive(); }, [](int r) { return r == -20; });
  return 0;
}

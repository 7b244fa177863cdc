// The bed roughness per column `bedrough`, read after the grid on a 2 x 2
// column grid (G 1 5 5). When the first byte of the input is odd, F 90 1
// takes the roughness from the file, so that a file without a record ends the
// run.
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  FlagRoughness = size > 0 && (data[0] & 1) ? 1 : 0;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile("bedrough", data, size);
  fuzz::run("bedrough", [] { readBedrough(); });
  return 0;
}

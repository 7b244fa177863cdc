// The bed and water levels `koordina`, read beside the grid file on a 2 x 2
// column grid (G 1 5 5), with the rest of what follows the grid file: the
// non-erodible level by its default rule, the roughness, the bed cells.
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile("koordina", data, size);
  fuzz::run("koordina", [] { return readLevelFiles(0.0, 2.0, 0.0, 2.0); }, [](int r) { return r < 0; });
  return 0;
}

// The angles of repose per column `bedangle` (F 274), read after the grid on
// a 2 x 2 column grid (G 1 5 5).
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  FlagBedAngles = 1;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile("bedangle", data, size);
  fuzz::run("bedangle", [] { readBedangle(); });
  return 0;
}

// The concentration restarts read by letter O on a 2 x 2 x 2 cell grid: the
// sediment concentrations `con2res` (two sizes) or, when the first byte of
// the input is odd, the water-quality components `compres` (two components).
// When the second byte is odd the run is transient and the previous time
// step is restored too. The bed fractions come from elsewhere (F 306).
#include "fuzz/fuzz_support.h"
#include "io/modelfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  const bool components = size > 0 && (data[0] & 1);
  lnumber = 2;
  if (components)
    NoComponents = 2;
  else
    FlagTSC = 1;
  if (size > 1 && (data[1] & 1)) TimeStep = 10.0;
  FlagUseBedres = 1;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile(components ? "compres" : "con2res", data, size);
  fuzz::run("con2res", [] { return readConRes(); }, [](int) { return false; });
  return 0;
}

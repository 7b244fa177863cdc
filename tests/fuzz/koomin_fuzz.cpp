// The non-erodible level beside the grid file on a 2 x 2 column grid
// (G 1 5 5): the five-value `koomin`, or the six-value `koomink` when the
// first byte of the input is odd; its second byte, when odd, switches the
// position test of koomin off (F 399). A line off its grid line gives -58.
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"
#include "state/options.h"
#include "support/small_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  FlagErrorKoomin = size > 1 && (data[1] & 1) ? 1 : 0;
  fuzz::smallArrays();
  SmallGrid{}.build();
  fuzz::writeFile(size > 0 && (data[0] & 1) ? "koomink" : "koomin", data, size);
  fuzz::run("koomin", [] { return readLevelFiles(0.0, 2.0, 0.0, 2.0); }, [](int r) { return r < 0; });
  return 0;
}

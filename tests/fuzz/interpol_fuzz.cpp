// The interpolation points `interpol`; the reader needs no grid.
#include "fuzz/fuzz_support.h"
#include "io/gridfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in;
  fuzz::writeFile("interpol", data, size);
  fuzz::run("interpol", [] { readInterpol(); });
  return 0;
}

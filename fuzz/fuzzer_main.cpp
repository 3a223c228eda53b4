// One libFuzzer program; FUZZ_TARGET names the entry point of fuzz/targets.h
// it runs.

#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mc::fuzz::SetAssetsFolder(MAZECASTER_ASSETS_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mc::fuzz::FUZZ_TARGET(data, size);
}

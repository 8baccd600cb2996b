#include "fuzz_main.h"

#include "platform/process/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    FuzzOne(std::span<const std::uint8_t>(data, size));
  } catch (const vosket::RunError&) {
    // A runtime error is how the program answers bad files.
  }
  return 0;
}

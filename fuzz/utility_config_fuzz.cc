// VOSKET.CFG: any bytes either read as fourteen settings or stop with a
// runtime error; a level that is read lies in 0 to 255 by its type.

#include <string>

#include "driver/utility_config_reader.h"
#include "fuzz_main.h"
#include "platform/text_reader.h"
#include "record_input.h"
#include "support/memory_console.h"

void FuzzOne(std::span<const std::uint8_t> input) {
  vosket::TextReader file(std::string(input.begin(), input.end()), "VOSKET.CFG");
  vosket::MemoryConsole console;
  const vosket::UtilityConfig config = vosket::ReadUtilityConfig(file, console);
  vosket::fuzzing::Expect(config.PauseFlag.size() <= vosket::TextReader::kMaxLineLength);
}

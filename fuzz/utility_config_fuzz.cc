// VOSKET.CFG: any bytes either read as fourteen settings or stop with a
// runtime error; a level that is read lies in 0 to 255 by its type, and a
// run that uses every base name gets only names the BBS can open.

#include <string>
#include <vector>

#include "driver/utility_config_reader.h"
#include "fuzz_main.h"
#include "platform/files/text_reader.h"
#include "record_input.h"
#include "support/memory_console.h"

void FuzzOne(std::span<const std::uint8_t> input) {
  vosket::TextReader file(std::string(input.begin(), input.end()), "VOSKET.CFG");
  vosket::MemoryConsole console;
  const std::vector<std::string> words = {"M",  "C",  "DLK", "DL",   "ULK",
                                          "UL", "CG", "PG1", "NUMS", "SEX"};
  const vosket::UtilityConfig config = vosket::ReadUtilityConfig(file, console, words);
  vosket::fuzzing::Expect(config.PauseFlag.size() <= vosket::TextReader::kMaxLineLength);
  for (const vosket::BaseNameSetting& setting : vosket::BaseNameSettings()) {
    const std::string& name = config.*setting.Setting;
    vosket::fuzzing::Expect(vosket::RefusedBaseName(name) == vosket::BaseNameRefusal::None);
    vosket::fuzzing::Expect(vosket::DosBaseName(name) == name);
  }
}

#include "driver/utility_config_reader.h"

#include "platform/console/console.h"

namespace vosket {

UtilityConfig ReadUtilityConfig(TextReader& file, Console& console,
                                std::span<const std::string> words) {
  return ParseUtilityConfig(file, words, [&console] { console.Write("."); });
}

}  // namespace vosket

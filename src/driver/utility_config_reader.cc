#include "driver/utility_config_reader.h"

#include "platform/console.h"

namespace vosket {

UtilityConfig ReadUtilityConfig(TextReader& file, Console& console) {
  return ParseUtilityConfig(file, [&console] { console.Write("."); });
}

}  // namespace vosket

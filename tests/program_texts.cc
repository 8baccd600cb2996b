/*
 * Makes byte strings for the tests: paths as UTF-8, and repeated text, empty for a count of 0.
 */
#include "program_run.h"

namespace vosket::testing {

std::string Utf8Path(const std::filesystem::path& path) {
  // u8string holds char8_t, which does not convert to std::string by itself.
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string Repeated(const std::string& text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

}  // namespace vosket::testing

#include "platform/temporary_files.h"

#include <string>
#include <string_view>

namespace vosket {

namespace {

constexpr std::string_view kTemporaryMark = ".vsk-";
/// The target's name is cut to this, so that the temporary name stays within
/// the length a directory entry allows.
constexpr std::size_t kNameRoom = 200;

}  // namespace

std::string TemporaryStem(std::string_view folder, std::string_view name) {
  return std::string(folder) + std::string(name.substr(0, kNameRoom)) + std::string(kTemporaryMark);
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryMark.size() + kTemporaryRandomLength) return false;
  const std::size_t markAt = name.size() - kTemporaryRandomLength - kTemporaryMark.size();
  if (name.substr(markAt, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (const char c : name.substr(name.size() - kTemporaryRandomLength)) {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace vosket

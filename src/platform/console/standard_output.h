#pragma once

#include <string_view>

namespace vosket {

// Output for programs that lay out whole screens themselves (the bulletin
// preview's --show): the bytes go out as they are, UTF-8 text and escape
// sequences included.

/// True when the descriptor is a terminal and NO_COLOR is unset or empty: the
/// test the console makes before it writes any escape sequence.
bool DescriptorTakesEscapes(int fd);
/// Writes all of `bytes` to the descriptor; output that has nowhere to go is dropped.
void WriteDescriptor(int fd, std::string_view bytes);

bool StandardOutputTakesEscapes();
void WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);

}  // namespace vosket

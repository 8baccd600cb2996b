#pragma once

#include <string_view>

namespace vosket {

/// True when both DOS paths lead to one existing file on the host, whatever
/// the spelling ("TEXT\PHOTOS.ANS" and "text\photos.ans").
bool SameFile(std::string_view firstDosPath, std::string_view secondDosPath);

}  // namespace vosket

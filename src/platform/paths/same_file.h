#pragma once

#include <string_view>

namespace vosket {

/// True when both DOS paths lead to one existing file on the host, whatever
/// the spelling ("TEXT\PHOTOS.ANS" and "text\photos.ans").
bool SameFile(std::string_view firstDosPath, std::string_view secondDosPath);

/// True when both host paths, as the user typed them, lead to one existing
/// file or directory ("TEXT" and "./TEXT/").
bool SameHostFile(std::string_view firstHostPath, std::string_view secondHostPath);

}  // namespace vosket

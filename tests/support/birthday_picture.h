#pragma once

#include <string>

namespace vosket::testing {

/// The picture of BIRTHDAY.ANS, before the names, as a caller's screen shows it.
extern const std::string kBirthdayAnsiPicture;
/// The picture of BIRTHDAY.ASC, before the names.
extern const std::string kBirthdayPlainPicture;

}  // namespace vosket::testing

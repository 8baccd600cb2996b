#pragma once

#include <span>
#include <string>
#include <vector>

#include "output/twin_screen.h"
#include "platform/clock.h"

namespace vosket {

class RecordFile;

/// Today's key of the birthday bulletin: month and day as MM/DD ("03/07").
std::string BirthdayKey(const DateTime& today);

/// The names of the users of records 1 to the last, in file order, whose
/// BirthDate begins with `key` (its first five characters equal it); deleted
/// users are left out, the security level is not looked at.
std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key);

/// BIRTHDAY.ANS and BIRTHDAY.ASC: the cake and HAPPY BIRTHDAY, then one line
/// per name, or the line that nobody has a birthday today.
TwinScreen BirthdayScreen(std::span<const std::string> names);

}  // namespace vosket

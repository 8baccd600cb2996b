#pragma once

#include <string_view>

namespace vosket {

struct WordContext;

/// M, C, DLK, DL, ULK, UL: refuses with fewer than 15 records in USERS.DAT;
/// otherwise sorts the table, copies the top fifteen, and writes base name +
/// ".RIP", then base name + ".ASC", into the bulletin directory.
void RunRankedWord(WordContext& context, std::string_view word);

}  // namespace vosket

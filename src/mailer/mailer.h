#pragma once

#include <memory>
#include <string_view>

namespace vosket {

class UserScan;
struct WordContext;
enum class WordOutcome;

/// FD:{path}: writes the BBS's last caller into record 0 of the mailer's
/// LASTCALL.FD at the path; a file that is not there fails the word.
WordOutcome RunLastCallWord(WordContext& context, std::string_view word);

/// What FD reads of USERS.DAT to find its caller, for the run's one pass over
/// it to gather; FD reads the users added since itself.
std::unique_ptr<UserScan> CallerUserScan();

/// YD:{path}-{output}: turns the mailer's activity file at the path into
/// output + ".ANS" and + ".ASC" in the bulletin directory; without the "-"
/// or the file the word fails.
WordOutcome RunYesterdayActivityWord(WordContext& context, std::string_view word);

}  // namespace vosket

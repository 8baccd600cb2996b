#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// FD:{path}: writes the BBS's last caller into record 0 of the mailer's
/// LASTCALL.FD at `lastCallPath` (the driver has found the file).
WordOutcome RunLastCallWord(WordContext& context, std::string_view lastCallPath);

/// YD:{path}-{output}: turns the mailer's activity file at `activityPath`
/// (the driver has found it) into `output` + ".ANS" and + ".ASC" in the
/// bulletin directory.
WordOutcome RunYesterdayActivityWord(WordContext& context, std::string_view activityPath,
                                     std::string_view output);

}  // namespace vosket

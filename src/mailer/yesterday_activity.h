#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/twin_screen.h"

namespace vosket {

class Console;
struct MailerActivityRecord;

/// The counters of the "Yesterdays Activity" window, in the order of its rows.
constexpr std::size_t kWindowRows = 10;
using WindowValues = std::array<std::int64_t, kWindowRows>;
WindowValues ActivityWindowValues(const MailerActivityRecord& record);

/// The mailer's screen with the window's values: 22 rows, the last of them
/// ANSI only. Each value is right-aligned in its slot, so that label and
/// value fill 37 columns; a wider value pushes the rest of its row.
TwinScreen ActivityScreen(const WindowValues& values);

/// YD:{path}-{output}: reads record 0 of the activity file at `activityPath`
/// and writes the upper-cased bulletin directory + `outputName` + ".ANS",
/// then + ".ASC". An activity file shorter than a record stops the run
/// before anything is written.
void WriteYesterdayActivity(Console& screen, std::string_view activityPath,
                            std::string_view bulletinDirectory, std::string_view outputName);

}  // namespace vosket

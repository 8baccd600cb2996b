#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vosket {

class Console;
struct FileAreaRecord;

/// How long the warning stays on a terminal before the areas are touched, so
/// that the SysOp can read it and interrupt; with no one watching (a file, a
/// pipe, cron) there is no pause.
inline constexpr std::chrono::milliseconds kWarningPause{2000};

/// The conference an area belongs to: the character after the last "C" or
/// "c" among the twenty positions of AreaAcs (whatever its length byte says;
/// after position 20 comes the record's next byte), upper-cased; empty when
/// there is none.
std::string AreaConference(const FileAreaRecord& area);

/// FO: brings the Offline flag of every listed file of the conference's
/// areas in line with the download directories, rewriting each list file,
/// and reports how many files were placed online and taken offline.
void MarkFilesOnline(Console& screen, const std::string& dataDirectory,
                     std::string_view conference);

}  // namespace vosket

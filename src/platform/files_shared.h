// What the POSIX and the Windows files share inside the platform: the block
// size of reads, the check of a record buffer's length and the host's way of
// reporting a failed file operation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vosket {

/// Files are read in blocks of this many bytes.
inline constexpr std::size_t kBlockSize = 65536;

/// Added to the file's name in the error line for a read-only file, which DOS
/// lets nobody write or replace.
inline constexpr std::string_view kReadOnlyNote = " (the file is read-only)";

/// Stops the run with runtime error `code` at `doing` `dosPath`; each host
/// names `hostPath` in its own way.
[[noreturn]] void FailOnFile(int code, std::string_view doing, std::string_view dosPath,
                             const std::string& hostPath);

/// A buffer that is not one record long is refused rather than cut or overrun.
void CheckRecordBuffer(std::size_t bufferSize, std::size_t recordSize, int code,
                       std::string_view doing, std::string_view dosPath,
                       const std::string& hostPath);

}  // namespace vosket

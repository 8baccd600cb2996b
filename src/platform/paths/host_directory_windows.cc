// Host directories on Windows, through the wide-character API; names come
// back in UTF-8, as host paths are written.

#include <algorithm>
#include <memory>

#include "platform/files/directory_listing.h"
#include "platform/paths/host_directory.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

/// Seconds from 1601-01-01, where Windows counts file times from, to 1970-01-01.
constexpr std::int64_t kEpochOffsetSeconds = 11644473600;
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;

std::int64_t EpochSeconds(const FILETIME& time) {
  const std::uint64_t units =
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<std::int64_t>(units / kFileTimeUnitsPerSecond) - kEpochOffsetSeconds;
}

}  // namespace

std::vector<HostFile> ListHostFiles(std::string_view hostDirectory) {
  const std::string directory = hostDirectory.empty() ? "." : std::string(hostDirectory);
  const std::string place = "reading directory " + std::string(hostDirectory);
  if (!HostFolderExists(directory)) {
    throw RunError{dos_error::kPathNotFound, place, windows::FullPath(directory)};
  }
  WIN32_FIND_DATAW entry{};
  const HANDLE find =
      ::FindFirstFileExW(windows::ApiPath(windows::JoinPath(directory, "*")).c_str(),
                         FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  std::vector<HostFile> files;
  if (find == INVALID_HANDLE_VALUE) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return files;  // an empty drive root
    throw RunError{dos_error::kAccessDenied, place, windows::FullPath(directory)};
  }
  do {
    // Folders, and links whose target may be anything, are no regular files.
    if ((entry.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
      continue;
    }
    HostFile file;
    file.Name = windows::Utf8FromWide(entry.cFileName);
    file.Size = (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    file.Modified = LocalTime(EpochSeconds(entry.ftLastWriteTime));
    files.push_back(std::move(file));
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  std::sort(files.begin(), files.end(),
            [](const HostFile& a, const HostFile& b) { return a.Name < b.Name; });
  return files;
}

}  // namespace vosket

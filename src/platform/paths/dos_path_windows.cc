// The resolver on Windows. A DOS path is a host path here: drive letters and
// the case-insensitive names are the system's own, so no name is looked up.
// A drive letter still maps to VOSKET_DRIVE_X where that is set (DOSBox's C:
// may be D:\RETRO\BBS), and the CP437 names become UTF-16 for the
// wide-character API.

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/files/directory_listing.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/dos_path_components.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"
#include "text/cp437.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

using windows::JoinPath;
using windows::RootLength;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<std::string> MappedDrive(char letter) {
  std::optional<std::string> mapped = GetEnvironment(std::string("VOSKET_DRIVE_") + letter);
  if (!mapped || mapped->empty()) return std::nullopt;
  return mapped;
}

/// A host folder with backslashes and without a trailing one, except at a root.
std::string HostFolder(std::string folder) {
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // "D:" means D:'s root
  while (folder.size() > std::max<std::size_t>(RootLength(folder), 1) && folder.back() == '\\') {
    folder.pop_back();
  }
  return folder;
}

std::string CurrentDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  while (true) {
    const DWORD size = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (size == 0) return {};
    if (size < buffer.size()) {
      buffer.resize(size);
      return windows::Utf8FromWide(buffer);
    }
    buffer.resize(size);
  }
}

/// True when `path` is `folder` or lies inside it, in any case.
bool Contains(const std::string& folder, const std::string& path) {
  const std::wstring wideFolder = windows::WideFromUtf8(folder);
  const std::wstring widePath = windows::WideFromUtf8(path);
  if (widePath.size() < wideFolder.size()) return false;
  if (::CompareStringOrdinal(wideFolder.data(), static_cast<int>(wideFolder.size()),
                             widePath.data(), static_cast<int>(wideFolder.size()),
                             TRUE) != CSTR_EQUAL) {
    return false;
  }
  return widePath.size() == wideFolder.size() || wideFolder.back() == L'\\' ||
         widePath[wideFolder.size()] == L'\\';
}

/// The host folder of the drive that holds the current directory: the
/// mapped one, else the root of the current directory's own drive.
std::string CurrentDriveRoot() {
  const std::string current = CurrentDirectory();
  std::string best;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> mapped = MappedDrive(letter);
    if (!mapped) continue;
    const std::string root = HostFolder(windows::FullPath(*mapped));
    if (Contains(root, current) && root.size() > best.size()) best = root;
  }
  if (!best.empty()) return best;
  return HostFolder(current.substr(0, RootLength(current)));
}

}  // namespace

void RequireReachableDrive(std::string_view dosPath, std::string_view doing) {
  if (const std::optional<char> letter = DriveLetterOf(dosPath)) {
    MappedDriveFolder(*letter, dosPath, doing);
  }
}

std::string ResolvePath(std::string_view dosPath, std::string_view doing) {
  RefuseNul(dosPath, doing);
  std::string current;
  bool rooted = false;
  std::size_t start = 0;
  if (const std::optional<char> letter = DriveLetterOf(dosPath)) {
    const std::optional<std::string> mapped = MappedDriveFolder(*letter, dosPath, doing);
    current = mapped ? HostFolder(*mapped) : std::string(1, *letter) + ":\\";
    rooted = true;
    start = 2;
  } else if (dosPath.size() >= 2 && IsSeparator(dosPath[0]) && IsSeparator(dosPath[1])) {
    // \\server\share\...: the share is the root.
    const std::size_t end = RootLength(dosPath);
    current = HostFolder(Cp437ToUtf8(dosPath.substr(0, end)));
    rooted = true;
    start = end;
  } else if (!dosPath.empty() && IsSeparator(dosPath[0])) {
    current = CurrentDriveRoot();
    rooted = true;
  }

  return WalkDosComponents(dosPath, start, std::move(current), rooted,
                           [&](const std::string& directory, const std::string& name) {
                             // No DOS name holds a colon; on Windows it would name a hidden stream
                             // of the file.
                             if (name.find(':') != std::string::npos) {
                               throw RunError{dos_error::kPathNotFound,
                                              std::string(doing) + " " + std::string(dosPath),
                                              {}};
                             }
                             return JoinPath(directory, Cp437ToUtf8(name));
                           });
}

}  // namespace vosket

// Internal to src/platform: the rest of the program does not include it.
#pragma once

// The Windows API for the platform's Windows files, and the conversions at
// its edge: inside the program text is CP437 and host paths are UTF-8; the
// wide-character API takes UTF-16.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// These would rename the platform's own DeleteFile and ReplaceFile.
#undef DeleteFile
#undef ReplaceFile

#include <cstddef>
#include <string>
#include <string_view>

namespace vosket::windows {

/// UTF-8 as UTF-16 and back; a broken sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

/// A host path as the wide-character API takes it; a long one is made
/// absolute with the "\\?\" prefix, which lifts the limit of 260 characters.
std::wstring ApiPath(const std::string& hostPath);

/// The part of a host path that ".." never leaves: "C:\" (3), "C:" (2),
/// "\\server\share" or "\" (1); 0 for a relative path.
std::size_t RootLength(std::string_view hostPath);

/// `name` within `directory`, with one backslash between them.
std::string JoinPath(const std::string& directory, const std::string& name);

/// The Windows handle behind a C runtime descriptor.
HANDLE HandleOfDescriptor(int fd);

/// For a file or path not found (DOS error `code`) on a drive letter that no
/// VOSKET_DRIVE_X maps, the words that end the error's place: the drive is
/// this host's own, which may not be the one DOS means. Empty otherwise.
std::string DriveHint(int code, std::string_view dosPath);

/// The absolute form of a host path, as GetFullPathName gives it.
std::string FullPath(const std::string& hostPath);

}  // namespace vosket::windows

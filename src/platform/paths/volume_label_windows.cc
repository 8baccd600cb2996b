// Volume labels on Windows: the label that Windows keeps for the volume at a
// drive's folder (a CD drive, a mounted image, a disk).

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_descriptor.h"
#include "platform/files/files_shared.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/volume_label.h"
#include "platform/windows_api.h"
#include "text/cp437.h"

namespace vosket {

namespace {

/// The root of the volume that `hostFolder` is, with its trailing backslash;
/// none when the folder is only a folder on some volume (as a DOSBox mount
/// of a plain folder is), or is not there.
std::optional<std::wstring> VolumeRoot(const std::string& hostFolder) {
  const std::wstring folder = windows::WideFromUtf8(windows::FullPath(hostFolder));
  std::wstring root(folder.size() + MAX_PATH, L'\0');
  if (!::GetVolumePathNameW(folder.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    return std::nullopt;
  }
  root.resize(root.find(L'\0'));
  std::wstring withSeparator = folder;
  if (withSeparator.empty() || withSeparator.back() != L'\\') withSeparator += L'\\';
  if (::CompareStringOrdinal(root.c_str(), -1, withSeparator.c_str(), -1, TRUE) != CSTR_EQUAL) {
    return std::nullopt;
  }
  return root;
}

}  // namespace

std::optional<std::string> FileSystemLabel(const std::string& hostPath) {
  const HANDLE file = ::CreateFileW(windows::ApiPath(hostPath).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  // The descriptor owns the handle from here on.
  const FileDescriptor image(::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_BINARY));
  if (!image.IsOpen()) {
    ::CloseHandle(file);
    return std::nullopt;
  }
  return ImageLabel([&image](std::span<std::uint8_t> buffer, std::uint64_t offset) {
    const Transferred got = ReadFileAt(image.Get(), buffer.data(), buffer.size(), offset);
    return got.Error == kNoHostError && got.Done == buffer.size();
  });
}

std::optional<std::string> HostVolumeLabel(char upper) {
  const std::optional<std::wstring> root =
      VolumeRoot(ResolvePath(std::string(1, upper) + ":\\", "reading the label of"));
  if (!root) return std::nullopt;
  std::wstring label(MAX_PATH + 1, L'\0');
  if (!::GetVolumeInformationW(root->c_str(), label.data(), static_cast<DWORD>(label.size()),
                               nullptr, nullptr, nullptr, nullptr, 0)) {
    return std::nullopt;
  }
  label.resize(label.find(L'\0'));
  if (label.empty()) return std::nullopt;
  return Utf8ToCp437(windows::Utf8FromWide(label));
}

}  // namespace vosket

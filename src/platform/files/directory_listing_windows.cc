// Directory listings on Windows, through the wide-character API. Names come
// back in CP437; one that CP437 cannot spell shows as its short 8.3 name.
// Windows compares names without case itself, so nothing here is kept in
// memory between lookups.

#include "platform/files/directory_listing.h"
#include "platform/files/io_watch.h"
#include "platform/windows_api.h"
#include "text/cp437.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

/// The name of a directory entry as DOS shows it: in CP437 when every
/// character has a CP437 form, else its short 8.3 name where it has one.
std::string DosName(const WIN32_FIND_DATAW& entry) {
  std::string name = Utf8ToCp437(windows::Utf8FromWide(entry.cFileName));
  if (name.find('?') != std::string::npos && entry.cAlternateFileName[0] != L'\0') {
    name = Utf8ToCp437(windows::Utf8FromWide(entry.cAlternateFileName));
  }
  return name;
}

}  // namespace

std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory,
                                                      KeepListing /*keep*/) {
  const std::string pattern = windows::JoinPath(hostDirectory.empty() ? "." : hostDirectory, "*");
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileExW(windows::ApiPath(pattern).c_str(), FindExInfoStandard, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  auto listing = std::make_shared<DirectoryListing>();
  if (find == INVALID_HANDLE_VALUE) {
    // The root of a drive has no "." and "..", so an empty one finds nothing.
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) return nullptr;
    return listing;
  }
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    listing->Names.insert(DosName(entry));
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  WatchListed(hostDirectory);
  for (const std::string& name : listing->Names) {
    listing->SpellingsByUpperName[UpperCase(name)].push_back(name);
  }
  return listing;
}

// Nothing is kept, so a change has nothing to take in.
struct DirectoryChangeStamp {};
ListingChange::ListingChange(const std::string& /*hostPath*/, int /*ownFile*/) {}
ListingChange::~ListingChange() = default;
void ListingChange::Done(std::initializer_list<std::string_view> /*hostPaths*/) noexcept {}

bool HostEntryExists(const std::string& hostPath) {
  return ::GetFileAttributesW(windows::ApiPath(hostPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HostFolderExists(const std::string& hostPath) {
  const DWORD attributes = ::GetFileAttributesW(windows::ApiPath(hostPath).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace vosket

#include "platform/files/temporary_files.h"

#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/directory_listing.h"
#include "platform/files/files_shared.h"

namespace vosket {

namespace {

constexpr std::string_view kTemporaryMark = ".vsk-";
/// The target's name is cut to this, so that the temporary name stays within
/// the length a directory entry allows.
constexpr std::size_t kNameRoom = 200;

}  // namespace

std::string RandomTemporaryPath(const std::string& hostPath) {
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string name = HostFileName(hostPath);
  std::string path = hostPath.substr(0, hostPath.size() - name.size());
  path += std::string_view(name).substr(0, kNameRoom);
  path += kTemporaryMark;
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) path += kAlphabet[pick(device)];
  return path;
}

std::optional<NamedTemporary> MakeTemporaryName(std::string path, const std::string& hostPath,
                                                const TemporaryMaker& make, HostError& error) {
  constexpr int kAttempts = 100;
  for (int attempt = 1;; ++attempt) {
    NamedTemporary temporary{std::move(path), nullptr};
    temporary.Registered = std::make_unique<TemporaryName>(temporary.Path);
    error = kNoHostError;
    if (temporary.Registered->Make([&] { return make(temporary.Path, error); }) >= 0) {
      return temporary;
    }
    if (error != kNameTaken || attempt == kAttempts) return std::nullopt;
    path = RandomTemporaryPath(hostPath);
  }
}

void RemoveStaleTemporaries(const std::string& hostDirectory) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  const std::lock_guard<std::mutex> guard(mutex);
  const std::optional<std::string> directory = DirectoryIdentity(hostDirectory);
  if (!directory || !cleaned.insert(*directory).second) return;
  const std::shared_ptr<const DirectoryListing> listing = ListDirectory(hostDirectory);
  if (!listing) return;
  for (const std::string& name : listing->Names) {
    if (IsTemporaryName(name)) RemoveIfLeftOver(hostDirectory, name);
  }
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryMark.size() + kTemporaryRandomLength) return false;
  const std::size_t markAt = name.size() - kTemporaryRandomLength - kTemporaryMark.size();
  if (name.substr(markAt, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (const char c : name.substr(name.size() - kTemporaryRandomLength)) {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace vosket

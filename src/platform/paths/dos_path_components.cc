#include "platform/paths/dos_path_components.h"

#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void RefuseNul(std::string_view dosPath, std::string_view doing) {
  const std::size_t nul = dosPath.find('\0');
  if (nul == std::string_view::npos) return;
  throw RunError{dos_error::kPathNotFound,
                 std::string(doing) + " " + std::string(dosPath.substr(0, nul)) +
                     " (the path holds a NUL character)",
                 {}};
}

std::optional<char> DriveLetterOf(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
  const char letter = dosPath[0];
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  if (letter >= 'A' && letter <= 'Z') return letter;
  return std::nullopt;
}

std::optional<std::string> MappedDriveFolder(char letter, std::string_view dosPath,
                                             std::string_view doing) {
  const std::string variable = std::string("VOSKET_DRIVE_") + letter;
  std::optional<std::string> mapped = GetEnvironment(variable);
  if (!mapped || mapped->empty()) return std::nullopt;
  if (!HostFolderExists(*mapped)) {
    throw RunError{dos_error::kPathNotFound,
                   std::string(doing) + " " + std::string(dosPath) + " (drive " + letter +
                       ": is mapped to " + *mapped + ", which is no folder; check " + variable +
                       ")",
                   *mapped};
  }
  return mapped;
}

std::string WalkDosComponents(std::string_view dosPath, std::size_t start, std::string current,
                              bool rooted, const AppendHostName& append) {
  // What `current` was before each component, so ".." can step back.
  std::vector<std::size_t> before;
  std::vector<bool> isParent;
  bool anyComponent = false;
  while (start < dosPath.size()) {
    std::size_t end = start;
    while (end < dosPath.size() && !IsSeparator(dosPath[end])) ++end;
    std::string name = TrimDosName(dosPath.substr(start, end - start));
    // "README." is README, as a name with an empty extension is in DOS.
    if (name.find_first_not_of('.') != std::string::npos) {
      while (name.back() == '.') name.pop_back();
    }
    start = end + 1;
    if (name.empty()) continue;
    anyComponent = true;
    if (name == ".") continue;
    if (name == ".." && !before.empty() && !isParent.back()) {
      current.resize(before.back());
      before.pop_back();
      isParent.pop_back();
      continue;
    }
    if (name == ".." && rooted) continue;  // DOS stays at the root
    before.push_back(current.size());
    isParent.push_back(name == "..");
    current = append(current, name);
  }
  if (current.empty() && anyComponent) return ".";
  return current;
}

std::string DriveRoot(std::string_view letter) {
  std::string root = std::string(letter) + ":\\";
  const bool isLetter = letter.size() == 1 && ((letter[0] >= 'A' && letter[0] <= 'Z') ||
                                               (letter[0] >= 'a' && letter[0] <= 'z'));
  if (!isLetter) {
    throw RunError{dos_error::kPathNotFound,
                   "changing to " + root +
                       " (a drive is named by one letter without a colon, and drive X: is "
                       "mapped by VOSKET_DRIVE_X)",
                   {}};
  }
  return root;
}

}  // namespace vosket

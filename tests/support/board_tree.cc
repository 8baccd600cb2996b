#include "support/board_tree.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace vosket::testing {

namespace fs = std::filesystem;

BoardTree ReadTree(const fs::path& root, const std::set<std::string>& skipped) {
  BoardTree tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (entry.is_directory()) {
      tree[relative + "/"] = "";
      continue;
    }
    if (skipped.contains(relative)) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    tree[relative] = std::string(std::istreambuf_iterator<char>(file), {});
  }
  return tree;
}

void WriteTree(const fs::path& root, const BoardTree& tree) {
  for (const auto& [relative, bytes] : tree) {
    const fs::path path = root / relative;
    if (relative.ends_with("/")) {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
  }
}

bool IsListFile(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension == ".DIR";
}

bool EachEntryOneOf(const std::string& now, const std::vector<std::string>& versions) {
  constexpr std::size_t kEntrySize = 146;
  for (const std::string& version : versions) {
    if (version.size() != now.size()) return false;
  }
  for (std::size_t at = 0; at < now.size(); at += kEntrySize) {
    const std::string_view entry = std::string_view(now).substr(at, kEntrySize);
    if (std::none_of(versions.begin(), versions.end(), [&](const std::string& version) {
          return std::string_view(version).substr(at, kEntrySize) == entry;
        })) {
      return false;
    }
  }
  return !versions.empty();
}

std::string OldOrNewFaults(const BoardTree& before, const BoardTree& after, const BoardTree& now) {
  std::string faults;
  for (const auto& [path, bytes] : now) {
    const auto old = before.find(path);
    const auto fresh = after.find(path);
    if (old == before.end() && fresh == after.end()) {
      faults += "left behind: " + path + "\n";
    } else if ((old == before.end() || old->second != bytes) &&
               (fresh == after.end() || fresh->second != bytes) &&
               !(IsListFile(path) && old != before.end() && fresh != after.end() &&
                 EachEntryOneOf(bytes, {old->second, fresh->second}))) {
      faults += "neither old nor new: " + path + "\n";
    }
  }
  for (const auto& [path, bytes] : before) {
    if (after.contains(path) && !now.contains(path)) faults += "missing: " + path + "\n";
  }
  return faults;
}

}  // namespace vosket::testing

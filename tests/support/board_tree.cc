#include "support/board_tree.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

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

std::string OldOrNewFaults(const BoardTree& before, const BoardTree& after, const BoardTree& now) {
  std::string faults;
  for (const auto& [path, bytes] : now) {
    const auto old = before.find(path);
    const auto fresh = after.find(path);
    if (old == before.end() && fresh == after.end()) {
      faults += "left behind: " + path + "\n";
    } else if ((old == before.end() || old->second != bytes) &&
               (fresh == after.end() || fresh->second != bytes)) {
      faults += "neither old nor new: " + path + "\n";
    }
  }
  for (const auto& [path, bytes] : before) {
    if (after.contains(path) && !now.contains(path)) faults += "missing: " + path + "\n";
  }
  return faults;
}

}  // namespace vosket::testing

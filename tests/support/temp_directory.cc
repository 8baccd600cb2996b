#include "support/temp_directory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/process/environment.h"

namespace vosket::testing {

namespace fs = std::filesystem;

TempDirectory::TempDirectory(bool enter) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "vosket-test-" << stamp << "-" << counter++ << "-" << attempt;
    fs::path candidate = fs::temp_directory_path() / name.str();
    if (fs::create_directory(candidate)) {
      path_ = fs::canonical(candidate);
      break;
    }
  }
  if (path_.empty()) throw std::runtime_error("cannot create a temporary directory");
  if (enter) {
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  if (previous_) fs::current_path(*previous_, ignored);
  fs::remove_all(path_, ignored);
}

void TempDirectory::WriteFile(const std::string& relative, std::string_view bytes) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> TempDirectory::ReadFile(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string TempDirectory::ListNames(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_ / relative)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += ' ';
    joined += name;
  }
  return joined;
}

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  SetEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironment(name_, previous_); }

}  // namespace vosket::testing

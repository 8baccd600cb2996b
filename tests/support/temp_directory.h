#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vosket::testing {

/// A fresh directory under the system's temporary directory, removed with
/// everything in it when the object goes. While `enter` is set it is also the
/// current directory, and the previous one comes back at the end.
class TempDirectory {
 public:
  explicit TempDirectory(bool enter = false);
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  ~TempDirectory();

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  /// Writes `bytes` to the file at `relative` (directories are created).
  void WriteFile(const std::string& relative, std::string_view bytes) const;
  /// The bytes of the file at `relative`; none when it does not exist.
  [[nodiscard]] std::optional<std::string> ReadFile(const std::string& relative) const;
  /// The names of the entries of the directory at `relative`, sorted.
  [[nodiscard]] std::string ListNames(const std::string& relative = ".") const;

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;
};

/// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, std::optional<std::string> value);
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace vosket::testing

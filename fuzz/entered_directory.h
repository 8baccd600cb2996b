#pragma once

#include <filesystem>

namespace vosket::fuzzing {

/// The current directory for the life of the object. A harness enters its
/// directory for each input only: the fuzzer's own paths (the corpus, the
/// crash files) are relative to the directory it started in.
class EnteredDirectory {
 public:
  explicit EnteredDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  EnteredDirectory(const EnteredDirectory&) = delete;
  EnteredDirectory& operator=(const EnteredDirectory&) = delete;
  ~EnteredDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace vosket::fuzzing

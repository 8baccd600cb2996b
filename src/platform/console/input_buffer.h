// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vosket::terminal {

/// The place of the run error when the input ends while an answer is awaited.
constexpr std::string_view kInputEnded = "reading the keyboard: input ended";

/// The bytes that came from the keyboard or a pipe and are not yet used,
/// taken one by one as keys or line by line as answers.
class InputBuffer {
 public:
  /// Reads at most `size` bytes into `bytes` and says how many; 0 at the end
  /// of the input.
  using ReadFunction = std::function<std::size_t(char* bytes, std::size_t size)>;

  explicit InputBuffer(ReadFunction read) : read_(std::move(read)) {}

  [[nodiscard]] bool HasPending() const { return start_ < pending_.size(); }
  /// The next byte, read when none is pending; none at the end of the input.
  std::optional<char> NextByte();
  /// Gives back the byte that NextByte returned last.
  void PutBack() { --start_; }
  /// The next line in CP437 (the input is UTF-8), without its LF or CR LF; a
  /// last line without its end is still an answer. End of input is RunError 100.
  std::string NextLine();

 private:
  /// Reads more input; false at the end of the input.
  bool Fill();

  static constexpr std::size_t kBlockSize = 4096;

  ReadFunction read_;
  std::string pending_;
  std::size_t start_ = 0;
};

}  // namespace vosket::terminal

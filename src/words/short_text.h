#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vosket {

/// A string of at most N characters held in place, as the BBS stores it: a
/// length and the characters, with no allocation of its own. A table of
/// 65,535 users stays small and in one piece. Longer text is cut to N.
template <std::size_t N>
class ShortText {
  static_assert(N <= 255, "a short string holds at most 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;

  ShortText() = default;
  ShortText(std::string_view text) { Assign(text); }  // NOLINT(google-explicit-constructor)
  ShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  [[nodiscard]] std::string_view View() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return View(); }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] std::string Text() const { return std::string(View()); }
  // Named as the standard strings name them, so that it can stand in for one.
  // NOLINTNEXTLINE(readability-identifier-naming)
  [[nodiscard]] std::size_t size() const { return length_; }
  // NOLINTNEXTLINE(readability-identifier-naming)
  [[nodiscard]] bool empty() const { return length_ == 0; }

  friend bool operator==(const ShortText& left, std::string_view right) {
    return left.View() == right;
  }
  friend std::ostream& operator<<(std::ostream& out, const ShortText& text) {
    return out << text.View();
  }

 private:
  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.begin(), length_, chars_.begin());
  }

  std::uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

}  // namespace vosket

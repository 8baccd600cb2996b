/*
 * Turns blocks of bytes from a read function into single bytes or whole CP437 lines. Both ways of
 * taking input share one string and a start offset, so what one call leaves unused is there for
 * the next. Used bytes are dropped only when more input is needed.
 */
#include "platform/console/input_buffer.h"

#include "platform/process/run_error.h"
#include "text/cp437.h"

namespace vosket::terminal {

std::optional<char> InputBuffer::NextByte() {
  if (!HasPending() && !Fill()) return std::nullopt;
  return pending_[start_++];
}

bool InputBuffer::Fill() {
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  } else if (start_ > kBlockSize) {
    pending_.erase(0, start_);
    start_ = 0;
  }
  char block[kBlockSize];
  const std::size_t got = read_(block, sizeof block);
  if (got == 0) return false;
  pending_.append(block, got);
  return true;
}

std::string InputBuffer::NextLine() {
  std::size_t scanned = 0;
  while (true) {
    const std::size_t lineFeed = pending_.find('\n', start_ + scanned);
    if (lineFeed != std::string::npos) {
      std::string line = pending_.substr(start_, lineFeed - start_);
      start_ = lineFeed + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Utf8ToCp437(line);
    }
    // Counted from start_, not from the front of the string, because Fill may erase the used bytes
    // and shift the indexes.
    scanned = pending_.size() - start_;
    if (!Fill()) break;
  }
  if (start_ == pending_.size()) {
    throw RunError{dos_error::kReadPastEnd, std::string(kInputEnded), {}};
  }
  std::string line = pending_.substr(start_);
  start_ = pending_.size();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Utf8ToCp437(line);
}

}  // namespace vosket::terminal

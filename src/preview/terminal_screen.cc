#include "preview/terminal_screen.h"

#include <algorithm>

namespace vosket {

namespace {

constexpr int kLastColumn = TerminalScreen::kColumns - 1;
constexpr std::size_t kLastRowInView = TerminalScreen::kRowsInView - 1;
/// Larger numbers in a sequence mean nothing more on an 80 x 25 screen.
constexpr int kLargestParameter = 9999;
constexpr std::size_t kMostParameters = 16;

/// ANSI counts red before blue, DOS blue before red; the swap is its own inverse.
int DosColour(int ansi) {
  static constexpr int kDos[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kDos[ansi & 7];
}

}  // namespace

TerminalScreen::TerminalScreen(std::size_t rowLimit) : rowLimit_(rowLimit) {}

std::size_t TerminalScreen::FinishedRows() const { return std::min(viewTop_, height_); }

bool TerminalScreen::Kept(std::size_t row) const {
  return row >= firstKept_ && row - firstKept_ < rows_.size();
}

void TerminalScreen::ForgetRowsBefore(std::size_t row) {
  row = std::min(row, viewTop_);
  while (firstKept_ < row && !rows_.empty()) {
    rows_.pop_front();
    ++firstKept_;
  }
  if (rows_.empty()) firstKept_ = std::max(firstKept_, row);
}

ScreenCell TerminalScreen::Blank() const {
  const Attribute& a = attribute_;
  ScreenCell cell;
  cell.Foreground =
      static_cast<std::uint8_t>((a.Reverse ? a.Background : a.Foreground) | (a.Bright ? 8 : 0));
  cell.Background = static_cast<std::uint8_t>(a.Reverse ? a.Foreground : a.Background);
  cell.Blink = a.Blink;
  return cell;
}

TerminalScreen::Row* TerminalScreen::Touch(std::size_t row) {
  height_ = std::max(height_, row + 1);
  if (row < firstKept_) return nullptr;
  const std::size_t index = row - firstKept_;
  if (index >= rowLimit_) {
    overflowed_ = true;
    return nullptr;
  }
  while (rows_.size() <= index) {
    Row blank;
    blank.fill(blank_);
    rows_.push_back(blank);
  }
  return &rows_[index];
}

void TerminalScreen::LineFeed() {
  ++row_;
  if (row_ - viewTop_ > kLastRowInView) viewTop_ = row_ - kLastRowInView;
}

void TerminalScreen::Put(std::uint8_t glyph) {
  if (Row* row = Touch(row_)) {
    ScreenCell cell = Blank();
    cell.Glyph = glyph;
    (*row)[static_cast<std::size_t>(column_)] = cell;
  }
  if (column_ < kLastColumn) {
    ++column_;
  } else if (wrap_) {
    column_ = 0;
    LineFeed();
  }
}

void TerminalScreen::ClearScreen() {
  // What was on the screen scrolls up out of view; the picture keeps it.
  viewTop_ = std::max(viewTop_, height_);
  row_ = viewTop_;
  column_ = 0;
  blank_ = Blank();
}

void TerminalScreen::EraseLine(int mode) {
  Row* row = Touch(row_);
  if (row == nullptr) return;
  const auto column = static_cast<std::size_t>(column_);
  const std::size_t from = mode == 0 ? column : 0;
  const std::size_t to = mode == 1 ? column + 1 : row->size();
  std::fill(row->begin() + static_cast<std::ptrdiff_t>(from),
            row->begin() + static_cast<std::ptrdiff_t>(to), Blank());
}

int TerminalScreen::Parameter(std::size_t index, int otherwise) const {
  if (index >= parameters_.size() || parameters_[index] < 0) return otherwise;
  return parameters_[index];
}

void TerminalScreen::SelectRendition() {
  if (parameters_.empty()) parameters_.push_back(0);
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const int p = Parameter(i, 0);
    if (p == 0) {
      attribute_ = Attribute{};
    } else if (p == 1) {
      attribute_.Bright = true;
    } else if (p == 5 || p == 6) {
      attribute_.Blink = true;
    } else if (p == 7) {
      attribute_.Reverse = true;
    } else if (p == 22) {
      attribute_.Bright = false;
    } else if (p == 25) {
      attribute_.Blink = false;
    } else if (p == 27) {
      attribute_.Reverse = false;
    } else if (p >= 30 && p <= 37) {
      attribute_.Foreground = DosColour(p - 30);
    } else if (p == 39) {
      attribute_.Foreground = 7;
    } else if (p >= 40 && p <= 47) {
      attribute_.Background = DosColour(p - 40);
    } else if (p == 49) {
      attribute_.Background = 0;
    }
  }
}

void TerminalScreen::RunSequence(char final) {
  const int count = std::max(1, Parameter(0, 1));
  const auto rows = static_cast<std::size_t>(count);
  switch (final) {
    case 'm':
      if (!privateMarker_) SelectRendition();
      break;
    case 'A':
      row_ = row_ - viewTop_ > rows ? row_ - rows : viewTop_;
      break;
    case 'B':
      row_ = std::min(row_ + rows, viewTop_ + kLastRowInView);
      break;
    case 'C':
      column_ = std::min(kLastColumn, column_ + count);
      break;
    case 'D':
      column_ = std::max(0, column_ - count);
      break;
    case 'H':
    case 'f':
      row_ = viewTop_ + static_cast<std::size_t>(std::clamp(Parameter(0, 1), 1, kRowsInView) - 1);
      column_ = std::clamp(Parameter(1, 1), 1, kColumns) - 1;
      break;
    case 's':
      savedRow_ = row_ - viewTop_;
      savedColumn_ = column_;
      break;
    case 'u':
      row_ = viewTop_ + savedRow_;
      column_ = savedColumn_;
      break;
    case 'J':
      if (Parameter(0, 0) == 2) ClearScreen();
      break;
    case 'K':
      EraseLine(Parameter(0, 0));
      break;
    case 'h':
    case 'l':
      if (privateMarker_ && Parameter(0, 0) == 7) wrap_ = final == 'h';
      break;
    default:
      break;  // not a sequence of the caller's terminal: it shows nothing
  }
}

void TerminalScreen::Draw(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[i++]);
    switch (state_) {
      case State::Ended:
        return;
      case State::Escape:
        if (byte == 0x1B) break;
        state_ = byte == '[' ? State::Sequence : State::Text;
        parameters_.clear();
        privateMarker_ = false;
        break;
      case State::Sequence:
        if (byte >= '0' && byte <= '9') {
          if (parameters_.empty()) parameters_.push_back(-1);
          int& value = parameters_.back();
          value = std::min(kLargestParameter, std::max(value, 0) * 10 + (byte - '0'));
        } else if (byte == ';') {
          if (parameters_.empty()) parameters_.push_back(-1);
          if (parameters_.size() < kMostParameters) parameters_.push_back(-1);
        } else if (byte >= 0x3C && byte <= 0x3F) {
          privateMarker_ = true;
        } else if (byte >= 0x20 && byte <= 0x2F) {
          // an intermediate byte: the final byte still follows
        } else if (byte >= 0x40 && byte <= 0x7E) {
          RunSequence(static_cast<char>(byte));
          state_ = State::Text;
        } else {
          state_ = State::Text;  // a broken sequence: the byte is text again
          --i;                   // read it once more
        }
        break;
      case State::Text:
        switch (byte) {
          case 0x00:
          case 0x07:
            break;
          case 0x08:
            column_ = std::max(0, column_ - 1);
            break;
          case 0x09:
            column_ = std::min(kLastColumn, (column_ / 8 + 1) * 8);
            break;
          case 0x0A:
            column_ = 0;
            LineFeed();
            break;
          case 0x0D:
            column_ = 0;
            break;
          case 0x1A:
            state_ = State::Ended;
            return;
          case 0x1B:
            state_ = State::Escape;
            break;
          default:
            Put(byte);
        }
        break;
    }
  }
}

}  // namespace vosket

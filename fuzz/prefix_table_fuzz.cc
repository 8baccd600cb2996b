// NUMS.CFG: any bytes read into at most fifty lines of at most 255 characters,
// and the phone-prefix screen drawn from them in both forms, line for line.

#include <algorithm>
#include <string>

#include "fuzz_main.h"
#include "platform/files/text_reader.h"
#include "record_input.h"
#include "userlists/phone_prefix_bulletin.h"
#include "userlists/prefix_table.h"

using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  vosket::TextReader file(std::string(input.begin(), input.end()), "NUMS.CFG");
  vosket::PrefixTable table = vosket::ReadPrefixTable(file);
  Expect(table.Lines.size() <= vosket::PrefixTable::kMaxLines);
  Expect(table.IgnoredLines == 0 || table.Lines.size() == vosket::PrefixTable::kMaxLines);
  Expect(table.PrefixLines() + table.TotalLines() == table.Lines.size());
  // Counts of many sizes (0 on an empty line), and as many users as the input
  // has bytes (none for an empty file, whose shares read 0.00).
  for (std::size_t i = 0; i < table.Lines.size(); ++i) {
    vosket::PrefixTable::Line& line = table.Lines[i];
    Expect(line.Text.size() <= vosket::TextReader::kMaxLineLength);
    line.PrefixCount = static_cast<std::int64_t>(line.Text.size() * (i + 1));
  }
  table.Users = static_cast<std::int64_t>(input.size());

  const vosket::TwinScreen screen = vosket::PhonePrefixScreen(table, "The Fuzz Board");
  const std::string& ansi = screen.Bytes(vosket::ScreenForm::Ansi);
  const std::string& text = screen.Bytes(vosket::ScreenForm::Plain);
  // The text screen carries no escape but those of NUMS.CFG's own lines; the
  // ANSI screen has the same lines and its one reset line more.
  const auto count = [](const std::string& bytes, char c) {
    return std::count(bytes.begin(), bytes.end(), c);
  };
  std::ptrdiff_t storedEscapes = 0;
  for (const vosket::PrefixTable::Line& line : table.Lines) {
    storedEscapes += count(line.Text, '\x1B');
  }
  Expect(count(text, '\x1B') == storedEscapes);
  Expect(count(ansi, '\n') == count(text, '\n') + 1);
}

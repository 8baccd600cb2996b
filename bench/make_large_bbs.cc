// make-large-bbs DIR [--users N] [--history-days N] [--areas N] [--entries N]
// [--extended PERCENT] [--shuffled] [--seed N]: writes a BBS main directory
// at the limits of its formats for the benchmarks. The same options always
// give the same bytes.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "large_bbs.h"
#include "platform/process/run_error.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: make-large-bbs DIR [--users N] [--history-days N] [--areas N] [--entries N]\n"
    "                          [--extended PERCENT] [--shuffled] [--seed N]\n"
    "Writes a BBS of N users (records 0 and 1 included; 2 to 65535, default 65535),\n"
    "a HISTORY.DAT of N days (1 to 65535, default 10000) and a file base of N areas\n"
    "(at most 9999, default 200) of N files each (at most 99999, default 500) into\n"
    "DIR, from the seed (default 1). PERCENT of the files (default 25) have extended\n"
    "lines; with --shuffled their records in EXTENDED.DAT are in no order.\n";

std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  vosket::LargeBbsShape shape;
  std::string directory;
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--shuffled") {
      shape.ExtendedShuffled = true;
    } else if (argument.starts_with("--") && at + 1 < arguments.size()) {
      const std::optional<std::uint64_t> value = Number(arguments[++at]);
      if (!value) {
        std::cerr << "make-large-bbs: " << argument << " needs a number\n" << kUsage;
        return 1;
      }
      if (argument == "--users" && *value >= 2 && *value <= 65535) {
        shape.Users = static_cast<std::size_t>(*value);
      } else if (argument == "--history-days" && *value >= 1 && *value <= 65535) {
        shape.HistoryDays = static_cast<std::size_t>(*value);
      } else if (argument == "--areas" && *value <= 9999) {
        shape.FileAreas = static_cast<std::size_t>(*value);
      } else if (argument == "--entries" && *value <= 99999) {
        shape.EntriesPerArea = static_cast<std::size_t>(*value);
      } else if (argument == "--extended" && *value <= 100) {
        shape.ExtendedPercent = static_cast<unsigned>(*value);
      } else if (argument == "--seed") {
        shape.Seed = *value;
      } else {
        std::cerr << "make-large-bbs: " << argument << " " << *value << " is not accepted\n"
                  << kUsage;
        return 1;
      }
    } else if (directory.empty() && !argument.empty() && !argument.starts_with("-")) {
      directory = argument;
    } else {
      std::cerr << kUsage;
      return 1;
    }
  }
  if (directory.empty()) {
    std::cerr << kUsage;
    return 1;
  }
  try {
    vosket::MakeLargeBbs(directory, shape);
  } catch (const vosket::RunError& error) {
    std::cerr << vosket::RunErrorLine(error) << '\n';
    return error.Code;
  }
  std::cout << "A board of " << shape.Users << " users is in " << directory << '\n';
  return 0;
}

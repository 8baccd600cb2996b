// The mailer's text parsers on any text: the TZ zone table, the BBS's
// LogonTime ("07:25p") and the phone groups (NNN-NNN-NNNN). Each answers for
// every text, and a text of the expected form gives its numbers exactly. The
// zone table takes TZ's value directly: setting the variable for every input
// would only grow the environment.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_main.h"
#include "mailer/date_module.h"
#include "mailer/last_call_update.h"
#include "record_input.h"
#include "text/upper_case.h"

using vosket::fuzzing::Expect;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// True when `text` is as long as `form` and has a digit wherever `form` has
/// a '9' and the same character everywhere else.
bool HasForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '9' ? !IsDigit(text[i]) : text[i] != form[i]) return false;
  }
  return true;
}

int Digits(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (const char c : text.substr(first, count)) value = value * 10 + (c - '0');
  return value;
}

void CheckTimeZone(const std::string& text) {
  const int offset = vosket::TimeZoneOffsetFor(text);
  Expect(offset >= -11 && offset <= 10);
  Expect(offset == vosket::TimeZoneOffsetFor(vosket::UpperCase(text)));
}

void CheckLogonTime(const std::string& text) {
  const vosket::ClockTime time = vosket::ReadLogonTime(text);
  if (!HasForm(text, "99:99a") && !HasForm(text, "99:99p")) return;
  const int hour = Digits(text, 0, 2);
  const bool afternoon = text.back() == 'p';
  const int expected = hour == 12 ? (afternoon ? 12 : 0) : hour + (afternoon ? 12 : 0);
  Expect(time.Hour == expected && time.Minute == Digits(text, 3, 2));
}

void CheckPhone(const std::string& text) {
  const vosket::PhoneWords words = vosket::SplitPhone(text);
  if (!HasForm(text, "999-999-9999")) return;
  Expect(words.Area == Digits(text, 0, 3) && words.Exchange == Digits(text, 4, 3) &&
         words.Line == Digits(text, 8, 4));
}

/// The time of day adds to the start of the day in the mailer's wrapping clock.
void CheckSeconds(const std::string& text) {
  if (text.size() < 3) return;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const int year = 1970 + byte(0) % 131;
  const int month = 1 + byte(1) % 12;
  const int day = 1 + byte(2) % 31;
  const vosket::ClockTime time = vosket::ReadLogonTime(text.substr(3));
  const auto day0 = static_cast<std::uint32_t>(vosket::SecondsSince1970(year, month, day, 0, 0, 0));
  const auto moment = static_cast<std::uint32_t>(
      vosket::SecondsSince1970(year, month, day, time.Hour, time.Minute, 0));
  Expect(moment - day0 == static_cast<std::uint32_t>(time.Hour) * 3600U +
                              static_cast<std::uint32_t>(time.Minute) * 60U);
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  const std::string text(input.begin(), input.end());
  CheckTimeZone(text);
  CheckLogonTime(text);
  CheckPhone(text);
  CheckSeconds(text);
}

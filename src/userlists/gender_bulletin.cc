#include "userlists/gender_bulletin.h"

#include <algorithm>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

// One bar cell stands for this many users.
constexpr std::int64_t kUsersPerCell = 10;
constexpr std::string_view kBarCell = "\xB2";
constexpr std::size_t kRuleLength = 76;

std::string Bar(std::int64_t users) {
  std::string bar;
  for (std::int64_t cell = 0; cell < users / kUsersPerCell; ++cell) bar += kBarCell;
  return bar;
}

void RuleLine(TwinScreen& screen) {
  screen.Ansi("[36;1m").Text(std::string(kRuleLength, '-')).EndLine();
}

// "Number of Male Users > 120 ( 75 % ) ", or without its share when there is
// no user to share out.
void CountLine(TwinScreen& screen, std::string_view sex, std::int64_t count, std::int64_t total) {
  screen.Ansi("[32;1m").Text("Number of " + std::string(sex) + " Users > ").Ansi("[33m");
  screen.Number(count);
  if (total > 0) {
    screen.Ansi("[32;1m").Text(" ( ").Ansi("[33m").Number(SharePercent(count, total), 2);
    screen.Ansi("[31;1m").Text(" % ").Ansi("[32;1m").Text(") ");
  }
  screen.EndLine();
}

// "The Male/Female Ratio is 3 to 1 !" after the colour the line starts with.
void RatioLine(TwinScreen& screen, std::string_view ratioName, std::int64_t ratio) {
  screen.Text("The " + std::string(ratioName) + " Ratio is ").Ansi("[34;1;5m").Number(ratio);
  screen.Ansi("[0;33;1m").Text(" to ").Ansi("[34;1;5m").Text("1").Ansi("[0;33;1m").Text(" !");
  screen.EndLine();
}

// Said in place of a ratio line whose divisor is 0.
void NoRatioLine(TwinScreen& screen, std::string_view text) {
  screen.Ansi("[33;1m").Text(text).EndLine();
}

}  // namespace

void GenderScan::StartParts(std::size_t parts, std::size_t /*first*/, std::size_t /*end*/) {
  parts_.assign(parts, {});
}

void GenderScan::Take(std::size_t part, std::size_t /*number*/, const UserRecord& user) {
  if (user.Deleted()) return;
  if (user.Sex() == 'M') ++parts_[part].Male;
  if (user.Sex() == 'F') ++parts_[part].Female;
}

void GenderScan::JoinParts() {
  for (const GenderCounts& part : parts_) {
    counts_.Male += part.Male;
    counts_.Female += part.Female;
  }
  parts_ = {};
}

GenderCounts CountGenders(RecordFile& users) {
  UserRecord record;
  // Record 1 is read only to stand on the first counted user.
  users.Seek(1);
  users.Read(record.Raw);
  GenderScan scan;
  const std::size_t count = users.RecordCount();
  ScanUsers(users, users.Position(), count, scan);
  users.Seek(std::max(users.Position(), count));
  return scan.Counts();
}

GenderCounts CountGenders(RecordFile& users, const GenderScan* passed) {
  GenderScan added;
  if (!ReadUsersAdded(users, passed, added)) return CountGenders(users);
  return {passed->Counts().Male + added.Counts().Male,
          passed->Counts().Female + added.Counts().Female};
}

std::int64_t SharePercent(std::int64_t part, std::int64_t whole) {
  return (200 * part + whole) / (2 * whole);
}

TwinScreen GenderScreen(const GenderCounts& counts, std::string_view bbsName) {
  const std::int64_t male = counts.Male;
  const std::int64_t female = counts.Female;
  const std::int64_t total = male + female;

  TwinScreen screen;
  screen.Ansi("[?7h").Ansi("[40m").Ansi("[2J").Ansi("[0;1;33m");
  screen.Text("Male to Female Comparison on " + std::string(bbsName)).EndLine();
  RuleLine(screen);
  screen.EndLine();
  screen.Ansi("[35;1m").Text(Bar(total)).EndLine();
  screen.Ansi("[32;1m").Text("Number of BBS Users > ").Ansi("[33m").Number(total).EndLine();
  screen.EndLine().EndLine();
  screen.Ansi("[34m").Text(Bar(male)).EndLine();
  CountLine(screen, "Male", male, total);
  screen.EndLine().EndLine();
  screen.Ansi("[31;1m").Text(Bar(female)).EndLine();
  CountLine(screen, "Female", female, total);
  screen.EndLine();

  // The rule stands when men are at least as many as women; the male/female
  // line is always there, the female/male line when women are at least as
  // many as men. A ratio needs a divisor above 0.
  if (male >= female) RuleLine(screen);
  if (total == 0) {
    NoRatioLine(screen, "No male or female users to compare!");
  } else {
    if (female > 0) {
      screen.Ansi("[33;1m");
      RatioLine(screen, "Male/Female", male / female);
    } else {
      NoRatioLine(screen, "No female users to compare with!");
    }
    if (female >= male) {
      if (male > 0) {
        RatioLine(screen, "Female/Male", female / male);
      } else {
        NoRatioLine(screen, "No male users to compare with!");
      }
    }
  }
  screen.Ansi("[0m").EndAnsiLine();
  return screen;
}

}  // namespace vosket

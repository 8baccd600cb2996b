#include "userlists/gender_bulletin.h"

#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "userlists/twin_bulletin.h"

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

TwinLine RuleLine() { return TwinLine().Code("[36;1m").Put(std::string(kRuleLength, '-')); }

// "Number of Male Users > 120 ( 75 % ) ", or without its share when there is
// no user to share out.
TwinLine CountLine(std::string_view sex, std::int64_t count, std::int64_t total) {
  TwinLine line;
  line.Code("[32;1m").Put("Number of " + std::string(sex) + " Users > ").Code("[33m").Number(count);
  if (total > 0) {
    line.Code("[32;1m")
        .Put(" ( ")
        .Code("[33m")
        .Number(SharePercent(count, total), 2)
        .Code("[31;1m")
        .Put(" % ")
        .Code("[32;1m")
        .Put(") ");
  }
  return line;
}

// "The Male/Female Ratio is 3 to 1 !" after the colour the line starts with.
TwinLine& AddRatio(TwinLine& line, std::string_view ratioName, std::int64_t ratio) {
  return line.Put("The " + std::string(ratioName) + " Ratio is ")
      .Code("[34;1;5m")
      .Number(ratio)
      .Code("[0;33;1m")
      .Put(" to ")
      .Code("[34;1;5m")
      .Put("1")
      .Code("[0;33;1m")
      .Put(" !");
}

// Said in place of a ratio line whose divisor is 0.
TwinLine NoRatioLine(std::string_view text) { return TwinLine().Code("[33;1m").Put(text); }

}  // namespace

GenderCounts CountGenders(RecordFile& users) {
  GenderCounts counts;
  UserRecord record;
  // Record 1 is read only to stand on the first counted user.
  users.Seek(1);
  users.Read(record.Raw);
  while (!users.Eof()) {
    users.Read(record.Raw);
    if (record.Deleted()) continue;
    if (record.Sex() == 'M') ++counts.Male;
    if (record.Sex() == 'F') ++counts.Female;
  }
  return counts;
}

std::int64_t SharePercent(std::int64_t part, std::int64_t whole) {
  return (200 * part + whole) / (2 * whole);
}

void WriteGenderBulletin(TwinBulletin& bulletin, const GenderCounts& counts,
                         std::string_view bbsName) {
  const std::int64_t male = counts.Male;
  const std::int64_t female = counts.Female;
  const std::int64_t total = male + female;

  bulletin.WriteLine(TwinLine()
                         .Code("[?7h")
                         .Code("[40m")
                         .Code("[2J")
                         .Code("[0;1;33m")
                         .Put("Male to Female Comparison on " + std::string(bbsName)));
  bulletin.WriteLine(RuleLine());
  bulletin.WriteLine(TwinLine());
  bulletin.WriteLine(TwinLine().Code("[35;1m").Put(Bar(total)));
  bulletin.WriteLine(
      TwinLine().Code("[32;1m").Put("Number of BBS Users > ").Code("[33m").Number(total));
  bulletin.WriteLine(TwinLine());
  bulletin.WriteLine(TwinLine());
  bulletin.WriteLine(TwinLine().Code("[34m").Put(Bar(male)));
  bulletin.WriteLine(CountLine("Male", male, total));
  bulletin.WriteLine(TwinLine());
  bulletin.WriteLine(TwinLine());
  bulletin.WriteLine(TwinLine().Code("[31;1m").Put(Bar(female)));
  bulletin.WriteLine(CountLine("Female", female, total));
  bulletin.WriteLine(TwinLine());

  // The rule stands when men are at least as many as women; the male/female
  // line is always there, the female/male line when women are at least as
  // many as men. A ratio needs a divisor above 0.
  if (male >= female) bulletin.WriteLine(RuleLine());
  if (total == 0) {
    bulletin.WriteLine(NoRatioLine("No male or female users to compare!"));
  } else {
    if (female > 0) {
      TwinLine line;
      line.Code("[33;1m");
      bulletin.WriteLine(AddRatio(line, "Male/Female", male / female));
    } else {
      bulletin.WriteLine(NoRatioLine("No female users to compare with!"));
    }
    if (female >= male) {
      if (male > 0) {
        TwinLine line;
        bulletin.WriteLine(AddRatio(line, "Female/Male", female / male));
      } else {
        bulletin.WriteLine(NoRatioLine("No male users to compare with!"));
      }
    }
  }
  bulletin.WriteAnsiLine(TwinLine().Code("[0m"));
}

}  // namespace vosket

#include "userlists/user_lists.h"

#include <algorithm>

#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"

namespace vosket {

namespace {

// CP437 single-line box characters of the heading.
constexpr char kHorizontal = '\xC4';
constexpr std::string_view kVertical = "\xB3";

// The widths of the heading's four columns between their bars.
constexpr std::size_t kNameColumn = 24;
constexpr std::size_t kTownColumn = 29;
constexpr std::size_t kSexColumn = 5;
constexpr std::size_t kLastOnColumn = 9;

// On a user's line the name takes 25 columns and the town 31, so that both
// stand under their captions.
constexpr std::size_t kListedNameWidth = 25;
constexpr std::size_t kListedTownWidth = 31;

// The address list puts every field from column 39 on.
constexpr std::size_t kAddressIndent = 38;
constexpr std::string_view kAddressRule =
    "--------------------------------------------------------------------";
static_assert(kAddressRule.size() == 68);

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// The same straight into the list: a list of every user is written field by
// field, without a string made for each line.
void WritePadded(BulletinFile& list, std::string_view text, std::size_t width) {
  constexpr std::string_view kBlanks = "                                                  ";
  list.Write(text);
  for (std::size_t written = text.size(); written < width; written += kBlanks.size()) {
    list.Write(kBlanks.substr(0, std::min(kBlanks.size(), width - written)));
  }
}

// A rule of the heading: the four column widths of horizontals between the
// left corner, three joints and the right corner.
std::string HeadingRule(std::string_view left, std::string_view joint, std::string_view right) {
  std::string rule(left);
  rule.append(kNameColumn, kHorizontal);
  rule += joint;
  rule.append(kTownColumn, kHorizontal);
  rule += joint;
  rule.append(kSexColumn, kHorizontal);
  rule += joint;
  rule.append(kLastOnColumn, kHorizontal);
  rule += right;
  return rule;
}

std::string HeadingCaptions() {
  std::string captions(kVertical);
  captions += Padded(" User Name", kNameColumn);
  captions += kVertical;
  captions += Padded(" Calling from", kTownColumn);
  captions += kVertical;
  captions += Padded(" Sex", kSexColumn);
  captions += kVertical;
  captions += Padded(" Last on", kLastOnColumn);
  captions += kVertical;
  return captions;
}

}  // namespace

void WriteUserList(BulletinFile& list, const UserOrder& users, const UtilityConfig& config,
                   std::string_view bbsName) {
  list.WriteLine("               |12The complete user listing for " + std::string(bbsName));
  const std::string lead = " " + ColourPrefix(config);
  list.WriteLine(lead + HeadingRule("\xDA", "\xC2", "\xBF"));
  list.WriteLine(lead + HeadingCaptions());
  list.WriteLine(lead + HeadingRule("\xC0", "\xC1", "\xD9"));
  users.ForEach([&list](const UserSummary& user) {
    list.Write("   |10");
    WritePadded(list, user.Name, kListedNameWidth);
    list.Write("|11");
    WritePadded(list, user.CallingFrom, kListedTownWidth);
    list.Write("|09");
    list.Write(std::string_view(&user.Sex, 1));
    list.Write("  |13  ");
    list.WriteLine(user.LastOnDate);
  });
}

void WriteAddressList(BulletinFile& list, const UserOrder& users,
                      ShortText<36> UserSummary::*listedName) {
  const std::string indent(kAddressIndent, ' ');
  users.ForEach([&](const UserSummary& user) {
    WritePadded(list, user.*listedName, kAddressIndent);
    list.WriteLine(user.Address);
    for (const std::string_view field :
         {user.CallingFrom.View(), user.ZipCode.View(), user.Phone.View()}) {
      list.Write(indent);
      list.WriteLine(field);
    }
    list.WriteLine(kAddressRule);
  });
}

}  // namespace vosket

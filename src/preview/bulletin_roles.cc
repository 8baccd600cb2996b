#include "preview/bulletin_roles.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "text/upper_case.h"

namespace vosket {

namespace {

/// One bulletin the board writes: a list under a fixed file name, or a screen
/// (.ANS, .ASC and .RIP) under a fixed base name or one that VOSKET.CFG or
/// CDCFG.VSK gives.
struct RoleEntry {
  BulletinGroup Group;
  std::string_view Title;
  std::string_view FixedName;              // a list's file name or a screen's base name
  std::string UtilityConfig::*Configured;  // the setting that names the screen
  bool CdBulletin;                         // named by CDCFG.VSK
};

using C = UtilityConfig;
using G = BulletinGroup;

// In the order of the command words. ALLFILE and YESTRDAY are the names the
// set-up of FL and the help of YD give as their examples; a listing or a
// mailer screen under another name of the SysOp's is not known here.
const RoleEntry kRoles[] = {
    {G::Rankings, "Top 15 message posters", {}, &C::TopPostersBulletin, false},
    {G::Rankings, "Top 15 callers", {}, &C::TopCallersBulletin, false},
    {G::Rankings, "Top 15 downloaders by kilobytes", {}, &C::TopDownloadersKBulletin, false},
    {G::Rankings, "Top 15 downloaders by files", {}, &C::TopDownloadersBulletin, false},
    {G::Rankings, "Top 15 uploaders by kilobytes", {}, &C::TopUploadersKBulletin, false},
    {G::Rankings, "Top 15 uploaders by files", {}, &C::TopUploadersBulletin, false},
    {G::Graphs, "Calls per day", {}, &C::CallsGraphBulletin, false},
    {G::Graphs, "Usage graph", {}, &C::UsageGraphBulletin, false},
    {G::Lists, "Users by name", "USERS.LST", nullptr, false},
    {G::Lists, "Addresses by user name", "A_USER.LST", nullptr, false},
    {G::Lists, "Addresses by real name", "R_USER.LST", nullptr, false},
    {G::Lists, "Phone numbers by user name", "A_PHONE.LST", nullptr, false},
    {G::Lists, "Phone numbers by real name", "R_PHONE.LST", nullptr, false},
    {G::Counts, "Birthdays today", "BIRTHDAY", nullptr, false},
    {G::Counts, "Male and female users", {}, &C::MaleFemaleBulletin, false},
    {G::Counts, "Users by phone prefix", {}, &C::PhoneNumbersBulletin, false},
    {G::FileListing, "File listing", "ALLFILE.LST", nullptr, false},
    {G::Mailer, "Yesterday's mailer activity", "YESTRDAY", nullptr, false},
    {G::CdBulletin, "The CD online", {}, nullptr, true},
};

constexpr std::size_t kRoleCount = std::size(kRoles);
/// Ranks: the role's place times this, plus the screen's form.
constexpr std::size_t kForms = 4;

/// The place of a screen's form among the cards of one role; none for other files.
std::size_t FormOf(std::string_view extension) {
  if (extension == ".ANS") return 0;
  if (extension == ".ASC") return 1;
  if (extension == ".RIP") return 2;
  return kForms;
}

}  // namespace

std::string_view GroupHeading(BulletinGroup group) {
  switch (group) {
    case G::Rankings:
      return "Top 15 rankings";
    case G::Graphs:
      return "Graphs";
    case G::Lists:
      return "User and phone lists";
    case G::Counts:
      return "Birthdays, male and female users, phone prefixes";
    case G::FileListing:
      return "File listing";
    case G::Mailer:
      return "The mailer's screens";
    case G::CdBulletin:
      return "CD bulletin";
    case G::Others:
      break;
  }
  return "Other bulletins";
}

BulletinRole RoleOfBulletin(std::string_view fileName, const BulletinNames& names) {
  const std::string name = UpperCase(fileName);
  const std::size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  const std::size_t form = FormOf(extension);
  for (std::size_t i = 0; i < kRoleCount; ++i) {
    const RoleEntry& role = kRoles[i];
    bool matches = false;
    if (role.FixedName.ends_with(".LST")) {
      matches = name == role.FixedName;
    } else if (form < kForms) {
      std::string screen(role.FixedName);
      if (role.Configured != nullptr) screen = UpperCase(names.Config.*role.Configured);
      if (role.CdBulletin) screen = UpperCase(names.CdBulletin);
      matches = !screen.empty() && base == screen;
    }
    if (matches) {
      return {.Group = role.Group,
              .Rank = i * kForms + (form < kForms ? form : 0),
              .Title = std::string(role.Title)};
    }
  }
  return {.Group = G::Others, .Rank = kRoleCount * kForms, .Title = {}};
}

std::vector<std::size_t> GalleryOrder(const std::vector<std::string>& fileNames,
                                      const BulletinNames& names) {
  std::vector<std::size_t> ranks;
  ranks.reserve(fileNames.size());
  for (const std::string& name : fileNames) ranks.push_back(RoleOfBulletin(name, names).Rank);
  std::vector<std::size_t> order(fileNames.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(ranks[a], fileNames[a]) < std::tie(ranks[b], fileNames[b]);
  });
  return order;
}

}  // namespace vosket

#include "boardcheck/word_files.h"

#include <algorithm>
#include <array>

namespace vosket {

namespace {

using C = UtilityConfig;
constexpr std::string UtilityConfig::*kFixed = nullptr;
constexpr Where kMain = Where::MainDirectory;
constexpr Where kData = Where::DataDirectory;
constexpr Where kText = Where::BulletinDirectory;
constexpr Access kRead = Access::Read;
constexpr Access kReplace = Access::Replace;
constexpr Access kInPlace = Access::UpdateInPlace;

constexpr std::size_t kUserRecord = 1567;
constexpr std::size_t kHistoryRecord = 45;

constexpr FileUse kEveryRun[] = {
    {"", kMain, kFixed, "KORVANTA.DAT", kRead, "main configuration", 9471, 1, RecordTail::Free},
    // The user table starts at record 2: a run stops on a file of fewer.
    {"", kData, kFixed, "USERS.DAT", kRead, "user records", kUserRecord, 2, RecordTail::Ignored},
};

// One block of rows per word, in the order of kParameterlessWords and then the
// words with a parameter.
constexpr FileUse kWordFiles[] = {
    {"M", kText, &C::TopPostersBulletin, ".RIP", kReplace, "Top 15 message posters bulletin"},
    {"M", kText, &C::TopPostersBulletin, ".ASC", kReplace, "Top 15 message posters bulletin"},
    {"C", kText, &C::TopCallersBulletin, ".RIP", kReplace, "Top 15 callers bulletin"},
    {"C", kText, &C::TopCallersBulletin, ".ASC", kReplace, "Top 15 callers bulletin"},
    {"DLK", kText, &C::TopDownloadersKBulletin, ".RIP", kReplace,
     "Top 15 downloaders (K) bulletin"},
    {"DLK", kText, &C::TopDownloadersKBulletin, ".ASC", kReplace,
     "Top 15 downloaders (K) bulletin"},
    {"DL", kText, &C::TopDownloadersBulletin, ".RIP", kReplace, "Top 15 downloaders (#) bulletin"},
    {"DL", kText, &C::TopDownloadersBulletin, ".ASC", kReplace, "Top 15 downloaders (#) bulletin"},
    {"ULK", kText, &C::TopUploadersKBulletin, ".RIP", kReplace, "Top 15 uploaders (K) bulletin"},
    {"ULK", kText, &C::TopUploadersKBulletin, ".ASC", kReplace, "Top 15 uploaders (K) bulletin"},
    {"UL", kText, &C::TopUploadersBulletin, ".RIP", kReplace, "Top 15 uploaders (#) bulletin"},
    {"UL", kText, &C::TopUploadersBulletin, ".ASC", kReplace, "Top 15 uploaders (#) bulletin"},
    {"CG", kData, kFixed, "HISTORY.DAT", kRead, "daily history", kHistoryRecord, 0,
     RecordTail::Ignored},
    {"CG", kText, &C::CallsGraphBulletin, ".ANS", kReplace, "calls per day graph"},
    {"CG", kText, &C::CallsGraphBulletin, ".ASC", kReplace, "calls per day graph"},
    {"PG1", kData, kFixed, "HISTORY.DAT", kRead, "daily history", kHistoryRecord, 0,
     RecordTail::Ignored},
    {"PG1", kText, &C::UsageGraphBulletin, ".ANS", kReplace, "usage graph"},
    {"PG1", kText, &C::UsageGraphBulletin, ".ASC", kReplace, "usage graph"},
    {"PG2", kData, kFixed, "HISTORY.DAT", kRead, "daily history", kHistoryRecord, 0,
     RecordTail::Ignored},
    {"PG2", kText, &C::UsageGraphBulletin, ".ANS", kReplace, "usage graph"},
    {"PG2", kText, &C::UsageGraphBulletin, ".ASC", kReplace, "usage graph"},
    {"USERS", kText, kFixed, "USERS.LST", kReplace, "user list for callers"},
    {"USER-", kText, kFixed, "A_USER.LST", kReplace, "address list by user name"},
    {"USER+", kText, kFixed, "R_USER.LST", kReplace, "address list by real name"},
    {"PH-", kText, kFixed, "A_PHONE.LST", kReplace, "phone list by user name"},
    {"PH+", kText, kFixed, "R_PHONE.LST", kReplace, "phone list by real name"},
    {"BDAY", kText, kFixed, "BIRTHDAY.ANS", kReplace, "birthday bulletin"},
    {"BDAY", kText, kFixed, "BIRTHDAY.ASC", kReplace, "birthday bulletin"},
    {"SEX", kText, &C::MaleFemaleBulletin, ".ANS", kReplace, "male/female bulletin"},
    {"SEX", kText, &C::MaleFemaleBulletin, ".ASC", kReplace, "male/female bulletin"},
    {"NUMS", kMain, kFixed, "NUMS.CFG", kRead, "phone prefixes"},
    {"NUMS", kText, &C::PhoneNumbersBulletin, ".ANS", kReplace, "phone prefix bulletin"},
    {"NUMS", kText, &C::PhoneNumbersBulletin, ".ASC", kReplace, "phone prefix bulletin"},
    {"CDS", kMain, kFixed, "CDCFG.VSK", kRead, "CD swapper settings"},
    {"FO", kData, kFixed, "FBASES.DAT", kRead, "file areas", 237, 0, RecordTail::Refused},
    {"MOD", kData, kFixed, "FBASES.DAT", kRead, "file areas", 237, 0, RecordTail::Refused},
    {"FL", kData, kFixed, "EXTENDED.DAT", kRead, "extended descriptions", 204, 0,
     RecordTail::Refused},
    {"FD", kData, kFixed, "LASTON.DAT", kRead, "last caller", 92, 1, RecordTail::Free},
    {"SM", kMain, kFixed, "SM.TXT", kRead, "prepared short messages"},
    {"SM", kData, kFixed, "SHORTMSG.DAT", kInPlace, "short messages", 163, 0, RecordTail::Ignored},
    {"SM", kData, kFixed, "USERS.DAT", kInPlace, "user records", kUserRecord, 2,
     RecordTail::Ignored},
};

constexpr std::string_view kParameterless[] = {"M",   "C",   "DLK",  "DL",    "ULK",   "UL",
                                               "CG",  "PG1", "PG2",  "USERS", "USER-", "USER+",
                                               "PH-", "PH+", "BDAY", "SEX",   "NUMS",  "CDS"};

/// Each word's rows stand together, and every word that needs no parameter has rows.
constexpr bool RowsOfEachWordTogether() {
  for (std::size_t i = 0; i < std::size(kWordFiles); ++i) {
    for (std::size_t j = i + 2; j < std::size(kWordFiles); ++j) {
      if (kWordFiles[j].Word == kWordFiles[i].Word &&
          kWordFiles[j - 1].Word != kWordFiles[i].Word) {
        return false;
      }
    }
  }
  return std::all_of(std::begin(kParameterless), std::end(kParameterless), [](std::string_view w) {
    return std::any_of(std::begin(kWordFiles), std::end(kWordFiles),
                       [w](const FileUse& use) { return use.Word == w; });
  });
}
static_assert(RowsOfEachWordTogether(), "one block of rows per word, one for every plain word");

constexpr bool RecordFilesComplete(std::span<const FileUse> uses) {
  return std::all_of(uses.begin(), uses.end(), [](const FileUse& use) {
    const bool records = use.Tail != RecordTail::NotRecords;
    return !use.Role.empty() && records == (use.RecordSize > 0) &&
           (use.BaseName == nullptr || use.Name.starts_with("."));
  });
}
static_assert(RecordFilesComplete(kWordFiles) && RecordFilesComplete(kEveryRun),
              "a role for every file, a record size for every record file, an extension after "
              "every base name");

}  // namespace

std::span<const FileUse> FilesOfEveryRun() { return kEveryRun; }

std::span<const FileUse> FilesOfWord(std::string_view word) {
  const FileUse* first = std::find_if(std::begin(kWordFiles), std::end(kWordFiles),
                                      [word](const FileUse& use) { return use.Word == word; });
  const FileUse* last = std::find_if(first, std::end(kWordFiles),
                                     [word](const FileUse& use) { return use.Word != word; });
  return {first, last};
}

std::span<const std::string_view> ParameterlessWords() { return kParameterless; }

std::string FileName(const FileUse& use, const UtilityConfig& config) {
  if (use.BaseName == nullptr) return std::string(use.Name);
  return config.*use.BaseName + std::string(use.Name);
}

namespace {

constexpr std::string_view kRankingWords[] = {"M", "C", "DLK", "DL", "ULK", "UL"};
// The ranking screens and the framed user list.
constexpr std::string_view kColourWords[] = {"M", "C", "DLK", "DL", "ULK", "UL", "USERS"};
constexpr std::size_t kFewestRankedUsers = 15;

}  // namespace

std::size_t FewestUsersFor(std::string_view word) {
  return std::find(std::begin(kRankingWords), std::end(kRankingWords), word) !=
                 std::end(kRankingWords)
             ? kFewestRankedUsers
             : 0;
}

bool UsesColourSettings(std::string_view word) {
  return std::find(std::begin(kColourWords), std::end(kColourWords), word) !=
         std::end(kColourWords);
}

}  // namespace vosket

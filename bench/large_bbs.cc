#include "large_bbs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/history_record.h"
#include "bbsdata/main_config_record.h"
#include "bbsdata/utility_config.h"
#include "board_files.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "mailer/mailer_activity_record.h"
#include "platform/files/files.h"
#include "shortmsg/short_message_record.h"

namespace vosket {

namespace {

constexpr std::array<std::string_view, 24> kHandleWords = {
    "NIGHT",  "Silver", "DARK",   "Byte",   "PIXEL", "Modem",  "STAR",   "Iron",
    "OWL",    "Falcon", "WIZARD", "Rider",  "GHOST", "Hacker", "SHADOW", "Surfer",
    "PHREAK", "Knight", "RAVEN",  "Dragon", "ZERO",  "Comet",  "ECHO",   "Lynx"};
constexpr std::array<std::string_view, 16> kFirstNames = {
    "Dana", "Marcus", "Lena",  "Walter", "Rosa", "Jens",  "Zachary", "Hal",
    "Ana",  "Felix",  "Tomas", "Mei",    "Olga", "Priya", "Earl",    "Ruth"};
constexpr std::array<std::string_view, 16> kLastNames = {
    "Whitcombe", "Feld",   "Hoskins", "Brandt-Oyelaran", "Delgado",   "Okafor",
    "Eldon",     "Kovacs", "Brennan", "Amundsen",        "Lindqvist", "Tanaka",
    "Pruitt",    "Raman",  "Dunmore", "Abernathy"};
constexpr std::array<std::string_view, 12> kTowns = {
    "Riverton, OR", "Salem, OR",   "Eugene, OR",  "Portland, OR", "Vancouver, WA",    "Gresham, OR",
    "Seattle, WA",  "Astoria, OR", "Ashland, OR", "Bend, OR",     "North Bonneville", "Tacoma, WA"};
constexpr std::array<std::string_view, 8> kStreets = {"Oak St",
                                                      "Mill Rd",
                                                      "Harbor Way",
                                                      "Pine Ave",
                                                      "Cedar Ln",
                                                      "Main St",
                                                      "Orchard Place Apartment",
                                                      "Bluff Rd"};
constexpr std::array<std::string_view, 6> kExtensions = {"ZIP", "ARJ", "LZH", "EXE", "MOD", "TXT"};
// NUMS counts users by these; a long-lived board has callers from a few dozen exchanges.
constexpr std::array<std::string_view, 6> kAreaCodes = {"503", "541", "360", "206", "425", "509"};

// The phones' exchanges; NUMS.CFG names the first 40 of them, so that the
// callers of the other eight are "Not Found".
constexpr std::uint64_t kFirstExchange = 200;
constexpr std::uint64_t kExchanges = 48;

/// A well-mixed 64-bit value of the seed, a record and a field (splitmix64).
std::uint64_t Mixed(std::uint64_t seed, std::size_t number, std::uint64_t field) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + number * 0xBF58476D1CE4E5B9ULL + field;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::string Digits(std::uint64_t value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  for (int at = width - 1; at >= 0; --at, value /= 10) {
    text[static_cast<std::size_t>(at)] = static_cast<char>('0' + value % 10);
  }
  return text;
}

template <typename Words>
std::string_view Pick(const Words& words, std::uint64_t value) {
  return words[static_cast<std::size_t>(value % words.size())];
}

std::string DateText(std::uint64_t month, std::uint64_t day, std::uint64_t year) {
  return Digits(month, 2) + "/" + Digits(day, 2) + "/" + Digits(year % 100, 2);
}

void WriteUsers(std::string_view dataDirectory, const LargeBbsShape& shape) {
  RecordFile file = RecordFile::Create(BoardPath(dataDirectory, "USERS.DAT"), UserRecord::kSize);
  for (std::size_t number = 0; number < shape.Users; ++number) {
    file.Write(LargeBbsUser(shape.Seed, number).Raw);
  }
  file.Flush();
  file.Close();
}

// Oldest first, one record a day back from 1995; the last day is in progress.
void WriteHistory(std::string_view dataDirectory, const LargeBbsShape& shape) {
  RecordFile file =
      RecordFile::Create(BoardPath(dataDirectory, "HISTORY.DAT"), HistoryRecord::kSize);
  for (std::size_t day = 0; day < shape.HistoryDays; ++day) {
    HistoryRecord record;
    const std::uint64_t value = Mixed(shape.Seed, day, 100);
    record.SetDate(DateText(1 + static_cast<unsigned>(day / 28 % 12),
                            1 + static_cast<unsigned>(day % 28),
                            1968 + static_cast<unsigned>(day / 336)));
    record.SetDayCalls(static_cast<std::uint16_t>(value % 400));
    // Now and then two lines together were busy for more than a whole day.
    record.SetUsageMinutes(static_cast<std::uint16_t>(value / 400 % 2000));
    file.Write(record.Raw);
  }
  file.Flush();
  file.Close();
}

void WriteMailerFiles(std::string_view directory, std::string_view dataDirectory,
                      const LargeBbsShape& shape) {
  const std::size_t caller = LargeBbsLastCaller(shape);
  LastOnRecord lastOn;
  lastOn.SetCallNumber(987654);
  lastOn.SetCallerName(LargeBbsUser(shape.Seed, caller).Name());
  lastOn.SetUserNumber(static_cast<std::uint16_t>(caller));
  lastOn.SetLogonTime("11:58p");
  WriteOneRecord(BoardPath(dataDirectory, "LASTON.DAT"), lastOn);

  const std::string mailerDirectory = BoardPath(directory, "FD");
  MakeDirectory(mailerDirectory);
  LastCallRecord lastCall;
  lastCall.SetCallerLabel("Nobody yet #0");
  lastCall.SetLastCallTime(788918400);
  WriteOneRecord(BoardPath(mailerDirectory, "LASTCALL.FD"), lastCall);
  MailerActivityRecord activity;
  activity.SetInboundMailCalls(65535);
  activity.SetOutboundMailCalls(1200);
  activity.SetHumanCallers(399);
  activity.SetFilesReceived(4000);
  activity.SetFilesSent(9000);
  activity.SetCompletedSessions(5000);
  activity.SetFailedSessions(17);
  activity.SetFileRequests(800);
  activity.SetBytesReceived(2147483647);
  activity.SetBytesSent(123456789);
  WriteOneRecord(BoardPath(mailerDirectory, "FD.LOG"), activity);
}

// Fifty lines, the most the bulletin holds: four exchanges, then their town.
void WritePrefixList(std::string_view directory) {
  std::string bytes;
  for (std::uint64_t group = 0; group < 10; ++group) {
    for (std::uint64_t exchange = 0; exchange < 4; ++exchange) {
      bytes += Digits(kFirstExchange + group * 4 + exchange, 3) + "\r\n";
    }
    bytes += "*" + std::string(Pick(kTowns, group)) + "\r\n";
  }
  ReplaceFile(BoardPath(directory, "NUMS.CFG"), bytes);
}

// SM.TXT's ready-made messages and a SHORTMSG.DAT that the BBS has filled
// for a while; SM appends one more.
void WriteShortMessages(std::string_view directory, std::string_view dataDirectory) {
  std::string lines;
  for (int line = 1; line <= 20; ++line) {
    lines += "Message " + std::to_string(line) + " of the SysOp: the CD in the drive has changed.";
    lines += "\r\n";
  }
  ReplaceFile(BoardPath(directory, "SM.TXT"), lines);
  RecordFile file =
      RecordFile::Create(BoardPath(dataDirectory, "SHORTMSG.DAT"), ShortMessageRecord::kSize);
  for (std::int16_t recipient = 2; recipient < 1002; ++recipient) {
    ShortMessageRecord record;
    record.SetMessageText("Your upload is online now.");
    record.SetRecipient(recipient);
    file.Write(record.Raw);
  }
  file.Flush();
  file.Close();
}

// CDCFG.VSK naming drive D: and the bulletin CDROM, the folder CD for drive
// D: (labelled ARCHIVE1 by bench/run) and that disc's prepared bulletins.
void WriteCdSwap(std::string_view directory) {
  ReplaceFile(BoardPath(directory, "CDCFG.VSK"), "D\r\nCDROM\r\n");
  MakeDirectory(BoardPath(directory, "CD"));
  ReplaceFile(BoardPath(directory, "CD\\README.TXT"), "The archive disc\r\n");
  std::string lines;
  for (int line = 0; line < 24; ++line) {
    lines += "|11Tonight in the CD-ROM drive: the archive disc, line " + std::to_string(line);
    lines += "\r\n";
  }
  for (const std::string_view extension : {".ANS", ".ASC", ".RIP"}) {
    ReplaceFile(BoardPath(directory, "TEXT\\ARCHIVE1" + std::string(extension)), lines);
  }
}

std::string AreaName(std::size_t area) { return "AREA" + Digits(area + 1, area + 1 > 999 ? 4 : 3); }

/// The mixed value of one file of the file base, which decides all about it.
std::uint64_t FileValue(const LargeBbsShape& shape, std::size_t area, std::size_t entry,
                        std::uint64_t field) {
  return Mixed(shape.Seed, area * std::max<std::size_t>(1000, shape.EntriesPerArea) + entry, field);
}

bool HasExtendedLines(const LargeBbsShape& shape, std::size_t area, std::size_t entry) {
  return FileValue(shape, area, entry, 201) % 100 < shape.ExtendedPercent;
}

/// The record in EXTENDED.DAT of each file with extended lines, in the order
/// of the lists: rising, or a permutation of the records drawn from the seed.
std::vector<std::int32_t> ExtendedRecords(const LargeBbsShape& shape) {
  std::vector<std::int32_t> records;
  for (std::size_t area = 0; area < shape.FileAreas; ++area) {
    for (std::size_t entry = 0; entry < shape.EntriesPerArea; ++entry) {
      if (HasExtendedLines(shape, area, entry)) {
        records.push_back(static_cast<std::int32_t>(records.size()));
      }
    }
  }
  if (shape.ExtendedShuffled) {
    for (std::size_t at = records.size(); at > 1; --at) {
      std::swap(records[at - 1],
                records[static_cast<std::size_t>(Mixed(shape.Seed, at, 300) % at)]);
    }
  }
  return records;
}

/// The name of a file in its area: F, the area and the entry, eight
/// characters at most whatever the size of the area.
std::string FileStem(const LargeBbsShape& shape, std::size_t area, std::size_t entry) {
  if (shape.EntriesPerArea <= 1000) return "F" + Digits(area % 1000, 3) + Digits(entry, 3);
  return "F" + Digits(area % 100, 2) + Digits(entry, 5);
}

// 200 areas of 500 files, as a board that kept every upload since 1990 has
// them: some flagged offline, a share with extended lines, a share on
// the disk (as a shared DOS disk shows them, in lower case). The files are
// empty; only their names count.
void WriteFileBase(std::string_view directory, std::string_view dataDirectory,
                   const LargeBbsShape& shape) {
  const std::string files = BoardPath(directory, "FILES");
  MakeDirectory(files);
  RecordFile areas =
      RecordFile::Create(BoardPath(dataDirectory, "FBASES.DAT"), FileAreaRecord::kSize);
  RecordFile extended = RecordFile::Create(BoardPath(dataDirectory, "EXTENDED.DAT"),
                                           ExtendedDescriptionRecord::kSize);
  const std::vector<std::int32_t> extendedRecords = ExtendedRecords(shape);
  std::size_t extendedCount = 0;
  std::string config = "TEXT\\ALLFILE.LST\r\n\r\n";
  for (std::size_t area = 0; area < shape.FileAreas; ++area) {
    const std::string name = AreaName(area);
    const std::string title = "Uploads of " + std::string(Pick(kTowns, area)) + " " + name;
    FileAreaRecord record;
    record.SetAreaName("|" + Digits(9 + area % 7, 2) + title + " ^3new");
    record.SetDirFileName(name);
    record.SetDownloadPath("FILES\\" + name + "\\");
    record.SetAreaAcs(area % 2 == 0 ? "s20cA" : "s30cB");
    areas.Write(record.Raw);
    config.append(title).append("\r\n").append(name).append("\r\n");

    const std::string folder = BoardPath(files, name);
    MakeDirectory(folder);
    const std::filesystem::path hostFolder =
        std::filesystem::path(std::string(directory)) / "FILES" / name;
    RecordFile list =
        RecordFile::Create(BoardPath(dataDirectory, name + ".DIR"), FileEntryRecord::kSize);
    for (std::size_t entry = 0; entry < shape.EntriesPerArea; ++entry) {
      const std::uint64_t value = FileValue(shape, area, entry, 200);
      const std::string stem = FileStem(shape, area, entry);
      const std::string extension = std::string(Pick(kExtensions, value));
      FileEntryRecord file;
      std::string paddedName = stem;
      paddedName.append(8 - stem.size(), ' ').append(".").append(extension);
      file.SetFileName(paddedName);
      file.SetDescription(std::string(Pick(kHandleWords, value >> 8)) + " " +
                          std::string(Pick(kStreets, value >> 16)) + ", uploaded by caller " +
                          std::to_string(value % 65535));
      file.SetSizeK(static_cast<std::uint8_t>(value >> 24));
      file.SetDownloadCount(static_cast<std::uint16_t>(value >> 32));
      file.SetOffline(value % 5 == 0);
      if (HasExtendedLines(shape, area, entry)) {
        // Each file's own lines, so that a record read for the wrong file shows.
        ExtendedDescriptionRecord lines;
        lines.SetLine(0, "Tested with DOS 6.22 and QEMM");
        lines.SetLine(1, "Registered version of " + stem + ": ask the SysOp");
        const std::int32_t at = extendedRecords[extendedCount++];
        extended.Seek(static_cast<std::size_t>(at));
        extended.Write(lines.Raw);
        file.SetExtendedIndex(at);
      } else {
        file.SetExtendedIndex(-1);
      }
      list.Write(file.Raw);
      if ((value >> 40) % 100 < shape.OnDiskPercent) {
        std::string onDisk = stem;
        onDisk.append(".").append(extension);
        for (char& c : onDisk) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Made at its host path: a DOS path would look the growing folder up
        // again for each new name, which takes minutes for an area of 20,000.
        const std::ofstream empty(hostFolder / onDisk, std::ios::binary);
        if (!empty) throw std::runtime_error("cannot create " + (hostFolder / onDisk).string());
      }
    }
    list.Flush();
    list.Close();
  }
  areas.Flush();
  areas.Close();
  extended.Flush();
  extended.Close();
  ReplaceFile(BoardPath(directory, "ALLFILE.CFG"), config);
}

}  // namespace

UserRecord LargeBbsUser(std::uint64_t seed, std::size_t number) {
  UserRecord record;
  if (number == 0) {
    // The template the SysOp set up for new users.
    record.SetSecurityLevel(10);
    return record;
  }
  const auto value = [&](std::uint64_t field) { return Mixed(seed, number, field); };
  if (number == 1) {
    record.SetName("Sysop");
    record.SetRealName("Dana Whitcombe");
    record.SetSecurityLevel(255);
  } else {
    // Two or three words and a number: many names share their start, and
    // some reach the field's 36 characters.
    std::string name = std::string(Pick(kHandleWords, value(1))) + " " +
                       std::string(Pick(kHandleWords, value(2) >> 8));
    if (value(3) % 3 == 0) name += " OF THE " + std::string(Pick(kHandleWords, value(3) >> 8));
    name += " " + std::to_string(number % 9973);
    record.SetName(name);
    record.SetRealName(std::string(Pick(kFirstNames, value(4))) + " " +
                       std::string(Pick(kLastNames, value(5))));
    const std::uint64_t level = value(6) % 100;
    record.SetSecurityLevel(static_cast<std::uint8_t>(level < 5 ? 250 + level : 10 + level * 2));
    record.SetDeleted(value(7) % 30 == 0);
  }
  // One household in eight shares its phone with another caller.
  const std::uint64_t phone = value(8) % 8 == 0 ? value(9) % 64 : value(9);
  record.SetPhone(std::string(Pick(kAreaCodes, phone)) + "-" +
                  Digits(kFirstExchange + (phone >> 4) % kExchanges, 3) + "-" +
                  Digits(phone >> 12, 4));
  constexpr std::array<unsigned, 12> kDaysInMonth = {31, 29, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  const unsigned month = 1 + static_cast<unsigned>(value(10) % 12);
  record.SetBirthDate(DateText(month,
                               1 + static_cast<unsigned>(value(11) % kDaysInMonth[month - 1]),
                               1940 + static_cast<unsigned>(value(12) % 60)));
  const std::uint64_t sex = value(13) % 20;
  record.SetSex(sex < 10 ? 'M' : sex < 19 ? 'F' : '?');
  record.SetLastOnDate(DateText(1 + value(14) % 12, 1 + value(15) % 28, 1995));
  record.SetAddress(std::to_string(1 + value(16) % 9999) + " " +
                    std::string(Pick(kStreets, value(17))));
  record.SetZipCode(Digits(97000 + value(18) % 3000, 5) + (value(18) % 7 == 0 ? "-1234" : ""));
  record.SetCallingFrom(Pick(kTowns, value(19)));
  // Counters across their whole ranges, with many ties at the small end.
  const auto counter = [&](std::uint64_t field) {
    const std::uint64_t v = value(field);
    return static_cast<std::uint16_t>(v % 4 == 0 ? (v >> 2) % 65536 : (v >> 2) % 200);
  };
  const auto kilobytes = [&](std::uint64_t field) {
    const std::uint64_t v = value(field);
    if (v % 50 == 0) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 8));
    return static_cast<std::int32_t>((v >> 8) % 5000000);
  };
  record.SetPosts(counter(20));
  record.SetCalls(counter(21));
  record.SetDownloadK(kilobytes(22));
  record.SetDownloads(counter(23));
  record.SetUploadK(kilobytes(24));
  record.SetUploads(counter(25));
  return record;
}

std::size_t LargeBbsLastCaller(const LargeBbsShape& shape) {
  return shape.Users > 2 ? shape.Users - 2 : 1;
}

void MakeLargeBbs(std::string_view directory, const LargeBbsShape& shape) {
  MakeDirectory(directory);
  const std::string dataDirectory = BoardPath(directory, "DATA\\");
  MakeDirectory(dataDirectory);
  MakeDirectory(BoardPath(directory, "TEXT"));

  MainConfigRecord config;
  config.SetDataDirectory("DATA\\");
  config.SetBulletinDirectory("TEXT\\");
  config.SetBbsName("The Largest Board in Town");
  WriteOneRecord(BoardPath(directory, "KORVANTA.DAT"), config);

  UtilityConfig settings = DefaultUtilityConfig();
  settings.PauseFlag = "Y";
  settings.ExcludedSecurityLevel = 250;
  settings.ForegroundColour = "11";
  settings.BackgroundColour = "16";
  SaveUtilityConfig(settings, BoardPath(directory, "VOSKET.CFG"));

  WriteUsers(dataDirectory, shape);
  WriteHistory(dataDirectory, shape);
  WriteMailerFiles(directory, dataDirectory, shape);
  WritePrefixList(directory);
  WriteShortMessages(directory, dataDirectory);
  WriteCdSwap(directory);
  WriteFileBase(directory, dataDirectory, shape);
}

}  // namespace vosket

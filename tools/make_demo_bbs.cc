// make_demo_bbs DIR: writes a complete sample BBS main directory, so that
// Vosket can be tried and tested without a real board. The data is fixed, so
// every run writes the same bytes. Each file of the board has its own writer
// below; a new file of the board is one more writer called from MakeDemoBbs.

#include <cstdint>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "board_files.h"
#include "demo_cdswap.h"
#include "demo_filebase.h"
#include "demo_graphs.h"
#include "demo_mailer.h"
#include "demo_shortmsg.h"
#include "demo_userlists.h"
#include "platform/files/files.h"
#include "platform/process/run_error.h"

namespace vosket {
namespace {

constexpr std::string_view kDataDirectory = "DATA\\";
constexpr std::string_view kBulletinDirectory = "TEXT\\";
constexpr std::string_view kBbsName = "The Demo Board";

/// One caller of the demo board; the remaining fields are derived from its place.
struct DemoUser {
  std::string_view Name;
  std::string_view RealName;
  std::string_view CallingFrom;
  std::string_view Phone;
  std::string_view BirthDate;
  char Sex;
  std::uint8_t SecurityLevel;
  bool Deleted;
  std::uint16_t Posts;
  std::uint16_t Calls;
  std::int32_t DownloadK;
  std::uint16_t Downloads;
  std::int32_t UploadK;
  std::uint16_t Uploads;
};

// Record 0 is the template the SysOp set up for new users and record 1 the
// SysOp; the callers follow. Among them are equal counters, counters of 0, a
// deleted user, a user at level 255, a name of 34 characters and a caller
// whose sex is neither M nor F.
constexpr DemoUser kDemoUsers[] = {
    // clang-format off
    {"", "", "", "", "", 'M', 10, false, 0, 0, 0, 0, 0, 0},
    {"Sysop", "Dana Whitcombe", "Riverton, OR", "503-555-0100", "04/12/61", 'F', 255, false, 912, 1450, 20480, 310, 88000, 420},
    {"Night Owl", "Marcus Feld", "Riverton, OR", "503-555-0142", "11/03/70", 'M', 50, false, 340, 512, 15872, 244, 3100, 41},
    {"Byte Bandit", "Lena Hoskins", "Salem, OR", "503-362-1187", "02/29/72", 'F', 40, false, 128, 333, 40960, 610, 512, 6},
    {"Captain Obvious of the Night Shift", "Walter Brandt", "Eugene, OR", "541-344-9021", "07/04/65", 'M', 30, false, 77, 90, 2048, 31, 0, 0},
    {"Pixel Queen", "Rosa Delgado", "Portland, OR", "503-224-7310", "12/25/80", 'F', 30, false, 455, 401, 9100, 120, 22010, 97},
    {"ModMaster", "Jens Okafor", "Vancouver, WA", "360-696-4402", "03/07/77", 'M', 30, false, 64, 215, 31744, 502, 45000, 310},
    {"Zed", "Zachary Eldon", "Portland, OR", "503-224-0958", "09/18/68", 'M', 30, false, 0, 12, 0, 0, 0, 0},
    {"Lurker", "Hal Brennan", "Gresham, OR", "503-661-2290", "05/30/74", 'M', 20, false, 0, 188, 12800, 190, 0, 0},
    {"Silver Surfer", "Ana Kovacs", "Salem, OR", "503-362-4415", "01/15/59", 'F', 30, false, 128, 260, 7700, 99, 1300, 15},
    {"Dr. Modem", "Felix Amundsen", "Beaverton, OR", "503-644-3001", "10/10/66", 'M', 40, false, 210, 260, 5120, 64, 8800, 52},
    {"Phreak", "Tomas Lindqvist", "Seattle, WA", "206-782-1136", "06/21/71", 'M', 20, false, 33, 47, 8192, 130, 256, 3},
    {"Cassiopeia", "Mei Tanaka", "Eugene, OR", "541-344-0073", "08/08/79", 'F', 30, false, 301, 288, 3300, 45, 19200, 140},
    {"Old Timer", "George Pruitt", "Albany, OR", "541-926-7788", "02/02/41", 'M', 30, false, 128, 900, 1024, 12, 640, 8},
    {"Wavelength", "Priya Raman", "Portland, OR", "503-224-6672", "04/01/83", 'F', 20, false, 12, 35, 600, 9, 0, 0},
    {"Gone Fishin", "Earl Dunmore", "Astoria, OR", "503-325-1440", "07/19/63", 'M', 20, true, 600, 700, 50000, 800, 9000, 90},
    {"Co-Sysop", "Ruth Abernathy", "Riverton, OR", "503-555-0101", "03/03/69", 'F', 255, false, 700, 1200, 60000, 900, 70000, 500},
    {"Kilobyte Kid", "Danny Ortiz", "Salem, OR", "503-362-9034", "11/11/88", 'M', 10, false, 5, 22, 2200, 40, 100, 1},
    {"Moonbeam", "Skye Rivers", "Ashland, OR", "541-482-3321", "06/06/75", '?', 30, false, 88, 140, 4400, 60, 2100, 20},
    {"The Archivist", "Helen Voss", "Corvallis, OR", "541-753-0199", "09/09/58", 'F', 40, false, 150, 320, 28000, 380, 61000, 380},
    {"Rusty", "Russell Kane", "Bend, OR", "541-389-6650", "12/01/73", 'M', 20, false, 77, 90, 1800, 25, 300, 4},
    {"Sparky", "Jo Whitfield", "Medford, OR", "541-773-2208", "05/05/81", 'F', 20, false, 45, 66, 900, 11, 450, 5},
    {"Data Diver", "Omar Haddad", "Portland, OR", "503-224-1180", "01/30/76", 'M', 30, false, 190, 230, 17000, 260, 5000, 38},
    {"Glitch", "Nina Petrov", "Tacoma, WA", "253-572-4091", "03/14/85", 'F', 20, false, 23, 40, 3000, 44, 0, 0},
    {"Hacker Jack", "Jack Morrow", "Olympia, WA", "360-943-7002", "08/21/69", 'M', 30, false, 99, 120, 6600, 88, 1200, 14},
    {"Tape Worm", "Bill Sorensen", "Salem, OR", "503-362-5523", "10/31/62", 'M', 20, false, 14, 56, 2048, 31, 2048, 31},
    {"Stardust", "Leah Fontaine", "Eugene, OR", "541-344-6104", "02/14/78", 'F', 30, false, 260, 199, 4800, 70, 3900, 33},
    {"Ironclad", "Victor Hale", "Spokane, WA", "509-838-2271", "07/27/60", 'M', 40, false, 120, 310, 9900, 140, 12000, 101},
    {"Bluebird", "Grace Lam", "Portland, OR", "503-224-3348", "04/22/82", 'F', 20, false, 8, 25, 700, 10, 0, 0},
    {"Zero Cool", "Dustin Park", "Beaverton, OR", "503-644-8810", "09/01/84", 'M', 20, false, 0, 3, 0, 0, 0, 0},
    {"Quasar", "Irene Novak", "Hillsboro, OR", "503-648-1925", "11/19/71", 'F', 30, false, 175, 230, 11000, 150, 7300, 60},
    {"Gadgeteer", "Sam Whitley", "Portland, OR", "503-224-5507", "06/13/67", 'M', 30, false, 66, 150, 14000, 210, 800, 9},
    {"Firefly", "Carmen Ruiz", "Salem, OR", "503-362-7780", "12/12/86", 'F', 20, false, 31, 48, 1500, 21, 200, 2},
    {"Overlord", "Keith Barlow", "Redmond, WA", "425-883-3010", "01/01/64", 'M', 50, false, 410, 600, 36000, 470, 25000, 160},
    {"Nova", "Tessa Grant", "Ashland, OR", "541-482-9902", "05/17/80", 'F', 30, false, 140, 175, 6000, 80, 6100, 48},
    {"Packet Rat", "Lou Castillo", "Gresham, OR", "503-661-4417", "08/30/77", 'M', 20, false, 52, 95, 5200, 75, 0, 0},
    {"Wildcat", "Beth Harlan", "Bend, OR", "541-389-2286", "03/25/73", 'F', 20, false, 19, 47, 1100, 15, 100, 1},
    {"Echo", "Ivan Sokolov", "Portland, OR", "503-224-8193", "10/05/79", 'M', 30, false, 225, 230, 8200, 118, 4100, 37},
    {"Starlight", "Olive Mercer", "Salem, OR", "503-362-0661", "07/07/87", 'F', 10, false, 2, 6, 150, 2, 0, 0},
    {"Bitstream", "Carl Jensen", "Eugene, OR", "541-344-2277", "02/08/66", 'M', 30, false, 99, 160, 7000, 95, 900, 10},
    // clang-format on
};

constexpr std::string_view kStreets[] = {"Oak St",     "Mill Rd",    "Harbor Way", "Pine Ave",
                                         "Station Rd", "Maple Ct",   "River Dr",   "Cedar Ln",
                                         "Main St",    "Orchard Pl", "Bluff Rd"};

std::string TwoDigits(unsigned value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

UserRecord MakeUserRecord(const DemoUser& user, unsigned number) {
  UserRecord record;
  record.SetName(user.Name);
  record.SetRealName(user.RealName);
  record.SetCallingFrom(user.CallingFrom);
  record.SetPhone(user.Phone);
  record.SetBirthDate(user.BirthDate);
  record.SetSex(user.Sex);
  record.SetSecurityLevel(user.SecurityLevel);
  record.SetDeleted(user.Deleted);
  record.SetPosts(user.Posts);
  record.SetCalls(user.Calls);
  record.SetDownloadK(user.DownloadK);
  record.SetDownloads(user.Downloads);
  record.SetUploadK(user.UploadK);
  record.SetUploads(user.Uploads);
  if (!user.Name.empty()) {
    const std::size_t streetCount = std::size(kStreets);
    record.SetAddress(std::to_string(100 + number * 37) + " " +
                      std::string(kStreets[number % streetCount]));
    record.SetZipCode(std::to_string(97001 + number * 211));
    record.SetLastOnDate("03/" + TwoDigits(1 + number % 6) + "/25");
  }
  return record;
}

void WriteMainConfig(std::string_view directory) {
  MainConfigRecord config;
  config.SetDataDirectory(kDataDirectory);
  config.SetBulletinDirectory(kBulletinDirectory);
  config.SetBbsName(kBbsName);
  RecordFile file =
      RecordFile::Create(BoardPath(directory, "KORVANTA.DAT"), MainConfigRecord::kSize);
  file.Write(config.Raw);
  file.Flush();
  file.Close();
}

void WriteUtilityConfig(std::string_view directory) {
  UtilityConfig config = DefaultUtilityConfig();
  config.PauseFlag = "Y";
  config.ExcludedSecurityLevel = 250;
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  SaveUtilityConfig(config, BoardPath(directory, "VOSKET.CFG"));
}

void WriteUsers(std::string_view dataDirectory) {
  RecordFile file = RecordFile::Create(BoardPath(dataDirectory, "USERS.DAT"), UserRecord::kSize);
  unsigned number = 0;
  for (const DemoUser& user : kDemoUsers) {
    file.Write(MakeUserRecord(user, number++).Raw);
  }
  file.Flush();
  file.Close();
}

void MakeDemoBbs(std::string_view directory) {
  MakeDirectory(directory);
  const std::string dataDirectory = BoardPath(directory, kDataDirectory);
  MakeDirectory(dataDirectory);
  MakeDirectory(BoardPath(directory, kBulletinDirectory));
  WriteMainConfig(directory);
  WriteUtilityConfig(directory);
  WriteUsers(dataDirectory);
  WriteDemoHistory(dataDirectory);
  WriteDemoMailerFiles(directory, dataDirectory);
  WriteShortMessageDemo(BoardPath(directory, ""), dataDirectory);
  WriteCdSwapDemo(BoardPath(directory, ""), BoardPath(directory, kBulletinDirectory));
  WriteDemoPrefixList(BoardPath(directory, "NUMS.CFG"));
  WriteDemoFileBase(directory, dataDirectory);
}

}  // namespace
}  // namespace vosket

namespace {

constexpr std::string_view kUsage =
    "Usage: make_demo_bbs DIR\n"
    "Writes a sample BBS main directory (KORVANTA.DAT, VOSKET.CFG, DATA\\USERS.DAT,\n"
    "DATA\\HISTORY.DAT, TEXT\\ for the bulletins and the files of the other words)\n"
    "into DIR.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  const std::string_view first = arguments.size() == 2 ? arguments[1] : "";
  if (first == "--help" || first == "-h") {
    std::cout << kUsage;
    return 0;
  }
  // An option it does not know is no directory's name: ./-x makes that one.
  if (arguments.size() != 2 || first.empty() || first.starts_with('-')) {
    std::cerr << kUsage;
    return 1;
  }
  try {
    vosket::MakeDemoBbs(arguments[1]);
  } catch (const vosket::RunError& error) {
    std::cerr << vosket::RunErrorLine(error) << '\n';
    return error.Code;
  }
  std::cout << "The demo BBS is in " << arguments[1] << '\n';
  return 0;
}

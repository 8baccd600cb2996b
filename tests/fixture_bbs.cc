/*
 * Builds a small BBS on disk and runs the vosket program in it, so that tests can compare whole
 * files and console output. The constructor turns the record builders' results into bytes and
 * writes them under the temporary directory the object holds. Tests then add or replace files
 * through Dir, call Run and look at the results with Read. Expected texts elsewhere depend on the
 * values set here, such as the BBS name in the graph titles and the bulletin names in the
 * configuration.
 */
#include "fixture_bbs.h"

#include <utility>

#include "bbsdata/main_config_record.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {

UserRecord MakeUser(const FixtureUser& user) {
  UserRecord record;
  record.SetName(user.Name);
  record.SetPosts(user.Posts);
  record.SetCalls(user.Calls);
  record.SetDownloadK(user.DownloadK);
  record.SetDownloads(user.Downloads);
  record.SetUploadK(user.UploadK);
  record.SetUploads(user.Uploads);
  record.SetSecurityLevel(user.SecurityLevel);
  record.SetDeleted(user.Deleted);
  return record;
}

// The position in the table is the record number. Three ranked users share 75 posts and two share
// 5120 K, which exercises ties; Zap! has a negative download total.
std::vector<UserRecord> FifteenUsers() {
  // Records 0 and 1, the deleted user and the one at level 250 would top
  // every ranking if they were let in.
  const FixtureUser users[] = {
      {.Name = "NEW USER", .Posts = 9000, .Calls = 9000, .DownloadK = 90000, .SecurityLevel = 10},
      {.Name = "Sysop", .Posts = 9000, .Calls = 9000, .DownloadK = 90000, .SecurityLevel = 255},
      {.Name = "Night Owl", .Posts = 120, .Calls = 40, .DownloadK = 5120},
      {.Name = "Byte Bandit", .Posts = 75, .Calls = 95, .DownloadK = 40960},
      {.Name = "Pixel Queen", .Posts = 75, .Calls = 130, .DownloadK = 9100},
      {.Name = "Zed", .Posts = 300, .Calls = 10, .DownloadK = 0},
      {.Name = "Gone Fishin", .Posts = 999, .Calls = 999, .DownloadK = 50000, .Deleted = true},
      {.Name = "Co-Sysop", .Posts = 500, .Calls = 500, .DownloadK = 60000, .SecurityLevel = 250},
      {.Name = "Zap!", .Posts = 0, .Calls = 3, .DownloadK = -5},
      {.Name = "Lurker", .Posts = 0, .Calls = 188, .DownloadK = 12800},
      {.Name = "Dr. Modem", .Posts = 210, .Calls = 260, .DownloadK = 5120},
      {.Name = "Phreak", .Posts = 33, .Calls = 47, .DownloadK = 8192},
      {.Name = "Cassiopeia", .Posts = 301, .Calls = 288, .DownloadK = 3300},
      {.Name = "Old Timer", .Posts = 75, .Calls = 900, .DownloadK = 1024},
      {.Name = "Wavelength", .Posts = 12, .Calls = 35, .DownloadK = 600},
  };
  std::vector<UserRecord> records;
  for (const FixtureUser& user : users) records.push_back(MakeUser(user));
  return records;
}

std::string UsersFile(const std::vector<UserRecord>& records) { return RecordFileBytes(records); }

std::string MainConfigFile(std::string_view dataDirectory, std::string_view bulletinDirectory) {
  MainConfigRecord config;
  config.SetDataDirectory(dataDirectory);
  config.SetBulletinDirectory(bulletinDirectory);
  config.SetBbsName("The Test Board");
  return RawBytes(config);
}

std::string UtilityConfigFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The order of the lines carries their meaning, so none may be moved or dropped. The graph tests
// rely on BULLET7 and BULLET8 from this list.
std::vector<std::string> StandardConfigLines() {
  return {"Y",       "250",     "BULLET1", "BULLET2", "BULLET3", "BULLET4", "BULLET5",
          "BULLET6", "BULLET7", "BULLET8", "BULLET9", "BULLETA", "11",      "16"};
}

FixtureBbs::FixtureBbs() {
  dir_.WriteFile("KORVANTA.DAT", MainConfigFile("DATA\\", "TEXT\\"));
  dir_.WriteFile("VOSKET.CFG", UtilityConfigFile(StandardConfigLines()));
  dir_.WriteFile("DATA/USERS.DAT", UsersFile(FifteenUsers()));
  // TEXT gets no file here, so it has to be created explicitly.
  std::filesystem::create_directory(dir_.Path() / "TEXT");
}

ProgramResult FixtureBbs::Run(const ProgramCall& call) const {
  return RunProgram(kVosketBinary, dir_.Path(), call);
}

ProgramResult FixtureBbs::Run(std::vector<std::string> words) const {
  return Run(ProgramCall{.Words = std::move(words)});
}

// A missing file and an empty one look the same here; check Dir().ListNames where the difference
// matters.
std::string FixtureBbs::Read(const std::string& relative) const {
  return dir_.ReadFile(relative).value_or("");
}

}  // namespace vosket::testing

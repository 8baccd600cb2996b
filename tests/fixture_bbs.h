#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/user_record.h"
#include "program_run.h"
#include "support/temp_directory.h"

namespace vosket::testing {

/// One user of a fixture's USERS.DAT.
struct FixtureUser {
  std::string_view Name;
  std::uint16_t Posts = 0;
  std::uint16_t Calls = 0;
  std::int32_t DownloadK = 0;
  std::uint16_t Downloads = 0;
  std::int32_t UploadK = 0;
  std::uint16_t Uploads = 0;
  std::uint8_t SecurityLevel = 20;
  bool Deleted = false;
};

UserRecord MakeUser(const FixtureUser& user);

/// Fifteen records: the new-user template, the SysOp, and thirteen callers
/// of whom one is deleted and one is at level 250, so eleven are ranked.
std::vector<UserRecord> FifteenUsers();

/// The bytes of a record file holding `records`.
std::string UsersFile(const std::vector<UserRecord>& records);
/// KORVANTA.DAT with the two directories and the BBS's name.
std::string MainConfigFile(std::string_view dataDirectory, std::string_view bulletinDirectory);
/// VOSKET.CFG of `lines`, each ended CR LF.
std::string UtilityConfigFile(const std::vector<std::string>& lines);
/// Pause on, level 250, BULLET1 to BULLETA, foreground 11, background 16.
std::vector<std::string> StandardConfigLines();

/// A BBS main directory in a fresh temporary directory: KORVANTA.DAT pointing
/// at DATA\ and TEXT\, VOSKET.CFG, DATA\USERS.DAT of FifteenUsers and an empty TEXT\.
class FixtureBbs {
 public:
  FixtureBbs();

  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }
  /// Runs vosket in the BBS's main directory.
  [[nodiscard]] ProgramResult Run(const ProgramCall& call) const;
  [[nodiscard]] ProgramResult Run(std::vector<std::string> words) const;
  /// The bytes of a file under the main directory ("TEXT/BULLET1.ASC"); empty when missing.
  [[nodiscard]] std::string Read(const std::string& relative) const;

 private:
  TempDirectory dir_;
};

}  // namespace vosket::testing

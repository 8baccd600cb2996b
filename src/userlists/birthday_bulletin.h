#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "output/twin_screen.h"
#include "platform/process/clock.h"
#include "words/user_loader.h"

namespace vosket {

class RecordFile;

/// Today's key of the birthday bulletin: month and day as MM/DD ("03/07").
std::string BirthdayKey(const DateTime& today);

/// BDAY's users: the names of the users of records 1 to the last, in file
/// order, whose BirthDate begins with the key (its first five characters
/// equal it); deleted users are left out, the security level is not looked at.
class BirthdayScan final : public UserScan {
 public:
  explicit BirthdayScan(std::string key) : key_(std::move(key)) {}

  [[nodiscard]] const std::string& Key() const { return key_; }
  [[nodiscard]] const std::vector<std::string>& Names() const { return names_; }

  [[nodiscard]] std::size_t FirstRecord() const override { return 1; }
  void StartParts(std::size_t parts, std::size_t first, std::size_t end) override;
  void Take(std::size_t part, std::size_t number, const UserRecord& user) override;
  void JoinParts() override;

 private:
  std::string key_;
  std::vector<std::vector<std::string>> parts_;
  std::vector<std::string> names_;
};

/// BDAY's users of the whole of USERS.DAT, for today's `key`.
std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key);
/// The same, with the names `passed` holds, as the run's pass read them for
/// this key, and those of the users added since; where the pass has none for
/// this key, of the whole file.
std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key,
                                       const BirthdayScan* passed);

/// BIRTHDAY.ANS and BIRTHDAY.ASC: the cake and HAPPY BIRTHDAY, then one line
/// per name, or the line that nobody has a birthday today.
TwinScreen BirthdayScreen(std::span<const std::string> names);

}  // namespace vosket

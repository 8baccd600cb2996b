#pragma once

#include <memory>
#include <string_view>

namespace vosket {

class UserScan;
struct WordContext;
enum class WordOutcome;

/// USERS, USER-, USER+, PH-, PH+: sorts the user table for the word and
/// writes its list (USERS.LST, A_USER.LST, R_USER.LST, A_PHONE.LST,
/// R_PHONE.LST) into the bulletin directory.
WordOutcome RunUserListWord(WordContext& context, std::string_view word);
/// True for the words RunUserListWord takes, which sort the user table by its texts.
bool IsUserListWord(std::string_view word);

/// BDAY: BIRTHDAY.ANS and BIRTHDAY.ASC for today's date, from USERS.DAT itself.
WordOutcome RunBirthdayWord(WordContext& context, std::string_view word);

/// SEX: the male/female bulletin under MaleFemaleBulletin, from USERS.DAT itself.
WordOutcome RunGenderWord(WordContext& context, std::string_view word);

/// What BDAY (for today), SEX and NUMS read of USERS.DAT, for the run's one
/// pass over it to gather; each word reads the users added since itself.
std::unique_ptr<UserScan> BirthdayUserScan();
std::unique_ptr<UserScan> GenderUserScan();
std::unique_ptr<UserScan> PrefixUserScan();

/// NUMS: the phone-prefix bulletin under PhoneNumbersBulletin, counting
/// USERS.DAT against NUMS.CFG of the current directory; without NUMS.CFG it
/// says so, touches no file and fails.
WordOutcome RunPhonePrefixWord(WordContext& context, std::string_view word);

}  // namespace vosket

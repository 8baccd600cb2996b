#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"

namespace vosket {

/// The directory a word's file name is joined to.
enum class Where { MainDirectory, DataDirectory, BulletinDirectory };

/// What a word does with a file.
enum class Access {
  Read,
  /// Written anew under its name, through a temporary file in its folder:
  /// the folder must take new files, and a file there must not be read-only.
  Replace,
  /// Records written at their place in the existing file (the list files
  /// that FO and MOD change in place, USERS.DAT for SM): the file must be
  /// there and writable.
  UpdateInPlace,
};

/// What a run makes of bytes after the last whole record.
enum class RecordTail {
  NotRecords,  // a text file or a folder
  Ignored,     // the words never read a partial last record
  Refused,     // reading it is runtime error 100
  Free,        // one record is read, whatever follows it
};

/// One file that a word reads or writes, as far as it is fixed in advance.
struct FileUse {
  std::string_view Word;
  Where Place;
  /// The VOSKET.CFG base name the file is named after; none for a fixed name.
  std::string UtilityConfig::*BaseName;
  /// The fixed name, or the extension after the base name.
  std::string_view Name;
  Access Use;
  std::string_view Role;
  std::size_t RecordSize = 0;
  std::size_t FewestRecords = 0;
  RecordTail Tail = RecordTail::NotRecords;
};

/// Every run reads these, whatever its words.
std::span<const FileUse> FilesOfEveryRun();
/// The files a command word uses; for the words with a parameter only the
/// ones that do not depend on it. Empty for a word that is not in the table.
std::span<const FileUse> FilesOfWord(std::string_view word);
/// The words that need no parameter, in the order the check goes through them.
std::span<const std::string_view> ParameterlessWords();

/// The name a use of a file has for a run with `config`, without its directory.
std::string FileName(const FileUse& use, const UtilityConfig& config);

/// The words that refuse to run below this many records of USERS.DAT (the
/// six rankings): none for another word.
std::size_t FewestUsersFor(std::string_view word);

/// True for the words whose text bulletins carry the colour settings of
/// VOSKET.CFG (lines 13 and 14).
bool UsesColourSettings(std::string_view word);

}  // namespace vosket

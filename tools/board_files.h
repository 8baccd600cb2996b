// What the generators of the demo board and the large board share: joining a
// DOS directory and a name, and writing a file of one record.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace vosket {

/// `directory` and `name` joined by a backslash, unless the directory
/// already ends in one (or in a slash) or is empty.
inline std::string BoardPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '\\';
  path += name;
  return path;
}

/// Writes `record` as the one record of a new file at the DOS path `path`.
template <typename Record>
void WriteOneRecord(const std::string& path, const Record& record) {
  RecordFile file = RecordFile::Create(path, Record::kSize);
  file.Write(record.Raw);
  file.Flush();
  file.Close();
}

}  // namespace vosket

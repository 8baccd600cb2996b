/*
 * Tells whether two host paths reach one file or directory by comparing what stat reports after
 * following links.
 */
#include <sys/stat.h>

#include <string>

#include "platform/paths/same_file.h"

namespace vosket {

bool SameHostFile(std::string_view firstHostPath, std::string_view secondHostPath) {
  const std::string first(firstHostPath);
  const std::string second(secondHostPath);
  struct stat firstInfo {};
  struct stat secondInfo {};
  if (::stat(first.c_str(), &firstInfo) != 0 || ::stat(second.c_str(), &secondInfo) != 0) {
    return false;
  }
  // Inode numbers are unique only within one device, so both numbers must match.
  return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

}  // namespace vosket

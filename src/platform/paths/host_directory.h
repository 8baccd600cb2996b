#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/clock.h"

namespace vosket {

/// One regular file of a host directory.
struct HostFile {
  std::string Name;
  std::uint64_t Size = 0;
  DateTime Modified;  // local time
};

/// The regular files of a host directory (a host path, as the user typed it),
/// sorted bytewise by name; subdirectories and other entries are left out.
/// A missing directory is RunError 3, one that cannot be read RunError 5.
std::vector<HostFile> ListHostFiles(std::string_view hostDirectory);

}  // namespace vosket

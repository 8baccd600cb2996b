#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

/// The host path of `relative` (written with "/") inside the test's
/// directory, in the host's own spelling, as a RunError names it.
std::string HostPathIn(const TempDirectory& dir, std::string relative) {
  for (char& c : relative) {
    if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return (dir.Path() / relative).string();
}

TEST(RecordFile, OpenErrorsFollowDos) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "DATA" / "USERS.DAT");
  dir.WriteFile("DATA/KORVANTA.DAT", "k");
  const struct {
    const char* dos;
    int code;
    const char* host;
  } cases[] = {
      {"DATA\\USERS.DAT", dos_error::kAccessDenied, "DATA/USERS.DAT"},
      {"DATA\\HISTORY.DAT", dos_error::kFileNotFound, "DATA/HISTORY.DAT"},
      {"NODATA\\HISTORY.DAT", dos_error::kPathNotFound, "NODATA/HISTORY.DAT"},
      {"DATA\\KORVANTA.DAT\\X", dos_error::kPathNotFound, "DATA/KORVANTA.DAT/X"},
  };
  for (const auto& c : cases) {
    const RunError error = ErrorOf([&] { RecordFile::Open(c.dos, 4); });
    EXPECT_EQ(error.Code, c.code) << c.dos;
    EXPECT_EQ(error.Place, std::string("opening ") + c.dos);
    EXPECT_EQ(error.HostPath, HostPathIn(dir, c.host)) << c.dos;
  }
}

}  // namespace
}  // namespace vosket

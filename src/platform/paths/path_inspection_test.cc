/*
 * Checks InspectPath on real files whose permissions and drive mappings the tests set up. A table
 * of DOS paths covers files, a folder, a missing name and drives that do not resolve; a second
 * test takes the write bits from a folder and looks at it and at the file inside.
 */
#include "platform/paths/path_inspection.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(InspectPath, SaysWhatStandsAtTheDosPathAndWhyItDoesNotResolve) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/USERS.DAT", std::string(1567 * 2 + 3, 'u'));
  dir.WriteFile("TEXT/BULLET1.ASC", "b");
  // On POSIX the ReadOnly flag comes from this bit alone, so the result is the same for whoever
  // runs the test, root included.
  std::filesystem::permissions(dir.Path() / "TEXT" / "BULLET1.ASC",
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // R: leads to the same folder as the relative names, S: to a folder that does not exist, and Q:
  // has no variable.
  ScopedEnvironment mapped("VOSKET_DRIVE_R", dir.Path().string());
  ScopedEnvironment typo("VOSKET_DRIVE_S", (dir.Path() / "NOWHERE").string());
  ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);

  const struct {
    const char* dos;
    PathKind kind;
    bool readOnly;
    std::uint64_t size;
    const char* resolveError;  // a part of it; empty when the path resolves
  } cases[] = {
      {"data\\users.dat", PathKind::File, false, 1567 * 2 + 3, ""},
      {"R:\\DATA\\USERS.DAT", PathKind::File, false, 1567 * 2 + 3, ""},
      {"TEXT\\", PathKind::Directory, false, 0, ""},
      {"TEXT\\BULLET1.ASC", PathKind::File, true, 1, ""},
      {"TEXT\\BULLET2.ASC", PathKind::Missing, false, 0, ""},
      {"S:\\DATA\\USERS.DAT", PathKind::Missing, false, 0, "VOSKET_DRIVE_S"},
#ifndef _WIN32
      // On Windows a drive without its variable is the host's own drive.
      {"Q:\\DATA\\USERS.DAT", PathKind::Missing, false, 0, "VOSKET_DRIVE_Q"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos);
    const PathInspection found = InspectPath(c.dos);
    EXPECT_EQ(found.Kind, c.kind);
    EXPECT_EQ(found.ReadOnly, c.readOnly);
    EXPECT_EQ(found.Size, c.size);
    const std::string resolveError = c.resolveError;
    if (resolveError.empty()) {
      EXPECT_EQ(found.ResolveError, "");
      // A path can resolve with nothing standing there: BULLET2.ASC is Missing and still has a
      // host path.
      EXPECT_FALSE(found.HostPath.empty());
    } else {
      // Only the variable's name is looked for, since the message may hold more than that.
      EXPECT_NE(found.ResolveError.find(resolveError), std::string::npos) << found.ResolveError;
    }
    if (c.kind != PathKind::Missing) {
      EXPECT_TRUE(found.Readable);
    }
  }
}

TEST(InspectPath, AFolderIsNeverReadOnlyAndIsWritableAsItsUserMayWriteIt) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "b");
  const std::filesystem::path text = dir.Path() / "TEXT";
  // No class of user keeps a write bit, yet ReadOnly must stay false because this is a folder.
  std::filesystem::permissions(text,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const PathInspection folder = InspectPath("TEXT\\");
  EXPECT_EQ(folder.Kind, PathKind::Directory);
  EXPECT_FALSE(folder.ReadOnly);
#ifndef _WIN32
  // Root may write it all the same, as a run does.
  EXPECT_EQ(folder.Writable, ::access(text.c_str(), W_OK) == 0);
#endif
  const PathInspection file = InspectPath("TEXT\\BULLET1.ASC");
  EXPECT_FALSE(file.ReadOnly);
  // Writing an existing file depends on its own permissions and not on those of its folder.
  EXPECT_TRUE(file.Writable);
  // Deleting the file needs a writable folder, so the bits come back before dir goes out of scope.
  std::filesystem::permissions(text, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace vosket

/*
 * Asks whether pairs of DOS paths, then pairs of host paths, reach the same file in a temporary
 * directory. Identity counts and contents do not: the files hold equal bytes, and a path that
 * leads nowhere matches nothing, not even itself.
 */
#include "platform/paths/same_file.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(SameFile, OneFileInAnySpelling) {
  const TempDirectory dir(true);
  dir.WriteFile("TEXT/PHOTOS.ANS", "a");
  dir.WriteFile("TEXT/CDROM.ANS", "a");
  const ScopedEnvironment drive("VOSKET_DRIVE_R", dir.Path().string());
  const ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);
  EXPECT_TRUE(SameFile("TEXT\\PHOTOS.ANS", "text\\photos.ans"));
  EXPECT_TRUE(SameFile("TEXT\\PHOTOS.ANS", "R:\\TEXT\\PHOTOS.ANS"));
  // Blanks that pad the name before its dot do not make it another name.
  EXPECT_TRUE(SameFile("TEXT\\PHOTOS  .ANS", "TEXT\\PHOTOS.ANS"));
  EXPECT_FALSE(SameFile("TEXT\\PHOTOS.ANS", "TEXT\\CDROM.ANS"));  // equal bytes, two files
  EXPECT_FALSE(SameFile("TEXT\\PHOTOS.ANS", "TEXT\\MISSING.ANS"));
  EXPECT_FALSE(SameFile("TEXT\\MISSING.ANS", "TEXT\\MISSING.ANS"));
  // Where ResolvePath refuses the unmapped Q:, SameFile catches the RunError and answers false.
  EXPECT_FALSE(SameFile("Q:\\PHOTOS.ANS", "TEXT\\PHOTOS.ANS"));
}

TEST(SameHostFile, OneDirectoryOrFileHoweverTheHostPathIsWritten) {
  const TempDirectory dir(true);
  dir.WriteFile("TEXT/PHOTOS.ANS", "a");
  dir.WriteFile("WEB/PHOTOS.ANS", "a");
  const std::string absolute = (dir.Path() / "TEXT").string();
  EXPECT_TRUE(SameHostFile("TEXT", "TEXT"));
  EXPECT_TRUE(SameHostFile("TEXT", "./TEXT/"));
  EXPECT_TRUE(SameHostFile("TEXT", absolute));
  // On POSIX the system walks through WEB to reach "..", so this needs the folder that the second
  // WriteFile made.
  EXPECT_TRUE(SameHostFile("WEB/../TEXT", "TEXT"));
  EXPECT_TRUE(SameHostFile("TEXT/PHOTOS.ANS", absolute + "/PHOTOS.ANS"));
  EXPECT_FALSE(SameHostFile("TEXT", "WEB"));
  EXPECT_FALSE(SameHostFile("TEXT/PHOTOS.ANS", "WEB/PHOTOS.ANS"));
  EXPECT_FALSE(SameHostFile("TEXT", "MISSING"));
  EXPECT_FALSE(SameHostFile("MISSING", "MISSING"));
}

}  // namespace
}  // namespace vosket

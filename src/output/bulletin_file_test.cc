#include "output/bulletin_file.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

TEST(BulletinFile, LinesEndCrLfAndAnsiStartsWithEsc) {
  BulletinFile bulletin("TEXT\\B.ANS");
  bulletin.WriteAnsi("[2J");
  bulletin.Write("a\xCD");
  bulletin.WriteLine(" b");
  bulletin.WriteLine();
  bulletin.WriteNumber(42, 5);
  EXPECT_EQ(bulletin.Bytes(), "\x1B[2Ja\xCD b\r\n\r\n   42");
  EXPECT_EQ(bulletin.DosPath(), "TEXT\\B.ANS");
}

TEST(RightAligned, WidthIsAMinimum) {
  const struct {
    std::int64_t value;
    int width;
    const char* text;
  } cases[] = {
      {7, 2, " 7"},    {15, 2, "15"},       {123456, 5, "123456"},
      {0, 5, "    0"}, {-12, 5, "  -12"},   {99, 0, "99"},
      {99, -3, "99"},  {65535, 5, "65535"}, {-2147483647 - 1, 8, "-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RightAligned(c.value, c.width), c.text) << c.value << " in " << c.width;
  }
}

TEST(SaveBulletin, ReplacesTheWholeFile) {
  testing::TempDirectory directory(true);
  directory.WriteFile("TEXT/BULLET1.ASC", "a much longer bulletin of an earlier run\r\n");
  BulletinFile bulletin("TEXT\\BULLET1.ASC");
  bulletin.WriteLine("short");
  SaveBulletin(bulletin);
  EXPECT_EQ(directory.ReadFile("TEXT/BULLET1.ASC"), "short\r\n");
  EXPECT_EQ(directory.ListNames("TEXT"), "BULLET1.ASC");
}

TEST(SaveBulletin, MissingDirectoryIsARunError) {
  testing::TempDirectory directory(true);
  BulletinFile bulletin("NOWHERE\\BULLET1.ASC");
  bulletin.WriteLine("x");
  EXPECT_EQ(testing::ErrorOf([&] { SaveBulletin(bulletin); }).Code, dos_error::kPathNotFound);
  EXPECT_EQ(directory.ListNames(), "");
}

}  // namespace
}  // namespace vosket

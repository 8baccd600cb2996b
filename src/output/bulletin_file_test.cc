#include "output/bulletin_file.h"

#include <gtest/gtest.h>

#include "platform/process/run_error.h"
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

// A list of every user: far more than one block, the earlier file in place
// until the new one is complete, and the same bytes as an unstreamed bulletin.
TEST(SaveBulletin, StreamedBulletinArrivesWholeAndOnlyAtTheEnd) {
  testing::TempDirectory directory(true);
  directory.WriteFile("TEXT/A_USER.LST", "the earlier list\r\n");
  BulletinFile streamed = BulletinFile::Streamed("TEXT\\A_USER.LST");
  BulletinFile whole;
  for (int line = 0; line < 20000; ++line) {
    for (BulletinFile* bulletin : {&streamed, &whole}) {
      bulletin->Write("user ");
      bulletin->WriteNumber(line, 6);
      bulletin->WriteAnsi("[0m");
      bulletin->WriteLine();
    }
  }
  EXPECT_LT(streamed.Bytes().size(), 70000U);
  EXPECT_EQ(directory.ReadFile("TEXT/A_USER.LST"), "the earlier list\r\n");
  SaveBulletin(streamed);
  EXPECT_EQ(directory.ReadFile("TEXT/A_USER.LST"), whole.Bytes());
  EXPECT_EQ(directory.ListNames("TEXT"), "A_USER.LST");
}

TEST(SaveBulletin, StreamedBulletinLeavesNothingBehindOnFailureOrWhenNotSaved) {
  testing::TempDirectory directory(true);
  directory.WriteFile("TEXT/R_USER.LST", "kept\r\n");
  {
    BulletinFile dropped = BulletinFile::Streamed("TEXT\\R_USER.LST");
    for (int line = 0; line < 10000; ++line) dropped.WriteLine("a line of the list");
  }
  EXPECT_EQ(directory.ListNames("TEXT"), "R_USER.LST");
  EXPECT_EQ(directory.ReadFile("TEXT/R_USER.LST"), "kept\r\n");

  BulletinFile nowhere = BulletinFile::Streamed("NOWHERE\\A_USER.LST");
  EXPECT_EQ(testing::ErrorOf([&] {
              for (int line = 0; line < 10000; ++line) nowhere.WriteLine("a line of the list");
            }).Code,
            dos_error::kPathNotFound);
  BulletinFile small = BulletinFile::Streamed("NOWHERE\\USERS.LST");
  small.WriteLine("one line");
  EXPECT_EQ(testing::ErrorOf([&] { SaveBulletin(small); }).Code, dos_error::kPathNotFound);
  EXPECT_EQ(directory.ListNames(), "TEXT");
}

}  // namespace
}  // namespace vosket

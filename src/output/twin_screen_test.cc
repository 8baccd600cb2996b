#include "output/twin_screen.h"

#include <gtest/gtest.h>

#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

TEST(TwinScreen, EachPieceGoesToItsForms) {
  TwinScreen screen;
  screen.Ansi("[2J").EndLine();
  screen.Ansi("[33m").Text("Count > ").Number(42, 4).Gap(3).Differ("Your", "You").Gap(0).Gap(-2);
  screen.Repeat("\xDB", 3).Repeat("-", 0).EndLine();
  // A line of escapes alone stays as an empty line, unless only the ANSI form has it.
  screen.Ansi("[0m").EndAnsiLine();
  screen.Text("end");
  EXPECT_EQ(screen.Bytes(ScreenForm::Ansi),
            "\x1B[2J\r\n\x1B[33mCount >   42\x1B[3CYour\xDB\xDB\xDB\r\n\x1B[0m\r\nend");
  EXPECT_EQ(screen.Bytes(ScreenForm::Plain), "\r\nCount >   42   You\xDB\xDB\xDB\r\nend");
}

TEST(TwinScreen, AnAnsiLineDropsWhatThePlainFormHadOfIt) {
  TwinScreen screen;
  screen.Text("kept").EndLine().Gap(4).Text("ANSI only").EndAnsiLine().Text("next").EndLine();
  EXPECT_EQ(screen.Bytes(ScreenForm::Ansi), "kept\r\n\x1B[4CANSI only\r\nnext\r\n");
  EXPECT_EQ(screen.Bytes(ScreenForm::Plain), "kept\r\nnext\r\n");
}

TEST(ScreenPath, TheTwoFormsInTheirOrder) {
  EXPECT_EQ(ScreenPath("TEXT\\BULLET7", kScreenForms[0]), "TEXT\\BULLET7.ANS");
  EXPECT_EQ(ScreenPath("TEXT\\BULLET7", kScreenForms[1]), "TEXT\\BULLET7.ASC");
}

TEST(SaveScreen, WritesEachFormToItsFile) {
  testing::TempDirectory directory(true);
  directory.WriteFile("TEXT/BULLETA.ANS", "a much longer screen of an earlier run\r\n");
  TwinScreen screen;
  screen.Ansi("[0;1m").Text("one").EndLine().Ansi("[0m").EndAnsiLine();
  SaveScreen(screen, "TEXT\\BULLETA", ScreenForm::Ansi);
  EXPECT_EQ(directory.ReadFile("TEXT/BULLETA.ANS"), "\x1B[0;1mone\r\n\x1B[0m\r\n");
  EXPECT_EQ(directory.ListNames("TEXT"), "BULLETA.ANS");
  SaveScreen(screen, "TEXT\\BULLETA", ScreenForm::Plain);
  EXPECT_EQ(directory.ReadFile("TEXT/BULLETA.ASC"), "one\r\n");
  EXPECT_EQ(
      testing::ErrorOf([&] { SaveScreen(screen, "NOWHERE\\BULLETA", ScreenForm::Plain); }).Code,
      dos_error::kPathNotFound);
}

}  // namespace
}  // namespace vosket

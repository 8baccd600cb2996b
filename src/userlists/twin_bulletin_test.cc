/*
 * Checks which pieces of a line reach the ANSI form and which the plain one, and that both
 * bulletins receive their lines in the order written.
 */
#include "userlists/twin_bulletin.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(TwinLine, EachPieceGoesToItsForms) {
  TwinLine line;
  // Number(42, 4) adds two blanks before 42, and Right(0) leaves both forms unchanged.
  line.Code("[33m").Put("Count > ").Number(42, 4).Right(3).Differ("Your", "You").Right(0);
  EXPECT_EQ(line.Ansi(), "\x1B[33mCount >   42\x1B[3CYour");
  EXPECT_EQ(line.Text(), "Count >   42   You");
}

TEST(TwinBulletin, WritesBothFilesLineForLineAndAnsiLinesAlone) {
  TwinBulletin bulletin("TEXT\\BULLETA");
  EXPECT_EQ(bulletin.Ansi.DosPath(), "TEXT\\BULLETA.ANS");
  EXPECT_EQ(bulletin.Text.DosPath(), "TEXT\\BULLETA.ASC");
  bulletin.WriteLine(TwinLine().Code("[0;1m").Put("one"));
  bulletin.WriteAnsiLine(TwinLine().Code("[0m"));
  // An empty line still writes CR LF to both files, so the ANSI bytes hold three line ends and the
  // plain ones two.
  bulletin.WriteLine(TwinLine());
  EXPECT_EQ(bulletin.Ansi.Bytes(), "\x1B[0;1mone\r\n\x1B[0m\r\n\r\n");
  EXPECT_EQ(bulletin.Text.Bytes(), "one\r\n\r\n");
}

}  // namespace
}  // namespace vosket

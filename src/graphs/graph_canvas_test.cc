#include "graphs/graph_canvas.h"

#include <gtest/gtest.h>

#include "output/bulletin_file.h"

namespace vosket {
namespace {

std::string Drawn(GraphForm form) {
  BulletinFile file;
  GraphCanvas canvas(file, form);
  canvas.Ansi("[2J");
  canvas.EndLine();
  canvas.Ansi("[31m");
  canvas.Text("ab");
  canvas.Repeat("\xDB", 3);
  canvas.Repeat("-", 0);
  canvas.EndLine();
  canvas.AnsiLine("[0m");
  canvas.Text("end");
  return file.Bytes();
}

TEST(GraphCanvas, AnsiFormKeepsTheSequencesAndTextFormDropsThem) {
  EXPECT_EQ(Drawn(GraphForm::Ansi), "\x1B[2J\r\n\x1B[31mab\xDB\xDB\xDB\r\n\x1B[0m\r\nend");
  // A line of sequences alone stays as an empty line, unless only the ANSI form has it.
  EXPECT_EQ(Drawn(GraphForm::Text), "\r\nab\xDB\xDB\xDB\r\nend");
}

TEST(GraphCanvas, PathsOfTheTwoForms) {
  EXPECT_EQ(GraphPath("TEXT\\BULLET7", GraphForm::Ansi), "TEXT\\BULLET7.ANS");
  EXPECT_EQ(GraphPath("TEXT\\BULLET7", GraphForm::Text), "TEXT\\BULLET7.ASC");
}

}  // namespace
}  // namespace vosket

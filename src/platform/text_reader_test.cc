#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

std::vector<std::string> AllLines(TextReader& reader) {
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(TextReader, SplitsLinesAtLfAndCrLf) {
  TextReader reader("first\r\nsecond\n\r\nlone\rcr\nlast");
  EXPECT_EQ(AllLines(reader),
            (std::vector<std::string>{"first", "second", "", "lone\rcr", "last"}));
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.Eof());
}

TEST(TextReader, LastLineCutOffAfterItsCrEndsThere) {
  // CDCFG.VSK of a disk that filled up between the CR and the LF.
  TextReader reader("D\r\nCDROM\r");
  EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"D", "CDROM"}));
}

TEST(TextReader, CutsLongLinesAndSkipsTheirRest) {
  const std::string longLine = std::string(255, 'a') + std::string(45, 'b');
  TextReader reader(longLine + "\r\nnext\r\n");
  EXPECT_EQ(AllLines(reader), (std::vector<std::string>{std::string(255, 'a'), "next"}));
}

TEST(TextReader, CtrlZEndsTheText) {
  TextReader reader("C:\\LIST.TXT\r\n\x1A\r\ngarbage");
  EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"C:\\LIST.TXT"}));
}

TEST(TextReader, ReadsWordsAcrossBlankLines) {
  TextReader reader("  12\t345\r\n\r\n\n  " + std::string(40, 'w') + " rest\nnext line\n");
  EXPECT_EQ(reader.ReadWord(), "12");
  EXPECT_EQ(reader.ReadWord(), "345");
  EXPECT_EQ(reader.ReadWord(), std::string(32, 'w'));
  reader.SkipLine();
  EXPECT_EQ(reader.ReadLine(), "next line");
  EXPECT_EQ(reader.ReadWord(), "");
  EXPECT_TRUE(reader.Eof());
}

TEST(TextReader, OpensFilesThroughTheResolver) {
  testing::TempDirectory dir(true);
  dir.WriteFile("VOSKET.CFG", "Y\r\n");
  TextReader reader = TextReader::Open("vosket.cfg");
  EXPECT_EQ(reader.DosPath(), "vosket.cfg");
  EXPECT_EQ(reader.ReadLine(), "Y");
  const RunError error = testing::ErrorOf([] { TextReader::Open("NUMS.CFG"); });
  EXPECT_EQ(error.Code, dos_error::kFileNotFound);
  EXPECT_EQ(error.Place, "opening NUMS.CFG");
}

}  // namespace
}  // namespace vosket

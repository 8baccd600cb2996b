#include "platform/files/text_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/process/run_error.h"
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

TEST(TextReader, StreamedFileHasTheSameLinesAcrossItsBlocks) {
  constexpr std::size_t kBlock = 65536;
  const std::string fill(kBlock - 4, 'f');
  const std::string longLine = std::string(kBlock, 'a') + "b";
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"first\r\nsecond\n\r\nlone\rcr\nlast", {"first", "second", "", "lone\rcr", "last"}},
      {"D\r\nCDROM\r", {"D", "CDROM"}},
      {"", {}},
      {"\r", {""}},
      // A CR as the last byte of a block, its LF the first of the next.
      {"xy\n" + fill + "\r\nnext\r\n", {"xy", fill.substr(0, 255), "next"}},
      {"abc\n" + std::string(kBlock - 5, 'g') + "\r", {"abc", std::string(255, 'g')}},
      {"ab\n" + std::string(kBlock - 3, '\n') + "z",
       [&] {
         std::vector<std::string> lines{"ab"};
         lines.insert(lines.end(), kBlock - 3, "");
         lines.emplace_back("z");
         return lines;
       }()},
      {longLine + "\nafter", {longLine.substr(0, 255), "after"}},
      {std::string(254, 'c') + "\r\n" + std::string(255, 'd') + "\r\n",
       {std::string(254, 'c'), std::string(255, 'd')}},
      {"one\r\n" + std::string(kBlock, 'h') + "\x1A\r\ngarbage", {"one", std::string(255, 'h')}},
  };
  testing::TempDirectory dir(true);
  for (const auto& c : cases) {
    dir.WriteFile("SM.TXT", c.bytes);
    TextReader streamed = TextReader::Stream("sm.txt");
    EXPECT_EQ(AllLines(streamed), c.lines) << c.bytes.size();
    EXPECT_EQ(streamed.ReadLine(), "");
    TextReader whole(c.bytes);
    EXPECT_EQ(AllLines(whole), c.lines) << c.bytes.size();
  }
  dir.WriteFile("VOSKET.CFG", "Y\r\n" + std::string(kBlock - 6, ' ') + "\r\n 250 x\r\nnext\r\n");
  TextReader words = TextReader::Stream("VOSKET.CFG");
  EXPECT_EQ(words.ReadLine(), "Y");
  EXPECT_EQ(words.ReadWord(), "250");
  words.SkipLine();
  EXPECT_EQ(words.ReadLine(), "next");
  EXPECT_TRUE(words.Eof());
  EXPECT_EQ(testing::ErrorOf([] { TextReader::Stream("NUMS.CFG"); }).Code,
            dos_error::kFileNotFound);
}

TEST(TextReader, StreamedFileIsReadNoFurtherThanItsLinesAreTaken) {
  testing::TempDirectory dir(true);
  // Far more than any reader could hold, and nothing on the disk beyond its
  // first lines: one that read on would take hours or run out of memory.
  dir.WriteFile("SM.TXT", "First line\r\nSecond line\r\n");
  std::error_code cannot;
  std::filesystem::resize_file(dir.Path() / "SM.TXT", std::uintmax_t{1} << 36, cannot);
  if (cannot)
    GTEST_SKIP() << "the file system holds no sparse file of 64 GiB: " << cannot.message();
  TextReader reader = TextReader::Stream("SM.TXT");
  EXPECT_EQ(reader.ReadLine(), "First line");
  EXPECT_EQ(reader.ReadLine(), "Second line");
  EXPECT_FALSE(reader.Eof());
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

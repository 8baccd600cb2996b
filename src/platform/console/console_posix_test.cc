#include <gtest/gtest.h>

#include <string>

#include "platform/console/console.h"
#include "platform/console/console_pipes.h"

namespace vosket {
namespace {

TEST(PipedPosixConsole, ReadsLongInputInPieces) {
  testing::ConsolePipes pipes;
  const std::string longLine(10000, 'x');
  auto console = pipes.Make();
  // More than a pipe holds at once would block the writer, so feed it line by line.
  for (int i = 0; i < 3; ++i) {
    pipes.Type(longLine + "\n");
    EXPECT_EQ(console->ReadKey(), 'x');
  }
  pipes.Type(longLine);
  pipes.EndInput();
  EXPECT_EQ(console->ReadLine(), longLine);
}

}  // namespace
}  // namespace vosket

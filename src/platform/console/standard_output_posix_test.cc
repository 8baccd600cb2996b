/*
 * Checks the escape test on a pseudo-terminal and a pipe under three settings of NO_COLOR, then
 * that a write reaches the pipe byte for byte.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/console/standard_output.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;

TEST(StandardOutput, EscapesOnlyForATerminalWithoutNoColor) {
  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  // This end of the pseudo-terminal plays the screen; it can be opened only after grantpt and
  // unlockpt.
  const int screen = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(screen, 0);
  {
    ScopedEnvironment unset("NO_COLOR", std::nullopt);
    EXPECT_TRUE(DescriptorTakesEscapes(screen));
    EXPECT_FALSE(DescriptorTakesEscapes(pipeEnds[1]));
  }
  {
    ScopedEnvironment empty("NO_COLOR", "");
    EXPECT_TRUE(DescriptorTakesEscapes(screen));
  }
  {
    ScopedEnvironment set("NO_COLOR", "1");
    EXPECT_FALSE(DescriptorTakesEscapes(screen));
  }
  WriteDescriptor(pipeEnds[1], "\xE2\x95\x94\x1b[0m\n");
  ::close(pipeEnds[1]);
  char buffer[16] = {};
  // Three bytes of UTF-8, four of escape sequence and the line feed make 8; the rest of the zeroed
  // buffer ends the string.
  EXPECT_EQ(::read(pipeEnds[0], buffer, sizeof buffer), 8);
  EXPECT_EQ(std::string(buffer), "\xE2\x95\x94\x1b[0m\n");
  for (const int fd : {pipeEnds[0], terminal, screen}) ::close(fd);
}

}  // namespace
}  // namespace vosket

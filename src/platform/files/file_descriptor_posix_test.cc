/*
 * Checks, on real descriptors of /dev/null, that a FileDescriptor closes what it holds exactly
 * when it should. Each test keeps the raw number and asks the host about it afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_descriptor.h"

namespace vosket {
namespace {

// Only EBADF means the number is closed. The answer holds while nothing else opens a file, since
// the host gives out the lowest free number again.
bool IsOpenOnTheHost(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

int OpenNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(FileDescriptor, ClosesWhenItGoes) {
  int raw = -1;
  {
    const FileDescriptor fd(OpenNull());
    raw = fd.Get();
    ASSERT_TRUE(fd.IsOpen());
    EXPECT_TRUE(IsOpenOnTheHost(raw));
  }
  EXPECT_FALSE(IsOpenOnTheHost(raw));
}

TEST(FileDescriptor, MovingHandsItOverOnce) {
  FileDescriptor first(OpenNull());
  const int raw = first.Get();
  FileDescriptor second = std::move(first);
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state matters
  EXPECT_EQ(second.Get(), raw);

  FileDescriptor third(OpenNull());
  const int replaced = third.Get();
  third = std::move(second);
  EXPECT_EQ(third.Get(), raw);
  // Move assignment closes what the target held before taking over.
  EXPECT_FALSE(IsOpenOnTheHost(replaced));
  EXPECT_TRUE(IsOpenOnTheHost(raw));
}

TEST(FileDescriptor, CloseIsFinal) {
  FileDescriptor fd(OpenNull());
  const int raw = fd.Get();
  EXPECT_TRUE(fd.Close());
  EXPECT_FALSE(fd.IsOpen());
  EXPECT_FALSE(IsOpenOnTheHost(raw));
  // With nothing left to close, a second Close succeeds without a system call.
  EXPECT_TRUE(fd.Close());
  EXPECT_FALSE(FileDescriptor().IsOpen());
  EXPECT_FALSE(FileDescriptor(-1).IsOpen());
}

}  // namespace
}  // namespace vosket

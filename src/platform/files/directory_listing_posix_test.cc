#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/files/files.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

// Two names that differ only in case, and a name that is not UTF-8, stand side by side on
// a POSIX file system.
TEST(ListDirectory, NamesSortedAndKeyedByTheirUpperCase) {
  testing::TempDirectory dir(true);
  dir.WriteFile("D/b.txt", "");
  dir.WriteFile("D/B.TXT", "");
  dir.WriteFile("D/.hidden", "");
  dir.WriteFile("D/a\x84", "");
  const auto listing = ListDirectory("D");
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->Names, (std::set<std::string>{".hidden", "B.TXT", "a\x84", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.at("B.TXT"),
            (std::vector<std::string>{"B.TXT", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.count("A\x84"), 1U);
  EXPECT_EQ(ListDirectory("D/b.txt"), nullptr);
  EXPECT_EQ(ListDirectory("MISSING"), nullptr);
}

/// No descriptor left to open, for the life of the object: the process's
/// limit of them brought down to a few beyond those open, and those taken.
class NoDescriptorLeft {
 public:
  NoDescriptorLeft() {
    ::getrlimit(RLIMIT_NOFILE, &kept_);
    const int probe = ::open("/dev/null", O_RDONLY);
    rlimit few = kept_;
    few.rlim_cur = static_cast<rlim_t>(probe) + 8;
    ::close(probe);
    if (few.rlim_cur < kept_.rlim_cur) ::setrlimit(RLIMIT_NOFILE, &few);
    for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY)) {
      taken_.push_back(fd);
    }
  }
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;
  ~NoDescriptorLeft() {
    for (const int fd : taken_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &kept_);
  }

 private:
  rlimit kept_{};
  std::vector<int> taken_;
};

// Words running side by side may hold every descriptor for a moment; a
// directory that cannot be opened then is no missing directory, whose files
// FO would take offline, but a limit of the host, which the run meets again
// with the word alone.
TEST(ListDirectory, WithNoDescriptorLeftIsRuntimeError4NotAnEmptyDirectory) {
  testing::TempDirectory dir(true);
  dir.WriteFile("FILES/GAME.ZIP", "z");
  {
    const NoDescriptorLeft full;
    EXPECT_EQ(testing::ErrorOf([] { ListDirectory("FILES"); }).Code, dos_error::kTooManyOpenFiles);
    EXPECT_EQ(testing::ErrorOf([] { FileExists("FILES\\*.ZIP"); }).Code,
              dos_error::kTooManyOpenFiles);
    EXPECT_EQ(testing::ErrorOf([] { DirectorySearch().FileExists("FILES\\GAME.ZIP"); }).Code,
              dos_error::kTooManyOpenFiles);
  }
  EXPECT_TRUE(FileExists("FILES\\*.ZIP"));
  EXPECT_TRUE(DirectorySearch().FileExists("FILES\\GAME.ZIP"));
}

}  // namespace
}  // namespace vosket

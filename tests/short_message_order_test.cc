// SM writes two records into files the BBS holds open: the message into
// SHORTMSG.DAT, then the waiting flag into the user's record. Each is flushed
// before the word ends, and a signal that ends the run finds both or neither.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo_bbs.h"
#include "driver/driver.h"
#include "platform/files/fault_seam.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "platform/process/run_signals.h"
#include "support/board_tree.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

/// True when the host path names the file, in whatever case the board spells it.
bool Names(const std::string& hostPath, std::string_view fileName) {
  if (hostPath.size() < fileName.size()) return false;
  const std::string_view end = std::string_view(hostPath).substr(hostPath.size() - fileName.size());
  return std::equal(end.begin(), end.end(), fileName.begin(), fileName.end(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == b;
  });
}

/// Lets every operation run and keeps what was asked, or sends the process
/// SIGTERM as it flushes the file whose name ends as given.
class WatchedOperations final : public FaultSeam {
 public:
  explicit WatchedOperations(std::string signalAtFlushOf = {})
      : signalAtFlushOf_(std::move(signalAtFlushOf)) {
    InstallFaultSeam(this);
  }
  WatchedOperations(const WatchedOperations&) = delete;
  WatchedOperations& operator=(const WatchedOperations&) = delete;
  ~WatchedOperations() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    Seen.emplace_back(operation, hostPath);
    if (operation == FileOperation::Flush && !signalAtFlushOf_.empty() &&
        Names(hostPath, signalAtFlushOf_)) {
      ::kill(::getpid(), SIGTERM);
    }
    return std::nullopt;
  }

  std::vector<std::pair<FileOperation, std::string>> Seen;

 private:
  std::string signalAtFlushOf_;
};

const std::vector<std::string> kSendWords = {"SM:5,3"};

/// SM on a fresh copy of the demo board in the current directory.
int SendOnThisThread() {
  MemoryConsole console;
  SetWorkThreads(1);
  try {
    const int code = RunVosket(kSendWords, console);
    SetWorkThreads(0);
    return code;
  } catch (const RunError& error) {
    SetWorkThreads(0);
    return error.Code;
  }
}

BoardTree SentBoard() {
  const DemoBbs demo;
  const TempDirectory dir(true);
  WriteTree(dir.Path(), ReadTree(demo.Root()));
  EXPECT_EQ(SendOnThisThread(), 0);
  return ReadTree(dir.Path());
}

TEST(ShortMessageOrder, TheFlagIsFlushedAfterTheMessage) {
  const DemoBbs demo;
  const TempDirectory dir(true);
  WriteTree(dir.Path(), ReadTree(demo.Root()));
  WatchedOperations watched;
  ASSERT_EQ(SendOnThisThread(), 0);

  std::optional<std::size_t> messageFlush;
  std::optional<std::size_t> flagWrite;
  std::optional<std::size_t> flagFlush;
  for (std::size_t i = 0; i < watched.Seen.size(); ++i) {
    const auto& [operation, path] = watched.Seen[i];
    if (operation == FileOperation::Flush && Names(path, "SHORTMSG.DAT")) messageFlush = i;
    if (operation == FileOperation::Write && Names(path, "USERS.DAT")) flagWrite = i;
    if (operation == FileOperation::Flush && Names(path, "USERS.DAT")) flagFlush = i;
  }
  ASSERT_TRUE(messageFlush && flagWrite);
  EXPECT_LT(*messageFlush, *flagWrite);
  ASSERT_TRUE(flagFlush) << "the waiting flag in USERS.DAT is never flushed";
  EXPECT_GT(*flagFlush, *flagWrite);
}

TEST(ShortMessageOrder, ASignalBetweenTheTwoRecordsFindsBothWritten) {
  const BoardTree sent = SentBoard();
  const DemoBbs demo;
  const BoardTree before = ReadTree(demo.Root());
  const TempDirectory dir;
  WriteTree(dir.Path(), before);

  const std::string board = dir.Path().string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(board.c_str()) != 0) ::_exit(120);
    InstallRunSignals();
    // SIGTERM arrives as the message is flushed, before the flag is written.
    const WatchedOperations watched("SHORTMSG.DAT");
    SendOnThisThread();
    ::_exit(121);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not ended by the signal: " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  const BoardTree after = ReadTree(dir.Path());
  for (const std::string file : {"DATA/SHORTMSG.DAT", "DATA/USERS.DAT"}) {
    ASSERT_TRUE(after.contains(file) && sent.contains(file)) << file;
    EXPECT_TRUE(after.at(file) == sent.at(file)) << file << " is not as SM writes it";
  }
  EXPECT_TRUE(after == sent) << "the signal left the board other than as SM leaves it";
}

}  // namespace
}  // namespace vosket::testing

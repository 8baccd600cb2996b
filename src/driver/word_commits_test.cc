#include "driver/word_commits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "driver/recorded_console.h"
#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

/// Fails one step (a flush or a rename) of one file, chosen by its name.
class OneFileFails final : public FaultSeam {
 public:
  OneFileFails(std::string name, FileOperation step, bool unnamedFiles)
      : name_(std::move(name)), step_(step), unnamedFiles_(unnamedFiles) {
    InstallFaultSeam(this);
  }
  OneFileFails(const OneFileFails&) = delete;
  OneFileFails& operator=(const OneFileFails&) = delete;
  ~OneFileFails() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (operation == step_ && !name_.empty() &&
        (hostPath.ends_with("/" + name_) || hostPath.ends_with("\\" + name_))) {
      return dos_error::kDiskWrite;
    }
    return std::nullopt;
  }
  [[nodiscard]] bool UnnamedFiles() const override { return unnamedFiles_; }

 private:
  std::string name_;
  FileOperation step_;
  bool unnamedFiles_;
  std::mutex mutex_;
};

std::string NameOf(std::size_t file) { return "F" + std::to_string(file) + ".TXT"; }

/// What became of a word's files: which hold their new content, what text
/// was shown, and the error.
struct Outcome {
  std::string NewFiles;
  std::string Text;
  std::optional<int> Error;
};

/// The board: every file has an old version, which a file that fails keeps.
void WriteOldFiles(const testing::TempDirectory& dir, std::size_t files) {
  for (std::size_t file = 1; file <= files; ++file) dir.WriteFile("TEXT/" + NameOf(file), "old");
}

std::string FilesWithNewContent(const testing::TempDirectory& dir, std::size_t files) {
  std::string names;
  std::size_t run = 0;
  for (std::size_t file = 1; file <= files + 1; ++file) {
    const bool isNew = file <= files && dir.ReadFile("TEXT/" + NameOf(file)) == "new";
    if (isNew) ++run;
    if (!isNew && run > 0) {
      names += (names.empty() ? "" : " ") + std::to_string(file - run);
      if (run > 1) names += "-" + std::to_string(file - 1);
      run = 0;
    }
  }
  return names.empty() ? "none" : names;
}

/// The word: it says each file it writes, then writes and commits it.
void CommitFiles(Console& screen, std::size_t files) {
  for (std::size_t file = 1; file <= files; ++file) {
    screen.WriteLine(std::to_string(file));
    AtomicOutputFile out = AtomicOutputFile::Create("TEXT\\" + NameOf(file));
    out.Write("new");
    out.Commit();
  }
}

/// On the run's own thread: the text goes straight to the console.
Outcome KeptForm(std::size_t files) {
  const testing::TempDirectory dir(true);
  WriteOldFiles(dir, files);
  MemoryConsole console;
  Outcome outcome;
  std::vector<std::string> directories;
  try {
    KeptCommits commits;
    {
      const CommitTaker::Use use(commits);
      CommitFiles(console, files);
    }
    commits.Finish(directories);
  } catch (const RunError& error) {
    outcome.Error = error.Code;
  }
  outcome.NewFiles = FilesWithNewContent(dir, files);
  outcome.Text = console.Text();
  return outcome;
}

/// On a thread of its own: the text is kept, and shown once the run has put
/// the files in place, up to where the failing file's group ended.
Outcome WaitingForm(std::size_t files) {
  const testing::TempDirectory dir(true);
  WriteOldFiles(dir, files);
  RecordedConsole screen(false);
  WaitingCommits commits(screen, [] { return false; });
  {
    const CommitTaker::Use use(commits);
    CommitFiles(screen, files);
  }
  commits.FlushNow();
  Outcome outcome;
  MemoryConsole console;
  try {
    commits.PutInPlace();
    screen.Replay(console);
  } catch (const RunError& error) {
    outcome.Error = error.Code;
    const std::optional<std::size_t> mark = commits.FailedTextMark();
    if (mark) {
      screen.Replay(console, *mark);
    } else {
      screen.Replay(console);
    }
  }
  outcome.NewFiles = FilesWithNewContent(dir, files);
  outcome.Text = console.Text();
  return outcome;
}

std::string Lines(std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t line = first; line <= last; ++line) text += std::to_string(line) + "\n";
  return text;
}

TEST(WordCommits, BothFormsPutTheSameFilesInPlaceAndShowTheSameText) {
  if (!CommitsMayWait()) {
    GTEST_SKIP() << "each file is put in place at its commit here, so no word's commits wait";
  }
  constexpr std::size_t kGroup = 64;
  const struct {
    std::size_t Files;
    std::size_t Failing;  // 0: none
    FileOperation Step;
    bool UnnamedFiles;
    std::string NewFiles;
    std::size_t TextLines;
  } cases[] = {
      {kGroup - 1, 0, FileOperation::Flush, true, "1-63", kGroup - 1},
      {kGroup, 0, FileOperation::Flush, true, "1-64", kGroup},
      {kGroup + 1, 0, FileOperation::Flush, true, "1-65", kGroup + 1},
      {2 * kGroup, 0, FileOperation::Flush, true, "1-128", 2 * kGroup},
      // A file that fails in the first group stops the word as the group
      // goes in place: the files before it are in place, the text up to there.
      {kGroup + 1, 10, FileOperation::Flush, true, "1-9", kGroup},
      {kGroup + 1, 10, FileOperation::Rename, true, "1-9", kGroup},
      // In the last group, which goes in place as the word ends: all the text.
      {kGroup + 1, kGroup + 1, FileOperation::Flush, true, "1-64", kGroup + 1},
      // The last of a group: the text up to where that group went in place.
      {2 * kGroup, kGroup, FileOperation::Rename, true, "1-63", kGroup},
      {2 * kGroup, kGroup + 1, FileOperation::Flush, true, "1-64", 2 * kGroup},
      {2 * kGroup, 2 * kGroup, FileOperation::Rename, true, "1-127", 2 * kGroup},
      // Without unnamed files each file has a name of its own and goes in
      // place at once, after those before it.
      {3, 0, FileOperation::Flush, false, "1-3", 3},
      {3, 2, FileOperation::Flush, false, "1", 2},
      {3, 2, FileOperation::Rename, false, "1", 2},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.Files) + " files, file " + std::to_string(c.Failing) +
                             " failing" + (c.UnnamedFiles ? "" : ", no unnamed files");
    const OneFileFails seam(c.Failing == 0 ? "" : NameOf(c.Failing), c.Step, c.UnnamedFiles);
    const Outcome kept = KeptForm(c.Files);
    const Outcome waiting = WaitingForm(c.Files);
    EXPECT_EQ(kept.NewFiles, c.NewFiles) << name;
    EXPECT_EQ(kept.Text, Lines(1, c.TextLines)) << name;
    EXPECT_EQ(kept.Error.has_value(), c.Failing != 0) << name;
    EXPECT_EQ(waiting.NewFiles, kept.NewFiles) << name;
    EXPECT_EQ(waiting.Text, kept.Text) << name;
    EXPECT_EQ(waiting.Error, kept.Error) << name;
  }
}

TEST(WordCommits, AWordLetGoKeepsNoneOfItsFiles) {
  const testing::TempDirectory dir(true);
  WriteOldFiles(dir, 3);
  RecordedConsole screen(false);
  {
    WaitingCommits commits(screen, [] { return false; });
    const CommitTaker::Use use(commits);
    CommitFiles(screen, 2);
    // The run lets the word go as it asks for room; it runs on to its end.
    commits.PutTakenInPlace();
    CommitFiles(screen, 3);
  }
  EXPECT_EQ(FilesWithNewContent(dir, 3), "none");
  EXPECT_EQ(dir.ListNames("TEXT"), "F1.TXT F2.TXT F3.TXT");
}

TEST(WordCommits, AWordThatStopsOnItsOwnErrorKeepsWhatItCommittedBefore) {
  const testing::TempDirectory dir(true);
  WriteOldFiles(dir, 3);
  MemoryConsole console;
  {
    KeptCommits commits;
    const CommitTaker::Use use(commits);
    CommitFiles(console, 2);
    // The word stops here, as on a runtime error: its earlier commits stand.
  }
  EXPECT_EQ(FilesWithNewContent(dir, 3), "1-2");
}

}  // namespace
}  // namespace vosket

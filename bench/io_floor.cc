// io-floor PLAN: the least input and output a run of Vosket must do, for
// bench/run to measure beside the run. PLAN holds one step a line, each path
// relative to the working directory (the board):
//
//   read PATH                   a file the run reads: read whole, once
//   open PATH                   a file the run opens and reads nothing of
//   replace SIZE PATH           a file the run replaces: SIZE bytes anew
//   patch OFFSET LENGTH PATH    bytes the run writes in place in a file
//   append LENGTH PATH          bytes the run adds at the end of a file
//
// It is the fastest way that still never shows a half-written file: every
// input read and every replacement written to a temporary beside its file,
// on several threads, each written file flushed with fsync and its result
// checked; then every temporary renamed over its file, then each directory
// that got a new file flushed once. The bytes written are filler: the floor
// is a measure, run on a board of its own. On a failure it says what failed,
// removes its temporaries and exits 1.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

enum class Kind { Read, Open, Replace, Patch, Append };

struct Step {
  Kind What = Kind::Read;
  std::string Path;
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;
  /// The temporary of a replacement, once it exists and until it is renamed.
  std::string Temporary;
  /// Empty, or what failed.
  std::string Failure;
};

constexpr std::size_t kBlock = std::size_t{1} << 20;

/// What failed, with the system's reason for the last call.
std::string Failed(const std::string& call, const std::string& path) {
  return call + " " + path + ": " + std::error_code(errno, std::generic_category()).message();
}

/// A file descriptor that is closed on every path.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  [[nodiscard]] int Get() const { return descriptor_; }
  /// Closes now, for the result of a written file's close.
  bool Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

void ReadWhole(Step& step, std::vector<char>& buffer) {
  const Descriptor file(::open(step.Path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    step.Failure = Failed("open", step.Path);
    return;
  }
  if (step.What == Kind::Open) return;
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer.data(), buffer.size());
    if (got == 0) return;
    if (got < 0 && errno != EINTR) {
      step.Failure = Failed("read", step.Path);
      return;
    }
  }
}

/// Writes `length` bytes of filler at `offset`, then flushes the file to the disk.
bool WriteAndFlush(Descriptor& file, std::uint64_t offset, std::uint64_t length,
                   const std::string& path, std::string& failure) {
  static const std::vector<char> kFiller(kBlock, '.');
  while (length > 0) {
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(length, kFiller.size()));
    const ssize_t put = ::pwrite(file.Get(), kFiller.data(), part, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failure = Failed("write", path);
      return false;
    }
    offset += static_cast<std::uint64_t>(put);
    length -= static_cast<std::uint64_t>(put);
  }
  if (::fsync(file.Get()) != 0) {
    failure = Failed("fsync", path);
    return false;
  }
  if (!file.Close()) {
    failure = Failed("close", path);
    return false;
  }
  return true;
}

void WriteTemporary(Step& step) {
  std::string name = step.Path + ".floor-XXXXXX";
  Descriptor file(::mkstemp(name.data()));
  if (file.Get() < 0) {
    step.Failure = Failed("mkstemp", name);
    return;
  }
  step.Temporary = name;
  WriteAndFlush(file, 0, step.Length, name, step.Failure);
}

/// Writes in place at the step's offset, or at the end of the file for an append.
void WriteInPlace(Step& step) {
  Descriptor file(::open(step.Path.c_str(), O_WRONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    step.Failure = Failed("open", step.Path);
    return;
  }
  if (step.What == Kind::Append) {
    const off_t end = ::lseek(file.Get(), 0, SEEK_END);
    if (end < 0) {
      step.Failure = Failed("lseek", step.Path);
      return;
    }
    step.Offset = static_cast<std::uint64_t>(end);
  }
  WriteAndFlush(file, step.Offset, step.Length, step.Path, step.Failure);
}

/// Does every step, on as many threads as there are cores, at most eight.
void DoSteps(std::vector<Step>& steps) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&steps, &next] {
    std::vector<char> buffer(kBlock);
    for (std::size_t at = next++; at < steps.size(); at = next++) {
      Step& step = steps[at];
      switch (step.What) {
        case Kind::Read:
        case Kind::Open:
          ReadWhole(step, buffer);
          break;
        case Kind::Replace:
          WriteTemporary(step);
          break;
        case Kind::Patch:
        case Kind::Append:
          WriteInPlace(step);
          break;
      }
    }
  };
  const std::size_t count = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::jthread> workers;
  for (std::size_t made = 0; made < std::min(count, steps.size()); ++made) {
    workers.emplace_back(worker);
  }
}

/// Renames every temporary over its file, then flushes each directory once.
bool RenameAndFlushDirectories(std::vector<Step>& steps) {
  std::set<std::string> directories;
  for (Step& step : steps) {
    if (step.What != Kind::Replace) continue;
    if (::rename(step.Temporary.c_str(), step.Path.c_str()) != 0) {
      std::cerr << "io-floor: " << Failed("rename", step.Temporary) << '\n';
      return false;
    }
    step.Temporary.clear();
    const std::string parent = std::filesystem::path(step.Path).parent_path().string();
    directories.insert(parent.empty() ? "." : parent);
  }
  for (const std::string& directory : directories) {
    const Descriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Get() < 0 || ::fsync(handle.Get()) != 0) {
      std::cerr << "io-floor: " << Failed("fsync", directory) << '\n';
      return false;
    }
  }
  return true;
}

bool ReadPlan(const char* name, std::vector<Step>& steps) {
  std::ifstream plan(name);
  if (!plan) {
    std::cerr << "io-floor: cannot read the plan " << name << '\n';
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(plan, line); ++number) {
    std::istringstream fields(line);
    std::string word;
    Step step;
    fields >> word;
    if (word == "read") {
      step.What = Kind::Read;
    } else if (word == "open") {
      step.What = Kind::Open;
    } else if (word == "replace") {
      step.What = Kind::Replace;
      fields >> step.Length;
    } else if (word == "patch") {
      step.What = Kind::Patch;
      fields >> step.Offset >> step.Length;
    } else if (word == "append") {
      step.What = Kind::Append;
      fields >> step.Length;
    } else {
      fields.setstate(std::ios::failbit);
    }
    std::getline(fields >> std::ws, step.Path);
    if (!fields || step.Path.empty()) {
      std::cerr << "io-floor: line " << number << " of the plan is not a step: " << line << '\n';
      return false;
    }
    steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: io-floor PLAN\n";
    return 2;
  }
  std::vector<Step> steps;
  if (!ReadPlan(argv[1], steps)) return 2;
  DoSteps(steps);
  bool done = true;
  for (const Step& step : steps) {
    if (!step.Failure.empty()) {
      std::cerr << "io-floor: " << step.Failure << '\n';
      done = false;
    }
  }
  if (done) done = RenameAndFlushDirectories(steps);
  if (!done) {
    for (const Step& step : steps) {
      if (!step.Temporary.empty()) ::unlink(step.Temporary.c_str());
    }
    return 1;
  }
  return 0;
}

#include "support/bbs_meanwhile.h"

#include <fstream>
#include <ios>
#include <stdexcept>
#include <utility>

namespace vosket::testing {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

/// The upper-cased name of a host path's file.
std::string UpperName(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of("/\\");
  return Upper(slash == std::string::npos ? hostPath : hostPath.substr(slash + 1));
}

}  // namespace

BbsWritesMeanwhile::BbsWritesMeanwhile(const std::string& fileName,
                                       std::function<void(const std::string& hostPath)> bbs)
    : upperName_(Upper(fileName)), bbs_(std::move(bbs)) {
  InstallFaultSeam(this);
}

BbsWritesMeanwhile::~BbsWritesMeanwhile() { InstallFaultSeam(nullptr); }

std::optional<int> BbsWritesMeanwhile::Before(FileOperation operation,
                                              const std::string& hostPath) {
  if (operation != FileOperation::Write || wrote_) return std::nullopt;
  if (UpperName(hostPath) != upperName_) return std::nullopt;
  const std::lock_guard<std::mutex> guard(mutex_);
  if (!wrote_) {
    bbs_(hostPath);
    wrote_ = true;
  }
  return std::nullopt;
}

BbsWritesAfterReads::BbsWritesAfterReads(
    const std::string& fileName,
    std::function<void(const std::string& hostPath, std::uint64_t readSoFar)> bbs)
    : upperName_(Upper(fileName)), bbs_(std::move(bbs)) {
  InstallIoWatch(this);
}

BbsWritesAfterReads::~BbsWritesAfterReads() { InstallIoWatch(nullptr); }

void BbsWritesAfterReads::Read(const std::string& hostPath, std::size_t bytes) {
  if (UpperName(hostPath) != upperName_) return;
  const std::lock_guard<std::mutex> guard(mutex_);
  read_ += bytes;
  bbs_(hostPath, read_);
}

void WriteInPlace(const std::filesystem::path& file, std::size_t offset, std::string_view bytes) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write into " + file.string());
}

void AppendTo(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot append to " + file.string());
}

}  // namespace vosket::testing

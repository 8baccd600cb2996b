#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/process/threads.h"

namespace vosket::testing {

/// Refuses the thread starts for which `refused(start)` holds (each start
/// numbered from 0) as a system at its limit would, lets every other one
/// run, and counts them all; installed for the life of the object.
class RefusedThreadStarts final : public ThreadStartSeam {
 public:
  explicit RefusedThreadStarts(std::function<bool(std::size_t)> refused = {})
      : refused_(std::move(refused)) {
    InstallThreadStartSeam(this);
  }
  RefusedThreadStarts(const RefusedThreadStarts&) = delete;
  RefusedThreadStarts& operator=(const RefusedThreadStarts&) = delete;
  ~RefusedThreadStarts() override { InstallThreadStartSeam(nullptr); }

  bool Refuses(std::size_t start) override {
    ++starts_;
    const bool refuse = refused_ && refused_(start);
    if (refuse) ++refusals_;
    return refuse;
  }

  /// The starts asked for so far, and how many of them were refused.
  [[nodiscard]] std::size_t Starts() const { return starts_; }
  [[nodiscard]] std::size_t Refusals() const { return refusals_; }

 private:
  std::function<bool(std::size_t)> refused_;
  std::atomic<std::size_t> starts_ = 0;
  std::atomic<std::size_t> refusals_ = 0;
};

/// Every start refused: no thread can start at all.
inline bool EveryStart(std::size_t /*start*/) { return true; }

}  // namespace vosket::testing

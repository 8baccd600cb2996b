#include "platform/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include "platform/run_signals.h"

namespace vosket {

namespace {

std::atomic<unsigned> gWorkThreads = 0;

}  // namespace

unsigned WorkThreads() {
  const unsigned chosen = gWorkThreads;
  return chosen != 0 ? chosen : std::max(1U, std::thread::hardware_concurrency());
}

void SetWorkThreads(unsigned threads) { gWorkThreads = threads; }

void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = std::min<std::size_t>(WorkThreads(), parts);
  if (threads <= 1) {
    for (std::size_t part = 0; part < parts; ++part) work(part);
    return;
  }
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> failed = false;
  std::vector<std::exception_ptr> errors(parts);
  // A part once taken always runs, so every part below a failing one runs
  // and the lowest error is among those seen.
  const auto takeParts = [&] {
    while (!failed) {
      const std::size_t part = next++;
      if (part >= parts) return;
      try {
        work(part);
      } catch (...) {
        errors[part] = std::current_exception();
        failed = true;
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t helper = 1; helper < threads; ++helper) {
      helpers.emplace_back([&] {
        const EndingSignalsHeld held;
        takeParts();
      });
    }
    takeParts();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace vosket

// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/process/threads.h"

namespace vosket {

/// Starts `body` on a new thread of the host, with a stack of `stackBytes`
/// and the signal mask of the calling thread, and takes `body` over; none,
/// with `body` left as it was, when the system cannot start one.
SystemThread* StartSystemThread(std::unique_ptr<std::function<void()>>& body,
                                std::size_t stackBytes) noexcept;

}  // namespace vosket

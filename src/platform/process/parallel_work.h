#pragma once

#include <cstddef>
#include <functional>

namespace vosket {

/// The one setting of how many threads the run may use: at most this many
/// words side by side, and as many helpers for the work inside them. The
/// CPUs the process may use (CpusAllowed), unless SetWorkThreads chose a
/// number; 1 does everything on the calling thread, in order, and starts no
/// thread at all.
unsigned WorkThreads();
/// 0 goes back to the CPUs the process may use.
/// The number chosen before, 0 for the default.
unsigned SetWorkThreads(unsigned threads);

/// Calls work(part) for every part from 0 to parts - 1, on up to
/// WorkThreads() threads (the calling thread one of them), and returns when
/// all have returned. A part that throws stops the parts not yet begun; the
/// exception of the lowest part that threw is rethrown, the one that a run
/// on one thread, part after part, would have met first. Where no helper can
/// start, the calling thread takes every part itself.
void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& work);

/// Runs `task` on a helper thread, soon, and returns at once (on one thread,
/// or where no helper can start, it runs it now): for work whose end no one
/// waits for but the program's own end, which waits for it. `task` throws
/// nothing.
void RunBeside(const std::function<void()>& task);
/// Waits until every task of RunBeside has run (a replaced file closed,
/// and its blocks freed).
void WaitForWorkBeside();

}  // namespace vosket

#pragma once

#include <filesystem>

namespace vosket::testing {

/// True where a run lists a folder it writes into once: where the folder's
/// times give a change made after they were read a time of its own, even
/// within one tick of the system's clock, so that the listing kept takes in
/// the run's own changes (on Windows, whose lookups list no folder, always).
/// Tries it with a few files in `directory`, which it removes again.
bool FoldersAreListedOnce(const std::filesystem::path& directory);

/// Waits until a folder's last change is older than the system's clock
/// tick, as the folders of a board are when a run begins.
void LetTimesSettle();

}  // namespace vosket::testing

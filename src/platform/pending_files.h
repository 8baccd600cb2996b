// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <optional>
#include <string>

#include "platform/file_descriptor.h"

namespace vosket {

// The new content of files that a batch holds, written but not yet put in
// place, by host path. A word that reads such a file after the word that
// wrote it (FL reading the lists FO has just made) reads the new content,
// as it would once the batch were in place; the words that run meanwhile
// read nothing another chain of words writes.

/// The unnamed file open as `fd` is the new content of `hostPath` from now on.
void AddPendingFile(const std::string& hostPath, int fd);
/// ... no longer: it has its name, or is gone. Only this file's entry goes.
void RemovePendingFile(const std::string& hostPath, int fd) noexcept;
/// A descriptor of its own (its own offset) for the new content of
/// `hostPath`; none when no batch holds one. A descriptor that is not open,
/// with errno set, when the content could not be opened.
std::optional<FileDescriptor> OpenPendingFile(const std::string& hostPath);

}  // namespace vosket

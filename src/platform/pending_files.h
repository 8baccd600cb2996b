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

/// The file open as `fd` is the new content of `hostPath` from now on; it
/// has no name yet, or the temporary name `temporaryPath`.
void AddPendingFile(const std::string& hostPath, int fd, const std::string& temporaryPath = {});
/// ... no longer: it has its name, or is gone. Only this file's entry goes.
void RemovePendingFile(const std::string& hostPath, int fd) noexcept;
/// A descriptor of its own (its own offset) for the new content of
/// `hostPath`, opened again through /proc, or by its temporary name where
/// there is no /proc; none when no batch holds one. A descriptor that is not
/// open, with errno set, when the content could not be opened.
std::optional<FileDescriptor> OpenPendingFile(const std::string& hostPath);

/// True when a file without a name can be opened again as pending content.
bool UnnamedPendingFilesOpen();

}  // namespace vosket

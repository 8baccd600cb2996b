// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include "platform/files/file_descriptor.h"

namespace vosket {

/// Closes `fd` on a helper thread, soon. A replaced file held open across
/// the rename that replaces it has its blocks freed there, at its last
/// close, instead of in the rename: a list of many megabytes takes
/// milliseconds to free, which the run's own thread then does not wait
/// for, and several are freed side by side. The program's end waits for it.
void CloseLater(FileDescriptor fd);

}  // namespace vosket

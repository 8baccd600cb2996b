// Internal to src/platform: the rest of the program does not include it.
#pragma once

namespace vosket {

// What the host lets a process do with its own open files. A system may run
// without /proc (a container or a chroot that has none mounted), and a file
// system may hold no unnamed files; Vosket then works through names.

/// True when this process reaches its open files through /proc/self/fd, so
/// that an unnamed file can be linked to a name and opened again.
bool ProcFilesUsable();

/// True when an unnamed file that this process made can be given a name:
/// through /proc, or else by linking its descriptor itself where the
/// system permits that. Asked of the system once.
bool UnnamedFilesNameable();

}  // namespace vosket

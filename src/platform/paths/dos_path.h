#pragma once

#include <string>
#include <string_view>

namespace vosket {

/// Turns a DOS path ("C:\BBS\DATA\USERS.DAT", "TEXT\BULLET1.ASC",
/// "\BBS\KORVANTA.DAT") into the host path it names:
/// - "\" and "/" both separate components;
/// - "X:" maps to the host directory in VOSKET_DRIVE_X (an unmapped drive is
///   RunError 3, and the message names the variable to set, as is one that
///   names no folder);
/// - a leading "\" is the root of the current drive: the mapped drive whose
///   host directory holds the current directory, else "/";
/// - each existing component is matched case-insensitively (ASCII letters),
///   the exact spelling winning, then the upper-case one; a component that
///   matches nothing is used as written, so creating "users.dat" beside
///   USERS.DAT replaces USERS.DAT;
/// - blanks before the dot and at the end of a name are dropped
///   ("ABC     .ZIP" is ABC.ZIP).
/// `doing` starts the RunError place ("opening").
std::string ResolvePath(std::string_view dosPath, std::string_view doing = "resolving");

/// RunError 3, as ResolvePath gives it, when `dosPath` begins with a drive
/// that cannot be reached: one without VOSKET_DRIVE_X (on Windows such a
/// drive is the host's own), or one whose VOSKET_DRIVE_X names no folder. The
/// existence tests call it so that an unmapped drive is never taken for an
/// empty one; a mapped folder that exists but is empty (a CD drive with no
/// disc) holds no files, as under DOS.
void RequireReachableDrive(std::string_view dosPath, std::string_view doing = "resolving");

}  // namespace vosket

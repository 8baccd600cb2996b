// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vosket {

/// The host path of `name` inside the host folder `current` ("" for the
/// current directory), in the host's spelling.
using AppendHostName =
    std::function<std::string(const std::string& current, const std::string& name)>;

/// RunError 3 for a DOS path that holds a NUL: the host would end the path
/// there and reach another file than the one formed (a stored directory of
/// 40 characters holds NULs after its text).
void RefuseNul(std::string_view dosPath, std::string_view doing);

/// The DOS root of drive `letter` ("D:\\"); RunError 3 when `letter` is
/// not one letter, as the word that names a drive must give it.
std::string DriveRoot(std::string_view letter);

/// The drive letter that begins `dosPath` ("c:\\BBS" is 'C'), upper-cased;
/// none when the path names no drive.
std::optional<char> DriveLetterOf(std::string_view dosPath);

/// The host folder that VOSKET_DRIVE_X gives drive `letter` (an upper-case
/// letter), as set; none when the variable is unset or empty. A variable that
/// names no existing folder (a typing error, a share not mounted) is RunError
/// 3 naming the variable: taken as an empty drive, it would have every file
/// on it reported missing. `dosPath` and `doing` form the RunError place.
std::optional<std::string> MappedDriveFolder(char letter, std::string_view dosPath,
                                             std::string_view doing);

/// Walks the components of `dosPath` from `start` on, from the host folder
/// `current`, as every host's resolver does: "\" and "/" both separate; the
/// blanks that pad an 8.3 name and the dots that end a name are dropped
/// ("ABC     .ZIP" is ABC.ZIP, "README." is README); "." is skipped; ".."
/// steps back over the last component, stays at the root when `rooted` (as
/// DOS does) and is kept at the start of a relative path. Every other name,
/// and a kept "..", goes through `append`. A path of only "." is ".".
std::string WalkDosComponents(std::string_view dosPath, std::size_t start, std::string current,
                              bool rooted, const AppendHostName& append);

}  // namespace vosket

#pragma once

#include <string>
#include <vector>

namespace vosket {

/// The words of the program's command line after its name, in CP437. The
/// host hands them over as UTF-8 (POSIX) or UTF-16 (Windows, whose own
/// splitting rules apply).
std::vector<std::string> CommandLineWords(int argc, char** argv);

}  // namespace vosket

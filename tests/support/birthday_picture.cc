#include "support/birthday_picture.h"

#include "text/cp437.h"

namespace vosket::testing {

// The cake with its five flames (☼, CP437 0x0F) and HAPPY beside it, then
// BIRTHDAY; ESC as \x1B.
const std::string kBirthdayAnsiPicture = Utf8ToCp437(
    "\x1B[?7h\x1B[40m\x1B[2J\x1B[34C\x1B[0;1;31mYour SysOp Say's\r\n"
    "\x1B[5C\x1B[0;5;31m \x1B[D☼  \x1B[D☼  \x1B[D☼  \x1B[D☼  \x1B[D☼\x1B[6C\x1B[0;1m│   │  ┌───┐  "
    "┌───┐  ┌───┐  │   │\r\n"
    "\x1B[5C\x1B[33m│ │ │ │ │\x1B[6C\x1B[0m│   │  │   │  │   │  │   │  │   │\r\n"
    "    \x1B[1m███████████\x1B[5C\x1B[30m├───┤  ├───┤  ├───┘  ├───┘  └─┬─┘\r\n"
    "    \x1B[37;45m···········\x1B[5C\x1B[34;40m│   │  │   │  │      │        │\r\n"
    "    \x1B[37m███████████\x1B[5C\x1B[0;34m│   │  │   │  │      │        │\r\n"
    "\r\n"
    " \x1B[1;37m┌───┐  ─┬─  ┌───┐  ──┬──  │   │  ┌──┐   ┌───┐  │   │\r\n"
    " \x1B[0m│   │   │   │   │    │    │   │  │  └┐  │   │  │   │\r\n"
    " \x1B[1;30m├───┤   │   ├──┬┘    │    ├───┤  │   │  ├───┤  └─┬─┘\r\n"
    " \x1B[34m│   │   │   │  └┐    │    │   │  │  ┌┘  │   │    │\r\n"
    " \x1B[0;34m└───┘  ─┴─  │   │    │    │   │  └──┘   │   │    │\r\n"
    "\x1B[0m\r\n"
    "\x1B[36;1;40m\r\n");

const std::string kBirthdayPlainPicture = Utf8ToCp437(
    "                                  You SysOp Say's\r\n"
    "     ☼ ☼ ☼ ☼ ☼      │   │  ┌───┐  ┌───┐  ┌───┐  │   │\r\n"
    "     │ │ │ │ │      │   │  │   │  │   │  │   │  │   │\r\n"
    "    ███████████     ├───┤  ├───┤  ├───┘  ├───┘  └─┬─┘\r\n"
    "    ···········     │   │  │   │  │      │        │\r\n"
    "    ███████████     │   │  │   │  │      │        │\r\n"
    "\r\n"
    " ┌───┐  ─┬─  ┌───┐  ──┬──  │   │  ┌──┐   ┌───┐  │   │\r\n"
    " │   │   │   │   │    │    │   │  │  └┐  │   │  │   │\r\n"
    " ├───┤   │   ├──┬┘    │    ├───┤  │   │  ├───┤  └─┬─┘\r\n"
    " │   │   │   │  └┐    │    │   │  │  ┌┘  │   │    │\r\n"
    " └───┘  ─┴─  │   │    │    │   │  └──┘   │   │    │\r\n"
    "\r\n");

}  // namespace vosket::testing

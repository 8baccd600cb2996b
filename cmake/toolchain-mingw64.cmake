# Cross-builds a native 64-bit Windows vosket.exe with the mingw-w64 compiler
# (its POSIX-threads flavour), statically linked so that it needs no DLL
# beyond the system's. The tests run under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VOSKET_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOSKET_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOSKET_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VOSKET_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VOSKET_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into every executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian installs the 64-bit Wine loader outside PATH.
find_program(VOSKET_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VOSKET_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${VOSKET_WINE64} ${CMAKE_BINARY_DIR}/wineprefix)
endif()

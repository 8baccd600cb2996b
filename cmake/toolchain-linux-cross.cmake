# What the Linux cross builds share: Debian's cross compilers, with the
# target's C and C++ libraries in /usr/TRIPLE, and the tests run under
# qemu-user when it is installed. Included by toolchain-aarch64.cmake and
# toolchain-armhf.cmake once they have set VOSKET_CROSS_TRIPLE (the
# compilers' prefix), VOSKET_CROSS_PROCESSOR, VOSKET_CROSS_DEB_ARCHITECTURE
# (the .deb's), VOSKET_CROSS_QEMU and VOSKET_CROSS_LOADER (the name of the
# target's dynamic loader).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VOSKET_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${VOSKET_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VOSKET_CROSS_TRIPLE}-g++)

set(VOSKET_CROSS_SYSROOT /usr/${VOSKET_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${VOSKET_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# qemu-user runs the target's programs, started through the target's own
# dynamic loader from the sysroot, which finds the target's libraries there.
# (qemu's -L SYSROOT would do the same, but it also shows the program the
# sysroot's bin, include and lib in place of the host's, and the sysroot
# itself as the host's root directory.) The tests start the programs they
# test through the same command.
find_program(VOSKET_CROSS_EMULATOR NAMES ${VOSKET_CROSS_QEMU} ${VOSKET_CROSS_QEMU}-static
             NO_CMAKE_FIND_ROOT_PATH)
if(VOSKET_CROSS_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VOSKET_CROSS_EMULATOR}
      ${VOSKET_CROSS_SYSROOT}/lib/${VOSKET_CROSS_LOADER} --library-path ${VOSKET_CROSS_SYSROOT}/lib)
  # For scripts/check_package.sh, which runs the packaged programs the same way.
  set(VOSKET_CROSS_RUN "${CMAKE_CROSSCOMPILING_EMULATOR}" CACHE INTERNAL
      "The command that runs the target's programs on this machine")
endif()

# Cross-builds vosket for 32-bit ARM Linux with hardware floating point
# (Debian's armhf: 32-bit Raspberry Pi OS) with Debian's
# g++-arm-linux-gnueabihf. The tests run under qemu-arm when it is installed.
set(VOSKET_CROSS_TRIPLE arm-linux-gnueabihf)
set(VOSKET_CROSS_PROCESSOR armv7l)
set(VOSKET_CROSS_DEB_ARCHITECTURE armhf)
set(VOSKET_CROSS_QEMU qemu-arm)
set(VOSKET_CROSS_LOADER ld-linux-armhf.so.3)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

# Cross-builds vosket for 64-bit ARM Linux (Debian's arm64: 64-bit Raspberry
# Pi OS) with Debian's g++-aarch64-linux-gnu. The tests run under qemu-aarch64
# when it is installed.
set(VOSKET_CROSS_TRIPLE aarch64-linux-gnu)
set(VOSKET_CROSS_PROCESSOR aarch64)
set(VOSKET_CROSS_DEB_ARCHITECTURE arm64)
set(VOSKET_CROSS_QEMU qemu-aarch64)
set(VOSKET_CROSS_LOADER ld-linux-aarch64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

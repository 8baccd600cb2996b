#!/usr/bin/env bash
# Makes sure the tools that build Vosket are on this machine: a C++20
# compiler, CMake with make, GoogleTest, and libansilove with libpng for the
# bulletin preview (without them the build leaves vosket-preview out); with
# --browser also Chromium, which the gallery's test opens headless; with
# --benchmark also Google
# Benchmark (the benchmarks are optional and built only where it is found);
# with --checks also what the test command's checks use: clang-format and clang-tidy;
# with --fuzz also clang and its libFuzzer runtime for the fuzz harnesses;
# with --package also what the package check uses: dpkg-deb, dpkg-shlibdeps
# and man with groff; with --bench also /usr/bin/time and strace for bench/run;
# with --windows also the mingw-w64 cross compiler and Wine, which build
# vosket.exe and run its tests; with --arm also the cross compilers for
# arm64 and armhf (with their C and C++ libraries) and qemu-user, which build
# the Raspberry Pi programs and run their tests.
# Whatever is missing is installed with apt-get when running as root;
# otherwise the script names the packages and fails.
set -euo pipefail

benchmark=no
checks=no
fuzz=no
package=no
bench=no
browser=no
windows=no
arm=no
for option in "$@"; do
  case "$option" in
    --benchmark) benchmark=yes ;;
    --checks) checks=yes ;;
    --fuzz) fuzz=yes ;;
    --package) package=yes ;;
    --bench) bench=yes ;;
    --browser) browser=yes ;;
    --windows) windows=yes ;;
    --arm) arm=yes ;;
    *)
      echo "usage: $0 [--benchmark] [--checks] [--fuzz] [--package] [--bench] [--browser] [--windows] [--arm]" >&2
      exit 2
      ;;
  esac
done

has_header() {
  local header
  for dir in /usr/include /usr/local/include; do
    header="$dir/$1"
    [ -f "$header" ] && return 0
  done
  return 1
}

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v ctest >/dev/null 2>&1 || missing+=(cmake)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
has_header gtest/gtest.h || missing+=(libgtest-dev)
has_header ansilove.h || missing+=(libansilove-dev)
has_header png.h || missing+=(libpng-dev)
if [ "$browser" = yes ]; then
  command -v chromium >/dev/null 2>&1 || missing+=(chromium)
fi
if [ "$benchmark" = yes ]; then
  has_header benchmark/benchmark.h || missing+=(libbenchmark-dev)
fi
if [ "$checks" = yes ]; then
  command -v clang-format >/dev/null 2>&1 || missing+=(clang-format)
  command -v clang-tidy >/dev/null 2>&1 || missing+=(clang-tidy)
fi
if [ "$fuzz" = yes ]; then
  command -v clang++ >/dev/null 2>&1 || missing+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    missing+=(libclang-rt-dev)
fi
if [ "$package" = yes ]; then
  command -v dpkg-deb >/dev/null 2>&1 || missing+=(dpkg)
  command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
  command -v man >/dev/null 2>&1 || missing+=(man-db)
  command -v groff >/dev/null 2>&1 || missing+=(groff-base)
fi
if [ "$bench" = yes ]; then
  [ -x /usr/bin/time ] || missing+=(time)
  command -v strace >/dev/null 2>&1 || missing+=(strace)
fi
if [ "$windows" = yes ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64-posix)
  # GoogleTest is compiled for Windows from the sources that libgtest-dev installs.
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(libgtest-dev)
  [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1 || missing+=(wine64)
fi

if [ "$arm" = yes ]; then
  command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 || missing+=(g++-aarch64-linux-gnu)
  command -v arm-linux-gnueabihf-g++ >/dev/null 2>&1 || missing+=(g++-arm-linux-gnueabihf)
  # GoogleTest is compiled for each target from the sources that libgtest-dev installs.
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(libgtest-dev)
  { command -v qemu-aarch64 >/dev/null 2>&1 || command -v qemu-aarch64-static >/dev/null 2>&1; } &&
    { command -v qemu-arm >/dev/null 2>&1 || command -v qemu-arm-static >/dev/null 2>&1; } ||
    missing+=(qemu-user)
fi

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

# One name per package, in the order found.
packages=()
for package in "${missing[@]}"; do
  case " ${packages[*]-} " in
    *" $package "*) ;;
    *) packages+=("$package") ;;
  esac
done

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "Vosket needs these packages, which are missing: ${packages[*]}" >&2
  echo "Install them (as root: apt-get install ${packages[*]}) and run this again." >&2
  exit 1
fi

echo "Installing ${packages[*]} ..."
export DEBIAN_FRONTEND=noninteractive
apt-get update </dev/null
apt-get install -y --no-install-recommends "${packages[@]}" </dev/null

#!/usr/bin/env bash
# Makes sure the tools that build and test Vosket are on this machine:
# a C++20 compiler, CMake with make, GoogleTest, Google Benchmark, and clang
# with its libFuzzer runtime for the fuzz harnesses.
# Whatever is missing is installed with apt-get when running as root;
# otherwise the script names the packages and fails.
set -euo pipefail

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
has_header benchmark/benchmark.h || missing+=(libbenchmark-dev)
# The fuzz harnesses are built with clang and its libFuzzer runtime.
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
  missing+=(libclang-rt-dev)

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

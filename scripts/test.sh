#!/usr/bin/env bash
# Builds the normal and the sanitizer configuration and runs every test in both.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/ensure_tools.sh

jobs="$(nproc)"
for preset in default sanitize; do
  echo "=== $preset: configure, build, test"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done

# Each fuzz harness for a short, bounded time (scripts/fuzz.sh runs them longer).
echo "=== fuzz: configure, build, short runs"
cmake --preset fuzz -DVOSKET_FUZZ_SECONDS=20
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"

#!/usr/bin/env bash
# Runs every fuzz harness for longer than the test command does:
#   bash scripts/fuzz.sh [SECONDS]     (default 600 seconds each, two at a time)
# A failing input is written as crash-* in build/fuzz/fuzz/; keep it under
# fuzz/regressions/HARNESS/ once the fault is mended, so every later run tries it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-600}"
bash scripts/ensure_tools.sh --fuzz
cmake --preset fuzz -DVOSKET_FUZZ_SECONDS="$seconds"
cmake --build --preset fuzz -j"$(nproc)"
ctest --preset fuzz -j2 --timeout $((seconds + 300))

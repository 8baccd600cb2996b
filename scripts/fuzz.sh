#!/usr/bin/env bash
# Runs every fuzz harness for longer than the test command does:
#   bash scripts/fuzz.sh [SECONDS]     (default 600 seconds each, two at a time)
# Each harness's working corpus (build/fuzz/fuzz/corpus/HARNESS) is kept from
# one long run to the next. A failing input is written as crash-* in
# build/fuzz/fuzz/; keep it under fuzz/regressions/HARNESS/ once the fault is
# mended, so every later run tries it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-600}"
bash scripts/ensure_tools.sh --fuzz
cmake --preset fuzz -DVOSKET_FUZZ_SECONDS="$seconds" -DVOSKET_FUZZ_KEEP_CORPUS=ON
# The machine may be shared: at most eight jobs.
jobs="$(nproc)"
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j2

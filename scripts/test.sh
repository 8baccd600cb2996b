#!/usr/bin/env bash
# Checks the formatting, then builds the normal and the sanitizer
# configuration and runs every test in both; in the normal one it also runs
# clang-tidy on every source of src/ (the Windows ones with the cross-build), builds
# the packages and checks them installed, and runs the whole-program
# benchmark on a small board; then each fuzz harness briefly; then it
# cross-builds vosket.exe and runs its tests under Wine; then it cross-builds
# the Raspberry Pi programs (arm64 and 32-bit armhf), runs their tests under
# qemu-user and checks their .deb packages.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Each stage's name and time, for the verdict line at the end.
finished=()
stage=""
stage_began=$SECONDS
run_began=$SECONDS
begin_stage() {
  end_stage
  stage="$1"
  stage_began=$SECONDS
  echo "=== $stage"
}
end_stage() {
  if [ -n "$stage" ]; then finished+=("$stage $((SECONDS - stage_began)) s"); fi
  stage=""
}
verdict() {
  local status=$?
  local list
  if [ "$status" -eq 0 ]; then
    end_stage
    list=$(printf '%s, ' "${finished[@]}")
    echo "Verdict: every stage passed in $((SECONDS - run_began)) s (${list%, })."
  else
    list="none"
    if [ "${#finished[@]}" -gt 0 ]; then list=$(printf '%s, ' "${finished[@]}"); fi
    echo "Verdict: FAILED in stage '${stage:-set-up}' after $((SECONDS - stage_began)) s (passed before it: ${list%, })." >&2
  fi
}
trap verdict EXIT

bash scripts/ensure_tools.sh --benchmark --checks --fuzz --package --bench --browser --windows --arm

begin_stage "clang-format"
directories=()
for directory in src tests tools bench fuzz; do
  [ -d "$directory" ] && directories+=("$directory")
done
mapfile -t sources < <(find "${directories[@]}" -type f \( -name '*.cc' -o -name '*.h' \) | sort)
if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "clang-format would change the files above; run clang-format -i on them." >&2
  exit 1
fi

# The machine may be shared: at most eight jobs (VOSKET_JOBS sets fewer).
jobs="${VOSKET_JOBS:-$(nproc)}"
if [ "$jobs" -gt 8 ]; then jobs=8; fi
for preset in default sanitize; do
  begin_stage "$preset: configure, build, test"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
  bash scripts/skip_reasons.sh "build/$preset"
  if [ "$preset" = default ]; then
    # Every source of src/ that this build compiles, by its compile command
    # (the Windows host files are not among them), a few files a job.
    begin_stage "clang-tidy: src/"
    grep -o '"file": "[^"]*"' build/default/compile_commands.json | sed 's/^"file": "//; s/"$//' |
      grep "^$(pwd)/src/" | sort -u |
      xargs -P"$jobs" -n8 clang-tidy -p build/default --quiet --warnings-as-errors='*' \
        >build/default/clang-tidy.log 2>&1 || {
      grep -E 'warning:|error:' build/default/clang-tidy.log >&2
      echo "clang-tidy reported the lines above (whole report: build/default/clang-tidy.log)." >&2
      exit 1
    }
    begin_stage "default: the packages, installed"
    bash scripts/check_package.sh build/default
    begin_stage "default: bench/run on a small board"
    bench/run --users 300 --runs 1 --file-base 4,20
  fi
done

# The whole-run, batch and parallel-work tests under ThreadSanitizer, with
# clang (which also checks what each lock guards: -Wthread-safety).
begin_stage "tsan: words side by side under ThreadSanitizer"
cmake --preset tsan
cmake --build --preset tsan -j"$jobs"
ctest --preset tsan -j"$jobs"

# Each fuzz harness for a short, bounded time (scripts/fuzz.sh runs them longer).
begin_stage "fuzz: configure, build, short runs"
cmake --preset fuzz -DVOSKET_FUZZ_SECONDS=20 -DVOSKET_FUZZ_KEEP_CORPUS=OFF
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"

# The same unit and whole-program tests on the Windows build, run by Wine.
begin_stage "windows: cross-build, test under Wine"
cmake --preset windows
# clang-tidy on the Windows host's own sources (the others were checked
# above), with mingw-w64's C++ headers in place of the host's.
mingw="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
grep -o '"file": "[^"]*"' build/windows/compile_commands.json | sed 's/^"file": "//; s/"$//' |
  grep "^$(pwd)/src/" | grep '_windows' | sort -u |
  xargs -P"$jobs" -n2 clang-tidy -p build/windows --quiet --warnings-as-errors='*' \
    --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++ \
    --extra-arg=-isystem"$mingw/include/c++" \
    --extra-arg=-isystem"$mingw/include/c++/x86_64-w64-mingw32" \
    --extra-arg=-isystem"$mingw/include/c++/backward" >build/windows/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/windows/clang-tidy.log >&2
  echo "clang-tidy reported the lines above (whole report: build/windows/clang-tidy.log)." >&2
  exit 1
}
cmake --build --preset windows -j"$jobs"
# Wine now and then fails to start one of many programs started at once; a
# test counts as failed when it fails twice.
ctest --preset windows -j"$jobs" --repeat until-pass:2
bash scripts/skip_reasons.sh build/windows
# The release archive, vosket-VERSION-windows-x86_64.zip.
(cd build/windows && cpack)

# The same unit and whole-program tests on the Raspberry Pi builds, each
# test and each program it starts run by qemu-user; then their packages,
# which hold what the amd64 one holds but the preview where the target has
# no libansilove.
for preset in arm64 armhf; do
  begin_stage "$preset: cross-build, test under qemu, package"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
  bash scripts/skip_reasons.sh "build/$preset"
  log="build/$preset/Testing/Temporary/LastTest.log"
  emulator="$(sed -n 's/^VOSKET_CROSS_EMULATOR:FILEPATH=//p' "build/$preset/CMakeCache.txt")"
  tests="$(grep -c '^[0-9]*/[0-9]* Testing: ' "$log")"
  skipped="$(bash scripts/skip_reasons.sh "build/$preset" | wc -l)"
  echo "$preset: $((tests - skipped)) of $tests tests ran under $(basename "$emulator"), $skipped skipped (each named above with its reason)"
  bash scripts/check_package.sh "build/$preset"
  if ! diff <(grep -v 'vosket-preview' build/default/package-contents.txt) \
    <(grep -v 'vosket-preview' "build/$preset/package-contents.txt"); then
    echo "The $preset .deb holds other files than the amd64 one (lines above: < amd64, > $preset)." >&2
    exit 1
  fi
done

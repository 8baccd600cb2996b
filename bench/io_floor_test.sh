#!/usr/bin/env bash
# io-floor on a small tree: what it leaves of each kind of step, and that a
# failed step leaves every file as it was and no temporary behind.
#   io_floor_test.sh [EMULATOR...] PATH-OF-IO-FLOOR
# (a cross build runs io-floor under the emulator given before its path)
set -euo pipefail
last="${*: -1}"
runner=("${@:1:$#-1}")
floor="$(cd "$(dirname "$last")" && pwd)/$(basename "$last")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "io_floor_test: $*" >&2
  exit 1
}
sizes() { (cd "$work/board" && find . -type f -printf '%P %s\n' | LC_ALL=C sort); }

mkdir -p "$work/board/DATA" "$work/board/TEXT"
printf 'users' >"$work/board/DATA/USERS.DAT"
printf 'old list' >"$work/board/DATA/AREA001.DIR"
printf '0123456789' >"$work/board/DATA/LASTCALL.FD"
cat >"$work/plan" <<'EOF'
read DATA/USERS.DAT
open DATA/LASTCALL.FD
read DATA/AREA001.DIR
replace 3000000 DATA/AREA001.DIR
replace 0 TEXT/EMPTY.ASC
replace 12 TEXT/BULLET1.ASC
patch 2 3 DATA/LASTCALL.FD
append 4 DATA/USERS.DAT
EOF
(cd "$work/board" && "${runner[@]}" "$floor" "$work/plan") || fail "the plan was not carried out"
[ "$(sizes)" = "$(printf '%s\n' 'DATA/AREA001.DIR 3000000' 'DATA/LASTCALL.FD 10' \
  'DATA/USERS.DAT 9' 'TEXT/BULLET1.ASC 12' 'TEXT/EMPTY.ASC 0')" ] ||
  fail "the files are not as the plan says: $(sizes)"
[ "$(head -c 5 "$work/board/DATA/USERS.DAT")" = users ] || fail "the append changed the file"
[ "$(cat "$work/board/DATA/LASTCALL.FD")" = '01...56789' ] || fail "the patch is not in its place"

# A step that fails (a missing input, a directory that does not exist): exit
# 1, the message names the file, nothing replaced, no temporary left.
before="$(sizes)"
cat >"$work/plan" <<'EOF'
replace 5 TEXT/BULLET1.ASC
read DATA/HISTORY.DAT
open DATA/EXTENDED.DAT
replace 5 MISSING/BULLET2.ASC
EOF
status=0
(cd "$work/board" && "${runner[@]}" "$floor" "$work/plan") 2>"$work/errors" || status=$?
[ "$status" = 1 ] || fail "a failed step gave exit code $status"
grep -q 'DATA/HISTORY.DAT' "$work/errors" || fail "the missing input is not named: $(cat "$work/errors")"
grep -q 'MISSING/BULLET2.ASC' "$work/errors" || fail "the missing directory is not named"
grep -q 'DATA/EXTENDED.DAT' "$work/errors" || fail "the file it cannot open is not named"
[ "$(sizes)" = "$before" ] || fail "a failed plan changed the tree: $(sizes)"

# A plan it cannot read, or a line that is not a step.
printf 'replace many TEXT/X\n' >"$work/plan"
status=0
(cd "$work/board" && "${runner[@]}" "$floor" "$work/plan") 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "a bad plan line gave exit code $status"
[ "$(sizes)" = "$before" ] || fail "a bad plan changed the tree"
echo "io_floor_test: passed"

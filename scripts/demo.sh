#!/usr/bin/env bash
# Builds Vosket, makes the demo BBS in build/demo-bbs afresh, runs the six
# Top-15 words, the three graphs, the user listings and the mailer words there
# and shows what they wrote.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/ensure_tools.sh

cmake --preset default
cmake --build --preset default -j"$(nproc)" --target vosket make_demo_bbs

root="$(pwd)"
demo="build/demo-bbs"
rm -rf "$demo"
"$root/build/default/tools/make_demo_bbs" "$demo"

echo
# NUMS clears the screen before it counts, so it goes first.
words=(NUMS M C DLK DL ULK UL CG PG1 PG2 USERS USER- USER+ PH- PH+ BDAY SEX
  'FD:FD\LASTCALL.FD' 'YD:FD\FD.LOG-YESTRDAY')
echo "=== vosket ${words[*]} in $demo"
(cd "$demo" && env -u NO_COLOR "$root/build/default/src/driver/vosket" "${words[@]}")

echo
echo "=== $demo/TEXT"
ls -l "$demo/TEXT"

shown="$demo/TEXT/BULLET1.ASC"
echo
echo "=== $shown"
if command -v iconv >/dev/null 2>&1; then
  iconv -f CP437 -t UTF-8 "$shown"
else
  cat "$shown"
fi

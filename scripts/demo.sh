#!/usr/bin/env bash
# Builds Vosket, makes the demo BBS in build/demo-bbs afresh, runs the six
# Top-15 words, the three graphs and the mailer words there, shows the
# bulletins as a caller's terminal shows them and ends with their gallery.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/ensure_tools.sh

cmake --preset default
cmake --build --preset default -j"$(nproc)" --target vosket vosket-preview make_demo_bbs

root="$(pwd)"
demo="build/demo-bbs"
rm -rf "$demo"
"$root/build/default/tools/make_demo_bbs" "$demo"

echo
echo "=== vosket M C DLK DL ULK UL CG PG1 PG2 FD:FD\\LASTCALL.FD YD:FD\\FD.LOG-YESTRDAY in $demo"
(cd "$demo" && env -u NO_COLOR "$root/build/default/src/driver/vosket" M C DLK DL ULK UL CG PG1 PG2 \
  'FD:FD\LASTCALL.FD' 'YD:FD\FD.LOG-YESTRDAY')

echo
echo "=== $demo/TEXT"
ls -l "$demo/TEXT"

preview="$root/build/default/src/preview/vosket-preview"
for shown in BULLET1.ASC BULLET7.ANS BULLET8.ANS YESTRDAY.ANS; do
  echo
  echo "=== vosket-preview --show $demo/TEXT/$shown"
  env -u NO_COLOR "$preview" --show "$demo/TEXT/$shown"
done

gallery="build/demo-gallery"
echo
echo "=== vosket-preview $demo/TEXT $gallery"
"$preview" "$demo/TEXT" "$gallery"
echo
echo "Open $root/$gallery/index.html in a browser to see every bulletin as a picture."

#!/usr/bin/env bash
# Builds Vosket, makes the demo BBS in build/demo-bbs afresh, runs the six
# Top-15 words, the three graphs, the user listings, the mailer words, a short
# message, the file-base words FO and FL and the CD swapper there, shows the
# bulletins as a caller's terminal shows them and ends with their gallery;
# where vosket.exe has been built, it checks that the Windows program writes
# the same bytes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/ensure_tools.sh

# The build's output goes to a log, shown only when the build fails.
mkdir -p build
log="build/demo-build.log"
echo "=== building vosket, vosket-preview and make_demo_bbs (output in $log)"
if ! { cmake --preset default &&
  cmake --build --preset default -j"$(nproc)" --target vosket vosket-preview make_demo_bbs; } \
  >"$log" 2>&1; then
  cat "$log"
  echo "The build failed; its output is above and in $log." >&2
  exit 1
fi

root="$(pwd)"
demo="build/demo-bbs"
rm -rf "$demo"
"$root/build/default/tools/make_demo_bbs" "$demo"

echo
# NUMS clears the screen before it counts, so it goes first.
words=(NUMS M C DLK DL ULK UL CG PG1 PG2 USERS USER- USER+ PH- PH+ BDAY SEX
  'FD:FD\LASTCALL.FD' 'YD:FD\FD.LOG-YESTRDAY' SM:5,3)
echo "=== vosket ${words[*]} in $demo"
(cd "$demo" && env -u NO_COLOR "$root/build/default/src/driver/vosket" "${words[@]}")

# CDS clears the screen too; without colours it clears nothing, so the run
# above stays in view. The demo's folder CD stands for the CD-ROM drive D:
# with the disc PHOTOS in it.
echo
echo "=== vosket CDS in $demo (drive D: is $demo/CD, labelled PHOTOS)"
(cd "$demo" && NO_COLOR=1 VOSKET_DRIVE_D="$root/$demo/CD" VOSKET_LABEL_D=PHOTOS \
  "$root/build/default/src/driver/vosket" CDS)

# FO clears the screen as well, so it runs on its own, without colours; its
# warning stays two seconds on a terminal before the lists are touched. FL
# then writes the listing that ALLFILE.CFG names.
echo
echo "=== vosket FO:A FL:ALLFILE.CFG in $demo"
(cd "$demo" && NO_COLOR=1 "$root/build/default/src/driver/vosket" FO:A FL:ALLFILE.CFG)

echo
echo "=== $demo/TEXT"
ls -l "$demo/TEXT"

preview="$root/build/default/src/preview/vosket-preview"
# One of each kind of bulletin; the other five Top-15 screens look like the first.
for shown in BULLET1.ASC BULLET7.ANS BULLET8.ANS BULLET9.ANS BULLETA.ANS BIRTHDAY.ANS USERS.LST \
  YESTRDAY.ANS CDROM.ANS ALLFILE.LST; do
  echo
  echo "=== vosket-preview --show $demo/TEXT/$shown"
  env -u NO_COLOR "$preview" --show "$demo/TEXT/$shown"
done

# Where the test command has cross-built vosket.exe and Wine is here, the same
# words on two fresh copies of the board, one by each program at the same
# moment, must leave the same bytes in every file.
exe="build/windows/bin/vosket.exe"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
if [ -f "$exe" ] && [ -x "$wine" ]; then
  echo
  echo "=== vosket.exe under Wine: the same words on a fresh board, compared with Linux"
  for side in linux windows; do
    rm -rf "build/demo-$side"
    "$root/build/default/tools/make_demo_bbs" "build/demo-$side" >/dev/null
  done
  # Drive D: is each board's CD folder, named from the board's directory.
  moment=(env SOURCE_DATE_EPOCH=1741305600 TZ=UTC NO_COLOR=1 VOSKET_DRIVE_D=CD VOSKET_LABEL_D=PHOTOS)
  (cd build/demo-linux && "${moment[@]}" "$root/build/default/src/driver/vosket" "${words[@]}" CDS FO:A \
    FL:ALLFILE.CFG >/dev/null)
  (cd build/demo-windows && "${moment[@]}" "$root/cmake/wine-run.sh" "$wine" \
    "$root/build/windows/wineprefix" "$root/$exe" "${words[@]}" CDS FO:A FL:ALLFILE.CFG >/dev/null)
  if diff -r build/demo-linux build/demo-windows; then
    echo "vosket.exe wrote the same bytes as vosket in every file."
  else
    echo "vosket.exe wrote other bytes than vosket (above)." >&2
    exit 1
  fi
fi

# In the board's directory, as from cron: VOSKET.CFG there gives the cards
# their roles, KORVANTA.DAT the page its title.
gallery="build/demo-gallery"
echo
echo "=== vosket-preview TEXT $root/$gallery in $demo"
(cd "$demo" && "$preview" TEXT "$root/$gallery")
echo
echo "Open $root/$gallery/index.html in a browser to see every bulletin as a picture."

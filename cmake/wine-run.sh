#!/usr/bin/env bash
# Runs a Windows test program under Wine: wine-run.sh WINE64 PREFIX PROGRAM [ARGS...]
# Wine gets a prefix of the build's own (made on first use, once even when
# several tests start together), no display and no debug messages. The
# Windows C runtime ends the program's lines with CR LF; ctest and GoogleTest's
# test discovery read LF, so the CRs are dropped from standard output.
set -euo pipefail
wine="$1"
prefix="$2"
shift 2

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# Nothing here needs Wine's .NET or HTML engines; do not offer to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

ready="$prefix/.vosket-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      "$wine" wineboot --init >/dev/null 2>&1 || true
      touch "$ready"
    fi
  ) 9>"$prefix.lock"
fi

"$wine" "$@" | tr -d '\r'

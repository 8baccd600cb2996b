#!/usr/bin/env bash
# Names every test of the last ctest run in a build directory that was
# skipped, with the reason the test gave, so that a skip is never silent.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3 }
  /: Skipped$/ { want = 1; next }
  want { reasons[name] = $0; want = 0 }
  END { for (n in reasons) printf "skipped: %s (%s)\n", n, reasons[n] }
' "$log" | sort

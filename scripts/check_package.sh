#!/usr/bin/env bash
# Builds the .deb and the .tar.gz of a configured build (build/default unless
# given), installs the .deb into a temporary root with dpkg, unpacks the
# archive and runs cmake --install --strip into a temporary prefix, and checks
# each: the programs are there, stripped, and run, their manuals are there and
# render without a warning, and share/doc/vosket holds the copyright file (as
# it is, in the machine-readable format), the changelog (gzip -9n) and the
# examples of a nightly run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${1:-build/default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
if [ -z "$version" ]; then
  echo "check_package: $build is not a configured build" >&2
  exit 1
fi

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# The program and the manual under one installed prefix.
check_prefix() {
  local what="$1" prefix="$2" warnings
  [ -x "$prefix/bin/vosket" ] || fail "$what: bin/vosket is missing"
  # The bulletin preview and its manual go beside the program wherever the
  # build made it.
  local manuals=(vosket)
  if [ -x "$build/src/preview/vosket-preview" ]; then
    "$prefix/bin/vosket-preview" --version | grep -q "build $version" ||
      fail "$what: bin/vosket-preview is missing or does not name $version"
    manuals+=(vosket-preview)
  fi
  "$prefix/bin/vosket" --version | grep -q "build $version" ||
    fail "$what: vosket --version does not name $version"
  # On the demo board, the first word run the way a SysOp would.
  rm -rf "$work/demo"
  "$build/tools/make_demo_bbs" "$work/demo" >/dev/null
  (cd "$work/demo" && NO_COLOR=1 "$prefix/bin/vosket" M >/dev/null) || fail "$what: vosket M failed"
  [ -s "$work/demo/TEXT/BULLET1.ASC" ] || fail "$what: vosket M wrote no bulletin"
  # Stripped: no symbol table, no debug information (unstripped, vosket is
  # some 16 MB).
  local program
  for program in "$prefix/bin/vosket" "$prefix/bin/vosket-preview"; do
    [ -e "$program" ] || continue
    ! readelf -S -W "$program" | grep -qE ' \.(symtab|debug_[a-z]+) ' ||
      fail "$what: $(basename "$program") is not stripped"
  done
  check_documents "$what" "$prefix/share/doc/vosket"
  local page
  for page in "${manuals[@]}"; do
    [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "$what: share/man/man1/$page.1.gz is missing"
    warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$what: $page(1) renders with warnings: $warnings"
  done
  echo "$what: the programs (stripped), the manuals (${manuals[*]}) and share/doc/vosket are in place and work"
}

# /usr/share/doc/vosket as Debian's packages carry it.
check_documents() {
  local what="$1" doc="$2" example
  [ -f "$doc/copyright" ] || fail "$what: share/doc/vosket/copyright is missing (or compressed)"
  head -n 1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$what: the copyright file is not in the machine-readable format"
  grep -q '^Copyright: .*the Vosket developers$' "$doc/copyright" ||
    fail "$what: the copyright file does not name the Vosket developers"
  grep -q '^License: ' "$doc/copyright" && grep -qi 'no licence is granted yet' "$doc/copyright" ||
    fail "$what: the copyright file does not say that no licence is granted yet"
  [ -f "$doc/changelog.gz" ] || fail "$what: share/doc/vosket/changelog.gz is missing"
  gzip -t "$doc/changelog.gz" || fail "$what: changelog.gz is no gzip file"
  # gzip -9n: no file name or time in the header (flags 0, time 0), the
  # slowest compression (extra flags 2).
  [ "$(od -An -tx1 -j3 -N6 "$doc/changelog.gz" | tr -d ' \n')" = "000000000002" ] ||
    fail "$what: changelog.gz was not made with gzip -9n"
  gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^vosket ($version) " ||
    fail "$what: changelog.gz does not start with version $version"
  for example in vosket-nightly.service vosket-nightly.timer vosket.logrotate; do
    cmp -s "$doc/examples/$example" "packaging/examples/$example" ||
      fail "$what: share/doc/vosket/examples/$example is missing or not the source's"
  done
}

echo "=== package: cpack in $build"
(cd "$build" && cpack -B "$work/packages" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
deb="$work/packages/vosket_${version}_$(dpkg --print-architecture).deb"
archive="$work/packages/vosket-$version-Linux.tar.gz"
[ -f "$deb" ] || fail "no $deb"
[ -f "$archive" ] || fail "no $archive"

# dpkg with a database of its own in the temporary root; the libraries the
# package depends on are those of this machine, outside that root.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The package's documents are looked at even where this host's dpkg leaves
# /usr/share/doc out (as container images often do).
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null \
  --path-include='/usr/share/doc/vosket/*' -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg could not install $deb into $root"
dpkg-deb -f "$deb" Package Version Depends | grep -q "^Version: $version" || fail "the .deb's version"
check_prefix ".deb" "$root/usr"

mkdir -p "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
check_prefix ".tar.gz" "$work/unpacked/vosket-$version-Linux"

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
check_prefix "cmake --install --strip" "$work/prefix"

#!/usr/bin/env bash
# Builds the .deb and the .tar.gz of a configured build (build/default unless
# given), installs the .deb into a temporary root with dpkg, unpacks the
# archive and runs cmake --install --strip into a temporary prefix, and checks
# each: the programs are there, stripped, and run, their manuals are there and
# render without a warning, and share/doc/vosket holds the copyright file (as
# it is, in the machine-readable format), the changelog (gzip -9n) and the
# examples of a nightly run. The .deb's Architecture is the build's target's,
# that of the program it holds; a cross build's programs run under the
# emulator its tests run under. The .deb's file names go to
# BUILD/package-contents.txt.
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

# The target's Debian architecture, as the build gave it to cpack (a cross
# build), else this machine's; and how this machine runs its programs.
architecture="$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
architecture="${architecture:-$(dpkg --print-architecture)}"
run=()
emulator="$(sed -n 's/^VOSKET_CROSS_RUN:INTERNAL=//p' "$build/CMakeCache.txt")"
if [ -n "$emulator" ]; then IFS=';' read -r -a run <<<"$emulator"; fi

# The Debian architecture of an ELF program, from its class, machine and,
# for 32-bit ARM, its floating-point ABI.
elf_architecture() {
  local class machine flags
  class="$(od -An -tu1 -j4 -N1 "$1" | tr -d ' ')"
  machine="$(od -An -tu2 -j18 -N2 --endian=little "$1" | tr -d ' ')"
  flags="$(od -An -tu4 -j36 -N4 --endian=little "$1" | tr -d ' ')"
  case "$class/$machine" in
    2/62) echo amd64 ;;
    2/183) echo arm64 ;;
    1/40) if [ $((flags & 0x400)) -ne 0 ]; then echo armhf; else echo armel; fi ;;
    1/3) echo i386 ;;
    *) echo "unknown (ELF class $class, machine $machine)" ;;
  esac
}

# The program and the manual under one installed prefix.
check_prefix() {
  local what="$1" prefix="$2" warnings
  [ -x "$prefix/bin/vosket" ] || fail "$what: bin/vosket is missing"
  # The bulletin preview and its manual go beside the program wherever the
  # build made it.
  local manuals=(vosket)
  if [ -x "$build/src/preview/vosket-preview" ]; then
    "${run[@]}" "$prefix/bin/vosket-preview" --version | grep -q "build $version" ||
      fail "$what: bin/vosket-preview is missing or does not name $version"
    manuals+=(vosket-preview)
  fi
  "${run[@]}" "$prefix/bin/vosket" --version | grep -q "build $version" ||
    fail "$what: vosket --version does not name $version"
  # On the demo board, the first word run the way a SysOp would.
  rm -rf "$work/demo"
  "${run[@]}" "$build/tools/make_demo_bbs" "$work/demo" >/dev/null
  (cd "$work/demo" && NO_COLOR=1 "${run[@]}" "$prefix/bin/vosket" M >/dev/null) ||
    fail "$what: vosket M failed"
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
deb="$work/packages/vosket_${version}_${architecture}.deb"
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
force=(--force-depends --force-not-root)
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then force+=(--force-architecture); fi
dpkg --root="$root" "${force[@]}" --log=/dev/null \
  --path-include='/usr/share/doc/vosket/*' -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg could not install $deb into $root"
dpkg-deb -f "$deb" Package Version Depends | grep -q "^Version: $version" || fail "the .deb's version"
field="$(dpkg-deb -f "$deb" Architecture)"
[ "$field" = "$architecture" ] || fail "the .deb's Architecture is $field, not $architecture"
program="$(elf_architecture "$root/usr/bin/vosket")"
[ "$program" = "$architecture" ] || fail "the .deb says $architecture but holds a program for $program"
echo ".deb: Architecture $field, Depends $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sort >"$build/package-contents.txt"
check_prefix ".deb" "$root/usr"

mkdir -p "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
check_prefix ".tar.gz" "$work/unpacked/vosket-$version-Linux"

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
check_prefix "cmake --install --strip" "$work/prefix"

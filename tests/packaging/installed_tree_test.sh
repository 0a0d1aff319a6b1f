#!/usr/bin/env bash
# cmake --install into a fresh prefix: every file where the desktop and the program look for it (the
# manual beside the samples), only the programs in bin/, and the installed programs find their sample
# in share/wayloom/.
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$(cd "$work" && pwd -P)/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi
failed=0
fail() {
  echo "$*"
  failed=1
}
expected=(bin/wayloom bin/wayloom-cli share/wayloom/sample.txa share/wayloom/sample.wlm
  share/wayloom/Manual.pdf share/wayloom/Manual.index share/applications/wayloom.desktop share/mime/packages/wayloom.xml)
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/wayloom.desktop" 2>/dev/null)
type_icons=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/wayloom.xml" 2>/dev/null)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$icon.png")
  for name in $type_icons; do
    expected+=("share/icons/hicolor/${size}x${size}/mimetypes/$name.png")
  done
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for program in wayloom wayloom-cli; do
  [ -x "$prefix/bin/$program" ] || fail "not executable: bin/$program"
done
extra=$(find "$prefix/bin" -mindepth 1 ! -name wayloom ! -name wayloom-cli)
[ -z "$extra" ] || fail "bin/ holds more than the programs: $extra"

# The installed command-line tool finds the samples relative to itself and reads them.
export TMPDIR="$work"
for option in "" --document; do
  status=0
  found=$("$prefix/bin/wayloom-cli" sample $option 2>"$work/err") || status=$?
  want="$prefix/share/wayloom/sample.txa"
  [ -n "$option" ] && want="$prefix/share/wayloom/sample.wlm"
  if [ "$status" -ne 0 ] || [ "$found" != "$want" ]; then
    fail "wayloom-cli sample $option: exit $status, printed '$found', expected '$want': $(cat "$work/err")"
    continue
  fi
  "$prefix/bin/wayloom-cli" info "$found" >/dev/null 2>"$work/err" || fail "wayloom-cli info $found: $(cat "$work/err")"
done
"$prefix/bin/wayloom" --version >/dev/null 2>"$work/err" || fail "wayloom --version: $(cat "$work/err")"
[ "$failed" -eq 0 ] || exit 1
echo "installed and found the sample: $prefix"

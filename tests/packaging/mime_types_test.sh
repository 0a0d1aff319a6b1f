#!/usr/bin/env bash
# The file types as the shared MIME database builds them from our package file: accepted without a
# word on stderr, both types defined, matched by their extensions, and every type the desktop entry
# claims is one of them.
set -euo pipefail
xml=$1
entry=$2
if ! command -v update-mime-database >/dev/null 2>&1; then
  echo "skipped: update-mime-database is not installed (Debian package shared-mime-info)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime/packages"
cp "$xml" "$work/share/mime/packages/wayloom.xml"
# A database outside the data folders draws a warning that applications cannot see it: put ours on
# the path.
status=0
XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/share" update-mime-database "$work/share/mime" \
  >"$work/out" 2>"$work/err" || status=$?
failed=0
fail() {
  echo "$*"
  failed=1
}
[ "$status" -eq 0 ] || fail "update-mime-database ended with $status"
[ -s "$work/err" ] && fail "update-mime-database wrote to stderr: $(cat "$work/err")"
for type in application/x-wayloom-replay application/x-wayloom-timeseries; do
  grep -qx "$type" "$work/share/mime/types" 2>/dev/null || fail "type $type missing from the types file"
done
# globs2 lines are weight:type:pattern.
for glob in 'application/x-wayloom-replay:*.wlm' 'application/x-wayloom-timeseries:*.txa'; do
  cut -d: -f2- "$work/share/mime/globs2" 2>/dev/null | grep -qFx "$glob" || fail "glob $glob missing from globs2"
done
claimed=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | sed '/^$/d')
[ -n "$claimed" ] || fail "the desktop entry claims no type"
for type in $claimed; do
  grep -qx "$type" "$work/share/mime/types" 2>/dev/null || fail "the desktop entry claims $type, which is not defined"
done
[ "$failed" -eq 0 ] || exit 1
echo "accepted: $xml"

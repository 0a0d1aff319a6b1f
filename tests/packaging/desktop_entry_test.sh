#!/usr/bin/env bash
# The desktop entry as the desktop's own validator reads it: no error, warning or hint.
set -euo pipefail
entry=$1
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "skipped: desktop-file-validate is not installed (Debian package desktop-file-utils)"
  exit 77
fi
status=0
report=$(desktop-file-validate "$entry" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  echo "desktop-file-validate $entry (exit $status):"
  echo "$report"
  exit 1
fi
echo "accepted: $entry"

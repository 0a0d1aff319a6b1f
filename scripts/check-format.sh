#!/usr/bin/env bash
# Checks that the C++ sources follow the repository's .clang-format, changing nothing.
#   scripts/check-format.sh          every *.cpp and *.h under src, tests, bench and tools
#   scripts/check-format.sh BASE     only those changed since BASE (a commit or branch: the files that
#                                    differ between its merge base with HEAD and the working tree,
#                                    and new files not yet added)
# Exits 1 naming every file that differs, with what clang-format would change, and the command that
# formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found (scripts/install-deps.sh clang-format)" >&2
  exit 2
fi
folders=(src tests bench tools)
patterns=()
for folder in "${folders[@]}"; do patterns+=("$folder/*.cpp" "$folder/*.h"); done

files=()
if [ $# -gt 0 ]; then
  base=$(git merge-base "$1" HEAD)
  while IFS= read -r f; do files+=("$f"); done < <(
    git diff --name-only --diff-filter=ACMR "$base" -- "${patterns[@]}"
    git ls-files --others --exclude-standard -- "${patterns[@]}"
  )
  scope="changed since $(git rev-parse --short "$base")"
else
  while IFS= read -r f; do files+=("$f"); done < <(git ls-files -- "${patterns[@]}")
  scope="in ${folders[*]}"
fi

[ ${#files[@]} -gt 0 ] || { echo "check-format: no C++ files $scope"; exit 0; }
# One run over every file; the files named in its reports are those that differ.
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run -Werror 2>&1) || status=$?
if [ $status -ne 0 ]; then
  printf '%s\n' "$report" | head -n 200
  mapfile -t differing < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  echo
  echo "check-format: ${#differing[@]} of ${#files[@]} files $scope differ from .clang-format:"
  printf '  %s\n' "${differing[@]}"
  echo "Format them with: $format -i ${differing[*]}"
  exit 1
fi
echo "check-format: ${#files[@]} files $scope follow .clang-format"

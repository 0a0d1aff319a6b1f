#!/usr/bin/env bash
# Runs the core and window tests of a build as an ordinary user, the way people run the program: not
# root, in a home and a temporary folder of that user's own (made fresh, removed afterwards), in the
# zone of TZ when it is set. Run it as root; it creates the user (WAYLOOM_TEST_USER, by default
# wayloom-ci) when it is missing and makes the sources and the build readable to it.
#   TZ=Asia/Tokyo scripts/test-as-user.sh [BUILD_DIR] [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
shift || true
user=${WAYLOOM_TEST_USER:-wayloom-ci}

if [ "$(id -u)" -ne 0 ]; then
  echo "test-as-user: run as root (it switches to $user with setpriv)" >&2
  exit 2
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "test-as-user: $build is not a build folder (scripts/build.sh $build)" >&2
  exit 2
fi
# The tests that need a second user use nobody (65534): this one must be someone else.
if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
fi
uid=$(id -u "$user")
gid=$(id -g "$user")
as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups -- "$@"; }

# The clone and the build are root's: readable and traversable by everyone (never writable), and so
# is every folder above them.
chmod -R a+rX "$PWD" "$build"
for top in "$PWD" "$build"; do
  folder=$(dirname "$top")
  while [ "$folder" != / ]; do
    (( 8#$(stat -c %a "$folder") & 1 )) || chmod o+x "$folder"
    folder=$(dirname "$folder")
  done
done
if ! as_user test -r CMakeLists.txt -a -x "$build/bin/core_tests"; then
  echo "test-as-user: $user cannot read $PWD or run $build/bin/core_tests" >&2
  exit 2
fi

# Everything the tests write goes to the user's own home and temporary folder. CTest's log is the one
# thing written into the build: its folder is lent to the user for the run.
scratch=$(mktemp -d /tmp/wayloom-user-tests.XXXXXX)
mkdir -p "$scratch/home" "$scratch/tmp" "$build/Testing/Temporary"
chown -R "$uid:$gid" "$scratch" "$build/Testing"
chmod 700 "$scratch/home" "$scratch/tmp"
restore() {
  chown -R 0:0 "$build/Testing"
  rm -rf "$scratch"
}
trap restore EXIT

status=0
as_user env -i PATH="$PATH" HOME="$scratch/home" TMPDIR="$scratch/tmp" USER="$user" LOGNAME="$user" \
  ${TZ:+TZ="$TZ"} ${LANG:+LANG="$LANG"} \
  ctest --test-dir "$build" -L '^(core|ui)$' --output-on-failure "$@" || status=$?

# Tests clean up after themselves: whatever is left in the temporary folder is named, but for the
# program's working folder, which stays by design.
left=$(find "$scratch/tmp" -mindepth 1 -maxdepth 1 ! -name Wayloom ! -name "Wayloom-$uid" | head -n 20)
if [ -n "$left" ]; then
  echo "test-as-user: left in the temporary folder by the tests:"
  printf '  %s\n' $left
fi
exit $status

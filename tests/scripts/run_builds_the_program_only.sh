#!/usr/bin/env bash
# scripts/run builds the program and the meeting-database tool only (not the tests), says that it is
# building, and then starts the program. Runs a copy of the scripts with cmake and apt replaced by stubs.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin" "$work/home" "$work/settings"
cp "$source_dir/scripts/run" "$source_dir/scripts/build" "$source_dir/scripts/point-at-demo" "$work/repo/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/repo/scripts/install-deps"
cat > "$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >> "$CMAKE_LOG"
if [ "$1" = "--build" ]; then
  mkdir -p build/src build/tools/meetingdb
  printf '#!/bin/sh\necho "program started"\n' > build/src/TimingExchange
  printf '#!/bin/sh\n: > "$2"\n' > build/tools/meetingdb/meetingdb
  chmod +x build/src/TimingExchange build/tools/meetingdb/meetingdb
fi
STUB
chmod +x "$work/bin/cmake" "$work/repo/scripts/install-deps"

output="$(cd "$work" && HOME="$work/home" TOLBEK_SETTINGS_DIR="$work/settings" CMAKE_LOG="$work/cmake.log" \
          PATH="$work/bin:$PATH" repo/scripts/run 2>&1)"
fail() { echo "FAILED: $1"; echo "--- output:"; echo "$output"; echo "--- cmake calls:"; cat "$work/cmake.log"; exit 1; }

builds="$(grep -- '--build' "$work/cmake.log" || true)"
[ "$(printf '%s\n' "$builds" | grep -c .)" = 1 ] || fail "expected exactly one build"
case "$builds" in
  *"--target"*) ;;
  *) fail "the build names no targets, so every test program is built" ;;
esac
targets="$(printf '%s\n' "$builds" | sed 's/.*--target//' | tr ' ' '\n' | grep . | sort | tr '\n' ' ')"
[ "$targets" = "meetingdb tolbek_more " ] || fail "built targets: $targets"
printf '%s\n' "$output" | grep -q '^Building ' || fail "nothing says that it is building"
printf '%s\n' "$output" | grep -q 'program started' || fail "the program was not started"
echo "scripts/run builds: $targets"

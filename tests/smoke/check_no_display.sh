#!/usr/bin/env bash
# The interactive program started where no window can open: DISPLAY unset, and
# DISPLAY naming a display that does not answer. Each time it must print why
# and end with exit code 1 (no start screen), not abort.
#   check_no_display.sh <program>
set -uo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
for display in "" ":97531"; do
  env DISPLAY="$display" QT_QPA_PLATFORM= "$program" > "$work/out" 2>&1
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "cannot open its windows" "$work/out"; then
    echo "FAIL: DISPLAY='$display' ended with exit code $rc:"
    cat "$work/out"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "without a display the program says so and ends with exit code 1"
exit "$status"

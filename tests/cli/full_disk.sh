#!/usr/bin/env bash
# A run that meets a full disk says so: exit code 4, and a report that ends
# "failed" and names the files it could not write whole. The disk is made
# full for the program alone by a limit on the size of the files it writes.
#   full_disk.sh ZELKOVA BATCH_CLIPS
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "full_disk: $*" >&2; cat "$dir/report.json" >&2 || true; exit 1; }
"$clips_tool" make "$dir" 1 300
cd "$dir"
unset DISPLAY
sed -i 's/^resultVideo = false/resultVideo = true/' plan.toml
# Past the limit a write fails with EFBIG, as on a full disk; the signal the
# limit also sends is ignored, as its default would end the program.
code=0
(trap '' XFSZ; ulimit -f 100; exec "$zelkova" run plan.toml clips/clip1.avi --out out \
  --report report.json --quiet) || code=$?
[ "$code" = 4 ] || fail "exit code $code, not 4"
grep -q '"end": "failed"' report.json || fail "the report does not say failed"
grep -q '"filesIncomplete": \[.*thresh.avi' report.json || fail "the report does not name thresh.avi"
echo "full_disk: exit 4, the report names $(grep -o '"filesIncomplete": \[.*\]' report.json)"

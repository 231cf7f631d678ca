#!/usr/bin/env bash
# The command line in batches: eight generated clips carried out one after
# another against `parallel -j2` (the ratio is the throughput gained), and
# the peak resident size of `zelkova run` on vtest.avi (/usr/bin/time -v).
#   batch.sh ZELKOVA BATCH_CLIPS OPENCV_SAMPLES
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")" samples="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
unset DISPLAY
"$clips_tool" make "$dir" 8
now() { date +%s.%N; }
t0=$(now)
for c in clips/*.avi; do
  n="$(basename "${c%.*}")"
  "$zelkova" run plan.toml "$c" --out "one/$n" --quiet
done
t1=$(now)
parallel -j2 "$zelkova" run plan.toml {} --out two/{/.} --quiet ::: clips/*.avi
t2=$(now)
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
  printf "8 clips one after another: %.2f s; parallel -j2: %.2f s; throughput ratio %.2f (goal >= 1.8)\n",
    b - a, c - b, (b - a) / (c - b) }'
for cmd in "run plan.toml $samples/vtest.avi --out vtest --quiet" "stabilize $samples/vtest.avi --out vtest-st --quiet"; do
  # shellcheck disable=SC2086 # the command's words
  kb=$(/usr/bin/time -v "$zelkova" $cmd 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
  awk -v kb="$kb" -v c="$cmd" 'BEGIN { printf "peak resident size of zelkova %s: %.1f MB (goal < 200 MB)\n", c, kb / 1024 }'
done

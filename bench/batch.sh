#!/usr/bin/env bash
# The command line in batches: eight clips (vtest.avi under eight names, 795
# frames of 768 x 576 each, with the threshold plan of the batch tests)
# carried out one after another against `parallel -j2` (the ratio is the
# throughput gained), and the peak resident size of `zelkova run` and
# `zelkova stabilize` on vtest.avi (/usr/bin/time -v).
#   batch.sh ZELKOVA BATCH_CLIPS OPENCV_SAMPLES
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")" samples="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
unset DISPLAY
"$clips_tool" make "$dir" 1
mkdir -p batch
for k in 1 2 3 4 5 6 7 8; do ln -s "$samples/vtest.avi" "batch/vtest$k.avi"; done
now() { date +%s.%N; }
t0=$(now)
for c in batch/*.avi; do
  n="$(basename "${c%.*}")"
  "$zelkova" run plan.toml "$c" --out "one/$n" --quiet
done
t1=$(now)
parallel -j2 "$zelkova" run plan.toml {} --out two/{/.} --quiet ::: batch/*.avi
t2=$(now)
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
  printf "8 clips one after another: %.2f s; parallel -j2: %.2f s; throughput ratio %.2f (goal >= 1.8)\n",
    b - a, c - b, (b - a) / (c - b) }'
for cmd in "run plan.toml $samples/vtest.avi --out vtest --quiet" "stabilize $samples/vtest.avi --out vtest-st --quiet"; do
  # shellcheck disable=SC2086 # the command's words
  kb=$(/usr/bin/time -v "$zelkova" $cmd 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
  awk -v kb="$kb" -v c="$cmd" 'BEGIN { printf "peak resident size of zelkova %s: %.1f MB (goal < 200 MB)\n", c, kb / 1024 }'
done

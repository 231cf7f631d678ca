#!/usr/bin/env bash
# `zelkova stabilize` against ffmpeg's vid.stab (vidstabdetect, then
# vidstabtransform; default settings and shakiness=10) and ffmpeg's deshake,
# on one synthetic 640 x 480, 300-frame clip of known pan and shake: the wall
# time of each and the residual shake of each output against the known pan
# (shake_measure residual; the unstabilized clip is the reference).
#   stabilizers.sh ZELKOVA SHAKE_MEASURE
set -euo pipefail
zelkova="$(realpath "$1")" measure="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$measure" make shaken.avi
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N); awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }'; }
row() { printf '%-34s %8s s   residual %6.3f px\n' "$1" "$2" "$("$measure" residual "$3")"; }

printf '%-34s %8s     %s\n' "method" "time" "residual shake (RMS, pixels)"
row "unstabilized clip" "-" shaken.avi
t=$(seconds "$zelkova" stabilize shaken.avi --out zv --quiet)
row "zelkova stabilize" "$t" zv/result_zv.avi
t=$(seconds "$zelkova" stabilize shaken.avi --out zvz --zoom-to-hide-borders --quiet)
row "zelkova stabilize, zoom to hide" "$t" zvz/result_zv.avi
if ffmpeg -hide_banner -filters 2>/dev/null | grep -q vidstabdetect; then
  for shakiness in 5 10; do
    t=$(seconds bash -c "ffmpeg -y -i shaken.avi -vf vidstabdetect=shakiness=$shakiness:result=t$shakiness.trf -f null - &&
      ffmpeg -y -i shaken.avi -vf vidstabtransform=input=t$shakiness.trf -c:v mjpeg -q:v 3 vs$shakiness.avi")
    label="vid.stab, two passes (shakiness=$shakiness)"
    [ "$shakiness" = 5 ] && label="vid.stab, two passes (default)"
    row "$label" "$t" "vs$shakiness.avi"
  done
else
  echo "vid.stab: not in this ffmpeg (ffmpeg -filters lists no vidstabdetect)"
fi
t=$(seconds ffmpeg -y -i shaken.avi -vf deshake -c:v mjpeg -q:v 3 deshake.avi)
row "ffmpeg deshake" "$t" deshake.avi

#!/usr/bin/env bash
# `zelkova stabilize` against ffmpeg's vid.stab (vidstabdetect, then
# vidstabtransform) and ffmpeg's deshake, in one run, on three clips of known
# shake made here (bench/shake_measure): a synthetic 640 x 480 clip of a pan
# and a shake of up to 6 pixels; vtest.avi of opencv-doc (a still camera) cut
# to 688 x 496 at a large moving offset; and vtest.avi at a quarter of its
# contrast cut at a small offset. For each: the wall time of each method and
# the residual shake of its output (shake_measure residual; the unstabilized
# clip is the reference). vid.stab runs at its defaults and at settings that
# find the motion of all three (shakiness=10, accuracy=15, mincontrast=0.05 for
# the faint clip, whose fields its default contrast floor leaves out all,
# smoothing=30 as zelkova's). A peer that cannot run fails the benchmark: a
# comparison that was skipped must not read as one that was made.
# The residual is given twice: the median motion of a grid of tiles, which
# the people walking through vtest.avi do not move, and the motion of the
# frame's middle as one picture, which they do. The row "still clip" is the
# same frames without the shake: the floor of each measure.
#   stabilizers.sh ZELKOVA SHAKE_MEASURE [OPENCV_SAMPLES]
set -euo pipefail
zelkova="$(realpath "$1")" measure="$(realpath "$2")"
samples="${3:-/usr/share/doc/opencv-doc/examples/data}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# Asked without a pipe: under pipefail, grep -q closing the pipe early makes
# ffmpeg fail with a broken pipe, and the filter would look missing.
filters="$(ffmpeg -hide_banner -filters 2>/dev/null)"
for filter in vidstabdetect vidstabtransform deshake; do
  grep -q "$filter" <<<"$filters" || { echo "FAIL: ffmpeg -filters lists no $filter" >&2; exit 1; }
done

seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || { echo "FAIL: $*" >&2; return 1; }
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }'
}
# row CLIP METHOD SECONDS VIDEO PAN_X PAN_Y
row() {
  local r
  r=$("$measure" residual "$4" "$5" "$6") || { echo "FAIL: no frames in $4" >&2; exit 1; }
  # shellcheck disable=SC2086 # two numbers
  printf 'stabilizer %-9s %-50s %8s s   residual %6.3f px (tiles) %6.3f px (whole)\n' \
    "$1" "$2" "$3" $r
}

compare() {
  local clip="$1" video="$2" px="$3" py="$4" t s
  row "$clip" "unstabilized clip" "-" "$video" "$px" "$py"
  if [[ -f "${video%.avi}.still.avi" ]]; then
    row "$clip" "still clip (no shake: the floor)" "-" "${video%.avi}.still.avi" "$px" "$py"
  fi
  t=$(seconds "$zelkova" stabilize "$video" --out "zv-$clip" --quiet)
  row "$clip" "zelkova stabilize" "$t" "zv-$clip/result_zv.avi" "$px" "$py"
  t=$(seconds "$zelkova" stabilize "$video" --out "zvz-$clip" --zoom-to-hide-borders --quiet)
  row "$clip" "zelkova stabilize, zoom to hide" "$t" "zvz-$clip/result_zv.avi" "$px" "$py"
  t=$(seconds bash -c "ffmpeg -y -i $video -vf vidstabdetect=result=d-$clip.trf -f null - &&
    ffmpeg -y -i $video -vf vidstabtransform=input=d-$clip.trf -c:v mjpeg -q:v 3 vsd-$clip.avi")
  row "$clip" "vid.stab, two passes (defaults)" "$t" "vsd-$clip.avi" "$px" "$py"
  s="shakiness=10:accuracy=15:mincontrast=0.05"
  t=$(seconds bash -c "ffmpeg -y -i $video -vf vidstabdetect=$s:result=f-$clip.trf -f null - &&
    ffmpeg -y -i $video -vf vidstabtransform=input=f-$clip.trf:smoothing=30 -c:v mjpeg -q:v 3 vsf-$clip.avi")
  row "$clip" "vid.stab, two passes (tuned, smoothing 30)" "$t" "vsf-$clip.avi" "$px" "$py"
  t=$(seconds ffmpeg -y -i "$video" -vf deshake -c:v mjpeg -q:v 3 "deshake-$clip.avi")
  row "$clip" "ffmpeg deshake" "$t" "deshake-$clip.avi" "$px" "$py"
}

"$measure" make synthetic.avi
"$measure" make-large large.avi "$samples/vtest.avi"
"$measure" make-faint faint.avi "$samples/vtest.avi"
printf 'stabilizer %-9s %-50s %8s     %s\n' "clip" "method" "time" "residual shake (RMS, pixels): tiles, whole"
compare synthetic synthetic.avi 0.15 0.1
compare large large.avi 0 0
compare faint faint.avi 0 0

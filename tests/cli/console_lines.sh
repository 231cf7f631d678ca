#!/usr/bin/env bash
# The real program's console, as a user reads it: a clip that is missing, a
# folder or no video gets one line of the program's own on standard error and
# nothing of the video libraries (OpenCV, FFmpeg, GStreamer); a run of an
# H.264 clip with --quiet prints nothing at all.
#   console_lines.sh ZELKOVA
set -euo pipefail
zelkova="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
"$zelkova" plan --mode zoom-rotation >plan.toml
mkdir folder.avi
echo "no video" >junk.avi
for clip in missing.avi folder.avi junk.avi; do
  set +e
  "$zelkova" run plan.toml "$clip" --out out >stdout.txt 2>stderr.txt
  code=$?
  set -e
  [ "$code" -eq 3 ] || fail "$clip: exit code $code, not 3"
  [ "$(wc -l <stderr.txt)" -eq 1 ] || { cat stderr.txt; fail "$clip: more than one line"; }
  grep -q "^zelkova: $clip: " stderr.txt || { cat stderr.txt; fail "$clip: not the program's line"; }
  [ ! -s stdout.txt ] || { cat stdout.txt; fail "$clip: standard output is not empty"; }
done
ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25 -frames:v 40 -c:v libx264 -g 10 clip.mp4
# Zeros over part of the frames' data: the H.264 decoder complains of them.
size=$(stat -c %s clip.mp4)
dd if=/dev/zero of=clip.mp4 bs=1 seek=$((size / 2)) count=2000 conv=notrunc status=none
"$zelkova" stabilize clip.mp4 --out v --quiet --verbose >/dev/null 2>stderr.txt || true
[ -s stderr.txt ] || fail "the damaged clip makes no library lines even with --verbose: no check"
"$zelkova" stabilize clip.mp4 --out q --quiet >stdout.txt 2>stderr.txt || true
[ ! -s stderr.txt ] && [ ! -s stdout.txt ] || { cat stdout.txt stderr.txt; fail "--quiet is not quiet"; }
echo "the console holds the program's own lines"

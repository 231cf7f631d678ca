#!/usr/bin/env bash
# Hundreds of quick left clicks in the "video" window during template
# selection, every fifth one close beside the one before so that the toolkit
# sees a double click (its own event, then the press), must each count once as a corner of the two-click
# rectangle: after an even number of them the rectangle is complete, so the
# key starts the run, which ends with exit code 0 and its files. A click lost
# or counted twice leaves one corner open and the key is then refused.
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/app"
mkdir "$work/video"
ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240:rate=25" -frames:v 8 -c:v mjpeg \
  -q:v 5 -pix_fmt yuvj420p "$work/video/clip.avi"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; here="$3"
smoke_name="quick clicks"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$here/smoke_lib.sh"
cd "$work/app"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen did not appear"
sleep 0.5
xdotool mousemove --window "$start" 100 190 click 1   # template tracking
sleep 0.3
xdotool mousemove --window "$start" 500 230 click 1   # START
box=$(await_window '^choose video file$') || fail "the message box did not appear"
xdotool windowfocus --sync "$box"
xdotool key Return
dialog=$(await_window '^Open$') || fail "the file dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$work/video/clip.avi"
sleep 0.5
xdotool key Return
sleep 0.6
if xdotool search --onlyvisible --name '^Open$' | grep -qx "$dialog"; then
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
fi
video=$(await_window '^video$') || fail "the selection window did not appear"
sleep 1
# Without a window manager every window opens at the top left, under the panels.
xdotool windowmove --sync "$video" 600 400
xdotool windowraise "$video"
sleep 0.5
# 230 clicks in bursts of 46, each burst one chain of xdotool commands, with
# 45 double clicks: an odd number, so that a double click counted twice or
# not at all also leaves a corner open. The last two clicks are far apart,
# the corners of the template.
RANDOM=34
for _ in 1 2 3 4 5; do
  chain=()
  for i in $(seq 1 46); do
    if [ $((i % 5)) -eq 0 ]; then
      x=$((x + 2)); y=$((y + 1))
    else
      x=$((20 + RANDOM % 280)); y=$((20 + RANDOM % 200))
    fi
    chain+=(mousemove --window "$video" "$x" "$y" click 1)
  done
  xdotool "${chain[@]}"
  sleep 0.2
done
xdotool mousemove --window "$video" 60 50 click 1
sleep 0.1
xdotool mousemove --window "$video" 220 170 click 1
sleep 0.5
xdotool windowfocus --sync "$video"
xdotool key space
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the key did not start the run: a click was lost or counted twice"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "the run ended with exit code $rc"
exit 0
INNER

xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" "$here" ||
  exit 1
[ -s "$work/video/x.txt" ] || { echo "smoke: the run wrote no x.txt"; exit 1; }
echo "smoke: 232 quick clicks in the video window each made one corner"

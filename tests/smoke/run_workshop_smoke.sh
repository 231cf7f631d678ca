#!/usr/bin/env bash
# Drives the workshop in real windows on a virtual display, twice on the same
# clip: the first run saves result.bmp at once (frame 0); the second steps
# two frames on with the plus button of "frames" and saves again, which must
# give another picture. Without a window manager every window opens at the
# screen's top left, so a window is raised before it is clicked.
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
lib="$(cd "$(dirname "$0")" && pwd)/smoke_lib.sh"
clip_source="${ZV_SMOKE_CLIP:-/usr/share/doc/opencv-doc/examples/data/tree.avi}"
if [ ! -f "$clip_source" ]; then echo "sample clip missing: $clip_source"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/app"
mkdir "$work/video"
cp "$clip_source" "$work/video/clip.avi"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; steps="$3"; lib="$4"
smoke_name="workshop smoke"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$lib"
cd "$work/app"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen did not appear"
sleep 0.5
xdotool mousemove --window "$start" 660 72 click 1    # the workshop
sleep 0.5
xdotool mousemove --window "$start" 500 230 click 1   # START
box=$(await_window '^choose video file$') || fail "the message box did not appear"
xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
dialog=$(await_window '^Open$') || fail "the file dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$work/video/clip.avi"
sleep 1
# The first Return may only take the completion of the path; a second one is
# sent only while the workshop has not begun, since any key would end it.
xdotool key Return
for _ in $(seq 1 15); do
  xdotool search --onlyvisible --name '^frames$' > /dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name '^frames$' > /dev/null 2>&1 || xdotool key Return
frames=$(await_window '^frames$') || fail "the frames window did not appear"
sleep 1
for _ in $(seq 1 "$steps"); do
  xdotool windowraise "$frames"
  sleep 0.3
  xdotool mousemove --window "$frames" 600 9 click 1   # one frame on
  sleep 0.7
done
video=$(await_window '^video$') || fail "the video window did not appear"
xdotool key --window "$video" s
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the key"
wait "$pid"; exit $?
INNER

run() {
  set +e
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" "$1" "$lib"
  local rc=$?
  set -e
  [ "$rc" -eq 0 ] || { echo "workshop smoke: exit code $rc"; exit 1; }
  [ -f "$work/video/result.bmp" ] || { echo "workshop smoke: no result.bmp"; exit 1; }
}
run 0
mv "$work/video/result.bmp" "$work/first.bmp"
run 2
if [ "$(md5sum < "$work/first.bmp")" = "$(md5sum < "$work/video/result.bmp")" ]; then
  echo "workshop smoke: the frames window's plus button did not move the frame"
  exit 1
fi
echo "workshop smoke: two frames on in real windows gave another result.bmp"

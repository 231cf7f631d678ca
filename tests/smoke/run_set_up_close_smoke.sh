#!/usr/bin/env bash
# A set-up window closed by the window manager ends the run: a run mode is
# chosen on the start screen, the clip in the real file dialog, and while the
# set-up runs one of its windows gets a real close request (a
# WM_DELETE_WINDOW message, as a close button sends it; destroying the window
# is not the same). The program says the run ends, exits with 0 and leaves
# nothing beside the clip. One row per window closed: the template selection's
# frame and panel, and the workshop's frame.
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/clips"
ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240:rate=25" -frames:v 8 -c:v mjpeg \
  -q:v 5 -pix_fmt yuvj420p "$work/clips/clip.avi"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; here="$3"; target="$4"; mode_x="$5"; mode_y="$6"
smoke_name="set-up close of $target"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$here/smoke_lib.sh"
cd "$work/app"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen did not appear"
sleep 0.5
xdotool mousemove --window "$start" "$mode_x" "$mode_y" click 1   # the run mode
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
# The first Return may only take the completion.
xdotool key Return
sleep 0.6
if xdotool search --onlyvisible --name '^Open$' | grep -qx "$dialog"; then
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
fi
await_window '^video$' > /dev/null || fail "the set-up did not appear"
window=$(await_window "^$target\$") || fail "the window $target did not appear"
sleep 1
python3 "$here/close_window.py" "$window" || fail "the close request could not be sent"
said=$(await_window '^window closed$') || fail "the close did not end the run"
xdotool windowfocus --sync "$said"
xdotool key Return
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the close"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "the close ended the program with exit code $rc"
exit 0
INNER

# window, and where its run mode is on the start screen
for row in "video 100 190" "settings 100 190" "video 660 72"; do
  read -r target mode_x mode_y <<< "$row"
  rm -rf "$work/app" "$work/video"
  cp -r "$data" "$work/app"
  mkdir "$work/video"
  cp "$work/clips/clip.avi" "$work/video/"
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" \
    "$here" "$target" "$mode_x" "$mode_y" || exit 1
  # The hidden record of what runs wrote may stay; nothing else may.
  left=$(ls "$work/video" | tr '\n' ' ')
  [ "$left" = "clip.avi " ] || { echo "smoke: closing $target left $left"; exit 1; }
done
echo "smoke: a set-up window closed by the window manager ends the run and writes nothing"

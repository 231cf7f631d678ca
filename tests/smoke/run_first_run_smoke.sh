#!/usr/bin/env bash
# A new user's first template tracking run in real windows on a virtual
# display: on the start screen template tracking is ticked (its search limit
# comes on with it) and START pressed, the clip is chosen in the real file
# dialog, the template is drawn around the box with two clicks, and a key
# starts the run.
# No slider is touched. The run must follow the box to the end of the clip.
# Then the window manager's close (a WM_DELETE_WINDOW message) is checked on
# the start screen: the program ends at once with exit code 0 and writes
# nothing.
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
here="$(cd "$(dirname "$0")" && pwd)"
lib="$here/smoke_lib.sh"
box_source="${ZV_SMOKE_BOX:-/usr/share/doc/opencv-doc/opencv4/html/box.mp4.gz}"
if [ ! -f "$box_source" ]; then echo "sample clip missing: $box_source"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/app"
mkdir "$work/video"
gunzip -c "$box_source" > "$work/video/box.mp4"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; lib="$3"; here="$4"
smoke_name="first run"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$lib"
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
xdotool type --delay 20 "$work/video/box.mp4"
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return
video=$(await_window '^video$') || fail "the selection window did not appear"
sleep 1
# Without a window manager every window opens at the top left; the panels
# would cover the frame.
xdotool windowmove --sync "$video" 600 400
sleep 0.5
# The front of the box on frame 0, (340, 130) to (510, 210).
xdotool mousemove --window "$video" 340 130 click 1
sleep 0.3
xdotool mousemove --window "$video" 510 210 click 1
sleep 0.5
xdotool windowfocus --sync "$video"
xdotool key --window "$video" space
for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the run"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "the run ended with exit code $rc"

# The start screen closed by the window manager: the program ends.
rm -f lge.bin
# From here on a failure shows this program's log.
mv "$work/smoke.log" "$work/run.log"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
await_window '^Zelkova Vovudi$' > /dev/null || fail "the start screen did not appear again"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended before its start screen was closed"
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen went away by itself"
python3 "$here/close_window.py" "$start" || fail "the close request could not be sent"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "closing the start screen left the program running"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "closing the start screen ended with exit code $rc"
[ -f lge.bin ] && fail "closing the start screen wrote the language file"
exit 0
INNER

set +e
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" "$lib" "$here"
rc=$?
set -e
echo "exit code $rc"
[ "$rc" -eq 0 ] || exit 1

# Where the centre of the box's front is, measured once by matching the
# template over whole frames (frame, x, y); the tracked centre must stay
# within 30 pixels of it. Records hold TargetPoint (320, 240) minus the
# tracked centre.
checkpoints="0 425 170;100 349 183;150 235 215;200 321 190;250 360 243;300 265 266;350 404 251;400 437 181;454 433 187"
awk -v out="${ZV_SMOKE_TRACK:-/dev/null}" -v points="$checkpoints" '
  NR == FNR { if (FNR > 2) x[$1] = $2; next }
  FNR > 2 { y[$1] = $2 }
  END {
    n = 0
    for (k = 0; (k in x) && (k in y); ++k) { print k, 320 - x[k], 240 - y[k] > out; n++ }
    bad = 0
    split(points, p, ";")
    for (i in p) {
      split(p[i], q, " ")
      dx = 320 - x[q[1]] - q[2]; dy = 240 - y[q[1]] - q[3]
      if (!(q[1] in x) || dx * dx + dy * dy > 900) {
        printf "smoke: frame %d tracked at (%d, %d), the box is at (%d, %d)\n", q[1], 320 - x[q[1]], 240 - y[q[1]], q[2], q[3]
        bad++
      }
    }
    printf "smoke: %d frames recorded, %d checkpoints off the box\n", n, bad
    exit (n < 455 || bad > 0)
  }' "$work/video/x.txt" "$work/video/y.txt" || { echo "smoke: the run did not follow the box"; exit 1; }
echo "smoke: a first run with the search limit followed the box to the end; the start screen closes"

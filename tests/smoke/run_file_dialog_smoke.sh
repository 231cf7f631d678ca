#!/usr/bin/env bash
# A clip whose name holds a double quote is chosen by typing its path into
# the real file dialog (Qt's dialog reads quotes as a list of names). The
# second colour mode runs without set-up windows, so the run ends by itself;
# it must end with exit code 0 and its position files beside the clip. One
# row per name.
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/clips"
ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240:rate=25" -frames:v 4 -c:v mjpeg \
  -q:v 5 -pix_fmt yuvj420p "$work/clips/clip.avi"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; here="$3"; clip="$4"
smoke_name="file dialog"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$here/smoke_lib.sh"
cd "$work/app"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen did not appear"
sleep 0.5
xdotool mousemove --window "$start" 737 54 click 1    # second colour mode
sleep 0.3
xdotool mousemove --window "$start" 500 230 click 1   # START
box=$(await_window '^choose video file$') || fail "the message box did not appear"
xdotool windowfocus --sync "$box"
xdotool key Return
dialog=$(await_window '^Open$') || fail "the file dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$clip"
sleep 0.5
# The first Return may only take the completion.
xdotool key Return
sleep 0.6
if xdotool search --onlyvisible --name '^Open$' | grep -qx "$dialog"; then
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
fi
sleep 0.6
xdotool search --onlyvisible --name '^Open$' | grep -qx "$dialog" &&
  fail "the dialog did not take the typed name $clip"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the run"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "the run ended with exit code $rc"
exit 0
INNER

for name in 'say "hi".avi' '"lead.avi' 'two "a" "b".avi'; do
  rm -rf "$work/app" "$work/video"
  cp -r "$data" "$work/app"
  mkdir "$work/video"
  cp "$work/clips/clip.avi" "$work/video/$name"
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" \
    "$here" "$work/video/$name" || { echo "smoke: the clip '$name' was not run"; exit 1; }
  [ -s "$work/video/x.txt" ] || { echo "smoke: no x.txt beside '$name'"; exit 1; }
done
echo "smoke: clips whose names hold double quotes are chosen by typing in the file dialog"

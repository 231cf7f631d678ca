#!/usr/bin/env bash
# Drives the real program in real windows on a virtual display through a run
# of the second colour mode: the start screen (mode chosen by mouse, START),
# the real message box and file dialog (the path typed in), and the end of the
# run with its position files. The program runs in a copy of the data
# directory, so the panel bitmaps it restores are not the built ones.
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
# Files of the user's, two of them named like working files: no run wrote
# them, so every one stays.
touch "$work/video/tmp7.bmp" "$work/video/im3.jpg" "$work/video/notes.txt"

cat > "$work/inner.sh" <<'INNER'
set -u
program="$1"; work="$2"; lib="$3"
smoke_name="smoke"
# shellcheck source=tests/smoke/smoke_lib.sh
source "$lib"
cd "$work/app"
"$program" > "$work/smoke.log" 2>&1 &
pid=$!
start=$(await_window '^Zelkova Vovudi$') || fail "the start screen did not appear"
sleep 0.5
xdotool mousemove --window "$start" 737 54 click 1    # second colour mode
sleep 0.5
xdotool mousemove --window "$start" 500 230 click 1   # START
box=$(await_window '^choose video file$') || fail "the message box did not appear"
xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
dialog=$(await_window '^Open$') || fail "the file dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$work/video/clip.avi"
sleep 0.5
# The first Return takes the completion, the second accepts the dialog.
xdotool key Return
sleep 0.5
xdotool key Return
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the run"
wait "$pid"; rc=$?
cat "$work/smoke.log"
exit $rc
INNER

set +e
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work" "$lib"
rc=$?
set -e
echo "exit code $rc"
[ "$rc" -eq 0 ] || exit 1

check() { if ! eval "$2"; then echo "smoke: $1"; exit 1; fi; }
check "x.txt is not the header and the closing record" \
  '[ "$(cat "$work/video/x.txt")" = "$(printf "type int\ndefault 0\n0 160")" ]'
check "y.txt is not the header and the closing record" \
  '[ "$(cat "$work/video/y.txt")" = "$(printf "type int\ndefault 0\n0 120")" ]'
check "working files were left: $(ls "$work/video" | tr '\n' ' ')" \
  '[ "$(ls "$work/video" | tr "\n" " ")" = "clip.avi im3.jpg notes.txt run.toml tmp7.bmp x.txt y.txt " ]'
check "the language file was not written" '[ -f "$work/app/lge.bin" ]'
check "the colour panel was not restored" \
  '[ "$(convert "$work/app/images/color3.bmp" -format "%[pixel:p{6,274}] %[pixel:p{688,478}]" info:)" = "srgb(180,180,180) srgb(180,180,180)" ]'
echo "smoke: second colour mode run from the start screen to its files"

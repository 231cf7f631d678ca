#!/usr/bin/env bash
# The bad-input catalogue in real windows: every run mode of the start screen
# against inputs that go wrong (an unreadable file named .avi, a still image
# given as a video, a one-frame video, a frame rate of 0, very large and very
# small frames, a path with spaces, single and double quotes, a leading '-'
# and non-ASCII letters, a WorkDir that cannot be written, a full disk, a
# cancelled file dialog, Escape in the set-up windows), then a random-click
# soak over the set-up windows of a few modes with a fixed seed, each ending
# with a run.
#
# Each case must end by itself within a time limit with exit code 0, 2, 4 or
# 255 (done; failed; the folder cannot be written; the video cannot be read),
# never abort or report a sanitizer error, leave its input unchanged and leave
# nothing beside it but the run's results. A table mode x case -> exit code,
# the message boxes shown and the files written is printed (and copied to
# $ZV_CATALOGUE_TABLE when set).
#   run_bad_input_catalogue.sh <program> <data directory>
# Environment: ZV_CATALOGUE_JOBS (virtual displays at once, default 3),
# ZV_CATALOGUE_LIMIT (seconds a case may take, default 60),
# ZV_CATALOGUE_MODES and ZV_CATALOGUE_CASES (subsets, space separated).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

all_cases="unreadable still one_frame zero_fps big tiny odd_path unwritable full_disk cancelled escape"
# Where each run mode is chosen on the start screen, and START.
mode_point=("120 95" "120 144" "100 190" "100 237" "90 400" "190 400" "660 72" "737 54")
start_point="500 230"
# The set-up windows of each mode in their order, each with what is done in
# it: "rect" two clicks of a rectangle then a key, "key" a key, "save" the
# workshop's key that saves the result. The second colour mode has none.
mode_steps=("video:rect Capture:key" "video:rect Capture:key" "video:rect" "video:rect Capture:key"
  "video:rect Video:key" "video:rect Video:key" "video:save" "")
# Files a run may leave beside its input: its results, and the folder's
# manifest of the files runs wrote there.
results="x.txt y.txt rex.txt rey.txt video.avs thresh.avi result_zv.avi result_zv.txt result.bmp
track.csv run.toml mosaik.avi magnify.avi emphasize.avi colorize.avi colorize2.avi .zelkova-run"

# ---------------------------------------------------------------- the clips

# The test clips, made with ffmpeg: a moving test picture as Motion-JPEG AVI.
make_clip() {  # file size frames
  ffmpeg -v error -y -f lavfi -i "testsrc=size=$2:rate=25" -frames:v "$3" -c:v mjpeg -q:v 5 \
    -pix_fmt yuvj420p "$1"
}

# An AVI whose headers give 0 frames per second: the main header's
# microseconds per frame and the stream header's rate are set to 0.
zero_rate() {  # source target
  python3 - "$1" "$2" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
avih = data.find(b"avih")
struct.pack_into("<I", data, avih + 8, 0)       # dwMicroSecPerFrame
strh = data.find(b"strh")
struct.pack_into("<I", data, strh + 8 + 24, 0)  # dwRate
open(sys.argv[2], "wb").write(data)
PY
}

make_clips() {  # folder
  local c="$1"
  mkdir -p "$c"
  make_clip "$c/clip.avi" 320x240 8
  make_clip "$c/one_frame.avi" 320x240 1
  make_clip "$c/big.avi" 3200x2400 3
  make_clip "$c/tiny.avi" 24x18 8
  zero_rate "$c/clip.avi" "$c/zero_fps.avi"
  ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240" -frames:v 1 "$c/still.jpg"
  # Text under a video's name.
  for _ in $(seq 1 200); do echo "this is not a video, only text named like one"; done \
    > "$c/unreadable.avi"
}

# ---------------------------------------------------------------- one case

visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null; }

is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _DIALOG; }

# A key to the window, through the focus: xdotool's key to a window that
# closes between press and release fails and leaves the key pressed.
press() {  # window key
  xdotool windowraise "$1" 2>/dev/null
  xdotool windowfocus --sync "$1" 2>/dev/null && xdotool key "$2" 2>/dev/null
}

# Lets go of every key a case used, whatever stopped it.
release_keys() { xdotool keyup Return space Escape s ctrl a 2>/dev/null; }

click() {  # window x y
  xdotool windowraise "$1" 2>/dev/null
  xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null
}

# The frame size of the case's clip, for the corners of the rectangle.
frame_size_of() {
  case "$1" in
    big) echo "3200 2400" ;;
    tiny) echo "24 18" ;;
    *) echo "320 240" ;;
  esac
}

# Two clicks of a rectangle inside the frame, then a key. A frame larger than
# the screen keeps its window at the top left and is clicked there.
draw_rectangle() {  # window case key
  local w h
  read -r w h <<< "$(frame_size_of "$2")"
  if [ "$w" -le 640 ]; then xdotool windowmove --sync "$1" 600 400 2>/dev/null; fi
  [ "$w" -gt 1200 ] && { w=800; h=600; }
  sleep 0.3
  click "$1" $((w / 4)) $((h / 4))
  sleep 0.3
  click "$1" $((w * 3 / 4)) $((h * 3 / 4))
  sleep 0.3
  press "$1" "$3"
}

# Answers the file dialog: the path typed in, or Escape.
answer_file_dialog() {  # dialog path
  xdotool windowfocus --sync "$1" 2>/dev/null || return
  if [ -z "$2" ]; then xdotool key Escape; return; fi
  sleep 0.3
  # Whatever an earlier answer left in the name field is replaced.
  xdotool key ctrl+a
  xdotool type --delay 8 "$2"
  sleep 0.4
  # The first Return may only take the completion; a second one is sent
  # only while the dialog is still open.
  xdotool key Return
  sleep 0.6
  xdotool search --onlyvisible --name '^Open$' 2>/dev/null | grep -qx "$1" && press "$1" Return
}

# One pass over the windows: a message box gets Return, the file dialog its
# answer. Prints what it did; nothing when no dialog was open.
handle_dialog() {  # path
  local id name
  for id in $(visible_windows); do
    is_dialog "$id" || continue
    name=$(xdotool getwindowname "$id" 2>/dev/null)
    if [ "$name" = "Open" ]; then
      answer_file_dialog "$id" "$1"
      echo "file dialog"
    else
      press "$id" Return
      echo "$name"
    fi
    return 0
  done
  return 1
}

# The set-up step's window, once it has appeared (never one done before).
step_window() {  # title done-ids
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    case " $2 " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
  done
  return 1
}

do_step() {  # window action case
  case "$2" in
    rect) if [ "$3" = escape ]; then press "$1" Escape; else draw_rectangle "$1" "$3" space; fi ;;
    save) press "$1" "$([ "$3" = escape ] && echo Escape || echo s)" ;;
    key) press "$1" "$([ "$3" = escape ] && echo Escape || echo space)" ;;
  esac
}

# Drives the program through the start screen, the dialogs and the set-up
# windows of the mode until it ends or the time limit passes. Writes the
# dialogs seen to $out.dialogs; returns 0, or 1 when the time ran out.
drive() {  # pid mode case path out
  local pid="$1" mode="$2" kase="$3" path="$4" out="$5"
  local steps=(${mode_steps[$mode]}) step=0 done_ids="" keyed="" keyed_at=0 what id
  local deadline=$((SECONDS + limit))
  local start
  start=$(await_window '^Zelkova Vovudi$') || return 1
  sleep 0.5
  click "$start" ${mode_point[$mode]}
  sleep 0.3
  click "$start" $start_point
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -gt "$deadline" ] && return 1
    if what=$(handle_dialog "$path"); then
      echo "$what" >> "$out.dialogs"
      continue
    fi
    if [ "$step" -lt "${#steps[@]}" ] && id=$(step_window "${steps[$step]%%:*}" "$done_ids"); then
      sleep 0.5
      do_step "$id" "${steps[$step]#*:}" "$kase"
      done_ids+=" $id"; keyed="$id"; keyed_at=$SECONDS; step=$((step + 1))
      continue
    fi
    # A set-up window still open long after its key (a refused rectangle, a
    # key it ignores) is closed as the window manager's close button does.
    if [ -n "$keyed" ] && [ $((SECONDS - keyed_at)) -gt 10 ] &&
      xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$keyed"; then
      python3 "$here/close_window.py" "$keyed" && echo "(closed $(xdotool getwindowname "$keyed"))" >> "$out.dialogs"
      keyed=""
    fi
    sleep 0.2
  done
  return 0
}

# The case's input in a folder of its own; prints its path, or fails with the
# reason on stdout when the folder cannot be made as the case needs.
prepare_input() {  # case folder clips
  local kase="$1" dir="$2/video" clips="$3"
  mkdir -p "$dir"
  case "$kase" in
    unreadable | still | one_frame | zero_fps | big | tiny)
      local file="$kase.avi"
      [ "$kase" = still ] && file=still.jpg
      cp "$clips/$file" "$dir/" && echo "$dir/$file" ;;
    odd_path)
      dir="$2/video/a folder with spaces"
      mkdir -p "$dir"
      cp "$clips/clip.avi" "$dir/-lead 'single' \"double\" Zürich ñ.avi" &&
        echo "$dir/-lead 'single' \"double\" Zürich ñ.avi" ;;
    unwritable)
      mount -t tmpfs -o size=4m zv_catalogue "$dir" 2>/dev/null || { echo "skipped: mount refused"; return 1; }
      cp "$clips/clip.avi" "$dir/" && mount -o remount,ro "$dir" 2>/dev/null ||
        { umount "$dir"; echo "skipped: read-only remount refused"; return 1; }
      echo "$dir/clip.avi" ;;
    full_disk)
      # Room for the clip and a few kilobytes more.
      local kb=$(( $(stat -c %s "$clips/clip.avi") / 1024 + 24 ))
      mount -t tmpfs -o "size=${kb}k" zv_catalogue "$dir" 2>/dev/null || { echo "skipped: mount refused"; return 1; }
      cp "$clips/clip.avi" "$dir/" || { umount "$dir"; echo "skipped: the clip does not fit"; return 1; }
      echo "$dir/clip.avi" ;;
    *) cp "$clips/clip.avi" "$dir/" && echo "$dir/clip.avi" ;;
  esac
}

# The messages the program showed, from its console where each is echoed:
# every line but the prompt for the video and the libraries' notes, shortened.
messages_of() {  # log
  grep -av -e "^Please choose your video" -e "^Warning: Zelkova creates" -e "^QStandardPaths" \
    -e "^$" -e "^No video file was chosen" -e "^\[ WARN" -e "^\[ERROR" -e "^imread_" -e "^OpenCV(" "$1" |
    tr -d '\r' | cut -c1-70 | head -n 2 | tr '\n' ';'
}

# Runs one case and writes its table row: mode|case|exit|verdict|dialogs|files.
run_case() {  # mode case work clips data program
  local mode="$1" kase="$2" work="$3" clips="$4" data="$5" program="$6"
  local folder="$work/cases/m${mode}_$kase" out="$work/results/m${mode}_$kase"
  mkdir -p "$folder"
  local input
  if ! input=$(prepare_input "$kase" "$folder" "$clips"); then
    echo "$mode|$kase|-|$input||" > "$out"
    return
  fi
  local inputs_dir
  inputs_dir=$(dirname "$input")
  local sum_before
  sum_before=$(md5sum < "$input")
  cp -r "$data" "$folder/app"
  local answer="$input"
  [ "$kase" = cancelled ] && answer=""
  : > "$out.dialogs"
  (cd "$folder/app" && ZV_OPENED="$out.opened" exec "$program") > "$folder/log" 2>&1 &
  local pid=$! hung=0 rc
  drive "$pid" "$mode" "$kase" "$answer" "$out" || hung=1
  if [ "$hung" -eq 1 ] && kill -0 "$pid" 2>/dev/null; then
    import -window root "$out.png" 2>/dev/null
    for id in $(visible_windows); do echo "(open at the end: $(xdotool getwindowname "$id"))"; done >> "$out.dialogs"
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid"; rc=$?
  release_keys
  local verdict=ok
  local files
  files=$(cd "$inputs_dir" && ls -A | grep -avxF -e "$(basename -- "$input")" | tr '\n' ' ')
  local stray=""
  for f in $files; do
    case " $(echo $results) " in *" $f "*) ;; *) stray+="$f " ;; esac
  done
  if [ "$hung" -eq 1 ]; then verdict="FAULT: no end within $limit s"
  elif [ "$rc" -eq 134 ] || grep -qE "Aborted|AddressSanitizer|runtime error:|terminate called" "$folder/log"; then
    verdict="FAULT: aborted"
  elif [ ! -f "$input" ] || [ "$(md5sum < "$input")" != "$sum_before" ]; then verdict="FAULT: input changed"
  elif [ -n "$stray" ]; then verdict="FAULT: stray files $stray"
  elif ! [[ " 0 2 4 255 " == *" $rc "* ]]; then verdict="FAULT: exit code $rc"
  fi
  local dialogs
  dialogs="$(messages_of "$folder/log")$(grep "^(" "$out.dialogs" | sort -u | tr '\n' ' ')"
  [ -s "$out.opened" ] && files+="(handed to the desktop: $(xargs -n1 basename < "$out.opened" | tr '\n' ' '))"
  echo "$mode|$kase|$rc|$verdict|${dialogs%;}|$files" > "$out"
  [ "$verdict" = ok ] || { echo "--- log of mode $mode, $kase:"; tail -n 20 "$folder/log"; } > "$out.log"
  case "$kase" in unwritable | full_disk) umount "$folder/video" 2>/dev/null ;; esac
  rm -rf "$folder/app"
}

# ---------------------------------------------------------------- the soak

# Random clicks, drags and right clicks over the visible windows of the set-up
# (never a dialog), with the dialogs answered (a file dialog cancelled), then
# the set-up's rectangle and key. The random numbers come from bash's
# generator seeded by the caller.
soak_clicks() {  # pid count
  local n=0 id x y w h ids
  while [ "$n" -lt "$2" ] && kill -0 "$1" 2>/dev/null; do
    handle_dialog "" > /dev/null && continue
    ids=()
    for id in $(visible_windows | sort -n); do is_dialog "$id" || ids+=("$id"); done
    [ "${#ids[@]}" -eq 0 ] && { sleep 0.2; continue; }
    id=${ids[$((RANDOM % ${#ids[@]}))]}
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    w=${WIDTH:-1}; h=${HEIGHT:-1}
    x=$((RANDOM % w)); y=$((RANDOM % h))
    xdotool windowraise "$id" 2>/dev/null
    # A drag whose window closes under it stops the chain before its mouseup
    # and leaves the virtual button pressed; the display then drops the press
    # of the next click (the button is already down), so one click would go
    # nowhere. The button is let go again.
    case $((RANDOM % 6)) in
      0) xdotool mousemove --window "$id" "$x" "$y" mousedown 1 \
           mousemove --window "$id" $((RANDOM % w)) $((RANDOM % h)) mouseup 1 2>/dev/null ||
           xdotool mouseup 1 2>/dev/null ;;
      1) xdotool mousemove --window "$id" "$x" "$y" click 3 2>/dev/null ;;
      *) xdotool mousemove --window "$id" "$x" "$y" click 1 2>/dev/null ;;
    esac
    sleep 0.05
    n=$((n + 1))
  done
}

run_soak() {  # mode seed clicks work clips data program
  local mode="$1" seed="$2" count="$3" work="$4" clips="$5" data="$6" program="$7"
  local folder="$work/cases/soak_m$mode" out="$work/results/soak_m$mode"
  mkdir -p "$folder/video"
  cp "$clips/clip.avi" "$folder/video/"
  cp -r "$data" "$folder/app"
  RANDOM=$seed
  : > "$out.dialogs"
  (cd "$folder/app" && ZV_OPENED="$out.opened" exec "$program") > "$folder/log" 2>&1 &
  local pid=$! rc verdict=ok
  local start video
  start=$(await_window '^Zelkova Vovudi$')
  sleep 0.5
  click "$start" ${mode_point[$mode]}
  sleep 0.3
  click "$start" $start_point
  for _ in $(seq 1 50); do
    handle_dialog "$folder/video/clip.avi" > /dev/null
    video=$(xdotool search --onlyvisible --name '^video$' 2>/dev/null | head -n 1)
    [ -n "$video" ] && break
    sleep 0.3
  done
  sleep 1
  soak_clicks "$pid" "$count"
  # The run: the rest as in the catalogue's normal case.
  drive_after_soak "$pid" "$mode" "$folder/video/clip.avi" "$out" || verdict="FAULT: no end within $limit s"
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "$out.png" 2>/dev/null
    for id in $(visible_windows); do echo "(open at the end: $(xdotool getwindowname "$id"))"; done >> "$out.dialogs"
    kill -9 "$pid"
  fi
  wait "$pid"; rc=$?
  release_keys
  if grep -qE "Aborted|AddressSanitizer|runtime error:|terminate called" "$folder/log" || [ "$rc" -eq 134 ]; then
    verdict="FAULT: aborted"
  elif [ "$verdict" = ok ] && [ "$rc" -ne 0 ]; then verdict="FAULT: exit code $rc"
  fi
  local files
  files=$(cd "$folder/video" && ls -A | grep -vx clip.avi | tr '\n' ' ')
  local dialogs
  dialogs="$(messages_of "$folder/log")$(grep "^(" "$out.dialogs" | sort -u | tr '\n' ' ')"
  echo "$mode|soak $count clicks, seed $seed|$rc|$verdict|${dialogs%;}|$files" > "$out"
  [ "$verdict" = ok ] || { echo "--- log of the soak of mode $mode:"; tail -n 20 "$folder/log"; } > "$out.log"
  rm -rf "$folder/app"
}

# After the soak the set-up steps as in the catalogue, the video window
# first: whatever the clicks left, two clicks make a new rectangle.
drive_after_soak() {  # pid mode path out
  local pid="$1" mode="$2" path="$3" out="$4"
  local steps=(${mode_steps[$mode]}) step=0 done_ids="" id what keyed="" keyed_at=0 retries=0
  local deadline=$((SECONDS + limit))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -gt "$deadline" ] && return 1
    if what=$(handle_dialog "$path"); then echo "$what" >> "$out.dialogs"; continue; fi
    if [ "$step" -lt "${#steps[@]}" ] && id=$(step_window "${steps[$step]%%:*}" "$done_ids"); then
      sleep 0.3
      do_step "$id" "${steps[$step]#*:}" normal
      done_ids+=" $id"; keyed="$id"; keyed_at=$SECONDS; step=$((step + 1))
      continue
    fi
    if [ -n "$keyed" ] && [ $((SECONDS - keyed_at)) -gt 10 ] &&
      visible_windows | grep -qx "$keyed"; then
      # The key did not end the window: the clicks left one corner of a
      # rectangle. One click completes it, the next time two clicks make a
      # new one, and the key again.
      retries=$((retries + 1))
      if [ $((retries % 2)) -eq 1 ] && [ "${steps[$((step - 1))]#*:}" = rect ]; then
        click "$keyed" 240 180
        sleep 0.3
        press "$keyed" space
      else
        do_step "$keyed" "${steps[$((step - 1))]#*:}" normal
      fi
      keyed_at=$SECONDS
    fi
    sleep 0.2
  done
}

# ---------------------------------------------------------------- a worker

# Runs its share of the jobs on one virtual display.
worker() {  # work clips data program jobs...
  local work="$1" clips="$2" data="$3" program="$4"; shift 4
  # shellcheck source=tests/smoke/smoke_lib.sh
  source "$here/smoke_lib.sh"
  # A keyboard with the non-ASCII letters of the paths on it: a letter that
  # xdotool must first map to a free key can be lost.
  setxkbmap -layout us -variant altgr-intl
  [ -n "${ZV_CATALOGUE_TRACE:-}" ] && set -x
  local job
  for job in "$@"; do
    case "$job" in
      soak:*) IFS=: read -r _ mode seed count <<< "$job"
              run_soak "$mode" "$seed" "$count" "$work" "$clips" "$data" "$program" ;;
      *) run_case "${job%%:*}" "${job#*:}" "$work" "$clips" "$data" "$program" ;;
    esac
  done
}

limit="${ZV_CATALOGUE_LIMIT:-60}"
if [ "${1:-}" = --worker ]; then
  shift
  worker "$@"
  exit 0
fi

# ---------------------------------------------------------------- the whole

program=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
cleanup() {
  grep " $work/" /proc/mounts | cut -d' ' -f2 | while read -r m; do umount "$m" 2>/dev/null; done
  [ -n "${ZV_CATALOGUE_KEEP:-}" ] && { echo "catalogue: the cases are kept in $work"; return; }
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/results" "$work/bin"
# The desktop's opener only notes what the program hands it: a player opened
# on the virtual display would take the keys of the next case.
cat > "$work/bin/xdg-open" <<'OPEN'
#!/bin/sh
echo "$1" >> "${ZV_OPENED:-/dev/null}"
OPEN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
make_clips "$work/clips" || { echo "catalogue: the test clips could not be made"; exit 1; }

jobs=()
cases="${ZV_CATALOGUE_CASES:-$all_cases soak}"
for mode in ${ZV_CATALOGUE_MODES:-0 1 2 3 4 5 6 7}; do
  for kase in $cases; do [ "$kase" = soak ] || jobs+=("$mode:$kase"); done
done
# The soak: a few modes with a tracker, a reference area and the workshop.
if [[ " $cases " == *" soak "* ]]; then
  for mode in ${ZV_SOAK_MODES:-0 2 4 6}; do jobs+=("soak:$mode:$((4242 + mode)):${ZV_SOAK_CLICKS:-150}"); done
fi

workers="${ZV_CATALOGUE_JOBS:-3}"
pids=()
for w in $(seq 0 $((workers - 1))); do
  share=()
  for i in "${!jobs[@]}"; do [ $((i % workers)) -eq "$w" ] && share+=("${jobs[$i]}"); done
  [ "${#share[@]}" -eq 0 ] && continue
  # No key repeat: a key left pressed by a stopped case must not reach the
  # next program.
  xvfb-run -a -s "-noreset -ardelay 600000 -screen 0 1280x1024x24" \
    bash "$0" --worker "$work" "$work/clips" "$data" "$program" "${share[@]}" \
    > "$work/worker$w.log" 2>&1 &
  pids+=($!)
  sleep 1
done
for p in "${pids[@]}"; do wait "$p"; done

table="$work/table"
{
  printf "%-4s  %-10s  %-4s  %-30s  %-60s  %s\n" mode case exit verdict "messages" "files written"
  for job in "${jobs[@]}"; do
    case "$job" in
      soak:*) IFS=: read -r _ mode _ _ <<< "$job"; f="$work/results/soak_m$mode" ;;
      *) f="$work/results/m${job%%:*}_${job#*:}" ;;
    esac
    if [ -f "$f" ]; then
      IFS='|' read -r m k rc verdict dialogs files < "$f"
      printf "%-4s  %-10s  %-4s  %-30s  %-60s  %s\n" "$m" "$k" "$rc" "$verdict" "$dialogs" "$files"
    else
      printf "%-4s  %-10s  %-4s  %s\n" "${job%%:*}" "${job#*:}" "-" "FAULT: the case did not run"
    fi
  done
} > "$table"
cat "$table"
[ -n "${ZV_CATALOGUE_TABLE:-}" ] && cp "$table" "$ZV_CATALOGUE_TABLE"
cat "$work"/results/*.log 2>/dev/null
faults=$(grep -c "FAULT" "$table")
if [ "$faults" -ne 0 ]; then
  echo "catalogue: $faults cases went wrong"
  cat "$work"/worker*.log
  exit 1
fi
echo "catalogue: every case ended by itself, nothing aborted, no input changed, no stray file"

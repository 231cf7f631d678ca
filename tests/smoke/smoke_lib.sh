# Helpers of the real-window smoke runs, sourced inside the virtual display.
# The caller sets smoke_name (its label and the name of the failure screen
# shot), work (its temporary folder, holding smoke.log) and pid (the program).

# Ends the run: the reason, a shot of the screen, the program's log.
fail() {
  echo "$smoke_name: $1"
  local shot="${TMPDIR:-/tmp}/zv_${smoke_name// /_}_failure.png"
  import -window root "$shot" 2>/dev/null && echo "screen at the failure: $shot"
  xdpyinfo > /dev/null 2>&1 || echo "the display $DISPLAY no longer answers"
  cat "$work/smoke.log"
  kill "$pid" 2>/dev/null
  exit 1
}

# Waits for a visible window whose title matches the pattern and prints its id.
await_window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

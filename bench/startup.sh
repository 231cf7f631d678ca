#!/usr/bin/env bash
# Start-up to the visible start screen, the program against the plainest
# program that shows the start bitmap in an OpenCV window, side by side on one
# virtual display: each run starts one of the two in a copy of the data
# directory and polls the display until a visible window "Zelkova Vovudi"
# exists, then ends it. The two alternate; the medians and their ratio are
# printed (goal: the program at most 1.2 times the reference).
#   bench/startup.sh <program> <reference program> <data directory> [runs]
set -euo pipefail
program=$(realpath "$1")
reference=$(realpath "$2")
data=$(realpath "$3")
runs="${4:-7}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

cat > "$work/inner.sh" <<'INNER'
set -euo pipefail
data="$1"; runs="$2"; shift 2
# Milliseconds from the launch to the visible start window.
time_to_window() {
  cd "$data"
  local start=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  local pid=$!
  local found=""
  for _ in $(seq 1 2000); do
    found=$(xdotool search --onlyvisible --name '^Zelkova Vovudi$' 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && break
    sleep 0.01
  done
  local end=$(date +%s%N)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  [ -n "$found" ] || { echo "no start window from $1" >&2; exit 1; }
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
prog=(); ref=()
time_to_window "$2" >/dev/null  # a warm-up of each, so both start from a warm file cache
time_to_window "$1" >/dev/null
for _ in $(seq 1 "$runs"); do
  prog+=("$(time_to_window "$1")")
  ref+=("$(time_to_window "$2")")
done
p=$(median "${prog[@]}"); r=$(median "${ref[@]}")
echo "program   ms: ${prog[*]}  median $p"
echo "reference ms: ${ref[*]}  median $r"
awk -v p="$p" -v r="$r" 'BEGIN {printf "start-up ratio program/reference: %.2f (goal <= 1.2)\n", p / r}'
INNER

xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$work/inner.sh" "$work/data" "$runs" "$program" "$reference"

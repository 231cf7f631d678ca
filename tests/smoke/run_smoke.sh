#!/usr/bin/env bash
# Starts the real program in real windows on a virtual display, waits for the
# start screen window and ends the program with a key.
set -euo pipefail
program="$1"
data="$2"
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
set -u
program="$1"; data="$2"
cd "$data"
"$program" > smoke.log 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name '^Zelkova Vovudi$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.2
done
if [ -z "$win" ]; then echo "the start screen window did not appear"; cat smoke.log; kill $pid; exit 1; fi
sleep 0.5
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true
xdotool key --window "$win" q
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
if kill -0 $pid 2>/dev/null; then echo "the program did not end on a key"; kill $pid; exit 1; fi
wait $pid; rc=$?
echo "exit code $rc"; cat smoke.log
exit $rc
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner" "$program" "$data"

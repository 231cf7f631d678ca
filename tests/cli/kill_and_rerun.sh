#!/usr/bin/env bash
# A run killed halfway (SIGKILL), then a second run into the same folder, with
# the real program: the second run works, and its clean-up removes the first
# run's temporaries, found through the folder's manifest, and nothing of the
# user's. The killed run's position records are on disk for the frames it did.
#   kill_and_rerun.sh ZELKOVA BATCH_CLIPS
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "kill_and_rerun: $*" >&2; ls -la "$dir/out" >&2 || true; exit 1; }
"$clips_tool" make "$dir" 1 3000
cd "$dir"
unset DISPLAY
# The result video keeps a numbered picture of every frame until the end.
sed -i 's/^resultVideo = false/resultVideo = true/' plan.toml
grep -q '^resultVideo = true' plan.toml || fail "the plan has no resultVideo key"
mkdir out
users=(icon.bmp img_0001.jpg tmp_scan.bmp image5.bmp lupe.bmp mosaik.bmp chunk_notes.avi)
for f in "${users[@]}"; do echo "the user's $f" > "out/$f"; done

records() {
  local n
  n=$(grep -c '^[0-9]' "$1" 2>/dev/null) || true
  echo "${n:-0}"
}
"$zelkova" run plan.toml clips/clip1.avi --out out --quiet &
pid=$!
for _ in $(seq 1 2000); do
  [ "$(records out/x.txt)" -ge 100 ] && break
  kill -0 "$pid" 2>/dev/null || fail "the first run ended before it could be killed"
  sleep 0.01
done
kill -9 "$pid"
wait "$pid" && fail "the first run was not killed"
done_frames=$(records out/x.txt)
rows=$(($(wc -l < out/track.csv) - 1))
[ "$done_frames" -ge 100 ] || fail "x.txt holds $done_frames records after the kill"
[ $((rows - done_frames)) -le 1 ] && [ $((done_frames - rows)) -le 1 ] ||
  fail "x.txt holds $done_frames records, track.csv $rows rows"
ls out/im[0-9]*.jpg >/dev/null 2>&1 || fail "the killed run left no numbered pictures to find"
grep -q '^claim ' out/.zelkova-run || fail "the manifest holds no claim of the killed run"

"$zelkova" run plan.toml clips/clip1.avi --out out --quiet || fail "the second run failed ($?)"
for f in "${users[@]}"; do
  [ "$(cat "out/$f")" = "the user's $f" ] || fail "$f was changed or removed"
done
leftovers=$(cd out && ls im[0-9]*.jpg image.bmp image1.bmp 2>/dev/null || true)
[ -z "$leftovers" ] || fail "temporaries left: $leftovers"
[ "$(records out/x.txt)" -ge 3000 ] || fail "the second run's x.txt holds $(records out/x.txt) records"
[ -s out/thresh.avi ] || fail "no result video"
echo "kill_and_rerun: killed after $done_frames frames; the second run cleaned up and kept the user's files"

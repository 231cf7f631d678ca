#!/usr/bin/env bash
# The README's GNU parallel line over three generated clips, with no display:
# each clip's results in out/<clip name>/ must follow the drawn path.
#   parallel_batch.sh ZELKOVA BATCH_CLIPS
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$clips_tool" make "$dir" 3
cd "$dir"
unset DISPLAY
export PATH="$(dirname "$zelkova"):$PATH"
parallel zelkova run plan.toml {} --out out/{/.} --report out/{/.}/report.json ::: clips/*.avi
"$clips_tool" check "$dir" 3

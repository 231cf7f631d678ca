#!/usr/bin/env bash
# A Slurm array job that carries out one plan on a folder of clips, one clip
# per task. Submit it with one task per clip:
#
#   n=$(find clips -maxdepth 1 -type f | wc -l)
#   sbatch --array=0-$((n - 1)) scripts/slurm/zelkova-array.sh plan.toml clips out
#
# Task i takes the i-th clip of the folder in name order and writes its
# results to out/<clip name>/, with its report in out/<clip name>/report.json.
# Set ZELKOVA to the program's path when it is not on PATH on the nodes.
#SBATCH --job-name=zelkova
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=zelkova-%A_%a.log
set -euo pipefail

if [ $# -ne 3 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "usage: sbatch --array=0-N zelkova-array.sh PLAN CLIP_FOLDER OUT_FOLDER" >&2
  exit 2
fi
plan="$1" clips="$2" out="$3"

mapfile -t all < <(find "$clips" -maxdepth 1 -type f | LC_ALL=C sort)
if [ "$SLURM_ARRAY_TASK_ID" -ge "${#all[@]}" ]; then
  echo "zelkova-array.sh: task $SLURM_ARRAY_TASK_ID has no clip (${#all[@]} in $clips)" >&2
  exit 2
fi
clip="${all[$SLURM_ARRAY_TASK_ID]}"
name="$(basename "${clip%.*}")"
exec "${ZELKOVA:-zelkova}" run "$plan" "$clip" --out "$out/$name" \
  --report "$out/$name/report.json" --quiet

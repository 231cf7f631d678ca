#!/usr/bin/env bash
# The program's executable names none of the video libraries (reading and
# writing video, motion estimation): they come with its run module, loaded
# when the start screen ends. The control: the module does name them.
#   check_start_libraries.sh <program> <run module>
set -euo pipefail
video='NEEDED.*(libopencv_videoio|libopencv_calib3d|libopencv_video\.)'
if readelf -d "$1" | grep -E "$video"; then
  echo "FAIL: $1 loads video libraries before its start screen" >&2
  exit 1
fi
readelf -d "$2" | grep -qE "$video" || { echo "FAIL: $2 names no video library" >&2; exit 1; }
echo "the start needs no video library; the run module brings them"

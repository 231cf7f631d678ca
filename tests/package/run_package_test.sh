#!/usr/bin/env bash
# The Debian package on this machine: built from this build tree (and passed
# by lintian), installed with apt-get, the installed program started from /
# under a virtual display until its start screen is visible, then removed;
# afterwards nothing of the package is left, only the user's own copy of the
# data directory. Needs root for apt-get; skipped (77) otherwise, and when the
# package is installed already (the test would remove the user's copy).
#   run_package_test.sh <source root> <build dir>
set -euo pipefail
root="$1"
build="$2"
package=zelkova-vovudi
installed() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: apt-get needs root"; exit 77; }
installed && { echo "skipped: $package is installed on this machine already"; exit 77; }

work=$(mktemp -d)
cleanup() {
  installed && apt-get remove -y -qq "$package" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$root/scripts/package" "$build" "$work/out"
deb=$(ls "$work"/out/${package}_*_amd64.deb)
# The player and the opener are recommended, so a server goes without them.
dpkg-deb -f "$deb" Depends | grep -qw mpv && fail "the package depends on mpv"
dpkg-deb -f "$deb" Recommends | grep -qw mpv || fail "the package does not recommend mpv"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed || fail "apt-get did not install $deb"
dpkg-query -L "$package" >"$work/files"
for f in /usr/bin/zelkova /usr/share/applications/$package.desktop \
  /usr/share/icons/hicolor/48x48/apps/$package.png /usr/share/metainfo/$package.metainfo.xml \
  /usr/share/$package/zelk1.bmp /usr/share/$package/plans/pixelate-face.toml \
  /usr/share/$package/slurm/zelkova-array.sh; do
  grep -qx "$f" "$work/files" || fail "the package does not install $f"
done

/usr/bin/zelkova plan --mode matcher --effect mosaic | grep -q '^mode = "template-tracking"$' ||
  fail "the installed program prints no plan"

# The installed program from /, with a home of its own for the user's copy.
mkdir -p "$work/home"
cat >"$work/start.sh" <<'START'
cd /
/usr/bin/zelkova >"$1/program.log" 2>&1 &
pid=$!
found=""
for _ in $(seq 1 600); do
  found=$(xdotool search --onlyvisible --name '^Zelkova Vovudi$' 2>/dev/null | head -n 1) || true
  [ -n "$found" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$found" ]
START
env -u XDG_DATA_HOME HOME="$work/home" xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
  bash "$work/start.sh" "$work" || { cat "$work/program.log"; fail "no visible start screen"; }
[ -f "$work/home/.local/share/$package/zelk1.bmp" ] ||
  fail "the program did not run in the user's copy of its data directory"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" >/dev/null
installed && fail "apt-get did not remove $package"
left=()
while read -r f; do
  [ -e "$f" ] && [ ! -d "$f" ] && left+=("$f")
done <"$work/files"
for d in /usr/share/$package /usr/share/doc/$package /usr/lib/$package \
  /usr/lib/x86_64-linux-gnu/$package; do
  [ -e "$d" ] && left+=("$d")
done
[ ${#left[@]} -eq 0 ] || fail "left after the removal: ${left[*]}"
echo "installed, started from / and removed cleanly: $deb"

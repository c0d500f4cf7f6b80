#!/usr/bin/env bash
# Builds the Debian package from this build with CPack and checks it without
# installing anything on the machine: the package is unpacked into a
# temporary root, its files, dependencies, maintainer scripts and udev rule
# are inspected, the desktop entry and the metainfo are validated, and the
# unpacked program is started against the simulated keyboard with an empty
# home folder: it must lay out its per-user data there, report a usable
# keyboard (--diagnose) and show its window with the settings of that folder.
# Usage: package_check.sh <build dir> <libq3sim.so> <application id>
set -u
build=$(readlink -f "$1")
sim=$(readlink -f "$2")
app_id=$3
work=$(mktemp -d)
app_pid=""; xvfb_pid=""
trap 'kill $app_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log"; exit 1; }
has() { grep -q -- "$2" "$1" || { sed 's/^/  log: /' "$1"; fail "$1 lacks: $2"; }; }

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool missing (scripts/setup.sh installs it)"
done

# --- the package -----------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/q3config_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package in $work/pkg"
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
dpkg-deb -e "$deb" "$work/control" || fail "dpkg-deb -e"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

share="$root/usr/share"
for f in usr/bin/q3config \
         usr/lib/q3config/libq3sound.so \
         usr/lib/udev/rules.d/70-q3config.rules \
         "usr/share/applications/$app_id.desktop" \
         "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
         "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         usr/share/q3config/modules/setting/HWDef.bin \
         usr/share/q3config/modules/setting/apConfig.bin \
         usr/share/q3config/modules/setting/pD.bin \
         usr/share/q3config/modules/i18n/lang_031000.ini \
         usr/share/q3config/modules/media/00.mp3 \
         usr/share/q3config/modules/img/skin1/background.png \
         usr/share/q3config/modules/img/skin2/background.png \
         usr/share/q3config/modules/img/skin1/background@2x.png \
         usr/share/q3config/modules/img/skin1/frame/web_0@2x.png \
         usr/share/man/man1/q3config.1.gz \
         usr/share/doc/q3config/copyright \
         usr/share/doc/q3config/changelog.gz; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/bin/q3config" ] || fail "the program is not executable"
# Every skin picture comes with its twin of twice the pixels.
lone=$(cd "$root/usr/share/q3config/modules/img" && find . -name '*.png' ! -name '*@2x.png' |
       while read -r f; do [ -f "${f%.png}@2x.png" ] || echo "$f"; done | head -3)
[ -z "$lone" ] || fail "the package lacks the @2x pictures of $lone"
# Test builds and the simulated keyboard stay out of the package.
unwanted=$(cd "$root" && find . -name 'libq3sim*' -o -name 'tst_*' -o -name '*.qml' | head -3)
[ -z "$unwanted" ] || fail "the package holds $unwanted"

# Debian's own checker: any error or warning fails (an override in the
# package would need a comment saying why; there is none).
lintian --allow-root --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
lintian_rc=$?
if [ $lintian_rc -ne 0 ] || grep -q '^[EW]:' "$work/lintian.log"; then
  sed 's/^/  lintian: /' "$work/lintian.log"
  fail "lintian reports the package (status $lintian_rc)"
fi
grep -q '^License: GPL-3+' "$root/usr/share/doc/q3config/copyright" || fail "the copyright file names no GPL-3+"

# Dependencies computed from the binary, plus what it loads at run time.
control="$work/control/control"
for dep in libhidapi-hidraw0 libqt5quickwidgets5 libqt5widgets5 libudev1 libphonon4qt5 qml-module-qtquick2; do
  grep '^Depends:' "$control" | grep -q "$dep" || fail "Depends lacks $dep: $(grep '^Depends:' "$control")"
done

# Maintainer scripts: reload the rules and re-announce hidraw devices on
# installation and on removal.
for script in postinst postrm; do
  s="$work/control/$script"
  [ -x "$s" ] || fail "no executable $script"
  sh -n "$s" || fail "$script is not valid sh"
  has "$s" 'udevadm control --reload-rules'
  has "$s" 'udevadm trigger --subsystem-match=hidraw'
done

# --- the udev rule ---------------------------------------------------------
rule="$root/usr/lib/udev/rules.d/70-q3config.rules"
rules=$(grep -v '^[[:space:]]*#' "$rule" | grep -v '^[[:space:]]*$')
[ "$(echo "$rules" | wc -l)" -eq 1 ] || fail "expected one rule, got: $rules"
for part in 'SUBSYSTEM=="hidraw"' 'ATTRS{idVendor}=="04d9"' 'ATTRS{idProduct}=="a1cd"' 'TAG+="uaccess"'; do
  echo "$rules" | grep -qF "$part" || fail "the rule lacks $part: $rules"
done
echo "$rules" | grep -qE 'MODE|GROUP|OWNER|RUN' && fail "the rule sets more than the uaccess tag: $rules"
# The seat logic applies the tag in 73-seat-late.rules: the rule must sort before it.
[ "$(printf '%s\n' 70-q3config.rules 73-seat-late.rules | sort | head -1)" = 70-q3config.rules ] \
  || fail "the rule sorts after 73-seat-late.rules"

# --- desktop entry and metainfo --------------------------------------------
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" >"$work/dfv.log" 2>&1 || { cat "$work/dfv.log"; fail "desktop-file-validate"; }
appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
has "$desktop" "^Icon=$app_id\$"
has "$desktop" '^Exec=q3config$'
has "$metainfo" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>"
has "$metainfo" '<modalias>usb:v04D9pA1CD\*</modalias>'
echo "desktop entry and metainfo valid"

# --- the unpacked program --------------------------------------------------
home="$work/home"
mkdir -p "$home"
touch "$work/before-start"
export HOME="$home" XDG_RUNTIME_DIR="$work" QT_XCB_GL_INTEGRATION=none PHONON_GST_AUDIOSINK=fakesink
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY
data="$home/.local/share/q3config"

LD_PRELOAD="$sim" "$root/usr/bin/q3config" --diagnose >"$work/diagnose.log" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$work/diagnose.log"; fail "--diagnose ended with $rc"; }
has "$work/diagnose.log" "^data folder: $data (per user; shipped data in $root/usr/share/q3config/modules)"
has "$work/diagnose.log" '^result: keyboard usable'
has "$work/diagnose.log" '^key capture: none (no display)$'
has "$work/diagnose.log" "^sound plug-in: $root/usr/lib/q3config/libq3sound.so\$"
for f in setting/apConfig.bin setting/p1.bin setting/p3.bin setting/KeyCodeDef.bin \
         i18n/lang_042000.ini media/01.wav img/skin2/background.png; do
  [ -f "$data/modules/$f" ] || fail "the per-user folder lacks modules/$f"
done

# The window takes its title from the per-user settings.
title="Q3 from the per-user folder"
sed -i "s/^name=.*/name=$title/" "$data/modules/setting/apConfig.bin"

Xvfb -displayfd 3 -screen 0 1280x800x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
# A loaded machine can take several seconds to start the server.
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "virtual display did not start"
export DISPLAY=":$(head -1 "$work/display")"
# The server answers a client before the report looks at it.
answered=""
for _ in $(seq 300); do xdotool getdisplaygeometry >/dev/null 2>&1 && answered=1 && break; sleep 0.1; done
[ -n "$answered" ] || fail "virtual display $DISPLAY does not answer"

# Key capture as the report sees it, with a display. A server that has just
# started may not have set up its input devices yet: asked again for a while.
for _ in $(seq 20); do
  LD_PRELOAD="$sim" "$root/usr/bin/q3config" --diagnose >"$work/diagnose.log" 2>&1
  grep -q '^key capture: XInput 2.2 (system-wide)$' "$work/diagnose.log" && break
  sleep 0.5
done
has "$work/diagnose.log" '^key capture: XInput 2.2 (system-wide)$'
QT_QPA_PLATFORM=wayland LD_PRELOAD="$sim" "$root/usr/bin/q3config" --diagnose >"$work/diagnose.log" 2>&1
has "$work/diagnose.log" '^key capture: window-only'

(cd / && LD_PRELOAD="$sim" exec "$root/usr/bin/q3config") >"$work/app.log" 2>&1 &
app_pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 $app_pid 2>/dev/null || fail "the program ended at start"
  sleep 0.1
done
[ -n "$win" ] || fail "no window titled '$title'"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 600 ] || fail "window ${WIDTH}x${HEIGHT}"

# Close it through the scene's close button once the opening animation has
# brought it; a press restarts the closing animation, so presses are spaced
# well beyond its length.
sleep 4
# The start-up sound (sounds are on by default) has loaded the installed
# sound plug-in.
grep -q "$root/usr/lib/q3config/libq3sound.so" "/proc/$app_pid/maps" \
  || fail "the installed program did not load its sound plug-in"
for _ in 1 2 3 4 5 6; do
  kill -0 $app_pid 2>/dev/null || break
  xdotool mousemove $((X + 976)) $((Y + 16)) click 1 2>/dev/null
  for _ in $(seq 50); do kill -0 $app_pid 2>/dev/null || break; sleep 0.1; done
done
kill -0 $app_pid 2>/dev/null && fail "still running after close"
wait $app_pid
rc=$?
app_pid=""
[ $rc -eq 0 ] || fail "the program ended with $rc"

# With sounds switched off, neither the sound plug-in nor Phonon is loaded.
sed -i 's/^2=.*/2=1/' "$data/modules/setting/apConfig.bin"
(cd / && LD_PRELOAD="$sim" exec "$root/usr/bin/q3config") >"$work/app.log" 2>&1 &
app_pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 $app_pid 2>/dev/null || fail "the program ended at start (sounds off)"
  sleep 0.1
done
[ -n "$win" ] || fail "no window titled '$title' (sounds off)"
sleep 3
loaded=$(grep -oE '[^ ]*(libq3sound|libphonon4qt5)[^ ]*' "/proc/$app_pid/maps" | sort -u)
kill $app_pid; wait $app_pid 2>/dev/null
app_pid=""
[ -z "$loaded" ] || fail "with sounds off the program loaded $loaded"

# Nothing was written into the installed tree.
written=$(find "$root" -newer "$work/before-start" -type f | head -3)
[ -z "$written" ] || fail "the program wrote into the installed tree: $written"
echo "PASS: package built, unpacked, validated; the installed program keeps its data in the home folder"

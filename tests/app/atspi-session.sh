#!/usr/bin/env bash
# Runs atspi_check.py against the app on a private X display with its own session and accessibility
# buses, as a desktop with a screen reader has them. Exits 77 (skipped) when a part is not installed.
set -u
app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "atspi: $tool missing"; exit 77; }
done
[ -x "$launcher" ] || { echo "atspi: at-spi2-core missing"; exit 77; }
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || { echo "atspi: python3-gi or gir1.2-atspi-2.0 missing"; exit 77; }

exec dbus-run-session -- bash -c '
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  "$3" --launch-immediately >/dev/null 2>&1 & bus=$!
  sleep 0.5
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/bin/python3 "$2/atspi_check.py" "$1"; code=$?
  kill $bus $xvfb 2>/dev/null
  exit $code' atspi "$app" "$here" "$launcher"

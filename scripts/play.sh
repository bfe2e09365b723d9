#!/usr/bin/env bash
# Starts the game in a window; with no display, plays a few seconds headless and writes a screenshot.
set -euo pipefail
exe="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
shot="$(pwd)/build/play-screenshot.png"
echo "No display found: running Mellowcap headless for 5 seconds."
"$exe" --headless --frames 120 --screenshot "$shot"
echo "Screenshot: $shot"

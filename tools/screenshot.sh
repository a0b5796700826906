#!/usr/bin/env bash
# Starts the game on a virtual screen (Xvfb), waits, saves a screenshot of the
# whole screen and closes the game. For a person to look at; no test needs it.
#   tools/screenshot.sh [out.png] [seconds] [preset]
# Needs xvfb-run (package xvfb) and ImageMagick's import (package imagemagick).
set -euo pipefail

out="${1:-velkor-screenshot.png}"
wait_seconds="${2:-3}"
preset="${3:-ci}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/$preset/src/app/velkor"

for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
[[ -x "$game" ]] || { echo "screenshot: build the $preset preset first ($game is missing)" >&2; exit 1; }
[[ "$out" = /* ]] || out="$PWD/$out"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$1" & game=$!
  sleep "$2"
  import -window root "$3"
  kill "$game"       # SDL turns SIGTERM into a close request
  wait "$game"
' screenshot "$game" "$wait_seconds" "$out"
echo "screenshot: $out"

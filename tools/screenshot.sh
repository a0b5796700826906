#!/usr/bin/env bash
# Starts the game on a virtual screen (Xvfb), waits, saves a screenshot of the
# whole screen and closes the game. For a person to look at; no test needs it.
#   tools/screenshot.sh [out.png] [seconds] [preset]
# The preset defaults to game, the one tools/play.sh builds; the game is
# built first when it is missing or out of date. Installs xvfb, xauth and
# ImageMagick (for import) through tools/setup.sh.
set -euo pipefail

out="${1:-velkor-screenshot.png}"
wait_seconds="${2:-3}"
preset="${3:-game}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/$preset/src/app/velkor"
[[ "$out" = /* ]] || out="$PWD/$out"

bash "$root/tools/setup.sh" screenshot
(
  cd "$root"
  [[ -f "build/$preset/CMakeCache.txt" ]] || cmake --preset "$preset"
  cmake --build "build/$preset" --target velkor --parallel "$(nproc)"
)

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$1" & game=$!
  sleep "$2"
  import -window root "$3"
  kill "$game"       # SDL turns SIGTERM into a close request
  wait "$game"
' screenshot "$game" "$wait_seconds" "$out"
echo "screenshot: $out"

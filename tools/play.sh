#!/usr/bin/env bash
# Installs what the game needs, builds the game and the server (the game
# preset: no tests, no benchmarks) and starts the game; arguments go to it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh" game
cd "$root"
cmake --preset game
cmake --build --preset game --parallel "$(nproc)"
exec "$root/build/game/src/app/velkor" "$@"

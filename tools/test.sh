#!/usr/bin/env bash
# Installs what the build and the tests need, builds the ci preset (warnings
# are errors) and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh" test
cd "$root"
cmake --preset ci
cmake --build --preset ci --parallel "$(nproc)"
ctest --preset ci

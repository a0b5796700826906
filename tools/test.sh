#!/usr/bin/env bash
# Installs what the build and the tests need, builds the ci preset (warnings
# are errors) and runs every test through CTest, then builds the fuzzers (clang)
# and runs each for a short budget.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh" test
cd "$root"
cmake --preset ci
cmake --build --preset ci --parallel "$(nproc)"
ctest --preset ci
# The readers of outside bytes under libFuzzer, a short budget each.
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"
ctest --preset fuzz

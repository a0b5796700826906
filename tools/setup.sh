#!/usr/bin/env bash
# Installs the Debian 12 packages that one use of this tree needs, only those
# that are missing, with apt-get (as root, or through sudo):
#   tools/setup.sh game        build and run the game and the server (tools/play.sh)
#   tools/setup.sh test        the game's packages and what the tests need (tools/test.sh)
#   tools/setup.sh screenshot  the game's packages, a virtual screen and ImageMagick (tools/screenshot.sh)
# Several uses may be named at once. Nothing is built here.
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config
  # window, pictures, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core libsndfile1-dev
  # network, crypto, data, figures
  libboost-dev libssl-dev nlohmann-json3-dev zlib1g-dev libutf8proc-dev libpolyclipping-dev
  # the art build: SVG sources rasterised, WebP outputs
  librsvg2-bin webp
  # the hero pictures are drawn by tools/art/generate_heroes.py at build time
  python3
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # the duel's cross-build check (tools/fingerprints/cross_check.sh) and the fuzzers (libFuzzer)
  clang libclang-rt-14-dev g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64 wine wine64
)
screenshot_packages=(xvfb xauth imagemagick)

(($#)) || set -- game
wanted=()
for use in "$@"; do
  case "$use" in
    game) wanted+=("${game_packages[@]}") ;;
    test) wanted+=("${game_packages[@]}" "${test_packages[@]}") ;;
    screenshot) wanted+=("${game_packages[@]}" "${screenshot_packages[@]}") ;;
    *) echo "setup: unknown use '$use' (game, test or screenshot)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
  fi
done
((${#missing[@]})) || exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: run this script as root, or install sudo, to install them" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"

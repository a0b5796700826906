#!/usr/bin/env bash
# Builds the duel fingerprint program five ways, straight from the sources of
# src/core, src/catalog and src/battle, runs each build on its platform and
# fails when any output differs from the host GCC -O2 build's:
#   gcc-O2     host g++ -O2 (the reference)
#   clang-O2   host clang++ -O2
#   gcc-O0     host g++ -O0
#   arm64-O2   aarch64-linux-gnu-g++ -O2, run under qemu-aarch64
#   win64-O2   x86_64-w64-mingw32-g++ -O2 -static, run under Wine
# Every build uses -std=c++20 -ffp-contract=off. These stand for the phones and
# desktops that recompute the server's duels: they catch contraction into FMA,
# reordered float maths and library maths that differ by platform.
#
#   tools/fingerprints/cross_check.sh [--work DIR] [--json-include DIR] [--jobs N]
#
# --work         build folder (default build/cross-check); objects are kept
#                there, so a second run recompiles only what changed
# --json-include the folder holding nlohmann/json.hpp (default /usr/include);
#                only that subfolder is shown to the cross compilers
# --jobs         parallel compiles (default: the number of cores, at most 8)
#
# The packages come from tools/setup.sh. Nothing is written outside --work.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$root/build/cross-check"
json_include=/usr/include
jobs=$(nproc 2>/dev/null || echo 4)
((jobs > 8)) && jobs=8

while (($#)); do
  case "$1" in
    --work) work="$2"; shift 2 ;;
    --json-include) json_include="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "cross_check: unknown argument $1" >&2; exit 2 ;;
  esac
done

aarch64_sysroot=/usr/aarch64-linux-gnu
variants=(gcc-O2 clang-O2 gcc-O0 arm64-O2 win64-O2)
declare -A compiler=(
  [gcc-O2]=g++ [clang-O2]=clang++ [gcc-O0]=g++
  [arm64-O2]=aarch64-linux-gnu-g++ [win64-O2]=x86_64-w64-mingw32-g++)
declare -A optimise=([gcc-O2]=-O2 [clang-O2]=-O2 [gcc-O0]=-O0 [arm64-O2]=-O2 [win64-O2]=-O2)
declare -A link_flags=([win64-O2]=-static)
declare -A program=([win64-O2]=velkor_fingerprints.exe)

missing=()
for tool in g++ clang++ aarch64-linux-gnu-g++ x86_64-w64-mingw32-g++ qemu-aarch64 wine make; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -f "$json_include/nlohmann/json.hpp" ]] || missing+=("$json_include/nlohmann/json.hpp")
[[ -d "$aarch64_sysroot/lib" ]] || missing+=("$aarch64_sysroot")
if ((${#missing[@]})); then
  echo "cross_check: missing ${missing[*]}; tools/setup.sh test installs the packages" >&2
  exit 1
fi

mkdir -p "$work/include"
# The JSON headers alone: putting all of /usr/include on a cross compiler's
# path would mix the host's C library headers into its build.
ln -sfn "$json_include/nlohmann" "$work/include/nlohmann"

sources=()
for module in core catalog battle; do
  for source in "$root"/src/"$module"/*.cpp; do sources+=("${source#"$root"/}"); done
done
sources+=(tools/fingerprints/main.cpp)

# One Makefile for all five builds, so that make runs every compile in one
# pool of jobs and reruns only what changed (with the compilers' dependency files).
makefile="$work/Makefile"
{
  echo "# Written by cross_check.sh; rewritten on every run."
  echo "COMMON := -std=c++20 -ffp-contract=off -fno-fast-math -Wall -Wextra -I$root/src -I$work/include"
  echo ".DELETE_ON_ERROR:"
  all=()
  for variant in "${variants[@]}"; do
    exe="$work/$variant/${program[$variant]:-velkor_fingerprints}"
    all+=("$exe")
    objects=()
    for source in "${sources[@]}"; do
      object="$work/$variant/obj/${source%.cpp}.o"
      objects+=("$object")
      echo "$object: $root/$source $makefile"
      echo "	@mkdir -p \$(@D)"
      echo "	${compiler[$variant]} \$(COMMON) ${optimise[$variant]} -MMD -MP -c $root/$source -o \$@"
      echo "-include ${object%.o}.d"
    done
    echo "$exe: ${objects[*]}"
    echo "	${compiler[$variant]} ${optimise[$variant]} \$^ -o \$@ ${link_flags[$variant]:-}"
  done
  echo "all: ${all[*]}"
  echo ".DEFAULT_GOAL := all"
} >"$makefile.new"
# Replaced only when it changed: every object depends on it, so new flags or
# files rebuild everything and an unchanged run rebuilds nothing.
if cmp -s "$makefile.new" "$makefile"; then rm "$makefile.new"; else mv "$makefile.new" "$makefile"; fi

started=$SECONDS
echo "cross_check: compiling ${#sources[@]} files for ${#variants[@]} builds with $jobs jobs"
if ! make -s -f "$makefile" -j "$jobs" all >"$work/make.log" 2>&1; then
  tail -n 40 "$work/make.log" >&2
  echo "cross_check: a build failed (full log: $work/make.log)" >&2
  exit 1
fi
echo "cross_check: built in $((SECONDS - started)) s"

run_variant() {
  local variant="$1"
  local dir="$work/$variant"
  local exe="$dir/${program[$variant]:-velkor_fingerprints}"
  case "$variant" in
    arm64-O2) qemu-aarch64 -L "$aarch64_sysroot" "$exe" ;;
    win64-O2)
      # A private prefix in the build tree (made on the first run, ~10 s), no
      # display, no Mono or Gecko installers, no menu entries in the home folder.
      mkdir -p "$work/wine-prefix" "$work/xdg"
      WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
        XDG_CACHE_HOME="$work/xdg/cache" XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" \
        DISPLAY= wine "$exe" </dev/null
      # Wait for this prefix's server to go, so no process outlives the check.
      WINEPREFIX="$work/wine-prefix" wineserver -w || true
      ;;
    *) "$exe" ;;
  esac
}

started=$SECONDS
pids=()
for variant in "${variants[@]}"; do
  # Windows ends its lines with CR LF; the fingerprints are the same text.
  (run_variant "$variant" 2>"$work/$variant/run.log" | tr -d '\r' >"$work/$variant/fingerprints.txt") &
  pids+=($!)
done
failed=0
for i in "${!variants[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "cross_check: ${variants[$i]} did not run through (log: $work/${variants[$i]}/run.log)" >&2
    failed=1
  fi
done
echo "cross_check: ran in $((SECONDS - started)) s"

reference="$work/gcc-O2/fingerprints.txt"
if [[ ! -s "$reference" ]]; then
  echo "cross_check: the reference build printed nothing" >&2
  exit 1
fi
for variant in "${variants[@]:1}"; do
  output="$work/$variant/fingerprints.txt"
  if cmp -s "$reference" "$output"; then
    echo "cross_check: $variant agrees ($(grep -c '' "$output") lines)"
  else
    echo "cross_check: $variant DIFFERS from gcc-O2:" >&2
    diff "$reference" "$output" | head -n 20 >&2 || true
    failed=1
  fi
done
if ((failed)); then
  echo "cross_check: FAILED" >&2
  exit 1
fi
echo "cross_check: all ${#variants[@]} builds print the same fingerprints"

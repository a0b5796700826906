#!/usr/bin/env bash
# Runs one fuzzer for a fixed budget over its seed corpus, as CTest calls it:
#   run_fuzzer.sh <fuzzer> <seed corpus> <work folder> <seconds>
# New inputs go to the work folder; the committed seeds are only read. Any
# crash, leak, sanitizer report, input slower than 1 s or memory above 512 MiB
# fails the run, and the input that caused it is kept in the work folder.
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
# A smaller quarantine of freed memory than the sanitizer's 256 MiB: a large
# picture passes through three pixel buffers on its way in, and the freed ones
# would otherwise count against the memory limit for a while.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/findings"
exec "$fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" "$seeds"

#!/usr/bin/env bash
# velkor-bots against a velkor-server process on loopback: three bots and
# the computer seats that fill their table (five at a 1 × 1 table, three at
# a 3 × 3 one) play until every bot has checked the first round's duels or
# trio battle against the server's results.
set -u
server=$1
bots=$2
mode=${3:-1x1}
data=$(mktemp -d)
pid=0
cleanup() {
  if [ "$pid" -ne 0 ]; then kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$data"
}
trap cleanup EXIT

# A free port: a few tries on random high ports, each confirmed by the banner.
port=0
for _ in 1 2 3 4 5 6 7 8; do
  candidate=$((20000 + RANDOM % 30000))
  VELKOR_DATA_DIR="$data" "$server" --port="$candidate" --fill-after=5 >"$data/server.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    if grep -q "WebSocket 127.0.0.1:$candidate " "$data/server.log"; then port=$candidate; break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  [ "$port" -ne 0 ] && break
  kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=0
done
if [ "$port" -eq 0 ]; then
  echo "velkor-server did not start"; cat "$data/server.log"; exit 1
fi

timeout 240 "$bots" --url="ws://127.0.0.1:$port" --count=3 --mode="$mode" --rounds=1 >"$data/bots.log" 2>&1
status=$?
cat "$data/bots.log"
if [ "$status" -ne 0 ]; then echo "velkor-bots exited with $status"; cat "$data/server.log"; exit 1; fi
if ! grep -Eq '^matches=[0-9]+ duels=[1-9][0-9]* mismatches=0$' "$data/bots.log"; then
  echo "velkor-bots printed no checked duels"; exit 1
fi

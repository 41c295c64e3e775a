#!/usr/bin/env bash
# A second copy on the same (default) save folder says why it stops and exits with 1; the
# first copy is left running. The default folder is moved into a temporary home.
set -u
spatium=$1
home=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data
"$spatium" --headless --fixed-dt 0.03 --frames 100000000 >/dev/null 2>&1 &
first=$!
# The first copy checks for others during its start-up; it is past that once it has written its
# settings (a first run records them).
for _ in $(seq 1 400); do
  [ -f "$XDG_DATA_HOME/Spatium/Spatium/GameSettings.pso" ] && break
  sleep 0.05
done
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy did not stay (is another spatium running?)"; exit 1; fi
out=$("$spatium" --headless --frames 5 2>&1); status=$?
echo "$out"
if [ "$status" -ne 1 ]; then echo "expected exit status 1, got $status"; exit 1; fi
if ! grep -q "another copy of the game is running" <<<"$out"; then echo "no message"; exit 1; fi
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy ended"; exit 1; fi
echo "second copy refused"

#!/usr/bin/env bash
# A second copy ends at once, silently, with status 0; once the first copy
# is gone (even killed), a new start runs.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game

start=$(date +%s%N)
status=0
(cd "$GAME_DIR" && timeout 5 "$E2E_ZEKRA") >"$E2E_TMP/second.log" 2>&1 || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || fail "second copy exit status $status"
[ "$elapsed_ms" -lt 1000 ] || fail "second copy took ${elapsed_ms} ms to end"
[ ! -s "$E2E_TMP/second.log" ] || fail "second copy printed: $(cat "$E2E_TMP/second.log")"
count=$(xdotool search --onlyvisible --name '^Zekra for Windows$' | wc -l)
[ "$count" -eq 1 ] || fail "$count main windows after the second start"

kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
sleep 0.3
launch_game "$GAME_DIR"
kill -0 "$GAME_PID" || fail "the new start did not run"
echo "PASS"

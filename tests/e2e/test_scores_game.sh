#!/usr/bin/env bash
# A real game to its end in challenge mode, then the name entry (where Alt
# combinations type nothing), the BEST 5 table and the score file's bytes;
# then a second game killed right after its name is entered, whose entry
# must be in the file all the same.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

source "$(dirname "$0")/game_lib.sh"

file="$E2E_TMP/game/VELKORA.dta"

# 1. The whole road: game over, name, table, exit.
launch_game
play_until_name_entry
enter_name "E2E Pilot"
table=$(wait_for_window '^SCORE BEST5$' 10) || fail "the BEST 5 table was not shown"
click_in "$table" 167 305        # Button1 "OK" at (120, 290)
wait_until 5 "the BEST 5 table did not close" window_gone '^SCORE BEST5$'
close_game_ok 15
[ "$(stat -c %s "$file")" -eq 100 ] || fail "the file is not 100 bytes"
name_hex=$(printf 'E2E Pilot' | od -An -v -tx1 | tr -d ' \n')
[ "$(slot_hex "$file" 1 | cut -c1-20)" = "09$name_hex" ] || fail "place 1's name is $(slot_hex "$file" 1)"
first=$(score_of "$file" 1)
[ "$first" -ge 0 ] || fail "place 1's score is $first"
[ "$(score_of "$file" 2)" -eq 0 ] || fail "place 2 changed"

# 2. Killed while the table shows, right after the name: the entry is saved.
launch_game "$E2E_TMP/game"
play_until_name_entry
enter_name "Killed"
wait_for_window '^SCORE BEST5$' 10 >/dev/null || fail "the BEST 5 table was not shown"
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
killed_hex=$(printf 'Killed' | od -An -v -tx1 | tr -d ' \n')
found=""
for place in 1 2; do
    [ "$(slot_hex "$file" "$place" | cut -c1-14)" = "06$killed_hex" ] && found=$place
done
[ -n "$found" ] || fail "the second name is not in place 1 or 2: $(od -An -tx1 "$file")"
[ "$(stat -c %s "$file")" -eq 100 ] || fail "the kill left the file at $(stat -c %s "$file") bytes"
echo "PASS"

#!/usr/bin/env bash
# A key held while the X server is kept busy by another client never drops:
# Left held from before Start through 500 play frames (10 s at full speed;
# the busy server slows the frames, so the hold is counted in frames, not
# seconds), and the recorded game shows the Left bit set from the first
# frame until the key was let go, with no release in between. The server repeats a held key; a repeat must never reach the game
# as a key-up.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
e2e_start "$1"
hold_at_frames 500
launch_game

# Other clients that keep the server busy all through the hold: whole-screen
# pictures and window-tree queries, as screenshot tools and panels make.
for _ in 1 2 3 4 5 6 7 8; do
    # The pictures go nowhere: a picture still being written as the test
    # ends would be written into the folder the clean-up is removing.
    (while :; do import -window root png:- >/dev/null 2>&1; xwininfo -root -tree >/dev/null 2>&1; done) &
    E2E_PIDS+=("$!")
done

key_down Left
click_client 160 366  # Start
wait_until 25 "the game never reached frame 500 of the hold" held_at 500
key_up Left
let_go
close_game
wait_game_exit 15
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

mapfile -t recorded < <(ls "$GAME_DIR/replays")
[ ${#recorded[@]} -eq 1 ] || fail "replays/ holds ${recorded[*]:-nothing}, not one game"
file="$GAME_DIR/replays/${recorded[0]}"
frames=$(awk '$1 == "frames" {print $2}' "$file")
# Every frame of the hold was played and recorded.
[ "${frames:-0}" -ge 500 ] || fail "the game ran only ${frames:-no} frames: $(cat "$file")"
# "keys FRAME BITS" lines, Left is bit 8: it is set from the start and
# cleared once, when the key was let go (or never, when the game ended first).
read -r first drops < <(awk '$1 == "keys" {
        left = int($3 / 8) % 2
        if (n++ == 0) first = left
        else if (was && !left) drops++
        was = left
    } END {print first + 0, drops + 0}' "$file")
[ "$first" -eq 1 ] || fail "Left was not held from the first frame: $(grep '^keys' "$file" | head)"
[ "$drops" -le 1 ] || fail "Left was let go $drops times during the hold: $(grep -c '^keys' "$file") key changes"
# The one release, if any, is the real one, at the end of the hold.
last_drop=$(awk '$1 == "keys" { if (was && !(int($3 / 8) % 2)) at = $2; was = int($3 / 8) % 2 } END {print at + 0}' "$file")
[ "$last_drop" -eq 0 ] || [ "$last_drop" -gt 500 ] || fail "Left was let go at frame $last_drop, within the hold"
echo "PASS"

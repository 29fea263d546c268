#!/usr/bin/env bash
# A key held while the X server is kept busy by another client never drops:
# Left held for 12 s from before Start, and the recorded game shows the Left
# bit set from the first frame until the key was let go, with no release in
# between. The server repeats a held key; a repeat must never reach the game
# as a key-up.
source "$(dirname "$0")/lib.sh"
# The server repeats a held key 200 times a second after 0.2 s, so that the
# hold gives thousands of repeats: enough that some of their key-up and
# key-down pairs are split across the game's frames on every run, where the
# usual 25 a second split one only now and then.
export E2E_XVFB_OPTIONS="-ardelay 200 -arinterval 5"
e2e_start "$1"
launch_game

# Other clients that keep the server busy all through the hold: whole-screen
# pictures and window-tree queries, as screenshot tools and panels make.
busy=()
for _ in $(seq 12); do
    # The pictures go nowhere: one still being written as the test ends (a
    # killed loop leaves its import running) would land in the folder the
    # clean-up is removing.
    (while :; do import -window root png:- >/dev/null 2>&1; xwininfo -root -tree >/dev/null 2>&1; done) &
    busy+=("$!")
    E2E_PIDS+=("$!")
done

key_down Left
click_client 160 366  # Start
sleep 12  # the span of the hold
key_up Left
# The server is left to the game for its closing.
kill "${busy[@]}" 2>/dev/null || true
wait "${busy[@]}" 2>/dev/null || true  # their status is the signal that ended them
close_game_ok 15

mapfile -t recorded < <(ls "$GAME_DIR/replays")
[ ${#recorded[@]} -eq 1 ] || fail "replays/ holds ${recorded[*]:-nothing}, not one game"
file="$GAME_DIR/replays/${recorded[0]}"
frames=$(awk '$1 == "frames" {print $2}' "$file")
# At 50 frames a second, the 12 s are 600 play frames; a small machine
# loaded by the busy clients runs fewer, but a third of them at least.
[ "${frames:-0}" -ge 200 ] || fail "the game ran only ${frames:-no} frames: $(cat "$file")"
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
[ "$last_drop" -eq 0 ] || [ $((last_drop * 4)) -ge $((frames * 3)) ] || fail "Left was let go at frame $last_drop, within the hold"
echo "PASS"

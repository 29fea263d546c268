#!/usr/bin/env bash
# A short game played as a player plays it (fire and steering, the
# difficulty changed in its dialog while the game runs, then challenge mode
# so that the enemies end it in seconds, the game over and a name) is
# recorded in replays/, and the BEST 5 table offers it. zekra-replay on the
# file ends with the frames and the score the window reached. zekra --watch
# plays a committed recording to the end zekra-replay gives for it,
# showing its final score, paused by P and not steered by the keys, and
# leaves the BEST 5 table and the recordings as they were. A malformed file
# is named line and all, in the error box and on stderr, with status 2.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
find_replay_tool "$2"
tool=$REPLAY_TOOL

# The ship's yellow details on its row (window y 383 to 414) at an edge.
ship_at() {  # x
    screenshot "$(shot)"
    [ "$(count_colour "$(shot)" "$1" 383 32 32 "#FFFF00")" -gt 0 ]
}
# The final score as the game-over sequence writes it at (150, 245).
score_shown() {
    screenshot "$(shot)"
    [ "$(count_colour "$(shot)" 150 245 100 27 "#00FFFF")" -gt 20 ]
}
has_line() { [ -s "$1" ]; }
other_window() {
    watch_win=$(xdotool search --onlyvisible --name '^Zekra for Windows - 再生中 ' 2>/dev/null | grep -vx "$GAME_WIN" | head -n 1)
    [ -n "$watch_win" ]
}
# The watch runs detached from the game, so no shell here collects its exit
# status: once ended, it may stay a zombie until the system's reaper comes
# round, which can take seconds. A zombie has ended.
gone() {
    [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]
}

# A BEST 5 file whose first place holds a score and a name, the others empty.
write_table() {  # file score name
    {
        printf "$(printf '\\x%02x' $(($2 & 255)) $(($2 >> 8 & 255)) $(($2 >> 16 & 255)) $(($2 >> 24 & 255)))"
        head -c 16 /dev/zero
        printf "$(printf '\\x%02x' ${#3})%s" "$3"
        head -c $((15 - ${#3} + 64)) /dev/zero
    } >"$1"
    [ "$(stat -c %s "$1")" -eq 100 ] || fail "the table written is not 100 bytes"
}

# 1. The game, as a player plays it: fire held, left to the edge, right to
# the other, the difficulty changed to EASY while it runs, then challenge
# mode, unpaced, and the enemies do the rest in seconds.
export ZEKRA_TEST_GAME_ENDS="$E2E_TMP/game.ends"
launch_game
click_client 160 366             # Start
wait_until 5 "Start did not start the game" in_play
focus_game
xdotool keydown space
key_down Left
wait_until 5 "the ship did not reach the left edge" ship_at 0
key_up Left
key_down Right
wait_until 5 "the ship did not reach the right edge" ship_at 288
key_up Right
open_by_keys nani
dialog=$(wait_dialog nani)
playfield_shot "$E2E_TMP/behind.png"
wait_until 5 "the game stood still behind the dialog" playfield_changed_since "$E2E_TMP/behind.png"
click_dialog "$dialog" 60 100    # RadioButton3 "EASY" at (40, 90) in its group
click_dialog "$dialog" 120 175   # Button1 "OK" at (80, 160)
wait_dialog_gone nani
focus_game
xdotool keyup space
# "する" takes the pacing off at once, with the dialog still open.
open_by_keys Form8
challenge=$(wait_dialog Form8)
click_dialog "$challenge" 100 48  # RadioButton1 "する" at (72, 40)
entry=$(wait_name_entry 40)
enter_name "Rec Pilot"
table=$(wait_dialog HIGHSC)
has_line "$ZEKRA_TEST_GAME_ENDS" || fail "the game's end was not noted"
game_end=$(cat "$ZEKRA_TEST_GAME_ENDS")
read -r _ frames final <<<"$game_end"
echo "the game: $frames frames, score $final"

# The table offers the game just played: its button starts a watch of it
# beside the game, which the close box stops.
click_in "$table" 34 49          # PlayButton1 at (20, 37)
wait_until 15 "the table's play button started no watch" other_window
watch_pid=$(xdotool getwindowpid "$watch_win")
E2E_PIDS+=("$watch_pid")
tr '\0' ' ' <"/proc/$watch_pid/cmdline" | grep -q -- "--watch $GAME_DIR/replays/" ||
    fail "the second window is not a watch: $(tr '\0' ' ' <"/proc/$watch_pid/cmdline")"
# It says it is one, with the game's score, and opens beside the game.
xdotool getwindowname "$watch_win" | grep -qF -- " ${final}点 " ||
    fail "the watch's title does not give the score $final: $(xdotool getwindowname "$watch_win")"
game_at=$(xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
watch_at=$(xdotool getwindowgeometry "$watch_win" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
[ "$game_at" != "$watch_at" ] || fail "the watch opened exactly on top of the game, at $watch_at"
xdotool windowactivate --sync "$watch_win" key alt+F4
wait_until 10 "the watch did not close" gone "$watch_pid"
click_in "$table" 167 305        # Button1 "OK" at (120, 290)
click_dialog "$challenge" 253 68  # the challenge dialog's OK at (216, 56)
wait_dialog_gone Form8
wait_until 10 "the final score was not shown" score_shown
close_game_ok 15

# 2. The recording, checked by the replay tool.
mapfile -t recorded < <(ls "$GAME_DIR/replays")
[ ${#recorded[@]} -eq 1 ] || fail "replays/ holds ${recorded[*]:-nothing}, not one game"
file="$GAME_DIR/replays/${recorded[0]}"
grep -qx "# score: $final" "$file" || fail "the file's score is not $final: $(head -5 "$file")"
grep -qx "# frames: $frames" "$file" || fail "the file's frames are not $frames"
grep -qx '# name: "Rec Pilot"' "$file" || fail "the name is not in the file"
grep -qE '^powerIntervalFrom [0-9]+ 400$' "$file" || fail "the difficulty change is not in the file: $(cat "$file")"
[ "$(grep -c '^keys ' "$file")" -ge 4 ] || fail "fewer key changes than were made: $(cat "$file")"
replayed=$("$tool" "$file" | tail -n 1)
[ "$replayed" = "$game_end" ] || fail "zekra-replay ends with '$replayed', the window with '$game_end'"

# 3. A committed recording, watched in the window: a BEST 5 table with its
# game in place 1, as the game left them.
watched=20261220-120000-000.replay
folder="$E2E_TMP/watched"
mkdir -p "$folder/replays"
cp "$E2E_REPO/tests/e2e/watched/$watched" "$folder/replays/"
cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$folder/"
write_table "$folder/VELKORA.dta" 200 "Rec Pilot"
watched_end=$("$tool" "$folder/replays/$watched" | tail -n 1)
[ "$watched_end" = "end 300 200" ] || fail "zekra-replay ends the committed game with '$watched_end'"
cp "$folder/VELKORA.dta" "$E2E_TMP/table.before"
sum_before=$(cd "$folder" && sha256sum replays/*)

export ZEKRA_TEST_GAME_ENDS="$E2E_TMP/watch.ends"
hold_at_frames 30
launch_game "$folder" --watch "replays/$watched"
# Keys held while it plays steer nothing and press nothing: Left and Up
# held from frame 30, where the recording has no key change until 160,
# would give another score (Space pauses a watch, Left only steps a paused
# one).
wait_held 30
key_down Left
key_down Up
let_go
playfield_shot "$E2E_TMP/held.png"
wait_until 5 "the watch stood still" playfield_changed_since "$E2E_TMP/held.png"
# P: the picture stands still, then goes on.
check_pause_key "the watch"
key_up Up
key_up Left
wait_until 20 "the watch did not reach its end" has_line "$ZEKRA_TEST_GAME_ENDS"
[ "$(cat "$ZEKRA_TEST_GAME_ENDS")" = "$watched_end" ] ||
    fail "the watch ended with '$(cat "$ZEKRA_TEST_GAME_ENDS")', zekra-replay with '$watched_end'"
wait_until 10 "the watch did not show its final score" score_shown
window_gone '^SCORE BEST5$' || fail "the watch showed the table"
close_game_ok 15
cmp -s "$folder/VELKORA.dta" "$E2E_TMP/table.before" || fail "the watch changed the BEST 5 table"
[ "$(cd "$folder" && sha256sum replays/*)" = "$sum_before" ] || fail "the watch changed replays/"

# 4. A malformed file: the replay tool's line, in the error box and on stderr.
printf 'seed 1\nframes 10\nkeys 5\n' >"$E2E_TMP/bad.replay"
(cd "$GAME_DIR" && exec "$E2E_ZEKRA" --dir . --watch "$E2E_TMP/bad.replay" >"$E2E_TMP/bad.log" 2>&1) &
GAME_PID=$!
box=$(wait_for_window '^Zekra$' 10) || fail "no error box for a malformed file"
xdotool windowactivate --sync "$box" key Return
wait_game_exit 10
[ "$GAME_STATUS" -eq 2 ] || fail "a malformed file ended with status $GAME_STATUS, not 2"
said=$("$tool" "$E2E_TMP/bad.replay" 2>&1 >/dev/null | sed 's/^zekra-replay: //' || true)
[ "$(grep -c . "$E2E_TMP/bad.log")" -eq 1 ] && grep -qxF "zekra: $said" "$E2E_TMP/bad.log" ||
    fail "stderr says '$(cat "$E2E_TMP/bad.log")', the tool '$said'"
echo "PASS"

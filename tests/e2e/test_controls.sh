#!/usr/bin/env bash
# The player's controls in the real program. With fire=F in the settings
# file (and the stars off, so that nothing but shots lights the playfield
# above the ship): Enter on the title starts a game; A held takes the ship
# to the left edge; Space held fires nothing and F held fires (on the screen
# and in the recorded game). The controls
# dialog opens from the options menu by K and closes by Esc; Enter after the
# game over presses Retry; a key chosen in the dialog is written to the
# settings file at once. With E2E_SHOTS set to a folder, a picture of the
# dialog is saved there as controlsDialog.png.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
mkdir -p "$HOME/.config/zekra"
printf '[General]\nbackground=off\n\n[controls]\nfire=F\n' >"$HOME/.config/zekra/zekra.conf"
# Within the ready banner's shield, so nothing ends the ship meanwhile.
hold_at_frames 30 40 50
launch_game

# The dialog by its access key, as the player meets it, then Esc.
send_keys alt+o k
id=$(wait_dialog controlsDialog)
expect_dialog_in_place controlsDialog "$id"
if [ -n "${E2E_SHOTS:-}" ]; then
    read -r fx fy fw fh < <(frame_rect "$id")
    screenshot "$E2E_TMP/screen.png"
    convert "$E2E_TMP/screen.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$E2E_SHOTS/controlsDialog.png"
fi
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key Escape
wait_dialog_gone controlsDialog

set_challenge on  # a game of seconds, which then ends by itself
wait_until 5 "the title is not shown" in_title
# A held from before the start: the unpaced frames would outrun a key
# pressed once the game is seen to run.
key_down a
xdotool key Return

# The ship alone on its row, at the left edge (x 0).
ship_at_left_edge() {
    [ "$(count_colour "$(shot)" 0 383 32 32 "#FFFF00")" -gt 0 ] &&
        [ "$(count_colour "$(shot)" 32 383 288 32 "#FFFF00")" -eq 0 ]
}
# The red of its shots (two red lines at x 9 and 20 of a shot fired at the
# left edge) in the column above the ship; a shot climbs 16 pixels a frame.
shots_above_ship() {
    count_colour "$(shot)" 9 200 13 175 "#FF0000"
}
wait_until 30 "Enter on the title did not start the game" held_at 30  # 24 frames of 6 pixels take it from 144 to 0
screenshot "$(shot)"
ship_at_left_edge || fail "A held did not take the ship to the left edge"
xdotool keydown space
let_go
wait_held 40
xdotool keyup space
screenshot "$(shot)"
ship_at_left_edge || fail "the ship left the edge"
xdotool keydown f
let_go
wait_held 50
xdotool keyup f
screenshot "$(shot)"
[ "$(shots_above_ship)" -gt 20 ] || fail "F held fired nothing: $(shots_above_ship) lit pixels above the ship"
key_up a
let_go

# The game over: Enter presses Retry.
entry=$(wait_name_entry)
enter_name "Keys"
close_best5_by_return
wait_until 5 "not in game-over mode after the BEST 5 table" in_game_over
# The recorded game holds what the world saw: left alone from the first
# frame, fire only from frame 41 (F, not the Space held in frames 31 to 40)
# until F was let go after frame 50.
replay_written() { compgen -G "$GAME_DIR/replays/*.replay" >/dev/null; }
wait_until 10 "no recording of the game" replay_written
keys=$(grep -h '^keys' "$GAME_DIR"/replays/*.replay | head -3 | tr '\n' ';')
[[ "$keys" =~ ^"keys 1 8;keys 41 24;keys 51 "(0|8)";"$ ]] || fail "the recorded keys are $keys"
send_keys Return
wait_until 5 "Enter after the game over did not press Retry" in_title

# A key chosen in the dialog is written at once, the game still running:
# fire's first cell (at 140, 120), then G.
conf="$HOME/.config/zekra/zekra.conf"
grep -qx 'fire=F' "$conf" || fail "fire=F was not kept: $(cat "$conf")"
send_keys alt+o k
id=$(wait_dialog controlsDialog)
click_dialog "$id" 188 132
xdotool key g
wait_until 5 "the key chosen was not written at once: $(cat "$conf")" grep -qx 'fire=G' "$conf"
xdotool key Escape
wait_dialog_gone controlsDialog

close_game_ok 10
grep -qx 'fire=G' "$conf" || fail "fire=G was not kept: $(cat "$conf")"
echo "PASS"

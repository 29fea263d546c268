#!/usr/bin/env bash
# The program's scale. --scale 2: a 640-wide client area placed as designed
# (top 50, centred, in the toolkit's enlarged pixels), every game pixel a
# crisp 2 x 2 block while the score line is drawn at the larger size, and
# the dialogs twice as large. The scale chosen in the menu by its access
# keys is remembered and multiplies with the desktop's own scale at the
# next start.
source "$(dirname "$0")/lib.sh"
e2e_libs screen dialogs
E2E_SCREEN=1600x1400x24
e2e_start "$1"
launch_game "" --scale 2
CLIENT_SCALE=2

read -r _ _ ww wh < <(window_rect)
[ "$ww" -eq 640 ] || fail "the client area is $ww wide at scale 2, not 640"
# The frame's corner within `slack` screen pixels of (x, y).
frame_near() {  # x y slack
    read -r fx fy _ < <(frame_rect "$GAME_WIN")
    [ $((fx > $1 ? fx - $1 : $1 - fx)) -le "$3" ] && [ $((fy > $2 ? fy - $2 : $2 - fy)) -le "$3" ]
}
# The place: top 50, left 800 div 2 - 160 of the screen as the program sees
# it, give or take the screen pixel that halves an odd frame border.
wait_until 10 "the window is not at (480, 100)" frame_near 480 100 1

title_in_blocks() {
    screenshot "$E2E_TMP/title.png"
    client_crop "$E2E_TMP/title.png" 0 0 320 340 "$E2E_TMP/title2.png"
    [ "$(count_colour "$E2E_TMP/title.png" 0 100 320 59 '#FF0000')" -gt 500 ] &&
        [ "$(off_blocks "$E2E_TMP/title2.png" 2)" -eq 0 ]
}
wait_until 3 "the title at scale 2 is not in whole 2 x 2 blocks" title_in_blocks

# The dialogs, twice their client sizes.
declare -A SIZE=([AboutBox]="736 408" [helpf]="760 930")
declare -A CLOSE=([AboutBox]="Return" [helpf]="space")
for object in AboutBox helpf; do
    open_by_keys "$object"
    id=$(wait_dialog "$object")
    read -r _ _ cw ch < <(client_rect "$id")
    [ "$cw $ch" = "${SIZE[$object]}" ] || fail "$object: client $cw x $ch at scale 2, expected ${SIZE[$object]}"
    xdotool key "${CLOSE[$object]}"
    wait_dialog_gone "$object"
done

# In play: the ship in blocks, the score line finer than blocks.
click_client 160 366
score_drawn() {
    screenshot "$E2E_TMP/play.png"
    [ "$(count_colour "$E2E_TMP/play.png" 10 5 110 30 '#00FFFF')" -gt 30 ]
}
wait_until 5 "no score line after Start" score_drawn
client_crop "$E2E_TMP/play.png" 10 5 110 30 "$E2E_TMP/score.png"
[ "$(off_blocks "$E2E_TMP/score.png" 2)" -gt 50 ] || fail "the score line is enlarged blocks, not drawn at the larger size"
client_crop "$E2E_TMP/play.png" 144 383 32 32 "$E2E_TMP/ship.png"
[ "$(off_blocks "$E2E_TMP/ship.png" 2)" -eq 0 ] || fail "the ship is not in whole 2 x 2 blocks"

# Options, zoom (Z), 2x (2): remembered for the next start.
send_keys alt+o z 2
close_game
wait_game_exit 10
grep -qx 'scale=2' "$HOME/.config/zekra/zekra.conf" || fail "the scale was not remembered: $(cat "$HOME/.config/zekra/zekra.conf")"

# The next start, without --scale, on a desktop scaled 1.5 times: 2 x 1.5.
CLIENT_SCALE=3
QT_SCREEN_SCALE_FACTORS=1.5 launch_game "$GAME_DIR"
read -r _ _ ww wh < <(window_rect)
[ "$ww" -eq 960 ] || fail "the remembered scale 2 on a desktop scaled 1.5 gives a client $ww wide, not 960"
# Placed in pixels three times larger: left 533 div 2 - 160, top 50, where
# the frame's thin sides round to no width at all.
wait_until 10 "the window at scale 3 is not at its place" frame_near 318 150 2
close_game_ok 10
echo "PASS"

#!/usr/bin/env bash
# Fullscreen on a 1920 x 1080 screen: the dialogs stand beside the centred
# playfield as they stand beside the window, wholly on the screen; the name
# entry after a game opens over the playfield, not in a corner.
source "$(dirname "$0")/lib.sh"
e2e_libs screen dialogs game
E2E_SCREEN=1920x1080x24
e2e_start "$1"
launch_game
# The client area at twice its size, 640 x 840, centred under the menu bar.
enter_fullscreen 1920 1080 640 840
cx=$FULL_X
cy=$FULL_Y

# The frame (x y w h) of a dialog stands over the playfield: its top-left
# corner within a few pixels of the playfield's left edge and below its
# top, its middle inside it.
over_playfield() {  # what x y w h
    local mx=$(($2 + $4 / 2)) my=$(($3 + $5 / 2))
    [ "$2" -ge $((cx - 8)) ] && [ "$3" -ge "$cy" ] && [ "$mx" -lt $((cx + 640)) ] && [ "$my" -lt $((cy + 840)) ] ||
        fail "$1 ($4 x $5 at $2, $3) is not over the playfield (640 x 840 at $cx, $cy)"
}

open_by_keys nani
id=$(wait_dialog nani)
read -r dx dy dw dh < <(frame_rect "$id")
over_playfield "the difficulty dialog" "$dx" "$dy" "$dw" "$dh"
xdotool key Escape
wait_dialog_gone nani

set_challenge on
send_keys alt+s
entry=$(wait_name_entry 60)
read -r ex ey ew eh < <(frame_rect "$entry")
over_playfield "the name entry" "$ex" "$ey" "$ew" "$eh"
if [ -n "${E2E_SHOTS:-}" ]; then
    screenshot "$E2E_SHOTS/fullscreen-1920x1080-entry.png"
fi
xdotool windowactivate --sync "$entry" 2>/dev/null || true
xdotool type --delay 40 "Full"
xdotool key Return
table=$(wait_for_window '^SCORE BEST5$' 5) || fail "no BEST 5 table after the name"
read -r tx ty tw th < <(frame_rect "$table")
[ "$tx" -ge 0 ] && [ "$ty" -ge 0 ] && [ $((tx + tw)) -le 1920 ] && [ $((ty + th)) -le 1080 ] ||
    fail "the BEST 5 table ($tw x $th at $tx, $ty) is not wholly on the screen"
xdotool key Escape
wait_until 5 "Escape did not close the BEST 5 table" window_gone '^SCORE BEST5$'

close_game_ok 10
echo "PASS"

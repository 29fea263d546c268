#!/usr/bin/env bash
# A desktop scale too large for the screen by itself (QT_SCALE_FACTOR=3 on
# 1920 x 1080, where the window would be 1317 pixels high): the game says so
# in one line and runs at 2 screen pixels per pixel, its window wholly on
# the screen; F11 shows the whole playfield and Start!, and F11 again gives
# the window back.
source "$(dirname "$0")/lib.sh"
e2e_libs screen dialogs game
E2E_SCREEN=1920x1080x24
e2e_start "$1"
export QT_SCALE_FACTOR=3
launch_game
CLIENT_SCALE=2

[ "$(grep -c 'scale' "$E2E_TMP/game.log")" -eq 1 ] || fail "not one line about the scale: $(cat "$E2E_TMP/game.log")"
grep -q 'running at 2 screen pixels per pixel' "$E2E_TMP/game.log" ||
    fail "the line does not name 2 screen pixels per pixel: $(cat "$E2E_TMP/game.log")"
read -r wx wy ww wh < <(frame_rect "$GAME_WIN")
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le 1920 ] && [ $((wy + wh)) -le 1080 ] ||
    fail "the window ($ww x $wh at $wx, $wy) is not wholly on the screen"
read -r _ _ cw _ < <(window_rect)
[ "$cw" -eq 640 ] || fail "the client area is $cw wide, not 640"
windowed=$(window_rect)
wait_until 5 "Start! is not shown in the window" in_title

enter_fullscreen 1920 1080 640 840
CLIENT_AT="$FULL_X $FULL_Y"
[ $((FULL_Y + 840)) -le 1080 ] || fail "the client area runs off the screen"
wait_until 5 "Start! is not shown whole in fullscreen" in_title
CLIENT_AT=""
send_keys F11
wait_window_rect "$windowed"
close_game_ok 10
echo "PASS"

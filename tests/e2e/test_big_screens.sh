#!/usr/bin/env bash
# Scale 3 asked on a 1280 x 1024 screen: the game says so in one line and
# runs at scale 2, its window wholly on the screen; the zoom menu offers 1x
# and 2x only; F11 shows the whole playfield and Start!, and F11 again gives
# the window back. The help dialog and the BEST 5 table stand beside the
# window, wholly on the screen.
source "$(dirname "$0")/lib.sh"
e2e_libs screen dialogs game
E2E_SCREEN=1280x1024x24
e2e_start "$1"
launch_game "" --scale 3
CLIENT_SCALE=2
DIALOG_SCALE=2

[ "$(grep -c 'scale' "$E2E_TMP/game.log")" -eq 1 ] || fail "not one line about the scale: $(cat "$E2E_TMP/game.log")"
grep -q 'running at scale 2' "$E2E_TMP/game.log" || fail "the line does not name scale 2: $(cat "$E2E_TMP/game.log")"
on_screen() {  # x y w h
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1280 ] && [ $(($2 + $4)) -le 1024 ]
}
read -r wx wy ww wh < <(frame_rect "$GAME_WIN")
on_screen "$wx" "$wy" "$ww" "$wh" || fail "the window ($ww x $wh at $wx, $wy) is not wholly on the screen"
read -r _ _ cw ch < <(window_rect)
[ "$cw" -eq 640 ] || fail "the client area is $cw wide, not 640 (scale 2)"
windowed=$(window_rect)

# The dialogs at scale 2: beside the window and wholly on the screen.
for object in helpf HIGHSC; do
    open_by_keys "$object"
    id=$(wait_dialog "$object")
    expect_dialog_in_place "$object" "$id"
    read -r dx dy dw dh < <(frame_rect "$id")
    on_screen "$dx" "$dy" "$dw" "$dh" || fail "$object ($dw x $dh at $dx, $dy) is not wholly on the screen"
    xdotool key Escape
    wait_dialog_gone "$object"
done

# F11: the whole client area on the screen, at scale 2 still: 640 x 840
# screen pixels centred under the menu bar, Start! shown in it.
enter_fullscreen 1280 1024 640 840
menu=$FULL_MENU
CLIENT_AT="$FULL_X $FULL_Y"
[ $((FULL_Y + 840)) -le 1024 ] || fail "the client area runs off the screen"
wait_until 5 "Start! is not shown whole in fullscreen" in_title
# Nothing of the game outside its client area.
read -r _ cy <<<"$CLIENT_AT"
convert "$(shot)" -fill black -draw "rectangle 320,$cy 959,$((cy + 839))" \
    -crop "1280x$((1024 - menu))+0+$menu" +repage "$E2E_TMP/around.png"
[ "$(ink_box "$E2E_TMP/around.png")" = none ] || fail "the game is drawn outside its client area: $(ink_box "$E2E_TMP/around.png")"
CLIENT_AT=""
send_keys F11
wait_window_rect "$windowed"

# The zoom menu: 3x is not offered, its access key does nothing.
send_keys alt+o z 3
send_keys Escape Escape Escape
close_game_ok 10
conf="$HOME/.config/zekra/zekra.conf"
! grep -qsx 'scale=3' "$conf" || fail "the zoom menu offered 3x on a screen where it does not fit"

# 2x is offered; remembered, it fits and is taken as it is.
launch_game "$GAME_DIR"
send_keys alt+o z 2
close_game
wait_game_exit 10
grep -qx 'scale=2' "$conf" || fail "2x was not offered in the zoom menu: $(grep scale "$conf")"

# A remembered scale that does not fit (a smaller monitor) runs at the
# largest that does, without a word.
sed -i 's/^scale=2$/scale=4/' "$conf"
launch_game "$GAME_DIR"
read -r _ _ cw _ < <(window_rect)
[ "$cw" -eq 640 ] || fail "the remembered 4x gives a client area $cw wide, not 640"
[ ! -s "$E2E_TMP/game.log" ] || fail "the remembered scale was talked about: $(cat "$E2E_TMP/game.log")"
close_game_ok 10
echo "PASS"

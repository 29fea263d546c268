#!/usr/bin/env bash
# Fullscreen on a 1280 x 1024 screen: F11 shows the game at scale 2, centred
# under the menu bar, black around it, pixels in whole 2 x 2 blocks; the
# menu still opens by its access keys and a dialog shows over the game;
# leaving by the menu gives the window back at its place and size. Started
# with --fullscreen, the game fills the screen at once and F11 gives the
# window at its designed place.
source "$(dirname "$0")/lib.sh"
e2e_libs screen dialogs
E2E_SCREEN=1280x1024x24
e2e_start "$1"
launch_game
at_its_place() {
    read -r fx fy _ < <(frame_rect "$GAME_WIN")
    [ "$fx $fy" = "480 50" ]
}
# The window at its place first: top 50, left 1280 div 2 - 160.
wait_until 5 "the window is not at its place (480, 50)" at_its_place

read -r wx wy ww wh < <(window_rect)
menu=$((wh - 420))
windowed="$wx $wy $ww $wh"
# The title's rows in the window, in game pixels.
screenshot "$E2E_TMP/window.png"
client_crop "$E2E_TMP/window.png" 0 0 320 340 "$E2E_TMP/title1.png"
read -r _ t1 _ h1 < <(ink_box "$E2E_TMP/title1.png")
[ -n "$h1" ] || fail "no title in the window"

send_keys F11
wait_window_rect "0 0 1280 1024"
# The client area, 640 x 840, centred in the 1280 x (1024 - menu) below the menu bar.
cx=320
cy=$((menu + (1024 - menu - 840) / 2))
CLIENT_SCALE=2
start_doubled() {
    screenshot "$E2E_TMP/full.png"
    screen_crop "$E2E_TMP/full.png" "$cx" $((cy + 680)) 640 160 "$E2E_TMP/buttons.png"
    [ "$(ink_box "$E2E_TMP/buttons.png")" = "220 20 200 66" ]
}
wait_until 5 "Start! is not at twice its size and place in the centred client area" start_doubled

# The title: the same rows, twice as high, and every game pixel a 2 x 2 block.
screen_crop "$E2E_TMP/full.png" "$cx" "$cy" 640 680 "$E2E_TMP/title2.png"
read -r _ t2 _ h2 < <(ink_box "$E2E_TMP/title2.png")
[ "$t2 $h2" = "$((2 * t1)) $((2 * h1))" ] || fail "title rows at $t2 (+$h2), expected $((2 * t1)) (+$((2 * h1)))"
off=$(off_blocks "$E2E_TMP/title2.png" 2)
[ "$off" -eq 0 ] || fail "$off pixels of the title are not in whole 2 x 2 blocks"
# Black all around: nothing outside the client area below the menu bar.
convert "$E2E_TMP/full.png" -fill black -draw "rectangle $cx,$cy $((cx + 639)),$((cy + 839))" \
    -crop "1280x$((1024 - menu))+0+$menu" +repage "$E2E_TMP/around.png"
[ "$(ink_box "$E2E_TMP/around.png")" = none ] || fail "something outside the client area: $(ink_box "$E2E_TMP/around.png")"

# The menu by its access keys; the about box shows over the game.
send_keys alt+o v
about=$(wait_for_window '^ﾊﾞｰｼﾞｮﾝ情報$' 5) || fail "the about box did not open in fullscreen"
read -r ax ay aw ah < <(xwininfo -id "$about" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
about_shown() {
    screenshot "$E2E_TMP/about.png"
    [ "$(pixel_at "$E2E_TMP/about.png" $((ax + aw / 2)) $((ay + ah - 5)))" != "#000000" ]
}
wait_until 3 "the about box is hidden behind the fullscreen game" about_shown
xdotool key Return  # its OK button is the default
wait_dialog_gone AboutBox

# Leaving through the menu: the window as it was.
send_keys alt+o f
wait_window_rect "$windowed"
wait_until 5 "back from fullscreen, the window is not at its place (480, 50)" at_its_place
CLIENT_SCALE=1
screenshot "$E2E_TMP/back.png"
client_crop "$E2E_TMP/back.png" 0 0 320 340 "$E2E_TMP/title3.png"
read -r _ t3 _ h3 < <(ink_box "$E2E_TMP/title3.png")
[ "$t3 $h3" = "$t1 $h1" ] || fail "back in the window, the title rows are at $t3 (+$h3), expected $t1 (+$h1)"

close_game_ok 10

launch_game "$GAME_DIR" --fullscreen
wait_window_rect "0 0 1280 1024"
send_keys F11
wait_window_rect "$windowed"
close_game_ok 10
echo "PASS"

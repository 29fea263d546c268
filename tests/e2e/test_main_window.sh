#!/usr/bin/env bash
# The main window as a player first sees it: title, size, place, black
# client area, the Start button; Start hides it; the close box ends the run.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game

info=$(xwininfo -id "$GAME_WIN")
width=$(awk '/Width:/ {print $2}' <<<"$info")
[ "$width" -eq 320 ] || fail "client width $width, expected 320"

# The frame's top-left corner: top 50, left = 1024 div 2 - 160. The window
# is placed once the window manager has framed it.
frame_at=""
frame_in_place() {
    local info left top wx wy
    info=$(xwininfo -id "$GAME_WIN")
    read -r left _ top _ < <(xprop -id "$GAME_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    wx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    wy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    frame_at="$((wx - left)) $((wy - top))"
    [ "$frame_at" = "352 50" ]
}
end=$((SECONDS + 5))
until frame_in_place; do
    [ $SECONDS -le $end ] || fail "window frame at ($frame_at), expected (352, 50)"
    sleep 0.1
done

# The first title frames draw the wave; the corners stay black.
wait_until 5 "no title on the window" client_has 0 100 320 59 "#FF0000" 500
screenshot "$E2E_TMP/title.png"
for point in "5 5" "300 10" "5 300" "315 415" "60 340"; do
    read -r x y <<<"$point"
    colour=$(client_pixel "$E2E_TMP/title.png" "$x" "$y")
    [ "$colour" = "#000000" ] || fail "client pixel ($x, $y) is $colour, expected black"
done

# Start: 100 x 33 at (110, 350).
[ "$(client_pixel "$E2E_TMP/title.png" 160 366)" != "#000000" ] || fail "no Start button at (160, 366)"
[ "$(client_pixel "$E2E_TMP/title.png" 107 366)" = "#000000" ] || fail "something left of the Start button"
[ "$(client_pixel "$E2E_TMP/title.png" 213 366)" = "#000000" ] || fail "something right of the Start button"

click_client 160 366
wait_until 5 "Start is still shown after the click" client_shows 160 366 "#000000"

close_game_ok 10
echo "PASS"

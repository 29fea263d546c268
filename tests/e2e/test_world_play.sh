#!/usr/bin/env bash
# Playing as a player would: after Start, Left held takes the ship to the
# left edge, Space fires shots up from it, and enemies arrive from the top
# and fall.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game
click_client 160 366
wait_until 5 "Start is still shown after the click" client_shows 160 366 "#000000"

# The ship's yellow details (playfield y 348 to 379 is window y 383 to
# 414); the first arrivals, grey and navy crescents, have no yellow. Tama
# bolts above the ship's column are red or aqua in turn, with white edges in
# both (the stars are aqua, the first enemies have one white pixel).
at_edge_firing() {
    screenshot "$E2E_TMP/left.png"
    [ "$(count_colour "$E2E_TMP/left.png" 0 383 32 32 "#FFFF00")" -gt 0 ] &&
        [ "$(count_colour "$E2E_TMP/left.png" 144 383 32 32 "#FFFF00")" -eq 0 ] &&
        [ "$(count_colour "$E2E_TMP/left.png" 0 35 32 345 "#FFFFFF")" -gt 20 ]
}
# Both held while the ship is still invulnerable (its first 2.4 seconds);
# the ship crosses the 144 pixels in 24 frames.
key_down Left
xdotool keydown space
wait_until 5 "the ship did not reach the left edge firing shots" at_edge_firing
xdotool keyup space
key_up Left

# Arrivals (Teki2 in the first minutes) are grey and navy crescents.
wait_until 15 "no enemies in the playfield" client_has 0 35 320 340 "#000080" 10
cp "$E2E_TMP/poll.png" "$E2E_TMP/enemies.png"
moved() {
    screenshot "$E2E_TMP/later.png"
    [ "$(compare -metric AE "$E2E_TMP/enemies.png" "$E2E_TMP/later.png" null: 2>&1 || true)" != "0" ]
}
wait_until 5 "nothing moved" moved
echo "PASS"

#!/usr/bin/env bash
# Playing as a player would: after Start, Left held for two seconds takes the
# ship to the left edge, Space fires shots up from it, and enemies arrive
# from the top and fall.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game
click_client 160 366
sleep 0.2

# Both held while the ship is still invulnerable (its first 2.4 seconds).
key_down Left
xdotool keydown space
sleep 1.6
screenshot "$E2E_TMP/left.png"
xdotool keyup space
key_up Left
# The ship's yellow details (playfield y 348 to 379 is window y 383 to
# 414); the first arrivals, grey and navy crescents, have no yellow.
at_edge=$(count_colour "$E2E_TMP/left.png" 0 383 32 32 "#FFFF00")
at_start=$(count_colour "$E2E_TMP/left.png" 144 383 32 32 "#FFFF00")
[ "$at_edge" -gt 0 ] || fail "no ship at the left edge after holding Left"
[ "$at_start" -eq 0 ] || fail "the ship is still at its start ($at_start yellow pixels)"
# Tama bolts above the ship's column: red or aqua in turn, with white edges
# in both (the stars are aqua, the first enemies have one white pixel).
white=$(count_colour "$E2E_TMP/left.png" 0 35 32 345 "#FFFFFF")
[ "$white" -gt 20 ] || fail "no shots above the ship while Space is held ($white white pixels)"

sleep 3
screenshot "$E2E_TMP/enemies.png"
# Arrivals (Teki2 in the first minutes) are grey and navy crescents.
navy=$(count_colour "$E2E_TMP/enemies.png" 0 35 320 340 "#000080")
[ "$navy" -gt 10 ] || fail "no enemies in the playfield after five seconds of play"
sleep 0.5
screenshot "$E2E_TMP/later.png"
[ "$(compare -metric AE "$E2E_TMP/enemies.png" "$E2E_TMP/later.png" null: 2>&1 || true)" != "0" ] ||
    fail "nothing moved in half a second"
echo "PASS"

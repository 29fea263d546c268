#!/usr/bin/env bash
# A key held when the last life is lost is let go with the keyboard: Left
# held through the game over and released while the name entry has the
# keyboard does not steer the next game; the ship stays put after Retry and
# Start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialogs_lib.sh"
source "$(dirname "$0")/game_lib.sh"
e2e_start "$1"
launch_game

set_challenge on  # a game of seconds
send_keys alt+s
key_down Left
entry=$(wait_name_entry)
xdotool windowactivate --sync "$entry" 2>/dev/null || true
key_up Left  # its key-up goes to the name entry, not to the game
click_dialog "$entry" 135 120  # Edit1 at (60, 110)
xdotool type --delay 60 "Pilot"
click_dialog "$entry" 135 175  # Button1 "OK" at (100, 160)
close_best5_by_return
wait_until 5 "not in game-over mode after the BEST 5 table" in_game_over
set_challenge off  # paced, so the new game can be watched

send_keys alt+r
wait_until 5 "Alt+R did not bring the title back" in_title
send_keys alt+s
wait_until 5 "Alt+S did not start the game" in_play
# The banner goes after 110 frames of the new game; a stuck Left would have
# taken the ship to the edge long before.
wait_until 5 "no ready banner in the new game" ready_banner_shown
wait_until 10 "the ready banner stayed" ready_banner_gone
ship_at_start || fail "the ship moved by itself in the new game"

close_game
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"

#!/usr/bin/env bash
# The fire key never presses a button of the main window, shown or hidden.
# A first game started with Alt+S and lost, a name entered and OK clicked,
# Return on the BEST 5 table: Space at game over (End has the focus) leaves
# the program running in game-over mode. Then Alt+R, Alt+S: Space in the new
# game leaves it in play (it used to press the hidden Retry button that kept
# the focus, back to the title).
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
launch_game

set_challenge on  # a game of seconds
send_keys alt+s
entry=$(wait_name_entry)
xdotool windowactivate --sync "$entry" 2>/dev/null || true
click_dialog "$entry" 135 120  # Edit1 at (60, 110)
xdotool type --delay 60 "Ann"
click_dialog "$entry" 135 175  # Button1 "OK" at (100, 160)
close_best5_by_return
wait_until 5 "not in game-over mode after the BEST 5 table" in_game_over

send_keys space
# The challenge dialog opens only once Space has been handled: a barrier.
open_by_keys Form8 2>/dev/null || true
dialog=$(wait_for_window '^挑戦！$' 5) || fail "Space at game over ended the program"
choose_challenge "$dialog" off  # the next game lasts long enough to look at
wait_until 5 "Space at game over left game-over mode" in_game_over

send_keys alt+r
wait_until 5 "Alt+R did not bring the title back" in_title
send_keys alt+s
wait_until 5 "Alt+S did not start the game" in_play
send_keys space
# The BEST 5 table from the menu opens only once Space has been handled.
send_keys alt+g b
close_best5_by_return
# The table lay over the Start button's place: until the window has drawn
# that area again, the stale table reads as a shown button. A Start really
# shown again stays, so polling for play hides no fault.
wait_until 3 "Space in play left play" in_play

close_game_ok 10
echo "PASS"

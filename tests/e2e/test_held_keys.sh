#!/usr/bin/env bash
# Keys held when the last life is lost: Space held into the name entry types
# no spaces there (the stored name is exactly what was typed, confirmed by
# Enter), and Left, let go while the name entry has the keyboard, does not
# steer the next game: the ship stays put after Retry and Start.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
hold_at_frames 30 115  # of every game
launch_game

set_challenge on  # a game of seconds
# Both held from before Start, which the mouse presses: Space, the last key
# pressed, is the one the server repeats, all through the game.
key_down Left
xdotool keydown space
click_client 160 366  # Start
# This game plays on to its end.
wait_held 30
let_go
wait_held 115
let_go
entry=$(wait_name_entry)
xdotool windowactivate --sync "$entry" 2>/dev/null || true
sleep 0.5  # the player holds on a moment: the repeats reach the name field
# The key-ups go to the name entry, not to the game.
xdotool keyup space
key_up Left
xdotool type --delay 60 "Pilot"
xdotool key Return  # confirms, as OK does
wait_for_window '^SCORE BEST5$' 5 >/dev/null || fail "Enter did not confirm the name"
# The name is written as soon as it is entered: its length byte and text.
name=$(od -An -v -tx1 -j 20 -N 6 "$GAME_DIR/VELKORA.dta" | tr -d ' \n')
[ "$name" = "05$(printf Pilot | od -An -v -tx1 | tr -d ' \n')" ] || fail "stored name bytes $name, expected Pilot"
close_best5_by_return
wait_until 5 "not in game-over mode after the BEST 5 table" in_game_over
# Still in challenge mode: the held frames below show the new game exactly,
# and no menu is opened on the way, since opening one lets go of every key.
send_keys alt+r
wait_until 5 "Alt+R did not bring the title back" in_title
send_keys alt+s
wait_until 5 "Alt+S did not start the game" in_play
# Frame 30 of the new game: a stuck Left would have taken the ship 174
# pixels, to the edge. The ready banner still shields the ship (an enemy
# that touches it after the banner ends it), and no enemy has come down to
# its rows yet.
wait_held 30
ready_banner_shown || fail "no ready banner in the new game"
ship_at_start || fail "the ship moved by itself in the new game"
let_go
# The banner goes after 110 frames; paused there, the game waits for the close.
wait_held 115
ready_banner_gone || fail "the ready banner stayed"
send_keys p
let_go
wait_until 5 "no paused marker after P" pause_marker_shown

close_game_ok 10
echo "PASS"

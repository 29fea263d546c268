#!/usr/bin/env bash
# Challenge mode from its dialog: "する" takes the pacing off the play frames
# at once, while the dialog is still open. Paced frames spend most of their
# time waiting in the event loop, so paced play uses little processor time;
# unpaced frames end a whole game in seconds. The game over then shows the
# name entry and the BEST 5 table, each at its place on the screen.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs
e2e_start "$1"
launch_game

click_client 160 366  # Start
wait_until 5 "Start is still shown after the click" client_shows 160 366 "#000000"
measure_cpu 2
paced=$PLAY_PERCENT
echo "paced play: ${paced}% of a processor (the music's rendering beside it: ${SYNTH_PERCENT}%)"
[ "$paced" -lt 50 ] || fail "paced play frames use ${paced}% of a processor"

open_by_keys Form8
id=$(wait_dialog Form8)
expect_dialog_in_place Form8 "$id"
measure_cpu 2
open_paced=$PLAY_PERCENT
echo "paced play behind the open dialog: ${open_paced}% (the music's rendering: ${SYNTH_PERCENT}%)"
[ "$open_paced" -lt 50 ] || fail "an open dialog over paced play uses ${open_paced}%"

# "する" with the dialog left open: the frames behind it run unpaced from
# the next one on. A paced game lasts minutes (thousands of 20 ms frames);
# unpaced, this machine plays it to its end in seconds, and the game-over
# sequence asks for a name on the empty table.
click_dialog "$id" 80 48
start=$SECONDS
entry=$(wait_for_window "^${CAPTION[entry]}\$" 40) || fail "no game over within 40 s of choosing challenge mode"
echo "game over $((SECONDS - start)) s after choosing challenge mode behind the open dialog"
expect_dialog_in_place entry "$entry"
click_dialog "$entry" 135 175  # OK at (100, 160)
table=$(wait_dialog HIGHSC)
expect_dialog_in_place HIGHSC "$table"
echo "name entry and BEST 5 table at their places"
echo "PASS"

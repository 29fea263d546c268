#!/usr/bin/env bash
# Challenge mode from its dialog: "する" takes the pacing off the play frames
# at once, while the dialog is still open. Paced frames spend most of their
# time waiting in the event loop, so paced play uses little processor time;
# unpaced frames end a whole game in seconds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialogs_lib.sh"
e2e_start "$1"
launch_game

click_client 160 366  # Start
sleep 0.5
paced=$(cpu_percent 2)
echo "paced play: ${paced}% of a processor"
[ "$paced" -lt 50 ] || fail "paced play frames use ${paced}% of a processor"

open_by_keys Form8
id=$(wait_dialog Form8)
sleep 0.3
open_paced=$(cpu_percent 2)
echo "paced play behind the open dialog: ${open_paced}%"
[ "$open_paced" -lt 50 ] || fail "an open dialog over paced play uses ${open_paced}%"

# "する" with the dialog left open: the frames behind it run unpaced from
# the next one on. A paced game lasts minutes (thousands of 20 ms frames);
# unpaced, this machine plays it to its end in seconds, and the game-over
# sequence asks for a name on the empty table.
click_dialog "$id" 80 48
start=$SECONDS
wait_for_window "名前の入力" 40 >/dev/null || fail "no game over within 40 s of choosing challenge mode"
echo "game over $((SECONDS - start)) s after choosing challenge mode behind the open dialog"
echo "PASS"

#!/usr/bin/env bash
# Challenge mode from its dialog: "する" takes the pacing off the play frames
# at once, while the dialog is still open, and they go on unpaced after it
# closes. Paced frames spend most of their time waiting in the event loop;
# unpaced ones run back to back, so the game's processor use tells them apart.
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
click_dialog "$id" 80 48  # "する"
sleep 0.3
behind=$(cpu_percent 2)
echo "unpaced play behind the open dialog: ${behind}%"
[ "$behind" -ge 70 ] || fail "frames behind the open challenge dialog use only ${behind}%"

click_dialog "$id" 253 68  # OK
wait_dialog_gone Form8
after=$(cpu_percent 2)
echo "unpaced play after the dialog: ${after}%"
[ "$after" -ge 70 ] || fail "frames after choosing challenge mode use only ${after}%"

# Back to "やめとく": paced again.
open_by_keys Form8
id=$(wait_dialog Form8)
sleep 0.3
click_dialog "$id" 80 88  # "やめとく"
click_dialog "$id" 253 68
wait_dialog_gone Form8
again=$(cpu_percent 2)
echo "paced again: ${again}%"
[ "$again" -lt 50 ] || fail "after やめとく the frames still use ${again}%"

close_game
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"

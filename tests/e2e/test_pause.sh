#!/usr/bin/env bash
# Pause: P during play shows the paused marker and the picture stands still
# (two screenshots a second apart are identical); P again and play goes on.
# Another program's window taking the keyboard pauses the game until P; the
# game's own dialogs do not pause it.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
launch_game

send_keys alt+s
wait_until 5 "Alt+S did not start the game" in_play

# 1. P pauses, P resumes.
check_pause_key "the game"
if [ -n "${E2E_SHOTS:-}" ]; then cp "$E2E_TMP/paused.png" "$E2E_SHOTS/paused.png"; fi
! pause_marker_shown || fail "the marker stayed after P"

# 2. The game's own dialog: frames go on behind it, and it does not pause.
playfield_shot "$E2E_TMP/before_dialog.png"
open_by_keys AboutBox
about=$(wait_dialog AboutBox)
wait_until 5 "the game stood still behind its own dialog" playfield_changed_since "$E2E_TMP/before_dialog.png"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return
wait_dialog_gone AboutBox
focus_game
playfield_shot "$E2E_TMP/after_dialog.png"
wait_until 5 "the game paused after its own dialog" playfield_changed_since "$E2E_TMP/after_dialog.png"
! pause_marker_shown || fail "the game's own dialog paused it"

# 3. Another program takes the keyboard: paused, and still paused back in the game.
xmessage -name other -title "another program" "another program" >/dev/null 2>&1 &
OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null || true; e2e_cleanup' EXIT
other=$(wait_for_window '^another program$' 5) || fail "the other program's window did not appear"
xdotool windowactivate --sync "$other"
wait_until 5 "the game did not pause when another program took the keyboard" pause_marker_shown
focus_game
playfield_still_for_a_second c d "the game went on by itself on returning to it"
send_keys p
wait_until 5 "play did not go on after P" playfield_changed_since "$E2E_TMP/c.png"

close_game_ok 10
echo "PASS"

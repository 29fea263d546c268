#!/usr/bin/env bash
# 20,000 raise requests on the game's socket while a dialog is open: the
# game answers throughout, the dialog closes on its key, play goes on at its
# pace of 50 frames a second and a menu opens at once afterwards.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
hold_at_frames 500 550
launch_game
socket="$XDG_RUNTIME_DIR/mwcunn.sock"
[ -S "$socket" ] || fail "no raise socket at $socket"

send_keys alt+s
wait_until 5 "Alt+S did not start the game" in_play
open_by_keys AboutBox
about=$(wait_dialog AboutBox)

start=$(date +%s%N)
sent=$(python3 - "$socket" <<'PY'
import socket, sys, time
sent = 0
end = time.monotonic() + 15
while sent < 20000 and time.monotonic() < end:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(sys.argv[1])
        s.send(b"raise\n")
        sent += 1
    except OSError:
        time.sleep(0.001)  # the queue is full: again once the game has taken some
    s.close()
print(sent)
PY
)
flood_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "flood: $sent of 20000 requests taken in $flood_ms ms"
[ "$sent" -eq 20000 ] || fail "the game took only $sent of 20000 requests in 15 s"
kill -0 "$GAME_PID" || fail "the game ended under the flood"

# The dialog still answers its key.
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return
wait_dialog_gone AboutBox
focus_game

# Play goes on at its pace: 50 frames in about a second.
kill -0 "$GAME_PID" || fail "the game ended after the flood: $(tail -5 "$E2E_TMP/game.log")"
wait_held 500
let_go
start=$(date +%s%N)
wait_until 5 "the game never reached frame 550" held_at 550
pace_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "frames 500 to 550: $pace_ms ms"
[ "$pace_ms" -lt 1500 ] || fail "50 frames took $pace_ms ms after the flood"
let_go

# A menu opens at once: timed from the key, the main window already active.
before=$(game_windows)
focus_game
start=$(date +%s%N)
xdotool key alt+g
while ! more_game_windows_than "$before"; do
    [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 2000 ] || fail "the menu did not open after the flood"
done
menu_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "menu opened in $menu_ms ms"
[ "$menu_ms" -lt 300 ] || fail "the menu took $menu_ms ms to open"
send_keys Escape

close_game_ok 10
echo "PASS"

#!/usr/bin/env bash
# One screen of scripts/dialog_screens.sh: dialog_screens_one.sh GAME OUT
# SCREEN SCALE window|fullscreen.
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/dialogs_lib.sh"
source "$(dirname "$0")/../tests/e2e/game_lib.sh"
out="$2"
E2E_SCREEN="$3x24"
e2e_start "$1"
name="$3-$4x"
[ "$5" = window ] || name="$3-fullscreen"
mkdir -p "$out/$name"
launch_game "" --scale "$4"
screen_wh="${3/x/ }"
fullscreen_now() { [ "$(client_rect "$GAME_WIN" | cut -d' ' -f3,4)" = "$screen_wh" ]; }
if [ "$5" = fullscreen ]; then
    send_keys F11
    wait_until 10 "no fullscreen" fullscreen_now
fi

MENU_KEYS[sound]="alt+o u"
CAPTION[sound]="サウンド"
for object in HIGHSC nani haik spr controlsDialog Form8 AboutBox helpf sound; do
    open_by_keys "$object"
    id=$(wait_dialog "$object")
    framed "$id" || wait_until 5 "$object was not framed" framed "$id"
    sleep 0.5  # the window manager's last move: the picture is of where it rests
    screenshot "$out/$name/$object.png"
    xdotool key Escape
    wait_dialog_gone "$object"
done

# Challenge mode by the keyboard alone: the focus starts on "やめとく", Up
# chooses "する", Escape closes.
open_by_keys Form8
id=$(wait_dialog Form8)
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key Up Escape
wait_dialog_gone Form8
send_keys alt+s
entry=$(wait_name_entry 60)
wait_until 5 "the name entry was not framed" framed "$entry"
sleep 0.5
screenshot "$out/$name/entry.png"
xdotool windowactivate --sync "$entry" 2>/dev/null || true
xdotool type --delay 40 "Pilot"
xdotool key Return
table=$(wait_for_window '^SCORE BEST5$' 5) || fail "no BEST 5 table"
sleep 0.5
screenshot "$out/$name/HIGHSC-after-a-game.png"
xdotool key Escape
close_game
wait_game_exit 10
echo "$name: pictures in $out/$name"

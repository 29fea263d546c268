#!/usr/bin/env bash
# Each option, help and about dialog opens from the menu by its access keys
# and by the mouse, with its caption, frame size and place on the screen,
# and closes by its OK button and by the title bar. With E2E_SHOTS set to a
# folder, a picture of each dialog is saved there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialogs_lib.sh"
e2e_start "$1"
launch_game

# Expected: fixed frames give the client size, sizeable ones the outer size;
# "c" is centred on the 1024 x 768 screen.
declare -A EXPECT=([nani]="client 246 205 255 182" [haik]="client 174 129 296 191" [spr]="outer 240 137 290 116"
                   [Form8]="outer 315 166 249 275" [helpf]="client 380 201 215 348" [AboutBox]="client 368 204 c c")
declare -A OK_AT=([nani]="120 175" [haik]="93 108" [spr]="164 52" [Form8]="253 68" [helpf]="177 175"
                  [AboutBox]="188 169")

check_geometry() {
    local object="$1" id="$2" kind w h x y fx fy fw fh cx cy cw ch
    read -r kind w h x y <<<"${EXPECT[$object]}"
    read -r fx fy fw fh < <(frame_rect "$id")
    read -r cx cy cw ch < <(client_rect "$id")
    if [ "$kind" = client ]; then
        [ "$cw $ch" = "$w $h" ] || fail "$object: client $cw x $ch, expected $w x $h"
    else
        [ "$fw $fh" = "$w $h" ] || fail "$object: outer $fw x $fh, expected $w x $h"
    fi
    if [ "$x" = c ]; then
        x=$(((1024 - fw) / 2))
        y=$(((768 - fh) / 2))
    fi
    [ "$fx $fy" = "$x $y" ] || fail "$object: window at ($fx, $fy), expected ($x, $y)"
}

for object in nani haik spr Form8 helpf AboutBox; do
    open_by_keys "$object"
    id=$(wait_dialog "$object")
    sleep 0.3
    check_geometry "$object" "$id"
    if [ -n "${E2E_SHOTS:-}" ]; then
        read -r fx fy fw fh < <(frame_rect "$id")
        screenshot "$E2E_TMP/screen.png"
        convert "$E2E_TMP/screen.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$E2E_SHOTS/$object.png"
    fi
    read -r okx oky <<<"${OK_AT[$object]}"
    click_dialog "$id" "$okx" "$oky"
    wait_dialog_gone "$object"

    # Shown again: the same size and place.
    open_by_mouse "$object"
    id=$(wait_dialog "$object")
    sleep 0.3
    check_geometry "$object" "$id"
    close_dialog_by_title_bar "$id"
    wait_dialog_gone "$object"
    echo "$object: opened by keys and mouse, closed by OK and title bar"
done

# The game is still there and answers.
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
close_game
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"

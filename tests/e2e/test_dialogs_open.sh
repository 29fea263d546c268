#!/usr/bin/env bash
# Each option, help and about dialog, and the BEST 5 table, opens from the
# menu by its access keys and by the mouse, with its caption, frame size and
# place on the screen, and closes by its OK button and by the title bar.
# With E2E_SHOTS set to a folder, a picture of each dialog is saved there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialogs_lib.sh"
e2e_start "$1"
launch_game

declare -A OK_AT=([HIGHSC]="167 305" [nani]="120 175" [haik]="93 108" [spr]="164 52" [Form8]="253 68"
                  [helpf]="177 175" [AboutBox]="188 169")

for object in HIGHSC nani haik spr Form8 helpf AboutBox; do
    open_by_keys "$object"
    id=$(wait_dialog "$object")
    expect_dialog_in_place "$object" "$id"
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
    expect_dialog_in_place "$object" "$id"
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

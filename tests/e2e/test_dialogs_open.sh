#!/usr/bin/env bash
# Each option, help and about dialog, and the BEST 5 table filled with the
# widest names, opens from the menu by its access keys and by the mouse,
# with its caption, frame size and place on the screen, and closes by its OK
# button and by the title bar. With E2E_SHOTS set to a folder, a picture of
# each dialog is saved there.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs
e2e_start "$1"

# A table of the widest names 15 bytes make: 15 "W"; 7 of the widest
# full-width kana ("ル", 83 8B) and a "W"; 15 bytes that do not decode (a
# damaged file's, shown as replacement characters); then two plain ones.
game="$E2E_TMP/game"
mkdir -p "$game"
cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$game"/
{
    printf '\xff\xff\xff\x7f\x40\xe2\x01\x00\xcd\x81\x01\x00\xe1\x10\x00\x00\x00\x00\x00\x00'  # 2147483647 123456 98765 4321 0
    printf '\x0fWWWWWWWWWWWWWWW'
    printf '\x0f\x83\x8b\x83\x8b\x83\x8b\x83\x8b\x83\x8b\x83\x8b\x83\x8bW'
    printf '\x0f\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80'
    printf '\x05Pilot\0\0\0\0\0\0\0\0\0\0'
    printf '\x00\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
} >"$game/VELKORA.dta"
[ "$(stat -c %s "$game/VELKORA.dta")" -eq 100 ] || fail "the test's score file is not 100 bytes"
launch_game "$game"

declare -A OK_AT=([HIGHSC]="167 305" [nani]="120 175" [haik]="93 108" [spr]="164 52" [Form8]="253 68"
                  [helpf]="177 439" [AboutBox]="188 169" [controlsDialog]="397 437")

for object in HIGHSC nani haik spr Form8 helpf AboutBox controlsDialog; do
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
close_game_ok 10
echo "PASS"

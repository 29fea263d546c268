#!/usr/bin/env bash
# The English interface as a player sees it (--lang en): the options menu,
# and every dialog opened by its English access keys under its English
# caption. With E2E_SHOTS set to a folder, pictures of the menu and of each
# dialog are saved there (docs/english/ holds them).
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs
e2e_start "$1"
launch_game "" --lang en

declare -A KEYS=([nani]="alt+o d" [haik]="alt+o b" [spr]="alt+o s" [Form8]="alt+o Down Down Down Down Return"
                 [AboutBox]="alt+o v" [helpf]="alt+h p" [controlsDialog]="alt+o c")
declare -A TITLE=([nani]="Difficulty" [haik]="Background" [spr]="Sprites" [Form8]="Challenge!"
                  [AboutBox]="Version Info" [helpf]="ZEKRA Help" [controlsDialog]="Controls")

shot() {  # file x y w h: a rectangle of the screen
    if [ -n "${E2E_SHOTS:-}" ]; then
        sleep 0.3  # let the picture settle; the test itself needs no wait here
        screenshot "$E2E_TMP/screen.png"
        convert "$E2E_TMP/screen.png" -crop "${4}x${5}+${2}+${3}" +repage "$E2E_SHOTS/$1"
    fi
}

# The options menu, open over the title: one more window of the game's.
drop_menu alt+o
read -r fx fy fw fh < <(frame_rect "$GAME_WIN")
shot menu.png "$fx" "$fy" "$fw" "$fh"
xdotool key Escape Escape

for object in nani haik spr Form8 helpf AboutBox controlsDialog; do
    # shellcheck disable=SC2086
    send_keys ${KEYS[$object]}
    id=$(wait_for_window "^${TITLE[$object]}\$" 5) || fail "the $object dialog did not open as \"${TITLE[$object]}\""
    read -r fx fy fw fh < <(frame_rect "$id")
    shot "$object.png" "$fx" "$fy" "$fw" "$fh"
    close_dialog_by_title_bar "$id"
    end=$((SECONDS + 5))
    while xdotool search --onlyvisible --name "^${TITLE[$object]}\$" >/dev/null 2>&1; do
        [ $SECONDS -le $end ] || fail "the $object dialog did not close"
        sleep 0.1
    done
done
close_game_ok 10
echo "PASS"

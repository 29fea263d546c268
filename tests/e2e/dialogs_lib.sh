#!/usr/bin/env bash
# Helpers of the dialog tests, on top of lib.sh: the menu by keyboard and by
# mouse, a dialog's frame on the screen and where it must stand, and the
# game's processor use.

# Menu titles and items in client coordinates (the menu bar lies above the
# client area), for the harness's screen and the IPA faces.
declare -gA MENU_TITLE=([game]="25 -11" [options]="95 -11" [help]="160 -11")
declare -gA MENU_ITEM=([HIGHSC]="40 11" [nani]="117 11" [haik]="117 32" [spr]="117 54" [controlsDialog]="117 76"
                      [Form8]="117 100" [AboutBox]="117 122" [helpf]="167 11")
declare -gA MENU_OF=([HIGHSC]=game [nani]=options [haik]=options [spr]=options [Form8]=options [AboutBox]=options
                    [controlsDialog]=options [helpf]=help)
# Access keys; the challenge item has none and is reached with the arrows.
declare -gA MENU_KEYS=([HIGHSC]="alt+g b" [nani]="alt+o c" [haik]="alt+o b" [spr]="alt+o s"
                      [Form8]="alt+o Down Down Down Down Return" [AboutBox]="alt+o v" [helpf]="alt+h p"
                      [controlsDialog]="alt+o k")
declare -gA CAPTION=([HIGHSC]="SCORE BEST5" [entry]="名前の入力" [nani]="難易度設定" [haik]="背景"
                    [spr]="スプライト" [Form8]="挑戦！" [helpf]="ＺＥＫＲＡﾍﾙﾌﾟ" [AboutBox]="ﾊﾞｰｼﾞｮﾝ情報"
                    [controlsDialog]="キー設定")
# Where each dialog stands: fixed frames give the client size, sizeable ones
# the outer size, then the frame's designed top-left corner, for a main
# window whose frame stands at (240, 50); "c" is centred on the screen.
declare -gA PLACE=([HIGHSC]="client 441 336 237 170" [entry]="client 269 210 243 152"
                  [nani]="client 246 205 255 182" [haik]="client 174 129 296 191" [spr]="outer 240 137 290 116"
                  [Form8]="outer 315 166 249 275" [helpf]="client 380 465 215 348" [AboutBox]="client 368 204 c c"
                  [controlsDialog]="client 460 466 200 60")

open_by_keys() {
    # shellcheck disable=SC2086
    send_keys ${MENU_KEYS[$1]}
}

open_by_mouse() {
    local tx ty ix iy
    read -r tx ty <<<"${MENU_TITLE[${MENU_OF[$1]}]}"
    read -r ix iy <<<"${MENU_ITEM[$1]}"
    focus_game
    click_client "$tx" "$ty"
    # The menu has dropped down once its item covers the black client area.
    wait_until 5 "the ${MENU_OF[$1]} menu did not open" client_shows "$ix" "$iy" "#000000" not
    click_client "$ix" "$iy"
}

# Waits for the dialog's window; prints its id.
wait_dialog() {
    wait_for_window "^${CAPTION[$1]}\$" 5 || fail "the $1 dialog ($(printf %s "${CAPTION[$1]}")) did not appear"
}

wait_dialog_gone() {
    local end=$((SECONDS + 5))
    while xdotool search --onlyvisible --name "^${CAPTION[$1]}\$" >/dev/null 2>&1; do
        [ $SECONDS -le $end ] || fail "the $1 dialog did not close"
        sleep 0.1
    done
}

# "x y w h" of the whole window, frame included, once the window manager has framed it.
frame_rect() {
    local x y w h left right top bottom extents end=$((SECONDS + 3))
    while :; do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
        [ -n "$extents" ] && break
        [ $SECONDS -le $end ] || fail "window $1 was never framed"
        sleep 0.1
    done
    read -r left right top bottom <<<"$extents"
    read -r x y w h < <(client_rect "$1")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Whether a dialog has its designed size and stands at its designed place;
# PLACE_SEEN says what it has.
PLACE_SEEN=""
dialog_in_place() {  # object id
    local kind w h x y fx fy fw fh cx cy cw ch
    read -r kind w h x y <<<"${PLACE[$1]}"
    read -r fx fy fw fh < <(frame_rect "$2")
    read -r cx cy cw ch < <(client_rect "$2")
    PLACE_SEEN="frame $fw x $fh at ($fx, $fy), client $cw x $ch"
    local k=${DIALOG_SCALE:-1}
    if [ "$kind" = client ]; then
        [ "$cw $ch" = "$((w * k)) $((h * k))" ] || return 1
    else
        [ "$fw $fh" = "$((w * k)) $((h * k))" ] || return 1
    fi
    read -r x y < <(dialog_place "$x" "$y" "$fw" "$fh")
    PLACE_SEEN="$PLACE_SEEN, expected at ($x, $y)"
    # Enlarged, a window stands on whole enlarged pixels: an odd screen
    # pixel is out of its reach.
    local slack=$((k - 1)) ddx=$((fx - x)) ddy=$((fy - y))
    [ "${ddx#-}" -le "$slack" ] && [ "${ddy#-}" -le "$slack" ]
}

# The screen's width and height.
screen_size() {
    local size="${E2E_SCREEN:-1024x768x24}"
    IFS=x read -r sw sh _ <<<"$size"
    echo "$sw $sh"
}

# Where a dialog frame (w x h) of a designed place stands: beside the main
# window's frame as it stood at (240, 50), in the program's scale
# (DIALOG_SCALE), then moved the least that keeps it on the screen; "c c" is
# centred on the screen.
dialog_place() {  # x y w h
    local x="$1" y="$2" w="$3" h="$4" sw sh mx my
    read -r sw sh < <(screen_size)
    if [ "$x" = c ]; then
        echo "$(((sw - w) / 2)) $(((sh - h) / 2))"
        return
    fi
    read -r mx my _ < <(frame_rect "${ANCHOR_WIN:-$GAME_WIN}")
    x=$((mx + (x - 240) * ${DIALOG_SCALE:-1}))
    y=$((my + (y - 50) * ${DIALOG_SCALE:-1}))
    x=$((x > sw - w ? sw - w : x)); x=$((x < 0 ? 0 : x))
    y=$((y > sh - h ? sh - h : y)); y=$((y < 0 ? 0 : y))
    echo "$x $y"
}

# Waits (the frame comes a moment after the window) until the dialog stands
# as designed; fails with what it has instead.
expect_dialog_in_place() {  # object id
    local end=$((SECONDS + 5))
    until dialog_in_place "$1" "$2"; do
        [ $SECONDS -le $end ] || fail "$1: $PLACE_SEEN, expected ${PLACE[$1]}"
        sleep 0.1
    done
}

# Left-clicks at client coordinates of a dialog.
click_dialog() {
    local x y w h
    read -r x y w h < <(client_rect "$1")
    xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}

# Closes a dialog as its title bar's close box does.
close_dialog_by_title_bar() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key alt+F4
}

# Processor ticks the game has used: the whole process, and its synthesiser's
# thread (named so by the game).
game_ticks() {
    awk '{print $14 + $15}' "/proc/$GAME_PID/stat"
}
synth_ticks() {
    local task
    for task in /proc/"$GAME_PID"/task/*; do
        if [ "$(cat "$task/comm" 2>/dev/null)" = zekra-synth ]; then
            awk '{print $14 + $15}' "$task/stat"
            return
        fi
    done
    echo 0
}

# Shares of one processor, in percent, the game used over the given seconds:
# PLAY_PERCENT by every thread but the synthesiser's, which renders the music
# in the background for several seconds after start-up, at a low priority
# and a quarter of a core, whatever the frames do; SYNTH_PERCENT by that one.
PLAY_PERCENT=""
SYNTH_PERCENT=""
measure_cpu() {
    local seconds="$1" all synth hz
    hz=$(getconf CLK_TCK)
    all=$(game_ticks)
    synth=$(synth_ticks)
    sleep "$seconds"
    all=$(($(game_ticks) - all))
    synth=$(($(synth_ticks) - synth))
    PLAY_PERCENT=$(((all - synth) * 100 / (hz * seconds)))
    SYNTH_PERCENT=$((synth * 100 / (hz * seconds)))
}

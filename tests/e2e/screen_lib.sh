#!/usr/bin/env bash
# Helpers of the big-screen tests, on top of lib.sh: the main window's place,
# bounding boxes and whole-block checks of screenshot crops.

# "x y w h" of the main window's X window (menu bar and client area).
window_rect() {
    client_rect "$GAME_WIN"
}

# Waits until the main window's rectangle is "$1" (x y w h).
wait_window_rect() {
    local want="$1" end=$((SECONDS + ${2:-10})) now=""
    while [ $SECONDS -le $end ]; do
        now=$(window_rect)
        [ "$now" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the main window is at ($now), expected ($want)"
}

# Crops a screen rectangle (x y w h) of a screenshot into a file.
screen_crop() {
    convert "$1" -crop "$4x$5+$2+$3" +repage "$6"
}

# "x y w h" of the pixels that are not black in a picture, or "none".
ink_box() {
    local box
    box=$(convert "$1" -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    case "$box" in
        0x0*|"") echo none; return ;;
    esac
    # WxH+X+Y, less the border added so that a full picture still trims.
    local w h x y
    IFS='x+' read -r w h x y <<<"$box"
    echo "$((x - 1)) $((y - 1)) $w $h"
}

# Number of pixels that differ from the same picture made of whole k x k
# blocks (each block the colour of its top-left pixel).
off_blocks() {
    local file="$1" k="$2" w h
    read -r w h < <(identify -format '%w %h' "$file")
    convert "$file" -filter point -sample "$((w / k))x$((h / k))!" -sample "${w}x${h}!" "$file.blocks.png"
    compare -metric AE "$file" "$file.blocks.png" null: 2>&1 || true
}

# F11 from the window, on a screen of `sw` x `sh`, for a client area shown
# `cw` x `ch` screen pixels in fullscreen: waits for the whole screen, then
# sets FULL_MENU (the menu bar's height, as the window had it) and FULL_X,
# FULL_Y, where the client area stands, centred under the menu bar.
FULL_MENU="" FULL_X="" FULL_Y=""
enter_fullscreen() {  # sw sh cw ch
    local wh
    read -r _ _ _ wh < <(window_rect)
    FULL_MENU=$((wh - 420 * CLIENT_SCALE))
    send_keys F11
    wait_window_rect "0 0 $1 $2"
    FULL_X=$((($1 - $3) / 2))
    FULL_Y=$((FULL_MENU + ($2 - FULL_MENU - $4) / 2))
}

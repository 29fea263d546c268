#!/usr/bin/env bash
# On a Wayland desktop with an X server (Weston with XWayland, nested in the
# test's own Xvfb), the game chooses XWayland by itself: an X client of
# XWayland, with title, dialog, Start by its access key, music, the ship
# steered, and scale 2.
source "$(dirname "$0")/lib.sh"
e2e_libs screen wayland
wayland_desktop_start "$1" --xwayland

weston_launch_game
xwininfo -display "$WESTON_XDISPLAY" -root -tree | grep -q '"Zekra for Windows"' ||
    fail "the game is not a window of XWayland"
echo "client area at $CLIENT_AT"
play_on_weston
scaled_on_weston --scale 2
echo "PASS"

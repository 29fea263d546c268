#!/usr/bin/env bash
# On a Wayland desktop without an X server (Weston, nested in the test's own
# Xvfb), the game runs natively on Wayland: title, dialog, Start by its
# access key, music, the ship steered, and scale 2. With SHOT set, a
# screenshot of the game in play is saved there.
source "$(dirname "$0")/lib.sh"
e2e_libs screen wayland
wayland_desktop_start "$1"

weston_launch_game
# Natively: Wayland's own protocol, no X connection at all.
grep -q "wayland" "/proc/$GAME_PID/environ" || fail "not started as a Wayland client"
[ "$(tr '\0' '\n' <"/proc/$GAME_PID/environ" | grep -c '^DISPLAY=')" -eq 0 ] || fail "the game has an X display"
play_on_weston
scaled_on_weston --scale 2
echo "PASS"

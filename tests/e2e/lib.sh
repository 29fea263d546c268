#!/usr/bin/env bash
# End-to-end harness: the real zekra binary in an X server of its own, with
# a window manager, driven by xdotool and watched through screenshots.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start "$1"                 # Xvfb + openbox, temporary game folder
#   launch_game [DIR [ARGS...]]    # starts zekra there, waits for its window
#   click_client 160 366           # mouse click at client coordinates
#   send_keys space                # key presses (xdotool key names)
#   key_down Left; key_up Left     # hold and release
#   screenshot shot.png            # whole screen
#   client_pixel shot.png 10 5     # "#RRGGBB" at client coordinates
#   count_colour shot.png 0 35 320 385 "#FF0000"   # pixels of a colour in a client rectangle
#   close_game; wait_game_exit     # the window manager's close; status in GAME_STATUS
#   player_start; player_owns DIR; start_as_player DIR   # the game as an ordinary user
#   wait_until 5 "what" cmd args   # polls cmd until it succeeds; fails the test after 5 s
#
# Tests never sleep for a fixed time to let something happen: they wait for
# it with wait_until (or a helper built on it) and fail when it never comes.
# A sleep only sets the span of a measurement (processor time, sound).
#
# Client coordinates are game pixels; with the game shown enlarged, set
# CLIENT_SCALE to its screen pixels per game pixel and they are mapped.
#
# Everything started here is stopped by its process id when the script exits.
#
# Tests run side by side (ctest -j), so each keeps to what is its own:
# e2e_start gives it an X server on a display the server picks itself
# (-displayfd, no race for a number), and private folders: $E2E_TMP, with
# the runtime folder, home and TMPDIR inside, and no session bus, Wayland
# or sound server of the caller's. A server a test needs besides is started
# with start_server, which stops it at the end by its process id, and keeps
# its files in a folder of the test's own:
#
#   dir=$(private_folder pulse)        # $E2E_TMP/pulse, made for this test
#   start_server pulse pulseaudio ...  # its pid in SERVER_PID, log in $E2E_TMP/pulse.log
#
# Only a test that measures time or processor use needs to run alone: name
# it in tests/CMakeLists.txt's e2e_timed.

set -euo pipefail

E2E_ZEKRA=""
E2E_TMP=""
E2E_OUTER_TMP=""
E2E_XVFB_PID=""
E2E_WM_PID=""
GAME_PID=""
GAME_WIN=""
GAME_DIR=""
PLAYER_UID=""
PLAYER_RUN=()
E2E_PIDS=()  # other processes a test starts, stopped at the end
CLIENT_SCALE=1
E2E_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}" "$GAME_PID" "$E2E_WM_PID" "$E2E_XVFB_PID"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$E2E_TMP"
    fi
    # The private /tmp folder of a player made up for this run only.
    if [ ${#PLAYER_RUN[@]} -gt 0 ]; then
        rm -rf "/tmp/zekra-$PLAYER_UID"
    fi
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/game.log" ]; then
        echo "the game's last words:" >&2
        tail -n 20 "$E2E_TMP/game.log" >&2
    fi
    if [ -n "$E2E_TMP" ] && [ -n "${DISPLAY:-}" ]; then
        local keep="${E2E_OUTER_TMP:-/tmp}/zekra-e2e-failure-$$.png"
        import -window root "$keep" 2>/dev/null && echo "screen at failure: $keep" >&2
    fi
    exit 1
}

# Starts Xvfb (its own display number) and openbox; makes the temporary folder.
e2e_start() {
    E2E_ZEKRA=$(realpath "$1")
    [ -x "$E2E_ZEKRA" ] || { echo "no game binary: $1" >&2; exit 1; }
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zekra-e2e.XXXXXX")
    E2E_OUTER_TMP="${TMPDIR:-/tmp}"
    trap e2e_cleanup EXIT
    # Temporary files of the test and of what it runs stay with the test
    # (open to all, as /tmp is, for the player's runs).
    export TMPDIR="$E2E_TMP/tmp"
    mkdir -m 1777 "$TMPDIR"
    # No server of the caller's session: each test starts its own.
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY PULSE_SERVER PULSE_RUNTIME_PATH
    # Keep the instance guard of each test apart from the others and from a
    # game the developer is running.
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # A home of its own: the game's settings and per-user folder stay in the
    # test, and a developer's own never reach it.
    export HOME="$E2E_TMP/home"
    mkdir -m 700 "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    # -noreset: a server that resets as its last client leaves refuses the
    # clients connecting meanwhile, so a poll's xprop ending just as the
    # window manager connects would end the window manager.
    # shellcheck disable=SC2086  # E2E_XVFB_OPTIONS: further options, word by word
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset ${E2E_XVFB_OPTIONS:-} 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    wait_until 20 "Xvfb did not name its display" xvfb_named_display
    export DISPLAY=":$(tr -d '\n' < "$E2E_TMP/display")"
    # The server answers before anything else connects to it.
    wait_until 10 "the X server $DISPLAY does not answer" x_answers
    # E2E_WM=none: no window manager (a compositor nested in the screen
    # takes its place).
    if [ "${E2E_WM:-openbox}" = openbox ]; then
        openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_WM_PID=$!
        # Without a window manager nothing is framed or placed as on a desktop.
        wait_until 10 "the window manager did not become ready" wm_ready
    fi
    export QT_QPA_PLATFORM=xcb
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
}

# A folder of this test's own under $E2E_TMP, made if missing; prints it.
private_folder() {  # name
    mkdir -p "$E2E_TMP/$1"
    echo "$E2E_TMP/$1"
}

# Starts a server in the background, its output in $E2E_TMP/NAME.log, and
# stops it by its process id (in SERVER_PID) when the test ends.
SERVER_PID=""
start_server() {  # name command...
    local name="$1"
    shift
    "$@" >"$E2E_TMP/$name.log" 2>&1 &
    SERVER_PID=$!
    E2E_PIDS+=("$SERVER_PID")
}

# Runs a command every 0.1 s until it succeeds; fails the test, naming what
# was awaited, once `seconds` have passed.
wait_until() {  # seconds what command...
    local seconds="$1" what="$2"
    shift 2
    local end
    end=$(($(date +%s%N) + seconds * 1000000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$end" ] || fail "$what (waited ${seconds} s)"
        sleep 0.1
    done
}

xvfb_named_display() {
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || fail "Xvfb ended at start: $(cat "$E2E_TMP/xvfb.log")"
    [ -s "$E2E_TMP/display" ]
}

x_answers() {
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || fail "Xvfb ended at start: $(cat "$E2E_TMP/xvfb.log")"
    xprop -root >/dev/null 2>&1
}

wm_ready() {
    kill -0 "$E2E_WM_PID" 2>/dev/null || fail "the window manager ended at start: $(cat "$E2E_TMP/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Waits until a window whose title matches appears (of the process `pid`,
# when given); prints its id.
wait_for_window() {
    local name="$1" timeout="${2:-10}" pid="${3:-}" id="" end=$((SECONDS + ${2:-10}))
    local of=()
    [ -z "$pid" ] || of=(--all --pid "$pid")
    while [ $SECONDS -le $end ]; do
        id=$(xdotool search --onlyvisible "${of[@]}" --name "$name" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The number of windows the game shows (a dropped-down menu is one of them).
game_windows() {
    xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | wc -l
}

more_game_windows_than() {
    [ "$(game_windows)" -gt "$1" ]
}

# Sends the keys that drop a menu down and waits until it shows.
drop_menu() {  # keys...
    local before
    before=$(game_windows)
    send_keys "$@"
    wait_until 5 "the menu did not open ($*)" more_game_windows_than "$before"
}

# Whether no visible window's title matches.
window_gone() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# Starts the game in a game folder (default: a new one with our sounds and
# no score file), playing there as it is (--dir .), with any further
# arguments, and waits for its main window.
launch_game() {
    GAME_DIR="${1:-$E2E_TMP/game}"
    mkdir -p "$GAME_DIR"
    if [ -z "${1:-}" ]; then
        cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$GAME_DIR"/
    fi
    (cd "$GAME_DIR" && exec "$E2E_ZEKRA" --dir . "${@:2}" >"$E2E_TMP/game.log" 2>&1) &
    GAME_PID=$!
    # This process's window: the last one's may linger a moment after it ended.
    # A watch's title goes on with where it is: "Zekra for Windows - 再生中 ...".
    GAME_WIN=$(wait_for_window '^Zekra for Windows( - .*)?$' 15 "$GAME_PID") || fail "the main window did not appear"
    wait_until 5 "the main window was not framed" framed "$GAME_WIN"
    SEEN_AT=""
    wait_until 5 "the main window did not settle at its place" stands_still
}

# Whether the window manager has framed a window.
framed() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '
}

# Whether the main window is shown where the last poll saw it: the toolkit
# moves a new window once it learns its frame's size, after the window
# manager has framed it, and a click computed before that misses.
stands_still() {
    xwininfo -id "$GAME_WIN" 2>/dev/null | grep -q IsViewable || return 1
    local now
    now=$(client_origin)
    [ "$now" = "$SEEN_AT" ] && return 0
    SEEN_AT=$now
    return 1
}

# Whether a client pixel of a fresh screenshot is (or, with "not", is not)
# the given colour: wait_until 5 "Start hidden" client_shows 160 366 "#000000"
client_shows() {  # x y colour [not]
    screenshot "$E2E_TMP/poll.png"
    local colour
    colour=$(client_pixel "$E2E_TMP/poll.png" "$1" "$2")
    if [ "${4:-}" = not ]; then
        [ "$colour" != "$3" ]
    else
        [ "$colour" = "$3" ]
    fi
}

# The player: the user the game runs as where a test needs files the game
# may not write, or things of another user. Run as root, it is a user of its
# own (a fresh uid per run, so that runs side by side never share a
# /tmp/zekra-<uid>) and root is the other user; otherwise it is ourselves.
player_start() {
    if [ "$(id -u)" -ne 0 ]; then
        PLAYER_UID=$(id -u)
        return
    fi
    PLAYER_UID=$((2000000000 + $$))
    PLAYER_RUN=(setpriv --reuid="$PLAYER_UID" --regid="$PLAYER_UID" --clear-groups --)
    chmod 755 "$E2E_TMP"
    mkdir -m 700 "$E2E_TMP/player-home"
    chown "$PLAYER_UID:$PLAYER_UID" "$E2E_TMP/player-home"
}

player_is_another_user() {
    [ ${#PLAYER_RUN[@]} -gt 0 ]
}

# Hands files and folders to the player.
player_owns() {
    if player_is_another_user; then
        chown -R "$PLAYER_UID:$PLAYER_UID" "$@"
    fi
}

# Starts the game as the player in a folder, without waiting for a window;
# its output goes to $E2E_TMP/player.log. Extra arguments are environment
# settings (NAME=value, or -u NAME to unset one).
start_as_player() {
    local dir="$1"
    shift
    local home="${HOME:-/}"
    if player_is_another_user; then
        home="$E2E_TMP/player-home"
    fi
    (cd "$dir" && exec env "$@" HOME="$home" "${PLAYER_RUN[@]}" "$E2E_ZEKRA" --dir . >"$E2E_TMP/player.log" 2>&1) &
    GAME_PID=$!
}

# "x y w h" on the screen of an X window's client area (of a main window:
# its menu bar and the game's client area).
client_rect() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info") $(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")" \
         "$(awk '/Width:/ {print $2}' <<<"$info") $(awk '/Height:/ {print $2}' <<<"$info")"
}

# Screen position of the client area's top-left corner: the main window's
# X window holds the menu bar above the client area, 420 game pixels high;
# or CLIENT_AT ("x y") where the test has found it on the screen.
client_origin() {
    if [ -n "${CLIENT_AT:-}" ]; then
        echo "$CLIENT_AT"  # found on the screen by the test (no X window of its own)
        return
    fi
    local info x y h
    info=$(xwininfo -id "$GAME_WIN")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    echo "$x $((y + h - 420 * CLIENT_SCALE))"
}

screenshot() {
    import -window root "$1"
}

# The colour "#RRGGBB" of a screen pixel in a screenshot.
pixel_at() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 {print $3}' | cut -c1-7
}

client_pixel() {
    local ox oy
    read -r ox oy < <(client_origin)
    pixel_at "$1" $((ox + $2 * CLIENT_SCALE)) $((oy + $3 * CLIENT_SCALE))
}

# How many pixels of exactly `colour` a client rectangle (x y w h) holds.
count_colour() {
    local ox oy
    local s=$CLIENT_SCALE
    read -r ox oy < <(client_origin)
    convert "$1" -crop "$(($4 * s))x$(($5 * s))+$((ox + $2 * s))+$((oy + $3 * s))" +repage -sample "$4x$5!" \
        -fill black +opaque "$6" -fill white -opaque "$6" -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info:
}

# The share, in percent, of a client rectangle's pixels (x y w h) that are
# near white: every channel 0xE0 or more.
light_share() {
    local ox oy
    local s=$CLIENT_SCALE
    read -r ox oy < <(client_origin)
    convert "$1" -crop "$(($4 * s))x$(($5 * s))+$((ox + $2 * s))+$((oy + $3 * s))" +repage -sample "$4x$5!" \
        -channel RGB -separate -evaluate-sequence min -threshold 87.5% \
        -format '%[fx:round(100*mean)]' info:
}

# Whether a fresh screenshot has more than `least` pixels of a colour in a
# client rectangle: wait_until 5 "no title" client_has 0 100 320 59 "#FF0000" 500
client_has() {  # x y w h colour least
    screenshot "$E2E_TMP/poll.png"
    [ "$(count_colour "$E2E_TMP/poll.png" "$1" "$2" "$3" "$4" "$5")" -gt "$6" ]
}

# Crops a client rectangle of a screenshot into a file (x y w h).
client_crop() {
    local ox oy
    local s=$CLIENT_SCALE
    read -r ox oy < <(client_origin)
    convert "$1" -crop "$(($4 * s))x$(($5 * s))+$((ox + $2 * s))+$((oy + $3 * s))" +repage "$6"
}

focus_game() {
    xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || xdotool windowfocus --sync "$GAME_WIN"
}

send_keys() {
    focus_game
    xdotool key --delay 60 "$@"
}

key_down() {
    focus_game
    xdotool keydown "$1"
}

key_up() {
    xdotool keyup "$1"
}

type_text() {
    xdotool type --delay 60 "$1"
}

click_client() {
    local ox oy
    read -r ox oy < <(client_origin)
    xdotool mousemove --sync $((ox + $1 * CLIENT_SCALE)) $((oy + $2 * CLIENT_SCALE)) click 1
}

# Asks the window manager to close the main window (as its close box does),
# once it manages the window: Alt+F4 before that reaches no one.
close_game() {
    wait_until 5 "the main window was not framed" framed "$GAME_WIN"
    focus_game
    xdotool key alt+F4
}

# Waits for the game to end; sets GAME_STATUS to its exit status. (Call it
# directly, not in $(...): only this shell can collect the game's status.)
GAME_STATUS=""
wait_game_exit() {
    local timeout="${1:-10}"
    # A sanitized program's exit runs the leak check over all its memory.
    [ -z "${ASAN_OPTIONS:-}" ] || timeout=$((timeout * 3))
    local end=$((SECONDS + timeout))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -le $end ] || fail "the game did not end within ${timeout}s"
        sleep 0.1
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}

# Closes the game as a player does and fails unless it ends with status 0.
close_game_ok() {  # [seconds]
    close_game
    wait_game_exit "${1:-10}"
    [ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS"
}

# Sets REPLAY_TOOL to the replay tool of the build folder given (a test's
# second argument); fails where there is none. (Call it directly, not in
# $(...): fail must end this shell.)
REPLAY_TOOL=""
find_replay_tool() {  # build-folder
    REPLAY_TOOL="$1/tools/replay/zekra-replay"
    [ -x "$REPLAY_TOOL" ] || fail "no replay tool at $REPLAY_TOOL"
}

# Sources the companion libraries named, in that order (they declare their
# tables global, so that they may be read from inside this function):
#   e2e_libs screen dialogs game
e2e_libs() {  # name...
    local name
    for name in "$@"; do
        # shellcheck source=/dev/null  # one of the *_lib.sh beside this file
        source "$(dirname "${BASH_SOURCE[0]}")/${name}_lib.sh"
    done
}

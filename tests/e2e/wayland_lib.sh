#!/usr/bin/env bash
# Helpers of the Wayland tests, on top of lib.sh:
# Weston's X11 back end filling the test's own Xvfb, so that the test reads
# the screen with import and types into Weston with xdotool; optionally with
# XWayland. Weston runs in the test's private runtime folder and is stopped
# by its process id with everything else.

WESTON_SOCKET=zekra-wayland
WESTON_XDISPLAY=""
WESTON_PID=""

# A Wayland desktop of its own for a test: the test's Xvfb without a window
# manager, Weston filling it, and the game's sound written to a file.
# wayland_desktop_start ZEKRA [--xwayland]
wayland_desktop_start() {
    E2E_WM=none
    E2E_SCREEN=1024x1024x24
    e2e_start "$1"
    export SDL_AUDIODRIVER=disk
    export SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
    weston_start "${@:2}"
}

# weston_start [--xwayland]
weston_start() {
    local width height
    IFS=x read -r width height _ <<<"${E2E_SCREEN:-1024x768x24}"
    cat >"$E2E_TMP/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff336699
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI
    weston --backend=x11-backend.so --use-pixman --width="$width" --height="$height" --socket="$WESTON_SOCKET" \
        --config="$E2E_TMP/weston.ini" "$@" >"$E2E_TMP/weston.log" 2>&1 &
    WESTON_PID=$!
    E2E_PIDS+=("$WESTON_PID")
    wait_until 5 "weston did not start" weston_listens
    GAME_WIN=""
    wait_until 5 "weston's window did not appear" weston_window_shown
    # Keys typed into the test's screen go to Weston's window, and from there
    # to whichever window Weston gives the keyboard.
    xdotool windowfocus --sync "$GAME_WIN"
    # Weston draws its pointer into the screen: kept in a corner, off the game.
    xdotool mousemove 10 10 mousemove 1 1
    if [ "${1:-}" = --xwayland ]; then
        wait_until 5 "weston's XWayland did not start" xwayland_named
    fi
}

weston_listens() {
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended at start: $(cat "$E2E_TMP/weston.log")"
    [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ]
}

weston_window_shown() {
    GAME_WIN=$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
    [ -n "$GAME_WIN" ]
}

xwayland_named() {
    WESTON_XDISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log")
    [ -n "$WESTON_XDISPLAY" ]
}

# "x y" of a black w x h rectangle on the screen (the client area in title
# mode: black around the title and the Start! button), or nothing.
find_black_area() {
    convert "$1" -fill white -opaque black -fill black +opaque white \
        -define connected-components:verbose=true -define connected-components:area-threshold=10000 \
        -connected-components 4 null: 2>/dev/null |
        awk -v want="$2x$3" '$2 ~ "^" want "\\+" {split($2, g, "+"); print g[2], g[3]; exit}'
}

# weston_launch_game [arguments...]: starts the game, a Wayland desktop's
# client (WAYLAND_DISPLAY set, DISPLAY set only with XWayland), and waits
# until its client area shows; sets CLIENT_AT.
weston_launch_game() {
    GAME_DIR="$E2E_TMP/game"
    mkdir -p "$GAME_DIR"
    cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$GAME_DIR"/
    local display=(-u DISPLAY) leaks=()
    [ -n "$WESTON_XDISPLAY" ] && display=(DISPLAY="$WESTON_XDISPLAY")
    # Under the sanitizers: natively on Wayland one block is left at exit
    # whose allocation LeakSanitizer cannot trace back (its stack ends in
    # the Wayland client library's dispatch of an event to the toolkit), so
    # no suppression can name it; there the leak check is off, the other
    # checks stay on.
    if [ -z "$WESTON_XDISPLAY" ] && [ -n "${ASAN_OPTIONS:-}" ]; then
        leaks=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")
    fi
    (cd "$GAME_DIR" && exec env -u QT_QPA_PLATFORM "${display[@]}" "${leaks[@]}" WAYLAND_DISPLAY="$WESTON_SOCKET" \
        XDG_SESSION_TYPE=wayland "$E2E_ZEKRA" --dir . "$@" >"$E2E_TMP/game.log" 2>&1) &
    GAME_PID=$!
    CLIENT_AT=""
    local end=$((SECONDS + 20))
    while [ $SECONDS -le $end ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$E2E_TMP/game.log")"
        screenshot "$E2E_TMP/launch.png"
        CLIENT_AT=$(find_black_area "$E2E_TMP/launch.png" $((320 * CLIENT_SCALE)) $((420 * CLIENT_SCALE)))
        [ -n "$CLIENT_AT" ] && return 0
        sleep 0.2
    done
    fail "no client area of $((320 * CLIENT_SCALE)) x $((420 * CLIENT_SCALE)) appeared"
}

# Pixels of the desktop's background colour on the whole screen.
background_pixels() {
    convert "$1" -fill black +opaque "#336699" -fill white -opaque "#336699" -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info:
}

# The ship's x: its silver starts 2 columns into its sprite, in the ship's rows.
ship_left() {
    client_crop "$1" 0 383 320 37 "$E2E_TMP/ship.png"
    local box
    box=$(convert "$E2E_TMP/ship.png" -fill black +opaque "#C0C0C0" -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    case "$box" in
        0x0*|"") echo none ;;
        *) IFS='x+' read -r _ _ x _ <<<"$box"; echo $(((x - 1) / CLIENT_SCALE - 2)) ;;
    esac
}

# Bytes of audio the disk driver has written.
audio_written() {
    stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0
}

# RMS amplitude (0 to 1) of the next second of audio.
listen_a_second() {
    local from to
    from=$(audio_written)
    sleep 1
    to=$(audio_written)
    from=$((from / 4 * 4))
    to=$((to / 4 * 4))
    dd if="$SDL_DISKAUDIOFILE" iflag=skip_bytes,count_bytes skip="$from" count=$((to - from)) 2>/dev/null |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

title_shown() {
    screenshot "$E2E_TMP/title.png"
    [ "$(count_colour "$E2E_TMP/title.png" 0 100 320 59 '#FF0000')" -gt 500 ]
}

score_line_shown() {
    screenshot "$E2E_TMP/play.png"
    [ "$(count_colour "$E2E_TMP/play.png" 10 5 110 30 '#00FFFF')" -gt 30 ]
}

title_in_blocks() {
    screenshot "$E2E_TMP/title.png"
    client_crop "$E2E_TMP/title.png" 0 0 320 340 "$E2E_TMP/title2.png"
    [ "$(off_blocks "$E2E_TMP/title2.png" 2)" -eq 0 ]
}

ship_at_left_edge() {
    screenshot "$E2E_TMP/left.png"
    [ "$(ship_left "$E2E_TMP/left.png")" = 0 ]
}

background_is() {
    screenshot "$E2E_TMP/desk.png"
    local n
    n=$(background_pixels "$E2E_TMP/desk.png")
    [ "$1" = fewer ] && [ "$n" -lt $(($2 - 10000)) ] && return 0
    [ "$1" = back ] && [ "$n" -ge $(($2 - 200)) ] && return 0
    return 1
}

# What a player does on a Wayland desktop: the title shows, the help dialog
# opens by the menu's access keys and closes, Alt+S starts a game with its
# music, Left takes the ship to the edge, and the menu's Exit ends the game.
# With SHOT set, a screenshot of the game in play is saved there.
play_on_weston() {
    wait_until 10 "no title" title_shown
    screenshot "$E2E_TMP/desk.png"
    local desk
    desk=$(background_pixels "$E2E_TMP/desk.png")
    send_keys alt+h p
    wait_until 5 "the help dialog did not show" background_is fewer "$desk"
    send_keys space  # its OK button has the focus
    wait_until 5 "the help dialog did not close" background_is back "$desk"

    send_keys alt+s
    wait_until 5 "Alt+S did not start a game" score_line_shown
    local loud
    loud=$(listen_a_second)
    awk -v r="$loud" 'BEGIN { exit !(r > 0.01) }' || fail "no music after Start (RMS $loud)"
    local start
    start=$(ship_left "$E2E_TMP/play.png")
    [ "$start" = 144 ] || fail "the ship is not at its start (x $start)"
    key_down Left
    wait_until 5 "Left did not take the ship to the edge" ship_at_left_edge
    key_up Left
    if [ -n "${SHOT:-}" ]; then
        local x y
        read -r x y <<<"$CLIENT_AT"
        convert "$E2E_TMP/left.png" -crop "340x490+$((x - 10))+$((y - 60))" +repage "$SHOT"
    fi
    send_keys alt+g x
    wait_game_exit 10
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
}

# The game at scale 2: a client area twice as large, in whole 2 x 2 blocks.
scaled_on_weston() {
    CLIENT_SCALE=2
    weston_launch_game "$@"
    wait_until 10 "no title at scale 2" title_shown
    wait_until 5 "the title at scale 2 is not in whole 2 x 2 blocks" title_in_blocks
    send_keys alt+g x
    wait_game_exit 10
    CLIENT_SCALE=1
}

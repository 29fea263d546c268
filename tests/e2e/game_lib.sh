#!/usr/bin/env bash
# A whole game by the player's road, for tests sourced after lib.sh: challenge
# mode from the options menu, Start, play to the end, the name entry.
#
#   play_until_name_entry          # sets $entry to the name entry's window
#   enter_name "E2E Pilot"         # types it and presses OK
#   slot_hex FILE PLACE; score_of FILE PLACE   # read the BEST 5 file

# Client-area origin of any window (xwininfo's absolute corner).
window_origin() {
    local x y
    read -r x y _ < <(client_rect "$1")
    echo "$x $y"
}

click_in() {  # window x y (client coordinates of that window)
    local ox oy
    read -r ox oy < <(window_origin "$1")
    xdotool mousemove --sync $((ox + $2)) $((oy + $3)) click 1
}

slot_hex() {  # file place: the 16 bytes of place's name slot
    od -An -v -tx1 -j $((20 + 16 * ($2 - 1))) -N 16 "$1" | tr -d ' \n'
}

score_of() {  # file place
    od -An -v -td4 -j $((4 * ($2 - 1))) -N 4 "$1" | tr -d ' '
}

play_until_name_entry() {
    # Options menu, the fifth item "挑戦！！", then "する" and OK.
    drop_menu alt+o
    xdotool key --delay 80 Down Down Down Down Return
    dialog=$(wait_for_window '^挑戦！$' 5) || fail "the challenge dialog did not open"
    click_in "$dialog" 100 48    # RadioButton1 "する" at (72, 40)
    click_in "$dialog" 253 68    # Button1 "OK" at (216, 56)
    wait_until 5 "the challenge dialog did not close" window_gone '^挑戦！$'
    click_client 160 366         # Start
    entry=$(wait_for_window '^名前の入力$' 150) || fail "no name entry: the game did not end or did not rank"
}

# Whether a window stands where it stood at the last call (the window
# manager and the game place a dialog after it shows).
SETTLED_AT=""
window_settled() {  # id
    local now
    now=$(client_rect "$1" 2>/dev/null) || return 1
    [ "$now" = "$SETTLED_AT" ] && return 0
    SETTLED_AT=$now
    return 1
}

# Whether a window has the keyboard, after asking for it.
window_active() {  # id
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

enter_name() {
    # Clicked and typed into once it is framed, placed and has the keyboard,
    # over any dialog that was open when the game ended.
    wait_until 5 "the name entry was not framed" framed "$entry"
    SETTLED_AT=""
    wait_until 5 "the name entry did not stay in place" window_settled "$entry"
    wait_until 5 "the name entry did not take the keyboard" window_active "$entry"
    click_in "$entry" 135 120    # Edit1 at (60, 110)
    # Alt combinations type nothing into the name.
    xdotool key --delay 60 alt+r alt+g alt+o alt+shift+x alt+1
    xdotool type --delay 60 "$1"
    click_in "$entry" 135 175    # Button1 "OK" at (100, 160)
}

# The game's state read from the screen, conditions polled against a deadline,
# the challenge mode switched by its dialog (these need dialogs_lib.sh too).

# Challenge mode on ("する") or off ("やめとく") from the options menu.
set_challenge() {
    open_by_keys Form8
    choose_challenge "$(wait_dialog Form8)" "$1"
}

# The same in the challenge dialog already open (its window id).
choose_challenge() {
    local id="$1"
    if [ "$2" = on ]; then
        click_dialog "$id" 100 48  # RadioButton1 at (72, 40)
    else
        click_dialog "$id" 100 88  # RadioButton2 at (72, 80)
    fi
    click_dialog "$id" 253 68      # OK at (216, 56)
    wait_dialog_gone Form8
}

# The screenshot the state checks below look at.
shot() { echo "$E2E_TMP/state.png"; }

# A main-window button (its client rectangle) is shown when its near-white
# face spans a row by its top and one by its bottom, across the button. A
# single pixel is not enough: enemies and the struck ship (a white block 31
# wide) pass over the buttons' places in play, but nothing the game draws is
# near white across 69 pixels; the buttons overlap, and no one of them makes
# another's rows 90 % light.
button_shown() {  # x y w h
    local x=$(($1 + 3)) w=$(($3 - 6))
    [ "$(light_share "$(shot)" "$x" $(($2 + 3)) "$w" 1)" -ge 90 ] &&
        [ "$(light_share "$(shot)" "$x" $(($2 + $4 - 4)) "$w" 1)" -ge 90 ]
}
start_shown() { button_shown 110 350 100 33; }
end_shown() { button_shown 180 350 75 25; }
retry_shown() { button_shown 80 350 75 25; }

# Play: Start, End and Retry hidden, the score line written in aqua.
in_play() {
    screenshot "$(shot)"
    ! start_shown && ! end_shown && ! retry_shown &&
        [ "$(count_colour "$(shot)" 0 0 320 35 "#00FFFF")" -gt 50 ]
}

in_game_over() {
    screenshot "$(shot)"
    end_shown && retry_shown && ! start_shown
}

in_title() {
    screenshot "$(shot)"
    start_shown && ! end_shown && ! retry_shown
}

# The test hook that holds every game at chosen play frames once they are
# presented, until the test lets it go: hold_at_frames 20 70 before
# launch_game, then wait_held 20, screenshots of exactly that frame, let_go.
HOLD_FILE=""
hold_at_frames() {
    HOLD_FILE="$E2E_TMP/hold"
    export ZEKRA_TEST_HOLD_FILE="$HOLD_FILE"
    ZEKRA_TEST_HOLD_FRAMES=$(IFS=,; echo "$*")
    export ZEKRA_TEST_HOLD_FRAMES
}
held_at() { [ -s "$HOLD_FILE" ] && [ "$(cat "$HOLD_FILE")" = "$1" ]; }
wait_held() { wait_until 30 "the game never held at frame $1" held_at "$1"; }
let_go() { rm -f "$HOLD_FILE"; }

# Name entry after a game over: waits for the dialog; prints its id.
wait_name_entry() {
    wait_for_window '^名前の入力$' "${1:-60}" || fail "no name entry: the game did not end or did not rank"
}

# The BEST 5 table, closed by Return on its focused OK button.
close_best5_by_return() {
    local id
    id=$(wait_for_window '^SCORE BEST5$' 10) || fail "the BEST 5 table was not shown"
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    xdotool key Return
    wait_until 5 "the BEST 5 table did not close on Return" window_gone '^SCORE BEST5$'
}

# The red "READY" banner over the playfield during the first frames of a life.
ready_banner_shown() {
    screenshot "$(shot)"
    [ "$(count_colour "$(shot)" 85 100 150 50 "#FF0000")" -gt 100 ]
}
ready_banner_gone() { ! ready_banner_shown; }

# The ship (yellow details) at its start, x 144, and nowhere else on its row.
ship_at_start() {
    screenshot "$(shot)"
    [ "$(count_colour "$(shot)" 144 383 32 32 "#FFFF00")" -gt 0 ] &&
        [ "$(count_colour "$(shot)" 0 383 144 32 "#FFFF00")" -eq 0 ] &&
        [ "$(count_colour "$(shot)" 176 383 144 32 "#FFFF00")" -eq 0 ]
}

# The paused marker: aqua lettering in a frame in the middle of the playfield.
pause_marker_shown() {
    screenshot "$(shot)"
    [ "$(count_colour "$(shot)" 100 200 120 70 "#00FFFF")" -gt 150 ]
}

# The playfield (below the score band) as it is now, into a file.
playfield_shot() {
    screenshot "$E2E_TMP/screen.png"
    client_crop "$E2E_TMP/screen.png" 0 35 320 385 "$1"
}

# Whether two pictures are the same, pixel for pixel.
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

# The playfield stays the same over a second, in $E2E_TMP/FIRST.png and
# SECOND.png; fails the test with `what` otherwise.
playfield_still_for_a_second() {  # first second what
    playfield_shot "$E2E_TMP/$1.png"
    sleep 1  # the stretch over which nothing may change
    playfield_shot "$E2E_TMP/$2.png"
    same_picture "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" || fail "$3"
}

# P pauses, with the marker and a playfield that stands still (kept in
# $E2E_TMP/paused.png), and P again goes on; `what` names the game.
check_pause_key() {  # what
    send_keys p
    wait_until 5 "no paused marker after P" pause_marker_shown
    playfield_still_for_a_second paused paused_later "$1 went on while paused"
    send_keys p
    wait_until 5 "$1 did not go on after P" playfield_changed_since "$E2E_TMP/paused.png"
}

# Whether the playfield differs now from a picture taken before.
playfield_changed_since() {
    playfield_shot "$E2E_TMP/now.png"
    ! same_picture "$1" "$E2E_TMP/now.png"
}

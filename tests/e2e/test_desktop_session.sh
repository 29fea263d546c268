#!/usr/bin/env bash
# The game on a desktop: its window names its desktop entry and carries the
# icon; a second start brings the minimised window back to the front; the
# English interface by --lang en and by the options menu's last item, which
# is remembered; a garbage settings file starts with the defaults.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
settings="$HOME/.config/zekra/zekra.conf"

map_state() {
    xwininfo -id "$GAME_WIN" | awk '/Map State:/ {print $3}'
}
is_unmapped() { [ "$(map_state)" != IsViewable ]; }
is_shown_and_active() {
    [ "$(map_state)" = IsViewable ] &&
        [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$GAME_WIN")" ]
}

# Opens the options menu and its difficulty item by their access keys;
# prints the dialog's window id once one with the given title shows.
open_difficulty() {
    drop_menu alt+o
    xdotool key "$1"
    wait_for_window "$2" 5
}

# Closes a dialog by its window manager's close, as its title bar's box does.
close_dialog() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key alt+F4
    wait_until 10 "the dialog did not close" bash -c "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx '$1'"
}

# 1. Window identity and the second start.
launch_game
wm_class=$(xprop -id "$GAME_WIN" WM_CLASS)
grep -q '"zekra"' <<<"$wm_class" || fail "WM_CLASS $wm_class does not name the desktop entry's StartupWMClass"
# The program's own icon in its eight sizes (a window manager puts a default
# icon of its own on a window that carries none), once the first frame is on
# the screen.
icon_sizes() {
    xprop -len 10000000 -id "$GAME_WIN" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '
}
carries_program_icon() {
    [ "$(icon_sizes)" = "Icon (16 x 16) Icon (22 x 22) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) " ]
}
wait_until 10 "the window does not carry the program's icon in its eight sizes" carries_program_icon
xdotool windowminimize --sync "$GAME_WIN"
wait_until 10 "the window did not minimise" is_unmapped
status=0
(cd "$GAME_DIR" && timeout 5 "$E2E_ZEKRA" --dir .) >"$E2E_TMP/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "second copy exit status $status"
wait_until 10 "the running window did not come to the front" is_shown_and_active
count=$(xdotool search --onlyvisible --name '^Zekra for Windows$' | wc -l)
[ "$count" -eq 1 ] || fail "$count main windows after the second start"

# 2. The language item, last in the options menu, restarts in English.
pid=$GAME_PID
drop_menu alt+o
xdotool key e
wait_until 10 "the game did not restart" bash -c "! xdotool search --onlyvisible --name '^Zekra for Windows\$' | grep -qx '$GAME_WIN'"
GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) || fail "no window after the language switch"
kill -0 "$pid" || fail "the game ended instead of restarting"
grep -qx 'language=en' "$settings" || fail "the choice of English was not remembered: $(cat "$settings" 2>&1)"
dialog=$(open_difficulty d '^Difficulty$') || fail "no English difficulty dialog after the switch"
close_dialog "$dialog"
close_game_ok 10

# 3. Remembered: English again without asking; --lang ja overrides it for
# one run only.
launch_game "$GAME_DIR"
dialog=$(open_difficulty d '^Difficulty$') || fail "English was not remembered"
close_dialog "$dialog"
close_game
wait_game_exit 10
launch_game "$GAME_DIR" --lang ja
dialog=$(open_difficulty c '^難易度設定$') || fail "--lang ja did not give the Japanese interface"
close_dialog "$dialog"
close_game
wait_game_exit 10
grep -qx 'language=en' "$settings" || fail "--lang changed the remembered language"

# 4. A garbage settings file: one line on stderr, the defaults, and at exit
# a sound file in its place.
head -c 3000 /dev/urandom >"$settings"
launch_game "$GAME_DIR"
lines=$(grep -c 'settings file' "$E2E_TMP/game.log" || true)
[ "$lines" -eq 1 ] || fail "$lines complaint lines for a garbage settings file: $(cat "$E2E_TMP/game.log")"
dialog=$(open_difficulty c '^難易度設定$') || fail "garbage settings did not give the default language"
close_dialog "$dialog"
close_game_ok 10
for line in difficulty=normal background=on sprites=full language=ja; do
    grep -qx "$line" "$settings" || fail "the rewritten settings lack $line: $(cat "$settings")"
done
echo "PASS"

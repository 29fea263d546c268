#!/usr/bin/env bash
# The score file at start and exit with the real program: a missing file is
# created as an empty table and the game runs; a short file shows the error
# box, the designed window stays, and the exit leaves it as it is; a
# file that could not be opened at start is left as it was at exit, even when
# it could be written by then.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

# 1. No file: no error box, the window is the game's, an empty table on disk.
launch_game
[ -z "$(xdotool search --onlyvisible --name '^Zekra$' 2>/dev/null || true)" ] || fail "an error box with no score file"
width=$(xwininfo -id "$GAME_WIN" | awk '/Width:/ {print $2}')
[ "$width" -eq 320 ] || fail "client width $width: creation did not complete"
[ "$(od -An -v -tx1 "$GAME_DIR/VELKORA.dta" | tr -d ' \n')" = "$(printf '00%.0s' $(seq 100))" ] ||
    fail "the created file is not 100 zero bytes"
close_game_ok 10
[ "$(stat -c %s "$GAME_DIR/VELKORA.dta")" -eq 100 ] || fail "file length changed at exit"

# 2. A 60-byte file: the error box comes first, during creation; no game
# can be played, so the exit leaves the file as it is.
dir="$E2E_TMP/short"
mkdir -p "$dir"
head -c 60 /dev/urandom >"$dir/VELKORA.dta"
cp "$dir/VELKORA.dta" "$E2E_TMP/short.orig"
(cd "$dir" && exec "$E2E_ZEKRA" --dir . >"$E2E_TMP/short.log" 2>&1) &
GAME_PID=$!
box=$(wait_for_window '^Zekra$' 15) || fail "no error box for a short file"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) || fail "the main window did not appear after the box"
wait_until 5 "the main window was not framed" framed "$GAME_WIN"
width=$(xwininfo -id "$GAME_WIN" | awk '/Width:/ {print $2}')
[ "$width" -eq 599 ] || fail "client width $width, expected the designed 599"
close_game_ok 10
cmp "$dir/VELKORA.dta" "$E2E_TMP/short.orig" || fail "the exit wrote over a file that is no table"

# 3. Read-only at start (the player may not write it), writable at exit: the
# table never loaded must not replace it.
player_start
dir="$E2E_TMP/readonly"
mkdir -p "$dir"
head -c 100 /dev/urandom >"$dir/VELKORA.dta"
cp "$dir/VELKORA.dta" "$E2E_TMP/readonly.orig"
chmod 444 "$dir/VELKORA.dta"
player_owns "$dir"
start_as_player "$dir" XDG_RUNTIME_DIR=
box=$(wait_for_window '^Zekra$' 15) || fail "no error box for a read-only file"
chmod 644 "$dir/VELKORA.dta"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) || fail "the main window did not appear after the box"
close_game
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/player.log")"
cmp "$dir/VELKORA.dta" "$E2E_TMP/readonly.orig" ||
    fail "the exit wrote over a table it never loaded: $(od -An -tx1 "$dir/VELKORA.dta" | head -2)"

# 4. A game folder of the player's that others may write, where another
# user (root here) linked the score file to a file of the player's: the
# folder is refused with the reason and nothing is written.
if player_is_another_user; then
    dir="$E2E_TMP/open-to-all"
    mkdir -p "$dir"
    head -c 300 /dev/urandom >"$E2E_TMP/important.bin"
    cp "$E2E_TMP/important.bin" "$E2E_TMP/important.orig"
    player_owns "$dir"
    player_owns "$E2E_TMP/important.bin"
    chmod 777 "$dir"
    ln -s "$E2E_TMP/important.bin" "$dir/VELKORA.dta"
    start_as_player "$dir" XDG_RUNTIME_DIR=
    box=$(wait_for_window '^Zekra$' 15) || fail "no error box for a folder others may write"
    [ -z "$(xdotool search --onlyvisible --name '^Zekra for Windows$' 2>/dev/null || true)" ] ||
        fail "the game plays in a folder others may write"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    wait_game_exit 10
    [ "$GAME_STATUS" -eq 1 ] || fail "exit status $GAME_STATUS in a folder others may write"
    grep -q "$dir: others may write in it" "$E2E_TMP/player.log" || fail "no reason given: $(cat "$E2E_TMP/player.log")"
    cmp "$E2E_TMP/important.bin" "$E2E_TMP/important.orig" || fail "the game wrote through another user's link"
else
    echo "SKIP: a folder others may write needs root, to plant another user's link"
fi
echo "PASS"

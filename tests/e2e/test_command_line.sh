#!/usr/bin/env bash
# The real binary's exit statuses: --help and --version print and exit 0
# with no display at all; a mistake prints the usage on stderr and exits 2;
# no display gives one clear line and 1; a game folder that cannot be made
# is named in the error box and on stderr, exits 1, and touches nothing.
source "$(dirname "$0")/lib.sh"
zekra=$(realpath "$1")

# run_headless ARGS...: runs the game without any display (or on
# RUN_DISPLAY, when set), in a home and runtime folder of its own; sets
# status, out, err.
run_headless() {
    local dir display=(-u DISPLAY)
    [ -z "${RUN_DISPLAY:-}" ] || display=(DISPLAY="$RUN_DISPLAY")
    dir=$(mktemp -d "${TMPDIR:-/tmp}/zekra-cli.XXXXXX")
    status=0
    (cd "$dir" && env -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME "${display[@]}" QT_QPA_PLATFORM= \
        XDG_RUNTIME_DIR="$dir" HOME="$dir" timeout 10 "$zekra" "$@") >"$dir/out" 2>"$dir/err" || status=$?
    out=$(cat "$dir/out")
    err=$(cat "$dir/err")
    rm -rf "$dir"
}

run_headless --help
[ "$status" -eq 0 ] || fail "--help: status $status ($err)"
grep -q -- '--lang <LANG>' <<<"$out" || fail "--help printed: $out"
[ -z "$err" ] || fail "--help wrote to stderr: $err"

run_headless --version
[ "$status" -eq 0 ] || fail "--version: status $status"
grep -qx 'zekra [0-9][0-9.]*' <<<"$out" || fail "--version printed: $out"

for mistake in --no-such-option "--lang de" "extra"; do
    # shellcheck disable=SC2086
    run_headless $mistake
    [ "$status" -eq 2 ] || fail "$mistake: status $status"
    [ -z "$out" ] || fail "$mistake printed on stdout: $out"
    grep -q '^Usage: zekra \[options\]' <<<"$err" || fail "$mistake: no usage on stderr: $err"
done

run_headless
[ "$status" -eq 1 ] || fail "no display: status $status (134 is an abort): $err"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "no display: more than one line: $err"
grep -q 'no display' <<<"$err" || fail "no display: the line does not say so: $err"

# A display that is not there at all, named all the same.
RUN_DISPLAY=:987 run_headless
[ "$status" -eq 1 ] || fail "an unreachable display: status $status: $err"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "an unreachable display: more than one line: $err"

# A game folder that cannot be made (not even by root): the error box, the
# same message on stderr, status 1, and no settings or per-user folder made.
e2e_start "$1"
(cd "$E2E_TMP" && exec "$zekra" --dir /proc/zekra-e2e/game >"$E2E_TMP/game.log" 2>&1) &
GAME_PID=$!
box=$(wait_for_window '^Zekra$' 15) || fail "no error box for a folder that cannot be made"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_game_exit 10
[ "$GAME_STATUS" -eq 1 ] || fail "an unusable folder: status $GAME_STATUS"
grep -q 'The game folder /proc/zekra-e2e/game cannot be used: cannot make /proc/zekra-e2e' "$E2E_TMP/game.log" ||
    fail "stderr does not name the folder: $(cat "$E2E_TMP/game.log")"
left=$(find "$HOME" -mindepth 1 -not -path "$HOME/.cache*" | head -5)  # openbox logs in .cache
[ -z "$left" ] || fail "an unusable folder still left files: $left"
echo "PASS"

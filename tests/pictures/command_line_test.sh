#!/usr/bin/env bash
# zekra-replay's command line: what it writes where, its statuses and
# messages, and that neither mode needs a display.
#   command_line_test.sh ZEKRA_REPLAY REPLAYS_FOLDER
source "$(dirname "$(realpath "$0")")/../support/tool_test_lib.sh" replay-cli "$1" "$2"
game="$replays/death_and_respawn.replay"

# No display of any kind, and a platform that would need one.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)

# The trace, as before.
"${nodisplay[@]}" "$tool" "$game" >trace.txt || fail "trace mode failed without a display"
cmp -s trace.txt "$replays/death_and_respawn.trace" || fail "trace mode's trace changed"

# Chosen frames, both kinds of picture, and nothing else; no trace.
"${nodisplay[@]}" "$tool" "$game" --from 123 --pictures out/pics --to 125 --buffers >stdout.txt 2>stderr.txt ||
    fail "pictures failed: $(cat stderr.txt)"
[ ! -s stdout.txt ] || fail "pictures mode wrote a trace"
[ ! -s stderr.txt ] || fail "pictures mode wrote to stderr: $(cat stderr.txt)"
[ "$(ls out/pics | tr '\n' ' ')" = "b000123.png b000124.png b000125.png f000123.png f000124.png f000125.png " ] ||
    fail "wrong pictures: $(ls out/pics | tr '\n' ' ')"
[ "$(identify -format '%w %h\n' out/pics/f000124.png)" = "320 420" ] || fail "a picture is not 320 x 420"
# Frame 124 is the one in which the ship is struck: a white block at its place.
[ "$(convert out/pics/f000124.png -crop 30x30+145+384 +repage -format '%[fx:minima.r*255]' info:)" = "255" ] ||
    fail "frame 124 does not show the struck ship"

"${nodisplay[@]}" "$tool" "$game" --gif game.gif --from 100 || fail "the animated picture failed"
[ "$(identify game.gif | wc -l)" -gt 1 ] || fail "game.gif is not animated"
[ "$(stat -c %a game.gif)" = "$(printf '%o' $((0666 & ~0$(umask))))" ] ||
    fail "game.gif is not made under the umask ($(stat -c %a game.gif))"

# Bad command lines and files: status, and the line saying why.
check_refused() {
    local status="$1" message="$2"
    shift 2
    set +e
    "$tool" "$@" >out.txt 2>err.txt
    local got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "'$*': status $got, wanted $status"
    grep -qF -- "$message" err.txt || fail "'$*': no '$message' in: $(cat err.txt)"
    [ ! -s out.txt ] || fail "'$*' wrote to stdout"
}
check_refused 2 "no replay file"
check_refused 2 "no replay file" --pictures p
check_refused 2 "--buffers needs --pictures" "$game" --buffers --gif g.gif
check_refused 2 "--from and --to choose pictures" "$game" --from 3
check_refused 2 "--to must be a frame number" "$game" --pictures p --to 0
check_refused 2 "--from must be a frame number" "$game" --pictures p --from 2147483648
check_refused 2 "--from must be a frame number" "$game" --pictures p --from -5
check_refused 2 "--from is after --to" "$game" --pictures p --from 9 --to 8
check_refused 2 "--pictures needs a value" "$game" --pictures
check_refused 2 "--gif needs a value" "$game" --gif ""
check_refused 2 "unexpected argument --frames" "$game" --frames 4
check_refused 2 "--pictures given twice" "$game" --pictures p --pictures q
check_refused 2 "--gif given twice" "$game" --gif a.gif --gif b.gif
check_refused 2 "--from given twice" "$game" --pictures p --from 3 --from 4
[ ! -e p ] && [ ! -e q ] || fail "a refused command line made a folder"
check_refused 2 "unexpected argument other.replay" "$game" other.replay
check_refused 2 'unexpected argument \x1b[2J' "$game" $'\e[2J'

check_refused 2 "usage: zekra-replay FILE" "$game" --to
check_refused 2 "no play frame from 177 on (the replay ends at frame 176)" "$game" --gif late.gif --from 177
[ ! -e late.gif ] || fail "an animated picture without frames was left behind"
printf 'seed 1\nframes 5\n\nbackground on\n' >nostars.replay
check_refused 2 "line 5: background on: needs a stars line" nostars.replay --pictures p
printf 'seed 1\nsprites half\nframes 5\n' >sprites.replay
check_refused 2 "line 2: sprites: expected full or simple" sprites.replay
: >blocker
check_refused 1 "cannot write blocker/g.gif" "$game" --gif blocker/g.gif
check_refused 1 "cannot make the folder blocker/p" "$game" --pictures blocker/p
echo "PASS"

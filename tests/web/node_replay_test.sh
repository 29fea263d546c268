#!/usr/bin/env bash
# The web edition's replay tool under node gives what the desktop's gives,
# byte for byte (standard output and standard error) and with the same exit
# status: on every stored replay and bad replay file, with the picture
# directives added, on long recorded games, and on bad command lines.
#   node_replay_test.sh ZEKRA_REPLAY ZEKRA_LONG_GAMES ZEKRA_REPLAY_JS REPLAYS_FOLDER
set -euo pipefail
native=$(realpath "$1")
long_games=$(realpath "$2")
web=$(realpath "$3")
replays=$(realpath "$4")
[ -f "$web" ] || { echo "FAIL: no $web: cmake --preset web && cmake --build --preset web" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zekra-node-replay.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
failures=0
compared=0

# Runs both tools with the same arguments and compares everything they say.
same() {
    local status_native=0 status_web=0
    "$native" "$@" >native.out 2>native.err || status_native=$?
    node "$web" "$@" >web.out 2>web.err || status_web=$?
    compared=$((compared + 1))
    if [ "$status_native" != "$status_web" ] || ! cmp -s native.out web.out || ! cmp -s native.err web.err; then
        echo "FAIL: $* (status $status_native, web $status_web)" >&2
        diff <(head -c 2000 native.out; cat native.err) <(head -c 2000 web.out; cat web.err) | head -8 >&2 || true
        failures=$((failures + 1))
    fi
}

while IFS= read -r -d '' file; do
    same "$file"
done < <(find "$replays" -name '*.replay' -print0 | sort -z)
same "$replays/bad"              # a folder: cannot read
same "$tmp/missing.replay"       # cannot open
same                             # no file
same "$replays/no_frames.replay" --from 0
same "$replays/no_frames.replay" --to 2 --to 3

# The picture directives change no trace, here as on the desktop.
for file in "$replays"/*.replay; do
    { cat "$file"; printf 'sprites simple\nbackground on\nstars 4294967295\n'; } >directives.replay
    same directives.replay
done

# The checks of recorded games: a claim that holds, one that does not, a
# file that is no replay.
claim() { # NAME SCORE FRAMES REPLAY
    { printf '# date: 2026-12-20 12:00:00 +0000\n# score: %s\n# frames: %s\n# name: "A"\n' "$2" "$3"; cat "$4"; } >"$1"
}
claim good.replay 160 176 "$replays/death_and_respawn.replay"
claim wrong.replay 170 176 "$replays/death_and_respawn.replay"
same --verify good.replay
same --verify good.replay wrong.replay "$replays/bad/empty.replay"

# Long games, as the window records them: tens of thousands of frames,
# every weapon, crowded tables.
for seed in 1 77 4242; do
    "$long_games" 300 "$seed" "long_$seed.replay" >/dev/null 2>&1
    same "long_$seed.replay"
done
most=$(for seed in 1 77 4242; do "$native" "long_$seed.replay"; done | awk '$10 > m { m = $10 } END { print m }')
echo "compared $compared runs; the long games reach $most live objects"
[ "$failures" -eq 0 ] || { echo "FAIL: $failures of $compared differ" >&2; exit 1; }

#!/usr/bin/env bash
# A second copy ends at once, silently, with status 0; once the first copy
# is gone (even killed), a new start runs. The guard is never silently off:
# when the runtime folder cannot be used, or another user has put things in
# the way, the two copies meet in the next place; when no place is safe the
# game says why and ends with status 1 instead of running unguarded.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game

start=$(date +%s%N)
status=0
(cd "$GAME_DIR" && timeout 5 "$E2E_ZEKRA" --dir .) >"$E2E_TMP/second.log" 2>&1 || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || fail "second copy exit status $status"
[ "$elapsed_ms" -lt 1000 ] || fail "second copy took ${elapsed_ms} ms to end"
[ ! -s "$E2E_TMP/second.log" ] || fail "second copy printed: $(cat "$E2E_TMP/second.log")"
count=$(xdotool search --onlyvisible --name '^Zekra for Windows$' | wc -l)
[ "$count" -eq 1 ] || fail "$count main windows after the second start"

kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
# The X server takes the killed copy's window away a moment later.
wait_until 5 "the killed copy's window stayed" window_gone '^Zekra for Windows$'
launch_game "$GAME_DIR"
kill -0 "$GAME_PID" || fail "the new start did not run"
close_game
wait_game_exit 10

# The rest plays as a user of its own, with root as the other user.
player_start
if ! player_is_another_user; then
    echo "SKIP: the hostile places need root, to make folders and files of another user"
    echo "PASS"
    exit 0
fi
fallback="/tmp/zekra-$PLAYER_UID"

# A game folder of the player's with our sounds.
game_folder() {
    mkdir -p "$1"
    cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$1"/
    player_owns "$1"
}

# First copy as the player, then a second one in the same folder, which
# must end at once, silently, status 0, leaving one main window. The
# environment settings of the first copy, then "--", then the second's.
two_copies_apart() {
    local what="$1" dir="$2" first=() second=()
    shift 2
    while [ "$1" != "--" ]; do first+=("$1"); shift; done
    shift
    second=("$@")
    start_as_player "$dir" "${first[@]}"
    GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) ||
        fail "$what: the first copy did not run: $(cat "$E2E_TMP/player.log")"
    local status=0 home="$E2E_TMP/player-home"
    (cd "$dir" && exec timeout 5 env "${second[@]}" HOME="$home" "${PLAYER_RUN[@]}" "$E2E_ZEKRA" --dir .) \
        >"$E2E_TMP/second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$what: the second copy ran beside the first (status $status)"
    [ ! -s "$E2E_TMP/second.log" ] || fail "$what: the second copy printed: $(cat "$E2E_TMP/second.log")"
    local count
    count=$(xdotool search --onlyvisible --name '^Zekra for Windows$' | wc -l)
    [ "$count" -eq 1 ] || fail "$what: $count main windows on one game folder"
    close_game
    wait_game_exit 10
}

# Both copies with the same environment settings.
two_copies() {
    local what="$1" dir="$2"
    shift 2
    two_copies_apart "$what" "$dir" "$@" -- "$@"
}

lock_owned_by_player() {
    [ -f "$1/mwcunn.lock" ] && [ "$(stat -c %u "$1/mwcunn.lock")" -eq "$PLAYER_UID" ]
}

# 1. No runtime folder, and another user made /tmp/zekra-<uid> first: the
# copies meet at a lock beside the score file.
mkdir -m 700 "$E2E_TMP/elsewhere"
player_owns "$E2E_TMP/elsewhere"
for kind in folder link file; do
    rm -rf "$fallback"
    case $kind in
    folder) mkdir -m 777 "$fallback" ;;
    link) ln -s "$E2E_TMP/elsewhere" "$fallback" ;;
    file) : >"$fallback" ;;
    esac
    game_folder "$E2E_TMP/game-$kind"
    two_copies "fallback taken first as a $kind" "$E2E_TMP/game-$kind" -u XDG_RUNTIME_DIR
    lock_owned_by_player "$E2E_TMP/game-$kind" || fail "no lock of the player's beside the score file ($kind)"
done
[ -z "$(ls -A "$E2E_TMP/elsewhere")" ] || fail "the guard followed the link: $(ls -A "$E2E_TMP/elsewhere")"
rm -rf "$fallback"

# 2. A runtime folder the player may not write: the private fallback.
mkdir -m 500 "$E2E_TMP/runtime-readonly"
player_owns "$E2E_TMP/runtime-readonly"
game_folder "$E2E_TMP/game-ro"
two_copies "runtime folder not writable" "$E2E_TMP/game-ro" XDG_RUNTIME_DIR="$E2E_TMP/runtime-readonly"
lock_owned_by_player "$fallback" || fail "no lock in the private fallback"
lock_owned_by_player "$E2E_TMP/game-ro" || fail "no lock of the game folder's own"
rm -rf "$fallback"

# 3. A runtime folder others may read, with a lock others may read, held by
# another user through a read-only handle: the game still starts.
runtime="$E2E_TMP/runtime-open"
mkdir -m 755 "$runtime"
: >"$runtime/mwcunn.lock"
chmod 644 "$runtime/mwcunn.lock"
player_owns "$runtime"
(exec 9<"$runtime/mwcunn.lock" && flock -x 9 && exec sleep 120) &
holder=$!
E2E_PIDS+=("$holder")
end=$((SECONDS + 5))
while flock -n "$runtime/mwcunn.lock" true; do
    [ $SECONDS -le $end ] || fail "the other user's lock was not taken"
    sleep 0.05
done
game_folder "$E2E_TMP/game-open"
two_copies "a readable lock held by another user" "$E2E_TMP/game-open" XDG_RUNTIME_DIR="$runtime"
lock_owned_by_player "$fallback" || fail "the readable lock was not passed over for the fallback"
kill "$holder"
wait "$holder" 2>/dev/null || true
rm -rf "$fallback"

# 4. Copies whose runtime folders differ (set, unset, another one, one of
# another user) still meet at the game folder's lock: one window.
for dir in run-a run-b; do
    mkdir -m 700 "$E2E_TMP/$dir"
    player_owns "$E2E_TMP/$dir"
done
mkdir -m 700 "$E2E_TMP/run-root"
game_folder "$E2E_TMP/game-apart"
two_copies_apart "runtime folder set, then unset" "$E2E_TMP/game-apart" XDG_RUNTIME_DIR="$E2E_TMP/run-a" \
    -- -u XDG_RUNTIME_DIR
rm -rf "$fallback"
two_copies_apart "runtime folder unset, then set" "$E2E_TMP/game-apart" -u XDG_RUNTIME_DIR \
    -- XDG_RUNTIME_DIR="$E2E_TMP/run-a"
rm -rf "$fallback"
two_copies_apart "two runtime folders" "$E2E_TMP/game-apart" XDG_RUNTIME_DIR="$E2E_TMP/run-a" \
    -- XDG_RUNTIME_DIR="$E2E_TMP/run-b"
two_copies_apart "the second's runtime folder of another user" "$E2E_TMP/game-apart" \
    XDG_RUNTIME_DIR="$E2E_TMP/run-a" -- XDG_RUNTIME_DIR="$E2E_TMP/run-root"
rm -rf "$fallback"

# 5. No safe place at all: no runtime folder, another user's file at
# /tmp/zekra-<uid>, a game folder of another user. A clear error, status 1.
: >"$fallback"
dir="$E2E_TMP/game-nowhere"
mkdir -p "$dir"
cp "$E2E_REPO"/assets/audio/bgm.mid "$dir"/
start_as_player "$dir" -u XDG_RUNTIME_DIR
box=$(wait_for_window '^Zekra$' 15) || fail "no error box: $(cat "$E2E_TMP/player.log")"
[ -z "$(xdotool search --onlyvisible --name '^Zekra for Windows$' 2>/dev/null || true)" ] ||
    fail "the game runs unguarded"
[ -n "${E2E_SHOTS:-}" ] && screenshot "$E2E_SHOTS/no-guard.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_game_exit 10
[ "$GAME_STATUS" -eq 1 ] || fail "exit status $GAME_STATUS with no guard"
grep -q "no safe place" "$E2E_TMP/player.log" || fail "no reason given: $(cat "$E2E_TMP/player.log")"
grep -q "^$fallback: " "$E2E_TMP/player.log" || fail "the fallback is not named: $(cat "$E2E_TMP/player.log")"
grep -q "^$dir: " "$E2E_TMP/player.log" || fail "the game folder is not named: $(cat "$E2E_TMP/player.log")"
[ ! -e "$dir/VELKORA.dta" ] || fail "the game got as far as its score file"
echo "PASS"

#!/usr/bin/env bash
# The music as the player hears it, through SDL's disk audio driver: the
# title is silent, Start plays our bgm.mid, the run ends cleanly, and
# SIGTERM still ends the program.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/audio_lib.sh"

# A score file, so that the window's creation runs through to the music.
game="$E2E_TMP/game"
mkdir -p "$game"
cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$game"/
head -c 100 /dev/zero >"$game/VELKORA.dta"
launch_game "$game"

for _ in $(seq 50); do
    [ "$(written)" -gt 0 ] && break
    sleep 0.1
done
[ "$(written)" -gt 0 ] || fail "no audio written: the device was not opened at start-up"
title=$(listen_a_second)
[ -n "$title" ] || fail "could not measure the title's audio"
awk -v r="$title" 'BEGIN { exit !(r < 0.001) }' || fail "the title is not silent (RMS $title)"

click_client 160 366
# A loaded machine may take a moment to handle the click.
for _ in 1 2 3; do
    playing=$(listen_a_second)
    loud "$playing" && break
done
loud "$playing" || fail "no music after Start (RMS $playing); log: $(cat "$E2E_TMP/game.log")"

close_game
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after the close box"
if grep -q -e 'no audio device' -e 'soundfont' "$E2E_TMP/game.log"; then
    fail "audio complaint: $(cat "$E2E_TMP/game.log")"
fi
# SDL must not take SIGTERM away from the program once the music has opened.
launch_game "$game"
kill -TERM "$GAME_PID"
for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then
    kill -KILL "$GAME_PID"  # the harness would wait for it forever
    fail "SIGTERM did not end the game"
fi
wait_game_exit 5
[ "$GAME_STATUS" -ne 0 ] || fail "SIGTERM gave exit status 0"
echo "PASS (title RMS $title, playing RMS $playing)"

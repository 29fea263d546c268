#!/usr/bin/env bash
# The music as the player hears it, through SDL's disk audio driver: the
# title is silent, Start plays our bgm.mid, M switches all sound off and on
# again, the run ends cleanly, and SIGTERM still ends the program.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/audio_lib.sh"

# A score file, so that the window's creation runs through to the music.
game="$E2E_TMP/game"
mkdir -p "$game"
cp "$E2E_REPO"/assets/audio/*.wav "$E2E_REPO"/assets/audio/bgm.mid "$game"/
head -c 100 /dev/zero >"$game/VELKORA.dta"
launch_game "$game"

wait_written 1 5 || fail "no audio written: the device was not opened at start-up"
title=$(listen 1)
[ -n "$title" ] || fail "could not measure the title's audio"
silent "$title" || fail "the title is not silent (RMS $title)"

click_client 160 366
# A loaded machine may take a moment to handle the click.
playing=$(wait_loud 4) || fail "no music after Start (RMS $playing); log: $(cat "$E2E_TMP/game.log")"

# The mute key: silence at once (the sound already mixed is a few
# milliseconds), and the music back on the second press.
send_keys m
wait_written $(($(written) + bytes_per_second / 10))
muted=$(listen 1)
silent "$muted" || fail "M did not silence the game (RMS $muted)"
send_keys m
unmuted=$(wait_loud 3) || fail "the second M did not bring the sound back (RMS $unmuted)"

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
echo "PASS (title RMS $title, playing RMS $playing, muted RMS $muted, unmuted RMS $unmuted)"

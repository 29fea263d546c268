#!/usr/bin/env bash
# The music as the player hears it, through SDL's disk audio driver: the
# title is silent, Start plays our bgm.mid, M switches all sound off and on
# again, the run ends cleanly, and SIGTERM still ends the program.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/audio_lib.sh"

game="$E2E_TMP/game"
sound_game_folder "$game"
launch_game "$game"

wait_written 1 5 || fail "no audio written: the device was not opened at start-up"
title=$(listen 1)
[ -n "$title" ] || fail "could not measure the title's audio"
silent "$title" || fail "the title is not silent (RMS $title)"

click_client 160 366
# A loaded machine may take a moment to handle the click.
playing=$(wait_loud 4) || fail "no music after Start (RMS $playing); log: $(cat "$E2E_TMP/game.log")"

# The sound already mixed before M is a few milliseconds.
check_mute_key $((bytes_per_second / 10))
close_and_check_sound_log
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
echo "PASS (title RMS $title, playing RMS $playing, muted RMS $MUTED_RMS, unmuted RMS $UNMUTED_RMS)"

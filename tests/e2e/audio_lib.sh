#!/usr/bin/env bash
# The game's sound through SDL's disk audio driver, for tests sourced after
# lib.sh's e2e_start: what the game plays is written to a file (16-bit
# stereo at 44100 Hz, raw) as it plays, and measured with sox. A test that
# records another way (a sound server's monitor) points AUDIO_FILE at its
# recording.
#
#   listen 1                   # RMS amplitude (0 to 1) of the next second
#   listen 2 sinc 2900-3100    # ... through sox effects (here a band pass)
#   listen_two 2 "sinc 2900-3100" "sinc -400"   # one stretch, two measures
#   listen_a_second            # of one second from half a second from now
#   loud "$rms"; silent "$rms" # clearly music; no sound at all
#   wait_loud 5                # up to 5 s for a loud second; prints its RMS
#   sound_game_folder DIR      # our sounds and an empty BEST 5 table
#   check_mute_key BYTES       # M silences, M again brings the sound back
#   close_and_check_sound_log  # the close box, status 0, no complaint of sound

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
AUDIO_FILE="$SDL_DISKAUDIOFILE"
bytes_per_second=$((44100 * 4))

written() {
    stat -c %s "$AUDIO_FILE" 2>/dev/null || echo 0
}

# Waits until the recording holds $1 bytes, for at most $2 seconds.
wait_written() {
    local want=$1 end=$((SECONDS + ${2:-15}))
    while [ "$(written)" -lt "$want" ]; do
        [ $SECONDS -le $end ] || fail "the recording stopped at $(written) bytes, short of $want"
        sleep 0.05
    done
}

# RMS amplitude (0 to 1) of the recording between two byte offsets, after
# the sox effects given.
rms_between() {
    local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
    shift 2
    dd if="$AUDIO_FILE" iflag=skip_bytes,count_bytes skip="$from" count=$((to - from)) 2>/dev/null |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n "$@" stat 2>&1 |
        awk '/^RMS +amplitude/ {print $3}'
}

# The RMS of the next $1 seconds of the recording, from now.
listen() {
    local seconds=$1 from to
    shift
    from=$(written)
    to=$((from + seconds * bytes_per_second))
    wait_written "$to" $((seconds + 15))
    rms_between "$from" "$to" "$@"
}

# The RMS of the next $1 seconds through each of two lists of sox effects,
# measured on the same stretch: listen_two 2 "sinc 2900-3100" "sinc -400"
listen_two() {
    local seconds=$1 from to
    from=$(written)
    to=$((from + seconds * bytes_per_second))
    wait_written "$to" $((seconds + 15))
    # shellcheck disable=SC2086
    echo "$(rms_between "$from" "$to" $2) $(rms_between "$from" "$to" $3)"
}

listen_a_second() {
    wait_written $(($(written) + bytes_per_second / 2))
    listen 1
}

loud() {
    awk -v r="$1" 'BEGIN { exit !(r > 0.01) }'
}

silent() {
    awk -v r="$1" 'BEGIN { exit !(r < 0.0005) }'
}

# Listens second by second for up to $1 seconds until one is loud.
wait_loud() {
    local tries=$1 level=""
    while [ "$tries" -gt 0 ]; do
        level=$(listen 1)
        if loud "$level"; then
            echo "$level"
            return 0
        fi
        tries=$((tries - 1))
    done
    echo "$level"
    return 1
}

# A game folder with our sounds and an empty BEST 5 table, so that the
# window's creation runs through to the music.
sound_game_folder() {
    mkdir -p "$1"
    cp "$E2E_REPO"/assets/audio/bgm.mid "$E2E_REPO"/assets/audio/*.wav "$1"/
    head -c 100 /dev/zero >"$1/VELKORA.dta"
}

# The mute key: M silences everything at once (what was mixed before it
# plays out within `settle` bytes of the recording) and M again brings the
# sound back. Sets MUTED_RMS and UNMUTED_RMS.
MUTED_RMS=""
UNMUTED_RMS=""
check_mute_key() {  # settle
    send_keys m
    wait_written $(($(written) + $1))
    MUTED_RMS=$(listen 1)
    silent "$MUTED_RMS" || fail "M did not silence the game (RMS $MUTED_RMS)"
    send_keys m
    UNMUTED_RMS=$(wait_loud 3) || fail "the second M did not bring the sound back (RMS $UNMUTED_RMS)"
}

# Closes the game by its close box: it ends with status 0, and its log
# holds no complaint about the audio device, its libraries or the soundfont.
close_and_check_sound_log() {
    close_game
    wait_game_exit 10
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after the close box"
    if grep -q -e 'no audio device' -e 'soundfont' -e 'no sound library' -e 'no MIDI synthesiser' "$E2E_TMP/game.log"; then
        fail "audio complaint: $(cat "$E2E_TMP/game.log")"
    fi
}

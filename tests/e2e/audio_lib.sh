#!/usr/bin/env bash
# The game's sound through SDL's disk audio driver, for tests sourced after
# lib.sh's e2e_start: what the game plays is written to a file and measured.
#
#   listen_a_second                # RMS amplitude (0 to 1) of one second from now + 0.5 s
#   loud "$rms"                    # true when that is clearly music

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
bytes_per_second=$((44100 * 4))  # 16-bit stereo

written() {
    stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0
}

# RMS amplitude (0 to 1) of the audio written between two byte offsets.
rms_between() {
    local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
    dd if="$SDL_DISKAUDIOFILE" iflag=skip_bytes,count_bytes skip="$from" count=$((to - from)) 2>/dev/null |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 |
        awk '/^RMS +amplitude/ {print $3}'
}

# Listens for a second, starting half a second from now.
listen_a_second() {
    sleep 0.5
    local from
    from=$(written)
    sleep 1
    rms_between "$from" "$(written)"
}

loud() {
    awk -v r="$1" 'BEGIN { exit !(r > 0.01) }'
}

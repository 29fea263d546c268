#!/bin/sh
# Build the game's five sound effects with sox (and espeak-ng for the cheer).
# Every effect is 16-bit mono PCM at 22050 Hz and starts loud at sample 0:
# the game fires them the moment something happens, so no lead-in silence.
# Noise and dither run seeded (-R), so a rebuild gives the same bytes.
# Run from anywhere:  ./make_effects.sh
set -eu

cd "$(dirname "$0")"
RATE=22050
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# gen OUT LENGTH SYNTH-ARGS... : one synthesised layer at the working rate.
gen() {
    g_out=$1; g_len=$2; shift 2
    sox -R -r "$RATE" -c 1 -b 16 -n "$TMP/$g_out" synth "$g_len" "$@" vol 0.7
}

# finish IN OUT EFFECTS... : peak to -1 dBFS and write the final 16-bit file.
finish() {
    f_in=$1; f_out=$2; shift 2
    sox -R "$f_in" -r "$RATE" -c 1 -b 16 -e signed-integer "$f_out" "$@" gain -n -1
}

# sini.wav: the ship blows up. A sharp crack over a falling sub boom and a
# long rumble of brown noise, with a little drive for weight.
gen crack.wav 0.12 whitenoise fade q 0 0.12 0.11
gen boom.wav 0.9 sine 110/32 fade q 0 0.9 0.85
gen rumble.wav 0.9 brownnoise lowpass 900 fade q 0 0.9 0.8
sox -R -m -v 0.25 "$TMP/crack.wav" -v 0.4 "$TMP/boom.wav" -v 0.5 "$TMP/rumble.wav" \
    "$TMP/sini.wav" gain -3 overdrive 12 lowpass 3000
finish "$TMP/sini.wav" sini.wav fade t 0 0.9 0.5

# ohyeah.wav: an enemy is hit. A quick spoken cheer, raised in pitch and
# given a little grit; the silence espeak-ng puts before the voice is trimmed away.
espeak-ng -v en-us+m3 -s 165 -p 75 -a 200 -w "$TMP/voice.wav" "oh yeah!"
sox -R "$TMP/voice.wav" -r "$RATE" "$TMP/cheer.wav" gain -6 \
    silence 1 0 2% reverse silence 1 0 1% reverse pitch 250 \
    highpass 150 overdrive 6
finish "$TMP/cheer.wav" ohyeah.wav fade t 0 -0 0.05

# au.wav: an enemy is destroyed. A short yelp falling in pitch through a
# vowel-like band, over a noise burst.
gen yelp.wav 0.32 sawtooth 1100/260 fade q 0 0.32 0.2
gen burst.wav 0.2 pinknoise fade q 0 0.2 0.18
sox -R -m -v 0.6 "$TMP/yelp.wav" -v 0.4 "$TMP/burst.wav" "$TMP/au.wav" gain -3 \
    bandpass 1200 1.2q overdrive 8
finish "$TMP/au.wav" au.wav fade t 0 0.32 0.12

# note OUT LENGTH NOTE... : a brassy chord of the given notes (sawtooth
# through a low-pass, a fast attack and a gentle release).
note() {
    n_out=$1; n_len=$2; shift 2
    parts=""
    i=0
    for n in "$@"; do
        i=$((i + 1))
        gen "$n_out.$i.wav" "$n_len" sawtooth "$n" \
            fade t 0.002 "$n_len" "$(awk "BEGIN { print $n_len / 3 }")"
        parts="$parts $TMP/$n_out.$i.wav"
    done
    if [ "$i" -gt 1 ]; then
        # shellcheck disable=SC2086
        sox -R -m $parts "$TMP/$n_out" lowpass 2500
    else
        sox -R "$TMP/$n_out.1.wav" "$TMP/$n_out" lowpass 2500
    fi
}

# cong.wav: a place in the BEST 5. A rising C-major call and a held chord.
note c1.wav 0.11 G4
note c2.wav 0.11 C5
note c3.wav 0.11 E5
note c4.wav 0.22 G5 C5
note c5.wav 0.11 E5 G4
note c6.wav 1.3 C6 G5 E5 C5
sox -R "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/c3.wav" "$TMP/c4.wav" "$TMP/c5.wav" \
    "$TMP/c6.wav" "$TMP/cong.wav" gain -3 pad 0 0.4 reverb 30 50 60 0 0 0
finish "$TMP/cong.wav" cong.wav trim 0 2.2 fade t 0 2.2 0.4

# over.wav: game over. A slow chromatic fall in A minor that ends on a low,
# dark A-minor chord.
note o1.wav 0.3 E5 C5
note o2.wav 0.3 D#5 B4
note o3.wav 0.3 D5 Bb4
note o4.wav 1.2 C5 A4 E4 A3
# a slow wobble on the last chord, the sad trombone's sigh
sox -R "$TMP/o4.wav" "$TMP/o4w.wav" tremolo 5 35
sox -R "$TMP/o1.wav" "$TMP/o2.wav" "$TMP/o3.wav" "$TMP/o4w.wav" "$TMP/over.wav" \
    gain -3 pad 0 0.4 reverb 40 50 70 0 0 0
finish "$TMP/over.wav" over.wav trim 0 2.3 fade t 0 2.3 0.6

for f in sini ohyeah au cong over; do
    printf '%s.wav: %s s\n' "$f" "$(soxi -D "$f.wav")"
done

#!/usr/bin/env bash
# The sound libraries are opened by the game itself once its window shows,
# not by the program's loader: none is a needed library of the executable,
# the music plays as before, and a missing or broken library leaves the
# game silent with one line said, playing on.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/audio_lib.sh"

needed=$(readelf -d "$E2E_ZEKRA" | awk '/\(NEEDED\)/ {print $NF}')
[ -n "$needed" ] || fail "readelf found no needed library at all"
for library in libSDL2 libSDL2_mixer libfluidsynth libgomp; do
    if grep -q "\[$library[-.]" <<<"$needed"; then
        fail "$library is a needed library of the executable: $needed"
    fi
done

maps_hold() {  # library
    grep -q "/$1" "/proc/$GAME_PID/maps"
}

game="$E2E_TMP/game"
sound_game_folder "$game"
launch_game "$game"
wait_until 10 "the mixer was never opened" maps_hold libSDL2_mixer-2.0.so.0
wait_until 10 "FluidSynth was never opened" maps_hold libfluidsynth.so.3
click_client 160 366
playing=$(wait_loud 4) || fail "no music after Start (RMS $playing); log: $(cat "$E2E_TMP/game.log")"
close_and_check_sound_log

said_silent() {
    grep -q 'zekra: no sound library (.*); running silent' "$E2E_TMP/game.log"
}

# A folder where the library of that name is an empty file or another
# library (zlib); prints it.
zlib=$(ldconfig -p | awk '$1 == "libz.so.1" && !found {print $NF; found = 1}')
[ -n "$zlib" ] || fail "no libz.so.1 to stand in for a library"
broken_folder() {  # soname empty|other
    local fake
    fake=$(private_folder "fake-$RANDOM")
    if [ "$2" = empty ]; then
        : >"$fake/$1"
    else
        ln -s "$zlib" "$fake/$1"
    fi
    echo "$fake"
}

broken_cases=(
    "libSDL2_mixer-2.0.so.0 empty"
    "libSDL2_mixer-2.0.so.0 other"
    "libSDL2-2.0.so.0 empty"
)
for entry in "${broken_cases[@]}"; do
    read -r soname stand_in <<<"$entry"
    what="$soname as $stand_in"
    fake=$(broken_folder "$soname" "$stand_in")
    game=$(private_folder "game-$RANDOM")
    sound_game_folder "$game"
    rm -f "$AUDIO_FILE"
    LD_LIBRARY_PATH="$fake" launch_game "$game"
    wait_until 10 "$what: no word of the silence" said_silent
    # xdotool's synchronous move waits long for a pointer already in place.
    xdotool mousemove 0 0
    click_client 160 366
    wait_until 5 "$what: Start did not start the game" client_shows 160 366 "#000000"
    close_game_ok
    lines=$(grep -c '^zekra:' "$E2E_TMP/game.log" || true)
    [ "$lines" -eq 1 ] || fail "$what: $lines lines said: $(cat "$E2E_TMP/game.log")"
    [ "$(written)" -eq 0 ] || fail "$what: sound was written"
done
echo "PASS (playing RMS $playing)"

#!/usr/bin/env bash
# The game through a real sound server: a private PulseAudio with a null
# sink, its monitor recorded with parec. The title is silent, the music is
# heard after Start, the effects over it while fire is held, M silences all
# and brings it back. The effects of a shot that hits here are a 3 kHz
# tone, so that a narrow band tells them from the music (the ship's own
# death keeps its sound). Every server is stopped by its process id.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/audio_lib.sh"

# Everything the server keeps goes to private folders; it loads only the
# modules named here, and never looks for a session bus.
pulse_dir=$(private_folder pulse)
mkdir -p "$pulse_dir/home" "$pulse_dir/state"
export PULSE_SERVER="unix:$pulse_dir/socket"
start_server pulse env -u DISPLAY HOME="$pulse_dir/home" PULSE_RUNTIME_PATH="$pulse_dir/runtime" \
    PULSE_STATE_PATH="$pulse_dir/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse_dir/no-bus" \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
    --load="module-native-protocol-unix socket=$pulse_dir/socket auth-anonymous=1" \
    --load="module-null-sink sink_name=zekra rate=44100 format=s16le channels=2" \
    --log-target=stderr
PULSE_PID=$SERVER_PID
pulse_answers() {
    kill -0 "$PULSE_PID" 2>/dev/null || fail "PulseAudio did not start: $(cat "$E2E_TMP/pulse.log")"
    pactl info >/dev/null 2>&1
}
wait_until 10 "PulseAudio did not answer" pulse_answers
pactl set-default-sink zekra
AUDIO_FILE="$E2E_TMP/monitor.raw"
parec -d zekra.monitor --format=s16le --rate=44100 --channels=2 --raw >"$AUDIO_FILE" 2>"$pulse_dir/parec.log" &
E2E_PIDS=("$!" "${E2E_PIDS[@]}")  # the recorder stops before its server
wait_written 1 10

game="$E2E_TMP/game"
sound_game_folder "$game"
for effect in ohyeah au; do
    sox -n -r 22050 -c 1 -b 16 "$game/$effect.wav" synth 0.3 sine 3000 gain -n -1
done
export SDL_AUDIODRIVER=pulseaudio
launch_game "$game"

title=$(listen 1)
silent "$title" || fail "the title is not silent (RMS $title)"

click_client 160 366
music=$(wait_loud 5) || fail "no music after Start (RMS $music); log: $(cat "$E2E_TMP/game.log")"
read -r music_band music_low < <(listen_two 2 "sinc 2900-3100" "sinc -400")

# Fire held: enemies are hit and destroyed, and their effects sound over
# the music, which plays on beneath them.
key_down space
read -r firing_band firing_low < <(listen_two 4 "sinc 2900-3100" "sinc -400")
key_up space
awk -v f="$firing_band" -v m="$music_band" 'BEGIN { exit !(f > 4 * m && f > 0.005) }' ||
    fail "no effects heard over the music (3 kHz band RMS $firing_band firing, $music_band music alone)"
awk -v f="$firing_low" -v m="$music_low" 'BEGIN { exit !(f > m / 2 && f < 2 * m) }' ||
    fail "the music did not play on under the effects (low band RMS $firing_low, before $music_low)"

# The server's buffers hold more of what was mixed before M.
check_mute_key $((bytes_per_second / 5))
close_and_check_sound_log
echo "PASS (title $title, music $music, 3 kHz band $music_band alone / $firing_band firing," \
    "low band $music_low / $firing_low, muted $MUTED_RMS, unmuted $UNMUTED_RMS)"

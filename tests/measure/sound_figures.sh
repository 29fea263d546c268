#!/usr/bin/env bash
# The sound's figures of one or more builds of the game, measured in turn in
# one run (so that a before and an after share the machine's state), in an
# Xvfb of their own with SDL's disk driver:
#   frame: process start to the first title frame on screen (ms, each run);
#   title: processor time of the first second and of seconds 1 to 10 in the
#          title, and the process's thread count after one second;
#   play:  processor use in play with music, seconds 2 to 12 after Start
#          (the idle ship's game lasts about 25 s), Start given 9 s after
#          launch;
#   busy:  a busy game (fire held, sweeping left and right, until the game
#          over and the name entry, then the game-over jingle): samples at
#          full scale, peak, flat factor.
# Usage: tests/measure/sound_figures.sh ZEKRA [ZEKRA...]
#   RUNS (default 5), SECTIONS (default "frame title play busy"), ZEKRA_ARGS
#   (arguments for every build, e.g. "--dir ." for one that takes it),
#   NO_MUSIC=1 (game folders without bgm.mid: what the rest costs alone).
source "$(dirname "$0")/../e2e/lib.sh"
builds=()
for zekra in "$@"; do
    builds+=("$(realpath "$zekra")")
done
set -- "${builds[@]}"
e2e_start "$1"
export SDL_AUDIODRIVER=disk
runs=${RUNS:-5}
sections=${SECTIONS:-frame title play busy}
read -r -a arguments <<<"${ZEKRA_ARGS:-}"
hz=$(getconf CLK_TCK)
here=$(cd "$(dirname "$0")" && pwd)

wanted() {
    [[ " $sections " == *" $1 "* ]]
}

cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

fresh_folder() {
    local dir="$E2E_TMP/game-$RANDOM"
    mkdir -p "$dir"
    cp "$E2E_REPO"/assets/audio/*.wav "$dir"/
    [ -n "${NO_MUSIC:-}" ] || cp "$E2E_REPO"/assets/audio/bgm.mid "$dir"/
    head -c 100 /dev/zero >"$dir/VELKORA.dta"
    echo "$dir"
}

# Starts one build in a fresh folder with its window; its mix goes to
# $SDL_DISKAUDIOFILE.
start_build() {
    GAME_DIR=$(fresh_folder)
    export SDL_DISKAUDIOFILE="$E2E_TMP/mix.raw"
    rm -f "$SDL_DISKAUDIOFILE"
    (cd "$GAME_DIR" && exec "$1" "${arguments[@]}" >"$E2E_TMP/game.log" 2>&1) &
    GAME_PID=$!
    GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) || fail "the main window did not appear"
}

# Calls the measure given for each build in turn, RUNS times over, so that
# a before and an after share the machine's state.
each_run() {  # measure
    local run zekra
    for run in $(seq "$runs"); do
        for zekra in "${builds[@]}"; do
            "$1" "$zekra"
        done
    done
}

# Starts one build and, 9 s later, a game by the title's Start!.
start_playing() {
    start_build "$1"
    sleep 9
    click_client 160 366
}

# Ends the build start_build started.
stop_build() {
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

if wanted frame; then
    for zekra in "$@"; do
        printf '%s: first title frame, ms:' "$zekra"
        dir=$(fresh_folder)
        for _ in $(seq "$runs"); do
            printf ' %s' "$(SDL_DISKAUDIOFILE=/dev/null python3 "$here/first_frame.py" "$zekra" "$dir")"
        done
        echo
    done
fi

measure_title() {  # zekra
    local zekra="$1"
    dir=$(fresh_folder)
    (cd "$dir" && SDL_DISKAUDIOFILE=/dev/null exec "$zekra" "${arguments[@]}" >/dev/null 2>&1) &
    pid=$!
    sleep 1
    first=$(cpu_ticks $pid)
    threads=$(ls "/proc/$pid/task" | wc -l)
    sleep 9
    rest=$(($(cpu_ticks $pid) - first))
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v z="$zekra" -v a="$first" -v b="$rest" -v hz="$hz" -v t="$threads" 'BEGIN {
        printf "%s: title, first second %.2f s of CPU, seconds 1-10 %.2f s; %d threads\n", z, a / hz, b / hz, t }'
}
if wanted title; then each_run measure_title; fi

measure_play() {  # zekra
    local zekra="$1"
    start_playing "$zekra"
    sleep 2
    a=$(cpu_ticks "$GAME_PID")
    t0=$(date +%s.%N)
    sleep 10
    b=$(cpu_ticks "$GAME_PID")
    t1=$(date +%s.%N)
    awk -v z="$zekra" -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
        printf "%s: play, %.2f %% of a core\n", z, 100 * (b - a) / hz / (t1 - t0) }'
    stop_build
}
if wanted play; then each_run measure_play; fi

measure_busy() {  # zekra
    local zekra="$1"
    start_playing "$zekra"
    from=$(stat -c %s "$SDL_DISKAUDIOFILE")
    focus_game
    xdotool keydown space
    end=$((SECONDS + 90))
    until xdotool search --onlyvisible --name '名前の入力' >/dev/null 2>&1 || [ $SECONDS -gt $end ]; do
        xdotool keydown Left
        sleep 0.6
        xdotool keyup Left keydown Right
        sleep 0.6
        xdotool keyup Right
    done
    xdotool keyup space
    sleep 2.5  # the fanfare under the name entry
    xdotool type --delay 60 "me"
    xdotool key Return
    sleep 3    # the game-over jingle
    to=$(stat -c %s "$SDL_DISKAUDIOFILE")
    stop_build
    dd if="$SDL_DISKAUDIOFILE" iflag=skip_bytes,count_bytes skip=$((from / 4 * 4)) \
        count=$(((to - from) / 4 * 4)) 2>/dev/null >"$E2E_TMP/busy.raw"
    flat=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$E2E_TMP/busy.raw" -n stats 2>&1 |
        awk '/Flat factor/ {print $3}')
    python3 - "$E2E_TMP/busy.raw" "$zekra" "$flat" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
runs, run = 0, 0
for s in samples[::2]:  # the left channel: runs of full-scale samples
    if s >= 32767 or s <= -32767:
        run += 1
    else:
        runs += run > 0
        run = 0
peak = max(abs(s) for s in samples)
seconds = len(samples) / 2 / 44100
print(f"{sys.argv[2]}: busy game {seconds:.0f} s, {full} samples at full scale "
      f"({runs / seconds:.1f} clipping events a second), peak {20 * math.log10(peak / 32768):.2f} dBFS, "
      f"flat factor {sys.argv[3]}")
PY
}
if wanted busy; then each_run measure_busy; fi

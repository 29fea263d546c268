#!/usr/bin/env bash
# zekra-replay --video: the streams, size, rate and length a player gets,
# the pictures (decoded from a lossless video) equal to the tool's own,
# whole blocks when scaled, the music where it plays and an effect's onset
# at the frame the world sounds it; and the refused command lines.
#   video_test.sh ZEKRA_REPLAY REPLAYS_FOLDER AUDIO_ASSETS
source "$(dirname "$(realpath "$0")")/../support/tool_test_lib.sh" video "$1" "$2"
assets=$(realpath "$3")
game="$replays/death_and_respawn.replay"  # 176 frames; au.wav first sounds in frame 84
mkdir sounds effects
cp "$assets"/*.wav "$assets/bgm.mid" sounds/
cp "$assets"/*.wav effects/  # no music: only the effects sound

probe() { # FILE ENTRIES: one "key=value" line each, video stream first
    ffprobe -v error -show_entries "$2" -of default=noprint_wrappers=1 "$1"
}
frames_in() { ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
# The format's length against frames / 50, within one sound frame.
check_length() { # FILE FRAMES
    local length
    length=$(probe "$1" format=duration | sed 's/duration=//')
    awk -v l="$length" -v f="$2" 'BEGIN { d = l - f / 50; exit !(d > -0.001 && d < 0.03) }' ||
        fail "$1 lasts $length s, not $2 frames / 50"
}

# name | arguments | codecs | size | frames
cases=(
    "webm lossless|--from 100 --to 140 --lossless --pictures pics --scale 1|vp9 opus|320 420|41"
    "webm scaled|--from 120 --to 125 --lossless --scale 3|vp9 opus|960 1260|6"
    "mp4|--scale 2|h264 aac|640 840|176"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments codecs size frames <<<"$entry"
    out="${name// /_}.${name%% *}"
    # shellcheck disable=SC2086  # the arguments are words
    "$tool" "$game" --video "$out" --sounds sounds $arguments 2>err.txt || fail "$name: $(cat err.txt)"
    [ ! -s err.txt ] || fail "$name wrote to stderr: $(cat err.txt)"
    [ "$(probe "$out" stream=codec_name | sed 's/codec_name=//' | tr '\n' ' ')" = "$codecs " ] ||
        fail "$name: streams $(probe "$out" stream=codec_name | tr '\n' ' ')"
    [ "$(probe "$out" stream=width,height | sed 's/.*=//' | tr '\n' ' ')" = "$size " ] ||
        fail "$name: size $(probe "$out" stream=width,height | tr '\n' ' ')"
    [ "$(probe "$out" stream=r_frame_rate | head -1)" = "r_frame_rate=50/1" ] || fail "$name: not 50 frames a second"
    [ "$(frames_in "$out")" = "$frames" ] || fail "$name: $(frames_in "$out") pictures, wanted $frames"
    check_length "$out" "$frames"
done

# Lossless: the decoded pictures are the tool's PNGs exactly; scaled, each
# pixel a whole 3 x 3 block of them.
ffmpeg -v error -i webm_lossless.webm -fps_mode passthrough -pix_fmt rgb24 decoded%03d.png
for n in 1 2 25 41; do
    png=$(printf 'pics/f%06d.png' $((99 + n)))
    differ=$(compare -metric AE "$(printf 'decoded%03d.png' "$n")" "$png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "picture $n of the lossless video: $differ pixels differ from $png"
done
ffmpeg -v error -i webm_scaled.webm -fps_mode passthrough -frames:v 1 -pix_fmt rgb24 scaled.png
convert pics/f000120.png -filter point -resize 300% blocks.png
differ=$(compare -metric AE scaled.png blocks.png null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the scaled video is not the picture in whole blocks: $differ pixels differ"
# A lossy video: near the pictures, not equal to them by chance.
ffmpeg -v error -i mp4.mp4 -fps_mode passthrough -vf "select=eq(n\,119)" -frames:v 1 -pix_fmt rgb24 lossy.png
convert pics/f000120.png -filter point -resize 200% lossy_wanted.png
psnr=$(compare -metric PSNR lossy.png lossy_wanted.png null: 2>&1 || true)
awk -v p="$psnr" 'BEGIN { exit !(p + 0 > 30) }' || fail "frame 120 of the mp4 is far from the tool's picture: PSNR $psnr"

# The sound: 20 ms of it per frame, as the world sounds it.
"$tool" "$game" --video effects.webm --sounds effects || fail "the effects-only video failed"
levels() { # FILE: the RMS level of each 20 ms, one line per frame
    ffmpeg -v error -i "$1" -f s16le -ac 1 -ar 44100 - |
        od -An -v -t d2 -w1764 | awk '{ s = 0; for (i = 1; i <= NF; i++) s += $i * $i; printf "%d\n", sqrt(s / NF) }'
}
levels effects.webm >effects.txt
onset=$(awk '$1 > 200 { print NR; exit }' effects.txt)
[ "$onset" = "84" ] || fail "the first effect sounds in frame ${onset:-none}, the world plays au.wav in frame 84"
levels webm_lossless.webm >music.txt  # frames 100 to 140, the tune playing throughout
quiet=$(awk '$1 < 300' music.txt | wc -l)
[ "$quiet" -eq 0 ] || fail "$quiet of the frames where the music plays are near silent"

# Refused command lines.
check_refused() {
    local message="$1"
    shift
    set +e
    "$tool" "$game" "$@" >out.txt 2>err.txt
    local got=$?
    set -e
    [ "$got" -eq 2 ] || fail "'$*': status $got, wanted 2"
    grep -qF -- "$message" err.txt || fail "'$*': no '$message' in: $(cat err.txt)"
}
check_refused "--video writes a .webm or an .mp4 file" --video game.avi
check_refused "--lossless writes WebM only" --video game.mp4 --lossless
check_refused "--scale must be a whole number from 1 to 8" --video game.webm --scale 9
check_refused "--scale must be a whole number from 1 to 8" --video game.webm --scale 0
check_refused "--scale, --lossless and --sounds are for --video" --pictures p --scale 2
check_refused "--video given twice" --video a.webm --video b.webm
[ ! -e game.avi ] && [ ! -e a.webm ] || fail "a refused command line wrote a video"
echo "PASS"

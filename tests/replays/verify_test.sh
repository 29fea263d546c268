#!/usr/bin/env bash
# zekra-replay --verify: each recorded game's claimed score and frames
# against its replay, one line per file in the order given, the status of
# the worst file; many files on several worker processes say what one file
# alone says; and the tool runs without the toolkit.
#   verify_test.sh ZEKRA_REPLAY REPLAYS_FOLDER
source "$(dirname "$(realpath "$0")")/../support/tool_test_lib.sh" verify "$1" "$2"

# A recorded game's opening lines in front of a stored replay.
claim() { # NAME SCORE FRAMES REPLAY
    { printf '# date: 2026-12-20 12:00:00 +0000\n# score: %s\n# frames: %s\n# name: "A"\n' "$2" "$3"; cat "$4"; } >"$1"
}
death="$replays/death_and_respawn.replay"  # ends at frame 176 with 160
laser="$replays/power_up_laser.replay"     # ends at frame 100 with 120
claim good.replay 160 176 "$death"
claim laser.replay 120 100 "$laser"
claim score.replay 170 176 "$death"
claim frames.replay 160 180 "$death"
printf 'seed 1\nframes 5\n' >unclaimed.replay
claim broken.replay 0 0 "$replays/bad/keys_out_of_range.replay"

# name | files | status | the lines written, | between them
cases=(
    "holds|good.replay laser.replay|0|good.replay: ok 160 in 176 frames|laser.replay: ok 120 in 100 frames"
    "score|score.replay|1|score.replay: claims 170, plays to 160"
    "frames|frames.replay|1|frames.replay: claims 160 in 180 frames, plays to 160 in 176 frames"
    "no claim|unclaimed.replay|2|unclaimed.replay: claims no score (its opening lines hold no \"# score:\")"
    "bad line|broken.replay good.replay|2|broken.replay: line 8: keys: key set must be a number from 0 to 31|good.replay: ok 160 in 176 frames"
    "missing|nothere.replay score.replay|2|cannot open nothere.replay|score.replay: claims 170, plays to 160"
    "worst of|score.replay good.replay|1|score.replay: claims 170, plays to 160|good.replay: ok 160 in 176 frames"
)
for entry in "${cases[@]}"; do
    IFS="|" read -r name files status _ <<<"$entry"
    want=$(printf '%s\n' "${entry#*|*|*|}" | tr '|' '\n')
    set +e
    # shellcheck disable=SC2086  # the files are words
    got=$("$tool" --verify $files 2>err.txt)
    got_status=$?
    set -e
    [ "$got_status" -eq "$status" ] || fail "$name: status $got_status, wanted $status"
    [ "$got" = "$want" ] || fail "$name: wrote
$got
wanted
$want"
    [ ! -s err.txt ] || fail "$name: wrote to stderr: $(cat err.txt)"
done

# Many files at once, on every worker the machine gives: the same lines, in
# order, as each file checked alone.
many=()
for i in $(seq 1 12); do
    for f in good score laser frames; do
        cp "$f.replay" "$f-$i.replay"
        many+=("$f-$i.replay")
    done
done
alone=$(for f in "${many[@]}"; do "$tool" --verify "$f" || true; done)
set +e
together=$("$tool" --verify "${many[@]}")
together_status=$?
set -e
[ "$together_status" -eq 1 ] || fail "many files: status $together_status, wanted 1"
[ "$together" = "$alone" ] || fail "many files say other than each alone"

# Refused command lines.
for line in "--verify" "--verify good.replay --pictures p" "--verify good.replay --from 2" "--verify --verify good.replay"; do
    set +e
    # shellcheck disable=SC2086
    "$tool" $line >out.txt 2>err.txt
    got=$?
    set -e
    [ "$got" -eq 2 ] || fail "'$line': status $got, wanted 2"
    [ ! -s out.txt ] || fail "'$line' wrote to stdout"
done

# Neither the trace nor the checks load the toolkit.
if ldd "$tool" | grep -qi 'libQt'; then
    fail "zekra-replay links the toolkit: $(ldd "$tool" | grep -i libqt | head -3)"
fi
echo "PASS"

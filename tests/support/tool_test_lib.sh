#!/usr/bin/env bash
# What the zekra-replay scripts share, sourced first:
#   source .../tool_test_lib.sh NAME ZEKRA_REPLAY REPLAYS_FOLDER
# sets tool and replays (absolute), works in a temporary folder of its own
# named after NAME that goes at exit, and gives fail.
set -euo pipefail
tool=$(realpath "$2")
replays=$(realpath "$3")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zekra-$1.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

#!/usr/bin/env bash
# Whole-screen pictures of every dialog as a player meets it, beside the main
# window: at 1x on 1024 x 768, at 2x on 1280 x 1024 and in fullscreen on
# 1920 x 1080, into docs/screens/<screen>/<dialog>.png. The name entry and
# the BEST 5 table after it come from a game played in challenge mode.
#
#   scripts/dialog_screens.sh build/shell/zekra [docs/screens]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
out=$(realpath -m "${2:-$here/../docs/screens}")
for setup in "1024x768 1 window" "1280x1024 2 window" "1920x1080 1 fullscreen"; do
    bash "$here/dialog_screens_one.sh" "$game" "$out" $setup
done

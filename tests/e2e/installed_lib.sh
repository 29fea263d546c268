#!/usr/bin/env bash
# The game as installed, for tests sourced after lib.sh's e2e_start (it
# brings game_lib.sh and audio_lib.sh along):
#
#   check_installed_tree ROOT BINDIR [PREFIX]   # every file, and each one valid
#   play_installed BIN                 # two runs in a fresh home
#
# The tree's data folder is ROOT/share/games/zekra and BIN is ROOT/BINDIR/zekra;
# PREFIX is where the tree says it is installed (ROOT unless packed).

source "$(dirname "${BASH_SOURCE[0]}")/game_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/audio_lib.sh"

APP_ID=io.github.zekra.Zekra
DATA_FILES=(bgm.mid sini.wav ohyeah.wav au.wav cong.wav over.wav)

check_installed_tree() {
    local root="$1" bindir="$2" prefix="${3:-$1}" path size
    local expected=(
        "$bindir/zekra"
        share/applications/$APP_ID.desktop
        share/metainfo/$APP_ID.metainfo.xml
        share/man/man6/zekra.6.gz
        share/doc/zekra/copyright
    )
    for name in "${DATA_FILES[@]}"; do
        expected+=("share/games/zekra/$name")
    done
    for size in 16 22 24 32 48 64 128 256; do
        expected+=("share/icons/hicolor/${size}x$size/apps/$APP_ID.png")
    done
    for path in "${expected[@]}"; do
        [ -f "$root/$path" ] || fail "missing from the installation: $path"
    done
    [ -x "$root/$bindir/zekra" ] || fail "$bindir/zekra is not executable"
    for name in "${DATA_FILES[@]}"; do
        cmp -s "$root/share/games/zekra/$name" "$E2E_REPO/assets/audio/$name" || fail "share/games/zekra/$name is not ours"
    done
    for size in 16 22 24 32 48 64 128 256; do
        path="$root/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
        [ "$(identify -format '%wx%h' "$path")" = "${size}x$size" ] || fail "the $size-pixel icon is $(identify -format '%wx%h' "$path")"
    done
    local out
    out=$(desktop-file-validate "$root/share/applications/$APP_ID.desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx 'Categories=Game;ArcadeGame;' "$root/share/applications/$APP_ID.desktop" || fail "not in Game;ArcadeGame"
    out=$(appstreamcli validate --no-net "$root/share/metainfo/$APP_ID.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
    # It plays with the keyboard and with game controllers.
    local control
    for control in keyboard gamepad; do
        grep -q "<control>$control</control>" "$root/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo lacks the $control control"
    done
    # Each screenshot the metainfo names is one of ours in docs/.
    local shot
    for shot in $(grep -o 'docs/[a-z/-]*\.png' "$root/share/metainfo/$APP_ID.metainfo.xml"); do
        [ -f "$E2E_REPO/$shot" ] || fail "the metainfo names $shot, which docs/ lacks"
    done
    # man as lintian runs it: any warning of groff is a fault of the page.
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$root/share/man/man6/zekra.6.gz" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "man warns: $out"
    man -l "$root/share/man/man6/zekra.6.gz" 2>/dev/null | grep -q -- '--dir DIR' || fail "the manual page lacks --dir"
    # The data folder it names is where this installation put the data.
    local named
    named=$(zcat "$root/share/man/man6/zekra.6.gz" | awk 'prev == ".TP" && /^\.I \// {print $2} {prev = $1}' | grep -m1 'zekra/$' || true)
    [ "$named" = "$prefix/share/games/zekra/" ] || fail "the manual page names the data folder '$named', not $prefix/share/games/zekra/"
}

# Starts BIN with no arguments from an empty folder and waits for its window.
launch_installed() {
    mkdir -p "$E2E_TMP/cwd"
    (cd "$E2E_TMP/cwd" && exec "$1" >"$E2E_TMP/game.log" 2>&1) &
    GAME_PID=$!
    GAME_WIN=$(wait_for_window '^Zekra for Windows$' 15) || fail "the installed game's window did not appear: $(cat "$E2E_TMP/game.log")"
}

# Two runs of the installed game in the test's fresh home: the first makes
# the per-user folder and plays a game into the BEST 5; the second restores a
# removed effect, keeps a changed one, plays the music and keeps the entry.
play_installed() {
    local bin="$1" folder="$HOME/.local/share/zekra"
    local data
    data="$(dirname "$bin")/../share/games/zekra"
    [ ! -e "$folder" ] || fail "the home is not fresh"

    launch_installed "$bin"
    [ -d "$folder" ] || fail "no per-user folder $folder"
    [ "$(stat -c %a "$folder")" = 700 ] || fail "the per-user folder has mode $(stat -c %a "$folder")"
    for name in "${DATA_FILES[@]}"; do
        cmp -s "$folder/$name" "$data/$name" || fail "$name was not copied into the per-user folder"
    done
    [ "$(stat -c %s "$folder/VELKORA.dta")" -eq 100 ] || fail "no score file in the per-user folder"
    play_until_name_entry
    enter_name "Installed"
    local table
    table=$(wait_for_window '^SCORE BEST5$' 10) || fail "the BEST 5 table was not shown"
    click_in "$table" 167 305
    close_game
    wait_game_exit 15
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after the first run"
    local name_hex
    name_hex=$(printf 'Installed' | od -An -v -tx1 | tr -d ' \n')
    [ "$(slot_hex "$folder/VELKORA.dta" 1 | cut -c1-20)" = "09$name_hex" ] || fail "place 1 after the first run: $(slot_hex "$folder/VELKORA.dta" 1)"
    [ -z "$(ls -A "$E2E_TMP/cwd")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$E2E_TMP/cwd")"

    rm "$folder/sini.wav"
    printf 'x' >>"$folder/ohyeah.wav"
    cp "$folder/ohyeah.wav" "$E2E_TMP/changed.wav"
    launch_installed "$bin"
    cmp -s "$folder/sini.wav" "$data/sini.wav" || fail "a removed effect was not copied again"
    cmp -s "$folder/ohyeah.wav" "$E2E_TMP/changed.wav" || fail "the player's own effect was replaced"
    click_client 160 366
    local playing=""
    for _ in 1 2 3; do
        playing=$(listen_a_second)
        loud "$playing" && break
    done
    loud "$playing" || fail "the installed game plays no music (RMS $playing): $(cat "$E2E_TMP/game.log")"
    close_game
    wait_game_exit 15
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after the second run"
    [ "$(slot_hex "$folder/VELKORA.dta" 1 | cut -c1-20)" = "09$name_hex" ] || fail "the entry did not survive the second run"
}

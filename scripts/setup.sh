#!/usr/bin/env bash
# Installs the missing Debian packages, builds and prepares the game folder
# build/game/. Sourced by ./play (setup_mode=play: the game, its data and the
# replay tool; setup_mode=web: the web edition alone, build-web/) and ./check
# (setup_mode=check: everything, tests and the web edition included).
set -euo pipefail

setup_mode=${setup_mode:-check}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"
game_dir="$build_dir/game"

install_packages() {
    local wanted=() missing=() lists=("$root/scripts/debian-packages.txt")
    if [ "$setup_mode" = check ]; then
        lists+=("$root/scripts/debian-test-packages.txt")
    elif [ "$setup_mode" = web ]; then
        lists+=("$root/scripts/debian-web-packages.txt")
    fi
    mapfile -t wanted < <(cat "${lists[@]}" | grep -Ev '^\s*(#|$)')
    # A line may name a command after the package: a machine that has that
    # command from elsewhere (Node.js from its own repository, whose node
    # brings npm and conflicts with Debian's) needs the package no more.
    local line pkg command
    for line in "${wanted[@]}"; do
        read -r pkg command _ <<<"$line"
        if [ -n "${command:-}" ] && command -v "$command" >/dev/null 2>&1; then
            continue
        fi
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The "release" preset of CMakePresets.json builds into build/.
# ./play leaves the tests out of a new build tree (their packages may be
# missing) and keeps whatever an existing one has, the tests' hooks in the
# program going with the tests; ./check turns both on.
build_game() {
    if [ "$setup_mode" = check ]; then
        (cd "$root" && cmake --preset release -DZEKRA_BUILD_TESTS=ON -DZEKRA_TEST_HOOKS=ON >/dev/null)
        cmake --build "$build_dir" -j "$(nproc)"
    else
        local tests=()
        if [ ! -f "$build_dir/CMakeCache.txt" ] || grep -q '^ZEKRA_BUILD_TESTS:BOOL=OFF$' "$build_dir/CMakeCache.txt"; then
            tests=(-DZEKRA_BUILD_TESTS=OFF -DZEKRA_TEST_HOOKS=OFF)
        fi
        (cd "$root" && cmake --preset release "${tests[@]}" >/dev/null)
        local targets=(zekra zekra_build_data zekra-replay)
        if [ "$setup_mode" = web ]; then
            targets=(zekra-web-tune)
        fi
        cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"
    fi
}

# The web edition (build-web/): the "web" preset, with emscripten; its
# tests (label web) run with the others. Emscripten's own scripts need
# Debian's node modules whatever node is on PATH.
build_web() {
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    (cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web -j "$(nproc)")
    if [ "$setup_mode" = check ]; then  # the page tests' puppeteer-core, as locked
        (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# The game reads and writes its files in its current directory: our music
# and effects, and the BEST 5 table, which survives between runs.
prepare_game_folder() {
    mkdir -p "$game_dir"
    cp "$root"/assets/audio/*.wav "$root"/assets/audio/bgm.mid "$game_dir"/
}

install_packages
if [ "$setup_mode" = web ]; then
    build_game  # only the desktop's tune renderer, for the page's music
    build_web
    return 0
fi
build_game
if [ "$setup_mode" = check ]; then
    build_web
fi
prepare_game_folder

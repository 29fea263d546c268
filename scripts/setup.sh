#!/usr/bin/env bash
# Installs the missing Debian packages, builds the game and prepares the
# game folder build/game/. Sourced by ./play and ./check.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"
game_dir="$build_dir/game"

install_packages() {
    local wanted=() missing=()
    mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$root/scripts/debian-packages.txt")
    for pkg in "${wanted[@]}"; do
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
build_game() {
    (cd "$root" && cmake --preset release >/dev/null)
    cmake --build "$build_dir" -j "$(nproc)"
}

# The game reads and writes its files in its current directory: our music
# and effects, and the BEST 5 table, which survives between runs.
prepare_game_folder() {
    mkdir -p "$game_dir"
    cp "$root"/assets/audio/*.wav "$root"/assets/audio/bgm.mid "$game_dir"/
}

install_packages
build_game
prepare_game_folder

#!/usr/bin/env bash
# cmake --install --prefix ~/.local holds every file, each valid, its data
# apart from the player's game folder; the tree moved to another prefix
# still finds its data, and the installed game makes its per-user folder,
# plays its music and keeps its BEST 5 entry. Installing again leaves the
# player's folder as it is, and a tree with the data where earlier versions
# installed it still gives the game its effects.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/installed_lib.sh"
build="${2:?the build folder}"
prefix="$HOME/.local"

install_into() {
    cmake --install "$build" --prefix "$1" >"$E2E_TMP/install.log" 2>&1 || fail "cmake --install: $(cat "$E2E_TMP/install.log")"
}

install_into "$prefix"
check_installed_tree "$prefix" bin
# Nothing beyond what an installation should hold (no tests, no libraries).
extra=$(cd "$prefix" && find . -type f | grep -v -e '^./bin/zekra$' -e '^./share/' || true)
[ -z "$extra" ] || fail "the installation holds more: $extra"

mv "$prefix" "$E2E_TMP/moved"
play_installed "$E2E_TMP/moved/bin/zekra"

folder="$HOME/.local/share/zekra"
cp -a "$folder" "$E2E_TMP/folder.before"
install_into "$prefix"
diff -r "$E2E_TMP/folder.before" "$folder" >/dev/null || fail "installing again changed the player's game folder: $(diff -r "$E2E_TMP/folder.before" "$folder" | head -5)"

mv "$E2E_TMP/moved/share/games/zekra" "$E2E_TMP/moved/share/zekra"
rm "$folder/sini.wav"
launch_installed "$E2E_TMP/moved/bin/zekra"
cmp -s "$folder/sini.wav" "$E2E_REPO/assets/audio/sini.wav" || fail "the data of a tree installed the earlier way was not found"
close_game_ok 15
echo "PASS"

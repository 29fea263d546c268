#!/usr/bin/env bash
# cmake --install into a temporary prefix holds every file, each valid; the
# tree moved to another prefix still finds its data, and the installed game
# makes its per-user folder, plays its music and keeps its BEST 5 entry.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/installed_lib.sh"
build="${2:?the build folder}"

cmake --install "$build" --prefix "$E2E_TMP/prefix" >"$E2E_TMP/install.log" 2>&1 || fail "cmake --install: $(cat "$E2E_TMP/install.log")"
check_installed_tree "$E2E_TMP/prefix" bin
# Nothing beyond what an installation should hold (no tests, no libraries).
extra=$(cd "$E2E_TMP/prefix" && find . -type f | grep -v -e '^./bin/zekra$' -e '^./share/' || true)
[ -z "$extra" ] || fail "the installation holds more: $extra"

mv "$E2E_TMP/prefix" "$E2E_TMP/moved"
play_installed "$E2E_TMP/moved/bin/zekra"
echo "PASS"

#!/usr/bin/env bash
# cpack -G DEB makes zekra_<version>_amd64.deb with its library, soundfont
# and font dependencies; lintian finds no error and no warning the README
# does not explain; unpacked with dpkg-deb -x, the game runs as installed.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
source "$(dirname "$0")/installed_lib.sh"
build="${2:?the build folder}"

version=$("$E2E_ZEKRA" --version | awk '{print $2}')
(cd "$build" && cpack -G DEB -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1) || fail "cpack: $(cat "$E2E_TMP/cpack.log")"
deb="$E2E_TMP/package/zekra_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$E2E_TMP/package")"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in timgm6mb-soundfont fonts-ipafont-mincho fonts-ipafont-gothic 'libqt6widgets6 (' 'libsdl2-2.0-0 (' \
    'libsdl2-mixer-2.0-0 (' 'libfluidsynth3 (' 'libc6 ('; do
    grep -qF "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

lintian --no-tag-display-limit "$deb" >"$E2E_TMP/lintian.log" 2>&1 || true
grep -q '^E: ' "$E2E_TMP/lintian.log" && fail "lintian errors: $(grep '^E: ' "$E2E_TMP/lintian.log")"
while read -r tag; do
    grep -q -- "$tag" "$E2E_REPO/README.md" || fail "lintian warning $tag is not explained in the README"
done < <(awk '/^W: / {print $3}' "$E2E_TMP/lintian.log")

dpkg-deb -x "$deb" "$E2E_TMP/root"
check_installed_tree "$E2E_TMP/root/usr" games /usr
play_installed "$E2E_TMP/root/usr/games/zekra"
echo "PASS"
